/*
 * Tests how layers are stored and read, how the layer list handles ownership and change counts,
 * and how plane comparison and point compensation work. Most tests put layers into a FakeModel,
 * which counts changes and notes and supplies the device position. For storage, a model is written
 * to bytes with one type table and read with a fresh one, so what arrives must have come through
 * the stream. Small factories build layers, contours and cutouts as raw pointers or values that
 * the tests pass on to their owners.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Streams.h"
#include "base/Exceptions.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/fuzz/MsrLayerFuzzModel.h"

namespace {
namespace msr_layer_test {

using namespace TqnSD;

using MsrLayerFuzz::FakeModel;

namespace {

// Adds box types so that a single layer or sketch can be written and read as the main object. The
// box names are part of the stream: a writer with other types must register its box under the same
// name for this table to read it.
struct Types : MsrLayerFuzz::ModelTypes {
    Types()
    {
        addType<MsrTest::Box<MsrLayer>>("test.Box0");
        addType<MsrTest::Box<MsrSketch>>("test.Box1");
    }
};

} // namespace

namespace {

// The id consists of a library byte, the same for every caller, and the item number. Two results
// with equal item therefore name the same library item even if their names differ.
Tqn::CutoutInfo cutout(int32_t item, const char* name)
{
    Tqn::CutoutInfo info;
    info.id.library[0] = 0xAB;
    info.id.item = item;
    info.name = name;
    Tqn::Property p;
    p.name = "Depth";
    p.fieldId = 7;
    p.type = 3;
    p.value = Tqn::Value::fromDecimal(12.5);
    info.properties.push_back(p);
    return info;
}

// Two points one unit apart in x, with a pen that carries the horizontal and vertical offset used
// by compensatePoint. The caller must pass the result to a layer, which then holds it.
MsrPoly* contour(double x, double horOffset = 0, double verOffset = 0)
{
    auto* poly = new MsrPoly;
    MsrPen pen(1, 2, 0, horOffset, verOffset, false, u"Pointer", true, MsrPen::NoType);
    poly->setPen(&pen);
    poly->append(Ulv::Vec3(x, 1, 2), -1);
    poly->append(Ulv::Vec3(x + 1, 1, 2), -1);
    return poly;
}

// Sets many fields to values that a plain new layer would not show, so that a field lost in
// storage is noticed.
MsrLayer* layer(const char16_t* name)
{
    auto* l = new MsrLayer(name);
    l->setPlaneMode(3);
    // A quarter turn about z followed by a shift: (1, 0, 0) goes to (5, 7, 7). Rotation and shift
    // have unequal entries, so swapped rows and columns would be caught.
    Ulv::Trf3 t(0, -1, 0, 5, 1, 0, 0, 6, 0, 0, 1, 7);
    l->setPlaneTransformation(t);
    l->setZFlipped(true);
    l->setOriginFixed(true);
    l->setApplyVerticalOffsetToPlane(true);
    l->setColor(0xFF102030u);
    return l;
}

QByteArray store(const Ulv::MainPersistable& main, std::string* error = nullptr)
{
    Types types;
    return MsrTest::writeMain(types, main, error);
}

// Returns null when the stream cannot be read, so callers check the pointer before they use it.
std::unique_ptr<FakeModel> load(const QByteArray& bytes, std::string* error = nullptr)
{
    Types types;
    return MsrTest::readAs<FakeModel>(types, bytes, error);
}

} // namespace

TEST(MsrLayer, RoundTripKeepsEveryField)
{
    FakeModel model;
    MsrLayer* a = layer(u"Top");
    a->append(contour(0));
    a->append(contour(10));
    // The escaped bytes are one non-ASCII character in UTF-8, which shows that the name is kept
    // byte for byte.
    a->setCutoutInfo(cutout(42, "Sink \xC3\x96"));
    model.layers->insert(0, a);
    model.layers->insert(1, new MsrLayer(u"Second"));
    std::string error;
    const QByteArray bytes = store(model, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    auto back = load(bytes, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->layers->count(), 2);
    // Owner and parent pointers cannot be taken from the stream as they are: reading has to set
    // them to the new objects.
    EXPECT_EQ(back->layers->owner(), back.get());
    const MsrLayer& l = (*back->layers)[0];
    EXPECT_EQ(l.parentList(), back->layers);
    EXPECT_EQ(std::u16string(l.objectName()), u"Top");
    EXPECT_EQ(l.planeMode(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(l.planeTransformation().m[r][c], a->planeTransformation().m[r][c]);
    // The comparisons above are exact, without tolerance, because storing must not round the
    // values.
    EXPECT_TRUE(l.isZFlipped());
    EXPECT_TRUE(l.isOriginFixed());
    EXPECT_TRUE(l.applyVerticalOffsetToPlane());
    EXPECT_FALSE(l.isTransient());
    EXPECT_EQ(l.color(), 0xFF102030u);
    ASSERT_EQ(l.count(), 2);
    EXPECT_EQ(l[1].parentLayer(), &l);
    EXPECT_EQ(l[1].count(), 2);
    ASSERT_NE(l.cutoutInfo(), nullptr);
    EXPECT_EQ(*l.cutoutInfo(), *a->cutoutInfo());
    // The second layer was stored with its defaults: it must come back without a cutout and with
    // plane mode 5, not with values from the first.
    EXPECT_EQ((*back->layers)[1].cutoutInfo(), nullptr);
    EXPECT_EQ((*back->layers)[1].planeMode(), 5);
    // Writing the loaded model again must give the same bytes, which also covers stored fields
    // that have no check of their own here.
    EXPECT_EQ(store(*back), bytes);
}

// Writes a layer that holds just the named values and reads it as a real MsrLayer, to pin down
// what stands in for each missing field.
TEST(MsrLayer, AbsentFieldsOnReading)
{
    using Bag = MsrTest::Bag<0>;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, MsrTest::Value>> values;
        int32_t mode;
        bool applyOffset;
        bool identity;
    };
    // A missing offset flag follows from the mode: 3 turns it on, 5 leaves it off. A stored flag
    // wins over that rule, as the case with mode 3 and false shows. A missing or unknown mode
    // becomes 5.
    const Case cases[] = {
        { "mode 3 without the flag", { { "PlaneMode", int16_t(3) } }, 3, true, true },
        { "mode 5 without the flag", { { "PlaneMode", int16_t(5) } }, 5, false, true },
        { "no mode", {}, 5, false, true },
        // A kind the program does not know counts as absent.
        { "negative mode", { { "PlaneMode", int16_t(-1) } }, 5, false, true },
        { "mode 9", { { "PlaneMode", int16_t(9) } }, 5, false, true },
        { "stored flag kept", { { "PlaneMode", int16_t(3) }, { "ApplyVerticalOffsetToPlane", false } }, 3, false,
            true },
        { "translation only", { { "PlaneTrf03", 10.0 } }, 5, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ulv::PersistentTypeDef writeTypes(MsrDataDef::FirstId, MsrDataDef::SecondId);
        // The bag is registered under the layer's own stream name, and its box under the name that
        // Types uses, so the reader takes the bag for a layer.
        writeTypes.addType<Bag>("dravik.tracelon8.MsrLayer");
        writeTypes.addType<MsrTest::Box<Bag>>("test.Box0");
        Bag bag;
        for (const auto& [n, v] : c.values)
            bag.value(n.c_str(), v);
        const QByteArray bytes = MsrTest::writeBoxed(writeTypes, bag);
        ASSERT_FALSE(bytes.isEmpty());
        Types readTypes;
        std::string error;
        auto l = MsrTest::readBoxed<MsrLayer>(readTypes, bytes, &error);
        ASSERT_TRUE(l) << error;
        EXPECT_EQ(l->planeMode(), c.mode);
        EXPECT_EQ(l->applyVerticalOffsetToPlane(), c.applyOffset);
        EXPECT_EQ(l->count(), 0);
        const Ulv::Trf3& t = l->planeTransformation();
        // Without any matrix entry the plane is the identity. As soon as one entry is stored, the
        // missing ones count as 0, so a lone shift of 10 leaves zeros on the diagonal and not
        // ones.
        if (c.identity) {
            EXPECT_TRUE(l->hasTransform(Ulv::Trf3()));
        }
        else {
            EXPECT_EQ(t.m[0][0], 0.0);
            EXPECT_EQ(t.m[1][1], 0.0);
            EXPECT_EQ(t.m[0][3], 10.0);
        }
    }
}

TEST(MsrLayerList, InsertTakeReplace)
{
    FakeModel model;
    MsrLayerList& list = *model.layers;
    try {
        list.take(0);
        FAIL();
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        // The exception text names the method that refused the index, and callers may see it, so
        // it is compared literally.
        EXPECT_STREQ(e.what(), "MsrLayerList::take");
    }
    list.insert(0, new MsrLayer(u"a"));
    list.insert(1, new MsrLayer(u"c"));
    // Inserting at 1 moves "c" to index 2, which gives the order a, b, c.
    list.insert(1, new MsrLayer(u"b"));
    std::unique_ptr<MsrLayer> stray(new MsrLayer(u"x"));
    // With three layers the index 3 would still append, and 4 is refused. The pointer is passed
    // with get() because a failed insert leaves the layer with its caller.
    EXPECT_THROW(list.insert(4, stray.get()), Ulv::IndexOutOfBoundsException);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(std::u16string(list[1].objectName()), u"b");
    // Three successful inserts count, and the refused one adds neither a change nor a note.
    EXPECT_EQ(model.changes, 3);
    EXPECT_EQ(model.notes, 3);

    // The list takes over the new layer and gives the old one back to the caller, who must delete
    // it. The old layer's parent pointer is cleared, so it no longer points to a list it has left.
    std::unique_ptr<MsrLayer> old(list.replace(1, stray.release()));
    EXPECT_EQ(old->parentList(), nullptr);
    EXPECT_EQ(list[1].parentList(), &list);
    std::unique_ptr<MsrLayer> taken(list.take(0));
    EXPECT_EQ(taken->parentList(), nullptr);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(std::u16string(list[0].objectName()), u"x");
    // Three inserts, one replace and one take make 5.
    EXPECT_EQ(model.changes, 5);
    EXPECT_EQ(model.notes, 5);
    // May live on the stack because index 2 is out of range for two layers: the call throws before
    // the list could hold the pointer.
    MsrLayer outside;
    EXPECT_THROW(list.replace(2, &outside), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW((void)list[-1], Ulv::IndexOutOfBoundsException);
    // Needed to reach the const overload, which reports its own name in the exception.
    const MsrLayerList& constList = list;
    try {
        (void)constList[5];
        FAIL();
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "MsrLayerList::operator[] const");
    }

    // Renaming tells the observer and marks nothing.
    list[0].setName(u"renamed");
    EXPECT_EQ(model.changes, 5);
    EXPECT_EQ(model.notes, 6);
}

TEST(MsrLayerList, FindFixedOpening)
{
    MsrLayerList list;
    list.insert(0, new MsrLayer(nullptr));
    list.insert(1, new MsrLayer(u"FixedOpeningX"));
    list.insert(2, new MsrLayer(u"FixedOpening"));
    list.insert(3, new MsrLayer(u"FixedOpening"));
    // The name has to match in full, so "FixedOpeningX" is passed over, and the first of two equal
    // names wins. The layer without a name at index 0 must not disturb the search.
    EXPECT_EQ(list.findFixedOpening(), &list[2]);
    MsrLayerList none;
    EXPECT_EQ(none.findFixedOpening(), nullptr);
}

TEST(MsrLayer, CopyHasEmptyArchiveAndSameCutout)
{
    FakeModel model;
    MsrLayer* a = layer(u"Top");
    a->append(contour(0));
    a->setCutoutInfo(cutout(1, "Sink"));
    model.layers->insert(0, a);
    const auto read = load(store(model));
    ASSERT_TRUE(read);
    const MsrLayer& r = (*read->layers)[0];
    // A layer read from a stream keeps stored data in its archive. Without this check the zero
    // expected for the copy would prove nothing.
    EXPECT_GT(r.archive().storedSize(), 0);

    const MsrLayerList copy(*read->layers);
    EXPECT_EQ(copy.owner(), nullptr);
    const MsrLayer& c = copy[0];
    EXPECT_EQ(c.parentList(), &copy);
    EXPECT_EQ(c.archive().storedSize(), 0);
    EXPECT_EQ(*c.cutoutInfo(), *a->cutoutInfo());
    // The copy is deep: its contours are new objects whose parent is the copied layer, not the
    // source.
    EXPECT_EQ(c[0].parentLayer(), &c);
    EXPECT_NE(&c[0], &r[0]);

    // The copied layer's archive is empty, so the cutout in this second stream has to be written
    // from the layer's own data.
    FakeModel second;
    second.layers->insert(0, new MsrLayer(c));
    auto back = load(store(second));
    ASSERT_TRUE(back);
    ASSERT_NE((*back->layers)[0].cutoutInfo(), nullptr);
    EXPECT_EQ(*(*back->layers)[0].cutoutInfo(), *a->cutoutInfo());
}

TEST(MsrLayer, SetCutoutInfoKeepsTheSameLibraryItem)
{
    FakeModel model;
    model.layers->insert(0, new MsrLayer(u"Cutout_Sink"));
    MsrLayer& l = (*model.layers)[0];
    const int before = model.changes;
    l.setCutoutInfo(cutout(1, "Sink"));
    EXPECT_EQ(model.changes, before + 1);
    EXPECT_EQ(model.notes, 1); // the insert only
    // The id is the same as before, so the call is ignored as a whole: the name stays "Sink" and
    // no change is counted. Another item number replaces the info and counts once.
    l.setCutoutInfo(cutout(1, "Other name"));
    EXPECT_EQ(l.cutoutInfo()->name, "Sink");
    EXPECT_EQ(model.changes, before + 1);
    l.setCutoutInfo(cutout(2, "Other"));
    EXPECT_EQ(l.cutoutInfo()->name, "Other");
    EXPECT_EQ(model.changes, before + 2);
}

TEST(MsrLayer, PlaneComparisons)
{
    MsrLayer l;
    Ulv::Trf3 t(0, -1, 0, 5, 1, 0, 0, 6, 0, 0, 1, 7);
    l.setPlaneTransformation(t);
    struct Case {
        int row;
        int col;
        double delta;
        bool same;
    };
    // Shifts and rotation entries have different tolerances. A shift may differ by 5e-10 but not
    // by 2e-9, a rotation entry by 5e-13 but not by 2e-12, as a small turn moves distant points a
    // long way.
    const Case cases[]
        = { { 0, 3, 5e-10, true }, { 0, 3, 2e-9, false }, { 1, 0, 5e-13, true }, { 1, 0, 2e-12, false } };
    for (const Case& c : cases) {
        Ulv::Trf3 u = t;
        u.m[c.row][c.col] += c.delta;
        EXPECT_EQ(l.hasTransform(u), c.same) << c.row << c.col << " " << c.delta;
    }
    Ulv::Trf3 higher = t;
    // isSamePlane looks at the distance along the normal, here z: 2e-6 is too far, while 5e-7
    // still counts as the same plane.
    higher.m[2][3] += 2e-6;
    EXPECT_FALSE(l.isSamePlane(higher));
    higher.m[2][3] = 7 + 5e-7;
    EXPECT_TRUE(l.isSamePlane(higher));
    Ulv::Trf3 shifted = t; // the same plane, another origin within it
    shifted.m[0][3] = 100;
    EXPECT_TRUE(l.isSamePlane(shifted));
    // Its normal, the third column, is (0, 1, 0) and not (0, 0, 1), so the planes differ although
    // the last shift entry is 7 in both.
    Ulv::Trf3 tilted(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 7);
    EXPECT_FALSE(l.isSamePlane(tilted));
}

// Follows one point through the pen offsets: the horizontal one pushes it away from the device
// within the plane, the vertical one moves it against the plane normal.
TEST(MsrLayer, CompensatePoint)
{
    FakeModel model;
    auto* l = new MsrLayer(u"L");
    model.layers->insert(0, l);
    Ulv::Vec3 p(3, 4, 10);
    EXPECT_FALSE(l->compensatePoint(p, -1)); // no contour
    l->append(contour(0, 2.0, 0.5));
    l->setPlaneMode(PlaneNone);
    // Without a plane there is no direction to correct in. The call still succeeds and leaves the
    // point as it was, although the pen has offsets.
    EXPECT_TRUE(l->compensatePoint(p, -1));
    EXPECT_EQ(p.x, 3.0);
    EXPECT_EQ(p.z, 10.0);

    l->setPlaneMode(0); // identity plane: plane coordinates are world coordinates
    p = Ulv::Vec3(3, 4, 10);
    ASSERT_TRUE(l->compensatePoint(p, -1)); // radially away from the origin by 2
    // In the plane the point (3, 4) lies 5 from the origin, so its direction is (0.6, 0.8). An
    // offset of 2 moves it to (4.2, 5.6), and z drops by 0.5 to 9.5.
    EXPECT_NEAR(p.x, 3 + 2 * 0.6, 1e-12);
    EXPECT_NEAR(p.y, 4 + 2 * 0.8, 1e-12);
    EXPECT_NEAR(p.z, 9.5, 1e-12);

    model.leap = Ulv::Trf3(1, 0, 0, 3, 0, 1, 0, 0, 0, 0, 1, 0); // device at (3, 0, 0)
    p = Ulv::Vec3(3, 4, 10);
    // Index 0 measures from the device and not from the origin. From (3, 0) to (3, 4) the
    // direction is (0, 1), so x stays 3 and y becomes 6.
    ASSERT_TRUE(l->compensatePoint(p, 0));
    EXPECT_NEAR(p.x, 3, 1e-12);
    EXPECT_NEAR(p.y, 6, 1e-12);

    // A point at the device position: vertical offset only, no NaN.
    p = Ulv::Vec3(3, 0, 10);
    ASSERT_TRUE(l->compensatePoint(p, 0));
    EXPECT_EQ(p.x, 3.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_NEAR(p.z, 9.5, 1e-12);

    auto* flat = new MsrLayer(u"F");
    flat->append(contour(0, 0.0, 1.0));
    flat->setPlaneMode(0);
    model.layers->insert(1, flat);
    p = Ulv::Vec3(3, 4, 10);
    ASSERT_TRUE(flat->compensatePoint(p, -1));
    // A pen without horizontal offset leaves x and y exactly as they were, so no tolerance is
    // used. The vertical offset of 1 takes z from 10 to 9.
    EXPECT_EQ(p.x, 3.0);
    EXPECT_EQ(p.y, 4.0);
    EXPECT_NEAR(p.z, 9.0, 1e-12);

    // Has a contour with offsets but belongs to no list, and so has no model to ask for the
    // device: the call must return false.
    MsrLayer detached;
    detached.append(contour(0, 1, 1));
    EXPECT_FALSE(detached.compensatePoint(p, -1));
}

TEST(MsrLayer, WritingWithoutMeasurementClassFails)
{
    // Registers the types without the model class and adds a box for the list. This local struct
    // hides the Types used by the other tests, which know that class.
    struct Types : MsrBaseDataDef {
        Types()
        {
            MsrDataDef::registerTypesExcept(*this, { "dravik.tracelon8.MsrDataModel" });
            addType<MsrTest::Box<MsrLayerList>>("test.Box0");
        }
    } types;
    MsrLayerList list;
    std::string error;
    // A failed write is reported by empty bytes and an error text that holds the exception's name,
    // not by an exception that reaches the caller.
    EXPECT_TRUE(MsrTest::writeBoxed(types, list, &error).isEmpty());
    EXPECT_NE(error.find("OperationNotSupportedException"), std::string::npos) << error;
}

} // namespace msr_layer_test
} // namespace
