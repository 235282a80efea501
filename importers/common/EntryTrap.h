#pragma once
// The error trap every Entry procedure puts around its work: a failure is
// reported once through the error routine, naming the procedure, and the
// procedure answers false. And the answer of a reader that stored nothing.
#include <cstddef>

#include "framework/core/API.h"

namespace CommonEntry {

template <class Work>
bool Trapped(const char* sSource, Work&& work) {
    try {
        return work();
    } catch (...) {
        API::ReportCurrentException(sSource);
        return false;
    }
}

// What a reader answers when it stored nothing: false for a file that held
// no record (no message), else it raises "not a valid file" (10011).
inline bool NothingStored(std::size_t nRecords) {
    if (nRecords == 0) return false;
    Err::Raise(Err::kNoValidFile, "Not a valid file: no record could be used");
}

}  // namespace CommonEntry
