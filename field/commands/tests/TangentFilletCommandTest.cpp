#include <gtest/gtest.h>

#include <QtCore/QSettings>

#include <cmath>

#include "base/geometry/ElemArc.h"

#include "EditCommandSamples.h"
#include "commands/CommandTangentFillet.h"

namespace {
namespace tangent_fillet_command_test {

using namespace CommandTest;
using DrawingTest::line;

struct CornerRow {
    const char* name;
    std::function<Polys()> drawing;
    Ulv::Vec3 tap;
    // The box text of a refusal (title "Fillet"), or null for a fillet.
    const char* refusal;
    bool beeps;
    int32_t elementsAfter;
};

class CornerRows : public ::testing::TestWithParam<CornerRow> { };

Polys closedSquare()
{
    return polys(DrawingTest::square(0, 0, 100));
}

Polys openPath()
{
    return polys(elems(line(0, 0, 100, 0), line(100, 0, 100, 100)));
}

Polys straightOn()
{
    return polys(elems(line(0, 0, 50, 0), line(50, 0, 100, 0)));
}

Polys loneLine()
{
    return polys(elems(line(0, 0, 100, 0)));
}

Polys circle()
{
    DrawingTest::Elems c;
    c.push_back(std::make_unique<Ulv::Elem_Circle>(Ulv::Vec3(50, 0, 0), Ulv::Vec2(0, 0), true));
    return polys(std::move(c));
}

TEST_P(CornerRows, FilletsTheCornerInOneStepOrTellsWhy)
{
    const CornerRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    useDrawing(r, row.drawing());
    CommandTangentFillet command(&r.stack, host.services());
    r.start(command);
    EXPECT_EQ(r.message(), "Select contour point to fillet");
    EXPECT_EQ(r.panel.form().cmdPromptLabel->text(), "Max. Deviation");
    const QByteArray before = r.bytes();
    r.tap(row.tap);
    const Seen box = r.takeBox();
    const std::vector<Beep> beeps = row.beeps ? std::vector<Beep> { { kWarnBeep, -1 } } : std::vector<Beep> {};
    EXPECT_EQ(host.beeps(), beeps);
    if (row.refusal) {
        EXPECT_EQ(box.title, "Fillet");
        EXPECT_EQ(box.text, row.refusal);
        r.expectUntouched(before, 0);
        return;
    }
    EXPECT_TRUE(box.title.isEmpty()) << box.text.toStdString();
    EXPECT_EQ(static_cast<int32_t>(elementsOf(*r.model, 0).size()), row.elementsAfter);
    EXPECT_TRUE(r.model->layers()[0][0].isContourModified());
    r.expectOneStep(before, 0);
}

const CornerRow kCornerRows[] = {
    { "EndHalfOfTheFirstFilletsItsEnd", closedSquare, { 80, 0, 0 }, nullptr, false, 5 },
    { "StartHalfOfTheSecondFilletsTheSameCorner", closedSquare, { 100, 20, 0 }, nullptr, false, 5 },
    // The last element's end half: the corner with the first element of the closed contour.
    { "LastAndFirstOfAClosedContour", closedSquare, { 0, 20, 0 }, nullptr, false, 5 },
    { "OpenContourEndIsNotConnected", openPath, { 100, 80, 0 }, "The contour is not connected at the indicated point.",
        true, 0 },
    { "StraightOnIsTangential", straightOn, { 40, 0, 0 }, "The contour is already tangential at the indicated point.",
        true, 0 },
    { "LoneElementHasNoPair", loneLine, { 80, 0, 0 }, "Cannot find a pair of elements to fillet.", false, 0 },
    { "LoneCircleHasNoPair", circle, { -50, 0, 0 }, "Cannot find a pair of elements to fillet.", false, 0 },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, CornerRows, ::testing::ValuesIn(kCornerRows), [](const auto& row) { return std::string(row.param.name); });

TEST(TangentFilletCommand, BothTapsOfOneCornerGiveTheSameContour)
{
    BeepHost host;
    QByteArray results[2];
    const Ulv::Vec3 taps[2] = { { 80, 0, 0 }, { 100, 20, 0 } };
    for (int i = 0; i < 2; ++i) {
        DrawingRunner r;
        useDrawing(r, closedSquare());
        CommandTangentFillet command(&r.stack, host.services());
        r.start(command);
        r.tap(taps[i]);
        results[i] = r.bytes();
    }
    EXPECT_EQ(results[0], results[1]);
}

struct DeviationRow {
    const char* name;
    int32_t unit;
    double stored;
    const char* shown;
    const char* typed;
    double storedAfter;
};

class DeviationRows : public ::testing::TestWithParam<DeviationRow> { };

TEST_P(DeviationRows, ShownInTheUnitAndStoredInMillimetres)
{
    const DeviationRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    Tqn::setCurrentUnitIndex(row.unit);
    useDrawing(r, closedSquare());
    if (!std::isnan(row.stored))
        QSettings().setValue("TangentFilletDeviation", row.stored);
    CommandTangentFillet command(&r.stack, host.services());
    r.start(command);
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), row.shown);
    r.type(QString::fromLatin1(row.typed));
    r.tap({ 80, 0, 0 });
    EXPECT_NEAR(QSettings().value("TangentFilletDeviation").toDouble(), row.storedAfter, 1e-12);
    EXPECT_EQ(r.depth(), 1);
}

const DeviationRow kDeviationRows[] = {
    { "DefaultInMillimetres", 0, std::nan(""), "0.1", "0.5", 0.5 },
    { "ZeroIsTheSmallest", 0, 0.1, "0.1", "0", 0.01 },
    { "NegativeIsTheSmallest", 0, 0.1, "0.1", "-3", 0.01 },
    { "InchShowsThreeDecimals", 3, 0.1, "0.004", "0.01", 0.254 },
    { "CentimetresShowTwo", 1, 0.1, "0.01", "0.2", 2.0 },
    { "NegativeStoredShowsItsMagnitude", 0, -0.3, "0.3", "0.3", 0.3 },
    { "TextKeepsTheStoredValue", 0, 0.2, "0.2", "round", 0.2 },
};

INSTANTIATE_TEST_SUITE_P(Rows, DeviationRows, ::testing::ValuesIn(kDeviationRows),
    [](const auto& row) { return std::string(row.param.name); });

// Corners where the deviation alone would allow an arc above the radius limit (1.29 times it at
// a right angle, nearly twice at a sharp corner): the arc stays at the limit, here 100 mm (the
// least limit, above the setting's 50 mm), and both lines keep a remainder.
struct ClampRow {
    const char* name;
    // The turn from the first line to the second, degrees (left positive).
    double turn;
    double length;
    // Large enough not to bind (mm).
    const char* deviation;
};

class ClampRows : public ::testing::TestWithParam<ClampRow> { };

TEST_P(ClampRows, TheArcStaysAtTheRadiusLimitAndBothLinesKeepARemainder)
{
    const ClampRow& row = GetParam();
    BeepHost host;
    // The runner starts and ends with empty settings.
    DrawingRunner r;
    QSettings().setValue("MaxArcRad", 50.0);
    const double a = row.turn * M_PI / 180.0;
    const double l = row.length;
    useDrawing(r, polys(elems(line(-l, 0, 0, 0), line(0, 0, l * std::cos(a), l * std::sin(a)))));
    CommandTangentFillet command(&r.stack, host.services());
    r.start(command);
    r.type(QString::fromLatin1(row.deviation));
    r.tap({ -0.2 * l, 0, 0 });
    EXPECT_TRUE(r.takeBox().title.isEmpty());
    const std::vector<const Ulv::Elem*> after = elementsOf(*r.model, 0);
    ASSERT_EQ(after.size(), 3u);
    ASSERT_TRUE(after[1]->isArc());
    EXPECT_NEAR(static_cast<const Ulv::Elem_Arc*>(after[1])->radius(), 100.0, 1e-9);
    EXPECT_EQ(static_cast<const Ulv::Elem_Arc*>(after[1])->isCcw(), row.turn > 0);
    // The remainders run from the old far ends to the arc.
    EXPECT_TRUE(after[0]->isLine());
    EXPECT_TRUE(after[2]->isLine());
    EXPECT_LT(planDistance(after[0]->getStartPnt(), { -l, 0, 0 }), 1e-9);
    EXPECT_LT(planDistance(after[2]->getEndPnt(), { l * std::cos(a), l * std::sin(a), 0 }), 1e-9);
    EXPECT_LT(planDistance(after[0]->getEndPnt(), after[1]->getStartPnt()), 1e-9);
    EXPECT_LT(planDistance(after[1]->getEndPnt(), after[2]->getStartPnt()), 1e-9);
    EXPECT_GT(after[0]->planLength(), 0.25 * l);
    EXPECT_GT(after[2]->planLength(), 0.25 * l);
    EXPECT_EQ(r.depth(), 1);
}

const ClampRow kClampRows[] = {
    { "RightAngleOfMetreLines", 90.0, 1000.0, "1000" },
    { "RightAngleTurningRight", -90.0, 1000.0, "1000" },
    { "WideCorner", 30.0, 1000.0, "1000" },
    // The arc passes about ten radii from the corner, and its tangent points lie 1143 mm from
    // it: the deviation and the lines are large enough not to bind.
    { "SharpCorner", 170.0, 10000.0, "5000" },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, ClampRows, ::testing::ValuesIn(kClampRows), [](const auto& row) { return std::string(row.param.name); });

} // namespace tangent_fillet_command_test
} // namespace
