/*
 * Drives a ctlFiles page through its rows, options and page moves and checks which rows open, what
 * is stored and which editor is started. One set of row widgets serves the file pages in turn, so
 * a test sets rows on the page shown and asks IsSelected, GetFile and the like for what was
 * stored. Moving to another page, ExitFocus and ExistAllFiles bring the shown rows into that
 * store. Build lays out the pages for a job type, and Tick and Untick then act on the page shown.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "PagesTestSupport.h"
#include "framework/pages/ctlFiles.h"
#include "framework/pages/ctlRails.h"
#include "framework/pages/ctlSelectFilename.h"

namespace {

class FilesPageTest : public PagesTest {
public:
    void SetUp() override {
        PagesTest::SetUp();
        page = std::make_unique<ctlFiles>();
        // The page asks for the job type through this callback, so Build just changes the member
        // and needn't tell the page.
        page->SetJobTypeSource([this] { return nJobType; });
        page->SetProgramDir("/opt/kt");
        page->UpdateText();
    }
    void TearDown() override {
        // Drops a runner that refers to the locals of the test just ended; being static, it would
        // outlive the page.
        ctlSelectFilename::SetRunner({});
        page.reset();
        PagesTest::TearDown();
    }

    // The file pages the controller builds for a job type.
    void Build(int32_t jobType, int16_t filesToRead = 7) {
        // Job type and file bits come before the pages, so that the enabling rules work with the
        // new values once a page is shown.
        nJobType = jobType;
        AppModel().ConversionInfo().nFilesToRead = filesToRead;
        // Lets the case loops call Build again and again on one page object without pages left
        // from the case before.
        page->DeleteAllPages();
        // Type 3 gets page 1 for the centre line and pages 2 and 3 for the two tracks.
        const int pages = jobType == 3 ? 3 : 1;
        for (int p = 1; p <= pages; ++p) {
            page->AddPage(QString("Page %1").arg(p));
            page->ConfigFile(p, 1, "Plan", "Plan|*.pln");
            page->ConfigFile(p, 2, "Profile", "Profile|*.prf");
            if (jobType == 0) page->ConfigFile(p, 3, "Cross sections", "Cross|*.crs");
            if (jobType == 1) page->ConfigFile(p, 3, "Tunnel", "Tunnel|*.tnl", "Tovin");
            // Types 2 and 3 keep the cant file in slot 4 and leave slot 3 unused. The centre line
            // page of type 3 has no cant file, so it stops at slot 2.
            if (jobType >= 2 && !(jobType == 3 && p == 1)) page->ConfigFile(p, 4, "Cant", "Cant|*.xml", "Ulmar");
        }
        if (jobType == 3) {
            page->ConfigOption(1, 2, "Use centre line", false);
            page->ConfigOption(2, 2, "Use other track", false);
            page->ConfigOption(3, 2, "Use other track", false);
        }
        // Comes last, because the rows show what the page has been configured with by then.
        page->ShowPage(1);
    }
    // Setting a filename ticks the row as a side effect. The default path need not exist, as
    // ticking doesn't look for the file.
    void Tick(int slot, const char* path = "f.txt") { page->Row(slot)->SetFilename(path); }
    // The click toggles, so the row has to be ticked and enabled beforehand; on a cleared row this
    // would tick it.
    void Untick(int slot) { page->Row(slot)->FileCheck()->click(); }

    std::unique_ptr<ctlFiles> page;
    int32_t nJobType = 0;
};

}  // namespace

// Which rows are open to the user, by job type, input-file bits, file page,
// the centre line's vertical option and the ticks made.
TEST_F(FilesPageTest, EnablingRules) {
    // The three rows are compared on the page shown when act returns, even where the job type has
    // no file for a slot. That is why a road with plan and profile expects row 4 to be open.
    struct Case {
        const char* name;
        int32_t jobType;
        int16_t filesToRead;
        std::function<void(FilesPageTest&)> act;
        bool row2, row3, row4;
    };
    const std::vector<Case> cases = {
        {"road, nothing ticked", 0, 7, [](FilesPageTest&) {}, false, false, false},
        {"road, plan ticked", 0, 7, [](FilesPageTest& t) { t.Tick(1); }, true, false, false},
        {"road, plan and profile", 0, 7,
         [](FilesPageTest& t) {
             t.Tick(1);
             t.Tick(2);
         },
         true, true, true},
        {"road, plan cleared again", 0, 7,
         [](FilesPageTest& t) {
             t.Tick(1);
             t.Tick(2);
             t.Untick(1);
         },
         false, false, false},
        {"rail single, cant follows the profile", 1 + 1, 3,
         [](FilesPageTest& t) {
             t.Tick(1);
             t.Tick(2);
         },
         true, true, true},
        {"rail single, plan only", 2, 3, [](FilesPageTest& t) { t.Tick(1); }, true, false, false},
        {"stringline alignment file, plan ticked opens the cant row", 2, 8, [](FilesPageTest& t) { t.Tick(1); }, true,
         false, true},
        {"stringline alignment file, nothing ticked", 2, 8, [](FilesPageTest&) {}, false, false, false},
        {"stringline alignment file, plan cleared closes the cant row", 2, 8,
         [](FilesPageTest& t) {
             // With 8 as the file bits the cant row follows the plan and not the profile, so
             // clearing the plan closes row 4 together with row 2.
             t.Tick(1);
             t.Untick(1);
         },
         false, false, false},
        {"double track, centre line option set: track slot 1 ticked", 3, 3,
         [](FilesPageTest& t) {
             // Once the centre line's option is set, a track needs no profile of its own: on page
             // 2 row 2 stays closed, and the track's plan alone opens rows 3 and 4.
             t.Tick(1);
             t.Tick(2);
             t.page->Row(2)->OptionCheck()->click();
             t.page->NextPage();
             t.Tick(1);
         },
         false, true, true},
        {"double track, centre line option set: track slot 1 cleared", 3, 3,
         [](FilesPageTest& t) {
             t.Tick(1);
             t.Tick(2);
             t.page->Row(2)->OptionCheck()->click();
             t.page->NextPage();
             t.Tick(1);
             t.Untick(1);
         },
         false, false, false},
        {"double track, no centre line option: track rows chain as usual", 3, 3,
         [](FilesPageTest& t) {
             // The option is left alone here, so the centre line's ticks don't reach page 2: the
             // track's plan opens row 2, and rows 3 and 4 wait for its own profile.
             t.Tick(1);
             t.Tick(2);
             t.page->NextPage();
             t.Tick(1);
         },
         true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.jobType, c.filesToRead);
        c.act(*this);
        EXPECT_EQ(page->Row(2)->Enabled(), c.row2);
        EXPECT_EQ(page->Row(3)->Enabled(), c.row3);
        EXPECT_EQ(page->Row(4)->Enabled(), c.row4);
    }
}

TEST_F(FilesPageTest, CentreLineOptionLocksTheTrackProfileAndSubOptions) {
    Build(3, 3);
    EXPECT_FALSE(page->Info()->isHidden());
    EXPECT_FALSE(page->RailVtDefList()->isHidden());
    // Slot 3 isn't configured on the centre line page, so its row is hidden rather than just
    // disabled.
    EXPECT_TRUE(page->Row(3)->isHidden());
    Tick(1);
    Tick(2);
    page->Row(2)->OptionCheck()->click();
    EXPECT_TRUE(page->RailVtDefList()->isEnabled());
    EXPECT_TRUE(page->SubOption(1)->isEnabled());
    page->NextPage();
    EXPECT_EQ(page->PageCounter(), "2 / 3");
    EXPECT_TRUE(page->Info()->isHidden());
    // The sub-options belong to the centre line, so they are locked on a track page although the
    // option that opened them is still set.
    EXPECT_FALSE(page->SubOption(1)->isEnabled());
    EXPECT_FALSE(page->SubOption(2)->isEnabled());
    // Back on page 1 its profile row is open again and keeps its tick.
    page->PreviousPage();
    EXPECT_TRUE(page->Row(2)->Enabled());
    uint8_t p = 0, f = 0;
    // Called to store the shown page, which IsSelected reads; the result is ignored, as f.txt need
    // not exist. Row 2 was disabled on page 2, and a disabled row reads unchecked, so page 1 would
    // lose its tick if it were stored before the row is open again.
    page->ExistAllFiles(p, f);
    EXPECT_TRUE(page->IsSelected(1, 2));
}

TEST_F(FilesPageTest, PageButtonsAndCounter) {
    Build(0);
    EXPECT_TRUE(page->NextButton()->isHidden());
    // Builds over the single page from before, so the button has to come back from hidden.
    Build(3);
    EXPECT_FALSE(page->NextButton()->isHidden());
    EXPECT_EQ(page->PageCounter(), "1 / 3");
    EXPECT_FALSE(page->PrevButton()->isEnabled());
    EXPECT_TRUE(page->NextButton()->isEnabled());
    page->NextPage();
    EXPECT_TRUE(page->PrevButton()->isEnabled());
    EXPECT_TRUE(page->NextButton()->isEnabled());
    // The rails control follows the page shown: page 2 expects 1 and 2 here, page 3 expects 2 and
    // 32 below.
    EXPECT_EQ(page->GetRailsCtrl()->TracksOn(), 1);
    EXPECT_EQ(page->GetRailsCtrl()->RailsOn(), 2);
    page->NextPage();
    EXPECT_EQ(page->PageCounter(), "3 / 3");
    EXPECT_FALSE(page->NextButton()->isEnabled());
    EXPECT_EQ(page->GetRailsCtrl()->TracksOn(), 2);
    EXPECT_EQ(page->GetRailsCtrl()->RailsOn(), 32);
    page->NextPage();  // nothing past the last
    EXPECT_EQ(page->ShownPage(), 3);
    EXPECT_EQ(page->Caption(), "Page 3");
}

TEST_F(FilesPageTest, TrackOptionHidesTheOtherTracksOption) {
    Build(3);
    page->NextPage();
    // The plan opens row 2, whose option is clicked next.
    Tick(1);
    page->Row(2)->OptionCheck()->click();
    // OptionShown answers for a page that isn't displayed; the widget itself is checked after the
    // move. Hiding the option keeps the two tracks from each pointing to the other for a profile.
    EXPECT_FALSE(page->OptionShown(3, 2));
    page->NextPage();
    EXPECT_TRUE(page->Row(2)->OptionCheck()->isHidden());
    page->PreviousPage();
    page->Row(2)->OptionCheck()->click();
    EXPECT_TRUE(page->OptionShown(3, 2));
    page->NextPage();
    EXPECT_FALSE(page->Row(2)->OptionCheck()->isHidden());
}

// The editor each job type starts from a row's edit button.
TEST_F(FilesPageTest, EditorArgumentLists) {
    std::vector<std::pair<std::filesystem::path, std::vector<std::string>>> runs;
    // Records the call instead of starting a program, and answers Started so that the row has no
    // failure to report.
    ctlSelectFilename::SetRunner([&](const std::filesystem::path& p, const std::vector<std::string>& a) {
        runs.emplace_back(p, a);
        Platform::ProcessResult r;
        r.eOutcome = Platform::ProcessResult::Outcome::Started;
        return r;
    });
    struct Case {
        const char* name;
        int32_t jobType;
        std::function<void(FilesPageTest&)> act;  // ends on the page whose row is pressed
        int slot;
        std::filesystem::path program;
        std::vector<std::string> args;
    };
    const std::string tovin = std::string("/opt/kt/") + ctlFiles::TovinProgram();
    const std::string ulmar = std::string("/opt/kt/") + ctlFiles::UlmarProgram();
    // For type 3 the arguments are built in this order: -d, or -d1 once a track has its option
    // ticked; -c if the centre line has both plan and profile ticked; then -l and the path. With
    // just the plan ticked on page 1 the list is therefore -d, -l and the path.
    const std::vector<Case> cases = {
        {"tunnel",
         1,
         [](FilesPageTest& t) {
             t.Tick(1);
             t.Tick(2);
             t.Tick(3, "/p/sec.tnl");
         },
         3,
         tovin,
         {"-l", "/p/sec.tnl"}},
        {"tunnel, a path with blanks arrives whole",
         1,
         [](FilesPageTest& t) {
             t.Tick(1);
             t.Tick(2);
             t.Tick(3, "/my data/tunnel one.tnl");
         },
         3,
         tovin,
         {"-l", "/my data/tunnel one.tnl"}},
        {"rail single",
         2,
         [](FilesPageTest& t) {
             t.Tick(1);
             t.Tick(2);
             t.Tick(4, "/p/c.xml");
         },
         4,
         ulmar,
         {"-s", "-l", "/p/c.xml"}},
        {"double, centre line plan and profile ticked",
         3,
         [](FilesPageTest& t) {
             t.Tick(1);
             t.Tick(2);
             t.page->NextPage();
             t.Tick(1);
             t.Tick(2);
             t.Tick(4, "/p/c.xml");
         },
         4,
         ulmar,
         {"-d", "-c", "-l", "/p/c.xml"}},
        {"double, centre line profile missing",
         3,
         [](FilesPageTest& t) {
             t.Tick(1);
             t.page->NextPage();
             t.Tick(1);
             t.Tick(2);
             t.Tick(4, "/p/c.xml");
         },
         4,
         ulmar,
         {"-d", "-l", "/p/c.xml"}},
        {"double, a track takes its profile from the other",
         3,
         [](FilesPageTest& t) {
             t.Tick(1);
             t.Tick(2);
             t.page->NextPage();
             t.Tick(1);
             t.Tick(2);
             t.page->Row(2)->OptionCheck()->click();
             t.Tick(4, "/p/c.xml");
         },
         4,
         ulmar,
         {"-d1", "-c", "-l", "/p/c.xml"}},
        {"double, the option stored on page 3 counts on page 2",
         3,
         [](FilesPageTest& t) {
             // The option is ticked on page 3 but the button is pressed on page 2, so -d1 has to
             // come from the stored pages and not from the row shown. Page 1 has no ticks, which
             // leaves out -c.
             t.page->NextPage();
             t.page->NextPage();
             t.Tick(1);
             t.Tick(2);
             t.page->Row(2)->OptionCheck()->click();
             t.page->PreviousPage();
             t.Tick(1);
             t.Tick(2);
             t.Tick(4, "/p/c.xml");
         },
         4,
         ulmar,
         {"-d1", "-l", "/p/c.xml"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.jobType);
        c.act(*this);
        runs.clear();
        // A disabled button ignores click, so act has to make the ticks that open this row first.
        page->Row(c.slot)->EditButton()->click();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].first, c.program);
        EXPECT_EQ(runs[0].second, c.args);
    }
    // Road jobs start no editor.
    Build(0);
    // Slot 3 is configured again, this time with an edit command, so that there is a button to
    // press. ShowPage then brings the change to the rows.
    page->ConfigFile(1, 3, "Cross sections", "Cross|*.crs", "edit");
    page->ShowPage(1);
    Tick(1);
    Tick(2);
    runs.clear();
    // Without this check an empty runs could just mean that the button was disabled and the click
    // went nowhere.
    ASSERT_TRUE(page->Row(3)->EditButton()->isEnabled());
    page->Row(3)->EditButton()->click();
    EXPECT_TRUE(runs.empty());
}

TEST_F(FilesPageTest, ExistAllFilesReportsTheFirstMissingCheckedSlot) {
    const std::string a = MakeFile("a.txt");
    const std::string missing = (TempFolder() / "missing.txt").string();
    Build(3);
    Tick(1, a.c_str());
    Tick(2, a.c_str());
    page->NextPage();
    Tick(1, a.c_str());
    Tick(2, a.c_str());
    Tick(4, a.c_str());
    page->NextPage();
    Tick(1, a.c_str());
    Tick(2, a.c_str());
    Tick(4, missing.c_str());
    // Neither outcome below gives 9, so the checks prove that both outputs are written, on failure
    // and on success.
    uint8_t p = 9, f = 9;
    EXPECT_FALSE(page->ExistAllFiles(p, f));
    // Pages and slots count from 1, which leaves 0 free to mean that nothing is missing.
    EXPECT_EQ(p, 3);
    EXPECT_EQ(f, 4);
    // A missing file in a slot that is not ticked does not count.
    Untick(4);
    EXPECT_TRUE(page->ExistAllFiles(p, f));
    EXPECT_EQ(p, 0);
    EXPECT_EQ(f, 0);
    // Unticking leaves the path in the store: GetFile still returns it although IsSelected says
    // no. GetName drops folder and extension, and a page number out of range gives false or an
    // empty string.
    EXPECT_EQ(page->GetFile(3, 4), missing);
    EXPECT_EQ(page->GetName(2, 1), "a");
    EXPECT_FALSE(page->IsSelected(3, 4));
    EXPECT_FALSE(page->IsSelected(4, 1));
    EXPECT_EQ(page->GetFile(0, 1), "");
}

TEST_F(FilesPageTest, CantFileOfATrackIsNotCountedForTheCentreLine) {
    Build(3);
    page->NextPage();
    Tick(1);
    Tick(2);
    Tick(4, "/p/cant.xml");
    page->PreviousPage();
    // Stores page 1 after page 2 has used the shared row 4. The centre line has no slot 4, so the
    // cant file must not be taken up from that row.
    page->ExitFocus();
    EXPECT_FALSE(page->IsSelected(1, 4));
    EXPECT_TRUE(page->IsSelected(2, 4));
}

TEST_F(FilesPageTest, SettingsSectionFiles) {
    Build(3);
    Tick(1, "/p/axis.pln");
    Tick(2, "/p/axis.prf");
    page->Row(2)->OptionCheck()->click();
    page->SubOption(2)->click();
    page->NextPage();
    Tick(1, "/p/left.pln");
    // NextPage has stored page 1; this call stores page 2, which is still shown.
    page->ExitFocus();
    const auto key = [](const std::string& k) {
        return std::make_tuple(std::string("KestrunFormats"), std::string("Files"), k);
    };
    // The whole map is compared, so an extra key fails as well: the empty slots of pages 2 and 3
    // must write nothing. The option's value is the number of the sub-option chosen, here 2.
    std::map<std::tuple<std::string, std::string, std::string>, std::string> expected = {
        {key("Page1File1"), "/p/axis.pln"},
        {key("Page1File2"), "/p/axis.prf"},
        {key("Page1File2Option"), "2"},
        {key("Page2File1"), "/p/left.pln"},
    };
    EXPECT_EQ(settings->values, expected);

    // Reading back: "1" is sub-option 1; any other text and a missing key as written.
    struct {
        const char* stored;
        int subOption;
    } cases[] = {{"1", 1}, {"2", 2}, {"x", 2}, {nullptr, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        settings->values.clear();
        // Put in place before Build, so that it is there whenever the page reads it. A null entry
        // leaves the key out, which isn't the same as an unknown text: no key gives sub-option 1,
        // while x gives 2.
        if (c.stored) settings->values[key("Page1File2Option")] = c.stored;
        Build(3);
        Tick(1);
        Tick(2);
        page->Row(2)->OptionCheck()->click();
        EXPECT_EQ(page->SubOption(c.subOption)->isChecked(), true);
        uint8_t p, f;
        page->ExistAllFiles(p, f);
        EXPECT_TRUE(page->IsVtSubOptionSelected(1, c.subOption));
        // The subtraction gives the other of the two sub-options: 3 - 1 = 2 and 3 - 2 = 1.
        EXPECT_FALSE(page->IsVtSubOptionSelected(1, 3 - c.subOption));
    }
}

TEST_F(FilesPageTest, FilterIndexFollowsTheDefaultUntilTheUserChoosesAnother) {
    page->SetDefaultFilterIndex(1, 2);
    page->SetDefaultFilterIndex(7, 5);  // no such slot
    EXPECT_EQ(page->GetDefaultFilterIndex(1), 2);
    EXPECT_EQ(page->GetDefaultFilterIndex(7), 0);
    // The defaults were set before the pages exist and are taken up by the new slots: slot 1
    // starts with 2, slot 2 has no default and starts with 0.
    Build(0);
    EXPECT_EQ(page->GetFilterIndex(1, 1), "2");
    EXPECT_EQ(page->GetFilterIndex(1, 2), "0");
    dialogs->Choose("/p/plan.pln", 3);
    page->Row(1)->Browse();
    // The row has filter 3 by now, but GetFilterIndex reads the stored page, which gets the new
    // index with ExitFocus.
    EXPECT_EQ(page->GetFilterIndex(1, 1), "2");
    page->ExitFocus();
    EXPECT_EQ(page->GetFilterIndex(1, 1), "3");
}

// Moving between file pages whose rows hold the same ticks raises no row
// event; the rules still apply to the page shown, and no tick is lost.
TEST_F(FilesPageTest, RulesApplyOnEveryPageMove) {
    Build(3);
    // Page 2 is filled first, so that both pages hold the same ticks when the moves below are
    // made. Rules that ran on row events alone would leave row 2 as it was on the page before.
    page->NextPage();
    Tick(1);
    Tick(2);
    page->PreviousPage();
    Tick(1);
    Tick(2);
    page->Row(2)->OptionCheck()->click();
    page->NextPage();
    EXPECT_FALSE(page->Row(2)->Enabled());  // the centre line gives the profile
    page->PreviousPage();
    EXPECT_TRUE(page->Row(2)->Enabled());
    uint8_t p = 0, f = 0;
    // Stores page 1 after the round trip. Had row 2 still been closed, its tick would read as
    // cleared and be stored that way.
    page->ExistAllFiles(p, f);
    EXPECT_TRUE(page->IsSelected(1, 2));
    EXPECT_TRUE(page->IsOptionSelected(1, 2));

    // The same with the track's own option ticked as well: the sub-options of
    // the centre line are open again on its page.
    Build(3);
    // Now the two pages agree in the option too, so the option box raises no event on the move
    // either.
    page->NextPage();
    Tick(1);
    Tick(2);
    page->Row(2)->OptionCheck()->click();
    page->PreviousPage();
    Tick(1);
    Tick(2);
    page->Row(2)->OptionCheck()->click();
    page->NextPage();
    EXPECT_FALSE(page->SubOption(1)->isEnabled());
    page->PreviousPage();
    EXPECT_TRUE(page->SubOption(1)->isEnabled());
    EXPECT_TRUE(page->RailVtDefList()->isEnabled());
}

// The focus moving from the page to a button outside it (the wizard's Next)
// saves the page and the settings before the button acts.
TEST_F(FilesPageTest, FocusLeavingThePageSavesIt) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Real focus changes need the page inside a window, next to another widget that can take the
    // focus.
    page->setParent(&window);
    layout->addWidget(page.get());
    auto* next = new QPushButton("Next", &window);
    layout->addWidget(next);
    Build(0);
    window.show();
    window.activateWindow();
    // Qt delivers focus changes in the active window, so the rest of the test makes no sense
    // without one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const std::string missing = (TempFolder() / "none.pln").string();
    page->Row(1)->FileBox()->setFocus();
    QTest::keyClicks(page->Row(1)->FileBox(), QString::fromStdString(missing));
    EXPECT_FALSE(page->IsSelected(1, 1));  // not saved yet
    // The focus goes to a widget outside the page, and this is what triggers the save;
    // processEvents lets queued handling finish before the checks.
    next->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(page->IsSelected(1, 1));
    EXPECT_EQ(
        settings
            ->values[std::make_tuple(std::string("KestrunFormats"), std::string("Files"), std::string("Page1File1"))],
        missing);
    EXPECT_TRUE(page->Row(1)->MarkedMissing());  // the row was left with a missing file
    // Coming back to the row removes the red mark even though the file is still missing, so the
    // user can correct the path.
    page->Row(1)->FileBox()->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(page->Row(1)->MarkedMissing());
    // Takes the page back from the window, which would otherwise delete it as a child at the end
    // of the test while the unique_ptr still owns it.
    page->setParent(nullptr);
}
