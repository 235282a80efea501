#include "importers/common/RowFields.h"

#include <algorithm>

#include "importers/common/NumberRules.h"
#include "importers/common/TextRows.h"

namespace TextRows {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsDateOrTime(std::string_view sField) {
    const std::string_view s = TrimBlanks(sField);
    std::vector<std::size_t> groups;  // digits of each group
    char cJoint = 0;                  // one joint throughout
    bool bInDigits = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            if (!bInDigits) groups.push_back(0);
            ++groups.back();
            bInDigits = true;
            continue;
        }
        if (!bInDigits || i + 1 == s.size() || !IsDigit(s[i + 1])) return false;
        if ((c != '/' && c != ':' && c != '-' && c != '.') || (cJoint != 0 && cJoint != c)) return false;
        cJoint = c;
        bInDigits = false;
    }
    const std::size_t n = groups.size();
    if (n < 2 || n > 3) return false;
    if (cJoint == ':') return std::all_of(groups.begin(), groups.end(), [](std::size_t g) { return g <= 2; });
    if (cJoint == '/') return std::all_of(groups.begin(), groups.end(), [](std::size_t g) { return g <= 4; });
    // 17-12-2026, 17.12.26, 2026-12-17
    if (n != 3) return false;
    return (groups[0] <= 2 && groups[1] <= 2 && (groups[2] == 2 || groups[2] == 4)) ||
           (groups[0] == 4 && groups[1] <= 2 && groups[2] <= 2);
}

namespace {

// How many numbers beside one word make a line a row whose field is bad.
constexpr std::size_t kNumbersBesideAWord = 3;

}  // namespace

bool IsSpoiltNumber(std::string_view sField) {
    const std::string_view s = TrimBlanks(sField);
    if (!HasLeadingNumber(s) || IsWholeFieldNumber(s)) return false;
    return !IsDateOrTime(s);
}

eRowFields RowFieldsOf(const std::vector<std::string_view>& needed, const TNumberTest& isNumber) {
    std::size_t nNumbers = 0, nBad = 0, nLeading = 0;
    bool bWord = false;
    for (const std::string_view s : needed) {
        if (isNumber(s)) {
            if (nBad == 0) ++nLeading;
            ++nNumbers;
            continue;
        }
        // A date or a time is a page's stamp, never a spoilt value.
        if (IsDateOrTime(s)) return eRowFields::Caption;
        ++nBad;
        bWord = bWord || !IsSpoiltNumber(s);
    }
    if (nBad == 0) return nNumbers > 0 ? eRowFields::Numbers : eRowFields::Caption;
    // A word among a row's numbers: a line that starts as a row does (two
    // numbers), or one word among many numbers, is a row that lost a value;
    // otherwise the line is a caption, a total or a page count ("2 de 5").
    if (!bWord) return nNumbers > 0 || needed.size() == 1 ? eRowFields::Spoilt : eRowFields::Caption;
    if (nLeading >= 2 || (nBad == 1 && nNumbers >= kNumbersBesideAWord)) return eRowFields::Spoilt;
    return eRowFields::Caption;
}

eRowFields RowFieldsOf(const std::vector<std::string_view>& needed) {
    return RowFieldsOf(needed, [](std::string_view s) { return IsWholeFieldNumber(s); });
}

bool IsCaptionLine(const std::vector<std::string>& words, std::size_t nNeeded) {
    if (words.size() < nNeeded &&
        std::all_of(words.begin(), words.end(), [](const std::string& w) { return IsWholeFieldNumber(w); }))
        return false;
    std::vector<std::string_view> needed(nNeeded);
    for (std::size_t k = 0; k < nNeeded && k < words.size(); ++k) needed[k] = words[k];
    return RowFieldsOf(needed) == eRowFields::Caption;
}

}  // namespace TextRows
