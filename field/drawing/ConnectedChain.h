#pragma once
// The run of contour elements that a picked element belongs to: its neighbours whose ends meet
// within 1e-4, across the polylines and the coplanar layers of a measurement.

#include <cstdint>
#include <vector>

namespace Ulv {
class Elem;
}
namespace TqnSD {
class MsrDataModel;
}

namespace FieldDrawing {

struct ChainEntry {
    int32_t layer = -1;
    int32_t poly = -1;
    // Owned by the poly's contour; valid while that contour is unchanged.
    const Ulv::Elem* element = nullptr;
    // The element is passed from its end to its start.
    bool reversed = false;
};

// Two ends meet when they lie within this distance in the plan.
inline constexpr double kChainTolerance = 1e-4;

// The picked element first, then the neighbours found forward from its end, then those found
// backward from its start, until the run closes on the picked element or no neighbour is left.
// Ends are compared in the plane coordinates of the picked element's layer; layers in another
// plane take no part. Empty when the element is not one of the poly's contour.
std::vector<ChainEntry> collectConnectedChain(
    const TqnSD::MsrDataModel& model, int32_t layer, int32_t poly, const Ulv::Elem* element);

} // namespace FieldDrawing
