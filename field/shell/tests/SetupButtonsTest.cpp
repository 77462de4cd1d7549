// Which tab of the settings screen each way into it opens, and that leaving returns to the page.

#include "shell/MainWindowForm.h"
#include "shell/Tracelon8_3D.h"

#include "base/text/DisplayState.h"
#include "base/text/ValueFormatter.h"
#include "core/PageId.h"
#include "drawing/DrawingFrame.h"
#include "settings/SettingsWindow.h"
#include "settings/SetupFrame.h"
#include "transfer/TransferSettingsWidget.h"

#include <gtest/gtest.h>

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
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

// The Transfer tab is the transfer settings page, which the window hands the screen; without a
// device host there is no calibration, so the page offers no level symbol.
TEST(SetupEntry, TheTransferTabIsTheTransferSettingsPage)
{
    Tracelon8_3D w(nullptr, nullptr);
    auto* page = qobject_cast<FieldTransfer::TransferSettingsWidget*>(
        w.form().setupFrame->settingsWidget(Field::kTransferSettings));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("transferSettingsWdg"));
    EXPECT_TRUE(w.hasNoValidCalibration());
    w.form().setupFrame->open(&w, Field::kTransferSettings);
    EXPECT_EQ(w.form().setupFrame->activePageIndex(), Field::kTransferSettings);
    EXPECT_TRUE(page->noCalibration());
}

} // namespace

namespace {

// The settings pages find the window among their parents as its settings interface; what they
// ask of it reaches the program: the flash flag of the window and its drawing view at once, the
// end of the event loop with the page's code, the display formats with a given currency.
TEST(SettingsWindow, ThePagesRequestsReachTheProgram)
{
    QEventLoop loop;
    int quitCode = -1;
    FieldShell::FieldHooks hooks;
    hooks.quit = [&](int code) {
        quitCode = code;
        loop.exit(code);
    };
    Tracelon8_3D w(nullptr, nullptr, hooks);
    EXPECT_EQ(Field::settingsWindowOf(w.form().setupFrame), &w);

    w.setFlashScreen(true);
    EXPECT_TRUE(w.flashScreen());
    EXPECT_TRUE(w.form().drawingFrame->flashScreen());
    w.setFlashScreen(false);
    EXPECT_FALSE(w.form().drawingFrame->flashScreen());

    // Nothing measures: the measuring states have nothing to read again.
    w.reloadMeasuringSettings();

    const Tqn::ValueFormatter values = Tqn::ValueFormatter::current();
    const Tqn::ValueFormatter dimensions = Tqn::dimensionFormatter();
    w.applyDisplayFormats(QStringLiteral("CHF"));
    EXPECT_EQ(Tqn::ValueFormatter::current().currency, "CHF");
    EXPECT_EQ(Tqn::dimensionFormatter().currency, "CHF");
    Tqn::ValueFormatter::setCurrent(values);
    Tqn::setDimensionFormatter(dimensions);

    QTimer::singleShot(0, &loop, [&] { w.endProgram(3); });
    QTimer::singleShot(5000, &loop, [&] { loop.exit(-2); });
    EXPECT_EQ(loop.exec(), 3);
    EXPECT_EQ(quitCode, 3);
}

} // namespace
