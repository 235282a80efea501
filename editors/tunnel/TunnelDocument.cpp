/*
 * Keeps a tunnel's sections as table rows beside a library document that holds the design profiles
 * they name. Loading splits each section of the file into a row and, once per profile name, a
 * library copy; saving joins the two again as text. Importing adds profiles to the library or
 * replaces it, and UpdateSurfaces then brings the rows and the selection list into line. Rows
 * refer to profiles by name alone, so the names in the library, the list and the rows must agree.
 */
#include "editors/tunnel/TunnelDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "editors/tunnel/TovinSupport.h"
#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "platform/LineFile.h"
#include "platform/Ui.h"
#include "platform/XmlDocument.h"

namespace {

constexpr int32_t kObjectNotSet = 91;
constexpr int32_t kInvalidUseOfNull = 94;
// The position is the value of nType. Saving writes these words, and loading compares them without
// regard to ASCII case.
const char* const kTypeWords[] = {"vertical", "perpendicular", "horizontal"};

// Loads a file through the platform's safe reader (no DTD, no entities);
// raises 10003 with the reason and line on failure.
void LoadXml(Platform::XmlDocument& doc, const std::string& sPath, bool bWithLine) {
    // The line number is added only when the caller asks for it and the reader has one.
    if (doc.LoadFile(sPath)) return;
    std::string why = doc.Error().sReason;
    if (bWithLine && doc.Error().nLine > 0) why += " line:" + std::to_string(doc.Error().nLine);
    Err::Raise(Tovin::kOpenLandXml, why);
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    // pugixml may hand the output over in several chunks, so each one is appended.
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

std::string TSectionRow::Cell(int nCol) const {
    switch (nCol) {
        case 0:
            return sName;
        case 1:
            return sKey;
        case 2:
            return sSta;
        case 3:
            return sRotation;
        case 4:
            return sHgtDiff;
        case 5:
            return sOffset;
        case 6:
            return sSurface;
        default:
            return {};
    }
}

clsTunnelDoc::clsTunnelDoc() { InitXmlDocuments(3); }

void clsTunnelDoc::InitXmlDocuments(int nFlags) {
    // The section document lives only inside a load or a save.
    if (nFlags & 2) {
        m_library = std::make_unique<pugi::xml_document>();
        pugi::xml_node decl = m_library->append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "UTF-8";
        m_library->append_child("root");
    }
}

// Empties the rows and the selection list but leaves the library document alone; InitXmlDocuments
// resets that.
void clsTunnelDoc::Clear() {
    rows.clear();
    surfaces.clear();
}

// Shortest text that reads back as the same number, so "12.500" becomes "12.5". Large round values
// may come out with an exponent, such as "1e+05", which CompareCells still reads as a number.
std::string clsTunnelDoc::SortKey(std::string_view sSta) {
    const double d = ST::Val(sSta);
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

namespace {
// The whole text must be one number, not necessarily an integer: "12.5" passes and "12a" fails.
// from_chars refuses a leading "+", so it is dropped first, and it accepts "inf" and "nan", so
// isfinite turns those away.
bool ReadWholeNumber(std::string_view s, double& d) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(d);
}
}  // namespace

bool clsTunnelDoc::IsChainageText(std::string_view sSta) {
    // The converters read "," as the decimal point too.
    std::string t(sSta);
    // "12,5" passes as 12.5, while "1,234.5" turns into "1.234.5" and fails.
    std::replace(t.begin(), t.end(), ',', '.');
    double d = 0;
    return ReadWholeNumber(t, d);
}

bool clsTunnelDoc::IsRotated(const TSectionRow& row) {
    return ST::StrToDbl(row.sRotation) != 0 || ST::StrToDbl(row.sHgtDiff) != 0 || ST::StrToDbl(row.sOffset) != 0;
}

// Numbers come before texts; two numbers compare by value, so "9" is less than "10", and two texts
// compare without ASCII case.
int clsTunnelDoc::CompareCells(std::string_view a, std::string_view b) {
    double da = 0, db = 0;
    const bool na = ReadWholeNumber(a, da);
    const bool nb = ReadWholeNumber(b, db);
    if (na && nb) return da < db ? -1 : (da > db ? 1 : 0);
    if (na != nb) return na ? -1 : 1;
    const std::string la = ST::AsciiLower(a), lb = ST::AsciiLower(b);
    return la < lb ? -1 : (la > lb ? 1 : 0);
}

// Descending by name, then by chainage key; equal rows keep their order. BuildProfilesText walks
// the rows backwards and relies on this to write ascending chainages.
void clsTunnelDoc::SortRows() {
    std::stable_sort(rows.begin(), rows.end(), [](const TSectionRow& x, const TSectionRow& y) {
        int c = CompareCells(x.sName, y.sName);
        if (c == 0) c = CompareCells(x.sKey, y.sKey);
        return c > 0;
    });
}

// Checks the input and builds the row without storing it. boxes[1] is ignored, since the key is
// derived from the chainage.
TSectionRow clsTunnelDoc::MakeRow(const std::array<std::string, 6>& boxes, const std::string& sSurface,
                                  int nReplace) const {
    // An empty or unreadable chainage would give a file the converters refuse
    // (no sta) or read as 0 ("." or "-").
    if (!IsChainageText(boxes[2])) Err::Raise(Tovin::kChError, "");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row being edited may keep its own chainage. A negative nReplace matches no index, so a
        // new row is checked against them all.
        if (static_cast<int>(i) == nReplace) continue;
        // The same chainage is allowed under another section name.
        if (rows[i].sSta == boxes[2] && rows[i].sName == boxes[0])
            Err::Raise(Tovin::kChainageExist, "The section exists");
    }
    if (sSurface.empty()) Err::Raise(Tovin::kNotSurfaceSelect, "No design profile chosen");
    return TSectionRow{boxes[0], SortKey(boxes[2]), boxes[2], boxes[3], boxes[4], boxes[5], sSurface};
}

int clsTunnelDoc::SurfaceIndex(std::string_view sName) const {
    for (std::size_t i = 0; i < surfaces.size(); ++i)
        if (surfaces[i].sName == sName) return static_cast<int>(i);
    return -1;
}

// ---- the tunnel profile file

namespace {

// An attribute as the writer prints it (" name=\"escaped\""), through one
// scratch element so that the escaping is the writer's own.
class AttributeText {
public:
    AttributeText() { element = doc.append_child("a"); }
    std::string operator()(const char* name, const std::string& value) {
        // An empty value gives no text at all, so the caller's concatenation simply leaves the
        // attribute out.
        if (value.empty()) return {};
        element.remove_attributes();
        element.append_attribute(name) = value.c_str();
        StringWriter w;
        element.print(w, "", pugi::format_raw, pugi::encoding_utf8);
        // "<a name=\"...\"/>": everything between "<a" and "/>".
        return w.text.substr(2, w.text.size() - 4);
    }

private:
    pugi::xml_document doc;
    pugi::xml_node element;
};

// A design profile as written under a section: printed once with a marker
// in place of the two names, then split at the markers.
struct TProfileText {
    std::vector<std::string> pieces;  // name goes between consecutive pieces
};

const char* const kMarker = "\x01KT\x02SECTION\x01";

}  // namespace

// Builds the complete file in memory and raises on the first row that cannot be written. The
// markup around a design profile is reused for each section that names it; only the section name
// is filled in.
std::string clsTunnelDoc::BuildProfilesText() {
    // The root's start tag as the writer prints it.
    pugi::xml_document rootDoc;
    pugi::xml_node root = rootDoc.append_child("TunnelProfiles");
    Xml::AddAttribute("name", sName, root);
    Xml::AddAttribute("desc", sDesc, root);
    // The clamp keeps an nType outside 0 to 2 from reading past the word list.
    root.append_attribute("profileType") = kTypeWords[std::clamp(nType, 0, 2)];
    StringWriter head;
    rootDoc.save(head, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    // Without rows the root stays self-closing and the library is not consulted.
    if (rows.empty()) return text + head.text + "\r\n";
    text += head.text.substr(0, head.text.size() - 2) + ">";  // "<TunnelProfiles .../>" opened

    // First design profile of each name, in document order.
    std::unordered_map<std::string, pugi::xml_node> byName;
    for (pugi::xml_node s : Xml::SelectDescendants("TunnelProfSurf", LibraryRoot())) {
        pugi::xml_attribute a = s.attribute("name");
        // try_emplace keeps the first element of a name; nameless ones cannot be referred to and
        // are left out.
        if (a && *a.value()) byName.try_emplace(a.value(), s);
    }
    std::unordered_map<std::string, TProfileText> printed;
    AttributeText attr;
    // The writer may escape characters of the marker, so the search below needs the marker in its
    // printed form.
    std::string marker = attr("n", kMarker);
    // Drops the four characters before the value and the closing quote: from ' n="ab"', 7
    // characters long, 2 are taken starting at position 4.
    marker = marker.substr(4, marker.size() - 5);
    // Prints a design profile on first use and answers the stored pieces afterwards. References
    // into an unordered_map survive later insertions, so the result stays valid.
    auto profileText = [&](const std::string& pn) -> const TProfileText& {
        auto it = printed.find(pn);
        if (it != printed.end()) return it->second;
        auto found = byName.find(pn);
        // A row whose profile was cleared by UpdateSurfaces ends here too, because no entry has an
        // empty name.
        if (found == byName.end()) Err::Raise(Tovin::kNotFindXmlElm, "Design profile not found: " + pn);
        // The names are overwritten in a scratch copy, so the library keeps its own.
        pugi::xml_document scratch;
        pugi::xml_node copy = scratch.append_copy(found->second);
        Xml::SetAttribute("name", kMarker, copy);
        // The geometry still carries the profile's name at this point. Loading and importing give
        // both elements the same name, and this lookup depends on it.
        pugi::xml_node geom = Xml::FindElementByAttribute("TunnelCoordGeom", "name", pn, copy);
        if (!geom) Err::Raise(Tovin::kNotFindXmlElm, "Geometry not found: " + pn);
        Xml::SetAttribute("name", kMarker, geom);
        StringWriter w;
        copy.print(w, "", pugi::format_raw, pugi::encoding_utf8);
        TProfileText t;
        std::size_t from = 0;
        for (std::size_t at = w.text.find(marker); at != std::string::npos; at = w.text.find(marker, from)) {
            t.pieces.push_back(w.text.substr(from, at - from));
            from = at + marker.size();
        }
        t.pieces.push_back(w.text.substr(from));
        // Two markers, one for the profile and one for its geometry, make three pieces. Any other
        // count would put the section name in the wrong place or lose text.
        if (t.pieces.size() != 3) Err::Raise(51, "Internal error: design profile " + pn + " prints its name oddly");
        return printed.emplace(pn, std::move(t)).first->second;
    };

    std::unordered_map<std::string, std::string> escapedNames;
    // Backwards through the descending rows, which gives ascending order in the file.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const TSectionRow& r = *it;
        // Checked again here because rows read from a file have not passed through MakeRow.
        if (!IsChainageText(r.sSta))
            Err::Raise(Tovin::kChError, Read_Language::GetToken("CH_NAME") + " " + r.sName + ": \"" + r.sSta + "\"");
        const TProfileText& p = profileText(r.sSurface);
        auto en = escapedNames.find(r.sName);
        if (en == escapedNames.end()) {
            // attr answers nothing for an empty value, and cutting that would throw. The blank
            // only stands in; the next statement replaces it with an empty name, so name="" is
            // written.
            std::string a = attr("n", r.sName.empty() ? std::string(" ") : r.sName);
            // " n=\"...\"": the value alone.
            a = r.sName.empty() ? std::string() : a.substr(4, a.size() - 5);
            en = escapedNames.emplace(r.sName, std::move(a)).first;
        }
        // In the file the outer element carries the design profile's name and the inner ones the
        // section's, the reverse of the names held in memory.
        text += "<TunnelProfile" + attr("sta", r.sSta) + attr("name", r.sSurface) + ">";
        text += p.pieces[0] + en->second + p.pieces[1] + en->second + p.pieces[2];
        text += "</TunnelProfile>";
        // A height difference or offset without rotation is data too.
        if (IsRotated(r)) {
            // Written as the sibling right after its section; the loader pairs the two by that
            // position, not by sta.
            text += "\r\n\t<TunnelRotation" + attr("sta", r.sSta) + attr("rotation", r.sRotation) +
                    attr("hgtDiff", r.sHgtDiff) + attr("offset", r.sOffset) + "/>";
        }
    }
    text += "</TunnelProfiles>\r\n";
    return text;
}

bool clsTunnelDoc::SaveProfilesToXml(const std::string& sPath) {
    try {
        // The text is finished before the output file is opened, so a row that raises does so
        // before sPath is touched.
        const std::string text = BuildProfilesText();
        Platform::CommittedFile out(sPath, Platform::TextEncoding::Utf8);
        if (!out.Write(text) || !out.Commit())
            Err::Raise(Err::kPathFileAccess, "Path/File access error: " + out.ErrorText());
        return true;
    } catch (...) {
        Global::ShowCurrentError("SaveProfilesToXml");
    }
    return false;
}

bool clsTunnelDoc::LoadProfilesFromXml(const std::string& sPath) {
    InitXmlDocuments(3);
    Clear();
    bHorizontalListed = false;
    try {
        Platform::XmlDocument doc;
        LoadXml(doc, sPath, false);
        if (doc.RootLocalName() != "TunnelProfiles") Err::Raise(Tovin::kNotValidFile, "Not a tunnel profile file");
        pugi::xml_node root = doc.Root().Raw();
        sName = Xml::Attr(root, "name");
        sDesc = Xml::Attr(root, "desc");
        // A missing profileType fails the load, while an unknown word leaves nType as it was.
        if (!root.attribute("profileType")) Err::Raise(kInvalidUseOfNull, "Invalid use of Null: profileType");
        const std::string type = ST::AsciiUpper(root.attribute("profileType").value());
        for (int i = 0; i < 3; ++i)
            if (type == ST::AsciiUpper(kTypeWords[i])) nType = i;
        if (type == "HORIZONTAL") bHorizontalListed = true;

        std::unordered_set<std::string> listed;
        pugi::xml_node lib = LibraryRoot();
        for (pugi::xml_node prof : Xml::SelectDescendants("TunnelProfile", root)) {
            const std::string pn = Xml::Attr(prof, "name");
            std::string sn;
            for (pugi::xml_node surf : Xml::SelectDescendants("TunnelProfSurf", prof)) {
                sn = Xml::Attr(surf, "name");
                // The names are swapped here: a file section "A" holding a profile named "S1"
                // becomes row "S1" using design profile "A". The renaming must come before the
                // copy below, so that the library element and its geometry are both called "A".
                Xml::SetAttribute("name", sn, prof);
                Xml::SetAttribute("name", pn, surf);
                if (pugi::xml_node geom = surf.child("TunnelCoordGeom")) Xml::SetAttribute("name", pn, geom);
                // Only the first section that uses a design profile adds it to the list and the
                // library; later ones just refer to it by name.
                if (listed.insert(pn).second) {
                    surfaces.push_back({pn, pn + " - " + Xml::Attr(surf, "desc")});
                    lib.append_copy(surf);
                }
            }
            // pn was read before the swap, so it still names the design profile. The rotation
            // values stay "0" unless a TunnelRotation follows.
            TSectionRow r{sn, SortKey(Xml::Attr(prof, "sta")), Xml::Attr(prof, "sta"), "0", "0", "0", pn};
            pugi::xml_node next = prof.next_sibling();
            while (next && next.type() != pugi::node_element) next = next.next_sibling();
            if (next && std::string_view(next.name()) == "TunnelRotation") {
                // An attribute missing from TunnelRotation replaces the "0" with an empty text.
                r.sRotation = Xml::Attr(next, "rotation");
                r.sHgtDiff = Xml::Attr(next, "hgtDiff");
                r.sOffset = Xml::Attr(next, "offset");
            }
            rows.push_back(std::move(r));
        }
        // Sorted as after an edit, so that a file loaded and saved keeps its order.
        SortRows();
        return true;
    } catch (...) {
        Global::ShowCurrentError("LoadProfilesFromXml");
    }
    // Drops whatever was read before the failure, so no half-loaded rows or profiles remain.
    InitXmlDocuments(2);
    Clear();
    return false;
}

// ---- the layer library

int clsTunnelDoc::ImportSurfaces(const std::string& sPath) {
    // The result is 0 for added profiles or no path, -2 for a replaced library, -1 for a cancelled
    // question, and otherwise the error number. The selection list is not touched here;
    // UpdateSurfaces refills it.
    if (sPath.empty()) return 0;
    int result = 0;
    try {
        Platform::XmlDocument doc;
        LoadXml(doc, sPath, true);
        // Asked only once the file has loaded, so an unreadable file cannot cost the user the
        // present library.
        switch (Platform::ShowMessage(Read_Language::GetToken("Q_ADDLAYERS"), Platform::MsgIcon::None,
                                      Platform::MsgButtons::YesNoCancel)) {
            case Platform::MsgAnswer::Yes:
                result = 0;
                break;
            case Platform::MsgAnswer::No:
                InitXmlDocuments(2);
                result = -2;
                break;
            default:
                return -1;
        }
        // Fetched after the question, because the answer No replaces the document and its root
        // with it.
        pugi::xml_node target = LibraryRoot();
        std::unordered_set<std::string> used;
        for (pugi::xml_node s : Xml::SelectDescendants("TunnelProfSurf", target)) used.insert(Xml::Attr(s, "name"));
        std::unordered_set<std::string> taken;
        const std::string prefix = "I_" + Read_Language::GetToken("CH_NAME");
        int n = 1;
        for (pugi::xml_node s : Xml::SelectDescendants("TunnelProfSurf", doc.Root().Raw())) {
            const std::string name = Xml::Attr(s, "name");
            // Nameless profiles are passed over, and of names that differ only in ASCII case just
            // the first is considered.
            if (name.empty() || !taken.insert(ST::AsciiLower(name)).second) continue;
            if (!s.child("TunnelCoordGeom")) {
                Global::WriteLogMsg("ImportSurfaces: design profile " + name +
                                    " has no TunnelCoordGeom and was skipped");
                continue;
            }
            std::string newName;
            // Counts on until a name is free: if number 1 is in the library already, the first
            // import gets number 2. The name from the file is not kept.
            do newName = prefix + std::to_string(n++);
            while (used.count(newName));
            used.insert(newName);
            pugi::xml_node copy = target.append_copy(s);
            Xml::SetAttribute("name", newName, copy);
            // The geometry must be renamed along with its profile, or saving would not find it.
            Xml::SetAttribute("name", newName, copy.child("TunnelCoordGeom"));
        }
    } catch (...) {
        ErrRecord err = API::CurrentError();
        err.sSource = "ImportSurfaces";
        Global::ShowError(err);
        return err.lNumber;
    }
    return result;
}

void clsTunnelDoc::RefillSurfaceList() {
    surfaces.clear();
    // The list follows the library's document order and uses the same "name - desc" text as
    // loading does.
    for (pugi::xml_node s : Xml::SelectDescendants("TunnelProfSurf", LibraryRoot())) {
        const std::string n = Xml::Attr(s, "name");
        surfaces.push_back({n, n + " - " + Xml::Attr(s, "desc")});
    }
}

int clsTunnelDoc::UpdateSurfaces(const std::string& sPath) {
    try {
        int r = 0;
        if (!sPath.empty()) {
            r = ImportSurfaces(sPath);
            // The old profiles are gone, so each row loses its assignment and needs a new one
            // before the next save.
            if (r == -2) {
                Platform::ShowMessage(Read_Language::GetToken("M_DESASSIGMENT"), Platform::MsgIcon::Information,
                                      Platform::MsgButtons::OK);
                for (TSectionRow& row : rows) row.sSurface.clear();
            } else if (r != 0) {
                // After a cancel or an error the list and the assignments stay as they were.
                return r;
            }
        }
        RefillSurfaceList();
        return r;
    } catch (...) {
        ErrRecord err = API::CurrentError();
        err.sSource = "UpdateSurfaces";
        Global::ShowError(err);
        return err.lNumber;
    }
}
