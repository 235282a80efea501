#pragma once
#include <cstdint>
#include <string>

// What core-level code uses of the wizard pages and of the wizard window.
// The page controls and the window implement these; tests use the fakes of
// framework/core/PageFakes.h. Nothing here knows about widgets.

// Page ids; each equals the tab index of its page in the wizard.
enum ePage : int32_t {
    ePageJobType = 0,
    ePageFiles = 1,
    ePageDetails = 2,
    ePagePreferences = 3,
    ePageImporting = 4,
    ePageExporting = 5,
    ePageResult = 6,
    ePageSelectStrLn = 7,
    ePageSelectAligment = 8,
};

// The progress panel that long loops drive.
class IctlProgress {
public:
    virtual ~IctlProgress() = default;
    // Bar to 0 of 0..32767 and visible; later values are scaled into that range
    // (scale 1 when dMax equals dMin).
    virtual void SetRanges(double dMin, double dMax) = 0;
    // Moves the bar in proportion within the last range, then lets pending
    // window events run so that a click on Cancel is recorded.
    virtual void SetValue(double dValue) = 0;
    // Shows a text on the information line, then lets window events run.
    virtual void Info(const std::string& sText) = 0;
    // True once Cancel was clicked since the panel was last reset.
    virtual bool CancelPressed() const = 0;
};

// The layer tree of the exporting page.
class IctlExporting {
public:
    virtual ~IctlExporting() = default;
    // A ticked, expanded top-level entry with the key "@L-" and lItemData (the
    // page's current number of entries when lItemData is below 0). Answers the key.
    virtual std::string AddLayer(const std::string& sLayerName, int16_t lItemData) = 0;
    // A ticked child of the entry sLayerKey, keyed sLayerKey + "@S-" + lItemData.
    // Answers the key.
    virtual std::string AddStringline(const std::string& sLayerKey, const std::string& sName, int16_t lItemData) = 0;
    // Shows or hides the layer frame and lays the page out again.
    virtual void LayersVisible(bool bVisible) = 0;
    // Item data of the ticked top-level entries in tree order as "$1$3$";
    // empty when none is ticked.
    virtual std::string GetSelectedLayersIdx() const = 0;
    // Item data of the ticked child entries, each value once, in tree order,
    // in the same form; empty when none is ticked.
    virtual std::string GetSelectedStringlinesIdx() const = 0;
};

// The input-files page.
class IctlFiles {
public:
    virtual ~IctlFiles() = default;
    // Number of file pages: 1, or 3 in rail double-track jobs.
    virtual int16_t PagesTot() const = 0;
    // Check box of slot nFile (1 to 4) on file page nPage; False out of range.
    virtual bool IsSelected(int16_t nPage, int16_t nFile) const = 0;
    // Full path in that slot; empty out of range.
    virtual std::string GetFile(int16_t nPage, int16_t nFile) const = 0;
    // Rail vertical definition: 0 platform axis, 1 low rail, 2 high rail.
    virtual int16_t VtDefAlignment() const = 0;
};

// The stringline-selection page.
class IctlSelectStrLns {
public:
    virtual ~IctlSelectStrLns() = default;
    // Name chosen in chooser nCtrl of page nPage. Out of range the page logs
    // error 20000 itself and answers empty text.
    virtual std::string GetSelected(uint8_t nPage, uint8_t nCtrl) const = 0;
};

// The wizard window, as the hook class and the application model reach it.
class IfrmWizard {
public:
    virtual ~IfrmWizard() = default;
    // Appends a page id to the window's page list (no check for duplicates or order).
    virtual void AddPage(ePage nPage) = 0;
    virtual IctlFiles& ctlFiles() = 0;
    virtual IctlSelectStrLns& ctlSelectStrLn() = 0;
};

// The page-controller interface: what the window calls on each move. The
// shared page controller (clsWizard) and every converter's hook class
// (clsEntry) implement it.
class IclsWizard {
public:
    virtual ~IclsWizard() = default;
    // Called when the window moves onto page nPage; False makes it skip the page.
    virtual bool IntroPage(int nPage) = 0;
    // Called when the user leaves page nPage; False keeps the user on it.
    virtual bool ExitPage(int nPage) = 0;
};
