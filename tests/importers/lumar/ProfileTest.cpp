#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "importers/lumar/Entry.h"
#include "tests/support/ChainCheck.h"
#include "tests/support/KtTestEnv.h"

namespace {

namespace Entry = Lumar::Entry;
using LumarProfile = KtTest;

struct TExpect {
    double c, h, g, R, L;
};

void ExpectElements(const TVtElements& vt, const std::vector<TExpect>& want) {
    ASSERT_EQ(vt.size(), want.size() + 1);
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i + 1));
        const TVtElement& el = vt[i + 1];
        EXPECT_EQ(el.nNumber, static_cast<int32_t>(i + 1));
        EXPECT_NEAR(el.dChainage, want[i].c, 1e-9);
        EXPECT_NEAR(el.dHeight, want[i].h, 1e-9);
        EXPECT_NEAR(el.dGrade, want[i].g, 1e-12);
        EXPECT_NEAR(el.dRadius, want[i].R, 1e-9);
        EXPECT_NEAR(el.dLength, want[i].L, 1e-9);
    }
}

// Height of the parabola through a vertex (c, h) between grades g1 and g2
// over tangent t, at chainage x: the tangent lines minus the offset
// (g1 - g2) (x - c + t)^2 / 4t, computed here, not by the reader.
double ParabolaAt(double c, double h, double g1, double g2, double t, double x) {
    const double u = x - (c - t);
    return h - t * g1 + g1 * u + (g2 - g1) * u * u / (4.0 * t);
}

TEST_F(LumarProfile, VerticesBecomeGradeLinesAndParabolas) {
    // A crest of tangent 25 at 100: grade line, curve, grade line, closing vertex.
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("a.ras", "0 10 0 0 x\n100 11 2500 25 x\n200 10 0 0 x\n"), 1))
        << Boxes();
    ExpectElements(
        vt, {{0, 10, 0.01, 0, 75}, {75, 10.75, 0.01, -2500, 50}, {125, 10.75, -0.01, 0, 75}, {200, 10, 0, 0, 0}});
}

TEST_F(LumarProfile, NeighbouringCurvesFollowTheParabolaThroughEachVertex) {
    // Vertices 0/100, 200/104 (crest t 40), 400/100 (sag t 50), 500/103 (crest
    // t 30, meeting the next curve at 530), 600/102 (t 70), 800/102; each
    // parameter is the curve's length over its change of grade.
    const std::string text =
        "*  c h v t x\n"
        "0 100 0 0 0\n"
        "200 104 2000 40 0\n"
        "400 100 2000 50 0\n"
        "500 103 1500 30 0\n"
        "600 102 14000 70 0\n"
        "800 102 0 0 0\n";
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("b.ras", text), 1)) << Boxes();
    ChainCheck::ExpectProfileChained(vt, 1e-9);
    // Curves whose tangents meet within 0.001 get no grade line between them.
    for (const char* vertex : {"600 102", "600.0005 102"}) {
        std::string t = text;
        t.replace(t.find("600 102"), 7, vertex);
        TVtElements v2;
        ASSERT_TRUE(Entry::ImportVtAligment(v2, Write("b2.ras", t), 1)) << Boxes();
        ASSERT_EQ(v2.size(), 10u) << vertex;  // 3 lines, 4 curves, 1 line, closing vertex
        EXPECT_NE(v2[6].dRadius, 0.0) << vertex;
        EXPECT_NE(v2[7].dRadius, 0.0) << vertex;
    }
    // The crest at 200 against its own parabola, sampled.
    const double g1 = 4.0 / 200.0, g2 = -4.0 / 200.0;
    for (double x = 165; x <= 235; x += 7) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(ChainCheck::HeightAt(vt, x), ParabolaAt(200, 104, g1, g2, 40, x), 1e-9);
    }
    EXPECT_LT(vt[2].dRadius, 0.0);  // crest
    EXPECT_GT(vt[4].dRadius, 0.0);  // sag
    EXPECT_EQ(vt.back().dLength, 0.0);
    EXPECT_NEAR(vt.back().dChainage, 800, 1e-9);
    EXPECT_NEAR(vt.back().dHeight, 102, 1e-9);
}

// Vertices stand in their place: one given twice is passed over, one at the
// station of the one before with other values, or behind it, refuses the file.
TEST_F(LumarProfile, AVertexGivenTwiceIsPassedOver) {
    const std::string a = "0 10 0 0 x\n", b = "100 11 2500 25 x\n", c = "200 10 0 0 x\n";
    for (const std::string& text :
         {a + a + b + c, a + b + b + c, a + b + "100 11 2500 25 other\n" + c, a + b + c + c}) {
        SCOPED_TRACE(text);
        TVtElements vt;
        ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("t.ras", text), 1)) << Boxes();
        ExpectElements(
            vt, {{0, 10, 0.01, 0, 75}, {75, 10.75, 0.01, -2500, 50}, {125, 10.75, -0.01, 0, 75}, {200, 10, 0, 0, 0}});
    }
    for (const std::string& text : {a + b + "100 11.5 2500 25 x\n" + c, a + b + "100 11 2000 25 x\n" + c, a + c + b}) {
        SCOPED_TRACE(text);
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("t.ras", text), 1));
        // Before two vertices a row going back says another kind of file.
        if (text.find("100 11") < text.find("200 10")) EXPECT_NE(Boxes().find("line 3"), std::string::npos) << Boxes();
    }
}

TEST_F(LumarProfile, RowsAndCurvesThatCannotBeKept) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        std::vector<TExpect> want;
        const char* log;
    } cases[] = {
        {"a curve at the first vertex is ignored",
         "0 10 900 20 0\n100 11 0 0 0\n",
         true,
         {{0, 10, 0.01, 0, 100}, {100, 11, 0, 0, 0}},
         "first vertex"},
        {"a curve at the last vertex is ignored",
         "0 10 0 0 0\n100 11 900 20 0\n",
         true,
         {{0, 10, 0.01, 0, 100}, {100, 11, 0, 0, 0}},
         "last vertex"},
        {"a curve between equal grades is a grade line",
         "0 10 0 0 0\n100 11 900 20 0\n200 12 0 0 0\n",
         true,
         {{0, 10, 0.01, 0, 80}, {80, 10.8, 0.01, 0, 40}, {120, 11.2, 0.01, 0, 80}, {200, 12, 0, 0, 0}},
         ""},
        {"one vertex", "0 10 0 0 0\n", false, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVtElements vt;
        EXPECT_EQ(Entry::ImportVtAligment(vt, Write("c.ras", c.text), 1), c.ok);
        EXPECT_EQ(Boxes(), "");
        if (c.ok) ExpectElements(vt, c.want);
        if (*c.log) EXPECT_NE(Log().find(c.log), std::string::npos) << Log();
    }
}

// A vertex dropped at either end would leave no gap to be seen: a row that
// starts with a chainage reads whole or refuses the file.
TEST_F(LumarProfile, ARowWithAWordThatDoesNotReadOrShortOfOneRefusesTheFile) {
    const struct {
        const char* text;
        const char* box;
    } cases[] = {
        {"0 O 0 0 x\n100 11 2500 25 x\n200 10 0 0 x\n", "E_NOVALIDFILE"},
        {"0 10 0 0 x\n100 11 2500 25 x\n200 10 O 0 x\n", "c.ras line 3: the parameter 'O' is not a number"},
        // A vertex that lost a value is a row all the same.
        {"0 0 0 x\n100 11 2500 25 x\n200 10 0 0 x\n", "E_NOVALIDFILE"},
        {"0 10 0 0 x\n100 11 25 x\n200 10 0 0 x\n", "E_NOVALIDFILE"},
        {"0 10 0 0 x\n100 11 2500 25 x\n200 10 0 0\n",
         "Line 3 is not a valid grade row: it holds 4 values, five needed"},
        // A value reads whole: heights printed with their thousands grouped
        // are not 1, nor is a spoilt chainage a line passed over.
        {"0 1,010.000 0 0 x\n100 1,011.000 2500 25 x\n200 1,010.000 0 0 x\n", "E_NOVALIDFILE"},
        {"0 1010.000 0 0 x\n100 1011.000 2500 25 x\n200 1,010.000 0 0 x\n",
         "c.ras line 3: the height '1,010.000' is not a number"},
        {"0 10 0 0 x\n100 11 2500 25 x\n******* 10 0 0 x\n", "c.ras line 3: the chainage '*******' is not a number"},
        {"0 10 0 0 x\n100 11 2500 25 x\n200 10 0 0x x\n", "c.ras line 3: the tangent length '0x' is not a number"},
        {"0 10 0 0 x\n100 11 2500 25x x\n200 10 0 0 x\n",
         "E_NOVALIDFILE"},  // another file's number, before two vertices
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("c.ras", c.text), 1)) << c.text;
        ASSERT_EQ(boxes->shown.size(), 1u) << c.text;
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
    }
}

// A parabola of parameter v between grades g1 and g2 is v |g1 - g2| long:
// a tangent length that says otherwise refuses the file, as not valid
// until two elements have been made.
TEST_F(LumarProfile, ACurveLongerOrShorterThanItsParameterMakesRefusesTheFile) {
    const struct {
        const char* text;
        const char* box;
    } cases[] = {
        {"0 10.00 0 0 x\n100 11.00 2500 40 x\n200 10.00 0 0 x\n", "E_NOVALIDFILE"},
        {"0 10.00 0 0 x\n100 11.00 2500 10 x\n200 10.00 0 0 x\n", "E_NOVALIDFILE"},
        {"0 10.00 0 0 x\n100 11.00 0 0 x\n200 12.00 0 0 x\n300 13.00 2500 40 x\n400 12.00 0 0 x\n",
         "RAS line 4: a curve of parameter 2500.000 between the grades 0.0100 and -0.0100 is 50.000 long, not twice "
         "its tangent length 40.000."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("p.ras", c.text), 1));
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
    }
}

// Curves that overlap refuse the file: by the overlap once two elements have
// been made, as not valid before (the rows may be of another kind of file).
TEST_F(LumarProfile, OverlappingCurvesRefuseTheFile) {
    const struct {
        const char* text;
        const char* box;
    } cases[] = {
        // tangent beyond the next vertex
        {"0 10 0 0 0\n100 11 2500 60 0\n150 9.1 0 0 0\n", "E_VT_CURVES_OVERLAP 100.000"},
        // tangent back beyond the vertex before
        {"-100 9 0 0 0\n0 10 0 0 0\n100 11 0 0 0\n130 10.04 2500 40 0\n300 10.04 0 0 0\n",
         "E_VT_CURVES_OVERLAP 130.000"},
        // two curves overlap
        {"0 10 0 0 0\n100 11 2500 30 0\n150 10.3 2500 30 0\n300 11.8 0 0 0\n", "E_VT_CURVES_OVERLAP 100.000"},
        // tangent back beyond the first vertex
        {"0 10 0 0 0\n30 10.3 2500 40 0\n300 10.3 0 0 0\n", "E_NOVALIDFILE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("d.ras", c.text), 1));
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
        EXPECT_EQ(boxes->shown.size(), 1u);
    }
}

}  // namespace
