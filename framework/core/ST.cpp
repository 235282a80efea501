/*
 * Turns text into numbers, numbers into text, and cuts lines, paths and words into pieces. Number
 * reading comes together in Val: StrToDbl feeds it text with commas changed to points, and
 * ParseChainage hands it the two parts of a station text. In the other direction DblToStr picks
 * between a plain conversion and a hand-made rounding step, both built on Fixed. The splitters
 * count columns from 1 while the string calls count from 0, so most of their arithmetic is the
 * shift between the two. No state is kept between calls; results come back as values or through
 * the reference parameters.
 */
#include "framework/core/ST.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/core/Checked.h"
#include "framework/core/ErrRecord.h"

namespace ST {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// &H and &O numbers: up to 16 bits they are read as a signed 16-bit value,
// up to 32 bits as a signed 32-bit value, as the original run-time did.
double RadixVal(const std::string& c, std::size_t i, int base) {
    // The limit is tested after each digit, so v stays far below the 64-bit range and cannot wrap
    // before the overflow is seen.
    uint64_t v = 0;
    bool any = false;
    for (; i < c.size(); ++i) {
        char u = Upper(c[i]);
        int d;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (base == 16 && u >= 'A' && u <= 'F')
            d = u - 'A' + 10;
        else
            break;
        // Ends an octal number at 8 or 9: &O18 gives 1.
        if (d >= base) break;
        any = true;
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        if (v > 0xFFFFFFFFull) Err::Raise(Err::kOverflow, "Overflow");
    }
    if (!any) return 0.0;
    // The size of the value picks the width, not the count of digits: &HFFFF gives -1 and so does
    // &H0000FFFF, while &H10000 gives 65536. From &H80000000 on, the 32-bit reading turns
    // negative, and &HFFFFFFFF is -1 again.
    if (v <= 0xFFFFu) return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(v)));
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
}

}  // namespace

// Works in three steps: drop the blanks, walk over the characters that form a number while
// counting digits, then give that stretch to from_chars. The counts are kept only for the case
// where from_chars reports a value out of range.
double Val(std::string_view sText) {
    std::string c;
    c.reserve(sText.size());
    // Blanks go first, so "1 234" reads as 1234. A carriage return is kept and ends the number
    // like any other foreign character.
    for (char ch : sText)
        if (ch != ' ' && ch != '\t' && ch != '\n') c += ch;

    if (c.size() >= 2 && c[0] == '&') {
        char k = Upper(c[1]);
        if (k == 'H') return RadixVal(c, 2, 16);
        if (k == 'O') return RadixVal(c, 2, 8);
        return 0.0;
    }

    std::size_t j = 0;
    bool negative = false;
    // The sign is taken off here and put back on return, because from_chars does not accept a
    // leading "+".
    if (j < c.size() && (c[j] == '+' || c[j] == '-')) negative = c[j++] == '-';
    std::size_t mantissaStart = j;
    std::size_t nDigits = 0;
    std::size_t intDigits = 0;  // significant digits before the point
    bool seenNonZero = false;
    int leadingFractionZeros = 0;
    while (j < c.size() && IsDigit(c[j])) {
        if (c[j] != '0') seenNonZero = true;
        // Leading zeros do not count: "00123" has three significant digits.
        if (seenNonZero) ++intDigits;
        ++j;
        ++nDigits;
    }
    if (j < c.size() && c[j] == '.') {
        ++j;
        while (j < c.size() && IsDigit(c[j])) {
            if (!seenNonZero) {
                if (c[j] == '0')
                    ++leadingFractionZeros;
                else
                    seenNonZero = true;
            }
            ++j;
            ++nDigits;
        }
    }
    // A sign or a point alone is no number; one digit on either side of the point is enough, so
    // "5." and ".5" both pass.
    if (nDigits == 0) return 0.0;
    std::string number = c.substr(mantissaStart, j - mantissaStart);
    long long exponent = 0;
    if (j < c.size() && (Upper(c[j]) == 'E' || Upper(c[j]) == 'D')) {
        std::size_t k = j + 1;
        bool expNegative = false;
        if (k < c.size() && (c[k] == '+' || c[k] == '-')) expNegative = c[k++] == '-';
        // An exponent letter without digits after it is left out and the mantissa stands: "12E"
        // and "12E+" give 12.
        if (k < c.size() && IsDigit(c[k])) {
            while (k < c.size() && IsDigit(c[k])) {
                // Further digits are skipped once the exponent has reached 100000, so it stays
                // below 1000000 and cannot overflow, yet is still far outside the range of a
                // Double.
                if (exponent < 100000) exponent = exponent * 10 + (c[k] - '0');
                ++k;
            }
            if (expNegative) exponent = -exponent;
            // The exponent is written anew with "e" because from_chars does not know the letter D:
            // "1D3" becomes "1e3".
            number += 'e';
            number += std::to_string(exponent);
        }
    }
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    (void)ptr;
    // from_chars gives the same error for too large and too small, so the position of the first
    // significant digit plus the exponent decides. "1e400" has magnitude 1 + 400 = 401 and raises
    // the overflow; ".001e-400" has -2 - 400 = -402 and becomes zero.
    if (ec == std::errc::result_out_of_range) {
        // A mantissa of zeros is zero whatever its exponent, so "0e999" must not raise an
        // overflow.
        if (!seenNonZero) return 0.0;
        // Decimal magnitude of the number decides between too large and too small.
        long long magnitude = (intDigits > 0 ? static_cast<long long>(intDigits) : -leadingFractionZeros) + exponent;
        if (magnitude > 0) Err::Raise(Err::kOverflow, "Overflow");
        return negative ? -0.0 : 0.0;
    }
    if (ec != std::errc()) return 0.0;
    return negative ? -value : value;
}

// Since a comma becomes a point, a thousands separator ends the number early: "1,234.5" turns into
// "1.234.5" and reads as 1.234.
double StrToDbl(std::string_view sText) {
    std::string s(sText);
    for (char& ch : s)
        if (ch == ',') ch = '.';
    return Val(s);
}

namespace {

// Adds one unit in the last place to a fixed-point number text ("-9.99" -> "-10.00").
void IncrementLastDigit(std::string& s) {
    std::size_t first = (!s.empty() && s[0] == '-') ? 1 : 0;
    for (std::size_t i = s.size(); i-- > first;) {
        if (s[i] == '.') continue;
        if (s[i] == '9') {
            s[i] = '0';
            continue;
        }
        ++s[i];
        return;
    }
    // Reached only when all digits were 9, or there were none; the new leading 1 goes behind the
    // minus sign.
    s.insert(first, 1, '1');
}

// Fixed-point text of v; 330 characters hold the integer part of any Double.
std::string Fixed(double v, int nDecimals) {
    constexpr std::size_t kIntegerRoom = 330;
    char local[kIntegerRoom + 64];
    std::string big;
    char* first = local;
    std::size_t size = sizeof local;
    // The stack buffer of 394 characters serves up to 64 decimals; beyond that a string of the
    // needed size takes its place.
    if (static_cast<std::size_t>(nDecimals) + kIntegerRoom > size) {
        big.resize(static_cast<std::size_t>(nDecimals) + kIntegerRoom);
        first = big.data();
        size = big.size();
    }
    auto [ptr, ec] = std::to_chars(first, first + size, v, std::chars_format::fixed, nDecimals);
    if (ec != std::errc()) Err::Raise(Err::kOverflow, "Overflow");
    return std::string(first, ptr);
}

}  // namespace

// The text is built from the binary value, so what looks like a tie in decimals need not be one.
// 0.125 is 1 * 2^-3, a true tie at two decimals: to_chars would give the even "0.12", while this
// gives "0.13".
std::string DblToStr(double dValue, int nDecimals) {
    if (nDecimals < 0) Err::Raise(Err::kInvalidProcedureCall, "Invalid procedure call or argument");
    // Must come before the value is taken apart below, which makes sense for finite numbers only.
    Checked::Finite(dValue);

    // The value is m * 2^e with m odd. It lies exactly half-way between two
    // results of nDecimals decimals only when -e == nDecimals + 1; then the
    // exact text has one more decimal, a 5, and rounds away from zero. Any
    // other value is rounded correctly by to_chars (no tie to break).
    bool tie = false;
    // Zero has to stay out: its mantissa has no set bit, and the loop that shifts down to an odd
    // one would not end.
    if (dValue != 0.0) {
        int exp2 = 0;
        double fraction = std::frexp(std::fabs(dValue), &exp2);
        // frexp gives a fraction from 0.5 up to but not including 1, and a Double holds 53
        // significant bits, so the product is a whole number and the cast loses nothing.
        auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
        long long e = static_cast<long long>(exp2) - 53;
        while ((mantissa & 1u) == 0) {
            mantissa >>= 1;
            ++e;
        }
        tie = e < 0 && -e == static_cast<long long>(nDecimals) + 1;
    }
    std::string s;
    if (tie) {
        // 2.5 with no decimals: the exact text "2.5" loses its 5, then the bare point, and "2" is
        // raised to "3". As the digits carry no sign of their own, -2.5 becomes "-3", away from
        // zero.
        s = Fixed(dValue, nDecimals + 1);
        s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        IncrementLastDigit(s);
    } else {
        s = Fixed(dValue, nDecimals);
    }
    // Negative zero is not a negative value: no sign.
    if (dValue == 0.0 && !s.empty() && s[0] == '-') s.erase(0, 1);
    return s;
}

std::string GetStringBetween(std::string_view sText, std::string_view sLeft, std::string_view sRight, int nStart) {
    if (nStart < 1) Err::Raise(Err::kInvalidProcedureCall, "Invalid procedure call or argument");
    auto start = static_cast<std::size_t>(nStart - 1);
    // A start just behind the last character is still allowed; beyond that there is nothing to
    // search.
    if (start > sText.size()) return {};
    std::size_t left = sText.find(sLeft, start);
    if (left == std::string_view::npos) return {};
    // The search for sRight begins behind sLeft, so both may be the same text, such as a quote
    // mark.
    std::size_t from = left + sLeft.size();
    std::size_t right = sText.find(sRight, from);
    if (right == std::string_view::npos || right == from) return {};
    return std::string(sText.substr(from, right - from));
}

// Moving on by one character, not by the length of sFind, is what lets matches overlap. An empty
// sFind would match at every position, so it counts as none.
int CountOccurrences(std::string_view sText, std::string_view sFind) {
    if (sFind.empty()) return 0;
    int n = 0;
    for (std::size_t p = sText.find(sFind); p != std::string_view::npos; p = sText.find(sFind, p + 1)) ++n;
    return n;
}

std::string GetFileName(std::string_view sPath) {
    std::size_t sep = sPath.find_last_of("\\/");
    return std::string(sep == std::string_view::npos ? sPath : sPath.substr(sep + 1));
}

// Only the last point counts: "a.tar.gz" gives "a.tar", and ".cfg" gives an empty title.
std::string GetFileTitle(std::string_view sPath) {
    std::string name = GetFileName(sPath);
    std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

std::string GetFileExtension(std::string_view sPath) {
    std::size_t dot = sPath.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(sPath.substr(dot + 1));
}

bool ExtensionIs(std::string_view sPath, std::string_view sExtension) {
    if (!sExtension.empty() && sExtension.front() == '.') sExtension.remove_prefix(1);
    std::string ext = GetFileExtension(sPath);
    // The extension is empty both for "name" and for "name."; the extra test for a point lets only
    // the second match an empty sExtension.
    if (ext.size() != sExtension.size() || sPath.rfind('.') == std::string_view::npos) return false;
    for (std::size_t i = 0; i < ext.size(); ++i)
        if (Upper(ext[i]) != Upper(sExtension[i])) return false;
    return true;
}

std::string AsciiUpper(std::string_view sText) {
    std::string s(sText);
    for (char& c : s) c = Upper(c);
    return s;
}

std::string AsciiLower(std::string_view sText) {
    std::string s(sText);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// p holds the last column dealt with. For "a;;b" the first token covers column 1, the run at
// columns 2 and 3 is skipped, and "b" starts at column 4 with nEnd 799, as no separator follows.
void SplitBySeparator(std::string_view sLine, char cSeparator, int& nCount, std::vector<TToken>& tokens) {
    constexpr int kLastColumn = 799;
    tokens.assign(1, TToken{});
    nCount = 0;
    const int len = static_cast<int>(sLine.size());
    // Columns past the end of the line are no separators, so the skipping loop stops there at the
    // latest.
    auto isSep = [&](int col) {
        return col >= 1 && col <= len && sLine[static_cast<std::size_t>(col - 1)] == cSeparator;
    };

    int p = 0;
    for (;;) {
        ++p;
        while (isSep(p)) ++p;  // a run of separators makes no token
        const int start = p;
        // A start at column 800 exactly still gives one empty token, with nStart 800 and nEnd 799;
        // only a later start adds none.
        if (start > kLastColumn + 1) break;  // the run went past the last column
        int end = start - 1;
        if (start <= kLastColumn) {
            // The token runs to the column before the next separator, or to the last column.
            std::size_t next =
                start <= len ? sLine.find(cSeparator, static_cast<std::size_t>(start)) : std::string_view::npos;
            // The 0-based index of the separator equals the 1-based column before it, so next is
            // the token's end without a correction.
            end = next == std::string_view::npos ? kLastColumn : std::min(static_cast<int>(next), kLastColumn);
        }
        TToken t;
        t.nStart = start;
        t.nEnd = start > kLastColumn ? kLastColumn : end;
        if (start <= len)
            t.sText.assign(sLine.substr(static_cast<std::size_t>(start - 1),
                                        static_cast<std::size_t>(std::min(end, len) - start + 1)));
        tokens.push_back(std::move(t));
        ++nCount;
        // A token that reaches the last column closes the list, whether the line ended or more
        // text follows.
        if (start > kLastColumn || end == kLastColumn) break;
        p = end;
    }
}

// q is the column of the separator or, for the last token, one past the line. "a,,b" split at ","
// gives tokens with columns 1-2, 3-3 and 4-5, and an nMax of 10 comes back as 3, or as 2 with
// bSkipEmpty.
void SplitTokens(std::string_view sLine, std::string_view sSeparator, int& nMax, std::vector<TToken>& tokens,
                 bool bSkipEmpty) {
    tokens.assign(1, TToken{});
    int stored = 0;
    const int len = static_cast<int>(sLine.size());
    int s = 1;
    for (;;) {
        // An empty separator is taken as not found, so the whole line becomes one token.
        std::size_t found =
            sSeparator.empty() ? std::string_view::npos : sLine.find(sSeparator, static_cast<std::size_t>(s - 1));
        int q = found == std::string_view::npos ? len + 1 : static_cast<int>(found) + 1;
        if (stored <= nMax && (q > s || !bSkipEmpty)) {
            TToken t;
            if (q > s) t.sText.assign(sLine.substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(q - s)));
            t.nStart = s;
            t.nEnd = q;
            tokens.push_back(std::move(t));
            ++stored;
        }
        if (q >= len + 1 || stored > nMax) break;  // nothing further can be stored
        s = q + 1;
    }
    if (stored < nMax) nMax = stored;
}

std::string Trim(std::string_view sText) {
    std::size_t b = sText.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    std::size_t e = sText.find_last_not_of(' ');
    return std::string(sText.substr(b, e - b + 1));
}

std::string JoinArguments(const std::vector<std::string>& args) {
    std::string s;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) s += ' ';
        s += args[i];
    }
    return s;
}

// Tests which characters occur, not their order, so a station text such as "1+234.567" passes,
// while an exponent letter fails.
bool IsNumber(std::string_view sText) {
    std::string t = Trim(sText);
    bool digit = false;
    for (char c : t) {
        if (IsDigit(c))
            digit = true;
        else if (c != '+' && c != ',' && c != '-' && c != '.')
            return false;
    }
    return digit;
}

// The digits between the inner sign and the point set the scale of the first part. In "1+234.567"
// there are three, so the result is 1 * 1000 + 234.567 = 1234.567; "12+34" has two and gives 12 *
// 100 + 34 = 1234.
double ParseChainage(std::string& sText) {
    sText = Trim(sText);
    const std::size_t n = sText.size();
    // Kept as a factor of its own because a first part of 0 could not carry it: "-0+100" has to
    // give -100.
    double sign = 1.0;
    std::size_t start = 0;  // 0-based column where the scan starts
    if (n > 0 && sText[0] == '-') {
        sign = -1.0;
        start = 1;
    } else if (n > 0 && sText[0] == '+') {
        start = 1;
    }
    // The scan starts behind a leading sign, or that sign would be taken for the one that parts
    // the text.
    std::size_t c = sText.find_first_of("+-", start);
    if (c == std::string::npos) return Val(sText);

    std::size_t dot = sText.find('.', c);
    std::size_t m = (dot == std::string::npos ? n : dot) - c - 1;
    double f = std::pow(10.0, static_cast<double>(m));
    double k = Val(std::string_view(sText).substr(start, c - start));
    double r = Val(std::string_view(sText).substr(c + 1));
    // With "+" the leading sign covers both parts, so "-1+200" gives -1200. With "-" the second
    // part is subtracted in either case: "1-200" gives 800 and "-1-200" gives -1200.
    double result = sText[c] == '+' ? sign * (k * f + r) : sign * k * f - r;
    return Checked::Finite(result);
}

// The width counts bytes of the trimmed text; "7" at width 3 with "0" gives "007". Text that is
// already wide enough is returned uncut.
std::string PadLeft(std::string_view sText, int nWidth, std::string_view sPad) {
    std::string t = Trim(sText);
    int missing = nWidth - static_cast<int>(t.size());
    if (missing <= 0) return t;
    std::string out;
    out.reserve(static_cast<std::size_t>(missing) * sPad.size() + t.size());
    for (int i = 0; i < missing; ++i) out += sPad;
    return out + t;
}

// Copies word by word and puts one blank before each word but the first, so blanks at either end
// leave nothing behind. i stands on a non-blank when the next blank is searched, so each pass
// moves forward.
void RemoveExtraSpaces(std::string& sText) {
    std::string out;
    out.reserve(sText.size());
    std::size_t i = 0;
    while (i < sText.size()) {
        if (sText[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t e = sText.find(' ', i);
        if (e == std::string::npos) e = sText.size();
        if (!out.empty()) out += ' ';
        out.append(sText, i, e - i);
        i = e;
    }
    sText = std::move(out);
}

}  // namespace ST
