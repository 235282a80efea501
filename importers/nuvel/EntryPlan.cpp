// HOZ file: one row per element start; azimuths and transition parameters
// from the end points and radii.
#include <algorithm>
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/alignment/StartAzimuth.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "importers/common/ElementChord.h"
#include "importers/common/TransitionLength.h"
#include "importers/common/HzClosing.h"
#include "importers/nuvel/Entry.h"
#include "importers/nuvel/EntryRows.h"

namespace Nuvel::Entry {

namespace {

TPoint Point(double x, double y) {
    TPoint p;
    p.dX = x;
    p.dY = y;
    return p;
}

double Sign(double d) { return d < 0.0 ? -1.0 : 1.0; }

// The element from row `before` to `row` as geometry allows it: no shorter
// than the line between its points, an arc (a radius, no end radius, no
// parameter) joining no points farther apart than its diameter. The end
// radius belongs to a transition: a straight row has none.
std::string ElementFault(const std::vector<std::vector<double>>& rows, const std::vector<double>& row,
                         const std::vector<std::vector<double>>& roundings) {
    const std::vector<double>& before = rows.back();
    // Each word may be off by its rounding.
    const std::vector<double>& eBefore = roundings[roundings.size() - 2];
    const std::vector<double>& eRow = roundings.back();
    const TextRows::TPrintedStation a{{before[0], eBefore[0]}, {before[1], eBefore[1]}, {before[2], eBefore[2]}};
    const TextRows::TPrintedStation b{{row[0], eRow[0]}, {row[1], eRow[1]}, {row[2], eRow[2]}};
    const std::string sChord = CommonEntry::ChordFault(a, b);
    if (!sChord.empty()) return sChord;
    const double dChord = std::hypot(row[1] - before[1], row[2] - before[2]);
    if (before[3] == 0.0 && before[5] == 0.0 && before[4] != 0.0)
        return "a straight (no radius, no parameter) has no transition to end with the radius " +
               ST::DblToStr(before[4], 3) + ".";
    const double dRadius = std::fabs(before[3]);
    const bool bArc = dRadius != 0.0 && before[4] == 0.0 && before[5] == 0.0;
    if (bArc &&
        !(dChord <= 2.0 * dRadius + std::max(CommonEntry::kChordTolerance,
                                             TextRows::Allowance(TextRows::ChordRounding(a, b) + 2.0 * eBefore[3]))))
        return "the point lies " + ST::DblToStr(dChord, 3) + " from the point before, farther than an arc of radius " +
               ST::DblToStr(dRadius, 3) + " reaches.";
    // A transition whose row gives both its radii has the length its
    // parameter makes of them: A² times the change of curvature.
    const double A = std::fabs(before[5]);
    if (A == 0.0) return {};
    TextRows::TPrinted k0, k1;  // curvatures at the start and the end
    if (before[3] == 0.0 && before[4] != 0.0) {
        // Starts with the radius the element before ends with (none for a first row).
        if (rows.size() >= 2) {
            const std::vector<double>& prev = rows[rows.size() - 2];
            const std::vector<double>& ePrev = roundings[roundings.size() - 3];
            if (prev[3] != 0.0 && prev[5] != 0.0 && prev[4] != 0.0)
                k0 = TextRows::CurvatureOf({prev[4], ePrev[4]});
            else if (prev[3] != 0.0 && prev[5] == 0.0)
                k0 = TextRows::CurvatureOf({prev[3], ePrev[3]});
        }
        k1 = TextRows::CurvatureOf({before[4], eBefore[4]});
    } else if (before[3] != 0.0 && before[4] == 0.0) {
        k0 = TextRows::CurvatureOf({before[3], eBefore[3]});  // ends on a straight
    } else {
        return {};
    }
    return CommonEntry::TransitionFault({A, eBefore[5]}, k0, k1, {row[0] - before[0], eBefore[0] + eRow[0]});
}

}  // namespace

bool ReadHoz(THzElements& hz, const std::string& sPath) {
    hz.assign(1, THzElement{});
    const std::vector<std::vector<double>> rows = ReadRows(sPath, 6, 6, "HOZ", &ElementFault);
    const std::size_t n = rows.size();
    if (n == 0) {
        hz.clear();
        return false;
    }
    hz.reserve(n + 1);
    std::vector<double> endRadius(n + 1, 0.0);  // word 5, beside the list
    for (std::size_t i = 0; i < n; ++i) {
        const std::vector<double>& r = rows[i];
        THzElement el;
        el.nNumber = static_cast<int32_t>(i + 1);
        el.dStartChainage = r[0];
        el.dStartX = r[1];
        el.dStartY = r[2];
        el.dRadius = r[3];
        el.dA = r[5];
        el.dStartAzimuth = NO_VALUE;
        endRadius[i + 1] = r[4];
        hz.push_back(el);
    }
    // The last row is the end point: a parameter there has no element to shape.
    if (hz[n].dA != 0.0) {
        API::LogMsg("Nuvel HOZ: the parameter of the last row (the end point) is ignored");
        hz[n].dA = 0.0;
    }
    for (std::size_t i = 1; i <= n; ++i) {
        THzElement& el = hz[i];
        const double Re = endRadius[i];
        const bool bLast = i == n;
        if (!bLast) el.dLength = hz[i + 1].dStartChainage - el.dStartChainage;
        const TPoint pi = Point(el.dStartX, el.dStartY);
        const TPoint pj = bLast ? pi : Point(hz[i + 1].dStartX, hz[i + 1].dStartY);
        const std::string sWhat = "element " + std::to_string(i);
        if (el.dRadius == 0.0 && el.dA == 0.0) {
            if (!bLast) el.dStartAzimuth = GM::Azimuth(pi, pj);
        } else if (el.dRadius != 0.0 && Re == 0.0) {
            if (!bLast)
                el.dStartAzimuth = Alg::StartAzimuthOrChord(
                    Alg::ArcStartAzimuthByLength(pi, pj, el.dRadius, el.dLength), pi, pj, sWhat);
        } else if (el.dRadius != 0.0 && Re != 0.0) {
            const double r1 = std::fabs(el.dRadius), r2 = std::fabs(Re);
            if (r1 == r2)
                Err::Raise(Err::kOwnMessage, "HOZ row " + std::to_string(i) +
                                                 ": a transition between two radii of the same size " +
                                                 ST::DblToStr(r1, 3) + " cannot be made.");
            const double Rb = std::max(r1, r2), Rs = std::min(r1, r2);
            el.dA = Checked::Sqrt(Checked::Div(Rb * el.dLength, Rb - Rs) * Rs);
        } else {
            // A transition that starts without a radius takes the one the
            // element before ends with, turned as A says.
            double r = INFINITE_RADIUS;
            if (i > 1) {
                const THzElement& prev = hz[i - 1];
                if (prev.dRadius != 0.0 && prev.dA != 0.0)
                    r = endRadius[i - 1] != 0.0 ? std::fabs(endRadius[i - 1]) : INFINITE_RADIUS;
                else if (prev.dRadius != 0.0)
                    r = std::fabs(prev.dRadius);
            }
            el.dRadius = Sign(el.dA) * r;
        }
        // A negative parameter only carried the turn.
        el.dA = std::fabs(el.dA);
        if (el.dA != 0.0 && !bLast)
            el.dStartAzimuth = Alg::StartAzimuthOrChord(
                Alg::ClothoidStartAzimuth(pi, pj, el.dRadius, Re, el.dLength, el.dA), pi, pj, sWhat);
    }
    // The end point carries on in the direction the alignment ends with.
    hz[n].dStartAzimuth = CommonEntry::EndAzimuth(THzElements(hz.begin(), hz.begin() + static_cast<std::ptrdiff_t>(n)));
    return true;
}

}  // namespace Nuvel::Entry
