/*
 * Turns a cant XML file into a station table held in the job's unit and answers the simple
 * questions asked of it: its two end chainages, the chainage list and the interpolation between
 * two stations. Import checks the leading comment and the root element, reads the table-wide
 * values, then the stations, and sorts them last. The Parse functions map the file's words to
 * codes and fall back to a default for words they do not know, whereas a missing required
 * attribute raises. Everything raised during an import ends in its single catch, so callers see a
 * reported error and False. The end chainages rely on that final sort, as they simply take the
 * first and last entries.
 */
#include "framework/crosssection/clsSuperelevation.h"

#include <algorithm>
#include <optional>

#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ErrRecord.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "platform/XmlDocument.h"

namespace {

constexpr const char* kImportSource = "ImportSuperelevationTable";
// What the original run-time raised when a missing attribute was read.
constexpr int32_t kInvalidUseOfNull = 94;

// For attributes the table cannot do without; the error names both attribute and element so that
// the user can find the spot in the file.
std::string RequiredAttribute(const Platform::XmlNode& node, const char* sName) {
    std::optional<std::string> value = node.Attribute(sName);
    if (!value)
        Err::Raise(kInvalidUseOfNull, std::string("Attribute '") + sName + "' missing on element " + node.Name());
    return *value;
}

// The comment must hold a quoted version whose middle number is 0 to 3:
// a quote, then ".N.", then a quote, anything around them.
bool IsSupportedVersionComment(const std::string& sComment) {
    std::size_t nFirst = sComment.find('\'');
    std::size_t nLast = sComment.rfind('\'');
    // A lone quote is found by both searches at the same position, so it counts as no quoted text.
    if (nFirst == std::string::npos || nLast == nFirst) return false;
    // The bound keeps all three characters inside the quotes. '7.2.1' passes on ".2."; '7.12.1'
    // fails because the character after the 1 is not a dot, and '7.2' fails for want of a second
    // dot.
    for (std::size_t i = nFirst + 1; i + 2 < nLast; ++i) {
        if (sComment[i] == '.' && sComment[i + 1] >= '0' && sComment[i + 1] <= '3' && sComment[i + 2] == '.')
            return true;
    }
    return false;
}

}  // namespace

// Raises the subscript error when the table is empty.
double clsSuperelevation::GetChainageStart() const { return Checked::At(stations, 0).station; }

double clsSuperelevation::GetChainageEnd() const {
    // The size is made signed before 1 is taken off, so an empty table asks for entry -1 and
    // raises instead of wrapping round to a huge index.
    return Checked::At(stations, static_cast<std::ptrdiff_t>(stations.size()) - 1).station;
}

void clsSuperelevation::GetChainages(std::vector<double>& m_dChainage) const {
    m_dChainage.resize(stations.size());
    for (std::size_t i = 0; i < stations.size(); ++i) m_dChainage[i] = stations[i].station;
}

eRotationPoint clsSuperelevation::ParseRotationPoint(const std::string& s) {
    if (s == "insideRail") return rpInsideRail;
    if (s == "outsideRail") return rpOutsideRail;
    if (s == "center") return rpCenter;
    if (s == "leftRail") return rpLeftRail;
    if (s == "rightRail") return rpRightRail;
    return rpNone;  // "platformAxis" included
}

eStationType clsSuperelevation::ParseStationType(const std::string& s) {
    return s == "chainageCentreline" ? stChainageCentreline : stCentreline;
}

eCantInterpolation clsSuperelevation::ParseCantInterpolation(const std::string& s) {
    if (s == "cubic") return ciCubic;
    if (s == "reverseCurve") return ciReverseCurve;
    return ciLinear;
}

eWidthExcessType clsSuperelevation::ParseWidthExcessType(const std::string& s) {
    if (s == "lowestRail") return weLowestRail;
    if (s == "halfToBothRails") return weHalfToBothRails;
    return weHighestRail;
}

double clsSuperelevation::InterpolateCant(double x, double x1, double x2, double y1, double y2, int32_t kind) {
    if (kind == ciCubic) return GM::InterpolateCubic(x, x1, x2, y1, y2);
    if (kind == ciReverseCurve) return GM::InterpolateCircular(x, x1, x2, y1, y2);
    return GM::InterpolateLinear(x, x1, x2, y1, y2);
}

// Equal chainages count as being in order, and the stable sort keeps them in file order. Stations
// 100, 50, 50 become 50, 50, 100 and set the flag; 50, 50, 100 leave it clear.
void clsSuperelevation::SortStations() {
    m_bStationsSorted =
        !std::is_sorted(stations.begin(), stations.end(),
                        [](const TCantStation& a, const TCantStation& b) { return a.station < b.station; });
    if (m_bStationsSorted)
        std::stable_sort(stations.begin(), stations.end(),
                         [](const TCantStation& a, const TCantStation& b) { return a.station < b.station; });
}

std::string clsSuperelevation::ChosenStringline(uint8_t nAligment) {
    IfrmWizard* wizard = AppModel().Wizard();
    return wizard ? wizard->ctlSelectStrLn().GetSelected(nAligment, 1) : std::string();
}

int clsSuperelevation::VtDefAlignment() {
    IfrmWizard* wizard = AppModel().Wizard();
    return wizard ? wizard->ctlFiles().VtDefAlignment() : 0;
}

bool clsSuperelevation::Import(const std::string& sFileName, int32_t targetUnit) {
    try {
        m_nTargetUnit = targetUnit;
        // Cleared up front because the sort is reached only by a successful read; a failed import
        // would otherwise still show the previous table's warning.
        m_bStationsSorted = false;

        Platform::XmlDocument doc;
        if (!doc.LoadFile(sFileName)) Err::Raise(Err::kOpenLandXml, doc.Error().Text());

        // The comment has to be the second top-level node, so one placed first in the file is
        // refused.
        std::vector<Platform::XmlNode> top = doc.Children();
        if (top.size() < 2 || top[1].NodeType() != Platform::XmlNode::Type::Comment)
            Err::Raise(Err::kFileSuper, "The cant file does not begin with the editor's comment");
        if (!IsSupportedVersionComment(top[1].Value()))
            Err::Raise(Err::kFileSuperVer, "The cant file's version is not supported");

        if (doc.RootLocalName() != "Cant") Err::Raise(Err::kNoValidFile, "The root element is not Cant");
        Platform::XmlNode root = doc.Root();

        const double dMetre = GM::GetUnitsFactor(luMeter, targetUnit);
        // Chainages, gauge and base are read as metres, cants and width excess as millimetres.
        // With metres as the target, a cant of 150 is stored as 0.15.
        const double dMilli = GM::GetUnitsFactor(luMillimeter, targetUnit);

        gauge = Checked::Finite(ST::StrToDbl(RequiredAttribute(root, "gauge")) * dMetre);
        superelevationBase = Checked::Finite(ST::StrToDbl(RequiredAttribute(root, "superelevationBase")) * dMetre);
        // Every cross slope divides by the base: a table without one would fail
        // at each rail section and at each point of a track profile.
        if (!(superelevationBase > 0))
            Err::Raise(Err::kOwnMessage, "The cant base (superelevationBase) of the cant file must be greater than 0");
        rotationPoint = ParseRotationPoint(RequiredAttribute(root, "rotationPoint"));
        m_bIsCoplaneTrack = RequiredAttribute(root, "coPlane") == "true";

        if (auto s = root.Attribute("stationType")) m_eStationType = ParseStationType(*s);
        if (auto s = root.Attribute("widthExcessType")) widthExcessType = ParseWidthExcessType(*s);
        if (auto s = root.Attribute("version")) m_sVersion = *s;

        std::vector<Platform::XmlNode> found = root.Descendants("CantStation");
        // Must stay ahead of the look at the first station below, which needs at least one.
        if (found.empty()) Err::Raise(Err::kNotFindXmlElm, "No CantStation element");

        // The first station settles the form for the whole table: once it has appliedCant, a later
        // station without that attribute ends the import.
        const bool bSingleCant = found.front().HasAttribute("appliedCant");

        stations.clear();
        stations.reserve(found.size());
        for (const Platform::XmlNode& node : found) {
            TCantStation st;
            st.station = Checked::Finite(ST::StrToDbl(RequiredAttribute(node, "station")) * dMetre);
            if (bSingleCant) {
                st.appliedCant = Checked::Finite(ST::StrToDbl(RequiredAttribute(node, "appliedCant")) * dMilli);
                st.rotationPoint = ParseRotationPoint(RequiredAttribute(node, "rotationPoint"));
            } else {
                st.appliedCantLeft = Checked::Finite(ST::StrToDbl(RequiredAttribute(node, "appliedCantLeft")) * dMilli);
                st.appliedCantRight =
                    Checked::Finite(ST::StrToDbl(RequiredAttribute(node, "appliedCantRight")) * dMilli);
                st.rotationPoint = rpNone;
            }
            if (auto s = node.Attribute("cantInterpolation")) st.cantInterpolation = ParseCantInterpolation(*s);
            if (auto s = node.Attribute("widthExcess")) st.widthExcess = Checked::Finite(ST::StrToDbl(*s) * dMilli);
            stations.push_back(st);
        }

        // The station search assumes ascending chainages.
        SortStations();
        return true;
    } catch (...) {
        API::ReportCurrentException(kImportSource);
    }
    return false;
}
