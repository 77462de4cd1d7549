// The survey mode and its measuring state: the start and its refusals, reference points to a fit
// and Accept, target points into the measurement, the special ways of measuring a point, undo and
// clear, the phone's commands over a real link, and the painter leaving the view on every exit.

#include "modes/survey/SurveyMode.h"
#include "modes/survey/SurveyMeasurementState.h"
#include "modes/survey/SurveyPromptPanel.h"

#include "drawing/DrawingFrame.h"
#include "kit/BluetoothLink.h"
#include "kit/BluetoothReadWriteThread.h"
#include "kit/MsgBox.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measuring/BluetoothSurvey.h"
#include "sketch/BaseConversions.h"
#include "sketch/Transformation.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
namespace survey_mode_test {

using FieldModes::SurveyMeasurementState;
using FieldModes::SurveyMode;
using FieldModes::SurveyModeHooks;
using FieldModes::SurveyPhoneCommand;
using FieldModes::SurveyReferenceChoice;
using TqnSD::MsrDataModel;
using TqnSD::SurveyOptions;

// The first three points lie in the plane z = 0 and the fourth 300 above it, so they fix one
// motion only. The prompts that count to 4 and the row count of the deviation table depend on the
// number of points.
const std::vector<Tqn::Point3D> kReference { { 0, 0, 0 }, { 1000, 0, 0 }, { 0, 800, 0 }, { 100, 200, 300 } };
const std::vector<TqnSD::MsrSurveyTarget> kTargets { { { 500, 500, 0 }, { 0, 0, 0 } },
    { { 200, 100, 50 }, { 0, 0, 0 } } };

// The site: where the arm sees the model's points (a turn about z and a shift).
Tqn::Transformation3D siteMotion()
{
    // This motion takes a point from the arm's coordinates to the model's, the direction that the
    // fit and the user transformation are compared in. It is neither the identity nor its own
    // inverse, so a fit that did nothing or came out reversed would fail.
    return Tqn::axisRotation({ 0, 0, 1 }, { 0, 0, 0 }, 0.3)
        * Tqn::Transformation3D { 1, 0, 0, 40, 0, 1, 0, -25, 0, 0, 1, 7 };
}

Ulv::Vec3 onSite(const Tqn::Point3D& modelPoint)
{
    // The inverse gives the arm's reading of a model point; applying siteMotion() to the result
    // leads back to modelPoint. Tests that use these readings therefore expect deviations of
    // rounding size only.
    const Tqn::Point3D p = siteMotion().inverse().apply(modelPoint);
    return Ulv::Vec3(p.x, p.y, p.z);
}

std::unique_ptr<TqnSD::MsrSurvey> surveyRecord(bool withTargets = true)
{
    auto record = std::make_unique<TqnSD::MsrSurvey>();
    // The method holds the nominal points that the measured ones are matched with, in the order in
    // which they are to be measured.
    record->method = std::make_unique<TqnSD::MsrRefBestFit>(kReference);
    if (withTargets)
        record->targetPoints = kTargets;
    return record;
}

std::unique_ptr<MsrDataModel> measurement()
{
    auto m = std::make_unique<MsrDataModel>(u"TQ-0101", 0, false);
    // A start in phase 0 refuses a single-plane measurement with "invalid projection", so the
    // default model must not be one. Tests of that refusal switch it on again.
    m->setSinglePlane(false);
    return m;
}

// Counts what reaches the state under the survey.
class InnerState : public FieldMeasuring::MeasurementState {
public:
    explicit InnerState(MsrDataModel& m)
        : m_model(m)
    {
    }
    // Returns true so that a refusal seen by a test can only come from the survey state wrapped
    // around this one.
    bool startContinuous() override { return true; }
    void endContinuous() override { }
    bool addPoint(const Ulv::Vec3& p, int, const std::vector<Ulv::Vec3>&) override
    {
        // New points go to the last layer, so the model must already have a layer when the first
        // one arrives.
        TqnSD::MsrLayer& layer = m_model.layers()[m_model.layers().count() - 1];
        m_model.addPoint(p, layer);
        // This list is kept apart from the model and undo() does not shorten it. It tells how many
        // points ever got through the survey, not how many are still there.
        points.push_back(p);
        return true;
    }
    bool autoTrim() override { return false; }
    bool newContour() override { return ++contours, true; }
    bool newLayer() override { return ++layers, true; }
    bool undo() override
    {
        TqnSD::MsrLayer& layer = m_model.layers()[m_model.layers().count() - 1];
        TqnSD::MsrPoly* poly = layer.polyAt(layer.count() - 1);
        // With no contour, or with an empty last one, there is nothing to take back and the caller
        // is told so. An earlier contour that still has points is not touched.
        if (poly == nullptr || poly->count() == 0)
            return false;
        poly->removePoint(poly->count() - 1);
        return true;
    }
    bool clearContour() override { return ++clears, true; }
    FieldMeasuring::RemoteButtonDescriptions buttonDescriptions() override { return {}; }
    int deviceKind() override { return FieldMeasuring::kNoDevice; }

    // Held by reference, so the model must outlive this state. A test that replaces the fixture's
    // model has to end the old state first.
    MsrDataModel& m_model;
    std::vector<Ulv::Vec3> points;
    int contours = 0;
    int layers = 0;
    int clears = 0;
};

// Sets up a measurement, a view and a panel, and replaces message boxes, wizard, deviation table
// and phone action with hooks that record their calls. The members outlive the states, which are
// locals of the test bodies.
class SurveyModeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A real box would wait for a click and stop the run. The hook notes the title, from the
        // group box where there is one, and returns the answer the test has chosen.
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            boxes.push_back(box.msgGroup ? box.msgGroup->title() : box.windowTitle());
            return answer;
        });
    }
    // The hook is global and captures this fixture, so leaving it installed would let a later box
    // call into a destroyed object.
    void TearDown() override { Kit::MsgBox::setExecHook({}); }

    // The hooks of a wizard that is accepted with the standard model and record.
    SurveyModeHooks acceptingHooks(bool withTargets = true)
    {
        SurveyModeHooks hooks;
        hooks.chooseReference = [this, withTargets](Tqn::Ipc::ServiceProxies*, const SurveyOptions&, QWidget*) {
            // Counting the runs lets a test tell a start that was refused before the wizard from
            // one that was cancelled in it.
            ++wizardRuns;
            SurveyReferenceChoice choice;
            // Model and record are made anew on each run, because the choice hands them over to
            // the survey.
            choice.reference = std::make_unique<MsrDataModel>(u"TQ-0102", 0, false);
            choice.survey = surveyRecord(withTargets);
            return std::optional<SurveyReferenceChoice>(std::move(choice));
        };
        hooks.showDeviations = [this](const TqnSD::MsrOutputTable& table, const QString& name) {
            // The table is only lent for the call, so the name and the row count are copied out
            // here.
            shownTables.push_back(QString::fromUtf16(table.objectName()));
            exportNames.push_back(name);
            lastRows = static_cast<int32_t>(table.rows().size());
        };
        hooks.phoneAction = [this](SurveyPhoneCommand c) { phoneCommands.push_back(c); };
        return hooks;
    }

    std::unique_ptr<SurveyMeasurementState> start(SurveyOptions options, int phase, SurveyModeHooks hooks)
    {
        // The survey mode is created together with the state, so its wizard and its refusals
        // happen in this line, before the inner state exists.
        auto state = std::make_unique<SurveyMeasurementState>(
            m.get(), &view, nullptr, nullptr, &panel, options, phase, std::move(hooks));
        auto inner = std::make_unique<InnerState>(*m);
        // The raw pointer is taken before ownership moves into the state. It stays valid only as
        // long as the returned state lives.
        innerState = inner.get();
        state->setWrapped(std::move(inner));
        return state;
    }

    std::unique_ptr<MsrDataModel> m = measurement();
    FieldDrawing::DrawingFrame view;
    FieldModes::SurveyPromptPanel panel;
    InnerState* innerState = nullptr;
    int answer = Kit::MsgBox::Yes;
    std::vector<QString> boxes;
    int wizardRuns = 0;
    std::vector<QString> shownTables;
    std::vector<QString> exportNames;
    // -1 means that no table has been shown yet, which 0 could not say, as a table may be empty.
    int32_t lastRows = -1;
    std::vector<SurveyPhoneCommand> phoneCommands;
};

TEST_F(SurveyModeFixture, AStartThatIsRefusedLeavesNothingBehind)
{
    struct Row {
        const char* name;
        bool singlePlane;
        bool referenceLayer;
        int answer;
        bool wizardAccepts;
        const char* error;
        int wizardRuns;
    };
    // The rows follow the order of the checks: the projection and the question about layers stop
    // the start with 0 wizard runs, and only the last row gets as far as the wizard.
    const Row rows[] = {
        { "single plane", true, false, Kit::MsgBox::Yes, true, "invalid projection", 0 },
        { "No to removing layers", false, true, Kit::MsgBox::No, true, "user aborted", 0 },
        { "wizard cancelled", false, false, Kit::MsgBox::Yes, false, "user aborted", 1 },
    };
    for (const Row& r : rows) {
        // A fresh model for each row keeps a layer or a projection set by one case out of the
        // next.
        m = measurement();
        m->setSinglePlane(r.singlePlane);
        if (r.referenceLayer)
            m->layers().addLayer(u"Reference");
        answer = r.answer;
        wizardRuns = 0;
        boxes.clear();
        SurveyModeHooks hooks = acceptingHooks();
        if (!r.wizardAccepts)
            hooks.chooseReference = [this](Tqn::Ipc::ServiceProxies*, const SurveyOptions&, QWidget*) {
                ++wizardRuns;
                return std::optional<SurveyReferenceChoice>();
            };
        try {
            // The mode is built directly, without a state around it. When a constructor throws,
            // the object's destructor does not run, so the constructor itself has to leave the
            // view and the measurement as they were.
            SurveyMode mode(m.get(), nullptr, nullptr, &view, &panel, SurveyOptions::all(), 0, hooks);
            ADD_FAILURE() << r.name << ": started";
        }
        catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), r.error) << r.name;
        }
        EXPECT_EQ(wizardRuns, r.wizardRuns) << r.name;
        // An overlay left behind would call into a mode that no longer exists at the next repaint.
        EXPECT_FALSE(view.m_overlay) << r.name;
        EXPECT_EQ(m->survey(), nullptr) << r.name;
    }
    // The single-plane box and the question were shown.
    m = measurement();
    m->setSinglePlane(true);
    boxes.clear();
    EXPECT_THROW(SurveyMode(m.get(), nullptr, nullptr, &view, &panel, SurveyOptions::all(), 0, acceptingHooks()),
        std::runtime_error);
    // Comparing the whole list also shows that no second box, such as the question about layers,
    // followed the first.
    EXPECT_EQ(boxes, std::vector<QString> { "Invalid projection" });
}

TEST_F(SurveyModeFixture, ReferencePointsGiveTheMotionBackAndTargetsLandInTheMeasurement)
{
    auto state = start(SurveyOptions::all(), 0, acceptingHooks());
    SurveyMode& mode = state->surveyMode();
    ASSERT_TRUE(view.m_overlay);
    EXPECT_EQ(mode.panelPrompt(), "Measure reference points (1 / 4).");
    EXPECT_TRUE(panel.measureMethodComboBox->isVisibleTo(&panel));
    // Standard, circle centre and offset compensation, as SurveyOptions::all() offers every
    // method.
    EXPECT_EQ(panel.measureMethodComboBox->count(), 3);

    // Reference points stay in the survey; the measurement gains none.
    for (size_t i = 0; i < kReference.size(); ++i)
        EXPECT_FALSE(state->addPoint(onSite(kReference[i]), FieldMeasuring::kMeasuredPoint, {}));
    // The false returned by addPoint() does not mean that the point was lost: the survey kept it
    // and did not pass it on. The refused fifth point below gives false too, so the result alone
    // cannot tell the two apart.
    EXPECT_TRUE(innerState->points.empty());
    ASSERT_TRUE(mode.fit().has_value());
    // The readings were computed from the nominal points themselves, so only rounding is left
    // over.
    EXPECT_LT(mode.fit()->deviation, 1e-6);
    EXPECT_TRUE(mode.fit()->transformation.fuzzyEquals(siteMotion(), 1e-6));
    EXPECT_TRUE(mode.panelPrompt().startsWith("Mismatch: ")) << mode.panelPrompt().toStdString();
    EXPECT_TRUE(mode.phonePrompt().endsWith("\nPress 'Accept' on the Tracelon to complete referencing."));
    EXPECT_EQ(panel.promptButton->text(), "Accept");
    EXPECT_TRUE(panel.redoButton->isVisibleTo(&panel));
    // A fifth point is refused.
    EXPECT_FALSE(state->addPoint(onSite(kReference[0]), FieldMeasuring::kMeasuredPoint, {}));

    // The details list the reference deviations.
    mode.onDetailsButtonClicked();
    EXPECT_EQ(shownTables, std::vector<QString> { "Reference Point Deviations" });
    // One row more than the four reference points.
    EXPECT_EQ(lastRows, 5);

    // Redo starts the set again.
    mode.onRedoButtonClicked();
    EXPECT_EQ(mode.panelPrompt(), "Measure reference points (1 / 4).");
    // Redo must drop the fit with the points; otherwise Accept could still use the motion of the
    // discarded set.
    EXPECT_FALSE(mode.fit().has_value());
    for (const Tqn::Point3D& p : kReference)
        state->addPoint(onSite(p), FieldMeasuring::kMeasuredPoint, {});

    // Accept: the measurement is referenced and the targets follow.
    mode.onDoneButtonClicked();
    // The same Done button accepts the reference in phase 0 and lists the deviations in phase 1,
    // so the phase has to change here.
    EXPECT_EQ(mode.phase(), 1);
    EXPECT_TRUE(TqnSD::surveyIsReferenced(m->userTransformation()));
    EXPECT_EQ(mode.panelPrompt(), "Measure target point 1 / 2.");
    for (const TqnSD::MsrSurveyTarget& t : kTargets)
        EXPECT_TRUE(state->addPoint(onSite(t.point), FieldMeasuring::kMeasuredPoint, {}));
    // From now on addPoint() returns true and hands the point to the inner state as well, unlike
    // in the reference phase.
    EXPECT_EQ(innerState->points.size(), 2u);
    EXPECT_EQ(mode.panelPrompt(), "All target points measured. Press 'Next' to list deviations.");
    EXPECT_FALSE(state->addPoint(onSite(kTargets[0].point), FieldMeasuring::kMeasuredPoint, {}));
    // The third point exceeds the two targets and must not reach the measurement either.
    EXPECT_EQ(innerState->points.size(), 2u);

    // The deviations: the design points found again.
    const std::vector<Tqn::Point3D> d
        = TqnSD::surveyTargetDeviations(mode.measuredPoints(), m->userTransformation(), kTargets);
    // The size is asserted first, because the loop below would pass without a single check on an
    // empty list.
    ASSERT_EQ(d.size(), 2u);
    for (const Tqn::Point3D& e : d)
        EXPECT_LT(std::hypot(e.x, e.y, e.z), 1e-6);
    mode.onDoneButtonClicked();
    EXPECT_EQ(shownTables.back(), "Target Point Deviations");
    EXPECT_EQ(exportNames.back(), TqnSD::surveyExportName(*m, true));
}

TEST_F(SurveyModeFixture, ReferenceOnlyStartEndsWithAcceptAndKeepsPhaseZero)
{
    auto state = start(SurveyOptions::referenceOnly(), 0, acceptingHooks(false));
    SurveyMode& mode = state->surveyMode();
    int done = 0;
    QObject::connect(&mode, &SurveyMode::doneButtonClicked, [&] { ++done; });
    for (const Tqn::Point3D& p : kReference)
        state->addPoint(onSite(p), FieldMeasuring::kMeasuredPoint, {});
    // The press goes through the panel's signal, not through a direct call, so the connection
    // between panel and mode is tested too.
    emit panel.promptButtonClicked();
    EXPECT_EQ(done, 1);
    // With no target phase to follow, one press both stores the transformation and reports the
    // end, and the phase stays at 0.
    EXPECT_EQ(mode.phase(), 0);
    EXPECT_TRUE(TqnSD::surveyIsReferenced(m->userTransformation()));
}

TEST_F(SurveyModeFixture, EveryReferenceMethodGivesTheSiteMotionBack)
{
    struct Row {
        const char* name;
        std::shared_ptr<TqnSD::MsrReferenceMethod> method;
        std::vector<Tqn::Point3D> points;
    };
    const std::vector<Tqn::Point3D> three { { 0, 0, 0 }, { 1000, 50, 10 }, { 100, 900, -20 } };
    const std::vector<Tqn::Point3D> two { { 100, 200, 0 }, { 600, 250, 80 } };
    // Each row measures the very points its method is defined by. Two points alone leave a turn
    // about the line through them open; the last row can still match because the site motion turns
    // about z only and keeps the vertical.
    const Row rows[] = {
        { "four points", std::make_shared<TqnSD::MsrRefBestFit>(kReference), kReference },
        { "3-2-1", std::make_shared<TqnSD::MsrRefConnect321>(three), three },
        { "two points and inclinometer", std::make_shared<TqnSD::MsrRefInclino>(two[0], two[1]), two },
    };
    for (const Row& r : rows) {
        // The state of the previous row ended with the loop body, so nothing points at the old
        // model when it is replaced.
        m = measurement();
        SurveyModeHooks hooks = acceptingHooks(false);
        hooks.chooseReference = [&r](Tqn::Ipc::ServiceProxies*, const SurveyOptions&, QWidget*) {
            SurveyReferenceChoice choice;
            choice.reference = std::make_unique<MsrDataModel>(u"TQ-0103", 0, false);
            choice.survey = std::make_unique<TqnSD::MsrSurvey>();
            // The record gets a copy of its own, so the survey can own and destroy its method
            // without touching the row.
            choice.survey->method = r.method->clone();
            return std::optional<SurveyReferenceChoice>(std::move(choice));
        };
        auto state = start(SurveyOptions::referenceOnly(), 0, std::move(hooks));
        SurveyMode& mode = state->surveyMode();
        EXPECT_EQ(mode.panelPrompt(), QString("Measure reference points (1 / %1).").arg(r.points.size())) << r.name;
        for (const Tqn::Point3D& p : r.points)
            state->addPoint(onSite(p), FieldMeasuring::kMeasuredPoint, {});
        ASSERT_TRUE(mode.fit().has_value()) << r.name;
        EXPECT_LT(mode.fit()->deviation, 1e-6) << r.name;
        EXPECT_TRUE(mode.fit()->transformation.fuzzyEquals(siteMotion(), 1e-6)) << r.name;
        mode.acceptReference();
        // All twelve entries of the 3 by 4 matrix are compared, the turn and the shift.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR(m->userTransformation().m[i][j], Tqn::toTrf3(siteMotion()).m[i][j], 1e-6) << r.name;
        // A failed set: the same point four times.
        mode.onRedoButtonClicked();
        // The point is repeated as often as the method asks, which is 4, 3 or 2 times. Coinciding
        // points fix no direction.
        for (size_t i = 0; i < r.points.size(); ++i)
            state->addPoint(Ulv::Vec3(5, 5, 5), FieldMeasuring::kMeasuredPoint, {});
        // The checks run only for a method that finds no fit in such a set; one that still returns
        // a fit is not judged here.
        if (!mode.fit()) {
            EXPECT_EQ(mode.panelPrompt(), "Reference failed.\nPress remote button 4 to remove last point.") << r.name;
            EXPECT_TRUE(state->undo());
            // Undo takes back the last point alone, so the operator can correct the set without
            // measuring all of it again.
            EXPECT_EQ(mode.measuredPoints().size(), r.points.size() - 1) << r.name;
        }
    }
}

TEST_F(SurveyModeFixture, CircleCentreLocksTheMethodUntilTheCircleIsComplete)
{
    auto state = start(SurveyOptions::all(), 0, acceptingHooks());
    SurveyMode& mode = state->surveyMode();
    panel.measureMethodComboBox->setCurrentIndex(1);
    // Asserted, because every later step depends on the circle method having been chosen through
    // the combo box.
    ASSERT_EQ(mode.measureMethod(), SurveyMode::kCircleCenter);
    EXPECT_EQ(mode.panelPrompt(), "Measure reference points (1 / 4). Circle point 1 / 3");

    // Three points round the first reference point, radius 20.
    const Ulv::Vec3 c = onSite(kReference[0]);
    // The offsets (20, 0), (0, 20) and (-20, 0) lie on one circle about c at constant z. A circle
    // point that is only being held returns true; the third returns false, as it turns into a
    // reference point.
    EXPECT_TRUE(state->addPoint(Ulv::Vec3(c.x + 20, c.y, c.z), FieldMeasuring::kMeasuredPoint, {}));
    EXPECT_TRUE(state->addPoint(Ulv::Vec3(c.x, c.y + 20, c.z), FieldMeasuring::kMeasuredPoint, {}));
    // A change of method with half a circle held would leave points that the new method could not
    // use.
    EXPECT_FALSE(panel.measureMethodComboBox->isEnabled());
    EXPECT_EQ(mode.panelPrompt(), "Measure reference points (1 / 4). Circle point 3 / 3");

    // Undo with a circle point held takes that one back only.
    EXPECT_TRUE(state->undo());
    EXPECT_EQ(state->methodPoints().size(), 1u);
    // No reference point has been counted so far, since the circle gives one only with its third
    // point.
    EXPECT_TRUE(mode.measuredPoints().empty());
    EXPECT_TRUE(state->addPoint(Ulv::Vec3(c.x, c.y + 20, c.z), FieldMeasuring::kMeasuredPoint, {}));

    EXPECT_FALSE(state->addPoint(Ulv::Vec3(c.x - 20, c.y, c.z), FieldMeasuring::kMeasuredPoint, {}));
    // Three readings became one reference point, the centre; asserted because the next two lines
    // read element 0.
    ASSERT_EQ(mode.measuredPoints().size(), 1u);
    EXPECT_NEAR(mode.measuredPoints()[0].x, c.x, 1e-9);
    EXPECT_NEAR(mode.measuredPoints()[0].y, c.y, 1e-9);
    EXPECT_TRUE(panel.measureMethodComboBox->isEnabled());
    EXPECT_EQ(mode.methodPointCount(), 0);

    // Collinear points give nothing and drop the circle.
    state->addPoint(Ulv::Vec3(0, 0, 0), FieldMeasuring::kMeasuredPoint, {});
    // The points 0, 1 and 2 on the x axis have no circle through them. The held points are
    // dropped, and the one reference point already found stays.
    state->addPoint(Ulv::Vec3(1, 0, 0), FieldMeasuring::kMeasuredPoint, {});
    EXPECT_FALSE(state->addPoint(Ulv::Vec3(2, 0, 0), FieldMeasuring::kMeasuredPoint, {}));
    EXPECT_TRUE(state->methodPoints().empty());
    EXPECT_EQ(mode.measuredPoints().size(), 1u);

    // Clear drops a circle in progress and frees the method again.
    state->addPoint(Ulv::Vec3(0, 0, 0), FieldMeasuring::kMeasuredPoint, {});
    EXPECT_TRUE(state->clearContour());
    EXPECT_TRUE(state->methodPoints().empty());
    // If the lock outlived the cleared circle, the operator could not choose another method any
    // more.
    EXPECT_TRUE(panel.measureMethodComboBox->isEnabled());

    // The remote start of continuous mode is refused.
    EXPECT_FALSE(state->startContinuous());
}

TEST_F(SurveyModeFixture, MethodIndexFollowsTheOfferedMethods)
{
    SurveyOptions noCircle = SurveyOptions::all();
    noCircle.circleCenter = false;
    auto state = start(noCircle, 0, acceptingHooks());
    SurveyMode& mode = state->surveyMode();
    // With one method left out, the index in the combo box no longer equals the method constant:
    // index 1 now stands for offset compensation.
    EXPECT_EQ(panel.measureMethodComboBox->count(), 2);
    // Index 5 is past the end and gives the last method offered. It follows the row for index 0,
    // so a call that was simply ignored would leave kStandard and fail.
    const std::pair<int, int> rows[] = { { 1, SurveyMode::kOffsetCompensation }, { 0, SurveyMode::kStandard },
        { 5, SurveyMode::kOffsetCompensation } };
    for (const auto& [index, method] : rows) {
        mode.onMeasureMethodChanged(index);
        EXPECT_EQ(mode.measureMethod(), method) << index;
    }
    EXPECT_EQ(mode.panelPrompt(), "Measure reference points (1 / 4). Plane point 1 / 3");
}

TEST_F(SurveyModeFixture, AReferencedMeasurementGoesStraightToTheTargets)
{
    // A record together with a user transformation is what makes the start skip the wizard and the
    // reference phase.
    m->setSurveyData(surveyRecord());
    m->setUserTransformation(Tqn::toTrf3(siteMotion()));
    TqnSD::MsrLayer& layer = *m->layers().addLayer(u"1");
    // The point needs a contour to go into, so the contour is opened before addPoint().
    m->newPoly(layer, false);
    m->addPoint(onSite(kTargets[0].point), layer);
    auto state = start(SurveyOptions::all(), 0, acceptingHooks());
    SurveyMode& mode = state->surveyMode();
    EXPECT_EQ(wizardRuns, 0);
    EXPECT_EQ(mode.phase(), 1);
    // The point already in the measurement counts as the first target, so the survey resumes at 2
    // / 2 and does not ask for it again.
    EXPECT_EQ(mode.measuredPoints().size(), 1u);
    EXPECT_EQ(mode.panelPrompt(), "Measure target point 2 / 2.");

    // Undo of a target takes it from the survey and from the measurement.
    EXPECT_TRUE(state->undo());
    EXPECT_TRUE(mode.measuredPoints().empty());
    EXPECT_EQ(mode.panelPrompt(), "Measure target point 1 / 2.");
    EXPECT_TRUE(state->newContour());
    // In the target phase a new contour is passed on to the inner state.
    EXPECT_EQ(innerState->contours, 1);
}

TEST_F(SurveyModeFixture, TargetPointsCommandDefinesTargetsFirst)
{
    // Phase 0 would refuse this projection; a start in phase 1, straight at the targets, accepts
    // it.
    m->setSinglePlane(true);
    auto state = start(SurveyOptions::none(), 1, acceptingHooks());
    SurveyMode& mode = state->surveyMode();
    ASSERT_NE(m->survey(), nullptr);
    EXPECT_EQ(mode.panelPrompt(), "Select target point 1.");
    EXPECT_EQ(mode.phonePrompt(), "Select target points on the Tracelon.");
    EXPECT_EQ(panel.promptButton->text(), "Done");
    // Nothing is measured, no contour started, before the targets are chosen.
    EXPECT_FALSE(state->addPoint(Ulv::Vec3(1, 2, 3), FieldMeasuring::kMeasuredPoint, {}));
    // The inner state would answer true, so this false shows that the survey held the call back.
    EXPECT_FALSE(state->newContour());
    EXPECT_FALSE(state->undo());
    // Done closes the selection although no target was picked. With zero targets there is nothing
    // left to measure, so the prompt goes straight to the report.
    mode.onDoneButtonClicked();
    EXPECT_TRUE(mode.targetsDefined());
    EXPECT_EQ(mode.panelPrompt(), "All target points measured. Press 'Report' to list deviations.");
    EXPECT_EQ(panel.promptButton->text(), "Report");
}

TEST_F(SurveyModeFixture, ThePainterLeavesTheViewWithTheMode)
{
    {
        auto state = start(SurveyOptions::all(), 0, acceptingHooks());
        ASSERT_TRUE(view.m_overlay);
        QImage image(400, 300, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        // The overlay is called directly with a painter on an image, so the test needs no window
        // and no paint event.
        view.m_overlay(&p);
        // Painting has to be finished before the pixels are read.
        p.end();
        // One pixel in blue or magenta is enough. The position is left open, so a change of scale
        // or layout does not break the test.
        bool blue = false;
        for (int y = 0; y < image.height() && !blue; ++y)
            for (int x = 0; x < image.width() && !blue; ++x)
                blue = image.pixelColor(x, y) == QColor(Qt::blue) || image.pixelColor(x, y) == QColor(Qt::magenta);
        EXPECT_TRUE(blue);
    }
    // The state has ended with its block while the view lives on, so the overlay has to be gone by
    // now.
    EXPECT_FALSE(view.m_overlay);

    // A view that goes first is simply not touched.
    auto other = std::make_unique<FieldDrawing::DrawingFrame>();
    auto mode = std::make_unique<SurveyMode>(
        m.get(), nullptr, nullptr, other.get(), nullptr, SurveyOptions::all(), 1, acceptingHooks());
    // The usual order is turned round: the view dies first, and the mode must notice that before
    // it tries to remove its overlay. The null panel shows that a mode also runs without one.
    other.reset();
    mode.reset();
}

// Replaces the Bluetooth connection with a local socket pair: the test writes to pair[0] as the
// phone, and the thread reads from pair[1] as it would from a real link.
class PhoneLink : public SurveyModeFixture {
protected:
    void SetUp() override
    {
        SurveyModeFixture::SetUp();
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
        // The thread takes over pair[1]; the fixture closes only pair[0].
        thread = std::make_unique<Kit::BluetoothReadWriteThread>(pair[1]);
    }
    void TearDown() override
    {
        // The thread ends before the phone's end is closed, so it does not see a connection lost
        // during the teardown.
        thread.reset();
        ::close(pair[0]);
        SurveyModeFixture::TearDown();
    }
    void send(const std::string& text)
    {
        // The stream has no message boundaries of its own, so each text is framed the way the
        // receiving thread expects it.
        const std::string frame = Kit::frameMessage(text);
        size_t done = 0;
        // write() may take only part of a long frame, such as the one with 60000 bytes, so the
        // rest is sent in further rounds. The assertion leaves the loop if a write fails.
        while (done < frame.size()) {
            const ssize_t n = ::write(pair[0], frame.data() + done, frame.size() - done);
            ASSERT_GT(n, 0);
            done += size_t(n);
        }
    }
    int pair[2] = { -1, -1 };
    std::unique_ptr<Kit::BluetoothReadWriteThread> thread;
};

TEST_F(PhoneLink, OnlyExactCommandsFromTheSurveyLinkAct)
{
    auto state = start(SurveyOptions::all(), 0, acceptingHooks());
    SurveyMode& mode = state->surveyMode();
    mode.onBluetoothConnectionChanged(thread.get());
    ASSERT_NE(mode.link(), nullptr);

    // Commands must match exactly: a line break, a capital, a leading space or a repeated word is
    // enough to drop one. The length 7 is given for the last text, as the string would otherwise
    // end at its zero byte.
    const std::string dropped[] = { "record\n", "Record", " record", "record record", "", "unknown",
        std::string(60000, 'r'), std::string("rec\0ord", 7) };
    for (const std::string& text : dropped)
        send(text);
    // The valid commands follow on the same stream, so they also show that the dropped texts
    // neither closed the link nor upset its framing.
    send("record");
    send("undo");
    send("new contour");
    send("new layer");
    ASSERT_TRUE(QTest::qWaitFor([&] { return phoneCommands.size() >= 4; }, 5000));
    // Texts arrive in the order they were sent, so a dropped one that acted after all would stand
    // in front of these four and make the lists differ.
    EXPECT_EQ(phoneCommands,
        (std::vector<SurveyPhoneCommand> { SurveyPhoneCommand::Record, SurveyPhoneCommand::Undo,
            SurveyPhoneCommand::NewContour, SurveyPhoneCommand::NewLayer }));

    // A call that did not come from the link does nothing.
    mode.onBluetoothDataReceived("record");
    // Gives a queued action the chance to run before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(phoneCommands.size(), 4u);

    // Once the link is gone, and once the survey ended, its texts reach nothing.
    mode.onBluetoothConnectionChanged(nullptr);
    EXPECT_EQ(mode.link(), nullptr);
    send("record");
    // The thread belongs to the fixture and outlives the survey, so a text can still arrive after
    // the state and its mode are destroyed.
    state.reset();
    send("record");
    // There is no event to wait for when nothing should happen, so the loop just gives late
    // deliveries several rounds to show up.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(phoneCommands.size(), 4u);
}

TEST_F(PhoneLink, TheLinkCarriesThePromptAndTheNextTarget)
{
    m->setSurveyData(surveyRecord());
    // Record and transformation together lead straight to the target phase, so the link gets a
    // target prompt first.
    m->setUserTransformation(Tqn::toTrf3(siteMotion()));
    auto state = start(SurveyOptions::all(), 0, acceptingHooks());
    SurveyMode& mode = state->surveyMode();
    mode.onBluetoothConnectionChanged(thread.get());
    ASSERT_NE(mode.link(), nullptr);
    EXPECT_EQ(mode.phonePrompt(), "Measure target point 1 / 2.");
    // The mode must enable the link itself once it is connected; the test does nothing for it.
    EXPECT_TRUE(mode.link()->isEnabled());
    for (const TqnSD::MsrSurveyTarget& t : kTargets)
        state->addPoint(onSite(t.point), FieldMeasuring::kMeasuredPoint, {});
    EXPECT_EQ(mode.phonePrompt(), "Press 'Next' on the Tracelon to save deviations.");
    // The number of line breaks plus one is the number of lines: with both targets measured, the
    // text for the phone must have at least two.
    EXPECT_EQ(mode.link()->deviations().count(QLatin1Char('\n')) + 1 >= 2, true);
}

} // namespace survey_mode_test
} // namespace
