#pragma once
#include <cstdint>
#include <exception>
#include <string>

// A failure as the failing procedure hands it on: number, description and the
// name of the procedure that trapped it. Raising an error is throwing one.
class ErrRecord : public std::exception {
public:
    ErrRecord() = default;
    ErrRecord(int32_t number, std::string description, std::string source = {})
        : lNumber(number), sDescription(std::move(description)), sSource(std::move(source)) {}

    const char* what() const noexcept override { return sDescription.c_str(); }

    int32_t lNumber = 0;
    std::string sDescription;
    std::string sSource;
};

namespace Err {
// Run-time error numbers the original run-time raised; the framework's own
// numbers are in the error routine's table.
inline constexpr int32_t kInvalidProcedureCall = 5;
inline constexpr int32_t kOverflow = 6;
inline constexpr int32_t kSubscriptOutOfRange = 9;
inline constexpr int32_t kDivisionByZero = 11;
inline constexpr int32_t kTypeMismatch = 13;
inline constexpr int32_t kFileNotFound = 53;
inline constexpr int32_t kInputPastEnd = 62;

[[noreturn]] inline void Raise(int32_t number, std::string description, std::string source = {}) {
    throw ErrRecord(number, std::move(description), std::move(source));
}
}  // namespace Err
