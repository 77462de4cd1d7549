/*
 * Drives the DXF export settings panel through its own widgets and checks what its load, save and
 * isModified make of an options record. The fixture shows one fresh panel per test inside a
 * settings sandbox. Data goes from a record into the controls with load, is changed by clicks or
 * typed text, and comes back with save into a second record, which the tests compare field by
 * field. A table of single-option changes also takes the route through the stored settings keys.
 * Alignment and line indent share one edit field, so many number checks depend on which alignment
 * is chosen.
 */
#include "settings/ModelDxfSettingsWidget.h"

#include "settings/tests/SettingsTestSupport.h"

#include "formats/MsrDxfExportOptions.h"
#include "kit/LineEdit.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>

#include <functional>
#include <string>

namespace {
namespace model_dxf_test {

using Field::ModelDxfSettingsWidget;
using Options = Tqn::MsrDxfExportOptions;
using SettingsTest::SettingsSandbox;

// Compares the seventeen options that the panel edits, one by one, and leaves out the sketch
// options, so a difference there goes unnoticed. An option added to the panel has to be added here
// too, or the round-trip test would pass without looking at it.
bool sameEditedOptions(const Options& a, const Options& b)
{
    return a.experimental == b.experimental && a.contours == b.contours && a.rawLines == b.rawLines
        && a.iptPoints == b.iptPoints && a.samplingPoints == b.samplingPoints && a.levelSymbol == b.levelSymbol
        && a.leapPoints == b.leapPoints && a.machineOrigin == b.machineOrigin && a.zLines == b.zLines
        && a.linesAndArcs == b.linesAndArcs && a.reverseExtrusion == b.reverseExtrusion
        && a.polylines2D == b.polylines2D && a.polylines3D == b.polylines3D && a.crlf == b.crlf
        && a.decimals == b.decimals && a.lineIndent == b.lineIndent && a.groupCodeWidth == b.groupCodeWidth;
}

// gtest builds a new fixture for each test, so no panel state carries over. The panel is a member
// and is therefore constructed before SetUp() prepares the sandbox; what a test expects in the
// controls comes from its own load().
class ModelDxfPanel : public SettingsSandbox {
protected:
    void SetUp() override
    {
        SettingsSandbox::SetUp();
        // Children of a parent that was never shown also report isHidden(). Showing the panel
        // first makes that flag tell what the panel itself has hidden.
        panel.show();
    }
    ModelDxfSettingsWidget panel;
};

TEST_F(ModelDxfPanel, TheFormHasItsObjectsAndTexts)
{
    EXPECT_EQ(panel.objectName(), QStringLiteral("ModelDxfSettingsWidgetClass"));
    EXPECT_EQ(panel.scrollArea->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(panel.scrollArea->widgetResizable());
    // The doubled ampersand is Qt's escape for a literal one in a button text. text() returns it
    // unreduced, so the table holds both characters.
    const std::pair<QWidget*, const char*> texts[] = {
        { panel.outputHeaderLabel, "Output" },
        { panel.outputMsrLabel, "Measurement:" },
        { panel.contourCheck, "Contours" },
        { panel.originalCheck, "Raw Lines" },
        { panel.iptPointsCheck, "IPT points" },
        { panel.samplingPointsCheck, "Sampling points" },
        { panel.outputExtraLabel, "Extra:" },
        { panel.machineOrgCheck, "Machine Origin" },
        { panel.zLinesCheck, "Draw Z-coordinates" },
        { panel.levelSymbolCheck, "Level Symbol" },
        { panel.leapPointsCheck, "Leap Points" },
        { panel.formatHeaderLabel, "Format" },
        { panel.linesRadio, "Lines && Arcs" },
        { panel.poly2DRadio, "2D Polylines" },
        { panel.poly3DRadio, "3D Polylines" },
        { panel.typeHeaderLabel, "Type" },
        { panel.standardRadio, "Standard" },
        { panel.simplifiedRadio, "Compatibility (2D only)" },
        { panel.formatHeaderLabel_2, "Advanced Format" },
        { panel.revExtDirCheck, "Reverse Extrusion Direction" },
        { panel.decimalsLabel, "Decimals:" },
        { panel.lineEndLabel, "New Lines:" },
        { panel.newLineLfRadio, "LF" },
        { panel.newLineCrLfRadio, "CR LF" },
        { panel.groupHeaderLabel, "Group Codes" },
        { panel.groupAlignLabel, "Alignment:" },
        { panel.groupAlignLeftRadio, "Left" },
        { panel.groupAlignRightRadio, "Right" },
        { panel.lineIndentLabel, "Line Indent:" },
        { panel.showAdvancedButton, "Show advanced" },
    };
    for (const auto& [widget, text] : texts) {
        ASSERT_TRUE(widget);
        // Labels and buttons share no text() in a common base, so the cast picks the right one. An
        // entry that is neither would end in a null pointer here.
        const QString shown = qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->text()
                                                            : qobject_cast<QAbstractButton*>(widget)->text();
        EXPECT_EQ(shown, QLatin1String(text)) << widget->objectName().toStdString();
        // Looking the widget up by its object name must lead back to the same pointer, which fails
        // if a name is missing or an earlier widget already uses it.
        EXPECT_EQ(panel.findChild<QWidget*>(widget->objectName()), widget);
    }
    EXPECT_TRUE(panel.outputHeaderLabel->font().bold());
    EXPECT_TRUE(panel.groupHeaderLabel->font().bold());
    EXPECT_EQ(panel.decimalsEdit->maximumWidth(), 80);
    EXPECT_EQ(panel.lineIndentEdit->maximumWidth(), 80);
    EXPECT_EQ(panel.decimalsEdit->m_inputKind, 1) << "the whole-number keypad without sign";
    EXPECT_EQ(panel.lineIndentEdit->m_inputKind, 1);
    EXPECT_EQ(panel.showAdvancedButton->size(), QSize(200, 48));
    // This is the form's own state: LF is checked here, while loading the default record switches
    // to CR LF.
    EXPECT_TRUE(panel.newLineLfRadio->isChecked()) << "the form's line end before the first load";
    EXPECT_TRUE(panel.groupAlignLeftRadio->isChecked());
    EXPECT_TRUE(panel.advancedWidget->isAncestorOf(panel.decimalsEdit));
}

// Nothing in the record names the alignment. It follows from the group code width, and the default
// width shows as left-aligned, with the indent of 1 in the shared edit field.
TEST_F(ModelDxfPanel, LoadingTheDefaultsShowsTheDefaultChoices)
{
    const Options defaults;
    panel.load(defaults, true);
    EXPECT_TRUE(panel.contourCheck->isChecked());
    EXPECT_FALSE(panel.originalCheck->isChecked());
    EXPECT_TRUE(panel.linesRadio->isChecked());
    EXPECT_TRUE(panel.standardRadio->isChecked());
    EXPECT_FALSE(panel.simplifiedRadio->isChecked());
    EXPECT_TRUE(panel.revExtDirCheck->isChecked());
    EXPECT_EQ(panel.decimalsEdit->text(), QStringLiteral("8"));
    EXPECT_TRUE(panel.newLineCrLfRadio->isChecked());
    EXPECT_TRUE(panel.groupAlignLeftRadio->isChecked());
    EXPECT_EQ(panel.lineIndentLabel->text(), QStringLiteral("Line Indent:"));
    EXPECT_EQ(panel.lineIndentEdit->text(), QStringLiteral("1"));
    EXPECT_TRUE(panel.advancedWidget->isHidden());
    // The form starts with "Show advanced"; the capital A comes from the text that load() sets for
    // the collapsed state.
    EXPECT_EQ(panel.showAdvancedButton->text(), QStringLiteral("Show Advanced"));
    EXPECT_FALSE(panel.levelSymbolCheck->isHidden());
    EXPECT_FALSE(panel.isModified(defaults));
}

// One option of the record set away from its default: it must come back through the panel and
// through the settings keys, and it alone must make the panel differ from the defaults.
struct OptionRow {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Edits a default record in place, so options that a row doesn't mention keep their defaults.
    std::function<void(Options&)> change;
};

class ModelDxfOption : public ModelDxfPanel, public testing::WithParamInterface<OptionRow> { };

// Follows one changed record through both routes in turn: into the keys, out into a new record,
// into the panel, out into another one, and through the keys again. Each step has its own
// QSettings object and its own record, so a value can arrive only by the route under test.
TEST_P(ModelDxfOption, RoundTripsThroughThePanelAndTheKeys)
{
    Options changed;
    GetParam().change(changed);
    {
        QSettings settings;
        changed.store(settings);
    }
    Options read;
    {
        const QSettings settings;
        read.load(settings);
    }
    panel.load(read, true);
    EXPECT_FALSE(panel.isModified(read));
    EXPECT_TRUE(panel.isModified(Options())) << "the change shows against the defaults";
    // Starts from the defaults on purpose: if save() forgot the changed option, the default would
    // remain and the comparison with the changed record would fail.
    Options saved;
    EXPECT_TRUE(panel.save(saved));
    // Compares with the record from before the first store, so a loss in the keys shows up here as
    // well as one in the panel.
    EXPECT_TRUE(sameEditedOptions(saved, changed));
    {
        QSettings settings;
        saved.store(settings);
    }
    const QSettings settings;
    Options again;
    again.load(settings);
    EXPECT_TRUE(sameEditedOptions(again, changed));
}

// Some rows need two assignments to describe a state the panel can hold. Contours off goes with
// raw lines on, since one of them stays checked; a polyline format switches lines and arcs off,
// since the formats exclude each other; width 3 goes with indent 0, since that is what a
// right-aligned panel saves. Decimals 0 and 16 are the two ends of the accepted range.
const OptionRow kOptionRows[] = {
    { "Compatibility", [](Options& o) { o.experimental = true; } },
    { "NoContoursButRawLines", [](Options& o) { o.contours = false, o.rawLines = true; } },
    { "ContoursAndRawLines", [](Options& o) { o.rawLines = true; } },
    { "IptPoints", [](Options& o) { o.iptPoints = true; } },
    { "SamplingPoints", [](Options& o) { o.samplingPoints = true; } },
    { "LevelSymbol", [](Options& o) { o.levelSymbol = true; } },
    { "LeapPoints", [](Options& o) { o.leapPoints = true; } },
    { "MachineOrigin", [](Options& o) { o.machineOrigin = true; } },
    { "ZLines", [](Options& o) { o.zLines = true; } },
    { "Polylines2D", [](Options& o) { o.linesAndArcs = false, o.polylines2D = true; } },
    { "Polylines3D", [](Options& o) { o.linesAndArcs = false, o.polylines3D = true; } },
    { "NoReverseExtrusion", [](Options& o) { o.reverseExtrusion = false; } },
    { "LfLineEnds", [](Options& o) { o.crlf = false; } },
    { "Decimals0", [](Options& o) { o.decimals = 0; } },
    { "Decimals16", [](Options& o) { o.decimals = 16; } },
    { "LineSpacing0", [](Options& o) { o.lineIndent = 0; } },
    { "LineSpacing5", [](Options& o) { o.lineIndent = 5; } },
    { "RightAlignedWidth3", [](Options& o) { o.groupCodeWidth = 3, o.lineIndent = 0; } },
};

INSTANTIATE_TEST_SUITE_P(EveryOption, ModelDxfOption, testing::ValuesIn(kOptionRows),
    [](const testing::TestParamInfo<OptionRow>& row) { return std::string(row.param.name); });

// One edit field serves two options: left-aligned it holds the line indent and the width is saved
// as 1, right-aligned it holds the width and the indent is saved as 0. Here width 3 with indent 4
// shows "3" and saves 3 and 0.
TEST_F(ModelDxfPanel, AWidthOfThreeIsRightAlignedAndAWidthOfOneTypedLoadsAsLeft)
{
    Options options;
    options.groupCodeWidth = 3;
    options.lineIndent = 4; // ignored while right-aligned
    panel.load(options, true);
    EXPECT_TRUE(panel.groupAlignRightRadio->isChecked());
    EXPECT_EQ(panel.lineIndentLabel->text(), QStringLiteral("Width:"));
    EXPECT_EQ(panel.lineIndentEdit->text(), QStringLiteral("3"));
    Options saved;
    panel.save(saved);
    EXPECT_EQ(saved.groupCodeWidth, 3);
    EXPECT_EQ(saved.lineIndent, 0);

    // The panel is still right-aligned, so the 1 is taken as a width. Width 1 is also what left
    // alignment saves, so the record can't tell them apart, and the next load shows left with the
    // saved indent of 0.
    panel.lineIndentEdit->setText(QStringLiteral("1"));
    panel.save(saved);
    EXPECT_EQ(saved.groupCodeWidth, 1);
    EXPECT_EQ(saved.lineIndent, 0);
    panel.load(saved, true);
    EXPECT_TRUE(panel.groupAlignLeftRadio->isChecked());
    EXPECT_EQ(panel.lineIndentLabel->text(), QStringLiteral("Line Indent:"));
    EXPECT_EQ(panel.lineIndentEdit->text(), QStringLiteral("0"));
}

// Numbers outside 0 to 16 move to the nearer end, while text that doesn't convert falls back to 8.
// The last row is all digits but exceeds a 32-bit integer, so it counts as no number and gives 8,
// not 16.
TEST_F(ModelDxfPanel, FinishedDecimalsAreLimitedAndNonNumbersBecomeEight)
{
    panel.load(Options(), true);
    const std::pair<const char*, const char*> rows[] = {
        { "20", "16" },
        { "-4", "0" },
        { "abc", "8" },
        { "", "8" },
        { "12", "12" },
        { "99999999999", "8" },
    };
    for (const auto& [typed, shown] : rows) {
        panel.decimalsEdit->setText(QLatin1String(typed));
        // setText() doesn't emit editingFinished, so the test emits it to stand for the user
        // leaving the field.
        emit panel.decimalsEdit->editingFinished();
        EXPECT_EQ(panel.decimalsEdit->text(), QLatin1String(shown)) << typed;
    }
}

// No editingFinished is sent here, so the edit fields still hold the raw text when save() runs.
// save() must therefore limit the numbers itself and can't rely on the correction made when
// editing ends.
TEST_F(ModelDxfPanel, SavingLimitsTheTypedNumbers)
{
    panel.load(Options(), true);
    struct Row {
        const char* decimals;
        const char* indent;
        bool right;
        int32_t savedDecimals, savedSpacing, savedWidth;
    };
    // The same indent text gives different results by alignment. "-7" saves indent 0 when
    // left-aligned, but width 1 when right-aligned, because a width can't go below 1. "6"
    // right-aligned saves width 6 and indent 0, and each left row saves width 1.
    const Row rows[] = {
        { "20", "2", false, 16, 2, 1 },
        { "x", "", false, 8, 0, 1 },
        { "3", "", true, 3, 0, 1 },
        { "3", "-7", false, 3, 0, 1 },
        { "3", "-7", true, 3, 0, 1 },
        { "3", "6", true, 3, 0, 6 },
    };
    for (const Row& row : rows) {
        panel.decimalsEdit->setText(QLatin1String(row.decimals));
        panel.lineIndentEdit->setText(QLatin1String(row.indent));
        (row.right ? panel.groupAlignRightRadio : panel.groupAlignLeftRadio)->setChecked(true);
        // A new record per row keeps one row's result from hiding a value that save() failed to
        // write in the next.
        Options saved;
        EXPECT_TRUE(panel.save(saved));
        EXPECT_EQ(saved.decimals, row.savedDecimals) << row.decimals;
        EXPECT_EQ(saved.lineIndent, row.savedSpacing) << row.indent << " right " << row.right;
        EXPECT_EQ(saved.groupCodeWidth, row.savedWidth) << row.indent << " right " << row.right;
    }
}

// At least one of the two boxes must be on. From the defaults only contours is checked: unchecking
// it turns raw lines on, and unchecking raw lines then turns contours back on.
TEST_F(ModelDxfPanel, ContoursOrRawLinesStayChecked)
{
    panel.load(Options(), true);
    panel.contourCheck->click();
    EXPECT_FALSE(panel.contourCheck->isChecked());
    EXPECT_TRUE(panel.originalCheck->isChecked()) << "unchecking the only one checks the other";
    panel.originalCheck->click();
    EXPECT_FALSE(panel.originalCheck->isChecked());
    EXPECT_TRUE(panel.contourCheck->isChecked());
    // A record with neither still loads with one of them.
    Options neither;
    // Raw lines are off by default, so clearing contours leaves a record with neither.
    neither.contours = false;
    panel.load(neither, true);
    EXPECT_TRUE(panel.contourCheck->isChecked() || panel.originalCheck->isChecked());
}

// The second argument of load() tells whether the level symbol is offered. When it isn't, the
// record's true is shown as unchecked, and isModified() has to leave that difference out;
// otherwise the panel would count as edited right after loading.
TEST_F(ModelDxfPanel, WithoutLevelSymbolTheBoxIsHiddenSavedFalseAndNoEdit)
{
    Options options;
    options.levelSymbol = true;
    panel.load(options, false);
    EXPECT_TRUE(panel.levelSymbolCheck->isHidden());
    EXPECT_FALSE(panel.levelSymbolCheck->isChecked());
    EXPECT_FALSE(panel.isModified(options)) << "a hidden option is no edit of the user's";
    // Copied with the level symbol still true, so the false found afterwards was written by
    // save().
    Options saved = options;
    panel.save(saved);
    EXPECT_FALSE(saved.levelSymbol);
    panel.load(options, true);
    EXPECT_FALSE(panel.levelSymbolCheck->isHidden());
    EXPECT_TRUE(panel.levelSymbolCheck->isChecked());
}

// The panel is loaded anew before each edit, so every row is judged alone and an earlier edit
// can't make a later one pass.
TEST_F(ModelDxfPanel, EachEditMakesThePanelDiffer)
{
    const Options loaded;
    // The text rows send no editingFinished, so isModified() sees the typed text as it stands. "x"
    // counts as a change although saving it would give 8, the very value that was loaded.
    const std::pair<const char*, std::function<void()>> edits[] = {
        { "sampling points", [this] { panel.samplingPointsCheck->click(); } },
        { "ipt points", [this] { panel.iptPointsCheck->click(); } },
        { "leap points", [this] { panel.leapPointsCheck->click(); } },
        { "machine origin", [this] { panel.machineOrgCheck->click(); } },
        { "z lines", [this] { panel.zLinesCheck->click(); } },
        { "level symbol", [this] { panel.levelSymbolCheck->click(); } },
        { "raw lines", [this] { panel.originalCheck->click(); } },
        { "2D polylines", [this] { panel.poly2DRadio->click(); } },
        { "3D polylines", [this] { panel.poly3DRadio->click(); } },
        { "compatibility", [this] { panel.simplifiedRadio->click(); } },
        { "extrusion", [this] { panel.revExtDirCheck->click(); } },
        { "LF", [this] { panel.newLineLfRadio->click(); } },
        { "right aligned", [this] { panel.groupAlignRightRadio->click(); } },
        { "decimals", [this] { panel.decimalsEdit->setText(QStringLiteral("7")); } },
        { "decimals not a number", [this] { panel.decimalsEdit->setText(QStringLiteral("x")); } },
        { "decimals out of range", [this] { panel.decimalsEdit->setText(QStringLiteral("40")); } },
        { "indent", [this] { panel.lineIndentEdit->setText(QStringLiteral("2")); } },
        { "indent empty", [this] { panel.lineIndentEdit->setText(QString()); } },
    };
    for (const auto& [name, edit] : edits) {
        panel.load(loaded, true);
        ASSERT_FALSE(panel.isModified(loaded)) << name;
        edit();
        EXPECT_TRUE(panel.isModified(loaded)) << name;
    }
}

// Empty text means the lowest permitted value: 0 as an indent, 1 as a width.
TEST_F(ModelDxfPanel, AnEmptyIndentSavesTheSmallestValueOfEachAlignment)
{
    panel.load(Options(), true);
    panel.lineIndentEdit->clear();
    Options saved;
    panel.save(saved);
    EXPECT_EQ(saved.lineIndent, 0);
    EXPECT_EQ(saved.groupCodeWidth, 1);
    panel.groupAlignRightRadio->setChecked(true);
    // Set to a value that save() must overwrite, so that the 0 below can't be left from the first
    // save.
    saved.lineIndent = 9;
    panel.save(saved);
    EXPECT_EQ(saved.lineIndent, 0);
    EXPECT_EQ(saved.groupCodeWidth, 1);
}

TEST_F(ModelDxfPanel, UserChangesSignalModifiedAndLoadingDoesNot)
{
    QSignalSpy spy(&panel, &ModelDxfSettingsWidget::modified);
    // Chosen so that the later clicks are real changes: with 3D polylines loaded, the lines radio
    // is still off, and width 4 means right alignment, so the left radio is off too.
    Options options;
    options.polylines3D = true;
    options.linesAndArcs = false;
    options.groupCodeWidth = 4;
    panel.load(options, true);
    EXPECT_EQ(spy.count(), 0);
    panel.iptPointsCheck->click();
    panel.linesRadio->click();
    panel.groupAlignLeftRadio->click();
    emit panel.decimalsEdit->editingFinished();
    emit panel.lineIndentEdit->editingFinished();
    // One signal for each of the five actions. Switching a radio group changes two buttons but
    // counts once, and a finished edit counts even though no text was typed.
    EXPECT_EQ(spy.count(), 5);
    // The record given is only read: saving writes the sketch options back as they were.
    Options saved;
    saved.sketch.decimals = 3;
    panel.save(saved);
    EXPECT_EQ(saved.sketch.decimals, 3);
}

TEST_F(ModelDxfPanel, TheAdvancedButtonTogglesTheAdvancedOptions)
{
    panel.load(Options(), true);
    panel.showAdvancedButton->click();
    EXPECT_FALSE(panel.advancedWidget->isHidden());
    EXPECT_EQ(panel.showAdvancedButton->text(), QStringLiteral("Hide Advanced"));
    panel.showAdvancedButton->click();
    EXPECT_TRUE(panel.advancedWidget->isHidden());
    EXPECT_EQ(panel.showAdvancedButton->text(), QStringLiteral("Show Advanced"));
    // Opens the options once more, so that the load that follows has something to hide.
    panel.showAdvancedButton->click();
    panel.load(Options(), true);
    EXPECT_TRUE(panel.advancedWidget->isHidden()) << "every load hides them again";
}

TEST_F(ModelDxfPanel, ALanguageChangeTranslatesTheFormAndKeepsThePanelsState)
{
    Options options;
    options.groupCodeWidth = 2;
    panel.load(options, true);
    panel.showAdvancedButton->click();
    // The texts come from two translation contexts, one for the form and one for the panel's own
    // strings, so each gets its own translator.
    SettingsTest::BracketTranslator form("ModelDxfSettingsWidgetClass");
    SettingsTest::BracketTranslator own("ModelDxfSettingsWidget");
    QCoreApplication::installTranslator(&form);
    QCoreApplication::installTranslator(&own);
    // The language change reaches the widgets as posted events, so the new texts appear only after
    // these are delivered.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(panel.contourCheck->text(), QStringLiteral("[Contours]"));
    EXPECT_EQ(panel.linesRadio->text(), QStringLiteral("[Lines && Arcs]"));
    EXPECT_EQ(panel.newLineLfRadio->text(), QStringLiteral("LF")) << "not translated";
    EXPECT_EQ(panel.groupAlignRightRadio->text(), QStringLiteral("Right"));
    // The form's own text for this label is "Line Indent:". Reading "Width:" after retranslation
    // shows that the panel put its state-dependent text back on top of the form's; the same goes
    // for the button that stays at "Hide Advanced".
    EXPECT_EQ(panel.lineIndentLabel->text(), QStringLiteral("[Width:]"));
    EXPECT_EQ(panel.showAdvancedButton->text(), QStringLiteral("[Hide Advanced]"));
    QCoreApplication::removeTranslator(&own);
    QCoreApplication::removeTranslator(&form);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(panel.contourCheck->text(), QStringLiteral("Contours"));
}

} // namespace model_dxf_test
} // namespace
