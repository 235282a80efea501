// kt_drive arbel: Arbel through the shared converter driver (DriveConverter.h),
// plus "kt_drive arbel --reg --out FILE", the start with -reg that writes the
// registration file and ends.
#include <iostream>

#include "framework/wizard/WizardMain.h"
#include "importers/arbel/ArbelConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveArbel(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "--reg") {
        const Drive::Options o = Drive::ParseOptions({args.begin() + 1, args.end()}, {"out"}, {});
        if (!o.error.empty() || !o.Has("out")) {
            std::cerr << "kt_drive arbel: --reg --out FILE\n";
            return 2;
        }
        return Wizard::RunConverter({"-o", o.Value("out"), "-reg"}, Arbel::ConverterDef());
    }
    return Drive::RunConverter("arbel", Arbel::ConverterDef(), args);
}

const bool registered = Drive::Register("arbel", DriveArbel);

}  // namespace
