#pragma once
// Look-up from a name to a number, rebuilt for every section layer. Open
// addressing in one reused array: after it has grown to the largest layer it
// allocates nothing, where a node-based map would allocate once per point.
// The keys are views: the texts they view must outlive the table's use.
#include <cstdint>
#include <string_view>
#include <vector>

namespace CCrSec {

class CNameTable {
public:
    CNameTable() { Reset(0); }

    // Empties the table and makes room for nKeys keys.
    void Reset(size_t nKeys) {
        size_t cap = 16;
        while (cap < 2 * nKeys) cap <<= 1;
        m_slots.assign(cap, Slot{});
        m_mask = cap - 1;
    }

    // The value of the key; when absent, the key is added with nValue.
    // bAdded tells which happened.
    int32_t& Insert(std::string_view key, int32_t nValue, bool& bAdded) {
        const uint64_t h = Hash(key);
        for (size_t i = h & m_mask;; i = (i + 1) & m_mask) {
            Slot& s = m_slots[i];
            if (s.nValue < 0) {
                s = Slot{h, key.data(), key.size(), nValue};
                bAdded = true;
                return s.nValue;
            }
            if (s.nHash == h && std::string_view(s.pKey, s.nLen) == key) {
                bAdded = false;
                return s.nValue;
            }
        }
    }

    // The value of the key, or nullptr when it is absent.
    const int32_t* Find(std::string_view key) const {
        const uint64_t h = Hash(key);
        for (size_t i = h & m_mask;; i = (i + 1) & m_mask) {
            const Slot& s = m_slots[i];
            if (s.nValue < 0) return nullptr;
            if (s.nHash == h && std::string_view(s.pKey, s.nLen) == key) return &s.nValue;
        }
    }

private:
    struct Slot {
        uint64_t nHash = 0;
        const char* pKey = nullptr;
        size_t nLen = 0;
        int32_t nValue = -1;  // -1: empty slot (stored values are 0 or more)
    };

    // FNV-1a with a final mix: names are short, mostly digits.
    static uint64_t Hash(std::string_view s) {
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        h ^= h >> 29;
        h *= 0xbf58476d1ce4e5b9ull;
        h ^= h >> 32;
        return h;
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
};

}  // namespace CCrSec
