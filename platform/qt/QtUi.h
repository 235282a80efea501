#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ui.h"

class QWidget;

// Qt implementations of the platform's user-interface interfaces.
namespace Platform {

class QtMessageBox : public IMessageBox {
public:
    MsgAnswer Show(std::string_view text, std::string_view title, MsgIcon icon, MsgButtons buttons) override;
};

// The Qt name filters for a system filter text, one per entry, in order:
// "Desc (*.a;*.b)|*.a;*.b|" gives "Desc (*.a;*.b) (*.a *.b)"; "*.*" stands
// for every file and becomes "*".
std::vector<std::string> QtNameFilters(std::string_view filter);

class QtFileDialog : public IFileDialog {
public:
    FileDialogAnswer Show(const FileDialogRequest& request) override;
};

// Settings per user in an INI file (on Linux ~/.config/<organisation>/<application>.ini).
class QtSettings : public ISettings {
public:
    explicit QtSettings(std::string organisation);
    std::string Get(std::string_view application, std::string_view section, std::string_view key,
                    std::string_view defaultValue) override;
    bool Save(std::string_view application, std::string_view section, std::string_view key,
              std::string_view value) override;
    bool DeleteKey(std::string_view application, std::string_view section, std::string_view key) override;
    bool DeleteSection(std::string_view application, std::string_view section) override;
    std::string ErrorText() const override { return sError; }

private:
    std::string sOrganisation;
    std::string sError;
};

// Installs the three Qt implementations in the registry. Needs a QApplication.
void InstallQtUi(std::string organisation);

// True, after one line on standard error that says how to run without one,
// when the program has no window system to open its windows on (Qt would
// abort). args are the program's arguments after its name.
bool DisplayMissing(std::string_view program, const std::vector<std::string>& args);

// Lets pending window events run, at most every 50 ms unless forced.
void PumpEvents(bool force = false);
// True when an unforced PumpEvents would let events run now.
bool PumpDue();

}  // namespace Platform
