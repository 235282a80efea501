#pragma once
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Ui.h"

// Recording stand-ins for the user-interface interfaces.
namespace Platform {

class FakeMessageBox : public IMessageBox {
public:
    struct Shown {
        std::string sText;
        std::string sTitle;
        MsgIcon eIcon;
        MsgButtons eButtons;
    };

    MsgAnswer Show(std::string_view text, std::string_view title, MsgIcon icon, MsgButtons buttons) override;

    // Answers given in turn; when they run out the box answers OK for OK and
    // OK/Cancel boxes, Yes for the Yes/No kinds.
    std::deque<MsgAnswer> replies;
    std::vector<Shown> shown;
};

class FakeFileDialog : public IFileDialog {
public:
    FileDialogAnswer Show(const FileDialogRequest& request) override;

    // Answers given in turn; when they run out the dialog is cancelled.
    std::deque<FileDialogAnswer> replies;
    std::vector<FileDialogRequest> requests;
    // Convenience: queue a chosen path (filter index as requested, or the given one).
    void Choose(std::string path, int filterIndex = 0);
    void Cancel();
};

class FakeSettings : public ISettings {
public:
    std::string Get(std::string_view application, std::string_view section, std::string_view key,
                    std::string_view defaultValue) override;
    bool Save(std::string_view application, std::string_view section, std::string_view key,
              std::string_view value) override;
    bool DeleteKey(std::string_view application, std::string_view section, std::string_view key) override;
    bool DeleteSection(std::string_view application, std::string_view section) override;
    std::string ErrorText() const override { return sError; }

    // When set, every Save and Delete fails with this text (a read-only store).
    std::string sFailWith;
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values;

private:
    std::string sError;
};

}  // namespace Platform
