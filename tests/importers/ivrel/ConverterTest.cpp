#include <gtest/gtest.h>

#include "IvrelTestEnv.h"
#include "importers/ivrel/IvrelConverter.h"

namespace {

using IvrelConverter = IvrelTest;

TEST_F(IvrelConverter, ValuesOfTheConverter) {
    const TConverterDef def = Ivrel::ConverterDef();
    EXPECT_EQ(def.values.eType, 2);
    EXPECT_EQ(def.values.sName, "Ivrel");
    EXPECT_EQ(def.values.sDescription, "Ivrel Converter");
    EXPECT_EQ(def.values.nFormatsSupport, 2);
    EXPECT_EQ(def.hook.pages,
              (std::vector<ePage>{ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult}));
    EXPECT_EQ(def.hook.nFilesToRead, 7);
    EXPECT_EQ(def.sFilter1, "Ivrel v3.xx o inferior(*.txt)|*.txt|Ivrel v4.xx o superior(*.txt)|*.txt");
    EXPECT_EQ(def.sFilter2, "(*.TXT)|*.txt|(*.*)|*.*");
    EXPECT_EQ(def.sFilter3, "(*.TXT)|*.txt|(*.*)|*.*");
    EXPECT_FALSE(def.makeOwnHook);
}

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
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

}  // namespace
