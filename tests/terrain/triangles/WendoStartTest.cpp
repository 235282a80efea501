/*
 * Starts the Wendo program through its Run function with different arguments and checks
 * registration files, wizard pages, messages and output. No window waits for a user: a modal
 * runner set by each test drives the dialog in code, and a fake file dialog hands out paths queued
 * beforehand. Choices must therefore be queued and the runner set before Run is called.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <sys/stat.h>

#include "DxfTestUtil.h"
#include "app/AppTestSupport.h"
#include "platform/Fakes.h"
#include "platform/Ui.h"
#include "terrain/dxf/app/CVexloApp.h"
#include "terrain/triangles/app/Wendo.h"

namespace {

class WendoStart : public AppStartTest {
protected:
    void SetUp() override {
        AppStartTest::SetUp();
        auto dialogs = std::make_unique<Platform::FakeFileDialog>();
        // The pointer is taken before ownership moves to the platform layer; the tests use it to
        // queue choices and read back the requests.
        files = dialogs.get();
        Platform::InstallFileDialog(std::move(dialogs));
    }
    Platform::FakeFileDialog* files = nullptr;
    ScratchFolder dir;
};

}  // namespace

TEST_F(WendoStart, RegistrationWhereverTheOutputOptionStands) {
    bool windowOpened = false;
    CVexloApp::SetModalRunner([&](QDialog&) {
        windowOpened = true;
        return 0;
    });
    const std::string expected =
        "[Info]\r\nName=Vorda-Importer DTM\r\nDescription=Vorda instrument terrain model (triangles) to a LandXML "
        "surface\r\nFormat=DTM\r\n";
    EXPECT_EQ(0, Wendo::Run({"-reg", "-o", (dir / "a.reg").string()}));
    EXPECT_EQ(0, Wendo::Run({"-o", (dir / "b.reg").string(), "-reg"}));
    EXPECT_EQ(expected, DxfTest::ReadFile(dir / "a.reg"));
    EXPECT_EQ(expected, DxfTest::ReadFile(dir / "b.reg"));
    // A path that merely holds "-reg" is an output path, not the option.
    EXPECT_EQ(0, Wendo::Run({"-o", (dir / "my-reg.xml").string()}));
    EXPECT_TRUE(windowOpened);
    // Had the path been taken for the option, a registration file would stand here; the runner
    // returned without converting anything.
    EXPECT_FALSE(std::filesystem::exists(dir / "my-reg.xml"));
}

TEST_F(WendoStart, FilePageAsksForTheOutputAndStaysOnAFailedWrite) {
    settings->Save("Geo/KTRN/KTRN_Converters/Wendo", "", "ShowWellcome", "1");
    const std::string input = (DxfTest::DataDir() / "two_triangles.vorda").string();
    // Choices are used up in order, one for each save dialog: the first path fails because its
    // folder is missing, the second succeeds.
    files->Choose((dir / "missing" / "out.xml").string());
    files->Choose((dir / "chosen").string());
    std::vector<int> pages;
    CVexloApp::SetModalRunner([&](QDialog& d) {
        auto& sheet = dynamic_cast<Wendo::WendoSheet&>(d);
        // The runner stands in for showing the dialog, so the sheet is put on its first page by
        // hand.
        sheet.restart();
        pages.push_back(sheet.currentId());
        sheet.filePage->pathEdit->setText(QString::fromStdString(input));
        sheet.next();  // the chosen folder does not exist: a message, the page stays
        pages.push_back(sheet.currentId());
        sheet.next();  // the second choice, with ".xml" added
        pages.push_back(sheet.currentId());
        return static_cast<int>(QDialog::Accepted);
    });
    EXPECT_EQ(0, Wendo::Run({}));
    // Page 1 at the start, still 1 after the failed write, then 2 once the second path worked.
    EXPECT_EQ((std::vector<int>{1, 1, 2}), pages);
    ASSERT_EQ(1u, boxes->shown.size());
    EXPECT_NE(std::string::npos, boxes->shown[0].sText.find("could not be written"));
    // The failed path was not kept: the second attempt asked for an output again.
    ASSERT_EQ(2u, files->requests.size());
    EXPECT_EQ(Platform::FileDialogRequest::Kind::Save, files->requests[0].eKind);
    EXPECT_TRUE(std::filesystem::exists(dir / "chosen.xml"));
}

// A FIFO as input is refused on the file page at once, never opened.
TEST_F(WendoStart, AFifoAsInputIsRefusedAtOnce) {
    settings->Save("Geo/KTRN/KTRN_Converters/Wendo", "", "ShowWellcome", "1");
    const std::string fifo = (dir / "pipe.vorda").string();
    // Opening a FIFO for reading normally blocks until a writer opens it. None does here, so a
    // program that tried would hang the test.
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    // An output that could be written is queued, so the input alone can hold the page back.
    files->Choose((dir / "out.xml").string());
    std::vector<int> pages;
    CVexloApp::SetModalRunner([&](QDialog& d) {
        auto& sheet = dynamic_cast<Wendo::WendoSheet&>(d);
        sheet.restart();
        pages.push_back(sheet.currentId());
        sheet.filePage->pathEdit->setText(QString::fromStdString(fifo));
        sheet.next();
        pages.push_back(sheet.currentId());
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_EQ(0, Wendo::Run({}));
    EXPECT_EQ((std::vector<int>{1, 1}), pages);
    ASSERT_EQ(1u, boxes->shown.size());
    EXPECT_FALSE(std::filesystem::exists(dir / "out.xml"));
}
