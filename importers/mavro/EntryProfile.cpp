// NYL file: vertical intersection points with circular vertical curves.
#include <algorithm>
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "importers/common/AddVtAligmentChainage.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/common/VtElements.h"
#include "importers/mavro/Entry.h"

namespace Mavro::Entry {

namespace {

// Horizontal projections of the incoming and outgoing tangents of a curve
// of radius R between grades gi and go.
struct TProj {
    double dIn = 0, dOut = 0;
};
TProj Projections(double R, double gi, double go) {
    const double ai = std::atan(gi), ao = std::atan(go);
    const double T = std::fabs(std::tan((ai - ao) / 2.0) * R);
    return {std::fabs(std::cos(ai) * T), std::fabs(std::cos(ao) * T)};
}

// g2: a curve's exit grade, 0 for none.
void Append(TVtElements& vt, double c, double h, double g, double R, double L, double g2 = 0.0) {
    TVtElement el;
    el.nNumber = static_cast<int32_t>(vt.size());
    el.dChainage = c;
    el.dHeight = h;
    el.dGrade = g;
    el.dGrade2 = g2;
    el.dRadius = R;
    el.dLength = L;
    if (CommonEntry::AddVtAligmentChainage(el, vt) < 0) Err::Raise(10101, " Error to record datas in container");
}

TextRows::TPrintedVertex Printed(const TNylPoint& p) { return {{p.dChainage, p.eChainage}, {p.dHeight, p.eHeight}}; }

// How far the tangents of the curve at point k may lie from what the printed
// points stand for: they are worked out from rounded grades and a rounded
// radius; the vertex's own chainage too.
double TangentRounding(const std::vector<TNylPoint>& p, std::size_t k) {
    const TNylPoint& a = p[k];
    const double T = std::fabs(std::tan((std::atan(p[k - 1].dGrade) - std::atan(a.dGrade)) / 2.0) * a.dRadius);
    return TextRows::VertexTangentRounding(Printed(p[k - 1]), Printed(a), Printed(p[k + 1]), {a.dRadius, a.eRadius}, T);
}

// A grade line of this length would run back over the curve before it;
// dRounding: what the rounding of the points makes of the length.
std::string OverlapText(double dChainage) {
    return AppModel().GetToken("E_VT_CURVES_OVERLAP") + " " + ST::DblToStr(dChainage, 3);
}

void CheckOverlap(double dLength, double dChainage, double dRounding) {
    if (dLength < -std::max(0.001, TextRows::Allowance(dRounding)))
        Err::Raise(Err::kOwnMessage, OverlapText(dChainage));
}

// A line that holds a word (a caption, "* grade: chainage height"), not a
// page count, a rule or a date.
bool IsCaption(std::string_view sLine) {
    const bool bLetter = std::any_of(sLine.begin(), sLine.end(),
                                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    const std::vector<std::string> held = TextRows::SplitWords(sLine, " \t\f\v");
    return bLetter && !TextRows::IsPageCount({held.begin(), held.end()});
}

}  // namespace

int32_t ReadVtFromFile(const std::string& sPath, std::vector<TNylPoint>& points) {
    try {
        points.clear();
        Platform::LineReader reader;
        TextRows::OpenOrRaise(reader, sPath);
        points.reserve(TextRows::RowCapacity(sPath, 12));
        std::string sLine;
        bool bAnyLine = false;
        SkippedLines::TSkipped notRows, repeats;
        static const TextRows::TRowForm kRows{{}, {}, 3};
        while (reader.ReadLine(sLine)) {
            if (TextRows::IsBlankLine(sLine)) continue;
            bAnyLine = true;
            const std::vector<std::string> w = TextRows::SplitWords(sLine, " ");
            // Every line is a page line or a point, however short: a row
            // printed without decimals ("1000 250 0") is a point.
            if (TextRows::LineKindOf(sLine, kRows) == TextRows::ELine::Page) {
                // A title of fewer than three words is ignored, as the format
                // has it. A longer caption before the first point says the
                // file is of another kind.
                if (points.empty() && w.size() >= 3 && IsCaption(sLine))
                    TextRows::RaiseBadShapedField(sPath, reader.LineNumber(), "chainage", TextRows::TrimBlanks(sLine),
                                                  false);
                notRows.Add(reader.LineNumber());
                continue;
            }
            // A line that starts as a point and is short of a value lost it:
            // the point would go with it.
            if (w.size() < 3)
                TextRows::RaiseRowShape(sPath, reader.LineNumber(), "NYL", w.size(), "three", !points.empty());
            // Each of the three words reads whole: a word taken for 0, or for
            // the number it starts with ("1,000.000" as 1), would move the
            // point unseen.
            static constexpr const char* kWords[3] = {"chainage", "height", "radius"};
            double d[3];
            for (std::size_t i = 0; i < 3; ++i)
                if (!TextRows::WholeFieldNumber(w[i], d[i]))
                    TextRows::RaiseBadShapedField(sPath, reader.LineNumber(), kWords[i], w[i], !points.empty());
            TNylPoint p{d[0],
                        d[1],
                        d[2],
                        0.0,
                        3,
                        TextRows::PrintedRounding(w[0]),
                        TextRows::PrintedRounding(w[1]),
                        TextRows::PrintedRounding(w[2])};
            // A row that repeats the point before is passed over. One at or
            // behind its chainage would replace it, as the format has it, and
            // a piece of the profile with it: the file is refused naming both
            // (before a second point, the rows are no grade listing).
            if (!points.empty()) {
                const TNylPoint& last = points.back();
                if (p.dChainage == last.dChainage && p.dHeight == last.dHeight && p.dRadius == last.dRadius) {
                    repeats.Add(reader.LineNumber());
                    continue;
                }
                const bool bOneChainage = std::fabs(p.dChainage - last.dChainage) <= p.eChainage + last.eChainage;
                if (bOneChainage || p.dChainage < last.dChainage)
                    TextRows::RaiseRowFault(
                        sPath,
                        "NYL line " + std::to_string(reader.LineNumber()) + ": the chainage " + w[0] +
                            (p.dChainage < last.dChainage && !bOneChainage ? " lies behind" : " stands at") +
                            " the chainage " + ST::DblToStr(last.dChainage, 3) + " of the point before" +
                            (bOneChainage ? " with other values" : "") + ": the profile cannot be read.",
                        points.size() >= 2);
            }
            points.push_back(p);
        }
        TextRows::RaiseIfReadFailed(reader);
        notRows.Log(sPath, "not a row");
        repeats.Log(sPath, "the row before written again");
        if (bAnyLine && points.empty()) Err::Raise(Err::kNoValidFile, "Not valid file");
        for (std::size_t k = 0; k + 1 < points.size(); ++k)
            points[k].dGrade =
                Checked::Div(points[k + 1].dHeight - points[k].dHeight, points[k + 1].dChainage - points[k].dChainage);
        return static_cast<int32_t>(points.size());
    } catch (...) {
        ErrRecord e = API::CurrentError();
        e.sSource = "ReadVtFromFile";
        API::LogError(e);
        // Not a valid file, or a point that does not read, is still the user's to know.
        if (e.lNumber == Err::kNoValidFile || e.lNumber == Err::kTypeMismatch || e.lNumber == Err::kOwnMessage ||
            e.lNumber == Err::kSubscriptOutOfRange)
            throw e;
        return -1;
    }
}

void NylToElements(std::vector<TNylPoint> p, TVtElements& vt) {
    vt.assign(1, TVtElement{});
    const std::size_t n = p.size();
    if (n < 2) return;
    vt.reserve(2 * n + 1);
    // No curve at the ends: nothing leads into the first, nothing out of the last.
    for (std::size_t i : {std::size_t{0}, n - 1}) {
        if (p[i].dRadius != 0.0) {
            API::LogMsg("Mavro NYL: the curve at the " + std::string(i == 0 ? "first" : "last") + " point (chainage " +
                        ST::DblToStr(p[i].dChainage, 3) + ") is ignored");
            p[i].dRadius = 0.0;
        }
    }
    auto g = [&](std::size_t k) { return p[k].dGrade; };
    auto curved = [&](std::size_t k) { return p[k].dRadius != 0.0; };
    double sc = p[0].dChainage, sh = p[0].dHeight, sg = g(0);
    for (std::size_t P = 0; P + 1 < n; ++P) {
        const TNylPoint& a = p[P];
        const TNylPoint& b = p[P + 1];
        if (curved(P)) {
            const TProj t = Projections(a.dRadius, g(P - 1), g(P));
            const double R = g(P) < g(P - 1) ? -std::fabs(a.dRadius) : std::fabs(a.dRadius);
            // Where the curve before ran past this one's start (touching curves
            // whose tangents, from rounded grades, overlap a little), the two
            // meet, the shorter kept whole on its vertex: a longer curve before
            // ends where this one starts, else this one starts on its own circle
            // where that one ended. Neither is pushed on by the overlap, and no
            // curve is lost under the one before.
            const double dStart = a.dChainage - t.dIn;
            double dOn = std::max(sc - dStart, 0.0);
            if (dOn > 0.0 && vt.size() > 1 && vt.back().dRadius != 0.0 &&
                t.dIn + t.dOut < std::fabs(vt.back().dLength)) {
                if (vt.back().dChainage >= dStart) Err::Raise(Err::kOwnMessage, OverlapText(a.dChainage));
                VtElements::CutToMeet(vt, dStart);
                sc = dStart;
                sh = a.dHeight - g(P - 1) * t.dIn;
                sg = g(P - 1);
                dOn = 0.0;
            } else if (dOn >= t.dIn + t.dOut && t.dIn + t.dOut > 0.0) {
                Err::Raise(Err::kOwnMessage, OverlapText(a.dChainage));
            }
            // A curve between equal grades has no length: nothing to store.
            if (t.dIn + t.dOut - dOn > 0.0) {
                double h = sh, gr = sg;
                if (dOn > 0.0) {
                    TVtElement circle;
                    circle.dChainage = a.dChainage - t.dIn;
                    circle.dHeight = a.dHeight - g(P - 1) * t.dIn;
                    circle.dGrade = g(P - 1);
                    circle.dRadius = R;
                    h = Alg::GetHeightOnVtCircle(circle, dOn);
                    gr = VtElements::CircleGrade(circle, dOn);
                }
                // The exit grade goes with the curve: a curve after it that
                // starts on its own circle starts with another.
                Append(vt, sc, h, gr, R, -(t.dIn + t.dOut - dOn), g(P));
            }
            sc += t.dIn + t.dOut - dOn;
            sg = g(P);
            sh = a.dHeight + g(P) * t.dOut;
            // Overlaps are measured from the curve's own vertex: a state carried
            // on from touching curves before it (a grade line too short to
            // store) would add their rounding to this curve's.
            const double dEnd = a.dChainage + t.dOut;
            if (!curved(P + 1)) {
                const double L = b.dChainage - sc;
                CheckOverlap(b.dChainage - dEnd, a.dChainage, TangentRounding(p, P) + b.eChainage);
                if (L > 0.001) {
                    Append(vt, sc, sh, g(P), 0.0, L);
                    sh += g(P) * L;
                    sc = b.dChainage;
                } else if (L > -0.001) {
                    sc = b.dChainage, sh = b.dHeight;
                }  // else the curve ran past the point by rounding: the next element starts where it ends
                sg = g(P + 1);
            } else {
                const double dNext = b.dChainage - Projections(b.dRadius, g(P), g(P + 1)).dIn;
                const double L = dNext - sc;
                CheckOverlap(dNext - dEnd, a.dChainage, TangentRounding(p, P) + TangentRounding(p, P + 1));
                if (L > 0.001) {
                    Append(vt, sc, sh, g(P), 0.0, L);
                    sc += L;
                    sh += g(P) * L;
                }
            }
        } else if (curved(P + 1)) {
            const double dIn = Projections(b.dRadius, g(P), g(P + 1)).dIn;
            CheckOverlap(b.dChainage - a.dChainage - dIn, b.dChainage, a.eChainage + TangentRounding(p, P + 1));
            // From sc: a curve before may have run past the point by rounding.
            // A line overlapped by rounding is none: the curve starts on its
            // own circle where the element before ended.
            const double L = b.dChainage - sc - dIn;
            if (L > 0.0) {
                Append(vt, sc, sh, sg, 0.0, L);
                sc += L;
                sh += sg * L;
            }
            sg = g(P);
        } else {
            Append(vt, sc, sh, sg, 0.0, b.dChainage - sc);
            sc = b.dChainage, sh = b.dHeight, sg = g(P + 1);
        }
    }
    // Past the last point only where the last curve ran past it by rounding.
    if (sc > p[n - 1].dChainage + 0.001)
        Append(vt, sc, sh, 0.0, 0.0, 0.0);
    else
        Append(vt, p[n - 1].dChainage, p[n - 1].dHeight, 0.0, 0.0, 0.0);
}

}  // namespace Mavro::Entry
