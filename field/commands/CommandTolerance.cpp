/*
 * Lets the user tap a contour and change the interpolation tolerance for it, its layer or the
 * whole model. The pick lives in m_pick just while the dialog is open, because paint draws the
 * picked contour from it. Activation binds m_pick to the current model before the first press, and
 * suspending or leaving the command drops it again.
 */
#include "commands/CommandTolerance.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtWidgets/QRadioButton>

#include "base/text/Units.h"
#include "commands/ChangeTolDlg.h"
#include "commands/PromptSink.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace FieldCommands {

CommandTolerance::CommandTolerance(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

void CommandTolerance::updatePrompt()
{
    if (PromptSink* p = panel())
        p->setCmdMode(false, true);
    setPromptMessage(tr("Select contour for interpolation tolerance change"));
}

void CommandTolerance::dropPick()
{
    // The model is set anew with each drop, so the next pickAt works on the model that is current
    // then.
    m_pick.setModel(model());
    m_pick.clear();
}

void CommandTolerance::onActivate()
{
    if (!takeViewWithModel())
        return;
    if (FieldDrawing::SelectionModel* s = m_view->selection())
        s->clear();
    dropPick();
    updatePrompt();
    m_view->setDisplayCompensatedContour(true);
    repaint();
}

void CommandTolerance::onSuspend()
{
    dropPick();
    clearHighlight();
    repaint();
}

void CommandTolerance::onResume()
{
    updatePrompt();
}

void CommandTolerance::onDeactivate()
{
    onSuspend();
}

void CommandTolerance::paint(QPainter* painter)
{
    // Painting can happen while the dialog of press is open, when m_pick still holds the contour.
    guarded([&] { paintPickedContour(painter, m_pick); });
}

void CommandTolerance::press(const QPoint& at)
{
    if (!m_view)
        return;
    if (!model()) {
        finish();
        return;
    }
    // A failed pick may leave m_pick partly filled, so it is dropped before returning.
    if (!pickAt(m_pick, at, TqnSD::MsrAbstractPickResult::ElementKind, false) || !m_pick.getPoly()) {
        dropPick();
        warnBeep();
        return;
    }
    // Requested before the modal dialog, so that the tapped contour shows as picked while the user
    // decides.
    repaint();
    TqnSD::MsrPoly* poly = m_pick.getPoly();
    TqnSD::MsrLayer* layer = m_pick.getLayer();
    ChangeTolDlg dialog(m_view, poly->interpTol(), true);
    if (dialog.exec() == QDialog::Accepted) {
        if (const std::optional<double> typed = dialog.typedTolerance()) {
            // The dialog's number is in the current unit and the model takes mm: 0.01 in a unit of
            // 25.4 mm is passed on as 0.254. Text that gives no number changes nothing.
            const double mm = *typed * Tqn::unitToMm(Tqn::currentUnitIndex());
            if (dialog.polyRadio->isChecked())
                model()->setPolyTolerance(*poly, mm);
            else if (dialog.layerRadio->isChecked())
                model()->setLayerTolerance(*layer, mm);
            else
                model()->setTolerance(mm);
        }
    }
    // Reached after cancel as well as after a change, so the highlight goes away in both cases.
    dropPick();
    clearHighlight();
    repaint();
    updateEditButtons();
    updatePrompt();
}

} // namespace FieldCommands
