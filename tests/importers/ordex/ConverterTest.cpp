#include <gtest/gtest.h>

#include "OrdexTestEnv.h"
#include "importers/ordex/OrdexConverter.h"

namespace {

using OrdexConverter = OrdexTest;

TEST_F(OrdexConverter, ValuesOfTheConverter) {
    const TConverterDef def = Ordex::ConverterDef();
    EXPECT_EQ(def.values.eType, 1);
    EXPECT_EQ(def.values.sName, "Ordex");
    EXPECT_EQ(def.values.sDescription, "Ordex Converter");
    EXPECT_EQ(def.values.nFormatsSupport, 1);
    EXPECT_EQ(def.hook.pages,
              (std::vector<ePage>{ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult}));
    EXPECT_EQ(def.hook.nFilesToRead, 7);
    for (const std::string& f : {def.sFilter1, def.sFilter2, def.sFilter3}) EXPECT_EQ(f, "(*.TXT)|*.txt|(*.*)|*.*");
    EXPECT_FALSE(def.makeOwnHook);
}

TEST_F(OrdexConverter, ImporterReadsThroughOrdexsProcedures) {
    auto importer = Ordex::ConverterDef().makeImporter();
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_TRUE(importer->ImportHzAligment(hz, staEq, sName, Data("eje.txt"), 1));
    EXPECT_EQ(hz.size(), 6u);
    TVtElements vt;
    EXPECT_TRUE(importer->ImportVtAligment(vt, Data("rasante.txt"), 1));
    TCrossSections cr;
    EXPECT_TRUE(importer->ImportCrAligment(cr, Data("secciones.txt"), 1));
    EXPECT_EQ(importer->GetLinearUnitsDefault(Data("eje.txt"), 1), 0);
    TStringLines strLns;
    EXPECT_FALSE(importer->ImportStrLnAligment(strLns, Data("eje.txt")));
    EXPECT_TRUE(boxes->shown.empty());
}

}  // namespace
