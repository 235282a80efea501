/*
 * Runs Vexlo in process through Vexlo::Run with argument lists and checks exit codes, message
 * boxes, files and the wizard's way through its pages. A modal runner set before Run stands in for
 * the user: it gets the dialog, works its pages and widgets, and returns the dialog's result. The
 * runners capture locals by reference, and the tests look at these once Run has returned. The fake
 * message box collects what was shown over several runs, so a test that runs more than once clears
 * the list in between.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "AppTestSupport.h"
#include "DxfTestUtil.h"
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "platform/Fakes.h"
#include "platform/Ui.h"
#include "terrain/dxf/app/CVexloApp.h"
#include "terrain/dxf/app/Vexlo.h"
#include "terrain/dxf/app/VexloPages.h"

namespace {

using DxfTest::ReadFile;

class VexloStart : public AppStartTest {
protected:
    // Types the path on the file page and presses Next: whether the wizard
    // stayed on the file page.
    bool FilePageStaysFor(const std::string& path) {
        // The two start values differ, so a runner that is never called gives false instead of a
        // chance match.
        int filePage = -1, after = -2;
        CVexloApp::SetModalRunner([&](QDialog& d) {
            auto& sheet = dynamic_cast<Vexlo::VexloSheet&>(d);
            // A QWizard has no current page until it is restarted or first shown, and nothing is
            // shown here. After restart() the first next() leads from the welcome page to the file
            // page.
            sheet.restart();
            sheet.next();
            filePage = sheet.currentId();
            sheet.filePage->pathEdit->setText(QString::fromStdString(path));
            sheet.next();
            // A page that refuses its input makes next() do nothing, so the id is still that of
            // the file page.
            after = sheet.currentId();
            return static_cast<int>(QDialog::Rejected);
        });
        // Cancelling the wizard ends with 0 even after a refused file; only the page ids and the
        // message boxes tell the refusal.
        EXPECT_EQ(0, Vexlo::Run({"-o", (dir / "out.xml").string()}));
        return filePage == after;
    }
    ScratchFolder dir;
};

}  // namespace

TEST_F(VexloStart, RegistrationFile) {
    const std::string reg = (dir / "vexlo.reg").string();
    bool windowOpened = false;
    // Registration has to finish without any dialog; this runner only notes that one was opened.
    CVexloApp::SetModalRunner([&](QDialog&) {
        windowOpened = true;
        return 0;
    });
    EXPECT_EQ(0, Vexlo::Run({"-reg", "-o", reg}));
    // The description comes from the language file beside the program.
    EXPECT_EQ(
        "[Info]\r\nName=DXF-Importer\r\nDescription=DXF terrain model (3D faces) to LandXML surfaces\r\nFormat=DTM\r\n",
        ReadFile(reg));
    // Without an output path, or to a folder that is not there: nothing, and still 0.
    EXPECT_EQ(0, Vexlo::Run({"-reg"}));
    EXPECT_EQ(0, Vexlo::Run({"-reg", "-o", (dir / "missing" / "r.reg").string()}));
    EXPECT_FALSE(windowOpened);
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(VexloStart, PointsModeChecksItsOptionsAndFiles) {
    const std::string dxf = std::string(KT_TEST_DATA_DIR) + "/terrain/entities.dxf";
    int dialogs = 0;
    CVexloApp::SetModalRunner([&](QDialog&) {
        ++dialogs;
        return static_cast<int>(QDialog::Rejected);
    });
    struct Case {
        std::vector<std::string> args;
        int exit;
        std::size_t boxes;
        int dialogs;
    };
    // Missing options give 22 without a box, a missing drawing gives 2 with one box, and in both
    // cases no dialog opens. The third row can tell the modes apart because -reg without -o would
    // end with 0.
    const Case cases[] = {
        {{"-cdm", "-o", (dir / "p.txt").string()}, 22, 0, 0},
        {{"-cdm", "-r", dxf}, 22, 0, 0},
        // Points mode wins over the registration option.
        {{"-cdm", "-reg", "-r", dxf}, 22, 0, 0},
        {{"-cdm", "-r", (dir / "none.dxf").string(), "-o", (dir / "p.txt").string()}, 2, 1, 0},
        // An output that does not exist yet is fine; Cancel gives 1223.
        {{"-cdm", "-r", dxf, "-o", (dir / "p.txt").string()}, 1223, 0, 1},
    };
    for (const Case& c : cases) {
        boxes->shown.clear();
        dialogs = 0;
        EXPECT_EQ(c.exit, Vexlo::Run(c.args)) << c.args.size();
        EXPECT_EQ(c.boxes, boxes->shown.size());
        EXPECT_EQ(c.dialogs, dialogs);
        if (!boxes->shown.empty()) {
            EXPECT_EQ("System Error", boxes->shown[0].sTitle);
        }
    }
    // The output path passed its check in the last case, but neither that check nor Cancel may
    // leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "p.txt"));
}

TEST_F(VexloStart, WizardOpensOnTheFilePageWhenTheWelcomeIsTurnedOff) {
    // A stored 1 skips the welcome page and a stored 0 shows it, the reverse of what the key's
    // name suggests.
    for (int showWellcome : {0, 1}) {
        settings->values.clear();
        settings->Save("Geo/KTRN/KTRN_Converters/Vexlo", "", "ShowWellcome", std::to_string(showWellcome));
        std::string firstPage;
        CVexloApp::SetModalRunner([&](QDialog& d) {
            auto& sheet = dynamic_cast<Vexlo::VexloSheet&>(d);
            sheet.restart();
            firstPage = sheet.currentPage()->metaObject()->className();
            return static_cast<int>(QDialog::Rejected);
        });
        // Cancel ends with 0, like Finish.
        EXPECT_EQ(0, Vexlo::Run({}));
        EXPECT_EQ(showWellcome ? "Vexlo::CW97PageSelectFile" : "Vexlo::CW97PageWellcome", firstPage);
    }
}

namespace {
// Gives one 3DFACE per layer name, each with the corners (0,0), (1,0) and (0,1) and no heights.
// The faces coincide, so the layer names are all that differs.
std::string Faces(std::initializer_list<const char*> layers) {
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (const char* layer : layers)
        text += std::string("0\n3DFACE\n8\n") + layer + "\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n";
    return text + "0\nENDSEC\n0\nEOF\n";
}

// Writes each item as its text and "+" for state 1 or "-" for any other state, so one comparison
// covers names, order and ticks. Without a "DTM" category ItemCount is -1 and the result is empty.
std::vector<std::string> Listed(const CCatListBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.ItemCount("DTM"); ++i)
        items.push_back(*list.ItemText("DTM", i) + (list.ItemState("DTM", i) == 1 ? "+" : "-"));
    return items;
}
}  // namespace

TEST_F(VexloStart, WizardReadsTheDrawingAgainOnlyAfterTheFilePage) {
    const std::filesystem::path dxf = dir / "site.dxf";
    { std::ofstream(dxf, std::ios::binary) << Faces({"roads", "Terrain", "Bank"}); }
    const std::string out = (dir / "site.xml").string();
    // InstallFileDialog takes ownership; the raw pointer is kept to set the answer and read the
    // requests, and is valid only while the fake stays installed.
    auto* files = new Platform::FakeFileDialog;
    Platform::InstallFileDialog(std::unique_ptr<Platform::IFileDialog>(files));
    files->Cancel();
    std::vector<std::vector<std::string>> seen;
    std::string browsed = "not browsed";
    CVexloApp::SetModalRunner([&](QDialog& d) {
        auto& sheet = dynamic_cast<Vexlo::VexloSheet&>(d);
        sheet.restart();
        sheet.next();
        sheet.filePage->pathEdit->setText("typed");
        sheet.filePage->browse->click();  // cancelled: the box is emptied
        browsed = sheet.filePage->pathEdit->text().toStdString();
        sheet.filePage->pathEdit->setText(QString::fromStdString(dxf.string()));
        sheet.next();
        seen.push_back(Listed(*sheet.elementPage->layerList));
        sheet.next();  // writes the -o path
        { std::ofstream(dxf, std::ios::binary) << Faces({"Other"}); }
        // The drawing on disk now holds only "Other", so a second reading at this point would show
        // up in the list.
        sheet.back();  // to the layers: not read again
        seen.push_back(Listed(*sheet.elementPage->layerList));
        sheet.back();
        sheet.next();  // leaving the file page reads it again
        seen.push_back(Listed(*sheet.elementPage->layerList));
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_EQ(0, Vexlo::Run({"-o", out}));
    EXPECT_EQ("", browsed);
    ASSERT_EQ(3u, seen.size());
    // The order ignores case: by bytes "Terrain" would stand before "roads". Layers start out
    // ticked.
    EXPECT_EQ((std::vector<std::string>{"Bank+", "roads+", "Terrain+"}), seen[0]);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ((std::vector<std::string>{"Other+"}), seen[2]);
    EXPECT_TRUE(files->requests.size() == 1 && files->requests[0].eKind == Platform::FileDialogRequest::Kind::Open);
    // The output was written before the drawing was replaced, and the later next() only goes from
    // the file page to the layers, so it still holds the first drawing's surfaces.
    EXPECT_NE(std::string::npos, ReadFile(out).find("<Surface name=\"roads\">"));
    EXPECT_TRUE(boxes->shown.empty());
}

// A FIFO or device never reaches an open that could block: the file page
// and the points mode refuse it at once, and a device as points output too.
TEST_F(VexloStart, AFifoOrDeviceIsRefusedAtOnce) {
    const std::string fifo = (dir / "pipe.dxf").string();
    // Nothing opens the other end, so a plain blocking open of this FIFO would hang the test
    // instead of failing it.
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    const std::string dxf = std::string(KT_TEST_DATA_DIR) + "/terrain/entities.dxf";
    int dialogs = 0;
    CVexloApp::SetModalRunner([&](QDialog&) {
        ++dialogs;
        return static_cast<int>(QDialog::Rejected);
    });
    const std::vector<std::string> cases[] = {
        {"-cdm", "-r", fifo, "-o", (dir / "p.txt").string()},
        {"-cdm", "-r", dxf, "-o", fifo},
        {"-cdm", "-r", dxf, "-o", "/dev/full"},
    };
    for (const auto& args : cases) {
        boxes->shown.clear();
        EXPECT_NE(0, Vexlo::Run(args)) << args[2] << " " << args[4];
        EXPECT_EQ(1u, boxes->shown.size());
    }
    EXPECT_EQ(0, dialogs);

    // The last run of the loop left its box in the list, which would spoil the count below.
    boxes->shown.clear();
    EXPECT_TRUE(FilePageStaysFor(fifo));
    ASSERT_EQ(1u, boxes->shown.size());
    EXPECT_FALSE(std::filesystem::exists(dir / "out.xml"));
}

// Points mode that has nothing to write leaves no file and fails.
TEST_F(VexloStart, PointsModeWithNothingToWriteLeavesNoFile) {
    const std::filesystem::path dxf = dir / "faces.dxf";
    {
        // The drawing is well formed, but its one face is not an element that points mode lists,
        // so the dialog opens empty.
        std::ofstream(dxf, std::ios::binary)
            << "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\nT\n10\n0\n20\n0\n11\n1\n21\n0\n12\n"
               "0\n22\n1\n0\nENDSEC\n0\nEOF\n";
    }
    CVexloApp::SetModalRunner([&](QDialog& d) {
        d.accept();  // OK with nothing listed
        return static_cast<int>(QDialog::Accepted);
    });
    const std::filesystem::path out = dir / "points.txt";
    EXPECT_NE(0, Vexlo::Run({"-cdm", "-r", dxf.string(), "-o", out.string()}));
    EXPECT_FALSE(std::filesystem::exists(out));
    ASSERT_EQ(2u, boxes->shown.size()) << "no elements, then nothing written";
    EXPECT_NE(std::string::npos, boxes->shown[0].sText.find("no elements"));
}

// A drawing that cannot be read keeps the wizard on the file page, with the
// reason, rather than showing an empty layer page.
TEST_F(VexloStart, AnUnreadableDrawingKeepsTheFilePage) {
    // The third group code is 2 to the power of 40. Cut to 32 bits it would become 0, a valid
    // code, so the reader has to refuse it by its full value, and the message has to quote it.
    const std::filesystem::path dxf = dir / "broken.dxf";
    { std::ofstream(dxf, std::ios::binary) << "0\nSECTION\n2\nENTITIES\n1099511627776\nx\n0\nEOF\n"; }
    EXPECT_TRUE(FilePageStaysFor(dxf.string()));
    ASSERT_EQ(1u, boxes->shown.size());
    EXPECT_NE(std::string::npos, boxes->shown[0].sText.find("1099511627776")) << boxes->shown[0].sText;
}
