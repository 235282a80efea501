#include "framework/pages/ctlProgress.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "framework/pages/PagesText.h"
#include "platform/qt/QtUi.h"

ctlProgress::ctlProgress(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlProgress");
    frProgress = new QGroupBox(this);
    frProgress->setObjectName("frProgress");
    lblInfo = new QLabel(frProgress);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setMinimumWidth(320);
    cmbCancel = new QPushButton("Cancel", frProgress);
    cmbCancel->setObjectName("cmbCancel");
    cmbCancel->setCursor(Qt::ArrowCursor);
    cmbCancel->hide();
    ProgressBar = new QProgressBar(frProgress);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setRange(0, kBarMax);
    ProgressBar->setTextVisible(false);
    ProgressBar->hide();

    auto* grid = new QGridLayout(frProgress);
    grid->addWidget(lblInfo, 0, 0);
    grid->addWidget(cmbCancel, 0, 1);
    grid->addWidget(ProgressBar, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    // Hidden children keep their room so the panel does not jump.
    for (QWidget* w : {static_cast<QWidget*>(cmbCancel), static_cast<QWidget*>(ProgressBar)}) {
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }
    frProgress->setMinimumWidth(425);

    // The frame stays centred in the panel.
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(frProgress, 0, Qt::AlignHCenter);
    outer->addStretch(1);

    connect(cmbCancel, &QPushButton::clicked, this, [this] { m_bCancel = true; });
}

void ctlProgress::ShowNow() {
    if (!ProgressBar->updatesEnabled()) ProgressBar->setUpdatesEnabled(true);
    Platform::PumpEvents(true);
}

void ctlProgress::SetShowCancel(bool b) {
    cmbCancel->setVisible(b);
    ShowNow();
}

void ctlProgress::SetShowProgressBar(bool b) {
    ProgressBar->setVisible(b);
    ShowNow();
}

void ctlProgress::SetInfo(const QString& s) {
    lblInfo->setText(s);
    ShowNow();
}

void ctlProgress::SetTittle(const QString& s) {
    frProgress->setTitle("    " + s + "    ");
    ShowNow();
}

// A step may report every item it passes (each cross section): the text goes
// through the same 50 ms pump as the bar, so it costs a repaint only when one
// is due. Titles and the panel's own changes still show at once.
void ctlProgress::Info(const std::string& sText) {
    lblInfo->setText(Pages::Q(sText));
    Platform::PumpEvents(false);
}

QString ctlProgress::Tittle() const { return frProgress->title(); }
QString ctlProgress::Info() const { return lblInfo->text(); }

void ctlProgress::SetRanges(double dMin, double dMax) {
    const double span = dMax - dMin;
    m_dScale = span != 0 ? kBarMax / span : 1.0;
    m_dMin = dMin;
    m_fBar = 0.0f;
    ProgressBar->setUpdatesEnabled(true);
    ProgressBar->setRange(0, kBarMax);
    ProgressBar->setValue(0);
    ProgressBar->setVisible(true);
}

void ctlProgress::SetValue(double dValue) {
    const float f = static_cast<float>((dValue - m_dMin) * m_dScale);
    // The bar refuses what lies outside its range and keeps its place.
    if (std::isfinite(f) && f >= 0.0f && f <= static_cast<float>(kBarMax)) {
        m_fBar = f;
        // The bar repaints itself at once on every visible step; between two
        // pumps that is wasted, so it paints only when events are let run.
        const bool bDue = Platform::PumpDue();
        if (ProgressBar->updatesEnabled() != bDue) ProgressBar->setUpdatesEnabled(bDue);
        ProgressBar->setValue(static_cast<int>(f));
    }
    Platform::PumpEvents(false);
}

void ctlProgress::Reset() {
    m_bCancel = false;
    ProgressBar->setUpdatesEnabled(true);
    cmbCancel->hide();
    ProgressBar->hide();
    frProgress->setTitle(QString());
    lblInfo->setText(QString());
}

void ctlProgress::UpdateText() { cmbCancel->setText(Pages::Tok("BT_CANCEL")); }
