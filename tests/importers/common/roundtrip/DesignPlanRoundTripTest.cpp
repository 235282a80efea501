// The design round trip of plans: random roads of known geometry (short
// straights and arcs, integer clothoid parameters, S-curves, egg transitions)
// printed as each plan format prints them, read by its converter, written as
// LandXML and rebuilt from it as a consumer does; the rebuilt plan must lie on
// the design within what the print's rounding allows, with the design's kinds
// of element. A few designs per converter here; KT_ROUNDTRIP_DESIGNS=200 runs
// that many and prints a table of right, refused and wrong per converter and
// precision; KT_ROUNDTRIP_SEED=s makes the designs Plan(s), Plan(s + 1), ...
// (1 unless set). Any wrong or refused case fails the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/alignment/CAligmentCheck.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "importers/arbel/Entry.h"
#include "importers/cavik/Entry.h"
#include "importers/dorin/Entry.h"
#include "importers/elvar/Entry.h"
#include "importers/fennic/Entry.h"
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
#include "tests/support/PlanRebuild.h"
#include "tests/support/PrintedPlans.h"

namespace {

using namespace PrintedPlans;
// The fixture's files and boxes, for the round trip.
class PlanRoundTrip : public KtTest {
public:
    void ClearBoxes() { boxes->shown.clear(); }
    std::string WriteFile(const std::string& sName, const std::string& sText) const { return Write(sName, sText); }
    std::string BoxText() const { return Boxes(); }
    std::filesystem::path Dir() const { return dir; }
};

using TImport = std::function<bool(THzElements&, TStaEquations&, std::string&, const std::string&, int16_t)>;
using TText = std::function<std::string(const TRoad&, const TPrint&)>;

constexpr int kCurves = 6;      // curves of each design
constexpr int kCiDesigns = 6;   // designs per converter and precision without the setting
constexpr unsigned kSeed0 = 1;  // designs are Plan(Seed0() + k)

unsigned Seed0() {
    const char* s = std::getenv("KT_ROUNDTRIP_SEED");
    return s && std::atoi(s) > 0 ? static_cast<unsigned>(std::atoi(s)) : kSeed0;
}

struct TPrecision {
    const char* sName;  // "usual", "2", "3", "4"
    TPrint d;
};

// What a format prints of where each element starts: its point and
// chainage; its point, the chainages summed from the lengths before it; or
// only the start of the road, each element chained from the one before.
enum class EStarts { Printed, ChainagesFromLengths, Chained };

struct TConverter {
    const char* sName;
    const char* sFile;
    TImport import;
    TText text;
    std::vector<TPrecision> precisions;
    EStarts eStarts = EStarts::Printed;
    bool bEggs = true;  // the format prints egg transitions
};

// The LandXML readers keep the alignments they read in the store.
TImport FromLandXml(bool (*read)(THzElements&, TStaEquations&, std::string&, const std::string&, int16_t),
                    void (*clear)()) {
    return [read, clear](THzElements& hz, TStaEquations& eq, std::string& sName, const std::string& sPath, int16_t n) {
        CAligmentsDatas::InitAligments();
        if (clear) clear();
        return read(hz, eq, sName, sPath, n);
    };
}

// A reader given a filter index other than the first.
TImport ReadWithFilter(bool (*read)(THzElements&, TStaEquations&, std::string&, const std::string&, int16_t),
                       int16_t nFilter) {
    return [read, nFilter](THzElements& hz, TStaEquations& eq, std::string& sName, const std::string& sPath, int16_t) {
        return read(hz, eq, sName, sPath, nFilter);
    };
}
// Kelby's plan filter says the unit of its azimuths.
TImport KelbyIn(Kelby::Entry::eAzimuthUnit eUnit) {
    return ReadWithFilter(&Kelby::Entry::ImportHzAligment, static_cast<int16_t>(eUnit));
}

// Every real value at 2, 3 and 4 decimals besides the format's usual print;
// the parameters are integers in the design and print exactly at any.
std::vector<TPrecision> Precisions(const TPrint& usual) {
    TPrint d2 = AllAt(2, usual.A), d3 = AllAt(3, usual.A), d4 = AllAt(4, usual.A);
    d2.azUnit = d3.azUnit = d4.azUnit = usual.azUnit;
    // Radians at 2 decimals step by 0.6 degrees, which no design program
    // prints: such azimuths take 4, as fine as degrees at 2.
    if (usual.azUnit == 1.0) d2.az = 4;
    return {{"usual", usual}, {"2", d2}, {"3", d3}, {"4", d4}};
}

const std::vector<TConverter>& Converters() {
    static const std::vector<TConverter> c = {
        {"lumar", "axis.eje", &Lumar::Entry::ImportHzAligment, &EjeText, Precisions({3, 4, 7, 3, 3, 3})},
        {"nuvel", "axis.hoz", &Nuvel::Entry::ImportHzAligment, &HozText, Precisions({3, 4, 7, 3, 3, 3})},
        {"arbel plt", "plan.plt", &Arbel::Entry::ImportHzAligment, &PltText, Precisions({3, 6, 8, 3, 0, 1})},
        {"arbel rtf", "plan.rtf", &Arbel::Entry::ImportHzAligment, &RtfText, Precisions({3, 4, 6, 3, 3, 1})},
        {"dorin", "alineaciones.lst", &Dorin::Entry::ImportHzAligment, &DorinText, Precisions({3, 6, 9, 3, 3, 1})},
        {"ivrel", "planta.txt", &Ivrel::Entry::ImportHzAligment, &IvrelText, Precisions({3, 4, 7, 3, 3, 1})},
        // Version 2 of the listing (filter 2).
        {"ivrel v2", "planta.txt", ReadWithFilter(&Ivrel::Entry::ImportHzAligment, 2), &IvrelText,
         Precisions({3, 4, 7, 3, 3, 1})},
        {"kelby", "track.asc", &Kelby::Entry::ImportHzAligment, &KelbyText, Precisions({3, 6, 8, 3, 0, 1})},
        {"kelby dms", "track.asc", KelbyIn(Kelby::Entry::auDms), &KelbyText, Precisions({3, 6, 6, 3, 0, 1, kSec})},
        {"kelby deg", "track.asc", KelbyIn(Kelby::Entry::auDegrees), &KelbyText, Precisions({3, 6, 8, 3, 0, 1, kDeg})},
        {"kelby rad", "track.asc", KelbyIn(Kelby::Entry::auRadians), &KelbyText, Precisions({3, 6, 10, 3, 0, 1, 1.0})},
        // Fields of 11 characters: coordinates of seven digits fit at 3 decimals.
        {"mavro",
         "axis.tit",
         &Mavro::Entry::ImportHzAligment,
         &TitText,
         {{"usual", {4, 3, 4, 4, 4, 4}}, {"2", AllAt(2, 4)}, {"3", AllAt(3, 4)}}},
        {"ordex", "eje.txt", &Ordex::Entry::ImportHzAligment, &OrdexText, Precisions({4, 4, 6, 3, 3, 0})},
        {"quorin", "planta.txt", &Quorin::Entry::ImportHzAligment, &QuorinText, Precisions({4, 4, 6, 3, 3, 0})},
        // Fixed columns.
        {"cavik",
         "achse1.040",
         &Cavik::Entry::ImportHzAligment,
         &RebPlanText,
         {{"usual", {3, 4, 7, 3, 4, 3}}, {"2", AllAt(2, 3)}, {"3", AllAt(3, 3)}}},
        // Elements chained from the start: the print the format needs.
        {"rovik",
         "axis.sdr",
         &Rovik::Entry::ImportHzAligment,
         &SdrPlanText,
         {{"usual", AllAt(8, 8)}},
         EStarts::Chained},
        {"pexin", "axe1.ptc", &Pexin::Entry::ImportHzAligment, &PtcText, Precisions({3, 6, 8, 3, 3, 3})},
        {"gorvo", "line1.gdx", &Gorvo::Entry::ImportHzAligment, &GdxText, Precisions({3, 6, 8, 3, 3, 6}),
         EStarts::ChainagesFromLengths},
        {"elvar", "plan.xml", FromLandXml(&Elvar::Entry::ImportHzAligment, nullptr), &LandXmlPlanText,
         Precisions({6, 6, 6, 6, 6, 6})},
        {"fennic", "plan.xml", FromLandXml(&Fennic::Entry::ImportHzAligment, &Fennic::Entry::ClearHzFileState),
         &LandXmlPlanText, Precisions({6, 6, 6, 6, 6, 6})},
        {"sendo", "planta.sal", &Sendo::Entry::ImportHzAligment, &SendoText, Precisions({4, 4, 6, 4, 3, 1})},
        // A row a curve group: no egg transitions.
        {"hulda", "road_hz.txt", &Hulda::Entry::ImportHzAligment, &HuldaHzText, Precisions({3, 6, 8, 3, 3, 3}),
         EStarts::Printed, false},
        // Points and chainages only: azimuths from the end points.
        {"jasko", "voie.trf", &Jasko::Entry::ImportHzAligment, &TrfPlanText, Precisions({4, 6, 8, 4, 10, 6})},
    };
    return c;
}

// ==== OPEN CASES ====
// Cases still wrong or refused by a fault of the reader: reported as
// skipped, and a failure once one converts right (then take it off the
// list). An empty precision stands for every one, seed 0 for
// every design.
struct TOpenCase {
    const char* sConverter;
    const char* sPrecision;
    unsigned nSeed;
    const char* sReason;
};
const std::vector<TOpenCase> kOpenCases = {};

// Refusals a converter is allowed, by a rule of its format: none so far.
struct TRefusalRule {
    const char* sConverter;
    const char* sPrecision;
    const char* sReason;
};
const std::vector<TRefusalRule> kRefusalRules = {};

// ---- the design's geometry

// Half a unit of the last printed digit.
double Half(int n) { return 0.5 * std::pow(10.0, -n); }

struct TDesign {
    TRoad road;
    // Index of the piece that holds chainage ch (the last one past the end).
    std::size_t PieceAt(double ch) const {
        std::size_t i = 0;
        while (i + 1 < road.pieces.size() && road.starts[i + 1].ch <= ch) ++i;
        return i;
    }
    PlanRebuild::TXY At(double ch) const {
        const std::size_t i = PieceAt(ch);
        const TPiece& p = road.pieces[i];
        const TStart& s = road.starts[i];
        return PlanRebuild::Walk(s.x, s.y, s.az, p.k0, p.k1, p.len, ch - s.ch);
    }
};

// What the rounding of a print of decimals d makes of the curvature of
// piece p: its radii are off by half a unit each (d(1/R) = dR / R²), and a
// transition's change of curvature, A² over its length, by the rounding of
// that length (from two chainages or printed) relative to the whole.
double CurvatureRounding(const TPiece& p, const TPrint& d) {
    const double eLen = 2.0 * Half(d.ch) + Half(d.len);
    return std::max(p.k0 * p.k0, p.k1 * p.k1) * Half(d.R) + std::fabs(p.k1 - p.k0) * eLen / std::max(p.len, 1e-3);
}

// How far a point s along piece p may lie from the design when p was read
// from a print of decimals d. An element starts at its printed point (half a
// unit of the coordinates in each direction) and chainage (half a unit at
// each end along the road); it leaves at the printed azimuth or at one the
// reader finds from its points (two points off by their rounding over its
// length, and the turn its rounded curvature makes between them); its
// curvature is off by its rounding (CurvatureRounding). Off by the heading
// the point moves with s, off by curvature with s²/2. An arc through two
// printed points with a radius off by dR is longer or shorter by θ²/12 dR/R
// of its length (θ its turn), which moves its points along it.
double Allowance(const TPiece& p, double s, const TPrint& d) {
    const double eXY = Half(d.xy) * std::sqrt(2.0);
    const double eCh = 2.0 * Half(d.ch);
    // An element pinned at both ends by its points leaves them off by half
    // its length times its curvature's rounding.
    const double eAz =
        std::max(Half(d.az) * d.azUnit, 2.0 * eXY / std::max(p.len, 1e-3)) + p.len / 2.0 * CurvatureRounding(p, d);
    const double dTurn = p.len * std::max(std::fabs(p.k0), std::fabs(p.k1));
    const double eAlong = dTurn * dTurn / 12.0 * Half(d.R) * std::max(std::fabs(p.k0), std::fabs(p.k1));
    return 1e-6 + eXY + eCh + s * (eAz + eAlong) + s * s / 2.0 * CurvatureRounding(p, d);
}

// ---- one round trip

enum class EOutcome { Right, Refused, Wrong };

struct TResult {
    EOutcome e = EOutcome::Right;
    std::string sWhat;
};

const char* KindName(PlanRebuild::TElement::EKind e) {
    return e == PlanRebuild::TElement::Line ? "Line" : e == PlanRebuild::TElement::Curve ? "Curve" : "Spiral";
}

PlanRebuild::TElement::EKind KindOf(const TPiece& p) {
    return IsTransition(p) ? PlanRebuild::TElement::Spiral
           : IsStraight(p) ? PlanRebuild::TElement::Line
                           : PlanRebuild::TElement::Curve;
}

class TRoundTrip {
public:
    TRoundTrip(PlanRoundTrip& t, const TConverter& c, const TPrecision& p, unsigned nSeed)
        : test(t), conv(c), prec(p), design{Plan(nSeed, kCurves, c.bEggs)} {}

    // printed: the road as printed, when it is to differ from the design;
    // after: what moves the stored elements once the wizard's checks passed.
    TResult Run(std::string* pText = nullptr, const TRoad* printed = nullptr,
                const std::function<void(THzElements&)>& after = {}) {
        const std::string sText = conv.text(printed ? *printed : design.road, prec.d);
        if (pText) *pText = sText;
        test.ClearBoxes();
        THzElements hz;
        TStaEquations eq;
        std::string sName;
        if (!conv.import(hz, eq, sName, test.WriteFile(conv.sFile, sText), 1))
            return {EOutcome::Refused, "refused: " + test.BoxText()};
        if (std::getenv("KT_ROUNDTRIP_SHOW"))
            for (std::size_t k = 1; k < hz.size(); ++k)
                std::printf("read %.4f R %.4f A %.4f L %.4f az %.8f\n", hz[k].dStartChainage, hz[k].dRadius, hz[k].dA,
                            hz[k].dLength, hz[k].dStartAzimuth);
        // The user's continuity tolerance: what the print's rounding allows
        // at the end of an element, where the element's end and the next
        // start may each be off the design by it.
        double dTolerance = 0.0;
        for (const TPiece& piece : design.road.pieces)
            dTolerance = std::max(dTolerance, 2.0 * Allowance(piece, piece.len, prec.d));
        CAligmentCheck::InitAligmentCheck();
        CAligmentCheck::AddCheckGroup("plan", ctHorizontal);
        const int32_t nFaults = CAligmentCheck::CheckAligmentHz(hz, dTolerance);
        if (nFaults != 0)
            return {EOutcome::Refused,
                    "continuity check at " + Fixed(dTolerance, 4) + ": " + std::to_string(nFaults) + " faults"};
        if (after) after(hz);
        const std::vector<PlanRebuild::TElement> els = PlanRebuild::Written(hz, test.Dir() / "plan.xml");
        return Compare(els);
    }

private:
    TResult Compare(const std::vector<PlanRebuild::TElement>& els) const {
        const TRoad& road = design.road;
        if (els.size() != road.pieces.size()) {
            std::string sKinds, sDesign;
            for (const PlanRebuild::TElement& e : els) sKinds += std::string(" ") + KindName(e.eKind);
            for (const TPiece& p : road.pieces) sDesign += std::string(" ") + KindName(KindOf(p));
            return {EOutcome::Wrong, std::to_string(els.size()) + " elements written for " +
                                         std::to_string(road.pieces.size()) + " of the design:" + sKinds + " for" +
                                         sDesign};
        }
        double dCarried = 0.0;  // off the design at the element's start, from the elements before
        for (std::size_t i = 0; i < els.size(); ++i) {
            const PlanRebuild::TElement& e = els[i];
            const TPiece& p = road.pieces[i];
            const std::string sAt = "element " + std::to_string(i + 1) + " (" + e.sTag + "): ";
            if (e.eKind != KindOf(p))
                return {EOutcome::Wrong,
                        sAt + "a " + KindName(KindOf(p)) + " of the design written as a " + KindName(e.eKind)};
            // A radius is off by what its curvature's rounding makes of it.
            const auto radiusOff = [&](double dWritten, double dDesign) {
                return std::fabs(dWritten - std::fabs(dDesign)) >
                       1e-6 + dDesign * dDesign * CurvatureRounding(p, prec.d);
            };
            if (e.eKind == PlanRebuild::TElement::Curve && radiusOff(e.dRadius, p.R))
                return {EOutcome::Wrong, sAt + "radius " + Fixed(e.dRadius, 4) + " for " + Fixed(std::fabs(p.R), 4)};
            if (e.eKind == PlanRebuild::TElement::Spiral &&
                (radiusOff(e.dRadiusStart, StartRadius(p)) || radiusOff(e.dRadiusEnd, EndRadius(p))))
                return {EOutcome::Wrong, sAt + "radii " + Fixed(e.dRadiusStart, 4) + " to " + Fixed(e.dRadiusEnd, 4) +
                                             " for " + Fixed(std::fabs(StartRadius(p)), 4) + " to " +
                                             Fixed(std::fabs(EndRadius(p)), 4) + " (0 INF)"};
            if ((e.eKind != PlanRebuild::TElement::Line) && (e.dRot > 0) != (p.R > 0))
                return {EOutcome::Wrong, sAt + "turns the other way"};
            // Every metre of the element and its end, against the design at
            // the same chainage.
            std::vector<double> at;
            for (double s = 0.0; s < e.dLength; s += 1.0) at.push_back(s);
            at.push_back(e.dLength);
            for (const double s : at) {
                const double ch = e.dSta + s;
                const PlanRebuild::TXY q = e.At(s);
                const PlanRebuild::TXY r = design.At(ch);
                const double dOff = std::hypot(q.x - r.x, q.y - r.y);
                const double dAllow = dCarried + Allowance(p, std::clamp(ch - road.starts[i].ch, 0.0, p.len), prec.d);
                if (dOff > dAllow)
                    return {EOutcome::Wrong, sAt + Fixed(dOff, 6) + " off the design at " + Fixed(ch, 3) +
                                                 " (allowed " + Fixed(dAllow, 6) + ")"};
            }
            // Chainages summed from printed lengths are off by the rounding
            // of each; an element chained from the one before starts where
            // that one may end.
            if (conv.eStarts != EStarts::Printed) dCarried += Half(prec.d.len);
            if (conv.eStarts == EStarts::Chained) dCarried += Allowance(p, p.len, prec.d);
        }
        const double dEnd = els.back().dSta + els.back().dLength;
        // The last chainage, or the last start and the length of the last
        // element (printed, or from its points).
        if (std::fabs(dEnd - road.starts.back().ch) >
            dCarried + 4 * Half(prec.d.ch) + Half(prec.d.len) + 2 * std::sqrt(2.0) * Half(prec.d.xy) + 1e-6)
            return {EOutcome::Wrong, "ends at " + Fixed(dEnd, 4) + " for " + Fixed(road.starts.back().ch, 4)};
        return {};
    }

    PlanRoundTrip& test;
    const TConverter& conv;
    const TPrecision& prec;
    TDesign design;
};

int Designs() {
    const char* s = std::getenv("KT_ROUNDTRIP_DESIGNS");
    const int n = s ? std::atoi(s) : 0;
    return n > 0 ? n : kCiDesigns;
}

// With KT_ROUNDTRIP_KEEP=folder the printed file of each failing case is
// kept there, named by converter, precision and seed.
void Keep(const TConverter& c, const TPrecision& p, unsigned nSeed, const std::string& sText) {
    const char* s = std::getenv("KT_ROUNDTRIP_KEEP");
    if (!s) return;
    std::string sName = std::string(c.sName) + "_" + p.sName + "_" + std::to_string(nSeed) + "_" + c.sFile;
    std::replace(sName.begin(), sName.end(), ' ', '_');
    std::ofstream(std::filesystem::path(s) / sName, std::ios::binary) << sText;
}

bool Lists(const TOpenCase& o, const TConverter& c, const TPrecision& p, unsigned nSeed) {
    return c.sName == std::string(o.sConverter) && (!*o.sPrecision || p.sName == std::string(o.sPrecision)) &&
           (o.nSeed == 0 || o.nSeed == nSeed);
}

const TOpenCase* OpenCase(const TConverter& c, const TPrecision& p, unsigned nSeed) {
    for (const TOpenCase& o : kOpenCases)
        if (Lists(o, c, p, nSeed)) return &o;
    return nullptr;
}

const TRefusalRule* RefusalRule(const TConverter& c, const TPrecision& p) {
    for (const TRefusalRule& r : kRefusalRules)
        if (c.sName == std::string(r.sConverter) && p.sName == std::string(r.sPrecision)) return &r;
    return nullptr;
}

TEST_F(PlanRoundTrip, EveryPlanReaderKeepsTheDesignWithinThePrintsRounding) {
    const int nDesigns = Designs();
    struct TCount {
        int right = 0, refused = 0, wrong = 0, open = 0;
    };
    std::map<std::string, TCount> table;
    std::vector<std::string> rows;
    for (const TConverter& c : Converters()) {
        for (const TPrecision& p : c.precisions) {
            TCount& n = table[std::string(c.sName) + " " + p.sName];
            for (int k = 0; k < nDesigns; ++k) {
                const unsigned nSeed = Seed0() + static_cast<unsigned>(k);
                if (OpenCase(c, p, nSeed)) {
                    ++n.open;
                    continue;
                }
                std::string sText;
                const TResult r = TRoundTrip(*this, c, p, nSeed).Run(&sText);
                if (r.e == EOutcome::Right) {
                    ++n.right;
                } else if (r.e == EOutcome::Refused && RefusalRule(c, p)) {
                    ++n.refused;
                } else {
                    ++(r.e == EOutcome::Refused ? n.refused : n.wrong);
                    Keep(c, p, nSeed, sText);
                    ADD_FAILURE() << c.sName << " at " << p.sName << " decimals, seed " << nSeed << ": " << r.sWhat;
                }
            }
        }
    }
    std::printf("%-12s %-6s %6s %8s %6s %5s\n", "converter", "print", "right", "refused", "wrong", "open");
    for (const TConverter& c : Converters())
        for (const TPrecision& p : c.precisions) {
            const TCount& n = table[std::string(c.sName) + " " + p.sName];
            std::printf("%-12s %-6s %6d %8d %6d %5d\n", c.sName, p.sName, n.right, n.refused, n.wrong, n.open);
        }
}

// The round trip sees a fault: the longest arc of a design printed with a
// radius 2 % and 1 m larger, through the same points, is no longer the
// design's (wrong or refused) in any reader.
TEST_F(PlanRoundTrip, AnArcPrintedWithTheWrongRadiusDoesNotComeBackRight) {
    for (const TConverter& c : Converters()) {
        const TPrecision& p = c.precisions.front();
        if (OpenCase(c, p, kSeed0)) continue;
        TRoundTrip trip(*this, c, p, kSeed0);
        TRoad printed = Plan(kSeed0, kCurves, c.bEggs);
        std::size_t longest = 0;
        for (std::size_t k = 0; k < printed.pieces.size(); ++k)
            if (IsArc(printed.pieces[k]) && printed.pieces[k].len > printed.pieces[longest].len) longest = k;
        TPiece& arc = printed.pieces[longest];
        ASSERT_TRUE(IsArc(arc));
        arc.R = std::copysign(std::fabs(arc.R) * 1.02 + 1.0, arc.R);
        arc.k0 = arc.k1 = 1.0 / arc.R;  // the transitions beside it keep theirs
        EXPECT_NE(trip.Run(nullptr, &printed).e, EOutcome::Right) << c.sName;
    }
}

// The comparison itself sees a fault: the stored arc of the largest radius
// made 0.1 % larger after the reader's and the wizard's checks passed comes
// back wrong in every reader at every precision.
TEST_F(PlanRoundTrip, AStoredRadiusMovedAfterTheChecksComesBackWrong) {
    for (const TConverter& c : Converters())
        for (const TPrecision& p : c.precisions) {
            if (OpenCase(c, p, kSeed0)) continue;
            bool bMoved = false;
            const TResult r = TRoundTrip(*this, c, p, kSeed0).Run(nullptr, nullptr, [&](THzElements& hz) {
                std::size_t widest = 0;
                for (std::size_t k = 1; k < hz.size(); ++k)
                    if (hz[k].dA == 0.0 && hz[k].dRadius != 0.0 && std::fabs(hz[k].dRadius) < 1e9 &&
                        (widest == 0 || std::fabs(hz[k].dRadius) > std::fabs(hz[widest].dRadius)))
                        widest = k;
                if (widest == 0) return;
                hz[widest].dRadius *= 1.001;
                bMoved = true;
            });
            EXPECT_TRUE(bMoved) << c.sName << " " << p.sName << ": no arc stored";
            EXPECT_EQ(r.e, EOutcome::Wrong) << c.sName << " at " << p.sName << " decimals: " << r.sWhat;
        }
}

// Each listed open case still fails: reported as skipped until its fix is
// merged, a failure once it converts right (a listing of every design: once
// every design of the round trip converts right).
TEST_F(PlanRoundTrip, OpenCasesStillFail) {
    std::string sOpen;
    for (const TOpenCase& o : kOpenCases) {
        int nCases = 0, nRight = 0;
        std::string sNow;
        for (const TConverter& c : Converters())
            for (const TPrecision& p : c.precisions)
                for (int k = 0; k < (o.nSeed ? 1 : kCiDesigns); ++k) {
                    const unsigned nSeed = o.nSeed ? o.nSeed : kSeed0 + static_cast<unsigned>(k);
                    if (!Lists(o, c, p, nSeed)) continue;
                    const TResult r = TRoundTrip(*this, c, p, nSeed).Run();
                    ++nCases;
                    if (r.e == EOutcome::Right) ++nRight;
                    if (sNow.empty()) sNow = r.sWhat;
                }
        EXPECT_GT(nCases, 0) << o.sConverter << " " << o.sPrecision << ": no such case";
        EXPECT_LT(nRight, nCases) << o.sConverter << " " << o.sPrecision << " seed " << o.nSeed
                                  << " converts right now: take it off the open cases";
        sOpen += std::string("\n  ") + o.sConverter + " " + (*o.sPrecision ? o.sPrecision : "every print") + " seed " +
                 (o.nSeed ? std::to_string(o.nSeed) : "any") + ": " + o.sReason + "\n    now: " + sNow;
    }
    if (!sOpen.empty()) GTEST_SKIP() << "open cases:" << sOpen;
}

}  // namespace
