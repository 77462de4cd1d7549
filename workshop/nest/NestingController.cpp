/*
 * Holds the nesting being edited in a history of snapshots and tells the views what changed. An
 * edit changes the current snapshot through nesting(), puts the selection and current design right
 * and then emits its signals; it takes no snapshot itself, so a caller that wants an undo step
 * calls pushSnapshot first. Undo and redo compare the two snapshots by the identity of their
 * records to decide what to announce and select. Slab statuses stay outside the history: they are
 * read through the callbacks in m_statuses and kept by slab id, so undo does not bring old counts
 * back.
 */
#include "workshop/nest/NestingController.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace NestingModule {

namespace {

// How the records of two snapshots differ, by identity: the same records (Same), the same
// records but not as many (Reordered), one record the old snapshot does not hold (OneNew,
// with its index) or more (SeveralNew).
struct RecordChange {
    // Recounted means that nothing is new but the number differs, as when a record has gone.
    enum Kind { Same = 0, OneNew = 1, SeveralNew = 2, Recounted = 3 };
    Kind kind = Same;
    // Set for OneNew only, and -1 otherwise.
    int32_t index = -1;
};

// Records are told apart by address, not by content. Against an old {A, B}, a new {A, B, C} gives
// OneNew with index 2, {A} gives Recounted and {C, D} gives SeveralNew; {B, A} still counts as
// Same.
template <class Holder> RecordChange compareRecords(const std::vector<Holder>& now, const std::vector<Holder>& before)
{
    std::unordered_set<const void*> old;
    old.reserve(before.size());
    for (const Holder& h : before)
        old.insert(h.get());
    int missing = 0;
    int32_t index = -1;
    for (size_t i = 0; i < now.size(); ++i) {
        if (old.count(now[i].get()) == 0) {
            ++missing;
            index = static_cast<int32_t>(i);
        }
    }
    if (missing == 0)
        return { now.size() == before.size() ? RecordChange::Same : RecordChange::Recounted, -1 };
    if (missing == 1)
        return { RecordChange::OneNew, index };
    return { RecordChange::SeveralNew, -1 };
}

bool sameDesigns(const Tqn::Nesting& a, const Tqn::Nesting& b)
{
    // The form with both end iterators also answers false when the numbers of designs differ; the
    // order of the designs counts.
    return std::equal(a.designs.begin(), a.designs.end(), b.designs.begin(), b.designs.end(),
        [](const Tqn::Nesting::DesignHolder& x, const Tqn::Nesting::DesignHolder& y) { return x.sameObject(y); });
}

int32_t designCount(const Tqn::Nesting& n)
{
    return static_cast<int32_t>(n.designs.size());
}

// What the frame's message tells of a nesting: whether anything overlaps, and whether every
// piece lies on a slab.
struct NestingProperties {
    bool overlaps = false;
    bool allOnSlabs = true;

    explicit NestingProperties(const Tqn::Nesting& n)
        : overlaps(n.hasOverlaps())
        , allOnSlabs(n.allItemsOnSlabs())
    {
    }
    bool operator==(const NestingProperties&) const = default;
};

} // namespace

NestingController::NestingController(std::function<void()> undoStateChanged, SlabStatusSource statuses)
    : m_statuses(std::move(statuses))
{
    m_history.changed = std::move(undoStateChanged);
}

NestingController::~NestingController() = default;

// An id that was never looked up gives a default entry, and the answer is a copy, so it stays as
// it was when the cache is read anew.
SlabStatusEntry NestingController::slabStatus(const Tqn::LibraryId& id) const
{
    const auto it = m_statusCache.find(id);
    return it == m_statusCache.end() ? SlabStatusEntry() : it->second;
}

int64_t NestingController::savedIndex() const
{
    const uint64_t saved = m_history.savedIndex();
    // The history's marker for no saved snapshot becomes -1, so callers need not know kNone.
    return saved == Tqn::SnapshotHistory<NestingSnapshot>::kNone ? -1 : static_cast<int64_t>(saved);
}

// ---- history

void NestingController::pushSnapshot()
{
    m_history.checkpoint();
}

void NestingController::undo()
{
    // A copy, since undo changes what current() returns. It also keeps the old records alive, so
    // that no new record can take an old address while the two are compared.
    const NestingSnapshot before = m_history.current();
    m_history.undo();
    restoreSnapshot(m_history.current(), before);
}

void NestingController::redo()
{
    const NestingSnapshot before = m_history.current();
    m_history.redo();
    restoreSnapshot(m_history.current(), before);
}

// Called once the history has moved, so currentNesting() is already the restored one. The signals
// for slabs and pieces go out only on a difference, those for the view and the edit state in any
// case. The selection comes last, because the old indices may name other pieces in the restored
// snapshot.
void NestingController::restoreSnapshot(const NestingSnapshot& now, const NestingSnapshot& before)
{
    const RecordChange slabs = compareRecords(now.nesting.slabs, before.nesting.slabs);
    const RecordChange items = compareRecords(now.nesting.items, before.nesting.items);
    if (slabs.kind != RecordChange::Same)
        emit updateSlabs();
    if (items.kind != RecordChange::Same)
        emit updateItems();
    if (now.nesting.hasOverlaps() != before.nesting.hasOverlaps()
        || now.nesting.allItemsOnSlabs() != before.nesting.allItemsOnSlabs())
        emit updateProperties();
    if (!sameDesigns(now.nesting, before.nesting)) {
        // The current design follows its record when the other snapshot still holds it.
        if (m_currentDesign >= 0 && m_currentDesign < designCount(before.nesting)) {
            const auto& named = before.nesting.designs[static_cast<size_t>(m_currentDesign)];
            const auto& designs = now.nesting.designs;
            const auto found = std::find_if(designs.begin(), designs.end(),
                [&](const Tqn::Nesting::DesignHolder& d) { return d.sameObject(named); });
            if (found != designs.end())
                m_currentDesign = static_cast<int32_t>(found - designs.begin());
        }
        const int32_t count = designCount(now.nesting);
        // The clamp also brings in -1 and the index one past the end that selectItem may have
        // left. With two designs, 2 becomes 1 and -1 becomes 0.
        m_currentDesign = count == 0 ? -1 : std::clamp(m_currentDesign, 0, count - 1);
        emit updateDesigns();
    }
    emit updateView();
    emit resetEditState();
    // A single new slab is selected, and a single new piece only if the slabs are the same;
    // anything else leaves nothing selected.
    if (slabs.kind == RecordChange::OneNew) {
        m_selectedItems.clear();
        m_selectedSlab = slabs.index;
        emit updateSelection();
    }
    else if (slabs.kind == RecordChange::Same && items.kind == RecordChange::OneNew) {
        selectItem(items.index);
    }
    else {
        clearSelection();
    }
}

// Starts the history over from this content, with custom items left at their default; the caller
// announces the change through emitReset.
void NestingController::installFresh(Tqn::Nesting content)
{
    NestingSnapshot snapshot;
    snapshot.nesting = std::move(content);
    m_history.reset(std::move(snapshot));
}

void NestingController::emitReset()
{
    emit resetNesting();
    emit updateSlabs();
    emit updateItems();
    emit updateProperties();
    emit updateDesigns();
    emit updateView();
    emit resetEditState();
}

void NestingController::setNesting(Tqn::Nesting content)
{
    // Clears the selection while the old nesting is still in place, as its indices mean nothing in
    // the new one. The first design is then set without currentDesignIndexChanged and made known
    // by updateDesigns in emitReset.
    setCurrentDesignIndex(-1);
    if (!content.designs.empty())
        m_currentDesign = 0;
    m_statusCache.clear();
    m_saidUnavailable.clear();
    // The statuses are read before the content is moved into the history, since its slab list
    // cannot be relied on afterwards. These readings are the first look that refreshSlabStatuses
    // compares with.
    for (const Tqn::Nesting::SlabHolder& slab : content.slabs) {
        if (slab->slab)
            refreshSlabStatus(slab->slab->id);
    }
    installFresh(std::move(content));
    emitReset();
}

void NestingController::createNesting(
    Tqn::NestingInputFilePtr file, const std::vector<PieceEntry>& pieces, const std::vector<Tqn::Slab>& slabs)
{
    setCurrentDesignIndex(-1);
    {
        // Adding slabs and pieces emits signals for each call; they are blocked here, and
        // emitReset sends one full round after the blocker has gone out of scope.
        const QSignalBlocker quiet(this);
        installFresh(Tqn::Nesting());
        m_statusCache.clear();
        m_saidUnavailable.clear();
        for (const Tqn::Slab& slab : slabs)
            addSlab(slab);
        addItems(std::move(file), pieces);
    }
    emitReset();
}

// ---- selection

void NestingController::clearSelectionQuietly()
{
    // Here and in the other selection methods, pieces and a slab are not selected together:
    // whichever is set, the other is cleared.
    m_selectedItems.clear();
    m_selectedSlab = -1;
}

void NestingController::clearSelection()
{
    clearSelectionQuietly();
    emit updateSelection();
}

void NestingController::selectSlab(int32_t index)
{
    m_selectedItems.clear();
    m_selectedSlab = index;
    emit updateSelection();
}

// Selecting a piece also makes the design that lists its file the current one. When no design
// lists the file, or the index names no piece, the current design becomes the number of designs,
// one past the last.
void NestingController::selectItem(int32_t index)
{
    clearSelectionQuietly();
    m_selectedItems.insert(index);
    const Tqn::Nesting& n = currentNesting();
    int32_t design = designCount(n);
    if (index >= 0 && static_cast<size_t>(index) < n.items.size()) {
        const Tqn::NestingInputFilePtr& file = n.items[static_cast<size_t>(index)]->file;
        const auto found = std::find_if(
            n.designs.begin(), n.designs.end(), [&](const Tqn::Nesting::DesignHolder& d) { return d->lists(file); });
        design = static_cast<int32_t>(found - n.designs.begin());
    }
    if (design != m_currentDesign) {
        m_currentDesign = design;
        emit currentDesignIndexChanged(design);
    }
    emit updateSelection();
}

void NestingController::toggleItemSelection(int32_t index)
{
    m_selectedSlab = -1;
    // erase returns 0 when the piece was not selected, and only then is it added. The current
    // design is left alone.
    if (m_selectedItems.erase(index) == 0)
        m_selectedItems.insert(index);
    emit updateSelection();
}

int32_t NestingController::selectedItemIndex() const
{
    return m_selectedItems.size() == 1 ? *m_selectedItems.begin() : -1;
}

// Emits both signals even when the index is the one already set, and drops any selection.
void NestingController::setCurrentDesignIndex(int32_t index)
{
    clearSelectionQuietly();
    m_currentDesign = index;
    emit currentDesignIndexChanged(index);
    emit updateSelection();
}

// ---- editing

void NestingController::addSlab(const Tqn::Slab& slab)
{
    // A new slab takes the pieces lying where it goes, and a changed one may now hold or
    // lose pieces: the frame's message follows.
    const NestingProperties before(currentNesting());
    clearSelectionQuietly();
    nesting().addSlab(slab);
    refreshSlabStatus(slab.id);
    emit updateSelection();
    emit updateSlabs();
    if (NestingProperties(currentNesting()) != before)
        emit updateProperties();
}

void NestingController::replaceSlab(const Tqn::Slab& slab, int32_t index)
{
    // Both properties are taken before the change and compared after it, so updateProperties goes
    // out only when an answer has flipped.
    const NestingProperties before(currentNesting());
    clearSelectionQuietly();
    Tqn::Nesting& n = nesting();
    n.replaceSlab(index, slab);
    // The status is read from the slab as it now stands in the nesting, and only if the index
    // names one that has a record.
    if (index >= 0 && static_cast<size_t>(index) < n.slabs.size() && n.slabs[static_cast<size_t>(index)]->slab)
        refreshSlabStatus(n.slabs[static_cast<size_t>(index)]->slab->id);
    emit updateSelection();
    emit updateSlabs();
    if (NestingProperties(currentNesting()) != before)
        emit updateProperties();
}

void NestingController::removeSlab(int32_t index)
{
    const NestingProperties before(currentNesting());
    clearSelectionQuietly();
    Tqn::Nesting& n = nesting();
    // The pieces are gathered by their slabIndex first and placed anew while the slab is still
    // there, because its removal may change what the index stands for.
    std::vector<int32_t> onSlab;
    for (size_t i = 0; i < n.items.size(); ++i) {
        if (n.items[i]->slabIndex == index)
            onSlab.push_back(static_cast<int32_t>(i));
    }
    if (!onSlab.empty())
        n.placeItems(onSlab);
    n.removeSlab(index);
    emit updateSelection();
    emit updateSlabs();
    if (NestingProperties(n) != before)
        emit updateProperties();
}

Tqn::NestingItemShapePtr NestingController::nestedShape(const PieceEntry& piece)
{
    // A piece is nested as one outline: its contours joined where they meet.
    const std::string mergedName = "merged contour";
    Tqn::Sketch sketch = piece.shape->sketch();
    sketch.mergeContours(&mergedName);
    return std::make_shared<const Tqn::NestingItemShape>(
        piece.shape->name(), std::move(sketch), piece.shape->solidInfo());
}

void NestingController::insertItems(Tqn::NestingInputFilePtr file, const std::vector<PieceEntry>& pieces)
{
    // Files are matched by path here but by pointer when a file or design is removed. Reusing the
    // listed record makes pieces added later go together with those already there.
    Tqn::Nesting& n = nesting();
    // A file the nesting already lists by path keeps its record, so that its pieces stay in
    // their design.
    for (const Tqn::Nesting::DesignHolder& design : n.designs) {
        const auto same = std::find_if(design->files.begin(), design->files.end(),
            [&](const Tqn::NestingInputFilePtr& f) { return f && file && f->path == file->path; });
        if (same != design->files.end()) {
            file = *same;
            break;
        }
    }
    // The indices are noted before each piece is appended, so two pieces added to five get 5 and
    // 6; they are then placed together in one call.
    std::vector<int32_t> added;
    for (const PieceEntry& piece : pieces) {
        added.push_back(static_cast<int32_t>(n.items.size()));
        n.addItem(file, nestedShape(piece), piece.cuttingArea);
    }
    if (!added.empty())
        n.placeItems(added);
    // Nothing added to a nesting without designs leaves no design to name.
    if (m_currentDesign < 0 && !n.designs.empty())
        m_currentDesign = 0;
}

void NestingController::addItems(Tqn::NestingInputFilePtr file, const std::vector<PieceEntry>& pieces)
{
    // Taken before the pieces go in; clearing the selection does not alter it.
    const NestingProperties before(currentNesting());
    clearSelection();
    insertItems(std::move(file), pieces);
    emit updateItems();
    // New pieces lie beside the slabs until they are placed: the frame says so.
    if (NestingProperties(currentNesting()) != before)
        emit updateProperties();
    emit updateDesigns();
}

// The indices in replaced and removed both refer to the list as it is on entry. So pieces are
// replaced first, which shifts nothing, then removed, and new ones are appended last. An entry
// with a bad index or without a shape is skipped.
void NestingController::retakePieces(const std::vector<std::pair<int32_t, PieceEntry>>& replaced,
    const std::set<int32_t>& removed,
    const std::vector<std::pair<Tqn::NestingInputFilePtr, std::vector<PieceEntry>>>& added)
{
    clearSelection();
    Tqn::Nesting& n = nesting();
    for (const auto& [index, piece] : replaced) {
        if (index < 0 || static_cast<size_t>(index) >= n.items.size() || !piece.shape)
            continue;
        Tqn::NestingItem& item = n.items[static_cast<size_t>(index)].write();
        // The piece keeps its transformation, but its new shape may fit the slabs differently, so
        // the slab index and the overlaps are worked out again, in that order after the shape.
        item.shape = nestedShape(piece);
        item.cuttingArea = piece.cuttingArea;
        item.slabIndex = n.slabIndexOf(item);
        n.updateItemOverlaps(index);
    }
    if (!removed.empty())
        n.removeItems([&removed](int32_t i) { return removed.count(i) != 0; });
    // Keeps the current design within range: index 2 with two designs left becomes 1, and with
    // none left -1.
    m_currentDesign = std::min(m_currentDesign, designCount(n) - 1);
    for (const auto& [file, pieces] : added)
        if (!pieces.empty())
            insertItems(file, pieces);
    emit updateItems();
    emit updateProperties();
    emit updateDesigns();
    emit updateView();
}

void NestingController::removeSelectedItems()
{
    // Copied, because clearSelection empties the set before the pieces are removed.
    const std::set<int32_t> selected = m_selectedItems;
    clearSelection();
    Tqn::Nesting& n = nesting();
    n.removeItems([&](int32_t i) { return selected.count(i) != 0; });
    m_currentDesign = std::min(m_currentDesign, designCount(n) - 1);
    emit updateItems();
    emit updateProperties();
    emit updateDesigns();
}

void NestingController::removeDesign(int32_t index)
{
    const Tqn::Nesting& current = currentNesting();
    if (index < 0 || index >= designCount(current))
        return;
    // Read before anything goes: the files name the items to remove.
    const std::vector<Tqn::NestingInputFilePtr> files = current.designs[static_cast<size_t>(index)]->files;
    if (files.empty())
        return;
    clearSelection();
    Tqn::Nesting& n = nesting();
    n.removeItems([&](int32_t i) {
        const Tqn::NestingInputFilePtr& f = n.items[static_cast<size_t>(i)]->file;
        return std::find(files.begin(), files.end(), f) != files.end();
    });
    // Keeps the same design current when an earlier one goes, and steps back when the index has
    // run past the end. If two of three designs are left, current 2 becomes 1 in either case; if
    // current 1 itself was removed, 1 stays and names the one that followed. Removing the only
    // design gives -1.
    if (index < m_currentDesign || m_currentDesign == designCount(n))
        --m_currentDesign;
    emit updateItems();
    emit updateProperties();
    emit updateDesigns();
}

void NestingController::removeInputFile(const Tqn::NestingInputFilePtr& file)
{
    clearSelection();
    Tqn::Nesting& n = nesting();
    // Compared by pointer: another record with the same path does not match.
    n.removeItems([&](int32_t i) { return n.items[static_cast<size_t>(i)]->file == file; });
    m_currentDesign = std::min(m_currentDesign, designCount(n) - 1);
    emit updateItems();
    emit updateProperties();
    emit updateDesigns();
}

// Moves every selected piece by t on top of its present placement. It takes no snapshot, so
// repeated calls, as from the offset tool, add up to one undo step.
void NestingController::transformSelectedItems(const Tqn::Transformation2D& t)
{
    Tqn::Nesting& n = nesting();
    const bool overlapsBefore = n.hasOverlaps();
    bool slabChanged = false;
    for (int32_t i : m_selectedItems) {
        if (i < 0 || static_cast<size_t>(i) >= n.items.size())
            continue;
        Tqn::NestingItem& item = n.items[static_cast<size_t>(i)].write();
        // t stands on the left and so acts after the piece's own transformation, in nesting
        // coordinates. The slab and overlaps below depend on the new position and must follow it.
        item.transformation = t * item.transformation;
        const int32_t slab = n.slabIndexOf(item);
        slabChanged = slabChanged || slab != item.slabIndex;
        item.slabIndex = slab;
        n.updateItemOverlaps(i);
    }
    emit repaintView();
    if (slabChanged || n.hasOverlaps() != overlapsBefore)
        emit updateProperties();
}

void NestingController::setItemTransformation(int32_t index, const Tqn::Transformation2D& t)
{
    Tqn::Nesting& n = nesting();
    if (index < 0 || static_cast<size_t>(index) >= n.items.size())
        return;
    const bool overlapsBefore = n.hasOverlaps();
    const int32_t slabBefore = n.items[static_cast<size_t>(index)]->slabIndex;
    // Replaces the placement outright, where transformSelectedItems adds to it.
    n.setItemTransformation(index, t);
    emit repaintView();
    if (n.items[static_cast<size_t>(index)]->slabIndex != slabBefore || n.hasOverlaps() != overlapsBefore)
        emit updateProperties();
}

void NestingController::setItemCuttingArea(int32_t index, Tqn::NestingCuttingAreaPtr area)
{
    Tqn::Nesting& n = nesting();
    if (index < 0 || static_cast<size_t>(index) >= n.items.size())
        return;
    const bool overlapsBefore = n.hasOverlaps();
    n.items[static_cast<size_t>(index)].write().cuttingArea = std::move(area);
    // The overlaps are worked out again with the new cutting area before the signals go out, so
    // listeners find them up to date.
    n.updateItemOverlaps(index);
    selectItem(index);
    emit updateView();
    if (n.hasOverlaps() != overlapsBefore)
        emit updateProperties();
}

void NestingController::editDesign(int32_t index, const std::string& name, std::vector<Tqn::NestingInputFilePtr> files)
{
    clearSelectionQuietly();
    Tqn::Nesting& n = nesting();
    if (index >= 0 && index < designCount(n)) {
        n.designs[static_cast<size_t>(index)].write().name = name;
        // The design may have another index once its files have changed, so the name is written
        // first and the returned index becomes the current one.
        m_currentDesign = n.setDesignFiles(index, std::move(files));
    }
    emit updateSelection();
    emit updateDesigns();
    emit updateView();
}

void NestingController::setItemDesignPlacement(int32_t index, Tqn::Point2D translation, double rotationAngle)
{
    Tqn::Nesting& n = nesting();
    if (index < 0 || static_cast<size_t>(index) >= n.items.size())
        return;
    // Only the placement within the design is stored; the piece's transformation in the nesting is
    // untouched, so no slab or overlap needs working out.
    Tqn::NestingItem& item = n.items[static_cast<size_t>(index)].write();
    item.designTranslation = translation;
    item.designRotationAngle = rotationAngle;
    emit updateView();
}

void NestingController::renameDesign(int32_t index, const std::string& name)
{
    Tqn::Nesting& n = nesting();
    if (index < 0 || index >= designCount(n))
        return;
    n.designs[static_cast<size_t>(index)].write().name = name;
    emit updateDesigns();
}

// Changes the paths in every snapshot of the history, so that an undo does not bring an old path
// back.
bool NestingController::followRenamedFiles(const std::function<std::optional<std::string>(const std::string&)>& moved)
{
    // Shared by all the snapshots, so that a file record they have in common can be replaced by
    // the same new one in each and still compare as the same file.
    std::map<Tqn::NestingInputFilePtr, Tqn::NestingInputFilePtr> renamed;
    const bool any = m_history.amendAll(
        [&](NestingSnapshot& snapshot) { return snapshot.nesting.renameInputFiles(moved, renamed); });
    if (any)
        emit updateDesigns();
    return any;
}

void NestingController::replaceCuttingOperations(
    const std::vector<std::pair<Tqn::CuttingOperationPtr, Tqn::CuttingOperationPtr>>& pairs)
{
    if (pairs.empty())
        return;
    // Operations are found by address, and each is looked up once: with A to B and B to C in the
    // pairs, A becomes B, not C. If an operation is listed twice, the later pair counts.
    std::map<const Tqn::CuttingOperation*, Tqn::CuttingOperationPtr> replaced;
    for (const auto& [before, after] : pairs)
        replaced[before.get()] = after;
    const auto swapped = [&replaced](const Tqn::CuttingOperationPtr& operation) {
        // A null operation is passed through as it is.
        const auto found = operation ? replaced.find(operation.get()) : replaced.end();
        return found == replaced.end() ? operation : found->second;
    };
    Tqn::Nesting& n = nesting();
    bool changed = false;
    for (Tqn::Nesting::ItemHolder& holder : n.items) {
        const Tqn::NestingCuttingAreaPtr& area = holder->cuttingArea;
        if (!area)
            continue;
        // Cutting areas are shared and constant, so a changed one is built anew. Looking first
        // leaves the records of untouched pieces unwritten and so identical to those in other
        // snapshots.
        bool touches = swapped(area->defaultOperation()) != area->defaultOperation();
        for (const Tqn::NestingCut& cut : area->cuts())
            touches = touches || swapped(cut.operation) != cut.operation;
        if (!touches)
            continue;
        std::vector<Tqn::NestingCut> cuts = area->cuts();
        for (Tqn::NestingCut& cut : cuts)
            cut.operation = swapped(cut.operation);
        // The right side of an assignment is evaluated first, so area is still read from the
        // record as it was before write().
        holder.write().cuttingArea
            = std::make_shared<const Tqn::NestingCuttingArea>(std::move(cuts), swapped(area->defaultOperation()));
        changed = true;
    }
    if (changed)
        emit updateView();
}

void NestingController::setCustomItems(std::vector<Tqn::CustomItem> items)
{
    // Kept in the snapshot, so the custom items go with undo and redo; no signal is emitted.
    m_history.currentForCheckpoint().customItems
        = std::make_shared<const std::vector<Tqn::CustomItem>>(std::move(items));
}

// ---- slab statuses

std::vector<SlabStatusChange> NestingController::refreshSlabStatuses()
{
    // One code for each placed slab, in the order of the slabs.
    std::vector<SlabStatusChange> codes;
    for (const Tqn::Nesting::SlabHolder& placed : currentNesting().slabs) {
        if (!placed->slab) {
            codes.push_back(SlabStatusChange::CannotRead);
            continue;
        }
        const Tqn::LibraryId& id = placed->slab->id;
        // Must be read before readSlabStatusEntry overwrites the cache. When two slabs share an
        // id, the second finds the reading just taken for the first as its last look.
        const SlabStatusEntry before = slabStatus(id);
        const bool deleted = readSlabStatusEntry(id);
        const SlabStatusEntry now = slabStatus(id);
        SlabStatusChange code = SlabStatusChange::Unremarkable;
        if (now.source == SlabStatusEntry::FromCache)
            code = SlabStatusChange::CannotRead;
        else if (deleted)
            code = SlabStatusChange::Deleted;
        else if (now.source != SlabStatusEntry::FromFolder || now.available > 0)
            code = SlabStatusChange::Unremarkable;
        else if (now.reserved <= 0)
            code = SlabStatusChange::NoLongerAvailable; // sold out, however long ago
        else {
            // All reserved: for this job when the last look found it so already (at adding or
            // opening, or after this nesting's own edit), unless it was said to be reserved
            // elsewhere before and has had no free piece since.
            const bool reservedAtLastLook = before.sum() > 0 && before.available <= 0;
            // If the last look gave 1 available and 1 reserved and this one gives 0 and 2, the
            // slab is no longer available, and its id is remembered. On the next look the last
            // reading is already 0 and 2, but the remembered id keeps the answer the same; without
            // it the slab would pass as reserved for this job. It also gives two slabs with the
            // same id the same answer.
            code = !reservedAtLastLook || m_saidUnavailable.count(id) > 0 ? SlabStatusChange::NoLongerAvailable
                                                                          : SlabStatusChange::Unremarkable;
        }
        if (code == SlabStatusChange::NoLongerAvailable)
            m_saidUnavailable.insert(id);
        else if (now.source == SlabStatusEntry::FromFolder)
            m_saidUnavailable.erase(id);
        codes.push_back(code);
    }
    emit updateSlabStatuses();
    return codes;
}

void NestingController::refreshSlabStatus(const Tqn::LibraryId& id)
{
    readSlabStatusEntry(id);
}

// Stores what the folder says about a slab and returns whether it was deleted. An answer other
// than Read stores a default entry in place of the earlier counts.
bool NestingController::readSlabStatusEntry(const Tqn::LibraryId& id)
{
    using Kind = SlabInventoryModule::SlabFolderStatus::Kind;
    SlabStatusEntry entry;
    const SlabInventoryModule::SlabFolderStatus answer
        = m_statuses.folderStatus ? m_statuses.folderStatus(id) : SlabInventoryModule::SlabFolderStatus();
    if (answer.kind == Kind::Read) {
        const Tqn::SlabStatus& read = answer.counts;
        // Summed in 64 bits so that large counts cannot overflow. A reading whose counts are all
        // zero is not taken as a count: the cached counts stand in, and the entry is marked
        // FromCache, which refreshSlabStatuses reports as CannotRead.
        const bool counted = read.available + int64_t(read.reserved) + read.sold > 0;
        const Tqn::SlabStatus counts
            = counted ? read : (m_statuses.cachedCounts ? m_statuses.cachedCounts(id) : Tqn::SlabStatus());
        entry = { counts.available, counts.reserved, counts.sold,
            counted ? SlabStatusEntry::FromFolder : SlabStatusEntry::FromCache };
    }
    m_statusCache[id] = entry;
    return answer.kind == Kind::Deleted;
}

void NestingController::setSlabStatus(const Tqn::LibraryId& id, const Tqn::SlabStatus& counts)
{
    // Marked as read from the folder, so these counts serve as the last look: a slab set here to 0
    // available and 2 reserved counts as reserved for this job at the next refresh, unless its id
    // is remembered as unavailable.
    m_statusCache[id] = { counts.available, counts.reserved, counts.sold, SlabStatusEntry::FromFolder };
}

} // namespace NestingModule
