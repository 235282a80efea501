// Ulmar's window, offscreen: start-up states, the row commands, the save
// question, the menus' imports, and the program as the files page starts it.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "editors/cant/CantFile.h"
#include "editors/cant/Global.h"
#include "framework/crosssection/clsSuperelevation.h"
#include "framework/pages/ctlFiles.h"
#include "framework/pages/ctlNumericText.h"
#include "programs/ulmar/frmSelectCant.h"
#include "programs/ulmar/frmUlmar.h"
#include "tests/editors/cant/CantTestEnv.h"
#include "tests/support/QtTestApp.h"

using namespace Ulmar;
using Platform::MsgAnswer;

namespace {

// Two stations that differ in every attribute, so a test can tell which one a cell came from. The
// header says outsideRail while the first station says leftRail; a test that swaps the first
// station's rotation point by searching for the leftRail text depends on that text occurring once.
const std::string kFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--Application Ulmar version='1.3.0'-->\r\n"
    "<Cant name=\"Cant\" gauge=\"1.668000\" superelevationBase=\"1.750000\" rotationPoint=\"outsideRail\" coPlane=\"false\" "
    "stationType=\"centreline\" widthExcessType=\"lowestRail\" version=\"1.3.0\">\r\n"
    "<CantStation station=\"10.000\" appliedCant=\"20.0\" rotationPoint=\"leftRail\" cantInterpolation=\"cubic\" widthExcess=\"0.0\"/>\r\n"
    "<CantStation station=\"30.000\" appliedCant=\"40.0\" rotationPoint=\"center\" cantInterpolation=\"linear\" widthExcess=\"5.0\"/>\r\n"
    "</Cant>\r\n";

// Several tests put a second window into w halfway through. make_unique finishes before the old
// window is deleted, so for a moment two windows exist, and pointers taken from the old one are
// dead after the assignment.
class UlmarWindow : public CantTest {
protected:
    // Qt cannot construct a widget without an application object, so TestApp comes first. The base
    // SetUp then loads the language file, so the texts are in place before the window is built.
    void SetUp() override {
        TestApp();
        CantTest::SetUp();
        w = std::make_unique<frmUlmar>();
    }
    // The reverse of SetUp: the window goes while everything the base class prepared still exists.
    void TearDown() override {
        w.reset();
        CantTest::TearDown();
    }
    std::string Title() const { return w->windowTitle().toStdString(); }
    std::string Cell(int r, int c) const {
        QTableWidgetItem* it = w->gridElements->item(r, c);
        return it ? it->text().toStdString() : std::string("<none>");
    }
    // Sets the text directly, without focus or key events. Tests about keys type into TextBox()
    // instead. Box 0 is the station, 1 the cant or left cant, 2 the right cant, 3 the width
    // excess.
    void Type(int box, const char* text) { w->txtElm[box]->SetText(text); }
    // Adds one station through the entry row.
    void AddRow(const char* st, const char* cant, const char* we = "0") {
        Type(0, st);
        Type(1, cant);
        // Without a rotation point the row carries two cants, and an empty box 2 would make Add
        // refuse the row. Its value is fixed at 1, so tests that care about the right cant set it
        // themselves.
        if (!w->SuperWithRotation()) Type(2, "1");
        Type(3, we);
        // The click runs the Add command before it returns, but the command may refuse the row.
        // Callers therefore check the row count or the boxes shown.
        w->cmdElementAdd->click();
    }
    std::unique_ptr<frmUlmar> w;
};

}  // namespace

TEST_F(UlmarWindow, StartStatesFromTheCommandLine) {
    // The space in the name matters: everything after "-l " has to be taken as one path, not split
    // into words.
    const std::string missing = (dir / "not yet.xml").string();
    w->Start("-s -l " + missing);
    EXPECT_EQ(w->JobType(), 1);
    EXPECT_TRUE(w->mnuJobType[0]->isChecked());
    EXPECT_EQ(w->Filename(), missing);
    EXPECT_EQ(Title(), "Ulmar - " + missing);  // a file not written yet: empty, no box
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    EXPECT_EQ(w->gridElements->rowCount(), 0);
    EXPECT_TRUE(w->optSuperelevationType[1]->isChecked());
    EXPECT_EQ(w->lblVersion->text().toStdString(), "  v 1.3.0");
    // Compares the whole buffer, not a part of it. This works because SetUp emptied it, and it
    // fails if start-up traces one more line or changes the order.
    EXPECT_EQ(Global::TraceBuffer(), "\r\nCommandLine: -s -l " + missing + "\r\nJobType: 1\r\nFileName: " + missing +
                                         "\r\nWithCenterAligment: False");

    w = std::make_unique<frmUlmar>();
    w->Start("-d1 -c");
    EXPECT_EQ(w->JobType(), 3);
    EXPECT_TRUE(w->mnuJobType[2]->isChecked());
    EXPECT_FALSE(w->mnuJobType[2]->isEnabled());
    EXPECT_TRUE(w->mnuCenterAligment->isChecked());
    // The centre option adds the platform axis as a sixth entry to both rotation lists. The start
    // below has no -c and its file does not use that axis, so there the list has five.
    EXPECT_EQ(w->cmbType->count(), 6);
    EXPECT_EQ(w->cmbDefaultRotationAxis->count(), 6);
    EXPECT_EQ(Title(), "Ulmar - Untitled");

    // A file given with -d: loaded, the command line's job type kept.
    const std::string file = Write("cant.xml", kFile);
    w = std::make_unique<frmUlmar>();
    w->Start("-d -l " + file);
    EXPECT_EQ(w->JobType(), 2);
    EXPECT_EQ(Title(), "Ulmar - " + file);
    ASSERT_EQ(w->gridElements->rowCount(), 2);
    // The stored keyword leftRail comes back as its caption. The header values are mapped the same
    // way: gauge 1.668000 is shown as 1.668, and outsideRail and lowestRail each select index 1 of
    // their lists.
    EXPECT_EQ(Cell(0, 2), "Left rail");
    EXPECT_EQ(Cell(1, 4), "5.0");
    EXPECT_EQ(w->ctlNominalGauge->Text().toStdString(), "1.668");
    EXPECT_EQ(w->cmbDefaultRotationAxis->currentIndex(), 1);
    EXPECT_EQ(w->cmbWidthExcess->currentIndex(), 1);
    // The form of cant is locked while the table has rows, because the two forms use different
    // columns. It opens again once the last row is deleted.
    EXPECT_FALSE(w->optSuperelevationType[0]->isEnabled());
    EXPECT_EQ(w->cmbType->count(), 5);

    // A file that exists but does not parse: the error box, untitled.
    const std::string bad = Write("bad.xml", "<Cant");
    w = std::make_unique<frmUlmar>();
    w->Start("-l " + bad);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].eIcon, Platform::MsgIcon::Exclamation);
    EXPECT_EQ(Title(), "Ulmar - Untitled");
}

TEST_F(UlmarWindow, RowCommandsKeepTheTableSortedAndMarkIt) {
    w->Start("");
    // Added as 100, 50, 75 so that both an insert at the front and one in the middle are needed.
    // 12.34 is shown as 12.3, since millimetres have one decimal here, and the rotation point is
    // the list's first entry.
    AddRow("100", "12.34");
    AddRow("50", "5");
    AddRow("75", "7");
    ASSERT_EQ(w->gridElements->rowCount(), 3);
    EXPECT_EQ(Cell(0, 0), "50.000");
    EXPECT_EQ(Cell(1, 0), "75.000");
    EXPECT_EQ(Cell(2, 0), "100.000");
    EXPECT_EQ(Cell(2, 1), "12.3");
    EXPECT_EQ(Cell(2, 2), "Inside rail");
    EXPECT_EQ(Cell(2, 4), "0.0");
    EXPECT_TRUE(w->IsModified());
    EXPECT_FALSE(w->optSuperelevationType[0]->isEnabled());
    EXPECT_TRUE(w->txtElm[0]->IsEmpty());

    // A station shown as 100.000 already: refused, nothing changes.
    AddRow("100.0004", "1");
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText, Tok("E_ELMEXIT"));
    EXPECT_EQ(w->gridElements->rowCount(), 3);
    // An empty shown box: E_NOTFILLALL.
    Type(0, "1");
    // Emptied explicitly, so the check does not depend on what the refused Add left in the box.
    // The message is the token's text, a line break and the caption of the box that is missing.
    w->txtElm[1]->SetEmpty();
    w->cmdElementAdd->click();
    EXPECT_EQ(boxes->shown.back().sText, Tok("E_NOTFILLALL") + "\r\nCant (mm)");

    // Edit row 50 onto 75: refused; onto 80 with a rotation point: resorted.
    w->gridElements->selectRow(0);
    // Selecting a row is not enough for Edit. The click handler copies the row into the entry row
    // and makes it the one that Edit replaces.
    w->gridElements_Click();
    EXPECT_EQ(w->txtElm[0]->Text().toStdString(), "50.000");
    Type(0, "75");
    w->cmdElementEdit->click();
    EXPECT_EQ(boxes->shown.back().sText, Tok("E_ELMEXIT"));
    // No new click is needed: after the refused edit the same row is still the one being edited.
    // Moving it from 50 to 80 puts it behind 75, so it is now at index 1.
    Type(0, "80");
    w->cmbType->setCurrentIndex(2);
    w->cmdElementEdit->click();
    EXPECT_EQ(Cell(0, 0), "75.000");
    EXPECT_EQ(Cell(1, 0), "80.000");
    EXPECT_EQ(Cell(1, 2), "Centre");

    // Delete asks; No keeps the row, Yes removes it.
    w->gridElements->selectRow(1);
    boxes->replies = {MsgAnswer::No};
    w->cmdElementDel->click();
    EXPECT_EQ(w->gridElements->rowCount(), 3);
    boxes->replies = {MsgAnswer::Yes};
    w->cmdElementDel->click();
    EXPECT_EQ(w->gridElements->rowCount(), 2);
    // The grid and the table behind it are separate; a delete has to shorten both, or a later save
    // would write the removed row.
    EXPECT_EQ(w->Table().rows.size(), 2u);
    // No reply is set inside the loop, yet both rows must go. It relies on what boxes answers when
    // a test has given no new reply.
    for (int n = 0; n < 2; ++n) {
        w->gridElements->selectRow(0);
        w->cmdElementDel->click();
    }
    EXPECT_EQ(w->gridElements->rowCount(), 0);
    EXPECT_TRUE(w->optSuperelevationType[0]->isEnabled());  // the form may change again
}

TEST_F(UlmarWindow, TrackSettingsMarkTheTableTheFormatConvertsIt) {
    w->Start("");
    // 25.4 and 50.8 mm are exactly 1 and 2 inches, so the conversion below gives 1.000 and 2.000
    // with no rounding to allow for.
    AddRow("10", "25.4", "50.8");
    const std::string path = (dir / "t.xml").string();
    dialog->Choose(path);
    ASSERT_TRUE(w->FileSave());
    EXPECT_FALSE(w->IsModified());

    // Changing the format changes how the cants are shown, not the data, so the table stays
    // unmodified. Going back to index 0 must give 25.4 again, without drift from converting twice.
    w->cmbSuperelevationFormat->setCurrentIndex(2);
    EXPECT_FALSE(w->IsModified());
    EXPECT_EQ(Cell(0, 1), "1.000");
    EXPECT_EQ(Cell(0, 4), "2.000");
    EXPECT_TRUE(w->gridElements->horizontalHeaderItem(1)->text().startsWith("Cant (in)"));
    w->cmbSuperelevationFormat->setCurrentIndex(0);
    EXPECT_EQ(Cell(0, 1), "25.4");

    struct Change {
        const char* name;
        std::function<void()> act;
    };
    // The changes build on each other and are not undone: the import at the end of the test reads
    // back the gauge, the base, the station type and the coplanar flag set here. Each new value
    // must differ from the current one, because a combo box signals nothing when its index stays
    // the same.
    const Change changes[] = {
        {"gauge", [&] { w->ctlNominalGauge->SetText("1.5"); }},
        {"base", [&] { w->ctlSuperelevationBase->SetText("1.6"); }},
        {"rotation", [&] { w->cmbDefaultRotationAxis->setCurrentIndex(3); }},
        {"station type", [&] { w->cmbChainageType->setCurrentIndex(1); }},
        {"width excess", [&] { w->cmbWidthExcess->setCurrentIndex(0); }},
        {"coplanar", [&] { w->chkCoPlane->setChecked(true); }},
        {"centre alignment", [&] { w->mnuCenterAligment->trigger(); }},
    };
    for (const Change& c : changes) {
        // Cleared before each change, so that a mark left by the previous one cannot hide a
        // setting that fails to mark the table.
        w->SetModified(false);
        c.act();
        // Centre alignment only decides which rotation points are offered, so it is the one entry
        // that must leave the table unmodified.
        EXPECT_EQ(w->IsModified(), std::string(c.name) != "centre alignment") << c.name;
    }
    EXPECT_EQ(w->cmbType->currentIndex(), 3);  // the default reaches the entry row
    // The platform axis chosen, then the option switched off: a known point stays.
    w->cmbDefaultRotationAxis->setCurrentIndex(5);
    // Index 5 was available because the last entry of the list above switched the option on.
    // Switching it off removes that entry, and both lists and the table fall back to index 0
    // instead of pointing past the end.
    w->mnuCenterAligment->trigger();
    EXPECT_EQ(w->cmbDefaultRotationAxis->count(), 5);
    EXPECT_EQ(w->cmbDefaultRotationAxis->currentIndex(), 0);
    EXPECT_EQ(w->cmbType->currentIndex(), 0);
    EXPECT_EQ(w->Table().nDefaultRotation, 0);

    dialog->Choose(path);
    ASSERT_TRUE(w->FileSave());
    clsSuperelevation sup;
    // Reads the saved file back with the importer rather than trusting the window. The rotation
    // point is the inside rail because index 0 was in force when the file was written.
    ASSERT_TRUE(sup.Import(path, luMeter));
    EXPECT_DOUBLE_EQ(sup.Gauge(), 1.5);
    EXPECT_DOUBLE_EQ(sup.SuperelevationBase(), 1.6);
    EXPECT_TRUE(sup.IsCoplaneTrack());
    EXPECT_EQ(sup.StationType(), stChainageCentreline);
    EXPECT_EQ(sup.RotationPoint(), rpInsideRail);
}

TEST_F(UlmarWindow, SaveQuestionPaths) {
    struct Case {
        const char* name;
        std::vector<MsgAnswer> answers;
        bool bDialogChooses;
        bool bTargetWritable;
        bool bTableEmptied;
        bool bFileWritten;
    };
    // The rule behind the rows: the table is emptied only after No or after a save that worked.
    // Cancel, a cancelled file dialog and a failed write must each keep both the rows and the
    // modified mark.
    const Case cases[] = {
        {"cancel", {MsgAnswer::Cancel}, false, true, false, false},
        {"no", {MsgAnswer::No}, false, true, true, false},
        {"yes, dialog cancelled", {MsgAnswer::Yes}, false, true, false, false},
        {"yes, saved", {MsgAnswer::Yes}, true, true, true, true},
        {"yes, save failed", {MsgAnswer::Yes}, true, false, false, false},
    };
    for (const Case& c : cases) {
        w = std::make_unique<frmUlmar>();
        w->Start("");
        AddRow("1", "2");
        boxes->shown.clear();
        const auto folder = dir / "out";
        std::filesystem::create_directories(folder);
        // A regular file where a folder would be needed, so out/blocker/saved.xml cannot be
        // created. Its content is compared after each case to show that the failed save did not
        // overwrite it.
        Write("out/blocker", "a file, not a folder");
        // A path through a regular file fails for root too.
        const std::string path = (folder / (c.bTargetWritable ? "" : "blocker") / "saved.xml").string();
        // The case "yes, saved" leaves this file behind, and the next case expects that none
        // exists. Without the removal it would find the old one.
        std::filesystem::remove(folder / "saved.xml");
        boxes->replies.assign(c.answers.begin(), c.answers.end());
        // A path not used by an earlier case must not answer a dialog in this one.
        dialog->replies.clear();
        if (c.bDialogChooses) dialog->Choose(path);
        w->FileNew();
        EXPECT_EQ(ReadBytes(folder / "blocker"), "a file, not a folder") << c.name;
        EXPECT_EQ(w->gridElements->rowCount() == 0, c.bTableEmptied) << c.name;
        EXPECT_EQ(std::filesystem::exists(folder / "saved.xml"), c.bFileWritten) << c.name;
        EXPECT_EQ(w->IsModified(), !c.bTableEmptied) << c.name;
    }

    // Closing: Cancel keeps the window; an unmodified window asks nothing.
    boxes->shown.clear();
    w->show();
    // The window is the one from the last case, whose failed save kept station 1. Station 5 is new
    // to it, so Add shows no box and the count below belongs to the closing question alone.
    AddRow("5", "1");
    boxes->replies = {MsgAnswer::Cancel};
    EXPECT_FALSE(w->close());
    EXPECT_EQ(boxes->shown.size(), 1u);
    w->SetModified(false);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(boxes->shown.size(), 1u);
}

TEST_F(UlmarWindow, SaveRefusesEmptyTablesAndRowsWithoutRotationPoint) {
    w->Start("");
    // A setting marks the table as modified even when it has no rows; this is the one way here to
    // reach the save question with nothing to write.
    w->cmbWidthExcess->setCurrentIndex(0);
    ASSERT_TRUE(w->IsModified());
    // Modified but without rows: Yes finds nothing to save and the command goes on.
    boxes->replies = {MsgAnswer::Yes};
    w->FileNew();
    EXPECT_FALSE(w->IsModified());
    ASSERT_EQ(boxes->shown.size(), 2u);
    EXPECT_EQ(boxes->shown[1].sText, Tok("M_NOTHINGTOSAVE"));
    boxes->shown.clear();
    // Saving an empty table reports success although no file is written and no dialog opens. That
    // result lets a command that asked to save first carry on.
    EXPECT_TRUE(w->FileSave());
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText, Tok("M_NOTHINGTOSAVE"));
    EXPECT_TRUE(dialog->requests.empty());

    // "middle" is not a known rotation point. The row is still loaded, with a blank cell, and the
    // later save is refused with its station named. Station 3 is valid, so a single bad row is
    // enough to stop the save.
    const std::string file = Write("odd.xml",
                                   "<?xml version=\"1.0\"?><!--x--><Cant gauge=\"1\" rotationPoint=\"center\">"
                                   "<CantStation station=\"2\" appliedCant=\"1\" rotationPoint=\"middle\"/>"
                                   "<CantStation station=\"3\" appliedCant=\"1\" rotationPoint=\"center\"/></Cant>");
    dialog->Choose(file);
    w->FileLoad();
    ASSERT_EQ(w->gridElements->rowCount(), 2);
    EXPECT_EQ(Cell(0, 2), "");
    EXPECT_FALSE(w->FileSave());
    EXPECT_NE(boxes->shown.back().sText.find("These stations have no rotation point: 2"), std::string::npos)
        << boxes->shown.back().sText;
    EXPECT_TRUE(dialog->requests.size() == 1u);  // the load's only
}

TEST_F(UlmarWindow, ImportsThroughTheMenu) {
    w->Start("-s");
    w->cmbDefaultInterpolationType->setCurrentIndex(1);
    // Choosing the default interpolation may mark the table, and then the import would begin with
    // the save question. Cleared here so that the first box is the one about interpolation, which
    // must name the chosen "Cubic".
    w->SetModified(false);
    // Lengths are in feet: 10 ft is 3.048 m, and 10.0001 ft is 3.04803 m, which is also shown as
    // 3.0480, hence the report about equal stations. The cant is read as inches, so 1 becomes 25.4
    // mm; read as a foot it would be 304.8.
    const std::string lx = Write(
        "a.xml",
        "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.1\"><Units><Imperial linearUnit=\"foot\"/></Units>"
        "<Alignments><Alignment name=\"A\"><Cant name=\"c1\" gauge=\"4.708\"><CantStation station=\"10\" appliedCant=\"1\" curvature=\"ccw\"/>"
        "<CantStation station=\"10.0001\" appliedCant=\"2\" curvature=\"cw\"/></Cant></Alignment>"
        "<Alignment name=\"B's\"><Cant name=\"c2\" gauge=\"4.708\"><CantStation station=\"100\" appliedCant=\"3\" curvature=\"cw\"/></Cant></Alignment>"
        "</Alignments></LandXML>");
    int listed = 0;
    // Takes the place of the selection dialog, which would wait for a user. It returns the index
    // of the entry to import, here the first; a negative index means that the list was closed.
    w->chooser = [&](const std::vector<TCantEntry>& e) {
        listed = static_cast<int>(e.size());
        return 0;
    };
    boxes->replies = {MsgAnswer::OK};
    dialog->Choose(lx);
    w->FileImportLandXML();
    EXPECT_EQ(listed, 2);
    ASSERT_GE(boxes->shown.size(), 2u);
    EXPECT_NE(boxes->shown[0].sText.find("\"Cubic\""), std::string::npos) << boxes->shown[0].sText;
    // Two stations shown as 3.048 m: imported, sorted, reported.
    EXPECT_NE(boxes->shown[1].sText.find("3.048"), std::string::npos) << boxes->shown[1].sText;
    ASSERT_EQ(w->gridElements->rowCount(), 2);
    EXPECT_EQ(Cell(0, 0), "3.0480");
    EXPECT_EQ(Cell(0, 1), "25.400");
    EXPECT_EQ(Cell(0, 3), "Cubic");
    EXPECT_EQ(Title(), "Ulmar - Untitled *");

    // Pexin: asks to save first (No), then the interpolation (Cancel ends it).
    boxes->shown.clear();
    // No gives up the unsaved rows, but the Cancel after it still has to leave them in the table.
    // They also stay marked as modified: the next import needs the same No again.
    boxes->replies = {MsgAnswer::No, MsgAnswer::Cancel};
    w->FileImportPexin();
    EXPECT_EQ(boxes->shown.size(), 2u);
    EXPECT_EQ(w->gridElements->rowCount(), 2);
    const std::string pro = Write("c.pro", "P;L=GAUCHE;PMDEV=5;P1=0.0624\nP;L=DROITE;PMDEV=5;P1=-0.0376\n");
    boxes->replies = {MsgAnswer::No, MsgAnswer::OK};
    dialog->Choose(pro);
    w->FileImportPexin();
    ASSERT_EQ(w->gridElements->rowCount(), 1);
    // The values are in metres: 0.0624 is 62.4 mm, shown as 62, and -0.0376 is -37.6 mm, shown as
    // -38. GAUCHE fills the left column and DROITE the right one, and the two lines become one
    // row.
    EXPECT_EQ(Cell(0, 1), "62");
    EXPECT_EQ(Cell(0, 2), "-38");
    EXPECT_TRUE(w->optSuperelevationType[0]->isChecked());
    // The window was never shown, so isVisible would be false for any widget. isVisibleTo asks
    // whether the list would appear if the window did.
    EXPECT_FALSE(w->cmbType->isVisibleTo(w.get()));
    EXPECT_EQ(Title(), "Ulmar - Untitled *");
    EXPECT_EQ(dialog->requests.back().sFilter, "(*.PRO)|*.pro");
}

TEST_F(UlmarWindow, DroppedFileLoadsInMillimetres) {
    w->Start("");
    w->cmbSuperelevationFormat->setCurrentIndex(1);
    AddRow("1", "0.5");
    const std::string file = Write("drop.xml", kFile);
    boxes->replies = {MsgAnswer::No};  // the save question first
    w->DropFile(file);
    EXPECT_EQ(boxes->shown.size(), 1u);
    // The file holds millimetres, so the format goes back to index 0 before the rows are shown.
    // Otherwise the 20.0 in the file would not be the 20.0 in the cell.
    EXPECT_EQ(w->cmbSuperelevationFormat->currentIndex(), 0);
    ASSERT_EQ(w->gridElements->rowCount(), 2);
    EXPECT_EQ(Cell(0, 1), "20.0");
    EXPECT_EQ(Title(), "Ulmar - " + file);
}

TEST_F(UlmarWindow, SelectCantDialog) {
    frmSelectCant dlg;
    dlg.AddCant("Main", "It's");
    dlg.AddCant("O'Hara", "Second");
    // Filled with other text first, to show that ShowDialog writes both strings in either outcome:
    // the chosen names after OK, empty ones after a cancel.
    std::string a = "x", c = "y";
    // ShowDialog does not return until the dialog is closed. The timer therefore has to be set
    // beforehand; it fires inside the dialog's own event loop.
    QTimer::singleShot(0, &dlg, [&] {
        dlg.lstCants->setCurrentRow(1);
        dlg.cmdOK->click();
    });
    EXPECT_EQ(dlg.ShowDialog(a, c), 1);
    EXPECT_EQ(a, "O'Hara");
    EXPECT_EQ(c, "Second");
    EXPECT_EQ(dlg.ChosenRow(), 1);
    QTimer::singleShot(0, &dlg, [&] { dlg.reject(); });
    EXPECT_EQ(dlg.ShowDialog(a, c), 2);
    EXPECT_EQ(a, "");
    EXPECT_EQ(c, "");
}

// Whatever format was shown, an import selects millimetres first: the file then
// holds the cants the LandXML file gave, not a thousand or 25.4 times them.
TEST_F(UlmarWindow, UnitlessLandXmlImportSavesTheMillimetres) {
    // No Units element, so nothing says what 2.5 is measured in. It must pass through unchanged,
    // both into the cell and into the saved file.
    const std::string lx = Write(
        "nounits.xml",
        "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\"><Alignments><Alignment name=\"A\">"
        "<Cant name=\"c\" gauge=\"1.435\"><CantStation station=\"10\" appliedCant=\"2.5\" curvature=\"cw\"/></Cant>"
        "</Alignment></Alignments></LandXML>");
    for (int format : {1, 2}) {
        w = std::make_unique<frmUlmar>();
        w->Start("");
        w->cmbSuperelevationFormat->setCurrentIndex(format);
        boxes->replies = {MsgAnswer::OK};
        dialog->Choose(lx);
        w->FileImportLandXML();
        EXPECT_EQ(w->cmbSuperelevationFormat->currentIndex(), 0) << format;
        EXPECT_TRUE(w->gridElements->horizontalHeaderItem(1)->text().startsWith("Cant (mm)")) << format;
        ASSERT_EQ(w->gridElements->rowCount(), 1) << format;
        EXPECT_EQ(Cell(0, 1), "2.5");
        const std::string out = (dir / ("saved" + std::to_string(format) + ".xml")).string();
        dialog->Choose(out);
        ASSERT_TRUE(w->FileSave()) << Boxes();
        EXPECT_NE(ReadBytes(out).find("appliedCant=\"2.5\""), std::string::npos) << ReadBytes(out);
        clsSuperelevation sup;
        ASSERT_TRUE(sup.Import(out, luMeter));
    }
}

// The width excess may stay empty on Add and Edit; a box a row needs is named.
TEST_F(UlmarWindow, EmptyWidthExcessIsTakenRequiredBoxesAreNamed) {
    w->Start("");
    Type(0, "10");
    Type(1, "4");
    w->cmdElementAdd->click();
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    ASSERT_EQ(w->gridElements->rowCount(), 1);
    // Empty is kept as empty and not turned into 0.0 in the table; the zero appears only when the
    // file is written, as the end of this test checks.
    EXPECT_EQ(Cell(0, 4), "");
    AddRow("20", "6", "3");
    w->gridElements->selectRow(1);
    w->gridElements_Click();
    w->txtElm[3]->SetEmpty();
    Type(1, "7");
    w->cmdElementEdit->click();
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    EXPECT_EQ(Cell(1, 1), "7.0");
    EXPECT_EQ(Cell(1, 4), "");

    struct Case {
        const char* what;
        int form;  // 1 by curve, 0 left and right
        int emptyBox;
        bool edit;
        const char* named;
    };
    const Case cases[] = {
        {"add without station", 1, 0, false, "Station (m)"},
        {"add without cant", 1, 1, false, "Cant (mm)"},
        {"edit without cant", 1, 1, true, "Cant (mm)"},
        {"add without left cant", 0, 1, false, "Left cant (mm)"},
        {"add without right cant", 0, 2, false, "Right cant (mm)"},
        {"edit without right cant", 0, 2, true, "Right cant (mm)"},
    };
    for (const Case& c : cases) {
        w = std::make_unique<frmUlmar>();
        w->Start("");
        // Must come before AddRow, since the form is locked once the table has a row. The index is
        // the form itself: 0 for left and right, 1 by curve.
        w->optSuperelevationType[c.form]->click();
        AddRow("5", "1", "");
        ASSERT_EQ(w->gridElements->rowCount(), 1) << c.what << Boxes();
        if (c.edit) {
            w->gridElements->selectRow(0);
            w->gridElements_Click();
        }
        // Everything else is filled, so the emptied box is the only reason to refuse. Station 9
        // also differs from the existing 5, which keeps the duplicate check out of it.
        for (int b : {0, 1, 2}) Type(b, "9");
        w->txtElm[c.emptyBox]->SetEmpty();
        boxes->shown.clear();
        (c.edit ? w->cmdElementEdit : w->cmdElementAdd)->click();
        ASSERT_EQ(boxes->shown.size(), 1u) << c.what;
        EXPECT_EQ(boxes->shown[0].sText, Tok("E_NOTFILLALL") + "\r\n" + c.named) << c.what;
        EXPECT_EQ(w->gridElements->rowCount(), 1) << c.what;
        // After a refused Edit the row must still be the old one: 5.000, not the 9 typed into the
        // station box.
        EXPECT_EQ(Cell(0, 0), "5.000") << c.what;
    }

    // An empty width excess is written as a zero, as the converters read it.
    w = std::make_unique<frmUlmar>();
    w->Start("");
    AddRow("5", "1", "");
    const std::string out = (dir / "we.xml").string();
    dialog->Choose(out);
    ASSERT_TRUE(w->FileSave());
    EXPECT_NE(ReadBytes(out).find("widthExcess=\"0.0\""), std::string::npos) << ReadBytes(out);
    clsSuperelevation sup;
    EXPECT_TRUE(sup.Import(out, luMeter));
}

// Closing the list of Cant elements leaves an empty untitled table, and the
// title says so.
TEST_F(UlmarWindow, ClosedCantListLeavesAnUntitledTitle) {
    const std::string file = Write("cant.xml", kFile);
    w->Start("-l " + file);
    ASSERT_EQ(Title(), "Ulmar - " + file);
    const std::string lx = Write(
        "two.xml",
        "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\"><Alignments>"
        "<Alignment name=\"A\"><Cant name=\"c1\" gauge=\"1\"><CantStation station=\"1\" appliedCant=\"1\" curvature=\"cw\"/></Cant></Alignment>"
        "<Alignment name=\"B\"><Cant name=\"c2\" gauge=\"1\"><CantStation station=\"2\" appliedCant=\"1\" curvature=\"cw\"/></Cant></Alignment>"
        "</Alignments></LandXML>");
    // Returns the index for a closed list. The file has two Cant elements because with a single
    // one there is nothing to choose; the import of one element elsewhere in these tests sets no
    // chooser.
    w->chooser = [](const std::vector<TCantEntry>&) { return -1; };
    boxes->replies = {MsgAnswer::OK};
    dialog->Choose(lx);
    w->FileImportLandXML();
    EXPECT_EQ(w->gridElements->rowCount(), 0);
    EXPECT_EQ(w->Filename(), "Untitled");
    EXPECT_EQ(Title(), "Ulmar - Untitled");
    // Nothing to lose: closing asks nothing.
    boxes->shown.clear();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// A row on the platform axis keeps it through a click and an Edit after the
// centre option was switched off; choosing another point changes it.
TEST_F(UlmarWindow, PlatformAxisRowKeepsItsRotationPoint) {
    std::string axis = kFile;
    // 24 is the length of rotationPoint="leftRail" with its quotes. The header's own rotationPoint
    // has another value, so the search finds the first station.
    axis.replace(axis.find("rotationPoint=\"leftRail\""), 24, "rotationPoint=\"platformAxis\"");
    const std::string file = Write("axis.xml", axis);
    w->Start("-l " + file);
    w->resize(900, 560);
    w->show();
    // No -c was given: loading a file that uses the platform axis switches the centre option on by
    // itself.
    ASSERT_TRUE(w->WithCenterAligment());
    ASSERT_EQ(Cell(0, 2), "Platform axis");
    w->mnuCenterAligment->trigger();
    ASSERT_EQ(w->cmbType->count(), 5);
    // Lets the layout settle, as the cell's rectangle is needed for the mouse click. That
    // rectangle is in the viewport's coordinates, which is why the click goes to the viewport and
    // not to the grid.
    QApplication::processEvents();
    const QRect cell = w->gridElements->visualItemRect(w->gridElements->item(0, 0));
    QTest::mouseClick(w->gridElements->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(w->txtElm[0]->Text().toStdString(), "10.000");
    // The list no longer has an entry for this row's point, so nothing is selected and the
    // placeholder shows the name. Edit has to read -1 as "leave the point alone", not as an empty
    // point.
    EXPECT_EQ(w->cmbType->currentIndex(), -1);
    EXPECT_EQ(w->cmbType->placeholderText().toStdString(), "Platform axis");
    Type(1, "25");
    w->cmdElementEdit->click();
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    EXPECT_EQ(Cell(0, 1), "25.0");
    EXPECT_EQ(Cell(0, 2), "Platform axis");
    QTest::mouseClick(w->gridElements->viewport(), Qt::LeftButton, {}, cell.center());
    w->cmbType->setCurrentIndex(1);
    w->cmdElementEdit->click();
    EXPECT_EQ(Cell(0, 2), "Outside rail");
    boxes->replies = {MsgAnswer::No};
}

// Enter in the entry row adds, or edits the row picked in the table; Ctrl+S
// writes the named file at once and asks where only while untitled.
TEST_F(UlmarWindow, EnterAddsOrEditsCtrlSSaves) {
    w->Start("");
    w->resize(900, 560);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // Clears the box first, because typed keys are added to the text already there.
    auto typeIn = [&](int box, const char* text) {
        QLineEdit* e = w->txtElm[box]->TextBox();
        e->clear();
        QTest::keyClicks(e, text);
    };
    typeIn(0, "100");
    typeIn(1, "12");
    QTest::keyClick(w->txtElm[1]->TextBox(), Qt::Key_Return);
    typeIn(0, "50");
    typeIn(1, "5");
    // Key_Enter is the one on the number pad, Key_Return the main one. Both have to add, also from
    // a list and not just from a text box.
    QTest::keyClick(w->cmbInterpolationType, Qt::Key_Enter);
    ASSERT_EQ(w->gridElements->rowCount(), 2) << Boxes();
    EXPECT_EQ(Cell(0, 0), "50.000");
    // The added row is selected, but not picked: Enter adds again.
    typeIn(0, "75");
    typeIn(1, "7");
    QTest::keyClick(w->txtElm[0]->TextBox(), Qt::Key_Return);
    ASSERT_EQ(w->gridElements->rowCount(), 3);
    // A row picked with the mouse: Enter replaces it.
    const QRect cell = w->gridElements->visualItemRect(w->gridElements->item(2, 0));
    QTest::mouseClick(w->gridElements->viewport(), Qt::LeftButton, {}, cell.center());
    typeIn(1, "13");
    QTest::keyClick(w->txtElm[1]->TextBox(), Qt::Key_Return);
    ASSERT_EQ(w->gridElements->rowCount(), 3);
    EXPECT_EQ(Cell(2, 1), "13.0");
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();

    // Untitled: Ctrl+S asks where.
    const std::string path = (dir / "ctrl-s.xml").string();
    dialog->Choose(path);
    QTest::keyClick(w->txtElm[0]->TextBox(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialog->requests.size(), 1u);
    EXPECT_FALSE(w->IsModified());
    EXPECT_EQ(Title(), "Ulmar - " + path);
    // Named: Ctrl+S writes it without a dialog.
    typeIn(0, "200");
    typeIn(1, "1");
    QTest::keyClick(w->txtElm[1]->TextBox(), Qt::Key_Return);
    ASSERT_TRUE(w->IsModified());
    // Sent to the grid this time, and to an entry box before: the shortcut has to work wherever
    // the focus is.
    QTest::keyClick(w->gridElements, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialog->requests.size(), 1u);
    EXPECT_FALSE(w->IsModified());
    EXPECT_NE(ReadBytes(path).find("station=\"200.000\""), std::string::npos);
}

// The keyboard alone: the window starts where stations are entered, the table
// is one Tab stop, Tab walks the entry row as it is on screen, the arrow keys
// choose a station into the entry row, and Add returns to Station.
TEST_F(UlmarWindow, KeyboardAloneChoosesEditsAndAddsStations) {
    auto focused = [] { return QApplication::focusWidget(); };
    auto name = [](QWidget* f) {
        return f ? f->objectName().toStdString() + "/" + f->parentWidget()->objectName().toStdString()
                 : std::string("none");
    };
    // An empty table: Station first, so typing never extends the gauge.
    w->Start("");
    w->resize(900, 560);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const QString gauge = w->ctlNominalGauge->Text();
    EXPECT_EQ(focused(), w->txtElm[0]->TextBox()) << name(focused());
    QTest::keyClicks(focused(), "260");
    EXPECT_EQ(w->ctlNominalGauge->Text().toStdString(), gauge.toStdString());
    EXPECT_EQ(w->txtElm[0]->Text().toStdString(), "260");
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClicks(focused(), "15");
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_EQ(w->gridElements->rowCount(), 1) << Boxes();
    EXPECT_EQ(Cell(0, 0), "260.000");
    EXPECT_EQ(Cell(0, 1), "15.0");
    EXPECT_EQ(focused(), w->txtElm[0]->TextBox()) << "Add returns to Station, not " << name(focused());
    // The keys below are sent straight to the boxes and do not move the focus. It is still on the
    // button when Space presses it, so the check shows that Add itself moved it.
    w->cmdElementAdd->setFocus();
    QTest::keyClicks(w->txtElm[0]->TextBox(), "280");
    QTest::keyClicks(w->txtElm[1]->TextBox(), "5");
    QTest::keyClick(w->cmdElementAdd, Qt::Key_Space);
    ASSERT_EQ(w->gridElements->rowCount(), 2) << Boxes();
    EXPECT_EQ(focused(), w->txtElm[0]->TextBox()) << "also from the button: " << name(focused());
    // Back to the table: the first arrow key chooses the station just added.
    QTest::keyClick(focused(), Qt::Key_Backtab);
    ASSERT_EQ(focused(), w->gridElements) << name(focused());
    QTest::keyClick(focused(), Qt::Key_Down);
    // The added row is already selected and is the last one, so Down cannot move any further. The
    // key must still copy that row into the entry row.
    EXPECT_EQ(w->txtElm[0]->Text().toStdString(), "280.000");
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_EQ(w->txtElm[0]->Text().toStdString(), "260.000");
    EXPECT_EQ(w->txtElm[1]->Text().toStdString(), "15.0");

    // Tab: the table as one stop, then the entry row left to right, in both
    // forms of cant, then the row's buttons.
    for (int form : {1, 0}) {
        SCOPED_TRACE(form);
        // Starts the same window again to get an empty table, since the form of cant cannot be
        // changed while there are rows.
        w->Start("");
        w->optSuperelevationType[form == 1 ? 1 : 0]->click();
        QApplication::processEvents();
        QWidget* second = form == 1 ? static_cast<QWidget*>(w->cmbType) : w->txtElm[2]->TextBox();
        // This is the order on screen, not the order of the box numbers: interpolation comes
        // before the width excess in box 3. The second field depends on the form, being either the
        // rotation list or the right cant.
        const std::vector<QWidget*> expected = {w->txtElm[0]->TextBox(), w->txtElm[1]->TextBox(), second,
                                                w->cmbInterpolationType, w->txtElm[3]->TextBox(), w->cmdElementAdd,
                                                w->cmdElementEdit,       w->cmdElementDel};
        w->gridElements->setFocus();
        int left = -1;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            ASSERT_EQ(focused(), expected[i]) << i << ": " << name(focused());
            // The first five entries are the fields of the entry row; the three buttons after them
            // are checked for Tab order but not for position.
            if (i < 5) {
                // A text box's own x is relative to the control around it. Mapped to the window,
                // the positions can be compared with each other.
                const int x = focused()->mapTo(w.get(), QPoint(0, 0)).x();
                EXPECT_GT(x, left) << i << " lies right of the box before it";
                left = x;
            }
        }
        // Back from Station: the table, in one step.
        w->txtElm[0]->TextBox()->setFocus();
        QTest::keyClick(focused(), Qt::Key_Backtab);
        EXPECT_EQ(focused(), w->gridElements) << name(focused());
    }

    // A file with stations: the window starts on the table; the arrow keys
    // choose a station into the entry row, and Enter there replaces it.
    const std::string file = Write("cant.xml", kFile);
    w = std::make_unique<frmUlmar>();
    w->Start("-s -l " + file);
    ASSERT_EQ(w->gridElements->rowCount(), 2) << Boxes();
    w->resize(900, 560);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_EQ(focused(), w->gridElements) << name(focused());
    EXPECT_TRUE(w->txtElm[0]->IsEmpty());
    QTest::keyClick(w->gridElements, Qt::Key_Down);
    EXPECT_EQ(w->txtElm[0]->Text().toStdString(), "10.000") << "the first arrow key chooses the first station";
    QTest::keyClick(w->gridElements, Qt::Key_Down);
    EXPECT_EQ(w->txtElm[0]->Text().toStdString(), "30.000");
    EXPECT_EQ(w->txtElm[1]->Text().toStdString(), "40.0");
    EXPECT_EQ(w->cmbInterpolationType->currentText().toStdString(), "Linear");
    QTest::keyClick(w->gridElements, Qt::Key_Up);
    EXPECT_EQ(w->txtElm[0]->Text().toStdString(), "10.000");
    EXPECT_EQ(w->txtElm[1]->Text().toStdString(), "20.0");
    QTest::keyClick(w->gridElements, Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), w->txtElm[1]->TextBox()) << name(focused());
    // Selects the 20.0 that came from the table, so that typing 25 replaces it.
    w->txtElm[1]->TextBox()->selectAll();
    QTest::keyClicks(focused(), "25");
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_EQ(w->gridElements->rowCount(), 2) << "the chosen station is replaced, none added";
    EXPECT_EQ(Cell(0, 0), "10.000");
    EXPECT_EQ(Cell(0, 1), "25.0");
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(UlmarWindow, Screenshots) {
    const std::string file = Write("cant.xml", kFile);
    w->Start("-d -c -l " + file);
    const QString out = QString(KT_BIN_DIR) + "/../screenshots/ulmar";
    QDir().mkpath(out);
    // At the size the window opens with, then larger.
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(out + "/frmUlmar-first.png"));
    w->resize(900, 560);
    QApplication::processEvents();
    w->gridElements->selectRow(1);
    // Fills the entry row, so that the picture shows a station being edited.
    w->gridElements_Click();
    EXPECT_TRUE(w->grab().save(out + "/frmUlmar.png"));
    frmSelectCant dlg(w.get());
    dlg.AddCant("Main line", "Cant 1");
    dlg.AddCant("Siding 'B'", "Cant 2");
    // show and not ShowDialog, which would wait for someone to close the dialog.
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(out + "/frmSelectCant.png"));
}

// The files page starts the program by this name beside the converter, with
// its options, "-l" and the path as the last argument.
TEST_F(UlmarWindow, ProgramStartsAsTheFilesPageStartsIt) {
    const QString program = QString(KT_BIN_DIR) + "/" + ctlFiles::UlmarProgram();
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    ASSERT_TRUE(QFileInfo(QString(KT_BIN_DIR) + "/Ulmar.lng").exists());
    const std::string file = Write("cant.xml", kFile);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Where the temporary folder is taken from TMPDIR, the program's temporary files land in this
    // test's own folder.
    env.insert("TMPDIR", QString::fromStdString(dir.string()));
    p.setProcessEnvironment(env);
    p.start(program, {"-d", "-c", "-l", QString::fromStdString(file)});
    ASSERT_TRUE(p.waitForStarted(5000));
    // The editor waits for its user: still running, no crash, no box that ends it.
    EXPECT_FALSE(p.waitForFinished(1500)) << p.readAllStandardError().toStdString();
    p.terminate();
    // Asks the program to end first and kills it if it has not done so after three seconds, so
    // that no editor is left running after the test.
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}
