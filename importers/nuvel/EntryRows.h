#pragma once
// Rows of Nuvel's files: words at blanks; every line that is no page line
// (TextRows::LineKindOf) is a row, whose words read whole ("." decimal point).
#include <functional>
#include <string>
#include <vector>

namespace Nuvel::Entry {

// What is wrong with a row after the rows before it (at least one); empty
// when nothing. roundings: half a unit of the last printed digit of each
// word, of the rows before and then of the row.
using TRowFault =
    std::function<std::string(const std::vector<std::vector<double>>& before, const std::vector<double>& row,
                              const std::vector<std::vector<double>>& roundings)>;

// Reads every row of at least nWords words, the first nRead of them numbers
// (the rest are not read); raises for an unreadable file
// and 10011 for a file with lines but no row. A row that falls back in
// chainage, or differs from the row before at its chainage, or that
// rowFault finds wrong raises (a row repeating the one before in every value
// read is passed over): 10011 until two elements of
// some length have followed one another (before that the rows may be of
// another kind of file), the reason of the fault after it.
std::vector<std::vector<double>> ReadRows(const std::string& sPath, std::size_t nWords, std::size_t nRead,
                                          const char* sKind, const TRowFault& rowFault = {});

}  // namespace Nuvel::Entry
