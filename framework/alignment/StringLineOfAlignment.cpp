/*
 * Copies an alignment's plan and profile into one stringline marked as geometry.
 */
#include "framework/alignment/StringLineOfAlignment.h"

#include "framework/core/Checked.h"

namespace StringLines {

TStringLine FromAlignment(const std::string& sName, const THzElements& hz, const TVtElements& vt) {
    TStringLine line;
    line.sName = sName;
    line.bGeometry = true;
    line.dStartChainage = Checked::At(hz, 1).dStartChainage;
    // The last element's start plus its length: 100 and 50 give 150.
    line.dEndChainage = Checked::Finite(hz.back().dStartChainage + hz.back().dLength);
    line.Hz = hz;
    line.Vt = vt;
    return line;
}

}  // namespace StringLines
