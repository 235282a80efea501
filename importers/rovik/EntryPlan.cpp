// Rovik's plan reader: elements chained from the start record, each
// starting where the one before ended.
#include <algorithm>
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/core/Checked.h"
#include "framework/core/clsAppModel.h"
#include "importers/common/EntryTrap.h"
#include "importers/rovik/Entry.h"
#include "importers/rovik/EntryRecords.h"

namespace Rovik::Entry {

namespace {

bool IsPlanCode(const std::string& c) { return c == "29" || c == "31" || c == "32" || c == "33"; }

// Where a transition of radius dRadius that follows a curve ends: on the
// radius of the next record when that is an arc or a transition turning the
// same way, else on a straight (0): radii of opposite turn make an S-curve,
// no egg.
double EndRadiusAfterCurve(Detail::clsSdrFile& file, double dRadius) {
    const Detail::TSdrRecord* next = file.Peek();
    if (next && (next->sCode == "32" || next->sCode == "33") && next->hz.dRadius * dRadius > 0.0)
        return next->hz.dRadius;
    return 0.0;
}

}  // namespace

bool ReadSdrPlan(THzElements& hz, const std::string& sPath) {
    hz.assign(1, THzElement{});
    Detail::clsSdrFile file(sPath);
    THzElement E;    // the element being built: its start carries on from record to record
    double r = 0.0;  // radius at the end of the element before; 0 after a straight or a zero-length record
    Detail::TSdrRecord rec;
    while (file.Next(rec)) {
        if (!IsPlanCode(rec.sCode)) continue;
        // Each record gives its element afresh; only the start carries over.
        E.dRadius = 0.0;
        E.dA = 0.0;
        E.dLength = 0.0;
        if (rec.sCode == "29") {
            E.dStartChainage = rec.hz.dStartChainage;
            E.dStartAzimuth = rec.hz.dStartAzimuth;
            E.dStartX = rec.hz.dStartX;
            E.dStartY = rec.hz.dStartY;
        } else if (rec.sCode == "31") {
            E.dStartAzimuth = rec.hz.dStartAzimuth;
            E.dLength = rec.hz.dLength;
        } else {
            E.dLength = rec.hz.dLength;
            E.dRadius = rec.hz.dRadius;
        }
        if (E.dLength == 0.0) {
            r = 0.0;
            continue;
        }
        THzElement el = E;
        el.nNumber = UBound(hz) + 1;
        TPoint end;
        double dEndRadius = el.dRadius;
        if (el.dRadius == 0.0) {
            end = Alg::GetCoordOnLine(el.dLength, el);
        } else if (rec.sCode == "32") {
            end = Alg::GetCoordOnArc(el.dLength, el);
        } else {
            // A transition: its parameter from its length and the radii at its ends.
            const double L = el.dLength;
            const double R = std::fabs(el.dRadius);
            const THzElement& prev = hz.back();
            dEndRadius = 0.0;
            if (r != 0.0 && UBound(hz) >= 1 && (prev.dRadius != 0.0 || prev.dA != 0.0)) {
                // After a curve it runs from this record's radius to the next record's.
                dEndRadius = EndRadiusAfterCurve(file, el.dRadius);
                const double rho = std::fabs(dEndRadius);
                if (rho != 0.0) {
                    const double R1 = std::max(R, rho);
                    const double R2 = std::min(R, rho);
                    if (R1 == R2)
                        Err::Raise(Err::kOwnMessage,
                                   AppModel().GetToken("E_ROVIK_SAME_RADII") + " " + std::to_string(rec.nLine));
                    el.dA = std::sqrt(R1 * R2 * L / (R1 - R2));
                } else {
                    el.dA = std::sqrt(R * L);
                }
            } else {
                // From a straight to this record's radius: an infinite start radius keeping the turn.
                dEndRadius = el.dRadius;
                el.dA = std::sqrt(R * L);
                el.dRadius = el.dRadius >= 0.0 ? INFINITE_RADIUS : -INFINITE_RADIUS;
            }
            end = Alg::GetCoordOnSpiral(L, el, dEndRadius, NO_VALUE);
        }
        Checked::Finite(end.dX);
        Checked::Finite(end.dY);
        hz.push_back(el);
        E.dStartChainage += el.dLength;
        E.dStartX = end.dX;
        E.dStartY = end.dY;
        E.dStartAzimuth = end.dAzimuth;
        r = dEndRadius;
    }
    return UBound(hz) >= 1 || CommonEntry::NothingStored(file.Lines());
}

}  // namespace Rovik::Entry
