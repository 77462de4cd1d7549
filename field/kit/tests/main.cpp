#include "kit/TracelonApp.h"
#include "testsupport/TestSupport.h"
#include "testsupport/WidgetTestMain.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // The browse folders and the other settings of one shard never reach another.
    TqnTest::ProcessSettingsFolder settingsFolder;
    // The application object under test is the one every test runs in, so that the exception
    // barrier is exercised through real event delivery.
    Kit::TracelonApplication::TracelonApp app(argc, argv);
    TqnTest::installProcessStateGuard();
    return RUN_ALL_TESTS();
}
