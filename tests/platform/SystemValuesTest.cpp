#include "platform/SystemValues.h"
#include "platform/Version.h"
#include <gtest/gtest.h>

TEST(SystemValues, VersionMatchesTheBuild) {
  EXPECT_EQ(Platform::ProgramVersion(), std::to_string(Platform::kVersionMajor) + "." +
                                            std::to_string(Platform::kVersionMinor) + "." +
                                            std::to_string(Platform::kVersionRevision));
}
