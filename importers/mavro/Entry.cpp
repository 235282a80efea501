/*
 * Runs the plan and profile readers inside a trap for what they raise. The plan is read straight
 * into elements, the profile first into points and then into elements.
 */
#include "importers/mavro/Entry.h"

#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "importers/common/EntryTrap.h"

namespace Mavro::Entry {

bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped("ImportHzAligment", [&]() -> bool {
        staEq.clear();
        sName = ST::GetFileTitle(sPath);
        return ReadTit(hz, sPath);
    });
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped("ImportVtAligment", [&]() -> bool {
        std::vector<TNylPoint> points;
        // A failed read comes back as -1, not as an exception, so it is raised here to reach the
        // trap.
        if (ReadVtFromFile(sPath, points) < 0) Err::Raise(10100, "Error reading " + sPath);
        if (points.empty()) return false;  // an empty file: no message
        NylToElements(std::move(points), vt);
        // Index 0 is a placeholder, so size 2 means one real element.
        return vt.size() >= 2;
    });
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luMeter; }

}  // namespace Mavro::Entry
