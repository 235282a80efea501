#pragma once
// The vertices the profile writer gives the circular curves of a profile read
// by a converter: each must lie between its curve's ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "tests/support/WrittenLandXml.h"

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
    std::vector<TCurveVertex> v;
    for (const std::string& tag : WrittenTags(file, "<CircCurve ", [&] {
             double dStart = 0, dEnd = 0;
             return CLandXML::TagProfAlign(dStart, dEnd, "P", vt, NO_VALUE, NO_VALUE);
         })) {
        TCurveVertex c{};
        EXPECT_EQ(std::sscanf(tag.c_str() + tag.find('>') + 1, "%lf %lf", &c.dChainage, &c.dHeight), 2) << tag;
        v.push_back(c);
    }
    return v;
}

// A numbered profile listing of three rows around the short curve c, which
// follows a grade line of c.g1 from chainage 0 at height 100 and is followed
// by one that ends at twice c.ch: each row
// printed by sRowFormat (number, chainage, height, grade, radius, length),
// the grades to 4 decimals as listings print them.
inline std::string ShortCurveListing(const std::string& sHeader, const char* sRowFormat, const TShortCurve& c) {
    const auto row = [&](int n, double ch, double h, double g, double r, double len) {
        char buf[160];
        std::snprintf(buf, sizeof buf, sRowFormat, n, ch, h, Printed(g, 4), r, len);
        return std::string(buf);
    };
    return sHeader + row(1, 0, 100, c.g1, 0, c.ch) + row(2, c.ch, c.h, c.g1, c.R, -c.L) +
           row(3, c.ch + c.L, c.hEnd, c.g2, 0, c.ch - c.L);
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
