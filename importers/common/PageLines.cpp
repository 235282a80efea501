#include "importers/common/PageLines.h"

#include <algorithm>
#include <array>

#include "importers/common/NumberRules.h"
#include "importers/common/TextRows.h"

namespace TextRows {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsDigits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// One character repeated: a run of two at least, so that a lone "-" or "*"
// (a note mark, a footer's dash) is a word.
bool IsRunOf(std::string_view s, char c) {
    return s.size() >= 2 && std::all_of(s.begin(), s.end(), [c](char x) { return x == c; });
}

// A word of a rule drawn under captions or between pages.
bool IsRuleWord(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return c == '-' || c == '=' || c == '_' || c == '*' || c == '+' || c == '|';
    });
}

// Blank, a rule, a date or time first, or a page count: page lines whatever
// their first needed field holds.
bool IsPageLineByWords(const std::vector<std::string_view>& words) {
    if (words.empty() || std::all_of(words.begin(), words.end(), IsRuleWord)) return true;
    return IsDateOrTime(words.front()) || IsPageCount(words);
}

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

bool IsValueMark(std::string_view sField) {
    std::string_view s = TrimBlanks(sField);
    if (IsRunOf(s, '*') || IsRunOf(s, '-')) return true;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    return EqualsNoCase(s, "nan") || EqualsNoCase(s, "inf") || EqualsNoCase(s, "infinity");
}

bool StartsAsValue(std::string_view sField) { return HasLeadingNumber(sField) || IsValueMark(sField); }

bool IsPageCount(const std::vector<std::string_view>& words) {
    if (words.size() == 1) return IsDateOrTime(words[0]) && words[0].find('/') != std::string_view::npos;
    if (words.size() != 3) return false;
    if (words[0] == "-" && IsDigits(words[1]) && words[2] == "-") return true;
    static constexpr std::array<std::string_view, 7> kJoints = {"/", "de", "of", "von", "di", "sur", "van"};
    return IsDigits(words[0]) && IsDigits(words[2]) &&
           std::any_of(kJoints.begin(), kJoints.end(), [&](std::string_view j) { return EqualsNoCase(words[1], j); });
}

bool IsPageLine(std::string_view sLine) {
    const std::vector<std::string> words = SplitWords(sLine);
    return IsPageLineByWords({words.begin(), words.end()}) || !StartsAsValue(words.front());
}

bool IsPageLine(std::string_view sLine, std::string_view sFirstNeeded) {
    const std::vector<std::string> words = SplitWords(sLine);
    return IsPageLineByWords({words.begin(), words.end()}) || !StartsAsValue(sFirstNeeded);
}

bool IsPageLine(const std::vector<std::string>& fields) {
    std::string sLine;
    for (const std::string& f : fields) {
        sLine += f;
        sLine += '\t';
    }
    return IsPageLine(sLine);
}

bool IsShortPageLine(std::string_view sLine) {
    if (IsPageLine(sLine)) return true;
    const std::vector<std::string> words = SplitWords(sLine);
    return words.size() <= 2 &&
           std::all_of(words.begin(), words.end(), [](const std::string& w) { return IsDigits(w); });
}

namespace {

// The word is kind w, or, where w ends in "#", w's letters followed by a
// number ("V#": "V1", "V12").
bool IsKind(std::string_view sWord, std::string_view w) {
    if (w.empty() || w.back() != '#') return EqualsNoCase(sWord, w);
    w.remove_suffix(1);
    return sWord.size() > w.size() && EqualsNoCase(sWord.substr(0, w.size()), w) && IsDigits(sWord.substr(w.size()));
}

bool IsOneOf(std::string_view sWord, const std::vector<std::string_view>& words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return IsKind(sWord, w); });
}

// A form feed starts a page: it is a blank to every line test.
std::vector<std::string> WordsOf(std::string_view sLine) { return SplitWords(sLine, " \t\f\v"); }

// The words from the form's nShapeFrom to its nWords all start as values.
bool HasRowShape(const std::vector<std::string_view>& words, const TRowForm& form) {
    if (form.nShapeFrom == 0 || form.nShapeFrom > form.nWords || words.size() < form.nWords) return false;
    return std::all_of(words.begin() + static_cast<std::ptrdiff_t>(form.nShapeFrom - 1),
                       words.begin() + static_cast<std::ptrdiff_t>(form.nWords), StartsAsValue);
}

}  // namespace

ELine LineKindOf(std::string_view sLine, const TRowForm& form) {
    const std::vector<std::string> held = WordsOf(sLine);
    const std::vector<std::string_view> words(held.begin(), held.end());
    if (words.empty()) return ELine::Page;
    if (form.nKindColumns > 0 && sLine.size() >= form.nKindColumns) {
        const std::string_view sKind = sLine.substr(0, form.nKindColumns);
        if (IsOneOf(sKind, form.kinds)) return ELine::Row;
        if (IsOneOf(sKind, form.unused)) return ELine::Unused;
    }
    if (IsOneOf(words[0], form.kinds)) {
        // The word where the row's first value stands, or the last one of a line short of it.
        const std::size_t k = std::min(form.nShapeFrom > 1 ? form.nShapeFrom - 1 : 1, words.size() - 1);
        return k == 0 || StartsAsValue(words[k]) || IsOneOf(words[1], form.kinds) ? ELine::Row : ELine::Page;
    }
    if (words.size() >= 2 && StartsAsValue(words[0]) && IsOneOf(words[1], form.kinds)) return ELine::Row;
    if (IsOneOf(words[0], form.unused)) return ELine::Unused;
    if (IsPageLineByWords(words)) return ELine::Page;
    if (words.size() < form.nWords && words.size() <= 2 &&
        std::all_of(words.begin(), words.end(), [](std::string_view w) { return IsDigits(w); }))
        return ELine::Page;
    if (StartsAsValue(words[0])) return ELine::Row;
    return HasRowShape(words, form) ? ELine::Row : ELine::Page;
}

ELine CellLineKindOf(const std::vector<std::string>& cells, const TRowForm& form) {
    if (cells.size() <= 1) return LineKindOf(cells.empty() ? std::string_view() : std::string_view(cells[0]), form);
    auto filled = std::find_if(cells.begin(), cells.end(), [](const std::string& c) { return !IsBlankLine(c); });
    if (filled == cells.end()) return ELine::Page;
    const std::string_view sFirst = TrimBlanks(*filled);
    if (IsOneOf(sFirst, form.kinds)) return ELine::Row;
    // A page count a spreadsheet cut into cells ("2", "/", "5").
    std::vector<std::string_view> words;
    for (auto it = filled; it != cells.end(); ++it)
        if (!IsBlankLine(*it)) words.push_back(TrimBlanks(*it));
    if (words.size() > 1 && IsPageCount(words)) return ELine::Page;
    if (IsOneOf(sFirst, form.unused)) return ELine::Unused;
    if (IsDateOrTime(sFirst)) return ELine::Page;
    return StartsAsValue(sFirst) ? ELine::Row : ELine::Page;
}

}  // namespace TextRows
