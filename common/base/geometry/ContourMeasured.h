#pragma once

// Measured contours: the raw rings of points that contour fitting turns into
// lines and arcs, and the collector that thins points as they arrive.
// Index arithmetic is circular: a range of points runs forward from a first
// to a last index, wrapping from the last point to the first.

#include "base/geometry/Geometry.h"

#include <cstdint>
#include <memory>

namespace Ulv {

struct MsrContPnt {
    Vec3 point;
    uint8_t tag = 0;
};

class MsrCont {
public:
    explicit MsrCont(double offset = 0.0);
    MsrCont(const MsrCont& other);
    MsrCont& operator=(const MsrCont& other);
    ~MsrCont() = default;

    double offset = 0.0;

    int32_t count() const { return m_count; }
    int32_t capacity() const { return m_capacity; }

    // Reallocates to max(n, count, 10) points; the new tail is zero.
    void reserve(int32_t n);
    // Appends, doubling the storage when full; answers the new count.
    int32_t append(uint8_t tag, const Vec3& p);
    int32_t removeLast();

    // IndexOutOfBoundsException "MsrCont::operator[]" outside 0 .. count-1.
    // Inline: the fits index points in their innermost loops.
    MsrContPnt& operator[](int32_t i)
    {
        if (!m_points || i < 0 || i >= m_count)
            throwIndex("MsrCont::operator[]");
        return m_points[static_cast<size_t>(i)];
    }
    const MsrContPnt& operator[](int32_t i) const
    {
        if (!m_points || i < 0 || i >= m_count)
            throwIndex("MsrCont::operator[]");
        return m_points[static_cast<size_t>(i)];
    }

    int32_t nxtIdx(int32_t i) const
    {
        if (i < 0 || i >= m_count)
            throwIndex("MsrCont::nxtIdx");
        return i + 1 == m_count ? 0 : i + 1;
    }
    int32_t prvIdx(int32_t i) const
    {
        if (i < 0 || i >= m_count)
            throwIndex("MsrCont::prvIdx");
        return i == 0 ? m_count - 1 : i - 1;
    }
    // Points of the circular range first..last; a range that comes back to
    // its start counts count + 1.
    int32_t rangeLen(int32_t first, int32_t last) const;

    // The last point repeats the first within 1e-12 (x, y and z).
    bool isClosed() const;
    // Appends a copy of the first point unless closed.
    void close();
    // Reinserts point i at index j, keeping the ring order of the others.
    bool movePoint(int32_t i, int32_t j);
    // Mean x and y of n points from first on, circularly.
    Vec2 meanXY(int32_t first, int32_t n) const;

private:
    [[noreturn]] static void throwIndex(const char* where);

    std::unique_ptr<MsrContPnt[]> m_points;
    int32_t m_capacity = 0;
    int32_t m_count = 0;
};

class MsrContLst {
public:
    explicit MsrContLst(double minimumDistance);
    ~MsrContLst();
    MsrContLst(const MsrContLst&) = delete;
    MsrContLst& operator=(const MsrContLst&) = delete;

    uint8_t tag = 0;
    double offset = 0.0;

    int32_t count() const { return m_count; }
    // Starts a new contour (reusing an empty last one).
    void newContour();
    // Appends p to the last contour unless it lies (in plan) closer than the
    // minimum distance to the last accepted point.
    void addPoint(const Vec3& p);
    // IndexOutOfBoundsException "MsrContLst::operator[]".
    MsrCont& operator[](int32_t i);
    void reserve(int32_t n);
    void clear();

private:
    std::unique_ptr<std::unique_ptr<MsrCont>[]> m_contours;
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    double m_minDist2 = 0.0;
    bool m_hasPrevious = false;
    Vec3 m_previous;
};

} // namespace Ulv
