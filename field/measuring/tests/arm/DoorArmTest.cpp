// The door module measured with the simulated arm's remote: known rectangles in front of the arm,
// the frame, hinge and lock points taken by button 1, the door processor's leaves and blanks, the
// approval questions, the saved ".tqno" read back and opened again. The arm goes on at each step
// only when the test lets it (a file it waits for).

#include "measuring/DoorDialogs.h"
#include "measuring/MsrDoorFrame.h"
#include "measuring/MsrDoorMsrWidget.h"

#include "client/Proxies.h"
#include "client/tests/RecordingHost.h"
#include "core/DeviceFolders.h"
#include "core/FieldWindow.h"
#include "core/ProcessState.h"
#include "kit/IndexDlg.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/TouchWidgets.h"
#include "kit/tests/KitHostSupport.h"
#include "kit/tests/KitTestSupport.h"
#include "library/FieldKeys.h"

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/LibDefs.h"
#include "measurement/tests/DoorMeasuring.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace door_arm_test {
using namespace ClientTest::Messages;

using namespace std::chrono_literals;
using FieldMeasuring::MsrDoorFrame;
using Ulv::Vec2;
using Ulv::Vec3;
namespace K = Field::Keys;

// The page number that Window reports until showPage stores another one.
constexpr int kDoorPage = 21;

// A minimal main window: it remembers the page it is asked to show and ignores model changes and
// button updates. The door frame gets it as parent, so it can be shown and laid out without the
// rest of the application.
class Window : public QWidget, public FieldCore::FieldWindow {
public:
    void showPage(int page, bool) override { m_page = page; }
    int currentPage() const override { return m_page; }
    void onModelChanged() override { }
    void updateEditButtons() override { }
    int m_page = kDoorPage;
};

// The door stands in front of the arm: u along y, v up along z, at x = 1000 mm.
Vec3 onDoor(const Vec2& p, double left)
{
    // The lower edge of the door lies at z = -600, so the point (0, 300) of a door with left =
    // -500 becomes (1000, -500, -300).
    return Vec3(1000.0, left + p.x, -600.0 + p.y);
}

// The frame points of a corner measurement in the widget's order: up the left jamb from the
// lower corner, the head's middle, down the right jamb to its lower corner (single door); a
// double door has three head points.
std::vector<Vec2> cornerOutline(double w, double h, bool dbl)
{
    // The left jamb is taken at quarters of the height, for h = 1300 at 0, 325, 650, 975 and 1300.
    // A corner appears once, as the end of its jamb, so a single door gives 5 + 1 + 5 = 11 points
    // and a double door 5 + 3 + 5 = 13. These are the counts the doors report as
    // requiredOpeningPoints.
    std::vector<Vec2> out { { 0, 0 }, { 0, h * 0.25 }, { 0, h * 0.5 }, { 0, h * 0.75 }, { 0, h } };
    if (dbl)
        out.insert(out.end(), { { w * 0.25, h }, { w * 0.5, h }, { w * 0.75, h } });
    else
        out.push_back({ w * 0.5, h });
    out.insert(out.end(), { { w, h }, { w, h * 0.75 }, { w, h * 0.5 }, { w, h * 0.25 }, { w, 0 } });
    return out;
}

std::string mm(const Vec3& p)
{
    // 17 significant digits bring a double back unchanged from text, so the script does not shift
    // a point by rounding.
    std::ostringstream s;
    s.precision(17);
    s << "mm " << p.x << ' ' << p.y << ' ' << p.z << '\n';
    return s.str();
}

// One remote step of the arm's script: a point and its button.
struct Step {
    Vec3 point;
    // Tests that leave the button out take a point with 1; the remote test also sends 4 and 2.
    int button = 1;
};

// The fixture ties the scripted arm to a door page. startArm comes first, because it brings up the
// host whose proxies buildFrame hands to the page and reads the pen radius for the expected sizes.
// Then come buildFrame, start, which begins the measuring, and play, which releases the scripted
// points one at a time.
class DoorArm : public KitTest::RealHost {
protected:
    void SetUp() override
    {
        KitTest::RealHost::SetUp();
        // The stored settings outlive a test, so they are cleared before and after it; otherwise
        // the door defaults of one test would show up in the next. The device folders point into
        // the temporary directory. Both lambdas capture this fixture and must not be called once
        // it is gone.
        QSettings().clear();
        FieldCore::setDeviceBaseFolders({ [this] { return m_folders.filePath(QStringLiteral("projects")); },
            [this] { return m_folders.filePath(QStringLiteral("settings")); } });
    }
    void TearDown() override
    {
        // The frame goes before the window. It is a child widget of the window and is owned by
        // m_frame as well, so deleting the window first would delete the frame and leave m_frame
        // to delete it a second time. It also holds a plain pointer to the proxies, so it has to
        // be gone before the base class takes the host down.
        m_frame.reset();
        m_window.reset();
        FieldCore::resetProcessState();
        QSettings().clear();
        KitTest::RealHost::TearDown();
    }

    // The arm is indexed once for the test's own start (so that the encoders report ready) and
    // once more by the index dialog of the measuring start, then plays the steps one by one.
    std::string script(const std::vector<Step>& steps, const char* status = "status 5 0\n") const
    {
        // The status line and the two index lines come first, then three lines for a step. Step 0
        // of the single door reads "await .../s0", "mm 1000 -500 -600", "button 1". The await
        // stands before the position, so the arm holds still until go(0) creates that file. With
        // no steps the script ends after the indexing.
        std::ostringstream s;
        s << status << "index 3\nreindex 3\n";
        for (std::size_t i = 0; i < steps.size(); ++i)
            s << "await " << file("s" + std::to_string(i)).string() << '\n'
              << mm(steps[i].point) << "button " << steps[i].button << '\n';
        return s.str();
    }
    // The temporary stream is closed at the end of the statement, so the file is on disk when go
    // returns.
    void go(std::size_t step) const { std::ofstream(file("s" + std::to_string(step))) << "go"; }

    // The assertions in here leave this function only. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE so that a failed start ends the test too.
    void startArm(const std::vector<Step>& steps, const char* status = "status 5 0\n")
    {
        ASSERT_NO_FATAL_FAILURE(startHost(script(steps, status)));
        // The arm plays once the host has reset it.
        ASSERT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::Reset));
        // The wait for ready encoders applies to the default status alone. A test that passes
        // another status wants encoders that do not get ready, and waiting here would fail it
        // after 20 seconds.
        if (std::string(status) == "status 5 0\n") {
            ASSERT_TRUE(ClientTest::pumpUntil([] { return Tqn::Ipc::requestBool(EncoderMsg::Initialised); }, 20s));
        }
        m_calibration = m_proxies->encoders->loadCalibration(true);
        ASSERT_TRUE(m_calibration);
        // The radius of the selected pen goes into the expected leaf sizes, because the arm
        // reports the pen's centre and the door surface lies one radius further out.
        const int32_t pen = Tqn::Ipc::requestInt(EncoderMsg::SelectedPen);
        m_penRadius = m_calibration->penList()[pen].rad();
    }

    // The page in a window, with the main window's four buttons.
    void buildFrame(bool dbl, int hinges, int locks, int situation)
    {
        // The settings have to be stored before newOpening below, since a new door starts with
        // these defaults. The floor offset is 10 for a single door and 0 for a double one, which
        // is why the expected leaf heights of the two tests differ by that amount.
        QSettings settings;
        settings.setValue(QLatin1String(K::kDoorType), dbl ? 1 : 0);
        settings.setValue(QLatin1String(K::kDoorSituation), situation);
        settings.setValue(QLatin1String(K::kDoorHingeQty), hinges);
        settings.setValue(QLatin1String(K::kDoorLockQty), locks);
        settings.setValue(QLatin1String(K::kDoorRevealAround), 3.0);
        settings.setValue(QLatin1String(K::kDoorFloorOffset), dbl ? 0.0 : 10.0);
        settings.setValue(QLatin1String(K::kDoorDblType), FieldMeasuring::kDoubleDoorSymmetrical);
        settings.setValue(QLatin1String(K::kDoorDblAstragal), 4.0);
        m_window = std::make_unique<Window>();
        m_window->resize(800, 600);
        m_frame = std::make_unique<MsrDoorFrame>(m_window.get());
        m_frame->resize(661, 560);
        // The window owns the four buttons as their parent; the members are plain pointers and are
        // not valid after m_window is reset.
        for (auto* b : { &m_start, &m_settings, &m_single, &m_double })
            *b = new QPushButton(m_window.get());
        // Auto-exclusive buttons with the same parent uncheck each other. The single button starts
        // checked even for a double door, whose kind comes from the stored kDoorType.
        for (QPushButton* b : { m_single, m_double }) {
            b->setCheckable(true);
            b->setAutoExclusive(true);
        }
        m_single->setChecked(true);
        m_frame->setServiceProxies(m_proxies.get());
        m_frame->setButtons(m_start, m_settings, m_single, m_double);
        m_frame->setWorkingModelSource([this] { return &m_model; });
        // Project and name decide where a save goes: these two give "Job/Front.tqno", the path the
        // tests look for.
        m_model.setProject(u"Job");
        m_model.setName(u"Front");
        m_window->show();
        // The opening is made last, when the proxies, buttons and working model are in place.
        ASSERT_TRUE(m_frame->newOpening(&m_model));
    }

    // Start, with the index dialog that closes once the arm passes its marks again.
    void start()
    {
        // The guard has to exist before the click, because the index dialog comes up inside
        // onStartClicked and the call does not return until it is closed. Tests whose start is
        // refused use this method as well.
        KitTest::IndexDialogGuard guard(60s);
        m_frame->onStartClicked();
    }

    // Plays the steps: after each, the condition of that step.
    void play(std::size_t from, std::size_t to, const std::function<bool(std::size_t)>& done)
    {
        // The range is half open: play(3, 4, ...) releases step 3 alone. A step is released after
        // the condition of the one before it has held, so the arm cannot run ahead of the page.
        // The step number in the message tells which point was not taken.
        for (std::size_t i = from; i < to; ++i) {
            go(i);
            ASSERT_TRUE(ClientTest::pumpUntil([&] { return done(i); }, 30s)) << "step " << i;
        }
    }

    int32_t framePoints() const
    {
        // The frame points form one polygon, the first object of layer 0. Before the first point
        // there may be no polygon, and that counts as zero points.
        const TqnSD::MsrPoly* poly = TqnSD::doorLayerObject(m_frame->opening()->model(), 0, 0);
        return poly != nullptr ? poly->count() : 0;
    }
    // Hinge and lock points are objects of their own in layers 3 and 5, so here the objects are
    // counted and not the points of a polygon.
    int32_t marks() const
    {
        const TqnSD::MsrDataModel& model = m_frame->opening()->model();
        return TqnSD::doorLayerObjectCount(model, 3) + TqnSD::doorLayerObjectCount(model, 5);
    }
    // The running total grows by one with each accepted point, whether it belongs to the frame, a
    // hinge or a lock. That lets play compare it with the step number plus one.
    int32_t measured() const { return framePoints() + marks(); }

    // Every frame, hinge and lock point of a door w x h with its left side at left.
    std::vector<Step> doorSteps(double w, double h, double left, bool dbl, const std::vector<Vec2>& hinges,
        const std::vector<Vec2>& locks) const
    {
        // The order is fixed, because the page asks for the frame first, then the hinges, then the
        // locks. A single door with two hinges and one lock has 11 + 2 + 1 = 14 steps, a double
        // door with four hinge points and no lock 13 + 4 = 17.
        std::vector<Step> steps;
        for (const Vec2& p : cornerOutline(w, h, dbl))
            steps.push_back({ onDoor(p, left) });
        for (const Vec2& p : hinges)
            steps.push_back({ onDoor(p, left) });
        for (const Vec2& p : locks)
            steps.push_back({ onDoor(p, left) });
        return steps;
    }

    QTemporaryDir m_folders;
    // The page gets the address of this model through its working model source, so it is declared
    // before m_frame and outlives it.
    TqnSD::MsrDataModel m_model { u"TQ-0001", 0, false };
    std::shared_ptr<TqnSD::MsrCalib> m_calibration;
    // Set by startArm, in millimetres like the points; it is zero until then.
    double m_penRadius = 0.0;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<MsrDoorFrame> m_frame;
    QPushButton* m_start = nullptr;
    QPushButton* m_settings = nullptr;
    QPushButton* m_single = nullptr;
    QPushButton* m_double = nullptr;
};

// ---------------------------------------------------------------- single doors, four situations

struct SituationRow {
    const char* name;
    // The number combines the other two columns as 2 * userPosition + hingeSide. Inside with
    // hinges on the right is 2 * 1 + 1 = 3.
    int situation; // 0 outside left, 1 outside right, 2 inside left, 3 inside right
    int hingeSide;
    int userPosition;
};

class SingleDoorSituations : public DoorArm, public testing::WithParamInterface<SituationRow> { };

constexpr double kSingleWidth = 900.0;
constexpr double kSingleHeight = 1300.0;
// With these sizes the door reaches from y = -500 to 400 and from z = -600 to 700 in front of the
// arm.
constexpr double kSingleLeft = -500.0;

TEST_P(SingleDoorSituations, MeasuredByTheRemoteGiveTheLeafOfTheRectangle)
{
    const SituationRow& row = GetParam();
    const bool right = row.hingeSide == 1;
    // Hinges and lock sit 30 mm inside opposite jambs. With hinges on the right they are at u =
    // 870 and the lock is at u = 30.
    const double hingeU = right ? kSingleWidth - 30 : 30;
    const double lockU = right ? 30 : kSingleWidth - 30;
    // The hinges are taken from the top down, then the one lock. The counts must match the two
    // hinges and one lock given to buildFrame, or the measuring would not end with the last step.
    const std::vector<Step> steps = doorSteps(
        kSingleWidth, kSingleHeight, kSingleLeft, false, { { hingeU, 1150 }, { hingeU, 200 } }, { { lockU, 650 } });
    ASSERT_NO_FATAL_FAILURE(startArm(steps));
    // The recorder is in place before the page is built, so a message box during building,
    // measuring or processing is noted and fails the check further down.
    KitTest::BoxRecorder boxes;
    ASSERT_NO_FATAL_FAILURE(buildFrame(false, 2, 1, row.situation));
    auto* door = dynamic_cast<TqnSD::OpeningInterior*>(m_frame->opening());
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->hingeSide(), row.hingeSide);
    EXPECT_EQ(door->userPosition(), row.userPosition);
    // European handing: the hinges' side.
    EXPECT_EQ(door->handing(), row.hingeSide);
    EXPECT_EQ(door->msrCorner(), 1);
    // Eleven is also the number of points cornerOutline gives for a single door, so the script and
    // the page agree on the length of the frame part.
    EXPECT_EQ(door->requiredOpeningPoints(), 11);
    // The double door's dialog would throw on a single door: it is never built for one.
    m_frame->setDialogRunner([](Kit::Dialog&) {
        ADD_FAILURE() << "a single door has no double-door dialog";
        return int(QDialog::Rejected);
    });

    start();
    // This has to be a fatal check: the condition given to play below also holds when nothing is
    // being measured, so play would run through without testing anything.
    ASSERT_TRUE(m_frame->measuringWidget()->isMeasuring());
    EXPECT_EQ(m_start->text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(m_frame->infoGroup->isEnabled());
    // A step is done when its point is counted or when measuring has ended, as the last point
    // starts the processing. A measuring that ends too early is not caught here but by the checks
    // of state and blank below.
    play(0, steps.size(),
        [&](std::size_t i) { return measured() == int32_t(i + 1) || !m_frame->measuringWidget()->isMeasuring(); });
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return !m_frame->measuringWidget()->isMeasuring(); }, 10s));
    // The text after the check is evaluated on failure only, so boxes[0] is not touched while the
    // list is empty.
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].title.toStdString();
    EXPECT_EQ(m_start->text(), QStringLiteral("Start"));

    // The processed leaf: the measured rectangle grown by the pen radius on every side, less the
    // reveals around and the floor offset.
    EXPECT_EQ(door->state(), 1);
    EXPECT_TRUE(door->isDoorApproved());
    ASSERT_NE(door->blank(), nullptr);
    const double r = m_penRadius;
    // Two side reveals of 3 take 6 from the width. With a pen radius of 5 the blank would be 900 +
    // 10 - 6 = 904 wide.
    EXPECT_NEAR(door->blank()->width, kSingleWidth + 2 * r - 6, 0.2);
    // The top reveal takes 3 and the floor offset 10 from the height. With a pen radius of 5 the
    // blank would be 1300 + 10 - 13 = 1297 high.
    EXPECT_NEAR(door->blank()->height, kSingleHeight + 2 * r - 3 - 10, 0.2);
    ASSERT_NE(door->blankMin(), nullptr);
    EXPECT_TRUE(door->storedPlaneTrf());
    // The fields show the points in the door plane: the lower-left corner at the pen's edge.
    EXPECT_NE(m_frame->measuringWidget()->frameFields()[0]->text(), QStringLiteral("--/--"));
    EXPECT_TRUE(m_frame->measuringWidget()->frameFields()[0]->isVisibleTo(m_frame.get()));
    // A single door uses the fields 0 to 10. Index 11 is the twelfth, which a double door with its
    // 13 points needs, and it has to stay hidden here.
    EXPECT_FALSE(m_frame->measuringWidget()->frameFields()[11]->isVisibleTo(m_frame.get()));

    // Saved into the project's folder of new measurements, read back equal.
    ASSERT_TRUE(m_frame->save());
    EXPECT_FALSE(door->isChanged());
    const QString path = FieldCore::newProjectsDir().filePath(QStringLiteral("Job/Front.tqno"));
    ASSERT_TRUE(QFileInfo::exists(path));
    std::unique_ptr<TqnSD::Opening> back = MsrDoorFrame::readOpeningFile(path);
    ASSERT_TRUE(back);
    {
        // The cast pointer belongs to back and is valid as long as back is.
        auto* read = dynamic_cast<TqnSD::OpeningInterior*>(back.get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->state(), door->state());
        EXPECT_EQ(read->hingeSide(), door->hingeSide());
        EXPECT_EQ(read->isDoorApproved(), door->isDoorApproved());
        ASSERT_NE(read->blank(), nullptr);
        EXPECT_EQ(read->blank()->compareTo(*door->blank()), 0);
        EXPECT_EQ(QString::fromUtf16(read->name().get()), QStringLiteral("Front"));
        for (int32_t layer : { 0, 3, 5 })
            EXPECT_EQ(
                TqnSD::doorLayerObjectCount(read->model(), layer), TqnSD::doorLayerObjectCount(door->model(), layer))
                << layer;
        // The points are compared one by one, since equal object counts alone would not show a
        // point that moved on its way through the file.
        for (int32_t k = 0; k < 11; ++k) {
            Vec3 a, b;
            ASSERT_TRUE(read->openingPoint(k, a) && door->openingPoint(k, b)) << k;
            EXPECT_LT(a.distance(b), 1e-9) << k;
        }
        // What was read writes the same bytes again (the names come from the file's place).
        ASSERT_TRUE(QDir(m_folders.path()).mkpath(QStringLiteral("a/Job")));
        ASSERT_TRUE(QDir(m_folders.path()).mkpath(QStringLiteral("b/Job")));
        const QString again = m_folders.filePath(QStringLiteral("a/Job/Front.tqno"));
        const QString twice = m_folders.filePath(QStringLiteral("b/Job/Front.tqno"));
        ASSERT_TRUE(TqnSD::writeDoorOpening(*back, again));
        // The second write starts from a fresh read of the first, so a value lost or altered in
        // either direction shows up as a difference in the bytes.
        std::unique_ptr<TqnSD::Opening> third = MsrDoorFrame::readOpeningFile(again);
        ASSERT_TRUE(third);
        ASSERT_TRUE(TqnSD::writeDoorOpening(*third, twice));
        QFile first(again), second(twice);
        ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
        EXPECT_EQ(first.readAll(), second.readAll());
    }

    // Reopened on a fresh page: the same door with its values.
    MsrDoorFrame reopened(m_window.get());
    reopened.setServiceProxies(m_proxies.get());
    reopened.setButtons(m_start, m_settings, m_single, m_double);
    // The working model starts without project and name. After activate it must hold "Job" and
    // "Front", taken from the opened file's place.
    TqnSD::MsrDataModel working(u"TQ-0001", 0, false);
    reopened.setWorkingModelSource([&] { return &working; });
    ASSERT_TRUE(reopened.activate(path));
    auto* opened = dynamic_cast<TqnSD::OpeningInterior*>(reopened.opening());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->hingeSide(), row.hingeSide);
    EXPECT_EQ(opened->state(), 1);
    EXPECT_FALSE(opened->isChanged());
    ASSERT_NE(opened->blank(), nullptr);
    EXPECT_NEAR(opened->blank()->width, door->blank()->width, 1e-9);
    EXPECT_EQ(QString::fromUtf16(working.name()), QStringLiteral("Front"));
    EXPECT_EQ(QString::fromUtf16(working.project()), QStringLiteral("Job"));
    // The situation number picks the name of the label that must be current: 2 gives
    // "sitPosInHngLeftLabel". The opened page has to work this out from the door in the file.
    EXPECT_EQ(reopened.situationGroup()->m_current->objectName(),
        QString::fromLatin1(std::array { "sitPosOutHngLeftLabel", "sitPosOutHngRightLabel", "sitPosInHngLeftLabel",
            "sitPosInHngRightLabel" }[std::size_t(row.situation)]));
    // The entry is shown with one decimal place, so the stored 3 reads "3.0".
    EXPECT_EQ(reopened.revealAroundEdit->text(), QStringLiteral("3.0"));
    EXPECT_EQ(reopened.hingeQtyCombo->currentText(), QStringLiteral("2"));
    EXPECT_EQ(
        reopened.measuringWidget()->frameFields()[3]->text(), m_frame->measuringWidget()->frameFields()[3]->text());
}

// The row's name becomes the end of the test's name, so it has to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Rows, SingleDoorSituations,
    testing::Values(SituationRow { "OutsideHingesLeft", 0, 0, 0 }, SituationRow { "OutsideHingesRight", 1, 1, 0 },
        SituationRow { "InsideHingesLeft", 2, 0, 1 }, SituationRow { "InsideHingesRight", 3, 1, 1 }),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- double door

TEST_F(DoorArm, ADoubleDoorIsSplitIntoItsTwoLeaves)
{
    constexpr double w = 1200, h = 1300, left = -650;
    // Each leaf has its hinges at its outer jamb, 20 mm in, at u = 20 and u = 1180. The left side
    // is taken from the top down before the right one.
    const std::vector<Step> steps
        = doorSteps(w, h, left, true, { { 20, 1150 }, { 20, 200 }, { w - 20, 1150 }, { w - 20, 200 } }, {});
    ASSERT_NO_FATAL_FAILURE(startArm(steps));
    KitTest::BoxRecorder boxes;
    // The two hinges count for one leaf, so the door asks for four hinge points. The one lock
    // passed here has no effect, as a double door asks for no lock points.
    ASSERT_NO_FATAL_FAILURE(buildFrame(true, 2, 1, 0));
    auto* door = dynamic_cast<TqnSD::OpeningInteriorDbl*>(m_frame->opening());
    ASSERT_NE(door, nullptr);
    // The stored defaults reach the new door.
    EXPECT_EQ(door->doubleType(), FieldMeasuring::kDoubleDoorSymmetrical);
    EXPECT_NEAR(door->astragal(), 4.0, 1e-9);
    EXPECT_EQ(door->requiredOpeningPoints(), 13);
    EXPECT_EQ(door->requiredHingePoints(), 4);
    EXPECT_EQ(door->requiredLockPoints(), 0);

    int dialogs = 0;
    // The runner takes the place of showing the dialog: it loads the opening's values, types the
    // astragal, clicks OK and returns the dialog's result. The count shows that the start asks
    // exactly once.
    m_frame->setDialogRunner([&](Kit::Dialog& d) {
        auto* dialog = dynamic_cast<FieldMeasuring::DoubleDoorSettingsDlg*>(&d);
        // A fatal assertion returns nothing and cannot be used in a lambda that returns int, so a
        // wrong dialog is recorded as a failure and then rejected by hand.
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return int(QDialog::Rejected);
        ++dialogs;
        dialog->loadOpening();
        EXPECT_EQ(dialog->doubleType(), FieldMeasuring::kDoubleDoorSymmetrical);
        dialog->astragalEdit->setText(QStringLiteral("4"));
        dialog->okButton->click();
        return dialog->result();
    });
    start();
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(m_frame->measuringWidget()->isMeasuring());
    play(0, steps.size(),
        [&](std::size_t i) { return measured() == int32_t(i + 1) || !m_frame->measuringWidget()->isMeasuring(); });
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return !m_frame->measuringWidget()->isMeasuring(); }, 10s));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(door->state(), 1);
    const double r = m_penRadius;
    // Both leaves have the same size because the door is symmetrical.
    for (bool active : { true, false }) {
        SCOPED_TRACE(active);
        const TqnSD::DoorLeaf& leaf = door->leaf(active);
        EXPECT_TRUE(leaf.approved);
        ASSERT_TRUE(leaf.blank);
        // The side reveals take 6 and the astragal 4 before the rest is halved. With a pen radius
        // of 5 that is (1200 + 10 - 6 - 4) / 2 = 600.
        EXPECT_NEAR(leaf.blank->width, (w + 2 * r - 6 - 4) / 2, 0.2);
        // Only the top reveal is taken off, because buildFrame sets the floor offset to 0 for a
        // double door.
        EXPECT_NEAR(leaf.blank->height, h + 2 * r - 3, 0.2);
    }
    ASSERT_TRUE(m_frame->save());
    std::unique_ptr<TqnSD::Opening> back
        = MsrDoorFrame::readOpeningFile(FieldCore::newProjectsDir().filePath(QStringLiteral("Job/Front.tqno")));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind(), TqnSD::OpeningKind::InteriorDbl);
}

// ---------------------------------------------------------------- approval questions

struct ApprovalRow {
    const char* name;
    // The button the recorder presses for the question, and the state the door must have
    // afterwards.
    int answer;
    int state;
};

class DoorApproval : public DoorArm, public testing::WithParamInterface<ApprovalRow> { };

TEST_P(DoorApproval, ALeafOutOfToleranceIsPutToTheTemplater)
{
    // No hinges and no locks keep the script to the 11 frame points, after which the door is
    // processed.
    const std::vector<Step> steps = doorSteps(kSingleWidth, kSingleHeight, kSingleLeft, false, {}, {});
    ASSERT_NO_FATAL_FAILURE(startArm(steps));
    ASSERT_NO_FATAL_FAILURE(buildFrame(false, 0, 0, 0));
    auto* door = dynamic_cast<TqnSD::OpeningInterior*>(m_frame->opening());
    ASSERT_NE(door, nullptr);
    // A suggested blank metres larger than the leaf is out of any tolerance.
    door->leaf(true).blankSuggestion.reset(new TqnSD::LibDefBlankDoor(u"Huge", 30000, 30000));
    KitTest::BoxRecorder boxes([&](Kit::MsgBox&) { return GetParam().answer; });
    start();
    play(0, steps.size(),
        [&](std::size_t i) { return measured() == int32_t(i + 1) || !m_frame->measuringWidget()->isMeasuring(); });
    // The question comes up after the last point, when processing is done, so the test waits for
    // the box before it looks at the door.
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return !boxes.boxes.empty(); }, 10s));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Door Tolerance (Active)"));
    EXPECT_EQ(door->state(), GetParam().state);
    // Neither answer approves the leaf: Yes keeps the result as it is, No drops it and the state
    // goes back to 0.
    EXPECT_FALSE(door->isDoorApproved());
    // Measured points stay whatever the answer.
    EXPECT_EQ(framePoints(), 11);
}

INSTANTIATE_TEST_SUITE_P(Rows, DoorApproval,
    testing::Values(ApprovalRow { "YesStoresTheResultUnapproved", Kit::MsgBox::Yes, 1 },
        ApprovalRow { "NoDropsTheResult", Kit::MsgBox::No, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- the widget with the remote

TEST_F(DoorArm, TheNextFieldBlinksAndTheRemoteTakesPointsBack)
{
    const Vec3 p0 = onDoor({ 0, 0 }, kSingleLeft);
    const Vec3 p1 = onDoor({ 0, 300 }, kSingleLeft);
    const Vec3 nearP1 = onDoor({ 0, 310 }, kSingleLeft);
    // Steps 0 and 1 are accepted and step 2 is refused as too close. Step 3 removes p1 with button
    // 4, step 4 tries button 2, and step 5 presses button 1 after the measuring was cancelled. The
    // number of frame points goes 1, 2, 2, 1, 1, 1.
    const std::vector<Step> steps { { p0 }, { p1 }, { nearP1 }, { nearP1, 4 }, { nearP1, 2 }, { p1, 1 } };
    ASSERT_NO_FATAL_FAILURE(startArm(steps));
    ASSERT_NO_FATAL_FAILURE(buildFrame(false, 2, 1, 0));
    start();
    FieldMeasuring::MsrDoorMsrWidget& widget = *m_frame->measuringWidget();
    ASSERT_TRUE(widget.isMeasuring());
    EXPECT_EQ(widget.blinkingField(), widget.frameFields()[0]);
    // It turns red within its period.
    EXPECT_TRUE(ClientTest::pumpUntil(
        [&] { return widget.frameFields()[0]->palette().color(QPalette::Base) == QColor(Qt::red); }, 5s));

    play(0, 2, [&](std::size_t i) { return framePoints() == int32_t(i + 1); });
    // Fields are filled in order, so after two points the one with index 2 is next.
    EXPECT_EQ(widget.blinkingField(), widget.frameFields()[2]);
    EXPECT_NE(widget.frameFields()[1]->text(), QStringLiteral("--/--"));

    // 10 mm from the last jamb point: refused with two error beeps.
    const std::size_t errorsBefore = m_board.played(2);
    go(2);
    EXPECT_TRUE(ClientTest::pumpUntil([&] { return m_board.played(2) >= errorsBefore + 2; }, 20s));
    // The condition never holds, so this runs the event loop for 300 ms. A point that was taken in
    // spite of the beeps would have time to arrive before the count is checked.
    ClientTest::pumpUntil([] { return false; }, 300ms);
    EXPECT_EQ(framePoints(), 2);

    // Button 4 takes the last point back; its field blinks again.
    play(3, 4, [&](std::size_t) { return framePoints() == 1; });
    EXPECT_EQ(widget.blinkingField(), widget.frameFields()[1]);
    EXPECT_EQ(widget.frameFields()[1]->text(), QStringLiteral("--/--"));
    // Button 2 only beeps.
    const std::size_t errorsNow = m_board.played(2);
    go(4);
    EXPECT_TRUE(ClientTest::pumpUntil([&] { return m_board.played(2) > errorsNow; }, 20s));
    EXPECT_EQ(framePoints(), 1);

    // Start again cancels: the remote goes back, a press does nothing now.
    m_frame->onStartClicked();
    EXPECT_FALSE(widget.isMeasuring());
    EXPECT_EQ(widget.blinkingField(), nullptr);
    EXPECT_TRUE(m_frame->infoGroup->isEnabled());
    go(5);
    // This gives the press time to come through; a remote that was still connected would raise the
    // count to 2.
    ClientTest::pumpUntil([] { return false; }, 1500ms);
    EXPECT_EQ(framePoints(), 1);
}

TEST_F(DoorArm, EncodersNotInitialisedRefuseTheStart)
{
    // Without steps the script ends after the indexing. The different status makes startArm skip
    // its wait for ready encoders.
    ASSERT_NO_FATAL_FAILURE(startArm({}, "status 4 0\n"));
    ASSERT_NO_FATAL_FAILURE(buildFrame(false, 2, 1, 0));
    KitTest::BoxRecorder boxes;
    start();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Encoders Failed"));
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Could not initialize encoders."));
    // A refused start must leave the page as it was, with the button reading Start and the
    // information group open for input.
    EXPECT_FALSE(m_frame->measuringWidget()->isMeasuring());
    EXPECT_EQ(m_start->text(), QStringLiteral("Start"));
    EXPECT_TRUE(m_frame->infoGroup->isEnabled());
}

// ---------------------------------------------------------------- the pen

TEST_F(DoorArm, AnIncompatiblePenIsRefusedAndTheDialogRunsAgain)
{
    ASSERT_NO_FATAL_FAILURE(startArm({}));
    // The device gets a pen that cannot touch a door frame.
    TqnSD::MsrCalib calibration(*m_calibration);
    calibration.penList().add(TqnSD::MsrPen(0, 80, 335, 0, 0, true, u"Probe B", true, TqnSD::MsrPen::Ipt));
    ASSERT_TRUE(m_proxies->encoders->storeCalibration(calibration));
    m_proxies->encoders->dropCachedCalibration();
    // The new pen was added at the end of the list, so its index is the count less one.
    const int32_t probe = calibration.penList().count() - 1;
    ASSERT_NO_FATAL_FAILURE(buildFrame(false, 2, 1, 0));

    std::vector<int> shownWith;
    // The first run of the dialog picks the pen that is refused, the second pen 0, which is
    // accepted.
    std::vector<int> choices { probe, 0 };
    m_frame->setDialogRunner([&](Kit::Dialog& d) {
        auto* dialog = dynamic_cast<FieldMeasuring::DoorSettingsDialog*>(&d);
        EXPECT_NE(dialog, nullptr);
        // A third run is rejected, so that a page which kept refusing could not show the dialog
        // forever.
        if (dialog == nullptr || shownWith.size() >= choices.size())
            return int(QDialog::Rejected);
        shownWith.push_back(dialog->penComboBox->currentIndex());
        EXPECT_EQ(dialog->penComboBox->count(), probe + 1);
        // The run has just been noted in shownWith, so its size less one is the number of this
        // run: 0 picks the probe, 1 picks pen 0.
        dialog->penComboBox->setCurrentIndex(choices[shownWith.size() - 1]);
        dialog->okButton->click();
        return dialog->result();
    });
    KitTest::BoxRecorder boxes;
    EXPECT_TRUE(m_frame->onSettingsClicked());
    ASSERT_EQ(shownWith.size(), 2u);
    // The second run is the same dialog with the refused pen still chosen.
    EXPECT_EQ(shownWith[1], probe);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Incompatible pen"));
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Pen 'Probe B' cannot be used to measure a door."));
    // The device ends up with the accepted pen and not with the refused one.
    EXPECT_EQ(Tqn::Ipc::requestInt(EncoderMsg::SelectedPen), 0);

    // Starting with the probe chosen offers to change it; Cancel starts nothing.
    ASSERT_TRUE(Tqn::Ipc::requestBoolWithInt(EncoderMsg::SelectPen, probe));
    // The answer 1 is the position of Cancel in the button list checked below.
    KitTest::BoxRecorder startBoxes([](Kit::MsgBox&) { return 1; });
    m_frame->onStartClicked();
    ASSERT_EQ(startBoxes.boxes.size(), 1u);
    EXPECT_EQ(startBoxes.boxes[0].title, QStringLiteral("Incompatible pen"));
    EXPECT_EQ(startBoxes.boxes[0].buttons, (QStringList { QStringLiteral("Change pen"), QStringLiteral("Cancel") }));
    EXPECT_FALSE(m_frame->measuringWidget()->isMeasuring());
}

// ---------------------------------------------------------------- the page's entries and files

TEST_F(DoorArm, AFreshPageOffersItsChoicesAndShowsAStoredCountItDoesNotOffer)
{
    ASSERT_NO_FATAL_FAILURE(startArm({}));
    // One hinge is stored on purpose, as the combo box does not offer that count.
    ASSERT_NO_FATAL_FAILURE(buildFrame(false, 1, 0, 0));
    EXPECT_EQ(m_frame->situationGroup()->m_current, m_frame->sitPosOutHngLeftLabel);
    EXPECT_TRUE(m_single->isChecked());
    QStringList hinges, locks;
    for (int i = 0; i < m_frame->hingeQtyCombo->count(); ++i)
        hinges << m_frame->hingeQtyCombo->itemText(i);
    for (int i = 0; i < m_frame->lockQtyCombo->count(); ++i)
        locks << m_frame->lockQtyCombo->itemText(i);
    EXPECT_EQ(hinges.join(u','), QStringLiteral("0,2,3,4,5"));
    EXPECT_EQ(locks.join(u','), QStringLiteral("0,1,2,3"));
    // A stored single hinge is shown, but can be neither typed nor picked.
    EXPECT_EQ(m_frame->hingeQtyCombo->currentText(), QStringLiteral("1"));
    // Qt gives a null line edit for a combo box that is not editable, so this has to hold before
    // the next line uses it.
    ASSERT_TRUE(m_frame->hingeQtyCombo->isEditable());
    EXPECT_FALSE(m_frame->hingeQtyCombo->lineEdit()->isEnabled());
    // Showing the stored count must not add it to the choices, so the list keeps its five entries.
    EXPECT_EQ(m_frame->hingeQtyCombo->count(), 5);

    // American handing: hinges on the right are handing 0.
    QSettings().setValue(QLatin1String(K::kDoorEuroHanding), false);
    m_frame->situationGroup()->labelClicked(m_frame->sitPosOutHngRightLabel);
    auto* door = dynamic_cast<TqnSD::SingleDoor*>(m_frame->opening());
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->handing(), 0);
    EXPECT_EQ(door->hingeSide(), 1);
    // Pixmaps have no comparison of their own, so both are turned into images, which compare by
    // their pixels.
    EXPECT_EQ(m_frame->measuringWidget()->doorLabel()->pixmap().toImage(),
        QPixmap(QStringLiteral(":/images/DoorSingleHngRight.png")).toImage());
}

TEST_F(DoorArm, AnInvalidRevealRefusesTheStartButIsKeptOnSave)
{
    ASSERT_NO_FATAL_FAILURE(startArm({}));
    ASSERT_NO_FATAL_FAILURE(buildFrame(false, 2, 1, 0));
    m_frame->setDialogRunner([](Kit::Dialog&) {
        ADD_FAILURE() << "a single door has no double-door dialog";
        return int(QDialog::Rejected);
    });
    m_frame->revealAroundEdit->setText(QStringLiteral("-5"));
    KitTest::BoxRecorder boxes;
    start();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Invalid Data"));
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Specify a valid around reveal."));
    EXPECT_FALSE(m_frame->measuringWidget()->isMeasuring());
    auto* door = dynamic_cast<TqnSD::BaseDoor*>(m_frame->opening());
    ASSERT_NE(door, nullptr);
    // The refused start has not written the typed value into the door: it still holds the 3.0 that
    // buildFrame stored.
    EXPECT_NEAR(door->reveal(), 3.0, 1e-9);
    // Saving takes over -5 without a question, so the number of boxes stays at the one from the
    // start. The top reveal follows the around reveal.
    ASSERT_TRUE(m_frame->save());
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NEAR(door->reveal(), -5.0, 1e-9);
    EXPECT_NEAR(door->topReveal(), -5.0, 1e-9);
    // The entries are the new defaults, as typed.
    EXPECT_NEAR(QSettings().value(QLatin1String(K::kDoorRevealAround)).toDouble(), -5.0, 1e-9);
}

struct RevealRow {
    const char* name;
    const char* typed;
};

// Qt's text conversion accepts "nan" and "inf" as numbers, so a check for a successful conversion
// alone would let them pass. "1e999" lies beyond the largest double, about 1.8e308.
class RevealsThatAreNoFiniteNumber : public DoorArm, public testing::WithParamInterface<RevealRow> { };

TEST_P(RevealsThatAreNoFiniteNumber, RefuseTheStartWithTheRevealsMessage)
{
    ASSERT_NO_FATAL_FAILURE(startArm({}));
    ASSERT_NO_FATAL_FAILURE(buildFrame(false, 2, 1, 0));
    m_frame->setDialogRunner([](Kit::Dialog&) {
        ADD_FAILURE() << "a single door has no double-door dialog";
        return int(QDialog::Rejected);
    });
    // The text goes into the floor reveal while the around reveal stays valid, so the message has
    // to name the floor.
    m_frame->revealFloorEdit->setText(QString::fromLatin1(GetParam().typed));
    KitTest::BoxRecorder boxes;
    start();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Specify a floor reveal."));
    EXPECT_FALSE(m_frame->measuringWidget()->isMeasuring());
}

INSTANTIATE_TEST_SUITE_P(Rows, RevealsThatAreNoFiniteNumber,
    testing::Values(RevealRow { "NotANumber", "nan" }, RevealRow { "Infinity", "inf" },
        RevealRow { "BeyondTheLargestNumber", "1e999" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DoorArm, ASituationRefusedOnACompleteMeasurementKeepsThePicture)
{
    const std::vector<Step> steps = doorSteps(kSingleWidth, kSingleHeight, kSingleLeft, false, {}, {});
    ASSERT_NO_FATAL_FAILURE(startArm(steps));
    ASSERT_NO_FATAL_FAILURE(buildFrame(false, 0, 0, 0));
    start();
    play(0, steps.size(),
        [&](std::size_t i) { return measured() == int32_t(i + 1) || !m_frame->measuringWidget()->isMeasuring(); });
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return !m_frame->measuringWidget()->isMeasuring(); }, 10s));
    TqnSD::Opening* door = m_frame->opening();
    ASSERT_EQ(door->state(), 1);
    {
        // Each part below has its own recorder in its own block, so a box is counted and answered
        // for that part alone.
        KitTest::BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::No); });
        m_frame->situationGroup()->labelClicked(m_frame->sitPosInHngRightLabel);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Incompatible data"));
        // The click on the new picture is undone by No: the former label is current again and the
        // door keeps its position and its 11 points.
        EXPECT_EQ(m_frame->situationGroup()->m_current, m_frame->sitPosOutHngLeftLabel);
        EXPECT_EQ(door->userPosition(), 0);
        EXPECT_EQ(framePoints(), 11);
    }
    // Start on the complete door offers it again; Yes processes it without measuring.
    {
        KitTest::BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Yes); });
        // This drops the processed result but not the measured points, so the state and blank
        // checked below can come from this start only.
        door->clearContours();
        start();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Use existing measurement?"));
        EXPECT_FALSE(m_frame->measuringWidget()->isMeasuring());
        EXPECT_EQ(door->state(), 1);
        EXPECT_NE(dynamic_cast<TqnSD::SingleDoor*>(door)->blank(), nullptr);
    }
    // Yes to erasing: the points go, the new situation holds.
    {
        KitTest::BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Yes); });
        // The same click as above, now answered with Yes, erases the points and with them the
        // result, so the state goes back to 0.
        m_frame->situationGroup()->labelClicked(m_frame->sitPosInHngRightLabel);
        EXPECT_EQ(door->userPosition(), 1);
        EXPECT_EQ(framePoints(), 0);
        EXPECT_EQ(door->state(), 0);
    }
}

TEST_F(DoorArm, AFileThatDoesNotReadLeavesThePageWithoutAnOpening)
{
    ASSERT_NO_FATAL_FAILURE(startArm({}));
    ASSERT_NO_FATAL_FAILURE(buildFrame(false, 2, 1, 0));
    // The file lies beside the "projects" folder and not in it. A Job folder in the folder of new
    // measurements could therefore come only from the save that is tried below.
    const QString bad = m_folders.filePath(QStringLiteral("Job/Broken.tqno"));
    ASSERT_TRUE(QDir(m_folders.path()).mkpath(QStringLiteral("Job")));
    {
        // The block closes the file before the page tries to read it.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not an opening at all");
    }
    EXPECT_FALSE(m_frame->activate(bad));
    EXPECT_EQ(m_frame->opening(), nullptr);
    // Without an opening there is nothing to save: save reports false, creates no project folder
    // and leaves the unreadable file as it was.
    EXPECT_FALSE(m_frame->save());
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not an opening at all"));
    EXPECT_FALSE(QFileInfo::exists(FieldCore::newProjectsDir().filePath(QStringLiteral("Job"))));
    EXPECT_EQ(MsrDoorFrame::readOpeningModel(bad), nullptr);
    // A bifold opening is no door of this page.
    TqnSD::OpeningBifold bifold;
    const QString other = m_folders.filePath(QStringLiteral("Job/Bifold.tqno"));
    // The writer refuses this kind, so reading the same path gives no opening either.
    EXPECT_FALSE(TqnSD::writeDoorOpening(bifold, other));
    EXPECT_EQ(MsrDoorFrame::readOpeningFile(other), nullptr);
    // A door whose hinge side was never stated opens with the left picture.
    auto unstated = DoorMeasuring::newOpening<TqnSD::OpeningInterior>();
    ASSERT_EQ(unstated->hingeSide(), TqnSD::kDoorCodeUnstated);
    const QString plain = m_folders.filePath(QStringLiteral("Job/Plain.tqno"));
    ASSERT_TRUE(TqnSD::writeDoorOpening(*unstated, plain));
    // The page recovers from the failed file: the next readable door opens on the same frame.
    EXPECT_TRUE(m_frame->activate(plain));
    EXPECT_EQ(m_frame->measuringWidget()->doorLabel()->pixmap().toImage(),
        QPixmap(QStringLiteral(":/images/DoorSingleHngLeft.png")).toImage());
    // An exterior door reads, but is no job of this page.
    auto exterior = DoorMeasuring::newOpening<TqnSD::OpeningExterior>();
    const QString outside = m_folders.filePath(QStringLiteral("Job/Outside.tqno"));
    ASSERT_TRUE(TqnSD::writeDoorOpening(*exterior, outside));
    EXPECT_NE(MsrDoorFrame::readOpeningFile(outside), nullptr);
    // The refused file also takes the plain door off the page, so the opening is null again
    // afterwards.
    EXPECT_FALSE(m_frame->activate(outside));
    EXPECT_EQ(m_frame->opening(), nullptr);
}

TEST_F(DoorArm, AFailedSaveKeepsTheJobModifiedAndASavedOneReplacesTheTransferredCopy)
{
    ASSERT_NO_FATAL_FAILURE(startArm({}));
    ASSERT_NO_FATAL_FAILURE(buildFrame(false, 2, 1, 0));
    // The page was built with two hinges, so choosing three makes the job modified.
    m_frame->hingeQtyCombo->setCurrentIndex(m_frame->hingeQtyCombo->findText(QStringLiteral("3")));
    // The project's place in the folder of new measurements is taken by a file.
    {
        // An empty file named Job keeps the folder of that name from being made, which makes the
        // save fail on any platform. It is closed at the end of the block so that it can be
        // removed later.
        QFile blocker(FieldCore::newProjectsDir().filePath(QStringLiteral("Job")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const std::size_t errors = m_board.played(2);
    {
        KitTest::BoxRecorder boxes;
        EXPECT_FALSE(m_frame->save());
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("No Write Access"));
        // The job stays modified after the failure, so the entries are not lost without a question
        // on close.
        EXPECT_TRUE(m_frame->opening()->isChanged());
        EXPECT_TRUE(ClientTest::pumpUntil([&] { return m_board.played(2) > errors; }, 10s));
    }
    // Closing asks again; Cancel keeps the page.
    {
        KitTest::BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Cancel); });
        EXPECT_FALSE(m_frame->onCloseClicked());
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Door Modified"));
    }
    // With the file out of the way the project folder can be made and the same save succeeds.
    ASSERT_TRUE(QFile::remove(FieldCore::newProjectsDir().filePath(QStringLiteral("Job"))));
    const QDir transfer(FieldCore::inTransferDir().filePath(QStringLiteral("Job")));
    ASSERT_TRUE(QDir().mkpath(transfer.path()));
    {
        // An empty file is enough for the copy in transfer, as the test looks only at whether it
        // is still there after the save.
        QFile copy(transfer.filePath(QStringLiteral("Front.tqno")));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    }
    KitTest::BoxRecorder boxes;
    ASSERT_TRUE(m_frame->save());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(QFileInfo::exists(transfer.filePath(QStringLiteral("Front.tqno"))));
    EXPECT_TRUE(QFileInfo::exists(FieldCore::newProjectsDir().filePath(QStringLiteral("Job/Front.tqno"))));
    EXPECT_FALSE(m_frame->opening()->isChanged());
    // Nothing to ask on close now.
    EXPECT_TRUE(m_frame->onCloseClicked());
    EXPECT_TRUE(boxes.boxes.empty());
}

// A fresh job as the new-measurement page starts it holds the stored defaults only: Close asks
// nothing. A value typed on the page, or information typed for the job, makes it ask; once the
// job is saved it asks nothing again.
struct FreshJobRow {
    const char* name;
    // Gets the page and the working model of the test; an empty function marks the row in which
    // nothing is typed.
    std::function<void(MsrDoorFrame&, TqnSD::MsrDataModel&)> typed; // none: nothing typed
};

// GoogleTest finds this through the row's namespace and uses it in its messages; without it the
// row would be printed as raw bytes.
void PrintTo(const FreshJobRow& row, std::ostream* out)
{
    *out << row.name;
}

class FreshJob : public DoorArm, public testing::WithParamInterface<FreshJobRow> { };

TEST_P(FreshJob, ClosesWithoutAQuestionUntilSomethingIsTyped)
{
    ASSERT_NO_FATAL_FAILURE(startArm({}));
    ASSERT_NO_FATAL_FAILURE(buildFrame(false, 2, 1, 0));
    const FreshJobRow& row = GetParam();
    if (!row.typed) {
        // The recorder would answer a question with Cancel and so keep the page open, which makes
        // an unwanted question visible in the return value too.
        KitTest::BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Cancel); });
        EXPECT_TRUE(m_frame->onCloseClicked());
        EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().title.toStdString();
        return;
    }
    // The model passed here is the one the page gets from its working model source, so a change
    // made to it directly counts for the page's job.
    row.typed(*m_frame, m_model);
    {
        KitTest::BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Cancel); });
        EXPECT_FALSE(m_frame->onCloseClicked());
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Door Modified"));
    }
    // After the save the close must go through without a box, also for the row that changed the
    // model and not the page.
    KitTest::BoxRecorder boxes;
    ASSERT_TRUE(m_frame->save());
    EXPECT_TRUE(m_frame->onCloseClicked());
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().title.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, FreshJob,
    testing::Values(FreshJobRow { "NothingTyped", {} },
        FreshJobRow { "AHingeCount",
            [](MsrDoorFrame& frame, TqnSD::MsrDataModel&) {
                // Three differs from the two hinges the page was built with; choosing the same
                // count would change nothing.
                frame.hingeQtyCombo->setCurrentIndex(frame.hingeQtyCombo->findText(QStringLiteral("3")));
            } },
        FreshJobRow { "AReveal",
            [](MsrDoorFrame& frame, TqnSD::MsrDataModel&) { frame.revealAroundEdit->setText(QStringLiteral("7.5")); } },
        // As the information dialog leaves the list it edited.
        FreshJobRow { "Information",
            [](MsrDoorFrame&, TqnSD::MsrDataModel& model) {
                TqnSD::MsrAttrList information { TqnSD::MsrAttrDefList() };
                // The list is empty, so the changed mark is what tells the page that information
                // was entered. It is set before the list is given to the model.
                information.setChanged(true);
                model.setAttrList(information);
            } }),
    [](const testing::TestParamInfo<FreshJobRow>& row) { return std::string(row.param.name); });

} // namespace door_arm_test
} // namespace
