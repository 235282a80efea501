#pragma once
// What the two listing readers share: the fields of a row and the test
// that tells a row from a title, caption or page header.
#include <string>
#include <string_view>
#include <vector>

namespace Ivrel::Detail {

// Fields of a line cut at TABs, empty fields dropped, at most nMax kept
// (a line with more counts as nMax fields).
std::vector<std::string> RowFields(std::string_view sLine, std::size_t nMax);
// The first nCount fields are numbers (digits with "+", ",", "-", ".").
bool LeadsWithNumbers(const std::vector<std::string>& fields, std::size_t nCount);
// A station text k+mmm.mmm or a plain number ("," as the decimal point when
// the field has no ".").
double FieldChainage(std::string_view sField);
// Logs a line that is passed over among the rows.
void LogSkipped(std::string_view sReader, std::size_t nLine, std::string_view sLine);

}  // namespace Ivrel::Detail
