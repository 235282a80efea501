/*
 * Takes the importer from Cavik's converter definition and checks that it reads plan and gradient
 * files and refuses cross sections and stringlines.
 */
#include <gtest/gtest.h>

#include "CavikTestEnv.h"
#include "importers/cavik/CavikConverter.h"

namespace {

using CavikConverter = CavikTest;

TEST_F(CavikConverter, ImporterReadsThroughCaviksProceduresAndRefusesTheRest) {
    auto importer = Cavik::ConverterDef().makeImporter();
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_TRUE(
        importer->ImportHzAligment(hz, staEq, sName, std::string(KT_SOURCE_DIR) + "/examples/cavik/achse1.040", 2));
    // The name comes from the file name, without folder and extension.
    EXPECT_EQ(sName, "achse1");
    TVtElements vt;
    EXPECT_TRUE(importer->ImportVtAligment(vt, std::string(KT_SOURCE_DIR) + "/examples/cavik/achse1.021", 2));
    EXPECT_EQ(importer->GetLinearUnitsDefault("any", 1), 3);
    TCrossSections cr;
    EXPECT_FALSE(importer->ImportCrAligment(cr, "x.055", 1));
    TStringLines strLns;
    EXPECT_FALSE(importer->ImportStrLnAligment(strLns, "x"));
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    // The refusal of stringlines shows no box; besides the false result, this log entry is its
    // trace.
    EXPECT_NE(Log().find("Error: 20000 Stringlines are not sopported in this converter in ImportStrLnAligment"),
              std::string::npos);
}

}  // namespace
