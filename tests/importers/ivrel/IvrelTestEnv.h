#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/KtTestEnv.h"
#include "tests/support/TextLines.h"

// The Ivrel tests' fixture and listing lines built from their fields.
class IvrelTest : public KtTest {
protected:
    static std::string Example(const std::string& name) {
        return std::string(KT_SOURCE_DIR) + "/examples/ivrel/" + name;
    }
};

namespace IvrelRows {

// Fields joined by TABs.
inline std::string Row(const std::vector<std::string>& fields) {
    std::string s;
    for (std::size_t i = 0; i < fields.size(); ++i) s += (i ? "\t" : "") + fields[i];
    return s;
}

using TextLines::Lines;

}  // namespace IvrelRows
