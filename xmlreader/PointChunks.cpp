/*
 * Allocates, copies and hands over the chunks that hold the points of a list, and frees them by a
 * deleter that carries the byte count. The last point, the end of its chunk and the point count
 * are kept in step with the row of chunks. Copying builds a new row run by run; assignment makes
 * such a copy and then takes it over.
 */
#include "xmlreader/PointChunks.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t kHuge = std::size_t{2} << 20;

}  // namespace

void TPointChunks::ChunkFree::operator()(TPointXyz* p) const {
  // The aligned delete must pair with the aligned new in NewChunk, so both test the same byte
  // count against kHuge.
  if (nBytes >= kHuge) ::operator delete(p, std::align_val_t{kHuge});
  else ::operator delete(p);
}

TPointChunks::Chunk TPointChunks::NewChunk(std::size_t nPoints) {
  const std::size_t nBytes = nPoints * sizeof(TPointXyz);
  if (nBytes < kHuge) return Chunk(static_cast<TPointXyz*>(::operator new(nBytes)), ChunkFree{nBytes});
  // A big chunk starts on a huge page and asks for huge pages: on virtual
  // machines the first touch of each ordinary 4 KB page can cost more than
  // filling it. The advice is a hint; its failure changes nothing.
  void* p = ::operator new(nBytes, std::align_val_t{kHuge});
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Whole huge pages only: a 5 MB chunk gives advice for its first 4 MB.
  if (const std::size_t nWhole = nBytes & ~(kHuge - 1)) ::madvise(p, nWhole, MADV_HUGEPAGE);
#endif
  return Chunk(static_cast<TPointXyz*>(p), ChunkFree{nBytes});
}

TPointXyz& TPointChunks::StartChunk() {
  const std::size_t nPoints = CapacityOf(m_Chunks.size());
  m_Chunks.push_back(NewChunk(nPoints));
  TPointXyz* p = m_Chunks.back().get();
  m_pLast = p;
  m_pChunkEnd = p + nPoints;
  ++m_nSize;
  return *::new (static_cast<void*>(p)) TPointXyz{};
}

void TPointChunks::clear() {
  m_Chunks.clear();
  m_nSize = 0;
  m_pLast = m_pChunkEnd = nullptr;
}

void TPointChunks::Take(TPointChunks& other) noexcept {
  m_Chunks = std::move(other.m_Chunks);
  m_nSize = other.m_nSize;
  m_pLast = other.m_pLast;
  m_pChunkEnd = other.m_pChunkEnd;
  other.m_Chunks.clear();
  other.m_nSize = 0;
  other.m_pLast = other.m_pChunkEnd = nullptr;
}

TPointChunks::TPointChunks(const TPointChunks& other) {
  static_assert(std::is_trivially_copyable_v<TPointXyz>);
  other.ForEachRun([this](std::span<const TPointXyz> run) {
    const std::size_t nPoints = CapacityOf(m_Chunks.size());
    m_Chunks.push_back(NewChunk(nPoints));
    TPointXyz* p = m_Chunks.back().get();
    std::memcpy(static_cast<void*>(p), run.data(), run.size_bytes());
    m_nSize += run.size();
    m_pLast = p + run.size() - 1;
    m_pChunkEnd = p + nPoints;
  });
}

TPointChunks& TPointChunks::operator=(const TPointChunks& other) {
  if (this != &other) {
    // The copy comes first: if an allocation throws, this list keeps its points.
    TPointChunks copy(other);
    Take(copy);
  }
  return *this;
}
