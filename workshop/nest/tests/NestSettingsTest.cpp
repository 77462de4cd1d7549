// The Nest settings: the fill opacity as stored and as read, and the settings page showing,
// reporting and saving it.

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

#include <gtest/gtest.h>

#include "workshop/nest/NestKeys.h"
#include "workshop/nest/NestSettings.h"

namespace {
namespace nest_settings_test {

using NestingModule::NestingSettingsWidget;

// An empty optional removes the key, which is how a test reaches the built-in default. The setting
// outlives a test, so a test that relies on the starting value has to call this first.
void store(const std::optional<QVariant>& value)
{
    NestingModule::Settings settings;
    if (value)
        settings.setValue(Workshop::Keys::Nest::kItemFillOpacity, *value);
    else
        settings.remove(Workshop::Keys::Nest::kItemFillOpacity);
}

// The slider works in whole percent of the value read, so 0.45 stands at 45.
struct OpacityRow {
    const char* name;
    std::optional<QVariant> stored;
    double read;
    int slider;
};

class StoredOpacity : public ::testing::TestWithParam<OpacityRow> { };

// The range 0 to 1 is applied on reading: 1.7 gives 1.0 and -0.2 gives 0.0. NaN needs care of its
// own, because each ordered comparison with it is false and a plain clamp would let it through.
TEST_P(StoredOpacity, ReadsHeldToTheRangeAndShows)
{
    store(GetParam().stored);
    EXPECT_DOUBLE_EQ(NestingModule::itemFillOpacitySetting(), GetParam().read);
    NestingSettingsWidget page;
    page.load();
    EXPECT_EQ(page.itemFillOpacitySlider()->value(), GetParam().slider);
    EXPECT_EQ(page.itemFillOpacityValueLabel()->text(), QString::number(GetParam().slider) + QLatin1Char('%'));
    // Showing a stored 1.7 as 100% does not count as an edit by the user.
    EXPECT_FALSE(page.isModified());
}

INSTANTIATE_TEST_SUITE_P(Rows, StoredOpacity,
    ::testing::Values(OpacityRow { "missing", std::nullopt, 0.3, 30 }, OpacityRow { "above", QVariant(1.7), 1.0, 100 },
        OpacityRow { "below", QVariant(-0.2), 0.0, 0 },
        OpacityRow { "notANumber", QVariant(QStringLiteral("x")), 0.0, 0 },
        OpacityRow { "nan", QVariant(std::numeric_limits<double>::quiet_NaN()), 0.0, 0 },
        OpacityRow { "inside", QVariant(0.45), 0.45, 45 }),
    [](const ::testing::TestParamInfo<OpacityRow>& row) { return std::string(row.param.name); });

TEST(NestSettingsPage, SavesTheSliderAndTellsOnce)
{
    // Starts from the default of 30%, so that moving to 45 is a real change.
    store(std::nullopt);
    NestingSettingsWidget page;
    page.load();
    QSignalSpy saved(&page, &NestingSettingsWidget::setttingsChanged);
    page.itemFillOpacitySlider()->setValue(45);
    EXPECT_EQ(page.itemFillOpacityValueLabel()->text(), QStringLiteral("45%"));
    EXPECT_TRUE(page.isModified());
    // Moving alone stores nothing.
    EXPECT_DOUBLE_EQ(NestingModule::itemFillOpacitySetting(), 0.3);
    page.save();
    EXPECT_EQ(saved.count(), 1);
    EXPECT_DOUBLE_EQ(NestingModule::itemFillOpacitySetting(), 0.45);
    // What the next paint uses.
    EXPECT_DOUBLE_EQ(NestingModule::itemFillOpacity(), 0.45);
    // A second page has only the stored value to go by, so it shows that the save reached the
    // settings and not just the first page.
    NestingSettingsWidget again;
    again.load();
    EXPECT_EQ(again.itemFillOpacitySlider()->value(), 45);
    EXPECT_FALSE(again.isModified());
}

// Writing does not limit the value: 3.5 is stored as it is and becomes 1.0 only when read through
// the setting's own function.
TEST(NestSettingsPage, WritesAValueAsGiven)
{
    NestingModule::setItemFillOpacitySetting(3.5);
    EXPECT_DOUBLE_EQ(NestingModule::Settings().value(Workshop::Keys::Nest::kItemFillOpacity).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(NestingModule::itemFillOpacitySetting(), 1.0);
}

// A subgroup is opened below the main group, so its keys cannot collide with those stored directly
// in "Nesting".
TEST(NestSettings, OpensTheGroupAndTheSubgroup)
{
    EXPECT_EQ(NestingModule::Settings().group(), QStringLiteral("Nesting"));
    EXPECT_EQ(NestingModule::Settings(QStringLiteral("SelectSlabDialog")).group(),
        QStringLiteral("Nesting/SelectSlabDialog"));
}

} // namespace nest_settings_test
} // namespace
