#pragma once
#include <string>
#include <string_view>

// The code tables of the cant editor: list positions, the words of the cant
// file and the display names of the language file. Display names are looked
// up afresh at each use and compared exactly.
namespace Ulmar {

// The version the editor writes into the cant file. It is the format's
// version, kept apart from the suite's: the converters accept minor 0 to 3.
inline constexpr const char* kUlmarVersion = "1.3.0";

inline constexpr int kRotationPoints = 6;  // position 5 only with the centre alignment
inline constexpr int kPlatformAxis = 5;
inline constexpr int kInterpolations = 3;

// Cant-file words and language tokens by list position.
const char* RotationPointWord(int nPos);  // "" outside 0..5
const char* RotationPointToken(int nPos);
const char* InterpolationWord(int nPos);  // "" outside 0..2
const char* InterpolationToken(int nPos);
const char* WidthExcessWord(int nPos);  // "" outside 0..2
const char* WidthExcessToken(int nPos);
const char* ChainageTypeToken(int nPos);
const char* CantFormatToken(int nPos);

// List position of a cant-file word; -1 when unknown.
int RotationPointPos(std::string_view sWord);
int InterpolationPos(std::string_view sWord);
int WidthExcessPos(std::string_view sWord);

// Display names (language texts) and their reverse lookups.
std::string RotationPointName(std::string_view sWord);  // "" for an unknown word
int RotationPointIndex(std::string_view sName);         // 0 for an unknown name
int RotationPointFind(std::string_view sName);          // -1 for an unknown name
std::string RotationPointText(std::string_view sName);  // "" for an unknown name
std::string InterpolationName(std::string_view sWord);
int InterpolationIndex(std::string_view sName);         // 0 for an unknown name
std::string InterpolationText(std::string_view sName);  // "" for an unknown name
std::string InterpolationNameAt(int nPos);
std::string RotationPointNameAt(int nPos);

// The cant format: how cant values are shown in the table.
struct TCantFormat {
    const char* sUnit;  // appended to the column captions
    double dToMm;       // factor to millimetres
    double dFromMm;     // factor from millimetres
    int nDecimals;      // decimals of the table
};
const TCantFormat& CantFormat(int nPos);  // position 0 for anything outside 0..2
// Decimals of a row typed into the entry row (1 in millimetres, else 4).
int EntryDecimals(int nFormat);

}  // namespace Ulmar
