// Temporary bodies so that callers link while the geometry is written.
#include "framework/alignment/Alg.h"
#include "framework/core/ErrRecord.h"

namespace Alg {
namespace {
// Raises instead of returning a made-up value, so a caller gets an error and not a plausible 0 or
// point. [[noreturn]] is what lets the non-void bodies below end without a return statement; a
// version that could return would leave them without a result.
[[noreturn]] void NotYet() { Err::Raise(Err::kInvalidProcedureCall, "Not available yet"); }
}  // namespace
int32_t FindHzElementIndex(double, const THzElements&) { NotYet(); }
int32_t FindVtElementIndex(double, const TVtElements&) { NotYet(); }
eHzElementType GetHzElementType(const THzElement&) { NotYet(); }
// CheckAligmentHz calls this inside its per-element try block, so the raise is recorded there as a
// fault of that line element and the loop goes on.
TPoint GetCoordOnLine(double, const THzElement&) { NotYet(); }
TPoint GetCoordOnArc(double, const THzElement&) { NotYet(); }
TPoint GetCoordOnSpiral(double, const THzElement&, double, double) { NotYet(); }
TPoint GetCoordOnCubicParabola(double, bool, const THzElement&, const THzElement&) { NotYet(); }
TPoint GetCoordOnCubicParabolaAt(double, double, bool, const THzElement&, const THzElement&) { NotYet(); }
void ClothoidSeries(double, double&, double&) { NotYet(); }
// The raise comes before any write, so the output arguments keep whatever the caller put in them.
// The same holds for the other bodies here that take references.
bool GetCoordFromHzAligment(const THzElements&, double, TPoint&) { NotYet(); }
bool GetCoordFromHzAligment(const THzElements&, double, TPoint&, int32_t&) { NotYet(); }
std::array<THzElement, 2> GetSpiralData(const THzElement&, double) { NotYet(); }
eSpiralKind ClassifySpiralRadii(double, double) { NotYet(); }
// ClothoidStartAzimuth calls this inside its try block, so there the raise ends as an empty
// optional.
eSpiralKind GetSpiralKind(const THzElement&, double) { NotYet(); }
double GetSpiralEndRadius(const THzElement&, double, double, bool) { NotYet(); }
double SolveSpiralEndRadius(double, double, double, double, double, double) { NotYet(); }
double SolveSpiralStartRadius(double, double, double, double, double) { NotYet(); }
double GetSpiralTangentAngle(double, const THzElement&, double) { NotYet(); }
TPoint GetCurvePI(const TPoint&, const THzElement&) { NotYet(); }
TPoint GetArcCenter(const TPoint&, const TPoint&, double, double) { NotYet(); }
TPoint GetArcData(const TPoint&, double, double, double) { NotYet(); }
double GetHeightOnVtElement(const TVtElement&, double) { NotYet(); }
double GetHeightOnVtCircle(const TVtElement&, double) { NotYet(); }
double GetHeightFromVt(const TVtElements&, double) { NotYet(); }
bool GetChainageOffsetFromHz(double&, double&, const TPoint&, const THzElements&, int32_t, int32_t) { NotYet(); }
bool GetChainageOffsetFromHz(double&, double&, double&, const TPoint&, const THzElements&, int32_t, int32_t) {
  NotYet();
}
int32_t FindNearestHzElement(const TPoint&, const THzElements&, int32_t, int32_t) { NotYet(); }
void ProjectPointOnLine(const TPoint&, const THzElement&, double&, double&) { NotYet(); }
void ProjectPointOnArc(const TPoint&, const THzElement&, double&, double&) { NotYet(); }
bool ProjectPointOnSpiral(const TPoint&, const THzElement&, double, double, double&, double&) { NotYet(); }
bool ProjectPointOnCubicParabola(const TPoint&, const THzElement&, bool, const THzElement&, double&, double&) {
  NotYet();
}
bool SpiralLocalPoint(double, double, double&, double&, int&) { NotYet(); }
bool ProjectChainToAnotherAligment(double, const THzElements&, const THzElements&, double&, double&) { NotYet(); }
}  // namespace Alg

namespace CAligmentsDatas {
// Raises directly because NotYet sits in the unnamed namespace inside Alg and is not found by its
// plain name from here. The list is left unconverted.
bool ConvertVerticalDataToOrdexData(TVtElements&, bool) { Err::Raise(Err::kInvalidProcedureCall, "Not available yet"); }
}  // namespace CAligmentsDatas
