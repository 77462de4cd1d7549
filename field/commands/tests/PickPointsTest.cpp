/*
 * Checks which point a pick stands for, both in the layer's plane and in the measurement. Each row
 * moves the plane off the origin, picks at a screen position and compares the two points, so
 * mixing up the two coordinate systems shows. An empty pick is tested on its own.
 */
#include <gtest/gtest.h>

#include "CommandSamples.h"
#include "commands/ViewGeometry.h"
#include "measurement/MsrLayer.h"
#include "testsupport/TestSupport.h"

namespace {
namespace pick_points_test {

using namespace CommandTest;

using Kind = TqnSD::MsrAbstractPickResult::Kind;

// The layer's plane lies 5 mm right of and 7 mm above the measurement's origin.
const Ulv::Vec3 kPlaneOffset(5, 7, 0);

struct PointRow {
    const char* name;
    Kind kind;
    Ulv::Vec3 tap; // in the layer's plane
    // The expected snap point; the measurement point is this plus kPlaneOffset.
    Ulv::Vec3 local;
};

class SnapPoint : public ::testing::TestWithParam<PointRow> { };

TEST_P(SnapPoint, IsTheVertexOrTheNearerEndInBothCoordinates)
{
    Bench b;
    // The transformation leads from the measurement into the plane, hence the minus signs:
    // measurement (5, 7) becomes (0, 0).
    b.model->layers()[0].setPlaneTransformation(
        Ulv::Trf3(1, 0, 0, -kPlaneOffset.x, 0, 1, 0, -kPlaneOffset.y, 0, 0, 1, 0));
    // Given again after the plane has moved, since the pick below works on the frame's display.
    b.frame.setModel(b.model.get(), true);
    const QPoint at = b.driver().toScreen(GetParam().tap + kPlaneOffset);
    TqnSD::MsrPickContResult pick;
    pick.setModel(b.model.get());
    pick.setKind(GetParam().kind);
    // A miss must stop the row here: an empty pick gives the origin, which is also the local point
    // the first row expects.
    ASSERT_TRUE(pick.pick(at.x(), at.y(), b.frame.display().composite(), false, CommandSelect::kPickRadius));
    const Ulv::Vec3 local = pickContResultLocalPoint(pick);
    const Ulv::Vec3 measured = pickContResultPoint(pick);
    const Ulv::Vec3 expected = GetParam().local + kPlaneOffset;
    EXPECT_TRUE(TqnTest::near(local.x, GetParam().local.x, 1e-9) && TqnTest::near(local.y, GetParam().local.y, 1e-9))
        << local.x << ", " << local.y;
    EXPECT_TRUE(TqnTest::near(measured.x, expected.x, 1e-9) && TqnTest::near(measured.y, expected.y, 1e-9))
        << measured.x << ", " << measured.y;
}

const PointRow kPointRows[] = {
    { "FirstHalfGivesTheStart", Kind::ElementKind, { 20, 0, 0 }, { 0, 0, 0 } },
    { "SecondHalfGivesTheEnd", Kind::ElementKind, { 80, 0, 0 }, { 100, 0, 0 } },
    { "AVertexPickGivesTheVertex", Kind::EndPointKind, { 97, 2, 0 }, { 100, 0, 0 } },
};

INSTANTIATE_TEST_SUITE_P(
    Picks, SnapPoint, ::testing::ValuesIn(kPointRows), [](const auto& row) { return std::string(row.param.name); });

TEST(SnapPointOfNothing, IsTheOrigin)
{
    const TqnSD::MsrPickContResult none;
    const Ulv::Vec3 local = pickContResultLocalPoint(none);
    const Ulv::Vec3 measured = pickContResultPoint(none);
    // The tolerance is 0.0, so the coordinates have to be exactly zero.
    EXPECT_TRUE(
        TqnTest::near(local.x, 0.0, 0.0) && TqnTest::near(local.y, 0.0, 0.0) && TqnTest::near(local.z, 0.0, 0.0));
    EXPECT_TRUE(TqnTest::near(measured.x, 0.0, 0.0) && TqnTest::near(measured.y, 0.0, 0.0)
        && TqnTest::near(measured.z, 0.0, 0.0));
}

} // namespace pick_points_test
} // namespace
