#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

#include "testsupport/TestSupport.h"
#include "testsupport/WidgetTestMain.h"

// The message boxes need a widget application; the library's settings a folder of this
// process's own.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    TqnTest::ProcessSettingsFolder settings;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("TracelonTest"));
    QApplication::setApplicationName(QStringLiteral("fieldlibrary_tests"));
    TqnTest::installProcessStateGuard();
    return RUN_ALL_TESTS();
}
