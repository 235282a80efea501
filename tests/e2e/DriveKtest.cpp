// kt_drive ktest ...: the test converter of the shared wizard (plain text
// plan, profile, cross-section and stringline files; every job family).
#include "tests/e2e/DriveConverter.h"
#include "tests/framework/wizard/TextImporter.h"
#include "tests/e2e/Drive.h"

namespace {

int DriveKtest(const std::vector<std::string>& args) {
    return Drive::RunConverter(
        "ktest", TextConverter(eFormatsRoad | eFormatsTunnel | eFormatsRail, eFilesHz | eFilesVt | eFilesCr, "Ktest"),
        args);
}

const bool registered = Drive::Register("ktest", DriveKtest);

}  // namespace
