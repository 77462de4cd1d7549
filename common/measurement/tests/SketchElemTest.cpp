#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "Streams.h"
#include "base/Exceptions.h"
#include "base/geometry/PGeometry.h"
#include "measurement/MsrSketchElem.h"
#include "measurement/fuzz/FuzzTypes.h"

namespace {
namespace sketch_elem_test {

using namespace TqnSD;
using V = Ulv::Vec3;

namespace {

const Ulv::Trf2 kId;

struct Recorder : MsrSketchPainter {
    struct Line {
        int32_t x1, y1, x2, y2, colour, width;
    };
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t width) override
    {
        lines.push_back({ x1, y1, x2, y2, colour, width });
    }
    std::vector<Line> lines;
};

struct CountCase {
    const char* name;
    std::shared_ptr<MsrSketchElem> a;
    std::shared_ptr<MsrSketchElem> b;
    double expected;
};

std::shared_ptr<MsrSketchElem> line(double x1, double y1, double x2, double y2)
{
    return std::make_shared<MsrSketchLine>(V(x1, y1, 0), V(x2, y2, 0));
}

std::shared_ptr<MsrSketchElem> circle(double cx, double cy, double r)
{
    return std::make_shared<MsrSketchCircle>(V(cx + r, cy, 0), V(cx, cy, 0), true);
}

std::shared_ptr<MsrSketchElem> arc(double cx, double cy, double r, double a0, double a1, bool ccw = true)
{
    return std::make_shared<MsrSketchArc>(V(cx + r * std::cos(a0), cy + r * std::sin(a0), 0),
        V(cx + r * std::cos(a1), cy + r * std::sin(a1), 0), V(cx, cy, 0), ccw);
}

class Counts : public ::testing::TestWithParam<CountCase> { };

} // namespace

TEST_P(Counts, BothWays)
{
    const CountCase& c = GetParam();
    EXPECT_EQ(c.a->intersectionCount(kId, *c.b, kId), c.expected);
    EXPECT_EQ(c.b->intersectionCount(kId, *c.a, kId), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, Counts,
    ::testing::Values(CountCase { "crossAtEndPoint", line(0, 0, 10, 0), line(10, -5, 10, 5), 1 },
        CountCase { "missBy5e5", line(0, 0, 10, 0), line(10.00005, -5, 10.00005, 5), 1 },
        CountCase { "missBy1e3", line(0, 0, 10, 0), line(10.001, -5, 10.001, 5), 0 },
        CountCase { "parallel", line(0, 0, 10, 0), line(0, 1, 10, 1), 0 },
        CountCase { "zeroLengthSegment", line(0, 0, 10, 0), line(5, 0, 5, 0), 0 },
        CountCase { "touchOutside1p5e4", line(-20, 10.00015, 20, 10.00015), circle(0, 0, 10), 1 },
        CountCase { "passOutside3e4", line(-20, 10.0003, 20, 10.0003), circle(0, 0, 10), 0 },
        CountCase { "throughCentreEndingInside", line(-20, 0, 0, 0), circle(0, 0, 10), 1 },
        CountCase { "throughCircle", line(-20, 0, 20, 0), circle(0, 0, 10), 2 },
        CountCase { "lineArc", line(-20, 5, 20, 5), arc(0, 0, 10, 0, std::numbers::pi / 2), 1 },
        CountCase { "arcArc", arc(0, 0, 10, 0, std::numbers::pi), arc(10, 0, 10, 0, std::numbers::pi), 1 },
        CountCase { "arcCircle", arc(0, 0, 10, 0, std::numbers::pi), circle(10, 0, 10), 1 },
        CountCase { "circleCircle", circle(0, 0, 10), circle(10, 0, 10), 2 },
        CountCase { "circlesTouching", circle(0, 0, 10), circle(20.00005, 0, 10), 1 },
        CountCase { "concentric", circle(0, 0, 10), circle(0.00001, 0, 5), 0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(MsrSketchElem, DistanceRules)
{
    auto c = circle(0, 0, 10);
    // Chords cut at most about the sagitta 0.1 off the circle.
    EXPECT_NEAR(c->distanceTo(0, 0), 10.0, 0.105);
    EXPECT_NEAR(c->distanceTo(0, 15), 5.0, 0.105);
    // Beyond a corner of the chord polygon the foot falls on no chord.
    EXPECT_EQ(c->distanceTo(15, 0), -1.0);
    c->setLineWidth(0);
    EXPECT_EQ(c->distanceTo(15, 0), -1.0);
    EXPECT_EQ(circle(0, 0, 0)->distanceTo(1, 1), -1.0);

    auto l = line(0, 0, 10, 0);
    EXPECT_DOUBLE_EQ(l->distanceTo(5, 3), 3.0);
    EXPECT_DOUBLE_EQ(l->distanceTo(-3, 4), 5.0);
    EXPECT_DOUBLE_EQ(l->distanceTo(13, 4), 5.0);
    EXPECT_DOUBLE_EQ(line(2, 2, 2, 2)->distanceTo(5, 6), 5.0);

    auto a = arc(0, 0, 10, 0, std::numbers::pi / 2);
    EXPECT_NEAR(a->distanceTo(0, 0), 10.0, 0.13);
    EXPECT_NEAR(a->distanceTo(-10, 0), std::sqrt(200.0), 1e-9); // nearer end
}

TEST(MsrSketchElem, SweepFollowsTheDirection)
{
    EXPECT_NEAR(
        static_cast<MsrSketchArc&>(*arc(0, 0, 10, 0, std::numbers::pi / 2)).sweep(), std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(static_cast<MsrSketchArc&>(*arc(0, 0, 10, 0, std::numbers::pi / 2, false)).sweep(),
        -3 * std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(static_cast<MsrSketchArc&>(*arc(0, 0, 10, 1, 1)).sweep(), 0.0);
}

TEST(MsrSketchElem, Painting)
{
    Recorder small;
    arc(0, 0, 0.9, 0, 1)->paint(small, kId);
    ASSERT_EQ(small.lines.size(), 1u);

    Recorder dot;
    auto c = circle(50, 60, 0.5);
    c->setLineColor(0x80010101u);
    c->paint(dot, kId);
    ASSERT_EQ(dot.lines.size(), 1u);
    EXPECT_EQ(dot.lines[0].x1, 50);
    EXPECT_EQ(dot.lines[0].x2, 50);
    EXPECT_EQ(dot.lines[0].y1, 60);
    EXPECT_EQ(dot.lines[0].colour, static_cast<int32_t>(0x80010101u));

    Recorder same;
    arc(0, 0, 100, 1, 1)->paint(same, kId);
    ASSERT_EQ(same.lines.size(), 1u);
    EXPECT_EQ(same.lines[0].x1, same.lines[0].x2);

    Recorder full;
    circle(0, 0, 100)->paint(full, kId);
    const double n = std::floor(2 * std::numbers::pi / (2 * std::acos(99.5 / 100)));
    ASSERT_EQ(full.lines.size(), static_cast<size_t>(n));
    EXPECT_EQ(full.lines.back().x2, 100);
    EXPECT_EQ(full.lines.back().y2, 0);

    Recorder none;
    auto l = line(0, 0, 1, 1);
    l->setLineWidth(0);
    l->paint(none, kId);
    EXPECT_TRUE(none.lines.empty());

    // Values that are no numbers or far outside the device range draw clamped.
    Recorder wild;
    line(1e300, -1e300, -3.9, 3.9)->paint(wild, Ulv::Trf2());
    line(NAN, 0, 0, 0)->paint(wild, Ulv::Trf2());
    ASSERT_EQ(wild.lines.size(), 2u);
    EXPECT_EQ(wild.lines[0].x1, INT32_MAX);
    EXPECT_EQ(wild.lines[0].y1, INT32_MIN);
    EXPECT_EQ(wild.lines[0].x2, -3);
    EXPECT_EQ(wild.lines[0].y2, 3);
    EXPECT_EQ(wild.lines[1].x1, 0);

    // A radius that is no number gives one chord rather than an undefined cast.
    Recorder nanArc;
    MsrSketchArc bad(V(NAN, 0, 0), V(0, 10, 0), V(0, 0, 0), true);
    bad.paint(nanArc, kId);
    EXPECT_LE(nanArc.lines.size(), 1u);
    EXPECT_EQ(bad.distanceTo(1, 1), -1.0);
}

TEST(MsrSketchElem, BoundingBoxes)
{
    const Ulv::Rect_Ax q = arc(0, 0, 100, 0, std::numbers::pi / 2)->boundingBox(kId);
    ASSERT_TRUE(q.valid);
    EXPECT_NEAR(q.maxCorner.x, 100.0, 1e-9);
    EXPECT_NEAR(q.maxCorner.y, 100.0, 1e-9);
    EXPECT_NEAR(q.minCorner.x, 0.0, 1e-9);

    const Ulv::Trf2 collapse(0, 0, 0, 0, 1, 0);
    EXPECT_FALSE(circle(0, 0, 10)->boundingBox(collapse).valid);
    const Ulv::Rect_Ax dot = circle(5, 6, 0.5)->boundingBox(kId);
    EXPECT_EQ(dot.minCorner.x, 5.0);
    EXPECT_EQ(dot.maxCorner.x, 5.0);

    const Ulv::Trf2 shift(1, 0, 10, 0, 1, 20);
    const Ulv::Rect_Ax l = line(0, 0, 1, 2)->boundingBox(shift);
    EXPECT_EQ(l.minCorner.x, 10.0);
    EXPECT_EQ(l.maxCorner.y, 22.0);
}

namespace {

// Stands in for the measurement sketch that owns groups.
class TestSketch : public MsrObject {
public:
    TestSketch() = default;
    explicit TestSketch(Ulv::PersistentReader& r)
        : MsrObject(r)
    {
    }
};

struct SketchSet : MsrTest::DataDefWith<MsrSketchGroup> {
    SketchSet() { addType<TestSketch>(MsrSketchGroup::kSketchTypeName); }
};

} // namespace

TEST(MsrSketchGroup, RoundTripAndCopy)
{
    MsrSketchGroup group;
    group.setType(7);
    auto* l = new MsrSketchLine(V(1, 2, 3), V(4, 5, 6));
    l->setLineColor(0xFF112233u);
    l->setLineWidth(3);
    l->setModelElemId(12);
    Ulv::Trf3 t;
    t.m[0][3] = 5.0;
    l->setTransformation(t);
    group.append(l);
    group.append(new MsrSketchArc(V(1, 0, 0), V(0, 1, 0), V(0, 0, 0), false));
    auto* c = new MsrSketchCircle(V(3, 0, 0), V(0, 0, 0), true);
    c->setZ(7.5);
    group.append(c);

    SketchSet w;
    std::string error;
    const QByteArray bytes = MsrTest::writeBoxed(w, group, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    SketchSet r;
    auto back = MsrTest::readBoxed<MsrSketchGroup>(r, bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->type(), 7);
    ASSERT_EQ(back->count(), 3);
    const auto* bl = dynamic_cast<const MsrSketchLine*>(back->element(0));
    ASSERT_NE(bl, nullptr);
    EXPECT_EQ(bl->p2().y, 5.0);
    EXPECT_EQ(bl->lineColor(), 0xFF112233u);
    EXPECT_EQ(bl->modelElemId(), 12);
    EXPECT_EQ(bl->transformation().m[0][3], 5.0);
    const auto* ba = dynamic_cast<const MsrSketchArc*>(back->element(1));
    ASSERT_NE(ba, nullptr);
    EXPECT_FALSE(ba->isCcw());
    const auto* bc = dynamic_cast<const MsrSketchCircle*>(back->element(2));
    ASSERT_NE(bc, nullptr);
    EXPECT_EQ(bc->z(), 7.5);

    TestSketch sketch;
    group.setParent(&sketch);
    MsrSketchGroup copy(group);
    EXPECT_EQ(copy.parent(), nullptr);
    ASSERT_EQ(copy.count(), 3);
    EXPECT_NE(copy.element(0), group.element(0));
    EXPECT_THROW(copy.element(3), Ulv::IndexOutOfBoundsException);
}

TEST(MsrSketchGroup, GetHoldsToTheElementRange)
{
    MsrSketchGroup group;
    group.append(new MsrSketchLine(V(0, 0, 0), V(1, 0, 0)));
    group.append(new MsrSketchCircle(V(3, 0, 0), V(0, 0, 0), true));
    const MsrSketchGroup& view = group;
    EXPECT_EQ(&view.get(0), view.element(0));
    EXPECT_EQ(&view.get(1), view.element(1));
    for (const int32_t index : { -1, 2, INT32_MAX, INT32_MIN }) {
        SCOPED_TRACE(index);
        try {
            (void)view.get(index);
            ADD_FAILURE() << "no exception";
        }
        catch (const Ulv::IndexOutOfBoundsException& e) {
            EXPECT_STREQ(e.what(), "MsrSketchGroup::get const");
        }
    }
    EXPECT_THROW((void)MsrSketchGroup().get(0), Ulv::IndexOutOfBoundsException);
}

TEST(MsrSketchGroup, DefaultsOfAnEmptyRecord)
{
    using GroupBag = MsrTest::Bag<21>;
    GroupBag bag;
    bag.value("ObjName", std::u16string(u"g"));
    MsrTest::Bag<22> elem; // an element record with none of its fields
    bag.objects<MsrTest::Bag<22>>("AbstractElemList", { &elem });
    Ulv::PersistentTypeDef as(MsrDataDef::FirstId, MsrDataDef::SecondId);
    as.addType<GroupBag>("dravik.tracelon8.MsrSketchGroup");
    as.addType<MsrTest::Bag<22>>("dravik.tracelon8.MsrSketchLine");
    as.addType<MsrTest::Box<GroupBag>>("test.Box0");
    std::string error;
    const QByteArray stored = MsrTest::writeBoxed(as, bag, &error);
    ASSERT_FALSE(stored.isEmpty()) << error;
    SketchSet r;
    auto g = MsrTest::readBoxed<MsrSketchGroup>(r, stored, &error);
    ASSERT_TRUE(g) << error;
    EXPECT_EQ(g->type(), 4);
    ASSERT_EQ(g->count(), 1);
    const auto* l = dynamic_cast<const MsrSketchLine*>(g->element(0));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->lineWidth(), 1);
    EXPECT_EQ(l->modelElemId(), -1);
    EXPECT_EQ(l->lineColor(), 0u);
    EXPECT_EQ(l->p1().x, 0.0);
    EXPECT_EQ(l->transformation().m[0][0], 1.0);
    // Written again, the defaults become stored objects.
    SketchSet w2;
    EXPECT_FALSE(MsrTest::writeBoxed(w2, *g, &error).isEmpty()) << error;
}

namespace {

// Stand-ins for the stored group and element records, so that a stream can
// name one point, transformation or element from two owners.
using GroupRecord = MsrTest::Bag<41>;
using LineRecord = MsrTest::Bag<42>;
using ArcRecord = MsrTest::Bag<43>;
using CircleRecord = MsrTest::Bag<44>;
using GroupsRecord = MsrTest::Bag<45, true>;

// Reads three groups, each owned (a stored object array holds one class).
class Groups : public Ulv::MainPersistable {
public:
    explicit Groups(Ulv::PersistentReader& r)
        : groups { r.readOwnedObject<MsrSketchGroup>("A", nullptr), r.readOwnedObject<MsrSketchGroup>("B", nullptr),
            r.readOwnedObject<MsrSketchGroup>("C", nullptr) }
    {
    }
    ~Groups() override
    {
        for (MsrSketchGroup* g : groups)
            delete g;
    }
    Groups(const Groups&) = delete;
    Groups& operator=(const Groups&) = delete;
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    MsrSketchGroup* groups[3];
};

struct RecordSet : Ulv::PersistentTypeDef {
    RecordSet()
        : Ulv::PersistentTypeDef(MsrDataDef::FirstId, MsrDataDef::SecondId)
    {
        addType<Ulv::PVec3>("dravik.tracelon8.PVec3");
        addType<Ulv::PTrf3>("dravik.tracelon8.PTrf3");
        addType<GroupRecord>("dravik.tracelon8.MsrSketchGroup");
        addType<LineRecord>("dravik.tracelon8.MsrSketchLine");
        addType<ArcRecord>("dravik.tracelon8.MsrSketchArc");
        addType<CircleRecord>("dravik.tracelon8.MsrSketchCircle");
        addType<GroupsRecord>("test.Groups");
    }
};

struct GroupsSet : SketchSet {
    GroupsSet() { addType<Groups>("test.Groups"); }
};

// Writes a line, an arc and a circle record as the elements of the fuzz target's
// holder and reads them back with the measurement classes.
std::unique_ptr<Ulv::MainPersistable> readElements(
    const LineRecord& line, const ArcRecord& arc, const CircleRecord& circle, std::string* error)
{
    using HolderRecord = MsrTest::Bag<46, true>;
    HolderRecord holder;
    holder.ref("Line", &line).ref("Arc", &arc).ref("Circle", &circle);
    RecordSet w;
    w.addType<HolderRecord>("fuzz.Holder");
    const QByteArray bytes = MsrTest::writeMain(w, holder, error);
    EXPECT_FALSE(bytes.isEmpty()) << *error;
    MsrFuzz::Types r;
    return MsrTest::readMain(r, bytes, error);
}

struct SharedPart {
    const char* name;
    // Fills the element records; p and t are the objects to share.
    void (*fill)(LineRecord&, ArcRecord&, CircleRecord&, const Ulv::PVec3& p, const Ulv::PTrf3& t);
};

class SharedParts : public ::testing::TestWithParam<SharedPart> { };

} // namespace

TEST(MsrSketchElem, ElementRecordsRead)
{
    const Ulv::PVec3 p1(1, 2, 0), p2(3, 4, 0);
    LineRecord line;
    line.ref("P1", &p1).ref("P2", &p2);
    std::string error;
    auto main = readElements(line, ArcRecord(), CircleRecord(), &error);
    ASSERT_TRUE(main) << error;
    const auto elements = dynamic_cast<const MsrFuzz::Holder&>(*main).elements();
    ASSERT_NE(elements[0], nullptr);
    EXPECT_EQ(dynamic_cast<const MsrSketchLine&>(*elements[0]).p2().y, 4.0);
    EXPECT_NE(dynamic_cast<const MsrSketchArc*>(elements[1]), nullptr);
    EXPECT_NE(dynamic_cast<const MsrSketchCircle*>(elements[2]), nullptr);
}

TEST_P(SharedParts, FailTheReadInsteadOfBeingDeletedTwice)
{
    const Ulv::PVec3 p(1, 2, 0);
    const Ulv::PTrf3 t;
    LineRecord line;
    ArcRecord arc;
    CircleRecord circle;
    GetParam().fill(line, arc, circle, p, t);
    std::string error;
    EXPECT_FALSE(readElements(line, arc, circle, &error));
    EXPECT_NE(error.find("has another owner"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Rows, SharedParts,
    ::testing::Values(SharedPart { "PointOfLineAndArc",
                          [](LineRecord& l, ArcRecord& a, CircleRecord&, const Ulv::PVec3& p, const Ulv::PTrf3&) {
                              l.ref("P1", &p);
                              a.ref("P2", &p);
                          } },
        SharedPart { "CentreOfArcAndCircle",
            [](LineRecord&, ArcRecord& a, CircleRecord& c, const Ulv::PVec3& p, const Ulv::PTrf3&) {
                a.ref("CentrePt", &p);
                c.ref("CentreP", &p);
            } },
        SharedPart { "BothEndsOfOneLine",
            [](LineRecord& l, ArcRecord&, CircleRecord&, const Ulv::PVec3& p, const Ulv::PTrf3&) {
                l.ref("P1", &p).ref("P2", &p);
            } },
        SharedPart { "CircleCentreAndPoint",
            [](LineRecord&, ArcRecord&, CircleRecord& c, const Ulv::PVec3& p, const Ulv::PTrf3&) {
                c.ref("P1", &p).ref("CentreP", &p);
            } },
        SharedPart { "Transformation",
            [](LineRecord& l, ArcRecord&, CircleRecord& c, const Ulv::PVec3&, const Ulv::PTrf3& trf) {
                l.ref("Transformation", &trf);
                c.ref("Transformation", &trf);
            } }),
    [](const ::testing::TestParamInfo<SharedPart>& row) { return std::string(row.param.name); });

TEST(MsrSketchGroup, ElementOfTwoGroupsFailsTheRead)
{
    LineRecord line;
    GroupRecord a, b;
    a.objects<LineRecord>("AbstractElemList", { &line });
    b.objects<LineRecord>("AbstractElemList", { &line, &line });
    GroupsRecord groups;
    groups.ref("A", &a).ref("B", &b);
    RecordSet w;
    std::string error;
    const QByteArray bytes = MsrTest::writeMain(w, groups, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    GroupsSet r;
    EXPECT_FALSE(MsrTest::readMain(r, bytes, &error));
    EXPECT_NE(error.find("MsrSketchGroup\" has another owner"), std::string::npos) << error;

    // Listed twice by one group alone, the element is kept once (the repeat is null).
    GroupsRecord one;
    one.ref("B", &b);
    const QByteArray once = MsrTest::writeMain(w, one, &error);
    ASSERT_FALSE(once.isEmpty()) << error;
    auto main = MsrTest::readMain(r, once, &error);
    ASSERT_TRUE(main) << error;
    const MsrSketchGroup& kept = *dynamic_cast<const Groups&>(*main).groups[1];
    ASSERT_EQ(kept.count(), 2);
    EXPECT_NE(kept.element(0), nullptr);
    EXPECT_EQ(kept.element(1), nullptr);
}

} // namespace sketch_elem_test
} // namespace
