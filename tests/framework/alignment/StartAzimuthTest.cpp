// Start azimuths recovered from end points, against an independent
// integration of the clothoid (tests/support/RefCurve.h) and closed forms of
// the circle.
#include <cmath>
#include <optional>
#include <string>

#include "AlignmentTestEnv.h"
#include "framework/alignment/StartAzimuth.h"

namespace {

using RefCurve::Curve;
constexpr double kPi = RefCurve::kPi;

double AngleErr(double a, double b) { return std::fabs(std::remainder(a - b, 2 * kPi)); }

TPoint Pt(double x, double y) {
    TPoint p;
    p.dX = x;
    p.dY = y;
    return p;
}

using StartAzimuth = AlignmentTest;

// The worked cases of a transition with A 100 and length 100 (coordinates to
// six decimals, so the answer holds to about 1e-7).
TEST_F(StartAzimuth, WorkedEntryAndExitTransitions) {
    struct Case {
        const char* name;
        TPoint p, q;
        double rs, re, expected;
    } cases[] = {
        {"entry, right", Pt(0, 0), Pt(97.528769, -16.371405), 0.001, 100, kPi / 2},
        {"entry, left", Pt(0, 0), Pt(97.528769, 16.371405), -0.001, -100, kPi / 2},
        // The turn of an infinite start radius comes from the end radius.
        {"entry, left, start radius 0", Pt(0, 0), Pt(97.528769, 16.371405), 0, -100, kPi / 2},
        {"entry, left, start radius +0.001", Pt(0, 0), Pt(97.528769, 16.371405), 0.001, -100, kPi / 2},
        {"exit, right", Pt(-97.528769, -16.371405), Pt(0, 0), 100, 0.001, kPi / 2 - 0.5},
        {"exit, left", Pt(-97.528769, 16.371405), Pt(0, 0), -100, 0.001, kPi / 2 + 0.5},
        {"exit, right, end radius 0", Pt(-97.528769, -16.371405), Pt(0, 0), 100, 0, kPi / 2 - 0.5},
    };
    for (const Case& c : cases) {
        const std::optional<double> az = Alg::ClothoidStartAzimuth(c.p, c.q, c.rs, c.re, 100, 100);
        ASSERT_TRUE(az) << c.name;
        EXPECT_NEAR(*az, c.expected, 2e-7) << c.name;
    }
}

// A transition made by integrating a linearly varying curvature from a known
// start azimuth; the routine must find that azimuth from the two end points.
TEST_F(StartAzimuth, ClothoidsOfEveryKindAndTurnAgainstQuadrature) {
    const double a = 120;
    int checked = 0;
    for (eSpiralKind kind : {skFromTangent, skToTangent, skRadiusGrows, skRadiusShrinks}) {
        for (double turn : {1.0, -1.0}) {
            // Tangent angle at the far end from the origin, up to past a right
            // angle between the chord and the origin tangent.
            for (double tauFar : {0.001, 0.2, 0.9, 1.6, 3.0, 4.2}) {
                for (double az0 : {0.0, 0.4, 2.9, 4.6, 6.2}) {
                    const double sFar = a * std::sqrt(2 * tauFar);
                    double sNear = 0;  // arc length from the origin to the end nearer to it
                    if (kind == skRadiusGrows || kind == skRadiusShrinks) sNear = sFar * 0.45;
                    const double len = sFar - sNear;
                    const double rFar = turn * a * a / sFar;
                    const double rNear = sNear == 0 ? turn * INFINITE_RADIUS : turn * a * a / sNear;
                    double rs = 0, re = 0;
                    switch (kind) {
                        case skFromTangent:
                            rs = rNear;
                            re = rFar;
                            break;
                        case skToTangent:
                            rs = rFar;
                            re = 0;
                            break;
                        case skRadiusGrows:
                            rs = rFar;
                            re = rNear;
                            break;
                        default:
                            rs = rNear;
                            re = rFar;
                            break;
                    }
                    const Curve ref{500, -300, az0, RefCurve::Curvature(rs), RefCurve::Curvature(re), len};
                    TPoint q;
                    ref.At(len, q.dX, q.dY);
                    SCOPED_TRACE(testing::Message()
                                 << "kind " << kind << " turn " << turn << " tau " << tauFar << " az " << az0);
                    const std::optional<double> az = Alg::ClothoidStartAzimuth(Pt(500, -300), q, rs, re, len, a);
                    ASSERT_TRUE(az);
                    EXPECT_LT(AngleErr(*az, az0), 1e-9);
                    // One turn at most moves the result: it stays close to 0..2pi.
                    EXPECT_GE(*az, -1e-9);
                    EXPECT_LE(*az, 2 * kPi + 1e-9);
                    ++checked;
                }
            }
        }
    }
    EXPECT_EQ(checked, 4 * 2 * 6 * 5);
}

TEST_F(StartAzimuth, ClothoidWithoutDirectionIsNotComputable) {
    const TPoint p = Pt(0, 0), q = Pt(97.528769, -16.371405);
    EXPECT_FALSE(Alg::ClothoidStartAzimuth(p, q, 0.001, 100, 100, 0)) << "parameter 0";
    EXPECT_FALSE(Alg::ClothoidStartAzimuth(p, q, 0.001, 100, 0, 100)) << "entry of length 0";
    EXPECT_FALSE(Alg::ClothoidStartAzimuth(p, q, 100, 0, 0, 100)) << "exit of length 0";
    EXPECT_FALSE(Alg::ClothoidStartAzimuth(p, q, 300, 200, 0, 100)) << "curve to curve of length 0";
    EXPECT_FALSE(Alg::ClothoidStartAzimuth(p, q, 200, 300, 0, 100)) << "curve to curve of length 0";
    EXPECT_TRUE(Log().empty()) << "the routine itself logs nothing";

    // Callers fall back on the chord and say so.
    const double az = Alg::StartAzimuthOrChord(Alg::ClothoidStartAzimuth(p, q, 0.001, 100, 100, 0), p, q,
                                               "the transition at 120.000");
    EXPECT_NEAR(az, kPi / 2 + std::atan(16.371405 / 97.528769), 1e-12);
    EXPECT_NE(Log().find("Msg Start azimuth of the transition at 120.000 cannot be computed from its end points; "
                         "the chord's is used\r\n"),
              std::string::npos)
        << Log();
    EXPECT_EQ(Alg::StartAzimuthOrChord(0.25, p, q, "x"), 0.25);
}

TEST_F(StartAzimuth, BothRadiiInfiniteIsAnEntryTransition) {
    // A transition of A 100 and length 100 from the origin, whatever the end
    // radius says: it turns by the length alone.
    const TPoint q = Pt(97.528769, -16.371405);
    for (double re : {0.0, 0.001}) {
        const std::optional<double> az = Alg::ClothoidStartAzimuth(Pt(0, 0), q, 0.001, re, 100, 100);
        ASSERT_TRUE(az);
        EXPECT_NEAR(*az, kPi / 2, 2e-7);
    }
}

// End point of an arc by its closed form: the chord 2|R| sin(L / 2|R|) leaves
// the start tangent at L / 2R.
TPoint ArcEnd(const TPoint& p, double az, double r, double len) {
    const double c = 2 * std::fabs(r) * std::sin(len / (2 * std::fabs(r)));
    const double chordAz = az + len / (2 * r);
    return Pt(p.dX + c * std::sin(chordAz), p.dY + c * std::cos(chordAz));
}

TEST_F(StartAzimuth, ArcsAgainstTheCircle) {
    int checked = 0;
    for (double r : {150.0, -150.0, 2500.0, -2500.0}) {
        // Deflections below, at and above half a circle.
        for (double turnFraction : {0.001, 0.3, 0.49, 0.51, 0.8, 0.95}) {
            for (double az0 : {0.0, 1.1, 3.3, 5.9}) {
                const double len = turnFraction * 2 * kPi * std::fabs(r);
                const TPoint p = Pt(-20, 40);
                const TPoint q = ArcEnd(p, az0, r, len);
                const std::optional<double> az = Alg::ArcStartAzimuthByLength(p, q, r, len);
                ASSERT_TRUE(az);
                EXPECT_LT(AngleErr(*az, az0), 1e-9) << "R " << r << " fraction " << turnFraction << " az " << az0;
                // The same arc run from its end point back to its start: its start
                // azimuth is this arc's end tangent turned round.
                if (turnFraction < 0.5) {
                    const double backwards = Alg::ArcStartAzimuth(p, q, r);
                    EXPECT_LT(AngleErr(backwards, az0 + len / r + kPi), 1e-9)
                        << "R " << r << " fraction " << turnFraction;
                }
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 4 * 6 * 4);
    EXPECT_TRUE(Log().empty()) << Log();
}

TEST_F(StartAzimuth, WorkedArcs) {
    struct Case {
        const char* name;
        TPoint p, q;
        double r, len, expected;
    } cases[] = {
        {"clockwise quarter", Pt(0, 0), Pt(100, -100), 100, 50 * kPi, kPi / 2},
        {"counter-clockwise quarter", Pt(0, 0), Pt(100, -100), -100, 50 * kPi, kPi},
        {"half circle, right", Pt(0, 0), Pt(0, -200), 100, 100 * 3.14159265358979, kPi / 2},
        {"half circle, left", Pt(0, 0), Pt(0, -200), -100, 100 * 3.14159265358979, 3 * kPi / 2},
        {"clockwise three quarters", Pt(0, 0), Pt(-100, -100), 100, 150 * kPi, kPi / 2},
    };
    for (const Case& c : cases) {
        const std::optional<double> az = Alg::ArcStartAzimuthByLength(c.p, c.q, c.r, c.len);
        ASSERT_TRUE(az) << c.name;
        EXPECT_LT(AngleErr(*az, c.expected), 1e-12) << c.name;
    }
    // The other direction of a chord: back along the arc from its second point.
    EXPECT_NEAR(Alg::ArcStartAzimuth(Pt(0, 0), Pt(100, 100), 100), 3 * kPi / 2, 1e-12);
    EXPECT_NEAR(Alg::ArcStartAzimuth(Pt(0, 0), Pt(100, 100), -100), kPi, 1e-12);
}

TEST_F(StartAzimuth, ArcWithoutRadiusOrWithAChordBeyondTheDiameter) {
    EXPECT_FALSE(Alg::ArcStartAzimuthByLength(Pt(0, 0), Pt(100, 0), 0, 100));
    EXPECT_EQ(Alg::ArcStartAzimuth(Pt(0, 0), Pt(100, 0), 0), 0.0);
    EXPECT_TRUE(Log().empty());

    // A chord of 300 on a radius of 100: half a circle, leaving the chord at a
    // right angle on the side of the turn, and a log line.
    std::optional<double> az = Alg::ArcStartAzimuthByLength(Pt(0, 0), Pt(300, 0), 100, 100);
    ASSERT_TRUE(az);
    EXPECT_LT(AngleErr(*az, 0), 1e-12);
    az = Alg::ArcStartAzimuthByLength(Pt(0, 0), Pt(300, 0), -100, 100);
    ASSERT_TRUE(az);
    EXPECT_LT(AngleErr(*az, kPi), 1e-12);
    EXPECT_LT(AngleErr(Alg::ArcStartAzimuth(Pt(0, 0), Pt(300, 0), 100), 3 * kPi / 2 + kPi / 2), 1e-12);
    const std::string log = Log();
    EXPECT_NE(log.find("Msg Arc from (0.000, 0.000) to (300.000, 0.000): its chord 300.000 is longer than the "
                       "diameter 200.000; taken as half a circle\r\n"),
              std::string::npos)
        << log;
}

}  // namespace
