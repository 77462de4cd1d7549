/*
 * Runs a command's handlers inside a guard that gives an exception one fixed ending: the open undo
 * step is reverted, the marks are cleared, the user is told and the command finishes. Mouse
 * presses and the stack's activate, suspend, resume and deactivate calls reach the subclass hooks
 * through it. The remaining methods serve those hooks with picking, sounds, message boxes, markers
 * and the prompt's number fields. takeViewWithModel() fetches the view the picking and marker
 * helpers work on; without a view they do nothing. The free functions at the end convert points
 * between screen, model and layer coordinates and return empty when a transformation is unusable.
 */
#include "commands/DrawingCommand.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <cmath>
#include <exception>

#include "base/Exceptions.h"
#include "base/geometry/Elem.h"
#include "base/text/Units.h"
#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "commands/CmdStack.h"
#include "commands/CommandWindow.h"
#include "commands/NumberInput.h"
#include "commands/PromptPanel.h"
#include "commands/PromptSink.h"
#include "commands/ViewGeometry.h"
#include "drawing/DrawingFrame.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "paint/PreviewPens.h"

Q_LOGGING_CATEGORY(lcDrawingCommand, "tracelon.commands")

namespace FieldCommands {

DrawingCommand::DrawingCommand(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : Command(stack)
    , m_services(services)
{
}

// ---------------------------------------------------------------- the guard

bool runGuarded(const std::function<void()>& body, const std::function<void(const QString&)>& fail)
{
    try {
        body();
        return true;
    }
    catch (const std::exception& e) {
        // The callback runs outside the try block, so an exception it throws leaves runGuarded();
        // it has to deal with its own failures.
        fail(QString::fromStdString(Ulv::describeException(e)));
    }
    catch (...) {
        fail(QStringLiteral("unknown exception"));
    }
    return false;
}

void revertOpenStep(TqnSD::MsrDataModel* model)
{
    if (!model)
        return;
    // A failed revert is only logged, so that the caller can still clear its marks and tell the
    // user.
    try {
        if (model->undoStack().pending())
            model->undoStack().revertStep();
    }
    catch (const std::exception& e) {
        qCWarning(lcDrawingCommand) << "reverting the open step failed:" << e.what();
    }
}

void tellCommandFailed(QWidget* parent, const char* commandClass, const QString& what)
{
    // Logged before the box opens, so the cause is on record even if the box cannot be shown. The
    // text promises an unchanged measurement, so the open step has to be reverted before this
    // call.
    qCWarning(lcDrawingCommand) << commandClass << "stopped:" << what;
    try {
        Kit::MsgBox::critical(parent, DrawingCommand::tr("Command Failed"),
            DrawingCommand::tr("The command stopped on an internal error.\nThe measurement was left as it was.\n%1")
                .arg(what),
            Kit::MsgBox::Ok);
    }
    catch (const std::exception& e) {
        qCWarning(lcDrawingCommand) << "telling the failure failed:" << e.what();
    }
}

bool DrawingCommand::guarded(const std::function<void()>& body)
{
    // False means that fail() has already run and finished the command, so the caller should do
    // nothing more with it.
    return runGuarded(body, [this](const QString& what) { fail(what); });
}

void DrawingCommand::fail(const QString& what)
{
    // The order matters: the step is reverted before the user reads that the measurement was left
    // as it was, and finish() comes last because the lines above still need the command and its
    // view.
    revertOpenStep(model());
    try {
        hideMarkers();
        clearHighlight();
    }
    catch (const std::exception& e) {
        qCWarning(lcDrawingCommand) << "clearing the marks failed:" << e.what();
    }
    tellCommandFailed(m_view, metaObject()->className(), what);
    finish();
}

void DrawingCommand::mousePressEvent(QMouseEvent* event)
{
    if (!event)
        return;
    const QPoint at = event->position().toPoint();
    guarded([&] { press(at); });
}

void DrawingCommand::activate()
{
    // This wrapper and the next three differ only in the hook they run. An exception in a hook
    // ends the command instead of reaching the stack.
    guarded([&] { onActivate(); });
}

void DrawingCommand::suspend()
{
    guarded([&] { onSuspend(); });
}

void DrawingCommand::resume()
{
    guarded([&] { onResume(); });
}

void DrawingCommand::deactivate()
{
    guarded([&] { onDeactivate(); });
}

// ---------------------------------------------------------------- access

TqnSD::MsrDataModel* DrawingCommand::model() const
{
    return m_view ? m_view->model() : nullptr;
}

PromptSink* DrawingCommand::panel() const
{
    return stack()->promptPanel();
}

PromptPanel* DrawingCommand::promptPanel() const
{
    // Null when the stack has no prompt or when its sink is of another class; callers then fall
    // back on panel().
    return dynamic_cast<PromptPanel*>(stack()->promptPanel());
}

void DrawingCommand::finish()
{
    // The stack is told only while this command still holds one of its levels; otherwise the call
    // does nothing. The return follows at once, so the command is not touched after the stack has
    // handled its end.
    for (int32_t l = 0; l < FieldDrawing::ViewCommandStack::kLevels; ++l)
        if (stack()->levelCommand(l) == this) {
            stack()->commandFinished(this);
            return;
        }
}

bool DrawingCommand::takeViewWithModel()
{
    // On false the command has already been finished, and the calling hook must return without
    // further work.
    m_view = stack()->drawingView();
    if (!model()) {
        finish();
        return false;
    }
    return true;
}

bool DrawingCommand::pickAt(TqnSD::MsrPickContResult& pick, const QPoint& at, int32_t kind, bool allowCentre) const
{
    // Model and kind are set before any check, so the pick is bound to the current model even when
    // false is returned.
    pick.setModel(model());
    pick.setKind(kind);
    if (!m_view || !model())
        return false;
    const Ulv::Trf3& t = m_view->display().composite();
    if (!isFiniteTransform(t))
        return false;
    return pick.pick(at.x(), at.y(), t, allowCentre, kPickRadius, stack()->pickFilter()) && pick.isValid();
}

// ---------------------------------------------------------------- feedback

void DrawingCommand::warnBeep() const
{
    // Sound is optional: without services or a sound proxy, this and the other beeps stay silent.
    if (m_services && m_services->sound)
        m_services->sound->warnBeep();
}

void DrawingCommand::errorBeep(bool flag) const
{
    if (m_services && m_services->sound)
        m_services->sound->errorBeep(flag);
}

void DrawingCommand::confirmBeep(bool flag) const
{
    if (m_services && m_services->sound)
        m_services->sound->confirmBeep(flag);
}

void DrawingCommand::errorBox(const QString& title, const QString& text) const
{
    Kit::MsgBox::critical(m_view, title, text, Kit::MsgBox::Ok);
}

void DrawingCommand::warningBox(const QString& title, const QString& text) const
{
    Kit::MsgBox::warning(m_view, title, text, Kit::MsgBox::Ok);
}

bool DrawingCommand::questionBox(const QString& title, const QString& text) const
{
    // Any answer other than Yes counts as no.
    return Kit::MsgBox::question(m_view, title, text, Kit::MsgBox::Yes, Kit::MsgBox::No) == Kit::MsgBox::Yes;
}

void DrawingCommand::updateEditButtons() const
{
    if (stack()->window())
        stack()->window()->updateEditButtons();
}

void DrawingCommand::showMarker(int32_t marker, const Ulv::Vec3& point) const
{
    if (!m_view)
        return;
    // Marker 1 is the first point and any other number the second. Only the view's fields change;
    // no repaint is requested here.
    if (marker == 1) {
        m_view->m_hoverPoint1 = point;
        m_view->m_showHover1 = true;
    }
    else {
        m_view->m_hoverPoint2 = point;
        m_view->m_showHover2 = true;
    }
}

void DrawingCommand::hideMarkers() const
{
    if (!m_view)
        return;
    m_view->m_showHover1 = false;
    m_view->m_showHover2 = false;
}

bool DrawingCommand::clearHighlight() const
{
    if (!m_view)
        return false;
    // Read before hideMarkers() resets both flags. The result tells whether anything was visible,
    // so a caller can skip a needless repaint.
    const bool shown = m_view->m_showHover1 || m_view->m_showHover2;
    hideMarkers();
    // The view's call stands on the left so that it always runs; after a true shown, the short
    // circuit would skip it.
    return m_view->clearHighlight() || shown;
}

void DrawingCommand::highlight(const TqnSD::MsrPickContResult& pick) const
{
    // A pick without a fresh element leaves the present highlight as it is.
    if (!m_view || !pick.hasFreshElement())
        return;
    TqnSD::MsrPoly* poly = pick.getPoly();
    if (!poly || !poly->contour())
        return;
    m_view->m_highlight1.contour = poly->contour();
    m_view->m_highlight1.element = pick.position();
}

void DrawingCommand::paintPickedContour(QPainter* painter, const TqnSD::MsrPickContResult& pick) const
{
    if (!painter || !m_view || !pick.isValid())
        return;
    const TqnSD::MsrLayer* layer = pick.getLayer();
    const TqnSD::MsrPoly* poly = pick.getPoly();
    Ulv::Trf3 toScreen;
    if (!layer || !poly || !poly->contour() || !m_view->layerToScreen(layer->planeTransformation(), toScreen))
        return;
    const QPen saved = painter->pen();
    // The whole contour is drawn, not just the picked element, and the pen is put back for
    // whatever is painted next.
    painter->setPen(Tqn::previewPenOn(saved, Tqn::PreviewPen::PickedMark));
    m_view->drawContour(*painter, *poly->contour(), toScreen);
    painter->setPen(saved);
}

void DrawingCommand::repaint() const
{
    if (m_view)
        m_view->update();
}

std::optional<double> DrawingCommand::typedNumber(int32_t field) const
{
    // The panel's text is parsed, so unreadable input can be reported as empty. Another sink only
    // offers a plain number and cannot signal that. The field must exist in the panel, as its edit
    // is used unchecked.
    if (PromptPanel* p = promptPanel())
        return parseTypedNumber(p->getCmdEdit(field)->text());
    if (const PromptSink* s = panel())
        return s->doubleValue(field);
    return std::nullopt;
}

double DrawingCommand::typedLength() const
{
    const PromptSink* p = panel();
    // The factor is millimetres per unit: 2 typed in inches gives 2 * 25.4 = 50.8. Without a
    // prompt the result is 0, which looks the same as a typed zero.
    return p ? p->doubleValue(0) * Tqn::unitToMm(Tqn::currentUnitIndex()) : 0.0;
}

void DrawingCommand::showLength(double mm) const
{
    if (PromptSink* p = panel()) {
        // Read once, so that the conversion and the number of decimals belong to the same unit.
        // This reverses typedLength(): 50.8 mm shows as 2 in inches.
        const int32_t unit = Tqn::currentUnitIndex();
        p->setDoubleValue(mm / Tqn::unitToMm(unit), CmdStack::valueDecimals(unit), 0);
    }
}

// ---------------------------------------------------------------- geometry

std::optional<Ulv::Vec3> pickLayerPoint(const TqnSD::MsrPickContResult& pick)
{
    Ulv::Vec3 out;
    if (!pick.isValid() || !pick.snapPoint(false, out))
        return std::nullopt;
    return out;
}

std::optional<Ulv::Vec3> layerToModel(const TqnSD::MsrLayer& layer, const Ulv::Vec3& point)
{
    Ulv::Trf3 inverse;
    // The plane transformation leads from model to layer coordinates, so the way back needs its
    // inverse.
    if (!layer.hasUsablePlane() || !layer.planeTransformation().invert(inverse))
        return std::nullopt;
    return inverse * point;
}

std::optional<Ulv::Vec3> modelToLayer(const TqnSD::MsrLayer& layer, const Ulv::Vec3& point)
{
    if (!layer.hasUsablePlane())
        return std::nullopt;
    return layer.planeTransformation() * point;
}

std::optional<Ulv::Vec3> pickModelPoint(const TqnSD::MsrPickContResult& pick)
{
    const std::optional<Ulv::Vec3> local = pickLayerPoint(pick);
    const TqnSD::MsrLayer* layer = local ? pick.getLayer() : nullptr;
    if (!layer)
        return std::nullopt;
    return layerToModel(*layer, *local);
}

std::optional<Ulv::Vec3> screenToModel(const Ulv::Trf3& view, const QPoint& at)
{
    Ulv::Trf3 inverse;
    if (!isFiniteTransform(view) || !view.invert(inverse))
        return std::nullopt;
    // The point is taken at screen depth 0. It lies under the pixel but not necessarily on a
    // layer's plane; projectScreenPoint() finds that one.
    return inverse * Ulv::Vec3(at.x(), at.y(), 0.0);
}

std::optional<Ulv::Vec3> projectScreenPoint(const TqnSD::MsrLayer& layer, const Ulv::Trf3& view, const QPoint& at)
{
    Ulv::Trf3 inverse;
    if (!layer.hasUsablePlane() || !isFiniteTransform(view) || !view.invert(inverse))
        return std::nullopt;
    const Ulv::Trf3& plane = layer.planeTransformation();
    // Two depths under the same pixel give the line of sight in layer coordinates, which is then
    // cut with the plane z = 0. With a = (10, 20, 5) and d = (0.2, 0, -1), the factor is 5 and the
    // result (11, 20, 0).
    const Ulv::Vec3 a = plane * (inverse * Ulv::Vec3(at.x(), at.y(), 0.0));
    const Ulv::Vec3 b = plane * (inverse * Ulv::Vec3(at.x(), at.y(), 1.0));
    const Ulv::Vec3 d = b - a;
    const double length = d.length();
    // Refuses a line of sight within about 5.7 degrees of the plane (sine 0.1), where a small move
    // of the pointer would shift the result far. The negated comparisons reject NaN as well.
    if (!(length > 0.0) || !(std::fabs(d.z) > 0.1 * length))
        return std::nullopt;
    Ulv::Vec3 out = a + d * (-a.z / d.z);
    // Removes the rounding residue, so the point lies exactly in the plane.
    out.z = 0.0;
    if (!std::isfinite(out.x) || !std::isfinite(out.y))
        return std::nullopt;
    return out;
}

bool sameLayerTransform(const TqnSD::MsrPickContResult& a, const TqnSD::MsrPickContResult& b)
{
    const TqnSD::MsrLayer* la = a.getLayer();
    const TqnSD::MsrLayer* lb = b.getLayer();
    if (!la || !lb)
        return false;
    const Ulv::Trf3& ta = la->planeTransformation();
    const Ulv::Trf3& tb = lb->planeTransformation();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            // Column 3 holds the translation and gets the wider limit. A difference of 5e-10
            // passes there but not in the other columns. Two different layers match if their
            // planes agree, and a NaN entry never does.
            const double limit = c == 3 ? 1e-9 : 1e-12;
            if (!(std::fabs(ta.m[r][c] - tb.m[r][c]) <= limit))
                return false;
        }
    return true;
}

bool sameElement(const TqnSD::MsrPickContResult& a, const TqnSD::MsrPickContResult& b)
{
    // Elements are compared by address, and two picks without an element are not the same.
    return a.layerIndex() == b.layerIndex() && a.polyIndex() == b.polyIndex() && a.element() != nullptr
        && a.element() == b.element();
}

double pickedPlaneLength(const TqnSD::MsrPickContResult& pick)
{
    const Ulv::Elem* e = pick.element();
    return e ? e->planLength() : 0.0;
}

} // namespace FieldCommands
