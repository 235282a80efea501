#include <cmath>
#include <string>
#include <vector>

#include "AlignmentTestEnv.h"
#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/core/ErrRecord.h"

namespace {

using RefCurve::Curvature;
using RefCurve::Curve;
constexpr double kPi = RefCurve::kPi;

double AngleErr(double a, double b) {
    double d = std::fmod(a - b, 2 * kPi);
    if (d > kPi) d -= 2 * kPi;
    if (d < -kPi) d += 2 * kPi;
    return std::fabs(d);
}

THzElement Element(double x, double y, double az, double r, double a, double len, double ch = 0) {
    THzElement e;
    e.dStartChainage = ch;
    e.dStartX = x;
    e.dStartY = y;
    e.dStartAzimuth = az;
    e.dRadius = r;
    e.dA = a;
    e.dLength = len;
    return e;
}

TEST(ClothoidSeries, MatchesFresnelIntegralsByQuadrature) {
    for (double tau : {1e-6, 1e-3, 0.1, 0.5, 1.0, kPi / 2, 2.5, kPi}) {
        SCOPED_TRACE(tau);
        const double l = std::sqrt(2 * tau);
        // Unit clothoid: heading t^2/2 from the +Y axis, so the reference's Y runs
        // along the origin tangent and its X towards the inside.
        Curve ref{0, 0, 0, 0, l, l};
        double across = 0, along = 0;
        ref.At(l, across, along);
        double x = -1, y = -1;
        Alg::ClothoidSeries(tau, x, y);
        EXPECT_NEAR(x, along, 1e-12);
        EXPECT_NEAR(y, across, 1e-12);
    }
    double x = -1, y = -1;
    Alg::ClothoidSeries(0, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// A clothoid piece given by its signed start and end radii (INFINITE_RADIUS
// for a straight end) and its total deflection, with A = 100.
struct Spiral {
    THzElement el;
    Curve ref;
    double dEndRadius = 0;  // as the next element would carry it
};

Spiral MakeSpiral(eSpiralKind kind, double turn, double delta) {
    const double a = 100;
    double rs = 0, re = 0, len = 0;  // magnitudes, 0 = infinite
    switch (kind) {
        case skFromTangent:
            len = a * std::sqrt(2 * delta);
            re = a * a / len;
            break;
        case skToTangent:
            len = a * std::sqrt(2 * delta);
            rs = a * a / len;
            break;
        default: {
            // Ends at 1 and 1/2 of ls from the origin: deflection 3/4 ls^2/(2A^2).
            const double ls = a * std::sqrt(8 * delta / 3);
            len = ls / 2;
            const double rNear = a * a / (ls / 2), rFar = a * a / ls;
            if (kind == skRadiusGrows) {
                rs = rFar;
                re = rNear;
            } else {
                rs = rNear;
                re = rFar;
            }
        }
    }
    Spiral s;
    s.el = Element(1000, 2000, 0.7, rs == 0 ? turn * INFINITE_RADIUS : turn * rs, a, len);
    s.dEndRadius = (re == 0) ? 0 : turn * re;
    s.ref = Curve{1000, 2000, 0.7, rs == 0 ? 0 : turn / rs, re == 0 ? 0 : turn / re, len};
    return s;
}

TEST(ClothoidPoint, AllKindsBothTurnsAgainstQuadrature) {
    const char* names[] = {"", "from tangent", "to tangent", "radius grows", "radius shrinks"};
    int checked = 0;
    for (eSpiralKind kind : {skFromTangent, skToTangent, skRadiusGrows, skRadiusShrinks}) {
        for (double turn : {1.0, -1.0}) {
            for (double delta : {0.002, 0.3, 1.2, 2.0, 3.14159265358979}) {
                SCOPED_TRACE(testing::Message() << names[kind] << " turn " << turn << " deflection " << delta);
                const Spiral s = MakeSpiral(kind, turn, delta);
                ASSERT_EQ(Alg::GetSpiralKind(s.el, s.dEndRadius), kind);
                const double endAz = s.ref.Heading(s.el.dLength);
                for (double f : {0.0, 0.001, 0.25, 0.5, 0.9, 1.0}) {
                    const double d = f * s.el.dLength;
                    double x, y;
                    s.ref.At(d, x, y);
                    // The end radius as the next element gives it, solved from the next
                    // element's azimuth, and (where the element alone tells) from the
                    // element alone.
                    std::vector<TPoint> got{Alg::GetCoordOnSpiral(d, s.el, s.dEndRadius, NO_VALUE)};
                    if (delta < 3) got.push_back(Alg::GetCoordOnSpiral(d, s.el, s.dEndRadius, endAz));
                    if (kind != skRadiusShrinks) got.push_back(Alg::GetCoordOnSpiral(d, s.el, NO_VALUE, NO_VALUE));
                    for (const TPoint& p : got) {
                        EXPECT_NEAR(p.dX, x, 1e-7) << "at " << d;
                        EXPECT_NEAR(p.dY, y, 1e-7) << "at " << d;
                        EXPECT_LT(AngleErr(p.dAzimuth, s.ref.Heading(d)), 1e-10) << "at " << d;
                        EXPECT_GE(p.dAzimuth, 0);
                        EXPECT_LE(p.dAzimuth, 2 * kPi);
                        ++checked;
                    }
                    EXPECT_LT(AngleErr(Alg::GetSpiralTangentAngle(d, s.el, s.dEndRadius), s.ref.Heading(d)), 1e-10);
                }
            }
        }
    }
    EXPECT_GT(checked, 500);
}

TEST(ClothoidPoint, DegenerateData) {
    const THzElement noA = Element(5, 6, 0.3, 200, 0, 50);
    TPoint p = Alg::GetCoordOnSpiral(20, noA, 100, NO_VALUE);
    EXPECT_EQ(p.dX, 5);
    EXPECT_EQ(p.dAzimuth, 0.3);
    const THzElement zeroLen = Element(5, 6, 0.3, 200, 80, 0);
    p = Alg::GetCoordOnSpiral(3, zeroLen, 0, NO_VALUE);
    EXPECT_EQ(p.dY, 6);
    EXPECT_EQ(p.dAzimuth, 0.3);
    // Curve to curve whose data put the evaluated point on the clothoid's
    // origin: the point is well defined, not a failure.
    const THzElement onOrigin = Element(0, 0, 0, 100, 100, 100);  // origin 100 ahead of the start
    p = Alg::GetCoordOnSpiral(100, onOrigin, 400, NO_VALUE);
    EXPECT_TRUE(std::isfinite(p.dX));
    // Series blown up by absurd data: a failure the caller sees, not (0, 0).
    const THzElement absurd = Element(0, 0, 0, 0.002, 100, 1e7);
    EXPECT_THROW(Alg::GetCoordOnSpiral(1e7, absurd, 1e-9, NO_VALUE), ErrRecord);
}

TEST(ArcPoint, ClosedForm) {
    for (double r : {250.0, -250.0, 12.5, -3000.0}) {
        for (double d : {0.0, 1.0, 100.0, kPi * std::fabs(r) * 0.999, kPi * std::fabs(r)}) {
            SCOPED_TRACE(testing::Message() << "R " << r << " d " << d);
            if (d >= 2 * kPi * std::fabs(r)) continue;  // capped, below
            const THzElement el = Element(50, -20, 5.9, r, 0, 1000);
            const TPoint p = Alg::GetCoordOnArc(d, el);
            const double th = 5.9 + d / r;
            EXPECT_NEAR(p.dX, 50 + r * (std::cos(5.9) - std::cos(th)), 1e-8);
            EXPECT_NEAR(p.dY, -20 + r * (std::sin(th) - std::sin(5.9)), 1e-8);
            EXPECT_LT(AngleErr(p.dAzimuth, th), 1e-12);
        }
    }
    // A full turn or more stops 0.001 short of closing.
    const THzElement el = Element(0, 0, 0, 10, 0, 1000);
    const TPoint p = Alg::GetCoordOnArc(500, el);
    EXPECT_NEAR(GM::Distance(p, TPoint{}), 0.001, 1e-9);
    EXPECT_LT(p.dY, 0) << "just before the start of an arc heading north";
}

// Line, clothoid, arc, clothoid, line, built from the reference curves.
struct Built {
    THzElements hz;
    std::vector<Curve> refs;
};

Built BuildRoad(double turn, bool withTrailingLine) {
    struct Piece {
        double rs, re, a, len;
    } pieces[] = {{0, 0, 0, 120}, {INFINITE_RADIUS, 300, 0, 90}, {300, 300, 0, 150}, {300, 0, 0, 90}, {0, 0, 0, 200}};
    Built b;
    b.hz.resize(1);
    double x = 500, y = 800, az = 0.4, ch = 100;
    const int count = withTrailingLine ? 5 : 4;
    for (int i = 0; i < count; ++i) {
        const Piece& p = pieces[i];
        const double k0 = turn * Curvature(p.rs), k1 = turn * Curvature(p.re);
        double r = 0, a = 0;
        if (p.rs == 0 && p.re == 0) {
            r = 0;
        } else if (p.rs == p.re) {
            r = turn * p.rs;
        } else {
            r = (p.rs == INFINITE_RADIUS) ? turn * INFINITE_RADIUS : turn * p.rs;
            a = std::sqrt(p.len / std::fabs(k1 - k0));
        }
        b.hz.push_back(Element(x, y, az, r, a, p.len, ch));
        const Curve c{x, y, az, k0, k1, p.len};
        b.refs.push_back(c);
        c.At(p.len, x, y);
        az = c.Heading(p.len);
        GM::ReduceAngle(az);
        ch += p.len;
    }
    return b;
}

TEST_F(AlignmentTest, PointAtChainageAlongAWholeAlignment) {
    for (double turn : {1.0, -1.0}) {
        SCOPED_TRACE(turn);
        const Built b = BuildRoad(turn, true);
        int32_t hint = 1;
        for (int i = 1; i <= UBound(b.hz); ++i) {
            const THzElement& el = b.hz[static_cast<size_t>(i)];
            for (double f : {0.0, 0.2, 0.5, 0.99}) {
                const double d = f * el.dLength;
                double x, y;
                b.refs[static_cast<size_t>(i) - 1].At(d, x, y);
                TPoint p, q;
                ASSERT_TRUE(Alg::GetCoordFromHzAligment(b.hz, el.dStartChainage + d, p));
                ASSERT_TRUE(Alg::GetCoordFromHzAligment(b.hz, el.dStartChainage + d, q, hint));
                EXPECT_EQ(hint, i);
                EXPECT_NEAR(p.dX, x, 1e-7);
                EXPECT_NEAR(p.dY, y, 1e-7);
                EXPECT_EQ(p.dX, q.dX);
                EXPECT_EQ(p.dAzimuth, q.dAzimuth);
            }
        }
        // Past the end, the last line goes on straight.
        const Curve& last = b.refs.back();
        TPoint p;
        ASSERT_TRUE(Alg::GetCoordFromHzAligment(b.hz, 100 + 650 + 30, p));
        double x, y;
        last.At(230, x, y);
        EXPECT_NEAR(p.dX, x, 1e-7);
        EXPECT_NEAR(p.dY, y, 1e-7);
    }
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(AlignmentTest, PastTheEndOfAClothoidIntoAStraight) {
    for (double turn : {1.0, -1.0}) {
        const Built b = BuildRoad(turn, false);  // ends with the curve-to-tangent clothoid
        const Curve& c = b.refs.back();
        double ex, ey;
        c.At(c.len, ex, ey);
        const double az = c.Heading(c.len);
        TPoint p;
        ASSERT_TRUE(Alg::GetCoordFromHzAligment(b.hz, 100 + 450 + 25, p));
        EXPECT_NEAR(p.dX, ex + 25 * std::sin(az), 1e-7);
        EXPECT_NEAR(p.dY, ey + 25 * std::cos(az), 1e-7);
        EXPECT_LT(AngleErr(p.dAzimuth, az), 1e-10);
    }
}

TEST_F(AlignmentTest, PointAtChainageFailures) {
    const Built b = BuildRoad(1, true);
    TPoint p;
    p.dX = 42;
    EXPECT_FALSE(Alg::GetCoordFromHzAligment(b.hz, 99.5, p));
    EXPECT_FALSE(Alg::GetCoordFromHzAligment(THzElements(1), 0, p));
    EXPECT_FALSE(Alg::GetCoordFromHzAligment(THzElements(), 0, p));
    EXPECT_EQ(p.dX, 42) << "left as it was";
    ASSERT_EQ(boxes->shown.size(), 3u);
    EXPECT_EQ(boxes->shown[0].sText.rfind("Unhandler Error in GetCoordFromHzAligment\r\n", 0), 0u);
    EXPECT_NE(Log().find(" in GetCoordFromHzAligment\r\n"), std::string::npos);

    // A chainage on the start of an element takes that element at distance 0.
    THzElements two(3);
    two[1] = Element(0, 0, 0, 0, 0, 10, 0);
    two[2] = Element(7, 7, 1.0, 0, 0, 10, 10);
    ASSERT_TRUE(Alg::GetCoordFromHzAligment(two, 10, p));
    EXPECT_EQ(p.dX, 7);
    EXPECT_EQ(p.dAzimuth, 1.0);
}

// Line, cubic parabola leaving it, arc, cubic parabola into the last line.
THzElements BuildRail(double turn) {
    const double r = turn * 400, l0 = 60;
    THzElements hz(1);
    hz.push_back(Element(0, 0, 0.3, 0, 0, 100, 0));
    const TPoint p1 = Alg::GetCoordOnLine(100, hz[1]);
    hz.push_back(Element(p1.dX, p1.dY, 0.3, r, -l0, l0, 100));
    const TPoint p2 = Alg::GetCoordOnCubicParabolaAt(l0, l0, true, hz[2], hz[2]);
    hz.push_back(Element(p2.dX, p2.dY, p2.dAzimuth, r, 0, 100, 160));
    const TPoint p3 = Alg::GetCoordOnArc(100, hz[3]);
    hz.push_back(Element(p3.dX, p3.dY, p3.dAzimuth, r, -l0, l0, 260));
    // The last line starts where the exit parabola, seen back from it, ends.
    const double f = 1 + 3 * l0 * l0 / (64 * r * r);
    const double yEnd = l0 * l0 * l0 / (6 * r * l0) * f;
    const double an = p3.dAzimuth + std::atan(l0 * l0 * f / (2 * r * l0));
    const double ex = p3.dX + l0 * std::sin(an) - yEnd * std::cos(an);
    const double ey = p3.dY + l0 * std::cos(an) + yEnd * std::sin(an);
    hz.push_back(Element(ex, ey, an, 0, 0, 100, 320));
    return hz;
}

TEST_F(AlignmentTest, CubicParabolaAtAnyDistance) {
    for (double turn : {1.0, -1.0}) {
        SCOPED_TRACE(turn);
        const THzElements hz = BuildRail(turn);
        // Both ends meet their neighbours, and the end agrees with the end point
        // the writer computes.
        TPoint a, b;
        ASSERT_TRUE(Alg::GetCoordFromHzAligment(hz, 100, a));
        EXPECT_NEAR(a.dX, hz[2].dStartX, 1e-12);
        EXPECT_NEAR(a.dAzimuth, 0.3, 1e-15);
        const TPoint end2 = Alg::GetCoordOnCubicParabola(60, true, hz[2], hz[3]);
        const TPoint at2 = Alg::GetCoordOnCubicParabolaAt(60, 60, true, hz[2], hz[3]);
        EXPECT_NEAR(at2.dX, end2.dX, 1e-9);
        EXPECT_NEAR(at2.dY, end2.dY, 1e-9);
        ASSERT_TRUE(Alg::GetCoordFromHzAligment(hz, 260, a));
        EXPECT_NEAR(a.dX, hz[4].dStartX, 1e-9);
        EXPECT_NEAR(a.dY, hz[4].dStartY, 1e-9);
        EXPECT_LT(AngleErr(a.dAzimuth, hz[4].dStartAzimuth), 1e-12);
        const TPoint end4 = Alg::GetCoordOnCubicParabola(60, false, hz[4], hz[5]);
        EXPECT_NEAR(end4.dX, hz[5].dStartX, 1e-9);
        const TPoint at4 = Alg::GetCoordOnCubicParabolaAt(60, 60, false, hz[4], hz[5]);
        EXPECT_NEAR(at4.dX, hz[5].dStartX, 1e-9);
        EXPECT_NEAR(at4.dY, hz[5].dStartY, 1e-9);
        EXPECT_LT(AngleErr(at4.dAzimuth, hz[5].dStartAzimuth), 1e-12);

        // Inside, the point moves along and its azimuth is the direction of travel.
        for (double ch = 100.5; ch < 320; ch += 7.3) {
            if (ch > 160 && ch < 260) continue;
            ASSERT_TRUE(Alg::GetCoordFromHzAligment(hz, ch - 0.01, a));
            ASSERT_TRUE(Alg::GetCoordFromHzAligment(hz, ch + 0.01, b));
            TPoint m;
            ASSERT_TRUE(Alg::GetCoordFromHzAligment(hz, ch, m));
            EXPECT_NEAR(GM::Distance(a, b), 0.02, 1e-4) << ch;
            EXPECT_LT(AngleErr(GM::Azimuth(a, b), m.dAzimuth), 3e-5) << ch;
        }
        // The curve turns the right way: the azimuth grows for a right turn.
        TPoint mid;
        ASSERT_TRUE(Alg::GetCoordFromHzAligment(hz, 130, mid));
        EXPECT_GT(turn * (mid.dAzimuth - 0.3), 0.01);
    }
    // At an end of the list it is placed as the writer writes it: from its own
    // tangent. Only one that ends the list after a curve cannot be placed.
    THzElements alone(2);
    alone[1] = Element(0, 0, 0, 400, -60, 60, 0);
    TPoint p;
    ASSERT_TRUE(Alg::GetCoordFromHzAligment(alone, 10, p));
    const TPoint own = Alg::GetCoordOnCubicParabolaAt(10, 60, true, alone[1], alone[1]);
    EXPECT_NEAR(p.dX, own.dX, 1e-12);
    EXPECT_NEAR(p.dY, own.dY, 1e-12);
    EXPECT_TRUE(boxes->shown.empty());
    THzElements afterCurve(3);
    afterCurve[1] = Element(0, 0, 0, 300, 0, 50, 0);
    const TPoint arcEnd = Alg::GetCoordOnArc(50, afterCurve[1]);
    afterCurve[2] = Element(arcEnd.dX, arcEnd.dY, arcEnd.dAzimuth, 400, -60, 60, 50);
    EXPECT_FALSE(Alg::GetCoordFromHzAligment(afterCurve, 60, p));
    EXPECT_EQ(boxes->shown.size(), 1u);
}

}  // namespace
