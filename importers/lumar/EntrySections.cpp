// TRA file: section points sorted by their code into the four fixed layers,
// the edge points of each layer joined to the layer outside it.
#include <charconv>

#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "framework/crosssection/CovertData.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/lumar/Entry.h"

namespace Lumar::Entry {

namespace {

// Code ranges (inclusive) of one file version.
struct TRanges {
    double rasLo, rasHi, cunLo, cunHi, talLo, talHi;
};
constexpr TRanges kRanges[3] = {
    {0, 20, 21, 59, 60, 99},   // version 3 or lower
    {0, 40, 41, 60, 61, 99},   // versions 4 and 5
    {0, 80, 81, 98, 99, 139},  // version 6 or higher
};

// One layer's points (1-based) with its counts left and right of the axis.
struct TLayer {
    std::vector<TCrSourcePoint> pts = std::vector<TCrSourcePoint>(1);
    int32_t nLeft = 0, nRight = 0;
    int32_t Count() const { return static_cast<int32_t>(pts.size()) - 1; }
    const TCrSourcePoint& First() const { return pts[1]; }
    const TCrSourcePoint& Last() const { return pts.back(); }
};

class SectionBuilder {
public:
    explicit SectionBuilder(const TRanges& r) : m_r(r) {}

    void Add(double dOffset, double dHeight, double dCode) {
        TLayer* layer = nullptr;
        if (dCode >= m_r.rasLo && dCode <= m_r.rasHi)
            layer = &m_ras;
        else if (dCode >= m_r.cunLo && dCode <= m_r.cunHi)
            layer = &m_cun;
        else if (dCode >= m_r.talLo && dCode <= m_r.talHi)
            layer = &m_tal;
        if (!layer) return;  // outside every range: not a point of any layer
        TCrSourcePoint p;
        p.dOffset = dOffset;
        p.dHeight = dHeight;
        char buf[32];
        const auto res = std::to_chars(buf, buf + sizeof buf, dCode);  // shortest form: 21, not 21.0
        p.SetCode(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
        layer->pts.push_back(p);
        ++(dOffset < 0.0 ? layer->nLeft : layer->nRight);
    }

    // Joins the edge points and appends the section; starts afresh.
    void Finish(TCrossSections& cr, double dChainage) {
        Join();
        std::vector<TCrFixedLayer> layers(5);
        const char* codes[4] = {"T", "C", "S", "R"};
        const TLayer* lists[4] = {&m_tal, &m_cun, &m_sub, &m_ras};
        for (int k = 0; k < 4; ++k) layers[static_cast<size_t>(k + 1)] = {codes[k], lists[k]->Count()};
        CovertData::AddCrSection4Layers(cr, dChainage, layers, m_tal.pts, m_cun.pts, m_sub.pts, m_ras.pts);
        m_tal = m_cun = m_sub = m_ras = TLayer{};
    }

private:
    void Join() {
        if (m_ras.nLeft > 0) {
            if (m_cun.nLeft == 0 && m_tal.nLeft > 0) InsertAfterLeft(m_tal, m_ras.First(), m_tal.nLeft);
            if (m_cun.nLeft > 0) InsertAfterLeft(m_cun, m_ras.First(), m_cun.nLeft);
        }
        if (m_ras.nRight > 0) {
            if (m_cun.nRight > 0)
                InsertAfterLeft(m_cun, m_ras.Last(), m_cun.nRight);
            else if (m_tal.nRight > 0)
                InsertAfterLeft(m_tal, m_ras.Last(), m_tal.nRight);
        }
        if (m_cun.nLeft > 0 && m_tal.nLeft > 0) InsertAfterLeft(m_tal, m_cun.First(), m_tal.nLeft);
        if (m_cun.nRight > 0 && m_tal.nRight > 0) {
            int32_t nNone = 0;
            InsertAfterLeft(m_tal, m_cun.Last(), nNone);
        }
    }

    // The point goes right after the layer's left points; nSide is the
    // count the step adds it to.
    static void InsertAfterLeft(TLayer& layer, const TCrSourcePoint& p, int32_t& nSide) {
        const TCrSourcePoint copy = p;  // p may live in the list it goes into
        InsertCrPoint(layer.nLeft + 1, copy, layer.pts);
        ++nSide;
    }

    const TRanges& m_r;
    TLayer m_tal, m_cun, m_sub, m_ras;
};

}  // namespace

bool ReadTra(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) {
    cr = TCrossSections{};
    for (const char* name : CovertData::kFixedLayerNames) cr.LayerDefs.push_back(TCrLayerDef{name, {}});
    int nVersion = nFilterIndex;
    if (nVersion < 1 || nVersion > 3) {
        API::LogMsg("Lumar TRA: file version " + std::to_string(nFilterIndex) +
                    " is not known; the code ranges of version 3 or lower are used");
        nVersion = 1;
    }
    SectionBuilder section(kRanges[nVersion - 1]);

    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    std::string sLine;
    bool bAnyLine = false, bOpen = false;
    double dChainage = 0.0;
    SkippedLines::TSkipped notRows, repeats;
    double dOffset = 0.0, dHeight = 0.0, dCode = 0.0;  // the point before
    // Rows of a section: a section of two points shows a TRA file; until one
    // has been read a fault says the rows are another file's.
    int nInSection = 0;
    bool bShown = false;
    // Rows hold numbers only: no kind word, no comment record.
    const TextRows::TRowForm form{.kinds = {}, .unused = {}, .nWords = 4};
    while (reader.ReadLine(sLine)) {
        if (TextRows::IsBlankLine(sLine)) continue;
        bAnyLine = true;
        // Captions, page headers and footers (a page count standing alone
        // among them) are known by their own shape.
        if (TextRows::LineKindOf(sLine, form) != TextRows::ELine::Row) {
            notRows.Add(reader.LineNumber());
            continue;
        }
        const std::vector<std::string> w = Words(sLine);
        double d[4];
        const std::size_t nNeeded = w.size() >= 4 ? 4 : 1;
        // A chainage alone (or with one word more) groups rows; three words
        // are a point short of a value, which would go with it.
        if (w.size() == 3) TextRows::RaiseRowShape(sPath, reader.LineNumber(), "section point", 3, "four", bShown);
        // A point's words read whole: none is taken for 0, nor "1,100.000" for 1.
        static constexpr const char* kWords[4] = {"chainage", "offset", "height", "code"};
        for (std::size_t i = 0; i < nNeeded; ++i)
            if (!TextRows::WholeFieldNumber(w[i], d[i]))
                TextRows::RaiseBadShapedField(sPath, reader.LineNumber(), kWords[i], w[i], bShown);
        // Even a short row's chainage ends the section before it.
        if (!bOpen || d[0] != dChainage) {
            // Sections run along the alignment.
            if (bOpen && d[0] < dChainage)
                TextRows::RaiseRowFault(sPath,
                                        "TRA line " + std::to_string(reader.LineNumber()) + ": the chainage " + w[0] +
                                            " lies before the section before.",
                                        bShown);
            if (bOpen) section.Finish(cr, dChainage);
            dChainage = d[0];
            bOpen = true;
            nInSection = 0;
        }
        if (nNeeded == 4) {
            // A point given twice adds nothing; the points of a section run
            // across it, so one whose offset goes back stands out of its
            // place (a row moved, a point of another section).
            if (nInSection > 0 && d[1] == dOffset && d[2] == dHeight && d[3] == dCode) {
                repeats.Add(reader.LineNumber());
                continue;
            }
            if (nInSection > 0 && d[1] < dOffset)
                TextRows::RaiseRowFault(sPath,
                                        "TRA line " + std::to_string(reader.LineNumber()) + ": the offset " + w[1] +
                                            " lies before the offset " + ST::DblToStr(dOffset, 3) +
                                            " of the point before it.",
                                        bShown);
            dOffset = d[1];
            dHeight = d[2];
            dCode = d[3];
            section.Add(d[1], d[2], d[3]);
            bShown = bShown || ++nInSection >= 2;
        }
    }
    TextRows::RaiseIfReadFailed(reader);
    notRows.Log(sPath, "not a row");
    repeats.Log(sPath, "repeats the point before");
    if (bOpen) section.Finish(cr, dChainage);
    if (bAnyLine && !bOpen) Err::Raise(Err::kNoValidFile, "The file holds no section rows");
    // Points one a chainage are a list of points along the alignment, no section across it.
    if (bOpen && !bShown) Err::Raise(Err::kNoValidFile, "Not a valid file: no section holds two points");
    return cr.Sections.size() >= 2;
}

}  // namespace Lumar::Entry
