#pragma once
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/PageServices.h"

class QGroupBox;
class QLabel;
class QPushButton;
class ctlRails;
class ctlSelectString;

// The stringline selection page: one page per track, each with up to three
// choosers (centre line, left rail, right rail) over a track drawing.
class ctlSelectStrLns : public QWidget, public IctlSelectStrLns {
    Q_OBJECT
public:
    explicit ctlSelectStrLns(QWidget* parent = nullptr);

    uint8_t PagesTot() const { return m_nPagesTot; }
    uint8_t CurrentPage() const { return m_nCurrent; }
    void DeleteAllPages();
    void AddPage(const QString& sTitle, uint8_t nNumStrLnsToSelect = 1);
    void ConfigCtrl(uint8_t nPage, uint8_t nFile, const QString& sTittle, bool bWithEmptyItem = false);
    ctlRails* GetRailsCtrl() const { return ctlRails1; }
    void ShowPage(uint8_t nPage);
    std::string GetSelected(uint8_t nPage, uint8_t nFile) const override;
    int32_t GetSelectedItemData(uint8_t nPage, uint8_t nFile) const;
    std::string GetSelectedStrLnsIdx(uint8_t nPage) const;

    // The page buttons and the focus leaving the page, as the user causes them.
    void NextPage();
    void PreviousPage();
    void ExitFocus();
    // A chooser (0..2) got the focus.
    void ChooserFocused(int nChooser);

    ctlSelectString* Chooser(int i) const { return cString[i]; }
    QPushButton* NextButton() const { return cmdPage[0]; }
    QPushButton* PrevButton() const { return cmdPage[1]; }
    QString PageCounter() const;
    QString Caption() const;

private:
    struct TChooser {
        QString sTitle;
        bool bEmptyItem = false;
        std::string sName;
        int32_t nItemData = 0;
    };
    struct TPage {
        QString sTitle;
        uint8_t nCount = 0;
        std::vector<TChooser> choosers{1};
        bool bDisplayed = false;
        bool bDefaults = false;  // the choosers' defaults are worked out
    };

    bool IsOk(uint8_t nPage, uint8_t nFile) const;
    // The record as the getters see it: a page never displayed holds what its
    // choosers would show first.
    TChooser Record(uint8_t nPage, uint8_t nFile) const;
    void StorePage();
    void DisplayPage(uint8_t n);
    void OnFocusChanged(QWidget* oldW, QWidget* newW);

    uint8_t m_nPagesTot = 0;
    uint8_t m_nCurrent = 1;
    // Mutable: a page never displayed keeps the defaults once worked out.
    mutable std::vector<TPage> m_pages;
    // False from DeleteAllPages until a page is displayed: the choosers still
    // show the pages of the earlier set.
    bool m_bChoosersCurrent = false;

    QGroupBox* frSelectStrLn = nullptr;
    std::array<ctlSelectString*, 3> cString{};
    ctlRails* ctlRails1 = nullptr;
    std::array<QPushButton*, 2> cmdPage{};
    QLabel* lblPage = nullptr;
};
