// The tube popup menu's form and the tube settings page: defaults, the pairs kept exclusive by
// hand, saving only what changed, and the rotation options it applies.

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "measurement/TubeCheckData.h"
#include "modes/tube/TubeSettings.h"

namespace {
namespace tube_settings_test {

using FieldModes::TubePopupMenu;
using FieldModes::TubeSettingsWidget;

// Each button's form pointer is tested along with its name, so swapping two buttons in the form
// fails here even though the count stays at three.
TEST(TubePopupMenu, ThreeCheckableIconButtonsWithoutText)
{
    TubePopupMenu menu;
    EXPECT_EQ(menu.objectName(), QStringLiteral("TubePopupMenuClass"));
    const struct {
        QPushButton* button;
        const char* name;
        int x;
    } rows[] = { { menu.form().tubeCenterLineButton, "tubeCenterLineButton", 0 },
        { menu.form().connectTubeSectionsButton, "connectTubeSectionsButton", 50 },
        { menu.form().extend3dLineButton, "extend3dLineButton", 100 } };
    menu.show();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.button, nullptr);
        // The button keeps its object name although its visible text must be empty, so style
        // sheets and name lookups can still find it.
        EXPECT_EQ(row.button->objectName(), QLatin1String(row.name));
        EXPECT_TRUE(row.button->isCheckable());
        EXPECT_FALSE(row.button->autoDefault());
        EXPECT_TRUE(row.button->text().isEmpty());
        EXPECT_EQ(row.button->iconSize(), QSize(32, 32));
        EXPECT_FALSE(row.button->icon().isNull());
        // Asks for the disabled rendering as well, so an icon that loads but yields nothing for a
        // greyed button is caught.
        EXPECT_FALSE(row.button->icon().pixmap(32, 32, QIcon::Disabled).isNull());
    }
    EXPECT_EQ(TubePopupMenu::entries().size(), 3u);
}

// Clears state that outlives a single page. The page stores its choice in QSettings, and saving
// also sets process-wide rotation options, so TearDown puts the rotation type back to 0. Without
// that, a test that saved clockwise would change the rotations later tests see.
class TubePage : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override
    {
        QSettings().clear();
        TqnSD::setTubeRotationType(0);
    }
};

// With an empty store, load() must choose one button in each pair itself. Filling in these
// defaults does not count as a change, so isModified() stays false.
TEST_F(TubePage, WithoutStoredKeysCounterClockwiseAndRelative)
{
    TubeSettingsWidget page;
    page.load();
    EXPECT_TRUE(page.counterClockwiseRadio->isChecked());
    EXPECT_TRUE(page.relativeRadio->isChecked());
    EXPECT_FALSE(page.clockwiseRadio->isChecked());
    EXPECT_FALSE(page.absoluteRadio->isChecked());
    EXPECT_FALSE(page.isModified());
    EXPECT_EQ(page.rotationGroup->title(), QStringLiteral("Rotation settings"));
    // Qt lets only one auto-exclusive radio button be checked among siblings of one parent. With
    // that turned off, the direction pair and the relative/absolute pair do not depend on Qt's
    // grouping, and the page has to uncheck the partner itself.
    EXPECT_FALSE(page.clockwiseRadio->autoExclusive());
}

TEST_F(TubePage, ClickingACheckedButtonKeepsItAndItsPartnerUnchecked)
{
    TubeSettingsWidget page;
    page.load();
    page.show();
    // A checkable button that is not auto-exclusive toggles off when clicked while checked. The
    // page has to check it again, or the pair would end with neither button set.
    page.counterClockwiseRadio->click();
    EXPECT_TRUE(page.counterClockwiseRadio->isChecked());
    EXPECT_FALSE(page.clockwiseRadio->isChecked());
    page.clockwiseRadio->click();
    EXPECT_TRUE(page.clockwiseRadio->isChecked());
    EXPECT_FALSE(page.counterClockwiseRadio->isChecked());
    page.absoluteRadio->click();
    EXPECT_FALSE(page.relativeRadio->isChecked());
    EXPECT_TRUE(page.isModified());
}

TEST_F(TubePage, SavingWritesOnlyChangesAndAppliesTheRotationOptions)
{
    TubeSettingsWidget page;
    QSignalSpy saved(&page, &TubeSettingsWidget::rotationSettingsSaved);
    page.load();
    // Saving an untouched page still returns true, but it writes no key and sends no signal. The
    // defaults therefore stay implied by the missing keys.
    EXPECT_TRUE(page.save());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("TubeRotationClockwise")));
    EXPECT_EQ(saved.count(), 0);
    // The slots are called directly, without a click having toggled the buttons first, so they
    // must establish the choice on their own.
    page.on_clockwiseRadio_clicked();
    page.on_absoluteRadio_clicked();
    EXPECT_TRUE(page.save());
    EXPECT_TRUE(QSettings().value(QStringLiteral("TubeRotationClockwise")).toBool());
    EXPECT_TRUE(QSettings().value(QStringLiteral("TubeRotationAbsolute")).toBool());
    // Two options changed, yet one save sends one signal.
    EXPECT_EQ(saved.count(), 1);
    EXPECT_TRUE(TqnSD::tubeRotationClockwise());
    EXPECT_TRUE(TqnSD::tubeRotationAbsolute());
    page.load();
    EXPECT_TRUE(page.clockwiseRadio->isChecked());
    EXPECT_FALSE(page.isModified());
}

} // namespace tube_settings_test
} // namespace
