#pragma once
#include <QWidget>
#include <string>

class QLineEdit;

// The details page (page id 2): three texts that stay empty, since no
// converter lists the page.
class ctlDetails : public QWidget {
    Q_OBJECT
public:
    explicit ctlDetails(QWidget* parent = nullptr);
    std::string Creator() const;
    std::string RoadDataName() const;
    std::string Description() const;

private:
    QLineEdit* txtCreator = nullptr;
    QLineEdit* txtRoadDataName = nullptr;
    QLineEdit* txtDescription = nullptr;
};
