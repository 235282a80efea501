#pragma once
#include <limits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BlockList.h"
#include "terrain/dxf/DxfModel.h"
#include "terrain/dxf/EntityKind.h"

// Reads an ASCII DXF drawing, pair by pair, into points, block references,
// lines, polylines and one triangle model per layer of 3D faces. BLOCK
// definitions, header variables and other entities are passed over.
class DxfReader {
public:
    DxfReader();

    // False when the file cannot be opened or read, or is refused (ErrorText()
    // says why): a value of a group the conversion reads that is not one
    // number, or a drawing cut short (it ends inside its ENTITIES section,
    // inside BLOCKS where inserts are read, in a section before its entities,
    // or inside an entity outside any section). Adds to what is held: callers
    // Clear() first, and use nothing of a refused drawing.
    bool Read(const std::filesystem::path& path);
    // The same rules on text in memory (the name is used for the project name).
    bool ReadText(std::string_view text, const std::string& name = "");
    void Clear();
    // The kinds of entities the conversion uses (EntityKind bits: POINTS,
    // BLOCKS, LINES, POLYLINES, DTM; all at first). Their numbers must read;
    // those of other entities stay as free as other unread groups.
    void SetKindsRead(std::uint32_t kinds) { kindsRead = kinds; }

    // Layers of every element of the lists selected by `kinds` (POINTS,
    // BLOCKS, LINES, POLYLINES, DTM), each once, in ascending byte order.
    std::vector<std::string> CollectLayers(std::uint32_t kinds) const;

    const std::string& FileName() const { return fileName; }
    const std::string& ErrorText() const { return errorText; }
    // Triangles dropped from all models because two of their corners coincide
    // (or a corner is no number, where faces are not among the kinds read).
    std::size_t SkippedFaces() const;
    // Points, lines, polylines, vertices and inserts dropped for a coordinate
    // that is no number (only where their kind is not read).
    std::size_t SkippedEntities() const { return skippedEntities; }
    std::size_t FaceCount() const;

    std::vector<DXF::PointC> points;
    std::vector<DXF::PointC> blocks;  // insertion points of INSERT entities
    std::vector<DXF::LineC> lines;
    std::vector<DXF::PolylineC> polylines;
    // In the order of each layer's first face. A drawing of many layers adds
    // models without moving those it has, in blocks on huge pages once there
    // are thousands: a model of one face is a few hundred bytes, all of it in
    // the model itself.
    Platform::BlockList<DXF::DtmC, 4, 14> dtms;

private:
    class Parser;
    void HandlePair(int code, std::string_view value);
    void StartEntity(std::string_view value);
    void FinishEntity();
    void ResetCollectors();
    void StorePendingVertex();
    void FinishOpenPolyline();
    void AddFace();
    DXF::DtmC& DtmOfLayer(const std::string& layer);
    void SetText(std::string& target, std::string_view value);
    void SkipEntity();
    double Number(int code, std::string_view value);
    long Integer(int code, std::string_view value);
    [[gnu::noinline]] void CheckNumber(int code, std::string_view value);
    bool IsRead(int code) const;
    bool IsReadSection(const std::string& name, bool entitiesEnded) const;

    std::string fileName;
    std::string errorText;
    std::string brokenPair;  // why the reading stopped at a broken pair
    std::string badValue;    // a value of a read group that is no number
    std::size_t skippedEntities = 0;
    std::uint32_t kindsRead = POINTS | BLOCKS | LINES | POLYLINES | DTM;

    // reading state
    std::uint32_t kind = NONE;
    bool inBlock = false;
    bool vertexPending = false;
    bool polyline2D = true;
    double polylineElevation = 0.0;  // z of a 2D POLYLINE's own point (code 30)
    long vertexFlags = 0;            // group 70 of the VERTEX being read

    // collectors of the entity being read
    DXF::Point3DC corner[4];
    double elevation = DXF::kUndefined;
    DXF::ExtrusionC extrusion;
    std::string layer;
    DXF::EntityAttributeDataC attrib;
    enum class Target { None, Point, Block } attribTarget = Target::None;
    std::size_t attribIndex = 0;

    // Model numbers + 1 by the hash of their layer names (0: empty), with 32
    // bits of that hash above them, so a drawing of many layers costs a few
    // bytes per layer to look them up and a probe reads a model only when
    // its hash bits match.
    DXF::HashSlots<std::uint64_t> dtmSlots;
    std::size_t lastDtm = static_cast<std::size_t>(-1);
};

namespace DXF {
// A value that is there but no number: "nan", "inf", or beyond the range of
// a double. Not NaN, which stands for a missing value.
inline constexpr double kBadNumber = std::numeric_limits<double>::infinity();
// The longest leading part of the text that forms a decimal number (sign,
// digits, one ".", exponent); 0 when there is none, kBadNumber for "nan",
// "inf" and numbers out of range (one too small to hold reads as 0).
double ReadDouble(std::string_view text);
// The whole text, blanks around it aside, as one finite decimal number in
// a form ReadDouble takes ("nan", "inf", "1,500.0", "12.5x", "" are none).
bool ReadWholeDouble(std::string_view text, double& value);
// The whole text, blanks around it aside, as one decimal integer that fits 32 bits.
bool ReadWholeInteger(std::string_view text, long& value);
// A group-code line as one decimal integer (ReadWholeInteger); false when it is none.
bool ReadGroupCode(std::string_view text, int& code);
// Leading decimal integer as atoi reads it; 0 when there is none.
long ReadInteger(std::string_view text);
}  // namespace DXF
