// kt_drive elvar: Elvar through the shared converter driver (DriveConverter.h).
#include "importers/elvar/ElvarConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveElvar(const std::vector<std::string>& args) { return Drive::RunConverter("elvar", Elvar::ConverterDef(), args); }

const bool registered = Drive::Register("elvar", DriveElvar);

}  // namespace
