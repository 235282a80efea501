/*
 * Builds alignments whose geometry is known, then checks that projecting a point onto them gives
 * back the right chainage and offset. Chain links tangents, arcs and clothoids through the
 * reference curves, and Rail links lines, an arc and cubic parabolas; RoundTrip sets points beside
 * either result and projects them back. Slot 0 of an element list is a placeholder, so the
 * elements run from 1 to UBound. The other tests pin down offset signs, ties, rounding, points
 * without a foot point, and the agreement of the prepared index with the plain scan.
 */
#include <cmath>
#include <utility>
#include <vector>

#include "AlignmentTestEnv.h"
#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/core/ErrRecord.h"

namespace {

using RefCurve::Curvature;
using RefCurve::Curve;
constexpr double kPi = RefCurve::kPi;

// One piece by its radius magnitudes at start and end (INFINITE_RADIUS or 0
// for none) and its length; the turn is applied to the whole alignment.
struct Piece {
    double rs, re, len;
};

// Elements chained end to start through the reference curves.
THzElements Chain(const std::vector<Piece>& pieces, double turn) {
    THzElements hz(1);
    // The heading starts just below a full turn (6.283), so a right-turning road crosses north
    // early: 5.8 + 80/600 + 120/300 = 6.333 after the first arc.
    double x = 2000, y = 5000, az = 5.8, ch = 0;
    for (const Piece& p : pieces) {
        const double k0 = turn * Curvature(p.rs), k1 = turn * Curvature(p.re);
        THzElement e;
        e.dStartChainage = ch;
        e.dStartX = x;
        e.dStartY = y;
        e.dStartAzimuth = az;
        e.dLength = p.len;
        // The two end curvatures choose the element: both zero is a tangent, equal ones an arc,
        // and different ones a clothoid.
        if (k0 == 0 && k1 == 0) {
            e.dRadius = 0;
        } else if (k0 == k1) {
            e.dRadius = turn * p.rs;
        } else {
            // An element holds its start radius only; the end radius is read from the next
            // element. An infinite start radius still carries the sign of the turn.
            e.dRadius = IsInfiniteRadius(p.rs) ? turn * INFINITE_RADIUS : turn * p.rs;
            // A squared is the length over the change of curvature. From a tangent to radius 300
            // over 80 this is sqrt(80 * 300) = 154.9; from 300 to 150 over 60 it is sqrt(60 * 300)
            // = 134.2.
            e.dA = std::sqrt(p.len / std::fabs(k1 - k0));
        }
        hz.push_back(e);
        // The curve is built from the current start before At overwrites x and y with the end
        // point, which is where the next piece starts.
        const Curve c{x, y, az, k0, k1, p.len};
        c.At(p.len, x, y);
        az = c.Heading(p.len);
        GM::ReduceAngle(az);
        ch += p.len;
    }
    return hz;
}

const double kInf = INFINITE_RADIUS;

// Tangent, transition, arc, transitions between arcs of growing and
// shrinking radius, transition, tangent.
std::vector<Piece> Road() {
    // Each transition must start with the radius of the piece before it and end with that of the
    // piece after it, or the curvature would jump at the joint. The nine pieces add up to 920.
    return {{0, 0, 150},    {kInf, 300, 80}, {300, 300, 120}, {300, 150, 60}, {150, 150, 90},
            {150, 450, 70}, {450, 450, 110}, {450, 0, 90},    {0, 0, 150}};
}

// Line, cubic parabola, arc, cubic parabola, line.
THzElements Rail(double turn) {
    // The radius is signed, so a left turn also flips yEnd and the angle below.
    const double r = turn * 400, l0 = 60;
    auto el = [](double x, double y, double az, double rad, double a, double len, double ch) {
        THzElement e;
        e.dStartX = x;
        e.dStartY = y;
        e.dStartAzimuth = az;
        e.dRadius = rad;
        e.dA = a;
        e.dLength = len;
        e.dStartChainage = ch;
        return e;
    };
    THzElements hz(1);
    hz.push_back(el(0, 0, 0.3, 0, 0, 100, 0));
    const TPoint p1 = Alg::GetCoordOnLine(100, hz[1]);
    // The negative dA marks a cubic parabola; its magnitude here is the transition length.
    hz.push_back(el(p1.dX, p1.dY, 0.3, r, -l0, l0, 100));
    const TPoint p2 = Alg::GetCoordOnCubicParabolaAt(l0, l0, true, hz[2], hz[2]);
    hz.push_back(el(p2.dX, p2.dY, p2.dAzimuth, r, 0, 100, 160));
    const TPoint p3 = Alg::GetCoordOnArc(100, hz[3]);
    hz.push_back(el(p3.dX, p3.dY, p3.dAzimuth, r, -l0, l0, 260));
    // The exit parabola runs from the arc to its tangent, so its end is worked out backwards from
    // the tangent side. For r = 400 the factor is 1 + 10800 / 10240000 = 1.00105, and yEnd, the
    // distance of the arc's end from that tangent, is 1.5 * 1.00105 = 1.5016.
    const double f = 1 + 3 * l0 * l0 / (64 * r * r);
    const double yEnd = l0 * l0 / (6 * r) * f;
    // The slope of the cubic at its arc end is l0 * f / (2r), about 0.0751, so the last tangent
    // heads about 0.0749 further round than the arc's end.
    const double an = p3.dAzimuth + std::atan(l0 * f / (2 * r));
    // From the arc's end, go l0 along the final tangent and yEnd to its left; with a negative r
    // the second step goes right.
    hz.push_back(el(p3.dX + l0 * std::sin(an) - yEnd * std::cos(an), p3.dY + l0 * std::cos(an) + yEnd * std::sin(an),
                    an, 0, 0, 100, 320));
    return hz;
}

// Places points beside the alignment at (chainage, offset) and projects them
// back; answers how many were checked.
int RoundTrip(const THzElements& hz) {
    int checked = 0;
    const int32_t n = UBound(hz);
    for (int32_t i = 1; i <= n; ++i) {
        const THzElement& el = hz[static_cast<size_t>(i)];
        // The fractions stay clear of 0 and 1, because at a joint two elements could both claim
        // the point.
        for (double f : {0.05, 0.3, 0.5, 0.7, 0.95}) {
            for (double o : {-4.0, -0.75, 0.0, 1.5, 4.0}) {
                const double ch = el.dStartChainage + f * el.dLength;
                TPoint on;
                if (!Alg::GetCoordFromHzAligment(hz, ch, on)) {
                    ADD_FAILURE() << "no point at " << ch;
                    continue;
                }
                // A positive offset lies to the right of the direction of travel, a quarter turn
                // clockwise from the azimuth.
                const TPoint p = GM::PolarPoint(on, on.dAzimuth + kPi / 2, o);
                const int32_t k = Alg::FindNearestHzElement(p, hz, 1, n);
                // A point late in an element is usually nearest to the start of the next one, so i
                // + 1 is accepted too. Skipped points are not counted, which is why callers must
                // test the returned number.
                if (k != i && k != i + 1) continue;  // outside what the nearest-start search promises
                double gotCh = -1, gotOff = -1;
                const bool found = Alg::GetChainageOffsetFromHz(gotCh, gotOff, p, hz, 1, n);
                EXPECT_TRUE(found) << "element " << i << " chainage " << ch << " offset " << o;
                // The answers are rounded to three decimals, so half a thousandth of error is
                // expected even from exact geometry.
                EXPECT_NEAR(gotCh, ch, 0.0011) << "element " << i << " offset " << o;
                EXPECT_NEAR(gotOff, o, 0.0011) << "element " << i << " chainage " << ch;
                ++checked;
            }
        }
    }
    return checked;
}

TEST(Projection, RoundTripOnLinesArcsAndClothoids) {
    for (double turn : {1.0, -1.0}) {
        SCOPED_TRACE(turn);
        const THzElements hz = Chain(Road(), turn);
        // Nine elements with 25 points each give 225; more than 168 of them must really have been
        // checked, so a search that fails often cannot pass by skipping.
        EXPECT_GT(RoundTrip(hz), 9 * 25 * 3 / 4);
    }
}

TEST(Projection, RoundTripOnCubicParabolas) {
    for (double turn : {1.0, -1.0}) {
        SCOPED_TRACE(turn);
        EXPECT_GT(RoundTrip(Rail(turn)), 5 * 25 * 3 / 4);
    }
}

TEST(Projection, PointsPastTheEnds) {
    const THzElements hz = Chain(Road(), 1);
    const int32_t n = UBound(hz);
    const THzElement& first = hz[1];
    // 10 behind the start along the first tangent, 2 to the side.
    const TPoint behind =
        GM::PolarPoint(GM::PolarPoint(TPoint{first.dStartX, first.dStartY, 0, 0, 0}, first.dStartAzimuth + kPi, 10),
                       first.dStartAzimuth + kPi / 2, 2);
    double ch = -1, off = -1;
    EXPECT_FALSE(Alg::GetChainageOffsetFromHz(ch, off, behind, hz, 1, n));
    // With no foot point, the answer falls back to the nearest element start: its chainage, and
    // the straight distance to it, here sqrt(10 * 10 + 2 * 2).
    EXPECT_EQ(ch, 0);
    EXPECT_NEAR(off, std::sqrt(104.0), 0.0005);
    // 30 past the end of the last tangent.
    const THzElement& last = hz[static_cast<size_t>(n)];
    // The last tangent is 150 long, so 180 from its start is past the end. The fallback measures
    // from that start, hence 180 and not 30.
    const TPoint past = GM::PolarPoint(TPoint{last.dStartX, last.dStartY, 0, 0, 0}, last.dStartAzimuth, 180);
    EXPECT_FALSE(Alg::GetChainageOffsetFromHz(ch, off, past, hz, 1, n));
    EXPECT_EQ(ch, last.dStartChainage);
    EXPECT_NEAR(off, 180, 0.0005);
}

TEST(Projection, JointOfTwoLinesTakesTheSmallerOffset) {
    THzElements hz(3);
    hz[1].dLength = 100;  // north from (0, 0)
    hz[2].dStartChainage = 100;
    hz[2].dStartY = 100;
    hz[2].dStartAzimuth = kPi / 2;  // then east
    hz[2].dLength = 100;
    // A negative off marks a row that must return false; its magnitude is then the distance to the
    // corner. From (-1, 101) to (0, 100) that is sqrt(2), rounded to 1.414.
    const struct {
        double x, y, ch, off;
    } cases[] = {
        {0.5, 99, 99, 0.5},      // nearer the first line
        {1, 99.5, 101, 0.5},     // nearer the second
        {1, 99, 101, 1},         // equal: the element whose start is nearest
        {-1, 101, 100, -1.414},  // outside the corner: neither, fallback
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        double ch = 0, off = 0;
        const bool found = Alg::GetChainageOffsetFromHz(ch, off, TPoint{c.x, c.y, 0, 0, 0}, hz, 1, 2);
        EXPECT_EQ(found, c.off > 0);
        EXPECT_NEAR(ch, c.ch, 1e-9);
        EXPECT_NEAR(off, std::fabs(c.off), 1e-9);
    }
}

TEST(Projection, ChainageAndOffsetRoundToEven) {
    THzElements hz(2);
    hz[1].dStartChainage = 100;
    hz[1].dLength = 1;
    double ch = 0, off = 0;
    // 100.0625 and 100.1875 are exact in binary, so both are true ties at the third decimal. They
    // go to the even digits 100.062 and 100.188; rounding half up would give 100.063 for the
    // first.
    ASSERT_TRUE(Alg::GetChainageOffsetFromHz(ch, off, TPoint{0, 0.0625, 0, 0, 0}, hz, 1, 1));
    EXPECT_EQ(ch, 100.062);
    ASSERT_TRUE(Alg::GetChainageOffsetFromHz(ch, off, TPoint{0, 0.1875, 0, 0, 0}, hz, 1, 1));
    EXPECT_EQ(ch, 100.188);
    // The preset 5 shows that the call really writes the third result.
    double third = 5;
    ASSERT_TRUE(Alg::GetChainageOffsetFromHz(ch, off, third, TPoint{0, 0.5, 0, 0, 0}, hz, 1, 1));
    EXPECT_EQ(third, 0);
}

TEST(Projection, SidesOfArcsAndClothoidStart) {
    // Right-turning arc from (0,0) north, R 100: the centre lies east.
    THzElement arc;
    arc.dRadius = 100;
    arc.dLength = 50;
    double d = 0, off = 0;
    // The centre is (100, 0) and the point is 98 away from it, so it lies 100 - 98 = 2 inside the
    // arc.
    Alg::ProjectPointOnArc(TPoint{2, 0, 0, 0, 0}, arc, d, off);
    EXPECT_NEAR(off, 2, 1e-12) << "towards the centre of a right turn is right";
    arc.dRadius = -100;
    Alg::ProjectPointOnArc(TPoint{-2, 0, 0, 0, 0}, arc, d, off);
    EXPECT_NEAR(off, -2, 1e-12) << "towards the centre of a left turn is left";
    Alg::ProjectPointOnArc(TPoint{0, -1, 0, 0, 0}, arc, d, off);
    // The distance along the arc is not cut to the element's length: one unit behind the start
    // comes out near 2 * pi * 100 - 1 = 627, so a caller must compare it with dLength.
    EXPECT_GT(d, 50) << "behind the start: near a full turn";

    // Clothoid from a tangent: right at its start, each side keeps its sign;
    // behind the start there is no foot point.
    THzElement sp;
    sp.dRadius = kInf;
    sp.dA = 100;
    sp.dLength = 50;
    for (double side : {3.0, -3.0}) {
        ASSERT_TRUE(Alg::ProjectPointOnSpiral(TPoint{side, 0, 0, 0, 0}, sp, NO_VALUE, NO_VALUE, d, off));
        EXPECT_NEAR(off, side, 1e-9);
        EXPECT_NEAR(d, 0, 1e-9);
    }
    EXPECT_FALSE(Alg::ProjectPointOnSpiral(TPoint{0.5, -2, 0, 0, 0}, sp, NO_VALUE, NO_VALUE, d, off));
    double l = 0, dist = 0;
    int nSide = 0;
    EXPECT_FALSE(Alg::SpiralLocalPoint(-0.1, 0.2, l, dist, nSide));
}

TEST(Projection, TightClothoidsBetweenCurvesNeverGiveNaN) {
    for (double turn : {1.0, -1.0}) {
        const THzElements hz = Chain(
            {{0, 0, 20}, {kInf, 15, 12}, {15, 15, 10}, {15, 6, 8}, {6, 6, 9}, {6, 25, 14}, {25, 0, 20}, {0, 0, 20}},
            turn);
        const int32_t n = UBound(hz);
        // The box around the element starts, widened by 30, sets the grid, so points fall on both
        // sides of the curves and well past the ends.
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (int32_t i = 1; i <= n; ++i) {
            minX = std::min(minX, hz[static_cast<size_t>(i)].dStartX);
            maxX = std::max(maxX, hz[static_cast<size_t>(i)].dStartX);
            minY = std::min(minY, hz[static_cast<size_t>(i)].dStartY);
            maxY = std::max(maxY, hz[static_cast<size_t>(i)].dStartY);
        }
        int found = 0;
        for (double x = minX - 30; x <= maxX + 30; x += 0.73) {
            for (double y = minY - 30; y <= maxY + 30; y += 0.71) {
                double ch = 0, off = 0;
                bool ok = false;
                ASSERT_NO_THROW(ok = Alg::GetChainageOffsetFromHz(ch, off, TPoint{x, y, 0, 0, 0}, hz, 1, n))
                    << x << "," << y;
                ASSERT_TRUE(std::isfinite(ch) && std::isfinite(off)) << x << "," << y;
                found += ok;
                // Each spiral needs the radius and azimuth of the element after it, so the loop
                // stops before n. The first and last elements are tangents and lose nothing by it.
                for (int32_t i = 2; i < n; ++i) {
                    const THzElement& el = hz[static_cast<size_t>(i)];
                    if (el.dA <= 0) continue;
                    double dd = 0, oo = 0;
                    // Calling the projection directly also tries spirals that the nearest-start
                    // search would not pick for this point.
                    if (Alg::ProjectPointOnSpiral(TPoint{x, y, 0, 0, 0}, el, hz[static_cast<size_t>(i) + 1].dRadius,
                                                  hz[static_cast<size_t>(i) + 1].dStartAzimuth, dd, oo)) {
                        ASSERT_TRUE(std::isfinite(dd) && std::isfinite(oo)) << x << "," << y << " element " << i;
                    }
                }
            }
        }
        EXPECT_GT(found, 100);
        // And the round trip still holds on them, close to the curves.
        EXPECT_GT(RoundTrip(hz), 50);
    }
}

TEST(Projection, PreparedIndexAnswersAsThePlainScan) {
    THzElements hz = Chain(Road(), 1);
    // Elements sharing a start point (zero-length ones do) make ties.
    THzElement dup = hz[4];
    dup.dLength = 0;
    // The copy takes slot 4 and the original moves to 5, so both share one start and n becomes 10.
    hz.insert(hz.begin() + 4, dup);
    const int32_t n = UBound(hz);
    for (const auto& range : {std::pair<int32_t, int32_t>{1, n}, {3, 7}, {5, 5}}) {
        const Alg::clsHzStartIndex index(hz, range.first, range.second);
        // A fixed seed repeats the same points on each run. The unsigned product wraps modulo
        // 2^32, and the upper 24 bits divided by 2^24 give a number from 0 up to but not including
        // 1.
        uint32_t seed = 12345;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / double(1 << 24);
        };
        for (int i = 0; i < 3000; ++i) {
            TPoint p{1500 + 1500 * next(), 4500 + 1500 * next(), 0, 0, 0};
            if (i % 10 == 0) {  // exactly on a start, and halfway between two
                const THzElement& a = hz[static_cast<size_t>(1 + i % n)];
                const THzElement& b = hz[static_cast<size_t>(1 + (i / 10) % n)];
                p = (i % 20 == 0) ? TPoint{a.dStartX, a.dStartY, 0, 0, 0}
                                  : TPoint{(a.dStartX + b.dStartX) / 2, (a.dStartY + b.dStartY) / 2, 0, 0, 0};
            }
            ASSERT_EQ(index.Nearest(p), Alg::FindNearestHzElement(p, hz, range.first, range.second)) << i;
            double c1 = 0, o1 = 0, c2 = 0, o2 = 0;
            const bool f1 = Alg::GetChainageOffsetFromHz(c1, o1, p, hz, range.first, range.second);
            const bool f2 = Alg::GetChainageOffsetFromHz(c2, o2, p, hz, index);
            ASSERT_EQ(f1, f2);
            // Exact equality is meant: the index may only change how the nearest start is found,
            // not the arithmetic after it.
            ASSERT_EQ(c1, c2);
            ASSERT_EQ(o1, o2);
        }
    }
    // The duplicated start: the later of the two wins.
    const Alg::clsHzStartIndex all(hz, 1, n);
    EXPECT_EQ(all.Nearest(TPoint{dup.dStartX, dup.dStartY, 0, 0, 0}), 5);
}

TEST_F(AlignmentTest, ChainageOnAnotherAlignment) {
    // A tangent, an arc of 300 turning right, a tangent; the other track runs
    // 5 to the right of it (arc of 295).
    auto track = [](double r, double x0) {
        THzElements hz(4);
        hz[1].dStartX = x0;
        hz[1].dLength = 100;
        hz[2].dStartChainage = 100;
        hz[2].dStartX = x0;
        hz[2].dStartY = 100;
        hz[2].dRadius = r;
        // The arc is a quarter circle. With x0 of 0 and 5, both tracks have their centre at (300,
        // 100), which keeps them 5 apart all along.
        hz[2].dLength = r * kPi / 2;
        const TPoint e = Alg::GetCoordOnArc(hz[2].dLength, hz[2]);
        hz[3].dStartChainage = 100 + hz[2].dLength;
        hz[3].dStartX = e.dX;
        hz[3].dStartY = e.dY;
        hz[3].dStartAzimuth = e.dAzimuth;
        hz[3].dLength = 100;
        return hz;
    };
    const THzElements centre = track(300, 0), right = track(295, 5);
    // On the arc, equal angles and not equal lengths correspond: half a radian is 150 on the
    // centre line but 147.5 on the right track, so chainage 250 maps to 247.5.
    const struct {
        double ch, chTo;
    } cases[] = {{50, 50}, {100 + 300 * 0.5, 100 + 295 * 0.5}, {100 + 300 * kPi / 2 + 40, 100 + 295 * kPi / 2 + 40}};
    for (const auto& c : cases) {
        double off = 1, chTo = 1;
        ASSERT_TRUE(Alg::ProjectChainToAnotherAligment(c.ch, centre, right, off, chTo)) << c.ch;
        EXPECT_NEAR(chTo, c.chTo, 0.0006) << c.ch;
        EXPECT_NEAR(off, -5, 0.0006) << "the centre line lies left of the right track";
    }
    // The walking form answers the same.
    const Alg::clsHzStartIndex index(right, 1, UBound(right));
    // One hint variable serves the whole walk. The centre line ends at about 671.2, so the last
    // steps lie past it and both forms must agree there too.
    int32_t hint = 1;
    for (double ch = 0; ch < 700; ch += 13.7) {
        double o1 = 0, c1 = 0, o2 = 0, c2 = 0;
        const bool f1 = Alg::ProjectChainToAnotherAligment(ch, centre, right, o1, c1);
        const bool f2 = Alg::ProjectChainToAnotherAligment(ch, centre, right, index, hint, o2, c2);
        EXPECT_EQ(f1, f2);
        EXPECT_EQ(c1, c2);
        EXPECT_EQ(o1, o2);
    }
    // Both results start at 1, so the zeros below prove that a failed call clears them.
    double off = 1, chTo = 1;
    EXPECT_FALSE(Alg::ProjectChainToAnotherAligment(-10, centre, right, off, chTo));
    EXPECT_EQ(off, 0);
    EXPECT_EQ(chTo, 0);
    EXPECT_EQ(boxes->shown.size(), 1u) << "reported once, by the point at the chainage";
    EXPECT_FALSE(Alg::ProjectChainToAnotherAligment(10, centre, THzElements(), off, chTo));
}

}  // namespace
