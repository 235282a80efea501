// Profiles: ProfAlign elements of PVIs and vertical curves, split at null
// heights into name, name_1, name_2, ...
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/core/Checked.h"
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
        for (; i <= end; ++i) {
            if (GM::IsNullValue(at(i).dHeight)) {
                out.Close();
                while (i <= end && GM::IsNullValue(at(i).dHeight)) ++i;
                if (i >= end) return true;
                out.Open(++k);
            }
            const TVtElement& el = at(i);
            dEnd = el.dChainage + std::fabs(el.dLength);
            out.Point("PVI", el.dChainage, el.dHeight);
            if (el.dRadius != 0.0 && el.dLength > 0.0) {
                attrs.clear();
                LxWriter::AppendAttrNum(attrs, "length", el.dLength);
                LxWriter::AppendAttrNum(attrs, "desc", el.dRadius);
                out.Point("ParaCurve", el.dChainage + el.dLength / 2.0, el.dHeight + el.dGrade * el.dLength / 2.0,
                          attrs);
            } else if (el.dRadius != 0.0 && el.dLength < 0.0) {
                // The exit grade: stored with the curve, else the next element's.
                const double dGrade2 = el.dGrade2 != 0.0 ? el.dGrade2 : at(i + 1).dGrade;
                double dTanIn = 0.0;
                double dTanOut = 0.0;
                GM::GetCircCurveTangents(dTanIn, dTanOut, el.dGrade, dGrade2, el.dRadius);
                // Grades rounded over a short curve can put the vertex outside
                // it; the curve's own exit grade keeps it between its ends.
                if (!(dTanIn <= std::fabs(el.dLength))) {
                    const double dSinOut = std::sin(std::atan(el.dGrade)) + std::fabs(el.dLength) / el.dRadius;
                    if (std::fabs(dSinOut) < 1.0)
                        GM::GetCircCurveTangents(dTanIn, dTanOut, el.dGrade, std::tan(std::asin(dSinOut)), el.dRadius);
                }
                attrs.clear();
                LxWriter::AppendAttrNum(attrs, "length", std::fabs(el.dLength));
                LxWriter::AppendAttrNum(attrs, "radius", el.dRadius);
                out.Point("CircCurve", el.dChainage + dTanIn, el.dHeight + el.dGrade * dTanIn, attrs);
            }
        }
        const TVtElement& last = at(end);
        if (last.dRadius == 0.0 && last.dLength > 0.0)
            out.Point("PVI", dEnd, last.dHeight + last.dGrade * last.dLength);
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
        const auto at = [&](int32_t k) -> const TVtElement& { return vt[static_cast<std::size_t>(k)]; };
        int32_t i = start;
        while (i <= end && GM::IsNullValue(at(i).dHeight)) ++i;
        if (i >= end) return true;

        ProfLines out(sName);
        bool bResult = out.Open(0);
        int k = 0;
        for (; i <= end; ++i) {
            if (GM::IsNullValue(at(i).dHeight)) {
                out.Close();
                while (i <= end && GM::IsNullValue(at(i).dHeight)) ++i;
                if (i >= end) return bResult;
                out.Open(++k);
            }
            bResult = out.Point("PVI", at(i).dChainage, at(i).dHeight);
        }
        return out.Close();
    });
}

}  // namespace CLandXML
