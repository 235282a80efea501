#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KelbyTestEnv.h"
#include "framework/alignment/Alg.h"
#include "framework/core/ErrRecord.h"
#include "importers/kelby/Entry.h"
#include "tests/support/ChainCheck.h"

namespace {

namespace Entry = Kelby::Entry;
constexpr double kPi = 3.14159265358979323846;

class PlanFile : public KelbyTest {
protected:
    THzElements Read(const std::vector<std::string>& lines, int16_t nFilter = 1, bool bExpect = true) {
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_EQ(Entry::ImportHzAligment(hz, staEq, sName, Asc(lines), nFilter), bExpect) << Boxes();
        if (bExpect) {
            EXPECT_EQ(sName, "t");
        }
        EXPECT_TRUE(staEq.empty());
        return hz;
    }
};

TEST(KelbyText, DegreesMinutesSecondsTakeTheSignOfTheDegrees) {
    struct Case {
        const char* text;
        double degrees;
    } cases[] = {
        {"10^30'0\"", 10.5},
        {"-10^30'0\"", -10.5},
        {"-0^30'0\"", -0.5},
        {"10\xC2\xBA"
         "30'36\"",
         10.51},
        {"10\xC2\xB0"
         "30'36\"",
         10.51},
        {"359^59'60\"", 360.0},
        {"+5^0'0\"", 5.0},
        {"45^15'30,5\"", 45.0 + 15.0 / 60 + 30.0 / 3600},  // "," stops the seconds
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Entry::DmsToRadians(c.text), c.degrees * kPi / 180.0, 1e-13) << c.text;
    }
    for (const char* bad : {"10.5", "10^30", "10^30'15", "10'30^0\""}) {
        try {
            Entry::DmsToRadians(bad);
            ADD_FAILURE() << bad << ": no error";
        } catch (const ErrRecord& e) {
            EXPECT_EQ(e.lNumber, 5) << bad;
        }
    }
}

TEST(KelbyText, CountDecimals) {
    struct Case {
        const char* text;
        int n;
    } cases[] = {{"0.5", 1}, {" 0.00520 ", 5}, {"12", 0}, {"1,25", 2}, {"-.5", 1}, {"", 0}, {"3.", 0}};
    for (const auto& c : cases) EXPECT_EQ(Entry::CountDecimals(c.text), c.n) << "[" << c.text << "]";
}

TEST_F(PlanFile, EachAzimuthUnitByTheFilterIndex) {
    struct Case {
        int16_t filter;
        const char* azimuth;
        double expected;
    } cases[] = {
        {1, "150", 150 * 0.015707963267949},
        {2, "135^0'0\"", 135 * kPi / 180},
        {2, "-45^30'0\"", -45.5 * kPi / 180},
        {3, "135,25", 135.25 * kPi / 180},
        {4, "2.5", 2.5},
        {0, "150", 150 * 0.015707963267949},  // outside the four filters: gon, the first
        {7, "150", 150 * 0.015707963267949},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.azimuth);
        const THzElements hz = Read(
            {"LIN 0 0 100 200 " + std::string(c.azimuth) + " 50", "LIN 50 0 150 200 " + std::string(c.azimuth) + " 10"},
            c.filter);
        ASSERT_EQ(hz.size(), 3u);
        EXPECT_NEAR(hz[1].dStartAzimuth, c.expected, 1e-13);
        EXPECT_EQ(hz[1].dStartX, 100.0);
        EXPECT_EQ(hz[1].dStartY, 200.0);
    }
}

TEST_F(PlanFile, CommentsModeLinesAndOtherLinesAreSkipped) {
    const THzElements hz = Read({
        "* comment",
        "",
        "   \t ",
        "{ header of eight words in all SPI_LENGTH",
        "{ SPI_CONST",                             // too short: no mode line
        "LIN 1+000,5 0 10,5 20 100 50",            // station text, decimal commas
        "Kind Station Radius X Y Azimuth Length",  // a caption: skipped with a log line
        "CIR 1050,5 300 60,5 20 100 40",
        "*",
    });
    ASSERT_EQ(hz.size(), 3u);
    EXPECT_EQ(hz[1].dStartChainage, 1000.5);
    EXPECT_EQ(hz[1].dStartX, 10.5);
    EXPECT_EQ(hz[1].dLength, 50.0);
    EXPECT_EQ(hz[2].dRadius, 300.0);
    EXPECT_EQ(hz[2].dLength, 40.0);  // the last row keeps its own length
    EXPECT_EQ(hz[2].nNumber, 2);
    EXPECT_NE(Log().find("Msg t.asc: 1 line passed over (not a row): 7\r\n"), std::string::npos) << Log();
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// Length mode: the parameter and the start radius of each transition from
// its length and its neighbours, checked against the clothoid law
// L = A^2 |1/R2 - 1/R1|.
TEST_F(PlanFile, LengthModeCompletesTransitionsFromTheirNeighbours) {
    // straight, entry transition 60 into R 500 (right), arc, transition 40
    // into R 1000, arc, exit transition 80 to a straight turning left.
    const THzElements hz = Read({
        "LIN 0 0 0 0 100 100",
        "SPI 100 0 100 0 100 999",
        "CIR 160 500 0 0 103.8 50",
        "SPI 210 500 0 0 110 999",
        "CIR 250 1000 0 0 112 30",
        "SPI 280 1000 0 0 113 1",
        "LIN 360 0 0 0 112 20",
    });
    ASSERT_EQ(hz.size(), 8u);
    struct Expect {
        std::size_t i;
        double r1, r2;  // radii at the transition's ends
        double start;   // start radius as stored
    } spirals[] = {{2, 0, 500, 0.001}, {4, 500, 1000, 500}, {6, 1000, 0, -1000}};
    for (const auto& s : spirals) {
        SCOPED_TRACE(s.i);
        const THzElement& el = hz[s.i];
        const double law = el.dA * el.dA * std::fabs(RefCurve::Curvature(s.r2) - RefCurve::Curvature(s.r1));
        EXPECT_NEAR(law, el.dLength, 1e-9);
        EXPECT_EQ(el.dRadius, s.start);
    }
    EXPECT_NEAR(hz[2].dA, std::sqrt(60.0 * 500.0), 1e-12);  // 173.205
    EXPECT_EQ(hz[2].dLength, 60.0);
    EXPECT_EQ(hz[7].dLength, 20.0);
    EXPECT_EQ(hz[7].dA, 0.0);
    // A left turn into an arc: the infinite start radius carries the sign.
    const THzElements left = Read({"LIN 0 0 0 0 100 100", "SPI 100 0 0 0 100 1", "CIR 160 -500 0 0 96.2 50"});
    EXPECT_EQ(left[2].dRadius, -0.001);
}

// A row given twice adds nothing; one at the station of the row before
// with other values is still refused.
TEST_F(PlanFile, ARowGivenTwiceIsPassedOver) {
    const std::vector<std::string> rows = {"LIN 0 0 0 0 100 100", "SPI 100 0 100 0 100 999", "CIR 160 500 0 0 103.8 50",
                                           "LIN 210 0 0 0 110 20"};
    const THzElements once = Read(rows);
    const THzElements twice = Read({rows[0], rows[1], rows[1], rows[2], rows[3], rows[3]});
    ASSERT_EQ(twice.size(), once.size());
    for (std::size_t i = 1; i < once.size(); ++i) {
        EXPECT_EQ(twice[i].dStartChainage, once[i].dStartChainage);
        EXPECT_EQ(twice[i].dLength, once[i].dLength);
        EXPECT_EQ(twice[i].dA, once[i].dA);
        EXPECT_EQ(twice[i].dRadius, once[i].dRadius);
    }
    // Out of their place, or a mode line that lost a word and has a row's count.
    const std::pair<std::vector<std::string>, const char*> refused[] = {
        {{rows[0], rows[2], rows[1], rows[3]}, "line 3: the row at station 100.000 lies behind the station 160.000"},
        {{rows[0], rows[1], "SPI 100 0 100 0 100 998", rows[2], rows[3]},
         "line 3: the row at station 100.000 stands at the station 100.000"},
        {{"{ Kelby export track transition mode SPI_CONST", rows[0], rows[1], rows[2], rows[3]}, "E_NOVALIDFILE"},
    };
    for (const auto& [lines, report] : refused) {
        SCOPED_TRACE(report);
        boxes->shown.clear();
        Read(lines, 1, false);
        EXPECT_NE(Boxes().find(report), std::string::npos) << Boxes();
    }
}

TEST_F(PlanFile, ConstantModeReadsTheParameterAndSolvesTheStartRadius) {
    const double a = std::sqrt(30000.0);
    const THzElements hz = Read({
        "{ a b c d e f SPI_CONST",
        "LIN 0 0 0 0 100 0",
        "SPI 100 0 0 0 100 " + std::to_string(a),
        "CIR 160 500 0 0 " + std::to_string(100 + 0.06 * 200 / kPi) + " 0",
        "SPI 310 500 0 0 " + std::to_string(100 + 0.36 * 200 / kPi) + " " + std::to_string(a),
    });
    ASSERT_EQ(hz.size(), 5u);
    EXPECT_EQ(hz[2].dRadius, 0.001);  // from a straight
    EXPECT_NEAR(hz[2].dA, a, 1e-6);
    EXPECT_EQ(hz[2].dLength, 60.0);
    EXPECT_EQ(hz[3].dLength, 150.0);
    // The last row: A as read, length 0.
    EXPECT_NEAR(hz[4].dA, a, 1e-6);
    EXPECT_EQ(hz[4].dLength, 0.0);
    EXPECT_EQ(hz[4].dRadius, 500.0);
}

// Transitions between arcs that turn opposite ways, with no straight
// between, as a designer's export prints them: radii and parameters rounded.
// The first leaves its arc towards a straight, the second enters the next
// arc from one. An integer parameter leaves A^2/R a few centimetres off the
// transition's length (no end radius of 278 km), and where both arcs are
// alike the way the azimuths turn tells which arc a transition belongs to.
TEST_F(PlanFile, TransitionsOfAnSCurveLeaveTheirArcAndEnterTheNextFromAStraight) {
    struct Case {
        int16_t nFilter;
        std::vector<std::string> rows;
        double rOut, rIn;
    } cases[] = {
        {Entry::auGon,
         {"{ Kelby export  track 1  transition mode SPI_CONST",
          "CIR   3+926.811   177   402173.326811   4439899.012244   328.81313348   0.0",
          "SPI   3+946.543   177   402156.097633   4439908.611174   335.90594835   112.0",
          "SPI   4+017.368   -57   402101.902591   4439954.011848   348.63459131   45.0",
          "CIR   4+052.601   -57   402074.225079   4439975.575233   329.12174702   0.0",
          "SPI   4+074.427   -57   402053.301995   4439981.311142   304.94618331   39.0",
          "LIN   4+100.891   0   402026.976350   4439979.311282   290.28986915   0.0"},
         177.0,
         -0.001},
        {Entry::auRadians,
         {"{ Kelby export  track 1  transition mode SPI_CONST",
          "CIR   2+807.341   -1332.041   409016.989   4444172.386   5.825   0.0",
          "SPI   3+285.093   -1332.041   408734.207   4444554.284   5.466   290.0",
          "SPI   3+348.230   1342.290   408687.512   4444596.775   5.443   485.0",
          "CIR   3+523.471   1342.290   408559.571   4444716.480   5.508   0.0",
          "SPI   3+730.199   1342.290   408426.823   4444874.688   5.662   404.0",
          "LIN   3+851.794   0.000   408359.086   4444975.655   5.707   0.0"},
         -1332.041,
         0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nFilter);
        const THzElements hz = Read(c.rows, c.nFilter);
        ASSERT_EQ(hz.size(), 7u);
        EXPECT_EQ(hz[2].dRadius, c.rOut);
        EXPECT_EQ(hz[3].dRadius, c.rIn);
        // What the writer makes of the first one's end: a straight.
        EXPECT_EQ(Alg::GetSpiralEndRadius(hz[2], hz[3].dRadius, hz[3].dStartAzimuth, true), 0.0);
    }
}

// The mode in force after the last line completes every transition, also
// those read while another mode was in force.
TEST_F(PlanFile, TheLastModeLineDecidesForAllTransitions) {
    const THzElements hz = Read({
        "{ a b c d e f spi_const",
        "LIN 0 0 0 0 100 0",
        "SPI 100 0 0 0 100 250",  // constant mode: 250 read as A...
        "{ a b c d e f SPI_LENGTH",
        "CIR 160 500 0 0 103.8 150",
        "LIN 310 0 0 0 123 100",
    });
    ASSERT_EQ(hz.size(), 5u);
    // ...but the length rules give it A from its length and radii.
    EXPECT_NEAR(hz[2].dA, std::sqrt(60.0 * 500.0), 1e-12);
    EXPECT_EQ(hz[2].dRadius, 0.001);
    EXPECT_EQ(hz[4].dLength, 100.0);  // read in length mode
    EXPECT_EQ(hz[1].dA, 0.0);         // word 7 "0" went into A
}

TEST_F(PlanFile, ATransitionWithoutAChangeOfRadiusIsRefused) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* token;
    } cases[] = {
        {"between arcs of equal radius",
         {"CIR 0 500 0 0 100 10", "SPI 10 500 0 0 101 10", "CIR 30 500 0 0 103 10"},
         "E_KELBY_EQUAL_RADII"},
        {"between two straights",
         {"LIN 0 0 0 0 100 10", "SPI 10 0 0 0 100 10", "LIN 30 0 0 0 100 10"},
         "E_KELBY_STRAIGHTS"},
        {"at the start, before a straight", {"SPI 10 0 0 0 100 10", "LIN 30 0 0 0 100 10"}, "E_KELBY_STRAIGHTS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        const THzElements hz = Read(c.rows, 1, false);
        EXPECT_EQ(hz.size(), c.rows.size() + 1) << "the rows read before the refusal are kept";
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_NE(boxes->shown[0].sText.find(c.token), std::string::npos) << Boxes();
        EXPECT_NE(boxes->shown[0].sText.find("10.000"), std::string::npos) << Boxes();
    }
}

TEST_F(PlanFile, FailuresAndEmptyFiles) {
    Read({}, 1, false);
    Read({"* only comments", "", "{ x"}, 1, false);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();

    // A row of numbers under an unknown kind word: a listing of another kind.
    Read({"LIN 0 0 0 0 0 10", "XYZ 10 0 0 0 0 10"}, 1, false);
    EXPECT_EQ(Boxes(), "E_NOVALIDFILE|");
    boxes->shown.clear();
    Read({"LIN 0 0 0 0 10^0' 10"}, 2, false);  // no seconds mark
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_NE(boxes->shown[0].sText.find("Unhandler Error in ImportHzAligment"), std::string::npos) << Boxes();
    // Each of an angle's degrees, minutes and seconds reads whole.
    for (const char* azimuth : {"10^*******'0\"", "10^0'nan\"", "10^0'0\"x"}) {
        boxes->shown.clear();
        Read({"LIN 0 0 0 0 " + std::string(azimuth) + " 10"}, 2, false);
        EXPECT_NE(Boxes().find("line 1: the azimuth"), std::string::npos) << azimuth << ": " << Boxes();
    }
    boxes->shown.clear();
    Read({"LIN 0 0 0 0 10^0' 10"}, 2, false);

    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, (dir / "none.asc").string(), 1));
    EXPECT_EQ(boxes->shown.size(), 2u);
}

// The example's plan in gon and in degrees, minutes and seconds: the same
// elements, each ending where the next one starts by independent integration.
TEST_F(PlanFile, ExamplePlanElementsMeetEachOtherInBothUnits) {
    for (auto [file, filter] : {std::pair{"track1_gon.asc", 1}, std::pair{"track1_dms.asc", 2}}) {
        SCOPED_TRACE(file);
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Example(file), static_cast<int16_t>(filter)));
        ASSERT_EQ(hz.size(), 6u);
        RefCurve::ExpectElementsMeet(hz, 1e-5);
        EXPECT_EQ(hz[5].dLength, 100.0);
    }
}

// An element dropped at either end would leave no gap for the checks to see.
TEST_F(PlanFile, ARowWithAFieldThatDoesNotReadOrShortOfOneRefusesTheFileNamingLine) {
    const struct {
        std::vector<std::string> lines;
        const char* sExpected;
    } cases[] = {
        {{"LIN 0 0 x0 0 100 10", "CIR 10 500 10 0 100 20", "LIN 30 0 30 0 100 10"},
         "line 1: the X 'x0' is not a number"},
        {{"LIN 0 0 0 0 100 10", "CIR 10 500 10 0 100 20", "LIN 30 0 30 0 100 l0"},
         "line 3: the length or parameter 'l0' is not a number"},
        {{"LIN 0 0 0 0 100 10", "CIR 10 500 10 0 100 20", "LIN 30 r 30 0 100 10"},
         "line 3: the radius 'r' is not a number"},
        // A row short of a value lost it, its element with it.
        {{"LIN 0 0 0 0 100 10", "CIR 10 500 10 0 20", "LIN 30 0 30 0 100 10"},
         "Line 2 is not a valid CIR row: it holds 6 values, seven needed"},
        {{"LIN 0 0 0 0 100 10", "CIR 10 500 10 0 100 20", "LIN 30 0 30 100 10"}, "Line 3 is not a valid LIN row"},
        // A row is a row whatever field failed, its station and kind word
        // included; a value reads whole.
        {{"LIN ******* 0 0 0 100 10", "CIR 10 500 10 0 100 20", "LIN 30 0 30 0 100 10"},
         "line 1: the start chainage '*******' is not a number"},
        {{"LIN 0 0 0 0 100 10", "CIR 10 500 10 0 100 20", "LIN nan 0 30 0 100 10"},
         "line 3: the start chainage 'nan' is not a number"},
        {{"LIN 0 0 0 0 100 10", "CIR 10 500 10 0 100 20", "LIN 30 0 1,030.000 0 100 10"},
         "line 3: the X '1,030.000' is not a number"},
        {{"LIN 0 0 0 0 100 10", "CIR 10 500 10 0 100 20", "LIN 30 0 30 0 100 10x"},
         "line 3: the length or parameter '10x' is not a number"},
        {{"LIN 0 0 0 0 100 10", "CIR 10 500 10 0 100 20", "LIN 1+03O 0 30 0 100 10"},
         "line 3: the start chainage '1+03O' is not a number"},
        {{"LIN 0 0 0 0 100 10", "L#N 10 500 10 0 100 20", "LIN 30 0 30 0 100 10"}, "E_NOVALIDFILE"},
        {{"LIN 0 0 0 0 100 10", "CIR 10 500 10 0 100 20", "lin 30 0 30 0 100 10"}, "E_NOVALIDFILE"},
        {{"LIN 0 0 0 0 100 10", "CIR 10 500 10 0 100 20", "LIN 1 2 3 4 5 6 7"},
         "Line 3 is not a valid LIN row: it holds 8 values, seven needed"},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        Read(c.lines, 1, false);
        ASSERT_EQ(boxes->shown.size(), 1u) << c.sExpected;
        EXPECT_NE(Boxes().find(c.sExpected), std::string::npos) << Boxes();
    }
}

}  // namespace
