#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/crosssection/clsSuperelevation.h"
#include "tests/framework/crosssection/rail/RailTestSupport.h"

namespace RailTest {

// Straight along +Y from (x, y0), one element of length dLength.
inline THzElement Line(double dCh, double x, double y0, double dLength) {
    THzElement e;
    e.dStartChainage = dCh;
    e.dStartX = x;
    e.dStartY = y0;
    e.dLength = dLength;
    return e;
}

// Elements that only carry chainage and turn: enough for the cant rules,
// which read the signed radius of the element at a chainage.
inline THzElements Turns(const std::vector<std::pair<double, double>>& startAndRadius, double dEnd) {
    THzElements hz(1);
    for (std::size_t i = 0; i < startAndRadius.size(); ++i) {
        THzElement e;
        e.dStartChainage = startAndRadius[i].first;
        e.dRadius = startAndRadius[i].second;
        const double dNext = i + 1 < startAndRadius.size() ? startAndRadius[i + 1].first : dEnd;
        e.dLength = dNext - e.dStartChainage;
        hz.push_back(e);
    }
    return hz;
}

// One grade line from dCh on: height h + grade * (chainage - dCh).
inline TVtElements Grade(double dCh, double h, double dGrade, double dLength) {
    TVtElements vt(1);
    TVtElement e;
    e.dChainage = dCh;
    e.dHeight = h;
    e.dGrade = dGrade;
    e.dLength = dLength;
    vt.push_back(e);
    return vt;
}

// A cant file as the editor lays it out, from root attributes and station
// attribute texts (cants in millimetres, stations in metres).
inline std::string CantXml(const std::string& sRootAttrs, const std::vector<std::string>& stations) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--Application Ulmar version='1.3.0'-->\r\n"
        "<Cant name=\"Cant\" " +
        sRootAttrs + " version=\"1.3.0\">\r\n";
    for (const std::string& st : stations) s += "<CantStation " + st + "/>\r\n";
    return s + "</Cant>\r\n";
}

inline std::string Station(double dSta, const std::string& sRotation, double dCantMm,
                           const std::string& sInterpolation = "linear", double dWidthExcessMm = 0) {
    return "station=\"" + std::to_string(dSta) + "\" appliedCant=\"" + std::to_string(dCantMm) + "\" rotationPoint=\"" +
           sRotation + "\" cantInterpolation=\"" + sInterpolation + "\" widthExcess=\"" +
           std::to_string(dWidthExcessMm) + "\"";
}

inline std::string TwoRail(double dSta, double dLeftMm, double dRightMm) {
    return "station=\"" + std::to_string(dSta) + "\" appliedCantLeft=\"" + std::to_string(dLeftMm) +
           "\" appliedCantRight=\"" + std::to_string(dRightMm) + "\"";
}

inline std::string Root(const std::string& sWidthExcessType = "highestRail", const std::string& sCoPlane = "false",
                        const std::string& sGauge = "1.435000", const std::string& sBase = "1.500000") {
    return "gauge=\"" + sGauge + "\" superelevationBase=\"" + sBase + "\" rotationPoint=\"center\" coPlane=\"" +
           sCoPlane + "\" stationType=\"centreline\" widthExcessType=\"" + sWidthExcessType + "\"";
}

// Half the rail distance of a canted track, computed here from the geometry:
// the gauge is the hypotenuse over the cant base.
inline double HalfGauge(double dCant, double g = 1.435, double b = 1.5) {
    return std::sqrt(b * b - dCant * dCant) * 0.5 * g / b;
}

}  // namespace RailTest
