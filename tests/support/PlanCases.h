#pragma once
// Plan files a reader takes or refuses, as a table: each case's text is read
// as one file of the test's folder, and its answer, its element count and the
// message box shown (one at most) are checked alike for every reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "tests/support/KtTestEnv.h"

struct TPlanCase {
    const char* name;
    std::string text;
    std::size_t elements;  // 0: the file is refused
    const char* box;       // text of the one box shown; "" none is shown
};

class PlanCasesTest : public KtTest {
protected:
    using HzReader = bool (*)(THzElements&, TStaEquations&, std::string&, const std::string&, int16_t);

    // Reads each case as sFile through read (filter index 1); answers what
    // each case left in its list, for checks of the reader's own.
    std::vector<THzElements> ExpectPlanCases(HzReader read, const std::string& sFile,
                                             const std::vector<TPlanCase>& cases) {
        std::vector<THzElements> lists;
        for (const TPlanCase& c : cases) {
            SCOPED_TRACE(c.name);
            boxes->shown.clear();
            THzElements hz;
            TStaEquations eq;
            std::string name;
            const bool ok = read(hz, eq, name, Write(sFile, c.text), 1);
            EXPECT_EQ(ok, c.elements > 0);
            if (ok) {
                EXPECT_EQ(hz.size(), c.elements + 1);
            }
            if (*c.box) {
                EXPECT_EQ(boxes->shown.size(), 1u) << Boxes();
                EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
            } else {
                EXPECT_EQ(Boxes(), "");
            }
            lists.push_back(std::move(hz));
        }
        return lists;
    }
};
