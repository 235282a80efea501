/*
 * Starts the program in a fixed order: Qt application, Qt dialogs, language file, then the main
 * window and its event loop.
 */
#include "programs/tovin/TovinApp.h"

#include <QApplication>

#include "editors/tunnel/TovinCommandLine.h"
#include "editors/tunnel/TovinSupport.h"
#include "platform/Ui.h"
#include "platform/qt/QtUi.h"
#include "programs/tovin/frmChainages.h"

namespace TovinApp {

bool LoadLanguage() {
    if (Read_Language::ReadLanguageFile("Tovin.lng")) return true;
    Platform::ShowMessage("The file Tovin.lng not exist. The program will be finished.", Platform::MsgIcon::Critical,
                          Platform::MsgButtons::OK);
    return false;
}

int Run(int argc, char** argv) {
    QApplication app(argc, argv);
    Platform::SetProgramName("Tovin");
    Platform::InstallQtUi("KestrunFormats");
    // Comes after InstallQtUi because a failure is shown through the installed message box.
    if (!LoadLanguage()) return 1;
    // Copied after QApplication has removed its own options from argc and argv.
    std::vector<std::string> args(argv + 1, argv + argc);
    frmChainages w;
    w.Start(TovinCommandLine::FileToOpen(TovinCommandLine::JoinArguments(args)));
    w.show();
    return app.exec();
}

}  // namespace TovinApp
