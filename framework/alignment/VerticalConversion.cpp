// Vertical intersection points into element form (grade lines and vertical
// curves, each described from its own start).
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/alignment/PrintedRounding.h"
#include "framework/core/Checked.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"

namespace CAligmentsDatas {

namespace {
constexpr double kDropLength = 0.001;
constexpr double kGap = 0.001;
constexpr double kCircStart = 0.0001;
constexpr double kSameHeight = 0.0005;

bool IsCircular(const TVtElement& e) { return e.dRadius != 0.0 && e.dLength < 0.0; }

// How far the ends of each point's element may lie from where the printed
// values put them: a curve's tangent ends by its vertex's station and what
// the grades' and the radius's rounding make of the tangent, a parabola's by
// its station and half its length's rounding, a plain point by its station.
// 0 where the rounding is not known, and for a curve whose neighbours lie at
// one station to their rounding (its grades could be anything).
std::vector<double> EndsRounding(const TVtElements& vt, const std::vector<TVtRounding>& rounding) {
    const int32_t n = UBound(vt);
    std::vector<double> ends(vt.size(), 0.0);
    if (rounding.size() != vt.size()) return ends;
    auto printed = [&](int32_t i) {
        const TVtElement& e = vt[static_cast<size_t>(i)];
        const TVtRounding& r = rounding[static_cast<size_t>(i)];
        return Printed::TPrintedVertex{{e.dChainage, r.dChainage}, {e.dHeight, r.dHeight}};
    };
    for (int32_t i = 1; i <= n; ++i) {
        const TVtElement& e = vt[static_cast<size_t>(i)];
        const TVtRounding& r = rounding[static_cast<size_t>(i)];
        ends[static_cast<size_t>(i)] = r.dChainage;
        if (e.dRadius == 0.0 || i == 1 || i == n) continue;
        if (e.dLength > 0.0) {
            ends[static_cast<size_t>(i)] += r.dCurve / 2.0;
            continue;
        }
        const Printed::TPrintedVertex a = printed(i - 1), b = printed(i), c = printed(i + 1);
        if (Printed::AtOneStation(a.c, b.c) || Printed::AtOneStation(b.c, c.c)) {
            ends[static_cast<size_t>(i)] = 0.0;
            continue;
        }
        const double t = Printed::VertexCircleTangent(a, b, c, e.dRadius);
        ends[static_cast<size_t>(i)] = Printed::VertexTangentRounding(a, b, c, {e.dRadius, r.dCurve}, t);
    }
    return ends;
}
}  // namespace

bool ConvertVerticalDataToOrdexData(TVtElements& vt, bool bCircLength) {
    return ConvertVerticalDataToOrdexData(vt, bCircLength, {});
}

bool ConvertVerticalDataToOrdexData(TVtElements& vt, bool bCircLength, const std::vector<TVtRounding>& rounding) {
    const int32_t n = UBound(vt);
    if (n <= 0) return false;
    auto at = [&](int32_t i) -> TVtElement& { return vt[static_cast<size_t>(i)]; };
    const std::vector<double> ends = EndsRounding(vt, rounding);
    // Elements j and i touch when they overlap by no more than what the
    // rounding of their own printed values allows, or a station's tolerance.
    auto touching = [&](int32_t j, int32_t i) {
        if (j <= 0 || i > n) return Alg::kSameStation;
        return Printed::OverlapAllowance(ends[static_cast<size_t>(j)], ends[static_cast<size_t>(i)], Alg::kSameStation);
    };

    // Grades between the points; the last point keeps the grade before it.
    for (int32_t i = 1; i <= n; ++i) {
        if (i == n) {
            if (n > 1) at(n).dGrade = at(n - 1).dGrade;
            break;
        }
        const double dc = at(i + 1).dChainage - at(i).dChainage;
        // Two heights at one station (a step) would leave one of them out
        // unseen; a point given twice is one point.
        if (dc == 0.0 && std::fabs(at(i + 1).dHeight - at(i).dHeight) > kSameHeight)
            Err::Raise(Err::kOwnMessage, "Two vertical intersection points at the station " +
                                             ST::DblToStr(at(i).dChainage, 3) + " (points " + std::to_string(i) +
                                             " and " + std::to_string(i + 1) + ", heights " +
                                             ST::DblToStr(at(i).dHeight, 3) + " and " +
                                             ST::DblToStr(at(i + 1).dHeight, 3) + "): a profile has no step.");
        // A tiny step under a height difference overflows the grade: raised.
        at(i).dGrade = (dc == 0.0) ? 0.0 : Checked::Div(at(i + 1).dHeight - at(i).dHeight, dc);
    }

    // Element starts.
    double gIn = 0.0;
    for (int32_t i = 1; i <= n - 1; ++i) {
        TVtElement& p = at(i);
        const TVtElement& nx = at(i + 1);
        const double gOut = p.dGrade;
        if (p.dRadius != 0.0) {
            if (p.dLength > 0.0) {
                const double l = p.dLength;
                p.dChainage = Checked::Finite(p.dChainage - l / 2.0);
                p.dHeight = Checked::Finite(p.dHeight - gIn * l / 2.0);
                if (p.dRadius == NO_VALUE && gIn - gOut != 0.0) p.dRadius = Checked::Div(l, gOut - gIn);
                p.dGrade = gIn;
            } else if (p.dLength == 0.0) {
                Err::Raise(Err::kOwnMessage, "Unknown vertical element", "ConvertVerticalDataToOrdexData");
            } else {
                const double absR = std::fabs(p.dRadius);
                const double t =
                    Checked::Finite(std::fabs(p.dRadius * std::tan((std::atan(gIn) - std::atan(gOut)) / 2.0)));
                const double t1 = std::cos(std::atan(gIn)) * t;
                const double t2 = std::cos(std::atan(gOut)) * t;
                p.dChainage = Checked::Finite(p.dChainage - t1);
                p.dHeight = Checked::Finite(p.dHeight - gIn * t1);
                p.dRadius = (gOut - gIn < 0.0) ? -absR : absR;
                p.dGrade = gIn;
                if (bCircLength) p.dLength = -(t1 + t2);
                if (p.dChainage - at(i - 1).dChainage < kCircStart) p.dGrade2 = gOut;
            }
        } else if (nx.dRadius != 0.0) {
            const double t = Checked::Finite(
                (nx.dLength > 0.0)
                    ? std::fabs(nx.dLength) / 2.0
                    : std::fabs(std::cos(std::atan(gOut)) *
                                std::fabs(nx.dRadius * std::tan((std::atan(gOut) - std::atan(nx.dGrade)) / 2.0))));
            p.dLength = (nx.dChainage - t) - p.dChainage;
        } else {
            p.dLength = nx.dChainage - p.dChainage;
        }
        gIn = gOut;
    }

    // Clean-up: drop zero-length elements, fill gaps with grade lines.
    // Touching curves whose radii and vertices are printed rounded overlap by
    // what that rounding makes of their tangents, which leaves a grade line
    // of negative length between them: they touch, so it is dropped and the
    // two are made to meet, so that stations never go back. Each pair is
    // judged by its own rounding; a larger overlap is left alone for the
    // vertical check to report.
    TVtElements out;
    out.reserve(static_cast<size_t>(n) + 1);
    out.emplace_back();
    int32_t iBack = 0;  // the point of out.back(), 0 for a grade line filled in
    for (int32_t i = 1; i <= n; ++i) {
        TVtElement e = at(i);
        if (e.dRadius == 0.0 && e.dLength < 0.0 && e.dLength >= -touching(i, i + 1) && i < n) continue;
        if (std::fabs(e.dLength) <= kDropLength && i < n) {
            if (IsCircular(at(i + 1))) {
                at(i + 1).dChainage = e.dChainage;
                at(i + 1).dHeight = e.dHeight;
            }
            continue;
        }
        if (out.size() > 1) {
            TVtElement& b = out.back();
            const double dOver = b.dChainage + std::fabs(b.dLength) - e.dChainage;
            if (dOver > 0.0 && dOver <= touching(iBack, i)) {
                // Of two curves, the shorter is kept whole on its vertex and
                // the longer gives way: a short curve's tangents are the surer.
                const bool bCurves = b.dRadius != 0.0 && e.dRadius != 0.0;
                const double lb = std::fabs(b.dLength), le = std::fabs(e.dLength);
                if (bCurves && lb < le && le > dOver) {
                    e = Alg::GetVtElementFrom(e, dOver);
                } else if (lb > dOver) {
                    b.dLength = std::copysign(lb - dOver, b.dLength);
                } else if (bCurves) {
                    // Neither can be cut to meet the other (one lies before
                    // the other's start): the later one, whole, goes on from
                    // where the one before ends.
                    const TVtElement bEnd = Alg::GetVtElementFrom(b, lb);
                    e.dChainage = bEnd.dChainage;
                    e.dHeight = bEnd.dHeight;
                    e.dGrade = bEnd.dGrade;
                }
            }
        }
        out.push_back(e);
        iBack = i;
        if (i == n) break;
        const TVtElement& nx = at(i + 1);
        const double gap = nx.dChainage - e.dChainage - std::fabs(e.dLength);
        if (gap > kGap) {
            TVtElement g;
            g.dChainage = e.dChainage + std::fabs(e.dLength);
            g.dHeight = Alg::GetHeightOnVtElement(e, e.dLength);
            g.dLength = gap;
            g.dGrade = Checked::Div(nx.dHeight - g.dHeight, gap);
            out.push_back(g);
            iBack = 0;
        }
    }
    vt = std::move(out);
    return true;
}

}  // namespace CAligmentsDatas
