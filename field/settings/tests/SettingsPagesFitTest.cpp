// The pages in the program's font and every language it ships fit the room the main window
// leaves the settings screen on an 800 by 600 display.

#include "settings/AbstractSettingsWidget.h"
#include "settings/SetupFrame.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtGui/QFont>

#include <string>

namespace {
namespace settings_pages_fit_test {

class PagesFit : public testing::TestWithParam<const char*> { };

TEST_P(PagesFit, NoPageIsWiderThanTheScreensRoom)
{
    const QString language = QLatin1String(GetParam());
    QTranslator translator;
    if (language != QLatin1String("English")) {
        ASSERT_TRUE(translator.load(QStringLiteral(":/lang/%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
    }
    {
        Field::SetupFrame frame;
        frame.setFont(QFont(QStringLiteral("Liberation Sans"), 16));
        QCoreApplication::sendPostedEvents();
        for (int i = 0; i < Field::kSettingsPageCount; ++i)
            EXPECT_LE(frame.settingsWidget(i)->minimumSizeHint().width(), 560) << "page " << i;
        EXPECT_LE(frame.minimumSizeHint().width(), 620);
    }
    QCoreApplication::removeTranslator(&translator);
}

INSTANTIATE_TEST_SUITE_P(Languages, PagesFit, testing::Values("English", "Greek", "Russian"),
    [](const testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

} // namespace settings_pages_fit_test
} // namespace
