/*
 * Turns a bad stored value into a process abort. Most Check overloads pass their list to
 * ImportCheck and search the report text it answers, while station equations are tested field by
 * field through Finite. Continuity runs a CAligmentCheck pass over a list and builds its report,
 * dropping both results, since only a fault raised on the way matters.
 */
#include "fuzz/FuzzCheck.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/alignment/CAligmentCheck.h"
#include "framework/alignment/ImportCheck.h"

namespace FuzzCheck {

namespace {

// ImportCheck's report, when it names a number that is not finite.
void NoNotFinite(const std::string& sReport) {
    // Only this phrase aborts; a report with any other text passes. The match depends on the exact
    // wording of ImportCheck's message.
    if (sReport.find("is not a finite number") != std::string::npos) Fail(sReport.c_str());
}

// The wizard's check of a stored list, then the report of its node.
template <class TList>
void CheckAndReport(const TList& list, eCheckType eType, int32_t (*check)(const TList&, double)) {
    // Elements start at slot 1, so an upper bound below 1 means there is nothing to check.
    if (UBound(list) < 1) return;
    CAligmentCheck::InitAligmentCheck();
    const int nGroup = CAligmentCheck::AddCheckGroup("stored", eType);
    check(list, 0.01);
    CAligmentCheck::GetCheckReportByIndex(nGroup, "m");
}

}  // namespace

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check: %s\n", what);
    std::abort();
}

void Finite(double value, const char* what) {
    // False for NaN as well as for both infinities.
    if (std::isfinite(value)) return;
    std::fprintf(stderr, "fuzz check: %s stored as %g\n", what, value);
    std::abort();
}

void Check(const THzElements& hz) { NoNotFinite(ImportCheck::Plan(hz, "plan")); }

void Check(const TStaEquations& staEq) {
    for (const TStaEquation& e : staEq) {
        Finite(e.dStationAhead, "station ahead");
        Finite(e.dStationBack, "station back");
        Finite(e.dInternalStation, "internal station");
    }
}

void Check(const TVtElements& vt) { NoNotFinite(ImportCheck::Profile(vt, "profile")); }

void Check(const TCrossSections& cr) { NoNotFinite(ImportCheck::CrossSections(cr, "cross sections")); }

void Check(const TStringLines& strLns) { NoNotFinite(ImportCheck::StringLines(strLns, "stringlines")); }

void Continuity(const THzElements& hz) { CheckAndReport(hz, ctHorizontal, &CAligmentCheck::CheckAligmentHz); }

void Continuity(const TVtElements& vt) { CheckAndReport(vt, ctVertical, &CAligmentCheck::CheckAligmentVt); }

}  // namespace FuzzCheck
