#include "drawing/ConnectedChain.h"

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace FieldDrawing {

namespace chain_impl {

struct Candidate {
    ChainEntry entry;
    Ulv::Vec2 start;
    Ulv::Vec2 end;
    bool used = false;
};

bool meets(const Ulv::Vec2& a, const Ulv::Vec2& b)
{
    return a.squaredDistance(b) <= kChainTolerance * kChainTolerance;
}

// Every element of the contours of the layers that share the seed layer's plane, with its
// ends in the seed layer's coordinates.
std::vector<Candidate> candidatesOf(const TqnSD::MsrDataModel& model, const TqnSD::MsrLayer& seed)
{
    std::vector<Candidate> out;
    const TqnSD::MsrLayerList& layers = model.layers();
    for (int32_t i = 0; i < layers.count(); ++i) {
        const TqnSD::MsrLayer& layer = layers[i];
        Ulv::Trf2 toSeed;
        if (&layer != &seed) {
            if (!layer.isSamePlane(seed.planeTransformation()) || !layer.composeTransform(seed, toSeed))
                continue;
        }
        for (int32_t j = 0; j < layer.count(); ++j) {
            const TqnSD::MsrPoly* poly = layer.polyAt(j);
            if (poly == nullptr || poly->contour() == nullptr)
                continue;
            auto& contour = const_cast<Ulv::Contour&>(*poly->contour());
            for (auto it = contour.begin(); !it.atEnd(); it.next()) {
                const Ulv::Elem* e = it->get();
                if (e == nullptr)
                    continue;
                Candidate c;
                c.entry = ChainEntry { i, j, e, false };
                c.start = Ulv::Vec2(e->getStartPnt().x, e->getStartPnt().y);
                c.end = Ulv::Vec2(e->getEndPnt().x, e->getEndPnt().y);
                toSeed.apply(c.start);
                toSeed.apply(c.end);
                out.push_back(c);
            }
        }
    }
    return out;
}

// The first unused candidate with an end at p: true with reversed clear when its start lies
// there (for a walk forward) or its end (for a walk backward).
Candidate* neighbourAt(std::vector<Candidate>& candidates, const Ulv::Vec2& p, bool forward, bool& reversed)
{
    for (Candidate& c : candidates) {
        if (c.used)
            continue;
        if (meets(forward ? c.start : c.end, p)) {
            reversed = false;
            return &c;
        }
        if (meets(forward ? c.end : c.start, p)) {
            reversed = true;
            return &c;
        }
    }
    return nullptr;
}

} // namespace chain_impl

std::vector<ChainEntry> collectConnectedChain(
    const TqnSD::MsrDataModel& model, int32_t layer, int32_t poly, const Ulv::Elem* element)
{
    std::vector<ChainEntry> chain;
    if (element == nullptr || layer < 0 || layer >= model.layers().count())
        return chain;
    std::vector<chain_impl::Candidate> candidates = chain_impl::candidatesOf(model, model.layers()[layer]);
    chain_impl::Candidate* seed = nullptr;
    for (chain_impl::Candidate& c : candidates)
        if (c.entry.layer == layer && c.entry.poly == poly && c.entry.element == element)
            seed = &c;
    if (seed == nullptr)
        return chain;
    seed->used = true;
    chain.push_back(seed->entry);
    const Ulv::Vec2 first = seed->start;

    // Forward from the picked element's end; a run that comes back to its start is closed.
    Ulv::Vec2 p = seed->end;
    bool closed = chain_impl::meets(p, first);
    while (!closed) {
        bool reversed = false;
        chain_impl::Candidate* next = chain_impl::neighbourAt(candidates, p, true, reversed);
        if (next == nullptr)
            break;
        next->used = true;
        ChainEntry e = next->entry;
        e.reversed = reversed;
        chain.push_back(e);
        p = reversed ? next->start : next->end;
        closed = chain_impl::meets(p, first);
    }
    if (closed)
        return chain;
    // Backward from its start.
    p = first;
    for (;;) {
        bool reversed = false;
        chain_impl::Candidate* next = chain_impl::neighbourAt(candidates, p, false, reversed);
        if (next == nullptr)
            break;
        next->used = true;
        ChainEntry e = next->entry;
        e.reversed = reversed;
        chain.push_back(e);
        p = reversed ? next->end : next->start;
    }
    return chain;
}

} // namespace FieldDrawing
