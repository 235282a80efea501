#pragma once
// Rows of Nuvel's files: words at blanks; a row has enough words and a first
// word that is a number (digits and "+ , - ." only); other words read their
// numeric start ("." decimal point), 0 without one.
#include <string>
#include <vector>

namespace Nuvel::Entry {

// Reads every row of at least nWords words; raises for an unreadable file
// and 10011 for a file with lines but no row.
std::vector<std::vector<double>> ReadRows(const std::string& sPath, std::size_t nWords, const char* sKind);

}  // namespace Nuvel::Entry
