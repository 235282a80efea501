/*
 * Lays out two tolerance boxes and a list of linear units, and keeps the unit shown beside the
 * boxes in step with the list. Each list item carries its unit code as item data, and the methods
 * work by that code, not by the item's text. Choosing a unit runs OnUnitChanged, which takes the
 * abbreviation from kUnits and hands it to both boxes. The items stay blank until UpdateText fills
 * them, so it has to run before the list is of use.
 */
#include "framework/pages/ctlPreferences.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/pages/PagesText.h"
#include "framework/pages/ctlNumericText.h"

namespace {
// sToken is looked up through Pages::Tok whenever UpdateText runs, while sAbbreviation is shown as
// it stands. The order of the table matters: UpdateText reads it by item index, UnitAbbreviation
// by the code minus one.
struct TUnit {
    const char* sToken;
    const char* sAbbreviation;
};
// Item i carries the code i + 1. "fi." is the foot, "ft." the US survey foot.
constexpr TUnit kUnits[8] = {
    {"LBL_UNIT_MILIMITER", "mm."}, {"LBL_UNIT_CENTIMETER", "cm."}, {"LBL_UNIT_METRE", "m."},
    {"LBL_UNIT_KILOMETER", "km."}, {"LBL_UNIT_INT_FOOT", "fi."},   {"LBL_UNIT_US_FOOT", "ft."},
    {"LBL_UNIT_INCH", "in."},      {"LBL_UNIT_MILE", "mi."},
};
}  // namespace

ctlPreferences::ctlPreferences(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlPreferences");
    frPreferences = new QGroupBox(this);
    frPreferences->setObjectName("frPreferences");

    frTolerances = new QGroupBox(frPreferences);
    frTolerances->setObjectName("frTolerances");
    auto* tolGrid = new QGridLayout(frTolerances);
    tolGrid->setContentsMargins(24, 16, 24, 16);
    tolGrid->setVerticalSpacing(12);
    for (int i = 0; i < 2; ++i) {
        lblTolerance[i] = new QLabel(frTolerances);
        lblTolerance[i]->setObjectName(QString("lblTolerance(%1)").arg(i));
        ctlTolerance[i] = new ctlNumericText(frTolerances);
        ctlTolerance[i]->setObjectName(QString("ctlTolerance(%1)").arg(i));
        ctlTolerance[i]->setFixedWidth(161);
        tolGrid->addWidget(lblTolerance[i], i, 0);
        tolGrid->addWidget(ctlTolerance[i], i, 1);
    }
    tolGrid->setColumnStretch(0, 1);

    frmUnits = new QGroupBox(frPreferences);
    frmUnits->setObjectName("frmUnits");
    lblLinearUnits = new QLabel(frmUnits);
    lblLinearUnits->setObjectName("lblLinearUnits");
    cmbLinearUnits = new QComboBox(frmUnits);
    cmbLinearUnits->setObjectName("cmbLinearUnits");
    cmbLinearUnits->setFixedWidth(153);
    for (int i = 0; i < 8; ++i) cmbLinearUnits->addItem(QString(), i + 1);
    // Adding the first item to an empty list selects it, so that choice is taken back here;
    // LinearUnits then answers 3 until a unit is set.
    cmbLinearUnits->setCurrentIndex(-1);
    auto* unitRow = new QHBoxLayout(frmUnits);
    unitRow->setContentsMargins(24, 12, 24, 12);
    unitRow->addWidget(lblLinearUnits, 1);
    unitRow->addWidget(cmbLinearUnits);
    unitRow->addSpacing(29);
    // Label and list are hidden in their own right too, so showing frmUnits alone would not bring
    // them back; ShowUnits switches all three.
    frmUnits->hide();
    lblLinearUnits->hide();
    cmbLinearUnits->hide();
    QSizePolicy sp = frmUnits->sizePolicy();
    // The hidden frame still takes its room, so the page keeps its layout when ShowUnits switches
    // it.
    sp.setRetainSizeWhenHidden(true);
    frmUnits->setSizePolicy(sp);

    auto* col = new QVBoxLayout(frPreferences);
    col->setContentsMargins(96, 20, 96, 20);
    col->addWidget(frTolerances);
    col->addSpacing(6);
    col->addWidget(frmUnits);
    col->addStretch(1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frPreferences);

    // Connected last: the automatic selection of item 0 above would otherwise set both boxes to
    // "mm.".
    connect(cmbLinearUnits, &QComboBox::currentIndexChanged, this, &ctlPreferences::OnUnitChanged);
}

double ctlPreferences::ToleranceHz() const { return ctlTolerance[0]->NumericValue(); }
void ctlPreferences::SetToleranceHz(double d) { ctlTolerance[0]->SetNumericValue(d); }
double ctlPreferences::ToleranceVt() const { return ctlTolerance[1]->NumericValue(); }
void ctlPreferences::SetToleranceVt(double d) { ctlTolerance[1]->SetNumericValue(d); }

void ctlPreferences::ShowUnits(bool bVisible, bool bEnabled) {
    frmUnits->setVisible(bVisible);
    lblLinearUnits->setVisible(bVisible);
    cmbLinearUnits->setVisible(bVisible);
    cmbLinearUnits->setEnabled(bEnabled);
}

int32_t ctlPreferences::LinearUnits() const {
    const int i = cmbLinearUnits->currentIndex();
    return i < 0 ? 3 : cmbLinearUnits->itemData(i).toInt();
}

// A code that no item carries leaves the choice as it was. Code 5 finds item 4 and, if that is a
// change, the signal sets both boxes to "fi.".
void ctlPreferences::SetLinearUnits(int32_t nCode) {
    for (int i = 0; i < cmbLinearUnits->count(); ++i) {
        if (cmbLinearUnits->itemData(i).toInt() == nCode) {
            cmbLinearUnits->setCurrentIndex(i);
            return;
        }
    }
}

QString ctlPreferences::UnitAbbreviation(int32_t nCode) {
    return nCode >= 1 && nCode <= 8 ? QString(kUnits[nCode - 1].sAbbreviation) : QString();
}

QString ctlPreferences::GetLinearUnitsSelected() const { return UnitAbbreviation(LinearUnits()); }

void ctlPreferences::OnUnitChanged(int nIndex) {
    // An index of -1 means nothing is chosen; the boxes then keep the unit they show.
    if (nIndex < 0) return;
    const QString abbr = UnitAbbreviation(cmbLinearUnits->itemData(nIndex).toInt());
    // Only the unit labels change; the numbers in the boxes are not converted.
    ctlTolerance[0]->SetUnit(abbr);
    ctlTolerance[1]->SetUnit(abbr);
}

void ctlPreferences::UpdateText() {
    frPreferences->setTitle(Pages::Tok("FR_PREFERENCES"));
    frTolerances->setTitle(Pages::Tok("FR_PRE_TOLERANCES"));
    lblTolerance[0]->setText(Pages::Tok("LBL_PRE_TOL_HZ"));
    lblTolerance[1]->setText(Pages::Tok("LBL_PRE_TOL_VT"));
    frmUnits->setTitle(Pages::Tok("FR_UNITS"));
    lblLinearUnits->setText(Pages::Tok("LBL_LINEAR_UNITS"));
    for (int i = 0; i < 8; ++i) cmbLinearUnits->setItemText(i, Pages::Tok(kUnits[i].sToken));
}
