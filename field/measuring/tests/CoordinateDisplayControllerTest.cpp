// The coordinate read-out around the standard state: the measured point held on display, the
// live pen position polled only where the reference layer has a plane, a user transform that
// replaces the layer's frame, and a failed poll that rests the read-out.

#include "measuring/CoordinateDisplayController.h"
#include "measuring/DefaultMeasurementState.h"
#include "measuring/WarningDialog.h"

#include "MeasuringTestSupport.h"

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "drawing/SelectionModel.h"
#include "measurement/MsrPoint.h"
#include "measurement/calibration/MsrPen.h"

#include <string>

namespace {
namespace coordinate_display_controller_test {
using namespace ClientTest::Messages;

using FieldMeasuring::CoordinateDisplayController;
using Ulv::Vec3;

// What the read-out showed, in order.
struct Shown {
    explicit Shown(CoordinateDisplayController& display)
    {
        QObject::connect(
            &display, &CoordinateDisplayController::showCoordinate, [this](const Vec3& v) { values.push_back(v); });
    }
    int count() const { return int(values.size()); }
    const Vec3& last() const { return values.back(); }
    std::vector<Vec3> values;
};

class CoordinateDisplay : public MeasuringTest::Run {
protected:
    void SetUp() override
    {
        MeasuringTest::Run::SetUp();
        // The timer stays out of the way: the tests call its slot themselves.
        QSettings().setValue(QLatin1String(FieldMeasuring::kRealtimePosIntervalKey), 1000000);
        QSettings().setValue(QLatin1String(FieldMeasuring::kCheckProjectionKey), false);
    }
    void TearDown() override
    {
        m_display.reset();
        MeasuringTest::Run::TearDown();
    }
    CoordinateDisplayController& make()
    {
        m_display = std::make_unique<CoordinateDisplayController>(services(), &m_model, &m_view);
        (void)m_display->setWrapped(
            std::make_unique<FieldMeasuring::DefaultMeasurementState>(&m_model, &m_view, services(), true));
        lastLayer().setPlaneMode(TqnSD::PlaneMode0);
        return *m_display;
    }
    std::size_t polls() { return host().count(EncoderMsg::CurrentPoint); }

    std::unique_ptr<CoordinateDisplayController> m_display;
};

TEST_F(CoordinateDisplay, AMeasuredPointIsShownAndHeld)
{
    CoordinateDisplayController& d = make();
    Shown coordinate(d);
    int changed = 0;
    QObject::connect(&d, &CoordinateDisplayController::modelChanged, [&] { ++changed; });
    ASSERT_TRUE(d.addPoint(Vec3(10, 20, 30), FieldMeasuring::kMeasuredPoint, {}));
    ASSERT_TRUE(d.addPoint(Vec3(13, 24, 30), FieldMeasuring::kMeasuredPoint, {}));
    ASSERT_EQ(coordinate.count(), 2);
    EXPECT_EQ(changed, 2);
    // The layer's frame moves and turns the points as one: their distance stays.
    EXPECT_NEAR(coordinate.values[1].distance(d.displayed(lastPoly()[0].point())), 5.0, 1e-9);
    EXPECT_TRUE(d.isHolding());
    // While the point is held the live read-out asks nothing.
    const std::size_t before = polls();
    d.on_realTimePosition_timeout();
    EXPECT_EQ(polls(), before);
    ASSERT_TRUE(d.newContour());
    EXPECT_NEAR(coordinate.last().length(), 0.0, 1e-12);
}

TEST_F(CoordinateDisplay, ContinuousPointsPassStraightThrough)
{
    CoordinateDisplayController& d = make();
    Shown coordinate(d);
    ASSERT_TRUE(d.startContinuous());
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(d.addPoint(Vec3(i, 0, 0), FieldMeasuring::kMeasuredPoint, {}));
    EXPECT_EQ(coordinate.count(), 0);
    EXPECT_EQ(lastPoly().count(), 5);
}

TEST_F(CoordinateDisplay, AUserTransformReplacesTheLayersFrame)
{
    CoordinateDisplayController& d = make();
    Ulv::Trf3 shift;
    shift.m[0][3] = 100.0;
    m_model.setUserTransformation(shift);
    ASSERT_TRUE(m_model.hasNonIdentityTransform());
    EXPECT_NEAR(d.displayed(Vec3(1, 2, 3)).x, 101.0, 1e-12);
}

// The origin mode selects the contour at the reference layer's origin as a contour of the view,
// in either mode, and a second call replaces the selection.
TEST_F(CoordinateDisplay, TheOriginModeSelectsTheContourAtTheOrigin)
{
    CoordinateDisplayController& d = make();
    for (const Vec3& p : { Vec3(0, 0, 0), Vec3(200, 0, 0), Vec3(200, 200, 0) })
        ASSERT_TRUE(d.addPoint(p, FieldMeasuring::kMeasuredPoint, {}));
    auto contour = std::make_unique<Ulv::Contour>();
    contour->appendElement(Ulv::Elem_Line(Vec3(0, 0, 0), Vec3(200, 0, 0)));
    contour->appendElement(Ulv::Elem_Line(Vec3(200, 0, 0), Vec3(200, 200, 0)));
    contour->renumber(0.0);
    lastLayer().polyAt(0)->setContour(contour.release(), false);
    for (int mode : { 0, 1, 0 }) {
        EXPECT_NO_THROW(d.setOriginTrfMode(mode)) << mode;
        EXPECT_EQ(m_view.selection()->contCount(), 1) << mode;
    }
    EXPECT_NO_THROW(d.projectionChanged());
    EXPECT_EQ(m_view.selection()->contCount(), 1);
}

struct LiveRow {
    const char* name;
    int32_t planeMode;
    int points;
    bool polls;
};

class LivePosition : public CoordinateDisplay, public ::testing::WithParamInterface<LiveRow> { };

TEST_P(LivePosition, NeedsAPlaneOfTheReferenceLayer)
{
    CoordinateDisplayController& d = make();
    lastLayer().setPlaneMode(GetParam().planeMode);
    for (int i = 0; i < GetParam().points; ++i)
        ASSERT_TRUE(d.addPoint(Vec3(i * 100.0, (i % 2) * 100.0, 0), FieldMeasuring::kMeasuredPoint, {}));
    Shown coordinate(d);
    // No longer held: the hold ends with its timer.
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return !d.isHolding(); }));
    const std::size_t before = polls();
    setCurrentPoint(true, 7, 8, 9);
    d.on_realTimePosition_timeout();
    EXPECT_EQ(polls() > before, GetParam().polls);
    EXPECT_EQ(coordinate.count(), GetParam().polls ? 1 : 0);
    if (GetParam().polls) {
        EXPECT_NEAR(coordinate.last().z, 9.0, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(CoordinateDisplay, LivePosition,
    ::testing::Values(LiveRow { "first_contour_two_points", 0, 2, false },
        LiveRow { "first_contour_three_points", 0, 3, true }, LiveRow { "with_height_one_contour", 1, 3, false },
        LiveRow { "horizontal_plane_no_points", 3, 0, true }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CoordinateDisplay, ALaserPenShowsNoLivePosition)
{
    TqnSD::MsrPen pen(1.0, 0, 0, 0, 0, true, u"Laser", true, 3);
    pen.setPropertyMask(2);
    m_model.setCurrentPen(pen);
    QSettings().setValue(QLatin1String(FieldMeasuring::kRealtimePosIntervalKey), 400);
    EXPECT_FALSE(make().isLive());
}

TEST_F(CoordinateDisplay, AFailedPollRestsTheReadOutUntilTheNextStateCall)
{
    CoordinateDisplayController& d = make();
    lastLayer().setPlaneMode(TqnSD::PlaneMode3);
    ASSERT_TRUE(d.isLive());
    host().clearAnswer(EncoderMsg::CurrentPoint);
    d.on_realTimePosition_timeout();
    EXPECT_FALSE(d.isLive());
    ASSERT_TRUE(d.newContour());
    EXPECT_TRUE(d.isLive());
}

} // namespace coordinate_display_controller_test
} // namespace
