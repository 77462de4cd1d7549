// The copy-on-write holder, the joining of contours end to end and the cutting of
// contours at their crossings.

#include <string>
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

} // namespace sketch_merge_test
} // namespace
