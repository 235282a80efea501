#include "framework/pages/ctlFiles.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "framework/pages/PageButtons.h"
#include "framework/pages/PagesText.h"
#include "framework/pages/ctlJobType.h"
#include "framework/pages/ctlRails.h"
#include "framework/pages/ctlSelectFilename.h"
#include "platform/FileSystem.h"
#include "platform/SystemValues.h"
#include "platform/Ui.h"

namespace {
constexpr const char* kApplication = "KestrunFormats";
constexpr const char* kSection = "Files";

std::string FileKey(int nPage, int nFile) { return "Page" + std::to_string(nPage) + "File" + std::to_string(nFile); }
}  // namespace

const char* ctlFiles::TovinProgram() {
#ifdef _WIN32
    return "Tovin.exe";
#else
    return "Tovin";
#endif
}

const char* ctlFiles::UlmarProgram() {
#ifdef _WIN32
    return "Ulmar.exe";
#else
    return "Ulmar";
#endif
}

ctlFiles::ctlFiles(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlFiles");
    frFiles = new QGroupBox("Files", this);
    frFiles->setObjectName("frFiles");
    for (int i = 0; i < 4; ++i) {
        ctlSelectFile[i] = new ctlSelectFilename(frFiles);
        ctlSelectFile[i]->setObjectName(QString("ctlSelectFile(%1)").arg(i));
        ctlSelectFile[i]->SetFileTitle(QString());
        ctlSelectFile[i]->hide();
        connect(ctlSelectFile[i], &ctlSelectFilename::Click, this, [this, i](int n) { OnRowClick(i + 1, n); });
    }
    m_optionGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        OptionVt[i] = new QRadioButton(frFiles);
        OptionVt[i]->setObjectName(QString("OptionVt(%1)").arg(i + 1));
        OptionVt[i]->setEnabled(false);
        m_optionGroup->addButton(OptionVt[i], i + 1);
    }
    OptionVt[0]->setChecked(true);
    lblRailVtDef = new QLabel("Vertical definition for:", frFiles);
    lblRailVtDef->setObjectName("lblRailVtDef");
    lblRailVtDef->setEnabled(false);
    cmbRailVtDef = new QComboBox(frFiles);
    cmbRailVtDef->setObjectName("cmbRailVtDef");
    cmbRailVtDef->setEnabled(false);
    cmbRailVtDef->setFixedWidth(177);
    LabelInfo = new QLabel(frFiles);
    LabelInfo->setObjectName("LabelInfo");
    LabelInfo->setWordWrap(true);
    LabelInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ctlRails1 = new ctlRails(frFiles);
    ctlRails1->setObjectName("ctlRails1");
    ctlRails1->setFixedSize(297, 41);
    Pages::MakePageButtons(frFiles, cmdPage, lblPage);

    auto* col = new QVBoxLayout(frFiles);
    col->setSpacing(6);
    col->addWidget(ctlSelectFile[0]);
    col->addWidget(ctlSelectFile[1]);
    auto* subOptions = new QVBoxLayout;
    subOptions->setContentsMargins(24, 0, 0, 0);
    subOptions->setSpacing(2);
    subOptions->addWidget(OptionVt[0]);
    subOptions->addWidget(OptionVt[1]);
    col->addLayout(subOptions);
    auto* vtDef = new QHBoxLayout;
    vtDef->setContentsMargins(16, 0, 0, 0);
    vtDef->addWidget(lblRailVtDef);
    vtDef->addWidget(cmbRailVtDef);
    vtDef->addStretch(1);
    col->addLayout(vtDef);
    col->addWidget(LabelInfo);
    col->addWidget(ctlSelectFile[2]);
    col->addWidget(ctlSelectFile[3]);
    col->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ctlRails1);
    bottom->addStretch(1);
    bottom->addWidget(cmdPage[1], 0, Qt::AlignBottom);
    bottom->addWidget(lblPage, 0, Qt::AlignBottom);
    bottom->addWidget(cmdPage[0], 0, Qt::AlignBottom);
    col->addLayout(bottom);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frFiles);

    connect(cmdPage[0], &QPushButton::clicked, this, &ctlFiles::NextPage);
    connect(cmdPage[1], &QPushButton::clicked, this, &ctlFiles::PreviousPage);
    connect(qApp, &QApplication::focusChanged, this, &ctlFiles::OnFocusChanged);
    DeleteAllPages();
}

void ctlFiles::SetJobTypePage(const ctlJobType* page) {
    m_jobType = [page] { return page->JobType(); };
}

int32_t ctlFiles::JobType() const { return m_jobType ? m_jobType() : 0; }

void ctlFiles::DeleteAllPages() {
    m_pages.clear();
    m_nShown = 1;
    lblRailVtDef->hide();
    cmbRailVtDef->hide();
    OptionVt[0]->hide();
    OptionVt[1]->hide();
    LabelInfo->hide();
    for (QWidget* w :
         {static_cast<QWidget*>(cmdPage[0]), static_cast<QWidget*>(cmdPage[1]), static_cast<QWidget*>(lblPage)})
        w->hide();
}

void ctlFiles::AddPage(const QString& sTitle) {
    if (m_pages.size() >= 255) return;
    TFilePage page;
    page.sTitle = sTitle;
    m_pages.push_back(page);
    const bool several = m_pages.size() > 1;
    cmdPage[0]->setVisible(several);
    cmdPage[1]->setVisible(several);
    lblPage->setVisible(several);
}

void ctlFiles::ConfigFile(uint8_t nPage, uint8_t nFile, const QString& sDescription, const QString& sFilter,
                          const QString& sEditCmd) {
    if (!Valid(nPage, nFile)) return;
    TFileSlot& slot = m_pages[nPage - 1].aSlots[nFile - 1];
    slot.sDescription = sDescription;
    slot.sFilter = sFilter;
    slot.sEditCmd = sEditCmd;
    slot.sFilterIndex = QString::number(GetDefaultFilterIndex(nFile));
}

void ctlFiles::ConfigOption(uint8_t nPage, uint8_t nFile, const QString& sCaption, bool bValue) {
    if (!Valid(nPage, nFile)) return;
    TFileSlot& slot = m_pages[nPage - 1].aSlots[nFile - 1];
    slot.sOptionCaption = sCaption;
    slot.bOptionShown = !sCaption.isEmpty();
    slot.bOptionValue = bValue;
    slot.nVtSubOption = 1;
}

void ctlFiles::SetDefaultFilterIndex(uint8_t nFile, double dIndex) {
    if (nFile < 1 || nFile > 4 || !std::isfinite(dIndex)) return;
    const double r = std::nearbyint(dIndex);
    if (r < -32768 || r > 32767) return;
    m_defaultFilterIndex[nFile - 1] = static_cast<int16_t>(r);
}

int16_t ctlFiles::GetDefaultFilterIndex(uint8_t nFile) const {
    return nFile >= 1 && nFile <= 4 ? m_defaultFilterIndex[nFile - 1] : 0;
}

void ctlFiles::SaveShownPage() {
    if (!ValidPage(m_nShown)) return;
    TFilePage& page = m_pages[m_nShown - 1];
    for (int s = 0; s < 4; ++s) {
        TFileSlot& slot = page.aSlots[s];
        if (slot.sDescription.isEmpty()) continue;
        const ctlSelectFilename* row = ctlSelectFile[s];
        slot.bChecked = row->Checked();
        slot.sFile = row->Filename();
        slot.bOptionValue = row->OptionValue();
        slot.nVtDef = VtDefAlignment();
        slot.nVtSubOption = OptionVt[0]->isChecked() ? 1 : 2;
    }
}

void ctlFiles::DisplayPage(uint8_t n, bool bSaveFirst) {
    if (bSaveFirst) SaveShownPage();
    m_nShown = n;
    TFilePage& page = m_pages[n - 1];
    frFiles->setTitle(page.sTitle);
    for (int s = 0; s < 4; ++s) {
        ctlSelectFilename* row = ctlSelectFile[s];
        // Copied: the rows' events may rewrite the stored page meanwhile.
        const TFileSlot slot = page.aSlots[s];
        if (slot.sDescription.isEmpty()) {
            row->hide();
            continue;
        }
        row->show();
        row->SetFileTitle(slot.sDescription);
        row->SetFilename(slot.sFile);
        row->SetFilter(slot.sFilter);
        row->SetFilterIndex(static_cast<int16_t>(slot.sFilterIndex.toInt()));
        // The editor is chosen when the button is pressed, by the job type then.
        row->SetEditProgram({}, {});
        row->SetEditCmd(slot.sEditCmd);
        row->EditButton()->setToolTip(EditorTip());
        row->SetChecked(slot.bChecked);
        row->SetShowOption(slot.bOptionShown);
        row->SetOptionValue(slot.bOptionValue);
        row->SetOptionCaption(slot.sOptionCaption);
    }
    const TFileSlot& slot2 = page.aSlots[1];
    if (n == 1) cmbRailVtDef->setCurrentIndex(slot2.nVtDef < cmbRailVtDef->count() ? slot2.nVtDef : -1);
    OptionVt[slot2.nVtSubOption == 1 ? 0 : 1]->setChecked(true);

    if (n == 1) {
        ctlRails1->SetTracksOn(0);
        ctlRails1->SetRailsOn(8);
    } else if (n == 2) {
        ctlRails1->SetTracksOn(1);
        ctlRails1->SetRailsOn(2);
        ctlSelectFile[3]->show();
    } else if (n == 3) {
        ctlRails1->SetTracksOn(2);
        ctlRails1->SetRailsOn(32);
        ctlSelectFile[3]->show();
    }

    Pages::ShowPageCounter(cmdPage, lblPage, n, m_pages.size());

    const bool doubleTrack = JobType() == 3;
    LabelInfo->setVisible(doubleTrack && n == 1);
    lblRailVtDef->setVisible(doubleTrack && n == 1);
    cmbRailVtDef->setVisible(doubleTrack && n == 1);
    if (doubleTrack) {
        const char* tokens[2] = {nullptr, nullptr};
        bool visible = false;
        if (n == 1) {
            tokens[0] = "LBL_USE_VT_PRJ";
            tokens[1] = "LBL_USE_VT_INT";
            visible = true;
        } else if (n == 2) {
            tokens[0] = "LBL_USE_VT_RAIL_PR";
            tokens[1] = "LBL_USE_VT_RAIL_IR";
            visible = page.aSlots[1].bOptionShown;
        } else if (n == 3) {
            tokens[0] = "LBL_USE_VT_RAIL_PL";
            tokens[1] = "LBL_USE_VT_RAIL_IL";
            visible = page.aSlots[1].bOptionShown;
        }
        for (int i = 0; i < 2; ++i) {
            if (tokens[i]) OptionVt[i]->setText(Pages::Tok(tokens[i]));
            OptionVt[i]->setVisible(visible);
        }
    }
    // The rows raise events only where a state changed, so a page whose ticks
    // equal the page shown before would keep that page's enabled states (and a
    // row left disabled drops its tick at the next save): both rules run for
    // the page now shown.
    OnOptionClick();
    ApplyEnablingRules();
}

void ctlFiles::ApplyEnablingRules() {
    ctlSelectFilename** row = ctlSelectFile.data();
    if (JobType() == 3 && m_nShown != 1 && IsOptionSelected(1, 2)) {
        row[1]->SetEnabled(false);
        OptionVt[0]->setEnabled(false);
        OptionVt[1]->setEnabled(false);
        row[2]->SetEnabled(row[0]->Checked());
    } else {
        row[1]->SetEnabled(row[0]->Checked());
        row[2]->SetEnabled(row[1]->Checked());
    }
    row[3]->SetEnabled(row[2]->Enabled());
    // One alignment file read as stringlines: the cant file follows it.
    if (Pages::FilesToRead() & 8) row[3]->SetEnabled(row[0]->Checked());
}

void ctlFiles::OnRowClick(int nSlot, int nControl) {
    if (nControl == 1) {
        ApplyEnablingRules();
    } else if (nControl == 4) {
        BuildEditorCommand(nSlot);
    } else if (nControl == 5 && nSlot == 2) {
        OnOptionClick();
    }
}

void ctlFiles::OnOptionClick() {
    const bool ticked = ctlSelectFile[1]->OptionValue();
    if (m_nShown == 1) {
        lblRailVtDef->setEnabled(ticked);
        cmbRailVtDef->setEnabled(ticked);
    } else if (m_nShown == 2 && m_pages.size() >= 3) {
        m_pages[2].aSlots[1].bOptionShown = !ticked;
    } else if (m_nShown == 3 && m_pages.size() >= 2) {
        m_pages[1].aSlots[1].bOptionShown = !ticked;
    }
    if (JobType() == 3) {
        for (QRadioButton* b : OptionVt) {
            b->setVisible(ctlSelectFile[1]->ShowOption());
            b->setEnabled(ticked);
        }
    }
}

QString ctlFiles::EditorTip() const {
    switch (JobType()) {
        case 1:
            return Pages::Tok("T_EDIT_TUNNEL");
        case 2:
        case 3:
            return Pages::Tok("T_EDIT_CANT");
        default:
            return QString();
    }
}

void ctlFiles::BuildEditorCommand(int nSlot) {
    const std::filesystem::path dir = m_programDir.empty() ? Platform::ProgramDir() : m_programDir;
    std::filesystem::path program;
    std::vector<std::string> args;
    switch (JobType()) {
        case 1:
            program = dir / TovinProgram();
            args = {"-l"};
            break;
        case 2:
            program = dir / UlmarProgram();
            args = {"-s", "-l"};
            break;
        case 3: {
            program = dir / UlmarProgram();
            const bool other = (m_pages.size() >= 2 && m_pages[1].aSlots[1].bOptionValue) ||
                               (m_pages.size() >= 3 && m_pages[2].aSlots[1].bOptionValue);
            args.push_back(ctlSelectFile[1]->OptionValue() || other ? "-d1" : "-d");
            if (IsSelected(1, 1) && IsSelected(1, 2)) args.push_back("-c");
            args.push_back("-l");
            break;
        }
        default:
            return;
    }
    ctlSelectFilename* row = ctlSelectFile[nSlot - 1];
    row->SetEditProgram(program, args);
    std::string text = program.string();
    for (const std::string& a : args) text += " " + a;
    row->SetEditCmd(Pages::Q(text));
}

void ctlFiles::ShowPage(uint8_t nPage) {
    if (!ValidPage(nPage)) return;
    if (nPage == 1) {
        for (size_t p = 0; p < m_pages.size(); ++p) {
            const std::string v =
                Platform::Settings().Get(kApplication, kSection, FileKey(static_cast<int>(p + 1), 2) + "Option", "1");
            m_pages[p].aSlots[1].nVtSubOption = v == "1" ? 1 : 2;
        }
    }
    DisplayPage(nPage, nPage != 1);
}

void ctlFiles::NextPage() {
    if (m_nShown >= m_pages.size()) return;
    DisplayPage(static_cast<uint8_t>(m_nShown + 1), true);
}

void ctlFiles::PreviousPage() {
    if (m_nShown <= 1) return;
    DisplayPage(static_cast<uint8_t>(m_nShown - 1), true);
}

bool ctlFiles::ExistAllFiles(uint8_t& nPage, uint8_t& nFile) {
    SaveShownPage();
    nPage = 0;
    nFile = 0;
    for (size_t p = 0; p < m_pages.size(); ++p) {
        for (int s = 0; s < 4; ++s) {
            const TFileSlot& slot = m_pages[p].aSlots[s];
            if (slot.bChecked && !Platform::FileExists(std::filesystem::path(Pages::S(slot.sFile)))) {
                nPage = static_cast<uint8_t>(p + 1);
                nFile = static_cast<uint8_t>(s + 1);
                return false;
            }
        }
    }
    return true;
}

void ctlFiles::SetFocusTo(uint8_t nPage, uint8_t nFile) {
    if (!Valid(nPage, nFile)) return;
    DisplayPage(nPage, true);
    ctlSelectFilename* row = ctlSelectFile[nFile - 1];
    if (!row->isHidden() && row->Enabled()) row->FileBox()->setFocus();
}

bool ctlFiles::IsSelected(int16_t nPage, int16_t nFile) const {
    return Valid(nPage, nFile) && m_pages[nPage - 1].aSlots[nFile - 1].bChecked;
}

bool ctlFiles::IsOptionSelected(int16_t nPage, int16_t nFile) const {
    if (!Valid(nPage, nFile)) return false;
    const TFileSlot& slot = m_pages[nPage - 1].aSlots[nFile - 1];
    return !slot.sDescription.isEmpty() && slot.bOptionShown && slot.bOptionValue && slot.bChecked;
}

bool ctlFiles::IsVtSubOptionSelected(int16_t nPage, int16_t nSubOption) const {
    if (!ValidPage(nPage)) return false;
    return IsOptionSelected(nPage, 2) && m_pages[nPage - 1].aSlots[1].nVtSubOption == nSubOption;
}

std::string ctlFiles::GetFile(int16_t nPage, int16_t nFile) const {
    return Valid(nPage, nFile) ? Pages::S(m_pages[nPage - 1].aSlots[nFile - 1].sFile) : std::string();
}

std::string ctlFiles::GetName(int16_t nPage, int16_t nFile) const {
    return Valid(nPage, nFile) ? Pages::GetFileTitle(GetFile(nPage, nFile)) : std::string();
}

QString ctlFiles::PageTitle(int16_t nPage) const { return ValidPage(nPage) ? m_pages[nPage - 1].sTitle : QString(); }

QString ctlFiles::SlotCaption(int16_t nPage, int16_t nFile) const {
    return Valid(nPage, nFile) ? m_pages[nPage - 1].aSlots[nFile - 1].sDescription : QString();
}

bool ctlFiles::AnySelected() const {
    for (const TFilePage& page : m_pages)
        for (const TFileSlot& slot : page.aSlots)
            if (slot.bChecked && !slot.sDescription.isEmpty()) return true;
    return false;
}

std::string ctlFiles::GetFilterIndex(int16_t nPage, int16_t nFile) const {
    return Valid(nPage, nFile) ? Pages::S(m_pages[nPage - 1].aSlots[nFile - 1].sFilterIndex) : std::string();
}

int16_t ctlFiles::VtDefAlignment() const {
    const int i = cmbRailVtDef->currentIndex();
    return static_cast<int16_t>(i < 0 ? 0 : i);
}

bool ctlFiles::OptionShown(uint8_t nPage, uint8_t nFile) const {
    return Valid(nPage, nFile) && m_pages[nPage - 1].aSlots[nFile - 1].bOptionShown;
}

void ctlFiles::UpdateText() {
    LabelInfo->setText(Pages::Tok("CMD_DBLTRACKINFO"));
    lblRailVtDef->setText(Pages::Tok("LBL_RAIL_VT_OPT"));
    const QSignalBlocker block(cmbRailVtDef);
    cmbRailVtDef->clear();
    cmbRailVtDef->addItem(Pages::Tok("OPT_RAIL_AXISPLATFORM"), 0);
    cmbRailVtDef->addItem(Pages::Tok("OPT_RAIL_LOW"), 1);
    cmbRailVtDef->addItem(Pages::Tok("OPT_RAIL_HIGH"), 2);
    cmbRailVtDef->setCurrentIndex(0);
}

void ctlFiles::ExitFocus() {
    if (!ValidPage(m_nShown)) return;
    SaveShownPage();
    TFilePage& shown = m_pages[m_nShown - 1];
    for (int s = 0; s < 4; ++s) shown.aSlots[s].sFilterIndex = QString::number(ctlSelectFile[s]->FilterIndex());
    Platform::ISettings& settings = Platform::Settings();
    for (size_t p = 0; p < m_pages.size(); ++p) {
        for (int s = 0; s < 4; ++s) {
            const TFileSlot& slot = m_pages[p].aSlots[s];
            if (!slot.bChecked) continue;
            const std::string key = FileKey(static_cast<int>(p + 1), s + 1);
            settings.Save(kApplication, kSection, key, Pages::S(slot.sFile));
            if (s == 1) settings.Save(kApplication, kSection, key + "Option", slot.nVtSubOption == 1 ? "1" : "2");
        }
    }
}

void ctlFiles::OnFocusChanged(QWidget* oldW, QWidget* newW) {
    if (oldW && newW && isAncestorOf(oldW) && !isAncestorOf(newW)) ExitFocus();
}

QString ctlFiles::PageCounter() const { return lblPage->text(); }
QString ctlFiles::Caption() const { return frFiles->title(); }
