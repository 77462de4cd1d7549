#include "sketch/SketchPainter.h"

#include <cmath>

#include "sketch/ArcStepper.h"

namespace Tqn {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kOpaque = 0xFF000000u;
// Arcs are drawn as polylines whose chords stay within a quarter of a device unit.
constexpr double kDeviceChordTolerance = 0.25;
constexpr double kCrossHalfSize = 3.0;

double scaleOf(const Transformation2D& t)
{
    return std::sqrt(t.m00 * t.m00 + t.m01 * t.m01);
}

} // namespace

SketchPainter::SketchPainter(SketchPaintTarget& target, const Transformation2D& view, double lineWidthFactor)
    : m_target(target)
    , m_view(view)
    , m_widthFactor(lineWidthFactor)
{
    m_target.save();
}

SketchPainter::~SketchPainter()
{
    m_target.restore();
}

void SketchPainter::setupPen(uint32_t argb, double width, const std::vector<double>& dashPattern)
{
    m_target.setPen(argb | kOpaque, width * m_widthFactor, dashPattern);
}

void SketchPainter::setupDisplayPen(const SketchContour::DisplayInfoPtr& info)
{
    if (info)
        setupPen(info->color, info->lineWidth, info->dashPattern);
    else
        setupPen(kBlack, 1.0, {});
}

void SketchPainter::setColor(uint32_t argb)
{
    m_target.setPen(argb | kOpaque, m_widthFactor, {});
}

void SketchPainter::drawLineSegment(const VariantCurve2D& line, const Transformation2D& placement)
{
    const Transformation2D t = toDevice(placement);
    if (!coincide(line.start, line.second)) {
        const Point2D points[2] = { t.apply(line.start), t.apply(line.second) };
        m_target.drawPolyline(points);
        return;
    }
    // A segment too short to see still shows where it is.
    const Point2D c = t.apply(line.start);
    const double h = kCrossHalfSize * m_widthFactor;
    const Point2D a[2] = { c + Point2D { -h, -h }, c + Point2D { h, h } };
    const Point2D b[2] = { c + Point2D { -h, h }, c + Point2D { h, -h } };
    m_target.drawPolyline(a);
    m_target.drawPolyline(b);
}

void SketchPainter::drawArcSegment(const VariantCurve2D& arc, const Transformation2D& placement)
{
    const VariantCurve2D device = arc.transformed(toDevice(placement));
    if (!device.isFinite())
        return;
    ArcStepper stepper = ArcStepper::forTolerance(device, kDeviceChordTolerance);
    std::vector<Point2D> points;
    points.reserve(static_cast<size_t>(stepper.count) + 2);
    points.push_back(device.start);
    for (int i = 0; i < stepper.count; ++i)
        points.push_back(stepper.next());
    points.push_back(device.endPoint());
    m_target.drawPolyline(points);
}

void SketchPainter::drawCurve(const VariantCurve2D& curve, const Transformation2D& placement)
{
    if (curve.isLine())
        drawLineSegment(curve, placement);
    else
        drawArcSegment(curve, placement);
}

void SketchPainter::paintContour(const SketchContour& contour, const Transformation2D& placement)
{
    const auto& curves = contour.curve().curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        setupDisplayPen(i < contour.displayInfos().size() ? contour.displayInfo(i) : nullptr);
        drawCurve(curves[i], placement);
    }
}

void SketchPainter::paintFeature(const SketchFeature& feature, const Transformation2D& placement)
{
    const Transformation2D t = toDevice(placement);
    const double scale = scaleOf(t);
    std::visit(
        [&](const auto& body) {
            using T = std::decay_t<decltype(body)>;
            Point2D direction { 1.0, 0.0 };
            std::string text;
            if constexpr (std::is_same_v<T, SketchText>) {
                text = body.text;
            }
            else {
                text = body.text();
                if constexpr (std::is_same_v<T, LinearDimension>) {
                    direction = body.direction;
                    const Point2D points[2] = { t.apply(body.p1), t.apply(body.p2) };
                    m_target.drawPolyline(points);
                }
                else if constexpr (std::is_same_v<T, ArcLengthDimension>) {
                    direction = body.textDirection;
                    drawArcSegment(body.arc, placement);
                }
                else if constexpr (std::is_same_v<T, RadiusDimension>) {
                    const Point2D points[2]
                        = { t.apply(body.textCenter()), t.apply(body.leaderPoint(10.0 / (scale > 0.0 ? scale : 1.0))) };
                    m_target.drawPolyline(points);
                }
            }
            Point2D deviceDirection = t.applyVector(direction);
            deviceDirection
                = deviceDirection.lengthSquared() > 0.0 ? normalized(deviceDirection) : Point2D { 1.0, 0.0 };
            Point2D centre = body.position + body.size / 2.0;
            if constexpr (std::is_same_v<T, LinearDimension> || std::is_same_v<T, ArcLengthDimension>)
                centre = body.textCenter();
            m_target.drawText(t.apply(centre), deviceDirection, std::fabs(body.size.y) * scale, text);
        },
        feature.body());
}

void SketchPainter::paintSketch(const Sketch& sketch, const Transformation2D& placement)
{
    paintCurves(*this, sketch, placement);
    setColor(kBlack);
    const Transformation2D t = toDevice(placement);
    for (const auto& d : sketch.drawings) {
        if (!d || d->empty())
            continue;
        std::vector<Point2D> points;
        points.reserve(d->size());
        for (const Point2D& p : *d)
            points.push_back(t.apply(p));
        m_target.drawPolyline(points);
    }
    for (const SketchFeaturePtr& f : sketch.features) {
        if (f)
            paintFeature(*f, placement);
    }
}

void paintCurves(SketchPainter& painter, const Sketch& sketch, const Transformation2D& placement)
{
    for (const SketchContourPtr& c : sketch.contours) {
        if (c)
            painter.paintContour(*c, placement);
    }
    for (const CutoutPtr& k : sketch.cutouts) {
        if (!k || !k->contours)
            continue;
        const Transformation2D t = placement * k->transformation;
        for (const SketchContour& c : *k->contours)
            painter.paintContour(c, t);
    }
}

} // namespace Tqn
