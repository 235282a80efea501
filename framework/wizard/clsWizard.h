#pragma once
// The page controller all converters share: the entry and leave work of every
// page, the import and export drivers, and the converter's settings. It keeps
// no copy of the user's choices: it reads them from the page controls.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/PageServices.h"
#include "framework/converter/IImporter.h"

class ErrRecord;
class frmWizard;

class clsWizard : public IclsWizard {
public:
    // Creation: identity into the application model, the window registered
    // there, the settings read into the pages.
    clsWizard(frmWizard& wizard, std::unique_ptr<IImporter> importer, const TConverterDef& def);
    // Release: saves the settings (unless DiscardSettings was called).
    ~clsWizard() override;

    bool IntroPage(int nPage) override;
    bool ExitPage(int nPage) override;

    // The name of the procedure that does a page's entry or leave work; the
    // window names it as the source of an error that escapes it.
    static const char* ProcedureName(int nPage, bool bIntro);
    // A ControllerFactory for a converter.
    static ControllerFactory Factory(const TConverterDef& def);

    // Cancel: the run ends without saving the settings.
    void DiscardSettings() { m_bSaveSettings = false; }
    // True when the last export of this run wrote the whole output.
    bool ExportSucceeded() const { return m_bExported; }
    // True when the last leave work showed the user a message; the window
    // clears it before each leave (a hook may answer without the controller).
    bool LeaveShowedMessage() const { return m_bMessageShown; }
    void BeginLeave() { m_bMessageShown = false; }
    // A converter's own export (a hook that writes the output itself) tells
    // the controller how it ended.
    void NoteOwnExport(bool bExported, bool bMessageShown) {
        m_bExported = bExported;
        m_bMessageShown = m_bMessageShown || bMessageShown;
    }

    // Settings (the creation and release call them).
    void ReadSettings();
    void SaveSettings();

    // The export pieces; converters' own hooks call them too.
    bool ExportAligment(uint8_t nAligment);
    bool ExportRoad();
    bool ExportTunnel();
    bool ExportRailSingle();
    bool ExportRailDouble();
    // False, after telling the user, when the exporting page's window starts
    // after it ends or lies beside every plan.
    bool ExportWindowSelectsElements();

    // The folder searched for the side editors; the program's own folder
    // unless set (tests).
    static void SetProgramDir(const std::string& sDir);

    frmWizard& Wizard() const { return m_wizard; }
    IImporter& Importer() const { return *m_importer; }

private:
    bool IntroPageJobType();
    bool ExitPageJobType();
    bool IntroPageFiles();
    bool ExitPageFiles();
    bool CheckFiles();
    bool IntroPagePreferences();
    bool ExitPageOptions();
    bool IntroPageImporting();
    bool ExitPageImporting();
    void FillImportingTree();
    void ImportFilePage(int p, bool bCantOk[4]);
    void ImportStrLnMode(int p, const std::string& sRoot);
    void ImportCant(int p, const std::string& sRoot, bool bCantOk[4]);
    void GenerateTrackProfiles(const bool bCantOk[4]);
    void CheckCants(const bool bCantOk[4]);
    bool IntroPageExporting();
    bool ExitPageExporting();
    void BuildSummary();
    void ExportStrLnAligments(uint8_t n);
    void ExportHzAligment(uint8_t n);
    void ExportAligmentCr(uint8_t n);
    void ExportAligmentSuper(uint8_t n);
    void ExportAligmentTunnel(uint8_t n);
    bool IntroPageResult();
    bool ExitPageResult();
    bool IntroPageSelectStrLn();
    bool ExitPageSelectStrLn();

    int32_t JobType() const;
    int16_t FilesToRead() const;
    double WindowStart() const;
    double WindowEnd() const;
    // Hands an error to the error routine; notes whether the user saw a box.
    void Report(const ErrRecord& err);
    void ReportCurrent(const char* sSource);
    std::string ChosenName(uint8_t nPage, uint8_t nChooser) const;
    std::string RailName(uint8_t nPage, uint8_t nChooser, const char* sDefault) const;
    void SetRow(uint8_t nPage, uint8_t nRow, double dValue);

    frmWizard& m_wizard;
    std::unique_ptr<IImporter> m_importer;
    std::string m_sFilter[3];
    bool m_bLayersExcludeGeometry = false;
    bool m_bSaveSettings = true;
    bool m_bExported = false;
    bool m_bMessageShown = false;
    // Set by a part of the alignment in hand that could not be opened.
    bool m_bAligmentFailed = false;
    // Slots of file page 1 that the files page was given in this run.
    bool m_bSlotConfigured[4] = {false, false, false, false};
    bool m_bResultBandWasVisible = true;
    bool m_bResultEntered = false;
    // Alignment 1's selection from the selection page: each export starts from it.
    std::string m_sBaseSelection;
};
