/*
 * Builds the shared wizard pages and the small dialogs around them. Each constructor lays out its
 * widgets with the English texts, and initializePage, which QWizard calls as the page is entered,
 * applies the language keys. The welcome page keeps its check box in the profile, where
 * CVexloApp::RunWizard reads it to choose the start page. The file page only collects a path;
 * CheckInputFile is there for derived pages to test it and tell the user what is wrong.
 */
#include "terrain/dxf/app/CW97Pages.h"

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

#include "platform/FileSystem.h"
#include "platform/Ui.h"
#include "terrain/dxf/app/CVexloApp.h"

// ------------------------------------------------------------------ welcome

CW97WellcomePage::CW97WellcomePage(const Texts& pageTexts, QWidget* parent) : CW97Page(true, parent), texts(pageTexts) {
    heading = new QLabel(texts.heading);
    intro = new QLabel(texts.intro);
    tasks = new QLabel(texts.tasks);
    dontShowAgain = new QCheckBox("Do not show this Wellcome page again");
    for (QLabel* l : {intro, tasks}) l->setWordWrap(true);
    MakeHeading(heading);
    // The widgets are made without a parent; this layout, installed on the page, hands them to the
    // page, which then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(12);
    layout->addWidget(intro);
    layout->addSpacing(8);
    layout->addWidget(tasks);
    layout->addStretch(1);
    layout->addWidget(dontShowAgain);
    SetPageTitleKey(texts.pageTitleKey);
    // Shows the stored choice again, so that leaving the page without touching the box writes back
    // the same value.
    if (CVexloApp* app = CVexloApp::Instance()) dontShowAgain->setChecked(app->GetProfileInt("ShowWellcome", 0) == 1);
}

void CW97WellcomePage::initializePage() {
    SetTextKey(heading, texts.headingKey);
    SetTextKey(intro, texts.introKey);
    SetTextKey(tasks, texts.tasksKey);
    SetTextKey(dontShowAgain, "IDS_WELLCOME_5");
}

// QWizard calls this on Next or Finish, so cancelling the wizard here leaves the stored choice as
// it was. The page never holds the user back.
bool CW97WellcomePage::validatePage() {
    if (CVexloApp* app = CVexloApp::Instance())
        app->WriteProfileInt("ShowWellcome", dontShowAgain->isChecked() ? 1 : 0);
    return true;
}

// --------------------------------------------------------------------- file

CW97FilePage::CW97FilePage(const Texts& pageTexts, QWidget* parent) : CW97Page(false, parent), texts(pageTexts) {
    caption = new QLabel(texts.caption);
    pathEdit = new QLineEdit;
    browse = new QPushButton("...");
    browse->setFixedWidth(32);
    hint = new QLabel(texts.hint);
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
    setSubTitle(texts.subtitle);
    SetPageTitleKey(texts.pageTitleKey);
    SetHeaderKeys("IDS_FILE_1", "IDS_FILE_2");
    connect(browse, &QPushButton::clicked, this, &CW97FilePage::Browse);
}

void CW97FilePage::initializePage() {
    SetTextKey(caption, "IDS_FILE_3");
    SetTextKey(hint, texts.hintKey);
    // Must follow SetTextKey, since a text from the language table can bring its own "%1". Without
    // a sheet there is no caption to insert and the placeholder stays.
    if (CW97PropertySheet* sheet = Sheet()) hint->setText(hint->text().replace("%1", sheet->NextCaption()));
}

std::string CW97FilePage::FilePath() const { return pathEdit->text().toStdString(); }

void CW97FilePage::Browse() {
    Platform::FileDialogRequest request;
    request.eKind = Platform::FileDialogRequest::Kind::Open;
    request.sFilter = texts.browseFilter;
    request.sFileName = texts.browseFileName;
    const Platform::FileDialogAnswer answer = Platform::FileDialogs().Show(request);
    // A cancelled dialog empties the edit instead of keeping its former text.
    pathEdit->setText(answer.bCancelled ? QString() : QString::fromStdString(answer.sPath));
}

// Works on the errno value that FileReadError returns, 0 meaning readable. The warning is shown
// here, so a caller only has to act on false.
bool CW97FilePage::CheckInputFile(const std::string& path) {
    const int err = Platform::FileReadError(path);
    switch (err) {
        case 0:
            return true;
        case ENOENT:
            ShowWarning(LngGetText("IDS_E_FILE_NOT_FOUND", "The file was not found."));
            break;
        // A directory, a missing device, a file used as a folder and an overlong name all share
        // one message, as in each case the path itself is at fault.
        case EISDIR:
        case ENODEV:
        case ENOTDIR:
        case ENAMETOOLONG:
            ShowWarning(LngGetText("IDS_E_BAD_PATH", "The path is not valid."));
            break;
        case EACCES:
        case EPERM:
            ShowWarning(LngGetText("IDS_E_ACCEESS_DENIED", "Access to the file is denied."));
            break;
        default:
            // Other errors show the system's own wording, which does not pass through the language
            // table.
            ShowWarning(std::strerror(err));
            break;
    }
    return false;
}

// --------------------------------------------------------------- completion

CW97CompletionPage::CW97CompletionPage(const Texts& pageTexts, QWidget* parent)
    : CW97Page(true, parent), texts(pageTexts) {
    heading = new QLabel(texts.heading);
    done = new QLabel(texts.done);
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
    SetPageTitleKey(texts.pageTitleKey);
    // Makes QWizard offer Finish on this page whatever pages have been added after it.
    setFinalPage(true);
}

// Leaves summary alone, so a derived page that overrides this must still call it to get the
// heading and done texts.
void CW97CompletionPage::initializePage() {
    SetTextKey(heading, texts.headingKey);
    SetTextKey(done, texts.doneKey);
}

// ------------------------------------------------------------------ helpers

CWaitCursor::CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
// Qt stacks override cursors, so each object takes back just its own and nested ones work. An
// early return or an exception restores the cursor too.
CWaitCursor::~CWaitCursor() { QApplication::restoreOverrideCursor(); }

void ShowWarning(const std::string& text) {
    Platform::ShowMessage(text, Platform::MsgIcon::Exclamation, Platform::MsgButtons::OK);
}

std::string AskLandXmlPath(const std::string& given) {
    // A given path is returned as it stands, with no dialog and no extension added.
    if (!given.empty()) return given;
    Platform::FileDialogRequest request;
    request.eKind = Platform::FileDialogRequest::Kind::Save;
    request.sFilter = "LandXML files (*.xml)|*.xml|All files (*.*)|*.*||";
    request.sFileName = "*.xml";
    const Platform::FileDialogAnswer answer = Platform::FileDialogs().Show(request);
    if (answer.bCancelled || answer.sPath.empty()) return {};
    std::string output = answer.sPath;
    // "site" becomes "site.xml", while "site.txt" and "site.v2" already have an extension and stay
    // unchanged.
    if (std::filesystem::path(output).extension().empty()) output += ".xml";
    return output;
}
