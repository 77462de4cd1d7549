/*
 * Paints contours in two passes, curves and then vertex marks, and fits a profile's cross-section
 * into a pixel square. Both passes ask the caller's state function how each element looks and skip
 * what the filter excludes. The vertex pass walks the chain once, carrying the state and end
 * direction of the element before, and picks a square, a tick or a circle from the change of
 * direction. Marks are placed in device coordinates, so their size does not follow the zoom.
 */
#include "paint/ContourPaint.h"

#include <algorithm>
#include <cmath>

#include <QtCore/QRect>
#include <QtGui/QPainter>

#include "paint/QtSketchPaintTarget.h"
#include "paint/SketchColours.h"
#include "sketch/Profile.h"

namespace Tqn {

namespace {

constexpr double kPointLength = 0.001;
// This limit and the next are squares, to be compared with squared lengths without a root: 1e-6
// stands for a distance of 0.001, and 1e-12 for a difference of 1e-6 between two tangents.
constexpr double kSamePointSquared = 1e-6;
constexpr double kSameDirectionSquared = 1e-12;
constexpr double kSquareSize = 5.0;
constexpr double kCircleDiameter = 7.0;

uint32_t displayColor(const SketchContour& contour, size_t element)
{
    // The display infos may be fewer than the curves, and an entry may be null, so both are
    // checked before use. The OR makes the colour opaque: 0x00123456 becomes 0xFF123456.
    if (element < contour.displayInfos().size() && contour.displayInfo(element))
        return contour.displayInfo(element)->color | 0xFF000000u;
    return kMarkColor;
}

int32_t displayWidth(const SketchContour& contour, size_t element)
{
    if (element < contour.displayInfos().size() && contour.displayInfo(element))
        return contour.displayInfo(element)->lineWidth;
    return 1;
}

// A filled square of kSquareSize pixels centred on a device point.
void drawSquare(SketchPaintTarget& target, Point2D centre, uint32_t colour)
{
    // A polyline as wide as the square, along its middle, fills it without a brush.
    target.setPen(colour, kSquareSize, {});
    const Point2D points[2]
        = { { centre.x - kSquareSize / 2.0 + 0.0, centre.y }, { centre.x + kSquareSize / 2.0, centre.y } };
    target.drawPolyline(points);
}

// The painter's QPainter, when it paints on one (squares and circles need a brush).
QPainter* qpainterOf(SketchPainter& painter);

class MarkPainter : public SketchPainter {
public:
    using SketchPainter::SketchPainter;
    using SketchPainter::target;
};

QPainter* qpainterOf(SketchPainter& painter)
{
    auto* target = dynamic_cast<QtSketchPaintTarget*>(&static_cast<MarkPainter&>(painter).target());
    // Null tells the callers that the surface is not a QPainter's: square then falls back to a
    // wide pen, and endCircle draws nothing.
    return target != nullptr ? &target->painter() : nullptr;
}

QColor qcolor(uint32_t argb)
{
    // fromRgba keeps the alpha byte, which the QColor constructor taking the same number would
    // ignore.
    return QColor::fromRgba(argb);
}

void square(SketchPainter& painter, Point2D device, uint32_t colour)
{
    QPainter* q = qpainterOf(painter);
    if (q == nullptr) {
        drawSquare(static_cast<MarkPainter&>(painter).target(), device, colour);
        return;
    }
    // A fill needs no pen or brush: no state to save for each of the many corners.
    q->fillRect(
        QRectF(device.x - kSquareSize / 2.0, device.y - kSquareSize / 2.0, kSquareSize, kSquareSize), qcolor(colour));
}

void endCircle(SketchPainter& painter, Point2D device, uint32_t outline)
{
    QPainter* q = qpainterOf(painter);
    if (q == nullptr)
        return;
    // Pen and brush are restored below, so the white fill does not carry over into what is painted
    // next. drawEllipse takes radii, hence half the diameter.
    q->save();
    q->setPen(QPen(qcolor(outline), 1.0));
    q->setBrush(Qt::white);
    q->drawEllipse(QPointF(device.x, device.y), kCircleDiameter / 2.0, kCircleDiameter / 2.0);
    q->restore();
}

// Expects across as a unit vector in device coordinates, so that halfLength counts pixels. The pen
// set here stays on the target, so later strokes must set their own.
void tick(SketchPainter& painter, Point2D device, Point2D across, double halfLength, uint32_t colour)
{
    auto& target = static_cast<MarkPainter&>(painter).target();
    target.setPen(colour, 2.0, {});
    const Point2D points[2] = { device - across * halfLength, device + across * halfLength };
    target.drawPolyline(points);
}

} // namespace

void paintContourCurves(
    SketchPainter& painter, const SketchContour& contour, const PaintStateFunction& state, const ElementFilter& drawn)
{
    const auto& curves = contour.curve().curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        // An empty filter tests false and is never called; calling an empty std::function would
        // throw.
        if (drawn && !drawn(static_cast<int32_t>(i)))
            continue;
        const SketchContour::DisplayInfoPtr info
            = i < contour.displayInfos().size() ? contour.displayInfo(i) : SketchContour::DisplayInfoPtr();
        switch (state(static_cast<int32_t>(i))) {
        case PaintState::Plain:
            if (info)
                painter.setupPen(kPlainColor, info->lineWidth, info->dashPattern);
            else
                painter.setupPen(kPlainColor, 1.0, {});
            break;
        case PaintState::Selected:
            // Selection drops the dashes and adds one to the width: a width of 3 becomes 4, and an
            // element without display info gets 2.
            painter.setupPen(kSelectedColor, (info ? info->lineWidth : 1) + 1.0, {});
            break;
        case PaintState::OwnStyle:
            painter.setupDisplayPen(info);
            break;
        }
        if (curves[i].isLine())
            painter.drawLineSegment(curves[i]);
        else
            painter.drawArcSegment(curves[i]);
    }
}

void paintContourVertices(SketchPainter& painter, const SketchContour& contour, const PaintStateFunction& state,
    uint32_t endFlags, const ElementFilter& drawn)
{
    const CompositeCurve2D& chain = contour.curve();
    const auto& curves = chain.curves();
    if (curves.empty())
        return;
    const Transformation2D& t = painter.transformation();
    const auto isDrawn = [&drawn](size_t i) { return !drawn || drawn(static_cast<int32_t>(i)); };
    // A contour this short is shown as one square at its start, whatever the end flags say,
    // because separate marks would fall on top of each other.
    if (chain.totalLength() <= kPointLength) {
        if (!isDrawn(0))
            return;
        const PaintState s = state(0);
        const uint32_t colour = s == PaintState::Plain ? kPlainColor
            : s == PaintState::Selected                ? kSelectedColor
                                                       : displayColor(contour, 0);
        square(painter, t.apply(curves.front().start), colour);
        return;
    }
    const size_t n = curves.size();
    const bool closed = distanceSquared(curves.front().start, curves.back().endPoint()) <= kSamePointSquared;
    // On a closed chain the element before the first is the last one. An open chain has none, so
    // element 0 stands in for it and its state alone decides the colour of the first mark.
    PaintState previousState = closed ? state(static_cast<int32_t>(n - 1)) : state(0);
    Point2D previousDirection = closed ? curves.back().tangentAtEnd() : Point2D { 1.0, 1.0 };
    // Whether previousState and previousDirection belong to the element before i: a vertex
    // left out leaves them behind, and the next drawn one reads them afresh.
    bool previousKnown = true;
    for (size_t i = 0; i < n; ++i) {
        const size_t before = i == 0 ? n - 1 : i - 1;
        // Vertex i joins the element before it and element i, so it is left out only when both
        // are. The first vertex of an open chain has just element 0 beside it and must not look at
        // the last one.
        if (!isDrawn(i) && !isDrawn(i == 0 && !closed ? 0 : before)) {
            previousKnown = false;
            continue;
        }
        // If only element 5 of an open chain of ten is drawn, vertices 0 to 4 are skipped, vertex
        // 5 reads element 4 here, vertex 6 uses what element 5 left, and the rest are skipped
        // again.
        if (!previousKnown) {
            previousState = state(static_cast<int32_t>(before));
            previousDirection = curves[before].tangentAtEnd();
        }
        const PaintState s = state(static_cast<int32_t>(i));
        const bool bothPlain = s == PaintState::Plain && previousState == PaintState::Plain;
        // Without the flag, vertex 0 gets no mark, on a closed chain too, but the values for the
        // next vertex are still updated below.
        if ((endFlags & kMarkFirstPoint) != 0 || i > 0) {
            const Point2D p = t.apply(curves[i].start);
            const Point2D direction = curves[i].tangentAtStart();
            if ((direction - previousDirection).lengthSquared() > kSameDirectionSquared) {
                if (i == 0 && !closed)
                    endCircle(painter, p, bothPlain ? kPlainColor : kEndCircleColor);
                else
                    square(painter, p, bothPlain ? kPlainColor : kMarkColor);
            }
            else {
                // The tangent turned by a right angle is mapped to the device and then scaled to
                // length 1, so the tick measures pixels. A zero vector is left alone to avoid
                // dividing by zero.
                Point2D across = t.applyVector({ -previousDirection.y, previousDirection.x });
                const double length = across.length();
                if (length > 0.0)
                    across = across * (1.0 / length);
                // The wider of the two neighbours counts. With widths 1 and 3, w is 3 and the tick
                // is 8 pixels long, standing out 2.5 on each side of the line.
                const double w = std::max({ 1.0, static_cast<double>(displayWidth(contour, i)),
                    static_cast<double>(displayWidth(contour, before)) });
                tick(painter, p, across, (w + 5.0) / 2.0, bothPlain ? kPlainColor : kMarkColor);
            }
        }
        previousDirection = curves[i].tangentAtEnd();
        previousState = s;
        previousKnown = true;
    }
    // Only an open chain has a last point of its own; on a closed one it coincides with vertex 0.
    if (!closed && (endFlags & kMarkLastPoint) != 0 && isDrawn(n - 1)) {
        const PaintState last = state(static_cast<int32_t>(n - 1));
        endCircle(
            painter, t.apply(curves.back().endPoint()), last == PaintState::Plain ? kPlainColor : kEndCircleColor);
    }
}

bool drawProfileShape(
    SketchPaintTarget& target, const Profile& profile, const QRect& square, uint32_t colour, double penWidth)
{
    BoundingBox2D box;
    for (const CompositeCurve2D& c : profile.curves)
        if (!c.isEmpty())
            box.extend(c.boundingBox());
    // A box that no curve has extended means there is no shape, and returning here leaves the
    // target untouched.
    if (box.isEmpty() || square.width() < 1 || square.height() < 1)
        return false;
    // Fitted as the sketches are: extents of at least 1, centred, y growing downwards.
    const double boxW = std::max(1.0, box.xmax - box.xmin), boxH = std::max(1.0, box.ymax - box.ymin);
    // The bottom() and right() of a QRect are its last pixels, hence the + 1. A shape 100 wide and
    // 20 high in a 50 by 50 square gets the smaller of 50 / 20 and 50 / 100, so k is 0.5 and the
    // whole shape fits.
    const double k = std::min((square.bottom() - square.top() + 1) / boxH, (square.right() - square.left() + 1) / boxW);
    const double cx = (box.xmin + box.xmax) / 2, cy = (box.ymin + box.ymax) / 2;
    // The offsets carry the centre of the box to the middle of the square: x becomes k * (x - cx)
    // plus that middle. The -k turns the y axis over.
    const Transformation2D fit { k, 0.0, -k * cx + (square.left() + square.right()) / 2, 0.0, -k,
        k * cy + (square.top() + square.bottom()) / 2 };
    SketchPainter painter(target, fit, penWidth);
    painter.setupPen(colour, 1.0, {});
    for (const CompositeCurve2D& c : profile.curves)
        for (const VariantCurve2D& curve : c.curves())
            painter.drawCurve(curve);
    return true;
}

} // namespace Tqn
