/*
 * Stores measured points in growing arrays and offers ring arithmetic on them. MsrContLst owns its
 * contours through pointers and feeds the last one: addPoint drops points too close to the last
 * accepted one and appends the others, and newContour makes that comparison start afresh. Both
 * classes allocate at the start and double when full.
 */
#include "base/geometry/ContourMeasured.h"

#include "base/Exceptions.h"

#include <algorithm>

namespace Ulv {

MsrCont::MsrCont(double off)
    : offset(off)
{
    m_points = std::make_unique<MsrContPnt[]>(100);
    m_capacity = 100;
}

// The declared copy operations suppress the implicit moves, so std::move on an MsrCont still
// copies its points.
MsrCont::MsrCont(const MsrCont& other)
    : offset(other.offset)
{
    m_capacity = std::max(other.m_capacity, 10);
    m_points = std::make_unique<MsrContPnt[]>(static_cast<size_t>(m_capacity));
    m_count = other.m_count;
    std::copy(other.m_points.get(), other.m_points.get() + m_count, m_points.get());
}

MsrCont& MsrCont::operator=(const MsrCont& other)
{
    // The copy is finished before anything here changes, so a failed allocation leaves this
    // contour as it was.
    if (this != &other) {
        MsrCont copy(other);
        offset = copy.offset;
        m_points = std::move(copy.m_points);
        m_capacity = copy.m_capacity;
        m_count = copy.m_count;
    }
    return *this;
}

// This can also shrink: 3 points in 100 slots with n = 0 end up in 10 slots. References to points
// are invalid afterwards.
void MsrCont::reserve(int32_t n)
{
    const int32_t cap = std::max({ n, m_count, 10 });
    auto fresh = std::make_unique<MsrContPnt[]>(static_cast<size_t>(cap));
    std::copy(m_points.get(), m_points.get() + m_count, fresh.get());
    m_points = std::move(fresh);
    m_capacity = cap;
}

int32_t MsrCont::append(uint8_t tag, const Vec3& p)
{
    if (m_count == m_capacity)
        reserve(2 * m_capacity);
    m_points[static_cast<size_t>(m_count)] = MsrContPnt { p, tag };
    return ++m_count;
}

int32_t MsrCont::removeLast()
{
    if (m_count > 0)
        --m_count;
    return m_count;
}

void MsrCont::throwIndex(const char* where)
{
    throw IndexOutOfBoundsException(where);
}

int32_t MsrCont::rangeLen(int32_t first, int32_t last) const
{
    if (first < 0 || last < 0 || first >= m_count || last >= m_count)
        throw IndexOutOfBoundsException("MsrCont::rangeLen");
    if (last > first)
        return last - first + 1;
    // The range wraps: with 5 points, 3 to 1 covers 3, 4, 0, 1, and 1 + 5 - 3 + 1 gives 4.
    if (last < first)
        return last + m_count - first + 1;
    return m_count + 1;
}

bool MsrCont::isClosed() const
{
    if (m_count < 2)
        return false;
    return m_points[0].point.distance(m_points[static_cast<size_t>(m_count - 1)].point) < 1e-12;
}

void MsrCont::close()
{
    if (m_count > 0 && !isClosed()) {
        // Taken as a copy because append may reallocate and free the storage while its argument is
        // still needed. A single point gets its twin and then counts as closed.
        const MsrContPnt first = m_points[0];
        append(first.tag, first.point);
    }
}

bool MsrCont::movePoint(int32_t i, int32_t j)
{
    if (i < 0 || j < 0 || i >= m_count || j >= m_count)
        return false;
    if (i == j)
        return true;
    MsrContPnt* p = m_points.get();
    const MsrContPnt saved = p[i];
    // For i = 3, j = 1 the points a b c d e become a d b c e.
    if (i > j) {
        std::copy_backward(p + j, p + i, p + i + 1);
        p[j] = saved;
    }
    else {
        // The move crosses the wrap: 0..i-1 up by one, the last point to 0,
        // j..count-2 up by one, the saved point at j.
        const MsrContPnt last = p[m_count - 1];
        // With i = 1 and j = 3, a b c d e becomes e a c b d. The last point has to be saved first,
        // since this shift overwrites its slot.
        std::copy_backward(p + j, p + m_count - 1, p + m_count);
        std::copy_backward(p, p + i, p + i + 1);
        p[0] = last;
        p[j] = saved;
    }
    return true;
}

Vec2 MsrCont::meanXY(int32_t first, int32_t n) const
{
    if (n <= 0)
        return Vec2();
    // Every later index of the walk is valid once the first one is.
    (void)(*this)[first];
    double sx = 0.0, sy = 0.0;
    size_t idx = static_cast<size_t>(first);
    const size_t count = static_cast<size_t>(m_count);
    const MsrContPnt* p = m_points.get();
    // The walk may pass the end, and n above the count takes points more than once. With 5 points,
    // first 3 and n 4 it reads 3, 4, 0, 1.
    for (int32_t k = 0; k < n; ++k) {
        sx += p[idx].point.x;
        sy += p[idx].point.y;
        idx = idx + 1 >= count ? 0 : idx + 1;
    }
    return Vec2(sx / n, sy / n);
}

MsrContLst::MsrContLst(double minimumDistance)
    : m_minDist2(minimumDistance * minimumDistance)
{
    m_contours = std::make_unique<std::unique_ptr<MsrCont>[]>(32);
    m_capacity = 32;
}

MsrContLst::~MsrContLst()
{
    clear();
}

void MsrContLst::newContour()
{
    m_hasPrevious = false;
    if (m_count > 0 && m_contours[static_cast<size_t>(m_count - 1)]->count() == 0)
        return;
    if (m_count == m_capacity)
        reserve(2 * m_capacity);
    m_contours[static_cast<size_t>(m_count++)] = std::make_unique<MsrCont>(offset);
}

void MsrContLst::addPoint(const Vec3& p)
{
    if (m_count == 0)
        newContour();
    // The distance runs from the last accepted point, not the last offered one, so slow creep
    // still gets through: with a minimum of 0.5, x = 0, 0.3, 0.6 keeps 0 and 0.6. Height plays no
    // part.
    if (m_hasPrevious) {
        const double dx = p.x - m_previous.x, dy = p.y - m_previous.y;
        if (dx * dx + dy * dy < m_minDist2)
            return;
    }
    m_previous = p;
    m_hasPrevious = true;
    m_contours[static_cast<size_t>(m_count - 1)]->append(tag, p);
}

MsrCont& MsrContLst::operator[](int32_t i)
{
    if (!m_contours || i < 0 || i >= m_count)
        throw IndexOutOfBoundsException("MsrContLst::operator[]");
    return *m_contours[static_cast<size_t>(i)];
}

void MsrContLst::reserve(int32_t n)
{
    const int32_t cap = std::max({ n, m_count, 10 });
    auto fresh = std::make_unique<std::unique_ptr<MsrCont>[]>(static_cast<size_t>(cap));
    // Only the pointers move, so references to the contours themselves stay valid.
    for (int32_t i = 0; i < m_count; ++i)
        fresh[static_cast<size_t>(i)] = std::move(m_contours[static_cast<size_t>(i)]);
    m_contours = std::move(fresh);
    m_capacity = cap;
}

void MsrContLst::clear()
{
    for (int32_t i = 0; i < m_count; ++i)
        m_contours[static_cast<size_t>(i)].reset();
    m_count = 0;
    m_hasPrevious = false;
}

} // namespace Ulv
