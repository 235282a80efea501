// The two ways of completing the vertical rows of a GDX file.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/alignment/GM.h"
#include "framework/alignment/PrintedRounding.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ErrRecord.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "importers/gorvo/Entry.h"

namespace Gorvo::Entry {

namespace {

constexpr double kTangentReach = 10000.0;

TPoint PointOf(const TVtElement& el) {
    TPoint p;
    p.dX = el.dChainage;
    p.dY = el.dHeight;
    return p;
}

bool IsCurve(const TVtElement& el) { return el.dRadius != 0.0; }

// The grade an element ends with (a circle's may raise: it cannot reach so far).
double EndGrade(const TVtElement& el) { return Alg::GetGradeOnVtElement(el, std::fabs(el.dLength)); }

// Start grade of the circular curve of radius el.dRadius from P to Q. The
// plane routines turn clockwise for a positive radius, while a positive
// vertical radius (a sag) bends upwards, counter-clockwise as the chainage
// grows: the arc is taken with the radius turned round, so that it bends
// the way the profile does.
double CircleStartGrade(const TVtElement& el, const TVtElement& next) {
    const TPoint p = PointOf(el);
    const TPoint q = PointOf(next);
    const double dPlaneRadius = -el.dRadius;
    const TPoint centre = Alg::GetArcCenter(p, q, dPlaneRadius, std::fabs(el.dLength));
    double az = GM::Azimuth(centre, p) + (dPlaneRadius >= 0.0 ? GM::PI_HALF : -GM::PI_HALF);
    GM::NormalizeAngle(az);
    const TPoint t = GM::PolarPoint(p, az, kTangentReach);
    return Checked::Div(t.dY - p.dY, t.dX - p.dX);
}

// How far each vertex's curve may be from what its printed values stand
// for, as the conversion takes it: a circle by its radius's rounding, a
// parabola by its length's, worked out from the grades and the radius.
std::vector<CAligmentsDatas::TVtRounding> CurveRounding(const TVtElements& vt,
                                                        const std::vector<CAligmentsDatas::TVtRounding>& rounding) {
    std::vector<CAligmentsDatas::TVtRounding> r = rounding;
    if (r.size() != vt.size()) return r;
    const auto printed = [&](std::size_t i) {
        return Printed::TPrintedVertex{{vt[i].dChainage, r[i].dChainage}, {vt[i].dHeight, r[i].dHeight}};
    };
    for (std::size_t k = 1; k < vt.size(); ++k) {
        const TVtElement& v = vt[k];
        if (!IsCurve(v)) {
            r[k].dCurve = 0.0;
        } else if (v.dLength > 0.0) {
            double eL = 0.0;
            if (k >= 2 && k + 1 < vt.size() && !Printed::AtOneStation(printed(k - 1).c, printed(k).c) &&
                !Printed::AtOneStation(printed(k).c, printed(k + 1).c)) {
                const double eGrades = Printed::GradeRounding(printed(k - 1), printed(k)) +
                                       Printed::GradeRounding(printed(k), printed(k + 1));
                eL = std::fabs(v.dLength / v.dRadius) * r[k].dCurve + std::fabs(v.dRadius) * eGrades;
            }
            r[k].dCurve = eL;
        }
    }
    return r;
}

// Curves that still overlap after the conversion overlap beyond the
// rounding of their rows: a curve longer than its tangents allow.
void RefuseOverlaps(const TVtElements& vt) {
    for (std::size_t i = 1; i < vt.size(); ++i) {
        const TVtElement& e = vt[i];
        double dOver = e.dRadius == 0.0 && e.dLength < 0.0 ? -e.dLength : 0.0;
        if (i >= 2) {
            const TVtElement& b = vt[i - 1];
            const double d = b.dChainage + std::fabs(b.dLength) - e.dChainage;
            if (d > Alg::kSameStation) dOver = std::max(dOver, d);
        }
        if (dOver > 0.0)
            Err::Raise(Err::kOwnMessage,
                       "GDX vertical: the curves near station " + ST::DblToStr(e.dChainage, 3) + " overlap by " +
                           ST::DblToStr(dOver, 3) +
                           " m, more than the rounding of their rows allows; the profile cannot be read.");
    }
}

// Where rows read as element starts (vt as CompleteVtElements left it) do
// not join up: a curve that misses the next row's height, or a grade that
// breaks at a row, by more than the rounding of the rows involved allows. Each element's start grade is
// either worked out from its own two rows or carried on from the element
// before, and its rounding goes with it. Empty when they join; without
// rounding only a gap beyond kRule2Gap is judged.
std::string ElementStartsBreak(const TVtElements& vt, const std::vector<CAligmentsDatas::TVtRounding>& rounding) {
    const int32_t n = UBound(vt);
    const bool bRounding = rounding.size() == vt.size();
    const auto printed = [&](int32_t i) {
        const auto& r = rounding[static_cast<std::size_t>(i)];
        const TVtElement& e = vt[static_cast<std::size_t>(i)];
        return Printed::TPrintedVertex{{e.dChainage, r.dChainage}, {e.dHeight, r.dHeight}};
    };
    const auto at = [](double d) { return ST::DblToStr(d, 3); };
    constexpr double kUnknown = 1e9;  // a first curve's start grade is not printed
    double eEndBefore = kUnknown;     // rounding of the grade the element before ends with
    for (int32_t i = 1; i < n; ++i) {
        const TVtElement& el = vt[static_cast<std::size_t>(i)];
        const TVtElement& next = vt[static_cast<std::size_t>(i) + 1];
        const double L = std::fabs(el.dLength);
        const bool bCurve = IsCurve(el);
        // Its start grade from its own rows: a grade line, a circle after a curve.
        const bool bOwnGrade = !bCurve || (i >= 2 && el.dLength < 0.0 && IsCurve(vt[static_cast<std::size_t>(i) - 1]));
        double eRadius = 0.0, eChainage = 0.0, eHeight = 0.0;
        if (bRounding) {
            const auto& r0 = rounding[static_cast<std::size_t>(i)];
            const auto& r1 = rounding[static_cast<std::size_t>(i) + 1];
            eChainage = r0.dChainage + r1.dChainage;
            eHeight = r0.dHeight + r1.dHeight;
            if (bCurve) eRadius = L * r0.dCurve / (el.dRadius * el.dRadius) + eChainage / std::fabs(el.dRadius);
        }
        double eStart = kUnknown;
        if (bOwnGrade) {
            eStart = bRounding && !Printed::AtOneStation(printed(i).c, printed(i + 1).c)
                         ? Printed::GradeRounding(printed(i), printed(i + 1)) + eRadius
                         : kUnknown;
        } else if (i >= 2) {
            eStart = eEndBefore;
        }
        double gEnd = el.dGrade;
        double h = 0.0;
        try {
            gEnd = EndGrade(el);
            h = Alg::GetHeightOnVtElement(el, el.dLength);
        } catch (const ErrRecord&) {
            return "the curve at station " + at(el.dChainage) + " cannot reach the next row";
        }
        if (i >= 2 && bOwnGrade && bRounding) {
            const TVtElement& before = vt[static_cast<std::size_t>(i) - 1];
            const double dBreak = std::fabs(el.dGrade - EndGrade(before));
            if (dBreak > eEndBefore + eStart + 1e-9)
                return "the grade breaks at station " + at(el.dChainage) + " by " + ST::DblToStr(dBreak * 100.0, 4) +
                       " %";
        }
        if (!bOwnGrade) {
            const double gMost = std::max(std::fabs(el.dGrade), std::fabs(gEnd));
            const double eGap = bRounding ? eHeight + eChainage * gMost + eStart * L + eRadius * L : kRule2Gap;
            const double dGap = std::fabs(h - next.dHeight);
            if (dGap > eGap + 1e-9)
                return "the curve at station " + at(el.dChainage) + " misses the next row by " + ST::DblToStr(dGap, 3) +
                       " m";
        }
        eEndBefore = eStart + eRadius;
    }
    return {};
}

}  // namespace

void CompleteVtElements(TVtElements& vt) {
    const int32_t n = UBound(vt);
    auto at = [&](int32_t i) -> TVtElement& { return Checked::At(vt, i); };
    for (int32_t i = 1; i <= n; ++i) {
        TVtElement& el = at(i);
        if (i < n) {
            const TVtElement& next = at(i + 1);
            const double dRun = next.dChainage - el.dChainage;
            if (el.dLength == -1.0) {
                el.dLength = -dRun;
            } else {
                el.dLength = dRun;
                if (!IsCurve(el)) el.dGrade = Checked::Div(next.dHeight - el.dHeight, std::fabs(el.dLength));
            }
            if (dRun < 0.0)
                Err::Raise(Err::kOwnMessage, AppModel().GetToken("E_GORVO_VT_ORDER") + "\r\n" +
                                                 ST::DblToStr(el.dChainage, 3) + " > " +
                                                 ST::DblToStr(next.dChainage, 3));
        }
        if (i < 2 || !IsCurve(el)) continue;
        const TVtElement& prev = at(i - 1);
        if (el.dLength >= 0.0) {
            // Parabola: it goes on from the end grade of the element before.
            el.dGrade = EndGrade(prev);
        } else {
            if (!IsCurve(prev))
                el.dGrade = prev.dGrade;
            else
                el.dGrade = CircleStartGrade(el, at(i + 1));
        }
    }
}

bool CompleteVtElementsV10(TVtElements& vt, const std::vector<CAligmentsDatas::TVtRounding>& rounding) {
    const int32_t n = UBound(vt);
    auto at = [&](int32_t i) -> TVtElement& { return Checked::At(vt, i); };
    // Grades: each vertex the grade arriving at it, vertex 1 the one leaving it.
    for (int32_t k = 1; k <= n && n >= 2; ++k) {
        const int32_t a = k == 1 ? 1 : k - 1;
        const int32_t b = k == 1 ? 2 : k;
        const double d = at(b).dChainage - at(a).dChainage;
        if (d > 0.0) at(k).dGrade = (at(b).dHeight - at(a).dHeight) / d;
    }
    // Curve lengths from the grades on either side.
    for (int32_t k = 1; k < n; ++k) {
        TVtElement& v = at(k);
        if (!IsCurve(v)) continue;
        const double g1 = v.dGrade;
        const double g2 = at(k + 1).dGrade;
        if (v.dLength == -1.0) {
            const double a1 = std::atan(g1);
            const double a2 = std::atan(g2);
            const double t = std::fabs(std::tan((a1 - a2) / 2.0) * v.dRadius);
            v.dLength = -(t * std::cos(a1) + t * std::cos(a2));
        } else {
            v.dLength = std::fabs((g1 - g2) * v.dRadius);
        }
    }
    // A curve at the end vertex has no grade after it.
    if (n >= 1 && IsCurve(at(n))) {
        API::LogMsg("GDX vertical: the radius " + ST::DblToStr(-at(n).dRadius, 3) + " on the last vertex (chainage " +
                    ST::DblToStr(at(n).dChainage, 3) + ") is dropped.");
        at(n).dRadius = 0.0;
        at(n).dLength = 0.0;
    }
    const bool bRead = CAligmentsDatas::ConvertVerticalDataToOrdexData(vt, true, CurveRounding(vt, rounding));
    RefuseOverlaps(vt);
    return bRead;
}

std::string NoProfile(const TVtElements& vt) {
    const auto at = [](double d) { return ST::DblToStr(d, 3); };
    for (std::size_t i = 1; i < vt.size(); ++i) {
        const TVtElement& el = vt[i];
        if (el.dLength == 0.0) continue;
        double g1 = el.dGrade;
        if (IsCurve(el)) {
            try {
                g1 = EndGrade(el);
            } catch (const ErrRecord&) {
                return "the curve at station " + at(el.dChainage) + " runs beyond its circle";
            }
        }
        if (std::fabs(el.dGrade) > 1.0 || std::fabs(g1) > 1.0)
            return "the element at station " + at(el.dChainage) + " has a grade beyond 100 %";
        const double dTurn = std::fabs(std::atan(g1) - std::atan(el.dGrade));
        if (dTurn > kMostTurn)
            return "the curve at station " + at(el.dChainage) + " turns through " +
                   ST::DblToStr(dTurn / GM::PI * 180.0, 1) + " degrees";
    }
    return {};
}

void CompleteVertical(TVtElements& vt, int16_t nRule, const std::vector<CAligmentsDatas::TVtRounding>& rounding) {
    if (nRule == kRule1) {
        CompleteVtElements(vt);
    } else if (nRule == kRule2) {
        const TVtElements raw = vt;
        CompleteVtElements(vt);
        // Rows that join up as element starts can still make a curve no
        // profile has (vertices read as starts, a long circle between the
        // last two): that is no reading either.
        std::string sNoStarts = ElementStartsBreak(vt, rounding);
        const bool bSwitch = !sNoStarts.empty();
        if (!bSwitch) sNoStarts = NoProfile(vt);
        if (!bSwitch && sNoStarts.empty()) return;
        TVtElements vertices = raw;
        std::string sNoVertices;
        try {
            CompleteVtElementsV10(vertices, rounding);
            sNoVertices = NoProfile(vertices);
        } catch (const ErrRecord& e) {
            sNoVertices = e.sDescription;
        }
        if (sNoVertices.empty()) {
            vt = std::move(vertices);
            return;
        }
        Err::Raise(Err::kOwnMessage, "The GDX vertical rows make no profile read either way: read as element starts, " +
                                         sNoStarts + "; read as vertices, " + sNoVertices + ".");
    }
}

}  // namespace Gorvo::Entry
