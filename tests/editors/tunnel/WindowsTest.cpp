// Tovin's windows through QTest under the offscreen platform: start-up with
// a file, the save question, the rows, the numeric boxes, the design-profile
// editor's backup and its drawing; screenshots of both windows.
#include <gtest/gtest.h>

#include <cmath>

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "editors/tunnel/TovinSupport.h"
#include "framework/pages/ctlNumericText.h"
#include "programs/tovin/TovinApp.h"
#include "programs/tovin/frmChainages.h"
#include "programs/tovin/frmProfileEditor.h"
#include "programs/tovin/TovinWidgets.h"
#include "programs/tovin/picElements.h"
#include "tests/editors/tunnel/TunnelTestSupport.h"
#include "tests/support/FailingTargets.h"
#include "tests/support/QtTestApp.h"

namespace {

using Platform::MsgAnswer;
using TunnelTest::DataDir;
using TunnelTest::ReadBytes;
using TunnelTest::WriteBytes;

std::string Tok(const char* t) { return Read_Language::GetToken(t); }

class WindowsTest : public TunnelTest::Fixture {
protected:
    void SetUp() override {
        TestApp();
        Fixture::SetUp();
        ASSERT_TRUE(TovinApp::LoadLanguage()) << "Tovin.lng beside the tests";
    }
    // The main window started on the fixture file.
    std::unique_ptr<frmChainages> Started(const std::string& file) {
        auto w = std::make_unique<frmChainages>();
        w->Start(file);
        w->show();
        QApplication::processEvents();
        return w;
    }
    static void Shot(QWidget& w, const char* name) {
        const QString folder = QString(KT_BIN_DIR) + "/../screenshots/tovin";
        QDir().mkpath(folder);
        w.grab().save(folder + "/" + name + ".png");
    }
};

TEST_F(WindowsTest, StartsOnTheFileOfTheCommandLine) {
    const std::string file = (DataDir() / "sections.xml").string();
    auto w = Started(file);
    EXPECT_EQ(w->windowTitle().toStdString(), Tok("L_APP_TITTLE") + " - " + file);
    EXPECT_FALSE(w->IsModified());
    ASSERT_EQ(w->gridChainages->rowCount(), 2);
    EXPECT_EQ(w->gridChainages->item(0, 0)->text(), "S2");
    EXPECT_EQ(w->lstSurfaces->count(), 2);
    // The first row is shown in the boxes and its design profile ("-" in its name) selected.
    EXPECT_EQ(w->txtChainage[2]->Text(), "20");
    EXPECT_EQ(w->txtChainage[3]->Text(), "1.5");
    ASSERT_TRUE(w->lstSurfaces->currentItem());
    EXPECT_EQ(w->lstSurfaces->currentItem()->data(Qt::UserRole).toString().toStdString(), "B\xC3\xB3veda-1");
    EXPECT_TRUE(w->cmdAdd->isEnabled());
    EXPECT_TRUE(w->cmdEdit->isEnabled());
    Shot(*w, "main");
    // Edit keeps the row's name and chainage with another design profile.
    w->lstSurfaces->setCurrentRow(0);
    w->cmdEdit_Click();
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    EXPECT_EQ(w->doc.rows[0].sSurface, "P2");
    EXPECT_TRUE(w->IsModified());

    // A file that cannot be read leaves an empty window with that path to save to.
    boxes->shown.clear();
    auto bad = Started((dir / "missing.xml").string());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].rfind(Tok("E_OPENLANDXML"), 0), 0u);
    EXPECT_EQ(bad->gridChainages->rowCount(), 0);
    EXPECT_EQ(bad->sFileName, (dir / "missing.xml").string());
    w->close();
}

TEST_F(WindowsTest, AddRefusesWithoutADesignProfileAndDuplicates) {
    auto w = Started((DataDir() / "sections.xml").string());
    w->lstSurfaces->clearSelection();
    w->txtName->setText("S9");
    w->txtChainage[2]->SetText("30");
    w->cmdAdd_Click();
    EXPECT_EQ(Shown(), std::vector<std::string>{Tok("E_NOTSURFACESELECT")});
    EXPECT_FALSE(w->IsModified()) << "a refused add changes nothing";
    EXPECT_EQ(w->gridChainages->rowCount(), 2);
    w->lstSurfaces->setCurrentRow(1);
    w->cmdAdd_Click();
    EXPECT_EQ(w->gridChainages->rowCount(), 3);
    // The rotated row S2 was shown in the boxes; the new row is not rotated.
    EXPECT_EQ(w->doc.rows[0].sName, "S9");
    EXPECT_EQ(w->doc.rows[0].sRotation, "0");
    EXPECT_EQ(w->doc.rows[0].sOffset, "0");
    EXPECT_EQ(w->doc.rows[0].sSurface, "B\xC3\xB3veda-1");
    w->cmdAdd_Click();
    EXPECT_EQ(Shown().back(), Tok("E_CHAINAGEEXIST"));
    // Deleting every row leaves nothing to save.
    boxes->replies = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
    for (int i = 0; i < 3; ++i) w->cmdDel_Click();
    EXPECT_EQ(w->gridChainages->rowCount(), 0);
    EXPECT_FALSE(w->cmdEdit->isEnabled());
    EXPECT_TRUE(w->FileSave()) << "nothing to save loses nothing";
    EXPECT_EQ(Shown().back(), Tok("M_NOTHINGTOSAVE"));
    EXPECT_TRUE(dialogs->requests.empty());
    // Yes on the modified, empty table: nothing to save, and Close goes on.
    ASSERT_TRUE(w->IsModified());
    boxes->shown.clear();
    boxes->replies = {MsgAnswer::Yes};
    EXPECT_TRUE(w->close());
    EXPECT_EQ(Shown(), (std::vector<std::string>{Tok("Q_SAVEFILE"), Tok("M_NOTHINGTOSAVE")}));
    // New and Load go on the same way.
    w->SetModified(true);
    boxes->replies = {MsgAnswer::Yes};
    EXPECT_TRUE(w->FileNew());
    EXPECT_FALSE(w->IsModified());
}

// Yes goes on only when the save worked; Cancel and a cancelled dialog keep the window.
TEST_F(WindowsTest, SaveQuestionNeverDropsUnsavedWork) {
    struct C {
        const char* what;
        MsgAnswer answer;
        bool chooseFile;
        bool closes;
        bool written;
    };
    const C cases[] = {
        {"Yes, dialog cancelled", MsgAnswer::Yes, false, false, false},
        {"Yes, file chosen", MsgAnswer::Yes, true, true, true},
        {"No", MsgAnswer::No, false, true, false},
        {"Cancel", MsgAnswer::Cancel, false, false, false},
    };
    for (const C& c : cases) {
        auto w = Started((DataDir() / "sections.xml").string());
        w->txtProfile[0]->setText("x");
        w->SetModified(true);
        const std::filesystem::path out = dir / "out.xml";
        std::filesystem::remove(out);
        boxes->replies = {c.answer};
        dialogs->replies.clear();
        if (c.chooseFile)
            dialogs->Choose(out.string());
        else
            dialogs->Cancel();
        EXPECT_EQ(w->close(), c.closes) << c.what;
        EXPECT_EQ(w->isVisible(), !c.closes) << c.what;
        EXPECT_EQ(std::filesystem::exists(out), c.written) << c.what;
        if (c.written) {
            EXPECT_FALSE(w->IsModified());
        }
        // New asks the same question.
        if (!c.closes) {
            boxes->replies = {MsgAnswer::Cancel};
            EXPECT_FALSE(w->FileNew()) << c.what;
            EXPECT_EQ(w->gridChainages->rowCount(), 2);
            boxes->replies = {MsgAnswer::No};
            w->close();
        }
    }
}

TEST_F(WindowsTest, DroppedLayersDoNotMarkTheDefinitionButImportDoes) {
    const std::string file = (DataDir() / "sections.xml").string();
    auto w = Started(file);
    boxes->replies = {MsgAnswer::Yes};
    w->DropOnList(file);
    EXPECT_EQ(w->lstSurfaces->count(), 4);
    EXPECT_FALSE(w->IsModified());
    EXPECT_TRUE(w->cmdAdd->isEnabled());
    boxes->replies = {MsgAnswer::Yes};
    dialogs->Choose(file);
    w->FileImport();
    EXPECT_EQ(w->lstSurfaces->count(), 6);
    EXPECT_EQ(w->lstSurfaces->item(5)->data(Qt::UserRole).toString().toStdString(), "I_" + Tok("CH_NAME") + "4");
    EXPECT_TRUE(w->IsModified());
    boxes->replies = {MsgAnswer::No};
    w->close();
}

TEST_F(WindowsTest, NumericBoxesTakeThePointInEveryLocale) {
    for (const QLocale& loc :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(loc);
        auto w = Started("");
        ctlNumericText* box = w->txtChainage[2];
        QLineEdit* edit = box->TextBox();
        edit->clear();
        QTest::keyClicks(edit, "-12,5");  // the comma key types a point
        EXPECT_EQ(box->Text(), "-12.5") << loc.name().toStdString();
        QTest::keyClicks(edit, ".");  // a second point is refused
        EXPECT_EQ(box->Text(), "-12.5");
        QTest::keyClicks(edit, "-");  // a sign after a digit too
        EXPECT_EQ(box->Text(), "-12.5");
        box->SetText("1.000,5");  // no thousands separators, whatever the locale
        EXPECT_EQ(box->Text(), "-12.5");
        boxes->replies = {MsgAnswer::No};
        w->close();
    }
    QLocale::setDefault(QLocale::c());
}

TEST_F(WindowsTest, EditorBackupUndoesTheWholeShowing) {
    auto w = Started((DataDir() / "sections.xml").string());
    auto names = [&] {
        std::vector<std::string> out;
        for (pugi::xml_node s : Xml::SelectDescendants("TunnelProfSurf", w->doc.LibraryRoot()))
            out.push_back(Xml::Attr(s, "name"));
        return out;
    };
    const auto before = names();
    {
        frmProfileEditor ed(w->doc, w->Caption(false), w.get());
        ed.show();
        QApplication::processEvents();
        EXPECT_FALSE(ed.IsModified());
        // Library listed last-first.
        ASSERT_EQ(ed.gridLayers->rowCount(), 2);
        EXPECT_EQ(ed.gridLayers->item(0, 0)->text().toStdString(), "B\xC3\xB3veda-1");
        EXPECT_EQ(ed.rows.size(), 2u) << "the top layer's elements";
        ed.txtLayer[0]->setText("New");
        ed.cmdLayerAdd_Click();
        ed.gridLayers->selectRow(2);
        ed.gridLayers_Click();
        boxes->replies = {MsgAnswer::Yes};
        ed.cmdLayerDel_Click();
        EXPECT_TRUE(ed.IsModified());
        // The About window closing must not take a new backup.
        ed.hide();
        ed.show();
        boxes->replies = {MsgAnswer::No};
        ed.close();
        EXPECT_FALSE(ed.KeptChanges());
    }
    EXPECT_EQ(names(), before);
    EXPECT_TRUE(w->doc.rows.size() == 2);

    // Yes keeps the change after the chain check and marks the main window.
    w->SetModified(false);
    {
        frmProfileEditor ed(w->doc, w->Caption(false), w.get());
        ed.show();
        QApplication::processEvents();
        ed.txtLayer[0]->setText("Tri");
        ed.cmdLayerAdd_Click();
        for (auto [sx, sy, ex, ey] : {std::array{"0", "0", "4", "0"}, std::array{"4", "0", "0", "3"}}) {
            ed.txtElm[2]->SetText(sx);
            ed.txtElm[3]->SetText(sy);
            ed.txtElm[4]->SetText(ex);
            ed.txtElm[5]->SetText(ey);
            ed.cmdElementAdd_Click();
        }
        EXPECT_TRUE(Shown().empty() || Shown().back() != Tok("E_LENGTH0"));
        ASSERT_EQ(ed.rows.size(), 2u);
        EXPECT_EQ(ed.rows[1][7], "5.000000");
        EXPECT_EQ(ed.txtElm0->text(), "3");
        EXPECT_EQ(ed.txtElm[2]->Text(), "0");
        EXPECT_FALSE(ed.txtElm[2]->isEnabled());
        Shot(ed, "editor");
        boxes->replies = {MsgAnswer::Yes};
        ed.close();
        EXPECT_TRUE(ed.KeptChanges());
    }
    pugi::xml_node tri = Xml::FindElementByAttribute("TunnelProfSurf", "name", "Tri", w->doc.LibraryRoot());
    ASSERT_TRUE(tri);
    EXPECT_EQ(Xml::SelectDescendants("Line", tri).size(), 2u);
    w->doc.RefillSurfaceList();
    EXPECT_EQ(w->doc.surfaces.size(), 3u);

    // A broken chain keeps the editor open on Yes.
    {
        frmProfileEditor ed(w->doc, w->Caption(false), w.get());
        ed.show();
        QApplication::processEvents();
        ed.gridLayers->selectRow(0);
        ed.gridLayers_Click();
        ASSERT_EQ(ed.txtLayer[0]->text(), "Tri");
        ed.gridElements->selectRow(0);
        ed.gridElements_Click();
        boxes->replies = {MsgAnswer::Yes};
        ed.cmdElementDel_Click();
        ASSERT_EQ(ed.rows.size(), 1u);
        ed.txtElm0->setText("9");
        ed.txtElm[2]->SetText("7");
        ed.txtElm[3]->SetText("7");
        ed.txtElm[4]->SetText("8");
        ed.txtElm[5]->SetText("8");
        ed.cmdElementAdd_Click();
        boxes->replies = {MsgAnswer::Yes};
        EXPECT_FALSE(ed.close());
        // The box names the profile and the element that does not join.
        EXPECT_EQ(Shown().back(), Tok("E_NOTOKELM") + "\r\nDesign profile \"Tri\", element 2.");
        EXPECT_TRUE(ed.isVisible());
        boxes->replies = {MsgAnswer::No};
        EXPECT_TRUE(ed.close());
    }
    EXPECT_EQ(Xml::SelectDescendants("Line",
                                     Xml::FindElementByAttribute("TunnelProfSurf", "name", "Tri", w->doc.LibraryRoot()))
                  .size(),
              2u);
    boxes->replies = {MsgAnswer::No};
    w->close();
}

// What the user types stays where it shows: the chainage box is checked and
// named, an edited row keeps the rotation texts the file gave it, a refused
// row and "+" without a design profile leave the mark alone, and a failed
// load names no file.
TEST_F(WindowsTest, EnteredRowsAreCheckedAndKept) {
    auto w = Started((DataDir() / "sections.xml").string());
    for (const char* bad : {"", ".", "-"}) {
        boxes->shown.clear();
        w->txtName->setText("S9");
        w->txtChainage[2]->TextBox()->setText(bad);
        w->lstSurfaces->setCurrentRow(1);
        w->cmdAdd_Click();
        EXPECT_EQ(Shown(), std::vector<std::string>{Tok("E_CHERROR")}) << bad;
        EXPECT_EQ(w->gridChainages->rowCount(), 2) << bad;
        EXPECT_FALSE(w->IsModified()) << bad;
    }
    // The rotated row S2 changes its chainage: its rotation texts stay, also
    // when the read-only boxes could not show them.
    w->doc.rows[0].sHgtDiff = "0,2";
    w->ShowRows(0);
    w->txtChainage[2]->SetText("21");
    w->cmdEdit_Click();
    ASSERT_EQ(w->doc.rows[0].sSta, "21");
    EXPECT_EQ(w->doc.rows[0].sRotation, "1.5");
    EXPECT_EQ(w->doc.rows[0].sHgtDiff, "0,2");
    EXPECT_EQ(w->doc.rows[0].sOffset, "-0.1");
    EXPECT_TRUE(w->IsModified());

    // A load that fails: an empty, untitled window, closing without a question.
    WriteBytes(dir / "bad.xml", "<TunnelProfiles");
    boxes->shown.clear();
    boxes->replies = {MsgAnswer::No};
    dialogs->Choose((dir / "bad.xml").string());
    EXPECT_FALSE(w->FileLoad());
    EXPECT_EQ(w->windowTitle().toStdString(), Tok("L_APP_TITTLE") + " - " + Tok("L_UNTITLED"));
    // "+" with no design profile to choose: refused, the window unmodified.
    w->txtChainage[2]->SetText("5");
    w->cmdAdd_Click();
    EXPECT_FALSE(w->IsModified());
    boxes->shown.clear();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(Shown().empty()) << Shown().front();
}

// A failed save keeps the definition marked and the file it names; the old
// file stays, whoever runs the test.
TEST_F(WindowsTest, FailedSaveKeepsTheMarkAndTheName) {
    auto w = Started((DataDir() / "sections.xml").string());
    w->txtProfile[0]->setText("changed");
    w->SetModified(true);
    const std::string title = w->windowTitle().toStdString();
    const std::filesystem::path folder = dir / "out";
    for (const FailingTargets::TCase& c : FailingTargets::Make(folder, "old")) {
        const auto before = FailingTargets::Picture(folder);
        dialogs->Choose(c.target.string());
        EXPECT_FALSE(w->FileSave()) << c.sWhat;
        EXPECT_EQ(FailingTargets::Picture(folder), before) << c.sWhat;
        EXPECT_EQ(w->windowTitle().toStdString(), title) << c.sWhat;
        EXPECT_EQ(w->sFileName, (DataDir() / "sections.xml").string()) << c.sWhat;
    }
    boxes->replies = {MsgAnswer::No};
    w->close();
}

// Enter in the boxes adds, or edits the row picked in the table; Tab leaves
// the table; Ctrl+S writes the named file, asking where only while untitled.
TEST_F(WindowsTest, KeyboardEntersTabsAndSaves) {
    const std::filesystem::path file = dir / "keys.xml";
    std::filesystem::copy_file(DataDir() / "sections.xml", file);
    auto w = Started(file.string());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QLineEdit* chainage = w->txtChainage[2]->TextBox();
    w->txtName->setText("S7");
    chainage->clear();
    QTest::keyClicks(chainage, "70");
    w->lstSurfaces->setCurrentRow(1);
    QTest::keyClick(chainage, Qt::Key_Return);
    ASSERT_EQ(w->gridChainages->rowCount(), 3) << (Shown().empty() ? "" : Shown().front());
    // A row clicked in the table: Enter replaces it.
    QApplication::processEvents();
    const int row = 1;
    const QRect cell = w->gridChainages->visualItemRect(w->gridChainages->item(row, 0));
    QTest::mouseClick(w->gridChainages->viewport(), Qt::LeftButton, {}, cell.center());
    const std::string name = w->txtName->text().toStdString();
    chainage->clear();
    QTest::keyClicks(chainage, "99");
    QTest::keyClick(chainage, Qt::Key_Enter);
    ASSERT_EQ(w->gridChainages->rowCount(), 3);
    bool edited = false;
    for (const auto& r : w->doc.rows) edited = edited || (r.sName == name && r.sSta == "99");
    EXPECT_TRUE(edited);
    EXPECT_TRUE(Shown().empty()) << Shown().front();

    // Tab from the table goes to the next control.
    w->gridChainages->setFocus();
    QTest::keyClick(w->gridChainages, Qt::Key_Tab);
    EXPECT_FALSE(w->gridChainages->hasFocus());

    // Named: Ctrl+S writes without a dialog.
    ASSERT_TRUE(w->IsModified());
    QTest::keyClick(chainage, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogs->requests.empty());
    EXPECT_FALSE(w->IsModified());
    EXPECT_NE(ReadBytes(file).find("sta=\"99\""), std::string::npos);
    // Untitled: Ctrl+S asks where.
    w->sFileName = Tok("L_UNTITLED");
    w->SetModified(true);
    dialogs->Cancel();
    QTest::keyClick(chainage, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs->requests.size(), 1u);
    EXPECT_TRUE(w->IsModified());
    boxes->replies = {MsgAnswer::No};
    w->close();
}

// A design profile without geometry: no element commands, so nothing typed
// is dropped on leaving; the editor's title names the profile it shows.
TEST_F(WindowsTest, ProfileWithoutGeometryOffersNoElementCommands) {
    WriteBytes(
        dir / "nogeom.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TunnelProfiles profileType=\"vertical\">"
        "<TunnelProfile sta=\"1\" name=\"Bare\"><TunnelProfSurf desc=\"d\" state=\"s\" name=\"S1\"/></TunnelProfile>"
        "</TunnelProfiles>\r\n");
    auto w = Started((dir / "nogeom.xml").string());
    ASSERT_EQ(w->lstSurfaces->count(), 1);
    boxes->shown.clear();
    {
        frmProfileEditor ed(w->doc, w->Caption(false), w.get());
        ed.show();
        QApplication::processEvents();
        EXPECT_EQ(ed.windowTitle().toStdString(), w->Caption(false).toStdString() + " - Design profile \"Bare\"");
        EXPECT_FALSE(ed.cmdElementAdd->isEnabled());
        EXPECT_FALSE(ed.frmElements->isEnabled());
        ed.txtElm[2]->SetText("0");
        ed.txtElm[3]->SetText("0");
        ed.txtElm[4]->SetText("1");
        ed.txtElm[5]->SetText("0");
        ed.cmdElementAdd_Click();
        EXPECT_TRUE(ed.rows.empty());
        EXPECT_FALSE(ed.IsModified());
        EXPECT_TRUE(ed.close());
        EXPECT_FALSE(ed.KeptChanges());
    }
    EXPECT_FALSE(w->IsModified());
    boxes->replies = {MsgAnswer::No};
    w->close();
}

// The element boxes sit under the columns they fill, each labelled by its
// column, whichever element type is chosen; typed values land in that column.
TEST_F(WindowsTest, ElementBoxesFollowTheirColumns) {
    auto w = Started((DataDir() / "sections.xml").string());
    frmProfileEditor ed(w->doc, w->Caption(false), w.get());
    ed.show();
    QApplication::processEvents();
    for (int type : {0, 1}) {
        ed.cmbType->setCurrentIndex(type);
        QApplication::processEvents();
        for (int col = 2; col <= 10; ++col) {
            QWidget* box = col == 6 ? static_cast<QWidget*>(ed.txtElm6) : ed.txtElm[col];
            QLabel* label = ed.entryRow->LabelOf(box);
            ASSERT_TRUE(label) << col;
            EXPECT_EQ(label->text(), ed.gridElements->horizontalHeaderItem(col)->text()) << col;
            EXPECT_EQ(label->isVisible(), box->isVisible()) << col;
            const int left =
                ed.gridElements->viewport()->mapTo(&ed, QPoint(ed.gridElements->columnViewportPosition(col), 0)).x();
            const int boxLeft = box->mapTo(&ed, QPoint(0, 0)).x();
            EXPECT_NEAR(boxLeft, left, 2) << "type " << type << " column " << col;
        }
    }
    // End X typed in its box is the row's end X.
    ed.txtLayer[0]->setText("Box");
    ed.cmdLayerAdd_Click();
    ed.cmbType->setCurrentIndex(0);
    for (auto [col, text] : {std::pair{2, "0"}, {3, "0"}, {4, "6"}, {5, "0"}}) ed.txtElm[col]->SetText(text);
    QTest::keyClick(ed.txtElm[5]->TextBox(), Qt::Key_Return);
    ASSERT_EQ(ed.rows.size(), 1u) << (Shown().empty() ? "" : Shown().front());
    EXPECT_EQ(ed.rows[0][4], "6");
    EXPECT_EQ(ed.gridElements->item(0, 4)->text(), "6");
    EXPECT_EQ(ed.windowTitle().toStdString(), w->Caption(false).toStdString() + " - Design profile \"Box\" *");
    boxes->replies = {MsgAnswer::No};
    ed.close();
    boxes->replies = {MsgAnswer::No};
    w->close();
}

TEST_F(WindowsTest, DrawingFitsAndClicksRecentre) {
    clsTunnelDoc doc;
    ASSERT_TRUE(doc.LoadProfilesFromXml((DataDir() / "sections.xml").string()));
    frmProfileEditor ed(doc, "Tovin - x", nullptr);
    ed.resize(980, 640);
    ed.show();
    QApplication::processEvents();
    // The vault: line (-5,0)-(5,0) and its arc back: fitted to X -10..10.
    ed.gridLayers->selectRow(0);
    ed.gridLayers_Click();
    ASSERT_EQ(ed.txtLayer[0]->text().toStdString(), "B\xC3\xB3veda-1");
    picElements* pic = ed.picture;
    const double ratio = pic->Ratio();
    EXPECT_NEAR(ed.view.dLeft, -10, 1e-9);
    EXPECT_NEAR(ed.view.dWidth, 20, 1e-9);
    EXPECT_NEAR(ed.view.dTop, 10 / ratio, 1e-9);
    // A Shift-click zooms out around the point clicked.
    const QPointF at = pic->ToPixel(2, 1);
    QTest::mouseClick(pic, Qt::LeftButton, Qt::ShiftModifier, at.toPoint());
    EXPECT_NEAR(ed.view.dWidth, 30, 1e-9);
    EXPECT_NEAR(ed.view.CenterX(), 2, 30.0 / pic->width());
    QTest::mouseClick(pic, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, at.toPoint());
    EXPECT_NEAR(ed.view.dWidth, 20, 1e-9);
    // The pointer's place in the status line.
    QTest::mouseMove(pic, pic->ToPixel(0, 0).toPoint());
    EXPECT_TRUE(ed.lblStatusBar->text().contains(" ; ")) << ed.lblStatusBar->text().toStdString();
    ed.close();
}

// Every change of the elements refits the drawing, as choosing the profile
// does: an arc added, changed or deleted by the keyboard is in view at once.
TEST_F(WindowsTest, DrawingRefitsAfterEveryChange) {
    clsTunnelDoc doc;
    ASSERT_TRUE(doc.LoadProfilesFromXml((DataDir() / "sections.xml").string()));
    frmProfileEditor ed(doc, "Tovin - x", nullptr);
    ed.resize(980, 640);
    ed.show();
    QApplication::processEvents();
    // Whether every point of an element (along an arc too) lies in the view.
    auto inView = [&](const ProfileView::TDrawElement& e) {
        const ProfileView::TView& v = ed.view;
        auto in = [&](double x, double y) {
            return x >= v.dLeft && x <= v.dLeft + v.dWidth && y <= v.dTop && y >= v.dTop + v.dHeight;
        };
        if (e.dRadius == 0) return in(e.dStartX, e.dStartY) && in(e.dEndX, e.dEndY);
        double start = 0, sweep = 0;
        ProfileView::ArcSpan(e, start, sweep);
        for (int i = 0; i <= 32; ++i) {
            const double a = start + sweep * i / 32;
            if (!in(e.dCenterX + std::fabs(e.dRadius) * std::cos(a), e.dCenterY + std::fabs(e.dRadius) * std::sin(a)))
                return false;
        }
        return true;
    };
    auto element = [&](std::size_t n) { return ProfileView::FromRow(ed.rows.at(n), Tok("ELM_TYPE_LINE")); };
    auto enter = [&](int type, std::initializer_list<std::pair<int, const char*>> boxes) {
        ed.cmbType->setCurrentIndex(type);
        for (auto [col, text] : boxes) ed.txtElm[col]->SetText(text);
        QTest::keyClick(ed.txtElm[5]->TextBox(), Qt::Key_Return);
    };

    ed.txtLayer[0]->setText("Long");
    ed.cmdLayerAdd_Click();
    enter(0, {{2, "0"}, {3, "0"}, {4, "2"}, {5, "0"}});
    ASSERT_EQ(ed.rows.size(), 1u) << (Shown().empty() ? "" : Shown().front());
    EXPECT_TRUE(inView(element(0)));
    const double lineWidth = ed.view.dWidth;
    // An arc far beyond the short line's view.
    enter(1, {{4, "42"}, {5, "0"}, {8, "30"}});
    ASSERT_EQ(ed.rows.size(), 2u) << (Shown().empty() ? "" : Shown().front());
    EXPECT_TRUE(inView(element(0)));
    EXPECT_TRUE(inView(element(1))) << "view " << ed.view.dLeft << " width " << ed.view.dWidth;
    EXPECT_GT(ed.view.dWidth, 40);
    // Changed further out, with the keys in the row picked.
    const QRect cell = ed.gridElements->visualItemRect(ed.gridElements->item(1, 0));
    QTest::mouseClick(ed.gridElements->viewport(), Qt::LeftButton, {}, cell.center());
    ed.txtElm[9]->SetEmpty();
    ed.txtElm[10]->SetEmpty();
    enter(1, {{4, "82"}, {8, "-50"}});
    ASSERT_EQ(ed.rows.size(), 2u);
    ASSERT_EQ(ed.rows[1][4], "82") << (Shown().empty() ? "" : Shown().front());
    EXPECT_TRUE(inView(element(1))) << "view " << ed.view.dLeft << " width " << ed.view.dWidth;
    EXPECT_GT(ed.view.dWidth, 80);
    // Deleted: back to the line's own view.
    boxes->replies = {MsgAnswer::Yes};
    ed.cmdElementDel->click();
    ASSERT_EQ(ed.rows.size(), 1u);
    EXPECT_NEAR(ed.view.dWidth, lineWidth, 1e-9);
    EXPECT_TRUE(inView(element(0)));
    boxes->replies = {MsgAnswer::No};
    ed.close();
}

}  // namespace
