#pragma once
// The alignment tests' fixture; the independent reference for curves is in
// tests/support/RefCurve.h.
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

#include "framework/alignment/AlignmentTypes.h"
#include "tests/support/KtTestEnv.h"
#include "tests/support/RefCurve.h"

class AlignmentTest : public KtTest {};
