/*
 * Turns the current selection, or the whole drawing when no contour is picked, into a named sketch
 * in the model's archive. Activation does everything in one go: it checks that the selected
 * contours lie in one plane, runs a dialog that gets its sketch from buildSketch(), stores the
 * accepted result with an undo step and finishes. The selection is expressed as one mask per
 * layer, addressed by poly index and element position. One builder takes whole contours, the other
 * only elements that have a profile.
 */
#include "commands/CommandCaptureSketch.h"

#include <QtWidgets/QMainWindow>

#include <set>
#include <utility>

#include "base/geometry/Contour.h"
#include "commands/CmdStack.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "kit/Dialog.h"
#include "kit/MsgBox.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrInfo.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrUndo.h"
#include "settings/NewSketchDlg.h"
#include "sketch/SketchList.h"

namespace FieldCommands {

namespace {
namespace capture_sketch {

using Kind = TqnSD::MsrAbstractPickResult::Kind;

// A range test, so it depends on the order of the enumerators: a kind placed between these two
// would count as a contour pick.
bool isContourPick(int32_t kind)
{
    return kind >= Kind::ElementKind && kind <= Kind::ModelKind;
}

// A null selection gives an empty list, the same as nothing picked. Callers take an empty list to
// mean the whole drawing, which therefore also applies when only dimensions are selected.
std::vector<TqnSD::MsrPickContResult> contourPicks(const FieldDrawing::SelectionModel* selection)
{
    std::vector<TqnSD::MsrPickContResult> out;
    if (!selection)
        return out;
    for (int32_t i = 0; i < selection->contCount(); ++i)
        if (isContourPick(selection->getCont(i).kind()))
            out.push_back(selection->getCont(i));
    return out;
}

// The element's place in its contour, counted from the first element; -1 when it is not there.
int32_t elementPosition(const TqnSD::MsrPickContResult& pick)
{
    const Ulv::Elem* e = pick.element();
    TqnSD::MsrPoly* poly = e ? pick.getPoly() : nullptr;
    if (!poly || !poly->contour())
        return -1;
    int32_t i = 0;
    // The element is recognised by its address, not its shape. The count has to start at 0 with
    // the first element, as in addProfiled(), because both numbers address the same mask.
    for (auto it = poly->contour()->begin(); !it.atEnd(); it.next(), ++i)
        if (it->get() == e)
            return i;
    return -1;
}

bool validLayer(const TqnSD::MsrDataModel& model, int32_t layer)
{
    return layer >= 0 && layer < model.layers().count();
}

// Every profiled element of poly (layer, poly) into the layer's mask.
void addProfiled(const TqnSD::MsrDataModel& model, Tqn::LayerSelection& masks, int32_t layer, int32_t poly)
{
    // Indices outside the model or the masks add nothing; the same goes for a poly without a
    // contour.
    if (!validLayer(model, layer) || layer >= static_cast<int32_t>(masks.size()))
        return;
    const TqnSD::MsrLayer& l = model.layers()[layer];
    const TqnSD::MsrPoly* p = poly >= 0 && poly < l.count() ? l.polyAt(poly) : nullptr;
    if (!p || !p->contour())
        return;
    const TqnSD::MsrCtProfileList& profiles = model.getCtProfileList();
    // The cast is only for the iteration; the elements are just read.
    auto& contour = const_cast<Ulv::Contour&>(*p->contour());
    int32_t i = 0;
    for (auto it = contour.begin(); !it.atEnd(); it.next(), ++i)
        if (*it && profiles.findProfile(layer, poly, **it) >= 0)
            masks[static_cast<size_t>(layer)].setSubSelected(poly, i, true);
}

void addProfiledLayer(const TqnSD::MsrDataModel& model, Tqn::LayerSelection& masks, int32_t layer)
{
    if (!validLayer(model, layer))
        return;
    for (int32_t j = 0; j < model.layers()[layer].count(); ++j)
        addProfiled(model, masks, layer, j);
}

// A sketch that was added can be taken out and put back: its undo step.
class SketchAdded final : public TqnSD::MsrUndoable {
public:
    // The step keeps a reference to the model and must not outlive it. The sketch counts as
    // present from the start, since it is in the list before the step is made.
    SketchAdded(TqnSD::MsrDataModel& model, size_t index)
        : m_model(model)
        , m_index(index)
    {
    }
    // One method works in both directions, switched by m_present. With sketches A, B, C and index
    // 2, the first call moves C into m_kept and shortens the list to A, B; the next puts C back at
    // index 2.
    void undo() override
    {
        std::vector<Tqn::SketchList::Element>& list = m_model.archiveSketches().elements;
        if (m_present) {
            // Nothing to take out at this index: the step returns without switching its state or
            // marking the model as changed.
            if (m_index >= list.size())
                return;
            m_kept = std::move(list[m_index]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(m_index));
        }
        else {
            // The position is capped at the list's end, so a list that has become shorter still
            // gets the sketch back, as its last entry.
            const size_t at = std::min(m_index, list.size());
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(m_kept));
            m_kept = {};
        }
        m_present = !m_present;
        m_model.markChanged();
        m_model.info().setOtherChanged(true);
    }

private:
    TqnSD::MsrDataModel& m_model;
    size_t m_index;
    bool m_present = true;
    // Holds the sketch only while it is out of the list.
    Tqn::SketchList::Element m_kept;
};

} // namespace capture_sketch
} // namespace

CommandCaptureSketch::CommandCaptureSketch(CmdStack* stack)
    : DrawingCommand(stack, nullptr)
    , m_runner([](Field::NewSketchDlg& dialog) { return dialog.exec() == QDialog::Accepted; })
{
}

Tqn::LayerSelection CommandCaptureSketch::plainMasks(
    const TqnSD::MsrDataModel& model, const FieldDrawing::SelectionModel* selection)
{
    namespace cs = capture_sketch;
    const std::vector<TqnSD::MsrPickContResult> picks = cs::contourPicks(selection);
    const int32_t layers = model.layers().count();
    // Without contour picks each mask starts fully selected, otherwise fully empty. With three
    // layers and one poly pick, poly 4 on layer 1, masks 0 and 2 stay empty and mask 1 holds only
    // poly 4.
    Tqn::LayerSelection masks(static_cast<size_t>(layers), Tqn::NestedSelection<2>(picks.empty()));
    for (const TqnSD::MsrPickContResult& pick : picks) {
        const int32_t kind = pick.kind();
        // A model pick has to be handled before the layer check, since it applies to all layers
        // and its layer index isn't used.
        if (kind == cs::Kind::ModelKind) {
            for (auto& m : masks)
                m.reset(true);
            continue;
        }
        const int32_t layer = pick.layerIndex();
        if (!cs::validLayer(model, layer))
            continue;
        Tqn::NestedSelection<2>& mask = masks[static_cast<size_t>(layer)];
        if (kind == cs::Kind::LayerKind) {
            mask.reset(true);
        }
        else if (kind == cs::Kind::PolyKind) {
            if (pick.polyIndex() >= 0)
                mask.setSelected(pick.polyIndex(), true);
        }
        else {
            // An element no longer found in its contour has position -1 and is left out.
            const int32_t at = cs::elementPosition(pick);
            if (pick.polyIndex() >= 0 && at >= 0)
                mask.setSubSelected(pick.polyIndex(), at, true);
        }
    }
    return masks;
}

// Follows the same pick kinds as plainMasks(), but starts each mask empty and adds only elements
// with a profile. A picked layer without profiles therefore contributes nothing.
Tqn::LayerSelection CommandCaptureSketch::profiledMasks(
    const TqnSD::MsrDataModel& model, const FieldDrawing::SelectionModel* selection)
{
    namespace cs = capture_sketch;
    const std::vector<TqnSD::MsrPickContResult> picks = cs::contourPicks(selection);
    const int32_t layers = model.layers().count();
    Tqn::LayerSelection masks(static_cast<size_t>(layers), Tqn::NestedSelection<2>(false));
    if (picks.empty()) {
        for (int32_t i = 0; i < layers; ++i)
            cs::addProfiledLayer(model, masks, i);
        return masks;
    }
    const TqnSD::MsrCtProfileList& profiles = model.getCtProfileList();
    for (const TqnSD::MsrPickContResult& pick : picks) {
        switch (pick.kind()) {
        case cs::Kind::ModelKind:
            for (int32_t i = 0; i < layers; ++i)
                cs::addProfiledLayer(model, masks, i);
            break;
        case cs::Kind::LayerKind:
            cs::addProfiledLayer(model, masks, pick.layerIndex());
            break;
        case cs::Kind::PolyKind:
            cs::addProfiled(model, masks, pick.layerIndex(), pick.polyIndex());
            break;
        default: {
            const Ulv::Elem* e = pick.element();
            const int32_t at = cs::elementPosition(pick);
            if (e && at >= 0 && cs::validLayer(model, pick.layerIndex())
                && profiles.findProfile(pick.layerIndex(), pick.polyIndex(), *e) >= 0)
                masks[static_cast<size_t>(pick.layerIndex())].setSubSelected(pick.polyIndex(), at, true);
            break;
        }
        }
    }
    return masks;
}

Tqn::DimensionFilter CommandCaptureSketch::dimensionFilter(
    bool dimensionsShown, const FieldDrawing::SelectionModel* selection)
{
    // Hidden dimensions yield an empty function object rather than one that refuses every index.
    if (!dimensionsShown)
        return {};
    const std::vector<TqnSD::MsrPickContResult> picks = capture_sketch::contourPicks(selection);
    const int32_t dims = selection ? selection->dimCount() : 0;
    // A single model pick lets all dimensions through, even if some are selected individually.
    // Contours picked without any dimension lead to an empty set below, which lets none through.
    const bool everything = (picks.empty() && dims == 0)
        || (picks.size() == 1 && picks.front().kind() == capture_sketch::Kind::ModelKind);
    if (everything)
        return [](int32_t) { return true; };
    std::set<int32_t> chosen;
    for (int32_t i = 0; i < dims; ++i)
        chosen.insert(selection->getDim(i).dimensionIndex());
    // The set is captured by value because the filter is used after this function has returned.
    // With dimensions 2 and 5 selected, it accepts just those two indices.
    return [chosen](int32_t index) { return chosen.count(index) != 0; };
}

// Finds the lowest free number, not the highest plus one: with "1", "2" and "4" taken it proposes
// "3". Names are compared as text, so "01" doesn't block "1".
std::string CommandCaptureSketch::proposedName(const Tqn::SketchList& sketches)
{
    std::set<std::string> names;
    for (const Tqn::SketchList::Element& e : sketches.elements)
        names.insert(e.name);
    for (uint64_t n = 1;; ++n) {
        std::string name = std::to_string(n);
        if (!names.count(name))
            return name;
    }
}

// The first layer with something selected sets the plane, and each later one is compared with it.
// Layers with an empty mask are skipped, so an unselected layer in another plane does no harm;
// with nothing selected the result is true.
bool CommandCaptureSketch::onePlane(const TqnSD::MsrDataModel& model, const Tqn::LayerSelection& masks)
{
    const TqnSD::MsrLayer* first = nullptr;
    for (int32_t i = 0; i < model.layers().count() && i < static_cast<int32_t>(masks.size()); ++i) {
        if (masks[static_cast<size_t>(i)].isEmpty())
            continue;
        const TqnSD::MsrLayer& layer = model.layers()[i];
        if (!first)
            first = &layer;
        else if (!layer.isSamePlane(first->planeTransformation()))
            return false;
    }
    return true;
}

// Reads the selection and the display options at the time of the call. Without a model it returns
// an empty sketch, not null.
std::unique_ptr<Tqn::Sketch> CommandCaptureSketch::buildSketch(bool withContours) const
{
    const TqnSD::MsrDataModel* m = model();
    if (!m)
        return std::make_unique<Tqn::Sketch>();
    const FieldDrawing::SelectionModel* selection = m_view ? m_view->selection() : nullptr;
    const Tqn::LayerSelection masks = withContours ? plainMasks(*m, selection) : profiledMasks(*m, selection);
    const bool shown = m_view && m_view->options().displayDimensions;
    auto sketch = std::make_unique<Tqn::Sketch>(
        Tqn::measurementToSketch(*m, masks, withContours, dimensionFilter(shown, selection)));
    (void)sketch->mergeContours();
    (void)sketch->removeFailingFeatures();
    return sketch;
}

void CommandCaptureSketch::onActivate()
{
    if (!takeViewWithModel())
        return;
    TqnSD::MsrDataModel& m = *model();
    // Checked before the dialog opens, using the masks for whole contours; these cover every
    // picked element, including those without a profile.
    if (!onePlane(m, plainMasks(m, m_view->selection()))) {
        Kit::MsgBox::customButtons(m_view, tr("Invalid selection"),
            tr("Cannot create a sketch from multiple planes.\nReduce your selection to one plane."),
            QStringLiteral("Ok"), QString(), QString(), 0);
        finish();
        return;
    }
    Tqn::SketchList& sketches = m.archiveSketches();
    Field::NewSketchDlg dialog(
        proposedName(sketches),
        [&sketches](const std::string& name) {
            // The dialog gets false for a name already in use. The list is captured by reference,
            // which works because the dialog ends with this method.
            for (const Tqn::SketchList::Element& e : sketches.elements)
                if (e.name == name)
                    return false;
            return true;
        },
        [this](bool withContours) { return buildSketch(withContours); }, m_view);
    Kit::centerOverWidget(Kit::findMainWindow(), &dialog, 0);
    if (m_runner && m_runner(dialog)) {
        const std::string name = dialog.sketchName();
        std::unique_ptr<Tqn::Sketch> sketch = dialog.sketch();
        // An accepted dialog can still hand over no sketch; then nothing is added and no undo step
        // is created.
        if (sketch) {
            Tqn::SketchList::Element& added = sketches.add(Tqn::SketchPtr(std::move(sketch)), name);
            // Sets the three lowest bits and keeps the others: 8 becomes 15.
            added.flags |= 7u;
            // The step remembers the last index, where the new sketch now sits, so it has to be
            // created before anything else alters the list.
            m.undoStack().push(std::make_unique<capture_sketch::SketchAdded>(m, sketches.elements.size() - 1));
            m.markChanged();
            m.info().setOtherChanged(true);
            updateEditButtons();
        }
    }
    // Reached after acceptance and cancellation alike: the command never stays active once its
    // dialog has closed.
    finish();
}

} // namespace FieldCommands
