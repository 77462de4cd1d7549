// The 3D design preview painted through Mesa under Xvfb: each piece's top shows the part of the
// slab picture it is nested on (also from a picture beyond the driver's texture limit), follows
// the piece to another place or off the slab, a click selects the piece, the warnings for
// designs that cannot be shown and for overlaps, textures deleted in the view's own context, and
// a design seen again exactly as it was left, turned, zoomed and panned.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "testsupport/DisplayTests.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nest/NestingFrame.h"
#include "workshop/nest/NestingPreview3DDialog.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"
#include "workshop/widgets/OpenGlViewWidget.h"

namespace {
namespace nesting_preview_3d_dialog_test {

using namespace NestTest;
using NestingModule::NestingController;
using NestingModule::NestingPreview3DDialog;

constexpr double kThickness = 20.0;

// A slab picture covering the whole slab: red on its left half; on its right half blue in its
// first rows (the slab's lower half, y up) and green below them, so that a picture upside down
// shows.
std::shared_ptr<const QImage> halves(int width, int height)
{
    auto image = std::make_shared<QImage>(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QColor c = x < width / 2 ? QColor(220, 30, 30)
                : y < height / 2           ? QColor(30, 30, 220)
                                           : QColor(30, 220, 30);
            image->setPixelColor(x, y, c);
        }
    }
    return image;
}

Slab pictureSlab(int pictureWidth, int pictureHeight)
{
    Slab slab = slabOf(1000, 800);
    slab.id.library.fill(3);
    slab.id.item = 7;
    slab.image = PatternContour(SlabContour(rectangleChain(0, 0, 1000, 800)), halves(pictureWidth, pictureHeight),
        QTransform::fromScale(1000.0 / pictureWidth, 800.0 / pictureHeight), false);
    return slab;
}

NestingItemShapePtr solidShape(const CompositeCurve2D& chain, const std::string& name,
    const Transformation3D& worldToBackPlane = {}, bool solid = true)
{
    std::optional<NestingSolidInfo> info;
    if (solid)
        info = NestingSolidInfo { worldToBackPlane, kThickness };
    return std::make_shared<const NestingItemShape>(name, sketchOf({ chain }), info);
}

void addPiece(Nesting& n, const NestingInputFilePtr& file, NestingItemShapePtr shape)
{
    const NestingCuttingAreaPtr area = areaOf(shape->sketch(), CuttingTool::none());
    n.addItem(file, std::move(shape), area);
}

NestingInputFilePtr fileOf(const char* path)
{
    return std::make_shared<const NestingInputFile>(NestingInputFile { path });
}

// Design 0: pieces A (x 0..100) and B (x 200..300), both 50 deep, on the slab's red and blue
// halves. Design 1: a piece with a 3D drawing whose open outline cannot be made a solid.
// Design 2: a piece without 3D information.
Nesting kitchen(const Slab& slab)
{
    Nesting n;
    n.addSlab(slab);
    const NestingInputFilePtr kitchenFile = fileOf("kitchen.tqnsketch");
    addPiece(n, kitchenFile, solidShape(rectangleChain(0, 0, 100, 50), "A"));
    addPiece(n, kitchenFile, solidShape(rectangleChain(200, 0, 300, 50), "B"));
    const std::vector<Point2D> open { { 0, 0 }, { 100, 0 }, { 100, 50 } };
    addPiece(n, fileOf("broken.tqnsketch"), solidShape(CompositeCurve2D::polyline(open, false), "open"));
    addPiece(n, fileOf("flat.dxf"), solidShape(rectangleChain(0, 0, 60, 60), "flat", {}, false));
    n.setItemTransformation(0, Transformation2D::translation({ 100, 100 }));
    n.setItemTransformation(1, Transformation2D::translation({ 500, 100 }));
    return n;
}

struct Preview3D : ::testing::Test {
    void SetUp() override { TQN_NEEDS_X_SERVER("the 3D preview is painted under Xvfb (ctest label display)"); }
    void make(Nesting nesting)
    {
        controller.setNesting(std::move(nesting));
        dialog = std::make_unique<NestingPreview3DDialog>(nullptr, &controller);
        dialog->resize(700, 450);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        view = dialog->form().viewWidget;
        ASSERT_TRUE(paint());
    }
    void TearDown() override { dialog.reset(); }
    bool paint()
    {
        view->update();
        return TqnTest::waitUntil([&] {
            QCoreApplication::processEvents();
            return view->camera().has_value() && view->lastProjection().viewport[2] > 0;
        });
    }
    QPoint toWidget(const Tqn::Point3D& p) const
    {
        const std::optional<Tqn::Point3D> w = view->lastProjection().project(p);
        return w ? QPoint(static_cast<int>(std::lround(w->x)), static_cast<int>(std::lround(view->height() - 1 - w->y)))
                 : QPoint(-1, -1);
    }
    QColor colourAt(const Tqn::Point3D& p)
    {
        const QImage image = view->grabFramebuffer();
        const QPoint q = toWidget(p);
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(static_cast<int>(q.x() * ratio), static_cast<int>(q.y() * ratio));
    }
    Tqn::Point3D viewDirection() const
    {
        const Tqn::GlCamera c = *view->camera();
        return Tqn::normalized(c.eye - c.centre);
    }
    const NestingItemShape* shapeOf(int item) const
    {
        return controller.currentNesting().items[static_cast<size_t>(item)]->shape.get();
    }

    NestingController controller;
    std::unique_ptr<NestingPreview3DDialog> dialog;
    Tqn::OpenGlViewWidget* view = nullptr;
};

bool reddish(const QColor& c)
{
    return c.red() > c.green() + 80 && c.red() > c.blue() + 80;
}
bool bluish(const QColor& c)
{
    return c.blue() > c.red() + 80 && c.blue() > c.green() + 80;
}
bool plain(const QColor& c)
{
    return std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 12 && c.red() > 80 && c.red() < 250;
}

const Tqn::Point3D kTopOfA { 50, 25, kThickness };
const Tqn::Point3D kTopOfB { 250, 25, kThickness };

struct PictureRow {
    const char* name;
    int width;
    int height;
};

class SlabPictures : public Preview3D, public ::testing::WithParamInterface<PictureRow> { };

TEST_P(SlabPictures, EachTopShowsThePictureUnderItAndFollowsThePiece)
{
    make(kitchen(pictureSlab(GetParam().width, GetParam().height)));
    if (GetParam().width > 16384) {
        // Beyond what llvmpipe takes in one texture side: the upload has to be scaled down.
        view->makeCurrent();
        GLint limit = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
        view->doneCurrent();
        ASSERT_LT(limit, GetParam().width);
    }
    EXPECT_TRUE(dialog->hasDrawing(shapeOf(0)));
    EXPECT_TRUE(dialog->hasDrawing(shapeOf(1)));
    EXPECT_FALSE(dialog->hasDrawing(shapeOf(3)));
    EXPECT_EQ(dialog->warningText(), QString());
    const QColor a = colourAt(kTopOfA);
    EXPECT_TRUE(reddish(a)) << a.name().toStdString();
    const QColor b = colourAt(kTopOfB);
    EXPECT_TRUE(bluish(b)) << b.name().toStdString();
    EXPECT_EQ(dialog->textureCount(), 1u);

    // A moved onto the blue half shows blue at the next paint, with the same solid.
    controller.pushSnapshot();
    controller.setItemTransformation(0, Transformation2D::translation({ 800, 300 }));
    ASSERT_TRUE(paint());
    const QColor moved = colourAt(kTopOfA);
    EXPECT_TRUE(bluish(moved)) << moved.name().toStdString();
    // B taken off every slab turns plain.
    controller.setItemTransformation(1, Transformation2D::translation({ -3000, -3000 }));
    ASSERT_EQ(controller.currentNesting().items[1]->slabIndex, -1);
    ASSERT_TRUE(paint());
    const QColor off = colourAt(kTopOfB);
    EXPECT_TRUE(plain(off)) << off.name().toStdString();

    // A piece that leaves the nesting takes its solid along; undone, it is made again.
    const NestingItemShape* shapeB = shapeOf(1);
    controller.pushSnapshot();
    controller.selectItem(1);
    controller.removeSelectedItems();
    EXPECT_FALSE(dialog->hasDrawing(shapeB));
    EXPECT_TRUE(dialog->hasDrawing(shapeOf(0)));
    controller.undo();
    EXPECT_TRUE(dialog->hasDrawing(shapeB));
}

INSTANTIATE_TEST_SUITE_P(Rows, SlabPictures,
    ::testing::Values(PictureRow { "ordinary", 100, 80 }, PictureRow { "beyondTheTextureLimit", 16500, 8 }),
    [](const ::testing::TestParamInfo<PictureRow>& row) { return std::string(row.param.name); });

TEST_F(Preview3D, AClickOnASolidSelectsItsPiece)
{
    make(kitchen(pictureSlab(100, 80)));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, toWidget(kTopOfB));
    ASSERT_TRUE(TqnTest::waitUntil([&] {
        QCoreApplication::processEvents();
        return controller.selectedItemIndex() == 1;
    }));
    // Beside every solid: the selection stays.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, toWidget({ 150, 25, kThickness }));
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.selectedItemIndex(), 1);
}

struct WarningRow {
    const char* name;
    int32_t design;
    const char* text;
};

class Warnings : public Preview3D, public ::testing::WithParamInterface<WarningRow> { };

TEST_P(Warnings, TellWhyNothingShows)
{
    make(kitchen(pictureSlab(100, 80)));
    controller.setCurrentDesignIndex(GetParam().design);
    EXPECT_EQ(dialog->warningText(), QString::fromLatin1(GetParam().text));
    EXPECT_EQ(dialog->form().warningLabel->isVisibleTo(dialog.get()), *GetParam().text != 0);
    EXPECT_EQ(dialog->form().warningIconLabel->isVisibleTo(dialog.get()), *GetParam().text != 0);
    EXPECT_EQ(dialog->form().warningLabel->text(), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Rows, Warnings,
    ::testing::Values(WarningRow { "solidsShown", 0, "" }, WarningRow { "openOutline", 1, "Cannot render 3D pieces." },
        WarningRow { "no3DDrawing", 2, "File has no 3D information." }, WarningRow { "noDesign", -1, "" }),
    [](const ::testing::TestParamInfo<WarningRow>& row) { return std::string(row.param.name); });

TEST_F(Preview3D, OverlapsTurnTheViewLightRed)
{
    make(kitchen(pictureSlab(100, 80)));
    EXPECT_EQ(view->backgroundColor(), QColor(Qt::white));
    controller.pushSnapshot();
    controller.setItemTransformation(1, Transformation2D::translation({ -120, 110 }));
    ASSERT_TRUE(controller.currentNesting().hasOverlaps());
    EXPECT_EQ(view->backgroundColor(), QColor(255, 205, 205));
    EXPECT_EQ(dialog->warningText(), QStringLiteral("Pieces are overlapping!"));
    controller.undo();
    EXPECT_EQ(view->backgroundColor(), QColor(Qt::white));
    EXPECT_EQ(dialog->warningText(), QString());
    // A lone piece over the slab's edge overlaps nothing: the warning says what is wrong.
    controller.pushSnapshot();
    controller.setItemTransformation(1, Transformation2D::translation({ 720, 100 }));
    ASSERT_EQ(controller.currentNesting().items[1]->slabIndex, 0);
    ASSERT_TRUE(controller.currentNesting().hasOverlaps());
    EXPECT_EQ(dialog->warningText(), QStringLiteral("A piece lies outside the slab's working area."));
}

TEST_F(Preview3D, TexturesAreDeletedInTheViewsContext)
{
    make(kitchen(pictureSlab(100, 80)));
    ASSERT_EQ(dialog->textureCount(), 1u);
    view->makeCurrent();
    const Tqn::Nesting& nesting = controller.currentNesting();
    const GLuint name = dialog->itemTexture(*nesting.items[0], *nesting.slabs[0]).id;
    ASSERT_NE(name, 0u);
    EXPECT_EQ(glIsTexture(name), GL_TRUE);
    view->doneCurrent();

    // The slab leaves the nesting while no context is current.
    controller.pushSnapshot();
    controller.removeSlab(0);
    EXPECT_EQ(dialog->textureCount(), 0u);
    view->makeCurrent();
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
    view->doneCurrent();
}

TEST_F(Preview3D, ADesignIsSeenAgainFromWhereItWasLeft)
{
    // A's drawing stands upright: the first look at design 0 is square onto it.
    const double c = std::cos(std::numbers::pi / 2);
    const Transformation3D upright { 1, 0, 0, 0, 0, c, 1, 0, 0, -1, c, 0 };
    Nesting n = kitchen(pictureSlab(100, 80));
    n.items[0].write().shape = solidShape(rectangleChain(0, 0, 100, 50), "A", upright);
    n.items[1].write().shape = solidShape(rectangleChain(200, 0, 300, 50), "B", upright);
    make(std::move(n));
    const Tqn::Point3D normal = upright.inverse().applyVector({ 0, 0, 1 });
    EXPECT_NEAR(Tqn::dot(viewDirection(), normal), 1.0, 1e-6);

    // An oblique look, so that the fit stands back from every piece.
    const Tqn::Point3D oblique = Tqn::normalized({ 1, -1, 1 });
    view->resetView(oblique, { 0, 0, 1 });
    ASSERT_TRUE(paint());
    // Zoomed in with the wheel and panned with a right drag, as a user leaves it.
    view->grabFramebuffer();
    const Tqn::GlCamera fitted = *view->camera();
    const QPoint middle(view->width() / 2, view->height() / 2);
    QWheelEvent wheel(QPointF(middle), QPointF(view->mapToGlobal(middle)), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
    view->grabFramebuffer();
    QTest::mousePress(view, Qt::RightButton, {}, middle);
    for (const QPoint& p : { middle + QPoint(20, 10), middle + QPoint(45, 25) }) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(view->mapToGlobal(p)), Qt::NoButton, Qt::RightButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
    }
    QTest::mouseRelease(view, Qt::RightButton, {}, middle + QPoint(45, 25));
    const Tqn::GlCamera left = *view->camera();
    ASSERT_LT((left.eye - left.centre).length(), 0.9 * (fitted.eye - fitted.centre).length());
    // The pan slid the centre across the view axis, not only along it.
    const Tqn::Point3D slid = left.centre - fitted.centre;
    ASSERT_GT((slid - viewDirection() * Tqn::dot(slid, viewDirection())).length(), 1.0);
    view->grabFramebuffer();
    const Tqn::GlProjection leftMatrices = view->lastProjection();
    // A's far top corner, where the design places it.
    const Tqn::Point3D corner = upright.inverse().apply({ 100, 50, kThickness });
    const std::optional<Tqn::Point3D> leftCorner = leftMatrices.project(corner);
    ASSERT_TRUE(leftCorner);
    auto expectAsLeft = [&](const char* when) {
        const Tqn::GlCamera now = *view->camera();
        for (const auto& [a, b] :
            { std::pair { now.eye, left.eye }, std::pair { now.centre, left.centre }, std::pair { now.up, left.up } }) {
            EXPECT_NEAR(a.x, b.x, 1e-9) << when;
            EXPECT_NEAR(a.y, b.y, 1e-9) << when;
            EXPECT_NEAR(a.z, b.z, 1e-9) << when;
        }
        const std::optional<Tqn::Point3D> p = view->lastProjection().project(corner);
        ASSERT_TRUE(p) << when;
        EXPECT_NEAR(p->x, leftCorner->x, 1e-9) << when;
        EXPECT_NEAR(p->y, leftCorner->y, 1e-9) << when;
        EXPECT_NEAR(p->z, leftCorner->z, 1e-9) << when;
        for (size_t i = 0; i < 16; ++i)
            EXPECT_NEAR(view->lastProjection().projection[i], leftMatrices.projection[i], 1e-9) << when << i;
    };

    controller.setCurrentDesignIndex(1);
    ASSERT_TRUE(paint());
    EXPECT_NEAR(viewDirection().z, 1.0, 1e-6);
    controller.setCurrentDesignIndex(0);
    ASSERT_TRUE(paint());
    view->grabFramebuffer();
    EXPECT_NEAR(Tqn::dot(viewDirection(), oblique), 1.0, 1e-6);
    expectAsLeft("after design 1");

    // Designs switched while the dialog is hidden: shown again, A is as it was left.
    dialog->hide();
    controller.setCurrentDesignIndex(2);
    controller.setCurrentDesignIndex(0);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    ASSERT_TRUE(paint());
    view->grabFramebuffer();
    expectAsLeft("switched while hidden");

    // Align view to piece looks at the selected piece from its top side.
    controller.selectItem(1);
    dialog->form().alignToPlaneButton->click();
    ASSERT_TRUE(paint());
    EXPECT_NEAR(Tqn::dot(viewDirection(), normal), 1.0, 1e-6);
}

TEST_F(Preview3D, TheFramesActionShowsAndHidesTheDialog)
{
    DrawFrameTest::ExplorerRoot explorer;
    NestingModule::NestingFrame frame { nullptr, []() -> SlabInventoryModule::SlabDatabase* { return nullptr; } };
    QAction* action = frame.action("actionShowPreview3D");
    ASSERT_NE(action, nullptr);
    action->setChecked(true);
    QDialog* shown = frame.preview3DDialog();
    ASSERT_NE(dynamic_cast<NestingPreview3DDialog*>(shown), nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("3D Preview"));
    EXPECT_EQ(action->text(), QStringLiteral("Hide\n3D Design"));
    // An empty nesting has no design to show: no warning either.
    EXPECT_EQ(static_cast<NestingPreview3DDialog*>(shown)->warningText(), QString());
    shown->reject();
    EXPECT_FALSE(action->isChecked());
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(action->text(), QStringLiteral("Show\n3D Design"));
    action->setChecked(true);
    EXPECT_EQ(frame.preview3DDialog(), shown);
}

} // namespace nesting_preview_3d_dialog_test
} // namespace
