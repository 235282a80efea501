// The Vorda triangle reader of the terrain converter, on a file.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzSupport.h"
#include "terrain/triangles/VordaDtmReader.h"

// Reads the input as a ".dtm" file and, when the reader accepts it, aborts on a vertex coordinate
// that is not finite or a triangle that points outside the vertex list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Fresh();
    VordaDtmReader reader;
    if (!reader.Read(Fuzz::WriteInput(Fuzz::Bytes(data, size), ".dtm"))) return 0;
    for (std::size_t n = 0; n < reader.VertexCount(); ++n) {
        const auto v = reader.Vertex(n);
        FuzzCheck::Finite(v.x, "vertex x");
        FuzzCheck::Finite(v.y, "vertex y");
        FuzzCheck::Finite(v.z, "vertex z");
    }
    // Corners are zero-based indexes: with 3 vertices, 2 passes and 3 fails.
    for (std::size_t n = 0; n < reader.TriangleCount(); ++n)
        for (std::uint32_t corner : reader.Triangle(n))
            if (corner >= reader.VertexCount()) FuzzCheck::Fail("triangle corner beyond the vertices");
    return 0;
}
