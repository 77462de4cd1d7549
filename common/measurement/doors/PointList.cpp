/*
 * Holds a door contour or a set of marks as 2D points, and loads, repairs, checks, measures and
 * stores them. Measured points come in through a transform that drops z. findCorners turns a
 * cut-corner outline into one with real corners; the operations that need corners then start with
 * cornerPrologue, which finds their indices and refuses a contour that does not run clockwise from
 * its lower-left point. The indices hold until a point is added or removed, so they are searched
 * anew per operation and not stored. A failed prologue leaves its reason in the message text,
 * which several lists may share.
 */
#include "measurement/doors/PointList.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include <QtCore/QCoreApplication>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemGeometry.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPointList.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

namespace TqnSD {

namespace {

// Candidates farther than this from every box corner are no corner.
constexpr double kCornerCandidateReach = 10000.0;
// The line intersection of the corner reconstruction.
constexpr double kCornerIntersectTolerance = 0.01;
// Settings of the objects that storePoints adds.
constexpr double kStoredInterpTol = 0.5;
constexpr double kStoredMaxArcRad = 9999.0;
constexpr double kStoredLimitAngle = 2.827433388230814; // 0.9 pi

QString pointListText(const char* text)
{
    return QCoreApplication::translate("PointList", text);
}

// Applies the first two rows of t, since the door plane has no z. A derivative is a direction, so
// it is turned but not shifted: with a shift of 100 in x, the position (1, 0) becomes (101, 0) and
// the direction (1, 0) stays as it is.
Ulv::Vec2 intoPlane(const Ulv::Vec3& p, const Ulv::Trf3& t)
{
    Ulv::Vec2 out(t.m[0][0] * p.x + t.m[0][1] * p.y + t.m[0][2] * p.z,
        t.m[1][0] * p.x + t.m[1][1] * p.y + t.m[1][2] * p.z, p.isDerivative);
    if (!p.isDerivative) {
        out.x += t.m[0][3];
        out.y += t.m[1][3];
        // A mapped position takes the transform's flag, the same rule as in transform().
        out.isDerivative = t.isDerivative;
    }
    return out;
}

// The unit vector from a to b; the plain difference when they coincide.
Ulv::Vec2 unitFromTo(const Ulv::Vec2& a, const Ulv::Vec2& b)
{
    Ulv::Vec2 d = b - a;
    Ulv::normalize2D(d);
    return d;
}

double dot2(const Ulv::Vec2& a, const Ulv::Vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

QString cornerName(int corner)
{
    switch (corner) {
    case 0:
        return pointListText("lower left");
    case 1:
        return pointListText("upper left");
    case 2:
        return pointListText("upper right");
    default:
        return pointListText("lower right");
    }
}

} // namespace

// The points are taken as they stand, without a transform. m_shared stays null, so failures of
// this list go into its own text.
PointList::PointList(const std::vector<Ulv::Vec3>& points)
{
    m_points.reserve(points.size());
    for (const Ulv::Vec3& p : points)
        m_points.emplace_back(p.x, p.y, p.isDerivative);
}

// The text is translated before it is stored, so message() holds what the user reads and is no key
// to compare against.
void PointList::fail(const char* text)
{
    setMessage(pointListText(text));
}

Ulv::Vec2& PointList::operator[](int32_t index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("PointList::operator[]");
    return m_points[static_cast<size_t>(index)];
}

const Ulv::Vec2& PointList::operator[](int32_t index) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("PointList::operator[]");
    return m_points[static_cast<size_t>(index)];
}

// The comparison is of addresses: two lists that share one text already show the same message, so
// there is nothing to copy. The link to a shared text is not taken over; this list keeps writing
// where it wrote before.
void PointList::assign(const PointList& other)
{
    m_points = other.m_points;
    if (&other.message() != &message())
        setMessage(other.message());
}

void PointList::setPoints(const MsrPointList& measured, const Ulv::Trf3& t)
{
    m_points.clear();
    for (int32_t i = 0; i < measured.count(); ++i)
        m_points.push_back(intoPlane(measured.getPnt(i), t));
}

// Objects that are null or hold no point are skipped, so index i of the result need not be object
// i of the layer.
void PointList::setFirstPoints(const MsrLayer& layer, const Ulv::Trf3& t)
{
    m_points.clear();
    for (int32_t i = 0; i < layer.count(); ++i) {
        const MsrPoly* object = layer.polyAt(i);
        if (object != nullptr && object->count() > 0)
            m_points.push_back(intoPlane(object->getPnt(0), t));
    }
}

void PointList::storeContour(MsrPoly& poly) const
{
    // The old contour goes first, so a list with fewer than two points leaves the poly with none
    // instead of a stale one.
    if (poly.contour() != nullptr)
        poly.setContour(nullptr, false);
    if (count() < 2)
        return;
    auto contour = std::make_unique<Ulv::Contour>();
    const size_t n = m_points.size();
    for (size_t i = 0; i < n; ++i) {
        const Ulv::Vec2& a = m_points[i];
        // The modulo closes the polygon: with 4 points the last line runs from point 3 to point 0.
        // Two points give a line there and a line back.
        const Ulv::Vec2& b = m_points[(i + 1) % n];
        contour->append(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(a.x, a.y, 0.0), Ulv::Vec3(b.x, b.y, 0.0)));
    }
    contour->update();
    // release() makes the unique_ptr let go, otherwise it would delete the contour at the end of
    // this function while the poly still points to it.
    poly.setContour(contour.release(), true);
}

// Objects the layer already has are reused in order and get a new contour; with 2 objects and 5
// points, 3 are added. Objects beyond the last point are left alone.
const MsrPen* PointList::storePoints(MsrLayer& layer) const
{
    MsrLayerOwner* owner = layer.owner();
    auto* model = owner != nullptr ? dynamic_cast<MsrDataModel*>(owner->modelObject()) : nullptr;
    if (model == nullptr)
        throw Ulv::NullPointerException("PointList::storePoints");
    const int32_t penIndex = model->penIndex();
    // An index outside the pen table gives a null pen, which is then also what addPoly receives
    // and what the caller gets back.
    const MsrPen* pen = penIndex >= 0 && penIndex < model->pens().count() ? &model->pens()[penIndex] : nullptr;
    for (int32_t i = 0; i < count(); ++i) {
        // One object per pass is enough, because the passes before have filled the slots below i.
        if (layer.count() <= i)
            layer.addPoly(pen, 0, kStoredInterpTol, false, kStoredMaxArcRad, kStoredLimitAngle, false, true);
        MsrPoly* object = layer.polyAt(i);
        if (object == nullptr)
            continue; // an empty slot of a damaged file
        const Ulv::Vec3 p(m_points[static_cast<size_t>(i)].x, m_points[static_cast<size_t>(i)].y, 0.0);
        auto contour = std::make_unique<Ulv::Contour>();
        contour->append(std::make_unique<Ulv::Elem_Line>(p, p));
        contour->update();
        object->setContour(contour.release(), true);
    }
    return pen;
}

void PointList::reverse()
{
    std::reverse(m_points.begin(), m_points.end());
}

void PointList::splitHalves(PointList& first, PointList& second) const
{
    const std::vector<Ulv::Vec2> all = m_points; // either output may be this list
    const size_t half = all.size() / 2;
    first.m_points.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(half));
    second.m_points.assign(all.begin() + static_cast<std::ptrdiff_t>(half), all.end());
}

// ---------------------------------------------------------------- corners

bool PointList::findDiagonalCorners(bool upper, int32_t& left, int32_t& right) const
{
    // Scores a point by its distance from the mean, positive in the wanted pair of quarters and
    // negative in the other, and keeps the highest score left (dx < 0) and right (dx >= 0) of the
    // mean. For a square (0,0), (0,10), (10,10), (10,0) the mean is (5,5): with upper false,
    // points 0 and 2 score +7.07 and points 1 and 3 score -7.07, so left is 0 and right is 2.
    left = -1;
    right = -1;
    double bestLeft = 0.0;
    double bestRight = 0.0;
    if (m_points.empty())
        return true;
    double cx = 0.0, cy = 0.0;
    for (const Ulv::Vec2& p : m_points) {
        cx += p.x;
        cy += p.y;
    }
    cx /= static_cast<double>(m_points.size());
    cy /= static_cast<double>(m_points.size());

    const int32_t n = count();
    for (int32_t i = 0; i < n; ++i) {
        const Ulv::Vec2& p = m_points[static_cast<size_t>(i)];
        const double dx = p.x - cx;
        const double dy = p.y - cy;
        const double r = std::hypot(dx, dy);
        const bool sameQuarter
            = (dx < 0.0) == (dy < 0.0) || Ulv::exactlyEqual(dx, 0.0) || Ulv::exactlyEqual(dy, 0.0); // on an axis
        double s = sameQuarter ? r : -r;
        // One flip serves the other diagonal: the same square with upper true gives left 1 and
        // right 3.
        if (upper)
            s = -s;
        if (dx < 0.0) {
            // The test for -1 lets the first point of a side in even with a negative score. The
            // comparison is strict, so of equal scores the lower index stays.
            if (left == -1 || s > bestLeft) {
                left = i;
                bestLeft = s;
            }
        }
        else if (right == -1 || s > bestRight) {
            right = i;
            bestRight = s;
        }
    }
    // A negative best score means the side has points, but none in the wanted quarter. A side
    // without points keeps 0 and passes here; its index of -1 is for the caller to catch.
    return !(bestLeft < 0.0 || bestRight < 0.0);
}

// Both diagonals are searched, then the indices must rise in the order lower left, upper left,
// upper right, lower right. An empty list gets -1 throughout and fails at that order test.
bool PointList::cornerPrologue(Corners& corners)
{
    int32_t ll = -1;
    corners = Corners();
    if (!findDiagonalCorners(false, ll, corners.ur) || !findDiagonalCorners(true, corners.ul, corners.lr)) {
        fail("Outer contour not rectangular.");
        return false;
    }
    if (!(ll < corners.ul && corners.ul < corners.ur && corners.ur < corners.lr)) {
        fail("Contour points not clockwise around the door.");
        return false;
    }
    // Reached when the order is right but the list starts too early, for example with a point of
    // the bottom edge at index 0 and the lower-left corner at index 1. Later code takes point 0 as
    // that corner without looking again.
    if (ll != 0) {
        fail("First contour point not at the bottomleft.");
        return false;
    }
    if (corners.ul < 0 || corners.ur < 0 || corners.lr < 0) {
        fail("Contour not a proper rectangle.");
        return false;
    }
    return true;
}

std::optional<PointList::Rectangle> PointList::checkRectangle()
{
    Corners c;
    if (!cornerPrologue(c))
        return std::nullopt;
    Rectangle r;
    r.bottomLeft = m_points[0];
    r.topLeft = m_points[static_cast<size_t>(c.ul)];
    r.topRight = m_points[static_cast<size_t>(c.ur)];
    r.bottomRight = m_points[static_cast<size_t>(c.lr)];
    return r;
}

void PointList::boundingBox(Ulv::Rect_Ax& box) const
{
    box = Ulv::Rect_Ax();
    if (m_points.empty())
        return;
    double x0 = m_points[0].x, x1 = x0, y0 = m_points[0].y, y1 = y0;
    for (const Ulv::Vec2& p : m_points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    box.minCorner = Ulv::Vec3(x0, y0, 0.0);
    box.maxCorner = Ulv::Vec3(x1, y1, 0.0);
    box.valid = true;
}

// Around a box corner it looks for the nearest point on either of the two edges that meet there.
// Slots 2c and 2c + 1 belong to corner c, counted lower left, upper left, upper right, lower
// right. One unfilled slot makes the whole result empty, so a caller gets eight usable indices or
// none.
std::vector<int32_t> PointList::cornerCandidates() const
{
    const Ulv::Rect_Ax box = boundingBox();
    const Ulv::Vec2 corners[4] = { { box.minCorner.x, box.minCorner.y }, { box.minCorner.x, box.maxCorner.y },
        { box.maxCorner.x, box.maxCorner.y }, { box.maxCorner.x, box.minCorner.y } };
    std::vector<int32_t> out(8, -1);
    std::array<double, 8> best {};
    for (int32_t i = 0; i < count(); ++i) {
        const Ulv::Vec2& p = m_points[static_cast<size_t>(i)];
        for (int c = 0; c < 4; ++c) {
            const double d = p.distance(corners[c]);
            // A point shifted from the corner mostly in y lies along the vertical edge and gets
            // mark 1; one shifted mostly in x lies along the horizontal edge and gets mark 0. Seen
            // from (0,0), the point (2,50) is marked 1 and (50,2) is marked 0.
            const int mark = std::fabs(corners[c].x - p.x) <= std::fabs(corners[c].y - p.y) ? 1 : 0;
            const size_t slot = static_cast<size_t>(2 * c + mark);
            if (d < kCornerCandidateReach && (out[slot] < 0 || d < best[slot])) {
                out[slot] = i;
                best[slot] = d;
            }
        }
    }
    for (int32_t index : out) {
        if (index < 0)
            return {};
    }
    return out;
}

bool PointList::findCorners()
{
    const std::vector<int32_t> candidates = cornerCandidates();
    if (candidates.size() < 8) {
        fail("Could not find the corners.");
        return false;
    }
    static const char* const notFound[4] = { "Cannot find the lower left corner.", "Cannot find the upper left corner.",
        "Cannot find the upper right corner.", "Cannot find the lower right corner." };
    std::array<int32_t, 4> at {};
    for (size_t c = 0; c < 4; ++c) {
        const int32_t a = candidates[2 * c];
        const int32_t b = candidates[2 * c + 1];
        // The two points must be neighbours in the list, as the cut between them is to be
        // replaced. The pair of last and first index does not count as neighbours here.
        if (std::abs(a - b) != 1) {
            fail(notFound[c]);
            return false;
        }
        at[c] = std::min(a, b);
    }
    // Works from the last corner to the first, because each corner removes one point and this
    // would shift the indices of the corners behind it. In an octagon the pairs start at 0, 2, 4
    // and 6; after 6 is done, 4, 2 and 0 still fit.
    for (int c = 3; c >= 0; --c) {
        const int32_t d = at[static_cast<size_t>(c)];
        const int32_t n = count();
        if (d < 0 || d >= n) {
            setMessage(pointListText("Wrong %1 corner index.").arg(cornerName(c)));
            return false;
        }
        if (c > 0 && d < at[static_cast<size_t>(c - 1)]) {
            fail("Wrong corner order.");
            return false;
        }
        // Wraps in both directions. The double modulo is needed since -1 % n is -1 in C++; for the
        // lower-left corner at d = 0, d - 1 has to reach the last point.
        const auto point = [this, n](int32_t i) { return m_points[static_cast<size_t>(((i % n) + n) % n)]; };
        Ulv::Vec2 crossing;
        double pa = 0.0, pb = 0.0;
        // Extends the edge that ends at d and the edge that starts at d + 1 until they meet.
        if (!Ulv::intersectLineLine(point(d - 1), point(d), point(d + 1), point(d + 2), false,
                kCornerIntersectTolerance, crossing, pa, pb)) {
            setMessage(pointListText("Cannot determine %1 corner.").arg(cornerName(c)));
            return false;
        }
        // After the erase the second point of the pair sits at index d, and the crossing
        // overwrites it. Corners rebuilt before a later failure stay rebuilt.
        m_points.erase(m_points.begin() + d);
        m_points[static_cast<size_t>(d) % m_points.size()] = Ulv::Vec2(crossing.x, crossing.y, false);
    }
    return true;
}

// Projects the inner points of a side onto the line between its two corners; the distance from the
// start corner must not shrink from one point to the next. On a left side from (0,0) to (0,2000)
// with inner points at y 500 and then 300, the second is reported as point 3, counted from 1.
// Equal distances pass.
bool PointList::checkPointOrder()
{
    Corners c;
    if (!cornerPrologue(c))
        return false;
    const int32_t n = count();
    // first corner, end corner, first inner point, last inner point
    const int32_t sides[4][4] = { { 0, c.ul, 1, c.ul - 1 }, { c.ul, c.ur, c.ul + 1, c.ur - 1 },
        { c.ur, c.lr, c.ur + 1, c.lr - 1 }, { c.lr, 0, c.lr + 1, n - 1 } };
    // The last side runs from the lower-right corner back to point 0, so its inner points end at n
    // - 1. Where two corners are neighbours the range is empty and the side passes.
    for (const auto& side : sides) {
        const Ulv::Vec2& start = m_points[static_cast<size_t>(side[0])];
        const Ulv::Vec2 dir = unitFromTo(start, m_points[static_cast<size_t>(side[1])]);
        double previous = 0.0;
        for (int32_t i = side[2]; i <= side[3]; ++i) {
            const double along = dot2(m_points[static_cast<size_t>(i)] - start, dir);
            if (along < previous) {
                setMessage(pointListText("Contour point: %1 not in the right order.").arg(i + 1));
                return false;
            }
            previous = along;
        }
    }
    return true;
}

// Takes the innermost point of the left, top and right sides, so a bulge into the opening narrows
// the box. For the bottom the higher of the two lower corners decides; points between them do not
// count.
bool PointList::innerRect(Ulv::Rect_Ax& box)
{
    Corners c;
    if (!cornerPrologue(c))
        return false;
    double left = m_points[0].x;
    for (int32_t i = 0; i <= c.ul; ++i)
        left = std::max(left, m_points[static_cast<size_t>(i)].x);
    double top = m_points[static_cast<size_t>(c.ul)].y;
    for (int32_t i = c.ul; i <= c.ur; ++i)
        top = std::min(top, m_points[static_cast<size_t>(i)].y);
    double right = m_points[static_cast<size_t>(c.ur)].x;
    for (int32_t i = c.ur; i <= c.lr; ++i)
        right = std::min(right, m_points[static_cast<size_t>(i)].x);
    const double bottom = std::max(m_points[0].y, m_points[static_cast<size_t>(c.lr)].y);
    box = Ulv::Rect_Ax();
    box.minCorner = Ulv::Vec3(left, bottom, 0.0);
    box.maxCorner = Ulv::Vec3(right, top, 0.0);
    box.valid = true;
    return true;
}

namespace {

// y on the line through a in direction a -> b at x.
double lineYAt(const Ulv::Vec2& a, const Ulv::Vec2& b, double x)
{
    // a and b must differ in x. The corner pairs of heightAt do, since the search puts one left of
    // the mean and the other at or right of it.
    const Ulv::Vec2 d = unitFromTo(a, b);
    return a.y + (x - a.x) * d.y / d.x;
}

} // namespace

double PointList::heightAt(double x)
{
    Corners c;
    if (!cornerPrologue(c))
        return 0.0;
    const size_t ul = static_cast<size_t>(c.ul), ur = static_cast<size_t>(c.ur), lr = static_cast<size_t>(c.lr);
    // Both edges are taken as straight lines from corner to corner, without their inner points.
    // With a top from (0,2000) to (1000,2010) and a level bottom at 0, x = 500 gives 2005. An x
    // outside the door is extrapolated.
    return lineYAt(m_points[ul], m_points[ur], x) - lineYAt(m_points[0], m_points[lr], x);
}

// Only computes the transform; the points stay as they are until the caller passes t to
// transform(). On failure t is left untouched.
bool PointList::uprightTransform(Ulv::Trf3& t)
{
    Corners c;
    if (!cornerPrologue(c))
        return false;
    const Ulv::Vec2& ul = m_points[static_cast<size_t>(c.ul)];
    const Ulv::Vec2& ur = m_points[static_cast<size_t>(c.ur)];
    const Ulv::Vec2& lr = m_points[static_cast<size_t>(c.lr)];
    const Ulv::Vec2 top((ul.x + ur.x) / 2.0, (ul.y + ur.y) / 2.0);
    const Ulv::Vec2 bottom((m_points[0].x + lr.x) / 2.0, (m_points[0].y + lr.y) / 2.0);
    // The door's upright is the line between the middles of its bottom and top edges. Turned a
    // quarter clockwise it becomes the x axis: up (0,1) gives (1,0).
    const Ulv::Vec2 up = unitFromTo(bottom, top);
    Ulv::Trf3 r = Ulv::Trf3::fromOriginAxes(Ulv::Vec3(0, 0, 0), Ulv::Vec3(0, 0, 1), Ulv::Vec3(up.y, -up.x, 0));
    double minX = 0.0, minY = 0.0;
    // The minima are taken from the turned points, because the lowest and leftmost point may be
    // another one after the turn. Subtracting them puts the smallest x and y at 0.
    for (size_t i = 0; i < m_points.size(); ++i) {
        const Ulv::Vec3 q = r * Ulv::Vec3(m_points[i].x, m_points[i].y, 0.0);
        minX = i == 0 ? q.x : std::min(minX, q.x);
        minY = i == 0 ? q.y : std::min(minY, q.y);
    }
    r.m[0][3] -= minX;
    r.m[1][3] -= minY;
    t = r;
    return true;
}

void PointList::transform(const Ulv::Trf3& t)
{
    for (Ulv::Vec2& p : m_points) {
        // Both results are computed before p is overwritten, since y still needs the old x.
        const double x = t.m[0][0] * p.x + t.m[0][1] * p.y;
        const double y = t.m[1][0] * p.x + t.m[1][1] * p.y;
        if (p.isDerivative) {
            p = Ulv::Vec2(x, y, true);
        }
        else {
            p = Ulv::Vec2(x + t.m[0][3], y + t.m[1][3], t.isDerivative);
        }
    }
}

bool PointList::cornerHeights(std::array<double, 4>& heights)
{
    Corners c;
    if (!cornerPrologue(c))
        return false;
    heights = { m_points[0].y, m_points[static_cast<size_t>(c.ul)].y, m_points[static_cast<size_t>(c.ur)].y,
        m_points[static_cast<size_t>(c.lr)].y };
    return true;
}

// The bottom edge is the run from the lower-right corner to the end of the list plus point 0,
// which closes it. Heights 0, 4 and 2 all become 4.
bool PointList::levelBottom()
{
    Corners c;
    if (!cornerPrologue(c))
        return false;
    double level = m_points[0].y;
    for (size_t i = static_cast<size_t>(c.lr); i < m_points.size(); ++i)
        level = std::max(level, m_points[i].y);
    m_points[0].y = level;
    for (size_t i = static_cast<size_t>(c.lr); i < m_points.size(); ++i)
        m_points[i].y = level;
    return true;
}

// The left edge is the run from point 0 to the upper-left corner, the right edge from the
// upper-right to the lower-right one. Marks are moved in place one after the other, so when index
// names a failing mark, those before it have already been moved.
bool PointList::snapMarks(PointList& marks, bool leftEdge, double distance, int32_t& index)
{
    index = -1;
    Corners c;
    if (!cornerPrologue(c)) {
        // The caller may look at the marks for the reason, so the contour's message is copied
        // unless both lists write into the same text.
        if (&marks.message() != &message())
            marks.setMessage(message());
        return false;
    }
    const int32_t first = leftEdge ? 0 : c.ur;
    const int32_t end = leftEdge ? c.ul : c.lr;
    for (int32_t i = 0; i < marks.count(); ++i) {
        if (!snapToEdge(first, end, marks.m_points[static_cast<size_t>(i)], distance)) {
            index = i;
            return false;
        }
    }
    return true;
}

bool PointList::snapToLeftEdge(PointList& marks, double distance, int32_t& index)
{
    return snapMarks(marks, true, distance, index);
}

bool PointList::snapToRightEdge(PointList& marks, double distance, int32_t& index)
{
    return snapMarks(marks, false, distance, index);
}

} // namespace TqnSD
