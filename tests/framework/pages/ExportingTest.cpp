/*
 * Drives the exporting page both as the program fills it and as a user ticks and types, then
 * compares the texts and values it hands back. Adding a layer returns a key, which is the parent
 * for its stringlines and, with theirs, the handle for ticking and querying. Selections are read
 * from the ticks as they stand at that moment. The chainage tests depend on real focus changes, so
 * they show and activate the page before typing.
 */
#include <memory>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>
#include <QTreeWidget>

#include "PagesTestSupport.h"
#include "framework/core/ErrRecord.h"
#include "framework/pages/ctlExporting.h"

TEST_F(PagesTest, ExportingTreeKeys) {
    ctlExporting page;
    IctlExporting& tree = page;
    EXPECT_EQ(tree.AddLayer("Base", -1), "@L-0");
    EXPECT_EQ(tree.AddStringline("@L-0", "S7", 7), "@L-0@S-7");
    EXPECT_EQ(tree.AddStringline("@L-0", "S2", 2), "@L-0@S-2");
    // With -1 the page numbers the layer itself, by the entries already in the tree: the first
    // gets 0, and this one gets 3 after one layer and two stringlines. A given index, such as 12
    // below, goes into the key unchanged.
    EXPECT_EQ(tree.AddLayer("Top", -1), "@L-3");
    EXPECT_EQ(tree.AddLayer("By index", 12), "@L-12");
    struct {
        const char* name;
        std::function<void()> add;
        int32_t number;
    } errors[] = {
        {"a layer key that exists", [&] { tree.AddLayer("Again", 12); }, 35602},
        {"a stringline key that exists", [&] { tree.AddStringline("@L-0", "S7", 7); }, 35602},
        {"a layer that does not exist", [&] { tree.AddStringline("@L-99", "S1", 1); }, 35601},
    };
    for (const auto& e : errors) {
        SCOPED_TRACE(e.name);
        try {
            e.add();
            ADD_FAILURE() << "no error raised";
        } catch (const ErrRecord& err) {
            EXPECT_EQ(err.lNumber, e.number);
        }
    }
    // Base, Top and By index: the refused calls have left no layer behind.
    EXPECT_EQ(page.Tree()->topLevelItemCount(), 3);
    EXPECT_TRUE(page.Tree()->topLevelItem(0)->isExpanded());
}

// The selection texts as the checks stand.
TEST_F(PagesTest, ExportingSelectionTexts) {
    // Entries start out ticked, so an empty tick list selects everything. Stringline 7 sits under
    // both layers but is listed once, at its first ticked place in the tree: "$7$3$" at first, and
    // "$3$7$" once its entry under layer 4 is cleared. With no layer ticked the names read
    // "__None__", while the index texts are empty.
    struct {
        const char* name;
        std::vector<std::pair<std::string, bool>> ticks;  // keys the user ticks or clears, in order
        std::string layers, layersIdx, stringlinesIdx;
    } cases[] = {
        {"everything ticked", {}, "$Rasante$Cunetas$", "$4$9$", "$7$3$"},
        {"one layer cleared", {{"@L-9", false}}, "$Rasante$", "$4$", "$7$3$"},
        {"a stringline cleared that another layer still holds",
         {{"@L-4@S-7", false}},
         "$Rasante$Cunetas$",
         "$4$9$",
         "$3$7$"},
        {"both layers cleared", {{"@L-4", false}, {"@L-9", false}}, "__None__", "", ""},
        {"a stringline ticked under a cleared layer",
         {{"@L-4", false}, {"@L-4@S-3", true}},
         "$Cunetas$",
         "$9$",
         "$3$7$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctlExporting page;
        page.AddLayer("Rasante", 4);
        page.AddStringline("@L-4", "L7", 7);
        page.AddStringline("@L-4", "L3", 3);
        page.AddLayer("Cunetas", 9);
        page.AddStringline("@L-9", "L7", 7);
        // UserCheck acts as the user's click does, so clearing a layer also clears its
        // stringlines. In the last case stringline 3 is ticked again afterwards and counts
        // although its layer stays cleared.
        for (const auto& [key, on] : c.ticks) page.UserCheck(key, on);
        EXPECT_EQ(page.GetSelectedLayers(), c.layers);
        EXPECT_EQ(page.GetSelectedLayersIdx(), c.layersIdx);
        EXPECT_EQ(page.GetSelectedStringlinesIdx(), c.stringlinesIdx);
    }
}

TEST_F(PagesTest, ExportingTicksPassFromLayerToStringlinesOnlyByTheUser) {
    ctlExporting page;
    page.AddLayer("A", -1);
    page.AddStringline("@L-0", "S1", 1);
    page.AddStringline("@L-0", "S2", 2);
    page.UserCheck("@L-0", false);
    EXPECT_FALSE(page.IsChecked("@L-0@S-1"));
    EXPECT_FALSE(page.IsChecked("@L-0@S-2"));
    // Ticks pass downwards only: a stringline ticked by hand leaves its layer cleared.
    page.UserCheck("@L-0@S-2", true);
    EXPECT_FALSE(page.IsChecked("@L-0"));
    EXPECT_EQ(page.GetSelectedStringlinesIdx(), "$2$");
    // A stringline the program adds under an unticked layer comes ticked and
    // changes nothing else.
    page.AddStringline("@L-0", "S3", 3);
    EXPECT_FALSE(page.IsChecked("@L-0"));
    EXPECT_FALSE(page.IsChecked("@L-0@S-1"));
    EXPECT_EQ(page.GetSelectedStringlinesIdx(), "$2$3$");
    page.SelectAll(true);
    EXPECT_EQ(page.GetSelectedLayersIdx(), "$0$");
    EXPECT_EQ(page.GetSelectedStringlinesIdx(), "$1$2$3$");
    page.SelectAll(false);
    EXPECT_EQ(page.GetSelectedLayers(), "__None__");
    EXPECT_EQ(page.GetSelectedStringlinesIdx(), "");
    page.ClearLayers();
    // Clearing the layers also restarts the numbering, so the first key is handed out again.
    EXPECT_EQ(page.AddLayer("B", -1), "@L-0");
}

// A From or To left outside the alignments' chainages is brought inside when
// the user leaves the box, and the page says so; inside values stay as typed.
TEST_F(PagesTest, ExportingKeepsTheRangeInsideTheAlignments) {
    ctlExporting page;
    page.show();
    // Qt gives keyboard focus only within the active window; without this the boxes would get no
    // focus changes and no range check would run.
    QApplication::setActiveWindow(&page);
    page.SetChainageLimits(100, 550.25);
    page.SetChainageStart(100);
    page.SetChainageEnd(550.25);
    struct Case {
        int box;
        const char* typed;
        const char* kept;
        bool noted;
    } cases[] = {{0, "-50", "100.000", true},    {0, "120.5", "120.5", false},     {1, "9999", "550.250", true},
                 {1, "550.25", "550.25", false}, {1, "550.2501", "550.250", true}, {0, "600", "550.250", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* box = page.ChainageBox(c.box);
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, c.typed);
        page.ChainageBox(1 - c.box)->setFocus();  // leaving the box
        EXPECT_EQ(box->text().toStdString(), c.kept);
        // isVisible also needs the page itself to be on screen, another reason for show() above.
        EXPECT_EQ(page.RangeNote()->isVisible(), c.noted);
        page.SetChainageLimits(100, 550.25);  // hides the note, as a new entry does
    }
    page.ClearChainageLimits();
    page.ChainageBox(0)->setFocus();
    page.ChainageBox(0)->clear();
    QTest::keyClicks(page.ChainageBox(0), "-50");
    page.ChainageBox(1)->setFocus();
    EXPECT_EQ(page.ChainageBox(0)->text(), "-50") << "no limits, nothing moved";
}

TEST_F(PagesTest, ExportingChainagesAndFrames) {
    ctlExporting page;
    EXPECT_EQ(page.ChainageBox(0)->text(), "0");
    page.SetChainageStart(1234.5);
    EXPECT_EQ(page.ChainageBox(0)->text(), "1234.500");
    // A number box: a typed comma is a point, and what is no number is refused.
    page.show();
    page.ChainageBox(1)->clear();
    QTest::keyClicks(page.ChainageBox(1), "1234,5");
    EXPECT_DOUBLE_EQ(page.ChainageEnd(), 1234.5);
    // Setting text from code is held to the same rule as typing: the refused text leaves the
    // earlier entry in place.
    page.ChainageBox(1)->setText("abc");
    EXPECT_EQ(page.ChainageBox(1)->text(), "1234.5");
    EXPECT_DOUBLE_EQ(page.ChainageEnd(), 1234.5);

    EXPECT_FALSE(page.LayersVisible());  // before any write, though the frame shows
    EXPECT_FALSE(page.LayersFrame()->isHidden());
    page.hide();
    page.resize(565, 253);
    // Written while the page is hidden, the setting has to hold when it is shown again.
    page.LayersVisible(false);
    page.show();
    EXPECT_TRUE(page.LayersFrame()->isHidden());
    // With the layers gone the chainages frame takes up nearly the whole page width of 565.
    EXPECT_GT(page.ChainagesFrame()->width(), 500);
    page.LayersVisible(true);
    EXPECT_TRUE(page.LayersVisible());
    page.SetChainageRangeVisible(false);
    EXPECT_FALSE(page.ChainageRangeVisible());
    EXPECT_TRUE(page.ChainagesFrame()->isHidden());
}

// The page goes (the wizard closing) while a chainage box has the focus: the
// box's last focus change reaches no page that is half gone.
TEST_F(PagesTest, ExportingPageGoesWhileAChainageBoxHasTheFocus) {
    for (int box = 0; box < 2; ++box) {
        SCOPED_TRACE(box);
        auto page = std::make_unique<ctlExporting>();
        page->show();
        QApplication::setActiveWindow(page.get());
        // With limits set, leaving a box has a range to check, so a late focus change would have
        // work to do on the page.
        page->SetChainageLimits(100, 550.25);
        page->ChainageBox(box)->setFocus();
        // If the box had no focus, destroying the page would cause no focus change and the test
        // would prove nothing.
        ASSERT_TRUE(page->ChainageBox(box)->hasFocus());
        // The page's own part is destroyed before QWidget deletes the child boxes, so the focused
        // box loses its focus when the page's members no longer exist. Getting past this line
        // without a crash is the whole check.
        page.reset();
    }
}
