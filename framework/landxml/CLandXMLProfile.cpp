// Profiles: ProfAlign elements of PVIs and vertical curves, split at null
// heights into name, name_1, name_2, ... A consumer rebuilds each curve from
// its vertex and the points on either side, so a curve's vertex and the PVI
// at its end come from the curve alone (start, entry grade, parameter,
// length), never from its neighbours' rounded values; stations never go back.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/core/Checked.h"
#include "framework/core/ErrNumbers.h"
#include "framework/landxml/CLandXML.h"
#include "framework/landxml/LxFormat.h"
#include "framework/landxml/LxWriter.h"
#include "framework/landxml/Unicode.h"

namespace CLandXML {
namespace {

bool Given(double d) { return d != NO_VALUE; }

// Lines of ProfAlign elements: tags at the current level, content one deeper.
class ProfLines {
public:
    explicit ProfLines(std::string_view sName) : tabs(static_cast<std::size_t>(MainLevel()), '\t'), name(sName) {}

    bool Open(int k) {
        line = tabs;
        line += "<ProfAlign name=\"";
        Unicode::AppendXmlValue(line, name);
        if (k > 0) {
            line += '_';
            line += std::to_string(k);
        }
        line += "\">";
        return WriteLn(line);
    }
    bool Close() {
        line = tabs;
        line += "</ProfAlign>";
        return WriteLn(line);
    }
    bool Point(std::string_view sTag, double dCh, double dH, std::string_view sAttrs = {}) {
        line = tabs;
        line += "\t<";
        line += sTag;
        line += sAttrs;
        line += '>';
        LxFormat::AppendDbl(line, dCh);
        line += ' ';
        LxFormat::AppendDbl(line, dH);
        line += "</";
        line += sTag;
        line += '>';
        return WriteLn(line);
    }

private:
    std::string tabs;
    std::string_view name;
    std::string line;
};

// Where one element of a profile meets the next, as written.
struct TJoint {
    double dCh = 0.0;
    double dH = 0.0;
};

std::string Station(double d) {
    std::string s;
    LxFormat::AppendDbl(s, d, 3);
    return s;
}

[[noreturn]] void RaiseGoesBack(double dChainage, double dBefore) {
    Err::Raise(Err::kOwnMessage, "The profile goes back at station " + Station(dChainage) +
                                     ": an element starts before the one before it ends at " + Station(dBefore) +
                                     "; the profile is not written.");
}

// A vertical curve's vertex and end, both from its start as written and its
// own entry grade, parameter and length: a consumer rebuilds the curve from
// the points on either side of its vertex, so they must lie on its own
// tangents, not on rounded values of its neighbours.
struct TCurveShape {
    TJoint vertex;
    TJoint end;
    double dExitGrade = 0.0;
};

TCurveShape CurveFrom(const TJoint& s, const TVtElement& el) {
    if (el.dLength > 0.0) {
        const double l = el.dLength;
        return {{s.dCh + l / 2.0, s.dH + el.dGrade * l / 2.0},
                {s.dCh + l, s.dH + el.dGrade * l + Checked::Div(l * l, 2.0 * el.dRadius)},
                el.dGrade + Checked::Div(l, el.dRadius)};
    }
    const double l = -el.dLength;
    const double t1 = std::atan(el.dGrade);
    const double dSinOut = std::sin(t1) + Checked::Div(l, el.dRadius);
    if (!(std::fabs(dSinOut) < 1.0))
        Err::Raise(Err::kOwnMessage, "The circular vertical curve at station " + Station(el.dChainage) +
                                         " is longer than its radius allows; the profile is not written.");
    const double t2 = std::asin(dSinOut);
    double dTanIn = 0.0;
    double dTanOut = 0.0;
    GM::GetCircCurveTangents(dTanIn, dTanOut, el.dGrade, std::tan(t2), el.dRadius);
    return {{s.dCh + dTanIn, s.dH + el.dGrade * dTanIn},
            {s.dCh + l, s.dH + el.dRadius * (std::cos(t1) - std::cos(t2))},
            std::tan(t2)};
}

}  // namespace

bool TagProfile(bool bClose) { return bClose ? WriteLnOutdent("</Profile>") : WriteLnIndent("<Profile>"); }

bool TagProfAlign(double& dStart, double& dEnd, std::string_view sName, const TVtElements& vt, double dChStart,
                  double dChEnd) {
    return LxWriter::Trap("TagProfAlign", [&] {
        const int32_t n = UBound(vt);
        int32_t end = n;
        int32_t start = 1;
        if (end < 1) return true;
        if (Given(dChStart) && dChStart > vt[1].dChainage) start = Alg::FindVtElementIndex(dChStart, vt);
        if (Given(dChEnd) && dChEnd < vt[static_cast<std::size_t>(end)].dChainage) {
            const int32_t b = Alg::FindVtElementIndex(dChEnd, vt);
            end = b + 1 == n ? b + 1 : b + 2;
        }
        const auto at = [&](int32_t k) -> const TVtElement& { return Checked::At(vt, k); };
        int32_t i = start;
        while (i <= end && GM::IsNullValue(at(i).dHeight)) ++i;
        if (i >= end) return true;

        ProfLines out(sName);
        out.Open(0);
        dStart = at(start).dChainage;
        int k = 0;
        std::string attrs;
        // The last point written; stations never go back.
        TJoint last{-std::numeric_limits<double>::infinity(), 0.0};
        const auto point = [&](std::string_view sTag, TJoint p, std::string_view sAttrs = {}) {
            // Below what six decimals show is the same station.
            if (p.dCh < last.dCh - 1e-6) RaiseGoesBack(p.dCh, last.dCh);
            // A PVI twice (a row of no length) would be a grade line of no
            // length, whose grade a consumer cannot make.
            if (sTag == "PVI" && p.dCh - last.dCh <= 1e-6 && std::fabs(p.dH - last.dH) <= 1e-6) return;
            p.dCh = std::max(p.dCh, last.dCh);
            last = p;
            out.Point(sTag, p.dCh, p.dH, sAttrs);
        };
        // True while the last point written lies on the exit tangent of the
        // curve before (of grade dExit): the element after a curve starts
        // there, or on that tangent when it is stored a rounding of a station
        // beyond, so that the curve keeps its own tangents and the rounding
        // goes into the grade line that follows.
        bool bOnCurveExit = false;
        double dExit = 0.0;
        // Where an element after a curve starts; false when it starts at the
        // last point written.
        const auto startAfterCurve = [&](TJoint& s) {
            const double d = s.dCh - last.dCh;
            if (d < -Alg::kSameStation) RaiseGoesBack(s.dCh, last.dCh);
            if (d <= 0.0) {
                s = last;
                return false;
            }
            if (d <= Alg::kSameStation) s.dH = last.dH + dExit * d;
            return true;
        };
        for (; i <= end; ++i) {
            if (GM::IsNullValue(at(i).dHeight)) {
                out.Close();
                bOnCurveExit = false;
                while (i <= end && GM::IsNullValue(at(i).dHeight)) ++i;
                if (i >= end) return true;
                out.Open(++k);
            }
            const TVtElement& el = at(i);
            dEnd = el.dChainage + std::fabs(el.dLength);
            TJoint s{el.dChainage, el.dHeight};
            const bool bBeyond = bOnCurveExit && s.dCh - last.dCh > Alg::kSameStation;
            if (!bOnCurveExit || startAfterCurve(s)) point("PVI", s);
            if (el.dRadius == 0.0 || el.dLength == 0.0) {
                // A grade line, or a vertex without a curve.
                if (bBeyond) bOnCurveExit = false;
                continue;
            }
            const TCurveShape c = CurveFrom(s, el);
            attrs.clear();
            if (el.dLength > 0.0) {
                LxWriter::AppendAttrNum(attrs, "length", el.dLength);
                LxWriter::AppendAttrNum(attrs, "desc", el.dRadius);
                point("ParaCurve", c.vertex, attrs);
            } else {
                LxWriter::AppendAttrNum(attrs, "length", -el.dLength);
                LxWriter::AppendAttrNum(attrs, "radius", el.dRadius);
                point("CircCurve", c.vertex, attrs);
            }
            point("PVI", c.end);
            bOnCurveExit = true;
            dExit = c.dExitGrade;
        }
        const TVtElement& el = at(end);
        if (el.dRadius == 0.0 && el.dLength > 0.0) {
            TJoint e{dEnd, el.dHeight + el.dGrade * el.dLength};
            if (!bOnCurveExit || startAfterCurve(e)) point("PVI", e);
        }
        out.Close();
        return true;
    });
}

bool TagProfAlignIrrLn(double& /*dStart*/, double& /*dEnd*/, std::string_view sName, const TVtElements& vt,
                       double dChStart, double dChEnd) {
    return LxWriter::Trap("TagProfAlignIrrLn", [&] {
        int32_t end = UBound(vt);
        int32_t start = 1;
        if (end < 1) return true;
        if (Given(dChStart) && dChStart > vt[1].dChainage) start = Alg::FindVtElementIndex(dChStart, vt);
        if (Given(dChEnd) && dChEnd < vt[static_cast<std::size_t>(end)].dChainage)
            end = Alg::FindVtElementIndex(dChEnd, vt) + 1;
        const auto at = [&](int32_t k) -> const TVtElement& { return Checked::At(vt, k); };
        int32_t i = start;
        while (i <= end && GM::IsNullValue(at(i).dHeight)) ++i;
        if (i >= end) return true;

        ProfLines out(sName);
        bool bResult = out.Open(0);
        int k = 0;
        double dLast = -std::numeric_limits<double>::infinity();
        for (; i <= end; ++i) {
            if (GM::IsNullValue(at(i).dHeight)) {
                out.Close();
                while (i <= end && GM::IsNullValue(at(i).dHeight)) ++i;
                if (i >= end) return bResult;
                out.Open(++k);
            }
            // Stations never go back, here as in the profile of an alignment.
            if (at(i).dChainage < dLast - 1e-6) RaiseGoesBack(at(i).dChainage, dLast);
            dLast = std::max(dLast, at(i).dChainage);
            bResult = out.Point("PVI", at(i).dChainage, at(i).dHeight);
        }
        return out.Close();
    });
}

}  // namespace CLandXML
