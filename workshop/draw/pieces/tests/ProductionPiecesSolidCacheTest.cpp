// The piece solid cache: which pieces get solids, when a solid is kept, replaced or dropped,
// the order of its signals, and that a key never outlives its sketch.

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include <memory>
#include <string>
#include <vector>

#include "base/SnapshotHistory.h"
#include "workshop/draw/gl/tests/TriangulationSamples.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/pieces/ProductionPiecesSolidCache.h"

namespace {
namespace production_pieces_solid_cache_test {

using DrawingModule::DrawingData;
using DrawingModule::DrawingHistory;
using DrawingModule::ProductionPiecesSolidCache;
using Tqn::SketchList;
using namespace DrawTestSamples;

// Builds one drawing and the given number of pieces cut from it. Piece i is 100 + i wide, so two
// pieces have the widths 100 and 101 and each has a sketch of its own. With 0 pieces only the
// drawing remains, which is how a test empties the document or adds its own piece.
DrawingData documentWithPieces(double thickness, int pieces)
{
    DrawingData document;
    DrawingData::Drawing drawing;
    drawing.name = "plane";
    drawing.thickness = thickness;
    drawing.planeOffset = 5.0;
    drawing.worldToPlane.m13 = 100.0;
    drawing.worldToPlane.m23 = 40.0;
    document.drawings.emplace_back(std::move(drawing));
    for (int i = 0; i < pieces; ++i) {
        auto& piece = document.addProductionPiece(sketchOf({ rectangle(0, 0, 100.0 + i, 50) }), "piece", 0);
        // The cache builds solids only for pieces that carry this flag, so without it the tests
        // below would count no signals.
        piece.flags |= SketchList::Element::ExplodedView;
    }
    return document;
}

// Counts the cache's signals from the moment it is constructed. Created before the first update()
// it sees the initial builds; created after it, only the effects of the later change.
struct Recorder {
    explicit Recorder(ProductionPiecesSolidCache& cache)
        : added(&cache, &ProductionPiecesSolidCache::solidAdded)
        , removed(&cache, &ProductionPiecesSolidCache::solidRemoved)
    {
    }
    QSignalSpy added;
    QSignalSpy removed;
};

TEST(ProductionPiecesSolidCache, buildsOneRefinedSolidPerUsedPiece)
{
    DrawingHistory history;
    history.reset(documentWithPieces(20.0, 2));
    ProductionPiecesSolidCache cache(&history);
    Recorder r(cache);
    cache.update();
    EXPECT_EQ(r.added.count(), 2);
    EXPECT_EQ(r.removed.count(), 0);
    const auto* solid = cache.solid(0);
    ASSERT_NE(solid, nullptr);
    // A tolerance of 0.0 asks for exact equality: the thickness is to be passed on, not computed.
    EXPECT_NEAR(solid->thickness, 20.0, 0.0);
    // The plane offset is taken off the translation along the plane's normal: 40 - 5 = 35. The
    // other translation, m13, stays at 100.
    EXPECT_NEAR(solid->transformation.m23, 35.0, 1e-12);
    EXPECT_NEAR(solid->transformation.m13, 100.0, 1e-12);
    ASSERT_TRUE(solid->triangulation);
    EXPECT_FALSE(solid->triangulation->walls.empty());
    EXPECT_EQ(cache.firstSolid(), solid);
    // Indices on both sides of the valid range 0 to 1 give null instead of reading past the
    // pieces.
    EXPECT_EQ(cache.solid(-1), nullptr);
    EXPECT_EQ(cache.solid(2), nullptr);

    // Nothing changed: nothing rebuilt.
    cache.update();
    // The spy keeps counting across updates, so a total that is still 2 means the second update()
    // sent nothing.
    EXPECT_EQ(r.added.count(), 2);
}

struct ChangeCase {
    std::string name;
    std::function<void(DrawingData&)> change;
    // One number serves both signals, because a replaced solid is announced as one removal and one
    // addition.
    int removedAndAdded;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.name;
}
class ChangeTable : public ::testing::TestWithParam<ChangeCase> { };

TEST_P(ChangeTable, rebuildsOnlyWhatChanged)
{
    DrawingHistory history;
    history.reset(documentWithPieces(20.0, 2));
    ProductionPiecesSolidCache cache(&history);
    // The first build happens before the recorder exists, so the counts below belong to the change
    // alone.
    cache.update();
    Recorder r(cache);
    history.modify([&](DrawingData& d) {
        GetParam().change(d);
        return true;
    });
    cache.update();
    EXPECT_EQ(r.removed.count(), GetParam().removedAndAdded);
    EXPECT_EQ(r.added.count(), GetParam().removedAndAdded);
}

// Both pieces are cut from drawing 0, so a change of the drawing that matters replaces 2 solids,
// while a new sketch of piece 1 replaces 1. Thickness is compared with a tolerance: 20.0005 keeps
// the solids, 20.01 rebuilds them.
INSTANTIATE_TEST_SUITE_P(Changes, ChangeTable,
    ::testing::Values(
        ChangeCase { "thicknessBelowTolerance", [](DrawingData& d) { d.drawings[0].write().thickness += 0.0005; }, 0 },
        ChangeCase { "thicknessAboveTolerance", [](DrawingData& d) { d.drawings[0].write().thickness += 0.01; }, 2 },
        ChangeCase { "planeOffset", [](DrawingData& d) { d.drawings[0].write().planeOffset = 6.0; }, 2 },
        ChangeCase { "recomputedPlacement",
            [](DrawingData& d) {
                auto& w = d.drawings[0].write().worldToPlane;
                // 100 * 3 / 3 gives 100 again. The drawing is written to, yet its placement is
                // equal in value, so the solids must stay.
                w.m13 = (w.m13 * 3.0) / 3.0;
            },
            0 },
        ChangeCase { "newSketchOfOnePiece", [](DrawingData& d) { d.productionPieces.write().mutableSketch(1); }, 1 }),
    [](const auto& row) { return row.param.name; });

TEST(ProductionPiecesSolidCache, useFlagAndMissingDrawing)
{
    DrawingHistory history;
    history.reset(documentWithPieces(20.0, 2));
    ProductionPiecesSolidCache cache(&history);
    cache.update();
    Recorder r(cache);
    // Two different reasons to drop a solid in one step: piece 0 loses its use flag and piece 1
    // loses its drawing. Being one modification, a single undo() brings both back.
    history.modify([](DrawingData& d) {
        d.productionPieces.write().elements[0].flags &= ~uint32_t(SketchList::Element::ExplodedView);
        d.productionPieceToDrawingIndex.write()[1] = -1;
        return true;
    });
    cache.update();
    EXPECT_EQ(r.removed.count(), 2);
    EXPECT_EQ(cache.size(), 0u);
    // Piece 1 still exists in the document; the null says only that it has no solid.
    EXPECT_EQ(cache.solid(1), nullptr);
    history.undo();
    cache.update();
    EXPECT_EQ(r.added.count(), 2);
    EXPECT_NE(cache.solid(0), nullptr);

    // clear() announces what it drops: 2 removals from before plus the 2 restored solids make 4.
    cache.clear();
    EXPECT_EQ(r.removed.count(), 4);
    EXPECT_EQ(cache.size(), 0u);
}

TEST(ProductionPiecesSolidCache, openPieceIsAnnouncedWithoutTriangulation)
{
    DrawingData document = documentWithPieces(20.0, 0);
    auto& piece = document.addProductionPiece(
        sketchOf({ std::make_shared<Tqn::SketchContour>("open",
            Tqn::CompositeCurve2D::polyline(std::vector<Tqn::Point2D> { { 0, 0 }, { 10, 0 } }, false), nullptr) }),
        "open", 0);
    piece.flags |= SketchList::Element::ExplodedView;
    DrawingHistory history;
    history.reset(document);
    ProductionPiecesSolidCache cache(&history);
    Recorder r(cache);
    cache.update();
    ASSERT_EQ(r.added.count(), 1);
    // The solid is the signal's second argument. A listener has to test the optional triangulation
    // before using it.
    EXPECT_FALSE(r.added.at(0).at(1).value<DrawingModule::ProductionPieceSolid>().triangulation.has_value());
    // The piece was announced, but the lookups treat a solid without triangulation as absent.
    EXPECT_EQ(cache.solid(0), nullptr);
    EXPECT_EQ(cache.firstSolid(), nullptr);
}

// The cache holds the sketch: after the document lets go of a piece, its address cannot be
// handed to a new sketch while the old solid is still cached.
TEST(ProductionPiecesSolidCache, keyKeepsItsSketchAlive)
{
    DrawingHistory history;
    history.reset(documentWithPieces(20.0, 1));
    ProductionPiecesSolidCache cache(&history);
    cache.update();
    // A weak pointer watches the sketch without owning it; a shared one would keep it alive and
    // spoil both checks below.
    std::weak_ptr<Tqn::Sketch> old = history.current().productionPieces->elements[0].sketch;
    history.reset(documentWithPieces(20.0, 0));
    // The history has let go of the piece, so the cache's key is what still owns the sketch. The
    // next update() finds the piece gone and releases it.
    EXPECT_FALSE(old.expired());
    cache.update();
    EXPECT_TRUE(old.expired());
}

} // namespace production_pieces_solid_cache_test
} // namespace
