// RAS file: vertical intersection points into grade lines and parabolas.
#include <algorithm>
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/ProfileSteps.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/common/VtElements.h"
#include "importers/lumar/Entry.h"

namespace Lumar::Entry {

namespace {

struct TVertex {
    double c = 0, h = 0, v = 0, t = 0;
    std::size_t nLine = 0;
    double ec = 0, eh = 0, ev = 0, et = 0;  // half a unit of each word's last printed digit
    bool Curved() const { return v != 0.0; }
};

// Where the next element starts.
struct TState {
    double c = 0, h = 0, g = 0;
};

// Before two elements have been made the rows may be of another kind of file.
[[noreturn]] void RaiseOverlap(const std::string& sPath, double dChainage, bool bShown) {
    const std::string sWhy = AppModel().GetToken("E_VT_CURVES_OVERLAP") + " " + ST::DblToStr(dChainage, 3);
    if (!bShown) TextRows::RaiseRowFault(sPath, "RAS: " + sWhy, false);
    Err::Raise(Err::kOwnMessage, sWhy);
}

double Grade(const TVertex& a, const TVertex& b) { return Checked::Div(b.h - a.h, b.c - a.c); }

TextRows::TPrintedVertex Printed(const TVertex& a) { return {{a.c, a.ec}, {a.h, a.eh}}; }

// How far the grade from a to b may lie from what the printed vertices stand for.
double GradeRounding(const TVertex& a, const TVertex& b) { return TextRows::GradeRounding(Printed(a), Printed(b)); }

// Where a curve's tangent ends lie, rounding of its vertex's chainage and
// tangent length allowed for.
double TangentEndRounding(const TVertex& k) { return k.ec + k.et; }

// How far a grade line may come out negative where tangents meet: their
// rounding, and never less than a millimetre.
double MeetAllowance(double dRounding) { return std::max(0.001, TextRows::Allowance(dRounding)); }

// The parabola of vertex k between grades g1 and g2; a curve between equal
// grades (to rounding) is a grade line. Where the element before ran past
// its start (dFrom, touching curves whose tangents overlap by rounding), it
// starts on its own parabola there.
void AddCurve(TVtElements& vt, const TVertex& k, double g1, double g2, double dFrom) {
    const double R = std::fabs(g1 - g2) < 1e-9 ? 0.0 : (g1 > g2 ? -std::fabs(k.v) : std::fabs(k.v));
    TVtElement el;
    el.dChainage = k.c - k.t;
    el.dHeight = k.h - k.t * g1;
    el.dGrade = g1;
    el.dRadius = R;
    el.dLength = 2.0 * k.t;
    if (dFrom - el.dChainage > 0.001) el = VtElements::StartLater(el, dFrom - el.dChainage);
    VtElements::AppendVt(vt, el.dChainage, el.dHeight, el.dGrade, el.dRadius, el.dLength);
}

// A parabola of parameter v turns the grade by its length over v: the
// tangent length and the parameter say the same thing twice. (Between equal
// grades it is a grade line, whatever its length.) bShown: two elements
// have been made, so the rows are of this kind. dGradesRounding: what the
// rounding of the vertices makes of g1 and g2 together.
void CheckParabola(const std::string& sPath, const TVertex& k, double g1, double g2, double dGradesRounding,
                   bool bShown) {
    const double dMade = std::fabs(k.v * (g1 - g2));
    const double dRounding =
        k.ev * (std::fabs(g1 - g2) + dGradesRounding) + std::fabs(k.v) * dGradesRounding + 2.0 * k.et;
    const double dFloor = 0.01 * std::max(dMade, 2.0 * k.t) + 0.01;
    if (std::fabs(g1 - g2) < 1e-9 || std::fabs(dMade - 2.0 * k.t) <= std::max(dFloor, TextRows::Allowance(dRounding)))
        return;
    TextRows::RaiseRowFault(sPath,
                            "RAS line " + std::to_string(k.nLine) + ": a curve of parameter " + ST::DblToStr(k.v, 3) +
                                " between the grades " + ST::DblToStr(g1, 4) + " and " + ST::DblToStr(g2, 4) + " is " +
                                ST::DblToStr(dMade, 3) + " long, not twice its tangent length " + ST::DblToStr(k.t, 3) +
                                ".",
                            bShown);
}

}  // namespace

bool ReadRas(TVtElements& vt, const std::string& sPath) {
    vt.assign(1, TVtElement{});
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    std::string sLine;
    bool bAnyLine = false, bAnyRow = false;
    std::vector<TVertex> vx;
    vx.reserve(TextRows::RowCapacity(sPath, 10));  // five words and a line end
    SkippedLines::TSkipped notRows, repeats;
    // Rows hold numbers only; a line whose first word is "*" is a comment.
    const TextRows::TRowForm form{.kinds = {}, .unused = {"*"}, .nWords = 5};
    while (reader.ReadLine(sLine)) {
        if (TextRows::IsBlankLine(sLine)) continue;
        bAnyLine = true;
        const TextRows::ELine eKind = TextRows::LineKindOf(sLine, form);
        if (eKind == TextRows::ELine::Unused) continue;
        // Captions, page headers and footers are known by their own shape.
        if (eKind == TextRows::ELine::Page) {
            notRows.Add(reader.LineNumber());
            continue;
        }
        const std::vector<std::string> w = Words(sLine);
        // A row short of a value lost it: the vertex would go with it.
        if (w.size() < 5)
            TextRows::RaiseRowShape(sPath, reader.LineNumber(), "grade", w.size(), "five", vx.size() >= 2);
        // The words a vertex needs read whole: a height "1,100.000" is not
        // 1. The fifth word is not read. A number with text after it is how
        // other files print theirs: before two vertices, another kind of file.
        static constexpr const char* kWords[4] = {"chainage", "height", "parameter", "tangent length"};
        double d[4];
        for (std::size_t i = 0; i < 4; ++i)
            if (!TextRows::WholeFieldNumber(w[i], d[i]))
                TextRows::RaiseBadShapedField(sPath, reader.LineNumber(), kWords[i], w[i],
                                              TextRows::HasLeadingNumber(w[i]) ? vx.size() >= 2 : bAnyRow);
        bAnyRow = true;
        const TVertex p{d[0],
                        d[1],
                        d[2],
                        d[3],
                        reader.LineNumber(),
                        TextRows::PrintedRounding(w[0]),
                        TextRows::PrintedRounding(w[1]),
                        TextRows::PrintedRounding(w[2]),
                        TextRows::PrintedRounding(w[3])};
        // A vertex written twice adds nothing (its fifth word is not read).
        if (!vx.empty() && vx.back().c == p.c && vx.back().h == p.h && vx.back().v == p.v && vx.back().t == p.t) {
            repeats.Add(p.nLine);
            continue;
        }
        // Two vertices at one station (a step) or going back are refused, not merged.
        if (!vx.empty()) {
            const std::string sStep = ProfileSteps::VertexStepFault(Printed(vx.back()), Printed(p));
            if (!sStep.empty())
                // Rows going back are no grade listing; a step after two rows is.
                TextRows::RaiseRowFault(sPath, "RAS line " + std::to_string(p.nLine) + ": " + sStep,
                                        vx.size() >= 2 && p.c >= vx.back().c - (p.ec + vx.back().ec) * 2.0);
        }
        vx.push_back(p);
    }
    TextRows::RaiseIfReadFailed(reader);
    notRows.Log(sPath, "not a row");
    repeats.Log(sPath, "repeats the vertex before");
    if (bAnyLine && !bAnyRow) Err::Raise(Err::kNoValidFile, "The file holds no grade rows");
    const std::size_t n = vx.size();
    if (n < 2) {
        vt.clear();
        return false;
    }
    // No curve at the ends: there is no grade to enter the first one from
    // and none to leave the last one by.
    for (std::size_t i : {std::size_t{0}, n - 1}) {
        if (vx[i].Curved()) {
            API::LogMsg("Lumar RAS: the curve at the " + std::string(i == 0 ? "first" : "last") + " vertex (chainage " +
                        ST::DblToStr(vx[i].c, 3) + ") is ignored");
            vx[i].v = 0.0;
        }
    }
    for (TVertex& p : vx) {
        if (p.Curved() && p.t <= 0.0) {
            API::LogMsg("Lumar RAS: the curve at chainage " + ST::DblToStr(p.c, 3) +
                        " has no tangent length and is ignored");
            p.v = 0.0;
        }
    }

    vt.reserve(2 * n + 2);  // a curve and a grade line per vertex at most, and the closing one
    TState s;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const TVertex& a = vx[k];
        const TVertex& b = vx[k + 1];
        if (!a.Curved()) {
            const double g = Grade(a, b);
            // The curve ahead is judged before the line that leads to it.
            if (b.Curved())
                CheckParabola(sPath, b, g, Grade(b, vx[k + 2]), GradeRounding(a, b) + GradeRounding(b, vx[k + 2]),
                              vt.size() >= 3);
            const double L = b.Curved() ? b.c - a.c - b.t : b.c - a.c;
            if (L < -MeetAllowance(a.ec + TangentEndRounding(b))) RaiseOverlap(sPath, b.c, vt.size() >= 3);
            // From where the element before ended: a curve may have run past
            // the vertex by rounding. A line overlapped by rounding is none.
            const double c0 = vt.size() >= 2 ? std::max(a.c, s.c) : a.c;
            const double L0 = L - (c0 - a.c), h0 = a.h + g * (c0 - a.c);
            if (L0 > 0.0) VtElements::AppendVt(vt, c0, h0, g, 0.0, L0);
            s = L0 > 0.0 ? TState{c0 + L0, h0 + g * L0, g} : TState{c0, h0, g};
            continue;
        }
        // Vertex k has a curve: entered from the state, left towards k + 1.
        const double g1 = b.Curved() ? s.g : Checked::Div(a.h - s.h, a.c - s.c);
        const double g2 = Grade(a, b);
        CheckParabola(sPath, a, g1, g2, GradeRounding(vx[k - 1], a) + GradeRounding(a, b), vt.size() >= 3);
        AddCurve(vt, a, g1, g2, s.c);
        s = {a.c + a.t, a.h + a.t * g2, g2};
        const double dTo = b.Curved() ? b.c - b.t : b.c;
        const double gap = dTo - s.c;
        // Touching curves: their tangent ends meet to what the rounding of both makes of them.
        if (gap < -MeetAllowance(TangentEndRounding(a) + (b.Curved() ? TangentEndRounding(b) : b.ec)))
            RaiseOverlap(sPath, a.c, vt.size() >= 3);
        if (gap > 0.001) {
            VtElements::AppendVt(vt, s.c, s.h, g2, 0.0, gap);
            s = {dTo, s.h + g2 * gap, g2};
        }
    }
    if (vt.size() < 2) {
        vt.clear();
        return false;
    }
    const TVtElement& last = vt.back();
    VtElements::AppendVt(vt, last.dChainage + last.dLength, Alg::GetHeightOnVtElement(last, last.dLength), 0.0, 0.0,
                         0.0);
    return true;
}

}  // namespace Lumar::Entry
