#pragma once
#include <array>
#include <string>
#include <vector>

#include <pugixml.hpp>

// The lines and arcs of one design profile: the element table's rows, one
// element computed and checked from the entry boxes, the chain check over the
// whole library, and the conversions between the table and the XML.

// One row of the element table: 0 number, 1 type text, 2..5 start X, start
// Y, end X, end Y, 6 description, 7 length, 8 signed radius, 9..10 centre.
using TElementRow = std::array<std::string, 11>;

// The design profile the element table belongs to.
struct TCurrentProfile {
    pugi::xml_node surf;  // TunnelProfSurf
    pugi::xml_node geom;  // its TunnelCoordGeom
};

namespace Elements {

// Builds one row from the entry boxes (index 1 unused; the type comes from
// sTypeText), writing the values it computes (length, radius or centre)
// into the boxes. Empty text after a reported error.
std::string GenerateElementString(TElementRow& boxes, bool bArcMode, const std::string& sTypeText);
// The same, raising the error instead of reporting it.
TElementRow BuildElementRow(TElementRow& boxes, bool bArcMode, const std::string& sTypeText);
std::string JoinRow(const TElementRow& row);

// True when every design profile of the library is a chain; else the
// E_NOTOKELM box and False.
bool CheckElements(pugi::xml_node libraryRoot);

// Makes the named design profile current and fills the rows from it. False
// after a reported error (the rows are left as they were when the profile
// is not found).
bool FillElementsFromXMLDom(pugi::xml_node libraryRoot, const std::string& sName, const std::string& sLineText,
                            const std::string& sCurveText, std::vector<TElementRow>& rows, TCurrentProfile& current);
// Replaces the current geometry by the rows, under the design profile's own
// name. False after a reported error.
bool SaveElementsToXMLDom(TCurrentProfile& current, const std::vector<TElementRow>& rows, const std::string& sLineText);

}  // namespace Elements
