// The device host's tests run in one application object made before any of them, under the
// names the host gives itself, whatever order they run in, and keep their settings in a folder
// of this process, never the user's; the fixtures that need empty settings give each test a
// folder of its own.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include "testsupport/TestSupport.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const TqnTest::ProcessSettingsFolder settings;
    QCoreApplication::setOrganizationName(QStringLiteral("Dravik"));
    QCoreApplication::setApplicationName(QStringLiteral("Dravik Corvane"));
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
