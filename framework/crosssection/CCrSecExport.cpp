// Export of named cross sections: one CrossSect per section of the window,
// one CrossSectSurf per selected layer, with its points, the vertex names of
// its points and how they connect to the previous section.
#include <charconv>
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/PageServices.h"
#include "framework/core/ST.h"
#include "framework/crosssection/CCrSec.h"
#include "framework/crosssection/CNameTable.h"
#include "framework/landxml/CLandXML.h"

namespace CCrSec {

namespace {

// Chainages of the current set (SetCrSec); the section lookup reads nothing else.
std::vector<double>& CurrentChainages() {
    static std::vector<double> chainages;
    return chainages;
}

// 128-bit integers of the compiler, for exact number text.
__extension__ typedef unsigned __int128 TUInt128;

// Shortest decimal form of a number, for the log.
std::string ShortNumber(double d) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

// Trailing separator of a collected text.
void DropLast(std::string& s) {
    if (!s.empty()) s.pop_back();
}

// Vertex names of one layer definition: letter, position of the stringline
// name in the (sorted) name list, ":" and the layer number. Made once per
// name instead of once per point.
class CVertexNames {
public:
    CVertexNames(const TCrLayerDef& def, uint8_t nLayer) {
        m_sSuffix = ':';
        m_sSuffix += std::to_string(nLayer);
        m_byName.Reset(def.Names.size());
        m_vertex.reserve(def.Names.size());
        for (size_t i = 0; i < def.Names.size(); ++i) {
            bool bAdded = false;
            m_byName.Insert(def.Names[i], static_cast<int32_t>(m_vertex.size()), bAdded);
            if (bAdded) m_vertex.push_back(Make(def.Names[i], static_cast<int32_t>(i)));
        }
    }

    const std::string& Of(const std::string& sName) {
        if (const int32_t* k = m_byName.Find(sName)) return m_vertex[static_cast<size_t>(*k)];
        // A name that is not in the list has the position -1.
        m_sAbsent = Make(sName, -1);
        return m_sAbsent;
    }

private:
    std::string Make(const std::string& sName, int32_t nPos) const {
        char cSide = 'R';
        if (!sName.empty() && sName[0] == '-')
            cSide = 'L';
        else if (ST::StrToDbl(sName) == 0.0)
            cSide = 'C';
        std::string v(1, cSide);
        v += std::to_string(nPos);
        v += m_sSuffix;
        return v;
    }

    std::string m_sSuffix;
    CNameTable m_byName;  // views of the layer's name list, which the export leaves alone
    std::vector<std::string> m_vertex;
    std::string m_sAbsent;
};

class CExport {
public:
    CExport(TCrossSections& cr, std::vector<char> selected) : m_cr(cr), m_selected(std::move(selected)) {
        m_vertex.resize(cr.LayerDefs.size());
    }

    void Surface(int32_t i, int32_t c);

private:
    CVertexNames& Vertex(uint8_t nLayer) {
        auto& slot = m_vertex[nLayer];
        if (!slot) slot = std::make_unique<CVertexNames>(m_cr.LayerDefs[nLayer], nLayer);
        return *slot;
    }

    TCrossSections& m_cr;
    std::vector<char> m_selected;
    std::vector<std::unique_ptr<CVertexNames>> m_vertex;
    // Reused buffers: the texts of a surface and the name look-ups of the
    // neighbouring sections.
    std::string m_points, m_names, m_interpolate, m_link, m_continue;
    CNameTable m_prev;
    CNameTable m_next;
    // Copies that carry a line into the next section, by the section layer
    // they join: those that joined this section, those that join the next.
    // They are kept beside the set, since appending them to the layers would
    // reallocate a whole layer for every line that starts.
    using TCarried = std::vector<std::pair<const TCrSectionLayer*, std::vector<TCrPoint>>>;
    TCarried m_carriedHere, m_carriedNext;
    // Stringline names of the points written, by section layer, for this and
    // the previous section: a point whose name equals that of the point
    // facing it in the previous section takes that point's vertex name
    // without a look-up in the name list. Entries are reused from section to
    // section.
    struct TFormer {
        const TCrSectionLayer* pLayer = nullptr;
        std::vector<std::string> Names;
    };
    std::vector<TFormer> m_formerHere, m_formerPrev;
    size_t m_nFormerHere = 0, m_nFormerPrev = 0;

    std::vector<std::string>& NewFormer(const TCrSectionLayer* layer) {
        if (m_nFormerHere == m_formerHere.size()) m_formerHere.emplace_back();
        TFormer& f = m_formerHere[m_nFormerHere++];
        f.pLayer = layer;
        f.Names.clear();
        return f.Names;
    }
    const std::vector<std::string>* PrevFormer(const TCrSectionLayer* layer) const {
        for (size_t k = 0; k < m_nFormerPrev; ++k)
            if (m_formerPrev[k].pLayer == layer) return &m_formerPrev[k].Names;
        return nullptr;
    }

    static std::vector<TCrPoint>* Find(TCarried& list, const TCrSectionLayer* layer) {
        for (auto& [owner, pts] : list)
            if (owner == layer) return &pts;
        return nullptr;
    }

public:
    bool Selected(uint8_t nLayer) const { return nLayer < m_selected.size() && m_selected[nLayer]; }
    void NextSection() {
        m_carriedHere.swap(m_carriedNext);
        m_carriedNext.clear();
        m_formerHere.swap(m_formerPrev);
        m_nFormerPrev = m_nFormerHere;
        m_nFormerHere = 0;
    }
};

void CExport::Surface(int32_t i, int32_t c) {
    auto& sections = m_cr.Sections;
    TCrossSection& sec = sections[static_cast<size_t>(i)];
    TCrSectionLayer& layer = sec.Layers[static_cast<size_t>(c)];
    const uint8_t m = layer.nLayer;
    const TCrLayerDef& def = m_cr.LayerDefs[m];
    CLandXML::TagCrossSectSurf(false, def.sName);

    m_points.clear();
    m_names.clear();
    m_interpolate.clear();
    m_link.clear();
    m_continue.clear();

    // The same layer in the previous and in the next section; their name
    // look-ups are made on first need.
    TCrSectionLayer* prev = nullptr;
    if (i > 0) {
        int32_t k = FindSectionLayer(m, sections[static_cast<size_t>(i - 1)].Layers);
        if (k >= 0) prev = &sections[static_cast<size_t>(i - 1)].Layers[static_cast<size_t>(k)];
    }
    bool bPrevIndexed = false;
    size_t nGuess = 0;
    TCrSectionLayer* next = nullptr;
    if (i > 0 && i + 1 < static_cast<int32_t>(sections.size())) {
        int32_t k = FindSectionLayer(m, sections[static_cast<size_t>(i + 1)].Layers);
        if (k >= 0) next = &sections[static_cast<size_t>(i + 1)].Layers[static_cast<size_t>(k)];
    }
    std::vector<TCrPoint>* carryTo = nullptr;  // the next layer's copies, once indexed
    std::vector<TCrPoint>* carriedHere = Find(m_carriedHere, &layer);
    const size_t nCarriedHere = carriedHere ? carriedHere->size() : 0;

    CVertexNames& vertex = Vertex(m);
    const std::vector<std::string>* prevFormer = prev ? PrevFormer(prev) : nullptr;
    std::vector<std::string>& formerHere = NewFormer(&layer);
    formerHere.reserve(layer.Points.size());
    std::string sCarried;  // former name of a carried copy: not recorded

    auto point = [&](TCrPoint& p, bool bRecord) {
        std::string& sFormer = bRecord ? formerHere.emplace_back() : sCarried;
        if (!p.bFlag2) {
            AppendDbl6(m_points, p.dOffset);
            m_points += ' ';
            AppendDbl6(m_points, p.dHeight);
            m_points += ' ';
        }
        if (p.sName.empty()) {
            m_names += "NO_CODE,";
            std::string msg = "Point without code in Export2Elvar function  Ch : ";
            msg += ShortNumber(sec.dChainage);
            msg += "\r\n Offset: ";
            msg += ShortNumber(p.dOffset);
            msg += "\r\n Height: ";
            msg += ShortNumber(p.dHeight);
            API::LogMsg(msg);
            return;
        }
        sFormer = std::move(p.sName);
        if (prevFormer && nGuess < prevFormer->size() && (*prevFormer)[nGuess] == sFormer)
            p.sName = prev->Points[nGuess].sName;  // same stringline, same vertex name
        else
            p.sName = vertex.Of(sFormer);
        if (!p.bFlag2) {
            m_names += p.sName;
            m_names += ',';
        }
        if (i == 0) return;

        // Matched when a point of the previous section that is no copy bears
        // the same vertex name. Lines mostly keep their order, so the point after
        // the last one found is tried before the look-up.
        bool bMatched = false;
        if (prev) {
            if (nGuess < prev->Points.size() && !prev->Points[nGuess].bFlag1 && prev->Points[nGuess].sName == p.sName) {
                bMatched = true;
                ++nGuess;
            } else {
                if (!bPrevIndexed) {
                    m_prev.Reset(prev->Points.size());
                    bool bAdded = false;
                    for (size_t k = 0; k < prev->Points.size(); ++k)
                        if (!prev->Points[k].bFlag1)
                            m_prev.Insert(prev->Points[k].sName, static_cast<int32_t>(k), bAdded);
                    bPrevIndexed = true;
                }
                if (const int32_t* k = m_prev.Find(p.sName)) {
                    bMatched = true;
                    nGuess = static_cast<size_t>(*k) + 1;
                }
            }
        }
        if (bMatched) {
            if (p.bFlag1 || p.bFlag2) {
                m_continue += p.sName;
                m_continue += ',';
            } else if (!p.sLinkName.empty()) {
                m_link = p.sLinkName;
            } else {
                m_interpolate += p.sName;
                m_interpolate += ',';
                m_interpolate += p.sName;
                m_interpolate += ',';
            }
            return;
        }
        if (!next) return;
        // A line that does not come from the previous section is carried into
        // the next one, so that its vertex there continues it: unless a point
        // there, copies included, bears its name already.
        if (!carryTo) {
            carryTo = Find(m_carriedNext, next);
            if (!carryTo) carryTo = &m_carriedNext.emplace_back(next, std::vector<TCrPoint>()).second;
            // Room for every point of this layer: the table views the copies' names.
            carryTo->reserve(carryTo->size() + layer.Points.size() + nCarriedHere);
            m_next.Reset(next->Points.size() + carryTo->capacity());
            bool bAdded = false;
            for (const TCrPoint& q : next->Points) m_next.Insert(q.sName, 0, bAdded);
            for (const TCrPoint& q : *carryTo) m_next.Insert(q.sName, 0, bAdded);
        }
        TCrPoint& copy = carryTo->emplace_back();
        copy.sName = sFormer;
        copy.bFlag1 = true;
        copy.bFlag2 = true;
        bool bAdded = false;
        m_next.Insert(copy.sName, 0, bAdded);
        if (!bAdded) carryTo->pop_back();
    };
    for (TCrPoint& p : layer.Points) point(p, true);
    // The copies carried into this layer stand after all its points.
    for (size_t k = 0; k < nCarriedHere; ++k) point((*carriedHere)[k], false);

    if (!m_points.empty()) m_points.pop_back();
    DropLast(m_names);
    DropLast(m_interpolate);
    DropLast(m_continue);

    CLandXML::TagPntList2D(m_points);
    CLandXML::TagVertexName(m_names);
    if (i > 0) CLandXML::TagVertexConnections(m_interpolate, m_link, m_continue);
    CLandXML::TagCrossSectSurf(true);
}

}  // namespace

void AppendDbl6(std::string& out, double dValue) {
    // Beyond 9e12 the integer arithmetic below could overflow; not finite
    // values raise there as everywhere.
    if (!(std::fabs(dValue) < 9e12)) {
        out += ST::DblToStr(dValue, 6);
        return;
    }
    // |v| = m * 2^e exactly; |v| * 10^6 rounded half away from zero on that
    // exact value, in 128-bit integers.
    int nExp = 0;
    const double dFraction = std::frexp(std::fabs(dValue), &nExp);
    const auto m = static_cast<uint64_t>(std::ldexp(dFraction, 53));
    const int e = nExp - 53;
    const TUInt128 x = static_cast<TUInt128>(m) * 1000000u;
    uint64_t q = 0;
    if (e >= 0) {
        q = static_cast<uint64_t>(x << e);
    } else if (-e < 128) {
        const int s = -e;
        const TUInt128 one = 1;
        q = static_cast<uint64_t>(x >> s);
        if ((x & ((one << s) - 1)) >= (one << (s - 1))) ++q;
    }
    if (dValue < 0.0) out += '-';  // also when it rounds to zero; -0.0 has none
    char buf[32];
    char* end = std::to_chars(buf, buf + sizeof buf, q / 1000000u).ptr;
    *end++ = '.';
    uint64_t frac = q % 1000000u;
    for (int k = 5; k >= 0; --k) {
        end[k] = static_cast<char>('0' + frac % 10u);
        frac /= 10u;
    }
    out.append(buf, static_cast<size_t>(end + 6 - buf));
}

void SetCrSec(const TCrossSections& cr) {
    std::vector<double>& ch = CurrentChainages();
    ch.clear();
    ch.reserve(cr.Sections.size());
    for (const TCrossSection& s : cr.Sections) ch.push_back(s.dChainage);
}

int32_t FindCrSectionIndex(double dChainage) {
    const std::vector<double>& ch = CurrentChainages();
    const auto n = static_cast<int32_t>(ch.size());
    for (int32_t j = 1; j < n; ++j) {
        if (ch[static_cast<size_t>(j)] > dChainage) return j - 1;
        if (ch[static_cast<size_t>(j)] == dChainage) return j;
    }
    return n > 0 ? n - 1 : 0;
}

bool Export2LandXML(double& dChStartOut, double& dChEndOut, TCrossSections& cr, const std::string& sLayers,
                    double dChStart, double dChEnd, IctlProgress* pProgress, bool bProgress) {
    const bool bShow = bProgress && pProgress;
    // Elements opened so far, closed again when an error ends the export so
    // that the document stays well-formed.
    int nOpen = 0;
    bool bSurfaceOpen = false;
    try {
        const auto nLast = static_cast<int32_t>(cr.Sections.size()) - 1;
        if (nLast < 0) return false;  // nothing to write
        int32_t nFirstIdx = 0;
        int32_t nLastIdx = nLast;
        if (dChStart != 0.0 || dChEnd != 0.0) {
            // A section at either end of the range is in it, though rounding
            // puts it a hair outside.
            if (dChStart > cr.Sections[0].dChainage + Alg::kSameStation)
                nFirstIdx = std::min(FindCrSectionIndex(dChStart), nLast);
            if (dChEnd < cr.Sections[static_cast<size_t>(nLast)].dChainage - Alg::kSameStation)
                nLastIdx = std::min(FindCrSectionIndex(dChEnd + Alg::kSameStation), nLast);
        }
        if (bShow) pProgress->SetRanges(static_cast<double>(nFirstIdx), static_cast<double>(nLastIdx));

        std::vector<char> selected(cr.LayerDefs.size());
        bool bAny = false;
        for (size_t m = 0; m < cr.LayerDefs.size(); ++m) {
            selected[m] = IsLayerSelected(sLayers, cr.LayerDefs[m].sName);
            bAny = bAny || selected[m];
        }
        if (!bAny) return false;

        CExport ex(cr, std::move(selected));
        bool bResult = CLandXML::TagCrossSects(false);
        ++nOpen;
        dChStartOut = cr.Sections[static_cast<size_t>(nFirstIdx)].dChainage;
        for (int32_t i = nFirstIdx; i <= nLastIdx; ++i) {
            if (bShow) pProgress->SetValue(static_cast<double>(i));
            TCrossSection& sec = cr.Sections[static_cast<size_t>(i)];
            CLandXML::TagCrossSect(false, ST::DblToStr(sec.dChainage, 6));
            ++nOpen;
            dChEndOut = sec.dChainage;
            for (size_t c = 0; c < sec.Layers.size(); ++c) {
                if (!ex.Selected(sec.Layers[c].nLayer)) continue;
                bSurfaceOpen = true;
                ex.Surface(i, static_cast<int32_t>(c));
                bSurfaceOpen = false;
            }
            CLandXML::TagCrossSect(true);
            --nOpen;
            ex.NextSection();
        }
        bResult = CLandXML::TagCrossSects(true);
        return bResult;
    } catch (...) {
        API::ReportCurrentException("Export2LandXML");
        if (bSurfaceOpen) CLandXML::TagCrossSectSurf(true);
        if (nOpen >= 2) CLandXML::TagCrossSect(true);
        if (nOpen >= 1) CLandXML::TagCrossSects(true);
        return false;
    }
}

}  // namespace CCrSec
