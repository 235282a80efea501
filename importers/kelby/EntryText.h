#pragma once
// Words of Kelby's listings: split at runs of blanks, "," read as "." after
// the first word.
#include <string>
#include <string_view>
#include <vector>

namespace Kelby::Detail {

std::vector<std::string> Words(std::string_view sLine);
// A line of nothing but blanks and TABs, or one starting with cComment.
bool IsComment(std::string_view sLine, std::string_view sCommentMarks);
// The number the word begins with (0 when none).
double Number(const std::string& sWord);
// The word as a station ("1+250.5" or a plain number).
double Station(const std::string& sWord);
// Words 2..nLast (1-based) all begin with a number.
bool AreNumbers(const std::vector<std::string>& w, std::size_t nLast);

}  // namespace Kelby::Detail
