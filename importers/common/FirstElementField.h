#pragma once
// A field that does not read on a line that has the shape of an element
// line, for readers whose element lines are known only by their shape (so
// many numbers, a number first). Before the file's first element such a
// line says the file is of another kind: it is refused as not valid for
// the conversion, the line and field written to the log. After it, the
// element is refused with the line and the field (RaiseBadElementField).
#include <cstddef>
#include <string>
#include <string_view>

namespace TextRows {

[[noreturn]] void RaiseBadShapedField(const std::string& sPath, std::size_t nLine, std::string_view sField,
                                      std::string_view sText, bool bAnyElement);

}  // namespace TextRows
