#pragma once
// The record loop and field reading shared by Pexin's three readers.
#include <cstddef>
#include <functional>
#include <string>

#include "importers/common/KeyValueRecord.h"

namespace Pexin::Detail {

// Calls onRecord for every line that holds a KEY=VALUE field, with the
// line's number. Blank lines are passed over; other lines without such a
// field are skipped with a line in the log; one whose type word is a value
// (a number or a value mark) is refused as a value that does not read. Answers the number of lines that
// were not blank. Raises when the file cannot be opened or read.
std::size_t ForEachRecord(const std::string& sPath,
                          const std::function<void(const KeyValueRecord::TRecord&, std::size_t)>& onRecord);

// The field's value as one whole number ("." decimal point, blanks ignored:
// "1 000" is 1000); anything else in it is a fault. A field with a known key but no "=" is a fault: raises
// the subscript error naming the key and the line; a value that does not
// read raises 13 naming them (ForEachRecord adds the file, and takes a first
// record's for a file of another kind, 10011).
double NumberOf(const KeyValueRecord::TField& f, std::size_t nLine);

}  // namespace Pexin::Detail
