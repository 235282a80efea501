#pragma once
// A plan as a consumer of the LandXML output rebuilds it: from the elements
// of the CoordGeom (Line, Curve, Spiral) alone, each from its own written
// attributes and points. A Line runs from its Start to its End; a Curve turns
// about its Center from its Start, the way rot says; a Spiral leaves its
// Start towards its PI, its curvature running linearly from radiusStart to
// radiusEnd over its length, its points by quadrature of the Fresnel
// integrals. The math is written here again on purpose, so that it checks
// the writer and the geometry helpers rather than repeats them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "tests/support/WrittenLandXml.h"

namespace PlanRebuild {

// A point of the plan: X east, Y north.
struct TXY {
    double x = 0, y = 0;
};

// The point s along a piece that leaves (x, y) at azimuth az (radians from +Y
// clockwise) with curvature k0 at its start, k1 at L (positive turning
// clockwise): Gauss-Legendre quadrature of (sin, cos) of the heading, which
// is quadratic in s, over panels of at most 5 m.
inline TXY Walk(double x, double y, double az, double k0, double k1, double L, double s) {
    static const double xi[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640};
    static const double wi[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                 0.2369268850561891};
    const double dk = L > 0.0 ? (k1 - k0) / L : 0.0;
    const int panels = 1 + static_cast<int>(std::fabs(s) / 5.0);
    const double h = s / panels;
    double sx = 0, sy = 0;
    for (int p = 0; p < panels; ++p) {
        for (int k = 0; k < 5; ++k) {
            const double t = (p + 0.5) * h + xi[k] * h / 2.0;
            const double th = az + k0 * t + dk * t * t / 2.0;
            sx += wi[k] * std::sin(th);
            sy += wi[k] * std::cos(th);
        }
    }
    return {x + sx * h / 2.0, y + sy * h / 2.0};
}

struct TElement {
    enum EKind { Line, Curve, Spiral } eKind = Line;
    std::string sTag;  // the start tag as written
    double dSta = 0;
    TXY start, end, center, pi;
    double dRadius = 0;                       // a Curve's radius attribute
    double dRadiusStart = 0, dRadiusEnd = 0;  // a Spiral's, 0 for INF
    double dLength = 0;                       // a Spiral's length attribute; a Line's or Curve's from its points
    double dRot = 1;                          // +1 cw, -1 ccw

    // The point s along the element.
    TXY At(double s) const {
        switch (eKind) {
            case Line: {
                const double d = std::hypot(end.x - start.x, end.y - start.y);
                if (d == 0.0) return start;
                return {start.x + (end.x - start.x) * s / d, start.y + (end.y - start.y) * s / d};
            }
            case Curve: {
                const double r = std::hypot(start.x - center.x, start.y - center.y);
                const double a = std::atan2(start.x - center.x, start.y - center.y) + dRot * s / r;
                return {center.x + r * std::sin(a), center.y + r * std::cos(a)};
            }
            case Spiral: {
                const double az = std::atan2(pi.x - start.x, pi.y - start.y);
                const double k0 = dRadiusStart == 0.0 ? 0.0 : dRot / dRadiusStart;
                const double k1 = dRadiusEnd == 0.0 ? 0.0 : dRot / dRadiusEnd;
                return Walk(start.x, start.y, az, k0, k1, dLength, s);
            }
        }
        return start;
    }
};

// The text of attribute sName in a start tag ("" when it has none).
inline std::string Attr(const std::string& sTag, const std::string& sName) {
    const auto p = sTag.find(" " + sName + "=\"");
    if (p == std::string::npos) return {};
    const auto b = p + sName.size() + 3;
    return sTag.substr(b, sTag.find('"', b) - b);
}

inline double Number(const std::string& sTag, const std::string& sName) {
    const std::string s = Attr(sTag, sName);
    EXPECT_FALSE(s.empty()) << sName << " in " << sTag;
    return s.empty() ? 0.0 : std::stod(s);
}

inline double Radius(const std::string& sTag, const std::string& sName) {
    const std::string s = Attr(sTag, sName);
    return s == "INF" ? 0.0 : Number(sTag, sName);
}

// The elements of the written lines: each start tag and the point lines
// after it ("<Start>N E</Start>").
inline std::vector<TElement> FromTags(const std::vector<std::string>& lines) {
    std::vector<TElement> v;
    for (const std::string& t : lines) {
        TElement e;
        if (t.rfind("<Line ", 0) == 0 || t.rfind("<Curve ", 0) == 0 || t.rfind("<Spiral ", 0) == 0) {
            e.eKind = t[1] == 'L' ? TElement::Line : t[1] == 'C' ? TElement::Curve : TElement::Spiral;
            e.sTag = t;
            e.dSta = Number(t, "staStart");
            e.dRot = Attr(t, "rot") == "ccw" ? -1.0 : 1.0;
            if (e.eKind == TElement::Curve) e.dRadius = Number(t, "radius");
            if (e.eKind == TElement::Spiral) {
                e.dRadiusStart = Radius(t, "radiusStart");
                e.dRadiusEnd = Radius(t, "radiusEnd");
                e.dLength = Number(t, "length");
            }
            v.push_back(e);
            continue;
        }
        if (v.empty() || t.empty() || t[0] != '<' || t[1] == '/') continue;
        const auto close = t.find('>');
        const std::string sName = t.substr(1, close - 1);
        TXY p;
        if (std::sscanf(t.c_str() + close + 1, "%lf %lf", &p.y, &p.x) != 2) continue;
        TElement& last = v.back();
        if (sName == "Start") last.start = p;
        if (sName == "End") last.end = p;
        if (sName == "Center") last.center = p;
        if (sName == "PI") last.pi = p;
    }
    for (TElement& e : v) {
        if (e.eKind == TElement::Line) e.dLength = std::hypot(e.end.x - e.start.x, e.end.y - e.start.y);
        if (e.eKind == TElement::Curve) {
            const double r = std::hypot(e.start.x - e.center.x, e.start.y - e.center.y);
            double a = e.dRot * (std::atan2(e.end.x - e.center.x, e.end.y - e.center.y) -
                                 std::atan2(e.start.x - e.center.x, e.start.y - e.center.y));
            const double kTwoPi = 2.0 * 3.14159265358979323846;
            a = std::fmod(a + 2.0 * kTwoPi, kTwoPi);
            e.dLength = r * a;
        }
    }
    return v;
}

// Writes hz whole with the plan writer into file and rebuilds it.
inline std::vector<TElement> Written(const THzElements& hz, const std::filesystem::path& file) {
    const std::vector<std::string> lines = WrittenTags(file, "<", [&] {
        double dStart = 0, dEnd = 0;
        return CLandXML::TagCoordGeomRegular(dStart, dEnd, hz, NO_VALUE, NO_VALUE);
    });
    std::vector<std::string> inside;
    bool bIn = false;
    for (const std::string& t : lines) {
        if (t.rfind("<CoordGeom", 0) == 0) bIn = true;
        if (t.rfind("</CoordGeom", 0) == 0) break;
        if (bIn) inside.push_back(t);
    }
    // Whether or not the writer frames it, the elements are what counts.
    return FromTags(bIn ? inside : lines);
}

}  // namespace PlanRebuild
