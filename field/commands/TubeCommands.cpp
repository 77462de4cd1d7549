/*
 * Lets the user delete tube section layers or put them in order by pressing on them in the
 * drawing. A press is resolved to a layer index and passed to the tube section editor, which does
 * the actual edit. An undo record is made before each edit and goes onto the model's history. The
 * editor may disappear while a command or record still exists, so it is reached through a check
 * each time. While a command is active the editor's measuring panel is hidden, and it is shown
 * again on leaving.
 */
#include "commands/TubeCommands.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <cmath>
#include <utility>

#include "commands/CmdStack.h"
#include "commands/PromptPanel.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "commands/TubeSectionEditor.h"
#include "commands/ViewGeometry.h"
#include "drawing/DrawingFrame.h"
#include "drawing/PointMarker.h"
#include "kit/Utf16.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrUndo.h"
#include "measurement/TubeCheckData.h"
#include "paint/PreviewPens.h"

namespace FieldCommands {

namespace {
namespace tube_commands {

// The layer names of the tube's parts: any other name is no tube layer.
bool looksLikeTubeLayer(const QString& name)
{
    if (name == QLatin1String("Tube start point") || name == QLatin1String("Tube end point"))
        return true;
    // The number must fill the rest of the name and be at least 1: "Bend 3" passes, while "Bend
    // 0", "Bend 3a" and "Bend " do not.
    for (const QLatin1String prefix : { QLatin1String("Straight "), QLatin1String("Bend ") }) {
        if (!name.startsWith(prefix))
            continue;
        bool ok = false;
        const int n = name.mid(prefix.size()).toInt(&ok);
        if (ok && n >= 1)
            return true;
    }
    return false;
}

} // namespace tube_commands
} // namespace

using namespace tube_commands;

// ---------------------------------------------------------------- shared parts

UndoKeepsCommandsScope::UndoKeepsCommandsScope(CmdStack* stack)
    : m_stack(stack)
    , m_saved(stack ? stack->undoCancelsCommands() : true)
{
    // The old setting was read in the initialiser list, before this line overwrites it; the
    // destructor puts that value back. A null stack is left alone in both places.
    if (stack)
        stack->setUndoCancelsCommands(false);
}

UndoKeepsCommandsScope::~UndoKeepsCommandsScope()
{
    if (m_stack)
        m_stack->setUndoCancelsCommands(m_saved);
}

TqnSD::MsrTubeModel& measuredTubeOf(TqnSD::MsrDataModel& model)
{
    // The data is created on first use, so callers get a valid reference even for a model that has
    // had no tube measured yet.
    if (model.tubeCheckData() == nullptr)
        model.setTubeCheckData(new TqnSD::MsrTubeCheckData());
    return model.tubeCheckData()->measured;
}

void TubeStateCommand::setTubeState(TubeSectionEditor* editor)
{
    m_editor = editor;
    m_editorObject = editor ? editor->editorObject() : nullptr;
}

TubeSectionEditor* TubeStateCommand::tubeState() const
{
    // The raw pointer is handed out only while the editor's object is still set. Callers should
    // ask again after anything that could end the editor, and test the result for null.
    return m_editorObject ? m_editor : nullptr;
}

void TubeStateCommand::hideMeasuringPanel() const
{
    if (TubeSectionEditor* e = tubeState())
        if (QWidget* w = e->measuringPanel())
            w->hide();
}

void TubeStateCommand::showMeasuringPanel() const
{
    if (TubeSectionEditor* e = tubeState())
        if (QWidget* w = e->measuringPanel())
            w->show();
}

namespace {
namespace tube_commands {

// A snapshot of the layers, the measured tube and the modified state that undo exchanges with
// the model's, so that a second call redoes. The model owns the history and so outlives the
// record; the state may not, and is reached only while it lives.
class TubeSnapshot : public TqnSD::MsrUndoable {
public:
    // Copies everything at construction, so it must be built before the edit it is to undo.
    // Building it also creates the model's tube data if there was none.
    TubeSnapshot(TubeSectionEditor* editor, TqnSD::MsrDataModel& model)
        : m_editorObject(editor ? editor->editorObject() : nullptr)
        , m_editor(editor)
        , m_model(model)
        , m_tube(measuredTubeOf(model))
        , m_layers(std::make_unique<TqnSD::MsrLayerList>(model.layers()))
        , m_modified(model.isModified())
    {
    }

    void undo() override
    {
        m_model.layers().swap(*m_layers);
        std::swap(measuredTubeOf(m_model), m_tube);
        const bool now = m_model.isModified();
        // The modified state is exchanged like the rest. If the model was unmodified when the
        // record was made, undo clears the mark and stores true, and the next call sets it again.
        if (m_modified)
            m_model.markChanged();
        else
            m_model.clearModified();
        m_modified = now;
        swapMore();
        // The prompt is updated last, when the layers, the tube and any extra state of a derived
        // record already match each other.
        if (m_editorObject && m_editor)
            m_editor->updateTubePrompt();
    }

protected:
    virtual void swapMore() { }

private:
    // Becomes null by itself when the editor's object is destroyed, which guards the raw pointer
    // below it.
    QPointer<QObject> m_editorObject;
    TubeSectionEditor* m_editor;
    TqnSD::MsrDataModel& m_model;
    TqnSD::MsrTubeModel m_tube;
    std::unique_ptr<TqnSD::MsrLayerList> m_layers;
    bool m_modified;
};

} // namespace tube_commands
} // namespace

// The order command's record also keeps its last assigned layer in step.
class CommandTubeOrder::Undo final : public TubeSnapshot {
public:
    // Takes the command's last section as it stands now, so the record has to be made before a
    // press changes it.
    Undo(CommandTubeOrder* command, TubeSectionEditor* editor, TqnSD::MsrDataModel& model)
        : TubeSnapshot(editor, model)
        , m_command(command)
        , m_lastSection(command->m_lastSection)
    {
    }

protected:
    void swapMore() override
    {
        // The record lies on the model's history and can outlast the command; the layers and the
        // tube are then still exchanged, and the command's part is skipped.
        if (!m_command)
            return;
        std::swap(m_command->m_lastSection, m_lastSection);
        // The prompt is rewritten only while this command is on top, since another command above
        // it may be using the same panel.
        if (m_command->stack() && m_command->stack()->topCommand() == m_command)
            m_command->updatePrompt();
        m_command->repaint();
    }

private:
    QPointer<CommandTubeOrder> m_command;
    int32_t m_lastSection;
};

// ---------------------------------------------------------------- delete

CommandTubeDelete::CommandTubeDelete(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : TubeStateCommand(stack, services)
{
}

void CommandTubeDelete::onActivate()
{
    m_view = stack()->drawingView();
    if (!tubeState() || !model() || !panel()) {
        finish();
        return;
    }
    // The prompt is set up through the resume path, so that activating and coming back from
    // suspension give the same panel.
    onResume();
    hideMeasuringPanel();
}

void CommandTubeDelete::onResume()
{
    PromptSink* p = panel();
    if (!p)
        return;
    p->setCmdMode(false, false);
    setPromptMessage(tr("Select a layer to delete."));
}

void CommandTubeDelete::press(const QPoint& at)
{
    TubeSectionEditor* editor = tubeState();
    TqnSD::MsrDataModel* m = model();
    if (!editor || !m || !m_view) {
        finish();
        return;
    }
    const Ulv::Trf3& view = m_view->display().composite();
    TqnSD::MsrPickContResult contourPick;
    const bool contour = pickAt(contourPick, at, TqnSD::MsrAbstractPickResult::LayerKind);
    TqnSD::MsrPickResult pointPick(m);
    // The transform is tested first, so the point pick does not run with a view that has no finite
    // coordinates.
    const bool point = isFiniteTransform(view)
        && pointPick.pick(at.x(), at.y(), view, true, false, kPickRadius, stack()->pickFilter()) && pointPick.isValid();
    if (!contour && !point) {
        errorBeep(false);
        return;
    }
    // The nearer of the two hits wins, by absolute distance: a point at 4 loses to a contour at
    // -2.5. At equal distance the contour is taken.
    const bool takePoint = point && (!contour || std::fabs(pointPick.distance()) < std::fabs(contourPick.distance()));
    const int32_t layer = takePoint ? pointPick.layerIndex() : contourPick.layerIndex();
    // The record is taken before the change and kept only when something was deleted.
    auto record = std::make_unique<TubeSnapshot>(editor, *m);
    if (!editor->deleteSectionLayer(layer)) {
        errorBeep(false);
        return;
    }
    // Only a successful deletion gets this far; after a refused one the record is dropped and the
    // history gains no empty step.
    m->undoStack().push(std::move(record));
    repaint();
    updateEditButtons();
}

void CommandTubeDelete::onDeactivate()
{
    showMeasuringPanel();
    if (TubeSectionEditor* e = tubeState())
        e->updateTubePrompt();
}

// ---------------------------------------------------------------- order

CommandTubeOrder::CommandTubeOrder(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : TubeStateCommand(stack, services)
{
}

CommandTubeOrder::~CommandTubeOrder() = default;

std::unique_ptr<TqnSD::MsrUndoable> CommandTubeOrder::makeUndo()
{
    // Dereferences model(), so callers check that there is one before asking for a record.
    return std::make_unique<Undo>(this, tubeState(), *model());
}

void CommandTubeOrder::updatePrompt()
{
    PromptSink* p = panel();
    if (!p)
        return;
    p->setPanelVisible(true);
    p->setCmdMode(true, false);
    // Runs through the item bits from 1 to 1024 and sets the visibility of each, so that nothing
    // an earlier command left showing stays on the panel.
    for (int32_t bit = 0; bit < kPromptItemCount; ++bit) {
        const int32_t item = 1 << bit;
        p->setItemVisible(item, item == PromptButton || item == PromptMessage);
    }
    p->setText(PromptButton, tr("Done"));
    p->setItemEnabled(PromptButton, true);
    setPromptMessage(m_lastSection == -1 ? tr("Select start point.") : tr("Select next section."));
}

void CommandTubeOrder::onActivate()
{
    m_view = stack()->drawingView();
    TubeSectionEditor* editor = tubeState();
    if (!editor || !model() || !panel()) {
        finish();
        return;
    }
    // Reset before the record is made, so that undoing the start of the ordering also leads back
    // to the prompt for the start point.
    m_lastSection = -1;
    hideMeasuringPanel();
    // The record goes onto the history before the editor starts ordering, so it holds the sections
    // as they were before this command touched them.
    model()->undoStack().push(makeUndo());
    editor->startOrdering();
    onResume();
    repaint();
    updateEditButtons();
    // From here until leave(), an undo does not cancel the running commands, so the user can take
    // back single assignments and go on ordering.
    m_keepCommands.emplace(stack());
}

void CommandTubeOrder::onSuspend()
{
    QObject::disconnect(m_button);
    m_button = {};
}

void CommandTubeOrder::onResume()
{
    // Any earlier connection is dropped first; two resumes in a row would otherwise run the
    // button's work twice for one click.
    onSuspend();
    if (PromptPanel* p = promptPanel())
        m_button = connect(p, &PromptPanel::buttonClicked, this, &CommandTubeOrder::on_promptPanelButton_clicked);
    updatePrompt();
}

// Can run twice, once from the button or a press without an editor and again on deactivation. Its
// steps bear repeating: the connection is already empty, the panel is already shown, and resetting
// an empty scope does nothing.
void CommandTubeOrder::leave()
{
    onSuspend();
    showMeasuringPanel();
    if (TubeSectionEditor* e = tubeState())
        e->updateTubePrompt();
    repaint();
    m_keepCommands.reset();
}

void CommandTubeOrder::onDeactivate()
{
    leave();
}

void CommandTubeOrder::press(const QPoint& at)
{
    TqnSD::MsrDataModel* m = model();
    TubeSectionEditor* editor = tubeState();
    if (!m || !m_view)
        return;
    if (!editor) {
        leave();
        finish();
        return;
    }
    const Ulv::Trf3& view = m_view->display().composite();
    TqnSD::MsrPickResult pointPick(m);
    if (!isFiniteTransform(view)
        || !pointPick.pick(at.x(), at.y(), view, true, false, kPickRadius, stack()->pickFilter())
        || !pointPick.isValid()) {
        errorBeep(false);
        return;
    }
    // Made before the assignment while m_lastSection still names the previous layer. If the editor
    // refuses the layer, the record is discarded and the prompt stays at the same stage.
    std::unique_ptr<TqnSD::MsrUndoable> record = makeUndo();
    if (editor->assignNextSection(pointPick.layerIndex())) {
        m->undoStack().push(std::move(record));
        m_lastSection = pointPick.layerIndex();
        repaint();
        updateEditButtons();
    }
    updatePrompt();
}

void CommandTubeOrder::on_promptPanelButton_clicked()
{
    guarded([&] {
        if (TqnSD::MsrDataModel* m = model()) {
            std::unique_ptr<TqnSD::MsrUndoable> record = makeUndo();
            TqnSD::MsrLayerList& layers = m->layers();
            for (int32_t i = 0; i < layers.count(); ++i) {
                TqnSD::MsrLayer& layer = layers[i];
                const QString name = Kit::fromUtf16(layer.objectName());
                const TubeSectionEditor* editor = tubeState();
                // The editor's own test decides while it exists; the fixed names stand in once it
                // is gone, so that tube layers are still left out.
                if (editor ? editor->isTubeLayerName(name) : looksLikeTubeLayer(name))
                    continue;
                for (int32_t k = 0; k < layer.count(); ++k) {
                    TqnSD::MsrPoly& poly = layer[k];
                    // Both marks are set before the recomputation is asked for, on the contours of
                    // layers that are not part of the tube.
                    poly.setContourModified(true);
                    poly.setContourOutdated(true);
                    (void)m->recomputeContours(poly);
                }
            }
            m->markChanged();
            m->undoStack().push(std::move(record));
            updateEditButtons();
        }
        // The connection and the undo setting are given back before the command leaves the stack.
        leave();
        finish();
    });
}

void CommandTubeOrder::paint(QPainter* painter)
{
    guarded([&] {
        TqnSD::MsrDataModel* m = model();
        // The index is checked against the current count, because undo can exchange the layer list
        // for a shorter one between repaints.
        if (!painter || !m_view || !m || m_lastSection < 0 || m_lastSection >= m->layers().count())
            return;
        const TqnSD::MsrLayer& layer = m->layers()[m_lastSection];
        const QPen saved = painter->pen();
        painter->setPen(Tqn::previewPen(Tqn::PreviewPen::PickedMark));
        bool contours = false;
        // One contour that is not empty is enough to draw the layer by its contours; raw points
        // are used when there is none at all.
        for (int32_t k = 0; k < layer.count() && !contours; ++k)
            contours = layer[k].contour() && !layer[k].contour()->isEmpty();
        if (contours) {
            Ulv::Trf3 toScreen;
            // Contours are stored in the layer's plane and need its transformation to the screen,
            // whereas the raw points below go through the view's transform directly.
            if (m_view->layerToScreen(layer.planeTransformation(), toScreen))
                for (int32_t k = 0; k < layer.count(); ++k)
                    if (const Ulv::Contour* c = layer[k].contour())
                        m_view->paintContourOutline(painter, *c, toScreen);
        }
        else {
            const Ulv::Trf3& view = m_view->display().composite();
            for (int32_t k = 0; k < layer.count(); ++k) {
                const TqnSD::MsrPoly& poly = layer[k];
                // A polyline through a single point would show nothing, so a lone point gets a
                // marker, with its screen position cut to whole pixels.
                if (poly.count() == 1) {
                    const Ulv::Vec3 s = view * poly.getRawPnt(0);
                    FieldDrawing::drawPointMarker(painter, static_cast<int32_t>(s.x), static_cast<int32_t>(s.y), 0);
                    continue;
                }
                QPolygonF line;
                for (int32_t i = 0; i < poly.count(); ++i) {
                    const Ulv::Vec3 s = view * poly.getRawPnt(i);
                    line << QPointF(s.x, s.y);
                }
                painter->drawPolyline(line);
            }
        }
        // The painter belongs to the caller, so it gets its own pen back for whatever is drawn
        // next.
        painter->setPen(saved);
    });
}

} // namespace FieldCommands
