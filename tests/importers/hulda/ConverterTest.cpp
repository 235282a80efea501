/*
 * Runs the importer made by Hulda::ConverterDef over the plan, profile and section data, then
 * checks that the refused stringline import is reported in the log alone, with no message box.
 */
#include <gtest/gtest.h>

#include "HuldaTestEnv.h"
#include "importers/hulda/HuldaConverter.h"

namespace {

using HuldaConverter = HuldaTest;

TEST_F(HuldaConverter, ImporterReadsThroughHuldasProcedures) {
    auto importer = Hulda::ConverterDef().makeImporter();
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_TRUE(importer->ImportHzAligment(hz, staEq, sName, Data("plan.txt"), 1));
    EXPECT_EQ(sName, "plan");
    // Nine elements of the plan and the entry at index 0, which is there even when nothing was
    // read.
    EXPECT_EQ(hz.size(), 10u);
    TVtElements vt;
    EXPECT_TRUE(importer->ImportVtAligment(vt, Data("profile.txt"), 1));
    TCrossSections cr;
    EXPECT_TRUE(importer->ImportCrAligment(cr, Data("sections.grd"), 1));
    EXPECT_EQ(importer->GetLinearUnitsDefault(Data("plan.txt"), 1), 0);
    TStringLines strLns;
    EXPECT_FALSE(importer->ImportStrLnAligment(strLns, Data("plan.txt")));
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    EXPECT_NE(Log().find("Error: 20000 Stringlines are not sopported in this converter in ImportStrLnAligment"),
              std::string::npos);
}

}  // namespace
