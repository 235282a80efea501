// One whole conversion per process, for timing beside `wc -l` (see
// dxf_vs_wc.sh next to this file):
//   kt_dxf_process gen FILE FACES [triangles|quads] [bands N|layer-per-face]
//   kt_dxf_process convert FILE.dxf FILE.xml [wizard]
// convert reads the drawing, ticks every layer of 3D faces and writes LandXML;
// with "wizard" the layer page of Vexlo reads the drawing and fills its list
// first, as the user sees it. Prints the faces written and the peak memory.
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DxfGenerator.h"
#include "terrain/dxf/DxfReader.h"
#include "terrain/dxf/LandXmlExporter.h"
#include "terrain/dxf/app/CCommandLineInfoEx.h"
#include "terrain/dxf/app/VexloPages.h"

namespace {

// With KT_BENCH_PHASES set, the time each phase took goes to stderr.
void Phase(const char* name) {
    static const bool on = std::getenv("KT_BENCH_PHASES") != nullptr;
    static auto last = std::chrono::steady_clock::now();
    if (!on) return;
    const auto now = std::chrono::steady_clock::now();
    std::fprintf(stderr, "%s %.1f ms\n", name, std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: kt_dxf_process gen FILE FACES [triangles|quads] [bands N|layer-per-face]\n"
                 "       kt_dxf_process convert FILE.dxf FILE.xml [wizard]\n");
    return 2;
}

// The settings hold the chosen layers; writes them as the wizard does.
int Convert(DxfReader& reader, ExportSettings& settings, const std::string& xml) {
    settings.outputPath = xml;
    DXF::LandXmlExporter exporter;
    if (!exporter.Open(settings) || !exporter.Export(reader)) {
        std::fprintf(stderr, "cannot write %s: %s\n", xml.c_str(), exporter.ErrorText().c_str());
        return 1;
    }
    Phase("export");
    std::printf("faces %zu layers %zu peak_MB %.1f\n", reader.FaceCount(), settings.layers.size(),
                Bench::PeakRss() / 1e6);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string command = argv[1];
    if (command == "gen") {
        Bench::TinShape shape;
        shape.faces = std::strtoull(argv[3], nullptr, 10);
        for (int i = 4; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "quads")
                shape.quads = true;
            else if (a == "layer-per-face")
                shape.layerPerFace = true;
            else if (a == "bands" && i + 1 < argc)
                shape.layers = std::atoi(argv[++i]);
            else if (a != "triangles")
                return Usage();
        }
        Bench::WriteTinDxf(argv[2], shape);
        return 0;
    }
    if (command != "convert") return Usage();
    if (argc > 4 && std::strcmp(argv[4], "wizard") == 0) {
        Phase("start");
        QApplication app(argc, argv);
        const CCommandLineInfoEx cmd;
        Vexlo::CW97PageSelectEntities page(cmd);
        Phase("page");
        if (!page.ReadDrawing(argv[2])) return 1;
        Phase("read and list");
        // The layers ticked in the list, taken as the page takes them.
        ExportSettings settings;
        const int n = page.layerList->ItemCount("DTM");
        settings.layers.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            if (page.layerList->ItemState("DTM", i) == 1) settings.layers[*page.layerList->ItemText("DTM", i)] |= DTM;
        Phase("settings");
        return Convert(page.reader, settings, argv[3]);
    }
    Phase("start");
    DxfReader reader;
    if (!reader.Read(argv[2])) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[2], reader.ErrorText().c_str());
        return 1;
    }
    Phase("read");
    ExportSettings settings;
    const std::vector<std::string> layers = reader.CollectLayers(DTM);
    settings.layers.reserve(layers.size());
    for (const std::string& layer : layers) settings.layers[layer] = DTM;
    Phase("layers and settings");
    return Convert(reader, settings, argv[3]);
}
