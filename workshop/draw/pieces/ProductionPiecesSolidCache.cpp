/*
 * Keeps a map from sketch address to extruded, placed solid in step with the current history
 * entry. update drops entries whose sketch no placed piece uses any more, or whose drawing changed
 * thickness or placement, then triangulates the sketches that lack an entry and signals each
 * removal and addition. The lookups only read the map, so they show the state of the last update;
 * nothing here watches the history by itself. A sketch replaced by a private copy has a new
 * address and is rebuilt, while the other pieces keep their solids.
 */
#include "workshop/draw/pieces/ProductionPiecesSolidCache.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "base/SnapshotHistory.h"
#include "workshop/draw/model/DrawingHistory.h"

namespace DrawingModule {

namespace {

constexpr double kThicknessTolerance = 0.001;
constexpr double kRelativeTolerance = 1e-12;

// Relative comparison, except near zero, where the division is impossible or meaningless and
// cached must itself be within 1e-12. Expected 500 against cached 500.0000001 gives 2e-10 and
// counts as different; expected 0 against 1e-13 counts as equal.
bool sameValue(double expected, double cached)
{
    if (std::fabs(expected) > kRelativeTolerance)
        return std::fabs(1.0 - cached / expected) <= kRelativeTolerance;
    return std::fabs(cached) <= kRelativeTolerance;
}

// The used pieces with a related drawing, in list order: (piece index, drawing).
template <class F> void forEachPlacedPiece(const DrawingData& document, F&& f)
{
    const auto& pieces = document.productionPieces->elements;
    const auto& toDrawing = *document.productionPieceToDrawingIndex;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Here the ExplodedView flag marks a used piece. The index table may be shorter than the
        // piece list; pieces past its end have no drawing.
        if ((pieces[i].flags & Tqn::SketchList::Element::ExplodedView) == 0 || i >= toDrawing.size())
            continue;
        const int32_t drawing = toDrawing[i];
        if (drawing < 0 || static_cast<size_t>(drawing) >= document.drawings.size())
            continue;
        f(i, pieces[i], *document.drawings[static_cast<size_t>(drawing)]);
    }
}

} // namespace

Tqn::Transformation3D ProductionPieceSolid::placementOf(const DrawingData::Drawing& drawing)
{
    Tqn::Transformation3D t = drawing.worldToPlane;
    // With m23 = 50 and a plane offset of 20 the solid lies at 30.
    t.m23 -= drawing.planeOffset;
    return t;
}

bool ProductionPieceSolid::matches(const DrawingData::Drawing& drawing) const
{
    // The negated less-than makes a NaN thickness a mismatch. Against 30, a thickness of 30.0005
    // still matches and 30.002 does not.
    if (!(std::fabs(thickness - drawing.thickness) < kThicknessTolerance))
        return false;
    const Tqn::Transformation3D e = placementOf(drawing);
    const Tqn::Transformation3D& c = transformation;
    const double expected[12] = { e.m00, e.m01, e.m02, e.m03, e.m10, e.m11, e.m12, e.m13, e.m20, e.m21, e.m22, e.m23 };
    const double cached[12] = { c.m00, c.m01, c.m02, c.m03, c.m10, c.m11, c.m12, c.m13, c.m20, c.m21, c.m22, c.m23 };
    for (size_t i = 0; i < 12; ++i) {
        if (!sameValue(expected[i], cached[i]))
            return false;
    }
    return true;
}

struct ProductionPiecesSolidCache::Data {
    struct Entry {
        // Held so that the address stays this sketch's while the entry lives: a freed sketch's
        // address reused by a new one would otherwise find the old solid.
        std::shared_ptr<const Tqn::Sketch> sketch;
        ProductionPieceSolid solid;
    };
    DrawingHistory* history = nullptr;
    // Pieces that share a sketch share one entry.
    std::unordered_map<const Tqn::Sketch*, Entry> solids;
};

ProductionPiecesSolidCache::ProductionPiecesSolidCache(DrawingHistory* history, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Data>())
{
    // Both signal argument types must be known to the meta-type system for queued connections to
    // carry them.
    qRegisterMetaType<DrawingModule::ProductionPieceSolid>();
    qRegisterMetaType<const Tqn::Sketch*>();
    d->history = history;
}

ProductionPiecesSolidCache::~ProductionPiecesSolidCache() = default;

void ProductionPiecesSolidCache::clear()
{
    // A copy of the keys, so the loop does not iterate the map while receivers run. The entries go
    // only afterwards: until then they keep the announced sketches alive.
    std::vector<const Tqn::Sketch*> keys = sketches();
    for (const Tqn::Sketch* key : keys)
        emit solidRemoved(key);
    d->solids.clear();
}

void ProductionPiecesSolidCache::update()
{
    if (!d->history)
        return;
    const DrawingData& document = d->history->current();
    // Starts with every key; each piece whose cached solid still fits takes its key out. When one
    // of 200 pieces got a new sketch, only the old address is left.
    std::unordered_set<const Tqn::Sketch*> stale;
    for (const auto& entry : d->solids)
        stale.insert(entry.first);
    forEachPlacedPiece(
        document, [&](size_t, const Tqn::SketchList::Element& piece, const DrawingData::Drawing& drawing) {
            // One fitting piece is enough to keep an entry that several pieces share.
            const auto it = d->solids.find(piece.sketch.get());
            if (it != d->solids.end() && it->second.solid.matches(drawing))
                stale.erase(piece.sketch.get());
        });
    // In the cache's own order would make the signals' order depend on hashing: list order.
    std::vector<const Tqn::Sketch*> removed;
    for (const auto& entry : d->solids) {
        if (stale.count(entry.first) != 0)
            removed.push_back(entry.first);
    }
    for (const Tqn::Sketch* key : removed) {
        // Signal first, erase second: the entry may hold the last reference to the sketch, and
        // receivers get its address.
        emit solidRemoved(key);
        d->solids.erase(key);
    }
    forEachPlacedPiece(
        document, [&](size_t, const Tqn::SketchList::Element& piece, const DrawingData::Drawing& drawing) {
            // What is still cached here either fitted above or was added earlier in this pass, so
            // the first placed piece in the list decides the placement of a shared sketch.
            if (!piece.sketch || d->solids.count(piece.sketch.get()) != 0)
                return;
            Data::Entry entry;
            entry.sketch = piece.sketch;
            entry.solid.thickness = drawing.thickness;
            entry.solid.transformation = ProductionPieceSolid::placementOf(drawing);
            // A failed entry keeps its thickness and placement, so later updates find it matching
            // and do not try again until the sketch or drawing changes. It is announced too:
            // receivers must test triangulation before use.
            try {
                SketchTriangulation t = SketchTriangulation::triangulate(*piece.sketch, drawing.thickness, false);
                t.refine();
                entry.solid.triangulation = std::move(t);
            }
            catch (...) {
                // A piece that cannot be triangulated still has its entry, without a solid.
                entry.solid.triangulation.reset();
            }
            // The signal's own argument is the one copy the receivers see: made before any of
            // them runs, so one that changes the cache meanwhile cannot pull it away. A second
            // copy here cost a third of a piece's triangulation in page faults alone.
            const auto stored = d->solids.emplace(piece.sketch.get(), std::move(entry)).first;
            emit solidAdded(piece.sketch.get(), stored->second.solid);
        });
}

const ProductionPieceSolid* ProductionPiecesSolidCache::solid(int pieceIndex) const
{
    if (!d->history || pieceIndex < 0)
        return nullptr;
    const auto& pieces = d->history->current().productionPieces->elements;
    if (static_cast<size_t>(pieceIndex) >= pieces.size())
        return nullptr;
    // Found by sketch alone, so after a history change a replaced sketch gives null until update
    // runs. The returned pointer lies inside the map and ends with its entry, at the latest in
    // clear.
    const auto it = d->solids.find(pieces[static_cast<size_t>(pieceIndex)].sketch.get());
    if (it == d->solids.end() || !it->second.solid.triangulation)
        return nullptr;
    return &it->second.solid;
}

// Goes by piece order, not map order, so the result does not depend on hashing; pieces without a
// usable solid are passed over.
const ProductionPieceSolid* ProductionPiecesSolidCache::firstSolid() const
{
    if (!d->history)
        return nullptr;
    const int count = static_cast<int>(d->history->current().productionPieces->elements.size());
    for (int i = 0; i < count; ++i) {
        if (const ProductionPieceSolid* s = solid(i))
            return s;
    }
    return nullptr;
}

std::vector<const Tqn::Sketch*> ProductionPiecesSolidCache::sketches() const
{
    std::vector<const Tqn::Sketch*> keys;
    keys.reserve(d->solids.size());
    for (const auto& entry : d->solids)
        keys.push_back(entry.first);
    return keys;
}

// Counts entries, including those whose triangulation failed.
size_t ProductionPiecesSolidCache::size() const
{
    return d->solids.size();
}

} // namespace DrawingModule
