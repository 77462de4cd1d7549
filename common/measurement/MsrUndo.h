#pragma once

// The undo history of a measurement: at most 50 steps. An edit begins a step
// (a snapshot of what edits change), changes the model and pushes the step;
// undoing a step exchanges its snapshot with the model, so that undoing it a
// second time redoes the edit.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/persistence/Owned.h"

namespace TqnSD {

class MsrCtProfileList;
class MsrDataModel;
class MsrDimList;
class MsrLayer;
class MsrLayerList;

class MsrUndoable {
public:
    virtual ~MsrUndoable() = default;
    // Exchanges the step's state with the model's; a second call reverts the first.
    virtual void undo() = 0;

protected:
    MsrUndoable() = default;
    MsrUndoable(const MsrUndoable&) = default;
    MsrUndoable& operator=(const MsrUndoable&) = default;
};

// One step of a measurement's history: a snapshot of what edits change (the
// dimension list, the countertop profiles and a few settings), and layers
// recorded by editing code that adds, removes or changes whole layers.
class MsrUndo final : public MsrUndoable {
public:
    // What undo does with the recorded layers.
    enum Kind : int32_t {
        LayersAdded = 0, // the edit added them: undo takes them out
        LayersRemoved = 1, // the edit removed them: undo puts them back
        LayersChanged = 2, // undo exchanges them with the list's
    };

    // Takes the snapshot. IllegalStateException "MsrDimList::MsrDimList copy"
    // when the model's dimension list has dimensions but no model.
    explicit MsrUndo(MsrDataModel& model);
    MsrUndo(const MsrUndo&) = delete;
    MsrUndo& operator=(const MsrUndo&) = delete;

    // Applies the step; a second call reverts the first. An index that no
    // longer fits its layer list throws IndexOutOfBoundsException naming the
    // list operation before anything is changed.
    void undo() override;
    // Exchanges the snapshot with the model.
    void swapState();

    int32_t kind() const { return m_kind; }
    void setKind(int32_t kind) { m_kind = kind; }
    bool changed() const { return m_changed; }
    // Records a layer (owned, or null) at index of list.
    void addLayerRecord(MsrLayerList& list, int32_t index, std::unique_ptr<MsrLayer> layer);
    int32_t layerRecordCount() const { return static_cast<int32_t>(m_records.size()); }
    const MsrLayer* recordedLayer(int32_t record) const;
    const MsrDimList& dimensions() const { return *m_dims; }
    const MsrCtProfileList& profiles() const { return *m_profiles; }

private:
    struct LayerRecord {
        std::unique_ptr<MsrLayer> layer;
        int32_t index = 0;
        MsrLayerList* list = nullptr;
    };

    void checkLayerRecords() const;
    void applyLayerRecords();

    MsrDataModel& m_model;
    std::vector<LayerRecord> m_records;
    std::unique_ptr<MsrDimList> m_dims;
    std::unique_ptr<MsrCtProfileList> m_profiles;
    int32_t m_kind = LayersChanged;
    bool m_changed = false;
    int32_t m_offDir = 0;
    double m_interpTol = 0.0;
    double m_maxArcRad = 0.0;
    double m_offLimAng = 0.0;
    bool m_transferred = false;
    bool m_curClosed = false;
    bool m_singlePlane = false;
    Ulv::OwnedText m_project;
    Ulv::OwnedText m_name;
};

class MsrUndoStack {
public:
    static constexpr int32_t Capacity = 50;

    MsrUndoStack() = default;
    MsrUndoStack(const MsrUndoStack&) = delete;
    MsrUndoStack& operator=(const MsrUndoStack&) = delete;
    ~MsrUndoStack() = default;

    // Replaces the pending step (the snapshot an edit takes before it changes
    // anything); the old pending step is deleted.
    void beginStep(std::unique_ptr<MsrUndoable> step);
    // Deletes the pending step, then makes a snapshot of model the pending
    // step (none when the snapshot fails; the exception passes on).
    void beginStep(MsrDataModel& model);
    MsrUndoable* pending() const { return m_pending.get(); }
    // Pushes the pending step, if any; false when there is none.
    bool pushPending();
    // Deletes the pending step (an edit that gave up without a change).
    void dropPending() { m_pending.reset(); }
    // Drops the redo steps, then the oldest step when the history is full.
    void push(std::unique_ptr<MsrUndoable> step);
    void clear();

    bool canUndo() const { return m_count > 0; }
    bool canRedo() const { return m_count < Capacity && m_steps[static_cast<size_t>(m_count)] != nullptr; }
    // Nothing when unavailable. A step whose undo throws stays where it was,
    // so that the count always matches the steps applied; the exception passes on.
    bool undo();
    bool redo();

    int32_t count() const { return m_count; }
    const MsrUndoable* stepAt(int32_t slot) const;

private:
    std::array<std::unique_ptr<MsrUndoable>, Capacity> m_steps {};
    int32_t m_count = 0;
    std::unique_ptr<MsrUndoable> m_pending;
};

} // namespace TqnSD
