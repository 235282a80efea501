#pragma once
// Decimal arithmetic on number texts, for values that must round as their
// decimal digits say (0.00005 is a half, whatever its nearest double is).
#include <optional>
#include <string_view>

namespace Jasko {

// Wide enough for two aligned numbers of 18 digits.
__extension__ typedef __int128 TInt128;
__extension__ typedef unsigned __int128 TUInt128;

// A decimal number: mantissa times ten to the power -nScale.
struct TDecimal {
    TInt128 nMantissa = 0;
    int nScale = 0;
};

// Parses a number text: optional sign, digits with one "." or "," as decimal
// point, optional exponent (E or e). Blanks around it are ignored. Nothing
// for anything else or for more digits than the arithmetic holds.
std::optional<TDecimal> ParseDecimal(std::string_view sText);
// a - b, exactly.
TDecimal Subtract(TDecimal a, TDecimal b);
// The value rounded to nDecimals decimals, a half to the even digit, as the
// nearest double.
double RoundHalfEven(const TDecimal& d, int nDecimals);
// The same for a computed double, rounded as its shortest decimal text.
double RoundHalfEven(double dValue, int nDecimals);

}  // namespace Jasko
