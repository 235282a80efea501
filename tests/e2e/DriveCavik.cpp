// kt_drive cavik [--axis NAME] ...: Cavik through the shared converter
// driver (DriveConverter.h). When a record file holds several axes the real
// centre-line dialog opens; the driver picks NAME in its drop-down (the
// first axis without --axis), says "AXIS <file> <items>", saves a shot and
// presses OK.
#include <QComboBox>
#include <QPushButton>
#include <algorithm>

#include "importers/cavik/EntryCavik.h"
#include "importers/cavik/qt/CavikProgram.h"
#include "importers/cavik/qt/frmSelectCentreLine.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

// Takes "--NAME VALUE" out of the arguments; "" when it is not there.
std::string TakeValue(std::vector<std::string>& args, const std::string& name) {
    const auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end() || it + 1 == args.end()) return {};
    std::string value = *(it + 1);
    args.erase(it, it + 2);
    return value;
}

std::string ValueOf(const std::vector<std::string>& args, const std::string& name) {
    const auto it = std::find(args.begin(), args.end(), name);
    return it == args.end() || it + 1 == args.end() ? std::string() : *(it + 1);
}

int DriveCavik(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    const std::string sAxis = TakeValue(args, "--axis");
    const std::string sShots = ValueOf(args, "--shots");
    auto nDialog = std::make_shared<int>(0);
    // The program's definition with a dialog that the driver answers.
    TConverterDef def = Cavik::ProgramDef();
    def.installDialogs = [sAxis, sShots, nDialog] {
        Cavik::InstallCentreLineDialog([sAxis, sShots, nDialog](Cavik::frmSelectCentreLine& dialog) {
            Drive::Settle();
            QComboBox* list = dialog.cmbCentreLine;
            std::string items;
            for (int i = 0; i < list->count(); ++i) items += (i ? "," : "") + list->itemText(i).toStdString();
            Drive::Say("AXIS " + dialog.FileName() + " " + items);
            if (!sAxis.empty()) {
                const int i = list->findText(QString::fromStdString(sAxis));
                if (i < 0)
                    Drive::Say("DRIVE no axis " + sAxis + " in " + dialog.FileName());
                else
                    list->setCurrentIndex(i);
            }
            Drive::Shot(dialog, sShots, "cavik-axis-" + std::to_string(++*nDialog));
            Drive::Press(dialog.btnOk);
        });
    };
    const int code = Drive::RunConverter("cavik", def, args);
    Cavik::EntryCavik::SetCentreLineChooser(nullptr);
    return code;
}

const bool registered = Drive::Register("cavik", DriveCavik);

}  // namespace
