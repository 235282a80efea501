/*
 * Builds profile lists whose slot 0 is a placeholder, so elements begin at index 1, and makes
 * overlapping neighbours touch. Either the later element is started further along its own curve,
 * or the earlier ones are shortened. A circular curve carries a negative length, so ends are
 * worked out from the absolute length and a cut keeps the sign.
 */
#include "importers/common/VtElements.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/alignment/Alg.h"
#include "framework/core/Checked.h"
#include "framework/core/ErrRecord.h"
#include "framework/core/ErrNumbers.h"

namespace VtElements {

void AppendVt(TVtElements& vt, double dStation, double dHeight, double dGrade, double dRadius, double dLength) {
    TVtElement el;
    el.nNumber = UBound(vt) + 1;
    el.dChainage = dStation;
    el.dHeight = dHeight;
    el.dGrade = dGrade;
    el.dRadius = dRadius;
    el.dLength = dLength;
    vt.push_back(el);
}

TVtElement StartLater(const TVtElement& el, double dDistance) { return Alg::GetVtElementFrom(el, dDistance); }

void MeetWhereTheyOverlap(TVtElements& vt) {
    constexpr double kNoise = 1e-6;
    if (vt.size() < 3) return;
    TVtElements out;
    out.reserve(vt.size());
    out.push_back(vt[0]);
    for (std::size_t i = 1; i < vt.size(); ++i) {
        TVtElement e = vt[i];
        const bool bLast = i + 1 == vt.size();
        // The next element is then measured against the last one kept, not against the dropped
        // line.
        if (e.dRadius == 0.0 && e.dLength < 0.0 && !bLast) continue;
        if (out.size() >= 2) {
            const TVtElement& before = out.back();
            const double dEnd = before.dChainage + std::fabs(before.dLength);
            // If the one before runs from 100 to 150 and this one starts at 149.998, d is 0.002
            // and StartLater makes it begin at 150.
            const double d = dEnd - e.dChainage;  // more than arithmetic noise only
            if (d <= kNoise) {
                out.push_back(e);
                continue;
            }
            if (bLast && e.dLength == 0.0) {
                e.dChainage = dEnd;
                e.dHeight = Alg::GetHeightOnVtElement(before, before.dLength);
            } else {
                if (d >= std::fabs(e.dLength)) {
                    // A grade line between curves that met: nothing of it is left.
                    if (e.dRadius == 0.0) continue;
                    // A short curve wholly behind the end of a longer one: the
                    // longer one gives way, so that no curve is lost.
                    if (e.dChainage <= before.dChainage + kNoise)
                        Err::Raise(Err::kOwnMessage, "The vertical curves overlap near station " +
                                                         std::to_string(e.dChainage) +
                                                         ": one lies wholly within the one before.");
                    // With the one before at 100 to 150 and a curve of length 1 at 148, d is 2:
                    // the one before is cut to length 48.
                    CutToMeet(out, e.dChainage);
                    out.push_back(e);
                    continue;
                }
                e = StartLater(e, d);
            }
        }
        out.push_back(e);
    }
    vt = std::move(out);
}

void CutToMeet(TVtElements& vt, double dStation) {
    // Works back from the end and leaves slot 0 alone. Cutting at 148 turns a circle at 100 of
    // length -50 into one of length -48; an element starting at 148.5 first shrinks to nothing at
    // 148, and the walk goes on to the one before it.
    for (std::size_t k = vt.size() - 1; k >= 1; --k) {
        TVtElement& b = vt[k];
        if (b.dChainage + std::fabs(b.dLength) <= dStation) return;
        if (b.dChainage <= dStation) {
            b.dLength = std::copysign(dStation - b.dChainage, b.dLength);
            return;
        }
        b.dChainage = dStation;
        b.dLength = 0.0;
    }
}

double CircleGrade(const TVtElement& el, double dDistance) { return Alg::GetGradeOnVtCircle(el, dDistance); }

void AppendClosingVertex(TVtElements& vt) {
    if (UBound(vt) < 1) return;
    const TVtElement last = vt.back();
    const double d = std::fabs(last.dLength);
    // Both values are checked before the append, so a raise leaves the list as it was.
    AppendVt(vt, Checked::Finite(last.dChainage + d), Checked::Finite(Alg::GetHeightOnVtElement(last, d)), 0.0, 0.0,
             0.0);
}

}  // namespace VtElements
