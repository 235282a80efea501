/*
 * Checks how a stringline chooser sorts, labels and reports its choices, and how the paged
 * selector built from such choosers keeps a set of choices per page. The fixture installs a source
 * function that answers from an in-memory map and counts its calls, so a test fills the map,
 * builds the widgets and can prove how often they read. A page's number is also the alignment
 * number asked of the source, and a choice's number is its position in that set, counted from 1.
 * What a page shows and what it has stored can differ until the page is left.
 */
#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <fstream>
#include <map>

#include "PagesTestSupport.h"
#include "framework/core/API.h"
#include "framework/pages/ctlRails.h"
#include "framework/pages/ctlSelectStrLns.h"
#include "framework/pages/ctlSelectString.h"

namespace {

TStringLine Line(const std::string& name, int16_t state = 0, double start = 0, double end = 100) {
    TStringLine l;
    l.sName = name;
    l.nState = state;
    l.dStartChainage = start;
    l.dEndChainage = end;
    return l;
}

// Slot 0 gets a blank record so that the real stringlines start at index 1, the numbering the
// tests expect back as item data. Two lines give three records and a count of 2.
TStringLines Set(std::vector<TStringLine> lines) {
    TStringLines s;
    s.Lines.push_back({});
    for (auto& l : lines) s.Lines.push_back(std::move(l));
    // Moving the elements out leaves the vector's own length unchanged, so its size is still the
    // number of stringlines without the blank.
    s.nCount = static_cast<int16_t>(lines.size());
    return s;
}

class StringlineTest : public PagesTest {
public:
    void SetUp() override {
        PagesTest::SetUp();
        // An alignment number missing from the map answers a default set. The map is looked up at
        // call time, so a test can fill sets after SetUp.
        ctlSelectString::SetSource([this](int n) {
            ++reads;
            const auto it = sets.find(n);
            return it == sets.end() ? TStringLines{} : it->second;
        });
    }
    void TearDown() override {
        // The source captures this fixture, so it has to be dropped before the fixture is
        // destroyed. The locale is put back too, because a test may have switched the default to
        // German.
        ctlSelectString::SetSource({});
        QLocale::setDefault(QLocale::c());
        PagesTest::TearDown();
    }
    std::vector<std::string> ListTexts(const ctlSelectString& c) {
        std::vector<std::string> out;
        for (int i = 0; i < c.List()->count(); ++i) out.push_back(c.List()->itemText(i).toStdString());
        return out;
    }
    // Log entries written while f runs.
    std::string LogDuring(const std::function<void()>& f) {
        const std::filesystem::path dir = TempFolder();
        const QByteArray old = qgetenv("TMPDIR");
        qputenv("TMPDIR", QByteArray::fromStdString(dir.string()));
        f();
        // The log's name is asked for while TMPDIR still points at the test's folder; restoring
        // the variable first could lead to another file.
        std::ifstream in(API::LogFileName());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        qputenv("TMPDIR", old);
        std::filesystem::remove(dir / "KTRN_Converters.log");
        return text;
    }

    std::map<int, TStringLines> sets;
    int reads = 0;
};

}  // namespace

TEST_F(StringlineTest, ChooserSortsWithTheEmptyEntryFirst) {
    // The indices run beta 1, Alpha 2, piece 3, --x 4, alpha 5, !top 6, first piece 7, Gamma 8.
    // The two with a non-zero state are left out, and beta comes before Gamma because case is
    // ignored. The exclamation mark sorts ahead of dashes, yet the empty entry stays on top when
    // it is asked for.
    sets[1] = Set({Line("beta"), Line("Alpha"), Line("piece", 1), Line("--x"), Line("alpha"), Line("!top"),
                   Line("first piece", -1), Line("Gamma")});
    struct {
        bool withEmpty;
        std::vector<std::string> list;
        int32_t data;
    } cases[] = {
        {true, {"----", "!top", "--x", "Alpha", "alpha", "beta", "Gamma"}, -1},
        {false, {"!top", "--x", "Alpha", "alpha", "beta", "Gamma"}, 6},
    };
    for (const auto& c : cases) {
        ctlSelectString chooser;
        chooser.SetAligment(1);
        chooser.FillCombo(c.withEmpty);
        EXPECT_EQ(ListTexts(chooser), c.list);
        EXPECT_EQ(chooser.SelectedItemData(), c.data);
        // FirstEntry needs no widget and has to agree with a filled chooser: -1 for the empty
        // entry, 6 for !top.
        EXPECT_EQ(ctlSelectString::FirstEntry(sets[1], c.withEmpty).nItemData, c.data);
    }
    // The entries carry their index in the set.
    ctlSelectString chooser;
    chooser.SetAligment(1);
    chooser.FillCombo(false);
    chooser.SetSelectedString("alpha");
    EXPECT_EQ(chooser.SelectedItemData(), 5);
    chooser.SetSelectedString("ALPHA");  // exact names only: nothing changes
    EXPECT_EQ(chooser.SelectedString(), "alpha");
}

// Labels have at most four decimals and no trailing zeros. A half goes to the even neighbour:
// 0.00015 is 1.5 ten-thousandths and becomes 2, 0.00025 is 2.5 and also becomes 2, and 0.00005 is
// 0.5 and becomes 0.
TEST_F(StringlineTest, ChooserLabelsRoundHalvesToEven) {
    struct {
        double value;
        const char* text;
    } cases[] = {
        {1234.56789, "1234.5679"}, {2000, "2000"},      {1250.5, "1250.5"},    {0.00005, "0"},
        {0.00015, "0.0002"},       {0.00025, "0.0002"}, {-3.14155, "-3.1416"}, {12.34565, "12.3456"},
    };
    for (const auto& c : cases) EXPECT_EQ(ctlSelectString::ChainageText(c.value), c.text) << c.value;
    // The decimal mark follows the default locale, but the thousands get no group separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ctlSelectString::ChainageText(1250.5), "1250,5");
}

TEST_F(StringlineTest, ChooserLabelsFollowTheShownStringline) {
    // The empty entry takes list position 0, so the two records named A sit at positions 1 and 2.
    // Their chainages differ so that a label taken from the second one would show.
    sets[1] = Set({Line("A", 0, 1234.56789, 2000), Line("A", 0, 5, 6), Line("B", 0, 10, 20)});
    ctlSelectString chooser;
    chooser.SetAligment(1);
    chooser.FillCombo(true);
    EXPECT_EQ(chooser.InfoText(0), "----");
    EXPECT_EQ(chooser.InfoText(1), "----");
    const int readsAfterFill = reads;
    // Both entries named A show the chainages of the lower index.
    for (int i : {1, 2}) {
        chooser.List()->setCurrentIndex(i);
        EXPECT_EQ(chooser.SelectedString(), "A");
        EXPECT_EQ(chooser.InfoText(0), "1234.5679");
        EXPECT_EQ(chooser.InfoText(1), "2000");
    }
    chooser.SetSelectedString("B");
    EXPECT_EQ(chooser.InfoText(0), "10");
    chooser.SetSelectedString("missing");
    EXPECT_EQ(chooser.SelectedString(), "B");
    EXPECT_EQ(chooser.InfoText(1), "20");
    EXPECT_EQ(reads, readsAfterFill);  // picks read nothing from the store
}

TEST_F(StringlineTest, ChooserWithOnlyPiecesOrNoAlignment) {
    // A non-zero state of either sign keeps a stringline out, so without an empty entry the list
    // has nothing to choose from.
    sets[1] = Set({Line("P", -1), Line("P", 1)});
    ctlSelectString chooser;
    chooser.SetAligment(1);
    chooser.FillCombo(false);
    EXPECT_EQ(chooser.List()->count(), 0);
    EXPECT_EQ(chooser.SelectedString(), "");
    EXPECT_EQ(chooser.SelectedItemData(), -1);
    EXPECT_EQ(chooser.InfoText(0), "----");
    // Alignment 0 leaves the list as it was.
    sets[2] = Set({Line("Q")});
    chooser.SetAligment(2);
    chooser.FillCombo(false);
    chooser.SetAligment(0);
    // A real refill would have put the dashes ahead of Q, so the unchanged list shows that nothing
    // was refilled.
    chooser.FillCombo(true);
    EXPECT_EQ(ListTexts(chooser), std::vector<std::string>{"Q"});
}

TEST_F(StringlineTest, SelectionPagesKeepTheirChoices) {
    sets[1] = Set({Line("C1"), Line("B1")});
    sets[2] = Set({Line("L"), Line("Z"), Line("R")});
    sets[3] = Set({Line("M")});
    ctlSelectStrLns page;
    page.DeleteAllPages();
    page.AddPage("Axis", 1);
    page.AddPage("Left track", 3);
    page.AddPage("Right track", 3);
    // ConfigCtrl and GetSelected number the choosers from 1, while Chooser and ChooserFocused
    // number them from 0. The last argument tells whether the list starts with the empty entry.
    for (uint8_t p = 2; p <= 3; ++p) {
        page.ConfigCtrl(p, 1, "Centre", false);
        page.ConfigCtrl(p, 2, "Left rail", true);
        page.ConfigCtrl(p, 3, "Right rail", true);
    }
    page.ConfigCtrl(1, 1, "Centre", false);
    page.ShowPage(1);
    EXPECT_EQ(page.PageCounter(), "1 / 3");
    EXPECT_EQ(page.GetRailsCtrl()->RailsOn(), 8);
    page.NextPage();
    EXPECT_EQ(page.Caption(), "Left track");
    page.Chooser(0)->SetSelectedString("Z");
    page.Chooser(1)->SetSelectedString("L");
    page.NextPage();
    EXPECT_EQ(page.GetRailsCtrl()->TracksOn(), 2);
    page.ChooserFocused(2);
    EXPECT_EQ(page.GetRailsCtrl()->RailsOn(), 64);
    page.PreviousPage();
    EXPECT_EQ(page.Chooser(0)->SelectedString(), "Z");
    EXPECT_EQ(page.Chooser(1)->SelectedString(), "L");
    page.ExitFocus();
    EXPECT_EQ(page.GetSelected(2, 1), "Z");
    EXPECT_EQ(page.GetSelected(2, 3), "----");
    EXPECT_EQ(page.GetSelectedItemData(2, 3), -1);
    // The indices of the chosen stringlines are joined between dollar signs: Z is 2 and L is 1 in
    // set 2, and the third chooser's empty entry adds nothing.
    EXPECT_EQ(page.GetSelectedStrLnsIdx(2), "$2$1$");
    EXPECT_EQ(page.GetSelectedStrLnsIdx(1), "$2$");  // B1 sorts first
}

// A page the user never displayed holds what its choosers would show.
TEST_F(StringlineTest, NeverDisplayedPagesHoldTheDefaultChoices) {
    sets[1] = Set({Line("Axis")});
    sets[2] = Set({Line("Track L", 0), Line("piece", 1), Line("Centre L", 0)});
    ctlSelectStrLns page;
    page.AddPage("Axis", 1);
    page.AddPage("Left", 3);
    page.ConfigCtrl(2, 1, "Centre", false);
    page.ConfigCtrl(2, 2, "Left", true);
    page.ConfigCtrl(2, 3, "Right", true);
    EXPECT_EQ(page.GetSelected(2, 1), "Centre L");
    EXPECT_EQ(page.GetSelected(2, 2), "----");
    // Centre L sorts ahead of Track L but keeps index 3, because the skipped piece at 2 still
    // counts.
    EXPECT_EQ(page.GetSelectedItemData(2, 1), 3);
    EXPECT_EQ(page.GetSelectedStrLnsIdx(2), "$3$");
    // Page 1 had no ConfigCtrl call, and its chooser still defaults to the first stringline
    // instead of an empty entry.
    EXPECT_EQ(page.GetSelectedStrLnsIdx(1), "$1$");
}

// After the pages are rebuilt, the choosers' old names do not land on them.
TEST_F(StringlineTest, RebuiltPagesStartFresh) {
    // Keep is in both sets, so a name carried over from the old page 2 would be found on the new
    // page 1 and replace A1.
    sets[1] = Set({Line("A1"), Line("Keep")});
    sets[2] = Set({Line("Keep"), Line("B2")});
    ctlSelectStrLns page;
    page.AddPage("One", 1);
    page.AddPage("Two", 1);
    page.ShowPage(1);
    page.NextPage();
    page.Chooser(0)->SetSelectedString("Keep");
    page.DeleteAllPages();
    page.AddPage("One", 1);
    page.ShowPage(1);
    EXPECT_EQ(page.CurrentPage(), 1);
    EXPECT_EQ(page.GetSelected(1, 1), "A1");
    EXPECT_EQ(page.PageCounter(), "1 / 1");
    EXPECT_FALSE(page.NextButton()->isHidden());  // the buttons keep their visibility
    page.NextPage();
    EXPECT_EQ(page.CurrentPage(), 1);
}

TEST_F(StringlineTest, OutOfRangeIsLoggedAndAnswersEmpty) {
    sets[1] = Set({Line("A")});
    ctlSelectStrLns page;
    page.AddPage("One", 1);
    struct {
        uint8_t page, chooser;
        const char* logged;
    } cases[] = {{1, 2, "No valid element"}, {2, 1, "No valid page"}, {0, 1, "No valid page"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        // The start values differ from the expected answers, so both calls are seen to return
        // something. An invalid request answers 0, unlike the -1 of the empty entry.
        std::string name = "x";
        int32_t data = 5;
        const std::string log = LogDuring([&] {
            name = page.GetSelected(c.page, c.chooser);
            data = page.GetSelectedItemData(c.page, c.chooser);
        });
        EXPECT_EQ(name, "");
        EXPECT_EQ(data, 0);
        EXPECT_NE(log.find(std::string("Error: 20000 ") + c.logged + " in ctlSelectStrLns.IsOk"), std::string::npos)
            << log;
    }
    EXPECT_EQ(page.GetSelectedStrLnsIdx(3), "");
    EXPECT_TRUE(messages->shown.empty());
}

// With chooser counts 1, 0, 1 the buttons step from page 1 to 3 and back. With 0, 3, 0 neither
// side has a page to go to, so page 2 stays.
TEST_F(StringlineTest, PageButtonsPassOverPagesWithoutChoosers) {
    for (int a = 1; a <= 3; ++a) sets[a] = Set({Line("S")});
    struct {
        std::vector<uint8_t> counts;
        uint8_t start;
        bool next;
        uint8_t shown;
    } cases[] = {
        {{1, 0, 1}, 1, true, 3},
        {{1, 0, 1}, 3, false, 1},
        {{0, 3, 0}, 2, true, 2},
        {{0, 3, 0}, 2, false, 2},
    };
    for (const auto& c : cases) {
        ctlSelectStrLns page;
        for (uint8_t n : c.counts) page.AddPage("P", n);
        page.ShowPage(c.start);
        c.next ? page.NextPage() : page.PreviousPage();
        EXPECT_EQ(page.CurrentPage(), c.shown);
    }
}

// With three pages each marked element has its own bit: page 2 lights 1, 2 or 4, page 3 lights 16,
// 32 or 64, and the first chooser of page 1 lights 8. A lone page uses 2 for its first chooser.
TEST_F(StringlineTest, FocusedChooserMarksItsElement) {
    struct {
        int pages;
        uint8_t page;
        int chooser;
        int16_t rails;
    } cases[] = {
        {1, 1, 0, 2}, {3, 1, 0, 8},  {3, 2, 0, 2}, {3, 3, 0, 32},
        {3, 2, 1, 1}, {3, 3, 1, 16}, {3, 2, 2, 4}, {3, 3, 2, 64},
    };
    for (int a = 1; a <= 3; ++a) sets[a] = Set({Line("S")});
    for (const auto& c : cases) {
        ctlSelectStrLns page;
        for (int p = 0; p < c.pages; ++p) page.AddPage("P", 3);
        page.ShowPage(c.page);
        page.ChooserFocused(c.chooser);
        EXPECT_EQ(page.GetRailsCtrl()->RailsOn(), c.rails) << c.pages << "/" << int(c.page) << "/" << c.chooser;
    }
}

// A page reads its alignment's stringlines once per display, and a page never
// displayed once for all its answers.
TEST_F(StringlineTest, StoreIsReadOncePerPage) {
    sets[2] = Set({Line("L"), Line("C"), Line("R")});
    ctlSelectStrLns page;
    page.AddPage("Axis", 0);
    page.AddPage("Left", 3);
    page.ConfigCtrl(2, 1, "Centre", false);
    page.ConfigCtrl(2, 2, "Left", true);
    page.ConfigCtrl(2, 3, "Right", true);
    reads = 0;
    EXPECT_EQ(page.GetSelected(2, 1), "C");
    EXPECT_EQ(page.GetSelected(2, 2), "----");
    EXPECT_EQ(page.GetSelectedStrLnsIdx(2), "$2$");
    EXPECT_EQ(reads, 1);
    reads = 0;
    page.ShowPage(2);
    EXPECT_EQ(reads, 1);
    page.Chooser(2)->SetSelectedString("R");
    page.Chooser(0)->SetSelectedString("L");
    EXPECT_EQ(reads, 1);
    page.ExitFocus();
    // The order is that of the choosers, not of the picks: L is 1 in the first, R is 3 in the
    // third, and the second is empty.
    EXPECT_EQ(page.GetSelectedStrLnsIdx(2), "$1$3$");
}

// The focus leaving the page stores the shown choices before the button that
// took it acts.
TEST_F(StringlineTest, FocusLeavingThePageStoresIt) {
    sets[1] = Set({Line("A"), Line("B")});
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* page = new ctlSelectStrLns(&window);
    layout->addWidget(page);
    auto* next = new QPushButton("Next", &window);
    layout->addWidget(next);
    page->AddPage("Axis", 1);
    window.show();
    window.activateWindow();
    // Focus changes are delivered in an active window, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    page->ShowPage(1);
    page->Chooser(0)->List()->setFocus();
    page->Chooser(0)->SetSelectedString("B");
    // The chooser already shows B, but the page answers its stored A until the focus leaves it.
    EXPECT_EQ(page->GetSelected(1, 1), "A");
    next->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(page->GetSelected(1, 1), "B");
}
