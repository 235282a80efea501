// kt_drive pexin: Pexin through the shared converter driver (DriveConverter.h).
#include "importers/pexin/PexinConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DrivePexin(const std::vector<std::string>& args) { return Drive::RunConverter("pexin", Pexin::ConverterDef(), args); }

const bool registered = Drive::Register("pexin", DrivePexin);

}  // namespace
