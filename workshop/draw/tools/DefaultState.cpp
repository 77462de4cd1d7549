#include "workshop/draw/tools/DefaultState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>

#include "paint/PreviewPens.h"
#include "sketch/Distance2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/LastUsedActions.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/tools/AddFeatureState.h"
#include "workshop/draw/tools/BumpState.h"
#include "workshop/draw/tools/ChangeArcRadiusState.h"
#include "workshop/draw/tools/DirectionCursors.h"
#include "workshop/draw/tools/DrawToolLaunch.h"
#include "workshop/draw/tools/ExtendArcState.h"
#include "workshop/draw/tools/FeaturePick.h"
#include "workshop/draw/tools/FilletState.h"
#include "workshop/draw/tools/InsertCutoutState.h"
#include "workshop/draw/tools/InsertGraphicsState.h"
#include "workshop/draw/tools/InsertProfileState.h"
#include "workshop/draw/tools/IntersectPlanesState.h"
#include "workshop/draw/tools/MirrorState.h"
#include "workshop/draw/tools/MoveSelectionState.h"
#include "workshop/draw/tools/OffsetContourState.h"
#include "workshop/draw/tools/OffsetElementState.h"
#include "workshop/draw/tools/PerpendicularFilletState.h"
#include "workshop/draw/tools/ProjectToPlaneState.h"
#include "workshop/draw/tools/ReferenceTwoPointsState.h"
#include "workshop/draw/tools/ShapeInsertion.h"
#include "workshop/draw/tools/SplitElementState.h"
#include "workshop/draw/tools/StretchLineState.h"
#include "workshop/draw/tools/StretchPointState.h"
#include "workshop/draw/tools/TextLabelState.h"
#include "workshop/draw/tools/VerticalPlaneState.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace DrawingModule {

namespace {

constexpr double kBoxTolerance = 0.001;

// A new text label; each confirmed label starts the next one at once.
std::unique_ptr<Tqn::Shapes2DWidget::State> newTextLabel(DrawingWidget& widget)
{
    DrawingModuleState current(widget.canvas()->state(), &widget);
    return std::make_unique<TextLabelState>(
        current, widget.toolContext().toolNames[TextBoxName], -1, [&widget]() { return newTextLabel(widget); });
}

bool isSelectedKind(HitKind k)
{
    return k == HitKind::SelectedElement || k == HitKind::SelectedTextNear;
}

} // namespace

DefaultState::DefaultState(DrawingModuleState& previous, const std::vector<Command>* contextActions,
    LastUsedActions* lastUsedActions, bool cutoutConversionAllowed)
    : DrawingModuleState(previous, QString())
    , m_contextActions(contextActions)
    , m_lastUsed(lastUsedActions)
    , m_cutoutConversion(cutoutConversionAllowed)
{
}

DefaultState::~DefaultState() = default;

void DefaultState::enter()
{
    InstructionBarWidget* bar = drawingWidget()->instructionBar();
    bar->setInputWidget(nullptr);
    bar->hide();
}

void DefaultState::paint(QPainter& painter)
{
    DrawingModuleState::paint(painter);
    if (m_pending.kind != HitKind::RubberBand)
        return;
    painter.save();
    painter.setPen(Tqn::previewPen(Tqn::PreviewPen::Frame));
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawRect(QRect(m_press, m_band).normalized());
    painter.restore();
}

Hit DefaultState::hitTest(Tqn::Point2D world) const
{
    Hit hit;
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return hit;
    const double t = pickToleranceSquared();
    double best = t;
    for (size_t c = 0; c < s->contours.size(); ++c) {
        const auto& curves = s->contours[c]->curve().curves();
        for (size_t e = 0; e < curves.size(); ++e) {
            const Tqn::VariantCurve2D& curve = curves[e];
            const double d = Tqn::pointCurveDistanceSquared(world, curve);
            if (!(d < best))
                continue;
            best = d;
            hit.item = static_cast<int32_t>(c);
            hit.part = static_cast<int32_t>(e);
            hit.nearEnd = false;
            if (elementSelection(hit.item, hit.part) == 1) {
                hit.kind = HitKind::SelectedElement;
                continue;
            }
            const double toStart = Tqn::distanceSquared(world, curve.start);
            const double toEnd = Tqn::distanceSquared(world, curve.endPoint());
            if (std::min(toStart, toEnd) < t) {
                hit.kind = HitKind::ElementEnd;
                hit.nearEnd = toEnd < toStart;
            }
            else {
                hit.kind = curve.isLine() ? HitKind::Line : HitKind::Arc;
            }
        }
    }
    for (size_t j = 0; j < s->cutouts.size(); ++j) {
        const Tqn::Cutout& cutout = *s->cutouts[j];
        const std::optional<Tqn::Transformation2D> inverse = cutout.transformation.tryInverse();
        if (!inverse)
            continue;
        const Tqn::Point2D local = inverse->apply(world);
        for (const Tqn::SketchContour& contour : *cutout.contours) {
            const double d = Tqn::pointChainDistanceSquared(local, contour.curve());
            if (d < best) {
                best = d;
                hit.kind = HitKind::Cutout;
                hit.item = -1;
                hit.part = static_cast<int32_t>(j);
            }
        }
    }
    double limit = hit.kind == HitKind::Nothing ? 4.0 * t : best;
    // A press on a corner is for stretching it: the lines of a dimension that ends there run
    // through it and would take every press around it. Only the dimension's label takes it.
    const bool onCorner = hit.kind == HitKind::ElementEnd;
    const double scale = std::sqrt(pickToleranceSquared());
    for (size_t k = 0; k < s->features.size(); ++k) {
        const Tqn::SketchFeature& feature = *s->features[k];
        const auto fk = static_cast<int32_t>(k);
        const Tqn::FeatureGeometry g = featurePickGeometry(feature, scale / 7.5);
        const Tqn::BoundingBox2D box = featureLabelBox(feature, g);
        const double toBox = boxDistanceSquared(world, box);
        const bool insideBox = !(toBox > 0.0);
        if (onCorner && !insideBox)
            continue;
        if (feature.kind() == Tqn::SketchFeature::Text) {
            const bool selected = drawingWidget()->featureSelection().get(fk);
            if (!selected && !insideBox)
                continue;
            if (toBox < limit) {
                limit = toBox;
                hit.kind = selected ? (insideBox ? HitKind::SelectedTextInside : HitKind::SelectedTextNear)
                                    : HitKind::Feature;
                hit.item = -1;
                hit.part = fk;
            }
            continue;
        }
        double d = toBox;
        for (const auto& chain : g.chains)
            d = std::min(d, Tqn::pointChainDistanceSquared(world, chain));
        if (d < limit) {
            limit = d;
            hit.kind = HitKind::Feature;
            hit.item = -1;
            hit.part = fk;
        }
    }
    return hit;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DefaultState::mousePress(QPoint position, Qt::KeyboardModifiers modifiers)
{
    m_press = position;
    m_band = position;
    m_pending = hitTest(view->toWorld(QPointF(position)));
    const bool keeps = isSelectedKind(m_pending.kind)
        || (m_pending.kind == HitKind::Cutout && drawingWidget()->cutoutSelection().get(m_pending.part));
    if (!keeps && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) == 0) {
        clearSelection();
        view->update();
    }
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DefaultState::mouseMove(QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    if (m_pending.kind != HitKind::None && m_pending.kind != HitKind::RubberBand
        && Tqn::beyondDragDistance(m_press, position)) {
        if (std::unique_ptr<State> tool = dragTool(m_pending))
            return tool;
        m_pending.kind = HitKind::RubberBand;
    }
    if (m_pending.kind == HitKind::RubberBand) {
        m_band = position;
        view->setCursor(Qt::CrossCursor);
        view->update();
        return nullptr;
    }
    const Hit hover = hitTest(view->toWorld(QPointF(position)));
    switch (hover.kind) {
    case HitKind::SelectedElement:
    case HitKind::Cutout:
    case HitKind::SelectedTextNear:
        view->setCursor(Qt::OpenHandCursor);
        break;
    case HitKind::ElementEnd:
    case HitKind::Line:
    case HitKind::Arc:
        view->setCursor(hoverCursor(hover, view->toWorld(QPointF(position))));
        break;
    case HitKind::Feature:
        view->setCursor(Qt::PointingHandCursor);
        break;
    case HitKind::SelectedTextInside:
        view->setCursor((modifiers & Qt::ControlModifier) != 0 ? Qt::PointingHandCursor : Qt::IBeamCursor);
        break;
    default:
        view->setCursor(Qt::ArrowCursor);
        break;
    }
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DefaultState::dragTool(const Hit& hit)
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return nullptr;
    ToolContext& context = drawingWidget()->toolContext();
    const DraggingState::Confirm confirm = [&context]() -> std::unique_ptr<State> { return context.makeDefaultTool(); };
    const auto name = [&context](ToolName n) { return context.toolNames[static_cast<size_t>(n)]; };
    const bool grabsSelection = hit.kind == HitKind::SelectedElement || hit.kind == HitKind::SelectedTextNear
        || hit.kind == HitKind::SelectedTextInside
        || (hit.kind == HitKind::Cutout && drawingWidget()->cutoutSelection().get(hit.part));
    if (grabsSelection)
        return std::make_unique<MoveSelectionState>(*this, name(MoveRotateName), m_press, confirm);
    if (hit.item < 0 || static_cast<size_t>(hit.item) >= s->contours.size())
        return nullptr;
    const Tqn::CompositeCurve2D& chain = s->contours[static_cast<size_t>(hit.item)]->curve();
    const auto part = static_cast<size_t>(hit.part);
    if (hit.part < 0 || part >= chain.size())
        return nullptr;
    switch (hit.kind) {
    case HitKind::ElementEnd: {
        const size_t vertex = part + (hit.nearEnd ? 1 : 0);
        const auto index = static_cast<int32_t>(vertex);
        if (isOpenArcEnd(chain, vertex))
            return std::make_unique<ExtendArcState>(*this,
                QCoreApplication::translate("DrawingModule::ExtendArcState", "Extend arc"), hit.item, index, confirm);
        if (isLineCorner(chain, vertex)) {
            clearSelection();
            return std::make_unique<StretchPointState>(*this, name(StretchPointName), hit.item, index, confirm);
        }
        return nullptr;
    }
    case HitKind::Line:
        if (!isStraightElement(chain, part))
            return nullptr;
        return std::make_unique<StretchLineState>(*this, name(StretchLineName), hit.item, hit.part, confirm);
    case HitKind::Arc:
        return std::make_unique<ChangeArcRadiusState>(*this, name(ChangeArcRadiusName), hit.item, hit.part, confirm);
    default:
        return nullptr;
    }
}

QCursor DefaultState::hoverCursor(const Hit& hover, Tqn::Point2D world) const
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr || hover.item < 0 || static_cast<size_t>(hover.item) >= s->contours.size())
        return Qt::PointingHandCursor;
    const Tqn::CompositeCurve2D& chain = s->contours[static_cast<size_t>(hover.item)]->curve();
    const auto part = static_cast<size_t>(hover.part);
    if (hover.part < 0 || part >= chain.size())
        return Qt::PointingHandCursor;
    switch (hover.kind) {
    case HitKind::ElementEnd: {
        const size_t vertex = part + (hover.nearEnd ? 1 : 0);
        if (!isOpenArcEnd(chain, vertex) && !isLineCorner(chain, vertex))
            return Qt::PointingHandCursor;
        return directionCursor(vertexBisector(chain, vertex), isOpenEnd(chain, vertex));
    }
    case HitKind::Line:
        if (!isStraightElement(chain, part))
            return Qt::PointingHandCursor;
        return oppositeArrowCursor(chain.curve(part).direction());
    case HitKind::Arc:
        return oppositeArrowCursor(world - chain.curve(part).centre());
    default:
        return Qt::PointingHandCursor;
    }
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DefaultState::mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (m_pending.kind == HitKind::None)
        return nullptr;
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
    const Hit hit = m_pending;
    DrawingWidget* widget = drawingWidget();
    if (hit.kind == HitKind::SelectedTextInside && !shift && !ctrl) {
        // A plain click into a selected text box edits it.
        m_pending = Hit { HitKind::None };
        ToolContext& context = widget->toolContext();
        return std::make_unique<TextLabelState>(*this, context.toolNames[TextBoxName], hit.part,
            [&context]() -> std::unique_ptr<State> { return context.makeDefaultTool(); });
    }
    if (!shift && !ctrl)
        clearSelection();
    switch (hit.kind) {
    case HitKind::RubberBand: {
        const QRect band = QRect(m_press, position).normalized();
        const Tqn::Point2D a = view->toWorld(QPointF(band.topLeft()));
        const Tqn::Point2D b = view->toWorld(QPointF(band.bottomRight()));
        Tqn::BoundingBox2D world = Tqn::BoundingBox2D::fromPoint(a);
        world.extend(b);
        bandSelect(world, shift);
        break;
    }
    case HitKind::Cutout: {
        Tqn::NestedSelection<1>& cutouts = widget->cutoutSelection();
        cutouts.set(ctrl ? !cutouts.get(hit.part) : true, hit.part);
        widget->onSelectionChanged();
        break;
    }
    case HitKind::Feature:
    case HitKind::SelectedTextInside:
    case HitKind::SelectedTextNear: {
        Tqn::NestedSelection<1>& features = widget->featureSelection();
        features.set(ctrl ? !features.get(hit.part) : true, hit.part);
        widget->onSelectionChanged();
        break;
    }
    case HitKind::SelectedElement:
    case HitKind::ElementEnd:
    case HitKind::Line:
    case HitKind::Arc:
        if (ctrl) {
            toggleElementSelection(hit.item, hit.part);
        }
        else {
            widget->contourSelection().setPart(true, hit.item, hit.part);
            widget->onSelectionChanged();
        }
        break;
    default:
        break;
    }
    m_pending = Hit { HitKind::None };
    view->update();
    return mouseMove(position, modifiers);
}

void DefaultState::bandSelect(const Tqn::BoundingBox2D& r, bool crossing)
{
    const Tqn::Sketch* s = sketch();
    DrawingWidget* widget = drawingWidget();
    if (s == nullptr)
        return;
    Tqn::NestedSelection<2> contours = widget->contourSelection();
    Tqn::NestedSelection<1> cutouts = widget->cutoutSelection();
    Tqn::NestedSelection<1> features = widget->featureSelection();
    if (!r.isEmpty()) {
        for (size_t c = 0; c < s->contours.size(); ++c) {
            const Tqn::SketchContour& contour = *s->contours[c];
            const auto ci = static_cast<int32_t>(c);
            const Tqn::BoundingBox2D box = contour.boundingBox();
            if (boxInRectangle(box, r, false)) {
                contours.setItem(true, ci);
                continue;
            }
            if (!box.overlaps(r, kBoxTolerance))
                continue;
            const auto& curves = contour.curve().curves();
            for (size_t e = 0; e < curves.size(); ++e) {
                if (curveInRectangle(curves[e], r, crossing))
                    contours.setPart(true, ci, static_cast<int32_t>(e));
            }
        }
        for (size_t j = 0; j < s->cutouts.size(); ++j) {
            const Tqn::Cutout& cutout = *s->cutouts[j];
            bool all = true;
            bool any = false;
            for (const Tqn::SketchContour& contour : *cutout.contours) {
                for (const Tqn::VariantCurve2D& curve : contour.curve().curves()) {
                    const bool passes = curveInRectangle(curve.transformed(cutout.transformation), r, crossing);
                    all = all && passes;
                    any = any || passes;
                }
            }
            if (crossing ? any : (all && any))
                cutouts.set(true, static_cast<int32_t>(j));
        }
        const double unit = std::sqrt(pickToleranceSquared()) / 7.5;
        for (size_t k = 0; k < s->features.size(); ++k) {
            const Tqn::SketchFeature& feature = *s->features[k];
            const Tqn::FeatureGeometry g = featurePickGeometry(feature, unit);
            Tqn::BoundingBox2D box = Tqn::BoundingBox2D::fromPoint(Tqn::featureTextCentre(feature) + g.offset);
            for (const auto& chain : g.chains) {
                for (const Tqn::VariantCurve2D& curve : chain)
                    box.extend(curve.boundingBox());
            }
            if (boxInRectangle(box, r, crossing))
                features.set(true, static_cast<int32_t>(k));
        }
    }
    setSelection(contours, cutouts, features);
}

void DefaultState::selectAll()
{
    DrawingWidget* widget = drawingWidget();
    widget->contourSelection().reset(true);
    widget->onSelectionChanged();
    widget->cutoutSelection().reset(true);
    widget->onSelectionChanged();
    widget->featureSelection().reset(true);
    widget->onSelectionChanged();
    view->update();
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DefaultState::rightClick(QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    const Hit hit = hitTest(view->toWorld(QPointF(position)));
    if (hit.kind == HitKind::SelectedElement && m_contextActions != nullptr && !m_contextActions->empty()) {
        QMenu menu(view);
        std::vector<QAction*> entries;
        for (const Command& command : *m_contextActions)
            entries.push_back(menu.addAction(command.first));
        QAction* chosen = menu.exec(QCursor::pos());
        // Copy the command first: running it may replace this state.
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] == chosen && (*m_contextActions)[i].second) {
                const std::function<void()> run = (*m_contextActions)[i].second;
                run();
                break;
            }
        }
    }
    else if (hit.kind == HitKind::Cutout && m_cutoutConversion) {
        QMenu menu(view);
        QAction* convert = menu.addAction(QCoreApplication::translate("DefaultState", "Convert cutout to contours"));
        if (menu.exec(QCursor::pos()) == convert)
            convertCutoutToContours(hit.part);
    }
    else if (hit.kind == HitKind::Nothing && m_lastUsed != nullptr) {
        m_lastUsed->showMenu(view, position);
    }
    return nullptr;
}

void DefaultState::convertCutoutToContours(int32_t cutoutIndex)
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr || cutoutIndex < 0 || static_cast<size_t>(cutoutIndex) >= s->cutouts.size())
        return;
    DrawingWidget* widget = drawingWidget();
    Tqn::Sketch copy = *s;
    const Tqn::CutoutPtr cutout = copy.cutouts[static_cast<size_t>(cutoutIndex)];
    const size_t first = copy.contours.size();
    for (const Tqn::SketchContour& contour : *cutout->contours) {
        auto placed = std::make_shared<Tqn::SketchContour>(contour.transformed(cutout->transformation));
        placed->setName(cutout->info ? cutout->info->name : std::string());
        copy.contours.push_back(std::move(placed));
    }
    copy.cutouts.erase(copy.cutouts.begin() + cutoutIndex);
    Tqn::NestedSelection<2> made;
    Tqn::Sketch::ElementList listed;
    for (size_t c = first; c < copy.contours.size(); ++c) {
        made.setItem(true, static_cast<int32_t>(c));
        for (size_t e = 0; e < copy.contours[c]->size(); ++e)
            listed[c].insert(e);
    }
    SketchCommit edit(std::move(copy));
    edit.selectOnly(std::move(made));
    edit.cut = true;
    edit.listed = std::move(listed);
    edit.join = true;
    widget->commitSketch(std::move(edit));
    view->update();
}

ToolSet makeToolSet()
{
    ToolSet tools;
    tools.makeDefaultState = [](DrawingModuleState& current, ToolContext& context, bool cutoutToContours) {
        return std::make_unique<DefaultState>(current, &context.commands, &context.recentActions, cutoutToContours);
    };
    tools.selectAll = [](DrawingModuleState& tool) {
        auto* select = dynamic_cast<DefaultState*>(&tool);
        if (select == nullptr)
            return false;
        select->selectAll();
        return true;
    };
    tools.install = [](DrawingWidget& widget) {
        if (QAction* text = widget.action("actionTextLabel")) {
            QObject::connect(text, &QAction::triggered, &widget, [&widget] {
                if (widget.currentSketch() == nullptr)
                    return;
                widget.clearSelection();
                widget.canvas()->setState(newTextLabel(widget));
            });
        }
        installSplitTool(widget);
        installFilletTool(widget);
        installPerpendicularFilletTool(widget);
        installOffsetElementTool(widget);
    };
    installDrawLineTool(tools);
    installDrawCircleTool(tools);
    installBoundingRectangleTool(tools);
    installDrawArcTool(tools);
    installShapeInsertion(tools);
    installReferenceTwoPointsTool(tools);
    installProjectToPlaneTool(tools);
    installIntersect3DPlanesTool(tools);
    installVerticalPlaneTool(tools);
    installInsertGraphicsTool(tools);
    installOffsetContourTool(tools);
    installBumpTool(tools);
    installInsertCutoutTool(tools);
    installInsertProfileTool(tools);
    installToolLaunching(tools);
    return tools;
}

} // namespace DrawingModule
