#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <limits>

#include "CommandSamples.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace {
namespace command_select_test {

using namespace CommandTest;

using Kind = TqnSD::MsrAbstractPickResult::Kind;

// The middle of the first square's bottom edge, and a place near nothing.
const Ulv::Vec3 kBottomEdge(50, 0, 0);
const Ulv::Vec3 kFarAway(150, 300, 0);

struct ModeRow {
    const char* name;
    int32_t mode;
    Kind kind;
    const char* message;
    Ulv::Vec3 tap = kBottomEdge;
};

class SelectModes : public ::testing::TestWithParam<ModeRow> { };

TEST_P(SelectModes, APickTogglesAndIsEmittedEachTime)
{
    Bench b;
    BeepingSelect select(&b.stack, GetParam().mode, nullptr);
    QSignalSpy picked(&select, &CommandSelect::picked);
    b.stack.startCommand(&select, true);
    EXPECT_TRUE(b.frame.options().displayCompensatedContour);
    EXPECT_TRUE(b.frame.options().displaySelection);
    if (GetParam().message) {
        EXPECT_FALSE(b.panel.isHidden());
        EXPECT_EQ(b.panel.form().promptLabel->text(), QString::fromLatin1(GetParam().message));
    }
    else {
        EXPECT_TRUE(b.panel.isHidden());
    }
    DrawingTest::FrameDriver driver = b.driver();
    driver.click(GetParam().tap);
    ASSERT_EQ(picked.count(), 1);
    ASSERT_EQ(b.selection().contCount(), 1);
    EXPECT_EQ(b.selection().getCont(0).kind(), GetParam().kind);
    EXPECT_EQ(b.selection().getCont(0).layerIndex(), 0);
    driver.click(GetParam().tap);
    EXPECT_EQ(picked.count(), 2) << "picking it again takes it out and still emits";
    EXPECT_EQ(b.selection().contCount(), 0);
    driver.click(GetParam().tap);
    EXPECT_EQ(b.selection().contCount(), 1) << "and a third time it is back";
    EXPECT_EQ(select.beeps, 0);
    driver.click(kFarAway);
    EXPECT_EQ(select.beeps, 1);
    EXPECT_EQ(picked.count(), 3) << "a miss emits nothing";
    EXPECT_EQ(b.selection().contCount(), 1) << "and changes nothing";
}

const ModeRow kModeRows[] = {
    { "RelativePointPicksAnEndAndShowsNoPrompt", CommandSelect::RelativePointMode, Kind::EndPointKind, nullptr,
        { 5, 0, 0 } },
    { "ElementPicksTheEdge", CommandSelect::ElementMode, Kind::ElementKind, "Select elements" },
    { "ContourPicksTheSquare", CommandSelect::ContourMode, Kind::PolyKind, "Select contours" },
    { "LayerPicksTheLayer", CommandSelect::LayerMode, Kind::LayerKind, "Select layers" },
};

INSTANTIATE_TEST_SUITE_P(
    Modes, SelectModes, ::testing::ValuesIn(kModeRows), [](const auto& row) { return std::string(row.param.name); });

struct WinnerRow {
    const char* name;
    bool contourHit;
    double contourDistance;
    bool dimensionHit;
    double dimensionDistance;
    bool dimensionWins;
};

class NearerWins : public ::testing::TestWithParam<WinnerRow> { };

TEST_P(NearerWins, TheDimensionOnlyWhenStrictlyNearer)
{
    const WinnerRow& r = GetParam();
    EXPECT_EQ(CommandSelect::dimensionWins(r.contourHit, r.contourDistance, r.dimensionHit, r.dimensionDistance),
        r.dimensionWins);
}

const WinnerRow kWinnerRows[] = {
    { "OnlyTheContour", true, 10.0, false, 0.0, false },
    { "OnlyTheDimension", false, -1.0, true, 30.0, true },
    { "DimensionNearer", true, 12.0, true, 11.0, true },
    { "ContourNearer", true, 11.0, true, 12.0, false },
    { "TieTakesTheContour", true, 11.0, true, 11.0, false },
    { "SignedContourDistanceCountsByMagnitude", true, -12.0, true, 11.0, true },
    { "NeitherHit", false, -1.0, false, -1.0, false },
};

INSTANTIATE_TEST_SUITE_P(Distances, NearerWins, ::testing::ValuesIn(kWinnerRows),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SelectElement, TakesTheDimensionWhenOnlyItIsWithinReach)
{
    Bench b;
    b.frame.setDisplayDimensions(true);
    BeepingSelect select(&b.stack, CommandSelect::ElementMode, nullptr);
    b.stack.startCommand(&select, true);
    // Far below the contour, on the dimension's text.
    DrawingTest::FrameDriver driver = b.driver();
    const QPoint text = driver.toScreen(Ulv::Vec3(50, -30, 0));
    const QPoint edge = driver.toScreen(kBottomEdge);
    ASSERT_GT(text.y() - edge.y(), CommandSelect::kPickRadius) << "the fixture keeps the two apart";
    driver.click(text);
    ASSERT_EQ(b.selection().dimCount(), 1);
    EXPECT_EQ(b.selection().contCount(), 0);
    EXPECT_EQ(b.selection().getDim(0).dimensionIndex(), 0);
    b.frame.setDisplayDimensions(false);
    driver.click(text);
    EXPECT_EQ(select.beeps, 1) << "hidden dimensions are not picked";
}

// ---------------------------------------------------------------- rubber band

struct BandRow {
    const char* name;
    Ulv::Vec3 from;
    Ulv::Vec3 to;
    bool dimensions;
    std::vector<int32_t> elementIds;
    int32_t dimensionPicks;
};

class RubberBand : public ::testing::TestWithParam<BandRow> { };

TEST_P(RubberBand, EmitsWhatLiesWhollyInside)
{
    Bench b;
    b.frame.setDisplayDimensions(GetParam().dimensions);
    CollectingBase base(&b.stack, true);
    BeepingSelect select(&b.stack, CommandSelect::FreeMode, nullptr);
    b.stack.startBaseCommand(&base);
    b.stack.startCommand(&select, false);
    EXPECT_EQ(QSettings().value(QStringLiteral("LastSelectMode")).toInt(), CommandSelect::FreeMode);
    DrawingTest::FrameDriver driver = b.driver();
    driver.press(driver.toScreen(GetParam().from));
    driver.mouseMove(driver.toScreen(GetParam().to), Qt::LeftButton);
    driver.release(driver.toScreen(GetParam().to));
    std::vector<int32_t> ids;
    int32_t dimensions = 0;
    for (const SeenPick& p : base.picks) {
        if (p.kind == Kind::ElementKind) {
            EXPECT_EQ(p.poly, 0);
            ids.push_back(p.elementId);
        }
        else if (p.kind == Kind::DimensionKind) {
            ++dimensions;
        }
        else {
            ADD_FAILURE() << "pick of kind " << p.kind;
        }
    }
    EXPECT_EQ(ids, GetParam().elementIds);
    EXPECT_EQ(dimensions, GetParam().dimensionPicks);
    EXPECT_EQ(b.selection().dimCount(), GetParam().dimensionPicks);
    EXPECT_EQ(select.beeps, 0);
}

const BandRow kBandRows[] = {
    { "PartOfTheSquareTakesOnlyTheBottomEdge", { -10, -5, 0 }, { 110, 60, 0 }, false, { 1 }, 0 },
    { "TheWholeSquareHighestElementFirst", { -10, -10, 0 }, { 110, 110, 0 }, false, { 4, 3, 2, 1 }, 0 },
    { "DraggedBackwardsTheSame", { 110, 110, 0 }, { -10, -10, 0 }, false, { 4, 3, 2, 1 }, 0 },
    { "TheDimensionWhenShown", { -10, -5, 0 }, { 110, 60, 0 }, true, { 1 }, 1 },
    { "NothingInAnEmptyCorner", { 120, 120, 0 }, { 180, 180, 0 }, true, {}, 0 },
};

INSTANTIATE_TEST_SUITE_P(
    Bands, RubberBand, ::testing::ValuesIn(kBandRows), [](const auto& row) { return std::string(row.param.name); });

TEST(RubberBandSelection, AWholeContourEndsUpSelectedAsItsPoly)
{
    Bench b;
    BeepingSelect select(&b.stack, CommandSelect::FreeMode, nullptr);
    b.stack.startCommand(&select, true);
    DrawingTest::FrameDriver driver = b.driver();
    driver.press(driver.toScreen(Ulv::Vec3(-10, -10, 0)));
    driver.mouseMove(driver.toScreen(Ulv::Vec3(110, 110, 0)), Qt::LeftButton);
    driver.release(driver.toScreen(Ulv::Vec3(110, 110, 0)));
    ASSERT_EQ(b.selection().contCount(), 1);
    EXPECT_EQ(b.selection().getCont(0).kind(), Kind::PolyKind);
    EXPECT_EQ(b.selection().getCont(0).polyIndex(), 0);
}

// A layer or view that holds no finite numbers selects nothing and throws nothing.
TEST(RubberBandSelection, ANonFiniteTransformSelectsNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Ulv::Trf3 broken(nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan);
    for (bool brokenView : { false, true }) {
        Bench b;
        b.frame.setDisplayDimensions(true);
        BeepingSelect select(&b.stack, CommandSelect::FreeMode, nullptr);
        b.stack.startCommand(&select, true);
        DrawingTest::FrameDriver driver = b.driver();
        const QPoint from = driver.toScreen(Ulv::Vec3(-10, -50, 0));
        const QPoint to = driver.toScreen(Ulv::Vec3(260, 110, 0));
        if (brokenView) {
            b.frame.display().options.orientation = broken;
            b.frame.display().updateComposite();
        }
        else {
            b.model->layers()[0].setPlaneTransformation(broken);
        }
        EXPECT_NO_THROW({
            driver.press(from);
            driver.mouseMove(to, Qt::LeftButton);
            driver.release(to);
        });
        EXPECT_EQ(b.selection().contCount(), 0) << brokenView;
        if (brokenView) {
            EXPECT_EQ(b.selection().dimCount(), 0);
            BeepingSelect element(&b.stack, CommandSelect::ElementMode, nullptr);
            b.stack.startCommand(&element, true);
            EXPECT_NO_THROW(driver.click(QPoint(100, 100)));
            EXPECT_EQ(element.beeps, 1);
            b.stack.cancelAll();
        }
    }
}

// ---------------------------------------------------------------- prompt, display, settings

TEST(SelectAll, EmitsTheWholeMeasurementOnceAndEndsAtOnce)
{
    Bench b;
    CollectingBase base(&b.stack, true);
    BeepingSelect select(&b.stack, CommandSelect::AllMode, nullptr);
    b.stack.startBaseCommand(&base);
    b.stack.startCommand(&select, false);
    ASSERT_EQ(base.picks.size(), 1u);
    EXPECT_EQ(base.picks[0].kind, Kind::ModelKind);
    ASSERT_EQ(b.selection().contCount(), 1);
    EXPECT_EQ(b.selection().getCont(0).kind(), Kind::ModelKind);
    EXPECT_EQ(b.stack.topCommand(), nullptr);
    EXPECT_TRUE(b.panel.isHidden());
    EXPECT_TRUE(b.frame.options().displaySelection);
    // Run again: the pick reaches the base command once more, not twice, and toggles the whole
    // measurement off.
    b.stack.startCommand(&select, false);
    EXPECT_EQ(base.picks.size(), 2u);
    EXPECT_EQ(b.selection().contCount(), 0);
}

TEST(SelectPrompt, ClearIsEnabledOnlyForContourOrDimensionPicksAndEmptiesTheSelection)
{
    Bench b;
    TqnSD::MsrPoly& poly = b.model->layers()[0][0];
    poly.append(Ulv::Vec3(10, 10, 0), -1);
    BeepingSelect select(&b.stack, CommandSelect::ElementMode, nullptr);
    b.stack.startCommand(&select, true);
    QPushButton* clear = b.panel.form().pushButton;
    EXPECT_FALSE(clear->isHidden());
    EXPECT_EQ(clear->text(), QStringLiteral("Clear"));
    EXPECT_FALSE(clear->isEnabled()) << "nothing selected";
    EXPECT_TRUE(b.panel.form().valueEdit->isHidden());
    EXPECT_TRUE(b.panel.form().cmdPromptLabel->isHidden());
    EXPECT_TRUE(b.panel.form().unitsLabel->isHidden());

    b.selection().addOrRemove(TqnSD::MsrPickResult(b.model.get(), 0, 0, 0));
    select.updatePrompt();
    EXPECT_FALSE(clear->isEnabled()) << "only a raw point";

    b.driver().click(kBottomEdge);
    EXPECT_TRUE(clear->isEnabled());
    clear->click();
    EXPECT_EQ(b.selection().contCount(), 0);
    EXPECT_EQ(b.selection().rawCount(), 0);
    EXPECT_FALSE(clear->isEnabled());
}

TEST(SelectDisplay, CancellingRestoresTheFlagsAndTheirStoredSettings)
{
    Bench b;
    b.frame.setDisplayCompensatedContour(false);
    b.frame.setDisplaySelection(false);
    QSettings settings;
    ASSERT_FALSE(settings.value(QStringLiteral("DisplayCompensatedContour")).toBool());
    BeepingSelect select(&b.stack, CommandSelect::ContourMode, nullptr);
    b.stack.startCommand(&select, true);
    EXPECT_TRUE(b.frame.options().displayCompensatedContour);
    EXPECT_TRUE(settings.value(QStringLiteral("DisplayCompensatedContour")).toBool());
    EXPECT_TRUE(settings.value(QStringLiteral("DisplaySelection")).toBool());
    EXPECT_EQ(settings.value(QStringLiteral("LastSelectMode")).toInt(), CommandSelect::ContourMode);
    b.stack.cancelAll();
    EXPECT_FALSE(b.frame.options().displayCompensatedContour);
    EXPECT_FALSE(b.frame.options().displaySelection);
    EXPECT_FALSE(settings.value(QStringLiteral("DisplayCompensatedContour")).toBool());
    EXPECT_FALSE(settings.value(QStringLiteral("DisplaySelection")).toBool());
}

TEST(SelectDisplay, ContoursSwitchedOffMeanPressesBeep)
{
    Bench b;
    BeepingSelect select(&b.stack, CommandSelect::ContourMode, nullptr);
    b.stack.startCommand(&select, true);
    b.frame.setDisplayCompensatedContour(false);
    b.driver().click(kBottomEdge);
    EXPECT_EQ(select.beeps, 1);
    EXPECT_EQ(b.selection().contCount(), 0);
}

TEST(SelectSettings, OnlyTheElementToFreeModesAreRemembered)
{
    for (int32_t mode : { 0, 1 }) {
        Bench b;
        BeepingSelect select(&b.stack, mode, nullptr);
        b.stack.startCommand(&select, true);
        EXPECT_FALSE(QSettings().contains(QStringLiteral("LastSelectMode"))) << mode;
    }
}

struct RecordRow {
    const char* name;
    bool withBase;
    bool baseRecords;
    int32_t selected;
};

class RecordsPicks : public ::testing::TestWithParam<RecordRow> { };

TEST_P(RecordsPicks, DecidesWhetherThePickIsToggledInTheSelection)
{
    Bench b;
    CollectingBase base(&b.stack, GetParam().baseRecords);
    BeepingSelect select(&b.stack, CommandSelect::ElementMode, nullptr);
    if (GetParam().withBase)
        b.stack.startBaseCommand(&base);
    b.stack.startCommand(&select, false);
    EXPECT_EQ(select.recordsPicks(), !GetParam().withBase || GetParam().baseRecords);
    b.driver().click(kBottomEdge);
    EXPECT_EQ(b.selection().contCount(), GetParam().selected);
    EXPECT_EQ(base.picks.size(), GetParam().withBase ? 1u : 0u);
    if (!base.picks.empty()) {
        EXPECT_EQ(base.picks[0].elementId, 1);
    }
}

const RecordRow kRecordRows[] = {
    { "WithoutABaseCommandItRecords", false, false, 1 },
    { "ABaseThatDoesNotRecordGetsThePickOnly", true, false, 0 },
    { "ABaseThatRecordsGetsBoth", true, true, 1 },
};

INSTANTIATE_TEST_SUITE_P(
    Bases, RecordsPicks, ::testing::ValuesIn(kRecordRows), [](const auto& row) { return std::string(row.param.name); });

TEST(SelectLifetime, CancellingDisconnectsThePicksFromTheBase)
{
    Bench b;
    CollectingBase base(&b.stack, false);
    BeepingSelect select(&b.stack, CommandSelect::ElementMode, nullptr);
    b.stack.startBaseCommand(&base);
    b.stack.startCommand(&select, false);
    b.stack.startCommand(&select, false); // its button again: off, with the base
    const TqnSD::MsrPickDimResult pick(b.model.get(), 0, 0.0);
    emit select.picked(&pick);
    EXPECT_TRUE(base.picks.empty());
}

TEST(SelectWithoutModel, FinishesItself)
{
    Bench b(false);
    BeepingSelect select(&b.stack, CommandSelect::ElementMode, nullptr);
    EXPECT_TRUE(b.stack.startCommand(&select, true));
    EXPECT_EQ(b.stack.topCommand(), nullptr);
}

} // namespace command_select_test
} // namespace
