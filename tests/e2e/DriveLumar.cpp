// kt_drive lumar: Lumar through the shared converter driver (DriveConverter.h).
#include "importers/lumar/LumarConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveLumar(const std::vector<std::string>& args) {
    return Drive::RunConverter("lumar", Lumar::ConverterDef(), args);
}

const bool registered = Drive::Register("lumar", DriveLumar);

}  // namespace
