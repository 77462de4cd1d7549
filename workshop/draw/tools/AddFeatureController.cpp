/*
 * Turns pointer moves and presses over a sketch into angle, arc length, radius and linear
 * dimensions. The shared base keeps the pointer in sketch coordinates, the current sketch and the
 * text height, while each controller collects its references: two lines, one arc or two points. A
 * press or move first maps the pointer, then either picks a reference or, once enough are picked,
 * deals with the text position. The feature comes from preview() both for painting and for
 * placing, so what is placed matches what was shown. Placing passes it to the callback, switches
 * to the sketch the callback returns and drops the picks, ready for the next dimension.
 */
#include "workshop/draw/tools/AddFeatureController.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "formats/SketchDxfOptions.h"
#include "paint/PreviewPens.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/Distance2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/editor/DrawingModuleState.h"

namespace DrawingModule {

namespace {

constexpr uint32_t kPreviewColor = 0xFFFF6600u;
// Curves are picked for angles and arcs, vertices for linear dimensions; both masks cover outer
// contours and cutouts alike.
constexpr uint32_t kCurveFlags = Tqn::SketchHitTest::ContourCurves | Tqn::SketchHitTest::CutoutCurves;
constexpr uint32_t kVertexFlags = Tqn::SketchHitTest::ContourVertices | Tqn::SketchHitTest::CutoutVertices;

bool sameReference(const Tqn::SketchHitTest::Result& a, const Tqn::SketchHitTest::Result& b)
{
    // The sketch itself isn't compared. That is enough because the picks in one list belong to one
    // sketch: they are cleared whenever a placement brings in a new one.
    return a.kind == b.kind && a.cutout == b.cutout && a.contour == b.contour && a.index == b.index;
}

// Straight and with ends apart: an angle needs a direction.
bool isProperLine(const Tqn::VariantCurve2D& c)
{
    // The limit applies to the squared length, so the ends must be more than 0.001 apart.
    return c.isLine() && (c.endPoint() - c.start).lengthSquared() > 1e-6;
}

// Picks a reference or removes it when it is picked already.
void toggle(std::vector<Tqn::SketchHitTest::Result>& picks, const Tqn::SketchHitTest::Result& hit)
{
    const auto found = std::find_if(picks.begin(), picks.end(), [&](const auto& p) { return sameReference(p, hit); });
    if (found != picks.end())
        picks.erase(found);
    else
        picks.push_back(hit);
}

} // namespace

// Takes the label height from the DXF export options: plain defaults first, then the stored
// settings on top. A controller reads it once when constructed, so a changed setting takes effect
// with the next controller.
double dimensionTextHeight()
{
    Workshop::HostSettings settings;
    settings.beginGroup(QLatin1String(Workshop::Keys::kGroupExplorer));
    Tqn::SketchDxfExportOptions options = Tqn::SketchDxfExportOptions::plainDefaults();
    options.load(settings);
    return options.labelTextHeight();
}

Tqn::Point2D dimensionTextBox(const std::string& text, double height)
{
    // The width depends on the application font, so the same text can get another box under
    // another font.
    return Tqn::labelBoxOfHeight(text, height, QGuiApplication::font());
}

// The sketch is kept by address, not copied, so it must stay alive until a placement replaces it.
// The same goes for the sketch the callback returns.
AddFeatureController::AddFeatureController(const Tqn::Sketch& sketch, AddFeatureCallback callback, double pickTolerance)
    : m_callback(std::move(callback))
    , m_pickTolerance(pickTolerance)
    , m_sketch(&sketch)
    , m_textHeight(dimensionTextHeight())
{
}

AddFeatureController::~AddFeatureController() = default;

void AddFeatureController::mapPointer(QPoint point, const Tqn::Transformation2D& view)
{
    // A singular view maps nowhere: the pointer keeps its last place.
    if (const std::optional<Tqn::Transformation2D> inverse = view.tryInverse())
        m_pointer = inverse->apply({ static_cast<double>(point.x()), static_cast<double>(point.y()) });
}

double AddFeatureController::worldTolerance(const Tqn::Transformation2D& view) const
{
    // Turns a tolerance in screen pixels into sketch units by dividing by the view's scale: 8
    // pixels at a scale of 4 are 2 units. The scale is measured along one axis only, so this
    // relies on a view that scales both axes equally.
    return m_pickTolerance / std::hypot(view.m00, view.m01);
}

std::optional<Tqn::VariantCurve2D> AddFeatureController::pickArc(const Tqn::Transformation2D& view) const
{
    // Only the one hit that pick() returns is examined. If that is a straight line, the result is
    // empty even when an arc lies within the tolerance too.
    const Tqn::SketchHitTest::Result hit
        = Tqn::SketchHitTest(m_sketch, kCurveFlags).pick(m_pointer, worldTolerance(view));
    if (hit.kind != Tqn::SketchHitTest::Result::ContourCurve && hit.kind != Tqn::SketchHitTest::Result::CutoutCurve)
        return std::nullopt;
    const Tqn::VariantCurve2D curve = hit.curve();
    if (curve.isLine())
        return std::nullopt;
    return curve;
}

bool AddFeatureController::place(const Tqn::SketchFeature& feature, QWidget* canvas)
{
    // The callback applies the feature and returns the sketch to work on from now on. The switch
    // comes before reset(), which drops the picks made on the previous sketch, so no reference
    // into it is used again.
    m_sketch = &m_callback(feature);
    reset(canvas);
    return true;
}

void AddFeatureController::paintPreview(QPainter& painter, const Tqn::Transformation2D& view) const
{
    // Empty until the controller has all its references and the pointer is at a place it accepts;
    // then nothing is drawn.
    const std::optional<Tqn::SketchFeature> feature = preview();
    if (!feature)
        return;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    {
        // The inner scope ends the target and the sketch painter before restore(), so nothing they
        // do to the painter outlasts the saved state.
        Tqn::QtSketchPaintTarget target(painter);
        Tqn::SketchPainter sketchPainter(target, view, 1.0);
        sketchPainter.setupPen(kPreviewColor, 1.0, {});
        sketchPainter.paintFeature(*feature, {});
    }
    painter.restore();
}

void AddFeatureController::repaint(QWidget* canvas)
{
    // A null canvas is allowed here and in setPointingCursor(), so picking also works without a
    // widget. update() only schedules the paint, so several calls during one press are cheap.
    if (canvas != nullptr)
        canvas->update();
}

void AddFeatureController::setPointingCursor(QWidget* canvas, bool pointing)
{
    if (canvas != nullptr)
        canvas->setCursor(pointing ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QString AddFeatureController::text(const char* context, const char* source) const
{
    // The strings arrive here as variables, which the translation extractor can't follow. That is
    // why callers wrap the literals in QT_TRANSLATE_NOOP with the same context.
    return instructionBullet() + QCoreApplication::translate(context, source);
}

// ---- angle ----

AddAngleController::AddAngleController(const Tqn::Sketch& sketch, AddFeatureCallback callback, double pickTolerance,
    const Tqn::NestedSelection<2>& selection)
    : AddFeatureController(sketch, std::move(callback), pickTolerance)
{
    m_lines.reserve(2);
    if (selection.isEmpty())
        return;
    // Takes over an existing selection when it consists of exactly two proper contour lines, so
    // the user goes straight to placing the text. Cutouts aren't searched.
    for (size_t c = 0; c < sketch.contours.size(); ++c) {
        const auto contour = static_cast<int32_t>(c);
        // Skips missing contours, and those with neither the whole item nor any single part
        // marked; the loop below then asks for each edge.
        if (!sketch.contours[c] || (!selection.hasPartExceptions(contour) && !selection.itemFlag(contour)))
            continue;
        const auto& chain = sketch.contours[c]->curve().curves();
        for (size_t e = 0; e < chain.size(); ++e) {
            const auto element = static_cast<int32_t>(e);
            if (!selection.getPart(contour, element))
                continue;
            // One unsuitable or surplus edge voids the whole preselection. With two lines and an
            // arc selected nothing is taken over, rather than two lines chosen by chance.
            if (m_lines.size() >= 2 || !isProperLine(chain[e])) {
                m_lines.clear();
                return;
            }
            m_lines.push_back({ &sketch, Tqn::SketchHitTest::Result::ContourCurve, -1, contour, element });
        }
    }
    // A single selected line is dropped as well, so the tool starts either complete or empty.
    if (m_lines.size() != 2)
        m_lines.clear();
}

Tqn::SketchHitTest::Result AddAngleController::pickLine(const Tqn::Transformation2D& view) const
{
    const Tqn::SketchHitTest::Result hit
        = Tqn::SketchHitTest(&sketch(), kCurveFlags).pick(pointer(), worldTolerance(view));
    // The kind is checked first, so curve() is only asked of a hit that refers to a curve.
    if ((hit.kind == Tqn::SketchHitTest::Result::ContourCurve || hit.kind == Tqn::SketchHitTest::Result::CutoutCurve)
        && isProperLine(hit.curve()))
        return hit;
    return { &sketch(), Tqn::SketchHitTest::Result::Nothing, -1, -1, -1 };
}

bool AddAngleController::reset(QWidget* canvas)
{
    // The result tells the caller whether there was anything to drop; false means the tool was
    // already at its start.
    if (m_lines.empty())
        return false;
    m_lines.clear();
    repaint(canvas);
    return true;
}

std::optional<Tqn::SketchFeature> AddAngleController::preview() const
{
    if (m_lines.size() != 2)
        return std::nullopt;
    const Tqn::VariantCurve2D a = m_lines[0].curve();
    const Tqn::VariantCurve2D b = m_lines[1].curve();
    // The box is centred on the pointer, which chooses the sector and so the text; the second
    // layout only widens the box to that text.
    const auto centredOnPointer = [&](Tqn::Point2D box) {
        return Tqn::layoutAngleDimension(
            pointer() - box / 2.0, box, a.start, a.endPoint(), b.start, b.endPoint(), a.endPoint(), false);
    };
    const double h = textHeight();
    // The text isn't known before the layout, so a square of the text height stands in for its
    // box. Only the text of this first layout is used.
    const Tqn::AngleDimension first = centredOnPointer({ h, h });
    // Subtracting half the box puts its middle on the pointer: a 12 x 5 box with the pointer at
    // (40, 20) starts at (34, 17.5).
    return Tqn::SketchFeature(centredOnPointer(dimensionTextBox(first.text(), h)));
}

bool AddAngleController::mousePress(QPoint point, const Tqn::Transformation2D& view, QWidget* canvas)
{
    mapPointer(point, view);
    if (m_lines.size() == 2) {
        const std::optional<Tqn::SketchFeature> feature = preview();
        // The dereference holds because preview() has a value whenever two lines are picked.
        return place(*feature, canvas);
    }
    const Tqn::SketchHitTest::Result hit = pickLine(view);
    if (hit.kind == Tqn::SketchHitTest::Result::Nothing)
        return false;
    // Pressing a picked line again removes it. That counts as handled too, so the press returns
    // true whether the list grew or shrank.
    toggle(m_lines, hit);
    repaint(canvas);
    if (m_lines.size() == 2)
        setPointingCursor(canvas, false);
    return true;
}

void AddAngleController::mouseMove(QPoint point, const Tqn::Transformation2D& view, QWidget* canvas)
{
    mapPointer(point, view);
    // With both lines known, a move only shifts the text, so the canvas is repainted and no hit
    // test is made.
    if (m_lines.size() == 2) {
        repaint(canvas);
        setPointingCursor(canvas, false);
        return;
    }
    setPointingCursor(canvas, pickLine(view).kind != Tqn::SketchHitTest::Result::Nothing);
}

QString AddAngleController::instruction() const
{
    return m_lines.size() == 2
        ? text("AddAngleController", QT_TRANSLATE_NOOP("AddAngleController", "Select the text position."))
        : text("AddAngleController", QT_TRANSLATE_NOOP("AddAngleController", "Select two lines."));
}

void AddAngleController::paint(
    QPainter& painter, const Tqn::Transformation2D& view, QRect, const PaintHitFunction& paintHit)
{
    // A lone picked line is highlighted through the caller's function, which may be empty. With
    // two lines the dimension itself is shown instead.
    if (m_lines.size() == 2)
        paintPreview(painter, view);
    else if (m_lines.size() == 1 && paintHit)
        paintHit(m_lines.front());
}

// ---- arcs ----

AddArcController::AddArcController(
    const Tqn::Sketch& sketch, AddFeatureCallback callback, double pickTolerance, int32_t contour, int32_t element)
    : AddFeatureController(sketch, std::move(callback), pickTolerance)
{
    // Negative indices mean that no arc was preselected. They are ruled out before the casts,
    // which would turn them into huge unsigned values.
    if (contour < 0 || element < 0 || static_cast<size_t>(contour) >= sketch.contours.size()
        || !sketch.contours[static_cast<size_t>(contour)])
        return;
    const auto& chain = sketch.contours[static_cast<size_t>(contour)]->curve().curves();
    // A preselected straight edge is ignored, and the tool then asks for an arc as usual.
    if (static_cast<size_t>(element) >= chain.size() || chain[static_cast<size_t>(element)].isLine())
        return;
    // The curve is copied, so the picked arc doesn't depend on the sketch's contour staying in
    // place.
    m_arc = chain[static_cast<size_t>(element)];
    m_arcPicked = true;
}

bool AddArcController::reset(QWidget* canvas)
{
    if (!m_arcPicked)
        return false;
    // The flag alone decides whether m_arc counts, so the old curve can stay in the field.
    m_arcPicked = false;
    repaint(canvas);
    return true;
}

void AddArcController::mouseMove(QPoint point, const Tqn::Transformation2D& view, QWidget* canvas)
{
    mapPointer(point, view);
    if (m_arcPicked) {
        repaint(canvas);
        setPointingCursor(canvas, false);
        return;
    }
    setPointingCursor(canvas, pickArc(view).has_value());
}

QString AddArcController::instruction() const
{
    // One context for both dimensions of an arc: they ask the same.
    return m_arcPicked ? text("AddArcController", QT_TRANSLATE_NOOP("AddArcController", "Select the text position."))
                       : text("AddArcController", QT_TRANSLATE_NOOP("AddArcController", "Select an arc."));
}

bool AddArcController::pickOrRefuse(const Tqn::Transformation2D& view, QWidget* canvas)
{
    // The first press of both arc tools. A miss returns false and changes nothing, so the caller
    // can treat the press as unused.
    const std::optional<Tqn::VariantCurve2D> arc = pickArc(view);
    if (!arc)
        return false;
    m_arc = *arc;
    m_arcPicked = true;
    repaint(canvas);
    setPointingCursor(canvas, false);
    return true;
}

bool AddArcLengthController::insideSector(Tqn::Point2D p) const
{
    // The sweep is signed while the angle is compared with its size: for a sweep of -1.5, an angle
    // of 1.2 is inside and 2.0 is outside.
    return m_arc.angleOf(p) <= std::fabs(m_arc.sweep);
}

// Centres the text on the ray from the arc's centre through the arc point nearest to the pointer,
// as far out as the pointer is. For centre (0, 0), an arc of radius 20 through (0, 20) and the
// pointer at (0, 30), the text is centred on (0, 30); a 20 x 4 box then starts at (-10, 28).
std::optional<Tqn::ArcLengthDimension> AddArcLengthController::layout() const
{
    const Tqn::Point2D centre = m_arc.centre();
    const Tqn::Point2D m = pointer();
    const double c = (m - centre).length();
    const Tqn::Point2D p = Tqn::nearestPointOnArc(m, m_arc);
    const Tqn::Point2D toP = p - centre;
    const double lengthToP = toP.length();
    // On the centre the text has no direction: such a place is refused, not guessed.
    if (!(c > 0.0) || !(lengthToP > 0.0))
        return std::nullopt;
    const Tqn::Point2D t = centre + toP * (c / lengthToP);
    const Tqn::Point2D u = (t - centre) / (t - centre).length();
    if (!u.isFinite())
        return std::nullopt;
    const double eps = Tqn::kCanonicalEpsilon;
    // The text runs at right angles to the ray, in whichever of the two directions points towards
    // +x, so it isn't upside down. Rays (0, 1) and (0, -1) both give (1, 0). For a level ray the
    // text is vertical, and both (1, 0) and (-1, 0) give (0, 1).
    const Tqn::Point2D v
        = (u.y >= eps || (std::fabs(u.y) < eps && u.x < 0.0)) ? Tqn::Point2D { u.y, -u.x } : Tqn::Point2D { -u.y, u.x };
    const Tqn::Point2D n { -v.y, v.x };
    Tqn::ArcLengthDimension result;
    result.textDirection = v;
    // Set before text() is called on this same object to measure the box.
    result.arc = m_arc;
    // Centred on the circle through the pointer, at the drawing's text height.
    result.size = dimensionTextBox(result.text(), textHeight());
    result.position = t - v * (result.size.x / 2.0) - n * (result.size.y / 2.0);
    return result;
}

std::optional<Tqn::SketchFeature> AddArcLengthController::preview() const
{
    // Outside the sector there is no feature, so nothing is previewed and a press there is refused
    // while the arc stays picked.
    if (!m_arcPicked || !insideSector(pointer()))
        return std::nullopt;
    if (const std::optional<Tqn::ArcLengthDimension> d = layout())
        return Tqn::SketchFeature(*d);
    return std::nullopt;
}

bool AddArcLengthController::mousePress(QPoint point, const Tqn::Transformation2D& view, QWidget* canvas)
{
    mapPointer(point, view);
    if (!m_arcPicked)
        return pickOrRefuse(view, canvas);
    const std::optional<Tqn::SketchFeature> feature = preview();
    if (!feature)
        return false;
    return place(*feature, canvas);
}

void AddArcLengthController::paint(
    QPainter& painter, const Tqn::Transformation2D& view, QRect visible, const PaintHitFunction&)
{
    if (!m_arcPicked)
        return;
    // Shades what lies outside the arc's sector, where no text can be placed.
    const Tqn::VariantCurve2D screen = m_arc.transformed(view);
    const Tqn::Point2D c = screen.centre();
    const Tqn::Point2D s = screen.start;
    const double a = std::max(std::fabs(c.x - visible.left()), std::fabs(c.x - visible.right()));
    const double b = std::max(std::fabs(c.y - visible.top()), std::fabs(c.y - visible.bottom()));
    // The pie has to reach the farthest corner of the visible area. With the centre at (100, 100)
    // and edges at 0 and 400 across and 0 and 500 down, a is 300, b is 400 and r is 500.
    const double r = std::hypot(a, b);
    // An extreme view can give infinite or NaN values; the shading is then left out and the
    // preview is still tried.
    if (std::isfinite(r) && std::isfinite(screen.sweep)) {
        QPainterPath pie;
        pie.moveTo(c.x, c.y);
        // Qt counts these angles in degrees, counter-clockwise on a screen whose y axis points
        // down. So the y difference is reversed and the sweep negated: a start point straight
        // above the centre gives 90, and a screen sweep of pi/2 becomes -90.
        pie.arcTo(QRectF(c.x - r, c.y - r, 2.0 * r, 2.0 * r),
            std::atan2(c.y - s.y, s.x - c.x) * 180.0 / std::numbers::pi, -180.0 * screen.sweep / std::numbers::pi);
        pie.closeSubpath();
        QPainterPath all;
        all.addRect(QRectF(visible));
        all.closeSubpath();
        painter.fillPath(all.subtracted(pie), QColor(0, 0, 0, 64));
    }
    paintPreview(painter, view);
}

std::optional<Tqn::SketchFeature> AddRadiusController::preview() const
{
    if (!m_arcPicked)
        return std::nullopt;
    const double h = textHeight();
    // The inner layout serves only to learn the text; the box measured from it is then centred on
    // the pointer. No sector limits the place, unlike for the arc length.
    const Tqn::Point2D box = dimensionTextBox(Tqn::layoutRadiusDimension(pointer(), { h, h }, m_arc).text(), h);
    return Tqn::SketchFeature(Tqn::layoutRadiusDimension(pointer() - box / 2.0, box, m_arc));
}

bool AddRadiusController::mousePress(QPoint point, const Tqn::Transformation2D& view, QWidget* canvas)
{
    mapPointer(point, view);
    if (!m_arcPicked)
        return pickOrRefuse(view, canvas);
    // With an arc picked preview() has a value, so any press places the dimension.
    return place(*preview(), canvas);
}

void AddRadiusController::paint(QPainter& painter, const Tqn::Transformation2D& view, QRect, const PaintHitFunction&)
{
    paintPreview(painter, view);
}

// ---- linear ----

AddDimensionController::AddDimensionController(
    const Tqn::Sketch& sketch, Tqn::Point2D direction, AddFeatureCallback callback, double pickTolerance)
    : AddFeatureController(sketch, std::move(callback), pickTolerance)
    , m_direction(direction)
{
    // The direction is passed unchanged to the layout of each dimension this controller makes;
    // placing one clears only the points.
    m_points.reserve(2);
}

Tqn::SketchHitTest::Result AddDimensionController::pickPoint(const Tqn::Transformation2D& view) const
{
    const double tolerance = worldTolerance(view);
    // Picked points come first, so a picked point can always be unpicked.
    for (const Tqn::SketchHitTest::Result& p : m_points) {
        // Compares squares to avoid a root; a distance equal to the tolerance still counts as a
        // hit.
        if ((p.position() - pointer()).lengthSquared() <= tolerance * tolerance)
            return p;
    }
    if (m_points.size() < 2) {
        const Tqn::SketchHitTest::Result hit = Tqn::SketchHitTest(&sketch(), kVertexFlags).pick(pointer(), tolerance);
        if (hit.kind != Tqn::SketchHitTest::Result::Nothing)
            return hit;
    }
    return { &sketch(), Tqn::SketchHitTest::Result::Nothing, -1, -1, -1 };
}

bool AddDimensionController::reset(QWidget* canvas)
{
    if (m_points.empty())
        return false;
    m_points.clear();
    repaint(canvas);
    return true;
}

std::optional<Tqn::SketchFeature> AddDimensionController::preview() const
{
    if (m_points.size() != 2)
        return std::nullopt;
    const Tqn::Point2D a = m_points[0].position();
    const Tqn::Point2D b = m_points[1].position();
    const double h = textHeight();
    // As with the angle, a first layout yields the text and the second uses its real box. Here the
    // pointer is passed as it is, without taking off half the box.
    const std::string text = Tqn::layoutLinearDimensionWithBox(pointer(), { h, h }, a, b, m_direction).text();
    return Tqn::SketchFeature(
        Tqn::layoutLinearDimensionWithBox(pointer(), dimensionTextBox(text, h), a, b, m_direction));
}

bool AddDimensionController::mousePress(QPoint point, const Tqn::Transformation2D& view, QWidget* canvas)
{
    mapPointer(point, view);
    // The check for two points comes before any picking, so the third press places the text even
    // when it lands on a vertex.
    if (m_points.size() == 2)
        return place(*preview(), canvas);
    const Tqn::SketchHitTest::Result hit = pickPoint(view);
    if (hit.kind == Tqn::SketchHitTest::Result::Nothing)
        return false;
    // A second press on the first point takes it back, and the instruction returns to asking for
    // the first point.
    toggle(m_points, hit);
    repaint(canvas);
    if (m_points.size() == 2)
        setPointingCursor(canvas, false);
    return true;
}

void AddDimensionController::mouseMove(QPoint point, const Tqn::Transformation2D& view, QWidget* canvas)
{
    mapPointer(point, view);
    if (m_points.size() == 2) {
        repaint(canvas);
        setPointingCursor(canvas, false);
        return;
    }
    // The hand cursor uses the same search as a press, so it appears just where a press would pick
    // or unpick a point.
    setPointingCursor(canvas, pickPoint(view).kind != Tqn::SketchHitTest::Result::Nothing);
}

QString AddDimensionController::instruction() const
{
    if (m_points.empty())
        return text("AddDimensionController", QT_TRANSLATE_NOOP("AddDimensionController", "Select the first point."));
    if (m_points.size() == 1)
        return text("AddDimensionController", QT_TRANSLATE_NOOP("AddDimensionController", "Select the second point."));
    return text("AddDimensionController", QT_TRANSLATE_NOOP("AddDimensionController", "Select the text position."));
}

void AddDimensionController::paint(QPainter& painter, const Tqn::Transformation2D& view, QRect, const PaintHitFunction&)
{
    painter.save();
    Tqn::setPreviewPen(painter);
    for (const Tqn::SketchHitTest::Result& p : m_points) {
        // The point is mapped, not the painter, so the marks stay 12 pixels wide at every zoom.
        const Tqn::Point2D s = view.apply(p.position());
        painter.drawEllipse(QRectF(s.x - 6.0, s.y - 6.0, 12.0, 12.0));
    }
    painter.restore();
    paintPreview(painter, view);
}

} // namespace DrawingModule
