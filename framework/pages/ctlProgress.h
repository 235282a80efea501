#pragma once
#include <QWidget>
#include <string>

#include "framework/core/PageServices.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QProgressBar;

// The panel a long step on the user-interface thread reports through: title,
// info line, bar and Cancel. Its setters let window events run, so a click on
// Cancel is recorded while the step runs; the step reads CancelPressed. The
// step's Info and SetValue let events run at most every 50 ms.
class ctlProgress : public QWidget, public IctlProgress {
    Q_OBJECT
public:
    static constexpr int kBarMax = 32767;

    explicit ctlProgress(QWidget* parent = nullptr);

    void SetShowCancel(bool b);
    void SetShowProgressBar(bool b);
    void SetInfo(const QString& s);
    void SetTittle(const QString& s);
    void Info(const std::string& sText) override;
    bool CancelPressed() const override { return m_bCancel; }
    void SetRanges(double dMin, double dMax) override;
    void SetValue(double dValue) override;
    void Reset();
    void UpdateText();

    // The bar's position in its own 0..32767 units, unrounded.
    float BarValue() const { return m_fBar; }
    QString Tittle() const;
    QString Info() const;
    QPushButton* CancelButton() const { return cmbCancel; }
    QProgressBar* Bar() const { return ProgressBar; }

private:
    void ShowNow();  // shows every change at once, the bar's too

    QGroupBox* frProgress = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* cmbCancel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    bool m_bCancel = false;
    double m_dScale = 1.0;
    double m_dMin = 0.0;
    float m_fBar = 0.0f;
};
