#include <gtest/gtest.h>

#include <cmath>

#include "DrawingRunner.h"
#include "commands/CommandLine.h"
#include "commands/CommandSelPlane.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace {
namespace sel_plane_test {

using namespace CommandTest;

// A second layer stands upright along the measurement's x axis at y = 300: its plane's x runs
// along the measurement's x, its y up the measurement's z.
Ulv::Trf3 wallPlane()
{
    return Ulv::Trf3(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 300);
}

void addWall(DrawingRunner& r)
{
    TqnSD::MsrLayer& wall = DrawingTest::addLayer(*r.model, u"Wall", wallPlane());
    DrawingTest::addPoly(*r.model, wall, DrawingTest::square(0, 0, 80));
    r.frame.setModel(r.model.get(), true);
}

// Whether the view looks straight at the layer: its normal maps onto the viewing axis.
bool facesLayer(DrawingRunner& r, int32_t layer)
{
    Ulv::Trf3 inverse;
    if (!r.model->layers()[layer].planeTransformation().invert(inverse))
        return false;
    const Ulv::Vec3 normal = inverse * Ulv::Vec3(0, 0, 1, true);
    const Ulv::Vec3 seen = r.frame.display().composite() * normal;
    return std::hypot(seen.x, seen.y) <= 1e-9 * seen.length();
}

TEST(SelPlane, ATapOnALayersContourTurnsTheViewOntoItAndEnds)
{
    DrawingRunner r;
    addWall(r);
    r.frame.display().resetView();
    CommandSelPlane command(&r.stack);
    r.start(command);
    EXPECT_EQ(r.message(), "Select a layer");
    // The wall seen from above is the line y = 300 from x = 0 to 80.
    r.tap({ 40, 300, 0 });
    EXPECT_EQ(r.stack.topCommand(), nullptr);
    EXPECT_TRUE(facesLayer(r, 1));
}

struct NearerRow {
    const char* name;
    Ulv::Vec3 press;
    int32_t layer;
};

class NearerCandidate : public ::testing::TestWithParam<NearerRow> { };

// Layer 0's square has its right edge at x = 100; layer 1 holds one measured point at (110, 50).
TEST_P(NearerCandidate, GivesTheLayer)
{
    DrawingRunner r;
    TqnSD::MsrLayer& raw = DrawingTest::addLayer(*r.model, u"Raw");
    TqnSD::MsrPoly* poly = raw.addPoly(&r.model->pens()[0], 0, 0.7, false, 9999.9, 1.605702911834783, false, false);
    poly->append(Ulv::Vec3(110, 50, 0), -1);
    r.frame.setModel(r.model.get(), true);
    r.frame.setDisplayRawData(true);
    CommandSelPlane command(&r.stack);
    r.start(command);
    const std::optional<int32_t> layer = command.findLayer(r.driver().toScreen(GetParam().press));
    ASSERT_TRUE(layer.has_value());
    EXPECT_EQ(*layer, GetParam().layer);
}

INSTANTIATE_TEST_SUITE_P(SelPlane, NearerCandidate,
    ::testing::Values(NearerRow { "NearerTheContour", { 103, 50, 0 }, 0 },
        NearerRow { "NearerTheMeasuredPoint", { 107, 50, 0 }, 1 }, NearerRow { "OnTheContour", { 100, 50, 0 }, 0 },
        NearerRow { "OnTheMeasuredPoint", { 110, 50, 0 }, 1 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SelPlane, WithEveryDisplayFlagOffNoTapEndsIt)
{
    DrawingRunner r;
    r.frame.setDisplayCompensatedContour(false);
    r.frame.setDisplayRawData(false);
    r.frame.setDisplayDimensions(false);
    CommandSelPlane command(&r.stack);
    r.start(command);
    for (const Ulv::Vec3& p : { Ulv::Vec3(0, 50, 0), Ulv::Vec3(200, 25, 0), Ulv::Vec3(50, -30, 0) })
        r.tap(p);
    EXPECT_EQ(r.stack.topCommand(), &command);
}

TEST(SelPlane, ADimensionIsPickedWithinThirtyPixelsOnly)
{
    DrawingRunner r;
    r.frame.setDisplayCompensatedContour(false);
    r.frame.setDisplayDimensions(true);
    CommandSelPlane command(&r.stack);
    r.start(command);
    const QPoint text = r.driver().toScreen(Ulv::Vec3(50, -30, 0));
    TqnSD::MsrPickDimResult probe(r.model.get());
    // Find a press beside the dimension at 30 to 50 pixels from it.
    QPoint beside;
    bool found = false;
    for (int dy = 1; dy < 120 && !found; ++dy) {
        const QPoint at(text.x(), text.y() + dy);
        if (!probe.pick(at.x(), at.y(), r.frame.display().composite(), 30.0)
            && probe.pick(at.x(), at.y(), r.frame.display().composite(), 50.0)) {
            beside = at;
            found = true;
        }
    }
    ASSERT_TRUE(found);
    r.driver().click(beside);
    EXPECT_EQ(r.stack.topCommand(), &command);
    r.driver().click(text);
    EXPECT_EQ(r.stack.topCommand(), nullptr);
}

TEST(SelPlane, TheCommandBelowResumesWithItsPrompt)
{
    DrawingRunner r;
    CommandLine line(&r.stack, CommandLine::Free);
    r.start(line);
    r.tap({ 5, 0, 0 });
    ASSERT_EQ(r.message(), "Select the second point for the line");
    CommandSelPlane command(&r.stack);
    r.stack.startCommand(&command, false);
    EXPECT_EQ(r.message(), "Select a layer");
    r.tap({ 0, 50, 0 });
    EXPECT_EQ(r.stack.topCommand(), &line);
    EXPECT_EQ(r.message(), "Select the second point for the line");
    EXPECT_EQ(line.step(), 1);
}

} // namespace sel_plane_test
} // namespace
