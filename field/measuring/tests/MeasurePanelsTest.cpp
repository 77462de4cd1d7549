// The stairs and tube measuring panels and the advanced tube settings: lengths shown in the
// current unit (mm, inch, foot) and typed back into millimetres, the bends table growing and
// shrinking with the straights, skip and force per bend, and the single radius for all.

#include "measuring/MeasurePanels.h"
#include "measuring/MeasureTubeSettingsDlg.h"

#include "kit/LineEdit.h"
#include "kit/tests/KitTestSupport.h"

#include "base/text/Units.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>

#include <functional>

namespace {
namespace measure_panels_test {

using FieldMeasuring::MeasureTubePanel;
using FieldMeasuring::MeasureTubeSettingsDlg;
using FieldMeasuring::TubeBendSetting;

// Puts a unit in force for one test and restores the earlier one at the end of the scope, also
// when an ASSERT returns early. The unit index is global to the process, so without this a test in
// inches would change what the next test shows and reads.
class UnitGuard {
public:
    // The old index is read in the initializer list, before the body overwrites it.
    explicit UnitGuard(int unit)
        : m_unit(Tqn::currentUnitIndex())
    {
        Tqn::setCurrentUnitIndex(unit);
    }
    ~UnitGuard() { Tqn::setCurrentUnitIndex(m_unit); }
    // No copies: each copy would put the unit back once more, at the end of its own scope.
    UnitGuard(const UnitGuard&) = delete;
    UnitGuard& operator=(const UnitGuard&) = delete;

private:
    int m_unit;
};

// One unit with its texts for two fixed lengths, and a typed text with the millimetres that must
// come of it. The typed text is in the row's unit, typedMm is not.
struct UnitRow {
    int unit;
    const char* unitName;
    const char* shownDiameter; // 25.4 mm
    const char* shownRadius; // 76.2 mm
    const char* typed;
    double typedMm;
};

class TubePanelUnits : public testing::TestWithParam<UnitRow> { };

TEST_P(TubePanelUnits, ShowsAndTakesLengthsInTheCurrentUnit)
{
    const UnitRow& row = GetParam();
    // The guard needs a name: an unnamed one would restore the unit at the end of this statement.
    // It comes before the panel, so that the panel is built under the row's unit.
    const UnitGuard unit(row.unit);
    MeasureTubePanel panel;
    panel.m_tubeDiameter = 25.4;
    panel.m_bendRadius = 76.2;
    // The two fields are set directly, so the labels and edits are brought up to date by hand
    // here.
    panel.updateTexts();
    EXPECT_EQ(panel.diameterUnitLabel->text(), row.unitName);
    EXPECT_EQ(panel.bendRadiusUnitLabel->text(), row.unitName);
    EXPECT_EQ(panel.diameterEdit->text(), row.shownDiameter);
    EXPECT_EQ(panel.bendRadiusEdit->text(), row.shownRadius);
    // Showing does not round what is kept.
    EXPECT_DOUBLE_EQ(panel.m_tubeDiameter, 25.4);

    // Setting the text is enough to change the kept value; no editingFinished is needed for that.
    panel.diameterEdit->setText(QString::fromLatin1(row.typed));
    EXPECT_NEAR(panel.m_tubeDiameter, row.typedMm, 1e-9);
    panel.bendRadiusEdit->setText(QString::fromLatin1(row.typed));
    EXPECT_NEAR(panel.m_bendRadius, row.typedMm, 1e-9);
    // A text that is no finite number keeps the value.
    for (const char* text : { "1.2.3", "nan", "inf", "-inf", "1e999" }) {
        SCOPED_TRACE(text);
        // The value to be kept is the one typed last, not the 25.4 from the start. 1e999 is
        // written as a number but is too large for a double.
        panel.diameterEdit->setText(QString::fromLatin1(text));
        EXPECT_NEAR(panel.m_tubeDiameter, row.typedMm, 1e-9);
    }
}

// Typed lengths are rounded in the shown unit first and converted afterwards. 12.34 mm becomes
// 12.3, and 1.23456 inch becomes 1.235 inch, which is 1.235 * 25.4 = 31.369 mm; converting without
// rounding would give 31.358. In feet, 0.25 * 304.8 = 76.2, while 25.4 / 304.8 is shown with four
// decimals as 0.0833.
INSTANTIATE_TEST_SUITE_P(Units, TubePanelUnits,
    testing::Values(UnitRow { 0, "mm", "25.4", "76.2", "12.34", 12.3 },
        UnitRow { 3, "inch", "1", "3", "1.23456", 31.369 }, UnitRow { 4, "ft", "0.0833", "0.25", "0.25", 76.2 }));

TEST(TubePanel, FormsItsSignalsFromTheEditsAndTheButton)
{
    const UnitGuard unit(0);
    MeasureTubePanel panel;
    EXPECT_EQ(panel.objectName(), "MeasureTubePanelClass");
    EXPECT_EQ(panel.diameterEdit->m_inputKind, 3);
    EXPECT_EQ(panel.bendRadiusEdit->m_inputKind, 3);
    EXPECT_EQ(panel.promptLabel->text(), "Tube Check");
    QSignalSpy diameter(&panel, &MeasureTubePanel::tubeDiameterSet);
    QSignalSpy radius(&panel, &MeasureTubePanel::bendRadiusSet);
    QSignalSpy advanced(&panel, &MeasureTubePanel::advancedButtonClicked);
    // The edits' signals are emitted by hand, so the test needs neither keyboard focus nor a shown
    // window.
    emit panel.diameterEdit->editingFinished();
    emit panel.bendRadiusEdit->editingFinished();
    panel.advancedButton->click();
    EXPECT_EQ(diameter.count(), 1);
    EXPECT_EQ(radius.count(), 1);
    EXPECT_EQ(advanced.count(), 1);
}

TEST(StairsPanel, StartsWithItsPromptWordWrapped)
{
    FieldMeasuring::MeasureStairsPanel panel;
    EXPECT_EQ(panel.objectName(), "MeasureStairsPanelClass");
    EXPECT_EQ(panel.promptLabel->text(), "Stairs");
    EXPECT_TRUE(panel.promptLabel->wordWrap());
}

// Runs the dialog and acts on it inside its loop; the dialog's result.
int run(MeasureTubeSettingsDlg& dialog, const std::function<void()>& act)
{
    // exec() blocks until the dialog closes, so the driver has to exist before it. The check on
    // the modal widget keeps act from running on some other window. Each act ends by clicking OK
    // or Cancel, since nothing else in it closes the dialog.
    KitTest::ModalDriver driver([&](QWidget* modal) {
        if (modal == &dialog)
            act();
    });
    const int result = dialog.exec();
    EXPECT_FALSE(driver.timedOut);
    return result;
}

// Calls the slot directly after setting the text, so the table has its new rows by the time the
// caller's next line reads them.
void typeStraights(MeasureTubeSettingsDlg& dialog, const char* text)
{
    dialog.straightsEdit->setText(QString::fromLatin1(text));
    dialog.on_straightsEdit_changed();
}

struct StraightsRow {
    const char* typed;
    int rows;
};

class TubeStraights : public testing::TestWithParam<StraightsRow> { };

TEST_P(TubeStraights, GiveOneRowPerBend)
{
    const UnitGuard unit(0);
    MeasureTubeSettingsDlg dialog;
    // -1 is no possible row count: if the action never ran, the rows that expect 0 would fail too
    // instead of passing by chance.
    int rows = -1;
    (void)run(dialog, [&] {
        typeStraights(dialog, GetParam().typed);
        rows = dialog.bendsTable->rowCount();
        dialog.cancelButton->click();
    });
    EXPECT_EQ(rows, GetParam().rows);
}

// Bends lie between straights, so n straights give n - 1 rows, and 0, 1 or a text that is no
// number give none. The count stops at 100 straights: 2000000000 still fits a 32-bit int, yet
// gives the same 99 rows as 100.
INSTANTIATE_TEST_SUITE_P(Rows, TubeStraights,
    testing::Values(StraightsRow { "0", 0 }, StraightsRow { "1", 0 }, StraightsRow { "2", 1 }, StraightsRow { "4", 3 },
        StraightsRow { "x", 0 }, StraightsRow { "100", 99 }, StraightsRow { "2000000000", 99 }));

TEST(TubeSettings, ShrinkingAndGrowingKeepsTheEarlierBendsUntilOk)
{
    const UnitGuard unit(0);
    MeasureTubeSettingsDlg dialog;
    dialog.m_bends.assign(5, TubeBendSetting {});
    // Radii 10 to 50, all different, so that a shown radius tells which bend it came from.
    for (int i = 0; i < 5; ++i)
        dialog.m_bends[std::size_t(i)].measuredRadius = 10.0 * (i + 1);
    QString shownAgain;
    const int result = run(dialog, [&] {
        EXPECT_EQ(dialog.straightsEdit->text(), "6");
        EXPECT_EQ(dialog.bendsTable->rowCount(), 5);
        typeStraights(dialog, "3");
        EXPECT_EQ(dialog.bendsTable->rowCount(), 2);
        typeStraights(dialog, "6");
        // The fifth bend was out of the table at 3 straights and returns with its own radius, 50,
        // so shrinking the table does not discard the bends behind it.
        shownAgain = dialog.radiusEdit(4)->text();
        // Shrunk once more before OK: accepting is what cuts the bends to the 2 that 3 straights
        // have.
        typeStraights(dialog, "3");
        dialog.okButton->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(shownAgain, "50");
    EXPECT_EQ(dialog.m_straights, 3);
    ASSERT_EQ(dialog.m_bends.size(), 2u);
    EXPECT_DOUBLE_EQ(dialog.m_bends[1].measuredRadius, 20.0);
}

TEST(TubeSettings, SkipHidesForceAndRadiusAndAClearedRadiusDropsTheForce)
{
    const UnitGuard unit(0);
    MeasureTubeSettingsDlg dialog;
    dialog.m_bends.assign(2, TubeBendSetting {});
    dialog.m_bends[0].measuredRadius = 40.0;
    (void)run(dialog, [&] {
        dialog.on_skipButton_clicked(0);
        EXPECT_TRUE(dialog.skipBox(0)->isChecked());
        // isHidden() tells whether the widget itself was hidden, whatever the visibility of its
        // parents.
        EXPECT_TRUE(dialog.forceBox(0)->isHidden());
        EXPECT_TRUE(dialog.radiusEdit(0)->isHidden());
        dialog.on_skipButton_clicked(0);
        EXPECT_FALSE(dialog.forceBox(0)->isHidden());
        EXPECT_FALSE(dialog.radiusEdit(0)->isHidden());

        dialog.radiusEdit(0)->setText(QStringLiteral("55.5"));
        dialog.on_bendRadiusEntered(0);
        EXPECT_TRUE(dialog.m_bends[0].forceRadius);
        EXPECT_DOUBLE_EQ(dialog.m_bends[0].forcedRadius, 55.5);
        EXPECT_TRUE(dialog.multipleBendRadiiRadio->isChecked());
        // With the force gone, the field falls back to the measured radius, 40.
        dialog.radiusEdit(0)->clear();
        dialog.on_bendRadiusEntered(0);
        EXPECT_FALSE(dialog.m_bends[0].forceRadius);
        EXPECT_EQ(dialog.radiusEdit(0)->text(), "40");
        // This bend was given no measured radius, so there is nothing to fall back to and the
        // field stays empty.
        dialog.radiusEdit(1)->clear();
        dialog.on_bendRadiusEntered(1);
        EXPECT_TRUE(dialog.radiusEdit(1)->text().isEmpty());
        dialog.cancelButton->click();
    });
}

TEST(TubeSettings, ABendRadiusThatIsNoFiniteNumberDropsTheForce)
{
    const UnitGuard unit(3);
    MeasureTubeSettingsDlg dialog;
    dialog.m_bends.assign(1, TubeBendSetting {});
    dialog.m_bends[0].measuredRadius = 25.4;
    (void)run(dialog, [&] {
        // 1e307 is finite as typed, but in inches it becomes 2.54e308 mm, beyond the largest
        // double (about 1.8e308). The check therefore has to cover the converted value as well as
        // the text.
        for (const char* text : { "nan", "inf", "-inf", "1e999", "1e307", "two" }) {
            SCOPED_TRACE(text);
            // A valid 2 inch (50.8 mm) first forces the radius again, so every text has a force to
            // drop.
            dialog.radiusEdit(0)->setText(QStringLiteral("2"));
            dialog.on_bendRadiusEntered(0);
            ASSERT_TRUE(dialog.m_bends[0].forceRadius);
            EXPECT_DOUBLE_EQ(dialog.m_bends[0].forcedRadius, 50.8);
            dialog.radiusEdit(0)->setText(QString::fromLatin1(text));
            dialog.on_bendRadiusEntered(0);
            EXPECT_FALSE(dialog.m_bends[0].forceRadius);
            EXPECT_EQ(dialog.radiusEdit(0)->text(), "1");
        }
        dialog.cancelButton->click();
    });
}

// Unlike the field of a single bend, where such a text drops the force, the field for all bends
// reads it as 0 and forces that.
TEST(TubeSettings, ASingleRadiusThatIsNoNumberForcesEveryBendToZero)
{
    const UnitGuard unit(3);
    MeasureTubeSettingsDlg dialog;
    // The third value is the forced radius and the fourth the measured one; the stored 12 must
    // give way to 0.
    dialog.m_bends.assign(3, TubeBendSetting { false, false, 12.0, 30.0 });
    dialog.m_diameter = 25.4;
    const int result = run(dialog, [&] {
        EXPECT_EQ(dialog.diameterEdit->text(), "1");
        EXPECT_TRUE(dialog.singleBendRadiusEdit->text().isEmpty());
        dialog.singleBendRadiusEdit->setText(QStringLiteral("none"));
        dialog.on_singleBendRadiusEdit_changed();
        EXPECT_TRUE(dialog.singleBendRadiusRadio->isChecked());
        dialog.diameterEdit->setText(QStringLiteral("1.23456"));
        dialog.okButton->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    for (const TubeBendSetting& bend : dialog.m_bends) {
        EXPECT_TRUE(bend.forceRadius);
        EXPECT_DOUBLE_EQ(bend.forcedRadius, 0.0);
    }
    EXPECT_TRUE(dialog.m_singleRadiusMode);
    EXPECT_NEAR(dialog.m_diameter, 31.369, 1e-9);
}

TEST(TubeSettings, TheForceBoxAndTheSingleRadiusRadio)
{
    const UnitGuard unit(0);
    MeasureTubeSettingsDlg dialog;
    // A forced radius of -1 stands for none entered yet.
    dialog.m_bends.assign(2, TubeBendSetting { false, false, -1.0, 25.0 });
    dialog.m_singleRadius = 33.3;
    (void)run(dialog, [&] {
        dialog.on_forceButton_clicked(0);
        EXPECT_TRUE(dialog.m_bends[0].forceRadius);
        EXPECT_DOUBLE_EQ(dialog.m_bends[0].forcedRadius, 0.0) << "a negative forced radius starts at 0";
        EXPECT_EQ(dialog.radiusEdit(0)->text(), "0");
        // setChecked() does not emit clicked(), unlike the click() further down. It only sets the
        // scene for the force box, which must switch back to separate radii.
        dialog.singleBendRadiusRadio->setChecked(true);
        dialog.on_forceButton_clicked(0);
        EXPECT_FALSE(dialog.m_bends[0].forceRadius);
        EXPECT_TRUE(dialog.multipleBendRadiiRadio->isChecked());
        EXPECT_EQ(dialog.radiusEdit(0)->text(), "25");

        dialog.singleBendRadiusRadio->click();
        EXPECT_EQ(dialog.singleBendRadiusEdit->text(), "33.3");
        for (const TubeBendSetting& bend : dialog.m_bends) {
            EXPECT_TRUE(bend.forceRadius);
            EXPECT_DOUBLE_EQ(bend.forcedRadius, 33.3);
        }
        // New rows take the single radius while it is chosen.
        typeStraights(dialog, "4");
        ASSERT_EQ(dialog.m_bends.size(), 3u);
        EXPECT_TRUE(dialog.m_bends[2].forceRadius);
        EXPECT_DOUBLE_EQ(dialog.m_bends[2].forcedRadius, 33.3);
        // The third bend is new, so it has no measured radius: -1.
        EXPECT_DOUBLE_EQ(dialog.m_bends[2].measuredRadius, -1.0);
        dialog.cancelButton->click();
    });
}

// Only the straights and the wall are compared. The bends are no measure of cancelling, as the
// dialog already changes m_bends while it is open.
TEST(TubeSettings, CancelLeavesTheFields)
{
    const UnitGuard unit(0);
    MeasureTubeSettingsDlg dialog;
    dialog.m_straights = 1;
    dialog.m_wall = 2.0;
    const int result = run(dialog, [&] {
        dialog.wallEdit->setText(QStringLiteral("9"));
        typeStraights(dialog, "4");
        dialog.cancelButton->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(dialog.m_straights, 1);
    EXPECT_DOUBLE_EQ(dialog.m_wall, 2.0);
}

TEST(CustomCheckBox, TheLeftButtonTogglesAndSignals)
{
    FieldMeasuring::CustomCheckBox box;
    // There is no picture until the first toggle; the state alone is set from the start.
    EXPECT_TRUE(box.pixmap().isNull());
    QSignalSpy clicked(&box, &FieldMeasuring::CustomCheckBox::clicked);
    QTest::mouseClick(&box, Qt::RightButton);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(box.isChecked());
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(box.isChecked());
    EXPECT_FALSE(box.pixmap().isNull());
}

} // namespace measure_panels_test
} // namespace
