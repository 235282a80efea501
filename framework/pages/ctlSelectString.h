#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"

class QComboBox;
class QGroupBox;
class QLabel;

// A framed list of the stringlines of one alignment, sorted, with the start
// and end chainage of the shown one beneath it.
class ctlSelectString : public QWidget {
    Q_OBJECT
public:
    // Where the stringline sets come from (the alignment store; tests replace it).
    using Source = std::function<TStringLines(int nAligment)>;
    static void SetSource(Source source);
    static TStringLines Read(int nAligment);

    static constexpr const char* kEmptyEntry = "----";

    struct TEntry {
        std::string sName;
        int32_t nItemData = 0;
    };
    // The entries a list of the set shows, in the list's order: "----" first
    // when asked for, then the whole stringlines by a case-insensitive order,
    // equal names in index order.
    static std::vector<TEntry> SortedEntries(const TStringLines& set, bool bWithEmptyItem);
    // The entry the list shows first after a fill (item data -1 and an empty
    // name when the list is empty).
    static TEntry FirstEntry(const TStringLines& set, bool bWithEmptyItem);
    // A chainage as the labels show it: 4 decimals, halves to the even digit,
    // the user's decimal separator, no trailing zeros.
    static QString ChainageText(double dValue);

    explicit ctlSelectString(QWidget* parent = nullptr);

    void SetAligment(uint8_t nAligment) { m_nAligment = nAligment; }
    uint8_t Aligment() const { return m_nAligment; }
    void SetTittle(const QString& sTittle);
    QString Tittle() const;
    void FillCombo(bool bWithEmptyItem = true);
    // The same from a set the caller read already (one read serves a page's
    // three choosers).
    void FillCombo(const TStringLines& set, bool bWithEmptyItem);
    QString SelectedString() const;
    void SetSelectedString(const QString& sName);
    int32_t SelectedItemData() const;

    QComboBox* List() const { return cmbStringline; }
    QString InfoText(int i) const;

signals:
    void GetFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefreshLabels();

    QGroupBox* frSelectStrLn = nullptr;
    QComboBox* cmbStringline = nullptr;
    QLabel* lblInfo[2] = {nullptr, nullptr};
    uint8_t m_nAligment = 0;
    // Start and end chainage of the first stringline of each name, as of the fill.
    std::unordered_map<std::string, std::pair<double, double>> m_chainages;
};
