#include "framework/pages/ctlDetails.h"

#include <QFormLayout>
#include <QLineEdit>

#include "framework/pages/PagesText.h"

ctlDetails::ctlDetails(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlDetails");
    txtCreator = new QLineEdit(this);
    txtCreator->setObjectName("txtCreator");
    txtRoadDataName = new QLineEdit(this);
    txtRoadDataName->setObjectName("txtRoadDataName");
    txtDescription = new QLineEdit(this);
    txtDescription->setObjectName("txtDescription");
    auto* form = new QFormLayout(this);
    form->addRow("Creator", txtCreator);
    form->addRow("Road data", txtRoadDataName);
    form->addRow("Description", txtDescription);
}

std::string ctlDetails::Creator() const { return Pages::S(txtCreator->text()); }
std::string ctlDetails::RoadDataName() const { return Pages::S(txtRoadDataName->text()); }
std::string ctlDetails::Description() const { return Pages::S(txtDescription->text()); }
