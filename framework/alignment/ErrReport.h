#pragma once
// Traps a procedure's errors and hands them to the one error routine, with
// the trapping procedure's name as their source.
#include <exception>

#include "framework/core/API.h"
#include "framework/core/ErrRecord.h"

namespace AlignmentErr {

// Runs f; a failure is reported with sSource and fallback is answered.
template <class R, class F>
R Trap(const char* sSource, R fallback, F&& f) {
    try {
        return f();
    } catch (...) {
        API::ReportCurrentException(sSource);
    }
    return fallback;
}

template <class F>
void TrapVoid(const char* sSource, F&& f) {
    try {
        f();
    } catch (...) {
        API::ReportCurrentException(sSource);
    }
}

}  // namespace AlignmentErr
