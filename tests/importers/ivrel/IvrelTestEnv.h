#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/KtTestEnv.h"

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

inline std::string Lines(const std::vector<std::string>& lines, const char* end = "\r\n") {
    std::string s;
    for (const auto& l : lines) s += l + end;
    return s;
}

}  // namespace IvrelRows
