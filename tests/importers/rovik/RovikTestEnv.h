#pragma once
#include <cstdio>
#include <initializer_list>
#include <string>

#include "tests/support/KtTestEnv.h"

// An SDR record line: the code, a derivation code, then each value in a
// field of 16 characters.
inline std::string Sdr(const char* code, std::initializer_list<double> values) {
    std::string line = std::string(code) + "NM";
    for (double v : values) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%-16.10g", v);
        line += buf;
    }
    return line + "\r\n";
}
