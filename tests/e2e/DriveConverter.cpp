/*
 * Works a converter's wizard from command-line options by simulated clicks and typing, and prints
 * what its pages show. Parse checks the form of the options, CheckAgainst compares them with what
 * the converter's definition offers, and then RunConverter starts the wizard with a callback that
 * runs a Driver. The Driver fills the current page, takes a shot, prints the importing or result
 * page and presses Next, until the wizard has an exit code, a page refuses or the step limit is
 * reached. Option errors end with code 2 before the wizard starts.
 */
#include "tests/e2e/DriveConverter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <iostream>
#include <map>
#include <set>

#include "framework/alignment/CAligmentCheck.h"
#include "framework/pages/ctlExporting.h"
#include "framework/pages/ctlFiles.h"
#include "framework/pages/ctlImporting.h"
#include "framework/pages/ctlJobType.h"
#include "framework/pages/ctlNumericText.h"
#include "framework/pages/ctlPreferences.h"
#include "framework/pages/ctlResult.h"
#include "framework/pages/ctlSelectFilename.h"
#include "framework/pages/ctlSelectStrLns.h"
#include "framework/pages/ctlSelectString.h"
#include "framework/wizard/WizardMain.h"
#include "framework/wizard/frmWizard.h"
#include "tests/e2e/Drive.h"

namespace Drive {

namespace {

// The parsed command line. Pages, slots and choosers keep the numbers as typed, counted from 1,
// and a repeated key replaces its earlier value. Once error is set the other members may be half
// filled and are not to be used.
struct TRun {
    std::string name;
    std::map<std::string, std::string> values;           // single options
    std::map<std::pair<int, int>, std::string> files;    // (page, slot) -> path
    std::map<std::pair<int, int>, int> filters;          // (page, slot) -> file-dialog filter index
    std::map<int, int> options;                          // page -> sub-option
    std::map<std::pair<int, int>, std::string> choices;  // (page, chooser) -> stringline
    std::set<std::string> flags;
    std::string error;
    bool Has(const std::string& k) const { return values.count(k) || flags.count(k); }
    std::string Value(const std::string& k) const {
        const auto it = values.find(k);
        return it == values.end() ? std::string() : it->second;
    }
};

// "A.B=rest" into its parts; false when malformed.
bool SplitPair(const std::string& text, int& a, int& b, std::string& rest) {
    // The first dot and the first equals sign are the separators, so the rest may hold both:
    // "1.2=/a/b.c=d" gives 1, 2 and "/a/b.c=d".
    const auto dot = text.find('.');
    const auto eq = text.find('=');
    // A dot after the equals sign belongs to the rest, as in "1=a.b", and means that the second
    // number is missing.
    if (dot == std::string::npos || eq == std::string::npos || dot > eq) return false;
    // std::stoi throws on text without a leading number and on overflow. The first number may be
    // stored by then, so a and b count only when true is returned.
    try {
        a = std::stoi(text.substr(0, dot));
        b = std::stoi(text.substr(dot + 1, eq - dot - 1));
    } catch (...) {
        return false;
    }
    rest = text.substr(eq + 1);
    return true;
}

TRun Parse(const std::vector<std::string>& args) {
    static const std::set<std::string> valued{"out",    "job",  "vtdef", "unit", "tol-hz", "tol-vt", "from",  "to",
                                              "layers", "name", "shots", "file", "option", "choose", "filter"};
    static const std::set<std::string> flags{"ostr"};
    TRun run;
    // The branches below that set an error without a break rely on this condition to stop the
    // loop, so the first error is the one reported.
    for (std::size_t i = 0; i < args.size() && run.error.empty(); ++i) {
        const std::string& a = args[i];
        if (!a.starts_with("--")) {
            run.error = "unexpected argument " + a;
            break;
        }
        const std::string key = a.substr(2);
        if (flags.count(key)) {
            run.flags.insert(key);
            continue;
        }
        if (!valued.count(key)) {
            run.error = "unknown option " + a;
            break;
        }
        if (i + 1 >= args.size()) {
            run.error = a + " needs a value";
            break;
        }
        // The next argument is taken whatever it looks like, so "--from -5" passes a negative
        // value. The increment keeps it from being read as an option.
        const std::string v = args[++i];
        int p = 0, s = 0;
        std::string rest;
        if (key == "file") {
            if (!SplitPair(v, p, s, rest) || p < 1 || p > 3 || s < 1 || s > 4)
                run.error = "--file PAGE.SLOT=PATH";
            else
                run.files[{p, s}] = rest;
        } else if (key == "filter") {
            // Stays 0 unless the text is well formed and ends in a single digit from 1 to 9, so
            // one test below covers both failures: "1.2=3" gives 3, while "1.2=12" leaves 0.
            int n = 0;
            if (SplitPair(v, p, s, rest) && rest.size() == 1 && rest[0] >= '1' && rest[0] <= '9') n = rest[0] - '0';
            if (n < 1 || p < 1 || p > 3 || s < 1 || s > 4)
                run.error = "--filter PAGE.SLOT=N";
            else
                run.filters[{p, s}] = n;
        } else if (key == "choose") {
            if (!SplitPair(v, p, s, rest) || p < 1 || p > 3 || s < 1 || s > 3)
                run.error = "--choose PAGE.CHOOSER=NAME";
            else
                run.choices[{p, s}] = rest;
        } else if (key == "option") {
            const auto eq = v.find('=');
            // The right side is compared as text, so its conversion below cannot fail; the try is
            // there for the page number.
            if (eq == std::string::npos || (v.substr(eq + 1) != "1" && v.substr(eq + 1) != "2")) {
                run.error = "--option PAGE=1|2";
            } else {
                try {
                    run.options[std::stoi(v.substr(0, eq))] = std::stoi(v.substr(eq + 1));
                } catch (...) {
                    run.error = "--option PAGE=1|2";
                }
            }
        } else {
            run.values[key] = v;
        }
    }
    return run;
}

// The result -1 marks an unknown word. CheckAgainst turns it into an error before the wizard
// starts, so FillJobType can use the result unchecked.
int JobOf(const std::string& s) {
    if (s == "road") return jtRoad;
    if (s == "tunnel") return jtTunnel;
    if (s == "single") return jtRailSingle;
    if (s == "double") return jtRailDouble;
    return -1;
}

// What the converter offers decides which options make sense.
std::string CheckAgainst(const TRun& run, const TConverterDef& def) {
    // The tests run in order and the first failure is returned; an empty string means that the
    // options fit this converter.
    const int16_t f = def.values.nFormatsSupport;
    const int16_t bits = def.hook.nFilesToRead;
    if (!run.Has("out")) return "--out is needed";
    // Remains -1 without --job, so the tests below that ask for a double-track job also refuse a
    // run that names no job.
    int job = -1;
    if (run.Has("job")) {
        job = JobOf(run.Value("job"));
        if (job < 0) return "--job road|tunnel|single|double";
        // Single and double rail jobs share one format bit, so a converter that offers one passes
        // this test for the other too.
        const int16_t need = job == jtRoad ? eFormatsRoad : job == jtTunnel ? eFormatsTunnel : eFormatsRail;
        if (!(f & need)) return "the converter offers no " + run.Value("job") + " jobs";
    }
    const bool bHasPage7 =
        std::find(def.hook.pages.begin(), def.hook.pages.end(), ePageSelectStrLn) != def.hook.pages.end();
    if (!run.choices.empty() && !bHasPage7) return "--choose: the converter has no stringline selection page";
    if ((!run.options.empty() || run.Has("vtdef")) && job != jtRailDouble)
        return "--option and --vtdef belong to --job double";
    // Either of the two bits is enough for --layers, as the test asks for any overlap and not for
    // both.
    if (run.Has("layers") && !(bits & (eFilesCr | eFilesStrLnCr))) return "--layers: the converter reads no layers";
    if ((run.Has("from") || run.Has("to")) && (bits & (eFilesStrLnAligment | eFilesStrLnCr)))
        return "--from and --to: the converter exports the whole data";
    for (const auto& [ps, path] : run.files)
        if (ps.first > 1 && job != jtRailDouble) return "--file: file pages 2 and 3 belong to --job double";
    return {};
}

// Holds references to the options and the window, so it must not outlive either; RunConverter
// makes it and uses it within one statement.
class Driver {
public:
    Driver(const TRun& run, frmWizard& w) : m_run(run), m_w(w) {}

    void Go() {
        const std::string shots = m_run.Value("shots");
        // The step limit ends the loop even if the wizard keeps changing pages without finishing.
        for (int step = 0; step < 30 && !m_w.ExitCode(); ++step) {
            // Kept from before the press, because the comparison after Next tells a refusal from a
            // move by it.
            const int page = m_w.CurrentPage();
            Fill(page);
            // The counter runs through both kinds of shot, so the names follow the order of
            // events: "arbel-3-page..." may be followed by "arbel-4-refused".
            Shot(m_w, shots, m_run.name + "-" + std::to_string(++m_nShot) + "-page" + std::to_string(page));
            if (page == ePageImporting) PrintTree();
            if (page == ePageResult) PrintResult();
            Press(m_w.NextButton());
            if (m_w.ExitCode()) break;
            if (m_w.CurrentPage() == page) {
                // The page refused to move on: the user gives up.
                Shot(m_w, shots, m_run.name + "-" + std::to_string(++m_nShot) + "-refused");
                // Printed a second time, now as the tree and the faults stand after Next was
                // pressed.
                if (page == ePageImporting) PrintTree();
                Press(m_w.CancelButton());
                break;
            }
        }
    }

private:
    void Fill(int page) {
        switch (page) {
            case ePageJobType:
                FillJobType();
                break;
            case ePageFiles:
                FillFiles();
                break;
            case ePagePreferences:
                FillPreferences();
                break;
            case ePageSelectStrLn:
                FillChoosers();
                break;
            case ePageExporting:
                FillExporting();
                break;
            default:
                break;
        }
    }

    void FillJobType() {
        // Without --job the page keeps the choice it opened with.
        if (!m_run.Has("job")) return;
        QRadioButton* option = m_w.JobTypePage().Option(JobOf(m_run.Value("job")));
        // Clicks near the left edge at half height, on the round mark itself, as the rest of a
        // stretched button may not react.
        if (!option->isChecked()) QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        Settle();
    }

    void GoToFilePage(int p) {
        ctlFiles& files = m_w.FilesPage();
        // At most one of the two loops has work to do: from page 1 to page 3 the first presses
        // Next twice. The guard ends the loop when a button is disabled and the page cannot
        // change.
        for (int guard = 0; guard < 4 && files.ShownPage() < p; ++guard) Press(files.NextButton());
        for (int guard = 0; guard < 4 && files.ShownPage() > p; ++guard) Press(files.PrevButton());
    }

    void TypeFile(int slot, const std::string& path) {
        ctlSelectFilename* row = m_w.FilesPage().Row(slot);
        // On the box itself: the middle of a stretched check box may be empty space.
        QCheckBox* check = row->FileCheck();
        // A row that is already ticked is not clicked, since a click would take the tick away.
        if (!row->Checked() && check->isVisible() && check->isEnabled()) {
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
            Settle();
        }
        row->FileBox()->clear();
        QTest::keyClicks(row->FileBox(), QString::fromStdString(path));
        Settle();
        // Tested after the typing, so the row's final state counts. The line is a report for the
        // output; the run goes on.
        if (!row->Checked())
            Say("DRIVE slot " + std::to_string(m_w.FilesPage().ShownPage()) + "." + std::to_string(slot) +
                " cannot be ticked");
    }

    void FillFiles() {
        ctlFiles& files = m_w.FilesPage();
        for (int p = 1; p <= files.PagesTot(); ++p) {
            GoToFilePage(p);
            // The 5 is no slot but stands for the option check box on row 2. Its place in the list
            // sets the option after the file of slot 2 and before slots 3 and 4 are filled.
            for (int slot : {1, 2, 5, 3, 4}) {
                if (slot == 5) {
                    const auto it = m_run.options.find(p);
                    if (it == m_run.options.end()) continue;
                    ctlSelectFilename* row = files.Row(2);
                    // Pressing toggles the box, so it is pressed only while off; the second look
                    // tells whether the press took effect.
                    if (!row->OptionValue()) Press(row->OptionCheck());
                    if (!row->OptionValue()) Say("DRIVE the option of page " + std::to_string(p) + " cannot be ticked");
                    // The choice between sub-option 1 and 2 is made on page 1; on later pages an
                    // entry just ticks the option.
                    if (p == 1) Press(files.SubOption(it->second));
                    continue;
                }
                // Path and filter are looked up separately, so a filter may be given for a slot
                // without a path. Slots with neither stay as they are.
                const auto it = m_run.files.find({p, slot});
                if (it != m_run.files.end()) TypeFile(slot, it->second);
                // As if the file had been picked in the dialog with that filter.
                const auto f = m_run.filters.find({p, slot});
                if (f != m_run.filters.end()) files.Row(slot)->SetFilterIndex(static_cast<int16_t>(f->second));
            }
            // The value is a position in the list counted from 0, not the text of an entry.
            if (p == 1 && m_run.Has("vtdef")) files.RailVtDefList()->setCurrentIndex(std::stoi(m_run.Value("vtdef")));
        }
        // Back to the first page, so the shot that Go takes next shows page 1 and not the last one
        // filled.
        GoToFilePage(1);
    }

    // Empties and fills the box by key events, so the control's own key handling sees the input as
    // it would a user's.
    static void TypeNumber(ctlNumericText* box, const std::string& text) {
        box->TextBox()->selectAll();
        QTest::keyClick(box->TextBox(), Qt::Key_Delete);
        QTest::keyClicks(box->TextBox(), QString::fromStdString(text));
        Settle();
    }

    void FillPreferences() {
        ctlPreferences& prefs = m_w.PreferencesPage();
        if (m_run.Has("tol-hz")) TypeNumber(prefs.Tolerance(0), m_run.Value("tol-hz"));
        if (m_run.Has("tol-vt")) TypeNumber(prefs.Tolerance(1), m_run.Value("tol-vt"));
        if (m_run.Has("unit")) {
            QComboBox* list = prefs.UnitsList();
            const int code = std::stoi(m_run.Value("unit"));
            if (!list->isEnabled()) Say("DRIVE the unit is fixed by the input files");
            // Units are matched by the code stored with each entry, not by text or position. The
            // enabled test matters because setCurrentIndex would also change a disabled list,
            // which a user could not do. A code that is not in the list leaves the selection
            // alone.
            for (int i = 0; i < list->count() && list->isEnabled(); ++i)
                if (list->itemData(i).toInt() == code) list->setCurrentIndex(i);
        }
    }

    void FillChoosers() {
        ctlSelectStrLns& sel = m_w.SelectStrLnPage();
        for (int p = 1; p <= sel.PagesTot(); ++p) {
            while (sel.CurrentPage() < p && sel.NextButton()->isEnabled()) Press(sel.NextButton());
            // Choosers count from 1 in the options and from 0 on the page, so "--choose 1.2=NAME"
            // reaches Chooser(1).
            for (int c = 1; c <= 3; ++c) {
                const auto it = m_run.choices.find({p, c});
                if (it == m_run.choices.end()) continue;
                QComboBox* list = sel.Chooser(c - 1)->List();
                // The default search wants the whole text in the same case and gives -1 when
                // nothing matches; the chooser then keeps its selection and the miss is printed.
                const int i = list->findText(QString::fromStdString(it->second));
                if (i < 0)
                    Say("DRIVE no stringline " + it->second + " on page " + std::to_string(p));
                else
                    list->setCurrentIndex(i);
            }
        }
    }

    void FillExporting() {
        ctlExporting& page = m_w.ExportingPage();
        auto type = [](QLineEdit* box, const std::string& text) {
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, QString::fromStdString(text));
            // Tab moves the focus on, which makes a QLineEdit signal that editing is finished;
            // code waiting for that signal would otherwise not learn of the new text.
            QTest::keyClick(box, Qt::Key_Tab);
            Settle();
        };
        if (m_run.Has("from")) type(page.ChainageBox(0), m_run.Value("from"));
        if (m_run.Has("to")) type(page.ChainageBox(1), m_run.Value("to"));
        // Without --layers the ticks stay as the page set them; with it, each top-level row is
        // brought to the wanted state, which includes unticking.
        if (!m_run.Has("layers")) return;
        const std::string which = m_run.Value("layers");
        const std::vector<std::string> names = SplitList(which);
        QTreeWidget* tree = page.Tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = tree->topLevelItem(i);
            const std::string name = item->text(0).toStdString();
            // With layers A, B and C, "A,C" ticks A and C and unticks B. The words "all" and
            // "none" are matched before names, so a layer so called cannot be picked alone.
            const bool want =
                which == "all" || (which != "none" && std::find(names.begin(), names.end(), name) != names.end());
            const std::string key = item->data(0, Qt::UserRole).toString().toStdString();
            // Rows already in the wanted state are left alone. The shown text decides what is
            // wanted, but the page is addressed by the key stored with the row.
            if (page.IsChecked(key) != want) page.UserCheck(key, want);
        }
    }

    static const char* ImageWord(int image) {
        return image == ctlImporting::kImageOk ? "ok" : image == ctlImporting::kImageError ? "error" : "-";
    }

    void PrintTree() {
        QTreeWidget* tree = m_w.ImportingPage().Tree();
        // A std::function because the lambda calls itself. A row is printed before its children,
        // so the lines come in the order of a fully expanded tree.
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
            const std::string key = item->data(0, Qt::UserRole).toString().toStdString();
            Say("TREE " + key + " " + item->text(0).toStdString() + " " + ImageWord(m_w.ImportingPage().Image(key)));
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
        // What the faulty rows' reports say, one line a fault.
        for (const TCheckGroup& g : CAligmentCheck::CheckGroups())
            for (const TCheckItem& it : g.Items)
                if (it.bFault) Say("FAULT " + g.sText + ": " + it.sDescription);
    }

    void PrintResult() {
        ctlResult& result = m_w.ResultPage();
        // ShowPage below changes what is on screen, so the page is remembered and put back at the
        // end.
        const uint8_t shown = result.CurrentPage();
        for (uint8_t p = 1; p <= result.PagesTot(); ++p) {
            result.ShowPage(p);
            for (int r = 1; r <= 6; ++r) {
                const QStringList row = result.RowTexts(r);
                // Rows with fewer than three texts are skipped, which also keeps the indexes below
                // in range.
                if (row.size() < 3) continue;
                Say("RESULT " + std::to_string(p) + " " + row[0].toStdString() + " " + row[1].toStdString() + " " +
                    row[2].toStdString());
            }
        }
        // A remembered number outside the range of pages is not restored.
        if (shown >= 1 && shown <= result.PagesTot()) result.ShowPage(shown);
    }

    const TRun& m_run;
    frmWizard& m_w;
    int m_nShot = 0;
};

}  // namespace

int RunConverter(const std::string& name, const TConverterDef& def, const std::vector<std::string>& args) {
    // Not const, as the name and later errors are added. Each further check runs only while there
    // is no error, and the shots folder comes last, so bad options leave no folder behind.
    TRun run = Parse(args);
    run.name = name;
    if (run.error.empty()) run.error = CheckAgainst(run, def);
    // A fresh folder for the shots is made rather than every shot failing.
    if (run.error.empty() && run.Has("shots") && !QDir().mkpath(QString::fromStdString(run.Value("shots"))))
        run.error = "--shots: cannot make the folder " + run.Value("shots");
    if (!run.error.empty()) {
        std::cerr << "kt_drive " << name << ": " << run.error << "\n";
        return 2;
    }
    // Just the output, the name and --ostr become switches of the converter, so "--out x --name y"
    // turns into "-o x -n y". The remaining options act through the pages.
    std::vector<std::string> commandLine{"-o", run.Value("out")};
    if (run.Has("name")) {
        commandLine.push_back("-n");
        commandLine.push_back(run.Value("name"));
    }
    if (run.Has("ostr")) commandLine.push_back("-OstrLandXml");
    // The options are captured by reference, so the callback must not be kept beyond this call.
    return Wizard::RunConverter(commandLine, def, [&run](frmWizard& w) { Driver(run, w).Go(); });
}

}  // namespace Drive
