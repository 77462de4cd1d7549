#pragma once
// An append-only sequence whose elements never move: the reader keeps one entry per object,
// text and array a stream declares, and holds references to them while it appends more. The
// segments double in size (the first holds 256 entries), so a stream of a million entries
// costs a dozen heap blocks instead of one per few entries, and an entry is found by its
// index with a bit scan.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Ulv::detail {

template <class T> class SegmentedStore {
public:
    static constexpr unsigned kFirstBits = 8;
    static constexpr size_t kFirst = size_t(1) << kFirstBits;

    SegmentedStore() = default;
    SegmentedStore(const SegmentedStore&) = delete;
    SegmentedStore& operator=(const SegmentedStore&) = delete;
    ~SegmentedStore() { clear(); }

    size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }

    T& operator[](size_t index) noexcept { return *slot(index); }
    const T& operator[](size_t index) const noexcept { return *slot(index); }

    void push_back(T value)
    {
        if (m_size == m_capacity) {
            m_segments.reserve(m_segments.size() + 1); // so that the new segment is never lost
            const size_t added = kFirst << m_segments.size();
            m_segments.push_back(std::allocator<T>().allocate(added));
            m_capacity += added;
        }
        std::construct_at(slot(m_size), std::move(value));
        ++m_size;
    }

    // Calls f(entry, index) for the entries from first on, in order, a segment at a time: a
    // walk over a million entries costs no look-up of each index.
    template <class F> void forEachFrom(size_t first, F&& f)
    {
        size_t index = first;
        while (index < m_size) {
            const auto [segment, offset] = locate(index);
            T* start = m_segments[segment];
            const size_t end = std::min(m_size - index + offset, kFirst << segment);
            for (size_t k = offset; k < end; ++k, ++index)
                f(start[k], index);
        }
    }

    // Destroys every entry and gives the segments back.
    void clear() noexcept
    {
        for (size_t i = 0; i < m_size; ++i)
            std::destroy_at(slot(i));
        m_size = 0;
        for (size_t k = 0; k < m_segments.size(); ++k)
            std::allocator<T>().deallocate(m_segments[k], kFirst << k);
        m_segments.clear();
        m_capacity = 0;
    }

    // The segment and the place in it of an index: segment k starts at kFirst * (2^k - 1).
    static std::pair<size_t, size_t> locate(size_t index) noexcept
    {
        const size_t shifted = index + kFirst;
        const auto segment = static_cast<size_t>(std::bit_width(shifted)) - 1 - kFirstBits;
        return { segment, shifted - (kFirst << segment) };
    }

private:
    T* slot(size_t index) const noexcept
    {
        const auto [segment, offset] = locate(index);
        return m_segments[segment] + offset;
    }

    std::vector<T*> m_segments;
    size_t m_size = 0;
    size_t m_capacity = 0; // kFirst * (2^segments - 1), kept: a push asks for it every time
};

} // namespace Ulv::detail
