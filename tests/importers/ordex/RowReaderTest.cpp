#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "OrdexTestEnv.h"
#include "importers/common/ElementRows.h"
#include "importers/ordex/Entry.h"
#include "tests/support/CurveVertices.h"

namespace {

namespace Entry = Ordex::Entry;
constexpr double kPi = 3.14159265358979323846;

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    const std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

TEST(OrdexRowTokens, CutAtRunsOfBlanksCommasAndTabs) {
    using V = std::vector<std::string>;
    const struct {
        const char* line;
        V tokens;
    } cases[] = {
        {"1 2  3", V{"1", "2", "3"}},
        {"1,2,,3", V{"1", "2", "3"}},
        {"1\t2\t\t3", V{"1", "2", "3"}},
        {"1 ,\t2, \t3", V{"1", "2", "3"}},
        {" ,\t1 2,3 \t, ", V{"1", "2", "3"}},
        {"-1.5e2,+.5", V{"-1.5e2", "+.5"}},
        {",", V{}},
        {"\t", V{}},
        {"\f1\f2", V{"1", "2"}},
        {"   ", V{}},
        {"", V{}},
        {"x", V{"x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ElementRows::Tokens(c.line), c.tokens) << "'" << c.line << "'";
}

using OrdexPlan = OrdexTest;

TEST_F(OrdexPlan, ReadsTheListingAndEveryElementMeetsTheNext) {
    THzElements hz;
    TStaEquations staEq(3);
    std::string sName;
    ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Data("eje.txt"), 1));
    EXPECT_EQ(sName, "eje");
    EXPECT_TRUE(staEq.empty());
    ASSERT_EQ(hz.size(), 6u);
    const double radii[] = {0, 0.001, 450, 450, 0};
    const double params[] = {0, 150, 0, 150, 0};
    const double lengths[] = {100, 50, 82.5, 50, 80};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(hz[i].nNumber, i);
        EXPECT_EQ(hz[i].dRadius, radii[i - 1]);
        EXPECT_EQ(hz[i].dA, params[i - 1]);
        EXPECT_EQ(hz[i].dLength, lengths[i - 1]);
        EXPECT_EQ(hz[i].eKind, hkByGeometry);
    }
    EXPECT_NEAR(hz[1].dStartAzimuth, kPi / 2, 1e-12);
    Chained::ExpectChained(hz, 2e-4);
    // The two caption lines are logged, no box.
    EXPECT_TRUE(boxes->shown.empty());
    const std::string log = Log();
    EXPECT_NE(log.find("Msg eje.txt: 2 lines passed over (no element number): 1, 3\r\n"), std::string::npos) << log;
}

TEST_F(OrdexPlan, OneRowMapsEachValueToItsField) {
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    ASSERT_TRUE(Entry::ImportHzAligment(
        hz, staEq, sName, Write("row.txt", "3, 1250.000\t5000.000 ,2000.000,100.0000 -450.000,-150.000 82.5,9,9\n"),
        1));
    ASSERT_EQ(hz.size(), 2u);
    const THzElement& el = hz[1];
    EXPECT_EQ(el.nNumber, 3);
    EXPECT_EQ(el.dStartChainage, 1250.0);
    EXPECT_EQ(el.dStartX, 5000.0);
    EXPECT_EQ(el.dStartY, 2000.0);
    EXPECT_NEAR(el.dStartAzimuth, kPi / 2, 1e-12);
    EXPECT_EQ(el.dRadius, -450.0);
    EXPECT_EQ(el.dA, 150.0);  // never a cubic parabola
    EXPECT_EQ(el.dLength, 82.5);
}

// Each row starts from nothing: fields are never carried over from the row
// before, and a one-character last value fills its own field.
TEST_F(OrdexPlan, RowsAreIndependentAndNumbersRoundHalfToEven) {
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    const std::string text =
        "2.5 10 1 2 0 300 0 7\r\n"
        "\r\n"
        "   \t \r\n"
        ",\r\n"
        "3.5 20 1 2 0 0 0 5\r\n"
        "-0.5 30 1 2 0 0 0 0";  // no line end after the last row
    ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Write("rows.txt", text), 1));
    ASSERT_EQ(hz.size(), 4u);
    EXPECT_EQ(hz[1].nNumber, 2);
    EXPECT_EQ(hz[2].nNumber, 4);
    EXPECT_EQ(hz[3].nNumber, 0);
    EXPECT_EQ(hz[2].dRadius, 0.0);  // not the 300 of the row before
    EXPECT_EQ(hz[2].dLength, 5.0);  // "5": the eighth value, not a jump
    EXPECT_EQ(hz[3].dLength, 0.0);
    EXPECT_EQ(hz[3].dStartChainage, 30.0);
}

// Rows stand in their place along the alignment: a row written twice adds
// nothing and is passed over (values past the eighth are not read); one
// starting before the row before, or at its start when that one has some
// length, refuses the file with both chainages.
TEST_F(OrdexPlan, ARowWrittenTwiceIsPassedOverOneGoingBackOrDifferingAtItsChainageRefuses) {
    const std::string a = "1 0 0 0 100 0 0 10\n", b = "2 10 10 0 100 0 0 10\n", c = "3 20 20 0 100 0 0 10\n";
    const struct {
        const char* name;
        std::string text;
        std::size_t elements;  // 0: refused
        const char* box;
    } cases[] = {
        {"a row written twice", a + b + b + c, 3, ""},
        {"a row written twice, other values after the eighth", a + b + "2,10,10.0,0,100,0,0,10,x\n" + c, 3, ""},
        {"a row of no length and the next at its chainage", a + b + "3 20 20 0 100 0 0 0\n4 20 20 0 100 0 0 10\n", 4,
         ""},
        {"rows swapped", a + c + b, 0, "Plan line 3: the start chainage 10 lies before the start chainage 20.000"},
        {"a row differing at the chainage of the row before", a + b + c + "4 20 20 0 100 300 0 10\n", 0,
         "Plan line 4: the row at the start chainage 20 differs from the row before at that chainage."},
        {"the second row going back", b + a, 0, "E_NOVALIDFILE"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        boxes->shown.clear();
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_EQ(Entry::ImportHzAligment(hz, staEq, sName, Write("order.txt", k.text), 1), k.elements > 0);
        if (k.elements > 0) EXPECT_EQ(hz.size(), k.elements + 1);
        if (*k.box)
            EXPECT_NE(Boxes().find(k.box), std::string::npos) << Boxes();
        else
            EXPECT_EQ(Boxes(), "");
    }
}

TEST_F(OrdexPlan, ShortRowsAreRefusedWithTheirLine) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"seven values", "1 0 0 0 0 0 0 10\n2 10 0 0 0 0 0\n"},
        // One or two bare whole numbers standing alone are a page count.
        {"number and one value", "1 0 0 0 0 0 0 10\n1 2.000\n"},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, Write("short.txt", c.text), 1)) << c.name;
        ASSERT_EQ(boxes->shown.size(), 1u) << c.name;
        EXPECT_NE(Boxes().find("Unhandler Error in ImportHzAligment"), std::string::npos) << Boxes();
        EXPECT_NE(Boxes().find("is not a valid plan row: it holds"), std::string::npos) << Boxes();
    }
}

// Before any row a short row or a value that does not read says the file is
// of another kind; after one, the row is refused naming its line and value.
TEST_F(OrdexPlan, AFirstRowThatDoesNotReadIsAnotherKindOfFileALastOneIsRefused) {
    const struct {
        const char* name;
        std::string text;
        const char* box;
    } cases[] = {
        {"a short first row", "1 2.000\n2 10 0 0 0 0 0 10\n", "E_NOVALIDFILE"},
        {"a first row's value", "1 0 0 O 0 0 0 10\n2 10 0 0 0 0 0 10\n", "E_NOVALIDFILE"},
        {"a last row's value", "1 0 0 0 0 0 0 10\n2 10 0 0 0 0 0 1O\n",
         "row.txt line 2: the length '1O' is not a number"},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, Write("row.txt", c.text), 1)) << c.name;
        ASSERT_EQ(boxes->shown.size(), 1u) << c.name;
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << c.name << ": " << Boxes();
    }
}

// A page count standing alone, or a form feed, is passed over wherever it
// stands: before the rows, between them and after the last.
TEST_F(OrdexPlan, PageCountsStandingAloneArePassedOver) {
    const std::string base = ReadBytes(Data("eje.txt"));
    const std::string row3 = "3  150.0000";
    ASSERT_NE(base.find(row3), std::string::npos);
    for (const std::string page : {"   2", "2 / 2", "- 2 -", "2 de 2", "\f", "\f   2"}) {
        SCOPED_TRACE("'" + page + "'");
        std::string text = page + "\r\n" + base;
        text.insert(text.find(row3), page + "\r\n\f");
        text += page + "\r\n" + page;
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Write("eje.txt", text), 1)) << Boxes();
        ASSERT_EQ(hz.size(), 6u);
        EXPECT_EQ(hz[3].dStartChainage, 150.0);
        EXPECT_EQ(hz[5].dLength, 80.0);
        Chained::ExpectChained(hz, 2e-4);
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// Where blanks part the values, a value with its thousands grouped is one
// value: read at its comma as two, every value after it would move on.
TEST_F(OrdexPlan, AValueWithItsThousandsGroupedRefusesTheFile) {
    const std::string base = ReadBytes(Data("eje.txt"));
    const struct {
        const char* from;
        const char* to;
        const char* box;
    } cases[] = {
        {"5149.9846", "5,149.9846", "eje.txt line 6: the X '5,149.9846' is not a number"},
        {"1973.3692", "1,973.3692", "eje.txt line 8: the Y '1,973.3692' is not a number"},
        {"5000.0000", "5,000.0000", "E_NOVALIDFILE"},  // the first row: another kind of file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = base;
        text.replace(text.find(c.from), std::string_view(c.from).size(), c.to);
        boxes->shown.clear();
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, Write("eje.txt", text), 1));
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
    }
}

TEST_F(OrdexPlan, EmptyFilesAnswerFalseWithoutABoxCaptionsOnlyAreNotValid) {
    for (const std::string text : {"", "\r\n  \r\n", " , \t\n"}) {
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, Write("empty.txt", text), 1)) << text;
        EXPECT_EQ(hz.size(), 1u);
    }
    EXPECT_TRUE(boxes->shown.empty());
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, Write("words.txt", "Planta\r\nN PK X Y\r\n"), 1));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(Boxes(), "E_NOVALIDFILE|");
}

TEST_F(OrdexPlan, MissingFileIsReported) {
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, Data("no-such.txt"), 1));
    EXPECT_NE(Boxes().find("Unhandler Error in ImportHzAligment"), std::string::npos) << Boxes();
}

using OrdexProfile = OrdexTest;

TEST_F(OrdexProfile, ReadsTheListingAndTheCurvesAreTangent) {
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Data("rasante.txt"), 1));
    ASSERT_EQ(vt.size(), 6u);
    EXPECT_EQ(vt[2].nNumber, 2);
    EXPECT_EQ(vt[2].dChainage, 50.0);
    EXPECT_EQ(vt[2].dHeight, 101.0);
    EXPECT_EQ(vt[2].dGrade, 0.02);
    EXPECT_EQ(vt[2].dRadius, -2000.0);
    EXPECT_EQ(vt[2].dLength, 80.0);
    EXPECT_EQ(vt[2].dGrade2, 0.0);
    Chained::ExpectProfileChained(vt, 1e-9);
}

// Curves under a metre with heights and grades printed rounded: the grades
// either side of a curve then differ by more than its length makes, yet its
// vertex stays between its ends, on its entry grade.
TEST_F(OrdexProfile, AShortCurveAtRoundedValuesKeepsItsVertexInside) {
    for (const double R : {50000.0, -30000.0})
        for (const double L : {0.5, 0.7, 0.9}) {
            SCOPED_TRACE(std::to_string(R) + " " + std::to_string(L));
            const double g1 = 0.03124;
            const TShortCurve c = ShortCurve(300, 100 + g1 * 300, g1, R, L);
            const std::string text = ShortCurveListing("LISTADO DE RASANTE\n", "%d %.3f %.3f %.4f %.0f %.3f\n", c);
            TVtElements vt;
            ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("short.txt", text), 1)) << Boxes();
            ExpectVertexInsideTheCurve(vt, dir / "short.xml", c, 0.002);
        }
}

TEST_F(OrdexProfile, RowsOfFiveValuesAreRefused) {
    TVtElements vt;
    EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("short.txt", "1 0 100 0.02 0 50\n2 50 101 0.02 0\n"), 1));
    EXPECT_NE(Boxes().find("Unhandler Error in ImportVtAligment"), std::string::npos) << Boxes();
    EXPECT_NE(Boxes().find("Line 2 is not a valid profile row: it holds 5 values, 6 needed"), std::string::npos)
        << Boxes();
}

// A row that cannot follow the one before refuses the file: as not valid
// until two rows of some length have followed one another (another file's
// rows), by its reason after that. Rows may leave a gap; a last row may have
// no length, and so may a grade line between touching curves, which the
// next curve follows at its chainage.
TEST_F(OrdexProfile, ARowThatCannotFollowTheOneBeforeRefusesTheFile) {
    const struct {
        const char* name;
        const char* text;
        const char* box;  // "" for a file read
    } cases[] = {
        {"chained, the last of no length", "1 0 100 0 0 50\n2 50 100 0 0 50\n3 100 100 0 0 0\n", ""},
        {"a gap, a circular curve's length taken whole", "1 0 100 0 0 50\n2 60 100 0 -500 -40\n3 100 100 0 0 0\n", ""},
        {"rounded chainages", "1 0 100 0 0 50\n2 49.9995 100 0 0 50\n", ""},
        {"a second row within the first", "1 0 100 0 0 50\n2 40 100 0 0 50\n", "E_NOVALIDFILE"},
        {"a row after one of no length", "1 0 100 0 0 0\n2 10 100 0 0 50\n", "E_NOVALIDFILE"},
        {"a later row within the one before", "1 0 100 0 0 50\n2 50 100 0 0 50\n3 90 100 0 0 50\n",
         "Profile line 3: the chainage 90.000 lies within the element before, which ends at 100.000."},
        {"touching curves with a grade line of no length between them",
         "1 0 100 0.02 0 50\n2 50 101 0.02 -2000 40\n3 90 101.4 0 0 0\n4 90 101.4 0 2000 40\n5 130 101.8 0.02 0 50\n",
         ""},
        {"the next curve at the rounded chainage of a row of no length",
         "1 0 100 0.02 0 50\n2 50 101 0.02 -2000 40\n3 90.001 101.4 0 0 0.000\n4 90.000 101.4 0 2000 40\n", ""},
        {"a later row after one of no length", "1 0 100 0 0 50\n2 50 100 0 0 50\n3 100 100 0 0 0\n4 110 100 0 0 50\n",
         "Profile line 4: the element before it at 100.000 has no length"},
        {"two rows of no length", "1 0 100 0 0 50\n2 50 100 0 0 50\n3 100 100 0 0 0\n4 100 100 0 0 0\n",
         "Profile line 4: the element before it at 100.000 has no length"},
        // A row written twice adds nothing; one differing starts within the one before.
        {"a row written twice", "1 0 100 0 0 50\n2 50 100 0 0 50\n2 50 100.0 0 0 50 x\n3 100 100 0 0 0\n", ""},
        {"a row differing at the chainage of the row before",
         "1 0 100 0 0 50\n2 50 100 0 0 50\n2 50 100 0 -500 50\n3 100 100 0 0 0\n",
         "Profile line 3: the chainage 50.000 lies within the element before"},
        {"a row after one of no length before the rows show a listing",
         "1 0 100 0 0 50\n2 50 100 0 0 0\n3 60 100 0 0 50\n", "E_NOVALIDFILE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_EQ(Entry::ImportVtAligment(vt, Write("follow.txt", c.text), 1), !*c.box);
        if (*c.box)
            EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
        else
            EXPECT_EQ(Boxes(), "");
    }
}

using OrdexSections = OrdexTest;

struct TExpectPoint {
    double dOffset, dHeight;
};

void ExpectSection(const TCrossSection& sec, double dChainage, const std::vector<TExpectPoint>& points) {
    EXPECT_DOUBLE_EQ(sec.dChainage, dChainage);
    ASSERT_EQ(sec.Layers.size(), 1u);
    EXPECT_EQ(sec.Layers[0].nLayer, 3);
    ASSERT_EQ(sec.Layers[0].Points.size(), points.size()) << "section " << dChainage;
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ(sec.Layers[0].Points[i].dOffset, points[i].dOffset);
        EXPECT_DOUBLE_EQ(sec.Layers[0].Points[i].dHeight, points[i].dHeight);
    }
}

TEST_F(OrdexSections, ReadsStationsAndPointsIntoTheFourthLayer) {
    TCrossSections cr;
    ASSERT_TRUE(Entry::ImportCrAligment(cr, Data("secciones.txt"), 1));
    ASSERT_EQ(cr.LayerDefs.size(), 4u);
    EXPECT_EQ(cr.LayerDefs[0].sName, "Taludes");
    EXPECT_EQ(cr.LayerDefs[1].sName, "Cunetas");
    EXPECT_EQ(cr.LayerDefs[2].sName, "Subrasante");
    EXPECT_EQ(cr.LayerDefs[3].sName, "Rasante");
    ASSERT_EQ(cr.Sections.size(), 5u);
    ExpectSection(cr.Sections[0], 20, {{-6.5, 99.65}, {-3.5, 100.33}, {0, 100.4}, {3.5, 100.33}, {6.5, 99.65}});
    EXPECT_DOUBLE_EQ(cr.Sections[4].dChainage, 100);
    EXPECT_EQ(cr.LayerDefs[3].Names.size(), 5u);  // the first section names the layer's points
}

TEST_F(OrdexSections, LiteralLineRules) {
    const std::string text =
        "Secciones del eje 1\r\n"  // words: passed over
        "-9 50\r\n"                // a point before the first station: section 0
        "1+250,5\r\n"
        "-3.5 100,25\r\n"
        "\r\n"
        "Hoja\t2\r\n"      // a page footer: passed over
        "0  100.40 x\r\n"  // values past the second ignored
        "PK 1+255\r\n"     // passed over
        "3.5 100.25\r\n"
        "1+258\r\n"  // a station without points starts no section
        "1+260\r\n"
        "0 101\r\n"
        "1+270";  // last line: starts no section
    TCrossSections cr;
    ASSERT_TRUE(Entry::ImportCrAligment(cr, Write("cr.txt", text), 1));
    ASSERT_EQ(cr.Sections.size(), 3u);
    ExpectSection(cr.Sections[0], 0, {{-9, 50}});
    ExpectSection(cr.Sections[1], 1250.5, {{-3.5, 100.25}, {0, 100.4}, {3.5, 100.25}});
    ExpectSection(cr.Sections[2], 1260, {{0, 101}});
    const std::string log = Log();
    EXPECT_NE(log.find("Msg cr.txt: 3 lines passed over (neither a station nor a point): 1, 6, 8\r\n"),
              std::string::npos)
        << log;
    EXPECT_TRUE(boxes->shown.empty());
    // TAB is no separator here: "-3.5<TAB>100.30" is one value, no number,
    // and the line starts as a point does: it refuses the file, never drops
    // the point.
    ASSERT_FALSE(Entry::ImportCrAligment(cr, Write("tab.txt", "1250\r\n-3.5 100.25\r\n-3.5\t100.30\r\n"), 1));
    EXPECT_EQ(Boxes(), "E_NOVALIDFILE|");
    EXPECT_NE(Log().find("tab.txt line 3: the station '-3.5\t100.30' is not a number"), std::string::npos) << Log();
}

// Sections run along the alignment, one a station; the points before the
// first station are a section at 0.
TEST_F(OrdexSections, ASectionNotBeyondTheOneBeforeRefusesTheFile) {
    const struct {
        const char* name;
        const char* text;
        const char* box;
    } cases[] = {
        {"a second station going back", "20\n0 1\n10\n0 1\n30\n0 1\n", "E_NOVALIDFILE"},
        {"a station repeated", "20\n0 1\n20\n0 1\n30\n0 1\n", "E_NOVALIDFILE"},
        {"a station below the points before the first", "0 1\n-5\n0 1\n", "E_NOVALIDFILE"},
        {"a later station going back", "20\n0 1\n30\n0 1\n25\n0 1\n",
         "Line 5: the station 25 does not lie beyond the section before."},
        // An offset alone after a station is a point short of its height.
        {"a first point short of a value", "20\n-6.5\n0 1\n30\n0 1\n", "E_NOVALIDFILE"},
        {"a later point short of a value", "20\n0 1\n30\n0 1\n40\n-6.5\n0 1\n50\n0 1\n",
         "Line 6: the station -6.5 does not lie beyond the station before."},
        // Where stations print as kilometres "+" metres, a number alone
        // without "+" is a point short of its height, whatever its value.
        {"a point short of its height among plus stations",
         "0+000\n0 1\n0+010\n0 1\n0+015\n-6,50 99,650\n0,00 100,400\n6,50\n0+020\n-6,50 99,650\n0,00 100,400\n6,50 99,650\n"
         "0+040\n0,00 100,400\n",
         "Line 8 is not a valid point row: it holds 1 values, 2 needed"},
        // A section's points run across it: a point whose offset goes back
        // stands out of its place (the last point of a section swapped with
        // the next station moves into that section).
        {"a point moved into the next section",
         "0+000\n0 1\n0+010\n0 1\n0+015\n-6,50 99,650\n0,00 100,400\n0+020\n6,50 99,650\n-6,50 99,650\n0,00 100,400\n6,50 99,650\n"
         "0+040\n0,00 100,400\n",
         "Line 10: the offset -6,50 lies before the offset 6.500 of the point before."},
        {"two points swapped",
         "0+000\n-6,50 99,650\n0,00 100,400\n0+020\n-6,50 99,650\n0,00 100,400\n"
         "0+040\n0,00 100,400\n6,50 99,650\n-6,50 99,650\n",
         "Line 10: the offset -6,50 lies before the offset 6.500 of the point before."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        TCrossSections cr;
        EXPECT_FALSE(Entry::ImportCrAligment(cr, Write("back.txt", c.text), 1));
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
    }
}

// A station that overflowed its print width or had no value ("*******",
// "-------" alone where a station stands, points after it) refuses the file,
// as does a value read in part; a rule before a station, a page count
// standing alone where stations print as kilometres and metres, and a form
// feed are passed over.
TEST_F(OrdexSections, ASpoiltStationRefusesThePageLinesAroundItDoNot) {
    const std::string base = ReadBytes(Data("secciones.txt"));
    const struct {
        const char* name;
        std::string text;
        const char* box;  // "" for the clean file's sections
    } cases[] = {
        {"the first station as asterisks", Replace(base, "0+020", "*******"), "E_NOVALIDFILE"},
        {"the first station as dashes", Replace(base, "0+020", "-------"), "E_NOVALIDFILE"},
        {"a later station as asterisks", Replace(base, "0+080", "*******"),
         "secciones.txt line 20: the station '*******' is not a number"},
        {"a later station as nan", Replace(base, "0+080", "nan"),
         "secciones.txt line 20: the station 'nan' is not a number"},
        {"a station in part", Replace(base, "0+080", "0+080x"),
         "secciones.txt line 20: the station '0+080x' is not a number"},
        {"a height with its thousands grouped", Replace(base, "0,00 101,600", "0,00 1,101.600"),
         "secciones.txt line 23: the height '1,101.600' is not a number"},
        {"rules before stations", Replace(Replace(base, "0+020", "-------\r\n0+020"), "0+080", "*******\r\n0+080"), ""},
        {"page counts and form feeds",
         Replace(Replace(base, "0+040", "   2\r\n\f\r\n2 / 5\r\n\f0+040"), "0+060", "- 3 -\r\n0+060") + "   4\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        TCrossSections cr;
        const bool bRead = Entry::ImportCrAligment(cr, Write("secciones.txt", c.text), 1);
        if (*c.box) {
            EXPECT_FALSE(bRead);
            EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
            continue;
        }
        ASSERT_TRUE(bRead) << Boxes();
        ASSERT_EQ(cr.Sections.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_DOUBLE_EQ(cr.Sections[i].dChainage, 20.0 * (i + 1));
            ASSERT_EQ(cr.Sections[i].Layers.size(), 1u);
            EXPECT_EQ(cr.Sections[i].Layers[0].Points.size(), 5u);
        }
    }
}

TEST_F(OrdexSections, OneSectionOrNoneAnswersFalse) {
    const struct {
        const char* name;
        std::string text;
        std::size_t nSections;
    } cases[] = {
        {"one section", "1+250,5\n-3.5 100,25\n0 100.40\n3.5 100.25\n1+260\n", 1},
        {"empty file", "", 0},
        {"stations only", "0+000\n0+020\n", 0},
    };
    for (const auto& c : cases) {
        TCrossSections cr;
        EXPECT_FALSE(Entry::ImportCrAligment(cr, Write("cr.txt", c.text), 1)) << c.name;
        EXPECT_EQ(cr.Sections.size(), c.nSections) << c.name;
    }
    EXPECT_TRUE(boxes->shown.empty());
}

}  // namespace
