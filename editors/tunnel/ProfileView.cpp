/*
 * Turns the element table's text rows into numbers and works out which window of profile
 * coordinates the drawing shows. FromRows supplies the elements that Fit measures, Zoom derives a
 * new view from an existing one, and ArcSpan gives the angles for one arc. Nothing is kept between
 * calls.
 */
#include "editors/tunnel/ProfileView.h"

#include <algorithm>
#include <cmath>

#include "editors/tunnel/TovinSupport.h"
#include "framework/core/ST.h"

namespace ProfileView {

namespace {
double Num(const std::string& s) {
    try {
        return ST::StrToDbl(s);
    } catch (...) {
        return 0;  // the drawing passes over what it cannot read
    }
}
}  // namespace

TDrawElement FromRow(const TElementRow& r, const std::string& sLineText) {
    TDrawElement e;
    e.dStartX = Num(r[2]);
    e.dStartY = Num(r[3]);
    e.dEndX = Num(r[4]);
    e.dEndY = Num(r[5]);
    // Columns 8 to 10 are read only for arcs, so a line row keeps the radius 0 that marks it.
    if (r[1] != sLineText) {
        e.dCenterX = Num(r[9]);
        e.dCenterY = Num(r[10]);
        e.dRadius = Num(r[8]);
    }
    return e;
}

std::vector<TDrawElement> FromRows(const std::vector<TElementRow>& rows, const std::string& sLineText) {
    std::vector<TDrawElement> out;
    out.reserve(rows.size() + 1);
    for (const TElementRow& r : rows) out.push_back(FromRow(r, sLineText));
    if (out.empty()) out.emplace_back();
    return out;
}

TView Fit(const std::vector<TDrawElement>& elements, double dRatio) {
    double minX = 1e15, minY = 1e15, maxX = -1e15, maxY = -1e15;
    for (const TDrawElement& e : elements) {
        minX = std::min({minX, e.dStartX, e.dEndX});
        maxX = std::max({maxX, e.dStartX, e.dEndX});
        minY = std::min({minY, e.dStartY, e.dEndY});
        maxY = std::max({maxY, e.dStartY, e.dEndY});
    }
    if (elements.empty()) minX = minY = maxX = maxY = 0;
    if (!(dRatio > 0) || !std::isfinite(dRatio)) dRatio = 1;
    const double rx = maxX - minX, ry = maxY - minY, g = (rx - ry) * 0.5;
    // The shorter side grows until the area is square: X 0 to 20 and Y 0 to 10 give g = 5 and Y -5
    // to 15. In the other branch g is zero or negative, so subtracting it widens X.
    if (rx > ry) {
        maxY += g;
        minY -= g;
    } else {
        maxX -= g;
        minX += g;
    }
    minX -= 5;
    maxX += 5;
    // Around the centre, so that a profile off the origin stays in view.
    const double cy = (minY + maxY) / 2, half = (maxY - minY) / 2 + 5;
    TView v;
    v.dLeft = minX;
    v.dWidth = maxX - minX;
    // With that example and ratio 2, half is 15, the top 12.5 and the height -15 against a width
    // of 30, so both axes get the same scale.
    v.dTop = cy + half / dRatio;
    v.dHeight = -(2 * half / dRatio);
    return v;
}

TView Zoom(const TView& view, double dX, double dY, double dFactor) {
    TView v;
    v.dWidth = view.dWidth * dFactor;
    v.dHeight = -std::fabs(view.dHeight) * dFactor;
    v.dLeft = dX - v.dWidth / 2;
    v.dTop = dY - v.dHeight / 2;
    return v;
}

double ClickFactor(bool bShift, bool bCtrl) {
    // Tested first, because each single-key test below would match as well.
    if (bShift && bCtrl) return -1;
    if (bShift) return 1.5;
    if (bCtrl) return 0.5;
    return 1;
}

void ArcSpan(const TDrawElement& e, double& dStart, double& dSweep) {
    const double as = Global::Azimuth(e.dStartY - e.dCenterY, e.dStartX - e.dCenterX);
    const double ae = Global::Azimuth(e.dEndY - e.dCenterY, e.dEndX - e.dCenterX);
    // Clockwise arcs are drawn counter-clockwise from the end to the start.
    const double from = e.dRadius > 0 ? ae : as;
    const double to = e.dRadius > 0 ? as : ae;
    double sweep = to - from;
    // Equal angles become a full turn. A positive radius with the start at 90 degrees and the end
    // at 0 gives start 0 and sweep 90.
    if (sweep <= 0) sweep += 2 * Global::PI;
    dStart = from;
    dSweep = sweep;
}

}  // namespace ProfileView
