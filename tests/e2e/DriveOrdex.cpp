// kt_drive ordex: Ordex through the shared converter driver (DriveConverter.h).
#include "importers/ordex/OrdexConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveOrdex(const std::vector<std::string>& args) { return Drive::RunConverter("ordex", Ordex::ConverterDef(), args); }

const bool registered = Drive::Register("ordex", DriveOrdex);

}  // namespace
