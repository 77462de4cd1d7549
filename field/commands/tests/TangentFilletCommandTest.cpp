#include <gtest/gtest.h>

#include <QtCore/QSettings>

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

} // namespace tangent_fillet_command_test
} // namespace
