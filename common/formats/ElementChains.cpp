#include "formats/ElementChains.h"

#include "formats/CurveChaining.h"

namespace Tqn {

namespace {
namespace element_chains {
// Ends meet within 1e-4 in plan, as the element lists' own chaining has it.
constexpr double kMeetSquared = 1e-8;
constexpr int kPrefetchLinks = 16;
} // namespace element_chains
} // namespace

std::vector<std::unique_ptr<Ulv::Contour>> chainIntoContours(Ulv::ElemList& elements)
{
    using Node = Ulv::ElemList::Node;
    // The chaining looks at the ends alone, so each element stands in as the straight curve
    // between its ends; a circle or a point closes on itself and stays alone. The list's nodes
    // move into the contours as they are, so nothing is allocated again.
    std::vector<Node*> nodes;
    std::vector<Ulv::Elem*> elems;
    std::vector<Node*> empty;
    std::vector<VariantCurve2D> ends;
    nodes.reserve(static_cast<size_t>(elements.count()));
    elems.reserve(nodes.capacity());
    ends.reserve(nodes.capacity());
    if (Node* const head = elements.head()) {
        Node* n = head;
        do {
            if (Ulv::Elem* e = n->value.get()) {
                nodes.push_back(n);
                elems.push_back(e);
                const Ulv::Vec3& a = e->getStartPnt();
                const Ulv::Vec3& b = e->isCircle() ? a : e->getEndPnt();
                ends.push_back(VariantCurve2D::line(Point2D(a.x, a.y), Point2D(b.x, b.y)));
            }
            else {
                empty.push_back(n);
            }
            n = n->next;
        } while (n != head);
        // The whole ring leaves the list at once; each node is linked anew below.
        elements.unlinkRange(head, nullptr);
    }
    for (Node* n : empty) {
        n->prev = n->next = n;
        Ulv::ElemList::releaseNode(n);
    }
    std::vector<std::unique_ptr<Ulv::Contour>> contours;
    std::vector<std::unique_ptr<Ulv::Contour>> alone;
    const std::vector<ChainLinks> chains = chainCurveLinks(ends, element_chains::kMeetSquared);
    // The chains visit the elements in the order of the drawing, not of memory: each node and
    // element is asked for this many links ahead, so that its misses overlap instead of coming
    // one at a time; once the chain is linked, its update and renumbering find it in cache.
    size_t chainAt = 0;
    size_t linkAt = 0;
    auto prefetchNext = [&] {
        while (chainAt < chains.size() && linkAt >= chains[chainAt].size()) {
            ++chainAt;
            linkAt = 0;
        }
        if (chainAt == chains.size())
            return;
        const size_t i = chains[chainAt][linkAt++].index;
        __builtin_prefetch(nodes[i], 1);
        const char* e = reinterpret_cast<const char*>(elems[i]);
        __builtin_prefetch(e, 1);
        __builtin_prefetch(e + 64, 1);
        __builtin_prefetch(e + 128, 1);
    };
    for (int k = 0; k < element_chains::kPrefetchLinks; ++k)
        prefetchNext();
    for (const ChainLinks& links : chains) {
        auto contour = std::make_unique<Ulv::Contour>();
        bool single = links.size() == 1;
        Node* first = nullptr;
        Node* last = nullptr;
        for (const ChainLink& link : links) {
            prefetchNext();
            Node* n = nodes[link.index];
            Ulv::Elem& e = *elems[link.index];
            if (link.reversed)
                e.reverse();
            single = single
                && (e.isCircle() || e.getStartPnt().squaredDistance(e.getEndPnt()) <= element_chains::kMeetSquared);
            if (last) {
                last->next = n;
                n->prev = last;
            }
            else {
                first = n;
            }
            last = n;
        }
        first->prev = last;
        last->next = first;
        contour->elements().insert(first, nullptr, static_cast<int32_t>(links.size()));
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
