#include "importers/pexin/EntryRecords.h"

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/TextRows.h"
#include "platform/LineFile.h"

namespace Pexin::Detail {

namespace {
// A wrong file may hold nothing but such lines: the log names the first few.
constexpr std::size_t kSkippedLogged = 10;
}  // namespace

std::size_t ForEachRecord(const std::string& sPath,
                          const std::function<void(const KeyValueRecord::TRecord&, std::size_t)>& onRecord) {
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    std::string sLine;
    std::size_t nRecords = 0;
    std::size_t nSkipped = 0;
    while (reader.ReadLine(sLine)) {
        if (TextRows::IsBlankLine(sLine)) continue;
        ++nRecords;
        const KeyValueRecord::TRecord rec = KeyValueRecord::SplitRecord(sLine);
        if (!rec.HasKeyValue()) {
            if (++nSkipped <= kSkippedLogged)
                API::LogMsg("Line " + std::to_string(reader.LineNumber()) + " of " + sPath +
                            " holds no KEY=VALUE field: skipped");
            continue;
        }
        onRecord(rec, reader.LineNumber());
    }
    if (reader.Failed()) Err::Raise(Err::kPathFileAccess, "Path/File access error: " + reader.ErrorText());
    if (nSkipped > kSkippedLogged)
        API::LogMsg(std::to_string(nSkipped) + " lines of " + sPath + " held no KEY=VALUE field and were skipped");
    return nRecords;
}

double NumberOf(const KeyValueRecord::TField& f, std::size_t nLine) {
    if (!f.bHasValue)
        Err::Raise(Err::kSubscriptOutOfRange,
                   "The field " + f.sKey + " on line " + std::to_string(nLine) + " has no \"=\" and no value");
    return ST::Val(f.sValue);
}

}  // namespace Pexin::Detail
