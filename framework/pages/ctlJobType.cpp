/*
 * Lets the user pick one of four job types and shows a description of the chosen one. The index of
 * a radio button is the job type itself, and the token lists follow the same order. ShowJobByTypes
 * limits the choice to what is supported and selects the first type left, while JobType reports
 * the result to the caller.
 */
#include "framework/pages/ctlJobType.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/pages/PagesText.h"

ctlJobType::ctlJobType(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlJobType");
    frJobType = new QGroupBox(this);
    frJobType->setObjectName("frJobType");
    auto* group = new QButtonGroup(this);
    auto* col = new QVBoxLayout;
    col->addSpacing(12);
    for (int i = 0; i < 4; ++i) {
        optDesign[i] = new QRadioButton(frJobType);
        optDesign[i]->setObjectName(QString("optDesign(%1)").arg(i));
        optDesign[i]->setMinimumHeight(25);
        group->addButton(optDesign[i], i);
        col->addWidget(optDesign[i]);
        col->addSpacing(16);
        // clicked is sent for user clicks but not for setChecked, so code that selects a button
        // has to call ShowJobInfo itself.
        connect(optDesign[i], &QRadioButton::clicked, this, &ctlJobType::ShowJobInfo);
    }
    col->addStretch(1);
    optDesign[0]->setChecked(true);

    frJobInformation = new QGroupBox(frJobType);
    frJobInformation->setObjectName("frJobInformation");
    txtJobInfo = new QPlainTextEdit(frJobInformation);
    txtJobInfo->setObjectName("txtJobInfo");
    txtJobInfo->setReadOnly(true);
    txtJobInfo->setFrameShape(QFrame::NoFrame);
    txtJobInfo->setBackgroundRole(QPalette::Button);
    QPalette pal = txtJobInfo->palette();
    // Gives the read-only text the button colour as background, so it doesn't look like an input
    // field.
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    txtJobInfo->setPalette(pal);
    auto* infoLay = new QVBoxLayout(frJobInformation);
    infoLay->setContentsMargins(16, 16, 16, 16);
    infoLay->addWidget(txtJobInfo);

    auto* row = new QHBoxLayout(frJobType);
    row->setContentsMargins(16, 16, 16, 16);
    row->addLayout(col, 261);
    row->addSpacing(20);
    row->addWidget(frJobInformation, 237);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frJobType);
}

void ctlJobType::UpdateText() {
    frJobType->setTitle(Pages::Tok("FR_JOBTYPE"));
    optDesign[0]->setText(Pages::Tok("OPT_JOB_ROAD"));
    optDesign[1]->setText(Pages::Tok("OPT_JOB_TUNNEL"));
    optDesign[2]->setText(Pages::Tok("OPT_JOB_RAILSINGLE"));
    optDesign[3]->setText(Pages::Tok("OPT_JOB_RAILDOUBLE"));
    frJobInformation->setTitle(Pages::Tok("FR_JOB_INFO"));
}

// Returns 0 to 3, the index of the checked button, or 0 if none is checked.
int32_t ctlJobType::JobType() const {
    if (Pages::JobTypesNumber() == 1) {
        // The page was skipped: the converter's one family decides.
        int32_t n = 0;
        // Read as bits, where the later test wins: 1 gives 0, 2 gives 1, and 3 gives 1 as well.
        const int16_t formats = Pages::FormatsSupport();
        if (formats & 1) n = 0;
        if (formats & 2) n = 1;
        return n;
    }
    for (int i = 0; i < 4; ++i)
        if (optDesign[i]->isChecked()) return i;
    return 0;
}

// Bit 1 stands for button 0, bit 2 for button 1 and bit 4 for both rail buttons. With 6, button 0
// is disabled and button 1 becomes the choice. Buttons are only ever disabled here, so a later
// call with more bits doesn't bring one back.
void ctlJobType::ShowJobByTypes(int16_t nJobTypes) {
    if (!(nJobTypes & 1)) optDesign[0]->setEnabled(false);
    if (!(nJobTypes & 2)) optDesign[1]->setEnabled(false);
    if (!(nJobTypes & 4)) {
        optDesign[2]->setEnabled(false);
        optDesign[3]->setEnabled(false);
    }
    // Replaces any earlier choice with the first enabled button; if none is enabled, the checked
    // button stays.
    for (int i = 0; i < 4; ++i) {
        if (optDesign[i]->isEnabled()) {
            optDesign[i]->setChecked(true);
            break;
        }
    }
    ShowJobInfo();
}

void ctlJobType::ShowJobInfo() {
    // Must stay in the order of optDesign, since the button's index picks the token.
    static const char* const kTokens[] = {"TXT_JOB_ROAD", "TXT_JOB_TUNNEL", "TXT_JOB_RAILSINGLE", "TXT_JOB_RAILDOUBLE"};
    for (int i = 0; i < 4; ++i) {
        if (optDesign[i]->isChecked()) {
            txtJobInfo->setPlainText(Pages::Tok(kTokens[i]));
            return;
        }
    }
}

QString ctlJobType::JobInfo() const { return txtJobInfo->toPlainText(); }
