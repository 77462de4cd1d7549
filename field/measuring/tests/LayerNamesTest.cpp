// The names new layers get: the unique name of a stem among the measurement's layers, and the
// stem taken back from the last layer's name.

#include "measuring/LayerNames.h"

#include "kit/Utf16.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace layer_names_test {

// Checks the naming functions against small models that hold nothing but named layers.
// withLayers() adds the layers in the order given, which matters because the stem is taken from
// the last one. uniqueLayerName() gets its base as an argument, whereas updateLayerBaseName() and
// nextLayerName() work on a stem kept outside the model, so tests that use the stem set it first.
std::unique_ptr<TqnSD::MsrDataModel> withLayers(const std::vector<QString>& names)
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false);
    for (const QString& name : names)
        (void)model->layers().addLayer(Kit::utf16Of(name));
    return model;
}

struct UniqueRow {
    const char* name;
    std::vector<QString> layers;
    QString base;
    QString expected;
};

class UniqueLayerName : public ::testing::TestWithParam<UniqueRow> { };

TEST_P(UniqueLayerName, NumbersTheBaseAfterTheLayersThatStartWithIt)
{
    const auto model = withLayers(GetParam().layers);
    EXPECT_EQ(FieldMeasuring::uniqueLayerName(*model, GetParam().base), GetParam().expected);
}

// The bare base counts as number 1, so Wall is followed by Wall2. Otherwise the highest number
// decides and gaps stay open: Wall7 and Wall2 give Wall8, not Wall3. Text that is no number counts
// like the bare base, as Wallpaper shows, and a negative number moves away from zero, from Wall-3
// to Wall-4.
INSTANTIATE_TEST_SUITE_P(LayerNames, UniqueLayerName,
    ::testing::Values(UniqueRow { "no_layers", {}, "Wall", "Wall" },
        UniqueRow { "base_taken", { "Wall" }, "Wall", "Wall2" },
        UniqueRow { "base_and_two_taken", { "Wall", "Wall2" }, "Wall", "Wall3" },
        UniqueRow { "numbers_beyond_a_gap", { "Wall7", "Wall2" }, "Wall", "Wall8" },
        UniqueRow { "no_layer_starts_with_it", { "Floor", "Ceiling" }, "Wall", "Wall" },
        UniqueRow { "prefix_is_case_sensitive", { "Wall", "wall5" }, "Wall", "Wall2" },
        UniqueRow { "name_trimmed_first", { "  Wall4 " }, "Wall", "Wall5" },
        UniqueRow { "negative_below_zero", { "Wall-3" }, "Wall", "Wall-4" },
        UniqueRow { "text_after_the_base_is_not_a_number", { "Wallpaper" }, "Wall", "Wall2" },
        UniqueRow { "empty_base_after_0", { "0" }, "", "1" },
        UniqueRow { "empty_base_after_0_and_1", { "0", "1" }, "", "2" },
        UniqueRow { "unnamed_layers_only", { "", "" }, "Wall", "Wall" }),
    [](const auto& row) { return std::string(row.param.name); });

struct StemRow {
    const char* name;
    std::vector<QString> layers;
    QString expected;
};

class UpdateLayerBaseName : public ::testing::TestWithParam<StemRow> { };

TEST_P(UpdateLayerBaseName, TakesTheLastNameWithoutItsTrailingDigits)
{
    // The stem outlives a single test, so a known value goes in first; a row would otherwise pass
    // on what an earlier one left behind.
    FieldMeasuring::setLayerBaseName(QStringLiteral("before"));
    const auto model = withLayers(GetParam().layers);
    FieldMeasuring::updateLayerBaseName(*model);
    EXPECT_EQ(FieldMeasuring::layerBaseName(), GetParam().expected);
}

// Digits are cut from the end only: Wall3 becomes Wall, while 2nd floor1 keeps its leading 2.
// Without layers the stem becomes 0 instead of keeping its previous value.
INSTANTIATE_TEST_SUITE_P(LayerNames, UpdateLayerBaseName,
    ::testing::Values(StemRow { "no_layers", {}, "0" }, StemRow { "numbered", { "Floor", "Wall3" }, "Wall" },
        StemRow { "digits_only", { "12" }, "" }, StemRow { "unnamed", { "" }, "" },
        StemRow { "digits_inside_kept", { "2nd floor1" }, "2nd floor" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LayerNames, NextLayerNameMovesTheStemOn)
{
    FieldMeasuring::setLayerBaseName(QStringLiteral("Wall"));
    const auto model = withLayers({ "Wall", "Wall2" });
    EXPECT_EQ(FieldMeasuring::nextLayerName(*model), QStringLiteral("Wall3"));
    // The stem becomes the complete new name, number included; it is updateLayerBaseName() that
    // cuts digits off.
    EXPECT_EQ(FieldMeasuring::layerBaseName(), QStringLiteral("Wall3"));
}

} // namespace layer_names_test
} // namespace
