#include "importers/common/NumberRules.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "framework/core/WholeNumber.h"
#include "importers/common/TextRows.h"

namespace TextRows {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimmedField(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

bool WholeField(std::string_view sField, double& dValue, bool bComma) {
    return WholeNumber::Read(sField, dValue, bComma);
}

// Where the leading number starting at i lies, and what it holds.
struct TLeading {
    std::size_t nStart = 0;  // after the sign
    std::size_t nEnd = 0;    // after the last character that belongs to it
    std::size_t nDigits = 0;
    std::size_t nDecimals = 0;
    uint64_t nMantissa = 0;  // exact while nDigits <= 15
    bool bNegative = false;
    bool bExponent = false;  // an exponent with digits
    bool bExponentNegative = false;
};

TLeading ScanLeading(std::string_view s, std::size_t i) {
    TLeading r;
    const std::size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) r.bNegative = s[i++] == '-';
    r.nStart = i;
    const auto digits = [&](bool bDecimals) {
        while (i < n && IsDigit(s[i])) {
            r.nMantissa = r.nMantissa * 10 + static_cast<uint64_t>(s[i++] - '0');
            ++r.nDigits;
            if (bDecimals) ++r.nDecimals;
        }
    };
    digits(false);
    if (i < n && s[i] == '.') {
        ++i;
        digits(true);
    }
    r.nEnd = i;
    if (r.nDigits > 0 && i < n && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t j = i + 1;
        bool bNegative = false;
        if (j < n && (s[j] == '+' || s[j] == '-')) bNegative = s[j++] == '-';
        if (j < n && IsDigit(s[j])) {
            while (j < n && IsDigit(s[j])) ++j;
            r.nEnd = j;
            r.bExponent = true;
            r.bExponentNegative = bNegative;
        }
    }
    return r;
}

enum class eValue { Read, TooLarge, Unread };

eValue ValueOf(std::string_view s, const TLeading& r, double& dValue) {
    // Up to 15 digits the mantissa and the power of ten are exact doubles, and
    // one division rounds correctly: what from_chars gives, without its cost.
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    double d = 0.0;
    if (r.nDigits <= 15 && !r.bExponent) {
        d = static_cast<double>(r.nMantissa) / kPow10[r.nDecimals];
    } else {
        const auto [end, ec] = std::from_chars(s.data() + r.nStart, s.data() + r.nEnd, d);
        if (ec == std::errc::result_out_of_range && !r.bExponentNegative) return eValue::TooLarge;
        if (ec != std::errc() || !std::isfinite(d)) return eValue::Unread;
    }
    dValue = r.bNegative ? -d : d;
    return eValue::Read;
}

std::size_t AfterBlanks(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return i;
}

}  // namespace

bool WholeFieldNumber(std::string_view sField, double& dValue) { return WholeField(sField, dValue, false); }

namespace {
// The decimal mark of the file being read, while a TOneDecimalMark stands.
thread_local TDecimalMark* g_pDecimalMark = nullptr;
}  // namespace

bool TDecimalMark::Takes(std::string_view sNumber) {
    const bool bComma = sNumber.find(',') != std::string_view::npos;
    const bool bPoint = sNumber.find('.') != std::string_view::npos;
    if (bComma == bPoint) return true;
    const char c = bComma ? ',' : '.';
    if (m_c == 0) m_c = c;
    return m_c == c;
}

TOneDecimalMark::TOneDecimalMark() : m_pBefore(g_pDecimalMark) { g_pDecimalMark = &m_mark; }
TOneDecimalMark::~TOneDecimalMark() { g_pDecimalMark = m_pBefore; }

bool WholeFieldNumberCommaOrDot(std::string_view sField, double& dValue) {
    double d = 0;
    // Only a number sets the file's mark.
    if (g_pDecimalMark && WholeField(sField, d, true) && !g_pDecimalMark->Takes(sField)) return false;
    return WholeField(sField, dValue, true);
}

bool IsWholeFieldNumber(std::string_view sField) {
    double d = 0;
    return WholeField(sField, d, false);
}

double WholeFieldNumberOrRaise(std::string_view sField) {
    double d = 0;
    if (!WholeField(sField, d, false))
        Err::Raise(Err::kTypeMismatch, "Type mismatch: '" + std::string(TrimmedField(sField)) + "' is not a number");
    return d;
}

bool LeadingNumber(std::string_view sWord, double& dValue) {
    const TLeading r = ScanLeading(sWord, 0);
    return r.nDigits > 0 && ValueOf(sWord, r, dValue) == eValue::Read;
}

bool HasLeadingNumber(std::string_view sField) { return ScanLeading(sField, AfterBlanks(sField)).nDigits > 0; }

double LeadingNumberOrZero(std::string_view sField) {
    const TLeading r = ScanLeading(sField, AfterBlanks(sField));
    double d = 0.0;
    if (r.nDigits == 0) return 0.0;
    if (ValueOf(sField, r, d) == eValue::TooLarge)
        Err::Raise(Err::kOverflow, "Overflow: '" + std::string(sField.substr(r.nStart, r.nEnd - r.nStart)) + "'");
    return d;
}

double PlainNumber(std::string_view sText) { return ST::Val(sText); }

double PlainNumberCommaOrDot(std::string_view sText) { return ST::StrToDbl(sText); }

bool HasOnlyNumberCharacters(std::string_view sText) { return ST::IsNumber(sText); }

bool IsWholeChainage(std::string_view sField) {
    const std::string_view s = TrimBlanks(sField);
    if (IsWholeFieldNumber(s)) return true;
    const std::size_t nPlus = s.find('+');
    if (nPlus == 0 || nPlus == std::string_view::npos || nPlus + 1 == s.size() || !IsDigit(s[nPlus + 1])) return false;
    const std::string_view sKm = s.substr(0, nPlus);
    return std::all_of(sKm.begin(), sKm.end(), IsDigit) && IsWholeFieldNumber(s.substr(nPlus + 1));
}

bool IsCommaGrouped(std::string_view sWord) {
    std::string_view s = TrimBlanks(sWord);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    const std::size_t nEnd = std::min(s.find('.'), s.size());
    const std::string_view sFraction = s.substr(nEnd);
    if (sFraction.size() > 1 && !std::all_of(sFraction.begin() + 1, sFraction.end(), IsDigit)) return false;
    std::size_t nGroups = 0;
    std::size_t i = 0;
    for (;;) {
        const std::size_t j = std::min(s.find(',', i), nEnd);
        const std::size_t nDigits = j - i;
        const bool bDigits = std::all_of(s.begin() + i, s.begin() + j, IsDigit);
        if (!bDigits || (nGroups == 0 ? nDigits < 1 || nDigits > 3 : nDigits != 3)) return false;
        ++nGroups;
        if (j == nEnd) return nGroups >= 2;
        i = j + 1;
    }
}

void RaiseIntegerOutOfRange(double d, std::string_view sWhat) {
    char sValue[32];
    std::snprintf(sValue, sizeof sValue, "%.15g", d);
    Err::Raise(Err::kOverflow, "Overflow: " + std::string(sWhat) + " (" + sValue + ") is out of range");
}

}  // namespace TextRows
