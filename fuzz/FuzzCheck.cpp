#include "fuzz/FuzzCheck.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace FuzzCheck {

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check: %s\n", what);
    std::abort();
}

void Finite(double value, const char* what) {
    if (std::isfinite(value)) return;
    std::fprintf(stderr, "fuzz check: %s stored as %g\n", what, value);
    std::abort();
}

void Check(const THzElements& hz) {
    for (const THzElement& e : hz) {
        Finite(e.dStartChainage, "plan element start chainage");
        Finite(e.dStartX, "plan element start x");
        Finite(e.dStartY, "plan element start y");
        Finite(e.dStartAzimuth, "plan element start azimuth");
        Finite(e.dRadius, "plan element radius");
        Finite(e.dA, "plan element parameter");
        Finite(e.dLength, "plan element length");
    }
}

void Check(const TStaEquations& staEq) {
    for (const TStaEquation& e : staEq) {
        Finite(e.dStationAhead, "station ahead");
        Finite(e.dStationBack, "station back");
        Finite(e.dInternalStation, "internal station");
    }
}

void Check(const TVtElements& vt) {
    for (const TVtElement& e : vt) {
        Finite(e.dChainage, "profile element chainage");
        Finite(e.dHeight, "profile element height");
        Finite(e.dGrade, "profile element grade");
        Finite(e.dGrade2, "profile element exit grade");
        Finite(e.dRadius, "profile element radius");
        Finite(e.dLength, "profile element length");
    }
}

void Check(const TCrossSections& cr) {
    for (const TCrossSection& s : cr.Sections) {
        Finite(s.dChainage, "cross-section chainage");
        for (const TCrSectionLayer& layer : s.Layers)
            for (const TCrPoint& p : layer.Points) {
                Finite(p.dOffset, "cross-section point offset");
                Finite(p.dHeight, "cross-section point height");
            }
    }
}

void Check(const TStringLines& strLns) {
    for (const TStringLine& s : strLns.Lines) {
        Finite(s.dStartChainage, "stringline start chainage");
        Finite(s.dEndChainage, "stringline end chainage");
        Finite(s.dOffset, "stringline offset");
        Check(s.Hz);
        Check(s.Vt);
    }
}

}  // namespace FuzzCheck
