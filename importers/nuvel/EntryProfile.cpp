// VER file: one row per point; a radius starts a circular vertical curve to
// the next point. Grades come from the geometry in the chainage-height plane.
#include <algorithm>
#include <cmath>

#include "framework/alignment/GM.h"
#include "framework/alignment/StartAzimuth.h"
#include "framework/core/Checked.h"
#include "framework/core/ST.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/ProfileSteps.h"
#include "importers/nuvel/Entry.h"
#include "importers/nuvel/EntryRows.h"

namespace Nuvel::Entry {

namespace {

// Slope of the direction az in the plane whose X is the chainage and Y the
// height (azimuths clockwise from +Y, as everywhere).
double Slope(const TPoint& s, double az) {
    const TPoint q = GM::PolarPoint(s, az, 1000.0);
    return Checked::Div(q.dY - s.dY, q.dX - s.dX);
}

// Slopes at the start and the end of the element from row a to row b, in the
// plane of chainage and height; false when its curve cannot reach b (wider
// than its diameter) or turns back on its way (a tangent not forward).
bool EndSlopes(const std::vector<double>& a, const std::vector<double>& b, double& dStart, double& dEnd,
               std::string& sWhy) {
    const double dc = b[0] - a[0], dh = b[1] - a[1];
    const double ang = std::atan2(dh, dc);
    double half = 0.0;
    if (a[2] != 0.0) {
        const double dChord = std::hypot(dc, dh), R = std::fabs(a[2]);
        if (dChord > 2.0 * R + 0.001) {
            sWhy = "the curve of radius " + ST::DblToStr(a[2], 3) + " cannot reach the point " +
                   ST::DblToStr(dChord, 3) + " away.";
            return false;
        }
        // A positive radius turns up.
        half = std::asin(std::min(1.0, dChord / (2.0 * R))) * (a[2] > 0.0 ? 1.0 : -1.0);
    }
    const double s = ang - half, e = ang + half;
    constexpr double kQuarter = 1.5707963267948966;
    if (!(std::fabs(s) < kQuarter && std::fabs(e) < kQuarter)) {
        sWhy = "the curve of radius " + ST::DblToStr(a[2], 3) + " turns back on its way to the point.";
        return false;
    }
    dStart = std::tan(s);
    dEnd = std::tan(e);
    return true;
}

// The grade the element from p to b ends with less the one the element
// from b to r starts with; false when either cannot be made.
bool GradeStep(const std::vector<double>& p, const std::vector<double>& b, const std::vector<double>& r,
               double& dStep) {
    std::string sWhy;
    double ps = 0, pe = 0, s = 0, e = 0;
    if (!EndSlopes(p, b, ps, pe, sWhy) || !EndSlopes(b, r, s, e, sWhy)) return false;
    dStep = pe - s;
    return true;
}

// How far the grade step at b may lie from 0 when the rows are written
// rounded: each chainage, height and radius moved by its rounding, one at a
// time, moves the step; those moves add up. A radius of 0 (no curve) is
// exact.
double GradeStepRounding(const std::vector<double>& p, const std::vector<double>& b, const std::vector<double>& r,
                         const std::vector<std::vector<double>>& roundings) {
    const std::size_t n = roundings.size();
    const std::vector<double>* e[3] = {&roundings[n - 3], &roundings[n - 2], &roundings[n - 1]};
    double dStep = 0;
    if (!GradeStep(p, b, r, dStep)) return 0.0;
    double dSum = 0;
    for (int k = 0; k < 3; ++k) {
        for (std::size_t i = 0; i < 3; ++i) {
            std::vector<double> rows[3] = {p, b, r};
            if (i == 2 && rows[k][i] == 0.0) continue;
            const double d = (*e[k])[i];
            double dMove = 0;
            for (double sign : {-1.0, 1.0}) {
                rows[k][i] = (k == 0 ? p : k == 1 ? b : r)[i] + sign * d;
                double dMoved = 0;
                if (GradeStep(rows[0], rows[1], rows[2], dMoved)) dMove = std::max(dMove, std::fabs(dMoved - dStep));
            }
            dSum += dMove;
        }
    }
    // Never less than 0.005: a curve's end grade is worked out to no better.
    return std::max(0.005, TextRows::Allowance(dSum));
}

// A row after the rows before: no jump in height at one chainage, a curve
// reaches its end going forward, and a curve meets the grade before and
// after it.
std::string RowFault(const std::vector<std::vector<double>>& rows, const std::vector<double>& row,
                     const std::vector<std::vector<double>>& roundings) {
    const std::vector<double>& before = rows.back();
    if (row[0] == before[0])
        return row[1] == before[1] ? std::string()
                                   : "the height changes at one chainage: " +
                                         ProfileSteps::StepFault(before[0], before[1], row[0], row[1]);
    std::string sWhy;
    double s = 0, e = 0;
    if (!EndSlopes(before, row, s, e, sWhy)) return sWhy;
    if (rows.size() < 2) return {};
    const std::vector<double>& prev = rows[rows.size() - 2];
    if (prev[0] == before[0] || (prev[2] == 0.0 && before[2] == 0.0)) return {};  // grade lines may break
    double ps = 0, pe = 0;
    if (!EndSlopes(prev, before, ps, pe, sWhy)) return sWhy;
    if (std::fabs(pe - s) > GradeStepRounding(prev, before, row, roundings))
        return "the element from the row before starts with the grade " + ST::DblToStr(s, 4) +
               ", the element before it ends with " + ST::DblToStr(pe, 4) + ": a curve meets its grades.";
    return {};
}

}  // namespace

bool ReadVer(TVtElements& vt, const std::string& sPath) {
    vt.assign(1, TVtElement{});
    const std::vector<std::vector<double>> rows = ReadRows(sPath, 4, 3, "VER", &RowFault);
    const std::size_t n = rows.size();
    if (n == 0) {
        vt.clear();
        return false;
    }
    vt.reserve(n + 1);
    std::vector<double> Rf(n + 1, 0.0);  // the radius as the plane sees it: positive turns down
    for (std::size_t i = 0; i < n; ++i) {
        TVtElement el;
        el.nNumber = static_cast<int32_t>(i + 1);
        el.dChainage = rows[i][0];
        el.dHeight = rows[i][1];
        Rf[i + 1] = -rows[i][2];
        vt.push_back(el);
    }
    for (std::size_t i = 1; i <= n; ++i) {
        TVtElement& el = vt[i];
        if (i == n) break;  // the closing vertex: length, grade (set below) and radius 0
        el.dLength = vt[i + 1].dChainage - el.dChainage;
        if (Rf[i] != 0.0) {
            el.dLength = -el.dLength;
            el.dRadius = -Rf[i];
        }
        if (el.dLength == 0.0) continue;
        TPoint s, e;
        s.dX = el.dChainage, s.dY = el.dHeight;
        e.dX = vt[i + 1].dChainage, e.dY = vt[i + 1].dHeight;
        if (el.dRadius != 0.0) {
            const double a = Alg::StartAzimuthOrChord(Alg::ArcStartAzimuthByLength(s, e, Rf[i], std::fabs(el.dLength)),
                                                      s, e, "vertical curve " + std::to_string(i));
            el.dGrade = Slope(s, a);
            // The exit grade of the curve itself: the next line's, from
            // rounded heights, can put the vertex outside a short curve.
            el.dGrade2 = Slope(s, Alg::ArcStartAzimuth(s, e, Rf[i]));
        } else {
            el.dGrade = Checked::Div(e.dY - s.dY, std::fabs(el.dLength));
        }
        if (i == n - 1) {
            // The last point goes on with the grade the last element ends with.
            vt[n].dGrade = el.dRadius != 0.0 ? el.dGrade2 : el.dGrade;
        }
    }
    return true;
}

}  // namespace Nuvel::Entry
