#pragma once
// Printed listings carry lines among their rows that are no rows: page
// headers and footers (a date, a time, "2 / 5", "Page 2 of 5"), captions
// and totals. A row is one only when the fields it needs are numbers as
// wholes; a line whose needed fields hold a word, a date or a time is such
// a line and is passed over. A line whose needed fields are numbers but for
// a spoilt one ("1058.0x0") is a row with a bad field: it refuses the file,
// since a dropped first or last row would leave no gap.
#include <functional>
#include <vector>
#include <string>
#include <string_view>

namespace TextRows {

enum class eRowFields {
    Numbers,  // every needed field a number
    Spoilt,   // a row with a bad field: its bad fields start as numbers, or
              // it starts with two numbers, or one word stands among three
              // numbers or more
    Caption   // anything else: a date or time among the fields, words
};

// A date (17/12/2026, 17-12-2026, 17.12.2026, 2026-12-17) or a time (10:31,
// 10:31:05), or a page count "2/5": two or three short digit groups joined
// by one of "/", ":", "-" and ".", the last two as dates are written.
bool IsDateOrTime(std::string_view sField);

// The field starts as a number would ("1058.0x0", "12,5.3", "-1O0") but is
// none as a whole; a date (17/12/2026, 17-12-2026, 17.12.2026) or a time
// (10:31) is not a spoilt number.
bool IsSpoiltNumber(std::string_view sField);

// What the needed fields make of a line, each judged by isNumber (the
// format's own number test as a whole field). With no needed field, Caption.
using TNumberTest = std::function<bool(std::string_view)>;
eRowFields RowFieldsOf(const std::vector<std::string_view>& needed, const TNumberTest& isNumber);
eRowFields RowFieldsOf(const std::vector<std::string_view>& needed);

// Words of a line, the first nNeeded being a row's values: a line of
// numbers only is a row however short (its fault is its own); any other is
// judged by RowFieldsOf, a missing value counting as a word. True for a
// caption, page header or footer ("2 / 5", "17/12/2026 10:31").
bool IsCaptionLine(const std::vector<std::string>& words, std::size_t nNeeded);

}  // namespace TextRows
