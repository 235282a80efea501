#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "terrain/dxf/DxfModel.h"

// Reads the triangle records of a Vorda instrument file into one surface of
// shared vertices and writes it as a LandXML 1.0 document.
//
// The first line is a header of the words 41 to 45 (surface name, two unused
// words, easting and northing offsets); then every three lines are one
// triangle, each line one corner with the words 81 (easting), 82 (northing)
// and 83 (height).
class VordaDtmReader {
public:
    // True when the triangles were read to the end of the file. False when the
    // file cannot be opened, the header is not as required, or a corner line is
    // bad; ErrorLine() and ErrorText() then say where and why.
    bool Read(const std::filesystem::path& path);
    // False when the document could not be written (ErrorText() says why); an
    // existing output is replaced only by a complete document.
    bool WriteLandXml(const std::filesystem::path& outputPath);

    // One corner line's words 81, 82, 83; false when one is missing or a word
    // cannot be read, or the value of one of them is not one number (`why`
    // then names the word). The header's words 41 to 45 in order, the
    // offsets 44 and 45 whole integers.
    struct Corner {
        double x = DXF::kUndefined, y = DXF::kUndefined, z = DXF::kUndefined;
    };
    bool ParseCorner(const std::string& line, Corner& point, std::string* why = nullptr) const;
    bool ParseHeader(const std::string& line, std::string* why = nullptr);

    const std::string& InputPath() const { return inputPath; }
    const std::string& SurfaceName() const { return surfaceName; }
    std::int32_t EastOffset() const { return eastOffset; }
    std::int32_t NorthOffset() const { return northOffset; }
    std::size_t VertexCount() const { return store.vertices.size(); }
    std::size_t TriangleCount() const { return triangles.size(); }
    // Triangles left out because two of their corners are one vertex.
    std::size_t DegenerateTriangles() const { return degenerate; }
    // Lines of a triangle the file ended in the middle of (not written).
    std::size_t UnfinishedLines() const { return unfinished; }
    bool HasSurface() const { return hasSurface; }

    std::size_t ErrorLine() const { return errorLine; }
    const std::string& ErrorText() const { return errorText; }

    DXF::DtmC::Vertex Vertex(std::size_t n) const { return store.vertices[n]; }
    DXF::DtmC::Triangle Triangle(std::size_t n) const { return triangles[n]; }

private:
    std::uint32_t VertexOf(const Corner& c);
    void Reset();

    std::string inputPath;
    std::string surfaceName;
    std::int32_t eastOffset = 0;
    std::int32_t northOffset = 0;
    bool hasSurface = false;
    DXF::DtmC store;  // the surface's vertices, shared by hash
    DXF::ChunkedVector<DXF::DtmC::Triangle> triangles;
    std::size_t degenerate = 0;
    std::size_t unfinished = 0;
    std::size_t errorLine = 0;
    std::string errorText;
};
