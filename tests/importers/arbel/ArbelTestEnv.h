#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/alignment/AlignmentTypes.h"
#include "tests/support/KtTestEnv.h"
#include "tests/support/Chained.h"
#include "tests/support/RefCurve.h"

// The Arbel tests' fixture, with their data folder.
class ArbelTest : public KtTest {
protected:
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/arbel/" + name; }
};

// Geometry of the test itself, independent of the code under test.
namespace ArbelGeo {

inline constexpr double kGon = 3.14159265358979323846 / 200.0;

using Chained::ExpectChained;
using Chained::ExpectProfileChained;

}  // namespace ArbelGeo
