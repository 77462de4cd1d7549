#include "formats/CurveChaining.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <stdexcept>

namespace Tqn {

namespace {

// The steps that visit memory in an order the input does not follow (the curves by sorted end,
// the ends by curve, the cells by hash) ask for the entry this many steps ahead: once the
// arrays outgrow the cache each of those visits is a miss, and waiting for them one at a time
// made a large input cost twice its share.
constexpr size_t kChainingPrefetch = 16;

// End e of curve i is 2i + e (0 start, 1 end). The ends are sorted once by
// the Morton code of their grid cell (a linear radix sort), each stored with
// its point, its place in that order of the curve's other end, and its cell.
// A walk along a chain goes from an end to the other end of the same curve
// and looks around it: the other end's place gives its point and its cell at
// once, so only a search box that crosses a cell border looks cells up, and
// the cells around a walk lie close together in that order, so it reads
// memory that is mostly in cache even when the input is shuffled. Used curves
// are only marked, so the grid never changes after it is built. Nothing is
// stored twice: the ends are kept once, 32 bytes each, as fresh memory costs
// a page fault per page and made the large inputs grow faster than the small.
class EndGrid {
public:
    // An end of a free curve: its place in the sorted order and its number.
    struct Hit {
        size_t at = 0;
        size_t end = 0;
    };

    // A search box crosses a cell border only near one: cells 64 tolerances wide send about
    // one search in sixteen to the cell table, where 16 sent one in four, each a cache miss
    // once the ends outgrow the cache; a cell still holds few ends of any drawing.
    EndGrid(std::span<const VariantCurve2D> curves, double toleranceSquared)
        : m_tolSq(toleranceSquared)
        , m_tol(std::sqrt(std::max(toleranceSquared, 0.0)))
        , m_perCell(1.0 / std::max(64.0 * m_tol, 1e-9))
        , m_removed(curves.size(), 0)
    {
        // Places are kept in 32 bits; that many curves would not fit in memory anyway.
        if (curves.size() > (size_t { UINT32_MAX } - 1) / 2)
            throw std::length_error("chainCurveLinks: too many curves");
        // Cells are counted from the lowest one used, so that the codes are as short as the
        // drawing is wide: a drawing around the origin had codes of all 64 bits, and the sort
        // took a pass for every 11 of them.
        // (The cell of the lowest coordinate is the lowest cell: cells grow with coordinates.)
        double lowX = std::numeric_limits<double>::infinity();
        double lowY = lowX;
        for (const VariantCurve2D& c : curves) {
            Point2D a, b;
            if (!chained(c, a, b))
                continue;
            lowX = std::min({ lowX, a.x, b.x });
            lowY = std::min({ lowY, a.y, b.y });
        }
        if (std::isfinite(lowX)) {
            m_originX = coordinate(lowX);
            m_originY = coordinate(lowY);
        }
        std::vector<Keyed> keyed;
        keyed.reserve(curves.size() * 2);
        for (size_t i = 0; i < curves.size(); ++i) {
            Point2D a, b;
            if (!chained(curves[i], a, b))
                continue;
            keyed.push_back({ keyOf(a), 2 * i });
            keyed.push_back({ keyOf(b), 2 * i + 1 });
        }
        // Only the small (code, end) pairs move while sorting.
        radixSort(keyed);
        std::vector<uint32_t>& placeOfEnd = m_placeOfEnd;
        placeOfEnd.assign(curves.size() * 2, kNoPlace);
        for (size_t k = 0; k < keyed.size(); ++k) {
            if (k + kChainingPrefetch < keyed.size())
                __builtin_prefetch(&placeOfEnd[keyed[k + kChainingPrefetch].end], 1);
            placeOfEnd[keyed[k].end] = static_cast<uint32_t>(k);
        }
        m_ends.resize(keyed.size());
        m_keys.reserve(keyed.size());
        m_runs.reserve(keyed.size() + 1);
        for (size_t k = 0; k < keyed.size(); ++k) {
            if (k + kChainingPrefetch < keyed.size()) {
                const size_t ahead = keyed[k + kChainingPrefetch].end;
                __builtin_prefetch(&curves[ahead / 2]);
                __builtin_prefetch(&placeOfEnd[ahead ^ 1]);
            }
            if (k == 0 || keyed[k].key != keyed[k - 1].key) {
                m_keys.push_back(keyed[k].key);
                m_runs.push_back(static_cast<uint32_t>(k));
            }
            const size_t end = keyed[k].end;
            const VariantCurve2D& c = curves[end / 2];
            m_ends[k] = { end % 2 == 0 ? c.start : c.endPoint(), end, placeOfEnd[end ^ 1],
                static_cast<uint32_t>(m_runs.size() - 1) };
        }
        m_runs.push_back(static_cast<uint32_t>(keyed.size()));
        buildCellTable();
        buildJoints();
    }

    // Whether the curve's ends are in the grid (it is finite and not closed on itself).
    bool inGrid(size_t curve) const { return m_placeOfEnd[2 * curve] != kNoPlace; }

    // One step of a walk at end e of a curve of the grid whose other end the chain already
    // holds: false where the walk stops, with closed telling whether it stops because e lies
    // within the tolerance of closeEnd (an end of the grid, the other end of the chain);
    // otherwise taken receives the lowest-numbered end of a free curve near e. A joint of two
    // ends is answered from its table entry alone.
    bool stepFrom(size_t e, size_t closeEnd, bool& closed, size_t& taken) const
    {
        closed = false;
        const uint32_t joint = m_joint[e];
        if (joint == kJointNone)
            return false;
        if (joint != kJointAsk) {
            const size_t other = joint - 1;
            if (other == closeEnd) {
                closed = true;
                return false;
            }
            if (m_removed[other / 2])
                return false;
            taken = other;
            return true;
        }
        const SortedEnd& at = m_ends[m_placeOfEnd[e]];
        if (distanceSquared(at.point, m_ends[m_placeOfEnd[closeEnd]].point) <= m_tolSq) {
            closed = true;
            return false;
        }
        Hit hit;
        if (!search(at.point, at.run, hit))
            return false;
        taken = hit.end;
        return true;
    }

    // The lowest-numbered end of a free curve near p.
    bool nearest(Point2D p, Hit& hit) const
    {
        if (!p.isFinite())
            return false;
        return search(p, kNoRun, hit);
    }

    // The lowest-numbered end of a free curve near the other end of the curve of from.
    bool nearestToOther(const Hit& from, Hit& hit) const
    {
        const SortedEnd& other = m_ends[m_ends[from.at].partner];
        return search(other.point, other.run, hit);
    }

    // The point of the other end of the curve of h.
    Point2D otherPoint(const Hit& h) const { return m_ends[m_ends[h.at].partner].point; }

    void removeCurve(size_t i) { m_removed[i] = 1; }
    bool isRemoved(size_t i) const { return m_removed[i] != 0; }

private:
    struct SortedEnd {
        Point2D point;
        size_t end = 0;
        uint32_t partner = 0; // the place of the curve's other end
        uint32_t run = 0; // the run of the cell the point lies in
    };
    struct Keyed {
        uint64_t key;
        size_t end;
    };
    static constexpr uint32_t kNoRun = UINT32_MAX;
    static constexpr uint32_t kNoPlace = UINT32_MAX; // an end of a curve outside the grid
    // A joint table entry: no other end near, the other end's number + 1 when it is the only
    // one, or ask the grid (more than one, or cells to look up).
    static constexpr uint32_t kJointNone = 0;
    static constexpr uint32_t kJointAsk = UINT32_MAX;

    // Whether a curve takes part in the chaining, with its ends: not a finite curve, or one
    // closed on itself (a full circle), is a contour of its own.
    bool chained(const VariantCurve2D& c, Point2D& a, Point2D& b) const
    {
        if (!c.isFinite())
            return false;
        a = c.start;
        b = c.endPoint();
        return b.isFinite() && distanceSquared(a, b) > m_tolSq;
    }

    // p's own cell is run when known; other cells are looked up.
    bool search(Point2D p, uint32_t run, Hit& hit) const
    {
        // Cells are wider than the tolerance: mostly one cell holds every
        // candidate, at most four do.
        const int64_t x0 = coordinate(p.x - m_tol), x1 = coordinate(p.x + m_tol);
        const int64_t y0 = coordinate(p.y - m_tol), y1 = coordinate(p.y + m_tol);
        bool found = false;
        if (run != kNoRun && x0 == x1 && y0 == y1) {
            scanRun(run, p, found, hit);
            return found;
        }
        for (int64_t cx = x0; cx <= x1; ++cx) {
            for (int64_t cy = y0; cy <= y1; ++cy) {
                uint32_t cellRun = 0;
                if (findCell(cellCode(cx, cy), cellRun))
                    scanRun(cellRun, p, found, hit);
            }
        }
        return found;
    }

    // The entry of an end. An end whose neighbourhood reaches into other cells is left to the
    // grid: looking those up in its table would cost what the table saves.
    uint32_t jointOf(const SortedEnd& self) const
    {
        const Point2D p = self.point;
        if (coordinate(p.x - m_tol) != coordinate(p.x + m_tol) || coordinate(p.y - m_tol) != coordinate(p.y + m_tol))
            return kJointAsk;
        uint32_t joint = kJointNone;
        for (size_t t = m_runs[self.run]; t < m_runs[self.run + 1]; ++t) {
            const SortedEnd& s = m_ends[t];
            if (s.end == self.end || distanceSquared(s.point, p) > m_tolSq)
                continue;
            if (joint != kJointNone)
                return kJointAsk;
            joint = static_cast<uint32_t>(s.end + 1);
        }
        return joint;
    }
    // The ends near each end of the grid, as far as a walk needs them: a walk follows a chain
    // in the order of its curves, not of their places, and looking a joint up in the grid cost
    // a cache miss a step once the ends outgrew the cache; the table is made in the order of
    // the places and holds four bytes an end. Which ends are near never changes, only which are
    // free, so an entry that names one end answers a walk's step with the rule's own answer.
    void buildJoints()
    {
        m_joint.assign(m_placeOfEnd.size(), kJointNone);
        for (size_t k = 0; k < m_ends.size(); ++k) {
            if (k + kChainingPrefetch < m_ends.size())
                __builtin_prefetch(&m_joint[m_ends[k + kChainingPrefetch].end], 1);
            const SortedEnd& self = m_ends[k];
            m_joint[self.end] = jointOf(self);
        }
    }

    void scanRun(uint32_t run, Point2D p, bool& found, Hit& hit) const
    {
        for (size_t k = m_runs[run]; k < m_runs[run + 1]; ++k) {
            const SortedEnd& s = m_ends[k];
            if (found && s.end >= hit.end)
                break; // sorted by end within a code
            if (!m_removed[s.end / 2] && distanceSquared(s.point, p) <= m_tolSq) {
                hit = { k, s.end };
                found = true;
                break;
            }
        }
    }

    // Stable LSD radix sort on the key, at most 11 bits a pass, the bits of the
    // longest key shared out evenly among the passes (fewer buckets scatter over fewer
    // pages): equal keys keep the order of their end numbers, in which they were added.
    static void radixSort(std::vector<Keyed>& v)
    {
        constexpr int kMaxBits = 11;
        uint64_t all = 0;
        for (const Keyed& k : v)
            all |= k.key;
        const int width = std::bit_width(all);
        if (width == 0)
            return;
        const int passes = (width + kMaxBits - 1) / kMaxBits;
        const int bits = (width + passes - 1) / passes;
        const size_t buckets = size_t { 1 } << bits;
        std::vector<Keyed> tmp(v.size());
        std::vector<size_t> count(buckets);
        for (int shift = 0; shift < width; shift += bits) {
            std::fill(count.begin(), count.end(), 0);
            for (const Keyed& k : v)
                ++count[(k.key >> shift) & (buckets - 1)];
            size_t sum = 0;
            for (size_t& c : count) {
                const size_t n = c;
                c = sum;
                sum += n;
            }
            for (const Keyed& k : v)
                tmp[count[(k.key >> shift) & (buckets - 1)]++] = k;
            v.swap(tmp);
        }
    }
    // The cells are found through a table addressed by a hash of their code, in one or two
    // probes: a search of the sorted codes costs a cache miss per step once they outgrow the
    // cache, and made the walk grow faster than the number of ends.
    void buildCellTable()
    {
        size_t size = 16;
        while (size < 2 * m_keys.size())
            size *= 2;
        m_cellBits = std::countr_zero(size);
        m_cells.assign(size, 0);
        for (size_t run = 0; run < m_keys.size(); ++run) {
            if (run + kChainingPrefetch < m_keys.size())
                __builtin_prefetch(&m_cells[slotOf(m_keys[run + kChainingPrefetch])], 1);
            size_t slot = slotOf(m_keys[run]);
            while (m_cells[slot] != 0)
                slot = (slot + 1) & (m_cells.size() - 1);
            m_cells[slot] = static_cast<uint32_t>(run + 1);
        }
    }
    size_t slotOf(uint64_t key) const
    {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - m_cellBits));
    }
    bool findCell(uint64_t key, uint32_t& run) const
    {
        for (size_t slot = slotOf(key);; slot = (slot + 1) & (m_cells.size() - 1)) {
            const uint32_t entry = m_cells[slot];
            if (entry == 0)
                return false;
            if (m_keys[entry - 1] == key) {
                run = entry - 1;
                return true;
            }
        }
    }

    static uint64_t spread(uint64_t v)
    {
        v &= 0xFFFFFFFFull;
        v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
        v = (v | (v << 8)) & 0x00FF00FF00FF00FFull;
        v = (v | (v << 4)) & 0x0F0F0F0F0F0F0F0Full;
        v = (v | (v << 2)) & 0x3333333333333333ull;
        v = (v | (v << 1)) & 0x5555555555555555ull;
        return v;
    }
    // Cells far apart may share a code (only the low 32 bits of each
    // coordinate count); that only lengthens a run, as every candidate is
    // tested by its distance.
    static uint64_t morton(int64_t x, int64_t y)
    {
        return spread(static_cast<uint64_t>(x)) | spread(static_cast<uint64_t>(y)) << 1;
    }
    int64_t coordinate(double v) const
    {
        // Far-away coordinates share the outermost cells instead of overflowing.
        // A product, not a quotient: every end and search box takes four of these. Any
        // rounding is the same for an end and for a box, which is all the grid needs.
        const double f = std::floor(v * m_perCell);
        return static_cast<int64_t>(std::clamp(f, -4e18, 4e18));
    }
    uint64_t cellCode(int64_t cx, int64_t cy) const { return morton(cx - m_originX, cy - m_originY); }
    uint64_t keyOf(Point2D p) const { return cellCode(coordinate(p.x), coordinate(p.y)); }

    double m_tolSq;
    double m_tol;
    double m_perCell; // cells per millimetre
    std::vector<char> m_removed;
    std::vector<uint32_t> m_placeOfEnd; // by end number
    std::vector<uint32_t> m_joint; // by end number
    int64_t m_originX = 0; // the lowest cell of the ends
    int64_t m_originY = 0;
    std::vector<SortedEnd> m_ends;
    std::vector<uint64_t> m_keys;
    std::vector<uint32_t> m_runs;
    // Run number + 1 of each code by its hash slot; 0 marks an empty slot (at least half are).
    std::vector<uint32_t> m_cells;
    int m_cellBits = 4;
};

} // namespace

std::vector<ChainLinks> chainCurveLinks(std::span<const VariantCurve2D> curves, double toleranceSquared)
{
    EndGrid grid(curves, toleranceSquared);
    std::vector<ChainLinks> chains;
    std::deque<ChainLink> chain;
    for (size_t first = 0; first < curves.size(); ++first) {
        if (grid.isRemoved(first))
            continue;
        grid.removeCurve(first);
        chain.assign(1, ChainLink { first, false });
        if (grid.inGrid(first)) {
            // Forwards from its end until the chain comes back to its start, then backwards
            // from its start until it meets the end reached.
            size_t outer = 2 * first + 1;
            bool closed = false;
            size_t taken = 0;
            while (grid.stepFrom(outer, 2 * first, closed, taken)) {
                grid.removeCurve(taken / 2);
                chain.push_back({ taken / 2, (taken % 2) == 1 }); // met at its end: run it backwards
                outer = taken ^ 1;
            }
            size_t back = 2 * first;
            while (!closed && grid.stepFrom(back, outer, closed, taken)) {
                grid.removeCurve(taken / 2);
                chain.push_front({ taken / 2, (taken % 2) == 0 }); // its start meets ours: run it backwards
                back = taken ^ 1;
            }
            chains.emplace_back(chain.begin(), chain.end());
            continue;
        }
        // A curve outside the grid: a full circle closes at once, a curve with an end that is
        // not finite may still meet others at its finite end.
        const Point2D chainStart = curves[first].start;
        Point2D end = curves[first].endPoint();
        bool isClosed = distanceSquared(end, chainStart) <= toleranceSquared;
        // The first steps search around the first curve's ends; every later one
        // around the other end of the curve just taken, whose place the grid knows.
        EndGrid::Hit hit;
        bool more = !isClosed && grid.nearest(end, hit);
        while (more) {
            const size_t i = hit.end / 2;
            grid.removeCurve(i);
            chain.push_back({ i, (hit.end % 2) == 1 }); // met at its end: run it backwards
            end = grid.otherPoint(hit);
            isClosed = distanceSquared(end, chainStart) <= toleranceSquared;
            more = !isClosed && grid.nearestToOther(hit, hit);
        }
        Point2D start = chainStart;
        more = !isClosed && grid.nearest(start, hit);
        while (more) {
            const size_t i = hit.end / 2;
            grid.removeCurve(i);
            chain.push_front({ i, (hit.end % 2) == 0 }); // its start meets ours: run it backwards
            start = grid.otherPoint(hit);
            isClosed = distanceSquared(start, end) <= toleranceSquared;
            more = !isClosed && grid.nearestToOther(hit, hit);
        }
        chains.emplace_back(chain.begin(), chain.end());
    }
    return chains;
}

std::vector<CompositeCurve2D> chainCurves(std::span<const VariantCurve2D> curves, double toleranceSquared)
{
    std::vector<CompositeCurve2D> result;
    for (const ChainLinks& links : chainCurveLinks(curves, toleranceSquared)) {
        CompositeCurve2D chain;
        chain.reserve(links.size());
        for (size_t k = 0; k < links.size(); ++k) {
            if (k + kChainingPrefetch < links.size())
                __builtin_prefetch(&curves[links[k + kChainingPrefetch].index]);
            const ChainLink& l = links[k];
            chain.append(l.reversed ? curves[l.index].reversed() : curves[l.index]);
        }
        result.push_back(std::move(chain));
    }
    return result;
}

} // namespace Tqn
