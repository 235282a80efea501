/*
 * Compares the straight distance between two stations with their chainage difference.
 */
#include "importers/common/ElementChord.h"

#include <algorithm>
#include <cmath>

#include "framework/core/ST.h"

namespace CommonEntry {

std::string ChordFault(const TextRows::TPrintedStation& a, const TextRows::TPrintedStation& b) {
    const double dChord = std::hypot(b.x.d - a.x.d, b.y.d - a.y.d);
    const double dLength = b.c.d - a.c.d;
    const double dRounding = TextRows::ChordRounding(a, b) + a.c.dRounding + b.c.dRounding;
    // The larger allowance counts, not the sum: chainages 100 and 150 with points 50.008 apart
    // pass, since 50.008 <= 50 + 0.01. A falling chainage makes dLength negative.
    if (dChord <= dLength + std::max(kChordTolerance, TextRows::Allowance(dRounding))) return {};
    return "the point lies " + ST::DblToStr(dChord, 3) + " from the point before, farther than the " +
           ST::DblToStr(dLength, 3) + " its chainage gives.";
}

}  // namespace CommonEntry
