/*
 * Finds the smallest box around some curves by trying the edge directions of their convex hull,
 * then offers that box, grown by an offset, as a new contour. The box stays in its turned frame
 * and becomes real corners only in rotatedRectangle. In the tool, setOffset is the one place that
 * builds the preview: the constructor calls it with the remembered offset and the label with a
 * typed one, while paint and commit just read the result.
 */
#include "workshop/draw/tools/BoundingRectangleState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "paint/QtSketchPaintTarget.h"
#include "sketch/ConvexHull.h"
#include "sketch/Dimension.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

// Up to this offset the outline practically coincides with the preview, so paint leaves it out.
constexpr double kOutlineShown = 0.001;
constexpr int kArcSamplesPerTurn = 256;

QString rectangleText(const char* text)
{
    return QCoreApplication::translate("BoundingRectangleState", text);
}

Tqn::Transformation2D rotation(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return { c, -s, 0.0, s, c, 0.0 };
}

Tqn::BoundingBox2D boxInFrame(const std::vector<Tqn::VariantCurve2D>& curves, double angle)
{
    // Turning the curves back by the angle makes the tilted box an upright one that boundingBox
    // can measure; rotatedRectangle later turns the corners forward again.
    const Tqn::Transformation2D back = rotation(-angle);
    Tqn::BoundingBox2D box;
    for (const Tqn::VariantCurve2D& c : curves)
        box.extend(c.transformed(back).boundingBox());
    return box;
}

} // namespace

// A smallest-area rectangle around a convex shape has a side along one of its edges, so trying the
// hull's edge directions is enough. Arcs enter the hull as samples, which makes the angle
// approximate for them, but the box still encloses the whole arc.
std::optional<RotatedBox> minimumAreaBox(const std::vector<Tqn::VariantCurve2D>& curves)
{
    // The hull of the ends and of points along the arcs gives the candidate directions; each
    // candidate's box is then taken from the exact curves.
    std::vector<Tqn::Point2D> points;
    for (const Tqn::VariantCurve2D& c : curves) {
        points.push_back(c.start);
        points.push_back(c.endPoint());
        if (!c.isLine()) {
            // A quarter turn gives 64 steps, hence 63 points between the ends already added; the
            // minimum of 2 gives even a tiny arc its middle point.
            const int n
                = std::max(2, static_cast<int>(std::fabs(c.sweep) / (2.0 * std::numbers::pi) * kArcSamplesPerTurn));
            for (int i = 1; i < n; ++i)
                points.push_back(c.pointAtLength(c.length() * i / n));
        }
    }
    if (points.empty())
        return std::nullopt;
    const std::vector<Tqn::Point2D> hull = Tqn::convexHull(points);
    const double quarter = std::numbers::pi / 2.0;
    // Angle 0 is tried in every case, so a hull without a usable edge still yields a box.
    std::vector<double> angles { 0.0 };
    for (size_t i = 1; i < hull.size(); ++i) {
        const Tqn::Point2D d = hull[i] - hull[i - 1];
        if (d.lengthSquared() <= 0.0)
            continue;
        // A rectangle looks the same after a quarter turn, so directions fold into one quarter:
        // 135 degrees becomes 45. fmod keeps the sign, so -30 stays -30 and is lifted to 60 below.
        double a = std::fmod(std::atan2(d.y, d.x), quarter);
        if (a < 0.0)
            a += quarter;
        // An edge a hair below a quarter turn is the axis itself.
        if (quarter - a < 1e-12)
            a = 0.0;
        angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    std::optional<RotatedBox> best;
    double bestArea = 0.0;
    for (const double a : angles) {
        const Tqn::BoundingBox2D box = boxInFrame(curves, a);
        if (box.isEmpty())
            continue;
        const double area = box.width() * box.height();
        // The angles ascend and a later box must be smaller by more than rounding noise, so the
        // smaller angle wins between equal areas.
        if (!best || area < bestArea * (1.0 - 1e-12)) {
            best = RotatedBox { box, a };
            bestArea = area;
        }
    }
    return best;
}

Tqn::CompositeCurve2D rotatedRectangle(const Tqn::BoundingBox2D& box, double angle)
{
    const Tqn::Transformation2D turn = rotation(angle);
    // The corners run counter-clockwise from the minimum corner. The constructor below relies on
    // this order when it takes the right-hand side of an edge as outward.
    const Tqn::Point2D corners[4] = { turn.apply({ box.xmin, box.ymin }), turn.apply({ box.xmax, box.ymin }),
        turn.apply({ box.xmax, box.ymax }), turn.apply({ box.xmin, box.ymax }) };
    Tqn::CompositeCurve2D chain;
    for (int i = 0; i < 4; ++i)
        chain.append(Tqn::VariantCurve2D::line(corners[i], corners[(i + 1) % 4]));
    return chain;
}

double lastBoundingRectangleOffset()
{
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kBoundingRectangleState) };
    bool ok = false;
    const double v = settings.value(QLatin1String(Workshop::Keys::Draw::kLastOffset), 0.0).toDouble(&ok);
    return ok && std::isfinite(v) && v >= 0.0 ? v : 0.0;
}

BoundingRectangleState::BoundingRectangleState(
    DrawingModuleState& previous, QString toolName, const RotatedBox& box, Confirm confirm)
    : DraggingState(previous, std::move(toolName), Phase::Idle, std::move(confirm))
    , m_box(box)
    , m_outline(rotatedRectangle(box.box, box.angle))
{
    // The label stands on the first edge that runs mainly towards negative x, else the second.
    const auto& edges = m_outline.curves();
    // For an unturned box the edges run along +x, +y, -x and -y, so the third is chosen. At 45
    // degrees two edges tie and the strict test may refuse both, which is when the second edge
    // serves.
    size_t chosen = 1;
    for (size_t i = 0; i < edges.size(); ++i) {
        const Tqn::Point2D u = Tqn::normalized(edges[i].endPoint() - edges[i].start);
        if (-u.x > std::fabs(u.y)) {
            chosen = i;
            break;
        }
    }
    const Tqn::Point2D d = edges[chosen].endPoint() - edges[chosen].start;
    m_anchor = (edges[chosen].start + edges[chosen].endPoint()) / 2.0;
    // The right-hand normal of a counter-clockwise edge points out of the box: direction (-1, 0)
    // gives (0, 1).
    m_normal = Tqn::normalized(Tqn::Point2D(d.y, -d.x));
    m_offset = lastBoundingRectangleOffset();
    // Also builds the first preview; the remembered offset is finite and not negative, so it is
    // accepted.
    setOffset(m_offset);
    dimensionLabels().add(std::make_unique<FunctionDimension>(
        [this](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
            // One pixel in drawing units, which keeps the label box at 40 by 20 pixels at every
            // zoom.
            const double unit = 1.0 / viewScale(painter.transformation());
            const Tqn::Point2D tip = m_anchor + m_normal * m_offset;
            const Tqn::Point2D size { 40.0 * unit, 20.0 * unit };
            const Tqn::Point2D along = Tqn::perpendicular(m_normal);
            return linearLabel(m_anchor, tip, m_normal, (m_anchor + tip) / 2.0 + along * size.x, size);
        },
        [this](double v) { setOffset(v); }));
}

BoundingRectangleState::~BoundingRectangleState() = default;

void BoundingRectangleState::setOffset(double offset)
{
    // A refused value leaves the offset, the preview and the stored setting as they were.
    if (!std::isfinite(offset) || offset < 0.0)
        return;
    m_offset = offset;
    // Growing happens before the turn, so each side moves out along its own normal: a 10 by 4 box
    // with offset 1 becomes 12 by 6.
    Tqn::BoundingBox2D grown { m_box.box.xmin - offset, m_box.box.ymin - offset, m_box.box.xmax + offset,
        m_box.box.ymax + offset };
    m_preview = Tqn::SketchContour(std::string(), rotatedRectangle(grown, m_box.angle), nullptr);
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kBoundingRectangleState) };
    // Stored as soon as it is accepted rather than on commit, so a cancelled tool leaves its
    // offset remembered too.
    settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastOffset), offset);
    repaint();
}

void BoundingRectangleState::enter()
{
    showInstruction(bulletLine(rectangleText(QT_TRANSLATE_NOOP("BoundingRectangleState", "Enter offset.")))
        + QLatin1Char('\n')
        + bulletLine(rectangleText(QT_TRANSLATE_NOOP("BoundingRectangleState", "Click anywhere to confirm."))));
}

bool BoundingRectangleState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    (void)world;
    (void)cursor;
    // There is no handle to grab, which is why dragTo has nothing to do; the offset is typed into
    // its label.
    return false;
}

void BoundingRectangleState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    (void)world;
    (void)modifiers;
}

bool BoundingRectangleState::commit()
{
    const Tqn::Sketch* current = sketch();
    if (current == nullptr)
        return true;
    Tqn::Sketch copy = *current;
    // Taken before the push, so it is the index of the new contour, both for the element list and
    // for the selection.
    const auto n = static_cast<int32_t>(copy.contours.size());
    copy.contours.push_back(std::make_shared<Tqn::SketchContour>(m_preview));
    Tqn::Sketch::ElementList listed;
    for (int32_t e = 0; e < 4; ++e)
        listed[static_cast<size_t>(n)].insert(static_cast<size_t>(e));
    SketchCommit edit = SketchCommit::edit(std::move(copy), listed, true);
    Tqn::NestedSelection<2> made;
    made.setItem(true, n);
    edit.selectOnly(made);
    drawingWidget()->commitSketch(std::move(edit));
    return true;
}

void BoundingRectangleState::paint(QPainter& painter)
{
    DraggingState::paint(painter);
    const Tqn::Transformation2D& t = view->transform();
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    Tqn::QtSketchPaintTarget target(painter);
    Tqn::SketchPainter sketchPainter(target, t);
    const PaintStateFunction selected = [](int32_t) { return PaintState::Selected; };
    paintContourCurves(sketchPainter, m_preview, selected);
    paintContourVertices(sketchPainter, m_preview, selected, kMarkFirstPoint | kMarkLastPoint);
    // The ungrown box is dashed in, so the offset shows as the gap between it and the preview.
    if (m_offset > kOutlineShown) {
        sketchPainter.setupPen(0xFFC00000u, 1.0, { 5.0, 5.0 });
        for (const Tqn::VariantCurve2D& c : m_outline.curves())
            sketchPainter.drawLineSegment(c);
    }
    painter.restore();
    dimensionLabels().paint(painter, t);
}

} // namespace DrawingModule
