// kt_drive sendo: Sendo through the shared converter driver (DriveConverter.h).
#include "importers/sendo/SendoConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveSendo(const std::vector<std::string>& args) { return Drive::RunConverter("sendo", Sendo::ConverterDef(), args); }

const bool registered = Drive::Register("sendo", DriveSendo);

}  // namespace
