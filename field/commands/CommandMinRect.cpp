/*
 * Turns picked geometry into rectangles in two stages: pickedBox() measures a pick and names a
 * layer, and addRect() writes the enlarged box inside an edit transaction. onActivate() runs both
 * stages over the existing selection after the options dialog, with one set of settings for the
 * batch. onPick() serves later picks through makeRect(), which loads the stored settings again for
 * each one. Measuring changes nothing in the model; addRect() is where layers and polys are added.
 */
#include "commands/CommandMinRect.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QMainWindow>

#include <algorithm>
#include <vector>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "commands/CmdStack.h"
#include "commands/LineSteps.h"
#include "commands/MinRectPropertiesDlg.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "kit/Dialog.h"
#include "kit/MsgBox.h"
#include "kit/Utf16.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEditTransaction.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace FieldCommands {

namespace {
namespace command_min_rect {

using Kind = TqnSD::MsrAbstractPickResult::Kind;

// A null poly, an empty contour or one not marked valid adds nothing. box.valid doubles as the
// "has a first contour" flag: the first contour replaces the corners and later ones widen them, so
// the corners an unset box starts with do not leak into the extent.
void extendByPoly(const TqnSD::MsrPoly* poly, Ulv::Rect_Ax& box)
{
    const Ulv::Contour* c = poly ? poly->contour() : nullptr;
    if (!c || c->elementCount() == 0 || !c->valid)
        return;
    if (box.valid)
        box.extend(*c);
    else
        box.copyCorners(*c);
}

void extendByLayer(const TqnSD::MsrLayer& layer, Ulv::Rect_Ax& box)
{
    for (int32_t k = 0; k < layer.count(); ++k)
        extendByPoly(layer.polyAt(k), box);
}

bool isContourKind(int32_t kind)
{
    return kind == Kind::PolyKind || kind == Kind::LayerKind || kind == Kind::ModelKind;
}

} // namespace command_min_rect
} // namespace

using namespace command_min_rect;

std::optional<PickedBox> pickedBox(const TqnSD::MsrPickContResult& pick)
{
    TqnSD::MsrDataModel* m = pick.model();
    if (!m || !pick.isValid())
        return std::nullopt;
    PickedBox out;
    switch (pick.kind()) {
    case Kind::ModelKind:
        if (m->layers().count() == 0)
            return std::nullopt;
        for (int32_t l = 0; l < m->layers().count(); ++l)
            extendByLayer(m->layers()[l], out.box);
        // A rectangle around the whole model goes to the last layer by default: with 3 layers that
        // is index 2.
        out.layer = m->layers().count() - 1;
        break;
    case Kind::PolyKind:
        extendByPoly(pick.getPoly(), out.box);
        out.layer = pick.layerIndex();
        break;
    case Kind::LayerKind:
        if (const TqnSD::MsrLayer* layer = pick.getLayer())
            extendByLayer(*layer, out.box);
        out.layer = pick.layerIndex();
        break;
    default:
        return std::nullopt;
    }
    // Covers picks whose contours were all skipped as well as layer indices out of range.
    // addRect() throws on a bad index, so it is filtered out here and the pick just makes nothing.
    if (!out.box.valid || out.layer < 0 || out.layer >= m->layers().count())
        return std::nullopt;
    return out;
}

CommandMinRect::CommandMinRect(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : SelectionCommand(stack, services)
{
}

// Sorts the selection into usable picks and others, then asks for the options. With an empty
// selection no message appears and the dialog still opens; no rectangle is made then, but the
// options apply to later picks.
void CommandMinRect::onActivate()
{
    if (!model()) {
        finish();
        return;
    }
    FieldDrawing::SelectionModel* selection = view()->selection();
    std::vector<TqnSD::MsrPickContResult> picks;
    bool others = selection && selection->dimCount() > 0;
    if (selection)
        for (int32_t i = 0; i < selection->contCount(); ++i) {
            const TqnSD::MsrPickContResult& p = selection->getCont(i);
            if (isContourKind(p.kind()))
                picks.push_back(p);
            else
                others = true;
        }
    // Mixed selections continue with a notice that part of them is ignored. When nothing usable
    // remains, the selection is cleared and the dialog is not shown.
    if (others) {
        if (picks.empty()) {
            Kit::MsgBox::information(
                view(), tr("Invalid Selection"), tr("Minimum Rectangle cannot be used\non elements or dimensions."));
            clearSelection();
            view()->update();
            return;
        }
        Kit::MsgBox::information(view(), tr("Invalid Selection"),
            tr("Minimum Rectangle will only be set for\nselected contours and layers."));
    }
    MinRectPropertiesDlg dialog(view());
    Kit::centerOverWidget(Kit::findMainWindow(), &dialog, 0);
    if (dialog.exec() != QDialog::Accepted) {
        // The command stays the base command: the selection mode started next still feeds it.
        stack()->commandFinished(this);
        return;
    }
    // Every box is taken before the first rectangle joins the geometry it measures.
    std::vector<PickedBox> boxes;
    for (const TqnSD::MsrPickContResult& p : picks)
        if (const auto b = pickedBox(p))
            boxes.push_back(*b);
    // Read after the dialog stored them; nothing in between changes them again.
    const MinRectSettings settings = MinRectSettings::load();
    for (const PickedBox& b : boxes)
        addRect(b.layer, b.box, settings);
    clearSelection();
    refresh();
}

void CommandMinRect::onPick(const TqnSD::MsrAbstractPickResult& pick)
{
    // Relies on the order of the Kind values. Single elements pass this test, but pickedBox() has
    // no case for them, so they make no rectangle and just cause the refresh.
    if (pick.kind() < Kind::ElementKind || pick.kind() > Kind::ModelKind)
        return;
    if (!model())
        throw Ulv::NullPointerException("CommandMinRect::processPick");
    if (const auto* cont = dynamic_cast<const TqnSD::MsrPickContResult*>(&pick))
        makeRect(*cont);
    refresh();
}

bool CommandMinRect::makeRect(const TqnSD::MsrPickContResult& pick)
{
    if (!model())
        return false;
    const std::optional<PickedBox> b = pickedBox(pick);
    if (!b)
        return false;
    addRect(b->layer, b->box, MinRectSettings::load());
    return true;
}

// Throws on a missing model, a bad layer index or an edit that does not end in Done, so callers
// check their picks beforehand.
void CommandMinRect::addRect(int32_t layerIndex, const Ulv::Rect_Ax& box, const MinRectSettings& settings)
{
    TqnSD::MsrDataModel* m = model();
    if (!m)
        throw Ulv::NullPointerException("CommandMinRect::addRect");
    if (layerIndex < 0 || layerIndex >= m->layers().count())
        throw Ulv::IndexOutOfBoundsException("CommandMinRect::addRect");
    const bool newLayer = settings.newLayer;
    Ulv::Rect_Ax rect;
    // The offset moves each side outwards in x and y and leaves z alone: a box from (0, 0) to (10,
    // 5) with offset 2 becomes (-2, -2) to (12, 7).
    rect.setCorners(Ulv::Vec3(box.minCorner.x - settings.offset, box.minCorner.y - settings.offset, box.minCorner.z),
        Ulv::Vec3(box.maxCorner.x + settings.offset, box.maxCorner.y + settings.offset, box.maxCorner.z));
    rect.order();
    rect.valid = true;
    const QString name = QCoreApplication::translate("FieldCommands::CommandMinRect", "Bounding Rectangle");
    // Read before the layer is added, when the count equals the index an appended layer will get:
    // 3 layers give target 3. The lookup through target further down depends on that.
    const int32_t target = newLayer ? m->layers().count() : layerIndex;
    TqnSD::MsrEditTransaction edit(*m);
    const TqnSD::EditResult result
        = edit.run(target, newLayer ? TqnSD::MsrEditTransaction::LayerAdded : TqnSD::MsrEditTransaction::LayerChanged,
            [&](TqnSD::MsrEditTransaction& tx) {
                TqnSD::MsrDataModel& md = tx.model();
                if (newLayer) {
                    const TqnSD::MsrLayer& plane = md.layers()[layerIndex];
                    TqnSD::MsrLayer* added = md.layers().addLayer(Kit::utf16Of(name));
                    if (!added)
                        throw Ulv::IllegalStateException("CommandMinRect::addRect");
                    // The plane of the picked layer, so that the rectangle lies where the geometry does.
                    added->setPlaneMode(5);
                    added->setProjection(5, plane.planeTransformation(), plane.isZFlipped());
                    added->setProjectionDirty(false);
                }
                TqnSD::MsrLayer& layer = md.layers()[target];
                TqnSD::MsrPoly* poly = addDrawnPoly(md, layer);
                if (!poly)
                    throw Ulv::IllegalStateException("CommandMinRect::addRect");
                poly->setColor(settings.color);
                // The contour is handed over as a raw pointer and not deleted here.
                poly->setContour(new Ulv::Contour(rect));
                // Names the new poly by the last index, which has to be taken after
                // addDrawnPoly(): a layer that held 4 polys reports index 4.
                tx.touch(target, layer.count() - 1);
                return TqnSD::EditResult::Done;
            });
    if (result != TqnSD::EditResult::Done)
        throw Ulv::IllegalStateException("CommandMinRect::addRect");
}

} // namespace FieldCommands
