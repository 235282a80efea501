#pragma once
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

// Last page: the summary of what was written, one summary page at a time,
// each a title and six rows of description, value and unit.
class ctlResult : public QWidget {
    Q_OBJECT
public:
    explicit ctlResult(QWidget* parent = nullptr);

    uint8_t PagesTot() const { return static_cast<uint8_t>(m_pages.size()); }
    uint8_t CurrentPage() const { return m_nCurrent; }
    void AddPage(const QString& sTitle);
    void DeleteAllPages();
    void ConfigValueInPage(uint8_t nPage, uint8_t nFile, const QString& sDescription, double dValue,
                           const QString& sUnit);
    void ConfigValueInPage(uint8_t nPage, uint8_t nFile, const QString& sDescription);
    void SetValueInPage(uint8_t nPage, uint8_t nFile, double dValue);
    QString GetDescription(uint8_t nPage, uint8_t nFile) const;
    void ShowPage(uint8_t nPage);

    // The buttons, as the user presses them.
    void NextPage();
    void PreviousPage();

    QPushButton* NextButton() const { return cmdPage[0]; }
    QPushButton* PrevButton() const { return cmdPage[1]; }
    QString Caption() const;
    QString PageCounter() const;
    // Texts of a row's three labels as shown (row 1..6), empty when hidden.
    QStringList RowTexts(int nRow) const;

private:
    struct TRow {
        QString sDescription;
        double dValue = 0.0;
        QString sUnit;
    };
    struct TPage {
        QString sTitle;
        std::array<TRow, 6> rows;
    };

    bool Valid(uint8_t nPage, uint8_t nFile) const;
    void DisplayPage(uint8_t n);

    std::vector<TPage> m_pages;
    uint8_t m_nCurrent = 1;
    QGroupBox* frResult = nullptr;
    std::array<QLabel*, 6> lblDescription{};
    std::array<QLabel*, 6> lblData{};
    std::array<QLabel*, 6> lblUnit{};
    std::array<QPushButton*, 2> cmdPage{};
    QLabel* lblPage = nullptr;
};
