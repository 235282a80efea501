// Dorin: the shared converter wizard with Dorin's importer, values and DXF
// route.
#include <QApplication>

#include <string>
#include <vector>

#include "framework/wizard/WizardMain.h"
#include "importers/dorin/qt/DorinProgram.h"
#include "platform/qt/QtUi.h"

int main(int argc, char** argv) {
    // Taken before Qt sees them: Qt removes the options it knows.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (Platform::DisplayMissing("dorin", args)) return 1;
    QApplication app(argc, argv);
    Platform::InstallQtUi("KestrunFormats");
    return Wizard::RunConverter(args, Dorin::ProgramDef());
}
