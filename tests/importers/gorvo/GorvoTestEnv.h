#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "tests/support/KtTestEnv.h"

// The Gorvo tests' fixture: GDX files made from a few lines of rows.
class GorvoTest : public KtTest {
protected:
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/gorvo/" + name; }
    static std::string Example(const std::string& name) {
        return std::string(KT_TEST_DATA_DIR) + "/../../examples/gorvo/" + name;
    }

    // A GDX file: header (with sSeparatorLine when not empty), an axis
    // starting at 1000, the horizontal rows and the vertical rows.
    std::string Gdx(const std::vector<std::string>& hzRows, const std::vector<std::string>& vtRows,
                    const std::string& sSeparatorLine = "", const std::string& name = "t.gdx") const {
        std::string s = "HEADER\r\nVERSION 10.1\r\n";
        if (!sSeparatorLine.empty()) s += sSeparatorLine + "\r\n";
        s += "END HEADER\r\nAXIS 1\r\nNAME \"Test axis\"\r\nSTART_STATION 1000\r\n";
        if (!hzRows.empty()) {
            s += "HORIZONTAL_ALIGNMENT\r\n";
            for (const auto& r : hzRows) s += r + "\r\n";
            s += "END HORIZONTAL_ALIGNMENT\r\n";
        }
        if (!vtRows.empty()) {
            s += "VERTICAL_ALIGNMENT\r\n";
            for (const auto& r : vtRows) s += r + "\r\n";
            s += "END VERTICAL_ALIGNMENT\r\n";
        }
        s += "END AXIS\r\n";
        return Write(name, s);
    }
};
