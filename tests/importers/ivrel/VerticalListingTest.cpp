#include <gtest/gtest.h>

#include <cmath>

#include "IvrelTestEnv.h"
#include "importers/ivrel/Entry.h"
#include "tests/support/Chained.h"
#include "tests/support/ExpectVt.h"

namespace {

using namespace IvrelRows;
namespace Entry = Ivrel::Entry;
using VerticalListing = IvrelTest;

TVtElements Import(const std::string& path, bool bExpect = true) {
    TVtElements vt;
    EXPECT_EQ(Entry::ImportVtAligment(vt, path, 1), bExpect) << path;
    return vt;
}

// A vertex row: chainage, -, height, -, grade in percent[, parameter].
std::string V(const std::string& ch, double h, double gPercent, std::optional<double> R = std::nullopt) {
    std::vector<std::string> f{ch, "0.000", std::to_string(h), "0.000", std::to_string(gPercent)};
    if (R) f.push_back(std::to_string(*R));
    return Row(f);
}

TEST_F(VerticalListing, ExampleByHand) {
    const TVtElements vt = Import(Example("eje1_alzado.txt"));
    ExpectVtElements(
        vt,
        {{0, 100, 0.01, 0, 100}, {100, 101, 0.01, -5000, 100}, {200, 101, -0.01, 0, 170}, {370, 99.3, -0.01, 0, 0.01}});
    Chained::ExpectProfileChained(vt, 1e-9);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(VerticalListing, TwoRowsOfOneGrade) {
    ExpectVtElements(Import(Write("v.txt", Lines({V("0+000", 100, 2), V("0+100", 102, 2)}))),
                     {{0, 100, 0.02, 0, 100}, {100, 102, 0.02, 0, 0.01}});
}

// The heights of the rows come from a parabola y = H + g d + d^2 / 2R worked
// out here; the listing puts its parameter on the row where the curve
// starts (reading a), on the row where it ends (b), or prints a straight's
// grade on the row where it ends (c). The reading with the smallest height
// error wins, and the curve's end height meets the next row.
TEST_F(VerticalListing, ReadingChosenByTheSmallestHeightError) {
    const double H = 50.0, g = 0.03, R = -2000.0, L = 80.0;
    const double hEnd = H + g * L + L * L / (2.0 * R);  // 51.8
    const double gEnd = g + L / R;                      // -0.01
    const double hLast = hEnd + gEnd * 40.0;
    const struct {
        const char* name;
        std::vector<std::string> rows;
        std::vector<TExpectVt> expected;
    } cases[] = {
        {"a: the parameter on the start row",
         {V("0", 20, 3), V("1000", 50, 3, R), V("1080", hEnd, -1), V("1120", hLast, -1)},
         {{0, 20, 0.03, 0, 1000}, {1000, 50, 0.03, R, L}, {1080, hEnd, -0.01, 0, 40}, {1120, hLast, -0.01, 0, 0.01}}},
        {"b: the parameter on the end row",
         {V("1000", 50, 3), V("1080", hEnd, -1, R), V("1120", hLast, -1)},
         {{1000, 50, 0.03, R, L}, {1080, hEnd, -0.01, 0, 40}, {1120, hLast, -0.01, 0, 0.01}}},
        {"c: the straight's grade printed on its end row",
         {V("0", 40, 7, -2000), V("1000", 50, 1, 1000)},
         {{0, 40, 0.01, 0, 1000}, {1000, 50, 0.01, 1000, 0.01}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TVtElements vt = Import(Write("v.txt", Lines(c.rows)));
        // A curve starts with the grade the element before ends with.
        ExpectVtElements(vt, c.expected, 1e-6);
        for (std::size_t i = 1; i + 1 < vt.size(); ++i) {
            const TVtElement& e = vt[i];
            const double dEnd =
                e.dHeight + e.dGrade * e.dLength + (e.dRadius ? e.dLength * e.dLength / (2 * e.dRadius) : 0);
            EXPECT_NEAR(dEnd, vt[i + 1].dHeight, 1e-6) << "element " << i;
        }
    }
}

// Listings printed at 3 decimals by a program that puts each parameter on
// the row where its curve starts. Over a short element every reading
// predicts the next height to within the rounding, so the smallest error
// alone would pick at random: a 0.9 m curve read as a grade line, or a
// 3.5 m grade line taking the next curve's parameter, which the curve then
// used again and every later curve shifted (heights 26 mm off).
TEST_F(VerticalListing, ReadingsWithinTheRoundingKeepEachParameterOnItsOwnRow) {
    const auto P = [](const char* ch, const char* h, const char* g, const char* kv = nullptr) {
        std::vector<std::string> f{ch, "0.000", h, "0.000", g};
        if (kv) f.push_back(kv);
        return Row(f);
    };
    const struct {
        const char* name;
        std::vector<std::string> rows;
        std::vector<double> radii;  // of the elements in order
    } cases[] = {
        {"a short curve",
         {P("0+001.627", "456.059", "-2.328"), P("0+013.448", "455.784", "-2.328", "982"),
          P("0+014.334", "455.764", "-2.237"), P("0+031.642", "455.377", "-2.237", "577"),
          P("0+054.671", "455.321", "1.754"), P("0+095.688", "456.040", "5.096")},
         {0, 982, 0, 577, 0, 0}},
        {"a short grade line before touching curves",
         {P("0+001.281", "520.337", "2.826"), P("0+004.738", "520.434", "2.826", "-24278"),
          P("0+068.980", "522.165", "2.561", "3170"), P("0+133.183", "524.459", "4.586", "-2056"),
          P("0+192.043", "526.316", "1.724"), P("0+227.351", "526.925", "2.340")},
         {0, -24278, 3170, -2056, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TVtElements vt = Import(Write("v.txt", Lines(c.rows)));
        ASSERT_EQ(vt.size(), c.radii.size() + 1);
        for (std::size_t i = 0; i < c.radii.size(); ++i)
            EXPECT_EQ(vt[i + 1].dRadius, c.radii[i]) << "element " << i + 1;
        // The heights the elements give meet each next row to its rounding.
        for (std::size_t i = 1; i + 1 < vt.size(); ++i) {
            const TVtElement& e = vt[i];
            const double dEnd =
                e.dHeight + e.dGrade * e.dLength + (e.dRadius ? e.dLength * e.dLength / (2 * e.dRadius) : 0);
            EXPECT_NEAR(dEnd, vt[i + 1].dHeight, 0.002) << "element " << i;
        }
    }
}
// A row written twice adds nothing: it is passed over and logged, and the
// element before keeps its grade (no grade of height / 0.0001). The cells
// not read may differ; a row at the same chainage whose grade or parameter
// differs would lose one of them and refuses the file.
TEST_F(VerticalListing, ARowRepeatingTheRowBeforeIsPassedOverOneDifferingRefuses) {
    for (const std::string& again : {V("0+100", 101, 1), Row({"100", "7", "101.000", "x", "1.0"})}) {
        SCOPED_TRACE(again);
        const TVtElements vt =
            Import(Write("v.txt", Lines({V("0+000", 100, 1), V("0+100", 101, 1), again, V("0+200", 102, 1)})));
        ExpectVtElements(vt, {{0, 100, 0.01, 0, 100}, {100, 101, 0.01, 0, 100}, {200, 102, 0.01, 0, 0.01}});
        EXPECT_NE(Log().find("Msg ImportVtAligment: line 3 repeats the row before and is passed over"),
                  std::string::npos)
            << Log();
    }
    const struct {
        const char* name;
        std::string again;
        std::string box;
    } cases[] = {
        {"another grade", V("0+100", 101, 2),
         "Line 3: the row at the chainage 100.000 differs from the row before at that chainage: the profile cannot "
         "be read."},
        {"a parameter", V("0+100", 101, 1, -2000),
         "Line 3: the row at the chainage 100.000 differs from the row before at that chainage: the profile cannot "
         "be read."},
        {"another height", V("0+100", 102, 1),
         "Line 3: the vertex at station 100.000 (height 102.000) stands at the station 100.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        Import(Write("v.txt", Lines({V("0+000", 100, 1), V("0+100", 101, 1), c.again, V("0+200", 102, 1)})), false);
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
    }
}

TEST_F(VerticalListing, RowsCaptionsCommasAndTheLastLine) {
    const std::string caption = Row({"P.K.", "Cota terreno", "Cota", "Diferencia", "Pendiente (%)", "Kv"});
    const struct {
        const char* name;
        std::string text;
        std::vector<TExpectVt> expected;
        const char* logged;  // the log line of the lines passed over, if any
    } cases[] = {
        {"a repeated caption and a row of seven fields are passed over",
         Lines({caption, V("0", 100, 1), caption, Row({"50", "0", "7", "0", "1", "0", "0"}), V("100", 101, 1)}),
         {{0, 100, 0.01, 0, 100}, {100, 101, 0.01, 0, 0.01}},
         "Msg v.txt: 2 lines passed over (not a row): 3, 4\r\n"},
        {"decimal commas",
         Lines({Row({"0+000,000", "0", "100,5", "0", "1,5"}), Row({"0+100,000", "0", "102", "0", "1,5"})}),
         {{0, 100.5, 0.015, 0, 100}, {100, 102, 0.015, 0, 0.01}},
         ""},
        {"a single row followed by other lines",
         Lines({caption, V("0", 100, 1), "fin"}),
         {{0, 100, 0.01, 0, 0.01}},
         "Msg v.txt: 1 line passed over (not a row): 3\r\n"},
        {"a single row on the last line", V("0", 100, 1), {{0, 100, 0.01, 0, 0.01}}, ""},
        {"the last row without a line end",
         Lines({V("0", 100, 1)}) + V("100", 101, 1),
         {{0, 100, 0.01, 0, 100}, {100, 101, 0.01, 0, 0.01}},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir / "KTRN_Converters.log");
        ExpectVtElements(Import(Write("v.txt", c.text)), c.expected);
        if (*c.logged)
            EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
        else
            EXPECT_EQ(Log().find("passed over"), std::string::npos) << Log();
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// A row whose numbers make it a vertex row refuses the file when a field of
// it does not read, naming the line and the field; a chainage that falls
// would make an element of negative length.
TEST_F(VerticalListing, AVertexRowWithABadFieldOrAFallingChainageRefusesTheFile) {
    const struct {
        const char* name;
        std::string text;
        std::string box;
    } cases[] = {
        {"the first row's height", Lines({Row({"0+000", "0", "1OO", "0", "1"}), V("0+100", 101, 1)}),
         "Unhandler Error in ImportVtAligment\r\nType mismatch: v.txt line 1: the height '1OO' is not a number"},
        {"the last row's chainage", Lines({V("0+000", 100, 1), V("0+1OO", 101, 1)}),
         "Unhandler Error in ImportVtAligment\r\nType mismatch: v.txt line 2: the chainage '0+1OO' is not a number"},
        {"a parameter", Lines({V("0+000", 100, 1), Row({"0+100", "0", "101", "0", "1", "-2OOO"}), V("0+200", 102, 1)}),
         "Unhandler Error in ImportVtAligment\r\nType mismatch: v.txt line 2: the parameter '-2OOO' is not a number"},
        {"a height printed as dashes",
         Lines({V("0+000", 100, 1), Row({"0+100", "0", "-------", "0", "1"}), V("0+200", 102, 1)}),
         "Unhandler Error in ImportVtAligment\r\nType mismatch: v.txt line 2: the height '-------' is not a number"},
        // An empty cell leaves the row short of a value: never passed over.
        {"a row with an empty cell", Lines({V("0+000", 100, 1), Row({"0+100", "0", "", "0", "1"}), V("0+200", 102, 1)}),
         "Unhandler Error in ImportVtAligment\r\nType mismatch: v.txt line 2: the height '' is not a number"},
        {"a curve's parameter cell left empty",
         Lines({V("0+000", 100, 1), Row({"0+100", "0", "101", "0", "1", ""}), V("0+200", 101, -1)}),
         "Unhandler Error in ImportVtAligment\r\nType mismatch: v.txt line 2: the parameter '' is not a number"},
        {"a height with its thousands grouped",
         Lines({V("0+000", 100, 1), Row({"0+100", "0", "1,101.000", "0", "1"}), V("0+200", 102, 1)}),
         "Unhandler Error in ImportVtAligment\r\nType mismatch: v.txt line 2: the height '1,101.000' is not a "
         "number"},
        // A file writes its decimals one way: among point decimals a
        // parameter of -5000 printed "-5,000" is no -5 (its curve would be
        // lost without a word).
        {"a parameter with its thousands grouped among point decimals",
         Lines(
             {V("0+000", 100, 1), Row({"0+100", "0.000", "101.000", "0.000", "1.000", "-5,000"}), V("0+200", 100, -1)}),
         "Unhandler Error in ImportVtAligment\r\nType mismatch: v.txt line 2: the parameter '-5,000' is not a number"},
        {"a falling chainage", Lines({V("0+000", 100, 1), V("0+100", 101, 1), V("0+050", 101.5, 1)}),
         "Line 3: the chainage 50.000 lies before the chainage 100.000 of the row before: the profile cannot be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        Import(Write("v.txt", c.text), false);
        EXPECT_EQ(Boxes(), c.box + "|");
    }
}

// Cells keep their place: the ground height and the difference are not
// read, and a listing may leave them empty without moving the height, the
// grade or the parameter after them.
TEST_F(VerticalListing, CellsThatAreNotReadMayBeEmpty) {
    const std::string full = ReadBytes(Example("eje1_alzado.txt"));
    const TVtElements clean = Import(Example("eje1_alzado.txt"));
    const struct {
        const char* name;
        const char* from;
        const char* to;
    } cases[] = {
        {"the ground height", "0+100.000\t0.000\t", "0+100.000\t\t"},
        {"the difference", "101.000\t0.000\t1.000", "101.000\t\t1.000"},
        {"both, on the last row", "0+370.000\t0.000\t99.300\t0.000", "0+370.000\t\t99.300\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = full;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        const TVtElements vt = Import(Write("v.txt", text));
        ASSERT_EQ(vt.size(), clean.size());
        for (std::size_t i = 1; i < vt.size(); ++i) {
            EXPECT_EQ(vt[i].dHeight, clean[i].dHeight) << i;
            EXPECT_EQ(vt[i].dGrade, clean[i].dGrade) << i;
            EXPECT_EQ(vt[i].dRadius, clean[i].dRadius) << i;
            EXPECT_EQ(vt[i].dLength, clean[i].dLength) << i;
        }
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(VerticalListing, Refusals) {
    Import(Write("v.txt", Lines({"Listado de rasante", Row({"P.K.", "a", "Cota", "b", "Pendiente"})})), false);
    Import(Write("v.txt", ""), false);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    EXPECT_NE(Log().find("Msg ImportVtAligment: no row of numbers in"), std::string::npos);
    Import((dir / "missing.txt").string(), false);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText.rfind("Unhandler Error in ImportVtAligment", 0), 0u);
}

}  // namespace
