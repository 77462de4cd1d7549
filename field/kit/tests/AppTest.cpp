/*
 * Exercises the application's handling of exceptions and its quit event, language switching, the
 * deletion of useless pointer-calibration files, the calibration screen's countdown, tab changes
 * that a receiver may refuse, and the prompt dialog. Tests that need a running event loop queue a
 * timer or an event first and then enter the loop, because exec() blocks. The application object,
 * its font, the translators and the environment are shared by the whole process, so tests clear
 * the fields they compare and put back what they changed.
 */
#include "kit/KeypadDlg.h"
#include "kit/LineEdit.h"
#include "kit/PointerCal.h"
#include "kit/PromptDlg.h"
#include "kit/ScreenCalib.h"
#include "kit/TabWidget.h"
#include "kit/TracelonApp.h"

#include "KitTestSupport.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QMouseEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QMainWindow>

#include <filesystem>
#include <stdexcept>

namespace {
namespace app_test {

using namespace Kit;

using KitTest::BoxRecorder;
using TracelonApplication::TracelonApp;

// The cast gives null unless the test program's application object is a TracelonApp.
TracelonApp* app()
{
    return qobject_cast<TracelonApp*>(QCoreApplication::instance());
}

// The full message is kFirst, an optional paragraph about the exception, then kRest; the tests put
// it together the same way.
const QString kFirst = QStringLiteral("Tracelon has experienced an unexpected error.");
const QString kRest = QStringLiteral("If the problem persists please contact your dealer and supply the information "
                                     "above.\n\nWe are sorry for any inconvenience.");

// Runs the real event loop with one throwing handler; returns the exit code.
// A loop that the barrier fails to end is ended after 5 seconds, with a code no test expects.
// The guard dies with the loop: left pending, it would end a later test's dialog instead.
int execGuarded()
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    return QCoreApplication::exec();
}

// A zero timer fires once exec() is running, so the exception leaves an event handler, where the
// barrier can catch it, and not the test body, where it would fail the test.
template <typename Throw> int runThrowing(Throw thrower)
{
    QTimer::singleShot(0, qApp, thrower);
    return execGuarded();
}

TEST(TracelonApp, RuntimeErrorEndsTheLoopWithItsText)
{
    ASSERT_NE(app(), nullptr);
    // The application object outlives each test, so a text left by an earlier one would otherwise
    // be compared here.
    app()->m_errorText.clear();
    EXPECT_EQ(runThrowing([] { throw std::runtime_error("disk full"); }), 1);
    EXPECT_EQ(
        app()->m_errorText, kFirst + QStringLiteral("\n\nException: disk full\nDetails: runtime_error\n\n") + kRest);
}

TEST(TracelonApp, ThrownIntGivesNoDetails)
{
    app()->m_errorText.clear();
    // An int has no what() text, so the whole paragraph with exception and details is left out and
    // one blank line joins the two fixed parts.
    EXPECT_EQ(runThrowing([] { throw 42; }), 1);
    EXPECT_EQ(app()->m_errorText, kFirst + QStringLiteral("\n\n") + kRest);
}

TEST(TracelonApp, QuitEventEndsWithZero)
{
    app()->m_quitRequested = false;
    // The event waits in the queue until execGuarded() starts the loop; postEvent takes ownership,
    // so nothing here deletes it.
    QCoreApplication::postEvent(app(), new QEvent(static_cast<QEvent::Type>(TracelonApplication::kQuitEventType)));
    EXPECT_EQ(execGuarded(), 0);
    EXPECT_TRUE(app()->m_quitRequested);
}

// A class's own tr() texts are looked up under its qualified name, so the language files name
// the message box's context with its namespace.
TEST(InstallLanguage, MessageBoxButtonsAreFoundUnderTheQualifiedClassName)
{
    KitTest::PanelReset reset;
    QTranslator translator;
    QCoreApplication::installTranslator(&translator);
    ASSERT_TRUE(TracelonApplication::installLanguage(translator, QStringLiteral("Greek")));
    EXPECT_EQ(MsgBox::tr("Ok"), QStringLiteral("Εντάξει"));
    EXPECT_TRUE(TracelonApplication::installLanguage(translator, QStringLiteral("English")));
    QCoreApplication::removeTranslator(&translator);
}

TEST(InstallLanguage, GreekGermanMissingAndEnglish)
{
    KitTest::PanelReset reset;
    BoxRecorder recorder;
    QTranslator translator;
    // The translator is installed while still empty; installLanguage later fills or empties this
    // same object, and lookups follow without installing it again.
    QCoreApplication::installTranslator(&translator);
    EXPECT_TRUE(TracelonApplication::installLanguage(translator, QStringLiteral("Greek")));
    EXPECT_EQ(TracelonApplication::keyboardAlphabet, 1);
    EXPECT_FALSE(translator.isEmpty());
    EXPECT_EQ(QCoreApplication::translate("KeyboardDlgClass", "Done"), QStringLiteral("Τέλος"));
    EXPECT_TRUE(recorder.boxes.empty());

    EXPECT_TRUE(TracelonApplication::installLanguage(translator, QStringLiteral("Russian")));
    EXPECT_EQ(TracelonApplication::keyboardAlphabet, 2);

    // German cannot be loaded, which must leave a complete English state: the alphabet drops from
    // Russian's 2 to 0, the Russian texts are gone from the translator and the font is Arial 16.
    // One box names the language that was asked for.
    EXPECT_FALSE(TracelonApplication::installLanguage(translator, QStringLiteral("German")));
    EXPECT_EQ(TracelonApplication::keyboardAlphabet, 0);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].title, QStringLiteral("No Language"));
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Cannot load language 'German', using English instead."));
    EXPECT_EQ(recorder.boxes[0].buttons, QStringList { QStringLiteral("Ok") });
    EXPECT_TRUE(translator.isEmpty());
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(QApplication::font().pointSize(), 16);

    // English needs no texts in the translator, so an empty one counts as success here, whereas
    // after German the same emptiness came with false.
    EXPECT_TRUE(TracelonApplication::installLanguage(translator, QStringLiteral("English")));
    EXPECT_TRUE(translator.isEmpty());
    QCoreApplication::removeTranslator(&translator);
}

TEST(InstallLanguage, AsianNames)
{
    // Both lookups are case-sensitive: "Chinese (Taiwanese)" matches and "chinese" does not. The
    // font check needs a Liberation font on the machine that runs the test.
    EXPECT_TRUE(TracelonApplication::isAsianLanguage(QStringLiteral("Chinese (Taiwanese)")));
    EXPECT_TRUE(TracelonApplication::isAsianLanguage(QStringLiteral("Japanese")));
    EXPECT_FALSE(TracelonApplication::isAsianLanguage(QStringLiteral("chinese")));
    EXPECT_TRUE(TracelonApplication::fontFamilyAvailable(QStringLiteral("Liberation")));
    EXPECT_FALSE(TracelonApplication::fontFamilyAvailable(QStringLiteral("liberation")));
}

// The check on temporary files; the environment variable always names the file under test.
class PointerCalFile : public testing::Test {
protected:
    // check() overwrites the variable for the whole process, so its old value is kept here and put
    // back in TearDown.
    void SetUp() override { m_saved = qgetenv("POINTERCAL_FILE"); }
    void TearDown() override { qputenv("POINTERCAL_FILE", m_saved); }
    std::filesystem::path file(const char* name, const std::string& content)
    {
        const std::filesystem::path path = m_dir.path() / name;
        TqnTest::writeFileBytes(path, content.data(), content.size());
        return path;
    }
    // The variable must be set before the call, which takes no path. It returns nothing either, so
    // the tests judge by whether the file still exists.
    void check(const std::filesystem::path& path)
    {
        qputenv("POINTERCAL_FILE", QByteArray::fromStdString(path.string()));
        ScreenCalib::checkPointerCal();
    }
    TqnTest::TempDir m_dir;
    QByteArray m_saved;
};

// "1 0 0 0 1 0 0" has seven integers and the last is 0, so the file goes; with 5 in the last place
// it stays. Three numbers, no content, or a word in the last place do not make a calibration, and
// such files are kept as well.
TEST_F(PointerCalFile, OnlySevenIntegersWithDivisorZeroAreDeleted)
{
    const auto zero = file("zero", "1 0 0 0 1 0 0\n");
    const auto five = file("five", "65536 0 0 0 65536 0 5\n");
    const auto three = file("three", "1 2 3\n");
    const auto empty = file("empty", "");
    const auto words = file("words", "1 0 0 0 1 0 zero\n");
    check(zero);
    EXPECT_FALSE(std::filesystem::exists(zero));
    for (const auto& kept : { five, three, empty, words }) {
        check(kept);
        EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
    }
    // An absent file has a result of its own, which only the direct call to checkFile can show.
    EXPECT_EQ(PointerCal::checkFile(QString::fromStdString((m_dir.path() / "absent").string())),
        PointerCal::CheckResult::Missing);
}

// The link's target holds the very content that gets a plain file deleted, so both surviving shows
// that the check neither removes the link nor follows it.
TEST_F(PointerCalFile, LinksAndFoldersAreLeftAlone)
{
    const auto target = file("target", "1 0 0 0 1 0 0\n");
    const auto link = m_dir.path() / "link";
    std::filesystem::create_symlink(target, link);
    check(link);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::exists(target));
    const auto folder = m_dir.path() / "folder";
    std::filesystem::create_directory(folder);
    check(folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The 13 characters alone would mean deletion; 5000 blanks make 5013 bytes, and the size alone
    // turns the answer into NotCalibration.
    const std::string big = "1 0 0 0 1 0 0" + std::string(5000, ' ');
    const auto large = file("large", big);
    EXPECT_EQ(PointerCal::checkFile(QString::fromStdString(large.string())), PointerCal::CheckResult::NotCalibration);
    EXPECT_TRUE(std::filesystem::exists(large));
}

// The name becomes the last part of the test's name, where GoogleTest accepts only letters, digits
// and underscores.
struct ParseRow {
    const char* name;
    const char* text;
    bool valid;
};

class PointerCalParse : public testing::TestWithParam<ParseRow> { };

TEST_P(PointerCalParse, Parse)
{
    EXPECT_EQ(PointerCal::parse(QByteArray(GetParam().text)).has_value(), GetParam().valid);
}

// Exactly seven decimal integers pass, signs and outer blanks included. In the refused rows with
// seven tokens the last one is at fault: 99999999999 exceeds the 32-bit limit of 2147483647, 0x0
// is not decimal, and a sign needs digits after it.
INSTANTIATE_TEST_SUITE_P(Table, PointerCalParse,
    testing::Values(ParseRow { "Tslib", "-67 33380 -3244284 -21819 -95 82181372 65536\n", true },
        ParseRow { "SignsAndTabs", "+1\t-2 3 4 5 6 7", true }, ParseRow { "Eight", "1 2 3 4 5 6 7 8", false },
        ParseRow { "Six", "1 2 3 4 5 6", false }, ParseRow { "Overflow", "1 2 3 4 5 6 99999999999", false },
        ParseRow { "Hex", "1 2 3 4 5 6 0x0", false }, ParseRow { "LoneSign", "1 2 3 4 5 6 -", false },
        ParseRow { "OuterBlanks", "  1 2 3 4 5 6 7 \n\n", true }),
    [](const testing::TestParamInfo<ParseRow>& rowInfo) { return std::string(rowInfo.param.name); });

// Calling countDown() directly stands for the passing seconds, so the test need not wait. Five
// ticks take the count from 5 to 0 with the dialog still open; the sixth one rejects it.
TEST(ScreenCalib, RejectedAfterSixTicks)
{
    ScreenCalib screen(false);
    QSignalSpy rejected(&screen, &QDialog::rejected);
    for (int i = 0; i < 5; ++i)
        screen.countDown();
    EXPECT_EQ(screen.m_secondsLeft, 0);
    EXPECT_EQ(rejected.count(), 0);
    screen.countDown();
    EXPECT_EQ(rejected.count(), 1);
}

TEST(ScreenCalib, FivePressesAccept)
{
    ScreenCalib screen(false);
    QSignalSpy accepted(&screen, &QDialog::accepted);
    screen.show();
    // Four ticks leave 1 second, and the press that follows restores 5; without that, the second
    // round of ticks would reject the dialog. All presses hit the same point, so it is their
    // number that leads to acceptance.
    for (int i = 0; i < 4; ++i) {
        for (int t = 0; t < 4; ++t)
            screen.countDown(); // 4.x seconds pass
        QTest::mouseClick(&screen, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
        EXPECT_EQ(screen.m_secondsLeft, 5);
    }
    EXPECT_EQ(accepted.count(), 0);
    QTest::mouseClick(&screen, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(screen.result(), QDialog::Accepted);
}

// One press on a two-tab widget whose first tab is current. expectedRequests counts what the
// receiver saw, so it is 0 when none is connected.
struct VetoRow {
    const char* name;
    bool connectReceiver;
    bool veto;
    int pressTab; // -1: outside any tab
    int expectedCurrent;
    int expectedRequests;
};

class TabWidgetVeto : public testing::TestWithParam<VetoRow> { };

TEST_P(TabWidgetVeto, Press)
{
    const VetoRow& row = GetParam();
    TabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("One"));
    tabs.addTab(new QWidget, QStringLiteral("Two"));
    tabs.resize(400, 300);
    tabs.show();
    int requests = 0;
    if (row.connectReceiver) {
        // The receiver answers by ignoring the event while the signal is still being emitted. A
        // queued connection would answer after the tab had already changed.
        QObject::connect(&tabs, &TabWidget::tabChangeRequest, [&](QEvent* e) {
            ++requests;
            if (row.veto)
                e->ignore();
        });
    }
    QTabBar* bar = tabs.tabBar();
    // The point for -1 lies 20 pixels right of the last tab, still sent to the bar but inside no
    // tab's rectangle.
    const QPoint at = row.pressTab >= 0 ? bar->tabRect(row.pressTab).center() : QPoint(bar->tabRect(1).right() + 20, 2);
    // The event is built and sent by hand so that its accepted flag can be read afterwards.
    QMouseEvent pressEvent(
        QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &pressEvent);
    EXPECT_EQ(tabs.currentIndex(), row.expectedCurrent);
    EXPECT_EQ(requests, row.expectedRequests);
    // A refused press stays unaccepted, besides leaving the current tab as it was.
    if (row.veto && row.expectedRequests == 1) {
        EXPECT_FALSE(pressEvent.isAccepted());
    }
}

// Tab 0 is current at the start: pressing it changes nothing and therefore asks nothing, even with
// a vetoing receiver. Without a receiver the change to tab 1 goes through.
INSTANTIATE_TEST_SUITE_P(Rows, TabWidgetVeto,
    testing::Values(VetoRow { "NoReceiverChanges", false, false, 1, 1, 0 },
        VetoRow { "AcceptingReceiverChanges", true, false, 1, 1, 1 }, VetoRow { "VetoKeepsTab", true, true, 1, 0, 1 },
        VetoRow { "CurrentTabAsksNothing", true, true, 0, 0, 0 },
        VetoRow { "OutsideTabsAsksNothing", true, true, -1, 0, 0 }),
    [](const testing::TestParamInfo<VetoRow>& rowInfo) { return std::string(rowInfo.param.name); });

TEST(PromptDlg, OpensItsPanelAndTrims)
{
    KitTest::PanelReset reset;
    QMainWindow window;
    setFullScreenGeometry(&window);
    window.show();
    PromptDlg prompt(&window, QStringLiteral("Layer"), QStringLiteral("Name"), 2, QStringLiteral("   "));
    EXPECT_TRUE(prompt.m_keysEnabled);
    EXPECT_EQ(prompt.m_raiseOffset, 100);
    bool padOpened = false;
    QPoint shownAt;
    // exec() blocks, so the checks that need the open dialog run from this timer inside its loop,
    // and the Return key at the end lets exec() return. The captured locals outlive that loop.
    QTimer::singleShot(50, [&] {
        padOpened = KeypadDlg::instance() && KeypadDlg::instance()->isVisible();
        shownAt = window.mapFromGlobal(prompt.pos());
        // Three blanks are trimmed to nothing, and Return still accepts the dialog with an empty
        // text.
        prompt.m_lineEdit->setText(QStringLiteral("   "));
        QTest::keyClick(prompt.m_lineEdit, Qt::Key_Return);
    });
    EXPECT_EQ(prompt.exec(), QDialog::Accepted);
    EXPECT_TRUE(padOpened);
    EXPECT_EQ(prompt.text(), QString());
    // Centred in the 800 x 600 window, then raised by m_raiseOffset: a prompt of 300 x 200 would
    // stand at 250, 100.
    EXPECT_EQ(shownAt, QPoint(qRound((800 - prompt.width()) / 2.0), qRound((600 - prompt.height()) / 2.0) - 100));

    PromptDlg escape(&window, QStringLiteral("T"), QStringLiteral("Q"), 10);
    // The line edit's signal is emitted directly, so this covers its connection to the dialog and
    // not the key handling.
    QTimer::singleShot(50, [&] { emit escape.m_lineEdit->escapeEntered(); });
    EXPECT_EQ(escape.exec(), QDialog::Rejected);
}

} // namespace app_test
} // namespace
