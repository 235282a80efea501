#include "importers/common/PageLines.h"
#include "importers/common/NumberRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Which lines of a listing are page lines: by their own shape, never by a
// row's value failing the number test.
TEST(PageLines, PageLinesAreKnownByTheirOwnShape) {
    const struct {
        const char* sLine;
        bool bPage;
    } cases[] = {
        {"", true},
        {" \t ", true},
        {"17/12/2026  10:31  Listado de alineaciones  Hoja 1", true},
        {"17-12-2026\t10:31", true},
        {"10:31", true},
        {"2 / 5", true},
        {"2\t/\t5", true},
        {"2/5", true},
        {"2 de 5", true},
        {"2 DE 5", true},
        {"2 of 5", true},
        {"- 2 -", true},
        {"Page 2 of 5", true},
        {"Hoja 1", true},
        {"Total  1058.000", true},
        {"P.K.\tDESCRIPCION\tCOTA\tPENDIENTE", true},
        {"----------  ----  -------", true},
        {"=====", true},
        {"* a note", true},
        // Rows, whatever their values hold.
        {"  1200.000   *******     8000.0", false},
        {"520.000\t*****\t3000.000\tcircle", false},
        {"0+200.000\t0.000\t-------\t0.000\t-1.000", false},
        {"0.000 nan 100.0", false},
        {"0.000 100.000 inf", false},
        {"1058.0x0 100.000", false},
        {"200.000 11.000 r", false},
        {"2 5 Hoja", false},
        {"2 de 5 6", false},  // more than a page count
        {"*****  248.000  8000.0", false},
        {"-------  248.000  8000.0", false},
        {"nan 248.000", false},
        {"-Inf 248.000", false},
        {".5 1.0", false},
        {"2 5", false},  // a bare-number footer cannot be told from a row
    };
    for (const auto& c : cases) EXPECT_EQ(TextRows::IsPageLine(c.sLine), c.bPage) << "'" << c.sLine << "'";
    // The same line cut into fields by its reader.
    EXPECT_TRUE(TextRows::IsPageLine(std::vector<std::string>{"Page 2 of 5"}));
    EXPECT_FALSE(TextRows::IsPageLine(std::vector<std::string>{"0+200.000", "0.000", "-------"}));
}

// A row whose first needed field is not its first word: the line's own
// shape, or that field.
TEST(PageLines, ARowKnownByItsFirstNeededField) {
    EXPECT_FALSE(TextRows::IsPageLine("Recta   1   100.000   *****", "*****"));
    EXPECT_FALSE(TextRows::IsPageLine("Recta   1   100.000   0.000", "0.000"));
    EXPECT_TRUE(TextRows::IsPageLine("  Fin del listado", ""));
    EXPECT_TRUE(TextRows::IsPageLine("P.K.  DESCRIPCION  COTA", "COTA"));
    EXPECT_TRUE(TextRows::IsPageLine("17/12/2026  10:31  1.000", "1.000"));
    EXPECT_TRUE(TextRows::IsPageLine("2 / 5", "5"));
}

TEST(PageLines, ValueMarksAreValuesNeverNumbers) {
    for (const char* s : {"**", "*******", "--", "-------", "nan", "NaN", "inf", "-inf", "+Infinity", " *** "}) {
        EXPECT_TRUE(TextRows::IsValueMark(s)) << s;
        EXPECT_TRUE(TextRows::StartsAsValue(s)) << s;
        EXPECT_FALSE(TextRows::IsWholeFieldNumber(s)) << s;
        double d = 0.0;
        EXPECT_FALSE(TextRows::LeadingNumber(s, d)) << s;
        EXPECT_FALSE(TextRows::HasOnlyNumberCharacters(s)) << s;
    }
    for (const char* s : {"*", "-", "P.K.", "Total", "nano", "info", "", "*-*"})
        EXPECT_FALSE(TextRows::IsValueMark(s)) << s;
}

TEST(PageLines, DatesAndTimes) {
    for (const char* s :
         {"17/12/2026", "17-12-2026", "17.12.2026", "2026-12-17", "17.12.26", "10:31", "10:31:05", " 1/5 "})
        EXPECT_TRUE(TextRows::IsDateOrTime(s)) << s;
    // Glued listing values are no dates: "-5.250-0.830", "5-0.830".
    for (const char* s : {"-5.250-0.830", "5-0.830", "1058.000", "12", "1.2.3.4", "17/", "/5", "a:b",
                          "1000.00002000.0000", "100.000.5", "10:31/5"})
        EXPECT_FALSE(TextRows::IsDateOrTime(s)) << s;
}

// The one question a reader asks of each line: a row is a row whatever
// field of it failed, the first one and its kind word included.
TEST(PageLines, EveryLineIsAPageLineAnUnusedRecordOrARow) {
    using TextRows::ELine;
    const TextRows::TRowForm form{{"RECTA", "CURVA", "PAR", "021"}, {"040"}, 4};
    const struct {
        const char* sLine;
        ELine eKind;
    } cases[] = {
        {"", ELine::Page},
        {"\f", ELine::Page},
        {"2", ELine::Page},
        {"   2", ELine::Page},
        {"2 5", ELine::Page},
        {"2 / 2", ELine::Page},
        {"- 2 -", ELine::Page},
        {"17/12/2026  Hoja 2", ELine::Page},
        {"-------------------", ELine::Page},
        {"*******", ELine::Page},
        {"P.K.   COTA   PENDIENTE", ELine::Page},
        {"Total  1058.000", ELine::Page},
        {"PAR  Station  Height", ELine::Page},  // a caption under a kind word
        {"040 1 0.000 1000.000 2000.000", ELine::Unused},
        // Rows: a number, a value mark or a kind word first.
        {"     *******   117.7500   6000.0 0", ELine::Row},
        {"150.000 117.7500 6000.0 0", ELine::Row},
        {"1,100.000 117.7500 6000.0 0", ELine::Row},
        {"nan 117.7500 6000.0 0", ELine::Row},
        {"PAR  *********  101.800   0.02     1", ELine::Row},
        {"par 100.000 101.800 0.02 1", ELine::Row},
        {"RECTA 0.0000 100.000 2000.000", ELine::Row},
        {"1 RECTA 0.0000 100.000", ELine::Row},
        {"******* RECTA 0.0000 100.000", ELine::Row},
        {"******* 1 150.000 200.000", ELine::Row},
        {"021 ******* 150.000", ELine::Row},
        {"1000 250 0", ELine::Row},       // a row printed without decimals holds as many words as a row
        {"150.000 117.750", ELine::Row},  // short of its values: the reader refuses it
    };
    for (const auto& c : cases) EXPECT_EQ(TextRows::LineKindOf(c.sLine, form), c.eKind) << '"' << c.sLine << '"';
}

// A kind word followed by its number ("V1", "V12") is named once as "V#".
TEST(PageLines, AKindWordWithItsNumber) {
    using TextRows::ELine;
    const TextRows::TRowForm form{{"TE", "V#"}, {}, 3};
    const struct {
        const char* sLine;
        ELine eKind;
    } cases[] = {
        {"   V1  200.000  102.000", ELine::Row},
        {"v12 200.000 102.000", ELine::Row},
        {"V1 *******  102.000", ELine::Row},
        {"V 200.000 102.000", ELine::Page},
        {"V1x 200.000 102.000", ELine::Page},
        {"Vertice  P.K.  Cota", ELine::Page},
        {"V1  Vertice", ELine::Page},  // a caption under a kind word
    };
    for (const auto& c : cases) EXPECT_EQ(TextRows::LineKindOf(c.sLine, form), c.eKind) << '"' << c.sLine << '"';
}

// Rows that start with words (a kind word, a label not read) keep the row's
// shape when such a word is spoilt or unknown: the values after them make
// the line a row.
TEST(PageLines, ALineOfTheRowsShapeIsARowWhateverStandsBeforeItsValues) {
    using TextRows::ELine;
    const TextRows::TRowForm plan{.kinds = {"LIN", "SPI", "CIR"}, .unused = {}, .nWords = 7, .nShapeFrom = 2};
    const TextRows::TRowForm listing{.kinds = {"P.K.", "TANGENTE", "PIV"}, .unused = {}, .nWords = 5, .nShapeFrom = 3};
    const struct {
        const TextRows::TRowForm& form;
        const char* sLine;
        ELine eKind;
    } cases[] = {
        {plan, "L#N   1+000.000   0   5000.000   3000.000   100.0000   120.000", ELine::Row},
        {plan, "lin   1+000.000   0   5000.000   3000.000   100.0000   120.000", ELine::Row},
        {plan, "XYZ   1+000.000   0   5000.000   3000.000   90^0'0.000\"   *******", ELine::Row},
        {plan, "XYZ   1+000.000   0   5000.000   3000.000   100.0000", ELine::Page},  // short of the shape
        {plan, "Total 1058.000 2 3 4 5 last", ELine::Page},
        {plan, "Page 2 of 5", ELine::Page},
        {plan, "17/12/2026  1 2 3 4 5 6", ELine::Page},
        {listing, "x x 100.000 102.000 -1333.33", ELine::Row},
        // A kind word's caption is told by the word where the row's first value stands.
        {listing, "P.K. x 0.000 100.000 0", ELine::Row},
        {listing, "TANGENTE 80 101.6 2", ELine::Row},  // short of its label
        {listing, "P.K. DESCRIPCION COTA PENDIENTE", ELine::Page},
        {listing, "P.K. DESCRIPCION", ELine::Page},
        {listing, "PERFIL LONGITUDINAL - EJE 1", ELine::Page},
        {listing, "Hoja 1 de 5", ELine::Page},
    };
    for (const auto& c : cases) EXPECT_EQ(TextRows::LineKindOf(c.sLine, c.form), c.eKind) << '"' << c.sLine << '"';
}

// Fixed-column records: the code is the line's first columns, whatever
// follows it (a name, a field glued on).
TEST(PageLines, ARecordCodeInItsOwnColumns) {
    using TextRows::ELine;
    TextRows::TRowForm form{{"040", "000"}, {"021"}, 3};
    form.nKindColumns = 3;
    const struct {
        const char* sLine;
        ELine eKind;
    } cases[] = {
        {"040 A   150.000  20.000", ELine::Row},  // an axis named by a letter
        {"04012   150.000  20.000", ELine::Row},
        {"000", ELine::Row},
        {"021 1   150.000  101.500", ELine::Unused},
        {"*** 1   150.000  20.000", ELine::Row},  // a spoilt code is the reader's to refuse
        {"nan 1   150.000  20.000", ELine::Row},
        {"Axis 1  150.000", ELine::Page},
        {"2 / 5", ELine::Page},
        {"04", ELine::Page},
    };
    for (const auto& c : cases) EXPECT_EQ(TextRows::LineKindOf(c.sLine, form), c.eKind) << '"' << c.sLine << '"';
}

TEST(PageLines, AReportInTabCellsIsReadByItsCells) {
    using TextRows::ELine;
    const TextRows::TRowForm form{{"LEFT", "RIGHT"}, {}, 2};
    const struct {
        std::vector<std::string> cells;
        ELine eKind;
    } cases[] = {
        {{"", "", ""}, ELine::Page},
        {{"Total length:", "756.000"}, ELine::Page},
        {{"A", "L [m]", "", "R [m]"}, ELine::Page},
        {{"2"}, ELine::Page},
        {{"-----------"}, ELine::Page},
        {{"2", "/", "5"}, ELine::Page},
        {{"", "-", "2", "-"}, ELine::Page},
        {{"", "", "", "*******"}, ELine::Row},
        {{"", "", "", "90"}, ELine::Row},
        {{"", "", "", "-------"}, ELine::Row},
        {{"150.000", "60.000", "", "RIGHT"}, ELine::Row},
        {{"", "RIGHT", "150.000"}, ELine::Row},
    };
    for (const auto& c : cases) {
        std::string sShown;
        for (const std::string& s : c.cells) sShown += s + "|";
        EXPECT_EQ(TextRows::CellLineKindOf(c.cells, form), c.eKind) << sShown;
    }
}

}  // namespace
