/*
 * Exercises the point list and its points: editing, growth, reversal, transformation, copying and
 * streaming. Many tests build a list with listOf and compare it as text through order, where a
 * letter stands for the x coordinate and a star for the trim mark. The streaming tests either send
 * real objects through a round trip or write a Bag of loose fields under the type name of the real
 * class, which lets them produce incomplete or inconsistent streams that the real reader must then
 * handle.
 */
#include <gtest/gtest.h>

#include <string>

#include "Streams.h"
#include "base/Exceptions.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPointList.h"
#include "measurement/calibration/MsrPen.h"

namespace {
namespace point_list_test {

using namespace TqnSD;
using MsrTest::Bag;
using MsrTest::Box;

namespace {

Ulv::Vec3 v(double x, double y, double z)
{
    return Ulv::Vec3(x, y, z);
}

// Points named by their x coordinate, with bit 0 set where marked.
MsrPointList listOf(const std::string& marks)
{
    MsrPointList list;
    for (size_t i = 0; i < marks.size(); ++i) {
        // The pointer is used before the next append, because growing the list may move its
        // points.
        MsrPoint* p = list.append(v(double(i), 0, 0), -1);
        // Bit 7 is set on every point, marked or not, so that ReversePoints can tell whether
        // reversing disturbs bits other than the mark.
        p->setFlags(static_cast<uint8_t>(marks[i] == '*' ? 0x81 : 0x80));
    }
    return list;
}

// Turns x = 0 into 'A', x = 1 into 'B' and so on, so listOf(".*.") reads "AB*C". This only suits
// small whole x values.
std::string order(const MsrPointList& list)
{
    std::string s;
    for (int32_t i = 0; i < list.count(); ++i) {
        s += char('A' + int(list[i].point().x));
        if (list[i].flags() & MsrPoint::AutoTrimFlag)
            s += '*';
    }
    return s;
}

// The stream of a point written field by field, as a damaged or older file may hold it.
QByteArray storedPoint(Bag<4>& point, std::string* error)
{
    Ulv::PersistentTypeDef writeTypes(TqnSD::MsrBaseDataDef::FirstId, TqnSD::MsrBaseDataDef::SecondId);
    // Registering the bag under the name of the point type makes a reader take its fields for
    // those of an MsrPoint.
    writeTypes.addType<Bag<4>>("dravik.tracelon8.MsrPoint");
    writeTypes.addType<Box<Bag<4>>>("test.Box0");
    Box<Bag<4>> box(&point);
    const QByteArray bytes = MsrTest::writeMain(writeTypes, box, error);
    // The point belongs to the caller, so it is taken out again before the box is destroyed.
    box.take();
    return bytes;
}

} // namespace

TEST(MsrPointList, InsertCreatesEqualRawAndCorrectedPoints)
{
    MsrPointList list;
    // 70000 does not fit into 16 bits; 70000 - 65536 leaves 4464 as the stored leap index.
    MsrPoint* p = list.insert(0, Ulv::Vec3(1, 2, 3), 70000);
    EXPECT_EQ(p->point().x, 1);
    EXPECT_EQ(p->rawPoint().z, 3);
    EXPECT_EQ(p->flags(), 0);
    EXPECT_EQ(p->constructionType(), 0);
    EXPECT_EQ(p->leapIndex(), static_cast<int16_t>(70000)); // cut to 16 bits
    EXPECT_EQ(p->objectName(), nullptr);
}

// With one point in the list, insert accepts 0 and 1, the latter meaning the end, so -1 and 2 are
// the nearest bad values. remove needs an existing point and therefore already refuses 1.
TEST(MsrPointList, InsertOutsideTheListLeavesItUnchanged)
{
    MsrPointList list;
    list.append(v(0, 0, 0), -1);
    for (int32_t bad : { -1, 2 }) {
        try {
            list.insert(bad, v(9, 9, 9), -1);
            FAIL();
        }
        catch (const Ulv::IndexOutOfBoundsException& e) {
            // insert reports a bad index under the name of operator[], and this text is part of
            // what is checked.
            EXPECT_STREQ(e.what(), "MsrPointList::operator[]");
        }
    }
    EXPECT_EQ(list.count(), 1);
    EXPECT_THROW(list.remove(1), Ulv::IndexOutOfBoundsException);
}

TEST(MsrPointList, GrowsGeometrically)
{
    MsrPointList list;
    for (int i = 0; i < 64; ++i)
        list.append(v(i, 0, 0), -1);
    EXPECT_EQ(list.capacity(), 64);
    // Inserting at index count() is allowed and acts as an append; this 65th point forces the step
    // from 64 to 128.
    list.insert(64, v(64, 0, 0), -1);
    EXPECT_EQ(list.capacity(), 128);
    // Doubling from there on: a million appends need only a few dozen moves.
    int reallocations = 0;
    int32_t last = list.capacity();
    for (int i = 0; i < 1000000; ++i) {
        list.append(v(i, 0, 0), -1);
        if (list.capacity() != last) {
            ++reallocations;
            last = list.capacity();
        }
    }
    // 1000065 points need a capacity of 2^20, which is 13 doublings from 2^7, so the limit leaves
    // room for one more.
    EXPECT_LE(reallocations, 14);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.capacity(), last); // clear keeps the capacity
}

TEST(MsrPointList, RemoveClosesTheGap)
{
    MsrPointList list = listOf("...");
    list.remove(1);
    EXPECT_EQ(order(list), "AC");
}

struct ReverseRow {
    const char* label;
    const char* marks;
    const char* expected;
};

class ReversePoints : public ::testing::TestWithParam<ReverseRow> { };

// A mark belongs to the segment that ends at its point, so after reversing it must sit on the
// segment's other end. In ".*." the mark on B stands for A-B; reversed, that segment runs from B
// to A and the result is "CBA*". A mark on the first point has no segment before it and is
// dropped.
TEST_P(ReversePoints, MarksStayOnTheirSegment)
{
    MsrPointList list = listOf(GetParam().marks);
    list.reverse();
    EXPECT_EQ(order(list), GetParam().expected);
    for (int32_t i = 0; i < list.count(); ++i)
        EXPECT_EQ(list[i].flags() & 0x80, 0x80); // other bits stay with their point
}

INSTANTIATE_TEST_SUITE_P(Rows, ReversePoints,
    ::testing::Values(ReverseRow { "empty", "", "" }, ReverseRow { "single", "*", "A" },
        ReverseRow { "markOnMiddle", ".*.", "CBA*" }, ReverseRow { "markOnFirstIsDropped", "*..", "CBA" },
        ReverseRow { "markOnLast", "..*", "CB*A" }, ReverseRow { "evenCount", ".*.*", "DC*BA*" }),
    [](const auto& row) { return std::string(row.param.label); });

TEST(MsrPointList, TransformMovesBothCoordinatesAndConstructionPoints)
{
    MsrPointList list;
    MsrPoint* p = list.append(v(1, 2, 3), -1);
    const Ulv::Vec3 construction[2] = { v(0, 0, 0), v(5, 5, 5) };
    p->setConstructionPoints(construction, 2);
    // The raw point now differs from the corrected one, so the expected z of 31 (1 + 30) cannot
    // come from the corrected point, which would give 33.
    p->rawPoint() = v(1, 1, 1);
    // The coefficients are given row by row: an identity rotation with the shift 10, 20, 30 at the
    // row ends.
    const Ulv::Trf3 shift(1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30);
    list.transform(shift);
    EXPECT_EQ(list.getPnt(0).x, 11);
    EXPECT_EQ(list.getRawPnt(0).z, 31);
    EXPECT_EQ(p->constructionPoint(0).y, 20);
    EXPECT_EQ(p->constructionPoint(1).z, 35);

    // A direction is not translated.
    p->point() = Ulv::Vec3(1, 0, 0, true);
    // If the shift were applied to the direction as well, x would become 11.
    list.transform(shift);
    EXPECT_EQ(list.getPnt(0).x, 1);
}

TEST(MsrPointList, CentroidOfNoPointsIsAFailure)
{
    MsrPointList list;
    // The value 7 shows that a failed call leaves the output untouched.
    Ulv::Vec3 out(7, 7, 7);
    EXPECT_FALSE(list.centroid(out));
    EXPECT_EQ(out.x, 7);
    EXPECT_FALSE(list.centroid().has_value());

    list.append(v(0, 0, 0), -1);
    list.append(v(2, 4, 6), -1);
    ASSERT_TRUE(list.centroid(out));
    EXPECT_EQ(out.x, 1);
    EXPECT_EQ(out.y, 2);
    EXPECT_EQ(out.z, 3);
    // The mean has to be a position, not a direction, or a later transform would not shift it.
    EXPECT_FALSE(out.isDerivative);
}

TEST(MsrPointList, AccessErrorsNameTheOperation)
{
    // The const list selects the const overloads, whose messages end in " const"; mutableList
    // selects the others. Both are empty, so any index is out of bounds.
    const MsrPointList list;
    MsrPointList mutableList;
    // Returns the exception text, or a fixed phrase if nothing was thrown, so a missing exception
    // fails the comparison instead of passing unnoticed.
    auto text = [](auto f) {
        try {
            f();
        }
        catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(text([&] { (void)list[0]; }), "MsrPointList::operator[] const");
    EXPECT_EQ(text([&] { (void)list.getPnt(0); }), "MsrPointList::getPnt const");
    EXPECT_EQ(text([&] { (void)mutableList.getPnt(-1); }), "MsrPointList::getPnt");
    EXPECT_EQ(text([&] { (void)list.getRawPnt(3); }), "MsrPointList::getRawPnt const");
}

TEST(MsrPointList, CopyIsDeep)
{
    MsrPointList list = listOf(".*");
    list.setName(u"Contour 1");
    list.setClosed(true);
    list.setPointSet(true);
    const MsrPen pen(1, 2, 3, 4, 5, true, u"Pointer", true, MsrPen::NoType);
    list.setPen(&pen);
    MsrPointList copy(list);
    copy.getPnt(0).x = 99;
    EXPECT_EQ(list.getPnt(0).x, 0);
    EXPECT_EQ(copy.capacity(), list.capacity());
    EXPECT_TRUE(copy.isClosed());
    EXPECT_TRUE(copy.isPointSet());
    ASSERT_NE(copy.pen(), nullptr);
    // The pens must be equal in content but be separate objects, otherwise the two lists would
    // share one.
    EXPECT_NE(copy.pen(), list.pen());
    EXPECT_TRUE(copy.pen()->isEqual(pen));
    EXPECT_EQ(std::u16string(copy.objectName()), u"Contour 1");
}

TEST(MsrPointList, RoundTrip)
{
    MsrPointList list = listOf(".*..");
    list.setName(u"Poly");
    list.setClosed(true);
    const Ulv::Vec3 construction[3] = { v(1, 2, 3), v(4, 5, 6), v(7, 8, 9) };
    // The casts give write access to the points; this is well defined because the list itself is
    // not const.
    const_cast<MsrPoint&>(list[2]).setConstructionPoints(construction, 3);
    const_cast<MsrPoint&>(list[2]).setConstructionType(4);
    // Raw and corrected coordinates are made different so that a stream keeping just one of them
    // would be noticed.
    const_cast<MsrPoint&>(list[2]).rawPoint() = v(-1, -2, -3);
    const MsrPen pen(2, 0, 335, 0, 0, true, u"Scanner", true, MsrPen::NoType);
    list.setPen(&pen);

    std::string error;
    auto back = MsrTest::roundTrip(list, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(order(*back), order(list));
    // After reading, the capacity matches the four stored points.
    EXPECT_EQ(back->capacity(), 4);
    EXPECT_TRUE(back->isClosed());
    EXPECT_FALSE(back->isPointSet());
    EXPECT_EQ(std::u16string(back->objectName()), u"Poly");
    ASSERT_NE(back->pen(), nullptr);
    EXPECT_TRUE(back->pen()->isEqual(pen));
    const MsrPoint& p = (*back)[2];
    EXPECT_EQ(p.constructionType(), 4);
    ASSERT_EQ(p.constructionCount(), 3);
    EXPECT_EQ(p.constructionPoint(2).z, 9);
    EXPECT_EQ(p.rawPoint().y, -2);
    EXPECT_EQ(p.leapIndex(), -1);
    EXPECT_EQ((*back)[0].constructionCount(), 0);
}

// Unlike the missing point fields in the tests below, a missing pen is an error: the bag holds
// nothing but "Closed", and the reader has to fail with a message naming the absent field.
TEST(MsrPointList, StreamWithoutPenFieldIsRejected)
{
    MsrTest::DataDefWith<MsrPointList> types;
    types.addType<Bag<3>>("test.standin");
    Ulv::PersistentTypeDef writeTypes(TqnSD::MsrBaseDataDef::FirstId, TqnSD::MsrBaseDataDef::SecondId);
    writeTypes.addType<Bag<3>>("dravik.tracelon8.MsrPointList");
    writeTypes.addType<Box<Bag<3>>>("test.Box0");
    Bag<3> list;
    list.value("Closed", true);
    Box<Bag<3>> box(&list);
    std::string error;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, box, &error);
    // The bag is a local variable, so the box must let go of it before going out of scope.
    box.take();
    ASSERT_FALSE(bytes.isEmpty()) << error;
    MsrTest::DataDefWith<MsrPointList> readTypes;
    EXPECT_FALSE(MsrTest::readBoxed<MsrPointList>(readTypes, bytes, &error));
    EXPECT_NE(error.find("NoSuchElementException"), std::string::npos) << error;
    EXPECT_NE(error.find("Pen"), std::string::npos) << error;
}

// PtY is absent and reads as 0. No separate raw coordinates are stored either, so the raw point is
// expected to take the values of PtX and PtZ. The construction blocks hold three, two and no
// entries, and the shortest one decides, leaving none.
TEST(MsrPoint, MissingFieldsTakeTheirDefaults)
{
    Bag<4> point;
    point.value("PtX", 1.5)
        .value("PtZ", -2.0)
        .doubles("ConstructionPointsX", { 1, 2, 3 })
        .doubles("ConstructionPointsY", { 4, 5 });
    std::string error;
    const QByteArray bytes = storedPoint(point, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    MsrTest::DataDefWith<MsrPoint> readTypes;
    auto p = MsrTest::readBoxed<MsrPoint>(readTypes, bytes, &error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->rawPoint().x, 1.5);
    EXPECT_EQ(p->rawPoint().y, 0);
    EXPECT_EQ(p->rawPoint().z, -2.0);
    EXPECT_EQ(p->leapIndex(), -1);
    EXPECT_EQ(p->flags(), 0);
    // Arrays of unequal length (damaged data): only what all three hold.
    EXPECT_EQ(p->constructionCount(), 0);
}

// Blocks of 3, 2 and 3 entries leave two points, (1, 4, 7) and (2, 5, 8); the third x and z are
// lost when the point is written again.
TEST(MsrPoint, BlocksOfUnequalLengthAreWrittenBackCutToTheShortest)
{
    Bag<4> point;
    point.value("PtX", 1.5)
        .value("PtZ", -2.0)
        .doubles("ConstructionPointsX", { 1, 2, 3 })
        .doubles("ConstructionPointsY", { 4, 5 })
        .doubles("ConstructionPointsZ", { 7, 8, 9 });
    std::string error;
    const QByteArray bytes = storedPoint(point, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    MsrTest::DataDefWith<MsrPoint> readTypes;
    const auto damaged = MsrTest::readBoxed<MsrPoint>(readTypes, bytes, &error);
    ASSERT_TRUE(damaged) << error;
    ASSERT_EQ(damaged->constructionCount(), 2);
    EXPECT_EQ(damaged->constructionPoint(1).z, 8);

    // Written back as the point of the two entries all three blocks held, byte for byte.
    MsrPoint whole(v(1.5, 0, -2.0), -1);
    EXPECT_EQ(whole.setConstructionPoints(0, { v(1, 4, 7), v(2, 5, 8) }), 2);
    MsrTest::DataDefWith<MsrPoint> types;
    const QByteArray cut = MsrTest::writeBoxed(types, *damaged, &error);
    ASSERT_FALSE(cut.isEmpty()) << error;
    MsrTest::DataDefWith<MsrPoint> otherTypes;
    // The bytes can match only if the fields the bag left out were read as the values that a newly
    // built point has.
    EXPECT_EQ(cut, MsrTest::writeBoxed(otherTypes, whole, &error));
}

} // namespace point_list_test
} // namespace
