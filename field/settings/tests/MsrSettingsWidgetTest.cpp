/*
 * Drives the measuring settings page against a simulated host and checks what it shows, what it
 * writes to QSettings, which layer list files it creates or deletes, and what it sends to the
 * device. Tests prepare stored keys, list files or a host state first, then call load(), act on
 * the widgets as a user would, and compare isModified(), save() and the stored values. Modal
 * dialogs are answered by a script installed as a process-wide hook, while message boxes are
 * recorded separately. Lengths are stored in millimetres whatever unit is displayed, so the unit
 * index, like the device folders, is process state that the fixture sets and resets around each
 * test. Adding, editing or deleting a layer list takes effect on disk at once, without save(), and
 * the page reports that through closeFlag().
 */
#include "settings/MsrSettingsWidget.h"

#include "settings/DialogRunner.h"
#include "settings/EditLayerPropertiesDlg.h"
#include "settings/tests/HostSettingsSupport.h"

#include "core/DeviceFolders.h"
#include "core/LayerPropertyList.h"
#include "core/ProcessState.h"
#include "kit/LineEdit.h"
#include "kit/PromptDlg.h"
#include "library/FieldKeys.h"
#include "measuring/ExternalDevicesController.h"
#include "measuring/WarningDialog.h"
#include "projects/ProjectKeys.h"

#include "base/text/Units.h"
#include "ipc/PayloadCodec.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>

#include <deque>
#include <functional>

namespace {
namespace msr_settings_test {
using namespace ClientTest::Messages;

using Field::MsrSettingsWidget;
using SettingsTest::Answers;
using SettingsTest::HostState;
namespace K = Field::Keys;

// A new QSettings object for each read shows what has been stored, independent of anything the
// page still holds in its widgets. A key that was never written gives an invalid QVariant, which
// the tests use to prove that nothing was saved.
QVariant stored(const char* key)
{
    return QSettings().value(QLatin1String(key));
}

// The sampling tolerance lives inside a settings group, so the group must be entered before the
// key is looked up; stored() with the bare key would not find it.
QVariant storedSampling()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(FieldMeasuring::kSamplingGroup));
    return settings.value(QLatin1String(FieldMeasuring::kSamplingToleranceKey));
}

// Answers the settings pages' dialogs from a list of steps, in order; a dialog beyond the list
// is rejected and counted.
class DialogScript {
public:
    using Step = std::function<int(QDialog&)>;
    // The hook captures this, so the script has to stay alive while the page can open dialogs.
    // That is also why copying is disabled: a copy would hold its own steps and counters, which
    // the hook would not use.
    explicit DialogScript(std::deque<Step> steps)
        : m_steps(std::move(steps))
    {
        Field::setDialogHook([this](QDialog& dialog) {
            // Counted before the list is checked, so runs includes dialogs beyond the script as
            // well.
            ++runs;
            if (m_steps.empty()) {
                ++unexpected;
                return int(QDialog::Rejected);
            }
            // The step is taken off the list before it runs, so a dialog opened from inside a step
            // would get the following step and not the same one again.
            Step step = std::move(m_steps.front());
            m_steps.pop_front();
            return step(dialog);
        });
    }
    // Clears the hook whatever is installed at that time. Two scripts must therefore not overlap:
    // destroying the older one would remove the hook of the newer.
    ~DialogScript() { Field::setDialogHook({}); }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    int runs = 0;
    int unexpected = 0;

private:
    std::deque<Step> m_steps;
};

// Makes a step that types a name into the prompt and accepts it. The text is captured by value
// because the step runs later, when the button is clicked. If another kind of dialog appears, the
// test fails but the step rejects the dialog, so the test goes on without a null access.
DialogScript::Step prompt(const QString& text)
{
    return [text](QDialog& dialog) {
        auto* p = dynamic_cast<Kit::PromptDlg*>(&dialog);
        EXPECT_TRUE(p);
        if (p == nullptr)
            return int(QDialog::Rejected);
        p->m_lineEdit->setText(text);
        return int(QDialog::Accepted);
    };
}

// Gives each test a loaded host, a shown window and a page that has not been loaded yet. load() is
// left to the test because stored keys, list files, the unit and the host state have to be in
// place before it.
class MsrPage : public SettingsTest::HostFixture {
protected:
    void SetUp() override
    {
        SettingsTest::HostFixture::SetUp();
        ASSERT_TRUE(m_folders.isValid());
        // The folders are given as functions that read m_folders on each call, so this fixture
        // must outlive their use. Pointing them into a temporary folder keeps the list files of
        // one test away from the next.
        FieldCore::setDeviceBaseFolders({ [this] { return m_folders.filePath(QStringLiteral("projects")); },
            [this] { return m_folders.filePath(QStringLiteral("settings")); } });
        // Index 0 shows millimetres and index 3 inches, as the label checks in the load tests
        // confirm. The index is global, so it is set here and again in TearDown.
        Tqn::setCurrentUnitIndex(0);
        page = new MsrSettingsWidget(&window);
        page->setServiceProxies(m_proxies.get());
        window.show();
    }
    void TearDown() override
    {
        // The page is a child of window, and deleting it here also removes it from the window's
        // children, so it is not deleted twice. It goes first, while the process state and the
        // base fixture it was set up with still exist. If SetUp stopped early, page is null and
        // the delete does nothing.
        delete page;
        FieldCore::resetProcessState();
        Tqn::setCurrentUnitIndex(0);
        SettingsTest::HostFixture::TearDown();
    }
    QString listFile(const QString& name) const
    {
        return QDir(FieldCore::layerPropsDir()).filePath(name + QStringLiteral(".layprops"));
    }
    // Writes a list file directly, without the page. An ASSERT only leaves this helper, so the
    // calling test carries on after a failed store, though it is marked as failed. Colors are
    // passed as signed 32-bit values.
    void makeList(const QString& name, const std::vector<std::pair<const char16_t*, int32_t>>& properties = {})
    {
        // The local string keeps the UTF-16 text alive for as long as the pointer from c_str() may
        // be needed.
        const std::u16string text = name.toStdU16String();
        FieldCore::LayerPropertyList list(text.c_str());
        for (const auto& [property, color] : properties)
            list.add(std::make_unique<FieldCore::LayerProperty>(property, color));
        ASSERT_TRUE(FieldCore::storeLayerPropertyList(list).isEmpty());
    }
    // Reads the list back from its file, so that a test checks the disk and not the page's own
    // copy. The caller owns the result.
    std::unique_ptr<FieldCore::LayerPropertyList> readList(const QString& name)
    {
        return FieldCore::loadLayerPropertyList(name);
    }
    // Sorted, so that expectations do not depend on the order in which the combo box lists the
    // files.
    QStringList comboNames() const
    {
        QStringList names;
        for (int i = 0; i < page->defaultLayerNamesCombo->count(); ++i)
            names.append(page->defaultLayerNamesCombo->itemText(i));
        names.sort();
        return names;
    }

    QTemporaryDir m_folders;
    SettingsTest::RecordingSettingsWindow window;
    MsrSettingsWidget* page = nullptr;
};

TEST_F(MsrPage, LoadShowsTheDefaultsInMillimetres)
{
    page->load();
    EXPECT_EQ(page->toleranceEdit->text(), QStringLiteral("0.50"));
    EXPECT_EQ(page->maxArcRadEdit->text(), QStringLiteral("9999.9"));
    EXPECT_EQ(page->toleranceUnitsLabel->text(), QStringLiteral("mm"));
    EXPECT_TRUE(page->interpolStandardRadio->isChecked());
    // The standard mode is checked although its button is hidden: the user is not offered a choice
    // of interpolation.
    EXPECT_TRUE(page->interpolStandardRadio->isHidden());
    EXPECT_FALSE(page->alongYAxisCheck->isChecked());
    EXPECT_TRUE(page->projectionCheck->isChecked());
    EXPECT_FALSE(page->onScreenRemoteCheck->isChecked());
    // The bar shows a level, not the tolerance itself. With nothing stored the level is 2, the
    // same as for a stored tolerance of 0.9.
    EXPECT_EQ(page->samplingToleranceScrollbar->value(), 2);
    EXPECT_EQ(page->samplingToleranceLabel->text(), QStringLiteral("2"));
    // The placeholder gravity of the host's calibration: no motion detection to offer.
    EXPECT_TRUE(page->motionDetectionGroupBox->isHidden());
    EXPECT_TRUE(page->hitDetectionCheckBox->isChecked());
    EXPECT_EQ(page->hitDetectionLabel->text(), QStringLiteral("3"));
    EXPECT_FALSE(page->inclinationChangeCheckBox->isChecked());
    EXPECT_EQ(page->inclinationChangeLabel->text(), QStringLiteral("0"));
    EXPECT_FALSE(page->inclinationChangeScrollBar->isEnabled());
    EXPECT_EQ(page->inclinationChangeScrollBar->value(), 1) << "level 0 lands on the bar's minimum";
    // No list at all: nothing to edit, and the apply box shows unticked while the key stays.
    EXPECT_FALSE(page->defaultLayerEditButton->isEnabled());
    EXPECT_FALSE(page->defaultLayerApplyMsrCheck->isChecked());
    EXPECT_FALSE(stored(K::kApplyLayerPropertyInMsr).isValid());
    // Showing defaults for missing keys must not count as a change, even though none of them is
    // stored.
    EXPECT_FALSE(page->isModified());
}

TEST_F(MsrPage, LoadInInchesAndWithAGravityCalibration)
{
    // The host state has to be answered before load(), since the page decides then whether to show
    // the motion detection group.
    HostState state;
    state.ownGravity = true;
    answer(state);
    Tqn::setCurrentUnitIndex(3);
    page->load();
    // The defaults are converted for display: 0.5 mm / 25.4 = 0.019685, shown as 0.0197, and
    // 9999.9 mm / 25.4 = 393.697. The rounded text must not make the page count as modified.
    EXPECT_EQ(page->toleranceEdit->text(), QStringLiteral("0.0197"));
    EXPECT_EQ(page->maxArcRadEdit->text(), QStringLiteral("393.697"));
    EXPECT_EQ(page->maxArcRadUnitsLabel->text(), QStringLiteral("inch"));
    EXPECT_FALSE(page->motionDetectionGroupBox->isHidden());
    EXPECT_FALSE(page->isModified());
}

TEST_F(MsrPage, AStoredRadiusBelowTheSmallestReadsAsIt)
{
    // 0.01 mm lies below the smallest radius the page shows, so the field reads 0.1.
    QSettings().setValue(QLatin1String(K::kMaxArcRad), 0.01);
    page->load();
    EXPECT_EQ(page->maxArcRadEdit->text(), QStringLiteral("0.1"));
}

// One row: the tolerance in the settings and the scroll bar level it must give. The name becomes
// part of the test's name, so it has to be unique and made of letters, digits or underscores.
struct SamplingCase {
    const char* name;
    double stored;
    int level;
};

class MsrSampling : public MsrPage, public testing::WithParamInterface<SamplingCase> { };

TEST_P(MsrSampling, TheStoredToleranceGivesItsLevel)
{
    {
        QSettings settings;
        settings.beginGroup(QLatin1String(FieldMeasuring::kSamplingGroup));
        settings.setValue(QLatin1String(FieldMeasuring::kSamplingToleranceKey), GetParam().stored);
    }
    page->load();
    EXPECT_EQ(page->samplingToleranceScrollbar->value(), GetParam().level);
    EXPECT_EQ(page->samplingToleranceLabel->text(), QString::number(GetParam().level));
    EXPECT_FALSE(page->isModified());
}

INSTANTIATE_TEST_SUITE_P(Rows, MsrSampling,
    testing::Values(SamplingCase { "default", 0.9, 2 }, SamplingCase { "halfGoesUp", 1.0, 3 },
        SamplingCase { "lowest", 0.5, 0 }, SamplingCase { "highest", 2.5, 10 }, SamplingCase { "above", 9.0, 10 },
        SamplingCase { "below", -3.0, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MsrPage, SavingWritesTheLevelsAndTheLengthsInMillimetres)
{
    Tqn::setCurrentUnitIndex(3);
    page->load();
    // Drops the messages recorded during load(), so that the motion message checked below comes
    // from save().
    m_host->clear();
    page->toleranceEdit->setText(QStringLiteral("0.02"));
    page->maxArcRadEdit->setText(QStringLiteral("100"));
    page->alongYAxisCheck->click();
    page->onScreenRemoteCheck->click();
    page->projectionCheck->click();
    page->hitDetectionCheckBox->click();
    page->inclinationChangeCheckBox->click();
    page->inclinationChangeScrollBar->setValue(7);
    EXPECT_EQ(page->hitDetectionLabel->text(), QStringLiteral("0")) << "a level is 0 while its box is off";
    EXPECT_EQ(page->inclinationChangeLabel->text(), QStringLiteral("7"));
    page->samplingToleranceScrollbar->setValue(10);
    EXPECT_TRUE(page->isModified());
    ASSERT_TRUE(page->save());
    // The entries are in inches and the stored values in millimetres: 0.02 * 25.4 = 0.508 and 100
    // * 25.4 = 2540. The comparison allows for floating-point error in the conversion.
    EXPECT_NEAR(stored(K::kDefaultInterpolationTolerance).toDouble(), 0.508, 1e-9);
    EXPECT_NEAR(stored(K::kMaxArcRad).toDouble(), 2540.0, 1e-9);
    EXPECT_EQ(stored(FieldProjects::Keys::kAlongYAxis), QVariant(true));
    EXPECT_EQ(stored(K::kShowOnScreenRemote), QVariant(true));
    EXPECT_EQ(stored(FieldMeasuring::kCheckProjectionKey), QVariant(false));
    EXPECT_EQ(stored(K::kInterpolateTangent), QVariant(false));
    // Saving turns the level back into a tolerance: 0.5 + 10 * 0.2 = 2.5. Level 0, saved further
    // down, gives 0.5, the other end of the range.
    EXPECT_NEAR(storedSampling().toDouble(), 2.5, 1e-12);
    // Both levels travel in one message, so the order of the two integers matters. The hit level
    // is sent as 0 because its box was unticked, whatever the scroll bar shows.
    EXPECT_EQ(m_host->last(EncoderMsg::SetMotionSensitivity).payload,
        Tqn::Ipc::PayloadWriter().writeI32(0).writeI32(7).take())
        << "hit level, then inclination level";
    page->samplingToleranceScrollbar->setValue(0);
    ASSERT_TRUE(page->save());
    EXPECT_NEAR(storedSampling().toDouble(), 0.5, 1e-12);
}

// A stored tangential mode is shown as standard, so the page differs from the settings right after
// load(). Saving writes false to the key, and the difference is gone.
TEST_F(MsrPage, AStoredTangentialInterpolationCountsAsModifiedAndSavesAsStandard)
{
    QSettings().setValue(QLatin1String(K::kInterpolateTangent), true);
    page->load();
    EXPECT_TRUE(page->interpolStandardRadio->isChecked());
    EXPECT_TRUE(page->isModified());
    ASSERT_TRUE(page->save());
    EXPECT_EQ(stored(K::kInterpolateTangent), QVariant(false));
    EXPECT_FALSE(page->isModified());
}

struct TextCase {
    const char* name;
    const char* tolerance;
    const char* radius;
    const char* message;
};

// The fixture is set up anew for each row, so no row sees the settings or files of another.
class MsrBadLength : public MsrPage, public testing::WithParamInterface<TextCase> { };

TEST_P(MsrBadLength, ALengthThatIsNoPositiveNumberIsRefusedAndNothingWritten)
{
    // A known value is stored first, so that the check after the refused save can tell an
    // untouched key from one that was overwritten.
    QSettings().setValue(QLatin1String(K::kDefaultInterpolationTolerance), 0.3);
    page->load();
    m_host->clear();
    page->toleranceEdit->setText(QLatin1String(GetParam().tolerance));
    page->maxArcRadEdit->setText(QLatin1String(GetParam().radius));
    // A valid change on another control shows that save() checks both lengths before it writes
    // anything; otherwise this key would be stored despite the refusal.
    page->alongYAxisCheck->click();
    Answers boxes;
    EXPECT_FALSE(page->save());
    ASSERT_EQ(boxes.texts, (std::vector<std::string> { GetParam().message }));
    EXPECT_EQ(boxes.titles[0], "Invalid Interpolation");
    EXPECT_EQ(stored(K::kDefaultInterpolationTolerance).toDouble(), 0.3);
    EXPECT_FALSE(stored(K::kMaxArcRad).isValid());
    EXPECT_FALSE(stored(FieldProjects::Keys::kAlongYAxis).isValid());
    EXPECT_EQ(m_host->count(EncoderMsg::SetMotionSensitivity), 0u);
    // The refused text stays in the field, so the user can correct it.
    EXPECT_EQ(page->toleranceEdit->text(), QLatin1String(GetParam().tolerance));
}

// Each row has one bad length and one good one, so the message must name the right field. "1e"
// begins like a number but is an incomplete exponent, so it has to be refused as a whole.
INSTANTIATE_TEST_SUITE_P(Rows, MsrBadLength,
    testing::Values(
        TextCase { "toleranceText", "abc", "100.0", "The \"Tolerance\" has to be a number greater than 0." },
        TextCase { "toleranceZero", "0", "100.0", "The \"Tolerance\" has to be a number greater than 0." },
        TextCase { "toleranceEmpty", "", "100.0", "The \"Tolerance\" has to be a number greater than 0." },
        TextCase { "radiusText", "0.50", "1e", "The \"Max. Arc Radius\" has to be a number greater than 0." },
        TextCase { "radiusZero", "0.50", "0.0", "The \"Max. Arc Radius\" has to be a number greater than 0." }),
    [](const auto& row) { return std::string(row.param.name); });

// One row: a single user action on a freshly loaded page. Each action must be enough on its own to
// make the page modified.
struct MsrEditCase {
    const char* name;
    std::function<void(MsrSettingsWidget&)> edit;
};

class MsrEdit : public MsrPage, public testing::WithParamInterface<MsrEditCase> { };

TEST_P(MsrEdit, EachEditMakesThePageModified)
{
    makeList(QStringLiteral("Kitchen"));
    makeList(QStringLiteral("Bath"));
    // The current list must be stored before load(). Without it the page picks a list by itself
    // and is modified from the start, which would make every row pass without its edit.
    QSettings().setValue(QLatin1String(K::kLastLayerProperty), QStringLiteral("Kitchen"));
    page->load();
    ASSERT_FALSE(page->isModified());
    GetParam().edit(*page);
    EXPECT_TRUE(page->isModified());
}

// The length rows enter the same numbers with different digits, "0.5" for "0.50" and "9999.90" for
// "9999.9", so a change of the text alone counts. The level rows move away from the defaults: hit
// level 3 to 4, sampling level 2 to 3.
INSTANTIATE_TEST_SUITE_P(Rows, MsrEdit,
    testing::Values(MsrEditCase { "list",
                        [](MsrSettingsWidget& p) {
                            p.defaultLayerNamesCombo->setCurrentIndex(
                                p.defaultLayerNamesCombo->findText(QStringLiteral("Bath")));
                        } },
        MsrEditCase { "apply", [](MsrSettingsWidget& p) { p.defaultLayerApplyMsrCheck->click(); } },
        MsrEditCase { "tolerance", [](MsrSettingsWidget& p) { p.toleranceEdit->setText(QStringLiteral("0.5")); } },
        MsrEditCase { "radius", [](MsrSettingsWidget& p) { p.maxArcRadEdit->setText(QStringLiteral("9999.90")); } },
        MsrEditCase { "axis", [](MsrSettingsWidget& p) { p.alongYAxisCheck->click(); } },
        MsrEditCase { "remote", [](MsrSettingsWidget& p) { p.onScreenRemoteCheck->click(); } },
        MsrEditCase { "projection", [](MsrSettingsWidget& p) { p.projectionCheck->click(); } },
        MsrEditCase { "hit", [](MsrSettingsWidget& p) { p.hitDetectionScrollBar->setValue(4); } },
        MsrEditCase { "inclination", [](MsrSettingsWidget& p) { p.inclinationChangeCheckBox->click(); } },
        MsrEditCase { "sampling", [](MsrSettingsWidget& p) { p.samplingToleranceScrollbar->setValue(3); } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MsrPage, ALevelChangedOnTheDeviceCountsAsModified)
{
    page->load();
    // The host's answer changes after load(), while the page still shows hit level 3. isModified()
    // therefore has to compare with the device's present state and not with a copy taken at load
    // time.
    HostState state;
    state.hitLevel = 5;
    answer(state);
    EXPECT_TRUE(page->isModified());
}

// The page selects a list although no key names one. That choice exists only in the page until
// save() stores it, so the page reports itself modified until then.
TEST_F(MsrPage, WithoutAStoredListTheFirstListedBecomesCurrentUntilSaved)
{
    makeList(QStringLiteral("Kitchen"));
    page->load();
    EXPECT_EQ(page->currentListName(), QStringLiteral("Kitchen"));
    EXPECT_TRUE(page->defaultLayerEditButton->isEnabled());
    EXPECT_TRUE(page->defaultLayerApplyMsrCheck->isChecked());
    EXPECT_TRUE(page->isModified());
    ASSERT_TRUE(page->save());
    EXPECT_EQ(stored(K::kLastLayerProperty).toString(), QStringLiteral("Kitchen"));
    EXPECT_FALSE(page->isModified());
}

TEST_F(MsrPage, AListFileAddedBehindThePageCountsAsModified)
{
    makeList(QStringLiteral("Kitchen"));
    QSettings().setValue(QLatin1String(K::kLastLayerProperty), QStringLiteral("Kitchen"));
    page->load();
    ASSERT_FALSE(page->isModified());
    // The file is created without telling the page, so isModified() has to notice the changed set
    // of lists by itself.
    makeList(QStringLiteral("Garage"));
    EXPECT_TRUE(page->isModified());
}

TEST_F(MsrPage, AddChecksTheNameAsksAgainAndWritesTheNewListAtOnce)
{
    makeList(QStringLiteral("Kitchen"));
    QSettings().setValue(QLatin1String(K::kLastLayerProperty), QStringLiteral("Kitchen"));
    page->load();
    std::vector<bool> closes;
    QObject::connect(page, &Field::AbstractSettingsWidget::showClose, [&](bool on) { closes.push_back(on); });
    Answers boxes;
    // The first two names are refused, one for being blank and one for being in use, and each
    // refusal opens the prompt again. This makes three dialogs but only two message boxes.
    DialogScript dialogs(
        { prompt(QStringLiteral("   ")), prompt(QStringLiteral("Kitchen")), prompt(QStringLiteral("Bath")) });
    page->defaultLayerAddButton->click();
    EXPECT_EQ(dialogs.runs, 3);
    EXPECT_EQ(boxes.titles, (std::vector<std::string> { "Invalid Name", "Invalid Name" }));
    EXPECT_EQ(boxes.texts, (std::vector<std::string> { "The name cannot be empty.", "The name is already in use." }));
    // The file is already there although save() was never called. This is why leaving the page can
    // no longer undo the change and the close flag is set.
    const std::unique_ptr<FieldCore::LayerPropertyList> made = readList(QStringLiteral("Bath"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->count(), 0);
    EXPECT_EQ(page->currentListName(), QStringLiteral("Bath"));
    EXPECT_EQ(page->defaultLayerNamesCombo->currentText(), QStringLiteral("Bath"));
    EXPECT_EQ(comboNames(), (QStringList { QStringLiteral("Bath"), QStringLiteral("Kitchen") }));
    EXPECT_TRUE(page->closeFlag());
    ASSERT_FALSE(closes.empty());
    EXPECT_TRUE(closes.back()) << "the screen's cancel button now reads Close";
}

TEST_F(MsrPage, AddIsCancelledOrRefusesANameThatCannotBeAFile)
{
    page->load();
    {
        // With an empty script the prompt is rejected, as if the user had cancelled. The inner
        // scope ends this script before the next one is created, because its destructor clears the
        // hook.
        DialogScript dialogs({});
        page->defaultLayerAddButton->click();
        EXPECT_EQ(dialogs.runs, 1);
    }
    EXPECT_TRUE(QDir(FieldCore::layerPropsDir()).entryList(QDir::Files).isEmpty());
    Answers boxes;
    // This name passes the prompt's checks but fails when the list is stored, so the box has a
    // different title from the one for an invalid name. No file may appear in the list folder or
    // in the folder above it.
    DialogScript dialogs({ prompt(QStringLiteral("../escape")) });
    page->defaultLayerAddButton->click();
    EXPECT_EQ(boxes.titles, (std::vector<std::string> { "Create Layer List Failed" }));
    EXPECT_TRUE(QDir(FieldCore::layerPropsDir()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(FieldCore::layerPropsDir()).filePath(QStringLiteral("../escape.layprops"))));
    EXPECT_FALSE(page->closeFlag());
}

TEST_F(MsrPage, EditStoresTheEditedCopyUnderItsNewNameAndKeepsTheOldFile)
{
    makeList(QStringLiteral("Kitchen"), { { u"Wall", int32_t(0xFF0000FF) } });
    QSettings().setValue(QLatin1String(K::kLastLayerProperty), QStringLiteral("Kitchen"));
    page->load();
    QStringList othersSeen;
    DialogScript dialogs({ [&](QDialog& dialog) {
        auto& editor = dynamic_cast<Field::EditLayerPropertiesDlg&>(dialog);
        editor.listNameEdit->setText(QStringLiteral("Kitchen 2"));
        editor.nameEdits[0]->setText(QStringLiteral("Floor"));
        // setText() does not emit textEdited, which Qt sends only for typing, so the signal is
        // emitted by hand for the editor to take over the new property name.
        emit editor.nameEdits[0]->textEdited(QStringLiteral("Floor"));
        editor.okButton->click();
        // The step's return value stands in for the result of running the dialog, so it must be
        // the one the button has just set.
        return editor.result();
    } });
    page->defaultLayerEditButton->click();
    const std::unique_ptr<FieldCore::LayerPropertyList> renamed = readList(QStringLiteral("Kitchen 2"));
    ASSERT_TRUE(renamed);
    ASSERT_EQ(renamed->count(), 1);
    EXPECT_EQ(QString::fromUtf16((*renamed)[0].name()), QStringLiteral("Floor"));
    // Compared as unsigned because 0xFF0000FF is negative as a signed 32-bit value. The renamed
    // property keeps its color.
    EXPECT_EQ(uint32_t((*renamed)[0].color()), 0xFF0000FFu);
    EXPECT_TRUE(readList(QStringLiteral("Kitchen"))) << "the old file stays";
    EXPECT_EQ(page->currentListName(), QStringLiteral("Kitchen 2"));
    EXPECT_TRUE(page->closeFlag());
}

TEST_F(MsrPage, EditCancelledChangesNothing)
{
    makeList(QStringLiteral("Kitchen"), { { u"Wall", 5 } });
    QSettings().setValue(QLatin1String(K::kLastLayerProperty), QStringLiteral("Kitchen"));
    page->load();
    QFile file(listFile(QStringLiteral("Kitchen")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is compared byte by byte, so even a rewrite that keeps the same properties
    // would be noticed if it changed the file's contents.
    const QByteArray before = file.readAll();
    file.close();
    DialogScript dialogs({ [](QDialog& dialog) {
        auto& editor = dynamic_cast<Field::EditLayerPropertiesDlg&>(dialog);
        editor.listNameEdit->setText(QStringLiteral("Other"));
        editor.cancelButton->click();
        return editor.result();
    } });
    page->defaultLayerEditButton->click();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(listFile(QStringLiteral("Other"))));
    EXPECT_FALSE(page->closeFlag());
}

TEST_F(MsrPage, DeletingTheListInTheEditorRemovesItsFile)
{
    makeList(QStringLiteral("Kitchen"));
    makeList(QStringLiteral("Bath"));
    QSettings().setValue(QLatin1String(K::kLastLayerProperty), QStringLiteral("Kitchen"));
    page->load();
    // The scripted Ok confirms the deletion question, a message box and therefore not part of the
    // dialog script.
    Answers boxes({ Kit::MsgBox::Ok });
    DialogScript dialogs({ [](QDialog& dialog) {
        auto& editor = dynamic_cast<Field::EditLayerPropertiesDlg&>(dialog);
        editor.removeListButton->click();
        return editor.result();
    } });
    page->defaultLayerEditButton->click();
    EXPECT_FALSE(QFileInfo::exists(listFile(QStringLiteral("Kitchen"))));
    EXPECT_EQ(page->currentListName(), QStringLiteral("Bath")) << "the first remaining list";
    EXPECT_EQ(comboNames(), QStringList { QStringLiteral("Bath") });
    EXPECT_TRUE(page->closeFlag());
}

TEST_F(MsrPage, AWriteProtectedListIsNotDeleted)
{
    makeList(QStringLiteral("Kitchen"));
    QSettings().setValue(QLatin1String(K::kLastLayerProperty), QStringLiteral("Kitchen"));
    page->load();
    // On POSIX systems deleting a file depends on the permissions of its folder, not of the file.
    // The refusal therefore needs a check of the file itself and cannot rely on the removal
    // failing.
    ASSERT_TRUE(QFile::setPermissions(listFile(QStringLiteral("Kitchen")), QFileDevice::ReadOwner));
    Answers boxes({ Kit::MsgBox::Ok });
    DialogScript dialogs({ [](QDialog& dialog) {
        auto& editor = dynamic_cast<Field::EditLayerPropertiesDlg&>(dialog);
        editor.removeListButton->click();
        return editor.result();
    } });
    page->defaultLayerEditButton->click();
    // The first box is the question answered with Ok, the second reports the refusal. The list
    // then stays current and the close flag stays off, because nothing on disk has changed.
    ASSERT_EQ(boxes.titles.size(), 2u);
    EXPECT_EQ(boxes.titles[1], "Delete Layer List");
    EXPECT_EQ(boxes.texts[1], "The file is write protected.");
    EXPECT_TRUE(QFileInfo::exists(listFile(QStringLiteral("Kitchen"))));
    EXPECT_EQ(page->currentListName(), QStringLiteral("Kitchen"));
    EXPECT_FALSE(page->closeFlag());
    (void)QFile::setPermissions(listFile(QStringLiteral("Kitchen")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(MsrPage, AListThatDoesNotReadIsReported)
{
    QSettings().setValue(QLatin1String(K::kLastLayerProperty), QStringLiteral("Broken"));
    QFile file(listFile(QStringLiteral("Broken")));
    // Opening a file for writing does not create missing folders, so the list folder has to exist
    // by now.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a list at all");
    file.close();
    page->load();
    Answers boxes;
    DialogScript dialogs({});
    page->defaultLayerEditButton->click();
    // Reading the list fails before an editor is opened, so only the message box appears. click()
    // does nothing on a disabled button, so the box also shows that the unreadable list could
    // still be chosen for editing.
    EXPECT_EQ(dialogs.runs, 0);
    EXPECT_EQ(boxes.titles, (std::vector<std::string> { "Load Layer List Failed" }));
    EXPECT_EQ(boxes.texts, (std::vector<std::string> { "Could not load the Layer List." }));
}

} // namespace msr_settings_test
} // namespace
