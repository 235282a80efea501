// Text values and numbers on their way into the document.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/core/ErrRecord.h"
#include "framework/core/ST.h"
#include "framework/core/SignOfZero.h"
#include "framework/landxml/LxFormat.h"
#include "framework/landxml/Unicode.h"

namespace {

std::string Hex(const std::string& s) {
    static const char* d = "0123456789ABCDEF";
    std::string h;
    for (unsigned char c : s) {
        if (!h.empty()) h += ' ';
        h += d[c >> 4];
        h += d[c & 15];
    }
    return h;
}

TEST(Unicode, ToUTF8KeepsUtf8AndReadsStrayBytesAs1252) {
    struct Case {
        std::string in;
        std::string hex;
    } cases[] = {
        {"", ""},
        {"Stra\xC3\x9F"
         "e",
         "53 74 72 61 C3 9F 65"},                        // Straße
        {"\xC3\x81rea", "C3 81 72 65 61"},               // Área
        {"~\x7F", "7E 7F"},                              // tilde and DEL stay single bytes
        {"\xC2\xB0 \xE2\x82\xAC", "C2 B0 20 E2 82 AC"},  // degree sign, euro sign
        {"\xCE\xA9", "CE A9"},                           // Greek capital omega is kept, not "?"
        {"\xF0\x9F\x9B\xA3", "F0 9F 9B A3"},             // an emoji beyond 16 bits is kept
        {"\xE9t\xE9", "C3 A9 74 C3 A9"},                 // 1252 bytes of an undecoded text
        {"\x80", "E2 82 AC"},                            // 1252 euro
        {"\xC3", "C3 83"},                               // a sequence cut short
        {"\xED\xA0\x80", "C3 AD C2 A0 E2 82 AC"},        // a surrogate is no UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(Hex(Unicode::ToUTF8(c.in)), c.hex) << Hex(c.in);
}

TEST(Unicode, EncodeUTF8CharByRange) {
    EXPECT_EQ(Hex(Unicode::EncodeUTF8Char(0x41)), "41");
    EXPECT_EQ(Hex(Unicode::EncodeUTF8Char(0xB0)), "C2 B0");
    EXPECT_EQ(Hex(Unicode::EncodeUTF8Char(0x7FF)), "DF BF");
    EXPECT_EQ(Hex(Unicode::EncodeUTF8Char(0x20AC)), "E2 82 AC");
    EXPECT_EQ(Hex(Unicode::EncodeUTF8Char(0xFFFF)), "EF BF BF");
}

TEST(Unicode, XmlValueEscapesOnceAndDropsWhatXmlForbids) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain name 1", "plain name 1"},
        {"a & b", "a &amp; b"},
        {"<a + b>", "&lt;a + b&gt;"},
        {"say \"hi\" it's", "say &quot;hi&quot; it&apos;s"},
        {"&lt;", "&amp;lt;"},  // text that looks escaped is text: escaped once more, read back as written
        {"tab\tlf\ncr\r", "tab&#9;lf&#10;cr&#13;"},
        {"bell\x07nul", "bellnul"},
        {std::string("x\0y", 3), "xy"},
        {"\xEF\xBF\xBE\xEF\xBF\xBFok", "ok"},  // U+FFFE, U+FFFF
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},      // U+FFFD is a character
        {"\xCE\xA9 \xF0\x9F\x9B\xA3", "\xCE\xA9 \xF0\x9F\x9B\xA3"},
        {"caf\xE9 & co", "caf\xC3\xA9 &amp; co"},
    };
    for (const Case& c : cases) EXPECT_EQ(Unicode::XmlValue(c.in), c.out) << Hex(c.in);
}

TEST(LxFormat, AgreesWithTheTextRoutines) {
    const double values[] = {0.0,         -0.0,       1234.5,         -1234.5,
                             0.0078125,   -0.0078125, 2.5 / 128,      0.0000005,
                             -0.0000005,  0.00000049, -0.0000001,     1e-12,
                             2.675,       1.0000005,  999999.9999995, 123456789.123456789,
                             -98765.4321, 1e15,       -1e15,          6.28318530717959,
                             0.5,         1.5 / 1024, 3.0 / 256};
    // The text routines keep the sign of a value that rounds to zero; the document does not.
    for (double v : values)
        for (int n : {0, 1, 3, 6}) {
            std::string text = ST::DblToStr(v, n);
            ST::DropSignOfZero(text);
            EXPECT_EQ(LxFormat::Dbl(v, n), text) << v << " with " << n;
        }
    EXPECT_EQ(LxFormat::Dbl(1234.5), "1234.500000");
    EXPECT_EQ(LxFormat::Dbl(0.0078125), "0.007813");  // a true tie goes away from zero
    EXPECT_EQ(LxFormat::Dbl(-0.0), "0.000000");
}

TEST(LxFormat, AValueThatRoundsToZeroHasNoSign) {
    struct Case {
        double v;
        int n;
        const char* text;
    } cases[] = {
        {-1.8e-10, 6, "0.000000"},
        {-0.0000004, 6, "0.000000"},
        {-0.0000006, 6, "-0.000001"},
        {-0.4, 0, "0"},
        {-0.5, 0, "-1"},
        {-0.04, 1, "0.0"},
        {-0.05, 1, "-0.1"},
        {-1e-300, 17, "0.00000000000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LxFormat::Dbl(c.v, c.n), c.text) << c.v << " with " << c.n;
        std::string out = "<a x=\"";
        LxFormat::AppendDbl(out, c.v, c.n);
        EXPECT_EQ(out, std::string("<a x=\"") + c.text) << "the text before is left alone";
    }
    std::string ne;
    LxFormat::AppendNE(ne, -1e-9, -2e-9);
    EXPECT_EQ(ne, "0.000000 0.000000");
}

TEST(LxFormat, RefusesWhatIsNoNumber) {
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        try {
            LxFormat::Dbl(v);
            ADD_FAILURE() << "no error for " << v;
        } catch (const ErrRecord& e) {
            EXPECT_EQ(e.lNumber, Err::kOverflow);
        }
    }
}

}  // namespace
