/*
 * Runs the two SDR readers inside the shared trap, which turns a failure they raise into false.
 */
#include "importers/rovik/Entry.h"

#include "framework/core/ST.h"
#include "importers/common/EntryTrap.h"

namespace Rovik::Entry {

bool ImportHzAligment(THzElements& hz, TStaEquations& /*staEq*/, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    // Set ahead of the trapped read, so the title is filled in even when that read fails.
    sName = ST::GetFileTitle(sPath);
    return CommonEntry::Trapped("ImportHzAligment", [&] { return ReadSdrPlan(hz, sPath); });
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped("ImportVtAligment", [&] { return ReadSdrProfile(vt, sPath); });
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luNone; }

}  // namespace Rovik::Entry
