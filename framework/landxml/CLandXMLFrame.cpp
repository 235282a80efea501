// Document head and alignment frame.
#include <cmath>

#include "framework/landxml/CLandXML.h"
#include "framework/landxml/LxFormat.h"
#include "framework/landxml/LxWriter.h"
#include "platform/SystemValues.h"

namespace CLandXML {
namespace {

// Writes the head of the document and the frame around its alignments. The application, project
// and units writers put whole elements at the current depth and leave the level unchanged, while
// TagAlignments, TagAlignment and TagCoordGeom open or close an element and move it, so their
// calls must be paired and nested. In the extension mode the tags of the first two are repeated in
// the extension block.
std::string Tabs() { return std::string(static_cast<std::size_t>(MainLevel()), '\t'); }

struct UnitRow {
    const char* sElement;
    const char* sArea;
    const char* sLinear;
    const char* sVolume;
    const char* sTemperature;
    const char* sPressure;
};

// The order is fixed by the unit codes: code n uses row n - 1, so code 3 gives meter and
// squareMeter. A row added or removed needs the range test in TagUnits changed too.
constexpr UnitRow kUnits[] = {
    {"Metric", "squareMillimeter", "millimeter", "cubicMeter", "celsius", "HPA"},
    {"Metric", "squareCentimeter", "centimeter", "cubicMeter", "celsius", "HPA"},
    {"Metric", "squareMeter", "meter", "cubicMeter", "celsius", "HPA"},
    {"Metric", "hectare", "kilometer", "hectareMeter", "celsius", "HPA"},
    {"Imperial", "squareFoot", "foot", "cubicFeet", "fahrenheit", "inHG"},
    {"Imperial", "squareFoot", "USSurveyFoot", "cubicFeet", "fahrenheit", "inHG"},
    {"Imperial", "squareInch", "inch", "cubicInch", "fahrenheit", "inHG"},
    {"Imperial", "squareMiles", "mile", "cubicFeet", "fahrenheit", "inHG"},
};

}  // namespace

bool TagApplication(std::string_view sCreator) {
    std::string line = Tabs();
    line += "<Application name=\"Kestrun Converters\"";
    line += " version=\"";
    line += std::to_string(Platform::VersionMajor());
    line += '.';
    line += std::to_string(Platform::VersionMinor());
    line += '.';
    line += std::to_string(Platform::VersionRevision());
    line += "\" manufacturer=\"Ostrell Fenmark\"";
    LxWriter::AppendAttr(line, "manufacturerURL", ManufacturerURL());
    line += "><Author";
    LxWriter::AppendAttr(line, "createdBy", sCreator);
    line += " /></Application>";
    return WriteLn(line);
}

bool TagProject(std::string_view sName, std::string_view sDesc) {
    std::string line = Tabs();
    line += "<Project";
    LxWriter::AppendAttr(line, "name", sName);
    LxWriter::AppendAttr(line, "desc", sDesc);
    line += " />";
    return WriteLn(line);
}

bool TagUnits(int32_t eUnits) {
    if (eUnits < 1 || eUnits > 8) {
        // Stop marks the export as failed, so CloseFile will not commit a document without units.
        LxWriter::Stop(ErrRecord(Err::kInvalidProcedureCall,
                                 "Invalid procedure call or argument: unit code " + std::to_string(eUnits)),
                       "CLandXML.TagUnits");
        return false;
    }
    const UnitRow& u = kUnits[eUnits - 1];
    const std::string tabs = Tabs();
    WriteLn(tabs + "<Units>");
    std::string line = tabs;
    // One tab more by hand, since the level is not raised here.
    line += "\t<";
    line += u.sElement;
    LxWriter::AppendAttrRaw(line, "areaUnit", u.sArea);
    LxWriter::AppendAttrRaw(line, "linearUnit", u.sLinear);
    LxWriter::AppendAttrRaw(line, "volumeUnit", u.sVolume);
    LxWriter::AppendAttrRaw(line, "temperatureUnit", u.sTemperature);
    LxWriter::AppendAttrRaw(line, "pressureUnit", u.sPressure);
    line += " />";
    const bool b = WriteLn(line);
    WriteLn(tabs + "</Units>");
    return b;
}

bool TagAlignments(bool bClose) {
    const bool bOstr = LxWriter::IsOstr();
    if (!bClose) {
        const std::string_view line = "<Alignments name=\"alignments\">";
        const bool b = WriteLnIndent(line);
        if (bOstr) WriteLnOstrIndent(line);
        return b;
    }
    const bool b = WriteLnOutdent("</Alignments>");
    if (bOstr) WriteLnOstrOutdent("</Alignments>");
    return b;
}

bool TagAlignment(bool bClose, std::string_view sName, double dStaStart, double dStaEnd) {
    const bool bOstr = LxWriter::IsOstr();
    if (!bClose) {
        std::string line = "<Alignment";
        LxWriter::AppendAttr(line, "name", sName);
        // Written before the next attributes are added, so the extension block's tag carries the
        // name alone.
        if (bOstr) WriteLnOstrIndent(line + ">");
        // The length has no direction: from 100 to 40 it is 60, while staStart stays 100.
        LxWriter::AppendAttrNum(line, "length", std::fabs(dStaEnd - dStaStart));
        LxWriter::AppendAttrNum(line, "staStart", dStaStart);
        line.push_back('>');
        return WriteLnIndent(line);
    }
    const bool b = WriteLnOutdent("</Alignment>");
    if (bOstr) WriteLnOstrOutdent("</Alignment>");
    return b;
}

// Has no counterpart in the extension block.
bool TagCoordGeom(bool bClose) { return bClose ? WriteLnOutdent("</CoordGeom>") : WriteLnIndent("<CoordGeom>"); }

// Entry 0 is not written, so an empty or one-entry list writes nothing and answers true; three
// entries give two elements. The last answer is enough, because after a failed write the later
// ones answer false too.
bool TagStaEquations(const TStaEquations& staEq) {
    bool b = true;
    std::string line;
    for (std::size_t i = 1; i < staEq.size(); ++i) {
        line = "<StaEquation";
        LxWriter::AppendAttrNum(line, "staAhead", staEq[i].dStationAhead);
        LxWriter::AppendAttrNum(line, "staBack", staEq[i].dStationBack);
        LxWriter::AppendAttrNum(line, "staInternal", staEq[i].dInternalStation);
        line += "/>";
        b = WriteLnTab(line);
    }
    return b;
}

}  // namespace CLandXML
