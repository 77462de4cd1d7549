/*
 * Checks how the settings screen moves between its tabs, when it loads, saves or resets a page,
 * and how it returns to the main window. Most tests replace the real pages with recording ones
 * that write each call with their tab index into one shared log, so "save 5" means the page at tab
 * 5 was saved. A recording window keeps the pages the screen sends it to, and scripted answers
 * stand in for the user at message boxes. Logs are cleared once the screen is open, so that a test
 * sees just what its own steps cause.
 */
#include "settings/SetupFrame.h"

#include "settings/DoorSettingsWidget.h"
#include "settings/GeneralSettingsWidget.h"
#include "settings/InfoSettingsWidget.h"
#include "settings/LibrarySettingsWidget.h"
#include "settings/MsrSettingsWidget.h"
#include "settings/PlaceholderSettingsWidget.h"
#include "settings/StairsSettingsWidget.h"
#include "settings/tests/SettingsTestSupport.h"

#include "client/ServiceProxies.h"
#include "kit/TabWidget.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QFont>
#include <QtTest/QTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <memory>

namespace {

using Field::SetupFrame;
using Kit::MsgBox;
using SettingsTest::Answers;
using SettingsTest::CallLog;
using SettingsTest::RecordingPage;
using SettingsTest::RecordingWindow;

// The page pushed into the window's history before the screen opens, and the one the screen is
// expected to show when it is left.
constexpr int kStartPage = 0;
constexpr int kSetupPageId = 14;

// A screen of recording pages, opened from the start page of a recording window.
class Screen : public testing::Test {
protected:
    // The frame is shown at a fixed size because tabs are pressed with mouse events at their real
    // positions.
    Screen()
        : frame(nullptr, SettingsTest::recordingPages(log))
    {
        frame.resize(713, 595);
        frame.show();
    }

    // The cast holds because the factories make nothing but recording pages. The index has to be a
    // tab's, 0 to 7.
    RecordingPage& page(int index) { return *static_cast<RecordingPage*>(frame.settingsWidget(index)); }
    // Brings the window into the state a user would have: the start page in the history, the setup
    // page current, the screen open on the given tab.
    void openOn(int index)
    {
        window.pushPage(kStartPage);
        window.showPage(kSetupPageId, false);
        frame.open(&window, index);
        // Drops the "load" that opening causes, and below it the setup page shown above, so that
        // later comparisons start from empty records.
        log.clear();
        window.shown.clear();
    }
    // A press on the tab, as the user's finger gives it.
    void tapTab(int index)
    {
        // tabRect() is in the tab bar's own coordinates, so the press goes to the bar and not to
        // the tab widget.
        QTabBar* bar = frame.tabWidget->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // True when the screen was left exactly once: one page shown, the start page without
    // initialising, one update of the edit buttons, and the history used up. The update count is
    // not cleared by openOn(), so an update made while opening would also turn this false.
    bool leftForStartPage() const
    {
        return window.shown == std::vector<std::pair<int, bool>> { { kStartPage, false } }
        && window.editButtonUpdates == 1 && window.pageHistory().empty();
    }

    // Members are built in this order and destroyed in reverse. The pages hold a reference to the
    // log and the frame is given the window, so both must exist before the frame and outlast it.
    CallLog log;
    RecordingWindow window;
    SetupFrame frame;
};

TEST(SetupFrameForm, EightTabsInTheirOrderWithTheirPagesAndTheButtonRow)
{
    SetupFrame frame;
    // The object names of a tab's page, of its layout and of the settings widget inside, then the
    // untranslated title.
    struct Tab {
        const char* page;
        const char* layout;
        const char* settings;
        const char* title;
    };
    const Tab tabs[] = { { "tabGeneral", "horizontalLayout", "generalSettingsWdg", "General" },
        { "tabMsr", "gridLayout_7", "msrSettingsWdg", "Measure" },
        { "tabInfo", "verticalLayout_6", "infoSettingsWdg", "Info" },
        { "tabLib", "horizontalLayout_4", "libSettingsWdg", "Libraries" },
        { "tabTransfer", "horizontalLayout_2", "transferSettingsWdg", "Transfer" },
        { "tabDoor", "gridLayout_6", "doorSettingsWdg", "Door" },
        { "tabTube", "verticalLayout", "tubeSettingsWdg", "Tube" },
        { "tabStairs", "verticalLayout_3", "stairsSettingsWdg", "Stairs" } };
    ASSERT_EQ(frame.tabWidget->count(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(tabs[i].page);
        QWidget* tab = frame.pageWidget(i);
        ASSERT_TRUE(tab);
        EXPECT_EQ(tab->objectName(), QLatin1String(tabs[i].page));
        // The screen's own page numbers have to match the tab positions, as the index constants
        // are used for both.
        EXPECT_EQ(frame.tabWidget->widget(i), tab);
        EXPECT_EQ(frame.tabWidget->tabText(i), QLatin1String(tabs[i].title));
        ASSERT_TRUE(tab->layout());
        EXPECT_EQ(tab->layout()->objectName(), QLatin1String(tabs[i].layout));
        EXPECT_EQ(tab->layout()->contentsMargins(), QMargins(4, 4, 4, 4));
        Field::AbstractSettingsWidget* settings = frame.settingsWidget(i);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->objectName(), QLatin1String(tabs[i].settings));
        EXPECT_EQ(settings->parentWidget(), tab);
        // The built pages; the others stand in until theirs are.
        if (i == Field::kDoorSettings)
            EXPECT_TRUE(qobject_cast<Field::DoorSettingsWidget*>(settings));
        else if (i == Field::kGeneralSettings)
            EXPECT_TRUE(qobject_cast<Field::GeneralSettingsWidget*>(settings));
        else if (i == Field::kMeasureSettings)
            EXPECT_TRUE(qobject_cast<Field::MsrSettingsWidget*>(settings));
        else if (i == Field::kLibrarySettings)
            EXPECT_TRUE(qobject_cast<Field::LibrarySettingsWidget*>(settings));
        else if (i == Field::kInfoSettings)
            EXPECT_TRUE(qobject_cast<Field::InfoSettingsWidget*>(settings));
        else if (i == Field::kStairsSettings)
            EXPECT_TRUE(qobject_cast<Field::StairsSettingsWidget*>(settings));
        else
            EXPECT_TRUE(qobject_cast<Field::PlaceholderSettingsWidget*>(settings));
    }
    EXPECT_TRUE(qobject_cast<QGridLayout*>(frame.pageWidget(Field::kDoorSettings)->layout()));
    // The two lookups differ at 8: pageWidget() gives null, while settingsWidget() gives the page
    // of the current tab, here tab 0. From 9 on there is no such meaning, and settingsWidget()
    // gives null too.
    EXPECT_EQ(frame.pageWidget(8), nullptr);
    EXPECT_EQ(frame.pageWidget(-1), nullptr);
    EXPECT_EQ(frame.settingsWidget(9), nullptr);
    EXPECT_EQ(frame.settingsWidget(8), frame.settingsWidget(0)) << "8 stands for the tab shown";
    // No page is active until open() is called, although the tab widget already has a current tab.
    EXPECT_EQ(frame.activePageIndex(), Field::kNoSettingsPage);
    // isHidden() is used because the frame is never shown here; isVisible() would be false for all
    // three buttons.
    EXPECT_TRUE(frame.backButton->isHidden());
    EXPECT_FALSE(frame.okButton->isHidden());
    EXPECT_FALSE(frame.closeButton->isHidden());
    EXPECT_EQ(frame.backButton->text(), QStringLiteral("Back"));
    EXPECT_EQ(frame.okButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(frame.closeButton->text(), QStringLiteral("Cancel"));
    for (QPushButton* b : { frame.backButton, frame.okButton, frame.closeButton }) {
        // Equal minimum and maximum heights fix the height at 48, while the width may grow with a
        // longer text.
        EXPECT_EQ(b->minimumWidth(), 120);
        EXPECT_EQ(b->minimumHeight(), 48);
        EXPECT_EQ(b->maximumHeight(), 48);
    }
}

// The eight titles in the program's large font, side by side in a frame of that width.
struct TitlesFit {
    // The size the tab bar ended up with, not the 16 points given to the frame.
    double pointSize;
    int titlesWidth;
    // The width inside the tab widget that the titles have to share.
    int room;
};

TitlesFit titlesAt(int width)
{
    SetupFrame frame;
    frame.setFont(QFont(QStringLiteral("Liberation Sans"), 16));
    frame.resize(width, 560);
    frame.show();
    // No event loop runs here, so the layout and the posted events are worked off by hand; the
    // sizes read below would otherwise be those from before the titles adapted.
    frame.layout()->activate();
    QCoreApplication::sendPostedEvents();
    QTabBar* bar = frame.tabWidget->tabBar();
    // QRect::right() is left plus width minus one, hence the 1 added: titles from pixel 0 to 599
    // are 600 wide.
    return { bar->font().pointSizeF(), bar->tabRect(7).right() - bar->tabRect(0).left() + 1,
        frame.tabWidget->contentsRect().width() };
}

TEST(SetupFrameForm, TheTabTitlesShrinkUntilAllEightFitANarrowScreen)
{
    // On the narrow frame the font must end between 8 points, half its size, and 16. On the wide
    // one it has to stay at 16, so the titles do not shrink without need.
    const TitlesFit narrow = titlesAt(620);
    EXPECT_LT(narrow.pointSize, 16.0);
    EXPECT_GE(narrow.pointSize, 16.0 * 0.5);
    EXPECT_LE(narrow.titlesWidth, narrow.room);
    const TitlesFit wide = titlesAt(1400);
    EXPECT_DOUBLE_EQ(wide.pointSize, 16.0);
    EXPECT_LE(wide.titlesWidth, wide.room);
}

TEST(SetupFrameForm, PagesAreMadeOnceAndNothingIsLoadedBeforeTheScreenOpens)
{
    CallLog log;
    SetupFrame frame(nullptr, SettingsTest::recordingPages(log));
    // A page loaded, saved or reset by the constructor would have left an entry here.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(frame.currentPageIndex(), Field::kGeneralSettings);
}

TEST(SetupFrameForm, TheServicesReachEveryPageInTabOrder)
{
    CallLog log;
    SetupFrame frame(nullptr, SettingsTest::recordingPages(log));
    Tqn::Ipc::ServiceProxies proxies;
    frame.setServices(&proxies);
    EXPECT_EQ(log,
        (CallLog { "services 0", "services 1", "services 2", "services 3", "services 4", "services 5", "services 6",
            "services 7" }));
    // The recording pages pass the pointer on to the base class, which is what answers here.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(frame.settingsWidget(i)->serviceProxies(), &proxies);
}

TEST(SetupFrameForm, APageNotBuiltYetIsNeverModifiedSavesAndLetsTheScreenGo)
{
    SetupFrame frame;
    RecordingWindow window;
    // Catches a box that should not appear, so that it is recorded instead of waiting for a user.
    const Answers answers;
    for (int i : { Field::kTransferSettings, Field::kTubeSettings, Field::kStairsSettings }) {
        SCOPED_TRACE(i);
        // Pushed anew in each round, since leaving the screen takes the page out of the history.
        window.pushPage(kStartPage);
        frame.open(&window, i);
        Field::AbstractSettingsWidget* page = frame.settingsWidget(i);
        EXPECT_FALSE(page->isModified());
        EXPECT_TRUE(page->save());
        EXPECT_FALSE(page->isModified());
        frame.okButton->click();
        EXPECT_TRUE(window.pageHistory().empty());
    }
    EXPECT_EQ(window.shown.size(), 3u);
    EXPECT_TRUE(answers.titles.empty());
}

TEST(SetupFrameForm, TabTitlesAndButtonTextsFollowALanguageChange)
{
    SetupFrame frame;
    // Close mode is set first so that the new text has to follow the button's state: "[Close]" is
    // expected, not "[Cancel]".
    frame.showClose(true);
    SettingsTest::BracketTranslator translator("SetupFrameClass");
    QCoreApplication::installTranslator(&translator);
    // Widgets learn of a new translator through posted events, which have to be delivered before
    // the texts are read.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame.tabWidget->tabText(Field::kDoorSettings), QStringLiteral("[Door]"));
    EXPECT_EQ(frame.tabWidget->tabText(Field::kGeneralSettings), QStringLiteral("[General]"));
    EXPECT_EQ(frame.okButton->text(), QStringLiteral("[OK]"));
    EXPECT_EQ(frame.backButton->text(), QStringLiteral("[Back]"));
    EXPECT_EQ(frame.closeButton->text(), QStringLiteral("[Close]"));
    // Taking the translator out is a language change as well: the source texts return, and the
    // button still reads Close.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame.tabWidget->tabText(Field::kDoorSettings), QStringLiteral("Door"));
    EXPECT_EQ(frame.closeButton->text(), QStringLiteral("Close"));
}

TEST_F(Screen, OpeningLoadsThePageAskedForAndAnswersIt)
{
    window.pushPage(kStartPage);
    EXPECT_EQ(frame.open(&window, Field::kDoorSettings), Field::kDoorSettings);
    EXPECT_EQ(frame.currentPageIndex(), Field::kDoorSettings);
    EXPECT_EQ(frame.activePageIndex(), Field::kDoorSettings);
    EXPECT_EQ(log, (CallLog { "load 5" }));
}

// A tab widget signals only a change of its current tab, so the second open() has to load the page
// by itself. The first one does change the tab and must still load just once.
TEST_F(Screen, OpeningOnTheTabAlreadyShownLoadsItAgain)
{
    frame.open(&window, Field::kMeasureSettings);
    frame.open(&window, Field::kMeasureSettings);
    EXPECT_EQ(log, (CallLog { "load 1", "load 1" }));
}

class OutOfRange : public Screen, public testing::WithParamInterface<int> { };

TEST_P(OutOfRange, OpeningShowsTheGeneralPage)
{
    // Starts from another tab, so that landing on the general page is a real move and not the
    // state a new frame has anyway.
    frame.open(&window, Field::kTubeSettings);
    log.clear();
    EXPECT_EQ(frame.open(&window, GetParam()), Field::kGeneralSettings);
    EXPECT_EQ(log, (CallLog { "load 0" }));
}

// 8 is among them because settingsWidget() takes it for the current tab; open() must not.
INSTANTIATE_TEST_SUITE_P(Indexes, OutOfRange, testing::Values(-1, 8, 9, 1000));

TEST_F(Screen, EachTabShownIsLoadedAndAnUnmodifiedPageIsLeftWithoutAQuestion)
{
    openOn(Field::kGeneralSettings);
    const Answers answers;
    tapTab(Field::kDoorSettings);
    tapTab(Field::kTubeSettings);
    tapTab(Field::kDoorSettings);
    // Coming back to a tab loads it again, and there is no "reset" between the loads because
    // unmodified pages are simply left.
    EXPECT_EQ(log, (CallLog { "load 5", "load 6", "load 5" }));
    EXPECT_TRUE(answers.titles.empty());
    EXPECT_EQ(frame.activePageIndex(), Field::kDoorSettings);
}

TEST_F(Screen, TappingTheCurrentTabAsksNothingAndLoadsNothing)
{
    openOn(Field::kDoorSettings);
    // With edits pending, a tap treated as leaving the page would bring up the question.
    page(Field::kDoorSettings).modified = true;
    const Answers answers;
    tapTab(Field::kDoorSettings);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(answers.titles.empty());
}

// A modified page left for another tab: the answer to "Save changes?", whether the page saves,
// and what follows.
struct LeaveRow {
    const char* name;
    // The code the message box returns.
    int answer;
    bool saves;
    // The page calls expected after the tap, in order.
    CallLog calls;
    // The tab that is current afterwards: the old one when the move was called off.
    int shownAfter;
};

class LeavingAModifiedPage : public Screen, public testing::WithParamInterface<LeaveRow> { };

TEST_P(LeavingAModifiedPage, AsksAndActsOnTheAnswer)
{
    const LeaveRow& row = GetParam();
    openOn(Field::kGeneralSettings);
    page(Field::kGeneralSettings).modified = true;
    page(Field::kGeneralSettings).saves = row.saves;
    const Answers answers({ row.answer });
    tapTab(Field::kInfoSettings);
    EXPECT_EQ(answers.titles, (std::vector<std::string> { "Settings modified" }));
    EXPECT_EQ(answers.texts, (std::vector<std::string> { "Save changes?" }));
    // The order matters too: the old page is saved or reset before the new one loads.
    EXPECT_EQ(log, row.calls);
    EXPECT_EQ(frame.currentPageIndex(), row.shownAfter);
    // A page kept on the screen keeps its edits.
    EXPECT_EQ(page(Field::kGeneralSettings).modified, row.shownAfter == Field::kGeneralSettings);
}

// The code -1 counts as Cancel here: the tab stays and no page is called. When the screen is
// closed, further down, the same code drops the edits. A refused save stops the move, so "load 2"
// is missing from that row.
INSTANTIATE_TEST_SUITE_P(Answers, LeavingAModifiedPage,
    testing::Values(LeaveRow { "Cancel", MsgBox::Cancel, true, {}, Field::kGeneralSettings },
        LeaveRow { "Escaped", -1, true, {}, Field::kGeneralSettings },
        LeaveRow { "No", MsgBox::No, true, { "reset 0", "load 2" }, Field::kInfoSettings },
        LeaveRow { "YesSaved", MsgBox::Yes, true, { "save 0", "load 2" }, Field::kInfoSettings },
        LeaveRow { "YesRefused", MsgBox::Yes, false, { "save 0" }, Field::kGeneralSettings }),
    [](const testing::TestParamInfo<LeaveRow>& row) { return std::string(row.param.name); });

TEST_F(Screen, APageAsksForAnotherPageThroughTheSameQuestion)
{
    openOn(Field::kGeneralSettings);
    page(Field::kGeneralSettings).modified = true;
    {
        // The block ends the first hook before the next one is set; the destructor clears whatever
        // hook is in place, so overlapping ones would lose the second.
        const Answers answers({ MsgBox::Cancel });
        page(Field::kGeneralSettings).askPage(Field::kLibrarySettings);
        EXPECT_EQ(answers.texts, (std::vector<std::string> { "Save changes?" }));
        EXPECT_EQ(frame.currentPageIndex(), Field::kGeneralSettings);
    }
    {
        const Answers answers({ MsgBox::No });
        page(Field::kGeneralSettings).askPage(Field::kLibrarySettings);
        EXPECT_EQ(frame.currentPageIndex(), Field::kLibrarySettings);
    }
    // Covers both requests: the cancelled one added nothing, the other dropped the edits and then
    // loaded the library page.
    EXPECT_EQ(log, (CallLog { "reset 0", "load 3" }));
    // An index outside the tabs changes nothing and asks nothing.
    page(Field::kLibrarySettings).modified = true;
    const Answers answers;
    page(Field::kLibrarySettings).askPage(8);
    EXPECT_TRUE(answers.titles.empty());
    EXPECT_EQ(frame.currentPageIndex(), Field::kLibrarySettings);
}

// Unlike a tap on the current tab, a page's request for its own index does load it.
TEST_F(Screen, APageAskingForItselfIsLoadedAgain)
{
    openOn(Field::kTubeSettings);
    page(Field::kTubeSettings).askPage(Field::kTubeSettings);
    EXPECT_EQ(log, (CallLog { "load 6" }));
}

TEST_F(Screen, OkSavesTheShownPageOnlyWhenItHoldsEditsAndReturns)
{
    openOn(Field::kGeneralSettings);
    // Edits dropped on the way leave nothing to save on the pages left behind.
    page(Field::kGeneralSettings).modified = true;
    {
        const Answers answers({ MsgBox::No });
        tapTab(Field::kDoorSettings);
    }
    page(Field::kDoorSettings).modified = true;
    // Drops the reset and load caused by the tab change, so that what OK does stands alone.
    log.clear();
    frame.okButton->click();
    EXPECT_EQ(log, (CallLog { "save 5" }));
    EXPECT_TRUE(leftForStartPage());
}

TEST_F(Screen, OkOnAnUnmodifiedPageSavesNothingAndReturns)
{
    openOn(Field::kDoorSettings);
    const Answers answers;
    frame.okButton->click();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(answers.titles.empty());
    EXPECT_TRUE(leftForStartPage());
}

TEST_F(Screen, ARefusingPageKeepsTheScreenOnOk)
{
    openOn(Field::kDoorSettings);
    page(Field::kDoorSettings).modified = true;
    // The recording page then keeps its modified flag, as a page that refuses to save would.
    page(Field::kDoorSettings).saves = false;
    frame.okButton->click();
    EXPECT_EQ(log, (CallLog { "save 5" }));
    EXPECT_TRUE(window.shown.empty());
    EXPECT_EQ(window.editButtonUpdates, 0);
    EXPECT_EQ(frame.currentPageIndex(), Field::kDoorSettings);
    EXPECT_TRUE(page(Field::kDoorSettings).modified);
}

TEST_F(Screen, CancelDropsTheEditsWithoutAQuestionAndReturns)
{
    openOn(Field::kDoorSettings);
    page(Field::kDoorSettings).modified = true;
    const Answers answers;
    frame.closeButton->click();
    EXPECT_TRUE(answers.titles.empty());
    // The page is told to drop its edits before the screen goes, so they are not there at the next
    // opening.
    EXPECT_EQ(log, (CallLog { "reset 5" }));
    EXPECT_TRUE(leftForStartPage());
}

TEST_F(Screen, APageThatWroteDataTurnsCancelIntoCloseUntilAnotherTabShows)
{
    openOn(Field::kInfoSettings);
    page(Field::kInfoSettings).askClose(true);
    EXPECT_TRUE(frame.closeMode());
    EXPECT_EQ(frame.closeButton->text(), QStringLiteral("Close"));
    page(Field::kInfoSettings).askClose(false);
    EXPECT_EQ(frame.closeButton->text(), QStringLiteral("Cancel"));
    page(Field::kInfoSettings).askClose(true);
    // The page is unmodified, so leaving it opens no box and the test needs no answers.
    tapTab(Field::kDoorSettings);
    EXPECT_FALSE(frame.closeMode());
    EXPECT_EQ(frame.closeButton->text(), QStringLiteral("Cancel"));
}

// Close on a page that wrote data: whether the page is modified, the answer to "Save changes
// before closing?", whether it saves, and what follows.
struct CloseRow {
    const char* name;
    bool modified;
    int answer;
    bool saves;
    // Whether the question is expected; when it is not, the row's answer goes unused.
    bool asked;
    CallLog calls;
    // Whether the screen returns to the start page.
    bool leaves;
};

class Closing : public Screen, public testing::WithParamInterface<CloseRow> { };

TEST_P(Closing, ActsOnTheAnswer)
{
    const CloseRow& row = GetParam();
    openOn(Field::kInfoSettings);
    // Has to come after openOn(), because showing a tab puts the button back to Cancel.
    page(Field::kInfoSettings).askClose(true);
    page(Field::kInfoSettings).modified = row.modified;
    page(Field::kInfoSettings).saves = row.saves;
    const Answers answers({ row.answer });
    frame.closeButton->click();
    EXPECT_EQ(answers.texts,
        row.asked ? std::vector<std::string> { "Save changes before closing?" } : std::vector<std::string> {});
    EXPECT_EQ(
        answers.titles, row.asked ? std::vector<std::string> { "Settings modified" } : std::vector<std::string> {});
    EXPECT_EQ(log, row.calls);
    EXPECT_EQ(leftForStartPage(), row.leaves);
    // Tells staying from leaving wrongly: a row that stays must show no page at all, not just a
    // different one.
    EXPECT_EQ(window.shown.empty(), !row.leaves);
}

// Only a refused save keeps the screen open. Here -1 works like No and resets the page, and an
// unmodified page is reset without a question.
INSTANTIATE_TEST_SUITE_P(Answers, Closing,
    testing::Values(CloseRow { "YesSaved", true, MsgBox::Yes, true, true, { "save 2" }, true },
        CloseRow { "YesRefused", true, MsgBox::Yes, false, true, { "save 2" }, false },
        CloseRow { "No", true, MsgBox::No, true, true, { "reset 2" }, true },
        CloseRow { "Escaped", true, -1, true, true, { "reset 2" }, true },
        CloseRow { "Unmodified", false, MsgBox::Yes, true, false, { "reset 2" }, true }),
    [](const testing::TestParamInfo<CloseRow>& row) { return std::string(row.param.name); });

TEST_F(Screen, BackIsHandledByThePageWhichLeavesItsSubPage)
{
    openOn(Field::kLibrarySettings);
    page(Field::kLibrarySettings).askBack(true);
    EXPECT_FALSE(frame.backButton->isHidden());
    EXPECT_TRUE(frame.okButton->isHidden());
    EXPECT_TRUE(frame.closeButton->isHidden());
    // The screen just passes the press on; the page answers with showBack(false), and that brings
    // OK and Cancel back.
    frame.backButton->click();
    EXPECT_EQ(log, (CallLog { "back 3" }));
    EXPECT_TRUE(frame.backButton->isHidden());
    EXPECT_FALSE(frame.okButton->isHidden());
    EXPECT_FALSE(frame.closeButton->isHidden());
    EXPECT_TRUE(window.shown.empty());
}

TEST_F(Screen, ANewlyShownTabResetsTheButtonRow)
{
    openOn(Field::kLibrarySettings);
    page(Field::kLibrarySettings).askBack(true);
    page(Field::kLibrarySettings).askClose(true);
    // Both the back button and the close mode were set by the page left behind, and neither may
    // carry over to the next one.
    frame.open(&window, Field::kGeneralSettings);
    EXPECT_TRUE(frame.backButton->isHidden());
    EXPECT_FALSE(frame.okButton->isHidden());
    EXPECT_EQ(frame.closeButton->text(), QStringLiteral("Cancel"));
}

// Qt can look up children by object name at any depth, so a button inside a page could be taken
// for the screen's own if the two share a name.
TEST(SetupFrameForm, APageButtonNamedLikeTheScreensOwnLeavesTheScreenAlone)
{
    CallLog log;
    Field::SettingsPageFactories factories = SettingsTest::recordingPages(log);
    QPushButton* pageOk = nullptr;
    // Keeps a pointer to the page's button, as a lookup by name could find either of the two.
    factories[Field::kLibrarySettings] = [&](QWidget* parent) {
        auto* page = new RecordingPage(Field::kLibrarySettings, log, parent);
        pageOk = new QPushButton(page);
        pageOk->setObjectName(QStringLiteral("okButton"));
        return page;
    };
    SetupFrame frame(nullptr, factories);
    RecordingWindow window;
    window.pushPage(kStartPage);
    frame.open(&window, Field::kLibrarySettings);
    // With edits pending, a press mistaken for the screen's OK would show up as "save 3" in the
    // log.
    static_cast<RecordingPage*>(frame.settingsWidget(Field::kLibrarySettings))->modified = true;
    log.clear();
    ASSERT_TRUE(pageOk);
    pageOk->click();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(window.shown.empty());
}

// Nothing was pushed into the history, so there is no page to show. The edit buttons are still
// updated once.
TEST_F(Screen, WithoutAPageToReturnToTheScreenStays)
{
    frame.open(&window, Field::kDoorSettings);
    frame.closeButton->click();
    EXPECT_TRUE(window.shown.empty());
    EXPECT_EQ(window.editButtonUpdates, 1);
}

} // namespace
