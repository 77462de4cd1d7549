#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // The display flags one shard stores never reach another.
    TqnTest::ProcessSettingsFolder settingsFolder;
    QCoreApplication::setOrganizationName(QStringLiteral("DrawingTests"));
    QCoreApplication::setApplicationName(QStringLiteral("fielddrawing_tests"));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
