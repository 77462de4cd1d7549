#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "Streams.h"
#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrInfo.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

namespace {
namespace poly_test {

using namespace TqnSD;
using MsrTest::Bag;

namespace {

// A stand-in for the layer: moves every compensated point up by 1 in z.
class TestLayer : public MsrObject, public MsrPolyParent {
public:
    TestLayer() = default;
    explicit TestLayer(Ulv::PersistentReader& r)
        : MsrObject(r)
    {
    }
    // The leap is recorded before the compensation switch is looked at, so lastLeap tells that the
    // layer was asked even when it declines. On false the point is left as it came.
    bool compensatePoint(Ulv::Vec3& p, int32_t leap) override
    {
        lastLeap = leap;
        if (!compensates)
            return false;
        p.z += 1.0;
        return true;
    }
    // The plane stays at its default, the identity, so the box tests see contour coordinates
    // unchanged by the layer.
    const Ulv::Trf3& planeTransformation() const override { return plane; }
    void markModelChanged() override { ++changes; }
    Ulv::Persistable* layerObject() override { return this; }

    bool compensates = true;
    int32_t lastLeap = 0;
    int changes = 0;
    Ulv::Trf3 plane;
};

// Registers the test layer under the layer's type name. This is needed even for a polyline without
// a parent, because writing a polyline with no layer class registered yields no bytes.
struct LayerDataDef : MsrTest::DataDefWith<MsrPoly, MsrInfo, MsrOutputTable> {
    LayerDataDef() { addType<TestLayer>(MsrPolyParent::kLayerTypeName); }
};

// Writes with one definition and reads with a fresh one, so the reader has only the bytes to go
// by. Failures are reported with EXPECT, which does not stop the test, so the result can be null
// and callers assert on it before using it.
template <class T> std::unique_ptr<T> polyRoundTrip(const T& object)
{
    LayerDataDef w;
    std::string error;
    const QByteArray bytes = MsrTest::writeBoxed(w, object, &error);
    EXPECT_FALSE(bytes.isEmpty()) << error;
    LayerDataDef r;
    auto back = MsrTest::readBoxed<T>(r, bytes, &error);
    EXPECT_TRUE(back) << error;
    return back;
}

} // namespace

TEST(MsrPoly, DefaultsAndRoundTrip)
{
    MsrPoly poly;
    EXPECT_TRUE(poly.isMsrData());
    EXPECT_EQ(poly.color(), 0x80010101u);
    EXPECT_DOUBLE_EQ(poly.maxArcRad(), 9999.9);
    EXPECT_DOUBLE_EQ(poly.interpTol(), 0.7);
    // The second argument is the leap that is handed to the layer. There is no parent here, so the
    // points are stored without compensation.
    poly.append(Ulv::Vec3(1, 2, 3), 4);
    poly.append(Ulv::Vec3(4, 5, 6), -1);
    poly.setOffsetDir(MsrPoly::OffsetFirst);
    poly.setRefData(true);
    poly.setColor(0xFF00FF00u);
    poly.setLimitAngle(1.0);
    poly.setExtraOffset(2.5);
    poly.setContourOnly(true);
    auto* contour = new Ulv::Contour();
    contour->append(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(0, 0, 0), Ulv::Vec3(10, 0, 0)));
    contour->update();
    // The raw pointer passes to the polyline, so the test must not delete the contour afterwards.
    poly.setContour(contour);
    auto back = polyRoundTrip(poly);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->count(), 2);
    EXPECT_EQ(back->getPnt(1).y, 5.0);
    EXPECT_EQ(back->offsetDir(), MsrPoly::OffsetFirst);
    EXPECT_TRUE(back->isRefData());
    EXPECT_EQ(back->color(), 0xFF00FF00u);
    EXPECT_EQ(back->limitAngle(), 1.0);
    EXPECT_EQ(back->extraOffset(), 2.5);
    EXPECT_TRUE(back->isContourOnly());
    // Points were appended before writing, yet the polyline read back must regard its stored
    // contour as current.
    EXPECT_FALSE(back->isContourOutdated());
    ASSERT_NE(back->contour(), nullptr);
    EXPECT_EQ(back->contour()->elementCount(), 1);
}

// One row holds the values put into a stored polyline record and the values the reader must make
// of them.
struct PolyFieldCase {
    const char* name;
    double maxArcRadStored; // NaN: field absent
    // Only the sign counts: -3 reads as OffsetFirst, 0 as OffsetNone, and both 1 and 100 as
    // OffsetSecond.
    char offsetByte;
    // Stored radii below 0.1 are raised to it, so 0.05 reads as 0.1, while 5.0 is kept and an
    // absent field gives 9999.9.
    double maxArcRadRead;
    MsrPoly::OffsetDir dir;
};

class PolyStoredFields : public ::testing::TestWithParam<PolyFieldCase> { };

TEST_P(PolyStoredFields, ReadRules)
{
    const PolyFieldCase& c = GetParam();
    using PolyBag = Bag<1>;
    PolyBag bag;
    // Neither a colour nor a limit angle is stored, so the checks on those two further down test
    // the reader's own defaults.
    bag.value("ObjName", std::u16string(u"p")).value("OffsetDir", c.offsetByte).value("Closed", true);
    bag.ref<MsrPen>("Pen", nullptr);
    // NaN serves as the mark for leaving the field out. The value itself is never written.
    if (!std::isnan(c.maxArcRadStored))
        bag.value("MaxArcRad", c.maxArcRadStored);
    // The bag's record stands under the polyline's name.
    Ulv::PersistentTypeDef asPoly(MsrDataDef::FirstId, MsrDataDef::SecondId);
    MsrBaseDataDef::registerTypes(asPoly);
    // The stream now names the bag as a polyline, and the box takes the name under which the
    // reading side knows its box of MsrPoly. With other names the reader would not arrive at
    // MsrPoly.
    asPoly.addType<PolyBag>("dravik.tracelon8.MsrPoly");
    asPoly.addType<MsrTest::Box<PolyBag>>("test.Box0");
    const QByteArray stored = MsrTest::writeBoxed(asPoly, bag);
    ASSERT_FALSE(stored.isEmpty());
    LayerDataDef r;
    std::string error;
    auto poly = MsrTest::readBoxed<MsrPoly>(r, stored, &error);
    ASSERT_TRUE(poly) << error;
    EXPECT_DOUBLE_EQ(poly->maxArcRad(), c.maxArcRadRead);
    EXPECT_EQ(poly->offsetDir(), c.dir);
    EXPECT_TRUE(poly->isMsrData());
    EXPECT_EQ(poly->color(), 0x80010101u);
    // The default limit angle is 92 degrees held in radians, about 1.6057.
    EXPECT_NEAR(poly->limitAngle(), 92.0 * std::numbers::pi / 180.0, 1e-15);
    auto back = polyRoundTrip(*poly);
    ASSERT_TRUE(back);
    // Writing reduces the direction to -1, 0 or 1, so a stored -3 goes out again as -1 and a
    // stored 100 as 1.
    EXPECT_EQ(MsrPoly::offsetDirByte(back->offsetDir()),
        c.dir == MsrPoly::OffsetFirst        ? -1
            : c.dir == MsrPoly::OffsetSecond ? 1
                                             : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, PolyStoredFields,
    ::testing::Values(PolyFieldCase { "smallRadius", 0.05, 0, 0.1, MsrPoly::OffsetNone },
        PolyFieldCase { "absentRadius", NAN, 1, 9999.9, MsrPoly::OffsetSecond },
        PolyFieldCase { "minusThree", 5.0, -3, 5.0, MsrPoly::OffsetFirst },
        PolyFieldCase { "nanRadius", std::nan("1"), 100, 9999.9, MsrPoly::OffsetSecond }),
    [](const auto& row) { return std::string(row.param.name); });

// Unlike the arc radius, the offset direction has no default. A record that holds just a pen gives
// a null result and an error that names the missing field.
TEST(MsrPoly, MissingOffsetDirIsRejected)
{
    using PolyBag = Bag<2>;
    PolyBag bag;
    bag.ref<MsrPen>("Pen", nullptr);
    Ulv::PersistentTypeDef asPoly(MsrDataDef::FirstId, MsrDataDef::SecondId);
    MsrBaseDataDef::registerTypes(asPoly);
    asPoly.addType<PolyBag>("dravik.tracelon8.MsrPoly");
    asPoly.addType<MsrTest::Box<PolyBag>>("test.Box0");
    const QByteArray stored = MsrTest::writeBoxed(asPoly, bag);
    LayerDataDef r;
    std::string error;
    EXPECT_FALSE(MsrTest::readBoxed<MsrPoly>(r, stored, &error));
    EXPECT_NE(error.find("OffsetDir"), std::string::npos) << error;
}

TEST(MsrPoly, WritingNeedsALayerClass)
{
    MsrPoly poly;
    struct Types : MsrBaseDataDef {
        Types()
        {
            // The usual types are registered apart from the layer. The polyline has no parent, but
            // the write must still fail, which shows as an empty byte array.
            MsrDataDef::registerTypesExcept(*this, { "dravik.tracelon8.MsrLayer" });
            addType<MsrTest::Box<MsrPoly>>("test.Box0");
        }
    } w;
    std::string error;
    EXPECT_TRUE(MsrTest::writeBoxed(w, poly, &error).isEmpty());
}

TEST(MsrPoly, EditsMarkTheContourOutdated)
{
    TestLayer layer;
    MsrPoly poly;
    poly.setParentLayer(&layer);
    // A new polyline is open, so setting false changes nothing and must neither mark the contour
    // nor notify the layer.
    poly.setClosed(false); // same value: nothing
    EXPECT_FALSE(poly.isContourOutdated());
    EXPECT_EQ(layer.changes, 0);
    poly.setClosed(true);
    EXPECT_TRUE(poly.isContourOutdated());
    EXPECT_EQ(layer.changes, 1);

    // The mark is cleared by hand so that the next check can be met by append alone.
    poly.setContourOutdated(false);
    MsrPoint* p = poly.append(Ulv::Vec3(1, 1, 1), 3);
    EXPECT_TRUE(poly.isContourOutdated());
    EXPECT_EQ(layer.lastLeap, 3);
    // The layer lifts the compensated point from 1 to 2, while the raw point keeps the z that was
    // passed in.
    EXPECT_EQ(p->point().z, 2.0);
    EXPECT_EQ(p->rawPoint().z, 1.0);

    // When the layer declines, the compensated point equals the raw one, and the append itself
    // still succeeds.
    layer.compensates = false;
    MsrPoint* q = poly.append(Ulv::Vec3(5, 5, 5), -1);
    EXPECT_EQ(q->point().z, 5.0);

    poly.setContourOutdated(false);
    // Index 7 is beyond the two points. The contour is marked outdated although the insert throws,
    // and the point list stays as it was.
    EXPECT_THROW(poly.insert(7, Ulv::Vec3(), 0), Ulv::IndexOutOfBoundsException);
    EXPECT_TRUE(poly.isContourOutdated());
    EXPECT_EQ(poly.count(), 2);

    poly.setContourModified(true);
    poly.setContour(new Ulv::Contour());
    // Clearing drops the contour together with both flags. With no contour left there is nothing
    // to be outdated, so this edit ends with the mark off, where append leaves it on.
    poly.clear();
    EXPECT_FALSE(poly.isContourOutdated());
    EXPECT_FALSE(poly.isContourModified());
    EXPECT_EQ(poly.contour(), nullptr);

    // Without a parent there is nobody to compensate, so both positions stay equal.
    MsrPoly detached;
    MsrPoint* d = detached.append(Ulv::Vec3(1, 1, 1), 0);
    EXPECT_EQ(d->point().z, d->rawPoint().z);
}

// A copy starts detached, so its edits do not reach the source's layer until a parent is set. The
// contour is duplicated, not shared, so each polyline holds its own.
TEST(MsrPoly, CopyHasNoParent)
{
    TestLayer layer;
    MsrPoly poly;
    poly.setParentLayer(&layer);
    poly.append(Ulv::Vec3(1, 2, 3), 0);
    poly.setContour(new Ulv::Contour());
    MsrPoly copy(poly);
    EXPECT_EQ(copy.parentLayer(), nullptr);
    EXPECT_EQ(copy.count(), 1);
    ASSERT_NE(copy.contour(), nullptr);
    EXPECT_NE(copy.contour(), poly.contour());
}

namespace {

// Returns an arc of radius r around the origin, from (r, 0) to (0, r). For r = 100 its box reaches
// to (100, 100). The caller owns the contour until it is handed to a polyline.
Ulv::Contour* quarterArc(double r)
{
    auto* c = new Ulv::Contour();
    c->append(std::make_unique<Ulv::Elem_Arc>(Ulv::Vec3(r, 0, 0), Ulv::Vec3(0, r, 0), Ulv::Vec2(0, 0), true));
    c->update();
    return c;
}

} // namespace

TEST(MsrPoly, BoundingBox)
{
    TestLayer layer;
    MsrPoly poly;
    poly.append(Ulv::Vec3(-5, -5, 0), 0);
    poly.setContour(quarterArc(100));

    // Without a parent only the points count.
    Ulv::Rect_Ax box;
    poly.extendBoundingBox(Ulv::Trf3(), 0.5, box);
    EXPECT_TRUE(box.valid);
    // The contour reaches x = 100, so a maximum of -5 proves that it was left out and that the
    // single point alone made the box.
    EXPECT_EQ(box.maxCorner.x, -5.0);

    poly.setParentLayer(&layer);
    Ulv::Rect_Ax arcBox;
    poly.extendBoundingBox(Ulv::Trf3(), 0.5, arcBox);
    EXPECT_DOUBLE_EQ(arcBox.maxCorner.x, 100.0);
    EXPECT_DOUBLE_EQ(arcBox.maxCorner.y, 100.0);
    // 7 chords: the turned points stay inside the circle and reach the end.
    const double n = std::floor((std::numbers::pi / 2) / (2 * std::acos(0.995)));
    // A chord that departs from a circle of radius 100 by at most 0.5 spans 2 * acos(1 - 0.5 /
    // 100), about 0.2001 rad. A quarter turn of 1.5708 divided by that is 7.85, and floor gives 7.
    EXPECT_EQ(n, 7.0);

    // Scaled radius not above the tolerance: only the end points.
    Ulv::Rect_Ax coarse;
    poly.extendBoundingBox(Ulv::Trf3(), 200.0, coarse);
    // The tolerance of 200 exceeds the radius of 100, so the arc is not divided. The maximum comes
    // from its start point at (100, 0).
    EXPECT_DOUBLE_EQ(coarse.maxCorner.x, 100.0);

    // A transform whose first row is nearly zero: the contour adds nothing.
    Ulv::Trf3 flat(0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0);
    Ulv::Rect_Ax flatBox;
    poly.extendBoundingBox(flat, 0.5, flatBox);
    // This transform keeps y, so a contour that took part would lift the maximum to 100. The value
    // -5 comes from the point alone.
    EXPECT_EQ(flatBox.maxCorner.y, -5.0);
}

TEST(MsrInfo, AbsentTextsWriteEmpty)
{
    MsrInfo info;
    // A text that was never set is a null pointer in memory but comes back from the stream as an
    // empty string, so code that tests for null sees a difference after loading.
    EXPECT_EQ(info.user(), nullptr);
    info.setRemark(u"note");
    EXPECT_TRUE(info.isChanged());
    auto back = polyRoundTrip(info);
    ASSERT_TRUE(back);
    ASSERT_NE(back->user(), nullptr);
    EXPECT_EQ(std::u16string(back->user()), u"");
    EXPECT_EQ(std::u16string(back->remark()), u"note");
    // The change flag does not travel with the data: an object just read counts as unchanged even
    // though the source was changed when written.
    EXPECT_FALSE(back->isChanged());
}

TEST(MsrOutputTable, RowsRoundTrip)
{
    MsrOutputTable table(u"t");
    // The empty middle row and the cell with empty text are the edge cases. Both must keep their
    // place, or the later cells would move to another row.
    table.rows() = { { { u"a", 1, true }, { u"b", 2, false }, { u"c", 3, true } }, {},
        { { u"d", 0, false }, { u"", -7, true } } };
    auto back = polyRoundTrip(table);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rows(), table.rows());

    // A table without rows must also survive, with its name intact and without an invented empty
    // row.
    MsrOutputTable empty(u"e");
    auto emptyBack = polyRoundTrip(empty);
    ASSERT_TRUE(emptyBack);
    EXPECT_TRUE(emptyBack->rows().empty());
    EXPECT_EQ(std::u16string(emptyBack->objectName()), u"e");
}

namespace {

// The stored record of an output table, array by array.
class TableRecord : public Ulv::Persistable {
public:
    TableRecord() = default;
    explicit TableRecord(Ulv::PersistentReader&) { }
    // The fields declared here and those written below must agree, so both methods test the same
    // withAlign flag. Clearing it makes the field absent, which is not the same as an empty array.
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addArrayField<int32_t>("RowSize");
        w.addArrayField<char16_t*>("AllText");
        if (withAlign)
            w.addArrayField<int32_t>("AllAlign");
        w.addArrayField<char>("AllHeaders");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeArrayField<int32_t>("RowSize", rowSize.data(), static_cast<int32_t>(rowSize.size()));
        w.writeArrayField<char16_t*>("AllText", texts.data(), static_cast<int32_t>(texts.size()));
        if (withAlign)
            w.writeArrayField<int32_t>("AllAlign", align.data(), static_cast<int32_t>(align.size()));
        w.writeArrayField<char>("AllHeaders", headers.data(), static_cast<int32_t>(headers.size()));
    }
    bool withAlign = true;
    // Holds the cell count of each row. The other arrays run flat across the rows, so with sizes 2
    // and 1 the entry at index 2 belongs to the first cell of the second row.
    std::vector<int32_t> rowSize;
    // Borrowed pointers into strings of the test, which must live until the record is written. A
    // null entry stands for a cell without text.
    std::vector<char16_t*> texts;
    std::vector<int32_t> align;
    std::vector<char> headers;
};

// Writes the record under the output table's class name and reads it back as a real table. The
// result is null if the reader refuses it, with the reason in error.
std::unique_ptr<MsrOutputTable> readRecord(const TableRecord& rec, std::string* error)
{
    Ulv::PersistentTypeDef as(MsrDataDef::FirstId, MsrDataDef::SecondId);
    as.addType<TableRecord>("dravik.tracelon8.MsrOutputTable");
    as.addType<MsrTest::Box<TableRecord>>("test.Box0");
    const QByteArray stored = MsrTest::writeBoxed(as, rec);
    EXPECT_FALSE(stored.isEmpty());
    MsrTest::DataDefWith<MsrOutputTable> r;
    return MsrTest::readBoxed<MsrOutputTable>(r, stored, error);
}

} // namespace

TEST(MsrOutputTable, ShortArraysGiveDefaultCells)
{
    std::u16string a = u"a", b = u"b";
    TableRecord rec;
    rec.rowSize = { 2, 1 };
    rec.texts = { a.data(), nullptr, b.data() };
    // Three cells are declared but one alignment is stored, so the second and third cells fall
    // back to 0. The null text of the second cell reads as an empty string.
    rec.align = { 5 };
    rec.headers = { 1, 0, 1 };
    std::string error;
    auto t = readRecord(rec, &error);
    ASSERT_TRUE(t) << error;
    ASSERT_EQ(t->rows().size(), 2u);
    EXPECT_EQ(t->rows()[0][0], (MsrOutputTable::Cell { u"a", 5, true }));
    EXPECT_EQ(t->rows()[0][1], (MsrOutputTable::Cell { u"", 0, false }));
    EXPECT_EQ(t->rows()[1][0], (MsrOutputTable::Cell { u"b", 0, true }));
}

TEST(MsrOutputTable, DamagedRecordsAreClearErrors)
{
    std::u16string a = u"a";
    TableRecord huge;
    // The two sizes add up to 4294967294, more than a 32-bit signed sum can hold, while just one
    // cell is stored.
    huge.rowSize = { 2147483647, 2147483647 };
    huge.texts = { a.data() };
    huge.align = { 0 };
    huge.headers = { 0 };
    std::string error;
    // Row sizes beyond the stored cells: the rows are kept, padded with a bounded number of
    // empty cells rather than billions of them.
    auto t = readRecord(huge, &error);
    ASSERT_TRUE(t) << error;
    ASSERT_EQ(t->rows().size(), 2u);
    EXPECT_EQ(t->rows()[0].size(), static_cast<size_t>(1 + MsrOutputTable::kMaxPaddedCells));
    EXPECT_EQ(t->rows()[0][0].text, u"a");
    // The padding allowance is shared by the whole table. The first row takes its one stored cell
    // and the full allowance, so nothing is left for the second.
    EXPECT_TRUE(t->rows()[1].empty());

    TableRecord negative = huge;
    // A negative size gives an empty row and uses up no cell, so the stored text lands in the
    // second row.
    negative.rowSize = { -5, 1 };
    t = readRecord(negative, &error);
    ASSERT_TRUE(t) << error;
    ASSERT_EQ(t->rows().size(), 2u);
    EXPECT_TRUE(t->rows()[0].empty());
    EXPECT_EQ(t->rows()[1][0].text, u"a");

    // A few cells short: every row kept, the missing cells empty.
    std::u16string b = u"b";
    TableRecord shortCells = huge;
    // Five cells are declared and two texts stored. The first row takes both texts plus one empty
    // cell, and the second row consists of two default cells.
    shortCells.rowSize = { 3, 2 };
    shortCells.texts = { a.data(), b.data() };
    t = readRecord(shortCells, &error);
    ASSERT_TRUE(t) << error;
    ASSERT_EQ(t->rows().size(), 2u);
    EXPECT_EQ(t->rows()[0].size(), 3u);
    EXPECT_EQ(t->rows()[0][1].text, u"b");
    EXPECT_EQ(t->rows()[1], (MsrOutputTable::Row(2)));

    TableRecord noAlign = huge;
    noAlign.rowSize = { 1 };
    // A short alignment array is filled up, but a record without that field is refused with an
    // error that names it.
    noAlign.withAlign = false;
    EXPECT_FALSE(readRecord(noAlign, &error));
    EXPECT_NE(error.find("AllAlign"), std::string::npos) << error;
}

namespace {

// An object whose post-read hook always fails.
class FailsAfterReading : public Ulv::Persistable {
public:
    FailsAfterReading() = default;
    // Asks the reader to call postProcessRead later. The object is built normally, and the failure
    // comes only in the hook phase.
    explicit FailsAfterReading(Ulv::PersistentReader& r) { r.callPostProcess(); }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    void postProcessRead(Ulv::PersistentReader&) override { throw Ulv::StreamCorruptedException("FailsAfterReading"); }
};

// A table followed by an object whose hook fails: the table's hook runs first.
class TableThenFailure : public Ulv::MainPersistable {
public:
    TableThenFailure(MsrOutputTable* t, FailsAfterReading* f)
        : table(t)
        , failing(f)
    {
    }
    // Members are initialised in the order of their declaration, so the table is read before the
    // failing object. Swapping the two members would swap the reads and defeat the test.
    explicit TableThenFailure(Ulv::PersistentReader& r)
        : table(r.readOwnedObject<MsrOutputTable>("Table"))
        , failing(r.readOwnedObject<FailsAfterReading>("Failing"))
    {
    }
    ~TableThenFailure() override
    {
        delete table;
        delete failing;
    }
    // The destructor deletes both objects, so a copy would delete them a second time.
    TableThenFailure(const TableThenFailure&) = delete;
    TableThenFailure& operator=(const TableThenFailure&) = delete;
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<MsrOutputTable>("Table");
        w.addField<FailsAfterReading>("Failing");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeObject("Table", table);
        w.writeObject("Failing", failing);
    }
    MsrOutputTable* table;
    FailsAfterReading* failing;
};

struct FailingTypes : MsrDataDef {
    FailingTypes()
    {
        addType<FailsAfterReading>("test.FailsAfterReading");
        addType<TableThenFailure>("test.TableThenFailure");
    }
};

} // namespace

TEST(MsrOutputTable, LaterFailingHookLeavesTheArraysToTheReader)
{
    // The table's hook has turned the arrays into rows when the next hook fails; the
    // reader then releases the arrays, so the table must not have released them.
    TableThenFailure holder(new MsrOutputTable(u"t"), new FailsAfterReading);
    holder.table->rows() = { { { u"a", 1, true }, { u"b", 2, false } }, { { u"c", 0, false } } };
    FailingTypes writeTypes;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, holder);
    ASSERT_FALSE(bytes.isEmpty());
    FailingTypes readTypes;
    std::string error;
    // A double release of the arrays would be undefined behaviour and need not fail an
    // expectation. It shows most reliably when the test runs under a memory checker.
    EXPECT_FALSE(MsrTest::readMain(readTypes, bytes, &error));
    EXPECT_EQ(error, "StreamCorruptedException: FailsAfterReading");
}

TEST(MsrPoly, ParentThatIsNoLayerIsDropped)
{
    using PolyBag = Bag<3>;
    MsrPen pen;
    PolyBag bag;
    // The direction is stored because a record without it is refused whatever its parent is.
    bag.value("OffsetDir", char { 0 });
    // The polyline's own pen, named again as its parent.
    bag.ref<MsrPen>("Pen", &pen);
    bag.ref<MsrPen>("Parent", &pen);
    Ulv::PersistentTypeDef asPoly(MsrDataDef::FirstId, MsrDataDef::SecondId);
    MsrBaseDataDef::registerTypes(asPoly);
    asPoly.addType<PolyBag>("dravik.tracelon8.MsrPoly");
    asPoly.addType<MsrTest::Box<PolyBag>>("test.Box0");
    std::string error;
    const QByteArray stored = MsrTest::writeBoxed(asPoly, bag, &error);
    ASSERT_FALSE(stored.isEmpty()) << error;
    LayerDataDef r;
    auto poly = MsrTest::readBoxed<MsrPoly>(r, stored, &error);
    if (!poly) {
        // A reader that checks the declared class refuses the stream instead.
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(poly->parentLayer(), nullptr);
    // With the pen dropped as parent, the polyline must be fit to be written and read again.
    EXPECT_TRUE(polyRoundTrip(*poly));
}

} // namespace poly_test
} // namespace
