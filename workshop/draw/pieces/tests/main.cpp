#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QStandardPaths>
#include <QtWidgets/QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // Settings and caches go to folders of their own, never the user's, and the settings of each
    // process to its own: the shards run side by side.
    QStandardPaths::setTestModeEnabled(true);
    const TqnTest::ProcessSettingsFolder settingsFolder;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("TracelonTests"));
    QApplication::setApplicationName(QStringLiteral("drawpieces_tests"));
    return RUN_ALL_TESTS();
}
