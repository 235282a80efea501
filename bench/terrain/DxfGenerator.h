#pragma once
#include <cstddef>
#include <string>

namespace Bench {

// Writes a DXF drawing of about `faces` triangular 3DFACEs as a CAD program
// writes them (header, tables, entities; codes right-aligned, CR LF): a
// jittered grid of terrain split into `layers` bands, two triangles per cell,
// neighbouring faces sharing their corners. Answers the faces written.
std::size_t WriteTinDxf(const std::string& path, std::size_t faces, int layers = 3);

// The shapes the whole-process timing compares.
struct TinShape {
    std::size_t faces = 0;
    int layers = 3;             // bands of rows, each a layer
    bool layerPerFace = false;  // every face on a layer of its own (names alternate in letter case)
    bool quads = false;         // one four-cornered face per cell in place of two triangles
};
std::size_t WriteTinDxf(const std::string& path, const TinShape& shape);

// Writes a Vorda file of `triangles` triangles over a jittered grid (corner
// lines with words 81, 82, 83 in millimetres, offsets in the header), with
// neighbouring triangles sharing their corners.
void WriteVordaFile(const std::string& path, std::size_t triangles);

// Peak resident memory of the process in bytes.
std::size_t PeakRss();

}  // namespace Bench
