// A bent tube measured in the window on the simulated arm through the real device host, with the
// keyboard alone: a key takes the point where the arm stands, Page Down closes each group
// ("Next section"), whichever widget holds the focus, until Next opens the tube check.

#include "shell/Startup.h"
#include "shell/Tracelon8_3D.h"
#include "shell/tests/ArmWindowFixture.h"

#include "modes/tests/TubeFixtures.h"
#include "modes/tube/TubeLayers.h"

#include "client/Proxies.h"
#include "client/tests/RecordingHost.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitHostSupport.h"
#include "measuring/MeasurePanels.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/TubeCheckData.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace tube_keyboard_test {
using namespace ClientTest::Messages;
using namespace std::chrono_literals;
using FieldShell::Tracelon8_3D;
using Ulv::Vec3;

// Two straights at a right angle in front of the arm; ball centres 11 mm from the axis.
TubeTest::Tube twoStraights()
{
    TubeTest::Tube t;
    t.corners = { Vec3(400, -300, -400), Vec3(800, -300, -400), Vec3(800, 100, -400) };
    t.bendRadius = 50.0;
    t.tubeRadius = 10.0;
    t.penRadius = 1.0;
    return t;
}

// The groups in measuring order: start point, the straights in rings, end point.
std::vector<std::vector<Vec3>> tubeGroups(const TubeTest::Tube& t)
{
    std::vector<std::vector<Vec3>> groups { { t.corners.front() } };
    for (std::size_t i = 0; i + 1 < t.corners.size(); ++i)
        groups.push_back(TubeTest::ringPoints(t, i, 3, 6));
    groups.push_back({ t.corners.back() });
    return groups;
}

struct FocusRow {
    const char* name;
    // The widget that holds the keyboard focus while the templater measures.
    std::function<QWidget*(Tracelon8_3D&)> holder;
    // The key that takes a point there: the window takes F5 for the remote's button 1, the drawing
    // view hands its function keys on as they are (F5 is the button's long press there).
    Qt::Key pointKey;
};

void PrintTo(const FocusRow& row, std::ostream* out)
{
    *out << row.name;
}

class TubeFromTheKeyboard : public ShellTest::ArmWindowFixture, public testing::WithParamInterface<FocusRow> {
protected:
    void SetUp() override
    {
        ShellTest::ArmWindowFixture::SetUp();
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes << box.windowTitle() + QStringLiteral(" | ") + box.textLabel->text();
            return int(Kit::MsgBox::Ok);
        });
    }
    // The arm holds each point once the test lets it go on.
    std::string script(const std::vector<Vec3>& points) const
    {
        std::ostringstream s;
        s.precision(17);
        s << "status 5 0\nindex 3\n";
        for (std::size_t i = 0; i < points.size(); ++i)
            s << "await " << file("p" + std::to_string(i)).string() << "\nmm " << points[i].x << ' ' << points[i].y
              << ' ' << points[i].z << '\n';
        s << "wait 100000\n";
        return s.str();
    }
    void moveArmTo(std::size_t step, const Vec3& point) const
    {
        std::ofstream(file("p" + std::to_string(step))) << "go";
        ASSERT_TRUE(ClientTest::pumpUntil(
            [&] {
                const Tqn::Ipc::CurrentPoint at = m_proxies->encoders->getCurrentPoint();
                return at.valid && Vec3(at.x, at.y, at.z).distance(point) < 0.1;
            },
            20s))
            << "step " << step;
    }
    // A key as the keyboard gives it: to the widget with the focus, which hands on what it does
    // not take.
    void press(Qt::Key key) const
    {
        QWidget* focus = m_window->focusWidget();
        QTest::keyClick(focus ? focus : m_window.get(), key);
    }

    QStringList m_boxes;
};

TEST_P(TubeFromTheKeyboard, ATubeOfTwoStraightsReachesTheTubeCheck)
{
    const TubeTest::Tube tube = twoStraights();
    const std::vector<std::vector<Vec3>> groups = tubeGroups(tube);
    std::vector<Vec3> points;
    for (const std::vector<Vec3>& g : groups)
        points.insert(points.end(), g.begin(), g.end());
    ASSERT_NO_FATAL_FAILURE(startHost(script(points)));
    ASSERT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::Reset));
    ASSERT_TRUE(ClientTest::pumpUntil([] { return Tqn::Ipc::requestBool(EncoderMsg::Initialised); }, 20s));
    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_proxies->encoders->loadCalibration(true);
    ASSERT_TRUE(calibration);
    const TqnSD::MsrPen& pen = calibration->penList()[Tqn::Ipc::requestInt(EncoderMsg::SelectedPen)];

    m_window = std::make_unique<Tracelon8_3D>(m_proxies.get(), nullptr);
    FieldShell::addTubeModeEntries(*m_window);
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false);
    model->setProject(u"Smith");
    model->setName(u"rail");
    model->setCurrentPen(pen);
    TqnSD::MsrTubeCheckData& data = FieldModes::tubeCheckData(*model);
    data.tubeRadius = tube.tubeRadius + tube.penRadius - pen.rad();
    data.measured.defaultBendRadius = tube.bendRadius;
    data.measured.offsetStart = 0.0;
    data.measured.offsetEnd = 0.0;
    m_window->setMeasurement(std::move(model));
    m_window->resize(800, 600);
    m_window->show();
    KitTest::IndexDialogGuard guard(60s);
    ASSERT_TRUE(m_window->startMeasuring(FieldCore::kTubeMsrPage));
    QWidget* holder = GetParam().holder(*m_window);
    holder->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(m_window->focusWidget(), holder);

    const TqnSD::MsrDataModel& m = *m_window->measurement();
    const QLabel& prompt = *m_window->form().measureTubePanel->promptLabel;
    const auto pointCount = [&m] {
        int32_t n = 0;
        for (int32_t i = 0; i < m.layers().count(); ++i)
            n += m.layers()[i].pointCount(false);
        return n;
    };
    const QString prompts[] = { QStringLiteral("Measure tube start point."),
        QStringLiteral("Measure straight section 1."), QStringLiteral("Measure bend 1 or straight section 2."),
        QStringLiteral("Measure bend 2 or straight section 3."), QStringLiteral("Click 'Next' to proceed.") };
    std::size_t step = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        EXPECT_EQ(prompt.text(), prompts[g]) << "group " << g;
        for (const Vec3& p : groups[g]) {
            ASSERT_NO_FATAL_FAILURE(moveArmTo(step, p));
            const int32_t before = pointCount();
            press(GetParam().pointKey);
            ASSERT_TRUE(ClientTest::pumpUntil([&] { return pointCount() == before + 1; }, 20s)) << "step " << step;
            ++step;
        }
        const int32_t layers = m.layers().count();
        press(Qt::Key_PageDown);
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return m.layers().count() > layers; }, 20s)) << "group " << g;
    }
    EXPECT_EQ(prompt.text(), prompts[groups.size()]);
    EXPECT_EQ(m_window->focusWidget(), holder);
    ASSERT_EQ(data.measured.sectionCount(), 2);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto [a, b] = TubeTest::straight(tube, i);
        EXPECT_LT(data.measured.sections[i].tangentStart.distance(a), 0.05) << i;
        EXPECT_LT(data.measured.sections[i].tangentEnd.distance(b), 0.05) << i;
    }

    m_window->findChild<QAbstractButton*>(QStringLiteral("msrTubeNextButton"))->click();
    EXPECT_EQ(m_window->currentPage(), FieldCore::kTubeCheckPage);
    EXPECT_EQ(m_window->measuringController(), nullptr);
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Focus, TubeFromTheKeyboard,
    testing::Values(
        // The view takes the focus from a touch or a wheel turn, and handed Page Down on to nothing.
        FocusRow { "the_drawing_view", [](Tracelon8_3D& w) -> QWidget* { return w.form().drawingFrame; }, Qt::Key_F1 },
        FocusRow { "the_diameter_edit",
            [](Tracelon8_3D& w) -> QWidget* { return w.form().measureTubePanel->diameterEdit; }, Qt::Key_F5 },
        FocusRow { "a_button_of_the_page",
            [](Tracelon8_3D& w) -> QWidget* {
                return w.findChild<QAbstractButton*>(QStringLiteral("msrTubeSetOrderButton"));
            },
            Qt::Key_F5 }),
    [](const testing::TestParamInfo<FocusRow>& row) { return std::string(row.param.name); });

} // namespace tube_keyboard_test
} // namespace
