// The Nest frame's message over its view while pieces are added and dragged with the mouse, as
// a shop does it: a piece with a sink, added as the Add Piece dialog adds it and dragged onto an
// empty slab across the slab's edge (which says it lies outside the working area on the way),
// ends with no overlap and no message, right where the pointer let it go; a second piece dragged
// over it brings "Some pieces are overlapping.", and dragged off again takes it away. A piece
// against its slab's edge or on a defect is told apart from pieces that overlap.

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nest/NestingFrame.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace nesting_overlap_message_test {

using namespace NestTest;
using NestingModule::NestingFrame;
using NestingModule::PieceEntry;

const std::string kOverlapping = "Some pieces are overlapping.";
const std::string kNotPlaced = "Some pieces are not placed on a slab.";
const std::string kOutside = "A piece lies outside the slab's working area.";
const std::string kOnDefect = "A piece lies on a defect of the slab.";

// An L-shaped top, its outer corner rounded, 1500 x 1400 with a 600 wide leg.
CompositeCurve2D lShapedTop()
{
    CompositeCurve2D c;
    c.append(VariantCurve2D::line({ 0, 0 }, { 1500, 0 }));
    c.append(VariantCurve2D::line({ 1500, 0 }, { 1500, 500 }));
    c.append(VariantCurve2D::arc({ 1500, 500 }, { 1400, 500 }, std::numbers::pi / 2));
    c.append(VariantCurve2D::line({ 1400, 600 }, { 600, 600 }));
    c.append(VariantCurve2D::line({ 600, 600 }, { 600, 1400 }));
    c.append(VariantCurve2D::line({ 600, 1400 }, { 0, 1400 }));
    c.append(VariantCurve2D::line({ 0, 1400 }, { 0, 0 }));
    return c;
}

enum class Sink { Hole, ProfiledCutout };

struct PieceRow {
    const char* name;
    bool lShaped;
    Sink sink;
};

void PrintTo(const PieceRow& row, std::ostream* os)
{
    *os << row.name;
}

// The piece of the row, its sink as a hole among its contours or as a cutout whose edge
// carries a profile (as Draw places a sink), with the cutting area the Add Piece dialog gives
// it: the dialog's default cut (a saw) round every contour.
PieceEntry pieceOf(const PieceRow& row)
{
    Sketch sketch;
    const BoundingBox2D sink = row.lShaped ? BoundingBox2D(800, 100, 1300, 500) : BoundingBox2D(80, 40, 120, 60);
    sketch.addContour("outline", row.lShaped ? lShapedTop() : rectangleChain(0, 0, 200, 100));
    if (row.sink == Sink::Hole) {
        sketch.addContour("sink", rectangleChain(sink.xmin, sink.ymin, sink.xmax, sink.ymax));
    }
    else {
        auto edge = std::make_shared<SketchContour::DisplayInfo>();
        edge->profile = std::make_shared<Profile>();
        auto cutout = std::make_shared<Cutout>();
        cutout->contours->emplace_back("sink", rectangleChain(0, 0, sink.width(), sink.height()), edge);
        cutout->transformation = Transformation2D::translation(sink.minimum());
        sketch.cutouts.push_back(cutout);
    }
    auto shape = shapeOf(sketch, row.lShaped ? "Sink run" : "Vanity");
    auto area = std::make_shared<const NestingCuttingArea>(
        shape->sketch(), 20.0, operationWith(CuttingTool::saw(3.0, 150.0, 0.0, 0.0), "Saw"), OperationLookup());
    return { std::move(shape), std::move(area) };
}

class NestFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.resize(1200, 900);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        QCoreApplication::processEvents();
    }

    NestingModule::NestingController& c() { return *frame.controller(); }
    const Nesting& nesting() { return c().currentNesting(); }
    std::string message() const { return frame.messageLabel()->text().toStdString(); }

    // What Add Piece does with the dialog's pieces (and, the first time, the slab picked in
    // it: 3200 x 2000, its working area 10 mm in, room for two L-shaped tops side by side),
    // then what the frame does after it: the view shows everything, the select tool is on.
    void addPiece(const PieceEntry& piece, bool withSlab)
    {
        c().pushSnapshot();
        if (withSlab)
            c().addSlab(slabOf(3200, 2000));
        c().addItems(
            std::make_shared<const NestingInputFile>(NestingInputFile { "Jobs/kitchen/top.tqnsketch" }), { piece });
        frame.view()->zoomToFit();
        frame.on_selectButton_clicked();
        QCoreApplication::processEvents();
    }

    // A point of item i's material, 30 mm in from its sketch's origin corner, on the plane.
    Point2D grip(size_t i) { return nesting().items[i]->transformation.apply({ 30, 30 }); }

    // Drags item i by its grip to the point with the select tool in many small steps, as a
    // hand does; true when the message said what was expected on the way.
    bool drag(size_t i, Point2D to, const std::string& expected)
    {
        Tqn::ViewTestDriver driver(*frame.view());
        const Point2D from = grip(i);
        bool said = false;
        driver.press(from);
        constexpr int kSteps = 40;
        for (int k = 1; k <= kSteps; ++k) {
            driver.mouseMove({ from.x + (to.x - from.x) * k / kSteps, from.y + (to.y - from.y) * k / kSteps });
            QCoreApplication::processEvents();
            said = said || message() == expected;
        }
        driver.release(to);
        QCoreApplication::processEvents();
        return said;
    }

    // The grip lies where the pointer was let go: the view did not move under it.
    void expectGripAt(size_t i, Point2D to)
    {
        Tqn::ViewTestDriver driver(*frame.view());
        const Point2D landed = driver.landed(to);
        const double pixel = frame.view()->pixelsToWorld(1.0);
        EXPECT_LT(distance(grip(i), landed), 2 * pixel) << grip(i).x << "," << grip(i).y;
    }

    void expectNoOverlap()
    {
        EXPECT_FALSE(nesting().hasOverlaps());
        for (size_t i = 0; i < nesting().items.size(); ++i) {
            EXPECT_TRUE(nesting().overlappedItems[i].empty()) << i;
            EXPECT_FALSE(nesting().overlappedSlabs[i]) << i;
        }
    }

    DrawFrameTest::ExplorerRoot explorer;
    NestingFrame frame { nullptr, [] { return nullptr; } };
};

class OverlapMessage : public NestFrame, public ::testing::WithParamInterface<PieceRow> { };

TEST_P(OverlapMessage, ShowsOnlyWhileSomethingOverlaps)
{
    const PieceEntry piece = pieceOf(GetParam());
    addPiece(piece, true);
    ASSERT_EQ(nesting().slabs.size(), 1u);
    ASSERT_EQ(nesting().items.size(), 1u);
    EXPECT_EQ(nesting().items[0]->slabIndex, -1);
    EXPECT_EQ(message(), kNotPlaced);
    expectNoOverlap();

    // Onto the empty slab across its lower edge, where the piece crosses the working area's
    // edge for a while.
    const Point2D first { 100, 100 };
    EXPECT_TRUE(drag(0, first, kOutside));
    EXPECT_EQ(nesting().items[0]->slabIndex, 0);
    expectGripAt(0, first);
    expectNoOverlap();
    EXPECT_EQ(message(), "");
    EXPECT_FALSE(frame.findChild<QLabel*>(QStringLiteral("messageIconLabel"))->isVisible());

    // A second piece over the first.
    addPiece(piece, false);
    ASSERT_EQ(nesting().items.size(), 2u);
    EXPECT_EQ(message(), kNotPlaced);
    EXPECT_TRUE(drag(1, { first.x + 10, first.y + 10 }, kOverlapping));
    EXPECT_EQ(nesting().items[1]->slabIndex, 0);
    EXPECT_TRUE(nesting().hasOverlaps());
    EXPECT_EQ(nesting().overlappedItems[0], Nesting::OverlapSet { 1 });
    EXPECT_EQ(nesting().overlappedItems[1], Nesting::OverlapSet { 0 });
    EXPECT_EQ(message(), kOverlapping);

    // And off it to free room on the slab.
    const Point2D free { 1700, 100 };
    drag(1, free, kOverlapping);
    expectGripAt(1, free);
    expectNoOverlap();
    EXPECT_EQ(message(), "");
}

INSTANTIATE_TEST_SUITE_P(NestingFrame, OverlapMessage,
    ::testing::Values(PieceRow { "RectangleWithASinkHole", false, Sink::Hole },
        PieceRow { "LShapedTopWithASinkHole", true, Sink::Hole },
        PieceRow { "LShapedTopWithAProfiledSink", true, Sink::ProfiledCutout }),
    [](const auto& row) { return std::string(row.param.name); });

struct CauseRow {
    const char* name;
    // Where the origin corner of each 200 x 100 top goes on the slab (3200 x 2000 at the
    // origin, its working area 10 mm in).
    std::vector<Point2D> at;
    // A defect on the slab at 1500..1550 both ways.
    bool defect;
    std::string message;
};

void PrintTo(const CauseRow& row, std::ostream* os)
{
    *os << row.name;
}

class OverlapCause : public NestFrame, public ::testing::WithParamInterface<CauseRow> { };

// The overlap state holds pieces that overlap and pieces against their slab alike; the
// message says which: a lone piece pushed against the slab's edge overlaps nothing.
TEST_P(OverlapCause, TheMessageSaysWhatIsWrong)
{
    const CauseRow& row = GetParam();
    Slab slab = slabOf(3200, 2000);
    if (row.defect)
        slab.defects.push_back(SlabContour(rectangleChain(1500, 1500, 1550, 1550)));
    c().pushSnapshot();
    c().addSlab(slab);
    const PieceEntry piece = pieceOf({ "top", false, Sink::Hole });
    const auto file = std::make_shared<const NestingInputFile>(NestingInputFile { "Jobs/kitchen/top.tqnsketch" });
    for (size_t i = 0; i < row.at.size(); ++i) {
        c().addItems(file, { piece });
        c().setItemTransformation(static_cast<int32_t>(i), Transformation2D::translation(row.at[i]));
        ASSERT_EQ(nesting().items[i]->slabIndex, 0) << i;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(nesting().hasOverlaps(), !row.message.empty());
    EXPECT_EQ(message(), row.message);
    EXPECT_EQ(frame.findChild<QLabel*>(QStringLiteral("messageIconLabel"))->isVisible(), !row.message.empty());
}

INSTANTIATE_TEST_SUITE_P(NestingFrame, OverlapCause,
    ::testing::Values(CauseRow { "nothingWrong", { { 100, 100 } }, false, "" },
        CauseRow { "aLonePieceAgainstTheSlabsEdge", { { 0, 100 } }, false, kOutside },
        CauseRow { "aLonePieceOnADefect", { { 1450, 1450 } }, true, kOnDefect },
        CauseRow { "twoPiecesOverlapping", { { 100, 100 }, { 150, 120 } }, false, kOverlapping },
        CauseRow { "twoOverlappingAgainstTheEdge", { { 0, 100 }, { 50, 120 } }, false, kOverlapping },
        CauseRow { "anOverlappingPairAndAnotherPieceOutside", { { 100, 100 }, { 150, 120 }, { 0, 1000 } }, false,
            kOverlapping },
        CauseRow { "oneOutsideAndOneOnADefect", { { 0, 1000 }, { 1450, 1450 } }, true, kOutside }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace nesting_overlap_message_test
} // namespace
