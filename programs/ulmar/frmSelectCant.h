#pragma once
#include <QDialog>
#include <string>

class QListWidget;
class QPushButton;

// The list of a LandXML file's cant tables: "alignment TAB cant" per entry.
class frmSelectCant : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectCant(QWidget* owner = nullptr);

    void AddCant(const std::string& sAlignment, const std::string& sCant);
    // Modal. 1 when an entry was chosen (its parts in rAlignment and rCant),
    // 2 when the dialog was closed (both empty).
    long ShowDialog(std::string& rAlignment, std::string& rCant);
    // 0-based row of the chosen entry; -1 when none.
    int ChosenRow() const { return m_nChosen; }

    QListWidget* lstCants = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Choose();
    int m_nChosen = -1;
};
