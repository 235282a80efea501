#include "importers/sendo/Entry.h"

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/EntryTrap.h"

namespace Sendo::Entry {

bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped("ImportHzAligment", [&]() -> bool {
        staEq.clear();
        sName = ST::GetFileTitle(sPath);
        const bool bText = ReadPlan(hz, sPath);
        if (UBound(hz) >= 1) return true;
        // Text without a single element row is not a plan listing; an empty
        // file is simply nothing read.
        if (bText) Err::Raise(Err::kNoValidFile, "No element row in the plan listing");
        return false;
    });
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped("ImportVtAligment", [&]() -> bool {
        const bool bText = ReadProfile(vt, sPath);
        if (UBound(vt) >= 1) return true;
        if (bText) Err::Raise(Err::kNoValidFile, "No TANGENTE block in the profile listing");
        return false;
    });
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luMeter; }

}  // namespace Sendo::Entry
