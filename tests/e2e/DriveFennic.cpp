// kt_drive fennic: Fennic through the shared converter driver (DriveConverter.h).
#include "importers/fennic/FennicConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveFennic(const std::vector<std::string>& args) { return Drive::RunConverter("fennic", Fennic::ConverterDef(), args); }

const bool registered = Drive::Register("fennic", DriveFennic);

}  // namespace
