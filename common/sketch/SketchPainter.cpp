/*
 * Draws sketches, contours and annotations on a SketchPaintTarget. paintSketch paints contours and
 * cutouts first, each curve with the pen of its display record, then switches to black for
 * drawings and features. Points pass through view times placement, so the placement acts first and
 * the view last. Annotations are laid out in drawing units by featureGeometry and mapped to the
 * device only when they are drawn.
 */
#include "sketch/SketchPainter.h"

#include <cmath>
#include <numbers>

#include "sketch/ArcStepper.h"

namespace Tqn {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
// Or-ed into a colour it fills the alpha byte: 0x00FF0000 becomes 0xFFFF0000.
constexpr uint32_t kOpaque = 0xFF000000u;
// Arcs are drawn as polylines whose chords stand about a quarter of a device unit off the arc.
constexpr double kDeviceChordTolerance = 0.25;
constexpr double kCrossHalfSize = 3.0;
constexpr int32_t kAlignCenter = 0x0084; // Qt::AlignCenter, without including Qt's headers

// One factor for both axes, the length of (m00, m01): entries 3 and 4 give 5. Text heights and
// label gaps depend on it.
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
    // Paired with the restore in the destructor. The target is held by reference and has to
    // outlive the painter.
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
    // Goes straight to the target, so an override of setupPen does not see this pen, while it does
    // see those from setupDisplayPen.
    m_target.setPen(argb | kOpaque, m_widthFactor, {});
}

void SketchPainter::drawLineSegment(const VariantCurve2D& line, const Transformation2D& placement)
{
    const Transformation2D t = toDevice(placement);
    // Tested in sketch units, before the view applies, so zooming does not turn a line into a
    // cross or back.
    if (!coincide(line.start, line.second)) {
        const Point2D points[2] = { t.apply(line.start), t.apply(line.second) };
        m_target.drawPolyline(points);
        return;
    }
    // A segment too short to see still shows where it is.
    const Point2D c = t.apply(line.start);
    // The cross is sized in device units and does not grow with the zoom; a width factor of 2
    // makes h 6 and the cross 12 units wide.
    const double h = kCrossHalfSize * m_widthFactor;
    const Point2D a[2] = { c + Point2D { -h, -h }, c + Point2D { h, h } };
    const Point2D b[2] = { c + Point2D { -h, h }, c + Point2D { h, -h } };
    m_target.drawPolyline(a);
    m_target.drawPolyline(b);
}

void SketchPainter::drawArcSegment(const VariantCurve2D& arc, const Transformation2D& placement)
{
    // Transformed before it is split, so the chord tolerance is measured in device units whatever
    // the zoom.
    const VariantCurve2D device = arc.transformed(toDevice(placement));
    if (!device.isFinite())
        return;
    ArcStepper stepper = ArcStepper::forTolerance(device, kDeviceChordTolerance);
    std::vector<Point2D> points;
    points.reserve(static_cast<size_t>(stepper.count) + 2);
    points.push_back(device.start);
    for (int i = 0; i < stepper.count; ++i)
        points.push_back(stepper.next());
    // The curve's own end point finishes the polyline, so rounding in the stepper cannot pull it
    // off the end. A count of 5 gives 7 points.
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
        // There may be fewer records than curves; a curve past the last record gets the default
        // pen.
        setupDisplayPen(i < contour.displayInfos().size() ? contour.displayInfo(i) : nullptr);
        drawCurve(curves[i], placement);
    }
}

void SketchPainter::paintFeature(const SketchFeature& feature, const Transformation2D& placement)
{
    const Transformation2D t = toDevice(placement);
    const double scale = scaleOf(t);
    // The size of one device unit in drawing units: at scale 2 the gaps of 10 and 4 become 5 and
    // 2. A scale of 0 is replaced by 1 to avoid a division by zero.
    const double unit = 1.0 / (scale > 0.0 ? scale : 1.0);
    const Point2D size = std::visit([](const auto& body) { return body.size; }, feature.body());
    const FeatureGeometry g = featureGeometry(feature, [&](const std::string&) {
        return TextExtent { 10.0 * unit, 4.0 * unit, std::fabs(size.y), std::fabs(size.x) };
    });
    for (const auto& chain : g.chains) {
        for (const VariantCurve2D& c : chain)
            drawCurve(c, placement);
    }
    // Scaling changes the vector's length, but drawText expects a unit direction, so it is
    // normalized again. A direction that collapses to zero falls back to (1, 0).
    Point2D deviceDirection = t.applyVector(featureTextDirection(feature));
    deviceDirection = deviceDirection.lengthSquared() > 0.0 ? normalized(deviceDirection) : Point2D { 1.0, 0.0 };
    m_target.drawText(
        t.apply(featureTextCentre(feature) + g.offset), deviceDirection, std::fabs(size.y) * scale, g.text);
}

Point2D featureTextDirection(const SketchFeature& feature)
{
    Point2D direction { 1.0, 0.0 };
    if (const auto* linear = feature.as<LinearDimension>())
        direction = linear->direction;
    else if (const auto* arc = feature.as<ArcLengthDimension>())
        direction = arc->textDirection;
    // The result has length 1, which featureGeometry relies on when it projects points with plain
    // dot products.
    return direction.lengthSquared() > 0.0 && direction.isFinite() ? normalized(direction) : Point2D { 1.0, 0.0 };
}

Point2D featureTextCentre(const SketchFeature& feature)
{
    return std::visit(
        [](const auto& body) -> Point2D {
            using T = std::decay_t<decltype(body)>;
            // A text at position (10,20) with size (4,2) has its centre at (12,21).
            if constexpr (std::is_same_v<T, SketchText>)
                return body.position + body.size / 2.0;
            else
                return body.textCenter();
        },
        feature.body());
}

FeatureGeometry featureGeometry(const SketchFeature& feature, const TextMeasure& measure)
{
    FeatureGeometry g;
    g.alignment = kAlignCenter;
    std::visit(
        [&](const auto& body) {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, SketchText>) {
                g.text = body.text;
                g.alignment = body.alignment;
            }
            else {
                g.text = body.text();
            }
            // Without a measure function the gaps and extents are zero, which puts a linear
            // dimension's line through the text centre.
            const TextExtent extent = measure ? measure(g.text) : TextExtent {};
            if constexpr (std::is_same_v<T, LinearDimension>) {
                // The dimension line runs beside the label, extension lines reach it from the
                // measured points.
                const Point2D dir = featureTextDirection(feature);
                // With across 4 and verticalGap 1 the line passes 3 units from the text centre.
                // For base (5,7) and dir (1,0), the measured points (0,0) and (10,0) project to a
                // = (0,7) and b = (10,7).
                const Point2D base
                    = body.textCenter() - perpendicular(dir) * (extent.across / 2.0 + extent.verticalGap);
                const Point2D a = base + dir * dot(body.p1 - base, dir);
                const Point2D b = base + dir * dot(body.p2 - base, dir);
                for (const Point2D& p : { body.p1, body.p2 }) {
                    const Point2D foot = base + dir * dot(p - base, dir);
                    // A measured point already on the dimension line needs no extension line, so
                    // there are 0, 1 or 2 connectors. They are counted before the dimension line
                    // is added, which keeps them at the front of chains.
                    if (!coincide(p, foot))
                        g.chains.push_back({ VariantCurve2D::line(p, foot) });
                }
                g.connectorCount = static_cast<int>(g.chains.size());
                g.chains.push_back({ VariantCurve2D::line(a, b) });
            }
            else if constexpr (std::is_same_v<T, ArcLengthDimension>) {
                g.chains.push_back({ body.arc });
            }
            else if constexpr (std::is_same_v<T, RadiusDimension>) {
                g.chains.push_back({ VariantCurve2D::line(body.textCenter(), body.leaderPoint(extent.horizontalGap)) });
            }
            else if constexpr (std::is_same_v<T, AngleDimension>) {
                const Point2D first = body.p1 - body.q1;
                const double radius = (body.textCenter() - body.center).length();
                // The arc starts in the direction from q1 to p1, at the text centre's distance:
                // with center (0,0), text at (3,4) and first (2,0) it starts at (5,0). The
                // Parallel kind gets no arc, nor does a zero-length first, which has no direction.
                if (body.kind != AngleDimension::Parallel && first.lengthSquared() > 0.0 && radius > 0.0) {
                    const double sweep
                        = body.kind == AngleDimension::FullCircle ? 2.0 * std::numbers::pi : body.angle();
                    g.chains.push_back(
                        { VariantCurve2D::arc(body.center + normalized(first) * radius, body.center, sweep) });
                }
            }
        },
        feature.body());
    return g;
}

void SketchPainter::paintSketch(const Sketch& sketch, const Transformation2D& placement)
{
    paintCurves(*this, sketch, placement);
    // paintCurves leaves the last curve's pen set, and neither the drawings below nor paintFeature
    // choose one of their own.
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
        // The cutout's own transformation acts first, then the placement of the whole sketch.
        const Transformation2D t = placement * k->transformation;
        for (const SketchContour& c : *k->contours)
            painter.paintContour(c, t);
    }
}

} // namespace Tqn
