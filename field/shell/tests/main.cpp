#include "shell/tests/ShellTestSupport.h"

#include "kit/TracelonApp.h"
#include "library/Library.h"
#include "testsupport/TestSupport.h"
#include "testsupport/WidgetTestMain.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>

int main(int argc, char** argv)
{
    // A child run of the start-up: the test executable stands in for the program with the hooks
    // the parent asked for.
    if (const int child = ShellTest::runChildIfAsked(argc, argv); child >= 0)
        return child;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    TqnTest::ProcessSettingsFolder settings;
    Kit::TracelonApplication::TracelonApp app(argc, argv);
    TqnTest::installProcessStateGuard();
    // The end-user agreement is asked only where a test asks for it.
    QSettings().setValue(QStringLiteral("ShowDisclaimer"), false);
    const int result = RUN_ALL_TESTS();
    // The windows open the process's library for its currency; it must close while Qt's SQL
    // layer still stands.
    Tqn::Library::replaceActiveLibrary(QString(), QString(), {});
    return result;
}
