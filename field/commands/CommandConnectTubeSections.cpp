/*
 * Collects two section lines and either bend points or a forced radius, shows the resulting bend
 * as a preview and adds it as a new layer on "Done". The section lines are held here, while the
 * bend points live in the view's selection. Every handler that alters one of these inputs calls
 * changed, which raises the version that previewBend compares to decide whether to compute again.
 * The prompt is rebuilt from the same state by refreshPrompt, which also decides when "Done" is
 * enabled. Preview and "Done" both go through computeBend, so they follow the same rules.
 */
#include "commands/CommandConnectTubeSections.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>

#include <stdexcept>

#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/PromptPanel.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "kit/MsgBox.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrUndo.h"
#include "paint/PreviewPens.h"

namespace FieldCommands {

CommandConnectTubeSections::CommandConnectTubeSections(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
    m_first.setModel(nullptr);
    m_second.setModel(nullptr);
}

// Without a view or a selection the count is 0, which keeps "Done" disabled and the preview off in
// the unforced mode.
int32_t CommandConnectTubeSections::selectedPicks() const
{
    return m_view && m_view->selection() ? m_view->selection()->contCount() : 0;
}

std::vector<Ulv::Vec3> CommandConnectTubeSections::bendPoints() const
{
    std::vector<Ulv::Vec3> out;
    if (!m_view || !m_view->selection())
        return out;
    const FieldDrawing::SelectionModel& s = *m_view->selection();
    for (int32_t i = 0; i < s.contCount(); ++i)
        out.push_back(s.getCont(i).pickedPoint());
    return out;
}

// Both radii are kept separately in millimetres, so switching the mode brings back the value last
// entered for it.
void CommandConnectTubeSections::showRadius()
{
    showLength(m_forced ? m_bendRadius : m_tubeRadius);
}

// Derives labels, visible items, message and the state of "Done" from the present input, so it
// must run after each change. The message names the first thing still lacking, in the order
// radius, first line, second line, bend points.
void CommandConnectTubeSections::refreshPrompt()
{
    PromptSink* p = panel();
    if (!p)
        return;
    p->setCmdMode(true, false);
    p->setText(PromptValueLabel, m_forced ? tr("Bend radius:") : tr("Tube radius:"));
    p->setText(PromptUnits, Tqn::currentUnitName());
    p->setText(PromptCheckBox, tr("Force bend radius"));
    p->setText(PromptButton, tr("Done"));
    constexpr int32_t shown
        = PromptButton | PromptCheckBox | PromptValue | PromptUnits | PromptMessage | PromptValueLabel;
    // Goes through every item bit and also hides those not in the mask, so nothing stays visible
    // from an earlier prompt. Bit 3, for example, tests item 8.
    for (int32_t bit = 0; bit < kPromptItemCount; ++bit) {
        const int32_t item = 1 << bit;
        p->setItemVisible(item, (shown & item) != 0);
    }
    if (PromptPanel* panelWidget = promptPanel())
        panelWidget->form().checkBox->setChecked(m_forced);
    // The text in the field is checked here, not the stored radius, so the field must already show
    // the value of the present mode. A forced radius is not checked, since 0 is a legal entry
    // there and means a sharp corner.
    const std::optional<double> typed = typedNumber();
    QString message;
    bool done = false;
    if (!m_forced && (!typed || *typed <= 0.0))
        message = tr("Enter a tube radius > 0.");
    else if (!m_first.isValid())
        message = tr("Select the first line to connect.");
    else if (!m_second.isValid())
        message = tr("Select the second line to connect.");
    else if (m_forced) {
        message = tr("Click the 'Done' button to add the bend.");
        done = true;
    }
    else {
        message = tr("Select two or more points on the bend.");
        done = selectedPicks() >= 2;
    }
    p->setItemEnabled(PromptButton, done);
    setPromptMessage(message);
}

// Starts with no picks and an empty selection, then leaves prompt, signals and display to
// onResume, so that starting and resuming take the same path.
void CommandConnectTubeSections::onActivate()
{
    m_view = stack()->drawingView();
    if (!m_view || !model() || !panel()) {
        finish();
        return;
    }
    if (m_view->selection())
        m_view->selection()->clear();
    m_first.clear();
    m_second.clear();
    changed();
    onResume();
}

void CommandConnectTubeSections::disconnectPanel()
{
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
}

// Gives the view its own selection display back. The flag is reset so that a second call, as when
// onDeactivate follows a suspension, does not restore an outdated value.
void CommandConnectTubeSections::onSuspend()
{
    disconnectPanel();
    if (m_view && m_displaySaved)
        m_view->setDisplaySelection(m_savedSelectionDisplay);
    m_displaySaved = false;
}

void CommandConnectTubeSections::onResume()
{
    // Old connections go first, otherwise a repeated call would make each panel signal run its
    // handler twice.
    disconnectPanel();
    if (m_view) {
        // Saved only when no saved value is pending. Otherwise the setting this command made
        // itself would be taken for the view's own.
        if (!m_displaySaved)
            m_savedSelectionDisplay = m_view->options().displaySelection;
        m_displaySaved = true;
        // The picked points are shown while the bend is taken from them.
        m_view->setDisplaySelection(!m_forced);
    }
    // The radius has to be in the field before refreshPrompt reads it back.
    showRadius();
    refreshPrompt();
    if (PromptPanel* p = promptPanel()) {
        m_connections.push_back(connect(
            p, &PromptPanel::editingFinished, this, &CommandConnectTubeSections::on_promptPanel_editingFinished));
        m_connections.push_back(connect(
            p, &PromptPanel::checkBoxClicked, this, &CommandConnectTubeSections::on_promptPanel_checkBoxClicked));
        m_connections.push_back(
            connect(p, &PromptPanel::buttonClicked, this, &CommandConnectTubeSections::on_promptPanel_buttonClicked));
    }
    repaint();
}

void CommandConnectTubeSections::onDeactivate()
{
    onSuspend();
    if (m_view && m_view->selection())
        m_view->selection()->clear();
    m_first.clear();
    m_second.clear();
    changed();
    repaint();
}

// Works in two phases. Until both section lines are set, a tap picks or drops a line; after that,
// taps collect bend points and the lines stay fixed until "Done" or the end of the command clears
// them.
void CommandConnectTubeSections::press(const QPoint& at)
{
    if (!model() || !m_view)
        return;
    if (!m_first.isValid() || !m_second.isValid()) {
        TqnSD::MsrPickContResult pick;
        const bool hit = pickAt(pick, at, TqnSD::MsrAbstractPickResult::ElementKind, false);
        const Ulv::Elem* e = hit ? pick.element() : nullptr;
        // Sections must be straight, so an arc is refused with a beep just like a miss.
        if (e == nullptr || !e->isLine()) {
            warnBeep();
            return;
        }
        // Tapping the first line again drops it and moves the second, if there is one, into its
        // place. The first slot is thus filled before the second.
        if (m_first.isValid() && pick == m_first) {
            m_first = m_second;
            m_second.clear();
        }
        else if (m_second.isValid() && pick == m_second) {
            m_second.clear();
        }
        else if (m_first.isValid()) {
            m_second = pick;
        }
        else {
            m_first = pick;
        }
        changed();
        refreshPrompt();
        repaint();
        return;
    }
    // A forced bend needs no points, so further taps do nothing.
    if (m_forced)
        return;
    TqnSD::MsrPickContResult point;
    if (!pickAt(point, at, TqnSD::MsrAbstractPickResult::EndPointKind, false) || !m_view->selection()) {
        warnBeep();
        return;
    }
    m_view->selection()->addOrRemove(point);
    // Needed although previewBend also compares the number of picks: one point removed and another
    // added leaves the count at 2 but gives a different bend.
    changed();
    refreshPrompt();
    repaint();
}

void CommandConnectTubeSections::on_promptPanel_editingFinished()
{
    guarded([&] {
        const double mm = typedNumber().value_or(0.0) * Tqn::unitToMm(Tqn::currentUnitIndex());
        (m_forced ? m_bendRadius : m_tubeRadius) = mm;
        changed();
        refreshPrompt();
        repaint();
    });
}

void CommandConnectTubeSections::on_promptPanel_checkBoxClicked(bool checked)
{
    guarded([&] {
        if (checked == m_forced)
            return;
        m_forced = checked;
        // Shown before refreshPrompt, which would otherwise judge the radius of the mode just
        // left.
        showRadius();
        changed();
        refreshPrompt();
        if (m_view)
            m_view->setDisplaySelection(!m_forced);
        repaint();
    });
}

// The two lines may lie in layers with different planes, so their ends are brought into the
// measurement's coordinates before they are compared or joined.
void CommandConnectTubeSections::sectionEnds(Ulv::Vec3& a1, Ulv::Vec3& a2, Ulv::Vec3& b1, Ulv::Vec3& b2) const
{
    const auto ends = [](const TqnSD::MsrPickContResult& pick, Ulv::Vec3& a, Ulv::Vec3& b) {
        const TqnSD::MsrLayer* layer = pick.getLayer();
        const Ulv::Elem* e = pick.element();
        if (!layer || !e)
            throw std::runtime_error(tr("The section line is gone.").toStdString());
        const auto first = layerToModel(*layer, e->getStartPnt());
        const auto second = layerToModel(*layer, e->getEndPnt());
        if (!first || !second)
            throw std::runtime_error(tr("The section line lies in an unusable plane.").toStdString());
        // Written only when both ends could be converted, so a failure never leaves half a line.
        a = *first;
        b = *second;
    };
    ends(m_first, a1, a2);
    ends(m_second, b1, b2);
}

// Reads the present picks, mode and radius and changes nothing in the command. The bend points
// count only in the unforced form.
void CommandConnectTubeSections::computeBend(TqnSD::TubeBendResult& out) const
{
    Ulv::Vec3 a1, a2, b1, b2;
    sectionEnds(a1, a2, b1, b2);
    if (m_forced)
        TqnSD::computeTubeBend(out, m_bendRadius, a1, a2, b1, b2, nullptr);
    else
        TqnSD::fitTubeBend(out, m_tubeRadius, a1, a2, b1, b2, bendPoints());
    // The fit reports lines that do not meet as an invalid bend, where the forced form throws.
    if (!out.valid)
        throw TqnSD::TubeBend::ParallelLinesError();
}

std::vector<std::pair<Ulv::Vec3, Ulv::Vec3>> CommandConnectTubeSections::cornerLines(
    const TqnSD::TubeBendResult& bend) const
{
    // For a radius of 0 both tangent points are the corner: the lines run from each section's end
    // nearer the corner to it, so that the sections meet there. A section that already ends in
    // the corner needs none.
    Ulv::Vec3 a1, a2, b1, b2;
    sectionEnds(a1, a2, b1, b2);
    const Ulv::Vec3& c = bend.intersection;
    // Example: a section from x = 0 to x = 100 with the corner at x = 120 has distances 120 and
    // 20, so the line runs from 100 to 120. An end within 1e-4 of the corner counts as being
    // there.
    const Ulv::Vec3& a = a1.distance(c) < a2.distance(c) ? a1 : a2;
    const Ulv::Vec3& b = b1.distance(c) < b2.distance(c) ? b1 : b2;
    std::vector<std::pair<Ulv::Vec3, Ulv::Vec3>> out;
    if (a.distance(c) > 1e-4)
        out.emplace_back(a, c);
    if (b.distance(c) > 1e-4)
        out.emplace_back(c, b);
    return out;
}

// The returned pointer refers to the member m_preview, which the next computation overwrites, so
// callers should not keep it.
const TqnSD::TubeBendResult* CommandConnectTubeSections::previewBend()
{
    if (!m_first.isValid() || !m_second.isValid() || (!m_forced && selectedPicks() < 2))
        return nullptr;
    // The version starts at 1 and the preview's at 0, so the first call computes. The pick count
    // is compared as well, which catches points added or removed in the view's selection without a
    // call to changed.
    if (m_previewVersion != m_version || m_previewSelection != selectedPicks()) {
        // Noted before the computation, so a failed one is remembered too and is not tried again
        // at each repaint.
        m_previewVersion = m_version;
        m_previewSelection = selectedPicks();
        m_previewValid = false;
        ++m_previewComputations;
        try {
            m_preview = TqnSD::TubeBendResult();
            computeBend(m_preview);
            m_previewValid = true;
        }
        catch (const std::exception&) {
            // No preview for lines that do not meet; "Done" tells why.
        }
    }
    return m_previewValid ? &m_preview : nullptr;
}

// Computes the bend afresh and checks that there is something to add before it opens an undo step.
// From then on, each early return must revert the step.
void CommandConnectTubeSections::on_promptPanel_buttonClicked()
{
    guarded([&] {
        TqnSD::MsrDataModel* m = model();
        if (!m)
            return;
        TqnSD::TubeBendResult bend;
        try {
            computeBend(bend);
        }
        catch (const std::exception& e) {
            // Nothing has changed yet: no step was begun.
            errorBox(tr("Calculation error"), QString::fromUtf8(e.what()));
            return;
        }
        // A forced radius of 0 has no arc; the sections are extended to their common corner
        // instead.
        const bool corner = m_forced && Ulv::exactlyEqual(m_bendRadius, 0.0);
        const std::vector<std::pair<Ulv::Vec3, Ulv::Vec3>> lines = corner ? cornerLines(bend) : decltype(lines) {};
        if (corner ? lines.empty() : !bend.arc) {
            errorBox(tr("Calculation error"), corner ? tr("The sections meet already.") : tr("The bend has no arc."));
            return;
        }
        // The step is begun with the layer count from before the addition, so it must come ahead
        // of addLayer.
        TqnSD::MsrUndoStack& history = m->undoStack();
        (void)history.beginStep(*m, m->layers().count(), TqnSD::MsrUndo::LayersAdded);
        TqnSD::MsrLayer* layer = m->layers().addLayer(u"bend");
        TqnSD::MsrPoly* poly = layer ? m->newPoly(*layer, true) : nullptr;
        if (!poly) {
            history.revertStep();
            errorBox(tr("Calculation error"), tr("The bend layer cannot be added."));
            return;
        }
        auto contour = std::make_unique<Ulv::Contour>();
        if (corner) {
            for (const auto& [from, to] : lines) {
                // The corner lines are in measurement coordinates and have to be expressed in the
                // new layer's plane.
                const auto p = modelToLayer(*layer, from);
                const auto q = modelToLayer(*layer, to);
                if (!p || !q) {
                    history.revertStep();
                    errorBox(tr("Calculation error"), tr("The bend layer cannot be added."));
                    return;
                }
                contour->appendElement(Ulv::Elem_Line(*p, *q));
            }
        }
        else {
            // The arc is given in the plane of the bend and is appended unconverted, so the layer
            // must carry that same plane. If setProjection refuses, mode and transformation are
            // set directly.
            if (!layer->setProjection(5, bend.planeTrf, false)) {
                layer->setPlaneMode(5);
                layer->setPlaneTransformation(bend.planeTrf);
            }
            contour->appendElement(*bend.arc);
        }
        // Ownership is handed over here; on the early returns above, the unique_ptr still frees
        // the contour.
        poly->setContour(contour.release());
        m->markChanged();
        (void)history.commitStep();
        updateEditButtons();
        (void)m->updateProjection();
        // Only the picks are dropped. Radii and mode stay, so the next bend can be picked straight
        // away.
        m_first.clear();
        m_second.clear();
        if (m_view && m_view->selection())
            m_view->selection()->clear();
        changed();
        repaint();
        refreshPrompt();
    });
}

// Marks the picked section lines and draws the preview in a second pen. The painter's own pen is
// put back at the end.
void CommandConnectTubeSections::paint(QPainter* painter)
{
    guarded([&] {
        if (!painter || !m_view || !model())
            return;
        const QPen saved = painter->pen();
        painter->setPen(Tqn::previewPen(Tqn::PreviewPen::PickedMark));
        for (const TqnSD::MsrPickContResult* pick : { &m_first, &m_second }) {
            const TqnSD::MsrLayer* layer = pick->isValid() ? pick->getLayer() : nullptr;
            const Ulv::Elem* e = layer ? pick->element() : nullptr;
            Ulv::Trf3 toScreen;
            // A line that is gone or whose plane cannot be shown is skipped, and the other one is
            // still drawn.
            if (!e || !m_view->layerToScreen(layer->planeTransformation(), toScreen))
                continue;
            const Ulv::Vec3 s = toScreen * e->getStartPnt();
            const Ulv::Vec3 t = toScreen * e->getEndPnt();
            painter->drawLine(QPointF(s.x, s.y), QPointF(t.x, t.y));
        }
        if (const TqnSD::TubeBendResult* bend = previewBend()) {
            painter->setPen(Tqn::previewPen(Tqn::PreviewPen::SecondPickedMark));
            if (m_forced && Ulv::exactlyEqual(m_bendRadius, 0.0)) {
                // The corner is already in measurement coordinates, so the view's transformation
                // alone takes it to the screen. The mark is a cross of fixed size: for a corner at
                // 100, 50 it spans 94 to 106 and 44 to 56 at any zoom.
                const Ulv::Vec3 c = m_view->display().composite() * bend->intersection;
                painter->drawLine(QPointF(c.x - 6, c.y - 6), QPointF(c.x + 6, c.y + 6));
                painter->drawLine(QPointF(c.x - 6, c.y + 6), QPointF(c.x + 6, c.y - 6));
            }
            else if (bend->arc) {
                Ulv::Trf3 toScreen;
                if (m_view->layerToScreen(bend->planeTrf, toScreen))
                    FieldDrawing::DrawingFrame::drawArc(painter, *bend->arc, toScreen);
            }
        }
        painter->setPen(saved);
    });
}

} // namespace FieldCommands
