#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/alignment/CAligmentsDatas.h"
#include "importers/fennic/Entry.h"
#include "tests/support/KtTestEnv.h"

// The Fennic tests' fixture: a fresh store, no horizontal file noted from an
// earlier test, the data folder.
class FennicTest : public KtTest {
protected:
    void SetUp() override {
        KtTest::SetUp();
        CAligmentsDatas::InitAligments();
        Fennic::Entry::ClearHzFileState();
    }
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/fennic/" + name; }
};

// A 1-based point list (slot 0 unused) from (x, y, z) triples.
inline std::vector<TPoint> Points(std::initializer_list<std::array<double, 3>> xyz) {
    std::vector<TPoint> p(1);
    for (const auto& v : xyz) {
        TPoint t;
        t.dX = v[0];
        t.dY = v[1];
        t.dZ = v[2];
        p.push_back(t);
    }
    return p;
}
