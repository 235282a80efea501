#pragma once
// Output texts show a value that rounds to zero as zero. ST::DblToStr keeps
// the sign ("-0.0001" gives "-0.000"), as the routines that compare texts
// expect; the document and the summary drop it.
#include <cstddef>
#include <string>

namespace ST {

// Drops the "-" of the number text that starts at nFrom when all its digits
// are 0 ("-0.000" gives "0.000"); any other text is left as it is.
void DropSignOfZero(std::string& s, std::size_t nFrom = 0);

}  // namespace ST
