/*
 * Holds what the user has picked and toggles each new pick in or out. There are three lists: raw
 * points, contour picks from end point up to whole model, and dimensions; raw points never stand
 * together with the other two. addOrRemove sends a pick to the toggle method for its kind. A
 * contour pick may break a larger selected item into its parts, or complete a set of parts that is
 * then merged into the larger item. The selected... queries read the lists as they stand and do
 * not expand a larger entry into its parts.
 */
#include "drawing/SelectionModel.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace FieldDrawing {

using TqnSD::MsrAbstractPickResult;
using TqnSD::MsrPickContResult;
using TqnSD::MsrPickDimResult;
using TqnSD::MsrPickResult;

namespace {

// Two point picks closer than this are the same pick.
constexpr double kSelectionSamePoint = 1e-4;

// A model whose dimension list raises a logic_error counts as having no dimensions, so the tests
// for a complete selection still work on it.
int32_t selectionDimCount(TqnSD::MsrDataModel& model)
{
    try {
        return model.getDimList().count();
    }
    catch (const std::logic_error&) {
        return 0;
    }
}

} // namespace

SelectionModel::SelectionModel(QObject* parent)
    : QObject(parent)
{
}

// The kind chooses the branch and the cast confirms that the object has the matching class. A
// mismatch between the two falls out of its branch to the throw, just as an unknown kind does, and
// no list has been touched by then. The range test relies on the contour kinds being numbered from
// EndPointKind to ModelKind without foreign kinds between.
void SelectionModel::addOrRemove(const MsrAbstractPickResult& pick)
{
    const int32_t kind = pick.kind();
    if (kind == MsrAbstractPickResult::PointKind) {
        if (const auto* raw = dynamic_cast<const MsrPickResult*>(&pick)) {
            toggleRaw(*raw);
            return;
        }
    }
    else if (kind >= MsrAbstractPickResult::EndPointKind && kind <= MsrAbstractPickResult::ModelKind) {
        if (const auto* cont = dynamic_cast<const MsrPickContResult*>(&pick)) {
            toggleCont(*cont);
            return;
        }
    }
    else if (kind == MsrAbstractPickResult::DimensionKind) {
        if (const auto* dim = dynamic_cast<const MsrPickDimResult*>(&pick)) {
            toggleDim(*dim);
            return;
        }
    }
    throw Ulv::IllegalStateException("SelectionModel::addOrRemove");
}

void SelectionModel::clear()
{
    m_raw.clear();
    m_cont.clear();
    m_dims.clear();
}

// The reference leads into the stored list, so do not keep it across a later toggle or clear. The
// same holds for getCont and getDim.
const MsrPickResult& SelectionModel::getRaw(int32_t i) const
{
    if (i < 0 || i >= rawCount())
        throw Ulv::IndexOutOfBoundsException("SelectionModel::getRaw const");
    return m_raw[i];
}

const MsrPickContResult& SelectionModel::getCont(int32_t i) const
{
    if (i < 0 || i >= contCount())
        throw Ulv::IndexOutOfBoundsException("SelectionModel::getCont const");
    return m_cont[i];
}

const MsrPickDimResult& SelectionModel::getDim(int32_t i) const
{
    if (i < 0 || i >= dimCount())
        throw Ulv::IndexOutOfBoundsException("SelectionModel::getDim const");
    return m_dims[i];
}

// Names a layer once even if only an end point, element or object of it is selected. A whole-model
// entry has no single layer and is passed over, so with the whole model selected the result is
// empty.
QList<int32_t> SelectionModel::selectedLayers() const
{
    QList<int32_t> out;
    for (const auto& p : m_cont)
        if (p.kind() != MsrAbstractPickResult::ModelKind && !out.contains(p.layerIndex()))
            out.append(p.layerIndex());
    return out;
}

// Counts an object as selected when it, one of its elements or an end point on it was picked. An
// entry for the whole layer adds nothing; the caller has to handle that case itself.
QList<int32_t> SelectionModel::selectedObjects(int32_t layer) const
{
    QList<int32_t> out;
    for (const auto& p : m_cont)
        if (p.kind() < MsrAbstractPickResult::LayerKind && p.layerIndex() == layer && !out.contains(p.polyIndex()))
            out.append(p.polyIndex());
    return out;
}

// Lists only elements picked singly; for an object selected as a whole the result is empty. The
// pointers are borrowed, not owned by the list.
QList<const Ulv::Elem*> SelectionModel::selectedElements(int32_t layer, int32_t object) const
{
    QList<const Ulv::Elem*> out;
    for (const auto& p : m_cont) {
        if (p.kind() != MsrAbstractPickResult::ElementKind || p.layerIndex() != layer || p.polyIndex() != object)
            continue;
        const Ulv::Elem* e = p.element();
        if (e && !out.contains(e))
            out.append(e);
    }
    return out;
}

QList<int32_t> SelectionModel::selectedDims() const
{
    QList<int32_t> out;
    for (const auto& d : m_dims)
        out.append(d.dimensionIndex());
    return out;
}

// Contour picks and dimensions go first, even when the toggle then only removes a point. Two raw
// picks are the same when layer, object and point index agree; their coordinates are not compared.
void SelectionModel::toggleRaw(const MsrPickResult& pick)
{
    m_dims.clear();
    m_cont.clear();
    auto same = std::find_if(m_raw.begin(), m_raw.end(), [&](const MsrPickResult& r) {
        return r.layerIndex() == pick.layerIndex() && r.polyIndex() == pick.polyIndex()
            && r.pointIndex() == pick.pointIndex();
    });
    if (same == m_raw.end())
        m_raw.push_back(pick);
    else
        m_raw.erase(same);
}

// Works on copies and assigns them at the end. If rearrangeTypes throws, the selection is
// unchanged, and a pick that refers to an entry of m_cont stays valid while it is being used.
void SelectionModel::toggleCont(const MsrPickContResult& pick)
{
    ContList cont = m_cont;
    DimList dims = m_dims;
    if (pick.kind() == MsrAbstractPickResult::ModelKind) {
        // A second pick of the whole model empties the selection; the first replaces everything by
        // one entry, which stands for the dimensions too.
        const bool wasAll = cont.size() == 1 && cont.front().kind() == MsrAbstractPickResult::ModelKind;
        cont.clear();
        dims.clear();
        if (!wasAll)
            cont.push_back(pick);
    }
    else {
        // After a break-up the picked item is usually among the new parts, so indexOfEqual finds
        // it and it is taken out: the rest of the larger item stays selected. Merging is tried
        // only when the pick was added and nothing was broken up.
        const bool exploded = breakUp(pick, cont, dims);
        const int32_t i = indexOfEqual(pick, cont);
        if (i < 0)
            cont.push_back(pick);
        else
            cont.erase(cont.begin() + i);
        if (i < 0 && !exploded)
            rearrangeTypes(pick, cont, dims);
        order(cont);
    }
    m_raw.clear();
    m_cont = std::move(cont);
    m_dims = std::move(dims);
}

// Removes entries that overlap the pick at another level. Smaller ones inside it are dropped; a
// larger one around it is replaced by its parts, again and again until the pick's own level is
// reached. For an element pick in a fully selected model with layers 0 and 1, the model becomes
// two layers, the pick's layer becomes objects and the pick's object becomes elements, while the
// other layer stays whole. End points take no part. Returns true only if something was broken up.
bool SelectionModel::breakUp(const MsrPickContResult& pick, ContList& cont, DimList& dims)
{
    if (cont.empty() || pick.kind() == MsrAbstractPickResult::EndPointKind)
        return false;
    bool any = false;
    int32_t idx = static_cast<int32_t>(cont.size()) - 1;
    while (idx >= 0) {
        const MsrPickContResult& e = cont[idx];
        if (e.kind() == pick.kind() || e.kind() == MsrAbstractPickResult::EndPointKind) {
            --idx;
            continue;
        }
        // The larger of the two kinds decides how far the indices must agree: layer and object for
        // an object, the layer alone for a layer, nothing for the model.
        const int32_t m = std::max(e.kind(), pick.kind());
        bool related = m == MsrAbstractPickResult::ModelKind;
        if (m == MsrAbstractPickResult::PolyKind)
            related = e.layerIndex() == pick.layerIndex() && e.polyIndex() == pick.polyIndex();
        else if (m == MsrAbstractPickResult::LayerKind)
            related = e.layerIndex() == pick.layerIndex();
        if (!related) {
            --idx;
            continue;
        }
        if (e.kind() < pick.kind()) {
            cont.erase(cont.begin() + idx);
            --idx;
            continue;
        }
        // The copy is needed because erase ends the life of the entry that e refers to. The parts
        // are appended at the end, so the scan starts again from there.
        const MsrPickContResult entry = e;
        cont.erase(cont.begin() + idx);
        explode(entry, cont, dims);
        any = true;
        idx = static_cast<int32_t>(cont.size()) - 1;
    }
    return any;
}

// Appends the parts one level down: elements for an object, objects for a layer, layers for the
// model. breakUp and toggleDim have already removed the entry itself, so if its model, layer or
// contour is missing, nothing takes its place.
void SelectionModel::explode(const MsrPickContResult& entry, ContList& cont, DimList& dims)
{
    TqnSD::MsrDataModel* model = entry.model();
    if (!model)
        return;
    switch (entry.kind()) {
    case MsrAbstractPickResult::PolyKind: {
        TqnSD::MsrPoly* poly = entry.getPoly();
        if (!poly || !poly->contour())
            return;
        Ulv::Contour& c = *poly->contour();
        for (auto it = c.begin(); it.isValid(); it.next()) {
            MsrPickContResult part(model, entry.layerIndex(), entry.polyIndex(), it);
            part.setKind(MsrAbstractPickResult::ElementKind);
            cont.push_back(part);
        }
        break;
    }
    case MsrAbstractPickResult::LayerKind: {
        TqnSD::MsrLayer* layer = entry.getLayer();
        if (!layer)
            return;
        for (int32_t j = 0; j < layer->count(); ++j) {
            MsrPickContResult part(model, entry.layerIndex(), j, MsrPickContResult::Position());
            part.setKind(MsrAbstractPickResult::PolyKind);
            cont.push_back(part);
        }
        break;
    }
    case MsrAbstractPickResult::ModelKind: {
        for (int32_t i = 0; i < model->layers().count(); ++i) {
            MsrPickContResult part(model, i, -1, MsrPickContResult::Position());
            part.setKind(MsrAbstractPickResult::LayerKind);
            cont.push_back(part);
        }
        // A whole-model entry also stands for the dimensions, so they have to be listed singly
        // now. They are added from the highest index down, the order that the search in toggleDim
        // depends on.
        dims.clear();
        for (int32_t d = selectionDimCount(*model) - 1; d >= 0; --d)
            dims.emplace_back(model, d, -1.0);
        break;
    }
    default:
        break;
    }
}

int32_t SelectionModel::indexOfEqual(const MsrPickContResult& pick, const ContList& cont)
{
    for (size_t i = 0; i < cont.size(); ++i) {
        const MsrPickContResult& e = cont[i];
        // A whole-model entry matches a pick of any kind. breakUp returns early for end points, so
        // such a pick can meet this entry here and removes it.
        if (e.kind() == MsrAbstractPickResult::ModelKind)
            return static_cast<int32_t>(i);
        if (e.kind() != pick.kind())
            continue;
        bool equal = false;
        switch (pick.kind()) {
        case MsrAbstractPickResult::EndPointKind:
            equal = e.pickedPoint().distance(pick.pickedPoint()) <= kSelectionSamePoint;
            break;
        case MsrAbstractPickResult::ElementKind:
            equal = e.layerIndex() == pick.layerIndex() && e.polyIndex() == pick.polyIndex()
                && e.element() == pick.element();
            break;
        case MsrAbstractPickResult::PolyKind:
            equal = e.layerIndex() == pick.layerIndex() && e.polyIndex() == pick.polyIndex();
            break;
        case MsrAbstractPickResult::LayerKind:
            equal = e.layerIndex() == pick.layerIndex();
            break;
        default:
            break;
        }
        if (equal)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Merges upward from the level of the pick. If an object has four elements and the fourth is
// picked, the count is 4, the four entries go and one object entry comes in. If that completes the
// layer, the loop goes on, and so up to the model. It stops at the first incomplete level. Adding
// 1 to the kind relies on element, object, layer and model having consecutive numbers.
void SelectionModel::rearrangeTypes(const MsrPickContResult& pick, ContList& cont, DimList& dims)
{
    const char* what = "SelectionModel::rearrangeTypes";
    int32_t k = pick.kind();
    if (k == MsrAbstractPickResult::EndPointKind)
        return;
    while (k < MsrAbstractPickResult::ModelKind) {
        // Captures k by reference, so the test moves up a level with the loop. Counting and
        // erasing must both happen before k is raised.
        auto inContainer = [&](const MsrPickContResult& e) {
            if (e.kind() != k)
                return false;
            if (k == MsrAbstractPickResult::ElementKind)
                return e.layerIndex() == pick.layerIndex() && e.polyIndex() == pick.polyIndex();
            if (k == MsrAbstractPickResult::PolyKind)
                return e.layerIndex() == pick.layerIndex();
            return true;
        };
        const auto n = std::count_if(cont.begin(), cont.end(), inContainer);
        bool complete = false;
        if (k == MsrAbstractPickResult::ElementKind) {
            const TqnSD::MsrPoly* poly = pick.getPoly();
            if (!poly || !poly->contour())
                throw Ulv::NullPointerException(what);
            complete = n == poly->contour()->elements().count();
        }
        else if (k == MsrAbstractPickResult::PolyKind) {
            const TqnSD::MsrLayer* layer = pick.getLayer();
            if (!layer)
                throw Ulv::NullPointerException(what);
            complete = n == layer->count();
        }
        else {
            TqnSD::MsrDataModel* model = pick.model();
            if (!model)
                throw Ulv::NullPointerException(what);
            // The model is complete only when its dimensions are all selected too. They are then
            // cleared, because the merged entry covers them.
            complete = n == model->layers().count() && static_cast<int32_t>(dims.size()) == selectionDimCount(*model);
        }
        if (!complete)
            return;
        cont.erase(std::remove_if(cont.begin(), cont.end(), inContainer), cont.end());
        if (k == MsrAbstractPickResult::LayerKind)
            dims.clear();
        MsrPickContResult merged = pick;
        merged.setKind(k + 1);
        cont.push_back(merged);
        ++k;
    }
}

void SelectionModel::order(ContList& cont)
{
    // Descending by layer, object and element: a command working through the list removes the
    // higher indices first. The sort is stable, so equal keys never trade places. The keys are
    // taken once per entry, and each contour is walked once for the places of its elements:
    // a selection of thousands of elements is ordered again at every toggle.
    using Key = std::tuple<int32_t, int32_t, int32_t>;
    // Maps each element list to the positions of its elements, filled when the first entry of that
    // list asks for it.
    std::unordered_map<const Ulv::ElemList*, std::unordered_map<const Ulv::Elem*, int32_t>> places;
    auto elemIndex = [&](const MsrPickContResult& p) {
        const Ulv::Elem* e = p.element();
        const TqnSD::MsrPoly* poly = e ? p.getPoly() : nullptr;
        if (!poly || !poly->contour())
            return int32_t(-1);
        const Ulv::ElemList& list = poly->contour()->elements();
        auto [at, made] = places.try_emplace(&list);
        if (made && list.head()) {
            const auto* head = list.head();
            // The list is circular: the walk ends on returning to the head, and an empty list has
            // none, hence the test before the loop.
            const auto* n = head;
            int32_t i = 0;
            do {
                at->second.try_emplace(n->value.get(), i);
                n = n->next;
                ++i;
            } while (n != head);
        }
        const auto found = at->second.find(e);
        return found == at->second.end() ? int32_t(-1) : found->second;
    };
    std::vector<std::pair<Key, size_t>> keyed;
    keyed.reserve(cont.size());
    for (size_t i = 0; i < cont.size(); ++i) {
        const MsrPickContResult& p = cont[i];
        const int32_t kind = p.kind();
        // Levels that an entry does not have count as -1. Element 2 of object 1 in layer 0 has the
        // key (0, 1, 2), and the whole layer 3 has (3, -1, -1). The layer comes first here because
        // 3 is greater than 0, and a whole-model entry sorts behind every layer.
        const int32_t layer = kind == MsrAbstractPickResult::ModelKind ? -1 : p.layerIndex();
        const int32_t object = kind >= MsrAbstractPickResult::LayerKind ? -1 : p.polyIndex();
        const int32_t elem = kind >= MsrAbstractPickResult::PolyKind ? -1 : elemIndex(p);
        keyed.emplace_back(Key(layer, object, elem), i);
    }
    const auto descending
        = [](const std::pair<Key, size_t>& a, const std::pair<Key, size_t>& b) { return a.first > b.first; };
    // A list already in order is left alone, which saves the moves.
    if (std::is_sorted(keyed.begin(), keyed.end(), descending))
        return;
    std::stable_sort(keyed.begin(), keyed.end(), descending);
    ContList sorted;
    sorted.reserve(cont.size());
    for (const auto& k : keyed)
        sorted.push_back(std::move(cont[k.second]));
    cont = std::move(sorted);
}

// With the whole model selected, the entry is first replaced by its layers and the single
// dimensions, so that the picked dimension can be taken out while the rest stays selected.
void SelectionModel::toggleDim(const MsrPickDimResult& pick)
{
    ContList cont = m_cont;
    DimList dims = m_dims;
    if (cont.size() == 1 && cont.front().kind() == MsrAbstractPickResult::ModelKind) {
        const MsrPickContResult all = cont.front();
        cont.clear();
        explode(all, cont, dims);
    }
    bool inserted = false;
    size_t i = 0;
    // The list runs from high to low index, so the search can stop at the first smaller one. With
    // 5, 3, 1, picking 3 removes it, while picking 4 stops at position 1 and gives 5, 4, 3, 1.
    for (; i < dims.size() && dims[i].dimensionIndex() >= pick.dimensionIndex(); ++i) {
        if (dims[i].dimensionIndex() == pick.dimensionIndex()) {
            dims.erase(dims.begin() + static_cast<std::ptrdiff_t>(i));
            m_raw.clear();
            m_cont = std::move(cont);
            m_dims = std::move(dims);
            return;
        }
    }
    if (i < dims.size()) {
        dims.insert(dims.begin() + static_cast<std::ptrdiff_t>(i), pick);
        inserted = true;
    }
    else {
        dims.push_back(pick);
    }
    m_raw.clear();
    m_cont = std::move(cont);
    m_dims = std::move(dims);
    if (inserted)
        checkForAll();
}

// Replaces the lists by one whole-model entry when the number of layer entries and the number of
// dimensions both equal those of the model. Layers selected only in part do not count.
void SelectionModel::checkForAll()
{
    if (m_cont.empty() && m_dims.empty())
        return;
    // Either list can supply the model, since one of them may be empty. The pointer is taken
    // before clear, which destroys the entries it comes from.
    TqnSD::MsrDataModel* model = m_cont.empty() ? m_dims.front().model() : m_cont.front().model();
    if (!model)
        return;
    const auto layers = std::count_if(m_cont.begin(), m_cont.end(),
        [](const MsrPickContResult& p) { return p.kind() == MsrAbstractPickResult::LayerKind; });
    if (layers != model->layers().count() || static_cast<int32_t>(m_dims.size()) != selectionDimCount(*model))
        return;
    clear();
    MsrPickContResult all;
    all.setModel(model);
    all.setKind(MsrAbstractPickResult::ModelKind);
    m_cont.push_back(all);
}

} // namespace FieldDrawing
