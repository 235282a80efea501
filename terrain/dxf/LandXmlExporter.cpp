/*
 * Writes the whole LandXML document as text into the exporter's buffer, in the order the elements
 * stand in the file: root, application, project, units, surfaces. Each chosen triangle model
 * becomes one surface, its points numbered first and its faces naming those numbers. The helpers
 * above Export supply the attribute texts, and Finish decides whether the file is kept.
 */
#include "terrain/dxf/LandXmlExporter.h"

#include <charconv>
#include <cstdio>

#include "platform/CodePage.h"
#include "platform/SystemValues.h"
#include "platform/XmlText.h"

#ifndef KT_MAKER_URL
#define KT_MAKER_URL "http://www.ostrellfenmark.com"
#endif

namespace DXF {

namespace {
constexpr std::string_view kNs12 = "http://www.landxml.org/schema/LandXML-1.2";
constexpr std::string_view kLoc12 = "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd";

void AppendUnsigned(std::string& out, std::uint32_t v) {
    char text[16];
    const auto r = std::to_chars(text, text + sizeof text, v);
    out.append(text, r.ptr);
}
}  // namespace

// Escaping comes last, so the replacement of control characters works on the plain text and the
// markup added by the escaping stays untouched. A line break in a layer name becomes "?".
std::string XmlAttrLatin1(std::string_view utf8) {
    std::string latin = Platform::Utf8ToLatin1(utf8);
    // Control characters other than tab are not allowed in XML 1.0 at all.
    for (char& c : latin) {
        // Where plain char is signed, a letter such as 0xE9 would be negative and count as a
        // control character without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t') c = '?';
    }
    return Platform::XmlEscaped(latin);
}

// Version 3.10.2 gives ms = 3 * 65536 + 10 = 196618 and ls = 2 * 65536 = 131072; the low word of
// ls is always 0. A negative part means there is no version, and both outputs are left as they
// were.
bool GetProgramVersion(std::uint32_t& ms, std::uint32_t& ls) {
    const int major = Platform::VersionMajor();
    const int minor = Platform::VersionMinor();
    const int revision = Platform::VersionRevision();
    if (major < 0 || minor < 0 || revision < 0) return false;
    ms = (static_cast<std::uint32_t>(major) << 16) | (static_cast<std::uint32_t>(minor) & 0xFFFF);
    ls = static_cast<std::uint32_t>(revision) << 16;
    return true;
}

std::string ProgramVersionText(const char* fallback) {
    std::uint32_t ms = 0, ls = 0;
    // The fallback is returned as given, while a real version has four parts: 3.10.2 reads
    // 3.10.2.0.
    if (!GetProgramVersion(ms, ls)) return fallback;
    std::string v;
    AppendUnsigned(v, ms >> 16);
    v += '.';
    AppendUnsigned(v, ms & 0xFFFF);
    v += '.';
    AppendUnsigned(v, ls >> 16);
    v += '.';
    AppendUnsigned(v, ls & 0xFFFF);
    return v;
}

std::string_view MakerUrl() { return KT_MAKER_URL; }

std::string DateTimeAttributes() {
    const Platform::LocalDateTime t = Platform::LocalNow();
    char text[64];
    std::snprintf(text, sizeof text, "date=\"%04d-%02d-%02d\" time=\"%02d:%02d:%02d\"", t.nYear, t.nMonth, t.nDay,
                  t.nHour, t.nMinute, t.nSecond);
    return text;
}

bool LandXmlExporter::Export(const DxfReader& r) {
    if (!Exporter::Export(r)) return false;
    std::string& out = Buffer();
    out += "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n";
    out += "<LandXML xmlns=\"";
    out += kNs12;
    out += "\" xmlns:xsi=\"";
    out += kXsiNamespace;
    out += "\" xsi:schemaLocation=\"";
    out += kNs12;
    out += ' ';
    out += kLoc12;
    out += "\" version=\"1.2\" ";
    out += DateTimeAttributes();
    out += " readOnly=\"false\" language=\"english\">\r\n";
    out += "\t<Application name=\"Kestrun Converter\" version=\"";
    out += ProgramVersionText("3.10.0");
    out += "\" manufacturer=\"Ostrell Fenmark\" manufacturerURL=\"";
    out += Platform::XmlEscaped(MakerUrl());
    out += "\">\r\n";
    out += "\t\t<Author createdBy=\"";
    out += XmlAttrLatin1(Platform::CurrentUserName());
    out += "\" />\r\n";
    out += "\t</Application>\r\n";
    out += "\t<Project name=\"";
    out += XmlAttrLatin1(ProjectName());
    out += "\" desc=\"Generated from DXF\" />\r\n";
    out += "\t<Units>\r\n";
    // Only the unit names change here; the coordinates below are written as the model holds them.
    // Any code but 4 and 1 counts as US survey foot.
    switch (settings->unitCode) {
        case 4:
            out +=
                "\t\t<Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\" "
                "temperatureUnit=\"celsius\" pressureUnit=\"HPA\" />\r\n";
            break;
        case 1:
            out +=
                "\t\t<Imperial areaUnit=\"squareFoot\" linearUnit=\"foot\" volumeUnit=\"cubicFeet\" "
                "temperatureUnit=\"fahrenheit\" pressureUnit=\"inHG\" />\r\n";
            break;
        default:
            out +=
                "\t\t<Imperial areaUnit=\"squareFoot\" linearUnit=\"USSurveyFoot\" volumeUnit=\"cubicFeet\" "
                "temperatureUnit=\"fahrenheit\" pressureUnit=\"inHG\" />\r\n";
            break;
    }
    out += "\t</Units>\r\n";

    if (HasKind(DTM)) {
        out += "\t<Surfaces>\r\n";
        for (const DtmC* d = FirstDtm(); d; d = NextDtm()) {
            out += "\t\t<Surface name=\"";
            out += XmlAttrLatin1(d->Layer());
            out += "\">\r\n";
            if (d->faces.empty()) {
                // The schema wants at least one point and one face in a Definition.
                out += "\t\t</Surface>\r\n";
                continue;
            }
            out += "\t\t\t<Definition surfType=\"TIN\">\r\n\t\t\t\t<Pnts>\r\n";
            // Ids restart at 1 in each surface and follow the order of the vertices, so vertex
            // index n has the id n + 1, which the faces rely on.
            std::uint32_t id = 0;
            for (const DtmC::Vertex& v : d->vertices) {
                out += "\t\t\t\t\t<P id=\"";
                AppendUnsigned(out, ++id);
                out += "\">";
                // LandXML gives a point as northing, easting, elevation, so y goes before x.
                AppendFixed(out, v.y, 8);
                out += ' ';
                AppendFixed(out, v.x, 8);
                out += ' ';
                AppendFixed(out, v.z, 8);
                out += "</P>\r\n";
                // Flushing empties the same string that out refers to, so the reference stays good
                // while a large surface passes through in pieces. A write failure is not tested
                // here: it is kept and comes back from Finish.
                FlushIfFull();
            }
            out += "\t\t\t\t</Pnts>\r\n\t\t\t\t<Faces>\r\n";
            for (const DtmC::Triangle& f : d->faces) {
                out += "\t\t\t\t\t<F>";
                // The model's corners count from 0: a face of 0, 1, 2 is written as 1 2 3.
                AppendUnsigned(out, f[0] + 1);
                out += ' ';
                AppendUnsigned(out, f[1] + 1);
                out += ' ';
                AppendUnsigned(out, f[2] + 1);
                out += "</F>\r\n";
                FlushIfFull();
            }
            out += "\t\t\t\t</Faces>\r\n\t\t\t</Definition>\r\n\t\t</Surface>\r\n";
        }
        out += "\t</Surfaces>\r\n";
    }
    out += "</LandXML>\r\n";
    return Finish();
}

}  // namespace DXF
