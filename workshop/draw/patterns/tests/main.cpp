/*
 * Runs the linked GoogleTest cases under one QApplication, choosing the offscreen platform before
 * the application exists unless QT_QPA_PLATFORM already names one.
 */
#include "testsupport/TestSupport.h"
#include "testsupport/WidgetTestMain.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TqnTest::ProcessSettingsFolder settings;
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    TqnTest::installProcessStateGuard();
    return RUN_ALL_TESTS();
}
