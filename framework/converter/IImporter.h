#pragma once
// What the shared wizard needs of one converter: its importer (the five
// procedures of its Entry module) and its fixed values. A converter's
// program fills a TConverterDef and hands it to Wizard::RunConverter
// (framework/wizard/WizardMain.h). No Qt: importers depend on this.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/alignment/AlignmentTypes.h"
#include "framework/core/clsConversionInfo.h"
#include "framework/core/clsConverterInfo.h"
#include "framework/core/Intro.h"
#include "framework/core/PageServices.h"
#include "framework/core/clsEntry.h"

// The importer of one converter. The import driver calls it for each ticked
// file slot and the preferences page asks it for the linear unit. Every
// procedure traps its own failures: it reports them through API::ErrHandler
// naming itself as the source and answers false; nothing is thrown to the
// caller. Element lists are 1-based (AlignmentTypes.h): size them to n + 1
// and fill from index 1.
// A failed import keeps what it read: the list is left as the reader left it
// when the failure struck, neither emptied nor reset, and the caller decides
// what to do with it.
class IImporter {
public:
    virtual ~IImporter() = default;

    // Plan file of slot 1. hz, staEq and sName arrive empty; sName stays empty
    // when the file names no alignment (the caller then uses the file's name).
    virtual bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                                  int16_t nFilterIndex) = 0;
    // Profile file of slot 2; vt arrives empty.
    virtual bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) = 0;
    // Cross-section file of slot 3 (road jobs only); cr arrives empty.
    virtual bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) = 0;
    // One alignment file read as stringlines (slot 1, input-file bit 8) or the
    // stringline file of slot 3 (road jobs, bit 0x20); strLns arrives empty.
    virtual bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) = 0;
    // eLinearUnits code the file implies; 0 lets the user choose.
    virtual int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) = 0;
};

// Makes a converter's own hook class (derived from clsEntry) for the window;
// it must pass makeController and values on to clsEntry's constructor.
using OwnHookFactory = std::function<std::unique_ptr<IclsWizard>(
    IfrmWizard& wizard, const ControllerFactory& makeController, const clsEntry::TValues& values)>;

// Everything that differs between converters.
struct TConverterDef {
    // eType, sName (caption, settings section), sDescription, nFormatsSupport
    // (eFormatsSupport bits).
    Intro::TConverterValues values;
    // Page list after page 0 and the input-file bits (eFilesToRead).
    clsEntry::TValues hook;
    // File-dialog filters of slots 1, 2 and 3: "Desc (*.a)|*.a|Desc (*.b)|*.b".
    std::string sFilter1;
    std::string sFilter2;
    std::string sFilter3;
    // The converter's importer; called once per run.
    std::function<std::unique_ptr<IImporter>()> makeImporter;
    // Empty: the base clsEntry with `hook`.
    OwnHookFactory makeOwnHook;
    // The road export's stringline-layer block names the stringlines made
    // from alignments (regular geometry) as excluded in their layer's entry
    // (CLandXML::TagStringLineLayersAlt); otherwise the standard block.
    bool bLayersExcludeGeometry = false;
    // Puts in place the converter's own dialogs that its readers open (the
    // readers' library has no Qt); Wizard::RunConverter calls it first.
    // Empty: the converter has none.
    std::function<void()> installDialogs;
};
