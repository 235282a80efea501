#pragma once
// The plain decimal number a field starts with, for readers whose formats
// put numbers in fixed columns and never use "," as a decimal point.
#include <string_view>

namespace TextRows {

// Leading blanks and TABs are skipped; then an optional sign, digits with at
// most one ".", and an optional exponent (E or e, optional sign, digits).
// Reading stops at the first character that cannot continue the number, so
// "12.5abc" gives 12.5 and "1,5" gives 1. No number at all gives 0. A value
// beyond the range of a double raises 6 (overflow); one too small for it is 0.
double LeadingNumber(std::string_view sField);

// True when the text, after leading blanks and TABs, starts with an optional
// sign followed by a digit, or by "." and a digit ("12", "-0.5", ".5", "3abc"):
// a reader can tell a caption from a value before it silently becomes 0.
bool HasLeadingNumber(std::string_view sField);

}  // namespace TextRows
