#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DrawingRunner.h"
#include "commands/CommandGravHorLine.h"
#include "measurement/MsrLayer.h"

namespace {
namespace grav_hor_line_test {

using namespace CommandTest;

struct GravityRow {
    const char* name;
    Ulv::Vec3 gravity;
    Ulv::Vec3 second; // a free tap
    // The level line's expected end (layer 0) when the row knows it exactly in x or y.
    const char* refusal;
};

class LevelLines : public ::testing::TestWithParam<GravityRow> { };

// From the vertex (0, 0) to a free tap: the line is perpendicular to the gravity's part in the
// plane, or goes to the tap when the plane itself is level.
TEST_P(LevelLines, RunAtRightAnglesToGravityInTheLayersPlane)
{
    const GravityRow& row = GetParam();
    DrawingRunner r;
    r.model->setGravityDirection(row.gravity);
    r.model->undoStack().clear();
    CommandGravHorLine command(&r.stack);
    r.start(command);
    ASSERT_EQ(r.stack.topCommand(), &command);
    const QByteArray before = r.bytes();
    const size_t elements = elementsOf(*r.model, 0).size();
    const int32_t polys = r.model->layers()[0].count();
    r.tap({ 5, 0, 0 });
    r.tap(row.second);
    const Seen box = r.takeBox();
    EXPECT_EQ(r.message(), "Select the first point for the line");
    if (row.refusal) {
        EXPECT_EQ(box.title, row.refusal);
        EXPECT_EQ(box.text, "The horizontal line would be very short.");
        r.expectUntouched(before, 0);
        return;
    }
    EXPECT_TRUE(box.title.isEmpty()) << box.title.toStdString();
    const auto all = elementsOf(*r.model, 0);
    ASSERT_EQ(all.size(), elements + 1);
    // The first poly is the bench's closed square: the line goes beside it, into a poly of its
    // own, and the square keeps its outline.
    ASSERT_EQ(r.model->layers()[0].count(), polys + 1);
    EXPECT_TRUE(r.model->layers()[0][0].contour()->isClosed());
    const Ulv::Elem* line = nullptr;
    for (const Ulv::Elem* e : all)
        if (e->isLine() && e->getStartPnt().distance(Ulv::Vec3(0, 0, 0)) < 1e-12 && e->planLength() >= 20)
            line = e;
    ASSERT_NE(line, nullptr);
    const Ulv::Vec3 d = line->getEndPnt() - line->getStartPnt();
    const double f = std::hypot(row.gravity.x, row.gravity.y);
    if (f > 1e-4) {
        EXPECT_NEAR((d.x * row.gravity.x + d.y * row.gravity.y) / (f * d.length()), 0.0, 1e-9);
        // The sample layer's plane is the measurement's: gravity needs no turning.
        EXPECT_TRUE(numpyOracle(
            { "level", numberList({ row.gravity.x, row.gravity.y, row.gravity.z }), numberList({ d.x, d.y }) }));
        EXPECT_NEAR(line->getEndPnt().z, line->getStartPnt().z, 1e-12);
    }
    else {
        // A level plane: straight to the tap (within the pixel the tap was rounded to).
        EXPECT_NEAR(line->getEndPnt().x, row.second.x, 1.0);
        EXPECT_NEAR(line->getEndPnt().y, row.second.y, 1.0);
    }
    r.expectOneStep(before, 0);
}

const GravityRow kGravityRows[] = {
    { "WallWhoseXAxisIsLevel", { 0, -1, 0 }, { 50, 50, 0 }, nullptr },
    { "Oblique", { 1, -2, 0.5 }, { 50, 50, 0 }, nullptr },
    { "LevelPlaneGoesToTheTap", { 0, 0, -1 }, { 50, 50, 0 }, nullptr },
    { "TooShortAlongTheLevel", { 1, 0, 0 }, { 50, 10, 0 }, "Short Line" },
};

INSTANTIATE_TEST_SUITE_P(Gravity, LevelLines, ::testing::ValuesIn(kGravityRows),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LevelLine, OnAWallFollowsItsLevelAxisWhateverTheHeightOfTheSecondTap)
{
    DrawingRunner r;
    // An upright wall along the measurement's x axis at y = 300: its plane's x runs along the
    // measurement's x, its y up the measurement's z; gravity points down the measurement's z.
    TqnSD::MsrLayer& wall = DrawingTest::addLayer(*r.model, u"Wall", Ulv::Trf3(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 300));
    DrawingTest::addPoly(*r.model, wall, DrawingTest::square(0, 0, 80));
    r.model->setGravityDirection(Ulv::Vec3(0, 0, -1));
    r.frame.setModel(r.model.get(), true);
    r.frame.display().zoomToLayer(1);
    r.model->undoStack().clear();
    CommandGravHorLine command(&r.stack);
    r.start(command);
    const QByteArray before = r.bytes();
    const size_t elements = elementsOf(*r.model, 1).size();
    // The wall's plane point (x, y) lies at (x, 300, y) in the measurement; a tap high on its left
    // edge snaps to its top left corner (0, 80), away from the plan layer seen edge-on below.
    r.tap({ 0, 300, 75 });
    ASSERT_EQ(command.step(), 1);
    r.tap({ 50, 300, 40 });
    const Seen box = r.takeBox();
    EXPECT_TRUE(box.title.isEmpty()) << box.title.toStdString() << ": " << box.text.toStdString();
    const auto all = elementsOf(*r.model, 1);
    ASSERT_EQ(all.size(), elements + 1);
    const Ulv::Elem* line = all.back();
    EXPECT_NEAR(line->getStartPnt().x, 0.0, 1e-12);
    EXPECT_NEAR(line->getStartPnt().y, 80.0, 1e-12);
    EXPECT_NEAR(line->getEndPnt().y, 80.0, 1e-9);
    EXPECT_NEAR(line->getEndPnt().x, 50.0, 1.0);
    r.expectOneStep(before, 0);
}

struct NoGravityRow {
    const char* name;
    Ulv::Vec3 gravity;
    bool set;
};

class WithoutGravity : public ::testing::TestWithParam<NoGravityRow> { };

TEST_P(WithoutGravity, RefusesTheCommandAtOnce)
{
    DrawingRunner r;
    if (GetParam().set)
        r.model->setGravityDirection(GetParam().gravity);
    else
        r.model->clearGravityDirection();
    const QByteArray before = r.bytes();
    CommandGravHorLine command(&r.stack);
    r.start(command);
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "No Gravity Direction");
    EXPECT_EQ(box.text, "This measurement does not have a gravity direction.");
    EXPECT_EQ(r.stack.topCommand(), nullptr);
    EXPECT_EQ(r.bytes(), before);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Gravity, WithoutGravity,
    ::testing::Values(NoGravityRow { "None", {}, false }, NoGravityRow { "ZeroLength", { 0, 0, 0 }, true },
        NoGravityRow { "NotFinite", { kNaN, 0, 1 }, true },
        NoGravityRow { "Infinite", { std::numeric_limits<double>::infinity(), 0, 0 }, true }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace grav_hor_line_test
} // namespace
