#include "framework/landxml/LxFormat.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>

#include "framework/core/ErrRecord.h"
#include "framework/core/SignOfZero.h"

namespace LxFormat {
namespace {

// to_chars rounds an exact tie to even; the system rounds it away from zero.
// A double lies exactly halfway between two values of n decimals when it is
// an odd multiple of 2^-(n+1) (v * 10^n * 2 = odd * 5^n); only then is it
// moved one step outwards before it is formatted. Scaling by 2^(n+1) is exact.
constexpr double kTwoPow[] = {1.0,    2.0,    4.0,    8.0,    16.0,    32.0,    64.0,    128.0,    256.0,   512.0,
                              1024.0, 2048.0, 4096.0, 8192.0, 16384.0, 32768.0, 65536.0, 131072.0, 262144.0};

double AwayFromZeroOnTie(double v, int nDecimals) {
    const double scaled = v * kTwoPow[nDecimals + 1];
    // Beyond 2^53 every double is an even integer: no tie there.
    if (!(std::fabs(scaled) < 9007199254740992.0) || scaled != std::trunc(scaled)) return v;
    if ((static_cast<int64_t>(scaled) & 1) == 0) return v;
    return std::nextafter(v,
                          v > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity());
}

}  // namespace

void AppendDbl(std::string& out, double dValue, int nDecimals) {
    if (!std::isfinite(dValue)) Err::Raise(Err::kOverflow, "Overflow");
    if (nDecimals < 0 || nDecimals > 17) Err::Raise(Err::kInvalidProcedureCall, "Invalid procedure call or argument");
    if (dValue == 0.0) dValue = 0.0;  // negative zero is no negative value: no sign
    dValue = AwayFromZeroOnTie(dValue, nDecimals);
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, dValue, std::chars_format::fixed, nDecimals);
    const std::size_t nFrom = out.size();
    out.append(buf, static_cast<std::size_t>(res.ptr - buf));
    // Only a small negative value can round to zero.
    if (dValue < 0.0 && dValue > -1.0) ST::DropSignOfZero(out, nFrom);
}

std::string Dbl(double dValue, int nDecimals) {
    std::string s;
    AppendDbl(s, dValue, nDecimals);
    return s;
}

void AppendNE(std::string& out, double dX, double dY) {
    AppendDbl(out, dY);
    out.push_back(' ');
    AppendDbl(out, dX);
}

}  // namespace LxFormat
