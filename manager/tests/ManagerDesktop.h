#pragma once
// The manager's window on a desktop with a window manager (openbox, on the test's display for
// the test alone) and the real device host: where windows stand over each other, frames and
// placement are the window manager's doing, as on the device.

#include "manager/TracelonConfig.h"

#include "kit/Keyboards.h"
#include "kit/tests/KitHostSupport.h"
#include "packages/UpdateFrame.h"
#include "packages/tests/FakePackages.h"
#include "testsupport/DisplayTests.h"
#include "testsupport/WindowManager.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>

#include <memory>

namespace ManagerTest {

class ManagerOnADesktop : public KitTest::RealHost {
protected:
    void SetUp() override
    {
        TQN_NEEDS_X_SERVER("needs an X display (the display tests run under Xvfb)");
        const QString openbox = TqnTest::openboxProgram();
        TQN_DISPLAY_TEST_NEEDS(!openbox.isEmpty(),
            "openbox is not installed (Debian package openbox): no window manager to stack the windows");
        KitTest::RealHost::SetUp();
        ASSERT_TRUE(m_cache.isValid());
        m_windowManager = std::make_unique<TqnTest::WindowManager>(openbox, m_cache.path());
        ASSERT_TRUE(m_windowManager->started()) << "openbox did not start";
        ASSERT_TRUE(TqnTest::WindowManager::framesWindows()) << "openbox frames no window";
    }
    void TearDown() override
    {
        Kit::resetSharedPanels();
        m_windowManager.reset();
        KitTest::RealHost::TearDown();
    }

    // The manager's window on the device's packages and restarts of the tests, not yet shown.
    std::unique_ptr<Manager::TracelonConfig> makeWindow()
    {
        Manager::ManagerHooks hooks;
        hooks.packageManager = [] { return std::make_unique<PackagesTest::FakePackages>(); };
        hooks.rebooter = [this] { return std::make_unique<PackagesTest::RecordingRebooter>(m_reboots); };
        auto window = std::make_unique<Manager::TracelonConfig>(m_proxies.get(), nullptr, std::move(hooks));
        window->form().updateFrame->chooseFolder = [] { return QString(); };
        return window;
    }

    // The device's screen: the screen, as far as the program's window covers it.
    static QRect screenArea(const QWidget& window)
    {
        return QGuiApplication::primaryScreen()->geometry() & window.frameGeometry();
    }

    QTemporaryDir m_cache;
    std::unique_ptr<TqnTest::WindowManager> m_windowManager;
    int m_reboots = 0;
};

} // namespace ManagerTest
