#pragma once
#include <QDialog>

class QLabel;

// The About window: product name and version, and a notice line.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner);
    QLabel* lblInfo[2] = {nullptr, nullptr};
};
