// The 2D design preview driven by real mouse events: a drag slides and a Ctrl drag turns the
// slab picture inside a piece, moving the piece on its slab as one undo step while its design
// place stays (checked against numpy by what the picture must do), a pointer at the piece's
// centre turns nothing, a click selects the first piece of the design under it, and the
// dialog's overlap warning, hint and stored geometry.

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include "testsupport/TestSupport.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nest/NestingPreviewDialog.h"
#include "workshop/nest/NestingPreviewState.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace nesting_preview_dialog_test {

using namespace NestTest;
using NestingModule::NestingController;
using NestingModule::NestingPreviewDialog;
using NestingModule::NestingPreviewState;

// One 1000 x 800 slab and two 100 x 80 pieces of one file, their boxes centred on their own
// origin: 0 on the slab turned by 0.3 at (300, 300), 1 on the slab at (700, 500). In the
// design, piece 0 is turned by 0.5 (its place set by each test), piece 1 lies at (400, 0).
Nesting twoPieces()
{
    Nesting n;
    n.addSlab(slabOf(1000, 800));
    const Sketch sketch = sketchOf({ rectangleChain(-50, -40, 50, 40) });
    const auto file = std::make_shared<const NestingInputFile>(NestingInputFile { "kitchen.tqnsketch" });
    for (int i = 0; i < 2; ++i)
        n.addItem(file, shapeOf(sketch), areaOf(sketch, CuttingTool::none()));
    Transformation2D first = rotationAbout(0.3, { 0, 0 });
    first.m02 = 300;
    first.m12 = 300;
    n.setItemTransformation(0, first);
    n.setItemTransformation(1, Transformation2D::translation({ 700, 500 }));
    n.items[0].write().designRotationAngle = 0.5;
    n.items[1].write().designTranslation = { 400, 0 };
    return n;
}

class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller.setNesting(twoPieces());
        dialog = std::make_unique<NestingPreviewDialog>(nullptr, &controller);
        dialog->resize(800, 600);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        view = dialog->form().viewWidget;
        view->zoomToFit();
        driver = std::make_unique<Tqn::ViewTestDriver>(*view);
        // Piece 0's design centre on a whole pixel, so that the pointer can stand exactly on it.
        centrePixel = driver->toWidget({ 0, 0 });
        const Point2D centre = view->toWorld(QPointF(centrePixel));
        controller.setItemDesignPlacement(0, centre, 0.5);
        ASSERT_EQ(controller.snapshotCount(), 1u);
    }

    const NestingItem& item(int i) const { return *controller.currentNesting().items[static_cast<size_t>(i)]; }
    Point2D worldAt(QPoint pixel) const { return view->toWorld(QPointF(pixel)); }
    NestingPreviewState& state() const { return static_cast<NestingPreviewState&>(view->state()); }

    NestingController controller;
    std::unique_ptr<NestingPreviewDialog> dialog;
    Tqn::Shapes2DWidget* view = nullptr;
    std::unique_ptr<Tqn::ViewTestDriver> driver;
    QPoint centrePixel;
};

struct DragRow {
    const char* name;
    bool control;
    // Piece 0 lies on no slab: it is drawn grey and moves all the same.
    bool offSlab;
    // Pixel offsets from piece 0's design centre: the press, then every move; the release
    // comes where the last move went.
    std::vector<QPoint> path;
};

class PreviewDrags : public Preview, public ::testing::WithParamInterface<DragRow> { };

void writeMatrix(std::ofstream& out, const Transformation2D& m)
{
    out << m.m00 << ' ' << m.m01 << ' ' << m.m02 << ' ' << m.m10 << ' ' << m.m11 << ' ' << m.m12 << ' ';
}

TEST_P(PreviewDrags, ThePictureFollowsThePointerAsOneUndoStep)
{
    const DragRow& row = GetParam();
    if (row.offSlab) {
        Transformation2D away = item(0).transformation;
        away.m02 = -2000;
        controller.setItemTransformation(0, away);
        ASSERT_EQ(item(0).slabIndex, -1);
    }
    const Qt::KeyboardModifiers modifiers = row.control ? Qt::ControlModifier : Qt::NoModifier;
    const Transformation2D before = item(0).transformation;
    const Transformation2D design = item(0).designTransformation();
    const Transformation2D other = item(1).transformation;
    std::vector<Point2D> points;
    driver->pressAt(centrePixel + row.path.front(), Qt::LeftButton, modifiers);
    points.push_back(worldAt(centrePixel + row.path.front()));
    EXPECT_EQ(controller.selectedItemIndex(), 0);
    for (size_t i = 1; i < row.path.size(); ++i) {
        driver->moveTo(centrePixel + row.path[i], modifiers);
        points.push_back(worldAt(centrePixel + row.path[i]));
        EXPECT_TRUE(state().isDragging());
    }
    driver->releaseAt(centrePixel + row.path.back(), Qt::LeftButton, modifiers);
    EXPECT_FALSE(state().isDragging());

    const Transformation2D after = item(0).transformation;
    EXPECT_FALSE(after.fuzzyEquals(before, 1e-9));
    // The piece keeps its design place; the other piece does not move at all.
    EXPECT_TRUE(item(0).designTransformation().fuzzyEquals(design, 0.0));
    EXPECT_TRUE(item(1).transformation.fuzzyEquals(other, 0.0));
    EXPECT_EQ(controller.snapshotCount(), 2u);

    TqnTest::TempDir dir;
    const std::string path = dir.file("drags.txt").string();
    {
        std::ofstream out(path);
        out.precision(17);
        out << (row.control ? 1 : 0) << ' ';
        writeMatrix(out, before);
        writeMatrix(out, after);
        writeMatrix(out, design);
        const Point2D centre = design.apply(item(0).shapeBox().centre());
        out << centre.x << ' ' << centre.y;
        for (const Point2D& p : points)
            out << ' ' << p.x << ' ' << p.y;
        out << '\n';
    }
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/nest/tests/NestingPreview_numpy.py", { path }));

    controller.undo();
    EXPECT_TRUE(item(0).transformation.fuzzyEquals(before, 0.0));
}

INSTANTIATE_TEST_SUITE_P(Rows, PreviewDrags,
    ::testing::Values(DragRow { "slide", false, false, { { 10, 5 }, { 35, 5 }, { 60, 30 }, { 20, -25 } } },
        DragRow { "turn", true, false, { { 40, 0 }, { 40, 30 }, { 10, 45 }, { -30, 20 } } },
        // The middle step stands on the centre, which names no direction: it is left out and
        // the turn goes on from the press.
        DragRow { "turnThroughTheCentre", true, false, { { 30, 0 }, { 0, 0 }, { -20, 30 }, { -40, 5 } } },
        DragRow { "slideOffEverySlab", false, true, { { -10, 5 }, { 20, 25 }, { 45, -10 } } },
        DragRow { "turnOffEverySlab", true, true, { { 0, 30 }, { -30, 20 }, { -35, -15 } } }),
    [](const ::testing::TestParamInfo<DragRow>& row) { return std::string(row.param.name); });

TEST_F(Preview, APointerOnTheCentreTurnsNothing)
{
    driver->pressAt(centrePixel + QPoint(30, 0), Qt::LeftButton, Qt::ControlModifier);
    driver->moveTo(centrePixel + QPoint(30, 20), Qt::ControlModifier);
    ASSERT_TRUE(state().isDragging());
    const Transformation2D turned = item(0).transformation;
    driver->moveTo(centrePixel, Qt::ControlModifier);
    EXPECT_TRUE(item(0).transformation.fuzzyEquals(turned, 0.0));
    for (double v : { turned.m00, turned.m01, turned.m02, turned.m10, turned.m11, turned.m12 })
        EXPECT_TRUE(std::isfinite(v));
    driver->releaseAt(centrePixel, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(controller.snapshotCount(), 2u);
}

TEST_F(Preview, AMoveWithinTheDragDistanceChangesNothing)
{
    driver->pressAt(centrePixel + QPoint(10, 0), Qt::LeftButton);
    driver->moveTo(centrePixel + QPoint(10 + Tqn::dragDistanceX(), 0));
    EXPECT_FALSE(state().isDragging());
    driver->releaseAt(centrePixel + QPoint(10 + Tqn::dragDistanceX(), 0), Qt::LeftButton);
    EXPECT_EQ(controller.snapshotCount(), 1u);
    EXPECT_EQ(controller.selectedItemIndex(), 0);
}

TEST_F(Preview, TheSlabPictureSlidesWithThePointerOnScreen)
{
    // The picture is red left of slab x = 700 and blue right of it: piece 1 (slab x 650 to 750)
    // shows both, red on its left half in the design.
    auto picture = std::make_shared<QImage>(100, 80, QImage::Format_ARGB32);
    picture->fill(QColor(20, 20, 230));
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 70; ++x)
            picture->setPixelColor(x, y, QColor(230, 20, 20));
    Slab slab = slabOf(1000, 800);
    slab.image
        = PatternContour(SlabContour(rectangleChain(0, 0, 1000, 800)), picture, QTransform::fromScale(10, 10), false);
    controller.replaceSlab(slab, 0);
    const Point2D centre = item(1).designTransformation().apply({ 0, 0 });
    const auto colourAt = [&](Point2D design) {
        const QImage shot = view->grab().toImage();
        const QPoint p = driver->toWidget(design);
        return shot.pixelColor(
            static_cast<int>(p.x() * shot.devicePixelRatio()), static_cast<int>(p.y() * shot.devicePixelRatio()));
    };
    const Point2D right = centre + Point2D { 20, 10 };
    EXPECT_GT(colourAt(right).blue(), 150);
    EXPECT_GT(colourAt(centre - Point2D { 20, -10 }).red(), 150);

    // Slid right by 40 mm: what lay 40 mm left of a point now shows there.
    const QPoint from = driver->toWidget(centre);
    const QPoint to = driver->toWidget(centre + Point2D { 40, 0 });
    driver->pressAt(from, Qt::LeftButton);
    driver->moveTo(to);
    driver->releaseAt(to, Qt::LeftButton);
    ASSERT_EQ(controller.snapshotCount(), 2u);
    EXPECT_GT(colourAt(right).red(), 150);
    EXPECT_LT(colourAt(right).blue(), 100);
    // The piece itself stays where the design has it.
    EXPECT_EQ(item(1).designTranslation.x, 400.0);
}

struct ClickRow {
    const char* name;
    // Where, in design coordinates relative to piece 1's place.
    Point2D at;
    int32_t selected;
};

class PreviewClicks : public Preview, public ::testing::WithParamInterface<ClickRow> { };

TEST_P(PreviewClicks, SelectTheFirstPieceOfTheDesignThere)
{
    // Piece 1 laid half over piece 0 in the design: where both are, the first one wins.
    controller.setItemDesignPlacement(1, worldAt(centrePixel) + Point2D { 60, 0 }, 0.0);
    controller.selectItem(1);
    driver->click(worldAt(centrePixel) + Point2D { 60, 0 } + GetParam().at);
    EXPECT_EQ(controller.selectedItemIndex(), GetParam().selected);
    EXPECT_EQ(controller.selectedItems().empty(), GetParam().selected < 0);
    EXPECT_EQ(controller.snapshotCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, PreviewClicks,
    ::testing::Values(ClickRow { "pieceOneAlone", { 40, 0 }, 1 }, ClickRow { "whereBothLie", { -30, 0 }, 0 },
        ClickRow { "besideEveryPiece", { 200, 0 }, -1 }),
    [](const ::testing::TestParamInfo<ClickRow>& row) { return std::string(row.param.name); });

TEST_F(Preview, WithoutADesignTheViewIsEmptyAndAClickClears)
{
    controller.setCurrentDesignIndex(-1);
    const Tqn::BoundingBox2D box = state().contentBounds();
    EXPECT_DOUBLE_EQ(box.xmin, 1.0);
    EXPECT_DOUBLE_EQ(box.ymin, 1.0);
    EXPECT_DOUBLE_EQ(box.xmax, 0.0);
    EXPECT_DOUBLE_EQ(box.ymax, 0.0);
    // Selected without making its design current.
    controller.toggleItemSelection(0);
    ASSERT_EQ(controller.selectedItemIndex(), 0);
    driver->pressAt(centrePixel, Qt::LeftButton);
    driver->moveTo(centrePixel + QPoint(40, 0));
    driver->releaseAt(centrePixel + QPoint(40, 0), Qt::LeftButton);
    EXPECT_TRUE(controller.selectedItems().empty());
    EXPECT_EQ(controller.snapshotCount(), 1u);
}

TEST_F(Preview, ContentIsTheDesignPlacesOfItsPieces)
{
    const Tqn::BoundingBox2D box = state().contentBounds();
    const Tqn::BoundingBox2D expected = item(0).shapeBox().transformed(item(0).designTransformation());
    EXPECT_NEAR(box.xmin, expected.xmin, 1e-9);
    EXPECT_NEAR(box.ymin, std::min(expected.ymin, -40.0), 1e-9);
    EXPECT_NEAR(box.xmax, 450.0, 1e-9);
    EXPECT_NEAR(box.ymax, std::max(expected.ymax, 40.0), 1e-9);
}

TEST_F(Preview, OverlapsTurnTheBackgroundRedAndShowTheWarning)
{
    const NestingPreviewDialog::Form& f = dialog->form();
    EXPECT_EQ(dialog->backgroundColor(), QColor(Qt::white));
    EXPECT_FALSE(f.overlapLabel->isVisibleTo(dialog.get()));
    EXPECT_FALSE(f.warningIconLabel->isVisibleTo(dialog.get()));
    const Transformation2D apart = item(1).transformation;
    controller.pushSnapshot();
    controller.setItemTransformation(1, Transformation2D::translation({ 320, 310 }));
    ASSERT_TRUE(controller.currentNesting().hasOverlaps());
    EXPECT_EQ(dialog->backgroundColor(), QColor(255, 0, 0, 50));
    EXPECT_TRUE(f.overlapLabel->isVisibleTo(dialog.get()));
    EXPECT_TRUE(f.warningIconLabel->isVisibleTo(dialog.get()));
    EXPECT_EQ(f.overlapLabel->text(), QStringLiteral("Pieces are overlapping!"));
    controller.setItemTransformation(1, apart);
    EXPECT_EQ(dialog->backgroundColor(), QColor(Qt::white));
    EXPECT_FALSE(f.overlapLabel->isVisibleTo(dialog.get()));
    // A lone piece over the slab's edge overlaps nothing: the warning says what is wrong.
    controller.setItemTransformation(1, Transformation2D::translation({ 980, 500 }));
    ASSERT_EQ(item(1).slabIndex, 0);
    ASSERT_TRUE(controller.currentNesting().hasOverlaps());
    EXPECT_TRUE(f.overlapLabel->isVisibleTo(dialog.get()));
    EXPECT_EQ(f.overlapLabel->text(), QStringLiteral("A piece lies outside the slab's working area."));
}

TEST_F(Preview, EveryShowBringsTheHintAndTheGeometryOutlivesTheDialog)
{
    ASSERT_NE(dialog->hintLabel(), nullptr);
    EXPECT_EQ(dialog->hintLabel()->text(), QStringLiteral("Drag to move pieces.\nHold Ctrl and drag to rotate."));
    EXPECT_EQ(dialog->hintLabel()->parentWidget(), view);
    EXPECT_EQ(dialog->hintLabel()->pos(), QPoint(2, 2));
    dialog->hintLabel()->close();
    QCoreApplication::processEvents();
    dialog->hide();
    dialog->show();
    ASSERT_NE(dialog->hintLabel(), nullptr);
    EXPECT_TRUE(dialog->hintLabel()->isVisible());

    dialog->resize(640, 480);
    dialog.reset();
    NestingPreviewDialog again(nullptr, &controller);
    EXPECT_EQ(again.size(), QSize(640, 480));
    EXPECT_EQ(again.windowTitle(), QStringLiteral("Preview"));
}

} // namespace nesting_preview_dialog_test
} // namespace
