// Export of named cross sections: range, layer selection, vertex names,
// connections, carried copies, and a whole road written in both forms.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

#include "framework/core/ST.h"
#include "framework/core/PageFakes.h"
#include "framework/crosssection/CCrSec.h"
#include "framework/crosssection/CovertData.h"
#include "framework/landxml/CLandXML.h"
#include "platform/Process.h"
#include "tests/framework/crosssection/sections/CrTestSupport.h"

using namespace crtest;

namespace {

const std::filesystem::path kData = std::filesystem::path(KT_TEST_DATA_DIR) / "crosssection" / "sections";

std::vector<std::string> SplitLines(const std::string& doc) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < doc.size()) {
        size_t e = doc.find("\r\n", pos);
        if (e == std::string::npos) {
            out.push_back(doc.substr(pos));
            break;
        }
        out.push_back(doc.substr(pos, e - pos));
        pos = e + 2;
    }
    return out;
}

// Reads "layers name ..." and "chainage layer offset height" lines into a
// set, one section per run of equal chainages, through the importers' route.
TCrossSections ReadRoad(const std::filesystem::path& file) {
    std::ifstream in(file);
    TCrossSections cr;
    std::map<std::string, size_t> layerOf;
    std::vector<std::vector<TCrSourcePoint>> lists;
    std::string chainage;
    auto flush = [&]() {
        if (chainage.empty()) return;
        CovertData::AddCrSection(ST::StrToDbl(chainage), cr, lists);
        for (auto& l : lists) l.assign(1, TCrSourcePoint{});
    };
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        std::string first;
        s >> first;
        if (first == "layers") {
            std::string name;
            while (s >> name) {
                layerOf[name] = cr.LayerDefs.size();
                cr.LayerDefs.push_back({name, {}});
            }
            lists.assign(cr.LayerDefs.size(), std::vector<TCrSourcePoint>(1));
            continue;
        }
        std::string layer, off, h;
        s >> layer >> off >> h;
        if (first != chainage) {
            flush();
            chainage = first;
        }
        TCrSourcePoint p;
        p.dOffset = ST::StrToDbl(off);
        p.dHeight = ST::StrToDbl(h);
        lists[layerOf.at(layer)].push_back(p);
    }
    flush();
    return cr;
}

class ExportTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        out = dir / "out.xml";
    }
    void TearDown() override {
        CLandXML::SetXmlFile("");
        ScratchTest::TearDown();
    }

    // A whole document with one alignment around body; answers the file.
    std::string Document(const std::function<void()>& body) {
        CLandXML::SetXmlFile(out.string());
        EXPECT_TRUE(CLandXML::TagLandXML(false));
        CLandXML::TagAlignments(false);
        CLandXML::TagAlignment(false, "Axis", 0, 100);
        body();
        CLandXML::TagAlignment(true);
        CLandXML::TagAlignments(true);
        CLandXML::TagLandXML(true);
        EXPECT_TRUE(CLandXML::CloseFile());
        return ReadBytes(out);
    }

    // The lines from the one that begins with first to the one that begins
    // with last, both included, tabs kept.
    static std::vector<std::string> Between(const std::string& doc, const std::string& first, const std::string& last) {
        std::vector<std::string> lines = SplitLines(doc), outLines;
        bool in = false;
        for (const std::string& l : lines) {
            const std::string bare =
                l.substr(l.find_first_not_of('\t') == std::string::npos ? 0 : l.find_first_not_of('\t'));
            if (!in && bare.starts_with(first)) in = true;
            if (in) outLines.push_back(l);
            if (in && bare.starts_with(last)) break;
        }
        return outLines;
    }

    // Stations of the CrossSect lines written.
    static std::vector<std::string> Stations(const std::string& doc) {
        std::vector<std::string> v;
        for (const std::string& l : SplitLines(doc)) {
            auto p = l.find("<CrossSect sta=\"");
            if (p != std::string::npos) v.push_back(l.substr(p + 16, l.find('"', p + 16) - p - 16));
        }
        return v;
    }

    // Names the set as the export driver does, then writes it.
    std::string Export(TCrossSections& cr, const std::string& sLayers, double from, double to, bool* pResult = nullptr,
                       double* pStart = nullptr, double* pEnd = nullptr) {
        CCrSec::NameFirstSections(cr);
        CCrSec::ApplyRules(cr, sLayers, nullptr, false);
        CCrSec::SetCrSec(cr);
        return Document([&] {
            double s = -1, e = -1;
            bool r = CCrSec::Export2LandXML(s, e, cr, sLayers, from, to, nullptr, false);
            if (pResult) *pResult = r;
            if (pStart) *pStart = s;
            if (pEnd) *pEnd = e;
        });
    }

    std::filesystem::path out;
};

TCrossSections FourSections() {
    return Set({"Cunetas", "Cunetas2"}, {Section(0, {Layer(0, {{-1}, {1}}), Layer(1, {{-2}})}),
                                         Section(10, {Layer(0, {{-1}, {1}}), Layer(1, {{-2}})}),
                                         Section(20, {Layer(0, {{-1}, {1}}), Layer(1, {{-2}})}),
                                         Section(30, {Layer(0, {{-1}, {1}}), Layer(1, {{-2}})})});
}

TEST_F(ExportTest, RangeWritesTheSectionsAtOrBeforeEachLimit) {
    struct Case {
        double from, to;
        std::vector<std::string> stations;
        double start, end;
    };
    const Case cases[] = {
        {0, 0, {"0.000000", "10.000000", "20.000000", "30.000000"}, 0, 30},
        {5, 25, {"0.000000", "10.000000", "20.000000"}, 0, 20},
        {10, 20, {"10.000000", "20.000000"}, 10, 20},
        {0, 30, {"0.000000", "10.000000", "20.000000", "30.000000"}, 0, 30},
        {-50, 15, {"0.000000", "10.000000"}, 0, 10},
        {25, 500, {"20.000000", "30.000000"}, 20, 30},
        {500, 600, {"30.000000"}, 30, 30},
    };
    for (const Case& c : cases) {
        TCrossSections cr = FourSections();
        double s = -1, e = -1;
        bool r = false;
        const std::string doc = Export(cr, "", c.from, c.to, &r, &s, &e);
        EXPECT_TRUE(r);
        EXPECT_EQ(Stations(doc), c.stations) << c.from << ".." << c.to;
        EXPECT_EQ(s, c.start) << c.from << ".." << c.to;
        EXPECT_EQ(e, c.end) << c.from << ".." << c.to;
    }
}

// The window is the alignment's ends as the exporting page shows them (three
// decimals) or as summed from element lengths: the sections at the ends lie
// a hair outside it and are written, also a centimetre out where the start
// and length of the last element are printed to the centimetre; one two
// centimetres out is not.
TEST_F(ExportTest, SectionsAtTheAlignmentEndsAreWritten) {
    const auto sections = [](double a, double b, double c) {
        return Set({"Cunetas"}, {Section(a, {Layer(0, {{-1}, {1}})}), Section(b, {Layer(0, {{-1}, {1}})}),
                                 Section(c, {Layer(0, {{-1}, {1}})})});
    };
    struct Case {
        const char* name;
        double a, b, c, from, to;
        std::vector<std::string> stations;
    } cases[] = {
        {"ends as shown",
         4321.9876,
         5000,
         7885.987111111,
         4321.988,
         7885.987,
         {"4321.987600", "5000.000000", "7885.987111"}},
        {"ends as summed",
         4321.9876,
         5000,
         7885.987111111,
         4321.98760001,
         7885.987111,
         {"4321.987600", "5000.000000", "7885.987111"}},
        {"ends printed to the centimetre",
         4321.99,
         5000,
         7885.99,
         4321.987,
         7885.987,
         {"4321.990000", "5000.000000", "7885.990000"}},
        {"ends summed from values printed to the centimetre",
         4321.99,
         5000,
         7349.73,
         4322.00,
         7349.72,
         {"4321.990000", "5000.000000", "7349.730000"}},
        {"a section two centimetres past the end",
         4321.9876,
         7885.987,
         7886.007,
         4321.988,
         7885.987,
         {"4321.987600", "7885.987000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCrossSections cr = sections(c.a, c.b, c.c);
        bool r = false;
        double s = -1, e = -1;
        const std::string doc = Export(cr, "", c.from, c.to, &r, &s, &e);
        EXPECT_TRUE(r);
        EXPECT_EQ(Stations(doc), c.stations);
        EXPECT_EQ(s, c.a);
    }
}

TEST_F(ExportTest, SelectionByExactLayerName) {
    TCrossSections cr = FourSections();
    const std::string doc = Export(cr, "$Cunetas$", 0, 0);
    EXPECT_NE(doc.find("<CrossSectSurf name=\"Cunetas\">"), std::string::npos);
    EXPECT_EQ(doc.find("<CrossSectSurf name=\"Cunetas2\">"), std::string::npos);

    // Nothing selected: no CrossSects at all, False, the out chainages untouched.
    TCrossSections none = FourSections();
    bool r = true;
    double s = -1, e = -1;
    const std::string empty = Export(none, "__None__", 0, 0, &r, &s, &e);
    EXPECT_FALSE(r);
    EXPECT_EQ(empty.find("CrossSects"), std::string::npos);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(e, -1);
}

TEST_F(ExportTest, SectionWithoutSelectedLayersIsAnEmptyCrossSect) {
    TCrossSections cr = Set(
        {"A", "B"}, {Section(0, {Layer(0, {{1}})}), Section(10, {Layer(1, {{1}})}), Section(20, {Layer(0, {{1}})})});
    const std::string doc = Export(cr, "$A$", 0, 0);
    const auto lines = Between(doc, "<CrossSect sta=\"10.000000\"", "</CrossSect>");
    ASSERT_EQ(lines.size(), 2u);
}

TEST_F(ExportTest, PointsWithoutNameAreWrittenAsNoCodeAndLogged) {
    TCrossSections cr = Set({"A"}, {Section(0, {Layer(0, {{1}})}), Section(10, {Layer(0, {{1}, {2.25, "", 7}})})});
    // Named for nothing, written for everything: section 10 keeps one unnamed point.
    CCrSec::NameFirstSections(cr);
    CCrSec::SetCrSec(cr);
    const std::string doc = Document([&] {
        double s, e;
        CCrSec::Export2LandXML(s, e, cr, "", 0, 0, nullptr, false);
    });
    EXPECT_NE(doc.find(">NO_CODE,NO_CODE</Feature>"), std::string::npos) << doc;
    EXPECT_NE(Log().find("Msg Point without code in Export2Elvar function  Ch : 10\r\n Offset: 2.25\r\n Height: 7"),
              std::string::npos)
        << Log();
}

// A stringline in sections 3 and 4 has one vertex name in both and is
// interpolated in 4; a stringline only in section 3 is carried into 4 as a
// copy that continues it; the first section written gets no connections.
TEST_F(ExportTest, ConnectionsAndCarriedCopies) {
    TCrossSections cr = Set({"A"}, {Section(0, {Layer(0, {{-1}, {1}})}), Section(10, {Layer(0, {{-1}, {1}, {4}})}),
                                    Section(20, {Layer(0, {{-1}, {1}})})});
    const std::string doc = Export(cr, "", 0, 0);
    const auto s0 = Between(doc, "<CrossSect sta=\"0.000000\"", "</CrossSect>");
    const auto s1 = Between(doc, "<CrossSect sta=\"10.000000\"", "</CrossSect>");
    const auto s2 = Between(doc, "<CrossSect sta=\"20.000000\"", "</CrossSect>");
    auto has = [](const std::vector<std::string>& v, const std::string& s) {
        for (auto& l : v)
            if (l.find(s) != std::string::npos) return true;
        return false;
    };
    EXPECT_FALSE(has(s0, "KT Vertex Connections"));
    EXPECT_TRUE(has(s1, ">L0:0,L0:0,R1:0,R1:0</Feature>"));
    EXPECT_TRUE(has(s1, ">L0:0,R1:0,R2:0</Feature>"));
    // 4.000 does not come from section 0: a copy of it goes to section 20,
    // where it is not a vertex but continues the line.
    EXPECT_TRUE(has(s2, "KT Vertex Name\">L0:0,R1:0</Feature>"));
    EXPECT_TRUE(has(s2, "KT Vertex Continue\">R2:0</Feature>"));
    EXPECT_TRUE(has(s2, "<PntList2D>-1.000000 0.000000 1.000000 0.000000</PntList2D>"));

    // The first section written, when it is not section 0, has empty
    // connection blocks: the section before still holds stringline names.
    TCrossSections again = Set({"A"}, {Section(0, {Layer(0, {{-1}})}), Section(10, {Layer(0, {{-1}})})});
    const std::string doc2 = Export(again, "", 10, 10);
    const auto only = Between(doc2, "<CrossSect sta=\"10.000000\"", "</CrossSect>");
    ASSERT_FALSE(only.empty());
    EXPECT_TRUE(has(only, "<Feature code=\"KT Vertex Connections\">"));
    EXPECT_FALSE(has(only, "KT Vertex Interpolate"));
}

// The whole route on a six-section road, compared byte for byte in both
// output forms and validated against the LandXML schema.
class RoadExport : public ExportTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RoadExport, WholeRoadByteForByte) {
    const bool bOstr = GetParam();
    AppModel().SetIsOstrXML(bOstr);
    TCrossSections cr = ReadRoad(kData / "road.txt");
    ASSERT_EQ(cr.Sections.size(), 6u);
    FakeProgress progress;
    CCrSec::NameFirstSections(cr);
    CCrSec::ApplyRules(cr, "$Rasante$Cunetas$", &progress, true);
    CCrSec::SetCrSec(cr);
    double s = -1, e = -1;
    const std::string doc =
        Document([&] { EXPECT_TRUE(CCrSec::Export2LandXML(s, e, cr, "$Rasante$Cunetas$", 0, 0, &progress, true)); });
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 50);
    EXPECT_EQ(progress.ranges.back(), std::make_pair(0.0, 5.0));
    EXPECT_EQ(progress.values, std::vector<double>({0, 1, 2, 3, 4, 5}));

    // Main document: the CrossSects element; extension form: also the block.
    std::vector<std::string> got = Between(doc, "<CrossSects", "</CrossSects>");
    if (bOstr) {
        // The block's cross sections, from the first to the last.
        const auto block = Between(doc, "<OstrellLandXML", "</OstrellLandXML>");
        size_t first = block.size(), last = 0;
        for (size_t k = 0; k < block.size(); ++k) {
            if (first == block.size() && block[k].find("<CrossSect ") != std::string::npos) first = k;
            if (block[k].find("</CrossSect>") != std::string::npos) last = k;
        }
        ASSERT_LT(first, block.size());
        got.insert(got.end(), block.begin() + static_cast<std::ptrdiff_t>(first),
                   block.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    }
    std::string text;
    for (const std::string& l : got) text += l + "\r\n";
    const auto expectedFile = kData / (bOstr ? "road-ostr.expected" : "road-plain.expected");
    const std::string expected = ReadBytes(expectedFile);
    if (text != expected) {
        std::ofstream(dir / expectedFile.filename(), std::ios::binary) << text;
        ADD_FAILURE() << "differs from " << expectedFile << "; written to " << dir / expectedFile.filename();
    }

    // The plain form's features carry text, which the LandXML schema does not
    // allow; the extension form's document is valid LandXML.
    const std::filesystem::path schema = std::filesystem::path(KT_REFERENCE_DIR) / "landxml" / "LandXML-1.2.xsd";
    if (!bOstr) return;
    if (!std::filesystem::exists(schema) || !std::filesystem::exists("/usr/bin/xmllint"))
        GTEST_SKIP() << "LandXML schema or xmllint not found: not validated";
    const auto res =
        Platform::StartAndWait("/usr/bin/xmllint", {"--noout", "--nonet", "--schema", schema.string(), out.string()});
    EXPECT_EQ(res.nExitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(BothForms, RoadExport, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Extension" : "Plain"; });

}  // namespace

namespace {

// A number that cannot be written ends the export with a report; the
// elements it opened are closed, so the document stays well-formed.
TEST_F(ExportTest, AnErrorEndsTheExportWithItsElementsClosed) {
    TCrossSections cr = Set({"A"}, {Section(0, {Layer(0, {{1}})}), Section(10, {Layer(0, {{1, "", 0.0}})}),
                                    Section(20, {Layer(0, {{1}})})});
    cr.Sections[1].Layers[0].Points[0].dHeight = std::numeric_limits<double>::infinity();
    bool r = true;
    const std::string doc = Export(cr, "", 0, 0, &r);
    EXPECT_FALSE(r);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText.rfind("Unhandler Error in Export2LandXML\r\n", 0), 0u) << boxes->shown[0].sText;
    EXPECT_EQ(Stations(doc), std::vector<std::string>({"0.000000", "10.000000"}));
    const auto lines = SplitLines(doc);
    int depth = 0;
    for (const std::string& l : lines) {
        if (l.find("<CrossSect") != std::string::npos) ++depth;
        if (l.find("</CrossSect") != std::string::npos) --depth;
    }
    EXPECT_EQ(depth, 0) << doc;
    EXPECT_NE(doc.find("</CrossSectSurf>\r\n\t\t\t\t</CrossSect>\r\n\t\t\t</CrossSects>"), std::string::npos) << doc;
}

}  // namespace
