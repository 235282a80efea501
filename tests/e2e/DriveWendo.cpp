// kt_drive wendo --in IN --out OUT.xml [--shots DIR]
// Prints "RESULT <text>" for the completion page's summary.
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <iostream>

#include "terrain/dxf/app/CVexloApp.h"
#include "terrain/triangles/app/Wendo.h"
#include "tests/e2e/Drive.h"

namespace {

// Drives the Wendo wizard from file page to completion page with real clicks and keystrokes.
// DriveWendo parses the options into g_options, installs RunModal and calls Wendo::Run; RunModal
// passes the sheet on to RunSheet, which reads the input path and shot folder from g_options. Bad
// options return 2 before the program starts.
Drive::Options g_options;

int RunSheet(Wendo::WendoSheet& sheet) {
    const std::string shots = g_options.Value("shots");
    sheet.show();
    Drive::Settle();
    int shot = 0;
    // At most 8 steps, so a wizard that keeps changing pages cannot hold the driver forever.
    for (int step = 0; step < 8 && sheet.isVisible(); ++step) {
        QWizardPage* page = sheet.currentPage();
        QAbstractButton* forward = sheet.button(QWizard::NextButton);
        if (page == sheet.filePage) {
            sheet.filePage->pathEdit->clear();
            QTest::keyClicks(sheet.filePage->pathEdit, QString::fromStdString(g_options.Value("in")));
        } else if (page == sheet.completion) {
            Drive::Say("RESULT " + sheet.completion->summary->text().toStdString());
            forward = sheet.button(QWizard::FinishButton);
        }
        // Seven characters is the length of "Wendo::", leaving the bare class name for the shot.
        Drive::Shot(sheet, shots,
                    "wendo-" + std::to_string(++shot) + "-" + std::string(page->metaObject()->className()).substr(7));
        if (!Drive::Press(forward) || sheet.currentPage() == page) {
            // A hidden sheet means the press closed it; one still showing the same page refused
            // the step and is cancelled.
            if (!sheet.isVisible()) break;
            Drive::Shot(sheet, shots, "wendo-" + std::to_string(++shot) + "-refused");
            Drive::Press(sheet.button(QWizard::CancelButton));
            break;
        }
    }
    return sheet.result();
}

int RunModal(QDialog& dialog) {
    if (auto* sheet = qobject_cast<Wendo::WendoSheet*>(&dialog)) return RunSheet(*sheet);
    std::cerr << "kt_drive: unexpected dialog\n";
    return QDialog::Rejected;
}

int DriveWendo(const std::vector<std::string>& args) {
    g_options = Drive::ParseOptions(args, {"in", "out", "shots"}, {});
    if (g_options.error.empty() && (!g_options.Has("in") || !g_options.Has("out")))
        g_options.error = "--in and --out are needed";
    if (!g_options.error.empty()) {
        std::cerr << "kt_drive wendo: " << g_options.error << "\n";
        return 2;
    }
    CVexloApp::SetModalRunner(RunModal);
    // Only the output goes on the command line; the input path is typed into the file page.
    const int code = Wendo::Run({"-o", g_options.Value("out")});
    CVexloApp::SetModalRunner({});
    return code;
}

const bool registered = Drive::Register("wendo", DriveWendo);

}  // namespace
