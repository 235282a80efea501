/*
 * Tests the application model reached through AppModel() and the clsEntry hook that puts a
 * converter's pages into the wizard. The model tests attach a fake window or change the info
 * objects, then read the results back through the model. The hook tests build an entry on a fake
 * window that records the pages added, with a controller that the entry obtains from a factory and
 * to which it passes page events.
 */
#include <gtest/gtest.h>

#include "CoreTestEnv.h"
#include "framework/core/ErrRecord.h"
#include "framework/core/PageFakes.h"
#include "framework/core/clsAppModel.h"
#include "framework/core/clsEntry.h"

namespace {

using AppModelTest = CoreTest;

// A job name takes precedence; otherwise the name is built from the ticked files, without their
// folders, joined by plus signs inside angle brackets.
TEST_F(AppModelTest, RoadDataNameFromJobNameOrTickedFiles) {
    FakeWizardWindow window;
    AppModel().SetWizard(&window);
    clsConversionInfo& info = AppModel().ConversionInfo();

    EXPECT_EQ(info.GetRoadDataName(), "<>");  // nothing ticked

    window.files.Set(1, 1, "C:\\d\\plan.plt");
    window.files.Set(1, 2, "C:\\d\\perfil.alz");
    window.files.Set(1, 3, "C:\\d\\unticked.cr", false);
    EXPECT_EQ(info.GetRoadDataName(), "<plan.plt + perfil.alz>");

    // Setting the same page and position again replaces the entry, here removing its tick.
    window.files.Set(1, 1, "C:\\d\\plan.plt", false);
    EXPECT_EQ(info.GetRoadDataName(), "<perfil.alz>");

    // Rail double track: every file page, page after page.
    window.files.nPages = 3;
    // Forward slashes end a folder name just as backslashes do, and unused positions, such as
    // those before the fourth on page 3, add nothing to the name.
    window.files.Set(2, 1, "/data/left.plt");
    window.files.Set(3, 4, "/data/right.cant");
    EXPECT_EQ(info.GetRoadDataName(), "<perfil.alz + left.plt + right.cant>");

    info.sJobName = "Job1";
    EXPECT_EQ(info.GetRoadDataName(), "Job1");
}

TEST_F(AppModelTest, RoadDataNameWithoutAWindowListsNothing) {
    EXPECT_EQ(AppModel().ConversionInfo().GetRoadDataName(), "<>");
}

TEST_F(AppModelTest, InfoObjectsAreCreatedOnceAndShared) {
    clsConverterInfo& a = AppModel().ConverterInfo();
    a.sName = "Arbel";
    EXPECT_EQ(&AppModel().ConverterInfo(), &a);
    EXPECT_EQ(AppModel().ConverterInfo().sName, "Arbel");

    auto set = std::make_shared<clsConverterInfo>();
    set->sName = "Gorvo";
    // The model hands out the very object it was given, not a copy, hence the comparison of
    // addresses. The reference taken earlier is not used after this point.
    AppModel().SetConverterInfo(set);
    EXPECT_EQ(&AppModel().ConverterInfo(), set.get());

    AppModel().ConversionInfo().nFilesToRead = 4;
    EXPECT_EQ(AppModel().ConversionInfo().nFilesToRead, 4);
    // An unknown token comes back as its own name.
    EXPECT_EQ(AppModel().GetToken("T_NOT_THERE"), "T_NOT_THERE");
    EXPECT_EQ(AppModel().Wizard(), nullptr);
    EXPECT_EQ(AppModel().XmlFileToExport(), "");
    EXPECT_FALSE(AppModel().IsOstrXML());
}

TEST(ConverterInfo, JobTypesFromFormats) {
    struct Case {
        int16_t formats;
        int16_t jobTypes;
    } cases[] = {{1, 1}, {2, 1}, {4, 2}, {3, 2}, {7, 4}, {8, 0}, {0, 0}};
    // The counts add up by bit: 1 and 2 contribute one each and 4 contributes two, so 7 gives 1 +
    // 1 + 2 = 4, while 8 contributes nothing.
    for (const auto& c : cases) EXPECT_EQ(clsConverterInfo::JobTypesNumberOf(c.formats), c.jobTypes) << c.formats;
}

using Hook = CoreTest;

TEST_F(Hook, CreationOrderPagesAndFileBits) {
    FakeWizardWindow window;
    AppModel().ConversionInfo().nFilesToRead = 0x20;
    std::vector<int> pagesWhenControllerMade;
    FakePageController* controller = nullptr;
    auto entry = clsEntry::Factory([&](IfrmWizard& w) {
        // Takes a snapshot of the pages at the moment the factory runs, which is what proves the
        // order of creation.
        pagesWhenControllerMade = static_cast<FakeWizardWindow&>(w).pages;
        auto c = std::make_unique<FakePageController>();
        // The entry takes ownership on return; this raw pointer stays usable only while the entry
        // lives.
        controller = c.get();
        return c;
    })(window);
    EXPECT_EQ(pagesWhenControllerMade, std::vector<int>{0});  // the controller comes first
    EXPECT_EQ(window.pages, (std::vector<int>{0, 1, 3, 4, 5, 6}));
    // The default file bits are merged into those already set: 0x20 with 0x07 gives 0x27.
    EXPECT_EQ(AppModel().ConversionInfo().nFilesToRead, 0x27);

    ASSERT_NE(controller, nullptr);
    controller->answer = [](int page) { return page == 1; };
    EXPECT_TRUE(entry->IntroPage(1));
    EXPECT_FALSE(entry->ExitPage(4));
    EXPECT_FALSE(entry->IntroPage(99));
    // Every call reaches the controller in order, even for page 99, which was never added, and the
    // controller's answer is returned.
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"IntroPage 1", "ExitPage 4", "IntroPage 99"}));
}

TEST_F(Hook, PerConverterValues) {
    FakeWizardWindow window;
    clsEntry::TValues bosko;
    bosko.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageSelectStrLn, ePageExporting, ePageResult};
    bosko.nFilesToRead = eFilesStrLnAligment;
    clsEntry entry(
        window, [](IfrmWizard&) { return std::make_unique<FakePageController>(); }, bosko);
    // Page 0 is still added first, then the listed pages in the order given, so 7 comes before 5.
    EXPECT_EQ(window.pages, (std::vector<int>{0, 1, 3, 4, 7, 5, 6}));
    // The converter's own file bits take the place of the defaults; otherwise the low three bits
    // would be set too.
    EXPECT_EQ(AppModel().ConversionInfo().nFilesToRead, 8);
}

TEST_F(Hook, ReleasingTheHookReleasesTheController) {
    struct Counted : FakePageController {
        explicit Counted(bool& r) : released(r) {}
        ~Counted() override { released = true; }
        bool& released;
    };
    // Declared ahead of the entry because the controller's destructor writes through a reference
    // to it.
    bool released = false;
    FakeWizardWindow window;
    {
        clsEntry entry(window, [&](IfrmWizard&) { return std::make_unique<Counted>(released); });
        EXPECT_FALSE(released);
    }
    EXPECT_TRUE(released);
}

TEST_F(Hook, WithoutAControllerTheHookCannotBeMade) {
    FakeWizardWindow window;
    EXPECT_THROW(clsEntry entry(window, ControllerFactory{}), ErrRecord);
    // Page 0 is added before the empty factory is noticed, so it remains in the window after the
    // error.
    EXPECT_EQ(window.pages, std::vector<int>{0});
}

}  // namespace
