// The transfer settings page in the program's font and every language it ships fits the room the
// settings screen leaves it on an 800 by 600 display, on every one of its sub-pages.

#include "transfer/TransferSettingsWidget.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtGui/QFont>
#include <QtWidgets/QStackedWidget>

#include <string>

namespace {
namespace transfer_settings_fit_test {

class TransferPageFits : public testing::TestWithParam<const char*> { };

TEST_P(TransferPageFits, NoSubPageIsWiderThanTheScreensRoom)
{
    const QString language = QLatin1String(GetParam());
    QTranslator translator;
    if (language != QLatin1String("English")) {
        ASSERT_TRUE(translator.load(QStringLiteral(":/lang/%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
    }
    {
        FieldTransfer::TransferSettingsWidget page;
        page.setFont(QFont(QStringLiteral("Liberation Sans"), 16));
        QCoreApplication::sendPostedEvents();
        for (int i = 0; i < page.stackedWidget->count(); ++i)
            EXPECT_LE(page.stackedWidget->widget(i)->minimumSizeHint().width(), 560) << "sub-page " << i;
        EXPECT_LE(page.minimumSizeHint().width(), 560);
    }
    QCoreApplication::removeTranslator(&translator);
}

INSTANTIATE_TEST_SUITE_P(Languages, TransferPageFits, testing::Values("English", "Greek", "Russian"),
    [](const testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

} // namespace transfer_settings_fit_test
} // namespace
