// kt_drive rovik: Rovik through the shared converter driver (DriveConverter.h).
#include "importers/rovik/RovikConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveRovik(const std::vector<std::string>& args) { return Drive::RunConverter("rovik", Rovik::ConverterDef(), args); }

const bool registered = Drive::Register("rovik", DriveRovik);

}  // namespace
