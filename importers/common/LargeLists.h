#pragma once
// Room for a long list of records made in one go. On Linux the memory of a
// list of several megabytes is marked for huge pages before it is first
// written: on virtual machines each first touch of an ordinary 4 KB page can
// cost more than filling it, and a list of a million elements touches
// tens of thousands of them.
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace LargeLists {

template <class T>
void Reserve(std::vector<T>& list, std::size_t nCount) {
    list.reserve(nCount);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t kHuge = std::size_t{2} << 20;
    const std::size_t nBytes = list.capacity() * sizeof(T);
    if (nBytes < 2 * kHuge) return;
    // Only whole huge pages inside the list's memory; the advice is a hint,
    // and its failure changes nothing.
    const auto begin = reinterpret_cast<std::uintptr_t>(list.data());
    const std::uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t last = (begin + nBytes) & ~(kHuge - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

}  // namespace LargeLists
