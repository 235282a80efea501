/*
 * Checks that elements are appended to a vertical alignment list whose slot 0 is reserved, and
 * that a refused element leaves the list unchanged and shows up only in the log.
 */
#include "importers/common/AddVtAligmentChainage.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/KtTestEnv.h"

namespace {

using AddVtAligmentChainage = KtTest;

TEST_F(AddVtAligmentChainage, AppendsACopyAndAnswersItsIndex) {
    // Size 1 means an empty list with its slot 0, so the first element appended gets index 1.
    TVtElements vt(1);
    TVtElement el;
    el.nNumber = 1;
    el.dChainage = 10.0;
    el.dHeight = 100.0;
    EXPECT_EQ(CommonEntry::AddVtAligmentChainage(el, vt), 1);
    // Changing el after the first call shows that the list holds a copy: vt[1] must still be 10.
    el.dChainage = 20.0;
    EXPECT_EQ(CommonEntry::AddVtAligmentChainage(el, vt), 2);
    ASSERT_EQ(vt.size(), 3u);
    EXPECT_EQ(vt[1].dChainage, 10.0);
    EXPECT_EQ(vt[2].dChainage, 20.0);
    EXPECT_EQ(vt[0].dChainage, 0.0) << "slot 0 untouched";
}

// A list that was never sized, or a value that is not a number: logged, -1,
// the list as it was, no box.
TEST_F(AddVtAligmentChainage, FailuresAreLoggedAndAnswerMinusOne) {
    TVtElements never;
    EXPECT_EQ(CommonEntry::AddVtAligmentChainage(TVtElement{}, never), -1);
    EXPECT_TRUE(never.empty());
    TVtElements vt(1);
    TVtElement bad;
    // One field that is not a number is enough for refusal, and it is logged as error 6; the
    // unsized list above gives error 9.
    bad.dGrade = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(CommonEntry::AddVtAligmentChainage(bad, vt), -1);
    EXPECT_EQ(vt.size(), 1u);
    EXPECT_TRUE(boxes->shown.empty());
    const std::string log = Log();
    EXPECT_NE(log.find("Error: 9 Subscript out of range in AddVtAligmentChainage"), std::string::npos) << log;
    EXPECT_NE(log.find("Error: 6 Overflow in AddVtAligmentChainage"), std::string::npos) << log;
}

}  // namespace
