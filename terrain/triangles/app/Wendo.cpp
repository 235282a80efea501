#include "terrain/triangles/app/Wendo.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "framework/core/Intro.h"
#include "platform/Ui.h"
#include "terrain/dxf/app/CCommandLineInfoEx.h"
#include "terrain/dxf/app/CVexloApp.h"

namespace Wendo {

namespace {
constexpr int kFormatDtm = 16;

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string TextOr(const char* key, const char* english) {
    const std::string t = LngGetText(key);
    return t.empty() ? english : t;
}

void Say(const std::string& text, Platform::MsgIcon icon = Platform::MsgIcon::Exclamation) {
    Platform::ShowMessage(text, icon, Platform::MsgButtons::OK);
}

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

// ------------------------------------------------------------------ welcome

CW97PageWellcome::CW97PageWellcome(QWidget* parent) : CW97Page(true, parent) {
    heading = new QLabel("Welcome to the Vorda (DTM) Converter Wizard");
    intro = new QLabel("This wizard helps you import Vorda (DTM) files");
    tasks = new QLabel("You will perform the follow task:\n\n - Select the Vorda wih triangles to import.\n\n ");
    dontShowAgain = new QCheckBox("Do not show this Wellcome page again");
    intro->setWordWrap(true);
    tasks->setWordWrap(true);
    MakeHeading(heading);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(12);
    layout->addWidget(intro);
    layout->addSpacing(8);
    layout->addWidget(tasks);
    layout->addStretch(1);
    layout->addWidget(dontShowAgain);
    SetPageTitleKey("IDS_DESCRIPTION_PLA");
    if (CVexloApp* app = CVexloApp::Instance()) dontShowAgain->setChecked(app->GetProfileInt("ShowWellcome", 0) == 1);
}

void CW97PageWellcome::initializePage() {
    SetTextKey(heading, "IDS_WELLCOME_1_PLA");
    SetTextKey(intro, "IDS_WELLCOME_2_PLA");
    SetTextKey(tasks, "IDS_WELLCOME_3_PLA");
    SetTextKey(dontShowAgain, "IDS_WELLCOME_5");
}

bool CW97PageWellcome::validatePage() {
    if (CVexloApp* app = CVexloApp::Instance()) app->WriteProfileInt("ShowWellcome", dontShowAgain->isChecked() ? 1 : 0);
    return true;
}

// --------------------------------------------------------------------- file

CW97PageSelectFile::CW97PageSelectFile(std::string output, QWidget* parent)
    : CW97Page(false, parent), outputPath(std::move(output)) {
    caption = new QLabel("Vorda filename");
    pathEdit = new QLineEdit;
    browse = new QPushButton("...");
    browse->setFixedWidth(32);
    hint = new QLabel(" Press \"%1\" for read elements in Vorda file");
    hint->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    auto* row = new QHBoxLayout;
    row->addWidget(pathEdit, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addSpacing(12);
    layout->addWidget(hint);
    layout->addStretch(1);
    setTitle("Select file");
    setSubTitle("Choose the Vorda file that holds the triangles.");
    SetPageTitleKey("IDS_WELLCOME_0_PLA");
    SetHeaderKeys("IDS_FILE_1", "IDS_FILE_2");
    connect(browse, &QPushButton::clicked, this, &CW97PageSelectFile::Browse);
}

void CW97PageSelectFile::initializePage() {
    SetTextKey(caption, "IDS_FILE_3");
    SetTextKey(hint, "IDS_FILE_4_PLA");
    if (CW97PropertySheet* sheet = Sheet()) hint->setText(hint->text().replace("%1", sheet->NextCaption()));
}

void CW97PageSelectFile::Browse() {
    Platform::FileDialogRequest request;
    request.eKind = Platform::FileDialogRequest::Kind::Open;
    request.sFilter = "Vorda files (*.vorda)|*.vorda|All files (*.*)|*.*||";
    request.sFileName = "*.vorda";
    const Platform::FileDialogAnswer answer = Platform::FileDialogs().Show(request);
    pathEdit->setText(answer.bCancelled ? QString() : Q(answer.sPath));
}

bool CW97PageSelectFile::validatePage() {
    const std::string path = pathEdit->text().toStdString();
    int err = 0;
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_directory(path, ec)) {
        err = ENOTDIR;
    } else if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
    } else {
        err = errno;
    }
    switch (err) {
        case 0: break;
        case ENOENT: Say(TextOr("IDS_E_FILE_NOT_FOUND", "The file was not found.")); return false;
        case ENOTDIR:
        case ENAMETOOLONG: Say(TextOr("IDS_E_BAD_PATH", "The path is not valid.")); return false;
        case EACCES:
        case EPERM: Say(TextOr("IDS_E_ACCEESS_DENIED", "Access to the file is denied.")); return false;
        default: Say(std::strerror(err)); return false;
    }
    bool read = false;
    {
        WaitCursor wait;
        read = reader.Read(path);
    }
    if (!read) {
        std::string where = TextOr("IDS_E_READ", "The Vorda file could not be read:") + "\n" + path;
        if (reader.ErrorLine() > 0) where += "\n" + TextOr("IDS_E_LINE", "line") + " " + std::to_string(reader.ErrorLine());
        Say(where + ": " + reader.ErrorText());
        return false;
    }
    std::string output = outputPath;
    if (output.empty()) {
        Platform::FileDialogRequest request;
        request.eKind = Platform::FileDialogRequest::Kind::Save;
        request.sFilter = "LandXML files (*.xml)|*.xml|All files (*.*)|*.*||";
        request.sFileName = "*.xml";
        const Platform::FileDialogAnswer answer = Platform::FileDialogs().Show(request);
        if (answer.bCancelled || answer.sPath.empty()) return false;
        output = answer.sPath;
        if (std::filesystem::path(output).extension().empty()) output += ".xml";
    }
    bool written = false;
    {
        WaitCursor wait;
        written = reader.WriteLandXml(output);
    }
    if (!written) {
        Say(TextOr("IDS_E_WRITE_XML", "The LandXML file could not be written:") + "\n" + output + "\n" +
            reader.ErrorText());
        return false;
    }
    // What the surface lacks is said, never dropped silently.
    std::string warning;
    if (reader.TriangleCount() == 0)
        warning += TextOr("IDS_W_NO_TRIANGLES", "The file holds no triangles: the surface is empty.") + "\n";
    if (reader.DegenerateTriangles() > 0)
        warning += QString::fromStdString(TextOr("IDS_W_DEGENERATE", "%1 triangles with coinciding corners were left out."))
                       .arg(static_cast<qulonglong>(reader.DegenerateTriangles()))
                       .toStdString() +
                   "\n";
    if (reader.UnfinishedLines() > 0)
        warning += TextOr("IDS_W_UNFINISHED", "The file ends inside a triangle; that triangle was left out.") + "\n";
    if (!warning.empty()) {
        warning.pop_back();
        Say(warning);
    }
    summary = QString::fromStdString(TextOr("IDS_COMPLETION_3_PLA", "Points written: %1. Triangles written: %2."))
                  .arg(static_cast<qulonglong>(reader.VertexCount()))
                  .arg(static_cast<qulonglong>(reader.TriangleCount()));
    return true;
}

// --------------------------------------------------------------- completion

CW97PageCompletion::CW97PageCompletion(const CW97PageSelectFile* page, QWidget* parent)
    : CW97Page(true, parent), filePage(page) {
    heading = new QLabel("Vorda (DTM) Import wizard complete");
    done = new QLabel("You have successfully completed the Vorda (DTM) Import Wizard");
    summary = new QLabel;
    done->setWordWrap(true);
    summary->setWordWrap(true);
    MakeHeading(heading);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(12);
    layout->addWidget(done);
    layout->addSpacing(8);
    layout->addWidget(summary);
    layout->addStretch(1);
    SetPageTitleKey("IDS_WELLCOME_0_PLA");
    setFinalPage(true);
}

void CW97PageCompletion::initializePage() {
    SetTextKey(heading, "IDS_COMPLETION_1_PLA");
    SetTextKey(done, "IDS_COMPLETION_2_PLA");
    summary->setText(filePage->summary);
}

WendoSheet::WendoSheet(const std::string& outputPath, QWidget* parent)
    : CW97PropertySheet("DTM Import Wizard", parent) {
    welcome = new CW97PageWellcome;
    filePage = new CW97PageSelectFile(outputPath);
    completion = new CW97PageCompletion(filePage);
    AddPage(welcome);
    filePageId = AddPage(filePage);
    AddPage(completion);
}

// -------------------------------------------------------------------- start

bool WriteRegistration(const std::string& path) {
    Intro::TConverterValues values;
    values.sName = kRegistrationName;
    values.sDescription = kDescription;
    try {
        Intro::WriteRegistrationFile(path, values, kFormatDtm);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int Run(const std::vector<std::string>& args, const std::function<void()>& startGui) {
    CVexloApp app(kTitle, kLanguageFile);
    Platform::SetProgramName(kTitle);
    const CCommandLineInfoEx cmd(args);
    if (cmd.Has("reg")) {
        if (!cmd.Value("o").empty()) WriteRegistration(cmd.Value("o"));
        return 0;
    }
    if (startGui) startGui();
    WendoSheet sheet(cmd.Value("o"));
    if (app.GetProfileInt("ShowWellcome", 0) == 1) sheet.setStartId(sheet.filePageId);
    CVexloApp::RunModal(sheet);
    return 0;
}

}  // namespace Wendo
