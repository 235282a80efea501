/*
 * Exercises the LandXML reader by feeding it small documents built as strings, or files written to
 * disk, and checking what it stored, logged and showed. A typical test wraps geometry in Alignment
 * and Doc, picks the parts to read with SetElementToParse, runs Parse, then looks at the lists
 * behind Base(). SetElementToParse comes before Parse, because it decides which elements the
 * handler picks up. Horizontal, vertical and station equation lists keep an unused slot 0, so real
 * elements start at index 1 and the expected sizes are one higher than the element count. Message
 * boxes and the log come from the KtTest fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ErrRecord.h"
#include "tests/support/KtTestEnv.h"
#include "framework/alignment/CLayers.h"
#include "xmlreader/ReaderAlg.h"
#include "xmlreader/XmlParser.h"

namespace {

// The literal starts directly with the XML declaration, because nothing, not even a newline, may
// stand before it. The root element is left open here and closed by Doc, so a body must not close
// it itself.
const char* kHead = R"(<?xml version="1.0" encoding="UTF-8"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
<Units><Metric linearUnit="meter" areaUnit="squareMeter" volumeUnit="cubicMeter"/></Units>
)";

std::string Doc(const std::string& body) { return std::string(kHead) + body + "</LandXML>\n"; }

class XmlReaderTest : public KtTest {
protected:
    // CAligmentsDatas is reached through static calls, so its contents would outlive one test;
    // InitAligments resets it before the next one begins.
    void SetUp() override {
        KtTest::SetUp();
        CAligmentsDatas::InitAligments();
    }

    // Parses a document held in memory, fed chunk bytes at a time.
    std::optional<Platform::XmlFatalError> Parse(Platform::XmlContentHandler& h, const std::string& xml,
                                                 size_t chunk = 4096) {
        // The result is empty when the document parsed to its end, which is why the tests use
        // ASSERT_FALSE on it. Small chunk values cut tags and numbers in the middle, as a real
        // file buffer may.
        return Platform::ParseXmlBuffer(xml, h, chunk);
    }
};

// The name goes into the attribute unescaped, so the caller passes markup characters as entities.
// The length is fixed at 100 whatever the geometry adds up to, and extra lands after CoordGeom,
// which is where profiles and station equations belong.
std::string Alignment(const std::string& name, double sta, const std::string& geom, const std::string& extra = "") {
    std::ostringstream staText;  // as short as it reads: "0", "100.5"
    staText << sta;
    return "<Alignments><Alignment name=\"" + name + "\" length=\"100\" staStart=\"" + staText.str() +
           "\">\n<CoordGeom>\n" + geom + "</CoordGeom>\n" + extra + "</Alignment></Alignments>\n";
}

}  // namespace

TEST_F(XmlReaderTest, ClothoidParameter) {
    // The parameter is sqrt(L * R1 * R2 / |R1 - R2|) on signed radii: 1000 and 500 over 100 give
    // sqrt(100000) = 316.23, while 1000 and -500 divide by 1500 and give 182.57. A radius of 0 or
    // of size 0.001 stands for a straight end, leaving sqrt(100 * 500) = 223.61. Equal radii would
    // divide by zero and give 0 instead.
    struct Case {
        double r1, r2, l, a;
    } cases[] = {
        {1000, 500, 100, 316.227766},  {1000, -500, 100, 182.574186},  {0, -500, 100, 223.606798},
        {0.001, 500, 100, 223.606798}, {500, -0.001, 100, 223.606798}, {300, 300, 50, 0.0},
    };
    // The streamed radii name the failing row, since the loop shares one assertion line.
    for (const auto& c : cases)
        EXPECT_NEAR(Alg::GetClothoidParameter(c.r1, c.r2, c.l), c.a, 1e-6) << c.r1 << " " << c.r2;
}

TEST_F(XmlReaderTest, AddStrLnToLayerKeepsSpareSlotAndIgnoresRepeats) {
    TStrLnLayer layer;
    // A layer begins with a single 0, the free slot that the next index is written into.
    layer.Indexes.assign(1, 0);
    CLayers::AddStrLnToLayer(layer, 3);
    CLayers::AddStrLnToLayer(layer, 5);
    CLayers::AddStrLnToLayer(layer, 3);
    // Adding 3 turns {0} into {3, 0}, adding 5 makes {3, 5, 0}, and the second 3 changes nothing.
    // Code that walks Indexes must expect the trailing 0 while a layer is still being filled.
    EXPECT_EQ(layer.Indexes, (std::vector<int16_t>{3, 5, 0}));
}

TEST_F(XmlReaderTest, LinesCurvesAndSpirals) {
    // Five elements cover the ways a value can be given: a length present or empty, an infinite
    // radius, a spiral type in either letter case, and a spiral with and without its own constant.
    const std::string geom = R"(
<Line staStart="0" length="100"><Start>1000 2000</Start><End>1100 2000</End></Line>
<Line staStart="100" length=""><Start>1100 2000</Start><End>1130 2040</End></Line>
<Curve rot="ccw" radius="INF" length="10" staStart="150"><Start>0 0</Start><Center>0 100</Center><End>10 0</End></Curve>
<Spiral length="100" radiusStart="INF" radiusEnd="500" rot="cw" spiType="Clothoid" staStart="160"><Start>0 0</Start><PI>0 50</PI><End>0 100</End></Spiral>
<Spiral length="100" radiusStart="INF" radiusEnd="500" rot="cw" spiType="clothoid" constant="150" staStart="260"><Start>0 0</Start><PI>0 50</PI><End>0 100</End></Spiral>
)";
    XmlParser p;
    p.SetElementToParse(xpAlignment);
    ASSERT_FALSE(Parse(p, Doc(Alignment("A&amp;B", 0, geom))));
    const THzElements& hz = p.Base().HzElements();
    // Five elements plus the unused slot 0.
    ASSERT_EQ(hz.size(), 6u);
    // Line: length kept, azimuth from Start to End (northing first in the file).
    EXPECT_DOUBLE_EQ(hz[1].dLength, 100);
    EXPECT_NEAR(hz[1].dStartAzimuth, 0.0, 1e-12);
    // The file writes northing before easting, so "1000 2000" is stored as Y 1000 and X 2000.
    // Swapping the two would still give plausible numbers, which is why both are checked.
    EXPECT_DOUBLE_EQ(hz[1].dStartX, 2000);
    EXPECT_DOUBLE_EQ(hz[1].dStartY, 1000);
    // Empty length: from the points, nothing logged for it.
    EXPECT_DOUBLE_EQ(hz[2].dLength, 50);
    // The second line runs 30 north and 40 east, giving length 50 and an azimuth of atan2(40, 30),
    // measured from north towards east.
    EXPECT_NEAR(hz[2].dStartAzimuth, std::atan2(40, 30), 1e-12);
    // INF is stored as a radius of size 0.001 and "ccw" makes it negative, so even a straight
    // element carries its sign.
    EXPECT_DOUBLE_EQ(hz[3].dRadius, -0.001);
    EXPECT_EQ(hz[4].eKind, hkClothoid);
    // Without a constant attribute the parameter is computed from radius and length, sqrt(100 *
    // 500); the next spiral gives 150 and that value is taken over the computed one.
    EXPECT_NEAR(hz[4].dA, 223.606798, 1e-6);
    EXPECT_NEAR(hz[5].dA, 150, 1e-12);
    EXPECT_EQ(p.GetAligmentName(), "A&B");
    EXPECT_EQ(p.Base().GetLinearUnits(), luMeter);
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(XmlReaderTest, MissingAttributesAreReportedAndReadingGoesOn) {
    // Each element lacks one attribute that has its own fallback: staStart comes from the
    // alignment, length from the distance between the points, and rot leaves the radius positive.
    const std::string geom = R"(
<Line length="100"><Start>0 0</Start><End>100 0</End></Line>
<Line staStart="100"><Start>100 0</Start><End>150 0</End></Line>
<Curve radius="100" length="10" staStart="150"><Start>150 0</Start><Center>150 100</Center></Curve>
)";
    XmlParser p;
    p.SetElementToParse(xpAlignment);
    ASSERT_FALSE(Parse(p, Doc(Alignment("A", 0, geom))));
    const THzElements& hz = p.Base().HzElements();
    ASSERT_EQ(hz.size(), 4u);
    EXPECT_DOUBLE_EQ(hz[1].dStartChainage, 0);  // the alignment's staStart
    EXPECT_DOUBLE_EQ(hz[2].dLength, 50);
    EXPECT_GT(hz[3].dRadius, 0);  // no rot: positive
    // Only the missing rot opens a box. The two numeric attributes are logged under number 20000
    // without one, so a file lacking them does not interrupt the user.
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText, "Error reading attribute 'rot'");
    const std::string log = Log();
    EXPECT_NE(log.find("Error: 20000 Error reading attribute 'staStart' in GetNumericAttribute"), std::string::npos);
    EXPECT_NE(log.find("Error: 20000 Error reading attribute 'length' in GetNumericAttribute"), std::string::npos);
    EXPECT_NE(log.find("Error: 9999 Error reading attribute 'rot' in GetAttribute"), std::string::npos);
}

TEST_F(XmlReaderTest, AMissingRequiredAttributeIsShownOncePerReadAndLoggedEachTime) {
    const std::string geom = R"(
<Curve radius="100" length="10" staStart="0"><Start>0 0</Start><Center>0 100</Center></Curve>
<Curve radius="100" length="10" staStart="10"><Start>10 0</Start><Center>10 100</Center></Curve>
<Curve radius="100" length="10" staStart="20"><Start>20 0</Start><Center>20 100</Center></Curve>
)";
    // Two alignments without a name, each holding three curves without rot, give two missing names
    // and six missing rotations in a single read.
    const std::string body = "<Alignments><Alignment length=\"30\" staStart=\"0\"><CoordGeom>" + geom +
                             "</CoordGeom></Alignment><Alignment length=\"30\" staStart=\"0\"><CoordGeom>" + geom +
                             "</CoordGeom></Alignment></Alignments>\n";
    for (int nRead = 1; nRead <= 2; ++nRead) {
        // A new parser for each pass makes the already shown messages start over, so the second
        // read shows its boxes again.
        XmlParser p;
        p.SetElementToParse(xpAlignment);
        ASSERT_FALSE(Parse(p, Doc(body)));
    }
    // Two reads, each: one box for 'name' and one for 'rot'.
    EXPECT_EQ(Boxes(),
              "Error reading attribute 'name'|Error reading attribute 'rot'|"
              "Error reading attribute 'name'|Error reading attribute 'rot'|");
    const std::string log = Log();
    // Counting moves on by one character after each hit, so the search ends at npos once the last
    // entry is passed.
    size_t nRot = 0;
    for (size_t at = log.find("Error: 9999 Error reading attribute 'rot'"); at != std::string::npos;
         at = log.find("Error: 9999 Error reading attribute 'rot'", at + 1))
        ++nRot;
    EXPECT_EQ(nRot, 12u);  // six curves per read
}

TEST_F(XmlReaderTest, UnknownSpiralIsReportedAndLeavesTheElementBeforeAlone) {
    // The spiral's Start of 999 999 is deliberately far off: if its points were still applied
    // after the type was rejected, they would land in the line before it and show up there.
    const std::string geom = R"(
<Line staStart="0" length="100"><Start>0 0</Start><End>100 0</End></Line>
<Spiral length="50" radiusStart="INF" radiusEnd="300" rot="cw" spiType="sinusoid" staStart="100"><Start>999 999</Start><PI>5 5</PI><End>7 7</End></Spiral>
)";
    XmlParser p;
    p.SetElementToParse(xpAlignment);
    ASSERT_FALSE(Parse(p, Doc(Alignment("A", 0, geom))));
    const THzElements& hz = p.Base().HzElements();
    // Slot 0 and the line; the rejected spiral adds no entry.
    ASSERT_EQ(hz.size(), 2u);
    EXPECT_DOUBLE_EQ(hz[1].dStartX, 0);
    EXPECT_DOUBLE_EQ(hz[1].dStartY, 0);
    double s, e, ps, pe;
    // The first pair receives the start and end of the horizontal alignment, the second pair those
    // of the profile. The end stays at 100, so the dropped spiral's 50 does not lengthen the
    // alignment.
    p.GetChainages(s, e, ps, pe);
    EXPECT_DOUBLE_EQ(e, 100);
    EXPECT_TRUE(p.HasFaults());
    EXPECT_NE(Log().find("sinusoid"), std::string::npos);
}

TEST_F(XmlReaderTest, BlossSpiralKeepsItsOwnMarkupEscaped) {
    // The attribute holds an escaped ampersand. The parser hands it over decoded, so the stored
    // markup has to be escaped again or it would no longer be well-formed XML.
    const std::string geom =
        "<Spiral length=\"50\" radiusStart=\"INF\" radiusEnd=\"300\" rot=\"cw\" spiType=\"bloss\" staStart=\"0\" "
        "desc=\"a&amp;b\">\n  <Start>0 0</Start>\n  <PI>0 10</PI>\n</Spiral>\n";
    XmlParser p;
    p.SetElementToParse(xpAlignment);
    ASSERT_FALSE(Parse(p, Doc(Alignment("A", 0, geom))));
    const THzElement& e = p.Base().HzElements().at(1);
    EXPECT_EQ(e.eKind, hkSpiralBloss);
    // The description is the element from its opening to its closing tag with inner line breaks
    // and indents kept; the newline after the closing tag is not part of it.
    EXPECT_EQ(e.sDescription,
              "<Spiral length=\"50\" radiusStart=\"INF\" radiusEnd=\"300\" rot=\"cw\" spiType=\"bloss\" staStart=\"0\" "
              "desc=\"a&amp;b\">\n  <Start>0 0</Start>\n  <PI>0 10</PI>\n</Spiral>");
}

TEST_F(XmlReaderTest, CurveWithoutLengthFollowsTheRotation) {
    // Radius 100 clockwise from north of the centre round to its west: three
    // quarters of the circle, which the chord alone would take as one quarter.
    struct Case {
        const char* rot;
        const char* end;
        double angle;
    } cases[] = {
        {"cw", "0 -100", 1.5 * M_PI},
        {"ccw", "0 -100", 0.5 * M_PI},
        {"cw", "-100 0", M_PI},
    };
    for (const auto& c : cases) {
        // Northing comes first, so the start "100 0" lies due north of the centre, "0 -100" due
        // west and "-100 0" due south.
        const std::string geom = std::string("<Curve rot=\"") + c.rot +
                                 "\" radius=\"100\" staStart=\"0\"><Start>100 0</Start><Center>0 0</Center><End>" +
                                 c.end + "</End></Curve>\n";
        XmlParser p;
        p.SetElementToParse(xpAlignment);
        ASSERT_FALSE(Parse(p, Doc(Alignment("A", 0, geom))));
        // Arc length is angle times radius: clockwise to the west gives 1.5 * pi * 100 = 471.24,
        // counterclockwise only 157.08. To the south it is 314.16.
        EXPECT_NEAR(p.Base().HzElements().at(1).dLength, c.angle * 100, 1e-9) << c.rot << " " << c.end;
    }
}

TEST_F(XmlReaderTest, IrregularLineOverManyLinesAndMixedBlanks) {
    // The point list mixes spaces, a tab, double blanks, CRLF and line breaks inside and between
    // pairs, and they all have to count as one separator.
    const std::string geom =
        "<IrregularLine staStart=\"10\">\n<Start>0 0</Start><End>0 30</End>\n<PntList2D>\n  0 0\n\t0  10\r\n  0 20\n"
        "  0\t30\n</PntList2D>\n</IrregularLine>\n";
    // At one byte per feed each number and tag name arrives in pieces, so text must be collected
    // until the element ends before it is read.
    for (size_t chunk : {size_t(1), size_t(7), size_t(4096)}) {
        XmlParser p;
        p.SetElementToParse(xpAlignment);
        ASSERT_FALSE(Parse(p, Doc(Alignment("A", 10, geom)), chunk));
        const THzElements& hz = p.Base().HzElements();
        ASSERT_EQ(hz.size(), 4u) << chunk;
        // Four points make three straight pieces, each stored as its own element. Piece i starts
        // at chainage 10 + 10 * (i - 1), so 10, 20 and 30, and runs due east, hence the azimuth of
        // pi / 2.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_DOUBLE_EQ(hz[i].dStartChainage, 10 + 10 * (i - 1));
            EXPECT_DOUBLE_EQ(hz[i].dStartX, 10 * (i - 1));
            EXPECT_DOUBLE_EQ(hz[i].dLength, 10);
            EXPECT_NEAR(hz[i].dStartAzimuth, M_PI / 2, 1e-12);
        }
    }
}

// An IrregularLine of one point places nothing: it is reported and dropped,
// never left in the list with a length of "no value".
TEST_F(XmlReaderTest, IrregularLineOfOnePointIsDropped) {
    const std::string geom =
        "<Line staStart=\"0\"><Start>0 0</Start><End>0 10</End></Line>\n"
        "<IrregularLine staStart=\"10\"><Start>0 10</Start><End>0 10</End><PntList2D>0 10</PntList2D></IrregularLine>\n"
        "<Line staStart=\"10\"><Start>0 10</Start><End>0 30</End></Line>\n";
    XmlParser p;
    p.SetElementToParse(xpAlignment);
    ASSERT_FALSE(Parse(p, Doc(Alignment("A", 0, geom))));
    const THzElements& hz = p.Base().HzElements();
    // The two lines around the dropped element are kept next to each other after slot 0, and the
    // second still starts at its own chainage of 10.
    ASSERT_EQ(hz.size(), 3u);
    for (size_t i = 1; i < hz.size(); ++i) EXPECT_GT(hz[i].dLength, 0) << i;
    EXPECT_DOUBLE_EQ(hz[2].dStartChainage, 10);
    EXPECT_TRUE(p.HasFaults());
}

TEST_F(XmlReaderTest, PointTextTable) {
    struct Case {
        const char* text;
        bool set;
        double y, x;
    } cases[] = {
        {"5000.0  3000.0", true, 5000, 3000},
        {"5000.0", false, 0, 0},
        {"\n  5000,5\t3000,25 12,5\n", true, 5000.5, 3000.25},
    };
    for (const auto& c : cases) {
        const std::string geom =
            std::string("<Line staStart=\"0\" length=\"1\"><Start>") + c.text + "</Start><End>0 0</End></Line>\n";
        XmlParser p;
        p.SetElementToParse(xpAlignment);
        ASSERT_FALSE(Parse(p, Doc(Alignment("A", 0, geom))));
        const THzElement& e = p.Base().HzElements().at(1);
        EXPECT_DOUBLE_EQ(e.dStartY, c.y) << c.text;
        EXPECT_DOUBLE_EQ(e.dStartX, c.x) << c.text;
    }
}

// A number reads whole or stops the read with the value named: one read in
// part, or as 0, moves a point without a word. A decimal comma still reads,
// and a description in words gives no parameter as before.
TEST_F(XmlReaderTest, ANumberThatDoesNotReadWholeStopsTheRead) {
    // Puts a caller's attributes and start text into an otherwise valid line, so only those can
    // stop the read.
    const auto line = [](const std::string& sAttributes, const std::string& sStart) {
        return Alignment("A", 0, "<Line " + sAttributes + "><Start>" + sStart + "</Start><End>0 100</End></Line>\n");
    };
    // A bare profile with a PVI on both sides of the curve under test and an empty CoordGeom.
    const auto profile = [](const std::string& sCurve) {
        return Alignment(
            "A", 0, "",
            "<Profile><ProfAlign name=\"p\"><PVI>0 100</PVI>" + sCurve + "<PVI>200 100</PVI></ProfAlign></Profile>\n");
    };
    // The notation is judged over the whole document: whole numbers such as 0 settle nothing,
    // while 0.5 followed by 2,000 mixes the two styles and stops the read. Words like "nan" and
    // "inf", which common number conversions accept, are refused here. A curve's desc may be plain
    // words, but a row of dashes counts as a failed number.
    struct Case {
        std::string body;
        int nElement;
        const char* sSays;  // "" reads
    } cases[] = {
        {line(R"(staStart="0" length="100")", "0 0"), xpAlignment, ""},
        {line(R"(staStart="0" length="100,5")", "0 0"), xpAlignment, ""},
        {line(R"(staStart="0" length="100,5")", "2000,25 0"), xpAlignment, ""},
        // A comma among decimal points groups thousands; either way round.
        {line(R"(staStart="0.5" length="100")", "2,000 0"), xpAlignment,
         "the point value '2,000' is written with a decimal comma, the numbers before it with a decimal point"},
        {line(R"(staStart="0,5" length="100")", "2000.25 0"), xpAlignment,
         "the point value '2000.25' is written with a decimal point"},
        {line(R"(staStart="0" length="*******")", "0 0"), xpAlignment,
         "the attribute length '*******' is not a number"},
        {line(R"(staStart="1,100.000" length="100")", "0 0"), xpAlignment,
         "the attribute staStart '1,100.000' is not a number"},
        {line(R"(staStart="0" length="100")", "nan 0"), xpAlignment, "the point value 'nan' is not a number"},
        {line(R"(staStart="0" length="100")", "5000.0x 0"), xpAlignment, "the point value '5000.0x' is not a number"},
        {profile(R"(<ParaCurve length="40" desc="Crest">100 102</ParaCurve>)"), xpProfile, ""},
        {profile(R"(<ParaCurve length="40" desc="-------">100 102</ParaCurve>)"), xpProfile,
         "attribute desc '-------' is not a number"},
        {profile(R"(<ParaCurve length="40">100 -------</ParaCurve>)"), xpProfile,
         "the point value '-------' is not a number"},
        {profile(R"(<CircCurve length="40" radius="inf">100 102</CircCurve>)"), xpProfile,
         "attribute radius 'inf' is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        CAligmentsDatas::InitAligments();
        XmlParser p;
        p.SetElementToParse(c.nElement);
        std::string sThrown;
        try {
            // The return value is not needed: a bad number leaves Parse as a thrown ErrRecord, not
            // as an XML fatal error.
            Parse(p, Doc(c.body));
        } catch (const ErrRecord& e) {
            EXPECT_EQ(e.lNumber, Err::kTypeMismatch);
            sThrown = e.sDescription;
        }
        // An empty expectation means the read must finish without throwing, so sThrown has to be
        // untouched.
        if (*c.sSays == '\0')
            EXPECT_EQ(sThrown, "");
        else
            EXPECT_NE(sThrown.find(c.sSays), std::string::npos) << sThrown;
    }
}

TEST_F(XmlReaderTest, MissingPointIsReportedNotBorrowed) {
    // The second line has no End, and the line before it ends exactly where this one starts.
    // Reusing that leftover point silently would give a line without direction, so a fault and a
    // box are required.
    const std::string geom = R"(
<Line staStart="0" length="100"><Start>0 0</Start><End>100 0</End></Line>
<Line staStart="100" length="100"><Start>100 0</Start></Line>
)";
    XmlParser p;
    p.SetElementToParse(xpAlignment);
    ASSERT_FALSE(Parse(p, Doc(Alignment("A", 0, geom))));
    EXPECT_TRUE(p.HasFaults());
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_NE(boxes->shown[0].sText.find("no End point"), std::string::npos);
}

TEST_F(XmlReaderTest, ProfileTakesTheFirstProfAlignOnly) {
    // The second ProfAlign restarts at chainage 0, so reading it as well would break the rising
    // order and the end of 200 checked below.
    const std::string profile = R"(<Profile><ProfAlign name="p1">
<PVI>0 100</PVI><ParaCurve length="40" desc="2000">100 102</ParaCurve><PVI>200 100</PVI>
</ProfAlign><ProfAlign name="p2"><PVI>0 50</PVI><PVI>10 60</PVI></ProfAlign></Profile>
)";
    XmlParser p;
    p.SetElementToParse(xpProfile);
    ASSERT_FALSE(Parse(p, Doc(Alignment("A", 0, "", profile))));
    const TVtElements& vt = p.Base().VtElements();
    ASSERT_GE(vt.size(), 2u);
    // Starts at 2 because index 1 has only the unused slot 0 before it.
    for (size_t i = 2; i < vt.size(); ++i) EXPECT_GT(vt[i].dChainage, vt[i - 1].dChainage);
    double s, e, ps, pe;
    p.GetChainages(s, e, ps, pe);
    EXPECT_DOUBLE_EQ(ps, 0);
    EXPECT_DOUBLE_EQ(pe, 200);
    EXPECT_NE(Log().find("only the first ProfAlign"), std::string::npos);
}

TEST_F(XmlReaderTest, CircCurveLengthIsNegativeBeforeConversion) {
    // Without the profile bit nothing converts; read the raw list through a
    // handler that stops before the end of the Profile.
    struct Peek : XmlParser {
        TVtElements seen;
        // The copy has to be taken before the base call, since the base handler converts the list
        // when the Profile ends.
        void endElement(std::string_view name) override {
            if (name == "Profile") seen = m_oBase.VtElements();
            XmlParser::endElement(name);
        }
    } p;
    p.SetElementToParse(xpProfile);
    const std::string profile =
        "<Profile><ProfAlign name=\"p\"><PVI>0 100</PVI><CircCurve length=\"25\" radius=\"1000\">100 102</CircCurve>"
        "<ParaCurve length=\"20\" desc=\"crest\">150 103</ParaCurve><ParaCurve length=\"20\">200 101</ParaCurve>"
        "<PVI>300 100</PVI></ProfAlign></Profile>";
    ASSERT_FALSE(Parse(p, Doc(Alignment("A", 0, "", profile))));
    // Slot 0 plus PVI, circular curve, two parabolas and the closing PVI.
    ASSERT_EQ(p.seen.size(), 6u);
    // The negative sign tells a circular curve from a parabola in the raw list, so code that reads
    // it must not take the length as is.
    EXPECT_DOUBLE_EQ(p.seen[2].dLength, -25);
    // A desc in words gives radius 0, while a missing desc gives NO_VALUE; the two cases stay
    // distinguishable.
    EXPECT_DOUBLE_EQ(p.seen[3].dRadius, 0);
    EXPECT_DOUBLE_EQ(p.seen[4].dRadius, NO_VALUE);
}

TEST_F(XmlReaderTest, ResultsStayBoundToTheLastAlignmentWithGeometry) {
    const std::string a1 =
        "<Alignment name=\"first\" length=\"100\" staStart=\"0\"><CoordGeom>"
        "<Line staStart=\"0\" length=\"100\"><Start>0 0</Start><End>100 0</End></Line></CoordGeom>"
        "<StaEquation staAhead=\"50\" staBack=\"40\" staInternal=\"40\"/>"
        "<Profile><ProfAlign name=\"p\"><PVI>0 10</PVI><PVI>100 20</PVI></ProfAlign></Profile></Alignment>";
    const std::string a2 =
        "<Alignment name=\"second\" length=\"30\" staStart=\"500\"><CoordGeom>"
        "<Line staStart=\"500\" length=\"30\"><Start>0 0</Start><End>30 0</End></Line></CoordGeom>"
        "<Profile><ProfAlign name=\"p\"><PVI>500 1</PVI><PVI>530 2</PVI></ProfAlign></Profile></Alignment>";
    // The third alignment has neither geometry nor profile. It comes last, so it shows that such
    // an alignment does not replace the results already read.
    const std::string a3 = "<Alignment name=\"third\" length=\"0\" staStart=\"900\"/>";
    XmlParser p;
    p.SetElementToParse(xpAlignment | xpProfile);
    ASSERT_FALSE(Parse(p, Doc("<Alignments>" + a1 + a2 + a3 + "</Alignments>")));
    EXPECT_EQ(p.GetAligmentName(), "second");
    EXPECT_EQ(p.Base().HzElements().size(), 2u);
    // Only slot 0 is left, so the equation of the first alignment must be cleared when the second
    // takes over. Otherwise it would shift stations on a line it does not belong to.
    EXPECT_EQ(p.Base().StaEquations().size(), 1u);  // the second has none
    double s, e, ps, pe;
    p.GetChainages(s, e, ps, pe);
    EXPECT_DOUBLE_EQ(s, 500);
    EXPECT_DOUBLE_EQ(e, 530);
    EXPECT_DOUBLE_EQ(ps, 500);
    EXPECT_DOUBLE_EQ(pe, 530);
    EXPECT_DOUBLE_EQ(p.Base().VtElements().at(1).dChainage, 500);

    // Stored through the scratch slot and read back.
    p.SetHzAligmentTo(0);
    p.SetStaEquationsTo(0);
    EXPECT_EQ(CAligmentsDatas::GetAligmentHz(0).size(), 2u);
}

TEST_F(XmlReaderTest, UnitsTable) {
    // Unit names are matched with their letter case: "Meter" is not "meter" and gives code 0, the
    // same as no known unit.
    struct Case {
        const char* units;
        int code;
    } cases[] = {
        {"<Metric linearUnit=\"millimeter\"/>", luMillimeter},
        {"<Metric linearUnit=\"Meter\"/>", 0},
        {"<Imperial linearUnit=\"USSurveyFoot\"/>", luUSSurveyFoot},
        {"<Imperial linearUnit=\"mile\"/>", luMile},
    };
    for (const auto& c : cases) {
        // The base class alone reads the units, without any SetElementToParse call, and does so
        // for a root that has no namespace.
        XmlParserBaseClass h;
        ASSERT_FALSE(Parse(h, std::string("<LandXML><Units>") + c.units + "</Units></LandXML>"));
        EXPECT_EQ(h.GetLinearUnits(), c.code) << c.units;
    }
}

TEST_F(XmlReaderTest, ExtensionBlockIsNotRead) {
    // The block after the regular alignments holds a complete alignment of its own. The last
    // alignment with geometry wins, so reading into the block would change the name from A to X.
    const std::string xml =
        Doc(Alignment("A", 0, "<Line staStart=\"0\" length=\"1\"><Start>0 0</Start><End>1 0</End></Line>") +
            "<OstrellLandXML><Alignments><Alignment name=\"X\" length=\"1\" staStart=\"0\"><CoordGeom>"
            "<Line staStart=\"0\" length=\"1\"><Start>0 0</Start><End>1 0</End></Line>"
            "</CoordGeom></Alignment></Alignments></OstrellLandXML>");
    XmlParser p;
    p.SetElementToParse(xpAlignment);
    ASSERT_FALSE(Parse(p, xml));
    EXPECT_EQ(p.GetAligmentName(), "A");
}

TEST_F(XmlReaderTest, SurfaceBreaklinesMakeOneLayer) {
    // A form that adds one stringline after each breakline, as the stringline
    // importers do.
    struct AddsLines : XmlParser {
        // The base call goes first so that the breakline is finished before its stringline is
        // added. StrLines is copied, extended and set back as a whole, with nCount kept in step
        // with Lines.
        void endElement(std::string_view name) override {
            XmlParser::endElement(name);
            if (name == "Breakline") {
                TStringLines s = m_oBase.StrLines();
                s.nCount++;
                s.Lines.emplace_back();
                s.Lines.back().sName = m_oBase.AligmentName();
                m_oBase.SetStrLines(s);
            }
        }
    } p;
    p.SetElementToParse(xpSurface);
    const std::string xml =
        Doc("<Surfaces><Surface name=\"empty\"><Definition/></Surface><Surface name=\"S1\"><SourceData><Breaklines>"
            "<Breakline name=\"b1\"><PntList3D>1 2 3 4 5 6</PntList3D></Breakline>"
            "<Breakline name=\"b2\"><PntList3D>\n1 2 3\n4 5 6\n7 8 9\n</PntList3D></Breakline>"
            "</Breaklines></SourceData></Surface></Surfaces>");
    ASSERT_FALSE(Parse(p, xml, 7));
    const TStringLines& s = p.Base().StrLines();
    // The surface called "empty" has no breaklines and must not leave a layer behind.
    ASSERT_EQ(s.Layers.size(), 1u);
    EXPECT_EQ(s.Layers[0].sName, "S1");
    // The indexes are the stringline numbers counted from 1, and the spare 0 at the end is gone
    // once the surface is finished.
    EXPECT_EQ(s.Layers[0].Indexes, (std::vector<int16_t>{1, 2}));
    // Only the second breakline's three points remain, because each breakline starts a fresh list.
    // This list has no unused slot once it is filled, so index 2 is the third point, "7 8 9", with
    // Y 7, X 8 and Z 9.
    ASSERT_EQ(p.Base().SurfacePoints().size(), 3u);
    EXPECT_DOUBLE_EQ(p.Base().SurfacePoints()[2].dZ, 9);
    EXPECT_DOUBLE_EQ(p.Base().SurfacePoints()[2].dX, 8);
}

// Elements are told apart by their whole local name: DataPoints reads like
// Breakline and a prefix does not matter, but a name off by a letter, by
// case or by length is not taken for a known one.
TEST_F(XmlReaderTest, OnlyExactElementNamesAreRead) {
    // points: 2 when the list is read; 0 when only the owner is known (a
    // Breakline starts with no points); 1, the reader's unused start point,
    // when neither is.
    struct Case {
        const char* owner;
        const char* list;
        size_t points;
    } cases[] = {
        {"Breakline", "PntList3D", 2},  {"DataPoints", "PntList3D", 2}, {"x:Breakline", "x:PntList3D", 2},
        {"Breaklines", "PntList3D", 1}, {"DataPoint", "PntList3D", 1},  {"breakline", "PntList3D", 1},
        {"Breaklinf", "PntList3D", 1},  {"Alignment", "PntList3D", 1},  {"Breakline", "PntList3d", 0},
        {"Breakline", "PntList4D", 0},  {"Breakline", "PntList3DX", 0}, {"Breakline", "PntList", 0},
    };
    for (const auto& c : cases) {
        const std::string owner = c.owner, list = c.list;
        const std::string xml =
            Doc("<Surfaces xmlns:x=\"urn:x\"><Surface name=\"S\"><SourceData><" + owner + " name=\"b\"><" + list +
                ">1 2 3 4 5 6</" + list + "></" + owner + "></SourceData></Surface></Surfaces>");
        XmlParser p;
        p.SetElementToParse(xpSurface);
        ASSERT_FALSE(Parse(p, xml)) << owner << ' ' << list;
        const TPointChunks& pts = p.Base().SurfacePoints();
        ASSERT_EQ(pts.size(), c.points) << owner << ' ' << list;
        // The guard keeps back() from being called on an empty list. A read list ends with height
        // 6, the untouched start point has height 0.
        if (c.points > 0) {
            EXPECT_DOUBLE_EQ(pts.back().dZ, c.points == 2 ? 6 : 0) << owner << ' ' << list;
        }
    }
}

TEST_F(XmlReaderTest, FatalErrorShowsItsBoxAndTheReadRaises) {
    const auto path = dir / "broken #1 %20.xml";
    std::ofstream(path) << "<LandXML>\n<Alignments>\n</LandXML>\n";
    XmlParser p;
    try {
        LandXmlRead::ParseFile(path.string(), p);
        FAIL() << "no error";
    } catch (const ErrRecord& e) {
        EXPECT_NE(e.sDescription.find("broken #1 %20.xml"), std::string::npos);
    }
    ASSERT_EQ(boxes->shown.size(), 1u);
    // A result of 0 from rfind with start position 0 means the text begins with this prefix.
    EXPECT_EQ(boxes->shown[0].sText.rfind("Error n:", 0), 0u);
    EXPECT_NE(boxes->shown[0].sText.find("\r\nLin3 Col "), std::string::npos);
    EXPECT_TRUE(Log().empty());
}

// A file of blanks only, or one that does not begin with markup, is no XML
// file: refused before the parser sees it, without the parser's box.
TEST_F(XmlReaderTest, FilesThatAreNoXmlAreRefusedBeforeParsing) {
    struct Case {
        const char* what;
        // Held as std::string because the binary row begins with a zero byte; it is built with an
        // explicit length of 4, as a plain literal would end before its first character.
        std::string bytes;
        int32_t nError;  // 0: read
    } cases[] = {
        {"empty", "", Err::kNotAvailable},
        {"blank lines", " \r\n\t\n", Err::kNotAvailable},
        {"a text listing", "*PLT\r\n0,1000,2000,100,0,0\r\n", Err::kNoValidFile},
        {"binary", std::string("\x00\x01\x7f<", 4), Err::kNoValidFile},
        {"markup after a byte order mark and blanks", "\xEF\xBB\xBF \r\n<LandXML/>", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one fixture, so boxes left from the row before would be counted again.
        boxes->shown.clear();
        const std::string path = Write("f.xml", c.bytes);
        XmlParser p;
        try {
            LandXmlRead::ParseFile(path, p);
            // Reached only when nothing was thrown, so it fails for a row that expected an error.
            EXPECT_EQ(c.nError, 0);
        } catch (const ErrRecord& e) {
            EXPECT_EQ(e.lNumber, c.nError) << e.sDescription;
            EXPECT_TRUE(e.sSource.empty());
        }
        EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    }
}

TEST_F(XmlReaderTest, NamesWithHashAndPercentOpenAsFiles) {
    // In a URL, '#' would begin a fragment, '?' a query and "%41" would decode to 'A'. The file is
    // found only if the name is used literally or escaped in full.
    const auto path = dir / "a#b%41?.xml";
    std::ofstream(path)
        << "<LandXML><Units><Metric linearUnit=\"foot\"/><Imperial linearUnit=\"foot\"/></Units></LandXML>";
    EXPECT_EQ(LandXmlRead::ReadLinearUnits(path.string()), luFoot);
    EXPECT_THROW(LandXmlRead::ReadLinearUnits((dir / "missing.xml").string()), ErrRecord);
}

// Both documents must end in a fatal error instead of being expanded. The first points an entity
// at a file whose text would then appear in the alignment name.
TEST_F(XmlReaderTest, EntitiesAreRefusedFast) {
    const auto secret = dir / "secret.txt";
    std::ofstream(secret) << "SECRET";
    const std::string external =
        "<?xml version=\"1.0\"?><!DOCTYPE LandXML [<!ENTITY x SYSTEM \"file://" + secret.string() +
        "\">]><LandXML><Alignments><Alignment name=\"&x;\" length=\"1\" staStart=\"0\"/></Alignments></LandXML>";
    // Each level repeats the one below ten times.
    std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE LandXML [<!ENTITY a \"aaaaaaaaaa\">";
    // Defines b to j, each as ten references to the entity before it. Starting from ten characters
    // in a, a full expansion of j would be 10^10 characters.
    for (int i = 1; i < 10; ++i) {
        std::string ref = "&" + std::string(1, char('a' + i - 1)) + ";";
        std::string v;
        for (int k = 0; k < 10; ++k) v += ref;
        bomb += "<!ENTITY " + std::string(1, char('a' + i)) + " \"" + v + "\">";
    }
    bomb += "]><LandXML><Alignments><Alignment name=\"&j;\" length=\"1\" staStart=\"0\"/></Alignments></LandXML>";
    for (const std::string& xml : {external, bomb}) {
        XmlParser p;
        auto t0 = std::chrono::steady_clock::now();
        auto fatal = Parse(p, xml);
        EXPECT_TRUE(fatal);
        // The time limit separates refusing the entities from expanding them first and failing
        // afterwards.
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
        EXPECT_EQ(p.GetAligmentName().find("SECRET"), std::string::npos);
    }
}

TEST_F(XmlReaderTest, OneAndSevenByteChunksGiveTheSameResult) {
    const std::string geom = R"(
<Line staStart="0" length="100"><Start>1000.5 2000.25</Start><End>1100.5 2000.25</End></Line>
<Curve rot="cw" radius="300" staStart="100"><Start>1100.5 2000.25</Start><Center>1100.5 2300.25</Center><End>1180.88 2010.99</End></Curve>
<Spiral length="60" radiusStart="300" radiusEnd="INF" rot="cw" spiType="clothoid" staStart="181.5">
  <Start>1180.88 2010.99</Start>
  <PI>1210 2030</PI>
  <End>1235 2050</End>
</Spiral>
)";
    const std::string profile =
        "<Profile><ProfAlign name=\"p\">\n<PVI>0 100</PVI>\n<ParaCurve length=\"40\">100 103</ParaCurve>\n"
        "<PVI>241.5 101.5</PVI>\n</ProfAlign></Profile>\n";
    const std::string xml =
        Doc(Alignment("chunks", 0, geom, "<StaEquation staAhead=\"10\" staBack=\"9\" staInternal=\"9\"/>" + profile));
    auto run = [&](size_t chunk) {
        XmlParser p;
        p.SetElementToParse(xpAlignment | xpProfile);
        // EXPECT is used because ASSERT returns without a value, which a lambda returning a string
        // cannot do.
        EXPECT_FALSE(Parse(p, xml, chunk));
        std::ostringstream out;
        // Seventeen significant digits tell any two doubles apart, so a difference in the last bit
        // between two runs shows in the text.
        out.precision(17);
        for (const auto& e : p.Base().HzElements())
            out << e.dStartChainage << ' ' << e.dStartX << ' ' << e.dStartY << ' ' << e.dStartAzimuth << ' '
                << e.dRadius << ' ' << e.dA << ' ' << e.dLength << ' ' << e.eKind << '\n';
        for (const auto& v : p.Base().VtElements())
            out << v.dChainage << ' ' << v.dHeight << ' ' << v.dGrade << ' ' << v.dRadius << ' ' << v.dLength << '\n';
        for (const auto& q : p.Base().StaEquations()) out << q.dStationAhead << ' ' << q.dStationBack << '\n';
        return out.str();
    };
    // The chunk is larger than the document, so it goes in as one piece and serves as the
    // reference for the other two runs.
    const std::string whole = run(1 << 20);
    EXPECT_EQ(run(1), whole);
    EXPECT_EQ(run(7), whole);
    // Guards against three runs that agree only because they all read nothing.
    EXPECT_NE(whole.find("1180.88"), std::string::npos);
}

TEST_F(XmlReaderTest, ALongPointListInSmallPiecesReadsInLinearTime) {
    std::string list;
    // Point i is "i.5 2i 1", so the last one must come back as Y 99999.5 and X 199998. The text is
    // about 1.6 MB and arrives in some 25,000 pieces of 64 bytes; going over the collected text
    // again at each piece would make the time grow with the square of the length.
    for (int i = 0; i < 100000; ++i) list += std::to_string(i) + ".5 " + std::to_string(2 * i) + " 1\n";
    const std::string xml =
        Doc("<Surfaces><Surface name=\"s\"><SourceData><Breaklines><Breakline name=\"b\"><PntList3D>" + list +
            "</PntList3D></Breakline></Breaklines></SourceData></Surface></Surfaces>");
    XmlParser p;
    p.SetElementToParse(xpSurface);
    auto t0 = std::chrono::steady_clock::now();
    ASSERT_FALSE(Parse(p, xml, 64));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    ASSERT_EQ(p.Base().SurfacePoints().size(), 100000u);
    EXPECT_DOUBLE_EQ(p.Base().SurfacePoints().back().dY, 99999.5);
    EXPECT_DOUBLE_EQ(p.Base().SurfacePoints().back().dX, 199998);
}
