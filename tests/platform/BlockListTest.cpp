#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/BlockList.h"
#include "platform/LargeBlocks.h"

namespace {

// Counts living copies, so that a list destroying an element twice or not at
// all shows.
struct Counted {
    static inline int alive = 0;
    explicit Counted(int n) : text(std::to_string(n)) { ++alive; }
    Counted(const Counted& other) : text(other.text) { ++alive; }
    Counted& operator=(const Counted&) = delete;
    ~Counted() { --alive; }
    std::string text;
};

// Blocks of 4, 8, 16, 16, ...: the sizes cross the first block, the doubling
// ones and several full ones.
using Small = Platform::BlockList<Counted, 2, 4>;

Small Numbered(int n) {
    Small list;
    for (int i = 0; i < n; ++i) list.emplace_back(i);
    return list;
}

int WrongFrom(const Small& list, int n) {
    int wrong = static_cast<int>(list.size()) != n;
    for (int i = 0; i < n && !wrong; ++i) wrong += list[static_cast<std::size_t>(i)].text != std::to_string(i);
    int i = 0;
    for (const Counted& c : list) wrong += c.text != std::to_string(i++);
    int j = 0;
    list.ForEachRun([&](auto run) {
        for (const Counted& c : run) wrong += c.text != std::to_string(j++);
    });
    return wrong + (i != n) + (j != n);
}

}  // namespace

// Every element in order by number, by iterator and run by run, after a copy
// and a move; each is destroyed once, by clear or by the list's end.
TEST(BlockList, ElementsInOrderAcrossBlocksAndDestroyedOnce) {
    for (int n : {0, 1, 4, 5, 12, 13, 27, 28, 29, 100}) {
        {
            Small list = Numbered(n);
            EXPECT_EQ(0, WrongFrom(list, n)) << n;
            Small copy = list;
            EXPECT_EQ(0, WrongFrom(copy, n)) << n;
            Small moved = std::move(list);
            EXPECT_EQ(0, WrongFrom(moved, n)) << n;
            EXPECT_TRUE(list.empty());
            copy = moved;
            EXPECT_EQ(2 * n, Counted::alive) << n;
            copy.clear();
            EXPECT_EQ(n, Counted::alive) << n;
            copy.emplace_back(7);
            EXPECT_EQ("7", copy.back().text);
            if (n > 0) {
                EXPECT_EQ("0", moved.front().text);
                EXPECT_EQ(std::to_string(n - 1), moved.back().text);
            }
        }
        EXPECT_EQ(0, Counted::alive) << n;
    }
}

TEST(BlockList, ElementsStayWhereTheyWereMade) {
    Platform::BlockList<std::uint64_t, 4, 6> list;
    std::vector<const std::uint64_t*> at;
    for (std::uint64_t i = 0; i < 1000; ++i) at.push_back(&list.emplace_back(i));
    for (std::uint64_t i = 0; i < 1000; ++i) ASSERT_EQ(at[i], &list[i]) << i;
    EXPECT_EQ(1000, list.end() - list.begin());
}

// Blocks from three quarters of a huge page on are whole huge pages (unless
// the part beyond the last whole one is small) and start on one; zeroed
// blocks read 0 whichever way they are made.
TEST(BlockList, LargeBlocksAreWholeHugePages) {
    constexpr std::size_t kHuge = Platform::kHugePage;
    const struct {
        std::size_t asked, taken;
    } cases[] = {
        {100, 100},     {kHuge / 4 * 3 - 1, kHuge / 4 * 3 - 1}, {kHuge / 4 * 3, kHuge},      {kHuge - 1, kHuge},
        {kHuge, kHuge}, {kHuge + kHuge / 2, kHuge + kHuge / 2}, {2 * kHuge - 64, 2 * kHuge}, {3 * kHuge, 3 * kHuge}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.taken, Platform::BlockBytes(c.asked)) << c.asked;
        void* p = Platform::AllocateBlock(c.asked);
        if (c.taken >= kHuge) EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(p) % kHuge) << c.asked;
        static_cast<char*>(p)[c.asked - 1] = 1;
        Platform::FreeBlock(p, c.asked);
        // Zeroed blocks of every kind (heap, mapped, huge) read 0 throughout.
        auto* z = static_cast<unsigned char*>(Platform::AllocateZeroedBlock(c.asked));
        std::size_t nonZero = 0;
        for (std::size_t i = 0; i < c.asked; i += 997) nonZero += z[i] != 0;
        EXPECT_EQ(0u, nonZero + z[c.asked - 1]) << c.asked;
        z[0] = z[c.asked - 1] = 1;
        Platform::FreeZeroedBlock(z, c.asked);
    }
}
