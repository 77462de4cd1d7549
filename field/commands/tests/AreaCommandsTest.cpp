/*
 * Measures areas and radii through two commands and checks the value, its unit, the refusals and
 * that measuring leaves the model as it was. For an area, one tapped element leads to
 * closedContour, which joins touching contours into a closed outline and turns them where needed;
 * an outline that stays open or crosses itself is refused, and otherwise its area is shown in a
 * unit chosen by displayUnit. Sample builders such as useOutline install a fresh model, so they
 * come before the command starts. The current unit is shared state, so tests that depend on it set
 * it themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "DrawingRunner.h"
#include "MeasureSamples.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "commands/CommandMsrArea.h"
#include "measurement/MsrPoly.h"

namespace {
namespace area_commands_test {

using namespace CommandTest;

DrawingTest::Elems one(std::unique_ptr<Ulv::Elem> e)
{
    // The element pointers are move-only, so the list is filled by push_back and not from an
    // initialiser list.
    DrawingTest::Elems out;
    out.push_back(std::move(e));
    return out;
}

// Each element of the outline as a poly of its own in layer 0 of a fresh model.
void useOutline(DrawingRunner& r, DrawingTest::Elems elems, bool singlePlane = false)
{
    r.model = DrawingTest::newModel(singlePlane);
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model);
    // Moves the elements out one by one; separate polys force the area command to join the outline
    // before it has an area.
    for (auto& e : elems)
        DrawingTest::addPoly(*r.model, layer, one(std::move(e)));
    MeasureTest::settle(r);
}

DrawingTest::Elems rectangle(double w, double h)
{
    DrawingTest::Elems out;
    out.push_back(DrawingTest::line(0, 0, w, 0));
    out.push_back(DrawingTest::line(w, 0, w, h));
    // Drawn the other way round: the join turns it.
    out.push_back(DrawingTest::line(0, h, w, h));
    out.push_back(DrawingTest::line(0, h, 0, 0));
    return out;
}

// Sizes are in millimetres whatever the unit; the unit index runs 0 mm, 1 cm, 2 m, 3 inch, 4 feet.
struct AreaRow {
    const char* name;
    int32_t unit;
    double width;
    double height;
    const char* shown;
    const char* units;
};

class AreaDisplay : public ::testing::TestWithParam<AreaRow> { };

TEST_P(AreaDisplay, ARectangleOfFourPolysShowsItsAreaInTheAreaUnit)
{
    const AreaRow& row = GetParam();
    DrawingRunner r;
    useOutline(r, rectangle(row.width, row.height));
    // Set before the start; the command may show the area in another unit of the same system but
    // must leave this index alone.
    Tqn::setCurrentUnitIndex(row.unit);
    const QByteArray before = r.bytes();
    CommandMsrArea command(&r.stack, nullptr);
    r.start(command);
    EXPECT_EQ(r.message(), "Select a closed contour");
    EXPECT_FALSE(r.panel.isValueVisible(0));
    r.tap({ row.width / 2, 0, 0 });
    EXPECT_TRUE(r.boxes().empty());
    EXPECT_NEAR(command.area(), row.width * row.height, 1e-6);
    EXPECT_TRUE(r.panel.isValueVisible(0));
    EXPECT_TRUE(r.panel.isValueReadOnly(0));
    EXPECT_EQ(r.panel.form().cmdPromptLabel->text(), "Area");
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), row.shown);
    EXPECT_EQ(r.panel.form().unitsLabel->text(), QString::fromUtf8(row.units));
    EXPECT_EQ(Tqn::currentUnitIndex(), row.unit) << "the current unit itself stays";
    EXPECT_TRUE(command.pick().isValid()) << "the closed contour stays painted";
    MeasureTest::paintOnce(r);
    r.expectUntouched(before, 0);
}

// 500 x 300 = 150000 mm² is above the metric threshold and reads 0.1500 m², while 300 x 333.33 =
// 99999 stays in mm². For inches, 100 x 50 = 5000 is above their own threshold: 5000 / 92903.04 =
// 0.0538 ft². 60 x 50 = 3000 is below it and gives 3000 / 645.16 = 4.650 inch², also when the
// current unit is feet.
INSTANTIATE_TEST_SUITE_P(Units, AreaDisplay,
    ::testing::Values(AreaRow { "MmAboveTheThresholdInSquareMetres", 0, 500, 300, "0.1500", "m²" },
        AreaRow { "MmBelowTheThreshold", 0, 300, 333.33, "99999.0", "mm²" },
        AreaRow { "CmAlwaysSquareCm", 1, 500, 300, "1500.00", "cm²" },
        AreaRow { "MetresBelowTheThresholdInSquareMm", 2, 100, 50, "5000.0", "mm²" },
        AreaRow { "InchAboveTheMillimetreThresholdInSquareFeet", 3, 100, 50, "0.0538", "ft²" },
        AreaRow { "InchBelowInSquareInches", 3, 60, 50, "4.650", "inch²" },
        AreaRow { "FeetBelowInSquareInches", 4, 60, 50, "4.650", "inch²" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(AreaDisplayUnit, TheThresholdsAreInSquareMillimetres)
{
    // The threshold itself already belongs to the larger unit. Metres and feet are switched as
    // well as millimetres and inches, so within these pairs the current unit picks only the
    // system: index 2 below 100000 shows mm², as the rows above expect.
    EXPECT_EQ(CommandMsrArea::displayUnit(0, 99999.9), 0);
    EXPECT_EQ(CommandMsrArea::displayUnit(0, 100000.0), 2);
    EXPECT_EQ(CommandMsrArea::displayUnit(2, 100000.0), 2);
    EXPECT_EQ(CommandMsrArea::displayUnit(3, 3936.9), 3);
    EXPECT_EQ(CommandMsrArea::displayUnit(3, 3937.0), 4);
    EXPECT_EQ(CommandMsrArea::displayUnit(4, 3937.0), 4);
    for (int32_t u : { 1, 5, 6, 7 })
        EXPECT_EQ(CommandMsrArea::displayUnit(u, 1e9), u);
}

struct OutlineRow {
    const char* name;
    // A function and not a list, because the elements are move-only and the parameter is const: a
    // run builds its own.
    std::function<DrawingTest::Elems()> make;
    // The same outline for the oracle: "x,y,bulge;..." in order.
    const char* polygon;
    Ulv::Vec3 tap;
};

class AreaOfOutline : public ::testing::TestWithParam<OutlineRow> { };

TEST_P(AreaOfOutline, LinesAndArcsGiveTheExactArea)
{
    const OutlineRow& row = GetParam();
    DrawingRunner r;
    useOutline(r, row.make());
    CommandMsrArea command(&r.stack, nullptr);
    r.start(command);
    r.tap(row.tap);
    EXPECT_TRUE(r.boxes().empty());
    EXPECT_GT(command.area(), 0.0);
    EXPECT_TRUE(
        MeasureTest::measureOracle({ "area", row.polygon, QString::number(command.area(), 'g', 17).toStdString() }));
}

// The third number of a corner is the bulge of the side that leaves it: the tangent of a quarter
// of the swept angle, positive counter-clockwise. A half circle gives 1 or -1, the clockwise
// quarter -tan(22.5°) = -0.4142.
INSTANTIATE_TEST_SUITE_P(Outlines, AreaOfOutline,
    ::testing::Values(OutlineRow { "Stadium",
                          [] {
                              DrawingTest::Elems e;
                              e.push_back(DrawingTest::line(0, 0, 200, 0));
                              e.push_back(DrawingTest::arc(200, 0, 200, 100, 200, 50, true));
                              // Drawn from left to right, against the run of the outline, so the
                              // join has to turn it. The expected area is 200 * 100 + pi * 50 * 50
                              // = 27853.98.
                              e.push_back(DrawingTest::line(0, 100, 200, 100));
                              e.push_back(DrawingTest::arc(0, 100, 0, 0, 0, 50, true));
                              return e;
                          },
                          "0,0,0;200,0,1;200,100,0;0,100,1", { 100, 0, 0 } },
        OutlineRow { "SquareWithAnInwardArc",
            [] {
                DrawingTest::Elems e;
                e.push_back(DrawingTest::line(0, 0, 100, 0));
                e.push_back(DrawingTest::line(100, 0, 100, 100));
                // Clockwise from (100, 100) about (50, 100) the arc dips through (50, 50) into the
                // square and takes half a disc away: 10000 - pi * 50 * 50 / 2 = 6073.01.
                e.push_back(DrawingTest::arc(100, 100, 0, 100, 50, 100, false));
                e.push_back(DrawingTest::line(0, 100, 0, 0));
                return e;
            },
            "0,0,0;100,0,0;100,100,-1;0,100,0", { 50, 0, 0 } },
        OutlineRow { "ClockwiseQuarterDisc",
            [] {
                DrawingTest::Elems e;
                e.push_back(DrawingTest::line(0, 0, 0, 80));
                // A quarter of a disc of radius 80, pi * 80 * 80 / 4 = 5026.55, on an outline that
                // runs clockwise throughout; the area must still come out positive.
                e.push_back(DrawingTest::arc(0, 80, 80, 0, 0, 0, false));
                e.push_back(DrawingTest::line(80, 0, 0, 0));
                return e;
            },
            "0,0,0;0,80,-0.41421356237309503;80,0,0", { 0, 40, 0 } }),
    [](const auto& row) { return std::string(row.param.name); });

struct RefusalRow {
    const char* name;
    bool singlePlane;
    const char* title;
    const char* text;
};

class AreaRefusal : public ::testing::TestWithParam<RefusalRow> { };

// Three sides of a square in layer 0 and the fourth in layer 1 of the same plane.
TEST_P(AreaRefusal, AContourClosedOnlyByAnotherLayerClosesInSinglePlaneModeAlone)
{
    const RefusalRow& row = GetParam();
    DrawingRunner r;
    r.model = DrawingTest::newModel(row.singlePlane);
    TqnSD::MsrLayer& a = DrawingTest::addLayer(*r.model);
    DrawingTest::Elems three;
    three.push_back(DrawingTest::line(0, 0, 100, 0));
    three.push_back(DrawingTest::line(100, 0, 100, 100));
    three.push_back(DrawingTest::line(100, 100, 0, 100));
    DrawingTest::addPoly(*r.model, a, std::move(three));
    TqnSD::MsrLayer& b = DrawingTest::addLayer(*r.model, u"Second");
    // The side that closes the square sits in the other layer, so only a search across layers
    // finds it.
    DrawingTest::addPoly(*r.model, b, one(DrawingTest::line(0, 100, 0, 0)));
    MeasureTest::settle(r);
    const QByteArray before = r.bytes();
    CommandMsrArea command(&r.stack, nullptr);
    r.start(command);
    r.tap({ 50, 0, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, row.title);
    EXPECT_EQ(box.text, row.text);
    EXPECT_NEAR(command.area(), row.singlePlane ? 10000.0 : 0.0, 1e-9);
    EXPECT_EQ(command.pick().isValid(), row.singlePlane);
    r.expectUntouched(before, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, AreaRefusal,
    ::testing::Values(RefusalRow { "SinglePlane", true, "", "" },
        RefusalRow { "LayerByLayer", false, "Not Closed", "This contour is not closed." }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(AreaRefusals, ACandidateHoldingACircleNeverJoins)
{
    DrawingRunner r;
    r.model = DrawingTest::newModel();
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model);
    DrawingTest::Elems three;
    three.push_back(DrawingTest::line(0, 0, 100, 0));
    three.push_back(DrawingTest::line(100, 0, 100, 100));
    three.push_back(DrawingTest::line(100, 100, 0, 100));
    DrawingTest::addPoly(*r.model, layer, std::move(three));
    DrawingTest::Elems closing;
    closing.push_back(DrawingTest::line(0, 100, 0, 0));
    // One circle in the poly bars the whole poly from the join, so its line, which would close the
    // square, is not used either.
    closing.push_back(std::make_unique<Ulv::Elem_Circle>(Ulv::Vec3(20, 0, 0), Ulv::Vec2(0, 0), true));
    DrawingTest::addPoly(*r.model, layer, std::move(closing));
    MeasureTest::settle(r);
    CommandMsrArea command(&r.stack, nullptr);
    r.start(command);
    r.tap({ 50, 100, 0 });
    EXPECT_EQ(r.takeBox().title, "Not Closed");
    EXPECT_EQ(command.area(), 0.0);
}

TEST(AreaRefusals, AContourCrossingItselfIsRefusedAndLeftAsItWas)
{
    DrawingRunner r;
    r.model = DrawingTest::newModel();
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model);
    DrawingTest::Elems bow;
    // A bow tie: the two diagonals cross at (50, 50). It is closed, so it is not refused as open
    // but for the crossing.
    bow.push_back(DrawingTest::line(0, 0, 100, 100));
    bow.push_back(DrawingTest::line(100, 100, 100, 0));
    bow.push_back(DrawingTest::line(100, 0, 0, 100));
    bow.push_back(DrawingTest::line(0, 100, 0, 0));
    DrawingTest::addPoly(*r.model, layer, std::move(bow));
    MeasureTest::settle(r);
    const QByteArray before = r.bytes();
    CommandMsrArea command(&r.stack, nullptr);
    r.start(command);
    r.tap({ 100, 50, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Self Intersecting");
    EXPECT_EQ(box.text, "This contour intersects itself.");
    EXPECT_FALSE(command.pick().isValid());
    r.expectUntouched(before, 0);
}

TEST(AreaRefusals, ATapOnNothingBeeps)
{
    BeepHost host;
    DrawingRunner r;
    useOutline(r, rectangle(100, 100));
    CommandMsrArea command(&r.stack, host.services());
    r.start(command);
    // The centre is 50 units from the nearest side, out of reach of a pick.
    r.tap({ 50, 50, 0 });
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kWarnBeep, -1 } }));
    EXPECT_TRUE(r.boxes().empty());
}

TEST(AreaJoining, ContoursBrokenInsideAreChainedElementByElement)
{
    // Two polys each holding opposite sides of a square: neither runs connected by itself.
    auto model = DrawingTest::newModel();
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*model);
    DrawingTest::Elems first;
    // Bottom and top here, left and right below. Going on from (100, 0) takes the right side
    // backwards, then the top, then the left side backwards, so the chain has to alternate between
    // the polys and turn single elements.
    first.push_back(DrawingTest::line(0, 0, 100, 0));
    first.push_back(DrawingTest::line(100, 100, 0, 100));
    DrawingTest::addPoly(*model, layer, std::move(first));
    DrawingTest::Elems second;
    second.push_back(DrawingTest::line(0, 0, 0, 100));
    second.push_back(DrawingTest::line(100, 100, 100, 0));
    DrawingTest::addPoly(*model, layer, std::move(second));
    const std::unique_ptr<Ulv::Contour> c = CommandMsrArea::closedContour(*layer[0].contour(), *model, 0, false);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isClosed());
    // Only the size is compared, so the test does not depend on which way round the joined outline
    // runs.
    EXPECT_NEAR(std::fabs(c->area()), 10000.0, 1e-9);
    EXPECT_EQ(c->elementCount(), 4);
    // A dangling contour touching the outline at a corner leaves no single closed chain.
    DrawingTest::Elems spur;
    spur.push_back(DrawingTest::line(100, 100, 150, 150));
    DrawingTest::addPoly(*model, layer, std::move(spur));
    EXPECT_EQ(CommandMsrArea::closedContour(*layer[0].contour(), *model, 0, false), nullptr);
}

// A closed outline of 1,000 polys of ten elements each (lines and arcs of one circle, in turn)
// joins into the contour built from the same elements in order (its speed: bench/AreaBench.cpp).
TEST(AreaCommand, AThousandTouchingPolysJoinIntoTheOrderedContour)
{
    constexpr int32_t kPolys = 1000;
    constexpr int32_t kPer = 10;
    constexpr int32_t kElems = kPolys * kPer;
    constexpr double kRadius = 10000.0;
    auto model = DrawingTest::newModel();
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*model);
    Ulv::ElemList ordered;
    // The index wraps, so vertex(10000) is computed as vertex(0) and the last element ends exactly
    // where the first begins, without a rounding gap.
    const auto vertex = [&](int32_t k) {
        const double a = 2.0 * std::numbers::pi * (k % kElems) / kElems;
        return Ulv::Vec3(kRadius * std::cos(a), kRadius * std::sin(a), 0.0);
    };
    double exact = 0.0;
    for (int32_t p = 0; p < kPolys; ++p) {
        DrawingTest::Elems elems;
        for (int32_t i = 0; i < kPer; ++i) {
            const int32_t k = p * kPer + i;
            const Ulv::Vec3 a = vertex(k);
            const Ulv::Vec3 b = vertex(k + 1);
            if (k % 2 == 0)
                elems.push_back(std::make_unique<Ulv::Elem_Line>(a, b));
            else
                elems.push_back(std::make_unique<Ulv::Elem_Arc>(a, b, Ulv::Vec2(0, 0), true));
            // Cloned here, because the poly takes the original with the move below.
            ordered.append(elems.back()->cloneUnique());
            const double sweep = 2.0 * std::numbers::pi / kElems;
            // Area of the slice between centre and element: a chord bounds a triangle of R²/2 *
            // sin(sweep), an arc a sector of R²/2 * sweep. The choice by k must match the one
            // above, even for lines and odd for arcs.
            exact += 0.5 * kRadius * kRadius * (k % 2 == 0 ? std::sin(sweep) : sweep);
        }
        DrawingTest::addPoly(*model, layer, std::move(elems));
    }
    const Ulv::Contour& picked = *layer[0].contour();
    double ours = 0.0;
    double reference = 0.0;
    const auto joinedRun = [&] {
        // A failed assertion leaves only the lambda; ours then stays 0 and the comparisons at the
        // end fail as well.
        const std::unique_ptr<Ulv::Contour> c = CommandMsrArea::closedContour(picked, *model, 0, false);
        ASSERT_NE(c, nullptr);
        ours = std::fabs(c->area());
    };
    const auto builtRun = [&] {
        const Ulv::Contour c(ordered);
        ASSERT_TRUE(c.isClosed());
        reference = std::fabs(c.area());
    };
    joinedRun();
    builtRun();
    // The area is about 3.14e8, so the tolerances are about 314 against the formula and 0.3
    // against the contour built in order, which holds the same elements and should differ by
    // rounding alone.
    EXPECT_NEAR(ours, exact, 1e-6 * exact);
    EXPECT_NEAR(ours, reference, 1e-9 * exact);
}

// ---------------------------------------------------------------- radius

struct RadiusRow {
    const char* name;
    int32_t unit;
    Ulv::Vec3 tap;
    const char* shown;
};

class RadiusCommand : public ::testing::TestWithParam<RadiusRow> { };

void useCurves(DrawingRunner& r)
{
    DrawingTest::Elems e;
    e.push_back(DrawingTest::line(0, 0, 100, 0));
    // Radius 30 about (130, 40), bulging right through (160, 40) where the rows tap; the circle
    // below has radius 40 about (250, 150).
    e.push_back(DrawingTest::arc(130, 10, 130, 70, 130, 40, true));
    e.push_back(std::make_unique<Ulv::Elem_Circle>(Ulv::Vec3(290, 150, 0), Ulv::Vec2(250, 150), true));
    useOutline(r, std::move(e));
}

TEST_P(RadiusCommand, ShowsTheRadiusOfThePickedArcOrCircle)
{
    const RadiusRow& row = GetParam();
    DrawingRunner r;
    useCurves(r);
    Tqn::setCurrentUnitIndex(row.unit);
    const QByteArray before = r.bytes();
    CommandMsrRadius command(&r.stack, nullptr);
    r.start(command);
    EXPECT_EQ(r.message(), "Select arc or circle");
    EXPECT_FALSE(r.panel.isValueVisible(0));
    r.tap(row.tap);
    EXPECT_TRUE(r.boxes().empty());
    EXPECT_TRUE(r.panel.isValueVisible(0));
    EXPECT_EQ(r.panel.form().cmdPromptLabel->text(), "Radius");
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), row.shown);
    EXPECT_FALSE(r.panel.form().pushButton->isVisibleTo(&r.panel));
    EXPECT_TRUE(r.frame.m_highlight1.isSet());
    EXPECT_EQ(r.window.updates, 1);
    r.expectUntouched(before, 0);
}

// The same two radii in several units: 30 reads 3.00 cm and 0.0300 m, 40 reads 40.0 mm and 40 /
// 25.4 = 1.575 inch.
INSTANTIATE_TEST_SUITE_P(Rows, RadiusCommand,
    ::testing::Values(RadiusRow { "CircleMm", 0, { 290, 150, 0 }, "40.0" },
        RadiusRow { "ArcCm", 1, { 160, 40, 0 }, "3.00" }, RadiusRow { "ArcMetres", 2, { 160, 40, 0 }, "0.0300" },
        RadiusRow { "CircleInch", 3, { 250, 190, 0 }, "1.575" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RadiusCommandRefusal, ALineIsRefusedAndTheValueRowDisappears)
{
    DrawingRunner r;
    useCurves(r);
    CommandMsrRadius command(&r.stack, nullptr);
    r.start(command);
    // A circle first, so that a value is on the panel and the refusal has something to hide; the
    // old radius must not stay beside a refused line.
    r.tap({ 290, 150, 0 });
    EXPECT_TRUE(r.panel.isValueVisible(0));
    r.tap({ 50, 0, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Invalid Element");
    EXPECT_EQ(box.text, "The selected element is not a circle nor an arc");
    EXPECT_FALSE(command.pick().isValid());
    EXPECT_FALSE(r.panel.isValueVisible(0));
}

TEST(AreaCommandsStart, WithoutAMeasurementEachCommandEndsItself)
{
    // The runner starts without a measurement here. Both commands share its stack, so the first
    // has to leave it empty before the second starts.
    DrawingRunner r(false);
    CommandMsrArea area(&r.stack, nullptr);
    CommandMsrRadius radius(&r.stack, nullptr);
    for (Command* c : std::initializer_list<Command*> { &area, &radius }) {
        r.start(*c);
        EXPECT_EQ(r.stack.levelCommand(0), nullptr);
    }
}

} // namespace area_commands_test
} // namespace
