#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/support/Chained.h"
#include "tests/support/KtTestEnv.h"

// The Ordex tests' fixture, with their data folder.
class OrdexTest : public KtTest {
protected:
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/ordex/" + name; }
};
