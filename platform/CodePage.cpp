/*
 * Converts between Windows-1252, Latin-1 and UTF-8 and judges whether bytes are UTF-8. Decoding
 * looks bytes up in a table built at compile time; encoding goes back through NextCodePoint and
 * ByteFor1252, one sequence at a time. Utf8Validator applies the same byte ranges as NextCodePoint
 * but keeps its place between calls, so the two must be changed together. DecodeText joins the
 * parts: it tests for a BOM, then for valid UTF-8, and converts from 1252 if both fail.
 */
#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace Platform {

namespace {

// Code points of 0x80..0x9F in 1252; the holes keep their C1 value so that
// every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// UTF-8 of each byte of 1252: up to 3 bytes, length in the 4th.
struct Utf8Of {
    std::array<std::array<char, 4>, 256> table{};
    constexpr Utf8Of() {
        for (int b = 0; b < 256; ++b) {
            char32_t cp = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : static_cast<char32_t>(b);
            auto& t = table[b];
            // Examples: 0xE9 stays code point 0xE9 and becomes C3 A9; 0x80 maps to 0x20AC and
            // becomes E2 82 AC.
            if (cp < 0x80) {
                t[0] = static_cast<char>(cp);
                t[3] = 1;
            } else if (cp < 0x800) {
                t[0] = static_cast<char>(0xC0 | (cp >> 6));
                t[1] = static_cast<char>(0x80 | (cp & 0x3F));
                t[3] = 2;
            } else {
                t[0] = static_cast<char>(0xE0 | (cp >> 12));
                t[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                t[2] = static_cast<char>(0x80 | (cp & 0x3F));
                t[3] = 3;
            }
        }
    }
};
constexpr Utf8Of kUtf8Of;

int ByteFor1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    // The holes are found here too, as 0x81 stands at place 1; code point 0x80 is not in the table
    // and gives -1.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

// Decodes one UTF-8 sequence at s[i]; answers the code point and advances i,
// or answers -1 for a broken sequence and skips one byte.
long NextCodePoint(std::string_view s, std::size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int n;
    char32_t cp;
    // Range of the second byte. After E0 and F0 it is narrowed to refuse overlong forms, after ED
    // to refuse surrogates, after F4 to refuse values above 0x10FFFF; C0, C1 and F5 upward are
    // refused as first bytes.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 2;
        cp = c & 0x0F;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 3;
        cp = c & 0x07;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        ++i;
        return -1;
    }
    for (int k = 1; k <= n; ++k) {
        if (i + k >= s.size()) {
            ++i;
            return -1;
        }
        auto cc = static_cast<unsigned char>(s[i + k]);
        if (cc < lo || cc > hi) {
            // One byte is skipped, not the whole sequence, so a good character behind a broken one
            // survives: E2 41 becomes "?A".
            ++i;
            return -1;
        }
        lo = 0x80;
        hi = 0xBF;
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += n + 1;
    return static_cast<long>(cp);
}

std::string Utf8ToSingleByte(std::string_view utf8, bool cp1252) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        long cp = NextCodePoint(utf8, i);
        int b = -1;
        // The euro sign, 0x20AC, gives 0x80 for 1252 and "?" for Latin-1.
        if (cp >= 0) b = cp1252 ? ByteFor1252(static_cast<char32_t>(cp)) : (cp <= 0xFF ? static_cast<int>(cp) : -1);
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

}  // namespace

void AppendCp1252AsUtf8(std::string& out, std::string_view bytes) {
    // Blocks of input are written straight into room made for the worst case
    // (three bytes each) and the rest trimmed; runs of ASCII go 8 at a time.
    constexpr std::size_t kBlock = 4096;
    // Most text is ASCII: copy a leading ASCII run as it stands.
    std::size_t lead = 0;
    while (bytes.size() - lead >= 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + lead, 8);
        // The mask picks the top bit of each byte, so 0 means eight ASCII bytes, whatever the byte
        // order.
        if (w & 0x8080808080808080ULL) break;
        lead += 8;
    }
    while (lead < bytes.size() && static_cast<unsigned char>(bytes[lead]) < 0x80) ++lead;
    out.append(bytes.data(), lead);
    for (std::size_t at = lead; at < bytes.size(); at += kBlock) {
        const std::size_t n = std::min(kBlock, bytes.size() - at);
        const char* in = bytes.data() + at;
        const std::size_t old = out.size();
        // resize may move the text, so dst is taken afterwards; for the same reason bytes must not
        // point into out.
        out.resize(old + n * 3);
        char* dst = out.data() + old;
        std::size_t i = 0;
        while (i < n) {
            if (n - i >= 8) {
                std::uint64_t w;
                std::memcpy(&w, in + i, 8);
                if (!(w & 0x8080808080808080ULL)) {
                    std::memcpy(dst, in + i, 8);
                    dst += 8;
                    i += 8;
                    continue;
                }
            }
            const auto c = static_cast<unsigned char>(in[i++]);
            if (c < 0x80) {
                *dst++ = static_cast<char>(c);
                continue;
            }
            const auto& t = kUtf8Of.table[c];
            // Three bytes are copied whatever the length and dst moves on by the true length; the
            // room of three per input byte covers the surplus.
            std::memcpy(dst, t.data(), 3);
            dst += t[3];
        }
        out.resize(static_cast<std::size_t>(dst - out.data()));
    }
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // An eighth more is a guess at the longer characters; the text still grows if it is not
    // enough.
    out.reserve(bytes.size() + bytes.size() / 8);
    AppendCp1252AsUtf8(out, bytes);
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) { return Utf8ToSingleByte(utf8, true); }
std::string Utf8ToLatin1(std::string_view utf8) { return Utf8ToSingleByte(utf8, false); }

std::string EncodeText(std::string_view utf8, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Cp1252:
            return Utf8ToCp1252(utf8);
        case TextEncoding::Latin1:
            return Utf8ToLatin1(utf8);
        case TextEncoding::Utf8:
            break;
    }
    return std::string(utf8);
}

bool Utf8Validator::Feed(std::string_view bytes) {
    if (!bValid) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // The eight-byte skip is allowed just when no sequence is open, as ASCII inside one is an
        // error. With E2 at the end of a piece nPending is 2, and 82 AC in the next piece brings
        // it to 0.
        if (nPending == 0) {
            // Fast path over ASCII, eight bytes at a time.
            while (end - p >= 8) {
                std::uint64_t w;
                std::memcpy(&w, p, 8);
                if (w & 0x8080808080808080ULL) break;
                p += 8;
            }
            if (p == end) break;
            unsigned char c = *p++;
            if (c < 0x80) continue;
            cLow = 0x80;
            cHigh = 0xBF;
            if (c >= 0xC2 && c <= 0xDF) {
                nPending = 1;
            } else if (c >= 0xE0 && c <= 0xEF) {
                nPending = 2;
                if (c == 0xE0) cLow = 0xA0;
                if (c == 0xED) cHigh = 0x9F;
            } else if (c >= 0xF0 && c <= 0xF4) {
                nPending = 3;
                if (c == 0xF0) cLow = 0x90;
                if (c == 0xF4) cHigh = 0x8F;
            } else {
                bValid = false;
                return false;
            }
        } else {
            unsigned char c = *p++;
            if (c < cLow || c > cHigh) {
                // There is no way back from this: later calls answer false at once.
                bValid = false;
                return false;
            }
            cLow = 0x80;
            cHigh = 0xBF;
            --nPending;
        }
    }
    return true;
}

bool Utf8Validator::Finish() const { return bValid && nPending == 0; }

bool IsValidUtf8(std::string_view bytes) {
    Utf8Validator v;
    // Feed's answer can be dropped because Finish also looks at bValid.
    v.Feed(bytes);
    return v.Finish();
}

std::string DecodeText(std::string_view bytes) {
    // Text behind a BOM is passed on without a check. Without one, a lone E9 is not valid UTF-8
    // and comes out as C3 A9.
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) return std::string(bytes.substr(kUtf8Bom.size()));
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return Cp1252ToUtf8(bytes);
}

}  // namespace Platform
