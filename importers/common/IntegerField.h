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

// d without its fraction (toward zero, as a cast does) into n as a T. False,
// n left alone, when d is not finite or lies beyond T: for a reader that
// refuses a bad field with an error of its own. Callers whose rule rounds
// pass std::round(d) or std::nearbyint(d).
template <class T>
bool IntegerOf(double d, T& n) {
    static_assert(std::numeric_limits<T>::is_integer);
    const double t = std::trunc(d);
    // Both bounds are exact as doubles for the types up to 32 bits; for 64
    // bits the upper one rounds up to 2^63 / 2^64, which is itself too large.
    if (!(t >= static_cast<double>(std::numeric_limits<T>::min()) &&
          t < static_cast<double>(std::numeric_limits<T>::max()) + 1.0))
        return false;
    n = static_cast<T>(t);
    return true;
}

// The same, raising 6 naming sWhat (e.g. "the record number on line 12")
// when d does not fit.
template <class T>
T IntegerOrRaise(double d, std::string_view sWhat) {
    T n{};
    if (!IntegerOf(d, n)) RaiseIntegerOutOfRange(d, sWhat);
    return n;
}

}  // namespace TextRows
