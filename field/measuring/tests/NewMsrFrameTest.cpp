// The new-measurement settings page against a device of the test's own: the pens it lists, the
// projection it restores from the stored setting and keeps across offers, the rules that tie
// compensation and plane offset to the projection, the refusals of a start (which must leave the
// measurement and the settings as they were) and what a start writes.

#include "measuring/NewMsrFrame.h"

#include "projects/ProjectKeys.h"

#include "core/ProcessState.h"
#include "kit/MsgBox.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include <map>
#include <string>

namespace {
namespace new_msr_frame_test {

using FieldMeasuring::NewMsrFrame;
using FieldMeasuring::ProjectionOptions;

// Every mode of both maps offered and usable, and the 3D kind.
ProjectionOptions everything()
{
    ProjectionOptions options;
    // The entries carry only the available and enabled flags. Their button pointers stay null
    // because the page has radio buttons of its own. PlaneMode5 is not in the list, so neither map
    // gets an entry for it.
    for (const TqnSD::PlaneMode mode :
        { TqnSD::PlaneMode0, TqnSD::PlaneMode1, TqnSD::PlaneMode2, TqnSD::PlaneMode3, TqnSD::PlaneMode4 }) {
        options.single[mode] = { nullptr, true, true };
        options.multiple[mode] = { nullptr, true, true };
    }
    // Only the multiple-plane map has an entry for "no plane". On the single-plane side the same
    // choice is a projection kind of its own, offered through options.threeD.
    options.multiple[TqnSD::PlaneNone] = { nullptr, true, true };
    options.threeD = { nullptr, true, true };
    return options;
}

// Only the multiple-plane "3D (no plane)" applies, as in the tube and survey modules.
ProjectionOptions onlyMultipleThreeD()
{
    ProjectionOptions options = everything();
    // The modes stay available and lose only the enabled flag, so a test with this offer shows
    // that an entry which is available but not enabled is not enough to keep its kind in the combo
    // box.
    for (auto& [mode, entry] : options.single)
        entry.enabled = false;
    for (auto& [mode, entry] : options.multiple)
        entry.enabled = mode == TqnSD::PlaneNone;
    options.threeD.enabled = false;
    return options;
}

QStringList comboTexts(const QComboBox& combo)
{
    // The texts keep the order of the rows, so one comparison with a list checks the count, the
    // wording and the order of the kinds.
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

// Fixture that stands in for the device and the user. The page reaches the device through
// callbacks that read and write the members here, and message boxes are answered by a hook. A test
// normally stores settings, calls resetFromSettings, works the widgets and then calls
// applyToModel. The order matters because the reset is what brings the stored settings and the
// offer onto the page.
class NewMsrPage : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The first measuring layer asks the settings folder for its layer properties.
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        // QSettings outlives the fixture and even the process, so values left by an earlier test
        // would otherwise be restored by the page as if this test had stored them.
        QSettings().clear();
        m_calibration = std::make_shared<TqnSD::MsrCalib>();
        // The callbacks give the calibration, give the current pen and select a pen; the last one
        // is left empty. They read the members at the time of the call, so a test can still change
        // m_currentPen or a pen after SetUp.
        m_frame.setDevice({ [this] { return m_calibration; }, [this] { return m_currentPen; },
            [this](int32_t pen) {
                m_selected = pen;
                return true;
            },
            {} });
        // The hook records the title and text of the box and returns m_answer as the user's
        // choice. A test that wants another answer than Ok must set m_answer before the call that
        // opens the box.
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            titles << box.windowTitle();
            texts << box.textLabel->text();
            return m_answer;
        });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture. It must go before the fixture does, or the
        // next message box in the process would call into a destroyed object.
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
        QSettings().clear();
    }
    void store(const char* key, const QVariant& value) { QSettings().setValue(QLatin1String(key), value); }
    QVariant stored(const char* key) const { return QSettings().value(QLatin1String(key)); }

    QTemporaryDir m_dir;
    std::shared_ptr<TqnSD::MsrCalib> m_calibration;
    int32_t m_currentPen = 0;
    // A value of -1 means that the select callback has not run. That is how a refused start is
    // shown to have left the device's pen alone.
    int32_t m_selected = -1;
    int m_answer = Kit::MsgBox::Ok;
    QStringList titles;
    QStringList texts;
    // Declared last and so destroyed first, while the calibration and the other members its
    // callbacks use still exist.
    NewMsrFrame m_frame;
};

// Pen 0 is the current pen but disabled, so it is missing from the list and the page has to choose
// another. The combo box data holds the pen's index in the calibration and not its row: pen 1 sits
// in row 0 here and still reports 1.
TEST_F(NewMsrPage, ListsEnabledPensAndFallsBackToTheFirstWhenTheCurrentIsDisabled)
{
    TqnSD::MsrPenList& pens = m_calibration->penList();
    // One pen is disabled and pen 1 must remain to fall back to, so the default calibration has to
    // bring at least two.
    ASSERT_GE(pens.count(), 2);
    pens[0].setEnabled(false);
    m_currentPen = 0;
    m_frame.resetFromSettings(everything());
    ASSERT_EQ(m_frame.pointerCombo->count(), pens.count() - 1);
    EXPECT_EQ(m_frame.pointerCombo->currentData().toInt(), 1);
    // Same result by the other route: pen 1 is now the device's own current pen and no longer the
    // fallback.
    m_currentPen = 1;
    m_frame.resetFromSettings(everything());
    EXPECT_EQ(m_frame.pointerCombo->currentData().toInt(), 1);
}

// One stored setting and what the page makes of it. A stored value of -100 tells the test to store
// nothing. The kind is 0 for single plane, 1 for multiple planes and 2 for 3D. The checked member
// is the object name of the expected radio button, empty where no button is to be looked up.
struct RestoreRow {
    const char* name;
    int stored;
    int kind;
    const char* checked;
    bool zLevel;
};

class RestoredProjection : public NewMsrPage, public testing::WithParamInterface<RestoreRow> { };

TEST_P(RestoredProjection, ComesBackFromTheStoredSetting)
{
    const RestoreRow& row = GetParam();
    if (row.stored != -100)
        store(FieldMeasuring::kProjectionModeKey, row.stored);
    // The spy must exist before the reset, because the signal under test is emitted during it.
    QSignalSpy changes(&m_frame, &NewMsrFrame::planeModeChanged);
    m_frame.resetFromSettings(everything());
    EXPECT_EQ(m_frame.projectionKind(), row.kind);
    EXPECT_EQ(m_frame.projectionStackedWidget->currentIndex(), row.kind);
    // The 3D kind has no plane to choose, so its row names no radio button and this check is
    // skipped.
    if (*row.checked != '\0') {
        const auto* radio = m_frame.findChild<QRadioButton*>(QLatin1String(row.checked));
        ASSERT_NE(radio, nullptr);
        EXPECT_TRUE(radio->isChecked());
    }
    // Box 1 belongs to the single-plane choice and box 2 to the multiple-plane one. A row that
    // expects false therefore demands that both are clear.
    EXPECT_EQ(m_frame.zLevelCheckBox1->isChecked() || m_frame.zLevelCheckBox2->isChecked(), row.zLevel);
    // A reset may report more than once while it fills the page, so only the last report is
    // compared with the final state.
    ASSERT_FALSE(changes.isEmpty());
    const QList<QVariant> last = changes.last();
    // The first argument is the single-plane flag. It is true for the 3D kind as well, since 3D is
    // expressed as single plane with no plane mode; only kind 1 gives false.
    EXPECT_EQ(last.at(0).toBool(), row.kind != 1);
    EXPECT_EQ(last.at(1).value<TqnSD::PlaneMode>(), m_frame.planeMode());
}

// Stored values 0 to 5 are single-plane modes, 6 is the 3D kind, and from 7 on the mode is the
// value minus 7 for multiple planes. So 11 gives mode 4, the vertical plane, and 13 gives mode 6,
// no plane. Value 8 gives mode 1, which appears as the first-contour radio button with its check
// box set. A negative value counts as nothing stored, and the page then starts with the first
// contour of a single plane.
INSTANTIATE_TEST_SUITE_P(Rows, RestoredProjection,
    testing::Values(RestoreRow { "NothingStored", -100, 0, "firstContourRadio1", false },
        RestoreRow { "NegativeLikeNothing", -5, 0, "firstContourRadio1", false },
        RestoreRow { "SingleAverage", 2, 0, "averagePlaneRadio1", false },
        RestoreRow { "SingleSecondContour", 1, 0, "firstContourRadio1", true },
        RestoreRow { "SixIsTheThreeDKind", 6, 2, "", false },
        RestoreRow { "MultipleVertical", 11, 1, "verticalPlaneRadio2", false },
        RestoreRow { "MultipleSecondContour", 8, 1, "firstContourRadio2", true },
        RestoreRow { "ThirteenIsMultipleNoPlane", 13, 1, "threeDimensionalPlaneRadio2", false }),
    [](const auto& row) { return std::string(row.param.name); });

// Mode 1 has no radio button of its own. It is the first-contour button together with the check
// box, and this test follows what happens to that pair when another plane is chosen.
TEST_F(NewMsrPage, SecondContourGivesModeOneUntilAverageOutranksIt)
{
    m_frame.resetFromSettings(everything());
    m_frame.firstContourRadio1->setChecked(true);
    // setChecked() emits toggled but not clicked, so the slot is called by hand here. The click()
    // further down needs no such help.
    m_frame.on_planeDefinition_changed();
    EXPECT_TRUE(m_frame.zLevelCheckBox1->isEnabled());
    m_frame.zLevelCheckBox1->setChecked(true);
    EXPECT_EQ(m_frame.planeMode(), TqnSD::PlaneMode1);
    m_frame.averagePlaneRadio1->click();
    EXPECT_EQ(m_frame.planeMode(), TqnSD::PlaneMode2);
    EXPECT_FALSE(m_frame.zLevelCheckBox1->isEnabled());
    // The box keeps its check mark while disabled. Two modes are then marked at once, 1 by the box
    // and 2 by the average button, and planeMode() has to give the higher one.
    EXPECT_TRUE(m_frame.zLevelCheckBox1->isChecked());
}

// Code 0 in the setting stands for left compensation. No plane offset is stored, so the page
// starts with the offset switched on, which gives both choices something to lose when 3D is
// picked.
TEST_F(NewMsrPage, ThreeDForcesNoCompensationAndNoOffsetWhichStaysAfterwards)
{
    store(FieldProjects::Keys::kPointerCompensation, 0);
    m_frame.resetFromSettings(everything());
    EXPECT_TRUE(m_frame.leftCompRadio->isChecked());
    EXPECT_TRUE(m_frame.verticalOffsetYesRadio->isChecked());

    // The row is looked up by the kind in its data, because the position of a kind depends on
    // which kinds the offer contains.
    m_frame.projectionComboBox->setCurrentIndex(m_frame.projectionComboBox->findData(2));
    EXPECT_EQ(m_frame.projectionStackedWidget->currentWidget(), m_frame.page3D);
    EXPECT_EQ(m_frame.planeMode(), TqnSD::PlaneNone);
    EXPECT_TRUE(m_frame.noneCompRadio->isChecked());
    EXPECT_FALSE(m_frame.leftCompRadio->isEnabled());
    EXPECT_FALSE(m_frame.rightCompRadio->isEnabled());
    EXPECT_FALSE(m_frame.verticalOffsetYesRadio->isEnabled());
    EXPECT_TRUE(m_frame.verticalOffsetNoneRadio->isChecked());
    EXPECT_FALSE(m_frame.offsetPlane());

    // Leaving 3D makes the choices usable again but does not bring the offset back. "None" stays
    // checked until the user clicks "yes", and offsetPlane() follows that click.
    m_frame.projectionComboBox->setCurrentIndex(m_frame.projectionComboBox->findData(0));
    EXPECT_TRUE(m_frame.leftCompRadio->isEnabled());
    EXPECT_TRUE(m_frame.verticalOffsetYesRadio->isEnabled());
    EXPECT_TRUE(m_frame.verticalOffsetNoneRadio->isChecked());
    EXPECT_FALSE(m_frame.verticalOffsetYesRadio->isChecked());
    m_frame.verticalOffsetYesRadio->click();
    EXPECT_TRUE(m_frame.offsetPlane());
    EXPECT_FALSE(m_frame.verticalOffsetNoneRadio->isChecked());
}

// The kind is multiple planes here and yet the mode is PlaneNone. This differs from the 3D kind,
// which also gives PlaneNone but counts as single plane.
TEST_F(NewMsrPage, AnOfferOfOnlyMultipleNoPlaneGivesOneKindWithThatRadio)
{
    m_frame.resetFromSettings(everything());
    // This click is a real choice of mode 2. The next offer cannot show it, and the page has to
    // remember it until an offer can.
    m_frame.averagePlaneRadio1->click();
    m_frame.changeProjectionOptions(onlyMultipleThreeD());
    EXPECT_EQ(comboTexts(*m_frame.projectionComboBox), QStringList({ "Multiple planes" }));
    EXPECT_TRUE(m_frame.threeDimensionalPlaneRadio2->isChecked());
    EXPECT_EQ(m_frame.planeMode(), TqnSD::PlaneNone);
    EXPECT_FALSE(m_frame.firstContourRadio2->isEnabled());

    // Back to the full offer, the plane chosen before the offer without one comes back: that
    // offer left no choice, and the templater made none.
    m_frame.changeProjectionOptions(everything());
    EXPECT_EQ(m_frame.projectionKind(), 0);
    EXPECT_EQ(m_frame.planeMode(), TqnSD::PlaneMode2);
    EXPECT_TRUE(m_frame.averagePlaneRadio1->isChecked());
}

// The two flags act differently: a mode that is not available is hidden, while one that is only
// not enabled stays in place and cannot be chosen.
TEST_F(NewMsrPage, NotOfferedModesAreHiddenAndTheirKindMissing)
{
    ProjectionOptions options = everything();
    options.single[TqnSD::PlaneMode3].available = false;
    // Mode 1 is offered through the check box and not through a radio button, so withdrawing it
    // hides zLevelWidget1.
    options.single[TqnSD::PlaneMode1].available = false;
    options.threeD.available = false;
    m_frame.resetFromSettings(options);
    // isHidden() is used because the page is never shown in this test. isVisible() would be false
    // for every button and prove nothing.
    EXPECT_TRUE(m_frame.horizontalPlaneRadio1->isHidden());
    EXPECT_TRUE(m_frame.zLevelWidget1->isHidden());
    EXPECT_FALSE(m_frame.averagePlaneRadio1->isHidden());
    // The single-plane kind survives the loss of two modes because others in its map can still be
    // used. Only the 3D kind, which has a single entry, disappears.
    EXPECT_EQ(comboTexts(*m_frame.projectionComboBox), QStringList({ "Single plane", "Multiple planes" }));

    // With an empty offer there is no kind to select. The kind becomes -1, the mode kNoPlaneMode,
    // and the stack shows the 3D page, which has no plane buttons.
    m_frame.resetFromSettings({});
    EXPECT_EQ(m_frame.projectionComboBox->count(), 0);
    EXPECT_EQ(m_frame.projectionKind(), -1);
    EXPECT_EQ(m_frame.planeMode(), FieldMeasuring::kNoPlaneMode);
    EXPECT_EQ(m_frame.projectionStackedWidget->currentWidget(), m_frame.page3D);
}

// The ways in which applyToModel can be made to return false: no pen to measure with, no plane
// chosen, and a warning that the user cancels.
enum class Refusal { NoEnabledPen, NoPlaneDefinition, DeclinedWarning };

struct RefusalRow {
    const char* name;
    Refusal refusal;
    const char* text;
};

// Each row sets up one cause of refusal, and then one common body checks that the model, the
// device's pen and the settings are untouched.
class RefusedStart : public NewMsrPage, public testing::WithParamInterface<RefusalRow> { };

TEST_P(RefusedStart, LeavesTheMeasurementAndTheSettingsAsTheyWere)
{
    const RefusalRow& row = GetParam();
    // The stored values are picked so that the choices made on the page later differ from them: an
    // open contour against a closed one, and offset on against off. Had they been equal, a
    // forbidden write would go unnoticed.
    store(FieldProjects::Keys::kClosePoly, false);
    store(FieldProjects::Keys::kPointerCompensation, 2);
    store(FieldMeasuring::kPlaneOffsetKey, true);
    store(FieldMeasuring::kProjectionModeKey, 9);
    ProjectionOptions options = everything();
    switch (row.refusal) {
    case Refusal::NoEnabledPen: {
        TqnSD::MsrPenList& pens = m_calibration->penList();
        // The pens have to be disabled before resetFromSettings, which is where the page fills its
        // pen list. Afterwards the list is empty and no pen can be selected.
        for (int32_t i = 0; i < pens.count(); ++i)
            pens[i].setEnabled(false);
        break;
    }
    case Refusal::NoPlaneDefinition:
        // An empty offer leaves the page at kNoPlaneMode, which a start does not accept.
        options = {};
        break;
    case Refusal::DeclinedWarning:
        // Value 3 is the horizontal single plane, and starting with it brings up a warning. The
        // answer Cancel turns that warning into a refusal.
        store(FieldMeasuring::kProjectionModeKey, 3);
        m_answer = Kit::MsgBox::Cancel;
        break;
    }
    m_frame.resetFromSettings(options);
    // Choices that differ from the stored ones, which a refusal must not write.
    m_frame.closedContourRadio->setChecked(true);
    m_frame.verticalOffsetNoneRadio->click();
    // The snapshot is taken after the reset, directly before the start. The key list is kept as
    // well as the values, so a key that the refused start adds is caught along with one it
    // changes.
    const QStringList keys = QSettings().allKeys();
    std::map<QString, QVariant> before;
    for (const QString& key : keys)
        before[key] = QSettings().value(key);

    TqnSD::MsrDataModel model(u"SN", 1000, false);
    // Comparing the stored bytes of the whole model finds a change in any stored part of it,
    // without a check for each property.
    const QByteArray modelBefore = *TqnSD::storeMsrDataModelToBytes(model);
    EXPECT_FALSE(m_frame.applyToModel(model));
    // Exactly one box may appear, so a start stops at the first cause. value(0) gives an empty
    // string when there was no box, and the test then fails instead of reading past the end.
    EXPECT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.value(0).contains(QLatin1String(row.text))) << texts.value(0).toStdString();
    EXPECT_EQ(*TqnSD::storeMsrDataModelToBytes(model), modelBefore);
    EXPECT_FALSE(model.isModified());
    // The device must not have been told to switch pens either, since that would outlast the
    // refused start.
    EXPECT_EQ(m_selected, -1);
    EXPECT_EQ(QSettings().allKeys(), keys);
    for (const auto& [key, value] : before)
        EXPECT_EQ(QSettings().value(key), value) << key.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedStart,
    testing::Values(RefusalRow { "NoEnabledPen", Refusal::NoEnabledPen, "Select a valid pen." },
        RefusalRow { "NoPlaneDefinition", Refusal::NoPlaneDefinition, "Please select a plane definition." },
        RefusalRow { "DeclinedWarning", Refusal::DeclinedWarning, "inclinometer" }),
    [](const auto& row) { return std::string(row.param.name); });

// The stored mode 9 is 7 + 2, multiple planes with the average plane, and compensation code 2 is
// right. An accepted start has to carry both, together with pen 1 and the closed contour, into an
// empty model.
TEST_F(NewMsrPage, StartWritesTheChoicesIntoTheMeasurementAndTheSettings)
{
    store(FieldProjects::Keys::kPointerCompensation, 2);
    store(FieldProjects::Keys::kClosePoly, true);
    store(FieldMeasuring::kProjectionModeKey, 9);
    m_currentPen = 1;
    m_frame.resetFromSettings(everything());
    EXPECT_TRUE(m_frame.rightCompRadio->isChecked());

    TqnSD::MsrDataModel model(u"SN", 1000, false);
    // On failure the texts of the recorded boxes are printed, which tells the cause of the
    // refusal.
    ASSERT_TRUE(m_frame.applyToModel(model)) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(titles.isEmpty());
    EXPECT_EQ(m_selected, 1);
    EXPECT_EQ(model.pens().count(), m_calibration->penList().count());
    EXPECT_EQ(model.penIndex(), 1);
    EXPECT_EQ(model.offsetDirection(), 2);
    EXPECT_TRUE(model.currentClosed());
    EXPECT_FALSE(model.singlePlaneMode());
    // The model had no layer, so the start adds one to measure into and names it "0".
    ASSERT_EQ(model.layers().count(), 1);
    EXPECT_EQ(QString::fromUtf16(model.layers()[0].objectName()), QStringLiteral("0"));
    // Neither value was stored by the test and the settings were cleared, so these are the
    // defaults of an empty settings store.
    EXPECT_NEAR(model.interpolationTolerance(), 0.5, 1e-12);
    EXPECT_NEAR(model.maxArcRadius(), 9999.9, 1e-9);
    EXPECT_EQ(stored(FieldMeasuring::kProjectionModeKey).toInt(), 9);
    EXPECT_EQ(stored(FieldProjects::Keys::kPointerCompensation).toInt(), 2);
    EXPECT_TRUE(stored(FieldProjects::Keys::kClosePoly).toBool());
    // This key was not stored beforehand. The start writes the page's own initial choice, which is
    // offset on.
    EXPECT_TRUE(stored(FieldMeasuring::kPlaneOffsetKey).toBool());
}

// The stored compensation has its own code: 0 left, 1 none, 2 right; the model's side is
// 0 none, 1 left, 2 right.
struct CompensationRow {
    const char* name;
    int stored;
    int side;
    // The code expected in the settings after the start. It equals the stored one except where
    // that code is unknown.
    int storedAfter;
};

class CompensationCodes : public NewMsrPage, public testing::WithParamInterface<CompensationRow> { };

// Follows one code through the page: setting to radio button, radio button to the model's side,
// and radio button back to the setting.
TEST_P(CompensationCodes, TranslateBetweenSettingAndModel)
{
    const CompensationRow& row = GetParam();
    store(FieldProjects::Keys::kPointerCompensation, row.stored);
    m_frame.resetFromSettings(everything());
    TqnSD::MsrDataModel model(u"SN", 1000, false);
    ASSERT_TRUE(m_frame.applyToModel(model));
    EXPECT_EQ(model.offsetDirection(), row.side);
    EXPECT_EQ(stored(FieldProjects::Keys::kPointerCompensation).toInt(), row.storedAfter);
}

// Left is 0 in the setting and 1 in the model, none is 1 and 0, and right is 2 in both. The
// unknown code 5 checks no button, so the model gets 0 and the setting is rewritten as 1, the code
// for none.
INSTANTIATE_TEST_SUITE_P(Rows, CompensationCodes,
    testing::Values(CompensationRow { "Left", 0, 1, 0 }, CompensationRow { "None", 1, 0, 1 },
        CompensationRow { "Right", 2, 2, 2 }, CompensationRow { "UnknownChecksNothing", 5, 0, 1 }),
    [](const auto& row) { return std::string(row.param.name); });

// A model that already has layers gets no new one. The stored 9 means mode 2 for multiple planes,
// where each layer has its own plane, so only the last layer, at index 1, takes it.
TEST_F(NewMsrPage, ExistingLayersStayAndOnlyTheLastTakesTheMultiplePlane)
{
    store(FieldMeasuring::kProjectionModeKey, 9);
    m_frame.resetFromSettings(everything());
    TqnSD::MsrDataModel model(u"SN", 1000, false);
    (void)model.layers().addLayer(u"A");
    (void)model.layers().addLayer(u"B");
    // Read before the start, so the comparison below does not depend on which mode a new layer
    // begins with.
    const int32_t firstMode = model.layers()[0].planeMode();
    ASSERT_TRUE(m_frame.applyToModel(model));
    ASSERT_EQ(model.layers().count(), 2);
    EXPECT_EQ(QString::fromUtf16(model.layers()[0].objectName()), QStringLiteral("A"));
    EXPECT_EQ(model.layers()[0].planeMode(), firstMode);
    EXPECT_EQ(model.layers()[1].planeMode(), TqnSD::PlaneMode2);
}

} // namespace new_msr_frame_test
} // namespace
