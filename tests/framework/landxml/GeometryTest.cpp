// Horizontal geometry and stringline polylines: which elements a window
// takes, how each kind is written, where end points come from.
#include <pugixml.hpp>

#include <sstream>

#include "LxTestSupport.h"
#include "RoadFixture.h"

namespace {

using namespace lxtest;

class Geometry : public WriterTest {
protected:
    // Lines written by TagCoordGeomRegular, tabs removed; out chainages and
    // result kept in the members.
    std::vector<std::string> Regular(const THzElements& hz, double chS, double chE) {
        std::vector<std::string> l =
            Fragment([&] { bResult = CLandXML::TagCoordGeomRegular(dStart, dEnd, hz, chS, chE); });
        for (std::string& s : l) s.erase(0, s.find_first_not_of('\t'));
        return l;
    }
    static std::vector<std::string> Tags(const std::vector<std::string>& lines, const std::string& prefix) {
        std::vector<std::string> v;
        for (const std::string& s : lines)
            if (s.rfind(prefix, 0) == 0) v.push_back(s);
        return v;
    }
    double dStart = -1.0;
    double dEnd = -1.0;
    bool bResult = false;
};

// Four lines of 100 due north; element 3 starts 5 to the east of where
// element 2 ends, so an end point shows where it came from.
THzElements FourLines() {
    return {THzElement{}, Hz(0, 0, 0, 0, 0, 0, 100), Hz(100, 0, 100, 0, 0, 0, 100), Hz(200, 5, 200, 0, 0, 0, 100),
            Hz(300, 5, 300, 0, 0, 0, 100)};
}

TEST_F(Geometry, WindowTakesWholeElements) {
    struct Case {
        double chS, chE;
        std::vector<std::string> starts;
        double dStart, dEnd;
    } cases[] = {
        {NO_VALUE, NO_VALUE, {"0", "100", "200", "300"}, 0, 400},
        {150, NO_VALUE, {"100", "200", "300"}, 100, 400},  // a start inside an element takes all of it
        {NO_VALUE, 200, {"0", "100", "200"}, 0, 300},      // an end on an element's start takes that element
        {NO_VALUE, 250, {"0", "100", "200"}, 0, 300},
        // An element that starts where the window ends, a hair after it by rounding.
        {NO_VALUE, 199.996, {"0", "100", "200"}, 0, 300},
        {-50, 1000, {"0", "100", "200", "300"}, 0, 400},
    };
    for (const Case& c : cases) {
        const auto lines = Regular(FourLines(), c.chS, c.chE);
        std::vector<std::string> starts;
        for (const std::string& s : Tags(lines, "<Line ")) starts.push_back(s.substr(16, s.find('.') - 16));
        EXPECT_EQ(starts, c.starts) << c.chS << " " << c.chE;
        EXPECT_EQ(dStart, c.dStart);
        EXPECT_EQ(dEnd, c.dEnd);
        EXPECT_TRUE(bResult);
    }
}

TEST_F(Geometry, EndOfTheWindowComesFromTheElementItself) {
    // Element 2 inside the window ends where element 3 starts; as the last
    // element of the window it ends where its own length takes it.
    auto ends = [&](double chE) { return Tags(Regular(FourLines(), NO_VALUE, chE), "<End>"); };
    EXPECT_EQ(ends(NO_VALUE)[1], "<End>200.000000 5.000000</End>");
    EXPECT_EQ(ends(150).back(), "<End>200.000000 0.000000</End>");
}

TEST_F(Geometry, EmptyListWritesNothing) {
    EXPECT_TRUE(Regular({THzElement{}}, NO_VALUE, NO_VALUE).empty());
    EXPECT_FALSE(bResult);
    EXPECT_EQ(dStart, -1.0);
    EXPECT_EQ(dEnd, -1.0);
    EXPECT_TRUE(Regular({}, NO_VALUE, NO_VALUE).empty());
}

TEST_F(Geometry, HowEachElementIsWritten) {
    const std::string kept =
        "<Spiral length=\"0.0\" radiusStart=\"INF\" radiusEnd=\"INF\" rot=\"cw\" spiType=\"bloss\"/>";
    struct Case {
        THzElement el;
        std::string first;  // first line written for the element (empty: none)
    } cases[] = {
        {Hz(0, 0, 0, 0, 0, 0, 0), ""},  // zero length, no text: skipped
        {[&] {
             auto e = Hz(0, 0, 0, 0, 100, 50, 0, hkSpiralBloss);
             e.sDescription = kept;
             return e;
         }(),
         kept},
        {[&] {
             auto e = Hz(0, 0, 0, 0, 0, 50, 10, hkSpiralBloss);
             e.sDescription = kept;
             return e;
         }(),
         "<Line staStart=\"0.000000\">"},
        {[&] {
             auto e = Hz(0, 0, 0, 0, 100, 0, 10, hkSpiralCubic);
             e.sDescription = kept;
             return e;
         }(),
         "<Curve staStart=\"0.000000\" rot=\"cw\" crvType=\"arc\" radius=\"100.000000\">"},
        {Hz(0, 0, 0, 0, 100, 40, 10, hkLine), "<Line staStart=\"0.000000\">"},
        {Hz(0, 0, 0, 0, 0.001, 0, 10, hkArc),
         "<Curve staStart=\"0.000000\" rot=\"cw\" crvType=\"arc\" radius=\"0.001000\">"},
        {Hz(0, 0, 0, 0, -500, 0, 0.0005),
         "<Curve staStart=\"0.000000\" rot=\"ccw\" crvType=\"arc\" radius=\"500.000000\" length=\"0.000500\">"},
        {Hz(0, 0, 0, 0, -500, 0, 0.0011),
         "<Curve staStart=\"0.000000\" rot=\"ccw\" crvType=\"arc\" radius=\"500.000000\">"},
        {Hz(0, 0, 0, 0, -0.001, 100, 100),
         "<Spiral staStart=\"0.000000\" desc=\"TangentToCurve\" length=\"100.000000\" radiusStart=\"INF\" "
         "radiusEnd=\"100.000000\" rot=\"ccw\" spiType=\"clothoid\" constant=\"100.000000\">"},
    };
    for (const Case& c : cases) {
        const auto lines = Regular({THzElement{}, c.el}, NO_VALUE, NO_VALUE);
        EXPECT_EQ(lines.empty() ? std::string() : lines.front(), c.first);
    }
    // The clothoid turning left from a straight ends where the curvature
    // integrated along it ends (independent quadrature), with its PI on the
    // start tangent.
    const auto lines = Regular({THzElement{}, Hz(0, 0, 0, 0, -0.001, 100, 100)}, NO_VALUE, NO_VALUE);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "<PI>67.561113 0.000000</PI>");
    EXPECT_EQ(lines[3], "<End>97.528769 -16.371405</End>");
}

TEST_F(Geometry, ZeroLengthElementDoesNotMoveTheEnd) {
    THzElements hz = {THzElement{}, Hz(0, 0, 0, 0, 0, 0, 100), Hz(100, 0, 100, 0, 0, 0, 0)};
    EXPECT_EQ(Tags(Regular(hz, NO_VALUE, NO_VALUE), "<Line").size(), 1u);
    EXPECT_EQ(dEnd, 100.0);
}

TEST_F(Geometry, CubicParabolaTakesItsRadiiFromItsNeighbours) {
    const THzElement straight = Hz(0, 0, 0, 0, 0, 0, 100);
    const THzElement cubic = Hz(100, 0, 100, 0, 300, -60, 60);
    const THzElement arc = Hz(160, 6, 160, 0.2, 300, 0, 100);
    const std::string head = "<Spiral staStart=\"100.000000\" desc=\"\" length=\"60.000000\" ";
    // Inside the window: both radii from the neighbours.
    EXPECT_EQ(Tags(Regular({THzElement{}, straight, cubic, arc}, NO_VALUE, NO_VALUE), "<Spiral")[0],
              head + "radiusStart=\"INF\" radiusEnd=\"300.000000\" rot=\"cw\" spiType=\"cubic\">");
    // First of the list: an infinite start radius.
    EXPECT_EQ(Tags(Regular({THzElement{}, cubic, arc}, NO_VALUE, NO_VALUE), "<Spiral")[0],
              head + "radiusStart=\"INF\" radiusEnd=\"300.000000\" rot=\"cw\" spiType=\"cubic\">");
    const THzElement afterArc = Hz(0, 0, 0, 0, -200, 0, 100);
    EXPECT_EQ(Tags(Regular({THzElement{}, afterArc, cubic, arc}, NO_VALUE, NO_VALUE), "<Spiral")[0],
              head + "radiusStart=\"200.000000\" radiusEnd=\"300.000000\" rot=\"cw\" spiType=\"cubic\">");
    // Last of the window with its next element outside: its own radius at the
    // end, its end where the next element starts.
    THzElements hz = {THzElement{}, Hz(0, 0, 0, 0, 200, 0, 100), cubic, straight};
    hz[3].dStartChainage = 160;
    hz[3].dStartX = 7;
    hz[3].dStartY = 165;
    const auto lines = Regular(hz, NO_VALUE, 120);
    EXPECT_EQ(Tags(lines, "<Spiral")[0],
              head + "radiusStart=\"200.000000\" radiusEnd=\"300.000000\" rot=\"cw\" spiType=\"cubic\">");
    EXPECT_EQ(Tags(lines, "<End>").back(), "<End>165.000000 7.000000</End>");
    // Last of the list after a straight: its end from its own equation.
    const auto last = Regular({THzElement{}, straight, Hz(100, 0, 100, 0, 100, -60, 60)}, NO_VALUE, NO_VALUE);
    EXPECT_EQ(
        Tags(last, "<Spiral")[0],
        "<Spiral staStart=\"100.000000\" desc=\"\" length=\"60.000000\" radiusStart=\"INF\" radiusEnd=\"100.000000\" "
        "rot=\"cw\" spiType=\"cubic\">");
    EXPECT_EQ(Tags(last, "<End>").back(), "<End>160.000000 6.101250</End>");
    EXPECT_EQ(Reports(), 0u) << LastReport();
}

TEST_F(Geometry, CubicParabolaWithoutAFollowingElementStopsTheExport) {
    THzElements hz = {THzElement{}, Hz(0, 0, 0, 0, 200, 0, 100), Hz(100, 50, 80, 0.5, 200, -60, 60)};
    const std::string doc =
        Document([&] { bResult = CLandXML::TagCoordGeomRegular(dStart, dEnd, hz, NO_VALUE, NO_VALUE); });
    EXPECT_FALSE(bResult);
    EXPECT_FALSE(committed);
    EXPECT_TRUE(doc.empty());
    ASSERT_EQ(Reports(), 1u);
    EXPECT_NE(LastReport().find("CLandXML.TagCoordGeomRegular"), std::string::npos) << LastReport();
}

// ---- stringline polylines --------------------------------------------------

// n elements of 10 along a line to the north-east.
THzElements Chain(int n) {
    THzElements hz(1);
    for (int i = 0; i < n; ++i) hz.push_back(Hz(i * 10.0, i * 7.0, i * 7.0, 0.785398163397448, 0, 0, 10.0));
    return hz;
}

struct Polyline {
    std::vector<int> points;  // points of each IrregularLine
    std::vector<std::string> texts;
    std::vector<std::string> ends;
};

Polyline ParsePolylines(const std::string& doc) {
    Polyline p;
    pugi::xml_document d;
    d.load_buffer(doc.data(), doc.size());
    for (pugi::xml_node il : d.child("LandXML").children("IrregularLine")) {
        std::string t = il.child_value("PntList2D");
        p.texts.push_back(t);
        std::istringstream in(t);
        int n = 0;
        for (std::string w; in >> w;) ++n;
        p.points.push_back(n / 2);
        p.ends.push_back(il.child_value("End"));
    }
    return p;
}

TEST_F(Geometry, PolylinesOfTwentyFourSegments) {
    struct Case {
        int n;
        std::vector<int> points;
    } cases[] = {{1, {2}}, {25, {26}}, {26, {25, 3}}, {60, {25, 25, 13}}};
    for (const Case& c : cases) {
        const std::string doc =
            Document([&] { bResult = CLandXML::TagCoordGeomIrrLn(dStart, dEnd, Chain(c.n), NO_VALUE, NO_VALUE); });
        const Polyline p = ParsePolylines(doc);
        EXPECT_EQ(p.points, c.points) << c.n;
        EXPECT_TRUE(bResult);
        EXPECT_EQ(dStart, 0.0);
        EXPECT_EQ(dEnd, c.n * 10.0);
        // Neighbouring polylines share their boundary point; only a window of
        // one element ends without a blank.
        for (std::size_t k = 0; k < p.texts.size(); ++k) {
            EXPECT_EQ(p.texts[k].back() == ' ', c.n > 1) << c.n;
            if (k > 0) {
                std::istringstream prev(p.texts[k - 1]);
                std::vector<std::string> w;
                for (std::string s; prev >> s;) w.push_back(s);
                EXPECT_EQ(p.texts[k].rfind(w[w.size() - 2] + " " + w.back() + " ", 0), 0u) << c.n;
            }
        }
    }
}

TEST_F(Geometry, PolylineWindowEndsOneElementFurther) {
    THzElements hz = Chain(30);
    hz[11].dStartAzimuth = 0.0;  // element 11 runs north: its end shows it was computed
    const Polyline p = ParsePolylines(Document([&] { CLandXML::TagCoordGeomIrrLn(dStart, dEnd, hz, NO_VALUE, 95.0); }));
    ASSERT_EQ(p.points, std::vector<int>{12});
    EXPECT_EQ(p.ends.back(), "80.000000 70.000000");
    EXPECT_EQ(p.texts.back().substr(p.texts.back().size() - 20), "80.000000 70.000000 ");
    EXPECT_EQ(dEnd, 110.0);
}

TEST_F(Geometry, EmptyPolylineSetsNothing) {
    EXPECT_TRUE(Fragment([&] {
                    bResult = CLandXML::TagCoordGeomIrrLn(dStart, dEnd, {THzElement{}}, NO_VALUE, NO_VALUE);
                }).empty());
    EXPECT_FALSE(bResult);
    EXPECT_EQ(dStart, -1.0);
    EXPECT_EQ(dEnd, -1.0);
}

}  // namespace
