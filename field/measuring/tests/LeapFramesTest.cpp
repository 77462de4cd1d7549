// The two leap pages with a measuring run of a device host in the test: the points state they
// swap into the controller, the verdict opened from the timer once, what a leap stores, and that
// every way out gives the measurement's state back.

#include "measuring/ConnectLeapFrame.h"
#include "measuring/DefaultMeasurementState.h"
#include "measuring/ExternalDevicesController.h"
#include "measuring/LeapResultDlg.h"
#include "measuring/NewLeapFrame.h"

#include "MeasuringTestSupport.h"
#include "core/FieldWindow.h"
#include "kit/LineEdit.h"
#include "kit/Utf16.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/Leap.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <functional>
#include <memory>

namespace {
namespace leap_frames_test {

using namespace std::chrono_literals;

using FieldMeasuring::DefaultMeasurementState;
using FieldMeasuring::ExternalDevicesController;
using FieldMeasuring::LeapResultDlg;
using MeasuringTest::Beep;
using Ulv::Trf3;
using Ulv::Vec3;

// Runs both leap pages against a real controller and model, with the window and the verdict dialog
// replaced. A page's activate() puts its own points state in place of the DefaultMeasurementState,
// and measure() feeds points to whatever state is current. The fourth point schedules the verdict,
// which needs the event loop, so a test sets m_answer first, measures, and then calls
// awaitVerdict(). The answer decides whether the leap or connection is stored, the points are
// cleared, or the page closes.
const Beep kConfirm0 { MeasuringTest::kConfirmBeep, 0 };
const Beep kError0 { MeasuringTest::kErrorBeep, 0 };

// Spread over a room: no other order of them fits.
const std::vector<Vec3> kRefs { { 0, 0, 0 }, { 1500, 200, 50 }, { 400, 1300, -80 }, { 1100, 900, 600 } };

// The move of the device between two set-ups: turns of 0.4 and 0.05 radians and a shift of (820,
// -310, 25). The matrix part is a pure rotation, so distances between points survive, and its
// inverse is what a connection has to store.
Trf3 baseMove()
{
    const double a = 0.4, b = 0.05;
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    // About z by a, then about x by b, then shifted.
    return Trf3(ca, -sa * cb, sa * sb, 820.0, sa, ca * cb, -ca * sb, -310.0, 0, sb, cb, 25.0);
}

// Stands in for the main window and records the pages it is asked to show. initialised starts as
// true, so finding false proves that a page was shown without being initialised again.
class Window : public QWidget, public FieldCore::FieldWindow {
public:
    void showPage(int page, bool initialise) override
    {
        shown.push_back(page);
        initialised = initialise;
        m_page = page;
    }
    int currentPage() const override { return m_page; }
    void onModelChanged() override { }
    void updateEditButtons() override { ++editUpdates; }

    std::vector<int> shown;
    bool initialised = true;
    int editUpdates = 0;
    int m_page = 0;
};

constexpr int kLeapPage = 30;

class LeapPages : public MeasuringTest::Run {
protected:
    void SetUp() override
    {
        MeasuringTest::Run::SetUp();
        m_controller = std::make_unique<ExternalDevicesController>(nullptr, services(), &m_model);
        (void)m_controller->setState(std::make_unique<DefaultMeasurementState>(&m_model, &m_view, services(), true));
        for (auto* f : std::initializer_list<FieldMeasuring::LeapPointsFrame*> { &m_newLeap, &m_connect }) {
            f->setServiceProxies(services());
            // Replaces the modal dialog. The run is counted and the message and button state are
            // copied before m_answer is called, so an answer can use m_dialogRuns - 1 as its index
            // and a test can check the texts after the dialog is gone. Without an answer the
            // dialog counts as cancelled.
            f->setDialogRunner([this](LeapResultDlg& d) {
                ++m_dialogRuns;
                m_lastMessage = d.msgLabel->text();
                m_actionEnabled = d.actionButton->isEnabled();
                return m_answer ? m_answer(d) : int(LeapResultDlg::Cancel);
            });
        }
        m_connect.setDevice({ [] { return std::make_shared<TqnSD::MsrCalib>(); }, [] { return 0; }, {}, {} });
        m_window.pushPage(kLeapPage);
        m_window.resize(640, 540);
        m_window.show();
        (void)beeps();
    }
    void TearDown() override
    {
        m_newLeap.hide();
        m_connect.hide();
        m_window.hide();
        // The controller and its states refer to the model and the services, so they go before the
        // base class tears down.
        m_controller.reset();
        MeasuringTest::Run::TearDown();
    }

    // Looked up on each call because the pages exchange the state; a reference kept across
    // activate() or a closing page could point to a state that is gone.
    FieldMeasuring::MeasurementState& state() { return *m_controller->currentState(); }
    // Finds nothing while a page's points state stands in for the measurement's own.
    bool measurementStateIsCurrent() { return m_controller->findState<DefaultMeasurementState>() != nullptr; }
    void measure(const std::vector<Vec3>& points)
    {
        // A true result means that the point was handled, not that it was stored: a fifth point
        // also returns true and gives an error beep.
        for (const Vec3& p : points)
            EXPECT_TRUE(state().addPoint(p, 0, {}));
    }
    // The verdict runs from the timer: pump until it has run once more.
    void awaitVerdict(int runs)
    {
        // runs is the total since m_dialogRuns was last reset, not a number of further dialogs.
        // The pass over the event queue afterwards handles what is still waiting behind the
        // verdict.
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return m_dialogRuns >= runs; }, 10s));
        QCoreApplication::processEvents();
    }
    void startNewLeap()
    {
        ASSERT_TRUE(m_newLeap.activate(&m_model, m_controller.get(), &m_window));
        m_newLeap.show();
    }
    // A stored leap of kRefs named Leap1.
    void defineLeap()
    {
        startNewLeap();
        m_answer = [](LeapResultDlg&) { return int(LeapResultDlg::Action); };
        measure(kRefs);
        awaitVerdict(1);
        m_newLeap.hide();
        ASSERT_EQ(m_model.leapDefs().count(), 1);
        // The finished leap has gone back to the page pushed in SetUp, so the page is pushed again
        // for the test that follows. The dialog count and the beeps start afresh as well.
        m_window.pushPage(kLeapPage);
        m_dialogRuns = 0;
        (void)beeps();
    }

    std::unique_ptr<ExternalDevicesController> m_controller;
    Window m_window;
    // Both pages are declared after the window, so they are destroyed before the window they were
    // built on.
    FieldMeasuring::NewLeapFrame m_newLeap { &m_window };
    FieldMeasuring::ConnectLeapFrame m_connect { &m_window };
    std::function<int(LeapResultDlg&)> m_answer;
    int m_dialogRuns = 0;
    QString m_lastMessage;
    bool m_actionEnabled = false;
};

TEST_F(LeapPages, NewLeapStoresTheNamedPointsAndGivesTheMeasurementsStateBack)
{
    startNewLeap();
    EXPECT_FALSE(measurementStateIsCurrent());
    EXPECT_EQ(m_newLeap.leapNameEdit->text(), "Leap1");
    EXPECT_EQ(m_newLeap.promptLabel->text(), "Measure the first point.");
    m_answer = [](LeapResultDlg& d) {
        EXPECT_EQ(d.actionButton->text(), "Create");
        EXPECT_FALSE(d.lineEdit->isHidden());
        // Replaces the proposed Leap1, so the stored name has to come from the dialog's edit
        // field.
        d.lineEdit->setText(QStringLiteral("Corner"));
        return int(LeapResultDlg::Action);
    };
    measure(kRefs);
    EXPECT_EQ(m_newLeap.promptLabel->text(), "All points measured.");
    awaitVerdict(1);
    EXPECT_EQ(m_lastMessage, "Leap has been approved.");
    ASSERT_EQ(m_model.leapDefs().count(), 1);
    const TqnSD::MsrLeapDef& def = m_model.leapDefs()[0];
    EXPECT_EQ(Kit::fromUtf16(def.objectName()), "Corner");
    ASSERT_EQ(def.count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(def.getPnt(i).distance(kRefs[static_cast<size_t>(i)]), 1e-9);
    EXPECT_TRUE(def.isPointSet());
    EXPECT_TRUE(measurementStateIsCurrent());
    EXPECT_TRUE(m_newLeap.isClosed());
    EXPECT_EQ(m_window.shown, (std::vector<int> { kLeapPage }));
    EXPECT_FALSE(m_window.initialised);
    // Four beeps for four points: the verdict and the storing add none of their own.
    EXPECT_EQ(beeps(), (std::vector<Beep> { kConfirm0, kConfirm0, kConfirm0, kConfirm0 }));
}

TEST_F(LeapPages, AFifthPointAContinuousStartAndUndoWithoutPointsEachGiveOneErrorBeepAndOneDialog)
{
    startNewLeap();
    EXPECT_FALSE(state().undo());
    EXPECT_FALSE(state().startContinuous());
    EXPECT_FALSE(state().newContour());
    // All three calls return false because no point has been measured, and each gives its own
    // error beep.
    EXPECT_EQ(beeps(), (std::vector<Beep> { kError0, kError0, kError0 }));
    m_answer = [this](LeapResultDlg&) {
        // The dialog is open: another point is refused and no second dialog opens.
        EXPECT_TRUE(state().addPoint(Vec3(5, 5, 5), 0, {}));
        return int(LeapResultDlg::Cancel);
    };
    measure(kRefs);
    // A fifth point while the verdict waits for its timer.
    EXPECT_TRUE(state().addPoint(Vec3(9, 9, 9), 0, {}));
    awaitVerdict(1);
    // No second verdict waits behind the first.
    EXPECT_FALSE(m_newLeap.verdictPending());
    EXPECT_EQ(m_dialogRuns, 1);
    // The first error beep belongs to the fifth point sent before the event loop ran, the second
    // to the point sent while the dialog was open.
    EXPECT_EQ(beeps(), (std::vector<Beep> { kConfirm0, kConfirm0, kConfirm0, kConfirm0, kError0, kError0 }));
    // Cancel stored nothing and gave the state back.
    EXPECT_EQ(m_model.leapDefs().count(), 0);
    EXPECT_TRUE(measurementStateIsCurrent());
}

TEST_F(LeapPages, UndoWhileTheVerdictShowsClosesItAndAFourthPointAsksAgain)
{
    startNewLeap();
    // Acts as an undo from the device while the dialog is open. The dialog then ends with
    // NoChoice, which neither stores nor cancels: three points remain and the page waits for the
    // fourth.
    m_answer = [this](LeapResultDlg&) {
        EXPECT_TRUE(state().undo());
        return int(LeapResultDlg::NoChoice);
    };
    measure(kRefs);
    awaitVerdict(1);
    EXPECT_EQ(m_newLeap.points().size(), 3U);
    EXPECT_FALSE(m_newLeap.isClosed());
    EXPECT_EQ(m_newLeap.promptLabel->text(), "Measure point 4/4");
    m_answer = [](LeapResultDlg&) { return int(LeapResultDlg::Restart); };
    // One point completes the set again and brings the second verdict. Restart drops the points
    // but keeps the page's state in the controller, so it takes the Cancel click to give the
    // measurement's state back.
    measure({ kRefs[3] });
    awaitVerdict(2);
    EXPECT_TRUE(m_newLeap.points().empty());
    EXPECT_FALSE(measurementStateIsCurrent());
    m_newLeap.cancelButton->click();
    EXPECT_TRUE(measurementStateIsCurrent());
}

TEST_F(LeapPages, RefusedNamesBringTheDialogBackAndACaseVariantIsAccepted)
{
    defineLeap();
    KitTest::BoxRecorder boxes { [](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); } };
    startNewLeap();
    EXPECT_EQ(m_newLeap.leapNameEdit->text(), "Leap2");
    const QStringList names { "   ", "Leap1", "leap1" };
    m_answer = [&](LeapResultDlg& d) {
        // Run 1 enters blanks, run 2 the name already taken and run 3 leap1. The first two bring
        // up a message box and then the dialog again, so a single measured set leads to three
        // runs. Names are compared with regard to case, which lets leap1 stand beside Leap1.
        d.lineEdit->setText(names[m_dialogRuns - 1]);
        return int(LeapResultDlg::Action);
    };
    std::vector<Vec3> moved;
    for (const Vec3& p : kRefs)
        moved.push_back(Vec3(p.x + 3000, p.y, p.z));
    measure(moved);
    awaitVerdict(3);
    ASSERT_EQ(boxes.boxes.size(), 2U);
    EXPECT_EQ(boxes.boxes[0].title, "No name specified");
    EXPECT_EQ(boxes.boxes[1].title, "Leap already exists");
    ASSERT_EQ(m_model.leapDefs().count(), 2);
    EXPECT_EQ(Kit::fromUtf16(m_model.leapDefs()[1].objectName()), "leap1");
}

TEST_F(LeapPages, GeometryWarningsDoNotBlockCreate)
{
    startNewLeap();
    m_answer = [](LeapResultDlg& d) {
        EXPECT_TRUE(d.actionButton->isEnabled());
        return int(LeapResultDlg::Action);
    };
    // A flat square with sides of 1000 and diagonals of about 1414: turned by a corner it fits
    // itself, so distances cannot tell its points apart. That brings a warning but still leaves
    // Create enabled.
    measure({ Vec3(0, 0, 0), Vec3(1000, 0, 0), Vec3(1000, 1000, 0), Vec3(0, 1000, 0) });
    awaitVerdict(1);
    EXPECT_TRUE(m_lastMessage.startsWith("The points are too regular."));
    EXPECT_EQ(m_model.leapDefs().count(), 1);
}

TEST_F(LeapPages, OnlyOnePageSwapsTheStateAtATime)
{
    defineLeap();
    startNewLeap();
    // The running page itself cannot swap twice either.
    EXPECT_FALSE(m_newLeap.activate(&m_model, m_controller.get(), &m_window));
    EXPECT_FALSE(m_connect.activate(&m_model, 0, m_controller.get(), &m_window));
    m_newLeap.cancelButton->click();
    // Possible only now, after Cancel has given the state back; the 0 is the index of the leap to
    // connect to.
    EXPECT_TRUE(m_connect.activate(&m_model, 0, m_controller.get(), &m_window));
    m_connect.cancelButton->click();
    EXPECT_TRUE(measurementStateIsCurrent());
}

TEST_F(LeapPages, AReplacedMeasurementTakesThePagesStateAndTheStateAlongSafely)
{
    startNewLeap();
    measure({ kRefs[0] });
    // The controller goes with its chain, the page's state among it.
    m_controller.reset();
    EXPECT_FALSE(m_newLeap.holdsState() && m_newLeap.isClosed());
    m_newLeap.cancelButton->click();
    EXPECT_TRUE(m_newLeap.isClosed());
    EXPECT_FALSE(m_newLeap.holdsState());
}

// order lists which reference point is measured at each step: with 2, 0, 3, 1 the first reading is
// kRefs[2]. The page has to find the assignment itself.
struct ConnectRow {
    const char* name;
    std::vector<int> order;
    double error; // mm added to the z of the third point measured
};

class ConnectLeap : public LeapPages, public ::testing::WithParamInterface<ConnectRow> { };

TEST_P(ConnectLeap, MapsEveryLaterPointIntoTheFirstSetUp)
{
    defineLeap();
    ASSERT_TRUE(m_connect.activate(&m_model, 0, m_controller.get(), &m_window));
    m_connect.show();
    EXPECT_EQ(m_connect.promptLabel->text(), "Measure point 1/4");
    EXPECT_EQ(m_connect.nameEdit->text(), "Leap1");
    m_answer = [](LeapResultDlg& d) {
        EXPECT_EQ(d.actionButton->text(), "Connect");
        EXPECT_TRUE(d.lineEdit->isHidden());
        return int(LeapResultDlg::Action);
    };
    const Trf3 move = baseMove();
    std::vector<Vec3> seen;
    for (int i : GetParam().order)
        seen.push_back(move * kRefs[static_cast<size_t>(i)]);
    // Shifts the third reading after the move, so it no longer matches the stored leap exactly;
    // with an error of 0 nothing changes.
    seen[2].z += GetParam().error;
    measure(seen);
    awaitVerdict(1);
    ASSERT_TRUE(m_actionEnabled);
    ASSERT_EQ(m_model.leapConnections().count(), 1);
    EXPECT_TRUE(measurementStateIsCurrent());
    EXPECT_TRUE(m_connect.isClosed());

    if (!(GetParam().error > 0.0)) {
        EXPECT_EQ(m_lastMessage, "Mismatch distance: 0.00 mm");
        Trf3 inverse;
        ASSERT_TRUE(move.invert(inverse));
        Trf3 stored;
        ASSERT_TRUE(m_model.leapConnections()[0].transformation(stored));
        // The rotation is held to 1e-9 and the shift to 1e-6, since tiny errors in the rotation
        // are multiplied by coordinates of a thousand and more when they reach the shift.
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(stored.m[r][c], inverse.m[r][c], 1e-9);
            EXPECT_NEAR(stored.m[r][3], inverse.m[r][3], 1e-6);
        }
        // A point measured afterwards lands where it was in the first set-up.
        const Vec3 later(700, 450, 120);
        // move * later is what the device reads after the move. deviceToModel() applies the stored
        // connection and has to lead back to (700, 450, 120).
        EXPECT_LT(m_model.deviceToModel(move * later).distance(later), 1e-6);
    }
    else {
        // Takes the third word of the message, as 0.00 in "Mismatch distance: 0.00 mm". The fit
        // spreads the 2 mm over four points, so the shown value is expected above 0.5 but no
        // higher than 2.0, and Connect stays enabled.
        const QString shown = m_lastMessage.section(' ', 2, 2);
        EXPECT_GT(shown.toDouble(), 0.5) << m_lastMessage.toStdString();
        EXPECT_LE(shown.toDouble(), 2.0) << m_lastMessage.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ConnectLeap,
    ::testing::Values(ConnectRow { "SameOrder", { 0, 1, 2, 3 }, 0.0 }, ConnectRow { "OtherOrder", { 2, 0, 3, 1 }, 0.0 },
        ConnectRow { "TwoMillimetresOff", { 0, 1, 2, 3 }, 2.0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(LeapPages, CoincidingPointsCannotBeConnectedAndCancelStoresNothing)
{
    defineLeap();
    ASSERT_TRUE(m_connect.activate(&m_model, 0, m_controller.get(), &m_window));
    m_connect.show();
    m_answer = [](LeapResultDlg&) { return int(LeapResultDlg::Cancel); };
    // The second and third readings are the same point, so their distance is 0, which no pair in
    // kRefs has. No order of the points can fit, and Connect is disabled.
    measure({ kRefs[0], kRefs[1], kRefs[1], kRefs[3] });
    awaitVerdict(1);
    EXPECT_EQ(m_lastMessage, "Cannot calculate a leap position!");
    EXPECT_FALSE(m_actionEnabled);
    EXPECT_EQ(m_model.leapConnections().count(), 0);
    EXPECT_TRUE(measurementStateIsCurrent());
}

} // namespace leap_frames_test
} // namespace
