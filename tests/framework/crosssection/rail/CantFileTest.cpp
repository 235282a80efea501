// Reading the cant file into a track's cant table.
#include <chrono>
#include <fstream>

#include "framework/crosssection/clsSuperelevation.h"
#include "tests/framework/crosssection/rail/RailTestSupport.h"

namespace {

using RailTest::Data;

// Imports cant files into a fresh clsSuperelevation and checks what the table then answers: values
// in the job's unit, defaults, station order and the version rule. Fixed files come through Data;
// cases that vary one detail are written under Temp just before Import reads them. Accepted files
// are checked through the getters, refused ones through the False answer and the boxes that Shown
// returns. Loops that import several files clear boxes->shown each round, so a count of one box
// belongs to the current case.
class CantFileTest : public RailTest::RailFixture {};

// Unit codes passed to Import. The file holds stations in metres and cants in millimetres; code 3
// keeps metres, while code 5 also multiplies by 3.280839895, so a station at 50 becomes
// 164.04199475.
constexpr int kMetre = 3;
constexpr int kFoot = 5;

// The editor's own file: every attribute it writes comes back, in the job's
// unit, nothing lost or defaulted.
TEST_F(CantFileTest, EditorFileVersion13ReadsEveryValue) {
    clsSuperelevation sup;
    ASSERT_TRUE(sup.Import(Data("cant_v1_3_single.xml"), kMetre));
    EXPECT_TRUE(Shown().empty());
    EXPECT_DOUBLE_EQ(sup.Gauge(), 1.435);
    EXPECT_DOUBLE_EQ(sup.SuperelevationBase(), 1.5);
    EXPECT_EQ(sup.RotationPoint(), rpCenter);
    EXPECT_TRUE(sup.IsCoplaneTrack());
    EXPECT_EQ(sup.StationType(), stChainageCentreline);
    EXPECT_EQ(sup.WidthExcessType(), weLowestRail);
    EXPECT_EQ(sup.Version(), "1.3.0");
    EXPECT_FALSE(sup.StationsWereSorted());

    struct Row {
        double station, cant, widthExcess;
        int32_t rotation, interpolation;
    };
    const Row want[] = {
        {0.0, 0.0, 0.0, rpCenter, ciLinear},
        {50.0, 0.150, 0.020, rpLeftRail, ciCubic},
        {120.5, 0.0755, 0.010, rpNone, ciReverseCurve},  // platformAxis reads as none
        {200.0, 0.0, 0.0, rpRightRail, ciLinear},
    };
    const auto& st = sup.Stations();
    // The loop below indexes want by the table's size, so a differing count has to end the test
    // before it reads past the array.
    ASSERT_EQ(st.size(), std::size(want));
    for (std::size_t i = 0; i < st.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(st[i].station, want[i].station);
        EXPECT_DOUBLE_EQ(st[i].appliedCant, want[i].cant);
        // This file gives one cant per station, so the separate left and right cants stay at 0;
        // the two-rail form fills those instead.
        EXPECT_DOUBLE_EQ(st[i].appliedCantLeft, 0.0);
        EXPECT_DOUBLE_EQ(st[i].appliedCantRight, 0.0);
        EXPECT_DOUBLE_EQ(st[i].widthExcess, want[i].widthExcess);
        EXPECT_EQ(st[i].rotationPoint, want[i].rotation);
        EXPECT_EQ(st[i].cantInterpolation, want[i].interpolation);
    }
    EXPECT_DOUBLE_EQ(sup.GetChainageStart(), 0.0);
    EXPECT_DOUBLE_EQ(sup.GetChainageEnd(), 200.0);
    // The 7.0 put in beforehand must be gone afterwards: GetChainages replaces the vector's
    // content and does not append to it.
    std::vector<double> ch{7.0};
    sup.GetChainages(ch);
    EXPECT_EQ(ch, (std::vector<double>{0.0, 50.0, 120.5, 200.0}));
}

TEST_F(CantFileTest, TwoRailFormReadsLeftAndRightCants) {
    clsSuperelevation sup;
    ASSERT_TRUE(sup.Import(Data("cant_v1_3_tworail.xml"), kMetre));
    EXPECT_FALSE(sup.IsCoplaneTrack()) << "coPlane=\"True\" is not \"true\"";
    EXPECT_EQ(sup.RotationPoint(), rpOutsideRail);
    EXPECT_EQ(sup.WidthExcessType(), weHalfToBothRails);
    const auto& st = sup.Stations();
    ASSERT_EQ(st.size(), 2u);
    EXPECT_DOUBLE_EQ(st[0].appliedCantLeft, 0.0);
    EXPECT_DOUBLE_EQ(st[0].appliedCantRight, 0.1);
    EXPECT_DOUBLE_EQ(st[1].appliedCantLeft, 0.05);
    EXPECT_DOUBLE_EQ(st[1].appliedCantRight, 0.0);
    EXPECT_DOUBLE_EQ(st[1].widthExcess, 0.015);
    // With a cant for each rail, the single cant must read 0 and the rotation point none, not a
    // value derived from the rails.
    for (const auto& s : st) {
        EXPECT_EQ(s.rotationPoint, rpNone);
        EXPECT_DOUBLE_EQ(s.appliedCant, 0.0);
    }
}

// A file older than the attributes it lacks takes the defaults.
TEST_F(CantFileTest, Version10TakesTheDefaults) {
    clsSuperelevation sup;
    ASSERT_TRUE(sup.Import(Data("cant_v1_0.xml"), kMetre));
    EXPECT_EQ(sup.StationType(), stCentreline);
    EXPECT_EQ(sup.WidthExcessType(), weHighestRail);
    EXPECT_EQ(sup.Version(), "1.0.0");
    ASSERT_EQ(sup.Stations().size(), 2u);
    for (const auto& s : sup.Stations()) {
        EXPECT_EQ(s.cantInterpolation, ciLinear);
        EXPECT_DOUBLE_EQ(s.widthExcess, 0.0);
        EXPECT_EQ(s.rotationPoint, rpInsideRail);
    }
    EXPECT_DOUBLE_EQ(sup.Stations()[1].appliedCant, 0.12);
}

TEST_F(CantFileTest, FootJobConvertsMetresAndMillimetres) {
    clsSuperelevation sup;
    ASSERT_TRUE(sup.Import(Data("cant_v1_3_single.xml"), kFoot));
    EXPECT_NEAR(sup.Gauge(), 1.435 * 3.280839895, 1e-12);
    EXPECT_NEAR(sup.SuperelevationBase(), 1.5 * 3.280839895, 1e-12);
    EXPECT_NEAR(sup.Stations()[1].station, 50 * 3.280839895, 1e-9);
    // Millimetres are scaled twice, to metres and then to feet: 150 gives 0.15 and then about
    // 0.4921. A tolerance is used because the order of the multiplications can change the last
    // bits.
    EXPECT_NEAR(sup.Stations()[1].appliedCant, 150 * 0.001 * 3.280839895, 1e-12);
    EXPECT_NEAR(sup.Stations()[1].widthExcess, 20 * 0.001 * 3.280839895, 1e-12);
}

TEST_F(CantFileTest, CommaDecimalsReadAsPoints) {
    clsSuperelevation sup;
    ASSERT_TRUE(sup.Import(Data("cant_comma_decimals.xml"), kMetre));
    EXPECT_DOUBLE_EQ(sup.Gauge(), 1.435);
    EXPECT_DOUBLE_EQ(sup.SuperelevationBase(), 1.5);
    ASSERT_EQ(sup.Stations().size(), 1u);
    // Stations and cants take the comma too, not just the root's lengths. A reading that stopped
    // at the comma would give 12 here.
    EXPECT_DOUBLE_EQ(sup.Stations()[0].station, 12.5);
    EXPECT_DOUBLE_EQ(sup.Stations()[0].appliedCant, 0.0875);
}

// The station search needs ascending stations: a file out of order is sorted,
// equal stations keep their file order, and the import says so.
TEST_F(CantFileTest, UnsortedStationsAreSortedStably) {
    clsSuperelevation sup;
    ASSERT_TRUE(sup.Import(Data("cant_unsorted.xml"), kMetre));
    EXPECT_TRUE(sup.StationsWereSorted());
    const auto& st = sup.Stations();
    ASSERT_EQ(st.size(), 4u);
    EXPECT_DOUBLE_EQ(st[0].station, 0.0);
    EXPECT_DOUBLE_EQ(st[1].station, 100.0);
    // Both stations at 100 are kept, with 0.020 before 0.025 as in the file. A sort that is not
    // stable could swap them.
    EXPECT_DOUBLE_EQ(st[1].appliedCant, 0.020);
    EXPECT_DOUBLE_EQ(st[2].station, 100.0);
    EXPECT_DOUBLE_EQ(st[2].appliedCant, 0.025);
    EXPECT_DOUBLE_EQ(st[3].station, 200.0);
}

struct Refused {
    const char* sFile;
    const char* sBox;  // the box text, or its beginning for unexpected errors
    // True compares the beginning alone, for boxes where details of the error follow the fixed
    // text.
    bool bPrefix;
};

// WithParamInterface is used instead of TestWithParam because RailFixture already brings in
// ::testing::Test, and a second base of that type would be ambiguous.
class CantFileRefusedTest : public RailTest::RailFixture, public ::testing::WithParamInterface<Refused> {};

// Every refusal is one numbered error with its own message, and Import
// answers False; nothing throws.
TEST_P(CantFileRefusedTest, ReportsOneErrorAndAnswersFalse) {
    const Refused& c = GetParam();
    clsSuperelevation sup;
    EXPECT_FALSE(sup.Import(Data(c.sFile), kMetre));
    ASSERT_EQ(Shown().size(), 1u);
    // rfind with position 0 can match at the very start alone, which makes it a starts-with test.
    if (c.bPrefix)
        EXPECT_EQ(Shown()[0].rfind(c.sBox, 0), 0u) << Shown()[0];
    else
        EXPECT_EQ(Shown()[0], c.sBox);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CantFileRefusedTest,
    ::testing::Values(Refused{"cant_v1_4.xml", "E_FILE_SUPER_VER", false},
                      Refused{"cant_comment_unquoted.xml", "E_FILE_SUPER_VER", false},
                      Refused{"cant_no_declaration.xml", "E_FILE_SUPER", false},
                      Refused{"cant_root_not_cant.xml", "E_NOVALIDFILE", false},
                      Refused{"cant_no_stations.xml", "E_NOTFINDXMLELM", false},
                      Refused{"cant_not_xml.xml", "E_OPENLANDXML\r\n", true},
                      Refused{"does_not_exist.xml", "E_OPENLANDXML\r\n", true},
                      // A DOCTYPE that declares entities is refused before anything is fetched.
                      Refused{"cant_external_entity.xml", "E_OPENLANDXML\r\n", true},
                      Refused{"cant_entity_bomb.xml", "E_OPENLANDXML\r\n", true},
                      Refused{"cant_later_station_no_cant.xml",
                              "Unhandler Error in ImportSuperelevationTable\r\nAttribute 'appliedCant' missing", true},
                      Refused{"cant_missing_gauge.xml",
                              "Unhandler Error in ImportSuperelevationTable\r\nAttribute 'gauge' missing", true}),
    [](const ::testing::TestParamInfo<Refused>& info) {
        // Test names may hold letters, digits and underscores, so the file name is cut at its
        // first dot: cant_v1_4.xml gives cant_v1_4. Names must be unique, so two rows may not
        // share a stem.
        std::string s = info.param.sFile;
        s = s.substr(0, s.find('.'));
        return s;
    });

TEST_F(CantFileTest, IllFormedFilesAreRefusedWithTheReasonAndLine) {
    for (const RailTest::IllFormed& c : RailTest::IllFormedCases()) {
        SCOPED_TRACE(c.what);
        boxes->shown.clear();
        const std::string path = Temp("cant.xml");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Import opens it. The case's attribute text lands inside the CantStation
        // tag, its after text behind the closing root tag.
        std::ofstream(path, std::ios::binary)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--Application Ulmar version='1.0.0'-->\r\n"
               "<Cant name=\"Cant\" gauge=\"1.435000\" superelevationBase=\"1.500000\" rotationPoint=\"insideRail\" "
               "coPlane=\"false\" version=\"1.0.0\">\r\n"
               "<CantStation station=\"0.000\" appliedCant=\"0.0\" rotationPoint=\"insideRail\""
            << c.attribute << "/>\r\n</Cant>" << c.after;
        clsSuperelevation sup;
        EXPECT_FALSE(sup.Import(path, kMetre));
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0].rfind("E_OPENLANDXML\r\n", 0), 0u) << Shown()[0];
        EXPECT_NE(Shown()[0].find(", line "), std::string::npos) << Shown()[0];
    }
}

TEST_F(CantFileTest, EntityBombFailsAtOnce) {
    clsSuperelevation sup;
    // Nested entities can grow exponentially when expanded, so a refusal that came after expansion
    // would show in the time. The steady clock does not jump when the system time is changed.
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(sup.Import(Data("cant_entity_bomb.xml"), kMetre));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
}

// The version rule looks at the comment, not at the version attribute.
TEST_F(CantFileTest, VersionCommentPatterns) {
    // The version must stand in single quotes with two dots, and the part between the dots
    // decides: 0, 2 and 3 pass, 4 and 10 do not. 2.2.1 passes although it starts with 2, and '.3.'
    // passes with nothing around its dots.
    struct Case {
        const char* sComment;
        bool bAccepted;
    } cases[] = {
        {"Application Ulmar version='1.3.0'", true},
        {"Application Ulmar version='1.0.7'", true},
        {"Application Ulmar version='2.2.1'", true},
        {"Application Ulmar version='1.4.0'", false},
        {"Application Ulmar version='1.10.0'", false},
        {"Application Ulmar version=\"1.3.0\"", false},
        {"Application Ulmar version='1.3'", false},
        {"Application Ulmar version='1.3.0", false},
        {"'.3.'", true},
        {"x ' .3. ' y", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sComment);
        // The Cant element written here has no version attribute, so the answer can depend on the
        // comment alone.
        std::string text =
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--") + c.sComment +
            "-->\r\n<Cant gauge=\"1.435\" superelevationBase=\"1.5\" rotationPoint=\"center\" "
            "coPlane=\"false\">\r\n<CantStation station=\"0\" appliedCant=\"0\" rotationPoint=\"center\"/>"
            "\r\n</Cant>\r\n";
        RailTest::WriteBytes(Temp("c.xml"), text);
        boxes->shown.clear();
        clsSuperelevation sup;
        EXPECT_EQ(sup.Import(Temp("c.xml"), kMetre), c.bAccepted);
        if (!c.bAccepted) {
            EXPECT_EQ(Shown(), std::vector<std::string>{"E_FILE_SUPER_VER"});
        }
    }
}

// A base of 0 would fail every slope later, once per section or profile
// point; the file is refused at once instead.
TEST_F(CantFileTest, ZeroBaseIsRefused) {
    // All three texts must end in the same message. The version comment is one that the import
    // accepts, so the base is what stops it.
    for (const char* sBase : {"0.000000", "-1.5", ""}) {
        SCOPED_TRACE(sBase);
        RailTest::WriteBytes(
            Temp("c.xml"),
            std::string("<?xml version=\"1.0\"?><!--Application Ulmar version='1.3.0'--><Cant gauge=\"1.435\" "
                        "superelevationBase=\"") +
                sBase +
                "\" rotationPoint=\"center\" coPlane=\"false\"><CantStation station=\"0\" "
                "appliedCant=\"0\" rotationPoint=\"center\"/></Cant>");
        boxes->shown.clear();
        clsSuperelevation sup;
        EXPECT_FALSE(sup.Import(Temp("c.xml"), kMetre));
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_NE(Shown()[0].find("must be greater than 0"), std::string::npos) << Shown()[0];
    }
}

// The Parse functions are static and need no table or fixture, hence the plain TEST. A text that
// matches no entry gives a fallback, not an error: no rotation point, centreline stations, linear
// interpolation, highest rail.
TEST(CantCodeTables, ExactCaseSensitiveTexts) {
    EXPECT_EQ(clsSuperelevation::ParseRotationPoint("insideRail"), rpInsideRail);
    EXPECT_EQ(clsSuperelevation::ParseRotationPoint("outsideRail"), rpOutsideRail);
    EXPECT_EQ(clsSuperelevation::ParseRotationPoint("center"), rpCenter);
    EXPECT_EQ(clsSuperelevation::ParseRotationPoint("leftRail"), rpLeftRail);
    EXPECT_EQ(clsSuperelevation::ParseRotationPoint("rightRail"), rpRightRail);
    for (const char* s : {"platformAxis", "", "Center", "centre"})
        EXPECT_EQ(clsSuperelevation::ParseRotationPoint(s), rpNone) << s;
    EXPECT_EQ(clsSuperelevation::ParseStationType("chainageCentreline"), stChainageCentreline);
    EXPECT_EQ(clsSuperelevation::ParseStationType("ChainageCentreline"), stCentreline);
    EXPECT_EQ(clsSuperelevation::ParseCantInterpolation("cubic"), ciCubic);
    EXPECT_EQ(clsSuperelevation::ParseCantInterpolation("reverseCurve"), ciReverseCurve);
    EXPECT_EQ(clsSuperelevation::ParseCantInterpolation("spline"), ciLinear);
    EXPECT_EQ(clsSuperelevation::ParseWidthExcessType("lowestRail"), weLowestRail);
    EXPECT_EQ(clsSuperelevation::ParseWidthExcessType("halfToBothRails"), weHalfToBothRails);
    EXPECT_EQ(clsSuperelevation::ParseWidthExcessType("bothRails"), weHighestRail);
}

}  // namespace
