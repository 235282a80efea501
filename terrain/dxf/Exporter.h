#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>
#include <memory>
#include <string>

#include "platform/LargeBlocks.h"
#include "terrain/dxf/DxfReader.h"

namespace Platform {
class CommittedFile;
}

// Layer name (exact bytes) -> EntityKind selection bits, in the order the
// names came. The exporter looks up the layer of every element, and a
// drawing may have a hundred thousand layers: the names are kept side by
// side and found through a table of their hashes.
class LayerChoices {
public:
    using Entry = std::pair<std::string, std::uint32_t>;

    // The bits of `name`; a new name starts with none.
    std::uint32_t& operator[](std::string_view name);
    // The bits of `name`; 0 for a name not there.
    std::uint32_t Bits(std::string_view name) const;
    void reserve(std::size_t names);
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    Platform::LargeVector<Entry> entries;
    DXF::HashSlots<std::uint64_t> byName;  // of `entries`
};

// One export's choices, filled by the wizard page or the points dialog.
struct ExportSettings {
    std::string outputPath;
    LayerChoices layers;
    std::string pointPrefix;
    std::string linePrefix;  // kept for the settings; no output uses it
    std::string blockPrefix;
    std::uint32_t unitCode = 4;  // 4 metre, 1 international foot, 2 US survey foot
};

namespace DXF {

// Base of both exporters: opens the output under a temporary name, walks the
// reader's lists for the entities of the chosen layers, and puts the file in
// place only when everything was written.
class Exporter {
public:
    Exporter();
    virtual ~Exporter();
    Exporter(const Exporter&) = delete;
    Exporter& operator=(const Exporter&) = delete;

    // False when the output cannot be created (ErrorText, SystemError say why).
    virtual bool Open(ExportSettings& settings);
    // Writes the whole output; false when not opened or a write failed.
    virtual bool Export(const DxfReader& reader);

    bool HasKind(std::uint32_t bit) const { return (kinds & bit) != 0; }
    // The drawing's file name without folder and extension.
    std::string ProjectName() const;
    const std::string& ErrorText() const { return errorText; }
    // Windows-style code of the failure: 2 not found, 3 bad path, 5 access
    // denied, 112 disk full, 29 any other write fault; 0 when none.
    int SystemError() const { return systemError; }

    // Walks in the order of the file; null at the end.
    const PointC* FirstPoint();
    const PointC* NextPoint();
    const PointC* FirstBlock();
    const PointC* NextBlock();
    const LineC* FirstLine();
    const LineC* NextLine();
    const PolylineC* FirstPolyline();
    const PolylineC* NextPolyline();
    const DtmC* FirstDtm();
    const DtmC* NextDtm();

protected:
    bool Selected(const std::string& layer, std::uint32_t bit) const;
    // Buffered output; Flush hands the buffer to the file.
    std::string& Buffer() { return buffer; }
    void FlushIfFull() {
        if (buffer.size() >= (1u << 18)) Flush();
    }
    bool Flush();
    // Writes the rest, closes and renames over the target.
    bool Finish();
    void Fail(const std::string& what, int err);

    ExportSettings* settings = nullptr;
    const DxfReader* reader = nullptr;
    std::uint32_t kinds = 0;

private:
    std::unique_ptr<Platform::CommittedFile> out;
    std::string buffer;
    std::string errorText;
    int systemError = 0;
    std::size_t posPoint = 0, posBlock = 0, posLine = 0, posPolyline = 0, posDtm = 0;
};

// The points text file: name, x, y, z and an attribute, tab-separated.
class PointsAsciiExporter : public Exporter {
public:
    void SetAttributeTags(std::string first, std::string second, std::string third);
    bool Export(const DxfReader& reader) override;

private:
    void WriteRow(const PointC& point, const std::string& prefix);
    std::string tagNames[3];
    std::int32_t rowCounter = 0;
};

// Windows error code for an errno value (the codes hosts know).
int WindowsErrorOf(int err);
// Appends v in fixed notation with the given decimals, "." as separator.
void AppendFixed(std::string& out, double v, int decimals);

}  // namespace DXF
