#pragma once
// Fennic's form of the LandXML handler: after the reader has handled the end
// of a Breakline or DataPoints, its point list becomes a stringline (a name
// met again continues the earlier stringline as a further piece); after the
// end of an Alignment, that alignment becomes a stringline of regular
// geometry unless it is the road's own alignment.
#include <cstdint>
#include <string>

#include "importers/fennic/PointLists.h"
#include "xmlreader/XmlParser.h"

namespace Fennic {

// The first piece of the stringline whose piece is at nIndex (nIndex itself
// when it stands alone or is the first).
inline int16_t HeadPiece(const TStringLines& set, int16_t nIndex) {
    const int16_t nState = set.Lines[static_cast<size_t>(nIndex)].nState;
    return nState > 0 ? nState : nIndex;
}

class XmlParser : public ::XmlParser {
public:
    // Name of the file being read (its title): nameless point lists are named after it.
    void SetSourceName(const std::string& sName) { m_sSourceName = sName; }
    // An Alignment of this name is the road itself and gives no stringline.
    void SetAligmentName(const std::string& sName) { m_sAligmentName = sName; }
    // Name of the alignment whose geometry the read gives (the last one with a
    // CoordGeom, else the last one); never a breakline's or data list's name.
    std::string RoadName() const { return m_bBound ? m_sBoundName : m_sLastAlignment; }
    // Only counts the stringlines the file would give, without making them
    // (the plan read needs no more than their number).
    void SetCountOnly(bool bCountOnly) { m_bCountOnly = bCountOnly; }
    // Stringlines made, or counted in count-only reads.
    int StrLnCount() const { return m_bCountOnly ? m_nCounted : m_oBase.StrLines().nCount; }
    // Makes the handler ready to read a second file into the same stringline
    // set: the set's layers get back the spare slot the first file's end took.
    // The stringlines read so far keep the layers they are listed under.
    void ContinueWithNextFile();
    // The first stringline index the file in hand gave (1 for the first file).
    int16_t FirstOfFile() const { return m_nFirstOfFile; }

    void startElement(std::string_view name, const Platform::XmlAttributes& attributes) override;
    void endElement(std::string_view name) override;

private:
    void PointListToStrLn();
    void AlignmentToStrLn();

    std::string m_sSourceName;
    std::string m_sAligmentName;
    CAligmentsDatas::TStrLnNames m_Names;
    int m_nNameless = 0;
    bool m_bList2D = false;  // the current Breakline or DataPoints gave its points as PntList2D
    bool m_bAlignGeom = false;
    bool m_bCountOnly = false;
    int m_nCounted = 0;
    int16_t m_nFirstOfFile = 1;
    bool m_bBound = false;
    std::string m_sBoundName;
    std::string m_sLastAlignment;
};

}  // namespace Fennic
