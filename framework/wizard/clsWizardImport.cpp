// The import driver: reads every chosen file through the converter's
// importer, checks it, stores it, and marks its node of the importing tree.
#include <QString>
#include <filesystem>

#include "framework/alignment/CAligmentCheck.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/alignment/ImportCheck.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "framework/crosssection/TrackProfile.h"
#include "framework/crosssection/clsSuperelevation.h"
#include "framework/crosssection/clsTunnel.h"
#include "framework/pages/ctlFiles.h"
#include "framework/pages/ctlImporting.h"
#include "framework/pages/ctlPreferences.h"
#include "framework/pages/ctlProgress.h"
#include "framework/wizard/clsWizard.h"
#include "framework/wizard/frmWizard.h"
#include "platform/Ui.h"

namespace {

constexpr int kOk = ctlImporting::kImageOk;
constexpr int kError = ctlImporting::kImageError;
constexpr double kGenerationStep = 0.5;

std::string Tok(const char* token) { return AppModel().GetToken(token); }

// The same "PAGE1" to "PAGE3" strings are used when the tree is filled and when its nodes are
// marked. A node under a root is addressed as root, "@" and suffix, for example "PAGE2@Vt".
std::string RootKey(int p) { return "PAGE" + std::to_string(p); }

int16_t FilterIndexOf(const ctlFiles& files, int p, int s) {
    // The filter value is range-checked as a double before the cast, since casting an out-of-range
    // double to int16_t is undefined. For instance 40000 becomes 0 and -1 stays -1; a NaN fails
    // both comparisons and also becomes 0.
    const double d = ST::Val(files.GetFilterIndex(static_cast<int16_t>(p), static_cast<int16_t>(s)));
    return d >= -32768.0 && d <= 32767.0 ? static_cast<int16_t>(d) : int16_t{0};
}

// One metre in a job's unit.
double MetreIn(int32_t nUnit) {
    // The result is a multiplier: 2 metres in a job kept in centimetres are 2 * 100 = 200. Metres
    // and any unit not listed take the default of 1.0.
    switch (nUnit) {
        case luMillimeter:
            return 1000.0;
        case luCentimeter:
            return 100.0;
        case luKilometer:
            return 0.001;
        case luFoot:
            return 1.0 / 0.3048;
        case luUSSurveyFoot:
            // The US survey foot is defined as 1200/3937 m, giving 3.2808333 feet to the metre
            // against 3.2808399 for the international foot. The two must stay separate, because at
            // large coordinates the difference becomes visible.
            return 3937.0 / 1200.0;
        case luInch:
            return 1.0 / 0.0254;
        case luMile:
            return 1.0 / 1609.344;
        default:
            return 1.0;
    }
}

void ReplaceAll(std::string& s, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a path that itself contains "{0}" is not
    // replaced again and the loop ends. The searched text must not be empty, as an empty string is
    // found at every position.
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}

// Why an import answered False, for the file's report: the importer's own
// message when it gave one, else what the file itself shows.
std::string RefusalReason(const std::string& sPath, unsigned long nReportedBefore) {
    // The error_code overloads keep the filesystem calls from throwing. A path whose status cannot
    // be determined therefore also answers as not found.
    std::error_code ec;
    if (!std::filesystem::exists(sPath, ec)) {
        std::string text = Tok("MSG_FILE_NOT_FOUND");
        ReplaceAll(text, "{0}", sPath);
        return text;
    }
    // The count taken before the import shows whether this import reported anything. Without that
    // comparison, the last message of an earlier file could be given as the reason for this one.
    if (API::ReportedCount() != nReportedBefore && !API::LastReportedText().empty()) return API::LastReportedText();
    if (std::filesystem::is_regular_file(sPath, ec) && std::filesystem::file_size(sPath, ec) == 0 && !ec)
        return Tok("MSG_FILE_EMPTY");
    return Tok("E_NOVALIDFILE");
}

// A file that could not be read gets its reason as a fault of its group, so
// the report says it instead of "no faults".
void AddRefusal(const std::string& sPath, unsigned long nReportedBefore) {
    // No group is passed here, so the caller must have opened the file's group with AddCheckGroup
    // just before. This is also why the callers create the group after the read but ahead of the
    // refusal.
    CAligmentCheck::AddCheckItem(NO_VALUE, true, NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE,
                                 RefusalReason(sPath, nReportedBefore));
}

// A reader that answered True may still have stored nothing (a file of
// another kind whose lines happen to parse) or a number that overflowed on
// its way in: the file's row gets the report as a fault and the caller keeps
// none of what was read. True when the import is sound.
bool StoredSound(const std::string& sReport) {
    // An empty report means the import is sound. On a fault only the report is recorded; clearing
    // the data is left to the caller, which alone knows its type.
    if (sReport.empty()) return true;
    CAligmentCheck::AddCheckItem(NO_VALUE, true, NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE, sReport);
    return false;
}

// The same for a stringline file, whose row (node sKey under sRoot) has a
// check group of its own only to carry such a report; a faulty import keeps
// no stringline.
bool StringLinesSound(ctlImporting& tree, const std::string& sRoot, const char* sKey, const std::string& sName,
                      const std::string& sPath, eCheckType eType, TStringLines& strLns) {
    const std::string sReport = ImportCheck::StringLines(strLns, sPath);
    if (sReport.empty()) return true;
    // The group has to exist before StoredSound adds the report to it. The answer of StoredSound
    // is ignored, since the report is known not to be empty at this point.
    tree.SetCheckGroup(sRoot, sKey, CAligmentCheck::AddCheckGroup(sName, eType));
    StoredSound(sReport);
    // Both callers store the stringlines whatever the outcome, so they are emptied here to keep
    // faulty lines out of the alignment data.
    strLns = TStringLines{};
    return false;
}

}  // namespace

// The steps depend on each other. The tree is filled first because the imports mark its nodes; all
// pages are read before profiles are generated, as one track may be derived from another; cants
// are checked last, against profiles that may only just have been generated. The answer is true
// even when files fail: failures live in the tree's images, which ExitPageImporting consults.
bool clsWizard::IntroPageImporting() {
    CAligmentCheck::InitAligmentCheck();
    CAligmentsDatas::InitAligments();
    m_sBaseSelection.clear();
    FillImportingTree();
    // Indexed by page number, so entry 0 stays unused and pages may not go beyond 3. ImportCant
    // sets an entry, and the two later steps read it; a page without a cant file keeps false.
    bool bCantOk[4] = {false, false, false, false};
    const int nPages = m_wizard.FilesPage().PagesTot();
    for (int p = 1; p <= nPages; ++p) ImportFilePage(p, bCantOk);
    GenerateTrackProfiles(bCantOk);
    CheckCants(bCantOk);
    m_wizard.ShowProgress(false);
    return true;
}

bool clsWizard::ExitPageImporting() {
    const ctlImporting& tree = m_wizard.ImportingPage();
    if (tree.IsAllOk()) return true;
    // Name what holds the wizard here rather than a general refusal.
    std::string sNames;
    for (const std::string& s : tree.FaultyNodeTexts()) sNames += (sNames.empty() ? "" : ", ") + s;
    // With no faulty node to name, leaving is still refused, but no message is shown and
    // m_bMessageShown is left as it was.
    if (sNames.empty()) return false;
    std::string text = Tok("MSG_IMPORT_FAULTY");
    ReplaceAll(text, "{0}", sNames);
    Platform::ShowMessage(text, Platform::MsgIcon::Exclamation);
    m_bMessageShown = true;
    return false;
}

// Builds one root per page in use and a node for each file to be read or profile to be generated,
// with no image yet. The choices here must match those in ImportFilePage and
// GenerateTrackProfiles, which address the nodes by the same keys.
void clsWizard::FillImportingTree() {
    ctlImporting& tree = m_wizard.ImportingPage();
    const ctlFiles& files = m_wizard.FilesPage();
    tree.DeleteAllNodes();
    const int32_t nJob = JobType();
    // The suffix decides the node's key, while the slot decides whose file name and path it shows.
    // They differ for a generated profile: node(2, "Vt", 1) is keyed "PAGE2@Vt" and captioned as
    // slot 2, but shows the plan file of slot 1. The '&' removed from the caption is Qt's shortcut
    // marker.
    auto node = [&](int p, const char* suffix, int slot) {
        tree.AddNode(RootKey(p), suffix, files.GetName(p, slot), ctlImporting::kImageNone);
        // One title may stand for several files (eje1 plan, profile, cross
        // sections): the node also names its slot and the whole path.
        const int nSlotShown = suffix == std::string("Hz") ? 1 : suffix == std::string("Vt") ? 2 : slot;
        tree.SetFileInfo(RootKey(p) + "@" + suffix, files.SlotCaption(p, nSlotShown).remove('&').toStdString(),
                         files.GetFile(p, slot));
    };
    // Every job but the double track uses page 1 alone, so it is finished in this branch.
    if (nJob != jtRailDouble) {
        const char* title = nJob == jtRoad     ? "FR_FILES_ROAD"
                            : nJob == jtTunnel ? "FR_FILES_TUNNEL"
                                               : "FR_FILES_RAILSINGLE";
        tree.AddRoot("PAGE1", Tok(title));
        if (files.IsSelected(1, 1)) node(1, "Hz", 1);
        if (files.IsSelected(1, 2)) node(1, "Vt", 2);
        // Cross sections and cant share the "Cr" node, and slot 3 wins when both are selected.
        // Only a single-track rail job can show a cant here.
        if (files.IsSelected(1, 3))
            node(1, "Cr", 3);
        else if (nJob == jtRailSingle && files.IsSelected(1, 4))
            node(1, "Cr", 4);
        return;
    }
    // The centre line's profile is shown only along with its plan, because the root is added only
    // for a selected plan.
    if (files.IsSelected(1, 1)) {
        tree.AddRoot("PAGE1", Tok("FR_FILES_RAILCENTER"));
        node(1, "Hz", 1);
        if (files.IsSelected(1, 2)) node(1, "Vt", 2);
    }
    const char* titles[4] = {"", "", "FR_FILES_RAILLEFT", "FR_FILES_RAILRIGHT"};
    for (int p = 2; p <= 3; ++p) {
        // A track without a plan file gets no root, and so no nodes for its other files either.
        if (!files.IsSelected(p, 1)) continue;
        tree.AddRoot(RootKey(p), Tok(titles[p]));
        node(p, "Hz", 1);
        // A generated profile shows under the name of the track's plan file.
        if (files.IsOptionSelected(1, 2))
            node(p, "Vt", 1);
        else if (files.IsOptionSelected(p, 2)) {
            // Here the track's own option asks for its profile to be derived from the other track,
            // so the plan's name stands in for a profile file.
            if (files.IsSelected(p, 2)) node(p, "Vt", 1);
        } else if (files.IsSelected(p, 2)) {
            node(p, "Vt", 2);
        }
        if (files.IsSelected(p, 3))
            node(p, "Cr", 3);
        else if (files.IsSelected(p, 4))
            node(p, "Cr", 4);
    }
}

// Reads one page in a fixed order: plan, profile, then cross sections, tunnel or cant. The later
// reads use what the earlier ones stored, such as the profile in the tunnel check. Plans and
// profiles are stored even when faulty, so it is the node's image, not the absence of data, that
// marks a failure.
void clsWizard::ImportFilePage(int p, bool bCantOk[4]) {
    const ctlFiles& files = m_wizard.FilesPage();
    const ctlPreferences& prefs = m_wizard.PreferencesPage();
    ctlImporting& tree = m_wizard.ImportingPage();
    ctlProgress& progress = m_wizard.Progress();
    const int32_t nJob = JobType();
    const int16_t nBits = FilesToRead();
    const std::string sRoot = RootKey(p);
    auto info = [&](int slot) { progress.Info(Tok("LBL_IMP_FILE") + "  " + files.GetName(p, slot)); };

    // Runs for each page, selected or not, so that the page number p can serve as the alignment's
    // index in all the Set calls below.
    CAligmentsDatas::AddAligment();
    m_wizard.ShowProgress(true);
    progress.SetShowProgressBar(false);

    if (files.IsSelected(p, 1)) {
        info(1);
        if (nBits & eFilesStrLnAligment) {
            ImportStrLnMode(p, sRoot);
        } else {
            THzElements hz;
            TStaEquations staEq;
            std::string sName;
            // Taken before the reader runs, so that RefusalReason can tell a message of this
            // import from an older one.
            const unsigned long nReported = API::ReportedCount();
            bool bRead =
                m_importer->ImportHzAligment(hz, staEq, sName, files.GetFile(p, 1), FilterIndexOf(files, p, 1));
            if (sName.empty()) sName = files.GetName(p, 1);
            // The suffix goes only into the stored alignment name; the tree and the check group
            // keep the plain file name.
            if (nJob == jtRailDouble && p == 1) sName += "_CCL";
            const int nGroup = CAligmentCheck::AddCheckGroup(files.GetName(p, 1), ctHorizontal);
            if (!bRead) {
                AddRefusal(files.GetFile(p, 1), nReported);
            } else if (!StoredSound(ImportCheck::Plan(hz, files.GetFile(p, 1)))) {
                bRead = false;
                // Elements count from 1 and element 0 is a placeholder. A list of one default
                // element therefore has an upper bound of 0, which means empty and makes the check
                // below be skipped.
                hz.assign(1, THzElement{});
                staEq.clear();
            }
            // Nothing read is nothing to check.
            const int32_t nFaults = UBound(hz) >= 1 ? CAligmentCheck::CheckAligmentHz(hz, prefs.ToleranceHz()) : 0;
            tree.SetCheckGroup(sRoot, "Hz", nGroup);
            // Both conditions are needed: a refused file is never checked and so has zero faults,
            // yet it must still show as an error.
            tree.SetImage(sRoot, "Hz", bRead && nFaults == 0 ? kOk : kError);
            CAligmentsDatas::SetAligmentHz(p, hz);
            CAligmentsDatas::SetStationEquations(p, staEq);
            CAligmentsDatas::SetAligmentName(p, sName);
        }
    }

    // On pages 2 and 3 the option in slot 2 means a generated profile, so no file is read. On page
    // 1 the same option derives both tracks from the centre line, whose own profile must then
    // still be read.
    const bool bVt = p == 1 ? !files.GetFile(p, 2).empty() && files.IsSelected(p, 2)
                            : files.IsSelected(p, 2) && !files.IsOptionSelected(p, 2);
    // In stringline mode each line brings its own profile, which ImportStrLnMode checks, so the
    // profile slot is passed over.
    if (bVt && !(nBits & eFilesStrLnAligment)) {
        info(2);
        TVtElements vt;
        const unsigned long nReported = API::ReportedCount();
        bool bRead = m_importer->ImportVtAligment(vt, files.GetFile(p, 2), FilterIndexOf(files, p, 2));
        const int nGroup = CAligmentCheck::AddCheckGroup(files.GetName(p, 2), ctVertical);
        if (!bRead) {
            AddRefusal(files.GetFile(p, 2), nReported);
        } else if (!StoredSound(ImportCheck::Profile(vt, files.GetFile(p, 2)))) {
            bRead = false;
            vt.assign(1, TVtElement{});
        }
        const int32_t nFaults = UBound(vt) >= 1 ? CAligmentCheck::CheckAligmentVt(vt, prefs.ToleranceVt()) : 0;
        tree.SetCheckGroup(sRoot, "Vt", nGroup);
        tree.SetImage(sRoot, "Vt", bRead && nFaults == 0 ? kOk : kError);
        CAligmentsDatas::SetAligmentVt(p, vt);
    }

    // For a road, this flag makes slot 3 be read as stringlines instead of cross sections; the
    // result is stored through SetAligmentStrLn rather than SetAligmentCr.
    if (nJob == jtRoad && (nBits & eFilesStrLnCr)) {
        if (files.IsSelected(p, 3)) {
            info(3);
            TStringLines strLns;
            bool bRead = m_importer->ImportStrLnAligment(strLns, files.GetFile(p, 3));
            if (bRead)
                bRead = StringLinesSound(tree, sRoot, "Cr", files.GetName(p, 3), files.GetFile(p, 3), ctCrossSections,
                                         strLns);
            tree.SetImage(sRoot, "Cr", bRead ? kOk : kError);
            CAligmentsDatas::SetAligmentStrLn(p, strLns);
        }
    } else if (files.IsSelected(p, 3)) {
        info(3);
        if (nJob == jtTunnel) {
            auto tunnel = std::make_shared<clsTunnel>();
            int nImage = kError;
            const unsigned long nReported = API::ReportedCount();
            if (!tunnel->Load(files.GetFile(p, 3))) {
                tree.SetCheckGroup(sRoot, "Cr", CAligmentCheck::AddCheckGroup(files.GetName(p, 3), ctTunnel));
                AddRefusal(files.GetFile(p, 3), nReported);
            } else {
                const int nGroup = CAligmentCheck::AddCheckGroup(files.GetName(p, 3), ctTunnel);
                tree.SetCheckGroup(sRoot, "Cr", nGroup);
                std::vector<double> chainages;
                tunnel->GetChainages(chainages);
                // The chainages are checked against the profile stored earlier for this page.
                // Unlike a plan or profile, the tunnel is stored only when it loads and passes
                // this check.
                if (!CAligmentCheck::CheckAligmentTnl(CAligmentsDatas::GetAligmentVt(p), chainages)) {
                    CAligmentsDatas::SetAligmentTnl(p, tunnel);
                    nImage = kOk;
                }
            }
            tree.SetImage(sRoot, "Cr", nImage);
        } else if (nJob == jtRoad) {
            TCrossSections cr;
            const unsigned long nReported = API::ReportedCount();
            bool bRead = m_importer->ImportCrAligment(cr, files.GetFile(p, 3), FilterIndexOf(files, p, 3));
            const int nGroup = CAligmentCheck::AddCheckGroup(files.GetName(p, 3), ctCrossSections);
            if (!bRead) {
                AddRefusal(files.GetFile(p, 3), nReported);
            } else if (!StoredSound(ImportCheck::CrossSections(cr, files.GetFile(p, 3)))) {
                bRead = false;
                cr = TCrossSections{};
            }
            tree.SetCheckGroup(sRoot, "Cr", nGroup);
            // Cross sections get no geometry check beyond ImportCheck, so a sound read is enough
            // for the OK image.
            tree.SetImage(sRoot, "Cr", bRead ? kOk : kError);
            CAligmentsDatas::SetAligmentCr(p, cr);
        }
    } else if (files.IsSelected(p, 4)) {
        // The cant's node is not marked yet, because its check needs the final profile; CheckCants
        // does that once profiles have been generated.
        ImportCant(p, sRoot, bCantOk);
    }
}

// Reads a single file holding several lines, each with its own plan and profile, and reports all
// of them under the page's plan node.
void clsWizard::ImportStrLnMode(int p, const std::string& sRoot) {
    const ctlFiles& files = m_wizard.FilesPage();
    const ctlPreferences& prefs = m_wizard.PreferencesPage();
    ctlImporting& tree = m_wizard.ImportingPage();
    TStringLines strLns;
    bool bRead = m_importer->ImportStrLnAligment(strLns, files.GetFile(p, 1));
    if (bRead)
        bRead = StringLinesSound(tree, sRoot, "Hz", files.GetName(p, 1), files.GetFile(p, 1), ctHorizontal, strLns);
    tree.SetImage(sRoot, "Hz", bRead ? kOk : kError);
    if (bRead) {
        const std::string sPlanKey = sRoot + "@Hz";
        // Lines count from 1, as elements do. Those without geometry have no plan or profile to
        // check and are passed over.
        for (int i = 1; i <= UBound(strLns.Lines); ++i) {
            const TStringLine& line = strLns.Lines[i];
            if (!line.bGeometry) continue;
            // A group is opened for each line with geometry before its check, but a node is added
            // only for a faulty one.
            int nGroup = CAligmentCheck::AddCheckGroup(line.sName, ctHorizontal);
            if (CAligmentCheck::CheckAligmentHz(line.Hz, prefs.ToleranceHz()) != 0) {
                tree.AddNode(sPlanKey, line.sName + "@Hz", line.sName, kError, nGroup);
                // One faulty line turns the whole plan node to error, and no later sound line sets
                // it back.
                tree.SetImage(sRoot, "Hz", kError);
            }
            // A profile fault blocks like a plan fault: the files page offers no
            // profile node in this mode, so it shows under the plan node.
            nGroup = CAligmentCheck::AddCheckGroup(line.sName, ctVertical);
            if (CAligmentCheck::CheckAligmentVt(line.Vt, prefs.ToleranceVt()) != 0) {
                tree.AddNode(sPlanKey, line.sName + "@Vt", line.sName, kError, nGroup);
                tree.SetImage(sRoot, "Hz", kError);
            }
        }
    }
    // Stored whether or not lines had faults. After an unsound import the list has already been
    // emptied by StringLinesSound.
    CAligmentsDatas::SetAligmentStrLn(p, strLns);
}

// Reads a cant file and stores it only if it is usable; the outcome goes to bCantOk, not to the
// tree.
void clsWizard::ImportCant(int p, const std::string& /*sRoot*/, bool bCantOk[4]) {
    const ctlFiles& files = m_wizard.FilesPage();
    m_wizard.Progress().Info(Tok("LBL_IMP_FILE") + "  " + files.GetName(p, 4));
    auto cant = std::make_shared<clsSuperelevation>();
    bool bOk = cant->Import(files.GetFile(p, 4), m_wizard.PreferencesPage().LinearUnits());
    // With a single page there is no separate centre line to relate stations to, so the checks
    // below apply only to jobs with more pages.
    if (bOk && files.PagesTot() > 1) {
        std::string sQuoted(1, '"');
        sQuoted += files.GetName(p, 4);
        sQuoted += '"';
        // The version is compared as text, character by character: "1.0.9" sorts before "1.1.0"
        // and is refused, but only when a centre line is in use.
        if (files.IsSelected(1, 1) && cant->Version() < std::string("1.1.0")) {
            bOk = false;
            std::string text = Tok("MSG_WRONG_SUPERELEV_VERSION");
            ReplaceAll(text, "{0}", sQuoted);
            Platform::MessageBoxes().Show(text, Tok("LBL_FIL_SUPERELEV"), Platform::MsgIcon::Critical,
                                          Platform::MsgButtons::OK);
        } else if (cant->StationType() == stChainageCentreline) {
            if (!files.IsSelected(1, 1)) {
                // Stations on a centre line that was not given cannot be placed.
                bOk = false;
                std::string text = Tok("MSG_SUPERELEV_NO_CENTRELINE");
                ReplaceAll(text, "{0}", sQuoted);
                Platform::ShowMessage(text, Platform::MsgIcon::Exclamation);
            } else {
                // Moves the stations from the centre line, alignment 1, to this track. Both plans
                // must already be stored, which holds because pages are read in ascending order
                // and slot 1 comes before slot 4.
                bOk = cant->ProjectChainagesFromAlgimentToAligment(1, static_cast<uint8_t>(p));
            }
        }
    }
    if (bOk) CAligmentsDatas::SetAligmentSup(p, cant);
    bCantOk[p] = bOk;
}

// Derives the profiles that the user asked to have generated instead of read, and marks their
// nodes. It must follow the reading of all pages: track 2, for example, may take its profile from
// track 3.
void clsWizard::GenerateTrackProfiles(const bool bCantOk[4]) {
    ctlFiles& files = m_wizard.FilesPage();
    if (files.PagesTot() < 3) return;
    ctlImporting& tree = m_wizard.ImportingPage();
    ctlProgress& progress = m_wizard.Progress();
    const double dMetre = MetreIn(m_wizard.PreferencesPage().LinearUnits());
    // The three numbers are alignment indexes: the track to fill, the one whose profile is used,
    // and the one whose cant is applied. The metre in job units is passed along with the step.
    auto generate = [&](uint8_t to, uint8_t from, uint8_t sup, bool bFromCentre, bool bSub) {
        m_wizard.ShowProgress(true);
        progress.SetShowProgressBar(true);
        return CAligmentsDatas::CreateVtFromVt(to, from, sup, kGenerationStep, progress, bFromCentre, bSub, dMetre);
    };
    if (files.IsOptionSelected(2, 2) || files.IsOptionSelected(3, 2)) {
        progress.Reset();
        progress.SetTittle("Generating Vt. Alignment");
        progress.SetShowCancel(true);
        // One track is derived from the other, and the left one takes precedence if both options
        // are set. For p = 2 the source is 3 and the cant is the target's own.
        const uint8_t p = files.IsOptionSelected(2, 2) ? 2 : 3;
        const uint8_t other = p == 2 ? 3 : 2;
        // Without a usable cant for the target track nothing is generated, and the node is marked
        // as an error.
        const bool bDone = bCantOk[p] && generate(p, other, p, false, files.IsVtSubOptionSelected(p, 1));
        tree.SetImage(RootKey(p), "Vt", bDone ? kOk : kError);
    }
    if (files.IsOptionSelected(1, 2)) {
        // A neutral cant is stored at index 0, which no page uses, to serve tracks that have no
        // cant file.
        auto neutral = std::make_shared<clsSuperelevation>();
        neutral->IsCoplaneTrack(false);
        CAligmentsDatas::SetAligmentSup(0, neutral);
        const bool bSub = files.IsVtSubOptionSelected(1, 1);
        for (uint8_t p = 2; p <= 3; ++p) {
            progress.Reset();
            progress.SetShowCancel(true);
            if (!files.IsSelected(p, 1)) continue;
            progress.SetTittle(p == 2 ? "Generating Vt. Alignment Left Track" : "Generating Vt. Alignment Right Track");
            bool bDone = false;
            // Only a track with no cant file selected uses the neutral one. If its file was
            // selected but failed, bDone stays false: the error shows on the profile too, rather
            // than a profile generated without the cant.
            if (!files.IsSelected(p, 4))
                bDone = generate(p, 1, 0, true, bSub);
            else if (bCantOk[p])
                bDone = generate(p, 1, p, true, bSub);
            tree.SetImage(RootKey(p), "Vt", bDone ? kOk : kError);
        }
    }
}

// Gives each selected cant its final image by checking its chainages against the track's profile,
// read or generated. It therefore has to run after GenerateTrackProfiles.
void clsWizard::CheckCants(const bool bCantOk[4]) {
    const ctlFiles& files = m_wizard.FilesPage();
    ctlImporting& tree = m_wizard.ImportingPage();
    for (int p = 1; p <= 3 && p <= files.PagesTot(); ++p) {
        if (!files.IsSelected(p, 4)) continue;
        int nImage = kError;
        // A cant that failed in ImportCant gets no check group and keeps the error image.
        if (bCantOk[p]) {
            const int nGroup = CAligmentCheck::AddCheckGroup(files.GetName(p, 4), ctSuperelevation);
            tree.SetCheckGroup(RootKey(p), "Cr", nGroup);
            std::vector<double> chainages;
            // A rejected cant was never stored, so the pointer is tested before use both here and
            // for the sorting note below.
            if (auto sup = CAligmentsDatas::GetAligmentSup(p)) sup->GetChainages(chainages);
            if (!CAligmentCheck::CheckAligmentSup(CAligmentsDatas::GetAligmentVt(p), chainages)) nImage = kOk;
        }
        tree.SetImage(RootKey(p), "Cr", nImage);
        // Stations out of order were sorted on reading: say so under the file.
        if (auto sup = CAligmentsDatas::GetAligmentSup(p); sup && sup->StationsWereSorted())
            tree.AddNode(RootKey(p) + "@Cr", "Sorted", Tok("MSG_SUPERELEV_SORTED"), ctlImporting::kImageNone);
    }
}
