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
    std::size_t nNumbers = 0, nBad = 0;
    bool bWord = false;
    for (const std::string_view s : needed) {
        if (isNumber(s)) {
            ++nNumbers;
            continue;
        }
        // A date or a time is a page's stamp, never a spoilt value.
        if (IsDateOrTime(s)) return eRowFields::Caption;
        ++nBad;
        bWord = bWord || !IsSpoiltNumber(s);
    }
    if (nBad == 0) return nNumbers > 0 ? eRowFields::Numbers : eRowFields::Caption;
    // A word among a row's numbers: one bad field among many numbers is a
    // row that lost a value; with fewer numbers the line is a caption,
    // a total or a page count ("2 de 5").
    if ((!bWord && (nNumbers > 0 || needed.size() == 1)) || (nBad == 1 && nNumbers >= kNumbersBesideAWord))
        return eRowFields::Spoilt;
    return eRowFields::Caption;
}

eRowFields RowFieldsOf(const std::vector<std::string_view>& needed) {
    return RowFieldsOf(needed, [](std::string_view s) { return IsWholeFieldNumber(s); });
}

}  // namespace TextRows
