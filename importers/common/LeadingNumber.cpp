#include "importers/common/LeadingNumber.h"

#include <charconv>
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
    while (i < n && IsDigit(s[i])) ++i, ++nDigits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && IsDigit(s[i])) ++i, ++nDigits;
    }
    if (nDigits == 0) return 0.0;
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

}  // namespace TextRows
