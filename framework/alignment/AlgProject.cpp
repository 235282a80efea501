// Projection of a plane point onto a horizontal alignment (chainage and
// offset), and of a chainage of one alignment onto another.
#include <algorithm>
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/alignment/ErrReport.h"
#include "framework/alignment/GM.h"
#include "framework/core/Checked.h"

namespace Alg {

namespace {

// Arc length at which the unit clothoid has turned by a right angle: l * l / 2 = pi / 2.
constexpr double kSqrtPi = 1.77245385090552;

// The azimuth is not filled in, so callers take it from the element.
TPoint StartOf(const THzElement& el) {
    TPoint p;
    p.dX = el.dStartX;
    p.dY = el.dStartY;
    return p;
}

// Three decimals, so 12.3456 becomes 12.346; exact halves follow the current floating-point
// rounding mode.
double Round3(double v) { return std::nearbyint(v * 1000.0) / 1000.0; }

double Normalized(double a) {
    GM::NormalizeAngle(a);
    return a;
}

// Unit-clothoid point at arc length l.
TPoint UnitClothoid(double l) {
    TPoint c;
    ClothoidSeries(l * l / 2.0, c.dX, c.dY);
    return c;
}

// The offset is signed, positive to the right of the direction of travel. A candidate stays
// invalid until ProjectOn has found its chainage within the element.
struct Candidate {
    bool bValid = false;
    double dChainage = 0.0;
    double dOffset = 0.0;
};

// Projection of pt onto element i of hz; nLast bounds where the next values
// of a clothoid come from.
Candidate ProjectOn(const TPoint& pt, const THzElements& hz, int32_t i, int32_t nLast) {
    Candidate c;
    const THzElement& el = Checked::At(hz, i);
    double along = 0.0, offset = 0.0;
    switch (GetHzElementType(el)) {
        case htLine:
            ProjectPointOnLine(pt, el, along, offset);
            break;
        case htArc:
            ProjectPointOnArc(pt, el, along, offset);
            break;
        case htClothoid: {
            double nextR = NO_VALUE, nextAz = NO_VALUE;
            // At nLast the following element is left out even if hz has one, and the end radius
            // then comes from the element's own values.
            if (i < nLast) {
                const THzElement& next = Checked::At(hz, i + 1);
                nextR = next.dRadius;
                nextAz = next.dStartAzimuth;
            }
            if (!ProjectPointOnSpiral(pt, el, nextR, nextAz, along, offset)) return c;
            break;
        }
        case htCubicParabola: {
            // Placed as the point at a chainage and the writer place it, at either end too.
            bool bFromTangent = true;
            int32_t nNext = i;
            if (!CubicParabolaFrame(hz, i, bFromTangent, nNext)) return c;
            if (!ProjectPointOnCubicParabola(pt, el, bFromTangent, hz[static_cast<size_t>(nNext)], along, offset))
                return c;
            break;
        }
        default:
            return c;
    }
    c.dChainage = el.dStartChainage + along;
    c.dOffset = offset;
    // Rounding first lets a foot a hair outside the element still count. For an element from 100
    // to 150, 150.0004 rounds to 150 and is accepted, while 150.0006 becomes 150.001 and is
    // refused.
    const double rounded = Round3(c.dChainage);
    c.bValid = rounded >= el.dStartChainage && rounded <= Round3(el.dStartChainage + el.dLength);
    return c;
}

}  // namespace

// This finds the nearest start point, not the nearest element, which is why ChainageOffsetFrom
// also tries the element before it. Both bounds are checked up front because the loop reads
// through a bare pointer. With <= the later element wins a tie, and clsHzStartIndex has to agree
// with that.
int32_t FindNearestHzElement(const TPoint& pt, const THzElements& hz, int32_t nFirst, int32_t nLast) {
    Checked::At(hz, nFirst);
    Checked::At(hz, nLast);
    int32_t best = nFirst;
    double bestD2 = INFINITY;
    const THzElement* p = hz.data();
    for (int32_t i = nFirst; i <= nLast; ++i) {
        const double dx = p[i].dStartX - pt.dX;
        const double dy = p[i].dStartY - pt.dY;
        const double d2 = dx * dx + dy * dy;
        if (d2 <= bestD2) {
            bestD2 = d2;
            best = i;
        }
    }
    return best;
}

// The vector to the point is split along and across the element's azimuth. From a start at (0, 0)
// with azimuth 0, the point (3, 4) gives distance 4 and offset 3. The distance may be negative or
// exceed the length; ProjectOn does the range check.
void ProjectPointOnLine(const TPoint& pt, const THzElement& el, double& dDistance, double& dOffset) {
    const TPoint s = StartOf(el);
    const double d = GM::Distance(s, pt);
    const double theta = GM::Azimuth(s, pt) - el.dStartAzimuth;
    dOffset = d * std::sin(theta);
    dDistance = d * std::cos(theta);
}

void ProjectPointOnArc(const TPoint& pt, const THzElement& el, double& dDistance, double& dOffset) {
    const double r = el.dRadius;
    const double absR = std::fabs(r);
    const double sgn = (r > 0.0) ? 1.0 : (r < 0.0 ? -1.0 : 0.0);
    // Azimuth from the start to the centre, a right angle to the side the arc turns to.
    const double kappa = Normalized(el.dStartAzimuth + sgn * GM::PI_HALF);
    const TPoint m = GM::PolarPoint(StartOf(el), kappa, absR);
    const double d = GM::Distance(m, pt);
    const double a = GM::Azimuth(m, pt);
    const double sigma = Normalized(kappa - GM::PI);
    double phi;
    if (r > 0.0) {
        // Nearer the centre means to the right on a right-hand arc and to the left on a left-hand
        // one, so the difference changes order to keep right positive.
        dOffset = absR - d;
        phi = a - sigma;
    } else {
        dOffset = d - absR;
        phi = sigma - a;
    }
    // A point just before the start comes out near a full turn: with radius 100, -0.01 rad becomes
    // about 6.273 and a distance of about 627.3, which ProjectOn refuses for an arc shorter than
    // that.
    GM::NormalizeAngle(phi);
    dDistance = absR * phi;
}

// Finds the foot of the perpendicular on a clothoid of parameter 1 that leaves the origin along u
// and curves towards positive v. It returns the arc length l, the distance d and the side, -1
// being the inner one. Negative or NaN u is refused, so callers must mirror such points first.
bool SpiralLocalPoint(double u, double v, double& l, double& d, int& nSide) {
    if (!(u >= 0.0) || !std::isfinite(v)) return false;
    TPoint p;
    p.dX = u;
    p.dY = v;
    // The abscissa is a close first guess for the arc length while the curve is still flat; the
    // cap stops the guess where the tangent has turned by a right angle.
    l = std::min(u, kSqrtPi);
    double tau = l * l / 2.0;
    TPoint c = UnitClothoid(l);
    double a = GM::Azimuth(c, p);
    d = GM::Distance(c, p);
    nSide = (a <= GM::PI_HALF - tau || a >= 3.0 * GM::PI_HALF - tau) ? -1 : 1;
    // At the origin the foot is the origin itself, and the steps below could not start from l = 0
    // because they divide by l.
    if (u < 1e-6) {
        l = 0.0;
        d = std::fabs(v);
        return true;
    }
    // A point on the inner side starts from its mirror image across the
    // tangent, which keeps the first step away from the centre of curvature.
    if (nSide == -1) a = GM::PI - 2.0 * tau - a;
    for (int pass = 0; pass < 6; ++pass) {
        // h is the angle between the direction to the point and the outward normal, so it vanishes
        // when the foot is right for a point outside.
        const double h = a - (GM::PI - tau);
        // Curvature at l on the unit clothoid is l itself. The curve is replaced by its circle of
        // radius 1 / l: the arctangent gives the angle at that circle's centre between the trial
        // foot and the point, and dividing by l turns it into an arc length.
        const double den = 1.0 + std::cos(h) * l * d;
        if (den == 0.0) return false;
        const double g = std::atan(std::sin(h) * l * d / den) / l;
        if (!std::isfinite(g)) return false;
        if (std::fabs(g) < 1e-8) return true;
        // The floor keeps l above zero for the next division.
        l = std::max(l - g, 1e-5);
        tau = l * l / 2.0;
        c = UnitClothoid(l);
        a = GM::Azimuth(c, p);
        d = GM::Distance(c, p);
    }
    // Six passes without settling count as failure, and ProjectOn then drops the element.
    return false;
}

// The clothoid's origin and its tangent azimuth beta are found first, the point is moved into that
// frame and scaled by 1 / A, SpiralLocalPoint finds the foot, and the result is scaled back and
// counted from the element's start.
bool ProjectPointOnSpiral(const TPoint& pt, const THzElement& el, double dNextRadius, double dNextAzimuth,
                          double& dDistance, double& dOffset) {
    const double rs = el.dRadius;
    const double dA = el.dA;
    const double len = el.dLength;
    const double alpha = el.dStartAzimuth;
    const double s = (rs > 0.0) ? 1.0 : (rs < 0.0 ? -1.0 : 0.0);
    const double re = GetSpiralEndRadius(el, dNextRadius, dNextAzimuth, true);
    const TPoint start = StartOf(el);

    enum class Case { FromTangent, ToTangent, Shrinks, Grows } kase;
    TPoint o = start;
    double beta = alpha;
    double ls = 0.0;  // origin to start, when the origin lies before the start
    double lo = 0.0;  // start to origin, when it lies beyond the end
    auto chordTo = [&](double tau, double& c, double& x, double& y) {
        ClothoidSeries(tau, x, y);
        x *= dA;
        y *= dA;
        c = std::sqrt(x * x + y * y);
    };
    if (std::fabs(rs) == INFINITE_RADIUS) {
        kase = Case::FromTangent;
    } else if (IsInfiniteRadius(re)) {
        kase = Case::ToTangent;
        const double tau = len * len / (2.0 * dA * dA);
        double c, x, y;
        chordTo(tau, c, x, y);
        // This angle is the complement of the chord's deflection, so tau + theta - pi / 2 is tau
        // less that deflection, the turn from the start tangent to the chord leading to the
        // origin.
        const double theta = std::atan(Checked::Div(x, y));
        o = GM::PolarPoint(start, Normalized(alpha + s * (tau + theta - GM::PI_HALF)), c);
        beta = Normalized(alpha + s * tau);
    } else if (std::fabs(rs) > std::fabs(re)) {
        kase = Case::Shrinks;
        // With A = 200, an end radius of 200 and length 100 the origin lies 100 before the start.
        ls = dA * dA / std::fabs(re) - len;
        const double tau = ls * ls / (2.0 * dA * dA);
        double c, x, y;
        chordTo(tau, c, x, y);
        const double delta = (x == 0.0 && y == 0.0) ? 0.0 : std::atan(Checked::Div(y, x));
        o = GM::PolarPoint(start, Normalized(alpha - s * tau + s * delta + GM::PI), c);
        beta = Normalized(alpha - s * tau);
    } else {
        kase = Case::Grows;
        lo = dA * dA / std::fabs(rs);
        const double tau = lo * lo / (2.0 * dA * dA);
        double c, x, y;
        chordTo(tau, c, x, y);
        const double theta = std::atan(Checked::Div(x, y));
        o = GM::PolarPoint(start, Normalized(alpha + s * (tau + theta - GM::PI_HALF)), c);
        beta = Normalized(alpha + s * tau);
    }
    // In these two cases distance from the origin grows against the direction of travel, so the
    // along component changes sign. The inner side stays on the same hand, and v needs no such
    // change.
    const bool backward = kase == Case::ToTangent || kase == Case::Grows;

    const double dx = pt.dX - o.dX;
    const double dy = pt.dY - o.dY;
    // w runs along the origin's tangent and r to its right; multiplying r by s makes v positive
    // towards the inner side for both turns.
    const double w = dx * std::sin(beta) + dy * std::cos(beta);
    const double r = dx * std::cos(beta) - dy * std::sin(beta);
    double u = Checked::Div(backward ? -w : w, dA);
    const double v = s * r / dA;
    bool beyond = false;
    // The point lies past the origin, where SpiralLocalPoint would refuse it. It is mirrored back
    // and the flag makes the distance count onwards from the origin instead of back from it.
    if (backward && u < 0.0) {
        u = -u;
        beyond = true;
    }
    double l = 0.0, d = 0.0;
    int side = 1;
    if (!SpiralLocalPoint(u, v, l, d, side)) return false;
    // For a right turn an inner point has side -1, giving +d * A, so right is positive as for
    // lines and arcs.
    dOffset = -s * side * d * dA;
    switch (kase) {
        case Case::FromTangent:
            dDistance = dA * l;
            break;
        case Case::ToTangent:
            dDistance = beyond ? len + dA * l : len - dA * l;
            break;
        // With A = 200 and ls = 100, a foot at l = 0.75 lies 150 from the origin and 50 from the
        // start.
        case Case::Shrinks:
            dDistance = dA * l - ls;
            break;
        case Case::Grows:
            dDistance = beyond ? lo + dA * l : lo - dA * l;
            break;
    }
    return std::isfinite(dDistance) && std::isfinite(dOffset);
}

bool ProjectPointOnCubicParabola(const TPoint& pt, const THzElement& el, bool bFromTangent, const THzElement& elNext,
                                 double& dDistance, double& dOffset) {
    const double total = std::fabs(el.dA);
    // A zero length or radius must be turned away here because f and k below are plain divisions.
    if (total == 0.0 || el.dRadius == 0.0) return false;
    // Newton on (C(d) - P) . C'(d) = 0 with C the same curve that the point
    // at a distance gives; d is the abscissa, which is what chainage runs by.
    const THzElement& ref = bFromTangent ? el : elNext;
    const double sa = std::sin(ref.dStartAzimuth);
    const double ca = std::cos(ref.dStartAzimuth);
    // These coefficients must match CubicAt, since the accepted foot is evaluated through it.
    const double f = 1.0 + 3.0 * total * total / (64.0 * el.dRadius * el.dRadius);
    const double k = f / (6.0 * el.dRadius * total);
    const double sgn = bFromTangent ? 1.0 : -1.0;  // abscissa direction along ref
    // Local frame: along = sgn * x, right = k x^3, x = d (tangent side) or
    // total - d (exit side).
    const double px = pt.dX - ref.dStartX;
    const double py = pt.dY - ref.dStartY;
    const double pAlong = px * sa + py * ca;
    const double pRight = px * ca - py * sa;
    auto xOf = [&](double dd) { return bFromTangent ? dd : total - dd; };
    const double dxdd = bFromTangent ? 1.0 : -1.0;
    // The first guess takes the point's own abscissa. On the exit side, with total 100 and pAlong
    // -40, dd is 60 and x is 40.
    double dd = bFromTangent ? pAlong : total + pAlong;
    for (int it = 0; it < 50; ++it) {
        const double x = xOf(dd);
        const double ca1 = sgn * x - pAlong;        // curve minus point, along
        const double cr1 = k * x * x * x - pRight;  // curve minus point, right
        const double da = sgn * dxdd;               // derivative of along by d
        const double dr = 3.0 * k * x * x * dxdd;   // derivative of right by d
        const double dr2 = 6.0 * k * x;             // second derivative (dxdd^2 = 1)
        // g is half the derivative of the squared distance and gp is the derivative of g. Where gp
        // is not positive a step would not lead towards a minimum, so the search gives up; NaN
        // fails the same test.
        const double g = ca1 * da + cr1 * dr;
        const double gp = da * da + dr * dr + cr1 * dr2;
        if (!(gp > 0.0)) return false;
        const double step = g / gp;
        dd -= step;
        if (!std::isfinite(dd)) return false;
        if (std::fabs(step) < 1e-10) {
            const TPoint c = GetCoordOnCubicParabolaAt(dd, total, bFromTangent, el, elNext);
            dDistance = dd;
            // The component across the tangent at the foot, positive to the right. The foot and
            // its azimuth come from the same routine that places points by chainage, so the two
            // directions agree.
            dOffset = (pt.dX - c.dX) * std::cos(c.dAzimuth) - (pt.dY - c.dY) * std::sin(c.dAzimuth);
            return std::isfinite(dOffset);
        }
    }
    return false;
}

namespace {

// Station and offset of pt from the nearest start k and its predecessor.
bool ChainageOffsetFrom(int32_t k, double& dChainage, double& dOffset, const TPoint& pt, const THzElements& hz,
                        int32_t nFirst, int32_t nLast) {
    Candidate c1;
    if (k > nFirst) c1 = ProjectOn(pt, hz, k - 1, nLast);
    const Candidate c2 = ProjectOn(pt, hz, k, nLast);
    bool found = true;
    if (c1.bValid && c2.bValid) {
        // The smaller absolute offset wins; on a tie the strict comparison keeps element k.
        const Candidate& best = (std::fabs(c1.dOffset) < std::fabs(c2.dOffset)) ? c1 : c2;
        dChainage = best.dChainage;
        dOffset = best.dOffset;
    } else if (c1.bValid) {
        dChainage = c1.dChainage;
        dOffset = c1.dOffset;
    } else if (c2.bValid) {
        dChainage = c2.dChainage;
        dOffset = c2.dOffset;
    } else {
        // With no valid foot, as in the gap outside a kink, the outputs still hold the start of k
        // and the plain distance to it, which has no sign. The false result is what tells callers
        // so.
        const THzElement& el = hz[static_cast<size_t>(k)];
        dChainage = el.dStartChainage;
        dOffset = GM::Distance(pt, StartOf(el));
        found = false;
    }
    dChainage = Round3(dChainage);
    dOffset = Round3(dOffset);
    return found;
}

}  // namespace

bool GetChainageOffsetFromHz(double& dChainage, double& dOffset, const TPoint& pt, const THzElements& hz,
                             int32_t nFirst, int32_t nLast) {
    const int32_t k = FindNearestHzElement(pt, hz, nFirst, nLast);
    return ChainageOffsetFrom(k, dChainage, dOffset, pt, hz, nFirst, nLast);
}

// The index must have been built from this same hz, because its positions are used directly as
// element numbers. It replaces just the nearest-start scan; the projection is shared with the
// other overload.
bool GetChainageOffsetFromHz(double& dChainage, double& dOffset, const TPoint& pt, const THzElements& hz,
                             const clsHzStartIndex& index) {
    Checked::At(hz, index.Last());
    const int32_t k = index.Nearest(pt);
    return ChainageOffsetFrom(k, dChainage, dOffset, pt, hz, index.First(), index.Last());
}

bool GetChainageOffsetFromHz(double& dChainage, double& dOffset, double& dThird, const TPoint& pt,
                             const THzElements& hz, int32_t nFirst, int32_t nLast) {
    dThird = 0.0;
    return GetChainageOffsetFromHz(dChainage, dOffset, pt, hz, nFirst, nLast);
}

// False has two meanings for the outputs. If the point could not be placed or an ErrRecord was
// caught, both are 0; if no foot was found, they hold the nearest start's chainage and distance.
bool ProjectChainToAnotherAligment(double dChainage, const THzElements& hzFrom, const THzElements& hzTo,
                                   double& dOffset, double& dChainageTo) {
    dOffset = 0.0;
    dChainageTo = 0.0;
    try {
        TPoint p;
        if (!GetCoordFromHzAligment(hzFrom, dChainage, p)) return false;
        double ch = 0.0, off = 0.0;
        const bool found = GetChainageOffsetFromHz(ch, off, p, hzTo, 1, UBound(hzTo));
        dChainageTo = ch;
        dOffset = off;
        return found;
    } catch (const ErrRecord&) {
        dOffset = 0.0;
        dChainageTo = 0.0;
        return false;
    }
}

// The hint refers to elements of hzFrom and the index to hzTo. Reusing the hint over rising
// chainages spares searches in hzFrom.
bool ProjectChainToAnotherAligment(double dChainage, const THzElements& hzFrom, const THzElements& hzTo,
                                   const clsHzStartIndex& indexTo, int32_t& nHint, double& dOffset,
                                   double& dChainageTo) {
    dOffset = 0.0;
    dChainageTo = 0.0;
    try {
        TPoint p;
        if (!GetCoordFromHzAligment(hzFrom, dChainage, p, nHint)) return false;
        double ch = 0.0, off = 0.0;
        const bool found = GetChainageOffsetFromHz(ch, off, p, hzTo, indexTo);
        dChainageTo = ch;
        dOffset = off;
        return found;
    } catch (const ErrRecord&) {
        dOffset = 0.0;
        dChainageTo = 0.0;
        return false;
    }
}

// ---- nearest start point ----------------------------------------------------

clsHzStartIndex::clsHzStartIndex(const THzElements& hz, int32_t nFirst, int32_t nLast)
    : m_nFirst(nFirst), m_nLast(nLast) {
    Checked::At(hz, nFirst);
    Checked::At(hz, nLast);
    for (int32_t i = nFirst; i <= nLast; ++i) {
        const THzElement& e = hz[static_cast<size_t>(i)];
        // Build reorders the nodes, so the element number has to travel with the coordinates.
        m_nodes.push_back(Node{e.dStartX, e.dStartY, i});
    }
    Build(0, m_nodes.size(), 0);
}

// Orders the nodes as a k-d tree without pointers: the middle node of a range splits it, by X at
// even depth and by Y at odd depth. Five nodes split at 2, leaving 0 to 1 and 3 to 4. Search must
// derive the same middle and axis, so both have to change together.
void clsHzStartIndex::Build(size_t lo, size_t hi, int depth) {
    if (hi - lo < 2) return;
    const size_t mid = lo + (hi - lo) / 2;
    const bool byX = depth % 2 == 0;
    std::nth_element(m_nodes.begin() + static_cast<std::ptrdiff_t>(lo),
                     m_nodes.begin() + static_cast<std::ptrdiff_t>(mid),
                     m_nodes.begin() + static_cast<std::ptrdiff_t>(hi),
                     [byX](const Node& a, const Node& b) { return byX ? a.dX < b.dX : a.dY < b.dY; });
    Build(lo, mid, depth + 1);
    Build(mid + 1, hi, depth + 1);
}

void clsHzStartIndex::Search(size_t lo, size_t hi, int depth, const TPoint& pt, double& best,
                             int32_t& bestIndex) const {
    if (lo >= hi) return;
    const size_t mid = lo + (hi - lo) / 2;
    const Node& n = m_nodes[mid];
    // The same arithmetic as the plain scan, so that ties fall the same way:
    // on equal distances the later element wins.
    const double dx = n.dX - pt.dX;
    const double dy = n.dY - pt.dY;
    const double d2 = dx * dx + dy * dy;
    if (d2 < best || (d2 == best && n.nIndex > bestIndex)) {
        best = d2;
        bestIndex = n.nIndex;
    }
    const bool byX = depth % 2 == 0;
    const double diff = byX ? pt.dX - n.dX : pt.dY - n.dY;
    // The half containing the point goes first, since a small best distance found early lets the
    // other half be skipped.
    const bool leftFirst = diff < 0.0;
    // Points beyond the splitting line lie at least |diff| away; ties must
    // still be visited.
    if (leftFirst) {
        Search(lo, mid, depth + 1, pt, best, bestIndex);
        if (diff * diff <= best) Search(mid + 1, hi, depth + 1, pt, best, bestIndex);
    } else {
        Search(mid + 1, hi, depth + 1, pt, best, bestIndex);
        if (diff * diff <= best) Search(lo, mid, depth + 1, pt, best, bestIndex);
    }
}

// Starting from infinity and m_nFirst gives the same answer as the plain scan when there are no
// nodes.
int32_t clsHzStartIndex::Nearest(const TPoint& pt) const {
    double best = INFINITY;
    int32_t bestIndex = m_nFirst;
    Search(0, m_nodes.size(), 0, pt, best, bestIndex);
    return bestIndex;
}

}  // namespace Alg
