#pragma once
#include <QWidget>
#include <array>
#include <cstdint>

class QGroupBox;
class QRadioButton;
class QPlainTextEdit;

// First page: road, tunnel, rail single or double track; only the job types
// the converter supports can be picked. Every other part asks it JobType.
class ctlJobType : public QWidget {
    Q_OBJECT
public:
    explicit ctlJobType(QWidget* parent = nullptr);

    void UpdateText();
    int32_t JobType() const;
    void ShowJobByTypes(int16_t nJobTypes);

    QRadioButton* Option(int i) const { return optDesign[i]; }
    QString JobInfo() const;

private:
    void ShowJobInfo();

    QGroupBox* frJobType = nullptr;
    std::array<QRadioButton*, 4> optDesign{};
    QGroupBox* frJobInformation = nullptr;
    QPlainTextEdit* txtJobInfo = nullptr;
};
