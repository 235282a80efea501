#pragma once
// Random designs of known geometry, reproducible from a seed, for files
// written as a design program prints them: every value rounded to the
// decimals asked for. Roads of straights, clothoids of integer parameter and
// arcs; profiles of grade lines and vertical curves of integer parameter
// (parabolas) or radius (circles), some of them touching.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ChainCheck.h"

namespace PrintedDesign {

// The value as printed with nDecimals decimals.
inline std::string Fixed(double d, int nDecimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", nDecimals, d);
    return buf;
}

// Numbers in [lo, hi), the same on every platform (the engine's sequence is
// fixed, the standard distributions are not).
class TRandom {
public:
    explicit TRandom(unsigned nSeed) : gen(nSeed) {}
    double In(double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(gen()) / 4294967296.0); }
    bool OneIn(unsigned n) { return gen() % n == 0; }

private:
    std::mt19937 gen;
};

// One element of a road: curvature from k0 to k1 over len; A the clothoid
// parameter (0 for straights and arcs), R the radius of the arc a clothoid
// leads into or out of, or of the arc itself (0 for straights).
struct TPiece {
    double k0 = 0, k1 = 0, len = 0, A = 0, R = 0;
};
// Where a piece starts: chainage, point and azimuth (radians from +Y clockwise).
struct TStart {
    double ch = 0, x = 0, y = 0, az = 0;
};
struct TRoad {
    std::vector<TPiece> pieces;
    std::vector<TStart> starts;  // one more than pieces: the end
};

// The road of the pieces from the start s, each piece's start integrated
// from the one before.
inline TRoad RoadOf(const std::vector<TPiece>& pieces, TStart s) {
    TRoad road;
    road.pieces = pieces;
    for (const TPiece& p : pieces) {
        road.starts.push_back(s);
        const ChainCheck::TEnd e = ChainCheck::Integrate(s.x, s.y, s.az, p.k0, p.k1, p.len);
        s = {s.ch + p.len, e.x, e.y, e.az};
    }
    road.starts.push_back(s);
    return road;
}

// Straight, clothoid into an arc, the arc, clothoid out of it, for each of
// nCurves curves turning either way, and a last straight; parameters from 30
// to 300, so that the shortest ones printed as integers are off by more
// than 1 %.
inline TRoad Road(unsigned nSeed, int nCurves) {
    TRandom rnd(nSeed);
    std::vector<TPiece> pieces;
    for (int i = 0; i < nCurves; ++i) {
        pieces.push_back({0, 0, rnd.In(20, 300), 0, 0});
        const double A1 = rnd.In(30, 300);
        const double R = A1 * A1 / rnd.In(0.2 * A1, A1) * (rnd.OneIn(2) ? 1.0 : -1.0);
        const double A2 = A1 * rnd.In(0.8, 1.2);
        const double k = 1.0 / R;
        pieces.push_back({0, k, A1 * A1 / std::fabs(R), A1, R});
        pieces.push_back({k, k, rnd.In(0.1, 0.8) * std::fabs(R), 0, R});
        pieces.push_back({k, 0, A2 * A2 / std::fabs(R), A2, R});
    }
    pieces.push_back({0, 0, rnd.In(20, 300), 0, 0});
    return RoadOf(pieces, {rnd.In(1000, 2000), rnd.In(4e5, 5e5), rnd.In(4.4e6, 4.5e6), rnd.In(0, 6.28)});
}

// The radius a piece starts and ends at (0 for none).
inline double StartRadius(const TPiece& p) { return p.k0 != 0.0 ? 1.0 / p.k0 : 0.0; }
inline double EndRadius(const TPiece& p) { return p.k1 != 0.0 ? 1.0 / p.k1 : 0.0; }
inline bool IsTransition(const TPiece& p) { return p.A != 0.0; }
inline bool IsStraight(const TPiece& p) { return !IsTransition(p) && p.R == 0.0; }
inline bool IsArc(const TPiece& p) { return !IsTransition(p) && p.R != 0.0; }
inline bool IsEgg(const TPiece& p) { return IsTransition(p) && p.k0 != 0.0 && p.k1 != 0.0; }

// A road as a designer lays one out, for the round trip: clothoid parameters
// are integers (so that they print exactly); a quarter of the straights and
// arcs are short (0.5 to 10 m); curves follow one another as plain curves
// (transition, arc, transition), S-curves (the transition out of one arc runs
// straight into the transition into the next, turning the other way), egg
// transitions between two arcs turning the same way, and arcs without
// transitions. Radii from 40 to 3000. Without bEggs an egg's place takes a
// plain curve (for a format that cannot print one).
inline TRoad Plan(unsigned nSeed, int nCurves, bool bEggs = true) {
    TRandom rnd(nSeed);
    std::vector<TPiece> pieces;
    const auto straight = [&] {
        const double L = rnd.OneIn(4) ? rnd.In(0.5, 10) : rnd.In(20, 300);
        pieces.push_back({0, 0, L, 0, 0});
    };
    const auto arc = [&](double R) {
        const double L = rnd.OneIn(4) ? rnd.In(0.5, 10) : rnd.In(0.05, 0.6) * std::fabs(R);
        pieces.push_back({1 / R, 1 / R, L, 0, R});
    };
    // An integer parameter for a transition over the change of curvature dk,
    // about L long.
    const auto param = [](double L, double dk) { return std::max(1.0, std::round(std::sqrt(L / dk))); };
    const auto into = [&](double R) {
        const double A = param(rnd.In(0.2, 1.0) * std::sqrt(std::fabs(R)) * 6, 1 / std::fabs(R));
        pieces.push_back({0, 1 / R, A * A / std::fabs(R), A, R});
    };
    const auto outOf = [&](double R) {
        const double A = param(rnd.In(0.2, 1.0) * std::sqrt(std::fabs(R)) * 6, 1 / std::fabs(R));
        pieces.push_back({1 / R, 0, A * A / std::fabs(R), A, R});
    };
    const auto radius = [&] { return std::exp(rnd.In(std::log(40.0), std::log(3000.0))) * (rnd.OneIn(2) ? 1 : -1); };
    straight();
    for (int i = 0; i < nCurves;) {
        const unsigned kind = static_cast<unsigned>(rnd.In(0, 4));
        double R = radius();
        if (kind == 0) {  // plain curve
            into(R), arc(R), outOf(R), straight();
            ++i;
        } else if (kind == 1) {  // S-curve: two curves, no straight between
            into(R), arc(R), outOf(R);
            R = -std::copysign(std::fabs(radius()), R);
            into(R), arc(R), outOf(R), straight();
            i += 2;
        } else if (kind == 2 && !bEggs) {
            into(R), arc(R), outOf(R), straight();
            ++i;
        } else if (kind == 2) {  // egg from one arc to a tighter or a wider one turning the same way
            into(R), arc(R);
            const double f = rnd.In(0.3, 0.8);
            double m = std::fabs(R) * (rnd.OneIn(2) ? f : 1 / f);
            if (m < 40 || m > 3000) m = std::fabs(R) * (m < 40 ? 1 / f : f);  // the other way stays within
            const double R2 = std::copysign(m, R);
            const double dk = std::fabs(1 / R2 - 1 / R);
            double A = param(rnd.In(1, 60), dk);
            // Within a turn of a radian, as eggs are laid out.
            while (A > 1 && A * A * dk * (std::fabs(1 / R) + std::fabs(1 / R2)) / 2 > 1.0) A -= 1;
            pieces.push_back({1 / R, 1 / R2, A * A * dk, A, R2});
            arc(R2), outOf(R2), straight();
            i += 2;
        } else {  // an arc between straights
            arc(R), straight();
            ++i;
        }
    }
    return RoadOf(pieces, {rnd.In(0, 2000), rnd.In(4e5, 5e5), rnd.In(4.4e6, 4.5e6), rnd.In(0, 6.28)});
}

// A vertex of a profile: its curve's parameter (a parabola's length over its
// change of grade, or a circle's radius; 0 for none) and how far along the
// chainage its curve reaches before and after it.
struct TVertex {
    double c = 0, h = 0, dCurve = 0, dIn = 0, dOut = 0;
};
struct TProfile {
    std::vector<TVertex> v;
    std::vector<double> g;  // the grade after each vertex
};
enum class ECurve { Parabola, Circle };

// nVertices vertices, the inner ones with a curve of parameter in
// [dLeast, dMost); a third of the curves touch the next one (no grade line
// between them) unless bTouching is false. Changes of grade from dStepLeast
// to dStepMost (0.2 % to 4 % unless asked; small ones make short curves),
// grades within 6 %.
inline TProfile Profile(unsigned nSeed, int nVertices, ECurve eCurve, double dLeast, double dMost,
                        double dStepLeast = 0.002, double dStepMost = 0.04, bool bTouching = true) {
    TRandom rnd(nSeed);
    TProfile p;
    p.g.push_back(rnd.In(-0.04, 0.04));
    for (int k = 1; k < nVertices; ++k) {
        const double dStep = rnd.In(dStepLeast, dStepMost);
        double g = p.g.back() + (rnd.OneIn(2) ? -dStep : dStep);
        if (std::fabs(g) > 0.06) g = p.g.back() - (g - p.g.back());
        p.g.push_back(g);
    }
    p.v.resize(static_cast<std::size_t>(nVertices));
    for (std::size_t k = 1; k + 1 < p.v.size(); ++k) {
        TVertex& v = p.v[k];
        v.dCurve = rnd.In(dLeast, dMost);
        const double gi = p.g[k - 1], go = p.g[k];
        if (eCurve == ECurve::Parabola) {
            v.dIn = v.dOut = v.dCurve * std::fabs(go - gi) / 2.0;
        } else {
            const double ai = std::atan(gi), ao = std::atan(go);
            const double T = v.dCurve * std::tan(std::fabs(ao - ai) / 2.0);
            v.dIn = T * std::cos(ai);
            v.dOut = T * std::cos(ao);
        }
    }
    p.v[0].c = rnd.In(59000, 59001);
    p.v[0].h = rnd.In(400, 600);
    for (std::size_t k = 0; k + 1 < p.v.size(); ++k) {
        const bool bTouch = k > 0 && k + 2 < p.v.size() && rnd.OneIn(3) && bTouching;
        const double dGap = bTouch ? 0.0 : rnd.In(10, 300);
        const double dSpan = p.v[k].dOut + p.v[k + 1].dIn + dGap;
        p.v[k + 1].c = p.v[k].c + dSpan;
        p.v[k + 1].h = p.v[k].h + p.g[k] * dSpan;
    }
    return p;
}

// The heights of a profile: its vertices, grades after each and each inner
// vertex's curve parameter; gaps[k] the grade line between the curve at
// vertex k (or vertex 0) and the one at vertex k + 1 (0: they touch; the
// last 0: the profile ends where its last curve does).
inline TProfile Shaped(ECurve eCurve, double c0, double h0, const std::vector<double>& grades,
                       const std::vector<double>& params, const std::vector<double>& gaps) {
    TProfile p;
    p.g = grades;
    p.v.resize(grades.size() + 1);
    for (std::size_t k = 1; k + 1 < p.v.size(); ++k) {
        TVertex& v = p.v[k];
        v.dCurve = params[k - 1];
        const double gi = p.g[k - 1], go = p.g[k];
        if (eCurve == ECurve::Parabola) {
            v.dIn = v.dOut = v.dCurve * std::fabs(go - gi) / 2.0;
        } else {
            const double ai = std::atan(gi), ao = std::atan(go);
            const double T = v.dCurve * std::tan(std::fabs(ao - ai) / 2.0);
            v.dIn = T * std::cos(ai);
            v.dOut = T * std::cos(ao);
        }
    }
    p.v[0].c = c0;
    p.v[0].h = h0;
    for (std::size_t k = 0; k + 1 < p.v.size(); ++k) {
        const double dSpan = p.v[k].dOut + p.v[k + 1].dIn + gaps[k];
        p.v[k + 1].c = p.v[k].c + dSpan;
        p.v[k + 1].h = p.v[k].h + p.g[k] * dSpan;
    }
    return p;
}

// The design of the vertices given (as a listing seen prints them), each
// inner one with its curve's parameter or radius.
inline TProfile FromVertices(ECurve eCurve, const std::vector<double>& c, const std::vector<double>& h,
                             const std::vector<double>& params) {
    TProfile p;
    p.v.resize(c.size());
    for (std::size_t k = 0; k < c.size(); ++k) {
        p.v[k].c = c[k];
        p.v[k].h = h[k];
        if (k + 1 < c.size()) p.g.push_back((h[k + 1] - h[k]) / (c[k + 1] - c[k]));
    }
    for (std::size_t k = 1; k + 1 < p.v.size(); ++k) {
        TVertex& v = p.v[k];
        v.dCurve = params[k - 1];
        const double gi = p.g[k - 1], go = p.g[k];
        if (eCurve == ECurve::Parabola) {
            v.dIn = v.dOut = v.dCurve * std::fabs(go - gi) / 2.0;
        } else {
            const double ai = std::atan(gi), ao = std::atan(go);
            const double T = v.dCurve * std::tan(std::fabs(ao - ai) / 2.0);
            v.dIn = T * std::cos(ai);
            v.dOut = T * std::cos(ao);
        }
    }
    return p;
}

// A random design of 1 to 8 curves mixing what goes wrong in prints: small
// changes of grade (0.02 % to 0.2 %) beside usual ones (to 4 %), short
// parameters (300 to 1000, which with small changes make curves of 6 cm to
// 2 m) beside usual ones (2000 to 30000), curves touching the next one, grade
// lines under 5 m, and profiles that end where their last curve does. With
// bIntegers the parameters are integers, as a listing prints them.
inline TProfile Mixed(unsigned nSeed, ECurve eCurve, bool bIntegers = false) {
    TRandom rnd(nSeed * 7919u + 17u);
    const int nCurves = 1 + static_cast<int>(rnd.In(0, 8));
    std::vector<double> grades{rnd.In(-0.04, 0.04)}, params, gaps;
    for (int k = 0; k < nCurves; ++k) {
        const double dStep = rnd.OneIn(3) ? rnd.In(0.0002, 0.002) : rnd.In(0.002, 0.04);
        double g = grades.back() + (rnd.OneIn(2) ? -dStep : dStep);
        if (std::fabs(g) > 0.06) g = grades.back() - (g - grades.back());
        grades.push_back(g);
        const double K = rnd.OneIn(4) ? rnd.In(300, 1000) : rnd.In(2000, 30000);
        params.push_back(bIntegers ? std::round(K) : K);
    }
    for (int k = 0; k <= nCurves; ++k) {
        const bool bInner = k > 0 && k < nCurves;
        if (bInner && rnd.OneIn(3))
            gaps.push_back(0.0);
        else if (k == nCurves && rnd.OneIn(3))
            gaps.push_back(0.0);
        else
            gaps.push_back(rnd.OneIn(4) ? rnd.In(0.5, 5) : rnd.In(10, 300));
    }
    return Shaped(eCurve, rnd.In(1000, 60000), rnd.In(100, 900), grades, params, gaps);
}

// The design's height at ch (within its first and last vertex).
inline double HeightAt(const TProfile& p, ECurve eCurve, double ch) {
    std::size_t k = 0;
    while (k + 2 < p.v.size() && ch > p.v[k + 1].c) ++k;
    // ch lies between vertex k and k + 1: on the curve of either or the
    // grade line between.
    for (const std::size_t j : {k, k + 1}) {
        const TVertex& v = p.v[j];
        if (v.dCurve == 0.0 || ch < v.c - v.dIn || ch > v.c + v.dOut) continue;
        const double gi = p.g[j - 1], go = p.g[j];
        const double c0 = v.c - v.dIn, h0 = v.h - v.dIn * gi, s = ch - c0;
        if (eCurve == ECurve::Parabola) return h0 + gi * s + (go - gi) / (2.0 * (v.dIn + v.dOut)) * s * s;
        const double t1 = std::atan(gi), sag = go > gi ? 1.0 : -1.0;
        const double xc = c0 - sag * v.dCurve * std::sin(t1), yc = h0 + sag * v.dCurve * std::cos(t1);
        return yc - sag * std::sqrt(v.dCurve * v.dCurve - (ch - xc) * (ch - xc));
    }
    return p.v[k].h + p.g[k] * (ch - p.v[k].c);
}

}  // namespace PrintedDesign
