/*
 * Checks how a DrawingFrame takes its display options and line thickness from QSettings, and when
 * its setters write them back. One parameterised test runs the same steps over a table of flags:
 * build a view, store the opposite value, build a second view and compare. The remaining tests use
 * single views to pin down what a setter stores and when a stored thickness comes into force.
 * Views share the one settings store, so both fixtures clear it before and after each test; a
 * leftover key would change what the next new view starts with.
 */
#include <gtest/gtest.h>

#include <QtCore/QSettings>

#include "DrawingSamples.h"
#include "library/FieldKeys.h"

namespace {
namespace display_settings_test {

using namespace FieldDrawing;

using namespace DrawingTest;
using Opt = TqnSD::MsrDisplay2::Options;

struct FlagRow {
    const char* name;
    const char* key;
    // A pointer to member, so one test body can read a different option for each row through
    // options().*row.flag.
    bool Opt::*flag;
    bool fresh; // a new view's value with nothing stored
    // False means a new view keeps its fresh value even though the opposite one is stored.
    bool readsStored; // a stored opposite value takes effect
};

class DisplayFlag : public ::testing::TestWithParam<FlagRow> {
protected:
    void SetUp() override { clearSettings(); }
    void TearDown() override { clearSettings(); }
};

TEST_P(DisplayFlag, FreshDefaultAndStoredValue)
{
    const FlagRow& row = GetParam();
    {
        // The first view has its own scope and is gone before the store changes, so the second one
        // can take its value from the settings alone.
        DrawingFrame fresh;
        EXPECT_EQ(fresh.options().*row.flag, row.fresh);
    }
    // The opposite of the fresh value is stored, since an equal one would not show whether it was
    // read. RawData starts false, true is stored and true is expected; the SelRawPointSeq row also
    // stores true but still expects false.
    QSettings().setValue(QLatin1String(row.key), !row.fresh);
    DrawingFrame stored;
    EXPECT_EQ(stored.options().*row.flag, row.readsStored ? !row.fresh : row.fresh);
}

const FlagRow kFlagRows[] = {
    { "CompensatedContour", "DisplayCompensatedContour", &Opt::displayCompensatedContour, true, true },
    { "ElemPoints", "DisplayElemPoints", &Opt::displayElemPoints, true, true },
    { "OpenElems", "DisplayOpenElems", &Opt::displayOpenElems, true, true },
    { "RawData", "DisplayRawData", &Opt::displayRawData, false, true },
    { "ZLines", "DisplayZLines", &Opt::displayZLines, false, true },
    { "Dimensions", "DisplayDimensions", &Opt::displayDimensions, true, true },
    { "Origin", "DisplayOrigin", &Opt::displayOrigin, true, true },
    { "MchOrigin", "DisplayMchOrigin", &Opt::displayMchOrigin, false, true },
    { "ZeroPlane", "DisplayZeroPlane", &Opt::displayZeroPlane, false, true },
    { "CtProfiles", "DisplayCtProfiles", &Opt::displayCtProfiles, true, true },
    { "Selection", "DisplaySelection", &Opt::displaySelection, false, true },
    { "SelRawPointSeqNeverRead", "DisplaySelRawPointSeq", &Opt::displaySelRawPointSeq, false, false },
    { "IdentifyFirstContour", "DisplayIdentifyFirstContour", &Opt::displayIdentifyFirstContour, true, true },
};

// The row's name becomes part of the test's name, so names in the table must be unique and hold no
// spaces or punctuation, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(
    Keys, DisplayFlag, ::testing::ValuesIn(kFlagRows), [](const auto& row) { return std::string(row.param.name); });

class DisplaySettings : public ::testing::Test {
protected:
    void SetUp() override { clearSettings(); }
    void TearDown() override { clearSettings(); }
};

TEST_F(DisplaySettings, ASetterWritesOnlyAChangeAndOnlyWhenPersisting)
{
    DrawingFrame frame;
    // Raw data is off in a new view with cleared settings, so this call changes nothing and the
    // key must stay absent.
    frame.setDisplayRawData(false);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("DisplayRawData"))) << "same value: no write";
    frame.setDisplayRawData(true);
    EXPECT_TRUE(frame.options().displayRawData);
    EXPECT_TRUE(QSettings().value(QStringLiteral("DisplayRawData")).toBool());
    // The zero plane also starts off, so the next call is a real change; its key is missing
    // because persisting is off, not because the value was the same.
    frame.m_persistSettings = false;
    frame.setDisplayZeroPlane(true);
    EXPECT_TRUE(frame.options().displayZeroPlane);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("DisplayZeroPlane")));
}

TEST_F(DisplaySettings, SetDisplayFlagsWritesEveryKeyAndRereadsTheThickness)
{
    DrawingFrame frame;
    // Stored after the view was built, so the view still answers 1 until setDisplayFlags makes it
    // read the thickness again.
    QSettings().setValue(QStringLiteral("LineThickness"), 4);
    EXPECT_EQ(frame.lineThickness(), 1);
    // Each argument is the opposite of that flag's fresh value in kFlagRows, in the order of the
    // keys below, so a flag left untouched shows up as a mismatch.
    frame.setDisplayFlags(false, false, false, true, true, false, false, true, true, false, true, true, false);
    EXPECT_EQ(frame.lineThickness(), 4);
    QSettings s;
    const char* keys[] = { "DisplayCompensatedContour", "DisplayElemPoints", "DisplayOpenElems", "DisplayRawData",
        "DisplayZLines", "DisplayDimensions", "DisplayOrigin", "DisplayMchOrigin", "DisplayZeroPlane",
        "DisplayCtProfiles", "DisplaySelection", "DisplaySelRawPointSeq", "DisplayIdentifyFirstContour" };
    const bool values[] = { false, false, false, true, true, false, false, true, true, false, true, true, false };
    // The bound has to match the length of both arrays. The presence of a key is asserted first
    // because a missing one reads as false and would pass wherever false is expected.
    for (int i = 0; i < 13; ++i) {
        ASSERT_TRUE(s.contains(QLatin1String(keys[i]))) << keys[i];
        EXPECT_EQ(s.value(QLatin1String(keys[i])).toBool(), values[i]) << keys[i];
    }
    // The setter does take effect in the running view for this flag, although a new view ignores
    // its stored value.
    EXPECT_TRUE(frame.options().displaySelRawPointSeq);
    EXPECT_FALSE(frame.options().displayOpenElems);
}

TEST_F(DisplaySettings, LineThicknessBelowOneGivesOne)
{
    // The thickness is stored before the view is built. 0 and -3 are both raised to 1, while 3
    // passes unchanged.
    for (const auto& [stored, expected] : { std::pair { 0, 1 }, std::pair { -3, 1 }, std::pair { 3, 3 } }) {
        QSettings().setValue(QStringLiteral("LineThickness"), stored);
        DrawingFrame frame;
        EXPECT_EQ(frame.lineThickness(), expected) << stored;
    }
}

TEST_F(DisplaySettings, TheExternalInfoConfigurationFlagIsSetAndReset)
{
    // Resetting first makes the start independent of what ran earlier in the process.
    resetExternalInfoConfigLoaded();
    EXPECT_FALSE(externalInfoConfigLoaded());
    setExternalInfoConfigLoaded(true);
    EXPECT_TRUE(externalInfoConfigLoaded());
    resetExternalInfoConfigLoaded();
    EXPECT_FALSE(externalInfoConfigLoaded());
}

} // namespace display_settings_test
} // namespace
