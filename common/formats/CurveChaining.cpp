#include "formats/CurveChaining.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>

namespace Tqn {

namespace {

// End e of curve i is 2i + e (0 start, 1 end). The ends are sorted once by
// the Morton code of their grid cell (a linear radix sort), each stored with
// its own point and the point of the curve's other end. A walk along a chain
// moves to neighbouring cells, whose ends lie close together in that order,
// so it reads memory that is mostly in cache even when the input is shuffled.
// A cell is found by binary search over the distinct codes; used curves are
// only marked, so the grid never changes after it is built.
class EndGrid {
public:
    struct Hit {
        size_t end = 0;
        Point2D other; // the other end of that curve
    };

    EndGrid(std::span<const VariantCurve2D> curves, double toleranceSquared)
        : m_tolSq(toleranceSquared)
        , m_tol(std::sqrt(std::max(toleranceSquared, 0.0)))
        , m_cell(std::max(16.0 * m_tol, 1e-9))
        , m_removed(curves.size(), 0)
    {
        std::vector<SortedEnd> ends;
        std::vector<Keyed> keyed;
        ends.reserve(curves.size() * 2);
        keyed.reserve(curves.size() * 2);
        for (size_t i = 0; i < curves.size(); ++i) {
            if (!curves[i].isFinite())
                continue;
            const Point2D a = curves[i].start;
            const Point2D b = curves[i].endPoint();
            // A curve closed on itself (a full circle) is a contour of its own.
            if (!b.isFinite() || distanceSquared(a, b) <= m_tolSq)
                continue;
            keyed.push_back({ keyOf(a), ends.size() });
            ends.push_back({ 2 * i, a, b });
            keyed.push_back({ keyOf(b), ends.size() });
            ends.push_back({ 2 * i + 1, b, a });
        }
        // Only the small (code, index) pairs move while sorting.
        radixSort(keyed);
        m_ends.resize(keyed.size());
        for (size_t k = 0; k < keyed.size(); ++k) {
            if (k == 0 || keyed[k].key != keyed[k - 1].key) {
                m_keys.push_back(keyed[k].key);
                m_runs.push_back(k);
            }
            m_ends[k] = ends[keyed[k].index];
        }
        m_runs.push_back(keyed.size());
        buildCellTable();
    }

    // The lowest-numbered end of a free curve near p.
    bool nearest(Point2D p, Hit& hit) const
    {
        if (!p.isFinite())
            return false;
        // Cells are wider than the tolerance: mostly one cell holds every
        // candidate, at most four do.
        const int64_t x0 = coordinate(p.x - m_tol), x1 = coordinate(p.x + m_tol);
        const int64_t y0 = coordinate(p.y - m_tol), y1 = coordinate(p.y + m_tol);
        bool found = false;
        for (int64_t cx = x0; cx <= x1; ++cx) {
            for (int64_t cy = y0; cy <= y1; ++cy) {
                size_t run = 0;
                if (!findCell(morton(cx, cy), run))
                    continue;
                for (size_t k = m_runs[run]; k < m_runs[run + 1]; ++k) {
                    const SortedEnd& s = m_ends[k];
                    if (found && s.end >= hit.end)
                        break; // sorted by end within a code
                    if (!m_removed[s.end / 2] && distanceSquared(s.point, p) <= m_tolSq) {
                        hit = { s.end, s.other };
                        found = true;
                        break;
                    }
                }
            }
        }
        return found;
    }

    void removeCurve(size_t i) { m_removed[i] = 1; }

private:
    struct SortedEnd {
        size_t end = 0;
        Point2D point;
        Point2D other;
    };
    struct Keyed {
        uint64_t key;
        size_t index;
    };

    // Stable LSD radix sort on the key, 11 bits a pass: equal keys keep the
    // order of their end numbers, in which they were added.
    static void radixSort(std::vector<Keyed>& v)
    {
        constexpr int kBits = 11;
        constexpr size_t kBuckets = size_t { 1 } << kBits;
        uint64_t all = 0;
        for (const Keyed& k : v)
            all |= k.key;
        std::vector<Keyed> tmp(v.size());
        std::vector<size_t> count(kBuckets);
        for (int shift = 0; shift < 64 && (all >> shift) != 0; shift += kBits) {
            std::fill(count.begin(), count.end(), 0);
            for (const Keyed& k : v)
                ++count[(k.key >> shift) & (kBuckets - 1)];
            size_t sum = 0;
            for (size_t& c : count) {
                const size_t n = c;
                c = sum;
                sum += n;
            }
            for (const Keyed& k : v)
                tmp[count[(k.key >> shift) & (kBuckets - 1)]++] = k;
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
            size_t slot = slotOf(m_keys[run]);
            while (m_cells[slot] != 0)
                slot = (slot + 1) & (m_cells.size() - 1);
            m_cells[slot] = run + 1;
        }
    }
    size_t slotOf(uint64_t key) const
    {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - m_cellBits));
    }
    bool findCell(uint64_t key, size_t& run) const
    {
        for (size_t slot = slotOf(key);; slot = (slot + 1) & (m_cells.size() - 1)) {
            const size_t entry = m_cells[slot];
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
        const double f = std::floor(v / m_cell);
        return static_cast<int64_t>(std::clamp(f, -4e18, 4e18));
    }
    uint64_t keyOf(Point2D p) const { return morton(coordinate(p.x), coordinate(p.y)); }

    double m_tolSq;
    double m_tol;
    double m_cell;
    std::vector<char> m_removed;
    std::vector<SortedEnd> m_ends;
    std::vector<uint64_t> m_keys;
    std::vector<size_t> m_runs;
    // Run number + 1 of each code by its hash slot; 0 marks an empty slot (at least half are).
    std::vector<size_t> m_cells;
    int m_cellBits = 4;
};

} // namespace

std::vector<ChainLinks> chainCurveLinks(std::span<const VariantCurve2D> curves, double toleranceSquared)
{
    EndGrid grid(curves, toleranceSquared);
    std::vector<char> used(curves.size(), 0);
    std::vector<ChainLinks> chains;
    std::deque<ChainLink> chain;
    for (size_t first = 0; first < curves.size(); ++first) {
        if (used[first])
            continue;
        used[first] = 1;
        grid.removeCurve(first);
        chain.assign(1, ChainLink { first, false });
        const Point2D chainStart = curves[first].start;
        Point2D end = curves[first].endPoint();
        bool isClosed = distanceSquared(end, chainStart) <= toleranceSquared;
        EndGrid::Hit hit;
        while (!isClosed && grid.nearest(end, hit)) {
            const size_t i = hit.end / 2;
            used[i] = 1;
            grid.removeCurve(i);
            chain.push_back({ i, (hit.end % 2) == 1 }); // met at its end: run it backwards
            end = hit.other;
            isClosed = distanceSquared(end, chainStart) <= toleranceSquared;
        }
        Point2D start = chainStart;
        while (!isClosed && grid.nearest(start, hit)) {
            const size_t i = hit.end / 2;
            used[i] = 1;
            grid.removeCurve(i);
            chain.push_front({ i, (hit.end % 2) == 0 }); // its start meets ours: run it backwards
            start = hit.other;
            isClosed = distanceSquared(start, end) <= toleranceSquared;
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
        for (const ChainLink& l : links)
            chain.append(l.reversed ? curves[l.index].reversed() : curves[l.index]);
        result.push_back(std::move(chain));
    }
    return result;
}

} // namespace Tqn
