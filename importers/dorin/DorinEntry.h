#pragma once
// Dorin's own hook class. When the cross-section file of slot 3 is a DXF
// drawing it takes over the importing and exporting pages: it imports the
// alignment and grade listings itself, has the outside program
// KT_Road_Dxf.kti (in the program folder) turn the drawing into a LandXML
// fragment, and writes the output itself with the fragment's alignments
// spliced in. Every other page, and every page of the listing route, goes to
// the shared controller.
#include <filesystem>
#include <string>

#include "framework/core/clsEntry.h"

class frmWizard;

namespace Dorin {

class clsEntry : public ::clsEntry {
public:
    static constexpr const char* kDxfProgram = "KT_Road_Dxf.kti";
    static constexpr const char* kFragmentName = "DorinCr.tmp";

    clsEntry(IfrmWizard& wizard, const ControllerFactory& makeController, const TValues& values);
    ~clsEntry() override;  // removes the run's private temporary folder

    bool IntroPage(int nPage) override;
    bool ExitPage(int nPage) override;

    // The folder searched for the outside program; the program's own folder
    // unless set (tests).
    static void SetProgramDir(const std::string& sDir);
    static std::filesystem::path ProgramDir();

    // The fragment of this run (empty before the importing page made one).
    const std::filesystem::path& FragmentPath() const { return m_fragment; }

private:
    // Slot 3 of files page 1 names a DXF file ("dxf" at its end, any case).
    bool IsDxfRoute();
    bool IntroPageImporting();
    bool IntroPageExporting();
    bool ExitPageExporting();
    // Runs the outside program; true when it ended with 0 and left a
    // well-formed fragment.
    bool RunDxfProgram(const std::string& sDxf);
    // Copies the fragment's alignments part; true when its closing line was copied.
    bool SpliceFragment(const std::string& sCentreline);

    frmWizard& m_wizard;
    std::filesystem::path m_runDir;
    std::filesystem::path m_fragment;
    bool m_bFragmentOk = false;
};

}  // namespace Dorin
