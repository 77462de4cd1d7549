#include <gtest/gtest.h>

#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtOpenGLWidgets/QOpenGLWidget>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdlib>

#include "testsupport/TestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The X platform and the OpenGL stack keep a few allocations for the life of the process; they
// are made up front with leak checking paused, so that the tests' own are still checked.
void warmUpOpenGl()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QOpenGLWidget widget;
        widget.resize(8, 8);
        widget.show();
        if (QTest::qWaitForWindowExposed(&widget))
            widget.grabFramebuffer();
    }
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

} // namespace

int main(int argc, char** argv)
{
    // The 3D window needs a real X server (Xvfb in the test run).
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        qputenv("QT_QPA_PLATFORM", "xcb");
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const TqnTest::ProcessSettingsFolder settingsFolder;
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    QApplication app(argc, argv);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    QApplication::setOrganizationName(QStringLiteral("TracelonTests"));
    QApplication::setApplicationName(QStringLiteral("drawframe_display_tests"));
    warmUpOpenGl();
    return RUN_ALL_TESTS();
}

// The session-bus library keeps a message buffer of its own for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
