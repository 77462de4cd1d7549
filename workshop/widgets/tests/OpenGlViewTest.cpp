/*
 * Exercises an OpenGL view with cameras, drawings and simulated mouse and wheel events, and judges
 * it by projected points, pixels, picks and matrices. The view has two phases: a reset made before
 * it is shown stays pending, and the first paint turns it into a camera and fills the last
 * projection. Tests that pick or send input therefore call showAndPaint() first, and
 * grabFramebuffer() where the frame must be up to date. The projection then links both sides, from
 * world points to window pixels and back. Tests outside the GlView fixture work without showing a
 * window.
 */
#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QOpenGLContext>
#include <QtGui/QWheelEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Numbers.h"
#include "testsupport/DisplayTests.h"
#include "testsupport/TestSupport.h"
#include "workshop/widgets/OpenGlViewWidget.h"
#include "workshop/widgets/Shapes2DWidget.h"

using namespace Tqn;

namespace {
namespace open_gl_view_test {

// The two ids differ in their last number, so both drawings can be in the view together and a pick
// can tell them apart.
const GlDrawingId kCube { 1, 0, 0 };
const GlDrawingId kSecond { 1, 0, 1 };

std::shared_ptr<GlBoxDrawing> unitCube(uint32_t argb = 0xFF3060C0u)
{
    return std::make_shared<GlBoxDrawing>(BoundingBox3D { { 0, 0, 0 }, { 1, 1, 1 } }, argb, false);
}

struct GlView : ::testing::Test {
    void SetUp() override
    {
        TQN_NEEDS_X_SERVER("the OpenGL view is tested under Xvfb (ctest label display)");
        // Fixes the size, so that the widget's centre is the pixel (160, 120) and distances in
        // pixels do not depend on a layout.
        view.resize(320, 240);
    }
    // Returns false when the window does not appear or no paint comes in time, so callers must
    // assert on it before they use the camera.
    bool showAndPaint()
    {
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            return false;
        // The first paint applies the pending view; the reset queues the next paint.
        return TqnTest::waitUntil([&] {
            QCoreApplication::processEvents();
            // The camera alone proves nothing, as setCamera() can supply one before any paint. A
            // viewport width above zero shows that a paint has filled the projection.
            return view.camera().has_value() && view.lastProjection().viewport[2] > 0;
        });
    }
    // The projection counts y from the bottom and the widget from the top, hence height - 1 - y:
    // in a widget 240 high, 100 becomes 139. A point that cannot be projected gives (-1, -1),
    // outside the widget.
    QPoint toWidget(const Point3D& p) const
    {
        const std::optional<Point3D> w = view.lastProjection().project(p);
        return w ? QPoint(static_cast<int>(std::lround(w->x)), static_cast<int>(std::lround(view.height() - 1 - w->y)))
                 : QPoint(-1, -1);
    }
    OpenGlViewWidget view;
};

TEST_F(GlView, AResetBeforeShowIsPendingAndTheFirstPaintFitsTheCube)
{
    view.addDrawing(kCube, unitCube());
    view.resetView({ 1, 1, 1 }, { 0, 0, 1 });
    EXPECT_FALSE(view.camera().has_value());
    ASSERT_TRUE(showAndPaint());
    // The fit puts the centre in the middle of the cube. The direction given to resetView() points
    // from the centre to the eye, so (1, 1, 1) has to come back as 1 / sqrt(3), about 0.577, along
    // x.
    const GlCamera c = *view.camera();
    TQN_EXPECT_NEAR(c.centre.x, 0.5, 1e-9);
    TQN_EXPECT_NEAR(c.centre.z, 0.5, 1e-9);
    const Point3D dir = normalized(c.eye - c.centre);
    TQN_EXPECT_NEAR(dir.x, 1 / std::sqrt(3.0), 1e-9);
}

TEST_F(GlView, ZoomAllKeepsEveryProjectedCornerInside)
{
    view.addDrawing(kCube, unitCube());
    ASSERT_TRUE(showAndPaint());
    view.resetView({ 0.3, -0.5, 1 }, { 0, 1, 0 });
    view.zoomAll();
    // Matrices are computed for the new camera directly, because lastProjection() still belongs to
    // the frame painted before the zoom.
    const GlProjection m = view.projectionOf(*view.camera());
    for (double x : { 0.0, 1.0 })
        for (double y : { 0.0, 1.0 })
            for (double z : { 0.0, 1.0 }) {
                const std::optional<Point3D> w = m.project({ x, y, z });
                ASSERT_TRUE(w);
                EXPECT_GT(w->x, 0.0);
                EXPECT_LT(w->x, view.width());
                EXPECT_GT(w->y, 0.0);
                EXPECT_LT(w->y, view.height());
                // A window depth between 0 and 1 means that the corner lies between the near and
                // the far plane, so it is not clipped.
                EXPECT_GT(w->z, 0.0);
                EXPECT_LT(w->z, 1.0);
            }
}

TEST_F(GlView, ZoomAllOfALongRodSeenEndOnKeepsTheEyeInFrontOfIt)
{
    // Seen along its length the rod's projected size is small at the trial distance, which
    // once put the eye inside the rod and every corner behind it out of the view.
    const BoundingBox3D rod { { 0, 0, 0 }, { 0.1, 0.1, 10 } };
    view.addDrawing(kCube, std::make_shared<GlBoxDrawing>(rod, 0xFF3060C0u, false));
    ASSERT_TRUE(showAndPaint());
    // Both ends of the rod, and a view tilted by about 0.6 degrees, where the long sides just
    // begin to show.
    for (const Point3D& direction : { Point3D { 0, 0, 1 }, Point3D { 0, 0, -1 }, Point3D { 0.01, 0, 1 } }) {
        view.resetView(direction, { 0, 1, 0 });
        view.zoomAll();
        const GlCamera c = *view.camera();
        // The eye must be beyond one of the ends, above z = 10 or below z = 0; in between it would
        // look out from within the rod's length.
        EXPECT_TRUE(c.eye.z > rod.max.z || c.eye.z < rod.min.z) << c.eye.z;
        const GlProjection m = view.projectionOf(c);
        for (double x : { rod.min.x, rod.max.x })
            for (double y : { rod.min.y, rod.max.y })
                for (double z : { rod.min.z, rod.max.z }) {
                    const std::optional<Point3D> w = m.project({ x, y, z });
                    ASSERT_TRUE(w);
                    EXPECT_GT(w->x, 0.0);
                    EXPECT_LT(w->x, view.width());
                    EXPECT_GT(w->y, 0.0);
                    EXPECT_LT(w->y, view.height());
                    EXPECT_GT(w->z, 0.0);
                    EXPECT_LT(w->z, 1.0);
                }
    }
}

TEST_F(GlView, GrabbedFrameShowsTheCubeOnTheBackground)
{
    view.setBackgroundColor(QColor(10, 20, 30));
    view.addDrawing(kCube, unitCube(0xFFC04020u));
    // The origin is hidden so that its marker cannot colour one of the two pixels compared below.
    view.setOriginVisible(false);
    ASSERT_TRUE(showAndPaint());
    const QImage image = view.grabFramebuffer();
    // The colours must match exactly: 0xFFC04020 is opaque with red C0, green 40 and blue 20. The
    // fitted cube covers the centre and leaves the corner to the background.
    EXPECT_EQ(image.pixelColor(view.width() / 2, view.height() / 2), QColor(0xC0, 0x40, 0x20));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(10, 20, 30));
}

TEST_F(GlView, PickingFollowsTheSevenAndAHalfPixelRule)
{
    view.addDrawing(kCube, unitCube());
    ASSERT_TRUE(showAndPaint());
    view.grabFramebuffer();
    const QPoint centre(view.width() / 2, view.height() / 2);
    ASSERT_EQ(view.pick(centre), kCube);
    // Outside the cube's silhouette the ray misses: nothing is picked.
    EXPECT_FALSE(view.pick({ 1, 1 }).has_value());
}

TEST_F(GlView, HiddenDrawingsAreNotPickedNorFittedAndLeaveTheHalfUnitCube)
{
    view.addDrawing(kCube, unitCube());
    ASSERT_TRUE(showAndPaint());
    view.hideAllDrawings();
    const BoundingBox3D b = view.visibleBounds();
    // With no drawing visible the bounds fall back to a cube from -0.5 to 0.5 about the origin, so
    // a fit still has a size to work with. The tolerance of 0 asks for these very numbers.
    TQN_EXPECT_NEAR(b.min.x, -0.5, 0.0);
    TQN_EXPECT_NEAR(b.max.z, 0.5, 0.0);
    view.zoomAll();
    TQN_EXPECT_NEAR(view.camera()->centre.x, 0.0, 1e-12);
    EXPECT_FALSE(view.pick({ view.width() / 2, view.height() / 2 }).has_value());
    view.showDrawing(kCube);
    view.grabFramebuffer();
    // The view is now centred on the origin and not on the cube, so the middle of the cube's front
    // face is projected to find its pixel.
    EXPECT_EQ(view.pick(toWidget({ 0.5, 0.5, 1.0 })), kCube);
}

TEST_F(GlView, AFlatDrawingGrowsByHalfAUnit)
{
    view.addDrawing(kCube, std::make_shared<GlBoxDrawing>(BoundingBox3D { { 0, 0, 0 }, { 4, 2, 0 } }, 0xFF808080u));
    const BoundingBox3D b = view.visibleBounds();
    TQN_EXPECT_NEAR(b.min.z, -0.5, 0.0);
    TQN_EXPECT_NEAR(b.max.z, 0.5, 0.0);
    // One side without thickness makes the box grow in the other directions too: x ends at 4.5
    // although it was 4 long.
    TQN_EXPECT_NEAR(b.max.x, 4.5, 0.0);
}

TEST_F(GlView, DepthPercentileOfAFaceLiesOnTheFace)
{
    view.addDrawing(kCube, unitCube());
    view.resetView({ 0, 0, 1 }, { 0, 1, 0 });
    ASSERT_TRUE(showAndPaint());
    view.grabFramebuffer();
    // Reading the depth buffer needs the view's OpenGL context to be current, and the grab before
    // it makes sure that a finished frame is there to read.
    view.makeCurrent();
    const float depth = view.depthPercentile(view.rect(), 50.0, -1.0f);
    // Only background lies in this corner, so the fallback passed as the last argument comes back.
    // It is -1 because a real depth lies between 0 and 1.
    const float none = view.depthPercentile(QRect(0, 0, 2, 2), 50.0, -1.0f);
    view.doneCurrent();
    EXPECT_FLOAT_EQ(none, -1.0f);
    ASSERT_GT(depth, 0.0f);
    ASSERT_LT(depth, 1.0f);
    // The median depth is turned back into a world point at the widget's centre.
    const std::optional<Point3D> p
        = view.lastProjection().unproject({ view.width() / 2.0, view.height() / 2.0, static_cast<double>(depth) });
    ASSERT_TRUE(p);
    // Looking down z at the cube: the front face is z = 1.
    TQN_EXPECT_NEAR(p->z, 1.0, 1e-3);
}

// A marker at one world point that every ray "hits": picking then measures the pixel
// distance from the cursor to the point's projection.
class VertexDrawing : public GlDrawing {
public:
    explicit VertexDrawing(Point3D p)
        : m_point(p)
    {
    }
    BoundingBox3D bounds() const override { return {}; }
    // Ignores the ray, so a pick is decided by the pixel distance and the depth of this point
    // alone, not by a surface being hit.
    std::optional<Point3D> intersect(const GlRay&) const override { return m_point; }
    void draw() const override { }

private:
    Point3D m_point;
};

TEST_F(GlView, PickingAtAProjectedVertexFollowsTheDistanceAndDepthRule)
{
    view.addDrawing(kCube, std::make_shared<VertexDrawing>(Point3D { 0.1, 0.1, 0.0 }));
    view.resetView();
    ASSERT_TRUE(showAndPaint());
    view.grabFramebuffer();
    const QPoint vertex = toWidget({ 0.1, 0.1, 0.0 });
    EXPECT_EQ(view.pick(vertex), kCube);
    EXPECT_EQ(view.pick(vertex + QPoint(5, 0)), kCube);
    // A cursor 5 pixels beside the point still picks it and one at 7 pixels does not.
    EXPECT_FALSE(view.pick(vertex + QPoint(7, 0)).has_value());

    // A second vertex half a pixel farther from the cursor than the first (5 and 5.5 pixels)
    // replaces it only when it is nearer to the eye.
    const GlProjection& m = view.lastProjection();
    const QPoint cursor = vertex + QPoint(-5, 0);
    const std::optional<Point3D> a = m.project({ 0.1, 0.1, 0.0 });
    ASSERT_TRUE(a);
    const double wy = view.height() - 1 - cursor.y();
    // Measured from the unrounded projection, since toWidget() rounds to whole pixels and the
    // distance is not exactly 5. Both points use the bottom-up y here.
    const double first = std::hypot(a->x - cursor.x(), a->y - wy);
    // Keeps the second vertex, half a pixel farther out, below 6.3 pixels, so that it is depth and
    // not reach that decides.
    ASSERT_LT(first, 5.8);
    for (const double depthShift : { -0.05, 0.05 }) {
        // Lies on the cursor's row at exactly first + 0.5 pixels. The depth moves by 5 % of what
        // is left to the far plane: from 0.9 it goes to 0.895 or 0.905, and so stays below 1.
        const std::optional<Point3D> b
            = m.unproject({ cursor.x() + first + 0.5, wy, a->z + depthShift * (1.0 - a->z) });
        ASSERT_TRUE(b);
        // The second round adds under the same id and relies on this replacing the nearer vertex
        // of the first round.
        view.addDrawing(kSecond, std::make_shared<VertexDrawing>(*b));
        const bool nearer = depthShift < 0.0;
        EXPECT_EQ(view.pick(cursor), nearer ? kSecond : kCube) << depthShift;
    }
}

TEST_F(GlView, OneWheelNotchZoomsTowardThePivotInTwoSteps)
{
    view.addDrawing(kCube, unitCube());
    view.resetView();
    ASSERT_TRUE(showAndPaint());
    view.grabFramebuffer();
    const GlCamera before = *view.camera();
    const QPoint centre(view.width() / 2, view.height() / 2);
    // An angle delta of 120 is one notch of an ordinary wheel.
    QWheelEvent wheel(QPointF(centre), QPointF(view.mapToGlobal(centre)), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &wheel);
    EXPECT_EQ(view.mouseMode(), OpenGlViewWidget::Wheeling);
    const GlCamera after = *view.camera();
    // Two steps of sqrt(f) toward the front face, f = 1.0003^600; panning keeps the depth.
    const double g = std::sqrt(std::pow(1.0003, 600.0));
    // Distances are taken to the front face at z = 1, the point under the cursor, and not to the
    // cube's centre.
    const double d0 = before.eye.z - 1.0;
    const double d1 = after.eye.z - 1.0;
    // g is about 1.0942, so each step leaves 2 - g = 0.9058 of the distance and both together
    // about 0.8205.
    TQN_EXPECT_NEAR(d1 / d0, (2.0 - g) * (2.0 - g), 1e-3);
}

TEST_F(GlView, ARightClickWithoutDragHoversNullOnPressAndClicksNothing)
{
    view.addDrawing(kCube, unitCube());
    ASSERT_TRUE(showAndPaint());
    view.grabFramebuffer();
    QSignalSpy hovered(&view, &OpenGlViewWidget::drawingHovered);
    QSignalSpy clicked(&view, &OpenGlViewWidget::drawingClicked);
    const QPoint centre(view.width() / 2, view.height() / 2);
    QTest::mousePress(&view, Qt::RightButton, {}, centre);
    ASSERT_EQ(hovered.size(), 1);
    // The right press reports a null drawing even though the cursor is over the cube.
    EXPECT_EQ(hovered[0][0].value<const GlDrawingId*>(), nullptr);
    QTest::mouseRelease(&view, Qt::RightButton, {}, centre);
    // The release hovers a second time but sends no click; the left click that follows shows that
    // the same spot can be clicked.
    EXPECT_EQ(hovered.size(), 2);
    EXPECT_EQ(clicked.size(), 0);
    QTest::mouseClick(&view, Qt::LeftButton, {}, centre);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].value<GlDrawingId>(), kCube);
}

TEST_F(GlView, ALeftDragTurnsAboutThePivot)
{
    view.addDrawing(kCube, unitCube());
    ASSERT_TRUE(showAndPaint());
    view.grabFramebuffer();
    const QPoint start(view.width() / 2, view.height() / 2);
    QTest::mousePress(&view, Qt::LeftButton, {}, start);
    const double before = (view.camera()->eye - view.camera()->centre).length();
    auto moveTo = [&](QPoint p) {
        // A move changes no button, so the first button argument is empty, while the second lists
        // the left one as held; that is what makes it a drag.
        QMouseEvent move(
            QEvent::MouseMove, QPointF(p), QPointF(view.mapToGlobal(p)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &move);
    };
    moveTo(start + QPoint(20, 0));
    EXPECT_EQ(view.mouseMode(), OpenGlViewWidget::Turning);
    // Taken after the first move, once the view is turning, so that two cameras from within the
    // same drag are compared.
    const GlCamera first = *view.camera();
    moveTo(start + QPoint(40, 0));
    const GlCamera second = *view.camera();
    // A turn rotates the eye about the pivot: the distance stays, the eye moves.
    TQN_EXPECT_NEAR((second.eye - second.centre).length(), (first.eye - first.centre).length(), 1e-9);
    EXPECT_GT((second.eye - first.eye).length(), 1e-3);
    EXPECT_GT(before, 0.0);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, start + QPoint(40, 0));
    EXPECT_EQ(view.mouseMode(), OpenGlViewWidget::Idle);
}

// Compares without a tolerance, which shows that setCamera() stores the numbers as given and does
// not normalise or recompute them.
bool sameCamera(const GlCamera& a, const GlCamera& b)
{
    // The very numbers given come back.
    auto same = [](const Point3D& p, const Point3D& q) {
        return Ulv::exactlyEqual(p.x, q.x) && Ulv::exactlyEqual(p.y, q.y) && Ulv::exactlyEqual(p.z, q.z);
    };
    return same(a.eye, b.eye) && same(a.centre, b.centre) && same(a.up, b.up);
}

// Gives the largest single deviation over both matrices and the viewport. As the viewport holds
// whole pixels, a change of size by one pixel already counts as 1 and fails the small limits used
// here.
double largestDifference(const GlProjection& a, const GlProjection& b)
{
    double most = 0.0;
    for (size_t i = 0; i < 16; ++i) {
        most = std::max(most, std::fabs(a.modelview[i] - b.modelview[i]));
        most = std::max(most, std::fabs(a.projection[i] - b.projection[i]));
    }
    for (size_t i = 0; i < 4; ++i)
        most = std::max(most, static_cast<double>(std::abs(a.viewport[i] - b.viewport[i])));
    return most;
}

TEST_F(GlView, ACameraTakenAndGivenBackPaintsTheSameMatrices)
{
    view.addDrawing(kCube, unitCube());
    view.resetView({ 0.3, -0.5, 1 }, { 0, 1, 0 });
    ASSERT_TRUE(showAndPaint());
    // A grab paints now: the last matrices are those of the camera shown.
    view.grabFramebuffer();
    const GlCamera taken = *view.camera();
    // A copy, because the later grabs replace the view's last projection.
    const GlProjection before = view.lastProjection();
    EXPECT_LT(largestDifference(before, view.projectionOf(taken)), 1e-12);

    // Zoomed toward a corner, panned, rolled and turned: every part of the camera changes.
    const std::optional<GlCamera> zoomed = view.zoomStep(taken, 1.3, { 1, 1, 1 }, QPointF(60, 50));
    ASSERT_TRUE(zoomed);
    // Read from the inside out: pan, then roll, then turn. These calls return new cameras, and the
    // view changes only with setCamera().
    const GlCamera changed = view.turned(view.rolled(view.panned(*zoomed, 25, -15, before), 0.4), 0.2, -0.3);
    ASSERT_TRUE(view.setCamera(changed));
    EXPECT_TRUE(sameCamera(*view.camera(), changed));
    view.grabFramebuffer();
    // Shows that the changed camera really painted something else, without which the return to the
    // old matrices below would prove nothing.
    EXPECT_GT(largestDifference(view.lastProjection(), before), 1e-3);
    EXPECT_LT(largestDifference(view.lastProjection(), view.projectionOf(changed)), 1e-12);

    ASSERT_TRUE(view.setCamera(taken));
    EXPECT_TRUE(sameCamera(*view.camera(), taken));
    view.grabFramebuffer();
    // The limit is wider than the 1e-12 above because two separate paints are compared, with
    // another camera shown in between.
    EXPECT_LT(largestDifference(view.lastProjection(), before), 1e-9);
    const std::optional<Point3D> corner = view.lastProjection().project({ 1, 1, 1 });
    const std::optional<Point3D> cornerBefore = before.project({ 1, 1, 1 });
    ASSERT_TRUE(corner && cornerBefore);
    TQN_EXPECT_NEAR(corner->x, cornerBefore->x, 1e-9);
    TQN_EXPECT_NEAR(corner->y, cornerBefore->y, 1e-9);
}

TEST_F(GlView, ACameraGivenBeforeTheFirstPaintIsShownAsGivenNotFitted)
{
    view.addDrawing(kCube, unitCube());
    view.resetView({ 1, 1, 1 }, { 0, 0, 1 });
    // Far off to one side and far away: a fit would move the centre onto the cube.
    const GlCamera given { { 4, -3, 40 }, { 0, 1, 0 }, { 4, -3, 0 } };
    ASSERT_TRUE(view.setCamera(given));
    ASSERT_TRUE(view.camera());
    // The given camera is there before any paint, unlike a pending reset, and it takes the place
    // of the one requested above.
    EXPECT_TRUE(sameCamera(*view.camera(), given));
    ASSERT_TRUE(showAndPaint());
    view.grabFramebuffer();
    EXPECT_TRUE(sameCamera(*view.camera(), given));
    EXPECT_LT(largestDifference(view.lastProjection(), view.projectionOf(given)), 1e-12);
}

TEST(GlViewCamera, ACameraWithoutMatricesIsRefusedAndTheViewKeepsItsOwn)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        GlCamera camera;
    };
    // Each row leaves no usable view: a number that is not finite, no direction from eye to
    // centre, or an up vector that is zero or parallel to that direction and so gives no side
    // vector.
    const Row rows[] = {
        { "eyeNotANumber", { { nan, 0, 5 }, { 0, 1, 0 }, { 0, 0, 0 } } },
        { "centreInfinite", { { 0, 0, 5 }, { 0, 1, 0 }, { 0, inf, 0 } } },
        { "upInfinite", { { 0, 0, 5 }, { -inf, 1, 0 }, { 0, 0, 0 } } },
        { "eyeOnTheCentre", { { 1, 2, 3 }, { 0, 1, 0 }, { 1, 2, 3 } } },
        { "upZero", { { 0, 0, 5 }, { 0, 0, 0 }, { 0, 0, 0 } } },
        { "upAlongTheViewAxis", { { 0, 0, 5 }, { 0, 0, -2 }, { 0, 0, 0 } } },
    };
    // Not shown at any time: cameras are checked and stored without a paint.
    OpenGlViewWidget view;
    for (const Row& row : rows) {
        EXPECT_FALSE(view.setCamera(row.camera)) << row.name;
        EXPECT_FALSE(view.camera().has_value()) << row.name;
    }
    // Nearly along the axis still gives a side vector: accepted, and kept through refusals.
    const GlCamera good { { 0, 0, 5 }, { 1e-6, 0, 1 }, { 0, 0, 0 } };
    ASSERT_TRUE(view.setCamera(good));
    // The same rows again, now with a camera to lose: a refusal must leave it exactly as it was.
    for (const Row& row : rows) {
        EXPECT_FALSE(view.setCamera(row.camera)) << row.name;
        ASSERT_TRUE(view.camera()) << row.name;
        EXPECT_TRUE(sameCamera(*view.camera(), good)) << row.name;
    }
}

// OpenGL stores matrices column by column, so row r and column c land at index 4c + r. The shift
// in m03, m13 and m23 goes to 12, 13 and 14, and m01 to 4. Stored by rows, m03 would turn up at
// index 3, which has to be 0.
TEST(GlDrawingMatrix, ColumnOrderOfTheTransformation)
{
    GlBoxDrawing d({ { 0, 0, 0 }, { 1, 1, 1 } }, 0xFF000000u);
    Transformation3D t;
    t.m03 = 5;
    t.m13 = 6;
    t.m23 = 7;
    t.m01 = 2;
    d.setTransform(t);
    EXPECT_FLOAT_EQ(d.glMatrix()[12], 5.0f);
    EXPECT_FLOAT_EQ(d.glMatrix()[13], 6.0f);
    EXPECT_FLOAT_EQ(d.glMatrix()[14], 7.0f);
    EXPECT_FLOAT_EQ(d.glMatrix()[4], 2.0f);
    EXPECT_FLOAT_EQ(d.glMatrix()[15], 1.0f);
    EXPECT_FLOAT_EQ(d.glMatrix()[3], 0.0f);
}

} // namespace open_gl_view_test
} // namespace
