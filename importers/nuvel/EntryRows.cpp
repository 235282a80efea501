#include "importers/nuvel/EntryRows.h"

#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "importers/common/TextRows.h"

namespace Nuvel::Entry {

std::vector<std::vector<double>> ReadRows(const std::string& sPath, std::size_t nWords, const char* sKind) {
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    std::vector<std::vector<double>> rows;
    rows.reserve(TextRows::RowCapacity(sPath, 2 * nWords));
    std::string sLine;
    bool bAnyLine = false;
    std::size_t nSkipped = 0;
    while (reader.ReadLine(sLine)) {
        if (TextRows::IsBlankLine(sLine)) continue;
        bAnyLine = true;
        const std::vector<std::string> w = TextRows::SplitWords(sLine, " ");
        if (w.size() < nWords || !ST::IsNumber(w[0])) {
            ++nSkipped;
            continue;
        }
        std::vector<double> row(nWords, 0.0);
        for (std::size_t i = 0; i < nWords; ++i) TextRows::LeadingNumber(w[i], row[i]);
        rows.push_back(std::move(row));
    }
    if (reader.Failed()) Err::Raise(Err::kPathFileAccess, "Path/File access error: " + reader.ErrorText());
    if (nSkipped > 0)
        API::LogMsg(std::string("Nuvel ") + sKind + ": " + std::to_string(nSkipped) + " line(s) that are no rows skipped");
    if (bAnyLine && rows.empty()) Err::Raise(Err::kNoValidFile, std::string("Not a valid ") + sKind + " file");
    return rows;
}

}  // namespace Nuvel::Entry
