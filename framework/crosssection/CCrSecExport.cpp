// Export of named cross sections: one CrossSect per section of the window,
// one CrossSectSurf per selected layer, with its points, the vertex names of
// its points and how they connect to the previous section.
#include <charconv>
#include <unordered_set>

#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/PageServices.h"
#include "framework/core/ST.h"
#include "framework/crosssection/CCrSec.h"
#include "framework/landxml/CLandXML.h"

namespace CCrSec {

namespace {

// Chainages of the current set (SetCrSec); the section lookup reads nothing else.
std::vector<double>& CurrentChainages() {
  static std::vector<double> chainages;
  return chainages;
}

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
  CVertexNames(const TCrLayerDef& def, uint8_t nLayer) : m_sSuffix(":" + std::to_string(nLayer)) {
    m_byName.reserve(def.Names.size());
    for (size_t i = 0; i < def.Names.size(); ++i) {
      const std::string& s = def.Names[i];
      if (!m_byName.contains(s)) m_byName.emplace(s, Make(s, static_cast<int32_t>(i)));
    }
  }

  const std::string& Of(const std::string& sName) {
    auto it = m_byName.find(sName);
    if (it != m_byName.end()) return it->second;
    // A name that is not in the list has the position -1.
    m_sAbsent = Make(sName, -1);
    return m_sAbsent;
  }

private:
  std::string Make(const std::string& sName, int32_t nPos) const {
    std::string v;
    if (!sName.empty() && sName[0] == '-')
      v = "L";
    else if (ST::StrToDbl(sName) == 0.0)
      v = "C";
    else
      v = "R";
    v += std::to_string(nPos);
    v += m_sSuffix;
    return v;
  }

  std::string m_sSuffix;
  std::unordered_map<std::string, std::string> m_byName;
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
  std::unordered_map<std::string_view, int32_t> m_prev;
  std::unordered_set<std::string> m_next;

public:
  bool Selected(uint8_t nLayer) const { return nLayer < m_selected.size() && m_selected[nLayer]; }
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
  TCrSectionLayer* next = nullptr;
  if (i > 0 && i + 1 < static_cast<int32_t>(sections.size())) {
    int32_t k = FindSectionLayer(m, sections[static_cast<size_t>(i + 1)].Layers);
    if (k >= 0) next = &sections[static_cast<size_t>(i + 1)].Layers[static_cast<size_t>(k)];
  }
  bool bNextIndexed = false;

  CVertexNames& vertex = Vertex(m);
  for (TCrPoint& p : layer.Points) {
    if (!p.bFlag2) {
      m_points += ST::DblToStr(p.dOffset, 6);
      m_points += ' ';
      m_points += ST::DblToStr(p.dHeight, 6);
      m_points += ' ';
    }
    if (p.sName.empty()) {
      m_names += "NO_CODE,";
      API::LogMsg("Point without code in Export2Elvar function  Ch : " + ShortNumber(sec.dChainage) + "\r\n Offset: " +
                  ShortNumber(p.dOffset) + "\r\n Height: " + ShortNumber(p.dHeight));
      continue;
    }
    std::string sFormer = std::move(p.sName);
    p.sName = vertex.Of(sFormer);
    if (!p.bFlag2) {
      m_names += p.sName;
      m_names += ',';
    }
    if (i == 0) continue;

    bool bMatched = false;
    if (prev) {
      if (!bPrevIndexed) {
        // First point of that name that is no copy.
        m_prev.clear();
        for (size_t k = 0; k < prev->Points.size(); ++k)
          if (!prev->Points[k].bFlag1) m_prev.emplace(prev->Points[k].sName, static_cast<int32_t>(k));
        bPrevIndexed = true;
      }
      bMatched = m_prev.contains(p.sName);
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
    } else if (next) {
      // A line that does not come from the previous section is carried into
      // the next one, so that its vertex there continues it.
      if (!bNextIndexed) {
        m_next.clear();
        for (const TCrPoint& q : next->Points) m_next.insert(q.sName);
        bNextIndexed = true;
      }
      if (m_next.insert(sFormer).second) {
        TCrPoint copy;
        copy.sName = std::move(sFormer);
        copy.bFlag1 = true;
        copy.bFlag2 = true;
        next->Points.push_back(std::move(copy));
      }
    }
  }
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
      if (dChStart > cr.Sections[0].dChainage) nFirstIdx = std::min(FindCrSectionIndex(dChStart), nLast);
      if (dChEnd < cr.Sections[static_cast<size_t>(nLast)].dChainage)
        nLastIdx = std::min(FindCrSectionIndex(dChEnd), nLast);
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
