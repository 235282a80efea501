#pragma once
// Checks on the message boxes a reader showed (the recording fake).
#include <gtest/gtest.h>

#include <string>

#include "platform/Fakes.h"

namespace BoxCheck {

// sText null: no box was shown; otherwise exactly one, whose text begins with sText.
inline void ExpectOneOrNone(const Platform::FakeMessageBox& boxes, const char* sText) {
    if (!sText) {
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().sText;
        return;
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].sText.rfind(sText, 0), 0u) << boxes.shown[0].sText;
}

}  // namespace BoxCheck
