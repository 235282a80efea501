/*
 * Drives the tree page shown while files are imported and checks its nodes, its overall verdict
 * and its report window. A node is addressed by its path, the parent's key, then "@", then its own
 * key, so "PAGE1@Hz@L1" is a grandchild of the root PAGE1. The image number carries the state: an
 * image of 2 below a root spoils IsAllOk, and the tests that click such a node expect its report
 * to open. The report text comes from the callback given to SetReportSource or, without one, from
 * the static CAligmentCheck log, where the node's check group selects the part to show.
 */
#include <algorithm>
#include <QDialog>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTreeWidget>

#include "PagesTestSupport.h"
#include "framework/alignment/CAligmentCheck.h"
#include "framework/core/ErrRecord.h"
#include "framework/pages/ctlImporting.h"

namespace {
class ImportingTest : public PagesTest {
public:
    void SetUp() override {
        PagesTest::SetUp();
        // Built after the base SetUp, which starts the Qt application and resets the model the
        // page may read.
        page = std::make_unique<ctlImporting>();
    }
    void TearDown() override {
        // The page goes first, while the model and the fakes are still in place.
        page.reset();
        PagesTest::TearDown();
    }
    std::unique_ptr<ctlImporting> page;
};
}  // namespace

TEST_F(ImportingTest, KeysOfRootsAndFileNodes) {
    // The cases share one page and build on each other: the second repeats the key of the first
    // with another image, and the last hangs its node under the Hz node the first one made. Their
    // order must stay.
    struct {
        const char* name;
        std::string root, key;
        int image;
        bool added;
    } cases[] = {
        {"a file node under its page", "PAGE1", "Hz", 0, true},
        {"the same key again", "PAGE1", "Hz", 1, false},
        {"a parent no node has", "PAGE9", "Hz", 0, false},
        {"an image the list does not have", "PAGE1", "Vt", 3, false},
        {"a stringline node under a file node", "PAGE1@Hz", "L1", 1, true},
    };
    ASSERT_NE(page->AddRoot("PAGE1", "Centre line"), nullptr);
    // A root key is taken once. The second call returns null and leaves the first text, as the
    // GetText check after the loop shows.
    EXPECT_EQ(page->AddRoot("PAGE1", "Again"), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts direct children of the root only. It is compared for refused nodes, where a null
        // result must also mean that nothing was left in the tree.
        const int before = page->Tree()->topLevelItem(0)->childCount();
        QTreeWidgetItem* node = page->AddNode(c.root, c.key, "text", c.image);
        EXPECT_EQ(node != nullptr, c.added);
        if (node) {
            EXPECT_EQ(page->GetText(c.root + "@" + c.key), "text");
            EXPECT_EQ(page->Image(c.root + "@" + c.key), c.image);
            EXPECT_TRUE(node->isExpanded());
        } else {
            EXPECT_EQ(page->Tree()->topLevelItem(0)->childCount(), before);
        }
    }
    EXPECT_EQ(page->GetText("PAGE1"), "Centre line");
    // Asking for an unknown key raises an ErrRecord instead of giving an empty text, so a caller
    // has to know that the node exists.
    try {
        page->GetText("PAGE2");
        FAIL() << "no error raised";
    } catch (const ErrRecord& e) {
        EXPECT_EQ(e.lNumber, 35601);
    }
    // Refused roots and nodes are reported by the null result alone, without a message box.
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(ImportingTest, SetImageAndIsAllOk) {
    EXPECT_TRUE(page->IsAllOk());  // empty tree
    page->AddRoot("PAGE1", "Axis");
    page->AddNode("PAGE1", "Hz", "plan", 0);
    page->AddNode("PAGE1", "Vt", "profile", 0);
    page->AddNode("PAGE1@Hz", "S1", "stringline", 1);
    // The first argument is the path of the parent and the second the key of the child, unlike
    // Image and GetText, which take the whole path in one string.
    page->SetImage("PAGE1", "Hz", 1);
    page->SetImage("PAGE1", "Vt", 1);
    page->SetImage("PAGE7", "Vt", 2);  // no such root
    page->SetImage("PAGE1", "Cr", 2);  // no such child
    // The parent exists here but has no child S2. The call must change nothing, neither the parent
    // nor the sibling S1.
    page->SetImage("PAGE1@Hz", "S2", 2);
    EXPECT_TRUE(page->IsAllOk());
    EXPECT_EQ(page->Image("PAGE1@Hz"), 1);
    // A grandchild with image 2 counts, though SetImage looks at children only.
    page->SetImage("PAGE1", "S1", 2);
    EXPECT_TRUE(page->IsAllOk());
    // With the full parent path the call reaches S1. One node with image 2, two levels below the
    // root, is enough to turn the verdict.
    page->SetImage("PAGE1@Hz", "S1", 2);
    EXPECT_FALSE(page->IsAllOk());
    page->DeleteAllNodes();
    EXPECT_TRUE(page->IsAllOk());
}

TEST_F(ImportingTest, ReportWindowShowsTheReportOfTheNodesOwnCheckGroup) {
    std::vector<int> asked;
    // The source gets the node's path, its text and its check group. Joining all three into the
    // report lets one comparison show that each arrived.
    page->SetReportSource([&](const std::string& key, const std::string& text, int group) {
        asked.push_back(group);
        return key + "|" + text + "|" + std::to_string(group);
    });
    page->AddRoot("PAGE2", "Left");
    // The group can come with the node, as 4 does here, or later through SetCheckGroup, as 9 does
    // for the node on PAGE3. Both ways must lead to the same lookup.
    page->AddRoot("PAGE3", "Right");
    // Two files of the same name on two pages: the group index tells them apart.
    page->AddNode("PAGE2", "Hz", "track", 2, 4);
    page->AddNode("PAGE3", "Hz", "track", 0);
    page->SetImage("PAGE3", "Hz", 2);
    page->SetCheckGroup("PAGE3", "Hz", 9);
    page->ClickNode("PAGE2@Hz");
    QDialog* window = page->ReportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(page->ReportText(), "PAGE2@Hz|track|4");
    EXPECT_EQ(window->windowTitle(), "track");
    page->ClickNode("PAGE3@Hz");
    EXPECT_EQ(page->ReportWindow(), window);  // one window, filled again
    EXPECT_EQ(page->ReportText(), "PAGE3@Hz|track|9");
    // One entry per click: reading ReportText does not ask the source again.
    EXPECT_EQ(asked, (std::vector<int>{4, 9}));
    window->close();
}

// A long description is not cut off: the window opens wide enough for its
// longest line, and since it can grow it may be maximised.
TEST_F(ImportingTest, ReportWindowFitsItsLongestLine) {
    page->show();
    const std::string line = "      250.5000\t" + std::string(150, 'D');
    page->SetReportSource([&](const std::string&, const std::string&, int) { return "head\r\n" + line; });
    page->AddRoot("PAGE1", "Axis");
    page->AddNode("PAGE1", "Hz", "plan", 2, 0);
    page->ClickNode("PAGE1@Hz");
    QDialog* window = page->ReportWindow();
    ASSERT_NE(window, nullptr);
    auto* text = window->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    // Measured with the font of the text box itself, since another font would give another width.
    const int need = QFontMetrics(text->font()).horizontalAdvance(QString::fromStdString(line));
    const QScreen* screen = window->screen();
    // The width is checked only where the screen has room for it. With 1000 pixels available, 900
    // must exceed need + 40, so a line of 860 pixels or more is not checked.
    if (!screen || screen->availableGeometry().width() * 9 / 10 > need + 40)
        EXPECT_GE(text->viewport()->width(), need) << "the description is cut off";
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_LT(window->minimumWidth(), window->maximumWidth()) << "it can grow";
    window->close();
}

// The report window is centred on the wizard, but never beyond the screen's
// edge: a small wizard at the left edge gets a report starting at that edge.
TEST_F(ImportingTest, ReportWindowStaysOnTheScreen) {
    page->SetReportSource([](const std::string&, const std::string&, int) { return std::string(60, 'x'); });
    page->AddRoot("PAGE1", "Axis");
    page->AddNode("PAGE1", "Hz", "plan", 2, 0);
    const QRect room = page->screen()->availableGeometry();
    // The page is 300 x 200, and bottomRight() is the last pixel inside the rectangle. Taking off
    // 299 and 199 therefore makes the page end exactly at the edge: with a last x of 1919 it
    // starts at 1620 and covers 1620 to 1919.
    struct Case {
        const char* what;
        QPoint at;
    } cases[] = {{"at the left edge", room.topLeft()},
                 {"in the middle", room.center() - QPoint(150, 100)},
                 {"at the bottom right", room.bottomRight() - QPoint(299, 199)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page->resize(300, 200);
        page->move(c.at);
        page->show();
        page->ClickNode("PAGE1@Hz");
        QDialog* window = page->ReportWindow();
        ASSERT_NE(window, nullptr);
        // Has to hold before the std::clamp below, whose lower bound must not exceed its upper
        // one.
        ASSERT_LE(window->width(), room.width());
        EXPECT_GE(window->x(), room.left());
        EXPECT_GE(window->y(), room.top());
        // QRect::right() is left + width - 1, so the first x outside the room is right() + 1. The
        // same goes for bottom().
        EXPECT_LE(window->x() + window->width(), room.right() + 1);
        EXPECT_LE(window->y() + window->height(), room.bottom() + 1);
        // Centred on the wizard as far as the screen lets it.
        const QPoint wizard = page->geometry().center();
        // For a room from 0 to 799 and a report 400 wide the bounds are 0 and 400. A wizard 300
        // wide at the left edge has its centre at 149, and 149 - 200 = -51 is raised to 0.
        const int wantX = std::clamp(wizard.x() - window->width() / 2, room.left(), room.right() + 1 - window->width());
        EXPECT_EQ(window->x(), wantX);
        window->close();
    }
}

TEST_F(ImportingTest, RootsCanBeRenamedOkNodesCannot) {
    page->show();
    page->AddRoot("PAGE1", "Axis");
    page->AddNode("PAGE1", "Hz", "plan", 1);
    page->ClickNode("PAGE1@Hz");
    QTreeWidget* tree = page->Tree();
    // indexWidget gives the editor open on an item, or null. The inner index is the root and the
    // outer one its first child, so a click on a node with image 1 opens no editor and, by the
    // next check, no report.
    EXPECT_EQ(tree->indexWidget(tree->model()->index(0, 0, tree->model()->index(0, 0))), nullptr);
    EXPECT_EQ(page->ReportWindow(), nullptr);
    page->ClickNode("PAGE1");
    EXPECT_NE(tree->indexWidget(tree->model()->index(0, 0)), nullptr);
    // What the user types becomes the root's text, which the export reads.
    page->Tree()->topLevelItem(0)->setText(0, "Main axis");
    EXPECT_EQ(page->GetText("PAGE1"), "Main axis");
}

// Two files of one name on two file pages: each node shows its own report
// from the check log.
TEST_F(ImportingTest, ReportComesFromTheCheckGroupOfTheNode) {
    // The check log is static and outlives the test. It is emptied here and again at the end, so
    // that no groups pass from one test to another.
    CAligmentCheck::InitAligmentCheck();
    const int first = CAligmentCheck::AddCheckGroup("track", ctVertical);
    // AddCheckItem names no group: the item joins the group added last. Each item must therefore
    // follow its own AddCheckGroup call.
    CAligmentCheck::AddCheckItem(100.0, true, 0, 0, 10.0, 0, "first file");
    const int second = CAligmentCheck::AddCheckGroup("track", ctVertical);
    CAligmentCheck::AddCheckItem(200.0, true, 0, 0, 20.0, 0, "second file");
    // No report source is set on this page, so the click reads the check log.
    page = std::make_unique<ctlImporting>();
    page->AddRoot("PAGE2", "Left");
    page->AddRoot("PAGE3", "Right");
    page->AddNode("PAGE2", "Vt", "track", 2, first);
    page->AddNode("PAGE3", "Vt", "track", 2, second);
    page->ClickNode("PAGE3@Vt");
    EXPECT_NE(page->ReportText().indexOf("second file"), -1);
    EXPECT_EQ(page->ReportText().indexOf("first file"), -1);
    // The shown text holds no carriage returns, whatever line ends the report was built with.
    EXPECT_EQ(page->ReportText().indexOf('\r'), -1);
    page->ClickNode("PAGE2@Vt");
    EXPECT_NE(page->ReportText().indexOf("first file"), -1);
    page->ReportWindow()->close();
    CAligmentCheck::InitAligmentCheck();
}
