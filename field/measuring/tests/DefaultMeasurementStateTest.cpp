// The standard measuring state on a measurement with a shown view: where points go, the
// projection check of a layer's first contour with its warning, new contours and layers, undo
// and clearing, the remote-button texts, the beeps the host hears, and a hidden view that keeps
// every operation away from the model.

#include "measuring/DefaultMeasurementState.h"
#include "measuring/LayerNames.h"
#include "measuring/WarningDialog.h"

#include "MeasuringTestSupport.h"

#include "kit/Utf16.h"
#include "measurement/MsrPoint.h"
#include "measurement/Survey.h"
#include "measurement/calibration/MsrPen.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <functional>
#include <ostream>
#include <string>

namespace {
namespace default_measurement_state_test {

using FieldMeasuring::DefaultMeasurementState;
using MeasuringTest::Beep;
using MeasuringTest::kConfirmBeep;
using MeasuringTest::kErrorBeep;
using Ulv::Vec3;

// Runs DefaultMeasurementState on the fixture's model and view and checks each operation three
// ways: by its return value, by shape(), which gives the point count of each polyline layer by
// layer, and by the beeps that reached the host. Reading beeps() also empties the list, so tests
// call it once before the step they are about. The number beside the beep kind separates the
// confirmations: points, contours and undo give 0, while new layers, clearing and auto trim give
// 1. A new contour may be held back by a warning dialog, and until that is answered the state
// refuses points.
const Beep kConfirm0 { kConfirmBeep, 0 };
const Beep kConfirm1 { kConfirmBeep, 1 };
const Beep kError0 { kErrorBeep, 0 };

class DefaultState : public MeasuringTest::Run {
protected:
    // The state must be built before the plane mode is set, because its constructor provides the
    // layer that lastLayer() returns when the model has none. Beeps from the start are thrown
    // away, so a test sees only its own.
    std::unique_ptr<DefaultMeasurementState> make(bool projectionCheck = true)
    {
        auto state = std::make_unique<DefaultMeasurementState>(&m_model, &m_view, services(), projectionCheck);
        // The first contour's plane, as the new-measurement page chooses it.
        lastLayer().setPlaneMode(TqnSD::PlaneMode0);
        (void)beeps();
        return state;
    }
    // Returns void because ASSERT_TRUE needs that. A failed point ends this helper but not the
    // test that called it.
    void add(DefaultMeasurementState& state, const std::vector<Vec3>& points)
    {
        for (const Vec3& p : points)
            ASSERT_TRUE(state.addPoint(p, FieldMeasuring::kMeasuredPoint, {}));
    }
};

TEST_F(DefaultState, StartsWithAMeasuringLayerAndAnEmptyContour)
{
    // A base name is stored first so that the empty one expected at the end shows that starting
    // the state replaced it.
    FieldMeasuring::setLayerBaseName(QStringLiteral("Wall"));
    const auto state = make();
    EXPECT_EQ(shape(), (std::vector<std::vector<int>> { { 0 } }));
    EXPECT_EQ(Kit::fromUtf16(lastLayer().objectName()), QStringLiteral("0"));
    // A layer named by its index leaves no stem of letters.
    EXPECT_EQ(FieldMeasuring::layerBaseName(), QString());
}

TEST_F(DefaultState, APointGoesToTheCurrentContourWithOneConfirmBeep)
{
    const auto state = make();
    ASSERT_TRUE(state->addPoint(Vec3(1, 2, 3), FieldMeasuring::kMeasuredPoint, {}));
    ASSERT_EQ(lastPoly().count(), 1);
    EXPECT_NEAR(lastPoly()[0].rawPoint().x, 1.0, 1e-12);
    EXPECT_NEAR(lastPoly()[0].rawPoint().z, 3.0, 1e-12);
    EXPECT_EQ(lastPoly()[0].constructionCount(), 0);
    EXPECT_EQ(beeps(), (std::vector<Beep> { kConfirm0 }));
}

// The samples are kept in the order given, so index 1 holds the 1.2 one. A plain measured point
// has a construction count of 0 instead.
TEST_F(DefaultState, ASampledPointKeepsItsKindAndSamples)
{
    const auto state = make();
    const std::vector<Vec3> samples { { 1, 1, 1 }, { 1.2, 1, 1 }, { 0.8, 1, 1 } };
    ASSERT_TRUE(state->addPoint(Vec3(1, 1, 1), FieldMeasuring::kSampledPoint, samples));
    const TqnSD::MsrPoint& point = lastPoly()[0];
    EXPECT_EQ(point.constructionType(), 2);
    ASSERT_EQ(point.constructionCount(), 3);
    EXPECT_NEAR(point.constructionPoint(1).x, 1.2, 1e-12);
}

TEST_F(DefaultState, ContinuousPointsAreSilentAndTheEndRefreshesOnce)
{
    const auto state = make();
    ASSERT_TRUE(state->startContinuous());
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(state->addPoint(Vec3(i, 0, 0), FieldMeasuring::kMeasuredPoint, {}));
    state->endContinuous();
    EXPECT_EQ(lastPoly().count(), 5);
    // make() emptied the list, so this covers the start, all five points and the end of the
    // stream.
    EXPECT_TRUE(beeps().empty());
    EXPECT_FALSE(state->isContinuous());
}

// ---- the projection check of a layer's first contour

struct ProjectionRow {
    const char* name;
    std::vector<Vec3> points;
    // This is the flag given to the state's constructor, while checkSetting is the stored user
    // setting. Either one switched off is enough to suppress the warning.
    bool projectionCheck = true;
    bool checkSetting = true;
    int32_t planeMode = 0;
    bool warns = false;
};

class ProjectionCheck : public DefaultState, public ::testing::WithParamInterface<ProjectionRow> { };

// The contour is judged when the next one is asked for, not while its points arrive. A warning
// keeps the layer at one contour; otherwise a second, empty one is added.
TEST_P(ProjectionCheck, WarnsOrStartsTheNextContour)
{
    const ProjectionRow& row = GetParam();
    QSettings().setValue(QLatin1String(FieldMeasuring::kCheckProjectionKey), row.checkSetting);
    const auto state = make(row.projectionCheck);
    // Replaces the mode 0 that make() has just set.
    lastLayer().setPlaneMode(row.planeMode);
    add(*state, row.points);
    (void)beeps();
    // True comes back in both cases, so the return value does not tell whether a contour was
    // started. isWarningUp() does.
    ASSERT_TRUE(state->newContour());
    if (row.warns) {
        ASSERT_NE(state->warningDialog(), nullptr);
        EXPECT_TRUE(state->isWarningUp());
        EXPECT_EQ(lastLayer().count(), 1);
        EXPECT_EQ(beeps(), (std::vector<Beep> { kError0 }));
    }
    else {
        EXPECT_FALSE(state->isWarningUp());
        EXPECT_EQ(lastLayer().count(), 2);
        EXPECT_EQ(beeps(), (std::vector<Beep> { kConfirm0 }));
    }
}

// A square's diagonal is the furthest pair; its other corners lie half the side times √2 from it.
std::vector<Vec3> square(double side)
{
    // The corners run round the square, so the diagonal is the first to the third point. With a
    // side of 424 the others lie 424 / √2 = 299.8 from it, with 425 they lie 300.5 away.
    return { { 0, 0, 0 }, { side, 0, 0 }, { side, side, 0 }, { 0, side, 0 } };
}

// The two larger squares enclose the limit of 300: 299.8 warns and 300.5 passes. The straight line
// has points 1000 apart but none beside the line, so length alone is not enough. The squares of
// 100 have corners just 70.7 from the diagonal, yet they pass because a switch is off or because
// modes 2, 3 and 4 are not checked.
INSTANTIATE_TEST_SUITE_P(DefaultState, ProjectionCheck,
    ::testing::Values(ProjectionRow { "two_points", { { 0, 0, 0 }, { 1000, 0, 0 } }, true, true, 0, true },
        ProjectionRow {
            "furthest_pair_299_mm", { { 0, 0, 0 }, { 299, 0, 0 }, { 149.5, 100, 0 } }, true, true, 0, true },
        ProjectionRow { "corner_299_8_mm_from_the_diagonal", square(424), true, true, 0, true },
        ProjectionRow { "corner_300_5_mm_from_the_diagonal", square(425), true, true, 0, false },
        ProjectionRow { "straight_line", { { 0, 0, 0 }, { 500, 0, 0 }, { 1000, 0, 0 } }, true, true, 1, true },
        ProjectionRow { "check_switched_off", square(100), true, false, 0, false },
        ProjectionRow { "stairs_state", square(100), false, true, 0, false },
        ProjectionRow { "all_points_plane", square(100), true, true, 2, false },
        ProjectionRow { "horizontal_plane", square(100), true, true, 3, false },
        ProjectionRow { "vertical_plane", square(100), true, true, 4, false }),
    [](const auto& row) { return std::string(row.param.name); });

// addPoint() returns true although the point is dropped, so a caller can tell only by the beep or
// the unchanged count of 2. startContinuous() returns false. Each gives one error beep.
TEST_F(DefaultState, WhileTheWarningIsUpPointsAreDroppedWithAnErrorBeep)
{
    const auto state = make();
    add(*state, { { 0, 0, 0 }, { 10, 0, 0 } });
    ASSERT_TRUE(state->newContour());
    (void)beeps();
    EXPECT_TRUE(state->addPoint(Vec3(5, 5, 5), FieldMeasuring::kMeasuredPoint, {}));
    EXPECT_FALSE(state->startContinuous());
    EXPECT_EQ(lastPoly().count(), 2);
    EXPECT_EQ(beeps(), (std::vector<Beep> { kError0, kError0 }));
    // Only the two entries of button 4 stay enabled while the warning waits for its answer.
    const FieldMeasuring::RemoteButtonDescriptions d = state->buttonDescriptions();
    for (int i = 0; i < FieldMeasuring::kRemoteButtonCount; ++i)
        EXPECT_EQ(d[std::size_t(i)].enabled, i == FieldMeasuring::kButton4Short || i == FieldMeasuring::kButton4Long)
            << i;
}

TEST_F(DefaultState, ProceedAnywayStartsTheNextContour)
{
    const auto state = make();
    add(*state, { { 0, 0, 0 }, { 10, 0, 0 } });
    ASSERT_TRUE(state->newContour());
    (void)beeps();
    // Set up after the warning appeared, so the one signal counted below comes from the click.
    QSignalSpy buttons(state.get(), &FieldMeasuring::MeasurementState::updateButtons);
    // The click itself starts the contour that newContour() had held back; no second call is
    // needed. The two points stay and an empty contour follows them.
    state->warningDialog()->ignoreButton->click();
    EXPECT_FALSE(state->isWarningUp());
    EXPECT_EQ(shape(), (std::vector<std::vector<int>> { { 2, 0 } }));
    EXPECT_EQ(beeps(), (std::vector<Beep> { kConfirm0 }));
    EXPECT_EQ(buttons.count(), 1);
}

struct NotAgainRow {
    const char* name;
    bool proceed;
};

// Both ways of closing the dialog must store the choice, including the one that stays in the
// contour.
class NotAgain : public DefaultState, public ::testing::WithParamInterface<NotAgainRow> { };

TEST_P(NotAgain, StoresTheChoiceWhenEitherButtonClosesTheDialog)
{
    const auto state = make();
    add(*state, { { 0, 0, 0 }, { 10, 0, 0 } });
    ASSERT_TRUE(state->newContour());
    // The reference is still used after the click, which relies on the dialog outliving its own
    // closing.
    FieldMeasuring::WarningDialog& dialog = *state->warningDialog();
    dialog.notAgainCheckBox->setChecked(true);
    EXPECT_TRUE(dialog.infoLabel->isVisible());
    (GetParam().proceed ? dialog.ignoreButton : dialog.closeButton)->click();
    // The fallback is true, so a key that was never written fails the test.
    EXPECT_FALSE(QSettings().value(QLatin1String(FieldMeasuring::kCheckProjectionKey), true).toBool());
    // The box is cleared again once the choice is stored, so it does not stay checked in the
    // dialog.
    EXPECT_FALSE(dialog.notAgainCheckBox->isChecked());
}

INSTANTIATE_TEST_SUITE_P(DefaultState, NotAgain,
    ::testing::Values(NotAgainRow { "proceed_anyway", true }, NotAgainRow { "stay_in_same_contour", false }),
    [](const auto& row) { return std::string(row.param.name); });

// ---- a measurement taken up again (Continue of a saved one)

struct TakenUpRow {
    const char* name;
    bool closed;
    bool contourOnly;
    // The closed flag was the save's, not the templater's.
    bool closedBySave;
    // Ended by the templater's "new contour" before the save.
    bool ended;
    // Layers, then the point count of each polyline, after one point.
    std::vector<std::vector<int>> shape;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TakenUpRow. Failure messages then show the row's name instead of its raw bytes.
void PrintTo(const TakenUpRow& row, std::ostream* out)
{
    *out << row.name;
}

class TakenUp : public DefaultState, public ::testing::WithParamInterface<TakenUpRow> { };

// The saved contour is put into the model before the state is built, so the state finds a layer
// with four points rather than an empty measurement. What then happens to one further point shows
// whether the contour goes on or a new one begins.
TEST_P(TakenUp, APointAfterAClosedEndedOrDrawnContourStartsOneOfItsOwn)
{
    const TakenUpRow& row = GetParam();
    // "Close Contours" as a new device has it.
    m_model.setCurrentClosed(false);
    TqnSD::MsrLayer& layer = *m_model.layers().addLayer(u"0");
    TqnSD::MsrPoly* saved = m_model.newPoly(layer, row.contourOnly);
    ASSERT_NE(saved, nullptr);
    for (const Vec3& p : std::vector<Vec3> { { 0, 0, 0 }, { 500, 0, 0 }, { 500, 500, 0 }, { 0, 500, 0 } })
        m_model.addPoint(p, layer);
    saved->setClosed(row.closed);
    saved->setClosedBySave(row.closedBySave);
    saved->setEnded(row.ended);
    const auto state = make();
    add(*state, { { 700, 900, 0 } });
    EXPECT_EQ(shape(), row.shape);
    // An outline that only the save closed is open again for the point, until it is closed again.
    if (!row.contourOnly) {
        // A contour closed by the templater gives true && !false and stays closed. One closed by
        // the save gives true && !true and has been opened for the new point.
        EXPECT_EQ(m_model.layers()[0][0].isClosed(), row.closed && !row.closedBySave);
    }
    // Holds in every row: the flag is off from the start or was taken away when the contour went
    // on.
    EXPECT_FALSE(m_model.layers()[0][0].isClosedBySave());
}

// A result of { { 5 } } means the point joined the saved contour, { { 4, 1 } } that it began
// another in the same layer. Ended, closed by the templater or drawn is each enough for the
// second. A closing made by the save alone does not count.
INSTANTIATE_TEST_SUITE_P(DefaultState, TakenUp,
    ::testing::Values(TakenUpRow { "ChainSavedWithoutNewContourGoesOn", false, false, false, false, { { 5 } } },
        TakenUpRow { "ChainEndedByNewContourStaysAsSaved", false, false, false, true, { { 4, 1 } } },
        TakenUpRow { "ClosedOutlineStaysAsSaved", true, false, false, false, { { 4, 1 } } },
        TakenUpRow { "OutlineClosedOnlyByTheSaveGoesOn", true, false, true, false, { { 5 } } },
        TakenUpRow { "DrawnContourStaysAsSaved", false, true, false, false, { { 4, 1 } } }),
    [](const auto& row) { return std::string(row.param.name); });

// ---- a press back beside the first corner

TEST_F(DefaultState, APressBesideTheFirstCornerClosesTheOutlineAndAStreamsOrASurveysPointDoesNot)
{
    // The press at (0.3, 0.2) lies about 0.36 from the first corner: near it, but clearly not on
    // it.
    const std::vector<Vec3> top { { 0, 0, 0 }, { 600, 0, 0 }, { 600, 400, 0 }, { 0, 400, 0 } };
    m_model.pens().add(TqnSD::MsrPen(5.0, 20, 0.5, 0, 0, true, u"Ball", true, TqnSD::MsrPen::NoType));
    m_model.setPenIndex(0);
    enum class Taken { ByPresses, AsAStream, ForASurvey };
    // The survey has to come last, because it is set on the model and stays there for any later
    // round.
    for (const Taken taken : { Taken::ByPresses, Taken::AsAStream, Taken::ForASurvey }) {
        SCOPED_TRACE(int(taken));
        if (taken == Taken::ForASurvey)
            m_model.setSurvey(std::make_unique<TqnSD::MsrSurvey>());
        const auto state = make();
        add(*state, top);
        if (taken == Taken::AsAStream) {
            ASSERT_TRUE(state->startContinuous());
        }
        ASSERT_TRUE(state->addPoint(Vec3(0.3, 0.2, 0), FieldMeasuring::kMeasuredPoint, {}));
        if (taken == Taken::AsAStream)
            state->endContinuous();
        (void)m_model.updateProjection();
        const TqnSD::MsrPoly& outline = lastPoly();
        ASSERT_EQ(outline.count(), 5);
        const bool closes = taken == Taken::ByPresses;
        // A closing press is moved exactly onto the first corner, hence the tolerance of 1e-12. In
        // the other two cases the point stays where it was measured, and the outline remains open
        // with its five points.
        EXPECT_EQ(outline.getRawPnt(4).distance(top[0]) < 1e-12, closes);
        EXPECT_EQ(outline.isOutlineClosed(), closes);
        // Undo takes the press back and opens the outline again.
        ASSERT_TRUE(state->undo());
        (void)m_model.updateProjection();
        EXPECT_FALSE(lastPoly().isOutlineClosed());
        // Takes away this round's layer so that the next state starts with a fresh one instead of
        // taking up this outline.
        m_model.layers().remove(0);
    }
}

// ---- contours, layers, undo and clearing

TEST_F(DefaultState, NewContourOnAnEmptyContourOnlyConfirms)
{
    const auto state = make();
    ASSERT_TRUE(state->newContour());
    EXPECT_EQ(shape(), (std::vector<std::vector<int>> { { 0 } }));
    EXPECT_EQ(beeps(), (std::vector<Beep> { kConfirm0 }));
}

// The second call finds the new layer still empty and adds none, but it confirms with the same
// beep as the first.
TEST_F(DefaultState, NewLayerTwiceMakesOneLayer)
{
    const auto state = make();
    add(*state, { { 0, 0, 0 } });
    (void)beeps();
    ASSERT_TRUE(state->newLayer());
    ASSERT_TRUE(state->newLayer());
    EXPECT_EQ(shape(), (std::vector<std::vector<int>> { { 1 }, { 0 } }));
    EXPECT_EQ(Kit::fromUtf16(lastLayer().objectName()), QStringLiteral("1"));
    EXPECT_EQ(beeps(), (std::vector<Beep> { kConfirm1, kConfirm1 }));
}

TEST_F(DefaultState, NewLayerDropsTheEmptyContourItLeaves)
{
    const auto state = make();
    // With the check on, the single point could bring up the warning instead of the second contour
    // this test needs.
    QSettings().setValue(QLatin1String(FieldMeasuring::kCheckProjectionKey), false);
    add(*state, { { 0, 0, 0 } });
    ASSERT_TRUE(state->newContour());
    ASSERT_EQ(shape(), (std::vector<std::vector<int>> { { 1, 0 } }));
    ASSERT_TRUE(state->newLayer());
    EXPECT_EQ(shape(), (std::vector<std::vector<int>> { { 1 }, { 0 } }));
}

// The new layer came with an empty contour, and one undo takes both back to { { 2 } }. The next
// undo removes a point again.
TEST_F(DefaultState, UndoAfterNewLayerRemovesTheLayerInOneStep)
{
    const auto state = make();
    add(*state, { { 0, 0, 0 }, { 5, 0, 0 } });
    ASSERT_TRUE(state->newLayer());
    (void)beeps();
    ASSERT_TRUE(state->undo());
    EXPECT_EQ(shape(), (std::vector<std::vector<int>> { { 2 } }));
    ASSERT_TRUE(state->undo());
    EXPECT_EQ(shape(), (std::vector<std::vector<int>> { { 1 } }));
    EXPECT_TRUE(m_model.isChanged());
    EXPECT_EQ(beeps(), (std::vector<Beep> { kConfirm0, kConfirm0 }));
}

// Undo with nothing to take back is not a failure: it returns true and confirms, and the layer
// with its empty contour stays.
TEST_F(DefaultState, UndoOnAnEmptyMeasurementOnlyConfirms)
{
    const auto state = make();
    ASSERT_TRUE(state->undo());
    EXPECT_EQ(shape(), (std::vector<std::vector<int>> { { 0 } }));
    EXPECT_EQ(beeps(), (std::vector<Beep> { kConfirm0 }));
}

TEST_F(DefaultState, ClearContourEmptiesTheCurrentContourOnly)
{
    const auto state = make();
    QSettings().setValue(QLatin1String(FieldMeasuring::kCheckProjectionKey), false);
    add(*state, { { 0, 0, 0 } });
    ASSERT_TRUE(state->newContour());
    add(*state, { { 1, 0, 0 }, { 2, 0, 0 } });
    (void)beeps();
    ASSERT_TRUE(state->clearContour());
    EXPECT_EQ(shape(), (std::vector<std::vector<int>> { { 1, 0 } }));
    // Clearing a contour that is already empty returns false without a beep, unlike undo() and
    // newContour(), so only the first call's beep is in the list.
    EXPECT_FALSE(state->clearContour());
    EXPECT_EQ(beeps(), (std::vector<Beep> { kConfirm1 }));
}

struct AutoTrimRow {
    const char* name;
    bool enabled;
};

// Auto trim depends on two things, the setting and a point to mark. The rows vary the setting, and
// the first call in the test has no point.
class AutoTrim : public DefaultState, public ::testing::WithParamInterface<AutoTrimRow> { };

TEST_P(AutoTrim, MarksTheLastPointOnlyWhenEnabled)
{
    QSettings().setValue(QLatin1String(FieldMeasuring::kEnableAutoTrimKey), GetParam().enabled);
    const auto state = make();
    // False even when the setting is on, as the contour is still empty.
    EXPECT_FALSE(state->autoTrim());
    add(*state, { { 0, 0, 0 } });
    (void)beeps();
    // This call does the marking as well as reporting it, so the flag and the beep checked below
    // depend on it.
    EXPECT_EQ(state->autoTrim(), GetParam().enabled);
    EXPECT_EQ((lastPoly()[0].flags() & TqnSD::MsrPoint::AutoTrimFlag) != 0, GetParam().enabled);
    const FieldMeasuring::RemoteButtonDescriptions d = state->buttonDescriptions();
    // Switched off, the long press of button 1 has neither a text nor an effect.
    EXPECT_EQ(d[FieldMeasuring::kButton1Long].text.isEmpty(), !GetParam().enabled);
    EXPECT_EQ(d[FieldMeasuring::kButton1Long].enabled, GetParam().enabled);
    EXPECT_EQ(beeps(), GetParam().enabled ? std::vector<Beep> { kConfirm1 } : std::vector<Beep> {});
}

INSTANTIATE_TEST_SUITE_P(DefaultState, AutoTrim,
    ::testing::Values(AutoTrimRow { "enabled", true }, AutoTrimRow { "disabled", false }),
    [](const auto& row) { return std::string(row.param.name); });

// ---- remote-button descriptions

TEST_F(DefaultState, ButtonDescriptionsFollowTheMeasurement)
{
    const auto state = make();
    // Asks the state anew at each call, so the same lambda gives the picture before the point,
    // after it and during the stream.
    const auto enabled = [&] {
        std::vector<bool> out;
        for (const auto& d : state->buttonDescriptions())
            out.push_back(d.enabled);
        return out;
    };
    const FieldMeasuring::RemoteButtonDescriptions d = state->buttonDescriptions();
    EXPECT_EQ(d[0].text, QStringLiteral("Add point"));
    EXPECT_EQ(d[2].text, QStringLiteral("Start continuous mode"));
    EXPECT_EQ(d[3].text, QStringLiteral("New contour"));
    EXPECT_EQ(d[4].text, QStringLiteral("New layer"));
    EXPECT_EQ(d[5].text, QStringLiteral("Undo"));
    EXPECT_EQ(d[6].text, QStringLiteral("Clear contour"));
    // One layer with one empty contour: nothing to undo, clear or follow.
    EXPECT_EQ(enabled(), (std::vector<bool> { true, false, true, false, false, false, false }));
    add(*state, { { 0, 0, 0 } });
    // One point is enough to enable new contour, new layer, undo and clear. Entry 1 stays off.
    EXPECT_EQ(enabled(), (std::vector<bool> { true, false, true, true, true, true, true }));
    ASSERT_TRUE(state->startContinuous());
    // During a stream only the entry that ends it is left, and it is the same entry that started
    // it, now under another text.
    EXPECT_EQ(enabled(), (std::vector<bool> { false, false, true, false, false, false, false }));
    EXPECT_EQ(state->buttonDescriptions()[2].text, QStringLiteral("End continuous mode"));
}

// ---- a hidden view

struct HiddenRow {
    const char* name;
    // Each operation reports success as a bool, which lets one test body cover them all; a hidden
    // view must turn every one into false.
    std::function<bool(DefaultMeasurementState&)> operation;
};

class HiddenView : public DefaultState, public ::testing::WithParamInterface<HiddenRow> { };

TEST_P(HiddenView, LeavesTheModelAloneWithoutABeep)
{
    // Without this setting autoTrim() would return false anyway and its row would show nothing
    // about the hidden view.
    QSettings().setValue(QLatin1String(FieldMeasuring::kEnableAutoTrimKey), true);
    const auto state = make();
    // Gives undo, clearing and auto trim something to act on, so an unchanged shape means that
    // they were held back.
    add(*state, { { 0, 0, 0 }, { 1, 0, 0 } });
    (void)beeps();
    // Made after the points were added, so that it counts only the signal sent when the view is
    // hidden.
    QSignalSpy buttons(state.get(), &FieldMeasuring::MeasurementState::updateButtons);
    m_view.hide();
    EXPECT_EQ(buttons.count(), 1);
    const auto before = shape();
    EXPECT_FALSE(GetParam().operation(*state));
    EXPECT_EQ(shape(), before);
    // The last of the two points is the one auto trim would have marked.
    EXPECT_EQ(lastPoly()[1].flags(), 0);
    EXPECT_TRUE(beeps().empty());
    for (const auto& d : state->buttonDescriptions())
        EXPECT_FALSE(d.enabled);
}

INSTANTIATE_TEST_SUITE_P(DefaultState, HiddenView,
    ::testing::Values(
        HiddenRow { "add_point",
            [](DefaultMeasurementState& s) { return s.addPoint(Vec3(9, 9, 9), FieldMeasuring::kMeasuredPoint, {}); } },
        HiddenRow { "start_continuous", [](DefaultMeasurementState& s) { return s.startContinuous(); } },
        HiddenRow { "auto_trim", [](DefaultMeasurementState& s) { return s.autoTrim(); } },
        HiddenRow { "new_contour", [](DefaultMeasurementState& s) { return s.newContour(); } },
        HiddenRow { "new_layer", [](DefaultMeasurementState& s) { return s.newLayer(); } },
        HiddenRow { "undo", [](DefaultMeasurementState& s) { return s.undo(); } },
        HiddenRow { "clear_contour", [](DefaultMeasurementState& s) { return s.clearContour(); } }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace default_measurement_state_test
} // namespace
