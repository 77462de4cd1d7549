/*
 * Keeps a snapshot of a measurement model from before an edit and trades it with the model on
 * undo, so the same step also serves redo. The stack holds one pending step apart from the pushed
 * ones; how the edit ends decides whether it is committed, discarded or applied at once to revert.
 * m_count splits the slots: those below it hold applied edits, the one at it holds the next redo.
 * Layers move by ownership between a step and its layer list. A step must begin before the edit
 * touches the model.
 */
#include "measurement/MsrUndo.h"

#include <unordered_map>
#include <utility>

#include "base/Exceptions.h"
#include "base/text/Text.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"

namespace TqnSD {

// ---------------------------------------------------------------- MsrUndo

MsrUndo::MsrUndo(MsrDataModel& model, int32_t layerIndex, int32_t kind)
    : m_model(model)
    , m_dims(std::make_unique<MsrDimList>(model.getDimList()))
    , m_profiles(std::make_unique<MsrCtProfileList>(model.getCtProfileList()))
    , m_kind(kind)
    , m_changed(model.isChangedWithAttributes())
    , m_offDir(model.m_offDir)
    , m_interpTol(model.m_interpTol)
    , m_maxArcRad(model.m_maxArcRad)
    , m_offLimAng(model.m_offLimAng)
    , m_transferred(model.m_transferred)
    , m_curClosed(model.m_curClosed)
    , m_singlePlane(model.m_singlePlane)
    , m_project(model.m_project)
    , m_name(model.m_name)
{
    if (layerIndex < 0)
        return;
    MsrLayerList& list = model.layers();
    // For LayersAdded the index names a place not filled yet, so the list is not read here and the
    // record stays empty until undo takes the layer out.
    addLayerRecord(list, layerIndex, kind == LayersAdded ? nullptr : std::make_unique<MsrLayer>(list[layerIndex]));
}

std::unique_ptr<MsrUndo> MsrUndo::ofRange(MsrDataModel& model, int32_t first, int32_t last)
{
    auto step = std::make_unique<MsrUndo>(model);
    if (first < 0 || last < 0)
        return step;
    MsrLayerList& list = model.layers();
    const int32_t layers = list.count();
    int32_t n = last - first;
    // A range running past the end has last below first. With 6 layers, first 4 and last 1, n goes
    // from -3 to 3 and then to 4, which gives layers 4, 5, 0 and 1.
    if (n < 0)
        n += layers;
    ++n;
    // Copies are taken in list order from first; an index past the list
    // makes the list throw before the step is handed out.
    step->m_records.reserve(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) {
        // The modulo does the wrap; the test keeps an empty list from dividing by zero.
        const int32_t index = layers > 0 ? (first + k) % layers : first + k;
        step->addLayerRecord(list, index, std::make_unique<MsrLayer>(list[index]));
    }
    return step;
}

// Record order matters to undo: removed layers go back in first to last and added ones come out
// last to first, so record them in the order in which reinserting makes each index right.
void MsrUndo::addLayerRecord(MsrLayerList& list, int32_t index, std::unique_ptr<MsrLayer> layer)
{
    m_records.push_back(LayerRecord { std::move(layer), index, &list });
}

// Null for a LayersAdded record until undo has filled it. Each undo moves or exchanges the layers,
// so don't keep the pointer across one.
const MsrLayer* MsrUndo::recordedLayer(int32_t record) const
{
    if (record < 0 || record >= layerRecordCount())
        throw Ulv::IndexOutOfBoundsException("MsrUndo::recordedLayer");
    return m_records[static_cast<size_t>(record)].layer.get();
}

int32_t MsrUndo::recordedIndex(int32_t record) const
{
    if (record < 0 || record >= layerRecordCount())
        throw Ulv::IndexOutOfBoundsException("MsrUndo::recordedIndex");
    return m_records[static_cast<size_t>(record)].index;
}

// Every record is checked against the counts its list will have when the
// record's turn comes, so that an undo that cannot be applied changes
// nothing: the model and the step stay as they were and the history keeps
// its count.
void MsrUndo::checkLayerRecords() const
{
    // Records may name different lists, so a running count is kept for each list, starting from
    // its real count at first use.
    std::unordered_map<const MsrLayerList*, int32_t> counts;
    const auto countOf = [&](const MsrLayerList* list) -> int32_t& {
        auto it = counts.find(list);
        if (it == counts.end())
            it = counts.emplace(list, list->count()).first;
        return it->second;
    };
    switch (m_kind) {
    case LayersAdded:
        // Walks backwards like the apply pass. With layers added at 3 and then 4 in a list of now
        // 5, index 4 is checked against 5 and index 3 against 4.
        for (auto r = m_records.rbegin(); r != m_records.rend(); ++r) {
            if (r->layer)
                continue;
            int32_t& count = countOf(r->list);
            if (r->index < 0 || r->index >= count)
                throw Ulv::IndexOutOfBoundsException("MsrLayerList::take");
            --count;
        }
        break;
    case LayersRemoved:
        for (const LayerRecord& r : m_records) {
            if (!r.layer)
                continue;
            int32_t& count = countOf(r.list);
            // An index equal to the count is allowed here, since it appends.
            if (r.index < 0 || r.index > count)
                throw Ulv::IndexOutOfBoundsException("MsrLayerList::insert");
            ++count;
        }
        break;
    default:
        // Replacing leaves the count alone, so neither the order nor a running count matters in
        // this case.
        for (const LayerRecord& r : m_records) {
            if (r.layer && (r.index < 0 || r.index >= countOf(r.list)))
                throw Ulv::IndexOutOfBoundsException("MsrLayerList::replace");
        }
        break;
    }
}

// Must accept and skip the same records in the same order as checkLayerRecords; a change to one
// pass needs the same change in the other.
void MsrUndo::applyLayerRecords()
{
    switch (m_kind) {
    case LayersAdded:
        for (auto r = m_records.rbegin(); r != m_records.rend(); ++r) {
            if (!r->layer)
                r->layer.reset(r->list->take(r->index));
        }
        // The step now owns the layers it took out, which is the state of a removal, so the next
        // undo puts them back. The other case flips the kind the opposite way.
        m_kind = LayersRemoved;
        break;
    case LayersRemoved:
        for (LayerRecord& r : m_records) {
            if (r.layer) {
                // The record gives up ownership only after insert has returned, so it still owns
                // the layer if insert throws.
                r.list->insert(r.index, r.layer.get());
                (void)r.layer.release();
            }
        }
        m_kind = LayersAdded;
        break;
    default:
        for (LayerRecord& r : m_records) {
            if (r.layer) {
                // The layer that comes out of the list is kept in the record, ready to go back on
                // the next call.
                MsrLayer* replaced = r.list->replace(r.index, r.layer.get());
                (void)r.layer.release();
                r.layer.reset(replaced);
            }
        }
        break;
    }
}

void MsrUndo::undo()
{
    checkLayerRecords();
    // Read before anything is applied, because this flag becomes the step's own and is what the
    // opposite call restores.
    const bool modelChanged = m_model.isChanged();
    applyLayerRecords();
    swapState();
    m_model.setChanged(m_changed);
    m_changed = modelChanged;
}

void MsrUndo::swapState()
{
    // The lists change hands as pointers without copying, so a reference taken from dimensions()
    // or profiles() before the swap then refers to a list the model owns.
    MsrDimList* dims = m_dims.release();
    m_dims.reset(m_model.m_dims.release());
    m_model.m_dims.reset(dims);
    MsrCtProfileList* profiles = m_profiles.release();
    m_profiles.reset(m_model.m_ctProfiles.release());
    m_model.m_ctProfiles.reset(profiles);
    std::swap(m_offDir, m_model.m_offDir);
    std::swap(m_interpTol, m_model.m_interpTol);
    std::swap(m_maxArcRad, m_model.m_maxArcRad);
    std::swap(m_offLimAng, m_model.m_offLimAng);
    std::swap(m_transferred, m_model.m_transferred);
    std::swap(m_curClosed, m_model.m_curClosed);
    std::swap(m_singlePlane, m_model.m_singlePlane);
    std::swap(m_project, m_model.m_project);
    std::swap(m_name, m_model.m_name);
}

// ---------------------------------------------------------------- MsrUndoStack

void MsrUndoStack::beginStep(std::unique_ptr<MsrUndoable> step)
{
    m_pending = std::move(step);
}

MsrUndo* MsrUndoStack::beginStep(MsrDataModel& model, int32_t layerIndex, int32_t kind)
{
    // Dropped first so that a constructor that throws can't leave an older step pending, which a
    // later commit would push.
    m_pending.reset();
    auto step = std::make_unique<MsrUndo>(model, layerIndex, kind);
    MsrUndo* result = step.get();
    m_pending = std::move(step);
    return result;
}

MsrUndo* MsrUndoStack::beginRangeStep(MsrDataModel& model, int32_t firstLayer, int32_t lastLayer)
{
    m_pending.reset();
    std::unique_ptr<MsrUndo> step = MsrUndo::ofRange(model, firstLayer, lastLayer);
    MsrUndo* result = step.get();
    m_pending = std::move(step);
    return result;
}

int32_t MsrUndoStack::commitStep()
{
    if (!m_pending)
        return 0;
    push(std::move(m_pending));
    return m_count - 1;
}

// Moving the step to a local empties m_pending before undo runs, so the step is destroyed on
// return or throw.
void MsrUndoStack::revertStep()
{
    std::unique_ptr<MsrUndoable> step = std::move(m_pending);
    if (step)
        step->undo();
}

bool MsrUndoStack::runPending(MsrDataModel& model, const std::function<bool()>& edit)
{
    bool changed = false;
    try {
        changed = edit();
    }
    catch (...) {
        // If the revert itself throws, its exception leaves in place of the edit's.
        revertStep();
        throw;
    }
    if (!changed) {
        discardStep();
        return false;
    }
    commitStep();
    model.markChanged();
    return true;
}

bool MsrUndoStack::runStep(MsrDataModel& model, int32_t layerIndex, int32_t kind, const std::function<bool()>& edit)
{
    beginStep(model, layerIndex, kind);
    return runPending(model, edit);
}

bool MsrUndoStack::runRangeStep(
    MsrDataModel& model, int32_t firstLayer, int32_t lastLayer, const std::function<bool()>& edit)
{
    beginRangeStep(model, firstLayer, lastLayer);
    return runPending(model, edit);
}

void MsrUndoStack::push(std::unique_ptr<MsrUndoable> step)
{
    if (!step)
        return;
    // A new edit ends the redo branch. With 5 steps of which 2 are undone, m_count is 3, slots 3
    // and 4 are emptied and the new step goes to slot 3.
    for (int32_t i = m_count; i < Capacity; ++i)
        m_steps[static_cast<size_t>(i)].reset();
    // Slots 1 to 49 move down by one, the count drops to 49 and the new step takes slot 49.
    if (m_count == Capacity) {
        m_steps[0].reset();
        for (int32_t i = 1; i < Capacity; ++i)
            m_steps[static_cast<size_t>(i - 1)] = std::move(m_steps[static_cast<size_t>(i)]);
        m_count = Capacity - 1;
    }
    m_steps[static_cast<size_t>(m_count)] = std::move(step);
    ++m_count;
}

void MsrUndoStack::clear()
{
    m_pending.reset();
    for (auto& s : m_steps)
        s.reset();
    m_count = 0;
}

bool MsrUndoStack::undo()
{
    if (m_count == 0)
        return false;
    m_pending.reset();
    MsrUndoable* step = m_steps[static_cast<size_t>(m_count - 1)].get();
    if (step != nullptr)
        step->undo();
    // The undone step stays in its slot, now the one at m_count, where redo finds it.
    --m_count;
    return true;
}

bool MsrUndoStack::redo()
{
    if (!canRedo())
        return false;
    m_pending.reset();
    // The same call as in undo, since a step exchanges state both ways; the count rises only once
    // it has succeeded.
    m_steps[static_cast<size_t>(m_count)]->undo();
    ++m_count;
    return true;
}

const MsrUndoable* MsrUndoStack::stepAt(int32_t slot) const
{
    if (slot < 0 || slot >= Capacity)
        return nullptr;
    return m_steps[static_cast<size_t>(slot)].get();
}

} // namespace TqnSD
