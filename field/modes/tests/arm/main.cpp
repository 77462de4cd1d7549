// The stairs mode against the real device host: the tests run inside the field program's own
// application object, whose exception barrier the host fixtures check after each test.

#include "kit/TracelonApp.h"
#include "testsupport/TestSupport.h"
#include "testsupport/WidgetTestMain.h"

#include <gtest/gtest.h>

#include <QtCore/QStandardPaths>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    TqnTest::ProcessSettingsFolder settingsFolder;
    Kit::TracelonApplication::TracelonApp app(argc, argv);
    TqnTest::installProcessStateGuard();
    const int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // While the pool's threads sit idle, as the other widget test programs do.
    __lsan_do_leak_check();
#endif
    return result;
}
