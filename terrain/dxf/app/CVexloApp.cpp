/*
 * Gives the program one reachable application object, which serves language texts and profile
 * values. The constructor registers the object in g_app and the destructor clears it again;
 * LngGetText goes through that pointer. Modal dialogs pass through a process-wide runner, so a
 * replacement set once applies to the wizard as well.
 */
#include "terrain/dxf/app/CVexloApp.h"

#include <QDialog>

#include "framework/core/Intro.h"
#include "platform/SystemValues.h"
#include "platform/Ui.h"
#include "terrain/dxf/app/CW97PropertySheet.h"

namespace {
constexpr int kFormatDtm = 16;

CVexloApp* g_app = nullptr;
// Built at the first call, so a runner can be set before a CVexloApp exists.
CVexloApp::ModalRunner& Runner() {
    static CVexloApp::ModalRunner runner;
    return runner;
}
}  // namespace

CVexloApp::CVexloApp(std::string appTitle, const std::string& languageFile) : title(std::move(appTitle)) {
    languageTable.Load(Platform::ProgramDir() / languageFile);
    g_app = this;
    Platform::SetProgramName(title);
}

CVexloApp::~CVexloApp() {
    // Only the registered instance clears the pointer; one that a later instance has replaced
    // leaves it alone.
    if (g_app == this) g_app = nullptr;
}

CVexloApp* CVexloApp::Instance() { return g_app; }

std::string CVexloApp::ProfileApplication() const { return std::string(kProfileKey) + "/" + title; }

// The default travels as text through the same parse. Text that is no number or exceeds an int
// gives the default, while "12abc" reads as 12.
int CVexloApp::GetProfileInt(const std::string& key, int defaultValue) const {
    const std::string text = Platform::Settings().Get(ProfileApplication(), "", key, std::to_string(defaultValue));
    try {
        return std::stoi(text);
    } catch (...) {
        return defaultValue;
    }
}

std::string CVexloApp::GetProfileString(const std::string& key, const std::string& defaultValue) const {
    return Platform::Settings().Get(ProfileApplication(), "", key, defaultValue);
}

void CVexloApp::WriteProfileInt(const std::string& key, int value) const {
    Platform::Settings().Save(ProfileApplication(), "", key, std::to_string(value));
}

void CVexloApp::WriteProfileString(const std::string& key, const std::string& value) const {
    Platform::Settings().Save(ProfileApplication(), "", key, value);
}

int CVexloApp::RunModal(QDialog& dialog) {
    if (Runner()) return Runner()(dialog);
    return dialog.exec();
}

void CVexloApp::SetModalRunner(ModalRunner runner) { Runner() = std::move(runner); }

void CVexloApp::RunWizard(CW97PropertySheet& sheet, int filePageId) const {
    // 1 is what the welcome page stores when its box is ticked.
    if (GetProfileInt("ShowWellcome", 0) == 1) sheet.setStartId(filePageId);
    RunModal(sheet);
}

bool CVexloApp::WriteRegistration(const std::string& path, const std::string& name, const std::string& description) {
    Intro::TConverterValues values;
    values.sName = name;
    values.sDescription = description;
    try {
        Intro::WriteRegistrationFile(path, values, kFormatDtm);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string LngGetText(std::string_view key, std::string_view defaultText) {
    // Before the application object exists, callers still get their default text.
    if (!g_app) return std::string(defaultText);
    return g_app->languageTable.Get(key, defaultText);
}
