#pragma once
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/PageServices.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ctlJobType;
class ctlRails;
class ctlSelectFilename;

// The input-files page: one file page (three in rail double-track jobs) of
// four file aSlots, shown one at a time. It keeps the data of every file page,
// enables one row after another, starts the side editors and keeps the chosen
// files and sub-options in the settings section "Files".
class ctlFiles : public QWidget, public IctlFiles {
    Q_OBJECT
public:
    explicit ctlFiles(QWidget* parent = nullptr);

    // Where the job type comes from (the job-type page).
    void SetJobTypeSource(std::function<int32_t()> source) { m_jobType = std::move(source); }
    void SetJobTypePage(const ctlJobType* page);
    // Folder the editors are started from; the program's own folder by default.
    void SetProgramDir(const std::filesystem::path& dir) { m_programDir = dir; }
    static const char* TovinProgram();
    static const char* UlmarProgram();

    void DeleteAllPages();
    void AddPage(const QString& sTitle);
    void ConfigFile(uint8_t nPage, uint8_t nFile, const QString& sDescription, const QString& sFilter,
                    const QString& sEditCmd = QString());
    void ConfigOption(uint8_t nPage, uint8_t nFile, const QString& sCaption, bool bValue);
    void SetDefaultFilterIndex(uint8_t nFile, double dIndex);
    int16_t GetDefaultFilterIndex(uint8_t nFile) const;
    void ShowPage(uint8_t nPage);
    ctlRails* GetRailsCtrl() const { return ctlRails1; }
    int16_t PagesTot() const override { return static_cast<int16_t>(m_pages.size()); }
    bool ExistAllFiles(uint8_t& nPage, uint8_t& nFile);
    void SetFocusTo(uint8_t nPage, uint8_t nFile);
    bool IsSelected(int16_t nPage, int16_t nFile) const override;
    bool IsOptionSelected(int16_t nPage, int16_t nFile) const;
    bool IsVtSubOptionSelected(int16_t nPage, int16_t nSubOption) const;
    std::string GetFile(int16_t nPage, int16_t nFile) const override;
    std::string GetName(int16_t nPage, int16_t nFile) const;
    std::string GetFilterIndex(int16_t nPage, int16_t nFile) const;
    // What the user reads: a file page's title and a slot's caption.
    QString PageTitle(int16_t nPage) const;
    QString SlotCaption(int16_t nPage, int16_t nFile) const;
    bool AnySelected() const;
    int16_t VtDefAlignment() const override;
    void UpdateText();

    // The focus leaving the page: saves the shown page and the settings.
    void ExitFocus();
    // The page buttons.
    void NextPage();
    void PreviousPage();

    uint8_t ShownPage() const { return m_nShown; }
    ctlSelectFilename* Row(int nSlot) const { return ctlSelectFile[nSlot - 1]; }
    QRadioButton* SubOption(int n) const { return OptionVt[n - 1]; }
    QComboBox* RailVtDefList() const { return cmbRailVtDef; }
    QLabel* RailVtDefLabel() const { return lblRailVtDef; }
    QLabel* Info() const { return LabelInfo; }
    QPushButton* NextButton() const { return cmdPage[0]; }
    QPushButton* PrevButton() const { return cmdPage[1]; }
    QString PageCounter() const;
    QString Caption() const;
    bool OptionShown(uint8_t nPage, uint8_t nFile) const;

private:
    struct TFileSlot {
        bool bChecked = false;
        QString sDescription;
        QString sFilter;
        QString sFilterIndex;
        QString sFile;
        QString sEditCmd;
        bool bOptionShown = false;
        bool bOptionValue = false;
        QString sOptionCaption;
        int32_t nVtDef = 0;
        int16_t nVtSubOption = 1;
    };
    struct TFilePage {
        QString sTitle;
        std::array<TFileSlot, 4> aSlots;
    };

    bool ValidPage(int nPage) const { return nPage >= 1 && nPage <= static_cast<int>(m_pages.size()); }
    bool Valid(int nPage, int nFile) const { return ValidPage(nPage) && nFile >= 1 && nFile <= 4; }
    int32_t JobType() const;
    void SaveShownPage();
    void DisplayPage(uint8_t n, bool bSaveFirst);
    void ApplyEnablingRules();
    void OnRowClick(int nSlot, int nControl);
    void OnOptionClick();
    void BuildEditorCommand(int nSlot);
    // Names the editor the edit buttons start, by the job type.
    QString EditorTip() const;
    void OnFocusChanged(QWidget* oldW, QWidget* newW);

    std::vector<TFilePage> m_pages;
    uint8_t m_nShown = 1;
    std::array<int16_t, 4> m_defaultFilterIndex{};
    std::function<int32_t()> m_jobType;
    std::filesystem::path m_programDir;

    QGroupBox* frFiles = nullptr;
    std::array<ctlSelectFilename*, 4> ctlSelectFile{};
    std::array<QRadioButton*, 2> OptionVt{};
    QButtonGroup* m_optionGroup = nullptr;
    QLabel* lblRailVtDef = nullptr;
    QComboBox* cmbRailVtDef = nullptr;
    QLabel* LabelInfo = nullptr;
    ctlRails* ctlRails1 = nullptr;
    std::array<QPushButton*, 2> cmdPage{};
    QLabel* lblPage = nullptr;
};
