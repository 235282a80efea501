// Ordex: the shared converter wizard with Ordex's importer and values.
#include <QApplication>

#include <string>
#include <vector>

#include "framework/wizard/WizardMain.h"
#include "importers/ordex/OrdexConverter.h"
#include "platform/qt/QtUi.h"

int main(int argc, char** argv) {
    // Taken before Qt sees them: Qt removes the options it knows.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (Platform::DisplayMissing("ordex", args)) return 1;
    QApplication app(argc, argv);
    Platform::InstallQtUi("KestrunFormats");
    return Wizard::RunConverter(args, Ordex::ConverterDef());
}
