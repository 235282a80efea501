// kt_drive mavro: Mavro through the shared converter driver (DriveConverter.h).
#include "importers/mavro/MavroConverter.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveMavro(const std::vector<std::string>& args) {
    return Drive::RunConverter("mavro", Mavro::ConverterDef(), args);
}

const bool registered = Drive::Register("mavro", DriveMavro);

}  // namespace
