/*
 * Keeps elements in separately allocated blocks and a table of pointers to them, so growth may
 * move the table but not an element. emplace_back builds at last and calls StartBlock when last
 * meets blockEnd; indexing and iterators go through BlockOf and OffsetOf, which must agree with
 * the sizes CapacityOf gives. Every block but the last is full, which lets clear and ForEachRun
 * work out from count alone how much each block holds.
 */
#pragma once
// A list that grows in blocks which never move: growing copies nothing,
// and an element stays where it was made. Blocks double from 2^FirstBits
// elements up to 2^FullBits, then all hold that many, so a list of three
// stays small and a list of millions is a row of equal blocks (large ones
// on huge pages, see LargeBlocks.h). Elements are found by arithmetic on
// their number.
#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/LargeBlocks.h"

namespace Platform {

template <class T, unsigned FirstBits, unsigned FullBits>
class BlockList {
    static_assert(FirstBits <= FullBits && FullBits < 40, "blocks double from the first size up to the full size");
    // Blocks smaller than a huge page come from plain operator new, which promises this alignment
    // and no more.
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "blocks are aligned as operator new aligns");

public:
    static constexpr std::size_t kFirst = std::size_t{1} << FirstBits;
    static constexpr std::size_t kFull = std::size_t{1} << FullBits;

    BlockList() = default;
    // The new list starts its blocks in the same order as the source, so block k has the same
    // capacity in both and a whole run of trivially copyable elements fits in one block.
    BlockList(const BlockList& other) {
        other.ForEachRun([this](std::span<const T> run) {
            if constexpr (std::is_trivially_copyable_v<T>) {
                T* at = StartBlock();
                std::memcpy(static_cast<void*>(at), run.data(), run.size_bytes());
                last = at + run.size();
                count += run.size();
            } else {
                for (const T& v : run) emplace_back(v);
            }
        });
    }
    BlockList& operator=(const BlockList& other) {
        if (this != &other) {
            // The copy is finished before anything here changes, so a failed allocation leaves the
            // old contents in place.
            BlockList copy(other);
            swap(copy);
        }
        return *this;
    }
    BlockList(BlockList&& other) noexcept { swap(other); }
    BlockList& operator=(BlockList&& other) noexcept {
        if (this != &other) {
            BlockList gone(std::move(other));
            swap(gone);
        }
        return *this;
    }
    ~BlockList() { clear(); }

    // last and blockEnd point into the blocks, not into the table, so they stay right when the
    // tables change hands.
    void swap(BlockList& other) noexcept {
        blocks.swap(other.blocks);
        std::swap(count, other.count);
        std::swap(last, other.last);
        std::swap(blockEnd, other.blockEnd);
    }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        // An argument may refer to an element of this list, since starting a block moves none of
        // them. The counters advance after the constructor returns, so an element that throws is
        // not counted.
        if (last == blockEnd) last = StartBlock();
        T* made = ::new (static_cast<void*>(last)) T(std::forward<Args>(args)...);
        ++last;
        ++count;
        return *made;
    }
    void push_back(const T& v) { emplace_back(v); }

    T& operator[](std::size_t i) { return blocks[BlockOf(i)][OffsetOf(i)]; }
    const T& operator[](std::size_t i) const { return blocks[BlockOf(i)][OffsetOf(i)]; }
    T& front() { return blocks[0][0]; }
    const T& front() const { return blocks[0][0]; }
    T& back() { return last[-1]; }
    const T& back() const { return last[-1]; }

    // Destroys every element and frees every block.
    void clear() noexcept {
        std::size_t left = count;
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            const std::size_t capacity = CapacityOf(k);
            if constexpr (!std::is_trivially_destructible_v<T>) {
                const std::size_t n = left < capacity ? left : capacity;
                for (std::size_t j = 0; j < n; ++j) blocks[k][j].~T();
                left -= n;
            }
            // FreeBlock needs the size the block was allocated with, which the block number gives
            // back.
            FreeBlock(blocks[k], capacity * sizeof(T));
        }
        blocks.clear();
        count = 0;
        last = blockEnd = nullptr;
    }

    // The elements in order as runs of neighbours.
    template <class F>
    void ForEachRun(F&& f) const {
        // An empty list never calls f. With FirstBits 2 and FullBits 4, ten elements come as runs
        // of 4, 4 and 2.
        std::size_t left = count;
        for (std::size_t k = 0; left > 0; ++k) {
            const std::size_t n = left < CapacityOf(k) ? left : CapacityOf(k);
            f(std::span<const T>(blocks[k], n));
            left -= n;
        }
    }

    template <bool Const>
    class Iterator {
        using List = std::conditional_t<Const, const BlockList, BlockList>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const T&, T&>;
        using pointer = std::conditional_t<Const, const T*, T*>;

        Iterator() = default;
        Iterator(List* l, std::size_t i) : list(l), index(i) {}
        operator Iterator<true>() const { return {list, index}; }
        reference operator*() const { return (*list)[index]; }
        pointer operator->() const { return &(*list)[index]; }
        reference operator[](difference_type n) const { return (*list)[index + static_cast<std::size_t>(n)]; }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator t = *this;
            ++index;
            return t;
        }
        Iterator& operator--() {
            --index;
            return *this;
        }
        Iterator operator--(int) {
            Iterator t = *this;
            --index;
            return t;
        }
        Iterator& operator+=(difference_type n) {
            // A negative n wraps round in unsigned arithmetic and still lands right: index 5 with
            // n = -2 gives 3.
            index += static_cast<std::size_t>(n);
            return *this;
        }
        Iterator& operator-=(difference_type n) {
            index -= static_cast<std::size_t>(n);
            return *this;
        }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return static_cast<difference_type>(a.index) - static_cast<difference_type>(b.index);
        }
        // Only the numbers are compared, so both iterators must belong to the same list.
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index == b.index; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.index <=> b.index; }

    private:
        List* list = nullptr;
        std::size_t index = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, count}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count}; }

private:
    // Number of the first block of full size.
    static constexpr std::size_t kFirstFullBlock = FullBits - FirstBits + 1;

    // Blocks 0 and 1 both hold 2^FirstBits elements, so from block 1 on a doubling block starts at
    // the number equal to its own size. With FirstBits 2 and FullBits 4 the blocks hold 4, 4, 8,
    // 16, 16 and so on: element 13 has bit width 4, so it is in block 2, and element 40 is in
    // block 3 - 1 + 2 = 4.
    static std::size_t BlockOf(std::size_t i) {
        if (i < kFirst) return 0;
        if (i < kFull) return static_cast<std::size_t>(std::bit_width(i)) - FirstBits;
        return kFirstFullBlock - 1 + (i >> FullBits);
    }
    // With the same sizes, element 13 is at 13 - 8 = 5 in block 2, and element 40 at 40 & 15 = 8
    // in block 4.
    static std::size_t OffsetOf(std::size_t i) {
        if (i < kFirst) return i;
        if (i < kFull) return i - std::bit_floor(i);
        return i & (kFull - 1);
    }
    static std::size_t CapacityOf(std::size_t k) {
        if (k == 0) return kFirst;
        if (k < kFirstFullBlock) return std::size_t{1} << (FirstBits + k - 1);
        return kFull;
    }
    // Appends a block; its first free place.
    T* StartBlock() {
        const std::size_t capacity = CapacityOf(blocks.size());
        // Room for the pointer is made first: if push_back threw after the allocation, nothing
        // would own the block.
        blocks.reserve(blocks.size() + 1);
        T* block = static_cast<T*>(AllocateBlock(capacity * sizeof(T)));
        blocks.push_back(block);
        blockEnd = block + capacity;
        last = block;
        return block;
    }

    std::vector<T*> blocks;
    std::size_t count = 0;
    T* last = nullptr;      // one past the last element
    T* blockEnd = nullptr;  // end of the last block
};

}  // namespace Platform
