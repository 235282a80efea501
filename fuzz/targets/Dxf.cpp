// The DXF reader of the terrain converter, on text in memory. A missing
// coordinate is NaN by design (kUndefined); an infinite one is a value that
// should have been dropped as no number, so only infinities fail here.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzSupport.h"
#include "terrain/dxf/DxfReader.h"

namespace {

void NotInfinite(double v, const char* what) {
    if (std::isinf(v)) FuzzCheck::Finite(v, what);
}

void NotInfinite(const DXF::Point3DC& p, const char* what) {
    NotInfinite(p.x, what);
    NotInfinite(p.y, what);
    NotInfinite(p.z, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Fresh();
    DxfReader reader;
    reader.ReadText(Fuzz::Bytes(data, size), "input");
    for (const auto& p : reader.points) NotInfinite(p, "point");
    for (const auto& p : reader.blocks) NotInfinite(p, "insert point");
    for (const auto& l : reader.lines) {
        NotInfinite(l.start, "line start");
        NotInfinite(l.end, "line end");
    }
    for (const auto& pl : reader.polylines)
        for (const auto& v : pl.vertices) NotInfinite(v, "polyline vertex");
    for (std::size_t m = 0; m < reader.dtms.size(); ++m) {
        const DXF::DtmC& dtm = reader.dtms[m];
        for (std::size_t f = 0; f < dtm.faces.size(); ++f)
            for (std::uint32_t corner : dtm.faces[f]) {
                if (corner >= dtm.VertexCount()) FuzzCheck::Fail("face corner beyond the vertices");
                const auto& v = dtm.vertices[corner];
                FuzzCheck::Finite(v.x, "face corner x");
                FuzzCheck::Finite(v.y, "face corner y");
                NotInfinite(v.z, "face corner z");
            }
    }
    reader.CollectLayers(0xFFFFFFFFu);
    return 0;
}
