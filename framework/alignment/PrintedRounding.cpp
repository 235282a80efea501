/*
 * Works out how far printed numbers may lie from what they stand for, and carries that through the
 * formulas for grades and curve tangents. PrintedRounding supplies the rounding of one field,
 * GradeRounding combines four of them, and VertexTangentRounding feeds two grade roundings into
 * TangentRounding. The errors are added by size, so they do not cancel.
 */
#include "framework/alignment/PrintedRounding.h"

#include <cmath>
#include <string>

#include "framework/core/API.h"
#include "framework/core/ST.h"

namespace Printed {

double PrintedRounding(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return 0;
    s = s.substr(a, s.find_last_not_of(" \t") - a + 1);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool bDigit = false;
    int nDecimals = 0;
    bool bPoint = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            bDigit = true;
            if (bPoint) ++nDecimals;
        } else if ((c == '.' || c == ',') && !bPoint) {
            // A second point or comma ends the number: "1.234,5" counts three decimals and gives
            // 0.0005.
            bPoint = true;
        } else {
            break;
        }
    }
    if (!bDigit) return 0;
    int nExponent = 0;
    // The letter counts only when a character follows it, which also keeps s[j] below inside the
    // field.
    if (i + 1 < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        // Digits only, so that a long exponent cannot overflow the count.
        std::size_t j = i + 1;
        const bool bNegative = s[j] == '-';
        if (s[j] == '-' || s[j] == '+') ++j;
        int n = 0;
        // Growth stops once n reaches 400, so n is 3999 at most.
        for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j)
            if (n < 400) n = n * 10 + (s[j] - '0');
        nExponent = bNegative ? -n : n;
    }
    // "12.35e2" has two decimals and exponent 2: 0.5 * 10^0 = 0.5.
    return 0.5 * std::pow(10.0, static_cast<double>(nExponent - nDecimals));
}

bool AtOneStation(const TPrinted& c0, const TPrinted& c1) {
    // 100.00 and 100.01, each rounded by 0.005, count as one station; the small extras absorb the
    // error of the subtraction.
    return std::fabs(c1.d - c0.d) <= (c0.dRounding + c1.dRounding) * (1.0 + 1e-9) + 1e-12;
}

double GradeRounding(const TPrinted& c0, const TPrinted& h0, const TPrinted& c1, const TPrinted& h1) {
    const double dRun = std::fabs(c1.d - c0.d);
    // Raising here also keeps dRun above 0 for the divisions below.
    if (AtOneStation(c0, c1))
        Err::Raise(Err::kOwnMessage, "The vertices at the stations " + ST::DblToStr(c0.d, 3) + " and " +
                                         ST::DblToStr(c1.d, 3) +
                                         " lie at one station to their rounding: the grade between them cannot be "
                                         "judged.");
    const double dGrade = std::fabs((h1.d - h0.d) / dRun);
    // With a run of 100, a rise of 2 and four roundings of 0.005: (0.01 + 0.02 * 0.01) / 100 =
    // 0.000102.
    return (h0.dRounding + h1.dRounding + dGrade * (c0.dRounding + c1.dRounding)) / dRun;
}

double GradeRounding(const TPrintedVertex& a, const TPrintedVertex& b) { return GradeRounding(a.c, a.h, b.c, b.h); }

double TangentRounding(double R, double eR, double T, double egIn, double egOut) {
    R = std::fabs(R);
    // R = 1000 with both grades off by 0.0001 gives 0.1 from the grades. A radius of 0 gives 0
    // instead of a division by zero.
    return R * (egIn + egOut) / 2.0 + (R > 0.0 ? std::fabs(T) * eR / R : 0.0);
}

double VertexTangentRounding(const TPrintedVertex& a, const TPrintedVertex& b, const TPrintedVertex& c,
                             const TPrinted& R, double T) {
    return b.c.dRounding + TangentRounding(R.d, R.dRounding, T, GradeRounding(a, b), GradeRounding(b, c));
}

double VertexCircleTangent(const TPrintedVertex& a, const TPrintedVertex& b, const TPrintedVertex& c, double R) {
    // Neighbouring vertices must differ in station, or these divide by zero. Grades 0.02 and -0.02
    // with R = 1000 give a tangent of 20.
    const double gIn = (b.h.d - a.h.d) / (b.c.d - a.c.d);
    const double gOut = (c.h.d - b.h.d) / (c.c.d - b.c.d);
    return std::fabs(R * std::tan((std::atan(gIn) - std::atan(gOut)) / 2.0));
}

}  // namespace Printed
