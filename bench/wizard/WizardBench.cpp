// Whole exports through the page controller and the real writer, with the
// window shown: a road job of 5 alignments and 20,000 cross sections (point
// naming included), and a 100 km double-track rail job whose track profiles
// are generated from the centre line. Counters: the repaints of the progress
// panel during the work (the window stays alive) and the output size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/support/BenchRun.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/Intro.h"
#include "framework/core/clsAppModel.h"
#include "framework/pages/ctlExporting.h"
#include "framework/pages/ctlFiles.h"
#include "framework/pages/ctlJobType.h"
#include "framework/pages/ctlProgress.h"
#include "framework/pages/ctlSelectFilename.h"
#include "framework/wizard/WizardMain.h"
#include "framework/wizard/clsWizard.h"
#include "framework/wizard/frmWizard.h"
#include "platform/Fakes.h"
#include "platform/Ui.h"
#include "tests/framework/wizard/TextImporter.h"

namespace {

// Makes the one QApplication of the process on the first call and returns it afterwards. argc and
// argv are static because QApplication keeps referring to them for as long as it lives.
QApplication& App() {
    static int argc = 1;
    static char name[] = "kt_wizard_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Must be set before the constructor, which picks the platform plugin; offscreen needs no
        // display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Counts the paint events delivered to the object it is installed on; paints of child widgets go
// to the children and are not counted.
class PaintCounter : public QObject {
public:
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n;
        // False lets the event go on to the widget, so counting does not stop the painting.
        return false;
    }
};

std::filesystem::path Folder() {
    const auto dir = std::filesystem::temp_directory_path() / "kt_wizard_bench";
    std::filesystem::create_directories(dir);
    return dir;
}

// Sets up the application, a reset model, the fake services, the output path and the converter
// defaults before the window is made and loaded, so the window finds them in place. The caller
// owns the window.
std::unique_ptr<frmWizard> OpenWindow(int16_t nFormats, int16_t nBits) {
    App();
    ResetAppModel();
    Platform::InstallMessageBox(std::make_unique<Platform::FakeMessageBox>());
    Platform::InstallSettings(std::make_unique<Platform::FakeSettings>());
    AppModel().SetXmlFileToExport((Folder() / "out.xml").string());
    const TConverterDef def = TextConverter(nFormats, nBits);
    Intro::SetConverterDefaults(def.values);
    auto w = std::make_unique<frmWizard>();
    w->Load(Wizard::MakeHookFactory(def));
    w->show();
    // Handles the events show() queued, so the first paint is over before a caller installs its
    // PaintCounter.
    QApplication::processEvents();
    return w;
}

// 5 alignments of 4,000 sections each, 13 points a section in one layer.
void FillRoadStore() {
    CAligmentsDatas::InitAligments();
    for (int a = 1; a <= 5; ++a) {
        CAligmentsDatas::AddAligment();
        // Element 0 is a filler; the real elements start at index 1.
        THzElements hz(1);
        THzElement el;
        el.nNumber = 1;
        el.dStartX = 1000.0 * a;
        el.dStartY = 0;
        // Long enough for all sections: the last one lies at 20 * 3999 = 79980.
        el.dLength = 80000;
        hz.push_back(el);
        CAligmentsDatas::SetAligmentHz(a, hz);
        CAligmentsDatas::SetAligmentName(a, "Axis " + std::to_string(a));
        TCrossSections cr;
        TCrLayerDef def;
        def.sName = "Terrain";
        // One name per point, so this count must match the 13 points of each section below.
        for (int k = 0; k < 13; ++k) def.Names.push_back("P" + std::to_string(k));
        cr.LayerDefs.push_back(def);
        for (int s = 0; s < 4000; ++s) {
            TCrossSection sec;
            sec.dChainage = 20.0 * s;
            TCrSectionLayer layer;
            // Index into LayerDefs, where Terrain is the first and only entry.
            layer.nLayer = 0;
            for (int k = 0; k < 13; ++k) {
                TCrPoint pt;
                // Offsets run from -12 to 12 in steps of 2, shifted by up to 0.06 so that
                // neighbouring sections differ. Section 10, point 3 gets offset -5.97 and, from
                // the next line, height 100.31.
                pt.dOffset = -12.0 + 2.0 * k + 0.01 * (s % 7);
                pt.dHeight = 100 + 0.001 * s + 0.1 * std::abs(k - 6);
                layer.Points.push_back(pt);
            }
            sec.Layers.push_back(layer);
            cr.Sections.push_back(sec);
        }
        CAligmentsDatas::SetAligmentCr(a, cr);
    }
}

// The same export with the window shown (the progress panel painted as it
// goes) and hidden (nothing painted: the peer the shown one is held to).
void RoadExport(benchmark::State& state, bool bShown) {
    auto w = OpenWindow(eFormatsRoad, eFilesHz | eFilesVt | eFilesCr);
    // OpenWindow has already shown the window, so both variants go through the same setup and
    // differ only from here.
    if (!bShown) w->hide();
    PaintCounter paints;
    w->Progress().installEventFilter(&paints);
    for (auto _ : state) {
        // Filling the store and setting the page are kept out of the time; only the ExitPage call
        // below is measured.
        state.PauseTiming();
        FillRoadStore();
        w->ExportingPage().SetChainageStart(0);
        w->ExportingPage().SetChainageEnd(80000);
        // Cleared first, so that a further pass would not list Terrain twice.
        w->ExportingPage().ClearLayers();
        w->ExportingPage().AddLayer("Terrain", 0);
        state.ResumeTiming();
        // Leaving the exporting page is what runs the export.
        if (!w->Controller()->ExitPage(ePageExporting)) state.SkipWithError("export failed");
    }
    state.counters["repaints"] = paints.n;
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(AppModel().XmlFileToExport())) / 1e6;
}
void BM_RoadExport20000Sections(benchmark::State& state) { RoadExport(state, true); }
void BM_RoadExport20000SectionsHidden(benchmark::State& state) { RoadExport(state, false); }
// One iteration only: a pass is a whole export, and the repaint counter adds up over passes
// without being reset.
BENCHMARK(BM_RoadExport20000Sections)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RoadExport20000SectionsHidden)->Unit(benchmark::kMillisecond)->Iterations(1);

// A 100 km plan of lines and arcs at an offset from the centre line.
std::string WritePlan(const std::string& name, double dOffset) {
    const auto path = Folder() / name;
    std::ofstream out(path, std::ios::binary);
    out << "START 0 " << 1000 + dOffset << " 0 0\r\n";
    // 50 pairs of a 1500 line and a 500 arc make the 100,000 m.
    for (int i = 0; i < 50; ++i) {
        // Alternate turns keep the tracks parallel: radius grows by the offset.
        const double r = (i % 2 ? -1 : 1) * 3000.0;
        out << "L 1500\r\n";
        // The offset is taken from the signed radius: with 2.5 the arcs alternate between 2997.5
        // and -3002.5, one tighter and the next wider than the 3000 of the axis.
        out << "A " << (r > 0 ? r - dOffset : r - dOffset) << " 500\r\n";
    }
    return path.string();
}

void BM_DoubleTrack100kmGeneratedProfiles(benchmark::State& state) {
    const std::string axis = WritePlan("axis.pln", 0);
    const std::string left = WritePlan("left.pln", -2.5);
    const std::string right = WritePlan("right.pln", 2.5);
    const auto prf = Folder() / "axis.prf";
    {
        // The inner block closes the stream, so the file is complete on disk before the import
        // reads it.
        std::ofstream out(prf, std::ios::binary);
        // Heights alternate between 100 and 105 every 1000 m. Point 3 is written as V 3000 105
        // 20000 100; the first and last points go without the two trailing numbers.
        for (int i = 0; i <= 100; ++i)
            out << "V " << 1000.0 * i << " " << 100 + (i % 2) * 5 << (i > 0 && i < 100 ? " 20000 100" : "") << "\r\n";
    }
    const auto cant = Folder() / "cant.xml";
    {
        std::ofstream out(cant, std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--Application Ulmar version='1.2.0'-->\n"
            << "<Cant name=\"Cant\" gauge=\"1.435\" superelevationBase=\"1.5\" rotationPoint=\"center\" coPlane=\"false\" "
               "stationType=\"centreline\" version=\"1.2.0\">\n";
        // Cant climbs from 0 to 90 in steps of 10 and drops back to 0 every tenth station: i = 27
        // gives station 2700 with cant 70.
        for (int i = 0; i <= 1000; ++i)
            out << "<CantStation station=\"" << 100.0 * i << "\" appliedCant=\"" << (i % 10) * 10
                << "\" rotationPoint=\"center\" cantInterpolation=\"linear\"/>\n";
        out << "</Cant>\n";
    }
    auto w = OpenWindow(eFormatsRail, eFilesHz | eFilesVt);
    w->JobTypePage().Option(jtRailDouble)->setChecked(true);
    w->cmdNext_Click();
    ctlFiles& files = w->FilesPage();
    // Ticks a row and enters its file on whichever track the files page stands at, so the same
    // slot numbers serve all three tracks.
    auto set = [&](int slot, const std::string& path) {
        files.Row(slot)->SetChecked(true);
        files.Row(slot)->SetFilename(QString::fromStdString(path));
    };
    set(1, axis);
    set(2, prf.string());
    files.Row(2)->SetOptionValue(true);
    // On to the left track and later the right one. They get a plan and a cant file but no profile
    // in slot 2, as theirs is generated.
    files.NextPage();
    set(1, left);
    set(4, cant.string());
    files.NextPage();
    set(1, right);
    set(4, cant.string());
    // Two steps back undo the two NextPage calls, so the page stands at the first track again when
    // Next is clicked.
    files.PreviousPage();
    files.PreviousPage();
    w->cmdNext_Click();  // preferences
    PaintCounter paints;
    // Installed after the clicks through the pages, so only repaints during import and export
    // count.
    w->Progress().installEventFilter(&paints);
    for (auto _ : state) {
        // The import is inside the timed loop, unlike the filling of the store in RoadExport.
        if (!w->Controller()->IntroPage(ePageImporting)) state.SkipWithError("import failed");
        w->Controller()->IntroPage(ePageExporting);
        if (!w->Controller()->ExitPage(ePageExporting)) state.SkipWithError("export failed");
    }
    state.counters["repaints"] = paints.n;
    state.counters["vt_points_left"] = UBound(CAligmentsDatas::GetAligmentVt(2));
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(AppModel().XmlFileToExport())) / 1e6;
}
BENCHMARK(BM_DoubleTrack100kmGeneratedProfiles)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

KT_BENCH_MAIN()
