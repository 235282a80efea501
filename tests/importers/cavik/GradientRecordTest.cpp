#include <gtest/gtest.h>

#include <cmath>

#include "CavikTestEnv.h"
#include "framework/alignment/ImportCheck.h"
#include "framework/core/clsAppModel.h"
#include "importers/cavik/Entry.h"
#include "tests/support/Chained.h"
#include "tests/support/ExpectVt.h"

namespace {

using namespace CavikRec;
namespace Entry = Cavik::Entry;
using GradientRecords = CavikTest;

TVtElements Import(const std::string& path, bool bExpect = true) {
    TVtElements vt;
    EXPECT_EQ(Entry::ImportVtAligment(vt, path, 1), bExpect) << path;
    return vt;
}

std::vector<std::string> ThreePoints(std::optional<std::string> middleKind) {
    return {Gradient("1", "0.000", "100.000", "0.000"), Gradient("1", "100.000", "101.000", "5000.000", middleKind),
            Gradient("1", "200.000", "100.000", "0.000")};
}

// Worked by hand: grades +1 % and -1 %, a parabola of 100 m between them.
TEST_F(GradientRecords, ThreePointsWithAParabola) {
    const TVtElements vt = Import(Write("g.021", Lines(ThreePoints("0"))));
    ExpectVtElements(
        vt, {{0, 100, 0.01, 0, 50}, {50, 100.5, 0.01, -5000, 100}, {150, 100.5, -0.01, 0, 50}, {200, 100, 0, 0, 0}});
    Chained::ExpectProfileChained(vt, 1e-9);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// The record ending before the curve-kind field: a circle. Its tangents
// are R tan(delta / 2) along each grade, delta the angle between them.
TEST_F(GradientRecords, ThreePointsWithACircle) {
    const TVtElements vt = Import(Write("g.021", Lines(ThreePoints(std::nullopt))));
    const double th1 = std::atan(0.01), th2 = std::atan(-0.01), R = 5000.0;
    const double T = R * std::tan((th1 - th2) / 2.0);
    const double tin = T * std::cos(th1), tout = T * std::cos(th2);
    ExpectVtElements(vt,
                     {{0, 100, 0.01, 0, 100 - tin},
                      {100 - tin, 101 - T * std::sin(th1), 0.01, -R, -(tin + tout)},
                      {100 + tout, 101 + T * std::sin(th2), -0.01, 0, 100 - tout},
                      {200, 100, 0, 0, 0}},
                     1e-9);
    // The circle of radius R leaving the first grade at the curve's start
    // reaches the second grade where the next element starts.
    const TVtElement& arc = vt[2];
    EXPECT_NEAR(-arc.dLength, (-R) * (std::sin(th2) - std::sin(th1)), 1e-9);
    EXPECT_NEAR(arc.dChainage - arc.dLength, vt[3].dChainage, 1e-9);
    EXPECT_NEAR(arc.dHeight + R * (std::cos(th2) - std::cos(th1)), vt[3].dHeight, 1e-9);
}

// Gradient records read by columns, in either coding.
TEST_F(GradientRecords, RecordFieldsInBothCodings) {
    struct Case {
        const char* name;
        std::string line;
        double dChainage, dHeight, dRadius;
        uint8_t nKind;
    } cases[] = {
        {"integer-coded", Gradient("1", "12345", "456789", "250000"), 12.345, 456.789, 250, 0},
        {"decimal", Gradient("1", "12.345", "456.789", "250.000", "1"), 12.345, 456.789, 250, 1},
        {"negative radius, integer", Gradient("1", "12345", "456789", "-250000"), 12.345, 456.789, 250, 0},
        {"negative radius, decimal", Gradient("1", "12.345", "456.789", "-250.000"), 12.345, 456.789, 250, 0},
        // Column 24 is the height's: the radius starts after it.
        {"a height that fills its field", Gradient("1", "10.000", "12345.678", "500.000"), 10, 12345.678, 500, 0},
        {"no curve-kind field: a circle", Gradient("1", "12.345", "456.789", "250.000", std::nullopt), 12.345, 456.789,
         250, 3},
        {"blank curve-kind field at the line's end: a circle", Gradient("1", "12.345", "456.789", "250.000", "  "),
         12.345, 456.789, 250, 3},
        {"blank curve-kind field before more text", Gradient("1", "12.345", "456.789", "250.000", "  ") + " x", 12.345,
         456.789, 250, 0},
        {"a radius of at most 1 is no curve", Gradient("1", "12.345", "456.789", "0.500"), 12.345, 456.789, 0, 0},
        {"D21 reads as 021", Gradient("1", "12345", "456789", "250000", "0", "D21"), 12.345, 456.789, 250, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Entry::TVtPoints points;
        ASSERT_EQ(Entry::ReadVtFromFile(Write("p.021", Lines({c.line})), {}, points), 1);
        EXPECT_DOUBLE_EQ(points[1].dChainage, c.dChainage);
        EXPECT_DOUBLE_EQ(points[1].dHeight, c.dHeight);
        EXPECT_DOUBLE_EQ(points[1].dRadius, c.dRadius);
        EXPECT_EQ(points[1].nKind, c.nKind);
    }
}

// A radius needs a grade on each side: at the ends it builds no curve.
TEST_F(GradientRecords, RadiusOnTheFirstOrLastPointIsLeftOutAndLogged) {
    const TVtElements vt = Import(Write(
        "g.021", Lines({Gradient("1", "0.000", "100.000", "3000.000"), Gradient("1", "100.000", "101.000", "0.000"),
                        Gradient("1", "200.000", "100.000", "2000.000")})));
    ExpectVtElements(vt, {{0, 100, 0.01, 0, 100}, {100, 101, -0.01, 0, 100}, {200, 100, 0, 0, 0}});
    const std::string log = Log();
    EXPECT_NE(
        log.find("Msg ReadVt: the vertical curve of radius 3000.000 at the end point at station 0.000 is left out"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("radius 2000.000 at the end point at station 200.000"), std::string::npos) << log;
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(GradientRecords, CurvesWhoseTangentsMeetHaveNoGradeLineBetween) {
    const TVtElements vt = Import(
        Write("g.021",
              Lines({Gradient("1", "0.000", "100.000", "0.000"), Gradient("1", "100.000", "101.000", "5000.000"),
                     Gradient("1", "200.000", "100.000", "5000.000"), Gradient("1", "300.000", "101.000", "0.000")})));
    ExpectVtElements(vt, {{0, 100, 0.01, 0, 50},
                          {50, 100.5, 0.01, -5000, 100},
                          {150, 100.5, -0.01, 5000, 100},
                          {250, 100.5, 0.01, 0, 50},
                          {300, 101, 0, 0, 0}});
    Chained::ExpectProfileChained(vt, 1e-9);
}

// Parabolas of 3334 between grades +2 %, -1 % and +2 %: each 100.02 long, so
// their tangents overlap by 0.02, within what the rounded grades allow. They
// touch: no grade line between them, the second starting on its own parabola
// where the first ends, each still on its vertex.
TEST_F(GradientRecords, CurvesOverlappingByRoundingAreStoredTouching) {
    const TVtElements vt = Import(
        Write("g.021",
              Lines({Gradient("1", "0.000", "100.000", "0.000"), Gradient("1", "100.000", "102.000", "3334.000"),
                     Gradient("1", "200.000", "101.000", "3334.000"), Gradient("1", "300.000", "103.000", "0.000")})));
    Chained::ExpectNotGoingBack(vt, 1e-9);
    ASSERT_EQ(vt.size(), 6u);
    EXPECT_EQ(vt[2].dRadius, -3334.0);
    EXPECT_EQ(vt[3].dRadius, 3334.0);
    EXPECT_NEAR(vt[2].dChainage + vt[2].dLength, 150.01, 1e-9);
    EXPECT_NEAR(vt[3].dChainage, 150.01, 1e-9);
    EXPECT_NEAR(vt[3].dLength, 100.0, 1e-9);
    // The second parabola as designed, from its vertex: starts 0.02 in.
    const double x = 0.02, h = 101.0 + 0.01 * 50.01 + (-0.01) * x + x * x / (2.0 * 3334.0);
    EXPECT_NEAR(vt[3].dHeight, h, 1e-9);
    EXPECT_NEAR(vt[3].dGrade, -0.01 + x / 3334.0, 1e-12);
    EXPECT_NEAR(vt[4].dChainage, 250.01, 1e-9);
    EXPECT_EQ(ImportCheck::ProfileGoingBack(vt), "");
}

// A 10 cm parabola whose tangents a long circle before it overlaps, within
// what the 3-decimal heights 2.4 m apart allow: the two meet, the short
// curve kept whole on its own vertex and the long one ending where it starts.
TEST_F(GradientRecords, AShortCurveOverlappedByALongOneByRoundingMeetsIt) {
    const TVtElements vt = Import(Data("short_after_long.021"));
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    EXPECT_EQ(ImportCheck::ProfileGoingBack(vt), "");
    Chained::ExpectNotGoingBack(vt, 1e-9);
    ASSERT_EQ(vt.size(), 6u);
    const double g1 = (141.713 - 141.645) / (60698.418 - 60695.984);
    const double g2 = (144.552 - 141.713) / (60800.000 - 60698.418);
    const double L = std::fabs(g2 - g1) * 8000.0;
    // The parabola as printed: centred on its vertex, its length from the grades.
    EXPECT_EQ(vt[3].dRadius, 8000.0);
    EXPECT_NEAR(vt[3].dChainage, 60698.418 - L / 2.0, 1e-9);
    EXPECT_NEAR(vt[3].dLength, L, 1e-9);
    EXPECT_NEAR(vt[3].dHeight, 141.713 - g1 * L / 2.0, 1e-9);
    // The circle ends where the parabola starts.
    EXPECT_EQ(vt[2].dRadius, 10000.0);
    EXPECT_NEAR(vt[2].dChainage - vt[2].dLength, vt[3].dChainage, 1e-9);
    EXPECT_NEAR(vt[4].dChainage, 60698.418 + L / 2.0, 1e-9);
}

TEST_F(GradientRecords, ASinglePointIsTheClosingPointAlone) {
    ExpectVtElements(Import(Write("g.021", Lines({Gradient("1", "10.000", "100.000", "0.000")}))),
                     {{10, 100, 0, 0, 0}});
}

// What the import refuses, and how the user learns of it.
TEST_F(GradientRecords, Refusals) {
    const std::string novalid = AppModel().GetToken("E_NOVALIDFILE");
    struct Case {
        const char* name;
        std::string text;
        std::string box;  // "" no box
        std::string log;  // "" nothing logged
    } cases[] = {
        {"curve kind 2", Lines({Gradient("1", "0", "0", "0"), Gradient("1", "100000", "0", "0", "2")}), "",
         "Error: 20000  Not valid kind of Vt aligment in ReadVtFromFile"},
        {"empty file", "", "", ""},
        {"blank lines only", "\r\n \r\n", "", ""},
        {"the first record's station", Lines({Gradient("1", "k0", "0", "0"), Gradient("1", "100000", "0", "0")}),
         "Unhandler Error in ImportVtAligment\r\nType mismatch: line 1: the station 'k0' is not a number",
         "Error: 13 Type mismatch: line 1"},
        {"the last record's height", Lines({Gradient("1", "0", "0", "0"), Gradient("1", "100000", "h", "0")}),
         "Unhandler Error in ImportVtAligment\r\nType mismatch: line 2: the height 'h' is not a number",
         "Error: 13 Type mismatch: line 2"},
        {"a spoilt record code",
         Lines({Gradient("1", "0", "0", "0"), Gradient("1", "100000", "0", "0", "0", "***"),
                Gradient("1", "200000", "0", "0")}),
         "Unhandler Error in ImportVtAligment\r\nType mismatch: line 2: the record code '***' is not a record code",
         "Error: 13 Type mismatch: line 2"},
        {"a spoilt axis",
         Lines({Gradient("1", "0", "0", "0"), Gradient("1", "100000", "0", "0"), Gradient("*", "200000", "0", "0")}),
         "Unhandler Error in ImportVtAligment\r\nType mismatch: line 3: the axis '*' is not an axis name",
         "Error: 13 Type mismatch: line 3"},
        {"a radius with its thousands grouped",
         Lines({Gradient("1", "0.000", "100.000", "0.000"), Gradient("1", "100.000", "101.000", "5,000.00"),
                Gradient("1", "200.000", "100.000", "0.000")}),
         "Unhandler Error in ImportVtAligment\r\nType mismatch: line 2: the radius '5,000.00' is not a number",
         "Error: 13 Type mismatch: line 2"},
        {"a short last record", Lines({Gradient("1", "0", "0", "0"), "021 1  12345"}),
         "Unhandler Error in ImportVtAligment\r\nType mismatch: line 2: the gradient record '021 1  12345' ends "
         "before its fields (12 characters or fewer)",
         "Error: 13 Type mismatch: line 2"},
        {"plan records only", Lines({Plan("1", "0", "0", "0", "0", "0", "0", "0")}), novalid, ""},
        {"a first record of 12 characters", Lines({"021 1  12345", Gradient("1", "0", "0", "0")}), novalid,
         "Error: 10011 Not valid file in ReadVtFromFile"},
        {"two points at one station", Lines({Gradient("1", "5000", "0", "0"), Gradient("1", "5000", "1000", "0")}),
         "Line 2: the station 5.000 is the station 5.000 of the vertex before (to its rounding): two vertices at one "
         "station are a step no design has. The gradient cannot be read.",
         "Error: 9999 Line 2: the station 5.000"},
        {"a station left out", Lines({Gradient("1", "0", "0", "0"), Gradient("1", "", "1000", "0")}),
         "Unhandler Error in ImportVtAligment\r\nType mismatch: line 2: the station '' is not a number",
         "Error: 13 Type mismatch: line 2"},
        {"a height left out", Lines({Gradient("1", "0", "0", "0"), Gradient("1", "100000", "", "0")}),
         "Unhandler Error in ImportVtAligment\r\nType mismatch: line 2: the height '' is not a number",
         "Error: 13 Type mismatch: line 2"},
        {"a station going back", Lines({Gradient("1", "5000", "0", "0"), Gradient("1", "4000", "1000", "0")}),
         "Line 2: the station 4.000 lies behind the station 5.000 of the vertex before. The gradient cannot be read.",
         "Error: 9999 Line 2"},
        {"overlapping curves",
         Lines({Gradient("1", "0.000", "100.000", "0.000"), Gradient("1", "10.000", "101.000", "5000.000"),
                Gradient("1", "20.000", "100.000", "0.000")}),
         "The vertical curves of the gradient overlap before the point at station 10.000.",
         "Error: 9999 The vertical curves of the gradient overlap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        std::filesystem::remove(dir / "KTRN_Converters.log");
        Import(Write("g.021", c.text), false);
        EXPECT_EQ(Boxes(), c.box.empty() ? "" : c.box + "|");
        if (c.log.empty()) {
            EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();
        } else {
            EXPECT_NE(Log().find(c.log), std::string::npos) << Log();
        }
    }
}

// A record written twice adds nothing: the same gradient as without it.
// A blank radius is no curve, as the format has it.
TEST_F(GradientRecords, ARecordWrittenTwiceIsPassedOver) {
    const std::string a = Gradient("1", "0.000", "100.000", "0.000"),
                      b = Gradient("1", "100.000", "101.000", "5000.000"),
                      c = Gradient("1", "200.000", "100.000", "0.000");
    const TVtElements want = Import(Write("a.021", Lines({a, b, c})), true);
    for (const auto& lines : {std::vector<std::string>{a, a, b, c}, std::vector<std::string>{a, b, b, c},
                              std::vector<std::string>{a, b, c, c}}) {
        const TVtElements vt = Import(Write("b.021", Lines(lines)), true);
        ASSERT_EQ(vt.size(), want.size());
        for (std::size_t i = 1; i < vt.size(); ++i) {
            EXPECT_EQ(vt[i].dChainage, want[i].dChainage);
            EXPECT_EQ(vt[i].dLength, want[i].dLength);
        }
    }
    const TVtElements plain =
        Import(Write("c.021", Lines({a, Gradient("1", "100.000", "101.000", "        "), c})), true);
    ASSERT_EQ(plain.size(), 4u);
    EXPECT_EQ(plain[2].dRadius, 0.0);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// A fault on the second axis of a file names the file's own line, not one
// counted from where that axis starts.
TEST_F(GradientRecords, AFaultOnTheSecondAxisNamesTheFilesOwnLine) {
    const std::string path =
        Write("g.021", Lines({Gradient("1", "0.000", "100.000", "0.000"), Gradient("1", "100.000", "101.000", "0.000"),
                              Gradient("2", "0.000", "100.000", "0.000"), Gradient("2", "100.000", "h", "0.000")}));
    Entry::TVtPoints points;
    ErrRecord err;
    EXPECT_EQ(Entry::ReadVtFromFile(path, {true, "2"}, points, &err), -1);
    EXPECT_NE(err.sDescription.find("line 4: the height 'h'"), std::string::npos) << err.sDescription;
}

// The files page lets the gradient slot name a missing file; its import
// then fails without a box.
TEST_F(GradientRecords, AMissingFileFailsQuietly) {
    Import((dir / "none.021").string(), false);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    EXPECT_NE(Log().find("in ImportVtAligment"), std::string::npos);
}

TEST_F(GradientRecords, ExampleGradient) {
    const TVtElements vt = Import(std::string(KT_SOURCE_DIR) + "/examples/cavik/achse1.021");
    ExpectVtElements(
        vt, {{0, 100, 0.01, 0, 100}, {100, 101, 0.01, -5000, 100}, {200, 101, -0.01, 0, 170}, {370, 99.3, 0, 0, 0}},
        1e-9);
    Chained::ExpectProfileChained(vt, 1e-9);
}

}  // namespace
