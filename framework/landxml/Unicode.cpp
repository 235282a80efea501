/*
 * Turns text of mixed encoding into UTF-8, either as it stands or escaped for use as an XML value.
 * Both paths walk the bytes once and ask ValidSequence at each byte from 0x80 up: a valid sequence
 * is kept, and a byte that starts none is converted alone as Windows-1252. Because the choice is
 * made anew at each position, one string may hold both encodings. The escaping path also replaces
 * markup characters and drops what XML does not allow.
 */
#include "framework/landxml/Unicode.h"

#include <array>

#include "platform/XmlText.h"

namespace Unicode {
namespace {

// Windows-1252 0x80..0x9F; the five holes keep the C1 control of their value.
constexpr std::array<uint16_t, 32> kCp1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Sixteen bits need at most three bytes: 0x20AC becomes E2 82 AC.
void AppendCode(std::string& out, uint16_t u) {
    if (u < 0x80) {
        out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        out.push_back(static_cast<char>(0xC0 + ((u >> 6) & 0x1F)));
        out.push_back(static_cast<char>(0x80 + (u & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 + ((u >> 12) & 0x0F)));
        out.push_back(static_cast<char>(0x80 + ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 + (u & 0x3F)));
    }
}

// A byte that starts no valid UTF-8 sequence is read as 1252.
void AppendCp1252Byte(std::string& out, unsigned char b) {
    // Outside 0x80 to 0x9F the byte value is already the code point, so 0xE9 becomes U+00E9,
    // written C3 A9.
    AppendCode(out, b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b);
}

bool InRange(unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; }

// Length of the valid UTF-8 sequence that starts at s[i] (a byte >= 0x80),
// or 0 when the bytes there are not one.
std::size_t ValidSequence(std::string_view s, std::size_t i) {
    // Past the end this gives 0, which lies in none of the ranges below, so a sequence cut off by
    // the end of the text is rejected without a separate length test.
    const auto at = [&](std::size_t k) -> unsigned char {
        return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0;
    };
    const unsigned char b = at(0);
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (InRange(b, 0xC2, 0xDF)) return InRange(at(1), 0x80, 0xBF) ? 2 : 0;
    if (InRange(b, 0xE0, 0xEF)) {
        // After 0xE0 a second byte below 0xA0 would be an overlong form; after 0xED one above 0x9F
        // would encode a surrogate.
        const unsigned char lo = b == 0xE0 ? 0xA0 : 0x80;
        const unsigned char hi = b == 0xED ? 0x9F : 0xBF;
        return InRange(at(1), lo, hi) && InRange(at(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (InRange(b, 0xF0, 0xF4)) {
        // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F would
        // pass U+10FFFF.
        const unsigned char lo = b == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = b == 0xF4 ? 0x8F : 0xBF;
        return InRange(at(1), lo, hi) && InRange(at(2), 0x80, 0xBF) && InRange(at(3), 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// What a byte below 0x80 needs: 0 nothing, 1 escape, 2 drop.
constexpr std::array<unsigned char, 128> MakeAsciiClass() {
    std::array<unsigned char, 128> t{};
    for (int c = 0; c < 0x20; ++c) t[c] = 2;
    // Must follow the loop, which has just marked these three control characters as dropped.
    t['\t'] = t['\n'] = t['\r'] = 1;
    t['&'] = t['<'] = t['>'] = t['"'] = t['\''] = 1;
    return t;
}
constexpr std::array<unsigned char, 128> kAsciiClass = MakeAsciiClass();

// Tab and line ends go out as character references, since an XML parser turns literal ones in an
// attribute value into blanks.
void AppendEscaped(std::string& out, char c) {
    switch (c) {
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            Platform::AppendXmlEscaped(out, std::string_view(&c, 1));
    }
}

}  // namespace

std::string EncodeUTF8Char(uint16_t nCode) {
    std::string s;
    AppendCode(s, nCode);
    return s;
}

// Escapes nothing, so stored markup passes through intact. The reserved size is only a starting
// point: a converted 1252 byte grows to two or three.
std::string ToUTF8(std::string_view sText) {
    std::string out;
    out.reserve(sText.size());
    std::size_t i = 0;
    while (i < sText.size()) {
        const auto b = static_cast<unsigned char>(sText[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
        } else if (std::size_t n = ValidSequence(sText, i)) {
            out.append(sText.substr(i, n));
            i += n;
        } else {
            AppendCp1252Byte(out, b);
            ++i;
        }
    }
    return out;
}

// Unchanged bytes are copied in runs. For "a<b" the run "a" is flushed at the "<", the escape
// follows, and a new run starts at "b".
void AppendXmlValue(std::string& out, std::string_view s) {
    std::size_t i = 0;
    std::size_t run = 0;  // start of the bytes that go out unchanged
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            if (kAsciiClass[b] == 0) {
                ++i;
                continue;
            }
            out.append(s.substr(run, i - run));
            if (kAsciiClass[b] == 1) AppendEscaped(out, static_cast<char>(b));
            // Moves past the byte whether it was escaped or dropped, so it never enters the next
            // run.
            run = ++i;
            continue;
        }
        const std::size_t n = ValidSequence(s, i);
        // U+FFFE and U+FFFF are not XML characters.
        const bool bNonChar = n == 3 && b == 0xEF && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
                              static_cast<unsigned char>(s[i + 2]) >= 0xBE;
        if (n != 0 && !bNonChar) {
            i += n;
            continue;
        }
        out.append(s.substr(run, i - run));
        if (n == 0) {
            AppendCp1252Byte(out, b);
            ++i;
        } else {
            // The non-character is dropped whole, all three bytes.
            i += n;
        }
        run = i;
    }
    // Flushes the tail; when the text ended with a replaced byte, run equals the size and this
    // adds nothing.
    out.append(s.substr(run));
}

std::string XmlValue(std::string_view sText) {
    std::string out;
    out.reserve(sText.size());
    AppendXmlValue(out, sText);
    return out;
}

}  // namespace Unicode
