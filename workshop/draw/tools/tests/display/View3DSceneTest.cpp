// The 3D view dialog's scene painted through Mesa under Xvfb: solid colours by overlap state,
// the blinking current drawing, hover and click on a sketch line, and a picture of the dialog.

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <cstdlib>

#include "base/SnapshotHistory.h"
#include "testsupport/DisplayTests.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/tools/View3DDialog.h"
#include "workshop/draw/tools/tests/View3DSamples.h"
#include "workshop/widgets/OpenGlViewWidget.h"

namespace {
namespace view3d_scene_test {

using DrawingModule::DrawingData;
using DrawingModule::DrawingHistory;
using DrawingModule::View3DDialog;
using namespace View3DSamples;

struct Scene : ::testing::Test {
    void SetUp() override
    {
        TQN_NEEDS_X_SERVER("the 3D scene is painted under Xvfb (ctest label display)");
        auto m = floorMeasurement("Kitchen");
        // a and b overlap at one height (red), c stands apart (green), d is pushed into b (orange).
        history.reset(documentOf(
            { slab("a", 0, 0, 100, 100, 0, 20), slab("b", 60, 0, 160, 100, 0, 20), slab("c", 300, 0, 400, 100, 0, 20),
                slab("d", 120, 60, 220, 160, 19.9, 20), slab("m", 0, 200, 300, 400, 0, 0, m) }));
        dialog = std::make_unique<View3DDialog>(&history, nullptr, nullptr);
        dialog->resize(1000, 700);
        dialog->form().actionShowSolids->setChecked(true);
        dialog->reset();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        view = dialog->form().viewWidget;
        view->resetView({ 0, 0, 1 }, { 0, 1, 0 });
        ASSERT_TRUE(paint());
    }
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
    QColor colourAt(const QImage& image, const Tqn::Point3D& p) const
    {
        const QPoint q = toWidget(p);
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(static_cast<int>(q.x() * ratio), static_cast<int>(q.y() * ratio));
    }
    DrawingHistory history;
    std::unique_ptr<View3DDialog> dialog;
    Tqn::OpenGlViewWidget* view = nullptr;
};

bool reddish(const QColor& c)
{
    return c.red() > c.green() + 60 && c.red() > c.blue() + 60 && c.green() < c.red() / 2;
}
bool greenish(const QColor& c)
{
    return c.green() > c.red() + 30 && c.green() > c.blue() + 30;
}
bool orangeish(const QColor& c)
{
    return c.red() > c.green() + 30 && c.green() > c.blue() + 30 && c.green() > c.red() / 3;
}
bool yellowish(const QColor& c)
{
    return c.red() > c.blue() + 80 && c.green() > c.blue() + 80 && std::abs(c.red() - c.green()) < 40;
}

TEST_F(Scene, solidsShowTheirOverlapStateAndTheCurrentOneBlinks)
{
    dialog->setCurrentDrawingIndex(4, false); // a drawing without a solid: no yellow anywhere
    ASSERT_TRUE(paint());
    QImage image = view->grabFramebuffer();
    const QColor a = colourAt(image, { 20, 50, 20 });
    const QColor c = colourAt(image, { 350, 50, 20 });
    const QColor d = colourAt(image, { 200, 140, 39.9 });
    EXPECT_TRUE(reddish(a)) << a.name().toStdString();
    EXPECT_TRUE(greenish(c)) << c.name().toStdString();
    EXPECT_TRUE(orangeish(d)) << d.name().toStdString();

    dialog->setCurrentDrawingIndex(2, true);
    ASSERT_TRUE(paint());
    // The blink timer may have ticked while the paint waited: step to a lit count first. The
    // grabs render at once, so no tick falls between a step and its picture.
    if (dialog->highlightCount() % 2 == 1)
        dialog->onHighlightChanged();
    image = view->grabFramebuffer();
    ASSERT_EQ(dialog->highlightCount() % 2, 0);
    const QColor blink = colourAt(image, { 350, 50, 20 });
    EXPECT_TRUE(yellowish(blink)) << blink.name().toStdString();
    dialog->onHighlightChanged();
    image = view->grabFramebuffer();
    const QColor rest = colourAt(image, { 350, 50, 20 });
    EXPECT_TRUE(greenish(rest)) << rest.name().toStdString();
}

TEST_F(Scene, hoverAndClickOnASketchLineNameItsDrawing)
{
    dialog->form().actionShowLinesOnly->trigger();
    ASSERT_TRUE(paint());
    QSignalSpy hovered(view, &Tqn::OpenGlViewWidget::drawingHovered);
    QSignalSpy clicked(view, &Tqn::OpenGlViewWidget::drawingClicked);
    QSignalSpy current(dialog.get(), &View3DDialog::currentDrawingIndexChanged);
    // The middle of c's left edge, on the top of its (hidden) solid where its lines lie.
    const QPoint at = toWidget({ 300, 50, 20 });
    const std::optional<Tqn::GlDrawingId> picked = view->pick(at);
    ASSERT_TRUE(picked.has_value()) << at.x() << "," << at.y();
    QTest::mouseMove(view, at);
    ASSERT_TRUE(TqnTest::waitUntil([&] {
        QCoreApplication::processEvents();
        return !hovered.isEmpty();
    }));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(TqnTest::waitUntil([&] {
        QCoreApplication::processEvents();
        return !clicked.isEmpty();
    }));
    const auto id = clicked.back().at(0).value<Tqn::GlDrawingId>();
    EXPECT_EQ(id, View3DDialog::idOf(View3DDialog::kinds().sketch, 0, history.current().drawings[2].get()));
    ASSERT_FALSE(current.isEmpty());
    EXPECT_EQ(current.back().at(0).toInt(), 2);
}

int bluePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.blue() > 180 && c.red() < 90 && c.green() < 90 ? 1 : 0;
        }
    return n;
}

// The heights of the current plane's raw points are painted as text over the GL pass.
TEST_F(Scene, zValueLabelsArePaintedForTheCurrentPlane)
{
    dialog->form().actionShowLinesOnly->trigger();
    dialog->setCurrentDrawingIndex(2, false); // no measurement: no labels
    ASSERT_TRUE(paint());
    const int without = bluePixels(view->grabFramebuffer());
    dialog->setCurrentDrawingIndex(4, false);
    ASSERT_TRUE(paint());
    const int with = bluePixels(view->grabFramebuffer());
    EXPECT_GT(with, without + 20) << with << " " << without;
}

// With TQN_VIEW_SNAPSHOTS naming a folder, the dialog's picture is written there.
TEST_F(Scene, picture)
{
    const char* folder = std::getenv("TQN_VIEW_SNAPSHOTS");
    if (!folder || !*folder)
        GTEST_SKIP() << "set TQN_VIEW_SNAPSHOTS to a folder to write the picture";
    dialog->form().actionTransparentView->trigger();
    view->resetView({ -0.6, -1.0, 1.2 }, { 0, 0, 1 });
    dialog->setCurrentDrawingIndex(4, false);
    ASSERT_TRUE(paint());
    const QImage image = dialog->grab().toImage();
    EXPECT_TRUE(image.save(QString::fromLocal8Bit(folder) + QStringLiteral("/view3d_dialog.png")));
    EXPECT_TRUE(view->grabFramebuffer().save(QString::fromLocal8Bit(folder) + QStringLiteral("/view3d_scene.png")));
    dialog->form().actionShowRaw->trigger();
    ASSERT_TRUE(paint());
    EXPECT_TRUE(dialog->grab().toImage().save(QString::fromLocal8Bit(folder) + QStringLiteral("/view3d_noraw.png")));
}

} // namespace view3d_scene_test
} // namespace
