#include "workshop/draw/editor/DrawingModuleState.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>

#include "paint/QtSketchPaintTarget.h"
#include "sketch/OutlineMeasures.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/panels/InstructionBarWidget.h"

namespace DrawingModule {

namespace {

constexpr double kPickPixels = 7.5;
constexpr double kPointLength = 0.001;
constexpr double kSamePointSquared = 1e-6;
constexpr double kSameDirectionSquared = 1e-12;
constexpr double kSquareSize = 5.0;
constexpr double kCircleDiameter = 7.0;

uint32_t displayColor(const Tqn::SketchContour& contour, size_t element)
{
    if (element < contour.displayInfos().size() && contour.displayInfo(element))
        return contour.displayInfo(element)->color | 0xFF000000u;
    return kMarkColor;
}

int32_t displayWidth(const Tqn::SketchContour& contour, size_t element)
{
    if (element < contour.displayInfos().size() && contour.displayInfo(element))
        return contour.displayInfo(element)->lineWidth;
    return 1;
}

// A filled square of kSquareSize pixels centred on a device point.
void drawSquare(Tqn::SketchPaintTarget& target, Tqn::Point2D centre, uint32_t colour)
{
    // A polyline as wide as the square, along its middle, fills it without a brush.
    target.setPen(colour, kSquareSize, {});
    const Tqn::Point2D points[2]
        = { { centre.x - kSquareSize / 2.0 + 0.0, centre.y }, { centre.x + kSquareSize / 2.0, centre.y } };
    target.drawPolyline(points);
}

} // namespace

QString instructionBullet()
{
    return QStringLiteral("- ");
}

// ---- painting ----

namespace {

// The painter's QPainter, when it paints on one (squares and circles need a brush).
QPainter* qpainterOf(Tqn::SketchPainter& painter);

class MarkPainter : public Tqn::SketchPainter {
public:
    using Tqn::SketchPainter::SketchPainter;
    using Tqn::SketchPainter::target;
};

QPainter* qpainterOf(Tqn::SketchPainter& painter)
{
    auto* target = dynamic_cast<Tqn::QtSketchPaintTarget*>(&static_cast<MarkPainter&>(painter).target());
    return target != nullptr ? &target->painter() : nullptr;
}

QColor qcolor(uint32_t argb)
{
    return QColor::fromRgba(argb);
}

void square(Tqn::SketchPainter& painter, Tqn::Point2D device, uint32_t colour)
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

void endCircle(Tqn::SketchPainter& painter, Tqn::Point2D device, uint32_t outline)
{
    QPainter* q = qpainterOf(painter);
    if (q == nullptr)
        return;
    q->save();
    q->setPen(QPen(qcolor(outline), 1.0));
    q->setBrush(Qt::white);
    q->drawEllipse(QPointF(device.x, device.y), kCircleDiameter / 2.0, kCircleDiameter / 2.0);
    q->restore();
}

void tick(Tqn::SketchPainter& painter, Tqn::Point2D device, Tqn::Point2D across, double halfLength, uint32_t colour)
{
    auto& target = static_cast<MarkPainter&>(painter).target();
    target.setPen(colour, 2.0, {});
    const Tqn::Point2D points[2] = { device - across * halfLength, device + across * halfLength };
    target.drawPolyline(points);
}

} // namespace

void paintContourCurves(Tqn::SketchPainter& painter, const Tqn::SketchContour& contour, const PaintStateFunction& state)
{
    const auto& curves = contour.curve().curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        const Tqn::SketchContour::DisplayInfoPtr info
            = i < contour.displayInfos().size() ? contour.displayInfo(i) : Tqn::SketchContour::DisplayInfoPtr();
        switch (state(static_cast<int32_t>(i))) {
        case PaintState::Plain:
            if (info)
                painter.setupPen(kPlainColor, info->lineWidth, info->dashPattern);
            else
                painter.setupPen(kPlainColor, 1.0, {});
            break;
        case PaintState::Selected:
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

void paintContourVertices(
    Tqn::SketchPainter& painter, const Tqn::SketchContour& contour, const PaintStateFunction& state, uint32_t endFlags)
{
    const Tqn::CompositeCurve2D& chain = contour.curve();
    const auto& curves = chain.curves();
    if (curves.empty())
        return;
    const Tqn::Transformation2D& t = painter.transformation();
    if (chain.totalLength() <= kPointLength) {
        const PaintState s = state(0);
        const uint32_t colour = s == PaintState::Plain ? kPlainColor
            : s == PaintState::Selected                ? kSelectedColor
                                                       : displayColor(contour, 0);
        square(painter, t.apply(curves.front().start), colour);
        return;
    }
    const bool closed = Tqn::distanceSquared(curves.front().start, curves.back().endPoint()) <= kSamePointSquared;
    PaintState previousState = closed ? state(static_cast<int32_t>(curves.size() - 1)) : state(0);
    Tqn::Point2D previousDirection = closed ? curves.back().tangentAtEnd() : Tqn::Point2D { 1.0, 1.0 };
    for (size_t i = 0; i < curves.size(); ++i) {
        const PaintState s = state(static_cast<int32_t>(i));
        const bool bothPlain = s == PaintState::Plain && previousState == PaintState::Plain;
        if ((endFlags & kMarkFirstPoint) != 0 || i > 0) {
            const Tqn::Point2D p = t.apply(curves[i].start);
            const Tqn::Point2D direction = curves[i].tangentAtStart();
            if ((direction - previousDirection).lengthSquared() > kSameDirectionSquared) {
                if (i == 0 && !closed)
                    endCircle(painter, p, bothPlain ? kPlainColor : kEndCircleColor);
                else
                    square(painter, p, bothPlain ? kPlainColor : kMarkColor);
            }
            else {
                Tqn::Point2D across = t.applyVector({ -previousDirection.y, previousDirection.x });
                const double length = across.length();
                if (length > 0.0)
                    across = across * (1.0 / length);
                const size_t before = i == 0 ? curves.size() - 1 : i - 1;
                const double w = std::max({ 1.0, static_cast<double>(displayWidth(contour, i)),
                    static_cast<double>(displayWidth(contour, before)) });
                tick(painter, p, across, (w + 5.0) / 2.0, bothPlain ? kPlainColor : kMarkColor);
            }
        }
        previousDirection = curves[i].tangentAtEnd();
        previousState = s;
    }
    if (!closed && (endFlags & kMarkLastPoint) != 0) {
        const PaintState last = state(static_cast<int32_t>(curves.size() - 1));
        endCircle(
            painter, t.apply(curves.back().endPoint()), last == PaintState::Plain ? kPlainColor : kEndCircleColor);
    }
}

// ---- the state ----

DrawingModuleState::DrawingModuleState(State& current, DrawingWidget* widget)
    : State(widget->canvas())
    , m_widget(widget)
{
    // The canvas is the widget's, whose current state this is.
    (void)current;
    m_labels = std::make_unique<Tqn::InputDimensionSet>(view, [this] {
        labelEdited();
        view->update();
    });
}

DrawingModuleState::DrawingModuleState(DrawingModuleState& previous, QString toolName)
    : State(previous.view)
    , m_widget(previous.m_widget)
    , m_toolName(std::move(toolName))
{
    m_labels = std::make_unique<Tqn::InputDimensionSet>(view, [this] {
        labelEdited();
        view->update();
    });
}

DrawingModuleState::~DrawingModuleState() = default;

const Tqn::Sketch* DrawingModuleState::sketch() const
{
    return m_widget->currentSketch();
}

Tqn::BoundingBox2D DrawingModuleState::contentBounds() const
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return {};
    const Tqn::SketchBoundingRect r = Tqn::sketchBoundingRect(*s, Tqn::Transformation2D::identity());
    if (r.isEmpty())
        return {};
    return { r.x1, r.y1, r.x2, r.y2 };
}

void DrawingModuleState::setGridSize(double step)
{
    m_gridSize = step;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DrawingModuleState::onEnter()
{
    return nullptr;
}

bool DrawingModuleState::onEscape(std::unique_ptr<State>& next)
{
    (void)next;
    return false;
}

bool DrawingModuleState::endsOnDrawingChange() const
{
    return true;
}

bool DrawingModuleState::paintsPlain() const
{
    return (QApplication::keyboardModifiers() & Qt::AltModifier) != 0;
}

bool DrawingModuleState::isElementExcluded(int32_t contour, int32_t element) const
{
    (void)contour;
    (void)element;
    return false;
}

bool DrawingModuleState::isCutoutExcluded(int32_t cutout) const
{
    (void)cutout;
    return false;
}

bool DrawingModuleState::isFeatureExcluded(int32_t feature) const
{
    (void)feature;
    return false;
}

bool DrawingModuleState::showsCutoutVertices(int32_t cutout) const
{
    (void)cutout;
    return false;
}

void DrawingModuleState::labelEdited() { }

void DrawingModuleState::paint(QPainter& painter)
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return;
    Tqn::QtSketchPaintTarget target(painter);
    MarkPainter sketchPainter(target, view->transform(), 1.0);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (m_widget->paintHook())
        m_widget->paintHook()(sketchPainter);
    const PaintState global = paintsPlain() ? PaintState::Plain : PaintState::OwnStyle;
    const Tqn::NestedSelection<2>& contours = m_widget->contourSelection();
    for (size_t c = 0; c < s->contours.size(); ++c) {
        const auto ci = static_cast<int32_t>(c);
        const PaintStateFunction stateOf = [this, &contours, ci, global](int32_t e) {
            if (isElementExcluded(ci, e))
                return PaintState::Plain;
            if (contours.getPart(ci, e))
                return PaintState::Selected;
            return global;
        };
        paintContourCurves(sketchPainter, *s->contours[c], stateOf);
        paintContourVertices(sketchPainter, *s->contours[c], stateOf, kMarkFirstPoint | kMarkLastPoint);
    }
    const Tqn::Transformation2D canvas = view->transform();
    for (size_t j = 0; j < s->cutouts.size(); ++j) {
        const Tqn::Cutout& cutout = *s->cutouts[j];
        const auto cj = static_cast<int32_t>(j);
        sketchPainter.setTransformation(canvas * cutout.transformation);
        const PaintState cutoutState = isCutoutExcluded(cj) ? PaintState::Plain
            : m_widget->cutoutSelection().get(cj)           ? PaintState::Selected
                                                            : global;
        const PaintStateFunction constant = [cutoutState](int32_t) { return cutoutState; };
        for (const Tqn::SketchContour& contour : *cutout.contours) {
            paintContourCurves(sketchPainter, contour, constant);
            if (showsCutoutVertices(cj))
                paintContourVertices(sketchPainter, contour, constant, kMarkFirstPoint | kMarkLastPoint);
        }
    }
    sketchPainter.setTransformation(canvas);
    const QColor dimension = m_widget->dimensionColor();
    for (size_t k = 0; k < s->features.size(); ++k) {
        const auto fk = static_cast<int32_t>(k);
        uint32_t colour = dimension.rgba();
        if (isFeatureExcluded(fk))
            colour = kPlainColor;
        else if (m_widget->featureSelection().get(fk))
            colour = kSelectedColor;
        else if (global == PaintState::Plain)
            colour = kPlainColor;
        sketchPainter.setColor(colour);
        sketchPainter.paintFeature(*s->features[k], Tqn::Transformation2D::identity());
    }
}

// ---- instructions and selection ----

void DrawingModuleState::showInstruction(const QString& text, std::unique_ptr<QWidget> input)
{
    InstructionBarWidget* bar = m_widget->instructionBar();
    bar->setInputWidget(std::move(input));
    bar->showInstruction(InstructionBarWidget::Instruction, m_toolName, QString(), text);
}

void DrawingModuleState::showWarning(const QString& text, std::unique_ptr<QWidget> input)
{
    InstructionBarWidget* bar = m_widget->instructionBar();
    bar->setInputWidget(std::move(input));
    bar->showInstruction(InstructionBarWidget::Error, m_toolName, QString(), text);
}

int32_t DrawingModuleState::elementSelection(int32_t contour, int32_t element) const
{
    return m_widget->contourSelection().getPart(contour, element) ? 1 : 0;
}

void DrawingModuleState::toggleElementSelection(int32_t contour, int32_t element)
{
    Tqn::NestedSelection<2>& selection = m_widget->contourSelection();
    selection.setPart(!selection.getPart(contour, element), contour, element);
    m_widget->onSelectionChanged();
}

void DrawingModuleState::clearSelection()
{
    m_widget->contourSelection().reset(false);
    m_widget->cutoutSelection().reset(false);
    m_widget->featureSelection().reset(false);
    m_widget->onSelectionChanged();
}

void DrawingModuleState::setSelection(const Tqn::NestedSelection<2>& contours, const Tqn::NestedSelection<1>& cutouts,
    const Tqn::NestedSelection<1>& features)
{
    m_widget->contourSelection() = contours;
    m_widget->cutoutSelection() = cutouts;
    m_widget->featureSelection() = features;
    m_widget->onSelectionChanged();
}

double DrawingModuleState::pickToleranceSquared() const
{
    const Tqn::Transformation2D& t = view->transform();
    const double s = std::sqrt(t.m00 * t.m00 + t.m01 * t.m01);
    const double reach = kPickPixels / (s > 0.0 ? s : 1.0);
    return reach * reach;
}

} // namespace DrawingModule
