// kt_drive hulda: Hulda through the shared converter driver (DriveConverter.h).
#include "importers/hulda/HuldaConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveHulda(const std::vector<std::string>& args) { return Drive::RunConverter("hulda", Hulda::ConverterDef(), args); }

const bool registered = Drive::Register("hulda", DriveHulda);

}  // namespace
