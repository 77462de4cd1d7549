/*
 * Checks that a DbDrawing survives being written and read, and that bytes which are no complete
 * drawing are turned down. The square helper makes contours of known area, storeDrawing writes a
 * drawing as the main object of a stream, and loadDbDrawing reads it back, giving null where the
 * bytes cannot be used. Two tests build the type set by hand from the ids of DrawingTypeDef, so
 * that they can swap the drawing class for an empty record or leave the contour class out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Streams.h"
#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "measurement/DrawingRecord.h"
#include "measurement/MsrDataDef.h"

namespace {
namespace drawing_record_test {

using namespace ZUviDb;

namespace {

// Gives a raw pointer that the caller must pass on to an owner; the tests hand it straight to a
// drawing.
Ulv::Contour* square(double size)
{
    auto* c = new Ulv::Contour;
    const Ulv::Vec3 p[4] = { { 0, 0, 0 }, { size, 0, 0 }, { size, size, 0 }, { 0, size, 0 } };
    // The remainder closes the outline: for i = 3 the end point is p[(3 + 1) % 4], which is p[0].
    for (int i = 0; i < 4; ++i)
        c->append(std::make_unique<Ulv::Elem_Line>(p[i], p[(i + 1) % 4]));
    c->update();
    return c;
}

QByteArray storeDrawing(const DbDrawing& d)
{
    DrawingTypeDef types;
    std::string error;
    QByteArray bytes = MsrTest::writeMain(types, d, &error);
    EXPECT_FALSE(bytes.isEmpty()) << error;
    return bytes;
}

} // namespace

TEST(DrawingRecord, RoundTrip)
{
    DbDrawing d;
    d.setCutout(true);
    d.addCutoutContour(square(10));
    d.addCutoutContour(square(20));
    d.addExtraContour(square(5));
    const QByteArray bytes = storeDrawing(d);
    auto back = loadDbDrawing(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isCutout());
    ASSERT_EQ(back->cutoutContourCount(), 2);
    ASSERT_EQ(back->extraContourCount(), 1);
    ASSERT_NE(back->getCutoutContour(1), nullptr);
    EXPECT_EQ(back->getCutoutContour(1)->elements().count(), 4);
    // The sign of an area depends on the direction of travel, so only its size is compared: 20 *
    // 20 = 400 for the second cutout and 5 * 5 = 25 for the extra contour.
    EXPECT_NEAR(std::fabs(back->getCutoutContour(1)->area()), 400, 1e-9);
    EXPECT_NEAR(std::fabs(back->getExtraContour(0)->area()), 25, 1e-9);
    EXPECT_THROW((void)back->getCutoutContour(2), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW((void)back->getCutoutContour(-1), Ulv::IndexOutOfBoundsException);
    // Writing the drawing that was read must give the same bytes again, which also covers whatever
    // the checks above do not look at.
    EXPECT_EQ(storeDrawing(*back), bytes);
}

TEST(DrawingRecord, AbsentFieldsGiveDefaults)
{
    using Main = MsrTest::Bag<0, true>;
    Ulv::PersistentTypeDef types(DrawingTypeDef::FirstId, DrawingTypeDef::SecondId);
    // The empty record is written under the drawing's own class name, so the loader takes it for a
    // drawing in which each field is absent.
    types.addType<Main>("dravik.tracelon8.ZUviDrawing");
    const QByteArray bytes = MsrTest::writeMain(types, Main());
    ASSERT_FALSE(bytes.isEmpty());
    auto back = loadDbDrawing(bytes);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->isCutout());
    EXPECT_EQ(back->cutoutContourCount(), 0);
    EXPECT_EQ(back->extraContourCount(), 0);
    try {
        (void)back->getExtraContour(0);
        FAIL();
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "DbDrawing::getExtraContour");
    }
}

TEST(DrawingRecord, OtherBytesGiveNull)
{
    EXPECT_EQ(loadDbDrawing(QByteArray()), nullptr);
    EXPECT_EQ(loadDbDrawing(QByteArray("not a drawing at all")), nullptr);
    // A stream of another type set.
    TqnSD::MsrDataDef msrTypes;
    msrTypes.addType<MsrTest::Bag<5, true>>("test.Main");
    const QByteArray msr = MsrTest::writeMain(msrTypes, MsrTest::Bag<5, true>());
    // Without this check an empty array would pass the next line for the wrong reason, since empty
    // bytes give null too.
    ASSERT_FALSE(msr.isEmpty());
    EXPECT_EQ(loadDbDrawing(msr), nullptr);
    // Truncated anywhere.
    DbDrawing d;
    d.addCutoutContour(square(10));
    const QByteArray bytes = storeDrawing(d);
    // Cuts the stream after 0, 7, 14 and so on bytes. The bound keeps n below the full size, so
    // the complete stream is never among them.
    for (qsizetype n = 0; n < bytes.size(); n += 7)
        EXPECT_EQ(loadDbDrawing(bytes.left(n)), nullptr) << n;
}

TEST(DrawingRecord, WritingWithoutContourTypeFails)
{
    Ulv::PersistentTypeDef types(DrawingTypeDef::FirstId, DrawingTypeDef::SecondId);
    types.addType<DbDrawing>("dravik.tracelon8.ZUviDrawing");
    // The drawing has no contours, yet the write fails: the class of the array elements must be
    // known even when there are none to store.
    DbDrawing d;
    std::string error;
    EXPECT_TRUE(MsrTest::writeMain(types, d, &error).isEmpty());
    EXPECT_NE(error.find("Cant write array of Persistable"), std::string::npos) << error;
}

} // namespace drawing_record_test
} // namespace
