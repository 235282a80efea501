/*
 * Drives the converter through the importer its definition makes, reading plan, profile and units
 * from voie1.trf and checking that string lines are refused without a message box.
 */
#include <gtest/gtest.h>

#include "JaskoTestEnv.h"
#include "importers/jasko/JaskoConverter.h"

namespace {

using JaskoConverter = JaskoTest;

// One TRF file serves both slots: each import reads its own block.
TEST_F(JaskoConverter, OneFileForPlanAndProfile) {
    auto importer = Jasko::ConverterDef().makeImporter();
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_TRUE(importer->ImportHzAligment(hz, staEq, sName, Data("voie1.trf"), 1));
    EXPECT_EQ(sName, "voie1");
    // Slot 0 holds no element, so 14 means 13 plan elements; the 7 below likewise means 6.
    EXPECT_EQ(hz.size(), 14u);
    TVtElements vt;
    EXPECT_TRUE(importer->ImportVtAligment(vt, Data("voie1.trf"), 1));
    EXPECT_EQ(vt.size(), 7u);
    EXPECT_EQ(importer->GetLinearUnitsDefault(Data("voie1.trf"), 1), 3);
    EXPECT_EQ(importer->GetLinearUnitsDefault("whatever.trf", 2), 3);
    TStringLines strLns;
    EXPECT_FALSE(importer->ImportStrLnAligment(strLns, Data("voie1.trf")));
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

}  // namespace
