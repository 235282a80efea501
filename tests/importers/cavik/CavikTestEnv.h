#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "importers/cavik/EntryCavik.h"
#include "tests/support/KtTestEnv.h"
#include "tests/support/TextLines.h"

// The Cavik tests' fixture: its data folder, REB lines built by columns and
// a chooser that answers for the user.
class CavikTest : public KtTest {
protected:
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/cavik/" + name; }
    void TearDown() override {
        Cavik::EntryCavik::SetCentreLineChooser(nullptr);
        Cavik::EntryCavik::SetOwnerWindow(nullptr);
        KtTest::TearDown();
    }
};

namespace CavikRec {

// The text right-aligned in a field of nWidth columns.
inline std::string Field(const std::string& s, std::size_t nWidth) {
    return s.size() >= nWidth ? s : std::string(nWidth - s.size(), ' ') + s;
}

// A plan record: kind 040, axis in columns 4-5, then station (10), length
// (8), radius (12), A (9), direction (12), X (12) and Y.
inline std::string Plan(const std::string& axis, const std::string& station, const std::string& length,
                        const std::string& radius, const std::string& a, const std::string& direction,
                        const std::string& x, const std::string& y, const std::string& kind = "040") {
    return kind + Field(axis, 2) + Field(station, 10) + Field(length, 8) + Field(radius, 12) + Field(a, 9) +
           Field(direction, 12) + Field(x, 12) + y;
}

// A gradient record: kind 021, axis, station (10), height (9), radius (9),
// curve kind (2; nullopt: the line ends before it).
inline std::string Gradient(const std::string& axis, const std::string& station, const std::string& height,
                            const std::string& radius, std::optional<std::string> curveKind = "0",
                            const std::string& kind = "021") {
    std::string s = kind + Field(axis, 2) + Field(station, 10) + Field(height, 9) + Field(radius, 9);
    if (curveKind) s += Field(*curveKind, 2);
    return s;
}

using TextLines::Lines;

}  // namespace CavikRec

// Answers the centre-line choice as the user would and remembers what it
// was shown.
class FakeChooser : public Cavik::ICentreLineChooser {
public:
    explicit FakeChooser(std::optional<std::string> answer) : m_answer(std::move(answer)) {}
    std::optional<std::string> ChooseCentreLine(const Cavik::Entry::TAxisList& list, const std::string& sFileName,
                                                IfrmWizard* owner) override {
        ++nCalls;
        names.clear();
        for (int32_t i = 1; i <= list.nCount; ++i) names.push_back(list.Entries[static_cast<std::size_t>(i)].sName);
        entries = list.Entries;
        sShownFile = sFileName;
        shownOwner = owner;
        return m_answer;
    }
    int nCalls = 0;
    std::vector<std::string> names;
    std::vector<Cavik::Entry::TAxisInfo> entries;
    std::string sShownFile;
    IfrmWizard* shownOwner = nullptr;

private:
    std::optional<std::string> m_answer;
};

// Installs a FakeChooser and answers it (owned by the reader side).
inline FakeChooser& UseChooser(std::optional<std::string> answer) {
    auto chooser = std::make_unique<FakeChooser>(std::move(answer));
    FakeChooser& ref = *chooser;
    Cavik::EntryCavik::SetCentreLineChooser(std::move(chooser));
    return ref;
}
