/*
 * Collects the faults found in an alignment into groups and formats a group as a text table. The
 * groups and the index of the current one are shared by the whole file: InitAligmentCheck resets
 * them, AddCheckGroup opens a group, and the checks then add their findings to it through
 * AddCheckItem. A group must therefore be open before a check runs. The plan and profile checks
 * compare the computed end of an element with the stored start of the next, while the tunnel and
 * superelevation checks test chainages against the range of the profile.
 */
#include "framework/alignment/CAligmentCheck.h"

#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"

namespace CAligmentCheck {

namespace {

std::vector<TCheckGroup> g_Groups;
// -1 while no group is open, although g_Groups may already hold one unused group then.
int g_nCurrentGroup = -1;

TCheckGroup NewGroup() {
    TCheckGroup g;
    // One blank item is kept from the start so that Items.back() is valid; nFaults tells whether
    // it has been filled.
    g.Items.resize(1);
    return g;
}

std::string Token(const char* sToken) { return AppModel().GetToken(sToken); }

TPoint StartPoint(const THzElement& el) {
    TPoint p;
    p.dX = el.dStartX;
    p.dY = el.dStartY;
    p.dAzimuth = el.dStartAzimuth;
    return p;
}

void ReportTrapped(const char* sSource) {
    ErrRecord e = API::CurrentError();
    // A source already set lies closer to the failure, so the name of the check only fills an
    // empty one.
    if (e.sSource.empty()) e.sSource = sSource;
    API::ErrHandler(e);
}

bool CheckChainages(const TVtElements& vt, const std::vector<double>& chainages, const char* sToken) {
    double dFirst = 0.0, dLast = 0.0;
    // With slot 0 only, the range stays 0 to 0 and a chainage such as 10 is a fault. Both limits
    // themselves are accepted.
    if (UBound(vt) >= 1) {
        dFirst = vt[1].dChainage;
        dLast = vt.back().dChainage + vt.back().dLength;
    }
    for (double d : chainages)
        if (d < dFirst || d > dLast) AddCheckItem(d, true, NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE, Token(sToken));
    return Checked::At(g_Groups, g_nCurrentGroup).nFaults != 0;
}

// Any value an item holds is shown: the check runs on what a refused read
// left too, so a cell may be beyond range; a report that raised would end
// the program at the user's click.
std::string Cell(double d) {
    // The exact comparison works because absent values are passed on as the constant itself, never
    // calculated with.
    if (d == NO_VALUE) return std::string(14, ' ');
    if (!std::isfinite(d)) return ST::PadLeft(std::isnan(d) ? "nan" : d > 0.0 ? "inf" : "-inf", 14, " ");
    std::string s = ST::DblToStr(d, 4);
    if (s == "-0.0000") s.erase(0, 1);  // a tiny negative deviation is no negative zero on screen
    return ST::PadLeft(s, 14, " ");
}

}  // namespace

void InitAligmentCheck() {
    g_Groups.assign(1, NewGroup());
    g_nCurrentGroup = -1;
}

int AddCheckGroup(const std::string& sText, eCheckType eType) {
    if (g_Groups.empty()) g_Groups.push_back(NewGroup());
    // The first call takes over the unused group and returns 0; later calls append one, so the
    // current group stays the last in the list.
    if (g_nCurrentGroup >= 0) g_Groups.push_back(NewGroup());
    TCheckGroup& g = g_Groups.back();
    g.sText = sText;
    g.eType = eType;
    g.Items.assign(1, TCheckItem{});
    g.nFaults = 0;
    return ++g_nCurrentGroup;
}

void AddCheckItem(double dChainage, bool bFault, double dX, double dY, double dZ, double dValue,
                  const std::string& sDescription) {
    TCheckGroup& g = Checked::At(g_Groups, g_nCurrentGroup);
    // The first fault fills the blank item and the second appends a new one, so with bFault set on
    // each call the number of items equals nFaults.
    if (g.nFaults > 0) g.Items.emplace_back();
    if (bFault) ++g.nFaults;
    TCheckItem& it = g.Items.back();
    it.dChainage = dChainage;
    it.bFault = bFault;
    it.dX = dX;
    it.dY = dY;
    it.dZ = dZ;
    it.dValue = dValue;
    it.sDescription = sDescription;
}

// Returns the fault count of the current group, including faults added to it before this call, or
// -1 when the check itself failed.
int32_t CheckAligmentHz(const THzElements& hz, double dTolerance) {
    try {
        const int32_t n = UBound(hz);
        if (n < 0) Err::Raise(Err::kSubscriptOutOfRange, "Subscript out of range");
        for (int32_t i = 1; i <= n; ++i) {
            const THzElement& el = hz[static_cast<size_t>(i)];
            if (el.dLength == 0.0 && el.dA != 0.0)
                AddCheckItem(el.dStartChainage, true, NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE, "Invalid element lenght");
        }
        // Stops before the last element, which has no successor to compare its end with; the
        // length test above does cover it.
        for (int32_t i = 1; i < n; ++i) {
            const THzElement& el = hz[static_cast<size_t>(i)];
            const THzElement& next = hz[static_cast<size_t>(i + 1)];
            const TPoint ptNext = StartPoint(next);
            TPoint ptEnd;
            double dX = 0.0, dY = 0.0, d = 0.0;
            // An element whose values give no geometry (an arc narrower than its
            // chord, an overflow) is a fault of that element, not of the check;
            // so is a deviation beyond range, which no report could show.
            try {
                if (el.dRadius == 0.0) {
                    ptEnd = Alg::GetCoordOnLine(el.dLength, el);
                } else if (el.dA == 0.0) {
                    ptEnd = Alg::GetCoordOnArc(el.dLength, el);
                    const TPoint ptCenter = Alg::GetArcCenter(StartPoint(el), ptNext, el.dRadius, el.dLength);
                    // A true centre lies one radius away from the start, so one that falls on the
                    // start means no arc was built. The end point is still compared below, so one
                    // arc can give two faults.
                    if (std::fabs(el.dStartX - ptCenter.dX) < 0.0005 && std::fabs(el.dStartY - ptCenter.dY) < 0.0005)
                        AddCheckItem(next.dStartChainage, true, NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE,
                                     Token("E_CREATE_ARC"));
                } else if (el.eKind == hkSpiralBloss || el.eKind == hkSpiralCubic) {
                    ptEnd = ptNext;  // kept as text: written back unchanged, nothing to compare
                } else if (el.dA < 0.0) {
                    // For the first element this reads slot 0, whose radius is 0, so it counts as
                    // coming from a tangent.
                    const bool bFromTangent = hz[static_cast<size_t>(i - 1)].dRadius == 0.0;
                    ptEnd = Alg::GetCoordOnCubicParabola(std::fabs(el.dA), bFromTangent, el, next);
                } else {
                    // A transition stores only its start radius; the end radius and end azimuth
                    // come from the next element.
                    ptEnd = Alg::GetCoordOnSpiral(el.dLength, el, std::fabs(next.dRadius), next.dStartAzimuth);
                }
                dX = Checked::Finite(ptEnd.dX - ptNext.dX);
                dY = Checked::Finite(ptEnd.dY - ptNext.dY);
                d = Checked::Finite(std::hypot(dX, dY));
            } catch (const ErrRecord& e) {
                AddCheckItem(el.dStartChainage, true, NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE,
                             Token("E_ELEMENT_FAULT") + " " + e.sDescription);
                continue;
            }
            // Filed under the start of the next element, where the gap shows. Deviations of 0.03
            // and 0.04 give a distance of 0.05, a fault at tolerance 0.01; a distance equal to the
            // tolerance passes.
            if (d > dTolerance) AddCheckItem(next.dStartChainage, true, dX, dY, NO_VALUE, d, Token("E_TOLE_HZ"));
        }
        return Checked::At(g_Groups, g_nCurrentGroup).nFaults;
    } catch (...) {
        ReportTrapped("CheckAligmentHz");
        return -1;
    }
}

int32_t CheckAligmentVt(const TVtElements& vt, double dTolerance) {
    try {
        const int32_t n = UBound(vt);
        if (n < 0) Err::Raise(Err::kSubscriptOutOfRange, "Subscript out of range");
        for (int32_t i = 1; i < n; ++i) {
            const TVtElement& el = vt[static_cast<size_t>(i)];
            // Grade lines are skipped, so only the ends of curves are compared.
            if (el.dRadius == 0.0) continue;
            double d = 0.0;
            // As in the plan check: a curve whose values overflow or give no
            // height is a fault of that element, not of the check.
            try {
                // The length of a circular curve is negative here; GetHeightOnVtElement takes its
                // absolute value as the distance.
                const double h = Alg::GetHeightOnVtElement(el, el.dLength);
                d = Checked::Finite(std::fabs(h - vt[static_cast<size_t>(i + 1)].dHeight));
            } catch (const ErrRecord& e) {
                AddCheckItem(el.dChainage, true, NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE,
                             Token("E_ELEMENT_FAULT") + " " + e.sDescription);
                continue;
            }
            // The deviation goes into dZ because the vertical report prints that column; dValue is
            // not printed.
            if (d > dTolerance)
                AddCheckItem(vt[static_cast<size_t>(i + 1)].dChainage, true, NO_VALUE, NO_VALUE, d, NO_VALUE,
                             Token("E_TOLE_VT"));
        }
        return Checked::At(g_Groups, g_nCurrentGroup).nFaults;
    } catch (...) {
        ReportTrapped("CheckAligmentVt");
        return -1;
    }
}

// True means a fault. A failure inside the check also counts as one and is not reported
// separately, unlike in the plan and profile checks.
bool CheckAligmentTnl(const TVtElements& vt, const std::vector<double>& chainages) {
    try {
        if (vt.empty()) return true;  // no profile at all: the tunnel cannot be placed
        return CheckChainages(vt, chainages, "E_TOLE_TUNNEL");
    } catch (...) {
        return true;
    }
}

bool CheckAligmentSup(const TVtElements& vt, const std::vector<double>& chainages) {
    try {
        // An empty profile is no fault here, in contrast to the tunnel check.
        if (vt.empty()) return false;
        return CheckChainages(vt, chainages, "E_TOLE_SUPERELV");
    } catch (...) {
        return true;
    }
}

std::string GetCheckReportByIndex(int nGroup, const std::string& sUnit) {
    if (nGroup < 0 || static_cast<size_t>(nGroup) >= g_Groups.size()) return {};
    const TCheckGroup& g = g_Groups[static_cast<size_t>(nGroup)];
    // Returning here also keeps the blank item of a group without faults out of the table.
    if (g.nFaults == 0) return Token("E_EMPTYFILE");
    const bool bXY = g.eType == ctHorizontal;
    const bool bZ = g.eType == ctVertical;
    // Headings are padded to the same 14 characters as Cell, so they line up with the values
    // below.
    auto head = [&](const char* token) {
        return ST::PadLeft(Token(token) + (sUnit.empty() ? std::string() : " (" + sUnit + ")"), 14, " ") + '\t';
    };
    std::string s = head("E_CH");
    if (bXY) s += head("E_X") + head("E_Y");
    if (bZ) s += head("E_Z");
    std::string sDesc = Token("E_DESCRIPTION");
    if (sDesc.size() < 14) sDesc.append(14 - sDesc.size(), ' ');
    // Each row starts with its own line break, so this one leaves an empty line under the
    // headings.
    s += sDesc + "\r\n";
    for (const TCheckItem& it : g.Items) {
        s += "\r\n" + Cell(it.dChainage) + '\t';
        if (bXY) s += Cell(it.dX) + '\t' + Cell(it.dY) + '\t';
        if (bZ) s += Cell(it.dZ) + '\t';
        s += it.sDescription;
    }
    return s;
}

std::string GetCheckReportByIndex(int nGroup) { return GetCheckReportByIndex(nGroup, std::string()); }

std::string GetCheckReport(const std::string& sNodeText, const std::string& sNodeKey) {
    // Only the last two characters of the key select the kind of check: a key ending in "Hz" finds
    // horizontal groups. The first group that matches both text and kind is used.
    const std::string sEnd = sNodeKey.size() >= 2 ? sNodeKey.substr(sNodeKey.size() - 2) : sNodeKey;
    for (size_t i = 0; i < g_Groups.size(); ++i) {
        const TCheckGroup& g = g_Groups[i];
        if (g.sText != sNodeText) continue;
        const bool bFits =
            (sEnd == "Hz" && g.eType == ctHorizontal) || (sEnd == "Vt" && g.eType == ctVertical) ||
            (sEnd == "Cr" && (g.eType == ctTunnel || g.eType == ctCrossSections || g.eType == ctSuperelevation));
        if (bFits) return GetCheckReportByIndex(static_cast<int>(i));
    }
    return {};
}

// Refers to the live list, so its contents change with the next InitAligmentCheck, AddCheckGroup
// or AddCheckItem.
const std::vector<TCheckGroup>& CheckGroups() { return g_Groups; }

}  // namespace CAligmentCheck
