/*
 * Edits the library of design profiles: the upper table lists the profiles, the lower one the
 * lines and curves of the chosen profile, and a picture draws them. Attributes of a profile are
 * written to the library at once, while its elements are worked on in rows and go back through
 * SaveBoundElements when another profile is chosen or the editor closes. current names the profile
 * on screen and m_bound the one that rows belongs to; both must be cleared when their nodes go
 * away. A copy of the library taken at the first showing lets the user drop all changes on
 * closing.
 */
#include "programs/tovin/frmProfileEditor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/tunnel/TovinSupport.h"
#include "framework/core/ST.h"
#include "framework/pages/ctlNumericText.h"
#include "platform/Ui.h"
#include "programs/tovin/frmAbout.h"
#include "programs/tovin/TovinWidgets.h"
#include "programs/tovin/picElements.h"

namespace {
using TovinWidgets::T;
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
// True only for Yes; any other way of leaving the question counts as No.
bool Ask(const char* token) {
    return Platform::ShowMessage(Read_Language::GetToken(token), Platform::MsgIcon::None,
                                 Platform::MsgButtons::YesNo) == Platform::MsgAnswer::Yes;
}
// The column count follows from the headers. Cells are read-only, so that the tables change
// through the commands and stay in step with the library and with rows.
QTableWidget* MakeGrid(QWidget* parent, const QStringList& headers, const char* name) {
    auto* g = new QTableWidget(0, headers.size(), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(headers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    // Tab goes on to the next control, not through the cells.
    g->setTabKeyNavigation(false);
    return g;
}
// The row must already exist in the table, so callers set the row count or insert the row first.
// setItem replaces an earlier item and hands the new one to the table.
void SetRow(QTableWidget* g, int r, const std::vector<std::string>& cells) {
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
        auto* item = new QTableWidgetItem(Q(cells[c]));
        item->setTextAlignment(Qt::AlignCenter);
        g->setItem(r, c, item);
    }
}
}  // namespace

// Keeps a reference to the document, which must outlive the dialog. The tables are still empty
// after construction; showEvent fills them.
frmProfileEditor::frmProfileEditor(clsTunnelDoc& doc, const QString& sMainCaption, QWidget* owner)
    : QDialog(owner), m_doc(doc), m_sMainCaption(sMainCaption) {
    setObjectName("frmProfileEditor");
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    QMenu* file = menu->addMenu(T("L_MNU_FILE"));
    file->addAction(T("L_MNU_FNEW"), this, [this] { FileNew(); });
    file->addAction(T("L_MNU_FIMPORTLAYERS"), this, [this] { FileImport(); });
    file->addSeparator();
    file->addAction(T("L_MNU_FEXIT"), this, [this] { close(); });
    menu->addAction(T("L_MNU_ABOUT"), this, [this] {
        frmAbout about(this);
        about.exec();
    });
    lay->setMenuBar(menu);

    auto* top = new QHBoxLayout;
    auto* frmLayers = new QGroupBox(T("L_FRM_LAYERS"), this);
    auto* ll = new QVBoxLayout(frmLayers);
    gridLayers = MakeGrid(frmLayers, {T("LAYER_NAME"), T("LAYER_DESC"), T("LAYER_STATE")}, "gridLayers");
    // The layer boxes above the table, each over its column and labelled.
    layerRow = new TovinWidgets::EntryRow(gridLayers, frmLayers);
    layerRow->SetColumnWeights({3, 4, 3});
    const char* design[] = {"Profile1", "Description", "Proposed"};
    for (int i = 0; i < 3; ++i) {
        txtLayer[i] = new QLineEdit(design[i], frmLayers);
        txtLayer[i]->setObjectName(QString("txtLayer%1").arg(i));
        layerRow->Add(i, txtLayer[i]);
    }
    ll->addWidget(layerRow);
    const auto lbuttons = TovinWidgets::CommandRow(frmLayers, ll, {"T_ADDLAYER", "T_EDITLAYER", "T_DELLAYER"});
    cmdLayerAdd = lbuttons[0];
    cmdLayerEdit = lbuttons[1];
    cmdLayerDel = lbuttons[2];
    ll->addWidget(gridLayers);
    top->addWidget(frmLayers, 2);
    picture = new picElements(this);
    picture->setToolTip(T("T_PICELM"));
    top->addWidget(picture, 3);
    lay->addLayout(top, 1);

    frmElements = new QGroupBox(T("L_FRM_ELEMENTS"), this);
    auto* el = new QVBoxLayout(frmElements);
    gridElements = MakeGrid(frmElements,
                            {T("ELM_ID"), T("ELM_TYPE"), T("ELM_STARTX"), T("ELM_STARTY"), T("ELM_ENDX"), T("ELM_ENDY"),
                             T("ELM_DESC"), T("ELM_LENGTH"), T("ELM_RADIUS"), T("ELM_CENTERX"), T("ELM_CENTERY")},
                            "gridElements");
    el->addWidget(gridElements);
    // Each box under the column it fills, labelled by it; the columns keep
    // their places whichever boxes the element type shows.
    entryRow = new TovinWidgets::EntryRow(gridElements, frmElements);
    // One weight for each of the eleven columns, with the most room for the type and the
    // description, which hold words instead of numbers.
    entryRow->SetColumnWeights({4, 11, 9, 9, 9, 9, 15, 8, 8, 9, 9});
    entryRow->onEnter = [this] { EnterInEntryRow(); };
    txtElm0 = new QLineEdit("1", frmElements);
    txtElm0->setObjectName("txtElm0");
    entryRow->Add(0, txtElm0);
    cmbType = new QComboBox(frmElements);
    cmbType->setObjectName("cmbType");
    cmbType->addItems({T("ELM_TYPE_LINE"), T("ELM_TYPE_CURVE")});
    entryRow->Add(1, cmbType);
    for (int i = 2; i <= 10; ++i) {
        // Column 6 is the description and needs a plain text box. It has its own member, so loops
        // over txtElm must step over index 6.
        if (i == 6) {
            txtElm6 = new QLineEdit(frmElements);
            txtElm6->setObjectName("txtElm6");
            entryRow->Add(6, txtElm6);
            continue;
        }
        txtElm[i] = new ctlNumericText(frmElements);
        txtElm[i]->setObjectName(QString("txtElm%1").arg(i));
        txtElm[i]->SetUnitVisible(false);
        entryRow->Add(i, txtElm[i], txtElm[i]->TextBox());
    }
    el->addWidget(entryRow);
    const auto ebuttons = TovinWidgets::CommandRow(frmElements, el, {"T_ADDELM", "T_EDITELM", "T_DELELM"});
    cmdElementAdd = ebuttons[0];
    cmdElementEdit = ebuttons[1];
    cmdElementDel = ebuttons[2];
    lay->addWidget(frmElements, 1);
    lblStatusBar = new QLabel(this);
    lblStatusBar->setObjectName("lblStatusBar");
    lblStatusBar->setAlignment(Qt::AlignRight);
    lay->addWidget(lblStatusBar);

    connect(cmdLayerAdd, &QPushButton::clicked, this, [this] { cmdLayerAdd_Click(); });
    connect(cmdLayerEdit, &QPushButton::clicked, this, [this] { cmdLayerEdit_Click(); });
    connect(cmdLayerDel, &QPushButton::clicked, this, [this] { cmdLayerDel_Click(); });
    connect(cmdElementAdd, &QPushButton::clicked, this, [this] { cmdElementAdd_Click(); });
    connect(cmdElementEdit, &QPushButton::clicked, this, [this] { cmdElementEdit_Click(); });
    connect(cmdElementDel, &QPushButton::clicked, this, [this] { cmdElementDel_Click(); });
    // cellClicked comes from a click of the user; selectRow does not emit it. Methods that select
    // a row in code therefore call the click handler themselves.
    connect(gridLayers, &QTableWidget::cellClicked, this, [this] { gridLayers_Click(); });
    connect(gridElements, &QTableWidget::cellClicked, this, [this] {
        gridElements_Click();
        // Set here and not inside gridElements_Click, because that method also runs after a
        // profile is chosen or an element deleted, when the user has picked no row.
        m_bElementPicked = true;
    });
    connect(cmbType, &QComboBox::currentIndexChanged, this, [this] { cmbType_Click(); });
    connect(picture, &picElements::Pressed, this, [this](double x, double y, bool shift, bool ctrl) {
        DrawElements(x, y, ProfileView::ClickFactor(shift, ctrl));
    });
    connect(picture, &picElements::Moved, this, [this](double x, double y) {
        const QLocale loc;
        lblStatusBar->setText(loc.toString(x, 'f', 3) + " ; " + loc.toString(y, 'f', 3) + "        ");
    });
    cmbType->setCurrentIndex(0);
    // The list already stands at entry 0 after being filled, so setCurrentIndex reports no change
    // and the boxes have to be arranged by a direct call.
    cmbType_Click();
    resize(980, 640);
}

// The line and curve texts depend on the language, and the same texts stand in column 1 of rows.
// Code that tells a line from a curve compares with these and not with fixed words.
std::string frmProfileEditor::LineText() const { return S(cmbType->itemText(0)); }
std::string frmProfileEditor::CurveText() const { return S(cmbType->itemText(1)); }
bool frmProfileEditor::ArcMode() const { return cmbType->currentIndex() == 1; }

void frmProfileEditor::SetModified(bool bModified) {
    // The profile on screen is named in quotes, so that a name ending in "*"
    // is not taken for the modified mark.
    QString title = m_sMainCaption;
    // The name is read from the node each time, so the title is right only if current and its
    // attributes are set before this call.
    if (current.surf) title += " - " + T("CH_SURFACE") + " \"" + Q(Xml::Attr(current.surf, "name")) + "\"";
    setWindowTitle(title + (bModified ? " *" : ""));
}
// The closing quote after a profile name keeps a name such as "Arch*" from ending the title in a
// star.
bool frmProfileEditor::IsModified() const { return windowTitle().endsWith('*'); }

void frmProfileEditor::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Once per showing, so that No undoes everything done since it opened.
    if (m_bBackupTaken) return;
    m_bBackupTaken = true;
    // reset copies the whole library into the backup document, so later edits do not reach it. It
    // has to be done before the tables are filled and commands can run.
    m_backup.reset(m_doc.Library());
    RefreshCtrlsWithXmlDom("");
    SetModified(false);
}

void frmProfileEditor::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Factor 1 draws again around the stored centre without fitting, so a resize does not undo the
    // user's zoom by a new fit.
    DrawElements(dCentreX, dCentreY, 1);
}

// Kind 1 covers the commands on the chosen profile and the whole element frame; it also empties
// rows, even when enabling. Any other kind covers Edit and Delete for elements and clears the
// element boxes. Elements still to be kept must be saved before a call with kind 1, and boxes must
// be filled after a call with kind 2.
void frmProfileEditor::EnableControls(int nKind, bool bEnable) {
    if (nKind == 1) {
        cmdLayerEdit->setEnabled(bEnable);
        cmdLayerDel->setEnabled(bEnable);
        frmElements->setEnabled(bEnable);
        cmdElementAdd->setEnabled(bEnable);
        rows.clear();
        gridElements->setRowCount(0);
        cmdElementEdit->setEnabled(false);
        cmdElementDel->setEnabled(false);
        // Adding an element locks the start point boxes; another profile has to begin with them
        // open.
        txtElm[2]->setEnabled(true);
        txtElm[3]->setEnabled(true);
    } else {
        cmdElementEdit->setEnabled(bEnable);
        cmdElementDel->setEnabled(bEnable);
        txtElm0->clear();
        txtElm6->clear();
        for (int i = 2; i <= 10; ++i)
            if (txtElm[i]) txtElm[i]->SetEmpty();
    }
}

// Does nothing when no profile is chosen or when the chosen one could not be read, in which case
// m_bound is empty and differs from current. Otherwise the empty rows would replace whatever the
// profile holds.
void frmProfileEditor::SaveBoundElements() {
    // Only a table filled from the current profile is written back into it.
    if (current.surf && current.surf == m_bound) Elements::SaveElementsToXMLDom(current, rows, LineText());
}

// Rebuilds the whole dialog from the library, after importing sFile if one is given. A result of
// -1 from the import leaves the screen as it was. Unsaved elements are lost here, so FileImport
// saves them first.
void frmProfileEditor::RefreshCtrlsWithXmlDom(const std::string& sFile) {
    try {
        if (!sFile.empty() && m_doc.ImportSurfaces(sFile) == -1) return;
        gridLayers->setRowCount(0);
        EnableControls(1, false);
        EnableControls(2, false);
        // EnableControls has just emptied rows. If the handles stayed set, gridLayers_Click below
        // would save that empty table into the profile shown before.
        current = {};
        m_bound = {};
        std::vector<pugi::xml_node> surfs = Xml::SelectDescendants("TunnelProfSurf", m_doc.LibraryRoot());
        // Last in the library on top.
        gridLayers->setRowCount(static_cast<int>(surfs.size()));
        for (std::size_t i = 0; i < surfs.size(); ++i) {
            // With profiles A, B and C in the library, row 0 shows C and row 2 shows A.
            // cmdLayerAdd_Click keeps this order by appending to the library and inserting at row
            // 0.
            pugi::xml_node s = surfs[surfs.size() - 1 - i];
            SetRow(gridLayers, static_cast<int>(i),
                   {Xml::Attr(s, "name"), Xml::Attr(s, "desc"), Xml::Attr(s, "state")});
        }
        if (!surfs.empty()) {
            EnableControls(1, true);
            gridLayers->selectRow(0);
            // Selecting the row in code does not emit cellClicked, so the first profile is opened
            // by this call.
            gridLayers_Click();
        }
        DrawElements(0, 0, -1);
    } catch (...) {
        Global::ShowCurrentError("RefreshCtrlsWithXmlDom");
    }
}

// Switches to the selected profile: saves the elements of the previous one, fills the layer boxes,
// reads the new elements into rows and draws them. The order matters, because EnableControls(1,
// true) empties rows and would leave nothing to save.
void frmProfileEditor::gridLayers_Click() {
    try {
        const int r = gridLayers->currentRow();
        if (gridLayers->rowCount() == 0 || r < 0) return;
        SaveBoundElements();
        for (int c = 0; c < 3; ++c) txtLayer[c]->setText(gridLayers->item(r, c) ? gridLayers->item(r, c)->text() : "");
        // The profile is looked up in the library by its name, which is why CheckLayerBoxes
        // refuses a name used by another row.
        const std::string name = S(txtLayer[0]->text());
        EnableControls(1, true);
        std::vector<TElementRow> filled;
        TCurrentProfile cur;
        if (Elements::FillElementsFromXMLDom(m_doc.LibraryRoot(), name, LineText(), CurveText(), filled, cur)) {
            current = cur;
            m_bound = cur.surf;
            rows = std::move(filled);
        } else {
            current = cur;
            m_bound = {};
            rows.clear();
            // No geometry to fill the table from, none to save it into: no
            // element commands until another profile is chosen.
            frmElements->setEnabled(false);
            cmdElementAdd->setEnabled(false);
        }
        // Keeps the mark as it is and only puts the name of the new current profile into the
        // title.
        SetModified(IsModified());
        ShowElementRows(rows.empty() ? -1 : 0);
        if (!rows.empty()) {
            EnableControls(2, true);
            // The fit that follows sets the centre from the new profile; should it fail, the
            // centre of the previous one is not left behind.
            dCentreX = dCentreY = 0;
            DrawElements(0, 0, -1);
            // Fills the element boxes, which EnableControls(2, true) has cleared, from the first
            // element.
            gridElements_Click();
        } else {
            DrawElements(dCentreX, dCentreY, 1);
        }
    } catch (...) {
        Global::ShowCurrentError("gridLayers_Click");
    }
}

// Raises an error instead of returning a result, so callers must run it inside their try block and
// before they change anything. The name is compared with every row except nOwnRow: an edit of row
// 2 may keep its own name, while -1 for a new profile skips no row.
void frmProfileEditor::CheckLayerBoxes(int nOwnRow) const {
    for (QLineEdit* t : txtLayer)
        if (t->text().isEmpty()) Err::Raise(Tovin::kNotFillAll, "Fill all boxes");
    for (int r = 0; r < gridLayers->rowCount(); ++r)
        if (r != nOwnRow && gridLayers->item(r, 0) && gridLayers->item(r, 0)->text() == txtLayer[0]->text())
            Err::Raise(Tovin::kSameName, "The name exists");
}

void frmProfileEditor::cmdLayerAdd_Click() {
    try {
        CheckLayerBoxes(-1);
        // The elements of the profile shown so far must be written now, as EnableControls(1, true)
        // below empties the table.
        SaveBoundElements();
        // The new profile goes on top because it is appended last to the library and the table
        // shows the library in reverse.
        gridLayers->insertRow(0);
        SetRow(gridLayers, 0, {S(txtLayer[0]->text()), S(txtLayer[1]->text()), S(txtLayer[2]->text())});
        pugi::xml_node surf = m_doc.LibraryRoot().append_child("TunnelProfSurf");
        surf.append_attribute("name") = S(txtLayer[0]->text()).c_str();
        surf.append_attribute("desc") = S(txtLayer[1]->text()).c_str();
        surf.append_attribute("state") = S(txtLayer[2]->text()).c_str();
        // The empty geometry node gets the name of the profile too; cmdLayerEdit_Click keeps the
        // two names equal.
        pugi::xml_node geom = surf.append_child("TunnelCoordGeom");
        geom.append_attribute("name") = S(txtLayer[0]->text()).c_str();
        current = {surf, geom};
        SetModified(true);
        EnableControls(1, true);
        EnableControls(2, false);
        // Binds the empty table to the new profile. Without it the element commands would return
        // at once and nothing would be saved.
        m_bound = surf;
        gridLayers->selectRow(0);
        txtElm[2]->setFocus();
        // EnableControls(2, false) cleared the boxes, so the first element number is put in only
        // now.
        txtElm0->setText("1");
        DrawElements(0, 0, -1);
    } catch (...) {
        Global::ShowCurrentError("cmlLayerAdd_Click");
    }
}

void frmProfileEditor::cmdLayerEdit_Click() {
    try {
        // The current row is passed to the check as the row's own, so changing just the
        // description or state does not fail on the unchanged name.
        const int cur = gridLayers->currentRow();
        CheckLayerBoxes(cur);
        if (!current.surf || cur < 0) return;
        Xml::SetAttribute("name", S(txtLayer[0]->text()), current.surf);
        // A profile may have no geometry node, in which case only the profile itself is renamed.
        if (current.geom) Xml::SetAttribute("name", S(txtLayer[0]->text()), current.geom);
        Xml::SetAttribute("desc", S(txtLayer[1]->text()), current.surf);
        Xml::SetAttribute("state", S(txtLayer[2]->text()), current.surf);
        // Follows the attribute changes, because the title reads the name from the node.
        SetModified(true);
        SetRow(gridLayers, cur, {S(txtLayer[0]->text()), S(txtLayer[1]->text()), S(txtLayer[2]->text())});
    } catch (...) {
        Global::ShowCurrentError("cmdLayerEdit_Click");
    }
}

void frmProfileEditor::cmdLayerDel_Click() {
    try {
        if (!Ask("Q_DELETELAYER")) return;
        if (current.surf) current.surf.parent().remove_child(current.surf);
        // Both handles point at the removed node. They must be empty before gridLayers_Click
        // below, which would otherwise try to save the old elements into it.
        current = {};
        m_bound = {};
        SetModified(true);
        if (gridLayers->rowCount() > 1) {
            // Without a current row the index is -1 and the top row is taken.
            gridLayers->removeRow(std::max(0, gridLayers->currentRow()));
            gridLayers->selectRow(0);
            // Opens the profile now on top, which also replaces the elements of the deleted one.
            gridLayers_Click();
        } else {
            gridLayers->setRowCount(0);
            EnableControls(1, false);
        }
        DrawElements(0, 0, -1);
    } catch (...) {
        Global::ShowCurrentError("cmlLayerDel_Click");
    }
}

// Fills the table from rows and selects nSelect; -1 or an index outside the table selects nothing.
// It also drops the picked flag, so the next Enter in the boxes adds an element until the user
// clicks a row again.
void frmProfileEditor::ShowElementRows(int nSelect) {
    m_bElementPicked = false;
    gridElements->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        SetRow(gridElements, r, std::vector<std::string>(rows[r].begin(), rows[r].end()));
    if (nSelect >= 0 && nSelect < gridElements->rowCount()) gridElements->selectRow(nSelect);
}

// Copies the selected element into the boxes. The type is set first, because it decides which
// boxes are in use. A type text other than the line text is taken as a curve.
void frmProfileEditor::gridElements_Click() {
    try {
        const int r = gridElements->currentRow();
        if (rows.empty() || r < 0 || r >= static_cast<int>(rows.size())) return;
        const TElementRow& row = rows[r];
        txtElm0->setText(Q(row[0]));
        cmbType->setCurrentIndex(row[1] == LineText() ? 0 : 1);
        // Setting the type reports only a change, so this call makes sure that the boxes fit the
        // type when it stayed the same.
        cmbType_Click();
        for (int i = 2; i <= 10; ++i) {
            if (i == 6)
                txtElm6->setText(Q(row[6]));
            else if (!txtElm[i]->isHidden())
                txtElm[i]->SetText(Q(row[i]));
        }
        // They may still be locked from the last Add; an existing element can have its start point
        // edited.
        txtElm[2]->setEnabled(true);
        txtElm[3]->setEnabled(true);
        // Marks the selected element in the picture with factor 1, which does not fit the view
        // again.
        DrawElements(dCentreX, dCentreY, 1);
    } catch (...) {
        Global::ShowCurrentError("gridElements_Click");
    }
}

// A curve shows radius and centre, boxes 8 to 10, and a line shows its length, box 7. Arrange then
// places the boxes anew, since their visibility has changed.
void frmProfileEditor::cmbType_Click() {
    const bool arc = ArcMode();
    for (int i : {8, 9, 10}) txtElm[i]->setVisible(arc);
    txtElm[7]->setVisible(!arc);
    entryRow->Arrange();
}

// Add needs no test here, unlike in the main window, because cmdElementAdd_Click returns by itself
// when no profile is bound.
void frmProfileEditor::EnterInEntryRow() {
    const int cur = gridElements->currentRow();
    if (m_bElementPicked && cur >= 0 && cur < static_cast<int>(rows.size()))
        cmdElementEdit_Click();
    else
        cmdElementAdd_Click();
}

// Entry 1, the type, stays empty; RowFromBoxes fills it from the type list.
TElementRow frmProfileEditor::BoxTexts() const {
    TElementRow b;
    b[0] = S(txtElm0->text());
    b[6] = S(txtElm6->text());
    for (int i : {2, 3, 4, 5, 7, 8, 9, 10}) b[i] = S(txtElm[i]->Text());
    return b;
}

// Lets GenerateElementString check the box texts and work out values in b, and fills row only when
// it returns a text. On false the row is unchanged and the caller must stop.
bool frmProfileEditor::RowFromBoxes(TElementRow& row) {
    TElementRow b = BoxTexts();
    const std::string text = Elements::GenerateElementString(b, ArcMode(), S(cmbType->currentText()));
    // What was computed stays in the boxes, also after a refusal.
    for (int i : {7, 8, 9, 10}) txtElm[i]->SetText(Q(b[i]));
    if (text.empty()) return false;
    // Starting from an empty row leaves the columns of the other type blank: a line has a length
    // but no radius or centre, a curve the reverse.
    row = {};
    row[0] = b[0];
    row[1] = S(cmbType->currentText());
    for (int i = 2; i <= 6; ++i) row[i] = b[i];
    if (ArcMode())
        for (int i : {8, 9, 10}) row[i] = b[i];
    else
        row[7] = b[7];
    return true;
}

// Adds the element in the boxes, sorts the table by element number and prepares the boxes for the
// next element, which starts where the last one in the table ends. A number already in the table,
// compared as text, is refused before anything changes.
void frmProfileEditor::cmdElementAdd_Click() {
    if (!m_bound) return;  // rows added now would have no profile to go to
    try {
        const std::string number = S(txtElm0->text());
        for (const TElementRow& r : rows)
            if (r[0] == number) Err::Raise(Tovin::kElmExist, "The element exists");
        TElementRow row;
        if (!RowFromBoxes(row)) return;
        SetModified(true);
        rows.insert(rows.begin(), row);
        std::stable_sort(rows.begin(), rows.end(), [](const TElementRow& x, const TElementRow& y) {
            return clsTunnelDoc::CompareCells(x[0], y[0]) < 0;
        });
        ShowElementRows(static_cast<int>(rows.size()) - 1);
        // Clears the element boxes as well, so it has to come before they are filled for the next
        // element.
        EnableControls(2, true);
        // Every change refits the drawing, as choosing the profile does, so
        // that an element outside the old view is seen at once.
        DrawElements(0, 0, -1);
        const TElementRow& last = rows.back();
        double n = 0;
        // The next number is one more than that of the last row, so "7" proposes 8. A number that
        // cannot be read counts as 0 and proposes 1.
        try {
            n = ST::StrToDbl(last[0]);
        } catch (...) {
        }
        txtElm0->setText(QString::number(static_cast<long long>(n) + 1));
        // Columns 4 and 5 are the end point of the last row. It becomes the start of the next
        // element, and the boxes are locked so that the outline stays connected; clicking a row
        // opens them again.
        txtElm[2]->SetText(Q(last[4]));
        txtElm[3]->SetText(Q(last[5]));
        txtElm[2]->setEnabled(false);
        txtElm[3]->setEnabled(false);
        txtElm[4]->setFocus();
    } catch (...) {
        Global::ShowCurrentError("cmdElementAdd");
    }
}

void frmProfileEditor::cmdElementEdit_Click() {
    if (!m_bound) return;
    try {
        const int cur = gridElements->currentRow();
        if (cur < 0 || cur >= static_cast<int>(rows.size())) return;
        TElementRow row;
        // A refusal returns before the mark is set and the row is replaced, so the table keeps the
        // old element.
        if (!RowFromBoxes(row)) return;
        SetModified(true);
        rows[cur] = row;
        ShowElementRows(cur);
        DrawElements(0, 0, -1);
    } catch (...) {
        Global::ShowCurrentError("cmdElementEdit");
    }
}

void frmProfileEditor::cmdElementDel_Click() {
    if (!m_bound) return;
    try {
        const int cur = gridElements->currentRow();
        // Checked before the question, so that the user is asked only when there is an element to
        // delete.
        if (cur < 0 || cur >= static_cast<int>(rows.size())) return;
        if (!Ask("Q_DELETEELEMENT")) return;
        SetModified(true);
        rows.erase(rows.begin() + cur);
        if (!rows.empty()) {
            // The following element moves up and is selected. After deleting row 2 of three, the
            // index becomes min(2, 1), the new last row.
            ShowElementRows(std::min(cur, static_cast<int>(rows.size()) - 1));
            gridElements_Click();
        } else {
            ShowElementRows(-1);
            EnableControls(2, false);
        }
        DrawElements(0, 0, -1);
    } catch (...) {
        Global::ShowCurrentError("cmdElementDel");
    }
}

// Empties the library without a question, since No on closing still brings back the copy taken
// when the editor was shown.
void frmProfileEditor::FileNew() {
    gridLayers->setRowCount(0);
    m_doc.InitXmlDocuments(2);
    // The handles belong to the library as it was before and must not be used for a later save.
    current = {};
    m_bound = {};
    EnableControls(1, false);
    EnableControls(2, false);
    SetModified(true);
    DrawElements(0, 0, -1);
}

void frmProfileEditor::FileImport() {
    const std::string path = TovinWidgets::ChooseFile(Platform::FileDialogRequest::Kind::Open, "");
    if (path.empty()) return;
    // The refresh empties the element table, so changes to the profile on screen have to reach the
    // library before it.
    SaveBoundElements();
    RefreshCtrlsWithXmlDom(path);
    SetModified(true);
}

// Draws from rows and not from the library, so elements show before they are saved. A factor of -1
// fits the view to all elements, ignores dX and dY and stores the new centre; any other factor
// zooms the present view at the given point.
void frmProfileEditor::DrawElements(double dX, double dY, double dFactor) {
    try {
        const int sel = gridElements->currentRow();
        std::vector<ProfileView::TDrawElement> els = ProfileView::FromRows(rows, LineText());
        if (dFactor == -1) {
            view = ProfileView::Fit(els, picture->Ratio());
            dCentreX = view.CenterX();
            dCentreY = view.CenterY();
        } else {
            view = ProfileView::Zoom(view, dX, dY, dFactor);
        }
        picture->SetView(view);
        // Without elements no selection is passed on, even if the table still reports a current
        // row.
        picture->SetElements(std::move(els), rows.empty() ? -1 : sel);
    } catch (...) {
        // The drawing passes over what it cannot draw.
    }
}

// Decides whether the editor may close; false keeps it open. Without the mark there is nothing to
// ask, and m_bKept stays as it is, so the main window does not mark its file.
bool frmProfileEditor::TryClose() {
    if (!IsModified()) return true;
    switch (Platform::ShowMessage(Read_Language::GetToken("Q_UPDATELAYERS"), Platform::MsgIcon::None,
                                  Platform::MsgButtons::YesNoCancel)) {
        case Platform::MsgAnswer::Yes:
            // The check below reads the library, so the elements still in the table must be
            // written there first. If the check fails the editor stays open and nothing counts as
            // kept.
            SaveBoundElements();
            if (!Elements::CheckElements(m_doc.LibraryRoot())) return false;
            m_bKept = true;
            return true;
        case Platform::MsgAnswer::No: {
            // Back to the library as it was when the editor was shown.
            pugi::xml_document& lib = m_doc.Library();
            lib.reset(m_backup);
            // reset replaced every node of the library, so handles taken before it are no longer
            // valid.
            current = {};
            m_bound = {};
            return true;
        }
        default:
            return false;
    }
}

void frmProfileEditor::closeEvent(QCloseEvent* e) {
    if (TryClose()) {
        e->accept();
        // Ends the exec() call of the main window. That caller looks at KeptChanges and not at the
        // dialog result.
        QDialog::done(QDialog::Accepted);
    } else {
        e->ignore();
    }
}

void frmProfileEditor::reject() {
    // Escape and the close box come here: the same question as closing.
    if (TryClose()) QDialog::done(QDialog::Rejected);
}
