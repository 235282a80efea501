// Every converter's program: the shared converter wizard with one
// converter's definition. kt_add_converter (cmake/Kt.cmake) builds it once
// per converter and names the program, the definition and its header.
#include <QApplication>

#include <string>
#include <vector>

#include "framework/wizard/WizardMain.h"
#include "platform/qt/QtUi.h"
#include KT_CONVERTER_HEADER

int main(int argc, char** argv) {
    // Taken before Qt sees them: Qt removes the options it knows.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (Platform::DisplayMissing(KT_PROGRAM_NAME, args)) return 1;
    QApplication app(argc, argv);
    Platform::InstallQtUi("KestrunFormats");
    return Wizard::RunConverter(args, KT_CONVERTER_DEF());
}
