#pragma once
// A line a reader knows as an element line (by its kind word, record code
// or place in a block) whose field does not read refuses the file: an
// element dropped with a line in the log leaves no gap when it is the first
// or the last, so the plan would pass every check and come out shorter.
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

}  // namespace TextRows
