// The drawing tools' one point snap: a reference point in reach wins, then the caller's extra
// points, then the x and the y of references with their guides; Shift, and a position out of
// reach of everything, snap to nothing.

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <cmath>
#include <string>
#include <vector>

#include "sketch/Point.h"
#include "workshop/draw/tools/GuideLines.h"
#include "workshop/draw/tools/ToolSupport.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace {
namespace snap_position_test {

using DrawingModule::SnapTarget;
using Tqn::Point2D;

// Two references far apart (hundreds of pixels at the new view's scale) and one extra point.
constexpr Point2D kA { 0.0, 0.0 };
constexpr Point2D kB { 1000.0, 2000.0 };
constexpr Point2D kExtra { 3000.0, 0.0 };

struct SnapRow {
    const char* name;
    // The pointer, in pixels from the world point `from` (y down, as on the screen).
    Point2D from;
    QPoint offset;
    Qt::KeyboardModifiers modifiers;
    bool withoutGuideFromA;
    SnapTarget target;
    // The snapped world point, unless the row snaps to nothing (then the pointer's own).
    Point2D expected;
    size_t guides;
};

class SnapPosition : public ::testing::TestWithParam<SnapRow> { };

TEST_P(SnapPosition, LocksOntoWhatIsInReachInOrder)
{
    const SnapRow& row = GetParam();
    Tqn::Shapes2DWidget view;
    view.resize(600, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    DrawingModule::GuideLines guides;
    guides.addPoint(kA);
    guides.addPoint(kB);
    guides.addGuide(DrawingModule::kVerticalGuide, 5.0, 0.0, 1.0);
    const std::vector<Point2D> extras { kExtra };
    DrawingModule::SnapOptions options;
    options.extraPoints = &extras;
    if (row.withoutGuideFromA)
        options.withoutGuideFrom = kA;
    const QPointF at = view.toWidget(row.from);
    const QPoint position(
        static_cast<int>(std::lround(at.x())) + row.offset.x(), static_cast<int>(std::lround(at.y())) + row.offset.y());

    const DrawingModule::SnappedPoint snapped
        = DrawingModule::snapPosition(view, guides, position, row.modifiers, options);

    EXPECT_EQ(snapped.target, row.target);
    const Point2D expected = row.target == SnapTarget::None ? view.toWorld(QPointF(position)) : row.expected;
    EXPECT_LE(Tqn::distance(snapped.point, expected), 1e-9)
        << snapped.point.x << ", " << snapped.point.y << " against " << expected.x << ", " << expected.y;
    // The guides shown before are gone in every case.
    EXPECT_EQ(guides.guides().size(), row.guides);
}

INSTANTIATE_TEST_SUITE_P(Rows, SnapPosition,
    ::testing::Values(SnapRow { "AReferencePointInReach", kA, { 3, 2 }, {}, false, SnapTarget::ReferencePoint, kA, 0 },
        SnapRow { "ShiftSnapsToNothing", kA, { 3, 2 }, Qt::ShiftModifier, false, SnapTarget::None, {}, 0 },
        SnapRow { "AnExtraPointAfterTheReferences", kExtra, { 2, -3 }, {}, false, SnapTarget::ExtraPoint, kExtra, 0 },
        SnapRow { "TheXOfOneReferenceAndTheYOfAnother", { kA.x, kB.y }, { 3, 4 }, {}, false, SnapTarget::Axes,
            { kA.x, kB.y }, 2 },
        SnapRow { "NoGuideFromTheLineStart", { kA.x, kB.y }, { 3, 4 }, {}, true, SnapTarget::Axes, { kA.x, kB.y }, 1 },
        SnapRow { "OutOfReachOfEverything", kA, { 20, 30 }, {}, false, SnapTarget::None, {}, 0 }),
    [](const ::testing::TestParamInfo<SnapRow>& row) { return std::string(row.param.name); });

} // namespace snap_position_test
} // namespace
