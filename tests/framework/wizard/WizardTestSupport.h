/*
 * Provides the fixture and file helpers for tests that drive the real wizard window without a
 * user. SetUp puts fake message and settings services in place and points the output into a
 * scratch folder; Open then builds a window for a converter definition, and the small helpers fill
 * in its pages and move between them. The helpers that touch pages need an open window, so Open,
 * or a test's own way of loading one, has to come first.
 */
#pragma once
#include <gtest/gtest.h>

#include "tests/support/QtTestApp.h"

#include <QApplication>
#include <QFile>
#include <QRadioButton>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/Intro.h"
#include "framework/core/clsAppModel.h"
#include "framework/pages/ctlFiles.h"
#include "framework/pages/ctlJobType.h"
#include "framework/pages/ctlSelectFilename.h"
#include "framework/wizard/WizardMain.h"
#include "framework/wizard/clsWizard.h"
#include "framework/wizard/frmWizard.h"
#include "platform/Fakes.h"
#include "platform/Process.h"
#include "platform/Ui.h"
#include "tests/framework/wizard/TextImporter.h"
#include "tests/support/TempFolder.h"

inline std::string DataFile(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/wizard/" + name; }

// Binary mode keeps the bytes as written, line ends included. A file that cannot be opened gives
// an empty string.
inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A LandXML output read back: empty when well formed, else the parser's error.
inline std::string ParseError(const std::filesystem::path& file) {
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::ReadOnly)) return "cannot open " + file.string();
    // The reader's atEnd() also turns true at the first error, so the loop below stops on a
    // malformed file as well.
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) xml.readNext();
    return xml.hasError() ? xml.errorString().toStdString() : std::string();
}

inline std::string SchemaPath() { return std::string(KT_REFERENCE_DIR) + "/landxml/LandXML-1.2.xsd"; }

// xmllint against the LandXML 1.2 schema: its exit code, or -1 when the
// schema or xmllint is missing (the caller says it was not validated).
inline int XmlLint(const std::filesystem::path& file) {
    if (!std::filesystem::exists(SchemaPath()) || !std::filesystem::exists("/usr/bin/xmllint")) return -1;
    const auto r =
        Platform::StartAndWait("/usr/bin/xmllint", {"--noout", "--nonet", "--schema", SchemaPath(), file.string()});
    // Three kinds of result: xmllint's own exit code, -1 when it could not be tried, and -2 when
    // it is there but did not start.
    return r.eOutcome == Platform::ProcessResult::Outcome::Started ? r.nExitCode : -2;
}

class WizardTest : public ::testing::Test {
public:
    void SetUp() override {
        TestApp();
        ResetAppModel();
        Platform::ResetUi();
        auto box = std::make_unique<Platform::FakeMessageBox>();
        auto store = std::make_unique<Platform::FakeSettings>();
        // The plain pointers are taken before ownership moves to the platform layer. Tests read
        // the fakes through them, so they hold only until the next ResetUi.
        messages = box.get();
        settings = store.get();
        Platform::InstallMessageBox(std::move(box));
        Platform::InstallSettings(std::move(store));
        TextImporter::Calls().clear();
        CAligmentsDatas::InitAligments();
        AppModel().SetXmlFileToExport((TempFolder() / "out.xml").string());
    }
    void TearDown() override {
        // The window goes first, while the services and the model it was built on still exist.
        window.reset();
        Platform::ResetUi();
        ResetAppModel();
    }

    std::filesystem::path TempFolder() {
        // Made on first use and then kept, so every call within a test gives the same folder.
        if (!scratch) scratch.emplace("kt_wizard");
        return scratch->path;
    }
    std::string MakeFile(const std::string& name, const std::string& text) {
        const std::filesystem::path p = TempFolder() / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    // Opens the window of a converter as the start-up does.
    void Open(const TConverterDef& def) {
        window.reset();
        // The reset below would lose the output path chosen in SetUp or by the test, so it is
        // carried over.
        const std::string out = AppModel().XmlFileToExport();
        ResetAppModel();  // a new process
        AppModel().SetXmlFileToExport(out);
        Intro::SetConverterDefaults(def.values);
        window = std::make_unique<frmWizard>();
        window->Load(Wizard::MakeHookFactory(def));
    }
    clsWizard& Controller() { return *window->Controller(); }
    ctlFiles& Files() { return window->FilesPage(); }

    // Checks the button directly and does not move on; a Next() has to follow.
    void ChooseJob(int nJob) { window->JobTypePage().Option(nJob)->setChecked(true); }
    // Ticks a slot of a file page and types its path, as the user does.
    // Moves to a file page with the page's own buttons, which keep what was typed.
    void GoToFilePage(int nPage) {
        while (Files().ShownPage() < nPage) Files().NextPage();
        while (Files().ShownPage() > nPage) Files().PreviousPage();
    }
    void SetFile(int nPage, int nSlot, const std::string& path) {
        GoToFilePage(nPage);
        ctlSelectFilename* row = Files().Row(nSlot);
        // Ticked first and named second, in the order a user would do it.
        row->SetChecked(true);
        row->SetFilename(QString::fromStdString(path));
    }
    void SetOption(int nPage, bool b) {
        GoToFilePage(nPage);
        // The option is always taken from row 2 of the page.
        Files().Row(2)->SetOptionValue(b);
    }
    // Calls the handler and not the button, so it runs even while the button is disabled; the
    // handler itself must then refuse the move.
    void Next() { window->cmdNext_Click(); }
    void Back() { window->cmdBack_Click(); }
    int Page() { return window->CurrentPage(); }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> out;
        for (const auto& m : messages->shown) out.push_back(m.sText);
        return out;
    }

    Platform::FakeMessageBox* messages = nullptr;
    Platform::FakeSettings* settings = nullptr;
    // Empty until a test opens a window. Opening again replaces it, so references to its pages or
    // rows do not survive that.
    std::unique_ptr<frmWizard> window;
    std::optional<ScratchFolder> scratch;
};
