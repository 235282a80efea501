// kt_drive gorvo: Gorvo through the shared converter driver (DriveConverter.h).
#include "importers/gorvo/GorvoConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveGorvo(const std::vector<std::string>& args) { return Drive::RunConverter("gorvo", Gorvo::ConverterDef(), args); }

const bool registered = Drive::Register("gorvo", DriveGorvo);

}  // namespace
