#pragma once
// What the two listing readers share: the fields of a row and the test
// that tells a row from a title, caption or page header.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "importers/common/PageLines.h"

namespace Ivrel::Detail {

// Cells of a line cut at TABs, empty cells kept in their place, so that a
// cell a listing leaves empty never shifts the ones after it.
std::vector<std::string> RowCells(std::string_view sLine);
// How many cells up to the last filled one.
std::size_t FilledWidth(const std::vector<std::string>& cells);
// The field is a number as a whole: "," the decimal point when it has no
// "."; for the chainage also a station text k+mmm.mmm.
bool IsFieldNumber(std::string_view sField);
bool IsChainageField(std::string_view sField);
// A station text k+mmm.mmm or a plain number ("," as the decimal point when
// the field has no ".").
double FieldChainage(std::string_view sField);
// Reads the listing sPath line by line; kindOf answers the one question of
// every line (the kit's, with what the reader adds of its rows' shape).
// Rows go to onRow with the line's number; lines passed over after the
// first row are logged with their numbers. Raises when the file cannot be
// opened or read.
using TFields = std::vector<std::string>;
void ForEachRow(const std::string& sPath, const std::function<TextRows::ELine(const TFields&)>& kindOf,
                const std::function<void(const TFields&, std::size_t nLine)>& onRow);

}  // namespace Ivrel::Detail
