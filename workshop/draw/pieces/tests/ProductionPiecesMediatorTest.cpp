// The pieces mediator: the selection states, the undo step a gesture opens and the writable
// piece it hands out (never visible in an earlier entry), the instruction bar, and the
// material texture cache.

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "sketch/Profile.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/pieces/ProductionPiecesMediator.h"
#include "workshop/draw/pieces/tests/PieceDocuments.h"

namespace {
namespace production_pieces_mediator_test {

using DrawingModule::DrawingData;
using DrawingModule::DrawingHistory;
using DrawingModule::ProductionPiecesMediator;
using DrawingModule::ProductionPiecesMediatorImpl;
using namespace PieceTestDocuments;

// The members are built in this order and the constructor's body runs last. The mediator therefore
// takes the address of a finished history, and the pieces are added when it is already bound.
struct Fixture {
    explicit Fixture(int pieces) { resetWithPieces(history, pieces); }
    DrawingHistory history;
    int changes = 0;
    // Counts the callbacks, so that a test can tell changes made through the mediator from those
    // made on the selection directly.
    ProductionPiecesMediatorImpl mediator { &history, [this] { ++changes; } };
};

// The function brings a fresh selection over three pieces into the state under test. A
// selectedPiece of -1 stands for anything but exactly one selected piece.
struct SelectionCase {
    std::string name;
    std::function<void(DrawingModule::PieceSelection&)> select;
    int state;
    int selectedPiece;
};
// Lets the test library print the case by its name in failure messages.
void PrintTo(const SelectionCase& c, std::ostream* os)
{
    *os << c.name;
}
class SelectionTable : public ::testing::TestWithParam<SelectionCase> { };

// The selection is a default plus exceptions for single pieces, and the mediator reads it against
// the current number of pieces. selectedPiece() gives an index only when exactly one piece comes
// out as selected.
TEST_P(SelectionTable, stateAndSelectedPiece)
{
    Fixture f(3);
    GetParam().select(f.mediator.selection());
    EXPECT_EQ(f.mediator.selectionState(), GetParam().state);
    EXPECT_EQ(f.mediator.selectedPiece(), GetParam().selectedPiece);
    EXPECT_EQ(f.changes, 0); // changes made directly never call back
}

INSTANTIATE_TEST_SUITE_P(States, SelectionTable,
    ::testing::Values(SelectionCase { "fresh", [](auto&) {}, ProductionPiecesMediator::NoneSelected, -1 },
        SelectionCase { "one", [](auto& s) { s.set(1, true); }, ProductionPiecesMediator::SomeSelected, 1 },
        SelectionCase { "two",
            [](auto& s) {
                s.set(0, true);
                s.set(2, true);
            },
            ProductionPiecesMediator::SomeSelected, -1 },
        SelectionCase { "all", [](auto& s) { s.setDefault(true); }, ProductionPiecesMediator::AllSelected, -1 },
        SelectionCase { "allButTwo",
            [](auto& s) {
                // Selecting everything and taking out 0 and 2 leaves piece 1 alone, so it counts
                // as the single selected piece although it was never set by itself.
                s.setDefault(true);
                s.set(0, false);
                s.set(2, false);
            },
            ProductionPiecesMediator::SomeSelected, 1 },
        SelectionCase { "setBackToDefault",
            [](auto& s) {
                // Setting a piece back to the default must leave no trace, or the state would stay
                // at SomeSelected with nothing selected.
                s.set(1, true);
                s.set(1, false);
            },
            ProductionPiecesMediator::NoneSelected, -1 }),
    [](const auto& row) { return row.param.name; });

// selectOnly() replaces the default as well as the exceptions: after everything was selected,
// piece 0 is no longer selected. Each of the two calls reports once.
TEST(ProductionPiecesMediator, selectOnlyAndClearCallBackEachTime)
{
    Fixture f(3);
    f.mediator.selection().setDefault(true);
    f.mediator.selectOnly(2);
    EXPECT_EQ(f.changes, 1);
    EXPECT_EQ(f.mediator.selectedPiece(), 2);
    EXPECT_TRUE(f.mediator.isSelected(2));
    EXPECT_FALSE(f.mediator.isSelected(0));
    // Comparing addresses shows that the mediator hands out the element of the current entry and
    // not a copy.
    EXPECT_EQ(&f.mediator.selectedPieceElement(), &f.history.current().productionPieces->elements[2]);
    f.mediator.clearSelection();
    EXPECT_EQ(f.changes, 2);
    EXPECT_EQ(f.mediator.selectionState(), ProductionPiecesMediator::NoneSelected);
    // With no single piece selected there is no element to refer to, so the call throws. Callers
    // must check selectedPiece() first.
    EXPECT_THROW((void)f.mediator.selectedPieceElement(), std::logic_error);
}

// The selection is held outside the history and is not trimmed when undo removes a piece. An index
// past the end is passed over while the piece is gone and works again after redo.
TEST(ProductionPiecesMediator, selectionOutlivesHistoryMoves)
{
    Fixture f(2);
    f.mediator.selectOnly(1);
    f.history.undo();
    // One piece in the undone entry: index 1 names nothing, so nothing single is selected.
    EXPECT_EQ(f.mediator.selectedPiece(), -1);
    EXPECT_EQ(f.mediator.selectionState(), ProductionPiecesMediator::SomeSelected);
    f.history.redo();
    EXPECT_EQ(f.mediator.selectedPiece(), 1);
}

TEST(ProductionPiecesMediator, refusesAMissingCallbackOrHistory)
{
    DrawingHistory history;
    EXPECT_THROW(ProductionPiecesMediatorImpl(&history, {}), std::invalid_argument);
    EXPECT_THROW(ProductionPiecesMediatorImpl(nullptr, [] {}), std::invalid_argument);
}

// After two undos the current entry is 1. The checkpoint drops entries 2 and 3 and appends a new
// entry 2, which leaves three entries. The saved entry was 3, so no saved state remains and the
// document counts as modified.
TEST(ProductionPiecesMediator, checkpointDropsRedoAndMarksModified)
{
    Fixture f(3); // reset + 3 pieces = 4 entries, saved at the last
    ASSERT_EQ(f.history.size(), 4u);
    f.history.undo();
    f.history.undo();
    ASSERT_EQ(f.history.savedIndex(), 3u);
    int callbacks = 0;
    // Set after the undos, so that only the checkpoint is counted.
    f.history.changed = [&] { ++callbacks; };
    f.mediator.checkpoint();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(f.history.size(), 3u);
    EXPECT_EQ(f.history.currentIndex(), 2u);
    EXPECT_EQ(f.history.savedIndex(), DrawingHistory::kNone);
    EXPECT_TRUE(f.history.isModified());
    // The new entry shares everything with the one before until a tool writes.
    EXPECT_TRUE(f.history.current().productionPieces.sameObject(f.history.previous().productionPieces));
}

TEST(ProductionPiecesMediator, aGestureNeverChangesTheEntryBeforeIt)
{
    Fixture f(2);
    // This copy shares its piece list with the history. That makes it a reference for telling by
    // identity whether a later write split the list.
    const DrawingData before = f.history.current();
    const Tqn::Sketch* sketchBefore = before.productionPieces->elements[1].sketch.get();
    // The step has to be opened before the first write. piece() writes into the current entry,
    // which without the checkpoint would be the one the gesture started from.
    f.mediator.checkpoint();

    Tqn::SketchList::Element& piece = f.mediator.piece(1);
    piece.transformation = Tqn::Transformation2D::translation({ 10, 20 });
    EXPECT_FALSE(f.history.current().productionPieces.sameObject(before.productionPieces));
    // piece() leaves the sketch shared; a geometry change makes it private first.
    EXPECT_EQ(piece.sketch.get(), sketchBefore);
    // The sketch is still shared with the entry before, so clearing its contours needs
    // mutableSketch(), which copies it for this entry first.
    f.history.currentForCheckpoint().productionPieces.write().mutableSketch(1).contours.clear();

    const Tqn::SketchList::Element& old = f.history.previous().productionPieces->elements[1];
    EXPECT_EQ(old.sketch.get(), sketchBefore);
    EXPECT_EQ(old.sketch->contours.size(), 1u);
    // A tolerance of 0.0 asks for exact equality: the old placement must not have moved at all.
    EXPECT_NEAR(old.transformation.m02, 0.0, 0.0);
    EXPECT_NEAR(f.history.current().productionPieces->elements[1].transformation.m02, 10.0, 0.0);

    f.history.undo();
    EXPECT_EQ(f.mediator.pieces().elements[1].sketch->contours.size(), 1u);
    // Two pieces exist, so 2 is the first index past the end. Both it and a negative index throw
    // instead of handing out a reference.
    EXPECT_THROW((void)f.mediator.piece(2), std::out_of_range);
    EXPECT_THROW((void)f.mediator.piece(-1), std::out_of_range);
}

// Compares the stored form of the earlier entries and not just pointers, so a write that leaks
// through any shared part of the document would show up.
TEST(ProductionPiecesMediator, earlierEntriesStoreTheSameBytesAfterAGesture)
{
    Fixture f(3);
    // Taken before the gesture, one byte array per entry, with the current entry last.
    const std::vector<QByteArray> stored = DrawTestCheck::storedEntries(f.history);
    // A gesture as a piece tool makes it: one step, then placement and geometry in place.
    f.mediator.checkpoint();
    f.mediator.piece(2).transformation = Tqn::Transformation2D::translation({ 5, 5 });
    Tqn::Sketch& sketch = f.mediator.pieceSketch(2);
    sketch.contours.push_back(box(10, 10, 20, 20));
    // Replaces the pointer to the contour. The contour object, which the earlier entry may still
    // share, is not edited.
    sketch.contours.front() = box(0, 0, 80, 50);
    EXPECT_EQ(&f.mediator.pieceSketch(2), &sketch); // private now: no second copy
    ASSERT_EQ(f.history.size(), stored.size() + 1);
    DrawTestCheck::expectEarlierEntriesUnchanged(f.history, stored);
    EXPECT_EQ(f.history.current().productionPieces->elements[2].sketch->contours.size(), 2u);
    f.history.undo();
    // After the undo the current document has to be written exactly as it was before the gesture
    // began.
    EXPECT_EQ(DrawingModule::writeDrawingDocument(f.history.current(), {}), stored.back());
}

TEST(ProductionPiecesMediator, instructionsReachTheBarOrDieWithoutOne)
{
    Fixture f(1);
    // QPointer turns null when its widget is deleted, which lets the test see the deletion without
    // owning the widget.
    QPointer<QWidget> input = new QWidget;
    // The call takes ownership of the input widget. With no bar to pass it to, the widget is
    // destroyed by the time the call returns.
    f.mediator.showInstruction(
        QStringLiteral("Tool"), QStringLiteral("- Do it."), std::unique_ptr<QWidget>(input.data()));
    EXPECT_TRUE(input.isNull());

    // A bar as the panel binds it: it owns one input widget at a time.
    std::unique_ptr<QWidget> barInput;
    std::vector<std::tuple<int, QString, QString>> shown;
    DrawingModule::InstructionSink sink;
    // Moving a new widget in deletes the one held before, and a null pointer empties the bar.
    sink.setInputWidget = [&](std::unique_ptr<QWidget> w) { barInput = std::move(w); };
    sink.show = [&](int kind, const QString& title, const QString& text) { shown.emplace_back(kind, title, text); };
    ProductionPiecesMediatorImpl withBar(
        &f.history, [] {}, sink);
    QPointer<QWidget> second = new QWidget;
    withBar.showInstruction(
        QStringLiteral("Tool"), QStringLiteral("- Do it."), std::unique_ptr<QWidget>(second.data()));
    EXPECT_EQ(barInput.get(), second.data());
    // An error brings no input widget, so the bar is handed null and the widget of the instruction
    // before it is deleted.
    withBar.showError(QStringLiteral("Tool"), QStringLiteral("Failed."));
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(barInput, nullptr);
    ASSERT_EQ(shown.size(), 2u);
    // The first value is the kind of message: 0 for an instruction and 2 for an error.
    EXPECT_EQ(shown[0], std::make_tuple(0, QStringLiteral("Tool"), QStringLiteral("- Do it.")));
    EXPECT_EQ(shown[1], std::make_tuple(2, QStringLiteral("Tool"), QStringLiteral("Failed.")));
}

// Each material is answered from the cache after its first request, including those without a
// picture. Otherwise a missing image would be loaded again at every request.
TEST(ProductionPiecesMediator, materialImagesAreLoadedOnceEvenWhenMissing)
{
    DrawingHistory history;
    std::vector<int32_t> loads;
    ProductionPiecesMediatorImpl mediator(
        &history, [] {}, {},
        [&](int32_t id) {
            // Records each request that reaches the loader, so answers from the cache can be told
            // from real loads.
            loads.push_back(id);
            if (id == 5) {
                QImage image(4, 2, QImage::Format_RGB32);
                image.fill(Qt::red);
                return image;
            }
            return QImage();
        });
    Tqn::Material textured;
    textured.id.item = 1;
    textured.imageId = 5;
    Tqn::Material broken;
    broken.id.item = 2;
    broken.imageId = 9;
    Tqn::Material plain;
    // No image id is set, so the answer is a null image without asking the loader.
    plain.id.item = 3;

    EXPECT_EQ(mediator.materialImage(textured).size(), QSize(4, 2));
    EXPECT_EQ(mediator.materialImage(textured).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(mediator.materialImage(broken).isNull());
    EXPECT_TRUE(mediator.materialImage(broken).isNull());
    EXPECT_TRUE(mediator.materialImage(plain).isNull());
    // Five requests lead to two loads, one for each image id, and the failed load of 9 is not
    // repeated.
    EXPECT_EQ(loads, (std::vector<int32_t> { 5, 9 }));
    // All three materials have an entry, the broken and the plain one as well.
    EXPECT_EQ(mediator.materialImageCount(), 3u);
    mediator.clearMaterialImages();
    (void)mediator.materialImage(textured);
    // Clearing drops the cached picture, so asking for it once more adds a third load.
    EXPECT_EQ(loads.size(), 3u);
}

// The names are empty until someone fills them in, and toolName() reads them from the same table
// that tools() lets callers write.
TEST(ProductionPiecesMediator, toolNamesStartEmpty)
{
    Fixture f(0);
    for (const QString& name : f.mediator.tools().names)
        EXPECT_TRUE(name.isEmpty());
    f.mediator.tools().names[DrawingModule::ProductionPiecesTools::RemoveFeature] = QStringLiteral("Remove feature");
    EXPECT_EQ(
        f.mediator.toolName(DrawingModule::ProductionPiecesTools::RemoveFeature), QStringLiteral("Remove feature"));
    EXPECT_EQ(f.mediator.tools().lastUsedActions, nullptr);
}

} // namespace production_pieces_mediator_test
} // namespace
