/*
 * Checks the date and time dialog, the field that opens it, the exclusive label group and the
 * disclaimer windows. A FakeSystemClock gives a time chosen by the test, records the attempts to
 * set it and can refuse them. Some tests click a dialog directly; those that run it modally must
 * queue their clicks with whenModal first, since the opening call returns only when the dialog
 * ends.
 */
#include "kit/SetDateTimeDlg.h"
#include "kit/SystemClock.h"
#include "kit/TouchWidgets.h"

#include "KitTestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <functional>

namespace {
namespace date_time_test {

using namespace Kit;

using KitTest::BoxRecorder;

QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Once the modal loop runs, the given step works on the dialog that is up.
void whenModal(std::function<void(SetDateTimeDlg&)> step)
{
    // The timer fires once an event loop runs, so this must be called before the dialog is opened.
    // The step is captured by copy because the caller's function object is gone by then. The step
    // has to end the dialog, or the call that opened it does not return.
    QTimer::singleShot(0, [step] {
        auto* dialog = qobject_cast<SetDateTimeDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        step(*dialog);
    });
}

TEST(SetDateTimeDlg, AnHourOnFromHalfPastElevenSetsHalfPastMidnightOfTheChosenDay)
{
    FakeSystemClock clock(at(2024, 3, 25, 23, 30, 12));
    SetDateTimeDlg dialog(nullptr, &clock);
    EXPECT_TRUE(dialog.m_usDateFmtRadio->isHidden());
    EXPECT_EQ(dialog.size(), QSize(800, 600));
    EXPECT_EQ(dialog.m_calendar->selectedDate(), QDate(2024, 3, 25));
    // The date comes from the calendar alone. 23:30 plus one hour is 0:30, and this passing of
    // midnight must not push the chosen 2 April on to 3 April.
    dialog.m_calendar->setSelectedDate(QDate(2024, 4, 2));
    QTest::mouseClick(dialog.m_hourAddButton, Qt::LeftButton);
    // The edits show plain numbers without a leading zero.
    EXPECT_EQ(dialog.m_hourEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.m_minuteEdit->text(), QStringLiteral("30"));
    EXPECT_EQ(dialog.m_secondEdit->text(), QStringLiteral("12"));
    QTest::mouseClick(dialog.m_okButton, Qt::LeftButton);
    ASSERT_EQ(clock.m_setCalls.size(), 1u);
    EXPECT_EQ(clock.m_setCalls[0], at(2024, 4, 2, 0, 30, 12));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(SetDateTimeDlg, TwentyFiveHoursBackShowTheHourBelowAndMinutesWrap)
{
    FakeSystemClock clock(at(2024, 3, 25, 14, 5, 9));
    SetDateTimeDlg dialog(nullptr, &clock);
    // 14 - 25 is -11, which wraps to 13; the hour must not turn negative.
    for (int i = 0; i < 25; ++i)
        QTest::mouseClick(dialog.m_hourSubtractButton, Qt::LeftButton);
    EXPECT_EQ(dialog.m_hourEdit->text(), QStringLiteral("13"));
    // Six minutes back from 13:05 is 12:59, so the minutes borrow from the hour.
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(dialog.m_minuteSubtractButton, Qt::LeftButton);
    EXPECT_EQ(dialog.m_hourEdit->text(), QStringLiteral("12"));
    EXPECT_EQ(dialog.m_minuteEdit->text(), QStringLiteral("59"));
    QTest::mouseClick(dialog.m_minuteAddButton, Qt::LeftButton);
    EXPECT_EQ(dialog.m_minuteEdit->text(), QStringLiteral("0"));
    // The shown second follows the clock.
    clock.m_current = clock.m_current.addSecs(3);
    // Called directly, so the test need not wait; the clock's second has gone from 9 to 12.
    dialog.updateTime();
    EXPECT_EQ(dialog.m_secondEdit->text(), QStringLiteral("12"));
    // Offsets far beyond a day stay exact.
    dialog.m_hourOffset = 2000000000;
    dialog.updateTime();
    EXPECT_EQ(dialog.m_hourEdit->text(), QString::number((14 + 2000000000LL % 24) % 24));
}

TEST(SetDateTimeDlg, CancelSetsNothing)
{
    FakeSystemClock clock(at(2024, 3, 25, 10, 0, 0));
    SetDateTimeDlg dialog(nullptr, &clock);
    // The hour is changed before the cancel, to show that a change stays within the dialog until
    // OK.
    whenModal([](SetDateTimeDlg& d) {
        QTest::mouseClick(d.m_hourAddButton, Qt::LeftButton);
        QTest::mouseClick(d.m_cancelButton, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(clock.m_setCalls.empty());
}

TEST(SetDateTimeDlg, ARefusedSetShowsAMessageAndStillAccepts)
{
    BoxRecorder boxes;
    FakeSystemClock clock(at(2024, 3, 25, 10, 0, 0));
    // A refused call is still recorded in m_setCalls but leaves m_current alone, which is why the
    // test sees one call and an unchanged time.
    clock.m_refuse = true;
    SetDateTimeDlg dialog(nullptr, &clock);
    whenModal([](SetDateTimeDlg& d) { QTest::mouseClick(d.m_okButton, Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(clock.m_setCalls.size(), 1u);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The clock could not be set."));
    EXPECT_EQ(clock.m_current, at(2024, 3, 25, 10, 0, 0));
}

TEST(DateTimeField, FormatsTheClockAndTakesTheChosenFormat)
{
    FakeSystemClock clock(at(2024, 3, 25, 14, 5, 9));
    QWidget window;
    DateTimeField field(&window, &clock);
    // Month, day, year with slashes is the format before any choice is made.
    EXPECT_EQ(field.text(), QStringLiteral("03/25/2024 14:05:09"));
    EXPECT_TRUE(field.font().fixedPitch());
    QSignalSpy changed(&field, &DateTimeField::dateFormatChanged);

    // Without the choice the dialog shows none and nothing is emitted.
    whenModal([](SetDateTimeDlg& d) {
        EXPECT_TRUE(d.m_euDateFmtRadio->isHidden());
        QTest::mouseClick(d.m_okButton, Qt::LeftButton);
    });
    field.click();
    EXPECT_EQ(changed.count(), 0);

    field.m_formatSelectable = true;
    // Moves the clock on by a second, so the text after the dialog also shows that the field has
    // read the time anew.
    clock.m_current = clock.m_current.addSecs(1);
    whenModal([](SetDateTimeDlg& d) {
        EXPECT_FALSE(d.m_euDateFmtRadio->isHidden());
        EXPECT_TRUE(d.m_usDateFmtRadio->isChecked());
        d.m_euDateFmtRadio->setChecked(true);
        QTest::mouseClick(d.m_okButton, Qt::LeftButton);
    });
    field.click();
    ASSERT_EQ(changed.count(), 1);
    // The signal carries true for the European format, matching m_euDateFormat.
    EXPECT_TRUE(changed[0][0].toBool());
    EXPECT_TRUE(field.m_euDateFormat);
    EXPECT_EQ(field.text(), QStringLiteral("25-03-2024 14:05:10"));

    // Cancelled: no change, no signal.
    whenModal([](SetDateTimeDlg& d) { QTest::mouseClick(d.m_cancelButton, Qt::LeftButton); });
    // A cancel must not add a signal, so the count stays at the one from the accepted choice.
    field.click();
    EXPECT_EQ(changed.count(), 1);
}

TEST(Label, SelectedPaintsTheHighlight)
{
    QWidget window;
    window.resize(200, 100);
    auto* label = new Label(&window);
    label->setGeometry(10, 10, 100, 40);
    window.show();
    const QColor highlight = label->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor windowColour = window.palette().color(QPalette::Window);
    // If the two colours were the same, the pixel checks below could not tell selected from
    // unselected.
    ASSERT_NE(highlight, windowColour);
    label->setSelected(true);
    EXPECT_TRUE(label->m_selected);
    // The label covers 10 to 109 across and 10 to 49 down, so this is a point in its middle. It
    // has no text that could cover the background there.
    EXPECT_EQ(window.grab().toImage().pixelColor(60, 30), highlight);
    label->setSelected(false);
    EXPECT_EQ(window.grab().toImage().pixelColor(60, 30), windowColour);
}

TEST(ExclusiveLabelSelect, BehavesLikeRadioButtons)
{
    QWidget window;
    Label* labels[3];
    for (auto*& label : labels)
        label = new Label(&window);
    // Never added to the group; it is used below to show that select ignores a label the group
    // does not know.
    Label outsider;
    ExclusiveLabelSelect group;
    QSignalSpy selected(&group, &ExclusiveLabelSelect::labelSelected);
    for (Label* label : labels)
        group.addLabel(label);
    // The first label added becomes the current one and is announced; the other two add no signal.
    EXPECT_EQ(group.m_current, labels[0]);
    EXPECT_TRUE(labels[0]->m_selected);
    EXPECT_EQ(selected.count(), 1);

    QTest::mouseClick(labels[1], Qt::LeftButton);
    EXPECT_FALSE(labels[0]->m_selected);
    EXPECT_TRUE(labels[1]->m_selected);
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected[1][0].value<Label*>(), labels[1]);

    // Goes back to the previous label without a signal. Doing it again changes nothing, as current
    // and previous are then the same.
    group.revert();
    EXPECT_TRUE(labels[0]->m_selected);
    EXPECT_FALSE(labels[1]->m_selected);
    EXPECT_EQ(group.m_current, labels[0]);
    EXPECT_EQ(selected.count(), 2);
    group.revert();
    EXPECT_EQ(group.m_current, labels[0]);

    group.select(&outsider);
    EXPECT_EQ(group.m_current, labels[0]);
    EXPECT_EQ(selected.count(), 2);
    group.select(labels[2]);
    EXPECT_EQ(group.m_current, labels[2]);
    EXPECT_EQ(group.m_previous, labels[0]);

    // Tapping the current label again re-emits and makes it previous too.
    QTest::mouseClick(labels[2], Qt::LeftButton);
    EXPECT_EQ(group.m_previous, labels[2]);
    EXPECT_TRUE(labels[2]->m_selected);
    // Two signals from before, one from select and one from the tap. The two reverts and the
    // outsider added none.
    EXPECT_EQ(selected.count(), 4);

    // The group passes the state on to its labels, which have the window and not the group as
    // parent.
    group.setEnabled(false);
    for (Label* label : labels)
        EXPECT_FALSE(label->isEnabled());
}

TEST(Disclaimer, ButtonsEndTheDialogAndTheFrame)
{
    DisclaimerDlg dialog;
    dialog.show();
    QTest::mouseClick(dialog.m_declineButton, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Shown again after the decline, so that Accepted must replace the earlier result.
    dialog.show();
    QTest::mouseClick(dialog.m_acceptButton, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // The frame is no dialog and has no result; its button is reported through the accepted
    // signal.
    DisclaimerFrame frame;
    QSignalSpy accepted(&frame, &DisclaimerFrame::accepted);
    frame.show();
    QTest::mouseClick(frame.m_okButton, Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(frame.m_tracelonGroup->title(), QStringLiteral("Disclaimer"));
}

} // namespace date_time_test
} // namespace
