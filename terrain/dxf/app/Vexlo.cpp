#include "terrain/dxf/app/Vexlo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/FileSystem.h"
#include "platform/Ui.h"
#include "terrain/dxf/Exporter.h"
#include "terrain/dxf/app/CCommandLineInfoEx.h"
#include "terrain/dxf/app/CVexloApp.h"
#include "terrain/dxf/app/VexloPages.h"

namespace Vexlo {

namespace {

// Opens the file for reading; on failure shows the system's text and sets
// the exit code. A missing file is fine when it need not exist.
bool CheckFile(CVexloApp& app, const std::string& path, bool mustExist) {
    // Never opened here: a FIFO would block the start for ever.
    const int err = Platform::FileReadError(path);
    if (err == 0 || (err == ENOENT && !mustExist)) {
        app.exitCode = 0;
        return true;
    }
    const std::string why = err == ENODEV ? path + ": not a regular file" : std::string(std::strerror(err));
    Platform::MessageBoxes().Show(why, "System Error", Platform::MsgIcon::Exclamation, Platform::MsgButtons::OK);
    app.exitCode = DXF::WindowsErrorOf(err == ENODEV ? EPERM : err);
    return false;
}

void RunPointsMode(CVexloApp& app, const CCommandLineInfoEx& cmd, const std::function<void()>& startGui) {
    const std::string dxf = cmd.Value("r");
    const std::string output = cmd.Value("o");
    if (dxf.empty() || output.empty()) {
        app.exitCode = kExitMissingOption;
        return;
    }
    if (startGui) startGui();
    if (!CheckFile(app, dxf, true) || !CheckFile(app, output, false)) return;
    CConstructionDataManagement dialog(dxf, output);
    if (!dialog.Initialise()) {
        // A refused drawing writes nothing, and the host learns it.
        app.exitCode = kExitInvalidData;
        return;
    }
    const int result = CVexloApp::RunModal(dialog);
    if (result != QDialog::Accepted)
        app.exitCode = kExitCancelled;
    else
        app.exitCode = dialog.ExportError();
}

}  // namespace

bool WriteRegistration(const std::string& path) {
    return CVexloApp::WriteRegistration(path, kRegistrationName, LngGetText("IDS_DESCRIPTION_DTM", ""));
}

int Run(const std::vector<std::string>& args, const std::function<void()>& startGui) {
    CVexloApp app(kTitle, kLanguageFile);
    const CCommandLineInfoEx cmd(args);
    if (cmd.Has("cdm")) {
        RunPointsMode(app, cmd, startGui);
        return app.exitCode;
    }
    if (cmd.Has("reg")) {
        // A registration file that cannot be written is not reported.
        if (!cmd.Value("o").empty()) WriteRegistration(cmd.Value("o"));
        app.exitCode = kExitOk;
        return app.exitCode;
    }
    if (startGui) startGui();
    VexloSheet sheet(cmd);
    app.RunWizard(sheet, sheet.filePageId);
    app.exitCode = kExitOk;  // finished or cancelled
    return app.exitCode;
}

}  // namespace Vexlo
