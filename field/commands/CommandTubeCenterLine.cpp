/*
 * Computes the centre line of a tube from points on its surface and adds it to a layer as a line.
 * The radius is asked for on activation, before points are gathered, because the fit needs it.
 * Points come from the existing selection at the start and later from single picks through onPick;
 * both ways go through collectPickPoints and end in buildCenterLine. The fit works in model
 * coordinates, and its result is converted to the layer's own before it is stored.
 */
#include "commands/CommandTubeCenterLine.h"

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "base/text/Units.h"
#include "client/ServiceProxies.h"
#include "commands/CmdStack.h"
#include "commands/DrawingCommand.h"
#include "commands/NumberInput.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "kit/MsgBox.h"
#include "kit/PromptDlg.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrUndo.h"
#include "measurement/TubeCenterLine.h"

namespace FieldCommands {

std::vector<Ulv::Vec3> collectPickPoints(const TqnSD::MsrAbstractPickResult& pick)
{
    std::vector<Ulv::Vec3> out;
    if (!pick.isValid())
        return out;
    // A raw point pick carries its model point directly; the kinds below belong to contour picks.
    if (const auto* raw = dynamic_cast<const TqnSD::MsrPickResult*>(&pick)) {
        out.push_back(raw->modelPoint());
        return out;
    }
    const auto* c = dynamic_cast<const TqnSD::MsrPickContResult*>(&pick);
    if (!c)
        return out;
    const auto polyPoints = [&out](const TqnSD::MsrPoly& poly) {
        // Indices without a point are skipped, so a contour may give fewer points than its count.
        for (int32_t i = 0; i < poly.count(); ++i)
            if (poly.hasPoint(i))
                out.push_back(poly.getRawPnt(i));
    };
    switch (c->kind()) {
    case TqnSD::MsrAbstractPickResult::PointKind:
    case TqnSD::MsrAbstractPickResult::EndPointKind:
        out.push_back(c->pickedPoint());
        break;
    case TqnSD::MsrAbstractPickResult::ElementKind: {
        const Ulv::Elem* e = c->element();
        const TqnSD::MsrLayer* layer = c->getLayer();
        if (!e || !layer)
            break;
        // Element ends are in the layer's coordinates and must be converted to match the raw
        // points of other picks. An end that cannot be converted is left out.
        for (const Ulv::Vec3& p : { e->getStartPnt(), e->getEndPnt() })
            if (const auto m = layerToModel(*layer, p))
                out.push_back(*m);
        break;
    }
    case TqnSD::MsrAbstractPickResult::PolyKind:
        if (const TqnSD::MsrPoly* poly = c->getPoly())
            polyPoints(*poly);
        break;
    case TqnSD::MsrAbstractPickResult::LayerKind:
        if (const TqnSD::MsrLayer* layer = c->getLayer())
            for (int32_t k = 0; k < layer->count(); ++k)
                polyPoints((*layer)[k]);
        break;
    default:
        break;
    }
    return out;
}

CommandTubeCenterLine::CommandTubeCenterLine(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : SelectionCommand(stack, services)
{
}

void CommandTubeCenterLine::errorBeep() const
{
    // The sound service is optional; without it the failure stays silent.
    if (m_services && m_services->sound)
        m_services->sound->errorBeep(false);
}

bool CommandTubeCenterLine::askRadius()
{
    QString text;
    // A radius from an earlier run is offered again, converted to the current unit. At 0, the
    // initial value, the field starts empty.
    if (m_radius > 0.0)
        text = QString::number(Tqn::roundToUnit(m_radius), 'g', 6);
    for (;;) {
        Kit::PromptDlg dialog(view(), tr("Enter radius"), tr("Tube radius:"), kInputUnsignedDecimal, text);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Kept outside the loop's dialog, so that a rejected entry reappears for correction.
        text = dialog.text();
        const std::optional<double> typed = parseTypedNumber(text);
        // A radius must be a length: anything else is asked again as typed.
        if (!typed || *typed <= 0.0)
            continue;
        // Held in mm, whatever the unit: 0.5 in a unit of 25.4 mm becomes 12.7. Cancelling leaves
        // the former radius untouched.
        m_radius = *typed * Tqn::unitToMm(Tqn::currentUnitIndex());
        return true;
    }
}

void CommandTubeCenterLine::onActivate()
{
    if (!view() || !model()) {
        finish();
        return;
    }
    if (!askRadius()) {
        finish();
        return;
    }
    FieldDrawing::SelectionModel* selection = view()->selection();
    // With nothing selected the command stays active and waits for onPick.
    if (!selection || selection->contCount() == 0)
        return;
    std::vector<Ulv::Vec3> points;
    // The points of the whole selection are joined before the fit, so small picks can add up:
    // three elements with two ends each reach the minimum of 6.
    for (int32_t i = 0; i < selection->contCount(); ++i) {
        const std::vector<Ulv::Vec3> more = collectPickPoints(selection->getCont(i));
        points.insert(points.end(), more.begin(), more.end());
    }
    // The line goes to the layer of the first selected contour, even if the others lie elsewhere.
    // The layer is read before clearSelection empties the selection.
    TqnSD::MsrLayer* layer = selection->getCont(0).getLayer();
    (void)buildCenterLine(points, layer);
    clearSelection();
    refresh();
}

void CommandTubeCenterLine::onPick(const TqnSD::MsrAbstractPickResult& pick)
{
    if (!model())
        return;
    const int32_t kind = pick.kind();
    // The range test relies on the numeric order of the kinds. A contour pick of ModelKind passes
    // it but yields no points, so it ends in the message about too few.
    if (kind >= TqnSD::MsrAbstractPickResult::ElementKind && kind <= TqnSD::MsrAbstractPickResult::ModelKind) {
        if (const auto* c = dynamic_cast<const TqnSD::MsrPickContResult*>(&pick))
            (void)buildCenterLine(collectPickPoints(pick), c->getLayer());
    }
    refresh();
}

bool CommandTubeCenterLine::buildCenterLine(const std::vector<Ulv::Vec3>& points, TqnSD::MsrLayer* layer)
{
    TqnSD::MsrDataModel* m = model();
    if (!m)
        return false;
    if (static_cast<int32_t>(points.size()) < kMinimumPoints) {
        Kit::MsgBox::critical(view(), tr("Not enough points"),
            tr("Too few points are selected to compute the center line."), Kit::MsgBox::Ok);
        return false;
    }
    int32_t index = -1;
    // The layer is identified by address. A null layer skips the loop and leaves the index at -1,
    // so the test below returns before the pointer is used.
    for (int32_t i = 0; layer && i < m->layers().count(); ++i)
        if (&m->layers()[i] == layer)
            index = i;
    // A layer that is not the measurement's gets nothing, and no step is begun for it.
    Ulv::Vec3 start;
    Ulv::Vec3 end;
    if (index < 0 || !TqnSD::fitBendCircle(points, m_radius, start, end)) {
        errorBeep();
        return false;
    }
    // Both ends are converted before the step begins, so a failed conversion leaves the undo
    // history alone.
    const auto from = modelToLayer(*layer, start);
    const auto to = modelToLayer(*layer, end);
    if (!from || !to) {
        errorBeep();
        return false;
    }
    return m->undoStack().runStep(*m, index, TqnSD::MsrUndo::LayersChanged, [&] {
        TqnSD::MsrPoly* poly = m->newPoly(*layer, true);
        if (!poly)
            return false;
        // The contour is owned here until release passes it to the poly, so it is freed if
        // building the line throws.
        auto contour = std::make_unique<Ulv::Contour>();
        contour->appendElement(Ulv::Elem_Line(*from, *to));
        poly->setContour(contour.release());
        return true;
    });
}

} // namespace FieldCommands
