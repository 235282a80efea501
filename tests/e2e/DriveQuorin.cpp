// kt_drive quorin: Quorin through the shared converter driver (DriveConverter.h).
#include "importers/quorin/QuorinConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveQuorin(const std::vector<std::string>& args) { return Drive::RunConverter("quorin", Quorin::ConverterDef(), args); }

const bool registered = Drive::Register("quorin", DriveQuorin);

}  // namespace
