#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

#include "library/Library.h"
#include "testsupport/TestSupport.h"
#include "testsupport/WidgetTestMain.h"

// The panels and dialogs need a widget application; the settings readers and the display flags
// a folder of this process's own, so one shard's settings never reach another.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    TqnTest::ProcessSettingsFolder settings;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("TracelonTest"));
    QApplication::setApplicationName(QStringLiteral("fielddrawing_tests"));
    TqnTest::installProcessStateGuard();
    const int result = RUN_ALL_TESTS();
    // The dialogs open the process's library; it must close while Qt's SQL layer still stands.
    Tqn::Library::replaceActiveLibrary(QString(), QString(), {});
    return result;
}
