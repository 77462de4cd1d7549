#include "workshop/tubecheck/TubeDisplayFrame.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>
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

// The ends of the pieces, merged within the same-point distance, so that a rebuild costs the
// number of ends and not its square. Cells are eight times that distance wide: a point nearer
// than it to a new one lies in the new point's cell or, where the new point is within that
// distance of a face of its cell, in the neighbour across that face; so a new point looks at its
// own cell (where a shared end is found at once) and mostly at no other. The cells live in a
// table of open addressing over one array of entries, the points of one cell chained.
class PointMerger {
public:
    PointMerger(std::vector<Ulv::Vec3>& points, size_t expected)
        : m_points(points)
    {
        size_t capacity = 16;
        while (capacity < 2 * expected)
            capacity *= 2;
        m_slots.assign(capacity, -1);
        m_entries.reserve(expected);
        m_points.reserve(expected);
    }

    void add(const Ulv::Vec3& p)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return;
        int64_t cell[3];
        int64_t side[3];
        int neighbours = 0;
        const double v[3] = { p.x, p.y, p.z };
        for (int a = 0; a < 3; ++a) {
            const double scaled = v[a] / kCell;
            const double c = std::clamp(std::floor(scaled), -kFarCell, kFarCell);
            cell[a] = static_cast<int64_t>(c);
            const double inside = scaled - c;
            side[a] = inside < kReach ? -1 : (inside > 1.0 - kReach ? 1 : 0);
            if (side[a] != 0)
                neighbours |= 1 << a;
        }
        for (int k = 0; k < 8; ++k) {
            if ((k & ~neighbours) != 0)
                continue;
            const Cell c { cell[0] + ((k & 1) ? side[0] : 0), cell[1] + ((k & 2) ? side[1] : 0),
                cell[2] + ((k & 4) ? side[2] : 0) };
            for (int32_t e = first(c); e >= 0; e = m_entries[static_cast<size_t>(e)].next) {
                if (m_points[static_cast<size_t>(m_entries[static_cast<size_t>(e)].point)].squaredDistance(p)
                    < kSamePointSquared)
                    return;
            }
        }
        insert({ cell[0], cell[1], cell[2] }, static_cast<int32_t>(m_points.size()));
        m_points.push_back(worldPoint(p.x, p.y, p.z));
    }

private:
    struct Cell {
        int64_t x, y, z;
        bool operator==(const Cell&) const = default;
    };
    struct Entry {
        Cell cell;
        int32_t point;
        int32_t next; // the next point of the same cell, -1 at the end
    };

    static inline const double kCell = 8.0 * std::sqrt(kSamePointSquared);
    // The same-point distance as a part of a cell, with room for rounding.
    static constexpr double kReach = 1.0 / 8.0 + 1e-9;
    // Far-away coordinates share the outermost cells; they are still compared exactly.
    static constexpr double kFarCell = 1e15;

    size_t slotOf(const Cell& c) const
    {
        uint64_t h = static_cast<uint64_t>(c.x) * 0x9E3779B97F4A7C15ULL;
        h ^= static_cast<uint64_t>(c.y) * 0xC2B2AE3D27D4EB4FULL + (h >> 29);
        h ^= static_cast<uint64_t>(c.z) * 0x165667B19E3779F9ULL + (h >> 32);
        return static_cast<size_t>(h ^ (h >> 31)) & (m_slots.size() - 1);
    }

    // The cell's first entry, -1 when it holds no point.
    int32_t first(const Cell& c) const
    {
        for (size_t s = slotOf(c);; s = (s + 1) & (m_slots.size() - 1)) {
            const int32_t e = m_slots[s];
            if (e < 0 || m_entries[static_cast<size_t>(e)].cell == c)
                return e;
        }
    }

    void insert(const Cell& c, int32_t point)
    {
        if (2 * (m_entries.size() + 1) > m_slots.size())
            grow();
        const int32_t index = static_cast<int32_t>(m_entries.size());
        for (size_t s = slotOf(c);; s = (s + 1) & (m_slots.size() - 1)) {
            const int32_t e = m_slots[s];
            if (e < 0) {
                m_entries.push_back({ c, point, -1 });
                m_slots[s] = index;
                return;
            }
            if (m_entries[static_cast<size_t>(e)].cell == c) {
                // Chained behind the cell's first entry; the slot keeps naming the first.
                m_entries.push_back({ c, point, m_entries[static_cast<size_t>(e)].next });
                m_entries[static_cast<size_t>(e)].next = index;
                return;
            }
        }
    }

    void grow()
    {
        std::vector<int32_t> old = std::move(m_slots);
        m_slots.assign(old.size() * 2, -1);
        for (int32_t e : old) {
            if (e < 0)
                continue;
            size_t s = slotOf(m_entries[static_cast<size_t>(e)].cell);
            while (m_slots[s] >= 0)
                s = (s + 1) & (m_slots.size() - 1);
            m_slots[s] = e;
        }
    }

    std::vector<Ulv::Vec3>& m_points;
    std::vector<int32_t> m_slots;
    std::vector<Entry> m_entries;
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
    m_points.clear();
    m_selectionOrder.clear();
    m_selected.clear();
}

bool TubeDisplayFrame::addLine(const Ulv::Vec3& start, const Ulv::Vec3& end)
{
    if (geometryCount() >= m_geometryLimit)
        return false;
    m_lines.push_back({ start, end });
    return true;
}

void TubeDisplayFrame::reserveGeometry(size_t pieces)
{
    const size_t n = std::min(pieces, m_geometryLimit);
    m_lines.reserve(n);
    m_arcs.reserve(n);
}

bool TubeDisplayFrame::addArc(const TubeArc& arc)
{
    if (geometryCount() >= m_geometryLimit)
        return false;
    m_arcs.push_back(arc);
    return true;
}

void TubeDisplayFrame::rebuild()
{
    m_points.clear();
    m_selectionOrder.clear();
    {
        // Pieces mostly share their ends: about one point each, and the table grows when not.
        PointMerger merger(m_points, m_lines.size() + m_arcs.size() + 1);
        for (const TubeLine& l : m_lines) {
            merger.add(l.start);
            merger.add(l.end);
        }
        for (const TubeArc& a : m_arcs) {
            merger.add(a.start);
            merger.add(a.endPoint());
        }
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
