#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "IvrelTestEnv.h"
#include "importers/ivrel/Entry.h"
#include "tests/support/Chained.h"

namespace {

using namespace IvrelRows;
namespace Entry = Ivrel::Entry;
using HorizontalListing = IvrelTest;

constexpr double kGon = 3.14159265358979323846 / 200.0;

THzElements Import(const std::string& path, int16_t nVersion = 1, bool bExpect = true) {
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_EQ(Entry::ImportHzAligment(hz, staEq, sName, path, nVersion), bExpect) << path;
    EXPECT_TRUE(staEq.empty());
    return hz;
}

// A row: chainage, X, Y, azimuth (gon), length, then the kind's fields.
std::string R(const std::string& ch, double az, double len, std::vector<std::string> rest) {
    std::vector<std::string> f{ch, "100.000", "200.000", "0.000", std::to_string(az), std::to_string(len)};
    f.insert(f.end(), rest.begin(), rest.end());
    return Row(f);
}

// The example: straight, clothoid into a 500 m arc, the arc, clothoid out,
// straight; both versions read it alike and each element meets the next.
TEST_F(HorizontalListing, ExampleInBothVersions) {
    for (int16_t nVersion : {1, 2}) {
        SCOPED_TRACE(nVersion);
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Example("eje1_planta.txt"), nVersion));
        EXPECT_EQ(sName, "eje1_planta");
        ASSERT_EQ(hz.size(), 6u);
        const struct {
            double st, r, a, len;
        } expected[] = {
            {0, 0, 0, 150}, {150, 0.001, 100, 20}, {170, 500, 0, 100}, {270, 500, 100, 20}, {290, 0, 0, 80}};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(hz[i + 1].nNumber, static_cast<int32_t>(i + 1));
            EXPECT_DOUBLE_EQ(hz[i + 1].dStartChainage, expected[i].st) << i;
            EXPECT_DOUBLE_EQ(hz[i + 1].dRadius, expected[i].r) << i;
            EXPECT_DOUBLE_EQ(hz[i + 1].dA, expected[i].a) << i;
            EXPECT_DOUBLE_EQ(hz[i + 1].dLength, expected[i].len) << i;
        }
        EXPECT_NEAR(hz[1].dStartAzimuth, 100.0 * kGon, 1e-13);
        Chained::ExpectChained(hz, 2e-4);
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// Version 2 gives a straight followed by a straight the azimuth of the
// second row; version 1, and any filter index but 2, keeps its own.
TEST_F(HorizontalListing, StraightAfterStraightByVersion) {
    const std::string path = Write("p.txt", Lines({R("0+000", 100, 100, {"Recta"}), R("0+100", 120, 50, {"Recta"}),
                                                   R("0+150", 120, 50, {"Curva", "300"})}));
    const struct {
        int16_t nFilter;
        double az1;
    } cases[] = {{1, 100}, {2, 120}, {0, 100}, {3, 100}, {-1, 100}};
    for (const auto& c : cases) {
        const THzElements hz = Import(path, c.nFilter);
        ASSERT_EQ(hz.size(), 4u);
        EXPECT_NEAR(hz[1].dStartAzimuth, c.az1 * kGon, 1e-12) << c.nFilter;
        EXPECT_NEAR(hz[2].dStartAzimuth, 120 * kGon, 1e-12) << "a straight before an arc keeps its own";
    }
}

// The kind by word and field count.
TEST_F(HorizontalListing, KindByWordAndFieldCount) {
    const struct {
        const char* name;
        std::vector<std::string> rest;
        double r, a;
    } cases[] = {
        {"Recta", {"Recta"}, 0, 0},
        {"seven fields are a straight whatever the word", {"Curva"}, 0, 0},
        {"Curva with eight", {"Curva", "-250"}, -250, 0},
        {"Clotoide with eight is an arc", {"Clotoide", "250"}, 250, 0},
        {"Recta with eight", {"Recta", "250"}, 0, 0},
        {"Curva with nine", {"Curva", "250", "80"}, 250, 0},
        {"Recta with nine", {"Recta", "250", "80"}, 0, 0},
        {"fields after the ninth are not read", {"Curva", "250", "80", "x", "y"}, 250, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const THzElements hz = Import(Write("p.txt", Lines({R("0", 100, 10, c.rest)})));
        ASSERT_EQ(hz.size(), 2u);
        EXPECT_DOUBLE_EQ(hz[1].dRadius, c.r);
        EXPECT_DOUBLE_EQ(hz[1].dA, c.a);
    }
    // A last clothoid keeps its listed radius.
    const THzElements hz = Import(Write("p.txt", Lines({R("0", 100, 10, {"Clotoide", "-250", "80"})})));
    EXPECT_DOUBLE_EQ(hz[1].dRadius, -250);
    EXPECT_DOUBLE_EQ(hz[1].dA, 80);
}

// Start radius of a transition from the turn between its row and the next.
TEST_F(HorizontalListing, TransitionStartRadius) {
    const double A = 120, R300 = 300;
    const double tau = A * A / (2 * R300 * R300) / kGon;  // tangent angle from infinity to 300, in gon
    const struct {
        const char* name;
        std::vector<std::string> rows;
        double r;
    } cases[] = {
        {"straight into a right arc",
         {R("0", 100, 100, {"Recta"}), R("100", 100, 48, {"Clotoide", "300", "120"}),
          R("148", 100 + tau, 50, {"Curva", "300"})},
         0.001},
        {"straight into a left arc",
         {R("0", 100, 100, {"Recta"}), R("100", 100, 48, {"Clotoide", "-300", "120"}),
          R("148", 100 - tau, 50, {"Curva", "-300"})},
         -0.001},
        {"right arc into a straight",
         {R("0", 100, 10, {"Curva", "300"}), R("10", 110, 48, {"Clotoide", "0", "120"}),
          R("58", 110 + tau, 50, {"Recta"})},
         300},
        {"left arc into a straight",
         {R("0", 100, 10, {"Curva", "-300"}), R("10", 110, 48, {"Clotoide", "0", "120"}),
          R("58", 110 - tau, 50, {"Recta"})},
         -300},
        {"between arcs of 300 and -300: the first is taken as a straight",
         {R("0", 100, 10, {"Curva", "300"}), R("10", 110, 48, {"Clotoide", "0", "120"}),
          R("58", 110 - tau, 50, {"Curva", "-300"})},
         -0.001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const THzElements hz = Import(Write("p.txt", Lines(c.rows)));
        ASSERT_EQ(hz.size(), 4u);
        EXPECT_DOUBLE_EQ(hz[2].dRadius, c.r);
        EXPECT_DOUBLE_EQ(hz[2].dA, 120);
    }
}

// Which lines are rows: every row's first six fields are numbers, the last
// line counts, captions repeated on a new page are passed over.
TEST_F(HorizontalListing, RowsCaptionsAndTheLastLine) {
    const std::string r1 = R("0+000.000", 100, 100, {"Recta"});
    const std::string r2 = R("0+100.000", 100, 100, {"Curva", "500"});
    const std::string caption = Row({"P.K.", "X", "Y", "Z", "Acimut", "Longitud", "Tipo", "Radio", "Parametro"});
    const std::string stamp = Row({"17/12/2026", "10:31", "Proyecto", "Eje 1", "Pagina", "1"});
    const struct {
        const char* name;
        std::string text;
        std::size_t nElements;
        const char* logged;  // the log line of the lines passed over, if any
    } cases[] = {
        {"last line with its line end", Lines({caption, r1, r2}), 2, ""},
        {"last line without a line end", Lines({caption, r1}) + r2, 2, ""},
        {"LF line ends", Lines({caption, r1, r2}, "\n"), 2, ""},
        {"blank lines after", Lines({caption, r1, r2, "", "\t \t"}), 2, ""},
        {"a repeated caption", Lines({caption, r1, "Listado de alineaciones\tpagina 2", caption, r2}), 2,
         "Msg p.txt: 2 lines passed over (not a row): 3, 4\r\n"},
        {"a note with six fields", Lines({r1, Row({"a", "b", "c", "d", "e", "f"}), r2}), 2,
         "Msg p.txt: 1 line passed over (not a row): 2\r\n"},
        {"a single row on the last line", r1, 1, ""},
        {"date-first page headers and footers",
         Lines({stamp, caption, r1, "2\t/\t5", stamp, caption, r2, "Total\t1058.000", "17-12-2026\t10:31"}), 2,
         "Msg p.txt: 5 lines passed over (not a row): 4, 5, 6, 8, 9\r\n"},
        {"lower-case kind words",
         Lines({R("0+000.000", 100, 100, {"recta"}), R("0+100.000", 100, 100, {"curva", "500"})}), 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir / "KTRN_Converters.log");
        const THzElements hz = Import(Write("p.txt", c.text));
        EXPECT_EQ(hz.size(), c.nElements + 1);
        if (hz.size() == 3) {
            EXPECT_DOUBLE_EQ(hz[2].dRadius, 500);
        }
        if (*c.logged)
            EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
        else
            EXPECT_EQ(Log().find("passed over"), std::string::npos) << Log();
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// Numbers: "." as the decimal point, "," where a field has no "."; stations
// as k+mmm.mmm.
TEST_F(HorizontalListing, NumbersAndStations) {
    const THzElements dot =
        Import(Write("a.txt", Lines({Row({"1+234.567", "1150.25", "2000.5", "0", "100", "12.5", "Curva", "-300.5"})})));
    const THzElements comma =
        Import(Write("b.txt", Lines({Row({"1+234,567", "1150,25", "2000,5", "0", "100", "12,5", "Curva", "-300,5"})})));
    for (const THzElements* hz : {&dot, &comma}) {
        ASSERT_EQ(hz->size(), 2u);
        const THzElement& el = (*hz)[1];
        EXPECT_DOUBLE_EQ(el.dStartChainage, 1234.567);
        EXPECT_DOUBLE_EQ(el.dStartX, 1150.25);
        EXPECT_DOUBLE_EQ(el.dStartY, 2000.5);
        EXPECT_NEAR(el.dStartAzimuth, 1.5707963267949, 1e-13);
        EXPECT_DOUBLE_EQ(el.dLength, 12.5);
        EXPECT_DOUBLE_EQ(el.dRadius, -300.5);
    }
    EXPECT_DOUBLE_EQ(Entry::FieldNumber("1,234.5"), 1.0) << "with a \".\", \",\" ends the number";
    EXPECT_DOUBLE_EQ(Entry::FieldNumber("  7.5 m"), 7.5);
    EXPECT_DOUBLE_EQ(Entry::FieldNumber("x"), 0.0);
}

// A row whose kind word or numbers make it an element row refuses the file
// when a field of it does not read, naming the line and the field: a
// dropped first or last element would leave no gap.
TEST_F(HorizontalListing, AnElementRowWithABadFieldRefusesTheFile) {
    const std::string r1 = R("0+000.000", 100, 100, {"Recta"});
    const std::string r3 = R("0+200.000", 100, 100, {"Recta"});
    const struct {
        const char* name;
        std::string text;
        std::string box;
    } cases[] = {
        {"the first row's chainage", Lines({R("0+OOO.000", 100, 100, {"Recta"}), r3}),
         "line 1: the chainage '0+OOO.000'"},
        {"the last row's length", Lines({r1, Row({"0+200.000", "1", "2", "0", "100", "72O.0", "Recta"})}),
         "line 2: the length '72O.0'"},
        {"the last row's X, no kind word", Lines({r1, Row({"0+200.000", "x1", "2", "0", "100", "100", "Tipo"})}),
         "line 2: the X 'x1'"},
        {"an arc's radius", Lines({r1, R("0+100.000", 100, 100, {"Curva", "5OO"}), r3}), "line 2: the radius '5OO'"},
        {"a clothoid's parameter", Lines({r1, R("0+100.000", 100, 100, {"Clotoide", "500", "A"}), r3}),
         "line 2: the clothoid parameter 'A'"},
        // Empty cells keep their place: the kind's cell left empty is missed.
        {"an arc's radius cell left empty", Lines({r1, R("0+100.000", 100, 100, {"Curva", ""}), r3}),
         "line 2: the radius ''"},
        {"a clothoid's radius cell left empty", Lines({r1, R("0+100.000", 100, 100, {"Clotoide", "", "100"}), r3}),
         "line 2: the radius ''"},
        {"a clothoid's parameter cell left empty", Lines({r1, R("0+100.000", 100, 100, {"Clotoide", "500", ""}), r3}),
         "line 2: the clothoid parameter ''"},
        {"the chainage cell left empty", Lines({r1, Row({"", "1", "2", "0", "100", "100", "Recta"}), r3}),
         "line 2: the chainage ''"},
        // A number reads whole.
        {"a radius with its thousands grouped", Lines({r1, R("0+100.000", 100, 100, {"Curva", "5,000.000"}), r3}),
         "line 2: the radius '5,000.000'"},
        {"a length with its thousands grouped",
         Lines({r1, Row({"0+100.000", "1", "2", "0", "100", "1,100.000", "Recta"}), r3}),
         "line 2: the length '1,100.000'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        Import(Write("p.txt", c.text), 1, false);
        EXPECT_EQ(Boxes(),
                  "Unhandler Error in ImportHzAligment\r\nType mismatch: p.txt " + c.box + " is not a number|");
    }
}

// The fourth cell is not read: left empty, it moves nothing after it.
TEST_F(HorizontalListing, AnEmptyCellThatIsNotReadMovesNothing) {
    const std::string full = ReadBytes(Example("eje1_planta.txt"));
    const THzElements clean = Import(Example("eje1_planta.txt"));
    std::string text = full;
    for (std::size_t at = text.find("\t0.000\t"); at != std::string::npos; at = text.find("\t0.000\t", at + 1))
        text.replace(at, 7, "\t\t");
    const THzElements hz = Import(Write("p.txt", text));
    ASSERT_EQ(hz.size(), clean.size());
    for (std::size_t i = 1; i < hz.size(); ++i) {
        EXPECT_EQ(hz[i].dStartChainage, clean[i].dStartChainage) << i;
        EXPECT_EQ(hz[i].dStartAzimuth, clean[i].dStartAzimuth) << i;
        EXPECT_EQ(hz[i].dLength, clean[i].dLength) << i;
        EXPECT_EQ(hz[i].dRadius, clean[i].dRadius) << i;
        EXPECT_EQ(hz[i].dA, clean[i].dA) << i;
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// A page count standing alone is a page line wherever it stands, in both
// listings: before the first row, between rows and after the last.
TEST_F(HorizontalListing, PageCountsStandingAloneArePassedOverAnywhere) {
    const auto linesOf = [](const std::string& text) {
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 2;
        }
        return lines;
    };
    const auto plan = [&](const std::string& path, bool bExpect) {
        THzElements hz = Import(path, 1, bExpect);
        std::string s;
        for (std::size_t i = 1; i < hz.size(); ++i)
            s += std::to_string(hz[i].dStartChainage) + " " + std::to_string(hz[i].dRadius) + " " +
                 std::to_string(hz[i].dLength) + ";";
        return s;
    };
    const auto profile = [&](const std::string& path, bool bExpect) {
        TVtElements vt;
        EXPECT_EQ(Entry::ImportVtAligment(vt, path, 1), bExpect) << path;
        std::string s;
        for (std::size_t i = 1; i < vt.size(); ++i)
            s += std::to_string(vt[i].dChainage) + " " + std::to_string(vt[i].dHeight) + " " +
                 std::to_string(vt[i].dRadius) + ";";
        return s;
    };
    const struct {
        const char* file;
        std::function<std::string(const std::string&, bool)> read;
    } listings[] = {{"eje1_planta.txt", plan}, {"eje1_alzado.txt", profile}};
    for (const auto& listing : listings) {
        const std::vector<std::string> lines = linesOf(ReadBytes(Example(listing.file)));
        const std::string clean = listing.read(Example(listing.file), true);
        for (const char* footer : {"2", "   2", "2 / 2", "- 2 -", "\f", "\f   2", "2\t/\t2"}) {
            for (std::size_t before : {std::size_t{0}, lines.size() - 2, lines.size()}) {
                std::vector<std::string> with = lines;
                with.insert(with.begin() + static_cast<std::ptrdiff_t>(before), footer);
                SCOPED_TRACE(std::string(listing.file) + " '" + footer + "' before line " + std::to_string(before + 1));
                EXPECT_EQ(listing.read(Write("f.txt", Lines(with)), true), clean);
            }
        }
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// Chainages that fall, or a negative length, would make elements that run
// backwards: the listing is refused with the line.
TEST_F(HorizontalListing, FallingChainagesAreRefused) {
    Import(Write("p.txt", Lines({R("0+100.000", 100, 100, {"Recta"}), R("0+050.000", 100, 100, {"Recta"})})), 1, false);
    EXPECT_EQ(Boxes(),
              "Line 2: the chainage 50.000 lies before the chainage 100.000 of the row before: the plan "
              "cannot be read.|");
    boxes->shown.clear();
    Import(Write("p.txt", Lines({R("0+100.000", 100, -100, {"Recta"})})), 1, false);
    EXPECT_EQ(Boxes(), "Line 1: the length -100.000 is negative: the plan cannot be read.|");
}

// A row written twice adds nothing and is passed over (the cell not read
// may differ); one at the same chainage that differs would overlap the
// element before and refuses the file.
TEST_F(HorizontalListing, ARowRepeatingTheRowBeforeIsPassedOverOneDifferingRefuses) {
    const std::string first = R("0+000.000", 100, 100, {"Recta"});
    const std::string last = R("0+100.000", 100, 50, {"Recta"});
    const THzElements once = Import(Write("p.txt", Lines({first, last})));
    // The Z cell is not read.
    const std::string again = Row({"0+000.000", "100.000", "200.000", "label", "100", "100", "Recta"});
    for (const std::string& twice : {first, again}) {
        const THzElements hz = Import(Write("p.txt", Lines({first, twice, last})));
        ASSERT_EQ(hz.size(), once.size());
        for (std::size_t i = 1; i < hz.size(); ++i) {
            EXPECT_EQ(hz[i].dStartChainage, once[i].dStartChainage);
            EXPECT_EQ(hz[i].dLength, once[i].dLength);
        }
    }
    EXPECT_NE(Log().find("Msg ImportHzAligment: line 2 repeats the row before and is passed over"), std::string::npos);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    Import(Write("p.txt", Lines({first, R("0+000.000", 100, 90, {"Recta"}), last})), 1, false);
    EXPECT_EQ(Boxes(),
              "Line 2: the row at the chainage 0.000 differs from the row before at that chainage: the plan cannot "
              "be read.|");
}

TEST_F(HorizontalListing, Refusals) {
    // A row of six numbers has no kind: the import ends with a report.
    Import(Write("p.txt", Lines({R("0", 100, 10, {"Recta"}), Row({"10", "1", "2", "3", "4", "5"})})), 1, false);
    EXPECT_EQ(Boxes(), "Unhandler Error in ImportHzAligment\r\nThe row on line 2 has no element kind|");
    boxes->shown.clear();
    // No row names a kind: rows of another listing, not valid for this conversion.
    Import(
        Write("p.txt", Lines({Row({"1", "0", "500", "0.015", "0", "100"}), Row({"2", "100", "501", "0", "0", "0"})})),
        1, false);
    EXPECT_EQ(Boxes(), "E_NOVALIDFILE|");
    boxes->shown.clear();
    // No row of numbers: false, the log says why, no box.
    Import(Write("p.txt", Lines({"Listado", Row({"P.K.", "X", "Y", "Z", "Acimut", "Longitud", "Tipo"})})), 1, false);
    Import(Write("p.txt", ""), 1, false);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    EXPECT_NE(Log().find("Msg ImportHzAligment: no row of numbers in"), std::string::npos);
    Import((dir / "missing.txt").string(), 1, false);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText.rfind("Unhandler Error in ImportHzAligment", 0), 0u);
}

}  // namespace
