/*
 * Entry points that pass plan, profile and cross section files to ReadEje, ReadRas and ReadTra
 * inside CommonEntry::Trapped, plus the insertion helper for 1-based point lists.
 */
#include "importers/lumar/Entry.h"

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/NumberRules.h"
#include "importers/common/TextRows.h"
#include "importers/common/EntryTrap.h"

namespace Lumar::Entry {

std::vector<std::string> Words(const std::string& sLine) { return TextRows::SplitWords(sLine, " "); }

bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped("ImportHzAligment", [&]() -> bool {
        // Both are set before the reading starts, so a file that fails in ReadEje still leaves the
        // equations empty and the title changed.
        staEq.clear();
        sName = ST::GetFileTitle(sPath);
        return ReadEje(hz, sPath);
    });
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped("ImportVtAligment", [&]() -> bool { return ReadRas(vt, sPath); });
}

bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) {
    return CommonEntry::Trapped("ImportCrAligment", [&]() -> bool { return ReadTra(cr, sPath, nFilterIndex); });
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luMeter; }

bool InsertCrPoint(int32_t n, const TCrSourcePoint& point, std::vector<TCrSourcePoint>& points) {
    // Tested first: a negative n would turn into a huge index in the cast below.
    if (n <= 0) return false;
    if (points.empty()) points.resize(1);  // slot 0 is not a point
    // The size counts slot 0: with three points it is 4, so n = 4 or 9 appends at 4, while n = 2
    // moves points 2 and 3 up.
    if (static_cast<std::size_t>(n) >= points.size())
        points.push_back(point);
    else
        points.insert(points.begin() + n, point);
    return true;
}

}  // namespace Lumar::Entry
