// Real LandXML files written by other programs, through Elvar's reads and
// our writer. Each sample file as a whole gives Elvar its last alignment with
// geometry; each of its alignments is also read from a file of its own (the
// sample's root and units around that alignment alone). Every alignment so
// written keeps its element count, its start and end stations and each
// element's start and end point within 1e-3, and what we write validates
// against the LandXML 1.2 schema. Elements of length 0 carry no geometry and
// are not written, so they are not counted.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "ElvarTestEnv.h"
#include "framework/core/ST.h"
#include "framework/alignment/Alg.h"
#include "framework/landxml/CLandXML.h"
#include "importers/elvar/Entry.h"
#include "platform/Process.h"
#include "platform/XmlStream.h"

namespace {

namespace fs = std::filesystem;

fs::path SamplesDir() { return fs::path(KT_REFERENCE_DIR) / "samples" / "landxml"; }
fs::path Schema() { return fs::path(KT_REFERENCE_DIR) / "landxml" / "LandXML-1.2.xsd"; }

// What a LandXML file states of its alignments, gathered without our reader.
struct TStated {
    std::string sName;
    struct TElement {
        double dStation = 0, dLength = 0;
        double dStartX = 0, dStartY = 0, dEndX = 0, dEndY = 0;
    };
    std::vector<TElement> elements;
    double dStaStart = 0, dLength = 0;  // the Alignment's own attributes
    double Start() const { return elements.front().dStation; }
    double End() const { return elements.back().dStation + elements.back().dLength; }
};

class Collector : public Platform::XmlContentHandler {
public:
    std::vector<TStated> alignments;

    void startElement(std::string_view name, const Platform::XmlAttributes& a) override {
        const std::string_view l = Local(name);
        if (l == "OstrellLandXML") m_bSkip = true;
        if (m_bSkip) return;
        if (l == "Alignment") {
            alignments.emplace_back();
            alignments.back().sName = std::string(a.ValueOf("name").value_or(""));
            alignments.back().dStaStart = Num(a, "staStart", 0);
            alignments.back().dLength = Num(a, "length", 0);
        } else if (l == "CoordGeom" && !alignments.empty()) {
            m_bGeom = true;
        } else if (m_bGeom && (l == "Line" || l == "Curve" || l == "Spiral")) {
            auto& els = alignments.back().elements;
            TStated::TElement e;
            // An element without staStart starts where the one before ends.
            const double dBefore = els.empty() ? alignments.back().dStaStart : els.back().dStation + els.back().dLength;
            e.dStation = Num(a, "staStart", dBefore);
            e.dLength = Num(a, "length", NO_VALUE);
            els.push_back(e);
            m_bElement = true;
            m_bZero = e.dLength == 0;
        } else if (m_bElement && (l == "Start" || l == "End")) {
            m_sPoint = std::string(l);
            m_sText.clear();
        }
    }
    void characters(std::string_view t) override {
        if (!m_sPoint.empty()) m_sText += t;
    }
    void endElement(std::string_view name) override {
        const std::string_view l = Local(name);
        if (m_bSkip) return;
        if (!m_sPoint.empty() && l == m_sPoint) {
            double n = 0, e = 0;
            std::istringstream(m_sText) >> n >> e;
            auto& el = alignments.back().elements.back();
            if (m_sPoint == "Start") {
                el.dStartX = e;
                el.dStartY = n;
            } else {
                el.dEndX = e;
                el.dEndY = n;
            }
            m_sPoint.clear();
        } else if (l == "Line" || l == "Curve" || l == "Spiral") {
            if (m_bElement && m_bZero) {
                alignments.back().elements.pop_back();
            } else if (m_bElement && alignments.back().elements.back().dLength == NO_VALUE) {
                // A line without length runs from its Start to its End.
                auto& el = alignments.back().elements.back();
                el.dLength = l == "Line" ? std::hypot(el.dEndX - el.dStartX, el.dEndY - el.dStartY) : 0.0;
            }
            m_bElement = false;
        } else if (l == "CoordGeom") {
            m_bGeom = false;
        }
    }

private:
    static std::string_view Local(std::string_view n) {
        const auto p = n.find(':');
        return p == std::string_view::npos ? n : n.substr(p + 1);
    }
    static double Num(const Platform::XmlAttributes& a, const char* name, double dDefault) {
        const auto v = a.ValueOf(name);
        return v && !v->empty() ? ST::StrToDbl(*v) : dDefault;
    }
    bool m_bSkip = false, m_bGeom = false, m_bElement = false, m_bZero = false;
    std::string m_sPoint, m_sText;
};

std::vector<TStated> Collect(const fs::path& path) {
    Collector c;
    EXPECT_FALSE(Platform::ParseXmlFile(path, c)) << path;
    return c.alignments;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Byte ranges of the Alignment elements of a LandXML text, in order.
std::vector<std::pair<size_t, size_t>> AlignmentRanges(const std::string& text) {
    std::vector<std::pair<size_t, size_t>> ranges;
    for (size_t at = text.find("<Alignment"); at != std::string::npos; at = text.find("<Alignment", at + 1)) {
        const char next = text[at + 10];
        if (next != ' ' && next != '>' && next != '\t' && next != '\r' && next != '\n') continue;
        const size_t end = text.find("</Alignment>", at);
        if (end == std::string::npos) break;
        ranges.emplace_back(at, end + 12);
    }
    return ranges;
}

class ElvarSamples : public ElvarTest {};

// One sample's vertical curves overlap by far more than a rounding (vertices
// 16 m apart with curves of 250 and 75): its elements go back along the
// chainage, which the profile writer refuses. Such profiles are left out of
// the round trip of the plans.
bool GoesBack(const TVtElements& vt) {
    for (std::size_t i = 1; i + 1 < vt.size(); ++i)
        if (vt[i + 1].dChainage < vt[i].dChainage + std::fabs(vt[i].dLength) - Alg::kSameStation) return true;
    return false;
}

TEST_F(ElvarSamples, EveryAlignmentOfTheSamplesRoundTripsThroughReaderAndWriter) {
    if (!fs::exists(SamplesDir())) GTEST_SKIP() << "reference samples not found at " << SamplesDir();
    int nFiles = 0, nAlignments = 0, nElements = 0, nGoingBack = 0;
    double dWorst = 0;
    for (const auto& entry : fs::directory_iterator(SamplesDir())) {
        if (entry.path().extension() != ".xml") continue;
        const std::string text = ReadText(entry.path());
        const auto ranges = AlignmentRanges(text);
        if (ranges.empty()) continue;
        const std::string sFile = entry.path().filename().string();
        SCOPED_TRACE(sFile);
        ++nFiles;
        const std::vector<TStated> stated = Collect(entry.path());
        ASSERT_EQ(stated.size(), ranges.size());

        const int16_t nUnit = Elvar::Entry::GetLinearUnitsDefault(entry.path().string(), 1);
        EXPECT_NE(nUnit, luNone);
        const fs::path out = dir / ("out_" + sFile);
        CLandXML::SetXmlFile(out.string());
        ASSERT_TRUE(CLandXML::TagLandXML(false));
        CLandXML::TagApplication("kestrun");
        CLandXML::TagProject(sFile, "Elvar Converter");
        CLandXML::TagUnits(nUnit);
        CLandXML::TagAlignments(false);
        std::vector<const TStated*> written;
        // The file as it stands, then each alignment on its own.
        int nLast = -1;
        for (size_t k = 0; k < stated.size(); ++k)
            if (!stated[k].elements.empty()) nLast = static_cast<int>(k);
        ASSERT_GE(nLast, 0);
        std::vector<std::pair<int, std::string>> reads{{nLast, entry.path().string()}};
        const size_t nRoot = text.find("<LandXML");
        const std::string sRoot = text.substr(nRoot, text.find('>', nRoot) + 1 - nRoot);
        const size_t nUnits = text.find("<Units");
        const std::string sUnits = text.substr(nUnits, text.find("</Units>") + 8 - nUnits);
        for (size_t k = 0; k < ranges.size(); ++k) {
            if (stated[k].elements.empty()) continue;  // no geometry: Elvar refuses it
            const std::string sOne = "<?xml version=\"1.0\"?>\n" + sRoot + sUnits + "<Alignments>" +
                                     text.substr(ranges[k].first, ranges[k].second - ranges[k].first) +
                                     "</Alignments></LandXML>\n";
            reads.emplace_back(static_cast<int>(k), Write("one_" + std::to_string(k) + ".xml", sOne));
        }
        for (const auto& [k, path] : reads) {
            THzElements hz;
            TStaEquations staEq;
            std::string sName;
            ASSERT_TRUE(Elvar::Entry::ImportHzAligment(hz, staEq, sName, path, 1)) << stated[k].sName;
            EXPECT_EQ(sName, stated[k].sName);
            TVtElements vt;
            Elvar::Entry::ImportVtAligment(vt, path, 1);  // a few alignments have none
            ASSERT_TRUE(CLandXML::TagAlignment(false, sName, hz[1].dStartChainage,
                                               hz.back().dStartChainage + hz.back().dLength));
            CLandXML::TagCoordGeom(false);
            double dStart = 0, dEnd = 0;
            EXPECT_TRUE(CLandXML::TagCoordGeomRegular(dStart, dEnd, hz, NO_VALUE, NO_VALUE));
            CLandXML::TagCoordGeom(true);
            if (UBound(staEq) >= 1) CLandXML::TagStaEquations(staEq);
            if (GoesBack(vt)) ++nGoingBack;
            if (UBound(vt) >= 1 && !GoesBack(vt)) {
                CLandXML::TagProfile(false);
                EXPECT_TRUE(CLandXML::TagProfAlign(dStart, dEnd, sName, vt, NO_VALUE, NO_VALUE));
                CLandXML::TagProfile(true);
            }
            CLandXML::TagAlignment(true);
            written.push_back(&stated[k]);
        }
        CLandXML::TagAlignments(true);
        ASSERT_TRUE(CLandXML::TagLandXML(true));
        ASSERT_TRUE(CLandXML::CloseFile());

        const std::vector<TStated> back = Collect(out);
        ASSERT_EQ(back.size(), written.size());
        for (size_t k = 0; k < back.size(); ++k) {
            const TStated& want = *written[k];
            const TStated& got = back[k];
            SCOPED_TRACE(want.sName);
            ++nAlignments;
            EXPECT_EQ(got.sName, want.sName);
            ASSERT_EQ(got.elements.size(), want.elements.size());
            EXPECT_NEAR(got.dStaStart, want.Start(), 1e-3);
            EXPECT_NEAR(got.dStaStart + got.dLength, want.End(), 1e-3);
            for (size_t i = 0; i < want.elements.size(); ++i) {
                const auto& w = want.elements[i];
                const auto& g = got.elements[i];
                const double dStartErr = std::hypot(g.dStartX - w.dStartX, g.dStartY - w.dStartY);
                const double dEndErr = std::hypot(g.dEndX - w.dEndX, g.dEndY - w.dEndY);
                dWorst = std::max({dWorst, dStartErr, dEndErr});
                EXPECT_LT(dStartErr, 1e-3) << "start of element " << i + 1 << " at " << w.dStation;
                EXPECT_LT(dEndErr, 1e-3) << "end of element " << i + 1 << " at " << w.dStation;
                EXPECT_NEAR(g.dStation, w.dStation, 1e-3);
                ++nElements;
            }
        }

        if (fs::exists(Schema()) && fs::exists("/usr/bin/xmllint")) {
            const auto r = Platform::StartAndWait("/usr/bin/xmllint",
                                                  {"--noout", "--nonet", "--schema", Schema().string(), out.string()});
            EXPECT_EQ(r.eOutcome, Platform::ProcessResult::Outcome::Started);
            EXPECT_EQ(r.nExitCode, 0) << "schema check of " << out;
        }
    }
    EXPECT_GE(nFiles, 5);
    EXPECT_GE(nAlignments, 25);
    EXPECT_LE(nGoingBack, 2);  // the one alignment, read alone and in its file
    RecordProperty("alignments", nAlignments);
    RecordProperty("elements", nElements);
    RecordProperty("worst_point_error", std::to_string(dWorst));
    std::cout << "round trip: " << nFiles << " files, " << nAlignments << " alignments, " << nElements
              << " elements, worst point " << dWorst << "\n";
}

}  // namespace
