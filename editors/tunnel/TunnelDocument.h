#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

// Tovin's data: the section definition (header and section table), the
// design-profile list the main window shows, and the layer library that
// holds every design profile. The tunnel profile file is read and written
// here; the windows only show and edit it.

// One row of the section table, in column order.
struct TSectionRow {
    std::string sName;      // 0 section name
    std::string sKey;       // 1 sort key (hidden)
    std::string sSta;       // 2 chainage as typed or read
    std::string sRotation;  // 3
    std::string sHgtDiff;   // 4
    std::string sOffset;    // 5
    std::string sSurface;   // 6 design profile name
    std::string Cell(int nCol) const;
};

// One item of the design-profile list: the name is kept beside the text
// shown ("name - desc"), so names holding "-" work.
struct TSurfaceItem {
    std::string sName;
    std::string sText;
};

class clsTunnelDoc {
public:
    clsTunnelDoc();

    // Header.
    std::string sName;
    std::string sDesc;
    int nType = 0;                   // 0 vertical, 1 perpendicular, 2 horizontal
    bool bHorizontalListed = false;  // a file held "horizontal": the type list has a third entry

    std::vector<TSectionRow> rows;
    std::vector<TSurfaceItem> surfaces;

    // Bit 1: the section document (nothing kept between uses); bit 2: the
    // layer library, created empty.
    void InitXmlDocuments(int nFlags);
    pugi::xml_document& Library() { return *m_library; }
    pugi::xml_node LibraryRoot() { return m_library->document_element(); }

    // Reads a tunnel profile file into the header, rows, list and library.
    // On failure the error box is shown, the table, list and library are
    // emptied, and the answer is False.
    bool LoadProfilesFromXml(const std::string& sPath);
    // Writes the rows from the last to the first. False after a reported
    // error (10006 for a row whose chainage is no number, 10002 for a design
    // profile missing from the library); nothing is written then.
    bool SaveProfilesToXml(const std::string& sPath);
    // The file's text as it would be written (raises on a missing profile).
    std::string BuildProfilesText();

    // Imports the design profiles of a file into the library after asking
    // Q_ADDLAYERS: 0 merged (or empty path), -2 replaced, -1 cancelled, else
    // the number of the error that stopped it.
    int ImportSurfaces(const std::string& sPath);
    // Import (non-empty path), then the list is refilled from the library.
    int UpdateSurfaces(const std::string& sPath);
    void RefillSurfaceList();
    // Index of the list item with that name; -1 when none.
    int SurfaceIndex(std::string_view sName) const;

    // The row the entry boxes describe (cells 0, 2..5 from the boxes, 6
    // from the chosen design profile). nReplace: the row being replaced
    // (Edit), -1 for Add. Raises 10006 for a chainage that is no number,
    // 10004 for a row with the same chainage and name, 10005 when no design
    // profile is chosen.
    TSectionRow MakeRow(const std::array<std::string, 6>& boxes, const std::string& sSurface, int nReplace) const;
    // Descending by name, then by sort key.
    void SortRows();
    void Clear();

    // A chainage the converters read as the number it shows: the whole text
    // one number ("." or "," as decimal point), not empty, not "." or "-".
    static bool IsChainageText(std::string_view sSta);
    // The row gets a TunnelRotation: rotation, height difference or offset
    // not zero.
    static bool IsRotated(const TSectionRow& row);
    // Sort key of a chainage text: its leading number with "." as point.
    static std::string SortKey(std::string_view sSta);
    // The generic cell order: numbers (trimmed text read whole with ".")
    // before text, numbers by value, text ignoring case. <0, 0, >0.
    static int CompareCells(std::string_view a, std::string_view b);

private:
    std::unique_ptr<pugi::xml_document> m_library;
};
