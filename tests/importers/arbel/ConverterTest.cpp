#include <gtest/gtest.h>

#include "ArbelTestEnv.h"
#include "framework/core/Intro.h"
#include "importers/arbel/ArbelConverter.h"
#include "importers/common/CommonEntry.h"

namespace {

using ArbelConverter = ArbelTest;

// What Arbel's values drive rather than the values themselves: the
// registration file a host reads to list the converter (its name, its text,
// its format word from the supported formats) and the files the wizard reads.
TEST_F(ArbelConverter, RegistrationFileAndFilesComeFromTheConverterValues) {
    const TConverterDef def = Arbel::ConverterDef();
    const std::filesystem::path reg = dir / "arbel.ini";
    const Intro::TProgram program{def.values, [] { return 0; }};
    EXPECT_EQ(Intro::Main({"-reg", "-o", reg.string()}, program), Intro::kExitFailed);
    EXPECT_EQ(ReadBytes(reg), "[Info]\r\nName=Arbel\r\nDescription=Arbel Converter\r\nFormat=Tunnel\r\n");
    // Plan, profile and the tunnel file of a tunnel job.
    EXPECT_EQ(def.hook.nFilesToRead & (eFilesHz | eFilesVt | eFilesCr), eFilesHz | eFilesVt | eFilesCr);
    EXPECT_FALSE(def.makeOwnHook);
    ASSERT_TRUE(def.makeImporter);
    EXPECT_NE(def.makeImporter(), nullptr);
    EXPECT_TRUE(boxes->shown.empty());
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
    EXPECT_FALSE(Arbel::ConverterDef().makeImporter()->ImportStrLnAligment(strLns, "x.txt"));
    EXPECT_EQ(strLns.nCount, 1);
    EXPECT_TRUE(boxes->shown.empty());
    const std::string log = Log();
    EXPECT_NE(log.find("Error: 20000 Stringlines are not sopported in this converter in ImportStrLnAligment\r\n"),
              std::string::npos)
        << log;
}

}  // namespace
