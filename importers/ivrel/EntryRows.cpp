/*
 * Cuts the lines of a listing into cells and hands each line that the caller's kindOf takes for a
 * row to its onRow, in file order. A field is tested first and converted afterwards: FieldChainage
 * does no checking of its own, so IsChainageField has to pass the field before it. Both accept the
 * station form and the plain number.
 */
#include "importers/ivrel/EntryRows.h"

#include <algorithm>

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/NumberRules.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"

namespace Ivrel::Detail {

std::vector<std::string> RowCells(std::string_view sLine) { return TextRows::SplitKeepingEmpty(sLine, '\t'); }

std::size_t FilledWidth(const std::vector<std::string>& cells) {
    // Only empty cells at the end are dropped: "a", "", "b", "" has width 3.
    std::size_t n = cells.size();
    while (n > 0 && TextRows::IsBlankLine(cells[n - 1])) --n;
    return n;
}

bool IsFieldNumber(std::string_view sField) {
    double d = 0.0;
    return TextRows::WholeFieldNumberCommaOrDot(sField, d);
}

bool IsChainageField(std::string_view sField) {
    const std::string_view s = TextRows::TrimBlanks(sField);
    // The search skips the first character, so that "+12.5" stays a plain number while "1+234.5"
    // splits into 1 and 234.5.
    const std::size_t nPlus = s.find('+', 1);
    if (nPlus == std::string_view::npos) return IsFieldNumber(s);
    const std::string_view sKm = s.substr(s.front() == '-' ? 1 : 0, nPlus - (s.front() == '-' ? 1 : 0));
    const std::string_view sM = s.substr(nPlus + 1);
    // The metres must open with a digit, or "1+-5" would pass, since "-5" alone reads as a number.
    return !sKm.empty() && std::all_of(sKm.begin(), sKm.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           !sM.empty() && sM.front() >= '0' && sM.front() <= '9' && IsFieldNumber(sM);
}

double FieldChainage(std::string_view sField) {
    std::string s(sField);
    // "1+234,5" becomes "1+234.5"; a field with a point keeps its commas.
    if (s.find(',') != std::string::npos && s.find('.') == std::string::npos)
        std::replace(s.begin(), s.end(), ',', '.');
    return ST::ParseChainage(s);
}

void ForEachRow(const std::string& sPath, const std::function<TextRows::ELine(const TFields&)>& kindOf,
                const std::function<void(const TFields&, std::size_t nLine)>& onRow) {
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    std::string sLine;
    bool bRows = false;
    SkippedLines::TSkipped skipped;
    while (reader.ReadLine(sLine)) {
        if (TextRows::IsBlankLine(sLine)) continue;
        const TFields f = RowCells(sLine);
        if (kindOf(f) != TextRows::ELine::Row) {
            // Titles before the first row are expected and go unlogged.
            if (bRows) skipped.Add(reader.LineNumber());
            continue;
        }
        bRows = true;
        onRow(f, reader.LineNumber());
    }
    // The loop also ends on a failed read, which must not pass for the end of the listing.
    TextRows::RaiseIfReadFailed(reader);
    skipped.Log(sPath, "not a row");
}

}  // namespace Ivrel::Detail
