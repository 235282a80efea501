#pragma once
// A row of Hulda's vertical report (TAB-separated): a vertex, and with a
// radius its circle's start and end stations as the tests' own math makes
// them from the grades on either side, all to 3 decimals.
#include <cmath>
#include <cstdio>
#include <string>

inline std::string HuldaVertexRow(double c, double h, double R = 0, double gIn = 0, double gOut = 0) {
    char buf[160];
    if (R == 0) {
        std::snprintf(buf, sizeof buf, "%.3f\t%.3f\r\n", c, h);
        return buf;
    }
    const double T = std::fabs(R * std::tan((std::atan(gIn) - std::atan(gOut)) / 2.0));
    std::snprintf(buf, sizeof buf, "%.3f\t%.3f\t%.3f\tcircle\t%.3f\t%.3f\r\n", c, h, R,
                  c - std::cos(std::atan(gIn)) * T, c + std::cos(std::atan(gOut)) * T);
    return buf;
}
