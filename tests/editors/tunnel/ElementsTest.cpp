// One element from the entry boxes, the chain check, and the element table
// to and from the XML.
#include <gtest/gtest.h>

#include <sstream>

#include <cmath>

#include "editors/tunnel/TovinSupport.h"
#include "editors/tunnel/TunnelElements.h"
#include "framework/core/ST.h"
#include "tests/editors/tunnel/TunnelTestSupport.h"

namespace {

const std::string kLine = "ELM_TYPE_LINE";
const std::string kCurve = "ELM_TYPE_CURVE";

class ElementsTest : public TunnelTest::Fixture {
protected:
    // Runs the boxes; answers the row text and the box shown ("" when none).
    std::string Run(TElementRow& b, bool arc, std::string& box) {
        boxes->shown.clear();
        std::string row = Elements::GenerateElementString(b, arc, arc ? kCurve : kLine);
        box = boxes->shown.empty() ? "" : boxes->shown.back().sText;
        return row;
    }
    static std::string Fmt(double v) { return ST::DblToStr(v, 9); }
};

TElementRow Boxes(std::string sx, std::string sy, std::string ex, std::string ey, std::string r = "",
                  std::string cx = "", std::string cy = "") {
    return {"1", "", sx, sy, ex, ey, "", "", r, cx, cy};
}

TEST_F(ElementsTest, LinesGetTheirLengthAndRefuseZero) {
    struct C {
        TElementRow b;
        const char* box;
        const char* length;
    };
    C cases[] = {
        {Boxes("0", "0", "3", "4"), "", "5.000000"},
        {Boxes("1", "1", "1", "1"), "E_LENGTH0", "0.000000"},
        {Boxes("0", "0", "0.0000004", "0"), "E_LENGTH0", "0.000000"},
        {Boxes("0", "0", "0.000001", "0"), "", "0.000001"},
        {Boxes("0", "0", "", "1"), "E_NOTFILLALL", ""},
        {{"", "", "0", "0", "1", "1", "", "", "", "", ""}, "E_NOTFILLALL", ""},
    };
    for (C& c : cases) {
        std::string box;
        const std::string row = Run(c.b, false, box);
        EXPECT_EQ(box, c.box) << c.b[4];
        EXPECT_EQ(c.b[7], c.length);
        EXPECT_EQ(row.empty(), *c.box != 0);
    }
    TElementRow b = Boxes("0", "0", "3", "4");
    b[6] = "wall";
    std::string box;
    EXPECT_EQ(Run(b, false, box), "1\tELM_TYPE_LINE\t0\t0\t3\t4\twall\t5.000000\t\t\t");
}

TEST_F(ElementsTest, ArcCentreFromRadiusLiesOnTheRightSide) {
    // Chord (0,0)-(6,0), radius 5: the centre is 4 off the midpoint, to the
    // right of the direction of travel for a clockwise arc, to the left otherwise.
    struct C {
        const char* r;
        double cx, cy;
    };
    for (C c : {C{"5", 3, -4}, C{"-5", 3, 4}}) {
        TElementRow b = Boxes("0", "0", "6", "0", c.r);
        std::string box;
        const std::string row = Run(b, true, box);
        EXPECT_EQ(box, "") << c.r;
        EXPECT_NEAR(ST::StrToDbl(b[9]), c.cx, 1e-6);
        EXPECT_NEAR(ST::StrToDbl(b[10]), c.cy, 1e-6);
        EXPECT_EQ(row, std::string("1\tELM_TYPE_CURVE\t0\t0\t6\t0\t\t\t") + c.r + "\t" + b[9] + "\t" + b[10]);
    }
    // A half circle: both directions give the centre at the midpoint.
    for (const char* r : {"-5", "5"}) {
        TElementRow b = Boxes("5", "0", "-5", "0", r);
        std::string box;
        EXPECT_NE(Run(b, true, box), "") << box;
        EXPECT_EQ(b[9], "0.000000");
        EXPECT_EQ(b[10], "0.000000");
    }
    // A radius shorter than half the chord cannot reach both ends.
    TElementRow b = Boxes("0", "0", "6", "0", "2");
    std::string box;
    EXPECT_EQ(Run(b, true, box), "");
    EXPECT_EQ(box, "E_NOTOKARC");
}

TEST_F(ElementsTest, RadiusFromCentreTakesItsSignFromTheSide) {
    struct C {
        const char* cx;
        const char* cy;
        const char* box;
        double radius;  // expected, when accepted
    };
    const C cases[] = {
        {"3", "4", "", -5},           // left of (0,0)->(6,0): counter-clockwise
        {"3", "-4", "", 5},           // right: clockwise
        {"3", "0", "", 3},            // the midpoint: a clockwise half circle
        {"1", "0", "E_NOTOKARC", 0},  // on the chord line, not the midpoint
        {"3.00001", "4", "", -5},     // a hair off the bisector still passes
        {"3.001", "4", "E_NOTOKARC", 0},
    };
    for (const C& c : cases) {
        TElementRow b = Boxes("0", "0", "6", "0", "", c.cx, c.cy);
        std::string box;
        Run(b, true, box);
        EXPECT_EQ(box, c.box) << c.cx << " " << c.cy;
        if (!*c.box) {
            const double dStart = std::hypot(ST::StrToDbl(c.cx), ST::StrToDbl(c.cy));
            EXPECT_NEAR(std::fabs(ST::StrToDbl(b[8])), dStart, 1e-6);
            EXPECT_NEAR(ST::StrToDbl(b[8]), c.radius, 1e-4);
        }
    }
}

TEST_F(ElementsTest, SweepIsAtMostHalfATurn) {
    // Clockwise from S=(5,0) by theta around the origin: E at angle -theta.
    auto endAt = [](double theta) { return std::pair{5 * std::cos(-theta), 5 * std::sin(-theta)}; };
    struct C {
        double theta;
        const char* r;
        const char* box;
    };
    const double pi = 3.14159265358979;
    const C cases[] = {
        {pi / 2, "5", ""},          {pi + 0.0000005, "5", ""}, {pi + 0.000002, "5", "E_ARC180"},
        {pi / 2, "-5", "E_ARC180"},  // counter-clockwise the same ends sweep 3/2 pi
        {3 * pi / 2, "-5", ""},
    };
    for (const C& c : cases) {
        auto [ex, ey] = endAt(c.theta);
        TElementRow b = Boxes("5", "0", Fmt(ex), Fmt(ey), c.r, "0", "0");
        std::string box;
        Run(b, true, box);
        EXPECT_EQ(box, c.box) << c.theta << " r " << c.r;
    }
    // Start equal to end: no sweep, whatever radius or centre.
    for (TElementRow b : {Boxes("5", "0", "5", "0", "", "0", "0"), Boxes("5", "0", "5", "0", "5")}) {
        std::string box;
        EXPECT_EQ(Run(b, true, box), "");
        EXPECT_EQ(box, "E_ARC180");
    }
}

// A library of design profiles given as (name, [(kind, start, end)]).
struct El {
    const char* kind;
    const char* start;  // "Y X"
    const char* end;
};
void AddGeom(pugi::xml_node root, const char* name, std::initializer_list<El> els) {
    pugi::xml_node s = root.append_child("TunnelProfSurf");
    s.append_attribute("name") = name;
    pugi::xml_node g = s.append_child("TunnelCoordGeom");
    g.append_attribute("name") = name;
    for (const El& e : els) {
        pugi::xml_node n = g.append_child(e.kind);
        n.append_child("Start").text().set(e.start);
        n.append_child("End").text().set(e.end);
    }
}

TEST_F(ElementsTest, ChainCheckOverTheWholeLibrary) {
    struct C {
        const char* what;
        std::vector<std::vector<El>> profiles;
        bool ok;
    };
    const C cases[] = {
        {"closed chains", {{{"Line", "0 0", "0 5"}, {"Curve", "0 5", "0 0"}}, {{"Line", "1 1", "2 2"}}}, true},
        {"the second profile breaks",
         {{{"Line", "0 0", "0 5"}}, {{"Line", "0 0", "0 5"}, {"Line", "0 6", "0 7"}}},
         false},
        {"off by 1e-7", {{{"Line", "0 0", "0 5"}, {"Line", "0 5.0000001", "0 6"}}}, false},
        {"an element of another name still counts", {{{"Line", "0 0", "0 5"}, {"Other", "0 6", "0 7"}}}, false},
        {"the first element is never compared", {{{"Line", "9 9", "0 5"}}, {{"Line", "3 3", "0 1"}}}, true},
        // -999.99 is an ordinary coordinate, not "no previous element".
        {"a start X of -999.99", {{{"Line", "0 -999.99", "0 1"}, {"Line", "0 2", "0 3"}}}, false},
    };
    for (const C& c : cases) {
        pugi::xml_document lib;
        pugi::xml_node root = lib.append_child("root");
        int i = 0;
        for (const auto& p : c.profiles) {
            pugi::xml_node s = root.append_child("TunnelProfSurf");
            pugi::xml_node g = s.append_child("TunnelCoordGeom");
            g.append_attribute("name") = ++i;
            for (const El& e : p) {
                pugi::xml_node n = g.append_child(e.kind);
                n.append_child("Start").text().set(e.start);
                n.append_child("End").text().set(e.end);
            }
        }
        boxes->shown.clear();
        EXPECT_EQ(Elements::CheckElements(root), c.ok) << c.what;
        // The box names where the chain breaks (the windows' tests show the text).
        EXPECT_EQ(Shown(), c.ok ? std::vector<std::string>{} : std::vector<std::string>{"E_NOTOKELM\r\nE_NOTOKELM_AT"})
            << c.what;
    }
}

TEST_F(ElementsTest, TableToXmlAndBack) {
    pugi::xml_document lib;
    pugi::xml_node root = lib.append_child("root");
    AddGeom(root, "A", {});
    pugi::xml_node surf = root.child("TunnelProfSurf");
    TCurrentProfile cur{surf, surf.child("TunnelCoordGeom")};
    const std::vector<TElementRow> rows = {
        {"7", kLine, "-5", "0", "5", "0", "floor", "10.000000", "", "", ""},
        {"9", kCurve, "5", "0", "-5", "0", "", "", "-5.000000", "0.000000", "0.000000"},
        {"12", kCurve, "-5", "0", "-3", "-4", "x", "", "5", "0", "0"},
    };
    ASSERT_TRUE(Elements::SaveElementsToXMLDom(cur, rows, kLine));
    std::ostringstream xml;
    surf.print(xml, "", pugi::format_raw);
    EXPECT_EQ(
        xml.str(),
        "<TunnelProfSurf name=\"A\"><TunnelCoordGeom name=\"A\">"
        "<Line desc=\"floor\" length=\"10.000000\"><Start>0 -5</Start><End>0 5</End></Line>"
        "<Curve rot=\"ccw\" crvType=\"arc\" radius=\"5.000000\"><Start>0 5</Start><Center>0.000000 0.000000</Center><End>0 -5</End></Curve>"
        "<Curve rot=\"cw\" crvType=\"arc\" radius=\"5.000000\" desc=\"x\"><Start>0 -5</Start><Center>0 0</Center><End>-4 -3</End></Curve>"
        "</TunnelCoordGeom></TunnelProfSurf>");
    // Read back: numbered in order, the turn back in the radius's sign.
    std::vector<TElementRow> back;
    TCurrentProfile cur2;
    ASSERT_TRUE(Elements::FillElementsFromXMLDom(root, "A", kLine, kCurve, back, cur2));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], (TElementRow{"1", kLine, "-5", "0", "5", "0", "floor", "10.000000", "", "", ""}));
    EXPECT_EQ(back[1], (TElementRow{"2", kCurve, "5", "0", "-5", "0", "", "", "-5.000000", "0.000000", "0.000000"}));
    EXPECT_EQ(back[2][8], "5.000000");
    EXPECT_EQ(cur2.surf, surf);

    // "CCW" in capitals counts; a child that is neither Line nor Curve uses no number.
    pugi::xml_node g = cur2.geom;
    g.first_child().next_sibling().attribute("rot").set_value("CCW");
    g.insert_child_before("Spiral", g.first_child()).append_child("Start").text().set("0 0");
    ASSERT_TRUE(Elements::FillElementsFromXMLDom(root, "A", kLine, kCurve, back, cur2));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0][0], "1");
    EXPECT_EQ(back[1][8], "-5.000000");

    // An empty table bound to its profile empties the geometry.
    ASSERT_TRUE(Elements::SaveElementsToXMLDom(cur2, {}, kLine));
    EXPECT_FALSE(surf.child("TunnelCoordGeom").first_child());
    EXPECT_STREQ(surf.child("TunnelCoordGeom").attribute("name").value(), "A");

    // Not found: the box, and the rows stay.
    back = rows;
    EXPECT_FALSE(Elements::FillElementsFromXMLDom(root, "B", kLine, kCurve, back, cur2));
    EXPECT_EQ(back.size(), 3u);
    EXPECT_EQ(Shown().back(), "E_NOTFINDXMLELM");
    // A point text that cannot be split is an unexpected error.
    surf.child("TunnelCoordGeom").append_child("Line").append_child("Start").text().set("5");
    EXPECT_FALSE(Elements::FillElementsFromXMLDom(root, "A", kLine, kCurve, back, cur2));
    EXPECT_EQ(Shown().back().rfind("Unhandler Error in FillElementsFromXMLDom", 0), 0u);
}

}  // namespace
