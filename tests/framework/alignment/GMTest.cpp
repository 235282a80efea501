/*
 * Checks the plane geometry, angle, unit and interpolation helpers against values worked out by
 * hand or in closed form, mostly from tables of cases run in a loop. Angles are in radians, and
 * azimuths run clockwise from the +Y axis. The normalizing and reducing helpers change their
 * argument in place, so a test sets the variable again before each new input. The sorting test
 * alone needs the fixture, whose recorded message boxes show how a failure was reported.
 */
#include <cmath>
#include <vector>

#include "AlignmentTestEnv.h"
#include "framework/alignment/GM.h"
#include "framework/core/ErrRecord.h"

namespace {

constexpr double kPi = RefCurve::kPi;

TPoint P(double x, double y) {
    TPoint p;
    p.dX = x;
    p.dY = y;
    return p;
}

TEST(GMUnits, FactorsFollowTheExactDefinitions) {
    // The two feet differ by only 2 parts in a million, so the foot tolerances must stay tight
    // enough to tell them apart.
    const double ft = 0.3048, usft = 1200.0 / 3937.0, in = 0.0254, mi = 1609.344;
    const struct {
        int eFrom, eTo;
        double dFactor;
        double dTol;
    } cases[] = {
        {luMeter, luFoot, 1 / ft, 1e-9},
        {luFoot, luMeter, ft, 1e-15},
        {luMillimeter, luMeter, 0.001, 1e-18},
        {luMillimeter, luUSSurveyFoot, 0.001 / usft, 1e-15},
        {luUSSurveyFoot, luMeter, usft, 1e-15},
        {luInch, luMeter, in, 1e-10},
        {luMeter, luInch, 1 / in, 1e-7},
        {luMile, luMeter, mi, 1e-5},
        {luMile, luFoot, mi / ft, 1e-5},
        {luKilometer, luCentimeter, 100000, 1e-9},
        {luNone, luFoot, 1, 0},
        {luKilometer, luKilometer, 1, 0},
        {9, luMeter, 1, 0},
    };
    // luNone and the bare code 9 must give exactly 1, which leaves a length unscaled.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eFrom << " -> " << c.eTo);
        EXPECT_NEAR(GM::GetUnitsFactor(c.eFrom, c.eTo), c.dFactor, c.dTol);
    }
    // The program's own conversions use the table's literal constants.
    EXPECT_EQ(GM::GetUnitsFactor(luMeter, luFoot), 3.280839895);
    EXPECT_EQ(GM::GetUnitsFactor(luMeter, luUSSurveyFoot), 3937.0 / 1200.0);
}

TEST(GMAngles, Azimuth) {
    // Each quadrant and axis direction is covered. Coincident points have no direction, yet the
    // expected result is pi, the same as for due south.
    const struct {
        double x, y, az;
    } cases[] = {{1, 1, kPi / 4}, {-1, 1, 7 * kPi / 4}, {0, -1, kPi},
                 {0, 0, kPi},     {-1, 0, 3 * kPi / 2}, {1, 0, kPi / 2},
                 {0, 1, 0},       {1, -1, 3 * kPi / 4}, {-1, -1, 5 * kPi / 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_NEAR(GM::Azimuth(P(0, 0), P(c.x, c.y)), c.az, 1e-13);
    }
}

TEST(GMAngles, NormalizeReduceAndDifferences) {
    double a = -0.1;
    GM::NormalizeAngle(a);
    EXPECT_NEAR(a, 6.18318530717958, 1e-14);
    a = 13;
    // 13 - 6.283 = 6.717 is still above a full turn. ReduceAngle below takes off two turns and
    // reaches 0.434.
    GM::NormalizeAngle(a);
    EXPECT_NEAR(a, 6.71681469282042, 1e-13) << "one turn only";
    a = 13;
    EXPECT_NEAR(GM::ReduceAngle(a), 13 - 2 * 6.28318530717959, 1e-13);
    EXPECT_EQ(a, GM::ReduceAngle(a));
    a = -7;
    EXPECT_NEAR(GM::ReduceAngle(a), -7 + 2 * 6.28318530717959, 1e-13);

    // Whole half turns are added or removed, so opposite directions reduce to the same value: 4
    // becomes 0.858 and -7 becomes 2.425.
    const struct {
        double in, out;
    } toPi[] = {{-0.5, 3.14159265358979 - 0.5},
                {4, 4 - 3.14159265358979},
                {7, 7 - 2 * 3.14159265358979},
                {1, 1},
                {-7, -7 + 3 * 3.14159265358979}};
    for (const auto& c : toPi) {
        double v = c.in;
        EXPECT_NEAR(GM::ReduceAngleToPi(v), c.out, 1e-13) << c.in;
        EXPECT_EQ(v, GM::ReduceAngleToPi(v));
    }

    // Angles of absurd data come back within range, and at once.
    a = 1e17;
    // Doubles near 1e17 are 16 apart, so subtracting 6.28 repeatedly would never change the value.
    // Only the range is checked.
    GM::ReduceAngle(a);
    EXPECT_TRUE(a >= 0 && a <= 6.28318530717959) << a;
    a = -3e16;
    GM::ReduceAngleToPi(a);
    EXPECT_TRUE(a >= 0 && a <= 3.14159265358979) << a;
    a = std::nan("");
    // NaN fails every ordered comparison, so it has no place in the range and must raise.
    EXPECT_THROW(GM::ReduceAngle(a), ErrRecord);

    const double deg = kPi / 180;
    // The difference is taken the short way across north, and swapping the angles does not change
    // it.
    EXPECT_NEAR(GM::AngleDiff(350 * deg, 10 * deg), 20 * deg, 1e-12);
    EXPECT_NEAR(GM::AngleDiff(10 * deg, 350 * deg), 20 * deg, 1e-12);
    EXPECT_EQ(GM::AngleDiffPositive(1.2, 1.2), 0);
    EXPECT_NEAR(GM::AngleDiffPositive(3 * kPi / 2, kPi / 2), kPi, 1e-13);
    EXPECT_NEAR(GM::AngleDiffPositive(0.5, 1.5), 1.0, 1e-15);
}

TEST(GMAngles, ArcSinClampsRoundingAboveOne) {
    EXPECT_NEAR(GM::ArcSin(0.5), kPi / 6, 1e-15);
    EXPECT_NEAR(GM::ArcSin(1), kPi / 2, 1e-15);
    EXPECT_NEAR(GM::ArcSin(1 + 1e-12), kPi / 2, 1e-15);
    EXPECT_NEAR(GM::ArcSin(1.5), kPi / 2, 1e-15);
    // Results lie in the azimuth range, so -1 gives 3 pi / 2 where std::asin gives -pi / 2.
    EXPECT_NEAR(GM::ArcSin(-1), 3 * kPi / 2, 1e-15);
    EXPECT_NEAR(GM::ArcSin(-1 - 1e-12), 3 * kPi / 2, 1e-15);
}

TEST(GMPlane, PolarPointDistanceMirror) {
    TPoint base = P(10, 20);
    // Non-zero values here let the zeros expected below show that neither field is carried over to
    // the new point.
    base.dZ = 5;
    base.lValue = 3;
    const TPoint q = GM::PolarPoint(base, kPi / 6, 2);
    EXPECT_NEAR(q.dX, 11, 1e-12);
    EXPECT_NEAR(q.dY, 20 + std::sqrt(3.0), 1e-12);
    EXPECT_EQ(q.dZ, 0);
    EXPECT_EQ(q.lValue, 0);
    EXPECT_EQ(q.dAzimuth, kPi / 6);
    EXPECT_NEAR(GM::Distance(P(1, 2), P(4, 6)), 5, 1e-15);

    const struct {
        TPoint q1, q2, p, expect;
    } mirrors[] = {
        {P(0, 0), P(1, 0), P(2, 3), P(2, -3)},
        {P(0, 0), P(1, 1), P(2, 3), P(3, 2)},
        {P(1, 0), P(1, 5), P(3, 7), P(-1, 7)},  // a vertical line
        {P(2, 2), P(0, 4), P(0, 0), P(4, 4)},
    };
    for (const auto& m : mirrors) {
        TPoint r = P(99, 99);
        r.dAzimuth = 1.5;
        GM::MirrorPoint(r, m.q1, m.q2, m.p);
        EXPECT_NEAR(r.dX, m.expect.dX, 1e-12);
        EXPECT_NEAR(r.dY, m.expect.dY, 1e-12);
        EXPECT_EQ(r.dAzimuth, 1.5) << "only X and Y are written";
    }
}

TEST(GMValues, NullValueAndCircularCurveTangents) {
    // Null is matched with a tolerance: 0.000009 away from -999 still counts, 0.0001 does not.
    EXPECT_TRUE(GM::IsNullValue(-999.000009));
    EXPECT_TRUE(GM::IsNullValue(NULL_VALUE));
    EXPECT_FALSE(GM::IsNullValue(-999.0001));

    // Grades +2 % and -1 %, radius 1000: deflection and tangents in closed form.
    double tIn = 0, tOut = 0;
    const double d = GM::GetCircCurveTangents(tIn, tOut, 0.02, -0.01, -1000);
    const double delta = std::atan(0.02) - std::atan(-0.01);
    EXPECT_NEAR(d, delta, 1e-14);
    // The cosine projects the tangent, measured along the grade, onto the horizontal: about 14.997
    // here and 14.999 on the way out.
    EXPECT_NEAR(tIn, std::cos(std::atan(0.02)) * 1000 * std::tan(delta / 2), 1e-10);
    EXPECT_NEAR(tOut, std::cos(std::atan(-0.01)) * 1000 * std::tan(delta / 2), 1e-10);
}

TEST(GMValues, CantInterpolations) {
    // Mid-span gives the mean; the ends give the end values.
    for (auto f : {GM::InterpolateLinear, GM::InterpolateCubic, GM::InterpolateCircular}) {
        EXPECT_NEAR(f(15, 10, 20, 2, 6), 4, 1e-12);
        EXPECT_NEAR(f(10, 10, 20, 2, 6), 2, 1e-12);
        EXPECT_NEAR(f(20, 10, 20, 2, 6), 6, 1e-12);
        EXPECT_NEAR(f(15, 10, 20, 6, 2), 4, 1e-12);
        EXPECT_EQ(f(12, 10, 10, 2, 6), 2) << "zero span gives the first value";
    }
    EXPECT_NEAR(GM::InterpolateLinear(12.5, 10, 20, 2, 6), 3, 1e-12);
    // At a quarter of the span the weight 3t^2 - 2t^3 is 0.15625, giving 2.625 where the linear
    // form gives 3.
    EXPECT_NEAR(GM::InterpolateCubic(12.5, 10, 20, 2, 6), 2 + 4 * (3 * 0.0625 - 2 * 0.015625), 1e-12);
    // Two arcs of radius (L^2 + h^2) / (4|h|), level at both ends.
    const double r = (100.0 + 16.0) / 16.0;
    // With L = 10 and h = 4 the radius is 7.25, so 2.5 into the span the value has risen 0.445.
    // The next check mirrors this from the far end.
    EXPECT_NEAR(GM::InterpolateCircular(12.5, 10, 20, 2, 6), 2 + r - std::sqrt(r * r - 6.25), 1e-12);
    EXPECT_NEAR(GM::InterpolateCircular(17.5, 10, 20, 2, 6), 6 - (r - std::sqrt(r * r - 6.25)), 1e-12);
}

TEST_F(AlignmentTest, SortDoublesLeavesSlotZeroAndKeepsOrder) {
    // The largest value sits in slot 0 to show that sorting starts at index 1. The repeated 3 must
    // survive.
    std::vector<double> v{100, 3, -1, 2, 3, 0};
    OCA::SortDoubles(v);
    EXPECT_EQ(v, (std::vector<double>{100, -1, 0, 2, 3, 3}));
    std::vector<double> none;
    // An empty vector lacks even slot 0. The error does not reach the caller but appears as one
    // message box.
    OCA::SortDoubles(none);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText, "Unhandler Error in SortDoubles\r\nSubscript out of range");
}

}  // namespace
