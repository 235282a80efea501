#include <gtest/gtest.h>

#include "JaskoTestEnv.h"
#include "importers/jasko/JaskoConverter.h"

namespace {

using JaskoConverter = JaskoTest;

TEST_F(JaskoConverter, ValuesOfTheConverter) {
    const TConverterDef def = Jasko::ConverterDef();
    EXPECT_EQ(def.values.eType, 18);
    EXPECT_EQ(def.values.sName, "Jasko");
    EXPECT_EQ(def.values.sDescription, "Jasko Converter");
    EXPECT_EQ(def.values.nFormatsSupport, 4);
    EXPECT_EQ(def.hook.pages,
              (std::vector<ePage>{ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult}));
    EXPECT_EQ(def.hook.nFilesToRead, 7);
    for (const std::string& f : {def.sFilter1, def.sFilter2, def.sFilter3}) EXPECT_EQ(f, "Jasko (*.trf)|*.trf|(*.*)|*.*");
    EXPECT_FALSE(def.makeOwnHook);
}

// One TRF file serves both slots: each import reads its own block.
TEST_F(JaskoConverter, OneFileForPlanAndProfile) {
    auto importer = Jasko::ConverterDef().makeImporter();
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_TRUE(importer->ImportHzAligment(hz, staEq, sName, Data("voie1.trf"), 1));
    EXPECT_EQ(sName, "voie1");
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
