// The tube measuring state on a shown view without a device: a whole tube measured group by
// group with its prompts, groups that are no part, undo and clear, streaming and the remote
// buttons, the panel's changes as undo steps (also after the state is gone), the attribute
// move at start with its bounds, and Next against a master tube.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

#include "TubeFixtures.h"
#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"
#include "kit/MsgBox.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrOutputTable.h"
#include "measuring/MeasurePanels.h"
#include "measuring/MeasureTubeSettingsDlg.h"
#include "modes/tube/TubeCheckFrame.h"
#include "modes/tube/TubeMeasurementState.h"
#include "modes/tube/TubeTableModel.h"

namespace {
namespace tube_measurement_state_test {

using FieldModes::TubeMeasurementState;
using namespace TubeTest;

Tube lTube()
{
    Tube t;
    t.corners = { Ulv::Vec3(0, 0, 0), Ulv::Vec3(300, 0, 0), Ulv::Vec3(300, 300, 0), Ulv::Vec3(300, 300, 300) };
    return t;
}

class TubeState : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        ASSERT_TRUE(m_dir.isValid());
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        withPen(m_model, m_tube.penRadius);
        m_view.setModel(&m_model);
        m_view.resize(400, 300);
        m_view.show();
        m_host.resize(300, 200);
        m_panel = new FieldMeasuring::MeasureTubePanel(&m_host);
        m_host.show();
    }
    void TearDown() override
    {
        Kit::MsgBox::setExecHook({});
        m_view.hide();
        FieldCore::resetProcessState();
        QSettings().clear();
    }
    std::unique_ptr<TubeMeasurementState> make()
    {
        auto state = std::make_unique<TubeMeasurementState>(&m_model, &m_view, nullptr, m_panel);
        TqnSD::MsrTubeModel& tube = FieldModes::tubeCheckData(m_model).measured;
        tube.offsetStart = 0.0;
        tube.offsetEnd = 0.0;
        return state;
    }
    void setRadiusAndBend(TubeMeasurementState& state)
    {
        m_panel->diameterEdit->setText(QStringLiteral("20"));
        state.on_statusPanel_tubeDiameterSet();
        m_panel->bendRadiusEdit->setText(QStringLiteral("50"));
        state.on_statusPanel_bendRadiusSet();
    }
    bool group(TubeMeasurementState& state, const std::vector<Ulv::Vec3>& points)
    {
        for (const Ulv::Vec3& p : points)
            if (!state.addPoint(p, FieldMeasuring::kMeasuredPoint, {}))
                return false;
        return state.newContour();
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < m_model.layers().count(); ++i)
            out.push_back(nameOf(m_model.layers()[i]).toStdString());
        return out;
    }
    QString prompt() const { return m_panel->promptLabel->text(); }
    int32_t sections() { return FieldModes::tubeCheckData(m_model).measured.sectionCount(); }

    QTemporaryDir m_dir;
    Tube m_tube = lTube();
    TqnSD::MsrDataModel m_model { u"TQ-0001", 0, false };
    FieldDrawing::DrawingFrame m_view;
    QWidget m_host;
    FieldMeasuring::MeasureTubePanel* m_panel = nullptr;
};

TEST_F(TubeState, AWholeTubeGroupByGroupWithItsPrompts)
{
    const auto state = make();
    ASSERT_EQ(m_model.layers().count(), 1);
    EXPECT_EQ(m_model.layers()[0].planeMode(), 6);
    EXPECT_EQ(prompt(), QStringLiteral("Measure tube start point."));
    setRadiusAndBend(*state);
    EXPECT_EQ(m_model.undoStack().count(), 2);
    ASSERT_TRUE(group(*state, { m_tube.corners[0] }));
    EXPECT_EQ(prompt(), QStringLiteral("Measure straight section 1."));
    ASSERT_TRUE(group(*state, ringPoints(m_tube, 0)));
    EXPECT_EQ(prompt(), QStringLiteral("Measure bend 1 or straight section 2."));
    // Measuring clears the history: the panel's steps are gone.
    EXPECT_EQ(m_model.undoStack().count(), 0);
    // Three points on the outside of the first bend (ball centres 61 mm from its centre).
    std::vector<Ulv::Vec3> bend;
    for (double degrees : { -60.0, -45.0, -30.0 }) {
        const double a = degrees * std::numbers::pi / 180.0;
        bend.emplace_back(250 + 61 * std::cos(a), 50 + 61 * std::sin(a), 0);
    }
    ASSERT_TRUE(group(*state, bend));
    EXPECT_EQ(prompt(), QStringLiteral("Measure straight section 2."));
    ASSERT_TRUE(group(*state, ringPoints(m_tube, 1)));
    EXPECT_EQ(prompt(), QStringLiteral("Measure bend 2 or straight section 3."));
    ASSERT_TRUE(group(*state, ringPoints(m_tube, 2)));
    ASSERT_TRUE(group(*state, { m_tube.corners[3] }));
    EXPECT_EQ(prompt(), QStringLiteral("Click 'Next' to proceed."));
    EXPECT_EQ(sections(), 3);
    EXPECT_EQ(names(),
        (std::vector<std::string> {
            "Tube start point", "Straight 1", "Bend 1", "Straight 2", "Bend 2", "Straight 3", "Tube end point", "8" }));
    // The measured bend with the forced common radius: the arc passes the measured points.
    EXPECT_NEAR(FieldModes::tubeCheckData(m_model).measured.sections[0].tangentEnd.x, 250.0, 0.05);
    // Next: no master, the check goes on; three output tables.
    EXPECT_TRUE(state->nextSection());
    state->prepareTubeCheck();
    EXPECT_EQ(m_model.outputTables().count(), 3);
    const Ulv::Trf3& a = FieldModes::tubeCheckData(m_model).alignment;
    Ulv::Vec3 origin(0, 0, 0);
    a.apply(origin);
    EXPECT_NEAR(origin.length(), 0.0, 1e-3);
}

TEST_F(TubeState, TheViewShowingOrHidingAsksForNewButtonsAndAHiddenPanelKeepsItsPrompt)
{
    const auto state = make();
    QSignalSpy buttons(state.get(), &TubeMeasurementState::updateButtons);
    m_view.hide();
    m_view.show();
    EXPECT_EQ(buttons.count(), 2);
    m_panel->hide();
    m_panel->promptLabel->setText(QStringLiteral("kept"));
    state->updatePrompt(true);
    EXPECT_EQ(prompt(), QStringLiteral("kept"));
    state->updatePrompt(false);
    EXPECT_EQ(prompt(), QStringLiteral("Measure tube start point."));
}

TEST_F(TubeState, LeavingMeasuringGivesTheViewItsDisplayBack)
{
    m_view.setDisplayFlags(false, false, true, false, true, true, true, false, false, false, false, false, false);
    const TqnSD::MsrDisplay2::Options before = m_view.display().options;
    {
        const auto state = make();
        EXPECT_TRUE(m_view.display().options.displayRawData);
        EXPECT_FALSE(m_view.display().options.displayDimensions);
        EXPECT_EQ(m_view.display().options.shownLeapDef, 0);
    }
    EXPECT_EQ(m_view.display().options.displayRawData, before.displayRawData);
    EXPECT_EQ(m_view.display().options.displayDimensions, before.displayDimensions);
    EXPECT_EQ(m_view.display().options.shownLeapDef, before.shownLeapDef);
}

// The arm takes a point wherever the tube lies, whatever the view looks at: a point the view would
// draw outside its area brings the measurement into view, a point inside keeps the zoom.
TEST_F(TubeState, APointTakenOutsideTheViewIsBroughtIntoViewAndOneInsideKeepsTheZoom)
{
    const auto state = make();
    const auto drawnAt = [this](const Ulv::Vec3& p) {
        Ulv::Vec3 at = p;
        m_view.display().composite().apply(at);
        return QPointF(at.x, at.y);
    };
    const auto inside = [&](const Ulv::Vec3& p) { return QRectF(m_view.rect()).contains(drawnAt(p)); };
    // The tube's start point, alone: the view has no extent to fit and centres it instead; it
    // stays in sight when its group is closed.
    const Ulv::Vec3 far(5000, -4000, 900);
    ASSERT_FALSE(inside(far));
    ASSERT_TRUE(state->addPoint(far, FieldMeasuring::kMeasuredPoint, {}));
    EXPECT_TRUE(inside(far));
    ASSERT_TRUE(state->newContour());
    EXPECT_TRUE(inside(far));

    // The templater zooms in on the point; the next one lands inside the view.
    m_view.display().wheelZoom(m_view.width() / 2, m_view.height() / 2, 40);
    const Ulv::Vec3 near = far + Ulv::Vec3(2, 1, 0);
    ASSERT_TRUE(inside(near));
    const QPointF before = drawnAt(far);
    ASSERT_TRUE(state->addPoint(near, FieldMeasuring::kMeasuredPoint, {}));
    EXPECT_EQ(drawnAt(far), before);

    const Ulv::Vec3 away = far + Ulv::Vec3(-3000, 2500, 0);
    ASSERT_FALSE(inside(away));
    ASSERT_TRUE(state->addPoint(away, FieldMeasuring::kMeasuredPoint, {}));
    EXPECT_TRUE(inside(away));
    EXPECT_TRUE(inside(far));
}

TEST_F(TubeState, ASinglePlaneMeasurementIsMeasuredInSpace)
{
    m_model.setSinglePlane(true);
    TqnSD::MsrLayer& first = addGroup(m_model, { Ulv::Vec3(1, 2, 3) });
    first.setPlaneMode(5);
    const auto state = make();
    for (int32_t i = 0; i < m_model.layers().count(); ++i)
        EXPECT_EQ(m_model.layers()[i].planeMode(), 6) << i;
    // The layer with its point stays; measuring goes on in a new one.
    EXPECT_EQ(m_model.layers().count(), 2);
    EXPECT_TRUE(m_model.singlePlane());
}

TEST_F(TubeState, ABendGroupBeforeAnyStraightStaysAnOrdinaryGroup)
{
    const auto state = make();
    ASSERT_TRUE(group(*state, { Ulv::Vec3(1, 2, 3), Ulv::Vec3(5, 2, 3), Ulv::Vec3(9, 2, 3) }));
    EXPECT_EQ(names(), (std::vector<std::string> { "1", "2" }));
    EXPECT_EQ(sections(), 0);
}

// A straight whose points do not lie on a tube of the typed diameter (none typed: 0) is not
// taken, and the templater is told why: the points stay the group being measured, no layer of
// their own follows, and once the diameter is typed closing the group takes them.
struct RefusedStraightRow {
    const char* name;
    const char* typed; // the diameter typed before measuring; none: the default 0
    const char* shown;
};

void PrintTo(const RefusedStraightRow& row, std::ostream* out)
{
    *out << row.name;
}

class RefusedStraight : public TubeState, public ::testing::WithParamInterface<RefusedStraightRow> { };

TEST_P(RefusedStraight, SaysWhyAndKeepsThePointsForTheNextClose)
{
    const RefusedStraightRow& row = GetParam();
    const auto state = make();
    if (row.typed) {
        m_panel->diameterEdit->setText(QLatin1String(row.typed));
        state->on_statusPanel_tubeDiameterSet();
    }
    ASSERT_TRUE(group(*state, { m_tube.corners[0] }));
    QStringList boxes;
    Kit::MsgBox::setExecHook([&boxes](Kit::MsgBox& box) {
        boxes << box.windowTitle() + QStringLiteral(" | ") + box.textLabel->text();
        return 0;
    });
    const std::vector<Ulv::Vec3> points = ringPoints(m_tube, 0);
    ASSERT_TRUE(group(*state, points));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0],
        QStringLiteral("Straight Section Not Taken | The %1 points measured for straight section 1 do not lie on a "
                       "tube of diameter %2 mm.\nType the tube's diameter and close the group again, or clear the "
                       "points and measure the straight section again.")
            .arg(points.size())
            .arg(QLatin1String(row.shown)));
    EXPECT_EQ(names(), (std::vector<std::string> { "Tube start point", "2" }));
    EXPECT_EQ(sections(), 0);
    EXPECT_EQ(prompt(), QStringLiteral("Measure straight section 1."));

    m_panel->diameterEdit->setText(QStringLiteral("20"));
    state->on_statusPanel_tubeDiameterSet();
    ASSERT_TRUE(state->newContour());
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(names(), (std::vector<std::string> { "Tube start point", "Straight 1", "3" }));
    EXPECT_EQ(sections(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedStraight,
    ::testing::Values(RefusedStraightRow { "NoDiameterTyped", nullptr, "0.0" },
        RefusedStraightRow { "AnotherDiameter", "60", "60.0" }),
    [](const ::testing::TestParamInfo<RefusedStraightRow>& row) { return std::string(row.param.name); });

TEST_F(TubeState, ReleasingTheSecondStraightRenumbersTheLaterParts)
{
    const auto state = make();
    setRadiusAndBend(*state);
    Tube t = m_tube;
    t.corners.push_back(Ulv::Vec3(600, 300, 300));
    for (size_t i = 0; i + 1 < t.corners.size(); ++i)
        ASSERT_TRUE(group(*state, ringPoints(t, i)));
    ASSERT_EQ(sections(), 4);
    // What undo does once the last point of "Straight 2" is gone.
    TqnSD::MsrLayer* second = FieldModes::findTubeLayer(m_model, 3, 1);
    ASSERT_NE(second, nullptr);
    state->tubeLayers().releaseTubeLayer(*second);
    EXPECT_EQ(sections(), 3);
    EXPECT_EQ(nameOf(*second).toStdString(), "");
    EXPECT_NE(FieldModes::findTubeLayer(m_model, 3, 2), nullptr); // the former Straight 4
    EXPECT_EQ(FieldModes::findTubeLayer(m_model, 3, 3), nullptr);
}

TEST_F(TubeState, UndoTakesTheLastPointAndReleasesItsLayer)
{
    const auto state = make();
    setRadiusAndBend(*state);
    ASSERT_TRUE(group(*state, ringPoints(m_tube, 0)));
    ASSERT_EQ(sections(), 1);
    // The empty measuring layer goes first, and the straight before it loses its role.
    EXPECT_TRUE(state->undo());
    EXPECT_EQ(sections(), 0);
    EXPECT_EQ(names(), (std::vector<std::string> { "" }));
    EXPECT_TRUE(state->undo());
    EXPECT_EQ(m_model.layers()[0].pointCount(false), 23);
    EXPECT_TRUE(state->clearContour());
    EXPECT_EQ(m_model.layers()[0].pointCount(false), 0);
}

TEST_F(TubeState, RemoteButtonsFollowStreamingAndTheView)
{
    const auto state = make();
    auto d = state->buttonDescriptions();
    EXPECT_TRUE(d[0].enabled);
    EXPECT_EQ(d[2].text, QStringLiteral("Stream on"));
    EXPECT_FALSE(d[2].enabled);
    EXPECT_FALSE(d[3].enabled);
    ASSERT_TRUE(state->addPoint(Ulv::Vec3(1, 1, 1), FieldMeasuring::kMeasuredPoint, {}));
    EXPECT_TRUE(state->buttonDescriptions()[3].enabled);
    EXPECT_TRUE(state->buttonDescriptions()[6].enabled);
    ASSERT_TRUE(state->startContinuous());
    d = state->buttonDescriptions();
    EXPECT_EQ(d[2].text, QStringLiteral("Stream off"));
    EXPECT_TRUE(d[2].enabled);
    EXPECT_FALSE(d[0].enabled);
    state->endContinuous();
    m_view.hide();
    for (const auto& entry : state->buttonDescriptions())
        EXPECT_FALSE(entry.enabled);
    EXPECT_FALSE(state->addPoint(Ulv::Vec3(1, 1, 1), FieldMeasuring::kMeasuredPoint, {}));
    EXPECT_EQ(state->deviceKind(), 3);
    EXPECT_FALSE(state->autoTrim());
    EXPECT_FALSE(state->newLayer());
}

TEST_F(TubeState, PanelChangesAreUndoStepsThatOutliveTheState)
{
    auto state = make();
    m_panel->diameterEdit->setText(QStringLiteral("20"));
    state->on_statusPanel_tubeDiameterSet();
    EXPECT_EQ(m_model.undoStack().count(), 1);
    // The same radius again, within 0.001 mm: no step.
    m_panel->diameterEdit->setText(QStringLiteral("20.001"));
    state->on_statusPanel_tubeDiameterSet();
    EXPECT_EQ(m_model.undoStack().count(), 1);
    m_panel->diameterEdit->setText(QStringLiteral("abc"));
    state->on_statusPanel_tubeDiameterSet();
    EXPECT_EQ(m_model.undoStack().count(), 1);
    m_panel->bendRadiusEdit->setText(QStringLiteral("40"));
    state->on_statusPanel_bendRadiusSet();
    EXPECT_EQ(m_model.undoStack().count(), 2);
    EXPECT_DOUBLE_EQ(FieldModes::tubeCheckData(m_model).measured.defaultBendRadius, 40.0);
    m_model.clearModified();
    state.reset();
    // The record of the bend radius swaps the layers and the modified state, without a state.
    EXPECT_TRUE(m_model.undoStack().undo());
    EXPECT_TRUE(m_model.isModified());
    EXPECT_TRUE(m_model.undoStack().redo());
    EXPECT_FALSE(m_model.isModified());
}

TEST_F(TubeState, TheAdvancedDialogDropsStraightsBeyondItsCount)
{
    const auto state = make();
    setRadiusAndBend(*state);
    for (size_t i = 0; i < 3; ++i)
        ASSERT_TRUE(group(*state, ringPoints(m_tube, i)));
    ASSERT_EQ(sections(), 3);
    state->setSettingsRunner([](FieldMeasuring::MeasureTubeSettingsDlg& dialog) {
        EXPECT_EQ(dialog.m_straights, 3);
        EXPECT_DOUBLE_EQ(dialog.m_diameter, 20.0);
        EXPECT_TRUE(dialog.m_singleRadiusMode);
        EXPECT_EQ(dialog.m_bends.size(), 2u);
        dialog.m_straights = 2;
        dialog.m_bends.resize(1);
        return 1;
    });
    state->on_statusPanel_advancedButtonClicked();
    EXPECT_EQ(sections(), 2);
    EXPECT_EQ(FieldModes::findTubeLayer(m_model, 3, 2), nullptr);
    EXPECT_EQ(m_model.undoStack().count(), 1);
}

void addAttribute(TqnSD::MsrDataModel& model, const char16_t* name, const QString& value)
{
    if (model.attrList() == nullptr)
        model.adoptAttrList(std::make_unique<TqnSD::MsrAttrList>(TqnSD::MsrAttrDefList()));
    (void)model.attrList()->appendAttrDef(TqnSD::MsrAttrDefString(name, false));
    (void)model.attrList()->set(name, reinterpret_cast<const char16_t*>(value.utf16()));
}

TEST_F(TubeState, AttributesFromTheFileAreBoundedByTheTube)
{
    // A skip text of a million characters and radii for far more bends than a tube has.
    addAttribute(m_model, u"tube radius", QStringLiteral("10"));
    addAttribute(m_model, u"tube skip bend", QString(1000000, QLatin1Char('1')));
    for (int i = 0; i < 50; ++i)
        addAttribute(m_model, reinterpret_cast<const char16_t*>(QStringLiteral("tube bend radius %1").arg(i).utf16()),
            i == 3 ? QStringLiteral("nan") : QStringLiteral("30"));
    const auto state = make();
    const TqnSD::MsrTubeCheckData& data = *m_model.tubeCheckData();
    EXPECT_DOUBLE_EQ(data.tubeRadius, 10.0);
    EXPECT_LE(data.measured.skipBends.size(), 1u);
    EXPECT_LE(data.measured.forcedRadii.size(), 1u);
    EXPECT_EQ(m_panel->diameterEdit->text(), QStringLiteral("20"));
}

TEST_F(TubeState, NextChecksTheSectionsAgainstTheMaster)
{
    const auto state = make();
    setRadiusAndBend(*state);
    std::vector<std::string> boxes;
    int answer = 0;
    Kit::MsgBox::setExecHook([&](Kit::MsgBox& box) {
        boxes.push_back(box.windowTitle().toStdString());
        return answer;
    });
    ASSERT_TRUE(group(*state, ringPoints(m_tube, 0)));
    EXPECT_FALSE(state->nextSection());
    ASSERT_TRUE(group(*state, ringPoints(m_tube, 1)));
    EXPECT_TRUE(state->nextSection());
    TqnSD::MsrTubeCheckData& data = FieldModes::tubeCheckData(m_model);
    data.master = data.measured;
    data.master.addSection(Ulv::Vec3(0, 0, 0), Ulv::Vec3(1, 1, 1));
    EXPECT_TRUE(state->nextSection());
    answer = 1;
    EXPECT_FALSE(state->nextSection());
    EXPECT_EQ(boxes,
        (std::vector<std::string> {
            "Insufficient sections", "Invalid number of sections", "Invalid number of sections" }));
    data.master.sections.resize(2);
    state->prepareTubeCheck();
    EXPECT_EQ(m_model.outputTables().count(), 7);
    // The same tube as master: the comparison maps it onto itself.
    Ulv::Vec3 p(12, 34, 56);
    data.comparison.apply(p);
    EXPECT_NEAR(p.distance(Ulv::Vec3(12, 34, 56)), 0.0, 1e-3);
}

// The open ends of a tube measured with the arm's pointer: the check page's straights are as long
// as the start and end points lie apart, trimmed only by the start and end offsets (-2.5 mm each
// for a new measurement), whatever the pointer's ball.
struct EndRow {
    const char* name;
    double penRadius;
    // Unset keeps the offsets a new measurement starts with.
    double offset;
    double first;
    double second;
};

class TubeEnds : public TubeState, public ::testing::WithParamInterface<EndRow> { };

TEST_P(TubeEnds, TheCheckPagesStraightsAreTheMeasuredLengthsLessTheOffsets)
{
    const EndRow& row = GetParam();
    Tube t;
    t.corners = { Ulv::Vec3(400, -300, -400), Ulv::Vec3(1000, -300, -400), Ulv::Vec3(1000, 100, -400) };
    t.bendRadius = 0.0;
    t.penRadius = row.penRadius;
    withPen(m_model, row.penRadius);
    auto state = std::make_unique<TubeMeasurementState>(&m_model, &m_view, nullptr, m_panel);
    TqnSD::MsrTubeCheckData& data = FieldModes::tubeCheckData(m_model);
    if (!Ulv::exactlyEqual(row.offset, TqnSD::kTubeUnset)) {
        data.measured.offsetStart = row.offset;
        data.measured.offsetEnd = row.offset;
    }
    m_panel->diameterEdit->setText(QStringLiteral("20"));
    state->on_statusPanel_tubeDiameterSet();
    ASSERT_DOUBLE_EQ(data.tubeRadius, 10.0);

    ASSERT_TRUE(group(*state, { t.corners[0] }));
    ASSERT_TRUE(group(*state, ringPoints(t, 0)));
    ASSERT_TRUE(group(*state, ringPoints(t, 1)));
    ASSERT_TRUE(group(*state, { t.corners[2] }));
    ASSERT_EQ(prompt(), QStringLiteral("Click 'Next' to proceed."));
    ASSERT_TRUE(state->nextSection());
    state->prepareTubeCheck();

    FieldModes::TubeCheckFrame check;
    check.resize(778, 508);
    check.show();
    check.setTubeCheckData(&data);
    check.updateComparison();
    check.showInspectPage();
    const auto* lra = dynamic_cast<const FieldModes::TubeTableModel*>(check.inspectBendsTable->model());
    ASSERT_NE(lra, nullptr);
    ASSERT_EQ(lra->layout(), FieldModes::TubeTableModel::TangentLra);
    ASSERT_EQ(lra->rowCount(), 2);
    EXPECT_NEAR(lra->text(0, 1, true).toDouble(), row.first, 0.05);
    EXPECT_NEAR(lra->text(1, 1, true).toDouble(), row.second, 0.05);
    EXPECT_EQ(lra->text(0, 1, false), QString::number(row.first, 'f', 1));
    EXPECT_EQ(lra->text(1, 1, false), QString::number(row.second, 'f', 1));
    check.setTubeCheckData(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, TubeEnds,
    testing::Values(EndRow { "TheArmsPointerWithTheOffsetsOfANewMeasurement", 5.0, TqnSD::kTubeUnset, 597.5, 397.5 },
        EndRow { "ASmallerBallWithTheSameOffsets", 2.0, TqnSD::kTubeUnset, 597.5, 397.5 },
        EndRow { "NoOffsets", 5.0, 0.0, 600.0, 400.0 }, EndRow { "OffsetsOutwards", 5.0, 1.5, 601.5, 401.5 }),
    [](const testing::TestParamInfo<EndRow>& row) { return std::string(row.param.name); });

// What the state prepares when measuring starts is no change; a run that measured nothing and
// typed nothing leaves a measurement that asks for no save, and one with a point or a typed value
// keeps its change, as does one changed before the run: a saved one's settings, a new one's
// information.
struct RunRow {
    const char* name;
    bool savedBefore; // the measurement was clean when measuring started
    std::function<void(TubeMeasurementState&, FieldMeasuring::MeasureTubePanel&)> run;
    bool measuredNothing;
    bool modifiedAfter;
    // What the measurement is before the run: its file on the device, its information.
    bool onDevice = false;
    const char16_t* user = nullptr;
};

void PrintTo(const RunRow& row, std::ostream* out)
{
    *out << row.name;
}

class TubeRuns : public TubeState, public testing::WithParamInterface<RunRow> { };

TEST_P(TubeRuns, CountAsChangedOnlyForWhatTheTemplaterDid)
{
    const RunRow& r = GetParam();
    m_model.setProject(u"Smith");
    m_model.setName(u"rail");
    // The information as the New page gives it, with what the row typed into it.
    TqnSD::MsrAttrDefList definitions;
    ASSERT_TRUE(definitions.append(TqnSD::MsrAttrDefString(u"User", false, true, false)));
    TqnSD::MsrAttrList information(definitions);
    if (r.user) {
        ASSERT_TRUE(information.set(u"User", r.user));
    }
    m_model.setAttrList(information);
    if (r.onDevice) {
        const QString file = m_dir.filePath(QStringLiteral("projects/new/Smith/rail.tqn8"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        ASSERT_TRUE(TqnSD::storeMsrDataModelFile(m_model, file).ok());
    }
    if (r.savedBefore)
        m_model.clearModified();
    else
        m_model.markChanged();
    const auto state = make();
    EXPECT_EQ(m_model.layers().count(), 1) << "the measuring layer";
    EXPECT_EQ(m_model.isModified(), !r.savedBefore);
    if (r.run)
        r.run(*state, *m_panel);
    EXPECT_EQ(state->measuredNothing(), r.measuredNothing);
    state->prepareTubeCheck();
    EXPECT_EQ(m_model.isModified(), r.modifiedAfter);
}

INSTANTIATE_TEST_SUITE_P(Runs, TubeRuns,
    testing::Values(RunRow { "SavedNothingDone", true, {}, true, false },
        RunRow { "NewNothingDone", false, {}, true, false },
        RunRow { "NewOnePoint", false,
            [](TubeMeasurementState& s, FieldMeasuring::MeasureTubePanel&) {
                (void)s.addPoint(Ulv::Vec3(1, 2, 3), FieldMeasuring::kMeasuredPoint, {});
            },
            false, true },
        RunRow { "SavedTypedDiameter", true,
            [](TubeMeasurementState& s, FieldMeasuring::MeasureTubePanel& panel) {
                panel.diameterEdit->setText(QStringLiteral("20"));
                s.on_statusPanel_tubeDiameterSet();
            },
            false, true },
        RunRow { "NewWithInformationTypedNothingDone", false, {}, true, true, false, u"Smith & Sons" },
        RunRow { "SavedChangedBeforeNothingDone", false, {}, true, true, true },
        RunRow { "SavedWithInformationNothingDone", true, {}, true, false, true, u"Smith & Sons" }),
    [](const testing::TestParamInfo<RunRow>& row) { return std::string(row.param.name); });

} // namespace tube_measurement_state_test
} // namespace
