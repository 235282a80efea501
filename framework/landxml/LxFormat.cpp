#include "framework/landxml/LxFormat.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "framework/core/ErrRecord.h"

namespace LxFormat {
namespace {

constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                             1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};

// to_chars rounds an exact tie to even; the system rounds it away from zero.
// A double lies exactly halfway between two values of n decimals when
// v * 10^n * 2 is an odd integer; such a v is moved one step outwards first.
double AwayFromZeroOnTie(double v, int nDecimals) {
  const double scaled = v * kPow10[nDecimals] * 2.0;
  if (std::fabs(scaled) >= 9007199254740992.0) return v;  // no fraction left at this size
  if (scaled != std::trunc(scaled) || std::fmod(scaled, 2.0) == 0.0) return v;
  // The product may have rounded onto an odd integer: confirm with the
  // exact halfway value.
  const double half = scaled / (kPow10[nDecimals] * 2.0);
  if (half != v) return v;
  return std::nextafter(v, v > 0 ? std::numeric_limits<double>::infinity()
                                 : -std::numeric_limits<double>::infinity());
}

}  // namespace

void AppendDbl(std::string& out, double dValue, int nDecimals) {
  if (!std::isfinite(dValue)) Err::Raise(Err::kOverflow, "Overflow");
  if (nDecimals < 0 || nDecimals > 17) Err::Raise(Err::kInvalidProcedureCall, "Invalid procedure call or argument");
  dValue = AwayFromZeroOnTie(dValue, nDecimals);
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, dValue, std::chars_format::fixed, nDecimals);
  const char* p = buf;
  // A value that rounds to zero is written without a sign.
  if (dValue > -1.0 && *p == '-') {
    bool bZero = true;
    for (const char* q = p + 1; q != res.ptr; ++q) bZero = bZero && (*q == '0' || *q == '.');
    if (bZero) ++p;
  }
  out.append(p, static_cast<std::size_t>(res.ptr - p));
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
