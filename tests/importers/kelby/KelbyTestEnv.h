/*
 * Gives the Kelby tests access to the example files and a way to write small inputs.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "tests/support/KtTestEnv.h"

// The Kelby tests' fixture: ASC files made from a few lines.
class KelbyTest : public KtTest {
protected:
    static std::string Example(const std::string& name) {
        return std::string(KT_TEST_DATA_DIR) + "/../../examples/kelby/" + name;
    }
    std::string Asc(const std::vector<std::string>& lines, const std::string& name = "t.asc") const {
        std::string s;
        for (const auto& l : lines) s += l + "\r\n";
        return Write(name, s);
    }
    std::string BoxTexts() const { return Boxes(); }
};
