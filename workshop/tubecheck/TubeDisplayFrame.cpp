#include "workshop/tubecheck/TubeDisplayFrame.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "base/Numbers.h"
#include "workshop/tubecheck/TubeCheckSupport.h"

namespace TubeCheck {

namespace {

// Points nearer than this (squared) are one point.
constexpr double kSamePointSquared = 0.001;
// Picks reach this far from the pointer, in pixels.
constexpr double kPickPixels = 20.0;

Ulv::Vec3 applyPoint(const Ulv::Trf3& t, const Ulv::Vec3& p)
{
    return t * worldPoint(p.x, p.y, p.z);
}

Ulv::Vec3 applyDirection(const Ulv::Trf3& t, const Ulv::Vec3& d)
{
    Ulv::Vec3 v = t * Ulv::Vec3(d.x, d.y, d.z, true);
    v.isDerivative = false;
    return v;
}

// a after b: (a * b)(p) = a(b(p)).
Ulv::Trf3 compose(const Ulv::Trf3& a, const Ulv::Trf3& b)
{
    Ulv::Trf3 r = a;
    r *= b;
    return r;
}

Ulv::Trf3 inverseOf(const Ulv::Trf3& t)
{
    Ulv::Trf3 inv;
    if (!t.invert(inv))
        return Ulv::Trf3();
    return inv;
}

double firstRowLength(const Ulv::Trf3& t)
{
    return std::sqrt(t.m[0][0] * t.m[0][0] + t.m[0][1] * t.m[0][1] + t.m[0][2] * t.m[0][2]);
}

Ulv::Trf3 translation(const Ulv::Vec3& v)
{
    return Ulv::Trf3(1, 0, 0, v.x, 0, 1, 0, v.y, 0, 0, 1, v.z);
}

constexpr size_t kHugePage = size_t(2) << 20;

// Room for n elements in a table that a large file fills: the system is asked to back it with
// huge pages, so that filling it takes a page fault per 2 MB instead of per 4 kB and reading it
// at random misses the address cache less (on a 10 MB file the page faults of the pieces, the
// points and the merge table took about a fifth of the whole import). A huge page more is
// reserved, so that aligned huge pages cover what is used; the untouched rest costs address
// space only. Small tables, and systems without the advice, reserve plainly.
template <class T> void reserveLarge(std::vector<T>& v, size_t n)
{
    if (n * sizeof(T) < kHugePage || v.capacity() >= n) {
        v.reserve(n);
        return;
    }
    v.reserve(n + kHugePage / sizeof(T));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const auto start = reinterpret_cast<uintptr_t>(v.data());
    const uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (start + v.capacity() * sizeof(T)) & ~(kHugePage - 1);
    // Advice only: where it is refused the table is filled in small pages as before.
    if (end > begin)
        (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

// The ends of the pieces, merged within the same-point distance, so that a rebuild costs the
// number of ends and not its square. Cells are 32 times that distance wide: a point nearer than
// it to a new one lies in the new point's cell or, where the new point is within that distance
// of a face of its cell, in the neighbour across that face; so a new point looks at its own cell
// (where a shared end is found at once) and mostly at no other.
//
// A large file's ends are mostly new points in cells of their own, and the table is many times
// the cache: what a merge costs is the memory it reads at random and the memory it takes. So
// the cells live in a table of open addressing of 32-bit slots, each the cell's newest point
// and a tag of the cell's hash, and a probe past other cells reads the slot alone; a point's
// cell is worked out again from its coordinates instead of being kept, and the points of one
// cell are chained through one number per point.
class PointMerger {
public:
    // expected: about how many ends there are, which is the most points there can be.
    PointMerger(std::vector<Ulv::Vec3>& points, size_t expected)
        : m_points(points)
    {
        size_t capacity = 16;
        while (capacity < expected)
            capacity *= 2;
        reserveLarge(m_slots, capacity);
        m_slots.assign(capacity, kEmpty);
        reserveLarge(m_next, expected);
        reserveLarge(m_points, expected);
    }

    struct Cell {
        int64_t x, y, z;
        bool operator==(const Cell&) const = default;
    };
    // An end with its cell and the neighbours within reach, worked out once for both the
    // prefetch and the add.
    struct End {
        Ulv::Vec3 point;
        Cell cell {};
        int64_t side[3] = {};
        uint64_t hash = 0; // of the cell
        int neighbours = 0;
        bool finite = false;
    };

    // Fills the end in place (ends live in a ring of the caller's and are not copied).
    static void setEnd(End& end, const Ulv::Vec3& p)
    {
        end.point = p;
        end.neighbours = 0;
        end.finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        if (end.finite) {
            end.cell = cellOf(p, end.side, end.neighbours);
            end.hash = hashOf(end.cell);
        }
    }

    // Asks for the slots a later add of the end reads, so that they are in cache by then.
    void prefetch(const End& end) const
    {
        if (!end.finite)
            return;
        const size_t mask = m_slots.size() - 1;
        // Every subset of the axes with a neighbour, the cell itself (no axis) last.
        for (int k = end.neighbours; k != 0; k = (k - 1) & end.neighbours)
            __builtin_prefetch(&m_slots[static_cast<size_t>(hashOf(neighbourOf(end, k))) & mask]);
        __builtin_prefetch(&m_slots[static_cast<size_t>(end.hash) & mask]);
    }

    void add(const End& end)
    {
        if (!end.finite)
            return;
        const Ulv::Vec3& p = end.point;
        // A piece mostly starts where one of the last ones ended: those few points first.
        for (size_t i = m_points.size(); i > 0 && i + kRecent > m_points.size(); --i) {
            if (isNear(m_points[i - 1], p))
                return;
        }
        const auto near = [&](size_t slot) {
            for (int32_t e = pointOf(m_slots[slot]); e >= 0; e = m_next[static_cast<size_t>(e)]) {
                if (isNear(m_points[static_cast<size_t>(e)], p))
                    return true;
            }
            return false;
        };
        for (int k = end.neighbours; k != 0; k = (k - 1) & end.neighbours) {
            const Cell c = neighbourOf(end, k);
            if (near(find(c, hashOf(c))))
                return;
        }
        // The cell's own slot is where a new point goes.
        const size_t own = find(end.cell, end.hash);
        if (near(own))
            return;
        insert(end.cell, end.hash, own, static_cast<int32_t>(m_points.size()));
        m_points.push_back(worldPoint(p.x, p.y, p.z));
    }

private:
    // How many of the newest points an end is compared with before the table is asked.
    static constexpr size_t kRecent = 4;
    static inline const double kCell = 32.0 * std::sqrt(kSamePointSquared);
    static inline const double kPerCell = 1.0 / kCell;
    // The same-point distance as a part of a cell, with room for rounding.
    static constexpr double kReach = 1.0 / 32.0 + 1e-9;
    // Far-away coordinates share the outermost cells; they are still compared exactly.
    static constexpr double kFarCell = 1e15;
    // A slot: the point's number plus one in the low bits (0 for an empty slot), the tag above.
    // Two ends a piece and at most kMaxGeometry pieces fit in the low bits.
    static constexpr int kPointBits = 22;
    static_assert((uint64_t(1) << kPointBits) > 2 * TubeDisplayFrame::kMaxGeometry + 1);
    static constexpr uint32_t kPointMask = (uint32_t(1) << kPointBits) - 1;
    static constexpr uint32_t kEmpty = 0;

    static int32_t pointOf(uint32_t slot) { return static_cast<int32_t>(slot & kPointMask) - 1; }
    static uint32_t tagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32) & ~kPointMask; }

    // The cell of a point and, per axis, the side whose neighbour is within reach (-1, 0, 1),
    // with a bit per axis that has one. A stored point's cell comes out the same every time.
    static Cell cellOf(const Ulv::Vec3& p, int64_t* side, int& neighbours)
    {
        int64_t cell[3];
        const double v[3] = { p.x, p.y, p.z };
        for (int a = 0; a < 3; ++a) {
            const double scaled = v[a] * kPerCell;
            // The floor of the number kept within the far cells, by truncation (the library's
            // floor is a call on the baseline instruction set, and this runs for every end).
            const double kept = std::clamp(scaled, -kFarCell, kFarCell);
            int64_t whole = static_cast<int64_t>(kept);
            whole -= static_cast<double>(whole) > kept ? 1 : 0;
            const double c = static_cast<double>(whole);
            cell[a] = whole;
            const double inside = scaled - c;
            side[a] = inside < kReach ? -1 : (inside > 1.0 - kReach ? 1 : 0);
            if (side[a] != 0)
                neighbours |= 1 << a;
        }
        return { cell[0], cell[1], cell[2] };
    }
    Cell cellOfPoint(int32_t point) const
    {
        int64_t side[3];
        int neighbours = 0;
        return cellOf(m_points[static_cast<size_t>(point)], side, neighbours);
    }

    // Vec3::squaredDistance's sum, inline: it runs for every end met.
    static bool isNear(const Ulv::Vec3& a, const Ulv::Vec3& b)
    {
        const double dx = a.x - b.x;
        const double dy = a.y - b.y;
        const double dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz < kSamePointSquared;
    }

    static Cell neighbourOf(const End& end, int k)
    {
        return { end.cell.x + ((k & 1) ? end.side[0] : 0), end.cell.y + ((k & 2) ? end.side[1] : 0),
            end.cell.z + ((k & 4) ? end.side[2] : 0) };
    }

    static uint64_t hashOf(const Cell& c)
    {
        uint64_t h = static_cast<uint64_t>(c.x) * 0x9E3779B97F4A7C15ULL;
        h ^= static_cast<uint64_t>(c.y) * 0xC2B2AE3D27D4EB4FULL + (h >> 29);
        h ^= static_cast<uint64_t>(c.z) * 0x165667B19E3779F9ULL + (h >> 32);
        return h ^ (h >> 31);
    }

    // The slot of the cell, or the empty slot where it would go.
    size_t find(const Cell& c, uint64_t hash) const
    {
        const uint32_t tag = tagOf(hash);
        const size_t mask = m_slots.size() - 1;
        for (size_t s = static_cast<size_t>(hash) & mask;; s = (s + 1) & mask) {
            const uint32_t slot = m_slots[s];
            if (slot == kEmpty || ((slot & ~kPointMask) == tag && cellOfPoint(pointOf(slot)) == c))
                return s;
        }
    }

    // at: the cell's slot, as its look-up found it.
    void insert(const Cell& c, uint64_t hash, size_t at, int32_t point)
    {
        // At most half full, counting points (a cell holds one or more).
        if (2 * (m_next.size() + 1) > m_slots.size()) {
            grow();
            at = find(c, hash);
        }
        uint32_t& slot = m_slots[at];
        // Chained in front of the cell's newest point: the slot names the newest.
        m_next.push_back(pointOf(slot));
        slot = tagOf(hash) | static_cast<uint32_t>(point + 1);
    }

    void grow()
    {
        std::vector<uint32_t> old = std::move(m_slots);
        m_slots.assign(old.size() * 2, kEmpty);
        const size_t mask = m_slots.size() - 1;
        for (const uint32_t slot : old) {
            if (slot == kEmpty)
                continue;
            size_t s = static_cast<size_t>(hashOf(cellOfPoint(pointOf(slot)))) & mask;
            while (m_slots[s] != kEmpty)
                s = (s + 1) & mask;
            m_slots[s] = slot;
        }
    }

    std::vector<Ulv::Vec3>& m_points;
    std::vector<uint32_t> m_slots;
    // Per point, the next (older) point of its cell; -1 at the end.
    std::vector<int32_t> m_next;
};

} // namespace

Ulv::Vec3 TubeArc::endPoint() const
{
    const Ulv::Vec3 r = start - centre;
    return centre + r * std::cos(sweep) + axis.cross(r) * std::sin(sweep);
}

TubeDisplayFrame::TubeDisplayFrame(QWidget* parent)
    : QFrame(parent)
{
    setCursor(Qt::PointingHandCursor);
}

TubeDisplayFrame::~TubeDisplayFrame() = default;

void TubeDisplayFrame::clearGeometry()
{
    m_lines.clear();
    m_arcs.clear();
    m_arcOrder.clear();
    m_points.clear();
    m_selectionOrder.clear();
    m_selected.clear();
}

bool TubeDisplayFrame::addLine(const Ulv::Vec3& start, const Ulv::Vec3& end)
{
    if (geometryCount() >= m_geometryLimit)
        return false;
    m_lines.push_back({ start, end });
    m_arcOrder.push_back(false);
    return true;
}

void TubeDisplayFrame::reserveGeometry(size_t pieces)
{
    const size_t n = std::min(pieces, m_geometryLimit);
    reserveLarge(m_lines, n);
    reserveLarge(m_arcs, n);
    m_arcOrder.reserve(std::min(2 * n, m_geometryLimit));
}

bool TubeDisplayFrame::addArc(const TubeArc& arc)
{
    if (geometryCount() >= m_geometryLimit)
        return false;
    m_arcs.push_back(arc);
    m_arcOrder.push_back(true);
    return true;
}

void TubeDisplayFrame::rebuild()
{
    m_points.clear();
    m_selectionOrder.clear();
    {
        // Room for every end at once: the points and the table never move while they fill.
        PointMerger merger(m_points, 2 * (m_lines.size() + m_arcs.size()) + 1);
        // In the order the pieces came: a piece mostly starts where the one before it ended,
        // so that end is looked up while its slot is still in cache. Each end waits a few
        // ends in a ring while its slots are fetched.
        constexpr size_t kAhead = 16;
        PointMerger::End ring[kAhead];
        size_t produced = 0;
        size_t consumed = 0;
        const auto produce = [&](const Ulv::Vec3& point) {
            if (produced - consumed == kAhead)
                merger.add(ring[consumed++ % kAhead]);
            PointMerger::End& end = ring[produced++ % kAhead];
            PointMerger::setEnd(end, point);
            merger.prefetch(end);
        };
        size_t line = 0;
        size_t arc = 0;
        for (const bool isArc : m_arcOrder) {
            if (isArc) {
                const TubeArc& a = m_arcs[arc++];
                produce(a.start);
                produce(a.endPoint());
            }
            else {
                const TubeLine& l = m_lines[line++];
                produce(l.start);
                produce(l.end);
            }
        }
        while (consumed < produced)
            merger.add(ring[consumed++ % kAhead]);
    }
    m_selected.assign(m_points.size(), false);
    constexpr double big = std::numeric_limits<double>::max();
    m_boundsMin = worldPoint(big, big, big);
    m_boundsMax = worldPoint(-big, -big, -big);
    for (const Ulv::Vec3& p : m_points) {
        m_boundsMin
            = worldPoint(std::min(m_boundsMin.x, p.x), std::min(m_boundsMin.y, p.y), std::min(m_boundsMin.z, p.z));
        m_boundsMax
            = worldPoint(std::max(m_boundsMax.x, p.x), std::max(m_boundsMax.y, p.y), std::max(m_boundsMax.z, p.z));
    }
    m_view = Ulv::Trf3();
    if ((m_lines.empty() && m_arcs.empty()) || m_points.empty()) {
        update();
        return;
    }
    const double extent
        = std::max({ m_boundsMax.x - m_boundsMin.x, m_boundsMax.y - m_boundsMin.y, m_boundsMax.z - m_boundsMin.z });
    // A box of one point has no extent: it is shown at the largest scale.
    const double s = extent > 0.0 ? std::clamp(0.98 / extent, kMinScale, kMaxScale) : kMaxScale;
    const Ulv::Vec3 m = (m_boundsMin + m_boundsMax) / 2.0;
    m_view = Ulv::Trf3(s, 0, 0, 0.49 - s * m.x, 0, s, 0, 0.49 - s * m.y, 0, 0, s, 0.49 - s * m.z);
    update();
}

void TubeDisplayFrame::setMode(Mode mode)
{
    m_mode = mode;
    switch (mode) {
    case SelectMode:
        setCursor(Qt::PointingHandCursor);
        break;
    case PanMode:
        setCursor(Qt::SizeAllCursor);
        break;
    case ZoomMode:
        setCursor(Qt::SizeVerCursor);
        break;
    case RotateMode:
        setCursor(Qt::CrossCursor);
        break;
    }
}

void TubeDisplayFrame::setOrderedSelection(bool ordered)
{
    m_orderedSelection = ordered;
    update();
}

void TubeDisplayFrame::setPairLabels(bool pairs)
{
    m_pairLabels = pairs;
    update();
}

void TubeDisplayFrame::selectAll()
{
    m_selected.assign(m_points.size(), true);
    m_selectionOrder.resize(m_points.size());
    for (size_t i = 0; i < m_selectionOrder.size(); ++i)
        m_selectionOrder[i] = static_cast<int32_t>(i);
    update();
}

void TubeDisplayFrame::clearSelection()
{
    m_selectionOrder.clear();
    m_selected.assign(m_points.size(), false);
    update();
}

void TubeDisplayFrame::reverseSelection()
{
    std::reverse(m_selectionOrder.begin(), m_selectionOrder.end());
    update();
}

bool TubeDisplayFrame::selectPoint(const Ulv::Vec3& p)
{
    for (size_t i = 0; i < m_points.size(); ++i) {
        if (m_points[i].squaredDistance(p) < 1e-6) {
            if (m_selected[i])
                return false;
            m_selected[i] = true;
            m_selectionOrder.push_back(static_cast<int32_t>(i));
            update();
            return true;
        }
    }
    return false;
}

std::vector<Ulv::Vec3> TubeDisplayFrame::selectedPoints() const
{
    std::vector<Ulv::Vec3> result;
    if (m_orderedSelection) {
        for (int32_t i : m_selectionOrder)
            result.push_back(m_points[static_cast<size_t>(i)]);
        return result;
    }
    for (size_t i = 0; i < m_points.size(); ++i) {
        if (m_selected[i])
            result.push_back(m_points[i]);
    }
    return result;
}

void TubeDisplayFrame::setViewTransform(const Ulv::Trf3& view)
{
    m_view = view;
    update();
}

QStringList TubeDisplayFrame::selectionLabels() const
{
    QStringList labels;
    const int n = static_cast<int>(m_selectionOrder.size());
    for (int j = 0; j < n; ++j) {
        if (m_pairLabels)
            labels << QStringLiteral("%1%2").arg(j / 2 + 1).arg(j % 2 == 0 ? QLatin1Char('a') : QLatin1Char('b'));
        else if (j == 0)
            labels << QStringLiteral("1a");
        else if (j == n - 1)
            labels << QStringLiteral("%1b").arg(j);
        else
            labels << QStringLiteral("%1b=%2a").arg(j).arg(j + 1);
    }
    return labels;
}

// ---------------------------------------------------------------- view and pixels

double TubeDisplayFrame::pixelScale() const
{
    const QRect r = contentsRect();
    return std::max(1, std::min(r.width(), r.height()));
}

QPointF TubeDisplayFrame::pixelOffset() const
{
    const QRect r = contentsRect();
    const int c = static_cast<int>(pixelScale());
    return QPointF(r.left() + (r.width() - c + 1) / 2, r.top() + (r.height() - c + 1) / 2);
}

QPointF TubeDisplayFrame::pixelOf(const Ulv::Vec3& world) const
{
    const Ulv::Vec3 v = applyPoint(m_view, world);
    const double c = pixelScale();
    return QPointF(v.x * c, v.y * c) + pixelOffset();
}

Ulv::Vec3 TubeDisplayFrame::viewAt(const QPointF& pos) const
{
    const QRect r = contentsRect();
    const double c = pixelScale();
    return worldPoint(
        (pos.x() - r.left() - (r.width() - c) / 2.0) / c, (pos.y() - r.top() - (r.height() - c) / 2.0) / c, 0.0);
}

Ulv::Vec3 TubeDisplayFrame::worldAt(const QPointF& pos) const
{
    return applyPoint(inverseOf(m_view), viewAt(pos));
}

Ulv::Trf3 TubeDisplayFrame::zoomed(const Ulv::Trf3& base, int steps, const Ulv::Vec3& about) const
{
    double f = std::pow(1.01, steps);
    const double scale = firstRowLength(base);
    if (scale * f < kMinScale)
        f = kMinScale / scale;
    else if (scale * f > kMaxScale)
        f = kMaxScale / scale;
    const Ulv::Trf3 z(f, 0, 0, (1 - f) * about.x, 0, f, 0, (1 - f) * about.y, 0, 0, f, (1 - f) * about.z);
    return compose(base, z);
}

// ---------------------------------------------------------------- mouse

void TubeDisplayFrame::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    m_moved = false;
    m_pressPos = event->position().toPoint();
    if (m_mode != SelectMode)
        m_pressView = m_view;
}

void TubeDisplayFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    const QPoint pos = event->position().toPoint();
    const double c = pixelScale();
    switch (m_mode) {
    case ZoomMode: {
        const Ulv::Vec3 q = applyPoint(inverseOf(m_pressView), viewAt(m_pressPos));
        m_view = zoomed(m_pressView, pos.y() - m_pressPos.y(), q);
        break;
    }
    case PanMode: {
        m_view = m_pressView;
        m_view.m[0][3] += (pos.x() - m_pressPos.x()) / c;
        m_view.m[1][3] += (pos.y() - m_pressPos.y()) / c;
        break;
    }
    case RotateMode: {
        double a = (m_pressPos.y() - pos.y()) * std::numbers::pi / std::max(1, height());
        double b = (pos.x() - m_pressPos.x()) * std::numbers::pi / std::max(1, width());
        if (event->modifiers() & Qt::ShiftModifier) {
            a /= 20.0;
            b /= 20.0;
        }
        const Ulv::Trf3 rx(1, 0, 0, 0, 0, std::cos(a), -std::sin(a), 0, 0, std::sin(a), std::cos(a), 0);
        const Ulv::Trf3 ry(std::cos(b), 0, std::sin(b), 0, 0, 1, 0, 0, -std::sin(b), 0, std::cos(b), 0);
        const Ulv::Vec3 centre = applyPoint(m_pressView, (m_boundsMin + m_boundsMax) / 2.0);
        const Ulv::Trf3 turn = compose(
            translation(centre), compose(compose(ry, rx), translation(worldPoint(-centre.x, -centre.y, -centre.z))));
        m_view = compose(turn, m_pressView);
        break;
    }
    case SelectMode: {
        const int threshold = QApplication::startDragDistance();
        if (std::abs(pos.x() - m_pressPos.x()) > threshold || std::abs(pos.y() - m_pressPos.y()) > threshold)
            m_moved = true;
        break;
    }
    }
    update();
}

void TubeDisplayFrame::mouseReleaseEvent(QMouseEvent*)
{
    if (m_mode == SelectMode && m_pressed && !m_moved)
        pick(m_pressPos);
    m_pressed = false;
    update();
}

void TubeDisplayFrame::wheelEvent(QWheelEvent* event)
{
    const int steps = event->angleDelta().y() / 5;
    const Ulv::Vec3 q = worldAt(event->position());
    m_view = zoomed(m_view, steps, q);
    m_pressView = zoomed(m_pressView, steps, q);
    event->accept();
    update();
}

void TubeDisplayFrame::pick(const QPoint& pos)
{
    const Ulv::Trf3 inverse = inverseOf(m_view);
    const Ulv::Vec3 v0 = viewAt(pos);
    const Ulv::Vec3 origin = applyPoint(inverse, v0);
    const Ulv::Vec3 d = unitVector(applyPoint(inverse, worldPoint(v0.x, v0.y, 1.0)) - origin);
    const double tol = kPickPixels / pixelScale() * firstRowLength(inverse);
    const double tolSquared = tol * tol;
    int64_t best = -1;
    double bestSquared = tolSquared;
    for (size_t i = 0; i < m_points.size(); ++i) {
        const Ulv::Vec3 w = d.cross(m_points[i] - origin);
        const double squared = w.dot(w);
        if (squared < bestSquared) {
            bestSquared = squared;
            best = static_cast<int64_t>(i);
        }
    }
    if (best < 0)
        return;
    const auto index = static_cast<int32_t>(best);
    if (m_selected[static_cast<size_t>(best)]) {
        m_selectionOrder.erase(std::find(m_selectionOrder.begin(), m_selectionOrder.end(), index));
        m_selected[static_cast<size_t>(best)] = false;
    }
    else {
        m_selectionOrder.push_back(index);
        m_selected[static_cast<size_t>(best)] = true;
    }
}

// ---------------------------------------------------------------- painting

void TubeDisplayFrame::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect contents = contentsRect();
    painter.fillRect(contents, Qt::white);
    painter.setClipRect(contents);
    const double c = pixelScale();
    const QPointF offset = pixelOffset();
    painter.setTransform(QTransform(c, 0, 0, c, offset.x(), offset.y()));
    QPen black(Qt::black);
    black.setWidth(0);
    painter.setPen(black);
    auto flat = [](const Ulv::Vec3& v) { return QPointF(v.x, v.y); };
    for (const TubeLine& l : m_lines) {
        const Ulv::Vec3 a = applyPoint(m_view, l.start);
        const Ulv::Vec3 b = applyPoint(m_view, l.end);
        if (Ulv::exactlyEqual(a.x, b.x) && Ulv::exactlyEqual(a.y, b.y))
            painter.drawPoint(flat(a));
        else
            painter.drawLine(flat(a), flat(b));
    }
    for (const TubeArc& arc : m_arcs) {
        TubeArc v;
        v.start = applyPoint(m_view, arc.start);
        v.centre = applyPoint(m_view, arc.centre);
        v.axis = unitVector(applyDirection(m_view, arc.axis));
        v.sweep = arc.sweep;
        const double r = (v.start - v.centre).length() * c;
        if (!(r > std::sqrt(2.0))) {
            const Ulv::Vec3 e = v.endPoint();
            if (flat(v.start) == flat(e))
                painter.drawPoint(flat(e));
            else
                painter.drawLine(flat(v.start), flat(e));
            continue;
        }
        const double step = std::acos(1.0 - 2.0 / (r * r));
        const double chords = std::ceil(v.sweep / step);
        const int n = std::isfinite(chords) ? static_cast<int>(std::clamp(chords, 1.0, double(kMaxArcChords))) : 1;
        const Ulv::Vec3 radial = v.start - v.centre;
        const Ulv::Vec3 side = v.axis.cross(radial);
        QPointF previous = flat(v.start);
        for (int i = 1; i <= n; ++i) {
            const double t = i * v.sweep / n;
            const QPointF next = flat(v.centre + radial * std::cos(t) + side * std::sin(t));
            painter.drawLine(previous, next);
            previous = next;
        }
    }
    painter.resetTransform();
    QPen red(Qt::red);
    red.setWidth(2);
    painter.setPen(red);
    for (size_t i = 0; i < m_points.size(); ++i) {
        const QPointF p = pixelOf(m_points[i]);
        painter.fillRect(QRectF(p - QPointF(3, 3), QSizeF(6, 6)), Qt::black);
        if (!m_orderedSelection && m_selected[i])
            painter.drawEllipse(QRectF(p - QPointF(5, 5), QSizeF(10, 10)));
    }
    if (m_orderedSelection) {
        const QStringList labels = selectionLabels();
        for (size_t j = 0; j < m_selectionOrder.size(); ++j) {
            const QPointF p = pixelOf(m_points[static_cast<size_t>(m_selectionOrder[j])]);
            painter.drawText(p + QPointF(-15, -5), labels[static_cast<int>(j)]);
        }
    }
}

} // namespace TubeCheck
