#pragma once
#include <string>
#include <string_view>

#include "framework/core/ErrRecord.h"

// The cant editor's error box, error log and trace log. Logs lie in the
// temporary folder: "KTRN_Ulmar.log" (errors) and "KTRN_UlmarLOG.log" (trace,
// written once when the program ends).
namespace Ulmar::Global {

inline constexpr int32_t kElmExist = 10009;  // E_ELMEXIT

// Warning box with the token of 10000 (+ the box named by the description), 10002, 10003 (+ reason), 10009, 10011;
// any other number: the critical "Unhandler Error in" box, a log entry and
// then a plain box with the same error.
void ShowError(const ErrRecord& err);
// Inside a catch block: the exception being handled, with its source set.
void ShowCurrentError(std::string_view sSource);
void WriteErrorLog(const ErrRecord& err);

// 1 appends a line to the trace buffer, 2 writes the buffer to the trace log
// (the buffer is kept), 3 empties it.
void WriteTraceLog(std::string_view sText, int nMode = 1);
const std::string& TraceBuffer();

std::string ErrorLogName();
std::string TraceLogName();

}  // namespace Ulmar::Global
