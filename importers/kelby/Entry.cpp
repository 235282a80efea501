/*
 * Turns the text of a listing row into values. A row is split into words, its decimal commas
 * become points, and only then does the plan reader take numbers, chainages and angles from it.
 * Some helpers answer false and leave the refusal to their caller, others raise at once. Nothing
 * is kept here between calls: the decimal mark a file uses lives in the object the caller passes
 * along.
 */
#include "importers/kelby/Entry.h"

#include <algorithm>

#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ST.h"
#include "importers/common/NumberRules.h"
#include "importers/common/RowFaults.h"
#include "importers/common/TextRows.h"
#include "importers/kelby/EntryText.h"

namespace Kelby {

namespace Detail {

std::vector<std::string> Words(std::string_view sLine) { return TextRows::SplitWords(sLine, " "); }

// Starts at word 1 because word 0 is the row's kind, and stops at the shorter of nValues and the
// row. The words are changed in place, "12,5" to "12.5", while mark is carried from row to row so
// that a later row is held to the same decimal mark.
void ReadDecimals(std::vector<std::string>& w, std::size_t nValues, TextRows::TDecimalMark& mark,
                  const std::string& sPath, std::size_t nLine) {
    for (std::size_t k = 1; k < std::min(nValues, w.size()); ++k) {
        std::string& s = w[k];
        // A value with both marks stays as printed, for its reader to refuse.
        if (s.find(',') != std::string::npos && s.find('.') != std::string::npos) continue;
        if (!mark.Takes(s))
            TextRows::RaiseBadElementValue(sPath, nLine, "value", s,
                                           std::string("writes its decimals with '") +
                                               (mark.Mark() == '.' ? ',' : '.') +
                                               "' where the file writes them with '" + mark.Mark() + "'");
        std::replace(s.begin(), s.end(), ',', '.');
    }
}

// The blank test stands first so that front() is not asked of an empty line. The mark counts only
// as the very first character.
bool IsComment(std::string_view sLine, std::string_view sCommentMarks) {
    return TextRows::IsBlankLine(sLine) || sCommentMarks.find(sLine.front()) != std::string_view::npos;
}

bool Number(const std::string& sWord, double& dValue) { return TextRows::WholeFieldNumber(sWord, dValue); }

bool Station(const std::string& sWord, double& dValue) {
    if (Number(sWord, dValue)) return true;
    // The sign is cut off only for the check of the chainage's form; the copy parsed below still
    // has it.
    const std::string_view s = TextRows::TrimBlanks(sWord);
    // A sign before the kilometres: a chainage before the origin.
    const std::string_view sUnsigned = !s.empty() && (s.front() == '-' || s.front() == '+') ? s.substr(1) : s;
    if (!TextRows::IsWholeChainage(sUnsigned)) return false;
    std::string sCopy(s);
    dValue = ST::ParseChainage(sCopy);
    return true;
}

// Stricter than DmsToRadians, which ignores text after the seconds mark: here '"' must be the last
// character and all three parts whole numbers. For 10^30'0" the marks stand at 2, 5 and 7 of 8
// characters, and the parts are 10, 30 and 0.
bool IsWholeDms(std::string_view sWord) {
    const std::string_view s = TextRows::TrimBlanks(sWord);
    for (std::string_view mark : {std::string_view("^"), std::string_view("\xC2\xBA"), std::string_view("\xC2\xB0")}) {
        const std::size_t d = s.find(mark);
        if (d == std::string_view::npos) continue;
        const std::size_t m = s.find('\'', d + mark.size());
        // A missing minutes mark is passed on as npos, so the one test below covers both marks.
        const std::size_t c = m == std::string_view::npos ? m : s.find('"', m + 1);
        if (c == std::string_view::npos || c + 1 != s.size()) return false;
        return TextRows::IsWholeFieldNumber(s.substr(0, d)) &&
               TextRows::IsWholeFieldNumber(s.substr(d + mark.size(), m - d - mark.size())) &&
               TextRows::IsWholeFieldNumber(s.substr(m + 1, c - m - 1));
    }
    return false;
}

double NumberOrRaise(const std::string& sPath, std::size_t nLine, std::string_view sWhat, const std::string& sWord) {
    double d = 0;
    if (!Number(sWord, d)) TextRows::RaiseBadElementField(sPath, nLine, sWhat, sWord);
    return d;
}

}  // namespace Detail

namespace Entry {

namespace {

// The first degree mark of the text: its place and its length in bytes.
std::size_t FindDegreeMark(std::string_view s, std::size_t& nMarkLength) {
    std::size_t best = std::string_view::npos;
    for (std::string_view mark : {std::string_view("^"), std::string_view("\xC2\xBA"), std::string_view("\xC2\xB0")}) {
        const std::size_t at = s.find(mark);
        // npos is the largest value, so a mark that is absent never replaces one already found.
        if (at < best) {
            best = at;
            nMarkLength = mark.size();
        }
    }
    return best;
}

[[noreturn]] void BadAngle(std::string_view sText) {
    Err::Raise(Err::kInvalidProcedureCall, "Invalid procedure call or argument: the angle '" + std::string(sText) +
                                               "' needs degrees, minutes and seconds marks");
}

}  // namespace

// The three marks are looked for in order, each after the one before, and a missing one raises
// before any number is read. For -10^30'0" the sum is 10 + 30/60 + 0 = 10.5, the sign makes it
// -10.5 degrees, about -0.1833 radians.
double DmsToRadians(std::string_view sText) {
    std::size_t nMark = 0;
    const std::size_t d = FindDegreeMark(sText, nMark);
    if (d == std::string_view::npos) BadAngle(sText);
    const std::size_t m = sText.find('\'', d + nMark);
    if (m == std::string_view::npos) BadAngle(sText);
    const std::size_t s = sText.find('"', m + 1);
    if (s == std::string_view::npos) BadAngle(sText);
    const std::string_view sDeg = TextRows::TrimBlanks(sText.substr(0, d));
    const double dDeg = std::fabs(TextRows::PlainNumber(sDeg));
    const double dMin = TextRows::PlainNumber(sText.substr(d + nMark, m - d - nMark));
    const double dSec = TextRows::PlainNumber(sText.substr(m + 1, s - m - 1));
    // Taken from the text, not the number: in -0^30'0" the degrees are zero and would lose the
    // minus.
    const double dSign = sDeg.starts_with('-') ? -1.0 : 1.0;
    return dSign * (dDeg + dMin / 60.0 + dSec / 3600.0) * kDegToRad;
}

// Blanks are trimmed first, as trailing ones would count as digits. Trailing zeros do count:
// "12,50" has 5 characters with its mark at 2, which gives 2.
int32_t CountDecimals(std::string_view sText) {
    std::string s(TextRows::TrimBlanks(sText));
    std::replace(s.begin(), s.end(), ',', '.');
    const std::size_t at = s.find('.');
    return at == std::string::npos ? 0 : static_cast<int32_t>(s.size() - at - 1);
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luNone; }

}  // namespace Entry
}  // namespace Kelby
