#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "framework/alignment/AlignmentTypes.h"
#include "tests/support/Chained.h"
#include "tests/support/KtTestEnv.h"
#include "tests/support/RefCurve.h"

// The Hulda tests' fixture, with their data folder.
class HuldaTest : public KtTest {
protected:
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/hulda/" + name; }
};

namespace HuldaRows {

// A report row from its filled cells: column number to text, TAB-separated.
inline std::string Row(const std::map<int, std::string>& cells) {
    std::string s;
    const int n = cells.empty() ? 1 : cells.rbegin()->first;
    for (int i = 1; i <= n; ++i) {
        if (i > 1) s += '\t';
        const auto it = cells.find(i);
        if (it != cells.end()) s += it->second;
    }
    return s + "\r\n";
}

}  // namespace HuldaRows
