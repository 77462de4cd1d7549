/*
 * Edits a nesting and keeps its derived data in step: the slab index of each piece, the overlap
 * set and slab flag stored per piece, and the designs that list the input files. An edit that
 * moves a piece sets its transformation first, then finds its slab from the new centre, and then
 * refreshes the overlaps, because the slab test reads that index. Overlap sets are sorted and
 * mutual: when piece 2 lists 5, piece 5 lists 2. Pieces and slabs refer to each other by position,
 * so an edit that inserts or removes entries has to renumber or rebuild these references. Files
 * are compared by pointer, not by path.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <unordered_set>

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

#include "workshop/nesting/model/Nesting.h"

namespace Tqn {

namespace {

Q_LOGGING_CATEGORY(nestingLog, "tqn.nesting")

// Widths that change by no more than this leave the later slabs where they are.
constexpr double kWidthTolerance = 0.001;

// The bounds are inclusive and widened by the tolerance on all four sides, so a point on the edge
// counts as inside. An empty box holds nothing.
bool holds(const BoundingBox2D& box, Point2D p)
{
    return !box.isEmpty() && box.xmin - Nesting::kBoxTolerance <= p.x && p.x <= box.xmax + Nesting::kBoxTolerance
        && box.ymin - Nesting::kBoxTolerance <= p.y && p.y <= box.ymax + Nesting::kBoxTolerance;
}

// Changes the translation part alone, so a rotated piece still moves along the x axis of the
// nesting.
void shiftX(Transformation2D& t, double dx)
{
    t.m02 += dx;
}

} // namespace

std::string designBaseName()
{
    return QCoreApplication::translate("Tqn::Nesting", "Design").toStdString();
}

// With the base "Design", "Design 7" and "Design 7b" give 7, since parsing stops at the first
// character that is no digit; "Design" alone gives 1 and "Designer" gives 0. A name that does not
// start with the base has no number at all.
std::optional<int64_t> designNumber(const std::string& name, const std::string& base)
{
    if (name.compare(0, base.size(), base) != 0)
        return std::nullopt;
    size_t i = base.size();
    while (i < name.size() && std::isspace(static_cast<unsigned char>(name[i])))
        ++i;
    if (i == name.size())
        return 1;
    int64_t value = 0;
    const char* begin = name.data() + i;
    const char* end = name.data() + name.size();
    // from_chars takes a minus sign but no plus sign, so a plus is stepped over here.
    if (*begin == '+')
        ++begin;
    const auto parsed = std::from_chars(begin, end, value);
    // Reached when the digits do not fit 64 bits. A number beyond 32 bits that does fit is
    // returned as it is, and newDesignName limits it.
    if (parsed.ec == std::errc::result_out_of_range)
        return *begin == '-' ? INT32_MIN : INT32_MAX;
    if (parsed.ec != std::errc())
        return 0;
    return value;
}

// One above the highest number in use; gaps are not filled. "Design" and "Design 4" lead to
// "Design 5", and a list without matching names to "Design 1".
std::string Nesting::newDesignName(const std::vector<DesignHolder>& designs)
{
    const std::string base = designBaseName();
    int64_t number = 1;
    for (const DesignHolder& d : designs) {
        // The limit is applied before adding one, so the sum stays within INT32_MAX whatever
        // number a name carries.
        if (const std::optional<int64_t> n = designNumber(d->name, base))
            number = std::max(number, std::min<int64_t>(*n, INT32_MAX - 1) + 1);
    }
    return base + " " + std::to_string(number);
}

bool Nesting::validItem(int32_t index, const char* operation) const
{
    if (index >= 0 && static_cast<size_t>(index) < items.size())
        return true;
    qCWarning(nestingLog, "%s: no item %d among %zu", operation, index, items.size());
    return false;
}

// Inserts at the sorted place and leaves a value that is already there, so the sets stay ascending
// and free of duplicates. The binary searches here and in updateItemOverlaps depend on that order.
void Nesting::insertOverlap(int32_t into, int32_t value)
{
    OverlapSet& set = overlappedItems.write()[static_cast<size_t>(into)];
    const auto at = std::lower_bound(set.begin(), set.end(), value);
    if (at == set.end() || *at != value)
        set.insert(at, value);
}

void Nesting::eraseOverlap(int32_t from, int32_t value)
{
    OverlapSet& set = overlappedItems.write()[static_cast<size_t>(from)];
    const auto at = std::lower_bound(set.begin(), set.end(), value);
    if (at != set.end() && *at == value)
        set.erase(at);
}

// The centre decides, not the outline: a piece that sticks out of a slab still belongs to it. The
// first slab that matches wins, and -1 means the piece lies on none.
int32_t Nesting::slabIndexOf(const NestingItem& item) const
{
    const Point2D c = item.centre();
    for (size_t i = 0; i < slabs.size(); ++i) {
        if (holds(slabs[i]->workingAreaBox(), c))
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Tests one piece against all others and corrects both sides of each pair. If piece 2 had {0, 5}
// and now overlaps 0 and 3, then set 3 gains 2, set 5 loses 2 and set 2 becomes {0, 3}. The
// piece's transformation and slab index must be final before the call.
void Nesting::updateItemOverlaps(int32_t a)
{
    if (!validItem(a, "updateItemOverlaps"))
        return;
    if (overlappedItems.size() != items.size())
        overlappedItems.write().resize(items.size());
    // Vectors of another length are brought to one entry per piece before they are indexed.
    overlappedSlabs.resize(items.size());
    OverlapSet old;
    old.swap(overlappedItems.write()[static_cast<size_t>(a)]);
    const NestingItem& item = *items[static_cast<size_t>(a)];
    OverlapSet now;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto other = static_cast<int32_t>(i);
        if (other == a)
            continue;
        if (itemsOverlap(item, *items[i])) {
            // The loop runs upwards, so appending keeps the new set sorted.
            now.push_back(other);
            insertOverlap(other, a);
        }
        else if (std::binary_search(old.begin(), old.end(), other)) {
            // The old set names the pieces that may still list this one, which spares a search in
            // the sets of all the others.
            eraseOverlap(other, a);
        }
    }
    overlappedItems.write()[static_cast<size_t>(a)] = std::move(now);
    const int32_t s = item.slabIndex;
    // A piece without a slab, or with an index past the last slab, gets no slab conflict.
    overlappedSlabs[static_cast<size_t>(a)] = s >= 0 && static_cast<size_t>(s) < slabs.size()
        && itemConflictsWithSlab(item, *slabs[static_cast<size_t>(s)]);
}

// Puts the slab to the right of the last one, or at x = 0 when it is the first. Loose pieces whose
// centre falls on its working area are then assigned to it; pieces that already have a slab keep
// theirs.
void Nesting::addSlab(const Slab& slab)
{
    const double x = slabs.empty() ? 0.0 : slabs.back()->boundingBox(true).xmax + kSlabGap;
    NestingSlab placed;
    placed.slab = std::make_shared<const Slab>(slab);
    placed.setPosition(x);
    slabs.emplace_back(std::move(placed));
    const auto index = static_cast<int32_t>(slabs.size() - 1);
    const BoundingBox2D area = slabs.back()->workingAreaBox();
    if (area.isEmpty())
        return;
    // The new indices are all set before the first overlap update, so each update sees the
    // finished assignment.
    std::vector<int32_t> assigned;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->slabIndex == -1 && holds(area, items[i]->centre())) {
            items[i].write().slabIndex = index;
            assigned.push_back(static_cast<int32_t>(i));
        }
    }
    for (int32_t i : assigned)
        updateItemOverlaps(i);
}

// Swaps the slab at position k and closes or opens the room its new width needs. If the width
// grows from 3000 to 3200, the later slabs and the pieces on them move right by 200, while the
// pieces on slab k stay where they are.
void Nesting::replaceSlab(int32_t k, const Slab& slab)
{
    if (k < 0 || static_cast<size_t>(k) >= slabs.size()) {
        qCWarning(nestingLog, "replaceSlab: no slab %d among %zu", k, slabs.size());
        return;
    }
    const auto at = static_cast<size_t>(k);
    const double x = k == 0 ? 0.0 : slabs[at - 1]->boundingBox(true).xmax + kSlabGap;
    // Has to be read before the new slab is put in, since the shift is the difference of the two
    // widths.
    const double oldWidth = slabs[at]->boundingBox(false).width();
    NestingSlab& placed = slabs[at].write();
    placed.slab = std::make_shared<const Slab>(slab);
    placed.setPosition(x);
    const double d = placed.boundingBox(false).width() - oldWidth;
    if (std::fabs(d) > kWidthTolerance) {
        for (size_t i = at + 1; i < slabs.size(); ++i)
            slabs[i].write().translation.x += d;
        // Uses the slab indices from before the change, so it must run ahead of the reassignment
        // below.
        for (ItemHolder& item : items) {
            if (item->slabIndex > k)
                shiftX(item.write().transformation, d);
        }
    }
    // The working area may have changed as well, so a piece can lose its slab here and a loose one
    // can gain one.
    for (ItemHolder& item : items) {
        const int32_t s = slabIndexOf(*item);
        if (s != item->slabIndex)
            item.write().slabIndex = s;
    }
    // Starts from empty sets, as any piece may have a new slab or place; the loop then fills them
    // pair by pair.
    overlappedItems.reset(std::vector<OverlapSet>(items.size()));
    overlappedSlabs.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        updateItemOverlaps(static_cast<int32_t>(i));
}

void Nesting::removeSlab(int32_t k)
{
    if (k < 0 || static_cast<size_t>(k) >= slabs.size()) {
        qCWarning(nestingLog, "removeSlab: no slab %d among %zu", k, slabs.size());
        return;
    }
    const auto at = static_cast<size_t>(k);
    // Measured before the erase, after which this position holds the next slab or none.
    const double d = slabs[at]->boundingBox(true).width() + kSlabGap;
    slabs.erase(slabs.begin() + static_cast<std::ptrdiff_t>(at));
    for (size_t i = at; i < slabs.size(); ++i)
        slabs[i].write().translation.x -= d;
    for (ItemHolder& item : items) {
        // These pieces travel with their slab: after slab 1 is removed, a piece on slab 3 is on
        // slab 2 and has moved left by the same distance as the slab.
        if (item->slabIndex > k) {
            NestingItem& changed = item.write();
            --changed.slabIndex;
            shiftX(changed.transformation, -d);
        }
    }
}

// Appends a loose piece with an empty overlap set and a cleared slab flag; no overlap is tested
// here. The file is copied into the piece rather than moved, because the design lookup at the end
// still needs it.
void Nesting::addItem(NestingInputFilePtr file, NestingItemShapePtr shape, NestingCuttingAreaPtr cuttingArea)
{
    NestingItem item;
    item.shape = std::move(shape);
    item.file = file;
    item.cuttingArea = std::move(cuttingArea);
    item.slabIndex = -1;
    // Moves the upper right corner of the box to the origin: a box from (0, 0) to (600, 400) ends
    // up from (-600, -400) to (0, 0).
    const BoundingBox2D& box = item.shapeBox();
    if (!box.isEmpty())
        item.transformation = Transformation2D::translation({ -box.xmax, -box.ymax });
    items.emplace_back(std::move(item));
    std::vector<OverlapSet>& sets = overlappedItems.write();
    // Sized to the earlier pieces first, so that the entry appended next lands at the new piece's
    // index even if the vector had another length.
    sets.resize(items.size() - 1);
    sets.emplace_back();
    overlappedSlabs.resize(items.size() - 1);
    overlappedSlabs.push_back(false);
    const bool listed
        = std::any_of(designs.begin(), designs.end(), [&](const DesignHolder& d) { return d->lists(file); });
    if (!listed)
        designs.emplace_back(NestingDesign(newDesignName(designs), { file }));
}

// Removes pieces and renumbers the rest without testing geometry again. Removing piece 1 of four
// gives the map {0, -1, 1, 2}, which turns the set {1, 3} into {2}. The map rises with the old
// index, so the sets stay sorted. The predicate gets old indices in ascending order and must not
// look at lower ones in items, as kept pieces have already been moved out.
void Nesting::removeItems(const std::function<bool(int32_t)>& remove)
{
    std::vector<int32_t> map(items.size(), -1);
    std::vector<ItemHolder> keptItems;
    std::vector<bool> keptFlags;
    std::vector<size_t> keptOld;
    for (size_t i = 0; i < items.size(); ++i) {
        if (remove(static_cast<int32_t>(i)))
            continue;
        map[i] = static_cast<int32_t>(keptItems.size());
        keptItems.push_back(std::move(items[i]));
        keptFlags.push_back(i < overlappedSlabs.size() && overlappedSlabs[i]);
        keptOld.push_back(i);
    }
    std::vector<OverlapSet> keptSets(keptItems.size());
    for (size_t n = 0; n < keptOld.size(); ++n) {
        const size_t i = keptOld[n];
        if (i >= overlappedItems.size())
            continue;
        for (int32_t member : overlappedItems[i]) {
            if (member >= 0 && static_cast<size_t>(member) < map.size() && map[static_cast<size_t>(member)] >= 0)
                keptSets[n].push_back(map[static_cast<size_t>(member)]);
        }
    }
    items = std::move(keptItems);
    overlappedSlabs = std::move(keptFlags);
    overlappedItems.reset(std::move(keptSets));

    // Files that no remaining piece uses leave their designs. A design that loses all its files
    // goes too, whereas one that had none from the start is kept.
    std::unordered_set<const NestingInputFile*> used;
    for (const ItemHolder& item : items)
        used.insert(item->file.get());
    std::vector<DesignHolder> keptDesigns;
    for (DesignHolder& design : designs) {
        const std::vector<NestingInputFilePtr>& files = design->files;
        if (files.empty()) {
            keptDesigns.push_back(std::move(design));
            continue;
        }
        std::vector<NestingInputFilePtr> inUse;
        for (const NestingInputFilePtr& f : files) {
            if (used.count(f.get()) != 0)
                inUse.push_back(f);
        }
        if (inUse.size() == files.size())
            keptDesigns.push_back(std::move(design));
        else if (!inUse.empty())
            keptDesigns.emplace_back(NestingDesign(design->name, std::move(inUse)));
    }
    designs = std::move(keptDesigns);
}

// The slab is looked up after the transformation is set, since it follows from the centre.
void Nesting::setItemTransformation(int32_t index, const Transformation2D& t)
{
    if (!validItem(index, "setItemTransformation"))
        return;
    NestingItem& item = items[static_cast<size_t>(index)].write();
    item.transformation = t;
    item.slabIndex = slabIndexOf(item);
    updateItemOverlaps(index);
}

// Gives design k exactly the new files, in the order passed. Files it drops each get a design of
// their own, and files it gains are taken out of another design. Returns the index of the design
// afterwards, which may be lower than k, or -1 when there is no design k.
int32_t Nesting::setDesignFiles(int32_t k, std::vector<NestingInputFilePtr> newFiles)
{
    if (k < 0 || static_cast<size_t>(k) >= designs.size()) {
        qCWarning(nestingLog, "setDesignFiles: no design %d among %zu", k, designs.size());
        return -1;
    }
    NestingDesign& design = designs[static_cast<size_t>(k)].write();
    const NestingDesign* target = &design;
    const auto inNew = [&](const NestingInputFilePtr& f) {
        return std::find(newFiles.begin(), newFiles.end(), f) != newFiles.end();
    };
    // Kept files to the front, dropped ones to the back, by swapping the first dropped file
    // from the front with the last kept one from the back; the dropped files get their new
    // designs in the order this leaves them.
    std::vector<NestingInputFilePtr>& files = design.files;
    // With files {A, B, C, D} and new files {B, D}, A and D are swapped to give {D, B, C, A};
    // first stops at 2, so the dropped files are C and then A.
    size_t first = 0;
    size_t last = files.size();
    while (true) {
        while (first != last && inNew(files[first]))
            ++first;
        if (first == last)
            break;
        --last;
        while (first != last && !inNew(files[last]))
            --last;
        if (first == last)
            break;
        std::swap(files[first], files[last]);
        ++first;
    }
    const std::vector<NestingInputFilePtr> dropped(files.begin() + static_cast<std::ptrdiff_t>(first), files.end());
    files.resize(first);
    // The place within the design meant something only in the design the file has left, so it is
    // reset.
    for (ItemHolder& item : items) {
        if (std::find(dropped.begin(), dropped.end(), item->file) != dropped.end()) {
            NestingItem& changed = item.write();
            changed.designTranslation = {};
            changed.designRotationAngle = 0.0;
        }
    }
    // The name is worked out anew for each file, so designs made in this loop count towards the
    // next number.
    for (const NestingInputFilePtr& f : dropped)
        designs.emplace_back(NestingDesign(newDesignName(designs), { f }));
    // Files the design already holds are skipped, as the removal could otherwise take them out of
    // this very design.
    for (const NestingInputFilePtr& f : newFiles) {
        if (!target->lists(f))
            removeFileFromDesigns(f);
    }
    // Removing a file may have erased an earlier design and shifted the positions, so the design
    // is found by its address instead of by k.
    for (size_t i = 0; i < designs.size(); ++i) {
        if (designs[i].get() == target) {
            designs[i].write().files = std::move(newFiles);
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Takes the file out of the first design that lists it. A design with no other file is erased,
// which moves later designs down by one.
bool Nesting::removeFileFromDesigns(const NestingInputFilePtr& file)
{
    for (size_t i = 0; i < designs.size(); ++i) {
        if (!designs[i]->lists(file))
            continue;
        if (designs[i]->files.size() >= 2) {
            std::vector<NestingInputFilePtr>& files = designs[i].write().files;
            files.erase(std::find(files.begin(), files.end(), file));
        }
        else {
            designs.erase(designs.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return true;
    }
    return false;
}

std::vector<NestingInputFilePtr> Nesting::fileList() const
{
    std::vector<NestingInputFilePtr> list;
    for (const DesignHolder& d : designs)
        list.insert(list.end(), d->files.begin(), d->files.end());
    return list;
}

// Replaces the file objects whose path has moved, and tells whether anything changed. The map goes
// from old object to new one; pieces and designs that shared a file share its successor, which the
// comparisons by pointer rely on. A caller that passes a filled map gets the successors recorded
// in it.
bool Nesting::renameInputFiles(const std::function<std::optional<std::string>(const std::string&)>& moved,
    std::map<NestingInputFilePtr, NestingInputFilePtr>& renamed)
{
    const auto successor = [&](const NestingInputFilePtr& file) -> NestingInputFilePtr {
        if (!file)
            return file;
        const auto known = renamed.find(file);
        if (known != renamed.end())
            return known->second;
        const std::optional<std::string> path = moved(file->path);
        NestingInputFilePtr next
            = path && *path != file->path ? std::make_shared<const NestingInputFile>(NestingInputFile { *path }) : file;
        // Unchanged files are recorded too, mapped to themselves, so moved is asked once per file
        // object.
        renamed.emplace(file, next);
        return next;
    };
    bool any = false;
    for (DesignHolder& design : designs) {
        for (size_t k = 0; k < design->files.size(); ++k) {
            NestingInputFilePtr next = successor(design->files[k]);
            if (next == design->files[k])
                continue;
            design.write().files[k] = std::move(next);
            any = true;
        }
    }
    for (ItemHolder& item : items) {
        NestingInputFilePtr next = successor(item->file);
        if (next == item->file)
            continue;
        item.write().file = std::move(next);
        any = true;
    }
    return any;
}

// Lays the pieces out in one row from x = 0 to the right, tops aligned, below the loose pieces in
// the way. The old transformations are replaced entirely, including any rotation.
void Nesting::placeItems(const std::vector<int32_t>& indices)
{
    std::vector<int32_t> row;
    // The indices have to ascend, as the walk below steps through them alongside items. One that
    // is not above the last kept is left out: {4, 2, 4, 7} becomes {4, 7}.
    for (int32_t i : indices) {
        if (validItem(i, "placeItems") && (row.empty() || i > row.back()))
            row.push_back(i);
    }
    double rowWidth = 0.0;
    double rowHeight = 0.0;
    for (int32_t i : row) {
        const BoundingBox2D box = items[static_cast<size_t>(i)]->placementBox();
        if (box.isEmpty())
            continue;
        rowWidth += box.width() + kRowGap;
        rowHeight = std::max(rowHeight, box.height());
    }
    BoundingBox2D band(0.0, -kRowGap - rowHeight, rowWidth, -kRowGap);
    // Each block moves the band below the blocking box, so the walk ends; the bound only
    // guards against boxes that compare false both ways.
    const size_t maxRounds = items.size() * items.size() + 1;
    for (size_t round = 0; round < maxRounds; ++round) {
        bool blocked = false;
        size_t next = 0;
        for (size_t i = 0; i < items.size() && !blocked; ++i) {
            // Pieces of the row do not block it, since they are about to leave their old places.
            if (next < row.size() && static_cast<size_t>(row[next]) == i) {
                ++next;
                continue;
            }
            const NestingItem& item = *items[i];
            if (item.slabIndex >= 0)
                continue;
            const BoundingBox2D b = item.placementBox().transformed(item.transformation);
            // Boxes that merely touch within the tolerance count as blocking.
            if (!b.isEmpty() && band.xmax + Nesting::kBoxTolerance >= b.xmin
                && b.xmax + Nesting::kBoxTolerance >= band.xmin && band.ymax + Nesting::kBoxTolerance >= b.ymin
                && b.ymax + Nesting::kBoxTolerance >= band.ymin) {
                // With a gap of 100, a band from -500 to -100 and a blocking box whose lower edge
                // is at -300, the top becomes -400 and the band runs from -800 to -400. The lower
                // edge is moved first because the shift needs the old top.
                const double top = b.ymin - kRowGap;
                band.ymin += top - band.ymax;
                band.ymax = top;
                // Ends this pass; the next starts again at the first piece, as one that was clear
                // of the old band may reach into the new one.
                blocked = true;
            }
        }
        if (!blocked)
            break;
    }
    double x = 0.0;
    for (int32_t i : row) {
        NestingItem& item = items[static_cast<size_t>(i)].write();
        const BoundingBox2D box = item.placementBox();
        // A piece without a box is placed at the current x and takes no room in the row.
        if (box.isEmpty())
            item.transformation = Transformation2D::translation({ x, band.ymax });
        else
            item.transformation = Transformation2D::translation({ x - box.xmin, band.ymax - box.ymax });
        item.slabIndex = slabIndexOf(item);
        // Later pieces of the row are still at their old places here; their own updates correct
        // both sides of each pair once they have moved.
        updateItemOverlaps(i);
        if (!box.isEmpty())
            x += box.width() + kRowGap;
    }
}

// Reads the stored sets and flags and tests no geometry, so it is as current as the last update.
bool Nesting::hasOverlaps() const
{
    return std::any_of(overlappedItems.begin(), overlappedItems.end(), [](const OverlapSet& s) { return !s.empty(); })
        || std::find(overlappedSlabs.begin(), overlappedSlabs.end(), true) != overlappedSlabs.end();
}

// A slab flag says that there is a conflict but not which, so flagged pieces are tested again to
// tell a working area conflict from a defect.
Nesting::OverlapCauses Nesting::overlapCauses() const
{
    OverlapCauses causes;
    causes.pieces
        = std::any_of(overlappedItems.begin(), overlappedItems.end(), [](const OverlapSet& s) { return !s.empty(); });
    for (size_t i = 0; i < overlappedSlabs.size() && i < items.size(); ++i) {
        const NestingItem& item = *items[i];
        if (!overlappedSlabs[i] || item.slabIndex < 0 || static_cast<size_t>(item.slabIndex) >= slabs.size())
            continue;
        const SlabConflict conflict = slabConflictOf(item, *slabs[static_cast<size_t>(item.slabIndex)]);
        causes.workingArea = causes.workingArea || conflict == SlabConflict::WorkingArea;
        causes.defect = causes.defect || conflict == SlabConflict::Defect;
    }
    return causes;
}

// True for a nesting without pieces.
bool Nesting::allItemsOnSlabs() const
{
    return std::all_of(items.begin(), items.end(), [](const ItemHolder& i) { return i->slabIndex >= 0; });
}

} // namespace Tqn
