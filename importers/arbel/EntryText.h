#pragma once
// Small text helpers shared by Arbel's readers.
#include <string>
#include <string_view>
#include <vector>

#include "platform/LineFile.h"

namespace Arbel::Detail {

// Opens a text file for reading; raises 53 (missing) or 75 (not readable).
void OpenOrRaise(Platform::LineReader& reader, const std::string& sPath);
// The next line; raises 62 "Input past end of file" when there is none.
void ReadOrRaise(Platform::LineReader& reader, std::string& sLine);
// Nothing but spaces (or nothing at all).
bool IsBlank(std::string_view sLine);
// Fields cut at every cSeparator, empty fields kept.
std::vector<std::string> CutKeepingEmpty(std::string_view sLine, char cSeparator);
// Fields cut at every ",", empty fields dropped.
std::vector<std::string> CutCommaFields(std::string_view sLine);
// The RTF listing's plain text; raises 75 when the file cannot be loaded.
std::string LoadListingText(const std::string& sPath);

}  // namespace Arbel::Detail
