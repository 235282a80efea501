#pragma once
// Printed listings carry lines among their rows that are no rows: page
// headers and footers, captions, totals, rules. Such a line is known by its
// own shape, wherever it stands:
//   - a blank line, or a rule ("-------  ======", "*****" alone);
//   - a line that starts with a date or a time (17/12/2026, 10:31);
//   - a page count standing alone ("2 / 5", "2/5", "2 de 5", "- 2 -");
//   - a line that starts with a word ("P.K.", "Total 1058.000",
//     "Page 2 of 5", "Hoja 1").
// Any other line starts as a row does (its first needed field a number, or
// a value a printing program writes where it has none) and is a row: a
// needed field of it that is not a number refuses the file (RowFaults.h),
// never makes the line a caption. Readers whose rows start with a kind word
// or a record code test for it before they ask whether a line is a page line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace TextRows {

// A date (17/12/2026, 17-12-2026, 17.12.2026, 2026-12-17) or a time (10:31,
// 10:31:05), or a page count "2/5": two or three short digit groups joined
// by one of "/", ":", "-" and ".", the last two as dates are written.
bool IsDateOrTime(std::string_view sField);

// What a printing program writes in place of a number: asterisks where the
// number overflowed its print width ("*****"), dashes where it has none
// ("-------"), "nan" or "inf". Never read as a number; it is a row's value.
bool IsValueMark(std::string_view sField);

// The field starts as a row's value does: a number leads it ("0+200.000",
// "1058.0x0") or it is a value mark.
bool StartsAsValue(std::string_view sField);

// The words of a line (cut at blanks and TABs) are a page count and nothing
// else: "2 / 5", "2 de 5", "2 of 5", "2/5", "- 2 -".
bool IsPageCount(const std::vector<std::string_view>& words);

// The line is a page line by its own shape (see above), its first word
// taken as the row's first needed field.
bool IsPageLine(std::string_view sLine);
// The same where the row's first needed field is not the line's first word
// (fixed columns, a label before it): the line is a page line when it is
// blank, a rule, starts with a date or a time or is a page count, or when
// sFirstNeeded does not start as a value.
bool IsPageLine(std::string_view sLine, std::string_view sFirstNeeded);
// The same for a line its reader has cut into fields.
bool IsPageLine(const std::vector<std::string>& fields);

// A line of fewer words than a row needs that still is no row: a page line
// by its own shape, or one or two bare integers (a page number, "2 5"),
// which no row short of its values can be told from. Any other short line
// that starts as a row lost a value and refuses its file (RaiseRowShape).
bool IsShortPageLine(std::string_view sLine);

// The one question a listing reader asks of every line before it reads a
// field of it: a page line (passed over and logged), a record of a kind the
// format defines that the conversion does not read, or a row. A row is
// never passed over: a needed field of it that does not read refuses the
// file (RowFaults.h).
enum class ELine { Page, Unused, Row };

// What tells a format's rows from its other lines.
struct TRowForm {
    // Kind words or record codes that open a row ("RECTA", "PAR", "021"),
    // compared without case. A line is a row when its first word is one
    // (unless a word that is no value stands where the row's first value
    // does: a caption under a kind word), or its second word is one after a
    // first that starts as a value (the row's number, spoilt or not). A kind
    // ending in "#" stands for its letters followed by a number ("V#": "V1",
    // "V12").
    std::vector<std::string_view> kinds;
    // Record kinds the format defines that the conversion does not read.
    std::vector<std::string_view> unused;
    // The fewest words a row holds: a line of one or two bare integers with
    // fewer words is a page count standing alone ("2", "2 5").
    std::size_t nWords = 3;
    // Where a row's values start (1-based word), for a format whose rows
    // hold words first (a kind word, a label not read): a line of at least
    // nWords words whose words from here to nWords all start as values has
    // the row's shape and is a row, whatever stands before them (a spoilt or
    // unknown kind word); a line under a kind word is a caption when its word
    // here is no value. 0: rows are known by their first words only, a
    // caption by the word after its kind word.
    std::size_t nShapeFrom = 0;
    // Fixed-column records whose code fills the line's first columns, the
    // field after it possibly glued on ("04012  150.000", "1012345.67890"):
    // those columns hold the kind. 0: the kind is the first word.
    std::size_t nKindColumns = 0;
};

// A line whose fields are parted by blanks (or blanks and TABs): blank, a
// rule, a date or time first, a page count standing alone, or a word first
// that is no kind word are page lines; a value (a number or a value mark)
// first, or a kind word, make a row.
ELine LineKindOf(std::string_view sLine, const TRowForm& form);

// A line of a report laid out in TAB cells, read by its cells: a number or a
// value mark in a value's cell is a value ("\t\t\t*******" is a spoilt
// value, "\t\t\t90" a length), never a page count or a rule; only the
// words of a page count in cells of their own ("2", "/", "5") are one. A line of one
// cell is judged by its words as above; one whose first filled cell is a
// word that is no kind word (a caption, "Total length:") is a page line.
ELine CellLineKindOf(const std::vector<std::string>& cells, const TRowForm& form);

}  // namespace TextRows
