/*
 * Reads a tunnel profile XML file, checks it, and keeps two things: the markup from the root
 * element on, joined into one line, and the sorted sta values of its profiles. Load fills both,
 * and the getters and ExportToLandXml work from them, so Load has to succeed first. The XML parser
 * serves only to check the document and read the stations; the exported text is the file's own,
 * not rebuilt from the parsed tree. The XML declaration is left out of it.
 */
#include "framework/crosssection/clsTunnel.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "framework/core/API.h"
#include "framework/core/clsAppModel.h"
#include "framework/core/Checked.h"
#include "framework/core/ErrRecord.h"
#include "framework/core/ST.h"
#include "framework/landxml/CLandXML.h"
#include "platform/XmlDocument.h"

namespace {

constexpr const char* kLoadSource = "clsTunnel.Load";
constexpr int32_t kInvalidUseOfNull = 94;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin());
}

// Lines at CR LF, LF or a lone CR; a final line end adds no empty line.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t nStart = 0;
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.emplace_back(bytes, nStart, i - nStart);
        // Skips the LF of a CR LF pair, which would otherwise add an empty line.
        if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        nStart = i + 1;
    }
    if (nStart < n) lines.emplace_back(bytes, nStart, n - nStart);
    return lines;
}

}  // namespace

double clsTunnel::GetChainageStart() const { return Checked::At(chainages, 0); }

// The signed cast makes an empty list ask for index -1 rather than a huge unsigned one.
double clsTunnel::GetChainageEnd() const {
    return Checked::At(chainages, static_cast<std::ptrdiff_t>(chainages.size()) - 1);
}

void clsTunnel::GetChainages(std::vector<double>& m_dChainage) const { m_dChainage = chainages; }

// Puts a space between lines so that words and attributes split over them do not run together, but
// adds none between a closing and an opening angle bracket, where it would become extra content.
// Blanks already in a line, such as indentation, are kept.
std::string clsTunnel::JoinLines(const std::vector<std::string>& lines, std::size_t nFirst) {
    std::string text;
    if (nFirst >= lines.size()) return text;
    // First non-blank character of lines[j..], computed once from the end.
    std::vector<char> firstAfter(lines.size() + 1, '\0');
    for (std::size_t j = lines.size(); j-- > nFirst;) {
        const std::string& ln = lines[j];
        auto it = std::find_if_not(ln.begin(), ln.end(), IsBlank);
        firstAfter[j] = it != ln.end() ? *it : firstAfter[j + 1];
    }
    std::size_t nTotal = 0;
    for (std::size_t j = nFirst; j < lines.size(); ++j) nTotal += lines[j].size() + 1;
    text.reserve(nTotal);

    char lastBefore = '\0';
    for (std::size_t j = nFirst; j < lines.size(); ++j) {
        const std::string& ln = lines[j];
        if (j > nFirst && !(lastBefore == '>' && firstAfter[j] == '<')) text += ' ';
        text += ln;
        auto it = std::find_if_not(ln.rbegin(), ln.rend(), IsBlank);
        // A blank line leaves lastBefore alone, so the bracket test sees past it.
        if (it != ln.rend()) lastBefore = *it;
    }
    return text;
}

// Both fields are emptied at the start and filled only after the last check has passed, so a
// failed load leaves them empty, not with an earlier file's data.
bool clsTunnel::Load(const std::string& sFileName) {
    try {
        profileText.clear();
        chainages.clear();

        std::ifstream in(sFileName, std::ios::binary);
        if (!in) Err::Raise(Err::kFileNotFound, "File not found: " + sFileName);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) Err::Raise(57, "Device I/O error reading " + sFileName);

        std::vector<std::string> lines = SplitLines(bytes);
        // The byte order mark would hide the declaration or root tag from the prefix tests below.
        if (!lines.empty() && StartsWith(lines[0], "\xEF\xBB\xBF")) lines[0].erase(0, 3);

        // The root's start tag must begin a line: the line after the declaration,
        // or the first line of a file without one.
        std::size_t nRootLine = 0;
        if (!lines.empty() && StartsWith(lines[0], "<?xml")) nRootLine = 1;
        // The index test covers an empty file and one with nothing after the declaration line.
        if (nRootLine >= lines.size() || !StartsWith(lines[nRootLine], "<TunnelProfiles"))
            Err::Raise(Err::kNoValidFile,
                       "The tunnel profile file does not begin its second line with <TunnelProfiles");
        std::string text = JoinLines(lines, nRootLine);

        Platform::XmlDocument doc;
        // What is not well-formed must not reach the output, where the text is copied.
        if (!doc.LoadString(bytes)) Err::Raise(Err::kOpenLandXml, doc.Error().Text());
        // The prefix test above would also accept a longer name, so the parsed root name is
        // compared in full.
        if (doc.RootLocalName() != "TunnelProfiles")
            Err::Raise(Err::kNoValidFile, "The root element is not TunnelProfiles");

        std::vector<Platform::XmlNode> found = doc.Root().Descendants("TunnelProfile");
        if (found.empty()) Err::Raise(Err::kNotFindXmlElm, "No TunnelProfile element");
        std::vector<double> values;
        values.reserve(found.size());
        for (const Platform::XmlNode& node : found) {
            std::optional<std::string> sta = node.Attribute("sta");
            if (!sta) Err::Raise(kInvalidUseOfNull, "Attribute 'sta' missing on element TunnelProfile");
            values.push_back(Checked::Finite(ST::StrToDbl(*sta)));
        }
        // GetChainageStart and GetChainageEnd take the first and last value, whatever order the
        // file lists them in.
        std::sort(values.begin(), values.end());

        chainages = std::move(values);
        profileText = std::move(text);
        return true;
    } catch (...) {
        API::ReportCurrentException(kLoadSource);
    }
    return false;
}

bool clsTunnel::ExportToLandXml(double& rChainageStart, double& rChainageEnd, double /*dChStart*/,
                                double /*dChEnd*/) const {
    try {
        // Set before writing, so the range is filled in even when the write returns false.
        rChainageStart = GetChainageStart();
        rChainageEnd = GetChainageEnd();
        // The window is not applied: the profile set goes out whole.
        if (AppModel().IsOstrXML()) return CLandXML::WriteLnAtLevel(profileText);
        return CLandXML::WriteLnAtOstrLevel(profileText);
    } catch (...) {
        API::ReportCurrentException("clsTunnel.ExportToLandXml");
    }
    return false;
}
