// kt_drive jasko: Jasko through the shared converter driver (DriveConverter.h).
#include "importers/jasko/JaskoConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveJasko(const std::vector<std::string>& args) { return Drive::RunConverter("jasko", Jasko::ConverterDef(), args); }

const bool registered = Drive::Register("jasko", DriveJasko);

}  // namespace
