#pragma once
#include <vector>

#include "editors/tunnel/TunnelElements.h"

// The view of the design-profile drawing in the profile's own coordinates
// (X right, Y up): fitting to the elements, zooming around a point, and the
// angles of an arc as drawn.
namespace ProfileView {

struct TDrawElement {
    double dStartX = 0, dStartY = 0, dEndX = 0, dEndY = 0;
    double dCenterX = 0, dCenterY = 0, dRadius = 0;  // radius 0: a line
};

// Left, top (the largest Y shown), width, height (negative: Y grows upward).
struct TView {
    double dLeft = 0, dTop = 0, dWidth = 1, dHeight = -1;
    double CenterX() const { return dLeft + dWidth * 0.5; }
    double CenterY() const { return dTop + dHeight * 0.5; }
};

// The rows of the element table as drawn (one element of zeros when empty).
std::vector<TDrawElement> FromRows(const std::vector<TElementRow>& rows, const std::string& sLineText);
TDrawElement FromRow(const TElementRow& row, const std::string& sLineText);
// Fits the view to the elements' start and end points with a margin of 5;
// ratio is the picture's width / height.
TView Fit(const std::vector<TDrawElement>& elements, double dRatio);
// The view centred on (x, y) with the current extents times the factor.
TView Zoom(const TView& view, double dX, double dY, double dFactor);
// Factor of a click by the keys held: Shift 1.5, Ctrl 0.5, both -1 (fit), else 1.
double ClickFactor(bool bShift, bool bCtrl);
// Counter-clockwise start and sweep (radians, from +X) of an arc as drawn.
void ArcSpan(const TDrawElement& e, double& dStart, double& dSweep);

}  // namespace ProfileView
