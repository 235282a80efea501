/*
 * Runs the main window in which tunnel sections are listed, edited and given a design profile. The
 * data lives in doc; the table, the boxes and the profile list are views that get refilled from
 * it. A command takes the box texts, changes doc.rows and calls ShowRows, which ends in
 * gridChainages_Click to copy the selected row back into the boxes. The modified state is kept
 * nowhere but in the star at the end of the window title. Start has to follow the constructor,
 * since it fills the type list and sets the file name and title.
 */
#include "programs/tovin/frmChainages.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editors/tunnel/TovinSupport.h"
#include "framework/pages/ctlNumericText.h"
#include "platform/SystemValues.h"
#include "platform/Ui.h"
#include "programs/tovin/frmAbout.h"
#include "programs/tovin/TovinWidgets.h"
#include "programs/tovin/frmProfileEditor.h"

namespace {
using TovinWidgets::T;
// Document texts are std::string and are read as UTF-8 when they go into Qt texts.
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

frmChainages::frmChainages(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmChainages");
    auto* central = new QWidget(this);
    auto* lay = new QVBoxLayout(central);

    auto* frmTunnelSection = new QGroupBox(T("L_FRM_TUNNELSEC"), central);
    auto* hl = new QGridLayout(frmTunnelSection);
    for (int i = 0; i < 2; ++i) {
        txtProfile[i] = new QLineEdit(frmTunnelSection);
        txtProfile[i]->setObjectName(QString("txtProfile%1").arg(i + 1));
        // Label and box take grid columns i * 2 and i * 2 + 1: the name sits in 0 and 1, the
        // description in 2 and 3, and the type list follows in 4 and 5.
        hl->addWidget(new QLabel(T(i ? "L_PROF_DESC" : "L_PROF_NAME"), frmTunnelSection), 0, i * 2);
        hl->addWidget(txtProfile[i], 0, i * 2 + 1);
        // textEdited comes from typing, not from setText, so filling the boxes in Start or
        // SyncHeaderFromDoc does not mark the file modified.
        connect(txtProfile[i], &QLineEdit::textEdited, this, [this] { SetModified(true); });
    }
    cmbProfile = new QComboBox(frmTunnelSection);
    cmbProfile->setObjectName("cmbProfile");
    hl->addWidget(new QLabel(T("L_PROF_TYPE"), frmTunnelSection), 0, 4);
    hl->addWidget(cmbProfile, 0, 5);
    lay->addWidget(frmTunnelSection);

    auto* mid = new QHBoxLayout;
    auto* frmCh = new QGroupBox(T("L_FRM_CHAINAGES"), central);
    auto* cl = new QVBoxLayout(frmCh);
    // The seven columns are Cell(0) to Cell(6) of a row; ShowRows copies them by the same index.
    gridChainages = new QTableWidget(0, 7, frmCh);
    gridChainages->setObjectName("gridChainages");
    gridChainages->setHorizontalHeaderLabels(
        {T("CH_NAME"), "", T("CH_CH"), T("CH_ROTATION"), T("CH_HGTDIFF"), T("CH_OFFSET"), T("CH_SURFACE")});
    // Column 1 is hidden rather than left out, so that column, cell and box numbers stay equal. No
    // box is made for it.
    gridChainages->setColumnHidden(1, true);
    gridChainages->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridChainages->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be typed in: a row changes through AddOrEdit, where doc.MakeRow can still
    // refuse the texts.
    gridChainages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridChainages->verticalHeader()->setVisible(false);
    gridChainages->horizontalHeader()->setStretchLastSection(true);
    // Tab goes on to the boxes under the table, not through its cells.
    gridChainages->setTabKeyNavigation(false);
    TovinWidgets::FitColumnsToHeaders(gridChainages, 80);
    // Comes after the fit, which would otherwise overwrite it. A fitted width of 90 becomes 120,
    // one of 150 stays.
    gridChainages->setColumnWidth(0, std::max(gridChainages->columnWidth(0), 120));
    connect(gridChainages, &QTableWidget::itemSelectionChanged, this, [this] {
        m_bPicked = true;  // only the user's choice comes here; ShowRows blocks the signal
        gridChainages_Click();
    });
    cl->addWidget(gridChainages);
    entryRow = new TovinWidgets::EntryRow(gridChainages, frmCh);
    entryRow->onEnter = [this] { EnterInEntryRow(); };
    txtName = new QLineEdit(frmCh);
    txtName->setObjectName("txtChainage0");
    entryRow->Add(0, txtName);
    for (int i = 2; i <= 5; ++i) {
        txtChainage[i] = new ctlNumericText(frmCh);
        txtChainage[i]->setObjectName(QString("txtChainage%1").arg(i));
        txtChainage[i]->SetUnitVisible(false);
        txtChainage[i]->SetText("0");
        // Of the numeric boxes only number 2, the chainage, takes input; the other three just show
        // the selected row.
        if (i > 2) {
            txtChainage[i]->setEnabled(false);
            txtChainage[i]->TextBox()->setReadOnly(true);
        }
        entryRow->Add(i, txtChainage[i], txtChainage[i]->TextBox());
    }
    cl->addWidget(entryRow);
    // The buttons are picked by position below, so the order of these three tokens must match the
    // indices.
    const auto buttons = TovinWidgets::CommandRow(frmCh, cl, {"T_ADDCH", "T_EDITCH", "T_DELCH"});
    cmdAdd = buttons[0];
    cmdEdit = buttons[1];
    cmdDel = buttons[2];
    cmdAdd->setObjectName("cmdAdd");
    cmdEdit->setObjectName("cmdEdit");
    cmdDel->setObjectName("cmdDel");
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    mid->addWidget(frmCh, 3);

    auto* frmSurfaces = new QGroupBox(T("L_FRM_SURFACES"), central);
    auto* sl = new QVBoxLayout(frmSurfaces);
    lstSurfaces = new QListWidget(frmSurfaces);
    lstSurfaces->setObjectName("lstSurfaces");
    lstSurfaces->setAcceptDrops(true);
    lstSurfaces->viewport()->setAcceptDrops(true);
    // A scroll area gets its drag and drop events at the viewport, so the filter has to sit there
    // and not on the list itself.
    lstSurfaces->viewport()->installEventFilter(this);
    sl->addWidget(lstSurfaces);
    cmdAddSurf = new QPushButton("...", frmSurfaces);
    cmdAddSurf->setObjectName("cmdAddSurf");
    cmdAddSurf->setToolTip(T("T_EDITSURF"));
    connect(cmdAddSurf, &QPushButton::clicked, this, [this] { cmdAddSurf_Click(); });
    sl->addWidget(cmdAddSurf);
    mid->addWidget(frmSurfaces, 1);
    lay->addLayout(mid);
    setCentralWidget(central);

    QMenu* file = menuBar()->addMenu(T("L_MNU_FILE"));
    file->addAction(T("L_MNU_FNEW"), this, [this] { FileNew(); });
    file->addAction(T("L_MNU_FLOAD"), this, [this] { FileLoad(); });
    file->addAction(T("L_MNU_FSAVE"), this, [this] { FileSave(); });
    // Ctrl+S writes the named file without asking where.
    auto* quickSave = new QAction(this);
    quickSave->setShortcut(QKeySequence::Save);
    // This action is in no menu; adding it to the window is what makes its shortcut work.
    addAction(quickSave);
    connect(quickSave, &QAction::triggered, this, [this] { SaveToCurrentFile(); });
    file->addSeparator();
    file->addAction(T("L_MNU_FIMPORTLAYERS"), this, [this] { FileImport(); });
    file->addSeparator();
    // close() goes through closeEvent, so leaving by the menu asks about unsaved changes as well.
    file->addAction(T("L_MNU_FEXIT"), this, [this] { close(); });
    menuBar()->addAction(T("L_MNU_ABOUT"), this, [this] {
        frmAbout about(this);
        about.exec();
    });

    lblStatusBar = new QLabel(QString("  Tovin    %1").arg(Q(Platform::ProgramVersion())), this);
    lblStatusBar->setObjectName("lblStatusBar");
    statusBar()->addWidget(lblStatusBar, 1);
    resize(900, 520);
}

// Rebuilds the list because its length varies: two entries, or three with the horizontal type.
// Clearing loses the selection, so the old index is put back if it still exists. Index 2 with only
// two entries left falls back to 0, as does the -1 of a list that was empty.
void frmChainages::FillTypeList(bool bHorizontal) {
    const int keep = cmbProfile->currentIndex();
    cmbProfile->clear();
    cmbProfile->addItems({T("PROF_TYPE_VERT"), T("PROF_TYPE_PERP")});
    if (bHorizontal) cmbProfile->addItem(T("PROF_TYPE_HORZ"));
    cmbProfile->setCurrentIndex(keep >= 0 && keep < cmbProfile->count() ? keep : 0);
}

// Puts the window into its untitled state first and then loads the given file over it. With an
// empty sFile the Add button stays off until a library is loaded, imported or edited.
void frmChainages::Start(const std::string& sFile) {
    sFileName = Read_Language::GetToken("L_UNTITLED");
    txtProfile[0]->setText(T("L_PROF_NAME"));
    txtProfile[1]->setText(T("L_PROF_DESC"));
    txtName->setText(T("CH_NAME"));
    FillTypeList(false);
    cmbProfile->setCurrentIndex(0);
    ClearControls();
    doc.InitXmlDocuments(3);
    if (!sFile.empty()) {
        sFileName = sFile;
        m_bLoading = true;
        doc.LoadProfilesFromXml(sFile);
        m_bLoading = false;
        SyncHeaderFromDoc();
        // The profile list is filled before the rows, because ShowRows selects the first row and
        // looks up its profile in this list.
        ShowSurfaces();
        ShowRows(0);
        cmdAdd->setEnabled(true);
    }
    SetModified(false);
}

// Called from SaveTo, so until a save doc still holds the header it had before. A type list
// without a selection gives -1, which is stored as 0.
void frmChainages::SyncHeaderToDoc() {
    doc.sName = txtProfile[0]->text().toStdString();
    doc.sDesc = txtProfile[1]->text().toStdString();
    doc.nType = std::max(0, cmbProfile->currentIndex());
}

void frmChainages::SyncHeaderFromDoc() {
    txtProfile[0]->setText(Q(doc.sName));
    txtProfile[1]->setText(Q(doc.sDesc));
    // The list must have its final length before the type is selected. A type beyond the list,
    // such as 2 with two entries, leaves the choice made by FillTypeList.
    FillTypeList(doc.bHorizontalListed);
    if (doc.nType < cmbProfile->count()) cmbProfile->setCurrentIndex(doc.nType);
}

// Empties the views and switches the row commands off but leaves doc alone; callers reset or load
// the document themselves.
void frmChainages::ClearControls() {
    gridChainages->setRowCount(0);
    lstSurfaces->clear();
    cmdAdd->setEnabled(false);
    cmdEdit->setEnabled(false);
    cmdDel->setEnabled(false);
}

// IsModified looks at the last character, so nothing may be added after the mark. An untitled file
// reads "... - Untitled" and, once modified, "... - Untitled *", with the words of the chosen
// language.
QString frmChainages::Caption(bool bModified) const {
    return T("L_APP_TITTLE") + " - " + Q(sFileName) + (bModified ? " *" : "");
}

// Rebuilds the whole title from sFileName, so it must run after a change of the file name for the
// new name to show.
void frmChainages::SetModified(bool bModified) { setWindowTitle(Caption(bModified)); }

bool frmChainages::IsModified() const { return windowTitle().endsWith('*'); }

// Rebuilds the table from doc.rows and selects row nSelect, clamped to the rows there are, so
// callers may pass -1 or the index of a row just deleted. With no rows, Edit and Delete go off and
// the boxes keep their texts.
void frmChainages::ShowRows(int nSelect) {
    m_bPicked = false;
    // Filling and selecting would otherwise emit itemSelectionChanged, whose handler sets
    // m_bPicked as if the user had chosen the row.
    QSignalBlocker block(gridChainages);
    gridChainages->setRowCount(static_cast<int>(doc.rows.size()));
    for (int r = 0; r < static_cast<int>(doc.rows.size()); ++r)
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(Q(doc.rows[r].Cell(c)));
            item->setTextAlignment(Qt::AlignCenter);
            gridChainages->setItem(r, c, item);
        }
    const bool any = !doc.rows.empty();
    cmdEdit->setEnabled(any);
    cmdDel->setEnabled(any);
    if (any) {
        // With four rows left, a request for row 4 selects row 3 and a request for -1 selects row
        // 0.
        gridChainages->selectRow(std::clamp(nSelect, 0, gridChainages->rowCount() - 1));
        block.unblock();
        // The blocked signal did not run the handler, so the boxes are filled by a direct call,
        // which leaves m_bPicked false.
        gridChainages_Click();
    }
}

void frmChainages::ShowSurfaces() {
    lstSurfaces->clear();
    for (const TSurfaceItem& s : doc.surfaces) {
        auto* item = new QListWidgetItem(Q(s.sText), lstSurfaces);
        // The name is kept apart from the shown text, because rows refer to a profile by its name
        // and the list may show something else.
        item->setData(Qt::UserRole, Q(s.sName));
    }
    // Clearing the list dropped its selection; this finds the profile of the current row again.
    // Without a current row it does nothing.
    gridChainages_Click();
}

// The index is the table column. Entry 1 stays empty because the hidden column has no box, and the
// profile of column 6 comes from SelectedSurface.
std::array<std::string, 6> frmChainages::Boxes() const {
    std::array<std::string, 6> b;
    b[0] = txtName->text().toStdString();
    for (int i = 2; i <= 5; ++i) b[i] = txtChainage[i]->Text().toStdString();
    return b;
}

std::string frmChainages::SelectedSurface() const {
    QListWidgetItem* item = lstSurfaces->currentItem();
    // Being current is not enough: clearSelection leaves the current item in place, so a row
    // without a listed profile would otherwise be given the profile of the row shown before.
    if (!item || !item->isSelected()) return {};
    return item->data(Qt::UserRole).toString().toStdString();
}

// Builds a complete row first and puts it into doc.rows only when that succeeded, so an exception
// leaves the old rows as they were. An edit without a valid current row ends quietly.
void frmChainages::AddOrEdit(bool bEdit) {
    const int cur = gridChainages->currentRow();
    if (bEdit && (cur < 0 || cur >= static_cast<int>(doc.rows.size()))) return;
    try {
        std::array<std::string, 6> b = Boxes();
        // The rotation boxes are read-only: a new row is not rotated, and an
        // edited row keeps the texts it was read with (the boxes may not show
        // every text a file holds).
        if (bEdit) {
            b[3] = doc.rows[cur].sRotation;
            b[4] = doc.rows[cur].sHgtDiff;
            b[5] = doc.rows[cur].sOffset;
        } else {
            b[3] = b[4] = b[5] = "0";
        }
        // An edit passes its own row index and an addition passes -1, as no row exists for it yet.
        TSectionRow row = doc.MakeRow(b, SelectedSurface(), bEdit ? cur : -1);
        if (bEdit)
            doc.rows[cur] = std::move(row);
        else
            doc.rows.push_back(std::move(row));
    } catch (...) {
        Global::ShowCurrentError("GenerateElementString");
        // A refused row changes nothing: the mark stays as it was.
        return;
    }
    SetModified(true);
    // Sorting can move the new or edited row, so its old index is no longer valid; the selection
    // goes to the first row instead.
    doc.SortRows();
    ShowRows(0);
}

void frmChainages::cmdAdd_Click() { AddOrEdit(false); }

// Enter does not pass through the buttons, so their disabled state does not stop it. That is why
// the row range and the state of Add are tested here.
void frmChainages::EnterInEntryRow() {
    const int cur = gridChainages->currentRow();
    if (m_bPicked && cur >= 0 && cur < static_cast<int>(doc.rows.size()))
        cmdEdit_Click();
    else if (cmdAdd->isEnabled())
        cmdAdd_Click();
}
void frmChainages::cmdEdit_Click() { AddOrEdit(true); }

void frmChainages::cmdDel_Click() {
    const int cur = gridChainages->currentRow();
    // The index is checked before the question, so that the user is not asked about a row that
    // does not exist.
    if (cur < 0 || cur >= static_cast<int>(doc.rows.size())) return;
    if (Platform::ShowMessage(Read_Language::GetToken("Q_DELETECH"), Platform::MsgIcon::None,
                              Platform::MsgButtons::YesNo) != Platform::MsgAnswer::Yes)
        return;
    SetModified(true);
    doc.rows.erase(doc.rows.begin() + cur);
    // The row that moved up into this place is selected, or the new last one if the last row was
    // deleted.
    ShowRows(cur);
}

// Copies the current row into the boxes and selects its profile in the list. It runs for the
// user's choice as well as from ShowRows and ShowSurfaces, so it must not touch m_bPicked.
void frmChainages::gridChainages_Click() {
    const int cur = gridChainages->currentRow();
    if (doc.rows.empty() || cur < 0 || cur >= static_cast<int>(doc.rows.size())) return;
    const TSectionRow& r = doc.rows[cur];
    txtName->setText(Q(r.sName));
    // The boxes show what the row holds; the rows only hold checked texts.
    txtChainage[2]->SetText(Q(r.sSta));
    txtChainage[3]->SetText(Q(r.sRotation));
    txtChainage[4]->SetText(Q(r.sHgtDiff));
    txtChainage[5]->SetText(Q(r.sOffset));
    // A row whose profile is not in the list must end with nothing selected, not with the profile
    // of the previous row.
    lstSurfaces->clearSelection();
    for (int i = 0; i < lstSurfaces->count(); ++i)
        if (lstSurfaces->item(i)->data(Qt::UserRole).toString().toStdString() == r.sSurface) {
            lstSurfaces->setCurrentRow(i);
            lstSurfaces->item(i)->setSelected(true);
        }
}

// The editor works directly on the library inside doc, so after it closes the list is rebuilt
// whether changes were kept or dropped.
void frmChainages::cmdAddSurf_Click() {
    // The caption goes in without the star, because the editor appends its own text and its own
    // mark to it.
    frmProfileEditor editor(doc, Caption(false), this);
    editor.exec();
    doc.RefillSurfaceList();
    ShowSurfaces();
    cmdAdd->setEnabled(true);
    // Leaving with Yes marks the definition modified; without changes the
    // mark stays as it was.
    if (editor.KeptChanges()) SetModified(true);
}

bool frmChainages::AskSave() {
    if (!IsModified()) return true;
    // Only Yes and No let the caller go on; Cancel falls into the default branch and stops it.
    switch (Platform::ShowMessage(Read_Language::GetToken("Q_SAVEFILE"), Platform::MsgIcon::None,
                                  Platform::MsgButtons::YesNoCancel)) {
        case Platform::MsgAnswer::Yes:
            return FileSave();  // a cancelled or failed save counts as Cancel
        case Platform::MsgAnswer::No:
            return true;
        default:
            return false;
    }
}

bool frmChainages::FileNew() {
    // The question comes before anything is cleared, so Cancel leaves document and window as they
    // were.
    if (!AskSave()) return false;
    doc.InitXmlDocuments(3);
    doc.Clear();
    ClearControls();
    SetModified(false);
    return true;
}

// Asks about unsaved changes, then for a file, and touches the window only when both went through.
// Returns false on Cancel in either place and also when the file could not be read.
bool frmChainages::FileLoad() {
    if (!AskSave()) return false;
    const std::string path = TovinWidgets::ChooseFile(Platform::FileDialogRequest::Kind::Open, sFileName);
    if (path.empty()) return false;
    sFileName = path;
    ClearControls();
    const bool ok = doc.LoadProfilesFromXml(sFileName);
    // The window is empty after a failed read: it names no file.
    if (!ok) sFileName = Read_Language::GetToken("L_UNTITLED");
    SyncHeaderFromDoc();
    ShowSurfaces();
    ShowRows(0);
    cmdAdd->setEnabled(true);
    // Comes last, so that the title shows the final file name, including the untitled one after a
    // failed read.
    SetModified(false);
    return ok;
}

bool frmChainages::FileSave() {
    if (doc.rows.empty()) {
        Platform::ShowMessage(Read_Language::GetToken("M_NOTHINGTOSAVE"), Platform::MsgIcon::Information,
                              Platform::MsgButtons::OK);
        return true;  // nothing is lost: a question that asked may go on
    }
    const std::string path = TovinWidgets::ChooseFile(Platform::FileDialogRequest::Kind::Save, sFileName);
    if (path.empty()) return false;
    return SaveTo(path);
}

// The header boxes go into doc first, since saving writes from doc alone. If the save fails, the
// file name and the modified mark stay, and closing will ask again.
bool frmChainages::SaveTo(const std::string& sPath) {
    SyncHeaderToDoc();
    if (!doc.SaveProfilesToXml(sPath)) return false;
    sFileName = sPath;
    SetModified(false);
    return true;
}

bool frmChainages::SaveToCurrentFile() {
    // Without rows the call goes to FileSave for its message that there is nothing to save; an
    // untitled document goes there to be given a name.
    if (doc.rows.empty() || sFileName == Read_Language::GetToken("L_UNTITLED")) return FileSave();
    return SaveTo(sFileName);
}

void frmChainages::FileImport() {
    const std::string path = TovinWidgets::ChooseFile(Platform::FileDialogRequest::Kind::Open, "");
    if (path.empty()) return;
    doc.UpdateSurfaces(path);
    // The rows are shown again with the same selection, then ShowSurfaces rebuilds the list and
    // selects the profile of that row.
    ShowRows(gridChainages->currentRow());
    ShowSurfaces();
    cmdAdd->setEnabled(true);
    SetModified(true);
}

void frmChainages::DropOnList(const std::string& sPath) {
    doc.UpdateSurfaces(sPath);
    ShowRows(gridChainages->currentRow());
    ShowSurfaces();
    cmdAdd->setEnabled(true);
}

// Lets files be dropped on the profile list. Drags that carry URLs are accepted on entering and on
// each move; at the drop the first URL is used, and only if it is a local file.
bool frmChainages::eventFilter(QObject* o, QEvent* e) {
    if (o == lstSurfaces->viewport()) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            // Enter and move events both derive from QDropEvent, so one cast serves the two.
            auto* d = static_cast<QDropEvent*>(e);
            if (d->mimeData()->hasUrls()) {
                d->acceptProposedAction();
                return true;
            }
        } else if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            const QList<QUrl> urls = d->mimeData()->urls();
            if (!urls.isEmpty() && urls.first().isLocalFile()) {
                d->acceptProposedAction();
                DropOnList(urls.first().toLocalFile().toStdString());
            }
            // The drop ends here even when nothing was imported; otherwise the list would handle
            // it by itself.
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

// An ignored event keeps the window open, which is how Cancel or a failed save stops the program
// from closing.
void frmChainages::closeEvent(QCloseEvent* e) {
    if (AskSave())
        e->accept();
    else
        e->ignore();
}
