/*
 * Checks that the importer made by ConverterDef reads the example plan and profile, and returns
 * false for cross sections and string lines.
 */
#include <gtest/gtest.h>

#include "IvrelTestEnv.h"
#include "importers/ivrel/IvrelConverter.h"

namespace {

using IvrelConverter = IvrelTest;

TEST_F(IvrelConverter, ImporterReadsThroughIvrelsProceduresAndRefusesTheRest) {
    auto importer = Ivrel::ConverterDef().makeImporter();
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_TRUE(importer->ImportHzAligment(hz, staEq, sName, Example("eje1_planta.txt"), 2));
    EXPECT_EQ(sName, "eje1_planta");
    TVtElements vt;
    EXPECT_TRUE(importer->ImportVtAligment(vt, Example("eje1_alzado.txt"), 1));
    EXPECT_EQ(importer->GetLinearUnitsDefault("any.txt", 1), 3);
    TCrossSections cr;
    EXPECT_FALSE(importer->ImportCrAligment(cr, "x.txt", 1));
    TStringLines strLns;
    EXPECT_FALSE(importer->ImportStrLnAligment(strLns, "x"));
    // Covers the two refusals as well: they must stay silent, whereas a plan or profile import of
    // a missing file shows an error box.
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

}  // namespace
