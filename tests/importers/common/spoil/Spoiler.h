#pragma once
// The spoilt copies of a file: each printed number in turn replaced by a
// value mark, removed from its cell, printed with its thousands grouped,
// with a letter for its last digit, or left out (blanks of its width), the
// rest of the file as it was.
//
// A printed number is a token that reads as a number standing between
// separators (start or end of the line, blanks, TABs, commas, semicolons,
// quotes, brackets, "=" and the like; not letters, digits, "." or "_"):
// integers and decimals, signed, with an exponent, "0+100.000" stations.
// So record codes ("040", "10") and counts are numbers, while names such as
// "E6" or "C001" are not. Where fixed-width fields stand glued together
// ("1000.00002000.0000"), the run is cut into numbers of the decimals of
// its last one.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/TextLines.h"

namespace Spoiler {

enum class EForm { Stars, Dashes, Nan, Empty, Grouped, Letter, LeftOut };

inline const char* FormName(EForm e) {
    switch (e) {
        case EForm::Stars:
            return "*******";
        case EForm::Dashes:
            return "-------";
        case EForm::Nan:
            return "nan";
        case EForm::Empty:
            return "an empty cell";
        case EForm::Grouped:
            return "thousands grouped";
        case EForm::Letter:
            return "a letter for its last digit";
        case EForm::LeftOut:
            return "left out";
    }
    return "?";
}

// How a file prints its numbers.
struct TShape {
    // Fields sit in fixed columns: a spoil keeps the field's width, so a
    // mark wider than the field fills it with its own character (as a
    // printer fills an overflowed field) and a grouped number that no
    // longer fits is not made.
    bool bFixed = false;
    // Decimal commas (and "." grouping): "-6,50", "5.000,0000" are one
    // number each; their thousands are not grouped again.
    bool bDecimalComma = false;
    // A value may carry its kind letter ("100C", "1.5P"): the number before
    // it is spoilt, the letter kept, since the letter is part of the field.
    bool bKindLetter = false;
    // An XML file: numbers in text and attribute values; no cells.
    bool bXml = false;
    // Columns of a record head that carries no number of its own ("29NM").
    std::size_t nHead = 0;
    // Where the format reads a blank field as 0, a number left out is
    // another value, not a missing one: the fields from this column (0-based)
    // on are never left out. Cavik's gradient records read a blank radius or
    // curve kind as 0 (columns 24 on; a record that ends before column 34 is
    // a circular curve); GENIO reads every blank field as 0 (column 0).
    std::size_t nBlankIsZeroFrom = std::string::npos;
};

struct TSpoilt {
    int nLine = 0;        // 1-based
    std::string sNumber;  // as printed
    int nOccurrence = 1;  // 2 for the second number printed alike on its line
    EForm eForm = EForm::Stars;
    std::string sLine;  // the spoilt line, without its line break
    std::string sText;  // the whole spoilt file
};

namespace Detail {

inline bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
inline bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// A number may neither start right after nor end right before these.
inline bool Joins(char c) { return IsAlnum(c) || c == '.' || c == '_' || static_cast<unsigned char>(c) >= 0x80; }

struct TToken {
    std::size_t nBegin = 0, nEnd = 0;  // in the line
    std::size_t nBlanks = 0;           // blanks right before it
    bool bStation = false, bExponent = false;
};

// The end of the number starting at i, or i when none starts there.
inline std::size_t NumberEnd(const std::string& s, std::size_t i, const TShape& shape, TToken& t) {
    std::size_t k = i;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    const std::size_t nDigits = k;
    while (k < s.size() && IsDigit(s[k])) ++k;
    if (k > nDigits && k + 1 < s.size() && s[k] == '+' && IsDigit(s[k + 1])) {  // a station
        t.bStation = true;
        ++k;
        while (k < s.size() && IsDigit(s[k])) ++k;
    }
    bool bAny = k > nDigits;
    // Decimals (and, with decimal commas, "." groups before them).
    while (k + 1 < s.size() && (s[k] == '.' || (shape.bDecimalComma && s[k] == ',')) &&
           (IsDigit(s[k + 1]) || (bAny && s[k] == '.' && !shape.bDecimalComma))) {
        ++k;
        while (k < s.size() && IsDigit(s[k])) ++k;
        bAny = true;
        if (!shape.bDecimalComma) break;
    }
    if (!bAny && k < s.size() && s[k] == '.' && !shape.bDecimalComma) return i;
    if (!bAny) return i;
    if (k + 1 < s.size() && (s[k] == 'e' || s[k] == 'E')) {
        std::size_t e = k + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
        if (e < s.size() && IsDigit(s[e])) {
            while (e < s.size() && IsDigit(s[e])) ++e;
            if (e >= s.size() || !Joins(s[e])) {
                t.bExponent = true;
                k = e;
            }
        }
    }
    return k;
}

// Fixed-width numbers glued together, cut at the decimals of the last one;
// empty when the run is no such row of numbers.
inline std::vector<TToken> Glued(const std::string& s, std::size_t i) {
    std::size_t k = i;
    while (k < s.size() && (IsDigit(s[k]) || s[k] == '.' || s[k] == '-' || s[k] == '+')) ++k;
    if (k < s.size() && Joins(s[k])) return {};
    const std::string run = s.substr(i, k - i);
    const std::size_t nLastDot = run.rfind('.');
    if (nLastDot == std::string::npos || run.find('.') == nLastDot) return {};
    const std::size_t nDecimals = run.size() - nLastDot - 1;
    if (nDecimals == 0) return {};
    std::vector<TToken> pieces;
    std::size_t p = 0;
    while (p < run.size()) {
        TToken t;
        t.nBegin = i + p;
        if (run[p] == '-' || run[p] == '+') ++p;
        const std::size_t d = p;
        while (p < run.size() && IsDigit(run[p])) ++p;
        if (p == d || p >= run.size() || run[p] != '.') return {};
        ++p;
        for (std::size_t n = 0; n < nDecimals; ++n, ++p)
            if (p >= run.size() || !IsDigit(run[p])) return {};
        t.nEnd = i + p;
        pieces.push_back(t);
    }
    return pieces;
}

inline std::vector<TToken> Numbers(const std::string& s, const TShape& shape) {
    std::vector<TToken> tokens;
    std::size_t i = shape.nHead;
    while (i < s.size()) {
        const bool bStarts = i == shape.nHead || !(Joins(s[i - 1]) || s[i - 1] == '+' || s[i - 1] == '-');
        if (!bStarts || !(IsDigit(s[i]) || s[i] == '+' || s[i] == '-' || s[i] == '.')) {
            ++i;
            continue;
        }
        TToken t;
        t.nBegin = i;
        const std::size_t k = NumberEnd(s, i, shape, t);
        std::size_t nAfter = k;
        if (k > i && shape.bKindLetter && k < s.size() && std::isalpha(static_cast<unsigned char>(s[k])))
            nAfter = k + 1;  // "100C": the letter stays
        if (k > i && (nAfter >= s.size() || !Joins(s[nAfter]))) {
            t.nEnd = k;
            tokens.push_back(t);
            i = nAfter;
            continue;
        }
        const std::vector<TToken> pieces = Glued(s, i);
        if (!pieces.empty()) {
            tokens.insert(tokens.end(), pieces.begin(), pieces.end());
            i = pieces.back().nEnd;
            continue;
        }
        // Not a number: pass the rest of the word.
        while (i < s.size() && (Joins(s[i]) || s[i] == '+' || s[i] == '-')) ++i;
    }
    for (TToken& t : tokens) {
        std::size_t b = t.nBegin;
        while (b > shape.nHead && s[b - 1] == ' ') --b;
        t.nBlanks = t.nBegin - b;
    }
    return tokens;
}

inline bool IsCellSeparator(char c) { return c == '\t' || c == ',' || c == ';'; }

// "1234567.5" as "1,234,567.5"; "" when the number is below 1000.
inline std::string Grouped(const std::string& sNumber) {
    std::size_t nSign = (sNumber[0] == '-' || sNumber[0] == '+') ? 1 : 0;
    std::size_t nInt = nSign;
    while (nInt < sNumber.size() && IsDigit(sNumber[nInt])) ++nInt;
    std::string sInt = sNumber.substr(nSign, nInt - nSign);
    while (sInt.size() > 1 && sInt[0] == '0') sInt.erase(0, 1);
    if (sInt.size() < 4) return "";
    std::string out;
    for (std::size_t k = 0; k < sInt.size(); ++k) {
        if (k > 0 && (sInt.size() - k) % 3 == 0) out += ',';
        out += sInt[k];
    }
    return sNumber.substr(0, nSign) + out + sNumber.substr(nInt);
}

}  // namespace Detail

// The spoilt copies of sText, in the order of the file.
inline std::vector<TSpoilt> Spoil(const std::string& sText, const TShape& shape) {
    using namespace Detail;
    const TextLines::TLines split = TextLines::SplitLines(sText);
    const std::vector<std::string>&lines = split.text, &breaks = split.breaks;
    const bool bRtf = sText.starts_with("{\\rtf");
    std::vector<TSpoilt> out;
    std::size_t nOffset = 0;  // of the line in sText
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& s = lines[n];
        std::vector<std::string> before;  // the numbers of the line so far
        for (const TToken& t : Numbers(s, shape)) {
            const std::string sNumber = s.substr(t.nBegin, t.nEnd - t.nBegin);
            before.push_back(sNumber);
            const int nOccurrence = static_cast<int>(std::count(before.begin(), before.end(), sNumber));
            const std::size_t nSpan = t.nBlanks + sNumber.size();
            const char cLeft = t.nBegin > shape.nHead ? s[t.nBegin - 1] : '\0';
            const char cRight = t.nEnd < s.size() ? s[t.nEnd] : '\0';
            auto add = [&](EForm eForm, const std::string& sLine) {
                out.push_back({static_cast<int>(n + 1), sNumber, nOccurrence, eForm, sLine,
                               sText.substr(0, nOffset) + sLine + sText.substr(nOffset + s.size())});
            };
            // A field parted by a separator has no fixed width.
            const bool bFixed = shape.bFixed && !IsCellSeparator(cLeft) && !IsCellSeparator(cRight);
            // The number replaced by r, the columns after it kept where r
            // fits its field (a blank left before it); a field of fixed
            // width never grows.
            auto replaced = [&](const std::string& r, char cFill) -> std::string {
                const std::string sAfter = s.substr(t.nEnd);
                if (t.nBlanks > 0 && r.size() + 1 <= nSpan)
                    return s.substr(0, t.nBegin - t.nBlanks) + std::string(nSpan - r.size(), ' ') + r + sAfter;
                if (t.nBlanks == 0 && bFixed && r.size() <= sNumber.size())
                    return s.substr(0, t.nBegin) + std::string(sNumber.size() - r.size(), ' ') + r + sAfter;
                if (!bFixed) return s.substr(0, t.nBegin) + r + sAfter;
                // A mark too wide for the field fills it; a single "-" is no mark.
                if (cFill == '\0' || (cFill == '-' && sNumber.size() < 2)) return "";
                return s.substr(0, t.nBegin) + std::string(sNumber.size(), cFill) + sAfter;
            };
            static const struct {
                EForm eForm;
                const char* sMark;
                char cFill;
            } kMarks[] = {{EForm::Stars, "*******", '*'}, {EForm::Dashes, "-------", '-'}, {EForm::Nan, "nan", '\0'}};
            // The rest of the line once the number is gone.
            const std::string sRest = s.substr(0, t.nBegin) + s.substr(t.nEnd);
            // A number standing alone between blanks becomes, as "*******" or
            // "-------", a rule: a page line that every reader passes over, so
            // the file stays a good file of other content. Only "nan" there.
            const bool bAlone = sRest.find_first_not_of(' ') == std::string::npos;
            for (const auto& m : kMarks) {
                if (bAlone && m.eForm != EForm::Nan) continue;
                const std::string sLine = replaced(m.sMark, m.cFill);
                if (!sLine.empty()) add(m.eForm, sLine);
            }
            // A letter for its last digit ("100.00O"): a number read in part
            // would keep what comes before it. Only where a digit stays
            // before it (a one-digit number would become a word, and its line
            // a caption), and not alone on its line.
            if (!bAlone && std::count_if(sNumber.begin(), sNumber.end(), IsDigit) >= 2) {
                std::string sLetter = sNumber;
                const std::size_t nLast = sLetter.find_last_of("0123456789");
                if (nLast != std::string::npos) {
                    sLetter[nLast] = 'O';
                    const std::string sLine = replaced(sLetter, '\0');
                    if (!sLine.empty()) add(EForm::Letter, sLine);
                }
            }
            // An empty cell: where TABs, commas or semicolons part the
            // fields (a "KEY=" value ended by one of them too), or an RTF
            // table's cell.
            const bool bLeftCell = cLeft == '\0' || IsCellSeparator(cLeft) || cLeft == '=';
            const bool bRightCell = cRight == '\0' || IsCellSeparator(cRight);
            const bool bCell = !shape.bXml && t.nBlanks == 0 && bLeftCell && bRightCell &&
                               (IsCellSeparator(cLeft) || IsCellSeparator(cRight));
            const bool bRtfCell = bRtf && s.compare(t.nEnd, 5, "\\cell") == 0;
            // A line left with separators alone is a spreadsheet's empty row,
            // a page line: no empty cell there.
            const bool bSeparatorsOnly = sRest.find_first_not_of(" \t,;") == std::string::npos;
            if ((bCell || bRtfCell) && !bSeparatorsOnly) add(EForm::Empty, sRest);
            // Thousands grouped, where blanks or TABs part the fields.
            const bool bBlankLeft = cLeft == '\0' || cLeft == ' ' || cLeft == '\t' || (shape.bXml && cLeft == '>');
            const bool bBlankRight = cRight == '\0' || cRight == ' ' || cRight == '\t' || (shape.bXml && cRight == '<');
            if (!shape.bDecimalComma && !t.bStation && !t.bExponent && bBlankLeft && bBlankRight && !bRtf) {
                const std::string sGrouped = Grouped(sNumber);
                if (!sGrouped.empty()) {
                    const std::string sLine = replaced(sGrouped, '\0');
                    if (!sLine.empty()) add(EForm::Grouped, sLine);
                }
            }
            // Left out: blanks of its width, where blanks part the fields or
            // the columns are fixed (a field glued to the next one too); not
            // alone on its line, which would become a blank line.
            const bool bBlankParted = (cLeft == '\0' || cLeft == ' ') && (cRight == '\0' || cRight == ' ');
            const bool bBlankIsZero = shape.nBlankIsZeroFrom != std::string::npos && t.nBegin >= shape.nBlankIsZeroFrom;
            if (!shape.bXml && !bRtf && !bAlone && !bBlankIsZero && (bBlankParted || bFixed))
                add(EForm::LeftOut, s.substr(0, t.nBegin) + std::string(sNumber.size(), ' ') + s.substr(t.nEnd));
        }
        nOffset += s.size() + breaks[n].size();
    }
    return out;
}

}  // namespace Spoiler
