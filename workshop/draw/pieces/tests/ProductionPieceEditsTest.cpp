// The panel's rules for table requests: the Use switch and its three flag bits, renames that
// another piece's name refuses in any letter case, and the warnings menu of the used pieces.

#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtTest/QSignalSpy>

#include <cstdint>
#include <string>
#include <vector>

#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/model/ProductionPiecesWarnings.h"
#include "workshop/draw/pieces/ProductionPieceEdits.h"
#include "workshop/draw/pieces/ProductionPiecesTableModel.h"
#include "workshop/draw/pieces/tests/PieceDocuments.h"

namespace {
namespace production_piece_edits_test {

using DrawingModule::DrawingData;
using DrawingModule::DrawingHistory;
using DrawingModule::ProductionPiecesTableModel;
using DrawingModule::ProductionPiecesWarnings;
using Tqn::SketchList;
using namespace PieceTestDocuments;

// Switching use on ORs the mask in and switching it off clears the same three bits, so the other
// bits of the flags must come through untouched.
TEST(ProductionPieceEdits, useSwitchSetsAndClearsTheMaskSeven)
{
    struct Case {
        uint32_t before;
        bool use;
        uint32_t after;
    };
    // The higher bits are the point of the odd values: 0x80 switched on gives 0x80 | 0x07 = 0x87,
    // and 0xFF switched off gives 0xFF & ~0x07 = 0xF8. A piece with only some of the three bits,
    // such as 0x02 or 0x04, ends with all of them or none.
    const Case cases[] = {
        { 0x00, true, 0x07 },
        { 0x80, true, 0x87 },
        { 0x02, true, 0x07 },
        { 0xFF, false, 0xF8 },
        { 0x04, false, 0x00 },
        { 0x81, false, 0x80 },
    };
    for (const Case& c : cases) {
        SketchList::Element piece;
        piece.flags = c.before;
        DrawingModule::setPieceUsed(piece, c.use);
        EXPECT_EQ(piece.flags, c.after) << c.before << " " << c.use;
        EXPECT_EQ(DrawingModule::isPieceUsed(piece), c.use);
    }
    EXPECT_EQ(DrawingModule::kPieceUseMask, 7u);
}

// setData() does not change the document itself. It emits usePiece, and the lambda connected below
// runs directly inside that call, so history and rows are already up to date when setData()
// returns.
TEST(ProductionPieceEdits, useSwitchFromTheTableIsOneUndoStep)
{
    DrawingHistory history;
    resetWithPieces(history, 2);
    ProductionPiecesWarnings warnings;
    warnings.update(history.current(), [](int) { return true; });
    ProductionPiecesTableModel model;
    model.setPieces(*history.current().productionPieces, warnings);
    // The panel's handler: one commit per request, then the rows are rebuilt.
    QObject::connect(&model, &ProductionPiecesTableModel::usePiece, [&](int row, bool use) {
        history.modify([&](DrawingData& d) {
            // write() gives this entry a piece list of its own before the flags change. The list
            // was shared with the entry before, which must keep its flags for undo.
            DrawingModule::setPieceUsed(d.productionPieces.write().elements[static_cast<size_t>(row)], use);
            return true;
        });
        // The model is given the rows again after each commit, since the check state read back
        // below has to come from the new current entry.
        model.setPieces(*history.current().productionPieces, warnings);
    });
    const size_t steps = history.size();
    EXPECT_EQ(history.current().productionPieces->elements[1].flags, DrawingModule::kNewPieceFlags);
    model.setData(model.index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(history.size(), steps + 1);
    EXPECT_EQ(history.current().productionPieces->elements[1].flags, 0u);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // The entry before still holds 7, which shows that the switch wrote to a separate list and
    // that undo can bring the use back.
    EXPECT_EQ(history.previous().productionPieces->elements[1].flags, 7u);
    model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(history.current().productionPieces->elements[1].flags, 7u);
    EXPECT_EQ(history.current().productionPieces->elements[0].flags, 7u);
}

// A name counts as taken when a piece in another row has it, compared without regard to letter
// case. The row being renamed is left out of the comparison, so a piece can change the case of its
// own name.
TEST(ProductionPieceEdits, renameRefusedWhenAnotherPieceHasTheNameInAnyCase)
{
    SketchList pieces;
    pieces.add(std::make_shared<Tqn::Sketch>(), "Vanity");
    // The two bytes are the UTF-8 form of a capital A with diaeresis. The case below asks with the
    // small letter (C3 A4), which a comparison folding only ASCII letters would take for a
    // different name.
    pieces.add(std::make_shared<Tqn::Sketch>(), "Island \xC3\x84");
    struct Case {
        int row;
        const char* name;
        bool taken;
    };
    const Case cases[] = {
        { 1, "Vanity", true }, { 1, "VANITY", true }, { 1, "vanity", true },
        { 0, "island \xC3\xA4", true }, // letter case beyond ASCII
        { 0, "VANITY", false }, // its own name in another case
        { 0, "Vanity 2", false }, { -1, "vanity", true }, // a new piece: every piece counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawingModule::isPieceNameTaken(pieces, c.row, QString::fromUtf8(c.name)), c.taken) << c.name;
    EXPECT_EQ(DrawingModule::duplicatePieceNameMessage(QStringLiteral("vanity")),
        QStringLiteral("A piece with the name \"vanity\" already exists."));
}

// The menu leaves out unused pieces, but each entry keeps the piece's index in the document, not
// its place in the menu. With piece 1 switched off the entries are 0, 2 and 3.
TEST(ProductionPieceEdits, warningsMenuListsUsedPiecesOnly)
{
    DrawingHistory history;
    resetWithPieces(history, 3);
    createPiece(history, -1, "Loose");
    history.modify([](DrawingData& d) {
        // The pieces were cut from a rectangle 100 wide. Replacing the drawing's sketch with one
        // 90 wide makes all three of them differ from their drawing, while "Loose" warns because
        // it has no drawing.
        d.drawings[0].write().sketch = Tqn::CopyOnWrite<Tqn::Sketch>(sketchOf({ box(0, 0, 90, 50) }));
        DrawingModule::setPieceUsed(d.productionPieces.write().elements[1], false);
        return true;
    });
    ProductionPiecesWarnings warnings;
    warnings.update(history.current(), [](int) { return true; });
    const std::vector<DrawingModule::PieceWarning> menu
        = DrawingModule::usedPieceWarnings(*history.current().productionPieces, warnings);
    // An assertion that stops the test, because the lines below index into the menu.
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].piece, 0);
    EXPECT_EQ(menu[1].piece, 2);
    EXPECT_EQ(menu[2].piece, 3);
    EXPECT_EQ(menu[2].text, QStringLiteral("No drawing related to production piece \"Loose\"."));
    EXPECT_FALSE(warnings.warningText(1).isEmpty()); // the table still shows it
    EXPECT_EQ(DrawingModule::warningsTitle(static_cast<int>(menu.size())), QStringLiteral("3 Warnings"));
}

// Only a count of one takes the singular; zero takes the plural like the larger numbers.
TEST(ProductionPieceEdits, warningsTitleCounts)
{
    EXPECT_EQ(DrawingModule::warningsTitle(1), QStringLiteral("1 Warning"));
    EXPECT_EQ(DrawingModule::warningsTitle(0), QStringLiteral("0 Warnings"));
    EXPECT_EQ(DrawingModule::warningsTitle(2), QStringLiteral("2 Warnings"));
    EXPECT_EQ(DrawingModule::warningsTitle(12), QStringLiteral("12 Warnings"));
}

// The test compares drawing objects between two entries by identity. An untouched drawing is
// shared by both entries and counts as unchanged, while a drawing opened for writing has become a
// new object.
TEST(ProductionPieceEdits, changedDrawingsAreThoseOfNewObjects)
{
    DrawingHistory history;
    resetWithPieces(history, 1);
    history.modify([](DrawingData& d) {
        d.addDrawing(drawingOf("Bath", sketchOf({ box(0, 0, 10, 10) })));
        return true;
    });
    history.modify([](DrawingData& d) {
        // "Bath" already exists in the entry before this one, so drawing 1 is reported below
        // because write() replaced its object, not because it was added.
        d.drawings[1].write().thickness = 30.0;
        return true;
    });
    const auto test = DrawingModule::changedDrawingsTest(history.previous(), history.current());
    EXPECT_FALSE(test(0));
    EXPECT_TRUE(test(1));
    EXPECT_TRUE(test(2)); // no such drawing: never trust a cached answer for it
    // Against an empty document there is no earlier object to match, so even the untouched drawing
    // 0 counts as changed.
    const auto fromEmpty = DrawingModule::changedDrawingsTest(DrawingData(), history.current());
    EXPECT_TRUE(fromEmpty(0));
}

// A piece is picked when it is new or when its name, flags, sketch object or placement differs
// from the earlier list. Placement is compared with a tolerance: 1e-13 passes as equal and 1e-9
// does not.
TEST(ProductionPieceEdits, newOrChangedPiecesBecomeTheSelection)
{
    DrawingHistory history;
    resetWithPieces(history, 4);
    history.modify([](DrawingData& d) {
        auto& pieces = d.productionPieces.write();
        pieces.elements[0].transformation.m02 *= 1.0; // equal
        pieces.elements[1].transformation.m12 = 1e-13; // within the rule
        pieces.elements[2].name = "Renamed";
        // Asking for a writable sketch is enough to count as a change, though no curve is edited:
        // the piece now holds a sketch object of its own.
        pieces.mutableSketch(3);
        return true;
    });
    createPiece(history, 0);
    // Two steps were committed since the starting state, so the comparison reaches back past both.
    // The history holds 1 + 4 + 1 + 1 = 7 entries, and index 7 - 3 = 4 is the last one before the
    // edits. Piece 4 is the one just created.
    EXPECT_EQ(DrawingModule::newOrChangedPieces(
                  *history.documents()[history.size() - 3].productionPieces, *history.current().productionPieces),
        (std::vector<int> { 2, 3, 4 }));
    // The second comparison covers this step alone. Pieces 2 to 4 are the same in both entries now
    // and drop out of the result.
    history.modify([](DrawingData& d) {
        d.productionPieces.write().elements[0].transformation.m02 = 1e-9;
        DrawingModule::setPieceUsed(d.productionPieces.write().elements[1], false);
        return true;
    });
    EXPECT_EQ(
        DrawingModule::newOrChangedPieces(*history.previous().productionPieces, *history.current().productionPieces),
        (std::vector<int> { 0, 1 }));
}

} // namespace production_piece_edits_test
} // namespace
