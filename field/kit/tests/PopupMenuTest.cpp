#include "kit/PopupMenu.h"

#include <gtest/gtest.h>

#include <QtCore/QSignalMapper>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

#include <memory>
#include <vector>

namespace {
namespace popup_menu_test {

using namespace Kit;

// A main window with a tool-bar button and a menu of n text items, as the field application
// builds its groups.
struct Group {
    explicit Group(int itemCount, bool checkable = false)
    {
        window.setFixedSize(800, 600);
        button = new PopupButton(&window);
        button->setGeometry(10, 200, 60, 60);
        menu = new PopupMenu(&window);
        for (int i = 0; i < itemCount; ++i) {
            auto* item = new QToolButton(menu);
            item->setText(QStringLiteral("I%1").arg(i));
            item->setCheckable(checkable);
            this->items.push_back(item);
            QObject::connect(item, &QToolButton::clicked, [this, i] { runs.push_back(i); });
        }
        button->setPopupMenu(menu);
        window.show();
    }
    QWidget window;
    PopupButton* button = nullptr;
    PopupMenu* menu = nullptr;
    std::vector<QToolButton*> items;
    std::vector<int> runs;
};

TEST(PopupMenu, SevenItemsInThreeColumnsWithBothFillers)
{
    Group g(7);
    g.menu->layoutButtons();
    EXPECT_EQ(g.menu->size(), QSize(148, 148));
    EXPECT_EQ(g.menu->minimumSize(), g.menu->maximumSize());
    EXPECT_EQ(g.items[4]->geometry(), QRect(50, 50, 48, 48));
    EXPECT_EQ(g.items[6]->geometry(), QRect(0, 100, 48, 48));
    ASSERT_NE(g.menu->m_fillerMiddle, nullptr);
    ASSERT_NE(g.menu->m_fillerRight, nullptr);
    EXPECT_EQ(g.menu->m_fillerMiddle->geometry(), QRect(50, 100, 48, 48));
    EXPECT_EQ(g.menu->m_fillerRight->geometry(), QRect(100, 100, 48, 48));

    // A complete last row needs no filler.
    g.menu->hideItem(g.items[6]);
    EXPECT_EQ(g.menu->size(), QSize(148, 98));
    EXPECT_EQ(g.menu->m_fillerMiddle, nullptr);
    EXPECT_EQ(g.menu->m_fillerRight, nullptr);
}

TEST(PopupMenu, TwoItemsMakeOneNarrowRow)
{
    Group g(2);
    g.menu->layoutButtons();
    EXPECT_EQ(g.menu->size(), QSize(98, 48));
    ASSERT_NE(g.menu->m_fillerRight, nullptr);
    EXPECT_EQ(g.menu->m_fillerRight->pos(), QPoint(100, 0));
    EXPECT_EQ(g.menu->m_fillerMiddle, nullptr);
}

TEST(PopupMenu, AttachingShowsTheFirstItemAndBlocksTheButton)
{
    Group g(3);
    EXPECT_EQ(g.menu->m_currentButton, g.items[0]);
    EXPECT_EQ(g.button->text(), QStringLiteral("I0"));
    EXPECT_TRUE(g.button->isCheckable());
    EXPECT_TRUE(g.button->signalsBlocked());
    EXPECT_EQ(g.menu->itemButtons().size(), 3);

    // Choosing an item makes it current and closes the menu.
    g.menu->show();
    g.items[2]->click();
    EXPECT_EQ(g.menu->m_currentButton, g.items[2]);
    EXPECT_EQ(g.button->text(), QStringLiteral("I2"));
    EXPECT_FALSE(g.menu->isVisible());
}

TEST(PopupMenu, ACheckableItemToggledOffStaysOutButClosesTheMenu)
{
    Group g(3, true);
    g.items[1]->setChecked(true);
    EXPECT_EQ(g.menu->m_currentButton, g.items[1]);
    EXPECT_TRUE(g.button->isChecked());
    g.menu->show();
    g.items[2]->setChecked(true);
    g.menu->show();
    g.items[2]->setChecked(false);
    EXPECT_EQ(g.menu->m_currentButton, g.items[2]);
    EXPECT_FALSE(g.menu->isVisible());
    EXPECT_FALSE(g.button->isChecked());
}

TEST(PopupMenu, HidingTheCurrentItemMovesToTheFirstRemaining)
{
    Group g(4);
    g.menu->hideItem(g.items[0]);
    EXPECT_EQ(g.menu->m_currentButton, g.items[1]);
    EXPECT_EQ(g.button->text(), QStringLiteral("I1"));
    EXPECT_TRUE(g.items[0]->text().isEmpty());
    EXPECT_EQ(g.menu->size(), QSize(148, 48));
}

TEST(PopupMenu, DownToOneItemAShortPressRunsItAndNoMenuOpens)
{
    Group g(3);
    g.menu->hideItem(g.items[0]);
    g.menu->hideItem(g.items[2]);
    EXPECT_EQ(g.button->m_popupMenu, nullptr);
    EXPECT_FALSE(g.button->signalsBlocked());
    EXPECT_FALSE(g.button->isCheckable()) << "a plain button again, as before the menu";
    QTest::mouseClick(g.button, Qt::LeftButton);
    EXPECT_EQ(g.runs, (std::vector<int> { 1 }));
    EXPECT_FALSE(g.button->isChecked());
    EXPECT_FALSE(g.menu->isVisible());
    // Laid out again, the single item is connected once, not twice.
    g.menu->layoutButtons();
    QTest::mouseClick(g.button, Qt::LeftButton);
    EXPECT_EQ(g.runs, (std::vector<int> { 1, 1 }));

    // The last one hidden: the button shows nothing.
    g.menu->hideItem(g.items[1]);
    EXPECT_TRUE(g.button->text().isEmpty());
    EXPECT_EQ(g.menu->m_currentButton, nullptr);
}

TEST(PopupMenu, DisablingTheCurrentItemMovesOnAndDisablingAllDisablesTheButton)
{
    Group g(2);
    g.menu->setItemEnabled(g.items[0], false);
    EXPECT_EQ(g.menu->m_currentButton, g.items[1]);
    EXPECT_TRUE(g.button->isEnabled());
    g.menu->setItemEnabled(g.items[1], false);
    EXPECT_FALSE(g.button->isEnabled());
    g.menu->setItemEnabled(g.items[1], true);
    EXPECT_TRUE(g.button->isEnabled());
    g.menu->setItemEnabled(nullptr, true);
    g.menu->enableAll();
    EXPECT_TRUE(g.items[0]->isEnabled());
}

struct PlaceRow {
    const char* name;
    int buttonY; // top of a 60 high button
    int items;
    int parentHeight;
    int expectedY;
};

class PopupPlacement : public testing::TestWithParam<PlaceRow> { };

TEST_P(PopupPlacement, BesideTheButtonInsideTheParent)
{
    const PlaceRow& row = GetParam();
    Group g(row.items);
    g.window.setFixedSize(800, row.parentHeight);
    g.button->move(10, row.buttonY);
    g.menu->layoutButtons();
    g.menu->show();
    g.menu->placeAtButton();
    const QPoint at = g.window.mapFromGlobal(g.menu->pos());
    EXPECT_EQ(at.x(), 800 - 148 - 6);
    EXPECT_EQ(at.y(), row.expectedY);
    g.menu->hide();
}

INSTANTIATE_TEST_SUITE_P(Table, PopupPlacement,
    testing::Values(PlaceRow { "CentredOnTheButton", 200, 9, 600, 230 - 74 },
        PlaceRow { "AboveTheTopMovesDown", 0, 9, 600, 0 }, PlaceRow { "BelowTheBottomMovesUp", 560, 9, 600, 600 - 148 },
        // Taller than the parent: a centre above the top gives 0, any other the bottom edge.
        PlaceRow { "TallMenuCentredAboveTop", 0, 9, 100, 0 }, PlaceRow { "TallMenuElse", 60, 9, 100, 100 - 148 }),
    [](const testing::TestParamInfo<PlaceRow>& rowInfo) { return std::string(rowInfo.param.name); });

TEST(PopupButton, ShortTapRunsTheCurrentItemLongPressOpensTheMenu)
{
    Group g(3);
    QSignalSpy ownClicks(g.button, &QPushButton::clicked);
    QTest::mousePress(g.button, Qt::LeftButton);
    QTest::mouseRelease(g.button, Qt::LeftButton);
    EXPECT_EQ(g.runs, (std::vector<int> { 0 }));
    EXPECT_FALSE(g.menu->isVisible());

    QTest::mousePress(g.button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.menu->isVisible(); }, 5000));
    EXPECT_FALSE(g.button->isDown());
    QTest::mouseRelease(g.button, Qt::LeftButton);
    EXPECT_EQ(g.runs, (std::vector<int> { 0 }));
    EXPECT_TRUE(g.menu->isVisible());
    g.menu->hide();
    EXPECT_EQ(ownClicks.count(), 0);
}

TEST(PopupButton, WithoutAMenuItIsAPlainButton)
{
    QWidget window;
    auto* button = new PopupButton(&window);
    button->resize(60, 60);
    window.show();
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(button->m_longPressTimer->isActive());
    // No corner mark.
    const QImage image = button->grab().toImage();
    PopupMenu menu;
    auto* item = new QToolButton(&menu);
    item->setText(QStringLiteral("x"));
    button->setPopupMenu(&menu);
    const QImage marked = button->grab().toImage();
    const QPoint corner(button->rect().left() + 4, button->rect().bottom() - 3);
    EXPECT_EQ(marked.pixelColor(corner), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(corner), QColor(Qt::white));
    button->setPopupMenu(nullptr);
}

} // namespace popup_menu_test
} // namespace
