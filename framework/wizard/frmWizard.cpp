/*
 * Builds a converter's wizard window and moves the user through a list of page ids, calling a hook
 * object as pages are entered and left. Load must run first: it creates the hook, whose factory
 * may add pages, and then shows the first page. A forward move asks the hook whether the current
 * page may be left, then lets it prepare the next page before the tab and the buttons change.
 * Moves share the list position, the busy flag and the progress panel's state, and the button
 * handlers check these before acting. Finish, Cancel and the close box all release the hook first
 * and then record an exit code and emit Finished.
 */
#include "framework/wizard/frmWizard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/alignment/CAligmentCheck.h"
#include "framework/core/API.h"
#include "framework/core/clsAppModel.h"
#include "framework/landxml/CLandXML.h"
#include "framework/pages/ctlExporting.h"
#include "framework/pages/ctlFiles.h"
#include "framework/pages/ctlImporting.h"
#include "framework/pages/ctlJobType.h"
#include "framework/pages/ctlPreferences.h"
#include "framework/pages/ctlProgress.h"
#include "framework/pages/ctlResult.h"
#include "framework/pages/ctlSelectStrLns.h"
#include "framework/wizard/clsWizard.h"
#include "platform/SystemValues.h"
#include "platform/Ui.h"

namespace {

QString Tok(const char* token) { return QString::fromStdString(AppModel().GetToken(token)); }

// A button caption with an Alt mnemonic on the given letter (or on its first
// letter when the language's text lacks it); a text that has one keeps it.
QString WithMnemonic(QString text, QChar letter) {
    if (text.contains('&')) return text;
    // The search ignores case and takes the first hit: "Continue" with 'N' becomes "Co&ntinue".
    // "Weiter" has no n, so the loop below stops at its first letter and gives "&Weiter".
    qsizetype at = text.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at < 0) {
        for (at = 0; at < text.size() && !text[at].isLetter(); ++at) {
        }
        // A text without letters, the empty one included, comes back unchanged.
        if (at == text.size()) return text;
    }
    return text.insert(at, '&');
}

// The window's icon: a road bending across a survey grid, drawn here.
QIcon DrawnIcon() {
    QIcon icon;
    // Each size is drawn afresh instead of scaled. The drawing is laid out on a 16 by 16 grid and
    // u is the pixels per grid unit: at size 32, u is 2 and the grid lines fall at 8, 16 and 24.
    for (int size : {16, 32, 48, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const double u = size / 16.0;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(38, 92, 66));
        p.drawRoundedRect(QRectF(0.5 * u, 0.5 * u, 15 * u, 15 * u), 2.5 * u, 2.5 * u);
        // The line width never drops below one pixel: size 16 would give 0.5 and gets 1, size 64
        // gets 2.
        p.setPen(QPen(QColor(255, 255, 255, 60), std::max(1.0, 0.5 * u)));
        for (int k = 1; k < 4; ++k) {
            p.drawLine(QPointF(4 * k * u, 1 * u), QPointF(4 * k * u, 15 * u));
            p.drawLine(QPointF(1 * u, 4 * k * u), QPointF(15 * u, 4 * k * u));
        }
        QPainterPath road(QPointF(2 * u, 14 * u));
        road.cubicTo(QPointF(7 * u, 13 * u), QPointF(6 * u, 4 * u), QPointF(14 * u, 2.5 * u));
        p.setPen(QPen(QColor(240, 200, 80), 3 * u, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(road);
        p.setPen(QPen(QColor(60, 60, 60), 0.8 * u, Qt::DashLine, Qt::RoundCap));
        p.drawPath(road);
        // The painter has to let go of the pixmap before the icon takes its copy.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// Ties a page id to the text tokens of its title and subtitle. Ids without a row, such as 6, are
// left to SetHeader, which then changes nothing.
struct THeader {
    int nPage;
    const char* sTitle;
    const char* sSubTitle;
};
constexpr THeader kHeaders[] = {
    {0, "LBL_JOB_TIT", "LBL_JOB_SUBTIT"}, {1, "LBL_FIL_TIT", "LBL_FIL_SUBTIT"},
    {3, "LBL_PRE_TIT", "LBL_PRE_SUBTIT"}, {4, "LBL_IMP_TIT", "LBL_IMP_SUBTIT"},
    {5, "LBL_EXP_TIT", "LBL_EXP_SUBTIT"}, {7, "LBL_SELECT_STRLN_TIT", "LBL_SELECT_STRLN_SUBTIT"},
};

// The hourglass for the length of a move.
class BusyCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
    // gives it on every way out of a move, exceptions included, and copying is barred because a
    // copy would restore twice.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

// Creates the widgets and wires the buttons, but there is no hook yet, so clicks have no effect
// until Load has run. The widgets are children of this window, directly or through a layout, and
// Qt deletes them with it.
frmWizard::frmWizard(QWidget* parent) : QWidget(parent) {
    setObjectName("frmWizard");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    frTitle = new QFrame(this);
    frTitle->setObjectName("frTitle");
    // Without this the white set in the palette below would not be painted behind the labels.
    frTitle->setAutoFillBackground(true);
    QPalette pal = frTitle->palette();
    pal.setColor(QPalette::Window, Qt::white);
    frTitle->setPalette(pal);
    frTitle->setFrameShape(QFrame::StyledPanel);
    lblTitle = new QLabel(frTitle);
    lblTitle->setObjectName("lblTitle");
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblSubTitle = new QLabel(frTitle);
    lblSubTitle->setObjectName("lblSubTitle");
    lblSubTitle->setWordWrap(true);
    auto* titleLayout = new QVBoxLayout(frTitle);
    titleLayout->setContentsMargins(16, 10, 16, 10);
    titleLayout->addWidget(lblTitle);
    auto* subRow = new QHBoxLayout;
    subRow->addSpacing(16);
    subRow->addWidget(lblSubTitle, 1);
    titleLayout->addLayout(subRow);

    // Page area: the page stack with the progress panel in the same cell, on top.
    m_pageArea = new QWidget(this);
    auto* area = new QGridLayout(m_pageArea);
    area->setContentsMargins(8, 8, 8, 8);
    SSTabWizard = new QStackedWidget(m_pageArea);
    SSTabWizard->setObjectName("SSTabWizard");
    m_jobType = new ::ctlJobType;
    m_files = new ::ctlFiles;
    m_preferences = new ::ctlPreferences;
    m_importing = new ::ctlImporting;
    m_exporting = new ::ctlExporting;
    m_result = new ::ctlResult;
    m_selectStrLn = new ::ctlSelectStrLns;
    m_jobType->setObjectName("ctlJobType");
    m_files->setObjectName("ctlFiles");
    m_preferences->setObjectName("ctlPreferences");
    m_importing->setObjectName("ctlImporting");
    m_exporting->setObjectName("ctlExporting");
    m_result->setObjectName("ctlResult");
    m_selectStrLn->setObjectName("ctlSelectStrLn");
    // Page ids are not stack indexes: id 2 has no control, so id 3 sits at index 2. Lookups
    // therefore go through m_tabs.
    const std::pair<int, QWidget*> tabs[] = {{0, m_jobType},   {1, m_files},  {3, m_preferences}, {4, m_importing},
                                             {5, m_exporting}, {6, m_result}, {7, m_selectStrLn}};
    for (const auto& [id, w] : tabs) {
        SSTabWizard->addWidget(w);
        m_tabs[id] = w;
    }
    m_files->SetJobTypePage(m_jobType);
    // A group number of 0 or more picks a report by index; a negative one looks it up by text and
    // key. The unit is read at each call, so a later change in the preferences counts.
    m_importing->SetReportSource([this](const std::string& sKey, const std::string& sText, int nGroup) {
        // Lengths in the job's unit: the headings say which.
        return nGroup >= 0 ? CAligmentCheck::GetCheckReportByIndex(
                                 nGroup, m_preferences->GetLinearUnitsSelected().toStdString())
                           : CAligmentCheck::GetCheckReport(sText, sKey);
    });
    area->addWidget(SSTabWizard, 0, 0);
    m_progress = new ::ctlProgress(m_pageArea);
    m_progress->setObjectName("ctlProgress");
    m_progress->setToolTip("Progress");
    area->addWidget(m_progress, 0, 0);

    frButtons = new QGroupBox(this);
    frButtons->setObjectName("frButtons");
    cmdBack = new QPushButton("Back", frButtons);
    cmdNext = new QPushButton("Next", frButtons);
    cmdCancel = new QPushButton("Cancel", frButtons);
    cmdBack->setObjectName("cmdBack");
    cmdNext->setObjectName("cmdNext");
    cmdCancel->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout(frButtons);
    buttons->addStretch(1);
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdNext);
    buttons->addSpacing(12);
    buttons->addWidget(cmdCancel);
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Enter moves on (keyPressEvent), as the default button of a dialog would.
    cmdNext->setDefault(true);
    setWindowIcon(DrawnIcon());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(frTitle);
    layout->addWidget(m_pageArea, 1);
    layout->addWidget(frButtons);
    // 8865 x 6975 twips at 96 dpi.
    resize(591, 465);
}

frmWizard::~frmWizard() {
    // A window destroyed without Finish or the close box (tests) releases its
    // hook like Cancel: nothing is saved.
    if (m_hook) Unload(false);
}

void frmWizard::Load(const HookFactory& makeHook) {
    m_progress->hide();
    m_progress->SetShowCancel(false);
    // The list must hold the job type page before the factory runs, because AddPage appends behind
    // it.
    m_pages.assign(1, ePageJobType);
    m_nPosition = 0;
    if (makeHook) m_hook = makeHook(*this);
    if (!m_hook) Err::Raise(91, "Object variable or With block variable not set", "frmWizard.Load");
    UpdateText();
    ShowFirstPage();
}

// The order of calls is the order of the pages, and the last one added becomes the page with
// Finish.
void frmWizard::AddPage(ePage nPage) { m_pages.push_back(nPage); }

IctlFiles& frmWizard::ctlFiles() { return *m_files; }

IctlSelectStrLns& frmWizard::ctlSelectStrLn() { return *m_selectStrLn; }

// An id without a row in kHeaders leaves the earlier title and subtitle standing.
void frmWizard::SetHeader(int nPage) {
    for (const THeader& h : kHeaders) {
        if (h.nPage != nPage) continue;
        lblTitle->setText(Tok(h.sTitle));
        lblSubTitle->setText(Tok(h.sSubTitle));
        return;
    }
}

void frmWizard::ShowProgress(bool bShow) {
    m_progress->setVisible(bShow);
    // The panel shares its grid cell with the page stack, so it has to be lifted above it.
    if (bShow) m_progress->raise();
    // The page below must not take clicks while the panel covers it.
    SSTabWizard->setEnabled(!bShow);
}

// Asks for the panel's own hidden flag and not isVisible, which would also be false whenever the
// window itself is not on screen.
bool frmWizard::ProgressShown() const { return !m_progress->isHidden(); }

int frmWizard::CurrentPage() const {
    return m_nPosition >= 0 && m_nPosition < static_cast<int>(m_pages.size()) ? m_pages[m_nPosition] : -1;
}

// Goes by the control on display, whereas CurrentPage goes by the position in the list. The two
// can differ in the middle of a move, when the position has advanced and the tab has not.
int frmWizard::ShownPage() const {
    for (const auto& [id, w] : m_tabs)
        if (SSTabWizard->currentWidget() == w) return id;
    return -1;
}

// Puts Next on cmdNext whatever the page, so UpdateButtons has to run afterwards for Finish to
// appear on the last page.
void frmWizard::UpdateText() {
    frButtons->setTitle(QString("  %1.%2.%3  ")
                            .arg(Platform::VersionMajor())
                            .arg(Platform::VersionMinor())
                            .arg(Platform::VersionRevision()));
    setWindowTitle(QString::fromStdString(AppModel().ConverterInfo().sName));
    cmdBack->setText(WithMnemonic(Tok("BT_BACK"), 'B'));
    cmdNext->setText(WithMnemonic(Tok("BT_NEXT"), 'N'));
    cmdCancel->setText(WithMnemonic(Tok("BT_CANCEL"), 'C'));
    m_jobType->UpdateText();
    m_files->UpdateText();
    m_preferences->UpdateText();
    m_importing->UpdateText();
    m_exporting->UpdateText();
    m_progress->UpdateText();
}

void frmWizard::ShowTab(int nPage) {
    const auto it = m_tabs.find(nPage);
    if (it == m_tabs.end()) return;
    SSTabWizard->setCurrentWidget(it->second);
    // The keyboard starts on the page's first field.
    QWidget* page = it->second;
    // The focus chain is a ring through the whole window, so widgets outside the page are skipped
    // and the walk ends on coming back to the page. Visibility is tested relative to the page,
    // which also works before the window is shown.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w)) continue;
        if (w->isEnabled() && w->isVisibleTo(page) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

void frmWizard::keyPressEvent(QKeyEvent* event) {
    // The keys of a wizard dialog: Enter is Next (or Finish), or the focused
    // button; Esc is Cancel. Fields that use Enter themselves keep it.
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        // A focused button other than Next takes Enter, so with Back focused Enter goes back. A
        // hidden or disabled one does not count, and the key falls through to Next.
        if (button && button != cmdNext && button->isVisible() && button->isEnabled())
            button->click();
        else if (cmdNext->isEnabled())
            cmdNext_Click();
        event->accept();
        return;
    }
    // On the last page UpdateButtons hides Cancel, and Esc then does nothing here.
    if (key == Qt::Key_Escape && cmdCancel->isVisible() && cmdCancel->isEnabled()) {
        cmdCancel_Click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Returns the hook's answer, where false asks to pass over the page. An exception is reported and
// thrown on, since the callers recover differently: GoNextPage returns to the old page,
// ShowFirstPage shows the page anyway.
bool frmWizard::CallIntro(int nPage) {
    try {
        return m_hook->IntroPage(nPage);
    } catch (...) {
        // A panel left up by the failed work would keep the button handlers and the close box
        // blocked.
        ShowProgress(false);
        API::ReportCurrentException(clsWizard::ProcedureName(nPage, true));
        throw;
    }
}

// Returns whether the page may be left; an exception is reported here and counts as no. With
// bAnswerUsed false the caller moves on regardless, so a refusal brings up no message.
bool frmWizard::CallExit(int nPage, bool bAnswerUsed) {
    bool bAnswer = false;
    if (m_controller) m_controller->BeginLeave();
    try {
        bAnswer = m_hook->ExitPage(nPage);
    } catch (...) {
        ShowProgress(false);
        API::ReportCurrentException(clsWizard::ProcedureName(nPage, false));
        return false;
    }
    // The general message appears only if the controller says none was shown during this leave, so
    // the user does not get two for one refusal.
    if (!bAnswer && bAnswerUsed && !(m_controller && m_controller->LeaveShowedMessage()))
        Platform::ShowMessage(AppModel().GetToken("MSG_CANNOT_LEAVE_PAGE"), Platform::MsgIcon::Exclamation);
    return bAnswer;
}

void frmWizard::ShowFirstPage() {
    BusyCursor busy;
    // With a single job type there is nothing to choose, so the wizard starts at the second entry
    // of the list. If the hook added no pages, the next line falls back to the first.
    m_nPosition = AppModel().ConverterInfo().nJobTypesNumber == 1 ? 1 : 0;
    if (m_nPosition >= static_cast<int>(m_pages.size())) m_nPosition = 0;
    bool bShown = false;
    try {
        bShown = CallIntro(m_pages[m_nPosition]);
    } catch (...) {
        bShown = true;  // reported; the page is shown as it stands
    }
    if (bShown) {
        ShowTab(m_pages[m_nPosition]);
        UpdateButtons();
    }
}

void frmWizard::UpdateButtons() {
    // Here the number is compared with a page id, while ShowFirstPage uses it as a list position.
    // The two agree as long as page id 1 stands second in the list.
    const int nFirst = AppModel().ConverterInfo().nJobTypesNumber == 1 ? 1 : 0;
    const int nId = CurrentPage();
    if (nId == nFirst) {
        cmdBack->setEnabled(false);
        cmdNext->setEnabled(true);
        cmdNext->setText(WithMnemonic(Tok("BT_NEXT"), 'N'));
    } else if (nId == m_pages.back()) {
        cmdBack->setEnabled(true);
        cmdNext->setEnabled(true);
        cmdNext->setText(WithMnemonic(Tok("BT_FINISH"), 'F'));
        cmdCancel->setVisible(false);
    } else {
        cmdBack->setEnabled(true);
        cmdNext->setEnabled(true);
        cmdNext->setText(WithMnemonic(Tok("BT_NEXT"), 'N'));
        cmdCancel->setVisible(true);
    }
}

void frmWizard::cmdNext_Click() {
    // The busy flag stops a second move from starting inside a running one, should events be
    // handled while the hook works.
    if (ProgressShown() || m_bBusy || m_exitCode || !m_hook) return;
    if (m_nPosition < static_cast<int>(m_pages.size()) - 1) {
        GoNextPage();
        return;
    }
    // Finish.
    m_bBusy = true;
    // The answer is dropped: Finish ends the run with code 0 even if the hook refuses or fails.
    CallExit(m_pages.back(), false);
    m_bBusy = false;
    Unload(true);
    End(0);
}

void frmWizard::GoNextPage() {
    BusyCursor busy;
    m_bBusy = true;
    const int nFrom = m_nPosition;
    const bool bLeave = CallExit(m_pages[m_nPosition], true);
    if (bLeave) {
        const int nLast = static_cast<int>(m_pages.size()) - 1;
        try {
            ++m_nPosition;
            // One page at most is passed over. With pages 0, 1, 3, 4 and a false answer for 3, a
            // move from 1 lands on 4, whose own answer is ignored. The last page is shown even if
            // its intro says no.
            if (!CallIntro(m_pages[m_nPosition]) && m_nPosition < nLast) {
                ++m_nPosition;
                CallIntro(m_pages[m_nPosition]);
            }
        } catch (...) {
            // Reported by CallIntro: the wizard stays where it was.
            m_nPosition = nFrom;
            // The failed intro may already have changed the title, so the old page's header is put
            // back.
            SetHeader(m_pages[m_nPosition]);
        }
        ShowTab(m_pages[m_nPosition]);
        UpdateButtons();
    }
    m_bBusy = false;
}

void frmWizard::cmdBack_Click() {
    // The position test alone is not enough: with one job type the first page is at position 1,
    // and only the disabled button keeps the user from going back to page 0.
    if (ProgressShown() || m_bBusy || m_exitCode || !m_hook || m_nPosition == 0 || !cmdBack->isEnabled()) return;
    GoPreviousPage();
}

void frmWizard::GoPreviousPage() {
    BusyCursor busy;
    m_bBusy = true;
    // Going back calls the exit hook for the last page only, and its answer cannot stop the move.
    if (m_nPosition == static_cast<int>(m_pages.size()) - 1) CallExit(m_pages[m_nPosition], false);
    --m_nPosition;
    // No intro runs on the way back, so the header has to be set here.
    SetHeader(m_pages[m_nPosition]);
    ShowTab(m_pages[m_nPosition]);
    UpdateButtons();
    m_bBusy = false;
}

void frmWizard::cmdCancel_Click() {
    if (ProgressShown() || m_bBusy || m_exitCode || !m_hook) return;
    Unload(false);
    End(1223);
}

void frmWizard::closeEvent(QCloseEvent* event) {
    // Tests whether a code is present, not its value, so a finish with 0 counts as ended too.
    if (m_exitCode) {
        event->accept();
        return;
    }
    // Closing under long work would pull the controller away from it.
    if (ProgressShown() || m_bBusy || !m_hook) {
        event->ignore();
        return;
    }
    // Must be asked before Unload, which clears the controller pointer.
    const bool bExported = m_controller && m_controller->ExportSucceeded();
    Unload(true);
    End(bExported ? 0 : 1223);
    event->accept();
}

void frmWizard::Unload(bool bSaveSettings) {
    if (!m_hook) return;
    // Has to come before the hook is released, because that release is what saves the settings.
    if (!bSaveSettings && m_controller) m_controller->DiscardSettings();
    // The output file may still be open after a failed run.
    CLandXML::SetXmlFile(CLandXML::XmlFile());
    m_hook.reset();
    m_controller = nullptr;
}

void frmWizard::End(int nCode) {
    // The code is stored before the signal goes out, so a receiver can read ExitCode and later
    // clicks are ignored.
    m_exitCode = nCode;
    hide();
    emit Finished(nCode);
}
