// The rails of a track and the tunnel profile set written into the output.
#include <functional>

#include "framework/crosssection/clsSuperelevation.h"
#include "framework/core/ST.h"
#include "framework/crosssection/clsTunnel.h"
#include "framework/landxml/CLandXML.h"
#include "platform/Process.h"
#include "platform/XmlDocument.h"
#include "tests/framework/crosssection/rail/RailStore.h"

namespace {

using namespace RailTest;

// Writes rails and tunnel profiles into a LandXML document and reads it back to check what was
// written. Load turns station texts into a cant table, Document opens the file, runs the export
// inside an Alignment element and closes it, and Export parses the result into Sections. Export
// also leaves the answer, the written range and the presence of a CrossSects element in fixture
// fields, which describe the latest export until the next one runs. Alignments and the output file
// are reached through static calls, so they have to be set up before an export.
struct Section {
    std::string sSta, sName, sPoints, sVertexNames;
};

class RailExportTest : public RailFixture {
protected:
    // The three tracks share one level profile at height 100, 400 long. Unless a test replaces it,
    // a rail height other than 100 therefore comes from the cant.
    void SetUp() override {
        RailFixture::SetUp();
        for (int n = 1; n <= 3; ++n) {
            CAligmentsDatas::AddAligment();
            CAligmentsDatas::SetAligmentHz(n, Turns({{0, 0}}, 400));
            CAligmentsDatas::SetAligmentVt(n, Grade(0, 100, 0, 400));
        }
    }

    void TearDown() override {
        // The output path is set through a static call and would outlive the fixture, so it is
        // reset before the next test.
        CLandXML::SetXmlFile("");
        RailFixture::TearDown();
    }

    // A failed ASSERT returns from this helper and not from the calling test, so later failures
    // may just follow from the import's. The stations are in metres and millimetres whatever nUnit
    // is.
    void Load(clsSuperelevation& sup, const std::vector<std::string>& stations, int nUnit = 3) {
        WriteBytes(Temp("cant.xml"), CantXml(Root(), stations));
        ASSERT_TRUE(sup.Import(Temp("cant.xml"), nUnit)) << (Shown().empty() ? "" : Shown().back());
    }

    // A whole document around the body; answers the committed text.
    std::string Document(const std::function<void()>& body) {
        out = dir / "out.xml";
        CLandXML::SetXmlFile(out.string());
        EXPECT_TRUE(CLandXML::TagLandXML(false));
        CLandXML::TagAlignments(false);
        CLandXML::TagAlignment(false, "Track", 0.0, 400.0);
        body();
        CLandXML::TagAlignment(true);
        CLandXML::TagAlignments(true);
        CLandXML::TagLandXML(true);
        // The file has to be closed before it is read back, since this is where its text is
        // committed.
        EXPECT_TRUE(CLandXML::CloseFile());
        return ReadBytes(out);
    }

    // Rails of the table exported for nAligment over a window.
    std::vector<Section> Export(const clsSuperelevation& sup, uint8_t nAligment, double dFrom = NO_VALUE,
                                double dTo = NO_VALUE) {
        const std::string doc = Document([&] {
            // The lambda works on the fixture's own fields: bAnswer takes the return value, and
            // dStart and dEnd receive the range written. NO_VALUE for both limits exports the
            // whole table.
            bAnswer = sup.ExportToLandXml(dStart, dEnd, "Rails " + std::to_string(nAligment), nAligment, dFrom, dTo);
        });
        Platform::XmlDocument xml;
        EXPECT_TRUE(xml.LoadString(doc)) << xml.Error().sReason;
        std::vector<Section> v;
        // The main document's sections; the extension block repeats them.
        for (const auto& cs : xml.Root().ChildElement("Alignments").Descendants("CrossSect")) {
            Section s{cs.Attribute("sta").value_or("?"), cs.Attribute("name").value_or(""), "", ""};
            auto surf = cs.ChildElement("CrossSectSurf");
            EXPECT_EQ(surf.Attribute("name"), "Rails");
            s.sPoints = surf.ChildElement("PntList2D").Text();
            for (const auto& f : surf.ChildElements("Feature"))
                if (f.Attribute("code") == "KT Vertex Name") s.sVertexNames = f.Text();
            v.push_back(s);
        }
        // Looked up apart from the sections, because an empty CrossSects element would leave v
        // empty as well and go unnoticed.
        bHasCollection = !xml.Root().ChildElement("Alignments").Descendants("CrossSects").empty();
        return v;
    }

    static std::vector<std::string> Stas(const std::vector<Section>& v) {
        std::vector<std::string> s;
        for (const auto& x : v) s.push_back(x.sSta);
        return s;
    }

    std::filesystem::path out;
    // These start at -1, so a 0 after the first export shows that the export wrote it.
    double dStart = -1, dEnd = -1;
    bool bAnswer = false;
    bool bHasCollection = false;
};

TEST_F(RailExportTest, StationsAndEveryMetreOfACubicSpan) {
    clsSuperelevation sup;
    // The interpolation belongs to the station that opens the span: 10 to 13.5 gets the metres 11,
    // 12 and 13, while the linear span from 0 to 10 gets none.
    Load(sup, {Station(0, "leftRail", 0), Station(10, "leftRail", 100, "cubic"), Station(13.5, "leftRail", 50)});
    auto v = Export(sup, 1);
    EXPECT_EQ(Stas(v),
              (std::vector<std::string>{"0.000000", "10.000000", "11.000000", "12.000000", "13.000000", "13.500000"}));
    EXPECT_TRUE(bAnswer);
    EXPECT_EQ(dStart, 0.0);
    EXPECT_EQ(dEnd, 13.5);
    // The point list is left offset, left height, right offset, right height.
    double l = 0, r = 0, hl = 0, hr = 0;
    ASSERT_TRUE(sup.ComputeRails(1, 12, l, r, hl, hr));
    EXPECT_EQ(v[3].sPoints,
              ST::DblToStr(l, 6) + " " + ST::DblToStr(hl, 6) + " " + ST::DblToStr(r, 6) + " " + ST::DblToStr(hr, 6));
    // Without cant the rails lie level at half the gauge to each side, 1.435 / 2 = 0.7175, with
    // the left side negative.
    EXPECT_EQ(v[0].sPoints, "-0.717500 100.000000 0.717500 100.000000");
    EXPECT_EQ(v[0].sName, "Rails 1");
    EXPECT_TRUE(Shown().empty());
}

// Any unit gives one section per metre, not one per unit.
TEST_F(RailExportTest, SectionCountDoesNotDependOnTheJobUnit) {
    // dPerMetre is the number of job units in a metre. In unit 1 the cubic span runs from 10000 to
    // 13500, where a step of one unit would give thousands of sections; a step of one metre adds
    // just 11000, 12000 and 13000.
    struct Case {
        int nUnit;
        double dPerMetre;
    } cases[] = {{1, 1000}, {2, 100}, {3, 1}, {4, 0.001}, {5, 1 / 0.3048}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nUnit);
        CAligmentsDatas::SetAligmentHz(1, Turns({{0, 0}}, 400 * c.dPerMetre));
        CAligmentsDatas::SetAligmentVt(1, Grade(0, 100 * c.dPerMetre, 0, 400 * c.dPerMetre));
        clsSuperelevation sup;
        Load(sup, {Station(0, "leftRail", 0), Station(10, "leftRail", 100, "cubic"), Station(13.5, "leftRail", 50)},
             c.nUnit);
        auto v = Export(sup, 1);
        ASSERT_EQ(v.size(), 6u);
        EXPECT_NEAR(dEnd, 13.5 * c.dPerMetre, 1e-9 * c.dPerMetre);
    }
}

TEST_F(RailExportTest, WindowTakesOneChainageBeyondItsEnd) {
    // A window takes the chainages inside it and the next one: 15 to 25 holds 20 and adds 30. At
    // least two are needed, so 25 to 35, which holds 30 with nothing after it, writes none and
    // sets both ends to 0. 10.0004 shows as 10.000, so the station at 10 still counts as inside.
    struct Case {
        double dFrom, dTo;
        std::vector<std::string> stas;
        double dStart, dEnd;
    } cases[] = {
        {15, 25, {"20.000000", "30.000000"}, 20, 30},
        {NO_VALUE, NO_VALUE, {"10.000000", "20.000000", "30.000000"}, 10, 30},
        {5, 40, {"10.000000", "20.000000", "30.000000"}, 10, 30},
        // The table's first station a hair before the window as the page shows it.
        {10.0004, 20, {"10.000000", "20.000000", "30.000000"}, 10, 30},
        {12, 13, {}, 0, 0},  // holds no chainage
        {25, 35, {}, 0, 0},  // holds only the last chainage
        {35, 45, {}, 0, 0},  // beyond the table
    };
    clsSuperelevation sup;
    Load(sup, {Station(10, "center", 50), Station(20, "center", 50), Station(30, "center", 50)});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dFrom) + " " + std::to_string(c.dTo));
        auto v = Export(sup, 1, c.dFrom, c.dTo);
        EXPECT_EQ(Stas(v), c.stas);
        EXPECT_EQ(dStart, c.dStart);
        EXPECT_EQ(dEnd, c.dEnd);
        EXPECT_EQ(bAnswer, !c.stas.empty());
        EXPECT_EQ(bHasCollection, !c.stas.empty()) << "no empty CrossSects";
    }
}

TEST_F(RailExportTest, SingleStationWritesNothing) {
    clsSuperelevation sup;
    Load(sup, {Station(10, "center", 50)});
    EXPECT_TRUE(Export(sup, 1).empty());
    EXPECT_FALSE(bHasCollection);
    EXPECT_EQ(dStart, 0.0);
    EXPECT_EQ(dEnd, 0.0);
}

TEST_F(RailExportTest, VertexNamesFollowTheTrack) {
    // The suffix follows the alignment number: none for 1, _L for 2, _R for 3. Number 4 gets no
    // vertex names.
    const std::pair<uint8_t, const char*> cases[] = {
        {1, "Left,Right"}, {2, "Left_L,Right_L"}, {3, "Left_R,Right_R"}, {4, ""}};
    CAligmentsDatas::AddAligment();
    CAligmentsDatas::SetAligmentHz(4, Turns({{0, 0}}, 400));
    CAligmentsDatas::SetAligmentVt(4, Grade(0, 100, 0, 400));
    clsSuperelevation sup;
    Load(sup, {Station(0, "center", 50), Station(10, "center", 50)});
    for (const auto& [n, names] : cases) {
        auto v = Export(sup, n);
        ASSERT_EQ(v.size(), 2u);
        for (const auto& s : v) EXPECT_EQ(s.sVertexNames, names);
    }
}

// Where the plan turns from one clothoid into one of the other hand, the
// rails get a section of their own; elsewhere clothoids add none.
TEST_F(RailExportTest, ReverseClothoidsAddTheirJoint) {
    // Elements count from 1, so the list is created with a filler at index 0.
    THzElements hz(1);
    // Positions and azimuths stay at their defaults, as the check below reads stations alone. The
    // sign of r gives the hand: positive right, negative left.
    auto add = [&](double ch, double r, double a, double len) {
        THzElement e;
        e.dStartChainage = ch;
        e.dRadius = r;
        e.dA = a;
        e.dLength = len;
        hz.push_back(e);
    };
    add(0, 0, 0, 20);         // straight
    add(20, 0.001, 60, 20);   // into a right curve: after a straight, no joint
    add(40, 400, 0, 20);      // right curve
    add(60, 400, 60, 20);     // out of it
    add(80, -0.001, 60, 20);  // straight into a left curve: reverse joint at 80
    add(100, -400, 0, 100);
    add(200, -400, 60, 20);   // out of the left curve
    add(220, 0.001, 60, 20);  // reverse joint at 220, beyond the last station
    CAligmentsDatas::SetAligmentHz(1, hz);
    clsSuperelevation sup;
    // The span is linear and adds no metre sections, so a section at 80 can come from the joint
    // alone.
    Load(sup, {Station(0, "center", 0), Station(150, "center", 0)});
    EXPECT_EQ(Stas(Export(sup, 1)), (std::vector<std::string>{"0.000000", "80.000000", "150.000000"}));
}

// A section whose rails cannot be computed is left out; the export says so
// once, not once per section.
TEST_F(RailExportTest, UncomputableSectionsAreLeftOutAndReportedOnce) {
    clsSuperelevation sup;
    // A cant of 1600 mm is more than the base of 1500 mm: the sine of the slope would be about
    // 1.067, which no angle has. The sections at 10 and 30 therefore fail.
    Load(sup, {Station(0, "leftRail", 100), Station(10, "leftRail", 1600), Station(20, "leftRail", 100),
               Station(30, "leftRail", 1600)});
    auto v = Export(sup, 1);
    EXPECT_EQ(Stas(v), (std::vector<std::string>{"0.000000", "20.000000"}));
    EXPECT_EQ(dStart, 0.0);
    EXPECT_EQ(dEnd, 20.0);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].rfind("Unhandler Error in ExportToLandXML\r\n", 0), 0u) << Shown()[0];
    EXPECT_NE(Shown()[0].find("2 of 4 rail sections"), std::string::npos) << Shown()[0];
}

TEST_F(RailExportTest, TrackWithoutProfileWritesNoRails) {
    CAligmentsDatas::AddAligment();
    CAligmentsDatas::SetAligmentHz(4, Turns({{0, 0}}, 400));
    clsSuperelevation sup;
    Load(sup, {Station(0, "leftRail", 100), Station(10, "leftRail", 100, "cubic"), Station(15, "leftRail", 0)});
    EXPECT_TRUE(Export(sup, 4).empty());
    EXPECT_FALSE(bAnswer);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("no profile for its rails"), std::string::npos);
    // The cubic span from 10 to 15 adds 11, 12, 13 and 14 to the three stations, which makes 7.
    EXPECT_NE(Shown()[0].find("7 of 7 rail sections"), std::string::npos) << Shown()[0];
}

TEST_F(RailExportTest, StringlineAlignmentUsesTheChosenStringline) {
    CAligmentsDatas::AddAligment();
    TStringLines sls;
    sls.nCount = 1;
    sls.Lines.resize(2);
    sls.Lines[1].sName = "Axis";
    sls.Lines[1].Hz = Turns({{0, 0}}, 400);
    sls.Lines[1].Vt = Grade(0, 50, 0, 400);
    CAligmentsDatas::SetAligmentStrLn(4, sls);
    clsSuperelevation sup;
    Load(sup, {Station(0, "leftRail", 100), Station(10, "leftRail", 100)});

    // The export finds the stringline by this name and uses its profile at 50. Rotation about the
    // left rail keeps that rail at 50, and 100 mm of cant lifts the right one to 50.1.
    wizard.selectStrLn.chosen[{4, 1}] = "Axis";
    auto v = Export(sup, 4);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].sPoints,
              ST::DblToStr(-HalfGauge(0.1), 6) + " 50.000000 " + ST::DblToStr(HalfGauge(0.1), 6) + " 50.100000");

    wizard.selectStrLn.chosen[{4, 1}] = "Gone";
    EXPECT_TRUE(Export(sup, 4).empty());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("'Gone'"), std::string::npos) << Shown()[0];
}

// The extension form only: the plain form carries the vertex names as text
// of a Feature, which the schema does not allow.
TEST_F(RailExportTest, DocumentWithRailsIsValidLandXml) {
    const std::string schema = std::string(KT_REFERENCE_DIR) + "/landxml/LandXML-1.2.xsd";
    if (!std::filesystem::exists(schema)) GTEST_SKIP() << "LandXML schema not found at " << schema << ": not validated";
    if (!std::filesystem::exists("/usr/bin/xmllint")) GTEST_SKIP() << "xmllint not installed: not validated";
    clsSuperelevation sup;
    Load(sup, {Station(0, "leftRail", 0), Station(10, "leftRail", 100, "cubic"), Station(13.5, "leftRail", 50)});
    AppModel().SetIsOstrXML(true);
    ASSERT_EQ(Export(sup, 2).size(), 6u);
    const auto r = Platform::StartAndWait("/usr/bin/xmllint", {"--noout", "--nonet", "--schema", schema, out.string()});
    ASSERT_EQ(r.eOutcome, Platform::ProcessResult::Outcome::Started);
    EXPECT_EQ(r.nExitCode, 0);
}

class TunnelExportTest : public RailExportTest {};

TEST_F(TunnelExportTest, WholeSetAsOneLineWhateverTheWindow) {
    clsTunnel tnl;
    ASSERT_TRUE(tnl.Load(Data("tunnel_editor.xml")));
    for (bool bOstr : {false, true}) {
        SCOPED_TRACE(bOstr);
        AppModel().SetIsOstrXML(bOstr);
        bool bOk = false;
        // The window from 100 to 200 has no effect: the range answered is that of the whole set.
        const std::string doc = Document([&] { bOk = tnl.ExportToLandXml(dStart, dEnd, 100, 200); });
        EXPECT_TRUE(bOk);
        EXPECT_EQ(dStart, 0.0);
        EXPECT_EQ(dEnd, 480.25);
        // Plain form: no indentation; extension form: the alignment's level.
        const std::string sLine = (bOstr ? "\t\t\t" : "") + tnl.ProfileText() + "\r\n";
        // The line break in front ties the search to the start of a line, so an unexpected
        // indentation in the plain form would be caught.
        EXPECT_NE(doc.find("\r\n" + sLine), std::string::npos);
        Platform::XmlDocument xml;
        ASSERT_TRUE(xml.LoadString(doc)) << xml.Error().sReason;
        // Counted over the whole document, so a second copy in the extension form would give 6 and
        // 2.
        EXPECT_EQ(xml.Root().Descendants("TunnelProfile").size(), 3u);
        EXPECT_EQ(xml.Root().Descendants("TunnelRotation").size(), 1u);
    }
    EXPECT_TRUE(Shown().empty());
}

TEST_F(TunnelExportTest, EmptySetIsAnErrorNotACrash) {
    clsTunnel tnl;
    // Starts as true, so the False checked below must come from the call.
    bool bOk = true;
    Document([&] { bOk = tnl.ExportToLandXml(dStart, dEnd, NO_VALUE, NO_VALUE); });
    EXPECT_FALSE(bOk);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].rfind("Unhandler Error in clsTunnel.ExportToLandXml\r\n", 0), 0u) << Shown()[0];
}

}  // namespace
