#pragma once
#include <filesystem>
#include <string>

#include "editors/cant/clsCantTable.h"

// The cant file: writer and reader of the editor. The rail converters read
// the same file with their own reader (clsSuperelevation::Import).
namespace Ulmar {

// The file's bytes for a table (declaration, version comment, Cant with one
// CantStation per row, CR LF line ends).
std::string CantFileText(const clsCantTable& table);
// Writes under a temporary name and renames over the target. Raises on any
// failure; the target is then left as it was.
void SaveToXml(const clsCantTable& table, const std::filesystem::path& path);

struct TLoadOutcome {
    bool bUnknownInterpolation = false;  // a row took the entry row's interpolation
    bool bSorted = false;                // the stations were out of order
};
// Fills the track settings and appends the file's stations to the table,
// texts unchanged. sEntryInterpolation: the entry row's interpolation name,
// taken where a station has none. Raises 10003 (reason), 10011, 10002 or a
// missing-attribute error; what was read before stays in the table.
TLoadOutcome LoadFromXml(clsCantTable& table, const std::filesystem::path& path,
                         const std::string& sEntryInterpolation);

}  // namespace Ulmar
