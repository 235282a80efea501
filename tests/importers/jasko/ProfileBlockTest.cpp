/*
 * Checks how the profile block of a TRF file becomes vertical elements, and which blocks are
 * refused. A test composes profile lines, wraps them with ProfileFile or its own headers, writes
 * them to disk and passes the path to Read, which runs the import and checks its result.
 * ExpectElements then compares what was read, while refusals are checked through the message boxes
 * the fixture collects. Loops over several refusals clear those boxes before each case, since the
 * box checks would otherwise see the previous case's text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JaskoTestEnv.h"
#include "tests/support/Boxes.h"
#include "importers/jasko/Entry.h"

namespace {

namespace Entry = Jasko::Entry;
using namespace Trf;

// An element as stored, described at its start: the file gives a grade in percent at the element's
// end line, here it is a ratio, so 1.5 becomes 0.015.
struct TExpectVt {
    double dChainage, dHeight, dGrade, dRadius, dLength;
};

void ExpectElements(const TVtElements& vt, const std::vector<TExpectVt>& expected) {
    // Slot 0 is a placeholder and numbering starts at 1, hence the extra one. A wrong size leaves
    // this helper before vt[i + 1] could run past the end, but the calling test goes on.
    ASSERT_EQ(vt.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TVtElement& e = vt[i + 1];
        EXPECT_EQ(e.nNumber, static_cast<int32_t>(i + 1));
        EXPECT_NEAR(e.dChainage, expected[i].dChainage, 1e-12) << "element " << i + 1;
        EXPECT_NEAR(e.dHeight, expected[i].dHeight, 1e-12) << "element " << i + 1;
        EXPECT_NEAR(e.dGrade, expected[i].dGrade, 1e-15) << "element " << i + 1;
        // Radius and length are compared exactly because they are taken over as the file gives
        // them, whereas chainage, height and grade can come out of arithmetic.
        EXPECT_EQ(e.dRadius, expected[i].dRadius) << "element " << i + 1;
        EXPECT_EQ(e.dLength, expected[i].dLength) << "element " << i + 1;
        EXPECT_EQ(e.dGrade2, 0);
    }
}

// A result other than bExpect is recorded as a failure without stopping, and vt is returned either
// way so that refusals can be checked for leftovers.
TVtElements Read(const std::string& path, bool bExpect = true) {
    TVtElements vt;
    EXPECT_EQ(Entry::ImportVtAligment(vt, path, 1), bExpect);
    return vt;
}

std::string ProfileFile(int nCount, const std::string& lines) {
    return Header(3) + Plan1(1) + Plan2("0", "0", "0", "10", "0", "10") + Header(4, 320, nCount) + lines + Header(5);
}

using ProfileBlock = JaskoTest;

// voie1.trf: grade 1.5 % to 200, a crest parabola (R -10000, vertex 350) to
// 400, grade -0.5 % to 550, a sag parabola (R 8000, vertex 590) to 670,
// grade 1 % to 720.
TEST_F(ProfileBlock, ReadsTheExampleIntoElementsByTheirStart) {
    const TVtElements vt = Read(Data("voie1.trf"));
    // The sixth entry is the end point: no grade, radius or length. A parabola's vertex is where
    // its grade is zero: the sag starts at -0.005 with R 8000, so 550 + 0.005 * 8000 = 590. Its
    // end height is 53.25 - 0.005 * 120 + 120 * 120 / (2 * 8000) = 53.55.
    ExpectElements(vt, {{0, 50, 0.015, 0, 200},
                        {200, 53, 0.015, -10000, 200},
                        {400, 54, -0.005, 0, 150},
                        {550, 53.25, -0.005, 8000, 120},
                        {670, 53.55, 0.01, 0, 50},
                        {720, 54.05, 0, 0, 0}});
    Chained::ExpectProfileChained(vt, 1e-9, 1e-15);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(ProfileBlock, FirstElementStartsFromItsEnd) {
    // Lines give the end, so the start is worked back. Grade line: chainage 100 - 100 = 0, height
    // 12 - 0.02 * 100 = 10. Sag: start grade (0 - 100) / 2000 = -0.05, and as the vertex lies
    // midway, both ends are at 10.5. In the rounding cases the start chainage and start height are
    // rounded, while the last end height keeps its 10.00005.
    struct Case {
        const char* name;
        std::string line;
        std::vector<TExpectVt> expected;
    } cases[] = {
        {"grade line", Profile(1, "100", "12", "100", "2"), {{0, 10, 0.02, 0, 100}, {100, 12, 0, 0, 0}}},
        {"sag parabola",
         Profile(2, "200", "10.5", "200", "2000", "100"),
         {{0, 10.5, -0.05, 2000, 200}, {200, 10.5, 0, 0, 0}}},
        {"crest parabola",
         Profile(2, "200", "10.5", "200", "-2000", "100"),
         {{0, 10.5, 0.05, -2000, 200}, {200, 10.5, 0, 0, 0}}},
        // Column 88 shared: the parameter's last digit runs into the vertex field.
        {"parameter and vertex touching",
         Profile(2, "200", "10.5", "200", "").substr(0, 64) + Right("2000.000000", 24) + " 100.0000\r\n",
         {{0, 10.5, -0.05, 2000, 200}, {200, 10.5, 0, 0, 0}}},
        {"comma decimals",
         Profile(1, "100,5", "12,25", "100,5", "2"),
         {{0, 10.24, 0.02, 0, 100.5}, {100.5, 12.25, 0, 0, 0}}},
        // Rounded to 4 decimals, a half to the even digit, as the digits say.
        {"chainage a half, rounded down to even",
         Profile(1, "100.00005", "12", "100", "0"),
         {{0, 12, 0, 0, 100}, {100, 12, 0, 0, 0}}},
        {"chainage a half, rounded up to even",
         Profile(1, "100.00015", "12", "100", "0"),
         {{0.0002, 12, 0, 0, 100}, {100.0002, 12, 0, 0, 0}}},
        {"start height a half",
         Profile(1, "100", "10.00005", "100", "0"),
         {{0, 10, 0, 0, 100}, {100, 10.00005, 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectElements(Read(Write("p.trf", ProfileFile(1, c.line))), c.expected);
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// The header counts the block's elements: a block that ends short of them,
// or an element line after them, lost an element (a line moved below the
// block's end, a type left out); a line given twice is passed over.
TEST_F(ProfileBlock, TheBlockHoldsTheElementsItsHeaderCounts) {
    // Each line starts where the one before ends: l2 starts at 200 - 100 = 100 and height 13 -
    // 0.01 * 100 = 12, the end of l1.
    const std::string l1 = Profile(1, "100", "12", "100", "2"), l2 = Profile(1, "200", "13", "100", "1"),
                      l3 = Profile(1, "300", "14", "100", "1");
    std::string blanked = l2;
    // Blanking the type column makes the line begin like a header, yet it must be reported as an
    // element with an empty type and not end the block quietly.
    blanked[0] = ' ';
    struct Case {
        const char* name;
        std::string text;
        const char* report;  // "" when it reads
    } cases[] = {
        {"as counted", ProfileFile(3, l1 + l2 + l3), ""},
        {"a line given twice", ProfileFile(3, l1 + l2 + l2 + l3 + l3), ""},
        {"fewer lines than counted", ProfileFile(5, l1 + l2 + l3), "line 8: the profile block ends after 3 of its 5"},
        {"a line below the block's end", ProfileFile(3, l1 + l2) + l3,
         "line 7: the profile block ends after 2 of its 3"},
        {"more lines than counted", ProfileFile(2, l1 + l2 + l3), "line 7: an element line after the 2 elements"},
        {"an element type left out", ProfileFile(3, l1 + blanked + l3), "line 6: the element type ''"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        const TVtElements vt = Read(Write("c.trf", c.text), *c.report == '\0');
        if (*c.report == '\0') {
            // Both readable cases must give the same list, so a repeated line counts neither as an
            // element nor towards the header's 3.
            ExpectElements(
                vt, {{0, 10, 0.02, 0, 100}, {100, 12, 0.01, 0, 100}, {200, 13, 0.01, 0, 100}, {300, 14, 0, 0, 0}});
        } else {
            EXPECT_EQ(vt.size(), 1u) << "nothing of the block is kept";
            EXPECT_NE(Boxes().find("c.trf " + std::string(c.report)), std::string::npos) << Boxes();
        }
    }
}

// An element line whose field does not read refuses the file, naming the line
// and the field: a dropped first or last element would leave no gap.
TEST_F(ProfileBlock, AnElementWithABadFieldRefusesTheFile) {
    // A valid line to stand before or after the bad one; with two lines and a count of 2, the
    // count cannot be what refuses the file.
    const std::string a = Profile(1, "100", "12", "100", "2");
    struct Case {
        const char* name;
        std::string lines;
        const char* report;
    } cases[] = {
        {"first element's end height", Profile(1, "100", "1x", "100", "2") + a, "line 5: the end height '1x'"},
        {"last element's end chainage", a + Profile(1, "72O.0000", "13", "100", "1"),
         "line 6: the end chainage '72O.0000'"},
        {"last element's length", a + Profile(1, "200", "13", "1OO", "1"), "line 6: the length '1OO'"},
        {"a grade", a + Profile(1, "200", "13", "100", "one"), "line 6: the grade 'one'"},
        {"a missing vertex chainage", a + Profile(2, "200", "13", "100", "-2000"), "line 6: the vertex chainage ''"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        const TVtElements vt = Read(Write("t.trf", ProfileFile(2, c.lines)), false);
        EXPECT_EQ(vt.size(), 1u) << "nothing of the block is kept";
        ASSERT_EQ(boxes->shown.size(), 1u);
        // The whole text is compared, so the report must name file, line, field and the text as
        // read, with nothing added.
        EXPECT_EQ(boxes->shown[0].sText, "Unhandler Error in ImportVtAligment\r\nType mismatch: t.trf " +
                                             std::string(c.report) + " is not a number");
    }
}

// An element of no length prints the end of the one before again: at 2
// decimals its height may be a unit off and still stand for the same point.
TEST_F(ProfileBlock, AnElementOfNoLengthIsAStepOnlyBeyondTheRoundingOfBothHeights) {
    // The line before ends at 140.77. Two heights at 2 decimals may each be off by 0.005, together
    // 0.01, so 140.76 and 140.78 pass and 140.74 does not. 140.7600 is also 0.01 away, but 4
    // decimals allow it only 0.00005, together 0.00505, so it is a step.
    struct Case {
        const char* height;
        bool bRead;
    } cases[] = {{"140.76", true}, {"140.78", true}, {"140.77", true}, {"140.74", false}, {"140.7600", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        boxes->shown.clear();
        // The third line starts at 143.55 - 0.0279 * 100 = 140.76, itself a unit off 140.77, and
        // still has to be accepted.
        const std::string lines = Profile(1, "60850.00", "140.77", "100.00", "2.790000") +
                                  Profile(1, "60850.00", c.height, "0.00", "2.790000") +
                                  Profile(1, "60950.00", "143.55", "100.00", "2.790000");
        Read(Write("s.trf", ProfileFile(3, lines)), c.bRead);
        ASSERT_EQ(boxes->shown.size(), c.bRead ? 0u : 1u) << Boxes();
        if (!c.bRead) EXPECT_NE(Boxes().find("two vertices at one station"), std::string::npos) << Boxes();
    }
}

TEST_F(ProfileBlock, RefusedBlocks) {
    const std::string line = Profile(1, "100", "12", "100", "2");
    struct Case {
        const char* name;
        // The whole file, since some cases need a header without a count, another format or no
        // profile block at all. A blank line still counts in the numbering: element on 5, blank on
        // 6, next header on 7.
        std::string text;
        const char* box;
    } cases[] = {
        {"a count of 0", ProfileFile(0, line), "E_NOVALIDFILE"},
        {"no element before the block ends", ProfileFile(3, ""),
         "r.trf line 5: the profile block ends after 0 of its 3"},
        {"no count", Header(4) + line, "E_NOVALIDFILE"},
        {"no profile block", Header(3) + Header(5), "E_NOVALIDFILE"},
        {"a blank line passed over, an element short", ProfileFile(2, line + "\r\n"),
         "r.trf line 7: the profile block ends after 1 of its 2"},
        {"format 321", Header(4, 321, 1) + line, "Assurez vous que le fichier TRF est bien au format 320"},
        {"a cubic element", ProfileFile(2, line + Profile(0, "200", "13", "100", "1")),
         "Cubic elements not implemented."},
        {"a parabola of parameter 0", ProfileFile(1, Profile(2, "200", "10.5", "200", "0", "100")),
         "Unhandler Error in ImportVtAligment\r\nDivision by zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        const TVtElements vt = Read(Write("r.trf", c.text), false);
        // Holds also where a good line came first, as in the cubic case: one element had been read
        // before the refusal and must not remain.
        EXPECT_EQ(vt.size(), 1u) << "nothing of the block is kept";
        BoxCheck::ExpectOneOrNone(*boxes, c.box);
    }
}

}  // namespace
