#include "importers/pexin/EntryRecords.h"

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "platform/LineFile.h"

namespace Pexin::Detail {

std::size_t ForEachRecord(const std::string& sPath,
                          const std::function<void(const KeyValueRecord::TRecord&, std::size_t)>& onRecord) {
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    std::string sLine;
    std::size_t nRecords = 0;
    SkippedLines::TSkipped skipped;
    std::size_t nHanded = 0;  // records handed on without a fault
    while (reader.ReadLine(sLine)) {
        if (TextRows::IsBlankLine(sLine)) continue;
        ++nRecords;
        const KeyValueRecord::TRecord rec = KeyValueRecord::SplitRecord(sLine);
        if (!rec.HasKeyValue()) {
            skipped.Add(reader.LineNumber());
            continue;
        }
        try {
            // A type word that is a value (a number, "*****") is a spoilt one:
            // the record is refused, not read as some other type.
            if (TextRows::StartsAsValue(rec.sType))
                Err::Raise(Err::kTypeMismatch, "line " + std::to_string(reader.LineNumber()) + ": the record type '" +
                                                   std::string(TextRows::TrimBlanks(rec.sType)) + "' is not a word");
            onRecord(rec, reader.LineNumber());
        } catch (ErrRecord& e) {
            if (e.lNumber != Err::kTypeMismatch) throw;
            // A first record whose value does not read says the file is of
            // another kind; a later one is refused naming its file and line.
            const std::string sWhere = ST::GetFileName(sPath) + " " + e.sDescription;
            if (nHanded == 0) {
                API::LogMsg(sWhere + "; the file is not of this kind");
                Err::Raise(Err::kNoValidFile, "Not a valid file: " + sWhere);
            }
            Err::Raise(Err::kTypeMismatch, "Type mismatch: " + sWhere);
        }
        ++nHanded;
    }
    TextRows::RaiseIfReadFailed(reader);
    skipped.Log(sPath, "no KEY=VALUE field");
    return nRecords;
}

double NumberOf(const KeyValueRecord::TField& f, std::size_t nLine) {
    if (!f.bHasValue)
        Err::Raise(Err::kSubscriptOutOfRange,
                   "The field " + f.sKey + " on line " + std::to_string(nLine) + " has no \"=\" and no value");
    // Blanks inside a value are ignored ("1 000" is 1000), as the reading does.
    std::string sPacked = f.sValue;
    std::erase_if(sPacked, [](char c) { return c == ' ' || c == '\t'; });
    // The rest of the value is one number: "1,000.000" is not 1, "12.5m" not 12.5.
    double d = 0.0;
    if (!TextRows::WholeFieldNumber(sPacked, d))
        Err::Raise(Err::kTypeMismatch, "line " + std::to_string(nLine) + ": the " + f.sKey + " value '" +
                                           std::string(TextRows::TrimBlanks(f.sValue)) + "' is not a number");
    return d;
}

}  // namespace Pexin::Detail
