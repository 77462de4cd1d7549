// The device host's tests run under the names the host gives itself, whatever order they run
// in, and keep their settings in a folder of this process, never the user's; the fixtures that
// need empty settings give each test a folder of its own.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include "testsupport/TestSupport.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const TqnTest::ProcessSettingsFolder settings;
    QCoreApplication::setOrganizationName(QStringLiteral("Dravik"));
    QCoreApplication::setApplicationName(QStringLiteral("Dravik Corvane"));
    return RUN_ALL_TESTS();
}
