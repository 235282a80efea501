#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/crosssection/TrackProfile.h"
#include "tests/framework/crosssection/rail/RailStore.h"

namespace RailTest {
namespace {

// Alignment 1: the source, a straight along +Y of length 1000 with a 1 %
// grade from height 100. Alignment 2: the target. The cant table of
// alignment 1 is not coplanar.
class TrackProfileTest : public RailFixture {
protected:
    void Store(const THzElements& hzTarget, double dScale = 1.0) {
        CAligmentsDatas::AddAligment();
        CAligmentsDatas::AddAligment();
        THzElements src(1);
        src.push_back(Line(0, 0, 0, 1000 * dScale));
        CAligmentsDatas::SetAligmentHz(1, src);
        CAligmentsDatas::SetAligmentVt(1, Grade(0, 100 * dScale, 0.01, 1000 * dScale));
        CAligmentsDatas::SetAligmentHz(2, hzTarget);
        CAligmentsDatas::SetAligmentName(2, "Track L");
        CAligmentsDatas::SetAligmentSup(1, std::make_shared<clsSuperelevation>());
    }
    static THzElements Parallel(double x, double y0, double dLength) {
        THzElements hz(1);
        hz.push_back(Line(0, x, y0, dLength));
        return hz;
    }
    FakeProgress progress;
};

TEST_F(TrackProfileTest, ParallelStraightsGiveTheSameGradeEveryHalfMetre) {
    for (bool bWalkSource : {false, true}) {
        Store(Parallel(4, 0, 1000));
        ASSERT_TRUE(CAligmentsDatas::CreateVtFromVt(2, 1, 1, 0.5, progress, true, bWalkSource)) << bWalkSource;
        const TVtElements vt = CAligmentsDatas::GetAligmentVt(2);
        ASSERT_EQ(UBound(vt), 2001) << bWalkSource;
        EXPECT_DOUBLE_EQ(vt[1].dChainage, 0);
        EXPECT_DOUBLE_EQ(vt.back().dChainage, 1000);
        for (int i = 1; i < 2001; ++i) {
            EXPECT_NEAR(vt[i].dGrade, 0.01, 1e-9);
            EXPECT_NEAR(vt[i].dLength, 0.5, 1e-9);
        }
        EXPECT_EQ(vt.back().dLength, 0);
        EXPECT_EQ(vt.back().dGrade, 0);
        EXPECT_NEAR(vt.back().dHeight, 110, 1e-9);
        CAligmentsDatas::InitAligments();
    }
}

TEST_F(TrackProfileTest, MillimetreJobSamplesEveryHalfMetreToo) {
    Store(Parallel(4000, 0, 1000000), 1000);
    auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(CAligmentsDatas::CreateVtFromVt(2, 1, 1, 0.5, progress, true, true, 1000));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    const TVtElements vt = CAligmentsDatas::GetAligmentVt(2);
    EXPECT_EQ(UBound(vt), 2001);
}

TEST_F(TrackProfileTest, WalkingTheSourceStartsAndEndsOnTheTarget) {
    // The target covers 100..600 of the source, 3 to its left.
    Store(Parallel(-3, 100, 500));
    ASSERT_TRUE(CAligmentsDatas::CreateVtFromVt(2, 1, 1, 0.5, progress, true, true));
    const TVtElements vt = CAligmentsDatas::GetAligmentVt(2);
    EXPECT_DOUBLE_EQ(vt[1].dChainage, 0);
    EXPECT_NEAR(vt[1].dHeight, 101, 1e-9);
    EXPECT_DOUBLE_EQ(vt.back().dChainage, 500);
    EXPECT_NEAR(vt.back().dHeight, 106, 1e-9);
    for (size_t i = 2; i < vt.size(); ++i) EXPECT_GT(vt[i].dChainage, vt[i - 1].dChainage);
}

TEST_F(TrackProfileTest, CancelLeavesTheTargetAsItWas) {
    Store(Parallel(4, 0, 1000));
    CAligmentsDatas::SetAligmentVt(2, Grade(0, 50, 0, 1000));
    progress.nCancelAfterValues = 100;
    EXPECT_FALSE(CAligmentsDatas::CreateVtFromVt(2, 1, 1, 0.5, progress, true, false));
    const TVtElements vt = CAligmentsDatas::GetAligmentVt(2);
    ASSERT_EQ(UBound(vt), 1);
    EXPECT_EQ(vt[1].dHeight, 50);
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(TrackProfileTest, ATrackThatNeverRunsBesideEndsFastWithOneMessage) {
    ASSERT_TRUE(AppModel().TokenFile().ReadFile(std::string(KT_SOURCE_DIR) + "/programs/KestrunV2.lng"));
    // Beyond the end of the source: nothing projects either way.
    for (bool bWalkSource : {true, false}) {
        Store(Parallel(4, 5000, 800));
        auto t0 = std::chrono::steady_clock::now();
        EXPECT_FALSE(CAligmentsDatas::CreateVtFromVt(2, 1, 1, 0.5, progress, true, bWalkSource));
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_NE(boxes->shown[0].sText.find("Track L"), std::string::npos);
        EXPECT_EQ(CAligmentsDatas::GetAligmentType(2) & atVertical, 0);
        boxes->shown.clear();
        CAligmentsDatas::InitAligments();
    }
}

TEST_F(TrackProfileTest, SamplesWithoutAHeightAreSkipped) {
    // The source profile starts at 300: target chainages before it have no height.
    Store(Parallel(4, 0, 1000));
    CAligmentsDatas::SetAligmentVt(1, Grade(300, 103, 0.01, 700));
    ASSERT_TRUE(CAligmentsDatas::CreateVtFromVt(2, 1, 1, 0.5, progress, true, false));
    const TVtElements vt = CAligmentsDatas::GetAligmentVt(2);
    EXPECT_DOUBLE_EQ(vt[1].dChainage, 300);
    EXPECT_NEAR(vt[1].dHeight, 103, 1e-9);
}

TEST_F(TrackProfileTest, MissingCantTableIsReportedOnce) {
    Store(Parallel(4, 0, 1000));
    CAligmentsDatas::SetAligmentSup(1, nullptr);
    EXPECT_FALSE(CAligmentsDatas::CreateVtFromVt(2, 1, 1, 0.5, progress, true, false));
    EXPECT_EQ(boxes->shown.size(), 1u);
    EXPECT_NE(Log().find("CreateVtFromVt"), std::string::npos);
}

TEST_F(TrackProfileTest, CubicParabolaOnTheSourceGivesASmoothProfile) {
    // Source: straight north, a cubic parabola of 60 into a right-hand arc of
    // radius 300. Target: a straight 5 to the left of the source's straight,
    // carried on past where the source starts to curve away.
    CAligmentsDatas::AddAligment();
    CAligmentsDatas::AddAligment();
    THzElements src(1);
    src.push_back(Line(0, 0, 0, 100));
    THzElement cp = Line(100, 0, 100, 60);
    cp.dRadius = 300;
    cp.dA = -60;
    src.push_back(cp);
    THzElement next;
    next.dStartChainage = 160;
    next.dRadius = 300;
    next.dLength = 100;
    src.push_back(next);
    // Where the parabola ends: evaluate it with our routines, for the arc start.
    TPoint end = Alg::GetCoordOnCubicParabolaAt(60, 60, true, src[2], src[3]);
    src[3].dStartX = end.dX;
    src[3].dStartY = end.dY;
    src[3].dStartAzimuth = end.dAzimuth;
    CAligmentsDatas::SetAligmentHz(1, src);
    CAligmentsDatas::SetAligmentVt(1, Grade(0, 100, 0.01, 260));
    CAligmentsDatas::SetAligmentHz(2, Parallel(-5, 0, 180));
    CAligmentsDatas::SetAligmentSup(1, std::make_shared<clsSuperelevation>());
    ASSERT_TRUE(CAligmentsDatas::CreateVtFromVt(2, 1, 1, 0.5, progress, true, false));
    const TVtElements vt = CAligmentsDatas::GetAligmentVt(2);
    ASSERT_GE(UBound(vt), 350);
    // Heights rise steadily and the grade changes smoothly through the parabola.
    for (int i = 2; i < UBound(vt); ++i) {
        EXPECT_GT(vt[i].dGrade, 0.0) << vt[i].dChainage;
        EXPECT_LT(std::fabs(vt[i].dGrade - vt[i - 1].dGrade), 2e-4) << vt[i].dChainage;
    }
}

// A cubic parabola first or last in the source is placed as the writer
// writes it (from its own tangent); one that ends the source after a curve
// cannot be placed, and the generation says so once, not once per sample.
TEST_F(TrackProfileTest, CubicParabolaAtAnEndOfTheSourceGivesAtMostOneBox) {
    auto parabola = [](double dCh, const TPoint& start, double dLength) {
        THzElement e = Line(dCh, start.dX, start.dY, dLength);
        e.dStartAzimuth = start.dAzimuth;
        e.dRadius = 300;
        e.dA = -dLength;
        return e;
    };
    auto arcAfter = [](const THzElement& before, const TPoint& at, double dLength) {
        THzElement e;
        e.dStartChainage = before.dStartChainage + before.dLength;
        e.dStartX = at.dX;
        e.dStartY = at.dY;
        e.dStartAzimuth = at.dAzimuth;
        e.dRadius = 300;
        e.dLength = dLength;
        return e;
    };
    struct Case {
        const char* what;
        THzElements src;
        bool bPlaceable;
    };
    std::vector<Case> cases;
    {  // straight, then a parabola that ends the source
        THzElements src(1);
        src.push_back(Line(0, 0, 0, 100));
        src.push_back(parabola(100, Alg::GetCoordOnLine(100, src[1]), 60));
        cases.push_back({"parabola last, after a straight", src, true});
    }
    {  // a parabola that starts the source, then an arc
        THzElements src(1);
        src.push_back(parabola(0, TPoint{}, 60));
        src.push_back(arcAfter(src[1], Alg::GetCoordOnCubicParabolaAt(60, 60, true, src[1], src[1]), 140));
        cases.push_back({"parabola first", src, true});
    }
    {  // straight, arc, then a parabola that ends the source after the curve
        THzElements src(1);
        src.push_back(Line(0, 0, 0, 100));
        src.push_back(arcAfter(src[1], Alg::GetCoordOnLine(100, src[1]), 50));
        src.push_back(parabola(150, Alg::GetCoordOnArc(50, src[2]), 60));
        cases.push_back({"parabola last, after a curve", src, false});
    }
    for (const Case& c : cases) {
        for (bool bWalkSource : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (bWalkSource ? ", walking the source" : ", walking the target"));
            CAligmentsDatas::InitAligments();
            boxes->shown.clear();
            CAligmentsDatas::AddAligment();
            CAligmentsDatas::AddAligment();
            CAligmentsDatas::SetAligmentHz(1, c.src);
            CAligmentsDatas::SetAligmentVt(1, Grade(0, 100, 0.01, 210));
            CAligmentsDatas::SetAligmentHz(2, Parallel(-5, 0, 200));
            CAligmentsDatas::SetAligmentName(2, "Track L");
            CAligmentsDatas::SetAligmentSup(1, std::make_shared<clsSuperelevation>());
            const bool bMade = CAligmentsDatas::CreateVtFromVt(2, 1, 1, 0.5, progress, true, bWalkSource);
            EXPECT_LE(boxes->shown.size(), 1u);
            if (c.bPlaceable) {
                EXPECT_TRUE(bMade);
                EXPECT_TRUE(boxes->shown.empty()) << boxes->shown[0].sText;
            } else if (bWalkSource) {
                EXPECT_FALSE(bMade);
                ASSERT_EQ(boxes->shown.size(), 1u);
                EXPECT_NE(boxes->shown[0].sText.find("times"), std::string::npos) << boxes->shown[0].sText;
            }
        }
    }
}

}  // namespace
}  // namespace RailTest
