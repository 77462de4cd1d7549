// The Draw module's history: a change shares everything it does not write, and no
// earlier entry ever changes.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <vector>

#include "DrawHistoryCheck.h"
#include "DrawModelSamples.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/model/DrawingStorage.h"

namespace {
namespace drawing_history_test {

using DrawingModule::DrawingData;
using DrawingModule::DrawingHistory;
using namespace DrawSamples;

// Builds the document whose history the tests step through, then compares object identity and
// stored bytes before and after each change. Drawing 0 is added directly, drawings 1 and 2 come
// from the measurement, and the single production piece belongs to drawing 0. Bytes are taken
// before a change, because an entry altered through sharing could not be detected afterwards.
DrawingData threeDrawings()
{
    DrawingData d;
    d.addDrawing(drawing("A", rectangleSketch(0, 0, 10, 10)));
    d.addMeasurement(floorAndWall(u"M"));
    d.addProductionPiece(rectangleSketch(0, 0, 5, 5), "P", 0);
    return d;
}

using DrawTestCheck::expectEarlierEntriesUnchanged;

TEST(DrawingHistory, ACommitSharesWhatItDoesNotWrite)
{
    DrawingHistory h;
    h.reset(threeDrawings());
    std::vector<QByteArray> stored { DrawingModule::writeDrawingDocument(h.current(), {}) };
    ASSERT_FALSE(stored[0].isEmpty());

    // Each nested write() reaches one level deeper, so drawing 1 and its sketch become new objects
    // while their siblings stay shared.
    ASSERT_TRUE(h.modify([](DrawingData& d) {
        Tqn::Sketch& s = d.drawings[1].write().sketch.write();
        s.contours.push_back(rectangleSketch(5, 5, 1, 1)->contours[0]);
        return true;
    }));
    const DrawingData& before = h.documents()[0];
    const DrawingData& after = h.current();
    EXPECT_TRUE(after.drawings[0].sameObject(before.drawings[0]));
    EXPECT_TRUE(after.drawings[2].sameObject(before.drawings[2]));
    EXPECT_FALSE(after.drawings[1].sameObject(before.drawings[1]));
    EXPECT_EQ(after.drawings[1]->measurement, before.drawings[1]->measurement);
    EXPECT_TRUE(after.productionPieces.sameObject(before.productionPieces));
    EXPECT_TRUE(after.customItems.sameObject(before.customItems));
    EXPECT_TRUE(after.isDrawingShownIn3DView.sameObject(before.isDrawingShownIn3DView));
    // The sketch's own contours are shared too, apart from the one added.
    EXPECT_EQ(after.drawings[1]->sketch->contours[0], before.drawings[1]->sketch->contours[0]);
    expectEarlierEntriesUnchanged(h, stored);
    stored.push_back(DrawingModule::writeDrawingDocument(h.current(), {}));

    // Removing drawing 0 leaves the piece without its source, so its index goes from 0 to -1.
    // Clearing the piece's contours must not reach the sketch held by earlier entries.
    ASSERT_TRUE(h.modify([](DrawingData& d) {
        d.removeDrawing(0);
        d.productionPieces.write().mutableSketch(0).contours.clear();
        return true;
    }));
    expectEarlierEntriesUnchanged(h, stored);
    EXPECT_EQ(*h.current().productionPieceToDrawingIndex, (std::vector<int32_t> { -1 }));

    // Two commits need two undos to return to the entry set by reset(), which counts as
    // unmodified.
    EXPECT_TRUE(h.undo());
    EXPECT_TRUE(h.undo());
    EXPECT_FALSE(h.isModified());
    EXPECT_EQ(DrawingModule::writeDrawingDocument(h.current(), {}), stored[0]);
}

TEST(DrawingHistory, CheckpointThenChangeInPlaceKeepsTheUndoEntry)
{
    DrawingHistory h;
    h.reset(threeDrawings());
    const QByteArray stored = DrawingModule::writeDrawingDocument(h.current(), {});
    // The returned reference is the current entry, written here without modify(). The state before
    // it stays in documents()[0], where the piece is still called "P".
    DrawingData& entry = h.checkpoint();
    entry.productionPieces.write().elements[0].name = "Renamed";
    EXPECT_TRUE(h.isModified());
    EXPECT_EQ(DrawingModule::writeDrawingDocument(h.documents()[0], {}), stored);
    EXPECT_EQ(h.documents()[0].productionPieces->elements[0].name, "P");
}

} // namespace drawing_history_test
} // namespace
