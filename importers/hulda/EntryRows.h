#pragma once
// Row helpers shared by Hulda's readers.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "importers/common/PageLines.h"
#include "platform/LineFile.h"

namespace Hulda::Detail {

// The number in column nColumn (1-based): filled and one whole number, ","
// or "." as decimal point. False otherwise, d left alone.
bool CellNumber(const std::vector<std::string_view>& cells, int nColumn, double& d);
// The text of column nColumn, "" when the row is shorter.
std::string_view Cell(const std::vector<std::string_view>& cells, int nColumn);
// The kit's one question of a report line, by its cells from nFirst (1-based)
// on: the cells before a table's first value column are labels.
TextRows::ELine KindOfCells(const std::vector<std::string_view>& cells, const TextRows::TRowForm& form, int nFirst = 1);
// The rows hold the same text cell by cell (blanks around a cell and empty
// cells at the end aside): a row written twice.
bool SameCells(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b);
// A line of a row's shape stands above or among the table's caption rows, where it
// is no part of the table: the row would be lost. Raises, naming the line.
[[noreturn]] void RaiseRowAboveCaptions(const std::string& sPath, std::size_t nLine);
// Log line for what a reader made of a line: "<file> line <n>: <why>".
void LogLine(const std::string& sPath, std::size_t nLine, std::string_view sWhy);
// Logs "<file>: <why>" and raises 10011 "not a valid file" (whose box shows
// only the language text).
[[noreturn]] void RaiseNotValid(const std::string& sPath, const std::string& sWhy);

}  // namespace Hulda::Detail
