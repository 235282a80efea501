/*
 * Stores triangles over shared vertices, so that equal corners get one number unless a coordinate
 * is undefined. The corners go through AddVertex, the numbers it returns go to AddFace, and FaceC
 * later turns them back into points through its model. A small model is searched from the front, a
 * bigger one through an open-addressing table that Rehash rebuilds from the vertex list. Vertices
 * must therefore keep their order once added. The same kind of slot array serves the tables of
 * names.
 */
#include "terrain/dxf/DxfModel.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

#include "platform/LargeBlocks.h"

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

// The pointer leads into items, so a later Add can leave it dangling. It is null when no tag
// matches.
const EntityAttributeDataC* EntityAttributesC::Find(const std::string& tag, bool exact) const {
    for (const EntityAttributeDataC& item : items)
        if (exact ? item.tag == tag : EqualIgnoringCase(item.tag, tag)) return &item;
    return nullptr;
}

// For its corners the face keeps just numbers and a pointer to the model. The model must therefore
// stay in place while the face is used, and the vertex getters need a non-null owner.
FaceC::FaceC(const DtmC* owner, std::uint32_t i1, std::uint32_t i2, std::uint32_t i3) : dtm(owner), index{i1, i2, i3} {
    if (owner) display = owner->display;
}

PointC FaceC::GetVertex1() const { return dtm->VertexPoint(index[0]); }
PointC FaceC::GetVertex2() const { return dtm->VertexPoint(index[1]); }
PointC FaceC::GetVertex3() const { return dtm->VertexPoint(index[2]); }

PointC DtmC::VertexPoint(std::uint32_t index) const {
    const Vertex& v = vertices[index];
    // Ids start at 1, so vertex 0 gets id 1. The index is not checked against the vertex count.
    PointC p(v.x, v.y, v.z, index + 1);
    p.display = display;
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
// Each step mixes in the result of the one before, so the order of the coordinates counts: (1, 2,
// 0) and (2, 1, 0) feed it different values.
inline std::uint64_t HashOf(double x, double y, double z) {
    std::uint64_t h = Mix(Bits(x));
    h = Mix(h ^ (Bits(y) + 0x9e3779b97f4a7c15ULL));
    return Mix(h ^ (Bits(z) + 0x632be59bd9b4e019ULL));
}
}  // namespace

namespace {
// Hash tables start with this many slots.
constexpr std::size_t kFirstSlots = 16;
}  // namespace

template <class Slot>
HashSlots<Slot>::HashSlots(std::size_t n) {
    if (n == 0) return;
    // A zero slot means empty, so the probe loops depend on this memory being zeroed.
    data = static_cast<Slot*>(Platform::AllocateZeroedBlock(n * sizeof(Slot)));
    count = n;
}

template <class Slot>
HashSlots<Slot>::~HashSlots() {
    Release();
}

template <class Slot>
void HashSlots<Slot>::Release() {
    // The block's size is derived from count, so count may be cleared only after this call.
    if (data) Platform::FreeZeroedBlock(data, count * sizeof(Slot));
    data = nullptr;
    count = 0;
}

template <class Slot>
HashSlots<Slot>::HashSlots(const HashSlots& other) {
    *this = other;
}

template <class Slot>
HashSlots<Slot>& HashSlots<Slot>::operator=(const HashSlots& other) {
    if (this == &other) return *this;
    // The copy is filled before the old array is given up, which the move assignment then does.
    HashSlots copy(other.count);
    if (other.count) std::memcpy(copy.data, other.data, other.count * sizeof(Slot));
    return *this = std::move(copy);
}

template <class Slot>
HashSlots<Slot>::HashSlots(HashSlots&& other) noexcept : data(other.data), count(other.count) {
    // Ownership moves with the pointer; the emptied source then has nothing to free.
    other.data = nullptr;
    other.count = 0;
}

template <class Slot>
HashSlots<Slot>& HashSlots<Slot>::operator=(HashSlots&& other) noexcept {
    if (this != &other) {
        Release();
        data = other.data;
        count = other.count;
        other.data = nullptr;
        other.count = 0;
    }
    return *this;
}

// The member bodies are visible only here, so another slot type needs its own line here and an
// extern one in the header.
template class HashSlots<std::uint32_t>;
template class HashSlots<std::uint64_t>;

// Both halves of the hash are folded into 32 bits. std::hash promises equal results only within
// one run, so these values must not be saved.
std::uint32_t NameHash(std::string_view name) {
    const std::uint64_t h = std::hash<std::string_view>()(name);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// The table stays at most half full, so a probe always meets an empty slot. Eight names fit 16
// slots; nine need 18 and get 32. Call this before NameSlot, which cannot work on an empty table.
void GrowNameSlots(HashSlots<std::uint64_t>& slots, std::size_t names) {
    if (names * 2 <= slots.size()) return;
    HashSlots<std::uint64_t> grown(std::bit_ceil(std::max(kFirstSlots, names * 2)));
    const std::size_t mask = grown.size() - 1;
    for (const std::uint64_t slot : slots) {
        if (slot == 0) continue;
        // The upper half of a slot is the name's hash, the same value NameSlot starts from, so
        // later searches follow the same path.
        std::size_t p = (slot >> 32) & mask;
        while (grown[p] != 0) p = (p + 1) & mask;
        grown[p] = slot;
    }
    slots = std::move(grown);
}

namespace {
// The hash bits kept in a slot above its vertex number: bits the position in
// a table of up to 2^40 slots does not use.
inline std::uint32_t TagOf(std::uint64_t hash, int indexBits) {
    return indexBits >= 32 ? 0 : static_cast<std::uint32_t>((hash >> 40) << indexBits);
}
// With 4 index bits the mask is 15 and the tag starts at bit 4. Shifting a 32-bit value by 32 is
// undefined, hence the separate case.
inline std::uint32_t NumberMask(int indexBits) {
    return indexBits >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << indexBits) - 1;
}
}  // namespace

// The copy gets its own lookup table, so both models can grow independently. Its slots stay right
// because the vertex numbers are the same.
DtmC::DtmC(const DtmC& other)
    : display(other.display),
      vertices(other.vertices),
      faces(other.faces),
      skippedFaces(other.skippedFaces),
      vertexIndex(other.vertexIndex ? std::make_unique<VertexTable>(*other.vertexIndex) : nullptr) {}

DtmC& DtmC::operator=(const DtmC& other) {
    if (this != &other) *this = DtmC(other);
    return *this;
}

// The capacity must be a power of two: the mask and the bit count both derive from it. Vertices
// with an undefined coordinate keep their numbers but get no slot. No comparison is needed, as the
// others are already distinct.
void DtmC::Rehash(std::size_t capacity) {
    if (!vertexIndex) vertexIndex = std::make_unique<VertexTable>();
    VertexTable& ix = *vertexIndex;
    HashSlots<std::uint32_t> fresh(capacity);
    const std::size_t freshMask = capacity - 1;
    // Vertex numbers + 1 stay below capacity / 2: they fit in log2(capacity) bits.
    const int freshBits = std::countr_zero(capacity);
    for (std::uint32_t n = 0; n < vertices.size(); ++n) {
        const Vertex& v = vertices[n];
        if (std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z)) continue;
        const std::uint64_t h = HashOf(v.x, v.y, v.z);
        std::size_t s = h & freshMask;
        while (fresh[s] != 0) s = (s + 1) & freshMask;
        fresh[s] = TagOf(h, freshBits) | (n + 1);
    }
    ix.table = std::move(fresh);
    ix.mask = freshMask;
    ix.indexBits = freshBits;
    // The cache appears at 16384 slots. Later rehashes leave it alone, since its entries hold hash
    // bits and vertex numbers but no table positions.
    if (ix.recent.empty() && capacity >= 4 * kRecentSlots) ix.recent.assign(kRecentSlots, 0);
}

std::uint32_t DtmC::AddVertex(double x, double y, double z) {
    const auto n = static_cast<std::uint32_t>(vertices.size());
    // NaN differs even from itself, so a search could never find such a vertex again.
    if (std::isnan(x) || std::isnan(y) || std::isnan(z)) {
        vertices.push_back({x, y, z});
        return n;
    }
    auto same = [&](std::uint32_t k) {
        const Vertex& v = vertices[k];
        return v.x == x && v.y == y && v.z == z;
    };
    // With n = 8 the search is given up and the table is built with bit_ceil(18) = 32 slots.
    if (!vertexIndex && n < kFirstSlots / 2) {
        // A model of a few vertices is searched through: no table yet.
        for (std::uint32_t k = 0; k < n; ++k)
            if (same(k)) return k;
        vertices.push_back({x, y, z});
        return n;
    }
    // Growing comes before the hash is split, because the tag and the mask depend on the table's
    // size.
    if (!vertexIndex || (vertices.size() + 1) * 2 > vertexIndex->table.size())
        Rehash(std::bit_ceil(std::max(kFirstSlots, (vertices.size() + 1) * 2)));
    VertexTable& ix = *vertexIndex;
    const std::uint64_t h = HashOf(x, y, z);
    const std::uint32_t tag = TagOf(h, ix.indexBits);
    const std::uint32_t numberMask = NumberMask(ix.indexBits);
    const std::uint64_t recentTag = h & ~std::uint64_t{0xFFFFFFFF};
    // The position uses hash bits 20 to 31, and the entry holds bits 32 to 63, so the two checks
    // do not overlap.
    std::uint64_t* const cached = ix.recent.empty() ? nullptr : &ix.recent[(h >> 20) & (kRecentSlots - 1)];
    // A number of 0 marks an unused entry. Without that test, a hash with a zero upper half would
    // match it and look up vertex 0 - 1.
    if (cached && (*cached & ~std::uint64_t{0xFFFFFFFF}) == recentTag && static_cast<std::uint32_t>(*cached) != 0 &&
        same(static_cast<std::uint32_t>(*cached) - 1))
        return static_cast<std::uint32_t>(*cached) - 1;
    std::size_t s = h & ix.mask;
    for (std::uint32_t slot; (slot = ix.table[s]) != 0; s = (s + 1) & ix.mask) {
        if ((slot & ~numberMask) == tag && same((slot & numberMask) - 1)) {
            if (cached) *cached = recentTag | (slot & numberMask);
            return (slot & numberMask) - 1;
        }
    }
    // The probe stopped at s, the first empty slot, so a later search for this vertex gets there
    // too. Storing n + 1 keeps vertex 0 apart from an empty slot.
    ix.table[s] = tag | (n + 1);
    if (cached) *cached = recentTag | (n + 1);
    vertices.push_back({x, y, z});
    return n;
}

}  // namespace DXF
