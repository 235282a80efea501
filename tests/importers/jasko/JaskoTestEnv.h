#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "framework/alignment/AlignmentTypes.h"
#include "tests/support/Chained.h"
#include "tests/support/KtTestEnv.h"
#include "tests/support/RefCurve.h"

// The Jasko tests' fixture, with their data folder.
class JaskoTest : public KtTest {
protected:
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/jasko/" + name; }
};

// TRF lines in their fixed columns, as the tests write them.
namespace Trf {

inline std::string Right(const std::string& s, std::size_t w) {
    return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

inline std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// A block header: number in columns 1-3, format in 7-9, count in 10-13.
inline std::string Header(int nBlock, int nFormat = 320, int nCount = -1) {
    std::string s = Right(std::to_string(nBlock), 3) + "   " + std::to_string(nFormat);
    if (nCount >= 0) s += Right(std::to_string(nCount), 4);
    return s + "\r\n";
}

// The first line of a plan element: type, column 8 flag, column 9 sign digit,
// then the texts of columns 10-32, 33-55 and 56-78 (right-aligned).
inline std::string Plan1(int nType, char cFlag = ' ', char cSign = ' ', const std::string& s10 = "",
                         const std::string& s33 = "", const std::string& s56 = "") {
    std::string s = std::to_string(nType) + std::string(6, ' ') + cFlag + cSign;
    s += Right(s10, 23) + Right(s33, 23) + Right(s56, 23);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s + "\r\n";
}

// The second line: start chainage, X, Y and end chainage, X, Y from column 20, 18 wide each.
inline std::string Plan2(const std::string& sch, const std::string& sx, const std::string& sy, const std::string& ech,
                         const std::string& ex, const std::string& ey) {
    return std::string(19, ' ') + Right(sch, 18) + Right(sx, 18) + Right(sy, 18) + Right(ech, 18) + Right(ex, 18) +
           Right(ey, 18) + "\r\n";
}

// A profile line: type, end chainage (6-28), end height (29-41), length
// (42-64), grade or parameter (65-88) and vertex chainage (88-111).
inline std::string Profile(int nType, const std::string& ech, const std::string& eh, const std::string& len,
                           const std::string& value, const std::string& vertex = "") {
    std::string s = std::to_string(nType) + "    " + Right(ech, 23) + Right(eh, 13) + Right(len, 23) + Right(value, 23);
    if (!vertex.empty()) s += " " + Right(vertex, 23);
    return s + "\r\n";
}

}  // namespace Trf
