/*
 * Checks the reading of SDR alignment records into horizontal elements, with some checks on the
 * profile records in the same file. The expected geometry comes from Chain(), which carries a
 * start point through the pieces of a design with a separate reference curve, and ExpectPlan()
 * compares each element with it. A transition record holds only a length and one radius, so many
 * cases vary its neighbours, which settle its other end. The remaining tests cover refusals with
 * their exact messages and the parsing of single records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RovikTestEnv.h"
#include "framework/alignment/GM.h"
#include "importers/rovik/Entry.h"
#include "tests/support/RefCurve.h"

namespace {

namespace Entry = Rovik::Entry;
constexpr double kPi = RefCurve::kPi;
// A full circle has 400 gon, so 100 gon is a quarter turn, pi / 2.
constexpr double kGon = kPi / 200.0;

// A piece of the design: length and the curvatures at its ends (positive
// turning clockwise), and what the reader must make of it.
struct TPiece {
    // Equal curvatures make a straight (both 0) or an arc; different ones make a transition.
    double L, k0, k1;
    // A straight stores 0 and an arc its signed radius. A transition stores the radius at its
    // start, with 0.001 standing for an infinite one, signed by the direction of turn.
    double dRadius;  // stored radius
    // Zero for straights and arcs; only transitions have a parameter.
    double dA;       // stored parameter
};

struct TStart {
    // The azimuth is in radians here, while the records give it in gon.
    double ch, x, y, az;
};

// Starts of the pieces and the end of the last, integrated by the tests'
// reference curve.
std::vector<TStart> Chain(TStart s, const std::vector<TPiece>& pieces) {
    // The result has one entry more than there are pieces: entry i is the start of piece i, and
    // the last is the end of the design.
    std::vector<TStart> out{s};
    for (const TPiece& p : pieces) {
        const RefCurve::Curve c{s.x, s.y, s.az, p.k0, p.k1, p.L};
        TStart e{s.ch + p.L, 0, 0, c.Heading(p.L)};
        c.At(p.L, e.x, e.y);
        out.push_back(e);
        // The end of one piece is the start of the next, so position, heading and chainage have no
        // gaps.
        s = e;
    }
    return out;
}

// std::remainder brings the difference into -pi..pi, so headings of 0.001 and 2 pi - 0.001 are
// 0.002 apart and not almost a full turn.
double AngleGap(double a, double b) { return std::fabs(std::remainder(a - b, 2 * kPi)); }

void ExpectPlan(const THzElements& hz, const TStart& start, const std::vector<TPiece>& pieces, double tol) {
    const std::vector<TStart> starts = Chain(start, pieces);
    // Elements are stored from index 1, so the upper bound equals the number of pieces. This must
    // hold before the loop reads hz[i + 1].
    ASSERT_EQ(UBound(hz), static_cast<int32_t>(pieces.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const THzElement& el = hz[i + 1];
        EXPECT_EQ(el.nNumber, static_cast<int32_t>(i + 1));
        EXPECT_NEAR(el.dStartChainage, starts[i].ch, 1e-9) << "element " << i + 1;
        // Only the coordinates get the caller's tolerance, because they come from integration
        // along the curve. Chainage, azimuth and the stored values follow in closed form and are
        // held to 1e-9.
        EXPECT_NEAR(el.dStartX, starts[i].x, tol) << "element " << i + 1;
        EXPECT_NEAR(el.dStartY, starts[i].y, tol) << "element " << i + 1;
        EXPECT_LT(AngleGap(el.dStartAzimuth, starts[i].az), 1e-9) << "element " << i + 1;
        EXPECT_NEAR(el.dRadius, pieces[i].dRadius, 1e-9) << "element " << i + 1;
        EXPECT_NEAR(el.dA, pieces[i].dA, 1e-9) << "element " << i + 1;
        EXPECT_NEAR(el.dLength, pieces[i].L, 1e-9) << "element " << i + 1;
        EXPECT_EQ(el.eKind, hkByGeometry);
    }
}

// A transition's parameter by the clothoid law L = A^2 |k1 - k0|.
double Law(double L, double k0, double k1) { return std::sqrt(L / std::fabs(k1 - k0)); }

using SdrPlan = KtTest;

// Straight, transition from it, arc, transition curve to curve, arc,
// transition to a straight, straight; survey and note records anywhere,
// also between a transition and the record it looks ahead to.
TEST_F(SdrPlan, ElementsChainFromTheStartAndMeetAnIndependentIntegration) {
    const TStart start{1000, 5000, 2000, 80 * kGon};
    // The radius column shows the rule for transitions: the one leaving the straight stores 0.001,
    // the two leaving arcs store the radius of the arc before them, 400 and 250.
    const std::vector<TPiece> design = {
        {200, 0, 0, 0, 0},
        {100, 0, 1 / 400.0, 0.001, Law(100, 0, 1 / 400.0)},
        {100, 1 / 400.0, 1 / 400.0, 400, 0},
        {60, 1 / 400.0, 1 / 250.0, 400, Law(60, 1 / 400.0, 1 / 250.0)},
        {80, 1 / 250.0, 1 / 250.0, 250, 0},
        {90, 1 / 250.0, 0, 250, Law(90, 1 / 250.0, 0)},
        {150, 0, 0, 0, 0},
    };
    // Needed before the text is built: a straight record carries its own azimuth, and the last one
    // must continue the heading reached after six pieces, starts[6], for the chain to stay
    // tangential.
    const std::vector<TStart> starts = Chain(start, design);
    // The record for the 60 m transition names only its start radius of 400. Its end radius of 250
    // has to come from the arc record that follows, past a note and a record of code 35.
    const std::string text = "00NMSDR33 V04-04.02\r\n" + Sdr("29", {1000, 80, 5000, 2000}) + "13NMa note\r\n" +
                             Sdr("31", {80, 200}) + Sdr("33", {100, 400}) + Sdr("08", {1, 2, 3, 4}) +
                             Sdr("32", {100, 400}) + Sdr("33", {60, 400}) + "13NMlooked past\r\n" + Sdr("35", {1, 2}) +
                             Sdr("32", {80, 250}) + Sdr("33", {90, 250}) + Sdr("31", {starts[6].az / kGon, 150}) +
                             Sdr("34", {1000, 10}) + Sdr("37", {1780, 20});
    THzElements hz;
    ASSERT_TRUE(Entry::ReadSdrPlan(hz, Write("a.sdr", text))) << Boxes();
    ExpectPlan(hz, start, design, 2e-6);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(SdrPlan, TransitionsTakeTheirParameterFromWhatSurroundsThem) {
    const std::string s29 = Sdr("29", {0, 0, 0, 0});
    struct Case {
        const char* name;
        std::string text;
        // This counts elements from 1, not records: the start record and records of other codes
        // make no element.
        int nElement;  // the transition
        // Most cases give 200 either way: sqrt(100 * 400) when the other end is straight, and
        // sqrt(100 / (1/200 - 1/400)) when it has radius 200. The second transition of the S-curve
        // gives sqrt(75 * 300) = 150.
        double dRadius, dA;
    } cases[] = {
        {"after a straight: infinite start radius keeping the turn", s29 + Sdr("31", {0, 10}) + Sdr("33", {100, 400}),
         2, 0.001, 200},
        {"at the start, turning left", s29 + Sdr("33", {100, -400}) + Sdr("32", {10, -400}), 1, -0.001, 200},
        {"after an arc, before a straight", s29 + Sdr("32", {10, 400}) + Sdr("33", {100, 400}) + Sdr("31", {5, 10}), 2,
         400, 200},
        {"after an arc, before an arc of 200",
         s29 + Sdr("32", {10, 400}) + Sdr("33", {100, 400}) + Sdr("32", {10, 200}), 2, 400, 200},
        {"after an arc, before a transition of 200",
         s29 + Sdr("32", {10, 400}) + Sdr("33", {100, 400}) + Sdr("33", {50, 200}) + Sdr("31", {5, 10}), 2, 400, 200},
        {"after an arc, last in the file: ends on a straight", s29 + Sdr("32", {10, 400}) + Sdr("33", {100, 400}), 2,
         400, 200},
        {"after an arc, a vertical record next: ends on a straight",
         s29 + Sdr("32", {10, 400}) + Sdr("33", {100, 400}) + Sdr("34", {0, 5}) + Sdr("32", {10, 200}), 2, 400, 200},
        {"after an arc, a start record next: ends on a straight",
         s29 + Sdr("32", {10, 400}) + Sdr("33", {100, 400}) + Sdr("29", {500, 0, 0, 0}) + Sdr("32", {10, 200}), 2, 400,
         200},
        {"after an arc, an arc of radius 0 next: ends on a straight",
         s29 + Sdr("32", {10, 400}) + Sdr("33", {100, 400}) + Sdr("32", {10, 0}), 2, 400, 200},
        {"other codes between: looked past",
         s29 + Sdr("32", {10, 400}) + Sdr("33", {100, 400}) + "13NMnote\r\n" + Sdr("35", {1, 1}) + Sdr("02", {1, 1}) +
             Sdr("32", {10, 200}),
         2, 400, 200},
        {"after a transition from a straight", s29 + Sdr("33", {50, 400}) + Sdr("33", {100, 400}) + Sdr("31", {5, 10}),
         2, 400, 200},
        {"radius 0: a straight", s29 + Sdr("32", {10, 400}) + Sdr("33", {100, 0}), 2, 0, 0},
        // An S-curve: radii turning the other way are no egg.
        {"after an arc, before a transition turning the other way: ends on a straight",
         s29 + Sdr("32", {10, 400}) + Sdr("33", {100, 400}) + Sdr("33", {100, -300}) + Sdr("32", {10, -300}), 2, 400,
         200},
        {"the S-curve's second transition starts from a straight",
         s29 + Sdr("32", {10, 400}) + Sdr("33", {100, 400}) + Sdr("33", {75, -300}) + Sdr("32", {10, -300}), 3, -0.001,
         150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        THzElements hz;
        ASSERT_TRUE(Entry::ReadSdrPlan(hz, Write("t.sdr", c.text))) << Boxes();
        // The index must exist before it is read below. A failure here ends the whole test, not
        // just this case.
        ASSERT_GE(UBound(hz), c.nElement);
        EXPECT_DOUBLE_EQ(hz[c.nElement].dRadius, c.dRadius);
        EXPECT_DOUBLE_EQ(hz[c.nElement].dA, c.dA);
    }
    // Where the transition ends: its end meets the next element's start as
    // the clothoid law with the end radius says.
    THzElements hz;
    // The parameter is 200 whether the transition ends straight or at radius 200, so only the next
    // element's start can tell the two apart. Ending straight, the heading there is 10 / 400 + 100
    // / 800 = 0.15; ending at radius 200 it would be 0.4.
    ASSERT_TRUE(Entry::ReadSdrPlan(hz, Write("t.sdr", s29 + Sdr("32", {10, 400}) + Sdr("33", {100, 400}) +
                                                          Sdr("34", {0, 5}) + Sdr("32", {10, 200}))));
    ExpectPlan(hz, {0, 0, 0, 0},
               {{10, 1 / 400.0, 1 / 400.0, 400, 0}, {100, 1 / 400.0, 0, 400, 200}, {10, 0.005, 0.005, 200, 0}}, 2e-6);
    // The vertical record looked at is still a point of the profile.
    TVtElements vt;
    ASSERT_TRUE(
        Entry::ReadSdrProfile(vt, Write("t.sdr", s29 + Sdr("32", {10, 400}) + Sdr("33", {100, 400}) +
                                                     Sdr("34", {0, 5}) + Sdr("32", {10, 200}) + Sdr("37", {100, 6}))));
    // The two profile points are the records 34 and 37; the plan records between them add none.
    ASSERT_EQ(UBound(vt), 2);
    EXPECT_EQ(vt[1].dHeight, 5);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(SdrPlan, StartsCarryOverAndZeroLengthRecordsMakeNoElement) {
    // The Part's first example: one straight at chainage 1000 ending at (5050, 2000).
    THzElements hz;
    ASSERT_TRUE(Entry::ReadSdrPlan(
        hz, Write("a.sdr", Sdr("29", {1000, 100, 5000, 2000}) + Sdr("31", {100, 50}) + Sdr("34", {0, 1}))));
    // The vertical record at the end adds no plan element.
    ASSERT_EQ(UBound(hz), 1);
    EXPECT_DOUBLE_EQ(hz[1].dStartChainage, 1000);
    EXPECT_DOUBLE_EQ(hz[1].dStartX, 5000);
    EXPECT_DOUBLE_EQ(hz[1].dStartY, 2000);
    // The 100 in the start record is gon, so the heading is a quarter turn.
    EXPECT_NEAR(hz[1].dStartAzimuth, kPi / 2, 1e-12);
    EXPECT_DOUBLE_EQ(hz[1].dLength, 50);

    // A start record and one straight as the file's last line (no line end).
    const std::string two = Sdr("29", {1000, 100, 5000, 2000}) + Sdr("31", {100, 50});
    // The last two characters, the line end, are cut off. The list still holds the straight from
    // the read before, so the bound of 1 also shows that a read starts afresh instead of
    // appending.
    ASSERT_TRUE(Entry::ReadSdrPlan(hz, Write("b.sdr", two.substr(0, two.size() - 2))));
    ASSERT_EQ(UBound(hz), 1);

    // A zero-length arc leaves no radius behind; a second start record moves the chain.
    ASSERT_TRUE(
        Entry::ReadSdrPlan(hz, Write("c.sdr", Sdr("29", {0, 0, 0, 0}) + Sdr("32", {0, 300}) + Sdr("31", {0, 10}) +
                                                  Sdr("29", {50, 100, 7, 8}) + Sdr("32", {20, 0}))));
    // The zero-length arc is dropped, which leaves the straight of 10 and the piece after the
    // second start record.
    ASSERT_EQ(UBound(hz), 2);
    EXPECT_EQ(hz[1].dRadius, 0.0);
    // The second start record wins over the running chainage, which would be 10 here.
    EXPECT_DOUBLE_EQ(hz[2].dStartChainage, 50);
    EXPECT_DOUBLE_EQ(hz[2].dStartX, 7);
    EXPECT_EQ(hz[2].dRadius, 0.0) << "an arc of radius 0 is a straight";
}

TEST_F(SdrPlan, Refusals) {
    // The refusals are compared as whole texts, so the messages are given fixed wordings first.
    AppModel().TokenFile().ReadFile(
        Write("t.lng", "E_NOVALIDFILE = Not valid.\r\nE_ROVIK_SAME_RADII = Same radii on line\r\n"));
    struct Case {
        const char* name;
        std::string text;
        // A null pointer means that the file is refused without any box.
        const char* box;
    } cases[] = {
        {"empty", "", nullptr},
        {"blank lines", "\r\n   \r\n", nullptr},
        {"profile records only", Sdr("34", {0, 1}) + Sdr("37", {10, 2}), "Not valid."},
        {"a start record only", Sdr("29", {0, 0, 0, 0}), "Not valid."},
        // A record of a used code is never dropped: in the first such record a
        // field that does not read says another kind of file, later it names
        // the line and the field.
        {"a first record's field", "29NM    abc\r\n" + Sdr("31", {0, 10}), "Not valid."},
        {"a last record's field", Sdr("29", {0, 0, 0, 0}) + "31NM    abc         10\r\n",
         "Unhandler Error in ImportHzAligment\r\nType mismatch: x.sdr line 2: the field 1 of record 31 'abc' is not a "
         "number"},
        {"a field with its thousands grouped", Sdr("29", {0, 0, 0, 0}) + "31NM10              1,000.000\r\n",
         "Unhandler Error in ImportHzAligment\r\nType mismatch: x.sdr line 2: the field 2 of record 31 '1,000.000' is "
         "not a number"},
        {"a field with text after its number", Sdr("29", {0, 0, 0, 0}) + "32NM10              400m\r\n",
         "Unhandler Error in ImportHzAligment\r\nType mismatch: x.sdr line 2: the field 2 of record 32 '400m' is not a "
         "number"},
        {"a spoilt record code", Sdr("29", {0, 0, 0, 0}) + Sdr("31", {0, 10}) + Sdr("**", {0, 10}),
         "Unhandler Error in ImportHzAligment\r\nType mismatch: x.sdr line 3: the record code '**' is not a number"},
        {"a spoilt first record code", Sdr("**", {0, 0, 0, 0}) + Sdr("31", {0, 10}), "Not valid."},
        {"a transition between equal radii",
         Sdr("29", {0, 0, 0, 0}) + Sdr("32", {10, 300}) + Sdr("33", {20, 300}) + Sdr("32", {10, 300}),
         "Same radii on line 3"},
    };
    // In the equal-radii case the curvature does not change along the transition, so no clothoid
    // parameter exists. The file is refused, and the line named is that of the transition record.
    for (const auto& c : cases) {
        boxes->shown.clear();
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, Write("x.sdr", c.text), 1)) << c.name;
        // The name is taken from the file name and is set even when the import is refused, also
        // for an empty file.
        EXPECT_EQ(sName, "x");
        // This guards the access to the first box and shows that one fault is not reported twice.
        ASSERT_EQ(boxes->shown.size(), c.box ? 1u : 0u) << c.name << ": " << Boxes();
        if (c.box) {
            EXPECT_EQ(boxes->shown[0].sText, c.box) << c.name;
        }
    }
    // The box for a spoilt first record says only that the file is not valid; the line and field
    // behind it are found in the log.
    EXPECT_NE(Log().find("x.sdr line 1: the field 1 of record 29 'abc' is not a number"), std::string::npos) << Log();
}

// The public survey files hold no alignment records: one clear report each, no crash.
TEST_F(SdrPlan, SurveyFilesAreRefusedWithOneReport) {
    AppModel().TokenFile().ReadFile(Write("t.lng", "E_NOVALIDFILE = Not valid.\r\n"));
    for (const char* name : {"sdr20-example.sdr", "sdr33-sample.sdr"}) {
        const std::string path = std::string(KT_REFERENCE_DIR) + "/samples/sdr/" + name;
        // GTEST_SKIP returns from the test function, so one missing sample ends the whole test,
        // whichever file comes first.
        if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " not found";
        boxes->shown.clear();
        THzElements hz;
        TVtElements vt;
        TStaEquations staEq;
        std::string sName;
        EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, path, 1)) << name;
        EXPECT_FALSE(Entry::ImportVtAligment(vt, path, 1)) << name;
        // Each of the two imports, plan and profile, must report once, hence two boxes per file.
        ASSERT_EQ(boxes->shown.size(), 2u) << name << ": " << Boxes();
        EXPECT_EQ(boxes->shown[0].sText, "Not valid.");
        EXPECT_EQ(boxes->shown[1].sText, "Not valid.");
    }
}

TEST_F(SdrPlan, RecordsAreParsedByCodeOnly) {
    struct Case {
        std::string line;
        bool ok;
        // The code is handed back even when the record is refused: it is the first two characters
        // as they stand, blanks included, or fewer if the line is shorter.
        const char* code;
    } cases[] = {
        {Sdr("29", {1, 2, 3, 4}), true, "29"},
        {Sdr("32", {1, 2}), true, "32"},
        {Sdr("36", {1, 2, 3}), true, "36"},
        {Sdr("36", {1, 2}), false, "36"},
        {Sdr("30", {1, 2}), false, "30"},
        {Sdr("35", {1, 2}), false, "35"},
        {" 31NM1 2", false, " 3"},
        {"3", false, "3"},
        {"", false, ""},
        {"31NM   -1.5e2xyz     +.5 ", false, "31"},
        {"31NM1,000.000       10", false, "31"},
        {"31NM   -1.5e2          +.5 ", true, "31"},
    };
    for (const auto& c : cases) {
        THzElement hz;
        // A marker value: only a record 29, whose third field is this coordinate, may replace it.
        hz.dStartX = 77;
        TVtElement vt;
        std::string code;
        EXPECT_EQ(Entry::ParseAlignmentRecord(c.line, hz, vt, code), c.ok) << c.line;
        EXPECT_EQ(code, c.code) << c.line;
        // The std::string makes this a comparison of characters; two plain pointers would be
        // compared by address.
        EXPECT_EQ(hz.dStartX, c.code == std::string("29") ? 3 : 77) << "only the record's own fields: " << c.line;
    }
    THzElement hz;
    TVtElement vt;
    std::string code;
    ASSERT_TRUE(Entry::ParseAlignmentRecord("31NM   -1.5e2          +.5 ", hz, vt, code));
    // The exponent form and a sign before a bare decimal point both read as numbers: -1.5e2 is
    // -150 gon and +.5 is 0.5. The negative azimuth is converted to radians as it is, not brought
    // into 0..2 pi.
    EXPECT_DOUBLE_EQ(hz.dStartAzimuth, -150 * GM::kGonToRad);
    EXPECT_DOUBLE_EQ(hz.dLength, 0.5);
    // Record 36 fills chainage, height and length in that order and needs all three fields; the
    // table above refuses it with two.
    ASSERT_TRUE(Entry::ParseAlignmentRecord(Sdr("36", {10, 20, 30}), hz, vt, code));
    EXPECT_EQ(vt.dChainage, 10);
    EXPECT_EQ(vt.dHeight, 20);
    EXPECT_EQ(vt.dLength, 30);
}

}  // namespace
