/*
 * Chooses where a block's memory comes from by its size alone and returns it the same way. The
 * size is not stored, so each free function repeats the comparisons of its allocating partner, and
 * a bound changed in one must be changed in the other.
 */
#include "platform/LargeBlocks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__unix__)
#include <sys/mman.h>
#endif

namespace Platform {

namespace {
constexpr std::size_t kRoundFrom = kHugePage / 4 * 3;
// Zeroed blocks from this size on are mapped pages of their own.
constexpr std::size_t kMappedBytes = std::size_t{1} << 16;
}  // namespace

std::size_t BlockBytes(std::size_t bytes) {
    // With 2 MiB huge pages, 1.6 MiB becomes 2, 2.5 stays 2.5 and 3.6 becomes 4.
    if (bytes < kRoundFrom) return bytes;
    const std::size_t whole = bytes & ~(kHugePage - 1);
    return bytes - whole >= kRoundFrom ? whole + kHugePage : bytes;
}

void* AllocateBlock(std::size_t bytes) {
    const std::size_t taken = BlockBytes(bytes);
    if (taken < kHugePage) return ::operator new(taken);
    void* p = ::operator new (taken, std::align_val_t{kHugePage});
    AdviseHugePages(p, taken);
    return p;
}

void FreeBlock(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (BlockBytes(bytes) < kHugePage)
        ::operator delete(block);
    else
        ::operator delete (block, std::align_val_t{kHugePage});
}

void* AllocateZeroedBlock(std::size_t bytes) {
    // Blocks from operator new are not zeroed, so they are cleared here; pages from mmap and
    // memory from calloc already read 0.
    if (bytes >= kHugePage) {
        void* p = AllocateBlock(bytes);
        std::memset(p, 0, bytes);
        return p;
    }
#if defined(__unix__)
    if (bytes >= kMappedBytes) {
        int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_POPULATE
        flags |= MAP_POPULATE;
#endif
        void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, flags, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return p;
    }
#endif
    // A request for 0 bytes takes 1, so that a null answer can mean failure alone.
    void* p = std::calloc(bytes ? bytes : 1, 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void FreeZeroedBlock(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes >= kHugePage) {
        FreeBlock(block, bytes);
        return;
    }
#if defined(__unix__)
    if (bytes >= kMappedBytes) {
        ::munmap(block, bytes);
        return;
    }
#endif
    std::free(block);
}

void AdviseHugePages(void* p, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const auto begin = reinterpret_cast<std::uintptr_t>(p);
    // The start is rounded up and the end down, so the advice never reaches memory outside the
    // block.
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

}  // namespace Platform
