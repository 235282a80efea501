#pragma once
// Plan rows that give each element's start point and chainage: the chainage
// runs along the alignment, so an element is never shorter than the straight
// line between its two points. Rows that say otherwise are no plan rows.
#include <string>

namespace CommonEntry {

// Points and chainages are written rounded: this much is allowed for.
inline constexpr double kChordTolerance = 0.01;

// Why the element from (x0, y0) to (x1, y1) over dLength along the alignment
// cannot be; empty when it can.
std::string ChordFault(double x0, double y0, double x1, double y1, double dLength);

}  // namespace CommonEntry
