/*
 * Shows a modal dialog with the axes found in a record file and answers the name of the one
 * selected. ChooseCentreLine drives it in a fixed order: the file name is set, Load fills the
 * combo box and the general texts, Activate rewrites those texts for the file, and exec waits for
 * the user. Each change of selection looks the axis up in the list again to show its start and end
 * stations. InstallCentreLineDialog hands the chooser to EntryCavik, through which the record
 * readers reach it.
 */
#include "importers/cavik/qt/frmSelectCentreLine.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"

namespace Cavik {

namespace {

// The window's layout was given in twips: 15 to a pixel.
QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

QString Token(const char* sToken) { return QString::fromStdString(AppModel().GetToken(sToken)); }

QString StationText(double d) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Rounds to four decimals, then prints no more digits than needed: 12.30004 shows as 12.3,
    // with the decimal sign of the locale.
    return locale.toString(std::round(d * 10000.0) / 10000.0, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

frmSelectCentreLine::frmSelectCentreLine(const Entry::TAxisList& list, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_list(list) {
    setObjectName("frmSelectCentreLine");
    setModal(true);
    // 4755 by 3435 twips make 317 by 229 pixels.
    setFixedSize(4755 / 15, 3435 / 15);
    // Every widget gets a parent here, and Qt deletes it together with that parent.
    lblDescription = new QLabel(this);
    lblDescription->setObjectName("lblDescription");
    lblDescription->setGeometry(Twips(120, 240, 4455, 855));
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    frmCentreLine = new QGroupBox(this);
    frmCentreLine->setObjectName("frmCentreLine");
    frmCentreLine->setGeometry(Twips(120, 1320, 4455, 1575));
    cmbCentreLine = new QComboBox(frmCentreLine);
    cmbCentreLine->setObjectName("cmbCentreLine");
    cmbCentreLine->setGeometry(Twips(120, 360, 3735, 315));
    const int tops[2] = {840, 1200};
    const int infoWidths[2] = {2535, 2655};
    // Index 0 is the row of the start station and index 1 that of the end station, in all three
    // label arrays.
    for (int i = 0; i < 2; ++i) {
        Label_Info[i] = new QLabel(frmCentreLine);
        Label_Info[i]->setGeometry(Twips(120, tops[i], infoWidths[i], 255));
        Label_Pk[i] = new QLabel(frmCentreLine);
        Label_Pk[i]->setGeometry(Twips(2880, tops[i], 975, 255));
        Label_Pk[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Units[i] = new QLabel("m", frmCentreLine);
        Units[i]->setGeometry(Twips(4080, tops[i], 255, 255));
    }
    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setGeometry(Twips(3600, 3000, 975, 375));
    btnOk->setDefault(true);
    connect(cmbCentreLine, &QComboBox::currentIndexChanged, this, [this](int) { ShowCentreLineInfo(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { accept(); });
}

// A close request from the window system is refused, so the dialog stays open.
void frmSelectCentreLine::closeEvent(QCloseEvent* event) { event->ignore(); }

void frmSelectCentreLine::FillCentreLines() {
    // Clearing and filling the combo box change its current index; without the blocker
    // ShowCentreLineInfo would run on a half-filled list. It is called once below instead.
    const QSignalBlocker block(cmbCentreLine);
    cmbCentreLine->clear();
    // Index 0 holds no axis. The second test keeps the loop inside Entries should nCount be
    // larger.
    for (int32_t i = 1; i <= m_list.nCount && static_cast<std::size_t>(i) < m_list.Entries.size(); ++i)
        cmbCentreLine->addItem(QString::fromStdString(m_list.Entries[static_cast<std::size_t>(i)].sName));
    if (cmbCentreLine->count() > 0) cmbCentreLine->setCurrentIndex(0);
    ShowCentreLineInfo();
    cmbCentreLine->setFocus();
}

void frmSelectCentreLine::ShowCentreLineInfo() {
    const std::string sName = cmbCentreLine->currentText().toStdString();
    for (int32_t i = 1; i <= m_list.nCount && static_cast<std::size_t>(i) < m_list.Entries.size(); ++i) {
        const Entry::TAxisInfo& axis = m_list.Entries[static_cast<std::size_t>(i)];
        // The name is enough to find the entry, since the search refuses a file in which an axis
        // starts again.
        if (axis.sName != sName) continue;
        Label_Pk[0]->setText(StationText(axis.dStart));
        Label_Pk[1]->setText(StationText(axis.dEnd));
        return;
    }
    Label_Pk[0]->setText("----");
    Label_Pk[1]->setText("----");
}

// Texts are set with their {0} and {1} marks still in place; Activate fills these in.
void frmSelectCentreLine::Load() {
    FillCentreLines();
    setWindowTitle(Token("LBL_CENTRELN_TITLE"));
    lblDescription->setText(Token("LBL_CENTRELN_DESC"));
    frmCentreLine->setTitle(Token("LBL_CENTRELN_CENTRELN"));
    Label_Info[0]->setText(Token("LBL_CENTRELN_START"));
    Label_Info[1]->setText(Token("LBL_CENTRELN_END"));
}

void frmSelectCentreLine::Activate() {
    // The extension decides the wording: "040" or "D40" is a plan file, and anything else is
    // described as a profile. SetFileName must therefore have been called before.
    const bool bPlan = ST::GetFileExtension(m_sFileName).ends_with("40");
    const QString sWhat = Token(bPlan ? "LBL_CENTRELN_HZALG" : "LBL_CENTRELN_VTALG");
    const QString sWord = Token(bPlan ? "LBL_CENTRELN_HZ" : "LBL_CENTRELN_VT");
    // Fetched afresh, so the marks are there to replace even if Activate runs again.
    QString sDescription = Token("LBL_CENTRELN_DESC");
    sDescription.replace("{0}", QString::fromStdString(m_sFileName)).replace("{1}", sWhat);
    lblDescription->setText(sDescription);
    frmCentreLine->setTitle(sWhat);
    Label_Info[0]->setText(Token("LBL_CENTRELN_START").replace("{0}", sWord));
    Label_Info[1]->setText(Token("LBL_CENTRELN_END").replace("{0}", sWord));
    cmbCentreLine->setFocus();
}

std::optional<std::string> clsCentreLineDialogChooser::ChooseCentreLine(const Entry::TAxisList& list,
                                                                        const std::string& sFileName,
                                                                        IfrmWizard* owner) {
    // Null when there is no owner or it is not a widget; the dialog then has no parent and is not
    // centred by the code below.
    QWidget* parent = dynamic_cast<QWidget*>(owner);
    frmSelectCentreLine dialog(list, parent);
    dialog.SetFileName(sFileName);
    dialog.Load();
    dialog.Activate();
    if (parent) {
        // For a frame at left 100 and 800 wide, the 317 pixel dialog starts at 100 + 400 - 158 =
        // 342.
        const QRect frame = parent->frameGeometry();
        dialog.move(frame.left() + frame.width() / 2 - dialog.width() / 2,
                    frame.top() + frame.height() / 2 - dialog.height() / 2);
    }
    // exec blocks, so the hook is queued and runs from the dialog's own event loop.
    if (m_onShown) QTimer::singleShot(0, &dialog, [this, &dialog] { m_onShown(dialog); });
    // Override cursors stack: the arrow covers a wait cursor set earlier, and the restore after
    // exec brings that one back.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    dialog.exec();
    QApplication::restoreOverrideCursor();
    // Without a change by the user this is the first axis, which FillCentreLines preselects.
    return dialog.cmbCentreLine->currentText().toStdString();
}

// Ownership of the chooser passes to EntryCavik. An empty onShown is allowed, as it is tested
// before use.
void InstallCentreLineDialog(clsCentreLineDialogChooser::ShownHook onShown) {
    EntryCavik::SetCentreLineChooser(std::make_unique<clsCentreLineDialogChooser>(std::move(onShown)));
}

}  // namespace Cavik
