// The sketch DXF options editor: a record round-trips through it, its entries fall back and clamp
// as the writer needs, the machine variant withholds its choices, and the text size is shown and
// read in the user's unit.

#include "transfer/SketchDxfSettingsWidget.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "base/text/Units.h"
#include "kit/LineEdit.h"
#include "transfer/tests/TransferSettingsTestSupport.h"

namespace {
namespace sketch_dxf_settings_test {

using FieldTransfer::SketchDxfSettingsWidget;
using Options = Tqn::SketchDxfExportOptions;

// Every edited field away from the plain defaults.
Options edited()
{
    Options o;
    o.simplified = true;
    o.reverseExtrusion = false;
    o.crlf = false;
    o.decimals = 5;
    // An indent of 0 with a code width above 1 is the pair the page shows as right alignment. Its
    // single number box then holds the width, so the round-trip test expects "4" under the label
    // "Width:".
    o.lineIndent = 0;
    o.groupCodeWidth = 4;
    o.textSize = 12.5;
    o.dimensions = false;
    o.text = false;
    o.drawings = false;
    o.entityFormat = Options::Polylines;
    o.layerMode = Options::ForcedLayer;
    o.forcedLayerName = QStringLiteral("CUT");
    // The page has no entry for this name. The round-trip test therefore copies it into its output
    // record before comparing, and later checks that getOptions leaves a different name alone.
    o.contourLayerName = QStringLiteral("kept");
    return o;
}

using TransferSettingsTest::UnitGuard;

// Setting the text from code does not make a Qt line edit emit editingFinished, so the signal is
// emitted by hand to run what the page does when the user leaves the field.
void enter(Kit::LineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->editingFinished();
}

TEST(SketchDxfSettingsWidget, EveryEditedFieldRoundTripsWithAllChoicesOffered)
{
    // Lengths are shown in the user's unit, so the unit is fixed to millimetres; otherwise the
    // expected "12.5" would depend on the setting in force.
    const UnitGuard mm(0);
    SketchDxfSettingsWidget w;
    // One widget takes all three records in turn, so a control left over from the previous filling
    // would show up as a difference in the next.
    for (const Options& record : { Options::plainDefaults(), edited(), Options::morvekDefaults() }) {
        w.setOptions(record, true, true, true);
        EXPECT_FALSE(w.differsFrom(record));
        // The output starts from another preset, so an edited field that getOptions failed to
        // write would keep that preset's value and break the comparison wherever the two differ.
        // Only the three fields the page does not edit are copied from the record.
        Options out = Options::donatoniDefaults();
        out.contourLayerName = record.contourLayerName;
        out.noProfileLayerName = record.noProfileLayerName;
        out.originMode = record.originMode;
        EXPECT_TRUE(w.getOptions(out));
        EXPECT_TRUE(out == record) << "decimals " << out.decimals << " width " << out.groupCodeWidth;
    }
    w.setOptions(edited(), true, true, true);
    // The fields the page does not edit pass through untouched.
    Options through = edited();
    through.contourLayerName = QStringLiteral("other");
    (void)w.getOptions(through);
    EXPECT_EQ(through.contourLayerName, QStringLiteral("other"));
    EXPECT_TRUE(w.polylinesRadio->isChecked());
    EXPECT_TRUE(w.groupAlignRightRadio->isChecked());
    EXPECT_EQ(w.lineIndentEdit->text(), QStringLiteral("4"));
    EXPECT_EQ(w.lineIndentLabel->text(), QStringLiteral("Width:"));
    EXPECT_EQ(w.textSizeEdit->text(), QStringLiteral("12.5"));
    EXPECT_EQ(w.textSizeUnitLabel->text(), QStringLiteral("mm"));
}

// One row holds the texts typed into the three boxes and the numbers that must be read from them.
// The name also becomes part of the test's name.
struct EntryRow {
    const char* name;
    const char* decimals;
    const char* textSize;
    // The alignment decides what the text in indent means: the width of the group code when right,
    // the line indent when left.
    bool right;
    const char* indent;
    int32_t wantDecimals;
    double wantTextSize;
    // Only one of these two comes from the box, and the other takes its neutral value. Typing "3"
    // with right alignment gives indent 0 and width 3; typing "2" with left alignment gives indent
    // 2 and width 1.
    int32_t wantIndent;
    int32_t wantWidth;
};

class Entries : public testing::TestWithParam<EntryRow> { };

TEST_P(Entries, FallBackAndClampAsTheWriterNeeds)
{
    const UnitGuard mm(0);
    const EntryRow& row = GetParam();
    SketchDxfSettingsWidget w;
    w.setOptions(Options::plainDefaults(), true, true, true);
    (row.right ? w.groupAlignRightRadio : w.groupAlignLeftRadio)->setChecked(true);
    w.decimalsEdit->setText(QLatin1String(row.decimals));
    w.textSizeEdit->setText(QLatin1String(row.textSize));
    // The number is typed after the alignment is chosen, so what is read is the row's text
    // whatever the switch does to the box.
    w.lineIndentEdit->setText(QLatin1String(row.indent));
    Options out;
    ASSERT_TRUE(w.getOptions(out));
    EXPECT_EQ(out.decimals, row.wantDecimals);
    EXPECT_DOUBLE_EQ(out.textSize, row.wantTextSize);
    EXPECT_EQ(out.lineIndent, row.wantIndent);
    EXPECT_EQ(out.groupCodeWidth, row.wantWidth);
    // What is stored differs from what the record held before wherever a fallback applied.
    EXPECT_TRUE(w.differsFrom(Options::plainDefaults()) || QLatin1String(row.name) == QLatin1String("Plain"));
}

// A readable number out of range is clamped: decimals 20 become 16 and -4 become 0, a text size of
// -3 becomes 0. Unreadable text falls back to 8 decimals and a size of 30, and nan and inf count
// as unreadable. An unreadable left indent gives 0, not the default 1. DecimalsLetters stores the
// same numbers as Plain and must still count as a change, so differsFrom cannot rest on the
// numbers read alone.
const EntryRow kEntryRows[] = {
    { "Plain", "8", "30.0", false, "1", 8, 30.0, 1, 1 },
    { "DecimalsAboveSixteen", "20", "30.0", false, "1", 16, 30.0, 1, 1 },
    { "DecimalsNegative", "-4", "30.0", false, "1", 0, 30.0, 1, 1 },
    { "DecimalsLetters", "abc", "30.0", false, "1", 8, 30.0, 1, 1 },
    { "TextSizeZero", "8", "0", false, "1", 8, 0.0, 1, 1 },
    { "TextSizeNegative", "8", "-3", false, "1", 8, 0.0, 1, 1 },
    { "TextSizeLetters", "8", "big", false, "1", 8, 30.0, 1, 1 },
    { "TextSizeNan", "8", "nan", false, "1", 8, 30.0, 1, 1 },
    { "TextSizeInfinite", "8", "inf", false, "1", 8, 30.0, 1, 1 },
    { "RightWidthOne", "8", "30.0", true, "1", 8, 30.0, 0, 1 },
    { "RightWidthZero", "8", "30.0", true, "0", 8, 30.0, 0, 1 },
    { "RightWidthUnreadable", "8", "30.0", true, "x", 8, 30.0, 0, 1 },
    { "RightWidthThree", "8", "30.0", true, "3", 8, 30.0, 0, 3 },
    { "LeftIndentNegative", "8", "30.0", false, "-2", 8, 30.0, 0, 1 },
    { "LeftIndentUnreadable", "8", "30.0", false, "", 8, 30.0, 0, 1 },
    { "LeftIndentTwo", "8", "30.0", false, "2", 8, 30.0, 2, 1 },
};

// GoogleTest needs these suffixes to be unique and made of letters, digits and underscores, which
// binds the names in the table.
INSTANTIATE_TEST_SUITE_P(SketchDxfSettingsWidget, Entries, testing::ValuesIn(kEntryRows),
    [](const testing::TestParamInfo<EntryRow>& row) { return std::string(row.param.name); });

TEST(SketchDxfSettingsWidget, LeavingTheDecimalsShowsWhatIsStored)
{
    SketchDxfSettingsWidget w;
    EXPECT_EQ(w.showAdvancedButton->text(), QStringLiteral("Show advanced")) << "the form's text before filling";
    w.setOptions(Options::plainDefaults(), true, true, true);
    enter(w.decimalsEdit, QStringLiteral("20"));
    EXPECT_EQ(w.decimalsEdit->text(), QStringLiteral("16"));
    // The fallback is the fixed 8, not the 16 that the box held just before.
    enter(w.decimalsEdit, QStringLiteral("letters"));
    EXPECT_EQ(w.decimalsEdit->text(), QStringLiteral("8"));
}

TEST(SketchDxfSettingsWidget, TheMachineVariantWithholdsItsThreeChoices)
{
    const UnitGuard mm(0);
    SketchDxfSettingsWidget w;
    // Qt counts a child widget as hidden until it is first shown with its parent. Without this
    // call the isHidden() checks below would pass whatever setOptions did.
    w.show();
    Options record = Options::morvekDefaults();
    // Polylines and a forced layer are choices this variant does not offer, so filling the page
    // has to replace them rather than show them.
    record.entityFormat = Options::Polylines;
    record.layerMode = Options::ForcedLayer;
    w.setOptions(record, false, false, false);
    EXPECT_TRUE(w.layersWidget->isHidden());
    EXPECT_FALSE(w.forceLayerNameCheck->isChecked());
    EXPECT_TRUE(w.polylinesRadio->isHidden());
    EXPECT_FALSE(w.linesAndArcsRadio->isEnabled());
    EXPECT_TRUE(w.linesAndArcsRadio->isChecked());
    EXPECT_TRUE(w.groupAlignLabel->isHidden());
    EXPECT_TRUE(w.groupAlignRightRadio->isHidden());
    // Width 3 with indent 0 is shown in left alignment with its indent.
    EXPECT_TRUE(w.groupAlignLeftRadio->isChecked());
    EXPECT_EQ(w.lineIndentEdit->text(), QStringLiteral("0"));
    // The record differs right after filling, before any edit, because the withheld choices read
    // back as fixed values: width 3 becomes 1, polylines become lines and arcs, and the forced
    // layer becomes mode 0.
    EXPECT_TRUE(w.differsFrom(record));
    // Starting from the record itself shows that getOptions overwrites the withheld fields instead
    // of leaving them as they were.
    Options out = record;
    (void)w.getOptions(out);
    EXPECT_EQ(out.groupCodeWidth, 1);
    EXPECT_EQ(out.lineIndent, 0);
    EXPECT_EQ(out.entityFormat, Options::LinesAndArcs);
    EXPECT_EQ(out.layerMode, 0);
}

TEST(SketchDxfSettingsWidget, TheTextSizeIsShownAndReadInTheUsersUnitAndComparedAsText)
{
    const UnitGuard inch(3);
    SketchDxfSettingsWidget w;
    Options record;
    record.textSize = 25.4;
    w.setOptions(record, true, true, true);
    EXPECT_EQ(w.textSizeUnitLabel->text(), Tqn::unitName(3));
    EXPECT_EQ(w.textSizeEdit->text(), Tqn::formatLength(25.4));
    EXPECT_FALSE(w.differsFrom(record));
    w.textSizeEdit->setText(w.textSizeEdit->text() + QLatin1Char('0'));
    EXPECT_TRUE(w.differsFrom(record)) << "the same value with another digit is a change";
    w.textSizeEdit->setText(QStringLiteral("2"));
    Options out;
    (void)w.getOptions(out);
    // The record keeps millimetres whatever the unit shown: 2 inches are read as 2 * 25.4 = 50.8.
    EXPECT_DOUBLE_EQ(out.textSize, 50.8);
}

TEST(SketchDxfSettingsWidget, NumbersAreWrittenAndReadWithoutTheUsersLocale)
{
    const UnitGuard mm(0);
    // The default locale is shared by the whole process. It is kept here and put back on the last
    // line, or the tests that follow would run with German number formats.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The widget is built after the switch, so any part of it that takes the default locale would
    // take the German one.
    SketchDxfSettingsWidget w;
    Options record;
    record.textSize = 12.5;
    w.setOptions(record, true, true, true);
    EXPECT_EQ(w.textSizeEdit->text(), QStringLiteral("12.5"));
    w.textSizeEdit->setText(QStringLiteral("7.25"));
    Options out;
    (void)w.getOptions(out);
    EXPECT_DOUBLE_EQ(out.textSize, 7.25);
    // The output still holds 7.25 from the read before, so getting 30 proves that an unreadable
    // text stores the fallback and does not merely leave the old value.
    w.textSizeEdit->setText(QStringLiteral("7,25"));
    (void)w.getOptions(out);
    EXPECT_DOUBLE_EQ(out.textSize, 30.0) << "a decimal comma is no number here";
    QLocale::setDefault(before);
}

TEST(SketchDxfSettingsWidget, UserChangesAreReportedAndTheAdvancedBlockToggles)
{
    SketchDxfSettingsWidget w;
    w.show();
    w.setOptions(Options::plainDefaults(), true, true, true);
    // The spy is attached after the first filling, so it counts only what happens from here on.
    QSignalSpy modified(&w, &SketchDxfSettingsWidget::modified);
    EXPECT_TRUE(w.advancedWidget->isHidden());
    EXPECT_EQ(w.showAdvancedButton->text(), QStringLiteral("Show Advanced"));
    QTest::mouseClick(w.showAdvancedButton, Qt::LeftButton);
    EXPECT_FALSE(w.advancedWidget->isHidden());
    EXPECT_EQ(w.showAdvancedButton->text(), QStringLiteral("Hide Advanced"));
    EXPECT_EQ(modified.count(), 0) << "showing the block is no edit";

    w.dimensionsCheck->click();
    w.groupAlignRightRadio->click();
    EXPECT_EQ(w.lineIndentLabel->text(), QStringLiteral("Width:"));
    w.groupAlignLeftRadio->click();
    EXPECT_EQ(w.lineIndentLabel->text(), QStringLiteral("Line Indent:"));
    EXPECT_FALSE(w.forceLayerNameEdit->isEnabled());
    w.forceLayerNameCheck->click();
    EXPECT_TRUE(w.forceLayerNameEdit->isEnabled());
    w.forceLayerNameEdit->setText(QStringLiteral("TOP"));
    w.forceLayerNameCheck->click();
    EXPECT_FALSE(w.forceLayerNameEdit->isEnabled());
    // Six steps were made but five are reported: the count matches the five clicks, and the name
    // set from code adds none.
    EXPECT_EQ(modified.count(), 5);
    // Unchecking keeps the typed name, which is still stored.
    Options out;
    (void)w.getOptions(out);
    EXPECT_EQ(out.layerMode, 0);
    EXPECT_EQ(out.forcedLayerName, QStringLiteral("TOP"));
    EXPECT_FALSE(out.dimensions);

    w.setOptions(Options::plainDefaults(), true, true, true);
    EXPECT_TRUE(w.advancedWidget->isHidden()) << "every filling hides the block again";
    EXPECT_EQ(modified.count(), 5) << "filling is no edit";
    // The contour box is shown ticked but disabled, so the user sees it without being able to
    // change it.
    EXPECT_TRUE(w.contourCheck->isChecked());
    EXPECT_FALSE(w.contourCheck->isEnabled());
}

} // namespace sketch_dxf_settings_test
} // namespace
