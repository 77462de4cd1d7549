/*
 * Checks measurement sketches and their lists: storing and reading back, the rules for missing
 * fields, boxes and fitting, painting, change marking, copying, and refusing a stream in which one
 * object has two owners. Many tests build sketches with the one-line helper and pass ownership to
 * a list. Damaged or partial streams come from generic bags registered under the stored class
 * names; a second type table then reads the same bytes with the real classes. Change flags are
 * reset after the set-up, so that the call under test is what sets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Streams.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrSketch.h"
#include "measurement/fuzz/MsrLayerFuzzModel.h"

namespace {
namespace msr_sketch_test {

using namespace TqnSD;
using MsrLayerFuzz::FakeModel;

namespace {

struct Types : MsrLayerFuzz::ModelTypes {
    Types()
    {
        addType<MsrTest::Box<MsrLayer>>("test.Box0");
        addType<MsrTest::Box<MsrSketch>>("test.Box1");
    }
};

} // namespace

namespace {

// Returns a heap sketch with one group holding one line at z = 0. The caller owns it: tests pass
// it to a list or put it in a unique_ptr.
MsrSketch* sketch(const char16_t* name, double x0, double y0, double x1, double y1)
{
    auto* s = new MsrSketch;
    s->setName(name);
    auto* g = new MsrSketchGroup;
    g->append(new MsrSketchLine(Ulv::Vec3(x0, y0, 0), Ulv::Vec3(x1, y1, 0)));
    s->appendGroup(g);
    return s;
}

// Keeps the integer end points in drawing order, so a test can read the first start and the last
// end. The last two arguments are dropped.
struct Recorder : MsrSketchPainter {
    std::vector<std::array<int32_t, 4>> lines;
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t, int32_t) override
    {
        lines.push_back({ x1, y1, x2, y2 });
    }
};

} // namespace

TEST(MsrSketch, RoundTripThroughTheMeasurement)
{
    FakeModel model;
    MsrSketch* a = sketch(u"A", 0, 0, 10, 5);
    a->setHasDimensions(true);
    a->setExportPdfPage(true);
    a->setValidPosition(false);
    // The numbers fill the matrix row by row: m[0] is 0, -1, 3 and m[1] is 1, 0, 4. The checks
    // below would notice a transposed matrix.
    a->setTransformation(Ulv::Trf2(0, -1, 3, 1, 0, 4));
    const Ulv::Rect_Ax box(-1, -2, 0, 30, 40, 0);
    a->setFixedRect(&box);
    model.sketches->append(a);
    model.sketches->append(sketch(u"B", 1, 1, 2, 2));
    // Kept beside the members, not among them, which is why the list read back counts two although
    // three sketches were stored.
    model.sketches->setMeasurementSketch(sketch(u"M", 0, 0, 1, 1));
    std::string error;
    Types types;
    const QByteArray bytes = MsrTest::writeMain(types, model, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    Types readTypes;
    auto back = MsrTest::readAs<FakeModel>(readTypes, bytes, &error);
    ASSERT_TRUE(back) << error;
    MsrSketchList& list = *back->sketches;
    EXPECT_FALSE(list.isChanged());
    EXPECT_EQ(list.owner(), back.get());
    ASSERT_EQ(list.count(), 2);
    const MsrSketch& s = *list.get(0);
    EXPECT_EQ(s.parentList(), &list);
    EXPECT_EQ(std::u16string(s.objectName()), u"A");
    EXPECT_TRUE(s.hasDimensions());
    EXPECT_TRUE(s.exportPdfPage());
    EXPECT_FALSE(s.exportDxf());
    EXPECT_FALSE(s.validPosition());
    EXPECT_EQ(s.transformation().m[0][2], 3.0);
    EXPECT_EQ(s.transformation().m[1][0], 1.0);
    ASSERT_NE(s.fixedRect(), nullptr);
    EXPECT_EQ(s.fixedRect()->minCorner.x, -1.0);
    EXPECT_EQ(s.fixedRect()->maxCorner.y, 40.0);
    ASSERT_EQ(s.groupCount(), 1);
    EXPECT_EQ(s.group(0)->parent(), &s);
    ASSERT_NE(list.measurementSketch(), nullptr);
    EXPECT_EQ(list.measurementSketch()->parentList(), &list);
    Types again;
    // Writing the loaded model must give the same bytes, which also covers stored fields that have
    // no check of their own above.
    EXPECT_EQ(MsrTest::writeMain(again, *back), bytes);
}

TEST(MsrSketch, ReadingRules)
{
    using Bag = MsrTest::Bag<0>;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, MsrTest::Value>> values;
        bool fixed;
        double tx;
        double ty;
    };
    // In the last row the stored 5 and -5 are both taken as x coordinates and sorted into -5 and
    // 5; adding a width to the start would give 0 and 5. In the second row both extents are absent
    // and count as 0, so no rectangle is made.
    const Case cases[] = {
        { "exploded position", { { "ExplodedPositionX", 10.0 }, { "ExplodedPositionY", 20.0 } }, false, 10, 20 },
        { "zero extent has no rectangle", { { "FixedRectX", 5.0 }, { "FixedRectY", 6.0 } }, false, 0, 0 },
        { "rectangle corners ordered", { { "FixedRectX", 5.0 }, { "FixedRectWidth", -5.0 } }, true, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ulv::PersistentTypeDef writeTypes(MsrDataDef::FirstId, MsrDataDef::SecondId);
        // The bag takes the sketch's stored name, so the bytes look like a sketch that contains
        // just the fields of the row. The reader's table maps that name to the real class.
        writeTypes.addType<Bag>("dravik.tracelon8.MsrSketch");
        writeTypes.addType<MsrTest::Box<Bag>>("test.Box1");
        Bag bag;
        for (const auto& [n, v] : c.values)
            bag.value(n.c_str(), v);
        const QByteArray bytes = MsrTest::writeBoxed(writeTypes, bag);
        ASSERT_FALSE(bytes.isEmpty());
        Types readTypes;
        std::string error;
        auto s = MsrTest::readBoxed<MsrSketch>(readTypes, bytes, &error);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->fixedRect() != nullptr, c.fixed);
        if (c.fixed) {
            EXPECT_EQ(s->fixedRect()->minCorner.x, -5.0);
            EXPECT_EQ(s->fixedRect()->maxCorner.x, 5.0);
        }
        // No transformation was stored, so the matrix must be the identity with the exploded
        // position as its translation, such as 10 and 20 in the first row.
        EXPECT_EQ(s->transformation().m[0][0], 1.0);
        EXPECT_EQ(s->transformation().m[0][2], c.tx);
        EXPECT_EQ(s->transformation().m[1][2], c.ty);
        EXPECT_TRUE(s->validPosition());
    }
}

TEST(MsrSketch, BoundingBoxAndFit)
{
    std::unique_ptr<MsrSketch> s(sketch(u"S", 0, 0, 0, 50)); // one vertical line
    s->setTransformation(Ulv::Trf2(1, 0, 100, 0, 1, 0));
    const Ulv::Rect_Ax plain = s->boundingBox(false);
    EXPECT_TRUE(plain.valid);
    EXPECT_EQ(plain.maxCorner.y, 50.0);
    // With true the sketch's own transformation is applied, so the line at x = 0 moves to 100.
    EXPECT_EQ(s->boundingBox(true).minCorner.x, 100.0);
    // Width 0 counts as 1: the scale is min(250 / 50, 250 / 1).
    const Ulv::Trf2 fit = s->fitTransformation(250, 250);
    EXPECT_EQ(fit.m[0][0], 5.0);
    EXPECT_EQ(fit.m[1][1], 5.0);
    // The centre of the line goes to the centre of the target: 250 / 2 - 5 * 0 = 125 in x and 250
    // / 2 - 5 * 25 = 0 in y. The substitute width of 1 affects the scale alone.
    EXPECT_EQ(fit.m[0][2], 125.0);
    EXPECT_EQ(fit.m[1][2], 0.0);

    MsrSketch empty;
    const Ulv::Rect_Ax none = empty.boundingBox(true);
    // An empty sketch gives zero corners, so valid is what tells its box from a point at the
    // origin.
    EXPECT_FALSE(none.valid);
    EXPECT_EQ(none.maxCorner.x, 0.0);
    const Ulv::Rect_Ax fixed(1, 2, 0, 3, 4, 0);
    empty.setFixedRect(&fixed);
    EXPECT_EQ(empty.boundingBox(true).maxCorner.y, 4.0);
}

TEST(MsrSketch, PaintComposesViewAfterSketch)
{
    std::unique_ptr<MsrSketch> s(sketch(u"S", 0, 0, 10, 0));
    s->setTransformation(Ulv::Trf2(0, -1, 5, 1, 0, 0)); // rotate 90 degrees, then move by (5, 0)
    Recorder r;
    s->paint(r, Ulv::Trf2(2, 0, 0, 0, 2, 0), false);
    ASSERT_FALSE(r.lines.empty());
    // The sketch's transformation comes first: (0, 0) goes to (5, 0) and (10, 0) to (5, 10), and
    // the doubling view makes these (10, 0) and (10, 20). In the opposite order the first x would
    // be 5.
    EXPECT_EQ(r.lines.front()[0], 10);
    EXPECT_EQ(r.lines.back()[3], 20);
    Recorder noMove;
    s->paint(noMove, Ulv::Trf2(2, 0, 0, 0, 2, 0), true);
    ASSERT_FALSE(noMove.lines.empty());
    EXPECT_EQ(noMove.lines.front()[0], 0);
}

TEST(MsrSketch, NamesAndChangeFlags)
{
    FakeModel model;
    MsrSketchList& list = *model.sketches;
    MsrSketch* s = sketch(u"S", 0, 0, 1, 1);
    list.append(s);
    list.setChanged(false);
    const int before = model.changes;
    s->setName(u"S");
    EXPECT_FALSE(list.isChanged());
    EXPECT_EQ(model.changes, before);
    s->setName(u"T");
    EXPECT_TRUE(list.isChanged());
    EXPECT_EQ(model.changes, before + 1);
    list.setChanged(false);
    list.setName(nullptr);
    EXPECT_FALSE(list.isChanged());
    list.setName(u"L");
    EXPECT_TRUE(list.isChanged());
    EXPECT_THROW((void)list.get(1), Ulv::IndexOutOfBoundsException);
}

TEST(MsrSketch, ClearingTheListMarksOnlyWhenItHeldASketch)
{
    FakeModel model;
    MsrSketchList& list = *model.sketches;
    list.setMeasurementSketch(sketch(u"M", 0, 0, 1, 1));
    list.setChanged(false);
    // Taken once for the whole test: the later comparisons with before also require that the
    // appends in between report nothing to the model.
    const int before = model.changes;
    list.clear(true);
    EXPECT_FALSE(list.isChanged());
    EXPECT_EQ(model.changes, before);

    list.append(sketch(u"A", 0, 0, 1, 1));
    list.append(sketch(u"B", 0, 0, 2, 2));
    list.setChanged(false);
    // With false the list is emptied silently; with true, further down, removing a member marks
    // the list and reports one change to the model.
    list.clear(false);
    EXPECT_EQ(0, list.count());
    EXPECT_FALSE(list.isChanged());
    EXPECT_EQ(model.changes, before);

    list.append(sketch(u"C", 0, 0, 1, 1));
    list.setChanged(false);
    list.clear(true);
    EXPECT_EQ(0, list.count());
    EXPECT_TRUE(list.isChanged());
    EXPECT_EQ(model.changes, before + 1);
    // The measurement's own sketch is no member of the list.
    ASSERT_NE(nullptr, list.measurementSketch());
    EXPECT_THROW((void)list.get(0), Ulv::IndexOutOfBoundsException);
}

TEST(MsrSketch, ClearingTheSketchListOfAMeasurement)
{
    MsrDataModel model(u"SN", 1700000000, false);
    model.adoptAttrList(std::make_unique<MsrAttrList>(MsrAttrDefList()));
    model.clearSketchList();
    EXPECT_FALSE(model.isModified());
    model.getSketchList().append(sketch(u"A", 0, 0, 1, 1));
    // The append may itself mark the model, so the flags are cleared first; otherwise the checks
    // below could pass without the second clear.
    model.clearModified();
    model.clearSketchList();
    EXPECT_EQ(0, model.getSketchList().count());
    EXPECT_TRUE(model.isChanged());
    EXPECT_TRUE(model.attrList()->isChanged());
    EXPECT_EQ(0, model.undoStack().count());
}

TEST(MsrSketch, CopyOfAList)
{
    MsrSketchList list;
    list.append(sketch(u"A", 0, 0, 1, 1));
    list.setMeasurementSketch(sketch(u"M", 0, 0, 2, 2));
    list.markChanged();
    const MsrSketchList copy(list);
    EXPECT_FALSE(copy.isChanged());
    ASSERT_EQ(copy.count(), 1);
    // The copy is deep: it has its own sketches, and their parent pointers lead to the copy. A
    // pointer left at the source would dangle once the source is gone.
    EXPECT_NE(copy.get(0), list.get(0));
    EXPECT_EQ(copy.get(0)->parentList(), &copy);
    EXPECT_EQ(copy.get(0)->group(0)->parent(), copy.get(0));
    ASSERT_NE(copy.measurementSketch(), nullptr);
    EXPECT_EQ(copy.measurementSketch()->parentList(), &copy);
}

namespace {

// Holds two objects of class S, each owned.
template <class S> class OwningPair : public Ulv::MainPersistable {
public:
    explicit OwningPair(Ulv::PersistentReader& r)
        : first(r.readOwnedObject<S>("First", nullptr))
        , second(r.readOwnedObject<S>("Second", nullptr))
    {
    }
    ~OwningPair() override
    {
        delete first;
        delete second;
    }
    OwningPair(const OwningPair&) = delete;
    OwningPair& operator=(const OwningPair&) = delete;
    // Empty because this class is used for reading: its bytes are written by the pair bag under
    // the name test.Pair.
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }

    S* first;
    S* second;
};

using HeldBag = MsrTest::Bag<10>;
using OwnerBag = MsrTest::Bag<11>;
using PairBag = MsrTest::Bag<12, true>;

// Two owners (stand-ins under ownerName) that both name one object, under a
// reference field or as the element of an object array.
QByteArray twoOwnersSharing(const char* ownerName, const char* field, const char* heldName, bool array)
{
    Ulv::PersistentTypeDef types(MsrDataDef::FirstId, MsrDataDef::SecondId);
    // A shared transformation is a real object under its own stored name; the other held objects
    // are bags that borrow heldName.
    types.addType<Ulv::PTrf2>("dravik.tracelon8.PTrf2");
    if (heldName != nullptr)
        types.addType<HeldBag>(heldName);
    types.addType<OwnerBag>(ownerName);
    types.addType<PairBag>("test.Pair");
    Ulv::PTrf2 trf;
    HeldBag held;
    OwnerBag a;
    OwnerBag b;
    // Both owners get the address of the same object, so the stream names one object twice. That
    // is the damage the reader must notice.
    for (OwnerBag* o : { &a, &b }) {
        if (heldName == nullptr)
            o->ref(field, &trf);
        else if (array)
            o->objects<HeldBag>(field, { &held });
        else
            o->ref(field, &held);
    }
    PairBag pair;
    pair.ref("First", &a).ref("Second", &b);
    return MsrTest::writeMain(types, pair);
}

// Returns the reader's message. EXPECT is used because the ASSERT macros return void and do not
// compile in a function with a result.
template <class S> std::string readPairError(const QByteArray& bytes)
{
    Types types;
    types.addType<OwningPair<S>>("test.Pair");
    std::string error;
    auto back = MsrTest::readMain(types, bytes, &error);
    EXPECT_FALSE(back);
    return error;
}

} // namespace

TEST(MsrSketch, ObjectOwnedTwiceFailsTheRead)
{
    struct Case {
        const char* field;
        const char* heldName; // null: a transformation
        bool array;
    };
    const Case sketchCases[] = {
        { "Transformation", nullptr, false },
        { "GroupList", "dravik.tracelon8.MsrSketchGroup", true },
    };
    for (const Case& c : sketchCases) {
        SCOPED_TRACE(c.field);
        const QByteArray bytes = twoOwnersSharing("dravik.tracelon8.MsrSketch", c.field, c.heldName, c.array);
        ASSERT_FALSE(bytes.isEmpty());
        const std::string error = readPairError<MsrSketch>(bytes);
        EXPECT_NE(error.find("owner"), std::string::npos) << error;
    }
    const Case listCases[] = {
        { "Msr", "dravik.tracelon8.MsrSketch", false },
        { "List", "dravik.tracelon8.MsrSketch", true },
    };
    for (const Case& c : listCases) {
        SCOPED_TRACE(c.field);
        const QByteArray bytes = twoOwnersSharing("dravik.tracelon8.MsrSketchList", c.field, c.heldName, c.array);
        ASSERT_FALSE(bytes.isEmpty());
        const std::string error = readPairError<MsrSketchList>(bytes);
        EXPECT_NE(error.find("owner"), std::string::npos) << error;
    }
}

} // namespace msr_sketch_test
} // namespace
