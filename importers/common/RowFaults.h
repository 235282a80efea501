#pragma once
// Every way a row refuses its file. A line that starts as the reader's rows
// start is a row (PageLines.h): a field of it that does not read, or a row
// that cannot follow the rows before it, refuses the file with the line and
// the field, never passes over the row. An element dropped with a line in
// the log leaves no gap when it is the first or the last, so the plan would
// pass every check and come out shorter.
#include <cstddef>
#include <string>
#include <string_view>

namespace TextRows {

// Raises 13 "Type mismatch: <file> line <n>: the <sField> '<sText>' is not
// a number" (sText trimmed); sPath is named by its file name, an empty
// sPath leaves "<file> " out.
[[noreturn]] void RaiseBadElementField(const std::string& sPath, std::size_t nLine, std::string_view sField,
                                       std::string_view sText);
// The same for a field that reads but has no sound value: "... the <sField>
// '<sText>' <sWhy>".
[[noreturn]] void RaiseBadElementValue(const std::string& sPath, std::size_t nLine, std::string_view sField,
                                       std::string_view sText, std::string_view sWhy);

// A field that does not read on a row of a reader whose rows are known only
// by their shape (so many numbers, a number first). Before the file's first
// element such a line says the file is of another kind: it is refused as
// not valid for the conversion, the line and field written to the log.
// After it (bAnyElement), the element is refused with the line and the
// field (RaiseBadElementField).
[[noreturn]] void RaiseBadShapedField(const std::string& sPath, std::size_t nLine, std::string_view sField,
                                      std::string_view sText, bool bAnyElement);

// A row with fewer or more values than its kind holds (an empty cell, a
// value split in two): "Line <n> is not a valid <sKind> row: it holds <nHeld>
// values, <sNeeded> needed", raised 9; before the file's first element
// (bAnyElement false) the file is not valid for the conversion (10011).
[[noreturn]] void RaiseRowShape(const std::string& sPath, std::size_t nLine, std::string_view sKind, std::size_t nHeld,
                                std::string_view sNeeded, bool bAnyElement);

// A row that cannot follow the rows before it (a chainage going back, a
// curve that cannot reach its next point). Rows of another kind of file
// often have the shape of a reader's rows and fail only on such a fault:
// while the file has not yet shown itself of the reader's kind
// (bShownOfKind, each reader says when), the fault says the file is not
// valid for the conversion (its reason in the log); after that it is the
// row's own fault, reported with its reason. sWhy names the line ("VER
// line 7: ...").
[[noreturn]] void RaiseRowFault(const std::string& sPath, const std::string& sWhy, bool bShownOfKind);

}  // namespace TextRows
