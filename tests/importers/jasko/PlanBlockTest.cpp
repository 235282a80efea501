#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "JaskoTestEnv.h"
#include "tests/support/Boxes.h"
#include "importers/jasko/Entry.h"

namespace {

namespace Entry = Jasko::Entry;
using namespace Trf;
constexpr double kPi = RefCurve::kPi;

using Chained::TExpectHz;

void ExpectElements(const THzElements& hz, const std::vector<TExpectHz>& expected) {
    Chained::ExpectHzElements(hz, expected);
}

THzElements Read(const std::string& path, bool bExpect = true) {
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_EQ(Entry::ImportHzAligment(hz, staEq, sName, path, 1), bExpect);
    return hz;
}

using PlanBlock = JaskoTest;

// voie1.trf: from (2000, 5000) heading 1.2, a straight, a left group
// (clothoid A 120 from the sign digit, arc 240, clothoid out), a straight, a
// right clothoid into an arc of 200, a clothoid from 200 to 100 (column 8
// "2", through its origin before the start), an arc of 100, a clothoid from
// 100 to 133.33 (through its origin beyond the end), an arc, a clothoid out
// and a straight; coordinates from an integration of the design.
TEST_F(PlanBlock, ReadsTheExampleAndEveryElementMeetsTheNext) {
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Data("voie1.trf"), 1)) << Boxes();
    EXPECT_EQ(sName, "voie1");
    const double r3 = 133.3333333333;
    ExpectElements(hz, {{0, 0, 0, 100},
                        {100, -0.001, 120, 60},
                        {160, -240, 0, 80},
                        {240, -240, 120, 60},
                        {300, 0, 0, 70},
                        {370, 0.001, 100, 50},
                        {420, 200, 0, 40},
                        {460, 200, 100, 50},
                        {510, 100, 0, 30},
                        {540, 100, 100, 25},
                        {565, r3, 0, 20},
                        {585, r3, 100, 75},
                        {660, 0, 0, 60}});
    EXPECT_NEAR(hz[1].dStartAzimuth, 1.2, 1e-7);
    Chained::ExpectChained(hz, 2e-6, 1e-7);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    EXPECT_TRUE(Log().empty()) << Log();
}

std::string PlanFile(const std::string& elements) {
    return Header(1) + "PROJET\r\n" + Header(3) + elements + Header(4, 320, 0);
}

TEST_F(PlanBlock, ElementRules) {
    // Straights by their chords.
    THzElements hz = Read(Write("s.trf", PlanFile(Plan1(1) + Plan2("0", "0", "0", "100", "0", "100") + Plan1(1) +
                                                  Plan2("100", "0", "100", "200", "100", "100"))));
    ExpectElements(hz, {{0, 0, 0, 100}, {100, 0, 0, 100}});
    EXPECT_EQ(hz[1].dStartAzimuth, 0);
    EXPECT_NEAR(hz[2].dStartAzimuth, kPi / 2, 1e-12);

    // The arc's radius turns left when positive; every field takes "," as decimal point.
    hz = Read(Write("a.trf", PlanFile(Plan1(2, ' ', ' ', "", "", "500,5") + Plan2("0", "0", "0", "10,25", "0", "10"))));
    ExpectElements(hz, {{0, -500.5, 0, 10.25}});

    // Radius carried from the element before: a clothoid after a straight
    // starts at the infinite radius of its sign digit and ends at A^2 / L.
    const std::string straight = Plan1(1) + Plan2("0", "0", "0", "10", "0", "10");
    const std::string next = Plan1(3, ' ', '1', "100", "0", "0") + Plan2("60", "0", "60", "70", "0", "70");
    hz = Read(Write("c.trf",
                    PlanFile(straight + Plan1(3, ' ', '0', "100") + Plan2("10", "0", "10", "60", "0", "60") + next)));
    ASSERT_EQ(hz.size(), 4u);
    EXPECT_EQ(hz[2].dRadius, 0.001);
    EXPECT_EQ(hz[3].dRadius, 200) << "the next clothoid starts at the end radius";

    // After an arc of -400: A 200, L 100 runs out to an infinite radius, so
    // the next clothoid takes its sign digit again ("1": to the left).
    const std::string arc = Plan1(2, ' ', ' ', "", "", "400") + Plan2("0", "0", "0", "10", "0", "10");
    hz = Read(
        Write("d.trf", PlanFile(arc + Plan1(3, ' ', '0', "200") + Plan2("10", "0", "10", "110", "0", "110") + next)));
    ASSERT_EQ(hz.size(), 4u);
    EXPECT_EQ(hz[2].dRadius, -400);
    EXPECT_EQ(hz[3].dRadius, -0.001);
    // The same with column 8 "2": the radius shrinks to -200.
    hz = Read(Write("e.trf", PlanFile(arc + Plan1(3, '2', '0', "200", "0", "0") +
                                      Plan2("10", "0", "10", "110", "0", "110") + next)));
    ASSERT_EQ(hz.size(), 4u);
    EXPECT_EQ(hz[3].dRadius, -200);
}

TEST_F(PlanBlock, AnElementOfAnotherTypeIsAStraightAlongItsChord) {
    const std::string straight = Plan1(1) + Plan2("0", "0", "0", "10", "0", "10");
    // An element of another type: read as a straight along its chord; the
    // carried radius stays.
    const std::string arc = Plan1(2, ' ', ' ', "", "", "400") + Plan2("0", "0", "0", "10", "0", "10");
    THzElements hz =
        Read(Write("t.trf", PlanFile(arc + Plan1(4) + Plan2("10", "0", "10", "20", "10", "10") +
                                     Plan1(3, ' ', '0', "200", "0", "0") + Plan2("20", "10", "10", "30", "20", "10"))));
    ASSERT_EQ(hz.size(), 4u);
    EXPECT_NEAR(hz[2].dStartAzimuth, kPi / 2, 1e-12);
    EXPECT_EQ(hz[2].dRadius, 0);
    EXPECT_EQ(hz[3].dRadius, -400);
    EXPECT_NE(Log().find("Msg t.trf line 6: element type 4 is read as a straight\r\n"), std::string::npos) << Log();

    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// An element line whose field does not read refuses the file, naming the line
// and the field: a dropped first or last element would leave no gap.
TEST_F(PlanBlock, AnElementWithABadFieldRefusesTheFile) {
    const std::string a = Plan1(1) + Plan2("0", "0", "0", "10", "0", "10");
    const std::string b = Plan1(1) + Plan2("10", "0", "10", "20", "0", "20");
    struct Case {
        const char* name;
        std::string elements;
        const char* report;
    } cases[] = {
        {"first element's start chainage", Plan1(1) + Plan2("O", "0", "0", "10", "0", "10") + b,
         "t.trf line 5: the start chainage 'O' is not a number"},
        {"last element's end chainage", a + Plan1(1) + Plan2("10", "0", "10", "2O", "0", "20"),
         "t.trf line 7: the end chainage '2O' is not a number"},
        {"last element's end Y", a + Plan1(1) + Plan2("10", "0", "10", "20", "0", "2x"),
         "t.trf line 7: the end Y '2x' is not a number"},
        {"an element type that is no number", a + "x" + Plan1(1).substr(1) + Plan2("10", "0", "10", "20", "0", "20"),
         "t.trf line 6: the element type 'x' is not a number"},
        {"an arc radius", a + Plan1(2, ' ', ' ', "", "", "4OO") + Plan2("10", "0", "10", "20", "0", "20"),
         "t.trf line 6: the arc radius '4OO' is not a number"},
        {"a clothoid parameter", Plan1(3, ' ', '0', "1e") + Plan2("0", "0", "0", "10", "0", "10") + b,
         "t.trf line 4: the clothoid parameter '1e' is not a number"},
        {"a sign digit", a + Plan1(3, ' ', 'x', "100") + Plan2("10", "0", "10", "60", "0", "60"),
         "t.trf line 6: the clothoid sign digit 'x' is not a digit"},
        {"a direction flag overflowed", a + Plan1(3, '*', '0', "100") + Plan2("10", "0", "10", "60", "0", "60"),
         "t.trf line 6: the clothoid direction flag '*' is not a digit"},
        // A line starting with a blank ends the block only as the next block's header.
        {"an element type left out", a + " " + Plan1(3, ' ', '1', "120").substr(1) + b,
         "t.trf line 6: the element type '' is not a number"},
        {"a header's number left out", a + "      320\r\n" + b, "t.trf line 6: the element type '' is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        const THzElements hz = Read(Write("t.trf", PlanFile(c.elements)), false);
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_EQ(boxes->shown[0].sText,
                  "Unhandler Error in ImportHzAligment\r\nType mismatch: " + std::string(c.report));
    }
}

// A blank line is a page line wherever it stands, also between an
// element's two lines.
TEST_F(PlanBlock, BlankLinesInTheBlockArePassedOver) {
    const std::string a = Plan1(1) + Plan2("0", "0", "0", "10", "0", "10");
    const std::string b = Plan1(1) + Plan2("10", "0", "10", "20", "0", "20");
    const THzElements plain = Read(Write("b.trf", PlanFile(a + b)));
    const THzElements blanks = Read(Write(
        "b.trf", PlanFile("\r\n" + a + "  \t \r\n" + Plan1(1) + "\r\n" + Plan2("10", "0", "10", "20", "0", "20"))));
    ASSERT_EQ(plain.size(), 3u);
    ASSERT_EQ(blanks.size(), plain.size());
    for (std::size_t i = 1; i < plain.size(); ++i) EXPECT_EQ(blanks[i].dStartChainage, plain[i].dStartChainage);
}

TEST_F(PlanBlock, RefusedFiles) {
    const std::string straight = Plan1(1) + Plan2("0", "0", "0", "10", "0", "10");
    struct Case {
        const char* name;
        std::string text;
        const char* box;  // nullptr: quietly
    } cases[] = {
        {"empty file", "", nullptr},
        {"format 321", Header(3, 321) + straight, "Assurez vous que le fichier TRF est bien au format 320"},
        {"no plan block", Header(1) + "PROJET\r\n" + Header(4, 320, 0), "E_NOVALIDFILE"},
        {"an empty second line at the end", Header(3) + Plan1(1) + "\r\n", "E_NOVALIDFILE"},
        {"the file ends within an element", Header(3) + straight + Plan1(1), "E_NOVALIDFILE"},
        {"a block without elements", Header(3) + Header(4, 320, 0), "E_NOVALIDFILE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        const THzElements hz = Read(Write("r.trf", c.text), false);
        BoxCheck::ExpectOneOrNone(*boxes, c.box);
    }
    boxes->shown.clear();
    Read(Data("no-such.trf"), false);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText.rfind("Unhandler Error in ImportHzAligment\r\nFile not found", 0), 0u);
}

}  // namespace
