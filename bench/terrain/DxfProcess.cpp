// One whole conversion per process, for timing beside `wc -l` (see
// dxf_vs_wc.sh next to this file):
//   kt_dxf_process gen FILE FACES [triangles|quads] [bands N|layer-per-face]
//   kt_dxf_process convert FILE.dxf FILE.xml [wizard]
// convert reads the drawing, ticks every layer of 3D faces and writes LandXML;
// with "wizard" the layer page of Vexlo reads the drawing and fills its list
// first, as the user sees it. Prints the faces written and the peak memory.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DxfGenerator.h"
#include "terrain/dxf/DxfReader.h"
#include "terrain/dxf/LandXmlExporter.h"
#include "terrain/dxf/app/CCommandLineInfoEx.h"
#include "terrain/dxf/app/VexloPages.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: kt_dxf_process gen FILE FACES [triangles|quads] [bands N|layer-per-face]\n"
                 "       kt_dxf_process convert FILE.dxf FILE.xml [wizard]\n");
    return 2;
}

int Convert(DxfReader& reader, const std::string& xml, const std::set<std::string>& layers) {
    ExportSettings settings;
    settings.outputPath = xml;
    for (const std::string& layer : layers) settings.layers[layer] = DTM;
    DXF::LandXmlExporter exporter;
    if (!exporter.Open(settings) || !exporter.Export(reader)) {
        std::fprintf(stderr, "cannot write %s: %s\n", xml.c_str(), exporter.ErrorText().c_str());
        return 1;
    }
    std::printf("faces %zu layers %zu peak_MB %.1f\n", reader.FaceCount(), layers.size(), Bench::PeakRss() / 1e6);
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
            if (a == "quads") shape.quads = true;
            else if (a == "layer-per-face") shape.layerPerFace = true;
            else if (a == "bands" && i + 1 < argc) shape.layers = std::atoi(argv[++i]);
            else if (a != "triangles") return Usage();
        }
        Bench::WriteTinDxf(argv[2], shape);
        return 0;
    }
    if (command != "convert") return Usage();
    if (argc > 4 && std::strcmp(argv[4], "wizard") == 0) {
        QApplication app(argc, argv);
        const CCommandLineInfoEx cmd;
        Vexlo::CW97PageSelectEntities page(cmd);
        if (!page.ReadDrawing(argv[2])) return 1;
        std::set<std::string> layers;
        const int n = page.layerList->ItemCount("DTM");
        for (int i = 0; i < n; ++i)
            if (page.layerList->ItemState("DTM", i) == 1) layers.insert(*page.layerList->ItemText("DTM", i));
        return Convert(page.reader, argv[3], layers);
    }
    DxfReader reader;
    if (!reader.Read(argv[2])) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[2], reader.ErrorText().c_str());
        return 1;
    }
    return Convert(reader, argv[3], reader.CollectLayers(DTM));
}
