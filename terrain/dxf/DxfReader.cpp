#include "terrain/dxf/DxfReader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/CodePage.h"

namespace DXF {

namespace {
// Moves i past leading blanks and one sign; true for "-".
bool SkipBlanksAndSign(std::string_view text, std::size_t& i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) return text[i++] == '-';
    return false;
}
}  // namespace

double ReadDouble(std::string_view text) {
    std::size_t i = 0;
    const bool negative = SkipBlanksAndSign(text, i);
    // "nan", "inf" and "infinity" are no coordinates: they are told apart
    // from a missing value so the entity can be skipped, never read as 0.
    auto spelled = [&](std::string_view word) {
        if (text.size() - i < word.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if ((text[i + k] | 0x20) != word[k]) return false;
        return true;
    };
    if (spelled("nan") || spelled("inf")) return kBadNumber;
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    std::size_t endOfNumber = i;
    bool tinyExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        tinyExponent = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t expStart = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        if (j > expStart) endOfNumber = j;
    }
    double v = 0.0;
    // from_chars takes no leading "+" and no "nan"/"inf": the scan above has
    // already fixed the extent of a plain decimal number.
    const auto r = std::from_chars(text.data() + start, text.data() + endOfNumber, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) return tinyExponent ? 0.0 : kBadNumber;  // 1e-400 is 0; 1e309 is none
    if (r.ec != std::errc() || !std::isfinite(v)) return kBadNumber;
    return negative ? -v : v;
}

bool ReadGroupCode(std::string_view text, int& code) {
    std::size_t i = 0;
    const bool negative = SkipBlanksAndSign(text, i);
    long long v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        v = v * 10 + (text[i] - '0');
        if (v > 2147483647LL) return false;
        ++i;
    }
    code = static_cast<int>(negative ? -v : v);
    return true;
}

long ReadInteger(std::string_view text) {
    std::size_t i = 0;
    const bool negative = SkipBlanksAndSign(text, i);
    long v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (v < 100000000L) v = v * 10 + (text[i] - '0');
        ++i;
    }
    return negative ? -v : v;
}

}  // namespace DXF

namespace {

std::string_view Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

// Lines of a file or of text in memory; a line ends at CR LF, LF or CR.
class LineSource {
public:
    explicit LineSource(std::FILE* f) : file(f), buffer(1 << 18) {}
    explicit LineSource(std::string_view text) : data(text.data()), end(text.size()) {}

    bool Next(std::string_view& line) {
        carry.clear();
        bool partial = false;
        for (;;) {
            if (pos == end) {
                if (!Refill()) {
                    if (!partial) return false;
                    line = carry;
                    return true;
                }
            }
            if (skipLf) {
                skipLf = false;
                if (data[pos] == '\n') {
                    ++pos;
                    continue;
                }
            }
            std::size_t p = pos;
            while (p < end && data[p] != '\n' && data[p] != '\r') ++p;
            if (p == end) {
                carry.append(data + pos, end - pos);
                partial = true;
                pos = end;
                continue;
            }
            if (partial) {
                carry.append(data + pos, p - pos);
                line = carry;
            } else {
                line = std::string_view(data + pos, p - pos);
            }
            if (data[p] == '\r') {
                if (p + 1 < end) {
                    if (data[p + 1] == '\n') ++p;
                } else {
                    skipLf = true;
                }
            }
            pos = p + 1;
            return true;
        }
    }

    bool Failed() const { return failed; }

private:
    bool Refill() {
        if (!file) return false;
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), file);
        if (n == 0) {
            if (std::ferror(file)) failed = true;
            file = nullptr;
            return false;
        }
        data = buffer.data();
        pos = 0;
        end = n;
        return true;
    }

    std::FILE* file = nullptr;
    std::vector<char> buffer;
    const char* data = nullptr;
    std::size_t pos = 0;
    std::size_t end = 0;
    bool skipLf = false;
    bool failed = false;
    std::string carry;
};

}  // namespace

class DxfReader::Parser {
public:
    template <class Source>
    static void Run(DxfReader& r, Source& src) {
        std::string_view line;
        bool first = true;
        std::size_t pairNumber = 0;
        for (;;) {
            if (!src.Next(line)) return;
            if (first) {
                first = false;
                if (line.starts_with(Platform::kUtf8Bom)) line.remove_prefix(Platform::kUtf8Bom.size());
            }
            ++pairNumber;
            int code = 0;
            if (!DXF::ReadGroupCode(Trim(line), code)) {
                // Cut to fewer digits it would be another code: the pair is broken.
                r.brokenPair = "pair " + std::to_string(pairNumber) + ": the group code " + std::string(Trim(line)) +
                               " is not a number that fits";
                return;
            }
            if (!src.Next(line)) return;
            const std::string_view value = Trim(line);
            if (code == 0 && value.starts_with("SECTION")) {
                if (!src.Next(line) || !src.Next(line)) return;
                continue;
            }
            r.HandlePair(code, value);
        }
    }
};

DxfReader::DxfReader() { ResetCollectors(); }

bool DxfReader::Read(const std::filesystem::path& path) {
    fileName = path.string();
    errorText.clear();
    brokenPair.clear();
    // A FIFO or device would block the read or never end.
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec) &&
        !std::filesystem::is_directory(path, ec)) {
        errorText = "not a regular file";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        errorText = std::strerror(errno);
        return false;
    }
    LineSource src(f);
    errno = 0;
    Parser::Run(*this, src);
    const int err = errno;
    std::fclose(f);
    if (src.Failed()) {
        // A folder, or a device that fails part-way: what was read stays, but it is no drawing.
        errorText = std::strerror(err ? err : EIO);
        return false;
    }
    if (!brokenPair.empty()) {
        errorText = brokenPair;
        return false;
    }
    return true;
}

void DxfReader::ReadText(std::string_view text, const std::string& name) {
    fileName = name;
    errorText.clear();
    brokenPair.clear();
    LineSource src(text);
    Parser::Run(*this, src);
    errorText = brokenPair;
}

void DxfReader::Clear() {
    skippedEntities = 0;
    points.clear();
    blocks.clear();
    lines.clear();
    polylines.clear();
    dtms.clear();
    dtmIndex.clear();
    lastDtm = static_cast<std::size_t>(-1);
    attribTarget = Target::None;
    kind = NONE;
    inBlock = false;
    vertexPending = false;
    polyline2D = true;
    ResetCollectors();
}

std::set<std::string> DxfReader::CollectLayers(std::uint32_t kinds) const {
    std::set<std::string> names;
    if (kinds & POINTS)
        for (const auto& p : points) names.insert(p.Layer());
    if (kinds & BLOCKS)
        for (const auto& p : blocks) names.insert(p.Layer());
    if (kinds & LINES)
        for (const auto& l : lines) names.insert(l.Layer());
    if (kinds & POLYLINES)
        for (const auto& l : polylines) names.insert(l.Layer());
    if (kinds & DTM)
        for (const auto& d : dtms) names.insert(d.Layer());
    return names;
}

void DxfReader::SkipEntity() { ++skippedEntities; }

std::size_t DxfReader::SkippedFaces() const {
    std::size_t n = 0;
    for (const auto& d : dtms) n += d.skippedFaces;
    return n;
}

std::size_t DxfReader::FaceCount() const {
    std::size_t n = 0;
    for (const auto& d : dtms) n += d.FaceCount();
    return n;
}

void DxfReader::ResetCollectors() {
    for (auto& c : corner) c.Reset();
    layer.clear();
    extrusion.Reset();
}

void DxfReader::SetText(std::string& target, std::string_view value) {
    bool ascii = true;
    for (char c : value)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii || Platform::IsValidUtf8(value))
        target.assign(value);
    else
        target = Platform::Cp1252ToUtf8(value);
}

namespace {
// A coordinate missing from an entity takes the DXF default 0.
inline double Or(double v, double fallback) { return DXF::IsUndefinedValue(v) ? fallback : v; }
inline bool Finite(const DXF::PointC& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}  // namespace

void DxfReader::HandlePair(int code, std::string_view value) {
    if (code == 9) {
        kind = HEADER;
        return;
    }
    if (code == 0) {
        if (inBlock) {
            if (value == "ENDBLK") inBlock = false;
            return;
        }
        if (vertexPending) {
            vertexPending = false;
            StorePendingVertex();
        }
        FinishEntity();
        StartEntity(value);
        return;
    }
    switch (kind) {
        case VERTEX:
        case POINTS:
        case LINES:
        case POLYLINES:
        case LWPOLYLINE:
        case DTM:
        case INSERT:
            break;
        case ATTRIB:
            if (attribTarget != Target::None && (code == 1 || code == 2)) {
                std::string text;
                SetText(text, value);
                attrib.SetGroup(code, text);
            }
            return;
        default:
            return;
    }
    switch (code) {
        case 8:
            SetText(layer, value);
            break;
        case 10:
            if (vertexPending) {
                StorePendingVertex();
                corner[0].Reset();
            }
            corner[0].x = DXF::ReadDouble(value);
            break;
        case 20: corner[0].y = DXF::ReadDouble(value); break;
        case 30: corner[0].z = DXF::ReadDouble(value); break;
        case 11: corner[1].x = DXF::ReadDouble(value); break;
        case 21: corner[1].y = DXF::ReadDouble(value); break;
        case 31: corner[1].z = DXF::ReadDouble(value); break;
        case 12: corner[2].x = DXF::ReadDouble(value); break;
        case 22: corner[2].y = DXF::ReadDouble(value); break;
        case 32: corner[2].z = DXF::ReadDouble(value); break;
        case 13: corner[3].x = DXF::ReadDouble(value); break;
        case 23: corner[3].y = DXF::ReadDouble(value); break;
        case 33: corner[3].z = DXF::ReadDouble(value); break;
        case 38:
            if (kind == LWPOLYLINE) elevation = DXF::ReadDouble(value);
            break;
        case 70:
            if (kind == POLYLINES || kind == LWPOLYLINE) polyline2D = (DXF::ReadInteger(value) & 8) == 0;
            break;
        case 210: extrusion.x = DXF::ReadDouble(value); break;
        case 220: extrusion.y = DXF::ReadDouble(value); break;
        case 230: extrusion.z = DXF::ReadDouble(value); break;
        default:
            break;
    }
}

void DxfReader::StorePendingVertex() {
    if (DXF::IsUndefinedValue(corner[0].x) || polylines.empty()) return;
    DXF::PointC v(corner[0].x, Or(corner[0].y, 0.0), Or(elevation, Or(corner[0].z, 0.0)), 0);
    polylines.back().vertices.push_back(v);
}

void DxfReader::StartEntity(std::string_view value) {
    const std::uint32_t previous = kind;
    if (value == "POINT") {
        kind = POINTS;
    } else if (value == "LINE") {
        kind = LINES;
    } else if (value == "POLYLINE") {
        kind = POLYLINES;
        polylines.emplace_back();
        polyline2D = true;  // no group 70: the DXF default
    } else if (value == "SEQEND") {
        kind = SEQEND;
    } else if (value == "LWPOLYLINE") {
        kind = LWPOLYLINE;
        polylines.emplace_back();
        polyline2D = true;
        vertexPending = true;
        elevation = DXF::kUndefined;
    } else if (value == "VERTEX") {
        kind = (previous == POLYLINES || previous == VERTEX) ? VERTEX : NONE;
    } else if (value == "BLOCK") {
        kind = BLOCKS;
        inBlock = true;
    } else if (value == "INSERT") {
        kind = INSERT;
    } else if (value == "3DFACE") {
        kind = DTM;
    } else if (value == "ATTRIB") {
        // Nothing is reset: an ATTRIB without a tag keeps the one before.
        kind = ATTRIB;
    } else {
        kind = NONE;
    }
}

void DxfReader::FinishEntity() {
    switch (kind) {
        case POINTS: {
            DXF::PointC p(Or(corner[0].x, 0.0), Or(corner[0].y, 0.0), Or(corner[0].z, 0.0), 0);
            if (!Finite(p)) {
                SkipEntity();
                break;
            }
            p.display.layer = layer;
            points.push_back(std::move(p));
            attribTarget = Target::Point;
            attribIndex = points.size() - 1;
            break;
        }
        case LINES: {
            DXF::PointC s(Or(corner[0].x, 0.0), Or(corner[0].y, 0.0), Or(corner[0].z, 0.0), 0);
            DXF::PointC e(Or(corner[1].x, 0.0), Or(corner[1].y, 0.0), Or(corner[1].z, 0.0), 0);
            if (!Finite(s) || !Finite(e)) {
                SkipEntity();
                break;
            }
            s.display.layer = layer;
            e.display.layer = layer;
            DXF::LineC l(s, e);
            l.display.layer = layer;
            lines.push_back(std::move(l));
            break;
        }
        case POLYLINES:
            if (!polylines.empty()) polylines.back().display.layer = layer;
            // The polyline's own point carries the elevation of a 2D polyline;
            // its layer and extrusion reach the vertices that follow.
            polylineElevation = Or(corner[0].z, 0.0);
            corner[0].Reset();
            return;
        case VERTEX: {
            if (polylines.empty()) break;
            DXF::PointC v(Or(corner[0].x, 0.0), Or(corner[0].y, 0.0),
                          Or(corner[0].z, polyline2D ? polylineElevation : 0.0), 0);
            if (!Finite(v)) {
                SkipEntity();
                corner[0].Reset();
                return;
            }
            v.display.layer = layer;
            if (polyline2D) v.SetExtrusion(extrusion);
            polylines.back().vertices.push_back(std::move(v));
            corner[0].Reset();
            return;
        }
        case LWPOLYLINE:
            if (!polylines.empty()) {
                DXF::PolylineC& pl = polylines.back();
                bool finite = true;
                for (const DXF::PointC& v : pl.vertices) finite = finite && Finite(v);
                if (!finite) {
                    polylines.pop_back();
                    SkipEntity();
                    break;
                }
                pl.display.layer = layer;
                for (DXF::PointC& v : pl.vertices) {
                    v.display.layer = layer;
                    extrusion.ToWcs(v, v);
                }
            }
            break;
        case DTM:
            AddFace();
            break;
        case INSERT: {
            DXF::PointC p(Or(corner[0].x, 0.0), Or(corner[0].y, 0.0), Or(corner[0].z, 0.0), 0);
            if (!Finite(p)) SkipEntity();
            if (!Finite(p) || (p.x == 0.0 && p.y == 0.0 && p.z == 0.0)) {
                // Not stored: its attributes must not land on the entity before it.
                attribTarget = Target::None;
                break;
            }
            p.SetExtrusion(extrusion);
            p.display.layer = layer;
            blocks.push_back(std::move(p));
            attribTarget = Target::Block;
            attribIndex = blocks.size() - 1;
            break;
        }
        case ATTRIB:
            if (attribTarget == Target::Point)
                points[attribIndex].entityAttributes.Add(attrib);
            else if (attribTarget == Target::Block)
                blocks[attribIndex].entityAttributes.Add(attrib);
            return;
        case SEQEND:
            break;
        default:
            return;
    }
    ResetCollectors();
}

DXF::DtmC& DxfReader::DtmOfLayer(const std::string& name) {
    if (lastDtm < dtms.size() && dtms[lastDtm].display.layer == name) return dtms[lastDtm];
    auto it = dtmIndex.find(name);
    if (it == dtmIndex.end()) {
        dtms.emplace_back(name);
        it = dtmIndex.emplace(name, dtms.size() - 1).first;
    }
    lastDtm = it->second;
    return dtms[lastDtm];
}

void DxfReader::AddFace() {
    double c[4][3];
    for (int i = 0; i < 3; ++i) {
        c[i][0] = Or(corner[i].x, 0.0);
        c[i][1] = Or(corner[i].y, 0.0);
        c[i][2] = Or(corner[i].z, 0.0);
    }
    const bool noFourth = DXF::IsUndefinedValue(corner[3].x) && DXF::IsUndefinedValue(corner[3].y) &&
                          DXF::IsUndefinedValue(corner[3].z);
    const double fourth[3] = {corner[3].x, corner[3].y, corner[3].z};
    for (int k = 0; k < 3; ++k) c[3][k] = noFourth ? c[2][k] : Or(fourth[k], 0.0);

    auto same = [&](int a, int b) { return c[a][0] == c[b][0] && c[a][1] == c[b][1] && c[a][2] == c[b][2]; };
    DXF::DtmC& dtm = DtmOfLayer(layer);
    auto finite = [&](int a) { return std::isfinite(c[a][0]) && std::isfinite(c[a][1]) && std::isfinite(c[a][2]); };
    auto add = [&](int a, int b, int d) {
        // A corner that is no number is skipped like a face without area.
        if (!finite(a) || !finite(b) || !finite(d) || same(a, b) || same(b, d) || same(a, d)) {
            ++dtm.skippedFaces;
            return;
        }
        const std::uint32_t i1 = dtm.AddVertex(c[a][0], c[a][1], c[a][2]);
        const std::uint32_t i2 = dtm.AddVertex(c[b][0], c[b][1], c[b][2]);
        const std::uint32_t i3 = dtm.AddVertex(c[d][0], c[d][1], c[d][2]);
        dtm.AddFace(i1, i2, i3);
    };
    add(0, 1, 2);
    // A fourth corner repeating the third (or the first) closes a plain triangle.
    if (!same(3, 2) && !same(3, 0)) add(0, 2, 3);
}
