// kt_drive dorin: Dorin through the shared converter driver (DriveConverter.h).
// "--dxf-program-dir DIR" sets the folder searched for the outside DXF program.
#include "importers/dorin/qt/DorinEntry.h"
#include "importers/dorin/qt/DorinProgram.h"
#include "tests/e2e/Drive.h"
#include "tests/e2e/DriveConverter.h"

namespace {

int DriveDorin(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dxf-program-dir" && i + 1 < args.size())
            Dorin::clsEntry::SetProgramDir(args[++i]);
        else
            rest.push_back(args[i]);
    }
    return Drive::RunConverter("dorin", Dorin::ProgramDef(), rest);
}

const bool registered = Drive::Register("dorin", DriveDorin);

}  // namespace
