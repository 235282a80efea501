#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/support/KtTestEnv.h"

// The Dorin tests' fixture, with their data folder.
class DorinTest : public KtTest {
protected:
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/dorin/" + name; }
};
