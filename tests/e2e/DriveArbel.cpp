// kt_drive arbel --out OUT.xml [--plan F] [--profile F] [--tunnel F] [--ostr] [--reg] [--shots DIR]
// Starts Arbel as its program does (-o OUT, -OstrLandXml with --ostr, -reg
// with --reg), fills the files page with the given files and presses Next
// page after page. Prints "PAGE <name>" for every page reached, "NODE <key>
// <Ok|Error> <text>" for each node of the importing tree, "RESULT <row>" for
// the rows of the result page, and "STAY <name>" when Next was refused (the
// driver then presses Cancel).
#include <QPushButton>
#include <QStringList>
#include <iostream>

#include "framework/core/PageServices.h"
#include "framework/pages/ctlFiles.h"
#include "framework/pages/ctlImporting.h"
#include "framework/pages/ctlResult.h"
#include "framework/pages/ctlSelectFilename.h"
#include "framework/wizard/WizardMain.h"
#include "framework/wizard/frmWizard.h"
#include "importers/arbel/ArbelConverter.h"
#include "tests/e2e/Drive.h"

namespace {

Drive::Options g_options;

std::string PageName(int nPage) {
    switch (nPage) {
        case ePageJobType: return "jobtype";
        case ePageFiles: return "files";
        case ePagePreferences: return "preferences";
        case ePageImporting: return "importing";
        case ePageExporting: return "exporting";
        case ePageResult: return "result";
        default: return std::to_string(nPage);
    }
}

void FillFiles(frmWizard& window) {
    const char* const names[] = {"plan", "profile", "tunnel"};
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string path = g_options.Value(names[slot - 1]);
        if (path.empty()) continue;
        ctlSelectFilename* row = window.FilesPage().Row(slot);
        if (!row || row->isHidden()) {
            Drive::Say(std::string("NO-ROW ") + names[slot - 1]);
            continue;
        }
        row->SetChecked(true);
        row->SetFilename(QString::fromStdString(path));
    }
}

void SayImporting(frmWizard& window) {
    for (const char* key : {"PAGE1@Hz", "PAGE1@Vt", "PAGE1@Cr"}) {
        try {
            const std::string text = window.ImportingPage().GetText(key);
            const int image = window.ImportingPage().Image(key);
            Drive::Say(std::string("NODE ") + key + " " + (image == 1 ? "Ok" : image == 2 ? "Error" : "None") + " " +
                       text);
        } catch (...) {
            // no such node
        }
    }
}

void SayResult(frmWizard& window) {
    for (int row = 1; row <= 6; ++row) {
        const QStringList texts = window.ResultPage().RowTexts(row);
        if (!texts.isEmpty()) Drive::Say("RESULT " + texts.join(" ").simplified().toStdString());
    }
}

void Work(frmWizard& window) {
    const std::string shots = g_options.Value("shots");
    int shot = 0;
    for (int step = 0; step < 12 && !window.ExitCode(); ++step) {
        const int page = window.CurrentPage();
        Drive::Say("PAGE " + PageName(page));
        if (page == ePageFiles) FillFiles(window);
        if (page == ePageImporting) SayImporting(window);
        if (page == ePageResult) SayResult(window);
        Drive::Shot(window, shots, "arbel-" + std::to_string(++shot) + "-" + PageName(page));
        Drive::Press(window.NextButton());
        if (!window.ExitCode() && window.CurrentPage() == page) {
            Drive::Say("STAY " + PageName(page));
            Drive::Shot(window, shots, "arbel-" + std::to_string(++shot) + "-refused");
            Drive::Press(window.CancelButton());
            break;
        }
    }
}

int DriveArbel(const std::vector<std::string>& args) {
    g_options = Drive::ParseOptions(args, {"plan", "profile", "tunnel", "out", "shots"}, {"ostr", "reg"});
    if (g_options.error.empty() && !g_options.Has("out")) g_options.error = "--out is needed";
    if (!g_options.error.empty()) {
        std::cerr << "kt_drive arbel: " << g_options.error << "\n";
        return 2;
    }
    std::vector<std::string> command{"-o", g_options.Value("out")};
    if (g_options.Has("ostr")) command.push_back("-OstrLandXml");
    if (g_options.Has("reg")) command.push_back("-reg");
    return Wizard::RunConverter(command, Arbel::ConverterDef(), Work);
}

const bool registered = Drive::Register("arbel", DriveArbel);

}  // namespace
