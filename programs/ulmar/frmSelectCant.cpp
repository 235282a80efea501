/*
 * Lets the user pick one entry of a list in a modal dialog. The caller fills it with AddCant and
 * then calls ShowDialog; the button and a double click both end in Choose, which records the row
 * and accepts.
 */
#include "programs/ulmar/frmSelectCant.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/clsAppModel.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

frmSelectCant::frmSelectCant(QWidget* owner) : QDialog(owner) {
    setObjectName("frmSelectCant");
    setWindowTitle(Q(AppModel().GetToken("L_SELECT_CANT_TITLE")));
    lstCants = new QListWidget(this);
    lstCants->setObjectName("lstCants");
    cmdOK = new QPushButton(Q(AppModel().GetToken("B_IMPORT")), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lstCants);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdOK);
    lay->addLayout(row);
    resize(360, 260);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelectCant::Choose);
    connect(lstCants, &QListWidget::itemDoubleClicked, this, [this] { Choose(); });
}

void frmSelectCant::AddCant(const std::string& sAlignment, const std::string& sCant) {
    // ShowDialog splits the text at this tab to get both names back.
    lstCants->addItem(Q(sAlignment + "\t" + sCant));
}

void frmSelectCant::showEvent(QShowEvent* e) {
    // Preselects the first entry, so that the default button has a row to accept at once.
    if (lstCants->currentRow() < 0 && lstCants->count() > 0) lstCants->setCurrentRow(0);
    QDialog::showEvent(e);
}

void frmSelectCant::Choose() {
    m_nChosen = lstCants->currentRow();
    if (m_nChosen < 0) return;  // nothing to choose yet
    accept();
}

long frmSelectCant::ShowDialog(std::string& rAlignment, std::string& rCant) {
    // Forgets the row of an earlier run.
    m_nChosen = -1;
    if (exec() == QDialog::Accepted && m_nChosen >= 0) {
        const QStringList parts = lstCants->item(m_nChosen)->text().split('\t');
        if (parts.size() == 2) {
            rAlignment = parts[0].trimmed().toStdString();
            rCant = parts[1].trimmed().toStdString();
        }
        return 1;
    }
    // ChosenRow must answer -1 after the dialog was closed without a choice.
    m_nChosen = -1;
    rAlignment.clear();
    rCant.clear();
    return 2;
}
