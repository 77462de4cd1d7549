/*
 * Lets the user draw and erase defects on a slab, with the mediator as the one holder of the
 * defect list. Each tool button replaces the view's state with one built from the current state,
 * which carries the view and slab over, plus the widget's mediator. The states add or remove
 * defects through the mediator and read the list back from it on every paint, so no copy here can
 * go stale. setSlab must supply slab and mediator before drawing has an effect.
 */
#include "workshop/slabs/creator/DrawSlabDefectsWidget.h"

#include <QtCore/QSettings>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "sketch/Distance2D.h"
#include "workshop/nesting/model/Slab.h"
#include "workshop/slabs/CurvePainter.h"
#include "workshop/slabs/SlabKeys.h"
#include "workshop/slabs/SlabPainter.h"
#include "workshop/slabs/creator/CreatorWidgets.h"
#include "workshop/slabs/creator/SlabDrawingStates.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/Shapes2DZoomWidget.h"

namespace SlabInventoryModule {

namespace {

// The defects being edited come from the mediator: the slab record's own are left out.
class NoDefectsPainter : public SlabPainter {
public:
    using SlabPainter::SlabPainter;
    // Empty on purpose: drawing the record's defects as well would show those already removed in
    // the mediator.
    void paintDefect(const Tqn::SlabContour& /*defect*/) override { }
};

// Paints the mediator's defects over the slab, in place of the slab's own.
template <class Base> class DefectsState : public Base {
public:
    DefectsState(const SlabDrawingState& state, DrawSlabDefectsWidget::Mediator* mediator)
        : Base(state)
        , m_mediator(mediator)
    {
    }

    // Draws the slab without its defects first, then the mediator's curves on top. Both slab and
    // mediator may be null; what is missing is skipped.
    void paintSlab(QPainter& painter) const override
    {
        const Tqn::Shapes2DWidget& v = *this->viewWidget();
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (this->slab())
            NoDefectsPainter(painter, v.transform()).drawSlab(*this->slab());
        if (!m_mediator)
            return;
        painter.save();
        QPen pen = painter.pen();
        pen.setWidth(2);
        pen.setColor(Qt::black);
        painter.setPen(pen);
        const CurvePainter curves(painter, v.transform());
        for (int i = 0; i < m_mediator->defectCount(); ++i)
            curves.drawCurves(m_mediator->defectCurve(i));
        painter.restore();
    }

protected:
    DrawSlabDefectsWidget::Mediator* mediator() const { return m_mediator; }

private:
    DrawSlabDefectsWidget::Mediator* m_mediator;
};

// The plain slab state, built from another slab state as the tool states are.
class PlainSlabState : public SlabDrawingState {
public:
    // Gives DefectsState the constructor it calls on its base. It takes just the view and the slab
    // from the other state, so nothing of a shape in progress comes along.
    explicit PlainSlabState(const SlabDrawingState& state)
        : SlabDrawingState(state.viewWidget(), state.slab())
    {
    }
};

// Adds a defect as soon as a click closes the polygon, then continues with a fresh state of the
// same kind, so several defects can be drawn in a row.
class PolygonDefectState : public DefectsState<SlabDrawPolygonState> {
public:
    using DefectsState::DefectsState;

    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override
    {
        std::unique_ptr<State> next = SlabDrawPolygonState::mousePress(position, modifiers);
        if (!polygon().isEmpty() && polygon().isClosed() && mediator()) {
            mediator()->addDrawnDefect(polygon());
            // The constructor sees this object as a plain SlabDrawingState, so the new state
            // starts without the finished polygon. The state returned by the base is dropped.
            return std::make_unique<PolygonDefectState>(*this, mediator());
        }
        return next;
    }
};

class RectangleDefectState : public DefectsState<SlabDrawRectangleState> {
public:
    using DefectsState::DefectsState;

    std::unique_ptr<State> mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers) override
    {
        std::unique_ptr<State> next = SlabDrawRectangleState::mouseRelease(position, modifiers);
        // Checked on release, because that is where the base state can reach its finished phase.
        // Without a mediator the finished rectangle is left to the base state.
        if (phase() == Phase::Finished && mediator()) {
            mediator()->addDrawnDefect(rectangle());
            return std::make_unique<RectangleDefectState>(*this, mediator());
        }
        return next;
    }
};

// Removes one defect per click, the one nearest to the pointer within the eraser's reach.
class DeleteDefectState : public DefectsState<PlainSlabState> {
public:
    using DefectsState::DefectsState;

    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override
    {
        if (mediator()) {
            const int index = defectNear(*view, *mediator(), position);
            if (index >= 0) {
                mediator()->removeDefectAt(index);
                view->update();
            }
        }
        // Looks again after the removal, so the hand cursor stays only if another defect is within
        // reach.
        return mouseMove(position, modifiers);
    }

    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers /*modifiers*/) override
    {
        const bool over = mediator() && defectNear(*view, *mediator(), position) >= 0;
        view->setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return nullptr;
    }
};

} // namespace

// Returns the index of the defect whose curves are nearest to the widget position, or -1 if none
// is closer than the tolerance. The index holds only until the mediator's list changes.
int defectNear(const Tqn::Shapes2DWidget& view, const DrawSlabDefectsWidget::Mediator& mediator, QPoint position)
{
    const Tqn::Point2D p = view.toWorld(QPointF(position));
    // The reach is fixed in pixels and converted to world units, so erasing feels the same at
    // every zoom level.
    const double tolerance = view.pixelsToWorld(DrawSlabDefectsWidget::kEraserPixels);
    // Starting from the squared tolerance lets one comparison do both the range check and the
    // search. With a tolerance of 4 the limit is 16: squared distances 9, 25 and 4 select index 0,
    // skip 1 and end at 2. On a tie the lower index stays.
    double best = tolerance * tolerance;
    int found = -1;
    for (int i = 0; i < mediator.defectCount(); ++i) {
        const double d = Tqn::pointChainDistanceSquared(p, mediator.defectCurve(i).curves());
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

DrawSlabDefectsWidget::DrawSlabDefectsWidget(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setObjectName(QStringLiteral("DrawSlabDefectsWidgetClass"));
    resize(410, 305);
    const SlabToolView parts = buildSlabToolView(this, Workshop::Keys::Slabs::kDrawSlabDefectsWidget);
    m_rectangle = makeToolButton(parts.tools, "drawRectangleButton", ":/images/draw_rectangle.png",
        tr("Draw rectangular defects"),
        tr("Select this tool to mark a defect with a rectangle. First click in a corner, then click in the "
           "opposite corner."));
    m_polygon
        = makeToolButton(parts.tools, "drawPolygonButton", ":/images/draw_polyline.png", tr("Draw free hand defects"),
            tr("Select this tool to mark a defect with a closed shape. Press and hold the left mouse for free hand "
               "drawing."));
    m_delete = makeToolButton(parts.tools, "deleteButton", ":/images/eraser.png", tr("Remove defects"),
        tr("Select this tool to remove a defect by clicking on it."));
    for (QPushButton* tool : { m_rectangle, m_polygon, m_delete })
        parts.addTool(tool);
    m_info = parts.info;
    m_zoom = parts.zoom;
    m_view = parts.view;
    // There is no slab yet, but the tool slots need a slab state in the view to build theirs from.
    m_view->setState(makeSlabDrawingState(m_view, nullptr));

    connect(m_rectangle, &QPushButton::clicked, this, &DrawSlabDefectsWidget::on_drawRectangleButton_clicked);
    connect(m_polygon, &QPushButton::clicked, this, &DrawSlabDefectsWidget::on_drawPolygonButton_clicked);
    connect(m_delete, &QPushButton::clicked, this, &DrawSlabDefectsWidget::on_deleteButton_clicked);
}

DrawSlabDefectsWidget::~DrawSlabDefectsWidget() = default;

// Null if the view's state is not a slab state; the callers then leave the state alone.
SlabDrawingState* DrawSlabDefectsWidget::currentState() const
{
    return dynamic_cast<SlabDrawingState*>(&m_view->state());
}

// Both pointers are kept without ownership, so slab and mediator must outlive their use here.
void DrawSlabDefectsWidget::setSlab(const Tqn::Slab* slab, Mediator* mediator)
{
    // Must precede the click below, whose slot hands m_mediator to the polygon state.
    m_mediator = mediator;
    // The temporary slab state lives until the end of this statement, which is enough because only
    // its view and slab are taken. The polygon tool then picks up the new slab from this state.
    m_view->setState(std::make_unique<DefectsState<PlainSlabState>>(*makeSlabDrawingState(m_view, slab), mediator));
    m_polygon->click();
    m_view->zoomToFit();
}

void DrawSlabDefectsWidget::on_drawRectangleButton_clicked()
{
    if (SlabDrawingState* state = currentState())
        m_view->setState(std::make_unique<RectangleDefectState>(*state, m_mediator));
    m_info->setText(tr("Draw a rectangle by clicking on two opposite corners."));
    m_view->update();
}

void DrawSlabDefectsWidget::on_drawPolygonButton_clicked()
{
    if (SlabDrawingState* state = currentState())
        m_view->setState(std::make_unique<PolygonDefectState>(*state, m_mediator));
    m_info->setText(
        tr("Draw a free shape, click to draw a straight line from last point, press and hold for free hand drawing."));
    m_view->update();
}

// Deleting uses the same switch of state as drawing, so an unfinished shape is dropped when the
// eraser is selected.
void DrawSlabDefectsWidget::on_deleteButton_clicked()
{
    if (SlabDrawingState* state = currentState())
        m_view->setState(std::make_unique<DeleteDefectState>(*state, m_mediator));
    m_info->setText(tr("Click on a shape to remove it."));
    m_view->update();
}

void DrawSlabDefectsWidget::keyPressEvent(QKeyEvent* event)
{
    // Escape discards the shape in progress but keeps the tool and the defects already added.
    // Returning here keeps the key from the parent widgets.
    if (event->key() == Qt::Key_Escape) {
        if (SlabDrawingState* state = currentState())
            state->reset();
        m_view->update();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace SlabInventoryModule
