/*
 * Checks how the Cavik reader treats a file that holds several axes: it lists them, asks the
 * installed chooser which one to read, and keeps just the records of that axis. FakeChooser stands
 * in for the dialog, giving a fixed answer and remembering what it was shown. Rec puts a number
 * into the X of each record and Tags reads these numbers back, so a result shows exactly which
 * records got through. The chooser and the owner window are static state of EntryCavik, so a
 * chooser must be installed before the import it is to answer, and the fixture's TearDown removes
 * both.
 */
#include <gtest/gtest.h>

#include "CavikTestEnv.h"
#include "framework/core/PageFakes.h"
#include "framework/core/clsAppModel.h"
#include "importers/cavik/CavikConverter.h"
#include "importers/cavik/Entry.h"

namespace {

using namespace CavikRec;
namespace Entry = Cavik::Entry;
using AxisChoice = CavikTest;

// A record of axis sAxis at station nStation (integer-coded, metres x 1000)
// whose X tells which record it was.
std::string Rec(const std::string& sAxis, int nStation, int nTag) {
    // Station 100 is written as 100000 and tag 2 as 2000. Whole numbers without a decimal point
    // are read as thousandths, so they come back as 100.0 and 2.0.
    return Plan(sAxis, std::to_string(nStation * 1000), "0", "0", "0", "0", std::to_string(nTag * 1000), "0");
}

std::vector<int> Tags(const THzElements& hz) {
    std::vector<int> tags;
    // Starts at 1 because index 0 is not a record of the file.
    for (std::size_t i = 1; i < hz.size(); ++i) tags.push_back(static_cast<int>(hz[i].dStartX));
    return tags;
}

struct TAxisCase {
    const char* name;
    std::vector<std::string> lines;
    std::optional<std::string> answer;  // what the user picks
    std::vector<std::string> listed;    // what the dialog lists; empty: no dialog
    std::vector<int> read;              // the records read, by tag
    // Drops the line end of the last line, to show that the final record is still listed and read.
    bool bLastWithoutLineEnd = false;
};

// Axes are listed in the order in which they first appear, and a blank axis field is an axis of
// its own with an empty name. That is why an empty string can be a real answer here, while an
// empty list of names means that no dialog is expected.
const std::vector<TAxisCase>& Cases() {
    static const std::vector<TAxisCase> cases = {
        {"one axis: no dialog, the whole file",
         {Rec("1", 0, 1), Rec("1", 100, 2), Rec("1", 200, 3)},
         "1",
         {},
         {1, 2, 3}},
        {"axes 1 and 2, 2 chosen",
         {Rec("1", 0, 1), Rec("1", 100, 2), Rec("2", 0, 3), Rec("2", 50, 4)},
         "2",
         {"1", "2"},
         {3, 4}},
        {"axes 1 and 2, 1 chosen",
         {Rec("1", 0, 1), Rec("1", 100, 2), Rec("2", 0, 3), Rec("2", 50, 4)},
         "1",
         {"1", "2"},
         {1, 2}},
        {"a blank axis first, the blank one chosen",
         {Rec("", 0, 1), Rec("", 10, 2), Rec("1", 0, 3)},
         "",
         {"", "1"},
         {1, 2}},
        {"a blank axis first, 1 chosen", {Rec("", 0, 1), Rec("", 10, 2), Rec("1", 0, 3)}, "1", {"", "1"}, {3}},
        {"a blank axis after a named one", {Rec("7", 0, 1), Rec("", 0, 2), Rec("", 5, 3)}, "", {"7", ""}, {2, 3}},
        {"the last record without a line end",
         {Rec("1", 0, 1), Rec("2", 0, 2), Rec("2", 9, 3)},
         "2",
         {"1", "2"},
         {2, 3},
         true},
        {"lines of other kinds between axes",
         {Rec("1", 0, 1), "021 2     0", "REB", Rec("2", 0, 2)},
         "2",
         {"1", "2"},
         {2}},
    };
    return cases;
}

TEST_F(AxisChoice, CrLfAndLfFilesGiveTheSameAxesAndRecords) {
    for (const TAxisCase& c : Cases()) {
        for (const char* end : {"\r\n", "\n"}) {
            SCOPED_TRACE(std::string(c.name) + (end[0] == '\r' ? " (CR LF)" : " (LF)"));
            std::string text = Lines(c.lines, end);
            // Cuts two characters for CR LF and one for LF, so that no lone CR stays behind on the
            // last record.
            if (c.bLastWithoutLineEnd) text.resize(text.size() - std::string(end).size());
            // The reader takes ownership of the chooser. Installing a new one in each pass starts
            // nCalls at 0 and makes the reference of the pass before obsolete.
            FakeChooser& chooser = UseChooser(c.answer);
            THzElements hz;
            TStaEquations staEq;
            std::string sName;
            EXPECT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Write("axes.040", text), 1));
            EXPECT_EQ(chooser.nCalls, c.listed.empty() ? 0 : 1);
            EXPECT_EQ(chooser.names, c.listed);
            if (!c.listed.empty()) {
                EXPECT_EQ(chooser.sShownFile, "axes.040");
            }
            EXPECT_EQ(Tags(hz), c.read);
        }
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// The stations listed: the first and last record of each entry, scaled by
// the station text's own coding; a record on the last line counts.
TEST_F(AxisChoice, ListedStations) {
    const std::string text = Lines({
        Plan("1", "12345", "0", "0", "0", "0", "0", "0"),
        Plan("1", "13.5000", "0", "0", "0", "0", "0", "0"),
        Plan("2", "20.000", "0", "0", "0", "0", "0", "0"),
        Plan("2", "21", "0", "0", "0", "0", "0", "0"),
        Plan("3", "30000", "0", "0", "0", "0", "0", "0"),
    });
    Platform::LineReader file;
    ASSERT_TRUE(file.Open(Write("s.040", text)));
    Entry::TAxisList list;
    // Returns the number of axes, while Entries has one more: entry 0 is a blank one in front, and
    // the axes run from 1 to 3.
    ASSERT_EQ(Entry::SearchAllAligmentInFile(file, "040", list), 3);
    ASSERT_EQ(list.Entries.size(), 4u);
    EXPECT_EQ(list.Entries[0].sName, "");
    // The decimal point decides for each text separately: 12345 gives 12.345 but 13.5000 gives
    // 13.5, and axis 2 runs from 20.000 to 21, read as 0.021. Axis 3 has a single record, which is
    // both its first and its last.
    const struct {
        const char* name;
        double start, end;
    } expected[] = {{"1", 12.345, 13.5}, {"2", 20.0, 0.021}, {"3", 30.0, 30.0}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list.Entries[i + 1].sName, expected[i].name);
        EXPECT_DOUBLE_EQ(list.Entries[i + 1].dStart, expected[i].start) << i;
        EXPECT_DOUBLE_EQ(list.Entries[i + 1].dEnd, expected[i].end) << i;
    }
    // The search must rewind the file, since the import reads the records through the same reader
    // afterwards. Reading the first line again proves it.
    std::string line;
    ASSERT_TRUE(file.ReadLine(line)) << "the file is back at its start";
    EXPECT_EQ(line, Plan("1", "12345", "0", "0", "0", "0", "0", "0"));
}

// The records of an axis that start again after another axis's (its axis
// field spoilt, blanked, or another axis between) would be lost to the
// choice of one axis: the file is refused, plan and gradient alike.
TEST_F(AxisChoice, AnAxisWhoseRecordsStartAgainRefusesTheFile) {
    const std::string plan = ReadBytes(std::string(KT_SOURCE_DIR) + "/examples/cavik/achse1.040");
    const std::string gradient = ReadBytes(std::string(KT_SOURCE_DIR) + "/examples/cavik/achse1.021");
    // Overwrites the axis field, columns 4 and 5, of one line. nLine counts from 1 and must exist
    // in the text; sAxis must be two characters wide, or the fields behind it would shift.
    const auto axisOfLine = [](std::string text, int nLine, const char* sAxis) {
        std::size_t at = 0;
        for (int i = 1; i < nLine; ++i) at = text.find('\n', at) + 1;
        text.replace(at + 3, 2, sAxis);
        return text;
    };
    UseChooser("1");
    const struct {
        std::string text;
        bool bPlan;
        const char* box;
    } cases[] = {
        {axisOfLine(plan, 4, " 2"), true,
         "Line 5: the records of the axis '1' start again after the records of the axis '2': the file cannot be "
         "read."},
        {axisOfLine(plan, 3, "  "), true,
         "Line 4: the records of the axis '1' start again after the records of the axis '': the file cannot be "
         "read."},
        {axisOfLine(gradient, 2, " 7"), false,
         "Line 3: the records of the axis '1' start again after the records of the axis '7': the file cannot be "
         "read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        boxes->shown.clear();
        if (c.bPlan) {
            THzElements hz;
            TStaEquations staEq;
            std::string sName;
            EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, Write("a.040", c.text), 1));
        } else {
            TVtElements vt;
            EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("a.021", c.text), 1));
        }
        ASSERT_EQ(boxes->shown.size(), 1u) << Boxes();
        // The text is searched for, not compared whole, so the box may carry more than this
        // message.
        EXPECT_NE(boxes->shown[0].sText.find(c.box), std::string::npos) << Boxes();
    }
}

TEST_F(AxisChoice, AnAxisWithoutRecordsOrAFailedSearchFailsTheImport) {
    const std::string twoAxes = Lines({Rec("1", 0, 1), Rec("2", 0, 2)});
    // An answer that matches no axis in the file: the filter lets no record through, and the
    // import ends as for a file without valid records.
    UseChooser("9");
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, Write("a.040", twoAxes), 1));
    // Size 1 is the state without any element, as index 0 does not count.
    EXPECT_EQ(hz.size(), 1u);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText, AppModel().GetToken("E_NOVALIDFILE"));

    // A station the search cannot read: it is told, and nothing is read
    // without a filter from where the file stood.
    boxes->shown.clear();
    UseChooser("1");
    // 9e999 is beyond the range of a double. It stands in axis 2 although axis 1 is chosen,
    // because the search has to read the stations of all axes before a choice can be made.
    const std::string broken = Lines({Rec("1", 0, 1), Plan("2", "9e999", "0", "0", "0", "0", "0", "0")});
    EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, Write("b.040", broken), 1));
    EXPECT_EQ(hz.size(), 1u);
    ASSERT_EQ(boxes->shown.size(), 1u);
    // rfind with position 0 tests that the text begins with this. The box names the import, while
    // the log names the search in which the error arose.
    EXPECT_EQ(boxes->shown[0].sText.rfind("Unhandler Error in ImportHzAligment", 0), 0u) << Boxes();
    EXPECT_NE(Log().find("Error: 6 Overflow in SearchAllAligmentInFile"), std::string::npos) << Log();
}

// No chooser installed: the first axis, as the dialog preselects it.
TEST_F(AxisChoice, WithoutAChooserTheFirstAxisIsRead) {
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Write("a.040", Lines({Rec("5", 0, 1), Rec("6", 0, 2)})), 1));
    EXPECT_EQ(Tags(hz), std::vector<int>{1});
}

// The gradient reader makes its own choice on its own file.
TEST_F(AxisChoice, GradientOfTheChosenAxis) {
    FakeChooser& chooser = UseChooser("2");
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Data("two_axes.021"), 1));
    EXPECT_EQ(chooser.sShownFile, "two_axes.021");
    EXPECT_EQ(chooser.names, (std::vector<std::string>{"1", "2"}));
    // The chooser's entries keep the blank one at index 0, so index 2 is axis 2, whereas names
    // leaves it out.
    EXPECT_DOUBLE_EQ(chooser.entries[2].dStart, 1000.0);
    EXPECT_DOUBLE_EQ(chooser.entries[2].dEnd, 1300.0);
    ASSERT_GE(vt.size(), 2u);
    EXPECT_DOUBLE_EQ(vt[1].dChainage, 1000.0);
    EXPECT_DOUBLE_EQ(vt.back().dChainage, 1300.0);
    EXPECT_DOUBLE_EQ(vt.back().dHeight, 199.4);
}

// The hook class forwards the pages and lends the window to the dialog.
TEST_F(AxisChoice, TheWizardWindowOwnsTheDialogWhileItLives) {
    FakeChooser& chooser = UseChooser("2");
    FakeWizardWindow window;
    // Borrowed from the unique_ptr handed to the hook, so it is to be used only within the block
    // below, while the hook lives.
    FakePageController* controller = nullptr;
    {
        const TConverterDef def = Cavik::ConverterDef();
        ASSERT_TRUE(def.makeOwnHook);
        auto hook = def.makeOwnHook(
            window,
            [&controller](IfrmWizard&) {
                auto c = std::make_unique<FakePageController>();
                controller = c.get();
                return c;
            },
            def.hook);
        EXPECT_EQ(window.pages, (std::vector<int>{ePageJobType, ePageFiles, ePagePreferences, ePageImporting,
                                                  ePageExporting, ePageResult}));
        // Both calls must reach the page controller made by the factory above, which records the
        // page by its number.
        EXPECT_TRUE(hook->IntroPage(ePageImporting));
        EXPECT_TRUE(hook->ExitPage(ePageImporting));
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->calls, (std::vector<std::string>{"IntroPage 4", "ExitPage 4"}));
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Data("two_axes.040"), 1));
        // The import is not given a window. The chooser gets the one that the living hook has lent
        // to EntryCavik.
        EXPECT_EQ(chooser.shownOwner, &window);
    }
    // The hook is destroyed at the end of the block and has to withdraw the window, or a later
    // dialog would be given an owner that may be gone.
    EXPECT_EQ(Cavik::EntryCavik::OwnerWindow(), nullptr);
}

}  // namespace
