#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the desktop gave the programs: message boxes, file dialogs and per-user
// settings, as interfaces. A program installs the Qt implementations at start
// (platform/qt); tests install fakes. Until something is installed the
// recording fakes answer, so headless code never blocks on a window.
namespace Platform {

enum class MsgIcon { None, Information, Exclamation, Critical };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgAnswer { OK, Cancel, Yes, No };

class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    virtual MsgAnswer Show(std::string_view text, std::string_view title, MsgIcon icon, MsgButtons buttons) = 0;
};

// One entry of a dialog filter: "Text files (*.txt)" with {"*.txt"}.
struct FileFilter {
    std::string sDescription;
    std::vector<std::string> patterns;
};
// Splits the system's filter text "Desc (*.a;*.b)|*.a;*.b|Other|*.*|" into
// entries; a trailing "|" is allowed, a description without a pattern part
// gets no patterns, empty pattern pieces are dropped.
std::vector<FileFilter> ParseFilterString(std::string_view filter);

struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind eKind = Kind::Open;
    std::string sTitle;       // empty: the system's own title
    std::string sFilter;      // the system's filter text
    int nFilterIndex = 1;     // 1-based entry shown first
    std::string sFileName;    // preset name (may hold a folder)
    std::string sInitialDir;  // empty: the current folder
};

struct FileDialogAnswer {
    bool bCancelled = true;
    std::string sPath;     // the chosen file; empty when cancelled
    int nFilterIndex = 1;  // 1-based entry chosen (the request's when cancelled)
};

class IFileDialog {
public:
    virtual ~IFileDialog() = default;
    virtual FileDialogAnswer Show(const FileDialogRequest& request) = 0;
};

// Per-user settings: application, section, key -> text. Values are kept
// exactly as written, leading and trailing blanks included.
class ISettings {
public:
    virtual ~ISettings() = default;
    virtual std::string Get(std::string_view application, std::string_view section, std::string_view key,
                            std::string_view defaultValue) = 0;
    // False when the value could not be stored (ErrorText() says why).
    virtual bool Save(std::string_view application, std::string_view section, std::string_view key,
                      std::string_view value) = 0;
    virtual bool DeleteKey(std::string_view application, std::string_view section, std::string_view key) = 0;
    virtual bool DeleteSection(std::string_view application, std::string_view section) = 0;
    virtual std::string ErrorText() const = 0;
};

// The process-wide registry. Install... takes ownership and replaces what was
// there; a null pointer puts the recording fake back.
void InstallMessageBox(std::unique_ptr<IMessageBox> impl);
void InstallFileDialog(std::unique_ptr<IFileDialog> impl);
void InstallSettings(std::unique_ptr<ISettings> impl);
IMessageBox& MessageBoxes();
IFileDialog& FileDialogs();
ISettings& Settings();
// Puts every fake back (tests).
void ResetUi();

// The program's name: the title of every message box.
void SetProgramName(std::string_view name);
const std::string& ProgramName();

// Shows a message box titled with the program's name.
MsgAnswer ShowMessage(std::string_view text, MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::OK);

}  // namespace Platform
