#pragma once
// A profile as a consumer of the LandXML output rebuilds it: from the points
// of each ProfAlign in order (PVI, ParaCurve, CircCurve) alone. Grades are
// the lines between neighbouring points; a ParaCurve is the parabola of its
// length centred on its vertex between the grades on either side; a
// CircCurve the circle of its radius tangent to both. The math is written
// here again on purpose, so that it checks the writer rather than repeats it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/alignment/Alg.h"
#include "framework/alignment/AlignmentTypes.h"
#include "tests/support/WrittenLandXml.h"

namespace ProfileRebuild {

struct TPoint {
    enum EKind { Pvi, Para, Circ } eKind = Pvi;
    double ch = 0, h = 0;
    double dLength = 0, dRadius = 0;  // of a curve, as written
};

// A curve between its grades: where it starts and ends along the chainage.
struct TCurve {
    TPoint v;
    double g1 = 0, g2 = 0, c0 = 0, c1 = 0;
    double xc = 0, yc = 0, s = 0;  // circle: centre and +1 sag, -1 crest

    double HeightAt(double ch) const {
        if (v.eKind == TPoint::Para) {
            const double d = ch - c0;
            return v.h - g1 * (v.ch - c0) + g1 * d + (g2 - g1) / (2.0 * (c1 - c0)) * d * d;
        }
        const double dx = ch - xc;
        return yc - s * std::sqrt(std::max(0.0, v.dRadius * v.dRadius - dx * dx));
    }
};

class TProfile {
public:
    // The points of the first ProfAlign in the written lines (tags from the
    // point's tag on, as WrittenTags answers them).
    static TProfile FromTags(const std::vector<std::string>& tags) {
        TProfile p;
        for (const std::string& t : tags) {
            if (t.rfind("</ProfAlign", 0) == 0) break;
            TPoint q;
            if (t.rfind("<PVI>", 0) == 0)
                q.eKind = TPoint::Pvi;
            else if (t.rfind("<ParaCurve ", 0) == 0)
                q.eKind = TPoint::Para;
            else if (t.rfind("<CircCurve ", 0) == 0)
                q.eKind = TPoint::Circ;
            else
                continue;
            if (q.eKind != TPoint::Pvi) {
                q.dLength = Attr(t, "length");
                q.dRadius = std::fabs(Attr(t, q.eKind == TPoint::Para ? "desc" : "radius"));
            }
            EXPECT_EQ(std::sscanf(t.c_str() + t.find('>') + 1, "%lf %lf", &q.ch, &q.h), 2) << t;
            p.points.push_back(q);
        }
        p.Build();
        return p;
    }

    // Writes vt whole with the profile writer into file and rebuilds it.
    static TProfile Written(const TVtElements& vt, const std::filesystem::path& file) {
        const std::vector<std::string> tags = WrittenTags(file, "<", [&] {
            double dStart = 0, dEnd = 0;
            return CLandXML::TagProfAlign(dStart, dEnd, "P", vt, NO_VALUE, NO_VALUE);
        });
        std::vector<std::string> inside;
        bool bIn = false;
        for (const std::string& t : tags) {
            if (t.rfind("<ProfAlign", 0) == 0) bIn = true;
            if (bIn) inside.push_back(t);
            if (t.rfind("</ProfAlign", 0) == 0) break;
        }
        return FromTags(inside);
    }

    bool Empty() const { return points.size() < 2; }
    double Start() const { return points.front().ch; }
    double End() const { return points.back().ch; }

    // Where the points go back along the chainage, or -1.
    int GoesBackAt() const {
        for (std::size_t k = 1; k < points.size(); ++k)
            if (points[k].ch < points[k - 1].ch) return static_cast<int>(k);
        return -1;
    }

    double HeightAt(double ch) const {
        for (const TCurve& c : curves)
            if (ch >= c.c0 && ch <= c.c1) return c.HeightAt(ch);
        // On the grade line between the points around ch.
        auto it =
            std::upper_bound(points.begin(), points.end(), ch, [](double x, const TPoint& p) { return x < p.ch; });
        if (it == points.begin()) ++it;
        if (it == points.end()) --it;
        const TPoint& b = *it;
        const TPoint& a = *(it - 1);
        return a.h + (b.h - a.h) / (b.ch - a.ch) * (ch - a.ch);
    }

    std::vector<TPoint> points;
    std::vector<TCurve> curves;

private:
    static double Attr(const std::string& t, const std::string& sName) {
        const auto p = t.find(" " + sName + "=\"");
        EXPECT_NE(p, std::string::npos) << t;
        return p == std::string::npos ? 0.0 : std::stod(t.substr(p + sName.size() + 3));
    }

    void Build() {
        for (std::size_t k = 1; k + 1 < points.size(); ++k) {
            const TPoint& v = points[k];
            if (v.eKind == TPoint::Pvi) continue;
            TCurve c;
            c.v = v;
            const TPoint &a = points[k - 1], &b = points[k + 1];
            c.g1 = (v.h - a.h) / (v.ch - a.ch);
            c.g2 = (b.h - v.h) / (b.ch - v.ch);
            if (v.eKind == TPoint::Para) {
                c.c0 = v.ch - v.dLength / 2.0;
                c.c1 = v.ch + v.dLength / 2.0;
            } else {
                const double t1 = std::atan(c.g1), t2 = std::atan(c.g2);
                const double T = v.dRadius * std::tan(std::fabs(t2 - t1) / 2.0);
                c.c0 = v.ch - T * std::cos(t1);
                c.c1 = v.ch + T * std::cos(t2);
                c.s = c.g2 > c.g1 ? 1.0 : -1.0;
                const double h0 = v.h - T * std::sin(t1);
                c.xc = c.c0 - c.s * v.dRadius * std::sin(t1);
                c.yc = h0 + c.s * v.dRadius * std::cos(t1);
            }
            curves.push_back(c);
        }
    }
};

// The largest difference between the rebuilt profile and the heights the
// stored elements give, at each element's start, quarter points and end and
// every dStep along the stored profile's whole length.
inline double LargestDifference(const TProfile& p, const TVtElements& vt, double dStep = 1.0,
                                double* pWhere = nullptr) {
    std::vector<double> at;
    for (std::size_t i = 1; i < vt.size(); ++i) {
        const double L = std::fabs(vt[i].dLength);
        for (double f : {0.0, 0.25, 0.5, 0.75, 1.0}) at.push_back(vt[i].dChainage + f * L);
    }
    for (double ch = vt[1].dChainage; ch < at.back(); ch += dStep) at.push_back(ch);
    double dMost = 0.0;
    for (double ch : at) {
        // The ends as written may lie a rounding away from the stored ones.
        const double c = std::clamp(ch, p.Start(), p.End());
        const double dOff = std::fabs(p.HeightAt(c) - Alg::GetHeightFromVt(vt, c));
        if (dOff > dMost && pWhere) *pWhere = c;
        dMost = std::max(dMost, dOff);
    }
    return dMost;
}

}  // namespace ProfileRebuild
