// Ulmar: the rail cant editor.
#include <QApplication>

#include "editors/cant/Global.h"
#include "editors/cant/UlmarCommandLine.h"
#include "framework/core/clsAppModel.h"
#include "platform/Ui.h"
#include "platform/qt/QtUi.h"
#include "programs/ulmar/frmUlmar.h"

int main(int argc, char** argv) {
    // Qt needs its application object before a window exists. As it is declared before the window,
    // it is also destroyed after it.
    QApplication app(argc, argv);
    Platform::SetProgramName("Ulmar");
    Platform::InstallQtUi("Brantor Fenmark");
    if (!AppModel().TokenFile().ReadFile("Ulmar.lng")) {
        Platform::ShowMessage("The file Ulmar.lng not exist. The program will be finished.",
                              Platform::MsgIcon::Critical);
        return 1;
    }
    // The list begins after argv[0], so the program's own name never reaches JoinArguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    frmUlmar window;
    window.Start(Ulmar::JoinArguments(args));
    window.show();
    // The result is held so that the trace call runs once the event loop has ended, while the
    // window still exists.
    const int rc = app.exec();
    Ulmar::Global::WriteTraceLog("", 2);
    return rc;
}
