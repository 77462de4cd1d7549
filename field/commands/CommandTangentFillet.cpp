/*
 * Replaces a contour corner near the tapped point by an arc, within a deviation kept in QSettings
 * between uses. A press first settles the deviation, then picks an element, lets findFilletPair
 * choose the two neighbours that meet at its nearer end, and hands the first of them to the fillet
 * builder inside an edit transaction. The checks on the pair come before the transaction, so a
 * refused corner begins no edit. The deviation is held and stored in mm; the current unit matters
 * for typed input and display.
 */
#include "commands/CommandTangentFillet.h"

#include <QtCore/QSettings>

#include <algorithm>
#include <cmath>

#include "base/geometry/Elem.h"
#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/PromptSink.h"
#include "drawing/DrawingFrame.h"
#include "drawing/MeasurementSettings.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEditTransaction.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrTangentFillet.h"

namespace FieldCommands {

namespace {
namespace command_tangent_fillet {

const QString kDeviationKey = QStringLiteral("TangentFilletDeviation");

double storedDeviation()
{
    // The sign is dropped, so a stored -0.2 reads as 0.2; an infinite or NaN value falls back to
    // the default.
    const double v = std::fabs(QSettings().value(kDeviationKey, CommandTangentFillet::kDefaultDeviation).toDouble());
    return std::isfinite(v) ? v : CommandTangentFillet::kDefaultDeviation;
}

Ulv::Vec2 unitOf(const Ulv::Vec2& v)
{
    // A zero vector comes back unchanged instead of being divided by 0. Its cross product in
    // findFilletPair is then 0, which refuses the corner.
    const double n = std::hypot(v.x, v.y);
    return n > 0.0 ? Ulv::Vec2(v.x / n, v.y / n) : v;
}

} // namespace command_tangent_fillet
} // namespace

using namespace command_tangent_fillet;

CommandTangentFillet::CommandTangentFillet(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

void CommandTangentFillet::updatePrompt()
{
    setPromptMessage(tr("Select contour point to fillet"));
    PromptSink* p = panel();
    if (!p)
        return;
    p->setCmdMode(true, false);
    showLength(storedDeviation());
    p->setText(PromptValueLabel, tr("Max. Deviation"));
    p->setText(PromptUnits, Tqn::currentUnitName());
}

void CommandTangentFillet::onActivate()
{
    if (!takeViewWithModel())
        return;
    updatePrompt();
}

void CommandTangentFillet::onResume()
{
    updatePrompt();
}

void CommandTangentFillet::onDeactivate()
{
    repaint();
}

double CommandTangentFillet::takeDeviation() const
{
    const std::optional<double> typed = typedNumber();
    // The minimum applies after the conversion to mm: 0.004 typed in a unit of 1 mm becomes 0.01.
    // The result is stored at once, before the pick, so updatePrompt shows it again on resume even
    // if the tap hit nothing.
    const double mm
        = typed ? std::max(*typed * Tqn::unitToMm(Tqn::currentUnitIndex()), kMinDeviation) : storedDeviation();
    QSettings().setValue(kDeviationKey, mm);
    return mm;
}

void CommandTangentFillet::refuse(const QString& text, bool beep)
{
    if (beep)
        warnBeep();
    errorBox(tr("Fillet"), text);
}

bool CommandTangentFillet::findFilletPair(
    const TqnSD::MsrPickContResult& pick, TqnSD::MsrPickContResult::Position& first)
{
    TqnSD::MsrPoly* poly = pick.getPoly();
    Ulv::Contour* contour = poly ? poly->contour() : nullptr;
    const TqnSD::MsrPickContResult::Position picked = pick.position();
    if (!contour || !picked.isValid())
        return false;
    TqnSD::MsrPickContResult::Position second;
    // The pair must follow the contour's direction, since the tests below compare the end of the
    // first element with the start of the second. Near its end the picked element comes first,
    // otherwise it comes second.
    if (pick.isNearEnd()) {
        first = picked;
        second = TqnSD::nextInRing(*contour, picked);
    }
    else {
        first = picked;
        first.previous();
        // Stepping back from the first element runs off the contour, so the last element stands
        // in. On an open contour the gap test below then refuses the pair.
        if (first.atEnd())
            first = TqnSD::MsrPickContResult::Position(picked).last();
        second = picked;
    }
    // A contour of a single element is its own neighbour and has no corner.
    if (first.current() == second.current()) {
        refuse(tr("Cannot find a pair of elements to fillet."), false);
        return false;
    }
    const Ulv::Elem& e1 = **first;
    const Ulv::Elem& e2 = **second;
    if (e1.isCircle() || e2.isCircle()) {
        refuse(tr("Cannot fillet a circle."), true);
        return false;
    }
    const Ulv::Vec3 gap = e1.getEndPnt() - e2.getStartPnt();
    // The gap is measured in plan, without z. Written as a negated "within", the test also refuses
    // NaN coordinates.
    if (!(std::hypot(gap.x, gap.y) <= 1e-4)) {
        refuse(tr("The contour is not connected at the indicated point."), true);
        return false;
    }
    const Ulv::Vec2 a = unitOf(e1.getEndDir());
    const Ulv::Vec2 b = unitOf(e2.getStartDir());
    // The cross product of two unit directions is the sine of the angle between them: (1,0) and
    // (0,1) give 1, while 0.001 is a bend of about 0.06 degrees.
    if (!(std::fabs(a.x * b.y - a.y * b.x) >= 0.001)) {
        refuse(tr("The contour is already tangential at the indicated point."), true);
        return false;
    }
    return true;
}

void CommandTangentFillet::press(const QPoint& at)
{
    if (!m_view)
        return;
    if (!panel()) {
        finish();
        return;
    }
    const double deviation = takeDeviation();
    TqnSD::MsrPickContResult pick;
    if (!pickAt(pick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)
        || !(pickedPlaneLength(pick) >= TqnSD::MsrEditTransaction::kMinPlanLength)) {
        warnBeep();
        return;
    }
    TqnSD::MsrPickContResult::Position first;
    if (!findFilletPair(pick, first))
        return;
    const double radiusLimit = std::max(kMinRadiusLimit, FieldDrawing::maxArcRadius());
    const int32_t layer = pick.layerIndex();
    const int32_t poly = pick.polyIndex();
    TqnSD::MsrEditTransaction edit(*model());
    // A fillet the geometry refuses leaves the measurement and its history as they were.
    (void)edit.run(layer, TqnSD::MsrEditTransaction::LayerChanged, [&](TqnSD::MsrEditTransaction& tx) {
        Ulv::Contour* contour = pick.getPoly() ? pick.getPoly()->contour() : nullptr;
        if (!contour || !TqnSD::buildTangentFillet(*contour, first, deviation, radiusLimit))
            return TqnSD::EditResult::NoFillet;
        // The poly is marked as touched after the fillet has succeeded, so a refusal returns with
        // nothing reported as changed.
        tx.touch(layer, poly);
        return TqnSD::EditResult::Done;
    });
    repaint();
    updateEditButtons();
}

} // namespace FieldCommands
