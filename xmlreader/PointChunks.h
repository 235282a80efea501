#pragma once
// The points of one point list, kept in chunks that never move: growing
// copies nothing. Chunks double from a few points up to a fixed size, so a
// list of three points stays small and a list of millions is a row of
// equal chunks.
#include <cstddef>
#include <iterator>
#include <utility>

#include "framework/alignment/AlignmentTypes.h"
#include "platform/BlockList.h"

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

    std::size_t size() const { return m_Points.size(); }
    bool empty() const { return m_Points.empty(); }

    // Point i as a TPoint: its value and azimuth are 0.
    TPoint operator[](std::size_t i) const { return ToPoint(m_Points[i]); }
    TPoint front() const { return ToPoint(m_Points.front()); }
    TPoint back() const { return ToPoint(m_Points.back()); }

    // A new point with every coordinate zero, at the end, to be filled in.
    TPointXyz& emplace_back() { return m_Points.emplace_back(); }
    // The point added last, to be filled in.
    TPointXyz& Last() { return m_Points.back(); }
    // Keeps pt's coordinates.
    void push_back(const TPoint& pt) { m_Points.emplace_back(TPointXyz{pt.dX, pt.dY, pt.dZ}); }

    // Frees every chunk.
    void clear() { m_Points.clear(); }

    // The list's points in order as runs of contiguous points.
    template <class F>
    void ForEachRun(F&& f) const {
        m_Points.ForEachRun(std::forward<F>(f));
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
        const_iterator& operator++() {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator t = *this;
            ++m_i;
            return t;
        }
        const_iterator& operator--() {
            --m_i;
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator t = *this;
            --m_i;
            return t;
        }
        const_iterator& operator+=(difference_type n) {
            m_i += static_cast<std::size_t>(n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) {
            m_i -= static_cast<std::size_t>(n);
            return *this;
        }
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
    const_iterator end() const { return {this, size()}; }

private:
    static TPoint ToPoint(const TPointXyz& xyz) {
        TPoint p;
        p.dX = xyz.dX;
        p.dY = xyz.dY;
        p.dZ = xyz.dZ;
        return p;
    }

    Platform::BlockList<TPointXyz, kFirstBits, kFullBits> m_Points;
};
