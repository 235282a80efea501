#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

// What Vexlo keeps of a DXF drawing. Collections hold their elements in the
// order of the file (oldest first), so walking them from the front gives the
// file's order.
namespace DXF {

// A growing sequence kept in fixed blocks: no copy of the whole when it
// grows and at most one block unused, so a model of millions of faces takes
// little more memory than its data. The first FirstCapacity elements live in
// the object itself and the first block then doubles up to the block size,
// so a drawing of many tiny models asks the heap for nothing per model.
template <class T, std::size_t BlockBits = 12, std::size_t FirstCapacity = 4>
class ChunkedVector {
    static_assert(std::is_trivially_copyable_v<T>, "elements are copied as bytes when the first block moves");
    static_assert(std::has_single_bit(FirstCapacity) && FirstCapacity <= (std::size_t{1} << BlockBits),
                  "the first block starts inline and doubles up to the block size");

public:
    static constexpr std::size_t kBlock = std::size_t{1} << BlockBits;
    static constexpr std::size_t kFirstCapacity = FirstCapacity;

    ChunkedVector() = default;
    ~ChunkedVector() { FreeFirst(); }
    ChunkedVector(ChunkedVector&& other) noexcept { Take(other); }
    ChunkedVector& operator=(ChunkedVector&& other) noexcept {
        if (this != &other) {
            clear();
            Take(other);
        }
        return *this;
    }
    ChunkedVector(const ChunkedVector& other) { *this = other; }
    ChunkedVector& operator=(const ChunkedVector& other) {
        if (this == &other) return *this;
        clear();
        for (std::size_t i = 0; i < other.size(); ++i) push_back(other[i]);
        return *this;
    }

    void push_back(const T& v) {
        if (count < kBlock) {
            // The first block is full when the count reaches a power of two.
            if (count >= FirstCapacity && std::has_single_bit(count)) GrowFirst();
            first[count] = v;
        } else {
            if (!more) more = std::make_unique<std::vector<std::unique_ptr<T[]>>>();
            if ((count & (kBlock - 1)) == 0) more->emplace_back(new T[kBlock]);
            more->back()[count & (kBlock - 1)] = v;
        }
        ++count;
    }
    T& operator[](std::size_t i) { return i < kBlock ? first[i] : (*more)[(i >> BlockBits) - 1][i & (kBlock - 1)]; }
    const T& operator[](std::size_t i) const {
        return i < kBlock ? first[i] : (*more)[(i >> BlockBits) - 1][i & (kBlock - 1)];
    }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    void clear() {
        FreeFirst();
        more.reset();
        count = 0;
    }

    class const_iterator {
    public:
        const_iterator(const ChunkedVector* o, std::size_t i) : owner(o), index(i) {}
        const T& operator*() const { return (*owner)[index]; }
        const_iterator& operator++() {
            ++index;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return index != other.index; }

    private:
        const ChunkedVector* owner;
        std::size_t index;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, count); }

private:
    void GrowFirst() {
        T* grown = new T[count * 2];
        std::copy(first, first + count, grown);
        FreeFirst();
        first = grown;
    }
    void FreeFirst() noexcept {
        if (first != inlined) delete[] first;
        first = inlined;
    }
    // Takes other's elements, leaving it empty; this holds none.
    void Take(ChunkedVector& other) noexcept {
        if (other.first == other.inlined) {
            std::copy(other.inlined, other.inlined + other.count, inlined);
        } else {
            first = other.first;
            other.first = other.inlined;
        }
        more = std::move(other.more);
        count = other.count;
        other.count = 0;
    }

    // Elements 0 .. kBlock - 1 are in `first`: `inlined` up to FirstCapacity
    // elements, then a block of the next power of two, grown by doubling.
    // The others are in blocks of kBlock, whose list is made only when it is
    // needed.
    T* first = inlined;
    std::unique_ptr<std::vector<std::unique_ptr<T[]>>> more;
    std::size_t count = 0;
    T inlined[FirstCapacity];
};

inline constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();
inline bool IsUndefinedValue(double v) { return v != v; }

class Point3DC {
public:
    Point3DC() = default;
    Point3DC(double xIn, double yIn, double zIn) : x(xIn), y(yIn), z(zIn) {}
    Point3DC(const Point3DC& p) = default;
    Point3DC& operator=(const Point3DC& p) = default;
    Point3DC(Point3DC&&) noexcept = default;
    Point3DC& operator=(Point3DC&&) noexcept = default;
    virtual ~Point3DC() = default;

    virtual void Reset() { x = y = z = kUndefined; }
    // Plan distance, or spatial with use3D.
    virtual double Distance(const Point3DC& p, const bool& use3D) const;

    double GetX() const { return x; }
    double GetY() const { return y; }
    double GetZ() const { return z; }
    void SetX(const double& v) { x = v; }
    void SetY(const double& v) { y = v; }
    void SetZ(const double& v) { z = v; }
    void CopyCoordinates(const Point3DC& p) {
        x = p.x;
        y = p.y;
        z = p.z;
    }
    // Only x and y count: a point without height is still a point.
    bool IsUndefined() const { return IsUndefinedValue(x) && IsUndefinedValue(y); }

    double x = kUndefined;
    double y = kUndefined;
    double z = kUndefined;
};

class ExtrusionC : public Point3DC {
public:
    ExtrusionC() : Point3DC(0.0, 0.0, 1.0) {}
    ExtrusionC(double xIn, double yIn, double zIn) : Point3DC(xIn, yIn, zIn) {}
    void Reset() override {
        x = 0.0;
        y = 0.0;
        z = 1.0;
    }
    bool IsDefault() const { return x == 0.0 && y == 0.0 && z == 1.0; }
    // World coordinates of the object-coordinate point `in` (arbitrary axis algorithm).
    void ToWcs(Point3DC& out, const Point3DC& in) const;
};

class DisplayAttributesC {
public:
    DisplayAttributesC() = default;
    DisplayAttributesC(const DisplayAttributesC&) = default;
    DisplayAttributesC& operator=(const DisplayAttributesC&) = default;
    DisplayAttributesC(DisplayAttributesC&&) noexcept = default;
    DisplayAttributesC& operator=(DisplayAttributesC&&) noexcept = default;
    virtual ~DisplayAttributesC() = default;
    void SetLayer(const std::string& name) { layer = name; }
    const std::string& GetLayer() const { return layer; }
    void Reset() { layer.clear(); }

    std::string layer;
};

class EntityAttributeDataC {
public:
    EntityAttributeDataC() = default;
    EntityAttributeDataC(std::string tagIn, std::string valueIn) : tag(std::move(tagIn)), value(std::move(valueIn)) {}
    virtual ~EntityAttributeDataC() = default;
    EntityAttributeDataC(const EntityAttributeDataC&) = default;
    EntityAttributeDataC& operator=(const EntityAttributeDataC&) = default;
    EntityAttributeDataC(EntityAttributeDataC&&) noexcept = default;
    EntityAttributeDataC& operator=(EntityAttributeDataC&&) noexcept = default;

    // Code 1 is the value, 2 the tag; others are not taken.
    bool SetGroup(int code, const std::string& text);
    void Reset() {
        tag.clear();
        value.clear();
    }

    std::string tag;
    std::string value;
};

class EntityAttributesC {
public:
    EntityAttributesC() = default;
    EntityAttributesC(const EntityAttributesC&) = default;
    EntityAttributesC& operator=(const EntityAttributesC&) = default;
    EntityAttributesC(EntityAttributesC&&) noexcept = default;
    EntityAttributesC& operator=(EntityAttributesC&&) noexcept = default;
    virtual ~EntityAttributesC() = default;
    void Add(const EntityAttributeDataC& data) { items.push_back(data); }
    // First attribute whose tag equals `tag`; without `exact` letter case is ignored.
    const EntityAttributeDataC* Find(const std::string& tag, bool exact) const;
    bool Empty() const { return items.empty(); }
    std::size_t Size() const { return items.size(); }

    std::vector<EntityAttributeDataC> items;
};

class AttributesC {
public:
    AttributesC() = default;
    AttributesC(const AttributesC&) = default;
    AttributesC& operator=(const AttributesC&) = default;
    // Moves keep the lists of a drawing from copying their models as they grow.
    AttributesC(AttributesC&&) noexcept = default;
    AttributesC& operator=(AttributesC&&) noexcept = default;
    virtual ~AttributesC() = default;
    void Reset() { display.Reset(); }
    void CopyAttributes(const AttributesC& from) { display = from.display; }
    const std::string& Layer() const { return display.layer; }

    DisplayAttributesC display;
    EntityAttributesC entityAttributes;
};

class PointC : public Point3DC, public AttributesC {
public:
    PointC() = default;
    PointC(double xIn, double yIn, double zIn, std::uint32_t idIn) : Point3DC(xIn, yIn, zIn), id(idIn) {}
    PointC(const PointC&) = default;
    PointC& operator=(const PointC&) = default;
    PointC(PointC&&) noexcept = default;
    PointC& operator=(PointC&&) noexcept = default;

    void Reset() override {
        Point3DC::Reset();
        AttributesC::Reset();
        extrusion.Reset();
        id = 0;
    }
    void SetExtrusion(const ExtrusionC& e) { extrusion = e; }
    // The point's own coordinates under its own extrusion.
    void ToWcs(Point3DC& out) const { extrusion.ToWcs(out, *this); }

    std::uint32_t id = 0;
    ExtrusionC extrusion;
};

class PolylineC : public AttributesC {
public:
    std::vector<PointC> vertices;  // in the order of the file
};

class LineC : public AttributesC {
public:
    LineC() {
        start.Reset();
        end.Reset();
    }
    LineC(const PointC& s, const PointC& e) : start(s), end(e) {}
    virtual const PointC& GetStart() const { return start; }
    virtual const PointC& GetEnd() const { return end; }
    virtual void SetExtrusion(const ExtrusionC& e) {
        extrusion = e;
        start.SetExtrusion(e);
        end.SetExtrusion(e);
    }
    const ExtrusionC& GetExtrusion() const { return extrusion; }
    void SetStart(const PointC& p) { start = p; }
    void SetEnd(const PointC& p) { end = p; }

    PointC start;
    PointC end;
    ExtrusionC extrusion;
};

class DtmC;

// The slot array of a hash table (of vertices, of layer names). Small
// arrays come from the heap; big ones are taken from the system in whole
// pages and given back when the table grows, so that the arrays it outgrew
// leave no holes in the heap. Fresh slots read 0.
template <class Slot>
class HashSlots {
public:
    HashSlots() = default;
    explicit HashSlots(std::size_t count);
    ~HashSlots();
    HashSlots(const HashSlots& other);
    HashSlots& operator=(const HashSlots& other);
    HashSlots(HashSlots&& other) noexcept;
    HashSlots& operator=(HashSlots&& other) noexcept;

    Slot& operator[](std::size_t i) { return data[i]; }
    Slot operator[](std::size_t i) const { return data[i]; }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const Slot* begin() const { return data; }
    const Slot* end() const { return data + count; }

private:
    void Release();
    Slot* data = nullptr;
    std::size_t count = 0;
};
extern template class HashSlots<std::uint32_t>;
extern template class HashSlots<std::uint64_t>;

// Tables of names by hash (layer names): a slot holds 32 bits of the name's
// hash above its number + 1 (0: empty), so a probe compares names only when
// the bits match and growing reads no name. Tables stay at most half full.
std::uint32_t NameHash(std::string_view name);
inline std::uint64_t NameSlotValue(std::uint32_t hash, std::size_t number) {
    return (std::uint64_t{hash} << 32) | (number + 1);
}
// Makes room in `table` for `names` names.
void GrowNameSlots(HashSlots<std::uint64_t>& table, std::size_t names);
// The slot of the name with this hash, found by `same(number)` saying the
// name of that number is the one sought; else the empty slot it goes to.
template <class Same>
std::size_t NameSlot(const HashSlots<std::uint64_t>& table, std::uint32_t hash, Same&& same) {
    const std::size_t mask = table.size() - 1;
    std::size_t s = hash & mask;
    for (; table[s] != 0; s = (s + 1) & mask)
        if ((table[s] >> 32) == hash && same(static_cast<std::size_t>(table[s] & 0xFFFFFFFFu) - 1)) break;
    return s;
}

// One triangle of a DTM, as its owner hands it out.
class FaceC : public AttributesC {
public:
    FaceC() = default;
    FaceC(const DtmC* owner, std::uint32_t i1, std::uint32_t i2, std::uint32_t i3);
    PointC GetVertex1() const;
    PointC GetVertex2() const;
    PointC GetVertex3() const;

    const DtmC* dtm = nullptr;
    std::array<std::uint32_t, 3> index{};  // 0-based vertex numbers
};

// The triangle model of one layer: shared vertices (ids 1, 2, 3... in the
// order they first appear) and faces in the order of the file. Vertices are
// kept as bare coordinates and found again through a hash of their bits, so a
// model of millions of faces stays small and its building linear. A model
// keeps only its layer of the attributes (it has no others), so a drawing of
// many one-face layers stays small too.
class DtmC {
public:
    struct Vertex {
        double x, y, z;
    };
    using Triangle = std::array<std::uint32_t, 3>;

    DtmC() = default;
    explicit DtmC(const std::string& layerName) { display.SetLayer(layerName); }
    DtmC(const DtmC& other);
    DtmC& operator=(const DtmC& other);
    DtmC(DtmC&&) noexcept = default;
    DtmC& operator=(DtmC&&) noexcept = default;

    // 0-based number of the vertex equal to (x, y, z); a new one when there is
    // none. A corner with an undefined coordinate always becomes a new vertex.
    std::uint32_t AddVertex(double x, double y, double z);
    std::uint32_t AddVertex(const Point3DC& p) { return AddVertex(p.x, p.y, p.z); }
    void AddFace(std::uint32_t i1, std::uint32_t i2, std::uint32_t i3) { faces.push_back({i1, i2, i3}); }

    std::size_t VertexCount() const { return vertices.size(); }
    std::size_t FaceCount() const { return faces.size(); }
    const std::string& Layer() const { return display.layer; }
    // The vertex as a point: id, coordinates and the layer.
    PointC VertexPoint(std::uint32_t index) const;
    FaceC Face(std::size_t n) const { return FaceC(this, faces[n][0], faces[n][1], faces[n][2]); }

    DisplayAttributesC display;
    // A layer of one triangle or quadrilateral holds it in the model itself.
    ChunkedVector<Vertex, 12, 4> vertices;
    ChunkedVector<Triangle, 12, 2> faces;
    std::size_t skippedFaces = 0;  // triangles dropped for coinciding corners

private:
    // A slot holds the vertex number + 1 in its low `indexBits` bits (0:
    // empty) and, above them, hash bits the slot's position does not hold,
    // so a probe reads a vertex only when those bits match.
    struct VertexTable {
        HashSlots<std::uint32_t> table;
        std::size_t mask = 0;
        int indexBits = 0;
        // Vertices met lately, by their hash (the high half of the hash above
        // the vertex number + 1): the corners of neighbouring faces come close
        // together in a drawing, so most repeats are found here without a trip
        // into the large table. Only big models have one.
        std::vector<std::uint64_t> recent;
    };
    static constexpr std::size_t kRecentSlots = std::size_t{1} << 12;
    void Rehash(std::size_t capacity);
    // Made once the model has more than a few vertices: a drawing of many
    // tiny layers keeps a small record per layer.
    std::unique_ptr<VertexTable> vertexIndex;
};

}  // namespace DXF

static_assert(std::is_nothrow_move_constructible_v<DXF::DtmC>, "a growing list of models must move them");
static_assert(std::is_nothrow_move_constructible_v<DXF::PointC>, "a growing list of points must move them");
