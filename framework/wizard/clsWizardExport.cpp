// The exporting page's entry, the export driver, the walks per job type and
// the export of one alignment.
#include <QString>
#include <algorithm>
#include <set>

#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/alignment/CLayers.h"
#include "framework/core/API.h"
#include "framework/core/ErrRecord.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "framework/crosssection/CCrSec.h"
#include "framework/crosssection/clsSuperelevation.h"
#include "framework/crosssection/clsTunnel.h"
#include "framework/landxml/CLandXML.h"
#include "framework/pages/ctlExporting.h"
#include "framework/pages/ctlFiles.h"
#include "framework/pages/ctlImporting.h"
#include "framework/pages/ctlPreferences.h"
#include "framework/pages/ctlProgress.h"
#include "framework/pages/ctlResult.h"
#include "framework/pages/ctlSelectStrLns.h"
#include "framework/wizard/clsWizard.h"
#include "framework/wizard/frmWizard.h"
#include "platform/Ui.h"

namespace {

// A reversed range to begin with: the first value put through min and max replaces both ends. If
// none comes, the start stays above the end, which tells the code below that nothing was found.
constexpr double kInitialStart = 900000000000000.0;
constexpr double kInitialEnd = -900000000000000.0;
// Has to equal ctlSelectString::kEmptyEntry, the text of a list entry that names no stringline;
// RailName compares against it.
constexpr const char* kEmptyChoice = "----";

std::string Tok(const char* token) { return AppModel().GetToken(token); }
QString QTok(const char* token) { return QString::fromStdString(Tok(token)); }

// The key under which the importing page is asked for a file page's text: 2 gives "PAGE2".
std::string RootKey(int p) { return "PAGE" + std::to_string(p); }

// Range end of an element list: start station of the last element plus its length.
double HzEnd(const THzElements& hz) { return hz.back().dStartChainage + hz.back().dLength; }

// Elements are used from index 1, so an upper bound of 1 means one element. This must hold before
// hz[1] is read or HzEnd is called.
bool HasElements(const THzElements& hz) { return UBound(hz) >= 1; }

// Elements this alignment export opened and has not closed yet; closed in
// reverse order when an error ends the alignment.
class OpenElements {
public:
    enum Kind { Alignment, CoordGeom, Profile };
    void Opened(Kind k) { m_open.push_back(k); }
    void Closed() {
        if (!m_open.empty()) m_open.pop_back();
    }
    void CloseAll() {
        // With an Alignment and then a CoordGeom open, the CoordGeom is ended first. An entry
        // leaves the list before its end tag is written.
        while (!m_open.empty()) {
            const Kind k = m_open.back();
            m_open.pop_back();
            if (k == Alignment) CLandXML::TagAlignment(true);
            if (k == CoordGeom) CLandXML::TagCoordGeom(true);
            if (k == Profile) CLandXML::TagProfile(true);
        }
    }

private:
    std::vector<Kind> m_open;
};

// The list of the alignment export that is running; null at other times, when OpenTag and CloseTag
// keep no record. It is a plain global without a lock, so alignments have to be exported on one
// thread.
OpenElements* g_open = nullptr;

// The tag call stands in the argument, so the start tag has been tried before this body runs. Only
// a successful one is recorded, because only that one needs an end tag.
bool OpenTag(OpenElements::Kind k, bool bOk) {
    if (bOk && g_open) g_open->Opened(k);
    return bOk;
}
void CloseTag(OpenElements::Kind k) {
    // k chooses the end tag, while the list drops its last entry without comparing kinds. Calls
    // must therefore follow the nesting, innermost element first.
    if (k == OpenElements::Alignment) CLandXML::TagAlignment(true);
    if (k == OpenElements::CoordGeom) CLandXML::TagCoordGeom(true);
    if (k == OpenElements::Profile) CLandXML::TagProfile(true);
    if (g_open) g_open->Closed();
}

}  // namespace

// Asked from the page at each call, so a window that ExportHzAligment puts there holds at once for
// the parts written after it.
double clsWizard::WindowStart() const { return m_wizard.ExportingPage().ChainageStart(); }

double clsWizard::WindowEnd() const { return m_wizard.ExportingPage().ChainageEnd(); }

void clsWizard::SetRow(uint8_t nPage, uint8_t nRow, double dValue) {
    m_wizard.ResultPage().SetValueInPage(nPage, nRow, dValue);
}

// ---- exporting page entry

bool clsWizard::IntroPageExporting() {
    ctlExporting& page = m_wizard.ExportingPage();
    try {
        page.ClearLayers();
        page.LayersVisible(false);
        page.ClearChainageLimits();
        const int16_t nBits = FilesToRead();
        if (nBits & eFilesStrLnAligment) {
            // The whole data goes out: the window is set before anything is looked up.
            page.SetChainageStart(-99999999999.9);
            page.SetChainageEnd(9999999999.9);
            page.SetChainageRangeVisible(false);
            bool bFound = false;
            // One chosen stringline that exists in the alignment of the same number is enough, and
            // the search stops there. If none is found, the error raised below ends in this
            // method's own handler, which logs it, and the page is entered all the same.
            for (uint8_t p = 1; p <= 3 && !bFound; ++p) {
                const std::string sName = m_wizard.SelectStrLnPage().GetSelected(p, 1);
                TStringLine line;
                if (!sName.empty() && p <= CAligmentsDatas::GetAligmentsCount())
                    bFound = CAligmentsDatas::GetAligmentStrLnWithName(line, p, sName);
            }
            if (!bFound) Err::Raise(Err::kNotAvailable, "No stringline", "IntroPageExporting");
            return true;
        }
        // The same condition as bStrLnFile below. That test keeps the range of the plans from
        // replacing the wide window set here.
        if ((nBits & eFilesStrLnCr) && JobType() == jtRoad && m_wizard.FilesPage().IsSelected(1, 3)) {
            page.SetChainageStart(-99999999999.9);
            page.SetChainageEnd(99999999999.9);
            page.SetChainageRangeVisible(false);
        }
        double dStart = kInitialStart;
        double dEnd = kInitialEnd;
        const int nCount = CAligmentsDatas::GetAligmentsCount();
        for (int i = 1; i <= nCount; ++i) {
            if (!(CAligmentsDatas::GetAligmentType(i) & atHorizontal)) continue;
            const THzElements hz = CAligmentsDatas::GetAligmentHz(i);
            if (!HasElements(hz)) continue;
            // The window covers all plans together: plans from 100 to 500 and from 300 to 900 give
            // 100 to 900. Alignments without elements were passed over, so hz[1] exists.
            dStart = std::min(dStart, hz[1].dStartChainage);
            dEnd = std::max(dEnd, HzEnd(hz));
        }
        const bool bStrLnFile = (nBits & eFilesStrLnCr) && JobType() == jtRoad && m_wizard.FilesPage().IsSelected(1, 3);
        if (!bStrLnFile) {
            page.SetChainageStart(dStart);
            page.SetChainageEnd(dEnd);
            page.SetChainageRangeVisible(true);
            // With no plan found the range is still reversed, so no limits are set on the page.
            if (dStart <= dEnd) page.SetChainageLimits(dStart, dEnd);
        }
        if (JobType() == jtRoad && (nBits & eFilesCr) && m_wizard.FilesPage().IsSelected(1, 3)) {
            for (int i = 1; i <= nCount; ++i) {
                if (!CAligmentsDatas::ExistAlignment(atCrossSections, i)) continue;
                // The layer list is filled from the first alignment that has cross-sections; the
                // loop then ends.
                CLayers::FillCrLayers(page, CAligmentsDatas::GetAligmentCr(i));
                break;
            }
        } else if (bStrLnFile) {
            CLayers::FillStrLnLayers(page, CAligmentsDatas::GetAligmentStrLn(1));
            // ExitPageExporting tests this visibility before it takes the ticked layers over into
            // the stringline selection.
            page.LayersVisible(true);
        }
    } catch (...) {
        ReportCurrent("IntroPageExporting");
    }
    return true;
}

// ---- export driver

void clsWizard::BuildSummary() {
    // Lays the rows out without values; the export fills them later through SetRow by fixed
    // numbers: 1 and 2 for the plan, 3 and 4 for the profile, 5 and 6 for cross-sections, tunnel
    // or superelevation. A part that is not written leaves its rows at NO_VALUE. Both sides must
    // keep this numbering.
    ctlResult& result = m_wizard.ResultPage();
    const ctlFiles& files = m_wizard.FilesPage();
    const QString sUnit = m_wizard.PreferencesPage().GetLinearUnitsSelected();
    const int32_t nJob = JobType();
    result.DeleteAllPages();
    auto rows = [&](uint8_t page, uint8_t first, const char* start, const char* end) {
        result.ConfigValueInPage(page, first, QTok(start), NO_VALUE, sUnit);
        result.ConfigValueInPage(page, static_cast<uint8_t>(first + 1), QTok(end), NO_VALUE, sUnit);
    };
    if (nJob != jtRailDouble) {
        result.AddPage(QTok("FR_SUMMARY"));
        if (files.IsSelected(1, 1)) rows(1, 1, "LBL_HZ_CH_START", "LBL_HZ_CH_END");
        if (files.IsSelected(1, 2)) rows(1, 3, "LBL_VT_CH_START", "LBL_VT_CH_END");
        if (nJob == jtRoad && files.IsSelected(1, 3)) rows(1, 5, "LBL_CR_CH_START", "LBL_CR_CH_END");
        if (nJob == jtTunnel && files.IsSelected(1, 3)) rows(1, 5, "LBL_TN_CH_START", "LBL_TN_CH_END");
        if (nJob == jtRailSingle && (files.IsSelected(1, 3) || files.IsSelected(1, 4)))
            rows(1, 5, "LBL_TR_CH_START", "LBL_TR_CH_END");
        return;
    }
    result.AddPage(QTok("FR_SUMMARY_CENTER"));
    result.AddPage(QTok("FR_SUMMARY_LEFT"));
    result.AddPage(QTok("FR_SUMMARY_RIGHT"));
    for (uint8_t p = 1; p <= result.PagesTot(); ++p) {
        if (files.IsSelected(p, 1)) rows(p, 1, "LBL_HZ_CH_START", "LBL_HZ_CH_END");
        // The option on page 1 counts for all three pages, so it is asked with a fixed 1 and not
        // with p.
        if (files.IsSelected(p, 2) || files.IsOptionSelected(1, 2)) rows(p, 3, "LBL_VT_CH_START", "LBL_VT_CH_END");
        // The opposite track: page 2 looks at 3 and page 3 at 2. Page 1 has none, and its 0 skips
        // the question. The option over there needs superelevation, which is why it can call for
        // these rows.
        const int other = p == 2 ? 3 : p == 3 ? 2 : 0;
        if (files.IsSelected(p, 3) || files.IsSelected(p, 4) || (other && files.IsOptionSelected(other, 2)))
            rows(p, 5, "LBL_TR_CH_START", "LBL_TR_CH_END");
    }
}

// A window that starts after it ends, or that lies beside every plan, would
// write empty CoordGeom and Profile elements and still count as a success.
bool clsWizard::ExportWindowSelectsElements() {
    const ctlExporting& page = m_wizard.ExportingPage();
    // A hidden range was set by the program to take in everything, and a double-track plan export
    // sets its own wide window, so neither is checked.
    if (!page.ChainageRangeVisible() || JobType() == jtRailDouble) return true;
    const double dFrom = page.ChainageStart();
    const double dTo = page.ChainageEnd();
    // NO_VALUE marks a bound that is not set; the window is then open on that side.
    const bool bFrom = dFrom != NO_VALUE;
    const bool bTo = dTo != NO_VALUE;
    const char* sToken = nullptr;
    // Equal bounds are not reversed; they go on to the comparison with the plans.
    if (bFrom && bTo && dFrom > dTo) {
        sToken = "MSG_EXPORT_RANGE_REVERSED";
    } else {
        bool bPlans = false;
        bool bInside = false;
        const int nCount = CAligmentsDatas::GetAligmentsCount();
        for (int i = 1; i <= nCount && !bInside; ++i) {
            if (!(CAligmentsDatas::GetAligmentType(i) & atHorizontal)) continue;
            const THzElements hz = CAligmentsDatas::GetAligmentHz(i);
            if (!HasElements(hz)) continue;
            bPlans = true;
            // Tests for overlap, with a small tolerance at both ends. For a plan from 100 to 500,
            // a window from 600 to 900 fails because 600 lies beyond 500, while one from 500 to
            // 900 passes at the shared station. One plan that is touched is enough.
            bInside = (!bFrom || dFrom <= HzEnd(hz) + Alg::kSameStation) &&
                      (!bTo || dTo >= hz[1].dStartChainage - Alg::kSameStation);
        }
        // Without any plan there is nothing to compare with, and the window is accepted.
        if (bPlans && !bInside) sToken = "MSG_EXPORT_RANGE_EMPTY";
    }
    if (!sToken) return true;
    Platform::ShowMessage(Tok(sToken), Platform::MsgIcon::Exclamation);
    m_bMessageShown = true;
    return false;
}

bool clsWizard::ExitPageExporting() {
    // Cleared before the window check, so a refused leave does not keep the success of an earlier
    // export. The summary and the output file are not touched until the window has been accepted.
    m_bExported = false;
    if (!ExportWindowSelectsElements()) return false;
    BuildSummary();
    const int16_t nBits = FilesToRead();
    if (m_wizard.ExportingPage().LayersVisible() && (nBits & (eFilesStrLnCr | eFilesStrLnAligment))) {
        TStringLines strLns = CAligmentsDatas::GetAligmentStrLn(1);
        // Made afresh each time: an unticked stringline drops out of a re-export.
        CLayers::SaveSelectedStrLns(m_wizard.ExportingPage(), strLns, m_sBaseSelection);
        CAligmentsDatas::SetAligmentStrLn(1, strLns);
    }
    clsAppModel& model = AppModel();
    CLandXML::SetXmlFile(model.XmlFileToExport());
    if (!CLandXML::TagLandXML(false)) {
        m_bMessageShown = true;  // the writer reported it
        CLandXML::CloseFile();
        // An output the user chose in the Save dialog may be chosen again.
        if (model.OutputFromDialog()) {
            Platform::FileDialogRequest request;
            request.eKind = Platform::FileDialogRequest::Kind::Save;
            request.sFilter = "File xml (*.XML)|*.XML|";
            request.sFileName = model.XmlFileToExport();
            const Platform::FileDialogAnswer answer = Platform::FileDialogs().Show(request);
            // An empty path means that no new file was chosen; the leave then ends with false.
            if (!answer.sPath.empty()) {
                model.SetXmlFileToExport(answer.sPath);
                // Runs the whole leave again with the new target, window check and summary
                // included. The inner call sets m_bExported and its answer is passed on.
                return ExitPageExporting();
            }
        }
        return false;
    }
    // The chain stops at the first head element that fails. The walk is then skipped and the root
    // stays open.
    bool bAnswer = CLandXML::TagApplication(model.ConversionInfo().GetCreator()) &&
                   CLandXML::TagProject(model.ConversionInfo().GetRoadDataName(), model.ConverterInfo().sDescription) &&
                   CLandXML::TagUnits(m_wizard.PreferencesPage().LinearUnits());
    if (bAnswer) {
        switch (JobType()) {
            case jtRoad:
                bAnswer = ExportRoad();
                break;
            case jtTunnel:
                bAnswer = ExportTunnel();
                break;
            case jtRailSingle:
                bAnswer = ExportRailSingle();
                break;
            case jtRailDouble:
                bAnswer = ExportRailDouble();
                break;
            default:
                bAnswer = false;
                break;
        }
    }
    // Only a whole document from a run that succeeded replaces the target: the
    // root is closed only then, and the writer throws an unclosed one away.
    if (bAnswer) bAnswer = CLandXML::TagLandXML(true);
    if (CLandXML::Failed()) m_bMessageShown = true;
    // Called whatever the walk answered, since the file was opened. Success needs both values: a
    // complete walk can still end in a file that could not be put in place.
    const bool bCommitted = CLandXML::CloseFile();
    m_bExported = bAnswer && bCommitted;
    return m_bExported;
}

// ---- walks

bool clsWizard::ExportRoad() {
    try {
        const int16_t nBits = FilesToRead();
        // The count is tested first, so alignment 1 is asked for its type only if it exists. In
        // this mode it is the only alignment exported, and its layer block follows.
        const bool bStrLns = (nBits & eFilesStrLnCr) && CAligmentsDatas::GetAligmentsCount() >= 1 &&
                             (CAligmentsDatas::GetAligmentType(1) & atStringLines);
        if (!CLandXML::TagAlignments(false)) return false;
        bool bAnswer = true;
        bool bAny = false;
        if (bStrLns) {
            bAnswer = ExportAligment(1);
            bAny = true;
            // Must be read after ExportAligment, which stores the written flags and the tidied
            // names. A copy taken earlier would give the layer block the state from before this
            // export.
            const TStringLines strLns = CAligmentsDatas::GetAligmentStrLn(1);
            const std::string sCentre = CAligmentsDatas::GetAligmentName(1);
            if (m_bLayersExcludeGeometry)
                CLandXML::TagStringLineLayersAlt(sCentre, strLns);
            else
                CLandXML::TagStringLineLayers(sCentre, strLns);
        } else {
            const int nCount = CAligmentsDatas::GetAligmentsCount();
            for (int n = 1; n <= nCount; ++n) {
                // The call stands left of &&, so an alignment that failed does not keep the later
                // ones from being exported. One false still makes the whole answer false.
                bAnswer = ExportAligment(static_cast<uint8_t>(n)) && bAnswer;
                bAny = true;
            }
        }
        CLandXML::TagAlignments(true);
        // Without a single alignment the answer is false, so an empty Alignments element does not
        // count as a success.
        return bAny && bAnswer;
    } catch (...) {
        // The Alignments element is left open here. The false answer keeps ExitPageExporting from
        // closing the root, and so the unfinished document is thrown away.
        ReportCurrent("ExportRoad");
        return false;
    }
}

bool clsWizard::ExportTunnel() {
    try {
        if (!CLandXML::TagAlignments(false)) return false;
        // The tunnel job has a single file page, so alignment 1 is the one written.
        const bool bAnswer = ExportAligment(1);
        CLandXML::TagAlignments(true);
        return bAnswer;
    } catch (...) {
        ReportCurrent("ExportTunnel");
        return false;
    }
}

namespace {

void OpenLayerBlock() {
    // CloseLayerBlock asks the same question again to pick the matching end, so the answer must
    // not change between the two calls.
    if (AppModel().IsOstrXML())
        CLandXML::WriteLnOstrIndent("<KTStringLineLayers>");
    else
        CLandXML::TagFeature(false, "KT Stringline Layers", "");
}

void CloseLayerBlock() {
    if (AppModel().IsOstrXML())
        CLandXML::WriteLnOstrOutdent("</KTStringLineLayers>");
    else
        CLandXML::TagFeature(true, "", "");
}

}  // namespace

std::string clsWizard::ChosenName(uint8_t nPage, uint8_t nChooser) const {
    std::string s = m_wizard.SelectStrLnPage().GetSelected(nPage, nChooser);
    // As the alignment export writes the stringline's name.
    ST::RemoveExtraSpaces(s);
    return s;
}

std::string clsWizard::RailName(uint8_t nPage, uint8_t nChooser, const char* sDefault) const {
    // An empty text and "----" both give the default: with "Left" as default, an unset chooser
    // answers "Left", and one set to "Rail 1" answers "Rail 1".
    const std::string s = ChosenName(nPage, nChooser);
    // A chooser left on its empty entry names no stringline.
    return s.empty() || s == kEmptyChoice ? std::string(sDefault) : s;
}

bool clsWizard::ExportRailSingle() {
    try {
        const bool bSelection = FilesToRead() & eFilesStrLnAligment;
        if (!CLandXML::TagAlignments(false)) return false;
        // A failure does not skip the layer block; the answer is kept and returned once the
        // elements are closed.
        const bool bAnswer = ExportAligment(1);
        const ctlFiles& files = m_wizard.FilesPage();
        const ctlSelectStrLns& sel = m_wizard.SelectStrLnPage();
        std::vector<std::string> names;
        int16_t nCentre = 0;
        // This list and nCentre hold positions in names counted from 0, so -1 matches no name and
        // excludes nothing.
        std::vector<int16_t> excluded{-1};
        if (bSelection) {
            // Rails come from a superelevation file or from a chooser with a stringline picked,
            // which has item data above 0. One picked rail is enough; the other then goes by its
            // default name.
            const bool bRails =
                files.IsSelected(1, 4) || sel.GetSelectedItemData(1, 2) > 0 || sel.GetSelectedItemData(1, 3) > 0;
            names.push_back(ChosenName(1, 1));
            if (bRails) {
                names.push_back(RailName(1, 2, "Left"));
                names.push_back(RailName(1, 3, "Right"));
                excluded = {0};
            }
        } else {
            std::string sCentre = CAligmentsDatas::GetAligmentName(1);
            // An alignment without a name of its own goes by the name of its file.
            if (sCentre.empty()) sCentre = files.GetName(1, 1);
            if (CAligmentsDatas::GetAligmentType(1) & atSuperelevation) {
                // Here the names run across the track, so the centre is at position 1 and is the
                // one excluded. In the selection case above it comes first, hence 0 there.
                names = {"Left", sCentre, "Right"};
                nCentre = 1;
                excluded = {1};
            } else {
                names = {sCentre};
            }
        }
        OpenLayerBlock();
        CLandXML::TagStringLineLayer(names, m_wizard.ImportingPage().GetText("PAGE1"), nCentre, false, excluded);
        CloseLayerBlock();
        CLandXML::TagAlignments(true);
        return bAnswer;
    } catch (...) {
        ReportCurrent("ExportRailSingle");
        return false;
    }
}

bool clsWizard::ExportRailDouble() {
    try {
        const bool bSelection = FilesToRead() & eFilesStrLnAligment;
        if (!CLandXML::TagAlignments(false)) return false;
        bool bAnswer = true;
        bool bAny = false;
        const int nCount = CAligmentsDatas::GetAligmentsCount();
        for (int a = 1; a <= 3 && a <= nCount; ++a) {
            const int16_t nType = CAligmentsDatas::GetAligmentType(a);
            // An alignment without the kind of data this mode writes is passed over and does not
            // count as a failure.
            if (!(nType & (bSelection ? atStringLines : atHorizontal))) continue;
            bAnswer = ExportAligment(static_cast<uint8_t>(a)) && bAnswer;
            bAny = true;
        }
        OpenLayerBlock();
        const ctlFiles& files = m_wizard.FilesPage();
        const ctlSelectStrLns& sel = m_wizard.SelectStrLnPage();
        // There may be fewer than three alignments: with two of them, nameOf(3) is empty and the
        // store is not asked.
        auto nameOf = [&](int a) { return a <= nCount ? CAligmentsDatas::GetAligmentName(a) : std::string(); };
        const std::string sPage1Centre = bSelection ? ChosenName(1, 1) : nameOf(1);
        // Layers are written for the two outer tracks only; the centre of page 1 appears in them
        // as an additional name.
        for (uint8_t p = 2; p <= 3; ++p) {
            if (!files.IsSelected(p, 1)) continue;
            bool bRails = false;
            if (bSelection)
                bRails =
                    files.IsSelected(p, 4) || sel.GetSelectedItemData(p, 2) > 0 || sel.GetSelectedItemData(p, 3) > 0;
            else
                bRails = p <= nCount && (CAligmentsDatas::GetAligmentType(p) & atSuperelevation);
            const std::string sTrack = bSelection ? ChosenName(p, 1) : nameOf(p);
            std::vector<std::string> names;
            std::vector<int16_t> excluded;
            if (bRails) {
                // The suffix keeps the default rail names of the two tracks apart within one
                // document.
                const char* sLeft = p == 2 ? "Left_L" : "Left_R";
                const char* sRight = p == 2 ? "Right_L" : "Right_R";
                // The track itself stands at position 1 here and in the short list below, which is
                // why a fixed 1 is passed as the centre. Excluded are the track and the centre of
                // page 1: positions 1 and 3 here, 0 and 1 there.
                names = {bSelection ? RailName(p, 2, sLeft) : sLeft, sTrack,
                         bSelection ? RailName(p, 3, sRight) : sRight, sPage1Centre};
                excluded = {1, 3};
            } else {
                names = {sPage1Centre, sTrack};
                excluded = {0, 1};
            }
            CLandXML::TagStringLineLayer(names, m_wizard.ImportingPage().GetText(RootKey(p)), 1, false, excluded);
        }
        CloseLayerBlock();
        CLandXML::TagAlignments(true);
        return bAny && bAnswer;
    } catch (...) {
        ReportCurrent("ExportRailDouble");
        return false;
    }
}

// ---- one alignment

bool clsWizard::ExportAligment(uint8_t nAligment) {
    ctlProgress& progress = m_wizard.Progress();
    OpenElements open;
    // Put back below after a success and after a caught error alike, because g_open must not go on
    // pointing to this local list.
    OpenElements* outer = g_open;
    g_open = &open;
    bool bAnswer = true;
    try {
        progress.Reset();
        m_wizard.ShowProgress(true);
        const int16_t nType = CAligmentsDatas::GetAligmentType(nAligment);
        // The export parts set this flag when they skip something without throwing. Clearing it
        // here lets each alignment be judged by itself.
        m_bAligmentFailed = false;
        if (nType & atStringLines) ExportStrLnAligments(nAligment);
        // An alignment may hold both kinds: its stringlines were written just before, and now its
        // plan follows. Only one with neither raises the error.
        if (nType & atHorizontal)
            ExportHzAligment(nAligment);
        else if (!(nType & atStringLines))
            Err::Raise(Err::kNotAvailable, "Nothing to export");
        bAnswer = !m_bAligmentFailed;
    } catch (...) {
        ErrRecord err = API::CurrentError();
        err.sSource = "ExportAligment";
        // Raised by ExportAligmentCr when the user pressed the cancel button.
        if (err.lNumber == Err::kCancelled) {
            // The user's own choice: said as such, not as a fault.
            API::LogError(err);
            Platform::ShowMessage(Tok("MSG_EXPORT_CANCELLED"), Platform::MsgIcon::Information);
            m_bMessageShown = true;
        } else {
            Report(err);
        }
        // ExportRoad and ExportRailDouble go on with the next alignment after a false answer, so
        // the nesting must be back at the Alignments level by then.
        open.CloseAll();
        bAnswer = false;
    }
    g_open = outer;
    m_wizard.ShowProgress(false);
    return bAnswer;
}

void clsWizard::ExportStrLnAligments(uint8_t n) {
    ctlProgress& progress = m_wizard.Progress();
    double dSmallest = kInitialStart;
    double dLargest = kInitialEnd;
    // A local copy: tidied names and written flags reach the store only through the call at the
    // end of this method.
    TStringLines strLns = CAligmentsDatas::GetAligmentStrLn(n);
    const int nCount = std::max(0, UBound(strLns.Lines));
    const int16_t nBits = FilesToRead();
    const int16_t nType = CAligmentsDatas::GetAligmentType(n);
    progress.SetTittle(QTok("T_EXPORTING_STRLNS"));
    progress.SetRanges(0, nCount);
    // Written flags tell the layer block what this export wrote; a stringline
    // written by an earlier export and unticked since is not listed again.
    for (int i = 1; i <= nCount; ++i) strLns.Lines[i].bExported = false;
    // The pieces of a broken stringline in chain order; a chain that leaves the
    // set or comes back to a piece already visited ends there.
    auto chain = [&](int first) {
        std::vector<int> pieces;
        // Holds the head from the start, so a chain that returns to it is caught: 4 to 7 and back
        // to 4 gives the single piece 7 and a log entry. An index of 0 or less is the normal end.
        std::set<int> seen{first};
        for (int k = strLns.Lines[first].nNextPiece; k > 0; k = strLns.Lines[k].nNextPiece) {
            // The bound is tested first, so an index outside the set is never used to read a line.
            if (k > nCount || !seen.insert(k).second) {
                API::LogError(ErrRecord(Err::kNotAvailable,
                                        "Broken chain of pieces after stringline " + std::to_string(first) + ": " +
                                            strLns.Lines[first].sName,
                                        "ExportAligment"));
                break;
            }
            pieces.push_back(k);
        }
        return pieces;
    };
    for (int i = 1; i <= nCount; ++i) {
        TStringLine& line = strLns.Lines[i];
        ST::RemoveExtraSpaces(line.sName);
        progress.SetValue(i);
        // State 0 is a whole stringline and -1 the head of a chain. One above 0 is not written by
        // itself here; it gets out only as a piece of a chain.
        if (line.nState > 0) continue;
        // The selection lists indexes between dollar signs. The closing sign matters: "$1$" is not
        // found in "$12$", while a bare 1 would be.
        std::string sKey = "$";
        sKey += std::to_string(i);
        sKey += '$';
        if (strLns.sSelection.find(sKey) == std::string::npos) continue;
        if (!HasElements(line.Hz)) continue;  // nothing to write: not listed as written either
        line.bExported = true;
        const double dWinStart = WindowStart();
        const double dWinEnd = WindowEnd();
        const int nFirst = Alg::FindHzElementIndex(dWinStart, line.Hz);
        const int nLast = Alg::FindHzElementIndex(dWinEnd, line.Hz);
        const std::vector<int> pieces = line.nState == -1 ? chain(i) : std::vector<int>{};
        double dLength = 0;
        if (line.nState == -1) {
            // A broken stringline reaches to the end of its last piece, gaps included: a head
            // starting at 0 and a last piece ending at 300 give a length of 300. Without further
            // pieces the head's own end counts.
            const double dEnd = pieces.empty() ? line.dEndChainage : strLns.Lines[pieces.back()].dEndChainage;
            dLength = dEnd - line.dStartChainage;
        } else {
            // Reckoned over whole elements: if the first one found starts at 100, and the last
            // starts at 250 and is 50 long, the length is 250 + 50 - 100 = 200.
            dLength = line.Hz[nLast].dStartChainage + line.Hz[nLast].dLength - line.Hz[nFirst].dStartChainage;
        }
        const double dStaStart = line.Hz[nFirst].dStartChainage;
        if (!OpenTag(OpenElements::Alignment,
                     CLandXML::TagAlignment(false, line.sName, dStaStart, dStaStart + dLength))) {
            // This stringline is left out and the others are still written, but the flag makes
            // ExportAligment answer false.
            m_bAligmentFailed = true;
            continue;
        }
        OpenTag(OpenElements::CoordGeom, CLandXML::TagCoordGeom(false));
        double dStart = 0, dEnd = 0;
        if (line.nState == 0) {
            const bool bWritten = line.bGeometry
                                      ? CLandXML::TagCoordGeomRegular(dStart, dEnd, line.Hz, dWinStart, dWinEnd)
                                      : CLandXML::TagCoordGeomIrrLn(dStart, dEnd, line.Hz, dWinStart, dWinEnd);
            CloseTag(OpenElements::CoordGeom);
            if (bWritten) {
                // The extent is taken before TagProfAlign, which puts the profile's own range into
                // the same two variables.
                dSmallest = std::min(dSmallest, dStart);
                dLargest = std::max(dLargest, dEnd);
                if (UBound(line.Vt) >= 1 && OpenTag(OpenElements::Profile, CLandXML::TagProfile(false))) {
                    CLandXML::TagProfAlign(dStart, dEnd, line.sName, line.Vt, dWinStart, dWinEnd);
                    CloseTag(OpenElements::Profile);
                }
            }
        } else {
            // The first piece decides: if it yields nothing within the window, the further pieces
            // and the profile are left out as well.
            const bool bFirst = CLandXML::TagCoordGeomIrrLn(dStart, dEnd, line.Hz, dWinStart, dWinEnd);
            if (bFirst) {
                // Saved because the calls for the further pieces reuse dStart.
                const double dFirst = dStart;
                for (int k : pieces) {
                    if (CLandXML::TagCoordGeomIrrLn(dStart, dEnd, strLns.Lines[k].Hz, dWinStart, dWinEnd))
                        strLns.Lines[k].bExported = true;
                }
                // The written extent runs from the first piece's start to the last piece's end.
                dSmallest = std::min(dSmallest, dFirst);
                dLargest = std::max(dLargest, dEnd);
            }
            CloseTag(OpenElements::CoordGeom);
            if (bFirst && UBound(line.Vt) >= 1 && OpenTag(OpenElements::Profile, CLandXML::TagProfile(false))) {
                if (CLandXML::TagProfAlign(dStart, dEnd, line.sName, line.Vt, dWinStart, dWinEnd)) {
                    // Counts the profiles written and not the pieces: if the second of three
                    // pieces yields nothing, the names end in _1 and _2, without a gap.
                    int m = 1;
                    for (int k : pieces) {
                        if (CLandXML::TagProfAlignIrrLn(dStart, dEnd, line.sName + "_" + std::to_string(m),
                                                        strLns.Lines[k].Vt, dWinStart, dWinEnd)) {
                            strLns.Lines[k].bExported = true;
                            ++m;
                        }
                    }
                }
                CloseTag(OpenElements::Profile);
            }
        }
        // Rows stay unset while no whole stringline was written.
        if (dSmallest != kInitialStart) {
            // In the mode that selects alignments the extent goes to the plan rows 1 and 2, in the
            // cross-section mode to rows 5 and 6. With neither bit no row is set. The rows are
            // rewritten as the extent grows from one stringline to the next.
            const uint8_t nRow = (nBits & eFilesStrLnAligment) ? 1 : (nBits & eFilesStrLnCr) ? 5 : 0;
            if (nRow) {
                SetRow(n, nRow, dSmallest);
                SetRow(n, static_cast<uint8_t>(nRow + 1), dLargest);
            }
        }
        if (nType & atSuperelevation) ExportAligmentSuper(n);
        if (nType & atTunnel) ExportAligmentTunnel(n);
        CloseTag(OpenElements::Alignment);
    }
    // ExportRoad reads the set again after this call to write the layer block, so flags and names
    // have to be stored by then.
    CAligmentsDatas::SetAligmentStrLn(n, strLns);
}

void clsWizard::ExportHzAligment(uint8_t n) {
    ctlProgress& progress = m_wizard.Progress();
    const ctlFiles& files = m_wizard.FilesPage();
    const THzElements hz = CAligmentsDatas::GetAligmentHz(n);
    const int16_t nType = CAligmentsDatas::GetAligmentType(n);
    std::string sName = CAligmentsDatas::GetAligmentName(n);
    if (sName.empty()) sName = files.GetName(n, 1);
    if (!HasElements(hz)) {
        // Nothing of this alignment can be written; the others still are.
        API::LogError(ErrRecord(Err::kNotAvailable,
                                "No horizontal elements: alignment " + std::to_string(n) + " skipped",
                                "ExportAligment"));
        return;
    }
    int nFirst = 1;
    int nLast = UBound(hz);
    if (JobType() == jtRailDouble) {
        // Double track is exported in full. The wide window is put into the page itself, so
        // WindowStart and WindowEnd give it to all parts written below, and nFirst and nLast keep
        // spanning the whole plan.
        m_wizard.ExportingPage().SetChainageStart(-9999999999999.0);
        m_wizard.ExportingPage().SetChainageEnd(99999999999999.0);
    } else {
        nFirst = Alg::FindHzElementIndex(WindowStart(), hz);
        nLast = Alg::FindHzElementIndex(WindowEnd(), hz);
    }
    // The alignment is announced with whole elements, from the start of the first to the end of
    // the last. The geometry call below gets the window itself.
    if (!OpenTag(OpenElements::Alignment, CLandXML::TagAlignment(false, sName, hz[nFirst].dStartChainage,
                                                                 hz[nLast].dStartChainage + hz[nLast].dLength))) {
        m_bAligmentFailed = true;
        return;
    }
    progress.SetTittle(QTok("T_EXPORTING_HZ"));
    double dStart = 0, dEnd = 0;
    OpenTag(OpenElements::CoordGeom, CLandXML::TagCoordGeom(false));
    // The range comes back through dStart and dEnd and is shown only if something was written.
    if (CLandXML::TagCoordGeomRegular(dStart, dEnd, hz, WindowStart(), WindowEnd())) {
        SetRow(n, 1, dStart);
        SetRow(n, 2, dEnd);
    }
    // Closed before the station equations and the profile, which in LandXML stand beside CoordGeom
    // within the Alignment.
    CloseTag(OpenElements::CoordGeom);
    if (CAligmentsDatas::ExistStationEquations(n)) Unicode::TagStaEquations(CAligmentsDatas::GetStationEquations(n));
    // Without the vertical bit the list is empty, so the size test below covers a missing profile
    // and an empty one alike.
    const TVtElements vt = (nType & atVertical) ? CAligmentsDatas::GetAligmentVt(n) : TVtElements{};
    if (UBound(vt) >= 1) {
        progress.SetTittle(QTok("T_EXPORTING_VT"));
        std::string sProfile = CAligmentsDatas::GetAligmentName(n);
        // The name is sought in order: the alignment's own, that of the file in slot 2, then that
        // of the plan file. The last step needs a ticked profile or one of the profile options,
        // since an optional profile may have no file to be named after.
        if (sProfile.empty()) sProfile = files.GetName(n, 2);
        if (sProfile.empty() &&
            (files.IsOptionSelected(1, 2) || files.IsOptionSelected(n, 2) || files.IsSelected(n, 2)))
            sProfile = files.GetName(n, 1);
        if (OpenTag(OpenElements::Profile, CLandXML::TagProfile(false))) {
            if (CLandXML::TagProfAlign(dStart, dEnd, sProfile, vt, WindowStart(), WindowEnd())) {
                SetRow(n, 3, dStart);
                SetRow(n, 4, dEnd);
            }
            CloseTag(OpenElements::Profile);
        }
    }
    // These parts have to be written before the Alignment is closed below. All three use rows 5
    // and 6, so with more than one of them the last range set is the one shown.
    if (nType & atCrossSections) ExportAligmentCr(n);
    if (nType & atSuperelevation) ExportAligmentSuper(n);
    if (nType & atTunnel) ExportAligmentTunnel(n);
    CloseTag(OpenElements::Alignment);
}

void clsWizard::ExportAligmentCr(uint8_t n) {
    ctlProgress& progress = m_wizard.Progress();
    progress.SetTittle(QTok("T_EXPORTING_CR"));
    progress.SetShowCancel(true);
    TCrossSections cr = CAligmentsDatas::GetAligmentCr(n);
    const std::string sLayers = m_wizard.ExportingPage().GetSelectedLayers();
    CCrSec::NameFirstSections(cr);
    progress.Info(Tok("LBL_EXP_CR_RULES"));
    // The order counts: the sections are named, the rules are applied to them, and after the
    // cancel test SetCrSec gets the finished set before the export.
    CCrSec::ApplyRules(cr, sLayers, &progress, true);
    // Thrown as an error so that it leaves all levels up to ExportAligment, which closes the open
    // elements and tells the user. It is tested before any section is written.
    if (progress.CancelPressed()) Err::Raise(Err::kCancelled, "Cancelled by the user");
    CCrSec::SetCrSec(cr);
    progress.Info(Tok("LBL_EXP_CR_EXP"));
    // Starts at NO_VALUE and not at 0, which could be a real chainage. That lets the failure
    // branch tell an export that never began from one that broke off.
    double dStart = NO_VALUE, dEnd = NO_VALUE;
    if (!CCrSec::Export2LandXML(dStart, dEnd, cr, sLayers, WindowStart(), WindowEnd(), &progress, true)) {
        // Nothing begun (no section, no layer chosen) is no failure; sections
        // cut short are: the export reported why, and the old output stays.
        if (dStart == NO_VALUE) return;
        m_bAligmentFailed = true;
        m_bMessageShown = true;
        return;
    }
    SetRow(n, 5, dStart);
    SetRow(n, 6, dEnd);
}

void clsWizard::ExportAligmentSuper(uint8_t n) {
    m_wizard.Progress().SetTittle(QTok("T_EXPORTING_RAIL"));
    const std::string sName = m_wizard.ImportingPage().GetText(RootKey(n));
    const auto sup = CAligmentsDatas::GetAligmentSup(n);
    // Without a superelevation object nothing is written and rows 5 and 6 stay unset; the
    // alignment does not count as failed for it.
    if (!sup) return;
    double dStart = 0, dEnd = 0;
    // Alignment number and window are passed along, and the range comes back in dStart and dEnd
    // for the two rows below.
    sup->ExportToLandXml(dStart, dEnd, sName, n, WindowStart(), WindowEnd());
    SetRow(n, 5, dStart);
    SetRow(n, 6, dEnd);
}

void clsWizard::ExportAligmentTunnel(uint8_t n) {
    m_wizard.Progress().SetTittle(QTok("T_EXPORTING_TUNNEL"));
    const auto tunnel = CAligmentsDatas::GetAligmentTnl(n);
    // As with superelevation, a missing tunnel object is no failure and leaves the rows without
    // values.
    if (!tunnel) return;
    double dStart = 0, dEnd = 0;
    tunnel->ExportToLandXml(dStart, dEnd, WindowStart(), WindowEnd());
    SetRow(n, 5, dStart);
    SetRow(n, 6, dEnd);
}
