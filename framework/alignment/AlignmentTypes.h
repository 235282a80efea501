#pragma once
// Records of the road data model: what every importer fills and every check,
// geometry routine and writer reads. No Qt.
//
// List bounds follow one rule so that code written against them reads the
// same everywhere:
//  - element lists (THzElements, TVtElements, TStaEquations) and the
//    stringlines of a set are 1-based: index 0 exists, is all zero and holds
//    no element; elements are 1..UBound(list). An empty vector is a list
//    that was never sized.
//  - cross-section lists and stringline-layer lists are 0-based.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Cant table and tunnel profile set live in the cross-section layer above;
// the store only holds shared references to them.
class clsSuperelevation;
class clsTunnel;

// Absent number (a value not given, a neighbour that does not exist).
inline constexpr double NO_VALUE = -9999999.9999;
// Null height.
inline constexpr double NULL_VALUE = -999.0;
// Magnitude of a radius field that stands for an infinite radius while still
// carrying the sign of the turn (a transition's start radius). Compared
// exactly, never scaled by a unit factor.
inline constexpr double INFINITE_RADIUS = 0.001;

// True when a radius counts as infinite: 0 or a magnitude of exactly 0.001.
inline bool IsInfiniteRadius(double dRadius) {
    return dRadius == 0.0 || dRadius == INFINITE_RADIUS || dRadius == -INFINITE_RADIUS;
}

// Presence bits of an alignment's parts.
enum eAligmentType : int16_t {
    atHorizontal = 1,
    atVertical = 2,
    atCrossSections = 4,
    atSuperelevation = 8,
    atTunnel = 0x10,
    atStringLines = 0x20,
    atStationEquations = 0x80,
};

// How the LandXML writer must write a horizontal element.
enum eHzElementKind : int32_t {
    hkByGeometry = 0,
    hkLine = 1,
    hkArc = 2,
    hkClothoid = 3,
    hkSpiralBloss = 4,
    hkSpiralCubic = 5,
};

// Geometric type of a horizontal element (Alg::GetHzElementType).
enum eHzElementType : uint8_t {
    htLine = 0,
    htArc = 1,
    htClothoid = 2,
    htCubicParabola = 3,
    htUndefined = 255,
};

// Kind of a transition by its start and end radius (Alg::ClassifySpiralRadii).
enum eSpiralKind : int32_t {
    skFromTangent = 1,    // starts at infinite radius (also both infinite)
    skToTangent = 2,      // ends at infinite radius
    skRadiusGrows = 3,    // curve to curve, |Re| > |Rs|: origin beyond the end
    skRadiusShrinks = 4,  // curve to curve, |Re| <= |Rs|: origin before the start
    skNotSpiral = 5,      // A = 0
};

enum eLinearUnits : int32_t {
    luNone = 0,
    luMillimeter = 1,
    luCentimeter = 2,
    luMeter = 3,
    luKilometer = 4,
    luFoot = 5,
    luUSSurveyFoot = 6,
    luInch = 7,
    luMile = 8,
};

enum eJobType : int32_t {
    jtRoad = 0,
    jtTunnel = 1,
    jtRailSingle = 2,
    jtRailDouble = 3,
};

// Plane point of the geometry routines. lValue is never read by them; the
// points they make carry 0 there.
struct TPoint {
    double dX = 0.0;
    double dY = 0.0;
    double dZ = 0.0;
    int32_t lValue = 0;
    double dAzimuth = 0.0;  // radians from +Y clockwise
};

// One horizontal element.
struct THzElement {
    int32_t nNumber = 0;
    double dStartChainage = 0.0;
    double dStartX = 0.0;
    double dStartY = 0.0;
    double dStartAzimuth = 0.0;  // radians from +Y clockwise, 0..2pi
    // Signed: 0 line; arc radius; clothoid start radius; cubic parabola radius
    // at its curved end. Positive turns clockwise. +-INFINITE_RADIUS is an
    // infinite radius with the sign of the turn.
    double dRadius = 0.0;
    // 0 arc (or line when the radius is 0); > 0 clothoid parameter; < 0 cubic
    // parabola of total transition length |A|.
    double dA = 0.0;
    double dLength = 0.0;
    eHzElementKind eKind = hkByGeometry;
    std::string sDescription;  // whole Spiral element as read for kinds 4 and 5
};

// One vertical element: intersection-point form before the conversion,
// element form in the store (chainage, height and grade at its start; radius
// 0 grade line, else parabola parameter or circular radius, + sag, - crest;
// length > 0 parabola, < 0 circular curve).
struct TVtElement {
    int32_t nNumber = 0;
    double dChainage = 0.0;
    double dHeight = 0.0;
    double dGrade = 0.0;
    double dGrade2 = 0.0;  // exit grade of a circular curve where stored, else 0
    double dRadius = 0.0;
    double dLength = 0.0;
};

struct TStaEquation {
    double dStationAhead = 0.0;
    double dStationBack = 0.0;
    double dInternalStation = 0.0;
};

using THzElements = std::vector<THzElement>;      // 1-based
using TVtElements = std::vector<TVtElement>;      // 1-based
using TStaEquations = std::vector<TStaEquation>;  // 1-based

// Upper bound of a list in the sense of the lists above: -1 for a list that
// was never sized, 0 for slot 0 only.
template <class Vec>
inline int32_t UBound(const Vec& v) {
    return static_cast<int32_t>(v.size()) - 1;
}

// One cross-section point.
struct TCrPoint {
    double dOffset = 0.0;  // signed distance from the axis, positive right
    double dHeight = 0.0;
    std::string sName;  // stringline name, empty while unnamed
    // Both true only on a copy of a point that the naming appends to a section
    // layer to carry one more stringline.
    bool bFlag1 = false;
    bool bFlag2 = false;
    // Stringline name of a previous-section point this point's stringline
    // branches off from; empty otherwise.
    std::string sLinkName;
};

struct TCrSectionLayer {
    uint8_t nLayer = 0;            // index into the layer definitions
    std::vector<TCrPoint> Points;  // 0-based
    bool bDone = false;            // every point has a stringline name
};

struct TCrossSection {
    double dChainage = 0.0;
    std::vector<TCrSectionLayer> Layers;  // 0-based; only layers with points here
};

struct TCrLayerDef {
    std::string sName;
    std::vector<std::string> Names;  // 0-based; empty until the first names are given
};

struct TCrossSections {
    std::vector<TCrossSection> Sections;  // 0-based, chainage order
    std::vector<TCrLayerDef> LayerDefs;   // 0-based; index = layer number
};

// One stringline.
struct TStringLine {
    std::string sName;
    // 0 whole; -1 first piece of a stringline split by gaps; k > 0 a further
    // piece of the stringline whose first piece is k.
    int16_t nState = 0;
    // Split stringline: index of the next piece, -1 on the last; 0 unsplit.
    int16_t nNextPiece = 0;
    bool bExported = false;
    bool bGeometry = false;  // elements are geometry (true) or a chain of points
    double dStartChainage = 0.0;
    double dEndChainage = 0.0;
    double dOffset = 0.0;
    THzElements Hz;  // 1-based
    TVtElements Vt;  // 1-based
};

struct TStrLnLayer {
    std::string sName;
    std::vector<int16_t> Indexes;  // 0-based list of stringline indexes
};

struct TStringLines {
    int16_t nCount = 0;
    std::string sSelection;           // "$" index "$" ... ; empty when none
    std::vector<TStringLine> Lines;   // 1-based, 1..nCount
    std::vector<TStrLnLayer> Layers;  // 0-based; empty or first name empty: no layers
};

// One alignment of the store.
struct TAligment {
    THzElements Hz;
    TVtElements Vt;
    TStaEquations StaEquations;
    TCrossSections Cr;
    std::shared_ptr<clsSuperelevation> Sup;  // shared, not copied
    std::shared_ptr<clsTunnel> Tnl;          // shared, not copied
    TStringLines StrLns;
    std::string sName;
    int16_t nType = 0;  // presence mask, bits of eAligmentType
};
