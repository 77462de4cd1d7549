/*
 * Drives the change of projection as two phases split by m_threePoint. At first taps add layers to
 * the view's selection or remove them, and OK leads to chooseProjection(), which reads the
 * selection, runs the dialog and either calls applyProjection() or starts the second phase. There
 * pressPoint() fills m_points one by one, and the third point gives the plane for the same
 * applyProjection(). The raw-data and element-point display options are saved on activation and
 * put back on deactivation, and the panel's connections live only from resume to suspend.
 */
#include "commands/CommandProjection.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtWidgets/QCheckBox>

#include <cmath>

#include "commands/CmdStack.h"
#include "commands/PromptPanel.h"
#include "commands/PromptSink.h"
#include "core/FieldWindow.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measuring/ChangeProjectionDlg.h"
#include "paint/PreviewPens.h"

namespace FieldCommands {

// ---------------------------------------------------------------- one point of the plane

void ProjectionPointPick::reset(TqnSD::MsrDataModel* model)
{
    raw = TqnSD::MsrPickResult(model);
    contour = TqnSD::MsrPickContResult();
    contour.setModel(model);
    contourPoint = Ulv::Vec3();
}

// Afterwards at most one of raw and contour is valid, since reset() empties both and only the
// wanted kind is picked; isValid() and point() rely on that.
bool ProjectionPointPick::pick(
    bool rawPoints, int32_t x, int32_t y, const Ulv::Trf3& view, const TqnSD::MsrAbstractPickResult::Filter* filter)
{
    TqnSD::MsrDataModel* model = raw.model() ? raw.model() : contour.model();
    reset(model);
    if (rawPoints)
        return raw.pick(x, y, view, true, false, DrawingCommand::kPickRadius, filter) && raw.isValid();
    contour.setKind(TqnSD::MsrAbstractPickResult::ElementKind);
    if (!contour.pick(x, y, view, false, DrawingCommand::kPickRadius, filter) || !contour.isValid())
        return false;
    contourPoint = contour.pickedPoint();
    return true;
}

bool ProjectionPointPick::isValid() const
{
    return raw.isValid() || contour.isValid();
}

Ulv::Vec3 ProjectionPointPick::point() const
{
    return raw.isValid() ? raw.modelPoint() : contourPoint;
}

// Builds the axes from cross products: z is the normal of the two edges from p0, y lies in the
// plane at right angles to p1 - p0, and x completes the set. For p0 (10, 20, 0), p1 (110, 20, 0)
// and p2 (60, 60, 0) the normal is (0, 0, 4000), the axes come out as the usual unit axes, and the
// translation is (-10, -20, 0).
std::optional<Ulv::Trf3> threePointPlane(const Ulv::Vec3& p0, const Ulv::Vec3& p1, const Ulv::Vec3& p2)
{
    const Ulv::Vec3 u = p1 - p0;
    const Ulv::Vec3 w = p2 - p0;
    const Ulv::Vec3 n = u.cross(w);
    const double n2 = n.dot(n);
    // The negated comparison also catches NaN, for which any >= is false; the second test catches
    // an overflow to infinity.
    if (!(n2 >= CommandProjection::kMinNormalSquared) || !std::isfinite(n2))
        return std::nullopt;
    const Ulv::Vec3 z = n * (1.0 / std::sqrt(n2));
    Ulv::Vec3 y = z.cross(u);
    y = y * (1.0 / y.length());
    // y and z are perpendicular unit vectors, so x has length 1 without being scaled.
    const Ulv::Vec3 x = y.cross(z);
    // The axes form the rows, and each last entry is minus the axis times p0, which sends p0 to
    // (0, 0, 0).
    return Ulv::Trf3(x.x, x.y, x.z, -x.dot(p0), y.x, y.y, y.z, -y.dot(p0), z.x, z.y, z.z, -z.dot(p0));
}

// ---------------------------------------------------------------- the command

CommandProjection::CommandProjection(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

int32_t CommandProjection::pickedPoints() const
{
    int32_t n = 0;
    for (const ProjectionPointPick& p : m_points)
        if (p.isValid())
            ++n;
    return n;
}

void CommandProjection::onActivate()
{
    m_view = stack()->drawingView();
    if (!model() || !panel()) {
        finish();
        return;
    }
    if (model()->layers().count() == 0) {
        errorBox(tr("No Layers"), tr("There are no layers to change to projection for."));
        finish();
        return;
    }
    m_threePoint = false;
    onResume();
    // Saved before the single-plane branch, which can turn these options on when the three-point
    // kind is chosen.
    m_savedElemPoints = m_view->options().displayElemPoints;
    m_savedRawData = m_view->options().displayRawData;
    // With one plane for all layers there is nothing to tap, so selecting all and pressing OK are
    // done here. m_threePoint is still false, so on_doneButton_clicked() opens the dialog.
    if (model()->singlePlane()) {
        on_selectAllButton_clicked();
        on_doneButton_clicked();
    }
}

void CommandProjection::onResume()
{
    // Drops connections left from an earlier resume; otherwise one click would run its slot twice.
    onSuspend();
    if (PromptPanel* p = promptPanel()) {
        m_connections.push_back(
            connect(p, &PromptPanel::checkBoxClicked, this, &CommandProjection::on_selectRawPoints_clicked));
        m_connections.push_back(
            connect(p, &PromptPanel::buttonClicked, this, &CommandProjection::on_doneButton_clicked));
        m_connections.push_back(
            connect(p, &PromptPanel::button2Clicked, this, &CommandProjection::on_selectAllButton_clicked));
    }
    updatePrompt();
}

void CommandProjection::onSuspend()
{
    for (const QMetaObject::Connection& c : m_connections)
        disconnect(c);
    m_connections.clear();
}

void CommandProjection::onDeactivate()
{
    onSuspend();
    if (!m_view)
        return;
    if (FieldDrawing::SelectionModel* s = m_view->selection())
        s->clear();
    m_view->display().options.displayElemPoints = m_savedElemPoints;
    m_view->display().options.displayRawData = m_savedRawData;
    repaint();
}

void CommandProjection::end()
{
    onDeactivate();
    finish();
}

// Goes through the item bits by doubling and hides each one not in the mask: a mask of 5 shows
// items 1 and 4 and hides 2. The panel is used unchecked, so the caller must have made sure of it,
// as updatePrompt() does.
void CommandProjection::showItems(int32_t mask)
{
    PromptSink* p = panel();
    for (int32_t item = 1; item <= kAllPromptItems; item <<= 1)
        p->setItemVisible(item, (mask & item) != 0);
}

void CommandProjection::updatePrompt()
{
    PromptSink* p = panel();
    if (!m_view || !p)
        return;
    p->setPanelVisible(true);
    p->setCmdMode(true, false);
    if (!m_threePoint) {
        setPromptMessage(tr("Select the layers for which to change the projection."));
        p->setText(PromptButton, tr("OK"));
        p->setText(PromptButton2, tr("Select all layers"));
        showItems(PromptButton | PromptMessage | PromptButton2);
        const FieldDrawing::SelectionModel* s = m_view->selection();
        p->setItemEnabled(PromptButton, s && s->contCount() > 0);
        return;
    }
    const int32_t n = pickedPoints();
    setPromptMessage(n == 0 ? tr("Select a point for the origin (bottom-left).")
            : n == 1        ? tr("Select a point along the x-axis (bottom-right).")
                            : tr("Select a point along the y-axis (top-left)."));
    p->setText(PromptCheckBox, tr("Select raw points"));
    if (PromptPanel* widget = promptPanel())
        widget->form().checkBox->setChecked(m_rawPoints);
    // The same button that is OK in the first phase; on_doneButton_clicked() tells the two apart
    // by m_threePoint.
    p->setText(PromptButton, tr("Cancel"));
    p->setItemEnabled(PromptButton, true);
    showItems(PromptButton | PromptCheckBox | PromptMessage);
}

void CommandProjection::on_selectRawPoints_clicked(bool checked)
{
    guarded([&] {
        m_rawPoints = checked;
        if (!m_view)
            return;
        // The kind of point to be tapped must be visible; the other kind returns to the setting
        // saved on activation.
        TqnSD::MsrDisplay2::Options& o = m_view->display().options;
        if (checked) {
            o.displayRawData = true;
            o.displayElemPoints = m_savedElemPoints;
        }
        else {
            o.displayElemPoints = true;
            o.displayRawData = m_savedRawData;
        }
        repaint();
    });
}

void CommandProjection::on_selectAllButton_clicked()
{
    guarded([&] {
        if (!m_view || !model())
            return;
        FieldDrawing::SelectionModel* s = m_view->selection();
        if (!s)
            return;
        s->clear();
        // One pick of ModelKind stands for all layers; selectedLayers() recognises it by its kind
        // instead of by layer index.
        TqnSD::MsrPickContResult all(model(), -1, -1, TqnSD::MsrPickContResult::Position());
        all.setKind(TqnSD::MsrAbstractPickResult::ModelKind);
        s->addOrRemove(all);
        repaint();
        updatePrompt();
    });
}

void CommandProjection::on_doneButton_clicked()
{
    guarded([&] {
        if (m_threePoint) {
            end();
            return;
        }
        chooseProjection();
    });
}

// Gives one flag per layer. With four layers and picks in layers 1 and 3 the result is false,
// true, false, true; several picks in one layer set the same flag, and an index outside the model
// is ignored.
std::vector<bool> CommandProjection::selectedLayers() const
{
    const int32_t count = model()->layers().count();
    std::vector<bool> bits(static_cast<size_t>(count), false);
    const FieldDrawing::SelectionModel* s = m_view ? m_view->selection() : nullptr;
    if (!s || s->contCount() == 0)
        return bits;
    if (s->getCont(0).kind() == TqnSD::MsrAbstractPickResult::ModelKind)
        return std::vector<bool>(static_cast<size_t>(count), true);
    for (int32_t i = 0; i < s->contCount(); ++i) {
        const int32_t layer = s->getCont(i).layerIndex();
        if (layer >= 0 && layer < count)
            bits[static_cast<size_t>(layer)] = true;
    }
    return bits;
}

void CommandProjection::chooseProjection()
{
    TqnSD::MsrDataModel& m = *model();
    const std::vector<bool> bits = selectedLayers();
    // The selection's common plane mode and vertical offset (7 and undecided where they differ).
    int32_t mode = TqnSD::ProjectNoChange;
    std::optional<bool> noOffset;
    if (m.layers().count() > 0 && m.singlePlane()) {
        mode = m.layers()[0].planeMode();
        noOffset = !m.layers()[0].applyVerticalOffsetToPlane();
    }
    else {
        bool first = true;
        bool offsetsDiffer = false;
        // The first selected layer sets both values and later ones are compared with it. Once mode
        // is ProjectNoChange it stays so, since a differing layer only assigns the same value
        // again.
        for (int32_t i = 0; i < m.layers().count(); ++i) {
            if (!bits[static_cast<size_t>(i)])
                continue;
            const TqnSD::MsrLayer& layer = m.layers()[i];
            const bool v = !layer.applyVerticalOffsetToPlane();
            if (first) {
                mode = layer.planeMode();
                noOffset = v;
                first = false;
                continue;
            }
            if (layer.planeMode() != mode)
                mode = TqnSD::ProjectNoChange;
            if (noOffset && *noOffset != v)
                offsetsDiffer = true;
        }
        if (offsetsDiffer)
            noOffset.reset();
    }
    FieldMeasuring::ChangeProjectionDlg dialog(
        m.singlePlane(), static_cast<TqnSD::PlaneMode>(mode), m.hasGravityDirection(), m_view);
    // When the layers disagree the dialog keeps its own starting value of offsetMode.
    if (noOffset)
        dialog.offsetMode = *noOffset ? 1 : 0;
    dialog.on_planeDefinition_changed();
    if (dialog.exec() != QDialog::Accepted) {
        // In single-plane mode there is no layer tapping to go back to, so a cancelled dialog ends
        // the command; otherwise the selection stays for another try.
        if (m.singlePlane())
            end();
        return;
    }
    if (dialog.planeMode == TqnSD::PlaneMode5) {
        m_threePoint = true;
        // The dialog's answers and the layer flags are kept for pressPoint(), because the dialog
        // goes out of scope and the selection is cleared below.
        m_scope = dialog.singlePlane;
        m_layers = bits;
        for (ProjectionPointPick& p : m_points)
            p.reset(model());
        if (FieldDrawing::SelectionModel* s = m_view->selection())
            s->clear();
        if (m_rawPoints)
            m_view->display().options.displayRawData = true;
        else
            m_view->display().options.displayElemPoints = true;
        repaint();
        updatePrompt();
        return;
    }
    applyProjection(dialog.singlePlane, dialog.planeMode, Ulv::Trf3(), dialog.offsetMode == 1, bits);
}

// Returns true to go on. On a refusal it ends the command itself, which leaves the caller only the
// open undo step to discard.
bool CommandProjection::confirmDiscard()
{
    if (questionBox(tr("Discard modifications"),
            tr("Changing the projection mode will destroy all modifications.") + QLatin1Char('\n')
                + tr("Continue anyway?")))
        return true;
    end();
    return false;
}

void CommandProjection::applyProjection(
    bool scope, int32_t mode, const Ulv::Trf3& plane, bool noVerticalOffset, const std::vector<bool>& layers)
{
    TqnSD::MsrDataModel& m = *model();
    TqnSD::ProjectionSetting setting;
    setting.kind = mode;
    setting.transformation = plane;
    // The step spans all layers, whichever are chosen, and is opened before the projection is
    // applied. Each way out below has to commit or discard it.
    m.undoStack().beginRangeStep(m, 0, m.layers().count() - 1);
    TqnSD::LayerProjection projection(m, scope, setting,
        noVerticalOffset ? TqnSD::LayerProjection::NoVerticalOffset : TqnSD::LayerProjection::ApplyVerticalOffset,
        layers);
    if (projection.destroysModifications() && !confirmDiscard()) {
        m.undoStack().discardStep();
        return;
    }
    // A projection that changes nothing leaves no step behind.
    if (projection.apply(m, true) && m.undoStack().pending())
        m.undoStack().commitStep();
    else
        m.undoStack().discardStep();
    if (FieldCore::FieldWindow* window = FieldCore::mainWindowOf(m_view))
        window->onModelChanged();
    else
        updateEditButtons();
    end();
}

void CommandProjection::press(const QPoint& at)
{
    if (!m_view || !model())
        return;
    if (m_threePoint)
        pressPoint(at);
    else
        pressLayer(at);
}

void CommandProjection::pressLayer(const QPoint& at)
{
    TqnSD::MsrPickContResult pick;
    if (!pickAt(pick, at, TqnSD::MsrAbstractPickResult::LayerKind, false)) {
        warnBeep();
        return;
    }
    if (FieldDrawing::SelectionModel* s = m_view->selection())
        s->addOrRemove(pick);
    repaint();
    updatePrompt();
}

void CommandProjection::pressPoint(const QPoint& at)
{
    // The slot depends on the first two points only, so a third point refused for lying too close
    // to the x-axis is simply replaced by the next tap.
    const size_t i = m_points[1].isValid() ? 2 : m_points[0].isValid() ? 1 : 0;
    ProjectionPointPick& record = m_points[i];
    record.reset(model());
    if (!record.pick(m_rawPoints, at.x(), at.y(), m_view->display().composite(), stack()->pickFilter())) {
        record.reset(model());
        warnBeep();
        return;
    }
    // Compares squared distances: an offset of (0.6, 0.6, 0) gives 0.72 and is refused, (1, 1, 0)
    // gives 2 and passes. Points this close would fix the axes poorly.
    for (size_t k = 0; k < i; ++k) {
        const Ulv::Vec3 d = record.point() - m_points[k].point();
        if (d.dot(d) < kMinPointDistanceSquared) {
            record.reset(model());
            warnBeep();
            return;
        }
    }
    if (i < 2) {
        repaint();
        updatePrompt();
        return;
    }
    const std::optional<Ulv::Trf3> plane = threePointPlane(m_points[0].point(), m_points[1].point(), record.point());
    if (!plane) {
        errorBox(tr("Invalid selection"), tr("The point you selected is too close to the x-axis."));
        return;
    }
    applyProjection(m_scope, TqnSD::ProjectGivenPlane, *plane, true, m_layers);
}

void CommandProjection::paint(QPainter* painter)
{
    guarded([&] {
        if (!painter || !m_view || !m_threePoint)
            return;
        const QPen saved = painter->pen();
        painter->setPen(Tqn::previewPen(Tqn::PreviewPen::PickedMark));
        for (const ProjectionPointPick& p : m_points) {
            if (!p.isValid())
                continue;
            const Ulv::Vec3 s = m_view->display().composite() * p.point();
            // A point that the view transform does not map to finite coordinates is left out of
            // the drawing.
            if (std::isfinite(s.x) && std::isfinite(s.y))
                painter->drawEllipse(QPointF(s.x, s.y), 6.0, 6.0);
        }
        painter->setPen(saved);
    });
}

} // namespace FieldCommands
