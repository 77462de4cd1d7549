// The frame check and the hardware positions applied to openings: the plane
// deviations against numpy, the approval policy as the only way a failed or
// impossible check is accepted, and hinge and lock heights read from a door
// measurement (missing layers give empty lists, never an exception).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "base/text/Units.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/OpeningProcessor.h"
#include "testsupport/TestSupport.h"

#include "FrameCheckSupport.h"

namespace {
namespace opening_processor_test {

using namespace TqnSD;
using Ulv::Vec3;

namespace {

using FrameCheckTest::numbers;
using FrameCheckTest::RecordingApprove;

// Replaces the points instead of adding to them, so a door can be given a new set at any time.
void setFramePoints(Opening& o, const std::vector<Vec3>& points)
{
    o.clearFrameCheckPoints();
    for (const Vec3& p : points)
        o.appendFrameCheckPoint(p);
}

// A closed contour through the vertices, one line per pair.
MsrPoly* contourObject(const std::vector<Vec3>& vertices)
{
    // The caller owns the result and either appends it to a layer or keeps it in a unique_ptr.
    auto* p = new MsrPoly;
    auto* c = new Ulv::Contour;
    // Written as i + 1 < size, since size() - 1 would wrap around for an empty list. Five vertices
    // give four lines, and the contour closes only if the last vertex repeats the first.
    for (size_t i = 0; i + 1 < vertices.size(); ++i)
        c->append(std::make_unique<Ulv::Elem_Line>(vertices[i], vertices[i + 1]));
    c->update();
    p->setContour(c);
    return p;
}

// A single line of no length, so the object marks one point, and only its height matters for
// hinges and locks.
MsrPoly* markObject(double x, double y)
{
    return contourObject({ { x, y, 0 }, { x, y, 0 } });
}

// Layers 0 to count-1 of the door's measurement.
std::vector<MsrLayer*> addLayers(Opening& o, int count)
{
    // The list owns the layers, and the returned pointers are for filling them. The tests use
    // fixed places: 0 for the contour of the leaf, 1 for that of a passive leaf, 3 and 4 for their
    // hinges and 5 for the locks.
    std::vector<MsrLayer*> out;
    for (int i = 0; i < count; ++i) {
        auto* layer = new MsrLayer(u"L");
        o.model().layers().insert(o.model().layers().count(), layer);
        out.push_back(layer);
    }
    return out;
}

std::vector<Vec3> doorRectangle(double w, double h)
{
    // Starts at the bottom left and goes up first, which is clockwise with y pointing up. The
    // other direction gives no hardware positions at all.
    return { { 0, 0, 0 }, { 0, h, 0 }, { w, h, 0 }, { w, 0, 0 }, { 0, 0, 0 } };
}

} // namespace

// ---------------------------------------------------------------- frame check

TEST(OpeningProcessor, CentrePointOffThePlaneFailsWithTheDocumentedMessage)
{
    OpeningInterior door;
    // Four corners at 0 and the centre at 7 put the fitted plane level at 7 / 5 = 1.4. The corners
    // are then 1.4 away and the centre 5.6, which is over the tolerance of 5.
    setFramePoints(door, { { 0, 0, 0 }, { 0, 2000, 0 }, { 1000, 2000, 0 }, { 1000, 0, 0 }, { 500, 1000, 7 } });
    RecordingApprove never(false);
    OpeningProcessor processor(never);
    const std::vector<double> d = processor.frameDeviations(door);
    ASSERT_EQ(d.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(std::fabs(d[static_cast<size_t>(i)]), 1.4, 1e-9);
    EXPECT_NEAR(std::fabs(d[4]), 5.6, 1e-9);
    // Corners and centre lie on opposite sides of the plane, so their deviations must differ in
    // sign.
    EXPECT_LT(d[0] * d[4], 0.0);

    const FrameCheckResult r = processor.frameCheck(door);
    EXPECT_EQ(r.status, FrameCheckStatus::Failed);
    EXPECT_FALSE(r.accepted());
    EXPECT_FALSE(processor.checkFrame(door));
    // frameCheck and checkFrame each asked the policy once; a refused check is not remembered as
    // an answer for the next one.
    EXPECT_EQ(never.calls, 2);
    EXPECT_EQ(never.lastTitle, QStringLiteral("Frame Check"));
    EXPECT_TRUE(never.lastText.endsWith(QStringLiteral("<br>Approve anyway?")));
    EXPECT_TRUE(processor.message().contains(QStringLiteral("<b>%1</b>").arg(Tqn::formatLength(r.maxDeviation))));
    EXPECT_TRUE(processor.message().contains(Tqn::formatLength(5.0)));
    EXPECT_TRUE(processor.message().startsWith(QStringLiteral("Not all frame check points are within tolerance.")));

    // The caller's policy may accept it anyway; the message stays.
    RecordingApprove always(true);
    OpeningProcessor lenient(nullptr, always);
    EXPECT_TRUE(lenient.checkFrame(door));
    const QString before = lenient.message();
    EXPECT_TRUE(lenient.askApprove(QStringLiteral("Again")));
    // askApprove puts its own question to the policy but leaves the text of the last check in
    // place.
    EXPECT_EQ(lenient.message(), before);
    EXPECT_EQ(always.lastTitle, QStringLiteral("Again"));

    // A tolerance above the deviation passes without a question.
    door.setFrameCheckTolerance(6.0);
    RecordingApprove asked(false);
    OpeningProcessor passing(asked);
    EXPECT_TRUE(passing.checkFrame(door));
    EXPECT_EQ(asked.calls, 0);
    EXPECT_TRUE(passing.message().isEmpty());
}

TEST(OpeningProcessor, MirroredDoorsTurnTheSigns)
{
    OpeningExterior door;
    // The frame stands 10 away from zero, which must drop out: deviations count from the fitted
    // plane and not from z = 0.
    setFramePoints(door, { { 0, 0, 10 }, { 0, 2000, 10 }, { 1000, 2000, 10 }, { 1000, 0, 10 }, { 500, 1000, 17 } });
    OpeningProcApproveNone never;
    OpeningProcessor processor(never);
    door.setSwing(2);
    const std::vector<double> plain = processor.frameDeviations(door);
    door.setSwing(0);
    door.setPosition(1);
    EXPECT_TRUE(OpeningProcessor::isMirrored(door));
    const std::vector<double> mirrored = processor.frameDeviations(door);
    ASSERT_EQ(plain.size(), mirrored.size());
    // Compared exactly, because mirroring may turn the sign of a deviation but not alter its size.
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(plain[i], -mirrored[i]);
    // Kinds without a leaf are never mirrored.
    OpeningBypass bypass;
    bypass.setPosition(1);
    EXPECT_FALSE(OpeningProcessor::isMirrored(bypass));
}

struct TooFewRow {
    const char* name;
    std::vector<Vec3> points;
};

// Three points always lie in one plane, so their deviations would be zero however crooked the
// frame; a check needs a fourth. The last row has four points, but one isn't finite, and it ends
// the same way.
class OpeningFrameWithoutPlane : public ::testing::TestWithParam<TooFewRow> { };

// Without a plane nothing was checked: no deviations, never a pass, and only
// the caller's policy can accept it.
TEST_P(OpeningFrameWithoutPlane, ReportsNotEnoughPointsAndNeverPasses)
{
    OpeningInterior door;
    setFramePoints(door, GetParam().points);
    // So wide that any measured deviation would pass, which shows that the refusal comes from the
    // missing plane and not from the tolerance.
    door.setFrameCheckTolerance(1e9);
    RecordingApprove never(false);
    OpeningProcessor processor(never);
    EXPECT_TRUE(processor.frameDeviations(door).empty());
    const FrameCheckResult r = processor.frameCheck(door);
    EXPECT_EQ(r.status, FrameCheckStatus::NotEnoughPoints);
    EXPECT_FALSE(r.accepted());
    EXPECT_FALSE(processor.message().isEmpty());
    EXPECT_FALSE(processor.checkFrame(door));
    EXPECT_EQ(never.calls, 2);
    RecordingApprove always(true);
    OpeningProcessor lenient(always);
    EXPECT_TRUE(lenient.checkFrame(door));
}

INSTANTIATE_TEST_SUITE_P(OpeningProcessor, OpeningFrameWithoutPlane,
    ::testing::Values(TooFewRow { "none", {} },
        TooFewRow { "three", { { 0, 0, 0 }, { 0, 2000, 0 }, { 900, 2000, 0 } } },
        TooFewRow { "not_finite", { { 0, 0, 0 }, { 0, 2000, NAN }, { 900, 2000, 0 }, { 900, 0, 0 } } }),
    [](const ::testing::TestParamInfo<TooFewRow>& row) { return std::string(row.param.name); });

struct NumpyRow {
    const char* name;
    std::vector<Vec3> points;
};

class OpeningFrameAgainstNumpy : public ::testing::TestWithParam<NumpyRow> { };

TEST_P(OpeningFrameAgainstNumpy, DeviationsMatchTheLeastSquaresPlane)
{
    OpeningInteriorDbl door;
    setFramePoints(door, GetParam().points);
    OpeningProcApproveNone never;
    OpeningProcessor processor(never);
    const std::vector<double> d = processor.frameDeviations(door);
    // One deviation for each point, in the order of the points, as the script pairs them by place.
    ASSERT_EQ(d.size(), GetParam().points.size());
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/measurement/tests/FrameCheck_numpy_plane.py",
        { numbers(GetParam().points), numbers(d) }));
}

// The first row is flat at z = 50, the second has uneven points, and the third leans by about 40
// over its height, so that distances from a level plane would be wrong.
INSTANTIATE_TEST_SUITE_P(OpeningProcessor, OpeningFrameAgainstNumpy,
    ::testing::Values(
        NumpyRow { "exact", { { 0, 0, 50 }, { 0, 2100, 50 }, { 1700, 2100, 50 }, { 1700, 0, 50 }, { 850, 2100, 50 } } },
        NumpyRow { "perturbed",
            { { 0, 0, 0.8 }, { 0, 1050, -1.2 }, { 0, 2100, 0.3 }, { 850, 2100, 2.1 }, { 1700, 2100, -0.4 },
                { 1700, 1050, 1.7 }, { 1700, 0, -2.5 }, { 850, 0, 0.9 } } },
        NumpyRow {
            "tilted", { { 0, 0, 0 }, { 0, 2000, 40 }, { 900, 2000, 41.5 }, { 900, 0, 0.5 }, { 450, 1000, 23 } } }),
    [](const ::testing::TestParamInfo<NumpyRow>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- hardware

TEST(OpeningProcessor, HingeHeightsFromTheTopOfTheLeaf)
{
    OpeningInterior door;
    door.setHingeSide(0);
    std::vector<MsrLayer*> layers = addLayers(door, 6);
    layers[0]->append(contourObject(doorRectangle(900, 2000)));
    layers[3]->append(markObject(0, 1800));
    layers[3]->append(new MsrPoly); // a hinge object without a contour is skipped
    layers[3]->append(markObject(0, 250));
    layers[5]->append(markObject(900, 1000));
    // Counted down from the top of the leaf at 2000: the marks at 1800 and 250 give 200 and 1750.
    EXPECT_EQ(hingePositions(door, true), (std::vector<double> { 200.0, 1750.0 }));
    EXPECT_EQ(lockPositions(door, true), (std::vector<double> { 1000.0 }));
    EXPECT_EQ(lockPositions(door, false), (std::vector<double> { 1000.0 }));
    EXPECT_EQ(lockPositions(door, int32_t { 1 }), (std::vector<double> { 1000.0 }));

    // Seen from the other side the heights stay.
    door.setSwing(0);
    door.setPosition(1);
    door.leaf(true).blank.reset(new LibDefBlankDoor(u"B", 900, 2000));
    // Makes sure that swing, position and blank really lead to a mirrored view; otherwise the next
    // line would only repeat the first check. Mirroring swaps left and right, so heights don't
    // change.
    ASSERT_TRUE(door.leafViewTransform(true).mirrored);
    EXPECT_EQ(hingePositions(door, true), (std::vector<double> { 200.0, 1750.0 }));
}

TEST(OpeningProcessor, LockHeightsAreMeasuredOppositeTheHinges)
{
    // A leaf whose right side is lower: the side chosen decides the heights.
    OpeningExterior door;
    std::vector<MsrLayer*> layers = addLayers(door, 6);
    // The left side runs from 0 to 2000 and the right from 10 to 1990, so each side and each end
    // gives its own number for the one lock at 1010.
    layers[0]->append(contourObject({ { 0, 0, 0 }, { 0, 2000, 0 }, { 900, 1990, 0 }, { 900, 10, 0 }, { 0, 0, 0 } }));
    layers[5]->append(markObject(900, 1010));
    door.setHingeSide(0); // hinges left, locks right
    // With true the height counts from the bottom of the right side: 1010 - 10 = 1000.
    EXPECT_EQ(lockPositions(door, true), (std::vector<double> { 1000.0 }));
    // With false it counts from the top of that side: 1990 - 1010 = 980.
    EXPECT_EQ(lockPositions(door, false), (std::vector<double> { 980.0 }));
    door.setHingeSide(1); // hinges right, locks left
    // The locks now belong to the left side, whose bottom is at 0, so the height is 1010.
    EXPECT_EQ(lockPositions(door, true), (std::vector<double> { 1010.0 }));
}

TEST(OpeningProcessor, DoubleDoorsHaveNoLockPositionsAndUseThePassiveLayers)
{
    OpeningInteriorDbl door;
    door.setActiveSide(0);
    std::vector<MsrLayer*> layers = addLayers(door, 6);
    layers[0]->append(contourObject(doorRectangle(450, 2000)));
    layers[1]->append(contourObject(doorRectangle(450, 1990)));
    layers[3]->append(markObject(0, 1900));
    layers[4]->append(markObject(450, 1700));
    layers[5]->append(markObject(450, 1000));
    // Empty although layer 5 holds a mark: the kind of door decides, not the measurement.
    EXPECT_TRUE(lockPositions(door, true).empty());
    EXPECT_EQ(hingePositions(door, true), (std::vector<double> { 100.0 }));
    // The passive leaf reads its own contour and hinge layers, 1 and 4: 1990 - 1700 = 290. Taken
    // from the active leaf's top it would be 300.
    EXPECT_EQ(hingePositions(door, false), (std::vector<double> { 290.0 }));
}

struct MissingLayerRow {
    const char* name;
    int layers;
    // Whether layer 0 gets the outline of a leaf. Rows with it show that a known leaf without
    // hinge and lock layers gives empty lists too.
    bool contour;
};

class OpeningHardwareMissing : public ::testing::TestWithParam<MissingLayerRow> { };

// A measurement without the door's layers has no hardware to place: empty
// lists, never an exception.
TEST_P(OpeningHardwareMissing, GiveEmptyLists)
{
    OpeningInterior door;
    door.setHingeSide(0);
    std::vector<MsrLayer*> layers = addLayers(door, GetParam().layers);
    // The row without layers has no layer 0 to fill.
    if (GetParam().contour && !layers.empty())
        layers[0]->append(contourObject(doorRectangle(900, 2000)));
    EXPECT_NO_THROW({
        EXPECT_TRUE(hingePositions(door, true).empty());
        EXPECT_TRUE(hingePositions(door, false).empty());
        EXPECT_TRUE(lockPositions(door, true).empty());
    });
}

INSTANTIATE_TEST_SUITE_P(OpeningProcessor, OpeningHardwareMissing,
    ::testing::Values(MissingLayerRow { "no_layers", 0, false }, MissingLayerRow { "contour_layer_only", 1, true },
        MissingLayerRow { "empty_contour_layer", 6, false }, MissingLayerRow { "three_layers", 3, true }),
    [](const ::testing::TestParamInfo<MissingLayerRow>& row) { return std::string(row.param.name); });

TEST(OpeningProcessor, ContourNotClockwiseGivesNoPositions)
{
    OpeningInterior door;
    std::vector<MsrLayer*> layers = addLayers(door, 6);
    // Goes along the bottom first and so runs anticlockwise. The hinge mark is the one that gives
    // 200 on the clockwise rectangle.
    layers[0]->append(contourObject({ { 0, 0, 0 }, { 900, 0, 0 }, { 900, 2000, 0 }, { 0, 2000, 0 }, { 0, 0, 0 } }));
    layers[3]->append(markObject(0, 1800));
    EXPECT_TRUE(hingePositions(door, true).empty());
}

TEST(OpeningProcessor, ContourVerticesRepeatTheClosingPoint)
{
    // No layer takes this object over, so the test has to free it.
    std::unique_ptr<MsrPoly> object(contourObject(doorRectangle(900, 2000)));
    const std::vector<Vec3> v = contourVertices(object.get());
    // Four lines give five vertices, the last one equal to the first, so a caller can walk the
    // sides as pairs without wrapping around.
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v.front().y, 0.0);
    EXPECT_EQ(v[1].y, 2000.0);
    EXPECT_EQ(v.back().x, 0.0);
    // Neither a null object nor one without a contour is an error; both give an empty list.
    EXPECT_TRUE(contourVertices(nullptr).empty());
    MsrPoly bare;
    EXPECT_TRUE(contourVertices(&bare).empty());
}

} // namespace opening_processor_test
} // namespace
