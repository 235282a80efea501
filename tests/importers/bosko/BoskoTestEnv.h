#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "importers/bosko/Genio.h"
#include "tests/support/KtTestEnv.h"

// The Bosko tests' fixture, with their data folder.
class BoskoTest : public KtTest {
protected:
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/bosko/" + name; }
    static std::string Example(const std::string& name) {
        return std::string(KT_SOURCE_DIR) + "/examples/bosko/" + name;
    }
    // Lines joined with CR LF, the last one too.
    static std::string Lines(const std::vector<std::string>& lines) {
        std::string s;
        for (const std::string& l : lines) s += l + "\r\n";
        return s;
    }
};

namespace BoskoTestData {

// A right-aligned number field.
inline std::string F(double v, int width, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
    return buf;
}

// A string of the given points (values as texts, nDimension a point).
inline Bosko::TGenioLine MakeTextLine(const std::string& sLabel, int32_t nDimension,
                                      const std::vector<std::vector<std::string>>& points) {
    Bosko::TGenioLine line;
    line.sLabel = sLabel;
    line.nDimension = nDimension;
    for (const auto& p : points) {
        std::vector<std::string_view> texts(p.begin(), p.end());
        line.AppendPoint(texts.data());
    }
    return line;
}

inline Bosko::TGenioLine MakeLine(const std::string& sLabel, int32_t nDimension,
                                  const std::vector<std::vector<double>>& points) {
    Bosko::TGenioLine line;
    line.sLabel = sLabel;
    line.nDimension = nDimension;
    for (const auto& p : points) line.Values.insert(line.Values.end(), p.begin(), p.end());
    return line;
}

}  // namespace BoskoTestData
