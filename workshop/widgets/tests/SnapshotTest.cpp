// Renders the 2D view (rulers, grid, axes, zoom bar, a dimension label) and the 3D view to
// PNG files for a person to look at, when TQN_VIEW_SNAPSHOTS names a folder. The checks on
// the pictures themselves live in the other tests.
#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include "WorkshopWidgetsTestSupport.h"
#include "sketch/Dimension.h"
#include "workshop/widgets/InputDimension.h"
#include "workshop/widgets/OpenGlViewWidget.h"
#include "workshop/widgets/Shapes2DZoomWidget.h"

using namespace Tqn;
using namespace TqnWorkshopTest;

namespace {
namespace snapshot_test {

// A dimension of 1000 units along the slab's top edge at y = 500, with its first point 20 units
// above that edge. apply does nothing because the value is never edited here.
class WidthDimension : public InputDimension {
public:
    std::optional<SketchFeature> annotation(const SketchPainter&) const override
    {
        return SketchFeature(layoutLinearDimension({ 500, 520 }, {}, { 0, 500 }, { 1000, 500 }, { 1, 0 }));
    }
    void apply(double) override { }
};

// Paints the sample drawing: a 1000 x 500 slab with a circle and one dimension. The dimension set
// lives in the state and is drawn from paint.
class SlabState : public Shapes2DWidget::State {
public:
    explicit SlabState(Shapes2DWidget* v)
        : State(v)
        , m_dimensions(v, [] {})
    {
        m_dimensions.add(std::make_unique<WidthDimension>());
    }
    BoundingBox2D contentBounds() const override { return { 0, 0, 1000, 500 }; }
    void paint(QPainter& p) override
    {
        p.setPen(QPen(Qt::black, 2));
        const QPointF a = view->toWidget({ 0, 0 });
        const QPointF b = view->toWidget({ 1000, 500 });
        // The y axis is turned over, so the model's lower left corner has the larger widget y and
        // the rectangle would have a negative height without normalized().
        p.drawRect(QRectF(a, b).normalized());
        const QPointF c = view->toWidget({ 700, 250 });
        // toWidget maps points, not lengths, so the radius is scaled by hand: at scale 0.5 it is
        // 60 pixels.
        const double r = 120 * view->scale();
        p.drawEllipse(c, r, r);
        // Drawn last so that the dimension lies on top of the outline and the circle.
        m_dimensions.paint(p, view->transform());
    }

private:
    InputDimensionSet m_dimensions;
};

TEST(Snapshots, TwoAndThreeDimensionalViews)
{
    const QByteArray folder = qgetenv("TQN_VIEW_SNAPSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TQN_VIEW_SNAPSHOTS to a folder to write the pictures";
    useUnitSystem(0);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new Shapes2DWidget;
    auto* bar = new Shapes2DZoomWidget;
    // Adding the widgets to the layout gives them window as parent, which deletes them; they need
    // no delete of their own.
    layout->addWidget(view, 1);
    layout->addWidget(bar);
    bar->setView(view);
    view->setState(std::make_unique<SlabState>(view));
    window.resize(800, 520);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    // The fit depends on the size of the drawing area, so it waits until the window is exposed and
    // its layout has run.
    view->zoomToFit();
    view->setShowGrid(true);
    view->scrollBy({ 30, -10 });
    QCoreApplication::processEvents();
    // save() creates no folders and returns false if the named one does not exist, which fails the
    // test.
    EXPECT_TRUE(window.grab().save(QString::fromUtf8(folder) + "/view2d.png"));

    // On platforms other than xcb the test ends here and passes with the 2D picture alone.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    OpenGlViewWidget gl;
    gl.resize(480, 360);
    gl.setBackgroundColor(QColor(235, 240, 245));
    gl.addDrawing(
        { 1, 0, 0 }, std::make_shared<GlBoxDrawing>(BoundingBox3D { { 0, 0, 0 }, { 3, 2, 0.3 } }, 0xFFB0A890u));
    // The second box starts at z = 0.3, the top of the first one, so it stands on the slab.
    gl.addDrawing({ 1, 0, 1 },
        std::make_shared<GlBoxDrawing>(BoundingBox3D { { 0.5, 0.5, 0.3 }, { 1.5, 1.2, 1.0 } }, 0x993060C0u));
    gl.resetView({ 1, -1.5, 1.2 }, { 0, 0, 1 });
    gl.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gl));
    // Several rounds of event processing let pending resize and paint events run before the frame
    // is taken.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(gl.grabFramebuffer().save(QString::fromUtf8(folder) + "/view3d.png"));
}

} // namespace snapshot_test
} // namespace
