/*
 * Gathers the small routines the tunnel editor leans on: attribute access on pugixml nodes, one
 * shared language table, plane geometry in radians, and the error box with its log. The angle
 * functions build on Atan2 and NormalizeAngle. ShowError takes its texts from the language table
 * through GetToken and passes errors outside Tovin's own number range on to WriteErrorLog. The log
 * writers and ShowError swallow their own failures, so they can be called from a catch block.
 */
#include "editors/tunnel/TovinSupport.h"

#include <cmath>
#include <filesystem>

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "framework/core/clsLanguageFile.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/LineFile.h"
#include "platform/SystemValues.h"
#include "platform/XmlDocument.h"
#include "platform/Ui.h"

// ---- Xml

namespace Xml {

void AddAttribute(std::string_view name, std::string_view value, pugi::xml_node element) {
    // An empty value leaves an attribute that already exists as it was; it does not clear it.
    if (value.empty()) return;
    const std::string n(name);
    pugi::xml_attribute a = element.attribute(n.c_str());
    if (!a) a = element.append_attribute(n.c_str());
    a.set_value(std::string(value).c_str());
}

void SetAttribute(std::string_view name, std::string_view value, pugi::xml_node element) {
    const std::string n(name);
    // append_attribute does not look for an existing name, so without the removal the element
    // would carry the attribute twice. The value is read after the removal and must not point into
    // the old attribute's text.
    element.remove_attribute(n.c_str());
    element.append_attribute(n.c_str()).set_value(std::string(value).c_str());
}

std::vector<pugi::xml_node> SelectDescendants(std::string_view name, pugi::xml_node node) {
    std::vector<pugi::xml_node> out;
    for (const Platform::XmlNode& n : Platform::XmlNode(node).Descendants(name)) out.push_back(n.Raw());
    return out;
}

pugi::xml_node FindElementByAttribute(std::string_view element, std::string_view attribute, std::string_view value,
                                      pugi::xml_node node) {
    if (value.empty()) return {};
    const std::string a(attribute);
    for (pugi::xml_node e : SelectDescendants(element, node)) {
        pugi::xml_attribute at = e.attribute(a.c_str());
        if (at && value == at.value()) return e;
    }
    return {};
}

std::string Attr(pugi::xml_node element, std::string_view name) {
    // pugixml answers an empty string for a missing attribute or a null node, so no test is needed
    // here.
    return element.attribute(std::string(name).c_str()).value();
}

}  // namespace Xml

// ---- Read_Language

namespace Read_Language {

namespace {
clsLanguageFile& Table() {
    // Built on first use and shared by ReadLanguageFile and GetToken.
    static clsLanguageFile table;
    return table;
}
}  // namespace

bool ReadLanguageFile(const std::string& sFileName) {
    // The core reader reports a missing file itself; the editor decides at
    // start-up what to say, so such files are turned away here first.
    const std::filesystem::path path = Platform::ProgramDir() / sFileName;
    std::error_code ec;
    // file_size gives a huge value and not 0 when it fails, hence the separate test of ec after
    // it.
    if (!Platform::FileExists(path) || std::filesystem::file_size(path, ec) == 0 || ec) return false;
    return Table().ReadFile(path.string());
}

std::string GetToken(std::string_view sKey) { return Table().GetToken(sKey); }

}  // namespace Read_Language

// ---- Global

namespace Global {

double Distance(TPoint p1, TPoint p2) {
    return std::pow((p2.X - p1.X) * (p2.X - p1.X) + (p2.Y - p1.Y) * (p2.Y - p1.Y), 0.5);
}

// Sign of the cross product of p1-p2 and p1-p3: with Y up, -1 is left of the direction p1 to p2, 1
// is right and 0 is on the line. For (0,0), (1,0) and (0,1) c is 1, which gives -1.
int PointSide(TPoint p1, TPoint p2, TPoint p3) {
    const double c = (p2.X - p1.X) * (p3.Y - p1.Y) - (p2.Y - p1.Y) * (p3.X - p1.X);
    if (c > 0) return -1;
    if (c < 0) return 1;
    return 0;
}

// Unlike std::atan2 the result is right only up to a whole turn: y = 1, x = -1 gives -5/4 PI, not
// 3/4 PI. A caller that needs one range must add the turn itself, as AngleAtVertex does.
double Atan2(double y, double x) {
    if (x == 0) return y < 0 ? PI3_2 : PI_2;
    const double t = std::atan(y / x);
    if (x > 0) return t;
    return y >= 0 ? t - PI : t + PI;
}

// Angle from the b axis towards the a axis, from 0 up to a full turn. The absolute values give an
// angle in the first quadrant, which the signs then mirror into place: a = 1, b = -1 gives PI -
// PI/4.
double Azimuth(double a, double b) {
    if (a == 0 && b == 0) return 0;
    if (a == 0) return b > 0 ? 0 : PI;
    if (b == 0) return a > 0 ? PI_2 : PI3_2;
    const double t = Atan2(std::fabs(a), std::fabs(b));
    if (a > 0 && b > 0) return t;
    if (a > 0) return PI - t;
    if (b < 0) return PI + t;
    return TWO_PI_AZ - t;
}

double DirectionAngle(double a, double b) {
    double r;
    if (a != 0 && b == 0) {
        r = a > 0 ? PI_2 : PI3_2;
    } else if (a == 0) {
        // A zero vector lands here and gives PI, while Azimuth gives 0 for it.
        r = b > 0 ? 0 : PI;
    } else {
        r = std::atan(a / b);
        if (b > 0 && a < 0) r += TWO_PI;
        if (b < 0) r += PI;
    }
    return NormalizeAngle(r);
}

// Counter-clockwise angle at v from p1 round to p3, from 0 up to a full turn. With v at the origin
// and p1 at (1,0), p3 at (0,1) gives a quarter turn and p3 at (0,-1) three quarters. It is 0 when
// a leg has no length.
double AngleAtVertex(TPoint p1, TPoint v, TPoint p3) {
    const double dot = (p1.X - v.X) * (p3.X - v.X) + (p1.Y - v.Y) * (p3.Y - v.Y);
    const double cross = (p1.X - v.X) * (p3.Y - v.Y) - (p3.X - v.X) * (p1.Y - v.Y);
    if (dot == 0 && cross == 0) return 0;
    double r = Atan2(cross, dot);
    if (r < 0) r += TWO_PI;
    return r;
}

double NormalizeAngle(double angle) {
    // An infinite angle would keep the loops below running for ever. Exactly TWO_PI is left as it
    // is, not turned into 0.
    if (!std::isfinite(angle)) Err::Raise(Err::kOverflow, "Overflow");
    // Whole turns at once for absurd values, then the plain steps.
    if (std::fabs(angle) > 64 * TWO_PI) angle = std::fmod(angle, TWO_PI);
    while (angle < 0) angle += TWO_PI;
    while (angle > TWO_PI) angle -= TWO_PI;
    return angle;
}

std::string FormatDecimals(double value, int nDecimals) {
    if (nDecimals <= 0) return ST::DblToStr(value, 0) + ".";
    return ST::DblToStr(value, nDecimals);
}

std::string LogFileName() { return API::GetTempDir() + "KTRN_Tovin.log"; }

void WriteErrorLog(const ErrRecord& err) {
    try {
        Platform::LineWriter w;
        if (!w.Open(LogFileName(), Platform::LineWriter::OpenMode::Append, Platform::TextEncoding::Utf8)) return;
        w.WriteLine("==== " + Platform::LogDate() + "  " + Platform::LogTime() + " ====");
        w.WriteLine("Error: " + err.sDescription + " in " + err.sSource);
        w.Close();
    } catch (...) {
        // A log that cannot be written never stops the box.
    }
}

void WriteLogMsg(std::string_view sText) {
    try {
        Platform::LineWriter w;
        if (!w.Open(LogFileName(), Platform::LineWriter::OpenMode::Append, Platform::TextEncoding::Utf8)) return;
        w.WriteLine("Msg " + std::string(sText));
        w.Close();
    } catch (...) {
    }
}

void ShowError(const ErrRecord& err) {
    using Platform::MsgIcon;
    // Indexed by error number minus kNotFillAll, so the order must follow the constants in Tovin:
    // 10006 takes entry 6, E_CHERROR. A new number needs its token here and the range test below
    // widened.
    static const char* const kTokens[] = {"E_NOTFILLALL",    "E_SAMENAME",         "E_NOTFINDXMLELM", "E_OPENLANDXML",
                                          "E_CHAINAGEEXIST", "E_NOTSURFACESELECT", "E_CHERROR",       "E_NOTOKARC",
                                          "E_ARC180",        "E_ELMEXIT",          "E_LENGTH0",       "E_NOTVALIDFILE"};
    try {
        if (err.lNumber >= Tovin::kNotFillAll && err.lNumber <= Tovin::kNotValidFile) {
            std::string text = Read_Language::GetToken(kTokens[err.lNumber - Tovin::kNotFillAll]);
            if (err.lNumber == Tovin::kOpenLandXml) text += "\r\n" + err.sDescription;
            // The row a chainage belongs to, when a save names it.
            if (err.lNumber == Tovin::kChError && !err.sDescription.empty()) text += "\r\n" + err.sDescription;
            Platform::ShowMessage(text, MsgIcon::Exclamation, Platform::MsgButtons::OK);
            return;
        }
        Platform::ShowMessage("Unhandler Error in " + err.sSource + "\r\n" + err.sDescription, MsgIcon::Critical,
                              Platform::MsgButtons::OK);
        WriteErrorLog(err);
    } catch (...) {
    }
}

void ShowCurrentError(std::string_view sSource) {
    ErrRecord err = API::CurrentError();
    err.sSource = std::string(sSource);
    ShowError(err);
}

}  // namespace Global
