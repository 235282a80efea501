// Stringlines from a LandXML file: each alignment with its own plan and
// profile; each breakline or data-point list as a polyline, linked after an
// earlier stringline of the same name.
#include <unordered_map>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/alignment/StringLineOfAlignment.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "importers/bosko/Entry.h"
#include "platform/LargeBlocks.h"
#include "xmlreader/XmlParser.h"

namespace Bosko::Entry {

namespace {

std::string_view LocalName(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// End point of a stringline's plan.
TPoint EndPoint(const TStringLine& s) {
    const THzElement& last = s.Hz.back();
    TPoint pt;
    pt.dX = last.dStartX;
    pt.dY = last.dStartY;
    if (last.dLength != 0.0) {
        TPoint end;
        if (Alg::GetCoordFromHzAligment(s.Hz, s.dEndChainage, end)) return end;
    }
    return pt;
}

// Bosko's form of the LandXML handler: after the shared end-of-element work,
// a finished alignment or point list becomes stringlines.
class BoskoXmlParser : public XmlParser {
public:
    BoskoXmlParser() { m_strLns.Lines.resize(1); }

    void startElement(std::string_view name, const Platform::XmlAttributes& attributes) override {
        const std::string_view local = LocalName(name);
        // Our own extension block mirrors the alignments: it is not read.
        if (local == "LandXML")
            m_bReading = true;
        else if (local == "OstrellLandXML")
            m_bReading = false;
        XmlParser::startElement(name, attributes);
    }

    void endElement(std::string_view name) override {
        XmlParser::endElement(name);
        if (!m_bReading) return;
        const std::string_view local = LocalName(name);
        if (local == "Alignment")
            AlignmentToStrLine();
        else if ((local == "Breakline" || local == "DataPoints") && m_oBase.InSurface() == 2)
            BreaklineToStrLines();
        else if (local == "Surface")
            EndSurface();
    }

    void fatalError(const Platform::XmlFatalError& error) override {
        XmlParser::fatalError(error);
        if (error.nNumber != Platform::kXmlErrCannotOpen) m_bFatalShown = true;
    }

    bool FatalShown() const { return m_bFatalShown; }
    TStringLines& StrLines() { return m_strLns; }

private:
    bool Room(const std::string& sName) { return RoomForStringLine(m_strLns, sName, m_bFullTold, "ReadBoskoXml"); }

    void AlignmentToStrLine() {
        const std::string& sName = m_oBase.AligmentRecord().sName;
        const THzElements& hz = m_oBase.HzElements();
        if (hz.size() < 2) {
            API::LogMsg("LandXML alignment '" + sName + "' has no horizontal elements: no stringline");
        } else if (Room(sName)) {
            TStringLine s = StringLines::FromAlignment(sName, hz, m_oBase.VtElements());
            m_strLns.Lines.resize(static_cast<std::size_t>(m_strLns.nCount) + 1);
            m_strLns.Lines.push_back(std::move(s));
            ++m_strLns.nCount;
            m_latest[sName] = m_strLns.nCount;
        }
        // The next alignment starts from nothing.
        m_oBase.SetHzElements(THzElements(1));
        m_oBase.SetVtElements(TVtElements(1));
    }

    void BreaklineToStrLines() {
        TGenioLine line;
        line.sLabel = m_oBase.AligmentRecord().sName;
        line.nDimension = 3;
        const TPointChunks& points = m_oBase.SurfacePoints();
        Platform::ReserveLarge(line.Values, points.size() * 3);
        for (const TPoint& p : points) {
            line.Values.push_back(p.dX);
            line.Values.push_back(p.dY);
            // A height of exactly 0 is no height.
            line.Values.push_back(p.dZ == 0.0 ? NULL_VALUE : p.dZ);
        }
        m_oBase.SetSurfacePoints({});
        if (line.PointCount() < 2 || !Room(line.sLabel)) return;

        const int16_t nBefore = m_strLns.nCount;
        // Gap marks are GENIO's: LandXML coordinates keep their signs.
        ChangeGenio2StringLines(m_strLns, line, 1.0, false);
        if (m_strLns.nCount == nBefore) return;
        const int16_t nNew = m_strLns.nCount;
        // The surface's layer lists the stringline only now that it exists.
        const std::string& sLayer = m_oBase.SurfaceLayer().sName;
        if (!sLayer.empty()) {
            m_layer.sName = sLayer;
            m_layer.Indexes.push_back(nNew);
        }
        const auto found = m_latest.find(line.sLabel);
        if (found != m_latest.end()) Link(found->second, nNew);
        m_latest[line.sLabel] = nNew;
    }

    // Links stringline nNew after f, the latest of the same name, and carries
    // its chainage on from f's end point.
    void Link(int16_t nF, int16_t nNew) {
        TStringLine& f = m_strLns.Lines[static_cast<std::size_t>(nF)];
        TStringLine& s = m_strLns.Lines[static_cast<std::size_t>(nNew)];
        if (f.nNextPiece > 0) return;  // not the end of its chain
        if (f.nState == 0) f.nState = -1;
        f.nNextPiece = nNew;
        s.nState = f.nState == -1 ? nF : f.nState;
        s.nNextPiece = -1;
        const double Q = Checked::Finite(f.dEndChainage + GM::Distance(EndPoint(f), [&] {
                                             TPoint p;
                                             p.dX = s.Hz[1].dStartX;
                                             p.dY = s.Hz[1].dStartY;
                                             return p;
                                         }()));
        s.dStartChainage = Checked::Finite(s.dStartChainage + Q);
        s.dEndChainage = Checked::Finite(s.dEndChainage + Q);
        for (std::size_t i = 1; i < s.Hz.size(); ++i)
            s.Hz[i].dStartChainage = Checked::Finite(s.Hz[i].dStartChainage + Q);
        for (std::size_t i = 1; i < s.Vt.size(); ++i) s.Vt[i].dChainage = Checked::Finite(s.Vt[i].dChainage + Q);
    }

    void EndSurface() {
        if (!m_layer.Indexes.empty()) m_strLns.Layers.push_back(std::move(m_layer));
        m_layer = TStrLnLayer{};
    }

    TStringLines m_strLns;
    std::unordered_map<std::string, int16_t> m_latest;  // name -> latest stringline of that name
    TStrLnLayer m_layer;
    bool m_bReading = false;
    bool m_bFatalShown = false;
    bool m_bFullTold = false;
};

}  // namespace

bool ReadBoskoXml(TStringLines& strLns, const std::string& sPath) {
    strLns = TStringLines{};
    strLns.Lines.resize(1);
    BoskoXmlParser parser;
    parser.SetElementToParse(xpAlignment | xpProfile | xpSurface);
    try {
        LandXmlRead::ParseFile(sPath, parser);
    } catch (...) {
        // A parse error has shown its box already.
        if (parser.FatalShown())
            API::LogError(API::CurrentError());
        else
            API::ReportCurrentException("ReadBoskoXml");
        return false;
    }
    if (parser.StrLines().nCount == 0) {
        API::ErrHandler(
            ErrRecord(Err::kNoValidFile, "No alignment, breakline or data points in " + sPath, "ReadBoskoXml"));
        return false;
    }
    strLns = std::move(parser.StrLines());
    return true;
}

}  // namespace Bosko::Entry
