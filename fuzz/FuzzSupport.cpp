/*
 * Gives each input the same starting state. Fresh runs Setup, which does its work a single time,
 * then resets the model and the alignment store and deletes old logs; WriteInput then places the
 * input in the private folder. Folder() holds the shared path, and its being non-empty marks Setup
 * as done. WriteInput does not call Setup itself, so Fresh or Setup has to come first, or the file
 * lands in the working directory.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/clsAppModel.h"
#include "platform/Fakes.h"
#include "platform/SystemValues.h"
#include "platform/Ui.h"

namespace Fuzz {
namespace {

// Answers every box at once with its first button and keeps nothing: a
// recording box would grow by one entry per input.
class QuietBox : public Platform::IMessageBox {
public:
    Platform::MsgAnswer Show(std::string_view, std::string_view, Platform::MsgIcon,
                             Platform::MsgButtons buttons) override {
        using Platform::MsgAnswer;
        using Platform::MsgButtons;
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes : MsgAnswer::OK;
    }
};

class CancelDialog : public Platform::IFileDialog {
public:
    Platform::FileDialogAnswer Show(const Platform::FileDialogRequest&) override { return {}; }
};

std::filesystem::path& Folder() {
    static std::filesystem::path dir;
    return dir;
}

// Runs at normal exit; std::abort skips exit handlers, so a failed check leaves the folder on
// disk. The error code keeps remove_all from throwing here.
void RemoveFolder() {
    std::error_code ec;
    if (!Folder().empty()) std::filesystem::remove_all(Folder(), ec);
}

}  // namespace

void Setup() {
    if (!Folder().empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "kt_fuzz_XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name from here on.
    if (!::mkdtemp(pattern.data())) std::abort();
    Folder() = pattern;
    ::setenv("TMPDIR", pattern.c_str(), 1);
    // Registered after Folder()'s static was built, so the handler runs before that path is
    // destroyed.
    std::atexit(RemoveFolder);
    Platform::InstallMessageBox(std::make_unique<QuietBox>());
    Platform::InstallFileDialog(std::make_unique<CancelDialog>());
    Platform::InstallSettings(std::make_unique<Platform::FakeSettings>());
    // A fixed time keeps anything that reads this clock the same from run to run.
    Platform::SetLocalClock([] { return Platform::LocalDateTime{2008, 3, 14, 9, 5, 31}; });
}

void Fresh() {
    Setup();
    ResetAppModel();
    CAligmentsDatas::InitAligments();
    // The converters' and the editors' logs.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
        if (entry.path().extension() == ".log") std::filesystem::remove(entry.path(), ec);
}

std::string WriteInput(std::string_view bytes, std::string_view extension) {
    const auto path = Folder() / ("input" + std::string(extension));
    // Truncation matters when a shorter input follows a longer one under the same name.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) std::abort();
    return path.string();
}

}  // namespace Fuzz
