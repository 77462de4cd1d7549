/*
 * Checks how a widget finds its field window, how the window's page history unwinds, and which
 * numbers count as pages. RecordingWindow overrides the page calls and stores each request with
 * its initialise flag, so the history tests can compare the order and kind of the requests.
 */
#include "core/FieldWindow.h"
#include "core/PageId.h"

#include <gtest/gtest.h>

#include <QtWidgets/QDialog>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>

#include <utility>
#include <vector>

namespace {

// A window that records what the frames asked of it.
class RecordingWindow : public QMainWindow, public FieldCore::FieldWindow {
public:
    void showPage(int page, bool initialise) override
    {
        m_shown.emplace_back(page, initialise);
        m_page = page;
    }
    int currentPage() const override { return m_page; }
    void onModelChanged() override { }
    void updateEditButtons() override { }

    std::vector<std::pair<int, bool>> m_shown;
    int m_page = FieldCore::kSplashPage;
};

TEST(MainWindowOf, FindsTheWindowFromADeepChildAndFromItself)
{
    RecordingWindow window;
    auto* page = new QWidget(&window);
    auto* frame = new QWidget(page);
    // Three levels lie between the button and the window, so the search has to climb through all
    // the parents.
    auto* button = new QPushButton(frame);
    EXPECT_EQ(FieldCore::mainWindowOf(button), &window);
    EXPECT_EQ(FieldCore::mainWindowOf(page), &window);
    EXPECT_EQ(FieldCore::mainWindowOf(&window), &window);
}

TEST(MainWindowOf, IsNullOutsideTheWindow)
{
    QDialog dialog;
    auto* button = new QPushButton(&dialog);
    EXPECT_EQ(FieldCore::mainWindowOf(button), nullptr);
    // A null widget is allowed and gives null.
    EXPECT_EQ(FieldCore::mainWindowOf(nullptr), nullptr);
    // A plain main window is not the field program's window.
    QMainWindow other;
    EXPECT_EQ(FieldCore::mainWindowOf(new QWidget(&other)), nullptr);
}

TEST(PageHistory, ReturnsToThePagesInReverseOrderWithoutFreshEntry)
{
    RecordingWindow window;
    window.pushPage(FieldCore::kEditPage);
    window.pushPage(FieldCore::kLayerPage);
    EXPECT_EQ(window.lastHistoryPage(), FieldCore::kLayerPage);
    EXPECT_TRUE(window.returnToPreviousPage());
    EXPECT_TRUE(window.returnToPreviousPage());
    EXPECT_FALSE(window.returnToPreviousPage());
    // The page pushed last comes back first. The false flag means each page is shown again without
    // being set up afresh.
    const std::vector<std::pair<int, bool>> expected { { FieldCore::kLayerPage, false },
        { FieldCore::kEditPage, false } };
    EXPECT_EQ(window.m_shown, expected);
    EXPECT_TRUE(window.pageHistory().empty());
    // Popping an empty history gives no value instead of a page number, so callers must test the
    // result.
    EXPECT_EQ(window.popPage(), std::nullopt);
}

TEST(PageId, CoversTheScreensZeroToTwentySeven)
{
    EXPECT_TRUE(FieldCore::isPageId(0));
    EXPECT_TRUE(FieldCore::isPageId(27));
    EXPECT_FALSE(FieldCore::isPageId(-1));
    EXPECT_FALSE(FieldCore::isPageId(28));
}

} // namespace
