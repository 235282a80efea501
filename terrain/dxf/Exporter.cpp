/*
 * Turns the reader's entity lists into an output file. Open stores the settings and creates the
 * file; a derived Export then binds the reader, walks the lists with the First and Next pairs,
 * appends text to one shared buffer and ends in Finish, which commits or discards. The first
 * failure stays in errorText, which Flush and Finish read as the failure flag. LayerChoices
 * answers whether an element's layer is chosen, and AppendFixed writes the numbers, by integer
 * arithmetic where the value allows.
 */
#include "terrain/dxf/Exporter.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <charconv>
#include <cmath>

#include "platform/CodePage.h"
#include "platform/LargeBlocks.h"
#include "platform/LineFile.h"

// The table is grown for one more name before the probe, because the slot found is filled further
// down and a later growth would make it stale. A slot holds the entry's number plus 1 in its low
// 32 bits, so 0 means free. Use the returned reference before adding another name, since new
// entries can move the old ones.
std::uint32_t& LayerChoices::operator[](std::string_view name) {
    DXF::GrowNameSlots(byName, entries.size() + 1);
    const std::uint32_t h = DXF::NameHash(name);
    const std::size_t s = DXF::NameSlot(byName, h, [&](std::size_t n) { return entries[n].first == name; });
    if (byName[s] != 0) return entries[(byName[s] & 0xFFFFFFFFu) - 1].second;
    entries.emplace_back(std::string(name), 0u);
    byName[s] = DXF::NameSlotValue(h, entries.size() - 1);
    return entries.back().second;
}

std::uint32_t LayerChoices::Bits(std::string_view name) const {
    if (entries.empty()) return 0;
    const std::size_t s =
        DXF::NameSlot(byName, DXF::NameHash(name), [&](std::size_t n) { return entries[n].first == name; });
    return byName[s] != 0 ? entries[(byName[s] & 0xFFFFFFFFu) - 1].second : 0;
}

void LayerChoices::reserve(std::size_t names) {
    Platform::ReserveLarge(entries, names);
    DXF::GrowNameSlots(byName, names);
}

namespace DXF {

int WindowsErrorOf(int err) {
    switch (err) {
        case 0:
            return 0;
        case ENOENT:
            return 2;
        case ENOTDIR:
        case ENAMETOOLONG:
            return 3;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            return 5;
        case ENOSPC:
        case EDQUOT:
            return 112;
        default:
            return 29;
    }
}

namespace {
__extension__ using Wide = unsigned __int128;
constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The digits of scaled / 10^Decimals with Decimals places.
template <int Decimals>
char* FixedDigits(char* p, std::uint64_t scaled) {
    constexpr std::uint64_t kScale = kPow10[Decimals];
    p = std::to_chars(p, p + 24, scaled / kScale).ptr;
    *p++ = '.';
    auto fraction = static_cast<std::uint32_t>(scaled % kScale);
    // Filling from the right keeps leading zeros: scaled 10007 with 4 places gives 1, then 0007,
    // so 1.0007.
    for (int i = Decimals - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return p + Decimals;
}

// v in fixed notation with 0..9 decimals, as to_chars writes it (the exact
// binary value rounded once, ties to even), for the usual coordinate whose
// scaled value fits 64 bits; null for any other, which to_chars then writes.
// A double is m * 2^e, so m * 10^decimals (at most 83 bits) shifted by e is
// the scaled value without any rounding before the last.
char* FastFixed(char* p, double v, int decimals) {
    if (decimals < 0 || decimals > 9) return nullptr;
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    // These are the values for zero and subnormals, which have no implied leading bit. A normal
    // number gets that bit below; 1.0 has the biased exponent 1023, so m = 2^52 and e = -52.
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    const std::uint64_t scale = kPow10[decimals];
    Wide q = static_cast<Wide>(m) * scale;
    if (e >= 0) {
        // From e = 12 on the value is at least 2^52 * 2^12 = 2^64 and cannot fit. Up to 11 the
        // shifted product stays below 2^94, so the 128 bits lose nothing.
        if (e > 11) return nullptr;
        q <<= e;
    } else if (-e >= 100) {
        q = 0;  // below 2^-16 of the last place: 0
    } else {
        const int s = -e;
        const Wide one = 1;
        const Wide rest = q & ((one << s) - 1);
        const Wide half = one << (s - 1);
        q >>= s;
        // rest is what the shift cuts off, half the middle of the last place. 0.125 with 2
        // decimals becomes 12.5: a tie with 12 even, so it stays 0.12, while 0.375 becomes 37.5
        // and goes up to 0.38.
        if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    }
    // Checked after the rounding, which may itself carry into bit 64. Nothing has been written to
    // p yet, so the caller can start again in the same buffer.
    if ((q >> 64) != 0) return nullptr;
    // The sign comes from the bit, not from a comparison, so -0.0 and small negatives rounded to
    // zero keep their minus.
    if (bits >> 63) *p++ = '-';
    // The outputs use 4 and 8 decimals: their divisions become multiplications.
    switch (decimals) {
        case 4:
            return FixedDigits<4>(p, static_cast<std::uint64_t>(q));
        case 8:
            return FixedDigits<8>(p, static_cast<std::uint64_t>(q));
        default:
            break;
    }
    const auto scaled = static_cast<std::uint64_t>(q);
    p = std::to_chars(p, p + 24, scaled / scale).ptr;
    if (decimals > 0) {
        *p++ = '.';
        std::uint64_t fraction = scaled % scale;
        for (int i = decimals - 1; i >= 0; --i) {
            p[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        p += decimals;
    }
    return p;
}
}  // namespace

void AppendFixed(std::string& out, double v, int decimals) {
    if (!std::isfinite(v)) v = 0.0;
    char text[400];
    if (char* end = FastFixed(text, v, decimals)) {
        out.append(text, end);
        return;
    }
    const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
    out.append(text, r.ptr);
}

Exporter::Exporter() = default;
Exporter::~Exporter() = default;

// Only the first message and the first code are kept, so a failure that follows from an earlier
// one does not hide it. An err of 0 is reported as 29.
void Exporter::Fail(const std::string& what, int err) {
    if (errorText.empty()) errorText = what;
    if (systemError == 0) systemError = err ? WindowsErrorOf(err) : 29;
}

// Keeps only the address of the settings, so they must live until the export is finished. kinds
// gathers the bits of all layers, letting HasKind skip a whole list that no layer asks for.
bool Exporter::Open(ExportSettings& s) {
    settings = &s;
    kinds = 0;
    for (const auto& [name, bits] : s.layers) kinds |= bits & (POINTS | BLOCKS | LINES | POLYLINES | ENDPOINTS | DTM);
    errorText.clear();
    systemError = 0;
    buffer.clear();
    // Library calls set errno on failure but need not clear it on success, so an old value must go
    // before the call whose error is read.
    errno = 0;
    out = std::make_unique<Platform::CommittedFile>(s.outputPath, Platform::TextEncoding::Utf8);
    if (!out->IsOpen()) {
        const int err = errno;
        Fail(out->ErrorText(), err ? err : ENOENT);
        out.reset();
        return false;
    }
    return true;
}

bool Exporter::Export(const DxfReader& r) {
    if (!settings || !out) return false;
    reader = &r;
    return true;
}

bool Exporter::Flush() {
    if (!out) return false;
    if (!buffer.empty()) {
        errno = 0;
        if (!out->Write(buffer)) {
            const int err = errno;
            Fail(out->ErrorText(), err);
        }
        // Emptied after a failed write too, so the buffer does not keep growing; the failure stays
        // in errorText and makes later calls return false.
        buffer.clear();
    }
    return errorText.empty();
}

bool Exporter::Finish() {
    if (!out) return false;
    Flush();
    // One failure since Open is enough to stop the commit, whether it came from a write or from a
    // derived class through Fail. The file object is released either way, so another export needs
    // a new Open.
    if (errorText.empty()) {
        errno = 0;
        if (!out->Commit()) {
            const int err = errno;
            Fail(out->ErrorText(), err);
        }
    }
    if (!errorText.empty()) out->Discard();
    out.reset();
    return errorText.empty();
}

std::string Exporter::ProjectName() const {
    if (!settings || !reader) return "";
    std::string name = reader->FileName();
    // The folder goes first, so that a dot in its name is not taken for the extension:
    // "C:\maps.old\site.v2.dxf" gives "site.v2".
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

bool Exporter::Selected(const std::string& layer, std::uint32_t bit) const {
    return (settings->layers.Bits(layer) & bit) != 0;
}

const PointC* Exporter::FirstPoint() {
    posPoint = 0;
    return NextPoint();
}
const PointC* Exporter::NextPoint() {
    // The position moves on before the test, so the next call resumes behind the element returned.
    // The pointer leads into the reader's own list and holds only while that list is unchanged.
    while (reader && posPoint < reader->points.size()) {
        const PointC& p = reader->points[posPoint++];
        if (Selected(p.Layer(), POINTS)) return &p;
    }
    return nullptr;
}
const PointC* Exporter::FirstBlock() {
    posBlock = 0;
    return NextBlock();
}
const PointC* Exporter::NextBlock() {
    while (reader && posBlock < reader->blocks.size()) {
        const PointC& p = reader->blocks[posBlock++];
        if (Selected(p.Layer(), BLOCKS)) return &p;
    }
    return nullptr;
}
const LineC* Exporter::FirstLine() {
    posLine = 0;
    return NextLine();
}
const LineC* Exporter::NextLine() {
    while (reader && posLine < reader->lines.size()) {
        const LineC& l = reader->lines[posLine++];
        if (Selected(l.Layer(), LINES)) return &l;
    }
    return nullptr;
}
const PolylineC* Exporter::FirstPolyline() {
    posPolyline = 0;
    return NextPolyline();
}
const PolylineC* Exporter::NextPolyline() {
    while (reader && posPolyline < reader->polylines.size()) {
        const PolylineC& l = reader->polylines[posPolyline++];
        if (l.vertices.size() >= 2 && Selected(l.Layer(), POLYLINES)) return &l;
    }
    return nullptr;
}
const DtmC* Exporter::FirstDtm() {
    posDtm = 0;
    return NextDtm();
}
const DtmC* Exporter::NextDtm() {
    while (reader && posDtm < reader->dtms.size()) {
        const DtmC& d = reader->dtms[posDtm++];
        if (Selected(d.Layer(), DTM)) return &d;
    }
    return nullptr;
}

// ------------------------------------------------------------ points file

void PointsAsciiExporter::SetAttributeTags(std::string first, std::string second, std::string third) {
    tagNames[0] = std::move(first);
    tagNames[1] = std::move(second);
    tagNames[2] = std::move(third);
}

bool PointsAsciiExporter::Export(const DxfReader& r) {
    if (!Exporter::Export(r)) return false;
    if (HasKind(POINTS))
        for (const PointC* p = FirstPoint(); p; p = NextPoint()) WriteRow(*p, settings->pointPrefix);
    if (HasKind(BLOCKS))
        for (const PointC* p = FirstBlock(); p; p = NextBlock()) WriteRow(*p, settings->blockPrefix);
    // ENDPOINTS works as a switch for the whole run. Which lines and polylines are taken depends
    // on the LINES and POLYLINES bits of their layers, as the walks test those.
    if (HasKind(ENDPOINTS)) {
        for (const LineC* l = FirstLine(); l; l = NextLine()) {
            WriteRow(l->GetStart(), settings->pointPrefix);
            WriteRow(l->GetEnd(), settings->pointPrefix);
        }
        for (const PolylineC* l = FirstPolyline(); l; l = NextPolyline())
            for (const PointC& v : l->vertices) WriteRow(v, settings->pointPrefix);
    }
    // A run that writes nothing leaves no file behind and is no success.
    if (rowCounter == 0) Fail("No points were selected: nothing was written.", 0);
    return Finish();
}

void PointsAsciiExporter::WriteRow(const PointC& point, const std::string& prefix) {
    Point3DC w;
    point.ToWcs(w);
    // An extrusion that is no number leaves no coordinate to write.
    if (!std::isfinite(w.x) || !std::isfinite(w.y) || (!IsUndefinedValue(w.z) && !std::isfinite(w.z))) return;
    // Counted only once the row is sure to be written, so skipped points leave no gaps. One
    // counter serves points, blocks and end points: two points with prefix P and a block with
    // prefix B give P1, P2, B3.
    ++rowCounter;
    std::string& out = Buffer();
    // The file is in the Windows code page, as the drawing's texts were.
    out += Platform::Utf8ToCp1252(prefix);
    out += std::to_string(rowCounter);
    std::string tag;
    if (!point.entityAttributes.Empty()) {
        for (const std::string& name : tagNames) {
            if (const EntityAttributeDataC* a = point.entityAttributes.Find(name, false)) {
                tag = name + "_" + a->value;
                break;
            }
        }
    }
    out += '\t';
    AppendFixed(out, w.x, 4);
    out += '\t';
    AppendFixed(out, w.y, 4);
    out += '\t';
    // A missing height leaves the field empty rather than 0, and the tabs around it keep the
    // columns in place.
    if (!IsUndefinedValue(w.z)) AppendFixed(out, w.z, 4);
    out += '\t';
    out += Platform::Utf8ToCp1252(tag);
    out += "\r\n";
    FlushIfFull();
}

}  // namespace DXF
