/*
 * Shows figures as pages of up to six rows, one page at a time. The pages live in m_pages: AddPage
 * appends them, and ConfigValueInPage and SetValueInPage change them without touching the screen.
 * DisplayPage copies one page into the fixed labels, so a change to the page on show appears only
 * when it is displayed again. Page and row numbers count from 1 in the calls, while the containers
 * behind them count from 0.
 */
#include "framework/pages/ctlResult.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/alignment/AlignmentTypes.h"
#include "framework/pages/PageButtons.h"
#include "framework/pages/PagesText.h"

ctlResult::ctlResult(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlResult");
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    frResult = new QGroupBox("Sumary of imported data", this);
    frResult->setObjectName("frResult");
    frResult->setMinimumSize(393, 217);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setColumnStretch(0, 1);
    // gridRow runs ahead of r because of the gap rows: r = 0 to 5 land in grid rows 0, 1, 3, 4, 6
    // and 7.
    int gridRow = 0;
    for (int r = 0; r < 6; ++r) {
        // Rows come in pairs with a gap between the pairs.
        if (r == 2 || r == 4) grid->setRowMinimumHeight(gridRow++, 16);
        lblDescription[r] = new QLabel(frResult);
        lblDescription[r]->setObjectName(QString("lblDescription(%1)").arg(r));
        lblData[r] = new QLabel(frResult);
        lblData[r]->setObjectName(QString("lblData(%1)").arg(r));
        lblData[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblData[r]->setMinimumWidth(113);
        lblUnit[r] = new QLabel(frResult);
        lblUnit[r]->setObjectName(QString("lblUnit(%1)").arg(r));
        lblUnit[r]->setMinimumWidth(25);
        for (QLabel* l : {lblDescription[r], lblData[r], lblUnit[r]}) {
            Pages::KeepRoomWhenHidden(l);
            l->hide();
        }
        grid->addWidget(lblDescription[r], gridRow, 0);
        grid->addWidget(lblData[r], gridRow, 1);
        grid->addWidget(lblUnit[r], gridRow, 2);
        ++gridRow;
    }

    Pages::MakePageButtons(frResult, cmdPage, lblPage);
    auto* nav = new QHBoxLayout;
    // cmdPage[0] goes forward and cmdPage[1] back, so the back button is added before the counter
    // and the forward one after it.
    nav->addStretch(1);
    nav->addWidget(cmdPage[1]);
    nav->addWidget(lblPage);
    nav->addWidget(cmdPage[0]);

    auto* inner = new QVBoxLayout(frResult);
    inner->addLayout(grid);
    inner->addStretch(1);
    inner->addLayout(nav);

    auto* outer = new QGridLayout(this);
    outer->addWidget(frResult, 1, 1);
    // The empty outer rows and columns share the spare room, which keeps the frame in the middle.
    outer->setRowStretch(0, 1);
    outer->setRowStretch(2, 1);
    outer->setColumnStretch(0, 1);
    outer->setColumnStretch(2, 1);

    connect(cmdPage[0], &QPushButton::clicked, this, &ctlResult::NextPage);
    connect(cmdPage[1], &QPushButton::clicked, this, &ctlResult::PreviousPage);
}

void ctlResult::AddPage(const QString& sTitle) {
    // Page numbers travel as uint8_t, so 255 is the last that can be addressed; a further page is
    // dropped without notice.
    if (m_pages.size() >= 255) return;
    TPage page;
    page.sTitle = sTitle;
    m_pages.push_back(page);
    // A second page gives the buttons something to turn to; for later pages they have already been
    // shown.
    if (m_pages.size() == 2) {
        cmdPage[0]->show();
        cmdPage[1]->show();
        lblPage->show();
    }
}

void ctlResult::DeleteAllPages() {
    m_pages.clear();
    // With no pages and m_nCurrent at 1, NextPage and PreviousPage both return at their first
    // test.
    m_nCurrent = 1;
}

bool ctlResult::Valid(uint8_t nPage, uint8_t nFile) const {
    return nPage >= 1 && nPage <= m_pages.size() && nFile >= 1 && nFile <= 6;
}

void ctlResult::ConfigValueInPage(uint8_t nPage, uint8_t nFile, const QString& sDescription, double dValue,
                                  const QString& sUnit) {
    if (!Valid(nPage, nFile)) return;
    TRow& row = m_pages[nPage - 1].rows[nFile - 1];
    // An empty description or NO_VALUE leaves what the row had; the unit is replaced in either
    // case, also by an empty one.
    if (!sDescription.isEmpty()) row.sDescription = sDescription;
    if (dValue != NO_VALUE) row.dValue = dValue;
    row.sUnit = sUnit;
}

void ctlResult::ConfigValueInPage(uint8_t nPage, uint8_t nFile, const QString& sDescription) {
    ConfigValueInPage(nPage, nFile, sDescription, NO_VALUE, QString());
}

void ctlResult::SetValueInPage(uint8_t nPage, uint8_t nFile, double dValue) {
    if (!Valid(nPage, nFile)) return;
    m_pages[nPage - 1].rows[nFile - 1].dValue = dValue;
}

QString ctlResult::GetDescription(uint8_t nPage, uint8_t nFile) const {
    if (!Valid(nPage, nFile)) return QString();
    return m_pages[nPage - 1].rows[nFile - 1].sDescription;
}

void ctlResult::ShowPage(uint8_t nPage) {
    if (nPage < 1 || nPage > m_pages.size()) return;
    DisplayPage(nPage);
}

// n must lie in 1..m_pages.size(). It is not checked here; ShowPage does that for its callers.
void ctlResult::DisplayPage(uint8_t n) {
    m_nCurrent = n;
    const TPage& page = m_pages[n - 1];
    frResult->setTitle(page.sTitle);
    for (int r = 0; r < 6; ++r) {
        const TRow& row = page.rows[r];
        // A row counts as used by its description alone. The labels of an unused row are hidden
        // and keep their old texts.
        const bool shown = !row.sDescription.isEmpty();
        if (shown) {
            lblDescription[r]->setText(row.sDescription);
            lblData[r]->setText(Pages::DblToStr(row.dValue, 6));
            lblUnit[r]->setText(row.sUnit);
        }
        lblDescription[r]->setVisible(shown);
        lblData[r]->setVisible(shown);
        lblUnit[r]->setVisible(shown);
    }
    Pages::ShowPageCounter(cmdPage, lblPage, n, m_pages.size());
}

// Pages whose first row is empty are passed over.
void ctlResult::NextPage() {
    if (m_nCurrent >= m_pages.size()) return;
    // p counts from 1. The page StepToPage returns goes unchecked to DisplayPage, so it has to be
    // an existing one; the cast to uint8_t fits because AddPage stops at 255.
    DisplayPage(static_cast<uint8_t>(Pages::StepToPage(m_nCurrent, static_cast<int>(m_pages.size()), 1, [this](int p) {
        return !m_pages[p - 1].rows[0].sDescription.isEmpty();
    })));
}

void ctlResult::PreviousPage() {
    if (m_nCurrent <= 1) return;
    DisplayPage(static_cast<uint8_t>(Pages::StepToPage(m_nCurrent, static_cast<int>(m_pages.size()), -1, [this](int p) {
        return !m_pages[p - 1].rows[0].sDescription.isEmpty();
    })));
}

QString ctlResult::Caption() const { return frResult->title(); }
QString ctlResult::PageCounter() const { return lblPage->text(); }

QStringList ctlResult::RowTexts(int nRow) const {
    const int r = nRow - 1;
    // isHidden tells whether this row itself was hidden; isVisible would also be false while the
    // whole control is not on show.
    if (r < 0 || r > 5 || lblDescription[r]->isHidden()) return {};
    return {lblDescription[r]->text(), lblData[r]->text(), lblUnit[r]->text()};
}
