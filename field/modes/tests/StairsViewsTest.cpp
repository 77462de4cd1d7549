// The side and top views of the stairs screen driven offscreen: typed values reach the
// parameters in millimetres, refused text restores or zeroes, the pictures follow the riser
// position and margin mode; the offset dialog's sign; the comparison cell's tick and cross.

#include "modes/stairs/StairsViews.h"
#include "modes/stairs/StairsParameters.h"

#include "kit/LineEdit.h"
#include "measuring/RangeDlg.h"

#include "base/text/Units.h"

#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace {
namespace stairs_views_test {

using FieldModes::StairsParameters;
using FieldModes::StairsSideViewWidget;
using FieldModes::StairsTopViewWidget;

// The settings store and the unit index are shared by the whole process, so a test that left
// either one changed would alter the tests that run after it.
class Views : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override
    {
        QSettings().clear();
        // TearDown also runs after a failed assertion. TheOffsetDialogShowsTheAmountInTheUnit ends
        // with unit index 1 and relies on this line to put millimetres back.
        Tqn::setCurrentUnitIndex(0);
    }
};

// The view is bound to addresses inside parameters, so parameters is declared first: members are
// destroyed in reverse order and the view goes before the values it points at. A copy of this
// struct would still point into the original.
struct BoundSideView {
    StairsParameters parameters;
    StairsSideViewWidget view;
    BoundSideView()
    {
        // The two fixed margin edits and the two range edits have no bind() call here; they reach
        // the minimum and maximum margins through this pointer to the whole set.
        view.setParameters(&parameters);
        view.bind(StairsSideViewWidget::GoingEntry, &parameters[StairsParameters::Going]);
        view.bind(StairsSideViewWidget::NoseEntry, &parameters[StairsParameters::NosingExtent]);
        view.bind(StairsSideViewWidget::RiseEntry, &parameters[StairsParameters::Rise]);
        view.bind(StairsSideViewWidget::RiserThicknessEntry, &parameters[StairsParameters::RiserThickness]);
        view.bind(StairsSideViewWidget::CornerMarginEntry, &parameters[StairsParameters::CornerMargin]);
        view.bind(StairsSideViewWidget::TreadThicknessEntry, &parameters[StairsParameters::TreadThickness]);
        // Binding comes first, then one refresh fills the edits, so a test can read "210" or "220"
        // straight after construction.
        view.refresh();
    }
    // What the keypad leaves behind: the text typed, then the keypad closes and editing ends.
    void type(int entry, const QString& text)
    {
        Kit::LineEdit* e = view.edit(entry);
        // The text must be in place before the signals, because the view reads the edit when they
        // arrive. Both signals are emitted by hand, so no keypad and no focus change is needed.
        e->setText(text);
        emit e->lineEditHidden();
        emit e->editingFinished();
    }
};

TEST_F(Views, ComparisonCellsShowTickOrCross)
{
    for (const bool good : { true, false }) {
        FieldModes::ComparisonCellWidget cell(nullptr, QStringLiteral("2.5"), good);
        EXPECT_EQ(cell.textLabel()->text(), QStringLiteral("2.5"));
        EXPECT_EQ(cell.textLabel()->styleSheet(),
            good ? QStringLiteral("QLabel { color : green; }") : QStringLiteral("QLabel { color : red; }"));
        // A missing resource gives a null pixmap, and two null images compare equal. Without this
        // check the comparison below would pass with no picture at all.
        EXPECT_FALSE(cell.iconLabel()->pixmap().isNull());
        EXPECT_EQ(
            cell.iconLabel()->pixmap().toImage(), QPixmap(FieldModes::ComparisonCellWidget::iconName(good)).toImage());
    }
    // If both names led to the same picture, the loop above could not tell a tick from a cross.
    EXPECT_NE(
        QPixmap(QStringLiteral(":/images/Yes.png")).toImage(), QPixmap(QStringLiteral(":/images/No.png")).toImage());
}

TEST_F(Views, SideViewEditsReachTheParametersInMillimetres)
{
    BoundSideView side;
    EXPECT_EQ(side.view.edit(StairsSideViewWidget::RiseEntry)->text(), QStringLiteral("210"));
    EXPECT_EQ(side.view.edit(StairsSideViewWidget::GoingEntry)->text(), QStringLiteral("220"));

    // Index 3 counts in inches: 1 typed must be stored as 1 x 25.4 = 25.4. The parameter itself
    // stays in millimetres whatever unit is shown.
    Tqn::setCurrentUnitIndex(3);
    QSignalSpy rise(&side.view, &StairsSideViewWidget::riseChanged);
    QSignalSpy going(&side.view, &StairsSideViewWidget::goingChanged);
    side.type(StairsSideViewWidget::RiseEntry, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(side.parameters.value(StairsParameters::Rise), 25.4);
    // type() emits two signals for one entry, yet the change is reported once. The silent going
    // spy shows that the other edits are not reported along with it.
    EXPECT_EQ(rise.count(), 1);
    EXPECT_EQ(going.count(), 0);
    // Back to millimetres, since the margins and the nosing below are compared as plain millimetre
    // numbers.
    Tqn::setCurrentUnitIndex(0);

    // Text that is no number puts the previous value back.
    for (const char* text : { "abc", "", "1,5", "inf", "1e400" }) {
        // A comma is not taken as a decimal sign, "inf" is refused as a value, and "1e400" is
        // beyond the range of a double. Each must leave the 20 that was there before, in the
        // parameter and in the edit.
        side.type(StairsSideViewWidget::NoseEntry, QLatin1String(text));
        EXPECT_DOUBLE_EQ(side.parameters.value(StairsParameters::NosingExtent), 20) << text;
        EXPECT_EQ(side.view.edit(StairsSideViewWidget::NoseEntry)->text(), QStringLiteral("20")) << text;
    }

    // A fixed margin that is no number becomes 0; the maximum stays.
    side.view.setFixedMargins(true);
    // The same empty text that restores the nosing above gives 0 here, so the two kinds of edit
    // need separate handling.
    side.type(StairsSideViewWidget::FixedHorizontalMarginEntry, QString());
    EXPECT_EQ(side.view.edit(StairsSideViewWidget::FixedHorizontalMarginEntry)->text(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(side.parameters.value(StairsParameters::TreadMinMargin), 0);
    // A fixed margin is written to the minimum only. The maximum keeps its 20, even though the
    // minimum is now 0.
    EXPECT_DOUBLE_EQ(side.parameters.value(StairsParameters::TreadMaxMargin), 20);
    side.type(StairsSideViewWidget::FixedVerticalMarginEntry, QStringLiteral("4"));
    // Horizontal margins belong to the tread and vertical ones to the riser; swapping them would
    // still compile, as both are plain numbers.
    EXPECT_DOUBLE_EQ(side.parameters.value(StairsParameters::RiserMinMargin), 4);

    // A range accepted sets both ends.
    side.view.horizontalMarginEdit()->setRange(3, 9);
    // Emitted by hand, so no range dialog opens. Unlike a fixed margin, this writes the minimum
    // and the maximum together.
    emit side.view.horizontalMarginEdit()->editingAccepted();
    EXPECT_DOUBLE_EQ(side.parameters.value(StairsParameters::TreadMinMargin), 3);
    EXPECT_DOUBLE_EQ(side.parameters.value(StairsParameters::TreadMaxMargin), 9);
}

// The edits are hidden with their page (Finish, Report, the wrench): what they show is never
// taken for a value typed, neither a value taken elsewhere since they were filled nor one shown
// on the display step; a value typed is taken.
TEST_F(Views, SideViewHiddenWithItsPageTakesOnlyWhatWasTyped)
{
    BoundSideView side;
    // Qt sends a hide event only to a widget that was shown, so without this call the hide() below
    // would reach no handler and the test would prove nothing.
    side.view.show();
    // 20.04 is shown as "20". If hiding read the edit back blindly, the stored value would drop to
    // 20.
    side.parameters[StairsParameters::NosingExtent].setValue(20.04);
    side.view.refresh();
    EXPECT_EQ(side.view.edit(StairsSideViewWidget::NoseEntry)->text(), QStringLiteral("20"));
    // The measured going taken on the check page's question.
    side.parameters[StairsParameters::Going].setValue(279.9);
    // The going edit still shows the 220 it was filled with, because there was no refresh after
    // 279.9 was set. Writing that text back would undo the newer value.
    side.view.hide();
    EXPECT_DOUBLE_EQ(side.parameters.value(StairsParameters::Going), 279.9);
    EXPECT_DOUBLE_EQ(side.parameters.value(StairsParameters::NosingExtent), 20.04);

    // Refilling the edits makes the current values the new baseline against which a typed text is
    // recognised.
    side.view.refresh();
    side.view.show();
    // Only the text is set and no signal is emitted, as when the page is left in the middle of
    // typing. The text now differs from what refresh() put there, so hiding has to take it.
    side.view.edit(StairsSideViewWidget::RiseEntry)->setText(QStringLiteral("175"));
    side.view.hide();
    EXPECT_DOUBLE_EQ(side.parameters.value(StairsParameters::Rise), 175);
    EXPECT_EQ(side.view.edit(StairsSideViewWidget::RiseEntry)->text(), QStringLiteral("175"));
    EXPECT_DOUBLE_EQ(side.parameters.value(StairsParameters::Going), 279.9);
}

TEST_F(Views, SideViewPictureFollowsRiserPositionAndMarginMode)
{
    BoundSideView side;
    struct Row {
        double position;
        bool fixed;
        const char* picture;
    };
    const Row rows[] = { { 0, false, "B" }, { 1, false, "C" }, { 0, true, "D" }, { 1, true, "E" } };
    for (const Row& row : rows) {
        side.parameters[StairsParameters::RiserPosition].setValue(row.position);
        // The position was written straight into the parameter, so the view learns of it through
        // refresh(). With position 1 and fixed margins the picture is then E.
        side.view.refresh();
        side.view.setFixedMargins(row.fixed);
        EXPECT_EQ(side.view.backgroundName(),
            QStringLiteral(":/images/StairsSideView%1.png").arg(QLatin1String(row.picture)));
        // The picture is the texture of the window brush. The name alone would match even if the
        // image had failed to load, which leaves the texture null.
        EXPECT_FALSE(side.view.palette().brush(QPalette::Window).texture().isNull());
        // isHidden() is used because the view is never shown: isVisible() would be false for every
        // child, whatever the margin mode.
        EXPECT_EQ(side.view.edit(StairsSideViewWidget::GoingEntry)->isHidden(), row.fixed);
        EXPECT_EQ(side.view.edit(StairsSideViewWidget::RiseEntry)->isHidden(), row.fixed);
        EXPECT_EQ(side.view.horizontalMarginEdit()->isHidden(), row.fixed);
        EXPECT_EQ(side.view.verticalMarginEdit()->isHidden(), row.fixed);
        EXPECT_EQ(side.view.edit(StairsSideViewWidget::FixedHorizontalMarginEntry)->isHidden(), !row.fixed);
    }
}

TEST_F(Views, TheNameLabelSitsLeftOfTheEditOrAboveItAtTheBorder)
{
    BoundSideView side;
    Kit::LineEdit* rise = side.view.edit(StairsSideViewWidget::RiseEntry);
    emit rise->clicked();
    QLabel* label = side.view.nameLabel();
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("Rise:"));
    // QRect::right() is the last pixel inside the rectangle. With the edit starting at 100 the
    // label must end at 99, touching it without a gap or an overlap.
    EXPECT_EQ(label->geometry().right(), rise->geometry().left() - 1);
    EXPECT_EQ(label->geometry().center().y(), rise->geometry().center().y());
    emit rise->lineEditHidden();
    EXPECT_TRUE(label->isHidden());

    side.view.setFixedMargins(true);
    Kit::LineEdit* left = side.view.edit(StairsSideViewWidget::FixedVerticalMarginEntry);
    emit left->clicked();
    EXPECT_EQ(label->text(), QStringLiteral("Riser glue margin:"));
    // This edit lies at the left border, where a label beside it would have no room. The label
    // goes on top instead, with the left edges flush and its last row just above the edit.
    EXPECT_EQ(label->geometry().left(), left->geometry().left());
    EXPECT_EQ(label->geometry().bottom(), left->geometry().top() - 1);
}

TEST_F(Views, TopViewShowsOffsetsAsAmountAndArrow)
{
    struct Row {
        int entry;
        double value;
        const char* arrow;
    };
    // The arrows of side A (entries 0 and 2) mirror those of side B (1 and 3). Zero gets the same
    // arrow as a negative, inside offset: Right on side A, Left on side B.
    const Row rows[] = { { 3, 0, "Left" }, { 2, 0, "Right" }, { 0, -5, "Right" }, { 0, 5, "Left" }, { 1, 5, "Right" },
        { 1, -5, "Left" } };
    for (const Row& row : rows)
        EXPECT_EQ(StairsTopViewWidget::arrowName(row.entry, row.value),
            QStringLiteral(":/images/StairsOffset%1.png").arg(QLatin1String(row.arrow)))
            << row.entry << " " << row.value;

    StairsParameters parameters;
    StairsTopViewWidget top;
    // The position in this array is the entry number, so entry 2 is the tread offset on side A and
    // entry 3 the one on side B.
    const int bound[4] = { StairsParameters::RiserSideAOffset, StairsParameters::RiserSideBOffset,
        StairsParameters::TreadSideAOffset, StairsParameters::TreadSideBOffset };
    for (int k = 0; k < 4; ++k)
        top.bind(k, &parameters[bound[k]]);
    top.refresh();
    EXPECT_EQ(top.edit(3)->text(), QStringLiteral("0"));
    EXPECT_EQ(top.shownArrow(3), QStringLiteral(":/images/StairsOffsetLeft.png"));
    EXPECT_EQ(top.shownArrow(2), QStringLiteral(":/images/StairsOffsetRight.png"));

    // 5 typed with "Inside" checked: -5 mm, shown as 5 with the inside arrow.
    top.setDialogRun([](FieldModes::StairsOffsetDlg& dialog) {
        // The hook runs in place of the dialog's event loop, so it must itself fill the fields
        // with prepare() and read them back with take(). Returning 1 means accepted, 0 means
        // cancelled.
        dialog.prepare();
        dialog.offsetEdit->setText(QStringLiteral("5"));
        dialog.insideRadio->setChecked(true);
        dialog.take();
        return 1;
    });
    emit top.edit(2)->clicked();
    EXPECT_DOUBLE_EQ(parameters.value(StairsParameters::TreadSideAOffset), -5);
    EXPECT_EQ(top.edit(2)->text(), QStringLiteral("5"));
    EXPECT_EQ(top.shownArrow(2), QStringLiteral(":/images/StairsOffsetRight.png"));

    // Cancel changes nothing.
    top.setDialogRun([](FieldModes::StairsOffsetDlg& dialog) {
        dialog.prepare();
        dialog.offsetEdit->setText(QStringLiteral("9"));
        // The 9 is typed but take() is not run and 0 is returned, so the stored -5 has to stand.
        return 0;
    });
    emit top.edit(2)->clicked();
    EXPECT_DOUBLE_EQ(parameters.value(StairsParameters::TreadSideAOffset), -5);
}

TEST_F(Views, TheOffsetDialogShowsTheAmountInTheUnit)
{
    Tqn::setCurrentUnitIndex(1);
    FieldModes::StairsOffsetDlg dialog;
    dialog.offset = 12.5;
    dialog.prepare();
    // Index 1 counts in centimetres, so 12.5 mm reads 1.25. The edit holds the amount alone; the
    // sign is carried by the radio buttons, and a positive offset means outside.
    EXPECT_EQ(dialog.offsetEdit->text(), QStringLiteral("1.25"));
    EXPECT_TRUE(dialog.outsideRadio->isChecked());
    dialog.offsetEdit->setText(QStringLiteral("not a number"));
    dialog.take();
    // Text that is no number gives 0 here, where the bound edits of the side view would restore
    // the previous value.
    EXPECT_DOUBLE_EQ(dialog.offset, 0.0);
    dialog.offsetEdit->setText(QStringLiteral("2"));
    dialog.insideRadio->setChecked(true);
    dialog.take();
    // 2 cm is 20 mm, and the inside button makes it negative.
    EXPECT_DOUBLE_EQ(dialog.offset, -20.0);
}

} // namespace stairs_views_test
} // namespace
