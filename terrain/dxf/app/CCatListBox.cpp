/*
 * Shows categories that open and close, each with items that may carry a check box, in a flat Qt
 * list widget. The data lives in the categories and in a separate list of their names in display
 * order; the rows only refer to it, and Rebuild makes them anew when the shown entries change. The
 * delegate paints a row from what it answers for its roles, and BoxRect repeats the delegate's
 * geometry so that clicks find the box. Box clicks, double clicks on a category and the space key
 * end in ToggleRow.
 */
#include "terrain/dxf/app/CCatListBox.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

namespace {
constexpr int kCategoryRole = Qt::UserRole;
constexpr int kItemRole = Qt::UserRole + 1;  // item index, -1 on a category row

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool LessNoCase(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }

bool IsAscii(const std::string& s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// LessNoCase of two ASCII texts without making them QStrings: case folding
// turns only A-Z into a-z there, and the folded units are compared in turn.
bool AsciiLessNoCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto fold = [](char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); };
        const unsigned char x = fold(a[i]);
        const unsigned char y = fold(b[i]);
        if (x != y) return x < y;
    }
    // With no difference so far the shorter text goes first, "Road" before "ROADS"; equal lengths
    // give false, as a strict order needs.
    return a.size() < b.size();
}
}  // namespace

// ascii is worked out from the member text, as textIn has been moved from, so text must stay
// declared before ascii. The QString label is kept only for texts outside ASCII, which ItemLess
// compares by Qt's rules.
CCatListBox::Item::Item(std::string textIn, int stateIn)
    : text(std::move(textIn)), state(stateIn), ascii(IsAscii(text)) {
    if (!ascii) label = Q(text);
}

bool CCatListBox::ItemLess(const Item& a, const Item& b) {
    if (a.ascii && b.ascii) return AsciiLessNoCase(a.text, b.text);
    // A pair with one ASCII text is compared by Qt too; the ASCII one has no label and is
    // converted for each comparison.
    return LessNoCase(a.ascii ? Q(a.text) : a.label, b.ascii ? Q(b.text) : b.label);
}

// A row of the view answers its text, category and item number from the
// list's own model rather than keeping them as item data: a list of many
// thousand rows would pay for each in memory and time. Rows are made again
// whenever the items of a shown category change.
class CCatListBox::Row : public QListWidgetItem {
public:
    // The row holds a reference, so its category must outlive it: rows have to be deleted before
    // their categories are.
    Row(const Category& categoryIn, int indexIn) : category(categoryIn), index(indexIn) {}
    QVariant data(int role) const override {
        if (role == Qt::DisplayRole)
            return index < 0 ? category.label : Q(category.items[static_cast<std::size_t>(index)].text);
        if (role == kCategoryRole) return category.label;
        if (role == kItemRole) return index;
        return QListWidgetItem::data(role);
    }

private:
    const Category& category;
    int index;
};

class CCatListDelegate : public QStyledItemDelegate {
public:
    explicit CCatListDelegate(CCatListBox* owner) : QStyledItemDelegate(owner), list(owner) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(100, option.fontMetrics.height() + 5);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const std::string name = index.data(kCategoryRole).toString().toStdString();
        // The category is looked up at each paint, so a new item state needs only a repaint and no
        // new row.
        const CCatListBox::Category* cat = list->Find(name);
        if (!cat) return;
        const int itemIndex = index.data(kItemRole).toInt();
        const bool enabled = list->isEnabled();
        const bool selected = (option.state & QStyle::State_Selected) && enabled;
        const QPalette& pal = option.palette;
        const QRect row = option.rect;
        p->save();
        p->fillRect(row, selected ? pal.highlight() : pal.base());
        // Box size and the shift of 8 for items further down must match BoxRect, or clicks miss
        // the box drawn. A row 20 high has a box of 17.
        const int side = row.height() - 3;
        QRect box(row.left() + 3, row.top() + 1, side, side);
        int textLeft = row.left() + 3;
        if (itemIndex < 0) {
            if (!selected) p->fillRect(box, pal.button());
            p->setPen(pal.color(QPalette::Mid));
            p->drawRect(box.adjusted(0, 0, -1, -1));
            p->setPen(enabled ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Disabled, QPalette::Text));
            const int midY = box.top() + box.height() / 2;
            const int midX = box.left() + box.width() / 2;
            p->drawLine(box.left() + 3, midY, box.right() - 3, midY);
            // An open category shows a minus; the upright stroke makes it a plus when closed.
            if (!cat->expanded) p->drawLine(midX, box.top() + 3, midX, box.bottom() - 3);
            textLeft = box.right() + 4;
        } else if (list->checkBoxes) {
            box.translate(8, 0);
            const int state = cat->items[static_cast<std::size_t>(itemIndex)].state;
            // Other states draw no box, yet the text is still moved right so that the items line
            // up.
            if (state == 0 || state == 1) {
                QStyleOptionButton o;
                o.rect = box;
                o.state = (state == 1 ? QStyle::State_On : QStyle::State_Off) |
                          (enabled ? QStyle::State_Enabled : QStyle::State_None);
                list->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, p, list);
            }
            textLeft = box.right() + 4;
        }
        p->setPen(!enabled   ? pal.color(QPalette::Disabled, QPalette::Text)
                  : selected ? pal.color(QPalette::HighlightedText)
                             : pal.color(QPalette::Text));
        p->drawText(QRect(textLeft, row.top() + 1, row.right() - textLeft, row.height() - 1),
                    Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
        if ((option.state & QStyle::State_HasFocus) && list->hasFocus() && enabled) {
            QStyleOptionFocusRect f;
            f.rect = row;
            f.palette = pal;
            list->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &f, p, list);
        }
        p->restore();
    }

private:
    CCatListBox* list;
};

CCatListBox::CCatListBox(QWidget* parent, bool sorted) : QListWidget(parent), sortedStyle(sorted) {
    // The view does not own its delegate; the list passed as owner becomes the parent and deletes
    // it.
    setItemDelegate(new CCatListDelegate(this));
    // Row height depends only on the font, so the view may measure one row and use it for all,
    // which keeps long lists quick.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

bool CCatListBox::EnableCheckBoxes(bool enable) {
    const bool previous = checkBoxes;
    checkBoxes = enable;
    viewport()->update();
    return previous;
}

void CCatListBox::ResetContent() {
    clear();  // first: rows read their categories
    categories.clear();
    order.clear();
}

CCatListBox::Category* CCatListBox::Find(const std::string& name) {
    const auto it = categories.find(name);
    return it == categories.end() ? nullptr : &it->second;
}

const CCatListBox::Category* CCatListBox::Find(const std::string& name) const {
    const auto it = categories.find(name);
    return it == categories.end() ? nullptr : &it->second;
}

CCatListBox::HResult CCatListBox::AddCategory(const char* name) {
    if (!name) return kPointer;
    const std::string n(name);
    if (n.empty() || categories.count(n)) return kInvalidArg;
    // The name goes into categories and order together: Rebuild looks up each name of order with
    // at(), which throws for one that is missing.
    categories.emplace(n, Category{.label = Q(n)});
    auto at = order.end();
    // After every name equal to it ignoring case, before the first greater one.
    if (sortedStyle)
        at = std::upper_bound(order.begin(), order.end(), n,
                              [](const std::string& a, const std::string& b) { return LessNoCase(Q(a), Q(b)); });
    order.insert(at, n);
    Rebuild();
    return kOk;
}

CCatListBox::Category* CCatListBox::FindOrAdd(const std::string& name) {
    if (Category* cat = Find(name)) return cat;
    if (AddCategory(name.c_str()) != kOk) return nullptr;
    return Find(name);
}

int CCatListBox::AddItem(const std::string& category, const std::string& text, int state) {
    Category* cat = FindOrAdd(category);
    if (!cat) return -1;
    Item item(text, state);
    auto at = cat->items.end();
    // After every item equal to it ignoring case, before the first greater
    // one; a list filled in order only ever appends.
    if (sortedStyle && !cat->items.empty() && ItemLess(item, cat->items.back()))
        at = std::upper_bound(cat->items.begin(), cat->items.end(), item, ItemLess);
    // Taken before the insert, which makes the iterator invalid. With alpha, Beta, gamma in a
    // sorted list, BETA goes behind Beta and gets position 2.
    const int position = static_cast<int>(at - cat->items.begin());
    cat->items.insert(at, std::move(item));
    if (cat->expanded) Rebuild();
    return position;
}

bool CCatListBox::AddItems(const std::string& category, std::vector<std::string> texts, int state) {
    // An empty batch succeeds without making the category. Otherwise the items are sorted and
    // shown once for the whole batch, where AddItem rebuilds an open category for each.
    if (texts.empty()) return true;
    Category* cat = FindOrAdd(category);
    if (!cat) return false;
    cat->items.reserve(cat->items.size() + texts.size());
    for (std::string& text : texts) cat->items.emplace_back(std::move(text), state);
    // A stable sort keeps equal names in the order AddItem would give them:
    // those there before, then the new ones as they came.
    if (sortedStyle) std::stable_sort(cat->items.begin(), cat->items.end(), ItemLess);
    if (cat->expanded) Rebuild();
    return true;
}

CCatListBox::HResult CCatListBox::ExpandCategory(const std::string& name, bool expand) {
    Category* cat = Find(name);
    if (!cat) return kInvalidArg;
    if (cat->expanded == expand) return kOk;
    cat->expanded = expand;
    Rebuild();
    return kOk;
}

bool CCatListBox::IsExpanded(const std::string& name) const {
    const Category* cat = Find(name);
    return cat && cat->expanded;
}

std::optional<std::string> CCatListBox::CategoryName(int index) const {
    if (index < 0 || index >= CategoryCount()) return std::nullopt;
    // Counts in the order of categories, which need not be the order in which the rows are shown.
    auto it = categories.begin();
    std::advance(it, index);
    return it->first;
}

std::optional<std::string> CCatListBox::CategoryNameOfRow(int row) const {
    const QListWidgetItem* it = item(row);
    if (!it) return std::nullopt;
    return it->data(kCategoryRole).toString().toStdString();
}

int CCatListBox::ItemCount(const std::string& category) const {
    const Category* cat = Find(category);
    return cat ? static_cast<int>(cat->items.size()) : -1;
}

std::optional<std::string> CCatListBox::ItemText(const std::string& category, int index) const {
    const Category* cat = Find(category);
    if (!cat || index < 0 || index >= static_cast<int>(cat->items.size())) return std::nullopt;
    return cat->items[static_cast<std::size_t>(index)].text;
}

CCatListBox::HResult CCatListBox::ItemState(const std::string& category, int index) const {
    const Category* cat = Find(category);
    // One number carries both the state and the errors: -1 for an unknown category, kInvalidArg
    // for a bad index. States stored by callers have to keep clear of these.
    if (!cat) return -1;
    if (index < 0 || index >= static_cast<int>(cat->items.size())) return kInvalidArg;
    return cat->items[static_cast<std::size_t>(index)].state;
}

CCatListBox::HResult CCatListBox::SetItemState(const std::string& category, int index, int state) {
    Category* cat = Find(category);
    if (!cat || index < 0 || index >= static_cast<int>(cat->items.size())) return kInvalidArg;
    cat->items[static_cast<std::size_t>(index)].state = state;
    if (checkBoxes) viewport()->update();
    return kOk;
}

int CCatListBox::RowOfCategory(const std::string& name) const {
    // Item rows answer the category role as well, so the test for a negative item index is what
    // picks the heading.
    for (int r = 0; r < count(); ++r)
        if (item(r)->data(kItemRole).toInt() < 0 && item(r)->data(kCategoryRole).toString().toStdString() == name)
            return r;
    return -1;
}

void CCatListBox::Rebuild() {
    // The current row is kept by its number. Toggling a category changes only the rows below it,
    // so the toggled one keeps its number and stays current.
    const int current = currentRow();
    setUpdatesEnabled(false);
    clear();
    // The view hears of the rows once, by a reset, rather than row by row: a
    // category of many thousand layers would otherwise lay out the view and
    // restart its timers for each.
    const bool quiet = model()->blockSignals(true);
    for (const std::string& name : order) {
        const Category& cat = categories.at(name);
        addItem(new Row(cat, -1));
        if (!cat.expanded) continue;
        for (std::size_t i = 0; i < cat.items.size(); ++i) addItem(new Row(cat, static_cast<int>(i)));
    }
    // The earlier setting is put back rather than false, in case a caller had blocked the signals
    // already. reset() then makes the view read the model again; it also drops the current row, so
    // that is set only afterwards.
    model()->blockSignals(quiet);
    reset();
    if (current >= 0 && current < count()) setCurrentRow(current);
    setUpdatesEnabled(true);
}

void CCatListBox::ToggleRow(int row) {
    const QListWidgetItem* it = item(row);
    if (!it) return;
    // A copy is needed: expanding rebuilds the list and deletes the row it came from. Nothing may
    // use that row after ExpandCategory.
    const std::string name = it->data(kCategoryRole).toString().toStdString();
    const int index = it->data(kItemRole).toInt();
    Category* cat = Find(name);
    if (!cat) return;
    if (index < 0) {
        ExpandCategory(name, !cat->expanded);
        return;
    }
    if (!checkBoxes) return;
    int& state = cat->items[static_cast<std::size_t>(index)].state;
    // Swaps 0 and 1; an item with another state has no box and stays as it is.
    if (state == 0 || state == 1) state = 1 - state;
    viewport()->update();
}

QRect CCatListBox::BoxRect(int row) const {
    const QListWidgetItem* it = item(row);
    if (!it) return {};
    const QRect r = visualItemRect(it);
    const int side = r.height() - 3;
    QRect box(r.left() + 3, r.top() + 1, side, side);
    if (it->data(kItemRole).toInt() >= 0) box.translate(8, 0);
    return box;
}

void CCatListBox::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton) {
        const int row = index.row();
        setCurrentRow(row);
        if (BoxRect(row).contains(event->position().toPoint())) {
            ToggleRow(row);
            // The press is not passed on, since toggling a category may have deleted the rows that
            // index was taken from.
            return;
        }
    }
    QListWidget::mousePressEvent(event);
}

void CCatListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // A double click arrives in place of the second press. On the label the first press only
    // selects and this toggles once; on the box the first press has toggled and this toggles back,
    // like two single clicks.
    if (index.isValid() && item(index.row())->data(kItemRole).toInt() < 0) {
        const int row = index.row();
        setCurrentRow(row);
        ToggleRow(row);
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
}

void CCatListBox::keyPressEvent(QKeyEvent* event) {
    // With no current row, space goes to the base class like the other keys.
    if (event->key() == Qt::Key_Space && currentRow() >= 0) {
        ToggleRow(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}
