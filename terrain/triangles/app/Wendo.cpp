/*
 * Shows the wizard that turns a Vorda triangle file into a LandXML surface. The work is done when
 * the file page is left: validatePage reads the input into the page's own reader, settles the
 * output path, writes the document and composes a summary. The completion page holds a pointer to
 * the file page and copies that summary when it is shown. Run chooses from the command line
 * between writing the registration file and opening the sheet.
 */
#include "terrain/triangles/app/Wendo.h"

#include <QLabel>

#include "terrain/dxf/app/CCommandLineInfoEx.h"
#include "terrain/dxf/app/CVexloApp.h"

namespace Wendo {

// ------------------------------------------------------------------ welcome

CW97PageWellcome::CW97PageWellcome(QWidget* parent)
    : CW97WellcomePage(
          {.heading = "Welcome to the Vorda (DTM) Converter Wizard",
           .intro = "This wizard helps you import Vorda (DTM) files",
           .tasks = "You will perform the follow task:\n\n - Select the Vorda wih triangles to import.\n\n ",
           .pageTitleKey = "IDS_DESCRIPTION_PLA",
           .headingKey = "IDS_WELLCOME_1_PLA",
           .introKey = "IDS_WELLCOME_2_PLA",
           .tasksKey = "IDS_WELLCOME_3_PLA"},
          parent) {}

// --------------------------------------------------------------------- file

CW97PageSelectFile::CW97PageSelectFile(std::string output, QWidget* parent)
    : CW97FilePage({.caption = "Vorda filename",
                    .hint = " Press \"%1\" for read elements in Vorda file",
                    .subtitle = "Choose the Vorda file that holds the triangles.",
                    .pageTitleKey = "IDS_WELLCOME_0_PLA",
                    .hintKey = "IDS_FILE_4_PLA",
                    .browseFilter = "Vorda files (*.vorda)|*.vorda|All files (*.*)|*.*||",
                    .browseFileName = "*.vorda"},
                   parent),
      outputPath(std::move(output)) {}

// Returning false keeps the user on the page, so a failed attempt can be repeated with another
// path; the reader is a member and Read is called on it again each time.
bool CW97PageSelectFile::validatePage() {
    const std::string path = FilePath();
    if (!CheckInputFile(path)) return false;
    bool read = false;
    {
        // The braces end this object's life before any message box or path question opens; the
        // same holds for the write below.
        CWaitCursor wait;
        read = reader.Read(path);
    }
    if (!read) {
        std::string where = LngGetText("IDS_E_READ", "The Vorda file could not be read:") + "\n" + path;
        // Zero is the member's initial value and means there is no line to name; the message then
        // goes from the path straight to the reason.
        if (reader.ErrorLine() > 0)
            where += "\n" + LngGetText("IDS_E_LINE", "line") + " " + std::to_string(reader.ErrorLine());
        ShowWarning(where + ": " + reader.ErrorText());
        return false;
    }
    // Asked after a good read, so an unreadable input does not lead to the output question. An
    // empty answer leaves the page in place without a message.
    const std::string output = AskLandXmlPath(outputPath);
    if (output.empty()) return false;
    bool written = false;
    {
        CWaitCursor wait;
        written = reader.WriteLandXml(output);
    }
    if (!written) {
        ShowWarning(LngGetText("IDS_E_WRITE_XML", "The LandXML file could not be written:") + "\n" + output + "\n" +
                    reader.ErrorText());
        return false;
    }
    // What the surface lacks is said, never dropped silently.
    std::string warning;
    // From here on the document is already written, so these cases warn but do not hold the page
    // back. Several of them share one box.
    if (reader.TriangleCount() == 0)
        warning += LngGetText("IDS_W_NO_TRIANGLES", "The file holds no triangles: the surface is empty.") + "\n";
    if (reader.DegenerateTriangles() > 0)
        warning += QString::fromStdString(
                       LngGetText("IDS_W_DEGENERATE", "%1 triangles with coinciding corners were left out."))
                       .arg(static_cast<qulonglong>(reader.DegenerateTriangles()))
                       .toStdString() +
                   "\n";
    if (reader.UnfinishedLines() > 0)
        warning +=
            LngGetText("IDS_W_UNFINISHED", "The file ends inside a triangle; that triangle was left out.") + "\n";
    if (!warning.empty()) {
        // Each text above ends in a newline, and the last one is dropped here.
        warning.pop_back();
        ShowWarning(warning);
    }
    // Set on the success path alone. With the English text, 4 vertices and 2 triangles give
    // "Points written: 4. Triangles written: 2."
    summary = QString::fromStdString(LngGetText("IDS_COMPLETION_3_PLA", "Points written: %1. Triangles written: %2."))
                  .arg(static_cast<qulonglong>(reader.VertexCount()))
                  .arg(static_cast<qulonglong>(reader.TriangleCount()));
    return true;
}

// --------------------------------------------------------------- completion

CW97PageCompletion::CW97PageCompletion(const CW97PageSelectFile* page, QWidget* parent)
    : CW97CompletionPage({.heading = "Vorda (DTM) Import wizard complete",
                          .done = "You have successfully completed the Vorda (DTM) Import Wizard",
                          .pageTitleKey = "IDS_WELLCOME_0_PLA",
                          .headingKey = "IDS_COMPLETION_1_PLA",
                          .doneKey = "IDS_COMPLETION_2_PLA"},
                         parent),
      filePage(page) {}

void CW97PageCompletion::initializePage() {
    CW97CompletionPage::initializePage();
    // Copied here and not in the constructor, because the page is built before any file is read
    // and the text is still empty then.
    summary->setText(filePage->summary);
}

WendoSheet::WendoSheet(const std::string& outputPath, QWidget* parent)
    : CW97PropertySheet("DTM Import Wizard", parent) {
    welcome = new CW97PageWellcome;
    filePage = new CW97PageSelectFile(outputPath);
    // Needs the file page to exist already, and to outlive the completion page's use of it.
    completion = new CW97PageCompletion(filePage);
    AddPage(welcome);
    filePageId = AddPage(filePage);
    AddPage(completion);
}

// -------------------------------------------------------------------- start

bool WriteRegistration(const std::string& path) {
    return CVexloApp::WriteRegistration(path, kRegistrationName, kDescription);
}

int Run(const std::vector<std::string>& args, const std::function<void()>& startGui) {
    CVexloApp app(kTitle, kLanguageFile);
    const CCommandLineInfoEx cmd(args);
    if (cmd.Has("reg")) {
        // With -reg the value of -o is the registration file; in a wizard start it is the LandXML
        // output. Without -o nothing is written.
        if (!cmd.Value("o").empty()) WriteRegistration(cmd.Value("o"));
        return 0;
    }
    // An empty std::function would throw when called, hence the test. The hook runs before the
    // sheet, so the caller can set up what Qt widgets need first.
    if (startGui) startGui();
    WendoSheet sheet(cmd.Value("o"));
    app.RunWizard(sheet, sheet.filePageId);
    return 0;
}

}  // namespace Wendo
