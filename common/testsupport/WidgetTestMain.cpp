#include "testsupport/WidgetTestMain.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtOpenGLWidgets/QOpenGLWidget>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/TestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace TqnTest {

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

// The X platform and the OpenGL stack keep a few allocations for the life of the process; they
// are made up front with leak checking paused, so that the tests' own are still checked.
void warmUpOpenGl()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    pauseLeakChecks(true);
    {
        QOpenGLWidget widget;
        widget.resize(8, 8);
        widget.show();
        if (QTest::qWaitForWindowExposed(&widget))
            widget.grabFramebuffer();
    }
    pauseLeakChecks(false);
}

// Every test leaves the process as it found it, and none waits for ever on a dialog nobody
// answers: a modal widget that stays unanswered fails the test within seconds (and is closed, so
// the test goes on to its end instead of hanging the shard until its time-out), and a test that
// leaves a window, a modal dialog or an override cursor behind fails at its end, so that the
// next test (in any order) does not meet it.
class ProcessStateGuard : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override
    {
        m_before.clear();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                m_before.emplace_back(w);
        }
        m_modal = nullptr;
        m_watch = std::make_unique<QTimer>();
        m_watch->setInterval(250);
        QObject::connect(m_watch.get(), &QTimer::timeout, [this] { watchModal(); });
        m_watch->start();
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        m_watch.reset();
        // Widgets the test deleted later are gone once the posted deletions have run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "the test left the modal " << describe(modal) << " open";
            dismiss(modal);
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || wasVisibleBefore(w) || w->windowType() == Qt::ToolTip || w->inherits("QMenu"))
                continue;
            ADD_FAILURE() << "the test left the window " << describe(w) << " open";
            w->close();
        }
        if (QGuiApplication::overrideCursor() != nullptr) {
            ADD_FAILURE() << "the test left an override cursor set";
            while (QGuiApplication::overrideCursor() != nullptr)
                QGuiApplication::restoreOverrideCursor();
        }
    }

private:
    static std::string describe(const QWidget* w)
    {
        return std::string(w->metaObject()->className()) + " \"" + w->windowTitle().toStdString() + "\"";
    }

    static void dismiss(QWidget* w)
    {
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
    }

    bool wasVisibleBefore(const QWidget* w) const
    {
        for (const QPointer<QWidget>& b : m_before) {
            if (b == w)
                return true;
        }
        return false;
    }

    void watchModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != m_modal) {
            m_modal = modal;
            m_since.start();
            return;
        }
        if (modal == nullptr || m_since.elapsed() < kModalAnswerMs)
            return;
        ADD_FAILURE() << "the modal " << describe(modal) << " waited " << kModalAnswerMs / 1000
                      << " s for an answer that never came";
        dismiss(modal);
        m_modal = nullptr;
    }

    // Tests answer their dialogs within milliseconds; this leaves room for a loaded machine.
    static constexpr qint64 kModalAnswerMs = 20000;
    std::vector<QPointer<QWidget>> m_before;
    std::unique_ptr<QTimer> m_watch;
    QPointer<QWidget> m_modal;
    QElapsedTimer m_since;
};

// Settings, data, caches and configuration go to folders of their own, never the user's, and
// those of each process to its own: the shards of one executable run side by side. Qt names the
// application after the executable.
int runTests(int argc, char** argv, bool openGl)
{
    testing::InitGoogleTest(&argc, argv);
    const ProcessSettingsFolder settingsFolder;
    if (openGl)
        pauseLeakChecks(true);
    QApplication app(argc, argv);
    if (openGl)
        pauseLeakChecks(false);
    QApplication::setOrganizationName(QStringLiteral("TracelonTests"));
    if (openGl)
        warmUpOpenGl();
    installProcessStateGuard();
    const int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // The leak check runs now, while worker threads (the OpenGL driver's, Qt's pool, OpenCV's)
    // sit idle: at exit they are torn down while the checker stops the world, which can crash
    // the checker itself. What is unreachable now stays so, so nothing is missed but teardown.
    __lsan_do_leak_check();
#endif
    return result;
}

} // namespace

void installProcessStateGuard()
{
    // Owned by GoogleTest's listener list from here on.
    testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateGuard);
}

int runWidgetTests(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runTests(argc, argv, false);
}

int runOpenGlTests(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        qputenv("QT_QPA_PLATFORM", "xcb");
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runTests(argc, argv, true);
}

} // namespace TqnTest

// The session-bus library keeps a message buffer of its own for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
