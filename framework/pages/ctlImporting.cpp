/*
 * Shows imported files as a tree of roots and nodes and opens the check report of a faulty one.
 * The tree owns the items, while m_nodes maps keys to the same items for quick lookup, so the two
 * are filled and emptied together. Key, image state, check group and slot travel with the item in
 * data roles. A click goes through OnItemClicked, which reads the image state and either opens the
 * report or starts renaming. The report text comes from m_report, and a single dialog is reused
 * for whichever node was clicked.
 */
#include "framework/pages/ctlImporting.h"

#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/alignment/CAligmentCheck.h"
#include "framework/core/ErrRecord.h"
#include "framework/pages/PagesIcons.h"
#include "framework/pages/PagesText.h"

namespace {
// Data roles of column 0. The image state is stored as a number beside the icon, because an icon
// can't be read back as Ok or Error.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kGroupRole = Qt::UserRole + 2;
constexpr int kSlotRole = Qt::UserRole + 3;
}  // namespace

ctlImporting::ctlImporting(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlImporting");
    frImporting = new QGroupBox("Importing Files", this);
    frImporting->setObjectName("frImporting");
    trFiles = new QTreeWidget(frImporting);
    trFiles->setObjectName("trFiles");
    trFiles->setHeaderHidden(true);
    trFiles->setColumnCount(1);
    trFiles->setUniformRowHeights(true);
    // No user gesture starts editing by itself; OnItemClicked decides which items may be renamed
    // and calls editItem.
    trFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trFiles->setMinimumSize(241, 201);
    auto* inner = new QHBoxLayout(frImporting);
    inner->addWidget(trFiles, 3);
    inner->addStretch(4);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frImporting);
    // The check log: by the group kept with the node; a node without one is
    // looked up by its text and the kind its key ends with.
    m_report = [](const std::string& sKey, const std::string& sText, int nGroup) {
        return nGroup >= 0 ? CAligmentCheck::GetCheckReportByIndex(nGroup)
                           : CAligmentCheck::GetCheckReport(sText, sKey);
    };
    connect(trFiles, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { OnItemClicked(item); });
}

// The report dialog has no parent, so Qt won't delete it with the page. The pointer is null when
// no report was ever opened, and deleting null does nothing.
ctlImporting::~ctlImporting() { delete m_frmReport.data(); }

void ctlImporting::UpdateText() { frImporting->setTitle(Pages::Tok("FR_IMPORTING")); }

// Clearing the tree deletes its items, so the map has to be emptied with it or Find would hand out
// dangling pointers.
void ctlImporting::DeleteAllNodes() {
    m_nodes.clear();
    trFiles->clear();
}

QTreeWidgetItem* ctlImporting::Find(const std::string& sKey) const {
    const auto it = m_nodes.find(sKey);
    return it == m_nodes.end() ? nullptr : it->second;
}

// Returns null and changes nothing when the key is already taken.
QTreeWidgetItem* ctlImporting::AddRoot(const std::string& sKey, const std::string& sText) {
    if (m_nodes.count(sKey)) return nullptr;
    auto* item = new QTreeWidgetItem(QStringList(Pages::Q(sText)));
    item->setData(0, kKeyRole, Pages::Q(sKey));
    item->setData(0, kImageRole, kImageNone);
    item->setData(0, kGroupRole, -1);
    // Without this flag the editItem call in OnItemClicked could not open an editor.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    trFiles->addTopLevelItem(item);
    // An item can only be expanded once it belongs to a tree, hence after addTopLevelItem.
    item->setExpanded(true);
    m_nodes.emplace(sKey, item);
    return item;
}

// The node is stored under the joined key: root "1" and key "2" give "1@2". Find, GetText, Image,
// ClickNode and SetFileInfo expect that whole key, while SetImage and SetCheckGroup take the two
// parts and join them. Returns null for an unknown root, a key in use or an image outside 0 to 2.
QTreeWidgetItem* ctlImporting::AddNode(const std::string& sKeyRoot, const std::string& sKey, const std::string& sText,
                                       int32_t eImage, int nCheckGroup) {
    QTreeWidgetItem* parent = Find(sKeyRoot);
    const std::string key = sKeyRoot + "@" + sKey;
    if (!parent || m_nodes.count(key) || eImage < kImageNone || eImage > kImageError) return nullptr;
    auto* item = new QTreeWidgetItem(QStringList(Pages::Q(sText)));
    item->setData(0, kKeyRole, Pages::Q(key));
    item->setData(0, kGroupRole, nCheckGroup);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    parent->addChild(item);
    m_nodes.emplace(key, item);
    {
        // Keeps the tree from sending change signals while the image state and its icon are being
        // set.
        const QSignalBlocker block(trFiles);
        item->setData(0, kImageRole, eImage);
        if (eImage == kImageOk) item->setIcon(0, Pages::OkIcon());
        if (eImage == kImageError) item->setIcon(0, Pages::ErrorIcon());
    }
    item->setExpanded(true);
    return item;
}

std::string ctlImporting::GetText(const std::string& sKey) const {
    QTreeWidgetItem* item = Find(sKey);
    if (!item) Err::Raise(35601, "Element not found", "ctlImporting.GetText");
    return Pages::S(item->text(0));
}

// Looks among the direct children of the root for the joined key. An unknown root or key, or an
// image out of range, leaves the tree as it was. State and icon are set together, and an empty
// icon removes an earlier mark.
void ctlImporting::SetImage(const std::string& sKeyRoot, const std::string& sKey, int32_t eImage) {
    QTreeWidgetItem* root = Find(sKeyRoot);
    if (!root || eImage < kImageNone || eImage > kImageError) return;
    const QString key = Pages::Q(sKeyRoot + "@" + sKey);
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* child = root->child(i);
        if (child->data(0, kKeyRole).toString() == key) {
            child->setData(0, kImageRole, eImage);
            child->setIcon(0, eImage == kImageOk      ? Pages::OkIcon()
                              : eImage == kImageError ? Pages::ErrorIcon()
                                                      : QIcon());
            return;
        }
    }
}

void ctlImporting::SetCheckGroup(const std::string& sKeyRoot, const std::string& sKey, int nGroup) {
    if (QTreeWidgetItem* item = Find(sKeyRoot + "@" + sKey)) item->setData(0, kGroupRole, nGroup);
}

void ctlImporting::SetFileInfo(const std::string& sKey, const std::string& sSlot, const std::string& sPath) {
    QTreeWidgetItem* item = Find(sKey);
    if (!item) return;
    item->setData(0, kSlotRole, Pages::Q(sSlot));
    item->setToolTip(0, Pages::Q(sSlot) + ": " + QDir::toNativeSeparators(Pages::Q(sPath)));
}

// Only an Error mark counts against the result: nodes without a result pass, and so does an empty
// tree.
bool ctlImporting::IsAllOk() const {
    for (const auto& [key, item] : m_nodes)
        if (item->data(0, kImageRole).toInt() == kImageError) return false;
    return true;
}

// Walks the tree instead of m_nodes, because the unordered map would lose the display order. A
// node "a.txt" with slot "Axis" comes out as "a.txt (Axis)".
std::vector<std::string> ctlImporting::FaultyNodeTexts() const {
    std::vector<std::string> out;
    for (int r = 0; r < trFiles->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* root = trFiles->topLevelItem(r);
        for (int c = 0; c < root->childCount(); ++c) {
            const QTreeWidgetItem* node = root->child(c);
            if (node->data(0, kImageRole).toInt() != kImageError) continue;
            const QString slot = node->data(0, kSlotRole).toString();
            out.push_back(Pages::S(slot.isEmpty() ? node->text(0) : node->text(0) + " (" + slot + ")"));
        }
    }
    return out;
}

// Gives -1 for an unknown key, which keeps it apart from kImageNone, 0.
int ctlImporting::Image(const std::string& sKey) const {
    QTreeWidgetItem* item = Find(sKey);
    return item ? item->data(0, kImageRole).toInt() : -1;
}

// Calls the click handler directly, since making an item current doesn't send itemClicked.
void ctlImporting::ClickNode(const std::string& sKey) {
    if (QTreeWidgetItem* item = Find(sKey)) {
        trFiles->setCurrentItem(item);
        OnItemClicked(item);
    }
}

void ctlImporting::OnItemClicked(QTreeWidgetItem* item) {
    const int image = item->data(0, kImageRole).toInt();
    if (image == kImageError) {
        ShowReport(item);
    } else if (image != kImageOk) {
        // Roots and files without a result can be renamed; the export uses the
        // root texts as names.
        trFiles->editItem(item, 0);
    }
}

// Fills the dialog with the node's report, then sizes and places it only if it is hidden, so an
// open window keeps the place and size the user gave it.
void ctlImporting::ShowReport(QTreeWidgetItem* item) {
    // Built on the first faulty click; closing it merely hides it, so later clicks find it again.
    if (!m_frmReport) {
        // It can grow (long descriptions), so it may be maximised too.
        m_frmReport = new QDialog(
            nullptr, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowTitleHint);
        m_frmReport->setObjectName("frmReport");
        m_frmReport->setModal(false);
        m_frmReport->setMinimumSize(400, 200);
        m_frmReport->resize(600, 303);
        txtReport = new QPlainTextEdit(m_frmReport);
        txtReport->setObjectName("txtReport");
        txtReport->setReadOnly(true);
        // Unwrapped lines in a fixed-width font keep columns aligned, and the width measured below
        // relies on lines not being broken.
        txtReport->setLineWrapMode(QPlainTextEdit::NoWrap);
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPointSizeF(8.25);
        txtReport->setFont(mono);
        auto* lay = new QVBoxLayout(m_frmReport);
        lay->setContentsMargins(8, 24, 8, 8);
        lay->addWidget(txtReport);
    }
    const std::string key = Pages::S(item->data(0, kKeyRole).toString());
    const std::string text = Pages::S(item->text(0));
    const int group = item->data(0, kGroupRole).toInt();
    // With no source set the report is simply empty; calling an empty function would throw.
    QString report = m_report ? Pages::Q(m_report(key, text, group)) : QString();
    // replace changes report itself, so the lines measured below carry no carriage returns either.
    txtReport->setPlainText(report.replace("\r\n", "\n"));
    if (!m_frmReport->isVisible()) {
        // Wide enough for the longest line (the description ends it), within the screen.
        int widest = 0;
        const QFontMetrics fm(txtReport->font());
        for (const QString& line : report.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
        // Used only when the dialog has no screen to ask; otherwise the limit is nine tenths of
        // the usable width.
        int limit = 1600;
        if (const QScreen* screen = m_frmReport->screen()) limit = screen->availableGeometry().width() * 9 / 10;
        // Adds what surrounds the text: both 8 pixel layout margins, the frame on each side, the
        // vertical scroll bar and 8 pixels to spare.
        const int want =
            widest + 16 + 2 * txtReport->frameWidth() + txtReport->verticalScrollBar()->sizeHint().width() + 8;
        // On a screen 1920 wide the limit is 1728, so a wanted 2000 becomes 1728 and a wanted 300
        // becomes 600. The inner max keeps the upper bound from falling below 600, which
        // std::clamp requires.
        m_frmReport->resize(std::clamp(want, 600, std::max(600, limit)), m_frmReport->height());
    }
    m_frmReport->setWindowTitle(item->text(0));
    m_frmReport->setWindowIcon(Pages::ErrorIcon());
    if (!m_frmReport->isVisible()) {
        if (window()) {
            // Centred on the wizard although it has no owner, and wholly on the
            // wizard's screen (a wide report beside a small wizard would hang over
            // its edge).
            const QPoint c = window()->geometry().center();
            QRect frame(c - QPoint(m_frmReport->width() / 2, m_frmReport->height() / 2), m_frmReport->size());
            if (const QScreen* screen = window()->screen()) {
                const QRect room = screen->availableGeometry();
                // QRect::right() is the last pixel inside, hence the + 1: in a room from 0 to 1919
                // a 600 wide frame may start at 1320 at most. The outer max wins when the frame is
                // larger than the room, so its left edge stays visible; the next line does the
                // same for the top.
                frame.moveLeft(std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width())));
                frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height())));
            }
            m_frmReport->move(frame.topLeft());
        }
        m_frmReport->show();
    }
    // Brings a report that was already open, perhaps behind the wizard, to the front.
    m_frmReport->raise();
}

QString ctlImporting::ReportText() const { return txtReport ? txtReport->toPlainText() : QString(); }
