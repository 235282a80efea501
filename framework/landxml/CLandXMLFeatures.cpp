// Cross sections, features and stringline layers, in both output forms: plain
// Feature/Property elements, or KT elements in the extension block.
#include "framework/landxml/CLandXML.h"
#include "framework/landxml/LxWriter.h"
#include "framework/landxml/Unicode.h"

namespace CLandXML {
namespace {

// Writes cross sections, features and stringline layers as markup lines; vertex data and layers
// become plain Feature and Property elements in the main document or KT elements in the extension
// block. Layers start in StringLineLayers, which collects the names and excluded positions of one
// layer and hands them to TagStringLineLayer for writing. Start and end calls must pair up,
// because they move the indentation level of their file. Answers of inner writes are often
// ignored: after a failure later writes answer false, so the closing call shows it.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string Element(std::string_view sName, std::string_view sText) {
    std::string line = "<";
    line += sName;
    line += '>';
    Unicode::AppendXmlValue(line, sText);
    line += "</";
    line += sName;
    line += '>';
    return line;
}

// The layer list of one set: with layers, one entry per layer from its index
// list; without, one "Default Layer" of every exported whole stringline.
bool StringLineLayers(std::string_view sCentreLine, const TStringLines& strLns, bool bAlt) {
    const bool bOstr = LxWriter::IsOstr();
    const bool bOpened = bOstr ? WriteLnOstrIndent("<KTStringLineLayers>") : TagFeature(false, "KT Stringline Layers");
    if (!bOpened) return false;

    // Stringline indexes count from 1 and entry 0 of Lines is never used; an index outside nCount
    // or the vector gives null, which the loops below skip.
    const auto line = [&](int16_t idx) -> const TStringLine* {
        if (idx < 1 || idx > strLns.nCount || static_cast<std::size_t>(idx) >= strLns.Lines.size()) return nullptr;
        return &strLns.Lines[static_cast<std::size_t>(idx)];
    };
    // A first layer without a name counts as no layers at all, and the default layer is written.
    const bool bHasLayers = !strLns.Layers.empty() && !strLns.Layers.front().sName.empty();
    std::vector<std::string> names;
    std::vector<int16_t> excluded;
    const auto start = [&] {
        // The centre line takes position 0, which is the index passed as nCentreLine below, and is
        // listed as excluded from the start.
        names.assign(1, std::string(sCentreLine));
        excluded.assign(1, 0);
    };
    const auto append = [&](const TStringLine& sl) {
        names.push_back(sl.sName);
        // The position just filled: with the centre line and A in the list, B lands at 2, so
        // excluded becomes 0, 2.
        if (bAlt && sl.bGeometry) excluded.push_back(static_cast<int16_t>(names.size() - 1));
    };

    if (bHasLayers) {
        for (const TStrLnLayer& layer : strLns.Layers) {
            start();
            for (int16_t idx : layer.Indexes) {
                const TStringLine* sl = line(idx);
                if (sl == nullptr || sl->sName == sCentreLine || !sl->bExported) continue;
                append(*sl);
            }
            // A list holding just the centre line means no stringline of this layer qualified, so
            // the layer is left out. The default layer below has no such test.
            if (names.size() > 1) TagStringLineLayer(names, layer.sName, 0, false, excluded);
        }
    } else {
        start();
        for (int16_t i = 1; i <= strLns.nCount; ++i) {
            const TStringLine* sl = line(i);
            // Unlike the named layers, the default layer also drops lines with nState above 0.
            if (sl == nullptr || sl->sName == sCentreLine || !sl->bExported || sl->nState > 0) continue;
            append(*sl);
        }
        TagStringLineLayer(names, "Default Layer", 0, false, excluded);
    }

    return bOstr ? WriteLnOstrOutdent("</KTStringLineLayers>") : TagFeature(true, "KT Stringline Layers");
}

}  // namespace

// Goes to the main document only, whereas TagCrossSect and TagCrossSectSurf repeat their tags in
// the extension block.
bool TagCrossSects(bool bClose, std::string_view sName) {
    if (bClose) return WriteLnOutdent("</CrossSects>");
    std::string line = "<CrossSects";
    if (!sName.empty()) LxWriter::AppendAttr(line, "name", sName);
    line += '>';
    return WriteLnIndent(line);
}

// In the extension mode the same tag goes to both files, so both levels move together. The answer
// is the main document's; a failure in the extension file shows at the next write.
bool TagCrossSect(bool bClose, std::string_view sSta, std::string_view sName) {
    const bool bOstr = LxWriter::IsOstr();
    if (bClose) {
        const bool b = WriteLnOutdent("</CrossSect>");
        if (bOstr) WriteLnOstrOutdent("</CrossSect>");
        return b;
    }
    std::string line = "<CrossSect";
    LxWriter::AppendAttr(line, "sta", sSta);
    if (!sName.empty()) LxWriter::AppendAttr(line, "name", sName);
    line += '>';
    const bool b = WriteLnIndent(line);
    if (bOstr) WriteLnOstrIndent(line);
    return b;
}

bool TagCrossSectSurf(bool bClose, std::string_view sName) {
    const bool bOstr = LxWriter::IsOstr();
    if (bClose) {
        const bool b = WriteLnOutdent("</CrossSectSurf>");
        if (bOstr) WriteLnOstrOutdent("</CrossSectSurf>");
        return b;
    }
    std::string line = "<CrossSectSurf";
    LxWriter::AppendAttr(line, "name", Trimmed(sName));
    line += '>';
    const bool b = WriteLnIndent(line);
    if (bOstr) WriteLnOstrIndent(line);
    return b;
}

bool TagPntList2D(std::string_view sPoints) { return WriteLnTab(Element("PntList2D", sPoints)); }

// Three forms: opening writes the start tag with its text and goes one level deeper; closing with
// a value writes a whole element on one line; closing without a value writes just the end tag and
// ignores sCode. A caller whose value may be empty must test it first, or it ends the parent
// element.
bool TagFeature(bool bClose, std::string_view sCode, std::string_view sValue) {
    if (bClose && sValue.empty()) return WriteLnOutdent("</Feature>");
    std::string line = "<Feature";
    LxWriter::AppendAttr(line, "code", sCode);
    line += '>';
    Unicode::AppendXmlValue(line, sValue);
    if (!bClose) return WriteLnIndent(line);
    line += "</Feature>";
    return WriteLnTab(line);
}

bool TagProperty(std::string_view sLabel, std::string_view sValue) {
    std::string line = "<Property";
    LxWriter::AppendAttr(line, "label", sLabel);
    if (!sValue.empty()) LxWriter::AppendAttr(line, "value", sValue);
    line += "/>";
    return WriteLnTab(line);
}

bool TagVertexName(std::string_view sNames) {
    if (LxWriter::IsOstr()) return WriteLnOstrTab(Element("KTVertexName", sNames));
    return TagFeature(true, "KT Vertex Name", sNames);
}

bool TagVertexConnections(std::string_view sInterpolate, std::string_view sLink, std::string_view sContinue) {
    struct Part {
        std::string_view sText;
        const char* sElement;
        const char* sCode;
    };
    const Part parts[] = {{sInterpolate, "KTVertexInterpolate", "KT Vertex Interpolate"},
                          {sLink, "KTVertexLink", "KT Vertex Link"},
                          {sContinue, "KTVertexContinue", "KT Vertex Continue"}};
    if (LxWriter::IsOstr()) {
        if (!WriteLnOstrIndent("<KTVertexConnections>")) return false;
        for (const Part& p : parts)
            if (!p.sText.empty()) WriteLnOstrTab(Element(p.sElement, p.sText));
        return WriteLnOstrOutdent("</KTVertexConnections>");
    }
    if (!TagFeature(false, "KT Vertex Connections")) return false;
    // An empty part must be skipped here: TagFeature would take it for the end tag of KT Vertex
    // Connections.
    for (const Part& p : parts)
        if (!p.sText.empty()) TagFeature(true, p.sCode, p.sText);
    return TagFeature(true);
}

bool TagStringLineLayers(std::string_view sCentreLine, const TStringLines& strLns) {
    return StringLineLayers(sCentreLine, strLns, false);
}

// Differs from TagStringLineLayers in that stringlines with bGeometry set are also listed as
// excluded.
bool TagStringLineLayersAlt(std::string_view sCentreLine, const TStringLines& strLns) {
    return StringLineLayers(sCentreLine, strLns, true);
}

bool TagStringLineLayer(const std::vector<std::string>& inclStringlines, std::string_view sName, int16_t nCentreLine,
                        bool bSorted, const std::vector<int16_t>& excluded) {
    const auto nameAt = [&](int idx) -> std::string_view {
        if (idx < 0 || static_cast<std::size_t>(idx) >= inclStringlines.size()) return {};
        return inclStringlines[static_cast<std::size_t>(idx)];
    };
    std::string incl;
    // Empty names are left out of the text but keep their position, so nCentreLine and excluded
    // still fit: CL, an empty name and A give "CL,A", and index 2 still means A.
    for (const std::string& n : inclStringlines) {
        if (n.empty()) continue;
        if (!incl.empty()) incl += ',';
        incl += n;
    }
    // Names of the excluded entries that are given and not empty, in list order.
    std::vector<std::string_view> excl;
    if (!excluded.empty() && excluded.front() >= 0) {
        for (int16_t e : excluded) {
            if (e < 0) continue;
            const std::string_view n = nameAt(e);
            if (!n.empty()) excl.push_back(n);
        }
    }

    if (!LxWriter::IsOstr()) {
        if (!TagFeature(false, "KT Stringline Layer", incl)) return false;
        TagProperty("name", sName);
        if (nCentreLine != -1) TagProperty("centerline", nameAt(nCentreLine));
        TagProperty("sorted", bSorted ? "YES" : "NO");
        // With CL, A, B and excluded 0, 2 this gives two excluded properties, CL and B; the
        // extension form joins them as "CL,B" in one attribute.
        for (std::string_view n : excl) TagProperty("excluded", n);
        return TagFeature(true);
    }
    std::string line = "<KTStringLineLayer";
    LxWriter::AppendAttr(line, "name", sName);
    LxWriter::AppendAttr(line, "inclStringlines", incl);
    if (nCentreLine != -1) LxWriter::AppendAttr(line, "centreLine", nameAt(nCentreLine));
    if (!excl.empty()) {
        std::string joined;
        for (std::string_view n : excl) {
            if (!joined.empty()) joined += ',';
            joined += n;
        }
        LxWriter::AppendAttr(line, "excluded", joined);
    }
    LxWriter::AppendAttrRaw(line, "sorted", bSorted ? "true" : "false");
    line += "/>";
    return WriteLnOstrTab(line);
}

}  // namespace CLandXML
