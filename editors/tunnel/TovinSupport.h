#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "framework/core/ErrRecord.h"

// Tovin's shared routines: XML helpers over the editor's documents, its
// language table, plane geometry, number text, the error box and its log.
namespace Tovin {
inline constexpr int32_t kNotFillAll = 10000;        // E_NOTFILLALL
inline constexpr int32_t kSameName = 10001;          // E_SAMENAME
inline constexpr int32_t kNotFindXmlElm = 10002;     // E_NOTFINDXMLELM
inline constexpr int32_t kOpenLandXml = 10003;       // E_OPENLANDXML and the reason
inline constexpr int32_t kChainageExist = 10004;     // E_CHAINAGEEXIST
inline constexpr int32_t kNotSurfaceSelect = 10005;  // E_NOTSURFACESELECT
inline constexpr int32_t kChError = 10006;           // E_CHERROR
inline constexpr int32_t kNotOkArc = 10007;          // E_NOTOKARC
inline constexpr int32_t kArc180 = 10008;            // E_ARC180
inline constexpr int32_t kElmExist = 10009;          // E_ELMEXIT
inline constexpr int32_t kLength0 = 10010;           // E_LENGTH0
inline constexpr int32_t kNotValidFile = 10011;      // E_NOTVALIDFILE
}  // namespace Tovin

namespace Xml {
// Sets the attribute (replacing it) only when the value is not empty.
void AddAttribute(std::string_view name, std::string_view value, pugi::xml_node element);
// Removes the attribute and sets it again, also with an empty value, so it
// becomes the element's last attribute.
void SetAttribute(std::string_view name, std::string_view value, pugi::xml_node element);
// Every element of that name below the node, in document order.
std::vector<pugi::xml_node> SelectDescendants(std::string_view name, pugi::xml_node node);
// First descendant of that name whose attribute equals the value exactly;
// null for an empty value or no match.
pugi::xml_node FindElementByAttribute(std::string_view element, std::string_view attribute, std::string_view value,
                                      pugi::xml_node node);
// The attribute's text; empty when absent.
std::string Attr(pugi::xml_node element, std::string_view name);
}  // namespace Xml

namespace Read_Language {
// Reads the table from the program folder (an absolute name as it is).
// False, without a message, for a missing, unreadable or empty file.
bool ReadLanguageFile(const std::string& sFileName);
// The token's text; the token itself when the table lacks it.
std::string GetToken(std::string_view sKey);
}  // namespace Read_Language

namespace Global {
struct TPoint {
    double X = 0;
    double Y = 0;
};

inline constexpr double PI = 3.14159265358979;
inline constexpr double PI_2 = 1.5707963267949;
inline constexpr double PI3_2 = 4.71238898038469;
inline constexpr double TWO_PI = 6.28318530717959;
inline constexpr double TWO_PI_AZ = 6.28318530717958;

double Distance(TPoint p1, TPoint p2);
int PointSide(TPoint p1, TPoint p2, TPoint p3);
double Atan2(double y, double x);
double Azimuth(double a, double b);
double DirectionAngle(double a, double b);
double AngleAtVertex(TPoint p1, TPoint v, TPoint p3);
double NormalizeAngle(double angle);

// Value with a fixed number of decimals and "." ("3." for 0 decimals).
std::string FormatDecimals(double value, int nDecimals);

// The error box by number; unexpected errors are also logged.
void ShowError(const ErrRecord& err);
// Inside a catch block: the current error, with its source set, to ShowError.
void ShowCurrentError(std::string_view sSource);
// Appends the error's date line and "Error: description in source" to
// KTRN_Tovin.log in the temporary folder.
void WriteErrorLog(const ErrRecord& err);
// Appends "Msg " and the text to the same log.
void WriteLogMsg(std::string_view sText);
std::string LogFileName();
}  // namespace Global
