/*
 * Prepares the process for widget tests, then runs them all.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

#include "testsupport/TestSupport.h"
#include "testsupport/WidgetTestMain.h"

int main(int argc, char** argv)
{
    // QApplication reads this variable when it is built, so it must be set earlier.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // One shard's settings never reach another.
    TqnTest::ProcessSettingsFolder settings;
    QApplication app(argc, argv);
    TqnTest::installProcessStateGuard();
    return RUN_ALL_TESTS();
}
