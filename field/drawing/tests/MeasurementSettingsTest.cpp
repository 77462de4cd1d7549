#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include <QtCore/QSettings>
#include <QtCore/QVariant>

#include "drawing/MeasurementSettings.h"
#include "library/FieldKeys.h"

namespace {
namespace measurement_settings_test {

using namespace FieldDrawing;

// Every test starts from settings without the readers' keys and without a hand-over.
class MeasurementSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings s;
        for (const char* key : { Field::Keys::kDefaultInterpolationTolerance, Field::Keys::kMaxArcRad,
                 Field::Keys::kApplyLayerPropertyInMsr, Field::Keys::kLastLayerProperty,
                 Field::Keys::kInfoConfiguration })
            s.remove(QLatin1String(key));
        setExternalInfoConfigLoaded(false);
    }
    void TearDown() override { setExternalInfoConfigLoaded(false); }
    static void store(const char* key, const QVariant& v) { QSettings().setValue(QLatin1String(key), v); }
};

TEST_F(MeasurementSettings, DefaultsWhenNothingIsStored)
{
    EXPECT_DOUBLE_EQ(defaultInterpolationTolerance(), 0.5);
    EXPECT_DOUBLE_EQ(maxArcRadius(), 9999.9);
    EXPECT_TRUE(applyLayerPropertyInMsr());
    EXPECT_TRUE(lastLayerProperty().isEmpty());
    EXPECT_TRUE(infoConfigurationName().isEmpty());
}

TEST_F(MeasurementSettings, WritersStoreAtTheRootAndReadersSeeThemAtOnce)
{
    setDefaultInterpolationTolerance(0.25);
    setMaxArcRadius(0.05);
    setInfoConfigurationName(QStringLiteral("Kitchen.iconf"));
    QSettings s;
    EXPECT_DOUBLE_EQ(s.value(QStringLiteral("DefaultInterpolationTolerance")).toDouble(), 0.25);
    // Stored unchanged; only the reader holds the lower limit.
    EXPECT_DOUBLE_EQ(s.value(QStringLiteral("MaxArcRad")).toDouble(), 0.05);
    EXPECT_EQ(s.value(QStringLiteral("InfoConfiguration")).toString(), QStringLiteral("Kitchen.iconf"));
    EXPECT_DOUBLE_EQ(defaultInterpolationTolerance(), 0.25);
    store(Field::Keys::kApplyLayerPropertyInMsr, false);
    store(Field::Keys::kLastLayerProperty, QStringLiteral("Granite"));
    EXPECT_FALSE(applyLayerPropertyInMsr());
    EXPECT_EQ(lastLayerProperty(), QStringLiteral("Granite"));
}

struct ArcRadiusRow {
    const char* name;
    std::optional<QVariant> stored;
    double expected;
};

class MaxArcRadius : public MeasurementSettings, public ::testing::WithParamInterface<ArcRadiusRow> { };

TEST_P(MaxArcRadius, ReadsWithItsLowerLimit)
{
    if (GetParam().stored)
        store(Field::Keys::kMaxArcRad, *GetParam().stored);
    EXPECT_DOUBLE_EQ(maxArcRadius(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, MaxArcRadius,
    ::testing::Values(ArcRadiusRow { "Absent", std::nullopt, 9999.9 },
        ArcRadiusRow { "BelowTheLimit", QVariant(0.05), 0.1 }, ArcRadiusRow { "AtTheLimit", QVariant(0.1), 0.1 },
        ArcRadiusRow { "Negative", QVariant(-3.0), 0.1 }, ArcRadiusRow { "Ordinary", QVariant(250.0), 250.0 },
        ArcRadiusRow { "TextThatIsNoNumber", QVariant(QStringLiteral("wide")), 9999.9 },
        ArcRadiusRow { "NotFiniteInAHandEditedFile", QVariant(QStringLiteral("nan")), 9999.9 }),
    [](const auto& row) { return std::string(row.param.name); });

struct InfoNameRow {
    const char* name;
    QString stored;
    QString expected;
};

class InfoConfigurationName : public MeasurementSettings, public ::testing::WithParamInterface<InfoNameRow> { };

TEST_P(InfoConfigurationName, DropsOnlyTheExactSuffix)
{
    setInfoConfigurationName(GetParam().stored);
    EXPECT_EQ(infoConfigurationName(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, InfoConfigurationName,
    ::testing::Values(InfoNameRow { "Plain", QStringLiteral("Kitchen"), QStringLiteral("Kitchen") },
        InfoNameRow { "WithSuffix", QStringLiteral("Kitchen.iconf"), QStringLiteral("Kitchen") },
        InfoNameRow { "CapitalSuffixKept", QStringLiteral("Kitchen.ICONF"), QStringLiteral("Kitchen.ICONF") },
        InfoNameRow { "OnlyTheLastSuffix", QStringLiteral("a.iconf.iconf"), QStringLiteral("a.iconf") },
        InfoNameRow { "SuffixAlone", QStringLiteral(".iconf"), QString() },
        InfoNameRow { "SuffixInTheMiddle", QStringLiteral("a.iconf b"), QStringLiteral("a.iconf b") }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MeasurementSettings, AHandOverNamesTheExternalConfigurationWhateverIsStored)
{
    setInfoConfigurationName(QStringLiteral("Kitchen"));
    setExternalInfoConfigLoaded(true);
    EXPECT_EQ(infoConfigurationName(), QStringLiteral("ExternalInfoConfig"));
    setExternalInfoConfigLoaded(false);
    EXPECT_EQ(infoConfigurationName(), QStringLiteral("Kitchen"));
}

} // namespace measurement_settings_test
} // namespace
