// The stairs page offscreen: limits typed in the display unit are kept in millimetres, a cleared
// limit is no limit, an unchanged page writes nothing, the fitting choice switches the limits.

#include "settings/StairsSettingsWidget.h"

#include "kit/LineEdit.h"
#include "library/FieldKeys.h"

#include "base/text/Units.h"

#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {
namespace stairs_settings_test {

using Field::StairsSettingsWidget;

// Both the page and these checks use the QSettings store, so it is emptied before and after each
// test. The display unit is process-wide state, and index 0 is put back so that a test that picks
// another unit does not change the next one.
class StairsPage : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override
    {
        QSettings().clear();
        Tqn::setCurrentUnitIndex(0);
    }
    // QLineEdit's setText does not emit editingFinished, so the signal is sent by hand to stand
    // for the user leaving the field.
    static void type(Kit::LineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->editingFinished();
    }
};

TEST_F(StairsPage, LimitsAreTypedInTheUnitAndKeptInMillimetres)
{
    // Unit 3 converts at 25.4 mm: the 8 typed below must be stored as 8 * 25.4 = 203.2.
    Tqn::setCurrentUnitIndex(3);
    StairsSettingsWidget page;
    page.load();
    EXPECT_TRUE(page.limitEdit(1)->text().isEmpty());
    type(page.limitEdit(1), QStringLiteral("8"));
    type(page.limitEdit(4), QStringLiteral("0.8"));
    EXPECT_TRUE(page.isModified());
    QSignalSpy saved(&page, &StairsSettingsWidget::stairsSettingsSaved);
    EXPECT_TRUE(page.save());
    EXPECT_EQ(saved.count(), 1);
    EXPECT_DOUBLE_EQ(QSettings().value(QLatin1String(Field::Keys::kStairsMaxRise)).toDouble(), 203.2);
    // A slope is no length: stored as typed.
    EXPECT_DOUBLE_EQ(QSettings().value(QLatin1String(Field::Keys::kStairsMinPitch)).toDouble(), 0.8);

    // A fresh page has only the stored values to go by, so this proves the way back: 203.2 shows
    // as "8" and does not count as a change.
    StairsSettingsWidget again;
    again.load();
    EXPECT_EQ(again.limitEdit(1)->objectName(), QStringLiteral("riseMaxEdit"));
    EXPECT_EQ(again.limitEdit(1)->text(), QStringLiteral("8"));
    EXPECT_FALSE(again.isModified());

    // Cleared, or no number: no limit.
    for (const char* text : { "", "abc", "1,5" }) {
        // Each text must give -1, the value for no limit. "1,5" is refused whole, not read as 1 or
        // 1.5.
        type(again.limitEdit(1), QLatin1String(text));
        EXPECT_DOUBLE_EQ(again.limitValue(1), -1) << text;
    }
    EXPECT_TRUE(again.save());
    // The -1 replaces the stored 203.2, and the next page shows it as an empty field.
    EXPECT_DOUBLE_EQ(QSettings().value(QLatin1String(Field::Keys::kStairsMaxRise)).toDouble(), -1);
    StairsSettingsWidget third;
    third.load();
    EXPECT_TRUE(third.limitEdit(1)->text().isEmpty());
}

TEST_F(StairsPage, AnUnchangedPageWritesNothingInEveryUnit)
{
    QSettings().setValue(QLatin1String(Field::Keys::kStairsMaxGoing), 254.0);
    // 600.3 mm is about 23.6339 in, so a value read back from rounded text would differ from the
    // stored one.
    QSettings().setValue(QLatin1String(Field::Keys::kStairsMinStride), 600.3);
    for (int unit = 0; unit < Tqn::kUnitCount; ++unit) {
        Tqn::setCurrentUnitIndex(unit);
        StairsSettingsWidget page;
        page.load();
        EXPECT_FALSE(page.isModified()) << unit;
        QSignalSpy saved(&page, &StairsSettingsWidget::stairsSettingsSaved);
        EXPECT_TRUE(page.save());
        EXPECT_EQ(saved.count(), 0) << unit;
        // Keys that were absent must stay absent: showing a default does not store it.
        EXPECT_FALSE(QSettings().contains(QLatin1String(Field::Keys::kStairsMaxRise))) << unit;
        EXPECT_FALSE(QSettings().contains(QLatin1String(Field::Keys::kStairsFitIdeal))) << unit;
    }
}

TEST_F(StairsPage, FittingSwitchesTheLimitsAndTheChoicesAreSaved)
{
    StairsSettingsWidget page;
    page.load();
    EXPECT_TRUE(page.fitIdealCheckBox->isChecked());
    EXPECT_TRUE(page.riserSketchesCheckBox->isChecked());
    EXPECT_EQ(page.frontProfileEdit->text(), QStringLiteral("(none)"));
    page.fitIdealCheckBox->click();
    for (int k = 0; k < StairsSettingsWidget::kLimitCount; ++k)
        EXPECT_FALSE(page.limitEdit(k)->isEnabled()) << k;
    page.riserSketchesCheckBox->setChecked(false);
    EXPECT_TRUE(page.isModified());
    EXPECT_TRUE(page.save());
    EXPECT_FALSE(QSettings().value(QLatin1String(Field::Keys::kStairsFitIdeal)).toBool());
    EXPECT_FALSE(QSettings().value(QLatin1String(Field::Keys::kStairsGenerateRiserSketches)).toBool());

    // Clearing forgets the profile.
    page.setFrontProfile(QByteArray(16, '\x11') + QByteArray("\x05\x00\x00\x00", 4));
    // The profile set above is 20 bytes long; the explicit length 4 keeps its zero bytes.
    page.clearFrontProfileButton->click();
    EXPECT_TRUE(page.frontProfile().isEmpty());
    EXPECT_EQ(page.frontProfileEdit->text(), QStringLiteral("(none)"));
}

} // namespace stairs_settings_test
} // namespace
