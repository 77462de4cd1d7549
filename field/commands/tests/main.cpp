#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

#include "testsupport/TestSupport.h"
#include "testsupport/WidgetTestMain.h"

// The panel and the drawing view need a widget application; the display flags and the last
// selection mode a settings folder of this process's own, so one shard's settings never reach
// another.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    TqnTest::ProcessSettingsFolder settings;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("TracelonTest"));
    QApplication::setApplicationName(QStringLiteral("fieldcommands_tests"));
    TqnTest::installProcessStateGuard();
    return RUN_ALL_TESTS();
}
