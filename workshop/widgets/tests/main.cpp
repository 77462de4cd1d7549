#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtOpenGLWidgets/QOpenGLWidget>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

void pauseLeakChecks(bool pause)
{
#if defined(__SANITIZE_ADDRESS__)
    if (pause)
        __lsan_disable();
    else
        __lsan_enable();
#else
    (void)pause;
#endif
}

// The X platform's session-bus connection and the OpenGL stack's first context keep a few
// allocations for the life of the process. Both are made up front, with leak checking paused,
// so that what the tests' own views allocate is still checked.
void warmUpOpenGl()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QOpenGLWidget widget;
    widget.resize(8, 8);
    widget.show();
    if (QTest::qWaitForWindowExposed(&widget))
        widget.grabFramebuffer();
}

} // namespace

int main(int argc, char** argv)
{
    // The OpenGL view needs a real X server (Xvfb in the test run); everything else runs
    // offscreen when there is none.
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        qputenv("QT_QPA_PLATFORM", "xcb");
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    pauseLeakChecks(true);
    QApplication app(argc, argv);
    warmUpOpenGl();
    pauseLeakChecks(false);
    return RUN_ALL_TESTS();
}

// The session-bus library keeps a message buffer of its own for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
