#include "drawing/ConnectedChain.h"

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace FieldDrawing {

namespace {
namespace chain_impl {

// Ends are filed in cells of this size (millimetres) in measurement coordinates, centred on the
// multiples of the size so that points at 0 (the height of most contours) lie mid-cell. A search
// looks at the cells within twice the tolerance, so a rounding of the layer transforms never
// hides a neighbour. The cells only narrow the search: every candidate is compared as the chain
// defines. Cells far larger than the tolerance keep searches across a border rare; small enough
// that a densely digitised contour puts few joints in one.
constexpr double kCellsPerMm = 4.0;
constexpr double kReach = 2.0 * kChainTolerance * kCellsPerMm;
// Cell numbers beyond this are all the same cell: far-off points still meet, only slower.
constexpr double kCellLimit = 0x1p51;
// Added to a cell number of at most kCellLimit, it rounds it to a whole number, held in the low
// bits of the sum.
constexpr double kRounding = 0x1.8p52;
// The sign and exponent bits that such a sum has for every number from -kCellLimit to just below
// kCellLimit, and no other sum: the numbers it rounds exactly.
constexpr uint64_t kRoundedHigh = uint64_t { 0x433 } << 52;

bool finite(const Ulv::Vec3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// A plane whose linear part keeps distances: a point's distance to another in the layer is its
// distance in the measurement, so measurement cells find what the layer comparison finds.
bool keepsDistances(const Ulv::Trf3& t)
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const double dot = t.m[r][0] * t.m[c][0] + t.m[r][1] * t.m[c][1] + t.m[r][2] * t.m[c][2];
            if (!(std::fabs(dot - (r == c ? 1.0 : 0.0)) <= 1e-9))
                return false;
        }
    }
    return true;
}

// The cell along one axis of a finite coordinate q in cells (millimetres times kCellsPerMm): a
// whole number for each cell, one apart from the next. within is q's place in it, from -0.5 to
// 0.5 of a cell.
uint64_t axisCell(double q, double& within)
{
    q = q > -kCellLimit ? q : -kCellLimit;
    q = q < kCellLimit ? q : kCellLimit;
    const double rounded = q + kRounding;
    within = q - (rounded - kRounding);
    return std::bit_cast<uint64_t>(rounded);
}

// Within reach of the lower border of its cell (-1), of the upper (1) or of neither (0).
int sideOf(double within)
{
    return within < kReach - 0.5 ? -1 : (within > 0.5 - kReach ? 1 : 0);
}

// A cell's hash: the low bits choose its first slot, the high ones tell cells apart.
uint64_t cellHash(uint64_t x, uint64_t y, uint64_t z)
{
    const uint64_t h = (x * 0x9E3779B97F4A7C15ull) ^ (y * 0xC2B2AE3D27D4EB4Full) ^ (z * 0x165667B19E3779F9ull);
    return h ^ (h >> 32);
}

// Both ends of an element. Lines and arcs, most of what a contour is made of, are read without a
// call when the element is exactly one of them; any other element, or one whose type the address
// test does not recognise (a type_info of another library), through its virtual functions.
struct Ends {
    const Ulv::Vec3* start;
    const Ulv::Vec3* end;
};
Ends endsOf(const Ulv::Elem& e)
{
    const std::type_info& type = typeid(e);
    if (&type == &typeid(Ulv::Elem_Line)) {
        const auto& line = static_cast<const Ulv::Elem_Line&>(e);
        return { &line.Ulv::Elem_Line::getStartPnt(), &line.Ulv::Elem_Line::getEndPnt() };
    }
    if (&type == &typeid(Ulv::Elem_Arc)) {
        const auto& arc = static_cast<const Ulv::Elem_Arc&>(e);
        return { &arc.Ulv::Elem_Arc::getStartPnt(), &arc.Ulv::Elem_Arc::getEndPnt() };
    }
    return { &e.getStartPnt(), &e.getEndPnt() };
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
// The root is taken only near the tolerance: a square clearly below or above it decides alike.
template <class A, class B> bool meet(const A& a, const B& b)
{
    constexpr double kSquare = kChainTolerance * kChainTolerance;
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double dz = a.z - b.z;
    const double s = dx * dx + dy * dy + dz * dz;
    if (s < kSquare * (1.0 - 1e-9))
        return true;
    if (s > kSquare * (1.0 + 1e-9))
        return false;
    return std::sqrt(s) <= kChainTolerance;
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

// Measurement positions of a layer's points in cells (millimetres times kCellsPerMm), for any
// plane that keeps distances.
struct AnyPlane {
    Ulv::Trf3 t;
    Ulv::Vec3 operator()(const Ulv::Vec3& v) const { return mapped(t, v); }
};

// The same for the most common plane, one that turns and moves within the plan: in fewer steps,
// into the same cells (the terms left out are zeros).
struct LevelPlane {
    double xx = 1.0;
    double xy = 0.0;
    double xo = 0.0;
    double yx = 0.0;
    double yy = 1.0;
    double yo = 0.0;
    double zz = 1.0;
    double zo = 0.0;

    // False when t is not such a map.
    bool take(const Ulv::Trf3& t)
    {
        for (const double v : { t.m[0][2], t.m[1][2], t.m[2][0], t.m[2][1] })
            if (std::fpclassify(v) != FP_ZERO)
                return false;
        xx = t.m[0][0];
        xy = t.m[0][1];
        xo = t.m[0][3];
        yx = t.m[1][0];
        yy = t.m[1][1];
        yo = t.m[1][3];
        zz = t.m[2][2];
        zo = t.m[2][3];
        return true;
    }
    Ulv::Vec3 operator()(const Ulv::Vec3& v) const
    {
        return Ulv::Vec3(xx * v.x + xy * v.y + xo, yx * v.x + yy * v.y + yo, zz * v.z + zo);
    }
};

} // namespace chain_impl
} // namespace

// Every element end of the measurement's contours, in the order the search ranks them, filed by
// cell of its measurement position. A cell lists its ends in rank order, so the first end of it
// that meets is the best of that cell. Everything lies in flat arrays, kept for the next chain of
// the thread so that a pick allocates nothing. The points stay with the elements: most steps of
// a chain pass from an element's end to the very same point, the start of the next element of
// its poly, and need no comparison.
struct ElementChain::Index {
    // Ends 2n and 2n + 1 are the start and the end of element number n of the measurement.
    // Each as its link in the chain when passed from start to end, so that a run of them is
    // copied into the chain as it stands.
    using Element = Link;
    // An end's filing and the next end of its cell (-1 for none). While the index is built, the
    // filing holds the low bits of the cell's hash and next the high ones. A twin (kTwin) is in
    // no list of its own: it ranks right behind the end before it, so a cell's ends in rank order
    // are its list with each end's twin after it (forEachInSlot).
    struct End {
        uint32_t code;
        int32_t next;
    };
    // A cell that holds ends: the high bits of its hash, and its first and last end. A slot
    // whose stamp is not the index's generation is free, so that a new index need not clear
    // the table. Cells whose hashes share the high bits and meet in the probing may share a slot:
    // their ends are then compared too, never missed.
    struct Slot {
        uint32_t tag;
        int32_t head;
        int32_t tail;
        uint32_t stamp;
    };
    // An end's filing: its slot with the flags below, or one of these.
    static constexpr uint32_t kNoCell = 0xFFFFFFFFu; // not finite: meets nothing
    static constexpr uint32_t kLoose = 0xFFFFFFFEu; // compared one by one on every search
    // A start that is the very point (the same bits, the same layer) of the end before it, which
    // is filed in a cell; its filing is that end's with kBehind and kTwinOf (filingOf).
    static constexpr uint32_t kTwin = 0xFFFFFFFDu;
    // Set when the point lies within reach of a cell border, so that a search from it must look
    // into the neighbouring cells too.
    static constexpr uint32_t kBorder = 0x80000000u;
    // Set when an end of better rank lies in the same slot: a search from an end without it
    // starts at the end itself and never reads the table.
    static constexpr uint32_t kBehind = 0x40000000u;
    // Set in the filing of a twin.
    static constexpr uint32_t kTwinOf = 0x20000000u;
    static constexpr uint32_t kSlot = 0x0FFFFFFFu;
    // Slots below this leave every filing with its flags apart from the codes above.
    static constexpr size_t kSlotLimit = size_t { 1 } << 28;

    // The arrays of an index. The last index of a thread leaves them to the next one, which
    // fills them again without allocating; their sizes are kept, so that only a larger
    // measurement initialises anything.
    struct Arrays {
        std::vector<Element> elements;
        std::vector<End> ends;
        std::vector<Slot> table;
        uint32_t generation = 0;
        // Ends that no cell holds (a layer whose plane scales or cannot be inverted, a derivative
        // point): compared one by one on every search.
        std::vector<int32_t> loose;
        // Per element: already in the chain.
        std::vector<char> used;
    };
    // Kept up to a size that no measurement of a shop reaches, so that one huge pick does not
    // hold its memory.
    static constexpr size_t kSpareEnds = size_t { 1 } << 18;
    static Arrays& spare()
    {
        thread_local Arrays s;
        return s;
    }

    const End& endAt(int32_t end) const { return a.ends[static_cast<size_t>(end)]; }
    bool isTwin(int32_t end) const { return endAt(end).code == kTwin; }
    // An end's filing, a twin's taken from the end before it.
    uint32_t filingOf(int32_t end) const
    {
        const uint32_t c = endAt(end).code;
        return c == kTwin ? endAt(end - 1).code | kBehind | kTwinOf : c;
    }
    // Calls visit for the ends of a slot's list from head on in rank order, each end's twin right
    // after it, until visit answers false.
    template <class Visit> void forEachInSlot(int32_t head, Visit&& visit) const
    {
        const auto count = static_cast<int32_t>(a.ends.size());
        for (int32_t k = head; k >= 0; k = endAt(k).next) {
            if (!visit(k))
                return;
            if (isEnd(k) && k + 1 < count && isTwin(k + 1) && !visit(k + 1))
                return;
        }
    }
    const Element& elementOf(int32_t end) const { return a.elements[static_cast<size_t>(serialOf(end))]; }
    const Ulv::Vec3& pointAt(int32_t end) const { return chain_impl::pointOf(*elementOf(end).element, isEnd(end)); }
    static int32_t serialOf(int32_t end) { return end / 2; }
    static bool isEnd(int32_t end) { return (end & 1) != 0; }
    struct LayerFrame {
        // The layer's plane, usable (MsrLayer::isUsablePlane) or not, and its inverse: the
        // identity where it has none, as the layer's own plane test takes it.
        const Ulv::Trf3* plane = nullptr;
        bool usable = false;
        Ulv::Trf3 inverse;
        // The plane keeps distances: the layer's points are filed in cells.
        bool cells = false;
        bool level = false;
        chain_impl::AnyPlane any;
        chain_impl::LevelPlane plan;

        Ulv::Vec3 toCells(const Ulv::Vec3& v) const { return level ? plan(v) : any(v); }
    };
    struct Pair {
        bool usable = false;
        Ulv::Trf2 map;
    };

    Index(const TqnSD::MsrDataModel& model, const Link& first);
    ~Index();
    Index(const Index&) = delete;
    Index& operator=(const Index&) = delete;

    // The index of the first end that meets from's continuation point; -1 for none.
    int32_t find(const Link& from, bool atStart) const;
    // The same for a link whose continuation point is end number fromEnd of the index.
    int32_t findFrom(const Link& from, bool atStart, int32_t fromEnd) const;
    // From's point p compared with the candidate in the candidate's layer, as the search compares
    // it; false when that layer takes no part.
    bool comparable(int32_t fromLayer, const Ulv::Vec3& p, int32_t candidate) const;
    const Pair& pair(int32_t fromLayer, int32_t layer) const;
    // The filing of a local point of a layer whose plane keeps distances, at measurement
    // position at (in cells, as toCells gives it), before it has a slot: the low bits of its
    // cell's hash, with kBorder, and the high bits in tag; else kNoCell or kLoose.
    static uint32_t cellOf(const Ulv::Vec3& local, const Ulv::Vec3& at, int32_t& tag);
    // Reads the elements of layer i into the arrays from element n, its points mapped by map.
    template <class Map> size_t readLayer(int32_t i, const Map& map, bool cells, size_t n, const Link& first);
    // The slot of the cell with that hash; -1 when no end lies in it.
    int32_t slotOf(uint64_t hash) const;
    // Files the ends in their cells, in rank order.
    void fileEnds();
    // Forward from the last link, of that serial, as long as its free end is the very point of
    // the next element's start (or, passed backwards, its start that of the end before) and
    // findFrom would answer that twin without a comparison; returns the last link's serial.
    // Needs no loose ends.
    int32_t followTwins(std::vector<Link>& links, std::vector<char>& used, int32_t serial) const;

    const TqnSD::MsrDataModel& model;
    Arrays a;
    std::vector<LayerFrame> frames;
    uint64_t mask = 0;
    int32_t firstSerial = -1;
    mutable std::unordered_map<uint64_t, Pair> pairs;
    mutable uint64_t lastPairKey = ~0ull;
    mutable const Pair* lastPair = nullptr;
};

ElementChain::Index::~Index()
{
    Arrays& s = spare();
    if (a.ends.capacity() <= kSpareEnds && a.ends.capacity() >= s.ends.capacity())
        std::swap(a, s);
}

inline uint32_t ElementChain::Index::cellOf(const Ulv::Vec3& local, const Ulv::Vec3& at, int32_t& tag)
{
    tag = 0;
    if (local.isDerivative)
        return chain_impl::finite(local) ? kLoose : kNoCell;
    double wx = 0.0;
    double wy = 0.0;
    double wz = 0.0;
    // The cells as axisCell gives them, without its clamping; the sums tell whether each
    // coordinate was finite and within the limit, where that is the same.
    const double qx = at.x;
    const double qy = at.y;
    const double qz = at.z;
    const double rx = qx + chain_impl::kRounding;
    const double ry = qy + chain_impl::kRounding;
    const double rz = qz + chain_impl::kRounding;
    uint64_t x = std::bit_cast<uint64_t>(rx);
    uint64_t y = std::bit_cast<uint64_t>(ry);
    uint64_t z = std::bit_cast<uint64_t>(rz);
    constexpr uint64_t kHigh = chain_impl::kRoundedHigh;
    if ((((x ^ kHigh) | (y ^ kHigh) | (z ^ kHigh)) >> 52) == 0) {
        wx = qx - (rx - chain_impl::kRounding);
        wy = qy - (ry - chain_impl::kRounding);
        wz = qz - (rz - chain_impl::kRounding);
    }
    else {
        // Any coordinate that is not finite makes every mapped one so (a zero factor included).
        if (!chain_impl::finite(at))
            return chain_impl::finite(local) ? kLoose : kNoCell;
        x = chain_impl::axisCell(at.x, wx);
        y = chain_impl::axisCell(at.y, wy);
        z = chain_impl::axisCell(at.z, wz);
    }
    const uint64_t h = chain_impl::cellHash(x, y, z);
    tag = static_cast<int32_t>(static_cast<uint32_t>(h >> 32));
    constexpr double kInner = 0.5 - chain_impl::kReach;
    const bool border = std::max(std::max(std::fabs(wx), std::fabs(wy)), std::fabs(wz)) > kInner;
    return (static_cast<uint32_t>(h) & kSlot) | (border ? kBorder : 0);
}

inline int32_t ElementChain::Index::slotOf(uint64_t hash) const
{
    const auto tag = static_cast<uint32_t>(hash >> 32);
    for (uint64_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = a.table[i];
        if (s.stamp != a.generation)
            return -1;
        if (s.tag == tag)
            return static_cast<int32_t>(i);
    }
}

void ElementChain::Index::fileEnds()
{
    // Room for every end in a cell of its own, and a free slot that ends every probing.
    const size_t ends = a.ends.size();
    const size_t slotCount = std::bit_ceil(std::clamp<size_t>(ends + 1, 16, kSlotLimit));
    if (a.table.size() != slotCount || a.generation == ~0u) {
        a.table.assign(slotCount, Slot { 0, -1, -1, 0 });
        a.generation = 0;
    }
    const uint32_t generation = ++a.generation;
    mask = slotCount - 1;
    End* const all = a.ends.data();
    Slot* const table = a.table.data();
    const uint64_t m = mask;
    const size_t count = a.ends.size();
    // A table of more slots than ends never fills: only one cut to kSlotLimit counts its slots.
    const auto fileAll = [&](auto canFill) {
        size_t filled = 0;
        const auto file = [&](size_t k) {
            End& e = all[k];
            const auto kk = static_cast<int32_t>(k);
            uint32_t code = e.code;
            const auto tag = static_cast<uint32_t>(e.next);
            e.next = -1;
            if (code >= kLoose) {
                if (code == kLoose)
                    a.loose.push_back(kk);
                return;
            }
            uint64_t i = code & m;
            while (table[i].stamp == generation && table[i].tag != tag)
                i = (i + 1) & m;
            Slot& slot = table[i];
            code = (code & kBorder) | static_cast<uint32_t>(i);
            if (slot.stamp != generation) {
                if constexpr (decltype(canFill)::value) {
                    if (filled + 2 > slotCount) {
                        // Its twin goes with it.
                        e.code = kLoose;
                        a.loose.push_back(kk);
                        if ((k & 1) != 0 && k + 1 < count && all[k + 1].code == kTwin) {
                            all[k + 1].code = kLoose;
                            a.loose.push_back(kk + 1);
                        }
                        return;
                    }
                    ++filled;
                }
                slot = Slot { tag, kk, kk, generation };
                e.code = code;
                return;
            }
            all[static_cast<size_t>(slot.tail)].next = kk;
            e.code = code | kBehind;
            slot.tail = kk;
        };
        // The slots are spread over memory: each end's is fetched some elements ahead, so that
        // the waits overlap. A start is most often the twin of the end before it, and filed with
        // it.
        constexpr size_t kAhead = 8;
        const size_t elements = ends / 2;
        for (size_t n = 0; n < elements; ++n) {
            if (n + kAhead < elements)
                __builtin_prefetch(&table[all[2 * (n + kAhead) + 1].code & m], 1);
            if (all[2 * n].code != kTwin)
                file(2 * n);
            file(2 * n + 1);
        }
    };
    if (slotCount > ends)
        fileAll(std::false_type {});
    else
        fileAll(std::true_type {});
}

template <class Map>
size_t ElementChain::Index::readLayer(int32_t i, const Map& map, bool cells, size_t n, const Link& first)
{
    const TqnSD::MsrLayer& layer = model.layers()[i];
    const size_t count = a.elements.size();
    // Held here, where the calls to the elements cannot change them.
    Element* const elements = a.elements.data();
    End* const ends = a.ends.data();
    const Ulv::Elem* const firstElement = i == first.layer ? first.element : nullptr;
    const auto codeOf = [&](const Ulv::Vec3& p, int32_t& tag) {
        if (cells)
            return cellOf(p, map(p), tag);
        tag = 0;
        return chain_impl::finite(p) ? kLoose : kNoCell;
    };
    for (int32_t j = 0; j < layer.count(); ++j) {
        const TqnSD::MsrPoly* poly = layer.polyAt(j);
        if (poly == nullptr || poly->contour() == nullptr)
            continue;
        auto& contour = const_cast<Ulv::Contour&>(*poly->contour());
        // The end of one element is most often the very start of the next; a twin only of one
        // filed in a cell.
        const Ulv::Vec3* previous = nullptr;
        uint32_t previousCode = kNoCell;
        // Round the ring of the contour's nodes once, its first node held here too.
        const auto* const head = contour.elements().head();
        const auto* node = head;
        for (bool more = head != nullptr; more && n < count; more = node != head) {
            const Ulv::Elem* e = node->value.get();
            node = node->next;
            if (e == nullptr)
                continue;
            if (e == firstElement && j == first.poly)
                firstSerial = static_cast<int32_t>(n);
            elements[n] = Link { i, j, e, false };
            const chain_impl::Ends points = chain_impl::endsOf(*e);
            const Ulv::Vec3& s = *points.start;
            const Ulv::Vec3& t = *points.end;
            int32_t sTag = 0;
            const uint32_t sc = previousCode < kLoose && chain_impl::identical(*previous, s) ? kTwin : codeOf(s, sTag);
            int32_t tTag = 0;
            const uint32_t tc = codeOf(t, tTag);
            ends[2 * n] = End { sc, sTag };
            ends[2 * n + 1] = End { tc, tTag };
            previous = &t;
            previousCode = tc;
            ++n;
        }
    }
    return n;
}

ElementChain::Index::Index(const TqnSD::MsrDataModel& m, const Link& first)
    : model(m)
{
    std::swap(a, spare());
    a.loose.clear();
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
    // Written slot by slot below; cut to the elements found at the end.
    a.elements.resize(count);
    a.ends.resize(2 * count);
    size_t n = 0;
    for (int32_t i = 0; i < layers.count(); ++i) {
        LayerFrame& f = frames[static_cast<size_t>(i)];
        const Ulv::Trf3& plane = layers[i].planeTransformation();
        f.plane = &plane;
        f.usable = TqnSD::MsrLayer::isUsablePlane(plane);
        if (plane.isDerivative || !plane.invert(f.inverse))
            f.inverse = Ulv::Trf3();
        f.cells = f.usable && chain_impl::keepsDistances(plane);
        // Into measurement coordinates counted in cells: a power of two, so each mapped point is
        // the measurement point scaled exactly.
        Ulv::Trf3 toMeasurement = f.cells ? f.inverse : Ulv::Trf3();
        for (auto& row : toMeasurement.m)
            for (double& v : row)
                v *= chain_impl::kCellsPerMm;
        f.any.t = toMeasurement;
        f.level = f.plan.take(toMeasurement);
        n = f.level ? readLayer(i, f.plan, f.cells, n, first) : readLayer(i, f.any, f.cells, n, first);
    }
    a.elements.resize(n);
    a.ends.resize(2 * n);
    fileEnds();
}

inline const ElementChain::Index::Pair& ElementChain::Index::pair(int32_t fromLayer, int32_t layer) const
{
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(fromLayer)) << 32) | static_cast<uint32_t>(layer);
    if (key == lastPairKey)
        return *lastPair;
    auto it = pairs.find(key);
    if (it == pairs.end()) {
        // The other layer's plane test against the from layer's plane, then the from layer's
        // in-plane map into the other's (MsrLayer::isSamePlane, MsrLayer::composeTransform), on
        // the inverses the frames hold. A plane given as a derivative transform has no inverse
        // to compare planes by: such a layer is in no other's plane.
        Pair p;
        const LayerFrame& from = frames[static_cast<size_t>(fromLayer)];
        const LayerFrame& other = frames[static_cast<size_t>(layer)];
        const auto samePlane = [&] {
            const Ulv::Trf3& mine = other.inverse;
            const Ulv::Trf3& theirs = from.inverse;
            const Ulv::Vec3 n1(mine.m[0][2], mine.m[1][2], mine.m[2][2]);
            const Ulv::Vec3 n2(theirs.m[0][2], theirs.m[1][2], theirs.m[2][2]);
            if (n1.squaredDistance(n2) > 1e-24)
                return false;
            Ulv::Vec3 o1(0, 0, 0);
            Ulv::Vec3 o2(0, 0, 0);
            other.plane->apply(o1);
            from.plane->apply(o2);
            const double dz = o1.z - o2.z;
            return dz * dz <= 1e-12;
        };
        p.usable
            = !from.plane->isDerivative && !other.plane->isDerivative && samePlane() && from.usable && other.usable;
        if (p.usable) {
            Ulv::Trf3 t = *other.plane;
            t *= from.inverse;
            p.map.m[0][0] = t.m[0][0];
            p.map.m[0][1] = t.m[0][1];
            p.map.m[0][2] = t.m[0][3];
            p.map.m[1][0] = t.m[1][0];
            p.map.m[1][1] = t.m[1][1];
            p.map.m[1][2] = t.m[1][3];
            p.map.isDerivative = false;
        }
        it = pairs.emplace(key, p).first;
    }
    // The map's nodes stay where they are, so the pointer outlives later insertions.
    lastPairKey = key;
    lastPair = &it->second;
    return it->second;
}

bool ElementChain::Index::comparable(int32_t fromLayer, const Ulv::Vec3& p, int32_t candidate) const
{
    const int32_t layer = elementOf(candidate).layer;
    if (layer == fromLayer)
        return chain_impl::meet(pointAt(candidate), p);
    const Pair& link = pair(fromLayer, layer);
    if (!link.usable)
        return false;
    // In-plane mapping; the height stays, and a derivative point is not moved.
    Ulv::Vec2 plan(p.x, p.y, p.isDerivative);
    link.map.apply(plan);
    return chain_impl::meet(pointAt(candidate), Ulv::Vec3(plan.x, plan.y, p.z));
}

int32_t ElementChain::Index::find(const Link& from, bool atStart) const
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
        for (size_t k = 0; k < a.ends.size() && best < 0; ++k)
            consider(static_cast<int32_t>(k));
        return best;
    }
    const Ulv::Vec3 at = f.toCells(p);
    double wx = 0.0;
    double wy = 0.0;
    double wz = 0.0;
    const uint64_t x = chain_impl::axisCell(at.x, wx);
    const uint64_t y = chain_impl::axisCell(at.y, wy);
    const uint64_t z = chain_impl::axisCell(at.z, wz);
    const int sx = chain_impl::sideOf(wx);
    const int sy = chain_impl::sideOf(wy);
    const int sz = chain_impl::sideOf(wz);
    // The point's own cell and, along each axis where it lies within reach of a border, the
    // neighbour beyond: at most two cells along each axis.
    int32_t found[8];
    int foundCount = 0;
    for (int dx = std::min(sx, 0); dx <= std::max(sx, 0); ++dx) {
        for (int dy = std::min(sy, 0); dy <= std::max(sy, 0); ++dy) {
            for (int dz = std::min(sz, 0); dz <= std::max(sz, 0); ++dz) {
                const int32_t slot = slotOf(chain_impl::cellHash(
                    x + static_cast<uint64_t>(dx), y + static_cast<uint64_t>(dy), z + static_cast<uint64_t>(dz)));
                if (slot >= 0 && std::find(found, found + foundCount, slot) == found + foundCount)
                    found[foundCount++] = slot;
            }
        }
    }
    for (int c = 0; c < foundCount; ++c) {
        // In rank order: past the first that meets, none can rank before it.
        forEachInSlot(a.table[static_cast<size_t>(found[c])].head, consider);
    }
    for (int32_t k : a.loose)
        if (!consider(k))
            break;
    return best;
}

inline int32_t ElementChain::Index::findFrom(const Link& from, bool atStart, int32_t fromEnd) const
{
    const uint32_t c = filingOf(fromEnd);
    if (c == kNoCell)
        return -1;
    if ((c & kBorder) != 0 || !a.loose.empty() || c == kLoose)
        return find(from, atStart);
    // One slot holds every end that can meet, in rank order. The twin of an end that heads its
    // slot is the best that meets, and so is the end before a twin when that end heads the slot.
    if ((c & kBehind) == 0) {
        if (isEnd(fromEnd) && fromEnd + 1 < static_cast<int32_t>(a.ends.size()) && isTwin(fromEnd + 1))
            return fromEnd + 1;
    }
    else if ((c & kTwinOf) != 0 && (endAt(fromEnd - 1).code & kBehind) == 0) {
        return fromEnd - 1;
    }
    // Else the slot from its head, or from the end itself when it heads the slot.
    const Ulv::Vec3& p = chain_impl::freePoint(from, atStart);
    const int32_t serial = serialOf(fromEnd);
    const int32_t head = (c & kBehind) != 0 ? a.table[c & kSlot].head : fromEnd;
    int32_t found = -1;
    forEachInSlot(head, [&](int32_t k) {
        if (serialOf(k) != serial && comparable(from.layer, p, k)) {
            found = k;
            return false;
        }
        return true;
    });
    return found;
}

int32_t ElementChain::Index::followTwins(std::vector<Link>& links, std::vector<char>& used, int32_t serial) const
{
    const End* const all = a.ends.data();
    const Element* const elements = a.elements.data();
    char* const seen = used.data();
    const auto count = static_cast<int32_t>(a.elements.size());
    // kNoCell and kLoose carry kBorder too, so one test leaves them to findFrom.
    if (!links.back().reversed) {
        // How far the run goes, then its elements as they stand.
        int32_t last = serial;
        for (;;) {
            const int32_t next = last + 1;
            if (next >= count || (all[2 * last + 1].code & (kBorder | kBehind)) != 0 || all[2 * next].code != kTwin
                || seen[next])
                break;
            last = next;
        }
        links.insert(links.end(), elements + serial + 1, elements + last + 1);
        std::fill(seen + serial + 1, seen + last + 1, char { 1 });
        return last;
    }
    for (;;) {
        if (serial == 0 || all[2 * serial].code != kTwin)
            break;
        const int32_t next = serial - 1;
        if ((all[2 * next + 1].code & (kBorder | kBehind)) != 0 || seen[next])
            break;
        seen[next] = 1;
        const Element& n = elements[next];
        links.push_back(Link { n.layer, n.poly, n.element, true });
        serial = next;
    }
    return serial;
}

ElementChain::ElementChain(const TqnSD::MsrDataModel& model, const Link& first)
    : ElementChain(model, first, false)
{
}

ElementChain::ElementChain(const TqnSD::MsrDataModel& model, const Link& first, bool onlyOfItsPoly)
{
    if (first.element == nullptr)
        return;
    // Reading the measurement compares first's element by its address only, so an element that
    // is no longer there is never touched.
    m_index = std::make_unique<Index>(model, first);
    Index& index = *m_index;
    if (onlyOfItsPoly && index.firstSerial < 0)
        return;
    std::vector<char>& used = index.a.used;
    used.assign(index.a.elements.size(), 0);
    if (index.firstSerial >= 0)
        used[static_cast<size_t>(index.firstSerial)] = 1;
    // The next link from link (of this serial, or -1 when it is not of the index), or none when
    // there is none or it is in the chain already; serial becomes the next link's.
    const auto step = [&](const Link& from, int32_t& serial, bool atStart) -> std::optional<Link> {
        // The end of the index where a link found in the index continues.
        const int32_t k = serial >= 0 ? index.findFrom(from, atStart, 2 * serial + ((atStart == from.reversed) ? 1 : 0))
                                      : index.find(from, atStart);
        if (k < 0)
            return std::nullopt;
        char& seen = used[static_cast<size_t>(Index::serialOf(k))];
        if (seen)
            return std::nullopt;
        seen = 1;
        serial = Index::serialOf(k);
        const Index::Element& e = index.elementOf(k);
        return Link { e.layer, e.poly, e.element, Index::isEnd(k) != atStart };
    };

    m_links.reserve(index.a.elements.size() + 1);
    m_links.push_back(first);
    int32_t serial = index.firstSerial;
    for (;;) {
        if (serial >= 0 && index.a.loose.empty())
            serial = index.followTwins(m_links, used, serial);
        std::optional<Link> n = step(m_links.back(), serial, false);
        if (!n)
            break;
        m_links.push_back(*n);
    }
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
    // The index finds the element among its poly's while it reads them, or leaves the chain empty.
    ElementChain chain(model, ChainEntry { layer, poly, element, false }, true);
    return std::move(chain.m_links);
}

} // namespace FieldDrawing
