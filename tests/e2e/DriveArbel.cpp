// kt_drive arbel: Arbel through the shared converter driver (DriveConverter.h),
// plus "kt_drive arbel --reg --out FILE", the start with -reg that writes the
// registration file and ends without showing the wizard.
#include <QPushButton>
#include <algorithm>
#include <iostream>

#include "framework/wizard/WizardMain.h"
#include "framework/wizard/frmWizard.h"
#include "importers/arbel/ArbelConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int StartWithReg(std::vector<std::string> args) {
    args.erase(std::find(args.begin(), args.end(), "--reg"));
    const Drive::Options o = Drive::ParseOptions(args, {"out"}, {});
    if (!o.error.empty() || !o.Has("out")) {
        std::cerr << "kt_drive arbel: --reg --out FILE\n";
        return 2;
    }
    // Nobody works the pages here: should the wizard open after all, say so
    // and cancel rather than wait forever.
    return Wizard::RunConverter({"-o", o.Value("out"), "-reg"}, Arbel::ConverterDef(), [](frmWizard& w) {
        Drive::Say("DRIVE the wizard opened on a -reg start");
        Drive::Press(w.CancelButton());
    });
}

int DriveArbel(const std::vector<std::string>& args) {
    if (std::find(args.begin(), args.end(), "--reg") != args.end()) return StartWithReg(args);
    return Drive::RunConverter("arbel", Arbel::ConverterDef(), args);
}

const bool registered = Drive::Register("arbel", DriveArbel);

}  // namespace
