#pragma once
#include <QMainWindow>
#include <string>

#include "editors/tunnel/TunnelDocument.h"

class QLineEdit;
class QComboBox;
class QTableWidget;
class QListWidget;
class QPushButton;
class QLabel;
class QAction;
class ctlNumericText;
namespace TovinWidgets {
class EntryRow;
}

// Tovin's main window: the section header, the section table with its entry
// boxes, the design-profile list, and the File and About menus.
class frmChainages : public QMainWindow {
    Q_OBJECT
public:
    explicit frmChainages(QWidget* parent = nullptr);

    // After the language is read: captions, then the file of the command line.
    void Start(const std::string& sFile);

    void ClearControls();
    void SetModified(bool bModified);
    bool IsModified() const;
    QString Caption(bool bModified) const;

    // Commands (also what the buttons and menus run).
    void cmdAdd_Click();
    // Enter in the boxes under the table: Edit when they show a row the user
    // picked in the table, else Add.
    void EnterInEntryRow();
    void cmdEdit_Click();
    void cmdDel_Click();
    void gridChainages_Click();
    void cmdAddSurf_Click();
    bool FileNew();
    bool FileLoad();
    // True when saved, or when there was nothing to save.
    bool FileSave();
    // Ctrl+S: the named file without the dialog; Save when untitled.
    bool SaveToCurrentFile();
    void FileImport();
    void DropOnList(const std::string& sPath);
    // The save question: true when the caller may go on.
    bool AskSave();
    // Refills the list from the library and re-selects the row's profile.
    void ShowSurfaces();
    void ShowRows(int nSelect);

    clsTunnelDoc doc;
    std::string sFileName;

    QLineEdit* txtProfile[2] = {nullptr, nullptr};
    QComboBox* cmbProfile = nullptr;
    QTableWidget* gridChainages = nullptr;
    QLineEdit* txtName = nullptr;
    ctlNumericText* txtChainage[6] = {};  // 2 chainage, 3 rotation, 4 height difference, 5 offset
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDel = nullptr;
    QListWidget* lstSurfaces = nullptr;
    QPushButton* cmdAddSurf = nullptr;
    QLabel* lblStatusBar = nullptr;
    TovinWidgets::EntryRow* entryRow = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::array<std::string, 6> Boxes() const;
    std::string SelectedSurface() const;
    void AddOrEdit(bool bEdit);
    bool SaveTo(const std::string& sPath);
    void SyncHeaderToDoc();
    void SyncHeaderFromDoc();
    void FillTypeList(bool bHorizontal);
    bool m_bLoading = false;
    bool m_bPicked = false;  // the boxes show a row the user chose in the table
};
