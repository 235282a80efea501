#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "importers/nuvel/Entry.h"
#include "tests/support/ChainCheck.h"
#include "tests/support/PlanCases.h"
#include "tests/support/WrittenSpirals.h"

namespace {

namespace Entry = Nuvel::Entry;
using NuvelPlan = PlanCasesTest;

std::string Row(double ch, double x, double y, double r, double re, double a) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.4f %.6f %.6f %.3f %.3f %.3f\r\n", ch, x, y, r, re, a);
    return buf;
}

struct TPiece {
    double k0, k1, len, R, Re, A;
};

// Rows of the pieces, each start point integrated here from the one before.
std::string Rows(const std::vector<TPiece>& pieces) {
    std::string text = "HOZ test alignment\r\n";
    double x = 500, y = 800, az = 2.0, ch = 0;
    for (const TPiece& p : pieces) {
        text += Row(ch, x, y, p.R, p.Re, p.A);
        const ChainCheck::TEnd e = ChainCheck::Integrate(x, y, az, p.k0, p.k1, p.len);
        x = e.x, y = e.y, az = e.az, ch += p.len;
    }
    return text + Row(ch, x, y, 0, 0, 0);
}

TEST_F(NuvelPlan, TransitionsAreCompletedAndChainTheElements) {
    // Straight, entry transition (turn from the sign of A), arc 400, transition
    // between 400 and 200 (A from the radii), arc 200, exit transition, straight.
    for (const double s : {1.0, -1.0}) {
        SCOPED_TRACE(s);
        const double R1 = s * 400, R2 = s * 200;
        const double Lin = 120.0 * 120.0 / 400.0, Lmid = 50.0, Lout = 100.0 * 100.0 / 200.0;
        const std::vector<TPiece> pieces = {{0, 0, 100, 0, 0, 0},
                                            {0, 1 / R1, Lin, 0, 0, s * 120},
                                            {1 / R1, 1 / R1, 60, R1, 0, 0},
                                            {1 / R1, 1 / R2, Lmid, R1, R2, 0},
                                            {1 / R2, 1 / R2, 40, R2, 0, 0},
                                            {1 / R2, 0, Lout, R2, 0, -s * 100},
                                            {0, 0, 80, 0, 0, 0}};
        THzElements hz;
        TStaEquations eq(3);
        std::string name;
        ASSERT_TRUE(Entry::ImportHzAligment(hz, eq, name, Write("a.hoz", Rows(pieces)), 1)) << Boxes();
        EXPECT_TRUE(eq.empty());
        ASSERT_EQ(hz.size(), 9u);
        EXPECT_EQ(hz[2].dRadius, s * 0.001);  // after a straight: infinite, turned as A says
        EXPECT_EQ(hz[2].dA, 120.0);
        // Between 400 and 200 over 50: A = sqrt(400 * 50 / 200 * 200).
        EXPECT_NEAR(hz[4].dA, std::sqrt(400.0 * 50.0 / 200.0 * 200.0), 1e-9);
        EXPECT_EQ(hz[6].dA, 100.0);  // a negative parameter is never a cubic parabola
        ChainCheck::ExpectChained(hz, 1e-5);
        EXPECT_EQ(hz[8].dLength, 0.0);
        EXPECT_EQ(Boxes(), "");
    }
}

TEST_F(NuvelPlan, AFirstTransitionTakesItsTurnFromA) {
    // The file starts with an entry transition into an arc of radius -300.
    const std::vector<TPiece> pieces = {{0, -1.0 / 300, 75, 0, 0, -150}, {-1.0 / 300, -1.0 / 300, 50, -300, 0, 0}};
    THzElements hz;
    TStaEquations eq;
    std::string name;
    ASSERT_TRUE(Entry::ImportHzAligment(hz, eq, name, Write("b.hoz", Rows(pieces)), 1)) << Boxes();
    EXPECT_EQ(hz[1].dRadius, -0.001);
    EXPECT_EQ(hz[1].dA, 150.0);
    ChainCheck::ExpectChained(hz, 1e-5);
}

// A transition of about a metre between two arcs turning the same way (an
// egg), points printed to the millimetre: the turn the end points give is too
// coarse to tell it from an exit to a straight, and it is written ending at
// the next arc's radius.
TEST_F(NuvelPlan, AShortEggTransitionEndsAtTheNextArcsRadius) {
    for (const double s : {1.0, -1.0})
        for (const double L : {0.8, 1.0, 1.3}) {
            SCOPED_TRACE(std::to_string(s) + " " + std::to_string(L));
            const double R1 = s * 10000, R2 = s * 9044;
            const std::vector<TPiece> pieces = {{0, 0, 50, 0, 0, 0},
                                                {1 / R1, 1 / R1, 30, R1, 0, 0},
                                                {1 / R1, 1 / R2, L, R1, R2, 0},
                                                {1 / R2, 1 / R2, 30, R2, 0, 0}};
            std::string text = "HOZ test alignment\r\n";
            double x = 500, y = 800, az = 2.0, ch = 0;
            const auto row = [&](double r, double re) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "%.3f %.3f %.3f %.3f %.3f 0\r\n", ch, x, y, r, re);
                text += buf;
            };
            for (const TPiece& p : pieces) {
                row(p.R, p.Re);
                const ChainCheck::TEnd e = ChainCheck::Integrate(x, y, az, p.k0, p.k1, p.len);
                x = e.x, y = e.y, az = e.az, ch += p.len;
            }
            row(0, 0);
            THzElements hz;
            TStaEquations eq;
            std::string name;
            ASSERT_TRUE(Entry::ImportHzAligment(hz, eq, name, Write("egg.hoz", text), 1)) << Boxes();
            ExpectOneEggSpiral(hz, dir / "egg.xml", "10000.000000", "9044.000000");
        }
}

// The example with its row at 136.000 written twice reads as the example:
// the transition before it stays one spiral.
TEST_F(NuvelPlan, TheExampleWithARowWrittenTwiceReadsAsTheExample) {
    const std::string sPath = std::string(KT_SOURCE_DIR) + "/examples/nuvel/tunel.hoz";
    std::ifstream in(sPath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find("   136.000");
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = text.find('\n', at) + 1;
    const std::string twice = text.substr(0, end) + text.substr(at, end - at) + text.substr(end);
    THzElements once, again;
    TStaEquations eq;
    std::string name;
    ASSERT_TRUE(Entry::ImportHzAligment(once, eq, name, sPath, 1)) << Boxes();
    ASSERT_TRUE(Entry::ImportHzAligment(again, eq, name, Write("twice.hoz", twice), 1)) << Boxes();
    ASSERT_EQ(again.size(), once.size());
    for (std::size_t i = 1; i < once.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(again[i].dStartChainage, once[i].dStartChainage);
        EXPECT_EQ(again[i].dRadius, once[i].dRadius);
        EXPECT_EQ(again[i].dA, once[i].dA);
        EXPECT_EQ(again[i].dLength, once[i].dLength);
        EXPECT_EQ(again[i].dStartAzimuth, once[i].dStartAzimuth);
    }
}

TEST_F(NuvelPlan, RowsAndRefusals) {
    const std::vector<TPlanCase> cases = {
        {"a first word that is not a number is no row", "x 1 2 0 0 0\r\n0 1 2 0 0 0\r\n10 1 12 0 0 0\r\n", 2, ""},
        // A row's words all read: the first row's bad word says another kind of file,
        // a later row's names its line and word.
        {"a first row's word that is not a number", "0 1 2 0 x 0\r\n10 1 12 0 0 0\r\n", 0, "E_NOVALIDFILE"},
        {"a last row's word that is not a number", "0 1 2 0 0 0\r\n10 1 x2 0 0 0\r\n", 0,
         "c.hoz line 2: the word 3 'x2'"},
        // A falling chainage makes no element of negative length.
        {"a chainage falling on the second row", "10 1 2 0 0 0\r\n0 1 12 0 0 0\r\n", 0, "E_NOVALIDFILE"},
        // Until two elements have followed one another the rows may be another file's.
        {"a chainage falling on the third row", "0 1 2 0 0 0\r\n10 1 12 0 0 0\r\n5 1 7 0 0 0\r\n", 0, "E_NOVALIDFILE"},
        {"a chainage falling later", "0 1 2 0 0 0\r\n10 1 12 0 0 0\r\n20 1 22 0 0 0\r\n15 1 17 0 0 0\r\n", 0,
         "HOZ line 4: the chainage 15 lies before the chainage 20.000 of the row before."},
        // A row written twice adds nothing; one at the same chainage that
        // differs would make an element of no length.
        {"a row written twice", "0 1 2 0 0 0\r\n10 1 12 0 0 0\r\n10 1 12.0 0 0 0 label\r\n20 1 22 0 0 0\r\n", 3, ""},
        {"a row differing at the chainage of the row before",
         "0 1 2 0 0 0\r\n10 1 12 0 0 0\r\n20 1 22 0 0 0\r\n20 1 22 400 0 0\r\n30 1 32 0 0 0\r\n", 0,
         "HOZ line 4: the row at the chainage 20 differs from the row before at that chainage."},
        // An element is never shorter than the line between its points, an arc
        // never spans more than its diameter, and a straight ends no transition.
        {"a point farther than its chainage on the second row", "0 0 0 0 0 0\r\n10 0 20 0 0 0\r\n", 0, "E_NOVALIDFILE"},
        {"a point farther than its chainage later",
         "-10 0 -10 0 0 0\r\n0 0 0 0 0 0\r\n10 0 10 0 0 0\r\n20 0 40 0 0 0\r\n", 0,
         "HOZ line 4: the point lies 30.000 from the point before, farther than the 10.000 its chainage gives."},
        {"an arc narrower than its chord", "-10 0 -10 0 0 0\r\n0 0 0 0 0 0\r\n10 0 10 4 0 0\r\n30 0 28 0 0 0\r\n", 0,
         "farther than an arc of radius 4.000 reaches"},
        {"a straight with an end radius", "0 0 0 0 300 0\r\n10 0 10 0 0 0\r\n", 0, "E_NOVALIDFILE"},
        // A transition whose row gives its radii is A² times the change of
        // curvature long: 120² / 400 = 36.
        {"a transition from a straight to its end radius", "0 0 0 0 400 120\r\n36 0 36 0 0 0\r\n", 2, ""},
        {"a transition to a straight", "0 0 0 400 0 120\r\n36 0 36 0 0 0\r\n", 2, ""},
        {"a transition too short for its parameter", "0 0 0 0 400 120\r\n30 0 30 0 0 0\r\n", 0, "E_NOVALIDFILE"},
        {"a transition too long for its parameter later",
         "-10 0 -10 0 0 0\r\n0 0 0 0 0 0\r\n10 0 10 0 0 0\r\n20 0 20 400 0 120\r\n60 0 60 0 0 0\r\n", 0,
         "HOZ line 5: a transition of parameter 120.000 between its radii is 36.000 long, not the 40.000"},
        {"empty", "", 0, ""},
        {"no rows", "HOZ\r\n1 2 3\r\n", 0, "E_NOVALIDFILE"},
        {"equal radii on a transition", "0 0 0 300 -300 0\r\n50 0 50 0 0 0\r\n", 0, "same size"},
        // A row is a row whatever word failed, its chainage included: a
        // spoilt last row would leave the plan short. A word reads whole.
        {"a spoilt chainage on the last row", "0 1 2 0 0 0\r\n10 1 12 0 0 0\r\n   *******   1 22 0 0 0\r\n", 0,
         "c.hoz line 3: the word 1 '*******' is not a number"},
        {"a chainage as nan", "0 1 2 0 0 0\r\nnan 1 12 0 0 0\r\n20 1 22 0 0 0\r\n", 0,
         "c.hoz line 2: the word 1 'nan' is not a number"},
        {"thousands grouped", "0 1 2 0 0 0\r\n10 1 12 0 0 0\r\n20 1 1,022 0 0 0\r\n", 0,
         "c.hoz line 3: the word 3 '1,022' is not a number"},
        {"a word with text after its number", "0 1 2 0 0 0\r\n10 1 12 0 0 0\r\n20 1 22m 0 0 0\r\n", 0,
         "c.hoz line 3: the word 3 '22m' is not a number"},
        // Page counts standing alone, wherever they stand.
        {"page counts", "2\r\n0 1 2 0 0 0\r\n   2\r\n2 / 2\r\n- 2 -\r\n\f\r\n10 1 12 0 0 0\r\n2\r\n", 2, ""},
    };
    ExpectPlanCases(Entry::ImportHzAligment, "c.hoz", cases);
}

}  // namespace
