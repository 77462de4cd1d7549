/*
 * Drives the exploded view with synthetic mouse input and checks which sketches take part, which
 * index is selected, what a drag writes back and how the form is set up. The fixture hands the
 * view a pointer to its own list of squares, so a drag shows up directly in the test's elements.
 * Points are given in millimetres and turned into pixels through the view's current transform,
 * while signal spies record the indices sent out.
 */
#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "drawing/ExplodedViewArrangement.h"
#include "drawing/SketchExplodedViewWidget.h"
#include "sketch/CompositeCurve2D.h"

namespace {
namespace sketch_exploded_view_test {

using namespace FieldDrawing;

using Tqn::Point2D;

// The contour stays at the origin and only the transformation places the square, so a test can
// move one by replacing its transformation alone.
Tqn::SketchList::Element element(double x, double y, double size, uint32_t flags)
{
    Tqn::SketchList::Element e;
    const Point2D corners[] = { { 0, 0 }, { size, 0 }, { size, size }, { 0, size } };
    e.sketch->addContour("outline", Tqn::CompositeCurve2D::polyline(corners, true));
    e.transformation = Tqn::Transformation2D::translation({ x, y });
    e.flags = flags;
    return e;
}

class ExplodedView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two flagged squares side by side and, over the first, one that is not in the view.
        elements.push_back(element(0, 0, 100, FieldDrawing::kExplodedViewFlag));
        elements.push_back(element(150, 0, 100, FieldDrawing::kExplodedViewFlag));
        // Lies exactly on the first square and comes last, so a hit test that ignored the flag
        // could answer 2 where the tests expect 0.
        elements.push_back(element(0, 0, 100, 0));
        // Expected numbers hang on this size: 250 mm over 388 pixels is 1.552 pixels per mm, and
        // 100 mm then takes about 155 of the 300 pixels of height, so the width sets the scale.
        view.resize(400, 300);
        view.show();
        view.setSketches(&elements, {});
    }
    QPoint at(Point2D p) const
    {
        const Point2D q = view.viewTransform().apply(p);
        // Mouse events take whole pixels, so a point can land up to half a pixel off, about 0.32
        // mm at the scale from SetUp.
        return QPoint(static_cast<int>(std::lround(q.x)), static_cast<int>(std::lround(q.y)));
    }

    // Declared before the view so that it is destroyed after it, since the view works on this list
    // through a pointer.
    std::vector<Tqn::SketchList::Element> elements;
    SketchExplodedViewWidget view;
};

TEST_F(ExplodedView, OnlyFlaggedSketchesTakePartAndTheyFillTheView)
{
    EXPECT_EQ(view.entries().size(), 2u);
    // 250 mm across 388 pixels, centred.
    EXPECT_NEAR(view.viewTransform().m00, 388.0 / 250.0, 1e-9);
    EXPECT_NEAR(view.viewTransform().apply({ 125, 50 }).x, 199.0, 1e-9);
}

TEST_F(ExplodedView, APressAndReleaseSelectAndDropWithoutUndo)
{
    QSignalSpy selected(&view, &SketchExplodedViewWidget::sketchSelected);
    QSignalSpy undo(&view, &SketchExplodedViewWidget::createUndo);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at({ 200, 50 }));
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 1);
    EXPECT_EQ(selected.at(1).at(0).toInt(), -1);
    EXPECT_EQ(undo.count(), 0);
    // Between the squares, 5 pixels off the second one's left side, still picks it.
    const double pixel = 1.0 / view.viewTransform().m00;
    // The side at 150 mm lies at pixel 237.8; 4.6 less is 233.2, which rounds to 233, so the press
    // really falls 4.8 pixels away.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at({ 150 - 4.6 * pixel, 50 }));
    EXPECT_EQ(selected.at(2).at(0).toInt(), 1);
    // Far from both: nothing selected, only the release.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at({ 125, -20 }));
    // Two clicks that hit gave a press and a release signal each, and this miss adds one: 2 + 2 +
    // 1.
    EXPECT_EQ(selected.count(), 5);
    EXPECT_EQ(selected.at(4).at(0).toInt(), -1);
}

TEST_F(ExplodedView, ADragMovesTheElementAndAsksForUndoOnce)
{
    QSignalSpy undo(&view, &SketchExplodedViewWidget::createUndo);
    const double mmPerPixel = 1.0 / view.viewTransform().m00;
    const QPoint start = at({ 50, 50 });
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, start);
    for (int i = 1; i <= 3; ++i) {
        // Built by hand so that the event reports the left button as held, as a move within a drag
        // does.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(10 * i, -5 * i)),
            view.mapToGlobal(QPointF(start + QPoint(10 * i, -5 * i))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &move);
    }
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, start + QPoint(30, -15));
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.at(0).at(0).toInt(), 0);
    EXPECT_NEAR(elements[0].transformation.m02, 30 * mmPerPixel, 1e-9);
    // Pixels count downwards and millimetres upwards, so 15 pixels up the screen becomes a
    // positive shift of about 9.7 mm.
    EXPECT_NEAR(elements[0].transformation.m12, 15 * mmPerPixel, 1e-9);
    EXPECT_NEAR(elements[2].transformation.m02, 0.0, 0.0);
}

TEST_F(ExplodedView, OverlappingBoxesGiveTheSketchWithTheNearerContour)
{
    // The squares now span 0 to 100 and 60 to 160 mm, sharing a strip 40 mm wide.
    elements[1].transformation = Tqn::Transformation2D::translation({ 60, 0 });
    view.setSketches(&elements, {});
    QSignalSpy selected(&view, &SketchExplodedViewWidget::sketchSelected);
    // In both boxes; 3 mm from the first square's right side, 10 from the second's bottom.
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, at({ 97, 10 }));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 0);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, at({ 97, 10 }));
    // 5 mm from the second square's left side, 35 from the first's right.
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, at({ 65, 50 }));
    // Index 2, because the first press and its release already took 0 and 1.
    EXPECT_EQ(selected.at(2).at(0).toInt(), 1);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, at({ 65, 50 }));
}

struct FormRow {
    const char* name;
    const char* givenName;
    QSize givenSize;
    const char* expectedName;
};

class ExplodedViewForm : public ::testing::TestWithParam<FormRow> { };

TEST_P(ExplodedViewForm, KeepsAGivenNameAndAlwaysTakesItsSize)
{
    const FormRow& row = GetParam();
    QWidget widget;
    widget.setObjectName(QLatin1String(row.givenName));
    widget.resize(row.givenSize);
    SketchExplodedViewWidget::setupUi(widget);
    EXPECT_EQ(widget.objectName(), QLatin1String(row.expectedName));
    EXPECT_EQ(widget.size(), QSize(400, 300));
}

// The rows cover an empty name, a name to keep, and a size that is already right; the lambda turns
// each row's name into the test's suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Rows, ExplodedViewForm,
    ::testing::Values(FormRow { "Unnamed", "", QSize(10, 10), "SketchExplodedViewWidgetClass" },
        FormRow { "NamedKeepsName", "explodedView", QSize(800, 600), "explodedView" },
        FormRow { "AlreadySized", "", QSize(400, 300), "SketchExplodedViewWidgetClass" }),
    [](const auto& row) { return std::string(row.param.name); });

// No setupUi call here: construction alone must give the same result as the Unnamed row.
TEST(ExplodedViewWidget, ConstructedWidgetIsTheForm)
{
    SketchExplodedViewWidget view;
    EXPECT_EQ(view.objectName(), QStringLiteral("SketchExplodedViewWidgetClass"));
    EXPECT_EQ(view.size(), QSize(400, 300));
}

} // namespace sketch_exploded_view_test
} // namespace
