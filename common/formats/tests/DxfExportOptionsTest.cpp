// The sketch and measurement DXF option records: presets, loading with
// limits over the current values, and storing.
#include <cmath>
#include <limits>
#include <string>

#include <QtCore/QSettings>

#include <gtest/gtest.h>

#include "formats/MsrDxfExportOptions.h"
#include "formats/SketchDxfOptions.h"
#include "testsupport/TestSupport.h"

namespace {
namespace dxf_export_options_test {

namespace {

using Tqn::MsrDxfExportOptions;
using Tqn::SketchDxfExportOptions;

// Gives a test its own INI file in a temporary directory, so stored options come from the test
// itself and not from the user's settings.
class SettingsFile {
public:
    SettingsFile()
        : settings(QString::fromStdString(dir.file("s.ini").string()), QSettings::IniFormat)
    {
    }
    // Must stay declared before settings: members are built in this order, and the settings path
    // is taken from dir. On destruction the order turns round, so QSettings can still write
    // pending values while dir exists.
    TqnTest::TempDir dir;
    QSettings settings;
};

TEST(SketchDxfExportOptions, Presets)
{
    const SketchDxfExportOptions d;
    EXPECT_FALSE(d.simplified);
    // Joined into one check, so a failure says that some flag is off but not which one.
    EXPECT_TRUE(d.reverseExtrusion && d.crlf && d.dimensions && d.text && d.drawings);
    EXPECT_EQ(d.decimals, 8);
    EXPECT_EQ(d.lineIndent, 1);
    EXPECT_EQ(d.groupCodeWidth, 1);
    EXPECT_DOUBLE_EQ(d.textSize, 30.0);
    EXPECT_EQ(d.entityFormat, 0);
    EXPECT_EQ(d.layerMode, 0);
    EXPECT_EQ(d.forcedLayerName, QStringLiteral("0"));
    EXPECT_EQ(d.contourLayerName, QStringLiteral("0"));
    EXPECT_EQ(d.originMode, 1);
    EXPECT_TRUE(d.noProfileLayerName.isEmpty());
    // Both factory functions must agree with a default-constructed record. A changed member
    // default therefore has to show up in all three.
    EXPECT_EQ(SketchDxfExportOptions::plainDefaults(), d);
    EXPECT_EQ(SketchDxfExportOptions::defaults(), d);

    // This preset empties the forced layer name but leaves the contour layer name at "0", and it
    // is the one preset here with a name for noProfileLayerName.
    const SketchDxfExportOptions don = SketchDxfExportOptions::donatoniDefaults();
    EXPECT_EQ(don.decimals, 12);
    EXPECT_EQ(don.lineIndent, 0);
    EXPECT_EQ(don.groupCodeWidth, 3);
    EXPECT_FALSE(don.dimensions);
    EXPECT_TRUE(don.text);
    EXPECT_FALSE(don.drawings);
    EXPECT_EQ(don.layerMode, 6);
    EXPECT_TRUE(don.forcedLayerName.isEmpty());
    EXPECT_EQ(don.contourLayerName, QStringLiteral("0"));
    EXPECT_EQ(don.noProfileLayerName, QStringLiteral("No_profile"));

    const SketchDxfExportOptions mor = SketchDxfExportOptions::morvekDefaults();
    EXPECT_EQ(mor.decimals, 14);
    EXPECT_EQ(mor.lineIndent, 0);
    EXPECT_EQ(mor.groupCodeWidth, 3);
    // The negated "or" demands that all three are off.
    EXPECT_FALSE(mor.dimensions || mor.text || mor.drawings);
    EXPECT_EQ(mor.layerMode, 0);
    EXPECT_EQ(mor.forcedLayerName, QStringLiteral("0"));
    EXPECT_TRUE(mor.noProfileLayerName.isEmpty());
}

TEST(SketchDxfExportOptions, EmptyGroupKeepsThePreset)
{
    SettingsFile f;
    // load falls back to the value already in the record when a key is missing, not to a fixed
    // default. A fallback to the plain defaults would pass for the first preset and fail for the
    // other two.
    for (const SketchDxfExportOptions& preset : { SketchDxfExportOptions(), SketchDxfExportOptions::donatoniDefaults(),
             SketchDxfExportOptions::morvekDefaults() }) {
        SketchDxfExportOptions o = preset;
        o.load(f.settings);
        EXPECT_EQ(o, preset);
    }
}

// One stored key and the four numbers expected after load. Three of them stay at their defaults,
// so a key read into the wrong field is noticed too.
struct LimitRow {
    const char* name;
    const char* key;
    // A QVariant lets a row store a whole number, a fraction or a text that is no number.
    QVariant stored;
    int decimals, indent, width;
    double textSize;
};

std::ostream& operator<<(std::ostream& os, const LimitRow& r)
{
    return os << r.name;
}

class SketchDxfOptionLimits : public ::testing::TestWithParam<LimitRow> { };

TEST_P(SketchDxfOptionLimits, LoadKeepsTheLimits)
{
    const LimitRow& row = GetParam();
    SettingsFile f;
    f.settings.setValue(row.key, row.stored);
    SketchDxfExportOptions o;
    o.load(f.settings);
    EXPECT_EQ(o.decimals, row.decimals);
    EXPECT_EQ(o.lineIndent, row.indent);
    EXPECT_EQ(o.groupCodeWidth, row.width);
    EXPECT_DOUBLE_EQ(o.textSize, row.textSize);
}

// Decimals are held to 0 to 16, so 20 becomes 16 and -3 becomes 0. The width is at least 1 and the
// indent at least 0. A text that is no number keeps the current 8. For the text size a negative
// value and a NaN both become 0, but infinity keeps the current 30.
const LimitRow kLimitRows[] = {
    { "Decimals20", "ExpDxfSketchDecimals", 20, 16, 1, 1, 30.0 },
    { "DecimalsMinus3", "ExpDxfSketchDecimals", -3, 0, 1, 1, 30.0 },
    { "DecimalsText", "ExpDxfSketchDecimals", "many", 8, 1, 1, 30.0 },
    { "WidthZero", "ExpDxfSketchGroupCodeWidth", 0, 8, 1, 1, 30.0 },
    { "WidthFive", "ExpDxfSketchGroupCodeWidth", 5, 8, 1, 5, 30.0 },
    { "IndentMinus1", "ExpDxfSketchLineIndent", -1, 8, 0, 1, 30.0 },
    { "TextSizeZero", "ExpDxfSketchTextSize", 0.0, 8, 1, 1, 0.0 },
    { "TextSizeNegative", "ExpDxfSketchTextSize", -4.5, 8, 1, 1, 0.0 },
    { "TextSizeNaN", "ExpDxfSketchTextSize", "nan", 8, 1, 1, 0.0 },
    { "TextSizeInfinite", "ExpDxfSketchTextSize", "inf", 8, 1, 1, 30.0 },
    { "TextSizeSet", "ExpDxfSketchTextSize", 2.5, 8, 1, 1, 2.5 },
};

INSTANTIATE_TEST_SUITE_P(Rows, SketchDxfOptionLimits, ::testing::ValuesIn(kLimitRows),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SketchDxfExportOptions, StoreAndLoadRoundTrip)
{
    SettingsFile f;
    // The fourteen fields set below all differ from their defaults, so one that store or load
    // leaves out shows up in the final comparison.
    SketchDxfExportOptions o;
    o.simplified = true;
    o.reverseExtrusion = false;
    o.crlf = false;
    o.decimals = 3;
    o.lineIndent = 2;
    o.groupCodeWidth = 4;
    o.textSize = 12.25;
    o.dimensions = false;
    o.text = false;
    o.drawings = false;
    o.entityFormat = 1;
    o.layerMode = 13;
    // The letter outside ASCII checks that names survive the encoding of the INI file.
    o.forcedLayerName = QStringLiteral("Forced \u00e4");
    o.contourLayerName = QStringLiteral("Joined");
    o.store(f.settings);
    f.settings.sync();
    // One key for each field set above. A new stored field changes this count, and the sum in the
    // last test of the file.
    EXPECT_EQ(f.settings.allKeys().size(), 14);

    // Read back over the Donatoni preset: the fields not stored keep it.
    QSettings again(f.settings.fileName(), QSettings::IniFormat);
    SketchDxfExportOptions back = SketchDxfExportOptions::donatoniDefaults();
    back.load(again);
    SketchDxfExportOptions expected = o;
    // The name comes from the preset that was loaded over. In o it is empty, so comparing with o
    // itself would fail.
    expected.noProfileLayerName = QStringLiteral("No_profile");
    EXPECT_EQ(back, expected);
}

TEST(SketchDxfExportOptions, TextSizeComparesBitForBit)
{
    SketchDxfExportOptions a;
    SketchDxfExportOptions b;
    a.textSize = 12.25;
    b.textSize = 12.25;
    EXPECT_TRUE(a == b);
    // The very next double above 12.25 already counts as different: the comparison has no
    // tolerance.
    b.textSize = std::nextafter(12.25, 13.0);
    EXPECT_FALSE(a == b);
    // A NaN never comes from load; set by hand it compares equal, as it always has.
    b.textSize = std::numeric_limits<double>::quiet_NaN();
    // A plain == on the two doubles gives false here, so replacing the operator by a defaulted
    // comparison breaks this line.
    EXPECT_TRUE(a == b);
}

TEST(MsrDxfExportOptions, DefaultsLoadAndStore)
{
    SettingsFile f;
    MsrDxfExportOptions o;
    EXPECT_FALSE(o.loadedFlagA);
    // Loading from an empty file still sets both flags: they tell that load ran, not that it found
    // anything.
    o.load(f.settings);
    EXPECT_TRUE(o.loadedFlagA && o.loadedFlagB);
    EXPECT_TRUE(o.contours && o.linesAndArcs && o.reverseExtrusion && o.crlf);
    EXPECT_FALSE(o.experimental || o.rawLines || o.polylines3D);
    EXPECT_EQ(o.decimals, 8);
    EXPECT_EQ(o.sketch, SketchDxfExportOptions::plainDefaults());

    o.experimental = true;
    o.zLines = true;
    o.decimals = 30; // stored as given, clamped on load
    o.lineIndent = -2;
    o.groupCodeWidth = 0;
    o.sketch.decimals = 5;
    o.store(f.settings);
    f.settings.sync();
    // The sum holds only if the record's own 17 keys and the 14 of the nested sketch options have
    // no name in common, since a shared key would be counted once.
    EXPECT_EQ(f.settings.allKeys().size(), 17 + 14);
    MsrDxfExportOptions back;
    back.load(f.settings);
    EXPECT_TRUE(back.experimental && back.zLines);
    // The limits match those of the sketch options: 30 becomes 16, the indent -2 becomes 0 and the
    // width 0 becomes 1.
    EXPECT_EQ(back.decimals, 16);
    EXPECT_EQ(back.lineIndent, 0);
    EXPECT_EQ(back.groupCodeWidth, 1);
    // The nested 5 next to the outer 16 shows that the two decimals are kept under separate keys.
    EXPECT_EQ(back.sketch.decimals, 5);
}

} // namespace

} // namespace dxf_export_options_test
} // namespace
