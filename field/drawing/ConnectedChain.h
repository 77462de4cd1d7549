#pragma once
// The run of contour elements that a picked element belongs to: its neighbours whose ends meet
// within 1e-4, across the polylines and the coplanar layers of a measurement, in their order
// along the run.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Ulv {
class Elem;
}
namespace TqnSD {
class MsrDataModel;
}

namespace FieldDrawing {

// Two ends meet when they lie within this distance (3D, millimetres).
inline constexpr double kChainTolerance = 1e-4;

class ElementChain {
public:
    struct Link {
        int32_t layer = -1;
        int32_t poly = -1;
        // Owned by the poly's contour; valid while that contour is unchanged.
        const Ulv::Elem* element = nullptr;
        // The element is passed from its end to its start.
        bool reversed = false;

        // The same element of the same poly, whichever way it is passed.
        bool sameElement(const Link& other) const
        {
            return layer == other.layer && poly == other.poly && element == other.element;
        }
    };

    // The whole chain from first: forward from its free end, then, unless that closed the run,
    // backward from its free start, each neighbour found in front. A pass stops at a neighbour
    // that is already in the chain. The measurement must stay unchanged while the chain is used.
    ElementChain(const TqnSD::MsrDataModel& model, const Link& first);
    ~ElementChain();
    ElementChain(const ElementChain&) = delete;
    ElementChain& operator=(const ElementChain&) = delete;

    // The element that continues from's free end (atStart false) or free start (atStart true):
    // the first in layer, poly and element order, a start point before an end point, among the
    // elements of from's layer and of the layers in its plane, from's own element left out.
    std::optional<Link> findNext(const Link& from, bool atStart) const;
    // The free end meets the free start, compared as they are, without a layer transform.
    bool isClosed() const;
    const std::vector<Link>& links() const { return m_links; }

private:
    // Hands the links over instead of copying them.
    friend std::vector<Link> collectConnectedChain(
        const TqnSD::MsrDataModel& model, int32_t layer, int32_t poly, const Ulv::Elem* element);
    struct Index;

    // The same, but no links at all unless first is an element of its layer's poly.
    ElementChain(const TqnSD::MsrDataModel& model, const Link& first, bool onlyOfItsPoly);

    std::unique_ptr<Index> m_index;
    std::vector<Link> m_links;
};

using ChainEntry = ElementChain::Link;

// The links of the chain from that element; empty when it is not an element of the poly's contour.
std::vector<ChainEntry> collectConnectedChain(
    const TqnSD::MsrDataModel& model, int32_t layer, int32_t poly, const Ulv::Elem* element);

} // namespace FieldDrawing
