#include "terrain/dxf/DxfReader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>

#include "platform/CodePage.h"
#include "platform/LargeBlocks.h"

namespace DXF {

namespace {
// Moves i past leading blanks and one sign; true for "-".
bool SkipBlanksAndSign(std::string_view text, std::size_t& i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) return text[i++] == '-';
    return false;
}
}  // namespace

namespace {
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Powers of ten a double holds exactly.
constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// The eight bytes from p on, as far as they lie in [first, end); bytes past
// the end read 0. The first byte in memory is the lowest.
inline std::uint64_t Load8(const char* p, const char* first, const char* end) {
    std::uint64_t w = 0;
    const auto left = static_cast<std::size_t>(end - p);
    if (left == 0) return 0;
    if (left >= 8) {
        std::memcpy(&w, p, 8);
    } else if (end - first >= 8) {
        // The last eight bytes of the text, shifted so that p comes first.
        std::memcpy(&w, end - 8, 8);
        w >>= 8 * (8 - left);
    } else {
        std::memcpy(&w, p, left);
    }
    return w;
}

// How many of the eight bytes, from the first, are digits.
inline int LeadingDigits(std::uint64_t w) {
    // A byte is flagged when it is below '0' (the subtraction wraps) or above
    // '9' (the addition reaches the high bit); a carry or borrow only reaches
    // bytes after the first flagged one.
    const std::uint64_t flags = ((w + 0x4646464646464646ULL) | (w - 0x3030303030303030ULL)) & 0x8080808080808080ULL;
    return flags ? std::countr_zero(flags) >> 3 : 8;
}

// The value of the first n (1..8) digits of w.
inline std::uint64_t DigitsValue(std::uint64_t w, int n) {
    // Digit values, the last digit in the top byte and zeros before the first.
    std::uint64_t v = (w - 0x3030303030303030ULL) << (8 * (8 - n));
    v = v * 10 + (v >> 8);  // pairs of digits
    v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
         (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
        32;
    return v & 0xFFFFFFFFULL;
}

// Reads the run of digits at p into mantissa (while it has no more than 19
// digits in all); answers how many there were.
inline std::size_t DigitRun(const char*& p, const char* first, const char* end, std::uint64_t& mantissa,
                            std::size_t held) {
    std::size_t run = 0;
    if constexpr (kLittleEndian) {
        for (;;) {
            const std::uint64_t w = Load8(p, first, end);
            const int n = LeadingDigits(w);
            if (n == 0) break;
            if (held + run + static_cast<std::size_t>(n) <= 19) mantissa = mantissa * kPow10[n] + DigitsValue(w, n);
            p += n;
            run += static_cast<std::size_t>(n);
            if (n < 8) break;
        }
    } else {
        for (; p < end && IsDigit(*p); ++p, ++run)
            if (held + run < 19) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    }
    return run;
}
// Every form ReadDouble takes; `whole` tells whether the number, blanks
// around it aside, was all of the text.
[[gnu::noinline]] double ReadAnyDouble(std::string_view text, bool& whole) {
    whole = false;
    const char* const first = text.data();
    const char* p = first;
    const char* const end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p < end && !IsDigit(*p) && *p != '.') {
        // "nan", "inf" and "infinity" are no coordinates: they are told apart
        // from a missing value so the entity can be skipped, never read as 0.
        auto spelled = [&](std::string_view word) {
            if (static_cast<std::size_t>(end - p) < word.size()) return false;
            for (std::size_t k = 0; k < word.size(); ++k)
                if ((p[k] | 0x20) != word[k]) return false;
            return true;
        };
        return spelled("nan") || spelled("inf") ? kBadNumber : 0.0;
    }
    // One scan gathers the digits, eight at a time; a number of at most 19
    // digits whose mantissa a double holds exactly, scaled by at most 10^22,
    // is then one exact operation, rounded once as from_chars would round it.
    const char* const start = p;
    std::uint64_t mantissa = 0;
    std::size_t digits = DigitRun(p, first, end, mantissa, 0);
    int scale = 0;  // digits after the point
    if (p < end && *p == '.') {
        ++p;
        const std::size_t fraction = DigitRun(p, first, end, mantissa, digits);
        digits += fraction;
        scale = static_cast<int>(fraction < 1000 ? fraction : 1000);
    }
    if (digits == 0) return 0.0;
    const char* endOfNumber = p;
    // Where the number ends, the text must end too (trailing blanks aside).
    auto endsThere = [&](const char* q) {
        while (q < end && (*q == ' ' || *q == '\t')) ++q;
        return q == end;
    };
    bool tinyExponent = false;
    int exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        tinyExponent = q < end && *q == '-';
        if (q < end && (*q == '+' || *q == '-')) ++q;
        const char* const expStart = q;
        int e = 0;
        for (; q < end && IsDigit(*q); ++q)
            if (e < 100000) e = e * 10 + (*q - '0');
        if (q > expStart) {
            endOfNumber = q;
            exponent = tinyExponent ? -e : e;
        }
    }
    whole = endsThere(endOfNumber);
    const int power = exponent - scale;
    if (digits <= 19 && mantissa <= (std::uint64_t{1} << 53) && power >= -22 && power <= 22) {
        const double m = static_cast<double>(mantissa);
        const double v = power < 0 ? m / kExactPow10[-power] : m * kExactPow10[power];
        return negative ? -v : v;
    }
    double v = 0.0;
    // from_chars takes no leading "+" and no "nan"/"inf": the scan above has
    // already fixed the extent of a plain decimal number.
    const auto r = std::from_chars(start, endOfNumber, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) return tinyExponent ? 0.0 : kBadNumber;  // 1e-400 is 0; 1e309 is none
    if (r.ec != std::errc() || !std::isfinite(v)) return kBadNumber;
    return negative ? -v : v;
}
}  // namespace

namespace {
// The usual coordinate, an optional minus, digits and a point and digits and
// nothing else, is read here; any other form by the general reader.
inline double ReadDoubleAt(std::string_view text, bool& whole) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    std::uint64_t mantissa = 0;
    std::size_t digits = DigitRun(p, text.data(), end, mantissa, 0);
    std::size_t scale = 0;
    if (p < end && *p == '.') {
        ++p;
        scale = DigitRun(p, text.data(), end, mantissa, digits);
        digits += scale;
    }
    if (p != end || digits == 0 || digits > 19 || mantissa > (std::uint64_t{1} << 53))
        return ReadAnyDouble(text, whole);
    whole = true;
    // At most 19 digits after the point: the power of ten is exact.
    const double m = static_cast<double>(mantissa);
    const double v = scale ? m / kExactPow10[scale] : m;
    return negative ? -v : v;
}
}  // namespace

double ReadDouble(std::string_view text) {
    bool whole = false;
    return ReadDoubleAt(text, whole);
}

bool ReadWholeDouble(std::string_view text, double& value) {
    bool whole = false;
    value = ReadDoubleAt(text, whole);
    return whole && std::isfinite(value);
}

bool ReadWholeInteger(std::string_view text, long& value) {
    std::size_t i = 0;
    const bool negative = SkipBlanksAndSign(text, i);
    const std::size_t first = i;
    long long v = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        if ((v = v * 10 + (text[i] - '0')) > 2147483647LL) return false;
    const std::size_t digits = i - first;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    value = static_cast<long>(negative ? -v : v);
    return digits > 0 && i == text.size();
}

bool ReadGroupCode(std::string_view text, int& code) {
    long v = 0;
    if (!ReadWholeInteger(text, v)) return false;
    code = static_cast<int>(v);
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

inline std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (s.empty() || (!blank(s.front()) && !blank(s.back()))) return s;
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

// The first CR or LF in [p, end), or end. Lines of a drawing are short, so
// eight bytes are looked at in one step (a library search would cost a call
// per line for each of the two characters).
inline const char* FindLineEnd(const char* p, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
        while (end - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            const std::uint64_t lf = w ^ (kOnes * '\n');
            const std::uint64_t cr = w ^ (kOnes * '\r');
            // The lowest flagged byte is the first zero byte of either; flags
            // above it may be false, which does not matter.
            const std::uint64_t hit = (((lf - kOnes) & ~lf) | ((cr - kOnes) & ~cr)) & kHighs;
            if (hit) return p + (std::countr_zero(hit) >> 3);
            p += 8;
        }
    }
    while (p < end && *p != '\n' && *p != '\r') ++p;
    return p;
}

// Lines of a file or of text in memory; a line ends at CR LF, LF or CR.
class LineSource {
public:
    explicit LineSource(std::FILE* f) : file(f), buffer(1 << 18) {}
    explicit LineSource(std::string_view text) : data(text.data()), end(text.size()) {}

    inline bool Next(std::string_view& line) {
        // Most lines lie whole in the buffer with their end (CR LF, LF or CR) after them.
        if (pos < end && !skipLf) {
            const char* const from = data + pos;
            const char* q = FindLineEnd(from, data + end);
            if (q + 1 < data + end || (q < data + end && *q == '\n')) {
                line = std::string_view(from, static_cast<std::size_t>(q - from));
                if (*q == '\r' && q[1] == '\n') ++q;
                pos = static_cast<std::size_t>(q + 1 - data);
                return true;
            }
        }
        return NextAcrossBuffers(line);
    }

    // The group code of a line of blanks and up to nine digits, as nearly
    // all are, read where it lies; false (nothing taken) when the line needs
    // the general path.
    inline bool NextShortCode(int& code) {
        if (skipLf) return false;
        const char* p = data + pos;
        const char* const stop = data + end;
        while (p < stop && *p == ' ') ++p;
        int value = 0;
        int digits = 0;
        for (; p < stop && *p >= '0' && *p <= '9' && digits < 9; ++p, ++digits) value = value * 10 + (*p - '0');
        if (digits == 0 || p + 1 >= stop) return false;
        if (*p == '\n')
            pos = static_cast<std::size_t>(p + 1 - data);
        else if (*p == '\r')
            pos = static_cast<std::size_t>(p + (p[1] == '\n' ? 2 : 1) - data);
        else
            return false;
        code = value;
        return true;
    }

    bool Failed() const { return failed; }

private:
    [[gnu::noinline]] bool NextAcrossBuffers(std::string_view& line) {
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
            std::size_t p = static_cast<std::size_t>(FindLineEnd(data + pos, data + end) - data);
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
        std::size_t lines = 0;  // read so far
        // Sections: the one open and its name, and whether an ENTITIES
        // section has ended with its 0/ENDSEC; outside sections, whether the
        // last 0 pair began an entity (that no 0 pair has ended yet) or ended
        // the section or the drawing.
        bool inSection = false;
        bool anySection = false;
        std::string section;
        bool entitiesEnded = false;
        enum class Zero { None, Entity, End } lastZero = Zero::None;
        bool halfPair = false;  // a group code line without its value line
        for (;;) {
            int code = 0;
            // The first line may begin with a byte order mark.
            if (first || !src.NextShortCode(code)) {
                if (!src.Next(line)) break;
                if (first) {
                    first = false;
                    if (line.starts_with(Platform::kUtf8Bom)) line.remove_prefix(Platform::kUtf8Bom.size());
                }
                if (!DXF::ReadGroupCode(Trim(line), code)) {
                    // Cut to fewer digits, or read as 0, it would be another
                    // code: the pair is broken, unless the text ends on it
                    // (a cut in its middle).
                    std::string broken = "line " + std::to_string(lines + 1) + ": the group code '" +
                                         std::string(Trim(line)) + "' is no whole number that fits";
                    ++lines;
                    if (!src.Next(line)) {
                        halfPair = true;
                        break;
                    }
                    r.brokenPair = std::move(broken);
                    return;
                }
            }
            ++lines;
            if (!src.Next(line)) {
                halfPair = true;
                break;
            }
            ++lines;
            const std::string_view value = Trim(line);
            if (code == 0) {
                if (value.starts_with("SECTION")) {
                    if (inSection && r.IsReadSection(section, entitiesEnded)) {
                        r.brokenPair = "line " + std::to_string(lines) + ": the " + section +
                                       " section has no 0/ENDSEC before the next section";
                        return;
                    }
                    inSection = true;
                    anySection = true;
                    section.clear();
                    lastZero = Zero::End;
                    if (!src.Next(line)) break;
                    ++lines;
                    if (!src.Next(line)) break;
                    ++lines;
                    section.assign(Trim(line));
                    continue;
                }
                if (value == "ENDSEC") {
                    entitiesEnded = entitiesEnded || (inSection && section == "ENTITIES");
                    inSection = false;
                    lastZero = Zero::End;
                } else if (value == "EOF") {
                    // What follows the drawing's end is none of it.
                    r.HandlePair(code, value);
                    lastZero = Zero::End;
                    break;
                } else {
                    lastZero = Zero::Entity;
                }
            }
            r.HandlePair(code, value);
            if (!r.badValue.empty()) [[unlikely]] {
                r.brokenPair = "line " + std::to_string(lines) + ": " + r.badValue;
                return;
            }
        }
        // A drawing cut short must not pass for one that ends there: what it
        // read may be part of a surface.
        const std::string last = "line " + std::to_string(lines) + ", the last line read: ";
        if (inSection && r.IsReadSection(section, entitiesEnded))
            r.brokenPair =
                last + "the drawing ends inside its " +
                (section.empty() ? std::string("last section (its name is cut off)") : section + " section") +
                ", before its 0/ENDSEC; it was cut short";
        // Outside sections: an entity the reader takes, or any in a drawing
        // without sections, whose end is lost (after the sections of a
        // drawing only its EOF stands, and a cut EOF loses nothing).
        else if (!inSection && ((lastZero == Zero::Entity && (r.kind != NONE || !anySection)) ||
                                (halfPair && lastZero == Zero::None)))
            r.brokenPair = last + "the drawing ends inside an entity, before the 0 pair that ends it; it was cut short";
    }
};

// A section whose cut end loses something the conversion uses: ENTITIES,
// BLOCKS where inserts are read, and any section before the entities ended
// (those that follow are lost with it).
bool DxfReader::IsReadSection(const std::string& name, bool entitiesEnded) const {
    return name == "ENTITIES" || (name == "BLOCKS" && (kindsRead & BLOCKS)) || !entitiesEnded;
}

DxfReader::DxfReader() { ResetCollectors(); }

bool DxfReader::Read(const std::filesystem::path& path) {
    fileName = path.string();
    errorText.clear();
    brokenPair.clear();
    badValue.clear();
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
    FinishOpenPolyline();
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

bool DxfReader::ReadText(std::string_view text, const std::string& name) {
    fileName = name;
    errorText.clear();
    brokenPair.clear();
    badValue.clear();
    LineSource src(text);
    Parser::Run(*this, src);
    FinishOpenPolyline();
    errorText = brokenPair;
    return errorText.empty();
}

void DxfReader::Clear() {
    skippedEntities = 0;
    points.clear();
    blocks.clear();
    lines.clear();
    polylines.clear();
    dtms.clear();
    dtmSlots = {};
    lastDtm = static_cast<std::size_t>(-1);
    attribTarget = Target::None;
    kind = NONE;
    inBlock = false;
    vertexPending = false;
    polyline2D = true;
    ResetCollectors();
}

namespace {
// Eight bytes of a name from `from` on as a number, the first byte highest
// and missing bytes 0: names whose keys differ are in the same order as
// their keys.
inline std::uint64_t SortKeyOf(std::string_view s, std::size_t from) {
    std::uint64_t key = 0;
    for (std::size_t i = from; i < from + 8; ++i)
        key = (key << 8) | (i < s.size() ? static_cast<unsigned char>(s[i]) : 0u);
    return key;
}

}  // namespace

std::vector<std::string> DxfReader::CollectLayers(std::uint32_t kinds) const {
    // Each name is taken once, found again through a hash of the names so far
    // (runs of one layer cost nothing), so the list is the size of the
    // answer; it is sorted once, mostly by the names' first bytes as numbers,
    // and handed out in order.
    // Layer names often share a stem: sixteen bytes of key order most
    // without a look at the text.
    struct Name {
        std::uint64_t key;
        std::uint64_t key2;
        std::string_view text;
    };
    Platform::LargeVector<Name> names;
    DXF::HashSlots<std::uint64_t> slots;  // of `names`
    std::string_view last;
    bool haveLast = false;
    // The models have one layer each: alone they need no search for repeats.
    const bool modelsOnly = kinds == DTM;
    if (kinds & DTM) Platform::ReserveLarge(names, dtms.size());
    auto take = [&](const auto& list) {
        for (const auto& e : list) {
            const std::string_view name = e.Layer();
            if (modelsOnly) {
                names.push_back({SortKeyOf(name, 0), SortKeyOf(name, 8), name});
                continue;
            }
            if (haveLast && name == last) continue;
            last = name;
            haveLast = true;
            DXF::GrowNameSlots(slots, names.size() + 1);
            const std::uint32_t h = DXF::NameHash(name);
            const std::size_t p = DXF::NameSlot(slots, h, [&](std::size_t n) { return names[n].text == name; });
            if (slots[p] != 0) continue;
            names.push_back({SortKeyOf(name, 0), SortKeyOf(name, 8), name});
            slots[p] = DXF::NameSlotValue(h, names.size() - 1);
        }
    };
    if (kinds & POINTS) take(points);
    if (kinds & BLOCKS) take(blocks);
    if (kinds & LINES) take(lines);
    if (kinds & POLYLINES) take(polylines);
    if (kinds & DTM) take(dtms);
    slots = {};
    std::sort(names.begin(), names.end(), [](const Name& a, const Name& b) {
        if (a.key != b.key) return a.key < b.key;
        return a.key2 != b.key2 ? a.key2 < b.key2 : a.text < b.text;
    });
    std::vector<std::string> layers;
    Platform::ReserveLarge(layers, names.size());
    for (const Name& name : names) layers.emplace_back(name.text);
    return layers;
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

// Whether the conversion uses the group `code` of the entity being read.
bool DxfReader::IsRead(int code) const {
    auto any = [code](std::initializer_list<int> codes) {
        for (int c : codes)
            if (c == code) return true;
        return false;
    };
    switch (kind) {
        case DTM:
            return (kindsRead & DTM) && code >= 10 && code <= 33 && code / 10 <= 3 && code % 10 <= 3;
        case POINTS:
            return (kindsRead & POINTS) && any({10, 20, 30});
        case LINES:
            return (kindsRead & LINES) && any({10, 20, 30, 11, 21, 31});
        case POLYLINES:  // its own 10 and 20 are always 0 and not kept
            return (kindsRead & POLYLINES) && any({30, 70, 210, 220, 230});
        case VERTEX:
            return (kindsRead & POLYLINES) && any({10, 20, 30, 70, 210, 220, 230});
        case LWPOLYLINE:
            return (kindsRead & POLYLINES) && any({10, 20, 30, 38, 70, 210, 220, 230});
        case INSERT:
            return (kindsRead & BLOCKS) && any({10, 20, 30, 210, 220, 230});
        default:
            return false;
    }
}

void DxfReader::CheckNumber(int code, std::string_view value) {
    if (IsRead(code) && badValue.empty())
        badValue = "the value '" + std::string(value) + "' of group code " + std::to_string(code) + " is no number";
}

// A value that does not read whole refuses the drawing where the conversion
// uses it; elsewhere it keeps its leading number, as unread groups are free.
inline double DxfReader::Number(int code, std::string_view value) {
    double v;
    if (DXF::ReadWholeDouble(value, v)) [[likely]]
        return v;
    CheckNumber(code, value);
    return DXF::ReadDouble(value);
}

inline long DxfReader::Integer(int code, std::string_view value) {
    long v;
    if (DXF::ReadWholeInteger(value, v)) return v;
    CheckNumber(code, value);
    return DXF::ReadInteger(value);
}

void DxfReader::HandlePair(int code, std::string_view value) {
    if (code == 9) {
        FinishOpenPolyline();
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
            corner[0].x = Number(code, value);
            break;
        case 20:
            corner[0].y = Number(code, value);
            break;
        case 30:
            corner[0].z = Number(code, value);
            break;
        case 11:
            corner[1].x = Number(code, value);
            break;
        case 21:
            corner[1].y = Number(code, value);
            break;
        case 31:
            corner[1].z = Number(code, value);
            break;
        case 12:
            corner[2].x = Number(code, value);
            break;
        case 22:
            corner[2].y = Number(code, value);
            break;
        case 32:
            corner[2].z = Number(code, value);
            break;
        case 13:
            corner[3].x = Number(code, value);
            break;
        case 23:
            corner[3].y = Number(code, value);
            break;
        case 33:
            corner[3].z = Number(code, value);
            break;
        case 38:
            if (kind == LWPOLYLINE) elevation = Number(code, value);
            break;
        case 70:
            if (kind == POLYLINES || kind == LWPOLYLINE)
                polyline2D = (Integer(code, value) & 8) == 0;
            else if (kind == VERTEX)
                vertexFlags = Integer(code, value);
            break;
        case 210:
            extrusion.x = Number(code, value);
            break;
        case 220:
            extrusion.y = Number(code, value);
            break;
        case 230:
            extrusion.z = Number(code, value);
            break;
        default:
            break;
    }
}

// A lightweight polyline stores its vertices as they come, so one that ends
// otherwise than by a 0 pair (the text ends or breaks, a header variable's 9
// pair turns up) is finished here as a 0 pair would finish it: dropped for a
// coordinate that is no number, else given its layer.
void DxfReader::FinishOpenPolyline() {
    if (kind != LWPOLYLINE) return;
    if (vertexPending) {
        vertexPending = false;
        StorePendingVertex();
    }
    FinishEntity();
    kind = NONE;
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
        vertexFlags = 0;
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
            // A polyface mesh's face record (128 without 64) holds the
            // numbers of its corners, not a position: it is no vertex.
            if ((vertexFlags & 128) != 0 && (vertexFlags & 64) == 0) {
                corner[0].Reset();
                return;
            }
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
    DXF::GrowNameSlots(dtmSlots, dtms.size() + 1);
    const std::uint32_t h = DXF::NameHash(name);
    const std::size_t s = DXF::NameSlot(dtmSlots, h, [&](std::size_t n) { return dtms[n].display.layer == name; });
    if (dtmSlots[s] != 0) {
        lastDtm = (dtmSlots[s] & 0xFFFFFFFFu) - 1;
        return dtms[lastDtm];
    }
    dtms.emplace_back(name);
    lastDtm = dtms.size() - 1;
    dtmSlots[s] = DXF::NameSlotValue(h, lastDtm);
    return dtms[lastDtm];
}

void DxfReader::AddFace() {
    double c[4][3];
    for (int i = 0; i < 3; ++i) {
        c[i][0] = Or(corner[i].x, 0.0);
        c[i][1] = Or(corner[i].y, 0.0);
        c[i][2] = Or(corner[i].z, 0.0);
    }
    const bool noFourth =
        DXF::IsUndefinedValue(corner[3].x) && DXF::IsUndefinedValue(corner[3].y) && DXF::IsUndefinedValue(corner[3].z);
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
