/*
 * Runs the wizard's importing and exporting pages itself when the third file slot holds a DXF, and
 * leaves every other case to the base class. Importing reads and checks the alignments, then has
 * an external program write an XML fragment into a folder of this run. Exporting writes the
 * LandXML file and splices the body of that fragment into its Alignments element. The flag
 * m_bFragmentOk links the two pages: without a fragment accepted on import, nothing is spliced on
 * export.
 */
#include "importers/dorin/qt/DorinEntry.h"

#include <QString>
#include <algorithm>
#include <cctype>

#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentCheck.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "framework/landxml/CLandXML.h"
#include "framework/landxml/LxWriter.h"
#include "framework/pages/ctlExporting.h"
#include "framework/pages/ctlFiles.h"
#include "framework/pages/ctlImporting.h"
#include "framework/pages/ctlPreferences.h"
#include "framework/pages/ctlProgress.h"
#include "framework/pages/ctlResult.h"
#include "framework/wizard/clsWizard.h"
#include "framework/wizard/frmWizard.h"
#include "platform/FileSystem.h"
#include "platform/LineFile.h"
#include "platform/Process.h"
#include "platform/SystemValues.h"
#include "platform/XmlDocument.h"

namespace Dorin {

namespace {

constexpr int kOk = ctlImporting::kImageOk;
constexpr int kError = ctlImporting::kImageError;
constexpr const char* kSourceImporting = "clsEntry.IntroPageImporting";

std::string Tok(const char* token) { return AppModel().GetToken(token); }
QString QTok(const char* token) { return QString::fromStdString(Tok(token)); }

// The static inside the function makes one override for the whole process, shared by all entries.
// An empty text means there is none.
std::string& ProgramDirOverride() {
    static std::string dir;
    return dir;
}

// A plain substring test: both arguments must already be in lower case.
bool Holds(const std::string& sLowerLine, std::string_view sLowerWhat) {
    return sLowerLine.find(sLowerWhat) != std::string::npos;
}

}  // namespace

// Gives the lines between the Alignments tags, with a centreline property added after matching
// layer lines. No value means the file did not open or read to the closing tag, or its element is
// missing, empty by "/>" or not well formed. An open and close tag with nothing between gives an
// empty list, which is a success, so callers must test the optional and not the list.
std::optional<std::vector<TSpliceLine>> FragmentSplice(const std::filesystem::path& fragment,
                                                       const std::string& sCentreline) {
    Platform::LineReader reader;
    if (!reader.Open(fragment)) return std::nullopt;
    std::string sLine;
    // The body starts after the ">" that ends the opening tag, which may be
    // on a later line than "<Alignments" or hold more on its own line.
    std::size_t nBody = std::string::npos;
    bool bFound = false;
    while (nBody == std::string::npos && reader.ReadLine(sLine)) {
        std::size_t nFrom = 0;
        if (!bFound) {
            // The plural tag is searched for, so a line with only "<Alignment " does not match.
            // The offset found in the lowered copy is then used in the line itself.
            const std::size_t nOpen = ST::AsciiLower(sLine).find("<alignments");
            if (nOpen == std::string::npos) continue;
            bFound = true;
            nFrom = nOpen;
        }
        const std::size_t nEnd = sLine.find('>', nFrom);
        if (nEnd == std::string::npos) continue;
        if (nEnd > 0 && sLine[nEnd - 1] == '/') return std::nullopt;  // an empty element closes nothing
        nBody = nEnd + 1;
    }
    if (nBody == std::string::npos) return std::nullopt;
    std::string sProperty = "<Property";
    LxWriter::AppendAttr(sProperty, "label", "Centreline");
    LxWriter::AppendAttr(sProperty, "value", sCentreline);
    sProperty = "\t\t" + sProperty + "/>";
    std::vector<TSpliceLine> lines;
    auto nonBlank = [](std::string_view s) { return s.find_first_not_of(" \t") != std::string_view::npos; };
    bool bFeature = false;
    bool bClosed = false;
    std::string sText = sLine.substr(nBody);
    bool bFirst = true;
    // The first pass takes the rest of the opening tag's line before anything more is read, so an
    // element on a single line works too: "<Alignments><Alignment/></Alignments>" has nBody 12,
    // the close tag stands at 12 in the rest, and "<Alignment/>" is kept.
    do {
        if (!bFirst) sText = std::move(sLine);
        const std::string l = ST::AsciiLower(sText);
        const std::size_t nClose = l.find("</alignments>");
        if (nClose != std::string::npos) {
            // The writer closes the element itself, so that its levels stay right.
            if (nonBlank(std::string_view(sText).substr(0, nClose))) lines.push_back({sText.substr(0, nClose), false});
            bClosed = true;
            break;
        }
        // Blank lines within the body are kept; only a blank rest of the opening line is dropped.
        if (!bFirst || nonBlank(sText)) lines.push_back({sText, false});
        // Tested before bFeature is set below, so the "<feature" must stand on an earlier line
        // than the layer text. The flag stays set, and each later layer line gets its own
        // property. The true marks the line for WriteLnAtLevel in SpliceFragment.
        if (bFeature && Holds(l, "kt stringline layer")) lines.push_back({sProperty, true});
        if (Holds(l, "<feature")) bFeature = true;
        bFirst = false;
    } while (reader.ReadLine(sLine));
    // A file cut short has no closing tag, and its lines must not pass for a whole body.
    if (!bClosed || reader.Failed()) return std::nullopt;
    // What is spliced must stand as the body of one element by itself.
    std::string sPart = "<Alignments>\n";
    // The added property lines are parsed along with the fragment's own, so a fault in either
    // refuses the whole body. The attributes of the fragment's opening tag are not carried over.
    for (const TSpliceLine& line : lines) sPart += line.sText + "\n";
    sPart += "</Alignments>\n";
    Platform::XmlDocument doc;
    if (!doc.LoadString(sPart)) return std::nullopt;
    return lines;
}

// The cast to a reference throws std::bad_cast when the wizard is not a frmWizard, so m_wizard is
// valid in every constructed entry.
clsEntry::clsEntry(IfrmWizard& wizard, const ControllerFactory& makeController, const TValues& values)
    : ::clsEntry(wizard, makeController, values), m_wizard(dynamic_cast<frmWizard&>(wizard)) {}

// Removes the run's folder together with the fragment. The error_code form is needed because a
// failed removal must not throw out of a destructor.
clsEntry::~clsEntry() {
    if (m_runDir.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(m_runDir, ec);
}

void clsEntry::SetProgramDir(const std::string& sDir) { ProgramDirOverride() = sDir; }

// The override is looked up at each call, so it counts whenever it is set before the program is
// started.
std::filesystem::path clsEntry::ProgramDir() {
    return ProgramDirOverride().empty() ? Platform::ProgramDir() : std::filesystem::path(ProgramDirOverride());
}

// Worked out anew at each page change from the file now in the slot, so a different file picked
// after going back changes the route.
bool clsEntry::IsDxfRoute() { return ST::ExtensionIs(m_wizard.FilesPage().GetFile(1, 3), "dxf"); }

bool clsEntry::IntroPage(int nPage) {
    if (nPage == ePageImporting && IsDxfRoute()) return IntroPageImporting();
    if (nPage == ePageExporting && IsDxfRoute()) return IntroPageExporting();
    return ::clsEntry::IntroPage(nPage);
}

// Leaving the importing page stays with the base class on the DXF route as well.
bool clsEntry::ExitPage(int nPage) {
    if (nPage == ePageExporting && IsDxfRoute()) return ExitPageExporting();
    return ::clsEntry::ExitPage(nPage);
}

// Answers true even when a file fails: the outcome is carried by the images of the tree nodes and
// by m_bFragmentOk.
bool clsEntry::IntroPageImporting() {
    m_wizard.SetHeader(ePageImporting);
    ctlFiles& files = m_wizard.FilesPage();
    ctlImporting& tree = m_wizard.ImportingPage();
    ctlProgress& progress = m_wizard.Progress();
    const ctlPreferences& prefs = m_wizard.PreferencesPage();
    IImporter& importer = m_wizard.Controller()->Importer();
    // Cleared before any work, so that a fragment accepted on an earlier visit is not spliced when
    // this visit fails halfway.
    m_bFragmentOk = false;
    // Names the node in work for the catch block below. It is still empty when the failure comes
    // before the first file, and then a node of its own shows the error.
    std::string sNode;
    try {
        CAligmentCheck::InitAligmentCheck();
        CAligmentsDatas::InitAligments();
        // The one alignment added here is the one that the setters below address by index 1.
        CAligmentsDatas::AddAligment();
        tree.DeleteAllNodes();
        tree.AddRoot("PAGE1", Tok("FR_FILES_ROAD"));
        if (files.IsSelected(1, 1)) tree.AddNode("PAGE1", "Hz", files.GetName(1, 1), ctlImporting::kImageNone);
        if (files.IsSelected(1, 2)) tree.AddNode("PAGE1", "Vt", files.GetName(1, 2), ctlImporting::kImageNone);
        if (files.IsSelected(1, 3)) tree.AddNode("PAGE1", "Cr", files.GetName(1, 3), ctlImporting::kImageNone);
        m_wizard.ShowProgress(true);
        progress.SetShowProgressBar(false);
        auto info = [&](int slot) { progress.Info(Tok("LBL_IMP_FILE") + "  " + files.GetName(1, slot)); };

        if (files.IsSelected(1, 1)) {
            sNode = "Hz";
            info(1);
            THzElements hz;
            TStaEquations staEq;
            std::string sName;
            // Starts as an error and turns to OK only when the import succeeds and the check
            // answers 0.
            int nImage = kError;
            if (importer.ImportHzAligment(hz, staEq, sName, files.GetFile(1, 1), 0)) {
                const int nGroup = CAligmentCheck::AddCheckGroup(files.GetName(1, 1), ctHorizontal);
                tree.SetCheckGroup("PAGE1", "Hz", nGroup);
                // A failed check marks the node but does not keep the alignment from being stored
                // just below.
                if (CAligmentCheck::CheckAligmentHz(hz, prefs.ToleranceHz()) == 0) nImage = kOk;
                CAligmentsDatas::SetAligmentHz(1, hz);
                CAligmentsDatas::SetAligmentName(1, files.GetName(1, 1));
            }
            tree.SetImage("PAGE1", "Hz", nImage);
        }
        if (files.IsSelected(1, 2)) {
            sNode = "Vt";
            info(2);
            TVtElements vt;
            int nImage = kError;
            if (importer.ImportVtAligment(vt, files.GetFile(1, 2), 0)) {
                const int nGroup = CAligmentCheck::AddCheckGroup(files.GetName(1, 2), ctVertical);
                tree.SetCheckGroup("PAGE1", "Vt", nGroup);
                if (CAligmentCheck::CheckAligmentVt(vt, prefs.ToleranceVt()) == 0) nImage = kOk;
            }
            CAligmentsDatas::SetAligmentVt(1, vt);
            tree.SetImage("PAGE1", "Vt", nImage);
        }
        if (files.IsSelected(1, 3)) {
            sNode = "Cr";
            info(3);
            // The name of the horizontal file serves as the centreline's name, here for the check
            // and again on export for the real splice.
            m_bFragmentOk = RunDxfProgram(files.GetFile(1, 3), files.GetName(1, 1));
            tree.SetImage("PAGE1", "Cr", m_bFragmentOk ? kOk : kError);
        }
    } catch (...) {
        API::ReportCurrentException(kSourceImporting);
        // The page stays: its failed node keeps it from being left.
        if (!sNode.empty())
            tree.SetImage("PAGE1", sNode, kError);
        else
            tree.AddNode("PAGE1", "Failed", Tok("FR_FILES_ROAD"), kError);
    }
    // Reached after a failure too, since the catch block does not rethrow; the progress display
    // never stays open.
    m_wizard.ShowProgress(false);
    return true;
}

// Answers false, with a line in the log, when the program fails or its output is unusable. Trouble
// with the folder or an old fragment is raised instead and ends in the catch block of
// IntroPageImporting.
bool clsEntry::RunDxfProgram(const std::string& sDxf, const std::string& sCentreline) {
    // The folder is made once and used again on later visits to the page. If making it fails,
    // m_runDir stays empty and the next visit tries again.
    if (m_runDir.empty()) {
        const std::string sTemp = API::GetTempDir();
        if (sTemp.empty()) Err::Raise(Err::kPathFileAccess, "There is no temporary folder");
        // A folder of this run only: no other user can plant or read the fragment.
        m_runDir = Platform::MakePrivateFolder(sTemp, "Dorin");
        if (m_runDir.empty()) Err::Raise(Err::kPathFileAccess, "Cannot create a folder in " + sTemp);
        m_fragment = m_runDir / kFragmentName;
    }
    // A fragment left from an earlier run would pass the checks below as the output of a program
    // that wrote nothing. The error code is ignored because the test that follows decides.
    std::error_code ec;
    std::filesystem::remove(m_fragment, ec);
    if (std::filesystem::exists(m_fragment))
        Err::Raise(Err::kPathFileAccess, "Cannot remove the old fragment " + m_fragment.string());
    const std::filesystem::path program = ProgramDir() / kDxfProgram;
    const std::vector<std::string> args{"-o", m_fragment.string(), "--FileToRead", sDxf};
    const Platform::ProcessResult r = Platform::StartAndWait(program, args);
    // This text is only for the log messages; the program is started from the separate arguments.
    const std::string sCommand = API::CommandLineText(program, args);
    if (r.eOutcome == Platform::ProcessResult::Outcome::CouldNotStart) {
        API::LogMsg("Cannot start " + sCommand + (r.sError.empty() ? "" : ": " + r.sError));
        return false;
    }
    if (r.eOutcome == Platform::ProcessResult::Outcome::Crashed) {
        API::LogMsg(sCommand + " ended by signal " + std::to_string(r.nSignal));
        return false;
    }
    // The exit code is looked at only once a failed start and a crash are ruled out.
    if (r.nExitCode != 0) {
        API::LogMsg(sCommand + " ended with exit code " + std::to_string(r.nExitCode));
        return false;
    }
    if (!Platform::FileExists(m_fragment)) {
        API::LogMsg(sCommand + " wrote no fragment");
        return false;
    }
    // The lines are thrown away here: this is a trial, so that a bad fragment shows on the
    // importing page and not first during export.
    if (!FragmentSplice(m_fragment, sCentreline)) {
        API::LogMsg("The fragment of " + sCommand + " holds no well-formed Alignments element");
        return false;
    }
    return true;
}

bool clsEntry::IntroPageExporting() {
    m_wizard.SetHeader(ePageExporting);
    ctlExporting& page = m_wizard.ExportingPage();
    page.ClearLayers();
    page.LayersVisible(false);
    page.SetChainageRangeVisible(true);
    // The count is tested first, so the type of alignment 1 is not asked for when there is none.
    if (CAligmentsDatas::GetAligmentsCount() >= 1 && (CAligmentsDatas::GetAligmentType(1) & atHorizontal)) {
        const THzElements hz = CAligmentsDatas::GetAligmentHz(1);
        if (UBound(hz) >= 1) {
            // Elements count from 1. The range offered runs from the start of the first element to
            // the end of the last: a last element starting at 900 with length 100 gives 1000.
            page.SetChainageStart(hz[1].dStartChainage);
            page.SetChainageEnd(hz.back().dStartChainage + hz.back().dLength);
        }
    }
    return true;
}

// Answers true only when the file was written completely and closed with success. The controller
// is told the outcome on each path that returns.
bool clsEntry::ExitPageExporting() {
    clsWizard& controller = *m_wizard.Controller();
    // Resets the noted outcome first, so that the early return below does not leave the result of
    // an earlier export standing.
    controller.NoteOwnExport(false, false);
    if (!controller.ExportWindowSelectsElements()) return false;
    ctlFiles& files = m_wizard.FilesPage();
    ctlResult& result = m_wizard.ResultPage();
    const ctlExporting& page = m_wizard.ExportingPage();
    const QString sUnit = m_wizard.PreferencesPage().GetLinearUnitsSelected();
    result.DeleteAllPages();
    result.AddPage(QTok("FR_SUMMARY"));
    // Fills two neighbouring rows: 1 and 2 for the horizontal range, 3 and 4 for the vertical one.
    // The same numbers are used by SetValueInPage below; a row keeps NO_VALUE when its geometry is
    // not written.
    auto rows = [&](uint8_t first, const char* start, const char* end) {
        result.ConfigValueInPage(1, first, QTok(start), NO_VALUE, sUnit);
        result.ConfigValueInPage(1, static_cast<uint8_t>(first + 1), QTok(end), NO_VALUE, sUnit);
    };
    if (files.IsSelected(1, 1)) rows(1, "LBL_HZ_CH_START", "LBL_HZ_CH_END");
    if (files.IsSelected(1, 2)) rows(3, "LBL_VT_CH_START", "LBL_VT_CH_END");

    clsAppModel& model = AppModel();
    CLandXML::SetXmlFile(model.XmlFileToExport());
    if (!CLandXML::TagLandXML(false)) {
        CLandXML::CloseFile();
        controller.NoteOwnExport(false, true);  // the writer reported it
        return false;
    }
    bool bAnswer = true;
    try {
        // False opens an element and true closes it. The chain stops at the first tag that fails,
        // and then neither alignment nor fragment is written.
        bAnswer = CLandXML::TagApplication(model.ConversionInfo().GetCreator()) &&
                  CLandXML::TagProject(model.ConversionInfo().GetRoadDataName(), model.ConverterInfo().sDescription) &&
                  CLandXML::TagUnits(m_wizard.PreferencesPage().LinearUnits()) && CLandXML::TagAlignments(false);
        const double dFrom = page.ChainageStart();
        const double dTo = page.ChainageEnd();
        const THzElements hz =
            CAligmentsDatas::GetAligmentsCount() >= 1 ? CAligmentsDatas::GetAligmentHz(1) : THzElements{};
        if (bAnswer && UBound(hz) >= 1) {
            // The alignment is announced in whole elements, while the geometry below gets the
            // chosen range itself. If the element found for dTo starts at 250 and is 150 long, the
            // announced end is 400 even when dTo is 300.
            const THzElement& a = hz[Alg::FindHzElementIndex(dFrom, hz)];
            const THzElement& b = hz[Alg::FindHzElementIndex(dTo, hz)];
            const std::string sName = files.GetName(1, 1);
            if (CLandXML::TagAlignment(false, sName, a.dStartChainage, b.dStartChainage + b.dLength)) {
                CLandXML::TagCoordGeom(false);
                double dStart = NO_VALUE, dEnd = NO_VALUE;
                if (CLandXML::TagCoordGeomRegular(dStart, dEnd, hz, dFrom, dTo)) {
                    result.SetValueInPage(1, 1, dStart);
                    result.SetValueInPage(1, 2, dEnd);
                }
                CLandXML::TagCoordGeom(true);
                // The profile is nested in the alignment element, so a vertical alignment is
                // written only along with a horizontal one.
                if (CAligmentsDatas::GetAligmentType(1) & atVertical) {
                    const TVtElements vt = CAligmentsDatas::GetAligmentVt(1);
                    if (CLandXML::TagProfile(false)) {
                        if (CLandXML::TagProfAlign(dStart, dEnd, files.GetName(1, 2), vt, dFrom, dTo)) {
                            result.SetValueInPage(1, 3, dStart);
                            result.SetValueInPage(1, 4, dEnd);
                        }
                        CLandXML::TagProfile(true);
                    }
                }
                CLandXML::TagAlignment(true);
            }
        }
        // The fragment of this run, only when the cross sections were chosen.
        if (bAnswer && files.IsSelected(1, 3) && m_bFragmentOk) SpliceFragment(files.GetName(1, 1));
        // Must follow the splice: the fragment's lines belong in the same Alignments element as
        // the alignment written above.
        CLandXML::TagAlignments(true);
    } catch (...) {
        API::ReportCurrentException("clsEntry.ExitPageExporting");
        bAnswer = false;
    }
    // The root is closed only when all before it went well, and its own answer counts as well.
    if (bAnswer) bAnswer = CLandXML::TagLandXML(true);
    const bool bFailed = CLandXML::Failed();
    // Closing happens after an exception too, and a failed close turns an otherwise good export
    // into a failed one.
    const bool bCommitted = CLandXML::CloseFile();
    const bool bExported = bAnswer && bCommitted;
    // The fragment stays in the run's folder until the run ends, so that an
    // export repeated after Back still has it.
    controller.NoteOwnExport(bExported, bFailed);
    return bExported;
}

// Reads the fragment again rather than keeping its lines from the import, so a file changed or
// removed since then is noticed. The error raised is caught in ExitPageExporting and fails the
// export.
void clsEntry::SpliceFragment(const std::string& sCentreline) {
    const std::optional<std::vector<TSpliceLine>> lines = FragmentSplice(m_fragment, sCentreline);
    if (!lines)
        Err::Raise(Err::kPathFileAccess,
                   "The fragment " + m_fragment.string() + " no longer holds a well-formed Alignments element");
    for (const TSpliceLine& line : *lines) {
        if (line.bAtLevel)
            CLandXML::WriteLnAtLevel(line.sText);
        else
            CLandXML::WriteLnPublic(line.sText);
    }
}

}  // namespace Dorin
