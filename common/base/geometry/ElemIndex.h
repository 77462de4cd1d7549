#pragma once

// The element index of a contour: its elements in consecutive groups of at
// most 16, each with the plan box of its elements, so that nearest-point and
// crossing searches test boxes before elements. Built on demand by the
// contour, dropped (never updated) by every edit.

#include "base/geometry/Elem.h"
#include "base/geometry/Geometry.h"

#include <cstdint>
#include <vector>

namespace Ulv {

class ElemIndex {
public:
    static constexpr int32_t kMaxGroupSize = 16;

    struct Group {
        Rect_Ax box;
        // The group's first element and the position after its last (the
        // list's end for the last group).
        ElemList::Iterator first;
        ElemList::Iterator end;
        int32_t count = 0;
    };

    // Groups the list's elements: a group grows while it holds at most 15
    // elements and its plan box area stays within a quarter of the
    // contour's box area (the limit is 0 for a flat box).
    ElemIndex(ElemList& list, const Rect_Ax& contourBox);

    // The deleter of the contour's owning handle.
    static void destroy(ElemIndex* index);

    const std::vector<Group>& groups() const { return m_groups; }

    // The element holding the station (the end when it lies at or past the
    // end of the last one); false for an empty list.
    bool findStation(double station, ElemList::Iterator& out) const;
    // The group whose box lies nearest to p (ties: the earlier).
    bool nearestGroup(const Vec2& p, int32_t& group, ElemList::Iterator& first) const;
    // The element nearest to p, its foot, the station there and the signed
    // distance; earlier elements win ties. A vertical element is passed
    // over. False when no element could be asked.
    bool nearestElement(
        const Vec2& p, ElemList::Iterator& pos, Vec3& foot, double& station, double& signedDistance) const;

private:
    ElemList* m_list = nullptr;
    std::vector<Group> m_groups;
};

} // namespace Ulv
