/*
 * Cuts a report line at its TABs and works on the resulting cells: they are fetched by 1-based
 * column, read as numbers, classified and compared. The cells are views, so the line's text must
 * stay alive and unchanged while they are in use. Refusals raise an error, while a skipped line
 * only goes to the log.
 */
#include "importers/hulda/Entry.h"

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/NumberRules.h"
#include "importers/common/TextRows.h"
#include "importers/hulda/EntryRows.h"

namespace Hulda {

namespace Detail {

// A column below 1 or past the row's end gives an empty view, so a short row reads as blank there
// and a caller can pass 0 for a column it does not have.
std::string_view Cell(const std::vector<std::string_view>& cells, int nColumn) {
    if (nColumn < 1 || static_cast<std::size_t>(nColumn) > cells.size()) return {};
    return cells[static_cast<std::size_t>(nColumn) - 1];
}

bool CellNumber(const std::vector<std::string_view>& cells, int nColumn, double& d) {
    return TextRows::WholeFieldNumberCommaOrDot(Cell(cells, nColumn), d);
}

TextRows::ELine KindOfCells(const std::vector<std::string_view>& cells, const TextRows::TRowForm& form, int nFirst) {
    std::vector<std::string> held;
    // nFirst is 1-based: 3 starts at index 2, while 1 or less takes the whole row.
    for (std::size_t i = nFirst > 1 ? static_cast<std::size_t>(nFirst) - 1 : 0; i < cells.size(); ++i)
        held.emplace_back(cells[i]);
    return TextRows::CellLineKindOf(held, form);
}

// Blank cells at the end do not count, so "5", "7", "" equals "5", "7"; a blank between filled
// cells does.
bool SameCells(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
    const auto filled = [](const std::vector<std::string_view>& c) {
        std::size_t n = c.size();
        while (n > 0 && TextRows::TrimBlanks(c[n - 1]).empty()) --n;
        return n;
    };
    const std::size_t n = filled(a);
    if (n != filled(b)) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (TextRows::TrimBlanks(a[i]) != TextRows::TrimBlanks(b[i])) return false;
    return true;
}

void RaiseRowAboveCaptions(const std::string& sPath, std::size_t nLine) {
    Err::Raise(Err::kOwnMessage,
               ST::GetFileName(sPath) + " line " + std::to_string(nLine) +
                   ": a row stands above or among the table's caption rows, where no row is read: the "
                   "report cannot be read.");
}

void LogLine(const std::string& sPath, std::size_t nLine, std::string_view sWhy) {
    API::LogMsg(ST::GetFileName(sPath) + " line " + std::to_string(nLine) + ": " + std::string(sWhy));
}

// The file name goes only into the log line; the error raised carries the reason alone.
void RaiseNotValid(const std::string& sPath, const std::string& sWhy) {
    API::LogMsg(ST::GetFileName(sPath) + ": " + sWhy);
    Err::Raise(Err::kNoValidFile, sWhy);
}

}  // namespace Detail

namespace Entry {

// Gives at least one cell, even for an empty line; a TAB at the end adds an empty last cell.
TCells SplitCells(std::string_view sLine) {
    TCells cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = sLine.find('\t', start);
        if (at == std::string_view::npos) {
            cells.push_back(sLine.substr(start));
            return cells;
        }
        cells.push_back(sLine.substr(start, at - start));
        start = at + 1;
    }
}

bool IsCellFilled(const TCells& cells, int nColumn) {
    return !TextRows::TrimBlanks(Detail::Cell(cells, nColumn)).empty();
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luNone; }

}  // namespace Entry
}  // namespace Hulda
