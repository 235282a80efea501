// Coplanar double track: height correction and cant stations carried from
// the centre line onto a track.
#include <cmath>
#include <memory>
#include <string>

#include "framework/alignment/GM.h"
#include "framework/core/PageFakes.h"
#include "framework/crosssection/TrackProfile.h"
#include "framework/crosssection/clsSuperelevation.h"
#include "tests/framework/crosssection/rail/RailStore.h"

namespace {

using namespace RailTest;

// A straight north from (x, y0) at chainage dCh, dLength long.
THzElements North(double x, double y0, double dCh, double dLength) {
    THzElements hz(1);
    hz.push_back(Line(dCh, x, y0, dLength));
    return hz;
}

class CoplanarTest : public RailFixture {
protected:
    void SetUp() override {
        RailFixture::SetUp();
        // Centre line, left track 2 to its left, right track 2 to its right.
        for (int n = 1; n <= 3; ++n) CAligmentsDatas::AddAligment();
        CAligmentsDatas::SetAligmentHz(1, North(0, 0, 0, 300));
        CAligmentsDatas::SetAligmentHz(2, North(-2, 0, 0, 300));
        CAligmentsDatas::SetAligmentHz(3, North(2, 0, 0, 300));
    }

    void Load(clsSuperelevation& sup, const std::vector<std::string>& stations, const std::string& sRoot = Root()) {
        WriteBytes(Temp("cant.xml"), CantXml(sRoot, stations));
        ASSERT_TRUE(sup.Import(Temp("cant.xml"), 3)) << (Shown().empty() ? "" : Shown().back());
    }
};

// A cant whose cross slope is 0.1 rad over the base of 1.5.
const double kCantMm = 1500 * std::sin(0.1);

TEST_F(CoplanarTest, HeightCorrectionTable) {
    const double b = 1.5;
    // The slope as the table reads it back from the file's text.
    const double theta = std::asin(std::stod(std::to_string(kCantMm)) / 1000 / b);
    const double A4 = 4 * std::tan(theta);  // across an offset of 4
    const double Bhalf = b * 0.5 * std::sin(theta);
    const double Bfull = b * std::sin(theta);
    struct Case {
        const char* sName;
        std::string sStation;
        uint8_t nAligment;
        bool bFromCentre;
        int16_t nVtDef;
        double dExpected;  // change of the height
    } cases[] = {
        {"from track, left track, lower left", Station(0, "leftRail", kCantMm), 2, false, 0, -A4},
        {"from track, right track, lower left", Station(0, "leftRail", kCantMm), 3, false, 0, +A4},
        {"from track, left track, lower right", Station(0, "rightRail", kCantMm), 2, false, 0, +A4},
        {"from track, right track, lower right", Station(0, "rightRail", kCantMm), 3, false, 0, -A4},
        {"platform axis, left track, lower left", Station(0, "leftRail", kCantMm), 2, true, 0, -A4 - Bhalf},
        {"platform axis, right track, lower left", Station(0, "leftRail", kCantMm), 3, true, 0, +A4 - Bhalf},
        {"platform axis, right track, lower right", Station(0, "rightRail", kCantMm), 3, true, 0, -A4 - Bhalf},
        // Low rail: the lower track keeps the height, the other rises across
        // the 4 between the tracks (whatever offset was passed).
        {"low rail, lower track", Station(0, "leftRail", kCantMm), 2, true, 1, 0},
        {"low rail, higher track", Station(0, "leftRail", kCantMm), 3, true, 1, +A4},
        {"low rail, lower right", Station(0, "rightRail", kCantMm), 2, true, 1, +A4},
        {"high rail, lower track", Station(0, "leftRail", kCantMm), 2, true, 2, -A4 - Bfull},
        {"high rail, higher track", Station(0, "leftRail", kCantMm), 3, true, 2, -Bfull},
        {"unknown vertical definition", Station(0, "leftRail", kCantMm), 2, true, 7, 0},
        {"insideRail on a straight: no side", Station(0, "insideRail", kCantMm), 2, false, 0, 0},
        {"equal rail cants: no side", TwoRail(0, 50, 50), 2, false, 0, 0},
        {"centre line itself", Station(0, "leftRail", kCantMm), 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sName);
        clsSuperelevation sup;
        Load(sup, {c.sStation});
        wizard.files.nVtDef = c.nVtDef;
        double h = 100;
        // The low/high rail rows measure across the tracks, not this offset.
        const double dOffset = c.nVtDef == 1 || c.nVtDef == 2 ? 9.0 : -4.0;
        EXPECT_TRUE(sup.CalcHeightVtAligmentCoplane(c.nAligment, 50, dOffset, h, c.bFromCentre));
        EXPECT_NEAR(h - 100, c.dExpected, 1e-9);
    }
    EXPECT_TRUE(Shown().empty());
}

// A whole generated profile takes the correction at every point: the other
// track in many pieces so the measure across needs its nearest-start search.
TEST_F(CoplanarTest, GeneratedProfilesAreCorrectedAtEveryPoint) {
    THzElements left(1);
    for (int i = 0; i < 30; ++i) left.push_back(Line(10.0 * i, -2, 10.0 * i, 10));
    CAligmentsDatas::SetAligmentHz(2, left);
    CAligmentsDatas::SetAligmentVt(1, Grade(0, 100, 0.01, 300));
    auto sup = std::make_shared<clsSuperelevation>();
    Load(*sup, {Station(0, "leftRail", kCantMm)}, Root("highestRail", "true"));
    ASSERT_TRUE(sup->IsCoplaneTrack());
    CAligmentsDatas::SetAligmentSup(1, sup);
    wizard.files.nVtDef = 1;
    const double theta = std::asin(std::stod(std::to_string(kCantMm)) / 1000 / 1.5);
    FakeProgress progress;
    for (uint8_t nTrack : {uint8_t{2}, uint8_t{3}}) {
        for (bool bWalkSource : {false, true}) {
            SCOPED_TRACE(std::to_string(nTrack) + (bWalkSource ? " walking the source" : " walking the target"));
            ASSERT_TRUE(CAligmentsDatas::CreateVtFromVt(nTrack, 1, 1, 0.5, progress, true, bWalkSource));
            const TVtElements vt = CAligmentsDatas::GetAligmentVt(nTrack);
            ASSERT_GE(UBound(vt), 500);
            // Lower (left) track keeps the height; the right one rises across the 4 m.
            const double dRise = nTrack == 3 ? 4 * std::tan(theta) : 0.0;
            for (int i = 1; i <= UBound(vt); ++i)
                ASSERT_NEAR(vt[i].dHeight, 100 + 0.01 * vt[i].dChainage + dRise, 1e-6) << vt[i].dChainage;
        }
    }
    EXPECT_TRUE(Shown().empty()) << Shown()[0];
}

TEST_F(CoplanarTest, NoStationOrNoOtherTrackLeavesTheHeight) {
    clsSuperelevation sup;
    Load(sup, {Station(10, "leftRail", kCantMm)});
    double h = 100;
    EXPECT_FALSE(sup.CalcHeightVtAligmentCoplane(2, 5, 4, h, false));
    EXPECT_EQ(h, 100);

    // Low rail needs the other track's plan to measure across.
    CAligmentsDatas::InitAligments();
    CAligmentsDatas::AddAligment();
    CAligmentsDatas::AddAligment();
    CAligmentsDatas::AddAligment();
    CAligmentsDatas::SetAligmentHz(2, North(-2, 0, 0, 300));
    wizard.files.nVtDef = 1;
    EXPECT_FALSE(sup.CalcHeightVtAligmentCoplane(3, 50, 4, h, true));
    EXPECT_EQ(h, 100);

    // A profile point before the track's plan: no box for every such point.
    CAligmentsDatas::SetAligmentHz(3, North(2, 0, 0, 300));
    clsSuperelevation early;
    Load(early, {Station(-10, "leftRail", kCantMm)});
    EXPECT_FALSE(early.CalcHeightVtAligmentCoplane(3, -5, 4, h, true));
    EXPECT_EQ(h, 100);
    EXPECT_TRUE(Shown().empty()) << Shown()[0];
}

TEST_F(CoplanarTest, StationsBeforeTheCentreLineAreDroppedAndLogged) {
    // Centre line from chainage 20 at (0, 0); left track from chainage 1000.
    CAligmentsDatas::SetAligmentHz(1, North(0, 0, 20, 300));
    CAligmentsDatas::SetAligmentHz(2, North(-2, 0, 1000, 300));
    clsSuperelevation sup;
    Load(sup,
         {Station(0, "leftRail", 10), Station(10, "leftRail", 20), Station(30, "leftRail", 30, "cubic"),
          Station(60, "center", 40)},
         "gauge=\"1.435\" superelevationBase=\"1.5\" rotationPoint=\"center\" coPlane=\"true\" "
         "stationType=\"chainageCentreline\"");
    ASSERT_EQ(sup.StationType(), stChainageCentreline);
    ASSERT_TRUE(sup.ProjectChainagesFromAlgimentToAligment(1, 2));
    const auto& st = sup.Stations();
    ASSERT_EQ(st.size(), 2u);
    EXPECT_NEAR(st[0].station, 1010, 1e-9);
    EXPECT_NEAR(st[1].station, 1040, 1e-9);
    // Every other field goes along unchanged.
    EXPECT_DOUBLE_EQ(st[0].appliedCant, 0.03);
    EXPECT_EQ(st[0].cantInterpolation, ciCubic);
    EXPECT_EQ(st[1].rotationPoint, rpCenter);
    EXPECT_FALSE(sup.StationsWereSorted());
    const std::string log = Log();
    EXPECT_NE(log.find("Msg Cant station 0.000 of alignment 1 does not lie on alignment 2"), std::string::npos) << log;
    EXPECT_NE(log.find("Msg Cant station 10.000 of alignment 1"), std::string::npos) << log;
    EXPECT_TRUE(Shown().empty());
}

// A track that runs the other way gives descending chainages: they are
// sorted, so the station search keeps working, and the import is told.
TEST_F(CoplanarTest, ProjectedStationsOutOfOrderAreSorted) {
    THzElements south = North(-2, 300, 0, 300);
    south[1].dStartAzimuth = GM::PI;
    CAligmentsDatas::SetAligmentHz(2, south);
    clsSuperelevation sup;
    Load(sup, {Station(30, "leftRail", 10), Station(60, "rightRail", 20)});
    ASSERT_TRUE(sup.ProjectChainagesFromAlgimentToAligment(1, 2));
    ASSERT_EQ(sup.Stations().size(), 2u);
    EXPECT_TRUE(sup.StationsWereSorted());
    EXPECT_NEAR(sup.Stations()[0].station, 240, 1e-9);
    EXPECT_EQ(sup.Stations()[0].rotationPoint, rpRightRail);
    EXPECT_NEAR(sup.Stations()[1].station, 270, 1e-9);
    double h = 100;
    EXPECT_TRUE(sup.CalcHeightVtAligmentCoplane(2, 250, 4, h, false));
    EXPECT_GT(h, 100) << "the station at 240 (rightRail) decides at 250";
}

TEST_F(CoplanarTest, NoStationOnTheTrackFailsTheTable) {
    CAligmentsDatas::SetAligmentHz(2, North(-2, 1000, 0, 50));
    clsSuperelevation sup;
    Load(sup, {Station(30, "leftRail", 10), Station(60, "leftRail", 20)});
    EXPECT_FALSE(sup.ProjectChainagesFromAlgimentToAligment(1, 2));
    EXPECT_TRUE(sup.Stations().empty());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("No cant station of alignment 1 lies on alignment 2"), std::string::npos) << Shown()[0];
}

TEST_F(CoplanarTest, MissingPlanLeavesTheTableAndIsLogged) {
    CAligmentsDatas::AddAligment();
    clsSuperelevation sup;
    Load(sup, {Station(30, "leftRail", 10)});
    EXPECT_FALSE(sup.ProjectChainagesFromAlgimentToAligment(1, 4));
    ASSERT_EQ(sup.Stations().size(), 1u);
    EXPECT_EQ(sup.Stations()[0].station, 30);
    EXPECT_TRUE(Shown().empty()) << "error 20000 is only logged";
    EXPECT_NE(Log().find("Error: 20000"), std::string::npos);
}

// Stations on a cubic-parabola transition of the centre line land where
// the parabola's own equation puts them: y = x^3 / (6 R L) beside the tangent.
TEST_F(CoplanarTest, CentreLineWithCubicParabola) {
    const double R = 1000, L = 50;
    THzElements cl(1);
    cl.push_back(Line(0, 0, 0, 100));
    THzElement cp;
    cp.dStartChainage = 100;
    cp.dStartY = 100;
    cp.dRadius = R;
    cp.dA = -L;
    cp.dLength = L;
    cl.push_back(cp);
    // The arc the parabola leads into, starting where the parabola ends.
    THzElement arc;
    arc.dStartChainage = 150;
    arc.dStartX = L * L / (6 * R);
    arc.dStartY = 100 + L;
    arc.dStartAzimuth = L / (2 * R);
    arc.dRadius = R;
    arc.dLength = 100;
    cl.push_back(arc);
    CAligmentsDatas::SetAligmentHz(1, cl);
    CAligmentsDatas::SetAligmentHz(2, North(-2, 0, 0, 400));

    clsSuperelevation sup;
    Load(sup, {Station(50, "leftRail", 10), Station(120, "leftRail", 20), Station(140, "leftRail", 30)});
    ASSERT_TRUE(sup.ProjectChainagesFromAlgimentToAligment(1, 2)) << (Shown().empty() ? "" : Shown()[0]);
    ASSERT_EQ(sup.Stations().size(), 3u) << Log();
    EXPECT_NEAR(sup.Stations()[0].station, 50, 1e-9);
    // Along the tangent the track's chainage is the parabola's abscissa.
    EXPECT_NEAR(sup.Stations()[1].station, 120, 2e-3);
    EXPECT_NEAR(sup.Stations()[2].station, 140, 2e-3);
}

}  // namespace
