#include "importers/nuvel/EntryRows.h"

#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "importers/common/PageLines.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"

namespace Nuvel::Entry {

std::vector<std::vector<double>> ReadRows(const std::string& sPath, std::size_t nWords, std::size_t nRead,
                                          const char* sKind, const TRowFault& rowFault) {
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    std::vector<std::vector<double>> rows;
    std::vector<std::vector<double>> roundings;  // beside the rows, and the row being read
    rows.reserve(TextRows::RowCapacity(sPath, 2 * nWords));
    std::string sLine;
    bool bAnyLine = false;
    SkippedLines::TSkipped skipped;
    std::size_t nElements = 0;  // of some length, so far
    // Rows hold numbers only: no kind word, no record the conversion passes over.
    const TextRows::TRowForm form{.kinds = {}, .unused = {}, .nWords = nWords};
    while (reader.ReadLine(sLine)) {
        if (TextRows::IsBlankLine(sLine)) continue;
        bAnyLine = true;
        if (TextRows::LineKindOf(sLine, form) != TextRows::ELine::Row) {
            skipped.Add(reader.LineNumber());
            continue;
        }
        // A TAB is no separator; a form feed starting a page is a blank.
        const std::vector<std::string> w = TextRows::SplitWords(sLine, " \f");
        // A row short of a value lost it: the element would go with it.
        if (w.size() < nWords)
            TextRows::RaiseRowShape(sPath, reader.LineNumber(), sKind, w.size(), std::to_string(nWords), !rows.empty());
        // A row's words all read whole: a word taken for 0, or "1,100.000"
        // for 1, would move a point unseen.
        // Words past nRead are not read: they may hold anything.
        std::vector<double> row(nRead, 0.0);
        std::vector<double> rounding(nRead, 0.0);
        for (std::size_t i = 0; i < nRead; ++i) rounding[i] = TextRows::PrintedRounding(w[i]);
        // A number with text after it ("20,000" with a decimal comma) is how
        // other files print theirs: until an element has been made it says
        // the file is of another kind.
        for (std::size_t i = 0; i < nRead; ++i)
            if (!TextRows::WholeFieldNumber(w[i], row[i]))
                TextRows::RaiseBadShapedField(sPath, reader.LineNumber(), "word " + std::to_string(i + 1), w[i],
                                              TextRows::HasLeadingNumber(w[i]) ? nElements >= 1 : !rows.empty());
        // Each row lies beyond the one before: a falling chainage would make
        // an element of negative length.
        if (!rows.empty()) {
            const std::vector<double>& before = rows.back();
            // A row written twice adds nothing; one that differs at the same
            // chainage would make an element of no length.
            if (row == before) {
                API::LogMsg(ST::GetFileName(sPath) + " line " + std::to_string(reader.LineNumber()) +
                            ": repeats the row before and is passed over");
                continue;
            }
            std::string sWhy;
            if (row[0] < before[0])
                sWhy = "the chainage " + w[0] + " lies before the chainage " + ST::DblToStr(before[0], 3) +
                       " of the row before.";
            else if (rowFault) {
                roundings.push_back(rounding);
                sWhy = rowFault(rows, row, roundings);
                roundings.pop_back();
            }
            if (sWhy.empty() && row[0] == before[0])
                sWhy = "the row at the chainage " + w[0] + " differs from the row before at that chainage.";
            if (!sWhy.empty())
                TextRows::RaiseRowFault(
                    sPath, std::string(sKind) + " line " + std::to_string(reader.LineNumber()) + ": " + sWhy,
                    nElements >= 2);
        }
        if (!rows.empty() && row[0] > rows.back()[0]) ++nElements;
        rows.push_back(std::move(row));
        if (rowFault) roundings.push_back(std::move(rounding));
    }
    TextRows::RaiseIfReadFailed(reader);
    skipped.Log(sPath, std::string("not a ") + sKind + " row");
    if (bAnyLine && rows.empty()) Err::Raise(Err::kNoValidFile, std::string("Not a valid ") + sKind + " file");
    return rows;
}

}  // namespace Nuvel::Entry
