#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // Settings tests write to a folder of their own, never the user's, and each process (the
    // shards run side by side) to its own: one shard clearing the module's settings must not
    // change what another reads.
    QStandardPaths::setTestModeEnabled(true);
    TqnTest::TempDir settingsHome;
    const QString settingsPath = QString::fromStdString(settingsHome.path().string());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsPath);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsPath);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("TracelonTests"));
    QApplication::setApplicationName(QStringLiteral("workshoplibrary_tests"));
    return RUN_ALL_TESTS();
}
