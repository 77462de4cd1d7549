/*
 * Compares the style sheets and colours in force after applyTheme with golden texts and fixed
 * values, then steps FlashButton through its ticks. The applied theme is shared by the whole
 * process, so each theme test applies the one it needs before it reads anything. Two of the flash
 * tests call onFlash by hand and do not depend on time; the last one leaves the ticking to the
 * timer.
 */
#include "workshop/core/display/Theme.h"

#include "testsupport/TestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace {
namespace theme_test {

using namespace Workshop;

// Joins the sheets of the button groups into one text, so that a single golden file covers a theme
// and a difference shows under its group's header. The theme stays applied afterwards.
std::string allStyleSheets(const QString& themeName)
{
    applyTheme(themeName);
    std::string text;
    for (int group = 0; group < kButtonStyleGroups; ++group)
        text += "group " + std::to_string(group) + "\n" + moduleButtonStyleSheet(group).toStdString() + "\n";
    return text;
}

TEST(Theme, StandardStyleSheetsMatchGolden)
{
    EXPECT_TRUE(TqnTest::matchesGolden(allStyleSheets(QString()), TqnTest::testData() / "theme_standard.txt"));
}

TEST(Theme, PartnerStyleSheetsMatchGolden)
{
    EXPECT_TRUE(
        TqnTest::matchesGolden(allStyleSheets(QStringLiteral("Morvek")), TqnTest::testData() / "theme_morvek.txt"));
}

// The match is exact, case included: "morvek" gives the standard background and no logo, just as
// an empty name does.
TEST(Theme, OnlyTheExactPartnerNameSelectsIt)
{
    for (const char* name : { "", "morvek", "MORVEK", "Other" }) {
        applyTheme(QString::fromLatin1(name));
        EXPECT_EQ(theme().backgroundColor.name().toStdString(), "#0064a7") << name;
        EXPECT_TRUE(themeLogoPixmap().isNull()) << name;
        EXPECT_TRUE(theme().logoImage.isEmpty()) << name;
    }
    applyTheme(QStringLiteral("Morvek"));
    EXPECT_EQ(theme().backgroundColor.name().toStdString(), "#000000");
    EXPECT_EQ(theme().buttonGroupColors[1], theme().titleColor);
    EXPECT_EQ(theme().hoverBorderColor, theme().accentColor);
    // The theme outlives the test, so the standard one is put back for those that follow.
    applyTheme(QString());
}

TEST(FlashButton, SixTicksEndUnchecked)
{
    QPushButton button;
    button.setCheckable(true);
    FlashButton flash(&button);
    flash.restart();
    EXPECT_TRUE(flash.isFlashing());
    // The first tick checks the button and each later one toggles it, so an even number of ticks
    // ends unchecked.
    const bool expected[] = { true, false, true, false, true, false };
    for (bool state : expected) {
        flash.onFlash();
        EXPECT_EQ(button.isChecked(), state);
    }
    EXPECT_FALSE(flash.isFlashing());
}

TEST(FlashButton, ClickStopsAndRestartBeginsChecked)
{
    QPushButton button;
    button.setCheckable(true);
    FlashButton flash(&button);
    flash.restart();
    flash.onFlash(); // checked
    button.click(); // toggles as usual and stops the flash
    EXPECT_FALSE(flash.isFlashing());
    EXPECT_FALSE(button.isChecked());
    flash.restart();
    // Stops halfway, after two of the six ticks, to show that a restart begins counting again from
    // zero.
    flash.onFlash();
    flash.onFlash();
    flash.restart();
    EXPECT_EQ(flash.ticks(), 0);
    flash.onFlash();
    EXPECT_TRUE(button.isChecked());
}

TEST(FlashButton, TimerDrivesTheTicks)
{
    QPushButton button;
    button.setCheckable(true);
    FlashButton flash(&button);
    flash.restart();
    // The timer fires only while events are processed, so the wait has to pump them itself. Ten
    // seconds is the limit, not the expected time.
    EXPECT_TRUE(TqnTest::waitUntil(
        [&] {
            QCoreApplication::processEvents();
            return !flash.isFlashing();
        },
        std::chrono::seconds(10)));
    EXPECT_EQ(flash.ticks(), FlashButton::kTickLimit);
    EXPECT_FALSE(button.isChecked());
}

} // namespace theme_test
} // namespace
