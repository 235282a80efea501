#pragma once
#include <QListWidget>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/LargeBlocks.h"

// A list of items with check boxes, grouped under categories that expand and
// collapse. The control keeps its own model; the rows are only a view of it,
// so ticks survive collapsing.
class CCatListBox : public QListWidget {
    Q_OBJECT
public:
    using HResult = std::int32_t;
    static constexpr HResult kOk = 0;
    static constexpr HResult kInvalidArg = static_cast<HResult>(0x80070057u);
    static constexpr HResult kPointer = static_cast<HResult>(0x80004003u);
    static constexpr HResult kFail = static_cast<HResult>(0x80004005u);

    // `sorted`: categories and items stand in ascending order ignoring case.
    explicit CCatListBox(QWidget* parent = nullptr, bool sorted = true);

    bool EnableCheckBoxes(bool enable);
    bool CheckBoxesEnabled() const { return checkBoxes; }
    void ResetContent();
    HResult AddCategory(const char* name);
    // The item's position in its category (the category is added when missing), or -1.
    int AddItem(const std::string& category, const std::string& text, int state);
    // AddItem for each text in turn, in one pass (none: nothing is added);
    // false when the category cannot be added.
    bool AddItems(const std::string& category, std::vector<std::string> texts, int state);
    HResult ExpandCategory(const std::string& name, bool expand);
    bool IsExpanded(const std::string& name) const;

    int CategoryCount() const { return static_cast<int>(categories.size()); }
    // In byte order of the names.
    std::optional<std::string> CategoryName(int index) const;
    std::optional<std::string> CategoryNameOfRow(int row) const;
    int ItemCount(const std::string& category) const;
    std::optional<std::string> ItemText(const std::string& category, int index) const;
    // The state; -1 for an unknown category; kInvalidArg for an index out of range.
    HResult ItemState(const std::string& category, int index) const;
    HResult SetItemState(const std::string& category, int index, int state);

    // What a click on the row's box does: a category expands or collapses,
    // an item's tick toggles (when check boxes are on).
    void ToggleRow(int row);
    // Category rows first in display order, each followed by its items when expanded.
    int RowOfCategory(const std::string& name) const;

    // Box of a row in view coordinates (the plus/minus or the check box).
    QRect BoxRect(int row) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Item {
        Item(std::string textIn, int stateIn);
        std::string text;
        QString label;  // the text to compare, only when it is not plain ASCII
        int state = 0;
        bool ascii = false;  // the text is plain ASCII: compared by its bytes
    };
    struct Category {
        bool expanded = false;
        Platform::LargeVector<Item> items;
        QString label;  // the name as shown
    };
    class Row;
    friend class CCatListDelegate;
    static bool ItemLess(const Item& a, const Item& b);

    void Rebuild();
    Category* FindOrAdd(const std::string& name);
    Category* Find(const std::string& name);
    const Category* Find(const std::string& name) const;

    std::map<std::string, Category> categories;
    std::vector<std::string> order;  // display order of the categories
    bool sortedStyle;
    bool checkBoxes = false;
};
