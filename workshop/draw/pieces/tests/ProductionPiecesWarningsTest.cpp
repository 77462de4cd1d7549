// The piece warnings: which changes of a drawing make its pieces stale, the texts, and the
// cache: results kept while nothing asks for a recompute, entries dropped with their sketch,
// and the remembered document kept alive by the warnings themselves.

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <string>

#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/model/ProductionPiecesWarnings.h"
#include "workshop/draw/pieces/tests/PieceDocuments.h"

namespace {
namespace production_pieces_warnings_test {

using DrawingModule::DrawingData;
using DrawingModule::DrawingHistory;
using DrawingModule::ProductionPiecesWarnings;
using namespace PieceTestDocuments;

// update() asks this function, by drawing index, whether results that depend on that drawing must
// be computed again. These two give the extreme answers.
const auto always = [](int) { return true; };
const auto never = [](int) { return false; };

// The texts are compared in full, so the names must match those the tests use: the drawing
// "Kitchen" and the piece name "Piece" that createPiece() gives when none is passed.
const QString kModified
    = QStringLiteral("Drawing \"Kitchen\" has been modified after creating production piece \"Piece\".");
const QString kNoDrawing = QStringLiteral("No drawing related to production piece \"Piece\".");

// A drawing edit: replaces the sketch of drawing 0.
void setDrawingSketch(DrawingData& doc, Tqn::Sketch sketch)
{
    // Only the drawing gets a new sketch object. A piece owns the sketch it was cut with, and the
    // difference between the two is what the warnings look for.
    doc.drawings[0].write().sketch = Tqn::CopyOnWrite<Tqn::Sketch>(std::move(sketch));
}

struct WarningCase {
    std::string name;
    Tqn::Sketch drawing; // the drawing the piece is cut from
    int pieceDrawing; // 0, or -1 for a piece of no drawing
    std::function<void(DrawingData&)> change;
    QString expected;
};
void PrintTo(const WarningCase& c, std::ostream* os)
{
    *os << c.name;
}
class WarningTable : public ::testing::TestWithParam<WarningCase> { };

// Creates the piece from the unchanged drawing, applies the row's change and compares the
// resulting text. The piece exists before the change, since a piece made afterwards would match
// the new drawing.
TEST_P(WarningTable, textAfterTheChange)
{
    const WarningCase& row = GetParam();
    DrawingHistory history;
    DrawingData start;
    start.addDrawing(drawingOf("Kitchen", row.drawing));
    history.reset(start);
    const int piece = createPiece(history, row.pieceDrawing);
    ProductionPiecesWarnings warnings;
    warnings.update(history.current(), always);
    // Checks the starting point: a piece with a drawing must have no warning yet, so that one
    // found later comes from the change.
    ASSERT_EQ(warnings.warningText(piece), row.pieceDrawing < 0 ? kNoDrawing : QString());
    history.modify([&](DrawingData& doc) {
        row.change(doc);
        return true;
    });
    // The panel recomputes the drawings that are new objects.
    const DrawingData& previous = history.previous();
    warnings.update(history.current(), [&](int d) {
        // The size test comes first because a drawing added by the change has no counterpart in
        // the previous document, and indexing it would read past the end. sameObject() then
        // compares identity, so an untouched drawing is not asked to be recomputed.
        return static_cast<size_t>(d) >= previous.drawings.size()
            || !history.current().drawings[static_cast<size_t>(d)].sameObject(
                previous.drawings[static_cast<size_t>(d)]);
    });
    EXPECT_EQ(warnings.warningText(piece), row.expected);
}

// The drawings that the cases start from: a plain box, a box with a profile, a box with a cutout,
// and an open chain whose free ends are (0, 0) and (100, 50).
const Tqn::Sketch kBox = sketchOf({ box(0, 0, 100, 50) });
const Tqn::Sketch kProfiledBox = sketchOf({ box(0, 0, 100, 50, profileInfo(1)) });
const Tqn::Sketch kBoxWithCutout = sketchOf({ box(0, 0, 100, 50) }, { cutout(4, { 30, 20 }) });
const Tqn::Sketch kOpenChain = sketchOf({ chain({ { 0, 0 }, { 100, 0 }, { 100, 50 } }, false) });

// A piece is stale when its contours, profiles or cutouts are no longer found in the drawing.
// Thickness does not count, and neither does a new object for the same library profile:
// profileInfo(1) built twice is equal, profileInfo(2) is not. Deleting the drawing gives the text
// for a piece without drawing instead.
INSTANTIATE_TEST_SUITE_P(Changes, WarningTable,
    ::testing::Values(WarningCase { "noDrawing", kBox, -1, [](DrawingData&) {}, kNoDrawing },
        WarningCase { "drawingUnchanged", kBox, 0, [](DrawingData&) {}, QString() },
        WarningCase {
            "thicknessChanged", kBox, 0, [](DrawingData& d) { d.drawings[0].write().thickness = 30; }, QString() },
        WarningCase { "contourMoved", kBox, 0,
            [](DrawingData& d) { setDrawingSketch(d, sketchOf({ box(1, 0, 101, 50) })); }, kModified },
        WarningCase { "edgeSplitInTwo", kBox, 0,
            [](DrawingData& d) {
                // The bottom edge is only split at (40, 0). Both halves still cover the line from
                // (0, 0) to (100, 0), so the piece's outline is unchanged.
                setDrawingSketch(
                    d, sketchOf({ chain({ { 0, 0 }, { 40, 0 }, { 100, 0 }, { 100, 50 }, { 0, 50 } }, true) }));
            },
            QString() },
        WarningCase { "edgeShortened", kBox, 0,
            [](DrawingData& d) {
                // Moving the corner from (100, 0) to (99, 0) shortens the bottom edge and slants
                // the right one, so neither matches the piece any more.
                setDrawingSketch(d, sketchOf({ chain({ { 0, 0 }, { 99, 0 }, { 100, 50 }, { 0, 50 } }, true) }));
            },
            kModified },
        WarningCase { "profileRemoved", kProfiledBox, 0, [](DrawingData& d) { setDrawingSketch(d, kBox); }, kModified },
        WarningCase { "profileReplacedByAnother", kProfiledBox, 0,
            [](DrawingData& d) { setDrawingSketch(d, sketchOf({ box(0, 0, 100, 50, profileInfo(2)) })); }, kModified },
        WarningCase { "sameLibraryProfileNewObject", kProfiledBox, 0,
            [](DrawingData& d) { setDrawingSketch(d, sketchOf({ box(0, 0, 100, 50, profileInfo(1)) })); }, QString() },
        WarningCase { "cutoutMoved", kBoxWithCutout, 0,
            [](DrawingData& d) {
                setDrawingSketch(d, sketchOf({ box(0, 0, 100, 50) }, { cutout(4, { 31, 20 }) }));
            },
            kModified },
        WarningCase {
            "cutoutRemoved", kBoxWithCutout, 0, [](DrawingData& d) { setDrawingSketch(d, kBox); }, kModified },
        WarningCase { "chainExtendedBeyondOpenEnd", kOpenChain, 0,
            [](DrawingData& d) {
                // The chain continues past the old end (100, 50). The piece's edges are still
                // there and its end still lies on the drawing, so an extension alone is no reason
                // to warn.
                setDrawingSketch(d, sketchOf({ chain({ { 0, 0 }, { 100, 0 }, { 100, 50 }, { 100.01, 60 } }, false) }));
            },
            QString() },
        WarningCase { "openEndMoved", kOpenChain, 0,
            [](DrawingData& d) {
                // The last edge now stops at y = 40 while the piece's edge runs to 50, so the
                // piece's end no longer lies on the drawing.
                setDrawingSketch(d, sketchOf({ chain({ { 0, 0 }, { 100, 0 }, { 100, 40 } }, false) }));
            },
            kModified },
        WarningCase { "drawingDeleted", kBox, 0, [](DrawingData& d) { d.removeDrawing(0); }, kNoDrawing }),
    [](const auto& row) { return row.param.name; });

TEST(ProductionPiecesWarnings, openEndsMustLieOnTheDrawing)
{
    // The piece covers only part of the drawing's chain: its ends lie on the drawing.
    const Tqn::Sketch drawing = sketchOf({ chain({ { 0, 0 }, { 100, 0 } }, false) });
    const Tqn::Sketch piece = sketchOf({ chain({ { 10, 0 }, { 60, 0 } }, false) });
    EXPECT_FALSE(ProductionPiecesWarnings::isModified(piece, drawing));
    // The extra edge ends at (60, 0.5), half a unit off the drawing's line, which is enough to
    // count as modified.
    const Tqn::Sketch beyond = sketchOf({ chain({ { 10, 0 }, { 60, 0 }, { 60, 0.5 } }, false) });
    EXPECT_TRUE(ProductionPiecesWarnings::isModified(beyond, drawing));
}

TEST(ProductionPiecesWarnings, cutoutPlacementsCompareRelatively)
{
    const Tqn::Sketch drawing = sketchOf({}, { cutout(4, { 30, 20 }) });
    // On a coordinate of 30 this is a difference of about 3e-13, which passes as rounding. The
    // next one, about 3e-8, already counts as a move, so the tolerance lies between the two.
    const Tqn::CutoutPtr same = cutout(4, { 30 * (1 + 1e-14), 20 });
    const Tqn::CutoutPtr moved = cutout(4, { 30 * (1 + 1e-9), 20 });
    const Tqn::CutoutPtr other = cutout(5, { 30, 20 });
    // No cutouts to look for means that none is missing.
    EXPECT_TRUE(ProductionPiecesWarnings::cutoutsPresent({}, drawing));
    EXPECT_TRUE(ProductionPiecesWarnings::cutoutsPresent({ same }, drawing));
    EXPECT_FALSE(ProductionPiecesWarnings::cutoutsPresent({ moved }, drawing));
    // The position agrees, but the cutout itself is a different one, so position alone is not
    // enough.
    EXPECT_FALSE(ProductionPiecesWarnings::cutoutsPresent({ other }, drawing));
    EXPECT_FALSE(ProductionPiecesWarnings::cutoutsPresent({ same }, sketchOf({})));
}

TEST(ProductionPiecesWarnings, cachedResultsStandUntilARecomputeIsAsked)
{
    DrawingHistory history;
    resetWithPieces(history, 1);
    ProductionPiecesWarnings warnings;
    warnings.update(history.current(), always);
    history.modify([](DrawingData& d) {
        setDrawingSketch(d, sketchOf({ box(5, 0, 105, 50) }));
        return true;
    });
    // The box has moved by 5, yet nothing asks for a recompute, so the earlier empty result
    // stands. The next update() names drawing 0 and the warning appears.
    warnings.update(history.current(), never);
    EXPECT_EQ(warnings.warningText(0), QString());
    warnings.update(history.current(), [](int d) { return d == 0; });
    EXPECT_EQ(warnings.warningText(0), kModified);
    // With one piece, 1 and -1 are both out of range and give an empty text.
    EXPECT_EQ(warnings.warningText(1), QString());
    EXPECT_EQ(warnings.warningText(-1), QString());
}

TEST(ProductionPiecesWarnings, keepsItsDocumentAndDropsSketchesThatLeftIt)
{
    DrawingHistory history;
    resetWithPieces(history, 2);
    ProductionPiecesWarnings warnings;
    {
        // The warnings remember a document that no history entry holds any more.
        DrawingData alone = history.current();
        alone.drawings[0].write().name = "Gone";
        setDrawingSketch(alone, sketchOf({ box(2, 0, 102, 50) }));
        warnings.update(alone, always);
    }
    history.reset(DrawingData());
    // The history is empty and the copy is gone, so the name "Gone" can only come from what the
    // warnings themselves hold.
    EXPECT_EQ(warnings.warningText(0),
        QStringLiteral("Drawing \"Gone\" has been modified after creating production piece \"Piece\"."));
    EXPECT_EQ(warnings.document().productionPieces->elements.size(), 2u);
    EXPECT_EQ(warnings.cachedSketchCount(), 2u);

    // The new document has new sketches. The count is 2 again and not 4, because entries of the
    // earlier sketches leave during the update.
    resetWithPieces(history, 2);
    warnings.update(history.current(), always);
    // Plain addresses, used only to ask for cache entries. They are taken before the removal,
    // after which piece 0 would be the former second one.
    const Tqn::Sketch* first = history.current().productionPieces->elements[0].sketch.get();
    const Tqn::Sketch* second = history.current().productionPieces->elements[1].sketch.get();
    EXPECT_EQ(warnings.cachedSketchCount(), 2u);
    history.modify([](DrawingData& d) {
        d.removeProductionPiece(0);
        return true;
    });
    // Entries of sketches that left the document are dropped even when no recompute is asked for.
    warnings.update(history.current(), never);
    EXPECT_EQ(warnings.cachedSketchCount(), 1u);
    EXPECT_FALSE(warnings.isCached(first));
    EXPECT_TRUE(warnings.isCached(second));
    // Undo brings the first sketch back: it is tested again, not read from a stale entry.
    history.undo();
    // The restored sketch has no entry any more, so it is tested although the function answers
    // false: that answer protects existing results only.
    warnings.update(history.current(), never);
    EXPECT_TRUE(warnings.isCached(first));
    EXPECT_EQ(warnings.warningText(0), QString());

    warnings.clear();
    EXPECT_EQ(warnings.cachedSketchCount(), 0u);
    // clear() forgets the results and the pieces alike, so index 0 gives an empty text rather than
    // a new test.
    EXPECT_EQ(warnings.warningText(0), QString());
}

TEST(ProductionPiecesWarnings, namesAreDecodedFromUtf8)
{
    DrawingHistory history;
    DrawingData start;
    // The literal is split because a hex escape takes in as many hex digits as follow: in one
    // piece, the "c" of "che" would become part of \xBC. The piece name below needs no split, as
    // "t" is no hex digit.
    start.addDrawing(drawingOf("K\xC3\xBC"
                               "che",
        kBox));
    history.reset(start);
    createPiece(history, 0, "Pl\xC3\xA4tte");
    history.modify([](DrawingData& d) {
        setDrawingSketch(d, sketchOf({ box(1, 0, 101, 50) }));
        return true;
    });
    ProductionPiecesWarnings warnings;
    warnings.update(history.current(), always);
    // Each two-byte sequence must come out as one character. Read as Latin-1, the drawing's name
    // would have two characters in place of its second letter.
    EXPECT_EQ(warnings.warningText(0),
        QStringLiteral("Drawing \"K\u00fcche\" has been modified after creating production piece \"Pl\u00e4tte\"."));
}

} // namespace production_pieces_warnings_test
} // namespace
