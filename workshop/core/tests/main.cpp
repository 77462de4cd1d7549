/*
 * Runs the tests inside a Qt application that needs no display and keeps its files in a temporary
 * home. The environment is set before QApplication exists, because Qt picks its platform plugin
 * when that is constructed.
 */
#include "testsupport/TestSupport.h"
#include "testsupport/WidgetTestMain.h"

#include "workshop/core/settings/Keys.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and data folders of the run go to a folder of their own, never the user's.
    TqnTest::TempDir home;
    const std::string root = home.path().string();
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (root + "/Documents").c_str(), 1);
    // googletest takes its own flags out of argv first, so Qt sees only the rest.
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // QSettings and QStandardPaths build their locations from these names, so they are set before
    // a test runs.
    QCoreApplication::setOrganizationName(QString::fromLatin1(Workshop::Keys::kOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(Workshop::Keys::kApplication));
    TqnTest::installProcessStateGuard();
    return RUN_ALL_TESTS();
}
