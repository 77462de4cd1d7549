/*
 * Takes two picks and a typed height and turns them into a rectangle in the layer of the first
 * pick. press stores the first pick and hands the following tap to pressSecond, which checks
 * layer, height and distance before createBackSplashContour builds the panel. A refused check
 * keeps the first pick, so only the faulty input has to be repeated. After a finished panel the
 * pick is cleared and the next one can begin.
 */
#include "commands/CommandCtBackSplash.h"

#include <QtCore/QSettings>

#include <cmath>
#include <memory>

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/geometry/ElemLine.h"
#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrUndo.h"

namespace FieldCommands {

namespace {
// The value under this key is in millimetres, whatever unit the prompt shows.
const QString kBackSplashHeightKey = QStringLiteral("BackSplashHeight");
}

CommandCtBackSplash::CommandCtBackSplash(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

// Example: p1 = (0, 0), p2 = (1000, 0) and height 600 give the direction (1, 0) and the left
// normal (0, 1). The near edge then runs from (0, 200) to (1000, 200) and the far one from (1000,
// 800) back to (0, 800).
bool CommandCtBackSplash::createBackSplashContour(
    TqnSD::MsrDataModel& model, TqnSD::MsrLayer& layer, const Ulv::Vec3& p1, const Ulv::Vec3& p2, double height)
{
    TqnSD::MsrLayerList& layers = model.layers();
    int32_t index = -1;
    // The undo step needs the layer's index, so the layer is looked up by address. One that does
    // not belong to the model is refused before anything changes.
    for (int32_t i = 0; i < layers.count() && index < 0; ++i)
        if (&layers[i] == &layer)
            index = i;
    if (index < 0)
        return false;
    TqnSD::MsrUndoStack& history = model.undoStack();
    history.beginStep(model, index, TqnSD::MsrUndo::LayersChanged);
    try {
        const int32_t before = layer.count();
        TqnSD::MsrPoly* poly = model.newPoly(layer, true);
        // The count is compared as well, so a poly that did not enlarge the layer counts as a
        // failure.
        if (!poly || layer.count() <= before) {
            history.revertStep();
            return false;
        }
        double ux = p2.x - p1.x;
        double uy = p2.y - p1.y;
        const double d = std::hypot(ux, uy);
        // Avoids a division by zero for coinciding points. pressSecond turns such points away
        // beforehand, but this function can also be called directly.
        if (d > 0.0) {
            ux /= d;
            uy /= d;
        }
        // To the left of the way from the first point to the second.
        const double nx = -uy;
        const double ny = ux;
        // All four corners take the second point's z, which keeps the panel flat.
        const double z = p2.z;
        const Ulv::Vec3 q1(p1.x + kDistance * nx, p1.y + kDistance * ny, z);
        const Ulv::Vec3 q2(p2.x + kDistance * nx, p2.y + kDistance * ny, z);
        const Ulv::Vec3 q3(q2.x + height * nx, q2.y + height * ny, z);
        const Ulv::Vec3 q4(q1.x + height * nx, q1.y + height * ny, z);
        Ulv::ElemList elements;
        elements.append(std::make_unique<Ulv::Elem_Line>(q1, q2));
        elements.append(std::make_unique<Ulv::Elem_Line>(q2, q3));
        elements.append(std::make_unique<Ulv::Elem_Line>(q3, q4));
        elements.append(std::make_unique<Ulv::Elem_Line>(q4, q1));
        Ulv::chain(elements);
        auto contour = std::make_unique<Ulv::Contour>(Ulv::Contour::adopting(elements));
        contour->update();
        poly->setContour(contour.release(), false);
    }
    catch (...) {
        // The step must not stay open when building the contour throws, so it is undone before the
        // exception goes on to the caller.
        history.revertStep();
        throw;
    }
    history.commitStep();
    model.markChanged();
    return true;
}

void CommandCtBackSplash::showHeight()
{
    PromptSink* p = panel();
    if (!p)
        return;
    const double stored = QSettings().value(kBackSplashHeightKey, kDefaultHeight).toDouble();
    const int32_t unit = Tqn::currentUnitIndex();
    // A stored value that is not finite gives way to the default, and a negative one loses its
    // sign: -450 is shown as 450.
    const double shown = Tqn::roundToUnit(std::isfinite(stored) ? std::fabs(stored) : kDefaultHeight);
    p->setCmdMode(true, false);
    p->setDoubleValue(shown, CmdStack::valueDecimals(unit), 0);
    p->setText(PromptValueLabel, tr("Height:"));
    p->setText(PromptUnits, Tqn::currentUnitName());
    p->setItemVisible(PromptValueLabel, true);
    p->setItemVisible(PromptUnits, true);
}

void CommandCtBackSplash::refreshPrompt()
{
    setPromptMessage(
        m_firstPick.isValid() ? tr("Select the second backsplash point") : tr("Select the first backsplash point"));
}

void CommandCtBackSplash::onActivate()
{
    if (!takeViewWithModel())
        return;
    if (!panel())
        return;
    showHeight();
    m_firstPick.setModel(model());
    m_firstPick.clear();
    refreshPrompt();
}

// The first pick survives a suspension, so its marker is set again and the prompt asks for the
// second point.
void CommandCtBackSplash::onResume()
{
    if (!m_view)
        return;
    refreshPrompt();
    clearHighlight();
    if (m_firstPick.isValid())
        if (const auto p = pickModelPoint(m_firstPick))
            showMarker(1, *p);
    repaint();
}

void CommandCtBackSplash::onDeactivate()
{
    clearHighlight();
    repaint();
}

void CommandCtBackSplash::press(const QPoint& at)
{
    if (!m_view || !model() || !panel()) {
        finish();
        return;
    }
    if (!m_firstPick.isValid()) {
        clearHighlight();
        m_firstPick.setModel(model());
        if (pickAt(m_firstPick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
            if (const auto p = pickModelPoint(m_firstPick))
                showMarker(1, *p);
        }
        else {
            // Leaves no remains of the failed pick, since isValid decides whether the next tap is
            // the first or the second.
            m_firstPick.clear();
            warnBeep();
        }
        repaint();
        refreshPrompt();
        return;
    }
    pressSecond(at);
}

void CommandCtBackSplash::pressSecond(const QPoint& at)
{
    TqnSD::MsrPickContResult second;
    second.setModel(model());
    if (!pickAt(second, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
        warnBeep();
        return;
    }
    // The corners are computed from both points in plane coordinates, which fit together only when
    // the two layers share the same transformation.
    if (!sameLayerTransform(m_firstPick, second)) {
        errorBox(tr("Single Layer Only"), tr("The points must be on the same layer."));
        return;
    }
    const std::optional<double> typed = typedNumber();
    const double height = typed ? *typed * Tqn::unitToMm(Tqn::currentUnitIndex()) : 0.0;
    // Written as a negated comparison so that NaN is refused too. An empty field arrives here as 0
    // and is refused as well.
    if (!(height > 0.0) || !std::isfinite(height)) {
        errorBox(tr("Invalid Height"), tr("The backsplash height must be >= 0."));
        return;
    }
    // Saved before the points are compared, so a valid height is remembered even if the second
    // point is then refused.
    QSettings().setValue(kBackSplashHeightKey, height);
    const auto p1 = pickLayerPoint(m_firstPick);
    const auto p2 = pickLayerPoint(second);
    // Points closer than 1e-4 in the plane give no usable direction for the panel.
    if (!p1 || !p2 || std::hypot(p2->x - p1->x, p2->y - p1->y) < 1e-4) {
        warningBox(tr("Same Point"), tr("You have selected the same point again."));
        return;
    }
    TqnSD::MsrLayer* layer = m_firstPick.getLayer();
    if (!layer || !createBackSplashContour(*model(), *layer, *p1, *p2, height)) {
        finish();
        return;
    }
    updateEditButtons();
    clearHighlight();
    repaint();
    m_firstPick.clear();
    refreshPrompt();
}

} // namespace FieldCommands
