/*
 * Opens the compensation dialog for what is selected when the command starts, and then for each
 * tap that hits a contour. Activation deals with the selection first, and a cancelled dialog there
 * ends the command before the prompt appears. After that, press keeps the tapped contour in m_pick
 * while its dialog is open, and paint marks it from there. Suspending or ending the command drops
 * the pick.
 */
#include "commands/CommandCompensation.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtWidgets/QRadioButton>

#include <vector>

#include "commands/ChangeCompDlg.h"
#include "commands/PromptSink.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "kit/MsgBox.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace FieldCommands {

CommandCompensation::CommandCompensation(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

void CommandCompensation::updatePrompt()
{
    if (PromptSink* p = panel())
        p->setCmdMode(false, true);
    setPromptMessage(tr("Select contour for pen compensation"));
}

void CommandCompensation::dropPick()
{
    m_pick.setModel(model());
    m_pick.clear();
}

// True lets the activation go on, also when nothing or only elements were selected, so that
// contours can still be tapped. False is returned after finish has been called, so the caller must
// leave at once.
bool CommandCompensation::applyToSelection()
{
    using Kind = TqnSD::MsrAbstractPickResult::Kind;
    FieldDrawing::SelectionModel* s = m_view->selection();
    if (!s || s->contCount() == 0)
        return true;
    std::vector<TqnSD::MsrPickContResult> picks;
    int32_t elements = 0;
    for (int32_t i = 0; i < s->contCount(); ++i) {
        picks.push_back(s->getCont(i));
        elements += picks.back().kind() == Kind::ElementKind ? 1 : 0;
    }
    if (elements == int32_t(picks.size())) {
        Kit::MsgBox::information(m_view, tr("Invalid Selection"), tr("Compensation can not be set for elements."));
        return true;
    }
    if (elements > 0)
        Kit::MsgBox::information(
            m_view, tr("Invalid Selection"), tr("Compensation will only be set for contours and layers."));
    // The first contour's side when every other contour agrees, else none preset.
    int32_t side = 3;
    // Once side has fallen to 3 it stays there: with sides 1, 1, 2 the third contour sets 3, and a
    // fourth with side 1 differs from 3 and sets it again. If the first pick has no contour,
    // nothing is preset.
    if (const TqnSD::MsrPoly* first = picks.front().getPoly()) {
        side = int32_t(first->offsetDir());
        for (const TqnSD::MsrPickContResult& p : picks)
            if (const TqnSD::MsrPoly* poly = p.getPoly(); poly && int32_t(poly->offsetDir()) != side)
                side = 3;
    }
    ChangeCompDlg dialog(m_view, side, false);
    if (dialog.exec() != QDialog::Accepted) {
        finish();
        return false;
    }
    const int32_t chosen = dialog.chosenSide();
    TqnSD::MsrDataModel* m = model();
    // Element picks match none of the branches and are passed over, as the message above
    // announced.
    for (const TqnSD::MsrPickContResult& p : picks) {
        if (p.kind() == Kind::ModelKind)
            m->setCompensation(chosen, true);
        else if (p.kind() == Kind::PolyKind) {
            if (TqnSD::MsrPoly* poly = p.getPoly())
                m->setPolyCompensation(*poly, chosen);
        }
        else if (p.kind() == Kind::LayerKind) {
            if (TqnSD::MsrLayer* layer = p.getLayer())
                m->setLayerCompensation(*layer, chosen);
        }
    }
    repaint();
    updateEditButtons();
    return true;
}

void CommandCompensation::onActivate()
{
    if (!takeViewWithModel())
        return;
    if (!applyToSelection())
        return;
    // Cleared only now, because applyToSelection reads its picks from the selection.
    if (FieldDrawing::SelectionModel* s = m_view->selection())
        s->clear();
    dropPick();
    updatePrompt();
    m_view->setDisplayCompensatedContour(true);
    repaint();
}

void CommandCompensation::onSuspend()
{
    dropPick();
    clearHighlight();
    repaint();
}

void CommandCompensation::onResume()
{
    updatePrompt();
}

void CommandCompensation::onDeactivate()
{
    onSuspend();
}

void CommandCompensation::paint(QPainter* painter)
{
    guarded([&] { paintPickedContour(painter, m_pick); });
}

void CommandCompensation::press(const QPoint& at)
{
    if (!m_view)
        return;
    if (!model()) {
        finish();
        return;
    }
    // A hit without a contour counts as a miss, because the dialog below opens with the contour's
    // present side.
    if (!pickAt(m_pick, at, TqnSD::MsrAbstractPickResult::ElementKind, false) || !m_pick.getPoly()) {
        dropPick();
        warnBeep();
        return;
    }
    // Repainted before the dialog opens, so that the picked contour is marked while the user
    // chooses.
    repaint();
    TqnSD::MsrPoly* poly = m_pick.getPoly();
    TqnSD::MsrLayer* layer = m_pick.getLayer();
    ChangeCompDlg dialog(m_view, int32_t(poly->offsetDir()), true);
    if (dialog.exec() == QDialog::Accepted) {
        const int32_t side = dialog.chosenSide();
        if (dialog.polyRadio->isChecked())
            model()->setPolyCompensation(*poly, side);
        else if (dialog.layerRadio->isChecked())
            model()->setLayerCompensation(*layer, side);
        else
            model()->setCompensation(side, true);
    }
    // Also reached after a cancelled dialog, so the next tap starts without a pick.
    dropPick();
    clearHighlight();
    repaint();
    updatePrompt();
    updateEditButtons();
}

} // namespace FieldCommands
