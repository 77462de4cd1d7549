/*
 * Keeps the marks sorted in a vector whose size is the capacity, while m_count tells how many
 * slots are live. A binary search either finds a mark to merge with or ends at the slot for the
 * new one, and the later marks shift up by one. An index is therefore good only until the next
 * insertion.
 */
#include "drawing/DrwMarkList.h"

#include <cmath>

#include "base/Exceptions.h"

namespace FieldDrawing {

int32_t DrwMarkList::add(const Ulv::Vec2& point, bool connected, double z)
{
    // Done before the search, so that slot m_count exists when the shift below writes to it.
    if (m_count >= capacity())
        grow();
    int32_t lo = 0;
    int32_t hi = m_count - 1;
    while (lo <= hi) {
        const int32_t mid = (lo + hi) / 2;
        Mark& m = m_marks[mid];
        const double dx = m.point.x - point.x;
        if (std::fabs(dx) <= kSamePoint) {
            const double dy = m.point.y - point.y;
            if (std::fabs(dy) < kSamePoint) {
                m.open = false;
                return mid;
            }
            if (dy <= 0.0)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        else if (dx < 0.0) {
            lo = mid + 1;
        }
        else {
            hi = mid - 1;
        }
    }
    for (int32_t i = m_count; i > lo; --i)
        m_marks[i] = m_marks[i - 1];
    m_marks[lo] = Mark { Ulv::Vec2(point.x, point.y), z, !connected, false };
    ++m_count;
    return lo;
}

DrwMarkList::Mark& DrwMarkList::get(int32_t index)
{
    if (index < 0 || index >= m_count)
        throw Ulv::IndexOutOfBoundsException("DrwMarkList::get");
    return m_marks[index];
}

void DrwMarkList::grow()
{
    m_marks.resize(m_marks.size() + kGrowth);
}

} // namespace FieldDrawing
