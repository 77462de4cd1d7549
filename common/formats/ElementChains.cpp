#include "formats/ElementChains.h"

#include "formats/CurveChaining.h"

namespace Tqn {

namespace {
namespace element_chains {
// Ends meet within 1e-4 in plan, as the element lists' own chaining has it.
constexpr double kMeetSquared = 1e-8;
} // namespace element_chains
} // namespace

std::vector<std::unique_ptr<Ulv::Contour>> chainIntoContours(Ulv::ElemList& elements)
{
    // The chaining looks at the ends alone, so each element stands in as the straight curve
    // between its ends; a circle or a point closes on itself and stays alone. The list's nodes
    // move into the contours as they are, so nothing is allocated again.
    std::vector<Ulv::ElemList::Node*> nodes;
    nodes.reserve(static_cast<size_t>(elements.count()));
    while (Ulv::ElemList::Node* n = elements.head()) {
        elements.unlink(n);
        if (n->value)
            nodes.push_back(n);
        else
            Ulv::ElemList::releaseNode(n);
    }
    std::vector<VariantCurve2D> ends;
    ends.reserve(nodes.size());
    for (const Ulv::ElemList::Node* n : nodes) {
        const Ulv::Elem& e = *n->value;
        const Ulv::Vec3& a = e.getStartPnt();
        const Ulv::Vec3& b = e.isCircle() ? a : e.getEndPnt();
        ends.push_back(VariantCurve2D::line(Point2D(a.x, a.y), Point2D(b.x, b.y)));
    }
    std::vector<std::unique_ptr<Ulv::Contour>> contours;
    std::vector<std::unique_ptr<Ulv::Contour>> alone;
    for (const ChainLinks& links : chainCurveLinks(ends, element_chains::kMeetSquared)) {
        auto contour = std::make_unique<Ulv::Contour>();
        bool single = links.size() == 1;
        for (const ChainLink& link : links) {
            Ulv::ElemList::Node* n = nodes[link.index];
            Ulv::Elem& e = *n->value;
            if (link.reversed)
                e.reverse();
            single = single
                && (e.isCircle() || e.getStartPnt().squaredDistance(e.getEndPnt()) <= element_chains::kMeetSquared);
            contour->elements().insert(n, nullptr, 1);
        }
        const double start = contour->startStation();
        contour->update();
        contour->renumber(start);
        (single ? alone : contours).push_back(std::move(contour));
    }
    for (auto& c : alone)
        contours.push_back(std::move(c));
    return contours;
}

} // namespace Tqn
