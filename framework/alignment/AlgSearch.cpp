#include <algorithm>
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/core/Checked.h"

namespace Alg {

namespace {

// First element (1-based) whose start is equal to the chainage, else the last
// one whose start lies below it; 1 before the first, n beyond the last.
template <class Vec, class Key>
int32_t FindIndex(double dChainage, const Vec& list, Key key) {
    const int32_t n = UBound(list);
    if (n < 0) Err::Raise(Err::kSubscriptOutOfRange, "Subscript out of range");
    if (n == 0) return 0;
    if (std::isnan(dChainage)) Err::Raise(Err::kOverflow, "Overflow");
    const auto first = list.begin() + 1;
    const auto it =
        std::lower_bound(first, list.end(), dChainage, [&](const auto& el, double ch) { return key(el) < ch; });
    int32_t i = static_cast<int32_t>(it - list.begin());
    if (i > n || key(list[static_cast<size_t>(i)]) != dChainage) --i;
    return std::clamp(i, 1, n);
}

}  // namespace

int32_t FindHzElementIndex(double dChainage, const THzElements& hz) {
    return FindIndex(dChainage, hz, [](const THzElement& e) { return e.dStartChainage; });
}

int32_t FindVtElementIndex(double dChainage, const TVtElements& vt) {
    return FindIndex(dChainage, vt, [](const TVtElement& e) { return e.dChainage; });
}

eHzElementType GetHzElementType(const THzElement& el) {
    if (el.dRadius == 0.0) return htLine;
    if (el.dA == 0.0) return htArc;
    if (el.dA > 0.0) return htClothoid;
    if (el.dA < 0.0) return htCubicParabola;
    return htUndefined;
}

}  // namespace Alg
