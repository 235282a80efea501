#pragma once
#include <cmath>
#include <cstddef>
#include "framework/core/ErrRecord.h"

// Arithmetic and list faults are raised as errors, as the original run-time
// did, so that NaN and infinity never flow on silently.
namespace Checked {

inline double Div(double a, double b) {
    if (b == 0.0) Err::Raise(Err::kDivisionByZero, "Division by zero");
    double r = a / b;
    if (!std::isfinite(r)) Err::Raise(Err::kOverflow, "Overflow");
    return r;
}

inline double Sqrt(double a) {
    if (a < 0.0 || std::isnan(a)) Err::Raise(Err::kInvalidProcedureCall, "Invalid procedure call or argument");
    // +inf: the argument overflowed on its way here.
    if (std::isinf(a)) Err::Raise(Err::kOverflow, "Overflow");
    return std::sqrt(a);
}

// Raises when a computed value is NaN or infinite.
inline double Finite(double a) {
    if (!std::isfinite(a)) Err::Raise(Err::kOverflow, "Overflow");
    return a;
}

template <class Vec>
inline auto& At(Vec& v, std::ptrdiff_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= v.size())
        Err::Raise(Err::kSubscriptOutOfRange, "Subscript out of range");
    return v[static_cast<std::size_t>(i)];
}

}  // namespace Checked
