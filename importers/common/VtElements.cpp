#include "importers/common/VtElements.h"

#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/core/Checked.h"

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

void AppendClosingVertex(TVtElements& vt) {
    if (UBound(vt) < 1) return;
    const TVtElement last = vt.back();
    const double d = std::fabs(last.dLength);
    AppendVt(vt, Checked::Finite(last.dChainage + d), Checked::Finite(Alg::GetHeightOnVtElement(last, d)), 0.0, 0.0,
             0.0);
}

}  // namespace VtElements
