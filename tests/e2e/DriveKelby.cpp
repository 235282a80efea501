// kt_drive kelby: Kelby through the shared converter driver (DriveConverter.h).
#include "importers/kelby/KelbyConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveKelby(const std::vector<std::string>& args) { return Drive::RunConverter("kelby", Kelby::ConverterDef(), args); }

const bool registered = Drive::Register("kelby", DriveKelby);

}  // namespace
