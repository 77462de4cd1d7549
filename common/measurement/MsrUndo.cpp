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

MsrUndo::MsrUndo(MsrDataModel& model)
    : m_model(model)
    , m_dims(std::make_unique<MsrDimList>(model.getDimList()))
    , m_profiles(std::make_unique<MsrCtProfileList>(model.getCtProfileList()))
    , m_changed((model.attrList() && model.attrList()->isChanged()) || model.isChanged())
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
}

void MsrUndo::addLayerRecord(MsrLayerList& list, int32_t index, std::unique_ptr<MsrLayer> layer)
{
    m_records.push_back(LayerRecord { std::move(layer), index, &list });
}

const MsrLayer* MsrUndo::recordedLayer(int32_t record) const
{
    if (record < 0 || record >= layerRecordCount())
        throw Ulv::IndexOutOfBoundsException("MsrUndo::recordedLayer");
    return m_records[static_cast<size_t>(record)].layer.get();
}

// Every record is checked against the counts its list will have when the
// record's turn comes, so that an undo that cannot be applied changes
// nothing: the model and the step stay as they were and the history keeps
// its count.
void MsrUndo::checkLayerRecords() const
{
    std::unordered_map<const MsrLayerList*, int32_t> counts;
    const auto countOf = [&](const MsrLayerList* list) -> int32_t& {
        auto it = counts.find(list);
        if (it == counts.end())
            it = counts.emplace(list, list->count()).first;
        return it->second;
    };
    switch (m_kind) {
    case LayersAdded:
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
            if (r.index < 0 || r.index > count)
                throw Ulv::IndexOutOfBoundsException("MsrLayerList::insert");
            ++count;
        }
        break;
    default:
        for (const LayerRecord& r : m_records) {
            if (r.layer && (r.index < 0 || r.index >= countOf(r.list)))
                throw Ulv::IndexOutOfBoundsException("MsrLayerList::replace");
        }
        break;
    }
}

void MsrUndo::applyLayerRecords()
{
    switch (m_kind) {
    case LayersAdded:
        for (auto r = m_records.rbegin(); r != m_records.rend(); ++r) {
            if (!r->layer)
                r->layer.reset(r->list->take(r->index));
        }
        m_kind = LayersRemoved;
        break;
    case LayersRemoved:
        for (LayerRecord& r : m_records) {
            if (r.layer) {
                r.list->insert(r.index, r.layer.get());
                (void)r.layer.release();
            }
        }
        m_kind = LayersAdded;
        break;
    default:
        for (LayerRecord& r : m_records) {
            if (r.layer) {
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
    const bool modelChanged = m_model.isChanged();
    applyLayerRecords();
    swapState();
    m_model.setChanged(m_changed);
    m_changed = modelChanged;
}

void MsrUndo::swapState()
{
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

void MsrUndoStack::beginStep(MsrDataModel& model)
{
    m_pending.reset();
    m_pending = std::make_unique<MsrUndo>(model);
}

bool MsrUndoStack::pushPending()
{
    if (!m_pending)
        return false;
    push(std::move(m_pending));
    return true;
}

void MsrUndoStack::push(std::unique_ptr<MsrUndoable> step)
{
    if (!step)
        return;
    for (int32_t i = m_count; i < Capacity; ++i)
        m_steps[static_cast<size_t>(i)].reset();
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
    --m_count;
    return true;
}

bool MsrUndoStack::redo()
{
    if (!canRedo())
        return false;
    m_pending.reset();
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
