/*
 * Compares the record that Dorin::ConverterDef returns with fixed values, page order and filter
 * text, then uses it to make an importer. That importer is asked about the alignment listing, and
 * the message boxes are looked at last, so they cover the calls before.
 */
#include <gtest/gtest.h>

#include "DorinTestEnv.h"
#include "importers/dorin/DorinConverter.h"

namespace {

using DorinConverter = DorinTest;

TEST_F(DorinConverter, ValuesOfTheConverter) {
    const TConverterDef def = Dorin::ConverterDef();
    EXPECT_EQ(def.values.eType, 5);
    EXPECT_EQ(def.values.sName, "Dorin");
    EXPECT_EQ(def.values.sDescription, "Dorin Converter");
    EXPECT_EQ(def.values.nFormatsSupport, 1);
    EXPECT_EQ(def.hook.pages,
              (std::vector<ePage>{ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult}));
    EXPECT_EQ(def.hook.nFilesToRead, 7);
    EXPECT_EQ(def.sFilter3,
              "Seccion Transversal Completa (*.res;*.lst;*.txt)|*.res;*.lst;*.txt|Seccion Transversal "
              "(*.res;*.lst;*.txt)|*.res;*.lst;*.txt|DXF (*.dxf)|*.dxf");
    EXPECT_TRUE(def.makeOwnHook);
    auto importer = def.makeImporter();
    EXPECT_EQ(importer->GetLinearUnitsDefault(Data("alineaciones.lst"), 1), 3);
    TStringLines strLns;
    // A refusal without a message: the listing gives no string line.
    EXPECT_FALSE(importer->ImportStrLnAligment(strLns, Data("alineaciones.lst")));
    EXPECT_EQ(Boxes(), "");
}

}  // namespace
