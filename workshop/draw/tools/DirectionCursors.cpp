/*
 * Turns a direction into one of twenty prepared mouse cursors, and answers the geometric questions
 * that come before the choice. Tests such as isLineCorner tell what a vertex or curve offers,
 * vertexBisector gives the way its arrow should point, and directionSector reduces that vector to
 * an octant, which is added to the first index of a cursor group. The cursor table is the one
 * piece of shared state and is filled on the first request. The rectangle tests at the end stand
 * apart and decide whether a curve or box belongs to a rectangle.
 */
#include "workshop/draw/tools/DirectionCursors.h"

#include <QtCore/QString>
#include <QtGui/QPixmap>

#include <optional>

#include "sketch/Intersect2D.h"
#include "sketch/Tolerances.h"

namespace DrawingModule {

namespace {

// A picture and its hot spot, in pixels from the picture's top left corner. An entry's position in
// the list below becomes its table index, so the order must match the group constants of the
// header.
struct CursorImage {
    const char* resource;
    int hotX;
    int hotY;
};

// The pictures are drawn centred on these points (resources/images/make_cursors.py).
constexpr std::array<CursorImage, kDirectionCursorCount> kCursorImages { {
    { ":/images/opposite_arrow_cursor0.png", 15, 15 },
    { ":/images/opposite_arrow_cursor1.png", 16, 15 },
    { ":/images/opposite_arrow_cursor2.png", 15, 15 },
    { ":/images/opposite_arrow_cursor3.png", 15, 15 },
    { ":/images/perpendicular_arrow_cursor0.png", 16, 16 },
    { ":/images/perpendicular_arrow_cursor1.png", 16, 15 },
    { ":/images/perpendicular_arrow_cursor2.png", 15, 15 },
    { ":/images/perpendicular_arrow_cursor3.png", 15, 15 },
    { ":/images/perpendicular_arrow_cursor4.png", 15, 16 },
    { ":/images/perpendicular_arrow_cursor5.png", 15, 16 },
    { ":/images/perpendicular_arrow_cursor6.png", 15, 16 },
    { ":/images/perpendicular_arrow_cursor7.png", 16, 16 },
    { ":/images/single_arrow_cursor0.png", 16, 16 },
    { ":/images/single_arrow_cursor1.png", 16, 16 },
    { ":/images/single_arrow_cursor2.png", 16, 15 },
    { ":/images/single_arrow_cursor3.png", 15, 16 },
    { ":/images/single_arrow_cursor4.png", 15, 16 },
    { ":/images/single_arrow_cursor5.png", 15, 15 },
    { ":/images/single_arrow_cursor6.png", 16, 16 },
    { ":/images/single_arrow_cursor7.png", 16, 15 },
} };

DirectionCursorTable makeTable()
{
    DirectionCursorTable table;
    for (size_t i = 0; i < kCursorImages.size(); ++i) {
        const CursorImage& image = kCursorImages[i];
        const QPixmap pixmap(QString::fromLatin1(image.resource));
        // A picture missing from the build still gives a usable pointer rather than none.
        table[i] = pixmap.isNull() ? QCursor(Qt::SizeAllCursor) : QCursor(pixmap, image.hotX, image.hotY);
    }
    return table;
}

} // namespace

const DirectionCursorTable& arrowCursors()
{
    // Built on the first call rather than at program start, because QPixmap needs an existing
    // QGuiApplication.
    static const DirectionCursorTable table = makeTable();
    return table;
}

// Compares y with multiples of x, so no angle or division is needed. For (1, 1) the first two
// tests fail and 1 >= 2 is false, giving 1; for (-1, -1), -1 < 2 and -1 < -0.5 hold but -1 < -2
// does not, giving 5.
int32_t directionSector(double x, double y)
{
    if (y < -2.0 * x) {
        if (y < 0.5 * x)
            return y < 2.0 * x ? 6 : 5;
        return y < -0.5 * x ? 4 : 3;
    }
    if (y < 0.5 * x)
        return y < -0.5 * x ? 7 : 0;
    // Equality counts here, which is how the zero vector ends at 2.
    return y >= 2.0 * x ? 2 : 1;
}

const QCursor& oppositeArrowCursor(Tqn::Point2D direction)
{
    // Opposite directions lie four sectors apart, so the remainder folds them together: sectors 1
    // and 5 both use entry 1.
    return arrowCursors()[static_cast<size_t>(kOppositeArrowCursors + directionSector(direction) % 4)];
}

const QCursor& directionCursor(Tqn::Point2D direction, bool single)
{
    const int32_t first = single ? kSingleArrowCursors : kPerpendicularArrowCursors;
    return arrowCursors()[static_cast<size_t>(first + directionSector(direction))];
}

namespace {

// A straight segment longer than the point tolerance.
bool countsAsSegment(const Tqn::VariantCurve2D& curve)
{
    return curve.isLine() && Tqn::distanceSquared(curve.start, curve.endPoint()) > Tqn::kPointToleranceSquared;
}

// Shorter sums than this give no direction.
constexpr double kBisectorMinimumSquared = 1e-12 * 1e-12;

} // namespace

// A chain of n curves has vertex numbers 0 to n, so vertex n is the end of the last curve.
bool isOpenEnd(const Tqn::CompositeCurve2D& chain, size_t vertex)
{
    return !chain.isEmpty() && !chain.isClosed() && (vertex == 0 || vertex == chain.size());
}

bool isOpenArcEnd(const Tqn::CompositeCurve2D& chain, size_t vertex)
{
    if (!isOpenEnd(chain, vertex))
        return false;
    return (vertex == 0 ? chain.curves().front() : chain.curves().back()).isArc();
}

bool isLineCorner(const Tqn::CompositeCurve2D& chain, size_t vertex)
{
    const size_t n = chain.size();
    if (n == 0 || vertex > n)
        return false;
    const auto& curves = chain.curves();
    if (vertex > 0 && vertex < n)
        return countsAsSegment(curves[vertex - 1]) && countsAsSegment(curves[vertex]);
    // Only vertices 0 and n get this far. On a closed chain they are the same point, so the curve
    // at the other end of the list must be a segment too.
    const bool closed = chain.isClosed();
    if (!countsAsSegment(vertex == 0 ? curves.front() : curves.back()))
        return false;
    return !closed || countsAsSegment(vertex == 0 ? curves.back() : curves.front());
}

bool isStraightElement(const Tqn::CompositeCurve2D& chain, size_t curve)
{
    return chain.size() > 1 && curve < chain.size() && countsAsSegment(chain.curves()[curve]);
}

Tqn::Point2D vertexBisector(const Tqn::CompositeCurve2D& chain, size_t vertex)
{
    const size_t n = chain.size();
    if (n == 0 || vertex > n)
        return {};
    const auto& curves = chain.curves();
    const bool closed = chain.isClosed();
    // On a closed chain the missing neighbour wraps round: the first curve leaves vertex n, and
    // the last one arrives at vertex 0. On an open chain it stays null and adds nothing.
    const Tqn::VariantCurve2D* leaving = vertex < n ? &curves[vertex] : (closed ? &curves.front() : nullptr);
    const Tqn::VariantCurve2D* arriving = vertex > 0 ? &curves[vertex - 1] : (closed ? &curves.back() : nullptr);
    Tqn::Point2D sum;
    std::optional<Tqn::Point2D> first;
    if (leaving != nullptr) {
        const Tqn::Point2D away = -leaving->tangentAtStart();
        sum = sum + away;
        first = away;
    }
    if (arriving != nullptr) {
        const Tqn::Point2D away = arriving->tangentAtEnd();
        sum = sum + away;
        if (!first)
            first = away;
    }
    // A smooth passage cancels out: arriving and leaving along (1, 0) sums to zero, so the first
    // vector (-1, 0) is turned into (0, -1), square to the curve. A corner arriving along (1, 0)
    // and leaving along (0, 1) gives (1, -1) directly.
    if (sum.lengthSquared() < kBisectorMinimumSquared && first)
        return { -first->y, first->x };
    return sum;
}

bool boxInRectangle(const Tqn::BoundingBox2D& box, const Tqn::BoundingBox2D& r, bool touching)
{
    constexpr double t = 0.001;
    // The negated comparison also refuses a rectangle whose x bounds are NaN.
    if (!(r.xmin <= r.xmax) || box.isEmpty())
        return false;
    if (box.xmin >= r.xmin - t && box.xmax <= r.xmax + t && box.ymin >= r.ymin - t && box.ymax <= r.ymax + t)
        return true;
    return touching && r.xmin <= box.xmax + t && box.xmin <= r.xmax + t && r.ymin <= box.ymax + t
        && box.ymin <= r.ymax + t;
}

bool curveInRectangle(const Tqn::VariantCurve2D& curve, const Tqn::BoundingBox2D& r, bool touching)
{
    const Tqn::BoundingBox2D box = curve.boundingBox();
    if (boxInRectangle(box, r, false))
        return true;
    // The box overlap is a cheap filter before the intersections are computed.
    if (!touching || !boxInRectangle(box, r, true))
        return false;
    // The sides in the order bottom, right, top, left.
    const Tqn::Point2D corners[4] = { { r.xmin, r.ymin }, { r.xmax, r.ymin }, { r.xmax, r.ymax }, { r.xmin, r.ymax } };
    // A curve wholly inside was accepted above, so only crossings of the sides remain to be found.
    // A large arc round the rectangle can overlap it with its box yet meet no side, and is
    // refused.
    for (int i = 0; i < 4; ++i) {
        const Tqn::VariantCurve2D side = Tqn::VariantCurve2D::line(corners[i], corners[(i + 1) % 4]);
        Tqn::StationPairs hits;
        if (Tqn::intersectCurves(side, curve, hits) || !hits.empty())
            return true;
    }
    return false;
}

} // namespace DrawingModule
