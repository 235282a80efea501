/*
 * Runs the raising readers ReadHoz and ReadVer inside a trap, so a failed read comes back to the
 * caller as false.
 */
#include "importers/nuvel/Entry.h"

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/EntryTrap.h"

namespace Nuvel::Entry {

bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped("ImportHzAligment", [&]() -> bool {
        // Cleared before the read, so a read that fails leaves no old equations behind.
        staEq.clear();
        sName = ST::GetFileTitle(sPath);
        return ReadHoz(hz, sPath);
    });
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    // A file of blank lines alone gives false without raising.
    return CommonEntry::Trapped("ImportVtAligment", [&]() -> bool { return ReadVer(vt, sPath); });
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luMeter; }

}  // namespace Nuvel::Entry
