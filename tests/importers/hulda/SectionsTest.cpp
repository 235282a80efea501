/*
 * Checks how a cross-section text file becomes stations with offset/height points, and which texts
 * are refused. The tests write short texts to a file, or take a data file, and run them through
 * one import call. Accepted texts are compared as whole section lists; refused ones are judged by
 * a false result and the message box they leave. Boxes pile up in the fixture within a test, so a
 * refused case needs the list cleared before its read, while a run of good cases can be checked
 * once at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HuldaTestEnv.h"
#include "importers/hulda/Entry.h"

namespace {

namespace Entry = Hulda::Entry;

// One section as the import must deliver it: the station, then offset/height pairs in their
// expected order.
struct TExpectSection {
    double dStation;
    std::vector<std::pair<double, double>> points;
};

// The ASSERT lines guard the indexing below them, but a failing one leaves only this helper and
// the calling test goes on. Import results are expected in a single layer definition, which each
// section refers to by index 0.
void ExpectSections(const TCrossSections& cr, const std::vector<TExpectSection>& expected) {
    ASSERT_EQ(cr.LayerDefs.size(), 1u);
    EXPECT_EQ(cr.LayerDefs[0].sName, "Layer");
    ASSERT_EQ(cr.Sections.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TCrossSection& s = cr.Sections[i];
        EXPECT_EQ(s.dChainage, expected[i].dStation) << "section " << i;
        ASSERT_EQ(s.Layers.size(), 1u);
        EXPECT_EQ(s.Layers[0].nLayer, 0);
        ASSERT_EQ(s.Layers[0].Points.size(), expected[i].points.size()) << "section " << i;
        for (std::size_t k = 0; k < expected[i].points.size(); ++k) {
            // Compared without tolerance: the text must parse to the same double as the literal in
            // the test.
            EXPECT_EQ(s.Layers[0].Points[k].dOffset, expected[i].points[k].first) << "section " << i << " point " << k;
            EXPECT_EQ(s.Layers[0].Points[k].dHeight, expected[i].points[k].second) << "section " << i << " point " << k;
        }
    }
}

// Hands the result back unchecked, so that a test can stop on a failed read with ASSERT or carry
// on with EXPECT.
bool Read(TCrossSections& cr, const std::string& path) { return Entry::ImportCrAligment(cr, path, 1); }

using GrdSections = HuldaTest;

// The station is the second word of the line after the mark: "1 100.000" gives station 100, and
// the leading 1 appears nowhere in the result.
TEST_F(GrdSections, ReadsMarksStationsAndPoints) {
    TCrossSections cr;
    ASSERT_TRUE(Read(cr, Write("s.grd",
                               "*\r\n1 100.000\r\n-10 50.1\r\n0 50.3\r\n10 50.0\r\n"
                               "*\r\n2 120.000\r\n-10 50.2\r\n0 50.4\r\n10 50.1\r\n")));
    ExpectSections(cr, {{100, {{-10, 50.1}, {0, 50.3}, {10, 50.0}}}, {120, {{-10, 50.2}, {0, 50.4}, {10, 50.1}}}});
    // The first section's points are named, so that the naming has a start.
    const auto& first = cr.Sections[0].Layers[0].Points;
    // A point's name is its offset with three decimals, so -10 in the text becomes "-10.000".
    EXPECT_EQ(first[0].sName, "-10.000");
    EXPECT_EQ(first[2].sName, "10.000");
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    EXPECT_TRUE(Log().empty()) << Log();

    TCrossSections example;
    ASSERT_TRUE(Read(example, Data("sections.grd")));
    EXPECT_EQ(example.Sections.size(), 13u);
    EXPECT_EQ(example.Sections.back().dChainage, 720);
}

// Two cases are easily misread. After "*", the line "-10 50.1" is used up as station 50.1, which
// leaves (0, 50.3) as the only point. The duplicate test has a tolerance: "0.00001 1.00001" is
// dropped after "0 1" although both values differ by 0.00001. Points before the first mark get
// station 0 only because a mark follows later; without one the file is refused, as
// FilesWithoutPointsAnswerFalse shows.
TEST_F(GrdSections, LineRules) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<TExpectSection> expected;
    } cases[] = {
        {"a single section is enough", "*\r\n1 5\r\n-1 2\r\n1 2\r\n", {{5, {{-1, 2}, {1, 2}}}}},
        {"points before the first mark: station 0",
         "-1 2\r\n1 3\r\n*\r\n1 5\r\n0 1\r\n",
         {{0, {{-1, 2}, {1, 3}}}, {5, {{0, 1}}}}},
        {"a mark then a point line: that line is the station", "*\r\n-10 50.1\r\n0 50.3\r\n", {{50.1, {{0, 50.3}}}}},
        {"a station that is not a number: the next line is tried",
         "*\r\nstation km\r\n1 7.5\r\n0 1\r\n",
         {{7.5, {{0, 1}}}}},
        {"a star with blanks around it is a mark",
         "*\r\n1 5\r\n0 1\r\n * \t\r\n2 8\r\n0 2\r\n",
         {{5, {{0, 1}}}, {8, {{0, 2}}}}},
        {"third words ignored; comma decimals", "*\r\n1 5\r\n0 1 EP\r\n2,5 3,25 x y\r\n", {{5, {{0, 1}, {2.5, 3.25}}}}},
        {"a mark and a station without points make nothing; a later station replaces it",
         "*\r\n1 5\r\n*\r\n2 6\r\n0 1\r\n",
         {{6, {{0, 1}}}}},
        {"duplicates removed in every section, the last one too",
         "*\r\n1 5\r\n0 1\r\n0.00001 1.00001\r\n2 2\r\n*\r\n2 6\r\n0 1\r\n0 1\r\n",
         {{5, {{0, 1}, {2, 2}}}, {6, {{0, 1}}}}},
        {"LF line ends, no line end at the end", "*\n1 5\n0 1\n1 1", {{5, {{0, 1}, {1, 1}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCrossSections cr;
        EXPECT_TRUE(Read(cr, Write("l.grd", c.text))) << Boxes();
        ExpectSections(cr, c.expected);
    }
    // The boxes are not cleared between the cases, so this one check covers them all.
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(GrdSections, BadLinesAreSkippedAndLogged) {
    TCrossSections cr;
    ASSERT_TRUE(Read(cr, Write("bad.grd", "*\r\n1 5\r\n0 1\r\n3\r\nleft edge\r\n**\r\n2 2\r\n")));
    // "**" is no section mark: (2, 2) after it still joins (0, 1) in the section at station 5.
    ExpectSections(cr, {{5, {{0, 1}, {2, 2}}}});
    const std::string log = Log();
    for (const char* line : {"Msg bad.grd: 2 lines passed over (a single word is neither a mark, a station nor a "
                             "point): 4, 6\r\n",
                             "Msg bad.grd: 1 line passed over (a caption, page header or footer): 5\r\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
}

// A station or point line whose value is not a number ("*****" where it
// overflowed its print width) refuses the file, naming the line; a footer
// between a mark and its station line is passed over.
TEST_F(GrdSections, AValueThatIsNoNumberRefusesTheFile) {
    // In these lines one of the two words is a number, which makes them damaged data. "left edge"
    // in the test before has no number and is merely passed over.
    const struct {
        const char* text;
        const char* box;
    } cases[] = {
        {"*\r\n1 5\r\n0 1\r\n4 x\r\n2 2\r\n", "line 4: the height 'x' is not a number"},
        {"*\r\n1 5\r\n0 1\r\n***** 3\r\n2 2\r\n", "line 4: the offset '*****' is not a number"},
        {"*\r\n1 5\r\n0 1\r\n*\r\n2 -------\r\n0 2\r\n", "line 5: the station '-------' is not a number"},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        TCrossSections cr;
        EXPECT_FALSE(Read(cr, Write("bad.grd", c.text))) << c.text;
        // The whole text is compared, closing "|" included, so a second box would fail the test
        // too.
        EXPECT_EQ(Boxes(), std::string("Unhandler Error in ImportCrAligment\r\nType mismatch: bad.grd ") + c.box + "|");
    }
    // A point short of a value (a number alone, or two at a TAB the file
    // does not cut at) lost it; a page number alone is passed over above.
    for (const char* text : {"*\r\n1 5\r\n0 1\r\n-2.500\r\n2 2\r\n", "*\r\n1 5\r\n0 1\r\n-2\t3\r\n2 2\r\n"}) {
        // The lone "-2.500" refuses the file, whereas the lone "3" in BadLinesAreSkippedAndLogged
        // is only logged.
        boxes->shown.clear();
        TCrossSections cr;
        EXPECT_FALSE(Read(cr, Write("bad.grd", text))) << text;
        EXPECT_NE(Boxes().find("Line 4 is not a valid point row: it holds 1 values, two needed"), std::string::npos)
            << Boxes();
    }
    TCrossSections cr;
    // "Page 2 of 5" has a number as its second word, yet must not become station 2. The wait for a
    // station goes on to "1 5"; otherwise that line would turn up as the point (1, 5).
    ASSERT_TRUE(Read(cr, Write("f.grd", "*\r\nPage 2 of 5\r\n1 5\r\n0 1\r\n2 2\r\n")));
    ExpectSections(cr, {{5, {{0, 1}, {2, 2}}}});
}

// The line after a mark is its station line, whatever its first word: a
// label there is read as any first word; a line that gives no station
// refuses the file. Sections follow one another along the road.
TEST_F(GrdSections, TheLineAfterAMarkIsItsStationLine) {
    // Both blocks are complete sections of four lines, so they can be joined in either order: a +
    // b runs forward along the road, b + a goes back, and a + a repeats a station.
    const std::string a = "*\r\n1 0.000\r\n-1 2\r\n1 2\r\n", b = "*\r\n2 60.000\r\n-1 3\r\n1 3\r\n";
    const std::vector<TExpectSection> want = {{0, {{-1, 2}, {1, 2}}}, {60, {{-1, 3}, {1, 3}}}};
    // The text with "1 0.000" twice must not yield an extra point (1, 0): the repeated station
    // line is dropped, and the section keeps its two points.
    for (const std::string& text : std::vector<std::string>{
             a + b, "*\r\nP1 0.000\r\n-1 2\r\n1 2\r\n*\r\nP2 60.000 km\r\n-1 3\r\n1 3\r\n",
             "*\r\n1 0.000\r\n1 0.000\r\n-1 2\r\n1 2\r\n" + b, "*\r\n\r\n1 0.000\r\n-1 2\r\n1 2\r\n" + b}) {
        SCOPED_TRACE(text);
        TCrossSections cr;
        EXPECT_TRUE(Read(cr, Write("s.grd", text))) << Boxes();
        ExpectSections(cr, want);
    }
    const struct {
        const char* name;
        std::string text;
        const char* box;
    } refused[] = {
        {"a station line without its station", a + "*\r\n2\r\n-1 3\r\n1 3\r\n",
         "Unhandler Error in ImportCrAligment\r\nType mismatch: s.grd line 6: the station line '2' gives no station "
         "(the line after a section mark holds it in its second word)"},
        {"a labelled station line without its station", a + "*\r\nP2\r\n-1 3\r\n1 3\r\n",
         "Unhandler Error in ImportCrAligment\r\nType mismatch: s.grd line 6: the station line 'P2' gives no station "
         "(the line after a section mark holds it in its second word)"},
        {"a section behind the one before", b + a,
         "Line 6: the section at station 0.000 lies behind the station 60.000 of the section before it: the cross "
         "sections cannot be read."},
        {"two sections at one station", a + a,
         "Line 6: the section at station 0.000 stands at the station 0.000 of the section before it: the cross "
         "sections cannot be read."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        TCrossSections cr;
        EXPECT_FALSE(Read(cr, Write("s.grd", c.text)));
        EXPECT_EQ(Boxes(), std::string(c.box) + "|");
    }
}

// A file with no content fails without a box; one with content but no usable section fails with
// E_NOVALIDFILE. Only the return value counts here, so one result object serves all the reads.
TEST_F(GrdSections, FilesWithoutPointsAnswerFalse) {
    TCrossSections cr;
    EXPECT_FALSE(Read(cr, Write("e.grd", "")));
    EXPECT_FALSE(Read(cr, Write("e.grd", "\r\n  \r\n")));
    EXPECT_TRUE(boxes->shown.empty()) << "an empty file: quietly";
    // Marks and stations alone are not enough: stations 5 and 6 have no points, so no section
    // comes of them.
    EXPECT_FALSE(Read(cr, Write("m.grd", "*\r\n1 5\r\n*\r\n2 6\r\n")));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText, "E_NOVALIDFILE");
    // Points without a section mark are some other file of numbers.
    boxes->shown.clear();
    EXPECT_FALSE(Read(cr, Write("n.grd", "-1 2\r\n1 3\r\n")));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText, "E_NOVALIDFILE");
    boxes->shown.clear();
    EXPECT_FALSE(Read(cr, Data("no-such.grd")));
    ASSERT_EQ(boxes->shown.size(), 1u);
    // rfind from position 0 matches only at the start, which leaves the rest of the message open.
    EXPECT_EQ(boxes->shown[0].sText.rfind("Unhandler Error in ImportCrAligment\r\nFile not found", 0), 0u);
}

}  // namespace
