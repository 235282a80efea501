// Rovik's profile reader: vertical points, some with a vertical curve,
// turned into grade lines and parabolas.
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/alignment/Alg.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "importers/common/EntryTrap.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/VtElements.h"
#include "importers/rovik/Entry.h"
#include "importers/rovik/EntryRecords.h"

namespace Rovik::Entry {

namespace {

// Gaps and overlaps up to this much are taken as meeting.
constexpr double kMeet = 0.001;
// Grades closer than this are one grade: the curve between them would have
// a radius beyond 10^9 curve lengths, a grade line.
constexpr double kSameGrade = 1e-9;

struct TVtPoint {
    double dChainage = 0.0;
    double dHeight = 0.0;
    double dCurve = 0.0;  // curve length; above 0 on a curve point only
    std::size_t nLine = 0;
    double eChainage = 0.0, eCurve = 0.0;  // half a unit of their last printed digit
};

// How far the ends of the curve at p may lie from what the printed values
// stand for.
double EndRounding(const TVtPoint& p) { return p.eChainage + (p.dCurve > 0.0 ? p.eCurve / 2.0 : 0.0); }

// A message token's text followed by the point's line number, and what
// follows it (sMore).
[[noreturn]] void RaiseAt(const char* sToken, const TVtPoint& p, const std::string& sMore = {}) {
    std::string sText = AppModel().GetToken(sToken);
    sText += ' ';
    sText += std::to_string(p.nLine);
    Err::Raise(Err::kOwnMessage, sText + sMore);
}

// The length of the grade line up to the next curve or point: none for a
// gap within kMeet, refused for an overlap beyond what the rounding of the
// values (dRounding) makes.
double GapOrRaise(double dGap, const TVtPoint& at, double dRounding) {
    if (dGap < -std::max(kMeet, TextRows::Allowance(dRounding))) RaiseAt("E_ROVIK_VT_OVERLAP", at);
    return dGap > kMeet ? dGap : 0.0;
}

}  // namespace

bool ReadSdrProfile(TVtElements& vt, const std::string& sPath) {
    vt.assign(1, TVtElement{});
    Detail::clsSdrFile file(sPath);
    std::vector<TVtPoint> pts;
    Detail::TSdrRecord rec;
    while (file.Next(rec)) {
        if (rec.sCode != "34" && rec.sCode != "36" && rec.sCode != "37") continue;
        TVtPoint p;
        p.dChainage = rec.vt.dChainage;
        p.dHeight = rec.vt.dHeight;
        p.nLine = rec.nLine;
        p.eChainage = rec.eField[0];
        p.eCurve = rec.eField[2];
        if (rec.sCode == "36") {
            if (rec.vt.dLength < 0.0)
                API::LogMsg("Line " + std::to_string(rec.nLine) + " of " + sPath +
                            ": a negative curve length, taken as a point without a curve");
            else
                p.dCurve = rec.vt.dLength;
        }
        // A point written twice adds nothing; one that differs at the
        // chainage of the point before is refused below.
        if (!pts.empty() && p.dChainage == pts.back().dChainage && p.dHeight == pts.back().dHeight &&
            p.dCurve == pts.back().dCurve) {
            API::LogMsg("Line " + std::to_string(rec.nLine) + " of " + sPath +
                        ": repeats the point before and is passed over");
            continue;
        }
        pts.push_back(p);
    }
    const std::size_t n = pts.size();
    if (n < 2) return CommonEntry::NothingStored(file.Lines());
    // A curve needs a grade on both sides.
    for (TVtPoint* p : {&pts.front(), &pts.back()}) {
        if (p->dCurve > 0.0) {
            API::LogMsg("Line " + std::to_string(p->nLine) + " of " + sPath +
                        ": a vertical curve at the first or last point is ignored");
            p->dCurve = 0.0;
        }
    }

    double h = 0.0;  // height where the next element starts
    double g = 0.0;  // grade the last element ended with
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const TVtPoint& a = pts[k];
        const TVtPoint& b = pts[k + 1];
        if (!(b.dChainage > a.dChainage))
            RaiseAt("E_ROVIK_VT_CHAINAGE", b,
                    " (chainage " + ST::DblToStr(b.dChainage, 3) + " after " + ST::DblToStr(a.dChainage, 3) + ")");
        const double G = (b.dHeight - a.dHeight) / (b.dChainage - a.dChainage);
        double dNext = b.dChainage;  // where the stretch after a ends
        if (b.dCurve > 0.0) dNext -= b.dCurve / 2.0;
        if (a.dCurve <= 0.0) {
            // Up to the next point, or up to where its curve begins.
            if (b.dCurve > 0.0) GapOrRaise(dNext - a.dChainage, b, EndRounding(a) + EndRounding(b));
            // From where the element before ended: a curve may have run past
            // the point by rounding.
            double c0 = a.dChainage;
            if (UBound(vt) >= 1) c0 = std::max(c0, vt.back().dChainage + std::fabs(vt.back().dLength));
            const double h0 = a.dHeight + G * (c0 - a.dChainage);
            const double len = b.dCurve > 0.0 ? (dNext - c0 > kMeet ? dNext - c0 : 0.0) : b.dChainage - c0;
            if (len > 0.0) VtElements::AppendVt(vt, c0, h0, G, 0.0, len);
            h = h0 + G * std::max(len, 0.0);
            g = G;
            continue;
        }
        // A curve at a: from the grade coming in to G.
        const double half = a.dCurve / 2.0;
        const double g1 = b.dCurve > 0.0 ? g : (a.dHeight - h) / half;
        TVtElement curve;
        curve.dChainage = a.dChainage - half;
        curve.dHeight = a.dHeight - half * g1;
        curve.dGrade = g1;
        curve.dRadius = std::fabs(G - g1) <= kSameGrade ? 0.0 : Checked::Div(a.dCurve, G - g1);
        curve.dLength = a.dCurve;
        // The curve before ran past this one's start by rounding (touching
        // curves): this one starts on its own parabola where that one ended.
        if (UBound(vt) >= 1) {
            const TVtElement& before = vt.back();
            const double dOn = before.dChainage + std::fabs(before.dLength) - curve.dChainage;
            if (dOn > kMeet) curve = VtElements::StartLater(curve, dOn);
        }
        VtElements::AppendVt(vt, curve.dChainage, curve.dHeight, curve.dGrade, curve.dRadius, curve.dLength);
        const double e = a.dChainage + half;
        h = a.dHeight + half * G;
        g = G;
        const double len = GapOrRaise(dNext - e, b, EndRounding(a) + EndRounding(b));
        if (len > 0.0) {
            VtElements::AppendVt(vt, e, h, G, 0.0, len);
            h += G * len;
        }
    }
    if (UBound(vt) < 1) return CommonEntry::NothingStored(file.Lines());
    VtElements::AppendClosingVertex(vt);
    return true;
}

}  // namespace Rovik::Entry
