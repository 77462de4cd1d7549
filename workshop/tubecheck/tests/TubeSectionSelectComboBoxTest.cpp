// The section chooser: its summary text, ticking through the list, select all and none, and
// the list that stays open while items are ticked.
#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <string>
#include <vector>

#include "workshop/tubecheck/TubeSectionSelectComboBox.h"

namespace {
namespace section_combo_test {

using TubeCheck::TubeSectionSelectComboBox;

// One case: the tick flags to start from and the summary they must give. With pairs set, items are
// labelled two to a number, so index 2 reads "2a"; without it the same index reads "3".
struct SummaryRow {
    const char* name;
    bool pairs;
    std::vector<bool> flags;
    const char* text;
};

class SectionSummaryTest : public ::testing::TestWithParam<SummaryRow> { };

// Checks both ways out of the combo for the same flags: the text condenses them, while selection()
// must return them exactly, unticked items at the end included.
TEST_P(SectionSummaryTest, SumsTheTickedItemsUp)
{
    const SummaryRow& row = GetParam();
    TubeSectionSelectComboBox combo(row.pairs, row.flags);
    EXPECT_EQ(combo.currentText().toStdString(), std::string(row.text));
    EXPECT_EQ(combo.selection(), row.flags);
}

// In the first row indexes 0, 1, 2 and 5 are ticked, which are 1a, 1b, 2a and 3b. The first three
// are neighbours and join into "1a-2a", and 3b stands alone after the comma. Two neighbours
// already count as a range, and an empty list reads the same as one with nothing ticked.
INSTANTIATE_TEST_SUITE_P(Rows, SectionSummaryTest,
    ::testing::Values(SummaryRow { "PairRangesAndSingles", true, { true, true, true, false, false, true }, "1a-2a,3b" },
        SummaryRow { "IssueExample", true, { true, true, true, true, false, true }, "1a-2b,3b" },
        SummaryRow { "PlainNumbers", false, { true, true, true, false, true }, "1-3,5" },
        SummaryRow { "TwoAdjacentAreARange", true, { true, true }, "1a-1b" },
        SummaryRow { "OneAlone", false, { false, true, false }, "2" },
        SummaryRow { "NoneTicked", true, { false, false }, "select..." },
        SummaryRow { "NoItems", false, {}, "select..." }),
    [](const ::testing::TestParamInfo<SummaryRow>& row) { return std::string(row.param.name); });

// Emitting activated by hand takes the place of a user's choice, so no window or open list is
// needed. Index 1 is 1b and index 2 is 2a; the second activation of index 1 unticks it, and that
// counts as a change too, hence three signals.
TEST(TubeSectionSelectComboBox, ActivatingAnItemTogglesItAndAnnouncesTheChange)
{
    TubeSectionSelectComboBox combo(true, { false, false, false, false });
    QSignalSpy changed(&combo, &TubeSectionSelectComboBox::changed);
    emit combo.activated(1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("1b"));
    emit combo.activated(2);
    EXPECT_EQ(combo.currentText(), QStringLiteral("1b-2a"));
    emit combo.activated(1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("2a"));
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(combo.selection(), (std::vector<bool> { false, false, true, false }));
}

TEST(TubeSectionSelectComboBox, SettingTheStateAnItemHasAnnouncesNothing)
{
    TubeSectionSelectComboBox combo(false, { true, false });
    QSignalSpy state(&combo.checkModel(), &TubeCheck::TubeSectionSelectComboModel::checkStateChanged);
    QSignalSpy changed(&combo, &TubeSectionSelectComboBox::changed);
    // Item 0 is ticked already. The call still returns true, so the result says that the value was
    // accepted, not that anything changed.
    EXPECT_TRUE(combo.checkModel().setData(combo.checkModel().index(0), Qt::Checked, Qt::CheckStateRole));
    // Unticking item 0 would be a real change, so the refusal can only come from the role. The
    // next call has the right role but no valid index.
    EXPECT_FALSE(combo.checkModel().setData(combo.checkModel().index(0), Qt::Unchecked, Qt::DisplayRole));
    EXPECT_FALSE(combo.checkModel().setData(QModelIndex(), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(state.size(), 0);
    EXPECT_EQ(changed.size(), 0);
    // The comparison is exact: an item can be ticked and is enabled, but is not selectable.
    EXPECT_EQ(combo.checkModel().flags(combo.checkModel().index(1)), Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    EXPECT_EQ(combo.checkModel().data(combo.checkModel().index(0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(combo.checkModel().data(combo.checkModel().index(0), Qt::ToolTipRole).isValid());
}

TEST(TubeSectionSelectComboBox, ContextMenuSelectsAllOrNone)
{
    TubeSectionSelectComboBox combo(true, { false, true, false, false });
    // The actions are used by position, all first and none second, so the size is asserted before
    // they are indexed.
    const QList<QAction*> actions = combo.contextMenuWidget()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Select all"));
    actions[0]->trigger();
    EXPECT_EQ(combo.currentText(), QStringLiteral("1a-2b"));
    actions[1]->trigger();
    EXPECT_EQ(combo.currentText(), QStringLiteral("select..."));
    EXPECT_EQ(combo.selection(), (std::vector<bool>(4, false)));
}

// sendEvent delivers at once and bypasses the keyboard focus, so the effect can be checked on the
// next line. It takes no ownership, which lets the event live on the stack.
void sendKey(QObject* to, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
}

// One long scenario in which each step starts from the state the previous one left, so the order
// of the blocks matters.
TEST(TubeSectionSelectComboBox, TheListStaysOpenUntilAKeyOrAClickOutsideClosesIt)
{
    QWidget window;
    // The window is the parent and deletes the combo when it goes out of scope.
    auto* combo = new TubeSectionSelectComboBox(false, { false, false, false }, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible());
    EXPECT_TRUE(combo->textEdit()->clicksSuppressed());
    // A release on an item toggles it; the list stays open.
    const QRect item = list->visualRect(list->model()->index(1, 0));
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // view itself. Row 1 is labelled "2".
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(combo->currentText(), QStringLiteral("2"));
    // A right click neither toggles nor closes.
    QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, item.center());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(combo->currentText(), QStringLiteral("2"));
    // Escape closes it; clicks on the text are taken again once the closing event is over.
    sendKey(list, Qt::Key_Escape);
    EXPECT_FALSE(combo->isPopupOpen());
    // The suppression outlasts the popup: it is still on when sendKey returns and is lifted later
    // from the event loop. QTRY_VERIFY keeps that loop running, and the click further down depends
    // on the wait.
    EXPECT_TRUE(combo->textEdit()->clicksSuppressed());
    QTRY_VERIFY(!combo->textEdit()->clicksSuppressed());
    QTRY_VERIFY(!list->isVisible());
    // A click on the text opens it again; Return closes it and is swallowed.
    QTest::mouseClick(combo->textEdit(), Qt::LeftButton);
    EXPECT_TRUE(combo->isPopupOpen());
    // Keys go to the list while it is open, and to the combo itself when it is closed.
    sendKey(list, Qt::Key_Return);
    EXPECT_FALSE(combo->isPopupOpen());
    // Up on the combo opens the list.
    sendKey(combo, Qt::Key_Up);
    EXPECT_TRUE(combo->isPopupOpen());
    sendKey(list, Qt::Key_Enter);
    EXPECT_FALSE(combo->isPopupOpen());
}

// A delta of -120 is one notch downwards, which a plain QComboBox usually answers by moving to the
// next item. There is a second item to move to, so an unchanged index means the wheel was ignored.
TEST(TubeSectionSelectComboBox, TheWheelNeverChangesTheItem)
{
    TubeSectionSelectComboBox combo(false, { true, false });
    const int before = combo.currentIndex();
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(&combo, &wheel);
    EXPECT_EQ(combo.currentIndex(), before);
    EXPECT_EQ(combo.currentText(), QStringLiteral("1"));
}

} // namespace section_combo_test
} // namespace
