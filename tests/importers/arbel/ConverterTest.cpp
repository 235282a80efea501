#include <gtest/gtest.h>

#include "ArbelTestEnv.h"
#include "importers/arbel/ArbelConverter.h"
#include "importers/common/CommonEntry.h"

namespace {

using ArbelConverter = ArbelTest;

TEST_F(ArbelConverter, ValuesOfTheConverter) {
    const TConverterDef def = Arbel::ConverterDef();
    EXPECT_EQ(def.values.eType, 3);
    EXPECT_EQ(def.values.sName, "Arbel");
    EXPECT_EQ(def.values.sDescription, "Arbel Converter");
    EXPECT_EQ(def.values.nFormatsSupport, 2);
    EXPECT_EQ(def.hook.pages,
              (std::vector<ePage>{ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult}));
    EXPECT_EQ(def.hook.nFilesToRead, 7);
    EXPECT_EQ(def.sFilter1, "Planta (*.plt;*.rtf,*.txt)|*.plt;*.rtf;*.txt");
    EXPECT_EQ(def.sFilter2, "Alzado (*.alz,*.rtf,*.txt)|*.alz;*.rtf;*.txt");
    EXPECT_FALSE(def.makeOwnHook);
    ASSERT_TRUE(def.makeImporter);
    EXPECT_NE(def.makeImporter(), nullptr);
}

TEST_F(ArbelConverter, ImporterReadsThroughArbelsProceduresAndRefusesTheRest) {
    auto importer = Arbel::ConverterDef().makeImporter();
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_TRUE(importer->ImportHzAligment(hz, staEq, sName, Data("plan.plt"), 1));
    EXPECT_EQ(sName, "plan");
    EXPECT_EQ(hz.size(), 6u);
    TVtElements vt;
    EXPECT_TRUE(importer->ImportVtAligment(vt, Data("profile.alz"), 1));
    EXPECT_EQ(importer->GetLinearUnitsDefault(Data("plan.plt"), 1), 0);
    TCrossSections cr;
    EXPECT_FALSE(importer->ImportCrAligment(cr, Data("plan.plt"), 1));
    EXPECT_TRUE(boxes->shown.empty());
}

// The stringline import of converters that read no stringlines: logged, no box.
TEST_F(ArbelConverter, StringlineImportIsLoggedOnly) {
    TStringLines strLns;
    strLns.nCount = 1;
    EXPECT_FALSE(CommonEntry::ImportStrLnAligment(strLns, "x.txt"));
    EXPECT_FALSE(Arbel::clsArbelImporter().ImportStrLnAligment(strLns, "x.txt"));
    EXPECT_EQ(strLns.nCount, 1);
    EXPECT_TRUE(boxes->shown.empty());
    const std::string log = Log();
    EXPECT_NE(log.find("Error: 20000 Stringlines are not sopported in this converter in ImportStrLnAligment\r\n"),
              std::string::npos)
        << log;
}

}  // namespace
