// The Select tool's hover cursors over the fixture: the direction arrows where a drag can
// stretch a vertex, a line or an arc, the pointing hand where it cannot, and the plain shapes
// elsewhere.

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <numbers>
#include <optional>

#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/DirectionCursors.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace hover_cursor_test {

using namespace DrawEditorTest;
using Tqn::Point2D;

// The fixture with contour 3, a lone line (0,-100)-(100,-100), and contour 4, a line
// (200,-100)-(300,-100) going on as a clockwise quarter arc about (300,-150).
Tqn::Sketch hoverSketch()
{
    Tqn::Sketch sketch = fixtureSketch();
    sketch.addContour("lone", polyline({ { 0, -100 }, { 100, -100 } }, false));
    Tqn::CompositeCurve2D lineArc;
    lineArc.append(Tqn::VariantCurve2D::line({ 200, -100 }, { 300, -100 }));
    lineArc.append(Tqn::VariantCurve2D::arc({ 300, -100 }, { 300, -150 }, -std::numbers::pi / 2));
    sketch.addContour("line and arc", lineArc);
    return sketch;
}

DrawingModule::DrawingWidgetOptions options()
{
    DrawingModule::DrawingWidgetOptions o = DrawingModule::DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

struct HoverCase {
    const char* name;
    Point2D at;
    std::optional<int32_t> entry; // of the direction cursor table
    Qt::CursorShape shape = Qt::BitmapCursor;
};

class HoverCursor : public ::testing::TestWithParam<HoverCase> { };

TEST_P(HoverCursor, AnnouncesTheDrag)
{
    Editor e(documentOf({ { "Top", hoverSketch() } }), options(), DrawingModule::makeToolSet());
    ASSERT_NE(dynamic_cast<DrawingModule::DefaultState*>(&e.widget->canvas()->state()), nullptr);
    Tqn::ViewTestDriver driver(*e.widget->canvas());
    driver.mouseMove({ -300, 300 });
    driver.mouseMove(GetParam().at);
    const QCursor cursor = e.widget->canvas()->cursor();
    ASSERT_EQ(cursor.shape(), GetParam().shape);
    if (!GetParam().entry)
        return;
    const QCursor& expected = DrawingModule::arrowCursors()[static_cast<size_t>(*GetParam().entry)];
    EXPECT_EQ(cursor.hotSpot(), expected.hotSpot());
    EXPECT_EQ(cursor.pixmap().toImage(), expected.pixmap().toImage());
}

constexpr int32_t kOpposite = DrawingModule::kOppositeArrowCursors;
constexpr int32_t kVertex = DrawingModule::kPerpendicularArrowCursors;
constexpr int32_t kOpenEnd = DrawingModule::kSingleArrowCursors;

INSTANTIATE_TEST_SUITE_P(Fixture, HoverCursor,
    ::testing::Values(
        // Vertices: the bisector's octant; open ends take the single arrows.
        HoverCase { "OpenStartOfALine", { 0, 0 }, kOpenEnd + 4 },
        HoverCase { "CornerBetweenTwoLines", { 100, 0 }, kVertex + 7 },
        HoverCase { "OpenEndOfALine", { 100, 50 }, kOpenEnd + 2 },
        HoverCase { "CornerOfAClosedContour", { 200, 0 }, kVertex + 5 },
        HoverCase { "OpenEndOfAnArc", { 400, 0 }, kOpenEnd + 6 },
        HoverCase { "LineMeetsArc", { 300, -100 }, std::nullopt, Qt::PointingHandCursor },
        // Lines by their direction, arcs by the direction from the centre.
        HoverCase { "HorizontalLine", { 50, 0 }, kOpposite + 0 },
        HoverCase { "VerticalLine", { 300, 50 }, kOpposite + 2 },
        HoverCase { "LineAloneInItsContour", { 50, -100 }, std::nullopt, Qt::PointingHandCursor },
        HoverCase { "ArcAtFortyFiveDegrees", { 485.3553, 35.3553 }, kOpposite + 1 },
        HoverCase { "ArcAtTheTop", { 450, 50 }, kOpposite + 2 },
        HoverCase { "ArcAtHundredThirtyFiveDegrees", { 414.6447, 35.3553 }, kOpposite + 3 },
        // The rows without direction.
        HoverCase { "Cutout", { 610, 0 }, std::nullopt, Qt::OpenHandCursor },
        HoverCase { "EmptySpace", { 150, 150 }, std::nullopt, Qt::ArrowCursor }),
    [](const ::testing::TestParamInfo<HoverCase>& row) { return std::string(row.param.name); });

TEST(HoverCursorSelected, SelectedLineShowsTheOpenHand)
{
    Editor e(documentOf({ { "Top", hoverSketch() } }), options(), DrawingModule::makeToolSet());
    Tqn::ViewTestDriver driver(*e.widget->canvas());
    driver.click({ 50, 0 });
    driver.mouseMove({ 60, 0 });
    EXPECT_EQ(e.widget->canvas()->cursor().shape(), Qt::OpenHandCursor);
}

} // namespace hover_cursor_test
} // namespace
