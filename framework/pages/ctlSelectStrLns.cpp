/*
 * Lets the user pick stringlines on numbered pages that share three chooser widgets, the page
 * number also being the alignment number read. The choices live in one record per page:
 * DisplayPage saves the widgets into the old page's record and fills them from the new one. The
 * getters read these records and not the widgets, so a fresh choice counts only once the page
 * changes or the focus leaves. A page never displayed gets its defaults worked out at the first
 * query. Pages must be added with AddPage before they are configured, shown or queried.
 */
#include "framework/pages/ctlSelectStrLns.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/ErrNumbers.h"
#include "framework/pages/PageButtons.h"
#include "framework/pages/PagesText.h"
#include "framework/pages/ctlRails.h"
#include "framework/pages/ctlSelectString.h"

ctlSelectStrLns::ctlSelectStrLns(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlSelectStrLns");
    frSelectStrLn = new QGroupBox(this);
    frSelectStrLn->setObjectName("frSelectStrLn");
    for (int i = 0; i < 3; ++i) {
        cString[i] = new ctlSelectString(frSelectStrLn);
        cString[i]->setObjectName(QString("cString(%1)").arg(i));
        cString[i]->setMinimumWidth(169);
        // The index is captured by value, as the loop variable is gone when the signal arrives.
        connect(cString[i], &ctlSelectString::GetFocus, this, [this, i] { ChooserFocused(i); });
    }
    ctlRails1 = new ctlRails(frSelectStrLn);
    ctlRails1->setObjectName("ctlRails1");
    ctlRails1->setFixedSize(409, 73);
    Pages::MakePageButtons(frSelectStrLn, cmdPage, lblPage);
    // A hidden side chooser keeps its space, so the centre one stays in the middle.
    for (ctlSelectString* c : cString) Pages::KeepRoomWhenHidden(c);

    // Left rail, centre line, right rail from left to right.
    auto* choosers = new QHBoxLayout;
    choosers->addWidget(cString[1], 1);
    choosers->addWidget(cString[0], 1);
    choosers->addWidget(cString[2], 1);
    auto* nav = new QHBoxLayout;
    nav->addStretch(1);
    nav->addWidget(cmdPage[1]);
    nav->addWidget(lblPage);
    nav->addWidget(cmdPage[0]);
    auto* col = new QVBoxLayout(frSelectStrLn);
    col->addLayout(choosers);
    col->addSpacing(8);
    col->addWidget(ctlRails1, 0, Qt::AlignHCenter);
    col->addStretch(1);
    col->addLayout(nav);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frSelectStrLn);

    connect(cmdPage[0], &QPushButton::clicked, this, &ctlSelectStrLns::NextPage);
    connect(cmdPage[1], &QPushButton::clicked, this, &ctlSelectStrLns::PreviousPage);
    connect(qApp, &QApplication::focusChanged, this, &ctlSelectStrLns::OnFocusChanged);
    // Sets up the spare page record as well, so m_pages is not empty from here on.
    DeleteAllPages();
}

void ctlSelectStrLns::DeleteAllPages() {
    m_nPagesTot = 0;
    m_nCurrent = 1;
    m_pages.assign(1, TPage{});
    // The widgets may still hold choices of the old set; without this, the next DisplayPage would
    // store them into a page of the new one.
    m_bChoosersCurrent = false;
}

void ctlSelectStrLns::AddPage(const QString& sTitle, uint8_t nNumStrLnsToSelect) {
    // The count is a uint8_t: a 256th page would wrap it to 0. Further pages are dropped silently.
    if (m_nPagesTot == 255) return;
    TPage page;
    page.sTitle = sTitle;
    page.nCount = nNumStrLnsToSelect;
    page.choosers.assign(nNumStrLnsToSelect == 0 ? 1 : nNumStrLnsToSelect, TChooser{});
    // The list keeps one spare record from DeleteAllPages; the first page takes it.
    if (m_nPagesTot == 0)
        m_pages[0] = page;
    else
        m_pages.push_back(page);
    ++m_nPagesTot;
    if (m_nPagesTot >= 2) {
        cmdPage[0]->show();
        cmdPage[1]->show();
        lblPage->show();
    }
}

// Pages and choosers count from 1. An nFile of 255 means that only the page is checked. The page
// test comes first because the chooser test indexes m_pages with it. A failure is reported to the
// user's error channel and the caller gets false.
bool ctlSelectStrLns::IsOk(uint8_t nPage, uint8_t nFile) const {
    const char* desc = nullptr;
    if (nPage < 1 || nPage > m_nPagesTot)
        desc = "No valid page";
    else if (nFile != 255 && (nFile < 1 || nFile > m_pages[nPage - 1].nCount))
        desc = "No valid element";
    if (!desc) return true;
    Pages::ReportError(ErrRecord(Err::kNotAvailable, desc, "ctlSelectStrLns.IsOk"));
    return false;
}

// Changes the record only; a page already on screen shows the new title and empty item when it is
// next displayed.
void ctlSelectStrLns::ConfigCtrl(uint8_t nPage, uint8_t nFile, const QString& sTittle, bool bWithEmptyItem) {
    if (!IsOk(nPage, nFile) || nFile == 255) return;
    TPage& page = m_pages[nPage - 1];
    TChooser& c = page.choosers[nFile - 1];
    c.sTitle = sTittle;
    c.bEmptyItem = bWithEmptyItem;
    // Defaults worked out before depend on the flag: work them out again.
    if (!page.bDisplayed && page.bDefaults) {
        // One flag covers the defaults of the whole page, so all its choosers are cleared
        // together.
        for (TChooser& other : page.choosers) {
            other.sName.clear();
            other.nItemData = 0;
        }
        page.bDefaults = false;
    }
}

void ctlSelectStrLns::ShowPage(uint8_t nPage) {
    if (!IsOk(nPage, 255)) return;
    DisplayPage(nPage);
}

// Callers check both numbers with IsOk first. Although const, this fills the mutable page record,
// so later queries need no further read. If the set has no usable line, the name stays empty and
// the data becomes -1, and the page still counts as worked out.
ctlSelectStrLns::TChooser ctlSelectStrLns::Record(uint8_t nPage, uint8_t nFile) const {
    TPage& page = m_pages[nPage - 1];
    if (!page.bDisplayed && !page.bDefaults) {
        // One read of the set serves every chooser of the page.
        const TStringLines set = ctlSelectString::Read(nPage);
        for (uint8_t k = 1; k <= page.nCount; ++k) {
            TChooser& c = page.choosers[k - 1];
            // A chooser that already has a name keeps it.
            if (!c.sName.empty()) continue;
            const ctlSelectString::TEntry first = ctlSelectString::FirstEntry(set, c.bEmptyItem);
            c.sName = first.sName;
            c.nItemData = first.nItemData;
        }
        page.bDefaults = true;
    }
    return page.choosers[nFile - 1];
}

std::string ctlSelectStrLns::GetSelected(uint8_t nPage, uint8_t nFile) const {
    if (!IsOk(nPage, nFile) || nFile == 255) return {};
    return Record(nPage, nFile).sName;
}

int32_t ctlSelectStrLns::GetSelectedItemData(uint8_t nPage, uint8_t nFile) const {
    if (!IsOk(nPage, nFile) || nFile == 255) return 0;
    return Record(nPage, nFile).nItemData;
}

// Joins the line numbers of a page with $ signs and skips choosers without a line. Data of 3, -1
// and 7 gives "$3$7$"; if all are -1, the result is empty, without a lone $.
std::string ctlSelectStrLns::GetSelectedStrLnsIdx(uint8_t nPage) const {
    if (!IsOk(nPage, 255)) return {};
    const TPage& page = m_pages[nPage - 1];
    std::string out;
    for (uint8_t k = 1; k <= page.nCount; ++k) {
        const int32_t data = Record(nPage, k).nItemData;
        if (data != -1) out += "$" + std::to_string(data);
    }
    return out.empty() ? out : out + "$";
}

void ctlSelectStrLns::StorePage() {
    if (!m_bChoosersCurrent) return;
    TPage& page = m_pages[m_nCurrent - 1];
    // Only three widgets exist, so records past the third are left alone.
    for (uint8_t k = 1; k <= page.nCount && k <= 3; ++k) {
        page.choosers[k - 1].sName = Pages::S(cString[k - 1]->SelectedString());
        page.choosers[k - 1].nItemData = cString[k - 1]->SelectedItemData();
    }
}

void ctlSelectStrLns::DisplayPage(uint8_t n) {
    // Must run before m_nCurrent changes, since StorePage writes to the page that number names.
    StorePage();
    m_nCurrent = n;
    TPage& page = m_pages[n - 1];
    frSelectStrLn->setTitle(page.sTitle);
    const uint8_t c = page.nCount;
    cString[0]->setVisible(c >= 1);
    cString[1]->setVisible(c >= 2);
    cString[2]->setVisible(c >= 2);
    // One read serves all choosers of the page.
    const TStringLines set = c >= 1 ? ctlSelectString::Read(n) : TStringLines{};
    for (uint8_t k = 1; k <= c && k <= 3; ++k) {
        ctlSelectString* chooser = cString[k - 1];
        TChooser& rec = page.choosers[k - 1];
        // FillCombo returns at once while the chooser's alignment number is 0, so the number is
        // handed over first.
        chooser->SetAligment(n);
        chooser->FillCombo(set, rec.bEmptyItem);
        // Filling has just selected the first entry. A stored name replaces it if the set still
        // has that name; a record without one takes over the first entry.
        if (!rec.sName.empty()) {
            chooser->SetSelectedString(Pages::Q(rec.sName));
        } else {
            rec.sName = Pages::S(chooser->SelectedString());
            rec.nItemData = chooser->SelectedItemData();
        }
        chooser->SetTittle(rec.sTitle);
    }
    page.bDisplayed = true;
    m_bChoosersCurrent = true;
    if (c >= 1) {
        if (n == 1)
            ctlRails1->SetTracksOn(m_nPagesTot >= 2 ? 0 : 1);
        else if (n == 2)
            ctlRails1->SetTracksOn(1);
        else if (n == 3)
            ctlRails1->SetTracksOn(2);
        // isHidden is true only for a chooser hidden explicitly. isVisible would also be false
        // while the window is not yet shown, and the first page would then get no focus.
        if (!cString[0]->isHidden()) {
            cString[0]->setFocus();
            // setFocus causes no focus event if the combo box already has the focus or the window
            // is not active, so the rails are set directly.
            ChooserFocused(0);
        }
    }
    Pages::ShowPageCounter(cmdPage, lblPage, n, m_nPagesTot);
}

// Pages without choosers are passed over.
void ctlSelectStrLns::NextPage() {
    // Also covers a control without pages, where 1 >= 0 holds.
    if (m_nCurrent >= m_nPagesTot) return;
    DisplayPage(static_cast<uint8_t>(
        Pages::StepToPage(m_nCurrent, m_nPagesTot, 1, [this](int p) { return m_pages[p - 1].nCount != 0; })));
}

void ctlSelectStrLns::PreviousPage() {
    if (m_nCurrent <= 1) return;
    DisplayPage(static_cast<uint8_t>(
        Pages::StepToPage(m_nCurrent, m_nPagesTot, -1, [this](int p) { return m_pages[p - 1].nCount != 0; })));
}

// Chooses the rail value from chooser and page, each value being a single bit. The centre chooser
// gives 2, but 8 on page 1 of several and 32 on page 3. The other two give 1 and 4, or 16 and 64
// on page 3.
void ctlSelectStrLns::ChooserFocused(int nChooser) {
    int16_t rails = 0;
    if (nChooser == 0) {
        if (m_nPagesTot == 1)
            rails = 2;
        else if (m_nCurrent == 1)
            rails = 8;
        else if (m_nCurrent == 3)
            rails = 32;
        else
            rails = 2;
    } else if (nChooser == 1) {
        rails = m_nCurrent == 3 ? 16 : 1;
    } else {
        rails = m_nCurrent == 3 ? 64 : 4;
    }
    ctlRails1->SetRailsOn(rails);
}

void ctlSelectStrLns::ExitFocus() { StorePage(); }

// Moving between choosers or to the page buttons keeps the focus inside and stores nothing. A null
// new widget counts as leaving, so the choices are stored then too.
void ctlSelectStrLns::OnFocusChanged(QWidget* oldW, QWidget* newW) {
    if (oldW && isAncestorOf(oldW) && !(newW && isAncestorOf(newW))) ExitFocus();
}

QString ctlSelectStrLns::PageCounter() const { return lblPage->text(); }
QString ctlSelectStrLns::Caption() const { return frSelectStrLn->title(); }
