#pragma once
// What the two listing readers share: the fields of a row and the test
// that tells a row from a title, caption or page header.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ivrel::Detail {

// Fields of a line cut at TABs, empty fields dropped, at most nMax kept
// (a line with more counts as nMax fields).
std::vector<std::string> RowFields(std::string_view sLine, std::size_t nMax);
// The first nCount fields are numbers (digits with "+", ",", "-", ".").
bool LeadsWithNumbers(const std::vector<std::string>& fields, std::size_t nCount);
// The field is a number as a whole: "," the decimal point when it has no
// "."; for the chainage also a station text k+mmm.mmm.
bool IsFieldNumber(std::string_view sField);
bool IsChainageField(std::string_view sField);
// A station text k+mmm.mmm or a plain number ("," as the decimal point when
// the field has no ".").
double FieldChainage(std::string_view sField);
// Reads the listing sPath line by line, blank lines passed over; each
// line's fields (RowFields) that isRow accepts go to onRow with the line's
// number. Lines it refuses after the first row are logged with their numbers.
// Raises when the file cannot be opened or read.
using TFields = std::vector<std::string>;
void ForEachRow(const std::string& sPath, std::size_t nMaxFields, const std::function<bool(const TFields&)>& isRow,
                const std::function<void(const TFields&, std::size_t nLine)>& onRow);

}  // namespace Ivrel::Detail
