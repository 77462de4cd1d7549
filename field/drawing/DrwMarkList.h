#pragma once

// The joint and end marks of one contour, collected while it is painted: points that coincide
// within 1e-4 merge, so the painter can tell an open end (met once) from a joint (met twice) and
// draw each mark once. Kept sorted by x, then y.

#include <cstdint>
#include <vector>

#include "base/geometry/Geometry.h"

namespace FieldDrawing {

class DrwMarkList {
public:
    struct Mark {
        Ulv::Vec2 point;
        // The height of the first point added here: where the mark is drawn.
        double z = 0.0;
        bool open = true;
        // Set by the painter for a smooth joint, which gets a tick instead of a dot.
        bool suppressed = false;
    };
    static constexpr int32_t kGrowth = 1024;
    static constexpr double kSamePoint = 1e-4;

    // The index of the point's mark: an existing mark becomes not open; a new one is open
    // exactly when not connected.
    int32_t add(const Ulv::Vec2& point, bool connected, double z = 0.0);
    // Ulv::IndexOutOfBoundsException "DrwMarkList::get" outside the list.
    Mark& get(int32_t index);
    int32_t count() const { return m_count; }
    int32_t capacity() const { return static_cast<int32_t>(m_marks.size()); }
    // Empties the list; the storage stays for the next contour.
    void clear() { m_count = 0; }

private:
    void grow();

    std::vector<Mark> m_marks;
    int32_t m_count = 0;
};

} // namespace FieldDrawing
