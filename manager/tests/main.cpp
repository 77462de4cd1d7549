#include "ManagerTestSupport.h"

#include "kit/TracelonApp.h"
#include "testsupport/TestSupport.h"
#include "testsupport/WidgetTestMain.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // A child run of the start-up: the test executable stands in for the program with the hooks
    // the parent asked for.
    if (const int child = ManagerTest::runChildIfAsked(argc, argv); child >= 0)
        return child;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    TqnTest::ProcessSettingsFolder settings;
    Kit::TracelonApplication::TracelonApp app(argc, argv);
    TqnTest::installProcessStateGuard();
    return RUN_ALL_TESTS();
}
