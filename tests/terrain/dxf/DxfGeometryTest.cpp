/*
 * Checks the conversion of object coordinates to world coordinates under an extrusion, the axis
 * choice behind it, and point distances. A table of cases runs through one loop that converts each
 * point and compares it axis by axis, with NaN marking an undefined result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "terrain/dxf/DxfGeometry.h"

using namespace DXF;

namespace {
constexpr double U = kUndefined;

struct OcsCase {
    const char* what;
    Vec3 n;
    Point3DC in;
    Point3DC expected;  // NaN where the result must be undefined
};

// NaN compares unequal even to itself, so an undefined result needs its own branch; EXPECT_NEAR
// would fail on it.
void ExpectCoord(double expected, double actual, const char* what, const char* axis) {
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << " " << axis;
    else
        EXPECT_NEAR(expected, actual, 1e-12) << what << " " << axis;
}
}  // namespace

// World coordinates worked out by hand from the arbitrary axis algorithm.
TEST(DxfGeometry, ObjectToWorldByHand) {
    // Each result is x*Ax + y*Ay + z*N; along x that is 2*(0,1,0) + 5*(0,0,1) + 1*(1,0,0) =
    // (1,2,5).
    const OcsCase cases[] = {
        {"default extrusion keeps an undefined z", {0, 0, 1}, {3, 4, U}, {3, 4, U}},
        {"downward: Ax=(-1,0,0), Ay=(0,1,0)", {0, 0, -1}, {2, 5, 1}, {-2, 5, -1}},
        {"along x: Ax=(0,1,0), Ay=(0,0,1)", {1, 0, 0}, {2, 5, 1}, {1, 2, 5}},
        {"downward with undefined z takes z 0", {0, 0, -1}, {2, 5, U}, {-2, 5, 0}},
        {"x and y undefined stay as they are", {1, 0, 0}, {U, U, 7}, {U, U, 7}},
        {"only x undefined poisons all three", {0, 0, -1}, {U, 5, 1}, {U, U, U}},
        {"length 2 scales the object z axis", {0, 0, 2}, {1, 1, 1}, {1, 1, 2}},
    };
    for (const OcsCase& c : cases) {
        ExtrusionC e(c.n.x, c.n.y, c.n.z);
        Point3DC out;
        e.ToWcs(out, c.in);
        ExpectCoord(c.expected.x, out.x, c.what, "x");
        ExpectCoord(c.expected.y, out.y, c.what, "y");
        ExpectCoord(c.expected.z, out.z, c.what, "z");
    }
}

TEST(DxfGeometry, ArbitraryAxisSwitchesAtOneSixtyFourth) {
    // Strictly below 1/64 in x and y: Ax from the world y axis.
    const Vec3 below = ArbitraryAxis(Vec3{0.0156, 0.0, 1.0});
    // (0,1,0) x N = (1, 0, -0.0156), so x stays near 1 once normalised; the other rule would give
    // 0.
    EXPECT_GT(below.x, 0.99);
    // Exactly 1/64: Ax from the world z axis, (0,0,1) x N = (-Ny, Nx, 0) normalised = (0, 1, 0).
    const Vec3 at = ArbitraryAxis(Vec3{1.0 / 64.0, 0.0, 1.0});
    EXPECT_NEAR(0.0, at.x, 1e-15);
    EXPECT_NEAR(1.0, at.y, 1e-15);
    EXPECT_NEAR(0.0, at.z, 1e-15);
}

TEST(DxfGeometry, ConvertsInPlaceAndDistance) {
    ExtrusionC e(0, 0, -1);
    Point3DC p(2, 5, 1);
    // Source and destination are one object, so no coordinate may be read after it is overwritten.
    e.ToWcs(p, p);
    EXPECT_DOUBLE_EQ(-2, p.x);
    EXPECT_DOUBLE_EQ(-1, p.z);

    const Point3DC a(0, 0, 0), b(3, 4, 12);
    // Without z, sqrt(9 + 16) = 5; with it, sqrt(25 + 144) = 13.
    EXPECT_DOUBLE_EQ(5, a.Distance(b, false));
    EXPECT_DOUBLE_EQ(13, a.Distance(b, true));
    EXPECT_FALSE(Point3DC(U, 2, 3).IsUndefined());
    EXPECT_TRUE(Point3DC(U, U, 3).IsUndefined());
}
