#include "framework/pages/ctlExporting.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <unordered_set>

#include "framework/core/ErrRecord.h"
#include "framework/pages/ctlNumericText.h"
#include "framework/pages/PagesText.h"

namespace {
constexpr int kKeyRole = Qt::UserRole;

// The number after the first "@L-" or after the last "@S-" of a key.
std::string NumberAfter(const std::string& sKey, bool bLayer) {
    const size_t pos = bLayer ? sKey.find("@L-") : sKey.rfind("@S-");
    if (pos == std::string::npos) return {};
    std::string rest = sKey.substr(pos + 3);
    if (bLayer) {
        const size_t at = rest.find('@');
        if (at != std::string::npos) rest.erase(at);
    }
    return rest;
}
}  // namespace

ctlExporting::ctlExporting(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlExporting");
    frExporting = new QGroupBox(this);
    frExporting->setObjectName("frExporting");

    frChainages = new QGroupBox(frExporting);
    frChainages->setObjectName("frChainages");
    auto* chGrid = new QGridLayout(frChainages);
    for (int i = 0; i < 2; ++i) {
        lblChainage[i] = new QLabel(frChainages);
        lblChainage[i]->setObjectName(QString("lblChainage(%1)").arg(i));
        // A number box: what is not a number never reaches the text.
        txtChainage[i] = new ctlNumericText(frChainages);
        txtChainage[i]->setObjectName(QString("txtChainage(%1)").arg(i));
        txtChainage[i]->SetUnitVisible(false);
        txtChainage[i]->SetText("0");
        txtChainage[i]->setFixedWidth(89);
        chGrid->addWidget(lblChainage[i], i, 0);
        chGrid->addWidget(txtChainage[i], i, 1, Qt::AlignLeft);
        connect(txtChainage[i]->TextBox(), &QLineEdit::editingFinished, this, [this, i] { KeepInLimits(i); });
        txtChainage[i]->TextBox()->installEventFilter(this);
    }
    lblRangeNote = new QLabel(frChainages);
    lblRangeNote->setObjectName("lblRangeNote");
    lblRangeNote->setWordWrap(true);
    lblRangeNote->hide();
    chGrid->addWidget(lblRangeNote, 2, 0, 1, 3);
    chGrid->setColumnStretch(2, 1);
    chGrid->setRowStretch(3, 1);

    frLayers = new QGroupBox(frExporting);
    frLayers->setObjectName("frLayers");
    treeLayers = new QTreeWidget(frLayers);
    treeLayers->setObjectName("treeLayers");
    treeLayers->setHeaderHidden(true);
    treeLayers->setUniformRowHeights(true);
    auto* btnCol = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        cmdSelect[i] = new QPushButton(frLayers);
        cmdSelect[i]->setObjectName(QString("cmdSelect(%1)").arg(i));
        cmdSelect[i]->setMinimumSize(97, 33);
        btnCol->addWidget(cmdSelect[i]);
    }
    btnCol->addStretch(1);
    auto* layGrid = new QHBoxLayout(frLayers);
    layGrid->addWidget(treeLayers, 1);
    layGrid->addLayout(btnCol);

    auto* row = new QHBoxLayout(frExporting);
    row->addWidget(frChainages, 35);
    row->addWidget(frLayers, 46);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frExporting);

    connect(cmdSelect[0], &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(cmdSelect[1], &QPushButton::clicked, this, [this] { SelectAll(false); });
    connect(treeLayers, &QTreeWidget::itemChanged, this, &ctlExporting::OnItemChanged);
}

ctlExporting::~ctlExporting() {
    // The boxes go after this part of the page: the focus they lose on the
    // way must not reach it.
    for (ctlNumericText* t : txtChainage) {
        t->TextBox()->disconnect(this);
        t->TextBox()->removeEventFilter(this);
    }
}

double ctlExporting::ChainageStart() const { return Pages::StrToDbl(txtChainage[0]->Text()); }
void ctlExporting::SetChainageStart(double d) { txtChainage[0]->SetText(Pages::DblToStr(d, 3)); }
double ctlExporting::ChainageEnd() const { return Pages::StrToDbl(txtChainage[1]->Text()); }
void ctlExporting::SetChainageEnd(double d) { txtChainage[1]->SetText(Pages::DblToStr(d, 3)); }
QLineEdit* ctlExporting::ChainageBox(int i) const { return txtChainage[i]->TextBox(); }

void ctlExporting::SetChainageLimits(double dMin, double dMax) {
    m_bLimits = dMin <= dMax;
    m_dMin = dMin;
    m_dMax = dMax;
    lblRangeNote->hide();
}

void ctlExporting::ClearChainageLimits() {
    m_bLimits = false;
    lblRangeNote->hide();
}

bool ctlExporting::eventFilter(QObject* watched, QEvent* event) {
    // Enter moves the wizard on, unless it brought the value into range: then
    // the page stays so that the user reads the note.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int i = 0; i < 2; ++i)
            if (watched == txtChainage[i]->TextBox() && (key == Qt::Key_Return || key == Qt::Key_Enter))
                return KeepInLimits(i);
    }
    return QWidget::eventFilter(watched, event);
}

bool ctlExporting::KeepInLimits(int i) {
    if (!m_bLimits) return false;
    const double d = Pages::StrToDbl(txtChainage[i]->Text());
    // Compared as shown (3 decimals), so a proposed end is never "moved".
    const double dMin = Pages::StrToDbl(Pages::DblToStr(m_dMin, 3));
    const double dMax = Pages::StrToDbl(Pages::DblToStr(m_dMax, 3));
    const double dKept = d < dMin ? dMin : d > dMax ? dMax : d;
    if (dKept == d) return false;
    txtChainage[i]->SetText(Pages::DblToStr(dKept, 3));
    QString note = Pages::Tok("MSG_EXP_CH_KEPT_IN_RANGE");
    note.replace("{0}", lblChainage[i]->text().remove('&'));
    note.replace("{1}", Pages::DblToStr(d, 3));
    note.replace("{2}", Pages::DblToStr(dKept, 3));
    note.replace("{3}", Pages::DblToStr(dMin, 3));
    note.replace("{4}", Pages::DblToStr(dMax, 3));
    lblRangeNote->setText(note);
    lblRangeNote->show();
    return true;
}

void ctlExporting::LayersVisible(bool bVisible) {
    m_bLayersVisible = bVisible;
    frLayers->setVisible(bVisible);
    Arrange();
}

void ctlExporting::SetChainageRangeVisible(bool b) {
    m_bRangeVisible = b;
    frChainages->setVisible(b);
    Arrange();
}

void ctlExporting::Arrange() {
    // Side by side in the design's proportions; one frame alone takes the width.
    auto* row = static_cast<QHBoxLayout*>(frExporting->layout());
    if (m_bLayersVisible && m_bRangeVisible) {
        row->setStretchFactor(frChainages, 35);
        row->setStretchFactor(frLayers, 46);
    } else if (m_bRangeVisible) {
        row->setStretchFactor(frChainages, 1);
    } else if (m_bLayersVisible) {
        row->setStretchFactor(frLayers, 1);
    }
}

std::string ctlExporting::AddLayer(const std::string& sLayerName, int16_t lItemData) {
    const long n = lItemData < 0 ? static_cast<long>(m_nodes.size()) : lItemData;
    const std::string key = "@L-" + std::to_string(n);
    if (m_index.count(key)) Err::Raise(35602, "Key is not unique in collection", "ctlExporting.AddLayer");
    auto* item = new QTreeWidgetItem(QStringList(Pages::Q(sLayerName)));
    item->setData(0, kKeyRole, Pages::Q(key));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    {
        const QSignalBlocker block(treeLayers);
        item->setCheckState(0, Qt::Checked);
        treeLayers->addTopLevelItem(item);
        item->setExpanded(true);
    }
    m_index.emplace(key, m_nodes.size());
    m_nodes.push_back({key, item, true});
    return key;
}

std::string ctlExporting::AddStringline(const std::string& sLayerKey, const std::string& sName, int16_t lItemData) {
    const auto parent = m_index.find(sLayerKey);
    if (parent == m_index.end()) Err::Raise(35601, "Element not found", "ctlExporting.AddStringline");
    const std::string key = sLayerKey + "@S-" + std::to_string(lItemData);
    if (m_index.count(key)) Err::Raise(35602, "Key is not unique in collection", "ctlExporting.AddStringline");
    auto* item = new QTreeWidgetItem(QStringList(Pages::Q(sName)));
    item->setData(0, kKeyRole, Pages::Q(key));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    {
        const QSignalBlocker block(treeLayers);
        item->setCheckState(0, Qt::Checked);
        m_nodes[parent->second].item->addChild(item);
    }
    m_index.emplace(key, m_nodes.size());
    m_nodes.push_back({key, item, false});
    return key;
}

std::string ctlExporting::GetSelectedLayers() const {
    std::string out;
    for (const TNode& n : m_nodes)
        if (n.bLayer && n.item->checkState(0) == Qt::Checked) out += "$" + Pages::S(n.item->text(0));
    if (out.empty()) return "__None__";
    return out + "$";
}

std::string ctlExporting::GetSelectedLayersIdx() const {
    std::string out;
    for (const TNode& n : m_nodes)
        if (n.bLayer && n.item->checkState(0) == Qt::Checked) out += "$" + NumberAfter(n.sKey, true);
    return out.empty() ? out : out + "$";
}

std::string ctlExporting::GetSelectedStringlinesIdx() const {
    std::string out;
    std::unordered_set<std::string> seen;
    for (const TNode& n : m_nodes) {
        if (n.bLayer || n.item->checkState(0) != Qt::Checked) continue;
        std::string num = NumberAfter(n.sKey, false);
        if (seen.insert(num).second) out += "$" + num;
    }
    return out.empty() ? out : out + "$";
}

void ctlExporting::ClearLayers() {
    const QSignalBlocker block(treeLayers);
    treeLayers->clear();
    m_nodes.clear();
    m_index.clear();
}

void ctlExporting::UpdateText() {
    frExporting->setTitle(Pages::Tok("FR_EXPORTING"));
    frChainages->setTitle(Pages::Tok("FR_EXP_CH_RANGE"));
    lblChainage[0]->setText(Pages::Tok("LBL_EXP_FROM_CH"));
    lblChainage[1]->setText(Pages::Tok("LBL_EXP_TO_CH"));
    frLayers->setTitle(Pages::Tok("FR_EXP_LAYERS"));
    cmdSelect[0]->setText(Pages::Tok("CMD_EXP_SELECT_ALL"));
    cmdSelect[1]->setText(Pages::Tok("CMD_EXP_UNSELECT_ALL"));
}

void ctlExporting::SelectAll(bool bChecked) {
    // One change on screen instead of a node-by-node redraw.
    treeLayers->setUpdatesEnabled(false);
    {
        const QSignalBlocker block(treeLayers);
        const Qt::CheckState st = bChecked ? Qt::Checked : Qt::Unchecked;
        for (const TNode& n : m_nodes) n.item->setCheckState(0, st);
    }
    treeLayers->setUpdatesEnabled(true);
    treeLayers->viewport()->update();
}

void ctlExporting::OnItemChanged(QTreeWidgetItem* item) {
    // Only the user's ticks arrive here: the page's own changes are blocked.
    if (item->parent() != nullptr) return;
    const Qt::CheckState st = item->checkState(0);
    const QSignalBlocker block(treeLayers);
    for (int i = 0; i < item->childCount(); ++i) item->child(i)->setCheckState(0, st);
}

void ctlExporting::UserCheck(const std::string& sKey, bool bChecked) {
    const auto it = m_index.find(sKey);
    if (it == m_index.end()) return;
    // As a click on the check box: the tree reports it like the user's.
    m_nodes[it->second].item->setCheckState(0, bChecked ? Qt::Checked : Qt::Unchecked);
}

bool ctlExporting::IsChecked(const std::string& sKey) const {
    const auto it = m_index.find(sKey);
    return it != m_index.end() && m_nodes[it->second].item->checkState(0) == Qt::Checked;
}
