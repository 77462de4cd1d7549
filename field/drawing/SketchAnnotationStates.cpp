// The states that add annotations: texts in a drawn rectangle, linear dimensions between two
// contour points, radius dimensions of arcs and angle dimensions between two lines.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include "base/text/DisplayState.h"
#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "drawing/SketchStates.h"
#include "formats/SketchDxfOptions.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/Distance2D.h"

namespace FieldDrawing {

namespace SketchEditor {

using Tqn::Point2D;

namespace {

// Pick radius in widget pixels, the same for points, arcs and lines, so that picking feels alike
// at every zoom.
constexpr double kPickPixels = 20.0;
constexpr double kMarkerPixels = 9.0;
constexpr double kCircleDiameter = 15.0;
// A squared distance, in sketch units: 0.000001 stands for points at most 0.001 apart.
constexpr double kSamePointSquared = 0.000001;
// Applies to x and y separately, not to the distance between the points.
constexpr double kSameLineTolerance = 0.001;
// Opacity of the white veil out of 255, so about a quarter of the sketch's colour remains visible.
constexpr int kVeilAlpha = 192;
constexpr double kTextMargin = 5.0;

// The squared length of n pixels in sketch units.
double pixelsSquared(const SketchWidget& widget, double n)
{
    // At 4 pixels per unit, 20 pixels are 5 units and the result is 25. A view without an inverse
    // gives 0; the pick loops compare with a strict less-than, so nothing is then within reach.
    const auto inverse = widget.viewTransform().tryInverse();
    return inverse ? inverse->applyVector({ 0.0, n }).lengthSquared() : 0.0;
}

QColor curveColour(const Tqn::SketchContour& contour, size_t curve)
{
    // The list of display infos may be shorter than the list of curves and may hold nulls. The
    // length has to be tested before the entry is read; black stands in for either gap.
    if (curve < contour.displayInfos().size() && contour.displayInfo(curve))
        return QColor::fromRgba(contour.displayInfo(curve)->color);
    return Qt::black;
}

void fillMarker(QPainter& painter, QPointF at, const QColor& colour)
{
    const double h = kMarkerPixels / 2.0;
    painter.fillRect(QRectF(at.x() - h, at.y() - h, kMarkerPixels, kMarkerPixels), colour);
}

void drawCircle(QPainter& painter, QPointF at)
{
    // drawEllipse takes radii, hence 7.5 for a diameter of 15. Pen and brush are the caller's.
    const double r = kCircleDiameter / 2.0;
    painter.drawEllipse(at, r, r);
}

QPen redPen()
{
    QPen pen(Qt::red);
    pen.setWidthF(2.0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

// Compares by coordinates, because the curves come from fresh copies at each press and paint and
// have no identity to compare. Direction doesn't matter: (0, 0) to (10, 0) equals (10, 0) to (0,
// 0). Two separate lines lying on each other also count as the same.
bool sameLine(const Tqn::VariantCurve2D& a, const Tqn::VariantCurve2D& b)
{
    const auto near = [](Point2D p, Point2D q) {
        return std::fabs(p.x - q.x) <= kSameLineTolerance && std::fabs(p.y - q.y) <= kSameLineTolerance;
    };
    return (near(a.start, b.start) && near(a.second, b.second)) || (near(a.start, b.second) && near(a.second, b.start));
}

// The height of a new dimension's label: that of the sketch DXF files of the transfer settings.
double labelTextHeight()
{
    // The settings are read anew at each call, so a changed label height applies from the next
    // dimension on.
    Tqn::SketchDxfExportOptions options = Tqn::SketchDxfExportOptions::plainDefaults();
    options.load(QSettings());
    return options.labelTextHeight();
}

// A label box of the given height, as wide as its text in the dimension font.
Point2D labelBoxFor(const std::string& text, double height)
{
    const Tqn::FontSpec spec = Tqn::dimensionFont();
    return Tqn::labelBoxOfHeight(text, height, QFont(spec.family, spec.pointSize, spec.weight, spec.italic));
}

} // namespace

void warnBeep(Tqn::Ipc::ServiceProxies* services)
{
    if (services && services->sound)
        services->sound->warnBeep();
}

// Returns copies, with the cutouts' contours moved into sketch coordinates, so callers can compare
// everything with one press position. Positions in the list don't match those in the sketch, as
// null contours are left out and cutouts appended. The list is rebuilt at every call, so the
// states keep copies of what was picked, not references into it.
std::vector<Tqn::SketchContour> pickableContours(const Tqn::Sketch& sketch)
{
    std::vector<Tqn::SketchContour> out;
    for (const auto& contour : sketch.contours)
        if (contour)
            out.push_back(*contour);
    for (const auto& cutout : sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        for (const auto& contour : *cutout->contours)
            out.push_back(contour.transformed(cutout->transformation));
    }
    return out;
}

QRectF textRect(const QString& text, double margin)
{
    const Tqn::FontSpec spec = Tqn::dimensionFont();
    const QFontMetricsF metrics(QFont(spec.family, spec.pointSize, spec.weight, spec.italic));
    // The rectangle is in pixels and relative to the text's origin on the baseline, so its top is
    // normally negative. Its size is what matters, not its place.
    return metrics.boundingRect(text).adjusted(-margin, -margin, margin, margin);
}

void paintVeiled(QPainter& painter, const SketchWidget& widget)
{
    paintSketch(painter, widget);
    // With clipping on, just the clipped region is covered; otherwise the whole viewport. The veil
    // covers what is already painted, so whatever should stand out must be drawn after this call.
    const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF(painter.viewport());
    painter.fillRect(clip, QColor(255, 255, 255, kVeilAlpha));
}

// --- text ---------------------------------------------------------------------------------------

AddTextState::AddTextState(const State& previous)
    : State(previous.m_widget)
{
    m_toolButton = previous.m_toolButton;
}

void AddTextState::activate()
{
    emitPrompt(QCoreApplication::translate("AddTextState", "Draw the text rectangle."));
}

void AddTextState::draw(QPainter& painter) const
{
    paintVeiled(painter, *m_widget);
    QPen pen(Qt::red);
    pen.setDashPattern({ 5.0, 5.0 });
    painter.save();
    painter.setPen(pen);
    // The drag may run up or to the left, which gives a negative width or height until the
    // rectangle is normalised.
    painter.drawRect(QRectF(m_start, m_current).normalized());
    painter.restore();
}

StatePtr AddTextState::mousePressEvent(QPointF position)
{
    // Both corners start at the press, so a tap without a move leaves an empty rectangle, which
    // the release then grows to the text.
    m_start = position;
    m_current = position;
    return nullptr;
}

void AddTextState::mouseMoveEvent(QPointF position)
{
    m_current = position;
    m_widget->update();
}

StatePtr AddTextState::mouseReleaseEvent(QPointF position)
{
    // Set before the question is asked, so that a repaint while it is open shows the rectangle as
    // it was released.
    m_current = position;
    const std::optional<QString> entered
        = m_widget->askText(QCoreApplication::translate("AddTextState", "Enter text"), QString());
    // No answer or an empty one adds nothing to the sketch, but the rectangle is still reset
    // below.
    if (entered && !entered->isEmpty()) {
        const QRectF needed = textRect(*entered, kTextMargin);
        QRectF drawn = QRectF(m_start, m_current).normalized();
        // A rectangle smaller than the text (a tap, say) grows about its centre to fit it.
        if (drawn.width() < needed.width())
            drawn.adjust(-(needed.width() - drawn.width()) / 2.0, 0.0, (needed.width() - drawn.width()) / 2.0, 0.0);
        // Width and height grow independently. If 100 by 10 pixels were drawn and the text needs
        // 60 by 24, the width stays and 7 pixels are added above and below.
        if (drawn.height() < needed.height())
            drawn.adjust(0.0, -(needed.height() - drawn.height()) / 2.0, 0.0, (needed.height() - drawn.height()) / 2.0);
        const Point2D a = m_widget->toSketch(drawn.topLeft());
        const Point2D b = m_widget->toSketch(drawn.bottomRight());
        // The view may turn an axis over, so the widget's top left need not be the smaller corner
        // in the sketch. Sorting by coordinate keeps the size from going negative.
        const Point2D lo { std::min(a.x, b.x), std::min(a.y, b.y) };
        const Point2D hi { std::max(a.x, b.x), std::max(a.y, b.y) };
        Tqn::SketchText text;
        text.position = lo;
        text.size = hi - lo;
        text.alignment = Qt::AlignCenter;
        text.text = entered->toStdString();
        m_widget->editableSketch().features.push_back(std::make_shared<Tqn::SketchFeature>(text));
        emitSketchChanged();
    }
    // Puts both corners back to the origin, so that the next repaint no longer shows the finished
    // rectangle.
    m_start = QPointF();
    m_current = QPointF();
    m_widget->update();
    return nullptr;
}

// --- linear dimension ---------------------------------------------------------------------------

AddDimensionState::AddDimensionState(const State& previous, Point2D direction)
    : State(previous.m_widget)
    , m_services(previous.m_widget->m_services)
    , m_direction(direction)
{
    m_toolButton = previous.m_toolButton;
}

void AddDimensionState::showPrompt()
{
    // Indexed by m_step: 0 waits for the first point, 1 for the second and 2 for the label.
    // QT_TRANSLATE_NOOP merely marks the strings for extraction; the translation happens at the
    // call below.
    static const char* const prompts[] = { QT_TRANSLATE_NOOP("AddDimensionState", "Select the first point."),
        QT_TRANSLATE_NOOP("AddDimensionState", "Select the second point."),
        QT_TRANSLATE_NOOP("AddDimensionState", "Select the text position.") };
    emitPrompt(QCoreApplication::translate("AddDimensionState", prompts[std::clamp(m_step, 0, 2)]));
}

void AddDimensionState::activate()
{
    showPrompt();
}

void AddDimensionState::draw(QPainter& painter) const
{
    paintSketch(painter, *m_widget);
    painter.save();
    for (const Tqn::SketchContour& contour : pickableContours(m_widget->sketch())) {
        const auto& curves = contour.curve().curves();
        // Marks the points that mousePressEvent can snap to: the start of each curve and, below,
        // the end of the last one. Inner ends need no marker of their own, since the next curve
        // starts there.
        for (size_t i = 0; i < curves.size(); ++i)
            fillMarker(painter, m_widget->toWidget(curves[i].start), curveColour(contour, i));
        if (!curves.empty())
            fillMarker(painter, m_widget->toWidget(curves.back().endPoint()), curveColour(contour, curves.size() - 1));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(redPen());
    painter.setBrush(Qt::NoBrush);
    if (m_step >= 1)
        drawCircle(painter, m_widget->toWidget(m_first));
    // m_second counts only in step 2; after a step back to 1 it still holds the old point.
    if (m_step == 2)
        drawCircle(painter, m_widget->toWidget(m_second));
    painter.restore();
}

StatePtr AddDimensionState::mousePressEvent(QPointF position)
{
    const Point2D p = m_widget->toSketch(position);
    double best = pixelsSquared(*m_widget, kPickPixels);
    std::optional<Point2D> snap;
    // Keeps the nearest point within the pick radius. At equal distances the one met first stays.
    const auto consider = [&](Point2D q) {
        const double d = Tqn::distanceSquared(p, q);
        if (d < best) {
            best = d;
            snap = q;
        }
    };
    for (const Tqn::SketchContour& contour : pickableContours(m_widget->sketch())) {
        const auto& curves = contour.curve().curves();
        for (const auto& c : curves)
            consider(c.start);
        if (!curves.empty())
            consider(curves.back().endPoint());
    }
    const auto same = [](Point2D a, Point2D b) { return Tqn::distanceSquared(a, b) <= kSamePointSquared; };
    bool beeped = false;
    if (m_step == 0) {
        if (snap) {
            m_first = *snap;
            m_step = 1;
        }
        else {
            warnBeep(m_services);
            beeped = true;
        }
    }
    else if (m_step == 1) {
        // Pressing the first point again takes it back, which also rules out a dimension between a
        // point and itself.
        if (snap && same(*snap, m_first))
            m_step = 0;
        else if (snap) {
            m_second = *snap;
            m_step = 2;
        }
        else {
            warnBeep(m_services);
            beeped = true;
        }
    }
    else if (snap && same(*snap, m_first)) {
        // Pressing the first of two picked points drops it. The second moves up to be the first,
        // so the state again waits for a second point.
        m_first = m_second;
        m_step = 1;
    }
    else if (snap && same(*snap, m_second))
        m_step = 1;
    else {
        // The label goes where the press is, even beside another contour point.
        const double h = labelTextHeight();
        // The label's width depends on its text, and the text comes out of a layout. A first
        // layout with a square box of the label height supplies the text; the second uses the box
        // that fits it.
        const std::string text = Tqn::layoutLinearDimensionWithBox(p, { h, h }, m_first, m_second, m_direction).text();
        const Tqn::LinearDimension d
            = Tqn::layoutLinearDimensionWithBox(p, labelBoxFor(text, h), m_first, m_second, m_direction);
        m_widget->editableSketch().features.push_back(std::make_shared<Tqn::SketchFeature>(d));
        emitSketchChanged();
        m_step = 0;
    }
    showPrompt();
    // A beep means that nothing was picked or added, so there is nothing to repaint.
    if (!beeped)
        m_widget->update();
    return nullptr;
}

// --- radius -------------------------------------------------------------------------------------

AddRadiusState::AddRadiusState(const State& previous)
    : State(previous.m_widget)
    , m_services(previous.m_widget->m_services)
{
    m_toolButton = previous.m_toolButton;
}

void AddRadiusState::showPrompt()
{
    // Qt finds a translation by context and source text together, so the context given here must
    // match the entries in the translation files, whatever the class is called.
    emitPrompt(m_step == 0 ? QCoreApplication::translate("ArcRadiusState", "Select an arc.")
                           : QCoreApplication::translate("ArcRadiusState", "Select the text position."));
}

void AddRadiusState::activate()
{
    showPrompt();
}

void AddRadiusState::draw(QPainter& painter) const
{
    paintVeiled(painter, *m_widget);
    Painter arcs(painter, m_widget->viewTransform());
    // Shared by the ordinary arcs and the picked one. The empty dash pattern draws both solid,
    // whatever pattern the arc's display info holds.
    const auto paintArc = [&](const Tqn::VariantCurve2D& arc, const QColor& colour, double width) {
        arcs.setupPen(colour.rgba(), width, {});
        arcs.drawArcSegment(arc);
        fillMarker(painter, m_widget->toWidget(arc.start), colour);
        fillMarker(painter, m_widget->toWidget(arc.endPoint()), colour);
    };
    for (const Tqn::SketchContour& contour : pickableContours(m_widget->sketch())) {
        const auto& curves = contour.curve().curves();
        for (size_t i = 0; i < curves.size(); ++i) {
            if (!curves[i].isArc())
                continue;
            const auto& info = i < contour.displayInfos().size() ? contour.displayInfo(i) : nullptr;
            paintArc(curves[i], curveColour(contour, i), info ? info->lineWidth : 1.0);
        }
    }
    // Painted last, so that the red arc lies over its ordinary drawing from the loop above.
    if (m_step == 1)
        paintArc(m_arc, Qt::red, 2.0);
}

StatePtr AddRadiusState::mousePressEvent(QPointF position)
{
    const Point2D p = m_widget->toSketch(position);
    // Handled before the search for arcs: once an arc is picked, a press on another arc places the
    // label and does not change the choice.
    if (m_step == 1) {
        // The label goes wherever the press is, also far from the arc.
        const double h = labelTextHeight();
        const Point2D box = labelBoxFor(Tqn::layoutRadiusDimension(p, { h, h }, m_arc).text(), h);
        // Half the box is taken off to centre the label on the press. A box of 12 by 4 units at
        // (50, 30) gets the corner (44, 28).
        const Tqn::RadiusDimension d = Tqn::layoutRadiusDimension(p - box / 2.0, box, m_arc);
        m_widget->editableSketch().features.push_back(std::make_shared<Tqn::SketchFeature>(d));
        emitSketchChanged();
        m_widget->update();
        m_step = 0;
        showPrompt();
        return nullptr;
    }
    double best = pixelsSquared(*m_widget, kPickPixels);
    std::optional<Tqn::VariantCurve2D> nearest;
    for (const Tqn::SketchContour& contour : pickableContours(m_widget->sketch()))
        for (const auto& c : contour.curve().curves()) {
            if (!c.isArc())
                continue;
            const double d = Tqn::pointArcDistanceSquared(p, c);
            if (d < best) {
                best = d;
                nearest = c;
            }
        }
    // With no arc in reach the state stays in step 0, and the prompt already shown still holds.
    if (!nearest) {
        warnBeep(m_services);
        return nullptr;
    }
    m_arc = *nearest;
    m_step = 1;
    m_widget->update();
    showPrompt();
    return nullptr;
}

// --- angle --------------------------------------------------------------------------------------

AddAngleState::AddAngleState(const State& previous)
    : State(previous.m_widget)
    , m_services(previous.m_widget->m_services)
{
    m_toolButton = previous.m_toolButton;
}

void AddAngleState::showPrompt()
{
    static const char* const prompts[] = { QT_TRANSLATE_NOOP("AddAngleState", "Select the first line."),
        QT_TRANSLATE_NOOP("AddAngleState", "Select the second line."),
        QT_TRANSLATE_NOOP("AddAngleState", "Select the text position.") };
    emitPrompt(QCoreApplication::translate("AddAngleState", prompts[std::clamp(m_step, 0, 2)]));
}

void AddAngleState::activate()
{
    showPrompt();
}

void AddAngleState::draw(QPainter& painter) const
{
    paintVeiled(painter, *m_widget);
    Painter lines(painter, m_widget->viewTransform());
    for (const Tqn::SketchContour& contour : pickableContours(m_widget->sketch())) {
        const auto& curves = contour.curve().curves();
        for (size_t i = 0; i < curves.size(); ++i) {
            const Tqn::VariantCurve2D& c = curves[i];
            if (!c.isLine())
                continue;
            // The second line is compared in step 2 alone, because m_secondLine keeps its old
            // value after a step back. Coinciding lines are all shown as picked.
            const bool picked = (m_step >= 1 && sameLine(c, m_firstLine)) || (m_step == 2 && sameLine(c, m_secondLine));
            const QPointF a = m_widget->toWidget(c.start);
            const QPointF b = m_widget->toWidget(c.second);
            if (!picked) {
                const auto& info = i < contour.displayInfos().size() ? contour.displayInfo(i) : nullptr;
                const QColor colour = curveColour(contour, i);
                lines.setupPen(
                    colour.rgba(), info ? info->lineWidth : 1.0, info ? info->dashPattern : std::vector<double> {});
                lines.drawLineSegment(c);
                fillMarker(painter, a, colour);
                fillMarker(painter, b, colour);
                continue;
            }
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(redPen());
            painter.setBrush(Qt::NoBrush);
            drawCircle(painter, a);
            drawCircle(painter, b);
            const QPointF ab = b - a;
            const double length = std::hypot(ab.x(), ab.y());
            // The red line runs between the rims of the two circles. On a line of 100 pixels, 7.5
            // are cut off at each end and 85 remain. At 15 pixels or less the circles touch or
            // overlap and nothing is drawn between them; the test also keeps a zero length out of
            // the division.
            if (length > kCircleDiameter) {
                const QPointF inset = ab * (kCircleDiameter / 2.0 / length);
                painter.drawLine(a + inset, b - inset);
            }
            painter.restore();
        }
    }
}

StatePtr AddAngleState::mousePressEvent(QPointF position)
{
    const Point2D p = m_widget->toSketch(position);
    double best = pixelsSquared(*m_widget, kPickPixels);
    std::optional<Tqn::VariantCurve2D> nearest;
    for (const Tqn::SketchContour& contour : pickableContours(m_widget->sketch()))
        for (const auto& c : contour.curve().curves()) {
            // A line without length has no direction to measure an angle from. The negated
            // comparison also turns away a distance that is not a number.
            if (!c.isLine() || !(Tqn::distanceSquared(c.start, c.second) > 0.0))
                continue;
            const double d = Tqn::pointSegmentDistanceSquared(p, c);
            if (d < best) {
                best = d;
                nearest = c;
            }
        }
    // The first two steps need a line, and the dereferences below rely on this return. In step 2 a
    // press away from any line is valid, as it places the label.
    if (m_step < 2 && !nearest) {
        warnBeep(m_services);
        return nullptr;
    }
    if (m_step == 0) {
        m_firstLine = *nearest;
        m_step = 1;
    }
    else if (m_step == 1) {
        // Pressing the first line again takes it back, so the two lines of an angle are never the
        // same one.
        if (sameLine(*nearest, m_firstLine))
            m_step = 0;
        else {
            m_secondLine = *nearest;
            m_step = 2;
        }
    }
    else if (nearest && sameLine(*nearest, m_secondLine))
        m_step = 1;
    else if (nearest && sameLine(*nearest, m_firstLine)) {
        // Pressing the first of two picked lines drops it. The second line takes its place, and
        // the state waits for another second line.
        m_firstLine = m_secondLine;
        m_step = 1;
    }
    else {
        // The box is centred on the press, which chooses the sector and so the text; the second
        // layout only widens the box to that text.
        const auto centredOnThePress = [&](Point2D box) {
            return Tqn::layoutAngleDimension(p - box / 2.0, box, m_firstLine.start, m_firstLine.second,
                m_secondLine.start, m_secondLine.second, p, false);
        };
        const double h = labelTextHeight();
        const Tqn::AngleDimension d = centredOnThePress(labelBoxFor(centredOnThePress({ h, h }).text(), h));
        m_widget->editableSketch().features.push_back(std::make_shared<Tqn::SketchFeature>(d));
        emitSketchChanged();
        m_step = 0;
    }
    // Reached after a changed choice or a new dimension; a press that just beeps has already
    // returned.
    m_widget->update();
    showPrompt();
    return nullptr;
}

} // namespace SketchEditor

} // namespace FieldDrawing
