#pragma once
// Big LandXML inputs of the benchmarks, generated in the temporary folder on
// first use and kept there for later runs.
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace BenchInputs {

inline std::filesystem::path Generate(const char* name, void (*write)(std::ofstream&)) {
    std::filesystem::path p = std::filesystem::temp_directory_path() / name;
    if (!std::filesystem::exists(p)) {
        std::ofstream out(p, std::ios::binary);
        write(out);
    }
    return p;
}

// One Breakline with a 1,000,000-point PntList3D.
inline void WritePointList(std::ofstream& out) {
    out << "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\"><Surfaces><Surface name=\"s\"><SourceData><Breaklines>"
           "<Breakline name=\"b\"><PntList3D>\n";
    char buf[128];
    for (int i = 0; i < 1000000; ++i) {
        int n =
            std::snprintf(buf, sizeof buf, "%.4f %.4f %.3f\n", 5000.0 + i * 0.01, 3000.0 + i * 0.02, 100.0 + i % 100);
        out.write(buf, n);
    }
    out << "</PntList3D></Breakline></Breaklines></SourceData></Surface></Surfaces></LandXML>\n";
}

}  // namespace BenchInputs
