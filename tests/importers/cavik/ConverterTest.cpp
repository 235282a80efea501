#include <gtest/gtest.h>

#include "CavikTestEnv.h"
#include "importers/cavik/CavikConverter.h"

namespace {

using CavikConverter = CavikTest;

TEST_F(CavikConverter, ValuesOfTheConverter) {
    const TConverterDef def = Cavik::ConverterDef();
    EXPECT_EQ(def.values.eType, 9);
    EXPECT_EQ(def.values.sName, "Cavik");
    EXPECT_EQ(def.values.sDescription, "Cavik Converter");
    EXPECT_EQ(def.values.nFormatsSupport, 2);
    EXPECT_EQ(def.hook.pages,
              (std::vector<ePage>{ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult}));
    EXPECT_EQ(def.hook.nFilesToRead, 7);
    EXPECT_EQ(def.sFilter1, "(*.040;*.d40)|*.040;*.d40|(*.*)|*.*");
    EXPECT_EQ(def.sFilter2, "(*.021;*.d21)|*.021;*.d21|(*.*)|*.*");
    EXPECT_EQ(def.sFilter3, "*.055;*.066;*.d55;*.d66)|*.055;*.066;*.d55;*.d66|(*.*)|*.*");
    EXPECT_TRUE(def.makeOwnHook);
}

TEST_F(CavikConverter, ImporterReadsThroughCaviksProceduresAndRefusesTheRest) {
    auto importer = Cavik::ConverterDef().makeImporter();
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_TRUE(importer->ImportHzAligment(hz, staEq, sName, std::string(KT_SOURCE_DIR) + "/examples/cavik/achse1.040", 2));
    EXPECT_EQ(sName, "achse1");
    TVtElements vt;
    EXPECT_TRUE(importer->ImportVtAligment(vt, std::string(KT_SOURCE_DIR) + "/examples/cavik/achse1.021", 2));
    EXPECT_EQ(importer->GetLinearUnitsDefault("any", 1), 3);
    TCrossSections cr;
    EXPECT_FALSE(importer->ImportCrAligment(cr, "x.055", 1));
    TStringLines strLns;
    EXPECT_FALSE(importer->ImportStrLnAligment(strLns, "x"));
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    EXPECT_NE(Log().find("Error: 20000 Stringlines are not sopported in this converter in ImportStrLnAligment"),
              std::string::npos);
}

}  // namespace
