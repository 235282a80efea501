#pragma once
#include <QMainWindow>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editors/cant/CantImport.h"
#include "editors/cant/UlmarCommandLine.h"
#include "editors/cant/clsCantTable.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class ctlNumericText;

// Ulmar's main window: the track settings, the cant table with its entry row,
// and the File and Properties menus. The table's data lives in clsCantTable;
// the window shows it and turns the user's commands into its operations.
class frmUlmar : public QMainWindow {
    Q_OBJECT
public:
    explicit frmUlmar(QWidget* parent = nullptr);

    // Start-up after the language file was read: the argument text of the
    // command line ("-s -l /path/file.xml").
    void Start(const std::string& sCommandLine);

    // Title and modified mark.
    void SetModified(bool bModified);
    bool IsModified() const;

    // File menu commands.
    void FileNew();
    void FileLoad();
    // True when saved, or when there was nothing to save.
    bool FileSave();
    // Ctrl+S: the named file without the dialog; Save when untitled.
    bool SaveToCurrentFile();
    void FileImportLandXML();
    void FileImportPexin();
    // Properties menu commands.
    void SetJobType(int n);
    void ToggleCenterAligment();

    // Table commands.
    void cmdElementAdd_Click();
    void cmdElementEdit_Click();
    void cmdElementDel_Click();
    void gridElements_Click();
    // The selected row fills the entry row and becomes the row Enter edits.
    void PickSelectedRow();
    // Enter in the entry row: Edit when the row shows a station picked in the
    // table (and still selected), else Add.
    void EnterInEntryRow();
    void SetCantForm(int n);  // 1 by curve, 0 left and right

    // Shared routines.
    void LoadFile(const std::string& sPath);
    // The first file dropped on the window.
    void DropFile(const std::string& sPath);
    void ResetEntryRow();
    bool AskSaveChanges();
    bool AskImportInterpolation();
    void ArrangeControls();
    QStringList BuildGridHeader() const;

    // What the window holds.
    const Ulmar::clsCantTable& Table() const { return m_table; }
    const std::string& Filename() const { return m_sFilename; }
    int JobType() const { return m_nJobType; }
    bool WithCenterAligment() const { return m_table.bCenterAligment; }
    bool SuperWithRotation() const { return m_table.bSuperWithRotation; }

    // The list of a file's cant tables; the dialog unless a test puts another.
    Ulmar::CantChooser chooser;

    // Controls (names of the design).
    QGroupBox* frmEditor1 = nullptr;
    QGroupBox* frmEditor2 = nullptr;
    std::array<QLabel*, 7> lblTrack{};
    ctlNumericText* ctlNominalGauge = nullptr;
    ctlNumericText* ctlSuperelevationBase = nullptr;
    QComboBox* cmbSuperelevationFormat = nullptr;
    QComboBox* cmbDefaultRotationAxis = nullptr;
    QComboBox* cmbChainageType = nullptr;
    QComboBox* cmbDefaultInterpolationType = nullptr;
    QComboBox* cmbWidthExcess = nullptr;
    QCheckBox* chkCoPlane = nullptr;
    std::array<QRadioButton*, 2> optSuperelevationType{};
    QTableWidget* gridElements = nullptr;
    QWidget* entryRow = nullptr;
    std::array<ctlNumericText*, 4> txtElm{};
    QComboBox* cmbType = nullptr;
    QComboBox* cmbInterpolationType = nullptr;
    QPushButton* cmdElementAdd = nullptr;
    QPushButton* cmdElementEdit = nullptr;
    QPushButton* cmdElementDel = nullptr;
    QLabel* lblStatusBar = nullptr;
    QLabel* lblVersion = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuLoad = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuImportLandXML = nullptr;
    QAction* mnuImportPexin = nullptr;
    QAction* mnuExit = nullptr;
    std::array<QAction*, 3> mnuJobType{};
    QAction* mnuCenterAligment = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void BuildControls();
    void BuildMenus();
    void SetTexts();
    // Track controls, lists and form from the table's settings.
    void ShowSettings();
    // The grid from the table's rows.
    void ShowTable();
    void ShowRow(int nRow);
    void OnFormatChanged(int n);
    void ReportDuplicates();
    // Save question, interpolation question, file dialog, then the import.
    void RunImport(const char* sFilter, const char* sSource,
                   const std::function<bool(const std::string&, const std::string&)>& import);
    int SelectedRow() const;
    void SelectRow(int nRow);
    std::string EntryInterpolation() const;
    std::string EntryRotation() const;
    Ulmar::TEntryRow EntryRow() const;
    // Raises 10000 naming the first empty box that a row needs.
    void RequireEntryBoxes() const;
    // 1 savable; 0 nothing to save (told); -1 refused (told).
    int CheckSavable();
    bool WriteFile(const std::string& sPath);
    std::string Untitled() const;
    void TrackChanged();
    void EmptyTable();

    Ulmar::clsCantTable m_table;
    std::string m_sFilename;
    int m_nJobType = 1;
    bool m_bSyncing = false;
    int m_nPickedRow = -1;      // the row the user chose, until the entry row is reset
    bool m_bTableBusy = false;  // the window itself changes the table's rows or selection
};
