// Where the window comes up on a desktop with a window manager: the frame the manager puts round
// it must lie inside the screen at every start, the geometry kept from the start before restored
// as the program restores it. The manager (openbox) runs on the test's own display for the test
// alone.

#include "shell/MainWindowForm.h"
#include "shell/Tracelon8_3D.h"

#include "client/tests/RecordingHost.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "drawing/MeasurementSettings.h"
#include "kit/MsgBox.h"
#include "library/Library.h"
#include "shell/tests/HostAnswers.h"

#include "base/files/LogFile.h"
#include "base/text/DisplayState.h"
#include "base/text/HostSettings.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "testsupport/DisplayTests.h"
#include "testsupport/TestSupport.h"
#include "testsupport/WindowManager.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {
namespace window_placement_test {

using namespace ClientTest;
using namespace std::chrono_literals;
using FieldShell::Tracelon8_3D;
using Tqn::Ipc::PayloadWriter;

std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
        + std::to_string(r.height());
}

QByteArray measurementBytes()
{
    TqnSD::MsrDataModel model(u"TQ-9", 1700000000, false);
    (void)model.layers().addLayer(u"Top");
    return TqnSD::storeMsrDataModelToBytes(model).valueOr({});
}

class WindowPlacement : public ChannelFixture {
protected:
    void SetUp() override
    {
        TQN_NEEDS_X_SERVER("needs an X display (the display tests run under Xvfb)");
        const QString openbox = TqnTest::openboxProgram();
        TQN_DISPLAY_TEST_NEEDS(!openbox.isEmpty(),
            "openbox is not installed (Debian package openbox): no window manager to place the window");
        ChannelFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_host = std::make_unique<RecordingHost>(fastOptions());
        m_host->recordAll();
        ShellTest::answerWindowStart(*m_host, m_dir);
        m_host->setAnswer(SettingsMsg::SetEuDateFormat, PayloadWriter().writeBool(true).take());
        m_host->accept([&] { Tqn::Ipc::buildServiceProxies(m_proxies, fastOptions()); });
        m_unit = Tqn::currentUnitIndex();
        m_format = Tqn::ValueFormatter::current();
        m_dimensionFormat = Tqn::dimensionFormatter();
        m_dimensionFont = Tqn::dimensionFont();
        m_dimensionColor = Tqn::hostDimensionColor();
        QSettings().remove(QStringLiteral("WindowGeometry"));

        // The window manager of this test, on the display the display tests get; it is up once
        // it frames a window.
        m_windowManager = std::make_unique<TqnTest::WindowManager>(openbox, m_dir.filePath(QStringLiteral("cache")));
        ASSERT_TRUE(m_windowManager->started()) << "openbox did not start";
        ASSERT_TRUE(TqnTest::WindowManager::framesWindows()) << "openbox frames no window";
    }
    void TearDown() override
    {
        m_windowManager.reset();
        Kit::MsgBox::setExecHook({});
        QSettings().remove(QStringLiteral("WindowGeometry"));
        if (!m_host)
            return;
        FieldDrawing::setExternalInfoConfigLoaded(false);
        Tqn::Library::replaceActiveLibrary(QString(), QString(), {});
        Tqn::setCurrentUnitIndex(m_unit);
        Tqn::ValueFormatter::setCurrent(m_format);
        Tqn::setDimensionFormatter(m_dimensionFormat);
        Tqn::setDimensionFont(m_dimensionFont);
        Tqn::setHostDimensionColor(m_dimensionColor);
        Tqn::LogFile::instance().close();
        FieldCore::resetProcessState();
        ChannelFixture::TearDown();
        m_host.reset();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<RecordingHost> m_host;
    Tqn::Ipc::ServiceProxies m_proxies;
    std::unique_ptr<TqnTest::WindowManager> m_windowManager;
    int m_unit = 0;
    Tqn::ValueFormatter m_format;
    Tqn::ValueFormatter m_dimensionFormat;
    Tqn::FontSpec m_dimensionFont;
    uint32_t m_dimensionColor = 0;
};

struct StartRow {
    const char* name;
    bool handedOver; // the workshop's edit, else a start of the program on its own
};

class PlacedAtEveryStart : public WindowPlacement, public testing::WithParamInterface<StartRow> { };

TEST_P(PlacedAtEveryStart, TheFrameLiesInsideTheScreenWhereTheStartBeforeLeftIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Kept by an earlier run (another user's screen, a placement without the frame): the
    // window's foot 15 px below the screen's.
    {
        QWidget kept;
        kept.setGeometry(area.left() + 2, area.bottom() + 1 + 15 - 600, 800, 600);
        QSettings().setValue(QStringLiteral("WindowGeometry"), kept.saveGeometry());
    }
    QStringList boxes;
    Kit::MsgBox::setExecHook([&boxes](Kit::MsgBox& box) {
        boxes << box.windowTitle();
        return int(Kit::MsgBox::No);
    });
    std::vector<QRect> frames;
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        FieldShell::FieldHooks hooks;
        hooks.quit = [](int) {};
        Tracelon8_3D w(&m_proxies, nullptr, hooks);
        // As the program's start shows it.
        w.setWindowFlags(w.windowFlags() & ~Qt::WindowMinimizeButtonHint);
        w.show();
        if (GetParam().handedOver) {
            // The workshop hands its settings and the measurement over as soon as the program
            // is up, before the window manager has framed the window; that raises the window.
            emit m_proxies.host->loadSettings(
                1, 0, true, 0x00FF00, 10, 2, 1, true, QByteArray(), QByteArray(), QString(), QByteArray());
            emit m_proxies.host->loadMeasurement(
                QStringLiteral("Smith"), QStringLiteral("kitchen"), measurementBytes(), QByteArray());
            ASSERT_EQ(w.currentPage(), FieldCore::kEditPage);
        }
        else {
            w.activateWindow();
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return TqnTest::framedByWindowManager(w); }, 20000));
        // Activated through the window manager, which answers in order: what it made of the
        // window's place has reached the program by then.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 20000));
        QCoreApplication::processEvents();
        const QRect frame = w.frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << "frame " << text(frame) << " on " << text(area);
        // The lowest button of the page shown, whole.
        auto* lowest = w.findChild<QAbstractButton*>(
            GetParam().handedOver ? QStringLiteral("editCloseButton") : QStringLiteral("mainExitButton"));
        ASSERT_NE(lowest, nullptr);
        const QRect button(lowest->mapToGlobal(QPoint(0, 0)), lowest->size());
        EXPECT_TRUE(area.contains(button))
            << lowest->objectName().toStdString() << " " << text(button) << " on " << text(area);
        frames.push_back(frame);
        // An accepted close keeps the geometry for the next start.
        ASSERT_TRUE(w.close());
    }
    Kit::MsgBox::setExecHook({});
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QStringLiteral(", ")).toStdString();
    // Each start comes up where the one before ended.
    ASSERT_EQ(frames.size(), 3U);
    EXPECT_EQ(text(frames[1]), text(frames[0]));
    EXPECT_EQ(text(frames[2]), text(frames[0]));
}

INSTANTIATE_TEST_SUITE_P(Starts, PlacedAtEveryStart,
    testing::Values(StartRow { "HandedOver", true }, StartRow { "OnItsOwn", false }),
    [](const testing::TestParamInfo<StartRow>& row) { return std::string(row.param.name); });

} // namespace window_placement_test
} // namespace
