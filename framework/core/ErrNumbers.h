#pragma once
#include <cstdint>
#include "framework/core/ErrRecord.h"

// The framework's own error numbers. The error routine (API::ErrHandler)
// decides by them what the user sees and what goes to the log.
namespace Err {
inline constexpr int32_t kPathFileAccess = 75;          // run-time: a file could not be opened
inline constexpr int32_t kCancelled = 2222;             // the user cancelled the cross-section export
inline constexpr int32_t kOwnMessage = 9999;            // shows its own description, logged
inline constexpr int32_t kNotFillAll = 10000;           // E_NOTFILLALL
inline constexpr int32_t kSameName = 10001;             // E_SAMENAME
inline constexpr int32_t kNotFindXmlElm = 10002;        // E_NOTFINDXMLELM
inline constexpr int32_t kOpenLandXml = 10003;          // E_OPENLANDXML and the description
inline constexpr int32_t kNoValidFile = 10011;          // E_NOVALIDFILE
inline constexpr int32_t kNotAvailable = 20000;         // a part that is not there: logged only
inline constexpr int32_t kFileSuper = 20001;            // E_FILE_SUPER
inline constexpr int32_t kFileSuperVer = 20002;         // E_FILE_SUPER_VER
inline constexpr int32_t kMissingRequiredFile = 30000;  // raised and handled inside the files check
}  // namespace Err
