/*
 * Leaves the parsing of the rows to ElementRows and adds to the profile a last vertex marking
 * where its final element ends.
 */
#include "importers/quorin/Entry.h"

#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/core/API.h"
#include "importers/common/ElementRows.h"
#include "importers/common/EntryTrap.h"

namespace Quorin::Entry {

bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    return ElementRows::ImportHzAligment(hz, staEq, sName, sPath);
}

TVtElement ClosingVertex(const TVtElement& last) {
    TVtElement v;
    v.nNumber = last.nNumber + 1;
    // The station moves on by the size of the length, whatever its sign: an element numbered 3 at
    // 100 with length -50 closes as number 4 at 150.
    v.dChainage = last.dChainage + std::fabs(last.dLength);
    v.dHeight = Alg::GetHeightOnVtElement(last, last.dLength);
    return v;
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped("ImportVtAligment", [&]() -> bool {
        ElementRows::ReadVtRows(vt, sPath);
        // Slot 0 holds no element, so a bound below 1 means nothing was read, and a closing vertex
        // would have no element to build on.
        if (UBound(vt) < 1) return false;
        vt.push_back(ClosingVertex(vt.back()));
        return true;
    });
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luNone; }

}  // namespace Quorin::Entry
