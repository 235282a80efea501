#pragma once
// Text-file helpers every reader of listings and row files needs: opening,
// line reading, blank tests, field splitting and fixed columns. The number
// rules are in NumberRules.h.
#include <string>
#include <string_view>
#include <vector>

#include "platform/LineFile.h"

namespace TextRows {

// Opens a text file for reading (decoded: UTF-8 when valid, else 1252);
// raises 53 "File not found: PATH" or 75 with the reason.
void OpenOrRaise(Platform::LineReader& reader, const std::string& sPath);
// The next line; raises 62 "Input past end of file" when there is none.
void ReadOrRaise(Platform::LineReader& reader, std::string& sLine);
// After the last line: a read that ended on an error rather than at the end
// of the file raises 75 with the reason, so a cut-off file is not read as whole.
void RaiseIfReadFailed(const Platform::LineReader& reader);

// At most how many rows of at least nMinRowBytes (line end included) the
// file can hold: a capacity to reserve, so long lists never grow by copies.
// 0 when the size cannot be had.
std::size_t RowCapacity(const std::string& sPath, std::size_t nMinRowBytes);

// The file holds a line that is not blank: a file without one is empty, and
// refused without a message. Raises as OpenOrRaise.
bool HoldsText(const std::string& sPath);

// Nothing but blanks and TABs (or nothing at all).
bool IsBlankLine(std::string_view sLine);
// Without leading and trailing blanks and TABs.
std::string_view TrimBlanks(std::string_view s);

// Fields cut at every cSeparator, empty fields kept ("a,,b" gives 3 fields).
std::vector<std::string> SplitKeepingEmpty(std::string_view sLine, char cSeparator);
// Fields cut at runs of any of sSeparators, empty fields dropped
// (" a \t b " with " \t" gives "a", "b").
std::vector<std::string> SplitWords(std::string_view sLine, std::string_view sSeparators = " \t");
// Fields cut at every occurrence of the whole sSeparator (several characters
// allowed), empty fields kept.
std::vector<std::string> SplitAtString(std::string_view sLine, std::string_view sSeparator);

// Columns nFirst..nFirst+nWidth-1 (1-based) of the line; shorter lines give
// what they hold (possibly ""). Not trimmed.
std::string_view Columns(std::string_view sLine, std::size_t nFirst, std::size_t nWidth);
// Columns nFirst to the end of the line (1-based).
std::string_view ColumnsFrom(std::string_view sLine, std::size_t nFirst);

}  // namespace TextRows
