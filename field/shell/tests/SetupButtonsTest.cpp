// Which tab of the settings screen each way into it opens, and that leaving returns to the page.

#include "shell/MainWindowForm.h"
#include "shell/Tracelon8_3D.h"

#include "core/PageId.h"
#include "settings/SetupFrame.h"

#include <gtest/gtest.h>

#include <QtWidgets/QPushButton>

using FieldShell::Tracelon8_3D;

namespace {

struct SetupEntryRow {
    const char* name;
    const char* button;
    int fromPage;
    int tab;
};

class SetupEntry : public testing::TestWithParam<SetupEntryRow> { };

TEST_P(SetupEntry, OpensItsTabAndKeepsThePageLeft)
{
    const SetupEntryRow& row = GetParam();
    Tracelon8_3D w(nullptr, nullptr);
    w.showPage(row.fromPage, true);
    auto* button = w.findChild<QAbstractButton*>(QLatin1StringView(row.button));
    ASSERT_TRUE(button);
    button->click();
    EXPECT_EQ(w.currentPage(), FieldCore::kSetupPage);
    EXPECT_EQ(w.form().setupFrame->currentPageIndex(), row.tab);
    EXPECT_EQ(w.form().setupFrame->activePageIndex(), row.tab);
    EXPECT_FALSE(w.form().mainSettingsButton->isChecked());
    EXPECT_TRUE(w.returnToPreviousPage());
    EXPECT_EQ(w.currentPage(), row.fromPage);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SetupEntry,
    testing::Values(
        SetupEntryRow { "SetupFromStart", "mainSetupButton", FieldCore::kSplashPage, Field::kMeasureSettings },
        SetupEntryRow { "WrenchOnStart", "mainSettingsButton", FieldCore::kSplashPage, Field::kGeneralSettings },
        SetupEntryRow {
            "WrenchOnNewMeasurement", "mainSettingsButton", FieldCore::kNewMsrPage, Field::kMeasureSettings },
        SetupEntryRow { "WrenchOnTransfer", "mainSettingsButton", FieldCore::kTransferPage, Field::kTransferSettings },
        SetupEntryRow { "WrenchOnStairs", "mainSettingsButton", FieldCore::kStairsPage, Field::kStairsSettings }),
    [](const testing::TestParamInfo<SetupEntryRow>& row) { return std::string(row.param.name); });

TEST(SetupEntry, TheWrenchOnTheSettingsScreenDoesNothing)
{
    Tracelon8_3D w(nullptr, nullptr);
    w.findChild<QAbstractButton*>(QStringLiteral("mainSetupButton"))->click();
    w.form().setupFrame->open(&w, Field::kDoorSettings);
    w.form().mainSettingsButton->setChecked(true);
    w.form().mainSettingsButton->click();
    EXPECT_EQ(w.currentPage(), FieldCore::kSetupPage);
    EXPECT_EQ(w.form().setupFrame->currentPageIndex(), Field::kDoorSettings);
    EXPECT_TRUE(w.returnToPreviousPage());
    EXPECT_EQ(w.currentPage(), FieldCore::kSplashPage);
}

} // namespace
