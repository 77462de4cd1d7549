// The stairs measuring state on a shown view without a device: the element sequence with its
// layer names and prompts, re-entering a measurement, undo back through the elements,
// continuous mode, the remote-button descriptions and the beeps the host hears.

#include "modes/stairs/StairsMeasurementState.h"
#include "modes/stairs/StairsParameters.h"

#include "measuring/MeasurePanels.h"
#include "measuring/tests/MeasuringTestSupport.h"

#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"

#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>

namespace {
namespace stairs_measurement_state_test {

using FieldModes::StairsMeasurementState;
using Ulv::Vec3;

// Each test gets a fresh measurement, a shown view and a panel, and makes the state itself through
// make(). The measurement outlives the state, so a test can drop one state and build another on
// the same layers to try re-entry.
class State : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings are stored outside the process, so values left by another test would otherwise
        // change what the state reads.
        QSettings().clear();
        ASSERT_TRUE(m_dir.isValid());
        // Both folders are given as functions that look into m_dir when called, so they are usable
        // only while the fixture lives.
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        m_view.setModel(&m_model);
        m_view.resize(400, 300);
        // The state refuses points, contours and undo on a hidden view, so the view has to be
        // shown before a test measures.
        m_view.show();
    }
    void TearDown() override
    {
        m_view.hide();
        // The folder functions hold this; they are dropped here, before m_dir and the rest of the
        // fixture are destroyed.
        FieldCore::resetProcessState();
        QSettings().clear();
    }
    std::unique_ptr<StairsMeasurementState> make()
    {
        // The third argument is the host's services. These tests run without them; the beeps tests
        // further down pass real ones.
        return std::make_unique<StairsMeasurementState>(&m_model, &m_view, nullptr, &m_panel);
    }
    // Adds n points on a parabola, from k = 0 at each call: (0, 0), (10, 3), (20, 12), all at
    // height 1. Three of them are never in one line, so they can stand for a floor outline. A
    // failed assertion leaves only this helper, not the test that called it.
    void add(StairsMeasurementState& state, int n)
    {
        for (int k = 0; k < n; ++k)
            ASSERT_TRUE(state.addPoint(Vec3(k * 10.0, k * k * 3.0, 1), FieldMeasuring::kMeasuredPoint, {}));
    }
    QString current(const StairsMeasurementState& state) const
    {
        return QString::fromUtf16(state.currentLayer()->objectName());
    }
    // Reads the change counter as text straight from the attribute list. A new measurement has no
    // list, so a state must have been made before this is called.
    QString counter() const { return QString::fromUtf16(m_model.attrList()->getString(u"stairsModCount")); }

    // Members are destroyed in reverse order: the panel and the view go before the measurement
    // that the view shows, and the folder goes last.
    QTemporaryDir m_dir;
    TqnSD::MsrDataModel m_model { u"TQ-0001", 0, false };
    FieldDrawing::DrawingFrame m_view;
    FieldMeasuring::MeasureStairsPanel m_panel;
};

TEST_F(State, ANewMeasurementStartsAtTheFloor)
{
    const auto state = make();
    EXPECT_EQ(m_model.layers().count(), 1);
    EXPECT_EQ(current(*state), QStringLiteral("Stairs Floor"));
    EXPECT_EQ(counter(), QStringLiteral("0"));
    // The plane mode is changed behind the state's back, so the prompt has to be refreshed by hand
    // before it is compared.
    state->currentLayer()->setPlaneMode(TqnSD::PlaneMode0);
    state->updatePrompt();
    EXPECT_EQ(m_panel.promptLabel->text(), QStringLiteral("Measure 3 or more points on the floor."));
    // With no point on the floor the button for the next element is off, and newContour() refuses
    // in the same way. Three points turn the button on.
    EXPECT_FALSE(state->buttonDescriptions()[FieldMeasuring::kButton3Short].enabled);
    EXPECT_FALSE(state->newContour());
    add(*state, 3);
    // Outside continuous mode the counter goes up by one for each point taken, so three points
    // give 3.
    EXPECT_EQ(counter(), QStringLiteral("3"));
    EXPECT_TRUE(state->buttonDescriptions()[FieldMeasuring::kButton3Short].enabled);
    const FieldMeasuring::RemoteButtonDescriptions d = state->buttonDescriptions();
    // The long press of button 3 has neither text nor effect in this state, which matches
    // newLayer() refusing even when the floor is complete.
    EXPECT_TRUE(d[FieldMeasuring::kButton3Long].text.isEmpty());
    EXPECT_FALSE(d[FieldMeasuring::kButton3Long].enabled);
    EXPECT_FALSE(state->newLayer());
}

TEST_F(State, TheElementsFollowInTheirOrderWithTheirPrompts)
{
    const auto state = make();
    state->currentLayer()->setPlaneMode(TqnSD::PlaneMode1);
    add(*state, 3);
    ASSERT_TRUE(state->newContour());
    // Plane mode 1: the floor's height comes next, into a second contour.
    EXPECT_EQ(current(*state), QStringLiteral("Stairs Floor"));
    // The height contour is added to the floor's own layer, so the count grows to 2 while the
    // current layer name stays the same.
    EXPECT_EQ(state->currentLayer()->count(), 2);
    EXPECT_EQ(m_panel.promptLabel->text(), QStringLiteral("Measure Z-level of the floor."));
    // The height contour is still empty, so the sequence may not go on. A single point is enough
    // for it, unlike the outline before it.
    EXPECT_FALSE(state->newContour());
    add(*state, 1);
    // After the floor come the two sides, then front and top of each step in turn. The hint about
    // 'Edit' first appears at the front of step 3; the fronts of steps 1 and 2 do not have it.
    const std::pair<const char*, const char*> sequence[] = {
        { "Stairs Side A", "Measure side A." },
        { "Stairs Side B", "Measure side B." },
        { "Step 1 front", "Measure front of step 1." },
        { "Step 1 top", "Measure top of step 1." },
        { "Step 2 front", "Measure front of step 2." },
        { "Step 2 top", "Measure top of step 2." },
        { "Step 3 front", "Measure front of step 3.\nWhen finished press 'Edit' to finalize the sides." },
    };
    for (const auto& [name, text] : sequence) {
        ASSERT_TRUE(state->newContour()) << name;
        EXPECT_EQ(current(*state).toStdString(), name);
        EXPECT_EQ(m_panel.promptLabel->text().toStdString(), text);
        // Two points are enough to leave a side, a front or a top.
        add(*state, 2);
    }
    // A front with one point is not measured enough.
    ASSERT_TRUE(state->undo());
    EXPECT_FALSE(state->newContour());
    EXPECT_EQ(current(*state), QStringLiteral("Step 3 front"));
}

TEST_F(State, ReEnteringResumesAfterTheLastMeasuredElement)
{
    {
        const auto state = make();
        state->currentLayer()->setPlaneMode(TqnSD::PlaneMode0);
        add(*state, 3);
        // Seven elements after the floor: side A, side B, front and top of steps 1 and 2, and the
        // front of step 3, each with two points. The state is then destroyed, and only the layers
        // in the measurement remain.
        for (int k = 0; k < 7; ++k) {
            ASSERT_TRUE(state->newContour());
            add(*state, 2);
        }
        EXPECT_EQ(current(*state), QStringLiteral("Step 3 front"));
    }
    {
        // A new state finds its place from the layers alone: the last one measured is a front, so
        // it opens the top of the same step.
        const auto state = make();
        EXPECT_EQ(current(*state), QStringLiteral("Step 3 top"));
        EXPECT_EQ(m_panel.promptLabel->text(), QStringLiteral("Measure top of step 3."));
        add(*state, 2);
    }
    const auto state = make();
    // After a measured top the next element is the front of the following step, and the 'Edit'
    // hint is still part of its prompt.
    EXPECT_EQ(current(*state), QStringLiteral("Step 4 front"));
    EXPECT_TRUE(m_panel.promptLabel->text().contains(QStringLiteral("'Edit'")));
}

TEST_F(State, UndoGoesBackThroughTheElements)
{
    const auto state = make();
    state->currentLayer()->setPlaneMode(TqnSD::PlaneMode0);
    add(*state, 3);
    // The fifth element, the front of step 2, is left without points, so that the refusal below is
    // tested on an empty front.
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(state->newContour());
        if (k < 4)
            add(*state, 2);
    }
    ASSERT_EQ(current(*state), QStringLiteral("Step 2 front"));
    ASSERT_TRUE(state->newContour() == false);
    add(*state, 2);
    ASSERT_TRUE(state->newContour());
    ASSERT_EQ(current(*state), QStringLiteral("Step 2 top"));
    // The empty top goes, and the front of step 2 is current again.
    ASSERT_TRUE(state->undo());
    EXPECT_EQ(current(*state), QStringLiteral("Step 2 front"));
    EXPECT_EQ(m_model.findLayer(u"Step 2 top"), nullptr);
    // Two undos take the two points of the front, and the third removes the emptied front itself,
    // which leads back to step 1.
    ASSERT_TRUE(state->undo());
    ASSERT_TRUE(state->undo());
    ASSERT_TRUE(state->undo());
    EXPECT_EQ(current(*state), QStringLiteral("Step 1 top"));
    // Two points, the empty top, two points of the front, the empty front.
    for (int k = 0; k < 6; ++k)
        ASSERT_TRUE(state->undo());
    EXPECT_EQ(current(*state), QStringLiteral("Stairs Side B"));
}

TEST_F(State, TheFloorIsNeverLeftWithoutACurrentElement)
{
    const auto state = make();
    state->currentLayer()->setPlaneMode(TqnSD::PlaneMode0);
    add(*state, 3);
    ASSERT_TRUE(state->newContour());
    // Side A made current; move the floor's points away so it is empty, then undo from it.
    ASSERT_TRUE(state->undo());
    EXPECT_EQ(current(*state), QStringLiteral("Stairs Floor"));
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(state->undo());
    // The floor is the first element, so once it is empty there is nothing left to undo: the call
    // is refused and the layer stays, still current.
    EXPECT_FALSE(state->undo());
    ASSERT_NE(state->currentLayer(), nullptr);
    EXPECT_EQ(current(*state), QStringLiteral("Stairs Floor"));
    EXPECT_NE(m_model.findLayer(u"Stairs Floor"), nullptr);
}

TEST_F(State, ContinuousPointsCountOnceWhenTheModeEnds)
{
    const auto state = make();
    ASSERT_TRUE(state->startContinuous());
    add(*state, 4);
    // While the mode runs the points go into the contour but the counter stands still. Ending the
    // mode adds one for the whole run, so four points give 1, not 4.
    EXPECT_EQ(counter(), QStringLiteral("0"));
    state->endContinuous();
    EXPECT_EQ(counter(), QStringLiteral("1"));
    EXPECT_EQ(state->currentLayer()->polyAt(0)->count(), 4);
}

TEST_F(State, AHiddenViewRefusesEverything)
{
    // The state is made while the view is shown and hidden afterwards, so the refusals come from
    // the view at the time of the call, not from how the state was built.
    const auto state = make();
    m_view.hide();
    EXPECT_FALSE(state->addPoint(Vec3(1, 2, 3), FieldMeasuring::kMeasuredPoint, {}));
    EXPECT_FALSE(state->newContour());
    EXPECT_FALSE(state->undo());
    EXPECT_FALSE(state->clearContour());
    EXPECT_FALSE(state->autoTrim());
}

} // namespace stairs_measurement_state_test
} // namespace

namespace {
namespace stairs_measurement_state_beeps_test {

using MeasuringTest::Beep;
using MeasuringTest::kConfirmBeep;
using MeasuringTest::kErrorBeep;

// The beeps the host hears from the stairs state.
class Beeps : public MeasuringTest::Run {
protected:
    std::unique_ptr<FieldModes::StairsMeasurementState> make()
    {
        // Reading beeps() also empties the record. It is read once after construction, so that a
        // test starts from silence.
        auto state = std::make_unique<FieldModes::StairsMeasurementState>(&m_model, &m_view, services(), &m_panel);
        (void)beeps();
        return state;
    }
    FieldMeasuring::MeasureStairsPanel m_panel;
};

TEST_F(Beeps, ConfirmsPointsAndElementsAndRefusesAnUnfinishedFront)
{
    // Set before the state is made, so that it is in force from the start.
    QSettings().setValue(QLatin1String(FieldMeasuring::kEnableAutoTrimKey), true);
    const auto state = make();
    state->currentLayer()->setPlaneMode(TqnSD::PlaneMode0);
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(state->addPoint(Ulv::Vec3(k * 10.0, k * k * 5.0, 0), FieldMeasuring::kMeasuredPoint, {}));
    // Each point gives one confirming beep with the value 0, while the trim below and the clearing
    // further down give a single one with the value 1.
    EXPECT_EQ(beeps(), (std::vector<Beep>(3, Beep { kConfirmBeep, 0 })));
    ASSERT_TRUE(state->autoTrim());
    EXPECT_EQ(beeps(), (std::vector<Beep> { { kConfirmBeep, 1 } }));
    // The three calls lead to side A, side B and the front of step 1. No points are added between
    // them: a side may be left empty, a front may not.
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(state->newContour());
    EXPECT_EQ(QString::fromUtf16(state->currentLayer()->objectName()), QStringLiteral("Step 1 front"));
    (void)beeps();
    ASSERT_TRUE(state->addPoint(Ulv::Vec3(1, 1, 1), FieldMeasuring::kMeasuredPoint, {}));
    (void)beeps();
    // One point on a front is too few. The refusal is heard as one error beep, and the current
    // element does not change.
    EXPECT_FALSE(state->newContour());
    EXPECT_EQ(beeps(), (std::vector<Beep> { { kErrorBeep, 0 } }));
    EXPECT_EQ(QString::fromUtf16(state->currentLayer()->objectName()), QStringLiteral("Step 1 front"));
    ASSERT_TRUE(state->clearContour());
    EXPECT_EQ(beeps(), (std::vector<Beep> { { kConfirmBeep, 1 } }));
    ASSERT_TRUE(state->startContinuous());
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(state->addPoint(Ulv::Vec3(k, 0, 0), FieldMeasuring::kMeasuredPoint, {}));
    // Neither starting continuous mode nor the points taken in it are heard; otherwise a quick run
    // of points would beep without end.
    EXPECT_TRUE(beeps().empty());
}

} // namespace stairs_measurement_state_beeps_test
} // namespace
