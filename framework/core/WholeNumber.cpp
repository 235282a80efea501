/*
 * Reads a field as one number or refuses it. The field is trimmed, its decimal comma and plus sign
 * are adapted to what from_chars accepts, and the result counts only if the conversion used up all
 * characters.
 */
#include "framework/core/WholeNumber.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace WholeNumber {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace

bool Read(std::string_view sField, double& dValue, bool bComma) {
    std::string_view s = Trimmed(sField);
    if (s.empty()) return false;
    std::string copy;
    // "1,5" becomes "1.5". A field that also has a point keeps its comma and fails the character
    // test below.
    if (bComma && s.find('.') == std::string_view::npos && s.find(',') != std::string_view::npos) {
        copy.assign(s);
        for (char& c : copy)
            if (c == ',') c = '.';
        // s now looks into copy, so copy has to live until the conversion is done.
        s = copy;
    }
    // from_chars takes no leading "+". Once that is removed, "+-5" would pass as -5, hence the
    // test for a second sign.
    if (s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() == '-') return false;
    }
    // from_chars takes "inf" and "nan"; a data field never means them.
    for (char c : s)
        if (!(IsDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    double d = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // The end test refuses leftovers: "1.2.3" stops at the second point.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d)) return false;
    dValue = d;
    return true;
}

}  // namespace WholeNumber
