// A leap against the real device host and its simulated arm: four reference points measured with
// the remote from the first set-up are stored, the arm's base is moved by a known rigid motion
// and indexed again, the same points are measured from there, and the stored connection carries
// the new set-up onto the first, so that a point measured afterwards lands in the first set-up's
// coordinates. The arm goes on at each step only when the test lets it (a file it waits for).

#include "measuring/ConnectLeapFrame.h"
#include "measuring/DefaultMeasurementState.h"
#include "measuring/ExternalDevicesController.h"
#include "measuring/LeapFrame.h"
#include "measuring/LeapGeometry.h"
#include "measuring/LeapResultDlg.h"
#include "measuring/NewLeapFrame.h"

#include "client/Proxies.h"
#include "client/tests/RecordingHost.h"
#include "core/FieldWindow.h"
#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"
#include "kit/IndexDlg.h"
#include "kit/tests/KitHostSupport.h"
#include "kit/tests/KitTestSupport.h"
#include "projects/DeviceAccess.h"

#include "measurement/Leap.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace leap_arm_test {

using namespace std::chrono_literals;
using FieldMeasuring::LeapResultDlg;
using Ulv::Trf3;
using Ulv::Vec3;

constexpr int kLeapPage = 6;

// In the arm's reach from both set-ups, far apart, off any line and without a second order that
// fits.
const std::vector<Vec3> kRefs { { 900, -300, 50 }, { 1500, 450, -120 }, { 700, 950, 300 }, { 1650, -250, 420 } };
const Vec3 kLater(1200, 300, 150);

class Window : public QWidget, public FieldCore::FieldWindow {
public:
    void showPage(int page, bool) override { m_page = page; }
    int currentPage() const override { return m_page; }
    void onModelChanged() override { }
    void updateEditButtons() override { }
    int m_page = 0;
};

// Rz * Ry * Rx in degrees, then shifted: the base as the arm's script places it.
Trf3 basePose(const std::array<double, 6>& b)
{
    constexpr double degree = std::numbers::pi / 180.0;
    const double cx = std::cos(b[0] * degree), sx = std::sin(b[0] * degree);
    const double cy = std::cos(b[1] * degree), sy = std::sin(b[1] * degree);
    const double cz = std::cos(b[2] * degree), sz = std::sin(b[2] * degree);
    return Trf3(cz * cy, cz * sy * sx - sz * cx, cz * sy * cx + sz * sx, b[3], sz * cy, sz * sy * sx + cz * cx,
        sz * sy * cx - cz * sx, b[4], -sy, cy * sx, cy * cx, b[5]);
}

std::string numbers(const std::vector<double>& values)
{
    std::ostringstream out;
    out.precision(17);
    for (double v : values)
        out << ' ' << v;
    return out.str();
}

struct MoveRow {
    const char* name;
    // Degrees about x, y and z, then millimetres.
    std::array<double, 6> base;
    // Added to the second point measured after the move.
    double error;
    // How close the stored motion comes to the base's, in mm and rad: exact for a turn by whole
    // azimuth counts (every count of the first set-up shifts by the same number), else within
    // what the encoders resolve.
    double shiftTolerance;
    double turnTolerance;
};

// 100000 azimuth counts of the arm's 2097152 per turn, in degrees.
constexpr double kWholeCountsTurn = 100000.0 * 360.0 / 2097152.0;

class LeapArm : public KitTest::RealHost, public testing::WithParamInterface<MoveRow> {
protected:
    std::string script() const
    {
        std::ostringstream s;
        // The arm plays once the measuring run's index dialog has reset it, which these marks close.
        s << "status 5 0\nindex 3\n";
        for (std::size_t i = 0; i < kRefs.size(); ++i)
            s << "await " << file("a" + std::to_string(i)).string() << "\nmm"
              << numbers({ kRefs[i].x, kRefs[i].y, kRefs[i].z }) << "\nbutton 1\n";
        const auto& b = GetParam().base;
        s << "await " << file("moved").string() << "\nbase" << numbers({ b[0], b[1], b[2], b[3], b[4], b[5] }) << "\nmm"
          << numbers({ kRefs[0].x, kRefs[0].y, kRefs[0].z }) << "\nreindex 3\n";
        for (std::size_t i = 0; i < kRefs.size(); ++i) {
            const double off = i == 1 ? GetParam().error : 0.0;
            s << "await " << file("b" + std::to_string(i)).string() << "\nmm"
              << numbers({ kRefs[i].x + off, kRefs[i].y, kRefs[i].z }) << "\nbutton 1\n";
        }
        s << "await " << file("later").string() << "\nmm" << numbers({ kLater.x, kLater.y, kLater.z })
          << "\nbutton 1\n";
        return s.str();
    }
    void touch(const std::string& name) const { std::ofstream(file(name)) << "go"; }
    TqnSD::MsrPoly* lastPoly()
    {
        TqnSD::MsrLayer& layer = m_model.layers()[m_model.layers().count() - 1];
        return layer.count() > 0 ? &layer[layer.count() - 1] : nullptr;
    }

    TqnSD::MsrDataModel m_model { u"TQ-0001", 0, false };
};

TEST_P(LeapArm, TheConnectionCarriesTheMovedArmOntoTheFirstSetUp)
{
    ASSERT_NO_FATAL_FAILURE(startHost(script()));
    // A run that hangs on an index dialog is ended, so that the test fails instead.
    QTimer guard;
    guard.setInterval(90s);
    bool timedOut = false;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<Kit::IndexDlg*>(QApplication::activeModalWidget())) {
            timedOut = true;
            dialog->reject();
        }
    });
    guard.start();
    QTemporaryDir folders;
    FieldCore::setDeviceBaseFolders({ [&] { return folders.filePath(QStringLiteral("projects")); },
        [&] { return folders.filePath(QStringLiteral("settings")); } });

    std::unique_ptr<FieldMeasuring::ExternalDevicesController> controller;
    ASSERT_NO_THROW(
        controller = std::make_unique<FieldMeasuring::ExternalDevicesController>(nullptr, m_proxies.get(), &m_model));
    ASSERT_FALSE(timedOut);
    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_proxies->encoders->loadCalibration(true);
    ASSERT_TRUE(calibration);
    m_model.pens().assign(calibration->penList());
    m_model.setCurrentPen(calibration->penList()[0]);
    FieldDrawing::DrawingFrame view;
    view.setModel(&m_model);
    view.show();
    (void)controller->setState(
        std::make_unique<FieldMeasuring::DefaultMeasurementState>(&m_model, &view, m_proxies.get(), true));

    Window window;
    window.resize(660, 540);
    FieldMeasuring::LeapFrame leapPage(&window);
    FieldMeasuring::NewLeapFrame newLeap(&window);
    FieldMeasuring::ConnectLeapFrame connect(&window);
    leapPage.setServiceProxies(m_proxies.get());
    leapPage.open(&m_model);
    leapPage.setPageRequests(
        [&] {
            window.pushPage(kLeapPage);
            ASSERT_TRUE(newLeap.activate(&m_model, controller.get(), &window));
            newLeap.show();
        },
        [&] {
            window.pushPage(kLeapPage);
            ASSERT_TRUE(connect.activate(&m_model, leapPage.currentLeapIndex(), controller.get(), &window));
            connect.show();
        });
    window.show();
    QStringList verdicts;
    bool connectEnabled = false;
    for (FieldMeasuring::LeapPointsFrame* frame :
        std::initializer_list<FieldMeasuring::LeapPointsFrame*> { &newLeap, &connect }) {
        frame->setServiceProxies(m_proxies.get());
        frame->setDialogRunner([&](LeapResultDlg& d) {
            verdicts << d.msgLabel->text();
            connectEnabled = d.actionButton->isEnabled();
            return int(LeapResultDlg::Action);
        });
    }
    connect.setDevice(FieldProjects::deviceAccessOf(m_proxies.get()));

    // The first set-up: the four points with the remote's Add point.
    leapPage.newLeapButton->click();
    ASSERT_TRUE(newLeap.holdsState());
    for (std::size_t i = 0; i < kRefs.size(); ++i) {
        touch("a" + std::to_string(i));
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return newLeap.points().size() > i || newLeap.isClosed(); }, 30s)) << i;
    }
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return m_model.leapDefs().count() == 1; }, 30s));
    const TqnSD::MsrLeapDef& definition = m_model.leapDefs()[0];
    ASSERT_EQ(definition.count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(definition.getPnt(i).distance(kRefs[std::size_t(i)]), 0.05) << i;

    // The move: the base turns and shifts; the arm is indexed again before the page measures.
    const Trf3 move = basePose(GetParam().base);
    Trf3 toArm;
    ASSERT_TRUE(move.invert(toArm));
    KitTest::BoxRecorder boxes([&](Kit::MsgBox& box) {
        if (!box.textLabel->text().startsWith(QStringLiteral("Position the Tracelon")))
            return int(Kit::MsgBox::Ok);
        touch("moved");
        // The arm stands moved once it reports the first point from there.
        const Vec3 expected = toArm * kRefs[0];
        EXPECT_TRUE(TqnTest::waitUntil(
            [&] {
                const Tqn::Ipc::CurrentPoint p = m_proxies->encoders->getCurrentPoint();
                return p.valid && Vec3(p.x, p.y, p.z).distance(expected) < 0.05;
            },
            30s));
        return 0;
    });
    leapPage.refreshLeapList();
    leapPage.connectLeapButton->click();
    ASSERT_FALSE(timedOut);
    ASSERT_TRUE(connect.holdsState());
    for (std::size_t i = 0; i < kRefs.size(); ++i) {
        touch("b" + std::to_string(i));
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return connect.points().size() > i || connect.isClosed(); }, 30s)) << i;
    }
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return m_model.leapConnections().count() == 1; }, 30s));
    EXPECT_TRUE(connect.isClosed());
    EXPECT_NE(controller->findState<FieldMeasuring::DefaultMeasurementState>(), nullptr);
    ASSERT_EQ(verdicts.size(), 2);
    EXPECT_TRUE(connectEnabled);

    Trf3 stored;
    ASSERT_TRUE(m_model.leapConnections()[0].transformation(stored));
    if (GetParam().error > 0.0) {
        // The mismatch shown is the largest residual of the points as measured.
        std::vector<Vec3> measured;
        const TqnSD::MsrLeapConnect& made = m_model.leapConnections()[0];
        for (int i = 0; i < made.count(); ++i)
            measured.push_back(made.getPnt(i));
        const FieldMeasuring::LeapSolution again = FieldMeasuring::solveLeap(definition, measured, 0);
        ASSERT_TRUE(again.found);
        EXPECT_EQ(verdicts[1], FieldMeasuring::leapConnectVerdict(again, 1.0, QStringLiteral("mm")));
        EXPECT_GT(again.mismatch, GetParam().error / 4.0);
        EXPECT_LT(again.mismatch, GetParam().error);
        // A point measured beside its mark is said with what it means; Connect is still offered.
        EXPECT_EQ(verdicts[1].contains(QStringLiteral("This is more than 1.00 mm")),
            again.mismatch > FieldMeasuring::kLeapMismatchLimitMm)
            << verdicts[1].toStdString();
    }
    else {
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(stored.m[r][c], move.m[r][c], GetParam().turnTolerance) << r << c;
            EXPECT_NEAR(stored.m[r][3], move.m[r][3], GetParam().shiftTolerance) << r;
        }
    }

    // A point measured from the new set-up is stored where it lies in the first one.
    TqnSD::MsrPoly* poly = lastPoly();
    const int32_t before = poly ? poly->count() : 0;
    touch("later");
    ASSERT_TRUE(ClientTest::pumpUntil(
        [&] {
            TqnSD::MsrPoly* p = lastPoly();
            return p && p->count() > before;
        },
        30s));
    poly = lastPoly();
    EXPECT_LT(poly->getPnt(poly->count() - 1).distance(kLater), GetParam().error > 0.0 ? GetParam().error : 0.05);

    controller.reset();
    FieldCore::resetProcessState();
}

INSTANTIATE_TEST_SUITE_P(Rows, LeapArm,
    testing::Values(MoveRow { "TurnedByWholeCounts", { 0, 0, kWholeCountsTurn, 0, 0, 0 }, 0.0, 1e-6, 1e-9 },
        MoveRow { "TiltedTurnedAndShifted", { 2.5, -1.5, 23.0, 350.0, -180.0, 60.0 }, 0.0, 0.1, 1e-4 },
        MoveRow { "OnePointTwoMillimetresOff", { 2.5, -1.5, 23.0, 350.0, -180.0, 60.0 }, 2.0, 0.0, 0.0 },
        // A reference point tapped beside its mark.
        MoveRow { "OnePointMisTapped", { 2.5, -1.5, 23.0, 350.0, -180.0, 60.0 }, 15.0, 0.0, 0.0 }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace leap_arm_test
} // namespace
