/*
 * Compares a profile with a table row by row: row i is checked against slot i + 1, with one
 * tolerance for all five values.
 */
#pragma once
// Vertical elements compared with a table of expected ones.
#include <gtest/gtest.h>

#include <vector>

#include "framework/alignment/AlignmentTypes.h"

struct TExpectVt {
    double dChainage, dHeight, dGrade, dRadius, dLength;
};

// vt holds exactly the expected elements from slot 1, numbered 1, 2, ...,
// second grades 0.
inline void ExpectVtElements(const TVtElements& vt, const std::vector<TExpectVt>& expected, double tol = 1e-9) {
    // Slot 0 holds no element, so two rows need a size of 3. A mismatch returns here, before the
    // loop could index past the end.
    ASSERT_EQ(vt.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TVtElement& el = vt[i + 1];
        EXPECT_EQ(el.nNumber, static_cast<int32_t>(i + 1));
        EXPECT_NEAR(el.dChainage, expected[i].dChainage, tol) << "element " << i + 1;
        EXPECT_NEAR(el.dHeight, expected[i].dHeight, tol) << "element " << i + 1;
        EXPECT_NEAR(el.dGrade, expected[i].dGrade, tol) << "element " << i + 1;
        EXPECT_NEAR(el.dRadius, expected[i].dRadius, tol) << "element " << i + 1;
        EXPECT_NEAR(el.dLength, expected[i].dLength, tol) << "element " << i + 1;
        // Exact, as the table has no column for it.
        EXPECT_EQ(el.dGrade2, 0.0) << "element " << i + 1;
    }
}
