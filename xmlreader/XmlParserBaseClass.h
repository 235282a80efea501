#pragma once
// Turns the events of a LandXML file into the system's alignment records:
// the horizontal geometry and station equations of an alignment, its
// profile, the point lists of surface breaklines and data points with their
// surface layers, and the file's linear unit.
//
// The converters that read LandXML derive their own handler forms from this
// one (see XmlParser): every event method is virtual and the parse state can
// be inspected from a derived end-of-element step.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "platform/XmlStream.h"
#include "xmlreader/PointChunks.h"

// The reader's current alignment data.
struct TXmlAligmentData {
    std::string sName;
    double dLength = 0.0;
    double dStaStart = 0.0;
    double dGeomStart = NO_VALUE;
    double dGeomEnd = NO_VALUE;
    double dProfileStart = NO_VALUE;
    double dProfileEnd = NO_VALUE;
};

// Bits of ElementToParse.
enum eXmlElementsToParse : uint8_t {
    xpAlignment = 1,  // CoordGeom
    xpProfile = 2,    // Profile
    xpSurface = 4,    // Breakline, DataPoints
};

// Parse states: the number of the last element started.
enum eXmlParseState : int32_t {
    psNone = 0,
    psAlignments = 1,
    psAlignment = 2,
    psCoordGeom = 3,
    psLine = 4,
    psIrregularLine = 5,
    psCurve = 6,
    psSpiral = 7,
    psProfile = 8,
    psPVI = 10,
    psParaCurve = 11,
    psCircCurve = 12,
    psStart = 13,
    psEnd = 14,
    psCenter = 15,
    psPI = 16,
    psSurface = 17,
    psBreakline = 19,
    psPntList3D = 20,
    psPntList2D = 21,
    psUnits = 22,
    psStaEquation = 23,
};

class XmlParserBaseClass : public Platform::XmlContentHandler {
public:
    XmlParserBaseClass();
    ~XmlParserBaseClass() override = default;

    // Receives the echo of the collected parts; may stay unset.
    void SetContentHandler(Platform::XmlContentHandler* pInner) { m_pInner = pInner; }

    void SetElementToParse(uint8_t nElements) { m_nElements = nElements; }
    uint8_t GetElementToParse() const { return m_nElements; }

    void GetAligmentData(std::string& sName, double& dStaStart, double& dLength) const;
    void GetChainages(double& dChStart, double& dChEnd, double& dProfileStart, double& dProfileEnd) const;

    // Store the collected parts in an alignment of the store.
    void SetHzAligmentTo(int nAligment) const;
    void SetVtAligmentTo(int nAligment) const;
    void SetStaEquationsTo(int nAligment) const;
    void SetStrLinesTo(int nAligment) const;

    // The linear unit named by Units; 0 when none that is known.
    int32_t GetLinearUnits() const { return m_nLinearUnits; }

    const TStringLines& StrLines() const { return m_StrLines; }
    void SetStrLines(const TStringLines& strLines) { m_StrLines = strLines; }
    // The set being built, for a converter's end-of-element step to add to in
    // place: a copy per point list would cost the whole set each time.
    TStringLines& StrLinesInPlace() { return m_StrLines; }
    const THzElements& HzElements() const { return m_Hz; }
    void SetHzElements(const THzElements& hz) { m_Hz = hz; }
    const TVtElements& VtElements() const { return m_Vt; }
    void SetVtElements(const TVtElements& vt) { m_Vt = vt; }
    const TStaEquations& StaEquations() const { return m_StaEq; }
    const TPointChunks& SurfacePoints() const { return m_Points; }
    void SetSurfacePoints(const TPointChunks& points) { m_Points = points; }
    const TXmlAligmentData& AligmentRecord() const { return m_Data; }
    int32_t InAlignment() const { return m_nInAlignment; }
    int32_t InProfile() const { return m_nInProfile; }
    int32_t InSurface() const { return m_nInSurface; }
    const std::string& AligmentName() const { return m_Data.sName; }
    const TStrLnLayer& SurfaceLayer() const { return m_SurfaceLayer; }
    void SetSurfaceLayer(const TStrLnLayer& layer) { m_SurfaceLayer = layer; }
    int32_t ParseState() const { return m_nState; }

    // True when something was read that could not be turned into geometry (a
    // spiral type the reader does not handle, a missing point); each was
    // reported when it was met.
    bool HasFaults() const { return m_bFaulty; }
    // The document held an Alignment element (a survey file may hold none).
    bool MetAlignment() const { return m_bMetAlignment; }

    // Events.
    void startDocument() override;
    void startElement(std::string_view name, const Platform::XmlAttributes& attributes) override;
    void characters(std::string_view text) override;
    void endElement(std::string_view name) override;
    void endDocument() override;
    void fatalError(const Platform::XmlFatalError& error) override;
    // Long point lists are read as their text arrives.
    bool TextInPieces() const override { return true; }

protected:
    std::string GetAttribute(const Platform::XmlAttributes& attributes, std::string_view sName, bool bRequired);
    double GetNumericAttribute(const Platform::XmlAttributes& attributes, std::string_view sName, bool bRequired);
    // Half a unit of the last printed digit of an attribute; 0 where it is missing.
    static double PrintedAttributeRounding(const Platform::XmlAttributes& attributes, std::string_view sName);
    // The number a ParaCurve's description may hold; words give what the
    // lenient reader makes of them (0), a spoilt number refuses the file.
    double DescriptionNumber(const Platform::XmlAttributes& attributes);
    // A number of the file, read whole (WholeNumber, "," as the decimal point
    // where the word has no "."); one that does not read, or whose decimal
    // mark is not the one of the file's numbers before it, raises 13.
    double Number(std::string_view w, std::string_view sWhat);
    double GetStaStart(const Platform::XmlAttributes& attributes);
    double GetRadius(const Platform::XmlAttributes& attributes, std::string_view sName, bool bRequired);
    void ResetAligmentData();
    static std::string GetElementXml(std::string_view sName, const Platform::XmlAttributes& attributes);

private:
    // What each point element gave inside the current geometry element.
    struct TGeomPoint {
        TPoint pt;
        bool bSet = false;
    };

    void NewHzElement(const Platform::XmlAttributes& attributes);
    void StartSpiral(const Platform::XmlAttributes& attributes);
    void EndHzElement(int32_t nState);
    void InterpretText(int32_t nState);
    void ReportFault(const std::string& sText);
    void ReportMissingAttribute(std::string_view sName, bool bRequired, const char* sSource);
    bool NeedPoint(const TGeomPoint& point, const char* sPoint, const char* sElement);
    bool Collecting() const { return m_nInAlignment == 1 || m_nInProfile == 1 || m_nInSurface == 1; }
    // Raises for a plan element that stands in an Alignment beside its CoordGeom.
    void RefuseOutsideCoordGeom(std::string_view sElement) const;

    Platform::XmlContentHandler* m_pInner = nullptr;
    uint8_t m_nElements = 0;
    int32_t m_nInAlignment = 0;
    int32_t m_nInProfile = 0;
    int32_t m_nInSurface = 0;
    bool m_bReading = false;
    TXmlAligmentData m_Data;
    double m_dRunningStation = 0.0;
    THzElements m_Hz;
    TVtElements m_Vt;
    std::vector<CAligmentsDatas::TVtRounding> m_VtRounding;  // how each point of m_Vt was printed
    TStringLines m_StrLines;
    TStaEquations m_StaEq;
    TPointChunks m_Points;
    TGeomPoint m_Start, m_End, m_Center, m_PI;
    TStrLnLayer m_SurfaceLayer;
    int32_t m_nState = psNone;
    int32_t m_nDepth = 0;            // of the element being read
    int32_t m_nAlignmentDepth = -1;  // of the Alignment being read
    bool m_bCollectingRaw = false;
    std::string m_sRaw;
    int32_t m_nLinearUnits = 0;

    // Text of the leaf element being read, interpreted at its end tag. Point
    // lists are read word by word as their text arrives instead, so a long
    // list is never held twice.
    int32_t m_nTextState = psNone;
    std::string m_sText;
    char m_cDecimal = 0;  // "." or "," once a number of the file showed one
    TPointChunks m_NewPoints;
    int m_nPointValue = 0;  // values of the current point read so far
    void FeedPointWord(std::string_view word);
    void FeedPointText(std::string_view text);

    // Geometry element being read: which kind, and whether it was dropped.
    int32_t m_nHzState = psNone;
    bool m_bSpiralDropped = false;

    // Profile: only the first ProfAlign counts.
    int32_t m_nProfAligns = 0;
    bool m_bSkipProfAlign = false;

    // The results stay bound to one Alignment: the last one with a CoordGeom.
    bool m_bAlignHasCoordGeom = false;
    // Inside an Alignment element: only its CoordGeom is the plan (a parcel's is not).
    bool m_bInAlignmentElement = false;
    bool m_bInProfileElement = false;
    bool m_bMetAlignment = false;
    bool m_bHaveResult = false;
    THzElements m_ResultHz;
    TVtElements m_ResultVt;
    TStaEquations m_ResultStaEq;
    TXmlAligmentData m_ResultData;

    bool m_bFaulty = false;
    // Required attributes found missing in this read: each is shown once, and
    // every later occurrence only logged.
    std::unordered_set<std::string> m_MissingShown;
};
