/*
 * Drives one importer made by the converter definition through the sample plan, profile and
 * section listings.
 */
#include <gtest/gtest.h>

#include "OrdexTestEnv.h"
#include "importers/ordex/OrdexConverter.h"

namespace {

using OrdexConverter = OrdexTest;

TEST_F(OrdexConverter, ImporterReadsThroughOrdexsProcedures) {
    auto importer = Ordex::ConverterDef().makeImporter();
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_TRUE(importer->ImportHzAligment(hz, staEq, sName, Data("eje.txt"), 1));
    // The listing's five rows stand at 1 to 5; element 0 is there even after an empty file.
    EXPECT_EQ(hz.size(), 6u);
    TVtElements vt;
    EXPECT_TRUE(importer->ImportVtAligment(vt, Data("rasante.txt"), 1));
    TCrossSections cr;
    EXPECT_TRUE(importer->ImportCrAligment(cr, Data("secciones.txt"), 1));
    EXPECT_EQ(importer->GetLinearUnitsDefault(Data("eje.txt"), 1), 0);
    TStringLines strLns;
    EXPECT_FALSE(importer->ImportStrLnAligment(strLns, Data("eje.txt")));
    // Holds for the refused string lines too: they answer false without a box.
    EXPECT_TRUE(boxes->shown.empty());
}

}  // namespace
