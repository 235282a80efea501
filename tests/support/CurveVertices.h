#pragma once
// The vertices the profile writer gives the circular curves of a profile read
// by a converter: each must lie between its curve's ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "framework/landxml/CLandXML.h"

struct TCurveVertex {
    double dChainage, dHeight;
};

// A circular curve of signed radius R (+ sag) and chainage length L that
// leaves (ch, h) at grade g1: its end, exit grade and vertex, exactly.
struct TShortCurve {
    double ch, h, g1, R, L;
    double hEnd, g2;
    TCurveVertex vertex;
};

inline TShortCurve ShortCurve(double ch, double h, double g1, double R, double L) {
    TShortCurve c{ch, h, g1, R, L, 0, 0, {}};
    const double t1 = std::atan(g1), s2 = std::sin(t1) + L / R;
    const double t2 = std::asin(s2);
    c.g2 = std::tan(t2);
    c.hEnd = h + R * (std::cos(t1) - std::cos(t2));
    const double x = std::cos(t1) * std::fabs(R) * std::tan(std::fabs(t2 - t1) / 2);
    c.vertex = {ch + x, h + g1 * x};
    return c;
}

// Rounds to the given decimals, as a listing prints.
inline double Printed(double d, int nDecimals) {
    const double f = std::pow(10.0, nDecimals);
    return std::round(d * f) / f;
}

// Writes vt as a ProfAlign into file and answers the CircCurve points in order.
inline std::vector<TCurveVertex> CircCurveVertices(const TVtElements& vt, const std::filesystem::path& file) {
    CLandXML::SetXmlFile(file.string());
    EXPECT_TRUE(CLandXML::TagLandXML(false));
    double dStart = 0, dEnd = 0;
    EXPECT_TRUE(CLandXML::TagProfAlign(dStart, dEnd, "P", vt, NO_VALUE, NO_VALUE));
    CLandXML::TagLandXML(true);
    EXPECT_TRUE(CLandXML::CloseFile());
    CLandXML::SetXmlFile("");
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::vector<TCurveVertex> v;
    std::string line;
    while (std::getline(s, line)) {
        const auto p = line.find("<CircCurve ");
        if (p == std::string::npos) continue;
        TCurveVertex c{};
        EXPECT_EQ(std::sscanf(line.c_str() + line.find('>', p) + 1, "%lf %lf", &c.dChainage, &c.dHeight), 2) << line;
        v.push_back(c);
    }
    return v;
}

// The one circular curve of vt has its vertex between its ends and on the
// entry tangent of c (within tol): a vertex beyond the curve moves every
// height a reader of the output makes. Answers the vertex.
inline TCurveVertex ExpectVertexInsideTheCurve(const TVtElements& vt, const std::filesystem::path& file,
                                               const TShortCurve& c, double tol) {
    const std::vector<TCurveVertex> got = CircCurveVertices(vt, file);
    EXPECT_EQ(got.size(), 1u);
    if (got.empty()) return {};
    const TCurveVertex v = got[0];
    EXPECT_GE(v.dChainage, c.ch - tol);
    EXPECT_LE(v.dChainage, c.ch + c.L + tol);
    EXPECT_NEAR(v.dHeight, c.h + c.g1 * (v.dChainage - c.ch), tol);
    return v;
}
