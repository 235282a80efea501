#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "terrain/dxf/app/LanguageTable.h"

class CW97PropertySheet;
class QDialog;
class QWidget;

// The application object of Vexlo and Wendo: the language table beside the
// program, the exit code, the per-user profile and the one modal dialog of
// the run. One instance per process, made by the program's start.
class CVexloApp {
public:
    // Loads the language table from `languageFile` in the program's folder
    // and gives message boxes the title as the program's name.
    CVexloApp(std::string appTitle, const std::string& languageFile);
    ~CVexloApp();
    CVexloApp(const CVexloApp&) = delete;
    CVexloApp& operator=(const CVexloApp&) = delete;

    static CVexloApp* Instance();

    const std::string& Title() const { return title; }
    LanguageTable languageTable;
    int exitCode = 0;

    // Profile values under the key the programs share, then the title.
    int GetProfileInt(const std::string& key, int defaultValue) const;
    std::string GetProfileString(const std::string& key, const std::string& defaultValue) const;
    void WriteProfileInt(const std::string& key, int value) const;
    void WriteProfileString(const std::string& key, const std::string& value) const;
    std::string ProfileApplication() const;

    // Runs a dialog modally and answers its result. Test drivers replace the
    // runner to work the dialog's real controls instead of waiting for a user.
    static int RunModal(QDialog& dialog);
    using ModalRunner = std::function<int(QDialog&)>;
    static void SetModalRunner(ModalRunner runner);

    // Runs the wizard, from the file page when the user turned the welcome
    // page off.
    void RunWizard(CW97PropertySheet& sheet, int filePageId) const;

    // Writes the registration file of a terrain-model importer; false when
    // it could not be written.
    static bool WriteRegistration(const std::string& path, const std::string& name, const std::string& description);

private:
    std::string title;
};

// Organisation and key path of the programs' profile ("Brantor Fenmark\Geo\KTRN\KTRN_Converters").
inline constexpr const char* kProfileOrganisation = "Brantor Fenmark";
inline constexpr const char* kProfileKey = "Geo/KTRN/KTRN_Converters";

// The text of `key` in the application's language table, or `defaultText`.
std::string LngGetText(std::string_view key, std::string_view defaultText = "");
