#include "importers/common/ElementChord.h"

#include <cmath>

#include "framework/core/ST.h"

namespace CommonEntry {

std::string ChordFault(double x0, double y0, double x1, double y1, double dLength) {
    const double dChord = std::hypot(x1 - x0, y1 - y0);
    if (dChord <= dLength + kChordTolerance) return {};
    return "the point lies " + ST::DblToStr(dChord, 3) + " from the point before, farther than the " +
           ST::DblToStr(dLength, 3) + " its chainage gives.";
}

}  // namespace CommonEntry
