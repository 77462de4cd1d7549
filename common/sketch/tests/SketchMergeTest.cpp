// The copy-on-write holder, the joining of contours end to end and the cutting of
// contours at their crossings.

#include <cmath>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "SketchTestSupport.h"
#include "sketch/CopyOnWrite.h"
#include "sketch/Sketch.h"

namespace {
namespace sketch_merge_test {

using namespace Tqn;

SketchContourPtr chain(const std::string& name, std::vector<Point2D> points)
{
    CompositeCurve2D c;
    for (size_t i = 1; i < points.size(); ++i)
        c.append(VariantCurve2D::line(points[i - 1], points[i]));
    return std::make_shared<SketchContour>(name, c, nullptr);
}

std::vector<Point2D> vertices(const SketchContour& c)
{
    std::vector<Point2D> out;
    for (const VariantCurve2D& curve : c.curve().curves())
        out.push_back(curve.start);
    if (c.size() > 0)
        out.push_back(c.curve().curves().back().endPoint());
    return out;
}

struct Recorder : Sketch::MergeContoursCallback {
    std::vector<std::string> events;
    void contourAppended(size_t from, size_t count, size_t to, size_t first, bool reversed) override
    {
        events.push_back("app " + std::to_string(from) + "+" + std::to_string(count) + ">" + std::to_string(to) + "@"
            + std::to_string(first) + (reversed ? " rev" : ""));
    }
    void contourPrepended(size_t from, size_t count, size_t to, size_t oldCount) override
    {
        events.push_back("pre " + std::to_string(from) + "+" + std::to_string(count) + ">" + std::to_string(to) + "/"
            + std::to_string(oldCount));
    }
    void contourReversed(size_t contour, size_t count) override
    {
        events.push_back("turn " + std::to_string(contour) + "/" + std::to_string(count));
    }
    void contoursRemoved(const std::vector<size_t>& removed) override
    {
        std::string e = "rm";
        for (size_t i : removed)
            e += " " + std::to_string(i);
        events.push_back(e);
    }
};

TEST(CopyOnWrite, ReadsShareAndWritesDetachOnlyWhenShared)
{
    CopyOnWrite<std::vector<int>> a(std::vector<int> { 1, 2 });
    const std::vector<int>* before = a.get();
    a.write().push_back(3); // sole owner: no copy
    EXPECT_EQ(a.get(), before);

    CopyOnWrite<std::vector<int>> b = a;
    EXPECT_TRUE(b.sameObject(a));
    EXPECT_EQ(b->size(), 3u); // reading never copies
    EXPECT_TRUE(b.sameObject(a));
    b.write().push_back(4);
    EXPECT_FALSE(b.sameObject(a));
    EXPECT_EQ(a->size(), 3u);
    EXPECT_EQ(b->size(), 4u);

    CopyOnWrite<std::vector<int>> empty { std::shared_ptr<std::vector<int>>() };
    EXPECT_FALSE(empty);
    empty.write().push_back(1); // a null holder gets a default object on its first write
    EXPECT_EQ(empty->size(), 1u);
}

TEST(SketchMerge, JoinsEndToStartAndEndToEndAndRemovesEmptyContours)
{
    Sketch s;
    s.contours.push_back(chain("A", { { 0, 0 }, { 10, 0 } }));
    s.contours.push_back(std::make_shared<SketchContour>()); // no curves
    s.contours.push_back(chain("A", { { 10, 10 }, { 10.0005, 0 } })); // ends at the first's end
    s.contours.push_back(chain("A", { { 10, 10 }, { 0, 10 } }));
    const SketchContourPtr untouched = s.contours[0];
    Sketch copy = s;
    Recorder r;
    s.mergeContours(nullptr, &r);
    ASSERT_EQ(s.contours.size(), 1u);
    EXPECT_TRUE(
        TqnSketchTest::samePoints(vertices(*s.contours[0]), { { 0, 0 }, { 10.0005, 0 }, { 10, 10 }, { 0, 10 } }));
    // The contour that had no curves from the start is listed with the emptied ones.
    EXPECT_EQ(r.events, (std::vector<std::string> { "app 2+1>0@1 rev", "app 3+1>0@2", "rm 1 2 3" }));
    // The shared contour was copied before it grew.
    EXPECT_EQ(untouched->size(), 1u);
    EXPECT_EQ(copy.contours[0], untouched);
}

TEST(SketchMerge, NamesKeepContoursApartUnlessANameIsGiven)
{
    Sketch s;
    s.contours.push_back(chain("A", { { 0, 0 }, { 10, 0 } }));
    s.contours.push_back(chain("B", { { 10, 0 }, { 10, 10 } }));
    Sketch named = s;
    Recorder r;
    s.mergeContours(nullptr, &r);
    EXPECT_EQ(s.contours.size(), 2u);
    EXPECT_TRUE(r.events.empty());
    const std::string any = "joined";
    named.mergeContours(&any);
    ASSERT_EQ(named.contours.size(), 1u);
    EXPECT_EQ(named.contours[0]->name(), "A");
}

TEST(SketchMerge, ClosedContoursTakeNoPartAndLaterOnesAreRenumbered)
{
    Sketch s;
    s.contours.push_back(chain("A", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 0 } })); // closed
    s.contours.push_back(chain("A", { { 0, 0 }, { -5, 0 } }));
    s.contours.push_back(chain("A", { { -5, 0 }, { -5, -5 } }));
    s.contours.push_back(chain("A", { { 50, 50 }, { 60, 60 } }));
    Recorder r;
    s.mergeContours(nullptr, &r);
    ASSERT_EQ(s.contours.size(), 3u);
    EXPECT_EQ(s.contours[0]->size(), 3u);
    EXPECT_EQ(s.contours[1]->size(), 2u);
    EXPECT_EQ(r.events, (std::vector<std::string> { "app 2+1>1@1", "rm 2" }));
}

TEST(SketchMerge, AnEarlierContourAppendedToALaterOneIsReportedWithItsCountAndRemoved)
{
    // Contour 0 meets nothing at its end; contour 3 (reversed, two curves) and then contour 0
    // go onto contour 1, and the null entry goes with them.
    Sketch s;
    s.contours.push_back(chain("A", { { 10, 0 }, { 20, 0 } }));
    s.contours.push_back(chain("A", { { 0, 10 }, { 0, 0 } }));
    s.contours.push_back(nullptr);
    s.contours.push_back(chain("A", { { 10, 0 }, { 5, 5 }, { 0, 0 } }));
    s.contours.push_back(chain("A", { { 50, 50 }, { 60, 60 } }));
    Recorder r;
    s.mergeContours(nullptr, &r);
    ASSERT_EQ(s.contours.size(), 2u);
    EXPECT_TRUE(
        TqnSketchTest::samePoints(vertices(*s.contours[0]), { { 0, 10 }, { 0, 0 }, { 5, 5 }, { 10, 0 }, { 20, 0 } }));
    EXPECT_EQ(r.events, (std::vector<std::string> { "app 3+2>1@1 rev", "app 0+1>1@3", "rm 0 2 3" }));
    // Without a callback the geometry is the same.
    Sketch quiet;
    quiet.contours = { chain("A", { { 10, 0 }, { 20, 0 } }), chain("A", { { 0, 10 }, { 0, 0 } }), nullptr,
        chain("A", { { 10, 0 }, { 5, 5 }, { 0, 0 } }), chain("A", { { 50, 50 }, { 60, 60 } }) };
    quiet.mergeContours();
    ASSERT_EQ(quiet.contours.size(), 2u);
    EXPECT_TRUE(TqnSketchTest::samePoints(vertices(*quiet.contours[0]), vertices(*s.contours[0])));
}

struct SplitRecorder : Sketch::IntersectCallback {
    std::vector<std::string> events;
    void elementSplit(size_t contour, size_t element, size_t pieces) override
    {
        events.push_back(std::to_string(contour) + ":" + std::to_string(element) + "+" + std::to_string(pieces));
    }
};

Sketch crossing()
{
    Sketch s;
    s.contours.push_back(chain("A", { { 0, 0 }, { 10, 0 }, { 10, 10 } }));
    s.contours.push_back(chain("B", { { 5, -5 }, { 5, 5 } }));
    s.contours.push_back(chain("C", { { 10, 5 }, { 20, 5 } })); // ends on A's second curve
    return s;
}

TEST(SketchIntersect, SplitsEveryCurveAtTheListedCurvesCrossings)
{
    Sketch s = crossing();
    const SketchContourPtr before = s.contours[0];
    SplitRecorder r;
    s.intersect({ { 1, { 0 } } }, false, &r);
    EXPECT_EQ(r.events, (std::vector<std::string> { "0:0+2", "1:0+2" }));
    EXPECT_TRUE(TqnSketchTest::samePoints(vertices(*s.contours[0]), { { 0, 0 }, { 5, 0 }, { 10, 0 }, { 10, 10 } }));
    EXPECT_TRUE(TqnSketchTest::samePoints(vertices(*s.contours[1]), { { 5, -5 }, { 5, 0 }, { 5, 5 } }));
    EXPECT_EQ(before->size(), 2u); // the old contour object is left to its other holders
}

TEST(SketchIntersect, ListedCurvesMeetEachOtherOnlyWhenAsked)
{
    Sketch apart = crossing();
    apart.intersect({ { 0, { 0, 1 } }, { 1, { 0 } }, { 2, { 0 } } }, false);
    EXPECT_EQ(apart.contours[0]->size(), 2u);
    EXPECT_EQ(apart.contours[1]->size(), 1u);
    Sketch together = crossing();
    SplitRecorder r;
    together.intersect({ { 0, { 0, 1 } }, { 1, { 0 } }, { 2, { 0 } } }, true, &r);
    // A's curves are cut by B at (5, 0) and by C's end at (10, 5); C is not cut at its end.
    EXPECT_EQ(together.contours[0]->size(), 4u);
    EXPECT_EQ(together.contours[1]->size(), 2u);
    EXPECT_EQ(together.contours[2]->size(), 1u);
    EXPECT_EQ(r.events, (std::vector<std::string> { "0:0+2", "0:2+2", "1:0+2" }));
}

// ---- the end-point grid against the plain search it replaced -------------------------------

// The joining as it was before the grid: for every growing contour, every other contour is
// looked at. Kept here as the reference the grid must agree with, join for join.
void referenceMerge(Sketch& s, const std::string* name, Sketch::MergeContoursCallback* callback)
{
    auto& contours = s.contours;
    const auto takesPart = [&](size_t i) {
        const SketchContourPtr& c = contours[i];
        return c != nullptr && c->size() > 0 && !c->curve().isClosed();
    };
    const auto sameName
        = [&](size_t a, size_t b) { return name != nullptr || contours[a]->name() == contours[b]->name(); };
    const auto meets = [](Point2D a, Point2D b) { return distanceSquared(a, b) <= kPointToleranceSquared; };
    for (size_t target = 0; target < contours.size(); ++target) {
        if (!takesPart(target))
            continue;
        bool grown = true;
        while (grown && takesPart(target)) {
            grown = false;
            const Point2D end = contours[target]->curve().curves().back().endPoint();
            for (size_t source = 0; source < contours.size(); ++source) {
                if (source == target || !takesPart(source) || !sameName(target, source))
                    continue;
                const CompositeCurve2D& c = contours[source]->curve();
                const bool atStart = meets(end, c.curves().front().start);
                const bool atEnd = !atStart && meets(end, c.curves().back().endPoint());
                if (!atStart && !atEnd)
                    continue;
                const size_t firstCurve = contours[target]->size();
                SketchContour& grownContour = detach(contours[target]);
                if (atEnd)
                    grownContour.appendReversed(*contours[source]);
                else
                    grownContour.append(*contours[source]);
                if (callback)
                    callback->contourAppended(source, contours[source]->size(), target, firstCurve, atEnd);
                contours[source].reset();
                grown = true;
                break;
            }
        }
    }
    std::vector<size_t> removed;
    for (size_t i = 0; i < contours.size(); ++i)
        if (contours[i] == nullptr || contours[i]->size() == 0)
            removed.push_back(i);
    if (callback && !removed.empty())
        callback->contoursRemoved(removed);
    std::erase_if(contours, [](const SketchContourPtr& c) { return c == nullptr || c->size() == 0; });
}

struct RandomRow {
    std::string name;
    uint32_t seed;
    int contours;
    double spacing; // of the lattice the ends are drawn from
    double origin; // where the lattice lies
    double jitter; // ends are moved by up to this, some just inside the point tolerance, some outside
    bool anyName; // names ignored
};
void PrintTo(const RandomRow& row, std::ostream* os)
{
    *os << row.name;
}

// Contours of one to three lines and arcs between points of a small lattice and the ends of
// earlier arcs, each end moved a little: many ends coincide exactly, many lie just inside or
// just outside the point tolerance of each other, across cell borders of the grid. Among
// them are closed contours, contours without curves, missing contours and two names.
Sketch randomSketch(const RandomRow& row)
{
    std::mt19937 rng(row.seed);
    std::uniform_int_distribution<int> lattice(0, 5);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<Point2D> pool;
    const double moves[] = { 0.0, 0.0, 0.0, 0.9, 1.1, 3.0 }; // times the row's jitter
    auto moved = [&](Point2D p) {
        const double f = moves[rng() % std::size(moves)];
        const double a = unit(rng) * kPi;
        return p + Point2D { std::cos(a), std::sin(a) } * (f * row.jitter);
    };
    auto somePoint = [&]() {
        if (!pool.empty() && rng() % 3 == 0)
            return moved(pool[rng() % pool.size()]);
        return moved(Point2D { row.origin + row.spacing * lattice(rng), row.origin + row.spacing * lattice(rng) });
    };
    Sketch s;
    for (int i = 0; i < row.contours; ++i) {
        const uint32_t kind = rng() % 20;
        const std::string name = rng() % 4 == 0 ? "B" : "A";
        if (kind == 0) {
            s.contours.push_back(nullptr);
            continue;
        }
        if (kind == 1) {
            s.contours.push_back(std::make_shared<SketchContour>());
            continue;
        }
        CompositeCurve2D c;
        Point2D at = somePoint();
        const Point2D first = at;
        const int curves = 1 + static_cast<int>(rng() % 3);
        for (int k = 0; k < curves; ++k) {
            if (rng() % 3 == 0) {
                const Point2D centre = at + Point2D { unit(rng), unit(rng) } * row.spacing;
                const VariantCurve2D arc = VariantCurve2D::arc(at, centre, unit(rng) * 2.0);
                c.append(arc);
                at = arc.endPoint();
                pool.push_back(at);
                continue;
            }
            Point2D to = somePoint();
            if (distanceSquared(to, at) <= kPointToleranceSquared)
                to = at + Point2D { row.spacing, 0.0 };
            c.append(VariantCurve2D::line(at, to));
            at = to;
        }
        if (kind == 2)
            c.append(VariantCurve2D::line(at, first)); // closed
        s.contours.push_back(std::make_shared<SketchContour>(name, c, nullptr));
    }
    return s;
}

class SketchMergeRandom : public ::testing::TestWithParam<RandomRow> { };

TEST_P(SketchMergeRandom, GridJoinsAsThePlainSearchDid)
{
    const RandomRow& row = GetParam();
    Sketch ours = randomSketch(row);
    Sketch reference = randomSketch(row);
    const std::string joined = "joined";
    const std::string* name = row.anyName ? &joined : nullptr;
    Recorder ourEvents, referenceEvents;
    EXPECT_TRUE(ours.mergeContours(name, &ourEvents));
    referenceMerge(reference, name, &referenceEvents);
    // The rows are built so that joins happen, or the comparison would prove little.
    EXPECT_GT(referenceEvents.events.size(), static_cast<size_t>(row.contours / 10));
    EXPECT_EQ(ourEvents.events, referenceEvents.events);
    ASSERT_EQ(ours.contours.size(), reference.contours.size());
    for (size_t i = 0; i < ours.contours.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ours.contours[i]->name(), reference.contours[i]->name());
        EXPECT_TRUE(TqnSketchTest::samePoints(vertices(*ours.contours[i]), vertices(*reference.contours[i])));
    }
}

INSTANTIATE_TEST_SUITE_P(SketchMerge, SketchMergeRandom,
    ::testing::Values(RandomRow { "LatticeByName", 1, 400, 10.0, 0.0, kPointTolerance, false },
        RandomRow { "LatticeAnyName", 2, 400, 10.0, 0.0, kPointTolerance, true },
        // Lattice points on the grid's cell borders (multiples of twice the tolerance), ends
        // moved across them.
        RandomRow { "OnCellBorders", 3, 600, 2.0 * kPointTolerance * 1000.0, 0.0, kPointTolerance, false },
        // Dense: a lattice a few tolerances wide, so that several ends share every cell.
        RandomRow { "DenseEnds", 4, 300, 3.0 * kPointTolerance, -7.0 * kPointTolerance, kPointTolerance, true },
        // Far from the origin, where the cell numbers are large and negative.
        RandomRow { "FarOut", 5, 400, 10.0, -3.0e7, kPointTolerance, false },
        RandomRow { "ExactEndsOnly", 6, 400, 10.0, 0.0, 0.0, false }),
    TqnKernelTest::RowName {});

TEST(SketchMerge, ReportsProgressAndStopsWhenCancelled)
{
    // A staircase of 1,000 one-line contours listed from its top down: each contour takes up
    // the one before it, and the last holds them all.
    auto staircase = [] {
        Sketch s;
        for (int i = 999; i >= 0; --i)
            s.contours.push_back(chain("A", { { double(i), double(i) }, { double(i + 1), double(i + 1) } }));
        return s;
    };
    Sketch s = staircase();
    std::vector<std::pair<size_t, size_t>> reports;
    EXPECT_TRUE(s.mergeContours(nullptr, nullptr, [&](size_t done, size_t total) {
        reports.emplace_back(done, total);
        return true;
    }));
    ASSERT_EQ(s.contours.size(), 1u);
    EXPECT_EQ(s.contours[0]->size(), 1000u);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.front(), (std::pair<size_t, size_t> { 0, 1000 }));
    EXPECT_EQ(reports.back(), (std::pair<size_t, size_t> { 1000, 1000 }));
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_LT(reports[i - 1].first, reports[i].first);

    // Cancelled at the first report, nothing is joined; cancelled later, the joins so far
    // stay and the sketch holds no emptied contours.
    Sketch first = staircase();
    EXPECT_FALSE(first.mergeContours(nullptr, nullptr, [](size_t, size_t) { return false; }));
    EXPECT_EQ(first.contours.size(), 1000u);
    Sketch later = staircase();
    Recorder r;
    EXPECT_FALSE(later.mergeContours(nullptr, &r, [](size_t done, size_t) { return done == 0; }));
    EXPECT_LT(later.contours.size(), 1000u);
    EXPECT_GT(later.contours.size(), 1u);
    for (const SketchContourPtr& c : later.contours)
        EXPECT_TRUE(c != nullptr && c->size() > 0);
    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(r.events.back().rfind("rm", 0), 0u);
}

} // namespace sketch_merge_test
} // namespace
