#pragma once
// Small text helpers shared by Arbel's readers.
#include <string>
#include <string_view>
#include <vector>

#include "importers/common/PageLines.h"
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
// The fields of a record file's line, cut at every ",": an empty field keeps
// its place (a value left out), never closes up the fields after it. A form
// feed starts a page and is no part of a field.
std::vector<std::string> CutRecordFields(std::string_view sLine);
// The one question asked of each line of a record file, by its fields: a
// page line (blank, a spreadsheet's empty row, a page count standing alone,
// a caption) or a row.
TextRows::ELine RecordLineKind(const std::vector<std::string>& fields);
// A header line without the blanks and TABs after it, which are no part of it.
std::string HeaderOf(std::string_view sLine);
// The RTF listing's plain text; raises 75 when the file cannot be loaded.
std::string LoadListingText(const std::string& sPath);

}  // namespace Arbel::Detail
