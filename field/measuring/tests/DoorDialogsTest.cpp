// The double door's dialog: what it accepts and stores, what it refuses with which message, how
// it loads the defaults or an opening; and the pen dialog's list.

#include "measuring/DoorDialogs.h"

#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitTestSupport.h"
#include "library/FieldKeys.h"

#include "base/Exceptions.h"
#include "base/text/Units.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/tests/DoorMeasuring.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {
namespace door_dialogs_test {

using FieldMeasuring::DoubleDoorSettingsDlg;
namespace K = Field::Keys;

// Holds the program-wide length unit for one scope. The destructor restores the index found at
// construction, so a test that leaves early through an ASSERT still hands the old unit to the next
// one.
class UnitScope {
public:
    explicit UnitScope(int unit)
        : m_old(Tqn::currentUnitIndex())
    {
        Tqn::setCurrentUnitIndex(unit);
    }
    ~UnitScope() { Tqn::setCurrentUnitIndex(m_old); }

private:
    int m_old;
};

// One entry typed into the dialog and its outcome. `type` is the data of a combo box item, not its
// position. The stored lengths are in millimetres and are read only for accepted rows, so refused
// rows carry 0 there.
struct EntryRow {
    const char* name;
    int type;
    const char* astragal;
    const char* split;
    int unit;
    // Empty: accepted.
    const char* refusal;
    double storedAstragal;
    double storedSplit;
};

// Clears the settings on both sides of each row: before, so that a key found afterwards was
// written by this row's dialog; after, so that no later test loads these values.
class DoubleDoorEntries : public testing::TestWithParam<EntryRow> {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }
};

TEST_P(DoubleDoorEntries, AreStoredInMillimetresOrRefusedWithTheirMessage)
{
    const EntryRow& row = GetParam();
    UnitScope unit(row.unit);
    // Has to exist before OK is clicked, because the checks below read the refusal from the boxes
    // it recorded.
    KitTest::BoxRecorder boxes;
    DoubleDoorSettingsDlg dialog;
    dialog.loadSettings();
    dialog.typeCombo->setCurrentIndex(dialog.typeCombo->findData(row.type));
    dialog.astragalEdit->setText(QString::fromUtf8(row.astragal));
    dialog.splitEdit->setText(QString::fromUtf8(row.split));
    dialog.okButton->click();
    QSettings settings;
    if (row.refusal[0] != '\0') {
        // An ASSERT, since the lines below index the first box. Exactly one box also means that a
        // bad entry is reported once.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Invalid Data"));
        EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8(row.refusal));
        EXPECT_EQ(boxes.boxes[0].buttons, QStringList { QStringLiteral("Ok") });
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // This proves that nothing was stored only because SetUp emptied the settings.
        EXPECT_FALSE(settings.contains(QLatin1String(K::kDoorDblAstragal)));
        // The fields stay as typed.
        EXPECT_EQ(dialog.astragalEdit->text(), QString::fromUtf8(row.astragal));
        return;
    }
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings.value(QLatin1String(K::kDoorDblType)).toInt(), row.type);
    // The row typed in inches checks the conversion: 2 becomes 2 × 25.4 = 50.8 and 1.5 becomes 1.5
    // × 25.4 = 38.1.
    EXPECT_NEAR(settings.value(QLatin1String(K::kDoorDblAstragal)).toDouble(), row.storedAstragal, 1e-9);
    EXPECT_NEAR(settings.value(QLatin1String(K::kDoorDblSplit)).toDouble(), row.storedSplit, 1e-9);
    // The getter answers in millimetres like the settings, whatever unit the edit shows.
    EXPECT_NEAR(dialog.split(), row.storedSplit, 1e-9);
}

// Text can parse and still be no length: "nan" and "inf" are refused, and "1e999" is beyond a
// double. "1e307" fits a double, but as feet it is multiplied by 304.8 to about 3e309 millimetres,
// past the largest double of about 1.8e308, so the check has to cover the converted value too. An
// empty split passes only for type 2, where 0 is stored.
INSTANTIATE_TEST_SUITE_P(Rows, DoubleDoorEntries,
    testing::Values(EntryRow { "NegativeAstragalIsALength", 0, "-3", "10", 0, "", -3.0, 10.0 },
        EntryRow { "NegativeSplitIsRefused", 1, "2", "-3", 0, "Specify a valid split.", 0, 0 },
        EntryRow { "SymmetricalNeedsNoSplit", 2, "4", "", 0, "", 4.0, 0.0 },
        EntryRow { "DecimalCommaIsNoNumber", 0, "1,5", "0", 0, "Specify a valid astragal.", 0, 0 },
        EntryRow { "EmptySplitOfASidedDoorIsRefused", 0, "0", "", 0, "Specify a valid split.", 0, 0 },
        EntryRow { "InchesAreTypedAndMillimetresStored", 1, "2", "1.5", 3, "", 50.8, 38.1 },
        EntryRow { "NotANumberIsNoAstragal", 0, "nan", "0", 0, "Specify a valid astragal.", 0, 0 },
        EntryRow { "InfinityIsNoAstragal", 0, "-inf", "0", 0, "Specify a valid astragal.", 0, 0 },
        EntryRow { "InfinityIsNoSplit", 1, "0", "inf", 0, "Specify a valid split.", 0, 0 },
        EntryRow { "BeyondTheLargestNumberIsNoSplit", 0, "0", "1e999", 0, "Specify a valid split.", 0, 0 },
        EntryRow { "FeetBeyondTheLargestLengthAreNoSplit", 0, "0", "1e307", 4, "Specify a valid split.", 0, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DoubleDoorDialog, AStoredTypeOutsideTheListSelectsLeft)
{
    // One value above the list and one below it; -1 is also the index a combo box uses for no
    // selection, so it must not pass through. The streamed value tells which one failed.
    for (int stored : { 7, -1 }) {
        QSettings().setValue(QLatin1String(K::kDoorDblType), stored);
        DoubleDoorSettingsDlg dialog;
        dialog.loadSettings();
        EXPECT_EQ(dialog.typeCombo->currentIndex(), 0) << stored;
        EXPECT_EQ(dialog.doubleType(), FieldMeasuring::kDoubleDoorLeft) << stored;
    }
    QSettings().clear();
}

TEST(DoubleDoorDialog, LengthsShowInTheUnitWithItsDecimals)
{
    // Set before loadSettings, which formats the stored millimetres in the current unit: 25.4
    // becomes 1 inch, shown with three decimals.
    UnitScope unit(3);
    QSettings().setValue(QLatin1String(K::kDoorDblAstragal), 25.4);
    QSettings().setValue(QLatin1String(K::kDoorDblType), 1);
    DoubleDoorSettingsDlg dialog;
    dialog.loadSettings();
    EXPECT_EQ(dialog.astragalEdit->text(), QStringLiteral("1.000"));
    EXPECT_EQ(dialog.doubleType(), FieldMeasuring::kDoubleDoorRight);
    QSettings().clear();
}

TEST(DoubleDoorDialog, SymmetricalHidesOnlyTheSplitEdit)
{
    DoubleDoorSettingsDlg dialog;
    dialog.show();
    EXPECT_FALSE(dialog.splitEdit->isHidden());
    dialog.typeCombo->setCurrentIndex(dialog.typeCombo->findData(FieldMeasuring::kDoubleDoorSymmetrical));
    // isHidden tells whether the widget itself was hidden, so the label, checked next, can be told
    // apart from the edit.
    EXPECT_TRUE(dialog.splitEdit->isHidden());
    EXPECT_FALSE(dialog.splitLabel->isHidden());
    dialog.typeCombo->setCurrentIndex(0);
    EXPECT_FALSE(dialog.splitEdit->isHidden());
    EXPECT_EQ(dialog.astragalEdit->m_inputKind, 2);
    EXPECT_EQ(dialog.splitEdit->m_inputKind, 3);
}

TEST(DoubleDoorDialog, LoadsADoubleDoorAndThrowsForAnythingElse)
{
    auto dbl = DoorMeasuring::newOpening<TqnSD::OpeningInteriorDbl>();
    dbl->setDoubleType(2);
    dbl->setAstragal(6);
    dbl->setSplit(12.5);
    // The opening is only handed over here; the fields are filled by loadOpening. Type 2 still
    // yields its split of 12.5, although the split edit is hidden for that type.
    DoubleDoorSettingsDlg forDouble(nullptr, dbl.get());
    forDouble.loadOpening();
    EXPECT_EQ(forDouble.doubleType(), 2);
    EXPECT_NEAR(forDouble.astragal(), 6.0, 1e-9);
    EXPECT_NEAR(forDouble.split(), 12.5, 1e-9);

    auto single = DoorMeasuring::newOpening<TqnSD::OpeningInterior>();
    DoubleDoorSettingsDlg forSingle(nullptr, single.get());
    EXPECT_THROW(forSingle.loadOpening(), Ulv::IllegalStateException);
    DoubleDoorSettingsDlg forNone;
    // Written out instead of EXPECT_THROW because the message is checked as well: it must name the
    // method that threw. Without an opening the outcome is the same exception as for a single
    // door.
    try {
        forNone.loadOpening();
        ADD_FAILURE() << "no exception";
    }
    catch (const Ulv::IllegalStateException& e) {
        EXPECT_NE(std::string(e.what()).find("DoubleDoorSettingsDlg::loadOpening"), std::string::npos) << e.what();
    }
}

TEST(DoubleDoorDialog, CancelStoresNothing)
{
    // This test has no fixture to empty the settings, and the last check looks at every key, so a
    // leftover of an earlier test would fail it.
    QSettings().clear();
    DoubleDoorSettingsDlg dialog;
    dialog.astragalEdit->setText(QStringLiteral("5"));
    dialog.splitEdit->setText(QStringLiteral("5"));
    dialog.cancelButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(QSettings().allKeys().isEmpty());
}

TEST(DoorPenDialog, ListsThePensByNameWithTheCurrentOneChosen)
{
    TqnSD::MsrPenList pens;
    pens.add(TqnSD::MsrPen(1.5, 80, 335, 0, 0, true, u"Toucher", true, TqnSD::MsrPen::NoType));
    pens.add(TqnSD::MsrPen(0, 80, 335, 0, 0, true, u"Probe B", true, TqnSD::MsrPen::Ipt));
    // The second argument is the position of the current pen in the list; 1 selects "Probe B", so
    // a dialog that simply kept the first entry would fail.
    FieldMeasuring::DoorSettingsDialog dialog(pens, 1);
    ASSERT_EQ(dialog.penComboBox->count(), 2);
    EXPECT_EQ(dialog.penComboBox->itemText(0), QStringLiteral("Toucher"));
    EXPECT_EQ(dialog.penComboBox->itemText(1), QStringLiteral("Probe B"));
    EXPECT_EQ(dialog.penComboBox->currentIndex(), 1);
    dialog.okButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace door_dialogs_test
} // namespace
