/*
 * Drives a ctlSelectFilename row through its widgets and methods and checks the state it is left
 * in and the numbered Click events it raises. FileRowTest builds a row per test and records its
 * events in clicks, while the dialogs and messages it looks at come from the PagesTest base. The
 * table test takes one RowCase per user action: it builds a row, prepares it, empties clicks, acts
 * and compares. One edit test puts a recording function into the class-wide runner, so that no
 * program is started, and TearDown takes it out again.
 */
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

#include "PagesTestSupport.h"
#include "framework/pages/ctlSelectFilename.h"

namespace {

class FileRowTest : public PagesTest {
public:
    // Runs again for the table cases of StateRulesOfUserActions, on top of the call the test
    // framework makes, so two calls in a row must work; make_unique then replaces the row left
    // from the first.
    void SetUp() override {
        PagesTest::SetUp();
        row = std::make_unique<ctlSelectFilename>();
        // The connection dies with its row, so a replaced row can't go on writing to clicks. The
        // vector itself isn't emptied here.
        QObject::connect(row.get(), &ctlSelectFilename::Click, [this](int n) { clicks.push_back(n); });
    }
    void TearDown() override {
        // The runner is static and outlives the row; one set by a test refers to that test's
        // locals and must not be called after it ends.
        ctlSelectFilename::SetRunner({});
        row.reset();
        PagesTest::TearDown();
    }
    // Sends the focus event straight to the path box, so the row need not be in a shown, active
    // window. sendEvent delivers before it returns and doesn't take ownership, so the event can
    // live on the stack.
    void FocusOut() {
        QFocusEvent ev(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(row->FileBox(), &ev);
    }

    std::unique_ptr<ctlSelectFilename> row;
    std::vector<int> clicks;
};

struct RowCase {
    const char* name;
    // May be empty, in which case the act starts on a fresh row.
    std::function<void(ctlSelectFilename&)> prepare;  // before the clicks are recorded
    std::function<void(ctlSelectFilename&, FileRowTest&)> act;
    bool bTicked;
    bool bBoxEnabled;
    bool bOption;
    QString sText;
    // The Click numbers expected, in order. In these cases 1 is a change of the tick, 2 a click
    // into the path box, 3 a browse and 5 a change of the option.
    std::vector<int> clicks;
};

}  // namespace

// The state rules of the row: what each user action leaves and which events
// it raises, in order.
TEST_F(FileRowTest, StateRulesOfUserActions) {
    // The first case sends five keys but expects a single 1: the first letter ticks the row and
    // the other four find it ticked.
    const std::vector<RowCase> cases = {
        {"typing into an empty cleared row ticks it once",
         {},
         [](ctlSelectFilename& r, FileRowTest&) { QTest::keyClicks(r.FileBox(), "a.txt"); },
         true,
         true,
         false,
         "a.txt",
         {1}},
        {"clearing the text clears the tick and a ticked option, and disables the box",
         [](ctlSelectFilename& r) {
             // SetFilename also ticks the row. Emptying the text later raises 5 and then 1, so a
             // listener hears of the option before the tick.
             r.SetFilename("a.txt");
             r.SetShowOption(true);
             r.SetOptionValue(true);
         },
         [](ctlSelectFilename& r, FileRowTest&) { r.FileBox()->clear(); },
         false,
         false,
         false,
         "",
         {5, 1}},
        {"ticking and leaving an empty box clears the tick again",
         {},
         [](ctlSelectFilename& r, FileRowTest& t) {
             // The click raises the first 1; leaving without a path takes the tick back and raises
             // the second.
             r.FileCheck()->click();
             t.FocusOut();
         },
         false,
         false,
         false,
         "",
         {1, 1}},
        {"leaving a box with a path keeps the tick",
         [](ctlSelectFilename& r) { r.SetFilename("b.txt"); },
         [](ctlSelectFilename&, FileRowTest& t) { t.FocusOut(); },
         true,
         true,
         false,
         "b.txt",
         {}},
        {"a cancelled browse keeps the text and still reports",
         [](ctlSelectFilename& r) { r.SetFilename("c.txt"); },
         [](ctlSelectFilename& r, FileRowTest& t) {
             // The answer is set before the click because the dialog is asked during it. As 3
             // comes on a cancel too, a listener can't take it as proof of a new path.
             t.dialogs->Cancel();
             r.BrowseButton()->click();
         },
         true,
         true,
         false,
         "c.txt",
         {3}},
        {"a confirmed browse takes the path",
         {},
         [](ctlSelectFilename& r, FileRowTest& t) {
             // Taking the path ticks the row, which gives 1; the 3 for the browse follows, so by
             // then the path is in place.
             t.dialogs->Choose("/data/plan.csv", 2);
             r.BrowseButton()->click();
         },
         true,
         true,
         false,
         "/data/plan.csv",
         {1, 3}},
        {"three dropped files give the first",
         {},
         [](ctlSelectFilename& r, FileRowTest&) {
             r.DropFiles({"/d/one.txt", "/d/two.txt", "/d/three.txt"});
         },
         true,
         true,
         false,
         "/d/one.txt",
         {1}},
        {"a drop without files changes nothing",
         [](ctlSelectFilename& r) { r.SetFilename("keep.txt"); },
         [](ctlSelectFilename& r, FileRowTest&) { r.DropFiles({}); },
         true,
         true,
         false,
         "keep.txt",
         {}},
        {"the option box reports its own changes",
         [](ctlSelectFilename& r) {
             r.SetFilename("d.txt");
             r.SetShowOption(true);
         },
         [](ctlSelectFilename& r, FileRowTest&) { r.OptionCheck()->click(); },
         true,
         true,
         true,
         "d.txt",
         {5}},
        {"a click into the path box is reported",
         [](ctlSelectFilename& r) { r.SetFilename("f.txt"); },
         [](ctlSelectFilename& r, FileRowTest&) { QTest::mouseClick(r.FileBox(), Qt::LeftButton); },
         true,
         true,
         false,
         "f.txt",
         {2}},
        {"setting the state it already has raises nothing",
         [](ctlSelectFilename& r) { r.SetFilename("e.txt"); },
         [](ctlSelectFilename& r, FileRowTest&) { r.SetChecked(true); },
         true,
         true,
         false,
         "e.txt",
         {}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.prepare) c.prepare(*row);
        // SetFilename in prepare can raise a 1 of its own, which must not count among the events
        // of the act.
        clicks.clear();
        c.act(*row, *this);
        EXPECT_EQ(row->FileCheck()->isChecked(), c.bTicked);
        EXPECT_EQ(row->FileBox()->isEnabled(), c.bBoxEnabled);
        EXPECT_EQ(row->OptionValue(), c.bOption);
        EXPECT_EQ(row->Filename(), c.sText);
        EXPECT_EQ(clicks, c.clicks);
        // The framework calls TearDown once more after the last case, when row is already null;
        // reset on a null pointer does nothing.
        TearDown();
    }
}

// The row hands its filter and index to the dialog and takes back the index chosen there: 1 goes
// out, 2 comes back.
TEST_F(FileRowTest, BrowseShowsTheRowFilterAndKeepsTheFilterChosen) {
    row->SetFilter("Plan (*.pln)|*.pln|All files|*.*");
    row->SetFilterIndex(1);
    dialogs->Choose("/data/x.any", 2);
    row->Browse();
    ASSERT_EQ(dialogs->requests.size(), 1u);
    EXPECT_EQ(dialogs->requests[0].sFilter, "Plan (*.pln)|*.pln|All files|*.*");
    EXPECT_EQ(dialogs->requests[0].nFilterIndex, 1);
    EXPECT_TRUE(dialogs->requests[0].sTitle.empty());
    EXPECT_EQ(row->FilterIndex(), 2);
    // A cancel keeps the filter index.
    dialogs->Cancel();
    row->Browse();
    EXPECT_EQ(row->FilterIndex(), 2);
}

// Checked combines the tick with the enabled state, while the check box keeps its own tick, so
// enabling the row again brings the choice back.
TEST_F(FileRowTest, DisabledRowReadsUncheckedWhileTicked) {
    row->SetFilename("/x/y.txt");
    row->SetEnabled(false);
    EXPECT_TRUE(row->FileCheck()->isChecked());
    EXPECT_FALSE(row->Checked());
    EXPECT_FALSE(row->FileBox()->isEnabled());
    EXPECT_FALSE(row->BrowseButton()->isEnabled());
    row->SetEnabled(true);
    EXPECT_TRUE(row->Checked());
}

TEST_F(FileRowTest, MissingTickedFileTurnsRedOnLeavingAndEnteringRestores) {
    const std::string present = MakeFile("present.txt");
    struct {
        std::string path;
        bool bTicked;
        bool bRed;
    } cases[] = {
        {(TempFolder() / "missing.txt").string(), true, true},
        {present, true, false},
        {(TempFolder() / "missing.txt").string(), false, false},  // a cleared row is left alone
        {TempFolder().string(), true, true},                      // a folder is no file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // SetFilename ticks the row, so SetChecked has to come after it; the other way round the
        // cleared case would be ticked again.
        row->SetFilename(QString::fromStdString(c.path));
        row->SetChecked(c.bTicked);
        row->ExitFocus();
        EXPECT_EQ(row->MarkedMissing(), c.bRed);
        EXPECT_EQ(row->FileBox()->palette().color(QPalette::Base) == QColor(255, 0, 0), c.bRed);
        row->EnterFocus();
        EXPECT_FALSE(row->MarkedMissing());
    }
    // The mark goes with the path it was made for, and with the tick.
    row->SetFilename(QString::fromStdString((TempFolder() / "missing.txt").string()));
    row->ExitFocus();
    ASSERT_TRUE(row->MarkedMissing());
    row->SetFilename("/elsewhere/other.txt");
    EXPECT_FALSE(row->MarkedMissing());
    // The file is looked for on leaving the row, not on setting the path, so the new path gets its
    // mark here.
    row->ExitFocus();
    ASSERT_TRUE(row->MarkedMissing());
    row->SetChecked(false);
    EXPECT_FALSE(row->MarkedMissing());
}

TEST_F(FileRowTest, EditButtonStartsTheEditorWithThePathAsOneArgument) {
    std::vector<std::pair<std::filesystem::path, std::vector<std::string>>> runs;
    ctlSelectFilename::SetRunner([&](const std::filesystem::path& p, const std::vector<std::string>& a) {
        runs.emplace_back(p, a);
        Platform::ProcessResult r;
        r.eOutcome = Platform::ProcessResult::Outcome::Started;
        r.nExitCode = 0;
        return r;
    });
    // The page sets the command while it handles Click(4), before the row runs it.
    QObject::connect(row.get(), &ctlSelectFilename::Click, [this](int n) {
        // The handler runs inside the emit. The row has to read program and arguments after it, or
        // the first case would start without them.
        if (n == 4) row->SetEditProgram("/opt/kt/Ulmar", {"-s", "-l"});
    });
    row->SetEditCmd("Ulmar");
    // isHidden reports an explicit hide and so works on a row that was never shown, where
    // isVisible would be false either way.
    EXPECT_FALSE(row->EditButton()->isHidden());
    struct {
        QString path;
        std::vector<std::string> args;
    } cases[] = {
        {"", {"-s", "-l", ""}},
        {"/home/a user/cant file.xml", {"-s", "-l", "/home/a user/cant file.xml"}},
    };
    // The path is appended as the last argument: blanks in it need no quoting, and an empty path
    // still arrives as an empty third argument.
    for (const auto& c : cases) {
        runs.clear();
        row->SetFilename(c.path);
        row->EditButton()->click();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].first, std::filesystem::path("/opt/kt/Ulmar"));
        EXPECT_EQ(runs[0].second, c.args);
    }
    EXPECT_TRUE(messages->shown.empty());
    // An empty command hides the button and runs nothing.
    row->SetEditCmd("");
    EXPECT_TRUE(row->EditButton()->isHidden());
    runs.clear();
    // Calls Edit directly, past the hidden button, to show that the row itself refuses.
    row->Edit();
    EXPECT_TRUE(runs.empty());
}

TEST_F(FileRowTest, EditorThatCannotStartSaysSoOnce) {
    row->SetEditCmd("Tovin");
    // The folder exists but the program doesn't, so the start fails and the message has to name
    // it.
    row->SetEditProgram(TempFolder() / "NoSuchEditor", {"-l"});
    row->SetFilename("/x.tnl");
    row->Edit();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->shown[0].sText.find("NoSuchEditor"), std::string::npos);
}
