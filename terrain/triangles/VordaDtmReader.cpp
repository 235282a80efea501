#include "terrain/triangles/VordaDtmReader.h"

#include <cmath>

#include <memory>

#include "platform/CodePage.h"
#include "platform/LineFile.h"
#include "platform/SystemValues.h"
#include "platform/XmlText.h"
#include "terrain/dxf/Exporter.h"
#include "terrain/dxf/LandXmlExporter.h"
#include "terrain/dxf/DxfReader.h"

namespace {

constexpr std::string_view kNs10 = "http://www.landxml.org/schema/LandXML-1.0";
constexpr std::string_view kLoc10 = "http://www.landxml.org/schema/LandXML-1.0/LandXML-1.0.xsd";
constexpr std::size_t kNameLength = 11;

inline bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One "%Ns" conversion of scanf: blanks skipped, then up to `width` (0: any
// number of) characters that are not blanks. False at the end of the text.
bool Scan(std::string_view s, std::size_t& pos, std::size_t width, std::string_view* out) {
    while (pos < s.size() && IsBlank(s[pos])) ++pos;
    if (pos >= s.size()) return false;
    const std::size_t start = pos;
    while (pos < s.size() && !IsBlank(s[pos]) && (width == 0 || pos - start < width)) ++pos;
    if (out) *out = s.substr(start, pos - start);
    return true;
}

// A word: index (2 characters), `skip` characters, one character (sign or
// unit digit), then the value, which starts right after that character and
// runs to the next blank: blanks where a value stands leave it empty, never
// make the next word its value. False unless the first three were read.
bool ReadWord(std::string_view line, std::size_t at, std::size_t skip, std::string_view& index, std::string_view& mark,
              std::string_view& value) {
    std::size_t pos = at;
    if (!Scan(line, pos, 2, &index) || !Scan(line, pos, skip, nullptr) || !Scan(line, pos, 1, &mark)) return false;
    const std::size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos])) ++pos;
    value = line.substr(start, pos - start);
    return true;
}

std::string BadValue(std::string_view index, std::string_view value) {
    if (value.empty()) return "word " + std::string(index) + " has no value";
    return "word " + std::string(index) + ": the value '" + std::string(value) + "' is no number";
}

// The line without the blanks and tabs around it; from its second character
// on when it begins with "*".
std::string_view Content(const std::string& raw) {
    std::size_t b = 0;
    std::size_t e = raw.size();
    while (b < e && (raw[b] == ' ' || raw[b] == '\t')) ++b;
    if (b < e && raw[b] == '*') ++b;
    while (e > b && IsBlank(raw[e - 1])) --e;
    return std::string_view(raw).substr(b, e - b);
}

bool IsEmptyLine(const std::string& raw) {
    for (char c : raw)
        if (!IsBlank(c)) return false;
    return true;
}

}  // namespace

void VordaDtmReader::Reset() {
    inputPath.clear();
    surfaceName.clear();
    eastOffset = northOffset = 0;
    hasSurface = false;
    store = DXF::DtmC();
    triangles.clear();
    degenerate = unfinished = 0;
    errorLine = 0;
    errorText.clear();
}

bool VordaDtmReader::ParseHeader(const std::string& raw, std::string* why) {
    const std::string_view line = Content(raw);
    static const char* const kExpected[] = {"41", "42", "43", "44", "45"};
    std::size_t at = 0;
    for (const char* expected : kExpected) {
        std::string_view index, sign, value;
        if (at > line.size() || !ReadWord(line, at, 4, index, sign, value) || index != expected) return false;
        if (index == "41") {
            if (value.empty()) {
                if (why) *why = BadValue(index, value);
                return false;
            }
            const std::string name(value.substr(0, kNameLength));
            surfaceName = Platform::IsValidUtf8(name) ? name : Platform::Cp1252ToUtf8(name);
        } else if (index == "44" || index == "45") {
            // Whole units: the value is one integer that fits, or the header is refused.
            long v = 0;
            if (!DXF::ReadWholeInteger(value, v)) {
                if (why) *why = BadValue(index, value);
                return false;
            }
            (index == "44" ? eastOffset : northOffset) = static_cast<std::int32_t>(sign == "-" ? -v : v);
        }
        at += value.size() + 8;
    }
    return true;
}

bool VordaDtmReader::ParseCorner(const std::string& raw, Corner& point, std::string* why) const {
    const std::string_view line = Content(raw);
    std::size_t at = 0;
    while (at + 2 <= line.size()) {
        std::string_view index, unit, value;
        if (!ReadWord(line, at, 3, index, unit, value)) return false;
        if (index == "81" || index == "82" || index == "83") {
            // The value reads whole or the file is refused: a value mark, a
            // letter for a digit or blanks are never a coordinate.
            double v = 0.0;
            if (!DXF::ReadWholeDouble(value, v)) {
                if (why) *why = BadValue(index, value);
                return false;
            }
            const double divisor = (unit == "6" || unit == "8") ? 10000.0 : 1000.0;
            if (index == "81")
                point.x = v / divisor + eastOffset;
            else if (index == "82")
                point.y = v / divisor + northOffset;
            else
                point.z = v / divisor;
        }
        at += value.size() + 7;
    }
    return !DXF::IsUndefinedValue(point.x) && !DXF::IsUndefinedValue(point.y) && !DXF::IsUndefinedValue(point.z);
}

bool VordaDtmReader::Read(const std::filesystem::path& path) {
    Reset();
    inputPath = path.string();
    Platform::LineReader file;
    if (!file.Open(path, Platform::LineReader::Mode::Raw)) {
        errorText = file.ErrorText();
        return false;
    }
    std::string line;
    if (!file.ReadLine(line)) {
        errorLine = 1;
        errorText = "the file holds no header line";
        return false;
    }
    std::string why;
    if (!ParseHeader(line, &why)) {
        errorLine = 1;
        errorText = why.empty() ? "the header line must hold the words 41, 42, 43, 44 and 45 in this order" : why;
        return false;
    }
    hasSurface = true;
    for (;;) {
        Corner corners[3];
        for (int k = 0; k < 3; ++k) {
            if (!file.ReadLine(line)) {
                unfinished = static_cast<std::size_t>(k);
                return !file.Failed();
            }
            if (IsEmptyLine(line)) {
                // Blank lines that only close the file end it; anywhere else a
                // corner is missing.
                const std::size_t blankAt = file.LineNumber();
                bool onlyBlanks = true;
                while (file.ReadLine(line))
                    if (!IsEmptyLine(line)) {
                        onlyBlanks = false;
                        break;
                    }
                if (onlyBlanks) {
                    unfinished = static_cast<std::size_t>(k);
                    return !file.Failed();
                }
                errorLine = blankAt;
                errorText = "a blank line where a triangle corner is expected";
                return false;
            }
            // A word a corner line lacks keeps the value the line before in
            // this triangle gave (a missing 83 takes the height before).
            if (k > 0) corners[k] = corners[k - 1];
            if (!ParseCorner(line, corners[k], &why)) {
                errorLine = file.LineNumber();
                errorText = why.empty() ? "a triangle corner needs the words 81, 82 and 83" : why;
                return false;
            }
        }
        auto same = [](const Corner& a, const Corner& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
        // A value that is no number (nan, inf, out of range) is never written: the triangle goes
        // like one without area.
        auto finite = [](const Corner& a) { return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z); };
        if (!finite(corners[0]) || !finite(corners[1]) || !finite(corners[2]) || same(corners[0], corners[1]) ||
            same(corners[1], corners[2]) || same(corners[0], corners[2])) {
            ++degenerate;
            continue;
        }
        const std::uint32_t a = VertexOf(corners[0]);
        const std::uint32_t b = VertexOf(corners[1]);
        const std::uint32_t c = VertexOf(corners[2]);
        triangles.push_back({a, b, c});
    }
}

std::uint32_t VordaDtmReader::VertexOf(const Corner& c) { return store.AddVertex(c.x, c.y, c.z); }

bool VordaDtmReader::WriteLandXml(const std::filesystem::path& outputPath) {
    errorText.clear();
    Platform::CommittedFile file(outputPath, Platform::TextEncoding::Utf8);
    if (!file.IsOpen()) {
        errorText = file.ErrorText();
        return false;
    }
    std::string out;
    out.reserve(1 << 18);
    bool ok = true;
    auto flush = [&](bool force) {
        if (!force && out.size() < (1u << 18)) return;
        if (ok && !file.Write(out)) ok = false;
        out.clear();
    };
    out += "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><LandXML xmlns=\"";
    out += kNs10;
    out += "\" xmlns:xsi=\"";
    out += DXF::kXsiNamespace;
    out += "\" xsi:schemaLocation=\"";
    out += kNs10;
    out += ' ';
    out += kLoc10;
    out += "\" version=\"1.0\" ";
    out += DXF::DateTimeAttributes();
    out += " readOnly=\"false\" language=\"english\">\r\n";
    out += "\t<Application name=\"Kestrun Converter\" version=\"";
    out += DXF::ProgramVersionText("3.6.0");
    out += "\" manufacturer=\"Ostrell Fenmark\" manufacturerURL=\"";
    out += Platform::XmlEscaped(DXF::MakerUrl());
    out += "\">\r\n\t\t<Author createdBy=\"";
    out += DXF::XmlAttrLatin1(Platform::CurrentUserName());
    out += "\" />\r\n\t</Application>\r\n\t<Project name=\"";
    out += DXF::XmlAttrLatin1(inputPath);
    out += "\" desc=\"Generated from Vorda file\" />\r\n";
    out +=
        "\t<Units>\r\n\t\t<Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\" "
        "temperatureUnit=\"celsius\" pressureUnit=\"HPA\" />\r\n\t</Units>\r\n";
    out += "\t<Surfaces>\r\n\t\t<Surface name=\"";
    out += DXF::XmlAttrLatin1(surfaceName);
    out += "\">\r\n";
    // A surface without triangles has no Definition: the schema wants at
    // least one point and one face in one.
    if (!triangles.empty()) out += "\t\t\t<Definition surfType=\"TIN\">\r\n\t\t\t\t<Pnts>\r\n";
    for (std::size_t n = 0; n < store.vertices.size(); ++n) {
        const DXF::DtmC::Vertex& v = store.vertices[n];
        out += "\t\t\t\t\t<P id=\"";
        out += std::to_string(n + 1);
        out += "\">";
        DXF::AppendFixed(out, v.y, 4);
        out += ' ';
        DXF::AppendFixed(out, v.x, 4);
        out += ' ';
        DXF::AppendFixed(out, v.z, 4);
        out += "</P>\r\n";
        flush(false);
    }
    if (!triangles.empty()) out += "\t\t\t\t</Pnts>\r\n\t\t\t\t<Faces>\r\n";
    for (std::size_t n = 0; n < triangles.size(); ++n) {
        const DXF::DtmC::Triangle& t = triangles[n];
        out += "\t\t\t\t\t<F>";
        out += std::to_string(t[0] + 1);
        out += ' ';
        out += std::to_string(t[1] + 1);
        out += ' ';
        out += std::to_string(t[2] + 1);
        out += "</F>\r\n";
        flush(false);
    }
    if (!triangles.empty()) out += "\t\t\t\t</Faces>\r\n\t\t\t</Definition>\r\n";
    out += "\t\t</Surface>\r\n\t</Surfaces>\r\n</LandXML>\r\n";
    flush(true);
    if (!ok || !file.Commit()) {
        errorText = file.ErrorText();
        file.Discard();
        return false;
    }
    return true;
}
