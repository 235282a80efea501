/*
 * Turns a cant table into the XML of the cant file and back. Saving builds the whole text in
 * memory and then hands it to a file that takes effect on commit; loading reads the track settings
 * from the root element, then one row per station, and sorts at the end. The second and third
 * fields of a row hold cant and rotation point, or left and right cant, depending on one flag of
 * the table, and both directions branch on it. The file stores fixed words where the rows store
 * display names.
 */
#include "editors/cant/CantFile.h"

#include <optional>
#include <pugixml.hpp>

#include "editors/cant/CantCodes.h"
#include "editors/cant/CantXml.h"
#include "editors/cant/Global.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "platform/LineFile.h"
#include "platform/XmlDocument.h"

namespace Ulmar {

namespace {

// An empty value leaves the attribute out.
void AddAttribute(pugi::xml_node e, const char* name, const std::string& value) {
    if (!value.empty()) e.append_attribute(name).set_value(value.c_str());
}

// pugixml may deliver its output in several pieces, so each one is appended. The string is held by
// reference and must outlive the writer.
struct StringWriter : pugi::xml_writer {
    std::string& out;
    explicit StringWriter(std::string& s) : out(s) {}
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

std::string CantFileText(const clsCantTable& t) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Cant");
    AddAttribute(root, "name", "Cant");
    AddAttribute(root, "gauge", ST::DblToStr(t.dGauge, 6));
    AddAttribute(root, "superelevationBase", ST::DblToStr(t.dBase, 6));
    AddAttribute(root, "rotationPoint", RotationPointWord(t.nDefaultRotation));
    AddAttribute(root, "coPlane", t.bCoPlane ? "true" : "false");
    AddAttribute(root, "stationType", t.nChainageType == 1 ? "chainageCentreline" : "centreline");
    AddAttribute(root, "widthExcessType", WidthExcessWord(t.nWidthExcess));
    AddAttribute(root, "version", kUlmarVersion);
    // format_raw adds no line breaks of its own; these text nodes end the lines.
    root.append_child(pugi::node_pcdata).set_value("\r\n");

    const TCantFormat& fmt = CantFormat(t.nCantFormat);
    // Rows hold cants in the displayed format while the file holds millimetres: with metres
    // selected, 0.15 becomes 0.15 * 1000 = 150.
    auto mm = [&](const std::string& s) { return ST::DblToStr(ST::StrToDbl(s) * fmt.dToMm, fmt.nDecimals); };
    for (const TCantRow& r : t.rows) {
        pugi::xml_node e = root.append_child("CantStation");
        AddAttribute(e, "station", r[0]);
        if (t.bSuperWithRotation) {
            AddAttribute(e, "appliedCant", mm(r[1]));
            // A name that matches no rotation point yields an empty word, and AddAttribute then
            // omits the attribute.
            AddAttribute(e, "rotationPoint", RotationPointText(r[2]));
        } else {
            AddAttribute(e, "appliedCantLeft", mm(r[1]));
            AddAttribute(e, "appliedCantRight", mm(r[2]));
        }
        AddAttribute(e, "cantInterpolation", InterpolationText(r[3]));
        AddAttribute(e, "widthExcess", mm(r[4]));
        root.append_child(pugi::node_pcdata).set_value("\r\n");
    }

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--Application Ulmar version='";
    out += kUlmarVersion;
    out += "'-->\r\n";
    StringWriter w(out);
    // Printing the node and not the document leaves the declaration and the version comment to the
    // text put in front by hand.
    root.print(w, "", pugi::format_raw, pugi::encoding_utf8);
    out += "\r\n";
    return out;
}

void SaveToXml(const clsCantTable& table, const std::filesystem::path& path) {
    // The text is complete before the file is opened, so an exception while building it cannot
    // disturb the target.
    const std::string text = CantFileText(table);
    Platform::CommittedFile file(path);
    if (!file.IsOpen()) Err::Raise(Err::kPathFileAccess, "Path/File access error: " + file.ErrorText());
    file.Write(text);
    if (!file.Commit()) Err::Raise(Err::kPathFileAccess, "Path/File access error: " + file.ErrorText());
}

TLoadOutcome LoadFromXml(clsCantTable& t, const std::filesystem::path& path, const std::string& sEntryInterpolation) {
    TLoadOutcome out;
    Platform::XmlDocument doc;
    if (!doc.LoadFile(path)) Err::Raise(Err::kOpenLandXml, doc.Error().sReason);
    if (doc.RootLocalName() != "Cant") Err::Raise(Err::kNoValidFile, "The root element is not Cant");
    const Platform::XmlNode root = doc.Root();

    t.dGauge = ST::StrToDbl(RequiredAttribute(root, "gauge"));
    // An optional setting that is absent keeps the value the table already had.
    if (auto v = root.Attribute("superelevationBase")) t.dBase = ST::StrToDbl(*v);
    const std::string sRot = RequiredAttribute(root, "rotationPoint");
    // Position 5 is offered only with the centre alignment, so the file can switch it on. A file
    // with another rotation point does not switch it off.
    if (sRot == "platformAxis" && !t.bCenterAligment) t.SetCenterAligment(true);
    if (int n = RotationPointPos(sRot); n >= 0) t.nDefaultRotation = n;
    t.bCoPlane = root.Attribute("coPlane").value_or("") == "true";
    if (auto v = root.Attribute("stationType")) {
        t.nChainageType = *v == "chainageCentreline" ? 1 : 0;
    } else {
        Global::WriteTraceLog("Loading old version file. Chainage type added in version 1.1. Used default value.");
    }
    if (auto v = root.Attribute("widthExcessType")) {
        if (int n = WidthExcessPos(*v); n >= 0) t.nWidthExcess = n;
    } else {
        Global::WriteTraceLog("Loading old version file. Width excess added in version 1.3. Used default value.");
    }

    const std::vector<Platform::XmlNode> found = root.Descendants("CantStation");
    if (found.empty()) Err::Raise(Err::kNotFindXmlElm, "No CantStation element");
    // The first station fixes the form for the whole file. In the by-curve form a later station
    // without appliedCant raises; in the other form a missing side becomes an empty text.
    t.bSuperWithRotation = found.front().HasAttribute("appliedCant");

    t.rows.reserve(t.rows.size() + found.size());
    for (const Platform::XmlNode& s : found) {
        TCantRow r;
        r[0] = RequiredAttribute(s, "station");
        if (t.bSuperWithRotation) {
            r[1] = RequiredAttribute(s, "appliedCant");
            const std::string sWord = RequiredAttribute(s, "rotationPoint");
            // A row on the platform axis needs the axis in the lists to be edited.
            if (sWord == "platformAxis" && !t.bCenterAligment) t.SetCenterAligment(true);
            r[2] = RotationPointName(sWord);
        } else {
            r[1] = s.Attribute("appliedCantLeft").value_or("");
            r[2] = s.Attribute("appliedCantRight").value_or("");
        }
        // A known word becomes its display name. An unknown word and a missing attribute both take
        // the entry row's name, but only the unknown word is reported to the caller through the
        // flag.
        if (auto v = s.Attribute("cantInterpolation")) {
            const int n = InterpolationPos(*v);
            if (n >= 0) {
                r[3] = InterpolationNameAt(n);
            } else {
                r[3] = sEntryInterpolation;
                out.bUnknownInterpolation = true;
            }
        } else {
            Global::WriteTraceLog(
                "Loading old version file. Cant interpolation type added in version 1.2. Used selected value.");
            r[3] = sEntryInterpolation;
        }
        if (auto v = s.Attribute("widthExcess")) {
            r[4] = *v;
        } else {
            Global::WriteTraceLog("Loading old version file. Width excess added in version 1.3");
        }
        t.rows.push_back(std::move(r));
    }
    // Add and Edit keep the table in station order; a file out of order is sorted.
    out.bSorted = t.SortStations();
    if (out.bSorted) Global::WriteTraceLog("Stations sorted: the file held them out of order.");
    return out;
}

}  // namespace Ulmar
