#include "framework/landxml/LxFormat.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "framework/core/ErrRecord.h"

namespace LxFormat {
namespace {

// to_chars rounds an exact tie to even; the system rounds it away from zero.
// A double lies exactly halfway between two values of n decimals when it is
// an odd multiple of 2^-(n+1) (v * 10^n * 2 = odd * 5^n); only then is it
// moved one step outwards before it is formatted. Scaling by 2^(n+1) is exact.
double AwayFromZeroOnTie(double v, int nDecimals) {
  const double scaled = std::ldexp(v, nDecimals + 1);
  if (scaled != std::trunc(scaled) || std::fmod(std::fabs(scaled), 2.0) != 1.0) return v;
  return std::nextafter(v, v > 0 ? std::numeric_limits<double>::infinity()
                                 : -std::numeric_limits<double>::infinity());
}

}  // namespace

void AppendDbl(std::string& out, double dValue, int nDecimals) {
  if (!std::isfinite(dValue)) Err::Raise(Err::kOverflow, "Overflow");
  if (nDecimals < 0 || nDecimals > 17) Err::Raise(Err::kInvalidProcedureCall, "Invalid procedure call or argument");
  if (dValue == 0.0) dValue = 0.0;  // negative zero is no negative value: no sign
  dValue = AwayFromZeroOnTie(dValue, nDecimals);
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, dValue, std::chars_format::fixed, nDecimals);
  out.append(buf, static_cast<std::size_t>(res.ptr - buf));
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
