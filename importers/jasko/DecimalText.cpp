/*
 * Reads number texts into a whole mantissa and a decimal scale, so that differences and halves are
 * exact, and goes to binary only at the end. ParseDecimal keeps mantissa and scale within the
 * limit that lets Subtract align two numbers without overflow. The double overload of
 * RoundHalfEven goes through text and ParseDecimal to reach the exact one.
 */
#include "importers/jasko/DecimalText.h"

#include <charconv>
#include <cmath>
#include <string>

#include "importers/common/TextRows.h"

namespace Jasko {

namespace {

// Two numbers of 18 digits and 18 decimals each still align within 128 bits.
constexpr int kMaxDigits = 18;

TInt128 Pow10(int n) {
    TInt128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

void Align(TDecimal& a, TDecimal& b) {
    while (a.nScale < b.nScale) {
        a.nMantissa *= 10;
        ++a.nScale;
    }
    while (b.nScale < a.nScale) {
        b.nMantissa *= 10;
        ++b.nScale;
    }
}

}  // namespace

std::optional<TDecimal> ParseDecimal(std::string_view sText) {
    std::string_view s = TextRows::TrimBlanks(sText);
    if (s.empty()) return std::nullopt;
    bool bNegative = false;
    if (s.front() == '+' || s.front() == '-') {
        bNegative = s.front() == '-';
        s.remove_prefix(1);
    }
    TDecimal d;
    int nDigits = 0;
    bool bPoint = false, bAny = false;
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            bAny = true;
            // Leading zeros do not use up the digit limit, but those after the point still count
            // in the scale: "0.00005" gives mantissa 5, scale 5.
            if (d.nMantissa == 0 && c == '0') {
                if (bPoint) ++d.nScale;
                continue;
            }
            if (++nDigits > kMaxDigits) return std::nullopt;
            d.nMantissa = d.nMantissa * 10 + (c - '0');
            if (bPoint) ++d.nScale;
        } else if ((c == '.' || c == ',') && !bPoint) {
            bPoint = true;
        } else {
            break;
        }
    }
    if (!bAny) return std::nullopt;
    if (i < s.size()) {
        if (s[i] != 'e' && s[i] != 'E') return std::nullopt;
        int nExp = 0;
        // from_chars takes no leading plus, so the start moves past it.
        const auto [end, ec] =
            std::from_chars(s.data() + i + 1 + (s.size() > i + 1 && s[i + 1] == '+'), s.data() + s.size(), nExp);
        if (ec != std::errc() || end != s.data() + s.size() || nExp > kMaxDigits || nExp < -kMaxDigits)
            return std::nullopt;
        d.nScale -= nExp;
        // A negative scale is written out as zeros, which count as digits: "1.5e3" goes from 15 at
        // scale -2 to 1500 at scale 0.
        while (d.nScale < 0) {
            if (++nDigits > kMaxDigits) return std::nullopt;
            d.nMantissa *= 10;
            ++d.nScale;
        }
    }
    if (d.nScale > kMaxDigits) return std::nullopt;
    if (bNegative) d.nMantissa = -d.nMantissa;
    return d;
}

TDecimal Subtract(TDecimal a, TDecimal b) {
    Align(a, b);
    a.nMantissa -= b.nMantissa;
    return a;
}

double RoundHalfEven(const TDecimal& d, int nDecimals) {
    TInt128 m = d.nMantissa;
    int nScale = d.nScale;
    if (nScale > nDecimals) {
        const TInt128 p = Pow10(nScale - nDecimals);
        TInt128 q = m / p;
        const TInt128 r = m % p;  // same sign as m
        const TInt128 twice = 2 * (r < 0 ? -r : r);
        // The division cuts toward zero, so rounding up steps away from zero. To four decimals,
        // 0.00005 leaves q = 0, even, and gives 0; 0.00015 leaves q = 1, odd, and gives 0.0002.
        if (twice > p || (twice == p && q % 2 != 0)) q += (m < 0) ? -1 : 1;
        m = q;
        nScale = nDecimals;
    }
    // The mantissa text and its scale as one number text: the nearest double.
    const bool bNegative = m < 0;
    TUInt128 u = bNegative ? static_cast<TUInt128>(-m) : static_cast<TUInt128>(m);
    std::string digits;
    // Runs at least once, so that zero still yields a digit.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
        u /= 10;
    } while (u != 0);
    std::string text = (bNegative ? "-" : "") + digits + "e-" + std::to_string(nScale);
    double v = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

double RoundHalfEven(double dValue, int nDecimals) {
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, dValue);
    if (ec != std::errc()) return dValue;
    const std::optional<TDecimal> d = ParseDecimal(std::string_view(buf, static_cast<std::size_t>(end - buf)));
    // A value whose text ParseDecimal refuses, such as infinity, comes back unrounded.
    return d ? RoundHalfEven(*d, nDecimals) : dValue;
}

}  // namespace Jasko
