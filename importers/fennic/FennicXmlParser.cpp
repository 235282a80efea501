#include "importers/fennic/FennicXmlParser.h"

#include <algorithm>
#include <limits>

#include "framework/alignment/CLayers.h"
#include "framework/alignment/StringLineOfAlignment.h"
#include "framework/core/ErrRecord.h"

namespace Fennic {

namespace {

std::string_view LocalName(std::string_view name) {
    const auto pos = name.find(':');
    return pos == std::string_view::npos ? name : name.substr(pos + 1);
}

bool IsPointListOwner(std::string_view local) { return local == "Breakline" || local == "DataPoints"; }

}  // namespace

void XmlParser::ContinueWithNextFile() {
    m_nFirstOfFile = static_cast<int16_t>(m_oBase.StrLines().nCount + 1);
    auto& layers = m_oBase.StrLinesInPlace().Layers;
    if (layers.empty() || !layers.back().sName.empty()) layers.emplace_back();
}

void XmlParser::startElement(std::string_view name, const Platform::XmlAttributes& attributes) {
    ::XmlParser::startElement(name, attributes);
    const std::string_view local = LocalName(name);
    if (local == "Alignment") {
        m_sLastAlignment = m_oBase.AligmentName();
        m_bAlignGeom = false;
    } else if (local == "CoordGeom") {
        m_bAlignGeom = true;
    } else if (IsPointListOwner(local) || local == "PntList3D") {
        m_bList2D = false;
    } else if (local == "PntList2D") {
        m_bList2D = true;
    }
}

void XmlParser::endElement(std::string_view name) {
    const std::string_view local = LocalName(name);
    // Only a list the reader collected (surfaces selected) is converted.
    const bool bList = IsPointListOwner(local) && m_oBase.InSurface() == 1;
    ::XmlParser::endElement(name);
    if (bList) {
        PointListToStrLn();
    } else if (local == "Alignment") {
        if (m_bAlignGeom) {
            m_bBound = true;
            m_sBoundName = m_oBase.AligmentName();
        }
        AlignmentToStrLn();
    }
}

void XmlParser::PointListToStrLn() {
    const TPointChunks& points = m_oBase.SurfacePoints();
    if (m_bCountOnly) {
        if (points.size() >= 2) ++m_nCounted;
        return;
    }
    std::string sName = m_oBase.AligmentRecord().sName;
    const bool bNameless = sName.empty();
    if (bNameless) sName = "StringLine_" + m_sSourceName + "_" + std::to_string(m_nNameless + 1);

    TStringLines& set = m_oBase.StrLinesInPlace();
    const int16_t nIndex = static_cast<int16_t>(set.nCount + 1);
    // A list of plan points has no heights: null heights, never 0.
    const bool bMade =
        CAligmentsDatas::Convert_PointList3D_to_TStringLines(points, m_bList2D, sName, set, true, -1, &m_Names);
    if (bMade) {
        ++set.nCount;
        if (bNameless) ++m_nNameless;
    }
    // The reader entered the new index in its surface's layer. A list that
    // made no stringline must not lend it to the next one; a further piece is
    // listed under its first piece, so that a layer names a stringline once;
    // a stringline an earlier file began keeps the layer it is listed under.
    const int16_t nHead = bMade ? HeadPiece(set, nIndex) : 0;
    if (nHead == nIndex) return;
    TStrLnLayer layer = m_oBase.SurfaceLayer();
    const auto it = std::find(layer.Indexes.begin(), layer.Indexes.end(), nIndex);
    if (it == layer.Indexes.end() || it + 1 == layer.Indexes.end()) return;
    layer.Indexes.erase(it);
    if (nHead >= m_nFirstOfFile) CLayers::AddStrLnToLayer(layer, nHead);
    m_oBase.SetSurfaceLayer(layer);
}

void XmlParser::AlignmentToStrLn() {
    if (!(m_oBase.GetElementToParse() & xpAlignment)) return;
    const std::string& sName = m_oBase.AligmentName();
    if (sName == m_sAligmentName) return;
    const THzElements& hz = m_oBase.HzElements();
    // An alignment without geometry gives no stringline.
    if (UBound(hz) < 1) return;
    if (m_bCountOnly) {
        ++m_nCounted;
        return;
    }
    TStringLines& set = m_oBase.StrLinesInPlace();
    if (set.Lines.empty()) set.Lines.resize(1);
    if (UBound(set.Lines) >= std::numeric_limits<int16_t>::max())
        Err::Raise(Err::kOverflow, "Too many stringlines for one set", "XmlParser.endElement");
    // Made whole (its end checked) before the stringline joins the set.
    set.Lines.push_back(StringLines::FromAlignment(sName, hz, m_oBase.VtElements()));
    ++set.nCount;
}

}  // namespace Fennic
