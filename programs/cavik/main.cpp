// Cavik: the shared converter wizard with Cavik's importer, values and
// centre-line dialog.
#include <QApplication>

#include <string>
#include <vector>

#include "framework/wizard/WizardMain.h"
#include "importers/cavik/CavikConverter.h"
#include "importers/cavik/qt/frmSelectCentreLine.h"
#include "platform/qt/QtUi.h"

int main(int argc, char** argv) {
    // Taken before Qt sees them: Qt removes the options it knows.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (Platform::DisplayMissing("cavik", args)) return 1;
    QApplication app(argc, argv);
    Platform::InstallQtUi("KestrunFormats");
    Cavik::InstallCentreLineDialog();
    return Wizard::RunConverter(args, Cavik::ConverterDef());
}
