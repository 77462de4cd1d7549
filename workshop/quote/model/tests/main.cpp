// Settings and the user's data folder of the run go to a folder of their own, never the
// user's, under the workshop application's names. The PDF export paints with fonts, which
// need a GUI application (offscreen unless the caller chose a platform).

#include "testsupport/TestSupport.h"

#include "workshop/core/settings/Keys.h"

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    TqnTest::TempDir home;
    const std::string root = home.path().string();
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromLatin1(Workshop::Keys::kOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(Workshop::Keys::kApplication));
    return RUN_ALL_TESTS();
}
