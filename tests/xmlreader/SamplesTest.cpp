// Real LandXML files written by other programs, read as the converters read
// them. Mainbruecke_Klingenberg.xml and Example_Clean.xml are not schema-valid
// (text inside Feature, missing required attributes, an empty timeStamp):
// the reader only needs them well-formed and reports the missing attributes
// it uses, so they must read without a crash like the valid ones.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/ST.h"
#include "tests/support/KtTestEnv.h"
#include "xmlreader/XmlParser.h"

namespace {

namespace fs = std::filesystem;

fs::path SamplesDir() { return fs::path(KT_REFERENCE_DIR) / "samples" / "landxml"; }

// What the file itself states, gathered independently of the reader.
struct StatedAlignment {
    std::string sName;
    double dStaStart = 0, dLength = 0;
    int nElements = 0;
    double dFirstStation = 0, dLastEnd = 0;  // of the elements, as their attributes say
    struct Spiral {
        double dRadiusEnd = 0;
        double dEndX = 0, dEndY = 0;
    };
    std::vector<Spiral> spirals;  // clothoids in document order
};

std::string_view Local(std::string_view n) {
    auto p = n.find(':');
    return p == std::string_view::npos ? n : n.substr(p + 1);
}

class StatedCollector : public Platform::XmlContentHandler {
public:
    std::vector<StatedAlignment> alignments;
    void startElement(std::string_view name, const Platform::XmlAttributes& a) override {
        auto l = Local(name);
        if (l == "OstrellLandXML") return;
        if (l == "Alignment") {
            alignments.emplace_back();
            alignments.back().sName = std::string(a.ValueOf("name").value_or(""));
            alignments.back().dStaStart = ST::StrToDbl(a.ValueOf("staStart").value_or("0"));
            alignments.back().dLength = ST::StrToDbl(a.ValueOf("length").value_or("0"));
            inGeom = false;
        } else if (l == "CoordGeom" && !alignments.empty()) {
            inGeom = true;
        } else if (inGeom && (l == "Line" || l == "Curve")) {
            Count(a);
        } else if (inGeom && l == "Spiral") {
            std::string type(a.ValueOf("spiType").value_or(""));
            for (char& c : type) c = char(std::tolower(static_cast<unsigned char>(c)));
            if (type == "clothoid" || type == "bloss" || type == "cubic") Count(a);
            if (type == "clothoid") {
                StatedAlignment::Spiral s;
                std::string r(a.ValueOf("radiusEnd").value_or("INF"));
                s.dRadiusEnd = r == "INF" ? 0.001 : std::fabs(ST::StrToDbl(r));
                if (a.ValueOf("rot").value_or("") == "ccw") s.dRadiusEnd = -s.dRadiusEnd;
                alignments.back().spirals.push_back(s);
                inSpiral = true;
            }
        } else if (inSpiral && l == "End") {
            inEnd = true;
            text.clear();
        }
    }
    void characters(std::string_view t) override {
        if (inEnd) text += t;
    }
    void endElement(std::string_view name) override {
        auto l = Local(name);
        if (l == "End" && inEnd) {
            std::istringstream in(text);
            in >> alignments.back().spirals.back().dEndY >> alignments.back().spirals.back().dEndX;
            inEnd = false;
        } else if (l == "Spiral") {
            inSpiral = false;
        } else if (l == "CoordGeom") {
            inGeom = false;
        }
    }

private:
    void Count(const Platform::XmlAttributes& a) {
        StatedAlignment& al = alignments.back();
        // An element without staStart starts where the one before ends.
        const auto given = a.ValueOf("staStart");
        const double sta = given ? ST::StrToDbl(*given) : (al.nElements == 0 ? al.dStaStart : al.dLastEnd);
        if (al.nElements++ == 0) al.dFirstStation = sta;
        al.dLastEnd = sta + ST::StrToDbl(a.ValueOf("length").value_or("0"));
    }
    bool inGeom = false, inSpiral = false, inEnd = false;
    std::string text;
};

// The reader's view of every alignment, taken at each Alignment end.
class PerAlignment : public XmlParser {
public:
    std::vector<std::pair<TXmlAligmentData, THzElements>> seen;
    void endElement(std::string_view name) override {
        XmlParser::endElement(name);
        if (Local(name) == "Alignment") seen.emplace_back(m_oBase.AligmentRecord(), m_oBase.HzElements());
    }
};

class SamplesTest : public KtTest {};

}  // namespace

TEST_F(SamplesTest, EveryFileReadsWithoutACrash) {
    if (!fs::exists(SamplesDir())) GTEST_SKIP() << "reference samples not found at " << SamplesDir();
    int nFiles = 0;
    for (const auto& entry : fs::directory_iterator(SamplesDir())) {
        if (entry.path().extension() != ".xml") continue;
        ++nFiles;
        CAligmentsDatas::InitAligments();
        XmlParser p;
        p.SetElementToParse(xpAlignment | xpProfile | xpSurface);
        EXPECT_NO_THROW(LandXmlRead::ParseFile(entry.path().string(), p)) << entry.path();
        EXPECT_NO_THROW(LandXmlRead::ReadLinearUnits(entry.path().string())) << entry.path();
    }
    EXPECT_GE(nFiles, 8);
}

TEST_F(SamplesTest, AlignmentsAgreeWithWhatTheFilesState) {
    if (!fs::exists(SamplesDir())) GTEST_SKIP() << "reference samples not found at " << SamplesDir();
    // Some producers write spiral end points up to 3e-4 away from the exact
    // clothoid of their own Start, PI, length and constant (checked by
    // numerical integration outside this code); 1e-3 still catches a wrong
    // start azimuth, turn or parameter.
    constexpr double kSpiralTolerance = 1e-3;
    double dMaxErr = 0;
    int nSpirals = 0;
    for (const char* file : {"BC001_Alignment.xml", "BC003_AL01_alignments.xml", "Alignment_STN02.xml",
                             "GSG_corridors.xml", "Mainbruecke_Klingenberg.xml"}) {
        const fs::path path = SamplesDir() / file;
        StatedCollector stated;
        ASSERT_FALSE(Platform::ParseXmlFile(path, stated)) << file;
        PerAlignment p;
        p.SetElementToParse(xpAlignment | xpProfile);
        LandXmlRead::ParseFile(path.string(), p);
        ASSERT_EQ(p.seen.size(), stated.alignments.size()) << file;
        for (size_t i = 0; i < stated.alignments.size(); ++i) {
            const auto& want = stated.alignments[i];
            const auto& [data, hz] = p.seen[i];
            SCOPED_TRACE(std::string(file) + " / " + want.sName);
            EXPECT_EQ(data.sName, want.sName);
            ASSERT_EQ(static_cast<int>(hz.size()) - 1, want.nElements);
            if (want.nElements == 0) continue;
            EXPECT_NEAR(hz[1].dStartChainage, want.dFirstStation, 1e-4);
            const THzElement& last = hz.back();
            EXPECT_NEAR(last.dStartChainage + last.dLength, want.dLastEnd, 1e-4);
            size_t k = 0;
            for (size_t j = 1; j < hz.size(); ++j) {
                if (hz[j].eKind != hkClothoid) continue;
                ASSERT_LT(k, want.spirals.size());
                const auto& s = want.spirals[k++];
                TPoint end = Alg::GetCoordOnSpiral(hz[j].dLength, hz[j], s.dRadiusEnd, NO_VALUE);
                const double dErr = std::hypot(end.dX - s.dEndX, end.dY - s.dEndY);
                dMaxErr = std::max(dMaxErr, dErr);
                EXPECT_LT(dErr, kSpiralTolerance) << "spiral at " << hz[j].dStartChainage;
                ++nSpirals;
            }
        }
    }
    EXPECT_GE(nSpirals, 118);
    RecordProperty("max_spiral_end_error", std::to_string(dMaxErr));
}
