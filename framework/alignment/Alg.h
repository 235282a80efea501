#pragma once
// Geometry of horizontal and vertical alignments: element search, point and
// azimuth on lines, arcs, clothoids and cubic parabolas, transition helpers,
// heights, and the projection of points and chainages onto an alignment.
//
// Azimuths in radians from +Y clockwise; a positive radius turns clockwise;
// +-0.001 (INFINITE_RADIUS) and 0 count as infinite where a radius is tested
// for it; offsets are positive to the right of increasing chainage.
#include <array>
#include <cstdint>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"

namespace Alg {

// ---- element search -------------------------------------------------------

// Last element whose start chainage is below dChainage, or the first one equal
// to it; 1 before the first element, UBound beyond the last; 0 for a list of
// slot 0 only. Binary search: the elements are in chainage order.
int32_t FindHzElementIndex(double dChainage, const THzElements& hz);
int32_t FindVtElementIndex(double dChainage, const TVtElements& vt);
eHzElementType GetHzElementType(const THzElement& el);

// Chainages this close are one station: an end summed from a start and a
// length printed to the centimetre, the export window shown to the millimetre
// and a section printed to the centimetre differ by less (three half
// centimetres and half a millimetre). Used wherever a chainage meets a
// range's end.
inline constexpr double kSameStation = 0.016;

// ---- horizontal element geometry ------------------------------------------

TPoint GetCoordOnLine(double dDistance, const THzElement& el);
TPoint GetCoordOnArc(double dDistance, const THzElement& el);
// Point and tangent azimuth at dDistance along a clothoid. dNextRadius and
// dNextAzimuth may be NO_VALUE. Raises when the data give no point (A = 0 is
// not a failure: the start point).
TPoint GetCoordOnSpiral(double dDistance, const THzElement& el, double dNextRadius, double dNextAzimuth);
// End point (X, Y only, azimuth 0) of the cubic parabola el; dLength is the
// total transition length |A|; bFromTangent when it leaves a straight.
TPoint GetCoordOnCubicParabola(double dLength, bool bFromTangent, const THzElement& el, const THzElement& elNext);
// Point and tangent azimuth at dDistance along the cubic parabola el, by the
// same equation: from el's start on the tangent side, mirrored from elNext's
// start on the exit side.
TPoint GetCoordOnCubicParabolaAt(double dDistance, double dLength, bool bFromTangent, const THzElement& el,
                                 const THzElement& elNext);
// Unit clothoid at tangent angle dTau: x along the origin tangent, y inwards.
void ClothoidSeries(double dTau, double& x, double& y);
// Point and azimuth at a chainage of a whole alignment; false after a
// reported failure (pt unchanged).
// How the cubic parabola at index i is evaluated, as the LandXML writer
// writes it: from its own tangent when a straight (or nothing) lies before
// it, otherwise seen back from the next element's start (nNext). False for a
// parabola that ends the list after a curve, which nothing can place.
bool CubicParabolaFrame(const THzElements& hz, int32_t i, bool& bFromTangent, int32_t& nNext);
bool GetCoordFromHzAligment(const THzElements& hz, double dChainage, TPoint& pt);
// Same, starting the element search at nHint (a moving index for callers that
// walk increasing chainages); nHint is updated to the element used.
bool GetCoordFromHzAligment(const THzElements& hz, double dChainage, TPoint& pt, int32_t& nHint);
// Splits a transition into two pieces (indexes 0 and 1).
std::array<THzElement, 2> GetSpiralData(const THzElement& el, double dEndRadius);

// ---- transition and curve helpers -----------------------------------------

eSpiralKind ClassifySpiralRadii(double dRadiusStart, double dRadiusEnd);
eSpiralKind GetSpiralKind(const THzElement& el, double dOtherRadius);
double GetSpiralEndRadius(const THzElement& el, double dNextRadius, double dNextAzimuth, bool bStart);
double SolveSpiralEndRadius(double dAz1, double dAz2, double dRadius1, double dRadius2, double dA, double dLength);
double SolveSpiralStartRadius(double dAz1, double dAz2, double dRadiusPrev, double dRadiusEnd, double dA);
// The same where the transition's length is known: when the turn says it
// starts from a straight but it follows an arc turning its way, the length
// decides between that and an egg from the arc's radius (a turn from rounded
// azimuths cannot tell them apart over a short one).
double SolveSpiralStartRadius(double dAz1, double dAz2, double dRadiusPrev, double dRadiusEnd, double dA,
                              double dLength);
double GetSpiralTangentAngle(double dDistance, const THzElement& el, double dEndRadius);
TPoint GetCurvePI(const TPoint& ptEnd, const THzElement& el);
TPoint GetArcCenter(const TPoint& ptStart, const TPoint& ptEnd, double dRadius, double dLength);
TPoint GetArcData(const TPoint& ptStart, double dRadius, double dDistance, double dAzimuth);

// ---- vertical heights -----------------------------------------------------

double GetHeightOnVtElement(const TVtElement& el, double dDistance);
double GetHeightOnVtCircle(const TVtElement& el, double dDistance);
// The grade of a circular curve (length < 0) dDistance from its start.
double GetGradeOnVtCircle(const TVtElement& el, double dDistance);
// The grade of any vertical element dDistance from its start: a grade
// line's own, a parabola's grown by dDistance / R, a circle's slope there.
double GetGradeOnVtElement(const TVtElement& el, double dDistance);
// The element from dDistance along it on (0 <= dDistance <= its length):
// the same grade line, circle or parabola, started later.
TVtElement GetVtElementFrom(const TVtElement& el, double dDistance);
// Height of the profile at a chainage; 0 where it cannot be evaluated.
double GetHeightFromVt(const TVtElements& vt, double dChainage);

// ---- projection -----------------------------------------------------------

// The start points of elements nFirst..nLast prepared once (a k-d tree) for
// callers that project many points onto one alignment. Nearest answers
// exactly what FindNearestHzElement answers over that range.
class clsHzStartIndex {
public:
    clsHzStartIndex(const THzElements& hz, int32_t nFirst, int32_t nLast);
    int32_t Nearest(const TPoint& pt) const;
    int32_t First() const { return m_nFirst; }
    int32_t Last() const { return m_nLast; }

private:
    struct Node {
        double dX;
        double dY;
        int32_t nIndex;
    };
    void Build(size_t lo, size_t hi, int depth);
    void Search(size_t lo, size_t hi, int depth, const TPoint& pt, double& best, int32_t& bestIndex) const;
    std::vector<Node> m_nodes;
    int32_t m_nFirst;
    int32_t m_nLast;
};

// Chainage and offset of pt against elements nFirst..nLast; both outputs are
// always written, rounded to 3 decimals.
bool GetChainageOffsetFromHz(double& dChainage, double& dOffset, const TPoint& pt, const THzElements& hz,
                             int32_t nFirst, int32_t nLast);
// Form with a third output, always set to 0, for callers written against it.
bool GetChainageOffsetFromHz(double& dChainage, double& dOffset, double& dThird, const TPoint& pt,
                             const THzElements& hz, int32_t nFirst, int32_t nLast);
// Same, with the nearest start taken from a prepared index of hz.
bool GetChainageOffsetFromHz(double& dChainage, double& dOffset, const TPoint& pt, const THzElements& hz,
                             const clsHzStartIndex& index);
int32_t FindNearestHzElement(const TPoint& pt, const THzElements& hz, int32_t nFirst, int32_t nLast);
void ProjectPointOnLine(const TPoint& pt, const THzElement& el, double& dDistance, double& dOffset);
void ProjectPointOnArc(const TPoint& pt, const THzElement& el, double& dDistance, double& dOffset);
// False when the point has no foot point on the transition.
bool ProjectPointOnSpiral(const TPoint& pt, const THzElement& el, double dNextRadius, double dNextAzimuth,
                          double& dDistance, double& dOffset);
// False when the point has no foot point on the cubic parabola el.
bool ProjectPointOnCubicParabola(const TPoint& pt, const THzElement& el, bool bFromTangent, const THzElement& elNext,
                                 double& dDistance, double& dOffset);
// Foot point on the unit clothoid of a point (u, v) of its local frame.
bool SpiralLocalPoint(double u, double v, double& l, double& d, int& nSide);
// Chainage and offset on hzTo of the point at dChainage of hzFrom.
bool ProjectChainToAnotherAligment(double dChainage, const THzElements& hzFrom, const THzElements& hzTo,
                                   double& dOffset, double& dChainageTo);
// Same for callers that walk many chainages: indexTo prepared over all of
// hzTo, nHint the moving element index on hzFrom.
bool ProjectChainToAnotherAligment(double dChainage, const THzElements& hzFrom, const THzElements& hzTo,
                                   const clsHzStartIndex& indexTo, int32_t& nHint, double& dOffset,
                                   double& dChainageTo);

}  // namespace Alg
