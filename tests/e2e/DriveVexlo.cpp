// kt_drive vexlo --dxf IN.dxf --out OUT.xml [--layers NAME,NAME...] [--unit CODE] [--shots DIR]
// kt_drive vexlo --points --dxf IN.dxf --out OUT.txt [--categories POINTS,LINES,...] [--ends] [--shots DIR]
// Prints "LAYER <category> <name>" for each listed layer and "RESULT <text>"
// for the completion page's summary.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <iostream>

#include "terrain/dxf/app/CVexloApp.h"
#include "terrain/dxf/app/Vexlo.h"
#include "terrain/dxf/app/VexloPages.h"
#include "tests/e2e/Drive.h"

namespace {

// Drives the Vexlo wizard or, with --points, its construction data dialog with real clicks and
// keystrokes. DriveVexlo checks the options and installs RunModal before calling Vexlo::Run;
// RunModal then receives the dialog and hands it to RunSheet or RunPointsDialog by its type. The
// runner is given nothing but the dialog, so the options travel through g_options, which must be
// filled before the program starts.
Drive::Options g_options;

void ListLayers(CCatListBox& list) {
    for (int c = 0; c < list.CategoryCount(); ++c) {
        const std::string category = *list.CategoryName(c);
        for (int i = 0; i < list.ItemCount(category); ++i)
            Drive::Say("LAYER " + category + " " + *list.ItemText(category, i));
    }
}

// Clicks the check box of every item whose tick differs from what `wanted` says.
template <class Wanted>
void Tick(CCatListBox& list, Wanted wanted) {
    // Category headings take up rows too, so the item index is counted from the heading above.
    // With a heading in row 4, row 6 is item 1, and row 4 itself gives -1 and is skipped.
    for (int row = 0; row < list.count(); ++row) {
        const auto category = list.CategoryNameOfRow(row);
        const int index = row - list.RowOfCategory(*category) - 1;
        if (index < 0) continue;
        // State 1 alone counts as ticked; an item in another state is clicked if it is wanted.
        const bool ticked = list.ItemState(*category, index) == 1;
        if (ticked == wanted(*category, *list.ItemText(*category, index))) continue;
        // The click lands on viewport coordinates, so the row has to be scrolled into view and the
        // events handled before BoxRect is asked for its place.
        list.scrollToItem(list.item(row));
        Drive::Settle();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.BoxRect(row).center());
    }
}

// Walks the wizard page by page: fills in the current page, takes a shot, then presses Next, or
// Finish on the completion page. The return value is the sheet's own dialog result, which is also
// what a cancelled run reports.
int RunSheet(Vexlo::VexloSheet& sheet) {
    const std::string shots = g_options.Value("shots");
    sheet.show();
    Drive::Settle();
    int shot = 0;
    // The limit of 12 steps ends the loop even if the pages never lead to the end.
    for (int step = 0; step < 12 && sheet.isVisible(); ++step) {
        QWizardPage* page = sheet.currentPage();
        QAbstractButton* forward = sheet.button(QWizard::NextButton);
        if (page == sheet.filePage) {
            // keyClicks types into whatever text is already there, so a path filled in beforehand
            // has to go first.
            sheet.filePage->pathEdit->clear();
            QTest::keyClicks(sheet.filePage->pathEdit, QString::fromStdString(g_options.Value("dxf")));
        } else if (page == sheet.elementPage) {
            CCatListBox& list = *sheet.elementPage->layerList;
            ListLayers(list);
            if (g_options.Has("layers")) {
                const std::vector<std::string> names = Drive::SplitList(g_options.Value("layers"));
                // The category is ignored: a layer name found in two categories is ticked in both,
                // and layers not named in the list are unticked.
                Tick(list, [&](const std::string&, const std::string& layer) {
                    return std::find(names.begin(), names.end(), layer) != names.end();
                });
            }
            if (g_options.Has("unit")) {
                const std::string unit = g_options.Value("unit");
                // Units "1" and "2" pick the entry of that index; other text picks entry 0.
                sheet.elementPage->unitCombo->setCurrentIndex(unit == "1" ? 1 : unit == "2" ? 2 : 0);
            }
        } else if (page == sheet.completion) {
            Drive::Say("RESULT " + sheet.completion->summary->text().toStdString());
            forward = sheet.button(QWizard::FinishButton);
        }
        // The class name loses its first seven characters, the length of "Vexlo::", so the shot is
        // named by number and bare class. A class name shorter than that would make substr throw.
        Drive::Shot(sheet, shots,
                    "vexlo-" + std::to_string(++shot) + "-" + std::string(page->metaObject()->className()).substr(7));
        // A successful Finish may also leave currentPage unchanged, so a hidden sheet is checked
        // for first and counts as done, not as a refusal.
        if (!Drive::Press(forward) || sheet.currentPage() == page) {
            if (!sheet.isVisible()) break;
            // The page refused to move on: the user gives up.
            Drive::Shot(sheet, shots, "vexlo-" + std::to_string(++shot) + "-refused");
            Drive::Press(sheet.button(QWizard::CancelButton));
            break;
        }
    }
    return sheet.result();
}

// Ticks by whole category, where the wizard goes by layer name. Without --categories the ticks
// stay as the dialog set them.
int RunPointsDialog(Vexlo::CConstructionDataManagement& dialog) {
    dialog.show();
    Drive::Settle();
    CCatListBox& list = *dialog.layerList;
    ListLayers(list);
    if (g_options.Has("categories")) {
        const std::vector<std::string> keep = Drive::SplitList(g_options.Value("categories"));
        Tick(list, [&](const std::string& category, const std::string&) {
            return std::find(keep.begin(), keep.end(), category) != keep.end();
        });
    }
    // A click toggles the box, so one that is already checked is left alone.
    if (g_options.Has("ends") && !dialog.pointsOfLines->isChecked())
        QTest::mouseClick(dialog.pointsOfLines, Qt::LeftButton);
    Drive::Shot(dialog, g_options.Value("shots"), "vexlo-points");
    Drive::Press(dialog.okButton);
    return dialog.result();
}

// qobject_cast gives null for a different dialog type, so the casts work as the choice. An unknown
// dialog is rejected at once, as nobody is there to close it.
int RunModal(QDialog& dialog) {
    if (auto* sheet = qobject_cast<Vexlo::VexloSheet*>(&dialog)) return RunSheet(*sheet);
    if (auto* points = qobject_cast<Vexlo::CConstructionDataManagement*>(&dialog)) return RunPointsDialog(*points);
    std::cerr << "kt_drive: unexpected dialog\n";
    return QDialog::Rejected;
}

int DriveVexlo(const std::vector<std::string>& args) {
    g_options = Drive::ParseOptions(args, {"dxf", "out", "layers", "unit", "shots", "categories"}, {"points", "ends"});
    // Each check runs only while no error is set, so the first one found is the one printed, and
    // the program is not started.
    if (g_options.error.empty() && (!g_options.Has("dxf") || !g_options.Has("out")))
        g_options.error = "--dxf and --out are needed";
    if (g_options.error.empty() && g_options.Has("points") && (g_options.Has("layers") || g_options.Has("unit")))
        g_options.error = "--layers and --unit belong to the wizard";
    if (g_options.error.empty() && !g_options.Has("points") && (g_options.Has("categories") || g_options.Has("ends")))
        g_options.error = "--categories and --ends belong to --points";
    if (!g_options.error.empty()) {
        std::cerr << "kt_drive vexlo: " << g_options.error << "\n";
        return 2;
    }
    CVexloApp::SetModalRunner(RunModal);
    std::vector<std::string> commandLine;
    // The points dialog gets its DXF on the command line: -cdm -r IN -o OUT. The wizard gets only
    // -o OUT, since RunSheet types the input path into the file page.
    if (g_options.Has("points")) commandLine = {"-cdm", "-r", g_options.Value("dxf")};
    commandLine.push_back("-o");
    commandLine.push_back(g_options.Value("out"));
    const int code = Vexlo::Run(commandLine);
    CVexloApp::SetModalRunner({});
    return code;
}

const bool registered = Drive::Register("vexlo", DriveVexlo);

}  // namespace
