#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

#include "xmlreader/PointChunks.h"

namespace {

TPointChunks Numbered(std::size_t n) {
    TPointChunks list;
    for (std::size_t i = 0; i < n; ++i) {
        TPointXyz& p = list.emplace_back();
        p.dX = static_cast<double>(i);
        p.dY = -static_cast<double>(i);
        p.dZ = 0.5 * static_cast<double>(i);
    }
    return list;
}

// Every way of reading the list sees 0, 1, ..., n-1 in order: by index, by
// iterator, run by run, after a copy and after a move. Sizes sit on both
// sides of the first chunk, of a doubling chunk and of the full-size chunks.
TEST(PointChunksTest, EveryPointInOrderAcrossChunkEnds) {
    constexpr std::size_t kFull = std::size_t{1} << TPointChunks::kFullBits;
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{16}, std::size_t{17}, std::size_t{33}, kFull,
                          kFull + 1, 2 * kFull + 5}) {
        TPointChunks list = Numbered(n);
        ASSERT_EQ(list.size(), n);
        EXPECT_EQ(list.empty(), n == 0);
        std::size_t nWrong = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const TPoint p = list[i];
            nWrong += p.dX != static_cast<double>(i) || p.dY != -static_cast<double>(i) ||
                      p.dZ != 0.5 * static_cast<double>(i);
        }
        EXPECT_EQ(nWrong, 0u) << n;
        EXPECT_EQ(static_cast<std::size_t>(std::distance(list.begin(), list.end())), n);
        std::size_t i = 0;
        for (const TPoint& p : list) nWrong += p.dY != -static_cast<double>(i++);
        EXPECT_EQ(nWrong, 0u) << n;
        i = 0;
        list.ForEachRun([&](std::span<const TPointXyz> run) {
            for (const TPointXyz& p : run) nWrong += p.dX != static_cast<double>(i++);
        });
        EXPECT_EQ(i, n);
        EXPECT_EQ(nWrong, 0u) << n;
        if (n > 0) {
            EXPECT_EQ(list.back().dX, static_cast<double>(n - 1));
        }

        const TPointChunks copy = list;
        ASSERT_EQ(copy.size(), n);
        if (n > 0) {
            EXPECT_EQ(copy[n / 2].dX, static_cast<double>(n / 2));
        }
        TPointChunks moved = std::move(list);
        EXPECT_EQ(moved.size(), n);
        EXPECT_TRUE(list.empty());  // NOLINT(bugprone-use-after-move): moved-from is empty by contract
        // The emptied list grows again from its first chunk.
        list.emplace_back().dX = 7;
        EXPECT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].dX, 7);
    }
}

// A point added after others never moves the ones before it.
TEST(PointChunksTest, GrowingKeepsEarlierPointsInPlace) {
    TPointChunks list;
    std::vector<const TPointXyz*> where;
    for (int i = 0; i < 5000; ++i) {
        TPointXyz& p = list.emplace_back();
        p.dX = i;
        where.push_back(&p);
    }
    std::size_t i = 0, nMoved = 0;
    list.ForEachRun([&](std::span<const TPointXyz> run) {
        for (const TPointXyz& p : run) nMoved += &p != where[i++];
    });
    EXPECT_EQ(i, where.size());
    EXPECT_EQ(nMoved, 0u);
}

}  // namespace
