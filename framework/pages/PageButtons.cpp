#include "framework/pages/PageButtons.h"

#include <QLabel>
#include <QPushButton>
#include <QSizePolicy>
#include <QString>

namespace Pages {

void KeepRoomWhenHidden(QWidget* w) {
    QSizePolicy sp = w->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    w->setSizePolicy(sp);
}

void MakePageButtons(QWidget* parent, std::array<QPushButton*, 2>& cmdPage, QLabel*& lblPage) {
    cmdPage[0] = new QPushButton(">", parent);
    cmdPage[0]->setObjectName("cmdPage(0)");
    cmdPage[1] = new QPushButton("<", parent);
    cmdPage[1]->setObjectName("cmdPage(1)");
    lblPage = new QLabel(parent);
    lblPage->setObjectName("lblPage");
    lblPage->setAlignment(Qt::AlignCenter);
    lblPage->setMinimumWidth(45);
    for (QPushButton* b : cmdPage) b->setFixedSize(25, 21);
    for (QWidget* w :
         {static_cast<QWidget*>(cmdPage[0]), static_cast<QWidget*>(cmdPage[1]), static_cast<QWidget*>(lblPage)}) {
        KeepRoomWhenHidden(w);
        w->hide();
    }
}

void ShowPageCounter(const std::array<QPushButton*, 2>& cmdPage, QLabel* lblPage, std::size_t n, std::size_t tot) {
    cmdPage[1]->setEnabled(n != 1);
    cmdPage[0]->setEnabled(n == 1 || n != tot);
    lblPage->setText(QString("%1 / %2").arg(n).arg(tot));
}

int StepToPage(int current, int tot, int step, const std::function<bool(int)>& shows) {
    for (int p = current + step; p >= 1 && p <= tot; p += step)
        if (shows(p)) return p;
    return current;
}

}  // namespace Pages
