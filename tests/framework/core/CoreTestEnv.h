#pragma once
#include <string>

#include "tests/support/KtTestEnv.h"

// The core tests' fixture, with their data folder.
class CoreTest : public KtTest {
protected:
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/core/" + name; }
};
