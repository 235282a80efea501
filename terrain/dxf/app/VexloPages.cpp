/*
 * Exports a DXF drawing by layer in two ways: a wizard that writes surfaces as LandXML, and a
 * single dialog that writes points as text. In the wizard the file page makes the element page
 * read the drawing, the element page writes the output when the user goes on from it, and the
 * completion page shows the face counts which that export left behind. The pages reach each other
 * through plain pointers that VexloSheet sets up. The dialog needs Initialise before it is shown,
 * and exports from accept.
 */
#include "terrain/dxf/app/VexloPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "terrain/dxf/Exporter.h"
#include "terrain/dxf/LandXmlExporter.h"
#include "terrain/dxf/app/CVexloApp.h"

namespace Vexlo {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// ------------------------------------------------------------------ welcome

CW97PageWellcome::CW97PageWellcome(QWidget* parent)
    : CW97WellcomePage({.heading = "Wellcome to the PLA Import Wizard",
                        .intro = "This wizard helps you import DXF files",
                        .tasks = "You will perform the follow task:\n\n - Select the DXF wih elements to import.\n\n "
                                 "- Select the layers to import.",
                        .pageTitleKey = "IDS_DESCRIPTION_DTM",
                        .headingKey = "IDS_WELLCOME_1_DTM",
                        .introKey = "IDS_WELLCOME_2_DTM",
                        .tasksKey = "IDS_WELLCOME_3_DTM"},
                       parent) {}

// --------------------------------------------------------------------- file

CW97PageSelectFile::CW97PageSelectFile(CW97PageSelectEntities* elementPage, QWidget* parent)
    : CW97FilePage({.caption = "DXF filename",
                    .hint = " Press \"%1\" for read elements in DXF file",
                    .subtitle = "Choose the DXF drawing that holds the terrain model.",
                    .pageTitleKey = "IDS_WELLCOME_0_DTM",
                    .hintKey = "IDS_FILE_4_DTM",
                    .browseFilter = "Dxf files (*.dxf)|*.dxf|All files (*.*)|*.*||",
                    .browseFileName = "*.dxf"},
                   parent),
      elements(elementPage) {}

bool CW97PageSelectFile::validatePage() {
    if (!CheckInputFile(FilePath())) return false;
    // ReadDrawing clears the flag on success, so the element page's initializePage, which runs
    // next, does not read the same file again.
    elements->needsReading = true;
    // A drawing that cannot be read keeps the user here, not on an empty
    // layer page with only Back.
    return elements->ReadDrawing(FilePath());
}

// ----------------------------------------------------------------- elements

CW97PageSelectEntities::CW97PageSelectEntities(const CCommandLineInfoEx& cmd, QWidget* parent)
    : CW97Page(false, parent), commandLine(cmd) {
    // commandLine is held as a reference and read later, in validatePage, so the caller's object
    // must outlive the page. The labels and the combo box get their parent from the layout.
    listCaption = new QLabel("Select the layers to export");
    layerList = new CCatListBox(this, true);
    unitCaption = new QLabel("Linear units of DXF file:");
    unitCombo = new QComboBox;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listCaption);
    layout->addWidget(layerList, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(unitCaption);
    row->addWidget(unitCombo, 1);
    layout->addLayout(row);
    setTitle("Select layers");
    setSubTitle("Tick the layers whose 3D faces become surfaces.");
    SetPageTitleKey("IDS_WELLCOME_0_DTM");
    SetHeaderKeys("IDS_ELEMENTS_1", "IDS_ELEMENTS_2_DTM");
    // Without an application object the members keep their empty strings and zeros; the defaults
    // named here apply only when there is one.
    if (CVexloApp* app = CVexloApp::Instance()) {
        pointPrefix = app->GetProfileString("PointID", "@DXF_");
        linePrefix = app->GetProfileString("LineID", "@Line_");
        blockPrefix = app->GetProfileString("BlockID", "@Blk_");
        excludeHeight = app->GetProfileString("ExcludeHeight", "");
        switchEasting = app->GetProfileInt("SwitchEasting", 0);
        switchNorthing = app->GetProfileInt("SwitchNorthing", 0);
        writeVertex = app->GetProfileInt("WriteVertex", 0);
        cvtWhiteToBlack = app->GetProfileInt("CvtWhiteToBlack", 0);
    }
}

// Only writes; the constructor does the reading. The values go back as they were read or
// defaulted, since no method of the page changes them in between.
void CW97PageSelectEntities::ExchangeProfile() {
    CVexloApp* app = CVexloApp::Instance();
    if (!app) return;
    app->WriteProfileString("PointID", pointPrefix);
    app->WriteProfileString("LineID", linePrefix);
    app->WriteProfileString("BlockID", blockPrefix);
    app->WriteProfileString("ExcludeHeight", excludeHeight);
    app->WriteProfileInt("SwitchEasting", switchEasting);
    app->WriteProfileInt("SwitchNorthing", switchNorthing);
    app->WriteProfileInt("WriteVertex", writeVertex);
    app->WriteProfileInt("CvtWhiteToBlack", cvtWhiteToBlack);
}

void CW97PageSelectEntities::initializePage() {
    // QWizard calls this each time the page is entered with Next. Without the flag every visit
    // would add three more items to the combo box and throw away the chosen unit.
    if (!textsSet) {
        textsSet = true;
        SetTextKey(listCaption, "IDS_ELEMENTS_3");
        SetTextKey(unitCaption, "IDS_ELM_UNITS");
        // Items the language file has no text for stay empty.
        unitCombo->addItem(Q(LngGetText("IDS_ELEMENTS_8", "")));
        unitCombo->addItem(Q(LngGetText("IDS_ELEMENTS_9", "")));
        unitCombo->addItem(Q(LngGetText("IDS_ELEMENTS_10", "")));
        unitCombo->setCurrentIndex(0);
        ExchangeProfile();
    }
    if (needsReading) ReadDrawing(filePage ? filePage->FilePath() : std::string());
}

bool CW97PageSelectEntities::ReadDrawing(const std::string& path) {
    needsReading = false;
    bool read = false;
    {
        CWaitCursor wait;
        reader.Clear();
        reader.SetKindsRead(DTM);
        read = reader.Read(path);
        layerList->EnableCheckBoxes(true);
        // The list is emptied after a failed read too, so no layers of an earlier drawing remain
        // and isComplete turns false.
        layerList->ResetContent();
        if (read) {
            layerList->AddItems("DTM", reader.CollectLayers(DTM), 1);
        }
        for (int i = 0; i < layerList->CategoryCount(); ++i)
            layerList->ExpandCategory(*layerList->CategoryName(i), true);
    }
    // QWizard asks isComplete again on this signal; without it the Next button would keep the
    // state it had for the earlier drawing.
    emit completeChanged();
    if (!read) {
        // Set again so that initializePage tries the read anew instead of taking the empty list as
        // the result.
        needsReading = true;
        ShowWarning(LngGetText("IDS_E_READ", "The DXF file could not be read:") + "\n" + path + "\n" +
                    reader.ErrorText());
    } else if (layerList->CategoryCount() == 0) {
        ShowWarning(LngGetText("IDS_E_NOT_ELEMENTS", "The DXF file holds no elements to import."));
    }
    return read;
}

// Counts categories, not ticks, so the answer changes when ReadDrawing refills the list and not
// when the user ticks a layer.
bool CW97PageSelectEntities::isComplete() const { return layerList->CategoryCount() > 0; }

// Runs when the user presses Next, and is where the LandXML file is written, from the data the
// reader still holds; the drawing is not read again. Returning false keeps the user on the page
// for another try, so the completion page is reached only after a good export.
bool CW97PageSelectEntities::validatePage() {
    ExchangeProfile();
    ExportSettings settings;
    const int n = layerList->ItemCount("DTM");
    settings.layers.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        if (layerList->ItemState("DTM", i) == 1) settings.layers[*layerList->ItemText("DTM", i)] |= DTM;
    settings.pointPrefix = pointPrefix;
    settings.linePrefix = linePrefix;
    settings.blockPrefix = blockPrefix;

    const std::string output = AskLandXmlPath(commandLine.Value("o"));
    // Without an output path the page stays as it is and nothing is written.
    if (output.empty()) return false;
    settings.outputPath = output;
    // The cases follow the order in which initializePage adds the items, so a change there must be
    // matched here. With no selection the index is -1 and the unit code keeps the value that
    // ExportSettings starts with.
    switch (unitCombo->currentIndex()) {
        case 0:
            settings.unitCode = 4;
            break;
        case 1:
            settings.unitCode = 1;
            break;
        case 2:
            settings.unitCode = 2;
            break;
        default:
            break;
    }
    DXF::LandXmlExporter exporter;
    bool ok = false;
    {
        CWaitCursor wait;
        // Export runs only when Open has succeeded; a failure of either ends in the warning below.
        ok = exporter.Open(settings) && exporter.Export(reader);
    }
    if (!ok) {
        ShowWarning(LngGetText("IDS_E_WRITE_XML", "The LandXML file could not be written:") + "\n" + output + "\n" +
                    exporter.ErrorText());
        return false;
    }
    // Reached only after a good export, so a failed one leaves the earlier counts alone. They
    // start from zero because the page can be passed more than once and the loop adds to them.
    facesWritten = 0;
    facesSkipped = 0;
    for (const auto& d : reader.dtms) {
        // Only ticked layers count. Two ticked layers with 120 and 30 faces, and 2 and 1 skipped,
        // give 150 and 3, whatever an unticked third layer holds.
        if (!(settings.layers.Bits(d.Layer()) & DTM)) continue;
        facesWritten += d.FaceCount();
        facesSkipped += d.skippedFaces;
    }
    return true;
}

// --------------------------------------------------------------- completion

CW97PageCompletion::CW97PageCompletion(const CW97PageSelectEntities* elementPage, QWidget* parent)
    : CW97CompletionPage({.heading = "Completion the DTM Import Wizard",
                          .done = "You have successfully completed the DTM Import Wizard.",
                          .pageTitleKey = "IDS_WELLCOME_0_DTM",
                          .headingKey = "IDS_COMPLETION_1_DTM",
                          .doneKey = "IDS_COMPLETION_2_DTM"},
                         parent),
      elements(elementPage) {}

void CW97PageCompletion::initializePage() {
    CW97CompletionPage::initializePage();
    QString text =
        Q(LngGetText("IDS_COMPLETION_3_DTM", "Faces written: %1. Faces skipped for coinciding corners: %2."));
    // Each arg() fills the lowest-numbered marker still left, so the order of the calls matters:
    // counts of 150 and 3 put 150 at %1 and 3 at %2. The casts settle the overload whatever type
    // std::size_t is on the platform.
    text =
        text.arg(static_cast<qulonglong>(elements->facesWritten)).arg(static_cast<qulonglong>(elements->facesSkipped));
    summary->setText(text);
}

// -------------------------------------------------------------------- sheet

VexloSheet::VexloSheet(const CCommandLineInfoEx& commandLine, QWidget* parent)
    : CW97PropertySheet("DXF Import Wizard", parent) {
    // The file page and the element page refer to each other, so the element page is made first
    // and learns of the file page through SetFilePage. AddPage gives the pages to the wizard,
    // which owns them and shows them in the order they were added.
    welcome = new CW97PageWellcome;
    elementPage = new CW97PageSelectEntities(commandLine);
    filePage = new CW97PageSelectFile(elementPage);
    elementPage->SetFilePage(filePage);
    completion = new CW97PageCompletion(elementPage);
    AddPage(welcome);
    // Kept because Run passes this id to RunWizard.
    filePageId = AddPage(filePage);
    AddPage(elementPage);
    AddPage(completion);
}

// ------------------------------------------------------------- points mode

CConstructionDataManagement::CConstructionDataManagement(std::string dxf, std::string output, QWidget* parent)
    : QDialog(parent), dxfPath(std::move(dxf)), outputPath(std::move(output)) {
    setWindowTitle("DXF Importer");
    listCaption = new QLabel("Select the layers to export");
    layerList = new CCatListBox(this, true);
    pointsOfLines = new QCheckBox("Start- and endpoints of lines");
    auto* buttons = new QDialogButtonBox;
    okButton = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    cancelButton = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    okButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listCaption);
    layout->addWidget(layerList, 1);
    layout->addWidget(pointsOfLines);
    layout->addWidget(buttons);
    // accept is virtual, so although the base class is named here, OK reaches the accept of this
    // class, which exports before it closes the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setWindowIcon(QIcon(CW97PropertySheet::HeaderPicture()));
    resize(360, 380);
}

bool CConstructionDataManagement::Initialise() {
    CW97Page::SetTextKey(listCaption, "IDS_ELEMENTS_3");
    CW97Page::SetTextKey(pointsOfLines, "IDS_CDM_PTONLINES");
    CW97Page::SetTextKey(okButton, "IDS_OK");
    CW97Page::SetTextKey(cancelButton, "IDS_CANCEL");
    setWindowTitle(Q(LngGetText("IDS_CDM_TITLE", "DXF Importer")));
    {
        CWaitCursor wait;
        reader.Clear();
        // Faces are left out: this mode lists and exports just these four kinds, and accept works
        // on what is read here.
        reader.SetKindsRead(POINTS | LINES | POLYLINES | BLOCKS);
        if (!reader.Read(dxfPath)) {
            ShowWarning(LngGetText("IDS_E_READ", "The DXF file could not be read:") + "\n" + dxfPath + "\n" +
                        reader.ErrorText());
            return false;
        }
        layerList->EnableCheckBoxes(true);
        layerList->ResetContent();
        const std::pair<const char*, std::uint32_t> categories[] = {
            {"POINTS", POINTS}, {"LINES", LINES}, {"POLYLINES", POLYLINES}, {"BLOCKS", BLOCKS}};
        for (const auto& [name, kind] : categories) {
            layerList->AddItems(name, reader.CollectLayers(kind), 1);
        }
        for (int i = 0; i < layerList->CategoryCount(); ++i)
            layerList->ExpandCategory(*layerList->CategoryName(i), true);
    }
    // A drawing that reads well but has nothing to list is not a refusal: after the warning the
    // result is still true and the caller shows the dialog.
    if (layerList->CategoryCount() == 0)
        ShowWarning(LngGetText("IDS_E_NOT_ELEMENTS", "The DXF file holds no elements to import."));
    return true;
}

// Turns the ticks into bits per layer, writes the points file from the drawing that Initialise
// read, and records the outcome for ExportError before closing.
void CConstructionDataManagement::accept() {
    ExportSettings settings;
    const bool ends = pointsOfLines->isChecked();
    for (int c = 0; c < layerList->CategoryCount(); ++c) {
        const std::string name = *layerList->CategoryName(c);
        std::uint32_t bits = 0;
        // The order of the tests counts: "POLYLINES" contains "LINES", so it has to come first, or
        // polylines would be exported as lines.
        if (name.find("POINTS") != std::string::npos)
            bits = POINTS;
        else if (name.find("BLOCKS") != std::string::npos)
            bits = BLOCKS;
        else if (name.find("POLYLINES") != std::string::npos)
            bits = POLYLINES | (ends ? ENDPOINTS : 0u);
        else if (name.find("LINES") != std::string::npos)
            bits = LINES | (ends ? ENDPOINTS : 0u);
        const int n = layerList->ItemCount(name);
        // The bits of a layer add up over the categories. One ticked under both POINTS and LINES,
        // with the endpoints box checked, ends with POINTS | LINES | ENDPOINTS.
        for (int i = 0; i < n; ++i)
            if (layerList->ItemState(name, i) == 1) settings.layers[*layerList->ItemText(name, i)] |= bits;
    }
    settings.outputPath = outputPath;
    settings.pointPrefix = "Pt";
    settings.blockPrefix = "Pt";
    DXF::PointsAsciiExporter exporter;
    exporter.SetAttributeTags(LngGetText("IDS_CDM_PTID"), LngGetText("IDS_CDM_CODE"), LngGetText("IDS_CDM_HEIGHT"));
    const bool ok = exporter.Open(settings) && exporter.Export(reader);
    // A failed export must never leave 0 here, since that stands for success: the exporter's own
    // system code is used, or 29 when it has none.
    exportError = ok ? 0 : (exporter.SystemError() ? exporter.SystemError() : 29);
    if (!ok)
        ShowWarning(LngGetText("IDS_E_WRITE_POINTS", "The points file could not be written:") + "\n" + outputPath +
                    "\n" + exporter.ErrorText());
    // Also called after a failed export. RunPointsMode takes ExportError only from an accepted
    // dialog; with any other result it would report kExitCancelled and the error code would be
    // lost.
    QDialog::accept();
}

}  // namespace Vexlo
