// Point lists into stringlines: elements against plane geometry worked out
// here, refusals, and the chaining of pieces under one name.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "FennicTestEnv.h"
#include "importers/fennic/PointLists.h"

namespace {

using CAligmentsDatas::ChainageBeyondEnd;
using CAligmentsDatas::Convert_PointList3D_to_TStringLines;
using PointLists = FennicTest;

double RefPi() { return std::acos(-1.0); }

TStringLines EmptySet() {
    TStringLines s;
    s.Lines.resize(1);
    return s;
}

// Converts and counts as the reader does.
bool Add(TStringLines& set, const std::vector<TPoint>& pts, const std::string& name,
         CAligmentsDatas::TStrLnNames* pNames, int nAligment = -1) {
    const bool b = Convert_PointList3D_to_TStringLines(pts, name, set, true, nAligment, pNames);
    if (b) ++set.nCount;
    return b;
}

TEST_F(PointLists, AListBecomesStraightsWithGradeLinesThroughItsHeights) {
    // (0,0,10) -> (3,4,11) -> (3,4,12) -> (-5,4,8): a duplicated plan point in the middle.
    TStringLines set = EmptySet();
    ASSERT_TRUE(Add(set, Points({{0, 0, 10}, {3, 4, 11}, {3, 4, 12}, {-5, 4, 8}}), "Kerb", nullptr));
    ASSERT_EQ(UBound(set.Lines), 1);
    const TStringLine& s = set.Lines[1];
    EXPECT_EQ(s.sName, "Kerb");
    EXPECT_EQ(s.nState, 0);
    EXPECT_EQ(s.nNextPiece, 0);
    EXPECT_FALSE(s.bGeometry);
    struct Seg {
        double ch, x, y, az, len;
    } hz[] = {{0, 0, 0, std::atan2(3.0, 4.0), 5}, {5, 3, 4, RefPi(), 0}, {5, 3, 4, 1.5 * RefPi(), 8}};
    ASSERT_EQ(UBound(s.Hz), 3);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(s.Hz[i].dStartChainage, hz[i - 1].ch, 1e-12);
        EXPECT_EQ(s.Hz[i].dStartX, hz[i - 1].x);
        EXPECT_EQ(s.Hz[i].dStartY, hz[i - 1].y);
        EXPECT_NEAR(s.Hz[i].dStartAzimuth, hz[i - 1].az, 1e-12);
        EXPECT_NEAR(s.Hz[i].dLength, hz[i - 1].len, 1e-12);
        EXPECT_EQ(s.Hz[i].dRadius, 0);
        EXPECT_EQ(s.Hz[i].dA, 0);
    }
    struct Vert {
        double ch, h, g, len;
    } vt[] = {{0, 10, 1.0 / 5, 5}, {5, 11, 0, 0}, {5, 12, -4.0 / 8, 8}, {13, 8, 0, 0}};
    ASSERT_EQ(UBound(s.Vt), 4);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(s.Vt[i].dChainage, vt[i - 1].ch, 1e-12);
        EXPECT_EQ(s.Vt[i].dHeight, vt[i - 1].h);
        EXPECT_NEAR(s.Vt[i].dGrade, vt[i - 1].g, 1e-12);
        EXPECT_NEAR(s.Vt[i].dLength, vt[i - 1].len, 1e-12);
        EXPECT_EQ(s.Vt[i].dRadius, 0);
    }
    EXPECT_EQ(s.dStartChainage, 0);
    EXPECT_EQ(s.dEndChainage, 13);
}

TEST_F(PointLists, TooShortListsAndAlignmentsWithoutElementsChangeNothing) {
    CAligmentsDatas::AddAligment();  // alignment 1, no elements
    struct Case {
        const char* what;
        std::vector<TPoint> pts;
        int nAligment;
    } cases[] = {
        {"empty", Points({}), -1},
        {"one point", Points({{1, 2, 3}}), -1},
        {"alignment without elements", Points({{1, 2, 3}, {4, 6, 3}}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStringLines set = EmptySet();
        ASSERT_TRUE(Add(set, Points({{0, 0, 0}, {1, 0, 0}}), "A", nullptr));
        EXPECT_FALSE(Convert_PointList3D_to_TStringLines(c.pts, "A", set, true, c.nAligment));
        EXPECT_EQ(UBound(set.Lines), 1);
        EXPECT_EQ(set.Lines[1].nState, 0);
        EXPECT_EQ(set.Lines[1].nNextPiece, 0);
    }
}

// Three lists under one name with another in between: the second continues
// the first, the third the second; the chainage goes on over each gap.
TEST_F(PointLists, ListsUnderOneNameChainAndTheirChainageGoesOnOverTheGap) {
    for (bool bIndexed : {false, true}) {
        SCOPED_TRACE(bIndexed ? "with the name index" : "scanning the set");
        CAligmentsDatas::TStrLnNames names;
        CAligmentsDatas::TStrLnNames* p = bIndexed ? &names : nullptr;
        TStringLines set = EmptySet();
        ASSERT_TRUE(Add(set, Points({{0, 0, 1}, {10, 0, 2}}), "Edge", p));
        ASSERT_TRUE(Add(set, Points({{0, 5, 1}, {10, 5, 2}}), "Other", p));
        ASSERT_TRUE(Add(set, Points({{10, 2, 2}, {20, 2, 3}}), "Edge", p));  // 2 m from the first's end
        ASSERT_TRUE(Add(set, Points({{23, 6, 3}, {30, 6, 4}}), "Edge", p));  // 5 m from the second's end
        ASSERT_EQ(set.nCount, 4);
        const auto& L = set.Lines;
        EXPECT_EQ(L[1].nState, -1);
        EXPECT_EQ(L[1].nNextPiece, 3);
        EXPECT_EQ(L[2].nState, 0);
        EXPECT_EQ(L[2].nNextPiece, 0);
        EXPECT_EQ(L[3].nState, 1);
        EXPECT_EQ(L[3].nNextPiece, 4);
        EXPECT_EQ(L[4].nState, 1) << "the first piece's index";
        EXPECT_EQ(L[4].nNextPiece, -1);
        EXPECT_NEAR(L[3].Hz[1].dStartChainage, 10 + 2, 1e-12);
        EXPECT_NEAR(L[3].Vt[1].dChainage, 12, 1e-12);
        EXPECT_NEAR(L[4].Hz[1].dStartChainage, 22 + 5, 1e-12);
        EXPECT_NEAR(L[4].dStartChainage, 27, 1e-12);
        EXPECT_NEAR(L[4].dEndChainage, 34, 1e-12);
    }
}

TEST_F(PointLists, AStringlineOfRegularGeometryIsNeverContinued) {
    TStringLines set = EmptySet();
    TStringLine& road = set.Lines.emplace_back();
    road.sName = "Road";
    road.bGeometry = true;
    road.Hz.resize(2);
    road.Hz[1].dLength = 100;
    set.nCount = 1;
    ASSERT_TRUE(Add(set, Points({{0, 0, 1}, {10, 0, 2}}), "Road", nullptr));
    EXPECT_EQ(set.Lines[1].nState, 0);
    EXPECT_EQ(set.Lines[2].nState, 0);
    EXPECT_EQ(set.Lines[2].Hz[1].dStartChainage, 0);
}

TEST_F(PointLists, ChainageBeyondEndTakesTheElementAsAStraight) {
    THzElement arc;
    arc.dStartChainage = 50;
    arc.dStartX = 100;
    arc.dStartY = 200;
    arc.dStartAzimuth = RefPi() / 2;  // east
    arc.dRadius = 30;                 // ignored: the end is taken along the start azimuth
    arc.dLength = 10;
    TPoint pt;
    pt.dX = 113;
    pt.dY = 204;
    EXPECT_NEAR(ChainageBeyondEnd(arc, pt), 50 + 10 + 5, 1e-9);
}

TEST_F(PointLists, AnAlignmentGivesTheStationsAndOffsetOfTheEnds) {
    CAligmentsDatas::AddAligment();
    THzElements axis(2);
    axis[1].dStartChainage = 100;
    axis[1].dStartX = 0;
    axis[1].dStartY = 0;
    axis[1].dStartAzimuth = RefPi() / 2;  // east
    axis[1].dLength = 500;
    CAligmentsDatas::SetAligmentHz(1, axis);
    TStringLines set = EmptySet();
    ASSERT_TRUE(Add(set, Points({{10, 2, 0}, {30, 2, 0}, {60, 2, 0}}), "Kerb", nullptr, 1));
    const TStringLine& s = set.Lines[1];
    EXPECT_NEAR(s.dStartChainage, 110, 1e-9);
    EXPECT_NEAR(s.dEndChainage, 160, 1e-9);
    EXPECT_NEAR(std::fabs(s.dOffset), 2, 1e-9);
    EXPECT_NEAR(s.Hz[1].dStartChainage, 110, 1e-9);
    EXPECT_NEAR(s.Hz[2].dStartChainage, 130, 1e-9);
}

TEST_F(PointLists, AFullSetIsRefusedWithOneReport) {
    TStringLines set = EmptySet();
    set.Lines.resize(32768);
    set.nCount = 32767;
    EXPECT_FALSE(Convert_PointList3D_to_TStringLines(Points({{0, 0, 0}, {1, 0, 0}}), "A", set, true, -1));
    EXPECT_EQ(set.Lines.size(), 32768u);
    EXPECT_EQ(Boxes(), "Unhandler Error in Convert_PointList3D_to_TStringLines\r\nToo many stringlines for one set|");
}

}  // namespace
