/*
 * Builds a line at a set distance from a picked wall and stores it as the walk line. The first tap
 * selects the wall, which is held in the view's selection and not in a field, the second fixes the
 * side, and a later tap starts over with a new wall. Each change recomputes the preview from the
 * wall, the side point and the signed offset, in the wall layer's coordinates. Done writes the
 * previewed line to its own layer as one undo step and ends the command.
 */
#include "commands/CommandStairsWalkline.h"

#include <QtCore/QSettings>
#include <QtGui/QPainter>

#include <cmath>
#include <numbers>

#include "base/geometry/Contour.h"
#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/LineSteps.h"
#include "commands/PromptPanel.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "kit/Utf16.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "paint/PreviewPens.h"

namespace FieldCommands {

namespace {
namespace command_stairs_walkline {

const QString kOffsetKey = QStringLiteral("StairsParameters/walklineOffset");

double storedOffset()
{
    // A stored -450 is read as 450; NaN, infinity or a magnitude above 1e7 falls back to 300.
    const double v = std::fabs(QSettings().value(kOffsetKey, CommandStairsWalkline::kDefaultOffset).toDouble());
    return std::isfinite(v) && v <= 1e7 ? v : CommandStairsWalkline::kDefaultOffset;
}

} // namespace command_stairs_walkline
} // namespace

using namespace command_stairs_walkline;

CommandStairsWalkline::CommandStairsWalkline(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
    , m_offset(storedOffset())
{
}

CommandStairsWalkline::~CommandStairsWalkline()
{
    disconnectPanel();
}

// The result points into the view's selection, so it must not be kept across a change of the
// selection; clearing the selection is also what forgets the wall.
const TqnSD::MsrPickContResult* CommandStairsWalkline::wall() const
{
    FieldDrawing::SelectionModel* s = m_view ? m_view->selection() : nullptr;
    return s && s->contCount() > 0 ? &s->getCont(0) : nullptr;
}

bool CommandStairsWalkline::hasWall() const
{
    return wall() != nullptr;
}

void CommandStairsWalkline::updatePrompt()
{
    PromptSink* p = panel();
    if (!p)
        return;
    p->setPanelVisible(true);
    p->setCmdMode(true, false);
    if (!hasWall())
        setPromptMessage(tr("Select the inside wall."));
    else if (!m_sidePoint)
        setPromptMessage(tr("Indicate in which direction to offset."));
    else
        setPromptMessage(tr("Adjust the offset or press 'Done' to finish."));
    p->setText(PromptButton, tr("Done"));
    p->setItemVisible(PromptButton, true);
    // Done is enabled once a side is known, even if no line could be derived; its handler checks
    // for the line itself.
    p->setItemEnabled(PromptButton, m_sidePoint.has_value());
    p->setText(PromptValueLabel, tr("Offset"));
    p->setText(PromptUnits, Tqn::currentUnitName());
    // The sign carries only the side and is not shown: 300 and -300 look the same in the field.
    showLength(std::fabs(m_offset));
}

void CommandStairsWalkline::onActivate()
{
    if (!takeViewWithModel())
        return;
    if (!panel() || !m_ops.canDeriveWalkline()) {
        finish();
        return;
    }
    m_offset = storedOffset();
    m_sidePoint.reset();
    m_walkLine.reset();
    if (m_ops.showStairsPanel)
        m_ops.showStairsPanel(false);
    if (m_view->selection())
        m_view->selection()->clear();
    repaint();
    onResume();
}

void CommandStairsWalkline::disconnectPanel()
{
    QObject::disconnect(m_editConnection);
    QObject::disconnect(m_buttonConnection);
}

void CommandStairsWalkline::onResume()
{
    // Dropping the old connections first keeps a second resume from connecting twice, which would
    // run the handlers twice per edit or click.
    disconnectPanel();
    if (PromptPanel* p = promptPanel())
        m_editConnection = connect(p, &PromptPanel::editingFinished, this, &CommandStairsWalkline::on_offset_changed);
    if (PromptSink* p = panel())
        m_buttonConnection = p->connectButtonClicked(this, [this] { on_doneButton_clicked(); });
    updatePrompt();
}

void CommandStairsWalkline::onSuspend()
{
    disconnectPanel();
}

void CommandStairsWalkline::onDeactivate()
{
    // Only the magnitude is kept; the next run finds the side from its own tap.
    QSettings().setValue(kOffsetKey, std::fabs(m_offset));
    disconnectPanel();
    if (m_view && m_view->selection())
        m_view->selection()->clear();
    repaint();
    if (m_ops.showStairsPanel)
        m_ops.showStairsPanel(true);
}

void CommandStairsWalkline::paint(QPainter* painter)
{
    const TqnSD::MsrPickContResult* w = wall();
    const TqnSD::MsrLayer* layer = w ? w->getLayer() : nullptr;
    Ulv::Trf3 toScreen;
    if (!painter || !m_view || !layer || !m_walkLine || m_walkLine->isEmpty()
        || !m_view->layerToScreen(layer->planeTransformation(), toScreen))
        return;
    const QPen saved = painter->pen();
    painter->setPen(Tqn::previewPenOn(saved, Tqn::PreviewPen::SecondPickedMark));
    m_view->drawContour(*painter, *m_walkLine, toScreen);
    painter->setPen(saved);
}

void CommandStairsWalkline::press(const QPoint& at)
{
    if (!m_view || !model() || !panel())
        return;
    FieldDrawing::SelectionModel* selection = m_view->selection();
    if (!selection)
        return;
    if (hasWall() && !m_sidePoint) {
        const TqnSD::MsrLayer* layer = wall()->getLayer();
        const std::optional<Ulv::Vec3> onScreen = screenToModel(m_view->display().composite(), at);
        // The tap goes from the screen to the model and on to the wall layer's coordinates, where
        // the contour lies. If either step fails the wall stays picked and the side can be tapped
        // again.
        const std::optional<Ulv::Vec3> inLayer = layer && onScreen ? modelToLayer(*layer, *onScreen) : std::nullopt;
        if (!inLayer) {
            warnBeep();
            return;
        }
        m_sidePoint = *inLayer;
        recompute();
        updatePrompt();
        return;
    }
    // Clearing first makes the new pick the selection's first contour, which is the one wall()
    // returns. It also matters when the same wall is tapped again, because addOrRemove would
    // otherwise take it out.
    selection->clear();
    m_sidePoint.reset();
    m_walkLine.reset();
    TqnSD::MsrPickContResult pick;
    if (!pickAt(pick, at, TqnSD::MsrAbstractPickResult::LayerKind, false)) {
        errorBeep(false);
        repaint();
        updatePrompt();
        return;
    }
    selection->addOrRemove(pick);
    recompute();
    updatePrompt();
}

void CommandStairsWalkline::recompute()
{
    m_walkLine.reset();
    const TqnSD::MsrPickContResult* w = wall();
    const TqnSD::MsrLayer* layer = w ? w->getLayer() : nullptr;
    // A zero offset yields no line, so Done then does nothing.
    if (m_sidePoint && layer && std::fabs(m_offset) > 0.0) {
        std::unique_ptr<Ulv::Contour> contour = m_ops.makeContinuousContour(*layer);
        if (contour && !contour->isEmpty()) {
            Ulv::ContourPoint nearest;
            double distance = 0.0;
            if (contour->nearestPoint(Ulv::Vec2(m_sidePoint->x, m_sidePoint->y), nearest, distance)
                && nearest.element.isValid() && *nearest.element) {
                const Ulv::Vec3 chord = (*nearest.element)->getEndPnt() - (*nearest.element)->getStartPnt();
                const Ulv::Vec3 toSide = *m_sidePoint - nearest.point;
                const double magnitude = std::fabs(m_offset);
                // The cross product of the wall's direction and the vector to the tap tells the
                // side. With chord (10, 0) and offset 300, a tap at (0, 5) from the wall gives
                // 10*5 - 0*0 = 50 and keeps 300; (0, -5) gives -50 and makes it -300. A product of
                // zero counts as left.
                m_offset = chord.x * toSide.y - chord.y * toSide.x < 0.0 ? -magnitude : magnitude;
            }
            // Below 1e-4 the contour is copied instead of offset; the comma expression assigns the
            // copy and yields true, so both ways share the emptiness check.
            auto out = std::make_unique<Ulv::Contour>();
            // Positive offsets lie to the left of the contour, as the side's sign says.
            if (std::fabs(m_offset) < 1e-4
                    ? (out = std::make_unique<Ulv::Contour>(Ulv::Contour::copyOfAll(contour->elements())), true)
                    : contour->offset(m_offset, *out, std::numbers::pi / 3.0, false))
                if (!out->isEmpty())
                    m_walkLine = std::move(out);
        }
    }
    repaint();
}

void CommandStairsWalkline::on_offset_changed()
{
    guarded([&] {
        const std::optional<double> typed = typedNumber();
        if (!typed)
            return;
        const double magnitude = std::fabs(*typed * Tqn::unitToMm(Tqn::currentUnitIndex()));
        // The field shows no sign, so the side is carried over: -300 with 250 mm typed becomes
        // -250.
        m_offset = m_offset < 0.0 ? -magnitude : magnitude;
        recompute();
        updatePrompt();
    });
}

void CommandStairsWalkline::on_doneButton_clicked()
{
    guarded([&] {
        TqnSD::MsrDataModel* m = model();
        if (!m || !m_walkLine || m_walkLine->isEmpty())
            return;
        StairsLayersStep::begin(*m, m_ops.incrementStairsModCount);
        const QString name = m_ops.stepName(1, 2);
        TqnSD::MsrLayer* layer = m->findLayer(Kit::utf16Of(name));
        if (!layer) {
            layer = m->layers().addLayer(Kit::utf16Of(name));
            if (!layer) {
                m->undoStack().discardStep();
                return;
            }
            m_ops.colorSideLayer(*layer);
        }
        // Backwards, so that no removal shifts an index still to come.
        for (int32_t i = layer->count() - 1; i >= 0; --i)
            layer->remove(i);
        TqnSD::MsrPoly* poly = addDrawnPoly(*m, *layer);
        if (!poly) {
            // By now the layer may have been added and its old polys removed, so the step is
            // reverted, not merely discarded.
            m->undoStack().revertStep();
            return;
        }
        // The line is the wall's contour offset in the wall layer's plane; the walk line layer,
        // emptied above, takes that plane, so that the line is stored where it was shown.
        if (const TqnSD::MsrLayer* from = wall() ? wall()->getLayer() : nullptr) {
            layer->setPlaneMode(from->planeMode());
            layer->setPlaneTransformation(from->planeTransformation());
            layer->setZFlipped(from->isZFlipped());
        }
        // A copy goes into the model and is handed over to the poly; the preview keeps its own
        // contour.
        auto stored = std::make_unique<Ulv::Contour>(Ulv::Contour::copyOfAll(m_walkLine->elements()));
        poly->setContour(stored.release());
        poly->setContourModified(true);
        m_ops.incrementStairsModCount(*m);
        m->markChanged();
        m->undoStack().commitStep();
        updateEditButtons();
        // onDeactivate clears the selection and with it the wall, so the wall layer's plane has to
        // be copied before this.
        deactivate();
        finish();
    });
}

} // namespace FieldCommands
