#pragma once
// The error trap every Entry procedure puts around its work: a failure is
// reported once through the error routine, naming the procedure, and the
// procedure answers false.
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

}  // namespace CommonEntry
