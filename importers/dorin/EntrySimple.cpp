// The simple cross-section listing: no rule and no fixed layers. Only lines
// of six or seven numbers count: a seven-number line carries a chainage and
// a layer number and starts a group, a six-number line continues it; the
// last two numbers of each are a height and an offset. Within a group the
// offsets fall from line to line; a rising offset at the same chainage
// starts another group, stored a little further on.
#include <unordered_map>

#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "framework/crosssection/CovertData.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/RowFaults.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/dorin/Entry.h"
#include "importers/dorin/ListingColumns.h"

namespace Dorin::Entry {

namespace {

constexpr double kRepeatStep = 0.001;
// Data lines hold six or seven numbers.
const TextRows::TRowForm kForm{{}, {}, 6};

class clsSimpleReader {
public:
    clsSimpleReader(TCrossSections& cr, const std::string& sPath) : m_cr(cr), m_sPath(sPath) {}

    // Answers false for a line that is not a data line.
    bool Line(std::string_view sLine, std::size_t nLine) {
        std::vector<Listing::TWord> words = Listing::SplitWords(sLine, 8);
        if (words.size() > 7) words.resize(7);
        if (TextRows::LineKindOf(sLine, kForm) != TextRows::ELine::Row) return false;
        // A line that starts as a row and is short of a value lost it: the
        // point would go with it.
        if (words.size() < 6)
            TextRows::RaiseRowShape(m_sPath, nLine, "section point", words.size(), "six or seven", m_bGroup);
        // A line of six or seven words that starts as a row does is one: a
        // word of it that is not a number refuses the listing, never drops
        // the point.
        const bool bStart = words.size() == 7;
        static constexpr const char* kFields[7] = {"chainage", "layer", "a", "b", "c", "height", "offset"};
        // Each reads whole ("," the decimal point of a field without "."):
        // "1,100.000" is no number.
        double v[7] = {};
        for (std::size_t k = 0; k < words.size(); ++k)
            if (!TextRows::WholeFieldNumberCommaOrDot(words[k].sText, v[k]))
                TextRows::RaiseBadShapedField(m_sPath, nLine, kFields[k + (bStart ? 0 : 1)], words[k].sText, m_bGroup);
        const std::string& sLayer = words[bStart ? 1 : 0].sText;
        const int16_t nLayer = LayerIndex(sLayer);
        TCrSourcePoint pt;
        pt.sCode.clear();
        pt.dOffset = v[words.size() - 1];
        pt.dHeight = v[words.size() - 2];
        if (bStart) {
            const double c = v[0];
            if (!m_bGroup || c != m_dBase) {
                HandOn();
                m_dBase = c;
                m_nExtra = 0;
            } else if (nLayer != m_nLayer) {
                HandOn();
                // Another layer's groups at this chainage count their own repeats.
                m_nExtra = 0;
            } else if (m_points.size() > 1 && pt.dOffset > m_points.back().dOffset) {
                HandOn();
                ++m_nExtra;
            }
            m_bGroup = true;
            m_nLayer = nLayer;
        } else if (!m_bGroup) {
            m_dropped.Add(nLine);
            return true;
        }
        m_points.push_back(pt);
        return true;
    }

    // The group in hand goes to the section of its chainage.
    void HandOn() {
        if (m_points.size() <= 1) return;
        std::vector<TCrSourcePoint> points(1);
        points.insert(points.end(), m_points.rbegin(), m_points.rend() - 1);
        m_points.assign(1, TCrSourcePoint{});
        AddLayerAtChainage(m_dBase + m_nExtra * kRepeatStep, points, m_nLayer);
    }

    const SkippedLines::TSkipped& Dropped() const { return m_dropped; }

private:
    int16_t LayerIndex(const std::string& sName) {
        auto [it, bNew] = m_layers.try_emplace(sName, static_cast<int16_t>(m_cr.LayerDefs.size()));
        if (bNew) {
            if (m_cr.LayerDefs.size() >= 256) Err::Raise(Err::kNoValidFile, "Not a valid file: more than 256 layers");
            TCrLayerDef def;
            def.sName = sName;
            m_cr.LayerDefs.push_back(def);
        }
        return it->second;
    }

    void AddLayerAtChainage(double dChainage, std::vector<TCrSourcePoint>& points, int16_t nLayer) {
        auto [it, bNew] = m_sections.try_emplace(dChainage, static_cast<int32_t>(m_cr.Sections.size()));
        if (bNew) {
            TCrossSection sec;
            sec.dChainage = dChainage;
            m_cr.Sections.push_back(sec);
        }
        CovertData::CleanCrPoints(points);
        if (points.size() > 1) CovertData::AddCrLayer(m_cr, points, it->second, nLayer);
    }

    TCrossSections& m_cr;
    const std::string& m_sPath;
    std::unordered_map<std::string, int16_t> m_layers;
    std::unordered_map<double, int32_t> m_sections;
    std::vector<TCrSourcePoint> m_points = std::vector<TCrSourcePoint>(1);
    bool m_bGroup = false;
    double m_dBase = 0.0;
    int m_nExtra = 0;
    int16_t m_nLayer = 0;
    SkippedLines::TSkipped m_dropped;
};

}  // namespace

bool SeccionTransversal(TCrossSections& cr, const std::string& sPath) {
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    cr.LayerDefs.clear();
    clsSimpleReader simple(cr, sPath);
    std::size_t nData = 0;
    std::string sLine;
    while (reader.ReadLine(sLine))
        if (simple.Line(sLine, reader.LineNumber())) ++nData;
    TextRows::RaiseIfReadFailed(reader);
    simple.HandOn();
    simple.Dropped().Log(sPath, "a point before the first section line");
    if (nData == 0) Err::Raise(Err::kNoValidFile, "Not a valid file: no cross-section line in " + sPath);
    if (cr.Sections.empty())
        Err::Raise(Err::kNoValidFile, "Not a valid file: no cross section with points in " + sPath);
    return true;
}

}  // namespace Dorin::Entry
