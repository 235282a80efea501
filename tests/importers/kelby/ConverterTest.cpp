/*
 * Pins down the values the Kelby converter definition offers the framework and how the importer it
 * makes answers requests it does not support.
 */
#include <gtest/gtest.h>

#include "KelbyTestEnv.h"
#include "importers/kelby/KelbyConverter.h"

namespace {

using KelbyConverter = KelbyTest;

TEST_F(KelbyConverter, ValuesOfTheConverter) {
    const TConverterDef def = Kelby::ConverterDef();
    EXPECT_EQ(def.values.eType, 4);
    EXPECT_EQ(def.values.sName, "Kelby");
    EXPECT_EQ(def.values.sDescription, "Kelby Converter");
    EXPECT_EQ(def.values.nFormatsSupport, 4);
    EXPECT_EQ(def.hook.pages,
              (std::vector<ePage>{ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult}));
    EXPECT_EQ(def.hook.nFilesToRead, 7);
    // All four filters share one pattern, so the chosen index, counted from 1, tells the reader
    // the azimuth unit: gon, degrees with minutes and seconds, decimal degrees, radians.
    // Reordering them would change how files are read.
    EXPECT_EQ(def.sFilter1,
              "Azimuth 400 gon (*.ASC)|*.asc| Azimuth 360\xC2\xBA ' \" (*.ASC)|*.asc| Azimuth 360\xC2\xBA (*.ASC)|*.asc"
              "| Azimuth Radians (*.ASC)|*.asc");
    EXPECT_EQ(def.sFilter2, "(*.ASC)|*.asc");
    EXPECT_FALSE(def.makeOwnHook);
    auto importer = def.makeImporter();
    ASSERT_NE(importer, nullptr);
    EXPECT_EQ(importer->GetLinearUnitsDefault("any.asc", 1), 0);
    TCrossSections cr;
    EXPECT_FALSE(importer->ImportCrAligment(cr, "any.asc", 1));
    TStringLines strLns;
    EXPECT_FALSE(importer->ImportStrLnAligment(strLns, "any.asc"));
    EXPECT_TRUE(boxes->shown.empty());
    // The cross-section refusal goes to the log, while no box may appear.
    EXPECT_NE(Log().find("Error: 20000 Cross sections are not supported in this converter in ImportCrAligment"),
              std::string::npos)
        << Log();
}

}  // namespace
