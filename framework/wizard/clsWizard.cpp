// Creation, dispatch, settings, and the small pages' work of the controller.
#include "framework/wizard/clsWizard.h"

#include <QFrame>
#include <filesystem>
#include <cmath>

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/API.h"
#include "framework/core/ErrRecord.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "framework/pages/ctlExporting.h"
#include "framework/pages/ctlFiles.h"
#include "framework/pages/ctlImporting.h"
#include "framework/pages/ctlJobType.h"
#include "framework/pages/ctlPreferences.h"
#include "framework/pages/ctlRails.h"
#include "framework/pages/ctlResult.h"
#include "framework/pages/ctlSelectStrLns.h"
#include "framework/wizard/frmWizard.h"
#include "platform/FileSystem.h"
#include "platform/SystemValues.h"
#include "platform/Ui.h"

namespace {

constexpr const char* kApplication = "KestrunFormats";
constexpr const char* kPreferences = "Preferences";
constexpr const char* kFilterKeys[4] = {"FilterHz", "FilterVt", "FilterCr", "FilterSup"};

QString Tok(const char* token) { return QString::fromStdString(AppModel().GetToken(token)); }

// A whole number read from a text; "," is not a decimal sign here.
int WholeValue(const std::string& s) {
    const double d = ST::Val(s);
    // Values that are not finite or lie outside the 16-bit range become 0, so a caller may narrow
    // the answer to int16_t. A value of 40000 gives 0, 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(d) || d < -32768.0 || d > 32767.0) return 0;
    return static_cast<int>(std::trunc(d));
}

// A static inside the function is built on first use, so SetProgramDir does not depend on the
// order in which global objects are constructed.
std::string& ProgramDirOverride() {
    static std::string dir;
    return dir;
}

}  // namespace

void clsWizard::SetProgramDir(const std::string& sDir) { ProgramDirOverride() = sDir; }

clsWizard::clsWizard(frmWizard& wizard, std::unique_ptr<IImporter> importer, const TConverterDef& def)
    : m_wizard(wizard), m_importer(std::move(importer)) {
    m_sFilter[0] = def.sFilter1;
    m_sFilter[1] = def.sFilter2;
    m_sFilter[2] = def.sFilter3;
    // Chooses the writer of the layer block in ExportRoad: TagStringLineLayersAlt when set,
    // TagStringLineLayers otherwise.
    m_bLayersExcludeGeometry = def.bLayersExcludeGeometry;
    auto info = std::make_shared<clsConverterInfo>();
    info->eType = def.values.eType;
    info->sName = def.values.sName;
    info->sDescription = def.values.sDescription;
    info->nFormatsSupport = def.values.nFormatsSupport;
    info->nJobTypesNumber = clsConverterInfo::JobTypesNumberOf(info->nFormatsSupport);
    AppModel().SetConverterInfo(info);
    AppModel().SetWizard(&wizard);
    wizard.SetController(this);
    // Must come last: the settings section is named after the converter, and that name is read
    // back from the info registered above.
    ReadSettings();
}

// SaveSettings reads the page controls, so the window must still exist when the controller is
// destroyed. A failed save is caught and reported there.
clsWizard::~clsWizard() {
    if (m_bSaveSettings) SaveSettings();
}

ControllerFactory clsWizard::Factory(const TConverterDef& def) {
    // The definition is captured by value, so the factory stays usable after the caller's own copy
    // is gone.
    return [def](IfrmWizard& window) -> std::unique_ptr<IclsWizard> {
        // The page controls are reached through frmWizard, not through the interface, so a window
        // of another class is refused with error 13.
        auto* wizard = dynamic_cast<frmWizard*>(&window);
        if (!wizard) Err::Raise(13, "Type mismatch", "clsWizard");
        // A definition without a maker and a maker that answers null end alike in error 91. A
        // controller built here therefore has an importer that Importer() can dereference.
        std::unique_ptr<IImporter> importer = def.makeImporter ? def.makeImporter() : nullptr;
        if (!importer) Err::Raise(91, "Object variable or With block variable not set", "clsWizard");
        return std::make_unique<clsWizard>(*wizard, std::move(importer), def);
    };
}

// ---- dispatch

bool clsWizard::IntroPage(int nPage) {
    // Tested before SetHeader, so a number outside 0 to 8 leaves the header as it is. A number
    // inside the range that has no case below still sets its header and then answers false.
    if (nPage < 0 || nPage > 8) return false;
    m_wizard.SetHeader(nPage);
    switch (nPage) {
        case ePageJobType:
            return IntroPageJobType();
        case ePageFiles:
            return IntroPageFiles();
        case ePagePreferences:
            return IntroPagePreferences();
        case ePageImporting:
            return IntroPageImporting();
        case ePageExporting:
            return IntroPageExporting();
        case ePageResult:
            return IntroPageResult();
        case ePageSelectStrLn:
            return IntroPageSelectStrLn();
        default:
            return false;
    }
}

bool clsWizard::ExitPage(int nPage) {
    // Cleared first, so that the flag speaks of this leave alone; the leave work sets it again
    // when it shows a box.
    m_bMessageShown = false;
    switch (nPage) {
        case ePageJobType:
            return ExitPageJobType();
        case ePageFiles:
            return ExitPageFiles();
        case ePagePreferences:
            return ExitPageOptions();
        case ePageImporting:
            return ExitPageImporting();
        case ePageExporting:
            return ExitPageExporting();
        case ePageResult:
            return ExitPageResult();
        case ePageSelectStrLn:
            return ExitPageSelectStrLn();
        default:
            return false;
    }
}

// Goes with the switches in IntroPage and ExitPage: a page added there needs its pair of names
// here, or its errors carry the general name. The preferences page is left through
// ExitPageOptions, hence the uneven pair.
const char* clsWizard::ProcedureName(int nPage, bool bIntro) {
    switch (nPage) {
        case ePageJobType:
            return bIntro ? "IntroPageJobType" : "ExitPageJobType";
        case ePageFiles:
            return bIntro ? "IntroPageFiles" : "ExitPageFiles";
        case ePagePreferences:
            return bIntro ? "IntroPagePreferences" : "ExitPageOptions";
        case ePageImporting:
            return bIntro ? "IntroPageImporting" : "ExitPageImporting";
        case ePageExporting:
            return bIntro ? "IntroPageExporting" : "ExitPageExporting";
        case ePageResult:
            return bIntro ? "IntroPageResult" : "ExitPageResult";
        case ePageSelectStrLn:
            return bIntro ? "IntroPageSelectStrLn" : "ExitPageSelectStrLn";
        default:
            return bIntro ? "IntroPage" : "ExitPage";
    }
}

// ---- helpers

int32_t clsWizard::JobType() const { return m_wizard.JobTypePage().JobType(); }

// A set of eFiles bits; callers test single bits with &, as more than one may be set.
int16_t clsWizard::FilesToRead() const { return AppModel().ConversionInfo().nFilesToRead; }

void clsWizard::Report(const ErrRecord& err) {
    // Numbers the error routine only logs.
    if (err.lNumber != Err::kNotAvailable) m_bMessageShown = true;
    API::ErrHandler(err);
}

// Called from catch blocks, where there is a current error to fetch. Number and text are kept; the
// source is replaced by the name given.
void clsWizard::ReportCurrent(const char* sSource) {
    ErrRecord err = API::CurrentError();
    err.sSource = sSource;
    Report(err);
}

// ---- settings

void clsWizard::ReadSettings() {
    Platform::ISettings& store = Platform::Settings();
    const std::string sSection = AppModel().ConverterInfo().sName;
    ctlPreferences& prefs = m_wizard.PreferencesPage();
    // The tolerances lie in a section that converters share, while the unit and the filter indexes
    // lie in a section of the converter's own name.
    prefs.SetToleranceHz(ST::StrToDbl(store.Get(kApplication, kPreferences, "ToleranceHz", "0.010")));
    prefs.SetToleranceVt(ST::StrToDbl(store.Get(kApplication, kPreferences, "ToleranceVt", "0.010")));
    int nUnit = WholeValue(store.Get(kApplication, sSection, "LinearUnits", "3"));
    // A stored number outside the known units is replaced by metres before it reaches the page.
    if (nUnit < luMillimeter || nUnit > luMile) nUnit = luMeter;
    prefs.SetLinearUnits(nUnit);
    // The keys are counted from 0 and the file slots from 1: FilterHz belongs to slot 1 and
    // FilterSup to slot 4.
    for (int s = 0; s < 4; ++s)
        m_wizard.FilesPage().SetDefaultFilterIndex(static_cast<uint8_t>(s + 1),
                                                   WholeValue(store.Get(kApplication, sSection, kFilterKeys[s], "1")));
}

void clsWizard::SaveSettings() {
    try {
        Platform::ISettings& store = Platform::Settings();
        const std::string sSection = AppModel().ConverterInfo().sName;
        auto save = [&](const std::string& section, const char* key, const std::string& value) {
            // A refused write becomes an exception, so the values after it are not written and the
            // handler below reports the store's own text. Values saved before it stay saved.
            if (!store.Save(kApplication, section, key, value)) Err::Raise(Err::kPathFileAccess, store.ErrorText());
        };
        const ctlPreferences& prefs = m_wizard.PreferencesPage();
        save(kPreferences, "ToleranceHz", ST::DblToStr(prefs.ToleranceHz(), 3));
        save(kPreferences, "ToleranceVt", ST::DblToStr(prefs.ToleranceVt(), 3));
        save(sSection, "LinearUnits", std::to_string(prefs.LinearUnits()));
        const ctlFiles& files = m_wizard.FilesPage();
        for (int s = 0; s < 4; ++s) {
            if (!m_bSlotConfigured[s]) continue;  // a slot this run never offered keeps its stored value
            // The filter saved below is read from page 1, and only the single-track job has its
            // superelevation row there; double track has those rows on pages 2 and 3.
            if (s == 3 && JobType() != jtRailSingle) continue;
            std::string sValue(1, ' ');  // written with one blank before the digits
            sValue += std::to_string(WholeValue(files.GetFilterIndex(1, s + 1)));
            save(sSection, kFilterKeys[s], sValue);
        }
    } catch (...) {
        ReportCurrent("SaveSetting");
    }
}

// ---- job type and preferences

bool clsWizard::IntroPageJobType() {
    m_wizard.JobTypePage().ShowJobByTypes(AppModel().ConverterInfo().nFormatsSupport);
    return true;
}

bool clsWizard::ExitPageJobType() { return true; }

bool clsWizard::IntroPagePreferences() {
    const ctlFiles& files = m_wizard.FilesPage();
    // The first page with a ticked file in slot 1 decides the unit, and later pages are not asked.
    // With files on pages 2 and 3, page 2 decides. If no page has one, the units stay untouched.
    for (int p = 1; p <= files.PagesTot(); ++p) {
        if (!files.IsSelected(p, 1)) continue;
        const int16_t nUnit = m_importer->GetLinearUnitsDefault(
            files.GetFile(p, 1), static_cast<int16_t>(WholeValue(files.GetFilterIndex(p, 1))));
        ctlPreferences& prefs = m_wizard.PreferencesPage();
        // An answer other than 0 replaces the unit that came from the settings or an earlier
        // choice; 0 leaves that unit in place.
        if (nUnit != 0) {
            prefs.SetLinearUnits(nUnit);
            prefs.ShowUnits(true, false);
        } else {
            prefs.ShowUnits(true, true);
        }
        break;
    }
    return true;
}

bool clsWizard::ExitPageOptions() { return true; }

// ---- files

bool clsWizard::IntroPageFiles() {
    // Rebuilds the page on each entry: first the job's pages with their special rows, then the
    // alignment rows of all pages, and last the rows that a rail job must not show are blanked.
    // The blanking has to follow the loop, because the loop may fill the same slots.
    ctlFiles& files = m_wizard.FilesPage();
    ctlRails& rails = *files.GetRailsCtrl();
    const int16_t nBits = FilesToRead();
    const int32_t nJob = JobType();
    const std::filesystem::path dir =
        ProgramDirOverride().empty() ? Platform::ProgramDir() : std::filesystem::path(ProgramDirOverride());
    const QString sFixedFilter = "LandXML(*.xml)|*.xml|(*.*)|*.*";
    const QString sTovinCmd = QString::fromStdString((dir / ctlFiles::TovinProgram()).string() + " -l ");
    const QString sUlmarCmd = QString::fromStdString((dir / ctlFiles::UlmarProgram()).string() + " -l ");
    const QString sFilter1 = QString::fromStdString(m_sFilter[0]);
    const QString sFilter2 = QString::fromStdString(m_sFilter[1]);
    const QString sFilter3 = QString::fromStdString(m_sFilter[2]);
    // SaveSettings leaves the stored filter of a slot alone while its mark is false, so marks from
    // an earlier job type must not survive.
    for (bool& b : m_bSlotConfigured) b = false;
    auto config = [&](uint8_t p, uint8_t s, const QString& caption, const QString& filter, const QString& cmd = {}) {
        files.ConfigFile(p, s, caption, filter, cmd);
        // Only page 1 counts, since SaveSettings reads the filters of that page. Configuring a
        // slot again with an empty caption takes its mark away.
        if (p == 1) m_bSlotConfigured[s - 1] = !caption.isEmpty();
    };

    files.DeleteAllPages();
    switch (nJob) {
        case jtRoad:
            files.AddPage(Tok("FR_FILES_ROAD"));
            rails.SetNumberOfTrack(0);
            break;
        case jtTunnel:
            files.AddPage(Tok("FR_FILES_TUNNEL"));
            // The tunnel row appears only if its editor program is found in the program folder;
            // otherwise slot 3 is not configured for this job.
            if (Platform::FileExists(dir / ctlFiles::TovinProgram()))
                config(1, 3, Tok("LBL_FIL_TUNNEL"), sFixedFilter, sTovinCmd);
            rails.SetNumberOfTrack(0);
            break;
        case jtRailSingle:
            files.AddPage(Tok("FR_FILES_RAILSINGLE"));
            config(1, 4, Tok("LBL_FIL_SUPERELEV"), sFixedFilter, sUlmarCmd);
            rails.SetNumberOfTrack(0);
            break;
        case jtRailDouble:
            files.AddPage(Tok("FR_FILES_RAILCENTER"));
            files.AddPage(Tok("FR_FILES_RAILLEFT"));
            files.AddPage(Tok("FR_FILES_RAILRIGHT"));
            config(2, 4, Tok("LBL_FIL_SUPERELEV"), sFixedFilter, sUlmarCmd);
            config(3, 4, Tok("LBL_FIL_SUPERELEV"), sFixedFilter, sUlmarCmd);
            files.ConfigOption(1, 2, Tok("LBL_USE_VT"), false);
            files.ConfigOption(2, 2, Tok("LBL_USE_VT_RAIL"), false);
            files.ConfigOption(3, 2, Tok("LBL_USE_VT_RAIL"), false);
            rails.SetNumberOfTrack(2);
            rails.SetTracksOn(0);
            rails.SetRailsOn(8);
            break;
        default:
            break;
    }
    for (int p = 1; p <= files.PagesTot(); ++p) {
        const auto page = static_cast<uint8_t>(p);
        // In this mode one file in slot 1 carries the alignment, so the slot for a separate
        // vertical file is blanked.
        if (nBits & eFilesStrLnAligment) {
            config(page, 1, Tok("LBL_FIL_ALIGMENT"), sFilter1);
            config(page, 2, QString(), QString());
        } else {
            config(page, 1, Tok("LBL_FIL_HZALIGMENT"), sFilter1);
            config(page, 2, Tok("LBL_FIL_VTALIGMENT"), sFilter2);
            // On a tunnel page slot 3 belongs to the tunnel row set above, so the cross-section
            // caption must not replace it.
            if ((nBits & eFilesCr) && nJob != jtTunnel) config(page, 3, Tok("LBL_FIL_CROSS"), sFilter3);
            if ((nBits & eFilesStrLnCr) && nJob != jtTunnel) config(page, 3, Tok("LBL_FIL_CROSS"), sFilter3);
        }
    }
    // The loop may have put a cross-section row into slot 3, which rail jobs do not use. On double
    // track the centre page also goes without slot 4, because superelevation is given for the left
    // and right tracks.
    if (nJob == jtRailSingle) {
        config(1, 3, QString(), QString());
    } else if (nJob == jtRailDouble) {
        config(1, 3, QString(), QString());
        config(1, 4, QString(), QString());
        if (files.PagesTot() > 1) {
            config(2, 3, QString(), QString());
            config(3, 3, QString(), QString());
        }
    }
    files.ShowPage(1);
    return true;
}

bool clsWizard::ExitPageFiles() { return CheckFiles(); }

bool clsWizard::CheckFiles() {
    // Works in two stages: first the ticked files that cannot be read, then the files the job
    // needs but that are not ticked. A refusal brings up the page and row concerned and answers
    // false.
    ctlFiles& files = m_wizard.FilesPage();
    auto fail = [&](int p, int s) {
        files.ShowPage(static_cast<uint8_t>(p));
        files.SetFocusTo(static_cast<uint8_t>(p), static_cast<uint8_t>(s));
        return false;
    };
    // A file the job needs is not ticked: the page with its row is shown, then
    // a box names the page and the file.
    auto need = [&](int p, int s) {
        fail(p, s);
        // Captions may hold "&" as the mark of a keyboard shortcut; it is taken out for the
        // message text.
        const auto name = [](QString text) { return text.remove('&'); };
        QString text;
        // Nothing ticked at all gets its own text. A missing plan on double track names both track
        // pages, since a file on either would do. Other cases name one page and one file.
        if (!files.AnySelected()) {
            text = Tok("MSG_FILES_NONE_TICKED").replace("{0}", name(files.SlotCaption(p, s)));
        } else if (JobType() == jtRailDouble && s == 1) {
            text = Tok("MSG_TRACK_PLAN_NEEDED")
                       .replace("{0}", name(files.SlotCaption(2, 1)))
                       .replace("{1}", name(files.PageTitle(2)))
                       .replace("{2}", name(files.PageTitle(3)));
        } else {
            text = Tok("MSG_FILE_NEEDED")
                       .replace("{0}", name(files.PageTitle(p)))
                       .replace("{1}", name(files.SlotCaption(p, s)));
        }
        Platform::ShowMessage(text.toStdString(), Platform::MsgIcon::Exclamation);
        m_bMessageShown = true;
        return false;
    };
    try {
        uint8_t nPage = 0;
        uint8_t nSlot = 0;
        // The position returned here is not used: the loop below looks for the row itself, because
        // it may have to pass over exempt profile rows.
        if (!files.ExistAllFiles(nPage, nSlot)) {
            // A profile slot whose profile is generated, or any profile slot of the
            // Cavik converter, may name a missing file; the check goes on past it.
            const bool bExempt2 =
                files.IsOptionSelected(2, 2) || files.IsOptionSelected(3, 2) || AppModel().ConverterInfo().eType == 9;
            for (int p = 1; p <= files.PagesTot(); ++p) {
                for (int s = 1; s <= 4; ++s) {
                    if (!files.IsSelected(p, s) || Platform::FileExists(files.GetFile(p, s))) continue;
                    if (s == 2 && bExempt2) continue;
                    // A path that names nothing, or nothing readable, is said as such.
                    const std::string sPath = files.GetFile(p, s);
                    // A ticked row with an empty path gets no box: the row is focused and
                    // m_bMessageShown stays false.
                    if (!sPath.empty()) {
                        // With an error code, exists answers false instead of throwing when the
                        // path cannot be examined; the text for a file not found is then chosen.
                        std::error_code ec;
                        std::string text = AppModel().GetToken(
                            std::filesystem::exists(sPath, ec) ? "MSG_FILE_NOT_READABLE" : "MSG_FILE_NOT_FOUND");
                        const auto at = text.find("{0}");
                        if (at != std::string::npos) text.replace(at, 3, sPath);
                        Platform::ShowMessage(text, Platform::MsgIcon::Exclamation);
                        m_bMessageShown = true;
                    }
                    return fail(p, s);
                }
            }
        }
        if (JobType() != jtRailDouble) {
            if (!files.IsSelected(1, 1)) return need(1, 1);
            return true;
        }
        // One of the two outer tracks is enough; page 2 is brought up when both are missing.
        if (!files.IsSelected(2, 1) && !files.IsSelected(3, 1)) return need(2, 1);
        // The option replaces this track's own profile, so it needs the other track's profile and
        // this track's superelevation. With the option on page 2, file (3, 2) ticked and (2, 4)
        // not, page 2 comes up at slot 4. Page 3 mirrors this.
        if (files.IsOptionSelected(2, 2)) {
            if (!files.IsSelected(3, 2)) return need(3, 2);
            if (!files.IsSelected(2, 4)) return need(2, 4);
        }
        if (files.IsOptionSelected(3, 2)) {
            if (!files.IsSelected(2, 2)) return need(2, 2);
            if (!files.IsSelected(3, 4)) return need(3, 4);
        }
        return true;
    } catch (...) {
        return false;
    }
}

// ---- result

bool clsWizard::IntroPageResult() {
    // Only the first entry records the state. A second entry without a leave would find the band
    // already hidden, and ExitPageResult would then keep it hidden. isHidden tells the band's own
    // state, even while its parent is not on screen.
    if (!m_bResultEntered) m_bResultBandWasVisible = !m_wizard.TitleBand()->isHidden();
    m_bResultEntered = true;
    m_wizard.TitleBand()->hide();
    ctlResult& result = m_wizard.ResultPage();
    // BuildSummary describes row 1 only where the page's plan file is ticked, so a job with the
    // left track alone opens on page 2.
    for (uint8_t p = 1; p <= 3; ++p) {
        if (!result.GetDescription(p, 1).isEmpty()) {
            result.ShowPage(p);
            break;
        }
    }
    return true;
}

bool clsWizard::ExitPageResult() {
    // A leave without an entry before it changes nothing, as no state was recorded.
    if (m_bResultEntered) m_wizard.TitleBand()->setVisible(m_bResultBandWasVisible);
    m_bResultEntered = false;
    return true;
}

// ---- stringline selection

bool clsWizard::IntroPageSelectStrLn() {
    ctlSelectStrLns& sel = m_wizard.SelectStrLnPage();
    const ctlFiles& files = m_wizard.FilesPage();
    sel.DeleteAllPages();
    const int32_t nJob = JobType();
    ctlRails& rails = *sel.GetRailsCtrl();
    if (nJob == jtRailSingle) {
        // A superelevation file stands in for the two rail stringlines, so the centreline chooser
        // alone is left; without it the page gets three choosers.
        const bool bCant = files.IsSelected(1, 4);
        sel.AddPage(Tok("FR_SEL_STRINGLINES"), bCant ? 1 : 3);
        if (files.IsSelected(1, 1)) {
            sel.ConfigCtrl(1, 1, Tok("FR_SEL_TRACK_CENTERLN"));
            if (!bCant) {
                sel.ConfigCtrl(1, 2, Tok("FR_SEL_RAIL_LEFT"), true);
                sel.ConfigCtrl(1, 3, Tok("FR_SEL_RAIL_RIGHT"), true);
            }
        }
        rails.SetNumberOfTrack(1);
        rails.SetTracksOn(1);
        rails.SetRailsOn(0);
    } else if (nJob == jtRailDouble) {
        uint8_t nCount[4] = {0, 0, 0, 0};
        nCount[1] = files.IsSelected(1, 1) ? 1 : 0;
        // A superelevation file leaves one chooser, a plan without it gives three (centre and both
        // rails), and neither gives none. The file in slot 4 is asked first, so a page with both
        // gets one.
        for (int p = 2; p <= 3; ++p) nCount[p] = files.IsSelected(p, 4) ? 1 : files.IsSelected(p, 1) ? 3 : 0;
        sel.AddPage(Tok("FR_SEL_TRACK_CENTERLN"), nCount[1]);
        sel.AddPage(Tok("FR_SEL_TRK_LEFT"), nCount[2]);
        sel.AddPage(Tok("FR_SEL_TRK_RIGHT"), nCount[3]);
        for (uint8_t n = 1; n <= 3; ++n) {
            if (files.IsSelected(n, 1)) sel.ConfigCtrl(n, 1, Tok("FR_SEL_TRACK_CENTERLN"));
            if (nCount[n] == 3) {
                sel.ConfigCtrl(n, 2, Tok("FR_SEL_RAIL_LEFT"), true);
                sel.ConfigCtrl(n, 3, Tok("FR_SEL_RAIL_RIGHT"), true);
            }
        }
        rails.SetNumberOfTrack(2);
        rails.SetTracksOn(0);
        rails.SetRailsOn(8);
    }
    // Page 1 is shown when no page has a ticked plan.
    uint8_t nShow = 1;
    for (uint8_t n = 1; n <= 3; ++n) {
        if (files.IsSelected(n, 1)) {
            nShow = n;
            break;
        }
    }
    sel.ShowPage(nShow);
    return true;
}

bool clsWizard::ExitPageSelectStrLn() {
    try {
        ctlSelectStrLns& sel = m_wizard.SelectStrLnPage();
        for (uint8_t n = 1; n <= sel.PagesTot(); ++n) {
            // This is a local copy, so the new selection counts only once it is handed back below.
            TStringLines strLns = CAligmentsDatas::GetAligmentStrLn(n);
            strLns.sSelection = sel.GetSelectedStrLnsIdx(n);
            // Also kept outside the store, because ExitPageExporting works the ticked layers into
            // the stored set of alignment 1.
            if (n == 1) m_sBaseSelection = strLns.sSelection;
            CAligmentsDatas::SetAligmentStrLn(n, strLns);
        }
        return true;
    } catch (...) {
        ReportCurrent("ExitPageSelectStrLn");
        return false;
    }
}
