/*
 * Shows one input-file row whose tick, path, option and buttons keep each other in step through Qt
 * signals. Typing, browsing, dropping or SetFilename all end in the path box's text, so
 * OnTextChanged sets the tick and the tick's own signal runs OnFileChecked. Click tells the
 * outside what happened: 1 for the tick, 2 for a mouse press in the path box, 3 for browsing, 4
 * for editing, 5 for the option. Separately, focus moving in or out of the row clears or sets the
 * red mark for a missing file. QApplication must exist before a row is built, since the
 * constructor connects to it.
 */
#include "framework/pages/ctlSelectFilename.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "framework/pages/PagesIcons.h"
#include "framework/pages/PagesText.h"
#include "platform/FileSystem.h"
#include "platform/Ui.h"

namespace {
// One runner serves all rows, held in a function-local static so it is constructed on first use.
// It starts empty, which makes Edit fall back to Platform::StartAndWait.
ctlSelectFilename::Runner& RunnerSlot() {
    static ctlSelectFilename::Runner runner;
    return runner;
}
}  // namespace

// Passing an empty Runner brings back the normal start through Platform::StartAndWait.
void ctlSelectFilename::SetRunner(Runner runner) { RunnerSlot() = std::move(runner); }

ctlSelectFilename::ctlSelectFilename(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlSelectFilename");
    chkFileName = new QCheckBox("FileName:", this);
    chkFileName->setObjectName("chkFileName");
    chkFileName->setFixedWidth(173);
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName("txtFileName");
    txtFileName->setAcceptDrops(true);
    // The filter sees presses, focus loss and drags before the line edit does, which lets the row
    // take dropped files itself instead of having them inserted as text.
    txtFileName->installEventFilter(this);
    cmdFileName = new QPushButton("...", this);
    cmdFileName->setObjectName("cmdFileName");
    cmdFileName->setFixedSize(25, 21);
    cmdEdit = new QPushButton(this);
    cmdEdit->setObjectName("cmdEdit");
    cmdEdit->setIcon(Pages::EditIcon());
    cmdEdit->setFixedSize(25, 21);
    cmdEdit->hide();
    chkOption = new QCheckBox("Option", this);
    chkOption->setObjectName("chkOption");
    chkOption->hide();

    // The edit button keeps its room so the rows' boxes line up.
    QSizePolicy sp = cmdEdit->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    cmdEdit->setSizePolicy(sp);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(3);
    grid->addWidget(chkFileName, 0, 0);
    grid->addWidget(txtFileName, 0, 1);
    grid->addWidget(cmdFileName, 0, 2);
    grid->addWidget(cmdEdit, 0, 3);
    auto* optLine = new QHBoxLayout;
    optLine->setContentsMargins(8, 0, 0, 0);
    optLine->addWidget(chkOption);
    grid->addLayout(optLine, 1, 0, 1, 4);
    // Only the path column stretches, so a wider row gives the extra room to the path.
    grid->setColumnStretch(1, 1);

    connect(chkFileName, &QCheckBox::toggled, this, &ctlSelectFilename::OnFileChecked);
    connect(txtFileName, &QLineEdit::textChanged, this, &ctlSelectFilename::OnTextChanged);
    connect(cmdFileName, &QPushButton::clicked, this, &ctlSelectFilename::Browse);
    connect(cmdEdit, &QPushButton::clicked, this, &ctlSelectFilename::Edit);
    // Toggles made by code count too: SetOptionValue, or unticking the file, emits Click(5)
    // whenever the option really changes.
    connect(chkOption, &QCheckBox::toggled, this, [this] { emit Click(5); });
    connect(qApp, &QApplication::focusChanged, this, &ctlSelectFilename::OnFocusChanged);
}

// Runs for ticks set by the user and by code alike, but only on a real change of state. Unticking
// also clears the option, so listeners then get Click(5) before Click(1).
void ctlSelectFilename::OnFileChecked(bool bTicked) {
    if (bTicked) {
        txtFileName->setEnabled(true);
    } else {
        txtFileName->setEnabled(false);
        if (chkOption->isChecked()) chkOption->setChecked(false);
    }
    // The red mark stands for a ticked path found missing; it goes with the tick.
    if (!bTicked && m_bMarkedMissing) SetBoxBackground(false);
    emit Click(1);
}

void ctlSelectFilename::OnTextChanged(const QString& s) {
    // Another path is no longer the one found missing.
    if (m_bMarkedMissing) SetBoxBackground(false);
    // setChecked signals only a change, so typing "ab" into an empty, unticked row emits Click(1)
    // once, at the "a". Clearing the text unticks the row and, through OnFileChecked, disables the
    // path box.
    chkFileName->setChecked(!s.isEmpty());
}

// Returning true consumes an event; everything else goes on to the line edit. Presses and focus
// changes are therefore only observed, while file drags are taken over.
bool ctlSelectFilename::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFileName) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                emit Click(2);
                break;
            case QEvent::FocusOut:
                // A row ticked by hand but left without a path loses its tick here, since no text
                // change would ever clear it.
                if (txtFileName->text().isEmpty()) chkFileName->setChecked(false);
                break;
            case QEvent::DragEnter: {
                auto* de = static_cast<QDragEnterEvent*>(event);
                // Drags without URLs, such as plain text, fall through to the line edit's own
                // handling.
                if (de->mimeData()->hasUrls()) {
                    de->acceptProposedAction();
                    return true;
                }
                break;
            }
            case QEvent::DragMove: {
                auto* de = static_cast<QDragMoveEvent*>(event);
                // Moves must be accepted as well as the entry, or the line edit would judge them
                // by its own rules and could refuse the drop.
                if (de->mimeData()->hasUrls()) {
                    de->acceptProposedAction();
                    return true;
                }
                break;
            }
            case QEvent::Drop: {
                auto* de = static_cast<QDropEvent*>(event);
                if (de->mimeData()->hasUrls()) {
                    QStringList paths;
                    for (const QUrl& url : de->mimeData()->urls())
                        if (url.isLocalFile()) paths << url.toLocalFile();
                    // Web addresses and other non-local URLs have been left out of the list. If
                    // nothing remains, DropFiles changes nothing, yet the drop is still consumed
                    // so the URL text does not land in the path box.
                    DropFiles(paths);
                    de->acceptProposedAction();
                    return true;
                }
                break;
            }
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ctlSelectFilename::DropFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    txtFileName->setText(paths.front());
}

void ctlSelectFilename::Browse() {
    Platform::FileDialogRequest req;
    req.eKind = Platform::FileDialogRequest::Kind::Open;
    req.sFilter = Pages::S(m_sFilter);
    req.nFilterIndex = m_nFilterIndex;
    const Platform::FileDialogAnswer ans = Platform::FileDialogs().Show(req);
    if (!ans.bCancelled && !ans.sPath.empty()) {
        // The filter picked in the dialog is remembered for the next Browse; a cancelled dialog
        // leaves both index and path alone.
        m_nFilterIndex = static_cast<int16_t>(ans.nFilterIndex);
        txtFileName->setText(Pages::Q(ans.sPath));
    }
    // Sent after a cancelled dialog too. When a new path ticks the row, Click(1) arrives before
    // this.
    emit Click(3);
}

void ctlSelectFilename::Edit() {
    // Emitted before the command and program are looked at, so a directly connected slot can still
    // set them for this very press.
    emit Click(4);
    // The command text only switches the button and this check; what gets started is m_editProgram
    // with m_editArgs.
    if (m_sEditCmd.isEmpty() || m_editProgram.empty()) return;
    // Works on a copy, so the row's path is not added to the stored options again at each press.
    std::vector<std::string> args = m_editArgs;
    args.push_back(Pages::S(txtFileName->text()));
    Platform::ProcessResult res;
    if (RunnerSlot())
        res = RunnerSlot()(m_editProgram, args);
    else
        res = Platform::StartAndWait(m_editProgram, args);
    // Focus left on the button would make Enter start the editor again; from
    // the row's path Enter presses the wizard's default button.
    if (window()->focusWidget() == cmdEdit) {
        // A disabled line edit cannot take the focus, so an unticked row passes it to the check
        // box.
        if (txtFileName->isEnabled())
            txtFileName->setFocus(Qt::OtherFocusReason);
        else
            chkFileName->setFocus(Qt::OtherFocusReason);
    }
    if (res.eOutcome == Platform::ProcessResult::Outcome::CouldNotStart) {
        std::string text = "The program " + m_editProgram.string() + " could not be started.";
        if (!res.sError.empty()) text += "\n" + res.sError;
        Platform::ShowMessage(text, Platform::MsgIcon::Exclamation);
    }
}

QString ctlSelectFilename::Filename() const { return txtFileName->text(); }
void ctlSelectFilename::SetFilename(const QString& s) { txtFileName->setText(s); }
// A disabled row counts as not checked while its tick stays as it was, so enabling the row again
// brings the old answer back.
bool ctlSelectFilename::Checked() const { return chkFileName->isChecked() && m_bEnabled; }
void ctlSelectFilename::SetChecked(bool b) { chkFileName->setChecked(b); }

// Switches the controls one by one and keeps the state in m_bEnabled, which is what Checked and
// Enabled go by; the row widget itself is not disabled.
void ctlSelectFilename::SetEnabled(bool b) {
    m_bEnabled = b;
    for (QWidget* w :
         {static_cast<QWidget*>(chkFileName), static_cast<QWidget*>(txtFileName), static_cast<QWidget*>(cmdFileName),
          static_cast<QWidget*>(chkOption), static_cast<QWidget*>(cmdEdit)})
        w->setEnabled(b);
}

void ctlSelectFilename::SetFileTitle(const QString& s) { chkFileName->setText(s); }
QString ctlSelectFilename::FileTitle() const { return chkFileName->text(); }

void ctlSelectFilename::SetEditCmd(const QString& s) {
    m_sEditCmd = s;
    cmdEdit->setVisible(!s.isEmpty());
}

void ctlSelectFilename::SetEditProgram(const std::filesystem::path& program, const std::vector<std::string>& args) {
    m_editProgram = program;
    m_editArgs = args;
}

void ctlSelectFilename::SetShowOption(bool b) {
    m_bShowOption = b;
    chkOption->setVisible(b);
}

bool ctlSelectFilename::OptionValue() const { return chkOption->isChecked(); }
void ctlSelectFilename::SetOptionValue(bool b) { chkOption->setChecked(b); }
void ctlSelectFilename::SetOptionCaption(const QString& s) { chkOption->setText(s); }
QString ctlSelectFilename::OptionCaption() const { return chkOption->text(); }

void ctlSelectFilename::SetBoxBackground(bool bMissing) {
    m_bMarkedMissing = bMissing;
    QPalette pal = txtFileName->palette();
    // The normal colour is taken from the row's own palette, because the box's palette may still
    // hold the red.
    pal.setColor(QPalette::Base, bMissing ? QColor(255, 0, 0) : palette().color(QPalette::Base));
    txtFileName->setPalette(pal);
}

void ctlSelectFilename::EnterFocus() { SetBoxBackground(false); }

void ctlSelectFilename::ExitFocus() {
    // Unticked rows are not looked up on disk, so a path kept in an unticked row is never marked.
    if (!chkFileName->isChecked()) return;
    SetBoxBackground(!Platform::FileExists(std::filesystem::path(Pages::S(txtFileName->text()))));
}

// Called for every focus change in the application. Moving from the path box to the browse button
// stays inside the row and does nothing. A null new widget, as when the application loses the
// focus, counts as leaving.
void ctlSelectFilename::OnFocusChanged(QWidget* oldW, QWidget* newW) {
    const bool wasIn = oldW && isAncestorOf(oldW);
    const bool isIn = newW && isAncestorOf(newW);
    if (isIn && !wasIn) EnterFocus();
    if (wasIn && !isIn) ExitFocus();
}
