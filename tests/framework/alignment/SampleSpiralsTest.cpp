// Spirals written by other programs: each one's End recomputed from its
// Start, the tangent towards its PI, its length and its radii.
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "AlignmentTestEnv.h"
#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"

namespace {

namespace fs = std::filesystem;

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// "northing easting [elevation]" into a plane point.
bool ReadPoint(const pugi::xml_node& n, TPoint& p) {
    std::istringstream in(n.child_value());
    in.imbue(std::locale::classic());
    double northing = 0, easting = 0;
    if (!(in >> northing >> easting)) return false;
    p.dX = easting;
    p.dY = northing;
    return true;
}

pugi::xml_node Child(const pugi::xml_node& n, std::string_view name) {
    for (const pugi::xml_node& c : n.children())
        if (EndsWith(c.name(), name)) return c;
    return {};
}

// A radius attribute: "INF" (or absent) is none.
double Radius(const pugi::xml_node& n, const char* attr) {
    const std::string v = n.attribute(attr).value();
    if (v.empty() || v == "INF") return 0;
    return std::strtod(v.c_str(), nullptr);
}

struct Tally {
    int nSpirals = 0;
    int nOutliers = 0;  // End further than 1e-4 from ours
    double dWorst = 0;
    double dWorstPI = 0;
    std::string sWorst;
};

void CheckSpirals(const pugi::xml_node& node, const std::string& file, Tally& t) {
    for (const pugi::xml_node& n : node.children()) {
        if (EndsWith(n.name(), "Spiral") && std::string_view(n.attribute("spiType").value()) == "clothoid") {
            TPoint start, pi, end;
            ASSERT_TRUE(ReadPoint(Child(n, "Start"), start) && ReadPoint(Child(n, "PI"), pi) &&
                        ReadPoint(Child(n, "End"), end))
                << file << " line offset " << n.offset_debug();
            const double len = n.attribute("length").as_double();
            const double turn = std::string_view(n.attribute("rot").value()) == "cw" ? 1 : -1;
            const double rs = Radius(n, "radiusStart"), re = Radius(n, "radiusEnd");
            const double k0 = rs == 0 ? 0 : 1 / rs, k1 = re == 0 ? 0 : 1 / re;
            THzElement el;
            el.dStartX = start.dX;
            el.dStartY = start.dY;
            el.dStartAzimuth = GM::Azimuth(start, pi);
            el.dRadius = turn * (rs == 0 ? INFINITE_RADIUS : rs);
            el.dA = std::sqrt(len / std::fabs(k1 - k0));
            el.dLength = len;
            const TPoint got = Alg::GetCoordOnSpiral(len, el, turn * re, NO_VALUE);
            const double err = GM::Distance(got, end);
            // The PI follows from our end point and end tangent; the file's PI was
            // written from the producer's own geometry.
            const double errPI = GM::Distance(Alg::GetCurvePI(got, el), pi);
            EXPECT_LT(errPI, 1e-4) << file << " spiral at offset " << n.offset_debug();
            t.dWorstPI = std::max(t.dWorstPI, errPI);
            // A few Ends in one file sit off their own PI and tangent lengths by a
            // few 1e-4 (they were snapped to the next element); those are held to
            // a looser bound and counted.
            EXPECT_LT(err, 5e-4) << file << " spiral at offset " << n.offset_debug() << " length " << len << " radii "
                                 << rs << " " << re;
            if (err >= 1e-4) ++t.nOutliers;
            if (err > t.dWorst) {
                t.dWorst = err;
                t.sWorst = file;
            }
            ++t.nSpirals;
        }
        CheckSpirals(n, file, t);
    }
}

TEST(SampleSpirals, EndPointsAgreeWithOtherPrograms) {
    const fs::path folder = fs::path(KT_REFERENCE_DIR) / "samples" / "landxml";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no reference samples at " << folder;
    Tally t;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".xml") continue;
        pugi::xml_document doc;
        // Default parsing reads no DTD and fetches nothing.
        const pugi::xml_parse_result r = doc.load_file(entry.path().c_str());
        ASSERT_TRUE(r) << entry.path() << ": " << r.description();
        CheckSpirals(doc, entry.path().filename().string(), t);
        ++files;
    }
    ASSERT_GT(files, 0);
    EXPECT_GE(t.nSpirals, 118);
    EXPECT_LE(t.nOutliers, 6);
    std::cout << "checked " << t.nSpirals << " clothoids: " << t.nSpirals - t.nOutliers
              << " Ends within 1e-4, largest End deviation " << t.dWorst << " in " << t.sWorst
              << ", largest PI deviation " << t.dWorstPI << "\n";
}

}  // namespace
