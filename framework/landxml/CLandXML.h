#pragma once
// The LandXML 1.2 writer: one output document per export, written line by
// line. The export driver calls, in this order: SetXmlFile; TagLandXML(false)
// (stop when it answers false); TagApplication, TagProject, TagUnits;
// TagAlignments(false); per alignment TagAlignment(false, ...), TagCoordGeom,
// the geometry, TagCoordGeom(true), TagStaEquations, the profile, cross
// sections, rails and tunnel profiles, TagAlignment(true); the stringline
// layers; TagAlignments(true); TagLandXML(true); CloseFile.
//
// The document goes to a temporary file beside the output and replaces the
// output only in CloseFile, and only when the whole document was written:
// a failed write, an error inside an element writer or an export given up
// half-way leaves an existing output as it was. The first failed write is
// reported once; every later write does nothing and answers false.
//
// In the extension mode (the application model's IsOstrXML, asked at each
// call) the OstrellLandXML block grows in a second file beside the output
// (its name with "ostr" appended) and is copied in as the root's last child.
//
// Every name, code or description handed to an element writer is UTF-8 as it
// stands in the data; the writer escapes it for XML once. The raw line
// writers (WriteLn and friends) write their text as it stands: it is markup.
//
// The plain form gives some Feature elements text of their own (vertex names,
// vertex links, the stringline list of a layer), which the LandXML 1.2 schema
// does not provide for; readers of the field product expect it there.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"

namespace CLandXML {

// LandXML 1.2 namespace name and schema location.
inline constexpr std::string_view kLandXmlNamespace = "http://www.landxml.org/schema/LandXML-1.2";
inline constexpr std::string_view kLandXmlSchema = "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd";

// Configured texts of the document head.
void SetManufacturerURL(std::string sUrl);
const std::string& ManufacturerURL();
// Extension namespace name (the maker's schema address, ".../schema/OstrXML-1.2").
void SetOstrNamespace(std::string sNamespace);
const std::string& OstrNamespace();

// ---- output files and line writers ----------------------------------------

// Stores the output path and closes whatever is open (a document that was
// not finished is given up).
void SetXmlFile(const std::string& sFile);
const std::string& XmlFile();
bool OpenFile();
// Closes the document: commits it over the output when it was written whole
// and nothing failed, else throws it away. True when committed.
bool CloseFile();
// True once a write failed or an element writer stopped on an error: this
// export cannot succeed any more.
bool Failed();

bool WriteLn(std::string_view sLine);
bool WriteLnOstr(std::string_view sLine);
bool WriteLnIndent(std::string_view sText);
bool WriteLnTab(std::string_view sText);
bool WriteLnOutdent(std::string_view sText);
bool WriteLnOstrIndent(std::string_view sText);
bool WriteLnOstrTab(std::string_view sText);
bool WriteLnOstrOutdent(std::string_view sText);
bool WriteLnAtLevel(std::string_view sText);
bool WriteLnAtOstrLevel(std::string_view sText);
// A line of markup from elsewhere, written unchanged.
bool WriteLnPublic(std::string_view sLine);
int MainLevel();
int OstrLevel();

// ---- document head and alignment frame -------------------------------------

bool TagLandXML(bool bClose);
bool TagOstrLandXML(bool bClose);
bool TagApplication(std::string_view sCreator);
bool TagProject(std::string_view sName, std::string_view sDesc);
bool TagUnits(int32_t eUnits);
bool TagAlignments(bool bClose);
bool TagAlignment(bool bClose, std::string_view sName = {}, double dStaStart = 0.0, double dStaEnd = 0.0);
bool TagCoordGeom(bool bClose);
bool TagStaEquations(const TStaEquations& staEq);

// ---- cross sections, features and stringline layers ------------------------

bool TagCrossSects(bool bClose, std::string_view sName = {});
bool TagCrossSect(bool bClose, std::string_view sSta = {}, std::string_view sName = {});
bool TagCrossSectSurf(bool bClose, std::string_view sName = {});
bool TagPntList2D(std::string_view sPoints);
bool TagFeature(bool bClose, std::string_view sCode = {}, std::string_view sValue = {});
bool TagProperty(std::string_view sLabel, std::string_view sValue = {});
bool TagVertexName(std::string_view sNames);
bool TagVertexConnections(std::string_view sInterpolate, std::string_view sLink, std::string_view sContinue);
bool TagStringLineLayers(std::string_view sCentreLine, const TStringLines& strLns);
bool TagStringLineLayersAlt(std::string_view sCentreLine, const TStringLines& strLns);
// inclStringlines: names (0-based); nCentreLine: index into it or -1;
// excluded: indexes into it, a first entry below 0 meaning none.
bool TagStringLineLayer(const std::vector<std::string>& inclStringlines, std::string_view sName, int16_t nCentreLine,
                        bool bSorted, const std::vector<int16_t>& excluded);

// ---- geometry and profiles -------------------------------------------------
// Window chainages equal to NO_VALUE put no limit on that side. The out
// chainages are set only as far as something was written.

bool TagCoordGeomRegular(double& dStart, double& dEnd, const THzElements& hz, double dChStart, double dChEnd);
bool TagSpiralClothoid(const THzElement& el, const TPoint& ptEnd, double dEndRadius);
bool TagProfile(bool bClose);
bool TagProfAlign(double& dStart, double& dEnd, std::string_view sName, const TVtElements& vt, double dChStart,
                  double dChEnd);
bool TagCoordGeomIrrLn(double& dStart, double& dEnd, const THzElements& hz, double dChStart, double dChEnd);
bool TagProfAlignIrrLn(double& dStart, double& dEnd, std::string_view sName, const TVtElements& vt, double dChStart,
                       double dChEnd);

}  // namespace CLandXML

namespace Unicode {
// The export walks call the station-equation writer by this name.
inline bool TagStaEquations(const TStaEquations& staEq) { return CLandXML::TagStaEquations(staEq); }
}  // namespace Unicode
