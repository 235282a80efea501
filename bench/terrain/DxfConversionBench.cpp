// Timing of the DXF terrain-model conversion against GDAL's reader, and of
// the Vorda triangle conversion (1,000,000 triangles).
// Run from a Release build (build/terrain-rel):
//   bin/kt_bench_terrain --benchmark_counters_tabular=true
// The drawings (200,000 and 2,000,000 faces on three layers, about 50 and
// 500 MB) are generated once into $KT_BENCH_DIR (default: the temp folder).
// BM_OgrInfo times `ogrinfo -ro -al -q` on the same files when /usr/bin/ogrinfo
// exists (Debian gdal-bin; only for this comparison).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/support/BenchRun.h"
#include "DxfGenerator.h"
#include "platform/Process.h"
#include "terrain/dxf/DxfReader.h"
#include "terrain/dxf/LandXmlExporter.h"
#include "terrain/triangles/VordaDtmReader.h"

namespace {

std::filesystem::path BenchDir() {
    const char* env = std::getenv("KT_BENCH_DIR");
    // A variable set to an empty string counts as unset. Otherwise the path would be relative and
    // the drawings would land in the working directory.
    return env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
}

// The name holds the face count alone, and a file that exists is used unread. After a change to
// the generator or to the three layers, the old drawings must be deleted first.
std::string DrawingOf(std::size_t faces) {
    const std::filesystem::path path = BenchDir() / ("kt_tin_" + std::to_string(faces) + ".dxf");
    if (!std::filesystem::exists(path)) Bench::WriteTinDxf(path.string(), faces, 3);
    return path.string();
}

void BM_DxfToLandXml(benchmark::State& state) {
    const auto faces = static_cast<std::size_t>(state.range(0));
    const std::string dxf = DrawingOf(faces);
    const std::string xml = (BenchDir() / ("kt_tin_" + std::to_string(faces) + ".xml")).string();
    // Taken after DrawingOf, so memory used to generate the drawing isn't counted as growth. The
    // peak belongs to the whole process and never falls: the 2,000,000-face run shows only what it
    // needs beyond the highest point reached before it.
    const std::size_t rssBefore = Bench::PeakRss();
    std::size_t kept = 0, written = 0;
    for (auto _ : state) {
        DxfReader reader;
        if (!reader.Read(dxf)) state.SkipWithError("cannot read the drawing");
        ExportSettings settings;
        settings.outputPath = xml;
        // The layer list exists only once the drawing has been read, so the settings are filled
        // between Read and Open. Each layer the reader lists for DTM is exported as DTM.
        for (const std::string& layer : reader.CollectLayers(DTM)) settings.layers[layer] = DTM;
        DXF::LandXmlExporter exporter;
        if (!exporter.Open(settings) || !exporter.Export(reader)) state.SkipWithError("cannot write LandXML");
        written = reader.FaceCount();
        // Reset in each pass, so the counter describes the last model and not the sum of three. It
        // adds up the vertices and triangles in use, leaving out spare capacity and everything
        // else the reader holds.
        kept = 0;
        for (const auto& d : reader.dtms)
            kept += d.vertices.size() * sizeof(DXF::DtmC::Vertex) + d.faces.size() * sizeof(DXF::DtmC::Triangle);
    }
    state.counters["faces"] = static_cast<double>(written);
    state.counters["MB_in"] = static_cast<double>(std::filesystem::file_size(dxf)) / 1e6;
    state.counters["kept_MB"] = static_cast<double>(kept) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(Bench::PeakRss()) / 1e6;
    state.counters["peak_growth_MB"] = static_cast<double>(Bench::PeakRss() - rssBefore) / 1e6;
}
// Three fixed passes keep the large drawing affordable, and wall-clock time includes waiting for
// the disk, which CPU time would leave out.
BENCHMARK(BM_DxfToLandXml)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_VordaToLandXml(benchmark::State& state) {
    const auto triangles = static_cast<std::size_t>(state.range(0));
    const std::filesystem::path input = BenchDir() / ("kt_tin_" + std::to_string(triangles) + ".vorda");
    if (!std::filesystem::exists(input)) Bench::WriteVordaFile(input.string(), triangles);
    const std::filesystem::path xml = BenchDir() / ("kt_tin_" + std::to_string(triangles) + "_vorda.xml");
    std::size_t read = 0, vertices = 0;
    for (auto _ : state) {
        VordaDtmReader reader;
        // One pass covers reading and writing. The output is written only if the input was read,
        // and the reader supplies the message for either failure.
        if (!reader.Read(input) || !reader.WriteLandXml(xml)) state.SkipWithError(reader.ErrorText().c_str());
        read = reader.TriangleCount();
        vertices = reader.VertexCount();
    }
    state.counters["triangles"] = static_cast<double>(read);
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["MB_in"] = static_cast<double>(std::filesystem::file_size(input)) / 1e6;
}
BENCHMARK(BM_VordaToLandXml)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_OgrInfo(benchmark::State& state) {
    const std::string dxf = DrawingOf(static_cast<std::size_t>(state.range(0)));
    if (!std::filesystem::exists("/usr/bin/ogrinfo")) {
        // A comparison without its tool measures nothing, and fails nothing.
        state.SetLabel("/usr/bin/ogrinfo not installed");
        // The loop has to run even with nothing to do: the library aborts the program when a
        // benchmark returns without finishing its loop and without an error set.
        for (auto _ : state) {
        }
        return;
    }
    // ogrinfo lists every feature; its listing goes to /dev/null, not into the timing's terminal.
    std::fflush(stdout);
    // The child process inherits descriptor 1, so it is pointed at /dev/null for the runs. The
    // copy kept here is what brings the terminal back afterwards, before the library prints the
    // result.
    const int savedOut = ::dup(1);
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, 1);
    for (auto _ : state) {
        const Platform::ProcessResult r = Platform::StartAndWait("/usr/bin/ogrinfo", {"-ro", "-al", "-q", dxf});
        // Both tests are needed: a program that started can still end with an error code, and one
        // that never started has no meaningful exit code.
        if (r.eOutcome != Platform::ProcessResult::Outcome::Started || r.nExitCode != 0)
            state.SkipWithError("ogrinfo failed");
    }
    ::dup2(savedOut, 1);
    ::close(savedOut);
    ::close(devNull);
}
// The work happens in another process, whose CPU time isn't charged to this one, so only
// wall-clock time says anything here.
BENCHMARK(BM_OgrInfo)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

KT_BENCH_MAIN()
