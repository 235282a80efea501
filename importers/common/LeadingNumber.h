#pragma once
// Whether a field starts with a number as the plain number reader (ST::Val)
// would read it, so that readers taking "the number a field begins with" can
// tell a caption from a value before it silently becomes 0.
#include <string_view>

namespace TextRows {

// True when the text, after leading blanks and TABs, starts with an optional
// sign followed by a digit, or by "." and a digit ("12", "-0.5", ".5", "3abc").
bool HasLeadingNumber(std::string_view sField);

}  // namespace TextRows
