#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GorvoTestEnv.h"
#include "importers/gorvo/Entry.h"
#include "tests/support/ChainCheck.h"

namespace {

namespace Entry = Gorvo::Entry;

// Three rows (line, transition, arc) written with sep between the fields.
std::vector<std::string> ThreeRows(const std::string& sep) {
    const std::vector<std::vector<std::string>> rows = {
        {"1", "5000", "3000", "100", "100", "0", "0"},
        {"2", "5100", "3000", "100", "50", "0.000", "-158.113883"},
        {"3", "5149.9", "2999.2", "103.2", "80", "500", "0"},
    };
    std::vector<std::string> out;
    for (const auto& r : rows) {
        std::string line;
        for (std::size_t k = 0; k < r.size(); ++k) line += (k ? sep : "") + r[k];
        out.push_back(line);
    }
    return out;
}

void ExpectThreeRows(const THzElements& hz) {
    ASSERT_EQ(hz.size(), 4u);
    const double stations[] = {1000, 1100, 1150};
    const double lengths[] = {100, 50, 80};
    const double radii[] = {0, 0.001, 500};
    const double params[] = {0, 158.113883, 0};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hz[i].nNumber, i);
        EXPECT_DOUBLE_EQ(hz[i].dStartChainage, stations[i - 1]);
        EXPECT_DOUBLE_EQ(hz[i].dLength, lengths[i - 1]);
        EXPECT_DOUBLE_EQ(hz[i].dRadius, radii[i - 1]);
        EXPECT_DOUBLE_EQ(hz[i].dA, params[i - 1]);
        EXPECT_EQ(hz[i].eKind, hkByGeometry);
    }
    EXPECT_DOUBLE_EQ(hz[1].dStartX, 5000.0);
    EXPECT_DOUBLE_EQ(hz[1].dStartY, 3000.0);
    EXPECT_NEAR(hz[1].dStartAzimuth, 1.5707963267949, 1e-15);
    EXPECT_NEAR(hz[3].dStartAzimuth, 103.2 * 3.14159265358979 / 200.0, 1e-12);
}

using GdxFile = GorvoTest;

TEST_F(GdxFile, EachSeparatorTheHeaderNamesSplitsTheRows) {
    struct Case {
        const char* name;
        std::string header;
        std::string sep;
    } cases[] = {
        {"no separator line: comma", "", ","},
        {"semicolon", "SEPARATOR \";\"", ";"},
        {"two characters", "SEPARATOR \"::\"", "::"},
        {"TAB", "SEPARATOR \"\t\"", "\t"},
        {"blank", "SEPARATOR \" \"", " "},
        {"runs of blanks", "SEPARATOR \" \"", "   "},
        {"a word of two characters names none", "SEPARATOR ;;", ","},
        {"separator line in lower case, other quotes", "separator '|'", "|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Gdx(ThreeRows(c.sep), {}, c.header), 1));
        ExpectThreeRows(hz);
        EXPECT_EQ(sName, "t");  // the file title, not the axis name
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(GdxFile, EmptyFieldsKeepTheirPlaceExceptBetweenBlanks) {
    struct Case {
        const char* name;
        std::string header;
        std::string row;
        double dRadius;
        double dA;
    } cases[] = {
        {"comma", "", "1,0,0,100,100,,50", 0, 50},
        {"semicolon", "SEPARATOR \";\"", "1;0;0;100;100;;50", 0, 50},
        {"two characters", "SEPARATOR \"::\"", "1::0::0::100::100::::50", 0, 50},
        {"blank: runs are one separator", "SEPARATOR \" \"", "  1 0  0 100 100  300 50", 300, 50},
        {"TAB", "SEPARATOR \"\t\"", "1\t0\t0\t100\t100\t\t50", 0, 50},
        {"a straight's empty parameter", "", "1,0,0,100,100,0,", 0, 0},
        {"an arc's empty parameter", "", "3,0,0,100,100,300,", 300, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Gdx({c.row}, {}, c.header), 1));
        ASSERT_EQ(hz.size(), 2u);
        EXPECT_DOUBLE_EQ(hz[1].dRadius, c.dRadius);
        EXPECT_DOUBLE_EQ(hz[1].dA, c.dA);
        EXPECT_DOUBLE_EQ(hz[1].dLength, 100.0);
    }
}

TEST_F(GdxFile, ZeroRadiusOfATransitionRowIsInfiniteWithTheSignOfItsText) {
    struct Case {
        const char* type;
        const char* radius;
        double expected;
    } cases[] = {
        {"2", "0.000", 0.001},    {"2", "-0.000", -0.001}, {"2", " 0.000", 0.001},
        {"2", " -0.000", -0.001}, {"2", "0", 0.001},       {"2", "-250", -250},
        {"1", "0.000", 0.0},      {"1", "-0.000", 0.0},    {"3", "250.5", 250.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " [" + c.radius + "]");
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        const std::string row = std::string(c.type) + ";0;0;0;100;" + c.radius + ";-80";
        ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Gdx({row}, {}, "SEPARATOR \";\""), 1));
        ASSERT_EQ(hz.size(), 2u);
        EXPECT_EQ(hz[1].dRadius, c.expected);
        EXPECT_EQ(std::signbit(hz[1].dRadius), std::signbit(c.expected));
        EXPECT_EQ(hz[1].dA, 80.0);  // always the magnitude
    }
}

TEST_F(GdxFile, ReadingEndsAtTheFirstEndAxisEvenWithBlanksAroundIt) {
    const std::string text =
        "HEADER\r\nEND HEADER\r\nAXIS 1\r\nSTART_STATION 0\r\n HORIZONTAL_ALIGNMENT \r\n"
        "1,0,0,100,100,0,0\r\n END HORIZONTAL_ALIGNMENT\r\n  VERTICAL_ALIGNMENT\r\n0,0,10,0\r\n0,100,11,0\r\n"
        "END AXIS \r\nAXIS 2\r\nSTART_STATION 0\r\nHORIZONTAL_ALIGNMENT\r\n1,9,9,100,5,0,0\r\n"
        "END HORIZONTAL_ALIGNMENT\r\nVERTICAL_ALIGNMENT\r\n0,200,12,0\r\nEND VERTICAL_ALIGNMENT\r\nEND AXIS\r\n";
    const std::string path = Write("two_axes.gdx", text);
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, path, 1));
    ASSERT_EQ(hz.size(), 2u);
    EXPECT_EQ(hz[1].dLength, 100.0);
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, path, 1));
    ASSERT_EQ(vt.size(), 3u);  // the open vertical block also ended with the axis
    EXPECT_EQ(vt[2].dChainage, 100.0);
}

// A row goes to every block that is on: a block left open would take the
// other block's rows, also where "END" and the keyword are two fields.
TEST_F(GdxFile, BlocksComeInEitherOrderAndCloseWithEachSeparator) {
    for (const std::string sep : {" ", ";", "\t"}) {
        SCOPED_TRACE("[" + sep + "]");
        auto row = [&](std::vector<std::string> f) {
            std::string line;
            for (std::size_t k = 0; k < f.size(); ++k) line += (k ? sep : "") + f[k];
            return line + "\r\n";
        };
        const std::string text = "HEADER\r\nSEPARATOR \"" + sep + "\"\r\nEND HEADER\r\nAXIS 1\r\nSTART_STATION 10\r\n" +
                                 "VERTICAL_ALIGNMENT\r\n" + row({"0", "10", "100", "0"}) +
                                 row({"0", "60", "101", "0"}) + "END VERTICAL_ALIGNMENT\r\nHORIZONTAL_ALIGNMENT\r\n" +
                                 row({"1", "0", "0", "100", "50", "0", "0"}) + "END HORIZONTAL_ALIGNMENT\r\n" +
                                 "END AXIS\r\nVERTICAL_ALIGNMENT\r\n" + row({"0", "90", "102", "0"});
        const std::string path = Write("order.gdx", text);
        TVtElements vt;
        ASSERT_TRUE(Entry::ImportVtAligment(vt, path, 1));
        ASSERT_EQ(vt.size(), 3u);
        EXPECT_NEAR(vt[1].dGrade, 0.02, 1e-15);
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, path, 1));
        ASSERT_EQ(hz.size(), 2u);
        EXPECT_EQ(hz[1].dStartChainage, 10.0);
    }
}

TEST_F(GdxFile, AxisLinesAndTheirForms) {
    auto axis = [&](const std::string& lines) {
        return Write("a.gdx", "HEADER\r\nEND HEADER\r\nJUNK\r\nAXIS 7\r\n" + lines +
                                  "\r\nHORIZONTAL_ALIGNMENT\r\n1,0,0,0,10,0,0\r\nEND AXIS\r\n");
    };
    struct Case {
        const char* name;
        std::string lines;
        std::string sName;
        double dStation;
    } cases[] = {
        {"one word", "START_STATION 1250.5", "", 1250.5},
        {"two words", "NAME \"Up line 2\"\r\nSTART STATION 1250.5", "Up line 2", 1250.5},
        {"lower case", "name \"a\" b \"c\"\r\nstart_station 12.5", "a\" b \"c", 12.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::LineReader reader(axis(c.lines));
        EXPECT_EQ(Entry::ReadGdxHeader(reader), ",");
        std::string sName = "old";
        double dStation = -1;
        EXPECT_TRUE(Entry::ReadGdxAxis(reader, sName, dStation));
        EXPECT_EQ(sName, c.sName);
        EXPECT_EQ(dStation, c.dStation);
    }
    // A name with one double quote: no name, a log line, the station still read.
    Platform::LineReader reader(axis("NAME \"Half\r\nSTART_STATION 5"));
    Entry::ReadGdxHeader(reader);
    std::string sName = "old";
    double dStation = 0;
    EXPECT_TRUE(Entry::ReadGdxAxis(reader, sName, dStation));
    EXPECT_EQ(sName, "");
    EXPECT_EQ(dStation, 5.0);
    EXPECT_NE(Log().find("NAME \"Half"), std::string::npos) << Log();
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(GdxFile, FilesWithoutUsableRowsAnswerFalseWithoutABox) {
    struct Case {
        const char* name;
        std::string text;
        bool bHz;
        bool bVt;
    } cases[] = {
        {"empty file", "", false, false},
        {"no start station",
         "HEADER\r\nEND HEADER\r\nAXIS\r\nNAME \"x\"\r\nHORIZONTAL_ALIGNMENT\r\n1,0,0,0,1,0,0\r\n"
         "END AXIS\r\nmore\r\n",
         false, false},
        {"no axis", "HEADER\r\nEND HEADER\r\nHORIZONTAL_ALIGNMENT\r\n1,0,0,0,1,0,0\r\n", false, false},
        {"horizontal block only",
         "HEADER\r\nEND HEADER\r\nAXIS\r\nSTART_STATION 0\r\nHORIZONTAL_ALIGNMENT\r\n"
         "1,0,0,0,1,0,0\r\n",
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write("f.gdx", c.text);
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_EQ(Entry::ImportHzAligment(hz, staEq, sName, path, 1), c.bHz);
        TVtElements vt;
        EXPECT_EQ(Entry::ImportVtAligment(vt, path, 1), c.bVt);
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(GdxFile, CaptionRowsAreSkippedWithALogLine) {
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    ASSERT_TRUE(Entry::ImportHzAligment(
        hz, staEq, sName, Gdx({"TYPE,X,Y,AZ,L,R,A", "1,0,0,100,100,0,0"}, {"TYPE,STA,Z,R", "0,0,1,0", "0,10,2,0"}), 1));
    ASSERT_EQ(hz.size(), 2u);
    EXPECT_EQ(hz[1].dStartChainage, 1000.0);
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, (dir / "t.gdx").string(), 1));
    EXPECT_EQ(vt.size(), 3u);
    EXPECT_NE(Log().find("Msg t.gdx: 2 lines passed over (fields are not numbers): 8, 12\r\n"), std::string::npos)
        << Log();
}

// A block row with a number in any field is an element row: a field of it
// that does not read refuses the file, naming the line and the field, since
// a dropped first or last element would leave no gap.
TEST_F(GdxFile, AnElementRowWithABadFieldRefusesTheFile) {
    struct Case {
        const char* name;
        std::vector<std::string> hz, vt;
        bool bPlan;  // the plan import meets it, else the profile import
        const char* report;
    } cases[] = {
        {"the first plan row's X", {"1,X1000,0,100,100,0,0", "1,100,0,100,100,0,0"}, {}, true, "line 8: the X 'X1000'"},
        {"the last plan row's length",
         {"1,0,0,100,100,0,0", "1,100,0,100,L100,0,0"},
         {},
         true,
         "line 9: the length 'L100'"},
        {"the first profile row's station",
         {"1,0,0,100,100,0,0"},
         {"0,k0,1,0", "0,10,2,0"},
         false,
         "line 11: the station 'k0'"},
        {"the last profile row's height",
         {"1,0,0,100,100,0,0"},
         {"0,0,1,0", "0,10,h2,0"},
         false,
         "line 12: the height 'h2'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        const std::string path = Gdx(c.hz, c.vt);
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        TVtElements vt;
        const bool bRead =
            c.bPlan ? Entry::ImportHzAligment(hz, staEq, sName, path, 1) : Entry::ImportVtAligment(vt, path, 1);
        EXPECT_FALSE(bRead);
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_EQ(boxes->shown[0].sText, std::string("Unhandler Error in ") +
                                             (c.bPlan ? "ImportHzAligment" : "ImportVtAligment") +
                                             "\r\nType mismatch: t.gdx " + c.report + " is not a number");
        // The other import of the same file does not read the faulty row.
        boxes->shown.clear();
        EXPECT_TRUE(c.bPlan ? Entry::ImportVtAligment(vt, path, 1) || c.vt.empty()
                            : Entry::ImportHzAligment(hz, staEq, sName, path, 1));
        EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    }
}

// Every needed field reads as one whole number, an empty one included, or
// the file is refused naming the line and the field: never read as 0 nor as
// the number it starts with.
TEST_F(GdxFile, ANeededFieldThatDoesNotReadWholeRefusesTheFile) {
    const std::string semicolon = "SEPARATOR \";\"";
    struct Case {
        const char* name;
        std::vector<std::string> hz, vt;
        std::string header;
        const char* station;  // the start station line
        bool bPlan;           // the plan import meets it, else the profile import
        const char* report;
    } cases[] = {
        {"start station grouped",
         {"1,0,0,100,100,0,0"},
         {},
         "",
         "START_STATION 1,000.000",
         true,
         "line 6: the start station '1,000.000' is not a number"},
        {"start station overflowed",
         {"1,0,0,100,100,0,0"},
         {},
         "",
         "START STATION *******",
         false,
         "line 6: the start station '*******' is not a number"},
        {"start station missing",
         {"1,0,0,100,100,0,0"},
         {},
         "",
         "START_STATION",
         true,
         "line 6: the start station '' is not a number"},
        {"the last straight's azimuth empty",
         {"1,0,0,100,100,0,0", "1,100,0,,100,0,0"},
         {},
         "",
         "",
         true,
         "line 9: the azimuth '' is empty"},
        {"the last straight's length empty",
         {"1,0,0,100,100,0,0", "1,100,0,100,,0,0"},
         {},
         "",
         "",
         true,
         "line 9: the length '' is empty"},
        {"a transition's radius empty",
         {"2;0;0;100;50;;100"},
         {},
         semicolon,
         "",
         true,
         "line 9: the radius '' is empty"},
        {"a transition's parameter empty",
         {"2;0;0;100;50;0.000;"},
         {},
         semicolon,
         "",
         true,
         "line 9: the parameter '' is empty"},
        {"an element type overflowed",
         {"*******;0;0;100;50;0;0"},
         {},
         semicolon,
         "",
         true,
         "line 9: the element type '*******' is not a number"},
        {"a length grouped",
         {"1;0;0;100;1,100.000;0;0"},
         {},
         semicolon,
         "",
         true,
         "line 9: the length '1,100.000' is not a number"},
        {"a length with text after it",
         {"1;0;0;100;12.5x;0;0"},
         {},
         semicolon,
         "",
         true,
         "line 9: the length '12.5x' is not a number"},
        {"a lone colon is no separator",
         {"1::0::0::100::100::7:5::50"},
         {},
         "SEPARATOR \"::\"",
         "",
         true,
         "line 9: the radius '7:5' is not a number"},
        {"an empty cell between TABs",
         {"1\t\t0\t100\t100\t0\t0"},
         {},
         "SEPARATOR \"\t\"",
         "",
         true,
         "line 9: the X '' is empty"},
        {"a vertical type empty",
         {},
         {"0;1000;100;0", ";1150;103;4000", "0;1300;101.5;0"},
         semicolon,
         "",
         false,
         "line 10: the vertical type '' is empty"},
        {"a curve's radius empty",
         {},
         {"0;1000;100;0", "2;1150;103;", "0;1300;101.5;0"},
         semicolon,
         "",
         false,
         "line 10: the radius '' is empty"},
        {"a station empty",
         {},
         {"0;;100;0", "0;1300;101.5;0"},
         semicolon,
         "",
         false,
         "line 9: the station '' is empty"},
        {"a plan row short of a field",
         {"1,0,0,0,1,0"},
         {},
         "",
         "",
         true,
         "Line 8 is not a valid horizontal row: it holds 6 values, 7 needed"},
        {"a profile row short of a field",
         {},
         {"0,0,10,0", "0,50,11"},
         "",
         "",
         false,
         "Line 9 is not a valid vertical row: it holds 3 values, 4 needed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        std::string path = Gdx(c.hz, c.vt, c.header);
        if (*c.station) {
            std::string text = ReadBytes(path);
            text.replace(text.find("START_STATION 1000"), 18, c.station);
            path = Write("t.gdx", text);
        }
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        TVtElements vt;
        EXPECT_FALSE(c.bPlan ? Entry::ImportHzAligment(hz, staEq, sName, path, 1)
                             : Entry::ImportVtAligment(vt, path, 2));
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_NE(boxes->shown[0].sText.find(c.report), std::string::npos) << Boxes();
    }
}

TEST_F(GdxFile, FailuresAreReportedUnderTheImportThatMetThem) {
    // No header: some other file, not valid for this conversion.
    const std::string noHeader = Write("nh.gdx", "AXIS\r\nSTART_STATION 0\r\n");
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, noHeader, 1));
    TVtElements vt;
    EXPECT_FALSE(Entry::ImportVtAligment(vt, Data("no-such-file.gdx"), 1));
    ASSERT_EQ(boxes->shown.size(), 2u);
    EXPECT_EQ(boxes->shown[0].sText, "E_NOVALIDFILE");
    EXPECT_NE(boxes->shown[1].sText.find("Unhandler Error in ImportVtAligment"), std::string::npos)
        << boxes->shown[1].sText;
}

TEST_F(GdxFile, AVerticalFaultNeverFailsThePlan) {
    // Two grade rows at one chainage with two heights: a step.
    const std::string path = Gdx({"1,0,0,100,100,0,0"}, {"0,0,10,0", "0,0,11,0", "0,50,12,0"});
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, path, 1));
    EXPECT_TRUE(boxes->shown.empty());
    TVtElements vt;
    EXPECT_FALSE(Entry::ImportVtAligment(vt, path, 1));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_NE(boxes->shown[0].sText.find("two vertices at one station"), std::string::npos) << Boxes();
}

// The example's axis: each element, integrated independently from its start,
// azimuth and curvatures, ends where the next one starts.
TEST_F(GdxFile, ExampleAxisElementsMeetEachOther) {
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Example("line1.gdx"), 2));
    EXPECT_EQ(sName, "line1");
    ASSERT_EQ(hz.size(), 6u);
    RefCurve::ExpectElementsMeet(hz, 1e-5);
}

}  // namespace
