// Heights on vertical elements and on a whole profile.
#include <algorithm>
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/core/Checked.h"

namespace Alg {

namespace {

// Parabola from its nearer tangent: the same curve either way, with less
// cancellation far from the start.
double ParabolaHeight(const TVtElement& el, double d) {
    // The tangents at both ends meet at half the length, so the far half is measured back from the
    // end. With grade -0.02, radius 1000, length 40 and d = 30: hm is 0.4 below the start, g2 is
    // 0.02, and 10 * 0.02 + 100 / 2000 adds 0.25, giving 0.15 below the start.
    const double l = el.dLength;
    const double r = el.dRadius;
    if (d <= l / 2.0) return el.dHeight + el.dGrade * d + Checked::Div(d * d, 2.0 * r);
    const double hm = el.dHeight + el.dGrade * l / 2.0;
    const double g2 = el.dGrade + Checked::Div(l, r);
    const double rest = l - d;
    return hm + (d - l / 2.0) * g2 + Checked::Div(rest * rest, 2.0 * r);
}

}  // namespace

double GetHeightOnVtElement(const TVtElement& el, double dDistance) {
    if (el.dRadius == 0.0) return Checked::Finite(el.dHeight + el.dGrade * dDistance);
    // A circular curve stores a negative length, and callers may pass that length as the distance;
    // the absolute value turns -50 into 50 along the curve.
    if (el.dLength < 0.0) return Checked::Finite(GetHeightOnVtCircle(el, std::fabs(dDistance)));
    return Checked::Finite(ParabolaHeight(el, dDistance));
}

double GetHeightOnVtCircle(const TVtElement& el, double dDistance) {
    const double r = el.dRadius;
    const double alpha = std::atan(el.dGrade);
    // The centre lies one radius along the normal at the start: above the curve for a sag, below
    // it for a crest. Grade 0, radius 1000 and distance 100 give 1000 - 994.987, so 5.013 above
    // the start; radius -1000 gives 5.013 below.
    const double xc = el.dChainage - r * std::sin(alpha);
    const double yc = el.dHeight + r * std::cos(alpha);
    const double x = el.dChainage + dDistance - xc;
    const double sgn = (r > 0.0) ? 1.0 : (r < 0.0 ? -1.0 : 0.0);
    return yc - sgn * Checked::Sqrt(r * r - x * x);
}

double GetGradeOnVtCircle(const TVtElement& el, double dDistance) {
    const double r = el.dRadius;
    const double x = r * std::sin(std::atan(el.dGrade)) + dDistance;  // from the centre
    // Slope of the circle at x from its centre. At distance 0 it reduces to the tangent of the
    // start angle, so it returns dGrade itself.
    return (r > 0.0 ? 1.0 : -1.0) * Checked::Div(x, Checked::Sqrt(r * r - x * x));
}

double GetGradeOnVtElement(const TVtElement& el, double dDistance) {
    if (el.dRadius == 0.0) return el.dGrade;
    if (el.dLength < 0.0) return GetGradeOnVtCircle(el, dDistance);
    return el.dGrade + Checked::Div(dDistance, el.dRadius);
}

TVtElement GetVtElementFrom(const TVtElement& el, double dDistance) {
    TVtElement e = el;
    if (dDistance <= 0.0) return e;
    // A cut beyond the end is held at the end: distance 80 on a length of 50 cuts at 50.
    dDistance = std::min(dDistance, std::fabs(el.dLength));
    e.dChainage = el.dChainage + dDistance;
    // Height and grade are both taken from el, since the distance counts from the original start
    // and not from the moved one.
    e.dHeight = GetHeightOnVtElement(el, dDistance);
    e.dGrade = GetGradeOnVtElement(el, dDistance);
    // A circle's length is negative: it shortens towards 0 from below.
    e.dLength = el.dLength < 0.0 && el.dRadius != 0.0 ? el.dLength + dDistance : el.dLength - dDistance;
    return e;
}

double GetHeightFromVt(const TVtElements& vt, double dChainage) {
    try {
        const int32_t n = UBound(vt);
        if (n < 0 || std::isnan(dChainage)) return 0.0;
        // Last element whose chainage is not above dChainage; slot 0 before the
        // first element.
        int32_t i = 0;
        if (n >= 1) {
            // Needs ascending chainages. With starts 0, 100 and 200, chainage 150 finds index 3
            // and steps back to 2, while 100 stays on 2. Beyond the last start the last element is
            // simply extended, whatever its length.
            const auto it = std::lower_bound(vt.begin() + 1, vt.end(), dChainage,
                                             [](const TVtElement& e, double ch) { return e.dChainage < ch; });
            i = static_cast<int32_t>(it - vt.begin());
            if (i > n || vt[static_cast<size_t>(i)].dChainage != dChainage) --i;
        }
        const TVtElement& el = vt[static_cast<size_t>(i)];
        const double d = dChainage - el.dChainage;
        double h;
        if (el.dRadius == 0.0)
            h = el.dHeight + el.dGrade * d;
        else if (el.dLength > 0.0)
            h = ParabolaHeight(el, d);
        else
            h = GetHeightOnVtCircle(el, d);
        // Overflow and failures both come back as 0.0, which a caller cannot tell from a true
        // height of 0.
        return std::isfinite(h) ? h : 0.0;
    } catch (const ErrRecord&) {
        return 0.0;
    }
}

}  // namespace Alg
