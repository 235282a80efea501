#pragma once
#include <QDialog>
#include <pugixml.hpp>
#include <vector>

#include "editors/tunnel/ProfileView.h"
#include "editors/tunnel/TunnelDocument.h"
#include "editors/tunnel/TunnelElements.h"

class QLineEdit;
class QComboBox;
class QTableWidget;
class QPushButton;
class QLabel;
class QGroupBox;
class ctlNumericText;
class picElements;
namespace TovinWidgets {
class EntryRow;
}

// The modal design-profile editor: the layer library's design profiles
// (layers) and the lines and arcs of the selected one, with its drawing.
// Changes go straight into the library; a backup taken when the window is
// shown lets the user leave without them.
class frmProfileEditor : public QDialog {
    Q_OBJECT
public:
    frmProfileEditor(clsTunnelDoc& doc, const QString& sMainCaption, QWidget* owner);

    void SetModified(bool bModified);
    bool IsModified() const;
    // True after the user left with Yes (changes kept and checked).
    bool KeptChanges() const { return m_bKept; }

    void EnableControls(int nKind, bool bEnable);
    void RefreshCtrlsWithXmlDom(const std::string& sFile);
    void gridLayers_Click();
    void cmdLayerAdd_Click();
    void cmdLayerEdit_Click();
    void cmdLayerDel_Click();
    void gridElements_Click();
    void cmdElementAdd_Click();
    void cmdElementEdit_Click();
    void cmdElementDel_Click();
    void cmbType_Click();
    // Enter in the element boxes: Edit when they show an element the user
    // picked in the table, else Add.
    void EnterInEntryRow();
    void FileNew();
    void FileImport();
    void DrawElements(double dX, double dY, double dFactor);
    // Saves the element table into the profile it was filled from.
    void SaveBoundElements();

    QLineEdit* txtLayer[3] = {};
    QPushButton* cmdLayerAdd = nullptr;
    QPushButton* cmdLayerEdit = nullptr;
    QPushButton* cmdLayerDel = nullptr;
    QTableWidget* gridLayers = nullptr;
    picElements* picture = nullptr;
    QGroupBox* frmElements = nullptr;
    QTableWidget* gridElements = nullptr;
    QLineEdit* txtElm0 = nullptr;
    QLineEdit* txtElm6 = nullptr;
    ctlNumericText* txtElm[11] = {};  // 2..5 and 7..10
    QComboBox* cmbType = nullptr;
    QPushButton* cmdElementAdd = nullptr;
    QPushButton* cmdElementEdit = nullptr;
    QPushButton* cmdElementDel = nullptr;
    QLabel* lblStatusBar = nullptr;
    TovinWidgets::EntryRow* entryRow = nullptr;
    TovinWidgets::EntryRow* layerRow = nullptr;

    std::vector<TElementRow> rows;  // the element table
    TCurrentProfile current;
    ProfileView::TView view;
    double dCentreX = 0, dCentreY = 0;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    void ShowElementRows(int nSelect);
    TElementRow BoxTexts() const;
    // The checked row of the entry boxes; false after a reported refusal.
    bool RowFromBoxes(TElementRow& row);
    // Raises 10000 for an empty layer box, 10001 for a name another row has.
    void CheckLayerBoxes(int nOwnRow) const;
    std::string LineText() const;
    std::string CurveText() const;
    bool ArcMode() const;
    bool TryClose();

    clsTunnelDoc& m_doc;
    QString m_sMainCaption;
    pugi::xml_document m_backup;
    bool m_bBackupTaken = false;
    bool m_bKept = false;
    pugi::xml_node m_bound;  // the profile the element table was filled from
    bool m_bElementPicked = false;
};
