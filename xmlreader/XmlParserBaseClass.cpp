/*
 * Turns the events of a LandXML parse into plan elements, profile points, station equations and
 * surface layers. startElement opens an entry from the attributes, characters gathers text, and
 * endElement interprets that text and then completes the entry from the points it gave. The lists
 * begin with a placeholder at entry 0, so real data starts at entry 1. A running station carries
 * the chainage on to the next element when it names none itself. The last alignment closed with a
 * CoordGeom is kept aside, and endDocument puts it back as the result.
 */
#include "xmlreader/XmlParserBaseClass.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/alignment/GM.h"
#include "framework/alignment/PrintedRounding.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "framework/core/WholeNumber.h"
#include "platform/Ui.h"
#include "framework/alignment/CLayers.h"
#include "xmlreader/ReaderAlg.h"

namespace {

// Cuts the name after its first colon, so "lx:Line" and "Line" reach the same state. The result is
// a view into the caller's text and lives no longer than that.
std::string_view LocalName(std::string_view name) {
    auto pos = name.find(':');
    return pos == std::string_view::npos ? name : name.substr(pos + 1);
}

// States of the elements the reader knows; every other element is psNone.
// Called for every element of the file: a switch on the length picks the
// one or few names to compare, with no hashing.
int32_t StateOf(std::string_view local) {
    switch (local.size()) {
        case 2:
            if (local == "PI") return psPI;
            break;
        case 3:
            if (local == "PVI") return psPVI;
            if (local == "End") return psEnd;
            break;
        case 4:
            if (local == "Line") return psLine;
            break;
        case 5:
            if (local == "Curve") return psCurve;
            if (local == "Start") return psStart;
            if (local == "Units") return psUnits;
            break;
        case 6:
            if (local == "Spiral") return psSpiral;
            if (local == "Center") return psCenter;
            break;
        case 7:
            if (local == "Profile") return psProfile;
            if (local == "Surface") return psSurface;
            break;
        case 9:
            switch (local[0]) {
                case 'A':
                    if (local == "Alignment") return psAlignment;
                    break;
                case 'B':
                    if (local == "Breakline") return psBreakline;
                    break;
                case 'C':
                    if (local == "CoordGeom") return psCoordGeom;
                    if (local == "CircCurve") return psCircCurve;
                    break;
                case 'P':
                    if (local == "PntList3D") return psPntList3D;
                    if (local == "PntList2D") return psPntList2D;
                    if (local == "ParaCurve") return psParaCurve;
                    break;
                default:
                    break;
            }
            break;
        case 10:
            if (local == "Alignments") return psAlignments;
            // DataPoints shares the state of a Breakline, so its start and end run through the
            // same cases and its points are collected the same way.
            if (local == "DataPoints") return psBreakline;
            break;
        case 11:
            if (local == "StaEquation") return psStaEquation;
            break;
        case 13:
            if (local == "IrregularLine") return psIrregularLine;
            break;
        default:
            break;
    }
    return psNone;
}

// A LandXML number is one number as a whole, "," standing for "." where the
// word has no "." (files written with a decimal comma): one read in part, or
// taken as 0, would move a point without a word, so it refuses the file.
[[noreturn]] void RaiseNotANumber(std::string_view sWhat, std::string_view sText) {
    Err::Raise(Err::kTypeMismatch,
               "Type mismatch: the " + std::string(sWhat) + " '" + std::string(sText) + "' is not a number");
}

// Both the slow path of WordToDbl and its refusals end here; a word that cannot be read raises, so
// the 0.0 is never returned for it.
double WholeOrRaise(std::string_view w, std::string_view sWhat) {
    double d = 0.0;
    if (!WholeNumber::Read(w, d, true)) RaiseNotANumber(sWhat, w);
    return d;
}

// A plain decimal word ("-1234.5678") is read here: up to 15 digits are an
// exact integer and one division by an exact power of ten rounds correctly,
// so the value is the one the general reader gives. Everything else ("," as
// decimal point, exponents, "+", long mantissas) goes through the whole-word
// reader.
double WordToDbl(std::string_view w, std::string_view sWhat) {
    // The index is the number of decimals, which cannot exceed the number of digits. The test
    // after the loop limits digits to 15, so these sixteen entries cover every index used.
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t i = 0;
    const bool bNegative = !w.empty() && w[0] == '-';
    if (bNegative) ++i;
    uint64_t nMantissa = 0;
    int nDigits = 0, nDecimals = 0;
    bool bPoint = false;
    for (; i < w.size(); ++i) {
        const char c = w[i];
        if (c >= '0' && c <= '9') {
            // A very long word wraps around in this unsigned sum. The wrapped value is not used,
            // because more than 15 digits send the word to the general reader.
            nMantissa = nMantissa * 10 + static_cast<uint64_t>(c - '0');
            ++nDigits;
            if (bPoint) ++nDecimals;
        } else if (c == '.' && !bPoint) {
            bPoint = true;
        } else {
            return WholeOrRaise(w, sWhat);
        }
    }
    // Leading zeros count as digits too. An empty word, "-" and "." have no digit and are refused
    // by way of the whole-word reader.
    if (nDigits == 0 || nDigits > 15) return WholeOrRaise(w, sWhat);
    // "-1234.5678" gives mantissa 12345678 with 4 decimals: 12345678 / 10000 = 1234.5678, and the
    // sign is put on last.
    const double d = static_cast<double>(nMantissa) / kPow10[nDecimals];
    return bNegative ? -d : d;
}

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Words of a text split at runs of XML white space.
template <class F>
void ForEachWord(std::string_view text, F&& f) {
    // Blanks at either end give no empty word. The words passed to f are views into text, so they
    // must not outlive it.
    size_t i = 0, n = text.size();
    while (i < n) {
        while (i < n && IsXmlSpace(text[i])) ++i;
        size_t start = i;
        while (i < n && !IsXmlSpace(text[i])) ++i;
        if (i > start) f(text.substr(start, i - start));
    }
}

// Text and attribute values go back into markup escaped, so that the kept
// spiral text stays well-formed whatever the file held.
void AppendEscaped(std::string& out, std::string_view text, bool bAttribute) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                // GetElementXml puts attribute values between double quotes, so a quote inside one
                // would end it early; in element text it can stand as it is.
                if (bAttribute)
                    out += "&quot;";
                else
                    out += c;
                break;
            default:
                out += c;
        }
    }
}

}  // namespace

// Each list starts with one placeholder entry. Code below takes a size of 1 as "nothing read yet"
// and calls back() for an element only once the list is longer, so these sizes must not become 0.
XmlParserBaseClass::XmlParserBaseClass() {
    m_Hz.resize(1);
    m_Vt.resize(1);
    m_VtRounding.assign(1, {});
    m_StaEq.resize(1);
    m_StrLines.Lines.resize(1);
    m_StrLines.Layers.resize(1);
    m_Points.emplace_back();
    m_SurfaceLayer.Indexes.assign(1, 0);
    ResetAligmentData();
}

void XmlParserBaseClass::ResetAligmentData() { m_Data = TXmlAligmentData{}; }

void XmlParserBaseClass::GetAligmentData(std::string& sName, double& dStaStart, double& dLength) const {
    sName = m_Data.sName;
    dStaStart = m_Data.dStaStart;
    dLength = m_Data.dLength;
}

// NO_VALUE stands for a bound that the alignment did not give. After endDocument the values belong
// to the alignment kept as the result, not necessarily to the last one in the file.
void XmlParserBaseClass::GetChainages(double& dChStart, double& dChEnd, double& dProfileStart,
                                      double& dProfileEnd) const {
    dChStart = m_Data.dGeomStart;
    dChEnd = m_Data.dGeomEnd;
    dProfileStart = m_Data.dProfileStart;
    dProfileEnd = m_Data.dProfileEnd;
}

// The lists are handed over with their placeholder at entry 0; the first element read is entry 1.
void XmlParserBaseClass::SetHzAligmentTo(int nAligment) const { CAligmentsDatas::SetAligmentHz(nAligment, m_Hz); }
void XmlParserBaseClass::SetVtAligmentTo(int nAligment) const { CAligmentsDatas::SetAligmentVt(nAligment, m_Vt); }
void XmlParserBaseClass::SetStaEquationsTo(int nAligment) const {
    CAligmentsDatas::SetStationEquations(nAligment, m_StaEq);
}
void XmlParserBaseClass::SetStrLinesTo(int nAligment) const {
    CAligmentsDatas::SetAligmentStrLn(nAligment, m_StrLines);
}

// A missing attribute comes back as an empty string, just like one that is present but empty. Only
// the missing one is reported, even when it is optional.
std::string XmlParserBaseClass::GetAttribute(const Platform::XmlAttributes& attributes, std::string_view sName,
                                             bool bRequired) {
    if (auto value = attributes.ValueOf(sName)) return std::string(*value);
    ReportMissingAttribute(sName, bRequired, "GetAttribute");
    return {};
}

void XmlParserBaseClass::ReportMissingAttribute(std::string_view sName, bool bRequired, const char* sSource) {
    // 9999 is shown in a box while 20000 goes to the log only, so a missing optional attribute
    // does not disturb the user.
    const ErrRecord err(bRequired ? 9999 : 20000, "Error reading attribute '" + std::string(sName) + "'", sSource);
    // A file that lacks an attribute usually lacks it on every element: one box
    // per attribute name and read, the rest in the log.
    if (bRequired && !m_MissingShown.insert(std::string(sName)).second)
        API::LogError(err);
    else
        API::ErrHandler(err);
}

// Missing and empty both give NO_VALUE, which callers test for; only a missing one is reported.
// Text that is there but is no number raises and ends the read.
double XmlParserBaseClass::GetNumericAttribute(const Platform::XmlAttributes& attributes, std::string_view sName,
                                               bool bRequired) {
    auto value = attributes.ValueOf(sName);
    if (!value) {
        ReportMissingAttribute(sName, bRequired, "GetNumericAttribute");
        return NO_VALUE;
    }
    if (value->empty()) return NO_VALUE;
    return Number(*value, "attribute " + std::string(sName));
}

double XmlParserBaseClass::Number(std::string_view w, std::string_view sWhat) {
    // A file writes its decimals one way: a comma in a file of decimal
    // points is a number with its thousands grouped ("2,000"), not 2.
    const bool bPoint = w.find('.') != std::string_view::npos;
    // A word with both marks counts as written with a point. With neither, as in "100", the mark
    // is 0 and fits either kind of file.
    const char cDecimal = bPoint ? '.' : w.find(',') != std::string_view::npos ? ',' : 0;
    if (cDecimal != 0 && m_cDecimal != 0 && cDecimal != m_cDecimal)
        Err::Raise(Err::kTypeMismatch, "Type mismatch: the " + std::string(sWhat) + " '" + std::string(w) +
                                           "' is written with a decimal " + (bPoint ? "point" : "comma") +
                                           ", the numbers before it with a decimal " + (bPoint ? "comma" : "point"));
    // The first number with a mark decides for the whole document: after "12.5" a "2,000" raises
    // above. startDocument forgets the choice.
    if (cDecimal != 0) m_cDecimal = cDecimal;
    return WordToDbl(w, sWhat);
}

double XmlParserBaseClass::DescriptionNumber(const Platform::XmlAttributes& attributes) {
    const auto value = attributes.ValueOf("desc");
    if (!value) return NO_VALUE;
    double d = 0.0;
    // The first read only tests whether the value is a number. It is then read again through
    // Number, so that a description also has to follow the file's decimal mark.
    if (WholeNumber::Read(*value, d, true)) return Number(*value, "attribute desc");
    // Words describe the curve and give no parameter; a value that starts as
    // a number, or a mark printed where one overflowed, is a spoilt one.
    const std::size_t i = value->find_first_not_of(" \t");
    if (i == std::string_view::npos) return NO_VALUE;
    const char c = (*value)[i];
    std::string sLower(value->substr(i, 3));
    // Bytes of a UTF-8 text above 127 are negative where char is signed, and tolower is undefined
    // for those; hence the unsigned char.
    std::transform(sLower.begin(), sLower.end(), sLower.begin(), [](unsigned char x) { return std::tolower(x); });
    if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == '*' || sLower == "nan" || sLower == "inf")
        RaiseNotANumber("attribute desc", *value);
    return ST::StrToDbl(*value);
}

// Works on the attribute's text, since the number read from it no longer shows how many decimals
// were printed. A missing attribute gives 0.
double XmlParserBaseClass::PrintedAttributeRounding(const Platform::XmlAttributes& attributes, std::string_view sName) {
    auto value = attributes.ValueOf(sName);
    return value ? Printed::PrintedRounding(*value) : 0.0;
}

// An element without a station starts where the one before it ended, or at the alignment's own
// staStart if it is the first.
double XmlParserBaseClass::GetStaStart(const Platform::XmlAttributes& attributes) {
    double d = GetNumericAttribute(attributes, "staStart", false);
    return d == NO_VALUE ? m_dRunningStation : d;
}

double XmlParserBaseClass::GetRadius(const Platform::XmlAttributes& attributes, std::string_view sName,
                                     bool bRequired) {
    std::string sText = GetAttribute(attributes, sName, bRequired);
    // A missing radius was reported above and reads as 0, as an empty one does.
    double dRadius = sText == "INF"  ? INFINITE_RADIUS
                     : sText.empty() ? 0.0
                                     : std::fabs(Number(sText, "attribute " + std::string(sName)));
    // The sign of the radius carries the turn: negative for "ccw", positive for everything else, a
    // missing rot included. A sign in the file was dropped by fabs, so "-300" with "ccw" gives
    // -300, not 300.
    if (GetAttribute(attributes, "rot", true) == "ccw") dRadius = -dRadius;
    return dRadius;
}

// Writes the opening tag only, with prefixes dropped from the attribute names. endElement adds the
// closing tag, so an element that was self-closed in the file is kept as an opening and a closing
// tag.
std::string XmlParserBaseClass::GetElementXml(std::string_view sName, const Platform::XmlAttributes& attributes) {
    std::string s = "<";
    s += sName;
    for (size_t i = 0; i < attributes.Count(); ++i) {
        s += ' ';
        s += attributes.LocalName(i);
        s += "=\"";
        AppendEscaped(s, attributes.Value(i), true);
        s += '"';
    }
    s += '>';
    return s;
}

void XmlParserBaseClass::ReportFault(const std::string& sText) {
    // The first fault of a file is shown; the rest go to the log only, so a
    // broken file does not bury the user in boxes.
    API::ErrHandler(ErrRecord(m_bFaulty ? 20000 : 9999, sText, "XmlParserBaseClass"));
    // Set after the report, because the number chosen above depends on whether a fault came before
    // this one.
    m_bFaulty = true;
}

// Works on the last entry of m_Hz, which must be the element being closed. It reports and returns
// false rather than raising, so the caller can leave the value unset and the read goes on.
bool XmlParserBaseClass::NeedPoint(const TGeomPoint& point, const char* sPoint, const char* sElement) {
    if (point.bSet) return true;
    const THzElement& e = m_Hz.back();
    ReportFault(std::string(sElement) + " at station " + ST::DblToStr(e.dStartChainage, 3) + " has no " + sPoint +
                " point");
    return false;
}

// Opens the entry that the attribute reads of the caller and later EndHzElement complete through
// m_Hz.back().
void XmlParserBaseClass::NewHzElement(const Platform::XmlAttributes& attributes) {
    THzElement e;
    e.dStartChainage = GetStaStart(attributes);
    // psAlignment sets this to NO_VALUE, so the first element opened after it fixes where the plan
    // begins.
    if (m_Data.dGeomStart == NO_VALUE) m_Data.dGeomStart = e.dStartChainage;
    m_Hz.push_back(std::move(e));
    // An element never borrows the points of the one before it.
    m_Start = m_End = m_Center = m_PI = TGeomPoint{};
    // An IrregularLine without a list of its own would otherwise be built from the points of an
    // earlier element.
    m_Points.clear();
    m_bSpiralDropped = false;
}

void XmlParserBaseClass::StartSpiral(const Platform::XmlAttributes& attributes) {
    // NewHzElement may set the start of the plan from this spiral. If its type turns out to be
    // unsupported, the old value has to come back.
    const double dGeomStartBefore = m_Data.dGeomStart;
    NewHzElement(attributes);
    THzElement& e = m_Hz.back();
    e.dLength = GetNumericAttribute(attributes, "length", true);
    e.dStartAzimuth = GetNumericAttribute(attributes, "dirStart", false);
    e.dRadius = GetRadius(attributes, "radiusStart", true);
    e.dA = GetNumericAttribute(attributes, "constant", false);
    std::string sType = GetAttribute(attributes, "spiType", true);
    std::transform(sType.begin(), sType.end(), sType.begin(), [](unsigned char c) { return std::tolower(c); });
    if (sType == "clothoid") {
        e.eKind = hkClothoid;
        // A constant given in the file wins. Otherwise it follows from both radii and the length:
        // radiusStart "INF", radiusEnd 400 and length 100 give the root of 40000, which is 200.
        if (e.dA == NO_VALUE)
            e.dA = Alg::GetClothoidParameter(e.dRadius, GetRadius(attributes, "radiusEnd", true), e.dLength);
    } else if (sType == "bloss" || sType == "cubic") {
        e.eKind = sType == "bloss" ? hkSpiralBloss : hkSpiralCubic;
        // The markup of these two types is kept as text. The flag is raised before startElement
        // reaches its own test of it, so the spiral's opening tag is included; EndHzElement stores
        // the text and lowers the flag.
        m_sRaw.clear();
        m_bCollectingRaw = true;
    } else {
        const double dStation = e.dStartChainage;
        // The entry is taken out again, so the last one in the list is now the element before.
        // m_bSpiralDropped keeps the points inside this spiral and its end tag from changing that
        // element.
        m_Hz.pop_back();
        m_Data.dGeomStart = dGeomStartBefore;
        m_bSpiralDropped = true;
        API::ErrHandler(ErrRecord(20000,
                                  "Spiral of type '" + sType + "' at station " + ST::DblToStr(dStation, 3) +
                                      " is not supported and was left out",
                                  "XmlParserBaseClass.startElement"));
        m_bFaulty = true;
    }
}

// The decimal mark and the depths belong to one document. An alignment depth of -1 says that no
// Alignment has been met, which the StaEquation test relies on.
void XmlParserBaseClass::startDocument() {
    m_cDecimal = 0;
    m_nDepth = 0;
    m_nAlignmentDepth = -1;
}

void XmlParserBaseClass::RefuseOutsideCoordGeom(std::string_view sElement) const {
    // An alignment holds its plan elements in its CoordGeom: one standing
    // beside it (before or after) is a piece of the plan out of its place,
    // which passed over would leave the plan short.
    if (m_bInAlignmentElement && m_nDepth == m_nAlignmentDepth + 1)
        Err::Raise(Err::kOwnMessage, "The alignment '" + m_Data.sName + "' holds a " + std::string(sElement) +
                                         " outside its CoordGeom: the plan cannot be read.");
}

void XmlParserBaseClass::startElement(std::string_view name, const Platform::XmlAttributes& attributes) {
    const std::string_view local = LocalName(name);
    if (local == "LandXML")
        m_bReading = true;
    else if (local == "OstrellLandXML")
        m_bReading = false;
    // endElement makes the same test before it counts down, so elements passed over change the
    // depth at neither end.
    if (!m_bReading) return;
    // Counted before the switch, because the checks for misplaced elements compare this depth with
    // that of the Alignment.
    ++m_nDepth;

    // Only a leaf element's own text is interpreted.
    m_nTextState = psNone;
    m_sText.clear();
    // Points are gathered here and moved to m_Points only when their list closes. Whatever an
    // interrupted list left behind is dropped together with its place within the point.
    m_NewPoints.clear();
    m_nPointValue = 0;

    const int32_t nState = StateOf(local);
    switch (nState) {
        case psAlignment:
            m_nState = nState;
            m_StaEq.assign(1, TStaEquation{});
            // Each Alignment starts from nothing, so that what is read stays bound
            // to one alignment.
            m_Hz.assign(1, THzElement{});
            m_Vt.assign(1, TVtElement{});
            m_VtRounding.assign(1, {});
            m_Data.dGeomStart = m_Data.dGeomEnd = m_Data.dProfileStart = m_Data.dProfileEnd = NO_VALUE;
            m_bAlignHasCoordGeom = false;
            m_bInAlignmentElement = true;
            m_bInProfileElement = false;
            m_bMetAlignment = true;
            m_Data.sName = GetAttribute(attributes, "name", true);
            m_Data.dStaStart = GetNumericAttribute(attributes, "staStart", true);
            m_Data.dLength = GetNumericAttribute(attributes, "length", true);
            // The first element without a staStart begins here, and later ones where the element
            // before them ended.
            m_dRunningStation = m_Data.dStaStart;
            // The depth stays set after the Alignment closes; that is how a StaEquation standing
            // beside it is recognised.
            m_nAlignmentDepth = m_nDepth;
            break;
        case psCoordGeom:
            m_nState = nState;
            // The geometry of parcels and other features is no plan.
            if (!m_bInAlignmentElement) break;
            // Set even when no plan is asked for, since endElement keeps an alignment as the
            // result only if it had a CoordGeom.
            m_bAlignHasCoordGeom = true;
            if (m_nElements & xpAlignment) {
                // 1 means the part is open and elements are added to it; endElement sets 2 when it
                // closes. Nothing is added to m_Hz before or after that.
                m_nInAlignment = 1;
                m_Hz.assign(1, THzElement{});
            }
            break;
        case psLine:
        case psIrregularLine:
        case psCurve:
            RefuseOutsideCoordGeom(local);
            m_nState = nState;
            if (m_nInAlignment == 1) {
                NewHzElement(attributes);
                THzElement& e = m_Hz.back();
                e.dLength = GetNumericAttribute(attributes, "length", false);
                // Directions and lengths from attributes are first values. EndHzElement replaces a
                // direction when the needed points are there, and works out a length only where
                // none was given.
                if (nState == psLine) e.dStartAzimuth = GetNumericAttribute(attributes, "dir", false);
                if (nState == psCurve) {
                    e.dStartAzimuth = GetNumericAttribute(attributes, "dirStart", false);
                    e.dRadius = GetRadius(attributes, "radius", true);
                }
            }
            break;
        case psSpiral:
            RefuseOutsideCoordGeom(local);
            m_nState = nState;
            if (m_nInAlignment == 1) StartSpiral(attributes);
            break;
        case psProfile:
            m_nState = nState;
            m_bInProfileElement = true;
            if (m_nElements & xpProfile) {
                m_nInProfile = 1;
                m_Vt.assign(1, TVtElement{});
                m_VtRounding.assign(1, {});
                // The count starts afresh with each Profile, so its first ProfAlign is read
                // whatever earlier profiles held.
                m_nProfAligns = 0;
                m_bSkipProfAlign = false;
            }
            break;
        case psPVI:
        case psParaCurve:
        case psCircCurve:
            // An alignment holds its profile's points in its Profile: one
            // beside it is a piece of the profile out of its place.
            if (m_bInAlignmentElement && !m_bInProfileElement)
                Err::Raise(Err::kOwnMessage, "The alignment '" + m_Data.sName + "' holds a " + std::string(local) +
                                                 " outside its Profile: the profile cannot be read.");
            m_nState = nState;
            // Entries of a later ProfAlign are passed over whole: no entry is added and the text
            // state stays psNone, so their text cannot reach the last entry that was read.
            if (m_nInProfile == 1 && !m_bSkipProfAlign) {
                TVtElement v;
                CAligmentsDatas::TVtRounding r;
                if (nState == psParaCurve) {
                    v.dLength = GetNumericAttribute(attributes, "length", true);
                    // A description that may hold a parameter, or words.
                    v.dRadius = DescriptionNumber(attributes);
                    r.dCurve = PrintedAttributeRounding(attributes, "length");
                } else if (nState == psCircCurve) {
                    // The sign of dLength tells the two curves apart: a length of 200 is stored as
                    // 200 for a ParaCurve and as -200 for a CircCurve.
                    v.dLength = -GetNumericAttribute(attributes, "length", true);
                    v.dRadius = GetNumericAttribute(attributes, "radius", true);
                    r.dCurve = PrintedAttributeRounding(attributes, "radius");
                }
                // Both lists grow together, so that entry i of one describes entry i of the other.
                // Station and height are still missing; InterpretText writes them to these last
                // entries at the closing tag.
                m_Vt.push_back(v);
                m_VtRounding.push_back(r);
                m_nTextState = nState;
            }
            break;
        case psStart:
        case psEnd:
        case psCenter:
        case psPI:
            m_nState = nState;
            // The points of a dropped spiral must not be read: its entry is gone, and a Start
            // would overwrite the start of the element before it.
            if (Collecting() && !m_bSpiralDropped) m_nTextState = nState;
            break;
        case psSurface:
            m_nState = nState;
            if (m_nElements & xpSurface) m_SurfaceLayer.sName = GetAttribute(attributes, "name", true);
            break;
        case psBreakline:
            m_nState = nState;
            if (m_nElements & xpSurface) {
                m_nInSurface = 1;
                // A breakline uses the alignment data for its own name and bounds. The reset has
                // to come before the name is set, or it would wipe it.
                ResetAligmentData();
                m_Points.clear();
                m_Data.sName = GetAttribute(attributes, "name", true);
            }
            break;
        case psPntList3D:
        case psPntList2D:
            m_nState = nState;
            if (Collecting() && !m_bSpiralDropped) m_nTextState = nState;
            break;
        case psUnits:
            // The state tells a following Metric or Imperial that it stands in Units; without it
            // their linearUnit is ignored.
            m_nState = nState;
            break;
        case psStaEquation: {
            m_nState = nState;
            // An equation inside an Alignment at depth 3 is at depth 4. One at depth 3 after that
            // Alignment has closed stands beside it and is refused below.
            TStaEquation q;
            // All three are optional and become NO_VALUE when missing. Two equations that lack the
            // same value still compare as equal in the test for a repeat.
            q.dStationAhead = GetNumericAttribute(attributes, "staAhead", false);
            q.dStationBack = GetNumericAttribute(attributes, "staBack", false);
            q.dInternalStation = GetNumericAttribute(attributes, "staInternal", false);
            // Beside an Alignment it belongs to none: passed over, the
            // alignment would lose it.
            if (!m_bInAlignmentElement && m_nAlignmentDepth >= 0 && m_nDepth == m_nAlignmentDepth)
                Err::Raise(Err::kOwnMessage,
                           "A StaEquation stands outside an Alignment: the station equations of the "
                           "alignment cannot be read.");
            // One written twice adds nothing.
            if (m_StaEq.size() >= 2 && m_StaEq.back().dStationAhead == q.dStationAhead &&
                m_StaEq.back().dStationBack == q.dStationBack &&
                m_StaEq.back().dInternalStation == q.dInternalStation) {
                API::LogMsg("The alignment '" + m_Data.sName +
                            "' gives a StaEquation twice: the second is passed over");
                // Leaves the switch, not the method, so an inner handler is still told of the
                // repeated element.
                break;
            }
            m_StaEq.push_back(q);
            break;
        }
        default:
            if (local == "Metric" || local == "Imperial") {
                if (m_nState == psUnits) {
                    const std::string sUnit = GetAttribute(attributes, "linearUnit", true);
                    static const std::unordered_map<std::string, int32_t> kMetric = {{"millimeter", luMillimeter},
                                                                                     {"centimeter", luCentimeter},
                                                                                     {"meter", luMeter},
                                                                                     {"kilometer", luKilometer}};
                    static const std::unordered_map<std::string, int32_t> kImperial = {
                        {"foot", luFoot}, {"USSurveyFoot", luUSSurveyFoot}, {"inch", luInch}, {"mile", luMile}};
                    // The name is looked up exactly as written and only in the table of its own
                    // system. One that is not found leaves the unit as it was.
                    const auto& table = local == "Metric" ? kMetric : kImperial;
                    if (auto it = table.find(sUnit); it != table.end()) m_nLinearUnits = it->second;
                }
                break;
            }
            m_nState = psNone;
            if (local == "ProfAlign" && m_nInProfile == 1) {
                // One profile is one list of stations: later ProfAligns would run the
                // chainage back, so only the first is read.
                if (++m_nProfAligns == 2)
                    API::LogMsg("Profile of '" + m_Data.sName + "': only the first ProfAlign was read");
                m_bSkipProfAlign = m_nProfAligns > 1;
            }
            break;
    }

    // Stands after the switch because StartSpiral turns the collecting on inside it. From there on
    // the tags of child elements are added here too.
    if (m_bCollectingRaw) m_sRaw += GetElementXml(local, attributes);
    // The inner handler comes last, so it sees the state this element has already set, and nothing
    // of an element that raised.
    if (m_pInner && Collecting()) m_pInner->startElement(name, attributes);
}

void XmlParserBaseClass::characters(std::string_view text) {
    if (!m_bReading) return;
    // Text reaches a handler with the character references resolved, so it is escaped again before
    // it goes into the kept markup.
    if (m_bCollectingRaw) AppendEscaped(m_sRaw, text, false);
    if (!Collecting()) return;
    if (m_pInner) m_pInner->characters(text);
    // Point lists are read as their text arrives, so a long list is not held as text first. Other
    // text is short and waits in m_sText for its closing tag.
    if (m_nTextState == psPntList3D || m_nTextState == psPntList2D)
        FeedPointText(text);
    else if (m_nTextState != psNone)
        m_sText += text;
}

void XmlParserBaseClass::FeedPointWord(std::string_view word) {
    // Read before a point is added, so a word that is refused leaves no half-filled point behind.
    const double d = Number(word, "point list value");
    const int nPerPoint = m_nTextState == psPntList3D ? 3 : 2;
    // The new point starts with zero coordinates, which is why a point of a 2D list has dZ = 0.
    if (m_nPointValue == 0) m_NewPoints.emplace_back();
    TPointXyz& p = m_NewPoints.Last();
    // The first value goes to dY and the second to dX, the same order as in InterpretText: "1000
    // 2000 5" gives Y 1000, X 2000, Z 5.
    if (m_nPointValue == 0)
        p.dY = d;
    else if (m_nPointValue == 1)
        p.dX = d;
    else
        p.dZ = d;
    // Runs 0, 1, 2, 0 in a 3D list and 0, 1, 0 in a 2D one. At 0 the next word opens a new point.
    m_nPointValue = (m_nPointValue + 1) % nPerPoint;
}

void XmlParserBaseClass::FeedPointText(std::string_view text) {
    // m_sText holds a word cut at the end of the previous piece of text.
    size_t i = 0;
    const size_t n = text.size();
    // The pieces "12.3" and "4 56 " are one text: the first leaves "12.3" waiting, the second
    // completes it to 12.34 and then gives 56.
    if (!m_sText.empty()) {
        while (i < n && !IsXmlSpace(text[i])) m_sText += text[i++];
        // The piece held no blank, so the word may go on in the next piece.
        if (i == n) return;
        FeedPointWord(m_sText);
        m_sText.clear();
    }
    while (i < n) {
        while (i < n && IsXmlSpace(text[i])) ++i;
        const size_t start = i;
        while (i < n && !IsXmlSpace(text[i])) ++i;
        if (i == n) {
            // A word that touches the end of the piece is kept, as it may be cut. If the piece
            // ends in blanks, this stores an empty text and nothing is waiting.
            m_sText.assign(text.substr(start));
            return;
        }
        if (i > start) FeedPointWord(text.substr(start, i - start));
    }
}

void XmlParserBaseClass::InterpretText(int32_t nState) {
    if (nState == psPntList3D || nState == psPntList2D) {
        // The last word of a list usually has no blank after it and is still waiting; it must be
        // read before the points are moved.
        if (!m_sText.empty()) FeedPointWord(m_sText);
        m_Points = std::move(m_NewPoints);
        m_nPointValue = 0;
        return;
    }
    std::string_view words[2];
    int nWords = 0;
    ForEachWord(m_sText, [&](std::string_view w) {
        // Words past the second are counted but not kept, so a third coordinate of a Start or End
        // is ignored. The views point into m_sText, which must stay unchanged until both are read.
        if (nWords < 2) words[nWords] = w;
        ++nWords;
    });
    // A text with fewer than two words leaves the point unset. For a plan element that needs it,
    // NeedPoint reports this later.
    if (nWords < 2) return;
    const double d1 = Number(words[0], "point value");
    const double d2 = Number(words[1], "point value");
    switch (nState) {
        case psPVI:
        case psParaCurve:
        case psCircCurve:
            // The last entry is the one startElement added for this very element, since the text
            // state is set only together with it. The first word is the station, the second the
            // height.
            m_Vt.back().dChainage = d1;
            m_Vt.back().dHeight = d2;
            if (m_VtRounding.size() == m_Vt.size()) {
                m_VtRounding.back().dChainage = Printed::PrintedRounding(words[0]);
                m_VtRounding.back().dHeight = Printed::PrintedRounding(words[1]);
            }
            if (nState != psPVI) break;
            // Only a PVI moves the running station; endElement takes it as the end of the profile,
            // so the last PVI decides.
            m_dRunningStation = d1;
            if (m_Data.dProfileStart == NO_VALUE) m_Data.dProfileStart = d1;
            break;
        case psStart:
            m_Start.pt.dY = d1;
            m_Start.pt.dX = d2;
            m_Start.bSet = true;
            // With only the placeholder in the list there is no element to give the start to.
            if (m_Hz.size() > 1) {
                m_Hz.back().dStartY = d1;
                m_Hz.back().dStartX = d2;
            }
            break;
        case psEnd:
        case psCenter:
        case psPI: {
            TGeomPoint& p = nState == psEnd ? m_End : nState == psCenter ? m_Center : m_PI;
            p.pt.dY = d1;
            p.pt.dX = d2;
            p.bSet = true;
            break;
        }
        default:
            break;
    }
}

void XmlParserBaseClass::EndHzElement(int32_t nState) {
    // Only the placeholder is there, so there is no element to complete.
    if (m_Hz.size() < 2) return;
    switch (nState) {
        case psLine: {
            THzElement& e = m_Hz.back();
            if (NeedPoint(m_Start, "Start", "Line") && NeedPoint(m_End, "End", "Line")) {
                // The direction between the points replaces the one in the file, whereas a length
                // in the file is kept even if the distance between the points differs.
                e.dStartAzimuth = GM::Azimuth(m_Start.pt, m_End.pt);
                if (e.dLength == NO_VALUE) e.dLength = GM::Distance(m_Start.pt, m_End.pt);
            }
            break;
        }
        case psIrregularLine: {
            if (m_Points.size() < 2) {
                ReportFault("IrregularLine at station " + ST::DblToStr(m_Hz.back().dStartChainage, 3) +
                            " has fewer than two points");
                // Nothing to place: the element goes, not a length of "no value".
                m_Hz.pop_back();
                break;
            }
            // Each pair of neighbouring points makes one straight element. The first uses the
            // entry from startElement and the others are added: three points give two elements.
            for (size_t i = 0; i + 1 < m_Points.size(); ++i) {
                if (i > 0) {
                    const THzElement& prev = m_Hz.back();
                    THzElement e;
                    // prev is read before push_back, which may move the list and leave the
                    // reference dangling. For the same reason the entry is fetched anew
                    // afterwards.
                    e.dStartChainage = prev.dStartChainage + prev.dLength;
                    m_Hz.push_back(std::move(e));
                }
                THzElement& e = m_Hz.back();
                e.dRadius = 0;
                e.dA = 0;
                e.dStartX = m_Points[i].dX;
                e.dStartY = m_Points[i].dY;
                e.dStartAzimuth = GM::Azimuth(m_Points[i], m_Points[i + 1]);
                // The distance replaces a length from the attribute, which covered the whole line
                // and not a single piece of it.
                e.dLength = GM::Distance(m_Points[i], m_Points[i + 1]);
            }
            break;
        }
        case psCurve: {
            THzElement& e = m_Hz.back();
            if (!NeedPoint(m_Start, "Start", "Curve")) break;
            if (m_Center.bSet) {
                const double dToCenter = GM::Azimuth(m_Start.pt, m_Center.pt);
                // The start direction is at right angles to the line to the center: a quarter turn
                // back from it for a positive radius, a quarter turn ahead for a negative one.
                e.dStartAzimuth = e.dRadius > 0 ? dToCenter - GM::PI_HALF : dToCenter + GM::PI_HALF;
            } else {
                // Called for its report only. The direction from the file stays, and a missing
                // length is worked out from the chord below.
                NeedPoint(m_Center, "Center", "Curve");
            }
            if (e.dLength == NO_VALUE) {
                if (!NeedPoint(m_End, "End", "Curve")) break;
                if (m_Center.bSet) {
                    // Central angle in the sense of rotation, so arcs over half a circle keep their length.
                    const double a1 = GM::Azimuth(m_Center.pt, m_Start.pt);
                    const double a2 = GM::Azimuth(m_Center.pt, m_End.pt);
                    // The sign of the radius decides which angle comes first; the other order
                    // would give the rest of the circle.
                    const double dAngle = e.dRadius > 0 ? GM::AngleDiffPositive(a1, a2) : GM::AngleDiffPositive(a2, a1);
                    e.dLength = dAngle * std::fabs(e.dRadius);
                } else {
                    // The radius keeps its sign in x and again in the product, so the length comes
                    // out positive: chord 100 and radius -100 give x = -0.5, asin -0.5236 and a
                    // length of 104.72.
                    double x = GM::Distance(m_Start.pt, m_End.pt) / (2 * e.dRadius);
                    if (x > 1 || x < -1) {
                        API::LogMsg("Curve at station " + ST::DblToStr(e.dStartChainage, 3) +
                                    ": chord longer than the diameter, taken as half a circle");
                        // Outside -1 to 1 asin has no value and would make the length NaN. At the
                        // limit the length is pi times the radius.
                        x = std::clamp(x, -1.0, 1.0);
                    }
                    e.dLength = 2 * std::asin(x) * e.dRadius;
                }
            }
            break;
        }
        case psSpiral: {
            THzElement& e = m_Hz.back();
            if (NeedPoint(m_Start, "Start", "Spiral") && NeedPoint(m_PI, "PI", "Spiral"))
                e.dStartAzimuth = GM::Azimuth(m_Start.pt, m_PI.pt);
            if (m_bCollectingRaw) {
                // endElement has already added the closing tag, so the text holds the complete
                // spiral.
                e.sDescription = m_sRaw;
                m_bCollectingRaw = false;
            }
            break;
        }
        default:
            return;
    }
    // Three entries are the placeholder and two real elements, the fewest that can be compared.
    if (m_Hz.size() >= 3) {
        // An element written twice adds nothing; one that differs at the
        // station of the element before (that has a length) would overlap it.
        const THzElement& a = m_Hz[m_Hz.size() - 2];
        const THzElement& b = m_Hz.back();
        // The stations must be equal to the last bit; elements that overlap by a small difference
        // are not caught here.
        if (a.dStartChainage == b.dStartChainage) {
            if (a.dStartX == b.dStartX && a.dStartY == b.dStartY && a.dStartAzimuth == b.dStartAzimuth &&
                a.dLength == b.dLength && a.dRadius == b.dRadius && a.dA == b.dA && a.sDescription == b.sDescription) {
                // The message is built before the entry goes, since b refers to that entry.
                API::LogMsg("The alignment '" + m_Data.sName + "' gives its element at station " +
                            ST::DblToStr(b.dStartChainage, 3) + " twice: the second is passed over");
                m_Hz.pop_back();
                return;
            }
            // An element of length 0 ends at the station where it starts, so the next one may
            // begin there.
            if (a.dLength != 0.0 && a.dLength != NO_VALUE)
                Err::Raise(Err::kOwnMessage, "The alignment '" + m_Data.sName +
                                                 "' holds two different elements at station " +
                                                 ST::DblToStr(b.dStartChainage, 3) + ": the plan cannot be read.");
        }
    }
    const THzElement& last = m_Hz.back();
    // Without a length the end is unknown, and the running station stays where it was rather than
    // taking in NO_VALUE.
    if (last.dLength != NO_VALUE) m_dRunningStation = last.dStartChainage + last.dLength;
}

void XmlParserBaseClass::endElement(std::string_view name) {
    if (!m_bReading) return;
    if (m_nDepth > 0) --m_nDepth;
    const std::string_view local = LocalName(name);
    // Has to come before the switch, where EndHzElement copies the text and stops the collecting.
    if (m_bCollectingRaw) {
        m_sRaw += "</";
        m_sRaw += local;
        m_sRaw += '>';
    }
    const int32_t nState = StateOf(local);
    if (m_nTextState != psNone && nState == m_nTextState) {
        // The text state is cleared only afterwards, because the last word of a point list still
        // needs it to tell 3D from 2D.
        InterpretText(m_nTextState);
        m_nTextState = psNone;
        m_sText.clear();
    }

    switch (nState) {
        case psLine:
        case psIrregularLine:
        case psCurve:
        case psSpiral:
            if (m_nInAlignment == 1) {
                // A dropped spiral has no entry of its own; completing one here would change the
                // element before it.
                if (nState == psSpiral && m_bSpiralDropped)
                    m_bSpiralDropped = false;
                else
                    EndHzElement(nState);
            }
            break;
        case psCoordGeom:
            if (m_nInAlignment == 1) {
                // By now the running station is the end of the last element with a known length.
                // State 2 stops further elements until another CoordGeom opens.
                m_Data.dGeomEnd = m_dRunningStation;
                m_nInAlignment = 2;
            }
            break;
        case psProfile:
            m_bInProfileElement = false;
            if (m_nInProfile == 1) {
                m_Data.dProfileEnd = m_dRunningStation;
                m_nInProfile = 2;
                m_bSkipProfAlign = false;
                // A size of 1 is the placeholder alone. The conversion gets the whole list with
                // its roundings, so it waits for the end of the Profile.
                if (m_Vt.size() > 1) CAligmentsDatas::ConvertVerticalDataToOrdexData(m_Vt, true, m_VtRounding);
            }
            break;
        case psAlignment:
            m_bInAlignmentElement = false;
            // An alignment with only a profile does not replace an earlier one with a plan, while
            // a later one with a CoordGeom does. The lists are copied, not moved, because a
            // converter still reads them after this call.
            if (m_bAlignHasCoordGeom) {
                m_bHaveResult = true;
                m_ResultHz = m_Hz;
                m_ResultVt = m_Vt;
                m_ResultStaEq = m_StaEq;
                m_ResultData = m_Data;
            }
            break;
        case psSurface:
            // Indexes starts with one entry, so two or more mean that a line was added. The last
            // entry is then taken off the copy.
            if (m_SurfaceLayer.Indexes.size() >= 2) {
                TStrLnLayer layer = m_SurfaceLayer;
                layer.Indexes.pop_back();
                if (m_StrLines.Layers.empty()) m_StrLines.Layers.resize(1);
                // The last layer is the free slot: it takes this surface, and a new free one
                // follows. After surfaces A and B the list is A, B, free.
                m_StrLines.Layers.back() = std::move(layer);
                m_StrLines.Layers.emplace_back();
            }
            // The next surface starts with no name and no lines, so a Breakline outside a Surface
            // is not added to the old layer.
            m_SurfaceLayer = TStrLnLayer{};
            m_SurfaceLayer.Indexes.assign(1, 0);
            break;
        case psBreakline:
            if (m_nInSurface == 1) {
                m_Data.dProfileEnd = m_dRunningStation;
                m_nInSurface = 2;
                // The line is entered under the number after the current count. A surface without
                // a name has no layer to enter it in.
                if (!m_SurfaceLayer.sName.empty())
                    CLayers::AddStrLnToLayer(m_SurfaceLayer, static_cast<int16_t>(m_StrLines.nCount + 1));
            }
            break;
        default:
            if (local == "ProfAlign" && m_nInProfile == 1) m_bSkipProfAlign = false;
            break;
    }

    // Tests for "not 0" because the switch has just turned 1 into 2 for a part that closes; the
    // inner handler still gets that part's end tag.
    if (m_pInner && (m_nInAlignment != 0 || m_nInProfile != 0 || m_nInSurface != 0)) m_pInner->endElement(name);
}

void XmlParserBaseClass::endDocument() {
    // Takes away the free slot that psSurface keeps at the end of the list, so that it does not
    // count as a layer without a name.
    if (m_nInSurface == 2 && m_StrLines.Layers.size() > 1 && m_StrLines.Layers.back().sName.empty())
        m_StrLines.Layers.pop_back();
    // Opening a later Alignment emptied the working lists. If that one had no CoordGeom, they
    // would now hold it instead of the last alignment with a plan.
    if ((m_nElements & (xpAlignment | xpProfile)) && m_bHaveResult) {
        m_Hz = m_ResultHz;
        m_Vt = m_ResultVt;
        m_StaEq = m_ResultStaEq;
        m_Data = m_ResultData;
    }
}

void XmlParserBaseClass::fatalError(const Platform::XmlFatalError& error) {
    // A file that cannot be opened is the read procedure's report.
    if (error.nNumber == Platform::kXmlErrCannotOpen) return;
    Platform::ShowMessage("Error n:" + std::to_string(error.nNumber) + "\r\n" + error.sMessage + "\r\nLin" +
                          std::to_string(error.nLine) + " Col " + std::to_string(error.nColumn));
}
