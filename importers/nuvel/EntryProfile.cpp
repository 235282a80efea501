// VER file: one row per point; a radius starts a circular vertical curve to
// the next point. Grades come from the geometry in the chainage-height plane.
#include <cmath>

#include "framework/alignment/GM.h"
#include "framework/alignment/StartAzimuth.h"
#include "framework/core/Checked.h"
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

}  // namespace

bool ReadVer(TVtElements& vt, const std::string& sPath) {
    vt.assign(1, TVtElement{});
    const std::vector<std::vector<double>> rows = ReadRows(sPath, 4, "VER");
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
            const double a =
                Alg::StartAzimuthOrChord(Alg::ArcStartAzimuthByLength(s, e, Rf[i], std::fabs(el.dLength)), s, e,
                                         "vertical curve " + std::to_string(i));
            el.dGrade = Slope(s, a);
        } else {
            el.dGrade = Checked::Div(e.dY - s.dY, std::fabs(el.dLength));
        }
        if (i == n - 1) {
            // The last point goes on with the grade the last element ends with.
            vt[n].dGrade = el.dRadius != 0.0 ? Slope(s, Alg::ArcStartAzimuth(s, e, Rf[i])) : el.dGrade;
        }
    }
    return true;
}

}  // namespace Nuvel::Entry
