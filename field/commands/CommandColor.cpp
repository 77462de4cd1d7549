/*
 * Colours what is already selected, then whatever is picked while the command runs, in one chosen
 * colour held in m_color. Activation asks for the colour first, applies it to the selected contour
 * picks and clears the selection. Later picks arrive in onPick, and both paths meet in
 * changeColor, which sets the colour on the element, contour, layer or model according to the
 * pick's kind. The prompt button shows the current colour and opens the dialog again.
 */
#include "commands/CommandColor.h"

#include <QtGui/QColor>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>

#include <vector>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "commands/CmdStack.h"
#include "commands/PromptPanel.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "kit/ColorPickerDlg.h"
#include "kit/Dialog.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace FieldCommands {

CommandColor::CommandColor(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : SelectionCommand(stack, services)
{
}

// The dialog opens on the current colour. Rejecting it leaves m_color untouched and returns false,
// so a caller can tell that nothing was chosen.
bool CommandColor::chooseColor()
{
    Kit::ColorPickerDlg dialog(QColor::fromRgba(m_color), view());
    Kit::centerOverWidget(Kit::findMainWindow(), &dialog, 0);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_color = dialog.color().rgba();
    return true;
}

void CommandColor::onActivate()
{
    m_cancelled = false;
    if (!model()) {
        finish();
        return;
    }
    m_color = QColor(0, 0, 0).rgba();
    if (!chooseColor()) {
        m_cancelled = true;
        return;
    }
    FieldDrawing::SelectionModel* selection = view()->selection();
    if (selection && (selection->contCount() > 0 || selection->dimCount() > 0)) {
        // Colouring an element makes the other picks of its contour stale: each target is
        // resolved before the first change and found again by its element.
        struct Target {
            TqnSD::MsrPickContResult pick;
            const Ulv::Elem* element;
        };
        std::vector<Target> targets;
        for (int32_t i = 0; i < selection->contCount(); ++i)
            targets.push_back({ selection->getCont(i), selection->getCont(i).element() });
        for (const Target& t : targets) {
            // Picks of a contour, a layer or the model do not depend on an element's position, so
            // they can be used as they were taken.
            if (t.pick.kind() != TqnSD::MsrAbstractPickResult::ElementKind) {
                changeColor(t.pick);
                continue;
            }
            TqnSD::MsrPoly* poly = t.pick.getPoly();
            if (!poly || !poly->contour() || !t.element)
                continue;
            // The position is looked up anew for each target, as an earlier pass of this loop may
            // have changed the same contour. An element no longer found there is skipped.
            const TqnSD::EditPosition at = TqnSD::findElementPosition(*poly->contour(), t.element);
            if (!at.isValid() || at.atEnd())
                continue;
            TqnSD::MsrPickContResult fresh(model(), t.pick.layerIndex(), t.pick.polyIndex(), at);
            // changeColor branches on the kind, so the rebuilt pick has to be marked as an element
            // to colour just that element.
            fresh.setKind(TqnSD::MsrAbstractPickResult::ElementKind);
            changeColor(fresh);
        }
        clearSelection();
        refresh();
    }
    showPrompt();
}

void CommandColor::showPrompt()
{
    PromptPanel* p = dynamic_cast<PromptPanel*>(stack()->promptPanel());
    if (p)
        p->setCmdMode(false, true);
    setPromptMessage(tr("Select an element to change the color."));
    if (!p)
        return;
    p->form().pushButton->setText(QString());
    p->form().pushButton->show();
    p->setButtonColor(QColor::fromRgba(m_color));
    // showPrompt runs again after each new colour and on resume; the test keeps one click from
    // opening the dialog twice.
    if (!m_buttonConnection)
        m_buttonConnection = connect(p, &PromptPanel::buttonClicked, this, &CommandColor::selectNewColor);
}

void CommandColor::selectNewColor()
{
    guarded([&] {
        if (chooseColor())
            showPrompt();
    });
}

void CommandColor::onPick(const TqnSD::MsrAbstractPickResult& pick)
{
    // A range test that relies on the order of the enumerators: kinds below ElementKind or above
    // ModelKind are ignored, where changeColor would throw for a kind it does not handle.
    if (pick.kind() < TqnSD::MsrAbstractPickResult::ElementKind
        || pick.kind() > TqnSD::MsrAbstractPickResult::ModelKind)
        return;
    const auto* cont = dynamic_cast<const TqnSD::MsrPickContResult*>(&pick);
    if (!cont)
        return;
    changeColor(*cont);
    refresh();
}

// Expects a pick of the current model and throws when there is no model or the pick belongs to
// another one. An element pick must also be fresh, which is why onActivate rebuilds its element
// picks before calling.
void CommandColor::changeColor(const TqnSD::MsrPickContResult& pick)
{
    TqnSD::MsrDataModel* m = model();
    if (!m || pick.model() != m)
        throw Ulv::NullPointerException("CommandColor::changeColor");
    switch (pick.kind()) {
    case TqnSD::MsrAbstractPickResult::ModelKind:
        m->setColor(m_color);
        return;
    case TqnSD::MsrAbstractPickResult::ElementKind: {
        TqnSD::MsrPoly* poly = pick.getPoly();
        if (!poly || !pick.hasFreshElement())
            throw Ulv::NullPointerException("CommandColor::changeColor");
        m->setElemColor(*poly, pick.position(), m_color);
        return;
    }
    case TqnSD::MsrAbstractPickResult::PolyKind:
        if (TqnSD::MsrPoly* poly = pick.getPoly()) {
            m->setPolyColor(*poly, m_color);
            return;
        }
        throw Ulv::NullPointerException("CommandColor::changeColor");
    case TqnSD::MsrAbstractPickResult::LayerKind:
        if (TqnSD::MsrLayer* layer = pick.getLayer()) {
            m->setLayerColor(*layer, m_color);
            return;
        }
        throw Ulv::NullPointerException("CommandColor::changeColor");
    default:
        throw Ulv::WrongTypeException("CommandColor::changeColor");
    }
}

void CommandColor::onSuspend()
{
    if (PromptPanel* p = dynamic_cast<PromptPanel*>(stack()->promptPanel()))
        p->resetButtonColor();
    if (m_buttonConnection)
        disconnect(m_buttonConnection);
    // Emptied so that the test in showPrompt finds no connection and makes a new one on resume.
    m_buttonConnection = {};
}

void CommandColor::onResume()
{
    showPrompt();
}

void CommandColor::onDeactivate()
{
    // Ending needs the same clean-up as suspending: the button's own colour is restored and its
    // click disconnected, since the panel may go on to serve another command.
    onSuspend();
}

} // namespace FieldCommands
