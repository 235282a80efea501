#pragma once
#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QFontMetrics>
#include <QString>
#include <QTableWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editors/tunnel/TovinSupport.h"
#include "platform/Ui.h"

// Small pieces both of Tovin's windows use.
namespace TovinWidgets {

inline QString T(const char* token) { return QString::fromStdString(Read_Language::GetToken(token)); }

// Add, change and delete buttons in a row, with their tool tips.
inline std::array<QPushButton*, 3> CommandRow(QWidget* parent, QBoxLayout* into, const char* const (&tips)[3]) {
    static const char* const kFaces[] = {"+", "=", "-"};
    std::array<QPushButton*, 3> b{};
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        b[i] = new QPushButton(kFaces[i], parent);
        b[i]->setToolTip(T(tips[i]));
        row->addWidget(b[i]);
    }
    row->addStretch();
    into->addLayout(row);
    return b;
}

// The open or save dialog of tunnel profile files; empty when cancelled.
inline std::string ChooseFile(Platform::FileDialogRequest::Kind eKind, const std::string& sPreset) {
    Platform::FileDialogRequest req;
    req.eKind = eKind;
    req.sFilter = "LandXML (*.XML)|*.xml|(*.*)|*.*";
    req.sFileName = sPreset;
    const Platform::FileDialogAnswer a = Platform::FileDialogs().Show(req);
    return a.bCancelled ? std::string() : a.sPath;
}

// The entry boxes under a table, each under the column it fills and labelled
// with that column's header, so that what is typed goes where it shows. A box
// that is hidden leaves its column's place empty. Enter in any box runs
// onEnter.
class EntryRow : public QWidget {
public:
    EntryRow(QTableWidget* table, QWidget* parent) : QWidget(parent), m_table(table) {
        setObjectName("entryRow");
        QHeaderView* h = table->horizontalHeader();
        QObject::connect(h, &QHeaderView::sectionResized, this, [this] { Arrange(); });
        QObject::connect(h, &QHeaderView::geometriesChanged, this, [this] { Arrange(); });
        QObject::connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Arrange(); });
        // The viewport's size is the room the columns share.
        m_viewport = table->viewport();
        m_viewport->installEventFilter(this);
    }

    // keyTarget: the widget that takes the keys (a numeric box's line edit).
    void Add(int nColumn, QWidget* field, QWidget* keyTarget = nullptr) {
        const QTableWidgetItem* head = m_table->horizontalHeaderItem(nColumn);
        auto* label = new QLabel(head ? head->text() : QString(), this);
        label->setObjectName(QString("lblEntry%1").arg(nColumn));
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        const bool hidden = field->isHidden();
        field->setParent(this);
        field->setVisible(!hidden);
        (keyTarget ? keyTarget : field)->installEventFilter(this);
        m_slots.push_back({nColumn, field, label});
        int fh = 0;
        for (const Slot& sl : m_slots) fh = std::max(fh, sl.field->sizeHint().height());
        setFixedHeight(label->sizeHint().height() + 2 + fh);
        Arrange();
    }

    // Column widths as shares of the table's width (the table then follows
    // the window, and the boxes follow the columns).
    void SetColumnWeights(std::vector<int> weights) {
        m_weights = std::move(weights);
        FitColumns();
    }

    QLabel* LabelOf(const QWidget* field) const {
        for (const Slot& sl : m_slots)
            if (sl.field == field) return sl.label;
        return nullptr;
    }

    // Places every box under its column; call after showing or hiding one.
    void Arrange() {
        QHeaderView* h = m_table->horizontalHeader();
        const int lh = m_slots.empty() ? 0 : m_slots.front().label->sizeHint().height();
        for (const Slot& sl : m_slots) {
            const QPoint at = mapFrom(
                window(), m_table->viewport()->mapTo(window(), QPoint(h->sectionViewportPosition(sl.nColumn), 0)));
            const int w = std::max(h->sectionSize(sl.nColumn) - 2, 8);
            sl.label->setGeometry(at.x() + 1, 0, w, lh);
            sl.field->setGeometry(at.x() + 1, lh + 2, w, height() - lh - 2);
            sl.label->setVisible(!sl.field->isHidden() && !m_table->isColumnHidden(sl.nColumn));
        }
    }

    std::function<void()> onEnter;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == m_viewport) {
            if (e->type() == QEvent::Resize) {
                FitColumns();
                Arrange();
            }
            return false;
        }
        if (e->type() == QEvent::KeyPress && onEnter) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                onEnter();
                return true;
            }
        }
        return false;
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        Arrange();
    }
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        Arrange();
    }

private:
    void FitColumns() {
        if (m_weights.empty()) return;
        int total = 0;
        for (int w : m_weights) total += w;
        const int width = m_table->viewport()->width();
        for (int c = 0; c < static_cast<int>(m_weights.size()); ++c)
            m_table->setColumnWidth(c, std::max(width * m_weights[c] / total, 8));
        Arrange();
    }

    struct Slot {
        int nColumn;
        QWidget* field;
        QLabel* label;
    };
    QTableWidget* m_table;
    QWidget* m_viewport = nullptr;
    std::vector<Slot> m_slots;
    std::vector<int> m_weights;
};

// Columns at least as wide as their header texts, so that no caption is cut.
inline void FitColumnsToHeaders(QTableWidget* table, int nMinimum) {
    QHeaderView* h = table->horizontalHeader();
    QFont bold = h->font();
    bold.setBold(true);  // most styles draw the header in bold
    const QFontMetrics fm(bold);
    const int margin = 2 * table->style()->pixelMetric(QStyle::PM_HeaderMargin) + 12;
    for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem* item = table->horizontalHeaderItem(c);
        if (!item || table->isColumnHidden(c)) continue;
        table->setColumnWidth(c, std::max(nMinimum, fm.horizontalAdvance(item->text()) + margin));
    }
}

}  // namespace TovinWidgets
