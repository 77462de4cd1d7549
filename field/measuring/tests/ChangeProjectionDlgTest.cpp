// The projection dialog of the editing screen: what it shows for the layers' current choice, the
// choices it refuses to accept, and what it hands back.

#include "measuring/ChangeProjectionDlg.h"
#include "measuring/PlaneModeButtons.h"

#include "kit/MsgBox.h"
#include "kit/tests/KitTestSupport.h"

#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

namespace {
namespace change_projection_test {

using FieldMeasuring::ChangeProjectionDlg;

// Drives ChangeProjectionDlg by setting its fields and clicking its widgets, then reads the
// outcome from result(), planeMode, singlePlane and offsetMode. Plane modes stand in the tests as
// plain numbers and are cast here to the enum. In the ProjectionDialog tests a recorder takes the
// message boxes and answers them, so a click on okButton returns with the outcome settled. A
// refused choice leaves one recorded box, a result of Rejected and the old planeMode.
TqnSD::PlaneMode mode(int m)
{
    return static_cast<TqnSD::PlaneMode>(m);
}

// The kind serves twice: as the data of the combo box entry and as the index of the stacked page,
// so both must keep the same numbering.
struct KindRow {
    const char* name;
    bool singlePlane;
    int planeMode;
    int kind;
};

class ProjectionKinds : public ::testing::TestWithParam<KindRow> { };

TEST_P(ProjectionKinds, SelectTheKindAndShowItsPage)
{
    ChangeProjectionDlg dialog(GetParam().singlePlane, mode(GetParam().planeMode), true);
    EXPECT_EQ(dialog.form.projectionComboBox->currentData().toInt(), GetParam().kind);
    EXPECT_EQ(dialog.form.projectionStackedWidget->currentIndex(), GetParam().kind);
    EXPECT_EQ(dialog.form.projectionComboBox->count(), 3);
}

// Mode 6 shows why singlePlane matters. With one plane for all layers it has a kind of its own, 2.
// Per layer it stays on kind 1, whose page offers it as threeDimensionalPlaneRadio2.
INSTANTIATE_TEST_SUITE_P(Rows, ProjectionKinds,
    ::testing::Values(KindRow { "SingleAverage", true, 2, 0 }, KindRow { "MultipleAverage", false, 2, 1 },
        KindRow { "SingleNoPlane", true, 6, 2 }, KindRow { "MultipleNoPlane", false, 6, 1 }),
    [](const auto& row) { return std::string(row.param.name); });

class ProjectionDialog : public ::testing::Test {
protected:
    // The lambda reads answer when a box comes up, not when the recorder is built. A test may
    // therefore set answer in its body, and it does not matter that answer is initialized after
    // boxes.
    KitTest::BoxRecorder boxes { [this](Kit::MsgBox&) { return answer; } };
    int answer = Kit::MsgBox::Ok;
};

TEST_F(ProjectionDialog, LayersOfDifferentModesCheckNothingAndOkAsksForAPlane)
{
    ChangeProjectionDlg dialog(true, FieldMeasuring::kNoPlaneMode, true);
    // An offset is chosen up front, which leaves the missing plane as the one reason to refuse.
    dialog.offsetMode = 0;
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*> { dialog.form.firstContourRadio1,
             dialog.form.averagePlaneRadio1, dialog.form.horizontalPlaneRadio1, dialog.form.verticalPlaneRadio1,
             dialog.form.customPlaneRadio1, dialog.form.zLevelCheckBox1 })
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    dialog.okButton->click();
    ASSERT_EQ(boxes.boxes.size(), 1U);
    EXPECT_EQ(boxes.boxes[0].text, "Please select a plane definition.");
    EXPECT_EQ(boxes.boxes[0].title, "Projection");
    // QDialog starts with a result equal to Rejected, so this shows that OK did not accept, not
    // that the dialog was closed.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.planeMode, FieldMeasuring::kNoPlaneMode);
}

// The expected planeMode is checked in every row, singlePlane only in accepted ones.
struct OffsetRow {
    const char* name;
    int kind; // combo data chosen
    const char* radio; // object name clicked, empty for none
    bool accepted;
    int planeMode;
    bool singlePlane;
};

class UndecidedOffset : public ProjectionDialog, public ::testing::WithParamInterface<OffsetRow> { };

// An offsetMode of 2 means undecided. OK asks about it for an average plane, but takes modes 5 and
// 6 without a question and hands back 1, no offset.
TEST_P(UndecidedOffset, IsAskedForOnlyWhereThePlaneCanBeOffset)
{
    ChangeProjectionDlg dialog(true, mode(2), true);
    ASSERT_EQ(dialog.offsetMode, 2);
    // The entry is looked up by its data, so the row does not depend on the order of the combo
    // box.
    dialog.form.projectionComboBox->setCurrentIndex(dialog.form.projectionComboBox->findData(GetParam().kind));
    if (*GetParam().radio != '\0')
        dialog.findChild<QRadioButton*>(QLatin1String(GetParam().radio))->click();
    dialog.okButton->click();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, GetParam().accepted);
    EXPECT_EQ(static_cast<int>(dialog.planeMode), GetParam().planeMode);
    if (GetParam().accepted) {
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(dialog.offsetMode, 1);
        EXPECT_EQ(dialog.singlePlane, GetParam().singlePlane);
    }
    else {
        ASSERT_EQ(boxes.boxes.size(), 1U);
        EXPECT_EQ(boxes.boxes[0].text, "Please select whether to offset the plane.");
    }
}

// In "Average" nothing but the kind is set, so mode 2 stays and the open offset is refused.
// "ThreeD" needs no radio, because kind 2 alone gives mode 6. The radios ending in 1 go with kind
// 0 and singlePlane true, those ending in 2 with kind 1 and singlePlane false.
INSTANTIATE_TEST_SUITE_P(Rows, UndecidedOffset,
    ::testing::Values(OffsetRow { "Average", 0, "", false, 2, true }, OffsetRow { "ThreeD", 2, "", true, 6, true },
        OffsetRow { "NoPlaneOfLayer", 1, "threeDimensionalPlaneRadio2", true, 6, false },
        OffsetRow { "SelectedPoints", 0, "customPlaneRadio1", true, 5, true },
        OffsetRow { "SelectedPointsPerLayer", 1, "customPlaneRadio2", true, 5, false }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ProjectionDialog, CustomPlaneReadsSelectedPointsAndDisablesTheOffset)
{
    ChangeProjectionDlg dialog(true, mode(5), true);
    EXPECT_EQ(dialog.form.customPlaneRadio1->text(), "Selected points");
    EXPECT_EQ(dialog.form.customPlaneRadio2->text(), "Selected points");
    EXPECT_TRUE(dialog.form.customPlaneRadio1->isChecked());
    // With mode 5 the choice is locked as well as preset: "none" is checked and "yes" cannot be
    // clicked.
    EXPECT_FALSE(dialog.form.verticalOffsetYesRadio->isEnabled());
    EXPECT_TRUE(dialog.form.verticalOffsetNoneRadio->isChecked());
}

TEST_F(ProjectionDialog, HorizontalNotAllowedIsHiddenUnlessItIsTheLayersModeThenShownDisabledAndAccepted)
{
    ChangeProjectionDlg average(true, mode(2), false);
    // The dialog is never shown, so isVisible() would be false for every radio. isHidden() tells
    // apart those hidden on purpose.
    EXPECT_TRUE(average.form.horizontalPlaneRadio1->isHidden());
    EXPECT_TRUE(average.form.verticalPlaneRadio2->isHidden());
    ChangeProjectionDlg allowed(true, mode(2), true);
    EXPECT_FALSE(allowed.form.horizontalPlaneRadio1->isHidden());
    EXPECT_TRUE(allowed.form.horizontalPlaneRadio1->isEnabled());

    ChangeProjectionDlg horizontal(true, mode(3), false);
    horizontal.offsetMode = 0;
    // Writing offsetMode does not by itself move the radios. The slot is called by hand to carry
    // the value over to them.
    horizontal.on_planeDefinition_changed();
    EXPECT_FALSE(horizontal.form.horizontalPlaneRadio1->isHidden());
    EXPECT_FALSE(horizontal.form.horizontalPlaneRadio1->isEnabled());
    EXPECT_TRUE(horizontal.form.horizontalPlaneRadio1->isChecked());
    EXPECT_TRUE(horizontal.form.verticalOffsetYesRadio->isChecked());
    // The layers already had mode 3, and OK accepts it without a box, whereas going from 2 to 3 in
    // InclinometerWarning brings one.
    horizontal.okButton->click();
    EXPECT_EQ(horizontal.result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(horizontal.offsetMode, 0);
}

// Qt leaves a checked radio of an exclusive group checked when it is clicked again. Here such a
// click switches to the other radio, and offsetMode follows: 0 to 1, then back to 0 when "yes" is
// clicked while unchecked.
TEST_F(ProjectionDialog, ClickingTheCheckedOffsetRadioChecksTheOther)
{
    ChangeProjectionDlg dialog(true, mode(2), true);
    dialog.offsetMode = 0;
    dialog.on_planeDefinition_changed();
    ASSERT_TRUE(dialog.form.verticalOffsetYesRadio->isChecked());
    dialog.form.verticalOffsetYesRadio->click();
    EXPECT_FALSE(dialog.form.verticalOffsetYesRadio->isChecked());
    EXPECT_TRUE(dialog.form.verticalOffsetNoneRadio->isChecked());
    EXPECT_EQ(dialog.offsetMode, 1);
    dialog.form.verticalOffsetYesRadio->click();
    EXPECT_TRUE(dialog.form.verticalOffsetYesRadio->isChecked());
    EXPECT_FALSE(dialog.form.verticalOffsetNoneRadio->isChecked());
    EXPECT_EQ(dialog.offsetMode, 0);
}

struct InclinometerRow {
    const char* name;
    int answer;
    bool accepted;
    int planeMode;
};

// Going over to the horizontal plane has to be confirmed in a box. The recorder gives the row's
// answer to it.
class InclinometerWarning : public ProjectionDialog, public ::testing::WithParamInterface<InclinometerRow> { };

TEST_P(InclinometerWarning, DeclinedKeepsTheDialogAndTheOldMode)
{
    answer = GetParam().answer;
    ChangeProjectionDlg dialog(true, mode(2), true);
    // A decided offset keeps the offset question out, so the single box expected below is the
    // inclinometer one.
    dialog.offsetMode = 1;
    dialog.form.horizontalPlaneRadio1->click();
    dialog.okButton->click();
    ASSERT_EQ(boxes.boxes.size(), 1U);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith("In horizontal or vertical projection mode"));
    EXPECT_EQ(dialog.result() == QDialog::Accepted, GetParam().accepted);
    EXPECT_EQ(static_cast<int>(dialog.planeMode), GetParam().planeMode);
}

// Ok takes over the new mode 3. Cancel leaves the dialog unaccepted and planeMode at the 2 it was
// opened with.
INSTANTIATE_TEST_SUITE_P(Rows, InclinometerWarning,
    ::testing::Values(InclinometerRow { "Ok", Kit::MsgBox::Ok, true, 3 },
        InclinometerRow { "Cancel", Kit::MsgBox::Cancel, false, 2 }),
    [](const auto& row) { return std::string(row.param.name); });

// The check box adds to the first contour rather than being a plane of its own: mode 0 with the
// box checked is handed back as 1. The layers have separate planes here, so the controls ending in
// 2 apply.
TEST_F(ProjectionDialog, SecondContourGivesModeOneOnlyWithTheFirstContour)
{
    ChangeProjectionDlg dialog(false, mode(0), true);
    dialog.offsetMode = 1;
    dialog.on_planeDefinition_changed();
    EXPECT_TRUE(dialog.form.zLevelCheckBox2->isEnabled());
    dialog.form.zLevelCheckBox2->click();
    dialog.okButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(static_cast<int>(dialog.planeMode), 1);
    EXPECT_FALSE(dialog.singlePlane);
}

} // namespace change_projection_test
} // namespace
