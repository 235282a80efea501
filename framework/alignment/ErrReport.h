#pragma once
// Hands a trapped error to the one error routine, with the trapping
// procedure's name as its source.
#include <exception>
#include <string>

#include "framework/core/ErrRecord.h"

#if __has_include("framework/core/API.h")
#include "framework/core/API.h"
#define KT_ALIGNMENT_HAS_API 1
#endif

namespace AlignmentErr {

inline void Report(ErrRecord e, const char* sSource) {
  e.sSource = sSource;
#ifdef KT_ALIGNMENT_HAS_API
  API::ErrHandler(e);
#else
  (void)e;
#endif
}

// Runs f; a failure is reported with sSource and fallback is answered.
template <class R, class F>
R Trap(const char* sSource, R fallback, F&& f) {
  try {
    return f();
  } catch (const ErrRecord& e) {
    Report(e, sSource);
  } catch (const std::exception& e) {
    Report(ErrRecord(Err::kInvalidProcedureCall, e.what()), sSource);
  }
  return fallback;
}

template <class F>
void TrapVoid(const char* sSource, F&& f) {
  try {
    f();
  } catch (const ErrRecord& e) {
    Report(e, sSource);
  } catch (const std::exception& e) {
    Report(ErrRecord(Err::kInvalidProcedureCall, e.what()), sSource);
  }
}

}  // namespace AlignmentErr
