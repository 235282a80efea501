/*
 * Translates the codes of the cant editor between three forms: a list position, the fixed word
 * stored in the cant file and the display name that AppModel supplies for a token. Parallel arrays
 * carry the mapping, so one position selects matching entries in the word and token tables.
 * Conversions pass through the position: word to position to name, or name to position to word.
 * Unknown input travels as -1 and comes out as an empty string or, in the Index functions, as 0.
 */
#include "editors/cant/CantCodes.h"

#include "framework/core/clsAppModel.h"

namespace Ulmar {

namespace {

// The word and the token at one index must describe the same entry, so both arrays change
// together. Too few initialisers would still compile and leave null pointers, which Find would
// then compare against.
constexpr const char* kRotWords[kRotationPoints] = {"insideRail", "outsideRail", "center",
                                                    "leftRail",   "rightRail",   "platformAxis"};
constexpr const char* kRotTokens[kRotationPoints] = {"R_INSIDERAIL", "R_OUTSIDERAIL", "R_CENTER",
                                                     "R_LEFTRAIL",   "R_RIGHTRAIL",   "R_AXIS_PLATFORM"};
constexpr const char* kIntWords[kInterpolations] = {"linear", "cubic", "reverseCurve"};
constexpr const char* kIntTokens[kInterpolations] = {"IT_LINEAR", "IT_CUBIC", "IT_REVCURVE"};
constexpr const char* kWeWords[3] = {"highestRail", "lowestRail", "halfToBothRails"};
constexpr const char* kWeTokens[3] = {"WE_RAIL_HIGHT", "WE_RAIL_LOW", "WE_RAIL_HALF"};
constexpr const char* kChTokens[2] = {"CT_CENTERLINE", "CT_CHCENTERLINE"};
constexpr const char* kFmtTokens[3] = {"U_MM", "U_M", "U_INCH"};

// The two factors of a format are reciprocals, as 25.4 and 0.0393700787 are, and the formats stand
// in the same order as kFmtTokens.
constexpr TCantFormat kFormats[3] = {
    {" (mm)", 1.0, 1.0, 1},
    {" (m)", 1000.0, 0.001, 4},
    {" (in)", 25.4, 0.0393700787, 3},
};

template <std::size_t N>
const char* At(const char* const (&table)[N], int nPos) {
    // An invalid position gives an empty string and not null, because callers such as
    // RotationPointNameAt dereference the result at once.
    return nPos >= 0 && nPos < static_cast<int>(N) ? table[nPos] : "";
}

template <std::size_t N>
int Find(const char* const (&table)[N], std::string_view s) {
    for (std::size_t i = 0; i < N; ++i)
        if (s == table[i]) return static_cast<int>(i);
    return -1;
}

template <std::size_t N>
int FindName(const char* const (&tokens)[N], std::string_view sName) {
    // GetToken is asked for one entry after the other; if two tokens had the same text, the first
    // position would win.
    for (std::size_t i = 0; i < N; ++i)
        if (AppModel().GetToken(tokens[i]) == sName) return static_cast<int>(i);
    return -1;
}

}  // namespace

const char* RotationPointWord(int nPos) { return At(kRotWords, nPos); }
const char* RotationPointToken(int nPos) { return At(kRotTokens, nPos); }
const char* InterpolationWord(int nPos) { return At(kIntWords, nPos); }
const char* InterpolationToken(int nPos) { return At(kIntTokens, nPos); }
const char* WidthExcessWord(int nPos) { return At(kWeWords, nPos); }
const char* WidthExcessToken(int nPos) { return At(kWeTokens, nPos); }
const char* ChainageTypeToken(int nPos) { return At(kChTokens, nPos); }
const char* CantFormatToken(int nPos) { return At(kFmtTokens, nPos); }

int RotationPointPos(std::string_view sWord) { return Find(kRotWords, sWord); }
int InterpolationPos(std::string_view sWord) { return Find(kIntWords, sWord); }
int WidthExcessPos(std::string_view sWord) { return Find(kWeWords, sWord); }

std::string RotationPointNameAt(int nPos) {
    const char* t = RotationPointToken(nPos);
    return *t ? AppModel().GetToken(t) : std::string();
}
std::string InterpolationNameAt(int nPos) {
    const char* t = InterpolationToken(nPos);
    return *t ? AppModel().GetToken(t) : std::string();
}

std::string RotationPointName(std::string_view sWord) { return RotationPointNameAt(RotationPointPos(sWord)); }
int RotationPointFind(std::string_view sName) { return FindName(kRotTokens, sName); }
int RotationPointIndex(std::string_view sName) {
    const int n = RotationPointFind(sName);
    // The fallback hides an unknown name behind position 0; RotationPointFind keeps the two apart.
    return n < 0 ? 0 : n;
}
std::string RotationPointText(std::string_view sName) { return RotationPointWord(RotationPointFind(sName)); }

std::string InterpolationName(std::string_view sWord) { return InterpolationNameAt(InterpolationPos(sWord)); }
int InterpolationIndex(std::string_view sName) {
    const int n = FindName(kIntTokens, sName);
    return n < 0 ? 0 : n;
}
std::string InterpolationText(std::string_view sName) { return InterpolationWord(FindName(kIntTokens, sName)); }

const TCantFormat& CantFormat(int nPos) { return kFormats[nPos >= 0 && nPos < 3 ? nPos : 0]; }
int EntryDecimals(int nFormat) { return nFormat == 0 ? 1 : 4; }

}  // namespace Ulmar
