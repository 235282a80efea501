#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "importers/sendo/Entry.h"
#include "tests/support/Chained.h"
#include "tests/support/KtTestEnv.h"

namespace {

namespace Entry = Sendo::Entry;

class SendoTest : public KtTest {
protected:
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/sendo/" + name; }

    THzElements Plan(const std::string& text, bool bExpect = true) {
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_EQ(Entry::ImportHzAligment(hz, staEq, sName, Write("plan.sal", text), 1), bExpect) << text;
        return hz;
    }
    TVtElements Profile(const std::string& text, bool bExpect = true) {
        TVtElements vt;
        EXPECT_EQ(Entry::ImportVtAligment(vt, Write("profile.sal", text), 1), bExpect) << text;
        return vt;
    }
};

struct TVt {
    double dChainage, dHeight, dGrade, dRadius, dLength;
};

void ExpectProfile(const TVtElements& vt, const std::vector<TVt>& expected, const std::string& what) {
    ASSERT_EQ(vt.size(), expected.size() + 1) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TVtElement& el = vt[i + 1];
        EXPECT_NEAR(el.dChainage, expected[i].dChainage, 1e-9) << what << ", element " << i + 1;
        EXPECT_NEAR(el.dHeight, expected[i].dHeight, 1e-6) << what << ", element " << i + 1;
        EXPECT_NEAR(el.dGrade, expected[i].dGrade, 1e-12) << what << ", element " << i + 1;
        EXPECT_EQ(el.dRadius, expected[i].dRadius) << what << ", element " << i + 1;
        EXPECT_NEAR(el.dLength, expected[i].dLength, 1e-9) << what << ", element " << i + 1;
        EXPECT_EQ(el.dGrade2, 0.0);
        // The elements carry no number; the closing vertex is number 1.
        EXPECT_EQ(el.nNumber, i + 1 == expected.size() ? 1 : 0) << what << ", element " << i + 1;
    }
}

// A parabola ends at its start height plus its length times the mean of its
// grades (in and out = in + length / radius).
double ParabolaEnd(double h, double g, double R, double L) { return h + L * (g + (g + L / R)) / 2; }

// ---- plan ------------------------------------------------------------------

using SendoPlan = SendoTest;

const std::string kThreeRows =
    "1 RECTA 0.000 100.000 400.000 200.000 100.0000 0.000\r\n"
    "2 CLOT. 100.000 48.000 500.000 200.000 100.0000 120.000\r\n"
    "3 CURVA 148.000 50.000 547.969 198.720 105.0930 300.000\r\n";

TEST_F(SendoPlan, ClothoidRowsTakeTheirStartRadiusFromTheTurn) {
    const THzElements hz = Plan(kThreeRows + "FIN 198.000\r\n");
    ASSERT_EQ(hz.size(), 4u);
    EXPECT_EQ(hz[1].dRadius, 0.0);
    EXPECT_EQ(hz[1].dA, 0.0);
    EXPECT_EQ(hz[2].dRadius, 0.001);  // from a straight, turning clockwise
    EXPECT_EQ(hz[2].dA, 120.0);
    EXPECT_EQ(hz[2].dLength, 48.0);
    EXPECT_EQ(hz[3].dRadius, 300.0);
    EXPECT_EQ(hz[3].dA, 0.0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(hz[i].nNumber, i);
        EXPECT_EQ(hz[i].eKind, hkByGeometry);
    }
    EXPECT_NEAR(hz[3].dStartAzimuth, 105.0930 * 3.14159265358979323846 / 200, 1e-9);
    EXPECT_DOUBLE_EQ(hz[3].dStartX, 547.969);
}

TEST_F(SendoPlan, ExampleListingEveryElementMeetsTheNext) {
    THzElements hz;
    TStaEquations staEq(2);
    std::string sName;
    ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Data("planta.sal"), 1));
    EXPECT_EQ(sName, "planta");
    EXPECT_TRUE(staEq.empty());
    ASSERT_EQ(hz.size(), 6u);
    EXPECT_EQ(hz[2].dRadius, 0.001);
    EXPECT_EQ(hz[4].dRadius, 300.0);  // out of the arc: starts at its radius
    Chained::ExpectChained(hz, 2e-4);
    EXPECT_NE(Log().find("Msg planta.sal: 3 lines passed over (not an element row): 1, 3, 10\r\n"), std::string::npos)
        << Log();
}

TEST_F(SendoPlan, TheLastLineIsReadWithOrWithoutALineEnd) {
    const std::string noEnd = kThreeRows.substr(0, kThreeRows.size() - 2);
    for (const std::string& text : {kThreeRows, noEnd, kThreeRows + "\r\n\r\n", "\r\n" + noEnd}) {
        const THzElements hz = Plan(text);
        ASSERT_EQ(hz.size(), 4u);
        EXPECT_EQ(hz[3].dRadius, 300.0);
    }
}

TEST_F(SendoPlan, LinesThatAreNoElementRowsArePassedOver) {
    const THzElements hz = Plan(
        "N TIPO P.K. LONGITUD X Y AZIMUT RADIO\r\n"                 // caption: no element number
        "LISTADO DE ALINEACIONES - EJE 1\r\n"                       // a title
        "1 RECTA 0,000 100,000 400,000 200,000 100,0000 0,000\r\n"  // decimal commas
        "2\r\n"                                                     // a page count
        "FIN 100.000 500.000 200.000 100.0000\r\n");
    ASSERT_EQ(hz.size(), 2u);
    EXPECT_EQ(hz[1].dLength, 100.0);
    EXPECT_EQ(hz[1].dStartX, 400.0);
    EXPECT_NE(Log().find("4 lines passed over (not an element row): 1, 2, 4, 5"), std::string::npos) << Log();
}

// An element row (its number and its type word) that does not read is never
// dropped: a first or last element missing leaves no gap to be seen.
TEST_F(SendoPlan, AnElementRowThatDoesNotReadRefusesTheFileNamingLineAndField) {
    const struct {
        std::string text;
        const char* sExpected;
    } cases[] = {
        {"1 RECTA 0.000 100.000 4OO.000 200.000 100.0000 0.000\r\n" + kThreeRows.substr(kThreeRows.find('\n') + 1),
         "plan.sal line 1: the X '4OO.000' is not a number"},
        {kThreeRows + "4 RECTA 198.000 50.000 597.2467 190.5996 115.703288 O\r\n",
         "plan.sal line 4: the radius or parameter 'O' is not a number"},
        {kThreeRows + "4 RECTA 198.000 50.000 597.2467 190.5996 115.703288\r\n", "does not hold eight values"},
        {kThreeRows + "4 RECTA 198.000 50.000 597.2467 190.5996 115.703288 0 9\r\n", "does not hold eight values"},
        // A row is a row whatever it lost: its number, its type word, or
        // the blank between them (a TAB is no separator).
        {kThreeRows + "RECTA 198.000 50.000 597.2467 190.5996 115.703288 0\r\n", "does not hold eight values"},
        {kThreeRows + "4 198.000 50.000 597.2467 190.5996 115.703288 0\r\n", "does not hold eight values"},
        {kThreeRows + "4\tRECTA 198.000 50.000 597.2467 190.5996 115.703288 0\r\n", "does not hold eight values"},
        {kThreeRows + "040 1 0.000 0.000 0.0000 0.000 100.0000000 1000.0000\r\n",
         "Line 4: '1' stands where the element's type word belongs"},
        {"RECTA 0.000 100.000 400.000 200.000 100.0000 0.000\r\n" + kThreeRows.substr(kThreeRows.find('\n') + 1),
         "line 1: the element row 'RECTA 0.000"},
        // A value reads whole: thousands grouped are no number.
        {kThreeRows + "4 RECTA 198.000 50.000 1,597.2467 190.5996 115.703288 0\r\n",
         "plan.sal line 4: the X '1,597.2467' is not a number"},
        {kThreeRows + "4 RECTA 198.000 50.000 597.2467x 190.5996 115.703288 0\r\n",
         "plan.sal line 4: the X '597.2467x' is not a number"},
        {kThreeRows + "4 RECTA ******* 50.000 597.2467 190.5996 115.703288 0\r\n",
         "plan.sal line 4: the start chainage '*******' is not a number"},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        Plan(c.text, false);
        ASSERT_EQ(boxes->shown.size(), 1u) << c.sExpected;
        EXPECT_NE(Boxes().find(c.sExpected), std::string::npos) << Boxes();
    }
}

// Rows stand in their place: a row written twice adds nothing and is
// passed over; one starting before the row before, or at its start when
// that one has a length, or a row below the FIN line refuses the file.
TEST_F(SendoPlan, ARowWrittenTwiceIsPassedOverRowsOutOfPlaceRefuse) {
    const std::string r1 = "1 RECTA 0.000 100.000 400.000 200.000 100.0000 0.000\r\n";
    const std::string r2 = "2 CLOT. 100.000 48.000 500.000 200.000 100.0000 120.000\r\n";
    const std::string r3 = "3 CURVA 148.000 50.000 547.969 198.720 105.0930 300.000\r\n";
    const std::string fin = "FIN 198.000 597.2467 190.5996 115.703288\r\n";
    const THzElements once = Plan(r1 + r2 + r3 + fin);
    for (const std::string& text : {r1 + r2 + r2 + r3 + fin, r1 + r2 + r3 + r3 + fin}) {
        const THzElements hz = Plan(text);
        ASSERT_EQ(hz.size(), once.size());
        for (std::size_t i = 1; i < hz.size(); ++i) {
            EXPECT_EQ(hz[i].dStartChainage, once[i].dStartChainage);
            EXPECT_EQ(hz[i].dRadius, once[i].dRadius);
        }
    }
    EXPECT_NE(Log().find("plan.sal line 3: repeats the row before and is passed over"), std::string::npos) << Log();
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    const struct {
        std::string text;
        const char* sExpected;
    } cases[] = {
        {r1 + r3 + r2 + fin, "Line 3: the element starts at 100.000, not beyond the start 148.000"},
        {r1 + r2 + "2 CLOT. 100.000 40.000 500.000 200.000 100.0000 120.000\r\n" + r3 + fin,
         "Line 3: the element starts at 100.000, not beyond the start 100.000"},
        {r1 + r2 + fin + r3, "Line 4: an element row after the FIN line 3."},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        Plan(c.text, false);
        EXPECT_NE(Boxes().find(c.sExpected), std::string::npos) << Boxes();
    }
}

TEST_F(SendoPlan, ALastClothoidKeepsTheRadiusBeforeIt) {
    const THzElements hz = Plan(
        "1 CURVA 0.000 50.000 0.000 0.000 100.0000 -250.000\r\n"
        "2 CLOT. 50.000 40.000 49.000 -5.000 87.2676 -100.000\r\n");
    ASSERT_EQ(hz.size(), 3u);
    EXPECT_EQ(hz[2].dRadius, -250.0);
    EXPECT_EQ(hz[2].dA, 100.0);
}

TEST_F(SendoPlan, EmptyFileAnswersFalseTextWithoutRowsIsNotValid) {
    Plan("", false);
    Plan("\r\n \r\n", false);
    EXPECT_TRUE(boxes->shown.empty());
    Plan("LISTADO DE ALINEACIONES\r\n", false);
    EXPECT_EQ(Boxes(), "E_NOVALIDFILE|");
}

// ---- profile ---------------------------------------------------------------

using SendoProfile = SendoTest;

const std::string kOneBlock =
    "P.K. x 0.000 100.000 0\r\n"
    "TANGENTE x 80.000 101.600 2.000\r\n"
    "x x 100.000 102.000 -1333.33\r\n"
    "x x 120.000 101.800 -1.000\r\n"
    "P.K.FINAL x 200.000 101.000 0";

TEST_F(SendoProfile, HeadersAndABlockGiveGradeLinesTheCurveAndTheClosingVertex) {
    const std::vector<TVt> expected = {
        {0, 100, 0.02, 0, 80},
        {80, 101.6, 0.02, -1333.33, 40},
        {120, 101.8, -0.01, 0, 80},
        {200, 101.0, 0, 0, 0},
    };
    // The last line counts whether or not a line end or empty lines follow.
    for (const std::string& text :
         {kOneBlock + "\r\n", kOneBlock, kOneBlock + "\n\n  \n", "Perfil\r\n\r\n" + kOneBlock})
        ExpectProfile(Profile(text), expected, text);
}

TEST_F(SendoProfile, WithoutAFinalHeaderTheProfileEndsWithTheLastBlock) {
    const std::string text = kOneBlock.substr(0, kOneBlock.find("P.K.FINAL"));
    const TVtElements vt = Profile(text);
    ExpectProfile(vt,
                  {{0, 100, 0.02, 0, 80},
                   {80, 101.6, 0.02, -1333.33, 40},
                   {120, ParabolaEnd(101.6, 0.02, -1333.33, 40), 0, 0, 0}},
                  "no final");
    EXPECT_NE(Log().find("Msg profile.sal: no P.K. line after the last block; the profile ends with it"),
              std::string::npos)
        << Log();
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(SendoProfile, WithoutAStartHeaderTheProfileStartsWithTheFirstBlock) {
    const TVtElements vt = Profile(kOneBlock.substr(kOneBlock.find("TANGENTE")));
    ASSERT_EQ(vt.size(), 4u);
    EXPECT_EQ(vt[1].dChainage, 80.0);
    EXPECT_NE(Log().find("no P.K. line before the first block"), std::string::npos) << Log();
}

TEST_F(SendoProfile, ExampleListingTwoBlocksAndTheGradeLineBetween) {
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Data("rasante.sal"), 1));
    ExpectProfile(vt,
                  {{0, 100, 0.02, 0, 80},
                   {80, 101.6, 0.02, -1333.333333, 40},
                   {120, 101.8, -0.01, 0, 80},
                   {200, 101.0, -0.01, 2000, 60},
                   {260, 101.3, 0.02, 0, 66},
                   {326, 102.62, 0, 0, 0}},
                  "rasante.sal");
    Chained::ExpectProfileChained(vt, 1e-5);
    EXPECT_NEAR(ParabolaEnd(101.0, -0.01, 2000, 60), 101.3, 1e-9);
}

// Blocks that touch: the second starts at the station where the first
// ends, printed alike. 17.8952 + (61.4197 - 17.8952) is a hair above
// 61.4197, which must not read as an overlap.
TEST_F(SendoProfile, TouchingBlocksMeetWithoutAGradeLine) {
    const std::string text =
        "P.K. 0+001 1.5240 589.8223 0\n"
        "TANGENTE 2 17.8952 589.7882 -0.2585\n"
        "PIV 2 39.6575 589.7320 3670\n"
        "TANGENTE 2 61.4197 589.9338 0.9275\n"
        "TANGENTE 3 61.4197 589.9338 0.9275\n"
        "PIV 3 67.3748 589.9890 366\n"
        "TANGENTE 3 73.3300 590.2381 4.1817\n"
        "P.K.FINAL 0+199 199.3759 592.9454 0\n";
    const TVtElements vt = Profile(text);
    ASSERT_EQ(vt.size(), 6u) << Boxes();
    EXPECT_EQ(vt[2].dRadius, 3670.0);
    EXPECT_EQ(vt[3].dChainage, 61.4197);
    EXPECT_EQ(vt[3].dRadius, 366.0);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(SendoProfile, BadListingsAreReported) {
    const struct {
        const char* name;
        std::string text;
        const char* box;
    } cases[] = {
        {"short block line", "P.K. x 0 100 0\nTANGENTE x 80 101.6 2\nx x 100 102\nx x 120 101.8 -1\n",
         "Unhandler Error in ImportVtAligment\r\nLine 3 of a TANGENTE block needs five values"},
        // The empty line is passed over as a page break; the block still lacks a line.
        {"empty line in a block short of a line", "P.K. x 0 100 0\nTANGENTE x 80 101.6 2\n\nx x 120 101.8 -1\n",
         "The TANGENTE block of line 2 ends with the file"},
        {"page footer among the numbers of a block", "P.K. x 0 100 0\nTANGENTE x 80 101.6 2\nx x 100 2 / 5\n",
         "'/' is not a number"},
        {"block cut by the end of the file", "P.K. x 0 100 0\nTANGENTE x 80 101.6 2\nx x 100 102 -1333.33\n",
         "The TANGENTE block of line 2 ends with the file"},
        {"final before the end of the block", kOneBlock.substr(0, kOneBlock.find("P.K.FINAL")) + "P.K.FINAL x 110 1 0",
         "the final P.K. lies before the end of the last block"},
        {"start beyond the block", "P.K. x 90 100 0\n" + kOneBlock.substr(kOneBlock.find("TANGENTE")),
         "the start lies beyond the first block"},
        {"blocks overlap",
         kOneBlock.substr(0, kOneBlock.find("P.K.FINAL")) + "TANGENTE x 110 101 1\nx x 120 102 100\nx x 130 103 1\n",
         "two TANGENTE blocks overlap"},
        {"no block", "PERFIL\r\nP.K. x 0.000 100.000 0\r\n", "E_NOVALIDFILE"},
        // A vertex lost is no line passed over: a block whose TANGENTE line
        // is gone, a P.K. or TANGENTE line short of a value.
        {"a PIV line outside a block",
         kOneBlock.substr(0, kOneBlock.find("P.K.FINAL")) +
             "PIV x 250 101 2000\nTANGENTE x 280 101.6 2\nP.K.FINAL x 300 102 0\n",
         ": a PIV line outside a TANGENTE block"},
        {"a start P.K. line short of a value", "P.K. x 100 0\n" + kOneBlock.substr(kOneBlock.find("TANGENTE")),
         "Line 1 is not a valid P.K. row: it holds 3 values, four after the kind word needed"},
        {"a final P.K. line short of a value", kOneBlock.substr(0, kOneBlock.find("P.K.FINAL")) + "P.K.FINAL x 200\n",
         "is not a valid P.K.FINAL row: it holds 2 values"},
        {"a TANGENTE line short of a value", "P.K. x 0 100 0\nTANGENTE 80 101.6 2\nx x 100 102 -1333.33\n",
         "Line 2 is not a valid TANGENTE row: it holds 3 values"},
        // A line of the block's shape under a spoilt kind word is a row.
        {"a TANGENTE line whose kind word is spoilt", "P.K. x 0 100 0\n******* x 80 101.6 2\nx x 100 102 -1333.33\n",
         "Line 2: '*******' stands where a P.K. or TANGENTE line's kind word belongs"},
        // A value reads whole; a block's radius agrees with its grades and
        // length ("-1,333.33" is no number, "2,000" reads as 2).
        {"a radius with its thousands grouped and a point",
         "P.K. x 0 100 0\nTANGENTE x 80 101.6 2\nx x 100 102 -1,333.33\nx x 120 101.8 -1\n",
         "line 3: the grade or radius '-1,333.33' is not a number"},
        {"a radius with its thousands grouped",
         "P.K. x 0 100 0\nTANGENTE x 200 101 -1\nPIV x 230 100.7 2,000\nTANGENTE x 260 101.3 2\n",
         "Line 3: a vertical curve of radius 2.000 between the grades -1.000 % and 2.000 % is 0.060 long, not the "
         "60.000 its TANGENTE block spans"},
        {"a station as nan", "P.K. x 0 100 0\nTANGENTE x nan 101.6 2\nx x 100 102 -1333.33\nx x 120 101.8 -1\n",
         "line 2: the station 'nan' is not a number"},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        Profile(c.text, false);
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << c.name << ": " << Boxes();
    }
}

// The final P.K. line's height is the more precise end of the profile: a
// last grade printed to 3 decimals and carried over 2,000 m misses it by
// up to 1 cm; the profile ends at the printed height all the same.
TEST_F(SendoProfile, TheProfileEndsAtTheFinalHeightAsPrinted) {
    const std::string text =
        "P.K. 0+000 0.000 100.000 0\n"
        "TANGENTE 1 80.000 101.600 2.000\n"
        "PIV 1 100.000 102.000 -1333.333\n"
        "TANGENTE 1 120.000 101.800 -1.000\n"
        "P.K.FINAL 2+120 2120.000 81.7904 0\n";  // the grade -1.00048 % printed as -1.000
    const TVtElements vt = Profile(text);
    ASSERT_EQ(vt.size(), 5u) << Boxes();
    EXPECT_EQ(vt[4].dChainage, 2120.0);
    EXPECT_EQ(vt[4].dHeight, 81.7904);
    EXPECT_NEAR(vt[3].dHeight + vt[3].dGrade * vt[3].dLength, 81.7904, 1e-9);
    EXPECT_NEAR(vt[3].dGrade, -0.0100048, 1e-9);
}

TEST_F(SendoProfile, EmptyFileAnswersFalseWithoutABox) {
    EXPECT_EQ(Profile("", false).size(), 1u);
    EXPECT_EQ(Profile(" \r\n\r\n", false).size(), 1u);
    EXPECT_TRUE(boxes->shown.empty());
}

}  // namespace
