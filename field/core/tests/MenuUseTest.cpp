/*
 * Drives the popup menus as a user would: presses on a tool bar button and clicks on the entries
 * of its menu. ToolBar puts the button, the menu and a frame together, and the tests then check
 * which entry runs, whether the menu opens and which entry stays current. The last test switches
 * the language of menus that stand on their own, without a tool bar.
 */
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QPixmap>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <memory>

#include "core/menus/IconPopupMenus.h"
#include "core/menus/TextPopupMenus.h"
#include "kit/PopupMenu.h"
#include "kit/TracelonApp.h"

namespace {
namespace menu_use_test {

using namespace FieldCore;

// A tool bar of one popup button beside a drawing area, as the main window places them. The
// entries' images belong to the program's resources; plain pixmaps stand in for them here, so
// that every entry counts as present.
struct ToolBar {
    // Takes over the menu passed in. The icons are set before the menu is given to the button, and
    // entries with text of their own keep their look.
    explicit ToolBar(Kit::PopupMenu* popup)
        : menu(popup)
    {
        frame.resize(800, 600);
        button = new Kit::PopupButton(&frame);
        button->setGeometry(740, 200, 48, 48);
        for (QAbstractButton* entry : menu->itemButtons()) {
            if (entry->text().isEmpty()) {
                QPixmap pixmap(32, 32);
                pixmap.fill(Qt::darkCyan);
                entry->setIcon(QIcon(pixmap));
            }
        }
        frame.show();
        menu->setParentWindow(&frame);
        button->setPopupMenu(menu.get());
    }
    // Held past the long-press time: the timer's end is what opens the menu.
    void longPress()
    {
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(24, 24));
        ASSERT_TRUE(button->m_longPressTimer->isActive());
        // Stopping the timer and calling its handler directly spares the test the waiting time,
        // and the timer can't fire a second time.
        button->m_longPressTimer->stop();
        button->timerFired();
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(24, 24));
    }
    // Press and release follow each other at once, so the long-press time is never reached.
    void shortPress() { QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(24, 24)); }

    // Members are destroyed in reverse order, so the menu goes while the frame still exists; the
    // frame then deletes the button, its child.
    QWidget frame;
    std::unique_ptr<Kit::PopupMenu> menu;
    Kit::PopupButton* button = nullptr;
};

struct OpenRow {
    const char* name;
    std::function<Kit::PopupMenu*()> make;
    QSize opened;
};

class OpenMenu : public ::testing::TestWithParam<OpenRow> { };

TEST_P(OpenMenu, ALongPressOpensItAtItsSizeAndAShortOneRepeatsTheEntry)
{
    ToolBar bar(GetParam().make());
    // In a fresh menu the first entry is the current one, so this is the entry a short press must
    // run.
    QAbstractButton* first = bar.menu->itemButtons().first();
    QSignalSpy repeated(first, &QAbstractButton::clicked);
    bar.shortPress();
    EXPECT_EQ(repeated.count(), 1) << "the current entry, without opening";
    EXPECT_FALSE(bar.menu->isVisible());
    bar.longPress();
    EXPECT_TRUE(bar.menu->isVisible());
    EXPECT_EQ(bar.menu->size(), GetParam().opened);
    // The count is still the 1 from the short press: neither opening the menu nor releasing the
    // button afterwards may click an entry.
    EXPECT_EQ(repeated.count(), 1) << "a long press runs nothing";
}

// ConnectMsr opens at 98, the height of two 48-pixel entries and a gap of 2, although its form is
// built with a height of 97.
const OpenRow kOpenRows[] = {
    { "CreateFourRowsOfThree", [] { return new CreatePopupMenu; }, { 148, 198 } },
    { "EditFiveRows", [] { return new EditPopupMenu; }, { 148, 248 } },
    { "MsrThreeRowsOfThree", [] { return new MsrPopupMenu; }, { 148, 148 } },
    { "InsertOneRow", [] { return new InsertPopupMenu; }, { 148, 48 } },
    { "QcTwoSideBySide", [] { return new QcPopupMenu; }, { 98, 48 } },
    { "CalcKeepsItsWidth", [] { return new CalcPopupMenu; }, { 175, 198 } },
    { "ConnectMsrKeepsItsWidth", [] { return new ConnectMsrPopupMenu; }, { 134, 98 } },
};

INSTANTIATE_TEST_SUITE_P(
    Menus, OpenMenu, ::testing::ValuesIn(kOpenRows), [](const auto& row) { return std::string(row.param.name); });

TEST(MenuChoice, TheChosenEntryStaysCurrentAndCheckedOnlyWhileItsCommandRuns)
{
    auto* menu = new CreatePopupMenu;
    ToolBar bar(menu);
    QPushButton* circle = menu->form().circleButton;
    QSignalSpy started(circle, &QAbstractButton::clicked);
    bar.longPress();
    // A click on a checkable entry checks it. The button in the tool bar takes over that state,
    // and the entry becomes the menu's current one.
    circle->click();
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(menu->m_currentButton, circle);
    EXPECT_TRUE(bar.button->isChecked()) << "the entry was left checked, as its command runs";
    circle->setChecked(false); // the command ended: the stack unchecks its buttons
    // Unchecking the entry doesn't have to reach the tool bar button by itself; syncChecked()
    // brings the two together and leaves the current entry as it is.
    menu->syncChecked();
    EXPECT_FALSE(bar.button->isChecked());
    EXPECT_EQ(menu->m_currentButton, circle);
    bar.shortPress();
    EXPECT_EQ(started.count(), 2) << "a short press starts the circle again";
}

TEST(MenuChoice, AnEntryThatIsNotCheckableLeavesTheButtonUnchecked)
{
    auto* menu = new ConnectMsrPopupMenu;
    ToolBar bar(menu);
    bar.longPress();
    menu->form().leapButton->click();
    EXPECT_FALSE(bar.button->isChecked());
}

TEST(MenuLanguage, TheTextListsFollowALanguageChangeAndTheIconMenusKeepTheirLook)
{
    CalcPopupMenu calc;
    ConnectMsrPopupMenu connect;
    EditPopupMenu edit;
    // The font is kept and put back at the end, so that a font change that comes with the language
    // doesn't reach later tests.
    const QFont font = QApplication::font();
    QTranslator translator;
    ASSERT_TRUE(Kit::TracelonApplication::installLanguage(translator, QStringLiteral("Greek")));
    // Installing the loaded translator is what tells every widget of the change.
    QCoreApplication::installTranslator(&translator);
    // The change reaches the widgets as posted events. No event loop runs here, so they have to be
    // delivered by hand before the texts are read, and again after the translator is removed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(calc.form().projectionButton->text(), QStringLiteral("Προβολή"));
    EXPECT_EQ(calc.form().originButton->text(), QStringLiteral("Αρχή"));
    EXPECT_EQ(connect.form().twoRefPntsButton->text(), QStringLiteral("Σημ. αναφοράς"));
    EXPECT_TRUE(edit.form().trimButton->text().isEmpty());
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(calc.form().projectionButton->text(), QStringLiteral("Projection"));
    QApplication::setFont(font);
}

} // namespace menu_use_test
} // namespace
