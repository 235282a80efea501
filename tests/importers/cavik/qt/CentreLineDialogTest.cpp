// First: its fakes have a member that Qt's keyword macros would rewrite.
#include "framework/core/PageFakes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "framework/core/clsAppModel.h"
#include "importers/cavik/CavikConverter.h"
#include "importers/cavik/EntryCavik.h"
#include "importers/cavik/qt/CavikProgram.h"
#include "importers/cavik/qt/frmSelectCentreLine.h"
#include "tests/support/KtTestEnv.h"
#include "tests/support/QtTestApp.h"

namespace {

using Cavik::frmSelectCentreLine;
namespace Entry = Cavik::Entry;

// Gives each test the same wording file and axis list, so the expected texts and stations below
// can all be traced back to SetUp.
class CentreLineDialog : public KtTest {
protected:
    void SetUp() override {
        KtTest::SetUp();
        TestApp();
        // The dialog's wording comes from this file. {0} and {1} are filled in at run time: with
        // AXIS.D40 and "plan" the description reads "The file AXIS.D40 holds more than one plan."
        AppModel().TokenFile().ReadFile(Write("t.lng",
                                              "LBL_CENTRELN_TITLE = Centre line\r\n"
                                              "LBL_CENTRELN_DESC = The file {0} holds more than one {1}.\r\n"
                                              "LBL_CENTRELN_CENTRELN = Centre line\r\n"
                                              "LBL_CENTRELN_START = {0} start\r\n"
                                              "LBL_CENTRELN_END = {0} end\r\n"
                                              "LBL_CENTRELN_HZALG = plan\r\n"
                                              "LBL_CENTRELN_VTALG = gradient\r\n"
                                              "LBL_CENTRELN_HZ = Plan\r\n"
                                              "LBL_CENTRELN_VT = Gradient\r\n"));
        // Entries are counted from 1, so nCount is 3 although four are stored; slot 0 stays empty.
        // The name "1" is there twice with different stations, to show which entry a lookup by
        // name finds.
        list.nCount = 3;
        list.Entries = {{}, {"1", 12.345, 370.0}, {"2", 1000.0, 1300.12345}, {"1", 5.0, 6.0}};
    }
    Entry::TAxisList list;
};

// A window the wizard would be: a widget and the wizard interface.
class OwnerWindow : public QWidget, public FakeWizardWindow {};

TEST_F(CentreLineDialog, ListsTheAxesAndShowsTheStationsOfTheOneChosen) {
    frmSelectCentreLine dialog(list, nullptr);
    dialog.SetFileName("AXIS.D40");
    dialog.Load();
    dialog.Activate();
    // Three rows: slot 0 is not listed, and the repeated name keeps a row of its own.
    ASSERT_EQ(dialog.cmbCentreLine->count(), 3);
    EXPECT_EQ(dialog.cmbCentreLine->currentIndex(), 0);
    EXPECT_EQ(dialog.Label_Pk[0]->text(), "12.345");
    // Trailing zeros are dropped, so 370.0 shows as "370".
    EXPECT_EQ(dialog.Label_Pk[1]->text(), "370");
    dialog.cmbCentreLine->setCurrentIndex(1);
    EXPECT_EQ(dialog.Label_Pk[0]->text(), "1000");
    EXPECT_EQ(dialog.Label_Pk[1]->text(), "1300.1235") << "rounded to 4 decimals";
    // A name that comes back shows the stations of its first entry.
    dialog.cmbCentreLine->setCurrentIndex(2);
    // The third row was made from the entry with 5.0 and 6.0, yet the label shows 12.345, because
    // the stations are looked up by name and not by row.
    EXPECT_EQ(dialog.Label_Pk[0]->text(), "12.345");
    dialog.cmbCentreLine->clear();
    // Called directly, so the check does not depend on the emptied combo box sending a signal.
    // With nothing chosen, both labels fall back to dashes.
    dialog.ShowCentreLineInfo();
    EXPECT_EQ(dialog.Label_Pk[0]->text(), "----");
    EXPECT_EQ(dialog.Label_Pk[1]->text(), "----");
    EXPECT_EQ(dialog.Units[0]->text(), "m");
    EXPECT_EQ(dialog.windowTitle(), "Centre line");
}

// Plan wording when the extension ends in "40", gradient wording otherwise.
TEST_F(CentreLineDialog, WordingFollowsTheFilesExtension) {
    const struct {
        const char* file;
        const char* description;
        const char* frame;
        const char* start;
    } cases[] = {
        {"AXIS.D40", "The file AXIS.D40 holds more than one plan.", "plan", "Plan start"},
        {"axis.040", "The file axis.040 holds more than one plan.", "plan", "Plan start"},
        {"AXIS.021", "The file AXIS.021 holds more than one gradient.", "gradient", "Gradient start"},
        {"AXIS.TXT", "The file AXIS.TXT holds more than one gradient.", "gradient", "Gradient start"},
    };
    // A fresh dialog for each file, with the name set before Load and Activate, since both the
    // description and the choice of wording depend on it.
    for (const auto& c : cases) {
        frmSelectCentreLine dialog(list, nullptr);
        dialog.SetFileName(c.file);
        dialog.Load();
        dialog.Activate();
        EXPECT_EQ(dialog.lblDescription->text().toStdString(), c.description);
        EXPECT_EQ(dialog.frmCentreLine->title().toStdString(), c.frame);
        EXPECT_EQ(dialog.Label_Info[0]->text().toStdString(), c.start);
    }
}

// Modal, owned by the wizard window and centred on it, with the arrow
// cursor; Esc and closing do nothing, OK answers the axis in the list.
TEST_F(CentreLineDialog, OnlyOkEndsTheModalDialog) {
    OwnerWindow owner;
    owner.setGeometry(100, 100, 640, 480);
    owner.show();
    bool bChecked = false;
    // The callback runs while ChooseCentreLine is still waiting on the open dialog, so it has to
    // end with the click on OK for that call to return.
    Cavik::clsCentreLineDialogChooser chooser([&](frmSelectCentreLine& dialog) {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.parentWidget(), &owner);
        // Frame geometry counts the window borders in; 4 pixels of slack are allowed.
        EXPECT_NEAR(dialog.frameGeometry().center().x(), owner.frameGeometry().center().x(), 4);
        EXPECT_NEAR(dialog.frameGeometry().center().y(), owner.frameGeometry().center().y(), 4);
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        // An ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // QWidget::close answers false when the widget refuses the close event.
        EXPECT_FALSE(dialog.close());
        EXPECT_TRUE(dialog.isVisible()) << "Esc and close leave it open";
        // Row 1 is entry 2, as slot 0 has no row, so the answer expected below is the name "2".
        dialog.cmbCentreLine->setCurrentIndex(1);
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        // Set last, so the check after the call proves that the callback ran to its end and was
        // not left early by the ASSERT.
        bChecked = true;
    });
    const std::optional<std::string> chosen = chooser.ChooseCentreLine(list, "AXIS.040", &owner);
    EXPECT_TRUE(bChecked);
    EXPECT_EQ(chosen, std::optional<std::string>("2"));
    // Qt stacks override cursors; null here means that the one set for the dialog was taken off
    // again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The program runs Cavik's own values and, before its window, puts the dialog
// in place as the chooser the readers ask.
TEST_F(CentreLineDialog, TheProgramsDefinitionPutsTheDialogInPlace) {
    const TConverterDef def = Cavik::ProgramDef();
    const TConverterDef plain = Cavik::ConverterDef();
    EXPECT_EQ(def.values.eType, plain.values.eType);
    EXPECT_EQ(def.values.sName, plain.values.sName);
    EXPECT_EQ(def.sFilter1, plain.sFilter1);
    EXPECT_TRUE(def.makeOwnHook);
    EXPECT_FALSE(plain.installDialogs) << "the readers' library has no dialog";
    ASSERT_TRUE(def.installDialogs);
    // Emptied first, so a dialog found afterwards can only have come from installDialogs.
    Cavik::EntryCavik::SetCentreLineChooser(nullptr);
    def.installDialogs();
    // The cast gives null both for no chooser and for one of another type, so one check covers
    // both.
    EXPECT_NE(dynamic_cast<Cavik::clsCentreLineDialogChooser*>(Cavik::EntryCavik::CentreLineChooser()), nullptr);
    // The chooser is reached through static calls and outlives this test, so it is cleared for the
    // tests that follow.
    Cavik::EntryCavik::SetCentreLineChooser(nullptr);
}

}  // namespace
