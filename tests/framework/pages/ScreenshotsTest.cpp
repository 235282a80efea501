// Renders every page into PNG files under the build folder, so that a
// reviewer can look at them. Each picture also checks that the page lays out
// without overlapping its own controls' minimum sizes.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "PagesTestSupport.h"
#include "framework/pages/ctlDetails.h"
#include "framework/pages/ctlExporting.h"
#include "framework/pages/ctlFiles.h"
#include "framework/pages/ctlImporting.h"
#include "framework/pages/ctlJobType.h"
#include "framework/pages/ctlPreferences.h"
#include "framework/pages/ctlProgress.h"
#include "framework/pages/ctlRails.h"
#include "framework/pages/ctlResult.h"
#include "framework/pages/ctlSelectFilename.h"
#include "framework/pages/ctlSelectStrLns.h"
#include "framework/pages/ctlSelectString.h"

namespace {

// Loads the test language file, so that the pictures show real texts, and gives each test Shoot to
// size, show and save a widget.
class ScreenshotsTest : public PagesTest {
public:
    void SetUp() override {
        PagesTest::SetUp();
        // Must follow the base SetUp, which resets the model and would drop the language file
        // again.
        auto language = std::make_shared<clsLanguageFile>();
        // A fatal failure in SetUp keeps the test body from running, so no pictures are made
        // without their texts.
        ASSERT_TRUE(language->ReadFile(KT_TEST_DATA_DIR "/pages/pages.lng"));
        AppModel().SetTokenFile(language);
        folder = QString(KT_BIN_DIR) + "/../screenshots/pages";
        QDir().mkpath(folder);
    }
    void TearDown() override {
        // The source is static and serves the choosers of all pages. Clearing it keeps this test's
        // callback out of later tests.
        ctlSelectString::SetSource({});
        PagesTest::TearDown();
    }
    // The wizard's page area is 8595 x 4785 twips.
    void Shoot(QWidget& w, const char* name, QSize size = QSize(573, 319)) {
        w.resize(size);
        w.show();
        // Lets the pending resize and layout events run, so that the picture shows the finished
        // layout.
        QApplication::processEvents();
        const QPixmap pm = w.grab();
        const QString path = folder + "/" + name + ".png";
        // A failed assertion returns from Shoot only; the caller goes on with the next page.
        ASSERT_TRUE(pm.save(path)) << path.toStdString();
        EXPECT_GE(w.width(), w.minimumSizeHint().width()) << name;
        EXPECT_GE(w.height(), w.minimumSizeHint().height()) << name;
    }

    QString folder;
};

TStringLines Lines(std::initializer_list<const char*> names) {
    TStringLines s;
    // Element 0 is a filler and the named lines start at index 1.
    s.Lines.push_back({});
    double ch = 1000.0;
    for (const char* n : names) {
        TStringLine l;
        l.sName = n;
        l.dStartChainage = ch;
        l.dEndChainage = ch + 1234.56789;
        // Gives each line its own range: the starts are 1000, 1010.25, 1020.5 and so on, and each
        // end lies 1234.56789 further.
        ch += 10.25;
        s.Lines.push_back(l);
    }
    // Counts the names without the filler: three names give a vector of four and a count of 3.
    s.nCount = static_cast<int16_t>(names.size());
    return s;
}

}  // namespace

TEST_F(ScreenshotsTest, EveryPage) {
    AppModel().ConverterInfo().nFormatsSupport = 4;
    AppModel().ConverterInfo().nJobTypesNumber = 2;
    ctlJobType job;
    job.UpdateText();
    job.ShowJobByTypes(4);
    // Works only after ShowJobByTypes(4) has left button 3 enabled, because Qt ignores click() on
    // a disabled button.
    job.Option(3)->click();
    Shoot(job, "01_jobtype");

    ctlFiles files;
    files.UpdateText();
    // The files page learns the job type through this callback and not from the job type page
    // above, so the two need not agree.
    files.SetJobTypeSource([] { return 0; });
    files.SetDefaultFilterIndex(1, 1);
    files.AddPage("Road files");
    // The filter is a list of pairs parted by "|", a description and then its pattern; this one
    // holds two pairs.
    files.ConfigFile(1, 1, "Plan file:", "Plan (*.pln)|*.pln|All files|*.*");
    files.ConfigFile(1, 2, "Profile file:", "Profile (*.prf)|*.prf");
    files.ConfigFile(1, 3, "Cross sections:", "Cross sections (*.crs)|*.crs");
    files.ShowPage(1);
    files.Row(1)->SetFilename("/home/surveyor/jobs/north bypass/axis.pln");
    files.Row(2)->SetFilename("/home/surveyor/jobs/north bypass/axis.prf");
    files.Row(3)->SetChecked(true);
    files.Row(3)->ExitFocus();  // a ticked row without a file shows red
    Shoot(files, "02_files_road");

    // The new job type is set before the pages are built again. DeleteAllPages lets the numbering
    // restart, so the tunnel page is page 1 once more.
    files.SetJobTypeSource([] { return 1; });
    files.DeleteAllPages();
    files.AddPage("Tunnel files");
    files.ConfigFile(1, 1, "Plan file:", "Plan|*.pln");
    files.ConfigFile(1, 2, "Profile file:", "Profile|*.prf");
    files.ConfigFile(1, 3, "Tunnel profiles:", "Tunnel|*.tnl", "Tovin");
    files.ShowPage(1);
    files.Row(1)->SetFilename("/data/t1.pln");
    files.Row(2)->SetFilename("/data/t1.prf");
    Shoot(files, "03_files_tunnel");

    files.SetJobTypeSource([] { return 3; });
    files.DeleteAllPages();
    const char* titles[] = {"Centre line", "Left track", "Right track"};
    // Pages count from 1 and the titles from 0, hence p - 1.
    for (int p = 1; p <= 3; ++p) {
        files.AddPage(titles[p - 1]);
        files.ConfigFile(p, 1, "Plan file:", "Plan|*.pln");
        files.ConfigFile(p, 2, "Profile file:", "Profile|*.prf");
        // The two track pages get a cant file in row 4, with row 3 left unconfigured; the centre
        // line page has no such row.
        if (p > 1) files.ConfigFile(p, 4, "Cant file:", "Cant|*.xml", "Ulmar");
    }
    files.ConfigOption(1, 2, "Generate the tracks' profiles from the centre line", false);
    files.ConfigOption(2, 2, "Take the profile from the other track", false);
    files.ConfigOption(3, 2, "Take the profile from the other track", false);
    files.ShowPage(1);
    files.Row(1)->SetFilename("/data/centre.pln");
    files.Row(2)->SetFilename("/data/centre.prf");
    files.Row(2)->OptionCheck()->click();
    Shoot(files, "04_files_double_centre", QSize(573, 360));
    // Row() takes no page number and means the page on show, so the move to page 2 has to come
    // before the left track's names are set.
    files.NextPage();
    files.Row(1)->SetFilename("/data/left.pln");
    files.Row(4)->SetFilename("/data/left cant.xml");
    Shoot(files, "05_files_double_left", QSize(573, 360));

    ctlPreferences prefs;
    prefs.UpdateText();
    prefs.SetLinearUnits(3);
    prefs.SetToleranceHz(0.01);
    prefs.SetToleranceVt(0.005);
    // The units frame starts hidden and would be missing from the picture without this call.
    prefs.ShowUnits(true, true);
    Shoot(prefs, "06_preferences");

    ctlImporting importing;
    importing.UpdateText();
    importing.AddRoot("PAGE1", "Centre line");
    importing.AddNode("PAGE1", "Hz", "centre", 1);
    importing.AddNode("PAGE1", "Vt", "centre", 1);
    importing.AddRoot("PAGE2", "Left track");
    importing.AddNode("PAGE2", "Hz", "left", 1);
    // The one node with image 2, and so the one clicked below for its report; 3 is its check
    // group. Together the nodes show the images 0, 1 and 2.
    importing.AddNode("PAGE2", "Vt", "left", 2, 3);
    importing.AddNode("PAGE2", "Cr", "left cant", 0);
    Shoot(importing, "07_importing");
    // A fixed text takes the place of the check log, so the picture does not depend on an import
    // having run.
    importing.SetReportSource([](const std::string&, const std::string&, int) {
        return std::string("Chainage      Z             Description\n1250.000      101.250       Height jump 0.120\n");
    });
    importing.ClickNode("PAGE2@Vt");
    // Stops the test before the next line would dereference a null window.
    ASSERT_NE(importing.ReportWindow(), nullptr);
    // Passes the window's own size, so that Shoot keeps the size it opened with instead of forcing
    // the page size on it.
    Shoot(*importing.ReportWindow(), "08_report", importing.ReportWindow()->size());
    importing.ReportWindow()->close();

    ctlExporting exporting;
    exporting.UpdateText();
    exporting.SetChainageStart(0);
    exporting.SetChainageEnd(2468.125);
    // AddLayer returns the key under which the stringlines are then added, so each layer comes
    // before its lines.
    const std::string base = exporting.AddLayer("Rasante", -1);
    exporting.AddStringline(base, "Eje", 1);
    exporting.AddStringline(base, "Borde izq", 2);
    const std::string ditch = exporting.AddLayer("Cunetas", -1);
    exporting.AddStringline(ditch, "Cuneta der", 3);
    exporting.LayersVisible(true);
    // Unticks the second layer the way a user would, so the picture holds a ticked and an unticked
    // one.
    exporting.UserCheck(ditch, false);
    Shoot(exporting, "09_exporting");
    exporting.LayersVisible(false);
    Shoot(exporting, "10_exporting_range_only");

    ctlResult result;
    result.AddPage("Centre line");
    result.AddPage("Left track");
    result.ConfigValueInPage(1, 1, "Horizontal alignment start:", 0, "m.");
    result.ConfigValueInPage(1, 2, "Horizontal alignment end:", 2468.125, "m.");
    // The row has a description, so it belongs to the page even without a value.
    result.ConfigValueInPage(1, 3, "Profile start:", NO_VALUE, "m.");
    result.ConfigValueInPage(1, 4, "Profile end:", 2468.125, "m.");
    result.ShowPage(1);
    Shoot(result, "11_result");

    // Set before the choosers are built and filled. Number 1 gets the first list and other numbers
    // the second, which holds the "Carril izq" selected on page 2 below.
    ctlSelectString::SetSource([](int n) {
        if (n == 1) return Lines({"Eje", "Borde izq", "Borde der"});
        return Lines({"Carril izq", "Eje via", "Carril der"});
    });
    ctlSelectStrLns select;
    select.AddPage("Centre line", 1);
    select.AddPage("Left track", 3);
    select.ConfigCtrl(1, 1, "Centre line", false);
    select.ConfigCtrl(2, 1, "Centre line", false);
    select.ConfigCtrl(2, 2, "Left rail", true);
    select.ConfigCtrl(2, 3, "Right rail", true);
    // Comes before ShowPage, since changing the number of tracks does not redraw the rails by
    // itself.
    select.GetRailsCtrl()->SetNumberOfTrack(2);
    select.ShowPage(2);
    select.Chooser(1)->SetSelectedString("Carril izq");
    select.show();
    // Qt gives keyboard focus only within the active window, so the window is shown and activated
    // before the list asks for it, and the events are run before the picture.
    select.activateWindow();
    select.Chooser(1)->List()->setFocus();
    QApplication::processEvents();
    // Called directly as well, so that the highlighting of the rails does not hang on the platform
    // granting the focus.
    select.ChooserFocused(1);
    Shoot(select, "12_select_stringlines");

    ctlProgress progress;
    progress.UpdateText();
    progress.SetTittle("Generating Vt. Alignment");
    progress.SetInfo("Left track: 1250.000");
    progress.SetShowCancel(true);
    // The range comes before the value, because the bar scales by it: 40 of 0 to 100 stands at two
    // fifths. Without a range the value itself would be the bar's position.
    progress.SetRanges(0, 100);
    progress.SetValue(40);
    Shoot(progress, "13_progress", QSize(444, 108));

    ctlDetails details;
    Shoot(details, "14_details");

    ctlRails rails;
    // 0x11 is 0x01, the left rail of track 1, plus 0x10, the left rail of track 2. The next call
    // highlights the sleepers of track 2.
    rails.SetRailsOn(0x11);
    rails.SetTracksOn(2);
    Shoot(rails, "15_rails", QSize(409, 73));
}
