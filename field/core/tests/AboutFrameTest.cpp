/*
 * Drives an AboutFrame with simulated clicks and checks its hidden unlock sequence, its text lines
 * and its lock. Tests that need a window build a PageWindow, which holds the frame as its central
 * widget and records the pages the frame asks for. The sequence tests send a string of tap letters
 * through tap(), press OK, and then compare the unlocked flag, the Exit button and the recorded
 * pages. The text test also swaps the application's translator, so it needs the event queue to run
 * before it reads the labels.
 */
#include "core/AboutFrame.h"
#include "core/FieldWindow.h"
#include "core/PageId.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QTranslator>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>

#include <string>
#include <vector>

namespace {
namespace about_frame_test {

using FieldCore::AboutFrame;

class PageWindow : public QMainWindow, public FieldCore::FieldWindow {
public:
    PageWindow()
    {
        // The window owns the frame as its child, so the raw pointer stays valid as long as the
        // window and needs no delete.
        m_about = new AboutFrame(this);
        setCentralWidget(m_about);
    }
    void showPage(int page, bool) override { m_shown.push_back(page); }
    int currentPage() const override { return m_shown.empty() ? FieldCore::kAboutPage : m_shown.back(); }
    void onModelChanged() override { }
    void updateEditButtons() override { }

    AboutFrame* m_about;
    std::vector<int> m_shown;
};

// Taps by the label they land on: L the logo, U the web-address line, I the address line,
// V the version line.
void tap(AboutFrame& frame, char which)
{
    const FieldCore::AboutFrameForm& f = frame.form();
    QLabel* label = which == 'L' ? f.logoLabel : which == 'U' ? f.urlLabel : which == 'I' ? f.ipLabel : f.versionLabel;
    // No position is given, so the click lands in the middle of the label.
    QTest::mouseClick(label, Qt::LeftButton);
}

struct TapRow {
    const char* name;
    const char* taps;
    bool unlocks;
};

class AboutTaps : public testing::TestWithParam<TapRow> { };

// LLLU unlocks because exactly three logo taps come before the address tap. LLLLU is one tap too
// many, and LLVLLLU passes because V restarts the count and three fresh taps follow it.
TEST_P(AboutTaps, OnlyExactlyTheLogoCountThenTheAddressUnlocks)
{
    PageWindow window;
    for (const char* t = GetParam().taps; *t; ++t)
        tap(*window.m_about, *t);
    EXPECT_EQ(window.m_about->unlocked(), GetParam().unlocks);
    QPushButton* ok = window.m_about->form().okButton;
    ok->click();
    if (GetParam().unlocks) {
        // The first OK brings Exit out and stays; the second goes to the start page.
        EXPECT_FALSE(window.m_about->form().exitButton->isHidden());
        EXPECT_TRUE(window.m_shown.empty());
        ok->click();
    }
    else {
        EXPECT_TRUE(window.m_about->form().exitButton->isHidden());
    }
    // Both branches must end with a single request, so a page asked for twice fails here too.
    EXPECT_EQ(window.m_shown, std::vector<int> { FieldCore::kSplashPage });
}

INSTANTIATE_TEST_SUITE_P(Sequences, AboutTaps,
    testing::Values(TapRow { "TwoLogoTaps", "LLU", false }, TapRow { "ThreeLogoTaps", "LLLU", true },
        TapRow { "FourLogoTaps", "LLLLU", false }, TapRow { "AnotherLineInBetween", "LLILU", false },
        TapRow { "AnotherLineRestartsTheCount", "LLVLLLU", true }, TapRow { "AddressFirst", "ULLL", false },
        TapRow { "NoTaps", "", false }),
    [](const testing::TestParamInfo<TapRow>& row) { return std::string(row.param.name); });

TEST(About, LinesShowVersionSerialAndNoHostAndSurviveALanguageChange)
{
    PageWindow window;
    AboutFrame& about = *window.m_about;
    const FieldCore::AboutFrameForm& f = about.form();
    // The window is never shown, so isVisible() would be false for every widget; isHidden() reads
    // the button's own flag.
    EXPECT_TRUE(f.exitButton->isHidden());
    EXPECT_EQ(f.versionLabel->text(), QStringLiteral("Tracelon %1"));
    about.setVersion(QStringLiteral("4.2.4-3 (2021-04-14)"));
    about.setSerialNr(QStringLiteral("AR-1234"));
    about.refreshIpAddress();
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    EXPECT_EQ(f.versionLabel->text(), program + QStringLiteral(" Version: 4.2.4-3 (2021-04-14)"));
    EXPECT_EQ(f.serialNrLabel->text(), QStringLiteral("Serial Nr: AR-1234"));
    EXPECT_EQ(f.ipLabel->text(), QStringLiteral("IP Address = No Host"));

    QTranslator greek;
    ASSERT_TRUE(greek.load(QStringLiteral(":/lang/Greek")));
    QCoreApplication::installTranslator(&greek);
    // The application posts the language change to its top-level widgets, so the labels keep their
    // old text until the queue has run.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.versionLabel->text(), program + QStringLiteral(" Έκδοση: 4.2.4-3 (2021-04-14)"));
    EXPECT_EQ(f.serialNrLabel->text(), QStringLiteral("Αριθμός σειράς: AR-1234"));
    EXPECT_EQ(f.ipLabel->text(), QStringLiteral("Διεύθυνση IP = Χωρίς κεντρικό υπολογιστή"));
    EXPECT_EQ(f.okButton->text(), QStringLiteral("Εντάξει"));
    QCoreApplication::removeTranslator(&greek);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.okButton->text(), QStringLiteral("Ok"));
}

TEST(About, LockHidesExitAgainAndForgetsTheSequence)
{
    PageWindow window;
    AboutFrame& about = *window.m_about;
    for (char t : std::string("LLLU"))
        tap(about, t);
    about.form().okButton->click();
    // Without a visible Exit button here, the hidden check after lock() would pass without proving
    // anything.
    ASSERT_FALSE(about.form().exitButton->isHidden());
    about.lock();
    EXPECT_TRUE(about.form().exitButton->isHidden());
    EXPECT_FALSE(about.unlocked());
}

// The frame has no window around it, so there is no page target when OK is pressed; the click must
// pass quietly and leave Exit hidden.
TEST(About, OkOutsideTheWindowDoesNothing)
{
    AboutFrame about;
    about.form().okButton->click();
    EXPECT_TRUE(about.form().exitButton->isHidden());
}

} // namespace about_frame_test
} // namespace
