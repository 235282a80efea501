#include <cmath>

#include "AlignmentTestEnv.h"
#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/core/ErrRecord.h"

namespace {

constexpr double kPi = RefCurve::kPi;
constexpr double kInf = INFINITE_RADIUS;

THzElement Spiral(double r, double a, double len, double az = 0) {
    THzElement e;
    e.dStartAzimuth = az;
    e.dRadius = r;
    e.dA = a;
    e.dLength = len;
    return e;
}

TPoint P(double x, double y, double az = 0) {
    TPoint p;
    p.dX = x;
    p.dY = y;
    p.dAzimuth = az;
    return p;
}

TEST(SpiralHelpers, Classification) {
    const struct {
        double rs, re;
        eSpiralKind k;
    } cases[] = {{kInf, 250, skFromTangent},  {0, 250, skFromTangent},     {-kInf, -kInf, skFromTangent},
                 {-250, -kInf, skToTangent},  {250, 0, skToTangent},       {250, 400, skRadiusGrows},
                 {400, 250, skRadiusShrinks}, {250, 250, skRadiusShrinks}, {0.0011, 0.0012, skRadiusGrows}};
    for (const auto& c : cases) EXPECT_EQ(Alg::ClassifySpiralRadii(c.rs, c.re), c.k) << c.rs << " " << c.re;
    EXPECT_EQ(Alg::GetSpiralKind(Spiral(250, 0, 10), 400), skNotSpiral);
}

TEST(SpiralHelpers, EndRadiusFromTheElementAlone) {
    const double a = std::sqrt(1000.0);
    const struct {
        THzElement el;
        bool bStart;
        double r;
    } cases[] = {
        {Spiral(kInf, a, 100), true, 10},        {Spiral(-kInf, a, 100), true, -10},
        {Spiral(100, a, 0), true, 100},  // length 0 keeps the start radius
        {Spiral(kInf, a, 0), true, 0},   // ... except +0.001
        {Spiral(-kInf, a, 0), true, -kInf},      {Spiral(0, a, 50), true, 0},
        {Spiral(100, a, 5), true, 200},                                             // 10 from the origin, 5 towards it
        {Spiral(100, a, 5), false, 1000.0 / 15}, {Spiral(-100, a, 9.99), true, 0},  // within 0.02 of the origin
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.el.dRadius << " L " << c.el.dLength << " " << c.bStart);
        EXPECT_NEAR(Alg::GetSpiralEndRadius(c.el, NO_VALUE, NO_VALUE, c.bStart), c.r, 1e-9);
    }
}

TEST(SpiralHelpers, RadiiSolvedFromAzimuths) {
    // A = 100: from infinity to 200 turns 0.125, from 400 to 200 turns 0.09375.
    const double a = 100;
    // End radius: nearest deflection wins, the earlier one on a tie.
    EXPECT_EQ(Alg::SolveSpiralEndRadius(1, 1.09375, 200, -400, a, 50), 400) << "curve to curve";
    EXPECT_EQ(Alg::SolveSpiralEndRadius(1.09375, 1, -200, 400, a, 50), -400) << "left turn";
    EXPECT_EQ(Alg::SolveSpiralEndRadius(1, 1.125, 200, 400, a, 50), 0) << "to infinity";
    EXPECT_NEAR(Alg::SolveSpiralEndRadius(1, 1.125, kInf, 200, a, 50), 200, 1e-12);
    // Exactly halfway between tau1 = 0.125 and tau3 = 0.09375 (tau2 = 0.03125):
    // the earlier candidate.
    EXPECT_EQ(Alg::SolveSpiralEndRadius(0, 0.109375, 200, 400, a, 50), 0);

    // Start radius after a straight is infinite with the sign of the turn,
    // whatever the turn, never 0.
    for (double turn : {0.125, 1e-9, 0.0, 0.5}) {
        EXPECT_EQ(Alg::SolveSpiralStartRadius(1, 1 + turn, 0, 200, a), kInf) << turn;
        EXPECT_EQ(Alg::SolveSpiralStartRadius(1 + turn + 1e-12, 1, 0, 200, a), -kInf) << turn;
        EXPECT_EQ(Alg::SolveSpiralStartRadius(1, 1 + turn, -kInf, 200, a), kInf) << turn;
    }
    EXPECT_EQ(Alg::SolveSpiralStartRadius(1, 1.125, 200, 0, a), 200) << "leaves the curve towards infinity";
    EXPECT_EQ(Alg::SolveSpiralStartRadius(1.09375, 1, 400, 200, a), -400) << "curve to curve, left";
    EXPECT_EQ(Alg::SolveSpiralStartRadius(1, 1.12, 400, 200, a), kInf) << "nearest to infinity to 200";
    EXPECT_EQ(Alg::SolveSpiralStartRadius(1, 1.0311, 400, 200, a), 400) << "nearest to 400 to infinity";
    // Where the turn says "from a straight" after an arc turning the same way,
    // a known length decides: A^2 |1/400 - 1/200| = 25 against A^2 / 200 = 50.
    EXPECT_EQ(Alg::SolveSpiralStartRadius(1, 1.12, 400, 200, a, 26), 400) << "egg by its length";
    EXPECT_EQ(Alg::SolveSpiralStartRadius(1.12, 1, -400, -200, a, 26), -400) << "egg by its length, left";
    EXPECT_EQ(Alg::SolveSpiralStartRadius(1, 1.12, 400, 200, a, 49), kInf) << "from a straight by its length";
    EXPECT_EQ(Alg::SolveSpiralStartRadius(1, 1.12, 0, 200, a, 25), kInf) << "after a straight";
    EXPECT_EQ(Alg::SolveSpiralStartRadius(1, 1.12, -400, 200, a, 25), kInf) << "after an arc turning the other way";
}

TEST(SpiralHelpers, TangentAngleBelowAMillimetreIsTheStoredAzimuth) {
    const THzElement el = Spiral(kInf, 100, 50, 7.5);
    EXPECT_EQ(Alg::GetSpiralTangentAngle(0.0009, el, 200), 7.5);
    EXPECT_THROW(Alg::GetSpiralTangentAngle(10, Spiral(kInf, 0, 50), 200), ErrRecord);
}

TEST(SpiralHelpers, SplitOfATransition) {
    THzElement el = Spiral(kInf, 200, 400, 0.5);
    el.dStartX = 10;
    el.dStartY = 20;
    el.nNumber = 7;
    const auto pieces = Alg::GetSpiralData(el, 100);
    EXPECT_NEAR(pieces[0].dLength, std::sqrt(80000.0), 1e-9);
    EXPECT_EQ(pieces[0].nNumber, 7);
    EXPECT_NEAR(pieces[1].dLength, 400 - std::sqrt(80000.0), 1e-9);
    EXPECT_NEAR(pieces[1].dRadius, 200 / std::sqrt(2.0), 1e-9);
    EXPECT_EQ(pieces[1].nNumber, 0);
    EXPECT_NEAR(pieces[1].dStartChainage, std::sqrt(80000.0), 1e-9);
    // The second piece starts on the whole transition, in its direction.
    const TPoint p = Alg::GetCoordOnSpiral(pieces[0].dLength, el, 100, NO_VALUE);
    EXPECT_NEAR(pieces[1].dStartX, p.dX, 1e-9);
    EXPECT_NEAR(pieces[1].dStartY, p.dY, 1e-9);
    EXPECT_NEAR(pieces[1].dStartAzimuth, p.dAzimuth, 1e-12);
    EXPECT_THROW(Alg::GetSpiralData(Spiral(kInf, 200, 400), 0), ErrRecord);
}

TEST(CurveHelpers, ArcDataCentreAndPI) {
    // Half a circle: the opposite point, tangent reversed.
    TPoint p = Alg::GetArcData(P(0, 0), 50, 50 * 3.14159265358979, 0);
    EXPECT_NEAR(p.dX, 100, 1e-9);
    EXPECT_NEAR(p.dY, 0, 1e-9);
    EXPECT_NEAR(p.dAzimuth, kPi, 1e-12);
    p = Alg::GetArcData(P(0, 0), -50, 50 * 3.14159265358979, 0);
    EXPECT_NEAR(p.dX, -100, 1e-9);
    EXPECT_THROW(Alg::GetArcData(P(0, 0), 0, 10, 0), ErrRecord);
    // A radius near the largest number is all but straight: its chord is its
    // length. An end beyond range raises where it is made.
    for (const double r : {1e308, -1.7e308}) {
        p = Alg::GetArcData(P(5, 7), r, 10, kPi / 2);
        EXPECT_NEAR(p.dX, 15, 1e-12) << r;
        EXPECT_NEAR(p.dY, 7, 1e-12) << r;
    }
    EXPECT_THROW(Alg::GetArcData(P(1.7e308, 0), 1e308, 1e308, kPi / 2), ErrRecord);
    EXPECT_NO_THROW(Alg::GetArcData(P(0, -1.7e308), 50, 10, 0));

    // Centre: short and long arcs over the same chord lie on opposite sides.
    const TPoint s = P(0, 0), e = P(60, 0);
    const TPoint cShort = Alg::GetArcCenter(s, e, 50, 70);
    const TPoint cLong = Alg::GetArcCenter(s, e, 50, 250);
    EXPECT_NEAR(cShort.dX, 30, 1e-9);
    EXPECT_NEAR(cShort.dY, -40, 1e-9);
    EXPECT_NEAR(cLong.dY, 40, 1e-9);
    EXPECT_NEAR(Alg::GetArcCenter(s, e, -50, 70).dY, 40, 1e-9);
    // A chord of the diameter, and one a rounding hair longer, centre on its middle.
    for (double len : {60.0, 60.0 + 1e-12}) {
        const TPoint c = Alg::GetArcCenter(s, P(len, 0), 30, 94);
        EXPECT_NEAR(c.dX, 30, 1e-6);
        EXPECT_NEAR(c.dY, 0, 1e-6);
    }
    EXPECT_EQ(Alg::GetArcCenter(P(3, 4), e, 0, 10).dX, 3);

    // PI of an arc of radius 100 turning 60 degrees: tangent length R tan 30.
    THzElement arc = Spiral(100, 0, 100 * kPi / 3, 0.2);
    const TPoint end = Alg::GetCoordOnArc(arc.dLength, arc);
    const TPoint pi = Alg::GetCurvePI(end, arc);
    EXPECT_NEAR(GM::Distance(P(0, 0), pi), 100 * std::tan(kPi / 6), 1e-9);
    EXPECT_NEAR(GM::Distance(end, pi), 100 * std::tan(kPi / 6), 1e-9);
    arc.dRadius = -100;
    const TPoint endLeft = Alg::GetCoordOnArc(arc.dLength, arc);
    EXPECT_NEAR(GM::Distance(endLeft, Alg::GetCurvePI(endLeft, arc)), 100 * std::tan(kPi / 6), 1e-9);
}

}  // namespace
