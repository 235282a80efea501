#include "platform/LargeBlocks.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Platform {

namespace {
constexpr std::size_t kRoundFrom = kHugePage / 4 * 3;
}  // namespace

std::size_t BlockBytes(std::size_t bytes) {
    if (bytes < kRoundFrom) return bytes;
    const std::size_t whole = bytes & ~(kHugePage - 1);
    return bytes - whole >= kRoundFrom ? whole + kHugePage : bytes;
}

void* AllocateBlock(std::size_t bytes) {
    const std::size_t taken = BlockBytes(bytes);
    if (taken < kHugePage) return ::operator new(taken);
    void* p = ::operator new(taken, std::align_val_t{kHugePage});
    AdviseHugePages(p, taken);
    return p;
}

void FreeBlock(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (BlockBytes(bytes) < kHugePage)
        ::operator delete(block);
    else
        ::operator delete(block, std::align_val_t{kHugePage});
}

void AdviseHugePages(void* p, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const auto begin = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

}  // namespace Platform
