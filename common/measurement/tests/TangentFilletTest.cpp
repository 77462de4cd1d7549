/*
 * Checks the fillet arc that rounds the corner between two neighbouring contour elements without
 * straying from the corner by more than a given deviation. solveTangentFillet computes the arc for
 * a pair of elements, and buildTangentFillet puts it into the contour. The tests therefore solve
 * first, while the original elements are still there, then build and look at the contour. Fixed
 * corners have known numbers, degenerate ones have to leave the contour as it was, and random ones
 * are handed to a numpy script. The radius iteration is also run alone with simple error
 * functions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "EditSamples.h"
#include "base/geometry/ElemArc.h"
#include "measurement/MsrTangentFillet.h"
#include "testsupport/TestSupport.h"

namespace {
namespace tangent_fillet_test {

using namespace MsrTest;
using namespace TqnSD;

// Builds a line with a height at each end, for the test that the fillet sets every height to 0.
std::unique_ptr<Ulv::Elem> line3(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    return std::make_unique<Ulv::Elem_Line>(a, b);
}

Ulv::Contour contourOf(Elems content)
{
    Ulv::Contour c;
    for (auto& e : content)
        c.appendElement(*e);
    // Numbering waits until all elements are in, since the station of an element (bPar) builds on
    // the lengths of those before it.
    c.renumber(0.0);
    return c;
}

// Every element's ends and kind, so that an untouched contour can be told from a changed one.
std::string fingerprint(Ulv::Contour& c)
{
    std::ostringstream out;
    // 17 significant digits tell any two different doubles apart. Comparing text also lets a
    // contour with NaN coordinates equal itself, which comparing the numbers would not.
    out.precision(17);
    for (auto it = c.begin(); !it.atEnd(); it.next()) {
        const Ulv::Elem& e = **it;
        out << e.getType() << ' ' << e.getStartPnt().x << ' ' << e.getStartPnt().y << ' ' << e.getStartPnt().z << ' '
            << e.getEndPnt().x << ' ' << e.getEndPnt().y << ' ' << e.getEndPnt().z << ' ' << e.bPar() << ';';
    }
    return out.str();
}

// The pointers belong to the contour, so they have to be collected again after a build has changed
// it.
std::vector<const Ulv::Elem*> elementsIn(Ulv::Contour& c)
{
    std::vector<const Ulv::Elem*> out;
    for (auto it = c.begin(); !it.atEnd(); it.next())
        out.push_back(it->get());
    return out;
}

double dist(const Ulv::Vec2& a, const Ulv::Vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// ---------------------------------------------------------------- line-line

TEST(TangentFilletGeometry, LeftTurnOfTwoLongLinesAsTheRowGivesIt)
{
    // A right angle turning left, with different heights at the ends. At 90 degrees the tangent
    // points lie one radius from the corner and the centre sqrt(2) radii away: 1.561 * 1.414 =
    // 2.207. The gap between corner and arc is then 2.207 - 1.561 = 0.646, within the deviation of
    // 1.0.
    Ulv::Contour c = contourOf(elems(line3({ -1000, 0, 5 }, { 0, 0, 0 }), line3({ 0, 0, 0 }, { 0, 1000, 7 })));
    const std::optional<TangentFillet> f = solveTangentFillet(**c.begin(), **nextInRing(c, c.begin()), 1.0, 100.0);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->ccw);
    EXPECT_NEAR(std::hypot(f->centre.x, f->centre.y), 2.207, 1e-3);
    EXPECT_NEAR(f->radius, 1.561, 1e-3);
    EXPECT_NEAR(dist(f->p1, { 0, 0 }), 1.561, 1e-3);
    EXPECT_NEAR(dist(f->p2, { 0, 0 }), 1.561, 1e-3);
    EXPECT_NEAR(std::hypot(f->centre.x, f->centre.y) - f->radius, 0.646, 1e-3);
    EXPECT_FALSE(f->consumed1);
    EXPECT_FALSE(f->consumed2);
    ASSERT_TRUE(buildTangentFillet(c, c.begin(), 1.0, 100.0));
    const std::vector<const Ulv::Elem*> e = elementsIn(c);
    // Neither line is used up, so the contour holds the rest of the first line, the arc and the
    // rest of the second.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_TRUE(e[0]->isLine());
    EXPECT_TRUE(e[1]->isArc());
    EXPECT_TRUE(e[2]->isLine());
    // The remainders keep their far ends, every height goes to 0.
    EXPECT_NEAR(e[0]->getStartPnt().x, -1000, 1e-12);
    EXPECT_NEAR(e[2]->getEndPnt().y, 1000, 1e-12);
    for (const Ulv::Elem* x : e) {
        EXPECT_EQ(x->getStartPnt().z, 0.0);
        EXPECT_EQ(x->getEndPnt().z, 0.0);
    }
    // The pieces meet and run on in one chain of stations.
    EXPECT_LT(dist(Ulv::Vec2(e[0]->getEndPnt().x, e[0]->getEndPnt().y), f->p1), 1e-12);
    EXPECT_NEAR(e[1]->bPar(), e[0]->bPar() + e[0]->length(), 1e-9);
    const auto* arc = dynamic_cast<const Ulv::Elem_Arc*>(e[1]);
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(arc->isCcw());
    EXPECT_NEAR(arc->radius(), f->radius, 1e-9);
}

TEST(TangentFilletGeometry, RightTurnIsTheMirrorImage)
{
    Ulv::Contour c = contourOf(elems(line(-1000, 0, 0, 0), line(0, 0, 0, -1000)));
    const std::optional<TangentFillet> f = solveTangentFillet(**c.begin(), **nextInRing(c, c.begin()), 1.0, 100.0);
    ASSERT_TRUE(f);
    // A right turn runs clockwise, with the centre below the first line and left of the second,
    // one radius from each.
    EXPECT_FALSE(f->ccw);
    EXPECT_NEAR(f->centre.x, -1.561, 1e-3);
    EXPECT_NEAR(f->centre.y, -1.561, 1e-3);
}

// Two lines of length l1 and l2 meeting at a right angle, and whether the fillet is expected to
// use up either of them completely.
struct ConsumeRow {
    const char* name;
    double l1;
    double l2;
    bool consumed1;
    bool consumed2;
};

class LineLineConsumption : public ::testing::TestWithParam<ConsumeRow> { };

// At most one line is used up, and only while the other keeps a quarter of its length;
// otherwise both keep at least a quarter.
TEST_P(LineLineConsumption, AtMostOneLineGoesAndTheOtherKeepsAQuarter)
{
    const ConsumeRow& row = GetParam();
    Ulv::Contour c = contourOf(elems(line(-row.l1, 0, 0, 0), line(0, 0, 0, row.l2)));
    const std::optional<TangentFillet> f = solveTangentFillet(**c.begin(), **nextInRing(c, c.begin()), 1.0, 100.0);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->consumed1, row.consumed1);
    EXPECT_EQ(f->consumed2, row.consumed2);
    // Both lines pass through the origin, so the distance of a tangent point from it is the length
    // cut off that line.
    const double t1 = dist(f->p1, { 0, 0 });
    const double t2 = dist(f->p2, { 0, 0 });
    if (row.consumed1)
        EXPECT_NEAR(t1, row.l1, 1e-12);
    else
        EXPECT_LE(t1, 0.75 * row.l1 + 1e-12);
    if (row.consumed2)
        EXPECT_NEAR(t2, row.l2, 1e-12);
    else
        EXPECT_LE(t2, 0.75 * row.l2 + 1e-12);
    ASSERT_TRUE(buildTangentFillet(c, c.begin(), 1.0, 100.0));
    // A consumed line leaves no remainder, so each one takes an element off the usual three.
    EXPECT_EQ(c.elementCount(), 3 - int(row.consumed1) - int(row.consumed2));
}

// The tangent lengths on two lines are equal, which explains the rows. With 1 and 1000, using up
// the first takes 1 from the second and leaves 999. With 1 and 1.2 it would leave 0.2, less than
// the quarter of 0.3, so neither line may go. With two equal lines nothing would be left of the
// other.
INSTANTIATE_TEST_SUITE_P(Rows, LineLineConsumption,
    ::testing::Values(ConsumeRow { "FirstShortIsEaten", 1.0, 1000.0, true, false },
        ConsumeRow { "SecondShortIsEaten", 1000.0, 1.0, false, true },
        ConsumeRow { "BothShortKeepAQuarter", 1.0, 1.2, false, false },
        ConsumeRow { "EqualShortKeepAQuarter", 1.0, 1.0, false, false },
        ConsumeRow { "LongKeepBoth", 1000.0, 1000.0, false, false }),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- line-arc and arc-line

// A line into (0, 0) and an arc about (-5, 20) leaving it counter-clockwise: the arc's centre
// lies behind the corner (internal tangency).
Elems lineThenInternalArc()
{
    // The arc's radius is sqrt(5 * 5 + 20 * 20), about 20.62. It leaves the corner in direction
    // (20, 5), a slight left turn of about 14 degrees from the line's direction.
    return elems(line(-100, 0, 0, 0), arc(0, 0, 15, 25, -5, 20, true));
}

TEST(TangentFilletGeometry, InternalTangencyNeverAboveHalfOfRPlusBy)
{
    Ulv::Contour c = contourOf(lineThenInternalArc());
    const double R = std::hypot(5.0, 20.0);
    // By is the height 20 of the arc's centre over the line. A circle of radius r on the line and
    // inside the arc's circle has its centre at height r and at R - r from the arc's centre, which
    // has a solution only for r up to (R + 20) / 2, about 20.31. There the gap to the corner is
    // about 0.61, so deviations of 5 and 50 would not hold the radius back by themselves.
    for (double delta : { 0.5, 5.0, 50.0 }) {
        SCOPED_TRACE(delta);
        const std::optional<TangentFillet> f
            = solveTangentFillet(**c.begin(), **nextInRing(c, c.begin()), delta, 100.0);
        ASSERT_TRUE(f);
        EXPECT_LE(f->radius, (R + 20.0) / 2.0 + 1e-9);
        // Internal: the fillet circle touches the arc's circle from inside.
        EXPECT_NEAR(dist(f->centre, { -5, 20 }), R - f->radius, 1e-6);
        EXPECT_LE(std::hypot(f->centre.x, f->centre.y) - f->radius, delta + 1e-6);
    }
}

TEST(TangentFilletGeometry, ArcLineIsTheMirrorOfLineArc)
{
    Ulv::Contour forward = contourOf(lineThenInternalArc());
    // The same corner walked the other way: the arc back into (0, 0), then the line away.
    Ulv::Contour backward = contourOf(elems(arc(15, 25, 0, 0, -5, 20, false), line(0, 0, -100, 0)));
    for (double delta : { 0.5, 5.0 }) {
        SCOPED_TRACE(delta);
        const std::optional<TangentFillet> a
            = solveTangentFillet(**forward.begin(), **nextInRing(forward, forward.begin()), delta, 100.0);
        const std::optional<TangentFillet> b
            = solveTangentFillet(**backward.begin(), **nextInRing(backward, backward.begin()), delta, 100.0);
        ASSERT_TRUE(a);
        ASSERT_TRUE(b);
        // Walking the corner backwards gives the same circle, but the tangent points and the
        // consumed flags change places and the turning direction flips.
        EXPECT_NEAR(a->radius, b->radius, 1e-12);
        EXPECT_LT(dist(a->centre, b->centre), 1e-12);
        EXPECT_LT(dist(a->p1, b->p2), 1e-12);
        EXPECT_LT(dist(a->p2, b->p1), 1e-12);
        EXPECT_NE(a->ccw, b->ccw);
        EXPECT_EQ(a->consumed1, b->consumed2);
        EXPECT_EQ(a->consumed2, b->consumed1);
    }
    // Only the backward contour is built, with the arc as the element before the corner.
    ASSERT_TRUE(buildTangentFillet(backward, backward.begin(), 0.5, 100.0));
    const std::vector<const Ulv::Elem*> e = elementsIn(backward);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_TRUE(e[0]->isArc());
    EXPECT_TRUE(e[1]->isArc());
    EXPECT_TRUE(e[2]->isLine());
    // The arc's remainder keeps its centre and direction.
    const auto* rest = dynamic_cast<const Ulv::Elem_Arc*>(e[0]);
    // Stops on a null cast, since the next checks use the pointer.
    ASSERT_NE(rest, nullptr);
    EXPECT_LT(dist(rest->centre(), { -5, 20 }), 1e-12);
    EXPECT_FALSE(rest->isCcw());
}

TEST(TangentFilletGeometry, ArcArcCornerWithinTheDeviation)
{
    // An arc about (-50, 0) into (0, 0) heading up, then one about (0, 50) heading right.
    Ulv::Contour c = contourOf(elems(arc(-50, -50, 0, 0, -50, 0, true), arc(0, 0, 50, 50, 0, 50, false)));
    const std::optional<TangentFillet> f = solveTangentFillet(**c.begin(), **nextInRing(c, c.begin()), 0.5, 100.0);
    ASSERT_TRUE(f);
    // No radius is known in advance here, so only the gap between corner and arc is held against
    // the deviation, with a small allowance for rounding.
    EXPECT_LE(std::hypot(f->centre.x, f->centre.y) - f->radius, 0.5 + 1e-6);
    ASSERT_TRUE(buildTangentFillet(c, c.begin(), 0.5, 100.0));
    // Three elements mean that both arcs keep a remainder.
    EXPECT_EQ(c.elementCount(), 3);
}

// ---------------------------------------------------------------- Newton

TEST(TangentFilletNewton, ThirtyStepsWithoutConvergenceKeepTheRadius)
{
    int calls = 0;
    // The probe returns the error at a radius and its slope. An error fixed at 1.0 never gets
    // closer to zero, whatever radius is tried, so the iteration uses up its steps, with one probe
    // call for each, and gives the start radius back unchanged.
    const double r = tangentFilletNewton(5.0, false, [&](double) {
        ++calls;
        return FilletNewtonProbe { 1.0, -1e-3 };
    });
    EXPECT_EQ(r, 5.0);
    EXPECT_EQ(calls, kTangentFilletNewtonSteps);
    // A probe that turns NaN gives the start radius back too.
    EXPECT_EQ(tangentFilletNewton(5.0, false, [](double) { return FilletNewtonProbe { std::nan(""), 1.0 }; }), 5.0);
}

TEST(TangentFilletNewton, ConvergesBelowTheStartAndEndsWithinTheDeviation)
{
    // error(r) = r - 2: the radius 2 passes exactly at the deviation.
    const double r = tangentFilletNewton(5.0, false, [](double x) { return FilletNewtonProbe { x - 2.0, 1.0 }; });
    // One step is enough: at radius 5 the error is 3 with slope 1, so the next radius is 5 - 3 =
    // 2, where the error is 0.
    EXPECT_NEAR(r, 2.0, 1e-9);
    // Never above the start radius, never below 0.01.
    EXPECT_EQ(tangentFilletNewton(1.0, false, [](double x) { return FilletNewtonProbe { x - 2.0, 1.0 }; }), 1.0);
    // The error is zero only at -10, which is no possible radius. The tolerance of 0 asks for the
    // start radius exactly.
    EXPECT_NEAR(tangentFilletNewton(5.0, true, [](double x) { return FilletNewtonProbe { x + 10.0, 1.0 }; }), 5.0, 0);
}

// ---------------------------------------------------------------- degenerate corners

struct DegenerateRow {
    const char* name;
    std::function<Elems()> make;
};

class DegenerateCorners : public ::testing::TestWithParam<DegenerateRow> { };

TEST_P(DegenerateCorners, GiveFalseAndLeaveTheContour)
{
    Ulv::Contour c = contourOf(GetParam().make());
    // Taken before the first attempt and compared after each one, so a refused build that had
    // already changed something would show up.
    const std::string before = fingerprint(c);
    for (double delta : { 0.1, 1.0 }) {
        const std::optional<TangentFillet> f
            = solveTangentFillet(**c.begin(), **nextInRing(c, c.begin()), delta, 100.0);
        EXPECT_FALSE(f);
        EXPECT_FALSE(buildTangentFillet(c, c.begin(), delta, 100.0));
        EXPECT_EQ(fingerprint(c), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, DegenerateCorners,
    ::testing::Values(DegenerateRow { "Collinear", [] { return elems(line(-100, 0, 0, 0), line(0, 0, 100, 0)); } },
        DegenerateRow { "Reversal", [] { return elems(line(-100, 0, 0, 0), line(0, 0, -50, 0)); } },
        DegenerateRow { "ZeroLength", [] { return elems(line(0, 0, 0, 0), line(0, 0, 0, 100)); } },
        DegenerateRow { "NotConnected", [] { return elems(line(-100, 0, 0, 0), line(0, 1, 0, 100)); } },
        DegenerateRow { "NearlyTangentArcs",
            [] { return elems(arc(-50, -50, 0, 0, -50, 0, true), arc(0, 0, -0.0005, 50, -50.0001, 0, true)); } },
        DegenerateRow {
            "NaNCorner", [] { return elems(line(-100, 0, std::nan(""), 0), line(std::nan(""), 0, 0, 100)); } }),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- random corners

void writeElem(std::ostream& out, const Ulv::Elem& e)
{
    // The leading letter tells the script how many numbers follow: seven for an arc (ends, centre,
    // direction) and four for a line. Heights are left out, and the caller sets the precision of
    // the stream.
    if (const auto* a = dynamic_cast<const Ulv::Elem_Arc*>(&e))
        out << "A " << e.getStartPnt().x << ' ' << e.getStartPnt().y << ' ' << e.getEndPnt().x << ' ' << e.getEndPnt().y
            << ' ' << a->centre().x << ' ' << a->centre().y << ' ' << (a->isCcw() ? 1 : 0) << ' ';
    else
        out << "L " << e.getStartPnt().x << ' ' << e.getStartPnt().y << ' ' << e.getEndPnt().x << ' ' << e.getEndPnt().y
            << ' ';
}

// An arc through the corner c, about a centre at distance R in direction phi, sweeping sweep
// (radians) from its start to its end; into the corner when ending, else out of it.
std::unique_ptr<Ulv::Elem> arcAt(const Ulv::Vec2& c, double R, double phi, double sweep, bool ccw, bool ending)
{
    const Ulv::Vec2 m(c.x + R * std::cos(phi), c.y + R * std::sin(phi));
    const double a0 = std::atan2(c.y - m.y, c.x - m.x);
    // a0 is the angle at which the centre sees the corner. An arc that ends there has its other
    // end earlier in the turning direction, hence the extra sign: counter-clockwise with a sweep
    // of 0.5, the other end is at a0 - 0.5 when ending and at a0 + 0.5 when leaving.
    const double a1 = a0 + (ccw ? sweep : -sweep) * (ending ? -1.0 : 1.0);
    const Ulv::Vec3 other(m.x + R * std::cos(a1), m.y + R * std::sin(a1), 0.0);
    const Ulv::Vec3 corner(c.x, c.y, 0.0);
    return ending ? std::make_unique<Ulv::Elem_Arc>(other, corner, m, ccw)
                  : std::make_unique<Ulv::Elem_Arc>(corner, other, m, ccw);
}

TEST(TangentFilletGeometry, RandomCornersAreTangentWithinTheDeviationAndTheLimit)
{
    // A fixed seed repeats the same corners from run to run. The order in which function arguments
    // draw their numbers is up to the compiler, though, so the corners may differ between
    // compilers, and the count at the end is checked only against a lower limit.
    std::mt19937_64 rng(20261230);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::ostringstream lines;
    lines.precision(17);
    int32_t built = 0;
    for (int32_t i = 0; i < 400; ++i) {
        const Ulv::Vec2 c(200 * unit(rng) - 100, 200 * unit(rng) - 100);
        // Cycles through line-line, line-arc, arc-line and arc-arc, 100 corners of each.
        const int kind = i % 4;
        const double delta = 0.05 + 5 * unit(rng);
        const double rlim = 100 + 200 * unit(rng);
        const auto randomLineInto = [&] {
            const double a = 2 * M_PI * unit(rng);
            // Lengths start at 0.5, so lines shorter than the fillet would like also occur.
            const double l = 0.5 + 300 * unit(rng);
            return line(c.x - l * std::cos(a), c.y - l * std::sin(a), c.x, c.y);
        };
        const auto randomLineOut = [&] {
            const double a = 2 * M_PI * unit(rng);
            const double l = 0.5 + 300 * unit(rng);
            return line(c.x, c.y, c.x + l * std::cos(a), c.y + l * std::sin(a));
        };
        const auto randomArc = [&](bool ending) {
            return arcAt(c, 2 + 400 * unit(rng), 2 * M_PI * unit(rng), 0.1 + 2.5 * unit(rng), unit(rng) < 0.5, ending);
        };
        Elems pair;
        if (kind == 0)
            pair = elems(randomLineInto(), randomLineOut());
        else if (kind == 1)
            pair = elems(randomLineInto(), randomArc(false));
        else if (kind == 2)
            pair = elems(randomArc(true), randomLineOut());
        else
            pair = elems(randomArc(true), randomArc(false));
        Ulv::Contour contour = contourOf(std::move(pair));
        // Both references point into the contour, so everything written from them has to be
        // written before the build below replaces the elements.
        const Ulv::Elem& e1 = **contour.begin();
        const Ulv::Elem& e2 = **nextInRing(contour, contour.begin());
        const std::optional<TangentFillet> f = solveTangentFillet(e1, e2, delta, rlim);
        if (!f)
            continue;
        ASSERT_TRUE(std::isfinite(f->radius));
        ++built;
        // One text line per fillet: deviation, radius limit, both elements, then centre, radius,
        // direction and tangent points. That is 20 fields for two lines and 26 for two arcs.
        lines << delta << ' ' << rlim << ' ';
        writeElem(lines, e1);
        writeElem(lines, e2);
        lines << f->centre.x << ' ' << f->centre.y << ' ' << f->radius << ' ' << (f->ccw ? 1 : 0) << ' ' << f->p1.x
              << ' ' << f->p1.y << ' ' << f->p2.x << ' ' << f->p2.y << '\n';
        const std::string before = fingerprint(contour);
        ASSERT_TRUE(buildTangentFillet(contour, contour.begin(), delta, rlim));
        EXPECT_NE(fingerprint(contour), before);
    }
    // Most random corners can be filleted; those that cannot were refused, never half-built.
    EXPECT_GT(built, 200);
    // The script gets all solved corners at once, so it starts one time and not once per corner.
    EXPECT_TRUE(TqnTest::pythonCheck(
        TqnTest::sourceRoot() / "common/measurement/tests/TangentFillet_numpy_check.py", {}, lines.str()));
}

TEST(TangentFilletGeometry, CornerBetweenTheLastAndTheFirstElementOfAClosedContour)
{
    // A closed square of side 100. The corner to round is (0, 0), where the fourth line ends and
    // the first begins, so finding the neighbour means wrapping around.
    Ulv::Contour c
        = contourOf(elems(line(0, 0, 100, 0), line(100, 0, 100, 100), line(100, 100, 0, 100), line(0, 100, 0, 0)));
    Ulv::Contour::ElemIterator last = c.begin();
    last.last();
    ASSERT_TRUE(buildTangentFillet(c, last, 1.0, 100.0));
    const std::vector<const Ulv::Elem*> e = elementsIn(c);
    ASSERT_EQ(e.size(), 5u);
    // The ring stays closed and connected, the fillet last.
    EXPECT_TRUE(e.back()->isArc());
    for (size_t i = 0; i < e.size(); ++i) {
        const Ulv::Vec3 a = e[i]->getEndPnt();
        // The modulo pairs the last element with the first, so the end of the arc is compared with
        // the shortened start of the first line.
        const Ulv::Vec3 b = e[(i + 1) % e.size()]->getStartPnt();
        EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), 1e-9) << i;
    }
}

} // namespace tangent_fillet_test
} // namespace
