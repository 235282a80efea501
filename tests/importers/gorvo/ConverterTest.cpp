#include <gtest/gtest.h>

#include "GorvoTestEnv.h"
#include "importers/gorvo/GorvoConverter.h"

namespace {

using GorvoConverter = GorvoTest;

TEST_F(GorvoConverter, ValuesOfTheConverter) {
    const TConverterDef def = Gorvo::ConverterDef();
    EXPECT_EQ(def.values.eType, 11);
    EXPECT_EQ(def.values.sName, "Gorvo");
    EXPECT_EQ(def.values.sDescription, "Gorvo Converter");
    EXPECT_EQ(def.values.nFormatsSupport, 4);
    EXPECT_EQ(def.hook.pages,
              (std::vector<ePage>{ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult}));
    EXPECT_EQ(def.hook.nFilesToRead, 7);
    EXPECT_EQ(def.sFilter1, "(*.GDX)|*.gdx");
    EXPECT_EQ(def.sFilter2, "Version 9.xx o inferior(*.gdx)|*.gdx|Version 10.xx o superior(*.gdx)|*.gdx");
    EXPECT_EQ(def.sFilter3, "(*.TXT)|*.txt|(*.*)|*.*.*");
    EXPECT_FALSE(def.makeOwnHook);
    auto importer = def.makeImporter();
    ASSERT_NE(importer, nullptr);
    EXPECT_EQ(importer->GetLinearUnitsDefault("any.gdx", 1), luMeter);
    TCrossSections cr;
    EXPECT_FALSE(importer->ImportCrAligment(cr, "any.gdx", 1));
    TStringLines strLns;
    EXPECT_FALSE(importer->ImportStrLnAligment(strLns, "any.gdx"));
    EXPECT_TRUE(boxes->shown.empty());
}

}  // namespace
