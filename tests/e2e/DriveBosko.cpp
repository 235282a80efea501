// kt_drive bosko: Bosko through the shared converter driver (DriveConverter.h).
// Its stringline-selection page is filled with --choose PAGE.CHOOSER=NAME.
#include "importers/bosko/BoskoConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveBosko(const std::vector<std::string>& args) { return Drive::RunConverter("bosko", Bosko::ConverterDef(), args); }

const bool registered = Drive::Register("bosko", DriveBosko);

}  // namespace
