/*
 * Tests how a filter text is split into file filters, and the registry through which the program
 * reaches its message box, file dialog and settings. With nothing installed the registry answers
 * by itself. A test can install a fake that is loaded with answers beforehand and records what it
 * was asked. The registry and the program name are shared state, so the registry test resets them
 * when it is done.
 */
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include "platform/Fakes.h"

using namespace Platform;

// Pieces between bars are taken in pairs, a description and then its patterns, which are split at
// semicolons and trimmed. "Pipe|(a|b)|" has three pieces: "Pipe" gets the pattern "(a", and "b)"
// becomes a second description with no patterns.
TEST(FilterString, SplitsIntoDescriptionsAndPatterns) {
    using P = std::vector<std::string>;
    struct Case {
        std::string filter;
        std::vector<std::pair<std::string, P>> entries;
    } cases[] = {
        {"File xml (*.XML)|*.XML|", {{"File xml (*.XML)", {"*.XML"}}}},
        {"Desc (*.a;*.b)|*.a;*.b|Other|*.*|", {{"Desc (*.a;*.b)", {"*.a", "*.b"}}, {"Other", {"*.*"}}}},
        {"Desc|*.a;*.b|Other|*.*", {{"Desc", {"*.a", "*.b"}}, {"Other", {"*.*"}}}},  // no trailing bar
        {"Text|*.txt; *.lst ;|", {{"Text", {"*.txt", "*.lst"}}}},                    // blanks and empty pieces
        {"Alone", {{"Alone", {}}}},                                                  // description without patterns
        {"Pipe|(a|b)|", {{"Pipe", {"(a"}}, {"b)", {}}}},                             // the bar always separates
        {"", {}},
        {"|", {}},
    };
    for (const auto& c : cases) {
        std::vector<FileFilter> got = ParseFilterString(c.filter);
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(got.size(), c.entries.size()) << c.filter;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].sDescription, c.entries[i].first) << c.filter;
            EXPECT_EQ(got[i].patterns, c.entries[i].second) << c.filter;
        }
    }
}

TEST(UiRegistry, HeadlessDefaultsAndInstalledFakes) {
    // An earlier test may have installed something, so the defaults are only certain after a
    // reset.
    ResetUi();
    // Without anything installed nothing blocks: boxes answer, dialogs cancel,
    // settings give their defaults.
    EXPECT_EQ(ShowMessage("hello", MsgIcon::Critical, MsgButtons::YesNoCancel), MsgAnswer::Yes);
    EXPECT_TRUE(FileDialogs().Show({}).bCancelled);
    // The blank in front of the 1 must survive, since a default is handed back unchanged.
    EXPECT_EQ(Settings().Get("App", "Sec", "Key", " 1"), " 1");

    auto box = std::make_unique<FakeMessageBox>();
    // Ownership moves to the registry in the next line. This plain pointer serves to load and
    // inspect the fake, and is not used after ResetUi.
    FakeMessageBox* fake = box.get();
    InstallMessageBox(std::move(box));
    SetProgramName("Dorin");
    fake->replies = {MsgAnswer::No, MsgAnswer::Cancel};
    EXPECT_EQ(ShowMessage("first?", MsgIcon::Exclamation, MsgButtons::YesNo), MsgAnswer::No);
    EXPECT_EQ(ShowMessage("second?", MsgIcon::Information, MsgButtons::OKCancel), MsgAnswer::Cancel);
    // Both replies are used up by now, so the fake falls back to OK. The call also leaves out the
    // icon, which is recorded as None.
    EXPECT_EQ(ShowMessage("third"), MsgAnswer::OK);
    ASSERT_EQ(fake->shown.size(), 3u);
    EXPECT_EQ(fake->shown[0].sText, "first?");
    EXPECT_EQ(fake->shown[0].sTitle, "Dorin");
    EXPECT_EQ(fake->shown[0].eIcon, MsgIcon::Exclamation);
    EXPECT_EQ(fake->shown[0].eButtons, MsgButtons::YesNo);
    EXPECT_EQ(fake->shown[2].eIcon, MsgIcon::None);
    SetProgramName("");
    ResetUi();
}

TEST(UiRegistry, FakeFileDialogAnswersInTurnAndRecords) {
    FakeFileDialog dlg;
    dlg.Choose("/data/a.xml");
    dlg.Choose("/data/b.txt", 2);
    dlg.Cancel();
    FileDialogRequest req;
    req.sFilter = "X|*.xml|T|*.txt|";
    req.nFilterIndex = 1;
    req.sFileName = "out_v2.0.0.xml";
    FileDialogAnswer a = dlg.Show(req);
    EXPECT_FALSE(a.bCancelled);
    EXPECT_EQ(a.sPath, "/data/a.xml");
    EXPECT_EQ(a.nFilterIndex, 1);
    a = dlg.Show(req);
    EXPECT_EQ(a.nFilterIndex, 2);
    a = dlg.Show(req);
    EXPECT_TRUE(a.bCancelled);
    EXPECT_EQ(a.sPath, "");
    // The index is the 1 of the request, not the 2 of the answer before.
    EXPECT_EQ(a.nFilterIndex, 1) << "a cancelled dialog leaves the index as it was";
    EXPECT_TRUE(dlg.Show(req).bCancelled) << "out of answers: cancelled";
    // Cancelled calls are recorded too, also the one made after the answers ran out.
    ASSERT_EQ(dlg.requests.size(), 4u);
    EXPECT_EQ(dlg.requests[0].sFileName, "out_v2.0.0.xml");
}

TEST(UiRegistry, FakeSettingsKeepValuesExactlyAndReportFailures) {
    FakeSettings s;
    EXPECT_TRUE(s.Save("KestrunFormats", "Dorin", "FilterHz", " 2"));
    EXPECT_TRUE(s.Save("KestrunFormats", "Dorin", "Other", "x"));
    EXPECT_TRUE(s.Save("KestrunFormats", "Files", "Hz", "/a b/c.txt"));
    EXPECT_EQ(s.Get("KestrunFormats", "Dorin", "FilterHz", "1"), " 2");
    // Section names are compared with their letter case, so "dorin" finds nothing and the default
    // comes back.
    EXPECT_EQ(s.Get("KestrunFormats", "dorin", "FilterHz", "1"), "1");
    EXPECT_TRUE(s.DeleteKey("KestrunFormats", "Dorin", "FilterHz"));
    EXPECT_EQ(s.Get("KestrunFormats", "Dorin", "FilterHz", "1"), "1");
    EXPECT_TRUE(s.DeleteSection("KestrunFormats", "Dorin"));
    EXPECT_EQ(s.Get("KestrunFormats", "Dorin", "Other", "-"), "-");
    // Deleting the section "Dorin" leaves the other section of the same application alone.
    EXPECT_EQ(s.Get("KestrunFormats", "Files", "Hz", "-"), "/a b/c.txt");
    // From here on Save fails with this text. Reading still works and finds the old value, so a
    // failed save changes nothing.
    s.sFailWith = "read-only";
    EXPECT_FALSE(s.Save("KestrunFormats", "Files", "Hz", "new"));
    EXPECT_EQ(s.ErrorText(), "read-only");
    EXPECT_EQ(s.Get("KestrunFormats", "Files", "Hz", "-"), "/a b/c.txt");
}
