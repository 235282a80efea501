#pragma once
// Memory for large blocks of records. On Linux a block of a huge page or
// more starts on a huge page and is marked for huge pages before it is
// first written: on virtual machines each first touch of an ordinary 4 KB
// page can cost more than filling it, and a list of a million records
// touches tens of thousands of them. The marking is a hint; where it is
// refused or unknown, the memory is ordinary memory.
#include <cstddef>
#include <vector>

namespace Platform {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// The bytes a block asked for as `bytes` takes: blocks from three quarters
// of a huge page on are whole huge pages, unless the part beyond the last
// whole one is less than three quarters of one.
std::size_t BlockBytes(std::size_t bytes);
// A block of at least `bytes`, aligned for any ordinary type; throws
// std::bad_alloc. FreeBlock takes the same `bytes`.
void* AllocateBlock(std::size_t bytes);
void FreeBlock(void* block, std::size_t bytes) noexcept;
// A block of `bytes` that reads 0, for tables whose slots are spread over
// all of it: big ones on huge pages, middle ones mapped in one go rather
// than one fault at a time. Throws std::bad_alloc. FreeZeroedBlock takes the
// same `bytes`.
void* AllocateZeroedBlock(std::size_t bytes);
void FreeZeroedBlock(void* block, std::size_t bytes) noexcept;
// Marks the whole huge pages inside [p, p + bytes) for huge pages.
void AdviseHugePages(void* p, std::size_t bytes) noexcept;

// Reserves room for `count` elements; the whole huge pages inside are
// marked for huge pages.
template <class T, class A>
void ReserveLarge(std::vector<T, A>& list, std::size_t count) {
    list.reserve(count);
    const std::size_t bytes = list.capacity() * sizeof(T);
    if (bytes >= kHugePage) AdviseHugePages(list.data(), bytes);
}

// Gives containers their memory as blocks (large ones on huge pages), for
// lists a drawing of many layers makes long.
template <class T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreeBlock(p, n * sizeof(T)); }
    friend bool operator==(const BlockAllocator&, const BlockAllocator&) { return true; }
};

template <class T>
using LargeVector = std::vector<T, BlockAllocator<T>>;

}  // namespace Platform
