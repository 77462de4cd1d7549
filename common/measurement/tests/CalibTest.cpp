/*
 * Tests MsrCalib as a data object: its defaults, copying, comparison, gravity data and levelling
 * transform, and its storage in files and byte arrays. Many tests start from calibrated(), which
 * differs from the defaults in enough places that a lost or reset value is noticed. The storage
 * tests write with MsrCalib itself or with hand-filled bags registered under the same persistent
 * class names, then read back through MsrCalib. The bags make it possible to leave out fields,
 * give them another type or let a later object fail. Pens from MsrPen are covered as far as a
 * calibration needs them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QString>

#include "Streams.h"

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/geometry/PGeometry.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrPointList.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "testsupport/TestSupport.h"

namespace {
namespace calib_test {

using namespace TqnSD;

namespace {

// Offsets and vector lengths differ from the placeholder values 0.5 and 8, so a calibration with
// these data does not count as having default gravity.
const double kOffsets[6] = { 0.1, 0.2, 0.3, 0.4, 0.5, 0.6 };
const Ulv::Vec3 kVectors[6] = { { 9, 0, 0 }, { 0, 9, 0 }, { 0, 0, 9 }, { 7, 0, 0 }, { 0, 7, 0 }, { 0, 0, 7 } };

// Builds the reference calibration with three pens: the two standard ones from the constructor and
// the Toucher appended at index 2. The result is equal on each call, so tests can compare a
// changed calibration with a fresh one.
MsrCalib calibrated()
{
    MsrCalib c;
    c.setSerialNr(u"TQ-0042");
    c.drumCircumference = 243.55;
    c.eleIdxPos = 15001;
    c.eleMinAlarm = true;
    c.version = 11;
    c.setGravity(kOffsets, kVectors);
    c.setGravityPolynomial({ 1.0, -0.5, 0.25 });
    c.penList().add(MsrPen(1.5, 80, 335, 0, 0, true, u"Toucher", true, MsrPen::NoType));
    return c;
}

} // namespace

// These values are also the fallback for fields that a stream leaves out, so a changed default
// alters how such streams are read. A serial number that was never set is null, not an empty
// string.
TEST(MsrCalib, DefaultConstructionHoldsDefaultsPensAndPlaceholderGravity)
{
    const MsrCalib c;
    EXPECT_EQ(c.serialNr(), nullptr);
    EXPECT_EQ(c.radResolution, 8192);
    EXPECT_EQ(c.aziResolution, 2097152);
    EXPECT_EQ(c.eleResolution, 1536000);
    EXPECT_EQ(c.eleIdxPos, 15740);
    EXPECT_EQ(c.drumCircumference, 243.6);
    EXPECT_EQ(c.version, 10);
    ASSERT_EQ(c.penList().count(), 2);
    EXPECT_EQ(c.penList()[0].type(), MsrPen::Pointer);
    EXPECT_EQ(c.penList()[1].type(), MsrPen::Scanner);
    EXPECT_EQ(c.penList()[1].horOffset(), 12.5);
    EXPECT_FALSE(c.penList()[1].isSpherical());
    EXPECT_TRUE(c.hasDefaultGravity());
    EXPECT_EQ(c.gravityCount(), 6);
    EXPECT_EQ(c.getGravityOffset(5), 0.5);
    EXPECT_EQ(c.getGravity(2).z, 8.0);
    EXPECT_TRUE(c.gravityPolynomial().empty());
}

// The standard pens are put in place, never appended a second time: a
// fallback calibration holds each once, with the default values.
TEST(MsrCalib, FallbackCalibrationHoldsEachStandardPenOnce)
{
    MsrCalib c = calibrated();
    // Spoils the standard pen at index 0 but keeps its name; setDefaults has to restore its radius
    // from 4 to 5 and its flags, not just find that a Pointer exists.
    c.penList().replace(0, MsrPen(4.0, 1.0, 300.0, 1.0, 1.0, false, u"Pointer", false, MsrPen::NoType));
    c.setDefaults();
    ASSERT_EQ(c.penList().count(), 3); // the other pens stay
    EXPECT_EQ(std::u16string(c.penList()[0].penName()), u"Pointer");
    EXPECT_EQ(c.penList()[0].rad(), 5.0);
    EXPECT_TRUE(c.penList()[0].isSpherical());
    EXPECT_TRUE(c.penList()[0].isEnabled());
    EXPECT_EQ(std::u16string(c.penList()[2].penName()), u"Toucher");
    // The constructor has already put in both standard pens, so this call would end with four if
    // it appended them.
    MsrCalib fallback;
    fallback.setDefaults();
    ASSERT_EQ(fallback.penList().count(), 2);
    EXPECT_EQ(std::u16string(fallback.penList()[0].penName()), u"Pointer");
    EXPECT_EQ(std::u16string(fallback.penList()[1].penName()), u"Scanner");
    EXPECT_EQ(fallback.penList()[1].horOffset(), 12.5);
    EXPECT_EQ(fallback.penList()[1].verOffset(), 2.5);
    EXPECT_EQ(fallback.penList()[0].offset(), 335.0);
    EXPECT_EQ(c.serialNr(), nullptr);
    EXPECT_EQ(c.version, 10);
    EXPECT_TRUE(c.hasDefaultGravity());
    EXPECT_TRUE(c.gravityPolynomial().empty());
}

// One change to the placeholder gravity and whether the result should still be recognised as the
// placeholders.
struct GravityRow {
    const char* label;
    int channel; // -1: none changed
    double dx; // added to x of that channel's vector
    bool clearAll; // no gravity data at all
    bool expected;
};

class DefaultGravity : public ::testing::TestWithParam<GravityRow> { };

// Reads the placeholders back, moves one vector and sets all six again, so the comparison inside
// MsrCalib is tested without repeating its table here. In these rows isValid gives the same answer
// as hasDefaultGravity.
TEST_P(DefaultGravity, RecognisesThePlaceholders)
{
    const GravityRow& row = GetParam();
    MsrCalib c;
    if (row.clearAll) {
        c.setGravity(nullptr, nullptr);
    }
    else if (row.channel >= 0) {
        double offsets[6];
        Ulv::Vec3 vectors[6];
        for (int i = 0; i < 6; ++i) {
            offsets[i] = c.getGravityOffset(i);
            vectors[i] = c.getGravity(i);
        }
        vectors[row.channel].x += row.dx;
        c.setGravity(offsets, vectors);
    }
    EXPECT_EQ(c.hasDefaultGravity(), row.expected);
    EXPECT_EQ(c.isValid(), row.expected);
}

// The two middle rows enclose the tolerance: an x of 8.0000005 still counts as the placeholder,
// 8.000002 no longer does.
INSTANTIATE_TEST_SUITE_P(Rows, DefaultGravity,
    ::testing::Values(GravityRow { "untouched", -1, 0, false, true },
        GravityRow { "withinTolerance", 3, 5e-7, false, true }, GravityRow { "offByMicrometre", 3, 2e-6, false, false },
        GravityRow { "noGravityData", -1, 0, true, false }),
    [](const auto& row) { return std::string(row.param.label); });

// The copy constructor and assign treat missing gravity differently. The constructor fills in the
// placeholders, so a copy can have gravity that its source lacks, while assign carries the missing
// data over unchanged.
TEST(MsrCalib, CopyWithoutGravityGetsPlaceholders)
{
    MsrCalib c = calibrated();
    c.setGravity(kOffsets, nullptr);
    EXPECT_EQ(c.gravityCount(), 0);
    const MsrCalib copy(c);
    EXPECT_TRUE(copy.hasDefaultGravity());
    EXPECT_EQ(std::u16string(copy.serialNr()), u"TQ-0042");
    EXPECT_EQ(copy.gravityPolynomial().size(), 3u);

    // assign copies the gravity data as they are.
    MsrCalib target;
    target.assign(c);
    EXPECT_EQ(target.gravityCount(), 0);
    EXPECT_TRUE(target.penList().isEqual(c.penList()));
}

// Indices run from 0 to 5, and the tests take the nearest one on either side. The exceptions are
// caught by hand because the text, which names the method that refused, is checked too.
TEST(MsrCalib, GravityAccessErrors)
{
    MsrCalib c;
    try {
        (void)c.getGravity(6);
        FAIL();
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "MsrCalib::getGravity");
    }
    try {
        (void)c.getGravityOffset(-1);
        FAIL();
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "MsrCalib::getGravityOffset");
    }
}

TEST(MsrCalib, Equality)
{
    const MsrCalib a = calibrated();
    MsrCalib b(a);
    EXPECT_TRUE(a.isEqual(b));

    Ulv::Vec3 moved[6];
    for (int i = 0; i < 6; ++i)
        moved[i] = kVectors[i];
    // The shifts add up on the same vector: y goes from 7 to 7.00005, which still compares equal,
    // and then to 7.0002, which does not. The tolerance here is much wider than the one for
    // recognising placeholders.
    moved[4].y += 0.00005;
    b.setGravity(kOffsets, moved);
    EXPECT_TRUE(a.isEqual(b));
    moved[4].y += 0.00015;
    b.setGravity(kOffsets, moved);
    EXPECT_FALSE(a.isEqual(b));

    MsrCalib noGravity(a);
    noGravity.setGravity(nullptr, nullptr);
    // Checked in both directions, because a comparison that loops over only one side's vectors
    // could find an empty set equal to a full one.
    EXPECT_FALSE(a.isEqual(noGravity));
    EXPECT_FALSE(noGravity.isEqual(a));

    MsrCalib otherSerial(a);
    otherSerial.setSerialNr(nullptr);
    EXPECT_FALSE(a.isEqual(otherSerial));

    MsrCalib nan(a);
    // A NaN compares unequal even to itself, so a calibration that holds one does not equal
    // itself. Code that uses isEqual to detect changes will see a change each time.
    nan.eleAlign = std::nan("");
    EXPECT_FALSE(nan.isEqual(nan));
}

// Pens are addressed by their index, as in computePoint, so the same pens in another order are a
// different calibration.
TEST(MsrCalib, PensInAnotherOrderDiffer)
{
    MsrCalib a = calibrated();
    a.penList().add(MsrPen(2.5, 60, 335, 0, 0, true, u"Ball", true, MsrPen::NoType));
    MsrCalib b = calibrated();
    b.penList().add(MsrPen(2.5, 60, 335, 0, 0, true, u"Ball", true, MsrPen::NoType));
    ASSERT_TRUE(a.isEqual(b));
    // The same pens, the last two swapped.
    MsrPenList swapped;
    const MsrPenList& pens = a.penList();
    // With four pens the source indices are 0, 1, 3, 2: the first two are copied in place, index 2
    // takes pen 3 and index 3 takes pen 2.
    for (int32_t i = 0; i < pens.count(); ++i)
        swapped.add(pens[i < pens.count() - 2 ? i : (i == pens.count() - 2 ? i + 1 : i - 1)]);
    EXPECT_EQ(swapped.count(), pens.count());
    EXPECT_FALSE(pens.isEqual(swapped));
    EXPECT_FALSE(swapped.isEqual(pens));
    b.penList().assign(swapped);
    EXPECT_FALSE(a.isEqual(b));
}

// The two flags choose between passing the array and passing null; count is the number of gravity
// channels expected afterwards.
struct SetGravityRow {
    const char* name;
    bool offsets;
    bool vectors;
    int32_t count;
};

class SetGravity : public ::testing::TestWithParam<SetGravityRow> { };

// setGravity takes offsets and vectors as a pair: if either is null, it drops the data already
// held instead of keeping half of them. The polynomial is independent and survives in all four
// cases.
TEST_P(SetGravity, EitherMissingLeavesNoGravityDataAndThePolynomial)
{
    const SetGravityRow& row = GetParam();
    MsrCalib c = calibrated();
    c.setGravity(row.offsets ? kOffsets : nullptr, row.vectors ? kVectors : nullptr);
    EXPECT_EQ(c.gravityCount(), row.count);
    EXPECT_EQ(c.gravityPolynomial(), (std::vector<double> { 1.0, -0.5, 0.25 }));
    if (row.count == 0) {
        // With no channels even index 0 is out of range, so callers have to look at gravityCount
        // first.
        EXPECT_THROW((void)c.getGravityOffset(0), Ulv::IndexOutOfBoundsException);
        EXPECT_THROW((void)c.getGravity(0), Ulv::IndexOutOfBoundsException);
        EXPECT_FALSE(c.isEqual(calibrated()));
    }
    else {
        EXPECT_TRUE(Ulv::exactlyEqual(c.getGravityOffset(5), 0.6));
        EXPECT_TRUE(c.isEqual(calibrated()));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SetGravity,
    ::testing::Values(SetGravityRow { "both", true, true, 6 }, SetGravityRow { "vectorsMissing", true, false, 0 },
        SetGravityRow { "offsetsMissing", false, true, 0 }, SetGravityRow { "bothMissing", false, false, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

// A type passed to the constructor, and the type the pen should report.
struct PenTypeRow {
    const char* name;
    const char16_t* penName;
    int32_t given;
    int32_t type;
};

class PenFromValues : public ::testing::TestWithParam<PenTypeRow> { };

// NoType asks the constructor to work out the type from the name; another type is taken as given.
// The remaining properties that the constructor has no argument for must start at zero, and the
// object name follows the pen name.
TEST_P(PenFromValues, NoTypeIsDerivedFromTheName)
{
    const PenTypeRow& row = GetParam();
    const MsrPen pen(1.5, 80, 335, 1, 2, false, row.penName, true, row.given);
    EXPECT_EQ(pen.type(), row.type);
    EXPECT_EQ(pen.propertyMask(), 0);
    EXPECT_TRUE(Ulv::exactlyEqual(pen.iptMaxError(), 0.0));
    EXPECT_TRUE(Ulv::exactlyEqual(pen.iptMinSpread(), 0.0));
    EXPECT_TRUE(Ulv::exactlyEqual(pen.iptMinSpread2(), 0.0));
    // Converted to QString so that the characters are compared and not the two pointers.
    EXPECT_EQ(QString::fromUtf16(pen.penName()), QString::fromUtf16(row.penName));
    EXPECT_EQ(QString::fromUtf16(pen.objectName()), QString::fromUtf16(row.penName));
}

// A name that matches no known type leaves NoType in place, and an explicit Laser wins over the
// name Scanner.
INSTANTIATE_TEST_SUITE_P(Rows, PenFromValues,
    ::testing::Values(PenTypeRow { "scannerByName", u"Scanner", MsrPen::NoType, MsrPen::Scanner },
        PenTypeRow { "pointerByName", u"Pointer", MsrPen::NoType, MsrPen::Pointer },
        PenTypeRow { "toucherByName", u"Toucher", MsrPen::NoType, MsrPen::Toucher },
        PenTypeRow { "otherNameStaysUndefined", u"Ball", MsrPen::NoType, MsrPen::NoType },
        PenTypeRow { "givenTypeKept", u"Scanner", MsrPen::Laser, MsrPen::Laser }),
    [](const auto& row) { return std::string(row.param.name); });

// gravityTransform reports unusable input by returning the identity, not by throwing, so callers
// cannot tell it from an arm that already stands level.
TEST(MsrCalib, GravityTransformIdentityCases)
{
    const double readings[6] = { 1, 2, 3, 4, 5, 6 };
    MsrCalib c;
    const Ulv::Trf3 identity;
    auto isIdentity = [&](const Ulv::Trf3& t) {
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k)
                if (!Ulv::exactlyEqual(t.m[r][k], identity.m[r][k]))
                    return false;
        return !t.isDerivative;
    };
    EXPECT_TRUE(isIdentity(c.gravityTransform(readings, 5))); // too few readings
    EXPECT_TRUE(isIdentity(c.gravityTransform(nullptr, 6)));
    // The vector of channel 2 is almost zero and gives no usable direction. One such channel is
    // enough to give up the whole transform, although the other five are sound.
    Ulv::Vec3 shortVector[6] = { { 8, 0, 0 }, { 0, 8, 0 }, { 0, 0, 1e-11 }, { 8, 0, 0 }, { 0, 8, 0 }, { 0, 0, 8 } };
    const double offsets[6] = { 0.5, 0.5, 0.5, 0.5, 0.5, 0.5 };
    c.setGravity(offsets, shortVector);
    EXPECT_TRUE(isIdentity(c.gravityTransform(readings, 6)));
    c.setGravity(nullptr, nullptr);
    EXPECT_TRUE(isIdentity(c.gravityTransform(readings, 6)));
}

TEST(MsrCalib, GravityTransformLevelsAlongTheMeasuredGravity)
{
    // Sensors aligned with the arm axes, offset 0.5, scale 8: a reading r gives
    // (r - 0.5) * 8 along the axis. Gravity along (0, 0.6, 0.8) scaled by 10.
    MsrCalib c;
    const double g[3] = { 0.0, 6.0, 8.0 };
    double readings[6];
    // Inverts the sensor formula for both triples of channels. Channel 1 reads 0.5 + 6 / 8 = 1.25,
    // which gives (1.25 - 0.5) * 8 = 6 again, and channel 2 reads 1.5, which gives 8.
    for (int i = 0; i < 6; ++i)
        readings[i] = 0.5 + g[i % 3] / 8.0;
    // The measured vector (0, 6, 8) has length 10, so the third row has to be its unit vector (0,
    // 0.6, 0.8). The length itself must not enter the transform.
    const Ulv::Trf3 t = c.gravityTransform(readings, 6);
    TQN_EXPECT_NEAR(t.m[2][0], 0.0, 1e-12);
    TQN_EXPECT_NEAR(t.m[2][1], 0.6, 1e-12);
    TQN_EXPECT_NEAR(t.m[2][2], 0.8, 1e-12);
    EXPECT_EQ(t.m[0][3], 0.0);
    EXPECT_FALSE(t.isDerivative);
    // A rotation: orthonormal rows, right-handed.
    const Ulv::Vec3 r0(t.m[0][0], t.m[0][1], t.m[0][2]);
    const Ulv::Vec3 r1(t.m[1][0], t.m[1][1], t.m[1][2]);
    const Ulv::Vec3 r2(t.m[2][0], t.m[2][1], t.m[2][2]);
    TQN_EXPECT_NEAR(r0.dot(r1), 0.0, 1e-12);
    TQN_EXPECT_NEAR(r0.length(), 1.0, 1e-12);
    TQN_EXPECT_NEAR(r1.length(), 1.0, 1e-12);
    // The triple product is +1 for a right-handed set and would be -1 for a mirrored one, which
    // the length and dot checks above cannot tell apart.
    TQN_EXPECT_NEAR(r0.cross(r1).dot(r2), 1.0, 1e-12);
    // The height of a point is its component along gravity.
    Ulv::Vec3 p(0, 6, 8);
    t.apply(p);
    // The third row gives 0.6 * 6 + 0.8 * 8 = 3.6 + 6.4 = 10, the full length of a point that lies
    // along gravity.
    TQN_EXPECT_NEAR(p.z, 10.0, 1e-9);
}

TEST(MsrCalib, CalibrationFileRoundTrip)
{
    TqnTest::TempDir dir;
    const auto path = dir.file("arm.tqn8Cal");
    const MsrCalib c = calibrated();
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // store and load work on a file that the caller opened, and the caller closes it. Here
        // that has to happen before the bytes are read back, because stdio may still hold some of
        // them.
        EXPECT_TRUE(MsrCalib::store(c, f));
        std::fclose(f);
    }
    const auto bytes = TqnTest::readFileBytes(path);
    ASSERT_GT(bytes.size(), 13u);
    const std::vector<unsigned char> header(bytes.begin(), bytes.begin() + 13);
    // These 13 bytes stand uncompressed in front of the zlib stream. Changing them would change
    // the file format, so they are spelled out here and not taken from the writer.
    EXPECT_TRUE(TqnTest::bytesEqual(header, { 0x23, 0x2F, 0x4A, 0x3C, 0x33, 0x2D, 0x4A, 0xC5, 1, 0, 1, 0, 1 }));
    // An independent reader: the rest is one zlib stream naming the calibration classes.
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/measurement/tests/check_stream.py",
        { path.string(), "dravik.tracelon8.MsrCalib", "dravik.tracelon8.MsrPenList", "dravik.tracelon8.PVec3",
            "TQ-0042" }));

    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // load hands over a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<MsrCalib> back(MsrCalib::load(f));
    std::fclose(f);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEqual(c));
    EXPECT_FALSE(back->hasDefaultGravity());
    EXPECT_EQ(back->gravityPolynomial(), std::vector<double>({ 1.0, -0.5, 0.25 }));
    EXPECT_EQ(back->penList().count(), 3);
}

TEST(MsrCalib, BytesRoundTripAndRejections)
{
    const MsrCalib c = calibrated();
    const QByteArray bytes = c.toBytes();
    ASSERT_FALSE(bytes.isEmpty());
    std::unique_ptr<MsrCalib> back(MsrCalib::fromBytes(bytes));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEqual(c));

    // Cut short anywhere: no calibration, no crash.
    // Within the header the stream ends early; beyond it the records break off.
    const std::string ended = "StreamClosedException: Premature End";
    const std::string broken = "StreamCorruptedException: ";
    // The cut at 13 leaves exactly the header and so still counts as an early end. The cut at 20
    // keeps 7 bytes of the compressed part, which is enough to start reading and then fail.
    const std::pair<int, std::string> cuts[] = { { 0, ended }, { 5, ended }, { 13, ended }, { 20, broken },
        { int(bytes.size()) / 2, broken }, { int(bytes.size()) - 8, broken } };
    for (const auto& [n, failure] : cuts) {
        std::string why;
        std::unique_ptr<MsrCalib> cut(MsrCalib::fromBytes(bytes.left(n), &why));
        EXPECT_FALSE(cut) << n;
        // Only the start of the message is compared, because the detail after it depends on where
        // the data break off.
        EXPECT_EQ(why.substr(0, failure.size()), failure) << n << ": " << why;
    }
    // Another main object of the same type set.
    MsrTest::DataDefWith<MsrPointList> types;
    MsrPointList list;
    const QByteArray other = MsrTest::writeBoxed(types, list);
    std::string why;
    EXPECT_FALSE(std::unique_ptr<MsrCalib>(MsrCalib::fromBytes(other, &why)));
    EXPECT_EQ(why, "IllegalStateException: PersistentReader::processEof: No main");

    // A null file is a caller's mistake and throws, unlike bad data in fromBytes, which gives null
    // and a text.
    EXPECT_THROW(MsrCalib::load(nullptr), Ulv::NullPointerException);
    EXPECT_THROW(MsrCalib::store(c, nullptr), Ulv::NullPointerException);
}

// The device /dev/full can be opened, but writes to it fail for lack of space. Such an error
// appears only once the stdio buffer is written out, so store has to force that before it reports
// success.
TEST(MsrCalib, StoreReportsAFailedWrite)
{
    FILE* full = std::fopen("/dev/full", "wb");
    if (full == nullptr)
        GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(MsrCalib::store(calibrated(), full));
    std::fclose(full);
}

// The bag is registered under the persistent name of MsrCalib but writes just two fields. The
// numbers left out get their defaults and gravity gets the placeholders, but the pen list stays
// empty: the two standard pens are not added on reading.
TEST(MsrCalib, StreamWithoutFieldsGivesDeviceDefaults)
{
    Ulv::PersistentTypeDef writeTypes(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
    writeTypes.addType<MsrTest::Bag<20, true>>("dravik.tracelon8.MsrCalib");
    MsrTest::Bag<20, true> calib;
    calib.value("SerialNr", std::u16string(u"X1")).value("EleIdxPos", int32_t(15000));
    std::string error;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, calib, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    std::unique_ptr<MsrCalib> read(MsrCalib::fromBytes(bytes, &error));
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(std::u16string(read->serialNr()), u"X1");
    EXPECT_EQ(read->eleIdxPos, 15000);
    EXPECT_EQ(read->radResolution, 8192);
    EXPECT_EQ(read->version, 10);
    EXPECT_EQ(read->penList().count(), 0);
    EXPECT_TRUE(read->hasDefaultGravity());
}

TEST(MsrCalib, FieldOfAnotherTypeIsAClearError)
{
    Ulv::PersistentTypeDef writeTypes(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
    writeTypes.addType<MsrTest::Bag<21, true>>("dravik.tracelon8.MsrCalib");
    MsrTest::Bag<21, true> calib;
    // Written as a double where the reader expects an integer. The value 8192 would fit, yet the
    // reader refuses to convert it and names the field, the expected type and the class.
    calib.value("RadResolution", 8192.0);
    const QByteArray bytes = MsrTest::writeMain(writeTypes, calib);
    std::string error;
    EXPECT_FALSE(std::unique_ptr<MsrCalib>(MsrCalib::fromBytes(bytes, &error)));
    EXPECT_EQ(error, "IllegalArgumentException: Field \"RadResolution\" is not a Int in class \"TqnSD::MsrCalib\"");
}

TEST(MsrCalib, SaveReplacesTheFileWhole)
{
    TqnTest::TempDir dir;
    const auto path = dir.file("device.tqn8Cal");
    // An existing file that is no calibration must not matter: after save, nothing of the old
    // content may remain in front of or behind the new data.
    TqnTest::writeFileBytes(path, "old", 3);
    MsrCalib calib;
    calib.setSerialNr(u"S-42");
    ASSERT_TRUE(MsrCalib::save(calib, QString::fromStdString(path.string())));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::unique_ptr<MsrCalib> back(MsrCalib::load(f));
    std::fclose(f);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEqual(calib));
    // The directory does not exist, and save reports that with false instead of an exception.
    EXPECT_FALSE(MsrCalib::save(calib, QString::fromStdString((dir.path() / "none" / "x.tqn8Cal").string())));
}

namespace {

// An object whose post-read hook always fails.
class CalibFailsAfterReading : public Ulv::Persistable {
public:
    CalibFailsAfterReading() = default;
    // Asks the reader to call postProcessRead later, once objects have been read; without this
    // request the hook would not run and nothing would fail.
    explicit CalibFailsAfterReading(Ulv::PersistentReader& r) { r.callPostProcess(); }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    void postProcessRead(Ulv::PersistentReader&) override
    {
        throw Ulv::StreamCorruptedException("CalibFailsAfterReading");
    }
};

// A calibration, then an object whose hook fails: the calibration's hook runs first.
class CalibThenFailure : public Ulv::MainPersistable {
public:
    explicit CalibThenFailure(Ulv::PersistentReader& r)
        : calib(r.readOwnedObject<MsrCalib>("Calib"))
        , failing(r.readOwnedObject<CalibFailsAfterReading>("Failing"))
    {
    }
    // Owns both objects once its constructor has finished. Copying is deleted because two holders
    // would delete the same pair.
    ~CalibThenFailure() override
    {
        delete calib;
        delete failing;
    }
    CalibThenFailure(const CalibThenFailure&) = delete;
    CalibThenFailure& operator=(const CalibThenFailure&) = delete;
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    // Members are initialised in the order of declaration, so calib has to stay before failing:
    // this order reads the calibration first and makes its hook run before the one that throws.
    MsrCalib* calib;
    CalibFailsAfterReading* failing;
};

} // namespace

// A calibration read without pens or with incomplete gravity gets its defaults:
// not in its hook, where a later failing hook would leak the pen list and free
// the stored gravity vectors a second time.
TEST(MsrCalib, LaterFailingHookLeavesTheStoredGravityToTheReader)
{
    using CalibBag = MsrTest::Bag<22>;
    using HolderBag = MsrTest::Bag<23, true>;
    // The two bags need different template numbers, because both are registered in this one type
    // definition and must be distinct C++ types.
    Ulv::PersistentTypeDef writeTypes(MsrDataDef::FirstId, MsrDataDef::SecondId);
    writeTypes.addType<Ulv::PVec3>("dravik.tracelon8.PVec3");
    writeTypes.addType<CalibBag>("dravik.tracelon8.MsrCalib");
    writeTypes.addType<CalibFailsAfterReading>("test.CalibFailsAfterReading");
    writeTypes.addType<HolderBag>("test.CalibThenFailure");
    // Vectors without offsets: the calibration falls back to the defaults.
    const Ulv::PVec3 v1(0, 0, 1);
    const Ulv::PVec3 v2(0, 1, 0);
    CalibBag calib;
    // Two vectors and no offsets: too little for a usable gravity set, yet real objects that the
    // reader has created and must release exactly once.
    calib.objects<Ulv::PVec3>("Gravity", { &v1, &v2 });
    const CalibFailsAfterReading failing;
    HolderBag holder;
    holder.ref("Calib", &calib).ref("Failing", &failing);
    std::string error;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, holder, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;

    // The reading side maps the same persistent names to the real MsrCalib and to the two test
    // classes above, where the writing side used bags.
    MsrDataDef readTypes;
    readTypes.addType<CalibFailsAfterReading>("test.CalibFailsAfterReading");
    readTypes.addType<CalibThenFailure>("test.CalibThenFailure");
    EXPECT_FALSE(MsrTest::readMain(readTypes, bytes, &error));
    // The hook's own text proves that reading got past the calibration; an earlier failure would
    // give another message and would not exercise the cleanup.
    EXPECT_EQ(error, "StreamCorruptedException: CalibFailsAfterReading");

    // Without the failing object the same calibration reads with its defaults.
    HolderBag alone;
    alone.ref("Obj", &calib);
    Ulv::PersistentTypeDef aloneTypes(MsrDataDef::FirstId, MsrDataDef::SecondId);
    aloneTypes.addType<Ulv::PVec3>("dravik.tracelon8.PVec3");
    aloneTypes.addType<CalibBag>("dravik.tracelon8.MsrCalib");
    aloneTypes.addType<HolderBag>("test.Box0");
    const QByteArray aloneBytes = MsrTest::writeMain(aloneTypes, alone, &error);
    ASSERT_FALSE(aloneBytes.isEmpty()) << error;
    MsrTest::DataDefWith<MsrCalib> boxTypes;
    auto back = MsrTest::readAs<MsrTest::Box<MsrCalib>>(boxTypes, aloneBytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->get()->penList().count(), 0);
    EXPECT_TRUE(back->get()->hasDefaultGravity());
    // The two stored vectors are replaced by the full set of placeholders, not topped up to it.
    EXPECT_EQ(back->get()->gravityCount(), MsrCalib::GravityChannels);
}

} // namespace calib_test
} // namespace
