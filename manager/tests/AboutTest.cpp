// The About page on its own: the gesture that opens the dealer calibration, the IP row, and the
// branding of the software supplier named in the manager's settings.

#include "manager/AboutFrame.h"
#include "manager/DefaultSettings.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <string>
#include <vector>

namespace {
namespace about_test {

using Manager::AboutFrame;

// presses holds the object names of the widgets to click, in order; requested and count are what
// the page must report after the last click.
struct GestureRow {
    const char* name;
    std::vector<const char*> presses;
    bool requested;
    int count;
};

class Gesture : public testing::TestWithParam<GestureRow> { };

TEST_P(Gesture, ThreeLogoPressesThenTheAddress)
{
    AboutFrame about;
    for (const char* label : GetParam().presses) {
        // Looked up as a plain QWidget because one of the rows clicks a group box and not a label.
        // The assertion stops a misspelled name before a null target reaches mouseClick().
        QWidget* target = about.findChild<QWidget*>(QString::fromLatin1(label));
        ASSERT_TRUE(target) << label;
        QTest::mouseClick(target, Qt::LeftButton);
    }
    EXPECT_EQ(about.dealerCalibrationRequested(), GetParam().requested);
    EXPECT_EQ(about.pressCount(), GetParam().count);
}

// The gesture is exactly three logo presses followed directly by the address. Any other press sets
// the count back to 0, and so does a fourth logo press followed by the address. Completing it also
// resets the count, which is why the request is kept apart from it. One more logo press withdraws
// the request and starts again at 1. An address press at the beginning does no harm, since the
// count is 0 anyway.
INSTANTIATE_TEST_SUITE_P(Rows, Gesture,
    testing::Values(GestureRow { "Complete", { "logoLabel", "logoLabel", "logoLabel", "urlLabel" }, true, 0 },
        GestureRow { "ThreeLogoPressesOnly", { "logoLabel", "logoLabel", "logoLabel" }, false, 3 },
        GestureRow { "FourLogoPresses", { "logoLabel", "logoLabel", "logoLabel", "logoLabel", "urlLabel" }, false, 0 },
        GestureRow { "InterruptedByAnotherLabel", { "logoLabel", "logoLabel", "versionLabel", "logoLabel", "urlLabel" },
            false, 0 },
        GestureRow {
            "InterruptedByTheGroup", { "logoLabel", "logoLabel", "tracelonGroup", "logoLabel", "urlLabel" }, false, 0 },
        GestureRow { "ALogoPressAfterwardsUndoesIt", { "logoLabel", "logoLabel", "logoLabel", "urlLabel", "logoLabel" },
            false, 1 },
        GestureRow { "AddressFirst", { "urlLabel", "logoLabel", "logoLabel", "logoLabel", "urlLabel" }, true, 0 }),
    [](const testing::TestParamInfo<GestureRow>& row) { return std::string(row.param.name); });

// OK must not clear the request, because whoever handles okClicked still has to read it. Clearing
// is a separate call made afterwards.
TEST(About, OkReportsAndClearingForgetsTheGesture)
{
    AboutFrame about;
    QSignalSpy ok(&about, &AboutFrame::okClicked);
    for (const char* label : { "logoLabel", "logoLabel", "logoLabel", "urlLabel" })
        QTest::mouseClick(about.findChild<QLabel*>(QString::fromLatin1(label)), Qt::LeftButton);
    about.form().okButton->click();
    EXPECT_EQ(ok.count(), 1);
    EXPECT_TRUE(about.dealerCalibrationRequested()) << "the window reads and clears it";
    about.clearGesture();
    EXPECT_FALSE(about.dealerCalibrationRequested());
}

TEST(About, TheIpRowAppearsWithNoHost)
{
    AboutFrame about;
    // isHidden() is used because the page itself is never shown: isVisible() would be false for
    // its labels in either case.
    EXPECT_TRUE(about.form().ipLabel->isHidden());
    EXPECT_TRUE(about.form().ipValLabel->isHidden());
    about.refresh();
    EXPECT_FALSE(about.form().ipLabel->isHidden());
    EXPECT_EQ(about.form().ipValLabel->text(), QStringLiteral("No Host"));
}

struct BrandingRow {
    const char* name;
    const char* supplier; // null: not set
    const char* title;
    bool logo;
};

class Branding : public testing::TestWithParam<BrandingRow> { };

TEST_P(Branding, FollowsTheSupplierSetting)
{
    // Opened with the same names as the manager's own settings, so the value written here is the
    // one the page finds.
    QSettings settings(Manager::settingsOrganisation(), Manager::settingsApplication());
    if (GetParam().supplier)
        settings.setValue(QStringLiteral("SfwSupplier"), QString::fromLatin1(GetParam().supplier));
    else
        settings.remove(QStringLiteral("SfwSupplier"));
    // The setting is written out before the page is built, so that the page sees this row's
    // supplier.
    settings.sync();
    AboutFrame about;
    EXPECT_EQ(about.form().versionTitleLabel->text().toStdString(), GetParam().title);
    EXPECT_EQ(!about.form().logoLabel->pixmap().isNull(), GetParam().logo);
    // The settings outlive the test, so the entry is removed again to keep this row's supplier out
    // of later tests.
    settings.remove(QStringLiteral("SfwSupplier"));
}

// Without a setting the page looks just as it does for the maker. A supplier that has no pictures
// still gets its name into the title, but the logo stays empty instead of showing the maker's.
INSTANTIATE_TEST_SUITE_P(Rows, Branding,
    testing::Values(BrandingRow { "Unset", nullptr, "Dravik Manager Version:", true },
        BrandingRow { "TheMaker", "Dravik", "Dravik Manager Version:", true },
        BrandingRow { "AnotherSupplierWithoutPictures", "Acme", "Acme Manager Version:", false }),
    [](const testing::TestParamInfo<BrandingRow>& row) { return std::string(row.param.name); });

} // namespace about_test
} // namespace
