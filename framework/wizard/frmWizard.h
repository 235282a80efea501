#pragma once
// The one window of a converter: title band, page area (one page control per
// page id), the progress panel over the page area during long work, and the
// button band with Back, Next (Finish on the last page) and Cancel.
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/PageServices.h"
#include "framework/core/clsEntry.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class ctlExporting;
class ctlFiles;
class ctlImporting;
class ctlJobType;
class ctlPreferences;
class ctlProgress;
class ctlResult;
class ctlSelectStrLns;
class clsWizard;

class frmWizard : public QWidget, public IfrmWizard {
    Q_OBJECT
public:
    explicit frmWizard(QWidget* parent = nullptr);
    ~frmWizard() override;

    // The window's load: page list 0, the hook object (which creates the
    // controller and appends the converter's pages), texts, first page.
    void Load(const HookFactory& makeHook);

    // ---- IfrmWizard
    void AddPage(ePage nPage) override;
    IctlFiles& ctlFiles() override;
    IctlSelectStrLns& ctlSelectStrLn() override;

    void SetHeader(int nPage);
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdCancel_Click();

    // The page controller registers itself so that the window can tell it
    // that Cancel saves nothing and ask whether the run wrote its output.
    void SetController(clsWizard* controller) { m_controller = controller; }
    clsWizard* Controller() const { return m_controller; }

    // Page controls and parts of the window the controller works on.
    ::ctlJobType& JobTypePage() const { return *m_jobType; }
    ::ctlFiles& FilesPage() const { return *m_files; }
    ::ctlPreferences& PreferencesPage() const { return *m_preferences; }
    ::ctlImporting& ImportingPage() const { return *m_importing; }
    ::ctlExporting& ExportingPage() const { return *m_exporting; }
    ::ctlResult& ResultPage() const { return *m_result; }
    ::ctlSelectStrLns& SelectStrLnPage() const { return *m_selectStrLn; }
    ::ctlProgress& Progress() const { return *m_progress; }
    QFrame* TitleBand() const { return frTitle; }
    QLabel* TitleLabel() const { return lblTitle; }
    QLabel* SubTitleLabel() const { return lblSubTitle; }
    QPushButton* BackButton() const { return cmdBack; }
    QPushButton* NextButton() const { return cmdNext; }
    QPushButton* CancelButton() const { return cmdCancel; }
    QGroupBox* ButtonBand() const { return frButtons; }

    // The progress panel covers the page area (shown) or not.
    void ShowProgress(bool bShow);
    bool ProgressShown() const;

    const std::vector<ePage>& PageList() const { return m_pages; }
    int CurrentPosition() const { return m_nPosition; }
    int CurrentPage() const;
    // The id of the page whose control is shown in the page area.
    int ShownPage() const;

    // Set once the run has ended (Finish 0, Cancel 1223, close box).
    std::optional<int> ExitCode() const { return m_exitCode; }

signals:
    void Finished(int nExitCode);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateText();
    void ShowFirstPage();
    void UpdateButtons();
    void GoNextPage();
    void GoPreviousPage();
    void ShowTab(int nPage);
    // Calls the hook, trapping what escapes it.
    bool CallIntro(int nPage);
    bool CallExit(int nPage, bool bAnswerUsed);
    // The hook is released: the controller saves the settings unless told not to.
    void Unload(bool bSaveSettings);
    void End(int nCode);

    std::vector<ePage> m_pages;
    int m_nPosition = 0;
    std::unique_ptr<IclsWizard> m_hook;
    clsWizard* m_controller = nullptr;
    std::optional<int> m_exitCode;
    bool m_bBusy = false;

    QFrame* frTitle = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblSubTitle = nullptr;
    QWidget* m_pageArea = nullptr;
    QStackedWidget* SSTabWizard = nullptr;
    std::map<int, QWidget*> m_tabs;
    ::ctlJobType* m_jobType = nullptr;
    ::ctlFiles* m_files = nullptr;
    ::ctlPreferences* m_preferences = nullptr;
    ::ctlImporting* m_importing = nullptr;
    ::ctlExporting* m_exporting = nullptr;
    ::ctlResult* m_result = nullptr;
    ::ctlSelectStrLns* m_selectStrLn = nullptr;
    ::ctlProgress* m_progress = nullptr;
    QGroupBox* frButtons = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;
};
