#pragma once

// The undo history of a measurement: at most 50 steps. An edit begins a step
// (a snapshot of what edits change), changes the model and pushes the step;
// undoing a step exchanges its snapshot with the model, so that undoing it a
// second time redoes the edit.

#include <array>
#include <cstdint>
#include <functional>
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

    // Takes the snapshot and, for layerIndex >= 0, records that layer: a
    // copy of it, or nothing for LayersAdded (the edit is about to add it).
    // IllegalStateException "MsrDimList::MsrDimList copy" when the model's
    // dimension list has dimensions but no model; the layer list's
    // IndexOutOfBoundsException for a layer that is not there.
    explicit MsrUndo(MsrDataModel& model, int32_t layerIndex = -1, int32_t kind = LayersChanged);
    // The range form, always LayersChanged: copies of the layers from first
    // to last, wrapping past the end of the list when last < first; no layer
    // when either index is negative.
    static std::unique_ptr<MsrUndo> ofRange(MsrDataModel& model, int32_t first, int32_t last);
    MsrUndo(const MsrUndo&) = delete;
    MsrUndo& operator=(const MsrUndo&) = delete;

    // Applies the step; a second call reverts the first. An index that no
    // longer fits its layer list throws IndexOutOfBoundsException naming the
    // list operation before anything is changed.
    void undo() override;
    // Exchanges the snapshot with the model.
    void swapState();

    int32_t kind() const { return m_kind; }
    bool changed() const { return m_changed; }
    // Records a further layer (owned, or null) at index of list.
    void addLayerRecord(MsrLayerList& list, int32_t index, std::unique_ptr<MsrLayer> layer);
    int32_t layerRecordCount() const { return static_cast<int32_t>(m_records.size()); }
    const MsrLayer* recordedLayer(int32_t record) const;
    int32_t recordedIndex(int32_t record) const;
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

    // Makes a command's own step the pending one; an older pending step is
    // deleted.
    void beginStep(std::unique_ptr<MsrUndoable> step);
    // Deletes the pending step, then makes a snapshot of model (see MsrUndo)
    // the pending step and returns it. When the snapshot fails nothing is
    // pending and the exception passes on.
    MsrUndo* beginStep(MsrDataModel& model, int32_t layerIndex, int32_t kind);
    MsrUndo* beginRangeStep(MsrDataModel& model, int32_t firstLayer, int32_t lastLayer);
    MsrUndoable* pending() const { return m_pending.get(); }
    // Pushes the pending step and returns its slot; 0 without one.
    int32_t commitStep();
    // Deletes the pending step unapplied (the edit changed nothing).
    void discardStep() { m_pending.reset(); }
    // Applies the pending step to the model, putting it back as it was at
    // the snapshot, and deletes it; the history is not touched. The step is
    // gone even when its undo throws; the exception passes on.
    void revertStep();
    // One edit inside a step: begins it, runs edit, commits and marks the
    // model changed when edit returns true, discards when it returns false,
    // and reverts when it throws (the exception passes on), so that a
    // half-done edit leaves the model as it was and the history unchanged.
    bool runStep(MsrDataModel& model, int32_t layerIndex, int32_t kind, const std::function<bool()>& edit);
    bool runRangeStep(MsrDataModel& model, int32_t firstLayer, int32_t lastLayer, const std::function<bool()>& edit);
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
    bool runPending(MsrDataModel& model, const std::function<bool()>& edit);

    std::array<std::unique_ptr<MsrUndoable>, Capacity> m_steps {};
    int32_t m_count = 0;
    std::unique_ptr<MsrUndoable> m_pending;
};

} // namespace TqnSD
