// The pen settings bar and the mirrored-planes strip: the mode buttons report every click (the
// main window's answer sets the checked one), the red note follows the controller, and the
// strip's info button explains the mirroring.

#include "measuring/PenSettingsBar.h"

#include "kit/MsgBox.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {
namespace pen_settings_bar_test {

using FieldMeasuring::PenSettingsBarWidget;

// The first argument of the signal is true for the sampling button and false for the normal one.
// The second click on the same button must report again, because the bar does not judge whether
// the mode really changes.
TEST(PenSettingsBar, EveryClickReportsItsModeEvenOnTheCheckedButton)
{
    PenSettingsBarWidget bar;
    QSignalSpy changed(&bar, &PenSettingsBarWidget::samplingModeChanged);
    // A new bar claims neither mode; which one applies has to be set from outside.
    EXPECT_FALSE(bar.normalModeButton->isChecked());
    EXPECT_FALSE(bar.samplingModeButton->isChecked());
    bar.samplingModeButton->click();
    bar.samplingModeButton->click();
    bar.normalModeButton->click();
    ASSERT_EQ(changed.count(), 3);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_TRUE(changed.at(1).at(0).toBool());
    EXPECT_FALSE(changed.at(2).at(0).toBool());
}

TEST(PenSettingsBar, TheCheckedModeIsOrange)
{
    PenSettingsBarWidget bar;
    bar.samplingModeButton->setChecked(true);
    // The colours are brought up to date by this call, so it has to follow each change of the
    // checked button.
    bar.updateButtonColours();
    EXPECT_EQ(bar.samplingModeButton->palette().color(QPalette::Button), QColor(246, 138, 57));
    EXPECT_EQ(bar.normalModeButton->palette().color(QPalette::Button), QColor(230, 230, 230));
    bar.normalModeButton->setChecked(true);
    bar.updateButtonColours();
    EXPECT_EQ(bar.normalModeButton->palette().color(QPalette::Button), QColor(246, 138, 57));
}

TEST(PenSettingsBar, TheNoteFollowsTheController)
{
    PenSettingsBarWidget bar;
    // isVisible() is true only when the parents are shown too. Without show() the first
    // expectation would fail even with the note switched on.
    bar.show();
    bar.showSamplingToleranceExceeded(true);
    EXPECT_TRUE(bar.samplePointToleranceExceededLabel->isVisible());
    bar.showSamplingToleranceExceeded(false);
    EXPECT_FALSE(bar.samplePointToleranceExceededLabel->isVisible());
}

TEST(PlanesMirroredWarning, InfoExplainsTheMirroring)
{
    FieldMeasuring::PlanesMirroredWarningWidget strip;
    QString title;
    QString text;
    // The hook writes into local variables by reference, so it is removed again before they go out
    // of scope.
    Kit::MsgBox::setExecHook([&](Kit::MsgBox& box) {
        title = box.windowTitle();
        text = box.textLabel->text();
        return int(Kit::MsgBox::Ok);
    });
    strip.infoButton->click();
    Kit::MsgBox::setExecHook({});
    EXPECT_EQ(title, QStringLiteral("Mirrored Planes"));
    // Only the beginning is compared, so the rest of the explanation can be reworded freely.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Plane mirroring occurs when the projection plane")));
}

} // namespace pen_settings_bar_test
} // namespace
