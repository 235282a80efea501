#include "terrain/dxf/DxfModel.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace DXF {

double Point3DC::Distance(const Point3DC& p, const bool& use3D) const {
    const double dx = p.x - x;
    const double dy = p.y - y;
    double s = dx * dx + dy * dy;
    if (use3D) {
        const double dz = p.z - z;
        s += dz * dz;
    }
    return std::sqrt(s);
}

bool EntityAttributeDataC::SetGroup(int code, const std::string& text) {
    if (code == 1) {
        value = text;
        return true;
    }
    if (code == 2) {
        tag = text;
        return true;
    }
    return false;
}

namespace {
bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

const EntityAttributeDataC* EntityAttributesC::Find(const std::string& tag, bool exact) const {
    for (const EntityAttributeDataC& item : items)
        if (exact ? item.tag == tag : EqualIgnoringCase(item.tag, tag)) return &item;
    return nullptr;
}

FaceC::FaceC(const DtmC* owner, std::uint32_t i1, std::uint32_t i2, std::uint32_t i3)
    : dtm(owner), index{i1, i2, i3} {
    if (owner) CopyAttributes(*owner);
}

PointC FaceC::GetVertex1() const { return dtm->VertexPoint(index[0]); }
PointC FaceC::GetVertex2() const { return dtm->VertexPoint(index[1]); }
PointC FaceC::GetVertex3() const { return dtm->VertexPoint(index[2]); }

PointC DtmC::VertexPoint(std::uint32_t index) const {
    const Vertex& v = vertices[index];
    PointC p(v.x, v.y, v.z, index + 1);
    p.CopyAttributes(*this);
    return p;
}

namespace {
inline std::uint64_t Bits(double v) {
    v += 0.0;  // -0 and +0 are one vertex
    return std::bit_cast<std::uint64_t>(v);
}
inline std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}
inline std::uint64_t HashOf(double x, double y, double z) {
    std::uint64_t h = Mix(Bits(x));
    h = Mix(h ^ (Bits(y) + 0x9e3779b97f4a7c15ULL));
    return Mix(h ^ (Bits(z) + 0x632be59bd9b4e019ULL));
}
}  // namespace

HashSlots::HashSlots(std::size_t n) {
    void* p = ::mmap(nullptr, n * sizeof(std::uint32_t), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    data = static_cast<std::uint32_t*>(p);
    count = n;
}

HashSlots::~HashSlots() { Release(); }

void HashSlots::Release() {
    if (data) ::munmap(data, count * sizeof(std::uint32_t));
    data = nullptr;
    count = 0;
}

HashSlots::HashSlots(const HashSlots& other) { *this = other; }

HashSlots& HashSlots::operator=(const HashSlots& other) {
    if (this == &other) return *this;
    HashSlots copy(other.count);
    if (other.count) std::memcpy(copy.data, other.data, other.count * sizeof(std::uint32_t));
    return *this = std::move(copy);
}

HashSlots::HashSlots(HashSlots&& other) noexcept : data(other.data), count(other.count) {
    other.data = nullptr;
    other.count = 0;
}

HashSlots& HashSlots::operator=(HashSlots&& other) noexcept {
    if (this != &other) {
        Release();
        data = other.data;
        count = other.count;
        other.data = nullptr;
        other.count = 0;
    }
    return *this;
}

void DtmC::Grow() {
    const std::size_t capacity = hashSlots.empty() ? 1024 : hashSlots.size() * 2;
    hashSlots = HashSlots(capacity);
    mask = capacity - 1;
    for (std::uint32_t n = 0; n < vertices.size(); ++n) {
        const Vertex& v = vertices[n];
        if (std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z)) continue;
        std::size_t s = HashOf(v.x, v.y, v.z) & mask;
        while (hashSlots[s] != 0) s = (s + 1) & mask;
        hashSlots[s] = n + 1;
    }
}

std::uint32_t DtmC::AddVertex(double x, double y, double z) {
    const auto n = static_cast<std::uint32_t>(vertices.size());
    if (std::isnan(x) || std::isnan(y) || std::isnan(z)) {
        vertices.push_back({x, y, z});
        return n;
    }
    if ((vertices.size() + 1) * 2 > hashSlots.size()) Grow();
    std::size_t s = HashOf(x, y, z) & mask;
    while (hashSlots[s] != 0) {
        const Vertex& v = vertices[hashSlots[s] - 1];
        if (v.x == x && v.y == y && v.z == z) return hashSlots[s] - 1;
        s = (s + 1) & mask;
    }
    hashSlots[s] = n + 1;
    vertices.push_back({x, y, z});
    return n;
}

}  // namespace DXF
