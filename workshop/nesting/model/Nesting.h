#pragma once
// The nesting document: placed slabs, placed pieces ("items"), the designs that group the
// pieces' input files, and what is derived from them and kept up to date by every operation
// here: the slab each item lies on, the items it overlaps and whether it conflicts with its
// slab.
//
// A nesting is a value. Copying it copies the sequences of holders and the overlap data;
// the records are shared until an operation changes one through its holder, so that undo
// snapshots cost little. The operations emit nothing and record no undo: the controller
// does both around them.
//
// Invariants every operation keeps:
//   - overlappedItems and overlappedSlabs have one entry per item; the overlap sets are
//     symmetric and an item never lists itself;
//   - an item's slab index is -1 or a slab whose working-area box holds the item's centre;
//   - every item's input file is listed by exactly one design, a file at most once;
//   - slabs lie side by side along x, 200 mm apart, their reference boxes starting at y = 0.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sketch/CopyOnWrite.h"
#include "workshop/nesting/model/NestingRecords.h"

namespace Tqn {

class Nesting {
public:
    using Item = NestingItem;
    using ItemShape = NestingItemShape;
    using ItemCuttingArea = NestingCuttingArea;
    using Cut = NestingCut;
    using Design = NestingDesign;
    using InputFile = NestingInputFile;
    using SolidInfo = NestingSolidInfo;
    using SlabHolder = CopyOnWrite<NestingSlab>;
    using ItemHolder = CopyOnWrite<NestingItem>;
    using DesignHolder = CopyOnWrite<NestingDesign>;
    // Item indices in ascending order, no repeats.
    using OverlapSet = std::vector<int32_t>;

    // One overlap set per item, shared between copies as one block until a copy changes
    // one of them: a snapshot copies no set.
    class OverlapTable {
    public:
        size_t size() const { return m_sets->size(); }
        bool empty() const { return m_sets->empty(); }
        const OverlapSet& operator[](size_t i) const { return (*m_sets)[i]; }
        const std::vector<OverlapSet>& sets() const { return *m_sets; }
        std::vector<OverlapSet>::const_iterator begin() const { return m_sets->begin(); }
        std::vector<OverlapSet>::const_iterator end() const { return m_sets->end(); }
        // The sets made private first.
        std::vector<OverlapSet>& write() { return m_sets.write(); }
        // Replaces every set at once (nothing is copied first).
        void reset(std::vector<OverlapSet> sets)
        {
            m_sets.reset(std::make_shared<std::vector<OverlapSet>>(std::move(sets)));
        }
        bool operator==(const OverlapTable& other) const { return *m_sets == *other.m_sets; }

    private:
        CopyOnWrite<std::vector<OverlapSet>> m_sets;
    };

    // Gap between neighbouring slabs, and between the row of new pieces and what it avoids.
    static constexpr double kSlabGap = 200.0;
    static constexpr double kRowGap = 100.0;
    // Boxes, positions and distances of the document compare with this slack.
    static constexpr double kBoxTolerance = 0.001;

    std::vector<SlabHolder> slabs;
    std::vector<ItemHolder> items;
    std::vector<DesignHolder> designs;
    OverlapTable overlappedItems;
    std::vector<bool> overlappedSlabs;
    // The number of the next piece made by splitting; only splitting changes it.
    int32_t nextSplitId = 1;

    // ---- slabs
    // Appends a private copy of the slab 200 mm right of the last one and puts the unplaced
    // items whose centre its working area holds onto it.
    void addSlab(const Slab& slab);
    // Replaces one slab's record, moves the later slabs and their items by the change of
    // width, and assigns and tests every item again.
    void replaceSlab(int32_t index, const Slab& slab);
    // Removes a slab and closes the gap; the items of the removed slab are left as they are
    // (the caller moves them off first).
    void removeSlab(int32_t index);

    // ---- items
    // Appends an unplaced item left of and below the origin; a file that no design lists
    // gets a design of its own.
    void addItem(NestingInputFilePtr file, NestingItemShapePtr shape, NestingCuttingAreaPtr cuttingArea);
    // Removes the items the predicate selects, compacting the per-item state and designs.
    void removeItems(const std::function<bool(int32_t)>& remove);
    // Moves an item and updates its slab and overlaps.
    void setItemTransformation(int32_t index, const Transformation2D& t);
    // Lays the items (ascending indices) out in one row in the first free band below the
    // slabs.
    void placeItems(const std::vector<int32_t>& indices);
    // Recomputes the overlap set and the slab conflict of one item.
    void updateItemOverlaps(int32_t index);

    // ---- designs
    // Makes design index list exactly files; answers the design's index afterwards (-1 when
    // it is gone).
    int32_t setDesignFiles(int32_t index, std::vector<NestingInputFilePtr> files);
    // Takes the file from the first design listing it (the design goes when it was its only
    // file); false when none lists it.
    bool removeFileFromDesigns(const NestingInputFilePtr& file);
    // "Design N" with N past every number the designs' names carry.
    static std::string newDesignName(const std::vector<DesignHolder>& designs);
    // The designs' files in order: what items' file indices count.
    std::vector<NestingInputFilePtr> fileList() const;
    // The input files whose path moved answers a new one name their new place, in the designs
    // and the items alike: one new record for each old one, kept in renamed, so that copies of
    // the nesting that share a record share its successor (the old records are kept alive as
    // its keys). True when any file moved.
    bool renameInputFiles(const std::function<std::optional<std::string>(const std::string&)>& moved,
        std::map<NestingInputFilePtr, NestingInputFilePtr>& renamed);

    // ---- queries
    // Whether pieces overlap one another or a piece conflicts with its slab.
    bool hasOverlaps() const;
    // What the overlap state is made of, for saying what is wrong.
    struct OverlapCauses {
        // Two pieces overlap.
        bool pieces = false;
        // A piece crosses or leaves its slab's working area.
        bool workingArea = false;
        // A piece touches a defect of its slab (and lies in the working area).
        bool defect = false;
    };
    OverlapCauses overlapCauses() const;
    bool allItemsOnSlabs() const;
    // The first slab whose working-area box holds the item's centre (0.001); -1 for none.
    int32_t slabIndexOf(const NestingItem& item) const;

    // ---- collision tests
    // Whether the cuts of one of two items on the same slab reach into the other.
    static bool itemsOverlap(const NestingItem& a, const NestingItem& b);
    // Whether an item crosses or leaves its slab's working area or touches a defect.
    static bool itemConflictsWithSlab(const NestingItem& item, const NestingSlab& slab);
    // Which of the two it is; the working area's edge where both.
    enum class SlabConflict { None, WorkingArea, Defect };
    static SlabConflict slabConflictOf(const NestingItem& item, const NestingSlab& slab);

private:
    bool validItem(int32_t index, const char* operation) const;
    void insertOverlap(int32_t into, int32_t value);
    void eraseOverlap(int32_t from, int32_t value);
};

// The base name of designs, translated.
std::string designBaseName();
// The number a design name carries after the base name: 1 for nothing after it, 0 when no
// number follows; nothing when the name does not begin with the base.
std::optional<int64_t> designNumber(const std::string& name, const std::string& base);

} // namespace Tqn
