#include "importers/common/RowFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TextRows::eRowFields;

// Which lines of a listing are rows, rows with a bad field, or captions.
TEST(RowFields, RowsSpoiltRowsAndCaptions) {
    const struct {
        std::vector<std::string_view> fields;
        eRowFields expected;
    } cases[] = {
        {{"0.000", "100.000", "-2.5"}, eRowFields::Numbers},
        {{"0.000", "1058.0x0", "2.5"}, eRowFields::Spoilt},
        {{"0.000", "1O0.000"}, eRowFields::Spoilt},
        {{"1O0.000", "-1O"}, eRowFields::Caption},  // no number to show a row
        {{"17/12/2026", "10:31", "Proyecto", "Pagina", "1"}, eRowFields::Caption},
        {{"0.000", "x100", "2.5", "3", "4"}, eRowFields::Spoilt},  // one word among many numbers
        {{"200.000", "11.000", "r"}, eRowFields::Spoilt},          // a row's start: two numbers
        {{"2", "5", "Hoja"}, eRowFields::Spoilt},
        {{"17/12/2026", "10:31"}, eRowFields::Caption},
        {{"17-12-2026", "10:31"}, eRowFields::Caption},
        {{"17.12.2026", "5", "6", "7"}, eRowFields::Caption},  // a date beside numbers still
        {{"2", "/", "5"}, eRowFields::Caption},
        {{"2", "de", "5"}, eRowFields::Caption},
        {{"Page", "2", "of", "5"}, eRowFields::Caption},
        {{"Total", "1058.000"}, eRowFields::Caption},
        {{"P.K.", "DESCRIPCION", "COTA", "PENDIENTE"}, eRowFields::Caption},
        {{"0.000", ""}, eRowFields::Caption},
        {{}, eRowFields::Caption},
    };
    for (const auto& c : cases) {
        std::string sTrace;
        for (const auto f : c.fields) sTrace += std::string(f) + "|";
        SCOPED_TRACE(sTrace);
        EXPECT_EQ(TextRows::RowFieldsOf(c.fields), c.expected);
    }
    // The format's own number test decides what a number is.
    EXPECT_EQ(TextRows::RowFieldsOf({"0+100.000", "5"}, [](std::string_view s) { return !s.empty(); }),
              eRowFields::Numbers);
}

TEST(RowFields, SpoiltNumbersAreNotDatesNorWords) {
    for (const char* s : {"1058.0x0", "12,5.3", "-1O0", "1.2.3.4", "  7m "})
        EXPECT_TRUE(TextRows::IsSpoiltNumber(s)) << s;
    for (const char* s : {"12.5", "17/12/2026", "17-12-2026", "17.12.2026", "10:31", "10:31:05", "x1", "", "-"})
        EXPECT_FALSE(TextRows::IsSpoiltNumber(s)) << s;
}

TEST(RowFields, DatesAndTimes) {
    for (const char* s :
         {"17/12/2026", "17-12-2026", "17.12.2026", "2026-12-17", "17.12.26", "10:31", "10:31:05", " 1/5 "})
        EXPECT_TRUE(TextRows::IsDateOrTime(s)) << s;
    // Glued listing values are no dates: "-5.250-0.830", "5-0.830".
    for (const char* s : {"-5.250-0.830", "5-0.830", "1058.000", "12", "1.2.3.4", "17/", "/5", "a:b",
                          "1000.00002000.0000", "100.000.5", "10:31/5"})
        EXPECT_FALSE(TextRows::IsDateOrTime(s)) << s;
}

}  // namespace
