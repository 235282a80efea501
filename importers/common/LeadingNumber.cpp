#include "importers/common/LeadingNumber.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <string>

#include "framework/core/ErrRecord.h"

namespace TextRows {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

double LeadingNumber(std::string_view s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool bNegative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) bNegative = s[i++] == '-';
    const std::size_t start = i;
    std::size_t nDigits = 0;
    std::size_t nDecimals = 0;
    uint64_t nMantissa = 0;
    while (i < n && IsDigit(s[i])) nMantissa = nMantissa * 10 + static_cast<uint64_t>(s[i++] - '0'), ++nDigits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && IsDigit(s[i]))
            nMantissa = nMantissa * 10 + static_cast<uint64_t>(s[i++] - '0'), ++nDigits, ++nDecimals;
    }
    if (nDigits == 0) return 0.0;
    // Up to 15 digits the mantissa and the power of ten are exact doubles, and
    // one division rounds correctly: the value the general reader gives.
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool bExponent = i < n && (s[i] == 'E' || s[i] == 'e');
    if (nDigits <= 15 && !bExponent) {
        const double d = static_cast<double>(nMantissa) / kPow10[nDecimals];
        return bNegative ? -d : d;
    }
    bool bSmall = false;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t j = i + 1;
        bool bExpNegative = false;
        if (j < n && (s[j] == '+' || s[j] == '-')) bExpNegative = s[j++] == '-';
        if (j < n && IsDigit(s[j])) {
            while (j < n && IsDigit(s[j])) ++j;
            i = j;
            bSmall = bExpNegative;
        }
    }
    double d = 0.0;
    const auto [end, ec] = std::from_chars(s.data() + start, s.data() + i, d);
    if (ec == std::errc::result_out_of_range) {
        if (bSmall) return 0.0;
        Err::Raise(Err::kOverflow, "Overflow: '" + std::string(s.substr(start, i - start)) + "'");
    }
    if (ec != std::errc() || !std::isfinite(d)) return 0.0;
    return bNegative ? -d : d;
}

bool HasLeadingNumber(std::string_view s) {
    std::size_t i = s.find_first_not_of(" \t");
    if (i == std::string_view::npos) return false;
    if (s[i] == '+' || s[i] == '-') ++i;
    if (i < s.size() && s[i] == '.') ++i;
    return i < s.size() && IsDigit(s[i]);
}

}  // namespace TextRows
