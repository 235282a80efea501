// Profiles designed, printed as each converter's listing prints them, read,
// written to LandXML and rebuilt from it as a consumer does: the rebuilt
// heights are the design's within what the print's rounding can make.
// Random designs from fixed seeds and the designs seen to fail, through every
// converter that reads profiles, at 2, 3 and 4 decimals.
//
// KT_ROUNDTRIP_DESIGNS=200 runs that many random designs per converter and
// prints a table of right / refused / wrong / left out per converter and
// decimals, with the largest allowance and error (a survey), failing on any
// wrong one; without it a few run and every one must be right, but for the
// refusals the rules below name and the open cases. KT_ROUNDTRIP_SEED=s makes
// the random designs Mixed(s), Mixed(s + 1), ... (1 unless set).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentCheck.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/alignment/ImportCheck.h"
#include "importers/arbel/Entry.h"
#include "importers/cavik/Entry.h"
#include "importers/dorin/Entry.h"
#include "importers/elvar/Entry.h"
#include "importers/gorvo/Entry.h"
#include "importers/hulda/Entry.h"
#include "importers/ivrel/Entry.h"
#include "importers/jasko/Entry.h"
#include "importers/kelby/Entry.h"
#include "importers/lumar/Entry.h"
#include "importers/mavro/Entry.h"
#include "importers/nuvel/Entry.h"
#include "importers/ordex/Entry.h"
#include "importers/pexin/Entry.h"
#include "importers/quorin/Entry.h"
#include "importers/rovik/Entry.h"
#include "importers/sendo/Entry.h"
#include "tests/support/KtTestEnv.h"
#include "tests/support/PrintedDesign.h"
#include "tests/support/PrintedListings.h"
#include "tests/support/ProfileRebuild.h"

namespace {

using namespace PrintedDesign;

using TImport = std::function<bool(TVtElements&, const std::string&, int16_t)>;
using TText = std::function<std::string(const TProfile&, int)>;

// What a listing prints a curve's grades from: its vertices (a grade is the
// line between two of them), or its elements (a grade line's ends, and the
// grade itself where nGradeDecimals says how many decimals it has as a
// ratio, percent with n decimals being n + 2).
enum class EPrint { Vertices, Elements };

// Where an element listing's reader takes a curve's start grade from.
enum class EGrade {
    Printed,     // the grade printed on its row (a line's two ends where none is)
    LineBefore,  // the grade line before it, from its two printed ends
    OwnEnds,     // the curve's own printed ends and its radius
    Surer,       // the printed grade or the line before's, whichever is surer
};

struct TReader {
    const char* sName;
    ECurve eCurve;
    const char* sFile;
    TImport import;
    TText text;
    EPrint ePrint;
    std::function<int(int)> gradeDecimals;  // -1: no grade printed
    int16_t nFilter = 1;
    bool bEndFromGrade = false;      // the end is not printed: the last grade line runs its printed grade
    bool bGradeByParameter = false;  // a curve's grade is printed as where it would be 0, over its parameter
    int nStartDecimals = -1;         // the start, made from the first element's end, is stored to these decimals
    EGrade eGrade = EGrade::Printed;
    bool bCarries = false;  // a curve touching the one before starts with that one's end grade
};

TReader Grades(TReader r, EGrade e, bool bCarries = false) {
    r.eGrade = e;
    r.bCarries = bCarries;
    return r;
}

int NoGrade(int) { return -1; }
int Percent(int n) { return n + 2; }

bool ElvarProfile(TVtElements& vt, const std::string& sPath, int16_t nFilter) {
    CAligmentsDatas::InitAligments();
    return Elvar::Entry::ImportVtAligment(vt, sPath, nFilter);
}

std::string RowsText(const TProfile& p, int n, bool bCircles) { return ElementText(ElementRows(p), n, bCircles); }

const std::vector<TReader>& Readers() {
    using E = EPrint;
    const auto fixed = [](int d) { return [d](int) { return d; }; };
    static const std::vector<TReader> r = {
        {"ordex parabolas", ECurve::Parabola, "a.txt", &Ordex::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return RowsText(p, n, false); }, E::Elements, fixed(6), 1, true},
        {"ordex circles", ECurve::Circle, "a.txt", &Ordex::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return RowsText(p, n, true); }, E::Elements, fixed(6), 1, true},
        {"quorin parabolas", ECurve::Parabola, "a.txt", &Quorin::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return RowsText(p, n, false); }, E::Elements, fixed(6), 1, true},
        {"quorin circles", ECurve::Circle, "a.txt", &Quorin::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return RowsText(p, n, true); }, E::Elements, fixed(6), 1, true},
        Grades(
            {"kelby parabolas", ECurve::Parabola, "a.asc", &Kelby::Entry::ImportVtAligment,
             [](const TProfile& p, int n) { return KelbyText(ElementRows(p), p.v.back().c, p.v.back().h, false, n); },
             E::Elements, fixed(4)},
            EGrade::Surer),
        Grades({"kelby circles", ECurve::Circle, "a.asc", &Kelby::Entry::ImportVtAligment,
                [](const TProfile& p, int n) { return KelbyText(ElementRows(p), p.v.back().c, p.v.back().h, true, n); },
                E::Elements, fixed(4)},
               EGrade::Surer),
        {"pexin parabolas", ECurve::Parabola, "a.lon", &Pexin::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return LonText(ElementRows(p), false, n); }, E::Elements, &Percent, 1, true},
        {"pexin circles", ECurve::Circle, "a.lon", &Pexin::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return LonText(ElementRows(p), true, n); }, E::Elements, &Percent, 1, true},
        {"lumar", ECurve::Parabola, "a.ras", &Lumar::Entry::ImportVtAligment, &RasText, E::Vertices, &NoGrade},
        {"rovik", ECurve::Parabola, "a.sdr", &Rovik::Entry::ImportVtAligment, &SdrText, E::Vertices, &NoGrade},
        Grades({"nuvel", ECurve::Circle, "a.ver", &Nuvel::Entry::ImportVtAligment, &VerText, E::Elements, &NoGrade},
               EGrade::OwnEnds),
        {"mavro", ECurve::Circle, "a.nyl", &Mavro::Entry::ImportVtAligment, &NylText, E::Vertices, &NoGrade},
        {"cavik", ECurve::Circle, "a.021", &Cavik::Entry::ImportVtAligment, &RebText, E::Vertices, &NoGrade},
        {"hulda", ECurve::Circle, "a_vt.txt", &Hulda::Entry::ImportVtAligment, &VtReportText, E::Vertices, &NoGrade},
        {"sendo", ECurve::Parabola, "a.sal", &Sendo::Entry::ImportVtAligment, &SalText, E::Elements, &Percent},
        {"arbel record file", ECurve::Parabola, "a.alz", &Arbel::Entry::ImportVtAligment, &AlzText, E::Vertices,
         &NoGrade},
        {"arbel listing", ECurve::Parabola, "a.txt", &Arbel::Entry::ImportVtAligment, &ArbelListingText, E::Elements,
         &Percent},
        {"dorin parabolas", ECurve::Parabola, "a.lst", &Dorin::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return DorinText(p, n, false); }, E::Elements, &Percent},
        {"dorin circles", ECurve::Circle, "a.lst", &Dorin::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return DorinText(p, n, true); }, E::Elements, &Percent},
        // Fennic reads its profiles with Elvar's procedure.
        {"elvar parabolas", ECurve::Parabola, "a.xml", &ElvarProfile,
         [](const TProfile& p, int n) { return ProfAlignXml(p, n, false); }, E::Vertices, &NoGrade},
        {"elvar circles", ECurve::Circle, "a.xml", &ElvarProfile,
         [](const TProfile& p, int n) { return ProfAlignXml(p, n, true); }, E::Vertices, &NoGrade},
        Grades({"gorvo parabolas", ECurve::Parabola, "a.gdx", &Gorvo::Entry::ImportVtAligment,
                [](const TProfile& p, int n) { return GdxText(p, n, false); }, E::Elements, &NoGrade},
               EGrade::LineBefore, true),
        {"gorvo circles", ECurve::Circle, "a.gdx", &Gorvo::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return GdxText(p, n, true); }, E::Elements, &NoGrade},
        // Element rows read with the second rule chosen must keep their reading.
        Grades({"gorvo rule 1 rows as rule 2 parabolas", ECurve::Parabola, "a.gdx", &Gorvo::Entry::ImportVtAligment,
                [](const TProfile& p, int n) { return GdxText(p, n, false); }, E::Elements, &NoGrade, 2},
               EGrade::LineBefore, true),
        {"gorvo rule 1 rows as rule 2 circles", ECurve::Circle, "a.gdx", &Gorvo::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return GdxText(p, n, true); }, E::Elements, &NoGrade, 2},
        {"gorvo rule 2 parabolas", ECurve::Parabola, "a.gdx", &Gorvo::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return GdxVertexText(p, n, false); }, E::Vertices, &NoGrade, 2},
        {"gorvo rule 2 circles", ECurve::Circle, "a.gdx", &Gorvo::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return GdxVertexText(p, n, true); }, E::Vertices, &NoGrade, 2},
        {"jasko", ECurve::Parabola, "a.trf", &Jasko::Entry::ImportVtAligment, &TrfText, E::Elements, fixed(8), 1, false,
         true, 4},
        Grades({"ivrel", ECurve::Parabola, "a.txt", &Ivrel::Entry::ImportVtAligment, &IvrelText, E::Elements, &Percent},
               EGrade::Surer, true),
    };
    return r;
}

// ---- designs ----------------------------------------------------------------

struct TDesign {
    std::string sName;  // "seed 7", or what a seen design shows
    TProfile p;
};

// Designs seen to fail in a converter, in either curve kind for every one.
std::vector<TDesign> SeenDesigns(ECurve e) {
    return {
        // Sag and crest of R 20000 touching, 590 m between their vertices.
        {"touching R 20000", Shaped(e, 31240, 288.17, {-0.05153, -0.022005, -0.05153}, {20000, 20000}, {100, 0, 150})},
        // A 0.9 m curve touching a 4 m one, and one touching a 200 m one.
        {"short touching short", Shaped(e, 60500, 136.0, {0.0275, 0.0279, 0.02779}, {10000, 8000}, {150, 0, 120})},
        {"short touching long", Shaped(e, 60500, 136.0, {0.0079, 0.0279, 0.0277}, {10000, 8000}, {150, 0, 120})},
        // Vertices 2 m apart under R 30000 and R 500, then R 5000.
        {"vertices 2 m apart",
         Shaped(e, 1950, 1607.9, {0.00377, 0.00387, 0.0044, -0.0056}, {30000, 500, 5000}, {200, 0.43, 785, 100})},
        // A long last grade line, and a profile that ends in a curve.
        {"long last grade line", Shaped(e, 2000, 300.0, {0.012, -0.0231, 0.00473}, {8000, 12000}, {120, 80, 640})},
        {"ends in a curve", Shaped(e, 2000, 300.0, {0.012, -0.0231, 0.00473}, {8000, 12000}, {120, 80, 0})},
        // The vertices of the files seen, as printed; the ends made up so
        // that the curves touch (Gorvo, Cavik) or all but (Mavro).
        {"seen gorvo touching", FromVertices(e, {31130.234, 31530.234, 32120.812, 32620.812},
                                             {293.8318243, 273.220, 260.224, 234.4592197}, {20000, 20000})},
        {"seen cavik short after long", FromVertices(e, {60400, 60695.984, 60698.418, 60900},
                                                     {133.5168202, 141.645, 141.713, 147.3422885}, {10000, 8000})},
        {"seen mavro close vertices",
         FromVertices(e, {1959.833, 2159.833, 2161.900, 2971.907, 3100},
                      {1607.9299313, 1608.679, 1608.687, 1612.250, 1611.5325162}, {30000, 500, 5000})},
        // Vertices 8.37 m apart under R 608 and R 23907: at 2 decimals the
        // grade between them is so uncertain that the long curve's tangents
        // run back over the whole short one and past the first point.
        {"curve tangent overruns a short one",
         FromVertices(e, {16063.083789, 16067.516842, 16075.890764, 16301.518409, 16430.028766},
                      {858.176232, 858.057394, 857.884706, 853.289729, 850.772958}, {607.865, 23907.346, 27568.211})},
        // A 0.3 m first curve; and a 3.5 m one, vertices 7 m apart, before
        // a last grade line of 3.6 km.
        {"short first curve",
         Shaped(e, 5000, 80.0, {-0.01, -0.0095, 0.02, -0.01}, {600, 15000, 9000}, {80, 150, 60, 200})},
        {"close first vertices",
         Shaped(e, 1800, 830.81, {0.0009, 0.001133, 0.00075, -0.04578}, {15000, 20000, 5000}, {98.4, 1.5, 0, 3565})},
    };
}

TProfile Named(const std::vector<TDesign>& designs, const std::string& sName) {
    for (const TDesign& d : designs)
        if (d.sName == sName) return d.p;
    ADD_FAILURE() << "no design " << sName;
    return designs.front().p;
}

int RandomDesigns() {
    const char* s = std::getenv("KT_ROUNDTRIP_DESIGNS");
    return s && std::atoi(s) > 0 ? std::atoi(s) : 0;
}
constexpr int kCiDesigns = 12;

// ---- what the print's rounding can make ----------------------------------------

// A design the print carries no closer than this many units of its last
// digit is one the format cannot print for that reader (a grade read from two
// points a few millimetres apart): it is left out there, never met by a
// wider allowance.
constexpr double kFewUnits = 5.0;

// Each printed station and height is off by up to half a unit u of its last
// digit: a point of the profile by e = u/2 (1 + |g|), its station's share
// carried by the grade. A parameter printed as an integer is off by dK, its
// rounding (0 for the integers of the random designs): a curve's height by
// up to Dg² dK / 2 (Dg its change of grade), its grade after by Dg dK / K.
// Each curve's grades are off by dg, from the source its reader reads:
//  - a vertex listing: the lines to the neighbouring vertices (u (1 + |g|)
//    over their distance); around the vertex, tangents off by dg at up to
//    T + dT from it (T the tangent length, dT = K dg: grades off by dg on
//    either side move the curve that far): the tangents pass through the
//    printed vertex, and the mid-ordinate K Dg² / 8 is off by T dg, and
//    (K dg)² / 2K more. That holds along curves that touch; along a grade
//    line it falls linearly to the next printed point.
//  - an element listing: the curve starts at its printed point with the
//    grade its reader takes (EGrade) and ends at the next printed station,
//    off at its end by L dg; a curve that touches it (or starts within a
//    rounding of a station after it) starts there, and
//    where its reader carries the end grade on (bCarries) that grade is off
//    by dg + (u + Dg dK) / K; the curve's height is off by 1.5 K dg² more
//    where dT moves its end, none where both its ends are printed and read
//    (OwnEnds). The error falls along the grade line that follows to its
//    printed end.
// Where the format prints no end, the last grade line runs its printed grade
// (its rounding times the distance); where it stores a start made from its
// first element rounded, that adds. A consumer takes a parabola's ends from
// its length; a circle's from its radius and tangents, which moves them by
// K dg. The written LandXML's six decimals are
// below all of this.
class TAllowance {
public:
    TAllowance(const TProfile& p, const TReader& r, int n) : u(std::pow(10.0, -n)), p0(p.v[0].c) {
        double gMost = 0;
        for (double g : p.g) gMost = std::max(gMost, std::fabs(g));
        e = u / 2.0 * (1.0 + gMost) + 1e-6;
        const int nGrade = r.gradeDecimals(n);
        const double dgPrinted = nGrade >= 0 ? std::pow(10.0, -nGrade) / 2.0 : HUGE_VAL;
        const auto fromPoints = [&](double d) { return d > 1e-9 ? u * (1.0 + gMost) / d : HUGE_VAL; };
        double dgCarried = 0.0, dErrCarried = 0.0;  // at the end of the curve before, where it touches this one
        for (std::size_t k = 1; k + 1 < p.v.size(); ++k) {
            const TVertex& v = p.v[k];
            if (v.dCurve == 0.0) continue;
            const double L = v.dIn + v.dOut, Dg = std::fabs(p.g[k] - p.g[k - 1]);
            const double dK = std::fabs(v.dCurve - std::round(v.dCurve));
            const bool bTouches = k > 1 && Touch(p, k - 1);
            // The run of curves that touch this one.
            std::size_t a = k, b = k;
            while (a > 1 && Touch(p, a - 1)) --a;
            while (b + 2 < p.v.size() && Touch(p, b)) ++b;
            TTent t;
            std::string sSource;
            if (r.ePrint == EPrint::Vertices) {
                const double dBefore = v.c - p.v[k - 1].c, dAfter = p.v[k + 1].c - v.c;
                const double dg = std::max(fromPoints(dBefore), fromPoints(dAfter));
                sSource = "grades from vertices " + Fixed(std::min(dBefore, dAfter), 3) + " m apart";
                const double T = std::max(v.dIn, v.dOut), dT = v.dCurve * dg;
                t.c0 = std::min(v.c - T - dT, p.v[a].c - p.v[a].dIn);
                t.c1 = std::max(v.c + T + dT, p.v[b].c + p.v[b].dOut);
                t.dMore = (T + 0.5 * v.dCurve * dg) * dg + Dg * Dg * dK / 2.0;
                t.dFrom = p.v[a - 1].c + p.v[a - 1].dOut;
                ends.push_back(u + dT + Dg * dK / 2.0);
                // A curve whose neighbour may reach it as read: the reader
                // makes them touch, and shares their ends out.
                const auto reach = [&](std::size_t j) {
                    const TVertex& w = p.v[j];
                    if (w.dCurve == 0.0) return -HUGE_VAL;
                    return w.dCurve * std::max(fromPoints(w.c - p.v[j - 1].c), fromPoints(p.v[j + 1].c - w.c));
                };
                if (p.v[k + 1].c - p.v[k + 1].dIn - (v.c + v.dOut) < dT + (k + 2 < p.v.size() ? reach(k + 1) : 0.0) ||
                    v.c - v.dIn - (p.v[k - 1].c + p.v[k - 1].dOut) < dT + (k > 1 ? reach(k - 1) : 0.0))
                    ends.back() = HUGE_VAL;
            } else {
                const double dGap = v.c - v.dIn - (p.v[k - 1].c + p.v[k - 1].dOut);
                const double dLine = dGap > 1e-6 ? fromPoints(dGap) : HUGE_VAL, dOwn = fromPoints(L);
                double dg = 0;
                if (r.bGradeByParameter) {
                    // A grade (c - c0) / K of stations to u and an integer parameter.
                    dg = (std::fabs(p.g[k - 1]) * dK + u) / v.dCurve;
                    sSource = "a grade from its parameter";
                } else if (bTouches && r.bCarries) {
                    dg = dgCarried;
                    sSource = "the end grade of the curve before";
                } else {
                    switch (nGrade < 0 && r.eGrade == EGrade::Printed ? EGrade::LineBefore : r.eGrade) {
                        case EGrade::Printed:
                            dg = dgPrinted;
                            break;
                        case EGrade::LineBefore:
                            dg = dGap > 1e-6 ? dLine : dOwn;
                            break;
                        case EGrade::OwnEnds:
                            dg = dOwn;
                            break;
                        case EGrade::Surer:
                            dg = std::min(dgPrinted, dGap > 1e-6 ? dLine : HUGE_VAL);
                            break;
                    }
                    sSource = dg == dgPrinted ? "its printed grade"
                              : dg == dOwn    ? "the grade from its ends " + Fixed(L, 3) + " m apart"
                                              : "the grade of a line of " + Fixed(dGap, 3) + " m";
                }
                // The writer starts an element a rounding of a station after
                // a curve on that curve's exit tangent: this one starts off by
                // what the curve before ends with and its own printed start.
                const bool bCarriedOn = k > 1 && p.v[k - 1].dCurve != 0.0 && dGap <= Alg::kSameStation;
                // A curve pinned at both its ends stays between them.
                const bool bPinned = dg == dOwn && !(bTouches && r.bCarries);
                const double dErr = (bTouches     ? dErrCarried
                                     : bCarriedOn ? dErrCarried + u
                                                  : 0.0) +
                                    (L + (bPinned ? 0.0 : 1.5 * v.dCurve * dg)) * dg + Dg * Dg * dK / 2.0;
                dgCarried = dg + (u + Dg * dK) / v.dCurve;
                dErrCarried = dErr;
                t.c0 = p.v[a].c - p.v[a].dIn;
                t.c1 = v.c + v.dOut;
                t.dMore = dErr;
                t.dFrom = t.c0;
                // A consumer takes a circle's ends from its radius and its
                // tangents, whose grades are off by dg at either end.
                ends.push_back(u + (r.eCurve == ECurve::Circle ? v.dCurve * dgCarried : 0.0));
            }
            t.dTo = p.v[b + 1].c - p.v[b + 1].dIn;
            // Where curves touch, readers share the grade between them out
            // as their rounding allows: their ends are judged by the heights.
            if (a != b) ends.back() = HUGE_VAL;
            // Its tangents as written, to six decimals over T.
            if (r.eCurve == ECurve::Circle) ends.back() += v.dCurve * 2e-6 / std::max(std::min(v.dIn, v.dOut), 1e-6);
            tents.push_back(t);
            reasons.push_back("the curve at vertex " + std::to_string(k) + " (" + Fixed(L, 3) + " m) is carried by " +
                              sSource);
        }
        if (r.nStartDecimals >= 0) {
            // It falls along the first grade line.
            dStartTo = p.v[1].c - p.v[1].dIn;
            dStartRounding = std::pow(10.0, -r.nStartDecimals) / 2.0;
        }
        if (r.bEndFromGrade) {
            dLastFrom = p.v[p.v.size() - 2].c + p.v[p.v.size() - 2].dOut;
            dLastGrade = dgPrinted;
            const double dLast = (p.v.back().c - dLastFrom) * dLastGrade;
            if (dLast > kFewUnits * u)
                sLeftOut = "the last grade line runs its printed grade to " + Fixed(dLast / u, 1) + " units";
        }
        // Bounded where the allowance is largest: over a curve, where the
        // curves that reach it all add.
        for (std::size_t i = 0; i < tents.size() && sLeftOut.empty(); ++i)
            for (const double ch : {tents[i].c0, tents[i].c1})
                if (At(ch) > kFewUnits * u) {
                    sLeftOut = reasons[i] + " no closer than " + Fixed(At(ch) / u, 1) + " units";
                    break;
                }
    }

    double At(double ch) const {
        double d = e + (ch > dLastFrom ? (ch - dLastFrom) * dLastGrade : 0.0);
        if (ch < dStartTo && dStartTo > p0) d += dStartRounding * (dStartTo - ch) / (dStartTo - p0);
        for (const TTent& t : tents) {
            if (ch >= t.c0 - 1e-6 && ch <= t.c1 + 1e-6)
                d += t.dMore;
            else if (ch < t.c0 && ch > t.dFrom)
                d += t.dMore * (ch - t.dFrom) / (t.c0 - t.dFrom);
            else if (ch > t.c1 && ch < t.dTo)
                d += t.dMore * (t.dTo - ch) / (t.dTo - t.c1);
        }
        return d;
    }
    // How far each curve's ends may lie from the design's, in their order.
    const std::vector<double>& Ends() const { return ends; }
    // Why the print cannot carry the design for this reader ("" it can).
    const std::string& LeftOut() const { return sLeftOut; }

private:
    // Whether the curve at vertex k touches the one at k + 1.
    static bool Touch(const TProfile& p, std::size_t k) {
        return p.v[k].dCurve != 0.0 && p.v[k + 1].dCurve != 0.0 &&
               p.v[k + 1].c - p.v[k + 1].dIn - (p.v[k].c + p.v[k].dOut) < 1e-6;
    }
    struct TTent {
        double c0, c1, dMore, dFrom, dTo;
    };
    double u, e;
    std::vector<TTent> tents;
    std::vector<double> ends;
    std::string sLeftOut;
    std::vector<std::string> reasons;  // what carries each tent's curve
    double dLastFrom = 1e300, dLastGrade = 0;
    double p0 = 0, dStartTo = -1e300, dStartRounding = 0;
};

// ---- one round trip ------------------------------------------------------------

// LeftOut: a design the print cannot carry for the reader (TAllowance).
enum class EResult { Right, Refused, Wrong, LeftOut };

struct TOutcome {
    EResult eResult = EResult::Right;
    std::string sWhy;
    double dAllowed = 0, dOff = 0;  // the largest allowance at a station compared, the largest error
    double dNearest = 0;            // the largest error over the allowance at its station
};

// Stations where the rebuilt heights are compared: every metre and each
// curve's ends and quarter points.
std::vector<double> Stations(const TProfile& p) {
    std::vector<double> at;
    for (double ch = p.v.front().c; ch < p.v.back().c; ch += 1.0) at.push_back(ch);
    at.push_back(p.v.back().c);
    for (const TVertex& v : p.v)
        if (v.dCurve != 0.0)
            for (double f : {0.0, 0.25, 0.5, 0.75, 1.0})
                at.push_back(std::min(v.c - v.dIn + f * (v.dIn + v.dOut), p.v.back().c));
    return at;
}

// ---- refusals and open cases ------------------------------------------------------

// Refusals a rule allows: the converter, the design ("" every one) and why.
// None yet: every design here is one its format prints and its reader must
// take.
struct TRefusalRule {
    const char* sReader;
    const char* sDesign;
    const char* sReason;
};
const std::vector<TRefusalRule> kRefusalRules = {};

// ======== OPEN CASES ========================================================
// Reader faults still open: each is reported as skipped while it still
// fails, and fails once it passes, to be pruned then. Converter, decimals,
// design, why.
struct TOpenCase {
    const char* sReader;
    int n;
    const char* sDesign;
    const char* sReason;
};
const std::vector<TOpenCase> kOpenCases = {};
// ============================================================================

const TRefusalRule* RuleFor(const std::string& sReader, const std::string& sDesign) {
    for (const TRefusalRule& rule : kRefusalRules)
        if (sReader == rule.sReader && (!*rule.sDesign || sDesign == rule.sDesign)) return &rule;
    return nullptr;
}
const TOpenCase* OpenCase(const std::string& sReader, int n, const std::string& sDesign) {
    for (const TOpenCase& c : kOpenCases)
        if (sReader == c.sReader && n == c.n && sDesign == c.sDesign) return &c;
    return nullptr;
}

// KT_ROUNDTRIP_ONLY="converter|design|decimals" runs that case alone
// (with KT_ROUNDTRIP_SHOW, printing the listing and the written points).
bool Skipped(const std::string& sReader, const std::string& sDesign, int n) {
    const char* s = std::getenv("KT_ROUNDTRIP_ONLY");
    return s && std::string(s) != sReader + "|" + sDesign + "|" + std::to_string(n);
}

// The first seed of the random designs: KT_ROUNDTRIP_SEED, 1 unless set.
int Seed0() {
    const char* s = std::getenv("KT_ROUNDTRIP_SEED");
    return s && std::atoi(s) > 0 ? std::atoi(s) : 1;
}

std::vector<TDesign> DesignsFor(ECurve e, int nRandom, int nSeed0 = 1) {
    std::vector<TDesign> d = SeenDesigns(e);
    for (int s = nSeed0; s < nSeed0 + nRandom; ++s)
        d.push_back({"seed " + std::to_string(s), Mixed(static_cast<unsigned>(s), e, true)});
    return d;
}

}  // namespace

class DesignProfileRoundTrip : public KtTest {
protected:
    // after: what moves the stored elements once the wizard's checks passed.
    TOutcome Run(const TReader& r, const TProfile& design, int n, const std::function<void(TVtElements&)>& after = {}) {
        const TAllowance allowed(design, r, n);
        if (!allowed.LeftOut().empty()) return {EResult::LeftOut, allowed.LeftOut()};
        boxes->shown.clear();
        TVtElements vt;
        if (std::getenv("KT_ROUNDTRIP_SHOW")) {
            std::printf("---- design\n");
            for (std::size_t k = 0; k < design.v.size(); ++k)
                std::printf("%.6f %.6f K %.3f in %.6f out %.6f g %.8f\n", design.v[k].c, design.v[k].h,
                            design.v[k].dCurve, design.v[k].dIn, design.v[k].dOut,
                            design.g[std::min(k, design.g.size() - 1)]);
            std::printf("---- printed\n%s", r.text(design, n).c_str());
        }
        const std::string sPath = Write(r.sFile, r.text(design, n));
        if (!r.import(vt, sPath, r.nFilter)) return {EResult::Refused, Boxes()};
        if (std::getenv("KT_ROUNDTRIP_SHOW")) {
            std::printf("---- read\n");
            for (std::size_t k = 1; k < vt.size(); ++k)
                std::printf("%.6f %.6f g %.8f R %.3f L %.6f\n", vt[k].dChainage, vt[k].dHeight, vt[k].dGrade,
                            vt[k].dRadius, vt[k].dLength);
        }
        // The wizard's checks after a read: what was stored, and the
        // continuity of the elements within the user's tolerance, here what
        // the print needs (two points each within the allowance).
        if (const std::string s = ImportCheck::Profile(vt, sPath); !s.empty()) return {EResult::Refused, s};
        double dTolerance = 0;
        for (double ch : Stations(design)) dTolerance = std::max(dTolerance, 2.0 * allowed.At(ch));
        CAligmentCheck::InitAligmentCheck();
        CAligmentCheck::AddCheckGroup("P", ctVertical);
        if (const int32_t nFaults = CAligmentCheck::CheckAligmentVt(vt, dTolerance); nFaults != 0) {
            char buf[120];
            std::snprintf(buf, sizeof buf, "%d continuity faults at a tolerance of %.4f m", nFaults, dTolerance);
            return {EResult::Refused, buf};
        }
        if (after) after(vt);
        // The writer's refusal is a wrong result, not a fault of this test.
        boxes->shown.clear();
        CLandXML::SetXmlFile((dir / "out.xml").string());
        const bool bWritten = CLandXML::TagLandXML(false) && [&] {
            double dStart = 0, dEnd = 0;
            return CLandXML::TagProfAlign(dStart, dEnd, "P", vt, NO_VALUE, NO_VALUE);
        }();
        CLandXML::TagLandXML(true);
        CLandXML::CloseFile();
        CLandXML::SetXmlFile("");
        if (!bWritten) return {EResult::Wrong, "not written: " + Boxes()};
        std::vector<std::string> tags;
        {
            std::istringstream in(ReadBytes(dir / "out.xml"));
            bool bIn = false;
            for (std::string line; std::getline(in, line);) {
                const auto at = line.find('<');
                if (at == std::string::npos) continue;
                const std::string t = line.substr(at);
                if (t.rfind("<ProfAlign", 0) == 0) bIn = true;
                if (bIn) tags.push_back(t);
                if (t.rfind("</ProfAlign", 0) == 0) break;
            }
        }
        const ProfileRebuild::TProfile written = ProfileRebuild::TProfile::FromTags(tags);
        if (std::getenv("KT_ROUNDTRIP_SHOW")) {
            std::printf("---- written\n");
            for (const std::string& t : tags) std::printf("%s\n", t.c_str());
        }
        char buf[200];
        std::size_t nCurves = 0;
        for (const TVertex& v : design.v) nCurves += v.dCurve != 0.0;
        if (written.Empty() || written.GoesBackAt() >= 0 || written.curves.size() != nCurves) {
            std::snprintf(buf, sizeof buf, "written: %zu points, %zu curves of %zu, goes back at point %d",
                          written.points.size(), written.curves.size(), nCurves, written.GoesBackAt());
            return {EResult::Wrong, buf};
        }
        double dWorst = 0, dWhere = 0, dOffThere = 0, dAllowedThere = 0;
        TOutcome o;
        for (double ch : Stations(design)) {
            const double dOff = std::fabs(written.HeightAt(std::clamp(ch, written.Start(), written.End())) -
                                          HeightAt(design, r.eCurve, ch));
            const double a = allowed.At(ch);
            o.dAllowed = std::max(o.dAllowed, a);
            o.dOff = std::max(o.dOff, dOff);
            if (dOff / a > dWorst) {
                dWorst = dOff / a;
                dWhere = ch;
                dOffThere = dOff;
                dAllowedThere = a;
            }
        }
        if (std::getenv("KT_ROUNDTRIP_SHOW"))
            for (double ch : Stations(design))
                std::printf("%.4f design %.6f written %.6f allowed %.6f\n", ch, HeightAt(design, r.eCurve, ch),
                            written.HeightAt(std::clamp(ch, written.Start(), written.End())), allowed.At(ch));
        o.dNearest = dWorst;
        if (dWorst > 1.0) {
            std::snprintf(buf, sizeof buf, "%.4f m off at chainage %.3f, %.4f m allowed", dOffThere, dWhere,
                          dAllowedThere);
            return {EResult::Wrong, buf, o.dAllowed, o.dOff};
        }
        // Each curve where the design's starts and ends.
        std::size_t i = 0;
        for (const TVertex& v : design.v) {
            if (v.dCurve == 0.0) continue;
            const ProfileRebuild::TCurve& c = written.curves[i];
            const double dEnds = allowed.Ends()[i++];
            for (const auto& [dWritten, dDesign] : {std::pair{c.c0, v.c - v.dIn}, std::pair{c.c1, v.c + v.dOut}})
                if (std::fabs(dWritten - dDesign) > dEnds + 1e-6) {
                    std::snprintf(buf, sizeof buf, "curve %zu ends at %.4f for %.4f, %.4f m allowed", i, dWritten,
                                  dDesign, dEnds);
                    return {EResult::Wrong, buf, o.dAllowed, o.dOff};
                }
        }
        return o;
    }
};

// Every converter's designs right, but for the refusals a rule names, the
// designs its print cannot carry and the open cases (which the next test
// runs). In a survey every wrong one fails the run; the table says per
// converter and decimals the largest allowance a station was given, the
// largest error seen and their ratio (how much more than the print's own
// error the test lets through).
TEST_F(DesignProfileRoundTrip, EveryConverterRebuildsTheDesign) {
    const int nSurvey = RandomDesigns();
    struct TCount {
        int nRight = 0, nRefused = 0, nWrong = 0, nLeftOut = 0;
        double dAllowed = 0, dOff = 0, dNearest = 0;
    };
    std::map<std::pair<std::string, int>, TCount> table;
    std::vector<std::string> faults, rows, leftOut;
    for (const TReader& r : Readers())
        for (const TDesign& d : DesignsFor(r.eCurve, nSurvey ? nSurvey : kCiDesigns, Seed0()))
            for (const int n : {2, 3, 4}) {
                if (Skipped(r.sName, d.sName, n) || (!nSurvey && OpenCase(r.sName, n, d.sName))) continue;
                const TOutcome o = Run(r, d.p, n);
                TCount& c = table[{r.sName, n}];
                c.dAllowed = std::max(c.dAllowed, o.dAllowed);
                c.dOff = std::max(c.dOff, o.dOff);
                c.dNearest = std::max(c.dNearest, o.dNearest);
                if (o.eResult == EResult::Right) {
                    ++c.nRight;
                    continue;
                }
                if (o.eResult == EResult::LeftOut) {
                    ++c.nLeftOut;
                    leftOut.push_back(std::string(r.sName) + ", " + d.sName + ", " + std::to_string(n) +
                                      " decimals: " + o.sWhy);
                    continue;
                }
                (o.eResult == EResult::Refused ? c.nRefused : c.nWrong) += 1;
                if (o.eResult == EResult::Refused && RuleFor(r.sName, d.sName)) continue;
                const std::string sWhy = (o.eResult == EResult::Refused ? "refused: " : "wrong: ") + o.sWhy;
                const std::string sCase =
                    std::string(r.sName) + ", " + d.sName + ", " + std::to_string(n) + " decimals: " + sWhy;
                faults.push_back(sCase);
                rows.push_back("{\"" + std::string(r.sName) + "\", " + std::to_string(n) + ", \"" + d.sName + "\", \"" +
                               sWhy.substr(0, 60) + "\"},");
                if (!nSurvey || o.eResult == EResult::Wrong) ADD_FAILURE() << sCase;
            }
    if (nSurvey) {
        // nearest: how near a case came to its allowance (its error over it
        // at the station where that is largest).
        std::printf("%-40s %3s %6s %7s %6s %8s %10s %10s %6s %8s\n", "converter", "dec", "right", "refused", "wrong",
                    "left out", "allowed", "error", "ratio", "nearest");
        for (const auto& [k, c] : table)
            std::printf("%-40s %3d %6d %7d %6d %8d %10.5f %10.5f %6.1f %8.2f\n", k.first.c_str(), k.second, c.nRight,
                        c.nRefused, c.nWrong, c.nLeftOut, c.dAllowed, c.dOff, c.dOff > 0 ? c.dAllowed / c.dOff : 0.0,
                        c.dNearest);
        for (const std::string& f : faults) std::printf("%s\n", f.c_str());
        if (std::getenv("KT_ROUNDTRIP_ROWS"))
            for (const std::string& f : rows) std::printf("%s\n", f.c_str());
        if (std::getenv("KT_ROUNDTRIP_LEFT_OUT"))
            for (const std::string& f : leftOut) std::printf("left out: %s\n", f.c_str());
    }
}

// The comparison itself sees a fault: what a reader stored, moved after its
// and the wizard's checks passed, comes back wrong in every converter at
// every precision: the height the profile starts at by 2 units of the last
// printed digit, and the longest curve shortened by 1 %.
TEST_F(DesignProfileRoundTrip, WhatAReaderStoredMovedAfterTheChecksComesBackWrong) {
    for (const TReader& r : Readers()) {
        // Two curves of 280 and 330 m, grade lines of 120 m and more.
        const TProfile design = Named(SeenDesigns(r.eCurve), "long last grade line");
        for (const int n : {2, 3, 4}) {
            const double u = std::pow(10.0, -n);
            const TOutcome height = Run(r, design, n, [&](TVtElements& vt) { vt[1].dHeight += 2.0 * u; });
            EXPECT_EQ(height.eResult, EResult::Wrong)
                << r.sName << ", " << n << " decimals, start raised: " << height.sWhy;
            const TOutcome length = Run(r, design, n, [&](TVtElements& vt) {
                std::size_t longest = 0;
                for (std::size_t k = 1; k < vt.size(); ++k)
                    if (vt[k].dRadius != 0.0 && std::fabs(vt[k].dLength) > std::fabs(vt[longest].dLength)) longest = k;
                vt[longest].dLength *= 0.99;
            });
            EXPECT_EQ(length.eResult, EResult::Wrong)
                << r.sName << ", " << n << " decimals, curve shortened: " << length.sWhy;
        }
    }
}

// The open cases still fail; one that passes is to be pruned from the table.
TEST_F(DesignProfileRoundTrip, OpenCasesStillFail) {
    int nOpen = 0;
    for (const TReader& r : Readers())
        for (const TDesign& d : DesignsFor(r.eCurve, kCiDesigns))
            for (const int n : {2, 3, 4}) {
                const TOpenCase* c = OpenCase(r.sName, n, d.sName);
                if (!c) continue;
                ++nOpen;
                if (Run(r, d.p, n).eResult == EResult::Right)
                    ADD_FAILURE() << r.sName << ", " << d.sName << ", " << n
                                  << " decimals now passes: prune it from the open cases (" << c->sReason << ")";
            }
    EXPECT_EQ(nOpen, static_cast<int>(kOpenCases.size())) << "an open case names no design this test runs";
    if (nOpen > 0 && !HasFailure()) GTEST_SKIP() << nOpen << " open cases still fail as listed";
}
