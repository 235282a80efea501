// kt_drive nuvel: Nuvel through the shared converter driver (DriveConverter.h).
#include "importers/nuvel/NuvelConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveNuvel(const std::vector<std::string>& args) {
    return Drive::RunConverter("nuvel", Nuvel::ConverterDef(), args);
}

const bool registered = Drive::Register("nuvel", DriveNuvel);

}  // namespace
