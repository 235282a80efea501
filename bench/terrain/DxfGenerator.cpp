/*
 * Writes the large terrain inputs that the benchmarks read, a DXF drawing of 3DFACE entities and a
 * text file of triangle corners, and reports the process's peak memory. Both writers spread their
 * faces over a nearly square grid, two triangles to a cell, and compute each corner from its grid
 * indices alone, so neighbouring triangles repeat exactly the same points. The DXF writer passes
 * everything as pairs of group code and value through a small buffering class, which writes out at
 * about 1 MiB and once more when destroyed. The other writer keeps its own buffer in the same way.
 */
#include "DxfGenerator.h"

#include <sys/resource.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Bench {

namespace {
// Owns the open file and gathers the output in memory. If the file couldn't be opened, pairs are
// still accepted and then dropped.
class Out {
public:
    explicit Out(const std::string& path) : f(std::fopen(path.c_str(), "wb")) { buffer.reserve(1 << 20); }
    ~Out() {
        // Flushing has to come before closing, or the tail of the drawing, up to about 1 MiB with
        // the final EOF, would be lost.
        Flush();
        if (f) std::fclose(f);
    }
    void Pair(int code, const char* value) {
        char c[8];
        // Codes are right-aligned to three places, so 0 is written as two spaces and a 0, and 100
        // fills the field.
        std::snprintf(c, sizeof c, "%3d", code);
        buffer += c;
        buffer += "\r\n";
        buffer += value;
        buffer += "\r\n";
        if (buffer.size() > (1 << 20)) Flush();
    }
    void Pair(int code, double value) {
        char v[40];
        // to_chars always uses a decimal point, whatever the locale. It writes no terminator, so
        // one byte of the array is held back for the one set next.
        const auto r = std::to_chars(v, v + sizeof v - 1, value, std::chars_format::fixed, 6);
        *r.ptr = '\0';
        Pair(code, v);
    }
    void Flush() {
        if (f && !buffer.empty()) std::fwrite(buffer.data(), 1, buffer.size(), f);
        // Cleared even without a file, so the buffer can't grow without limit.
        buffer.clear();
    }

private:
    std::FILE* f;
    std::string buffer;
};

// At x = 485,000 the slope adds 970, so heights there lie between 1,208 and 1,232.
double Height(double x, double y) { return 250.0 + 12.0 * std::sin(x * 0.013) * std::cos(y * 0.011) + 0.002 * x; }
}  // namespace

std::size_t WriteTinDxf(const std::string& path, std::size_t faces, int layers) {
    TinShape shape;
    shape.faces = faces;
    shape.layers = layers;
    return WriteTinDxf(path, shape);
}

std::size_t WriteTinDxf(const std::string& path, const TinShape& shape) {
    const std::size_t faces = shape.faces;
    // Mixed letter case keeps the byte order of the names from being the order of the layer list.
    auto faceLayer = [](std::size_t n) { return (n % 2 ? "band_" : "BAND_") + std::to_string(n); };
    // With a layer for each face there are no bands: the band names stay empty and faceLayer
    // supplies the same names to the layer table and to the faces.
    const int layers = shape.layerPerFace ? 0 : shape.layers;
    // Two triangles fill a cell, rounded up for an odd count. 200,000 faces need 100,000 cells,
    // which gives 317 columns and 316 rows, with room for 100,172 cells; the loops stop at the
    // face count.
    const std::size_t cells = shape.quads ? faces : (faces + 1) / 2;
    const auto columns = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(cells))));
    const std::size_t rows = (cells + columns - 1) / columns;
    Out out(path);
    out.Pair(999, "generated terrain model for timing");
    out.Pair(0, "SECTION");
    out.Pair(2, "HEADER");
    out.Pair(9, "$ACADVER");
    out.Pair(1, "AC1015");
    out.Pair(9, "$INSUNITS");
    out.Pair(70, "6");
    out.Pair(0, "ENDSEC");
    out.Pair(0, "SECTION");
    out.Pair(2, "TABLES");
    out.Pair(0, "TABLE");
    out.Pair(2, "LAYER");
    auto tableEntry = [&](const std::string& name) {
        out.Pair(0, "LAYER");
        out.Pair(2, name.c_str());
        out.Pair(70, "0");
        out.Pair(62, "7");
    };
    for (int l = 0; l < layers; ++l) tableEntry("TIN_BAND_" + std::to_string(l));
    if (shape.layerPerFace)
        for (std::size_t n = 0; n < faces; ++n) tableEntry(faceLayer(n));
    out.Pair(0, "ENDTAB");
    out.Pair(0, "ENDSEC");
    out.Pair(0, "SECTION");
    out.Pair(2, "ENTITIES");
    auto corner = [](std::size_t i, std::size_t j, double xyz[3]) {
        // Jitter keeps the grid from being regular; the same (i, j) always gives the same point.
        const double jx = 0.37 * std::sin(static_cast<double>(i * 7 + j * 13));
        const double jy = 0.29 * std::cos(static_cast<double>(i * 11 + j * 5));
        xyz[0] = 485000.0 + static_cast<double>(i) * 2.5 + jx;
        xyz[1] = 6690000.0 + static_cast<double>(j) * 2.5 + jy;
        xyz[2] = Height(xyz[0], xyz[1]);
    };
    std::size_t written = 0;
    std::vector<std::string> names;
    for (int l = 0; l < layers; ++l) names.push_back("TIN_BAND_" + std::to_string(l));
    // Each face takes the next number as its handle, written in hexadecimal: 100, 101 and so on.
    unsigned handle = 0x100;
    for (std::size_t j = 0; j < rows && written < faces; ++j) {
        // Multiplying before dividing gives bands of nearly equal height. With 316 rows and 3
        // layers, rows 0 to 105 are band 0, 106 to 210 band 1 and the rest band 2. As j stays
        // below rows, the index stays below layers.
        const std::string band = layers > 0 ? names[static_cast<std::size_t>(j * layers / rows)] : std::string();
        for (std::size_t i = 0; i < columns && written < faces; ++i) {
            double a[3], b[3], c[3], d[3];
            corner(i, j, a);
            corner(i + 1, j, b);
            corner(i + 1, j + 1, c);
            corner(i, j + 1, d);
            // A 3DFACE always has four corners, and a triangle repeats its third as the fourth.
            // The two triangles share the diagonal from a to c; for quads, d takes the fourth
            // place and one face covers the cell.
            const double* tri[2][4] = {{a, b, c, c}, {a, c, d, d}};
            if (shape.quads) tri[0][3] = d;
            for (int t = 0; t < (shape.quads ? 1 : 2) && written < faces; ++t) {
                const std::string layer = shape.layerPerFace ? faceLayer(written) : band;
                char h[16];
                std::snprintf(h, sizeof h, "%X", handle++);
                out.Pair(0, "3DFACE");
                out.Pair(5, h);
                out.Pair(100, "AcDbEntity");
                out.Pair(8, layer.c_str());
                out.Pair(100, "AcDbFace");
                for (int k = 0; k < 4; ++k) {
                    const double* p = tri[t][k];
                    // The corner number is added to the code: the third corner, k = 2, uses 12, 22
                    // and 32.
                    out.Pair(10 + k, p[0]);
                    out.Pair(20 + k, p[1]);
                    out.Pair(30 + k, p[2]);
                }
                ++written;
            }
        }
    }
    out.Pair(0, "ENDSEC");
    out.Pair(0, "EOF");
    return written;
}

void WriteVordaFile(const std::string& path, std::size_t triangles) {
    const std::size_t cells = (triangles + 1) / 2;
    const auto columns = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(cells))));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::string out = "410001+SURVEY 420001+00000000 430001+00000000 440001+00485000 450001+06690000\r\n";
    auto corner = [&](std::size_t i, std::size_t j) {
        // Whole numbers in thousandths of the DXF writer's unit: 2500 here is its grid step of
        // 2.5.
        const long long x =
            static_cast<long long>(i) * 2500 + static_cast<long long>(370 * std::sin(double(i * 7 + j * 13)));
        const long long y =
            static_cast<long long>(j) * 2500 + static_cast<long long>(290 * std::cos(double(i * 11 + j * 5)));
        const long long z = 250000 + static_cast<long long>(12000 * std::sin(x * 1.3e-5) * std::cos(y * 1.1e-5));
        char line[96];
        std::snprintf(line, sizeof line, "81..00+%08lld 82..00+%08lld 83..00+%08lld\r\n", x, y, z);
        out += line;
    };
    std::size_t written = 0;
    for (std::size_t j = 0; written < triangles; ++j)
        for (std::size_t i = 0; i < columns && written < triangles; ++i) {
            corner(i, j), corner(i + 1, j), corner(i + 1, j + 1);
            // This counts the triangle just written and decides whether the cell gets its second.
            // With three triangles, the first cell gives two and the next cell one.
            if (++written < triangles) {
                corner(i, j), corner(i + 1, j + 1), corner(i, j + 1);
                ++written;
            }
            if (out.size() > (1 << 20)) {
                std::fwrite(out.data(), 1, out.size(), f);
                out.clear();
            }
        }
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
}

std::size_t PeakRss() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux reports ru_maxrss in KiB, hence the factor for bytes. The value is the highest reached
    // since the process started.
    return static_cast<std::size_t>(u.ru_maxrss) * 1024;
}

}  // namespace Bench
