/*
 * Fills a cant table from foreign files: a LandXML document or a text file of left and right
 * profile records. Both importers first put the table into millimetres, then set the flag that
 * says what the third field of a row holds, append rows and finally sort them by station. The
 * LandXML path determines unit factors, selects one Cant element, if need be through the caller's
 * chooser, and converts its stations. The Pexin path is a small state machine that carries side,
 * station and cants from record to record and adds a row on the right side.
 */
#include "editors/cant/CantImport.h"

#include <optional>

#include "editors/cant/CantCodes.h"
#include "editors/cant/CantXml.h"
#include "editors/cant/Global.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "importers/common/KeyValueRecord.h"
#include "platform/LineFile.h"
#include "platform/XmlDocument.h"

namespace Ulmar {

namespace {

// Every element below node whose local name is sName, in document order.
void Collect(const Platform::XmlNode& node, std::string_view sName, std::vector<Platform::XmlNode>& out) {
    // The search goes on below a match too, so nested elements of the same name are also found.
    // Text and comment nodes are skipped.
    for (pugi::xml_node c = node.Raw().first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        Platform::XmlNode n(c);
        if (n.LocalName() == sName) out.push_back(n);
        Collect(n, sName, out);
    }
}

Platform::XmlNode FirstChildElement(const Platform::XmlNode& node) {
    for (pugi::xml_node c = node.Raw().first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) return Platform::XmlNode(c);
    return {};
}

Platform::XmlNode NearestAncestor(Platform::XmlNode n, std::string_view sName) {
    // The walk starts at the parent, so the node itself is never the answer, and it gives an empty
    // node once it leaves the elements.
    for (n = n.Parent(); n && n.NodeType() == Platform::XmlNode::Type::Element; n = n.Parent())
        if (n.LocalName() == sName) return n;
    return {};
}

// Metres per unit of the file's linear unit.
double LengthFactor(const std::string& sUnit, bool bImperial) {
    // An imperial unit not listed here, or none at all, counts as the foot of 1 / 3.280839895 =
    // 0.3048 m; an unlisted metric one counts as the metre.
    if (bImperial) {
        if (sUnit == "USSurveyFoot") return 1.0 / 3.28083333333;
        if (sUnit == "inch") return 0.0254;
        if (sUnit == "mile") return 1609.344;
        return 1.0 / 3.280839895;
    }
    if (sUnit == "millimeter") return 0.001;
    if (sUnit == "centimeter") return 0.01;
    if (sUnit == "kilometer") return 1000.0;
    return 1.0;
}

}  // namespace

bool ImportFromLandXML(clsCantTable& t, const std::filesystem::path& path, const std::string& sInterpolation,
                       const CantChooser& choose) {
    // The cants come in as millimetres whatever the file holds: with any other
    // format selected, Save would multiply them by that format's factor.
    t.ChangeCantFormat(0);
    Platform::XmlDocument doc;
    if (!doc.LoadFile(path)) Err::Raise(Err::kOpenLandXml, doc.Error().sReason);
    const Platform::XmlNode root = doc.Root();
    if (!root) Err::Raise(Err::kOpenLandXml, "The document has no root element");
    // 1.1 and 1.2 files differ only by the namespace their root declares, so
    // elements are found by their local names below that root.
    if (root.LocalName() != "LandXML") Err::Raise(Err::kNoValidFile, "The root element is not LandXML");

    double dLength = 1.0;  // metres per file unit
    double dCant = 1.0;    // millimetres per file cant unit
    std::vector<Platform::XmlNode> found;
    Collect(root, "Units", found);
    if (found.empty()) {
        Global::WriteTraceLog("Error when reading units from LandXML file");
    } else {
        const Platform::XmlNode unit = FirstChildElement(found.front());
        const std::string sKind = unit ? unit.LocalName() : std::string();
        if (sKind == "Metric" || sKind == "Imperial") {
            const bool bImperial = sKind == "Imperial";
            std::optional<std::string> lin = unit.Attribute("linearUnit");
            if (!lin && bImperial) Global::WriteTraceLog("Error reading units from LandXML file");
            dLength = LengthFactor(lin.value_or(""), bImperial);
            if (bImperial) dCant = 25.4;
        }
    }

    found.clear();
    Collect(root, "Cant", found);
    if (found.empty()) Err::Raise(Err::kNoValidFile, "No Cant element");
    Platform::XmlNode cant = found.front();
    if (found.size() > 1) {
        std::vector<TCantEntry> entries;
        std::vector<Platform::XmlNode> listed;
        for (const Platform::XmlNode& c : found) {
            const Platform::XmlNode a = NearestAncestor(c, "Alignment");
            if (!a) continue;
            std::optional<std::string> an = a.Attribute("name");
            std::optional<std::string> cn = c.Attribute("name");
            if (!an || !cn) continue;
            // entries and listed grow together, so the index chosen from the shown list also
            // selects the node. A Cant without a named alignment or without a name of its own is
            // in neither.
            entries.emplace_back(*an, *cn);
            listed.push_back(c);
        }
        const int n = choose ? choose(entries) : -1;
        if (n < 0 || n >= static_cast<int>(listed.size())) return false;
        cant = listed[static_cast<std::size_t>(n)];
    }

    // A gauge of 1435 in a millimetre file becomes 1435 * 0.001 = 1.435 m.
    t.dGauge = ST::StrToDbl(RequiredAttribute(cant, "gauge")) * dLength;
    if (auto v = cant.Attribute("rotationPoint")) {
        const int n = RotationPointPos(*v);
        if (n == kPlatformAxis && !t.bCenterAligment) t.SetCenterAligment(true);
        if (n >= 0) t.nDefaultRotation = n;
    }
    t.bSuperWithRotation = true;

    // Positions 3 and 4 are leftRail and rightRail. Rows store display names, so both are looked
    // up once before the loop.
    const std::string sLeft = RotationPointNameAt(3);
    const std::string sRight = RotationPointNameAt(4);
    for (pugi::xml_node c = cant.Raw().first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const Platform::XmlNode s(c);
        if (s.LocalName() != "CantStation") continue;
        TCantRow r;
        const std::string sStation = RequiredAttribute(s, "station");
        const std::string sApplied = RequiredAttribute(s, "appliedCant");
        // With a factor of exactly 1 the file's text is kept digit for digit. Otherwise numbers
        // are converted: in a file in feet, station 100 becomes 30.48 m and a cant of 4 inches
        // becomes 101.6 mm.
        r[0] = dLength == 1.0 ? sStation : ST::DblToStr(ST::StrToDbl(sStation) * dLength, 4);
        r[1] = dCant == 1.0 ? sApplied : ST::DblToStr(ST::StrToDbl(sApplied) * dCant, 3);
        std::string sCurve = RequiredAttribute(s, "curvature");
        const std::string sAdverse = s.Attribute("adverse").value_or("");
        // An adverse cant swaps the direction before the rail is chosen: cw with adverse "true"
        // becomes ccw and so takes the left rail.
        if (sAdverse == "true" || sAdverse == "1") sCurve = sCurve == "ccw" ? "cw" : "ccw";
        r[2] = sCurve == "ccw" ? sLeft : sRight;
        r[3] = sInterpolation;
        t.rows.push_back(std::move(r));
    }
    t.SortStations();
    return true;
}

void ImportFromPexin(clsCantTable& t, const std::filesystem::path& path, const std::string& sInterpolation) {
    // This must run before the flag changes: ChangeCantFormat converts the third field when the
    // flag is false, and in by-curve rows that field holds a name, not a number.
    t.ChangeCantFormat(0);
    t.bSuperWithRotation = false;

    Platform::LineReader reader;
    if (!reader.Open(path)) Err::Raise(Err::kFileNotFound, "File not found: " + reader.ErrorText());

    enum class Side { Unset, Left, Right };
    // These values outlive a record: one without L keeps the last side, and one without PMDEV
    // keeps the last station.
    Side side = Side::Unset;
    double dStation = 0, dLeft = 0, dRight = 0;
    bool bLeftSeen = false;  // a left record since the last row
    std::string line;
    while (reader.ReadLine(line)) {
        if (line.empty()) continue;
        const KeyValueRecord::TRecord rec = KeyValueRecord::SplitRecord(line, KeyValueRecord::kcUpper);
        // All fields first: a side or station written after P1 still belongs to this record.
        std::optional<std::string> sSide, sStationText, sP1;
        for (const KeyValueRecord::TField& f : rec.Fields) {
            const bool used = f.sKey == "L" || f.sKey == "PMDEV" || f.sKey == "D1" || f.sKey == "P1";
            if (!used) continue;
            if (!f.bHasValue) Err::Raise(Err::kSubscriptOutOfRange, "Field " + f.sKey + " without a value");
            if (f.sKey == "L")
                sSide = f.sValue;
            else if (f.sKey == "PMDEV")
                sStationText = f.sValue;
            else if (f.sKey == "P1")
                sP1 = f.sValue;
        }
        if (sSide) {
            // Trimming and ASCII upper-casing let "gauche" match in any case; every other value
            // counts as the right side.
            std::string s = ST::Trim(*sSide);
            for (char& c : s)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            side = s == "GAUCHE" ? Side::Left : Side::Right;
        }
        if (sStationText) dStation = ST::StrToDbl(*sStationText);
        if (sP1) {
            if (side == Side::Left) {
                dLeft = ST::StrToDbl(*sP1);
                bLeftSeen = true;
            } else {
                dRight = ST::StrToDbl(*sP1);
            }
        }
        if (side == Side::Right) {
            if (!bLeftSeen)
                Global::WriteTraceLog("Right profile without a left one at station " + ST::DblToStr(dStation, 4) +
                                      " (line " + std::to_string(reader.LineNumber()) + "): left cant 0");
            TCantRow r;
            r[0] = ST::DblToStr(dStation, 4);
            // P1 is multiplied by 1000 and rounded to a whole number: 0.015 on the left and 0.12
            // on the right give 15 and 120.
            r[1] = ST::DblToStr(dLeft * 1000.0, 0);
            r[2] = ST::DblToStr(1000.0 * dRight, 0);
            r[3] = ST::Trim(sInterpolation);
            t.rows.push_back(std::move(r));
            // Cleared so that a left cant serves one row only; a right record with no new left one
            // then gets 0.
            dLeft = 0;
            bLeftSeen = false;
        }
    }
    // The loop ends the same way at the end of the file and on a read error; without this test a
    // partial read would pass as a complete import.
    if (reader.Failed()) Err::Raise(57, "Device I/O error: " + reader.ErrorText());
    t.SortStations();
}

}  // namespace Ulmar
