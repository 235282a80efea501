#pragma once
// Small text helpers shared by Arbel's readers.
#include <string>
#include <string_view>
#include <vector>

#include "importers/common/TextRows.h"
#include "platform/LineFile.h"

namespace Arbel::Detail {

using TextRows::OpenOrRaise;
using TextRows::ReadOrRaise;
// No field: nothing but blanks, TABs and commas (or nothing at all), as a
// spreadsheet writes an empty row when it saves a listing again.
bool IsBlank(std::string_view sLine);
inline std::vector<std::string> CutKeepingEmpty(std::string_view sLine, char cSeparator) {
    return TextRows::SplitKeepingEmpty(sLine, cSeparator);
}
// Fields cut at every ",", empty fields dropped.
std::vector<std::string> CutCommaFields(std::string_view sLine);
// The RTF listing's plain text; raises 75 when the file cannot be loaded.
std::string LoadListingText(const std::string& sPath);

}  // namespace Arbel::Detail
