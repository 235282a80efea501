#include "importers/common/PrintedRounding.h"

#include <algorithm>
#include <cmath>

#include "framework/alignment/AlignmentTypes.h"

namespace TextRows {

double ChordRounding(const TPrintedStation& a, const TPrintedStation& b) {
    return std::hypot(a.x.dRounding + b.x.dRounding, a.y.dRounding + b.y.dRounding);
}

TPrinted CurvatureOf(const TPrinted& radius) {
    if (IsInfiniteRadius(radius.d)) return {};
    const double R = std::fabs(radius.d);
    // 1/R over R ± e: the far side is the wider one.
    const double dLow = std::max(R - radius.dRounding, 0.0);
    return {1.0 / R, dLow > 0.0 ? 1.0 / dLow - 1.0 / R : INFINITY};
}

}  // namespace TextRows
