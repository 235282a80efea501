// Cross slope, lower rail and rail positions from the cant table.
#include "framework/crosssection/clsSuperelevation.h"
#include "tests/framework/crosssection/rail/RailStore.h"

namespace {

using namespace RailTest;

// Each lies midway in its element, 50 units from the nearest boundary, so a test that picks one
// never depends on which element owns a shared end point.
constexpr double kStraight = 50;  // chainages on the three elements of the track below
constexpr double kRight = 150;
constexpr double kLeft = 250;

// Alignment 1 is the shared track. A positive radius turns right, a negative one left, and radius
// 0 is straight. The cant table is not stored with the alignment: each test loads its own and
// passes the alignment number with each query that needs the track.
class RailsTest : public RailFixture {
protected:
    // The base SetUp has to run first because it empties the alignment store; an alignment added
    // before it would be lost.
    void SetUp() override {
        RailFixture::SetUp();
        CAligmentsDatas::AddAligment();
        // Straight 0-100, curve turning right 100-200, curve turning left 200-300.
        CAligmentsDatas::SetAligmentHz(1, Turns({{0, 0}, {100, 500}, {200, -500}}, 300));
        // The profile is level at 100, so any difference from 100 in an expected rail height comes
        // from the cant alone.
        CAligmentsDatas::SetAligmentVt(1, Grade(0, 100, 0, 300));
    }

    // Imports a table from station texts into sup (metre job).
    void Load(clsSuperelevation& sup, const std::vector<std::string>& stations, const std::string& sRoot = Root()) {
        // Each call overwrites the same scratch file, so a test may load several tables in turn.
        // If the import fails, the text of the last message box is added to the failure output.
        WriteBytes(Temp("cant.xml"), CantXml(sRoot, stations));
        ASSERT_TRUE(sup.Import(Temp("cant.xml"), 3)) << (Shown().empty() ? "" : Shown().back());
    }
};

// One station and the rails expected from it. Offsets are signed from the axis, left negative and
// right positive; heights are absolute, not relative to the profile.
struct RailCase {
    const char* sName;
    std::string sStation;  // the one station, at chainage 0
    double dCh;
    double dLeft, dRight, hLeft, hRight;
};

// The rotation point decides which rail stays at profile height. With leftRail and 150 mm the left
// stays at 100 and the right rises to 100.15; center splits 100 mm into 50 mm down on the inside
// of the curve and 50 mm up on the outside. Where the rotation point needs a curve direction and
// the track is straight, the cant has no effect and the rails stay level at the full half gauge of
// 0.7175.
TEST_F(RailsTest, RailPositionsByRotationPointAndTurn) {
    const double k15 = HalfGauge(0.15), k10 = HalfGauge(0.10), flat = 1.435 / 2;
    const RailCase cases[] = {
        // The worked example: k = sqrt(2.25 - 0.0225) * 0.5 * 1.435 / 1.5.
        {"leftRail straight", Station(0, "leftRail", 150), kStraight, -0.713903, 0.713903, 100, 100.15},
        {"rightRail straight", Station(0, "rightRail", 150), kStraight, -k15, k15, 100.15, 100},
        {"center left curve", Station(0, "center", 100), kLeft, -k10, k10, 99.95, 100.05},
        {"center right curve", Station(0, "center", 100), kRight, -k10, k10, 100.05, 99.95},
        {"center straight", Station(0, "center", 100), kStraight, -flat, flat, 100, 100},
        {"insideRail straight", Station(0, "insideRail", 100), kStraight, -flat, flat, 100, 100},
        {"outsideRail straight", Station(0, "outsideRail", 100), kStraight, -flat, flat, 100, 100},
        {"insideRail right curve", Station(0, "insideRail", 100), kRight, -k10, k10, 100.1, 100},
        {"insideRail left curve", Station(0, "insideRail", 100), kLeft, -k10, k10, 100, 100.1},
        {"outsideRail right curve", Station(0, "outsideRail", 100), kRight, -k10, k10, 100, 100.1},
        {"outsideRail left curve", Station(0, "outsideRail", 100), kLeft, -k10, k10, 100.1, 100},
        {"platformAxis reads as two-rail", Station(0, "platformAxis", 100), kRight, -flat, flat, 100, 100},
        {"two-rail", TwoRail(0, 0, 100), kStraight, -k10, k10, 100, 100.1},
    };
    for (const RailCase& c : cases) {
        SCOPED_TRACE(c.sName);
        clsSuperelevation sup;
        Load(sup, {c.sStation});
        double l = 0, r = 0, hl = 0, hr = 0;
        ASSERT_TRUE(sup.ComputeRails(1, c.dCh, l, r, hl, hr));
        // The offsets use a wider tolerance than the heights because the first row's expected
        // value is written out to only six decimals.
        EXPECT_NEAR(l, c.dLeft, 5e-7);
        EXPECT_NEAR(r, c.dRight, 5e-7);
        EXPECT_NEAR(hl, c.hLeft, 1e-9);
        EXPECT_NEAR(hr, c.hRight, 1e-9);
    }
    EXPECT_TRUE(Shown().empty());
}

// The interpolation kind is taken from the station before the chainage; the second station is
// linear in each case. For cubic the share is 3t² - 2t³: at chainage 25, t = 0.25 gives 0.15625,
// so 0.015625 m of the 0.1 m cant. At the midpoint cubic and linear agree.
TEST_F(RailsTest, CantIsCarriedBetweenStationsByTheirInterpolation) {
    struct Case {
        const char* sKind;
        double dCh, dCant;
    } cases[] = {
        {"linear", 50, 0.05},
        {"linear", 25, 0.025},
        {"cubic", 25, 0.1 * (3 * 0.0625 - 2 * 0.015625)},
        {"cubic", 50, 0.05},
        {"linear", 100, 0.1},
        {"linear", 130, 0.1},  // beyond the last station: its value, no interpolation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sKind) + " " + std::to_string(c.dCh));
        clsSuperelevation sup;
        Load(sup, {Station(0, "leftRail", 0, c.sKind), Station(100, "leftRail", 100, "linear")});
        double l = 0, r = 0, hl = 0, hr = 0;
        ASSERT_TRUE(sup.ComputeRails(1, c.dCh, l, r, hl, hr));
        EXPECT_NEAR(hr - hl, c.dCant, 1e-12);
        // The half gauge has to follow the interpolated cant, not the value at either station.
        EXPECT_NEAR(r, HalfGauge(c.dCant), 1e-12);
        EXPECT_NEAR(sup.GetSlopeInChainage(c.dCh), std::asin(c.dCant / 1.5), 1e-12);
    }
}

// At chainage 40 the 1 % grade gives 100 + 0.4 = 100.4 for the left rail, and the 0.15 m cant puts
// the right rail at 100.55.
TEST_F(RailsTest, HeightComesFromTheProfileAtTheChainage) {
    CAligmentsDatas::SetAligmentVt(1, Grade(0, 100, 0.01, 300));
    clsSuperelevation sup;
    Load(sup, {Station(0, "leftRail", 150)});
    double l = 0, r = 0, hl = 0, hr = 0;
    ASSERT_TRUE(sup.ComputeRails(1, 40, l, r, hl, hr));
    EXPECT_NEAR(hl, 100.4, 1e-9);
    EXPECT_NEAR(hr, 100.55, 1e-9);
}

TEST_F(RailsTest, TwoRailCrossSlopeAndLowerRail) {
    clsSuperelevation sup;
    Load(sup, {TwoRail(0, 0, 100)});
    // The size is asin(0.1 / 1.5). The sign is negative here although the right rail is the higher
    // one, whereas leftRail stations give a positive slope for the same tilt.
    EXPECT_NEAR(sup.GetSlopeInChainage(kStraight), -0.066716, 5e-7);
    EXPECT_EQ(sup.GetLowerRailFromCanTable(1, kStraight), lrLeft);
}

// Stations that name a rail, or give two different cants, settle the answer whatever the turn. The
// others depend on the curve: insideRail, center and equal two-rail cants give the inner rail,
// outsideRail the outer one, and a straight leaves them undetermined.
TEST_F(RailsTest, LowerRailTable) {
    struct Case {
        std::string sStation;
        int16_t nStraight, nRight, nLeft;
    } cases[] = {
        {Station(0, "insideRail", 50), lrUndetermined, lrRight, lrLeft},
        {Station(0, "outsideRail", 50), lrUndetermined, lrLeft, lrRight},
        {Station(0, "center", 50), lrUndetermined, lrRight, lrLeft},
        {Station(0, "leftRail", 50), lrLeft, lrLeft, lrLeft},
        {Station(0, "rightRail", 50), lrRight, lrRight, lrRight},
        {TwoRail(0, 0, 50), lrLeft, lrLeft, lrLeft},
        {TwoRail(0, 50, 0), lrRight, lrRight, lrRight},
        {TwoRail(0, 50, 50), lrUndetermined, lrRight, lrLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sStation);
        clsSuperelevation sup;
        Load(sup, {c.sStation});
        EXPECT_EQ(sup.GetLowerRailFromCanTable(1, kStraight), c.nStraight);
        EXPECT_EQ(sup.GetLowerRailFromCanTable(1, kRight), c.nRight);
        EXPECT_EQ(sup.GetLowerRailFromCanTable(1, kLeft), c.nLeft);
    }
}

// An undetermined station asks the farther of its neighbours.
TEST_F(RailsTest, SmartLowerRailAsksTheFartherNeighbour) {
    // The middle station is a center one on a straight, so it cannot decide by itself; its
    // neighbours name opposite rails, which shows which of them was asked.
    clsSuperelevation sup;
    Load(sup, {Station(10, "leftRail", 50), Station(20, "center", 50), Station(30, "rightRail", 50)});
    EXPECT_EQ(sup.GetLowerRailFromCanTable(1, 22), lrUndetermined);
    EXPECT_EQ(sup.GetLowerRailSmart(1, 22), lrLeft);    // 12 to the one before against 8 to the one after
    EXPECT_EQ(sup.GetLowerRailSmart(1, 20), lrLeft);    // a tie takes the one before
    EXPECT_EQ(sup.GetLowerRailSmart(1, 130), lrRight);  // not undetermined: the table's own answer

    // With no neighbour on either side there is nothing to ask, so the result stays undetermined.
    clsSuperelevation single;
    Load(single, {Station(20, "center", 50)});
    EXPECT_EQ(single.GetLowerRailSmart(1, 22), lrUndetermined);
}

TEST_F(RailsTest, WidthExcessGoesToTheRailTheTableNames) {
    const double flat = 1.435 / 2;
    const double k = HalfGauge(0.15);
    // The 20 mm excess lies along the tilted track, so only its horizontal part counts: the tilt
    // is taken over the base widened by the excess, 0.15 / 1.52, which leaves about 19.9 mm.
    const double e = 0.02 * std::cos(std::fabs(std::asin(-0.15 / (0.02 + 1.5))));
    struct Case {
        const char* sType;
        std::string sStation;
        double dLeft, dRight;
    } cases[] = {
        {"halfToBothRails", Station(0, "center", 0, "linear", 20), -(flat + 0.01), flat + 0.01},
        // leftRail: the left rail is the lower one, the right the higher.
        {"highestRail", Station(0, "leftRail", 150, "linear", 20), -k, k + e},
        {"lowestRail", Station(0, "leftRail", 150, "linear", 20), -(k + e), k},
        {"highestRail", Station(0, "rightRail", 150, "linear", 20), -(k + e), k},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sType) + " " + c.sStation);
        clsSuperelevation sup;
        Load(sup, {c.sStation}, Root(c.sType));
        double l = 0, r = 0, hl = 0, hr = 0;
        ASSERT_TRUE(sup.ComputeRails(1, kStraight, l, r, hl, hr));
        EXPECT_NEAR(l, c.dLeft, 1e-12);
        EXPECT_NEAR(r, c.dRight, 1e-12);
    }
}

// Halfway between 0 and 20 mm the excess is 10 mm, and halfToBothRails moves each rail out by 5
// mm.
TEST_F(RailsTest, WidthExcessIsInterpolatedLikeTheCant) {
    clsSuperelevation sup;
    Load(sup, {Station(0, "center", 0, "linear", 0), Station(100, "center", 0, "linear", 20)}, Root("halfToBothRails"));
    double l = 0, r = 0, hl = 0, hr = 0;
    ASSERT_TRUE(sup.ComputeRails(1, 50, l, r, hl, hr));
    EXPECT_NEAR(r, 1.435 / 2 + 0.005, 1e-12);
    EXPECT_NEAR(l, -(1.435 / 2 + 0.005), 1e-12);
}

TEST_F(RailsTest, BeforeTheFirstStationNothingIsComputed) {
    clsSuperelevation sup;
    Load(sup, {Station(10, "leftRail", 150)});
    // The value 7 marks the outputs, so the comparison below can tell that a failed call left them
    // untouched.
    double l = 7, r = 7, hl = 7, hr = 7;
    EXPECT_FALSE(sup.ComputeRails(1, 5, l, r, hl, hr));
    EXPECT_EQ(std::vector<double>({l, r, hl, hr}), std::vector<double>(4, 7.0));
    EXPECT_EQ(sup.GetSlopeInChainage(5), 0.0);
    EXPECT_EQ(sup.GetLowerRailFromCanTable(1, 5), lrUndetermined);
    EXPECT_EQ(sup.GetLowerRailSmart(1, 5), lrUndetermined);
    // A chainage before the table is an ordinary empty answer, so no message box may appear.
    EXPECT_TRUE(Shown().empty());
}

// Rails at height 0 would look valid and be wrong: without a profile the
// computation fails and says why.
TEST_F(RailsTest, NoHeightSourceFails) {
    // Alignment 2 gets a plan but no profile, so the height is the one thing that cannot be found.
    CAligmentsDatas::AddAligment();
    CAligmentsDatas::SetAligmentHz(2, Turns({{0, 0}}, 300));
    clsSuperelevation sup;
    Load(sup, {Station(0, "leftRail", 150)});
    double l = 7, r = 7, hl = 7, hr = 7;
    EXPECT_FALSE(sup.ComputeRails(2, 50, l, r, hl, hr));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("no profile for its rails"), std::string::npos) << Shown()[0];
    EXPECT_EQ(hl, 7.0);
}

TEST_F(RailsTest, ChosenStringlineGivesTheHeight) {
    CAligmentsDatas::AddAligment();
    TStringLines sls;
    sls.nCount = 1;
    // Lines are counted from 1 and slot 0 is unused, so a single line needs a size of two.
    sls.Lines.resize(2);
    sls.Lines[1].sName = "Axis";
    sls.Lines[1].Hz = Turns({{0, 0}}, 300);
    sls.Lines[1].Vt = Grade(0, 50, 0, 300);
    CAligmentsDatas::SetAligmentStrLn(2, sls);
    // Alignment 2 has no plan or profile of its own; the wizard's choice, matched by name,
    // supplies both. Its height of 50 differs from the 100 of alignment 1, so a mix-up would show.
    wizard.selectStrLn.chosen[{2, 1}] = "Axis";
    clsSuperelevation sup;
    Load(sup, {Station(0, "leftRail", 150)});
    double l = 0, r = 0, hl = 0, hr = 0;
    ASSERT_TRUE(sup.ComputeRails(2, 50, l, r, hl, hr));
    EXPECT_NEAR(hl, 50, 1e-12);
    EXPECT_NEAR(hr, 50.15, 1e-12);

    // A chosen name that matches no line leaves no height source, and the computation fails.
    wizard.selectStrLn.chosen[{2, 1}] = "Other";
    EXPECT_FALSE(sup.ComputeRails(2, 50, l, r, hl, hr));
}

// Without a plan of its own the track turns as its chosen stringline does.
TEST_F(RailsTest, ChosenStringlineGivesTheTurn) {
    CAligmentsDatas::AddAligment();
    TStringLines sls;
    sls.nCount = 1;
    sls.Lines.resize(2);
    sls.Lines[1].sName = "Axis";
    sls.Lines[1].Hz = Turns({{0, 0}, {100, 500}}, 300);
    sls.Lines[1].Vt = Grade(0, 50, 0, 300);
    CAligmentsDatas::SetAligmentStrLn(2, sls);
    wizard.selectStrLn.chosen[{2, 1}] = "Axis";
    clsSuperelevation sup;
    Load(sup, {Station(0, "center", 100)});
    double l = 0, r = 0, hl = 0, hr = 0;
    // Chainage 150 lies in the stringline's right curve, so the left rail is the outer one and
    // rises by half of the 100 mm cant to 50.05. At 50 the line is straight, and the center
    // rotation leaves both rails at 50.
    ASSERT_TRUE(sup.ComputeRails(2, 150, l, r, hl, hr));
    EXPECT_NEAR(hl, 50.05, 1e-12);
    EXPECT_NEAR(hr, 49.95, 1e-12);
    ASSERT_TRUE(sup.ComputeRails(2, 50, l, r, hl, hr));
    EXPECT_NEAR(hl, 50, 1e-12);
    EXPECT_EQ(sup.GetLowerRailFromCanTable(2, 150), lrRight);
    EXPECT_EQ(sup.GetLowerRailFromCanTable(2, 50), lrUndetermined);
}

TEST_F(RailsTest, CantAboveTheBaseIsAnErrorNotANumber) {
    clsSuperelevation sup;
    // A cant of 1.6 m exceeds the 1.5 m base, so the tilt has no real angle: 2.25 - 2.56 under the
    // root is negative.
    Load(sup, {Station(0, "leftRail", 1600)});
    double l = 7, r = 7, hl = 7, hr = 7;
    EXPECT_FALSE(sup.ComputeRails(1, 50, l, r, hl, hr));
    ASSERT_EQ(Shown().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // of the message and leaves the rest of its text open.
    EXPECT_EQ(Shown()[0].rfind("Unhandler Error in ComputeRails\r\n", 0), 0u) << Shown()[0];
}

}  // namespace
