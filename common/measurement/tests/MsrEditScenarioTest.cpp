/*
 * Runs measurement edits through picks at view points and checks that a finished edit is one exact
 * undo step. drawing() builds a single layer with polys at known places, and the rows of EveryEdit
 * apply one edit each to a fresh copy of it. The property test instead keeps a model through its
 * rounds and lets random edits pile up. Both compare models by their stored bytes and load the
 * result again to see that it stores alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "EditSamples.h"
#include "base/geometry/ElemArc.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"

namespace {
namespace msr_edit_scenario_test {

using namespace TqnSD;
using namespace MsrTest;

using Kind = MsrAbstractPickResult::Kind;

// A drawing of one layer: an L of two lines, a line across the L's inside,
// a circle, an arc, a measured poly, and lines to cut, cross and meet.
std::unique_ptr<MsrDataModel> drawing()
{
    // The places and the order of the polys are a contract with the rows and picks below. The
    // Break row, for instance, needs the lines through (30, 0) and (60, 15) to cross at (60, 0).
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(line(0, 0, 100, 0), line(100, 0, 100, 100))); // 0
    addDrawnPoly(*m, layer, elems(line(0, 50, 40, 50))); // 1
    addDrawnPoly(*m, layer, elems(circle(50, 150, 20))); // 2
    // Counterclockwise about (200, 20), so the arc bulges right through (220, 20). The pick at
    // (214.14, 34.14) is this arc at 45 degrees, 20 * 0.7071 = 14.14 from the centre each way.
    addDrawnPoly(*m, layer, elems(arc(200, 0, 200, 40, 200, 20, true))); // 3
    MsrPoly& measured = addDrawnPoly(*m, layer, elems(line(300, 0, 310, 0))); // 4
    for (int i = 0; i < 16; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 16.0;
        measured.append(Ulv::Vec3(330 + 25 * std::cos(a), 100 + 25 * std::sin(a), 0.0), 0);
    }
    addDrawnPoly(*m, layer, elems(line(250, -20, 250, 60))); // 5
    addDrawnPoly(*m, layer, elems(line(60, -20, 60, -5), line(60, -5, 60, 20))); // 6
    addDrawnPoly(*m, layer, elems(line(0, -40, 40, -40))); // 7
    settle(*m);
    return m;
}

// Spreads the points evenly over sweep radians, both ends included, so count must be at least 2
// for the divisor. Five points over 2.0 stand at 0, 0.5, 1, 1.5 and 2 radians.
std::vector<Ulv::Vec3> onCircle(double cx, double cy, double r, int count, double sweep)
{
    std::vector<Ulv::Vec3> points;
    for (int i = 0; i < count; ++i) {
        const double a = sweep * i / (count - 1);
        points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a), 0.0);
    }
    return points;
}

// GoogleTest appends the name to the test name, so it must be unique in the suite and hold only
// letters, digits and underscores. The edit takes its own picks because the model exists only
// inside the test body.
struct ScenarioRow {
    const char* name;
    std::function<EditResult(MsrDataModel&)> edit;
};

class EveryEdit : public ::testing::TestWithParam<ScenarioRow> { };

TEST_P(EveryEdit, PickedAtViewPointsItIsOneUndoStep)
{
    auto m = drawing();
    const QByteArray before = bytesOf(*m);
    ASSERT_EQ(GetParam().edit(*m), EditResult::Done);
    EXPECT_EQ(m->undoStack().count(), 1);
    EXPECT_TRUE(m->isChanged());
    const QByteArray after = bytesOf(*m);
    EXPECT_NE(after, before);
    // What is stored loads and stores the same.
    auto loadedRead = loadMsrDataModelFromBytes(after);
    ASSERT_TRUE(loadedRead) << loadedRead.message().toStdString();
    // Must follow the check above: the value is moved out of the result, and an empty fallback
    // would be dereferenced on the next line.
    auto loaded = std::move(loadedRead).valueOr({});
    EXPECT_EQ(bytesOf(*loaded), after);
    ASSERT_TRUE(m->undoStack().undo());
    EXPECT_EQ(bytesOf(*m), before);
}

MsrPickContResult kindPick(MsrDataModel& m, double x, double y, int32_t kind)
{
    return pickAt(m, x, y, kind);
}

// Rows do not build on one another and may stand in any order. A pick tells more than which
// element is meant: in Extend the tap at (35, 50) is near the end (40, 50), and that end grows to
// x = 100.
INSTANTIATE_TEST_SUITE_P(Rows, EveryEdit,
    ::testing::Values(ScenarioRow { "OffsetElement",
                          [](MsrDataModel& m) { return offsetElement(m, pickAt(m, 50, 0), 10.0, true, false); } },
        ScenarioRow { "OffsetContour",
            [](MsrDataModel& m) {
                return offsetContour(m, pickAt(m, 50, 0), pickAt(m, 100, 50), 10.0, false, false);
            } },
        ScenarioRow { "Trim", [](MsrDataModel& m) { return trim(m, pickAt(m, 35, 50), pickAt(m, 100, 60)); } },
        ScenarioRow { "ImperfectTrim",
            [](MsrDataModel& m) { return imperfectTrim(m, pickAt(m, 214.14, 34.14), pickAt(m, 250, 30)); } },
        ScenarioRow { "Extend", [](MsrDataModel& m) { return extend(m, pickAt(m, 35, 50), pickAt(m, 100, 60)); } },
        ScenarioRow {
            "Break", [](MsrDataModel& m) { return breakOrExtend(m, pickAt(m, 30, 0), pickAt(m, 60, 15), 1e-4); } },
        ScenarioRow { "Fillet", [](MsrDataModel& m) { return fillet(m, pickAt(m, 90, 0), pickAt(m, 100, 10), 5.0); } },
        ScenarioRow { "CircleRadius", [](MsrDataModel& m) { return setCircleRadius(m, pickAt(m, 50, 170), 10.0); } },
        ScenarioRow { "ArcRadius", [](MsrDataModel& m) { return adjustRadius(m, pickAt(m, 220, 20), 30.0); } },
        ScenarioRow { "DeleteElement", [](MsrDataModel& m) { return deleteContourPart(m, pickAt(m, 30, 0)); } },
        ScenarioRow {
            "RemovePoly", [](MsrDataModel& m) { return removePoly(m, kindPick(m, 20, 50, Kind::PolyKind)); } },
        ScenarioRow { "DeleteMeasuredPolysContour",
            [](MsrDataModel& m) { return deletePoly(m, kindPick(m, 305, 0, Kind::PolyKind)); } },
        ScenarioRow { "DeleteLayerContours",
            [](MsrDataModel& m) { return deleteLayerPolys(m, kindPick(m, 30, 0, Kind::LayerKind)); } },
        ScenarioRow { "SplitInFour", [](MsrDataModel& m) { return split(m, pickAt(m, 30, 0), 3); } },
        ScenarioRow { "SplitAt", [](MsrDataModel& m) { return splitAt(m, pickAt(m, 30, 0), 30.0); } },
        ScenarioRow { "CircleFromCentreAndRim",
            [](MsrDataModel& m) {
                // With the last argument true the pick takes the arc's centre (200, 20) rather
                // than a point of the arc. The rim pick is nearest the line's end (100, 0), which
                // gives a radius of about 102.
                return createCircle(m, pickAt(m, 201, 21, Kind::ElementKind, true), pickAt(m, 95, 0), false);
            } },
        ScenarioRow { "CircleFromRadius",
            [](MsrDataModel& m) { return createCircleFromRadius(m, pickAt(m, 95, 0), 5.0, true); } },
        ScenarioRow { "ApproximateCircle", [](MsrDataModel& m) { return createApproxCircle(m, pickAt(m, 305, 0)); } },
        ScenarioRow { "ArcFromSelection",
            [](MsrDataModel& m) {
                // The pick names the contour the result belongs with; the points alone give the
                // shape, here a circle of radius 30 about (0, -100). The last flag puts the arc in
                // a new poly, while the circle row below adds to the picked one.
                return createArcFromSelection(m, pickAt(m, 30, 0), onCircle(0, -100, 30, 5, 2.0), true, true);
            } },
        ScenarioRow { "CircleFromSelection",
            [](MsrDataModel& m) {
                return createCircleFromSelection(m, pickAt(m, 30, 0), onCircle(0, -100, 30, 5, 2.0), true, false);
            } },
        ScenarioRow { "GeneralRadius",
            [](MsrDataModel& m) { return createGeneralRadius(m, pickAt(m, 5, 0), pickAt(m, 100, 95), 10.0, true); } },
        ScenarioRow { "Perpendicular",
            [](MsrDataModel& m) { return createPerpendicularLine(m, pickAt(m, 20, 50), pickAt(m, 30, 0)); } },
        ScenarioRow { "PerpendicularTo",
            [](MsrDataModel& m) {
                return createPerpendicularLineTo(m, pickAt(m, 20, 50), pickAt(m, 30, 0), pickAt(m, 30, -40));
            } },
        ScenarioRow { "Origin",
            [](MsrDataModel& m) { return setOrigin(m, pickAt(m, 5, 0), pickAt(m, 5, 0), pickAt(m, 95, 0)); } }),
    [](const ::testing::TestParamInfo<ScenarioRow>& row) { return std::string(row.param.name); });

// ---- random picks and edits

// A view point on a random element of the drawing, a little to one side.
Ulv::Vec2 randomPlace(MsrDataModel& m, std::mt19937& rng)
{
    // The caller must make sure that the first layer exists and has a poly, since the distribution
    // needs an upper bound of at least 0. The property test rebuilds the drawing when this fails.
    MsrLayer& layer = m.layers()[0];
    std::uniform_int_distribution<int32_t> polyDist(0, layer.count() - 1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Earlier edits can leave polys without a contour or with an empty one, so a draw may miss.
    // Ten misses fall through to a constant place.
    for (int tries = 0; tries < 10; ++tries) {
        MsrPoly* poly = layer.polyAt(polyDist(rng));
        if (poly == nullptr || poly->contour() == nullptr || poly->contour()->isEmpty())
            continue;
        Ulv::Contour& c = *poly->contour();
        auto it = c.begin();
        for (int32_t k = std::uniform_int_distribution<int32_t>(0, c.elementCount() - 1)(rng); k > 0; --k)
            it.next();
        Ulv::Vec3 p;
        // Stations of an element start at bPar(), which need not be zero. With bPar 40, length 60
        // and a draw of 0.5 the place is at station 70.
        if (!(*it)->getPntAtPar((*it)->bPar() + unit(rng) * (*it)->length(), p))
            continue;
        // A draw from 0 to 1 becomes a shift from -1 to 1, so 0.75 gives 0.5, and the pick has to
        // find the element from nearby.
        return Ulv::Vec2(p.x + (unit(rng) - 0.5) * 2.0, p.y + (unit(rng) - 0.5) * 2.0);
    }
    return Ulv::Vec2(50, 0);
}

TEST(EditProperty, RandomPicksAndEditsKeepTheModelStorableAndTheHistoryExact)
{
    std::mt19937 rng(20261217);
    auto m = drawing();
    std::uniform_int_distribution<int> opDist(0, 13);
    std::uniform_real_distribution<double> value(-15.0, 15.0);
    int done = 0;
    for (int round = 0; round < 80; ++round) {
        if (m->layers().count() == 0 || m->layers()[0].count() == 0)
            m = drawing();
        // The model lives on from round to round but its history starts empty, so the count below
        // must be 1 for a finished edit and 0 for one that changed nothing.
        m->undoStack().clear();
        auto at = [&] {
            const Ulv::Vec2 p = randomPlace(*m, rng);
            return pickAt(*m, p.x, p.y);
        };
        // A pick holds a position in a contour, so picks are taken anew after the undo and redo of
        // the round before.
        const MsrPickContResult a = at();
        const MsrPickContResult b = at();
        const MsrPickContResult c = at();
        const QByteArray before = bytesOf(*m);
        const int op = opDist(rng);
        const double v = value(rng);
        SCOPED_TRACE("round " + std::to_string(round) + " op " + std::to_string(op));
        EditResult r = EditResult::Refused;
        switch (op) {
        case 0:
            // One random value drives both distance and flag: v = 7 offsets by 7 and keeps the
            // original, v = -7 offsets to the other side without keeping it.
            r = offsetElement(*m, a, v, v > 0, false);
            break;
        case 1:
            r = offsetContour(*m, a, b, v, false, v > 5);
            break;
        case 2:
            r = trim(*m, a, b);
            break;
        case 3:
            r = imperfectTrim(*m, a, b);
            break;
        case 4:
            r = extend(*m, a, b);
            break;
        case 5:
            r = breakOrExtend(*m, a, b, 1e-4);
            break;
        case 6:
            r = fillet(*m, a, b, std::fabs(v));
            break;
        case 7:
            r = adjustRadius(*m, a, std::fabs(v));
            break;
        case 8:
            r = split(*m, a, 1 + round % 3);
            break;
        case 9:
            r = splitAt(*m, a, std::fabs(v));
            break;
        case 10:
            r = createGeneralRadius(*m, a, b, std::fabs(v), v > 0);
            break;
        case 11:
            r = createPerpendicularLineTo(*m, a, b, c);
            break;
        case 12:
            r = deleteContourPart(*m, a);
            break;
        default:
            r = createCircleFromRadius(*m, a, std::fabs(v), v > 0);
            break;
        }
        const QByteArray after = bytesOf(*m);
        if (r == EditResult::Done) {
            ++done;
            EXPECT_EQ(m->undoStack().count(), 1);
            ASSERT_TRUE(m->undoStack().undo());
            EXPECT_EQ(bytesOf(*m), before);
            // Redo puts the edit back, so the next round works on the changed model.
            ASSERT_TRUE(m->undoStack().redo());
            EXPECT_EQ(bytesOf(*m), after);
        }
        else {
            EXPECT_EQ(m->undoStack().count(), 0);
            EXPECT_EQ(after, before);
        }
        auto loadedRead = loadMsrDataModelFromBytes(after);
        ASSERT_TRUE(loadedRead) << loadedRead.message().toStdString();
        auto loaded = std::move(loadedRead).valueOr({});
        EXPECT_EQ(bytesOf(*loaded), after);
    }
    // The rounds must exercise edits, not only refusals.
    EXPECT_GT(done, 15);
}

} // namespace msr_edit_scenario_test
} // namespace
