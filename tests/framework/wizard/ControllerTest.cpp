// The controller with the real pages and the text importer: files page set-up
// and check, import tree, cant rules, track profiles, settings.
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/crosssection/clsSuperelevation.h"
#include "framework/pages/ctlImporting.h"
#include "framework/pages/ctlPreferences.h"
#include "framework/pages/ctlRails.h"
#include "tests/framework/wizard/WizardTestSupport.h"

namespace {

constexpr int kOk = ctlImporting::kImageOk;
constexpr int kError = ctlImporting::kImageError;
// The format and section values are bit flags, so one number can name several job families or file
// sections at once.
constexpr int kAllFormats = eFormatsRoad | eFormatsTunnel | eFormatsRail;
constexpr int kPlanProfileSections = eFilesHz | eFilesVt | eFilesCr;

// Adds job opening, slot probing and ready-made file choices to the wizard fixture. The slots are
// 1 for the plan, 2 for the profile, 3 for cross sections and 4 for cant. On a double-track job,
// file page 1 is the centre line, 2 the left track and 3 the right track.
class ControllerTest : public WizardTest {
public:
    // Opens a converter with every job family and moves onto the files page of a job.
    void OpenJob(int nJob, int16_t nBits = kPlanProfileSections, int16_t nFormats = kAllFormats) {
        Open(TextConverter(nFormats, nBits));
        // The job page comes first when the converter serves more than one job type. With a single
        // type the wizard opens on the files page, and nJob has no effect.
        if (Page() == ePageJobType) {
            ChooseJob(nJob);
            Next();
        }
        ASSERT_EQ(Page(), ePageFiles);
    }
    // Which slots the files page offers on a file page, as "1234".
    std::string Offered(int nPage) {
        // The files page is turned to nPage and left there, so a test that goes on to press Next
        // should pick its page again.
        Files().ShowPage(static_cast<uint8_t>(nPage));
        std::string s;
        // isHidden reports the row's own state, so the answer does not depend on the window being
        // on screen. A result of "124" means that slot 3 is hidden.
        for (int slot = 1; slot <= 4; ++slot)
            if (!Files().Row(slot)->isHidden()) s += std::to_string(slot);
        return s;
    }
    int Image(const std::string& key) { return window->ImportingPage().Image(key); }
    // The user's texts; the files page takes its captions when it is entered.
    void ReadLanguageAndRebuildTheFilesPage() {
        // Captions already on the files page do not change when the texts are read, hence the step
        // back and forth. Back needs a page in front of the files page, which OpenJob's default of
        // all formats provides with the job page.
        ASSERT_TRUE(AppModel().TokenFile().ReadFile(std::string(KT_BIN_DIR) + "/KestrunV2.lng"));
        Back();
        Next();
        ASSERT_EQ(Page(), ePageFiles);
    }
    // Both track plans, the left track's profile made from the right one's;
    // the left cant is not chosen.
    void LeftTrackTakesTheRightProfile() {
        // Option 2 makes the left profile from the right track's, and that calls for the left cant
        // in slot 4. Leaving the slot empty is the fault the files check has to find.
        SetFile(2, 1, DataFile("left.pln"));
        SetFile(2, 2, DataFile("left.prf"));
        SetOption(2, true);
        SetFile(3, 1, DataFile("right.pln"));
        SetFile(3, 2, DataFile("left.prf"));
    }
    void DoubleTrackFiles() {
        SetFile(1, 1, DataFile("axis.pln"));
        SetFile(1, 2, DataFile("axis.prf"));
        SetFile(2, 1, DataFile("left.pln"));
        SetFile(3, 1, DataFile("right.pln"));
    }
};

// Rail alone counts as two job types, single and double track, so it already needs the job page.
// Road and tunnel count one each, which makes 4 for all three families.
TEST_F(ControllerTest, IdentityAndFirstPageFollowTheJobFamilies) {
    struct Case {
        int16_t nFormats;
        int16_t nJobTypes;
        int nFirst;
    } cases[] = {{eFormatsTunnel, 1, ePageFiles},
                 {eFormatsRoad, 1, ePageFiles},
                 {eFormatsRail, 2, ePageJobType},
                 {eFormatsRoad | eFormatsTunnel, 2, ePageJobType},
                 {kAllFormats, 4, ePageJobType}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nFormats);
        Open(TextConverter(c.nFormats, kPlanProfileSections));
        EXPECT_EQ(AppModel().ConverterInfo().nJobTypesNumber, c.nJobTypes);
        EXPECT_EQ(AppModel().ConverterInfo().sName, "Ktest");
        EXPECT_EQ(AppModel().Wizard(), window.get());
        EXPECT_EQ(Page(), c.nFirst);
        EXPECT_EQ(window->windowTitle().toStdString(), "Ktest");
    }
}

// The job type decides along with the section bits: the same three sections give slots 123 on a
// road but 124 on a single track. On a double track the centre line's page has no cant slot, while
// the pages of both tracks do.
TEST_F(ControllerTest, FilesPageSlotsPerJobType) {
    struct Case {
        int nJob;
        int16_t nBits;
        std::vector<std::string> offered;  // per file page
        // The number of tracks set in the rails drawing: 2 for a double track, 0 for the other
        // jobs.
        int nTracks;
    } cases[] = {
        {jtRoad, kPlanProfileSections, {"123"}, 0},
        {jtRoad, eFilesHz | eFilesVt, {"12"}, 0},
        {jtTunnel, kPlanProfileSections, {"12"}, 0},  // no tunnel profile editor in the program folder
        {jtRailSingle, kPlanProfileSections, {"124"}, 0},
        {jtRailSingle, eFilesStrLnAligment, {"14"}, 0},
        {jtRailDouble, kPlanProfileSections, {"12", "124", "124"}, 2},
    };
    // A folder without the editor, whatever the build put beside the tests.
    clsWizard::SetProgramDir(TempFolder().string());
    // The program folder is set for the whole class and would carry over into later tests. A
    // failed ASSERT leaves the function at once, so the reset sits in a destructor that runs on
    // that way out too.
    struct Restore {
        ~Restore() { clsWizard::SetProgramDir(""); }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nJob) + "/" + std::to_string(c.nBits));
        OpenJob(c.nJob, c.nBits);
        // Ends the test here if the page count is wrong, before the loop asks for pages that do
        // not exist.
        ASSERT_EQ(Files().PagesTot(), static_cast<int>(c.offered.size()));
        for (std::size_t p = 0; p < c.offered.size(); ++p) EXPECT_EQ(Offered(static_cast<int>(p + 1)), c.offered[p]);
        EXPECT_EQ(Files().GetRailsCtrl()->NumberOfTrack(), c.nTracks);
        if (c.nJob == jtRailDouble) {
            EXPECT_TRUE(Files().OptionShown(1, 2));
            EXPECT_TRUE(Files().OptionShown(2, 2));
        }
    }
}

TEST_F(ControllerTest, FilesCheckFocusesTheSlotToFill) {
    struct Case {
        const char* what;
        int nJob;
        // The fixture comes in as an argument because the lambdas in the table capture nothing.
        std::function<void(ControllerTest&)> fill;
        int nPageShown;                           // 0: the check passes
        const char* message = "MSG_FILE_NEEDED";  // a missing file is named as missing
    } cases[] = {
        {"road with nothing ticked", jtRoad, [](ControllerTest&) {}, 1, "MSG_FILES_NONE_TICKED"},
        {"road with plan", jtRoad, [](ControllerTest& t) { t.SetFile(1, 1, DataFile("road.pln")); }, 0},
        {"ticked file that does not exist", jtRoad,
         [](ControllerTest& t) {
             t.SetFile(1, 1, DataFile("road.pln"));
             t.SetFile(1, 2, DataFile("missing.prf"));
         },
         1, "MSG_FILE_NOT_FOUND"},
        {"double track with only the centre line", jtRailDouble,
         [](ControllerTest& t) { t.SetFile(1, 1, DataFile("axis.pln")); }, 2, "MSG_TRACK_PLAN_NEEDED"},
        {"double track, left profile from the right, no left cant", jtRailDouble,
         [](ControllerTest& t) { t.LeftTrackTakesTheRightProfile(); }, 2},
        {"double track, left profile from the right, with left cant", jtRailDouble,
         [](ControllerTest& t) {
             // The centre line on page 1 stays empty, and the check still passes: both tracks have
             // their plans, and the left one has the cant its generated profile needs.
             t.SetFile(2, 1, DataFile("left.pln"));
             t.SetFile(2, 2, DataFile("left.prf"));
             t.SetOption(2, true);
             t.SetFile(2, 4, DataFile("cant_1_2.xml"));
             t.SetFile(3, 1, DataFile("right.pln"));
             t.SetFile(3, 2, DataFile("left.prf"));
         },
         0},
        // The missing profile of a generated track is let through, and the
        // check goes on to the missing plan behind it.
        {"exempted missing profile, then a missing plan", jtRailDouble,
         [](ControllerTest& t) {
             t.SetFile(2, 1, DataFile("left.pln"));
             t.SetFile(2, 2, DataFile("missing.prf"));
             t.SetOption(2, true);
             t.SetFile(2, 4, DataFile("cant_1_2.xml"));
             t.SetFile(3, 1, DataFile("missing.pln"));
             t.SetFile(3, 2, DataFile("left.prf"));
         },
         3, "MSG_FILE_NOT_FOUND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenJob(c.nJob);
        messages->shown.clear();
        c.fill(*this);
        // Filling the slots may leave another file page on screen. Starting from page 1 makes the
        // page seen after Next the result of the check.
        GoToFilePage(1);
        Next();
        if (c.nPageShown == 0) {
            EXPECT_EQ(Page(), ePagePreferences);
            EXPECT_TRUE(messages->shown.empty());
        } else {
            EXPECT_EQ(Page(), ePageFiles);
            EXPECT_EQ(Files().ShownPage(), c.nPageShown);
            // The check reports one fault and stops. With only the centre line given, both track
            // plans are missing, yet a single message appears and page 2 is shown.
            EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
        }
    }
}

// The user is told which file is missing or unreadable, with its path, and
// which imported file holds the wizard, and its report says why it was refused.
TEST_F(ControllerTest, RefusedFilesAreNamedWithTheirReason) {
    OpenJob(jtRoad);
    // With the language file read, the messages carry real words and the path, where the test
    // before this one compares bare token names.
    ASSERT_TRUE(AppModel().TokenFile().ReadFile(std::string(KT_BIN_DIR) + "/KestrunV2.lng"));
    const std::string missing = DataFile("missing.prf");
    SetFile(1, 1, DataFile("road.pln"));
    SetFile(1, 2, missing);
    messages->shown.clear();
    Next();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"File not found: " + missing});

    SetFile(1, 2, TempFolder().string());  // a folder is there, but no file
    messages->shown.clear();
    Next();
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_NE(MessageTexts()[0].find("cannot be read"), std::string::npos) << MessageTexts()[0];
    EXPECT_NE(MessageTexts()[0].find(TempFolder().string()), std::string::npos);

    // A plan of the wrong kind: the importer answers False without a word.
    SetFile(1, 1, DataFile("bad.pln"));
    // The profile is a good one again, so the plan is the one fault left. The first Next leads to
    // the preferences and the second runs the import, as a plan of the wrong kind passes the files
    // check.
    SetFile(1, 2, DataFile("road.prf"));
    Next();
    Next();
    ASSERT_EQ(Page(), ePageImporting);
    EXPECT_EQ(Image("PAGE1@Hz"), kError);
    window->ImportingPage().ClickNode("PAGE1@Hz");
    const std::string report = window->ImportingPage().ReportText().toStdString();
    EXPECT_NE(report.find(AppModel().GetToken("E_NOVALIDFILE")), std::string::npos) << report;
    // The file has content, so the report has to give the reason for an invalid file and not the
    // one for an empty file.
    EXPECT_EQ(report.find(AppModel().GetToken("E_EMPTYFILE")), std::string::npos) << report;
    messages->shown.clear();
    // A red node holds the wizard on the import page. The message names the node by its title,
    // followed by an opening bracket for the slot.
    Next();
    EXPECT_EQ(Page(), ePageImporting);
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_NE(MessageTexts()[0].find(": bad ("), std::string::npos) << MessageTexts()[0];
}

// A plan whose check overflows (the first line ends near the lowest double,
// the next starts near the highest) is red, and a click on it shows its
// report: the element's fault, never an error that ends the program.
TEST_F(ControllerTest, TheReportOfAPlanWhoseCheckOverflowsOpens) {
    OpenJob(jtRoad);
    ASSERT_TRUE(AppModel().TokenFile().ReadFile(std::string(KT_BIN_DIR) + "/KestrunV2.lng"));
    // The distance between the two lines is 1e308 minus -1e308, or 2e308, above the largest double
    // of about 1.8e308. Both numbers can be read on their own, so the fault arises in the check
    // and not in the reading.
    SetFile(1, 1, MakeFile("far.pln", "START 0 -1e308 0 90\nL 10\nSTART 10 1e308 0 90\nL 10\n"));
    messages->shown.clear();
    Next();
    Next();
    ASSERT_EQ(Page(), ePageImporting);
    EXPECT_EQ(Image("PAGE1@Hz"), kError);
    window->ImportingPage().ClickNode("PAGE1@Hz");
    // An ASSERT, because the lines below use the report window through its pointer.
    ASSERT_NE(window->ImportingPage().ReportWindow(), nullptr);
    const std::string report = window->ImportingPage().ReportText().toStdString();
    EXPECT_NE(report.find(AppModel().GetToken("E_ELEMENT_FAULT") + " Overflow"), std::string::npos) << report;
    // The text after the stream operator is built only when the check fails, so front is not
    // called on an empty list.
    EXPECT_TRUE(messages->shown.empty()) << MessageTexts().front();
    window->ImportingPage().ReportWindow()->close();
}

// A file the job needs: the box names the file page and the slot, in the
// user's language, and the page that lacks it is on screen when it shows.
TEST_F(ControllerTest, AMissingRequiredFileIsNamedAfterItsPageIsShown) {
    struct Seen {
        std::string sText;
        int nShownPage;
    };
    // Notes which file page is on screen at the moment the box opens. A look after Next has
    // returned could not tell whether the page was turned before or after the message.
    struct RecordingBox : Platform::IMessageBox {
        std::function<int()> shownPage;
        std::vector<Seen> seen;
        Platform::MsgAnswer Show(std::string_view text, std::string_view, Platform::MsgIcon,
                                 Platform::MsgButtons) override {
            seen.push_back({std::string(text), shownPage()});
            return Platform::MsgAnswer::OK;
        }
    };
    struct Case {
        const char* what;
        int nJob;
        std::function<void(ControllerTest&)> fill;
        int nPageShown;
        // Pieces the message has to contain, in any order and with any words between them.
        std::vector<const char*> said;
    } cases[] = {
        {"nothing ticked", jtTunnel, [](ControllerTest&) {}, 1, {"at least one file", "Horizontal alignment"}},
        {"only the centre line",
         jtRailDouble,
         [](ControllerTest& t) { t.SetFile(1, 1, DataFile("axis.pln")); },
         2,
         {"Horizontal alignment", "Left track", "Right track"}},
        {"left profile from the right track without the left cant",
         jtRailDouble,
         [](ControllerTest& t) { t.LeftTrackTakesTheRightProfile(); },
         2,
         {"Left track", "Cant"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenJob(c.nJob);
        ReadLanguageAndRebuildTheFilesPage();
        auto box = std::make_unique<RecordingBox>();
        box->shownPage = [this] { return static_cast<int>(Files().ShownPage()); };
        // Installing the box hands over its ownership, so a plain pointer is kept to read what it
        // recorded. The pointer is used only within this case, before the next one installs its
        // own box.
        RecordingBox* seen = box.get();
        Platform::InstallMessageBox(std::move(box));
        c.fill(*this);
        GoToFilePage(1);
        Next();
        EXPECT_EQ(Page(), ePageFiles);
        ASSERT_EQ(seen->seen.size(), 1u);
        EXPECT_EQ(seen->seen[0].nShownPage, c.nPageShown);
        for (const char* part : c.said)
            EXPECT_NE(seen->seen[0].sText.find(part), std::string::npos) << seen->seen[0].sText;
        // A missing file has to be reported as missing, not in words meant for a file that was
        // found faulty.
        EXPECT_EQ(seen->seen[0].sText.find("marked as faulty"), std::string::npos);
    }
}

// File nodes of one title (eje1 plan, profile and cross sections) tell each
// other apart by their tooltips, and the leave message names the slot.
TEST_F(ControllerTest, FileNodesNameTheirSlotAndPath) {
    OpenJob(jtRoad);
    ReadLanguageAndRebuildTheFilesPage();
    // Both copies have the stem eje1, so their nodes get the same title. The plan has the content
    // of the bad file, which makes it the node that stops the wizard.
    const std::string plan = MakeFile("eje1.pln", ReadAll(DataFile("bad.pln")));
    const std::string profile = MakeFile("eje1.prf", ReadAll(DataFile("road.prf")));
    SetFile(1, 1, plan);
    SetFile(1, 2, profile);
    Next();
    Next();
    ASSERT_EQ(Page(), ePageImporting);
    const ctlImporting& tree = window->ImportingPage();
    EXPECT_EQ(tree.GetText("PAGE1@Hz"), "eje1");
    EXPECT_EQ(tree.GetText("PAGE1@Vt"), "eje1");
    // The title finds both nodes, and the key kept under UserRole picks the one asked for. A key
    // without a node gives a text that names it, so a failed comparison explains itself.
    auto tip = [&](const char* key) {
        for (QTreeWidgetItem* item : tree.Tree()->findItems("eje1", Qt::MatchRecursive))
            if (item->data(0, Qt::UserRole).toString() == key) return item->toolTip(0).toStdString();
        return std::string("no node ") + key;
    };
    EXPECT_EQ(tip("PAGE1@Hz"), "Horizontal alignment: " + plan);
    EXPECT_EQ(tip("PAGE1@Vt"), "Vertical alignment: " + profile);
    messages->shown.clear();
    Next();
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_NE(MessageTexts()[0].find("eje1 (Horizontal alignment)"), std::string::npos) << MessageTexts()[0];
    EXPECT_EQ(MessageTexts()[0].find("Vertical"), std::string::npos) << MessageTexts()[0];
}

TEST_F(ControllerTest, RoadImportTreeAndStore) {
    struct Case {
        const char* plan;
        int nHzImage;
    } cases[] = {{"road.pln", kOk}, {"gap.pln", kError}, {"bad.pln", kError}};
    // The profile is road.prf in each row, and its node stays green even when the plan beside it
    // is refused. Of the three plans, road.pln is the one that lets the wizard go on to the export
    // page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        OpenJob(jtRoad);
        SetFile(1, 1, DataFile(c.plan));
        SetFile(1, 2, DataFile("road.prf"));
        Next();
        Next();
        ASSERT_EQ(Page(), ePageImporting);
        // This test reads no language file, so the node's title is the bare token.
        EXPECT_EQ(window->ImportingPage().GetText("PAGE1"), "FR_FILES_ROAD");
        EXPECT_EQ(window->ImportingPage().GetText("PAGE1@Hz"), std::filesystem::path(c.plan).stem().string());
        EXPECT_EQ(Image("PAGE1@Hz"), c.nHzImage);
        EXPECT_EQ(Image("PAGE1@Vt"), kOk);
        EXPECT_TRUE(window->ProgressShown() == false);
        // Stored whatever the check found.
        EXPECT_GE(UBound(CAligmentsDatas::GetAligmentHz(1)), 1);
        Next();
        EXPECT_EQ(Page(), c.nHzImage == kOk ? ePageExporting : ePageImporting);
    }
    // The store still holds the last import, which is bad.pln from the final row of the table. A
    // row added behind it would change the expected name.
    EXPECT_EQ(CAligmentsDatas::GetAligmentName(1), "bad") << "an importer that gives no name: the file's name";
}

TEST_F(ControllerTest, PreferencesTakeTheImportersUnit) {
    OpenJob(jtRoad);
    // UNIT 5 is the number of luFoot. The importer is asked for its unit on the way into the
    // preferences page, and the list is then disabled so that the user cannot pick another one.
    SetFile(1, 1, MakeFile("feet.pln", "UNIT 5\r\nSTART 0 0 0 0\r\nL 10\r\n"));
    Next();
    EXPECT_EQ(window->PreferencesPage().LinearUnits(), luFoot);
    EXPECT_FALSE(window->PreferencesPage().UnitsList()->isEnabled());
    // An ASSERT, because back must not be called on an empty list. The filter index handed over is
    // 1, the default, as no other filter was picked.
    ASSERT_FALSE(TextImporter::Calls().empty());
    EXPECT_EQ(TextImporter::Calls().back().sProcedure, "GetLinearUnitsDefault");
    EXPECT_EQ(TextImporter::Calls().back().nFilterIndex, 1);
}

// In the second row the refused cant leaves the generated left profile without the table it needs,
// so both nodes turn red. In the third the left profile comes from its own file and stays good,
// while the cant is refused because there is no centre line for its chainages to refer to.
TEST_F(ControllerTest, DoubleTrackNamesCantRulesAndGeneratedProfiles) {
    struct Case {
        const char* what;
        const char* leftCant;
        bool bCentreLine;
        bool bFromCentre;
        int nLeftCr;  // image of PAGE2@Cr
        int nLeftVt;  // image of PAGE2@Vt, 0 when there is no node
        bool bMessage;
    } cases[] = {
        {"cant 1.2, profiles from the centre line", "cant_1_2.xml", true, true, kOk, kOk, false},
        {"cant 1.0.9 refused", "cant_1_0_9.xml", true, true, kError, kError, true},
        {"centre-line chainages without a centre line", "cant_cl_chainages.xml", false, false, kError, kOk, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenJob(jtRailDouble);
        ASSERT_TRUE(AppModel().TokenFile().ReadFile(std::string(KT_BIN_DIR) + "/KestrunV2.lng"));
        if (c.bCentreLine) {
            SetFile(1, 1, DataFile("axis.pln"));
            SetFile(1, 2, DataFile("axis.prf"));
        }
        // Option 1 makes the profiles of both tracks from the centre line, so the left track gets
        // a profile file only when the option is off.
        if (c.bFromCentre) SetOption(1, true);
        SetFile(2, 1, DataFile("left.pln"));
        if (!c.bFromCentre) SetFile(2, 2, DataFile("left.prf"));
        SetFile(2, 4, DataFile(c.leftCant));
        SetFile(3, 1, DataFile("right.pln"));
        GoToFilePage(1);
        messages->shown.clear();
        Next();
        Next();
        ASSERT_EQ(Page(), ePageImporting);
        // The centre line is named after its file with _CCL added, while the left track keeps the
        // plain file name.
        if (c.bCentreLine) {
            EXPECT_EQ(CAligmentsDatas::GetAligmentName(1), "axis_CCL");
        }
        EXPECT_EQ(CAligmentsDatas::GetAligmentName(2), "left");
        EXPECT_EQ(Image("PAGE2@Cr"), c.nLeftCr);
        EXPECT_EQ(Image("PAGE2@Vt"), c.nLeftVt);
        // Only the first row gets here. The right track has no cant file of its own, so its
        // profile is made with the neutral table, which is expected at index 0.
        if (c.bFromCentre && c.nLeftVt == kOk) {
            EXPECT_GE(UBound(CAligmentsDatas::GetAligmentVt(2)), 1);
            EXPECT_EQ(Image("PAGE3@Vt"), kOk) << "the right track, against the neutral cant table";
            EXPECT_GE(UBound(CAligmentsDatas::GetAligmentVt(3)), 1);
            EXPECT_NE(CAligmentsDatas::GetAligmentSup(0), nullptr);
        }
        EXPECT_EQ(messages->shown.size(), c.bMessage ? 1u : 0u)
            << (messages->shown.empty() ? "" : messages->shown[0].sText);
        if (c.bMessage) {
            EXPECT_NE(messages->shown[0].sText.find("\"" + std::filesystem::path(c.leftCant).stem().string() + "\""),
                      std::string::npos);
        }
        // A refused cant is not stored, unlike a faulty plan, which is kept whatever the check
        // found. This also needs the store emptied between rows, or the second row would still
        // find the table of the first.
        EXPECT_EQ(CAligmentsDatas::GetAligmentSup(2) != nullptr, c.nLeftCr == kOk);
    }
}

// cant_1_0_9.xml is the file that a double-track job refuses with a message. A single track takes
// the same file with a green node and without a word.
TEST_F(ControllerTest, SingleTrackTakesAnOldCantFileWithoutTheVersionTest) {
    OpenJob(jtRailSingle);
    SetFile(1, 1, DataFile("axis.pln"));
    SetFile(1, 2, DataFile("axis.prf"));
    SetFile(1, 4, DataFile("cant_1_0_9.xml"));
    Next();
    Next();
    EXPECT_EQ(Image("PAGE1@Cr"), kOk);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(ControllerTest, UnsortedCantStationsAreSortedWithAWarningNode) {
    OpenJob(jtRailSingle);
    SetFile(1, 1, DataFile("axis.pln"));
    SetFile(1, 2, DataFile("axis.prf"));
    SetFile(1, 4, DataFile("cant_unsorted.xml"));
    Next();
    Next();
    EXPECT_EQ(Image("PAGE1@Cr"), kOk);
    // The sorting is told by an extra node below the cant node. It is a notice and not a fault:
    // the cant stays good, and IsAllOk still answers true.
    EXPECT_EQ(window->ImportingPage().GetText("PAGE1@Cr@Sorted"), AppModel().GetToken("MSG_SUPERELEV_SORTED"));
    EXPECT_TRUE(window->ImportingPage().IsAllOk());
}

// ---- settings

class SettingsTest : public ControllerTest {
public:
    std::string Stored(const std::string& section, const std::string& key) {
        const auto it = settings->values.find({"KestrunFormats", section, key});
        // The marker keeps a key that was never written apart from one that was stored with an
        // empty text.
        return it == settings->values.end() ? "<absent>" : it->second;
    }
    // Writes straight into the map behind the settings. A converter takes its settings when it is
    // opened, so a test has to call this before Open.
    void Store(const std::string& section, const std::string& key, const std::string& value) {
        settings->values[{"KestrunFormats", section, key}] = value;
    }
};

TEST_F(SettingsTest, FirstStartDefaults) {
    // A converter for roads alone has one job type, so it opens on the files page and no job has
    // to be chosen.
    Open(TextConverter(eFormatsRoad, kPlanProfileSections));
    EXPECT_DOUBLE_EQ(window->PreferencesPage().ToleranceHz(), 0.01);
    EXPECT_DOUBLE_EQ(window->PreferencesPage().ToleranceVt(), 0.01);
    EXPECT_EQ(window->PreferencesPage().LinearUnits(), luMeter);
    for (uint8_t s = 1; s <= 4; ++s) EXPECT_EQ(Files().GetDefaultFilterIndex(s), 1);
}

// A comma and a point are both taken as the decimal mark. The unit texts 12 and abc both end as 3,
// a blank in front of a number is skipped, and 3.7 is cut to filter 3 instead of being rounded to
// 4.
TEST_F(SettingsTest, StoredTextsAreReadAsTheyWereWritten) {
    struct Case {
        const char* key;
        const char* text;
        double expected;
    } cases[] = {{"ToleranceHz", "0,025", 0.025}, {"ToleranceVt", "0.005", 0.005}, {"LinearUnits", "5", 5},
                 {"LinearUnits", "12", 3},        {"LinearUnits", "abc", 3},       {"FilterHz", " 2", 2},
                 {"FilterVt", "3.7", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        settings->values.clear();
        // The tolerances are kept in the shared section Preferences. Units and filters belong to
        // the converter and are kept in a section with its name, Ktest.
        const bool bShared = std::string(c.key).starts_with("Tolerance");
        Store(bShared ? "Preferences" : "Ktest", c.key, c.text);
        Open(TextConverter(eFormatsRoad, kPlanProfileSections));
        const auto& prefs = window->PreferencesPage();
        double got = 0;
        if (std::string(c.key) == "ToleranceHz") got = prefs.ToleranceHz();
        if (std::string(c.key) == "ToleranceVt") got = prefs.ToleranceVt();
        if (std::string(c.key) == "LinearUnits") got = prefs.LinearUnits();
        if (std::string(c.key) == "FilterHz") got = Files().GetDefaultFilterIndex(1);
        if (std::string(c.key) == "FilterVt") got = Files().GetDefaultFilterIndex(2);
        EXPECT_DOUBLE_EQ(got, c.expected);
        // prefs refers into the window, so the window is dropped after the last check that uses it
        // and before the next row clears the settings.
        window.reset();
    }
}

// Both ways out end with the same exit code, so the stored values are what tells them apart:
// closing the window keeps the changed preferences, and Cancel leaves the store as empty as it
// was.
TEST_F(SettingsTest, FinishSavesCancelDoesNotCloseBoxSaves) {
    struct Case {
        const char* how;
        bool bSaved;
        int nExit;
    } cases[] = {{"cancel", false, 1223}, {"close", true, 1223}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        settings->values.clear();
        OpenJob(jtRoad, kPlanProfileSections, eFormatsRoad);
        window->PreferencesPage().SetToleranceHz(0.02);
        window->PreferencesPage().SetLinearUnits(luFoot);
        if (std::string(c.how) == "cancel") {
            window->CancelButton()->click();
        } else {
            QCloseEvent close;
            // sendEvent handles the close before it returns, so the exit code and the store can be
            // checked at once.
            QApplication::sendEvent(window.get(), &close);
        }
        EXPECT_EQ(window->ExitCode(), c.nExit);
        // A tolerance is written with three decimals and a point, so 0.02 is stored as 0.020.
        EXPECT_EQ(Stored("Preferences", "ToleranceHz"), c.bSaved ? "0.020" : "<absent>");
        EXPECT_EQ(Stored("Ktest", "LinearUnits"), c.bSaved ? "5" : "<absent>");
    }
}

// The expected keys match the slots on file page 1: 123 for a road, 124 for a single track and 12
// for a double track. An index is stored with a blank in front, a form that the reading test above
// also covers. The filters nobody touched are saved with their default of 1.
TEST_F(SettingsTest, FilterKeysOnlyForSlotsOfferedInThisRun) {
    struct Case {
        int nJob;
        const char* hz;
        const char* cr;
        const char* sup;
    } cases[] = {
        {jtRoad, " 2", " 1", "<absent>"},
        {jtRailSingle, " 2", "<absent>", " 1"},
        {jtRailDouble, " 2", "<absent>", "<absent>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nJob);
        settings->values.clear();
        OpenJob(c.nJob);
        GoToFilePage(1);
        Files().Row(1)->SetFilterIndex(2);
        // A close event sent by hand moves no focus, so the page is told directly that it is being
        // left before the window saves.
        Files().ExitFocus();
        QCloseEvent close;  // unloads and saves as Finish does
        QApplication::sendEvent(window.get(), &close);
        EXPECT_EQ(Stored("Ktest", "FilterHz"), c.hz);
        EXPECT_EQ(Stored("Ktest", "FilterCr"), c.cr);
        EXPECT_EQ(Stored("Ktest", "FilterSup"), c.sup);
    }
}

TEST_F(SettingsTest, AFailingStoreIsReportedAsSaveSetting) {
    Open(TextConverter(eFormatsRoad, kPlanProfileSections));
    // Set after Open, so that loading the settings is not affected and the save on close is what
    // fails. A single box appears, although a close has several values to write.
    settings->sFailWith = "read-only";
    QCloseEvent close;
    QApplication::sendEvent(window.get(), &close);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->shown[0].sText.find("SaveSetting"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(ControllerTest, UnknownPageIdsAnswerFalseAndLeaveTheHeader) {
    OpenJob(jtRoad, kPlanProfileSections, eFormatsRoad);
    // Taken before the calls, so that the comparison at the end shows a refused page id has not
    // touched the header.
    const QString title = window->TitleLabel()->text();
    for (int id : {-1, 2, 8, 9}) {
        EXPECT_FALSE(Controller().IntroPage(id)) << id;
        EXPECT_FALSE(Controller().ExitPage(id)) << id;
    }
    EXPECT_EQ(window->TitleLabel()->text(), title);
}

TEST_F(ControllerTest, TheCavikConverterMayNameAMissingProfile) {
    // Both types get the same files, a good plan and a profile that does not exist. Type 9 goes on
    // to the preferences, while 99 is held on the files page.
    for (int32_t eType : {9, 99}) {
        SCOPED_TRACE(eType);
        TConverterDef def = TextConverter(eFormatsRoad, kPlanProfileSections);
        // The type is changed in the definition before Open, because that is where the wizard
        // receives it.
        def.values.eType = eType;
        Open(def);
        SetFile(1, 1, DataFile("road.pln"));
        SetFile(1, 2, DataFile("missing.prf"));
        Next();
        EXPECT_EQ(Page(), eType == 9 ? ePagePreferences : ePageFiles);
    }
}

}  // namespace
