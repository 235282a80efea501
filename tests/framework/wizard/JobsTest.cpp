// Jobs beyond the plain road: tunnel profiles, the stringline selection page
// of a converter that reads one alignment file per track, and the user's
// Cancel while cross-section points are named.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/pages/ctlExporting.h"
#include "framework/pages/ctlImporting.h"
#include "framework/pages/ctlProgress.h"
#include "framework/pages/ctlResult.h"
#include "framework/pages/ctlSelectStrLns.h"
#include "framework/pages/ctlSelectString.h"
#include "tests/framework/wizard/WizardTestSupport.h"

namespace {

// Walks whole jobs for tunnel and rail converters, and a road job that is cancelled, then checks
// the import marks, the store, the summary rows and the exported XML. Input comes from data files
// or is written by MakeFile where a test needs a special shape. A tunnel test sets the program
// folder before Open, and that folder is static state, so it is reset after each test before the
// base class cleans up. The number of Next calls depends on the converter's page list, so the
// tests check the page they have reached before relying on it.
class JobsTest : public WizardTest {
public:
    void TearDown() override {
        clsWizard::SetProgramDir("");
        WizardTest::TearDown();
    }
    std::string Row(int nRow) {
        const QStringList r = window->ResultPage().RowTexts(nRow);
        // Joins label and value with a blank, as in "LBL_TN_CH_START 50.000000". A row with fewer
        // than three texts gives an empty string, so a missing row fails the comparison instead of
        // reading past the list.
        return r.size() < 3 ? std::string() : (r[0] + " " + r[1]).toStdString();
    }
};

TEST_F(JobsTest, TunnelJobWithTheTunnelProfileEditorBesideTheProgram) {
    // An empty file of this name in the program folder is enough for row 3 to offer its edit
    // command. Folder and file are in place before Open, so the files page finds them when the
    // converter starts.
    MakeFile("Tovin", "");
    clsWizard::SetProgramDir(TempFolder().string());
    Open(TextConverter(eFormatsTunnel, eFilesHz | eFilesVt | eFilesCr));
    ASSERT_EQ(Page(), ePageFiles);
    EXPECT_FALSE(Files().Row(3)->isHidden());
    EXPECT_FALSE(Files().Row(3)->EditCmd().isEmpty());
    EXPECT_EQ(Files().Row(3)->Filter().toStdString(), "LandXML(*.xml)|*.xml|(*.*)|*.*");
    SetFile(1, 1, DataFile("axis.pln"));
    SetFile(1, 2, DataFile("axis.prf"));
    SetFile(1, 3, DataFile("tunnel.xml"));
    Next();
    Next();
    // The tunnel profiles come in through the third file slot, so their import mark is found under
    // Cr although the data is stored as the alignment's tunnel.
    EXPECT_EQ(window->ImportingPage().Image("PAGE1@Cr"), ctlImporting::kImageOk);
    EXPECT_NE(CAligmentsDatas::GetAligmentTnl(1), nullptr);
    Next();
    Next();
    ASSERT_EQ(Page(), ePageResult) << ::testing::PrintToString(MessageTexts());
    EXPECT_EQ(Row(5), "LBL_TN_CH_START 50.000000");
    EXPECT_EQ(Row(6), "LBL_TN_CH_END 350.250000");
    EXPECT_EQ(ParseError(AppModel().XmlFileToExport()), "");
    EXPECT_NE(ReadAll(AppModel().XmlFileToExport()).find("TunnelProfile"), std::string::npos);
}

TEST_F(JobsTest, TunnelProfilesOutsideTheProfileAreRefused) {
    MakeFile("Tovin", "");
    clsWizard::SetProgramDir(TempFolder().string());
    Open(TextConverter(eFormatsTunnel, eFilesHz | eFilesVt | eFilesCr));
    SetFile(1, 1, DataFile("axis.pln"));
    // This profile covers chainage 0 to 100, while the tunnel file reaches from 50 to 350.25, as
    // the rows of the test above show. The part beyond 100 has no height, so the import is marked
    // as failed, nothing is stored and Next stays on the importing page.
    SetFile(1, 2, MakeFile("short.prf", "V 0 50\r\nV 100 51\r\n"));
    SetFile(1, 3, DataFile("tunnel.xml"));
    Next();
    Next();
    EXPECT_EQ(window->ImportingPage().Image("PAGE1@Cr"), ctlImporting::kImageError);
    EXPECT_EQ(CAligmentsDatas::GetAligmentTnl(1), nullptr);
    Next();
    EXPECT_EQ(Page(), ePageImporting);
}

// A rail converter reading one alignment file per track as stringlines, with
// the stringline selection page.
TConverterDef StringlineRailConverter() {
    // Starts from the usual text converter and replaces its page list. The selection page stands
    // between importing and exporting because its lists are filled from the imported stringlines.
    TConverterDef def = TextConverter(eFormatsRail, eFilesStrLnAligment);
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageSelectStrLn, ePageExporting, ePageResult};
    return def;
}

// Follows a choice of lines from the lists to the selection text, the alignments and the layer
// names in the output. A rail left unchosen must be filled in by the export and not show up as the
// "----" placeholder.
TEST_F(JobsTest, SelectionPageChoosesTheCentreLineAndTheRails) {
    Open(StringlineRailConverter());
    ChooseJob(jtRailSingle);
    Next();
    SetFile(1, 1, DataFile("strlines.txt"));
    Next();
    Next();
    ASSERT_EQ(Page(), ePageImporting);
    EXPECT_EQ(window->ImportingPage().Image("PAGE1@Hz"), ctlImporting::kImageOk);
    Next();
    ASSERT_EQ(Page(), ePageSelectStrLn);
    ctlSelectStrLns& sel = window->SelectStrLnPage();
    EXPECT_EQ(sel.PagesTot(), 1);
    EXPECT_EQ(window->TitleLabel()->text().toStdString(), "LBL_SELECT_STRLN_TIT");
    // Centre line "Centre", left rail "  Edge   Left " (its name as read), right rail left on "----".
    QComboBox* centre = sel.Chooser(0)->List();
    QComboBox* leftRail = sel.Chooser(1)->List();
    QComboBox* rightRail = sel.Chooser(2)->List();
    centre->setCurrentIndex(centre->findText("Centre"));
    // Matched by part of the text because the list keeps the blanks of the file around and inside
    // the name. The export reduces them, so the output is searched for "Edge Left" with one blank.
    leftRail->setCurrentIndex(leftRail->findText("Edge   Left", Qt::MatchContains));
    // findText gives -1 for a missing entry, and setCurrentIndex(-1) would silently clear the box,
    // so the entry is asserted first.
    ASSERT_GE(rightRail->findText("----"), 0);
    rightRail->setCurrentIndex(rightRail->findText("----"));
    // setCurrentIndex moves no focus, so the page's focus handler is called by hand before the
    // page is left.
    sel.ExitFocus();
    Next();
    ASSERT_EQ(Page(), ePageExporting);
    // The order is that of the choosers, not of the file: the centre line is stringline 2 and the
    // left rail is 1. The empty right rail adds no index.
    EXPECT_EQ(CAligmentsDatas::GetAligmentStrLn(1).sSelection, "$2$1$");
    EXPECT_FALSE(window->ExportingPage().ChainageRangeVisible());
    Next();
    ASSERT_EQ(Page(), ePageResult) << ::testing::PrintToString(MessageTexts());
    const std::string text = ReadAll(AppModel().XmlFileToExport());
    EXPECT_EQ(ParseError(AppModel().XmlFileToExport()), "");
    EXPECT_NE(text.find("<Alignment name=\"Centre\""), std::string::npos);
    EXPECT_NE(text.find("<Alignment name=\"Edge Left\""), std::string::npos);
    EXPECT_EQ(text.find("Edge Right"), std::string::npos);
    // The right rail left empty takes the rail the cant table would give: never "----".
    EXPECT_EQ(text.find("----"), std::string::npos);
    EXPECT_NE(text.find("Centre,Edge Left,Right"), std::string::npos) << text;
    EXPECT_EQ(Row(1), "LBL_HZ_CH_START 0.000000");
}

TEST_F(JobsTest, CancelWhileNamingIsReportedAsACancellation) {
    Open(TextConverter(eFormatsRoad, eFilesHz | eFilesVt | eFilesCr));
    // Writes 3000 sections of three points, 0.1 apart from chainage 100 to 399.9. That gives 9000
    // points to name, enough work for the export to let events run while the panel is up.
    std::string sections = "LAYER Terrain A B C\r\n";
    for (int s = 0; s < 3000; ++s)
        sections += "S " + std::to_string(100 + s * 0.1) + "\r\nP 0 -5 10\r\nP 0 0 10.2\r\nP 0 5 10\r\n";
    SetFile(1, 1, DataFile("road.pln"));
    SetFile(1, 2, DataFile("road.prf"));
    SetFile(1, 3, MakeFile("many.sec", sections));
    std::ofstream(AppModel().XmlFileToExport(), std::ios::binary) << "OLD";
    Next();
    Next();
    Next();
    ASSERT_EQ(Page(), ePageExporting);
    ASSERT_TRUE(window->ExportingPage().LayersVisible());
    // The user presses the panel's Cancel while the points are being named.
    // A zero timer fires whenever the export lets events run, so the press
    // lands at the first pump that shows the button, however the load of the
    // machine spaces the pumps.
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        // The timer also fires before the panel exists and after it has gone; both conditions keep
        // those shots from clicking a button that is not on screen.
        if (window->ProgressShown() && window->Progress().CancelButton()->isVisible())
            window->Progress().CancelButton()->click();
    });
    // isVisible is true only when the parent windows are shown as well, so without this the timer
    // would never press Cancel.
    window->show();
    press.start(0);
    messages->shown.clear();
    // The whole export runs inside this call, and so do the timer's shots. When it returns, the
    // cancel has been handled, the old file must be intact and the user has been told once, with
    // an information icon and not as an error.
    Next();
    press.stop();
    EXPECT_EQ(Page(), ePageExporting);
    EXPECT_EQ(ReadAll(AppModel().XmlFileToExport()), "OLD");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].sText, "MSG_EXPORT_CANCELLED");
    EXPECT_EQ(messages->shown[0].eIcon, Platform::MsgIcon::Information);
    EXPECT_FALSE(window->ProgressShown());
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives the rail walk a suite name of its own.
class RailWalkTest : public JobsTest {};

// File page 1 takes the axis, 2 the left track and 3 the right track; slot 4 of a track page takes
// its cant table. A track with a cant table lists its two rails around its own name, as in
// "Left_R,right,Right_R,axis_CCL", while a track without one has just "axis_CCL,left".
TEST_F(RailWalkTest, LayersOfEachTrackInFileMode) {
    struct Case {
        const char* what;
        bool bLeftCant;
        bool bRightCant;
        // The leading ">" and the closing "\r" tie a search to the complete text of an element, so
        // a longer layer list that merely contains these names does not match.
        std::vector<std::string> contains;
        std::vector<std::string> lacks;
    } cases[] = {
        {"cant table on the right track only",
         false,
         true,
         {">axis_CCL,left\r", ">Left_R,right,Right_R,axis_CCL\r"},
         {"Left_L"}},
        {"cant tables on both tracks",
         true,
         true,
         {">Left_L,left,Right_L,axis_CCL\r", ">Left_R,right,Right_R,axis_CCL\r"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(TextConverter(eFormatsRail, eFilesHz | eFilesVt));
        ChooseJob(jtRailDouble);
        Next();
        SetFile(1, 1, DataFile("axis.pln"));
        SetFile(1, 2, DataFile("axis.prf"));
        SetOption(1, true);
        SetFile(2, 1, DataFile("left.pln"));
        if (c.bLeftCant) SetFile(2, 4, DataFile("cant_1_2.xml"));
        SetFile(3, 1, DataFile("right.pln"));
        if (c.bRightCant) SetFile(3, 4, DataFile("cant_1_2.xml"));
        GoToFilePage(1);
        Next();
        Next();
        Next();
        ASSERT_EQ(Page(), ePageExporting);
        window->ExportingPage().SetChainageStart(100);  // every track is written whole all the same
        Next();
        ASSERT_EQ(Page(), ePageResult) << ::testing::PrintToString(MessageTexts());
        const std::string text = ReadAll(AppModel().XmlFileToExport());
        EXPECT_EQ(ParseError(AppModel().XmlFileToExport()), "");
        // The 100 entered above is gone after the export: the box holds a start far before any
        // plan. The left track confirms it, written from 0 with its length of 400.
        EXPECT_EQ(window->ExportingPage().ChainageStart(), -9999999999999.0);
        for (const auto& s : c.contains) EXPECT_NE(text.find(s), std::string::npos) << s;
        for (const auto& s : c.lacks) EXPECT_EQ(text.find(s), std::string::npos) << s;
        EXPECT_NE(text.find("<Alignment name=\"left\" length=\"400.000000\" staStart=\"0.000000\">"),
                  std::string::npos);
    }
}

}  // namespace
