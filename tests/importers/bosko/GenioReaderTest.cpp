/*
 * Drives the GENIO reader from single statements up to whole files. The first tests call
 * Genio::ReadFormat and Genio::ReadLineHeader directly and compare the structures they fill. The
 * later ones build a file from text lines, pass it to Entry::ReadBosko and compare the names, plan
 * vertices and heights of the strings. Those lines keep the order the reader depends on: a 001
 * FORMAT, the 080 header of a string, its points, and usually a point of zeros to end it. Reports
 * collect in boxes->shown, so loops that count them per case clear it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoskoTestEnv.h"
#include "importers/bosko/Entry.h"
#include "importers/bosko/Genio.h"

namespace {

using namespace Bosko;
using BoskoTestData::F;

// ---- FORMAT statements --------------------------------------------------------

struct TGroup {
    // 3F12.3 is repeat 3, type F, width 12 and 3 decimals. A group without a count, such as F10.3,
    // has repeat 1, and one without a decimal part, such as A4, has 0 decimals.
    int32_t nRepeat;
    const char* sType;
    int32_t nWidth;
    int32_t nDecimals;
};

using GenioFormat = BoskoTest;

// A slash opens a new record and a comma a new group within the record; blanks and leading or
// trailing commas add nothing. So " 2F10.3 , 2A4 / I5 " gives two records, the first with the
// groups 2F10.3 and 2A4, the second with I5 alone.
TEST_F(GenioFormat, StatementsAreReadIntoRecordsAndFieldGroups) {
    struct Case {
        const char* text;
        std::vector<std::vector<TGroup>> records;
    } cases[] = {
        {"3F12.3", {{{3, "F", 12, 3}}}},
        {"2F10.3/F10.3", {{{2, "F", 10, 3}}, {{1, "F", 10, 3}}}},
        {"6F10.3", {{{6, "F", 10, 3}}}},
        {"3F12.3,A4", {{{3, "F", 12, 3}, {1, "A", 4, 0}}}},
        {",3F12.3,", {{{3, "F", 12, 3}}}},
        {" 2F10.3 , 2A4 / I5 ", {{{2, "F", 10, 3}, {2, "A", 4, 0}}, {{1, "I", 5, 0}}}},
        {"12F8", {{{12, "F", 8, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TGenioFormat format;
        ASSERT_EQ(Genio::ReadFormat(c.text, format), 0);
        ASSERT_EQ(format.Records.size(), c.records.size());
        for (std::size_t r = 0; r < c.records.size(); ++r) {
            ASSERT_EQ(format.Records[r].Fields.size(), c.records[r].size());
            int32_t nTotal = 0;
            for (std::size_t g = 0; g < c.records[r].size(); ++g) {
                const TGenioField& f = format.Records[r].Fields[g];
                EXPECT_EQ(f.nRepeat, c.records[r][g].nRepeat);
                EXPECT_EQ(f.sType, c.records[r][g].sType);
                EXPECT_EQ(f.nWidth, c.records[r][g].nWidth);
                EXPECT_EQ(f.nDecimals, c.records[r][g].nDecimals);
                nTotal += f.nWidth * f.nRepeat;
            }
            // The total counts columns with repeats: 3F12.3,A4 gives 12 * 3 + 4 * 1 = 40.
            EXPECT_EQ(format.Records[r].nTotalWidth, nTotal);
        }
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(GenioFormat, StatementsOutOfRangeAreReportedAndTheFormatInForceStays) {
    struct Case {
        const char* text;
        int32_t nAnswer;
        const char* sSays;
    } cases[] = {
        {"300F1.0", 255, "repeat count must be 1 to 255"},
        {"F300.3", 255, "width must be 1 to 255"},
        {"F0.0", 255, "width must be 1 to 255"},
        {"F10.10", 255, "decimals must be below the width"},
        {"3F12.3,12", 255, "has no type letter"},
        {"3F12.3/", 255, "has no type letter"},
        {"  ", 1, "Not Format to read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TGenioFormat format;
        // A good format is loaded first. The refused statement then gets the same object, which
        // must still hold the single 2F10.3 record; a reader that emptied or half filled it before
        // failing would break the last three checks.
        ASSERT_EQ(Genio::ReadFormat("2F10.3", format), 0);
        boxes->shown.clear();
        // The blank statement answers 1, the six others 255. F10.10 fails because 10 decimals are
        // not below a width of 10, and 3F12.3/ because the slash opens a further group in which no
        // type letter follows.
        EXPECT_EQ(Genio::ReadFormat(c.text, format), c.nAnswer);
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_NE(boxes->shown[0].sText.find("Unhandler Error in ReadFormat"), std::string::npos) << Boxes();
        EXPECT_NE(boxes->shown[0].sText.find(c.sSays), std::string::npos) << Boxes();
        ASSERT_EQ(format.Records.size(), 1u);
        EXPECT_EQ(format.Records[0].Fields[0].nRepeat, 2);
        EXPECT_EQ(format.Records[0].Fields[0].nWidth, 10);
    }
}

// ---- string headers -------------------------------------------------------------

using GenioHeader = BoskoTest;

// Fixed columns: label 1-4, sub-reference 4-7, X offset 22-31, Y offset
// 32-41, dimension 42-51.
std::string FixedHeader(const std::string& sLabel, double dX, double dY, int nDim) {
    // The label is padded to 21 characters so that X starts in column 22; three numbers of 10
    // columns bring the text to 51. The substr(0, 30) in the test below therefore cuts the last
    // column of X, leaving 500.0 of 500.00, which still reads as 500.
    std::string s = sLabel;
    s.resize(21, ' ');
    return s + F(dX, 10, 2) + F(dY, 10, 2) + F(nDim, 10, 0);
}

// In the comma form the parts are numbered from the label at 1, with the X offset at 5, the Y
// offset at 6 and the dimension at 7. In M001,5=10.5,-20,3 the jump puts 10.5 at 5, so -20 falls
// on 6 and 3 on 7.
TEST_F(GenioHeader, CommaOptionsJumpsAndFixedColumnsGiveLabelOffsetsAndDimension) {
    struct Case {
        std::string text;
        int32_t nPreviousDimension;
        const char* sLabel;
        double dX, dY;
        int32_t nDimension;
    } cases[] = {
        {"M001,,,,,,3", 0, "M001", 0, 0, 3},
        {" M001 ,SUB,,,1000,2000,3", 0, "M001", 1000, 2000, 3},
        {"M001,,,,,, 12", 0, "M001", 0, 0, 12},  // a longer field: its last 2 characters
        {"M001,,,,,,6", 0, "M001", 0, 0, 6},
        {"M001,7=6", 0, "M001", 0, 0, 6},                // n=value: position 7
        {"M001,5=10.5,-20,3", 0, "M001", 10.5, -20, 3},  // the parts after it continue from n + 1
        {"M001,,,,,,,X", 6, "M001", 0, 0, 6},            // an empty 7th position keeps the previous dimension
        {FixedHeader("M002", 1000, 2000, 12), 3, "M002", 1000, 2000, 12},
        // The text reaches column 22 but not 32: X read, Y not, and the
        // dimension is not carried over from the string before.
        {FixedHeader("M003", 500, 0, 3).substr(0, 30), 12, "M003", 500, 0, 0},
        {"M004 with a short fixed text", 12, "M004", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TGenioLine line;
        // ReadLineHeader finds the previous string's dimension in the same TGenioLine it fills, so
        // the value set here plays that string. With 6 in place, the empty 7th position of
        // M001,,,,,,,X comes out as 6.
        line.nDimension = c.nPreviousDimension;
        line.dXOffset = 99;  // offsets start at 0 for every header
        int32_t nSkip = -1;
        ASSERT_EQ(Genio::ReadLineHeader(c.text, line, nSkip), 0) << Boxes();
        EXPECT_EQ(line.sLabel, c.sLabel);
        EXPECT_DOUBLE_EQ(line.dXOffset, c.dX);
        EXPECT_DOUBLE_EQ(line.dYOffset, c.dY);
        EXPECT_EQ(line.nDimension, c.nDimension);
        // nSkip takes the dimension once it is 2 or more. The two short fixed headers end with
        // dimension 0 and must give 0, which also shows that the -1 set above has been
        // overwritten.
        EXPECT_EQ(nSkip, c.nDimension >= 2 ? c.nDimension : 0);
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// A header that ends too early answers 1, a value that is unreadable or out of range 255. M001,,,3
// stops at position 4. M001,,,,,, has an empty 7th position with nothing behind it and is
// incomplete, whereas M001,,,,,,,X in the test above has an 8th part, so its empty 7th position
// counts and keeps the previous dimension.
TEST_F(GenioHeader, IncompleteAndOutOfRangeHeadersAreReported) {
    struct Case {
        const char* text;
        int32_t nAnswer;
        const char* sSays;
    } cases[] = {
        {"M001,,,3", 1, "Header of line is not complete"},
        {"M001,,,,,,", 1, "Header of line is not complete"},  // an empty last position does not count
        {"M001,x=3", 255, "the position is not a number"},
        {"M001,70=3", 255, "the position must be 1 to 64"},
        {"M001,,,,,,20", 255, "The dimension 20 of line M001 is not supported"},
        {"M001,,,,,,-3", 255, "is not supported"},
        {"M01", 255, "too short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        boxes->shown.clear();
        TGenioLine line;
        int32_t nSkip = -1;
        EXPECT_EQ(Genio::ReadLineHeader(c.text, line, nSkip), c.nAnswer);
        // A refused header writes 0 over the -1, even when it asked for dimension 20, so the
        // caller is never handed a count from a header it must not use.
        EXPECT_EQ(nSkip, 0);
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_NE(boxes->shown[0].sText.find("Unhandler Error in ReadLineHeader"), std::string::npos) << Boxes();
        EXPECT_NE(boxes->shown[0].sText.find(c.sSays), std::string::npos) << Boxes();
    }
}

// ---- whole files ------------------------------------------------------------------

using GenioFile = BoskoTest;

// One point line for FORMAT(3F12.3), 36 columns wide.
std::string P3(double x, double y, double z) { return F(x, 12, 3) + F(y, 12, 3) + F(z, 12, 3); }

// X and Y of the start of each plan element, and of the end of the last.
std::vector<std::pair<double, double>> Vertices(const TStringLine& s) {
    // Plan elements start at Hz[1], so the loop passes over entry 0. The result has as many
    // vertices as Hz has entries: for M001 Hz holds 3, of which elements 1 and 2 give their starts
    // and the last one also its end. The string must hold at least one element, because back()
    // would otherwise return entry 0 or have nothing to return.
    std::vector<std::pair<double, double>> v;
    for (std::size_t i = 1; i < s.Hz.size(); ++i) v.emplace_back(s.Hz[i].dStartX, s.Hz[i].dStartY);
    const THzElement& last = s.Hz.back();
    // The azimuth is in radians and measured from the Y axis towards X, hence the sine for X and
    // the cosine for Y. The last element of M001 starts at (130, 240) with azimuth 0 and length
    // 60, so it ends at (130 + 0, 240 + 60) = (130, 300).
    v.emplace_back(last.dStartX + last.dLength * std::sin(last.dStartAzimuth),
                   last.dStartY + last.dLength * std::cos(last.dStartAzimuth));
    return v;
}

// The ASSERT leaves only this helper when the counts differ; the calling test goes on. It is
// needed because the loop indexes both lists with the same i. The tolerance allows for rounding in
// the last vertex, which is computed through sine and cosine and not read from an element.
void ExpectVertices(const TStringLine& s, const std::vector<std::pair<double, double>>& expected) {
    const auto v = Vertices(s);
    ASSERT_EQ(v.size(), expected.size()) << s.sName;
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(v[i].first, expected[i].first, 1e-9) << s.sName << " vertex " << i;
        EXPECT_NEAR(v[i].second, expected[i].second, 1e-9) << s.sName << " vertex " << i;
    }
}

// The segments are 50 long (30 across, 40 up) and 60 long (straight up), which is why the points
// with chainages further down carry 0, 50 and 110.
const std::vector<std::pair<double, double>> kM001 = {{100, 200}, {130, 240}, {130, 300}};

// The same three points are laid out in different ways, and each case must end in the same
// vertices and heights. How lines map to points follows from FORMAT and dimension together: with
// dimension 3, 6F10.3 puts two points on a line, while 2F10.3/F10.3 spreads one point over two
// lines, the height standing alone on the second.
TEST_F(GenioFile, PointBlocksInEveryLayoutGiveTheSameString) {
    const std::string header = "080,M001,,,,,,3";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
    } cases[] = {
        {"one point a line",
         {"001FORMAT(3F12.3)", header, P3(100, 200, 10), P3(130, 240, 11), P3(130, 300, 12), P3(0, 0, 0), "999"}},
        {"a point over two lines (2F10.3/F10.3)",
         {"001FORMAT(2F10.3/F10.3)", header, F(100, 10, 3) + F(200, 10, 3), F(10, 10, 3), F(130, 10, 3) + F(240, 10, 3),
          F(11, 10, 3), F(130, 10, 3) + F(300, 10, 3), F(12, 10, 3), F(0, 10, 3) + F(0, 10, 3), F(0, 10, 3)}},
        {"two points a line (6F10.3); a second point of 0, 0 ends the string",
         {"001FORMAT(6F10.3)", header,
          F(100, 10, 3) + F(200, 10, 3) + F(10, 10, 3) + F(130, 10, 3) + F(240, 10, 3) + F(11, 10, 3),
          F(130, 10, 3) + F(300, 10, 3) + F(12, 10, 3) + F(0, 10, 3) + F(0, 10, 3) + F(0, 10, 3), "999"}},
        {"a line whose fields end early takes the rest from the next line",
         {"001FORMAT(3F12.3)", header, P3(100, 200, 10), F(130, 12, 3) + F(240, 12, 3), F(11, 12, 3), P3(130, 300, 12),
          P3(0, 0, 0)}},
        {"a terminating point of two zeros draws no further line",
         {"001FORMAT(3F12.3)", header, P3(100, 200, 10), P3(130, 240, 11), P3(130, 300, 12), F(0, 12, 3) + F(0, 12, 3),
          "080,M002,,,,,,3", P3(1, 2, 3), P3(4, 5, 6), P3(0, 0, 0)}},
        {"no terminating point and no 999 at the end of the file",
         {"001FORMAT(3F12.3)", header, P3(100, 200, 10), P3(130, 240, 11), P3(130, 300, 12)}},
        {"an A field beside the numbers",
         {"001FORMAT(3F12.3,A4)", header, P3(100, 200, 10) + "P1", P3(130, 240, 11), P3(130, 300, 12) + "P3",
          P3(0, 0, 0)}},
        {"the angle unit and 003 between strings change nothing here",
         {"017,DEGR", "003", "001FORMAT(3F12.3)", header, P3(100, 200, 10), P3(130, 240, 11), P3(130, 300, 12),
          P3(0, 0, 0), "999"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        TStringLines set;
        ASSERT_TRUE(Entry::ReadBosko(set, Write("m.txt", Lines(c.lines)))) << Boxes();
        // The count is not fixed at 1 because the case with two zeros as terminating point carries
        // a second string. Its header follows directly, so fetching another line to complete the
        // zeros would swallow that header.
        ASSERT_GE(set.nCount, 1);
        const TStringLine& s = set.Lines[1];
        EXPECT_EQ(s.sName, "M001");
        ExpectVertices(s, kM001);
        // Vt has one entry for each point and Hz one for each segment, both after an entry 0 that
        // is passed over. Three points thus make 4 entries here but only 3 in Hz, with the heights
        // 10, 11 and 12 at 1 to 3.
        ASSERT_EQ(s.Vt.size(), 4u);
        EXPECT_DOUBLE_EQ(s.Vt[1].dHeight, 10);
        EXPECT_DOUBLE_EQ(s.Vt[3].dHeight, 12);
        EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    }
}

// The offsets 1000 and 2000 turn (100, 200) into (1100, 2200). If the end test ran after them, the
// zeros would have become (1000, 2000), the string would not stop there and a fourth vertex would
// appear.
TEST_F(GenioFile, HeaderOffsetsMoveThePointsButNotTheTerminatingTest) {
    TStringLines set;
    // The terminating point is 0, 0 as written, not after the offsets.
    ASSERT_TRUE(
        Entry::ReadBosko(set, Write("m.txt", Lines({"001FORMAT(3F12.3)", "080,M001,,,,1000,2000,3", P3(100, 200, 10),
                                                    P3(130, 240, 11), P3(130, 300, 12), P3(0, 0, 0), "999"}))));
    ASSERT_EQ(set.nCount, 1);
    ExpectVertices(set.Lines[1], {{1100, 2200}, {1130, 2240}, {1130, 2300}});
}

// Points stand in their place: a blank line among a string's points is an
// empty line (the string goes on after it); a point line below its string's
// terminating point or above its header refuses the file; in a string whose
// points carry their chainage (6 values) a point written twice is passed
// over and one going back or differing at the chainage before refuses.
TEST_F(GenioFile, PointsOutOfTheirPlaceRefuseBlankLinesAndRepeatsArePassedOver) {
    // One point line of six values: X, Y, height, chainage and two zeros.
    const auto p6 = [](double x, double y, double z, double ch) {
        return F(x, 12, 3) + F(y, 12, 3) + F(z, 12, 3) + F(ch, 12, 3) + F(0, 12, 3) + F(0, 12, 3);
    };
    const std::string fmt = "001FORMAT(6F12.3)", head = "080,S001,,,,0,0,6";
    // The chainages match the distances between the points: 50 from a to b, and 60 more to c gives
    // 110. The cases below disturb this order on purpose.
    const std::string a = p6(100, 200, 10, 0), b = p6(130, 240, 11, 50), c = p6(130, 300, 12, 110),
                      end = p6(0, 0, 0, 0);
    TStringLines once;
    // The undisturbed file is the reference; the variants after it must give the same elements.
    ASSERT_TRUE(Entry::ReadBosko(once, Write("g.txt", Lines({fmt, head, a, b, c, end, "999"})))) << Boxes();
    ASSERT_EQ(once.nCount, 1);
    // The first variant has an empty line and one of blanks only between the points, the second
    // writes b twice with the same chainage.
    for (const std::string& text :
         {Lines({fmt, head, a, "", b, "   ", c, end, "999"}), Lines({fmt, head, a, b, b, c, end, "999"})}) {
        TStringLines set;
        ASSERT_TRUE(Entry::ReadBosko(set, Write("g.txt", text))) << Boxes();
        ASSERT_EQ(set.nCount, 1);
        ASSERT_EQ(set.Lines[1].Hz.size(), once.Lines[1].Hz.size());
        for (std::size_t i = 1; i < set.Lines[1].Hz.size(); ++i) {
            // Compared exactly, without a tolerance: the variants hold the same numbers as the
            // reference, so passing over a blank line or a repeat must not change the result at
            // all.
            EXPECT_EQ(set.Lines[1].Hz[i].dStartX, once.Lines[1].Hz[i].dStartX);
            EXPECT_EQ(set.Lines[1].Hz[i].dStartChainage, once.Lines[1].Hz[i].dStartChainage);
        }
    }
    // Points of three values carry no chainage: one written twice still adds nothing.
    TStringLines three, threeTwice;
    const std::string fmt3 = "001FORMAT(3F12.3)", head3 = "080,M001,,,,0,0,3";
    ASSERT_TRUE(Entry::ReadBosko(three, Write("g.txt", Lines({fmt3, head3, P3(100, 200, 10), P3(130, 240, 11),
                                                              P3(130, 300, 12), P3(0, 0, 0), "999"}))));
    ASSERT_TRUE(
        Entry::ReadBosko(threeTwice, Write("g.txt", Lines({fmt3, head3, P3(100, 200, 10), P3(130, 240, 11),
                                                           P3(130, 240, 11), P3(130, 300, 12), P3(0, 0, 0), "999"}))))
        << Boxes();
    // The repeated (130, 240) must not leave an element of length 0 behind. Equal vertices and an
    // equal number of entries in Hz show that the second copy was dropped.
    ExpectVertices(threeTwice.Lines[1], {{100, 200}, {130, 240}, {130, 300}});
    EXPECT_EQ(threeTwice.Lines[1].Hz.size(), three.Lines[1].Hz.size());
    const struct {
        const char* name;
        std::string text;
        const char* box;
    } cases[] = {
        {"a point below the terminating point", Lines({fmt, head, a, b, end, c, "999"}),
         "Line 6: a point line outside any string"},
        {"a point above the header", Lines({fmt, a, head, b, c, end, "999"}),
         "Line 2: a point line outside any string"},
        {"points swapped", Lines({fmt, head, a, c, b, end, "999"}),
         "GENIO line S001, line 5: the point at chainage 50.000 lies before the point at 110.000"},
        {"a point differing at the chainage before", Lines({fmt, head, a, b, p6(131, 240, 11, 50), c, end, "999"}),
         "GENIO line S001, line 5: the point at chainage 50.000 differs from the point at 50.000"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        boxes->shown.clear();
        TStringLines set;
        EXPECT_FALSE(Entry::ReadBosko(set, Write("g.txt", k.text)));
        EXPECT_NE(Boxes().find(k.box), std::string::npos) << Boxes();
    }
}

// A string that is not read still has to be followed to its end, since its points could otherwise
// be taken for records. Were k001 or k017 acted on, the format or the angle unit would change
// under the string M002 that follows.
TEST_F(GenioFile, StringsThatAreNotReadDropTheirPointsUpToTheirEnd) {
    // Each dropped string's point lines begin with a record key; none of
    // them may start a string or change the format or the unit.
    const std::string k080 = "080" + F(1, 9, 3) + F(2, 12, 3) + F(3, 12, 3);
    // The key takes the first 3 columns of a 12-column field and the number the other 9, so the
    // line keeps the 36 columns of an ordinary point line and only its beginning looks like a
    // record.
    const std::string k001 = "001" + F(1, 9, 3) + F(2, 12, 3) + F(3, 12, 3);
    const std::string k017 = "017" + F(1, 9, 3) + F(2, 12, 3) + F(3, 12, 3);
    struct Case {
        const char* name;
        std::string header;
        int32_t nBoxes;
    } cases[] = {
        {"a label starting with *", "080,*M01,,,,,,3", 0},
        {"a dimension of 1", "080,M001,,,,,,1", 0},
        {"a dimension beyond 16", "080,M001,,,,,,20", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        TStringLines set;
        // Leaving a string out does not fail the file, and the string takes no place in the
        // result: M002 ends up at Lines[1]. The label with * and the dimension 1 are passed over
        // silently, while dimension 20 is reported once.
        ASSERT_TRUE(Entry::ReadBosko(
            set, Write("m.txt", Lines({"001FORMAT(3F12.3)", c.header, k080, k001, k017, P3(0, 0, 0), "080,M002,,,,,,3",
                                       P3(100, 200, 10), P3(130, 240, 11), P3(130, 300, 12), P3(0, 0, 0), "999"}))));
        ASSERT_EQ(set.nCount, 1) << Boxes();
        EXPECT_EQ(set.Lines[1].sName, "M002");
        ExpectVertices(set.Lines[1], kM001);
        EXPECT_EQ(static_cast<int32_t>(boxes->shown.size()), c.nBoxes) << Boxes();
    }
}

TEST_F(GenioFile, AStringWithoutTerminatingPointEndsAtTheNextStringHeader) {
    // Point lines that begin with 080 and a number stay point lines; a
    // header ("080," or "080" and a label) ends the string before it.
    const std::string k080 = "080" + F(1, 9, 3) + F(2, 12, 3) + F(3, 12, 3);
    const std::vector<std::string> m002 = {P3(100, 200, 10), P3(130, 240, 11), P3(130, 300, 12), P3(0, 0, 0)};
    struct Case {
        const char* name;
        std::vector<std::string> first;  // the string before M002, without a terminating point
        // The next header comes in either form. In the fixed-column one, 4 label characters and 37
        // blanks follow the 080, 41 columns in all, so the dimension fills columns 42 to 51
        // counted from the label.
        std::string sNextHeader;
        // Counts M002 as well, so it is 1 when the string before it is not read and 2 when it is.
        int32_t nStrings;
    } cases[] = {
        {"an unread string (label with *)", {"080,*M01,,,,,,3", k080, P3(5, 6, 7)}, "080,M002,,,,,,3", 1},
        {"an unread string (dimension 1)", {"080,M001,,,,,,1", P3(5, 6, 7), P3(8, 9, 1)}, "080,M002,,,,,,3", 1},
        {"an unread string, fixed-column header after it",
         {"080,*M01,,,,,,3", k080},
         "080M002" + std::string(37, ' ') + F(3, 10, 0),
         1},
        {"a read string", {"080,M001,,,,,,3", P3(5, 6, 7), P3(8, 9, 1)}, "080,M002,,,,,,3", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        std::vector<std::string> lines = {"001FORMAT(3F12.3)"};
        lines.insert(lines.end(), c.first.begin(), c.first.end());
        // The header goes directly behind the last point with no line of zeros between them, so it
        // alone has to end the string before.
        lines.push_back(c.sNextHeader);
        lines.insert(lines.end(), m002.begin(), m002.end());
        TStringLines set;
        ASSERT_TRUE(Entry::ReadBosko(set, Write("m.txt", Lines(lines)))) << Boxes();
        ASSERT_EQ(set.nCount, c.nStrings) << Boxes();
        // Strings are counted from 1, which makes the expected count also the index of the last
        // string.
        const TStringLine& last = set.Lines[static_cast<std::size_t>(c.nStrings)];
        EXPECT_EQ(last.sName, "M002");
        ExpectVertices(last, kM001);
        if (c.nStrings == 2) {
            EXPECT_EQ(set.Lines[1].sName, "M001");
            // Both points are kept, so ending at a header does not cost the string its last point.
            ExpectVertices(set.Lines[1], {{5, 6}, {8, 9}});
        }
        EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    }
}

// Five values on a line cannot be divided into points of three: one point uses three and two are
// left over. This costs only the string itself. Its remaining lines are passed over, the second
// FORMAT takes effect and M001 is read as usual.
TEST_F(GenioFile, PointsThatAreNotWholeLeaveTheStringOutAndReadingGoesOn) {
    TStringLines set;
    // Five fields a line for three values a point.
    ASSERT_TRUE(Entry::ReadBosko(
        set, Write("m.txt", Lines({"001FORMAT(5F10.3)", "080,BAD1,,,,,,3",
                                   F(1, 10, 3) + F(2, 10, 3) + F(3, 10, 3) + F(4, 10, 3) + F(5, 10, 3),
                                   F(6, 10, 3) + F(7, 10, 3) + F(8, 10, 3) + F(9, 10, 3) + F(1, 10, 3),
                                   F(0, 10, 3) + F(0, 10, 3) + F(0, 10, 3), "001FORMAT(3F12.3)", "080,M001,,,,,,3",
                                   P3(100, 200, 10), P3(130, 240, 11), P3(130, 300, 12), P3(0, 0, 0)}))));
    ASSERT_EQ(set.nCount, 1);
    EXPECT_EQ(set.Lines[1].sName, "M001");
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_NE(Boxes().find("Unhandler Error in ReadLine"), std::string::npos) << Boxes();
    EXPECT_NE(Boxes().find("BAD1"), std::string::npos) << Boxes();
}

// Neither EAR1 nor EAR2 can be cut into fields, because no format is in force yet. Both are left
// out, but only the first is reported. The FORMAT after them makes M001 readable, so the file as a
// whole is accepted.
TEST_F(GenioFile, StringsBeforeAnyFormatAreReportedOnceAndLeftOut) {
    TStringLines set;
    ASSERT_TRUE(Entry::ReadBosko(
        set, Write("m.txt", Lines({"080,EAR1,,,,,,3", P3(1, 2, 3), P3(4, 5, 6), P3(0, 0, 0), "080,EAR2,,,,,,3",
                                   P3(1, 2, 3), P3(0, 0, 0), "001FORMAT(3F12.3)", "080,M001,,,,,,3", P3(100, 200, 10),
                                   P3(130, 240, 11), P3(130, 300, 12), P3(0, 0, 0)}))));
    ASSERT_EQ(set.nCount, 1);
    EXPECT_EQ(set.Lines[1].sName, "M001");
    ASSERT_EQ(boxes->shown.size(), 1u) << Boxes();
    EXPECT_NE(Boxes().find("EAR1 comes before any FORMAT statement"), std::string::npos) << Boxes();
}

// Leaving strings out is accepted as long as one string remains; with none, the file is refused. A
// single point is not enough, since it makes no segment.
TEST_F(GenioFile, FilesWithoutAUsableStringAreRefused) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* sSays;
    } cases[] = {
        {"an empty file", "", "Not GENIO format file.\r\nFile: "},
        {"only 999", "999\r\n", "E_NOVALIDFILE"},
        {"blank lines", "\r\n  \r\n", "E_NOVALIDFILE"},
        {"a LandXML file", "<?xml version=\"1.0\"?>\r\n<LandXML>\r\n</LandXML>\r\n", "E_NOVALIDFILE"},
        {"only a string of one point", Lines({"001FORMAT(3F12.3)", "080,M001,,,,,,3", P3(1, 2, 3), P3(0, 0, 0)}),
         "E_NOVALIDFILE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        TStringLines set;
        // Starts with a count left over from some earlier use. A refused read must reset it to 0,
        // or a caller would take the result for five strings.
        set.nCount = 5;
        EXPECT_FALSE(Entry::ReadBosko(set, Write("m.txt", c.bytes)));
        EXPECT_EQ(set.nCount, 0);
        ASSERT_EQ(boxes->shown.size(), 1u) << Boxes();
        EXPECT_NE(Boxes().find(c.sSays), std::string::npos) << Boxes();
    }
    TStringLines set;
    EXPECT_FALSE(Entry::ReadBosko(set, (dir / "no-such-file.txt").string()));
    EXPECT_NE(Boxes().find("File not found"), std::string::npos) << Boxes();
}

TEST_F(GenioFile, AStringWhoseNumbersOverflowRefusesTheFileWithOneReport) {
    // A field as written, right-aligned in 12 columns.
    auto T = [](const std::string& s) { return std::string(12 - s.size(), ' ') + s; };
    // A double reaches about 1.8e308, so 1e308 and -1e308 are valid as values and pass the reading
    // of fields. The overflow arises only in the geometry: two segments of 1e308 add up to 2e308
    // in the first case, and a single segment from 1e308 to -1e308 has that length in the second.
    struct Case {
        const char* name;
        std::vector<std::string> points;
    } cases[] = {
        // Two segments of 1e308 each: the string ends beyond range.
        {"its one piece",
         {T("995.000") + T("-1e308") + T("99.800"), P3(1050, 0, 100.3), T("1100.000") + T("1e308") + T("100.8")}},
        // A gap (negative X, then negative Y) splits it; the second piece overflows.
        {"a piece after a gap",
         {P3(10, 10, 1), P3(-20, 10, 1), P3(30, -30, 1), T("30.000") + T("1e308") + T("1.000"),
          T("30.000") + T("-1e308") + T("1.000")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        // A sound string first: the file is refused, not the string left out.
        std::vector<std::string> lines = {"001FORMAT(3F12.3)", "080,M001,,,,,,3", P3(100, 200, 10),
                                          P3(130, 240, 11),    P3(0, 0, 0),       "080,HUGE,,,,,,3"};
        lines.insert(lines.end(), c.points.begin(), c.points.end());
        lines.push_back(P3(0, 0, 0));
        TStringLines set;
        EXPECT_FALSE(Entry::ReadBosko(set, Write("m.txt", Lines(lines))));
        ASSERT_EQ(boxes->shown.size(), 1u) << Boxes();
        EXPECT_NE(Boxes().find("Overflow in line HUGE"), std::string::npos) << Boxes();
    }
}

// A number that does not read refuses the file, naming the value and its
// line: read as 0 (a height, a dimension), or passing its record over (a
// code), it would leave a wrong string or none without a word.
TEST_F(GenioFile, ANumberThatDoesNotReadRefusesTheFile) {
    // Pads on the left so the text ends in the last column of its field. It takes at most 12
    // characters: 12 - s.size() is unsigned and would wrap to a huge count for a longer one.
    auto T = [](const std::string& s) { return std::string(12 - s.size(), ' ') + s; };
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* sSays;
    } cases[] = {
        {"a height as a value mark",
         {"001FORMAT(3F12.3)", "080,M001,,,,,,3", P3(100, 200, 10), T("130.000") + T("240.000") + T("*******"),
          P3(0, 0, 0)},
         "the value '*******' is not a number (line 4, points of line M001)"},
        {"a coordinate as nan",
         {"001FORMAT(3F12.3)", "080,M001,,,,,,3", T("nan") + T("200.000") + T("10.000"), P3(130, 240, 11), P3(0, 0, 0)},
         "the value 'nan' is not a number (line 3"},
        {"the terminating point spoilt",
         {"001FORMAT(3F12.3)", "080,M001,,,,,,3", P3(100, 200, 10), P3(130, 240, 11),
          T("-------") + T("0.000") + T("0.000")},
         "the value '-------' is not a number"},
        {"a dimension as a value mark",
         {"001FORMAT(3F12.3)", "080,M001,,,,,,*******", P3(100, 200, 10), P3(0, 0, 0)},
         "(header of line M001)"},
        {"an offset",
         {"001FORMAT(3F12.3)", "080,M001,,,,1000.0x,0,3", P3(100, 200, 10), P3(0, 0, 0)},
         "the value '1000.0x' is not a number (header of line M001)"},
        {"a FORMAT width",
         {"001FORMAT(3F*******)", "080,M001,,,,,,3", P3(100, 200, 10), P3(0, 0, 0)},
         "the value '*******' is not a number"},
        {"a record code",
         {"001FORMAT(3F12.3)", "*******,M001,,,,,,3", P3(100, 200, 10), P3(0, 0, 0)},
         "line 2: the record code '*******' is not a number"},
        {"a record code with a letter for a digit",
         {"001FORMAT(3F12.3)", "08O,M001,,,,,,3", P3(100, 200, 10), P3(0, 0, 0)},
         "line 2: the record code '08O' is not a number"},
        {"a header short of its dimension",
         {"001FORMAT(3F12.3)", "080,M001,,,,0,0,", P3(100, 200, 10), P3(0, 0, 0)},
         "Header of line is not complete"},
        {"a record code left out",
         {"001FORMAT(3F12.3)", ",DEGR", "080,M001,,,,,,3", P3(100, 200, 10), P3(0, 0, 0)},
         "line 2: the record code '' is not a number"},
        // Before any record the file is of another kind.
        {"a first line led by a value mark",
         {"*******,DEGR", "001FORMAT(3F12.3)", "080,M001,,,,,,3", P3(100, 200, 10)},
         "E_NOVALIDFILE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        TStringLines set;
        EXPECT_FALSE(Entry::ReadBosko(set, Write("m.txt", Lines(c.lines))));
        ASSERT_EQ(boxes->shown.size(), 1u) << Boxes();
        // Several of these files hold just one point besides the zeros and would be refused for
        // lack of a usable string anyway. The wording shows that the unreadable value was the
        // cause.
        EXPECT_NE(Boxes().find(c.sSays), std::string::npos) << Boxes();
    }
}

// ---- the angle unit ----------------------------------------------------------------

// A 12-dimension string of one straight: its first point starts a line on
// the given bearing, the second closes it.
std::vector<std::string> Straight12D(const std::string& sLabel, double dBearing) {
    // Lays out the 12 values for FORMAT(8F10.3,2A4,2F10.3): eight numbers, the two A4 texts in hc,
    // two more numbers. hc must be exactly 8 characters or the numbers behind it shift out of
    // their columns. The bearing is written with 6 decimals, so 1.570796 keeps its digits and
    // 100.000000 just fills its 10 columns.
    auto point = [](double x, double y, double ch, double bearing, const char* hc) {
        return F(x, 10, 3) + F(y, 10, 3) + F(0, 10, 3) + F(ch, 10, 3) + F(bearing, 10, 6) + F(999999.9, 10, 1) +
               F(0, 10, 3) + F(0, 10, 3) + hc + F(0, 10, 3) + F(0, 10, 3);
    };
    // The points lie 100 apart along Y, matching the chainages 0 and 100. Two zeros are enough to
    // end the string, without the other ten values.
    return {"080," + sLabel + ",,,,,,12", point(0, 0.5, 0, dBearing, "ST  PT  "),
            point(0, 100.5, 100, dBearing, "PAT PT  "), F(0, 10, 3) + F(0, 10, 3)};
}

// A right angle is 100 in GRAD, 90 in DEGR and 1.570796 in RADI and NORM, so one expected azimuth
// serves all cases. The unit may follow 017 after a comma, with blanks around it, or directly.
TEST_F(GenioFile, AngleUnitsTurnBearingsIntoRadiansAndAreComparedIgnoringCase) {
    const double kHalfPi = 1.5707963267948966;
    struct Case {
        const char* unit;
        double dBearing;
    } cases[] = {{"017,GRAD", 100},      {"017,grad", 100},      {"017,DEGR", 90},     {"017, Degr ", 90},
                 {"017,RADI", 1.570796}, {"017,NORM", 1.570796}, {"017RADI", 1.570796}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        TStringLines set;
        std::vector<std::string> lines = {"001FORMAT(8F10.3,2A4,2F10.3)", c.unit};
        for (const std::string& l : Straight12D("C001", c.dBearing)) lines.push_back(l);
        ASSERT_TRUE(Entry::ReadBosko(set, Write("c.txt", Lines(lines)))) << Boxes();
        ASSERT_EQ(set.nCount, 1);
        ASSERT_EQ(set.Lines[1].Hz.size(), 2u);  // the PAT point closes the line
        // The points run along Y, which by itself would give an azimuth of 0; the expected half pi
        // comes from the bearing in the record. The tolerance is needed because 1.570796 is about
        // 3.3e-7 short of half pi.
        EXPECT_NEAR(set.Lines[1].Hz[1].dStartAzimuth, kHalfPi, 1e-6);
        EXPECT_DOUBLE_EQ(set.Lines[1].Hz[1].dLength, 100);
        EXPECT_TRUE(set.Lines[1].bGeometry);
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// Bearings cannot be converted without a known unit, so the 12-dimension strings are dropped,
// whereas M001 with three values a point has no angle and is kept. The unknown unit MILS gives its
// own report, and no second one about a missing unit follows.
TEST_F(GenioFile, WithoutAUsableAngleUnitGeometryStringsAreLeftOutAndOthersKept) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        const char* sBox;
    } cases[] = {
        {"no 017 record", {}, "no angle unit (record 017) comes before it"},
        {"an unknown unit", {"017,MILS"}, "MILS angular input format not supported!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        std::vector<std::string> lines = {"001FORMAT(8F10.3,2A4,2F10.3)"};
        lines.insert(lines.end(), c.before.begin(), c.before.end());
        // Two strings of the same kind are needed here, since one alone could not show that the
        // report is given only once.
        for (const char* label : {"C001", "C002"})
            for (const std::string& l : Straight12D(label, 90)) lines.push_back(l);
        // The plain string has three values a point, so the format must change before its header.
        lines.push_back("001FORMAT(3F10.3)");
        lines.push_back("080,M001,,,,,,3");
        lines.push_back(F(100, 10, 3) + F(200, 10, 3) + F(1, 10, 3));
        lines.push_back(F(130, 10, 3) + F(240, 10, 3) + F(1, 10, 3));
        lines.push_back(F(0, 10, 3) + F(0, 10, 3) + F(0, 10, 3));
        TStringLines set;
        ASSERT_TRUE(Entry::ReadBosko(set, Write("c.txt", Lines(lines)))) << Boxes();
        ASSERT_EQ(set.nCount, 1);
        EXPECT_EQ(set.Lines[1].sName, "M001");
        // One box for the file, whatever the number of strings left out.
        ASSERT_EQ(boxes->shown.size(), 1u) << Boxes();
        EXPECT_EQ(boxes->shown[0].sTitle, "Bosko");
        EXPECT_EQ(boxes->shown[0].eIcon, Platform::MsgIcon::Critical);
        EXPECT_NE(Boxes().find(c.sBox), std::string::npos) << Boxes();
    }
}

}  // namespace
