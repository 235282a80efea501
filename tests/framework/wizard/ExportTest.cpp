// The export driver and walks: a whole road job against its expected file,
// failures that must leave the old output alone, stringline selection and
// broken stringline chains.
#include <QCloseEvent>
#include <QFrame>
#include <QPushButton>
#include <functional>
#include <limits>

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/API.h"
#include "framework/pages/ctlExporting.h"
#include "framework/pages/ctlResult.h"
#include "tests/framework/wizard/WizardTestSupport.h"

namespace {

// Runs the wizard with test converters up to and through the export, then checks the written XML,
// the messages shown, the result rows and the exit code. Some tests walk the pages with SetFile
// and Next; others fill the static CAligmentsDatas store themselves and call
// Controller().ExitPage(ePageExporting) directly. Open comes first, because it provides the window
// and controller the other steps use. Failure tests plant "OLD" in the output beforehand and
// expect to read it back, so a half-finished export shows up at once. Where boxes are counted,
// messages->shown is cleared just before the step under test.
constexpr int16_t kRoadBits = eFilesHz | eFilesVt | eFilesCr;
// Same plan and profile files as the road job, but the third file slot holds stringlines instead
// of cross sections.
constexpr int16_t kStrLnFileBits = eFilesHz | eFilesVt | eFilesStrLnCr;

class ExportTest : public WizardTest {
public:
    // Asked from the model on each call instead of being kept, so it follows a path changed by
    // SetXmlFileToExport or by a choice in the Save dialog.
    std::filesystem::path Out() { return AppModel().XmlFileToExport(); }
    // The output with the lines that change from run to run (author, date,
    // time, version) reduced to their element names.
    std::string Normalised() {
        // Works on a copy, so the output on disk stays as written. Each Blank call reaches just
        // the first match, which is why every varying part has a call of its own.
        std::string text = ReadAll(Out());
        Blank(text, "<LandXML ", ">");
        Blank(text, "<Application ", ">");
        Blank(text, "createdBy=\"", "\"");
        return text;
    }
    // Replaces what stands between the first `from` and the next `to` by "...".
    static void Blank(std::string& text, const std::string& from, const std::string& to) {
        const auto a = text.find(from);
        if (a == std::string::npos) return;
        // The search starts behind `from` because `from` may itself end in the closing mark. With
        // from = createdBy=" (11 characters) and a value Bob at the start of the text, b is 14, so
        // 14 - 0 - 11 = 3 characters are replaced and both quotes stay. If either mark is missing,
        // the text is left as it is.
        const auto b = text.find(to, a + from.size());
        if (b != std::string::npos) text.replace(a + from.size(), b - a - from.size(), "...");
    }
    // Walks a road job from the files page to the exporting page.
    void RoadJobToExporting(bool bSections) {
        // Needs an open converter still on its files page. The ASSERTs in here return from this
        // helper alone, so a caller has to check for a fatal failure itself before it goes on.
        SetFile(1, 1, DataFile("road.pln"));
        SetFile(1, 2, DataFile("road.prf"));
        if (bSections) SetFile(1, 3, DataFile("road.sec"));
        Next();  // preferences
        Next();  // importing
        ASSERT_EQ(Page(), ePageImporting);
        Next();  // exporting
        ASSERT_EQ(Page(), ePageExporting);
    }
    // ... and on to the result page.
    void RoadJobToResult(bool bSections) {
        RoadJobToExporting(bSections);
        // A failed ASSERT in the helper above does not end this function; without the check the
        // next step would run on the wrong page and hide the first failure.
        if (::testing::Test::HasFatalFailure()) return;
        Next();  // the export
        ASSERT_EQ(Page(), ePageResult) << ::testing::PrintToString(MessageTexts());
    }
    // Three alignments in the store: the road plan in 1 and 3, alignment 2 as
    // `middle` sets it.
    void ThreeAlignments(const std::function<void()>& middle) {
        // No page is walked here: the plan is read once by the importer and put into the store by
        // hand, so callers leave the exporting page through the controller. `middle` runs after
        // the three adds, when index 2 already exists.
        THzElements hz;
        TStaEquations eq;
        std::string name;
        TextImporter().ImportHzAligment(hz, eq, name, DataFile("road.pln"), 1);
        // The indexes used below are 1 to 3, which counts on the store being reset before the
        // three adds.
        CAligmentsDatas::InitAligments();
        for (int i = 1; i <= 3; ++i) CAligmentsDatas::AddAligment();
        CAligmentsDatas::SetAligmentHz(1, hz);
        middle();
        CAligmentsDatas::SetAligmentHz(3, hz);
    }
    std::size_t Count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        // Resumes one character after the start of a match, not after its end, so overlapping
        // matches count too: "aa" is found twice in "aaa". The tags searched for here cannot
        // overlap.
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // Builds a straight stringline of three points at constant x: chainages 0, 100 and 200, y from
    // 2000 to 2200, heights 10 to 12. nNext is the index of the following piece within the set;
    // the chain tests pass -1 as nState for the first piece, 1 for later ones, and -1 as nNext for
    // the end.
    static TStringLine PointString(const std::string& name, double x, int16_t nState = 0, int16_t nNext = 0) {
        TStringLine s;
        s.sName = name;
        s.nState = nState;
        s.nNextPiece = nNext;
        // Entry 0 of both lists is a blank filler, so the real points sit at 1 to 3 and match
        // their nNumber.
        s.Hz.assign(1, THzElement{});
        s.Vt.assign(1, TVtElement{});
        for (int i = 0; i < 3; ++i) {
            THzElement el;
            el.nNumber = i + 1;
            el.dStartChainage = 100.0 * i;
            el.dStartX = x;
            el.dStartY = 2000 + 100.0 * i;
            // The last point has nothing after it and gets length 0; the lengths 100 + 100 + 0 add
            // up to the end chainage of 200 set below.
            el.dLength = i < 2 ? 100.0 : 0.0;
            s.Hz.push_back(el);
            TVtElement v;
            v.nNumber = i + 1;
            v.dChainage = 100.0 * i;
            v.dHeight = 10 + i;
            s.Vt.push_back(v);
        }
        s.dStartChainage = 0;
        s.dEndChainage = 200;
        return s;
    }
};

// Walks the whole job including Finish, because the preferences and the exit code are checked
// after that last step. The comparison with the expected file is by exact text once the varying
// parts are blanked.
TEST_F(ExportTest, RoadJobWithEveryPartMatchesTheExpectedFile) {
    Open(TextConverter(eFormatsRoad, kRoadBits));
    RoadJobToResult(true);
    const ctlResult& result = window->ResultPage();
    EXPECT_TRUE(window->TitleBand()->isHidden());
    EXPECT_EQ(result.CurrentPage(), 1);
    EXPECT_EQ(result.RowTexts(1).value(1).toStdString(), "100.000000");
    Next();  // Finish
    EXPECT_EQ(window->ExitCode(), 0);
    EXPECT_EQ((settings->values[{"KestrunFormats", "Preferences", "ToleranceHz"}]), "0.010") << "saved on Finish";
    // The stored text has a leading blank, and the comparison is exact.
    EXPECT_EQ((settings->values[{"KestrunFormats", "Ktest", "FilterCr"}]), " 1");
    EXPECT_EQ(ParseError(Out()), "");
    // Read before the optional rewrite below, so a run that renews the expected file is still
    // compared with its former content. The rewrite stores the normalised text, the same form the
    // comparison uses.
    const std::string expected = ReadAll(DataFile("road_expected.xml"));
    if (std::getenv("KT_WRITE_EXPECTED"))
        std::ofstream(DataFile("road_expected.xml"), std::ios::binary) << Normalised();
    EXPECT_EQ(Normalised(), expected);
    // The vertex names of the cross sections are Feature text, which the schema
    // does not provide for: this output is not held against it (the next is).
}

// Exports twice in one session. Going back must show the title band again, and the second export
// must replace both the file and the summary rows of the first.
TEST_F(ExportTest, ResultPageLeaveRestoresTheTitleBandAndAReExportRebuildsTheSummary) {
    Open(TextConverter(eFormatsRoad, kRoadBits));
    RoadJobToResult(false);
    Back();
    EXPECT_EQ(Page(), ePageExporting);
    EXPECT_FALSE(window->TitleBand()->isHidden());
    // Chainage 320 falls inside an element that starts at 300. Elements are taken whole and not
    // cut at the window, so the alignment is written from 300 with length 250, which puts its end
    // at 550.
    window->ExportingPage().SetChainageStart(320);  // inside the arc
    Next();
    ASSERT_EQ(Page(), ePageResult);
    EXPECT_EQ(window->ResultPage().RowTexts(1).value(1).toStdString(), "300.000000")
        << "the element's start, not the window's";
    EXPECT_NE(ReadAll(Out()).find("<Alignment name=\"Axis 1\" length=\"250.000000\" staStart=\"300.000000\">"),
              std::string::npos);
    EXPECT_EQ(ParseError(Out()), "");
    // The close box after a run that wrote its output: the host reads success.
    QCloseEvent close;
    // sendEvent delivers the event before it returns, so the exit code can be read on the next
    // line.
    QApplication::sendEvent(window.get(), &close);
    EXPECT_EQ(window->ExitCode(), 0);
    // Comes last because GTEST_SKIP leaves the test at once; by then the other expectations have
    // been checked even on a machine without the schema tool.
    const int lint = XmlLint(Out());
    if (lint == -1) GTEST_SKIP() << "LandXML schema or xmllint not found: not validated";
    EXPECT_EQ(lint, 0);
}

// Alignments 1 and 3 are exportable and 2 is not, so the failure comes after one alignment has
// been handled. The old file must survive that, and the controller must report neither success nor
// a message box of its own.
TEST_F(ExportTest, AFailingMiddleAlignmentLeavesTheOldOutputAlone) {
    Open(TextConverter(eFormatsRoad, kRoadBits));
    std::ofstream(Out(), std::ios::binary) << "OLD";
    ThreeAlignments([] { CAligmentsDatas::SetAligmentCr(2, TCrossSections{}); });  // nothing to export
    // A window over every plan (the boxes hold numbers: NO_VALUE would read as a window far before the plans).
    window->ExportingPage().SetChainageStart(-1e9);
    window->ExportingPage().SetChainageEnd(1e9);
    EXPECT_FALSE(Controller().ExitPage(ePageExporting));
    EXPECT_EQ(ReadAll(Out()), "OLD");
    EXPECT_FALSE(Controller().ExportSucceeded());
    EXPECT_TRUE(messages->shown.empty()) << "error 20000 is only logged";
    // The window then tells the user why it stays.
    EXPECT_FALSE(Controller().LeaveShowedMessage());
}

// The path is given directly to the model, not marked as chosen in a dialog, so the failed write
// ends the attempt: one report, and the exporting page stays. The close box then yields 1223
// instead of the 0 of a successful run.
TEST_F(ExportTest, AnOutputInAMissingFolderIsReportedAndTheWizardStays) {
    Open(TextConverter(eFormatsRoad, kRoadBits));
    AppModel().SetXmlFileToExport((TempFolder() / "no such folder" / "out.xml").string());
    SetFile(1, 1, DataFile("road.pln"));
    Next();
    Next();
    Next();
    messages->shown.clear();
    Next();
    EXPECT_EQ(Page(), ePageExporting);
    EXPECT_EQ(messages->shown.size(), 1u) << "the writer's report, and no second box";
    QCloseEvent close;
    QApplication::sendEvent(window.get(), &close);
    EXPECT_EQ(window->ExitCode(), 1223) << "no output was written";
}

// An output chosen in the Save dialog that cannot be written: the report
// names the folder and why, and the dialog comes again for another choice.
TEST_F(ExportTest, AnUnwritableOutputFromTheSaveDialogMayBeChosenAgain) {
    Open(TextConverter(eFormatsRoad, kRoadBits));
    auto dialogs = std::make_unique<Platform::FakeFileDialog>();
    // The installed dialog takes over ownership through the move, so this plain pointer is kept to
    // set the answer and read the requests afterwards. It is valid for as long as that dialog
    // stays installed.
    Platform::FakeFileDialog* files = dialogs.get();
    Platform::InstallFileDialog(std::move(dialogs));
    const std::filesystem::path bad = TempFolder() / "no such folder" / "out.xml";
    const std::filesystem::path good = TempFolder() / "chosen.xml";
    AppModel().SetXmlFileToExport(bad.string());
    // This flag makes the difference from the missing-folder test: with it, a failed write leads
    // to the Save dialog instead of ending the attempt.
    AppModel().SetOutputFromDialog(true);
    // The answer has to be ready before the export, since the dialog opens and closes inside a
    // single Next.
    files->Choose(good.string());
    SetFile(1, 1, DataFile("road.pln"));
    Next();
    Next();
    Next();
    messages->shown.clear();
    // One step covers the failed write, its report, the dialog and the second write to the new
    // path. The single request checked below shows that the dialog was not opened before the
    // failure.
    Next();
    EXPECT_EQ(Page(), ePageResult);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->shown[0].sText.find("Path/File access error: "), std::string::npos) << messages->shown[0].sText;
    EXPECT_NE(messages->shown[0].sText.find((TempFolder() / "no such folder").string()), std::string::npos);
    ASSERT_EQ(files->requests.size(), 1u);
    EXPECT_EQ(files->requests[0].eKind, Platform::FileDialogRequest::Kind::Save);
    EXPECT_EQ(ParseError(good), "");
    EXPECT_EQ(AppModel().XmlFileToExport(), good.string());
}

// Exports three stringlines and the axis, goes back, unticks one and exports again. The second
// file must be built from the boxes as they stand then, with nothing left of the first run.
TEST_F(ExportTest, UntickedStringlineDropsOutOfTheNextExport) {
    Open(TextConverter(eFormatsRoad, kStrLnFileBits, "Fennic"));
    SetFile(1, 1, DataFile("road.pln"));
    SetFile(1, 2, DataFile("road.prf"));
    SetFile(1, 3, DataFile("strlines.txt"));
    Next();
    Next();
    Next();
    ASSERT_EQ(Page(), ePageExporting);
    ctlExporting& page = window->ExportingPage();
    EXPECT_FALSE(page.ChainageRangeVisible());
    EXPECT_TRUE(page.LayersVisible());
    Next();
    ASSERT_EQ(Page(), ePageResult);
    std::string text = ReadAll(Out());
    EXPECT_EQ(ParseError(Out()), "");
    EXPECT_EQ(Count(text, "<Alignment name="), 4u) << "three stringlines and the axis";
    EXPECT_NE(text.find("name=\"Edge Left\""), std::string::npos) << "blanks of the name reduced";
    Back();
    // The key names the box of stringline 1, "Edge Left". Leaving the page turns the ticked boxes
    // into the selection text, indexes closed by dollar signs, so "$2$3$" remains and the
    // alignment count falls from 4 to 3.
    page.UserCheck("@L-1", false);
    Next();
    ASSERT_EQ(Page(), ePageResult);
    text = ReadAll(Out());
    EXPECT_EQ(ParseError(Out()), "");
    EXPECT_EQ(Count(text, "<Alignment name="), 3u);
    EXPECT_EQ(text.find("Edge Left"), std::string::npos) << "neither as an alignment nor in the layer list";
    EXPECT_EQ(CAligmentsDatas::GetAligmentStrLn(1).sSelection, "$2$3$");
}

// The pieces are linked 1 to 2 to 3, and the case decides what piece 3 points to. Followed
// blindly, 2 would loop between pieces 2 and 3 for ever, and 99 would read past a set of three.
// The three cases must give the same output: one alignment with three irregular lines.
TEST_F(ExportTest, BrokenStringlineChainsEndAtACycleOrAnIndexOutsideTheSet) {
    struct Case {
        const char* what;
        int16_t nNextOfLast;
    } cases[] = {{"cycle back to the second piece", 2}, {"index beyond the set", 99}, {"regular end", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(TextConverter(eFormatsRoad, kStrLnFileBits, "Fennic"));
        CAligmentsDatas::InitAligments();
        CAligmentsDatas::AddAligment();
        TStringLines set;
        // Filler for index 0, so that the pieces get the indexes 1 to 3 that nNextPiece and the
        // selection refer to.
        set.Lines.assign(1, TStringLine{});
        set.Lines.push_back(PointString("Kerb", 990, -1, 2));
        set.Lines.push_back(PointString("Kerb", 991, 1, 3));
        set.Lines.push_back(PointString("Kerb", 992, 1, c.nNextOfLast));
        set.nCount = 3;
        // Just the head of the chain is selected. Pieces 2 and 3 are reached through nNextPiece,
        // yet they must be marked as exported as well, which the loop at the end checks.
        set.sSelection = "$1$";
        CAligmentsDatas::SetAligmentStrLn(1, set);
        CAligmentsDatas::SetAligmentName(1, "Axis");
        window->ExportingPage().SetChainageStart(NO_VALUE);
        window->ExportingPage().SetChainageEnd(NO_VALUE);
        EXPECT_TRUE(Controller().ExitPage(ePageExporting));
        EXPECT_EQ(ParseError(Out()), "");
        const std::string text = ReadAll(Out());
        EXPECT_EQ(Count(text, "<Alignment name="), 1u);
        EXPECT_EQ(Count(text, "<IrregularLine"), 3u);
        EXPECT_NE(text.find("name=\"Kerb_2\""), std::string::npos);
        // Fetched after the export, because the bExported flags are set in the store and not in
        // the local `set`.
        const TStringLines stored = CAligmentsDatas::GetAligmentStrLn(1);
        for (int i = 1; i <= 3; ++i) EXPECT_TRUE(stored.Lines[i].bExported) << i;
    }
}

TEST_F(ExportTest, OnlyBrokenStringlinesLeaveTheSummaryRowsUnset) {
    Open(TextConverter(eFormatsRoad, kStrLnFileBits, "Fennic"));
    SetFile(1, 1, DataFile("road.pln"));
    SetFile(1, 2, DataFile("road.prf"));
    SetFile(1, 3, DataFile("strlines.txt"));
    Next();
    Next();
    Next();
    // Replaces the imported stringlines once the exporting page is reached, with a chain of two
    // pieces that each run from 0 to 200.
    TStringLines set;
    set.Lines.assign(1, TStringLine{});
    set.Lines.push_back(PointString("Kerb", 990, -1, 2));
    set.Lines.push_back(PointString("Kerb", 991, 1, -1));
    set.nCount = 2;
    CAligmentsDatas::SetAligmentStrLn(1, set);
    // The page still lists the layers of the imported file, which no longer fit the replaced set.
    // The list is rebuilt with the one entry for index 1, the head of the chain; `set` carries no
    // selection text of its own here.
    window->ExportingPage().ClearLayers();
    window->ExportingPage().AddLayer("Kerb", 1);
    Next();
    ASSERT_EQ(Page(), ePageResult);
    // The written extent of the broken stringline: its first piece's start to its last piece's end.
    EXPECT_EQ(window->ResultPage().RowTexts(5).value(1).toStdString(), "0.000000");
    EXPECT_EQ(window->ResultPage().RowTexts(6).value(1).toStdString(), "200.000000");
}

TEST_F(ExportTest, CrossSectionsFailingHalfWayKeepTheOldOutputAndTheRunIsNoSuccess) {
    Open(TextConverter(eFormatsRoad, kRoadBits));
    std::ofstream(Out(), std::ios::binary) << "OLD";
    ASSERT_NO_FATAL_FAILURE(RoadJobToExporting(true));
    // The second section cannot be written: the first is already out when the error comes.
    TCrossSections cr = CAligmentsDatas::GetAligmentCr(1);
    // At least three sections make sure that index 1 has a section before it and another after it,
    // so the failure falls in the middle of the run.
    ASSERT_GE(cr.Sections.size(), 3u);
    // Infinity has no valid form as a height in the output. `cr` is a copy, so the change takes
    // effect when it is put back into the store below.
    cr.Sections[1].Layers[0].Points[0].dHeight = std::numeric_limits<double>::infinity();
    CAligmentsDatas::SetAligmentCr(1, cr);
    messages->shown.clear();
    Next();
    EXPECT_EQ(Page(), ePageExporting) << ::testing::PrintToString(MessageTexts());
    EXPECT_EQ(ReadAll(Out()), "OLD");
    EXPECT_FALSE(Controller().ExportSucceeded());
    EXPECT_EQ(messages->shown.size(), 1u)
        << "the export's own report and no second box: " << ::testing::PrintToString(MessageTexts());
    QCloseEvent close;
    QApplication::sendEvent(window.get(), &close);
    EXPECT_EQ(window->ExitCode(), 1223);
}

// Checks the two refusals: From above To has its own message, while a window wholly before or
// behind the plan counts as empty. Comparing the complete list of messages also proves that just
// one box came up.
TEST_F(ExportTest, AWindowThatSelectsNoElementIsRefusedOnLeavingThePage) {
    struct Case {
        const char* what;
        double dFrom, dTo;
        const char* token;
    } cases[] = {
        {"From above To", 400, 200, "MSG_EXPORT_RANGE_REVERSED"},
        {"beyond the end", 90000, 95000, "MSG_EXPORT_RANGE_EMPTY"},
        {"before the start", -900, -500, "MSG_EXPORT_RANGE_EMPTY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(TextConverter(eFormatsRoad, kRoadBits));
        std::ofstream(Out(), std::ios::binary) << "OLD";
        ASSERT_NO_FATAL_FAILURE(RoadJobToExporting(false));
        window->ExportingPage().SetChainageStart(c.dFrom);
        window->ExportingPage().SetChainageEnd(c.dTo);
        messages->shown.clear();
        Next();
        EXPECT_EQ(Page(), ePageExporting);
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{AppModel().GetToken(c.token)});
        EXPECT_EQ(ReadAll(Out()), "OLD");
    }
    // A window of one point inside the plan is no reason to refuse.
    window->ExportingPage().SetChainageStart(320);
    window->ExportingPage().SetChainageEnd(320);
    Next();
    EXPECT_EQ(Page(), ePageResult) << ::testing::PrintToString(MessageTexts());
}

// A window at the plan's end, which rounding puts a few millimetres past
// the end summed from the element lengths, selects the last element.
TEST_F(ExportTest, AWindowAtThePlansEndAsRoundedIsNoReasonToRefuse) {
    Open(TextConverter(eFormatsRoad, kRoadBits));
    ASSERT_NO_FATAL_FAILURE(RoadJobToExporting(false));
    const THzElements hz = CAligmentsDatas::GetAligmentHz(1);
    // The end is the last element's start plus its length. The window is then placed 0.004 beyond
    // it at both ends, so a comparison without tolerance would find no element and refuse the
    // export.
    const double dEnd = hz.back().dStartChainage + hz.back().dLength;
    window->ExportingPage().SetChainageStart(dEnd + 0.004);
    window->ExportingPage().SetChainageEnd(dEnd + 0.004);
    messages->shown.clear();
    Next();
    EXPECT_EQ(Page(), ePageResult) << ::testing::PrintToString(MessageTexts());
}

TEST_F(ExportTest, AnAlignmentWithAnEmptyPlanIsSkippedAndLogged) {
    Open(TextConverter(eFormatsRoad, kRoadBits));
    // An empty plan makes the export pass over alignment 2 and still succeed, unlike the empty
    // cross sections of the failing-middle test, which stop it.
    ThreeAlignments([] { CAligmentsDatas::SetAligmentHz(2, THzElements{}); });
    CAligmentsDatas::SetAligmentName(1, "One");
    CAligmentsDatas::SetAligmentName(3, "Three");
    window->ExportingPage().SetChainageStart(-1e9);
    window->ExportingPage().SetChainageEnd(1e9);
    // The log already holds earlier entries; its size now is the offset from which the search
    // below starts, so an older line with the same text cannot satisfy the test.
    const std::size_t nLogBefore = ReadAll(API::LogFileName()).size();
    EXPECT_TRUE(Controller().ExitPage(ePageExporting));
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(ParseError(Out()), "");
    const std::string text = ReadAll(Out());
    EXPECT_EQ(Count(text, "<Alignment name="), 2u);
    EXPECT_NE(text.find("name=\"Three\""), std::string::npos);
    const std::string log = ReadAll(API::LogFileName());
    EXPECT_NE(log.find("alignment 2 skipped", std::min(nLogBefore, log.size())), std::string::npos);
}

}  // namespace
