// The window's moves with a fake hook: which procedures run, where the
// window lands, what ends the run.
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <map>

#include "framework/core/ErrRecord.h"
#include "framework/pages/ctlExporting.h"
#include "framework/pages/ctlImporting.h"
#include "framework/pages/ctlNumericText.h"
#include "framework/pages/ctlPreferences.h"
#include "framework/pages/ctlProgress.h"
#include "tests/framework/wizard/WizardTestSupport.h"

namespace {

// Logs each call as "in" or "out" plus the page number before it answers, so a refused or failing
// step shows in the log too. A page without a map entry answers true. The calls pointer must be
// set before the first page is entered, because both methods use it unchecked.
struct FakeHook : IclsWizard {
    std::vector<std::string>* calls = nullptr;
    std::map<int, bool> introAnswer;  // absent: true
    std::map<int, bool> exitAnswer;
    std::map<int, bool> exitThrows;
    bool IntroPage(int n) override {
        calls->push_back("in" + std::to_string(n));
        AppModel().Wizard()->ctlFiles();  // the window is reachable during the work
        // The count test comes first because operator[] on an absent page would insert false and
        // turn the default answer round.
        return introAnswer.count(n) ? introAnswer[n] : true;
    }
    bool ExitPage(int n) override {
        calls->push_back("out" + std::to_string(n));
        // Only the presence of the key counts here: an entry holding false would raise as well.
        // The raise comes before exitAnswer is looked at.
        if (exitThrows.count(n)) Err::Raise(5, "Invalid procedure call or argument");
        return exitAnswer.count(n) ? exitAnswer[n] : true;
    }
};

class NavigationTest : public WizardTest {
public:
    // Not owning: the hook itself is handed to the window's Load as a unique_ptr, so this pointer
    // must not outlive that window.
    FakeHook* hook = nullptr;
    std::vector<std::string> calls;

    // Opens a window on the fake hook. By the time it returns, the first page has been entered and
    // its "in" call is logged, so anything that should affect that entry has to be done in setup.
    void OpenFake(int nJobTypes, std::vector<ePage> pages, std::function<void(FakeHook&)> setup = {}) {
        // Set before Load, because the number of job types decides which page the window starts
        // on.
        AppModel().ConverterInfo().nJobTypesNumber = static_cast<int16_t>(nJobTypes);
        AppModel().ConverterInfo().sName = "Fake";
        window = std::make_unique<frmWizard>();
        window->Load([&, pages, setup](IfrmWizard& w) {
            auto h = std::make_unique<FakeHook>();
            h->calls = &calls;
            if (setup) setup(*h);
            hook = h.get();
            for (ePage p : pages) w.AddPage(p);
            // The model must know the window before the first page is entered: FakeHook::IntroPage
            // reaches it through AppModel().Wizard().
            AppModel().SetWizard(&w);
            return std::unique_ptr<IclsWizard>(std::move(h));
        });
    }
};

// In the call log these pages appear as 1, 3, 4, 5 and 6. The job type page, 0, is not in the
// list, yet the window starts there when the converter has more than one job type.
const std::vector<ePage> kUsual{ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};

TEST_F(NavigationTest, FirstPageByNumberOfJobTypes) {
    struct Case {
        int nJobTypes;
        int nFirstPage;
    } cases[] = {{1, ePageFiles}, {2, ePageJobType}, {4, ePageJobType}};
    for (const Case& c : cases) {
        // The log belongs to the fixture and not to the window, so entries of the previous case
        // would otherwise stay in it.
        calls.clear();
        OpenFake(c.nJobTypes, kUsual);
        SCOPED_TRACE(c.nJobTypes);
        EXPECT_EQ(Page(), c.nFirstPage);
        EXPECT_EQ(window->ShownPage(), c.nFirstPage);
        // Exactly one entry: opening runs the first page's entry procedure and no leave. With two
        // job types the log is just "in0", with one it is "in1".
        EXPECT_EQ(calls, std::vector<std::string>{"in" + std::to_string(c.nFirstPage)});
        EXPECT_FALSE(window->BackButton()->isEnabled());
        // The ampersand marks the keyboard mnemonic and is stripped before comparing. No language
        // file is read here, so the button shows the name of its text.
        EXPECT_EQ(window->NextButton()->text().remove('&').toStdString(), "BT_NEXT");
        EXPECT_FALSE(window->CancelButton()->isHidden());
    }
}

TEST_F(NavigationTest, WalkToFinishRunsEveryProcedureOnceAndEndsWithZero) {
    OpenFake(1, kUsual);
    // Four moves lead from page 1 over 3, 4 and 5 to 6. The fifth Next, below, is Finish: it still
    // runs the result page's leave, "out6", before the run ends with 0.
    for (int i = 0; i < 4; ++i) Next();
    EXPECT_EQ(Page(), ePageResult);
    EXPECT_EQ(window->NextButton()->text().remove('&').toStdString(), "BT_FINISH");
    EXPECT_TRUE(window->CancelButton()->isHidden());
    Next();
    EXPECT_EQ(window->ExitCode(), 0);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"in1", "out1", "in3", "out3", "in4", "out4", "in5", "out5", "in6", "out6"}));
}

TEST_F(NavigationTest, EntryAnsweringFalseSkipsOnePageOnly) {
    // The second Next leaves page 3 and enters 4, which answers false, so the window goes on to 5
    // and stays there although 5 answers false as well. The log has no "out4", since a skipped
    // page is not left.
    OpenFake(1, kUsual, [](FakeHook& h) {
        h.introAnswer[ePageImporting] = false;
        h.introAnswer[ePageExporting] = false;  // the second answer is not looked at
    });
    Next();
    Next();
    EXPECT_EQ(Page(), ePageExporting);
    EXPECT_EQ(window->ShownPage(), ePageExporting);
    EXPECT_EQ(calls, (std::vector<std::string>{"in1", "out1", "in3", "out3", "in4", "in5"}));
}

TEST_F(NavigationTest, LeaveAnsweringFalseStaysAndSaysWhyOnce) {
    OpenFake(1, kUsual, [](FakeHook& h) { h.exitAnswer[ePageFiles] = false; });
    // Gives the title a known state, so the comparison after the refused move shows that the
    // header was not changed.
    window->SetHeader(ePageFiles);
    const QString title = window->TitleLabel()->text();
    Next();
    EXPECT_EQ(Page(), ePageFiles);
    EXPECT_EQ(window->TitleLabel()->text(), title);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"MSG_CANNOT_LEAVE_PAGE"});
    // An empty exit code means that the run has not ended; a refused leave is not a cancel.
    EXPECT_EQ(window->ExitCode(), std::nullopt);
}

TEST_F(NavigationTest, ErrorEscapingALeaveIsReportedAndTheWizardStays) {
    // The first Next leaves the files page normally. The second one meets the raise in the leave
    // of the preferences page, so the window must still be on page 3.
    OpenFake(1, kUsual, [](FakeHook& h) { h.exitThrows[ePagePreferences] = true; });
    Next();
    Next();
    EXPECT_EQ(Page(), ePagePreferences);
    // Has to be an ASSERT, because the next line reads element 0 and must not run on an empty
    // list.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->shown[0].sText.find("ExitPageOptions"), std::string::npos) << messages->shown[0].sText;
}

TEST_F(NavigationTest, BackRunsOnlyTheResultPageLeave) {
    OpenFake(1, kUsual);
    for (int i = 0; i < 4; ++i) Next();
    // Drops the forward walk from the log, so that what follows comes from Back alone.
    calls.clear();
    Back();
    EXPECT_EQ(Page(), ePageExporting);
    Back();
    Back();
    EXPECT_EQ(Page(), ePagePreferences);
    // Three steps back, 6 to 5 to 4 to 3, leave one entry. Going back runs no entry procedure, and
    // of the leaves only that of the result page.
    EXPECT_EQ(calls, std::vector<std::string>{"out6"});
    Back();
    Back();  // already on the first page of a one-job-type converter: Back is disabled there
    EXPECT_EQ(Page(), ePageFiles);
}

TEST_F(NavigationTest, CancelEndsWith1223) {
    OpenFake(2, kUsual);
    Next();
    window->CancelButton()->click();
    EXPECT_EQ(window->ExitCode(), 1223);
    // There is no "out1" at the end: Cancel does not ask the current page whether it may be left.
    EXPECT_EQ(calls, (std::vector<std::string>{"in0", "out0", "in1"}));
}

TEST_F(NavigationTest, ButtonsAndCloseBoxDoNothingWhileTheProgressPanelIsShown) {
    OpenFake(1, kUsual);
    Next();
    window->ShowProgress(true);
    // Cleared after the panel is shown, so an empty log below proves that none of the blocked
    // actions reached the hook.
    calls.clear();
    Next();
    Back();
    // Calls the handler directly, as Next() and Back() do. A click on a disabled button would do
    // nothing anyway, so this way the handler's own check is tested.
    window->cmdCancel_Click();
    QCloseEvent close;
    QApplication::sendEvent(window.get(), &close);
    // A QCloseEvent starts out accepted, so false here means that the window refused it.
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Page(), ePagePreferences);
    EXPECT_EQ(window->ExitCode(), std::nullopt);
    // The block ends with the panel: the same Next that did nothing before now moves from page 3
    // to 4.
    window->ShowProgress(false);
    Next();
    EXPECT_EQ(Page(), ePageImporting);
}

TEST_F(NavigationTest, CloseBoxWithoutOutputEndsWith1223) {
    OpenFake(1, kUsual);
    QCloseEvent close;
    QApplication::sendEvent(window.get(), &close);
    EXPECT_TRUE(close.isAccepted());
    // The same code as Cancel gives, so a caller cannot tell the close box from the button.
    EXPECT_EQ(window->ExitCode(), 1223);
}

TEST_F(NavigationTest, HeaderOfEachPageId) {
    OpenFake(1, kUsual);
    struct Case {
        int nPage;
        const char* sTitle;
    } cases[] = {{0, "LBL_JOB_TIT"}, {1, "LBL_FIL_TIT"}, {3, "LBL_PRE_TIT"},
                 {4, "LBL_IMP_TIT"}, {5, "LBL_EXP_TIT"}, {7, "LBL_SELECT_STRLN_TIT"}};
    // The order of the cases matters: 7 comes last, and its title is what the check for page 6
    // below expects to find unchanged. Page 7 is not among the window's pages, but SetHeader still
    // has a title for it.
    for (const Case& c : cases) {
        window->SetHeader(c.nPage);
        EXPECT_EQ(window->TitleLabel()->text().toStdString(), c.sTitle);
    }
    window->SetHeader(6);  // no header: the labels stay
    EXPECT_EQ(window->TitleLabel()->text().toStdString(), "LBL_SELECT_STRLN_TIT");
}

}  // namespace

namespace {

// The keyboard of a wizard dialog, on the real controller's pages.
TEST_F(WizardTest, EnterMovesOnFromAFieldAndEscCancels) {
    Open(TextConverter(eFormatsRoad, eFilesHz | eFilesVt | eFilesCr));
    window->show();
    // Keyboard focus and isVisible() depend on a window that is shown and active; without these
    // two lines the focus checks below would have nothing to look at.
    QApplication::setActiveWindow(window.get());
    ASSERT_EQ(Page(), ePageFiles);
    // One plan file is enough to leave the page, although the converter can read three kinds of
    // file.
    SetFile(1, 1, DataFile("road.pln"));
    QLineEdit* field = Files().Row(1)->FileBox();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Page(), ePagePreferences) << "Enter in a text field moves on";
    // The focus is on the new page's first field, not left behind.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(window->PreferencesPage().isAncestorOf(QApplication::focusWidget()))
        << QApplication::focusWidget()->metaObject()->className();
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->objectName().startsWith("cmd") && b->isVisible()) {
            EXPECT_TRUE(b->text().contains('&')) << b->objectName().toStdString() << " has a mnemonic";
        }
    }
    EXPECT_FALSE(window->windowIcon().isNull());
    // The key goes to the focused field and not to the window, so this also checks that a child
    // widget lets Esc through.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(window->ExitCode(), 1223) << "Esc is Cancel";
}

// Enter presses Next from the number boxes too; on the exporting page a value
// that Enter brought into the alignments' range keeps the page, with a note.
TEST_F(WizardTest, EnterMovesOnFromTheNumberBoxes) {
    Open(TextConverter(eFormatsRoad, eFilesHz | eFilesVt));
    window->show();
    QApplication::setActiveWindow(window.get());
    SetFile(1, 1, DataFile("road.pln"));
    SetFile(1, 2, DataFile("road.prf"));
    Next();
    ASSERT_EQ(Page(), ePagePreferences);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(window->PreferencesPage().Tolerance(i)->isVisible());
    QLineEdit* tolerance = window->PreferencesPage().Tolerance(1)->TextBox();
    tolerance->setFocus();
    QTest::keyClick(tolerance, Qt::Key_Return);
    ASSERT_EQ(Page(), ePageImporting) << "Enter in a tolerance field moves on";
    QTest::keyClick(window->ImportingPage().Tree(), Qt::Key_Return);
    ASSERT_EQ(Page(), ePageExporting);

    ASSERT_TRUE(AppModel().TokenFile().ReadFile(std::string(KT_BIN_DIR) + "/KestrunV2.lng"));
    ctlExporting& page = window->ExportingPage();
    const double start = page.ChainageStart();
    // A positive start makes -50 certainly lie before the range, and lets the check below tell a
    // value set to the start from one set to 0.
    ASSERT_GT(start, 0);
    QLineEdit* from = page.ChainageBox(0);
    from->setFocus();
    // The typed characters must replace the old value; without the selection they would be mixed
    // into it.
    from->selectAll();
    QTest::keyClicks(from, "abc-50");
    EXPECT_EQ(from->text().toStdString(), "-50") << "letters never reach the box";
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(Page(), ePageExporting) << "the user reads the note first";
    EXPECT_DOUBLE_EQ(page.ChainageStart(), start);
    EXPECT_TRUE(page.RangeNote()->isVisible());
    EXPECT_TRUE(page.RangeNote()->text().contains("-50.000")) << page.RangeNote()->text().toStdString();
    // The first Enter replaced -50 by the start chainage and stayed. Nothing is edited in between,
    // so the value is now in range and the second Enter moves on.
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(Page(), ePageResult);
}

// Enter on a row's edit button starts the editor; once the editor has ended,
// Enter presses Next instead of starting it again.
TEST_F(WizardTest, EnterAfterAnEditorEndsPressesNext) {
    // An empty file is enough, because the runner set below records the start and launches
    // nothing.
    MakeFile("Tovin", "");
    clsWizard::SetProgramDir(TempFolder().string());
    std::vector<std::string> started;
    // The runner is static and holds a reference to started, so it must be taken out again before
    // that vector goes away.
    ctlSelectFilename::SetRunner([&](const std::filesystem::path& p, const std::vector<std::string>&) {
        started.push_back(p.filename().string());
        Platform::ProcessResult r;
        r.eOutcome = Platform::ProcessResult::Outcome::Started;
        r.nExitCode = 0;
        return r;
    });
    // Declared after started and therefore destroyed before it. Being a destructor, it also runs
    // when a failed ASSERT returns early, so no later test inherits the folder or the runner.
    struct Restore {
        ~Restore() {
            clsWizard::SetProgramDir("");
            ctlSelectFilename::SetRunner({});
        }
    } restore;

    Open(TextConverter(eFormatsTunnel, eFilesHz | eFilesVt | eFilesCr));
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_EQ(Page(), ePageFiles);
    SetFile(1, 1, DataFile("axis.pln"));
    SetFile(1, 2, DataFile("axis.prf"));
    SetFile(1, 3, DataFile("tunnel.xml"));
    QPushButton* edit = Files().Row(3)->EditButton();
    ASSERT_TRUE(edit->isVisible());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(started, std::vector<std::string>{ctlFiles::TovinProgram()}) << "Enter on the button starts the editor";
    // This is what keeps the next Enter from starting the editor again: the focus has left the
    // button once the editor has ended.
    EXPECT_NE(QApplication::focusWidget(), edit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(started.size(), 1u) << "the editor is not started again";
    EXPECT_EQ(Page(), ePagePreferences);
    // A click with the mouse leaves the focus on the button too.
    Back();
    ASSERT_EQ(Page(), ePageFiles);
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_EQ(started.size(), 2u);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(Page(), ePagePreferences);
}

// The icon-only edit button names the editor it starts, in the texts of the
// language file.
TEST_F(WizardTest, EditButtonNamesItsEditor) {
    MakeFile("Tovin", "");
    clsWizard::SetProgramDir(TempFolder().string());
    struct Restore {
        ~Restore() { clsWizard::SetProgramDir(""); }
    } restore;
    struct Case {
        int16_t nFormats;
        int nSlot;
        const char* sEditor;
    } cases[] = {{eFormatsTunnel, 3, "Tovin"}, {eFormatsRail, 4, "Ulmar"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sEditor);
        Open(TextConverter(c.nFormats, eFilesHz | eFilesVt | eFilesCr));
        // Read anew for each case and after Open, since Open resets the application model through
        // which the token file is reached.
        ASSERT_TRUE(AppModel().TokenFile().ReadFile(std::string(KT_BIN_DIR) + "/KestrunV2.lng"));
        // The rail converter offers several jobs and starts on the job type page, so one is chosen
        // first; the tunnel converter starts on the files page.
        if (Page() == ePageJobType) {
            ChooseJob(jtRailSingle);
            Next();
        }
        ASSERT_EQ(Page(), ePageFiles);
        Files().ShowPage(1);
        const QString tip = Files().Row(c.nSlot)->EditButton()->toolTip();
        EXPECT_TRUE(tip.contains(c.sEditor)) << tip.toStdString();
        EXPECT_FALSE(tip.startsWith("T_")) << "a text of the language file";
    }
}

}  // namespace
