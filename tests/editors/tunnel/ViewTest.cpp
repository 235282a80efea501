// The drawing's view: fitting, zooming by click, arcs as drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "editors/tunnel/ProfileView.h"

namespace {

using ProfileView::TDrawElement;

TEST(ProfileViewTest, FitsAroundTheElementsWithAMargin) {
    // A horizontal line from (-5,0) to (5,0) in a picture twice as wide as high.
    TDrawElement line{-5, 0, 5, 0, 0, 0, 0};
    ProfileView::TView v = ProfileView::Fit({line}, 2.0);
    EXPECT_DOUBLE_EQ(v.dLeft, -10);
    EXPECT_DOUBLE_EQ(v.dLeft + v.dWidth, 10);
    EXPECT_DOUBLE_EQ(v.dTop, 5);  // (10 / 2): the X range over the ratio
    EXPECT_DOUBLE_EQ(v.dTop + v.dHeight, -5);
    EXPECT_DOUBLE_EQ(v.CenterX(), 0);
    EXPECT_DOUBLE_EQ(v.CenterY(), 0);
    // A profile far from the origin stays in view: Y about its own centre.
    TDrawElement high{0, 100, 10, 104, 0, 0, 0};
    v = ProfileView::Fit({high}, 1.0);
    EXPECT_DOUBLE_EQ(v.CenterY(), 102);
    EXPECT_DOUBLE_EQ(v.dTop, 102 + 5 + 5);
    EXPECT_DOUBLE_EQ(v.dLeft, -5);
    EXPECT_DOUBLE_EQ(v.dWidth, 20);
}

TEST(ProfileViewTest, ClicksZoomAroundThePoint) {
    ProfileView::TView v{-10, 5, 20, -10};
    EXPECT_EQ(ProfileView::ClickFactor(true, false), 1.5);
    EXPECT_EQ(ProfileView::ClickFactor(false, true), 0.5);
    EXPECT_EQ(ProfileView::ClickFactor(true, true), -1);
    EXPECT_EQ(ProfileView::ClickFactor(false, false), 1);
    ProfileView::TView z = ProfileView::Zoom(ProfileView::Zoom(v, 3, 1, 1.5), 3, 1, 1.5);
    EXPECT_DOUBLE_EQ(z.dWidth, 45);
    EXPECT_DOUBLE_EQ(z.dHeight, -22.5);
    EXPECT_DOUBLE_EQ(z.CenterX(), 3);
    EXPECT_DOUBLE_EQ(z.CenterY(), 1);
}

TEST(ProfileViewTest, ArcsTurnAsTheirRadiusSays) {
    const double pi = 3.14159265358979;
    double start = 0, sweep = 0;
    // (1,0) to (0,1) about the origin, clockwise: three quarters through (0,-1).
    ProfileView::ArcSpan({1, 0, 0, 1, 0, 0, 1}, start, sweep);
    EXPECT_NEAR(start, pi / 2, 1e-12);
    EXPECT_NEAR(sweep, 3 * pi / 2, 1e-12);
    // Counter-clockwise: the quarter through the first quadrant.
    ProfileView::ArcSpan({1, 0, 0, 1, 0, 0, -1}, start, sweep);
    EXPECT_NEAR(start, 0, 1e-12);
    EXPECT_NEAR(sweep, pi / 2, 1e-12);
}

TEST(ProfileViewTest, RowsAsDrawn) {
    std::vector<TElementRow> rows = {{"1", "L", "1", "2", "3", "4", "", "", "9", "9", "9"},
                                     {"2", "C", "3", "4", "5", "6", "", "", "-2,5", "7", "8"}};
    auto els = ProfileView::FromRows(rows, "L");
    ASSERT_EQ(els.size(), 2u);
    EXPECT_EQ(els[0].dRadius, 0);  // a line's arc cells are not read
    EXPECT_EQ(els[1].dRadius, -2.5);
    EXPECT_EQ(els[1].dCenterY, 8);
    EXPECT_EQ(ProfileView::FromRows({}, "L").size(), 1u);
}

}  // namespace
