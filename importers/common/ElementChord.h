#pragma once
// Plan rows that give each element's start point and chainage: the chainage
// runs along the alignment, so an element is never shorter than the straight
// line between its two points. Rows that say otherwise are no plan rows.
#include <string>

#include "importers/common/PrintedRounding.h"  // TPrintedStation, ChordRounding

namespace CommonEntry {

// What the chord may exceed the length by whatever the rounding: points and
// chainages of a design are worked out to no better.
inline constexpr double kChordTolerance = 0.01;

// Why the element from a to b cannot be; empty when it can (each value may
// be off by its rounding).
std::string ChordFault(const TextRows::TPrintedStation& a, const TextRows::TPrintedStation& b);

}  // namespace CommonEntry
