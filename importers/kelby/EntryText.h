#pragma once
// Words of Kelby's listings: split at runs of blanks; in a row's values ","
// is read as "." where the file writes its decimals so. Every value a row
// needs reads whole.
#include <string>
#include <string_view>
#include <vector>

#include "importers/common/NumberRules.h"

namespace Kelby::Detail {

std::vector<std::string> Words(std::string_view sLine);

// Values w[1] to w[nValues - 1] of a row (fewer when the row is shorter),
// the file's decimals written one way (TextRows::TDecimalMark):
// "," becomes "." where it is the file's mark; a value whose one mark is
// not the file's refuses the file, naming sPath's line and the value. A
// value with both marks is left as it stands, for its reader to refuse.
void ReadDecimals(std::vector<std::string>& w, std::size_t nValues, TextRows::TDecimalMark& mark,
                  const std::string& sPath, std::size_t nLine);
// A line of nothing but blanks and TABs, or one starting with cComment.
bool IsComment(std::string_view sLine, std::string_view sCommentMarks);
// The word read whole as a number; false for "12.5x", "1.100.000", "*****".
bool Number(const std::string& sWord, double& dValue);
// The word read whole as a station ("1+250.5" or a plain number).
bool Station(const std::string& sWord, double& dValue);
// The degrees, minutes and seconds of a DMS azimuth whose marks are all
// there each read whole, and nothing after the seconds mark.
bool IsWholeDms(std::string_view sWord);
// The caller's row reads, or the file is refused naming the line and the word.
double NumberOrRaise(const std::string& sPath, std::size_t nLine, std::string_view sWhat, const std::string& sWord);

}  // namespace Kelby::Detail
