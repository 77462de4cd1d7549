// The inverted-pen state around the standard state: touches are collected, the long press (or
// the end of continuous mode) fits the sphere and hands its centre on as one computed point with
// one verdict beep, and a touch set that fixes no point is dropped with an error beep.

#include "measuring/InvertedPenMeasurementState.h"
#include "measuring/DefaultMeasurementState.h"

#include "MeasuringTestSupport.h"

#include "measurement/MsrPoint.h"
#include "measurement/calibration/MsrPen.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {
namespace inverted_pen_measurement_state_test {

using FieldMeasuring::InvertedPenMeasurementState;
using MeasuringTest::Beep;
using MeasuringTest::kConfirmBeep;
using MeasuringTest::kErrorBeep;
using Ulv::Vec3;

// Drives the state with touches taken from a sphere whose centre is known beforehand, so the
// computed point can be compared with kCentre. The fixture puts the state on the model of
// MeasuringTest::Run and wraps a DefaultMeasurementState in it. Touches wait in
// constructionPoints() until autoTrim() or endContinuous() tries the fit, and a successful fit
// shows up in lastPoly(). Reading beeps() also empties the list, so a test discards the touch
// beeps before the step whose beep it checks.
constexpr double kLength = 30.0;
const Vec3 kCentre(250, -120, 40);

// Touches from a cap of 60° around the vertical.
std::vector<Vec3> touches(int count)
{
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i) {
        const double around = 2.0 * std::numbers::pi * i / count;
        // Alternating angles put the touches at two heights, 30 * cos 60° = 15 and 30 * cos 30° =
        // 25.98 above the centre. With one angle they would share a plane, the case that flat()
        // expects to be refused.
        const double polar = (i % 2 == 0 ? 60.0 : 30.0) * std::numbers::pi / 180.0;
        out.push_back(kCentre
            + Vec3(std::sin(polar) * std::cos(around), std::sin(polar) * std::sin(around), std::cos(polar)) * kLength);
    }
    return out;
}

class InvertedPen : public MeasuringTest::Run {
protected:
    void SetUp() override
    {
        MeasuringTest::Run::SetUp();
        // The pen gets the same kLength that touches() uses as its radius, so pen and touches
        // describe one sphere.
        TqnSD::MsrPen pen(1.0, kLength, 0, 0, 0, true, u"IPT Pen", true, 5);
        pen.setIptMinSpread(2.0);
        pen.setIptMaxError(0.05);
        pen.setIptMinSpread2(2.0);
        m_model.setCurrentPen(pen);
        m_state = std::make_unique<InvertedPenMeasurementState>(&m_model, services());
        (void)m_state->setWrapped(
            std::make_unique<FieldMeasuring::DefaultMeasurementState>(&m_model, &m_view, services(), true));
        (void)beeps();
    }
    void TearDown() override
    {
        // The state holds the addresses of the model and the wrapped state, so it goes before the
        // base class tears down.
        m_state.reset();
        MeasuringTest::Run::TearDown();
    }
    void touch(const std::vector<Vec3>& points)
    {
        // A failed ASSERT leaves this helper but not the calling test, which goes on with fewer
        // touches.
        for (const Vec3& p : points)
            ASSERT_TRUE(m_state->addPoint(p, FieldMeasuring::kMeasuredPoint, {}));
    }

    std::unique_ptr<InvertedPenMeasurementState> m_state;
};

TEST_F(InvertedPen, TouchesAreCollectedWithAConfirmBeepEach)
{
    touch(touches(3));
    EXPECT_EQ(lastPoly().count(), 0);
    EXPECT_EQ(m_state->constructionPoints().size(), 3u);
    EXPECT_EQ(beeps(), (std::vector<Beep>(3, Beep { kConfirmBeep, 0 })));
}

TEST_F(InvertedPen, TheFitAddsTheCentreWithOneVerdictBeep)
{
    touch(touches(8));
    (void)beeps();
    EXPECT_TRUE(m_state->autoTrim());
    ASSERT_EQ(lastPoly().count(), 1);
    const TqnSD::MsrPoint& point = lastPoly()[0];
    EXPECT_LT(point.rawPoint().distance(kCentre), 1e-3);
    EXPECT_EQ(point.constructionType(), FieldMeasuring::kComputedPoint);
    // The computed point remembers how many touches it came from, although the touches themselves
    // are gone after the fit.
    EXPECT_EQ(point.constructionCount(), 8);
    EXPECT_TRUE(m_state->constructionPoints().empty());
    EXPECT_EQ(beeps(), (std::vector<Beep> { { kConfirmBeep, 1 } }));
}

struct RefusedRow {
    const char* name;
    std::vector<Vec3> points;
};

class InvertedPenRefuses : public InvertedPen, public ::testing::WithParamInterface<RefusedRow> { };

TEST_P(InvertedPenRefuses, DropsTheTouchesWithAnErrorBeep)
{
    touch(GetParam().points);
    (void)beeps();
    EXPECT_FALSE(m_state->autoTrim());
    EXPECT_EQ(lastPoly().count(), 0);
    EXPECT_TRUE(m_state->constructionPoints().empty());
    EXPECT_EQ(beeps(), (std::vector<Beep> { { kErrorBeep, 1 } }));
}

// Six points on a circle of radius 30 in the plane z = 0, at angles of 0 to 5 radians, so no two
// coincide. Spheres centred anywhere on the z axis can pass through such a circle: the number of
// touches is enough, but they fix no centre.
std::vector<Vec3> flat()
{
    std::vector<Vec3> out;
    for (int i = 0; i < 6; ++i)
        out.push_back(Vec3(30 * std::cos(i), 30 * std::sin(i), 0));
    return out;
}

// The two rows fail for different reasons: three touches are one short of the four a sphere needs,
// while the flat set has enough touches but no depth.
INSTANTIATE_TEST_SUITE_P(InvertedPen, InvertedPenRefuses,
    ::testing::Values(RefusedRow { "three_touches", touches(3) }, RefusedRow { "touches_in_one_plane", flat() }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(InvertedPen, ContinuousTouchesAreSilentAndTheEndComputesThePoint)
{
    ASSERT_TRUE(m_state->startContinuous());
    touch(touches(8));
    EXPECT_TRUE(beeps().empty());
    m_state->endContinuous();
    EXPECT_EQ(lastPoly().count(), 1);
    EXPECT_EQ(beeps(), (std::vector<Beep> { { kConfirmBeep, 1 } }));
}

TEST_F(InvertedPen, UndoDropsTheTouchesAndTheWrappedLastPoint)
{
    touch(touches(8));
    ASSERT_TRUE(m_state->autoTrim());
    touch(touches(2));
    // One undo clears both levels: the two touches still held and the point computed from the
    // eight before them.
    ASSERT_TRUE(m_state->undo());
    EXPECT_TRUE(m_state->constructionPoints().empty());
    EXPECT_EQ(lastPoly().count(), 0);
}

TEST_F(InvertedPen, ButtonOneLongAddsThePointOnceFourTouchesAreHeld)
{
    EXPECT_EQ(m_state->buttonDescriptions()[0].text, QStringLiteral("Add construction point"));
    EXPECT_EQ(m_state->buttonDescriptions()[1].text, QStringLiteral("Add point"));
    touch(touches(3));
    EXPECT_FALSE(m_state->buttonDescriptions()[1].enabled);
    // touches(1) repeats the first point of touches(3), so the button goes by the number of
    // touches held and not by distinct positions.
    touch(touches(1));
    EXPECT_TRUE(m_state->buttonDescriptions()[1].enabled);
    ASSERT_TRUE(m_state->startContinuous());
    // The four touches are still held here; continuous mode alone disables the long press.
    EXPECT_FALSE(m_state->buttonDescriptions()[1].enabled);
}

} // namespace inverted_pen_measurement_state_test
} // namespace
