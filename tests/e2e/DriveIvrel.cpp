// kt_drive ivrel: Ivrel through the shared converter driver
// (DriveConverter.h); --filter 1.1=2 reads the plan listing as version 4.xx.
#include "importers/ivrel/IvrelConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveIvrel(const std::vector<std::string>& args) { return Drive::RunConverter("ivrel", Ivrel::ConverterDef(), args); }

const bool registered = Drive::Register("ivrel", DriveIvrel);

}  // namespace
