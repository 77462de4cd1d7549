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
    if (!TqnSD::MsrLayer::isUsablePlane(t))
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

// The point's own cell along one axis (the cell of cellsAt); border is set when the search
// covers a neighbour too.
int64_t cellOf(double v, bool& border)
{
    const double q = std::clamp(v * kCellsPerMm + 0.5, -kCellLimit, kCellLimit);
    auto cell = static_cast<int64_t>(q);
    if (static_cast<double>(cell) > q)
        --cell;
    const double within = q - static_cast<double>(cell);
    border = border || within < kReach || within > 1.0 - kReach;
    return cell;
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

// The same bits, so the same filing.
bool identical(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    return std::bit_cast<uint64_t>(a.x) == std::bit_cast<uint64_t>(b.x)
        && std::bit_cast<uint64_t>(a.y) == std::bit_cast<uint64_t>(b.y)
        && std::bit_cast<uint64_t>(a.z) == std::bit_cast<uint64_t>(b.z) && a.isDerivative == b.isDerivative;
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
// cell of its measurement position. A bucket lists its ends in rank order, so the first end of it
// that meets is the best of that bucket. Everything lies in flat arrays, kept for the next chain
// of the thread so that a pick allocates nothing.
struct ElementChain::Index {
    // Ends 2n and 2n + 1 are the start and the end of element number n of the measurement.
    struct Element {
        const Ulv::Elem* element;
        int32_t layer;
        int32_t poly;
    };
    // An end's filing: its bucket, or one of these.
    static constexpr uint32_t kNoCell = 0xFFFFFFFFu; // not finite: meets nothing
    static constexpr uint32_t kLoose = 0xFFFFFFFEu; // compared one by one on every search
    // Set beside the bucket when the point lies within reach of a cell border, so that a search
    // from it must look into the neighbouring cells too.
    static constexpr uint32_t kBorder = 0x80000000u;
    // Set when an end of better rank lies in the same bucket: a search from an end without it
    // starts at the end itself and never reads the bucket's head.
    static constexpr uint32_t kBehind = 0x40000000u;
    static constexpr uint32_t kBucket = 0x3FFFFFFFu;

    // In the element's own layer, as the search compares it; copied when filed, so that a
    // search reads the index alone and never the elements spread over the heap.
    const Ulv::Vec3& localOf(int32_t end) const { return points[static_cast<size_t>(end)]; }
    const Element& elementOf(int32_t end) const { return elements[static_cast<size_t>(serialOf(end))]; }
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
    ~Index();
    Index(const Index&) = delete;
    struct Spare;
    static Spare& spare();
    Index& operator=(const Index&) = delete;

    // The index of the first end that meets from's continuation point; -1 for none.
    int32_t find(const Link& from, bool atStart) const;
    // The same for a link whose continuation point is end number fromEnd of the index.
    int32_t findFrom(const Link& from, bool atStart, int32_t fromEnd) const;
    // From's point p compared with the candidate in the candidate's layer, as the search compares
    // it; false when that layer takes no part.
    bool comparable(int32_t fromLayer, const Ulv::Vec3& p, int32_t candidate) const;
    const Pair& pair(int32_t fromLayer, int32_t layer) const;
    // The filing of a local point of a layer with frame f, and the tag of its cell.
    uint32_t codeOf(const Ulv::Vec3& local, const LayerFrame& f, uint32_t& tag) const;
    // A cell's hash: the low bits choose its bucket, the high ones tell the cells of a bucket
    // apart, so that a search compares few ends of other cells (whose layers it would have to
    // map to) exactly.
    static uint32_t tagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

    const TqnSD::MsrDataModel& model;
    std::vector<Element> elements;
    std::vector<uint32_t> codes;
    std::vector<Ulv::Vec3> points;
    std::vector<LayerFrame> frames;
    // The first and the last end of each bucket, and after each end the next of its bucket; -1
    // for none.
    struct Bucket {
        int32_t head;
        int32_t tail;
    };
    std::vector<Bucket> heads;
    std::vector<int32_t> next;
    std::vector<uint32_t> tags;
    uint64_t mask = 0;
    // Ends that no cell holds (a layer whose plane scales or cannot be inverted, a derivative
    // point): compared one by one on every search.
    std::vector<int32_t> loose;
    int32_t firstSerial = -1;
    mutable std::unordered_map<uint64_t, Pair> pairs;
    mutable uint64_t lastPairKey = ~0ull;
    mutable const Pair* lastPair = nullptr;
};

// The arrays of the last index of the thread, to be filled again by the next one. Kept up to a
// size that no measurement of a shop reaches, so that one huge pick does not hold its memory.
struct ElementChain::Index::Spare {
    std::vector<Element> elements;
    std::vector<uint32_t> codes;
    std::vector<Ulv::Vec3> points;
    std::vector<Bucket> heads;
    std::vector<int32_t> next;
    std::vector<uint32_t> tags;
    std::vector<int32_t> loose;
};

ElementChain::Index::Spare& ElementChain::Index::spare()
{
    thread_local Spare s;
    return s;
}

namespace {
namespace chain_impl {

constexpr size_t kSpareEnds = size_t { 1 } << 18;

template <class T> void take(std::vector<T>& into, std::vector<T>& from)
{
    into.swap(from);
    into.clear();
}

template <class T> void giveBack(std::vector<T>& from, std::vector<T>& into)
{
    if (from.capacity() >= into.capacity())
        into.swap(from);
}

} // namespace chain_impl
} // namespace

ElementChain::Index::~Index()
{
    if (points.capacity() > chain_impl::kSpareEnds)
        return;
    Spare& s = spare();
    chain_impl::giveBack(elements, s.elements);
    chain_impl::giveBack(codes, s.codes);
    chain_impl::giveBack(points, s.points);
    chain_impl::giveBack(heads, s.heads);
    chain_impl::giveBack(next, s.next);
    chain_impl::giveBack(tags, s.tags);
    chain_impl::giveBack(loose, s.loose);
}

inline uint32_t ElementChain::Index::codeOf(const Ulv::Vec3& local, const LayerFrame& f, uint32_t& tag) const
{
    tag = 0;
    if (!chain_impl::finite(local))
        return kNoCell;
    if (!f.cells || local.isDerivative)
        return kLoose;
    const Ulv::Vec3 at = chain_impl::mapped(f.toMeasurement, local);
    if (!chain_impl::finite(at))
        return kLoose;
    bool border = false;
    const int64_t x = chain_impl::cellOf(at.x, border);
    const int64_t y = chain_impl::cellOf(at.y, border);
    const int64_t z = chain_impl::cellOf(at.z, border);
    const uint64_t h = chain_impl::cellHash(x, y, z);
    tag = tagOf(h);
    const auto b = static_cast<uint32_t>(h & mask);
    return border ? (b | kBorder) : b;
}

ElementChain::Index::Index(const TqnSD::MsrDataModel& m, const Link& first)
    : model(m)
{
    const TqnSD::MsrLayerList& layers = model.layers();
    frames.resize(static_cast<size_t>(std::max(layers.count(), 0)));
    size_t count = 0;
    for (int32_t i = 0; i < layers.count(); ++i) {
        for (int32_t j = 0; j < layers[i].count(); ++j) {
            const TqnSD::MsrPoly* poly = layers[i].polyAt(j);
            if (poly != nullptr && poly->contour() != nullptr)
                count += static_cast<size_t>(std::max(poly->contour()->elementCount(), 0));
        }
    }
    Spare& kept = spare();
    chain_impl::take(elements, kept.elements);
    chain_impl::take(codes, kept.codes);
    chain_impl::take(points, kept.points);
    chain_impl::take(heads, kept.heads);
    chain_impl::take(next, kept.next);
    chain_impl::take(tags, kept.tags);
    chain_impl::take(loose, kept.loose);
    elements.reserve(count);
    codes.reserve(2 * count);
    points.reserve(2 * count);
    tags.reserve(2 * count);
    // About one bucket per end, and never so many that a bucket number reaches the border flag.
    const size_t buckets = std::bit_ceil(std::clamp<size_t>(2 * count, 16, size_t { 1 } << 29));
    mask = buckets - 1;
    heads.assign(buckets, Bucket { -1, -1 });
    next.reserve(2 * count);
    // Ends come in rank order: each is appended to its bucket, marked when the bucket holds a
    // better one already.
    const auto fileEnd = [&](uint32_t& c) {
        const auto k = static_cast<int32_t>(next.size());
        next.push_back(-1);
        if (c < kLoose) {
            Bucket& b = heads[c & kBucket];
            if (b.tail >= 0) {
                next[static_cast<size_t>(b.tail)] = k;
                c |= kBehind;
            }
            else {
                b.head = k;
            }
            b.tail = k;
        }
        else if (c == kLoose) {
            loose.push_back(k);
        }
    };
    for (int32_t i = 0; i < layers.count(); ++i) {
        LayerFrame& f = frames[static_cast<size_t>(i)];
        f.cells = chain_impl::keepsDistances(layers[i].planeTransformation(), f.toMeasurement);
        for (int32_t j = 0; j < layers[i].count(); ++j) {
            const TqnSD::MsrPoly* poly = layers[i].polyAt(j);
            if (poly == nullptr || poly->contour() == nullptr)
                continue;
            auto& contour = const_cast<Ulv::Contour&>(*poly->contour());
            // The end of one element is most often the very start of the next: filed alike.
            const Ulv::Vec3* previous = nullptr;
            uint32_t previousCode = kNoCell;
            uint32_t previousTag = 0;
            for (auto it = contour.begin(); !it.atEnd(); it.next()) {
                const Ulv::Elem* e = it->get();
                if (e == nullptr)
                    continue;
                if (i == first.layer && j == first.poly && e == first.element)
                    firstSerial = static_cast<int32_t>(elements.size());
                elements.push_back(Element { e, i, j });
                const Ulv::Vec3& s = e->getStartPnt();
                const Ulv::Vec3& t = e->getEndPnt();
                const bool same = previous != nullptr && chain_impl::identical(*previous, s);
                uint32_t sTag = previousTag;
                uint32_t sc = same ? previousCode : codeOf(s, f, sTag);
                uint32_t tTag = 0;
                uint32_t tc = codeOf(t, f, tTag);
                previousCode = tc;
                fileEnd(sc);
                fileEnd(tc);
                tags.push_back(sTag);
                tags.push_back(tTag);
                points.push_back(s);
                points.push_back(t);
                codes.push_back(sc);
                codes.push_back(tc);
                previous = &t;
                previousTag = tTag;
            }
        }
    }
}

inline const ElementChain::Index::Pair& ElementChain::Index::pair(int32_t fromLayer, int32_t layer) const
{
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(fromLayer)) << 32) | static_cast<uint32_t>(layer);
    if (key == lastPairKey)
        return *lastPair;
    auto it = pairs.find(key);
    if (it == pairs.end()) {
        Pair p;
        const TqnSD::MsrLayer& from = model.layers()[fromLayer];
        const TqnSD::MsrLayer& other = model.layers()[layer];
        p.usable = other.isSamePlane(from.planeTransformation()) && from.composeTransform(other, p.map);
        it = pairs.emplace(key, p).first;
    }
    // The map's nodes stay where they are, so the pointer outlives later insertions.
    lastPairKey = key;
    lastPair = &it->second;
    return it->second;
}

inline bool ElementChain::Index::comparable(int32_t fromLayer, const Ulv::Vec3& p, int32_t candidate) const
{
    const int32_t layer = elementOf(candidate).layer;
    if (layer == fromLayer)
        return chain_impl::meet(localOf(candidate), p);
    const Pair& link = pair(fromLayer, layer);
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
            return false;
        if (elementOf(k).element != from.element && comparable(from.layer, p, k)) {
            best = k;
            return false;
        }
        return true;
    };
    const LayerFrame& f = frames[static_cast<size_t>(from.layer)];
    if (!f.cells || p.isDerivative) {
        // The cells cannot be trusted for this point: every end in order, the first that meets.
        for (size_t k = 0; k < codes.size() && best < 0; ++k)
            consider(static_cast<int32_t>(k));
        return best;
    }
    const Ulv::Vec3 at = chain_impl::mapped(f.toMeasurement, p);
    const chain_impl::CellSpan xs = chain_impl::cellsAt(at.x);
    const chain_impl::CellSpan ys = chain_impl::cellsAt(at.y);
    const chain_impl::CellSpan zs = chain_impl::cellsAt(at.z);
    // At most two cells along each axis.
    uint64_t cells[8];
    int cellCount = 0;
    for (int64_t x = xs.first; x <= xs.last; ++x)
        for (int64_t y = ys.first; y <= ys.last; ++y)
            for (int64_t z = zs.first; z <= zs.last; ++z)
                cells[cellCount++] = chain_impl::cellHash(x, y, z);
    for (int c = 0; c < cellCount; ++c) {
        const uint64_t b = cells[c] & mask;
        bool seen = false;
        for (int d = 0; d < c; ++d)
            seen = seen || (cells[d] & mask) == b;
        if (seen)
            continue;
        // In rank order: past the first that meets, none can rank before it.
        for (int32_t k = heads[b].head; k >= 0; k = next[static_cast<size_t>(k)]) {
            const uint32_t tag = tags[static_cast<size_t>(k)];
            bool searched = false;
            for (int d = 0; d < cellCount; ++d)
                searched = searched || ((cells[d] & mask) == b && tagOf(cells[d]) == tag);
            if (searched && !consider(k))
                break;
        }
    }
    for (int32_t k : loose)
        if (!consider(k))
            break;
    return best;
}

inline int32_t ElementChain::Index::findFrom(const Link& from, bool atStart, int32_t fromEnd) const
{
    const uint32_t c = codes[static_cast<size_t>(fromEnd)];
    if (c == kNoCell)
        return -1;
    if ((c & kBorder) != 0 || !loose.empty() || c == kLoose)
        return find(from, atStart);
    // One cell holds every end that can meet: its bucket, in rank order, from the end itself
    // when it heads the bucket (as the end of a run's element does, followed by the start of the
    // next element).
    const Ulv::Vec3& p = localOf(fromEnd);
    const uint32_t tag = tags[static_cast<size_t>(fromEnd)];
    const int32_t serial = serialOf(fromEnd);
    const int32_t head = (c & kBehind) != 0 ? heads[c & kBucket].head : fromEnd;
    for (int32_t k = head; k >= 0; k = next[static_cast<size_t>(k)]) {
        if (tags[static_cast<size_t>(k)] != tag || serialOf(k) == serial)
            continue;
        if (elementOf(k).element != from.element && comparable(from.layer, p, k))
            return k;
    }
    return -1;
}

ElementChain::ElementChain(const TqnSD::MsrDataModel& model, const Link& first)
{
    if (first.element == nullptr)
        return;
    m_index = std::make_unique<Index>(model, first);
    const Index& index = *m_index;
    std::vector<char> used(index.elements.size(), 0);
    if (index.firstSerial >= 0)
        used[static_cast<size_t>(index.firstSerial)] = 1;
    // The end of the index where a link found in the index continues.
    const auto continuation = [](int32_t serial, const Link& link, bool atStart) {
        return 2 * serial + ((atStart == link.reversed) ? 1 : 0);
    };
    // The next link from link (of this serial, or -1 when it is not of the index), or none when
    // there is none or it is in the chain already; serial becomes the next link's.
    const auto step = [&](const Link& from, int32_t& serial, bool atStart) -> std::optional<Link> {
        const int32_t k = serial >= 0 ? index.findFrom(from, atStart, continuation(serial, from, atStart))
                                      : index.find(from, atStart);
        if (k < 0)
            return std::nullopt;
        const Index::Element& e = index.elementOf(k);
        char& seen = used[static_cast<size_t>(Index::serialOf(k))];
        if (seen)
            return std::nullopt;
        seen = 1;
        serial = Index::serialOf(k);
        return Link { e.layer, e.poly, e.element, Index::isEnd(k) != atStart };
    };

    m_links.reserve(index.elements.size() + 1);
    m_links.push_back(first);
    int32_t serial = index.firstSerial;
    while (std::optional<Link> n = step(m_links.back(), serial, false))
        m_links.push_back(*n);
    // Backward, each link in front of the ones found so far; kept reversed until the end.
    std::vector<Link> before;
    const auto closed = [&] {
        const Link& head = before.empty() ? m_links.front() : before.back();
        return chain_impl::meet(chain_impl::freePoint(m_links.back(), false), chain_impl::freePoint(head, true));
    };
    serial = index.firstSerial;
    while (!closed()) {
        std::optional<Link> n = step(before.empty() ? m_links.front() : before.back(), serial, true);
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
    const Index::Element& e = m_index->elementOf(k);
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
