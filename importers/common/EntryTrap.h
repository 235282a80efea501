#pragma once
// The error trap every Entry procedure puts around its work: a failure is
// reported once, naming the procedure, and the procedure answers false (0
// for a unit). What the work stored before the failure stays where it is
// (the rule of IImporter.h). And the answer of a reader that stored nothing.
#include <cstddef>
#include <string>
#include <string_view>

#include "framework/alignment/AlignmentTypes.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"

namespace CommonEntry {

// How a trapped failure is reported: through the error routine (box and
// log), or in the log alone for failures the user has seen or need not see.
using TReport = void (*)(std::string_view sSource);

inline void LogCurrentException(std::string_view sSource) {
    ErrRecord err = API::CurrentError();
    err.sSource = std::string(sSource);
    API::LogError(err);
}

template <class Work>
auto Trapped(const char* sSource, Work&& work, TReport report = &API::ReportCurrentException) -> decltype(work()) {
    try {
        return work();
    } catch (...) {
        report(sSource);
        return {};
    }
}

// A plan import: hz emptied to slot 0, sName the file title, then read(hz),
// trapped as "ImportHzAligment".
template <class F>
bool ImportPlan(THzElements& hz, std::string& sName, const std::string& sPath, F&& read) {
    hz.assign(1, THzElement{});
    return Trapped("ImportHzAligment", [&] {
        sName = ST::GetFileTitle(sPath);
        return read(hz);
    });
}

// What a reader answers when it stored nothing: false for a file that held
// no record (no message), else it raises "not a valid file" (10011).
inline bool NothingStored(std::size_t nRecords) {
    if (nRecords == 0) return false;
    Err::Raise(Err::kNoValidFile, "Not a valid file: no record could be used");
}

}  // namespace CommonEntry
