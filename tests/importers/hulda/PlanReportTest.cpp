/*
 * Feeds horizontal alignment reports to Entry::ImportHzAligment and checks the elements, the
 * message boxes and the log that come out. Reports are either the bytes of plan.txt, whole or
 * edited, or texts put together from caption rows and TAB-separated rows, written to a file and
 * read back by path. The fixture's box list is shared by the cases of one test, so loops that look
 * at it case by case clear it before each read. Elements count from index 1; index 0 is filled
 * even when the import gives nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "HuldaTestEnv.h"
#include "tests/support/Boxes.h"
#include "importers/hulda/Entry.h"

namespace {

namespace Entry = Hulda::Entry;
using HuldaRows::Row;
constexpr double kPi = RefCurve::kPi;

using Chained::TExpectHz;

// An expected row holds the start station, the radius at the start, the transition parameter and
// the length. A negative radius turns left. A transition that leaves a straight carries 0.001 with
// the sign of its side, while one that leaves a curve carries the curve's radius; a straight has 0
// for both radius and parameter.
void ExpectElements(const THzElements& hz, const std::vector<TExpectHz>& expected) {
    Chained::ExpectHzElements(hz, expected, 1e-6);
}

// plan.txt: from (1000, 2000) heading 0.6 rad, a straight of 150, a right
// group (A 150, R 375, A 150), a straight of 120, a left group (A 120,
// R 300, A 120) and a straight of 90 to the end point; coordinates from an
// integration of the design, to six decimals.
const std::vector<TExpectHz> kPlan = {
    {0, 0, 0, 150},         {150, 0.001, 150, 60}, {210, 375, 0, 100},   {310, 375, 150, 60}, {370, 0, 0, 120},
    {490, -0.001, 120, 48}, {538, -300, 0, 80},    {618, -300, 120, 48}, {666, 0, 0, 90},
};

const std::string kHeader = "Entry transition\t\tCircular curve\r\nA\tL [m]\r\n";

// Replaces every occurrence. The search goes on behind the inserted text, so a replacement that
// contains the searched text, as when TABs are put before the header, does not match itself again.
// The searched text must not be empty, since an empty one is found at every position.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// Six decimals, as in the coordinates of plan.txt. The rounding moves a coordinate by at most
// 0.0000005, which over the distances of 50 and more used here turns a direction by far less than
// the 1e-7 the azimuth checks allow.
std::string Num(double d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.6f", d);
    return buf;
}

using HorizontalReport = HuldaTest;

// The right group turns by 60/750 + 100/375 + 60/750 = 0.4267 rad and the left group turns back by
// 48/600 + 80/300 + 48/600, the same amount. That is why the last straight has to head 0.6 again,
// like the first.
TEST_F(HorizontalReport, ReadsTheDesignAndEveryElementMeetsTheNext) {
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Data("plan.txt"), 1)) << Boxes();
    EXPECT_EQ(sName, "plan");
    EXPECT_TRUE(staEq.empty());
    ExpectElements(hz, kPlan);
    EXPECT_DOUBLE_EQ(hz[1].dStartX, 1000.0);
    EXPECT_DOUBLE_EQ(hz[1].dStartY, 2000.0);
    EXPECT_NEAR(hz[1].dStartAzimuth, 0.6, 1e-9);
    // The stations and lengths are compared above; this compares neighbours, so a wrong start
    // azimuth or a shifted start point in the middle of the plan shows here even where the
    // expected rows agree.
    Chained::ExpectChained(hz, 2e-6, 1e-7);
    // The last straight is aimed at the end point.
    EXPECT_NEAR(hz[9].dStartAzimuth, 0.6, 1e-7);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    // The total under the table is a caption, passed over with a log line.
    EXPECT_EQ(Log(), "Msg plan.txt: 1 line passed over (a caption, page header or footer): 16\r\n");
}

// The same report in the shapes it may come in.
TEST_F(HorizontalReport, FileVariantsGiveTheSameElements) {
    // The edits below search for CR LF pairs, so the text has to come in as the bytes stand in the
    // file, without line end conversion.
    const std::string base = ReadBytes(Data("plan.txt"));
    // Its first ten characters are "Entry tran", so substr(10) gives "sition" and the TAB. The
    // split case therefore writes "Entry", a TAB and " transition", and the caption has to be
    // found across two cells.
    const std::string header = "Entry transition\t";
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"LF only", Replace(base, "\r\n", "\n")},
        {"CR only", Replace(base, "\r\n", "\r")},
        {"no line end after the last line", base.substr(0, base.size() - 2)},
        {"header after leading TABs and blanks", Replace(base, header, "\t\t  " + header)},
        {"header split into cells in a word", Replace(base, header, "Entry\t tran" + header.substr(10))},
        {"blank lines between rows", Replace(base, "\t150.000\r\n", "\t150.000\r\n\r\n \t \r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Write("v.txt", c.text), 1)) << Boxes();
        ExpectElements(hz, kPlan);
        Chained::ExpectChained(hz, 2e-6, 1e-7);
    }
    // The list is not cleared inside the loop, so one look at the end covers all the variants.
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// Reads a plan and checks only the answer, leaving the elements to the caller; station equations
// and name are dropped. A function that returns a value cannot use the ASSERT macros, so after a
// wrong answer the caller still goes on with whatever elements there are.
THzElements Read(const std::string& path, bool bExpect = true) {
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_EQ(Entry::ImportHzAligment(hz, staEq, sName, path, 1), bExpect);
    return hz;
}

// One curve group row with the three starts filled, then an end point.
std::string GroupRow(std::map<int, std::string> extra) {
    // Columns 1 and 2 hold the entry transition's parameter and length, 8 and 9 the curve's radius
    // and length, 15 the side, 16 and 17 the exit's parameter and length. The starts follow as
    // station, X and Y from columns 23, 26 and 33. The stations fit the lengths: 1000 + 60 = 1060
    // and 1060 + 120 = 1180. Elsewhere in these tests 29 and 30 are a point's X and Y, 36 to 38 a
    // straight's start and 41 a straight's length.
    std::map<int, std::string> c = {{1, "150"}, {2, "60"},    {8, "400"},  {9, "120"}, {15, "LEFT"}, {16, "150"},
                                    {17, "60"}, {23, "1000"}, {24, "0"},   {25, "0"},  {26, "1060"}, {27, "60"},
                                    {28, "-3"}, {33, "1180"}, {34, "170"}, {35, "-40"}};
    // A lone dash takes the cell out and any other text overwrites it, so a dash itself cannot be
    // written as a cell this way. Inside the row a removed cell and an empty one give the same
    // text; only at the end do they differ, as removing 33 to 35 ends the row at column 28.
    for (const auto& [k, v] : extra) {
        if (v == "-")
            c.erase(k);
        else
            c[k] = v;
    }
    return Row(c);
}

// A transition is left out when its parameter is 0, or when its parameter is empty and its length
// 0; a curve is left out when its radius is 0. A curve with radius 400 and length 0 stays, as an
// element of length 0. Only an exact repeat of a row is passed over: the same group with another
// radius is refused in ARowOutOfPlaceRefusesTheFile.
TEST_F(HorizontalReport, RowRulesMakeTheElementsOfAGroup) {
    // Added behind the rows of every case. Some cases give a single element, such as the straight
    // at 10, and a report with one element and no end point is refused.
    const std::string end = Row({{29, "200"}, {30, "-70"}});
    struct Case {
        const char* name;
        std::string rows;
        std::vector<TExpectHz> expected;
    } cases[] = {
        {"a left group: entry, curve, exit",
         GroupRow({}),
         {{1000, -0.001, 150, 60}, {1060, -400, 0, 120}, {1180, -400, 150, 60}}},
        {"direction in lower case",
         GroupRow({{15, "left"}}),
         {{1000, -0.001, 150, 60}, {1060, -400, 0, 120}, {1180, -400, 150, 60}}},
        {"direction with blanks around it",
         GroupRow({{15, " LEFT "}}),
         {{1000, -0.001, 150, 60}, {1060, -400, 0, 120}, {1180, -400, 150, 60}}},
        {"any other direction turns right",
         GroupRow({{15, "RIGHT"}}),
         {{1000, 0.001, 150, 60}, {1060, 400, 0, 120}, {1180, 400, 150, 60}}},
        {"entry parameter 0: no entry transition", GroupRow({{1, "0"}}), {{1060, -400, 0, 120}, {1180, -400, 150, 60}}},
        {"radius 0: no curve", GroupRow({{8, "0"}}), {{1000, -0.001, 150, 60}, {1180, -0, 150, 60}}},
        {"a group without its transitions",
         GroupRow({{1, "-"},
                   {2, "-"},
                   {23, "-"},
                   {24, "-"},
                   {25, "-"},
                   {16, "-"},
                   {17, "-"},
                   {33, "-"},
                   {34, "-"},
                   {35, "-"}}),
         {{1060, -400, 0, 120}}},
        // An element of no length may leave its cells empty: it is none.
        {"a group whose transitions have empty parameters and lengths of 0",
         GroupRow({{1, "-"},
                   {2, "0.000"},
                   {23, "-"},
                   {24, "-"},
                   {25, "-"},
                   {16, "-"},
                   {17, "0.000"},
                   {33, "-"},
                   {34, "-"},
                   {35, "-"}}),
         {{1060, -400, 0, 120}}},
        {"the same with the transitions' starts printed",
         GroupRow({{1, "-"}, {2, "0.000"}, {16, "-"}, {17, "0.000"}}),
         {{1060, -400, 0, 120}}},
        {"a row written twice is passed over",
         GroupRow({}) + GroupRow({}),
         {{1000, -0.001, 150, 60}, {1060, -400, 0, 120}, {1180, -400, 150, 60}}},
        {"a length cell of 0 is a length of 0",
         GroupRow({{9, "0"}}),
         {{1000, -0.001, 150, 60}, {1060, -400, 0, 0}, {1180, -400, 150, 60}}},
        {"a length row after a transition changes nothing",
         GroupRow({}) + Row({{41, "99"}}),
         {{1000, -0.001, 150, 60}, {1060, -400, 0, 120}, {1180, -400, 150, 60}}},
        {"a straight and its length row",
         Row({{36, "10"}, {37, "0"}, {38, "0"}}) + Row({{41, "90"}}),
         {{10, 0, 0, 90}}},
        {"a length row with coordinates is only a length row",
         Row({{36, "10"}, {37, "0"}, {38, "0"}}) + Row({{36, "50"}, {37, "1"}, {38, "1"}, {41, "90"}}),
         {{10, 0, 0, 90}}},
        {"a footer row makes nothing",
         Row({{36, "10"}, {37, "0"}, {38, "0"}}) + Row({{41, "90"}}) + Row({{1, "Total"}, {2, "756"}}),
         {{10, 0, 0, 90}}},
        {"page counts standing alone make nothing",
         Row({{36, "10"}, {37, "0"}, {38, "0"}}) + "   2\r\n" + Row({{41, "90"}}) + "2 / 2\r\n\f\r\n" +
             Row({{1, "2"}, {2, "/"}, {3, "2"}}),
         {{10, 0, 0, 90}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        const bool bAny = !c.expected.empty();
        const THzElements hz = Read(Write("r.txt", kHeader + c.rows + end), bAny);
        if (bAny) ExpectElements(hz, c.expected);
    }
}

// A row that holds an element's numbers is the element's row: a cell of it
// that does not read refuses the file, naming the line and the cell, since a
// dropped first or last element would leave no gap.
TEST_F(HorizontalReport, AnElementWithABadCellRefusesTheFile) {
    // Each case adds the end point itself, because the cases about a spoilt or incomplete end
    // point write their own last row instead.
    const std::string end = Row({{29, "200"}, {30, "-70"}});
    struct Case {
        const char* name;
        std::string rows;
        const char* report;
    } cases[] = {
        {"the first element's station", GroupRow({{23, "n/a"}}) + end, "line 3: the entry transition station 'n/a'"},
        {"the last element's length", GroupRow({{17, "6O"}}) + end, "line 3: the exit transition length '6O'"},
        {"a curve radius", GroupRow({{8, "4OO"}}) + end, "line 3: the curve radius '4OO'"},
        {"the last straight's station", GroupRow({}) + Row({{36, "72O.0"}, {37, "0"}, {38, "0"}}) + end,
         "line 4: the straight station '72O.0'"},
        {"a straight's length", Row({{36, "10"}, {37, "0"}, {38, "0"}}) + Row({{41, "9O"}}) + end,
         "line 4: the straight length '9O'"},
        {"the end point", GroupRow({}) + Row({{29, "200"}, {30, "-7O"}}), "line 4: the point Y '-7O'"},
        // A report in TAB cells is read by its cells: a value mark alone in
        // its cell is a spoilt value, not a rule line.
        {"a straight's length printed as asterisks",
         Row({{36, "10"}, {37, "0"}, {38, "0"}}) + Row({{41, "*******"}}) + end,
         "line 4: the straight length '*******'"},
        {"a straight's length printed as dashes",
         Row({{36, "10"}, {37, "0"}, {38, "0"}}) + Row({{41, "-------"}}) + end,
         "line 4: the straight length '-------'"},
        // A group with a cell filled needs all of its element's cells: an
        // empty one is a value lost, never an element left out.
        {"an entry parameter left empty", GroupRow({{1, ""}}) + end, "line 3: the entry transition parameter ''"},
        {"an entry length left empty", GroupRow({{2, ""}}) + end, "line 3: the entry transition length ''"},
        {"a curve radius left empty", GroupRow({{8, ""}}) + end, "line 3: the curve radius ''"},
        {"a curve length left empty", GroupRow({{9, ""}}) + end, "line 3: the curve length ''"},
        {"a curve station left empty", GroupRow({{26, ""}}) + end, "line 3: the curve station ''"},
        {"an exit parameter left empty", GroupRow({{16, ""}}) + end, "line 3: the exit transition parameter ''"},
        {"an exit Y left empty", GroupRow({{35, ""}}) + end, "line 3: the exit transition Y ''"},
        {"a straight's X left empty", Row({{36, "10"}, {38, "0"}}) + Row({{41, "90"}}) + end,
         "line 3: the straight X ''"},
        {"the opening point's X left empty", Row({{30, "0"}}) + GroupRow({}) + end, "line 3: the point X ''"},
        {"the end point's Y left empty", GroupRow({}) + Row({{29, "200"}}), "line 4: the point Y ''"},
        // A number reads whole.
        {"a radius with its thousands grouped", GroupRow({{8, "1,400.000"}}) + end,
         "line 3: the curve radius '1,400.000'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        Read(Write("r.txt", kHeader + c.rows), false);
        // Stops here when there is no box, since the next line takes the first one.
        ASSERT_EQ(boxes->shown.size(), 1u);
        // The whole text is compared, so the message must quote the cell just as it was written:
        // 6O with a letter O comes back as '6O', and an empty cell as a pair of quotes with
        // nothing between.
        EXPECT_EQ(boxes->shown[0].sText, "Unhandler Error in ImportHzAligment\r\nType mismatch: r.txt " +
                                             std::string(c.report) + " is not a number");
    }
}

TEST_F(HorizontalReport, CellsThatAreNotNumbersAreSkippedWithALogLine) {
    const std::string text = kHeader + Row({{29, "0"}, {30, "0"}}) + Row({{41, "100"}}) +
                             Row({{36, "Station"}, {37, "X"}, {38, "Y"}}) + Row({{41, "ten"}}) +
                             Row({{29, "0"}, {30, "100"}});
    const THzElements hz = Read(Write("plan.txt", text));
    ExpectElements(hz, {{0, 0, 0, 100}});
    const std::string log = Log();
    // Lines that start with a word are captions, known by their own shape.
    EXPECT_NE(log.find("Msg plan.txt: 2 lines passed over (a caption, page header or footer): 5, 6\r\n"),
              std::string::npos)
        << log;
}

// A curve group without its side, or a straight that gets no length row
// before the next element or the end, lost a value: the file is refused.
TEST_F(HorizontalReport, AGroupWithoutSideOrAStraightWithoutLengthRefusesTheFile) {
    const std::string end = Row({{29, "200"}, {30, "-70"}});
    // A straight needs two rows, its start and then its length in column 41. Left without the
    // second, it is reported with its own line, not the line where the next element turned up. In
    // the last case it also lies before the group's stations, but the missing length is what the
    // box has to name.
    const std::string straight = Row({{36, "10"}, {37, "0"}, {38, "0"}});
    struct Case {
        const char* name;
        std::string rows;
        const char* box;
    } cases[] = {
        {"no direction", GroupRow({{15, "-"}}) + end,
         "Unhandler Error in ImportHzAligment\r\nType mismatch: r.txt line 3: the direction '' is empty: the curve "
         "group has no side"},
        {"a straight before a group", straight + GroupRow({}) + end,
         "Line 3: the straight at 10.000 has no length row after it: the plan cannot be read."},
        {"a straight whose length row is blank", straight + "\t\t\t\r\n" + end,
         "Line 3: the straight at 10.000 has no length row after it: the plan cannot be read."},
        {"the last straight", GroupRow({}) + straight + end,
         "Line 4: the straight at 10.000 has no length row after it: the plan cannot be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        Read(Write("r.txt", kHeader + c.rows), false);
        // The closing bar belongs to the list of boxes, so the comparison also fails when a second
        // box was shown.
        EXPECT_EQ(Boxes(), std::string(c.box) + "|");
    }
}

// Rows stand in their place: a row above or among the caption rows, or one
// whose elements start before those of the row before, would lose or move a
// piece of the plan.
TEST_F(HorizontalReport, ARowOutOfPlaceRefusesTheFile) {
    const std::string end = Row({{29, "200"}, {30, "-70"}});
    const std::string start = Row({{29, "0"}, {30, "0"}});
    const std::string straight = Row({{36, "2000"}, {37, "0"}, {38, "0"}}) + Row({{41, "90"}});
    struct Case {
        const char* name;
        std::string text;
        const char* box;
    } cases[] = {
        {"a point row above the caption rows", "Report\r\n" + start + kHeader + GroupRow({}) + end,
         "r.txt line 2: a row stands above or among the table's caption rows, where no row is read: the report "
         "cannot be read."},
        {"a row in the place of the second caption row", "Entry transition\r\n" + start + GroupRow({}) + end,
         "r.txt line 2: a row stands above or among the table's caption rows, where no row is read: the report "
         "cannot be read."},
        {"a group after a straight further on", kHeader + start + Row({{41, "100"}}) + straight + GroupRow({}) + end,
         "Line 7: the element at station 1000.000 starts before the element at station 2000.000 (line 5) before it: "
         "the plan cannot be read."},
        {"the same group twice with another curve", kHeader + GroupRow({}) + GroupRow({{8, "450"}}) + end,
         "Line 4: the element at station 1000.000 starts before the element at station 1180.000 (line 3) before it: "
         "the plan cannot be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        Read(Write("r.txt", c.text), false);
        EXPECT_EQ(Boxes(), std::string(c.box) + "|");
    }
    // Title lines above the captions are no rows.
    boxes->shown.clear();
    // The project line fills cells 1 and 2, the columns of the entry transition's parameter and
    // length, but with words, so it must not count as a row out of place.
    const THzElements hz =
        Read(Write("t.txt", "Horizontal alignment report\r\nProject:\tRoad 1\r\n\r\n" + kHeader + GroupRow({}) + end));
    ExpectElements(hz, {{1000, -0.001, 150, 60}, {1060, -400, 0, 120}, {1180, -400, 150, 60}});
}

// The last element's start azimuth follows its kind: the report's end point
// is where the curve or transition ends, not a point on its tangent.
TEST_F(HorizontalReport, LastElementIsACurveOrATransition) {
    // Azimuths are measured from the Y axis towards X, hence sine for X and cosine for Y. The
    // point lies 50 from the origin in the direction az0, so the opening straight arrives there
    // heading az0 and the last element has to start with the same heading.
    const double az0 = 1.0;
    const TPoint p1{50 * std::sin(az0), 50 * std::cos(az0)};
    // The curvatures k0 and k1 at start and end are negative to the left. The entry transition's
    // row gives no radius: parameter 150 and length 75 fix it at 150 * 150 / 75 = 300. The exit
    // transition's row does give it, as the exit starts from that radius.
    struct Case {
        const char* name;
        double k0, k1, len;
        std::map<int, std::string> row;
    } cases[] = {
        {"curve to the left",
         -1.0 / 200,
         -1.0 / 200,
         120,
         {{8, "200"}, {9, "120"}, {15, "LEFT"}, {26, "50"}, {27, Num(p1.dX)}, {28, Num(p1.dY)}}},
        {"curve past half a circle",
         1.0 / 40,
         1.0 / 40,
         150,
         {{8, "40"}, {9, "150"}, {15, "RIGHT"}, {26, "50"}, {27, Num(p1.dX)}, {28, Num(p1.dY)}}},
        {"exit transition to the right",
         1.0 / 300,
         0,
         75,
         {{8, "300"}, {15, "RIGHT"}, {16, "150"}, {17, "75"}, {33, "50"}, {34, Num(p1.dX)}, {35, Num(p1.dY)}}},
        {"entry transition to the left",
         0,
         -1.0 / 300,
         75,
         {{1, "150"}, {2, "75"}, {15, "Left"}, {23, "50"}, {24, Num(p1.dX)}, {25, Num(p1.dY)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An independent curve supplies the end point for the report. On the first case, 120 along
        // a radius of 200 turns 0.6 rad to the left, so the chord to the end point heads 1.0 - 0.3
        // = 0.7. Taking that for the start azimuth would miss az0, which the check below would
        // catch.
        const RefCurve::Curve ref{p1.dX, p1.dY, az0, c.k0, c.k1, c.len};
        double x = 0, y = 0;
        ref.At(c.len, x, y);
        const std::string text =
            kHeader + Row({{29, "0"}, {30, "0"}}) + Row({{41, "50"}}) + Row(c.row) + Row({{29, Num(x)}, {30, Num(y)}});
        const THzElements hz = Read(Write("last.txt", text));
        ASSERT_EQ(hz.size(), 3u);
        EXPECT_NEAR(hz[1].dStartAzimuth, az0, 1e-7);
        EXPECT_LT(Chained::AngleGap(hz[2].dStartAzimuth, az0), 1e-7);
    }
    // An empty log shows that no case fell back on the chord's direction, which is logged when it
    // happens.
    EXPECT_TRUE(Log().empty()) << Log();
}

TEST_F(HorizontalReport, WithoutAnEndPointTheLastElementGoesOnFromTheOneBefore) {
    std::string text = ReadBytes(Data("plan.txt"));
    const std::size_t at = text.find("1522.752427");
    // Cuts out the whole line that holds the end point's coordinate. The start is just behind the
    // line end before it, and the distance between the two line ends equals the line's text plus
    // its own CR LF, so no blank line stays behind.
    text.erase(text.rfind("\r\n", at) + 2, text.find("\r\n", at) - text.rfind("\r\n", at));
    const THzElements hz = Read(Write("noend.txt", text));
    ExpectElements(hz, kPlan);
    // Not aimed at (0, 0): the exit transition before it ends heading 0.6.
    EXPECT_NEAR(hz[9].dStartAzimuth, 0.6, 1e-7);
    EXPECT_NE(Log().find("Msg noend.txt: the report gives no end point; the last element at 666.000 starts in the "
                         "direction the element before it ends in\r\n"),
              std::string::npos)
        << Log();

    // One element and nothing to aim it at: refused.
    boxes->shown.clear();
    // With no element before it to carry a direction on from, a single straight cannot use the
    // fallback tested above.
    Read(Write("one.txt", kHeader + Row({{36, "0"}, {37, "0"}, {38, "0"}}) + Row({{41, "100"}})), false);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText,
              "The horizontal report one.txt gives one element and no end point: its "
              "direction is unknown.");
}

TEST_F(HorizontalReport, TheOpeningPointTakesItsStationAndLengthFromTheNextStart) {
    // No length row after the opening point: the straight reaches the next start.
    THzElements hz =
        Read(Write("a.txt", kHeader + Row({{29, "0"}, {30, "0"}}) + Row({{36, "100"}, {37, "60"}, {38, "80"}}) +
                                Row({{41, "50"}}) + Row({{29, "90"}, {30, "120"}})));
    // The opening point carries no station and no length. The next start at (60, 80) is 100 away,
    // which gives the length, and its station 100 less that length gives station 0.
    ExpectElements(hz, {{0, 0, 0, 100}, {100, 0, 0, 50}});
    EXPECT_NEAR(hz[1].dStartAzimuth, std::atan2(60.0, 80.0), 1e-12);

    // A first element with a station of its own keeps it.
    hz = Read(Write("b.txt", kHeader + Row({{36, "30"}, {37, "0"}, {38, "0"}}) + Row({{41, "100"}}) +
                                 Row({{36, "125"}, {37, "0"}, {38, "100"}}) + Row({{41, "50"}}) +
                                 Row({{29, "0"}, {30, "150"}})));
    // The first straight ends at 30 + 100 = 130 by its length but the next one starts at 125. Both
    // printed values are kept: the station is not moved back to 25 to close the difference.
    ExpectElements(hz, {{30, 0, 0, 100}, {125, 0, 0, 50}});

    // A single element keeps its station and is aimed at the end point.
    hz = Read(Write("c.txt", kHeader + Row({{36, "30"}, {37, "0"}, {38, "0"}}) + Row({{41, "100"}}) +
                                 Row({{29, "100"}, {30, "0"}})));
    ExpectElements(hz, {{30, 0, 0, 100}});
    // From (0, 0) to the end point (100, 0) the direction is along X, a quarter turn from the Y
    // axis.
    EXPECT_NEAR(hz[1].dStartAzimuth, kPi / 2, 1e-12);
}

TEST_F(HorizontalReport, ATransitionWithoutDirectionTakesItsChord) {
    // An entry transition of length 0 has no direction.
    const std::string text = kHeader + Row({{29, "0"}, {30, "0"}}) + Row({{41, "50"}}) +
                             Row({{1, "150"}, {2, "0"}, {15, "RIGHT"}, {23, "50"}, {24, "0"}, {25, "50"}}) +
                             Row({{29, "30"}, {30, "90"}});
    const THzElements hz = Read(Write("t.txt", text));
    ASSERT_EQ(hz.size(), 3u);
    // The chord runs from the transition's start (0, 50) to the end point (30, 90), so 30 in X and
    // 40 in Y. The transition itself is kept although its length is 0, because its parameter is
    // filled; hence three entries.
    EXPECT_NEAR(hz[2].dStartAzimuth, std::atan2(30.0, 40.0), 1e-12);
    EXPECT_NE(Log().find("Msg Start azimuth of the transition at 50.000 cannot be computed from its end points; "
                         "the chord's is used\r\n"),
              std::string::npos)
        << Log();
}

// A file with nothing but blank space answers false without a box. One that has text but no
// complete pair of caption rows, or no usable row below them, shows a box. The caption is matched
// with its capitals, unlike the direction cell, which is accepted in lower case.
TEST_F(HorizontalReport, FilesWithoutElementsAnswerFalse) {
    struct Case {
        const char* name;
        std::string text;
        const char* box;  // nullptr: quietly
    } cases[] = {
        {"empty file", "", nullptr},
        {"blank lines only", "\r\n \t\r\n", nullptr},
        {"no header", "Horizontal alignment report\r\n" + Row({{36, "0"}, {37, "0"}, {38, "0"}}), "E_NOVALIDFILE"},
        {"header in lower case", "entry transition\r\nA\r\n" + Row({{36, "0"}, {37, "0"}, {38, "0"}}), "E_NOVALIDFILE"},
        {"header on the last line", "Title\r\nEntry transition\r\n", "E_NOVALIDFILE"},
        {"second header on the last line", kHeader, "E_NOVALIDFILE"},
        {"rows that make nothing", kHeader + Row({{1, "Total"}}), "E_NOVALIDFILE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        const THzElements hz = Read(Write("p.txt", c.text), false);
        // Only the entry at index 0 is left, so a refused file hands over no elements.
        EXPECT_EQ(hz.size(), 1u);
        BoxCheck::ExpectOneOrNone(*boxes, c.box);
    }
    boxes->shown.clear();
    Read(Data("no-such-file.txt"), false);
    ASSERT_EQ(boxes->shown.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this compares the
    // beginning of the message and leaves open what follows it.
    EXPECT_EQ(boxes->shown[0].sText.rfind("Unhandler Error in ImportHzAligment\r\nFile not found", 0), 0u)
        << boxes->shown[0].sText;
}

}  // namespace
