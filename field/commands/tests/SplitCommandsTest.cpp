#include <gtest/gtest.h>

#include <QtCore/QSettings>

#include "EditCommandSamples.h"
#include "commands/CommandSplit.h"

namespace {
namespace split_commands_test {

using namespace CommandTest;
using DrawingTest::line;

struct CountRow {
    const char* name;
    const char* typed;
    double length;
    // Pieces of the line afterwards; 0: refused with "No Split Count".
    int32_t pieces;
};

class SplitCountRows : public ::testing::TestWithParam<CountRow> { };

TEST_P(SplitCountRows, EqualPiecesInOneStepOrNoCount)
{
    const CountRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    useDrawing(r, polys(elems(line(0, 0, row.length, 0))));
    CommandSplit command(&r.stack, host.services());
    r.start(command);
    EXPECT_EQ(r.message(), "Indicate the element to split");
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), "1");
    const QByteArray before = r.bytes();
    r.type(QString::fromLatin1(row.typed));
    r.tap({ row.length * 0.3, 0, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(host.beeps(), std::vector<Beep> {});
    if (row.pieces == 0) {
        EXPECT_EQ(box.title, "No Split Count");
        EXPECT_EQ(box.text, "Please specify the number of parts\n to split into (at the bottom)");
        EXPECT_FALSE(QSettings().contains("SplitValue"));
        r.expectUntouched(before, 0);
        return;
    }
    EXPECT_TRUE(box.title.isEmpty()) << box.title.toStdString();
    const std::vector<const Ulv::Elem*> pieces = elementsOf(*r.model, 0);
    ASSERT_EQ(static_cast<int32_t>(pieces.size()), row.pieces);
    for (const Ulv::Elem* e : pieces)
        EXPECT_NEAR(e->length(), row.length / row.pieces, 1e-9);
    EXPECT_EQ(QSettings().value("SplitValue").toInt(), row.pieces - 1);
    r.expectOneStep(before, 0);
}

const CountRow kCountRows[] = {
    { "ThreeCutsFourPieces", "3", 100, 4 },
    { "Zero", "0", 100, 0 },
    { "Negative", "-2", 100, 0 },
    { "Text", "three", 100, 0 },
    { "NotWhole", "2.5", 100, 0 },
    { "ABillionIsRefusedBeforeAnyPiece", "1000000000", 100, 0 },
    { "AboveTenThousand", "10001", 100, 0 },
    // 0.5 mm in 5001 pieces would be shorter than 1e-4 mm each.
    { "PiecesShorterThanATenThousandth", "5000", 0.5, 0 },
    { "PiecesJustLongEnough", "4", 0.0006, 5 },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, SplitCountRows, ::testing::ValuesIn(kCountRows), [](const auto& row) { return std::string(row.param.name); });

TEST(SplitCommand, NegativeStoredCountShowsItsMagnitudeAndShortElementBeeps)
{
    BeepHost host;
    DrawingRunner r;
    useDrawing(r, polys(elems(line(0, 0, 100, 0)), elems(line(0, 50, 0.00005, 50))));
    QSettings().setValue("SplitValue", -4);
    CommandSplit command(&r.stack, host.services());
    r.start(command);
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), "4");
    const QByteArray before = r.bytes();
    r.tap({ 0, 50, 0 });
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kWarnBeep, -1 } }));
    r.expectUntouched(before, 0);
}

struct PosRow {
    const char* name;
    int32_t unit;
    const char* typed;
    double tapX;
    // The cut's x; negative: no cut (a box when box is set).
    double cutX;
    const char* box;
    double stored;
    const char* shownNext;
};

class SplitPosRows : public ::testing::TestWithParam<PosRow> { };

TEST_P(SplitPosRows, CutsAtTheDistanceFromTheNearerEnd)
{
    const PosRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    Tqn::setCurrentUnitIndex(row.unit);
    useDrawing(r, polys(elems(line(0, 0, 100, 0))));
    CommandSplitPos command(&r.stack, host.services());
    r.start(command);
    const QByteArray before = r.bytes();
    r.type(QString::fromLatin1(row.typed));
    r.tap({ row.tapX, 0, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, row.box ? row.box : "");
    if (row.cutX < 0) {
        r.expectUntouched(before, 0);
    }
    else {
        const std::vector<const Ulv::Elem*> pieces = elementsOf(*r.model, 0);
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_NEAR(pieces[0]->getEndPnt().x, row.cutX, 1e-9);
        EXPECT_NEAR(pieces[1]->getStartPnt().x, row.cutX, 1e-9);
        r.expectOneStep(before, 0);
    }
    if (row.stored > 0) {
        EXPECT_NEAR(QSettings().value("SplitOffsetValue").toDouble(), row.stored, 1e-9);
    }
    else {
        EXPECT_FALSE(QSettings().contains("SplitOffsetValue"));
    }
    r.stack.cancelAll();
    r.start(command);
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), row.shownNext);
}

const PosRow kPosRows[] = {
    { "InchFromTheStart", 3, "2", 30, 50.8, nullptr, 50.8, "2.000" },
    { "CentimetreFromTheEnd", 1, "2.5", 80, 75, nullptr, 25, "2.50" },
    { "MillimetreFromTheStart", 0, "10", 20, 10, nullptr, 10, "10.0" },
    { "ZeroAsksForAnOffset", 0, "0", 30, -1, "Split Offset Value", 0, "200.0" },
    { "TextAsksForAnOffset", 0, "ten", 30, -1, "Split Offset Value", 0, "200.0" },
    // Beyond the element the model refuses silently; the value is still kept.
    { "BeyondTheElementChangesNothing", 0, "150", 30, -1, nullptr, 150, "150.0" },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, SplitPosRows, ::testing::ValuesIn(kPosRows), [](const auto& row) { return std::string(row.param.name); });

} // namespace split_commands_test
} // namespace
