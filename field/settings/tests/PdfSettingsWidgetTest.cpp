/*
 * Drives the panel that edits how profile ends are marked in PDF output, and the dialog around it,
 * through their widgets, and compares the result with what QSettings holds. Values go from the
 * settings to the widgets by load() and back by save(), and an edit in between changes only the
 * panel. The length is the one value converted on the way: the list offers whole lengths, and the
 * settings keep half of the chosen one. Colour picks and the unit of length go through state
 * shared by the process, so two small scope classes set it and put it back.
 */
#include "settings/PdfSettingsWidget.h"

#include "settings/DialogRunner.h"
#include "settings/tests/SettingsTestSupport.h"

#include "base/text/Units.h"
#include "kit/ColorPickerDlg.h"
#include "report/PdfGenerator.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <functional>

namespace {
namespace pdf_settings_test {

using Field::PdfSettingsDialog;
using Field::PdfSettingsWidget;
using SettingsTest::SettingsSandbox;

// Reads with a QSettings of its own, independent of the panel. A key that was never written gives
// an invalid value, which tells "not stored" apart from a stored false or 0.
QVariant stored(const char* key)
{
    return QSettings().value(QLatin1String(key));
}

// Answers the panel's colour picker: the function decides, and the picker is counted.
class Pickers {
public:
    // The hook keeps the address of this object, which is why copying is ruled out. It answers in
    // place of running the dialog, so no test waits for a user.
    explicit Pickers(std::function<int(Kit::ColorPickerDlg&)> answer)
        : m_answer(std::move(answer))
    {
        Field::setDialogHook([this](QDialog& dialog) {
            ++runs;
            auto* picker = qobject_cast<Kit::ColorPickerDlg*>(&dialog);
            // Another kind of dialog fails the test and is rejected, without calling the answer
            // with a null picker.
            EXPECT_TRUE(picker);
            return picker ? m_answer(*picker) : int(QDialog::Rejected);
        });
    }
    // Clears the hook and does not bring back an earlier one, so two of these must not be alive at
    // the same time.
    ~Pickers() { Field::setDialogHook({}); }
    Pickers(const Pickers&) = delete;
    Pickers& operator=(const Pickers&) = delete;
    int runs = 0;

private:
    std::function<int(Kit::ColorPickerDlg&)> m_answer;
};

// Changes the unit for the whole process until the end of the scope. The destructor puts the old
// one back even when an ASSERT leaves the test early.
class UnitScope {
public:
    explicit UnitScope(int unit)
        : m_before(Tqn::currentUnitIndex())
    {
        Tqn::setCurrentUnitIndex(unit);
    }
    ~UnitScope() { Tqn::setCurrentUnitIndex(m_before); }
    UnitScope(const UnitScope&) = delete;
    UnitScope& operator=(const UnitScope&) = delete;

private:
    int m_before;
};

// The panel is a member and so is built before SetUp runs. Tests therefore call load() themselves
// to show what the settings hold at that point.
class PdfPanel : public SettingsSandbox {
protected:
    void SetUp() override
    {
        // The sandbox is set up first, before the panel is shown.
        SettingsSandbox::SetUp();
        panel.show();
    }
    PdfSettingsWidget panel;
};

TEST_F(PdfPanel, TheFormHasItsObjectsTextsAndLineTypes)
{
    EXPECT_EQ(panel.objectName(), QStringLiteral("PdfSettingsWidget"));
    EXPECT_EQ(panel.indicateProfileEndsCheckBox->text(), QStringLiteral("Indicate profile ends"));
    EXPECT_EQ(panel.lineTypeLabel->text(), QStringLiteral("Line type:"));
    EXPECT_EQ(panel.lineColorLabel->text(), QStringLiteral("Line color:"));
    EXPECT_EQ(panel.lineLengthLabel->text(), QStringLiteral("Line length:"));
    EXPECT_EQ(panel.lineLengthUnitLabel->text(), QStringLiteral("mm"));
    for (const char* name : { "indicateProfileEndsCheckBox", "profileEndsWidget", "lineTypeLabel", "lineTypeCombo",
             "lineColorLabel", "lineColorButton", "lineLengthLabel", "lineLengthCombo", "lineLengthUnitLabel" })
        EXPECT_TRUE(panel.findChild<QWidget*>(QLatin1String(name))) << name;
    EXPECT_TRUE(panel.profileEndsWidget->isAncestorOf(panel.lineLengthCombo));
    EXPECT_EQ(panel.profileEndsWidget->layout()->contentsMargins().left(), 12);
    ASSERT_EQ(panel.lineTypeCombo->count(), 3);
    const char* texts[] = { "Solid", "Dashed", "Dotted" };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panel.lineTypeCombo->itemText(i), QLatin1String(texts[i]));
        // The item's data is the number stored for the pen, counted from 1: Solid 1, Dashed 2,
        // Dotted 3. These match Qt's own pen styles, so position and stored number differ by one.
        EXPECT_EQ(panel.lineTypeCombo->itemData(i).toInt(), i + 1);
        EXPECT_FALSE(panel.lineTypeCombo->itemIcon(i).isNull()) << texts[i];
    }
}

TEST_F(PdfPanel, NothingStoredShowsTheDefaultsAndSavingWritesThem)
{
    panel.load();
    EXPECT_FALSE(panel.indicateProfileEndsCheckBox->isChecked());
    EXPECT_FALSE(panel.profileEndsWidget->isEnabled());
    EXPECT_EQ(panel.lineTypeCombo->currentText(), QStringLiteral("Dotted"));
    EXPECT_EQ(panel.lineColor().rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(panel.lineColorButton->styleSheet(), QStringLiteral("background: #0000ff"));
    // The list shows twice the stored length: the default of 5 is offered as 10 and is written
    // back as 5 below.
    EXPECT_EQ(panel.lineLengthCombo->currentData().toDouble(), 10.0);
    ASSERT_EQ(panel.lineLengthCombo->count(), 4);
    EXPECT_EQ(panel.lineLengthCombo->itemText(0), Tqn::formatLength(5.0));
    // Defaults shown in place of missing values do not count as an edit.
    EXPECT_FALSE(panel.isModified());
    EXPECT_FALSE(stored("ProfileEndings/Show").isValid()) << "loading writes nothing";
    panel.save();
    EXPECT_EQ(stored("ProfileEndings/Show").toBool(), false);
    EXPECT_EQ(stored("ProfileEndings/PenStyle").toInt(), 3);
    // Stored as one number with the alpha value on top, 0xFF0000FF for opaque blue.
    EXPECT_EQ(stored("ProfileEndings/LineColor").toUInt(), QColor(Qt::blue).rgba());
    EXPECT_EQ(stored("ProfileEndings/LineLength").toDouble(), 5.0);
    EXPECT_FALSE(panel.isModified());
}

// One panel goes through all the rows, so each load() must also replace what the row before left
// behind.
TEST_F(PdfPanel, StoredValuesAreShownAndUnofferedOnesFallBackToTheFirstItem)
{
    struct Row {
        int penStyle;
        double lineLength;
        const char* type;
        double shownLength;
        bool modified;
    };
    // The shown length is double the stored one, so 7.5 selects 15. A stored 4 would need 8, which
    // is not in the list, so the first item, 5, is shown. That would store 2.5 and no longer
    // matches the settings, so the panel counts as modified straight after loading.
    const Row rows[] = {
        { 1, 2.5, "Solid", 5.0, false }, { 2, 7.5, "Dashed", 15.0, false }, { 3, 10.0, "Dotted", 20.0, false },
        { 3, 4.0, "Dotted", 5.0, true }, // 8 mm is not offered
        { 5, 5.0, "Solid", 10.0, true }, // no such line type
    };
    for (const Row& row : rows) {
        QSettings settings;
        settings.setValue("ProfileEndings/Show", true);
        settings.setValue("ProfileEndings/PenStyle", row.penStyle);
        settings.setValue("ProfileEndings/LineColor", 0xFF00FF00u);
        settings.setValue("ProfileEndings/LineLength", row.lineLength);
        // Written out before the panel loads, as the panel may read through another QSettings
        // object.
        settings.sync();
        panel.load();
        EXPECT_TRUE(panel.indicateProfileEndsCheckBox->isChecked());
        EXPECT_TRUE(panel.profileEndsWidget->isEnabled());
        EXPECT_EQ(panel.lineTypeCombo->currentText(), QLatin1String(row.type)) << row.penStyle;
        EXPECT_EQ(panel.lineLengthCombo->currentData().toDouble(), row.shownLength) << row.lineLength;
        EXPECT_EQ(panel.lineColorButton->styleSheet(), QStringLiteral("background: #00ff00"));
        EXPECT_EQ(panel.isModified(), row.modified) << row.penStyle << " " << row.lineLength;
    }
}

TEST_F(PdfPanel, EachEditModifiesAndSavingStoresIt)
{
    panel.load();
    QSignalSpy spy(&panel, &PdfSettingsWidget::modified);
    panel.indicateProfileEndsCheckBox->click();
    EXPECT_TRUE(panel.profileEndsWidget->isEnabled()) << "the box enables the marks' options";
    EXPECT_TRUE(panel.isModified());
    panel.indicateProfileEndsCheckBox->click();
    EXPECT_FALSE(panel.profileEndsWidget->isEnabled());
    // Two clicks bring the box back to the stored state and the panel is unmodified again: it
    // compares with what was loaded and does not just remember that something was touched.
    EXPECT_FALSE(panel.isModified());

    panel.lineTypeCombo->setCurrentIndex(1);
    EXPECT_TRUE(panel.isModified());
    // Index 2 is Dotted, the default, so this undoes the change above.
    panel.lineTypeCombo->setCurrentIndex(2);
    EXPECT_FALSE(panel.isModified());

    panel.lineLengthCombo->setCurrentIndex(3);
    EXPECT_TRUE(panel.isModified());
    // setCurrentIndex() does not emit activated(), which Qt sends only for a user's choice, so the
    // test sends it itself.
    emit panel.lineLengthCombo->activated(3);
    panel.save();
    EXPECT_EQ(stored("ProfileEndings/LineLength").toDouble(), 10.0) << "20 mm stores half of it";
    EXPECT_FALSE(panel.isModified());
    // Two clicks on the box and one activated() signal.
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(PdfPanel, ThePickedColourIsStoredOnlyBySave)
{
    panel.load();
    Pickers pickers([](Kit::ColorPickerDlg& picker) {
        EXPECT_EQ(picker.color().rgb(), QColor(Qt::blue).rgb()) << "the picker starts from the colour";
        picker.m_redButton->click();
        return int(QDialog::Accepted);
    });
    // With the marks switched off the options are disabled, and click() on a disabled button does
    // nothing. The setting is stored and loaded again so that the colour button can be pressed.
    QSettings().setValue("ProfileEndings/Show", true);
    panel.load();
    QSignalSpy spy(&panel, &PdfSettingsWidget::modified);
    panel.lineColorButton->click();
    EXPECT_EQ(pickers.runs, 1);
    EXPECT_EQ(spy.count(), 1);
    const QColor red = panel.lineColor();
    EXPECT_NE(red.rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(panel.lineColorButton->styleSheet(), QStringLiteral("background: ") + red.name());
    EXPECT_TRUE(panel.isModified());
    // The pick has reached the panel and its button but not the settings.
    EXPECT_FALSE(stored("ProfileEndings/LineColor").isValid());
    panel.save();
    EXPECT_EQ(stored("ProfileEndings/LineColor").toUInt(), red.rgba());
    EXPECT_FALSE(panel.isModified());
}

TEST_F(PdfPanel, ARejectedPickerChangesNothing)
{
    panel.load();
    // The picker's colour is changed before it is rejected, so a panel that read the colour
    // without looking at the answer would be caught.
    Pickers pickers([](Kit::ColorPickerDlg& picker) {
        picker.m_redButton->click();
        return int(QDialog::Rejected);
    });
    // Enables the colour button for the click that follows.
    panel.indicateProfileEndsCheckBox->click();
    panel.lineColorButton->click();
    EXPECT_EQ(pickers.runs, 1);
    // Takes the first click on the box back, so that only the colour could still make the panel
    // modified.
    panel.indicateProfileEndsCheckBox->click();
    EXPECT_EQ(panel.lineColor().rgb(), QColor(Qt::blue).rgb());
    EXPECT_FALSE(panel.isModified());
}

TEST_F(PdfPanel, InchesShowInchTextsAndStoreMillimetres)
{
    // Set before load(), which fills in the unit's name and the length texts.
    const UnitScope inches(3);
    panel.load();
    EXPECT_EQ(panel.lineLengthUnitLabel->text(), Tqn::unitName(3));
    ASSERT_EQ(panel.lineLengthCombo->count(), 4);
    EXPECT_EQ(panel.lineLengthCombo->itemText(3), Tqn::formatLengthIn(20.0, 3));
    // Only the text is in inches. The item's data stays in millimetres, so what is stored does not
    // depend on the unit.
    EXPECT_EQ(panel.lineLengthCombo->itemData(3).toDouble(), 20.0);
    // The third length is 15 mm, stored as 7.5.
    panel.lineLengthCombo->setCurrentIndex(2);
    panel.save();
    EXPECT_EQ(stored("ProfileEndings/LineLength").toDouble(), 7.5);
}

TEST_F(PdfPanel, ALanguageChangeTranslatesTheTexts)
{
    panel.load();
    SettingsTest::BracketTranslator translator("PdfSettingsWidget");
    QCoreApplication::installTranslator(&translator);
    // The widgets get the language change as a posted event, and no event loop runs here to
    // deliver it.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(panel.indicateProfileEndsCheckBox->text(), QStringLiteral("[Indicate profile ends]"));
    EXPECT_EQ(panel.lineTypeCombo->itemText(0), QStringLiteral("[Solid]"));
    EXPECT_EQ(panel.lineLengthUnitLabel->text(), Tqn::currentUnitName()) << "the unit stays the user's";
    // Removed while the translator still exists, and then delivered in the same way, so the texts
    // return to the originals.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(panel.lineTypeCombo->itemText(0), QStringLiteral("Solid"));
}

class PdfDialog : public SettingsSandbox { };

TEST_F(PdfDialog, TheDialogLoadsThePanelAndHasItsButtons)
{
    // Stored before the dialog is built, because its constructor is what loads the panel.
    QSettings().setValue("ProfileEndings/Show", true);
    PdfSettingsDialog dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("PdfSettingsDialog"));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.size(), QSize(400, 300));
    EXPECT_EQ(dialog.groupBox->title(), QStringLiteral("PDF Settings"));
    EXPECT_EQ(dialog.settingsWidget->objectName(), QStringLiteral("settingsWidget"));
    EXPECT_TRUE(dialog.settingsWidget->indicateProfileEndsCheckBox->isChecked()) << "loaded when made";
    for (QPushButton* button : { dialog.okButton, dialog.cancelButton }) {
        EXPECT_GE(button->minimumWidth(), 120);
        // Equal minimum and maximum fix the height at 48, while the width may grow from 120.
        EXPECT_EQ(button->minimumHeight(), 48);
        EXPECT_EQ(button->maximumHeight(), 48);
        EXPECT_FALSE(button->isDefault());
    }
    EXPECT_EQ(dialog.okButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.cancelButton->text(), QStringLiteral("Cancel"));
}

// Runs two dialogs one after the other on the same settings. The second starts from the defaults
// only if the cancelled one left nothing behind.
TEST_F(PdfDialog, OkStoresAndCancelForgetsEvenAPickedColour)
{
    {
        // The picker's hook lives in this block too, and is gone before the second dialog is made.
        PdfSettingsDialog dialog;
        Pickers pickers([](Kit::ColorPickerDlg& picker) {
            picker.m_redButton->click();
            return int(QDialog::Accepted);
        });
        // The colour button can be pressed only once the marks are switched on.
        dialog.settingsWidget->indicateProfileEndsCheckBox->click();
        dialog.settingsWidget->lineColorButton->click();
        EXPECT_EQ(pickers.runs, 1);
        dialog.cancelButton->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(stored("ProfileEndings/Show").isValid());
    EXPECT_FALSE(stored("ProfileEndings/LineColor").isValid());
    {
        PdfSettingsDialog dialog;
        dialog.settingsWidget->indicateProfileEndsCheckBox->click();
        dialog.settingsWidget->lineTypeCombo->setCurrentIndex(0);
        dialog.okButton->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    QSettings settings;
    // Read back with the report's own loader, so the panel's keys and numbers are checked against
    // the code that uses them.
    const Tqn::ProfileEndingSettings read = Tqn::ProfileEndingSettings::load(settings);
    EXPECT_TRUE(read.show);
    // The first item, Solid, has the number 1.
    EXPECT_EQ(read.penStyle, 1);
    // Still the default blue: the red picked in the cancelled dialog has not carried over.
    EXPECT_EQ(read.lineColor.rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(read.lineLength, 5.0);
}

} // namespace pdf_settings_test
} // namespace
