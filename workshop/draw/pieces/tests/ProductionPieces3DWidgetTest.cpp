// The pieces 3D view without painting: which pieces get solids in the view, when the warning
// shows, when "Align view to piece" is offered, what a click on a solid reports, and what a
// reset clears. Painting, textures and the camera are tested under Xvfb (tests/display).

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/pieces/ProductionPieces3DWidget.h"
#include "workshop/draw/pieces/tests/PieceDocuments.h"
#include "workshop/widgets/OpenGlViewWidget.h"

namespace {
namespace production_pieces_3d_widget_test {

using DrawingModule::DrawingData;
using DrawingModule::DrawingHistory;
using DrawingModule::ProductionPieces3DWidget;
using namespace PieceTestDocuments;

// What a piece of the test documents is.
enum class Piece { Good, Open, Unused, NoDrawing };

// Pieces stand 200 apart and are 100 wide, so they do not overlap: piece 1 spans x from 200 to
// 300. Unused and NoDrawing get the same sound rectangle as Good, as their difference lies in the
// flags and the drawing index set by documentOf().
Tqn::SketchPtr sketchFor(Piece kind, int i)
{
    const double x = 200.0 * i;
    // Two lines through three points without a closing one. The chain bounds no area, so no solid
    // can be made from it.
    if (kind == Piece::Open)
        return std::make_shared<Tqn::Sketch>(sketchOf({ chain({ { x, 0 }, { x + 100, 0 }, { x + 100, 50 } }, false) }));
    return std::make_shared<Tqn::Sketch>(sketchOf({ box(x, 0, x + 100, 50) }));
}

// Builds a document with a single drawing, index 0, and one piece for each kind in the given
// order, so a piece's index equals its position in the list.
DrawingData documentOf(const std::vector<Piece>& pieces)
{
    DrawingData doc;
    doc.addDrawing(drawingOf("Kitchen", sketchOf({ box(0, 0, 1000, 50) })));
    for (size_t i = 0; i < pieces.size(); ++i) {
        auto& piece = doc.addProductionPiece(
            sketchFor(pieces[i], static_cast<int>(i)), "Piece", pieces[i] == Piece::NoDrawing ? -1 : 0);
        // Clears just this one use flag and leaves the others set, which is already enough to keep
        // the piece out of the 3D view.
        if (pieces[i] == Piece::Unused)
            piece.flags &= ~Tqn::SketchList::Element::ExplodedView;
    }
    return doc;
}

// The fixture owns the history and the widget that looks at it. Tests change the history first and
// then call updateSolids() or reset() on the widget themselves.
struct Pieces3DView : ::testing::Test {
    void make(const std::vector<Piece>& pieces)
    {
        history.reset(documentOf(pieces));
        // The widget keeps a pointer to the history, and its click callback writes into the
        // fixture's list, so both have to outlive it.
        widget = std::make_unique<ProductionPieces3DWidget>(
            &history, [this](const Tqn::Sketch* s) { clicked.push_back(s); }, nullptr);
        widget->reset();
    }
    // Solids are looked up by the address of the piece's sketch. The pointer is read from the
    // current entry, so it must be fetched before a step if the test asks about the earlier sketch
    // afterwards.
    const Tqn::Sketch* sketchOfPiece(int i) const
    {
        return history.current().productionPieces->elements[static_cast<size_t>(i)].sketch.get();
    }
    // The widget is never shown here, so isVisible() would be false in every case. isHidden()
    // tells whether the warning itself was hidden.
    bool warningShown() const { return !widget->form().warningWidget->isHidden(); }
    bool alignOffered() const { return widget->form().alignToPlaneButton->isEnabled(); }

    // Declared before the widget so that it is destroyed after it.
    DrawingHistory history;
    std::vector<const Tqn::Sketch*> clicked;
    std::unique_ptr<ProductionPieces3DWidget> widget;
};

// Of the five pieces only 0 and 4 get a solid. Pieces 1 and 2 do not reach the cache, and piece 3
// reaches it but fails, which makes three cached entries for two shown solids.
TEST_F(Pieces3DView, solidsOnlyForUsedPiecesWithADrawingThatTriangulate)
{
    make({ Piece::Good, Piece::Unused, Piece::NoDrawing, Piece::Open, Piece::Good });
    EXPECT_EQ(widget->shownSolidCount(), 2u);
    EXPECT_TRUE(widget->isSolidShown(sketchOfPiece(0)));
    EXPECT_TRUE(widget->isSolidShown(sketchOfPiece(4)));
    EXPECT_FALSE(widget->isSolidShown(sketchOfPiece(3)));
    // The failing piece is cached all the same (the 3D view dialog sees it too).
    EXPECT_EQ(widget->solidCache()->size(), 3u);
    EXPECT_FALSE(warningShown());

    // Switching a piece's use off takes its solid away at the next update.
    const Tqn::Sketch* first = sketchOfPiece(0);
    history.modify([](DrawingData& doc) {
        doc.productionPieces.write().elements[0].flags &= ~Tqn::SketchList::Element::ExplodedView;
        return true;
    });
    widget->updateSolids();
    EXPECT_FALSE(widget->isSolidShown(first));
    EXPECT_EQ(widget->shownSolidCount(), 1u);
}

// The name becomes part of the generated test name, so it must be unique and made of letters,
// digits or underscores.
struct WarningCase {
    std::string name;
    std::vector<Piece> pieces;
    bool shown;
};

class Pieces3DWarning : public Pieces3DView, public ::testing::WithParamInterface<WarningCase> { };

// The warning needs at least one cached piece and no success among them. An open piece beside an
// unused and an unplaced one still warns, since it is the only one tried (1 of 1 failed), while a
// document with nothing to try stays quiet.
TEST_P(Pieces3DWarning, showsOnlyWhenEveryCachedPieceFailed)
{
    make(GetParam().pieces);
    EXPECT_EQ(warningShown(), GetParam().shown);
    // The label has its text in every case, because only the visibility of the warning changes.
    EXPECT_EQ(widget->form().warningLabel->text(), QStringLiteral("Cannot render 3D pieces."));
}

INSTANTIATE_TEST_SUITE_P(Pieces, Pieces3DWarning,
    ::testing::Values(WarningCase { "allUsedPiecesFail", { Piece::Open, Piece::Open }, true },
        WarningCase { "failingBesideUnusedAndUnplaced", { Piece::Open, Piece::Unused, Piece::NoDrawing }, true },
        WarningCase { "oneOfTwoFails", { Piece::Open, Piece::Good }, false },
        WarningCase { "noUsedPieces", { Piece::Unused, Piece::NoDrawing }, false },
        WarningCase { "noPiecesAtAll", {}, false }),
    [](const auto& row) { return row.param.name; });

// The warning is worked out again at each update: 1 of 1 failed shows it, 1 of 2 failed hides it,
// and undoing the added piece brings it back.
TEST_F(Pieces3DView, warningFollowsTheDocument)
{
    make({ Piece::Open });
    EXPECT_TRUE(warningShown());
    history.modify([](DrawingData& doc) {
        doc.addProductionPiece(sketchFor(Piece::Good, 1), "Piece", 0);
        return true;
    });
    widget->updateSolids();
    EXPECT_FALSE(warningShown());
    history.undo();
    widget->updateSolids();
    EXPECT_TRUE(warningShown());
}

// The selected index is stored as given, even when it names a piece without a solid or no piece at
// all (4 and -1 here). Only the button depends on whether a solid is there.
TEST_F(Pieces3DView, alignIsOfferedOnlyForASelectedPieceWithASolid)
{
    make({ Piece::Good, Piece::Open, Piece::Unused, Piece::NoDrawing });
    EXPECT_FALSE(alignOffered());
    EXPECT_EQ(widget->selectedPieceIndex(), -1);
    // The list ends with piece 0 again. This checks that the offer comes back after refusals, and
    // it leaves a piece with a solid selected for the step after the loop.
    const std::vector<std::pair<int, bool>> cases
        = { { 0, true }, { 1, false }, { 2, false }, { 3, false }, { 4, false }, { -1, false }, { 0, true } };
    for (const auto& [index, offered] : cases) {
        widget->setSelectedPieceIndex(index);
        EXPECT_EQ(alignOffered(), offered) << index;
        EXPECT_EQ(widget->selectedPieceIndex(), index);
    }
    // The selected piece losing its solid takes the offer away at once.
    history.modify([](DrawingData& doc) {
        doc.productionPieces.write().elements[0].flags &= ~Tqn::SketchList::Element::ExplodedView;
        return true;
    });
    widget->updateSolids();
    EXPECT_FALSE(alignOffered());
}

TEST_F(Pieces3DView, aClickOnAPieceSolidNamesItsSketchAndOtherKindsAreIgnored)
{
    make({ Piece::Good, Piece::Good });
    // The id is made from the sketch's address and the click handler turns it back into that
    // address, so the callback receives the very pointer the document holds.
    widget->onDrawingClicked(ProductionPieces3DWidget::solidDrawingId(sketchOfPiece(1)));
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], sketchOfPiece(1));
    Tqn::GlDrawingId other = ProductionPieces3DWidget::solidDrawingId(sketchOfPiece(0));
    // This id still carries a valid sketch and differs in its kind alone, so the kind must be what
    // makes the widget ignore it.
    other.kind = ProductionPieces3DWidget::pieceSolidDrawingKind() + 1;
    widget->onDrawingClicked(other);
    EXPECT_EQ(clicked.size(), 1u);
    // The kind is the program's own: asked twice, the same number.
    EXPECT_EQ(ProductionPieces3DWidget::pieceSolidDrawingKind(), ProductionPieces3DWidget::pieceSolidDrawingKind());

    // The callback is optional. There is nothing to compare here: the test passes if the click
    // returns normally.
    ProductionPieces3DWidget withoutCallback(&history, {}, nullptr);
    withoutCallback.onDrawingClicked(ProductionPieces3DWidget::solidDrawingId(sketchOfPiece(0)));
}

// A null id means that the pointer has left the drawings, and the cursor goes back to the arrow.
TEST_F(Pieces3DView, hoveringADrawingShowsAPointingHand)
{
    make({ Piece::Good });
    const Tqn::GlDrawingId id = ProductionPieces3DWidget::solidDrawingId(sketchOfPiece(0));
    widget->onDrawingHovered(&id);
    EXPECT_EQ(widget->form().viewWidget->cursor().shape(), Qt::PointingHandCursor);
    widget->onDrawingHovered(nullptr);
    EXPECT_EQ(widget->form().viewWidget->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Pieces3DView, resetStartsOverWithTheNewDocument)
{
    make({ Piece::Good, Piece::Good });
    widget->setSelectedPieceIndex(1);
    // Used only as a key after the reset, never dereferenced. The new document is built before the
    // history lets go of the old one, so its sketch cannot have been given the same address.
    const Tqn::Sketch* old = sketchOfPiece(0);
    // The spy has to be listening before the reset, which reports one removal for each of the two
    // old solids.
    QSignalSpy removed(widget->solidCache(), &DrawingModule::ProductionPiecesSolidCache::solidRemoved);
    history.reset(documentOf({ Piece::Good }));
    widget->reset();
    EXPECT_EQ(removed.count(), 2);
    EXPECT_FALSE(widget->isSolidShown(old));
    EXPECT_TRUE(widget->isSolidShown(sketchOfPiece(0)));
    EXPECT_EQ(widget->shownSolidCount(), 1u);
    EXPECT_EQ(widget->selectedPieceIndex(), -1);
    EXPECT_FALSE(alignOffered());
}

// A damaged file can give a drawing a plane without inverse: its pieces have no place in the
// world. They are left out of the view instead of taking it over with non-finite bounds.
TEST_F(Pieces3DView, aPieceOnAPlaneWithoutInverseIsLeftOut)
{
    // Piece 0 lies on the ordinary drawing and has to stay visible, so the test also shows that
    // one bad plane does not empty the view.
    DrawingData doc = documentOf({ Piece::Good });
    auto flat = drawingOf("Flat", sketchOf({ box(0, 0, 100, 50) }));
    // With all twelve coefficients zero every point maps to the origin, so the mapping cannot be
    // undone.
    flat.write().worldToPlane = Tqn::Transformation3D { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    doc.addDrawing(std::move(flat));
    // The sketch itself is a sound rectangle. Only its placement through drawing 1 can keep this
    // piece out.
    doc.addProductionPiece(sketchFor(Piece::Good, 1), "Piece", 1);
    history.reset(std::move(doc));
    widget = std::make_unique<ProductionPieces3DWidget>(&history, nullptr, nullptr);
    widget->reset();
    EXPECT_EQ(widget->shownSolidCount(), 1u);
    EXPECT_TRUE(widget->isSolidShown(sketchOfPiece(0)));
    EXPECT_FALSE(widget->isSolidShown(sketchOfPiece(1)));
    // Selecting the piece without a place makes resetView() deal with a plane that gives it no
    // usable direction.
    widget->setSelectedPieceIndex(1);
    widget->resetView(); // looks from the top instead of along a non-finite direction
    const auto bounds = widget->form().viewWidget->visibleBounds();
    EXPECT_TRUE(std::isfinite(bounds.min.x) && std::isfinite(bounds.max.x)) << bounds.min.x << " " << bounds.max.x;
}

TEST_F(Pieces3DView, formAsTheToolBarNeedsIt)
{
    make({});
    const auto& f = widget->form();
    EXPECT_EQ(f.alignToPlaneButton->toolTip(), QStringLiteral("Align view to piece"));
    EXPECT_EQ(f.zoomToFitButton->toolTip(), QStringLiteral("Fit to screen"));
    EXPECT_FALSE(f.alignToPlaneButton->icon().isNull());
    EXPECT_FALSE(f.zoomToFitButton->icon().isNull());
    // Checked before the width, because a null pixmap is 0 wide and would pass the limit below.
    ASSERT_FALSE(f.warningIconLabel->pixmap().isNull());
    EXPECT_LE(f.warningIconLabel->pixmap().width(), 24);
    // The buttons take no keyboard focus, so clicking one leaves the focus in the view, which
    // accepts it by click and by Tab.
    EXPECT_EQ(f.alignToPlaneButton->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(f.viewWidget->focusPolicy(), Qt::StrongFocus);
}

} // namespace production_pieces_3d_widget_test
} // namespace
