#include "platform/CodePage.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(CodePage, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
    // Byte by byte too: each one alone must come back as itself.
    for (int b = 0; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), one) << "byte " << b;
    }
}

TEST(CodePage, Cp1252BytesMapToTheirCharacters) {
    struct Case {
        unsigned char byte;
        const char* utf8;
    } cases[] = {
        {0x41, "A"},        {0x80, "\u20AC"},  // euro sign
        {0x8A, "\u0160"},   {0x92, "\u2019"}, {0x96, "\u2013"}, {0x9F, "\u0178"},
        {0x81, "\xC2\x81"},  // a hole of the code page keeps its C1 value
        {0xA0, "\u00A0"},   {0xE9, "\u00E9"}, {0xFF, "\u00FF"}, {0x0C, "\f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
}

TEST(CodePage, EncodingGivesQuestionMarkForWhatTheCodePageCannotHold) {
    struct Case {
        std::string utf8;
        std::string cp1252;
        std::string latin1;
    } cases[] = {
        {"plain", "plain", "plain"},    {"caf\u00E9", "caf\xE9", "caf\xE9"},
        {"\u20AC 5", "\x80 5", "? 5"},   // in 1252, not in Latin-1
        {"\u6F22\u5B57", "??", "??"},    // one "?" per character, not per byte
        {"a\U0001F600b", "a?b", "a?b"},  // four-byte sequence
        {"x\xC3", "x?", "x?"},           // truncated sequence at the end
        {"\xC3(", "?(", "?("},           // broken sequence does not eat the next char
        {"\xC0\xAF", "??", "??"},        // overlong form is not a "/"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
    }
}

TEST(CodePage, Utf8ValidityAlsoWhenFedInPieces) {
    struct Case {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"ascii only \t\r\n", true},
        {"\u00E9\u20AC\U0001F600", true},
        {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xC0\x80", false},          // overlong NUL
        {"\xE0\x9F\xBF", false},      // overlong three-byte
        {"\xED\xA0\x80", false},      // surrogate
        {"\xE2\x82", false},          // truncated at the end
        {"\x80", false},              // stray continuation
        {"caf\xE9", false},           // a 1252 text
        {std::string("a\0b", 3), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
        Utf8Validator v;
        for (char ch : c.bytes) v.Feed(std::string_view(&ch, 1));
        EXPECT_EQ(v.Finish(), c.valid) << "in pieces: " << testing::PrintToString(c.bytes);
    }
}

TEST(CodePage, DecodeTextChoosesUtf8Or1252) {
    struct Case {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"\xEF\xBB\xBFstra\xC3\x9F"
         "e",
         "stra\u00DFe"},  // BOM: UTF-8, BOM dropped
        {"stra\xC3\x9F"
         "e",
         "stra\u00DFe"},                             // valid UTF-8 throughout
        {"\xE9t\xE9 \x80", "\u00E9t\u00E9 \u20AC"},  // not UTF-8: 1252
        {"stra\xC3\x9F"
         "e \xE9",
         "stra\u00C3\u0178e \u00E9"},  // one 1252 byte decides for the whole text
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeText(c.bytes), c.text) << testing::PrintToString(c.bytes);
}
