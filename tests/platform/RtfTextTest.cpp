/*
 * Checks the conversion of RTF to plain text, the test for whether bytes are RTF at all, and the
 * loading of RTF files. The conversion runs as one parameterized test over a table of named cases,
 * each a small document and the exact UTF-8 text expected from it. The loading test goes through
 * real files and also covers the refusals.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/RtfText.h"
#include "FileBytes.h"
#include "tests/support/TempFolder.h"

namespace {

struct RtfCase {
    const char* name;
    std::string rtf;
    std::string text;
};

// gtest prints a failing parameter with this operator, so the case's name appears; it must stay in
// the namespace of RtfCase to be found.
std::ostream& operator<<(std::ostream& os, const RtfCase& c) { return os << c.name; }

class RtfToTextCases : public testing::TestWithParam<RtfCase> {};

TEST_P(RtfToTextCases, GivesThePlainText) { EXPECT_EQ(Platform::RtfToText(GetParam().rtf), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Rtf, RtfToTextCases,
    testing::Values(
        RtfCase{"Paragraphs",
                R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red0\green0\blue0;})"
                R"(\f0\fs20 Hello\par World\par})",
                "Hello\r\nWorld\r\n"},
        // A table row: every cell, the last one too, is followed by a TAB.
        RtfCase{"TableRow",
                R"({\rtf1\trowd\cellx1000\cellx2000\cellx3000 a\cell b\cell\cell\row)"
                R"(\trowd\cellx1000 c\cell\row})",
                "a\tb\t\t\r\nc\t\r\n"},
        // The same listing written as tab-separated paragraphs: no TAB at the end.
        RtfCase{"TabbedParagraph", R"({\rtf1\pard a\tab b\tab\tab d\par})", "a\tb\t\td\r\n"},
        RtfCase{"Windows1252Escapes", R"({\rtf1 Estaci\'f3n \'80\'96\'FC\'zz})", "Estación €–üzz"},
        RtfCase{"RawHighBytesAre1252", std::string("{\\rtf1 Estaci\xf3n}"), "Estación"},
        RtfCase{"UnicodeWithOneFallback", R"({\rtf1 \u8364?x})", "€x"},
        RtfCase{"UnicodeFallbackOfTwoIncludingAnEscape", R"({\rtf1\uc2 \u8364\'80?x})", "€x"},
        RtfCase{"UnicodeWithoutFallback", R"({\rtf1\uc0 \u8364 x})", "€x"},
        RtfCase{"UnicodeNegativeSixteenBit", R"({\rtf1 \u-3913?})", "\xEF\x82\xB7"},
        RtfCase{"SurrogatePair", R"({\rtf1 \u-10179?\u-8704?})", "\xF0\x9F\x98\x80"},
        RtfCase{"LoneSurrogate", R"({\rtf1 \u-10179?x})", "\xEF\xBF\xBDx"},
        RtfCase{"FallbackEndsAtGroupEnd", R"({\rtf1 {\u8364}x})", "€x"},
        RtfCase{"UcIsScopedToItsGroup", R"({\rtf1 {\uc2 \u8364??}\u8364?x})", "€€x"},
        RtfCase{"OptionalDestinationsSkipped", R"({\rtf1{\*\generator Writer 1.0;}{\*\pn\pnlvlblt{\pntxtb X}}a})", "a"},
        RtfCase{"InfoStylesAndPicturesSkipped",
                R"({\rtf1{\stylesheet{\s0 Normal;}}{\info{\title Secret}{\author Me}})"
                R"({\pict\wmetafile8\picw10 0102ff}{\object\objemb{\*\objdata 0102}{\result x}}ok})",
                "ok"},
        RtfCase{"FieldResultKept", R"({\rtf1 {\field{\*\fldinst HYPERLINK "file://c/x"}{\fldrslt Link}} end})",
                "Link end"},
        RtfCase{"FieldInstructionWithoutStar", R"({\rtf1 {\field{\fldinst INCLUDETEXT "x.txt"}{\fldrslt R}}})", "R"},
        RtfCase{"HeadersAndFootersSkipped", R"({\rtf1{\header Page}{\footerl Foot}Body\par})", "Body\r\n"},
        RtfCase{"BinaryDataSkipped", "{\\rtf1{\\pict\\bin4 }}{\\}after}", "after"},
        RtfCase{"EscapedSymbols", R"({\rtf1 a\\b\{c\}d\~e\-f\_g})",
                "a\\b{c}d\xC2\xA0"
                "ef-g"},
        RtfCase{"WordDelimiterSpaceOnly", R"({\rtf1 \b bold\b0  two})", "bold two"},
        RtfCase{"NumericParameterEndsTheWord", R"({\rtf1 \fs20x})", "x"},
        RtfCase{"SourceLineBreaksAreNoText", "{\\rtf1 a\r\nb\nc\\\r\nd}", "abc\r\nd"},
        RtfCase{"SpecialCharacters", R"({\rtf1 \lquote x\rquote  \endash  \emdash  \bullet})",
                "\xE2\x80\x98x\xE2\x80\x99 \xE2\x80\x93 \xE2\x80\x94 \xE2\x80\xA2"},
        RtfCase{"StrayClosingBraceIgnored", R"({\rtf1 a}}b)", "ab"},
        RtfCase{"MissingClosingBrace", R"({\rtf1 a\par b)", "a\r\nb"},
        RtfCase{"LineAndSectionEnds", R"({\rtf1 a\line b\sect c})", "a\r\nb\r\nc"}));

TEST(RtfText, RecognisesRtfDocuments) {
    EXPECT_TRUE(Platform::IsRtf("{\\rtf1 x}"));
    // A BOM and white space may come before the opening brace.
    EXPECT_TRUE(Platform::IsRtf("\xEF\xBB\xBF\r\n {\\rtf1}"));
    EXPECT_FALSE(Platform::IsRtf("*PLT\r\n"));
    EXPECT_FALSE(Platform::IsRtf(""));
    // Input that ends inside the marker is not recognised.
    EXPECT_FALSE(Platform::IsRtf("{\\rt"));
}

TEST(RtfText, LoadsFilesAndRefusesWhatIsNoRtf) {
    ScratchFolder dir;
    const auto rtf = dir / "a.rtf";
    const auto txt = dir / "b.rtf";
    // Each \cell gives a TAB and \row the line end, so the expected text has a TAB before its CR
    // LF.
    WriteBytes(rtf, "{\\rtf1\\ansi Estaci\\'f3n\\cell 1\\cell\\row}");
    WriteBytes(txt, "*PLT\r\n");
    std::string text, error;
    ASSERT_TRUE(Platform::LoadRtfText(rtf, text, error)) << error;
    EXPECT_EQ(text, "Estación\t1\t\r\n");
    // text still holds the first document here, so the check for empty below proves that a refusal
    // clears it.
    EXPECT_FALSE(Platform::LoadRtfText(txt, text, error));
    EXPECT_NE(error.find("not an RTF document"), std::string::npos);
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(Platform::LoadRtfText(dir / "missing.rtf", text, error));
    EXPECT_FALSE(error.empty());
    // A folder exists but is no file to read, and is refused like a missing one.
    EXPECT_FALSE(Platform::LoadRtfText(dir.path, text, error));
}

}  // namespace
