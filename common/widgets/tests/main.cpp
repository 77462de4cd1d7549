/*
 * Runs the widget tests under one QApplication, on the offscreen platform unless the environment
 * already names another.
 */
#include <gtest/gtest.h>

#include "testsupport/WidgetTestMain.h"

#include <QtWidgets/QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    TqnTest::installProcessStateGuard();
    return RUN_ALL_TESTS();
}
