#pragma once
// The owner of the nesting the Nest module edits: the undo history of whole snapshots, the
// selection (items, one slab, the current design) and the statuses of the nesting's slabs.
//
// Every change goes through an operation here, which applies the document operations to the
// current snapshot, adjusts the selection and emits what changed. No operation records an
// undo step by itself: an editing caller calls pushSnapshot right before the operation that
// changes the nesting, so that one use of a tool or dialog is one step.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QtCore/QObject>

#include "base/SnapshotHistory.h"
#include "sketch/CustomItem.h"
#include "workshop/nesting/model/Nesting.h"
#include "workshop/slabs/db/SlabFields.h"

namespace NestingModule {

// What the undo history holds: the nesting and the custom items that travel with it (the
// list is replaced, never changed in place, so snapshots share it).
struct NestingSnapshot {
    Tqn::Nesting nesting;
    std::shared_ptr<const std::vector<Tqn::CustomItem>> customItems
        = std::make_shared<const std::vector<Tqn::CustomItem>>();
};

// A piece as the add-piece dialog and the import table hand it over.
struct PieceEntry {
    Tqn::NestingItemShapePtr shape;
    Tqn::NestingCuttingAreaPtr cuttingArea;
};

// The counts of one slab and where they came from.
struct SlabStatusEntry {
    enum Source : int32_t {
        // No slab folder open, the slab is not in it, or its file is missing.
        Unknown = 0,
        // The slab file gave no counts: these are the local cache's.
        FromCache = 1,
        // Read from the slab folder, and above zero in sum.
        FromFolder = 2,
    };
    int32_t available = 0;
    int32_t reserved = 0;
    int32_t sold = 0;
    int32_t source = Unknown;

    int64_t sum() const { return int64_t(available) + reserved + sold; }
    bool operator==(const SlabStatusEntry& other) const = default;
};

// How the controller reaches the slab database, bound by the module layer: what the slab
// folder answers for a slab (its counts, that it is deleted, or nothing: no database open or a
// slab of another list) and the counts its local cache holds. Empty functions stand for no
// database.
struct SlabStatusSource {
    std::function<SlabInventoryModule::SlabFolderStatus(const Tqn::LibraryId&)> folderStatus;
    std::function<Tqn::SlabStatus(const Tqn::LibraryId&)> cachedCounts;
};

// What refreshSlabStatuses reports per slab, for the frame's warning.
enum class SlabStatusChange : int32_t {
    CannotRead = 0,
    Deleted = 1,
    NoLongerAvailable = 2,
    Unremarkable = 3,
};

class NestingController : public QObject {
    Q_OBJECT

public:
    explicit NestingController(std::function<void()> undoStateChanged = {}, SlabStatusSource statuses = {});
    ~NestingController() override;

    // ---- reading
    const NestingSnapshot& currentSnapshot() const { return m_history.current(); }
    const Tqn::Nesting& currentNesting() const { return m_history.current().nesting; }
    const std::vector<Tqn::CustomItem>& customItems() const { return *m_history.current().customItems; }
    bool isItemSelected(int32_t index) const { return m_selectedItems.count(index) != 0; }
    const std::set<int32_t>& selectedItems() const { return m_selectedItems; }
    int32_t selectedSlabIndex() const { return m_selectedSlab; }
    int32_t currentDesignIndex() const { return m_currentDesign; }
    // The cached entry of a slab; the all-zero one for a slab never asked about.
    SlabStatusEntry slabStatus(const Tqn::LibraryId& id) const;

    // ---- the undo position
    uint64_t currentIndex() const { return m_history.currentIndex(); }
    uint64_t snapshotCount() const { return m_history.size(); }
    // -1 when the saved snapshot is gone.
    int64_t savedIndex() const;
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    bool isModified() const { return m_history.isModified(); }
    void markSaved() { m_history.markSaved(); }

    // ---- history
    void pushSnapshot();
    void undo();
    void redo();
    // A nesting read from a file becomes the only snapshot, counting as saved.
    void setNesting(Tqn::Nesting nesting);
    // A new nesting of the pieces and slabs of a file of another kind, as the only snapshot.
    void createNesting(
        Tqn::NestingInputFilePtr file, const std::vector<PieceEntry>& pieces, const std::vector<Tqn::Slab>& slabs);

    // ---- selection
    void clearSelection();
    void selectSlab(int32_t index);
    void selectItem(int32_t index);
    void toggleItemSelection(int32_t index);
    // The only selected item; -1 for none or several.
    int32_t selectedItemIndex() const;
    void setCurrentDesignIndex(int32_t index);

    // ---- editing
    void addSlab(const Tqn::Slab& slab);
    void replaceSlab(const Tqn::Slab& slab, int32_t index);
    void removeSlab(int32_t index);
    void addItems(Tqn::NestingInputFilePtr file, const std::vector<PieceEntry>& pieces);
    // The pieces of drawings as the drawings now hold them: each item of replaced takes its
    // piece where it lies (its slab found again), the items of removed go, and the pieces of
    // added are added for their input file as addItems adds them.
    void retakePieces(const std::vector<std::pair<int32_t, PieceEntry>>& replaced, const std::set<int32_t>& removed,
        const std::vector<std::pair<Tqn::NestingInputFilePtr, std::vector<PieceEntry>>>& added);
    void removeSelectedItems();
    void removeDesign(int32_t index);
    void removeInputFile(const Tqn::NestingInputFilePtr& file);
    // Every selected item's transformation becomes t after its own.
    void transformSelectedItems(const Tqn::Transformation2D& t);
    void setItemTransformation(int32_t index, const Tqn::Transformation2D& t);
    void setItemCuttingArea(int32_t index, Tqn::NestingCuttingAreaPtr area);
    void editDesign(int32_t index, const std::string& name, std::vector<Tqn::NestingInputFilePtr> files);
    // Where an item lies in its design's layout; the nesting plane is left as it is.
    void setItemDesignPlacement(int32_t index, Tqn::Point2D translation, double rotationAngle);
    // Only the name changes: the selection and the view stay as they are.
    void renameDesign(int32_t index, const std::string& name);
    void setCustomItems(std::vector<Tqn::CustomItem> items);
    // The pieces of the current snapshot that hold the first record of a pair take the second,
    // without an undo step: a library refresh replaced records of equal tools.
    void replaceCuttingOperations(
        const std::vector<std::pair<Tqn::CuttingOperationPtr, Tqn::CuttingOperationPtr>>& pairs);

    // The input files a rename moved (the function answers a file's new path, none for a file
    // it did not move) name their new place in every snapshot: the files were renamed, the
    // nesting was not edited, so no undo brings the old names back and the saved snapshot stays
    // the saved one. True when any file moved; the nesting's file then names the old places.
    bool followRenamedFiles(const std::function<std::optional<std::string>(const std::string&)>& moved);

    // ---- slab statuses
    // What each slab of the nesting is now: deleted, unreadable, sold out (no piece available
    // or reserved), all its pieces reserved since a look that found one free (elsewhere, for
    // another job), or unremarkable; each is said at every refresh while it is so. A slab all of
    // whose pieces were reserved when it was added, opened or edited here holds a reservation
    // for this job and is unremarkable.
    std::vector<SlabStatusChange> refreshSlabStatuses();
    void refreshSlabStatus(const Tqn::LibraryId& id);
    // Counts just read from (or written to) the slab's file; emits nothing, so that one
    // announcement can follow several changes.
    void setSlabStatus(const Tqn::LibraryId& id, const Tqn::SlabStatus& counts);

signals:
    void resetNesting();
    void repaintView();
    void updateView();
    void currentDesignIndexChanged(int index);
    void updateSelection();
    void updateSlabs();
    void updateSlabStatuses();
    void updateItems();
    void updateProperties();
    void updateDesigns();
    void resetEditState();

private:
    Tqn::Nesting& nesting() { return m_history.currentForCheckpoint().nesting; }
    void clearSelectionQuietly();
    void restoreSnapshot(const NestingSnapshot& now, const NestingSnapshot& before);
    void installFresh(Tqn::Nesting nesting);
    void emitReset();
    // The shape a piece is nested as: its contours merged into one outline.
    static Tqn::NestingItemShapePtr nestedShape(const PieceEntry& piece);
    // addItems without the selection and the signals.
    void insertItems(Tqn::NestingInputFilePtr file, const std::vector<PieceEntry>& pieces);
    // refreshSlabStatus, answering whether the folder says the slab is deleted.
    bool readSlabStatusEntry(const Tqn::LibraryId& id);

    Tqn::SnapshotHistory<NestingSnapshot> m_history;
    SlabStatusSource m_statuses;
    std::set<int32_t> m_selectedItems;
    int32_t m_selectedSlab = -1;
    int32_t m_currentDesign = -1;
    std::map<Tqn::LibraryId, SlabStatusEntry> m_statusCache;
    // The slabs refreshSlabStatuses said were reserved elsewhere, while none of their pieces
    // is available.
    std::set<Tqn::LibraryId> m_saidUnavailable;
};

} // namespace NestingModule
