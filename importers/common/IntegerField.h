#pragma once
// Numbers a reader reads as doubles and stores as integers (record numbers,
// element counts, kinds, codes). Converting a double beyond the range of
// the integer type is undefined, so every such number passes here and one
// out of range refuses its line like any field that does not read.
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "framework/core/ErrRecord.h"

namespace TextRows {

// Raises 6 "Overflow: <sWhat> (<d>) is out of range" for d.
[[noreturn]] void RaiseIntegerOutOfRange(double d, std::string_view sWhat);

// d without its fraction (toward zero, as a cast does) as a T; raises 6
// naming sWhat (e.g. "the record number on line 12") when d is not finite or
// lies beyond T. Callers whose rule rounds pass std::round(d) or
// std::nearbyint(d).
template <class T>
T IntegerOrRaise(double d, std::string_view sWhat) {
    static_assert(std::numeric_limits<T>::is_integer);
    const double t = std::trunc(d);
    // Both bounds are exact as doubles for the types up to 32 bits; for 64
    // bits the upper one rounds up to 2^63 / 2^64, which is itself too large.
    if (!(t >= static_cast<double>(std::numeric_limits<T>::min()) &&
          t < static_cast<double>(std::numeric_limits<T>::max()) + 1.0))
        RaiseIntegerOutOfRange(d, sWhat);
    return static_cast<T>(t);
}

}  // namespace TextRows
