#include <gtest/gtest.h>

#include <cmath>

#include "CavikTestEnv.h"
#include "framework/core/clsAppModel.h"
#include "importers/cavik/Entry.h"
#include "tests/support/Chained.h"

namespace {

using namespace CavikRec;
namespace Entry = Cavik::Entry;
using PlanRecords = CavikTest;

constexpr double kGon = 3.14159265358979323846 / 200.0;

THzElements Import(const std::string& path, bool bExpect = true) {
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_EQ(Entry::ImportHzAligment(hz, staEq, sName, path, 1), bExpect) << path;
    EXPECT_TRUE(staEq.empty());
    return hz;
}

// The two codings of one record, and the coding decided record by record.
TEST_F(PlanRecords, IntegerCodedAndDecimalRecordsGiveTheSameElement) {
    const std::string integer = Plan("1", "12345", "0", "-250000", "0", "1000000000", "500000", "600000");
    const std::string decimal = Plan("1", "12.345", "0.000", "-25.0000", "0.000", "100.0000000", "500.000", "600.000");
    struct Case {
        const char* name;
        std::vector<std::string> lines;
    } cases[] = {
        {"integer-coded", {integer}},
        {"decimal", {decimal}},
        {"integer after decimal",
         {Plan("1", "0.000", "0.000", "0.0000", "0.000", "0.0000000", "0.000", "0.000"), integer}},
        {"decimal after integer", {Plan("1", "0", "0", "0", "0", "0", "0", "0"), decimal}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const THzElements hz = Import(Write("a.040", Lines(c.lines)));
        ASSERT_GE(hz.size(), 2u);
        const THzElement& el = hz.back();
        EXPECT_DOUBLE_EQ(el.dStartChainage, 12.345);
        EXPECT_DOUBLE_EQ(el.dRadius, -25.0);
        EXPECT_DOUBLE_EQ(el.dA, 0.0);
        EXPECT_NEAR(el.dStartAzimuth, 1.5707963267949, 1e-13);
        EXPECT_DOUBLE_EQ(el.dStartX, 500.0);
        EXPECT_DOUBLE_EQ(el.dStartY, 600.0);
        EXPECT_EQ(el.dLength, 0.0) << "the last element keeps the length 0";
        EXPECT_EQ(el.eKind, hkByGeometry);
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// Each record carries the length of the element that ends at it.
TEST_F(PlanRecords, EachRecordsLengthBelongsToTheElementBefore) {
    const THzElements hz = Import(
        Write("a.040", Lines({
                           Plan("1", "0.000", "5.000", "0.0000", "0.000", "100.0000000", "0.000", "0.000"),
                           Plan("1", "100.000", "100.000", "300.0000", "0.000", "100.0000000", "100.000", "0.000"),
                           Plan("1", "300.000", "200.000", "0.0000", "0.000", "142.4413182", "287.225", "-58.528"),
                       })));
    ASSERT_EQ(hz.size(), 4u);
    EXPECT_EQ(hz[0].dLength, 0.0) << "slot 0 stays empty";
    EXPECT_EQ(hz[1].dLength, 100.0);
    EXPECT_EQ(hz[2].dLength, 200.0);
    EXPECT_EQ(hz[3].dLength, 0.0);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(hz[static_cast<std::size_t>(i)].nNumber, i);
}

// Infinite radii: a radius field of +-1 (integer) or +-0.0001 (decimal), and
// a transition leaving a straight, which turns to the side of the next
// record's radius.
TEST_F(PlanRecords, RadiusRules) {
    const std::string end = Plan("1", "300", "100000", "0", "0", "0", "0", "0");
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        double dRadius;  // of element 1
        bool bLogged;
    } cases[] = {
        {"integer 1", {Plan("1", "0", "0", "1", "100000", "0", "0", "0"), end}, 0.001, false},
        {"integer -1", {Plan("1", "0", "0", "-1", "100000", "0", "0", "0"), end}, -0.001, false},
        {"decimal -0.0001", {Plan("1", "0.000", "0", "-0.0001", "100.000", "0", "0", "0"), end}, -0.001, false},
        {"integer 2 is a radius", {Plan("1", "0", "0", "2", "0", "0", "0", "0"), end}, 0.0002, false},
        {"0 with A, next radius negative",
         {Plan("1", "0", "0", "0", "300000", "0", "0", "0"),
          Plan("1", "100000", "100000", "-3000000", "0", "0", "0", "0")},
         -0.001,
         false},
        {"0 with A, next radius positive",
         {Plan("1", "0", "0", "0", "300000", "0", "0", "0"),
          Plan("1", "100000", "100000", "3000000", "0", "0", "0", "0")},
         0.001,
         false},
        {"0 with A, a line of another kind between",
         {Plan("1", "0", "0", "0", "300000", "0", "0", "0"), Plan("1", "5", "5", "-7", "0", "0", "0", "0", "999"),
          Plan("1", "100000", "100000", "3000000", "0", "0", "0", "0")},
         0.001,
         false},
        {"0 with A on the last record", {Plan("1", "0", "0", "0", "300000", "0", "0", "0")}, 0.001, true},
        {"0 with A before the end record",
         {Plan("1", "0", "0", "0", "300000", "0", "0", "0"),
          Plan("1", "100000", "100000", "-3000000", "0", "0", "0", "0", "000")},
         0.001,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir / "KTRN_Converters.log");
        const THzElements hz = Import(Write("a.040", Lines(c.lines)));
        ASSERT_GE(hz.size(), 2u);
        EXPECT_DOUBLE_EQ(hz[1].dRadius, c.dRadius);
        EXPECT_EQ(Log().find("Msg ReadHz: no plan record follows the transition at station 0.000") != std::string::npos,
                  c.bLogged)
            << Log();
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// Which lines are records, which end the reading, which are passed over.
TEST_F(PlanRecords, LinesThatAreReadSkippedOrEndTheReading) {
    const std::string r1 = Plan("1", "0", "0", "0", "0", "0", "0", "0");
    const std::string r2 = Plan("1", "100000", "100000", "0", "0", "0", "100000", "0");
    const std::string r3 = Plan("1", "200000", "100000", "0", "0", "0", "200000", "0");
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::size_t nElements;
    } cases[] = {
        {"a short 000 line after the first element is passed over", {r1, "000 1  100", r2}, 2},
        {"a three-character 000 does not end the reading", {r1, "000", r2}, 2},
        {"a full-length 000 does", {r1, Plan("1", "0", "0", "0", "0", "0", "0", "0", "000"), r2}, 1},
        {"a line of another kind at the end is never a record",
         {r1, r2, Plan("1", "9", "9", "9", "9", "9", "9", "9", "999")},
         2},
        {"D40 records read as 040", {r1, Plan("1", "100000", "100000", "0", "0", "0", "100000", "0", "D40"), r3}, 3},
        {"blank lines and headers around", {"REB VE 040", "", r1, "   ", r2, ""}, 2},
        {"page lines between records", {r1, "-------------------", "  2 / 5", "17/12/2026  Achse 1", r2}, 2},
        {"an axis named by a letter",
         {Plan("A", "0", "0", "0", "0", "0", "0", "0"), Plan("A", "100000", "100000", "0", "0", "0", "100000", "0")},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Import(Write("a.040", Lines(c.lines))).size(), c.nElements + 1);
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// A plan record whose field does not read, or that ends before its fields,
// refuses the file with its line: a dropped first or last element would
// leave no gap.
TEST_F(PlanRecords, ARecordWithABadFieldRefusesTheFile) {
    const std::string r1 = Plan("1", "0", "0", "0", "0", "0", "0", "0");
    const std::string r2 = Plan("1", "100000", "100000", "0", "0", "0", "100000", "0");
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* report;
    } cases[] = {
        {"the first record's X",
         {Plan("1", "0", "0", "0", "0", "0", "X1", "0"), r2},
         "line 1: the X 'X1' is not a number"},
        {"the last record's length",
         {r1, Plan("1", "100000", "L100", "0", "0", "0", "100000", "0")},
         "line 2: the length 'L100' is not a number"},
        {"the last record's Y",
         {r1, Plan("1", "100000", "100000", "0", "0", "0", "100000", "north")},
         "line 2: the Y 'north' is not a number"},
        {"a short last record",
         {r1, "040 1  100"},
         "line 2: the plan record '040 1  100' ends before its fields (fewer than 40 characters)"},
        {"a radius with its thousands grouped",
         {r1, Plan("1", "100.000", "100.000", "5,000.0000", "0.000", "0.0000000", "100.000", "0.000")},
         "line 2: the radius '5,000.0000' is not a number"},
        {"a direction read in part",
         {r1, Plan("1", "100.000", "100.000", "0.0000", "0.000", "100.00x", "100.000", "0.000")},
         "line 2: the direction '100.00x' is not a number"},
        // A field left blank lost its value: it never reads as 0.
        {"a station left out",
         {r1, Plan("1", "", "100000", "0", "0", "0", "100000", "0")},
         "line 2: the station '' is not a number"},
        {"a length left out",
         {r1, Plan("1", "100000", "", "0", "0", "0", "100000", "0")},
         "line 2: the length '' is not a number"},
        {"a radius left out",
         {r1, Plan("1", "100000", "100000", "", "0", "0", "100000", "0")},
         "line 2: the radius '' is not a number"},
        {"a parameter left out",
         {r1, Plan("1", "100000", "100000", "0", "", "0", "100000", "0")},
         "line 2: the parameter '' is not a number"},
        {"a direction left out",
         {r1, Plan("1", "100000", "100000", "0", "0", "", "100000", "0")},
         "line 2: the direction '' is not a number"},
        {"an X left out",
         {r1, Plan("1", "100000", "100000", "0", "0", "0", "", "0")},
         "line 2: the X '' is not a number"},
        {"a Y left out",
         {r1, Plan("1", "100000", "100000", "0", "0", "0", "100000", "      ")},
         "line 2: the Y '' is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        Import(Write("a.040", Lines(c.lines)), false);
        EXPECT_EQ(Boxes(), "Unhandler Error in ReadHz\r\nType mismatch: " + std::string(c.report) + "|");
    }
}

// A record written twice adds nothing; one at or behind the station of the
// record before refuses the file naming both. The first record's length
// belongs to no element: it may hold anything.
TEST_F(PlanRecords, RecordsStandInTheirPlace) {
    const std::string r1 = Plan("1", "0", "0", "0", "0", "0", "0", "0");
    const std::string r2 = Plan("1", "100000", "100000", "0", "0", "0", "100000", "0");
    const std::string r3 = Plan("1", "200000", "100000", "0", "0", "0", "200000", "0");
    for (const auto& lines : {std::vector<std::string>{r1, r2, r2, r3}, std::vector<std::string>{r1, r2, r3, r3},
                              std::vector<std::string>{Plan("1", "0", "", "0", "0", "0", "0", "0"), r2, r3}}) {
        boxes->shown.clear();
        const THzElements hz = Import(Write("a.040", Lines(lines)), true);
        ASSERT_EQ(hz.size(), 4u) << Boxes();
        EXPECT_EQ(hz[2].dStartChainage, 100.0);
        EXPECT_EQ(hz[2].dLength, 100.0);
        EXPECT_EQ(hz[3].dStartChainage, 200.0);
    }
    const struct {
        std::vector<std::string> lines;
        const char* box;
    } cases[] = {
        {{r1, r3, r2},
         "a.040 line 3: the record at station 100.000 lies behind the station 200.000 of the record before it (line "
         "2): the file cannot be read.|"},
        {{r1, r2, Plan("1", "100000", "100000", "0", "0", "0", "150000", "0"), r3},
         "a.040 line 3: the record at station 100.000 stands at the station 100.000 of the record before it (line 2) "
         "with other values: the file cannot be read.|"},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        Import(Write("a.040", Lines(c.lines)), false);
        EXPECT_EQ(Boxes(), c.box);
    }
}

// An empty file, or one of blank lines, is refused without a box.
// A record is a record whatever field failed: one whose code or axis does
// not read refuses the file, never passed over as a line of another kind
// (the first, a middle or the last element would go without a gap).
TEST_F(PlanRecords, ARecordWithASpoiltCodeOrAxisRefusesTheFile) {
    const std::string r1 = Plan("1", "0", "0", "0", "0", "0", "0", "0");
    const std::string r2 = Plan("1", "100000", "100000", "0", "0", "0", "100000", "0");
    const std::string r3 = Plan("1", "200000", "100000", "0", "0", "0", "200000", "0");
    struct Case {
        std::vector<std::string> lines;
        const char* report;
    } cases[] = {
        {{r1, Plan("1", "100000", "100000", "0", "0", "0", "100000", "0", "***"), r3},
         "line 2: the record code '***' is not a record code"},
        {{r1, Plan("1", "100000", "100000", "0", "0", "0", "100000", "0", "nan"), r3},
         "line 2: the record code 'nan' is not a record code"},
        {{r1, r2, Plan("1", "200000", "100000", "0", "0", "0", "200000", "0", "---")},
         "line 3: the record code '---' is not a record code"},
        {{r1, Plan("*", "100000", "100000", "0", "0", "0", "100000", "0"), r3},
         "line 2: the axis '*' is not an axis name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        boxes->shown.clear();
        Import(Write("a.040", Lines(c.lines)), false);
        EXPECT_NE(Boxes().find(c.report), std::string::npos) << Boxes();
    }
}

TEST_F(PlanRecords, AnEmptyFileIsRefusedQuietly) {
    for (const char* text : {"", "\r\n \t\r\n"}) {
        const THzElements hz = Import(Write("a.040", text), false);
        EXPECT_EQ(hz.size(), 1u);
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// No element read is no valid file: the user is told, nothing is made up.
TEST_F(PlanRecords, AFileWithoutPlanRecordsIsRefused) {
    const std::string cases[] = {
        Lines({"040 1     12345   short"}),
        Lines({Gradient("1", "0", "0", "0")}),
    };
    for (const std::string& text : cases) {
        boxes->shown.clear();
        const THzElements hz = Import(Write("a.040", text), false);
        EXPECT_EQ(hz.size(), 1u) << "nothing beyond the empty slot 0";
        ASSERT_EQ(boxes->shown.size(), 1u) << testing::PrintToString(text);
        EXPECT_EQ(boxes->shown[0].sText, AppModel().GetToken("E_NOVALIDFILE"));
        EXPECT_EQ(boxes->shown[0].eIcon, Platform::MsgIcon::Exclamation);
    }
}

TEST_F(PlanRecords, AMissingFileIsReportedByTheImport) {
    const THzElements hz = Import((dir / "none.040").string(), false);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText.rfind("Unhandler Error in ImportHzAligment", 0), 0u) << Boxes();
}

// The example axis: straight, clothoid, arc, clothoid, straight; each
// element's end, integrated independently, meets the next start.
TEST_F(PlanRecords, ExampleAxisIsOneChainOfElements) {
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    ASSERT_TRUE(
        Entry::ImportHzAligment(hz, staEq, sName, std::string(KT_SOURCE_DIR) + "/examples/cavik/achse1.040", 1));
    EXPECT_EQ(sName, "achse1");
    ASSERT_EQ(hz.size(), 7u);
    const double radii[] = {0.0, 0.001, 500.0, 500.0, 0.0, 0.0};
    const double params[] = {0.0, 100.0, 0.0, 100.0, 0.0, 0.0};
    for (std::size_t i = 1; i <= 6; ++i) {
        EXPECT_DOUBLE_EQ(hz[i].dRadius, radii[i - 1]) << i;
        EXPECT_DOUBLE_EQ(hz[i].dA, params[i - 1]) << i;
    }
    EXPECT_NEAR(hz[1].dStartAzimuth, 100.0 * kGon, 1e-13);
    Chained::ExpectChained(hz, 2e-4);
}

TEST_F(PlanRecords, UnitIsMetreWhateverTheFile) {
    EXPECT_EQ(Entry::GetLinearUnitsDefault("x.040", 1), luMeter);
    EXPECT_EQ(Entry::GetLinearUnitsDefault("", 2), luMeter);
}

}  // namespace
