#pragma once
// The points of one point list, kept in chunks that never move: growing
// copies nothing. Chunks double from a few points up to a fixed size, so a
// list of three points stays small and a list of millions is a row of
// equal chunks.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"

// What a list keeps of a point: its coordinates. A TPoint also carries a
// value and an azimuth, never set for a point read from a list; keeping
// them would make every point 40 bytes instead of 24, and a list of
// millions touches that much more memory.
struct TPointXyz {
  double dX = 0.0;
  double dY = 0.0;
  double dZ = 0.0;
};

class TPointChunks {
public:
  // Chunk 0 holds 2^kFirstBits points, chunk k (k >= 1) holds 2^(kFirstBits+k-1)
  // until chunks reach 2^kFullBits points; all later ones hold that many.
  static constexpr unsigned kFirstBits = 4;
  static constexpr unsigned kFullBits = 18;

  TPointChunks() = default;
  TPointChunks(const TPointChunks& other);
  TPointChunks& operator=(const TPointChunks& other);
  TPointChunks(TPointChunks&& other) noexcept { Take(other); }
  TPointChunks& operator=(TPointChunks&& other) noexcept {
    if (this != &other) Take(other);
    return *this;
  }
  ~TPointChunks() = default;

  std::size_t size() const { return m_nSize; }
  bool empty() const { return m_nSize == 0; }

  // Point i as a TPoint: its value and azimuth are 0.
  TPoint operator[](std::size_t i) const { return ToPoint(At(i)); }
  TPoint front() const { return (*this)[0]; }
  TPoint back() const { return ToPoint(*m_pLast); }

  // A new point with every coordinate zero, at the end, to be filled in.
  TPointXyz& emplace_back() {
    if (m_pLast == nullptr || m_pLast + 1 == m_pChunkEnd) return StartChunk();
    ++m_nSize;
    return *::new (static_cast<void*>(++m_pLast)) TPointXyz{};
  }
  // The point added last, to be filled in.
  TPointXyz& Last() { return *m_pLast; }
  // Keeps pt's coordinates.
  void push_back(const TPoint& pt) {
    TPointXyz& p = emplace_back();
    p.dX = pt.dX;
    p.dY = pt.dY;
    p.dZ = pt.dZ;
  }

  // Frees every chunk.
  void clear();

  // The list's points in order as runs of contiguous points.
  template <class F>
  void ForEachRun(F&& f) const {
    std::size_t nLeft = m_nSize;
    for (std::size_t k = 0; nLeft > 0; ++k) {
      const std::size_t n = std::min(nLeft, CapacityOf(k));
      f(std::span<const TPointXyz>(m_Chunks[k].get(), n));
      nLeft -= n;
    }
  }

  // Gives TPoints by value.
  class const_iterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = TPoint;
    using difference_type = std::ptrdiff_t;
    using reference = TPoint;

    const_iterator() = default;
    TPoint operator*() const { return (*m_pList)[m_i]; }
    TPoint operator[](difference_type n) const { return (*m_pList)[m_i + static_cast<std::size_t>(n)]; }
    const_iterator& operator++() { ++m_i; return *this; }
    const_iterator operator++(int) { const_iterator t = *this; ++m_i; return t; }
    const_iterator& operator--() { --m_i; return *this; }
    const_iterator operator--(int) { const_iterator t = *this; --m_i; return t; }
    const_iterator& operator+=(difference_type n) { m_i += static_cast<std::size_t>(n); return *this; }
    const_iterator& operator-=(difference_type n) { m_i -= static_cast<std::size_t>(n); return *this; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.m_i) - static_cast<difference_type>(b.m_i);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_i == b.m_i; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.m_i <=> b.m_i; }

  private:
    friend class TPointChunks;
    const_iterator(const TPointChunks* pList, std::size_t i) : m_pList(pList), m_i(i) {}
    const TPointChunks* m_pList = nullptr;
    std::size_t m_i = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, m_nSize}; }

private:
  struct Place {
    std::size_t nChunk;
    std::size_t nOffset;
  };
  static constexpr std::size_t kFirst = std::size_t{1} << kFirstBits;
  static constexpr std::size_t kFull = std::size_t{1} << kFullBits;
  // Number of the first chunk of full size.
  static constexpr std::size_t kFirstFullChunk = kFullBits - kFirstBits + 1;

  static TPoint ToPoint(const TPointXyz& xyz) {
    TPoint p;
    p.dX = xyz.dX;
    p.dY = xyz.dY;
    p.dZ = xyz.dZ;
    return p;
  }
  const TPointXyz& At(std::size_t i) const {
    const Place at = PlaceOf(i);
    return m_Chunks[at.nChunk].get()[at.nOffset];
  }
  static Place PlaceOf(std::size_t i) {
    if (i < kFirst) return {0, i};
    if (i < kFull) {
      const unsigned nBits = static_cast<unsigned>(std::bit_width(i));
      return {nBits - kFirstBits, i - (std::size_t{1} << (nBits - 1))};
    }
    return {kFirstFullChunk - 1 + (i >> kFullBits), i & (kFull - 1)};
  }
  static std::size_t CapacityOf(std::size_t nChunk) {
    if (nChunk == 0) return kFirst;
    if (nChunk < kFirstFullChunk) return std::size_t{1} << (kFirstBits + nChunk - 1);
    return kFull;
  }

  struct ChunkFree {
    std::size_t nBytes = 0;
    void operator()(TPointXyz* p) const;
  };
  using Chunk = std::unique_ptr<TPointXyz, ChunkFree>;
  static Chunk NewChunk(std::size_t nPoints);

  // Appends a chunk and its first point.
  TPointXyz& StartChunk();
  // Takes other's points, leaving it empty.
  void Take(TPointChunks& other) noexcept;

  std::vector<Chunk> m_Chunks;
  std::size_t m_nSize = 0;
  TPointXyz* m_pLast = nullptr;
  TPointXyz* m_pChunkEnd = nullptr;
};
