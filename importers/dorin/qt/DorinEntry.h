#pragma once
// Dorin's own hook class. When the cross-section file of slot 3 is a DXF
// drawing it takes over the importing and exporting pages: it imports the
// alignment and grade listings itself, has the outside program
// KT_Road_Dxf.kti (in the program folder) turn the drawing into a LandXML
// fragment, and writes the output itself with the fragment's alignments
// spliced in. Every other page, and every page of the listing route, goes to
// the shared controller.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/clsEntry.h"

class frmWizard;

namespace Dorin {

// One line the DXF route writes into the output's Alignments element: a
// fragment line as it stands, or the centreline property, indented by the writer.
struct TSpliceLine {
    std::string sText;
    bool bAtLevel = false;
};

// What the DXF route splices: the text between the fragment's <Alignments>
// opening tag and its closing tag, line by line, with the centreline's
// property after each stringline layer line that follows the first Feature
// line. Nothing when the fragment holds no such part or when what would be
// spliced is not well-formed by itself.
std::optional<std::vector<TSpliceLine>> FragmentSplice(const std::filesystem::path& fragment,
                                                       const std::string& sCentreline);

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
    // fragment whose splice is well-formed.
    bool RunDxfProgram(const std::string& sDxf, const std::string& sCentreline);
    // Writes the fragment's splice; raises when it has none.
    void SpliceFragment(const std::string& sCentreline);

    frmWizard& m_wizard;
    std::filesystem::path m_runDir;
    std::filesystem::path m_fragment;
    bool m_bFragmentOk = false;
};

}  // namespace Dorin
