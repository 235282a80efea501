/*
 * Edits a table of cant stations together with the track settings that belong to it. m_table holds
 * the data and the widgets mirror it: the entry row's texts become a table row, which is then
 * redrawn in the grid, and a load or import fills m_table before ShowSettings and ShowTable
 * display it. While code itself changes widgets, m_bSyncing keeps the setting handlers quiet and
 * m_bTableBusy the selection handler. The modified state is kept as the star in the window title.
 * Start must follow the constructor, since it supplies captions, list entries and the first table.
 */
#include "programs/ulmar/frmUlmar.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "editors/cant/CantCodes.h"
#include "editors/cant/CantFile.h"
#include "editors/cant/Global.h"
#include "framework/core/API.h"
#include "framework/core/ErrRecord.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "framework/pages/ctlNumericText.h"
#include "platform/Ui.h"
#include "programs/ulmar/frmSelectCant.h"

using namespace Ulmar;

namespace {

constexpr int kTwips = 15;  // twips per pixel
const char* kXmlFilter = "LandXML (*.XML)|*.xml|(*.*)|*.*";
const char* kProFilter = "(*.PRO)|*.pro";

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
QString Tok(const char* t) { return Q(AppModel().GetToken(t)); }

// The path the user picks; empty when the dialog was cancelled.
std::string AskFile(Platform::FileDialogRequest::Kind kind, const char* filter, const std::string& preset) {
    Platform::FileDialogRequest r;
    r.eKind = kind;
    r.sFilter = filter;
    r.sFileName = preset;
    const Platform::FileDialogAnswer a = Platform::FileDialogs().Show(r);
    return a.bCancelled ? std::string() : a.sPath;
}

// The first "%s", found without regard to case, replaced.
std::string FillIn(std::string text, const std::string& value) {
    // Comparing i + 1 with the size keeps an empty text out of the loop, where size() - 1 would
    // wrap around. "Use %S?" with "Linear" gives "Use Linear?"; a text without the mark comes back
    // unchanged.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && (text[i + 1] == 's' || text[i + 1] == 'S')) return text.replace(i, 2, value);
    return text;
}

// Keeps a message short: 10 names are listed in full, while 12 names give the first 10 followed by
// ", ...".
std::string Listed(const std::vector<std::string>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size() && i < 10; ++i) s += (i ? ", " : "") + v[i];
    if (v.size() > 10) s += ", ...";
    return s;
}

// The entries go into the list in their own order, so the chosen row is also the index into
// entries; -1 tells the import that the list was closed.
int DefaultChooser(QWidget* owner, const std::vector<TCantEntry>& entries) {
    frmSelectCant dlg(owner);
    for (const auto& e : entries) dlg.AddCant(e.first, e.second);
    std::string a, c;
    return dlg.ShowDialog(a, c) == 1 ? dlg.ChosenRow() : -1;
}

}  // namespace

frmUlmar::frmUlmar(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmUlmar");
    BuildControls();
    BuildMenus();
    setAcceptDrops(true);
    // FileImportLandXML passes this member on to the import, so the way an entry is chosen can be
    // exchanged without touching the import itself.
    chooser = [this](const std::vector<TCantEntry>& e) { return DefaultChooser(this, e); };
}

// Creates the widgets without captions or list entries, which SetTexts adds later. The signals are
// connected at the end, when the controls they touch exist.
void frmUlmar::BuildControls() {
    auto* central = new QWidget(this);
    auto* lay = new QVBoxLayout(central);
    lay->setContentsMargins(4, 4, 4, 0);
    lay->setSpacing(4);

    frmEditor1 = new QGroupBox(central);
    frmEditor1->setObjectName("frmEditor1");
    auto* g = new QGridLayout(frmEditor1);
    for (int i = 0; i < 7; ++i) {
        lblTrack[i] = new QLabel(frmEditor1);
        lblTrack[i]->setObjectName(QString("lblTrack%1").arg(i));
    }
    auto numeric = [this](QWidget* p, const char* name) {
        auto* n = new ctlNumericText(p);
        n->setObjectName(name);
        return n;
    };
    auto combo = [](QWidget* p, const char* name) {
        auto* c = new QComboBox(p);
        c->setObjectName(name);
        return c;
    };
    ctlNominalGauge = numeric(frmEditor1, "ctlNominalGauge");
    ctlSuperelevationBase = numeric(frmEditor1, "ctlSuperelevationBase");
    cmbSuperelevationFormat = combo(frmEditor1, "cmbSuperelevationFormat");
    cmbDefaultRotationAxis = combo(frmEditor1, "cmbDefaultRotationAxis");
    cmbChainageType = combo(frmEditor1, "cmbChainageType");
    cmbDefaultInterpolationType = combo(frmEditor1, "cmbDefaultInterpolationType");
    cmbWidthExcess = combo(frmEditor1, "cmbWidthExcess");
    chkCoPlane = new QCheckBox(frmEditor1);
    chkCoPlane->setObjectName("chkCoPlane");
    chkCoPlane->setTristate(false);
    for (int i = 0; i < 2; ++i) {
        optSuperelevationType[i] = new QRadioButton(frmEditor1);
        optSuperelevationType[i]->setObjectName(QString("optSuperelevationType%1").arg(i));
    }
    for (ctlNumericText* n : {ctlNominalGauge, ctlSuperelevationBase}) {
        n->SetUnit("m.");
        n->SetUnitVisible(true);
        n->SetDecimalPlaces(3);
        n->setMinimumWidth(110);
    }
    QWidget* left[4] = {ctlNominalGauge, ctlSuperelevationBase, cmbSuperelevationFormat, cmbDefaultRotationAxis};
    QWidget* right[3] = {cmbChainageType, cmbDefaultInterpolationType, cmbWidthExcess};
    // Labels 0 to 3 stand beside the left controls and 4 to 6 beside the right ones; the label
    // texts in SetTexts must keep this order.
    for (int i = 0; i < 4; ++i) {
        g->addWidget(lblTrack[i], i, 0);
        g->addWidget(left[i], i, 1);
    }
    for (int i = 0; i < 3; ++i) {
        g->addWidget(lblTrack[4 + i], i, 3);
        g->addWidget(right[i], i, 4);
    }
    g->addWidget(chkCoPlane, 3, 3, 1, 2);
    // The index is the cant form passed to SetCantForm: 1 is one cant with a rotation point, 0 is
    // separate left and right cants.
    g->addWidget(optSuperelevationType[1], 4, 0, 1, 2);
    g->addWidget(optSuperelevationType[0], 4, 3, 1, 2);
    g->setColumnMinimumWidth(2, 24);
    // A fixed size keeps the frame steady when the cant form hides or shows the rotation controls.
    // The window's minimum size below is computed from it.
    frmEditor1->setFixedSize(frmEditor1->sizeHint().expandedTo(QSize(640, 0)));

    frmEditor2 = new QGroupBox(central);
    frmEditor2->setObjectName("frmEditor2");
    auto* v = new QVBoxLayout(frmEditor2);
    gridElements = new QTableWidget(0, 5, frmEditor2);
    gridElements->setObjectName("gridElements");
    gridElements->verticalHeader()->hide();
    gridElements->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridElements->setSelectionMode(QAbstractItemView::SingleSelection);
    gridElements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One Tab stop: Tab goes on to the entry row, not through the cells.
    gridElements->setTabKeyNavigation(false);
    gridElements->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridElements->verticalHeader()->setDefaultSectionSize(gridElements->fontMetrics().height() + 6);
    v->addWidget(gridElements, 1);
    // eventFilter needs the table's resizes to realign the columns and its arrow keys to choose
    // the first row.
    gridElements->installEventFilter(this);
    // This row has no layout: ArrangeControls sets the geometry of its children, which is why the
    // height must be fixed here.
    entryRow = new QWidget(frmEditor2);
    entryRow->setObjectName("entryRow");
    for (int i = 0; i < 4; ++i) {
        txtElm[i] = numeric(entryRow, "");
        txtElm[i]->setObjectName(QString("txtElm%1").arg(i));
        txtElm[i]->SetUnitVisible(false);
        // Stations keep three decimals. The single decimal of the other boxes holds until
        // ShowSettings or OnFormatChanged applies that of the cant format.
        txtElm[i]->SetDecimalPlaces(i == 0 ? 3 : 1);
    }
    cmbType = combo(entryRow, "cmbType");
    cmbInterpolationType = combo(entryRow, "cmbInterpolationType");
    entryRow->setFixedHeight(std::max(txtElm[0]->sizeHint().height(), cmbType->sizeHint().height()));
    v->addWidget(entryRow);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(frmEditor2);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(icon));
        buttons->addWidget(b);
        return b;
    };
    cmdElementAdd = button("cmdElementAdd", QStyle::SP_FileDialogNewFolder);
    cmdElementEdit = button("cmdElementEdit", QStyle::SP_FileDialogDetailedView);
    cmdElementDel = button("cmdElementDel", QStyle::SP_TrashIcon);
    buttons->addStretch(1);
    v->addLayout(buttons);
    // Tab follows the screen: the table, the entry boxes left to right (the
    // cant form shows one of the third box and the rotation list), the buttons.
    QWidget* chain[] = {gridElements,   txtElm[0]->TextBox(), txtElm[1]->TextBox(), txtElm[2]->TextBox(),
                        cmbType,        cmbInterpolationType, txtElm[3]->TextBox(), cmdElementAdd,
                        cmdElementEdit, cmdElementDel};
    // Each call links one pair, so the calls must run from front to back for the pairs to join
    // into a single chain.
    for (std::size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);

    lay->addWidget(frmEditor1, 0, Qt::AlignHCenter);
    lay->addWidget(frmEditor2, 1);
    setCentralWidget(central);

    lblStatusBar = new QLabel(this);
    lblStatusBar->setObjectName("lblStatusBar");
    lblVersion = new QLabel(this);
    lblVersion->setObjectName("lblVersion");
    statusBar()->addWidget(lblStatusBar, 1);
    statusBar()->addPermanentWidget(lblVersion);

    // Window size: at least the track frame and room for a few stations.
    setMinimumSize(frmEditor1->width() + 850 / kTwips, frmEditor1->height() + 4700 / kTwips);
    // The minimum adds 850 / 15 = 56 pixels of width and 4700 / 15 = 313 of height to the track
    // frame, both by integer division; the window opens somewhat larger than that.
    resize(minimumSize().width() + 40, minimumSize().height() + 120);

    // Enter in the entry row runs Add, or Edit when the row shows a station the
    // user picked in the table.
    for (QObject* o : {static_cast<QObject*>(cmbType), static_cast<QObject*>(cmbInterpolationType)})
        o->installEventFilter(this);
    // The inner text box has the keyboard focus, so the filter must watch it and not the
    // surrounding ctlNumericText.
    for (ctlNumericText* t : txtElm) t->TextBox()->installEventFilter(this);
    // Ctrl+S writes the named file without asking where.
    auto* quickSave = new QAction(this);
    quickSave->setShortcut(QKeySequence::Save);
    // The action sits in no menu, so the window itself must hold it for the shortcut to work.
    addAction(quickSave);
    connect(quickSave, &QAction::triggered, this, [this] { SaveToCurrentFile(); });

    connect(cmdElementAdd, &QPushButton::clicked, this, &frmUlmar::cmdElementAdd_Click);
    connect(cmdElementEdit, &QPushButton::clicked, this, &frmUlmar::cmdElementEdit_Click);
    connect(cmdElementDel, &QPushButton::clicked, this, &frmUlmar::cmdElementDel_Click);
    // The row chosen, by the mouse or the keys, fills the entry row; a click
    // on the row already chosen fills it again.
    connect(gridElements, &QTableWidget::cellClicked, this, &frmUlmar::PickSelectedRow);
    // Code that inserts, removes or selects rows sets m_bTableBusy; otherwise each of those steps
    // would overwrite the entry row, possibly from a table row that does not match the grid at
    // that moment.
    connect(gridElements->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_bTableBusy) PickSelectedRow();
    });
    // clicked comes from the user alone, whereas toggled would also fire when ShowSettings calls
    // setChecked.
    connect(optSuperelevationType[0], &QRadioButton::clicked, this, [this] { SetCantForm(0); });
    connect(optSuperelevationType[1], &QRadioButton::clicked, this, [this] { SetCantForm(1); });
    connect(cmbSuperelevationFormat, &QComboBox::currentIndexChanged, this, &frmUlmar::OnFormatChanged);
    // A new default also goes into the entry row, so the next station starts with it. An index of
    // -1 means that nothing is selected in the list and must not reach the table.
    connect(cmbDefaultRotationAxis, &QComboBox::currentIndexChanged, this, [this](int n) {
        if (m_bSyncing || n < 0) return;
        cmbType->setCurrentIndex(n);
        m_table.nDefaultRotation = n;
        TrackChanged();
    });
    connect(cmbDefaultInterpolationType, &QComboBox::currentIndexChanged, this, [this](int n) {
        if (m_bSyncing || n < 0) return;
        cmbInterpolationType->setCurrentIndex(n);
        m_table.nDefaultInterpolation = n;
        TrackChanged();
    });
    connect(cmbChainageType, &QComboBox::currentIndexChanged, this, [this](int n) {
        if (m_bSyncing) return;
        m_table.nChainageType = n;
        TrackChanged();
    });
    connect(cmbWidthExcess, &QComboBox::currentIndexChanged, this, [this](int n) {
        if (m_bSyncing) return;
        m_table.nWidthExcess = n;
        TrackChanged();
    });
    connect(chkCoPlane, &QCheckBox::toggled, this, [this](bool b) {
        if (m_bSyncing) return;
        m_table.bCoPlane = b;
        TrackChanged();
    });
    // SetNumericValue in ShowSettings must not come back here as an edit by the user, hence the
    // test of m_bSyncing.
    connect(ctlNominalGauge, &ctlNumericText::Change, this, [this] {
        if (m_bSyncing) return;
        m_table.dGauge = ctlNominalGauge->NumericValue();
        TrackChanged();
    });
    connect(ctlSuperelevationBase, &ctlNumericText::Change, this, [this] {
        if (m_bSyncing) return;
        m_table.dBase = ctlSuperelevationBase->NumericValue();
        TrackChanged();
    });
}

void frmUlmar::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QString());
    file->setObjectName("mnuFile");
    auto act = [this](QMenu* m, const char* name, auto slot) {
        QAction* a = m->addAction(QString());
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    mnuNew = act(file, "mnuNew", [this] { FileNew(); });
    mnuLoad = act(file, "mnuLoad", [this] { FileLoad(); });
    mnuSave = act(file, "mnuSave", [this] { FileSave(); });
    file->addSeparator();
    mnuImportLandXML = act(file, "mnuImportLandXML", [this] { FileImportLandXML(); });
    mnuImportPexin = act(file, "mnuImportPexin", [this] { FileImportPexin(); });
    file->addSeparator();
    mnuExit = act(file, "mnuExit", [this] { close(); });

    // Must be added after the File menu, because SetTexts finds the two menus by their position in
    // the menu bar.
    QMenu* props = menuBar()->addMenu(QString());
    props->setObjectName("mnuProperties");
    QMenu* job = props->addMenu(QString());
    job->setObjectName("mnuJobType");
    for (int i = 0; i < 3; ++i) {
        mnuJobType[i] = job->addAction(QString());
        mnuJobType[i]->setObjectName(QString("mnuJobType%1").arg(i + 1));
        mnuJobType[i]->setCheckable(true);
        // A click on the checked entry must leave it checked.
        connect(mnuJobType[i], &QAction::triggered, this, [this, i] {
            // Qt has already flipped the mark when triggered arrives. With type 1 active, a click
            // on type 1 gets its mark back and SetJobType(1) returns at once; a click on type 2 is
            // unmarked first, and SetJobType(2) then moves the mark there.
            mnuJobType[i]->setChecked(m_nJobType == i + 1);
            SetJobType(i + 1);
        });
    }
    mnuCenterAligment = props->addAction(QString());
    mnuCenterAligment->setObjectName("mnuCenterAligment");
    mnuCenterAligment->setCheckable(true);
    connect(mnuCenterAligment, &QAction::triggered, this, [this] {
        mnuCenterAligment->setChecked(m_table.bCenterAligment);  // the command flips it
        ToggleCenterAligment();
    });
}

// Fills in captions and list entries from the token table. It has to run before ShowSettings,
// which selects entries by index and so needs the lists filled.
void frmUlmar::SetTexts() {
    menuBar()->actions()[0]->setText(Tok("L_MNU_FILE"));
    menuBar()->actions()[1]->setText(Tok("L_MNU_PROPERTIES"));
    mnuNew->setText(Tok("L_MNU_FNEW"));
    mnuLoad->setText(Tok("L_MNU_FLOAD"));
    mnuSave->setText(Tok("L_MNU_FSAVE"));
    mnuImportLandXML->setText(Tok("L_MNU_FIMPORT_LANDXML"));
    mnuImportPexin->setText(Tok("L_MNU_FIMPORT_PEXIN"));
    mnuExit->setText(Tok("L_MNU_FEXIT"));
    if (QMenu* job = findChild<QMenu*>("mnuJobType")) job->setTitle(Tok("L_MNU_PJOBTYPE"));
    mnuJobType[0]->setText(Tok("L_MNU_PSINGLE"));
    mnuJobType[1]->setText(Tok("L_MNU_PDOUBLE"));
    mnuJobType[2]->setText(Tok("L_MNU_PDOUBLE1"));
    // Greyed in the menu only; SetJobType itself still accepts 3.
    mnuJobType[2]->setEnabled(false);
    mnuCenterAligment->setText(Tok("L_MNU_PCENTERALGN"));

    frmEditor1->setTitle(Tok("L_FRM_TRACK"));
    frmEditor2->setTitle(Tok("L_FRM_CHAINAGE"));
    const char* labels[7] = {"L_LBL_NOMINAL_GAUGE",    "L_LBL_SUPER_BASE",    "L_LBL_SUPER_FORMAT",
                             "L_LBL_DEFAULT_ROTATION", "L_LBL_CHAINAGE_TYPE", "L_LBL_INTERPOLATION_TYPE",
                             "L_LBL_WIDTH_EXCESS"};
    for (int i = 0; i < 7; ++i) lblTrack[i]->setText(Tok(labels[i]));
    chkCoPlane->setText(Tok("L_LBL_COPLANE"));
    optSuperelevationType[0]->setText(Tok("L_SUP_LR"));
    optSuperelevationType[1]->setText(Tok("L_SUP_CURVE"));
    cmdElementAdd->setToolTip(Tok("T_ADDELM"));
    cmdElementEdit->setToolTip(Tok("T_EDITELM"));
    cmdElementDel->setToolTip(Tok("T_DELELM"));

    // Clearing a list and adding its first entry both change the current index, which would
    // otherwise run the handlers and write those passing values into m_table.
    m_bSyncing = true;
    cmbSuperelevationFormat->clear();
    for (int i = 0; i < 3; ++i) cmbSuperelevationFormat->addItem(Tok(CantFormatToken(i)));
    cmbChainageType->clear();
    for (int i = 0; i < 2; ++i) cmbChainageType->addItem(Tok(ChainageTypeToken(i)));
    cmbWidthExcess->clear();
    for (int i = 0; i < 3; ++i) cmbWidthExcess->addItem(Tok(WidthExcessToken(i)));
    for (QComboBox* c : {cmbDefaultInterpolationType, cmbInterpolationType}) {
        c->clear();
        for (int i = 0; i < kInterpolations; ++i) c->addItem(Q(InterpolationNameAt(i)));
    }
    // Stops before the entry at index kPlatformAxis. That one is listed while the centre option is
    // on, and ToggleCenterAligment and ShowSettings add or remove it.
    for (QComboBox* c : {cmbDefaultRotationAxis, cmbType}) {
        c->clear();
        for (int i = 0; i < kPlatformAxis; ++i) c->addItem(Q(RotationPointNameAt(i)));
    }
    m_bSyncing = false;
}

// Brings the window to its first state: default table, then the command line's options over it,
// then the display, and last the named file. It is meant for a window whose controls the
// constructor has built.
void frmUlmar::Start(const std::string& sCommandLine) {
    m_sFilename = Untitled();
    SetTexts();
    // Zero matches no job type, so SetJobType(1) cannot take its early return and really sets the
    // mark.
    m_nJobType = 0;
    SetJobType(1);
    m_table = clsCantTable();
    mnuCenterAligment->setChecked(false);

    Global::WriteTraceLog("CommandLine: " + sCommandLine);
    const TUlmarCommandLine cl = ParseCommandLine(sCommandLine);
    // Zero leaves the default job type in place.
    if (cl.nJobType) SetJobType(cl.nJobType);
    if (!cl.sFile.empty()) m_sFilename = cl.sFile;
    // The option shows at once: the menu checked and the platform axis listed.
    if (cl.bCenterAligment) ToggleCenterAligment();
    Global::WriteTraceLog("JobType: " + std::to_string(m_nJobType));
    Global::WriteTraceLog("FileName: " + m_sFilename);
    Global::WriteTraceLog(std::string("WithCenterAligment: ") + (m_table.bCenterAligment ? "True" : "False"));

    ShowSettings();
    EmptyTable();
    optSuperelevationType[1]->setChecked(true);
    // setChecked emits no clicked signal, so the form has to be applied by a call of its own.
    SetCantForm(1);
    ResetEntryRow();
    SetModified(false);
    // The untitled text stands for no file, so there is nothing to load then.
    if (m_sFilename != Untitled()) LoadFile(m_sFilename);
    lblVersion->setText(QString("  v ") + kUlmarVersion);
    // The user begins with the stations: the table when it has some, else the
    // Station box (not the gauge, where typing would extend the value).
    if (gridElements->rowCount() > 0)
        gridElements->setFocus(Qt::OtherFocusReason);
    else
        txtElm[0]->TextBox()->setFocus(Qt::OtherFocusReason);
}

// This text doubles as the mark of a table without a file: SaveToCurrentFile and Start compare
// m_sFilename with it.
std::string frmUlmar::Untitled() const { return AppModel().GetToken("L_UNTITLED"); }

// Rebuilds the title from m_sFilename, so a new file name must be stored before this call.
// IsModified reads the state back from the title's last character.
void frmUlmar::SetModified(bool bModified) {
    setWindowTitle(Tok("L_APP_TITTLE") + " - " + Q(m_sFilename) + (bModified ? " *" : ""));
}

bool frmUlmar::IsModified() const { return windowTitle().endsWith('*'); }

void frmUlmar::TrackChanged() { SetModified(true); }

// Carries the settings from m_table to the widgets. m_bSyncing is set meanwhile, so that the
// handlers neither write values back nor mark the table as modified.
void frmUlmar::ShowSettings() {
    m_bSyncing = true;
    ctlNominalGauge->SetNumericValue(m_table.dGauge, 3);
    ctlSuperelevationBase->SetNumericValue(m_table.dBase, 3);
    cmbSuperelevationFormat->setCurrentIndex(m_table.nCantFormat);
    // The platform axis is offered only with the centre option on. Both rotation lists are cut or
    // extended at the end to fit, so the indices of the other points never move.
    const int want = m_table.bCenterAligment ? kRotationPoints : kPlatformAxis;
    for (QComboBox* c : {cmbDefaultRotationAxis, cmbType}) {
        while (c->count() > want) c->removeItem(c->count() - 1);
        if (c->count() < want) c->addItem(Q(RotationPointNameAt(kPlatformAxis)));
    }
    mnuCenterAligment->setChecked(m_table.bCenterAligment);
    // A default that the shortened list no longer holds shows as the first entry.
    cmbDefaultRotationAxis->setCurrentIndex(m_table.nDefaultRotation < want ? m_table.nDefaultRotation : 0);
    cmbChainageType->setCurrentIndex(m_table.nChainageType);
    cmbDefaultInterpolationType->setCurrentIndex(m_table.nDefaultInterpolation);
    cmbWidthExcess->setCurrentIndex(m_table.nWidthExcess);
    chkCoPlane->setChecked(m_table.bCoPlane);
    optSuperelevationType[m_table.bSuperWithRotation ? 1 : 0]->setChecked(true);
    const int d = CantFormat(m_table.nCantFormat).nDecimals;
    // Boxes 1 to 3 hold cants and the width excess and share the format's decimals; box 0, the
    // station, is left out.
    for (int i = 1; i < 4; ++i) txtElm[i]->SetDecimalPlaces(static_cast<int16_t>(d));
    m_bSyncing = false;
    txtElm[2]->setVisible(!m_table.bSuperWithRotation);
    cmbType->setVisible(m_table.bSuperWithRotation);
    lblTrack[3]->setVisible(m_table.bSuperWithRotation);
    cmbDefaultRotationAxis->setVisible(m_table.bSuperWithRotation);
    // Comes last because the column order and the captions depend on the cant form and the unit.
    ArrangeControls();
}

// Uses n for both the table and the grid, so the row must already stand at the same place in each.
// The grid takes ownership of the new items and deletes those they replace.
void frmUlmar::ShowRow(int n) {
    const TCantRow& r = m_table.rows[static_cast<std::size_t>(n)];
    for (int c = 0; c < 5; ++c) {
        auto* item = new QTableWidgetItem(Q(r[static_cast<std::size_t>(c)]));
        // Numbers are aligned right and names left. Column 2 changes sides with the form: it holds
        // a rotation point in one and the right cant in the other.
        item->setTextAlignment(c == 2 && m_table.bSuperWithRotation ? Qt::AlignLeft | Qt::AlignVCenter
                               : c == 3                             ? Qt::AlignLeft | Qt::AlignVCenter
                                                                    : Qt::AlignRight | Qt::AlignVCenter);
        gridElements->setItem(n, c, item);
    }
}

void frmUlmar::ShowTable() {
    // The rollback puts back the former value and not simply false, so a nested call leaves the
    // flag set for its caller, and an exception cannot leave it stuck.
    const QScopedValueRollback<bool> busy(m_bTableBusy, true);
    gridElements->setUpdatesEnabled(false);
    gridElements->clearContents();
    gridElements->setRowCount(static_cast<int>(m_table.rows.size()));
    for (int i = 0; i < static_cast<int>(m_table.rows.size()); ++i) ShowRow(i);
    gridElements->setUpdatesEnabled(true);
}

// Removes the rows from both the table and the grid; the track settings stay as they are.
void frmUlmar::EmptyTable() {
    const QScopedValueRollback<bool> busy(m_bTableBusy, true);
    m_table.rows.clear();
    gridElements->setRowCount(0);
}

int frmUlmar::SelectedRow() const {
    const QList<QTableWidgetSelectionRange> r = gridElements->selectedRanges();
    if (r.isEmpty()) return -1;
    const int row = r.first().topRow();
    // The row is checked against m_table, which is what callers index with it, and not against the
    // grid.
    return row >= 0 && row < static_cast<int>(m_table.rows.size()) ? row : -1;
}

// Selects without refilling the entry row. An n outside the grid, such as -1, just clears the
// selection.
void frmUlmar::SelectRow(int n) {
    const QScopedValueRollback<bool> busy(m_bTableBusy, true);
    gridElements->clearSelection();
    if (n < 0 || n >= gridElements->rowCount()) return;
    gridElements->setCurrentCell(n, 0);
    gridElements->selectRow(n);
    gridElements->scrollToItem(gridElements->item(n, 0));
}

std::string frmUlmar::EntryInterpolation() const { return ST::Trim(S(cmbInterpolationType->currentText())); }

std::string frmUlmar::EntryRotation() const {
    // No entry chosen: the picked row's own rotation point, which the list
    // does not hold (the platform axis with the centre option off).
    return S(cmbType->currentIndex() >= 0 ? cmbType->currentText() : cmbType->placeholderText());
}

// Passes on both the third box and the rotation point, although the current cant form shows only
// one of them.
TEntryRow frmUlmar::EntryRow() const {
    return TEntryRow{S(txtElm[0]->Text()), S(txtElm[1]->Text()), S(txtElm[2]->Text()),
                     S(txtElm[3]->Text()), EntryRotation(),      S(cmbInterpolationType->currentText())};
}

void frmUlmar::RequireEntryBoxes() const {
    // Station and cant (both cants in the left/right form); the width excess
    // may stay empty, as rows read from files have it.
    const std::string u = CantFormat(m_table.nCantFormat).sUnit;
    struct Box {
        int n;
        std::string sName;
    };
    std::vector<Box> required = {{0, AppModel().GetToken("ELM_CH")},
                                 {1, AppModel().GetToken(m_table.bSuperWithRotation ? "ELM_SUP" : "ELM_SUP_L") + u}};
    if (!m_table.bSuperWithRotation) required.push_back({2, AppModel().GetToken("ELM_SUP_R") + u});
    // Checks from left to right, so the leftmost empty box is the one reported when several are
    // empty.
    for (const Box& b : required) {
        if (!txtElm[b.n]->IsEmpty()) continue;
        // The focus moves before the error is raised, so the user can type into the right box as
        // soon as the message is closed.
        txtElm[b.n]->TextBox()->setFocus();
        Err::Raise(10000, b.sName);
    }
}

// Selection alone is not enough for Edit. Add leaves its new row selected, but ResetEntryRow sets
// m_nPickedRow to -1, so the next Enter adds another station instead of overwriting the one just
// entered.
void frmUlmar::EnterInEntryRow() {
    if (m_nPickedRow >= 0 && m_nPickedRow == SelectedRow())
        cmdElementEdit_Click();
    else
        cmdElementAdd_Click();
}

// ---- table commands

void frmUlmar::cmdElementAdd_Click() {
    try {
        RequireEntryBoxes();
        // The table accepts the row before the grid is touched, so refused input leaves the grid
        // and the title as they were. The returned index is where the row went in, and the grid
        // must insert at the same place.
        const std::size_t n = m_table.Add(m_table.GenerateElement(EntryRow()));
        SetModified(true);
        {
            const QScopedValueRollback<bool> busy(m_bTableBusy, true);
            gridElements->insertRow(static_cast<int>(n));
            ShowRow(static_cast<int>(n));
            SelectRow(static_cast<int>(n));
        }
        // The new row stays selected but no longer counts as picked, so the boxes are free for a
        // new station.
        ResetEntryRow();
        // The next station is typed where this one was.
        txtElm[0]->TextBox()->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        Global::ShowCurrentError("cmdElementAdd");
    }
}

void frmUlmar::cmdElementEdit_Click() {
    try {
        const int sel = SelectedRow();
        if (sel < 0) return;
        RequireEntryBoxes();
        // A changed station can move the row, so the index returned may differ from sel. It is the
        // place in the finished table: if row 1 of 4 moves to the end, removing it leaves three
        // grid rows and the insertion at 3 puts it last.
        const std::size_t n = m_table.Edit(static_cast<std::size_t>(sel), m_table.GenerateElement(EntryRow()));
        SetModified(true);
        {
            const QScopedValueRollback<bool> busy(m_bTableBusy, true);
            gridElements->removeRow(sel);
            gridElements->insertRow(static_cast<int>(n));
            ShowRow(static_cast<int>(n));
            SelectRow(static_cast<int>(n));
        }
        ResetEntryRow();
    } catch (...) {
        Global::ShowCurrentError("cmdElementEdit");
    }
}

void frmUlmar::cmdElementDel_Click() {
    try {
        const int sel = SelectedRow();
        if (sel < 0) return;
        // Asked before anything changes, so an answer other than Yes leaves the table and the
        // modified mark alone.
        if (Platform::ShowMessage(AppModel().GetToken("Q_DELETEELEMENT"), Platform::MsgIcon::None,
                                  Platform::MsgButtons::YesNo) != Platform::MsgAnswer::Yes)
            return;
        SetModified(true);
        m_table.Delete(static_cast<std::size_t>(sel));
        {
            const QScopedValueRollback<bool> busy(m_bTableBusy, true);
            gridElements->removeRow(sel);
            // Removing a row can pass the selection to a neighbour. Clearing it means that a
            // second Delete needs a new choice by the user.
            gridElements->clearSelection();
        }
        ResetEntryRow();
    } catch (...) {
        Global::ShowCurrentError("cmdElementDel");
    }
}

// Filling the boxes and marking the row as picked are separate steps: OnFormatChanged calls
// gridElements_Click alone to refresh the boxes without turning the next Enter into an Edit.
void frmUlmar::PickSelectedRow() {
    gridElements_Click();
    m_nPickedRow = SelectedRow();
}

void frmUlmar::gridElements_Click() {
    try {
        const int sel = SelectedRow();
        if (sel < 0) return;
        const TCantRow& r = m_table.rows[static_cast<std::size_t>(sel)];
        txtElm[0]->SetNumericValue(ST::StrToDbl(r[0]));
        txtElm[1]->SetNumericValue(ST::StrToDbl(r[1]));
        if (!m_table.bSuperWithRotation) {
            txtElm[2]->SetNumericValue(ST::StrToDbl(r[2]));
        } else {
            // A rotation point the list lacks stays the row's own until the
            // user chooses another; an unknown name selects the first.
            const int n = cmbType->findText(Q(r[2]), Qt::MatchFixedString | Qt::MatchCaseSensitive);
            if (n < 0 && !RotationPointText(r[2]).empty()) {
                // With the index at -1 the list displays this placeholder, and EntryRotation reads
                // the name from it. An Edit of another box therefore keeps the row's rotation
                // point.
                cmbType->setPlaceholderText(Q(r[2]));
                cmbType->setCurrentIndex(-1);
            } else {
                cmbType->setCurrentIndex(n >= 0 ? n : 0);
            }
        }
        cmbInterpolationType->setCurrentIndex(InterpolationIndex(r[3]));
        // An empty width excess stays empty. Showing 0 would write a value into the row at the
        // next Edit, although the user never entered one.
        if (r[4].empty())
            txtElm[3]->SetEmpty();
        else
            txtElm[3]->SetNumericValue(ST::StrToDbl(r[4]));
    } catch (...) {
        Global::ShowCurrentError("gridElements_Click");
    }
}

// Switches between the two meanings of column 2 without converting rows. That works because
// ResetEntryRow disables the two radio buttons as soon as the table has rows.
void frmUlmar::SetCantForm(int n) {
    if (n != 0 && n != 1) return;
    m_table.bSuperWithRotation = n == 1;
    txtElm[2]->setVisible(n == 0);
    cmbType->setVisible(n == 1);
    lblTrack[3]->setVisible(n == 1);
    cmbDefaultRotationAxis->setVisible(n == 1);
    chkCoPlane->show();
    ArrangeControls();
}

void frmUlmar::OnFormatChanged(int n) {
    if (m_bSyncing || n < 0) return;
    // The table changes first, because ShowTable draws the grid from its rows and the boxes are
    // refilled from them afterwards.
    m_table.ChangeCantFormat(n);
    const int d = CantFormat(n).nDecimals;
    for (int i = 1; i < 4; ++i) txtElm[i]->SetDecimalPlaces(static_cast<int16_t>(d));
    ShowTable();
    // A filled Station box means that the entry row is in use; its values are then read again from
    // the selected row in the new format. Without a selection the boxes keep their texts.
    if (!txtElm[0]->IsEmpty()) gridElements_Click();
    // The captions contain the unit of the cant format, so they have to be built again.
    gridElements->setHorizontalHeaderLabels(BuildGridHeader());
}

// ---- shared routines

void frmUlmar::ResetEntryRow() {
    // From here on Enter means Add, even if a row is still selected in the table.
    m_nPickedRow = -1;
    for (ctlNumericText* t : txtElm) t->SetEmpty();
    cmbType->setCurrentIndex(cmbDefaultRotationAxis->currentIndex());
    cmbInterpolationType->setCurrentIndex(cmbDefaultInterpolationType->currentIndex());
    // The cant form decides what the columns of existing rows mean, so it can be chosen only while
    // the table is empty.
    const bool empty = m_table.rows.empty();
    optSuperelevationType[0]->setEnabled(empty);
    optSuperelevationType[1]->setEnabled(empty);
}

// True means that the caller may discard the current table. An unmodified table passes without a
// question, and any answer other than Yes or No counts as Cancel.
bool frmUlmar::AskSaveChanges() {
    if (!IsModified()) return true;
    switch (Platform::ShowMessage(AppModel().GetToken("Q_SAVEFILE"), Platform::MsgIcon::None,
                                  Platform::MsgButtons::YesNoCancel)) {
        case Platform::MsgAnswer::Yes:
            return FileSave();  // a cancelled or failed save keeps the table
        case Platform::MsgAnswer::No:
            return true;
        default:
            return false;
    }
}

// Names the interpolation now chosen in the entry row, which RunImport hands to the import, and
// lets the user stop to choose another one first.
bool frmUlmar::AskImportInterpolation() {
    const std::string text =
        FillIn(AppModel().GetToken("Q_IMPORT_INTERPOLATION"), S(cmbInterpolationType->currentText()));
    return Platform::ShowMessage(text, Platform::MsgIcon::None, Platform::MsgButtons::OKCancel) !=
           Platform::MsgAnswer::Cancel;
}

// Returns the five captions in column order, each padded with blanks to nearly the width of an
// entry control. The controls must therefore have their final width before the call.
QStringList frmUlmar::BuildGridHeader() const {
    const std::string u = CantFormat(m_table.nCantFormat).sUnit;
    // Captions are measured as the header draws them (bold in most styles).
    QFont bold = gridElements->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const int s = fm.horizontalAdvance(' ') * kTwips;
    auto pad = [&](const std::string& caption, const QWidget* ref) {
        QString c = Q(caption);
        // The header draws its own margins inside the column.
        const int margins = 2 * gridElements->style()->pixelMetric(QStyle::PM_HeaderMargin) + 4;
        // Measured in twips, 15 to a pixel. With a control 120 pixels wide, margins of 12 and a
        // blank of 4, the limit is 108 * 15 - 60 - 45 = 1515, or 101 pixels. The last blank is
        // added at 101 or less, so the caption ends at 105 at most, still inside the 108
        // available.
        const int limit = (ref->width() - margins) * kTwips - s - 45;
        while (fm.horizontalAdvance(c) * kTwips <= limit) c += ' ';
        return c;
    };
    QStringList h;
    h << pad(AppModel().GetToken("ELM_CH"), txtElm[0]);
    if (!m_table.bSuperWithRotation) {
        h << pad(AppModel().GetToken("ELM_SUP_L") + u, txtElm[1])
          << pad(AppModel().GetToken("ELM_SUP_R") + u, txtElm[2]);
    } else {
        h << pad(AppModel().GetToken("ELM_SUP") + u, txtElm[1]) << pad(AppModel().GetToken("ELM_ROTATION_PT"), cmbType);
    }
    h << pad(AppModel().GetToken("ELM_INTERPOLATION"), cmbType)
      << pad(AppModel().GetToken("ELM_WIDTH_EXCESS") + u, txtElm[3]);
    return h;
}

void frmUlmar::ArrangeControls() {
    // Five columns of equal width under the table, the entry controls in them.
    const int g = 1;
    // Integer division, so the columns can fall short of the table's width: 1037 pixels give u =
    // 10 and col = 200, and the controls become 199, 198, 198, 198 and 197 wide.
    const int u = gridElements->width() / 100;
    const int col = 20 * u;
    QWidget* second = m_table.bSuperWithRotation ? static_cast<QWidget*>(cmbType) : txtElm[2];
    QWidget* order[5] = {txtElm[0], txtElm[1], second, cmbInterpolationType, txtElm[3]};
    const int widths[5] = {col - g, col - 2 * g, col - 2 * g, col - 2 * g, col - 3 * g};
    const int h = entryRow->height();
    // Translates the table's left edge into the coordinates of entryRow, so boxes and columns
    // start together.
    int x = gridElements->x() - entryRow->x() + g;
    for (int i = 0; i < 5; ++i) {
        // The lower bound of 10 keeps the widths positive while the table is still very narrow, as
        // it can be before the first real layout.
        order[i]->setGeometry(x, 0, std::max(widths[i], 10), h);
        x += std::max(widths[i], 10) + 2 * g;
        gridElements->setColumnWidth(i, std::max(widths[i], 10) + 1);
    }
    // Must follow the loop, because the padding of the captions is measured against the widths
    // just set.
    gridElements->setHorizontalHeaderLabels(BuildGridHeader());
    for (int i = 0; i < 5; ++i)
        if (QTableWidgetItem* it = gridElements->horizontalHeaderItem(i)) it->setTextAlignment(Qt::AlignCenter);
}

// ---- File menu

void frmUlmar::FileNew() {
    try {
        if (!AskSaveChanges()) return;
        // Only the rows go; gauge, formats and defaults stay in force for the new table.
        EmptyTable();
        ResetEntryRow();
        SetModified(false);
    } catch (...) {
    }
}

void frmUlmar::FileLoad() {
    try {
        // The question comes before the file dialog, so a Cancel ends the command with everything
        // unchanged.
        if (!AskSaveChanges()) return;
        const std::string path = AskFile(Platform::FileDialogRequest::Kind::Open, kXmlFilter, {});
        if (path.empty()) return;
        LoadFile(path);
    } catch (...) {
    }
}

// Replaces the table without asking; FileLoad and DropFile put the question about unsaved changes
// first. A missing file gives an empty table under that name, and a file that fails to load an
// untitled one.
void frmUlmar::LoadFile(const std::string& sPath) {
    m_sFilename = sPath;
    EmptyTable();
    // This can run OnFormatChanged, which converts the rows, so the table has to be emptied first.
    // If the list already stood at 0 no signal comes, and the next line sets the format in either
    // case.
    cmbSuperelevationFormat->setCurrentIndex(0);
    m_table.nCantFormat = 0;
    // With the error code, a path that cannot be examined does not throw but is handled like a
    // file that does not exist.
    std::error_code ec;
    if (!std::filesystem::exists(sPath, ec)) {
        // A converter may start the editor on a cant file not written yet.
        ShowSettings();
        ResetEntryRow();
        SetModified(false);
        return;
    }
    try {
        const TLoadOutcome o = LoadFromXml(m_table, sPath, EntryInterpolation());
        ShowSettings();
        ShowTable();
        // If the rows were sorted or an unknown interpolation was met, the table no longer matches
        // the file, so it counts as modified from the start.
        SetModified(o.bUnknownInterpolation || o.bSorted);
        ResetEntryRow();
    } catch (...) {
        // The error is stored before the window is tidied up and shown at the very end, so the
        // user sees the message over a window that is consistent again.
        ErrRecord err = API::CurrentError();
        err.sSource = "LoadFromXml";
        // Without the file's name, Ctrl+S asks for a path and cannot write over the file that
        // failed to load.
        m_sFilename = Untitled();
        ShowSettings();
        ShowTable();
        SetModified(false);
        ResetEntryRow();
        Global::ShowError(err);
    }
}

// Returns 1 when the table can be written, 0 when it has no rows and -1 when rows lack a rotation
// point. Both refusals have been shown to the user by then, so callers need no message of their
// own.
int frmUlmar::CheckSavable() {
    if (m_table.rows.empty()) {
        Platform::ShowMessage(AppModel().GetToken("M_NOTHINGTOSAVE"), Platform::MsgIcon::Information);
        return 0;
    }
    const std::vector<std::string> missing = m_table.RowsWithoutRotationPoint();
    if (!missing.empty()) {
        Platform::ShowMessage(FillIn(AppModel().GetToken("E_NOROTATIONPOINT"), Listed(missing)),
                              Platform::MsgIcon::Exclamation);
        return -1;
    }
    return 1;
}

bool frmUlmar::WriteFile(const std::string& sPath) {
    try {
        // The name and the modified mark change only after this call has succeeded; a failed save
        // leaves the table marked as modified under its old name.
        SaveToXml(m_table, sPath);
    } catch (...) {
        Global::ShowCurrentError("SaveToXml");
        return false;
    }
    m_sFilename = sPath;
    ResetEntryRow();
    SetModified(false);
    return true;
}

bool frmUlmar::FileSave() {
    try {
        const int n = CheckSavable();
        if (n <= 0) return n == 0;  // nothing to save loses nothing: a question that asked may go on
        const std::string path = AskFile(Platform::FileDialogRequest::Kind::Save, kXmlFilter, m_sFilename);
        // A cancelled dialog counts as not saved, so AskSaveChanges and closeEvent stop what they
        // were doing.
        if (path.empty()) return false;
        return WriteFile(path);
    } catch (...) {
        return false;
    }
}

bool frmUlmar::SaveToCurrentFile() {
    try {
        // An untitled table has no path to write to, so it takes the way through the dialog.
        if (m_sFilename == Untitled()) return FileSave();
        const int n = CheckSavable();
        if (n <= 0) return n == 0;
        return WriteFile(m_sFilename);
    } catch (...) {
        return false;
    }
}

// Only informs the user: the repeated stations stay in the table.
void frmUlmar::ReportDuplicates() {
    const std::vector<std::string> d = m_table.DuplicateStations();
    if (!d.empty())
        Platform::ShowMessage(FillIn(AppModel().GetToken("M_DUPLICATE_STATIONS"), Listed(d)),
                              Platform::MsgIcon::Exclamation);
}

// The common course of both imports. Three steps can still be cancelled without loss, as the old
// rows go only once a path is known. The import function fills m_table and returns false when the
// user backed out; sSource names the step in an error message.
void frmUlmar::RunImport(const char* sFilter, const char* sSource,
                         const std::function<bool(const std::string&, const std::string&)>& import) {
    try {
        if (!AskSaveChanges()) return;
        if (!AskImportInterpolation()) return;
        const std::string path = AskFile(Platform::FileDialogRequest::Kind::Open, sFilter, {});
        if (path.empty()) return;
        // The imported file must not become the target of Ctrl+S, so the table starts without a
        // name.
        m_sFilename = Untitled();
        EmptyTable();
        const std::string itp = EntryInterpolation();
        try {
            const bool done = import(path, itp);
            ShowSettings();
            ShowTable();
            if (!done) {
                // The list was closed: an empty, untitled table.
                SetModified(false);
                ResetEntryRow();
                return;
            }
            // Imported rows exist in no saved file yet, so closing the window has to ask about
            // them.
            SetModified(true);
            ResetEntryRow();
            ReportDuplicates();
        } catch (...) {
            // The import may have failed halfway, so the window shows whatever m_table now holds
            // instead of assuming that it is empty.
            ShowSettings();
            ShowTable();
            SetModified(false);
            ResetEntryRow();
            Global::ShowCurrentError(sSource);
        }
    } catch (...) {
    }
}

void frmUlmar::FileImportLandXML() {
    RunImport(kXmlFilter, "ImportFromLandXML", [this](const std::string& path, const std::string& itp) {
        return ImportFromLandXML(m_table, path, itp, chooser);
    });
}

void frmUlmar::FileImportPexin() {
    RunImport(kProFilter, "ImportFromPexin", [this](const std::string& path, const std::string& itp) {
        ImportFromPexin(m_table, path, itp);
        // There is no list to close in this import, so it counts as done unless it throws.
        return true;
    });
}

// ---- Properties menu

void frmUlmar::SetJobType(int n) {
    if (n < 1 || n > 3) return;
    // The mark is tested as well as the number, so a type whose mark was lost is set again.
    if (m_nJobType == n && mnuJobType[n - 1]->isChecked()) return;
    // The three actions form no exclusive group, so the old mark has to be removed by hand.
    for (QAction* a : mnuJobType) a->setChecked(false);
    mnuJobType[n - 1]->setChecked(true);
    m_nJobType = n;
    ArrangeControls();
}

// Flips the option held in m_table and brings both rotation lists into line with it. The menu mark
// is set from the result, so the caller need not prepare it.
void frmUlmar::ToggleCenterAligment() {
    const bool on = !m_table.bCenterAligment;
    m_bSyncing = true;
    for (QComboBox* c : {cmbDefaultRotationAxis, cmbType}) {
        if (on) {
            // The count is tested so that a list already holding the platform axis does not get it
            // twice.
            if (c->count() == kPlatformAxis) c->insertItem(kPlatformAxis, Q(RotationPointNameAt(kPlatformAxis)));
        } else if (c->count() > kPlatformAxis) {
            // The selection must stay a known rotation point.
            if (c->currentIndex() == kPlatformAxis) c->setCurrentIndex(0);
            c->removeItem(kPlatformAxis);
        }
    }
    m_bSyncing = false;
    m_table.SetCenterAligment(on);
    // The list's own handler was silenced above, so the default has to be copied here in case the
    // selection fell back to the first entry.
    m_table.nDefaultRotation = cmbDefaultRotationAxis->currentIndex();
    mnuCenterAligment->setChecked(on);
}

// ---- window events

void frmUlmar::closeEvent(QCloseEvent* e) {
    // The same question as in AskSaveChanges, but the answer goes to the event: ignoring it keeps
    // the window open after Cancel and after a save that failed or was cancelled.
    if (IsModified()) {
        switch (Platform::ShowMessage(AppModel().GetToken("Q_SAVEFILE"), Platform::MsgIcon::None,
                                      Platform::MsgButtons::YesNoCancel)) {
            case Platform::MsgAnswer::Yes:
                if (!FileSave()) {
                    e->ignore();
                    return;
                }
                break;
            case Platform::MsgAnswer::No:
                break;
            default:
                e->ignore();
                return;
        }
    }
    e->accept();
}

void frmUlmar::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    ArrangeControls();
}

bool frmUlmar::eventFilter(QObject* watched, QEvent* e) {
    // The entry row and the columns follow the table's width.
    if (watched == gridElements && e->type() == QEvent::Resize) ArrangeControls();
    if (watched == gridElements && e->type() == QEvent::KeyPress && m_nPickedRow < 0 && gridElements->rowCount() > 0) {
        // While no row is chosen, the first arrow key chooses the row shown
        // (selected, else current, else the first) instead of moving past it.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            int row = SelectedRow();
            if (row < 0) row = gridElements->currentRow();
            gridElements->selectRow(row >= 0 && row < gridElements->rowCount() ? row : 0);
            // Called directly because selectRow emits no change for a row that is already
            // selected, such as the one Add has just inserted.
            PickSelectedRow();
            return true;
        }
    }
    // Keys from the table are left out, so Enter runs a command only from the entry boxes and the
    // two lists. Returning true keeps the key from being handled again by the box itself.
    if (e->type() == QEvent::KeyPress && watched != gridElements) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EnterInEntryRow();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmUlmar::dragEnterEvent(QDragEnterEvent* e) {
    // Without this acceptance Qt would not deliver the drop; drags that carry no URLs are turned
    // away here.
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void frmUlmar::dropEvent(QDropEvent* e) {
    const QList<QUrl> urls = e->mimeData()->urls();
    if (urls.isEmpty()) return;
    e->acceptProposedAction();
    // Of several files only the first is opened. toLocalFile gives an empty text for a URL that is
    // not a local file, and DropFile loads nothing then.
    DropFile(S(urls.first().toLocalFile()));
}

void frmUlmar::DropFile(const std::string& sPath) {
    try {
        if (!AskSaveChanges()) return;
        if (sPath.empty()) return;
        LoadFile(sPath);
    } catch (...) {
    }
}
