/*
 * Tests the summary page that lists results in rows of description, value and unit, spread over
 * numbered pages. Pages and rows count from 1, and a page has to be added before its rows are
 * configured. ShowPage brings the stored rows to the screen, so the tests call it after each
 * change and before they read the row texts.
 */
#include <QPushButton>

#include "PagesTestSupport.h"
#include "framework/alignment/AlignmentTypes.h"
#include "framework/pages/ctlResult.h"

TEST_F(PagesTest, ResultRowsKeepWhatTheCallerLeavesOut) {
    ctlResult page;
    page.AddPage("Axis");
    page.ConfigValueInPage(1, 1, "Start", 10.0, "m.");
    // Only page 1 exists, and rows 0 and 7 lie outside it. Such calls are ignored without an
    // error, and reading row 7 gives an empty text.
    struct {
        uint8_t page, row;
    } outside[] = {{1, 0}, {1, 7}, {0, 1}, {2, 1}};
    for (auto o : outside) page.ConfigValueInPage(o.page, o.row, "X", 1.0, "u");
    EXPECT_EQ(page.GetDescription(1, 1), "Start");
    EXPECT_EQ(page.GetDescription(1, 7), "");
    // An empty description and NO_VALUE mean "keep what is there", but an empty unit is written:
    // the row still reads "Start" and 10, and has lost its "m.".
    page.ConfigValueInPage(1, 1, "", NO_VALUE, "");
    page.ShowPage(1);
    EXPECT_EQ(page.RowTexts(1), (QStringList{"Start", "10.000000", ""}));
    page.SetValueInPage(1, 1, 1234.5);
    page.ConfigValueInPage(1, 2, "", 5.0, "m.");  // no description: stays hidden
    page.ShowPage(1);
    EXPECT_EQ(page.RowTexts(1), (QStringList{"Start", "1234.500000", ""}));
    EXPECT_TRUE(page.RowTexts(2).isEmpty());
    page.ConfigValueInPage(1, 3, "End", NO_VALUE, "m.");
    // NO_VALUE gets no special display. Once it is the value of a row, it is printed with six
    // decimals like other numbers.
    page.SetValueInPage(1, 3, NO_VALUE);
    page.ShowPage(1);
    EXPECT_EQ(page.RowTexts(3), (QStringList{"End", "-9999999.999900", "m."}));
    EXPECT_EQ(page.Caption(), "Axis");
}

TEST_F(PagesTest, ResultRowsShowAValueThatRoundsToZeroWithoutSign) {
    ctlResult page;
    page.AddPage("Axis");
    // At six decimals this rounds to zero and must not appear as "-0.000000". The next value,
    // -0.0000006, rounds to -0.000001 and keeps its sign.
    page.ConfigValueInPage(1, 1, "Start", -1.8e-10, "m.");
    page.ConfigValueInPage(1, 2, "End", -0.0000006, "m.");
    page.ShowPage(1);
    EXPECT_EQ(page.RowTexts(1), (QStringList{"Start", "0.000000", "m."}));
    EXPECT_EQ(page.RowTexts(2), (QStringList{"End", "-0.000001", "m."}));
}

// Next and previous skip summary pages whose first row is empty.
TEST_F(PagesTest, ResultNavigationSkipsEmptyPages) {
    struct {
        const char* name;
        std::vector<bool> filled;  // row 1 described, per page
        uint8_t start;
        bool next;
        uint8_t shown;
    } cases[] = {
        {"next over an empty page", {true, false, true}, 1, true, 3},
        {"previous over an empty page", {true, false, true}, 3, false, 1},
        {"next with nothing after stays", {true, false, false}, 1, true, 1},
        {"next on the last page does nothing", {true, true}, 2, true, 2},
        {"previous on page 1 does nothing", {true, true}, 1, false, 1},
        {"plain next", {true, true, true}, 2, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctlResult page;
        // The vector counts from 0 and the pages from 1. For {true, false, true}, pages 1 and 3
        // get a first row, so next from page 1 passes page 2 and stops at 3.
        for (size_t p = 0; p < c.filled.size(); ++p) {
            page.AddPage(QString("P%1").arg(p + 1));
            // The description makes a row count as filled; its value may be 0.
            if (c.filled[p]) page.ConfigValueInPage(static_cast<uint8_t>(p + 1), 1, "Start", 0, "m.");
        }
        page.ShowPage(c.start);
        if (c.next)
            page.NextButton()->click();
        else
            page.PrevButton()->click();
        EXPECT_EQ(page.CurrentPage(), c.shown);
        EXPECT_EQ(page.Caption(), QString("P%1").arg(c.shown));
    }
}

TEST_F(PagesTest, ResultButtonsAndCounter) {
    ctlResult page;
    page.AddPage("One");
    // With one page there is nowhere to go and the button is hidden; the second page brings it
    // out. isHidden works here although the page is never shown.
    EXPECT_TRUE(page.NextButton()->isHidden());
    page.AddPage("Two");
    EXPECT_FALSE(page.NextButton()->isHidden());
    page.ShowPage(1);
    EXPECT_FALSE(page.PrevButton()->isEnabled());
    EXPECT_TRUE(page.NextButton()->isEnabled());
    EXPECT_EQ(page.PageCounter(), "1 / 2");
    page.ShowPage(2);
    EXPECT_TRUE(page.PrevButton()->isEnabled());
    EXPECT_FALSE(page.NextButton()->isEnabled());
    page.DeleteAllPages();
    EXPECT_EQ(page.PagesTot(), 0);
    EXPECT_FALSE(page.NextButton()->isHidden());  // stays as it was
    EXPECT_EQ(page.Caption(), "Two");
    // Without pages both calls do nothing harmful, and the current page reads 1 although page 2
    // was the last one shown.
    page.NextPage();
    page.PreviousPage();
    EXPECT_EQ(page.CurrentPage(), 1);
}
