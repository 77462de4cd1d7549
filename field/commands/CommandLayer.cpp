/*
 * Takes a tap on a contour element and opens the change-layer dialog for the layer it belongs to.
 * press() fills m_pick, paint() uses it to draw that layer's contours with a thicker pen while the
 * dialog is open, and dropPick() empties it afterwards. Suspending drops the pick too, so a
 * resumed command waits for a new tap.
 */
#include "commands/CommandLayer.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

#include "commands/PromptSink.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace FieldCommands {

CommandLayer::CommandLayer(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

void CommandLayer::updatePrompt()
{
    if (PromptSink* p = panel())
        p->setCmdMode(false, true);
    setPromptMessage(tr("Select a layer to change its name"));
}

void CommandLayer::dropPick()
{
    m_pick.setModel(model());
    m_pick.clear();
}

void CommandLayer::onActivate()
{
    if (!takeViewWithModel())
        return;
    dropPick();
    updatePrompt();
    m_view->setDisplayCompensatedContour(true);
}

void CommandLayer::onSuspend()
{
    dropPick();
    clearHighlight();
    repaint();
}

void CommandLayer::onResume()
{
    updatePrompt();
}

void CommandLayer::onDeactivate()
{
    onSuspend();
}

void CommandLayer::paint(QPainter* painter)
{
    guarded([&] {
        if (!painter || !m_view || !model())
            return;
        const TqnSD::MsrLayer* layer = m_pick.getLayer();
        Ulv::Trf3 toScreen;
        if (!layer || !m_view->layerToScreen(layer->planeTransformation(), toScreen))
            return;
        const QPen saved = painter->pen();
        for (int32_t k = 0; k < layer->count(); ++k) {
            const TqnSD::MsrPoly& poly = (*layer)[k];
            if (!poly.contour())
                continue;
            // The contour's own colour, else its layer's, else black.
            uint32_t colour = poly.color();
            if (colour == TqnSD::MsrPoly::kNoColour)
                colour = layer->color();
            // fromRgb() ignores the alpha bits, so a value without them, such as 0x00FF0000, still
            // gives an opaque red.
            QColor c = colour == TqnSD::MsrPoly::kNoColour ? QColor(0, 0, 0) : QColor::fromRgb(QRgb(colour));
            QPen pen(saved);
            pen.setColor(c);
            pen.setWidth(3);
            painter->setPen(pen);
            m_view->drawContour(*painter, *poly.contour(), toScreen);
        }
        painter->setPen(saved);
    });
}

void CommandLayer::press(const QPoint& at)
{
    if (!m_view)
        return;
    if (!model()) {
        finish();
        return;
    }
    if (!pickAt(m_pick, at, TqnSD::MsrAbstractPickResult::ElementKind, false) || !m_pick.getLayer()) {
        dropPick();
        warnBeep();
        return;
    }
    // Requested before exec() blocks; the dialog's own event loop lets paint() run, so the chosen
    // layer stands out behind it.
    repaint();
    ChangeLayerDlg dialog(model(), m_pick.getLayer(), m_view, m_loader);
    dialog.exec();
    // The pick goes before the repaint, so paint() finds no layer and the thick outline
    // disappears.
    dropPick();
    clearHighlight();
    repaint();
    updatePrompt();
    updateEditButtons();
}

} // namespace FieldCommands
