/*
 * Checks the publish settings dialog and its pages through their widgets, found by object name,
 * and through the keys they leave in the host settings. A typical test stores values, builds the
 * dialog, calls loadPages(), changes or reads widgets, clicks a button and compares the stored
 * keys. The CAM-DXF tests drive the page directly and work on real files, with message boxes and
 * the file picker replaced by a script in the fixture. Settings, configuration folder and unit
 * index outlive a single test, so the fixture clears the first two before and after it and resets
 * the unit afterwards. The parameterised suites pair the typed or stored input with the expected
 * widget state and the value written back.
 */
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include "base/text/Units.h"
#include "formats/CamDxfConfiguration.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/publish/CamDxfSettingsPage.h"
#include "workshop/publish/PublishSettingsDialog.h"
#include "workshop/publish/PublishSettingsPages.h"

namespace {
namespace publish_settings_test {

using namespace ExplorerModule;

// The search covers all descendants, so a page or the whole dialog can be the parent. A missing
// name is recorded as a failure together with that name, but the function still returns; callers
// use the pointer directly, so the name must exist with type W.
template <typename W = QWidget> W* child(const QObject* parent, const char* name)
{
    W* widget = parent->findChild<W*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Looks for QAbstractButton, the common base, so the same helper serves radio buttons and check
// boxes.
bool checked(const QObject* parent, const char* name)
{
    return child<QAbstractButton>(parent, name)->isChecked();
}

// Opens a new settings object per call instead of keeping one, so the value is looked up after the
// dialog has done its writing.
QVariant stored(const QString& key)
{
    return Workshop::HostSettings().value(key);
}

// Has to run before loadPages() or reloadConfigurations() for the value to reach the widgets.
void store(const QString& key, const QVariant& value)
{
    Workshop::HostSettings().setValue(key, value);
}

// Answers of the CAM page, by table.
struct CamScript {
    // Messages pile up over a whole test; a test that checks a count or the list again has to
    // allow for earlier ones or clear them.
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    // Replies for coming questions, taken from the front, one per question.
    std::deque<bool> answers;
    // Read when the picker is called, not when the page is built, so a test can point it at
    // another file between two imports.
    QString file;
    // The callbacks capture this script by address, so it must stay in place and outlive the page
    // or dialog that holds them. As a fixture member it does, because the widgets are locals of
    // the test body.
    SketchCamDxfSettingsWidget::Prompts prompts()
    {
        SketchCamDxfSettingsWidget::Prompts p;
        p.error = [this](QWidget*, const QString&, const QString& text) { errors.push_back(text.toStdString()); };
        p.confirm = [this](QWidget*, const QString&, const QString& text, bool) {
            questions.push_back(text.toStdString());
            // With no reply scripted the answer is no, so an unexpected question cannot overwrite
            // or remove a file.
            const bool answer = answers.empty() ? false : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        };
        p.chooseFile = [this](QWidget*, const QString&, const QString&, const QString&) { return file; };
        return p;
    }
};

// Asks the production code for the location, so the tests look in the same folder that the page
// uses.
QString camFolder()
{
    return currentCamDxfConfigFile(true).absolutePath();
}

// Deletes real files in the folder the page works on. The list of names is complete before the
// first removal, and subfolders are left alone.
void emptyCamFolder()
{
    QDir folder(camFolder());
    for (const QString& name : folder.entryList(QDir::Files))
        folder.remove(name);
}

class PublishSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The keys stored by these tests all start with "Explorer/", so dropping that group brings
        // the defaults back. Doing it here as well as in TearDown() guards against leftovers of a
        // run that was cut short.
        Workshop::HostSettings().remove(QStringLiteral("Explorer"));
        emptyCamFolder();
    }
    void TearDown() override
    {
        Workshop::HostSettings().remove(QStringLiteral("Explorer"));
        emptyCamFolder();
        // The unit index is global state that the text size test changes. Resetting it here rather
        // than in the test body also covers a body that a failed ASSERT ends early.
        Tqn::setCurrentUnitIndex(0);
    }
    // The flags are positional. The cases of the Switches suite show the effect: the first one
    // alone gives dxfTab, the fourth alone gives both sketchDxfTab and sketchCamDxfTab.
    PublishSettingsPages all() const { return { true, true, true, true, true, true, true }; }
    CamScript cam;
};

struct TabsCase {
    const char* name;
    PublishSettingsPages pages;
    // Object names in the order of the tabs; the list comparison fails on a wrong order as well as
    // on a missing or extra tab.
    QStringList tabs;
};

class PublishSettingsTabs : public PublishSettings, public ::testing::WithParamInterface<TabsCase> { };

// Collects the names by tab index, so the result reflects what the tab widget holds, while pages
// without a tab are reached through the dialog's accessors.
TEST_P(PublishSettingsTabs, ShowsThePagesOfTheOutputsOnOffer)
{
    TransferSettingsDlg dialog(GetParam().pages, cam.prompts());
    QStringList names;
    for (int i = 0; i < dialog.tabWidget()->count(); ++i)
        names << dialog.tabWidget()->widget(i)->objectName();
    EXPECT_EQ(names, GetParam().tabs);
    // Every page exists, shown or not.
    EXPECT_NE(dialog.measurementPdfWidget(), nullptr);
    EXPECT_NE(dialog.nestingMorvekDxfWidget(), nullptr);
}

// The closing lambda turns the case name into the test suffix, so names must be unique and made of
// letters, digits or underscores. "Nesting" switches on flags two to six, which leaves out exactly
// the first and last tabs of "All".
INSTANTIATE_TEST_SUITE_P(Switches, PublishSettingsTabs,
    ::testing::Values(TabsCase { "All", { true, true, true, true, true, true, true },
                          { "dxfTab", "sketchDxfTab", "sketchMorvekDxfTab", "sketchCamDxfTab", "nestingDxfTab",
                              "nestingMorvekDxfTab", "measurementPdfTab" } },
        TabsCase { "Opening", { true, false, false, false, false, false, false }, { "dxfTab" } },
        // The sketch page stays with the Intermac one.
        TabsCase {
            "IntermacOnly", { false, false, false, true, false, false, false }, { "sketchDxfTab", "sketchCamDxfTab" } },
        TabsCase { "Nesting", { false, true, true, true, true, true, false },
            { "sketchDxfTab", "sketchMorvekDxfTab", "sketchCamDxfTab", "nestingDxfTab", "nestingMorvekDxfTab" } }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// SetUp() has emptied the store, so what loadPages() shows here are the built-in defaults.
// Changing a default in the production code has to be matched here.
TEST_F(PublishSettings, DefaultsWithNothingStored)
{
    TransferSettingsDlg dialog(all(), cam.prompts());
    dialog.loadPages();
    const QWidget* model = dialog.modelDxfWidget();
    EXPECT_TRUE(checked(model, "contourCheck"));
    EXPECT_FALSE(checked(model, "originalCheck"));
    EXPECT_TRUE(checked(model, "linesRadio"));
    EXPECT_TRUE(checked(model, "standardRadio"));
    EXPECT_TRUE(checked(model, "revExtDirCheck"));
    EXPECT_TRUE(checked(model, "newLineCrLfRadio"));
    EXPECT_TRUE(checked(model, "groupAlignLeftRadio"));
    EXPECT_EQ(child<QLineEdit>(model, "decimalsEdit")->text(), QStringLiteral("8"));
    EXPECT_EQ(child<QLineEdit>(model, "lineIndentEdit")->text(), QStringLiteral("1"));
    // The dialog is not shown in this test, so isVisible() would be false for its children
    // whatever their state. isHidden() tells whether the widget itself is hidden.
    EXPECT_TRUE(child(model, "advancedWidget")->isHidden());
    EXPECT_EQ(child<QPushButton>(model, "showAdvancedButton")->text(), QStringLiteral("Show Advanced"));
    EXPECT_TRUE(checked(dialog.measurementPdfWidget(), "infoBottomRadio"));
    EXPECT_TRUE(checked(dialog.measurementPdfWidget(), "infoAllPagesRadio"));
    // The Morvek sketch page: its defaults, lines only, no layers.
    const QWidget* morvek = dialog.sketchMorvekDxfWidget();
    // This page has its own default of 14 decimals, against 8 on the model page.
    EXPECT_EQ(child<QLineEdit>(morvek, "decimalsEdit")->text(), QStringLiteral("14"));
    EXPECT_TRUE(child(morvek, "polylinesRadio")->isHidden());
    EXPECT_FALSE(child(morvek, "linesAndArcsRadio")->isEnabled());
    EXPECT_TRUE(child(morvek, "layersWidget")->isHidden());
    EXPECT_TRUE(checked(dialog.nestingMorvekDxfWidget(), "forceOneLayerRadio"));
    EXPECT_TRUE(checked(dialog.nestingDxfWidget(), "preserveLayersRadio"));
}

// Text put into the field, the text it must turn into, and the number that must reach the
// settings.
struct DecimalsCase {
    const char* typed;
    const char* shown;
    int storedValue;
};

class PublishSettingsDecimals : public PublishSettings, public ::testing::WithParamInterface<DecimalsCase> { };

// Tests two separate routes to the same clamping: leaving the field, and confirming while the
// field still holds raw text. The model and sketch pages run through both, since they write to
// different keys.
TEST_P(PublishSettingsDecimals, ClampedWhenEditingEndsAndWhenConfirmed)
{
    TransferSettingsDlg dialog(all(), cam.prompts());
    dialog.loadPages();
    for (QWidget* page :
        { static_cast<QWidget*>(dialog.modelDxfWidget()), static_cast<QWidget*>(dialog.sketchDxfWidget()) }) {
        auto* edit = child<QLineEdit>(page, "decimalsEdit");
        edit->setText(QLatin1String(GetParam().typed));
        // setText() does not emit this signal, so it is raised by hand to stand for the user
        // leaving the field.
        emit edit->editingFinished();
        EXPECT_EQ(edit->text(), QLatin1String(GetParam().shown));
        // Puts the raw text back without ending the edit. Otherwise the click on OK would find an
        // already corrected value and the second route would go untested.
        edit->setText(QLatin1String(GetParam().typed));
    }
    QTest::mouseClick(child<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("Explorer/ExpDxfDecimals")).toInt(), GetParam().storedValue);
    EXPECT_EQ(stored(QStringLiteral("Explorer/ExpDxfSketchDecimals")).toInt(), GetParam().storedValue);
}

// The accepted range is 0 to 16: "20" becomes 16 and "-3" becomes 0. Text that is not a number is
// not clamped but falls back to the default, so "x" gives 8.
INSTANTIATE_TEST_SUITE_P(Typed, PublishSettingsDecimals,
    ::testing::Values(DecimalsCase { "20", "16", 16 }, DecimalsCase { "-3", "0", 0 }, DecimalsCase { "x", "8", 8 },
        DecimalsCase { "12", "12", 12 }));

// One text field serves two settings; indent and width are the values both keys must hold after
// confirmation.
struct AlignCase {
    const char* name;
    bool right;
    const char* typed;
    int indent;
    int width;
};

class PublishSettingsAlign : public PublishSettings, public ::testing::WithParamInterface<AlignCase> { };

// The checked radio button decides which key receives the number, and the other key gets its
// neutral value: indent 0 or width 1. So "3" under right alignment stores 0 and 3, while "2" under
// left alignment stores 2 and 1.
TEST_P(PublishSettingsAlign, TheButtonCheckedAtConfirmationDecides)
{
    {
        TransferSettingsDlg dialog(all(), cam.prompts());
        dialog.loadPages();
        QWidget* model = dialog.modelDxfWidget();
        child<QRadioButton>(model, GetParam().right ? "groupAlignRightRadio" : "groupAlignLeftRadio")->setChecked(true);
        // The label follows the radio button at once, before anything is saved, as the same field
        // changes its meaning.
        EXPECT_EQ(child<QLabel>(model, "lineIndentLabel")->text(),
            GetParam().right ? QStringLiteral("Width:") : QStringLiteral("Line Indent:"));
        child<QLineEdit>(model, "lineIndentEdit")->setText(QLatin1String(GetParam().typed));
        QTest::mouseClick(child<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
    }
    EXPECT_EQ(stored(QStringLiteral("Explorer/ExpDxfLineSpacing")).toInt(), GetParam().indent);
    EXPECT_EQ(stored(QStringLiteral("Explorer/ExpDxfGroupCodeWidth")).toInt(), GetParam().width);
    TransferSettingsDlg again(all(), cam.prompts());
    again.loadPages();
    // Alignment is recovered from the stored width, and only 2 or more counts as right. A width of
    // 1 entered under right alignment therefore comes back as left.
    EXPECT_EQ(checked(again.modelDxfWidget(), "groupAlignRightRadio"), GetParam().width >= 2);
}

// Input that cannot be used ends at the lower limit of its setting: "-5" as an indent becomes 0,
// and "abc" as a width becomes 1.
INSTANTIATE_TEST_SUITE_P(Rows, PublishSettingsAlign,
    ::testing::Values(AlignCase { "RightWidthOne", true, "1", 0, 1 }, AlignCase { "RightWidthThree", true, "3", 0, 3 },
        AlignCase { "LeftNegative", false, "-5", 0, 1 }, AlignCase { "LeftTwo", false, "2", 2, 1 },
        AlignCase { "RightText", true, "abc", 0, 1 }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Switching off the last active box switches the other one on. The sequence tries this in both
// directions, and contours twice, so that a rule that works only on the first change would be
// noticed.
TEST_F(PublishSettings, ContoursAndRawLinesNeverBothOff)
{
    ModelDxfSettingsWidget page;
    page.setOptions(Tqn::MsrDxfExportOptions {});
    auto* contours = child<QCheckBox>(&page, "contourCheck");
    auto* raw = child<QCheckBox>(&page, "originalCheck");
    contours->setChecked(false);
    EXPECT_TRUE(raw->isChecked());
    contours->setChecked(true);
    raw->setChecked(false);
    contours->setChecked(false);
    EXPECT_TRUE(raw->isChecked());
    raw->setChecked(false);
    EXPECT_TRUE(contours->isChecked());
}

// Three independent stored flags, followed by the state expected of the three radio buttons.
struct FormatCase {
    bool lines, poly2D, poly3D;
    bool shownLines, shownPoly2D, shownPoly3D;
};

class PublishSettingsFormat : public PublishSettings, public ::testing::WithParamInterface<FormatCase> { };

// The stored flags can contradict each other, but at most one button may end up checked. Lines win
// over 2D polylines, and those win over 3D: flags false, true, true check only poly2DRadio. With
// no flag set, no button is checked.
TEST_P(PublishSettingsFormat, MadeUnambiguousOnLoading)
{
    store(QStringLiteral("Explorer/ExpDxfLinesArcs"), GetParam().lines);
    store(QStringLiteral("Explorer/ExpDxf2DPoly"), GetParam().poly2D);
    store(QStringLiteral("Explorer/ExpDxf3DPoly"), GetParam().poly3D);
    TransferSettingsDlg dialog(all(), cam.prompts());
    dialog.loadPages();
    EXPECT_EQ(checked(dialog.modelDxfWidget(), "linesRadio"), GetParam().shownLines);
    EXPECT_EQ(checked(dialog.modelDxfWidget(), "poly2DRadio"), GetParam().shownPoly2D);
    EXPECT_EQ(checked(dialog.modelDxfWidget(), "poly3DRadio"), GetParam().shownPoly3D);
}

INSTANTIATE_TEST_SUITE_P(Stored, PublishSettingsFormat,
    ::testing::Values(FormatCase { true, true, true, true, false, false },
        FormatCase { false, true, true, false, true, false }, FormatCase { false, false, true, false, false, true },
        FormatCase { false, false, false, false, false, false }));

TEST_F(PublishSettings, NestingModesOutOfRangeShowNoButtonAndReadBackAsZero)
{
    // 5 and 7 match none of the page's buttons. The forced layer name is stored beside them to
    // show that a bad mode does not cost the other settings.
    store(QStringLiteral("Explorer/Shared/exportNestingDxfFileMode"), 5);
    store(QStringLiteral("Explorer/Shared/exportNestingDxfItemMode"), 7);
    store(QStringLiteral("Explorer/Shared/exportNestingDxfForcedLayerName"), QStringLiteral("CUT"));
    TransferSettingsDlg dialog(all(), cam.prompts());
    dialog.loadPages();
    const QWidget* page = dialog.nestingDxfWidget();
    for (const char* name :
        { "slabPerFileRadio", "oneFileRadio", "preserveLayersRadio", "layerPerItemRadio", "forceOneLayerRadio" })
        EXPECT_FALSE(checked(page, name)) << name;
    const NestingModule::NestingDxfExportOptions options = dialog.nestingDxfWidget()->options();
    EXPECT_EQ(options.fileMode, 0);
    EXPECT_EQ(options.itemMode, 0);
    EXPECT_EQ(options.forcedLayerName, QStringLiteral("CUT"));
    // Confirming without touching the page replaces the bad numbers, so the stored 5 and 7 become
    // 0.
    QTest::mouseClick(child<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("Explorer/Shared/exportNestingDxfFileMode")).toInt(), 0);
    EXPECT_EQ(stored(QStringLiteral("Explorer/Shared/exportNestingDxfItemMode")).toInt(), 0);
}

// Cancel discards edits in the widgets, whereas the restore buttons write to the settings
// immediately, and a later Cancel does not take that back.
TEST_F(PublishSettings, CancelWritesNothingButRestoreWritesAtOnce)
{
    {
        TransferSettingsDlg dialog(all(), cam.prompts());
        dialog.loadPages();
        child<QLineEdit>(dialog.modelDxfWidget(), "decimalsEdit")->setText(QStringLiteral("3"));
        child<QRadioButton>(dialog.measurementPdfWidget(), "infoTopRadio")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(&dialog, "cancelButton"), Qt::LeftButton);
    }
    // Asks whether the key exists instead of reading a value, because a default written by mistake
    // could look like an unset key.
    EXPECT_FALSE(Workshop::HostSettings().contains(QStringLiteral("Explorer/ExpDxfDecimals")));
    EXPECT_FALSE(Workshop::HostSettings().contains(QStringLiteral("Explorer/MeasurementPdfSettings/InfoPlacement")));

    // Both values differ from the defaults, 5 against 14 and 0 against 2. Without that, the effect
    // of restoring could not be seen.
    store(QStringLiteral("Explorer/Morvek/ExpDxfSketchDecimals"), 5);
    store(QStringLiteral("Explorer/Morvek/exportNestingDxfItemMode"), 0);
    TransferSettingsDlg dialog(all(), cam.prompts());
    dialog.loadPages();
    EXPECT_EQ(child<QLineEdit>(dialog.sketchMorvekDxfWidget(), "decimalsEdit")->text(), QStringLiteral("5"));
    EXPECT_TRUE(checked(dialog.nestingMorvekDxfWidget(), "layerPerItemRadio"));
    QTest::mouseClick(child<QPushButton>(&dialog, "restoreSketchMorvekDxfButton"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&dialog, "restoreNestingMorvekDxfButton"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&dialog, "cancelButton"), Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("Explorer/Morvek/ExpDxfSketchDecimals")).toInt(), 14);
    EXPECT_EQ(stored(QStringLiteral("Explorer/Morvek/exportNestingDxfItemMode")).toInt(), 2);
    // Restoring refreshes the open page as well as the stored keys.
    EXPECT_EQ(child<QLineEdit>(dialog.sketchMorvekDxfWidget(), "decimalsEdit")->text(), QStringLiteral("14"));
    EXPECT_TRUE(checked(dialog.nestingMorvekDxfWidget(), "forceOneLayerRadio"));
}

// Two stored words, the radio buttons they must select, and the words expected in the settings
// after OK.
struct PdfCase {
    const char* placement;
    const char* recurrence;
    const char* button;
    const char* repeat;
    const char* storedPlacement;
    const char* storedRecurrence;
};

class PublishSettingsPdf : public PublishSettings, public ::testing::WithParamInterface<PdfCase> { };

// The words are matched with their exact case. An unknown placement falls back to bottom and an
// unknown recurrence to all, and confirming then writes the fallback over the unknown word.
TEST_P(PublishSettingsPdf, KeysReadExactlyAndWrittenBack)
{
    store(QStringLiteral("Explorer/MeasurementPdfSettings/InfoPlacement"), QLatin1String(GetParam().placement));
    store(QStringLiteral("Explorer/MeasurementPdfSettings/InfoRecurrence"), QLatin1String(GetParam().recurrence));
    TransferSettingsDlg dialog(all(), cam.prompts());
    dialog.loadPages();
    EXPECT_TRUE(checked(dialog.measurementPdfWidget(), GetParam().button));
    EXPECT_TRUE(checked(dialog.measurementPdfWidget(), GetParam().repeat));
    QTest::mouseClick(child<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("Explorer/MeasurementPdfSettings/InfoPlacement")).toString(),
        QLatin1String(GetParam().storedPlacement));
    EXPECT_EQ(stored(QStringLiteral("Explorer/MeasurementPdfSettings/InfoRecurrence")).toString(),
        QLatin1String(GetParam().storedRecurrence));
}

// "Left" is not "left", so it selects infoBottomRadio and is saved as "bottom"; "Overview"
// likewise ends as "all".
INSTANTIATE_TEST_SUITE_P(Stored, PublishSettingsPdf,
    ::testing::Values(PdfCase { "Left", "all", "infoBottomRadio", "infoAllPagesRadio", "bottom", "all" },
        PdfCase { "right", "overview", "infoRightRadio", "infoOverviewPageRadio", "right", "overview" },
        PdfCase { "top", "Overview", "infoTopRadio", "infoAllPagesRadio", "top", "all" },
        PdfCase { "left", "", "infoLeftRadio", "infoAllPagesRadio", "left", "all" }));

TEST_F(PublishSettings, SketchTextSizeInTheUserUnitAndLayerName)
{
    Tqn::setCurrentUnitIndex(3); // inch
    SketchDxfSettingsWidget page;
    Tqn::SketchDxfExportOptions options;
    // Layer mode and entity format start at 1, so the zeros read back further down must come from
    // the page and not from the initial options.
    options.layerMode = 1;
    options.forcedLayerName = QStringLiteral("CUT");
    options.entityFormat = 1;
    page.setOptions(options, true, true, true);
    auto* size = child<QLineEdit>(&page, "textSizeEdit");
    // The option is held in millimetres and shown in the current unit with three decimals: 30 /
    // 25.4 = 1.1811, shown as 1.181.
    EXPECT_EQ(size->text(), QStringLiteral("1.181"));
    // The size is read back from the shown text, so the rounding stays in the value: 1.181 * 25.4
    // = 29.9974 rather than 30.
    EXPECT_NEAR(page.options().textSize, 1.181 * 25.4, 1e-9);
    size->setText(QString());
    // A cleared field means the default of 30, while a typed 0 is kept as a real zero.
    EXPECT_DOUBLE_EQ(page.options().textSize, 30.0);
    size->setText(QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(page.options().textSize, 0.0);
    EXPECT_EQ(page.options().entityFormat, 1);
    // Unchecking the forced layer disables the name but keeps it.
    child<QCheckBox>(&page, "forceLayerNameCheck")->setChecked(false);
    EXPECT_FALSE(child(&page, "forceLayerNameEdit")->isEnabled());
    EXPECT_EQ(page.options().layerMode, 0);
    EXPECT_EQ(page.options().forcedLayerName, QStringLiteral("CUT"));
    // Without layers and polylines (the Morvek page) the mode and the format read back as 0.
    page.setOptions(options, false, false, true);
    EXPECT_EQ(page.options().layerMode, 0);
    EXPECT_EQ(page.options().entityFormat, 0);
}

// ---- the CAM-DXF page

const char kIntermacXml[] = "<?xml version=\"1.0\"?>\n<CAMDXFConfiguration Version=\"1.0\"><Product>"
                            "<Property Name=\"Thickness\"><Text/></Property></Product><Process>"
                            "<Macro Name=\"M1\" Profile=\"Bullnose\" Clockwise=\"true\" ToolSide=\"left\">"
                            "<Parameter Name=\"Depth\">3</Parameter></Macro></Process></CAMDXFConfiguration>\n";

// Adds a temporary folder for files to import, apart from the configuration folder, so a file
// found in the latter was put there by the page or by the test itself.
class CamPage : public PublishSettings {
protected:
    // Writing to an existing name replaces its content, which the overwrite test uses. The file is
    // closed when the function returns, so its bytes are on disk before the page opens it.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(source.path()).absoluteFilePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Reads the names in combo box order, so comparisons also cover the sorting.
    QStringList listed(const SketchCamDxfSettingsWidget& page) const
    {
        auto* combo = child<QComboBox>(&page, "configurationComboBox");
        QStringList names;
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        return names;
    }
    QTemporaryDir source;
};

TEST_F(CamPage, EmptyFolderAndImportOfBothForms)
{
    SketchCamDxfSettingsWidget page(cam.prompts());
    page.reloadConfigurations();
    EXPECT_TRUE(listed(page).isEmpty());
    EXPECT_FALSE(child(&page, "removeButton")->isEnabled());

    // The maker's XML, its ending in capitals.
    cam.file = write(QStringLiteral("Line A.XML"), kIntermacXml);
    // The slot is called directly; it gets its file and its answers from the script instead of
    // from dialogs.
    page.on_importButton_clicked();
    ASSERT_TRUE(cam.errors.empty()) << cam.errors.front();
    EXPECT_EQ(listed(page), QStringList { QStringLiteral("Line A") });
    // The import keeps the base name and changes the ending to the page's own.
    EXPECT_TRUE(QFileInfo::exists(QDir(camFolder()).filePath(QStringLiteral("Line A.camDxfCfg"))));
    EXPECT_TRUE(child(&page, "removeButton")->isEnabled());
    auto* profiles = child<QTableWidget>(&page, "profilesTableWidget");
    ASSERT_EQ(profiles->rowCount(), 1);
    EXPECT_EQ(profiles->item(0, 0)->text(), QStringLiteral("Bullnose"));
    EXPECT_EQ(profiles->item(0, 1)->text(), QStringLiteral("M1"));
    // The macro's parameters are joined into one cell as name = value; the XML has a single one,
    // Depth with the text 3.
    EXPECT_EQ(profiles->item(0, 4)->text(), QStringLiteral("Depth = 3"));
    EXPECT_EQ(child<QTableWidget>(&page, "propertiesTableWidget")->rowCount(), 1);

    // The own form, copied from the first.
    QFile::copy(QDir(camFolder()).filePath(QStringLiteral("Line A.camDxfCfg")),
        QDir(source.path()).filePath(QStringLiteral("Line B.camDxfCfg")));
    cam.file = QDir(source.path()).filePath(QStringLiteral("Line B.camDxfCfg"));
    page.on_importButton_clicked();
    EXPECT_TRUE(cam.errors.empty());
    EXPECT_EQ(listed(page), (QStringList { QStringLiteral("Line A"), QStringLiteral("Line B") }));
    // The folder of the last picked file is remembered, although the picker here is only a
    // callback.
    EXPECT_EQ(stored(QStringLiteral("Explorer/SketchCamDxfSettingsWidget/lastBrowseDir")).toString(),
        QFileInfo(source.path()).absoluteFilePath());
}

TEST_F(CamPage, OverwriteAskedAndNoKeepsTheOldFile)
{
    const QString target = QDir(camFolder()).filePath(QStringLiteral("Line A.camDxfCfg"));
    SketchCamDxfSettingsWidget page(cam.prompts());
    cam.file = write(QStringLiteral("Line A.xml"), kIntermacXml);
    page.on_importButton_clicked();
    ASSERT_TRUE(QFileInfo::exists(target));
    QFile original(target);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    // Closed before the next import, since an open handle can block replacing the file on Windows.
    original.close();

    // Same file name but a different macro, so the table and the bytes reveal which version
    // survived.
    cam.file = write(QStringLiteral("Line A.xml"), QByteArray(kIntermacXml).replace("M1", "M2"));
    cam.answers = { false };
    page.on_importButton_clicked();
    // Exactly one question: the first import found no file of that name and asked nothing. As an
    // ASSERT it also protects the index that follows.
    ASSERT_EQ(cam.questions.size(), 1u);
    EXPECT_EQ(
        cam.questions[0], "There is already a configuration with the name 'Line A'.\nDo you want to overwrite it?");
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);
    kept.close();

    // The script still points at the M2 file, so only the answer differs from the previous
    // attempt.
    cam.answers = { true };
    page.on_importButton_clicked();
    EXPECT_TRUE(cam.errors.empty());
    EXPECT_EQ(child<QTableWidget>(&page, "profilesTableWidget")->item(0, 1)->text(), QStringLiteral("M2"));
}

struct RefusedCase {
    const char* name;
    const char* file;
    QByteArray bytes;
    // Null means that one message is required but its wording is left open.
    const char* error;
};

class CamPageRefused : public CamPage, public ::testing::WithParamInterface<RefusedCase> { };

// A refused import must report exactly one error and leave no trace, neither a file in the folder
// nor an entry in the list.
TEST_P(CamPageRefused, ChangesNothing)
{
    SketchCamDxfSettingsWidget page(cam.prompts());
    page.reloadConfigurations();
    cam.file = write(QLatin1String(GetParam().file), GetParam().bytes);
    page.on_importButton_clicked();
    ASSERT_EQ(cam.errors.size(), 1u);
    if (GetParam().error != nullptr) {
        EXPECT_EQ(cam.errors[0], GetParam().error);
    }
    EXPECT_TRUE(QDir(camFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(listed(page).isEmpty());
}

// Taking ".xml" off "...xml" leaves "..", one of the names the CamConfigurationName test expects
// to be rejected.
INSTANTIATE_TEST_SUITE_P(Files, CamPageRefused,
    ::testing::Values(RefusedCase { "OtherEnding", "machine.txt", kIntermacXml, "The file type is not supported." },
        RefusedCase {
            "BrokenOwnForm", "broken.camDxfCfg", "<camDxfConfiguration", "Could not load the configuraton file." },
        RefusedCase { "BrokenXml", "broken.xml", "<CAMDXFConfiguration", nullptr },
        // A name that is only dots would name a folder step.
        RefusedCase { "DotName", "...xml", kIntermacXml, nullptr }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CamPage, UnreadableStoredFileAndRemove)
{
    {
        // The inner block closes the file, so its content is written out before the page reads the
        // folder.
        QFile broken(QDir(camFolder()).filePath(QStringLiteral("Broken.camDxfCfg")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not xml");
    }
    SketchCamDxfSettingsWidget page(cam.prompts());
    page.reloadConfigurations();
    EXPECT_EQ(cam.errors, std::vector<std::string> { "Could not load the configuraton file." });
    // A file that cannot be read can be removed; nothing of it is shown.
    EXPECT_TRUE(child(&page, "removeButton")->isEnabled());
    EXPECT_FALSE(child(&page, "advancedWidget")->isEnabled());
    EXPECT_EQ(child<QTableWidget>(&page, "profilesTableWidget")->rowCount(), 0);
    EXPECT_EQ(listed(page), QStringList { QStringLiteral("Broken") });

    cam.errors.clear();
    cam.file = write(QStringLiteral("Good.xml"), kIntermacXml);
    page.on_importButton_clicked();
    // reloadConfigurations() takes the selection from this key, so the removal below is aimed at
    // Good and not at Broken.
    store(QStringLiteral("Explorer/Shared/camDxfConfigName"), QStringLiteral("Good"));
    page.reloadConfigurations();
    EXPECT_EQ(page.currentConfigurationName(), QStringLiteral("Good"));
    // One reply is used up per click, so the script is filled again before the next one; a no must
    // leave both entries.
    cam.answers = { false };
    page.on_removeButton_clicked();
    EXPECT_EQ(listed(page).size(), 2);
    cam.answers = { true };
    page.on_removeButton_clicked();
    EXPECT_EQ(cam.questions.back(), "The following file will be removed:\n  Good");
    EXPECT_EQ(listed(page), QStringList { QStringLiteral("Broken") });
    EXPECT_FALSE(QFileInfo::exists(QDir(camFolder()).filePath(QStringLiteral("Good.camDxfCfg"))));
    // The unreadable one goes the same way.
    cam.answers = { true };
    // No new selection is made here: once Good is gone, the remaining entry is the current one, as
    // the question shows.
    page.on_removeButton_clicked();
    EXPECT_EQ(cam.questions.back(), "The following file will be removed:\n  Broken");
    EXPECT_TRUE(listed(page).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(camFolder()).filePath(QStringLiteral("Broken.camDxfCfg"))));
    EXPECT_FALSE(child(&page, "removeButton")->isEnabled());
}

// A macro whose name a layer cannot hold is shown with the layer its stretches go to.
TEST_F(CamPage, MacroShowsTheLayerItIsWrittenOn)
{
    SketchCamDxfSettingsWidget page(cam.prompts());
    // The quotes are part of the pattern, so the replacement hits only the attribute value.
    cam.file = write(QStringLiteral("Line A.xml"), QByteArray(kIntermacXml).replace("\"M1\"", "\"BULL T14/R:1\""));
    page.on_importButton_clicked();
    ASSERT_TRUE(cam.errors.empty()) << cam.errors.front();
    auto* profiles = child<QTableWidget>(&page, "profilesTableWidget");
    ASSERT_EQ(profiles->rowCount(), 1);
    // Space, slash and colon each become an underscore in the layer name. The layer is added in
    // brackets here because it differs; M1 in the import test is shown alone.
    EXPECT_EQ(profiles->item(0, 1)->text(), QStringLiteral("BULL T14/R:1 (DXF layer BULL_T14_R_1)"));
}

// A static check on the name alone, so it needs neither the fixture nor a page. Refused are empty
// and dot-only names, path separators, colons, question marks and control characters such as a
// tab; spaces, inner dots and letters outside ASCII are accepted.
TEST(CamConfigurationName, OnlyPlainNamesBecomeFiles)
{
    for (const char* bad : { "", ".", "..", "a/b", "a\\b", "c:d", "tab\there", "q?" })
        EXPECT_FALSE(SketchCamDxfSettingsWidget::isSafeConfigurationName(QString::fromUtf8(bad))) << bad;
    for (const char* good : { "Line A", "Machine 2.1", "Größe" })
        EXPECT_TRUE(SketchCamDxfSettingsWidget::isSafeConfigurationName(QString::fromUtf8(good))) << good;
}

} // namespace publish_settings_test
} // namespace
