#include "importers/common/EntryImporter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "importers/common/EntryTrap.h"
#include "tests/support/KtTestEnv.h"

namespace {

using EntryImporter = KtTest;

// Stands for a reader that stores two elements and then meets a bad row.
bool ReadTwoThenFail(THzElements& hz) {
    hz.resize(3);
    hz[1].dLength = 10.0;
    hz[2].dLength = 20.0;
    Err::Raise(Err::kTypeMismatch, "Type mismatch");
}

bool PlanThatFails(THzElements& hz, TStaEquations&, std::string& sName, const std::string& sPath, int16_t) {
    return CommonEntry::ImportPlan(hz, sName, sPath, ReadTwoThenFail);
}

bool ProfileThatFailsQuietly(TVtElements& vt, const std::string&, int16_t) {
    return CommonEntry::Trapped(
        "ImportVtAligment",
        [&]() -> bool {
            vt.resize(2);
            Err::Raise(Err::kPathFileAccess, "Path/File access error");
        },
        &CommonEntry::LogCurrentException);
}

int16_t UnitThatFails(const std::string&, int16_t) {
    return CommonEntry::Trapped("GetLinearUnitsDefault", []() -> int16_t { throw std::runtime_error("boom"); });
}

// One trap for every Entry procedure: the failure is reported once under the
// procedure's name, the answer is false (0 for a unit), and what was read
// before the failure stays in the list.
TEST_F(EntryImporter, AFailureIsReportedOnceAndKeepsWhatWasRead) {
    const std::unique_ptr<IImporter> importer = CommonEntry::ImporterOf({.ImportHzAligment = &PlanThatFails,
                                                                         .ImportVtAligment = &ProfileThatFailsQuietly,
                                                                         .GetLinearUnitsDefault = &UnitThatFails})();

    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_FALSE(importer->ImportHzAligment(hz, staEq, sName, "/some/dir/plan.txt", 1));
    EXPECT_EQ(sName, "plan");
    ASSERT_EQ(hz.size(), 3u) << "neither emptied nor reset to slot 0";
    EXPECT_EQ(hz[2].dLength, 20.0);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_NE(Boxes().find("ImportHzAligment"), std::string::npos) << Boxes();

    boxes->shown.clear();
    TVtElements vt;
    EXPECT_FALSE(importer->ImportVtAligment(vt, "p.txt", 1));
    EXPECT_EQ(vt.size(), 2u);
    EXPECT_EQ(Boxes(), "") << "a quiet trap only logs";

    EXPECT_EQ(importer->GetLinearUnitsDefault("p.txt", 1), 0);
    EXPECT_EQ(boxes->shown.size(), 1u);

    const std::string log = Log();
    EXPECT_NE(log.find("Error: 13 Type mismatch in ImportHzAligment"), std::string::npos) << log;
    EXPECT_NE(log.find("Error: 75 Path/File access error in ImportVtAligment"), std::string::npos) << log;
    EXPECT_NE(log.find("Internal error: boom in GetLinearUnitsDefault"), std::string::npos) << log;
}

// A converter names only the procedures it has: no cross-section procedure
// answers false in silence, no stringline procedure is the common refusal.
TEST_F(EntryImporter, ProceduresLeftOutHaveFixedAnswers) {
    const std::unique_ptr<IImporter> importer =
        CommonEntry::ImporterOf({.ImportHzAligment = &PlanThatFails, .GetLinearUnitsDefault = &UnitThatFails})();
    TCrossSections cr;
    EXPECT_FALSE(importer->ImportCrAligment(cr, "c.txt", 1));
    EXPECT_EQ(Log(), "");
    TStringLines strLns;
    EXPECT_FALSE(importer->ImportStrLnAligment(strLns, "s.txt"));
    EXPECT_EQ(Boxes(), "");
    EXPECT_NE(Log().find("Error: 20000 Stringlines are not sopported in this converter in ImportStrLnAligment"),
              std::string::npos)
        << Log();
}

}  // namespace
