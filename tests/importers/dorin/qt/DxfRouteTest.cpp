// The DXF cross-section route through the real wizard window: the hook runs
// the stand-in of the outside program and splices the fragment it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "framework/core/API.h"
#include "framework/pages/ctlExporting.h"
#include "framework/pages/ctlImporting.h"
#include "importers/dorin/qt/DorinEntry.h"
#include "importers/dorin/qt/DorinProgram.h"
#include "tests/framework/wizard/WizardTestSupport.h"

namespace {

namespace fs = std::filesystem;

class DorinDxfRoute : public WizardTest {
public:
    // The base goes first because the temporary folder comes from it; the scope must be in place
    // before a run starts, or RunFolders would search a folder the route never used.
    void SetUp() override {
        WizardTest::SetUp();
        tmpDir.emplace(TempFolder().string());
        Dorin::clsEntry::SetProgramDir(KT_DORIN_PROGRAM_DIR);
    }
    void TearDown() override {
        WizardTest::TearDown();
        Dorin::clsEntry::SetProgramDir("");
        tmpDir.reset();
    }
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/dorin/" + name; }
    static std::string Example(const std::string& name) {
        return std::string(KT_SOURCE_DIR) + "/examples/dorin/" + name;
    }
    // Fills the three slots and goes to the importing page.
    void Import(const std::string& sPlan, const std::string& sCr) {
        // The ASSERTs here leave this helper and not the calling test, so after a failure the test
        // body still runs on from whatever page was reached.
        Open(Dorin::ProgramDef());
        ASSERT_EQ(Page(), ePageFiles);
        SetFile(1, 1, sPlan);
        SetFile(1, 2, Example("rasantes.lst"));
        SetFile(1, 3, sCr);
        Next();
        Next();
        ASSERT_EQ(Page(), ePageImporting) << ::testing::PrintToString(MessageTexts());
    }
    // Gives the state of the cross-section node: kImageOk or kImageError after an import, -1 when
    // its slot was not ticked.
    int CrImage() { return window->ImportingPage().Image("PAGE1@Cr"); }
    // Folders the route made in the temporary folder.
    std::vector<fs::path> RunFolders() {
        std::vector<fs::path> out;
        // The directory check matters: a plain file such as DorinCr.tmp has the same prefix and
        // must not count as a run folder. The search does not go below the first level.
        for (const auto& e : fs::directory_iterator(TempFolder()))
            if (e.is_directory() && e.path().filename().string().starts_with("Dorin")) out.push_back(e.path());
        return out;
    }
    // Optional so that its lifetime follows SetUp and TearDown rather than the construction of the
    // fixture, which comes before the base has done its SetUp.
    std::optional<TmpDirScope> tmpDir;
};

TEST_F(DorinDxfRoute, FragmentIsSplicedWithAnEscapedCentrelineAndGoesWithTheRun) {
    // The centreline takes its name from the plan file, so this name puts three characters that
    // need escaping, &, < and >, into attribute values.
    const std::string sPlan = (TempFolder() / "eje & <1>.lst").string();
    fs::copy_file(Example("alineaciones.lst"), sPlan);
    Import(sPlan, Data("seccion.dxf"));
    EXPECT_EQ(CrImage(), ctlImporting::kImageOk);
    // The run's own folder, readable by its user alone.
    const std::vector<fs::path> folders = RunFolders();
    // Must stop the test on a wrong count, since folders[0] is read below.
    ASSERT_EQ(folders.size(), 1u);
    // Masking with perms::all drops the unknown and special bits; equality then means read, write
    // and search for the owner and nothing for group or others.
    EXPECT_EQ(fs::status(folders[0]).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(folders[0] / "DorinCr.tmp"));
    Next();
    Next();
    ASSERT_EQ(Page(), ePageResult) << ::testing::PrintToString(MessageTexts());
    const std::string sOut = AppModel().XmlFileToExport();
    const std::string xml = ReadAll(sOut);
    EXPECT_EQ(ParseError(sOut), "");
    EXPECT_NE(xml.find("<Alignment name=\"eje &amp; &lt;1&gt;\" length=\"340.000000\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Alignment name=\"seccion.dxf\""), std::string::npos);
    // One property a stringline layer, the first Feature line aside.
    const std::string prop = "\t\t\t\t<Property label=\"Centreline\" value=\"eje &amp; &lt;1&gt;\"/>\r\n";
    std::size_t n = 0;
    for (std::size_t at = xml.find(prop); at != std::string::npos; at = xml.find(prop, at + 1)) ++n;
    EXPECT_EQ(n, 2u) << xml;
    EXPECT_EQ(xml.find("Centreline\" value=\"eje & "), std::string::npos);
    const int lint = XmlLint(sOut);
    if (lint == -1)
        std::cout << "not validated: no schema or xmllint\n";
    else
        EXPECT_EQ(lint, 0);
    // Back and Finish again: the same document, the fragment included.
    fs::remove(sOut);
    // One step back reaches the exporting page, not the importing one, so the fragment has to
    // survive from the first import.
    Back();
    Next();
    ASSERT_EQ(Page(), ePageResult);
    EXPECT_EQ(ReadAll(sOut), xml);
    // The run's folder goes with the run.
    window.reset();
    EXPECT_TRUE(RunFolders().empty());
    EXPECT_FALSE(fs::exists(TempFolder() / "DorinCr.tmp"));
}

TEST_F(DorinDxfRoute, OnlyAFragmentOfThisRunFromAProgramThatSucceededIsTaken) {
    // A fragment under the fixed name in the shared temporary folder (stale, or
    // another run's) is never looked at.
    MakeFile("DorinCr.tmp", "<Alignments>\r\n<Alignment name=\"stale\"/>\r\n</Alignments>\r\n");
    struct {
        const char* file;
        const char* what;
    } const cases[] = {
        {"falla.dxf", "ends with 1 after writing a fragment"},
        {"vacio.DXF", "ends with 0 and writes nothing"},
        {"roto.dxf", "writes an unclosed alignments element"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Import(Example("alineaciones.lst"), Data(c.file));
        EXPECT_EQ(CrImage(), ctlImporting::kImageError);
        // The plan node stays good, so the error belongs to the cross-section slot alone.
        EXPECT_EQ(window->ImportingPage().Image("PAGE1@Hz"), ctlImporting::kImageOk);
        Next();
        EXPECT_EQ(Page(), ePageImporting);  // the faulty node keeps the page
    }
    // Within one run: a good fragment, then a program that writes none.
    Import(Example("alineaciones.lst"), Data("seccion.dxf"));
    EXPECT_EQ(CrImage(), ctlImporting::kImageOk);
    // Two steps back lead from the importing page to the files page; the same window then imports
    // again, and the fragment of the first import must not stand in for the missing one.
    Back();
    Back();
    SetFile(1, 3, Data("vacio.DXF"));
    Next();
    Next();
    EXPECT_EQ(CrImage(), ctlImporting::kImageError);
    // The stale file still has its text, so the route neither overwrote nor deleted it.
    EXPECT_NE(ReadAll(TempFolder() / "DorinCr.tmp").find("stale"), std::string::npos);
}

TEST_F(DorinDxfRoute, UntickedDxfSlotWritesTheAlignmentAlone) {
    Import(Example("alineaciones.lst"), Data("seccion.dxf"));
    Back();
    Back();
    // Row 3 is the cross-section slot; its path stays filled in, and the tick alone decides.
    Files().Row(3)->SetChecked(false);
    Next();
    Next();
    ASSERT_EQ(Page(), ePageImporting);
    EXPECT_EQ(window->ImportingPage().Image("PAGE1@Cr"), -1);
    Next();
    Next();
    ASSERT_EQ(Page(), ePageResult) << ::testing::PrintToString(MessageTexts());
    const std::string sOut = AppModel().XmlFileToExport();
    EXPECT_EQ(ParseError(sOut), "");
    const std::string xml = ReadAll(sOut);
    EXPECT_EQ(xml.find("seccion.dxf"), std::string::npos);
    EXPECT_NE(xml.find("\t</Alignments>\r\n</LandXML>"), std::string::npos) << xml;
}

}  // namespace

namespace {

TEST_F(DorinDxfRoute, ExtensionBlockClosesItsMirroredAlignments) {
    Import(Example("alineaciones.lst"), Data("seccion.dxf"));
    // Set after the import and before the export, which is when the extension block is written.
    AppModel().SetIsOstrXML(true);
    Next();
    Next();
    ASSERT_EQ(Page(), ePageResult) << ::testing::PrintToString(MessageTexts());
    const std::string sOut = AppModel().XmlFileToExport();
    EXPECT_EQ(ParseError(sOut), "");
    const std::string xml = ReadAll(sOut);
    EXPECT_NE(xml.find("\t\t</Alignments>\r\n\t</OstrellLandXML>"), std::string::npos) << xml;
}

}  // namespace

namespace {

TEST_F(DorinDxfRoute, WhatIsCheckedIsExactlyWhatIsSpliced) {
    const std::string head = "<?xml version=\"1.0\"?>\r\n<LandXML>\r\n";
    const std::string line = "<Line><Start>0 0</Start><End>1 0</End></Line>";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;  // empty: refused
    } cases[] = {
        {"the opening line also opens the first alignment",
         head + "\t<Alignments name=\"dxf\"><Alignment name=\"A\">\r\n" + line +
             "\r\n</Alignment>\r\n\t</Alignments>\r\n",
         {"<Alignment name=\"A\">", line, "</Alignment>"}},
        {"all on one line",
         head + "<Alignments><Alignment name=\"A\"/></Alignments></LandXML>\r\n",
         {"<Alignment name=\"A\"/>"}},
        {"an opening tag over two lines, the body ends on the closing line",
         head + "<Alignments\r\n  name=\"dxf\">\r\n<Alignment name=\"A\">\r\n</Alignment></Alignments>\r\n",
         {"<Alignment name=\"A\">", "</Alignment>"}},
        {"the body closes more than it opens",
         head + "<Alignments><Alignment name=\"A\">\r\n</Alignment></Alignment>\r\n</Alignments>\r\n",
         {}},
        {"the body is not closed", head + "<Alignments>\r\n<Alignment name=\"A\">\r\n</Alignments>\r\n", {}},
        {"no closing line", head + "<Alignments>\r\n<Alignment name=\"A\"/>\r\n", {}},
        {"an empty alignments element", head + "<Alignments/>\r\n</LandXML>\r\n", {}},
        {"no alignments", head + "</LandXML>\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each text is checked against the lines that would be spliced, so markup sharing a line
        // with the alignments tags is cut at the tag: "<Alignments><Alignment
        // name=\"A\"/></Alignments></LandXML>" yields the single line "<Alignment name=\"A\"/>".
        const auto spliced = Dorin::FragmentSplice(MakeFile("f.tmp", c.text), "C");
        if (c.lines.empty()) {
            EXPECT_FALSE(spliced.has_value());
            continue;
        }
        ASSERT_TRUE(spliced.has_value());
        std::vector<std::string> texts;
        for (const Dorin::TSpliceLine& l : *spliced) texts.push_back(l.sText);
        EXPECT_EQ(texts, c.lines);
    }
    // The centreline goes after every stringline layer line past the first Feature line.
    const auto withLayers = Dorin::FragmentSplice(
        MakeFile("f.tmp", head + "<Alignments><Alignment name=\"A\">\r\n<Feature code=\"KT Stringline Layers\">\r\n"
                                 "<Feature code=\"KT Stringline Layer\"/>\r\n</Feature>\r\n</Alignment>\r\n"
                                 "</Alignments>\r\n"),
        "a & b");
    ASSERT_TRUE(withLayers.has_value());
    // Five body lines and one inserted property make six. The layer line is at index 2, so the
    // property lands at 3, marked bAtLevel, while the fragment's own line is not.
    ASSERT_EQ(withLayers->size(), 6u);
    EXPECT_EQ((*withLayers)[3].sText, "\t\t<Property label=\"Centreline\" value=\"a &amp; b\"/>");
    EXPECT_TRUE((*withLayers)[3].bAtLevel);
    EXPECT_FALSE((*withLayers)[2].bAtLevel);
}

TEST_F(DorinDxfRoute, AFragmentWhoseOpeningLineHoldsAnAlignmentKeepsIt) {
    Import(Example("alineaciones.lst"), Data("junto.dxf"));
    EXPECT_EQ(CrImage(), ctlImporting::kImageOk);
    Next();
    Next();
    ASSERT_EQ(Page(), ePageResult) << ::testing::PrintToString(MessageTexts());
    const std::string sOut = AppModel().XmlFileToExport();
    EXPECT_EQ(ParseError(sOut), "");
    EXPECT_NE(ReadAll(sOut).find("<Alignment name=\"junto.dxf\""), std::string::npos);
}

TEST_F(DorinDxfRoute, AWindowThatSelectsNoElementIsRefusedAsOnTheListingRoute) {
    // The plan alignment is 340 long. 300 to 100 lies within it and fails for its order alone;
    // 90000 to 95000 is in order but meets no element.
    struct Case {
        const char* what;
        double dFrom, dTo;
        const char* token;
    } cases[] = {
        {"From above To", 300, 100, "MSG_EXPORT_RANGE_REVERSED"},
        {"beyond the end", 90000, 95000, "MSG_EXPORT_RANGE_EMPTY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Import(Example("alineaciones.lst"), Data("seccion.dxf"));
        Next();
        ASSERT_EQ(Page(), ePageExporting);
        const std::string sOut = AppModel().XmlFileToExport();
        // Puts a known file at the output path, so that a refused export can be shown to leave it
        // untouched. The temporary stream closes at the end of the statement, before the export
        // starts.
        std::ofstream(sOut, std::ios::binary) << "OLD";
        window->ExportingPage().SetChainageStart(c.dFrom);
        window->ExportingPage().SetChainageEnd(c.dTo);
        // Drops messages from earlier steps and cases, as the comparison below expects exactly
        // one.
        messages->shown.clear();
        Next();
        EXPECT_EQ(Page(), ePageExporting);
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{AppModel().GetToken(c.token)});
        EXPECT_EQ(ReadAll(sOut), "OLD");
        EXPECT_FALSE(Controller().ExportSucceeded());
    }
}

}  // namespace
