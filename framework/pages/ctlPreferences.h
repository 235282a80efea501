#pragma once
#include <QWidget>
#include <array>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class ctlNumericText;

// The two tolerances of the import checks and the linear unit of the job.
class ctlPreferences : public QWidget {
    Q_OBJECT
public:
    explicit ctlPreferences(QWidget* parent = nullptr);

    double ToleranceHz() const;
    void SetToleranceHz(double d);
    double ToleranceVt() const;
    void SetToleranceVt(double d);
    void ShowUnits(bool bVisible, bool bEnabled);
    // The code of the chosen unit; 3 (metre) while none is chosen.
    int32_t LinearUnits() const;
    void SetLinearUnits(int32_t nCode);
    // Abbreviation of the chosen unit; "m." while none is chosen.
    QString GetLinearUnitsSelected() const;
    void UpdateText();

    // Abbreviation of a unit code ("" for a code outside 1..8).
    static QString UnitAbbreviation(int32_t nCode);

    QComboBox* UnitsList() const { return cmbLinearUnits; }
    ctlNumericText* Tolerance(int i) const { return ctlTolerance[i]; }
    QGroupBox* UnitsFrame() const { return frmUnits; }

private:
    void OnUnitChanged(int nIndex);

    QGroupBox* frPreferences = nullptr;
    QGroupBox* frTolerances = nullptr;
    std::array<QLabel*, 2> lblTolerance{};
    std::array<ctlNumericText*, 2> ctlTolerance{};
    QGroupBox* frmUnits = nullptr;
    QLabel* lblLinearUnits = nullptr;
    QComboBox* cmbLinearUnits = nullptr;
};
