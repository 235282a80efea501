// Profiles, stringline layers and the frame elements.
#include "LxTestSupport.h"
#include "RoadFixture.h"

namespace {

using namespace lxtest;

class Writer : public WriterTest {
protected:
    std::vector<std::string> Untabbed(const std::function<void()>& body) {
        std::vector<std::string> l = Fragment(body);
        for (std::string& s : l) s.erase(0, s.find_first_not_of('\t'));
        return l;
    }
    std::vector<std::string> Profile(const TVtElements& vt, double chS = NO_VALUE, double chE = NO_VALUE,
                                     bool bIrr = false) {
        dStart = dEnd = -1.0;
        return Untabbed([&] {
            bResult = bIrr ? CLandXML::TagProfAlignIrrLn(dStart, dEnd, "P", vt, chS, chE)
                           : CLandXML::TagProfAlign(dStart, dEnd, "P", vt, chS, chE);
        });
    }
    double dStart = -1.0;
    double dEnd = -1.0;
    bool bResult = false;
};

constexpr double N = NULL_VALUE;

// Grade lines of 100, every 100 from 0, heights 10, 11, ...; null where asked.
TVtElements Grades(std::vector<double> heights) {
    TVtElements vt(1);
    for (std::size_t i = 0; i < heights.size(); ++i) vt.push_back(Vt(i * 100.0, heights[i], 0.01, 0, 100));
    return vt;
}

TEST_F(Writer, ProfilesThatWriteNothing) {
    const TVtElements cases[] = {{}, {TVtElement{}}, Grades({N, N, N}), Grades({N, N, 12})};
    for (bool bIrr : {false, true})
        for (const TVtElements& vt : cases) {
            EXPECT_TRUE(Profile(vt, NO_VALUE, NO_VALUE, bIrr).empty());
            EXPECT_TRUE(bResult);
            EXPECT_EQ(dStart, -1.0);
            EXPECT_EQ(dEnd, -1.0);
        }
}

TEST_F(Writer, NullHeightsSplitTheProfile) {
    EXPECT_EQ(Profile(Grades({N, 11, 12, N, 14, 15, N, N, 18, 19})),
              (std::vector<std::string>{"<ProfAlign name=\"P\">", "<PVI>100.000000 11.000000</PVI>",
                                        "<PVI>200.000000 12.000000</PVI>", "</ProfAlign>", "<ProfAlign name=\"P_1\">",
                                        "<PVI>400.000000 14.000000</PVI>", "<PVI>500.000000 15.000000</PVI>",
                                        "</ProfAlign>", "<ProfAlign name=\"P_2\">", "<PVI>800.000000 18.000000</PVI>",
                                        "<PVI>900.000000 19.000000</PVI>", "<PVI>1000.000000 20.000000</PVI>",
                                        "</ProfAlign>"}));
    EXPECT_EQ(dStart, 0.0);  // the window's first element, though it has no height
    EXPECT_EQ(dEnd, 1000.0);
    // A gap followed by the last element alone ends the profile there.
    EXPECT_EQ(Profile(Grades({10, 11, N, 13})),
              (std::vector<std::string>{"<ProfAlign name=\"P\">", "<PVI>0.000000 10.000000</PVI>",
                                        "<PVI>100.000000 11.000000</PVI>", "</ProfAlign>"}));
    // The points of a stringline: no closing point, same splits.
    EXPECT_EQ(Profile(Grades({10, N, 12, 13}), NO_VALUE, NO_VALUE, true),
              (std::vector<std::string>{"<ProfAlign name=\"P\">", "<PVI>0.000000 10.000000</PVI>", "</ProfAlign>",
                                        "<ProfAlign name=\"P_1\">", "<PVI>200.000000 12.000000</PVI>",
                                        "<PVI>300.000000 13.000000</PVI>", "</ProfAlign>"}));
    EXPECT_EQ(dStart, -1.0);
}

TEST_F(Writer, ProfileWindowReachesTwoElementsPastItsEnd) {
    const TVtElements vt = Grades({10, 11, 12, 13, 14, 15});
    struct Case {
        double chS, chE;
        std::string first, last;
    } cases[] = {
        {NO_VALUE, 250, "<PVI>0.000000 10.000000</PVI>", "<PVI>500.000000 15.000000</PVI>"},
        {NO_VALUE, 350, "<PVI>0.000000 10.000000</PVI>", "<PVI>600.000000 16.000000</PVI>"},
        {NO_VALUE, 450, "<PVI>0.000000 10.000000</PVI>", "<PVI>600.000000 16.000000</PVI>"},
        {150, NO_VALUE, "<PVI>100.000000 11.000000</PVI>", "<PVI>600.000000 16.000000</PVI>"},
    };
    for (const Case& c : cases) {
        const auto l = Profile(vt, c.chS, c.chE);
        ASSERT_GE(l.size(), 3u);
        EXPECT_EQ(l[1], c.first) << c.chE;
        EXPECT_EQ(l[l.size() - 2], c.last) << c.chE;
    }
    // A stringline's window reaches one element past.
    const auto l = Profile(vt, NO_VALUE, 250, true);
    EXPECT_EQ(l[l.size() - 2], "<PVI>300.000000 13.000000</PVI>");
}

TEST_F(Writer, VerticalCurves) {
    // A parabola, a grade line and a circular curve that ends the profile
    // without a stored exit grade: its exit grade and end come from the
    // curve itself.
    const auto p =
        Profile({TVtElement{}, Vt(500, 10, 0.02, 5000, 100), Vt(600, 13, 0.04, 0, 300), Vt(900, 25, 0.04, -2000, -80)});
    EXPECT_TRUE(bResult);
    EXPECT_EQ(p, (std::vector<std::string>{
                     "<ProfAlign name=\"P\">", "<PVI>500.000000 10.000000</PVI>",
                     "<ParaCurve length=\"100.000000\" desc=\"5000.000000\">550.000000 11.000000</ParaCurve>",
                     "<PVI>600.000000 13.000000</PVI>", "<PVI>900.000000 25.000000</PVI>",
                     // horizontal entry tangent: 2000 tan((atan(0.04) - asin(sin(atan(0.04)) - 80 / 2000)) / 2)
                     // cos(atan(0.04)); the end on the circle
                     "<CircCurve length=\"80.000000\" radius=\"-2000.000000\">939.984013 26.599361</CircCurve>",
                     "<PVI>980.000000 26.598082</PVI>", "</ProfAlign>"}));
    EXPECT_EQ(dEnd, 980.0);
    EXPECT_EQ(Reports(), 0u) << LastReport();
    // A circular curve whose exit grade is 0 (level at its end) and whose
    // next element's grade reads otherwise: the vertex is the curve's own.
    const auto level = Profile({TVtElement{}, Vt(0, 100, 0.01, 0, 100), Vt(100, 101, 0.01, -1000, -9.9995),
                                Vt(109.9995, 101.05, 0.005, 0, 100)});
    ASSERT_EQ(level.size(), 7u);
    EXPECT_EQ(level[3], "<CircCurve length=\"9.999500\" radius=\"-1000.000000\">104.999625 101.049996</CircCurve>");
    EXPECT_EQ(level[4], "<PVI>109.999500 101.049996</PVI>");
    // A parabola ends a profile at its own end.
    const auto q = Profile({TVtElement{}, Vt(0, 10, 0.01, 0, 100), Vt(100, 11, 0.01, -5000, 100)});
    EXPECT_EQ(q.size(), 6u);
    EXPECT_EQ(q[q.size() - 2], "<PVI>200.000000 11.000000</PVI>");  // 11 + 1 - 100^2 / 10000
    EXPECT_EQ(Reports(), 0u) << LastReport();
}

// A curve whose next element starts a rounding away from its end: the point
// after the vertex lies on the curve's own exit tangent (its end), and the
// grade line that follows takes the difference. As seen in a Kelby file: a
// 0.17 m curve of R 1000 between grades printed to 4 decimals.
TEST_F(Writer, TheNextElementStartsWhereTheCurveEnds) {
    const TVtElements vt = {TVtElement{}, Vt(2900, 1294.0, 0.0683, 0, 82.12),
                            Vt(2982.12, 1299.60, 0.0683, -1000, -0.17), Vt(2982.29, 1299.62, 0.0681, 0, 100)};
    const auto p = Profile(vt);
    EXPECT_EQ(p,
              (std::vector<std::string>{
                  "<ProfAlign name=\"P\">", "<PVI>2900.000000 1294.000000</PVI>", "<PVI>2982.120000 1299.600000</PVI>",
                  "<CircCurve length=\"0.170000\" radius=\"-1000.000000\">2982.205000 1299.605805</CircCurve>",
                  "<PVI>2982.290000 1299.611596</PVI>", "<PVI>3082.290000 1306.430000</PVI>", "</ProfAlign>"}));
    // Touching curves, the second stored a rounding of a station before the
    // first one's end: it starts at that end, on its own tangent, one PVI
    // between them; stored a rounding beyond: it starts on the first one's
    // exit tangent at its own station.
    const auto touching = [&](double dSecond) {
        return Profile({TVtElement{}, Vt(0, 100, 0.01, 0, 100), Vt(100, 101, 0.01, 10000, 100),
                        Vt(dSecond, 102.503, 0.02, -10000, 100), Vt(dSecond + 100, 104.003, 0.01, 0, 100)});
    };
    EXPECT_EQ(touching(199.996),
              (std::vector<std::string>{
                  "<ProfAlign name=\"P\">", "<PVI>0.000000 100.000000</PVI>", "<PVI>100.000000 101.000000</PVI>",
                  "<ParaCurve length=\"100.000000\" desc=\"10000.000000\">150.000000 101.500000</ParaCurve>",
                  "<PVI>200.000000 102.500000</PVI>",
                  "<ParaCurve length=\"100.000000\" desc=\"-10000.000000\">250.000000 103.500000</ParaCurve>",
                  "<PVI>300.000000 104.000000</PVI>", "<PVI>399.996000 105.003000</PVI>", "</ProfAlign>"}));
    EXPECT_EQ(touching(200.004),
              (std::vector<std::string>{
                  "<ProfAlign name=\"P\">", "<PVI>0.000000 100.000000</PVI>", "<PVI>100.000000 101.000000</PVI>",
                  "<ParaCurve length=\"100.000000\" desc=\"10000.000000\">150.000000 101.500000</ParaCurve>",
                  "<PVI>200.000000 102.500000</PVI>", "<PVI>200.004000 102.500080</PVI>",
                  "<ParaCurve length=\"100.000000\" desc=\"-10000.000000\">250.004000 103.500080</ParaCurve>",
                  "<PVI>300.004000 104.000080</PVI>", "<PVI>400.004000 105.003000</PVI>", "</ProfAlign>"}));
}

// Stations never go back: a stored element that starts before the one
// before it ends (beyond a rounding of the station) is an error, and
// nothing of the profile is kept.
TEST_F(Writer, AProfileThatGoesBackIsAnError) {
    const TVtElements cases[] = {
        // a grade line of negative length
        {TVtElement{}, Vt(0, 100, 0.01, 0, 150.01), Vt(150.01, 101.5, 0.01, 0, -0.02), Vt(149.99, 101.5, 0.01, 0, 100)},
        // a curve that starts 5 cm within the one before
        {TVtElement{}, Vt(0, 100, 0.01, 0, 100), Vt(100, 101, 0.01, 10000, 100), Vt(199.95, 102.5, 0.02, 0, 100)},
        // a circular curve's next element starts before its end
        {TVtElement{}, Vt(0, 100, 0.01, 0, 100), Vt(100, 101, 0.01, 10000, -100), Vt(150, 101.6, 0.02, 0, 100)},
    };
    for (const TVtElements& vt : cases) {
        boxes->shown.clear();
        EXPECT_TRUE(
            Document([&] { bResult = CLandXML::TagProfAlign(dStart, dEnd, "P", vt, NO_VALUE, NO_VALUE); }).empty());
        EXPECT_FALSE(bResult);
        EXPECT_EQ(Reports(), 1u);
        EXPECT_NE(LastReport().find("The profile goes back at station "), std::string::npos) << LastReport();
    }
    // A circular curve longer than its radius turns past the vertical: it has
    // no end to write.
    boxes->shown.clear();
    const TVtElements tooLong = {TVtElement{}, Vt(0, 100, 0.01, 0, 100), Vt(100, 101, 0.01, -100, -300)};
    EXPECT_TRUE(
        Document([&] { bResult = CLandXML::TagProfAlign(dStart, dEnd, "P", tooLong, NO_VALUE, NO_VALUE); }).empty());
    EXPECT_FALSE(bResult);
    EXPECT_NE(LastReport().find("The circular vertical curve at station 100.000 is longer than its radius allows"),
              std::string::npos)
        << LastReport();
    // The points of a stringline never go back either.
    boxes->shown.clear();
    TVtElements back = Grades({10, 11, 12});
    back[3].dChainage = 50;
    EXPECT_TRUE(
        Document([&] { bResult = CLandXML::TagProfAlignIrrLn(dStart, dEnd, "P", back, NO_VALUE, NO_VALUE); }).empty());
    EXPECT_FALSE(bResult);
    EXPECT_NE(LastReport().find("The profile goes back at station 50.000"), std::string::npos) << LastReport();
    // Within the rounding of a station a curve's next element starts at its end.
    EXPECT_EQ(Profile({TVtElement{}, Vt(0, 100, 0.01, 0, 100), Vt(100, 101, 0.01, 10000, 100),
                       Vt(199.99, 102.5, 0.02, 0, 100)})
                  .back(),
              "</ProfAlign>");
    EXPECT_TRUE(bResult) << LastReport();
}

TEST_F(Writer, LayerBlocks) {
    TStringLines layered = RoadStringLines();
    layered.Layers = {TStrLnLayer{"Only CL", {1}}, TStrLnLayer{"Edges", {1, 2, 3, 4}}};
    EXPECT_EQ(Untabbed([&] { CLandXML::TagStringLineLayersAlt("CL", layered); }),
              (std::vector<std::string>{
                  "<Feature code=\"KT Stringline Layers\">", "<Feature code=\"KT Stringline Layer\">CL,A,B,C",
                  "<Property label=\"name\" value=\"Edges\"/>", "<Property label=\"centerline\" value=\"CL\"/>",
                  "<Property label=\"sorted\" value=\"NO\"/>", "<Property label=\"excluded\" value=\"CL\"/>",
                  "<Property label=\"excluded\" value=\"B\"/>", "</Feature>", "</Feature>"}));
    TStringLines pieces = RoadStringLines();
    pieces.Lines[2].nState = 1;
    pieces.Lines[3].bExported = false;
    SetOstr(true);
    const std::string doc = Document([&] {
        CLandXML::TagStringLineLayers("CL", pieces);
        CLandXML::TagStringLineLayer({"CL", "", "Left", "Right"}, "Rails", -1, true, {-1, 2});
    });
    EXPECT_NE(
        doc.find("\t\t<KTStringLineLayers>\r\n\t\t\t<KTStringLineLayer name=\"Default Layer\" inclStringlines=\"CL\" "
                 "centreLine=\"CL\" excluded=\"CL\" sorted=\"false\"/>\r\n\t\t</KTStringLineLayers>\r\n"),
        std::string::npos)
        << doc;
    EXPECT_NE(doc.find("\t\t<KTStringLineLayer name=\"Rails\" inclStringlines=\"CL,Left,Right\" sorted=\"true\"/>\r\n"),
              std::string::npos)
        << doc;
}

TEST_F(Writer, FrameElements) {
    EXPECT_EQ(
        Untabbed([] {
            CLandXML::TagUnits(4);
            CLandXML::TagUnits(6);
            CLandXML::TagAlignment(false, "\xC3\x81rea", 1250.0, 1000.0);
            CLandXML::TagFeature(false, "KT X", "a,b");
            CLandXML::TagProperty("p");
            CLandXML::TagFeature(true);
            CLandXML::TagAlignment(true);
            CLandXML::TagStaEquations({TStaEquation{}});
        }),
        (std::vector<std::string>{
            "<Units>",
            "<Metric areaUnit=\"hectare\" linearUnit=\"kilometer\" volumeUnit=\"hectareMeter\" temperatureUnit=\"celsius\" pressureUnit=\"HPA\" />",
            "</Units>", "<Units>",
            "<Imperial areaUnit=\"squareFoot\" linearUnit=\"USSurveyFoot\" volumeUnit=\"cubicFeet\" temperatureUnit=\"fahrenheit\" pressureUnit=\"inHG\" />",
            "</Units>", "<Alignment name=\"\xC3\x81rea\" length=\"250.000000\" staStart=\"1250.000000\">",
            "<Feature code=\"KT X\">a,b", "<Property label=\"p\"/>", "</Feature>", "</Alignment>"}));
    // A unit code the preferences never offer makes no document.
    const std::string before = ReadBytes(out);
    EXPECT_EQ(Document([] { EXPECT_FALSE(CLandXML::TagUnits(0)); }), before);
    EXPECT_FALSE(committed);
    EXPECT_EQ(Reports(), 1u);
}

TEST_F(Writer, IndentationOfBothFiles) {
    for (bool bOstr : {false, true}) {
        SetOstr(bOstr);
        const auto l = Fragment([] {
            CLandXML::WriteLnIndent("<a>");
            CLandXML::WriteLnIndent("<b>");
            CLandXML::WriteLnTab("<c/>");
            CLandXML::WriteLnAtOstrLevel("<tunnel/>");
            CLandXML::WriteLnOutdent("</b>");
            CLandXML::WriteLnOutdent("</a>");
        });
        ASSERT_EQ(l.size(), bOstr ? 8u : 6u);
        EXPECT_EQ(l[2], "\t\t\t<c/>");
        EXPECT_EQ(l[3], bOstr ? "\t\t<tunnel/>" : "<tunnel/>");  // the block's root stands at level 1
        EXPECT_EQ(l[4], "\t\t</b>");
    }
}

}  // namespace
