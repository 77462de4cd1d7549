#include "drawing/ConnectedChain.h"

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

namespace FieldDrawing {

namespace {
namespace chain_impl {

// Ends are filed in cells of this size (millimetres) in measurement coordinates, centred on the
// multiples of the size so that points at 0 (the height of most contours) lie mid-cell. A search
// looks at the cells within twice the tolerance, so a rounding of the layer transforms never
// hides a neighbour. The cells only narrow the search: every candidate is compared as the chain
// defines.
constexpr double kCellsPerMm = 100.0;
constexpr double kReach = 2.0 * kChainTolerance * kCellsPerMm;
// Cell numbers beyond this are all the same cell: far-off points still meet, only slower.
constexpr double kCellLimit = 4.5e15;

bool finite(const Ulv::Vec3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// A usable plane (MsrLayer::isUsablePlane) whose linear part keeps distances, with its inverse:
// a point's distance to another in the layer is its distance in the measurement, so measurement
// cells find what the layer comparison finds.
bool keepsDistances(const Ulv::Trf3& t, Ulv::Trf3& inverse)
{
    if (t.isDerivative)
        return false;
    for (const auto& row : t.m)
        for (double v : row)
            if (!std::isfinite(v))
                return false;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const double dot = t.m[r][0] * t.m[c][0] + t.m[r][1] * t.m[c][1] + t.m[r][2] * t.m[c][2];
            if (!(std::fabs(dot - (r == c ? 1.0 : 0.0)) <= 1e-9))
                return false;
        }
    }
    return t.invert(inverse);
}

// The cells along one axis that a search at v covers: the point's own, and a neighbour when v
// lies within reach of the border. A finite v only.
struct CellSpan {
    int64_t first;
    int64_t last;
};

CellSpan cellsAt(double v)
{
    const double q = std::clamp(v * kCellsPerMm + 0.5, -kCellLimit, kCellLimit);
    auto cell = static_cast<int64_t>(q);
    if (static_cast<double>(cell) > q)
        --cell;
    const double within = q - static_cast<double>(cell);
    return { within < kReach ? cell - 1 : cell, within > 1.0 - kReach ? cell + 1 : cell };
}

int64_t cellOf(double v)
{
    const double q = std::clamp(v * kCellsPerMm + 0.5, -kCellLimit, kCellLimit);
    auto cell = static_cast<int64_t>(q);
    return static_cast<double>(cell) > q ? cell - 1 : cell;
}

uint64_t cellHash(int64_t x, int64_t y, int64_t z)
{
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
    h ^= static_cast<uint64_t>(z) * 0x165667B19E3779F9ull;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29);
}

const Ulv::Vec3& pointOf(const Ulv::Elem& e, bool end)
{
    return end ? e.getEndPnt() : e.getStartPnt();
}

// The point where a link continues: its free end, or its free start.
const Ulv::Vec3& freePoint(const ElementChain::Link& link, bool atStart)
{
    return pointOf(*link.element, atStart == link.reversed);
}

// Vec3::distance within the tolerance, in the same arithmetic, where the search can inline it.
bool meet(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= kChainTolerance;
}

// The affine map of a point that is not a derivative (Trf3::apply), inlined for the cells.
Ulv::Vec3 mapped(const Ulv::Trf3& t, const Ulv::Vec3& v)
{
    return Ulv::Vec3(t.m[0][0] * v.x + t.m[0][1] * v.y + t.m[0][2] * v.z + t.m[0][3],
        t.m[1][0] * v.x + t.m[1][1] * v.y + t.m[1][2] * v.z + t.m[1][3],
        t.m[2][0] * v.x + t.m[2][1] * v.y + t.m[2][2] * v.z + t.m[2][3]);
}

} // namespace chain_impl
} // namespace

// Every element end of the measurement's contours, in the order the search ranks them, filed by
// cell of its measurement position.
struct ElementChain::Index {
    // Ends 2n and 2n + 1 are the start and the end of element number n of the measurement.
    // Kept small: the walk's lookups touch ends all over the list.
    struct End {
        int32_t layer;
        int32_t poly;
        const Ulv::Elem* element;
        // The next end filed in the same bucket; -1 for none.
        int32_t next;
    };
    // In the element's own layer, as the search compares it.
    const Ulv::Vec3& localOf(int32_t end) const
    {
        return chain_impl::pointOf(*ends[static_cast<size_t>(end)].element, isEnd(end));
    }
    static int32_t serialOf(int32_t end) { return end / 2; }
    static bool isEnd(int32_t end) { return (end & 1) != 0; }
    struct LayerFrame {
        bool cells = false;
        Ulv::Trf3 toMeasurement;
    };
    struct Pair {
        bool usable = false;
        Ulv::Trf2 map;
    };

    Index(const TqnSD::MsrDataModel& model, const Link& first);

    // The index of the first end that meets from's continuation point; -1 for none.
    int32_t find(const Link& from, bool atStart) const;
    // From's point in layer c.layer, as the search compares it; false when that layer takes no part.
    bool comparable(int32_t fromLayer, const Ulv::Vec3& p, int32_t candidate) const;
    const Pair& pair(int32_t fromLayer, int32_t layer) const;
    // Files the end at this local point (of the element's layer frame f) in its cell, or loose.
    void file(int32_t index, const Ulv::Vec3& local, const LayerFrame& f);

    const TqnSD::MsrDataModel& model;
    std::vector<End> ends;
    std::vector<LayerFrame> frames;
    std::vector<int32_t> heads;
    uint64_t mask = 0;
    // Ends that no cell holds (a layer whose plane scales or cannot be inverted, a derivative
    // point): compared one by one on every search.
    std::vector<int32_t> loose;
    int32_t serials = 0;
    int32_t firstSerial = -1;
    mutable std::unordered_map<uint64_t, Pair> pairs;
};

ElementChain::Index::Index(const TqnSD::MsrDataModel& m, const Link& first)
    : model(m)
{
    const TqnSD::MsrLayerList& layers = model.layers();
    frames.resize(static_cast<size_t>(std::max(layers.count(), 0)));
    size_t elements = 0;
    for (int32_t i = 0; i < layers.count(); ++i) {
        for (int32_t j = 0; j < layers[i].count(); ++j) {
            const TqnSD::MsrPoly* poly = layers[i].polyAt(j);
            if (poly != nullptr && poly->contour() != nullptr)
                elements += static_cast<size_t>(std::max(poly->contour()->elementCount(), 0));
        }
    }
    ends.reserve(2 * elements);
    const size_t buckets = std::bit_ceil(std::max<size_t>(16, 4 * elements));
    heads.assign(buckets, -1);
    mask = buckets - 1;
    for (int32_t i = 0; i < layers.count(); ++i) {
        LayerFrame& f = frames[static_cast<size_t>(i)];
        f.cells = chain_impl::keepsDistances(layers[i].planeTransformation(), f.toMeasurement);
        for (int32_t j = 0; j < layers[i].count(); ++j) {
            const TqnSD::MsrPoly* poly = layers[i].polyAt(j);
            if (poly == nullptr || poly->contour() == nullptr)
                continue;
            auto& contour = const_cast<Ulv::Contour&>(*poly->contour());
            for (auto it = contour.begin(); !it.atEnd(); it.next()) {
                const Ulv::Elem* e = it->get();
                if (e == nullptr)
                    continue;
                if (i == first.layer && j == first.poly && e == first.element)
                    firstSerial = serials;
                for (bool end : { false, true }) {
                    const auto k = static_cast<int32_t>(ends.size());
                    ends.push_back(End { i, j, e, -1 });
                    file(k, chain_impl::pointOf(*e, end), f);
                }
                ++serials;
            }
        }
    }
}

inline void ElementChain::Index::file(int32_t index, const Ulv::Vec3& local, const LayerFrame& f)
{
    // A point that is not finite meets nothing.
    if (!chain_impl::finite(local))
        return;
    if (!f.cells || local.isDerivative) {
        loose.push_back(index);
        return;
    }
    const Ulv::Vec3 at = chain_impl::mapped(f.toMeasurement, local);
    if (!chain_impl::finite(at)) {
        loose.push_back(index);
        return;
    }
    End& e = ends[static_cast<size_t>(index)];
    const uint64_t b
        = chain_impl::cellHash(chain_impl::cellOf(at.x), chain_impl::cellOf(at.y), chain_impl::cellOf(at.z)) & mask;
    e.next = heads[b];
    heads[b] = index;
}

inline const ElementChain::Index::Pair& ElementChain::Index::pair(int32_t fromLayer, int32_t layer) const
{
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(fromLayer)) << 32) | static_cast<uint32_t>(layer);
    auto it = pairs.find(key);
    if (it != pairs.end())
        return it->second;
    Pair p;
    const TqnSD::MsrLayer& from = model.layers()[fromLayer];
    const TqnSD::MsrLayer& other = model.layers()[layer];
    p.usable = other.isSamePlane(from.planeTransformation()) && from.composeTransform(other, p.map);
    return pairs.emplace(key, p).first->second;
}

inline bool ElementChain::Index::comparable(int32_t fromLayer, const Ulv::Vec3& p, int32_t candidate) const
{
    const End& c = ends[static_cast<size_t>(candidate)];
    if (c.layer == fromLayer)
        return chain_impl::meet(localOf(candidate), p);
    const Pair& link = pair(fromLayer, c.layer);
    if (!link.usable)
        return false;
    // In-plane mapping; the height stays, and a derivative point is not moved.
    Ulv::Vec2 plan(p.x, p.y, p.isDerivative);
    link.map.apply(plan);
    return chain_impl::meet(localOf(candidate), Ulv::Vec3(plan.x, plan.y, p.z));
}

inline int32_t ElementChain::Index::find(const Link& from, bool atStart) const
{
    if (from.element == nullptr || from.layer < 0 || from.layer >= static_cast<int32_t>(frames.size()))
        return -1;
    const Ulv::Vec3& p = chain_impl::freePoint(from, atStart);
    if (!chain_impl::finite(p))
        return -1;
    int32_t best = -1;
    const auto consider = [&](int32_t k) {
        if (best >= 0 && k >= best)
            return;
        if (ends[static_cast<size_t>(k)].element != from.element && comparable(from.layer, p, k))
            best = k;
    };
    const LayerFrame& f = frames[static_cast<size_t>(from.layer)];
    if (!f.cells || p.isDerivative) {
        // The cells cannot be trusted for this point: every end in order, the first that meets.
        for (size_t k = 0; k < ends.size() && best < 0; ++k)
            consider(static_cast<int32_t>(k));
        return best;
    }
    const Ulv::Vec3 at = chain_impl::mapped(f.toMeasurement, p);
    const chain_impl::CellSpan xs = chain_impl::cellsAt(at.x);
    const chain_impl::CellSpan ys = chain_impl::cellsAt(at.y);
    const chain_impl::CellSpan zs = chain_impl::cellsAt(at.z);
    uint64_t visited[8];
    int visitedCount = 0;
    for (int64_t x = xs.first; x <= xs.last; ++x) {
        for (int64_t y = ys.first; y <= ys.last; ++y) {
            for (int64_t z = zs.first; z <= zs.last; ++z) {
                const uint64_t b = chain_impl::cellHash(x, y, z) & mask;
                if (std::find(visited, visited + visitedCount, b) != visited + visitedCount)
                    continue;
                if (visitedCount < 8)
                    visited[visitedCount++] = b;
                for (int32_t k = heads[b]; k >= 0; k = ends[static_cast<size_t>(k)].next)
                    consider(k);
            }
        }
    }
    for (int32_t k : loose)
        consider(k);
    return best;
}

ElementChain::ElementChain(const TqnSD::MsrDataModel& model, const Link& first)
{
    if (first.element == nullptr)
        return;
    m_index = std::make_unique<Index>(model, first);
    std::vector<char> used(static_cast<size_t>(m_index->serials), 0);
    if (m_index->firstSerial >= 0)
        used[static_cast<size_t>(m_index->firstSerial)] = 1;
    // The next link from link, or none when there is none or it is in the chain already.
    const auto step = [&](const Link& from, bool atStart) -> std::optional<Link> {
        const int32_t k = m_index->find(from, atStart);
        if (k < 0)
            return std::nullopt;
        const Index::End& e = m_index->ends[static_cast<size_t>(k)];
        char& seen = used[static_cast<size_t>(Index::serialOf(k))];
        if (seen)
            return std::nullopt;
        seen = 1;
        return Link { e.layer, e.poly, e.element, Index::isEnd(k) != atStart };
    };

    m_links.push_back(first);
    while (std::optional<Link> n = step(m_links.back(), false))
        m_links.push_back(*n);
    // Backward, each link in front of the ones found so far; kept reversed until the end.
    std::vector<Link> before;
    const auto closed = [&] {
        const Link& head = before.empty() ? m_links.front() : before.back();
        return chain_impl::meet(chain_impl::freePoint(m_links.back(), false), chain_impl::freePoint(head, true));
    };
    while (!closed()) {
        std::optional<Link> n = step(before.empty() ? m_links.front() : before.back(), true);
        if (!n)
            break;
        before.push_back(*n);
    }
    if (!before.empty())
        m_links.insert(m_links.begin(), before.rbegin(), before.rend());
}

ElementChain::~ElementChain() = default;

std::optional<ElementChain::Link> ElementChain::findNext(const Link& from, bool atStart) const
{
    if (!m_index)
        return std::nullopt;
    const int32_t k = m_index->find(from, atStart);
    if (k < 0)
        return std::nullopt;
    const Index::End& e = m_index->ends[static_cast<size_t>(k)];
    return Link { e.layer, e.poly, e.element, Index::isEnd(k) != atStart };
}

bool ElementChain::isClosed() const
{
    if (m_links.empty())
        return false;
    return chain_impl::meet(chain_impl::freePoint(m_links.back(), false), chain_impl::freePoint(m_links.front(), true));
}

std::vector<ChainEntry> collectConnectedChain(
    const TqnSD::MsrDataModel& model, int32_t layer, int32_t poly, const Ulv::Elem* element)
{
    if (element == nullptr || layer < 0 || layer >= model.layers().count())
        return {};
    const TqnSD::MsrLayer& l = model.layers()[layer];
    const TqnSD::MsrPoly* p = poly >= 0 && poly < l.count() ? l.polyAt(poly) : nullptr;
    if (p == nullptr || p->contour() == nullptr)
        return {};
    bool member = false;
    auto& contour = const_cast<Ulv::Contour&>(*p->contour());
    for (auto it = contour.begin(); !it.atEnd() && !member; it.next())
        member = it->get() == element;
    if (!member)
        return {};
    return ElementChain(model, ChainEntry { layer, poly, element, false }).links();
}

} // namespace FieldDrawing
