// The alignment listing: columns from the dash rule, elements closed one row
// late, transitions solved from their neighbours, pages carried over.
#include <gtest/gtest.h>

#include <cmath>

#include "DorinTestEnv.h"
#include "importers/dorin/Entry.h"
#include "tests/support/ChainCheck.h"

namespace {

using DorinPlan = DorinTest;
// Radians in one gon: 200 gon make half a turn, so a listed 50 gon becomes pi / 4. The listings
// give azimuths in gon, the elements hold radians.
constexpr double kGon = M_PI / 200.0;

// The rule of the small listings below: eleven groups; columns 3 length,
// 4 station, 5 X, 6 Y, 7 radius, 8 A, 9 azimuth (gon).
const std::string kRule = "---- --- -------- ---------- --------- --------- -------- ------- ---------- --- ---\r\n";
//   1    2   3        4        5         6         7        8       9          10  11
std::string Row(const std::string& L, const std::string& st, const std::string& x, const std::string& y,
                const std::string& r, const std::string& a, const std::string& az) {
    // Right-aligns v in w characters, so a value ends under the last dash of its group in kRule.
    // Without std::min the unsigned w - v.size() would wrap to a huge count for a value longer
    // than w; such a value gets no padding and pushes the later columns to the right.
    auto col = [](const std::string& v, std::size_t w) { return std::string(w - std::min(w, v.size()), ' ') + v; };
    return "Ele  1   " + col(L, 8) + " " + col(st, 10) + " " + col(x, 9) + " " + col(y, 9) + " " + col(r, 8) + " " +
           col(a, 7) + " " + col(az, 10) + "\r\n";
}

TEST_F(DorinPlan, TwoPageListingGivesTheFiveElementsThatMeet) {
    THzElements hz;
    // Starts with three entries so that the empty() check below shows the reader clears what it is
    // handed.
    TStaEquations staEq(3);
    std::string sName;
    ASSERT_TRUE(Dorin::Entry::ImportHzAligment(hz, staEq, sName, Data("alineaciones.lst"), 1)) << Boxes();
    EXPECT_EQ(sName, "alineaciones");
    EXPECT_TRUE(staEq.empty());
    // Elements are held from index 1, so hz[i] is matched with expected[i - 1]. ASSERT stops here
    // because the loop would read past the end of a shorter list.
    ASSERT_EQ(UBound(hz), 5);
    // The azimuths follow from the geometry. The transition into the arc is 150 * 150 / 450 = 50
    // long and turns 50 / (2 * 450) rad = 3.5368 gon, from 50 to 53.5368. The arc turns 80 / 450
    // rad = 11.3177 gon, to 64.8545, and the transition out another 3.5368, to 68.3912.
    struct {
        int32_t nr;
        double st, len, radius, a, azGon;
    } const expected[] = {
        {1, 0.0, 100.0, 0.0, 0.0, 50.0},
        // From a straight: an infinite start radius turning right.
        {2, 100.0, 50.0, INFINITE_RADIUS, 150.0, 50.0},
        {3, 150.0, 80.0, 450.0, 0.0, 53.536776513},
        // Out of the arc: the arc's radius, across the page break.
        {4, 230.0, 50.0, 450.0, 150.0, 64.854461355},
        // Closed by the final row with its listed (empty) radius.
        {5, 280.0, 60.0, 0.0, 0.0, 68.391237868},
    };
    for (int i = 1; i <= 5; ++i) {
        const auto& e = expected[i - 1];
        SCOPED_TRACE(i);
        EXPECT_EQ(hz[i].nNumber, e.nr);
        EXPECT_DOUBLE_EQ(hz[i].dStartChainage, e.st);
        EXPECT_DOUBLE_EQ(hz[i].dLength, e.len);
        EXPECT_DOUBLE_EQ(hz[i].dRadius, e.radius);
        EXPECT_DOUBLE_EQ(hz[i].dA, e.a);
        EXPECT_NEAR(hz[i].dStartAzimuth, e.azGon * kGon, 1e-9);
    }
    // The accented "Círculo" in column 1 (Windows-1252) does not shift the columns.
    EXPECT_DOUBLE_EQ(hz[3].dStartX, 1106.709691);
    // Each element, integrated on its own, ends where the next begins.
    RefCurve::ExpectElementsMeet(hz, 1e-5);
}

// Each case varies the end of a plain table or what stands between its rows. The result must stay
// the same: 100 long from station 0, then 50 long from station 100.
TEST_F(DorinPlan, RowRulesOfTheTable) {
    struct Case {
        const char* what;
        std::string rows;
        std::vector<std::pair<double, double>> stationAndLength;
    };
    // A straight along X: at 100 gon, X grows with the station and Y stays 0. Each length is the
    // gap to the next station; fin has none because it only closes the element before it.
    const std::string line0 = Row("100.000", "0.000", "0.000", "0.000", "", "", "100.0000");
    const std::string line1 = Row("50.000", "100.000", "100.000", "0.000", "", "", "100.0000");
    const std::string fin = Row("", "150.000", "150.000", "0.000", "", "", "100.0000");
    const Case cases[] = {
        {"final row stores the pending element", line0 + line1 + fin, {{0, 100}, {100, 50}}},
        {"no final row: the last element is stored at the end of the file", line0 + line1, {{0, 100}, {100, 50}}},
        {"a row of length 0 without radius is passed over",
         line0 + Row("0.000", "100.000", "100.000", "0.000", "", "", "100.0000") + line1 + fin,
         {{0, 100}, {100, 50}}},
        // Every line is accounted for: a row after a page line is a row.
        {"a line of blanks among the rows is passed over",
         line0 + "      \t \r\n" + line1 + fin,
         {{0, 100}, {100, 50}}},
        {"a page count or a form feed standing alone among the rows is passed over",
         line0 + "   2\r\n\f\r\n" + line1 + "- 2 -\r\n" + fin,
         {{0, 100}, {100, 50}}},
        {"a new page's header and rule, the rows going on",
         line0 + "\fHead\r\n" + kRule + line1 + fin,
         {{0, 100}, {100, 50}}},
        {"a caption row (no number) is passed over",
         line0 + Row("Longitud", "P.K.", "X", "Y", "", "", "Azimut") + line1 + fin,
         {{0, 100}, {100, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        ASSERT_TRUE(
            Dorin::Entry::ImportHzAligment(hz, staEq, sName, Write("plan.lst", "Head\r\n" + kRule + c.rows), 0));
        // One more than the elements, as index 0 holds none. A passed-over line stored as an
        // element would show here.
        ASSERT_EQ(hz.size(), c.stationAndLength.size() + 1);
        for (std::size_t i = 0; i < c.stationAndLength.size(); ++i) {
            EXPECT_DOUBLE_EQ(hz[i + 1].dStartChainage, c.stationAndLength[i].first);
            EXPECT_DOUBLE_EQ(hz[i + 1].dLength, c.stationAndLength[i].second);
            EXPECT_NEAR(hz[i + 1].dStartAzimuth, M_PI / 2.0, 1e-12);  // 100 gon
        }
    }
}

// A row with a number in any column is an alignment point: a column of it
// that does not read refuses the listing, naming the line and the column.
TEST_F(DorinPlan, ARowWithABadColumnRefusesTheListing) {
    // Each case replaces one of these rows with a row that has a single unreadable column.
    // "5O.000" holds the letter O, so a value that merely starts with a digit must be refused, not
    // read as 5.
    const std::string line0 = Row("100.000", "0.000", "0.000", "0.000", "", "", "100.0000");
    const std::string line1 = Row("50.000", "100.000", "100.000", "0.000", "", "", "100.0000");
    const std::string fin = Row("", "150.000", "150.000", "0.000", "", "", "100.0000");
    struct Case {
        const char* what;
        std::string rows;
        // Middle part of the expected message. Lines count from the top of the file: Head is 1 and
        // the rule 2, so the rows stand at 3, 4 and 5.
        const char* report;
    } cases[] = {
        {"the first row's station", Row("100.000", "PK", "0.000", "0.000", "", "", "100.0000") + line1 + fin,
         "line 3: the station 'PK'"},
        {"the last element's length", line0 + Row("5O.000", "100.000", "100.000", "0.000", "", "", "100.0000") + fin,
         "line 4: the length '5O.000'"},
        {"a radius", line0 + Row("50.000", "100.000", "100.000", "0.000", "R450", "", "100.0000") + fin,
         "line 4: the radius 'R450'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes() gathers what has been shown so far; uncleared, the exact comparison below would
        // fail from the second case on.
        boxes->shown.clear();
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_FALSE(
            Dorin::Entry::ImportHzAligment(hz, staEq, sName, Write("plan.lst", "Head\r\n" + kRule + c.rows), 0));
        EXPECT_EQ(Boxes(), "Unhandler Error in ImportHzAligment\r\nType mismatch: plan.lst " + std::string(c.report) +
                               " is not a number|");
    }
}

// Rows stand in their place: a row above the rule, after the final row (a
// row whose length was left out ends the plan there), behind the row before
// or at its station refuses the listing; a row given twice is passed over.
TEST_F(DorinPlan, RowsStandInTheirPlace) {
    // Lengths and stations agree: 0 + 100 = 100, 100 + 50 = 150, 150 + 30 = 180. The third element
    // lets line1 and line2 be swapped while the first row stays in place.
    const std::string line0 = Row("100.000", "0.000", "0.000", "0.000", "", "", "100.0000");
    const std::string line1 = Row("50.000", "100.000", "100.000", "0.000", "", "", "100.0000");
    const std::string line2 = Row("30.000", "150.000", "150.000", "0.000", "", "", "100.0000");
    const std::string fin = Row("", "180.000", "180.000", "0.000", "", "", "100.0000");
    struct Case {
        const char* what;
        std::string text;
        const char* report;  // "" when it reads as the plain listing
    } cases[] = {
        {"the plain listing", "Head\r\n" + kRule + line0 + line1 + line2 + fin, ""},
        {"a row given twice", "Head\r\n" + kRule + line0 + line1 + line1 + line2 + fin + fin, ""},
        {"a footer after the final row",
         "Head\r\n" + kRule + line0 + line1 + line2 + fin + "\r\n  Fin del listado\r\n- 2 -\r\n", ""},
        {"a row above the rule", "Head\r\n" + line0 + kRule + line1 + line2 + fin,
         "line 2: a row stands above the table's rule"},
        {"a row below the final row", "Head\r\n" + kRule + line0 + line1 + fin + line2,
         "line 6: a row stands after the final row (line 5, the row whose length is left out)"},
        {"a length left out",
         "Head\r\n" + kRule + line0 + Row("", "100.000", "100.000", "0.000", "", "", "100.0000") + line2 + fin,
         "line 5: a row stands after the final row (line 4, the row whose length is left out)"},
        {"a row behind the one before", "Head\r\n" + kRule + line0 + line2 + line1 + fin,
         "line 5: the row at station 100.000 lies behind the station 150.000 of the row before it (line 4)"},
        {"a row at the station of the one before",
         "Head\r\n" + kRule + line0 + line1 + Row("40.000", "100.000", "100.000", "0.000", "", "", "100.0000") + fin,
         "line 5: the row at station 100.000 stands at the station 100.000 of the row before it (line 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes->shown.clear();
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        const bool bRead = Dorin::Entry::ImportHzAligment(hz, staEq, sName, Write("plan.lst", c.text), 0);
        if (*c.report == '\0') {
            ASSERT_TRUE(bRead) << Boxes();
            // A repeated line1 stored twice would make this 4 and move the last element. The
            // length of 30 comes from line2, and neither a second fin nor a footer may change it.
            ASSERT_EQ(UBound(hz), 3);
            EXPECT_DOUBLE_EQ(hz[3].dStartChainage, 150.0);
            EXPECT_DOUBLE_EQ(hz[3].dLength, 30.0);
        } else {
            EXPECT_FALSE(bRead);
            EXPECT_NE(Boxes().find("plan.lst " + std::string(c.report) + ": the file cannot be read."),
                      std::string::npos)
                << Boxes();
        }
    }
}

TEST_F(DorinPlan, ValueStickingOutOfItsColumnIsCut) {
    // The length "51000.000" begins one place left of its dash group: "1000.000" is read.
    std::string row = Row("1000.000", "0.000", "0.000", "0.000", "", "", "100.0000");
    // Index 8 is the blank between the second and third dash groups: 4 dashes, a blank and 3
    // dashes take 0 to 7. "1000.000" fills the third group from index 9, so the added digit lies
    // just outside it.
    row[8] = '5';
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    ASSERT_TRUE(Dorin::Entry::ImportHzAligment(hz, staEq, sName, Write("plan.lst", kRule + row), 0));
    // No final row follows, so this single element is stored when the file ends.
    ASSERT_EQ(UBound(hz), 1);
    EXPECT_DOUBLE_EQ(hz[1].dLength, 1000.0);
}

// A transition that starts on a straight has an infinite radius there, so only the sign can tell
// which way it turns. The same element before a right arc gets a plain INFINITE_RADIUS.
TEST_F(DorinPlan, TransitionIntoALeftArcKeepsTheLeftTurnInItsStartRadius) {
    // Azimuths fall on a left turn: the transition takes 3.5368 gon off 0, listed as 400 - 3.5368
    // = 396.4632, and the arc another 80 / 450 rad = 11.3177 gon, giving 385.1455.
    const std::string rows = Row("100.000", "0.000", "0.000", "0.000", "", "", "0.0000") +
                             Row("50.000", "100.000", "0.000", "100.000", "-450.000", "150.000", "0.0000") +
                             Row("80.000", "150.000", "-0.926", "149.989", "-450.000", "", "396.4632") +
                             Row("", "230.000", "-8.000", "229.000", "", "", "385.1455");
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    ASSERT_TRUE(Dorin::Entry::ImportHzAligment(hz, staEq, sName, Write("plan.lst", kRule + rows), 0));
    ASSERT_EQ(UBound(hz), 3);
    EXPECT_DOUBLE_EQ(hz[2].dRadius, -INFINITE_RADIUS);
    EXPECT_DOUBLE_EQ(hz[3].dRadius, -450.0);
}

// There is no faulty row to name here, so the box is searched for E_NOVALIDFILE and not for a line
// number. A rule of ten dash groups ends the same way as no rule.
TEST_F(DorinPlan, ListingsWithoutRuleOrElementsAreRefused) {
    const std::pair<const char*, std::string> cases[] = {
        {"no rule", "Head\r\n" + Row("100.000", "0.000", "0.000", "0.000", "", "", "100.0000")},
        {"ten groups only",
         "-- -- ---------- -- -- -- -- -- -- --\r\n" + Row("100.000", "0.000", "0.000", "0.000", "", "", "100.0000")},
        {"rule without rows", kRule},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        boxes->shown.clear();
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_FALSE(Dorin::Entry::ImportHzAligment(hz, staEq, sName, Write("plan.lst", text), 0));
        EXPECT_NE(Boxes().find("E_NOVALIDFILE"), std::string::npos) << Boxes();
    }
}

// An empty file, or one of blank lines, is refused by each reader without a box.
TEST_F(DorinPlan, EmptyFilesAreRefusedQuietly) {
    for (const char* text : {"", " \r\n\t\r\n"}) {
        const std::string path = Write("e.lst", text);
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_FALSE(Dorin::Entry::ImportHzAligment(hz, staEq, sName, path, 0));
        TVtElements vt;
        EXPECT_FALSE(Dorin::Entry::ImportVtAligment(vt, path, 0));
        for (int16_t nFilter : {1, 2}) {
            TCrossSections cr;
            EXPECT_FALSE(Dorin::Entry::ImportCrAligment(cr, path, nFilter));
        }
    }
    // Checked once at the end: nothing clears the boxes on the way, so a message from one reader
    // in either round would still be here.
    EXPECT_EQ(Boxes(), "");
}

// Unlike an empty file, one that is not there does bring up a box, and its text names the
// procedure that failed.
TEST_F(DorinPlan, MissingFileIsReportedUnderItsProcedure) {
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_FALSE(Dorin::Entry::ImportHzAligment(hz, staEq, sName, Data("no-such.lst"), 0));
    EXPECT_NE(Boxes().find("ImportHzAligment"), std::string::npos) << Boxes();
}

}  // namespace
