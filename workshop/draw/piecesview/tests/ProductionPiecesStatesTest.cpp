// The select tool of the pieces view driven like a user: presses pick the piece on top (the
// selected one first), drags move or, with Ctrl, turn it as one undo step opened when the
// placement first changes, and a press without a drag makes no step. Earlier history entries
// store to the same bytes after every gesture. The drawing leaves unused pieces out and dims
// the others while one is selected.

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "workshop/draw/editor/LastUsedActions.h"
#include "workshop/draw/piecesview/tests/PiecesViewFixture.h"

namespace {
namespace production_pieces_states_test {

using DrawingModule::ProductionPiecesDefaultState;
using PiecesViewTest::PieceSpec;
using PiecesViewTest::PiecesView;
using PiecesViewTest::settle;
using Tqn::Point2D;
using Tqn::Transformation2D;

Transformation2D at(double x, double y)
{
    return Transformation2D::translation({ x, y });
}

// Piece 0 at the origin, piece 1 at (300, 0): apart from each other.
std::vector<PieceSpec> twoApart()
{
    // The pieces cover x = 0..100 and 300..400, which leaves a gap of 200. The tests use x = 200,
    // its middle, as empty space.
    return { PieceSpec { at(0, 0) }, PieceSpec { at(300, 0) } };
}

// The direction in which the placement sends the x axis, in radians from -pi to pi. A quarter turn
// has m00 = 0 and m10 = 1 and gives pi / 2; a pure move gives 0.
double angleOf(const Transformation2D& t)
{
    return std::atan2(t.m10, t.m00);
}

// ---- drags ----

struct DragCase {
    // Also the suffix of the generated test name, so it has to be unique and free of spaces.
    std::string name;
    Qt::KeyboardModifiers modifiers;
    Point2D to; // where the press at the piece's point (90, 25) is dragged
};

// Rows print by name.
void PrintTo(const DragCase& row, std::ostream* os)
{
    *os << row.name;
}

class DragRows : public ::testing::TestWithParam<DragCase> { };

TEST_P(DragRows, OneUndoStepPerDragAndUndoRestoresThePlacement)
{
    const DragCase& row = GetParam();
    PiecesView v(twoApart());
    // A copy, because the drag changes what piece 1 of the current entry holds.
    const Transformation2D before = v.piece(1).transformation;
    const size_t steps = v.steps();
    // The point lies 40 to the right of the box centre (50, 25). A turn needs that distance, since
    // at the centre itself the pointer would have no direction to turn from.
    const Point2D from = v.onPiece(1, { 90, 25 });
    v.driver.drag(from, row.to, row.modifiers);
    settle();
    ASSERT_EQ(v.steps(), steps + 1) << "one step per drag";
    v.expectEarlierEntriesUnchanged();
    // The press that starts the drag also selects the piece; the test selects nothing itself.
    EXPECT_EQ(v.mediator.selectedPiece(), 1);
    const Transformation2D after = v.piece(1).transformation;
    EXPECT_FALSE(after.fuzzyEquals(before, 1e-9));
    // The other piece and the other fields stay.
    EXPECT_TRUE(v.piece(0).transformation.fuzzyEquals(at(0, 0), 1e-12));
    // The pointers are compared, not the contents: moving a piece must leave its sketch shared
    // with the entry before instead of copying it.
    EXPECT_EQ(v.piece(1).sketch, v.history.previous().productionPieces->elements[1].sketch)
        << "a placement change shares the sketch";
    if ((row.modifiers & Qt::ControlModifier) != 0) {
        // A turn about the centre of the piece's box: the centre stays where it was.
        const Point2D centre = before.apply({ 50, 25 });
        // In the Ctrl row the centre is at (350, 25) and the pointer goes from (390, 25) to (350,
        // 100), from beside the centre to straight above it, which is a quarter turn.
        const Point2D moved = after.apply({ 50, 25 });
        EXPECT_LT((moved - centre).length(), 1e-6);
        EXPECT_GT(std::fabs(angleOf(after)), 0.1);
    }
    else {
        // The press point follows the pointer (to within a pixel of the view).
        const Point2D landed = after.apply({ 90, 25 });
        // In the move row the pointer goes from (390, 25) to (500, 120), so the piece shifts by
        // (110, 95). The allowance covers the rounding of the pointer to whole pixels.
        EXPECT_LT((landed - row.to).length(), 2.0 / v.view.scale());
        EXPECT_NEAR(angleOf(after), 0.0, 1e-12);
    }
    // One undo has to bring back the whole placement, however many pointer moves the drag was made
    // of.
    ASSERT_TRUE(v.history.undo());
    EXPECT_TRUE(v.piece(1).transformation.fuzzyEquals(before, 1e-12));
}

INSTANTIATE_TEST_SUITE_P(Select, DragRows,
    ::testing::Values(DragCase { "move", Qt::NoModifier, { 500, 120 } },
        DragCase { "rotateWithCtrl", Qt::ControlModifier, { 350, 100 } }),
    [](const auto& row) { return row.param.name; });

TEST(ProductionPiecesDefaultState, APressAndReleaseWithinTheDragDistanceSelectsWithoutAStep)
{
    PiecesView v(twoApart());
    const size_t steps = v.steps();
    const Transformation2D before = v.piece(1).transformation;
    const QPoint p = v.driver.toWidget(v.onPiece(1, { 90, 25 }));
    // The moves below go exactly this far and no farther, so they fix the limit itself as still
    // being a press.
    const int d = Tqn::dragDistanceX();
    v.driver.pressAt(p, Qt::LeftButton);
    v.driver.moveTo(p + QPoint(d, 0), {});
    // The distance counts from the press point and not along the path: the pointer has by now
    // travelled farther than the limit in total, yet this is no drag.
    v.driver.moveTo(p + QPoint(0, Tqn::dragDistanceY()), {});
    v.driver.releaseAt(p + QPoint(d, 0), Qt::LeftButton);
    settle();
    EXPECT_EQ(v.steps(), steps);
    EXPECT_EQ(v.mediator.selectedPiece(), 1);
    // With a tolerance of zero the placement must be untouched, not merely close.
    EXPECT_TRUE(v.piece(1).transformation.fuzzyEquals(before, 0.0));
    v.expectEarlierEntriesUnchanged();
}

TEST(ProductionPiecesDefaultState, TheStepOfADragOpensAtItsFirstChange)
{
    PiecesView v(twoApart());
    // Put piece 1's turning centre on a whole pixel, so that the pointer can move straight
    // away from it: beyond the drag distance, yet no turn.
    const Point2D centre = v.onPiece(1, { 50, 25 });
    const QPointF exact = v.view.toWidget(centre);
    // The pointer can only stand on whole pixels, so the nearest one is chosen as the turning
    // centre.
    const QPoint c(qRound(exact.x()), qRound(exact.y()));
    // How far the piece has to move in layout units for its centre to fall on that pixel.
    const Point2D shift = v.view.toWorld(QPointF(c)) - centre;
    v.history.modify([&](DrawingModule::DrawingData& doc) {
        Tqn::SketchList::Element& e = doc.productionPieces.write().elements[1];
        // The shift is the left factor, so it acts after the existing placement and is measured in
        // layout units, not along the piece's own axes.
        e.transformation = Transformation2D::translation(shift) * e.transformation;
        return true;
    });
    // Recorded after the adjustment, so that the adjusted placement is what the drag must leave
    // alone in the earlier entries.
    v.record();
    const size_t steps = v.steps();
    auto* tool = v.stateAs<ProductionPiecesDefaultState>();
    ASSERT_NE(tool, nullptr);
    // Pressed 20 pixels to the right of the centre. The moves to 40 and 45 pixels stay on the same
    // ray, so the angle seen from the centre remains zero although the pointer has moved 25
    // pixels.
    v.driver.pressAt(c + QPoint(20, 0), Qt::LeftButton, Qt::ControlModifier);
    v.driver.moveTo(c + QPoint(40, 0), Qt::ControlModifier);
    v.driver.moveTo(c + QPoint(45, 0), Qt::ControlModifier);
    // The drag has begun by distance, but a step is opened only by a changed placement; the two
    // are tracked apart.
    EXPECT_EQ(tool->dragMode(), ProductionPiecesDefaultState::Dragging);
    EXPECT_EQ(v.steps(), steps) << "no step while the placement is unchanged";
    // The pointer leaves the ray by about 34 degrees (30 up against 45 across), which is the first
    // real turn.
    v.driver.moveTo(c + QPoint(45, -30), Qt::ControlModifier);
    EXPECT_EQ(v.steps(), steps + 1) << "the first turn opens it";
    // A further turn, to about 56 degrees, must go into the step that is already open.
    v.driver.moveTo(c + QPoint(30, -45), Qt::ControlModifier);
    v.driver.releaseAt(c + QPoint(30, -45), Qt::LeftButton, Qt::ControlModifier);
    settle();
    EXPECT_EQ(v.steps(), steps + 1);
    v.expectEarlierEntriesUnchanged();
}

TEST(ProductionPiecesDefaultState, CtrlDuringADragTurnsAboutTheMovedCentre)
{
    PiecesView v(twoApart());
    const QPoint start = v.driver.toWidget(v.onPiece(1, { 90, 25 }));
    auto* tool = v.stateAs<ProductionPiecesDefaultState>();
    ASSERT_NE(tool, nullptr);
    v.driver.pressAt(start, Qt::LeftButton);
    // Without Ctrl the drag first moves the piece; Ctrl comes in later, with the button still
    // held.
    v.driver.moveTo(start + QPoint(40, 0), {});
    v.driver.moveTo(start + QPoint(80, 0), {});
    // Copied before Ctrl is pressed, because the expected centre is worked out from the move made
    // so far.
    const Point2D offset = tool->offset();
    EXPECT_GT(offset.x, 0.0);
    // Now turn a quarter about the moved centre.
    const Point2D c = tool->rotationCentre() + offset;
    // The pointer's present layout position, from which the turn is measured.
    const Point2D pointer = v.view.toWorld(QPointF(start + QPoint(80, 0)));
    const Point2D a = pointer - c;
    // The vector from the centre to the pointer, turned a quarter: (40, 0), for example, becomes
    // (0, 40). The distance to the centre stays the same, so only the angle changes.
    const Point2D turned = c + Point2D { -a.y, a.x };
    v.driver.moveTo(v.driver.toWidget(turned), Qt::ControlModifier);
    v.driver.releaseAt(v.driver.toWidget(turned), Qt::LeftButton, Qt::ControlModifier);
    settle();
    // The target is rounded to a whole pixel, which shifts the angle slightly, hence the wide
    // tolerance.
    EXPECT_NEAR(angleOf(v.piece(1).transformation), std::numbers::pi / 2.0, 0.05);
    // The box centre ends where the move took it: the turn was about the moved centre.
    const Point2D centreNow = v.piece(1).transformation.apply({ 50, 25 });
    // A tight tolerance fits here: rounding the pointer alters the angle but not the point that
    // the piece turns about.
    EXPECT_LT((centreNow - c).length(), 1e-6);
    EXPECT_EQ(v.steps(), 2u) << "move and turn of one drag are one step";
}

// ---- hit test ----

struct HitCase {
    std::string name;
    int selected; // -1 none
    // The index of the piece that should be hit.
    int expected;
};

// Rows print by name.
void PrintTo(const HitCase& row, std::ostream* os)
{
    *os << row.name;
}

class OverlapRows : public ::testing::TestWithParam<HitCase> { };

TEST_P(OverlapRows, SelectedFirstThenTheLaterPiece)
{
    const HitCase& row = GetParam();
    // Three pieces stacked over the same area, the middle one shifted a little.
    PiecesView v({ PieceSpec { at(0, 0) }, PieceSpec { at(10, 0) }, PieceSpec { at(20, 0) } });
    // With -1 the selection is left empty, as the view starts.
    if (row.selected >= 0)
        v.mediator.selectOnly(row.selected);
    auto* tool = v.stateAs<ProductionPiecesDefaultState>();
    ASSERT_NE(tool, nullptr);
    // The point (50, 25) lies in all three pieces, which cover x = 0..100, 10..110 and 20..120, so
    // only the order of the search decides.
    EXPECT_EQ(tool->pieceAt(v.driver.toWidget({ 50, 25 })), row.expected);
}

// With nothing selected the last piece wins, as it is drawn on top. A selected piece wins even
// from underneath, so that it can be dragged again without bringing it up first.
INSTANTIATE_TEST_SUITE_P(Select, OverlapRows,
    ::testing::Values(HitCase { "noneSelectedTopWins", -1, 2 }, HitCase { "selectedFirstBelow", 0, 0 },
        HitCase { "selectedMiddle", 1, 1 }),
    [](const auto& row) { return row.param.name; });

TEST(ProductionPiecesDefaultState, APieceIsHitWithinTheReachOfItsOutlineAndNotBeyond)
{
    PiecesView v(twoApart());
    auto* tool = v.stateAs<ProductionPiecesDefaultState>();
    // One view pixel in layout units: the reach is tested in pixels, so it has to hold at whatever
    // zoom the view settled on.
    const double px = 1.0 / v.view.scale();
    // Piece 0's right edge is x = 100.
    EXPECT_EQ(tool->pieceAt(v.driver.toWidget({ 100 + 5 * px, 25 })), 0);
    // The hit at 5 pixels and the miss at 12 enclose the reach without fixing its exact value.
    EXPECT_EQ(tool->pieceAt(v.driver.toWidget({ 100 + 12 * px, 25 })), -1);
    EXPECT_EQ(tool->pieceAt(v.driver.toWidget({ 200, 25 })), -1);
}

TEST(ProductionPiecesDefaultState, AnUnusedPieceIsNeitherDrawnNorHitNorFitted)
{
    PieceSpec unused { at(300, 0) };
    unused.used = false;
    PiecesView v({ PieceSpec { at(0, 0) }, unused });
    auto* tool = v.stateAs<ProductionPiecesDefaultState>();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->pieceAt(v.driver.toWidget({ 350, 25 })), -1);
    const Tqn::BoundingBox2D box = tool->contentBounds();
    // The bounds end at the used piece's right edge, 100, and not at the 400 that the unused one
    // would add.
    EXPECT_NEAR(box.xmax, 100.0, 1e-9);
    // Paint the state alone and look along the unused piece's bottom edge.
    const QImage image = v.paintedState();
    // Counts the dark samples along a horizontal line, one every 5 layout units. Points that fall
    // outside the image are skipped, because a pixel may only be read inside it.
    const auto darkAlong = [&](double x0, double x1, double y) {
        int dark = 0;
        for (double x = x0; x <= x1; x += 5.0) {
            const QPoint p = v.driver.toWidget({ x, y });
            if (image.rect().contains(p) && qGray(image.pixel(p)) < 200)
                ++dark;
        }
        return dark;
    };
    EXPECT_GT(darkAlong(10, 90, 0), 0) << "the used piece is drawn";
    EXPECT_EQ(darkAlong(310, 390, 0), 0) << "the unused piece is not";
    // And a press there clears the selection like empty space.
    v.mediator.selectOnly(0);
    v.click({ 350, 25 });
    EXPECT_EQ(v.mediator.selectedPiece(), -1);
    EXPECT_EQ(v.mediator.selectionState(), DrawingModule::ProductionPiecesMediator::NoneSelected);
}

TEST(ProductionPiecesDefaultState, OthersAreDimmedWhileOneIsSelected)
{
    PiecesView v({ PieceSpec { at(0, 0) }, PieceSpec { at(0, 100) } });
    v.mediator.selectOnly(1);
    const QImage image = v.paintedState();
    // The darkest pixel about a point on an edge: the line's own colour.
    const auto darkest = [&](Point2D p) {
        // The darkest of the 3 x 3 pixels is taken, since rounding can put the mapped point beside
        // a thin line, where only the background would be read.
        const QPoint c = v.driver.toWidget(p);
        int gray = 255;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx)
                gray = std::min(gray, qGray(image.pixel(c + QPoint(dx, dy))));
        }
        return gray;
    };
    // The point (50, 0) is on the bottom edge of piece 0, which is not selected. Its gray must lie
    // between 150 and 250, neither full black nor lost in the white background of 255.
    EXPECT_GT(darkest({ 50, 0 }), 150) << "dimmed, not black";
    EXPECT_LT(darkest({ 50, 0 }), 250) << "but drawn";
    // The point (20, 150) is on the top edge of the selected piece, which covers y = 100..150.
    EXPECT_LT(darkest({ 20, 150 }), 100) << "the selected piece keeps its own look";
}

TEST(ProductionPiecesDefaultState, ContentBoundsAreTheUnionOfTheUsedPieces)
{
    PiecesView v({ PieceSpec { at(-50, -20) }, PieceSpec { at(300, 40) } });
    const Tqn::BoundingBox2D box = v.state().contentBounds();
    // The pieces cover -50..50 x -20..30 and 300..400 x 40..90; the smallest and largest of these
    // values make up the expected box.
    EXPECT_NEAR(box.xmin, -50, 1e-9);
    EXPECT_NEAR(box.ymin, -20, 1e-9);
    EXPECT_NEAR(box.xmax, 400, 1e-9);
    EXPECT_NEAR(box.ymax, 90, 1e-9);
    PieceSpec unused { at(0, 0) };
    unused.used = false;
    PiecesView none({ unused });
    // A document whose pieces are all unused gives an empty box, so callers of contentBounds have
    // to allow for that.
    EXPECT_TRUE(none.state().contentBounds().isEmpty());
}

TEST(ProductionPiecesDefaultState, AMaterialTexturesTheClosedOutlineAndTheSelectedPieceShowsItsAxes)
{
    // A 100 x 50 outline whose right side is a half circle about (100, 25), radius 25.
    PieceSpec textured { at(0, 0) };
    auto outline = std::make_shared<Tqn::SketchContour>();
    outline->appendCurve(Tqn::VariantCurve2D::line({ 0, 0 }, { 100, 0 }), nullptr);
    outline->appendCurve(Tqn::VariantCurve2D::arc({ 100, 0 }, { 100, 25 }, std::numbers::pi), nullptr);
    outline->appendCurve(Tqn::VariantCurve2D::line({ 100, 50 }, { 0, 50 }), nullptr);
    outline->appendCurve(Tqn::VariantCurve2D::line({ 0, 50 }, { 0, 0 }), nullptr);
    textured.sketch = PieceTestDocuments::sketchOf({ outline });
    auto material = std::make_shared<Tqn::Material>();
    // The item id and the image id differ on purpose: the image source below answers red only for
    // 12, so asking it for the wrong id would show up as blue.
    material->id.item = 5;
    material->imageId = 12;
    textured.sketch.material = material;
    // Declared before the view, because the image source refers to it and must find it alive for
    // as long as the view may paint.
    int loads = 0;
    PiecesView v({ textured, PieceSpec { at(300, 0) } }, [&](int32_t id) {
        ++loads;
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(id == 12 ? QColor(Qt::red) : QColor(Qt::blue));
        return image;
    });
    const auto colourAt = [&](const QImage& image, Point2D p) { return QColor(image.pixel(v.driver.toWidget(p))); };
    QImage image = v.paintedState();
    EXPECT_EQ(colourAt(image, { 25, 40 }), QColor(Qt::red)) << "inside the textured piece";
    // The point is 18 from the arc's centre (100, 25), inside the radius of 25 but beyond x = 100,
    // so the fill has to follow the arc and not its chord.
    EXPECT_EQ(colourAt(image, { 118, 25 }), QColor(Qt::red)) << "inside its round end";
    // The point is about 29.7 from the arc's centre and so outside the outline, though still
    // within its box of 125 x 50: filling the box would colour it.
    EXPECT_EQ(colourAt(image, { 121, 46 }), QColor(Qt::white)) << "beside its round end";
    EXPECT_EQ(colourAt(image, { 325, 40 }), QColor(Qt::white)) << "a piece without material";
    EXPECT_EQ(colourAt(image, { 50, 25 }), QColor(Qt::red)) << "no glyph without a selection";
    v.mediator.selectOnly(1);
    // Painted again, because an image shows the selection only as it was when it was taken.
    image = v.paintedState();
    // The glyph's arrows start a few pixels off the box centre.
    const Point2D centre { 350, 25 };
    // Twelve pixels to the right of the centre, converted to layout units, so that the point stays
    // on the arrow at any zoom.
    const Point2D onXArrow = centre + Point2D { 12.0 / v.view.scale(), 0.0 };
    EXPECT_EQ(colourAt(image, onXArrow), QColor(Qt::yellow));
    // The state has been painted at least twice by now, so a single load means that the texture is
    // kept between paintings.
    EXPECT_EQ(loads, 1) << "the texture is loaded once";
}

TEST(ProductionPiecesDefaultState, APieceThinnerThanTheToleranceGetsNoGlyph)
{
    PieceSpec flat { at(0, 0) };
    // An open line that rises by only 0.0005 over its length of 100, so its box has a width but
    // practically no height.
    flat.sketch = PieceTestDocuments::sketchOf({ PieceTestDocuments::chain({ { 0, 0 }, { 100, 0.0005 } }, false) });
    PiecesView v({ flat });
    v.mediator.selectOnly(0);
    const QImage image = v.paintedState();
    // The whole image is searched for the glyph's pure yellow, so a glyph drawn in an unexpected
    // place would be found too.
    int yellow = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            yellow += QColor(image.pixel(x, y)) == QColor(Qt::yellow) ? 1 : 0;
    }
    EXPECT_EQ(yellow, 0);
}

TEST(ProductionPiecesDefaultState, EscapeIsLeftToThePanel)
{
    PiecesView v(twoApart());
    EXPECT_FALSE(v.escape());
    // The fixture would install a follow-up state if Escape produced one, so this also shows that
    // the select tool stayed.
    EXPECT_NE(v.stateAs<ProductionPiecesDefaultState>(), nullptr);
}

TEST(ProductionPiecesDefaultState, TheFeatureToolsNeedOneSelectedUsedPiece)
{
    PieceSpec unused { at(600, 0) };
    unused.used = false;
    PiecesView v({ PieceSpec { at(0, 0) }, PieceSpec { at(300, 0) }, unused });
    EXPECT_EQ(DrawingModule::singleSelectedUsedPiece(v.mediator), -1) << "none selected";
    v.mediator.selectOnly(1);
    EXPECT_EQ(DrawingModule::singleSelectedUsedPiece(v.mediator), 1);
    // Piece 2 is selected but not used: being selected is not enough for the feature tools.
    v.mediator.selectOnly(2);
    EXPECT_EQ(DrawingModule::singleSelectedUsedPiece(v.mediator), -1) << "an unused piece";
    // Makes every piece count as selected, which leaves no single piece for a tool to work on.
    v.mediator.selection().setDefault(true);
    EXPECT_EQ(DrawingModule::singleSelectedUsedPiece(v.mediator), -1) << "all selected";
}

// ---- select-first form ----

TEST(ProductionPiecesDefaultState, SelectFirstFormRunsItsCallbackAfterAPick)
{
    PiecesView v(twoApart());
    int calls = 0;
    // Starts at -2, which is neither a piece index nor the -1 for no selection, so a callback that
    // ran too early can be told from one that never ran.
    int selectedAtCall = -2;
    // The function type is written out to name the callback form of the state; the other form
    // takes a pointer to the recently used actions.
    v.install<ProductionPiecesDefaultState>(QStringLiteral("Radius"), std::function<void()>([&] {
        ++calls;
        selectedAtCall = v.mediator.selectedPiece();
    }));
    EXPECT_TRUE(v.instruction.endsWith(QStringLiteral("Select a piece."))) << v.instruction.toStdString();
    EXPECT_EQ(v.instructionTitle, QStringLiteral("Radius"));
    v.click({ 200, 25 });
    EXPECT_EQ(calls, 0) << "empty space only clears the selection";
    v.click(v.onPiece(1, { 50, 25 }));
    EXPECT_EQ(calls, 1);
    // The callback already finds the new selection, so the tool it starts can rely on a selected
    // piece.
    EXPECT_EQ(selectedAtCall, 1);
    EXPECT_EQ(v.steps(), 1u);
}

// ---- right-click menu ----

TEST(ProductionPiecesDefaultState, RightClickOnEmptySpaceOffersTheRecentTools)
{
    PiecesView v(twoApart());
    DrawingModule::LastUsedActions recent;
    QAction radius(QStringLiteral("Radius"));
    recent.add(&radius);
    v.install<ProductionPiecesDefaultState>(QStringLiteral("Select"), &recent);
    QStringList shown;
    // Records the texts of the open menu and closes it. Without an open popup it does nothing, so
    // a timer may call it at any moment.
    const auto closeMenu = [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                shown << a->text();
            menu->close();
        }
    };
    // Queued before the click, because the menu runs its own event loop and the click returns only
    // once the menu has been closed.
    QTimer::singleShot(50, closeMenu);
    v.driver.click({ 200, 25 }, Qt::RightButton);
    settle();
    EXPECT_EQ(shown, QStringList { QStringLiteral("Radius") });
    shown.clear();
    // This timer repeats, unlike the single shot above: no menu is expected here, and should one
    // open at any time it still gets closed, so the test fails instead of hanging.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, closeMenu);
    closer.start(20);
    v.driver.click(v.onPiece(1, { 50, 25 }), Qt::RightButton);
    // The menu is modal: one shown, now or from a queued call, is closed and recorded by then.
    settle();
    EXPECT_TRUE(shown.isEmpty()) << "no menu over a piece";
}

} // namespace production_pieces_states_test
} // namespace
