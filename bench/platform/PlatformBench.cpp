// Line reading, the 1252 decoder and the XML stream reader on large generated
// files. Inputs are generated into the temporary folder on first use and kept.
//   kt_platform_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <expat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/BenchRun.h"
#include "platform/CodePage.h"
#include "platform/LineFile.h"
#include "platform/XmlStream.h"

namespace {

// This is both the size at which generation stops and the least size at which an existing file is
// accepted, so a finished file must never come out smaller. The size is 100 MiB, 104,857,600
// bytes.
constexpr std::size_t kTextSize = 100u << 20;
constexpr std::size_t kXmlSize = 50u << 20;

std::filesystem::path BenchFile(const char* name) { return std::filesystem::temp_directory_path() / name; }

// A listing of the kind the importers read: station, offsets and heights,
// a code, CR LF. highByte adds a 1252 character to every tenth line.
const std::filesystem::path& TextFile(bool cp1252) {
    // There is one slot per encoding, index 1 for the 1252 file. A filled slot means that file is
    // ready, so later calls in the same process skip the disk check. The returned reference stays
    // valid until the program ends.
    static std::filesystem::path paths[2];
    auto& path = paths[cp1252 ? 1 : 0];
    if (!path.empty()) return path;
    path = BenchFile(cp1252 ? "kt_bench_lines_1252.txt" : "kt_bench_lines_utf8.txt");
    std::error_code ec;
    // The test of ec has to come first: on a missing file this overload returns the largest value
    // of its type, which would pass the size comparison. Only the size is compared, so after a
    // change to the row format the old file must be deleted by hand.
    if (auto have = std::filesystem::file_size(path, ec); !ec && have >= kTextSize) return path;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string buf;
    char line[160];
    std::size_t written = 0;
    for (long i = 0; written < kTextSize; ++i) {
        // Rows 0, 10, 20 and so on carry the accented word and the euro sign, the others EDGE. The
        // text is the same in both files but not its length: those eight characters take 8 bytes
        // in 1252 and 11 in UTF-8. The modulo keeps the PT number at six digits once i passes
        // 999,999.
        int n = std::snprintf(line, sizeof line, "%10.3f %12.4f %12.4f %9.4f  PT%06ld %s\r\n", i * 0.5,
                              1000.0 + i * 0.01, -250.125 + (i % 97), 401.25 + (i % 13) * 0.1, i % 1000000,
                              i % 10 ? "EDGE" : (cp1252 ? "R\xE9seau \x80" : "R\xC3\xA9seau \xE2\x82\xAC"));
        buf.append(line, static_cast<std::size_t>(n));
        // Rows gather in memory and go out in pieces of just over 1 MiB. The count written grows
        // only here, so the loop ends right after a flush, on the hundredth piece.
        if (buf.size() > (1u << 20)) {
            out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
            written += buf.size();
            buf.clear();
        }
    }
    out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
    return path;
}

const std::filesystem::path& XmlFile() {
    static std::filesystem::path path;
    if (!path.empty()) return path;
    path = BenchFile("kt_bench_landxml.xml");
    std::error_code ec;
    if (auto have = std::filesystem::file_size(path, ec); !ec && have >= kXmlSize) return path;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The opening tags sit in the buffer before the first row, so they count towards the first
    // piece. They must match the closing tags appended after the loop, or both XML benchmarks fail
    // on a document that isn't well formed.
    std::string buf =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandXML version=\"1.2\">\n<Alignments>\n"
        "<Alignment name=\"Axis 1\" staStart=\"0\" length=\"100000\">\n<CrossSects>\n";
    char el[512];
    std::size_t written = 0;
    for (long i = 0; written < kXmlSize; ++i) {
        int n = std::snprintf(el, sizeof el,
                              "<CrossSect sta=\"%.3f\" name=\"CS %ld\">\n"
                              "  <DesignCrossSectSurf name=\"Layer 1\">\n"
                              "    <CrossSectPnt code=\"L1\">-5.250 %.4f</CrossSectPnt>\n"
                              "    <CrossSectPnt code=\"AX\">0.000 %.4f</CrossSectPnt>\n"
                              "    <CrossSectPnt code=\"R1\">5.250 %.4f</CrossSectPnt>\n"
                              "  </DesignCrossSectSurf>\n"
                              "</CrossSect>\n",
                              i * 10.0, i, 400.0 + i * 0.001, 400.1 + i * 0.001, 400.0 + i * 0.001);
        buf.append(el, static_cast<std::size_t>(n));
        if (buf.size() > (1u << 20)) {
            out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
            written += buf.size();
            buf.clear();
        }
    }
    // The loop leaves an empty buffer behind, so the last write holds just these closing tags and
    // the file ends slightly above kXmlSize.
    buf += "</CrossSects>\n</Alignment>\n</Alignments>\n</LandXML>\n";
    out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
    return path;
}

// Binary mode keeps each CR LF as it stands. A file that can't be opened gives an empty string,
// not an error.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file is generated and measured before the loop, so neither is timed. Each pass builds a new
// reader, which puts opening the file into the timing, and resets the count, so the counter shows
// the lines of one pass and not a sum over all passes.
void ReadLines(benchmark::State& state, bool cp1252, Platform::LineReader::Mode mode) {
    const auto& path = TextFile(cp1252);
    const auto size = std::filesystem::file_size(path);
    std::size_t lines = 0;
    for (auto _ : state) {
        Platform::LineReader r(path, mode);
        std::string line;
        lines = 0;
        while (r.ReadLine(line)) ++lines;
        benchmark::DoNotOptimize(line);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void BM_LineReader_Cp1252File(benchmark::State& s) { ReadLines(s, true, Platform::LineReader::Mode::Decode); }
void BM_LineReader_Utf8File(benchmark::State& s) { ReadLines(s, false, Platform::LineReader::Mode::Decode); }
// This reads the same 1252 file as the first benchmark, so the two timings differ by the mode
// alone.
void BM_LineReader_Raw(benchmark::State& s) { ReadLines(s, true, Platform::LineReader::Mode::Raw); }

void BM_Cp1252Decoder(benchmark::State& state) {
    const std::string bytes = Slurp(TextFile(true));
    // In 64 KiB pieces into one reused buffer, as the readers use it: this
    // measures the decoder rather than the memory bus.
    constexpr std::size_t kPiece = 64 * 1024;
    std::string out;
    // A 1252 character takes at most three bytes in UTF-8, as the euro sign does, so 3 * 65,536 =
    // 196,608 bytes hold any piece and the buffer doesn't grow inside the timing.
    out.reserve(kPiece * 3);
    for (auto _ : state) {
        for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
            out.clear();
            // Each 1252 character is one byte, so a cut at any offset splits none. substr shortens
            // the last piece to what is left.
            Platform::AppendCp1252AsUtf8(out, std::string_view(bytes).substr(at, kPiece));
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Worst case: every byte above 0x7F (a text in a non-Latin script would look so).
void BM_Cp1252Decoder_AllHighBytes(benchmark::State& state) {
    std::string bytes(16u << 20, '\0');
    // The values run from 0x80 (i = 0) to 0xFF (i = 127) and start again at i = 128, so each high
    // byte turns up equally often, including the five codes that 1252 leaves undefined.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x80 + i % 128);
    constexpr std::size_t kPiece = 64 * 1024;
    std::string out;
    out.reserve(kPiece * 3);
    for (auto _ : state) {
        for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
            out.clear();
            Platform::AppendCp1252AsUtf8(out, std::string_view(bytes).substr(at, kPiece));
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The generated text is valid throughout, so a check can't stop early at a bad byte and has to
// cover the full length that the throughput is based on.
void BM_Utf8Validation(benchmark::State& state) {
    const std::string bytes = Slurp(TextFile(false));
    for (auto _ : state) benchmark::DoNotOptimize(Platform::IsValidUtf8(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// expat alone: empty handlers, the file read in the same chunk size.
void StartNothing(void*, const XML_Char*, const XML_Char**) {}
void EndNothing(void*, const XML_Char*) {}
void TextNothing(void*, const XML_Char*, int) {}

void BM_Xml_ExpatOwnLoop(benchmark::State& state) {
    const auto& path = XmlFile();
    const auto size = std::filesystem::file_size(path);
    constexpr int kChunk = 256 * 1024;
    for (auto _ : state) {
        // A parser that has been given its final buffer takes no further document, so each pass
        // creates its own and its setup is part of the timing.
        XML_Parser p = XML_ParserCreate(nullptr);
        XML_SetElementHandler(p, StartNothing, EndNothing);
        XML_SetCharacterDataHandler(p, TextNothing);
        int fd = ::open(path.c_str(), O_RDONLY);
        for (;;) {
            // expat lends its own buffer and read fills it directly, which spares a copy.
            // XML_ParseBuffer must then follow with the number of bytes read.
            void* buf = XML_GetBuffer(p, kChunk);
            ssize_t got = ::read(fd, buf, kChunk);
            // A read of 0 bytes is still handed over, marked as final, because only then can expat
            // report an element left open. The end-of-file test therefore comes after this call.
            if (got < 0 || XML_ParseBuffer(p, static_cast<int>(got), got == 0) != XML_STATUS_OK) {
                state.SkipWithError("expat failed");
                break;
            }
            if (got == 0) break;
        }
        ::close(fd);
        XML_ParserFree(p);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void BM_Xml_StreamReader(benchmark::State& state) {
    const auto& path = XmlFile();
    const auto size = std::filesystem::file_size(path);
    Platform::XmlContentHandler nothing;
    for (auto _ : state) {
        // A result that tests true means failure here, the reverse of the import functions in the
        // other benchmarks. The file is the one expat reads alone above, so the difference between
        // the two timings is the cost of the wrapper.
        if (Platform::ParseXmlFile(path, nothing)) state.SkipWithError("parse failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

}  // namespace

BENCHMARK(BM_LineReader_Cp1252File)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineReader_Utf8File)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineReader_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cp1252Decoder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cp1252Decoder_AllHighBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8Validation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Xml_ExpatOwnLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Xml_StreamReader)->Unit(benchmark::kMillisecond);

KT_BENCH_MAIN()
