// The door library (blank matrices, blank order, the written library walked
// by an independent reader), the opening file, and what measuring adds to the
// opening model: new openings, the measurement accessors, the double-door
// edits, the blank and deviation slots and loading an opening back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include <QtCore/QDir>

#include "DoorMeasuring.h"
#include "base/persistence/Document.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/LibDefs.h"
#include "testsupport/TestSupport.h"

namespace {
namespace door_library_test {

using namespace TqnSD;
using Ulv::Vec3;

QString qpath(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

// ---------------------------------------------------------------- matrices

struct MatrixRow {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    LibDefBlankDoorMatrix matrix;
    // The size asked for; the two numbers after the blank's name are the size expected back.
    double w, h;
    const char16_t* blank; // null: none
    double width, height;
};

class BlankMatrix : public ::testing::TestWithParam<MatrixRow> { };

TEST_P(BlankMatrix, OffersTheSmallestBlankOfItsSteps)
{
    const MatrixRow& row = GetParam();
    const std::unique_ptr<LibDefBlankDoor> blank = row.matrix.lookup(row.w, row.h);
    // A row that expects no blank returns here, so the zeros in its expected size are never
    // compared.
    if (row.blank == nullptr) {
        EXPECT_FALSE(blank);
        return;
    }
    // Fatal, because the lines below dereference the blank.
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->name, DoorText(row.blank));
    EXPECT_EQ(blank->width, row.width);
    EXPECT_EQ(blank->height, row.height);
}

// Widths from 700 to 1000 in steps of 50, heights from 1900 to 2200 in steps of 100. A request for
// 812.4 by 2001 gets 700 + 3 * 50 = 850 and 1900 + 2 * 100 = 2100, and the blank's name is made of
// both numbers with two decimals.
const LibDefBlankDoorMatrix kMatrix(700, 1000, 50, 1900, 2200, 100);
// Comparisons such as less or greater are false for NaN, so a range check that only looks for too
// small or too large would let it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The rows sit on the edges: 1000 by 2200 is still offered, 1000.5 has no wider step to go to, and
// 1899.9 is refused and not rounded up to 1900. For the bad steps the request, 800 by 2000, lies
// inside the bounds, so only the step can be the reason for finding nothing.
INSTANTIATE_TEST_SUITE_P(DoorLibrary, BlankMatrix,
    ::testing::Values(MatrixRow { "rounds_up_to_the_steps", kMatrix, 812.4, 2001, u"850.00x2100.00", 850, 2100 },
        MatrixRow { "upper_bound_is_inside", kMatrix, 1000.0, 2200, u"1000.00x2200.00", 1000, 2200 },
        MatrixRow { "just_beyond_the_widths", kMatrix, 1000.5, 2000, nullptr, 0, 0 },
        MatrixRow { "below_the_heights", kMatrix, 800, 1899.9, nullptr, 0, 0 },
        MatrixRow { "nan_size_is_outside", kMatrix, kNaN, 2000, nullptr, 0, 0 },
        MatrixRow {
            "zero_step_has_no_sizes", LibDefBlankDoorMatrix(700, 1000, 0, 1900, 2200, 100), 800, 2000, nullptr, 0, 0 },
        MatrixRow { "negative_step_has_no_sizes", LibDefBlankDoorMatrix(700, 1000, 50, 1900, 2200, -100), 800, 2000,
            nullptr, 0, 0 },
        MatrixRow { "nan_step_has_no_sizes", LibDefBlankDoorMatrix(700, 1000, kNaN, 1900, 2200, 100), 800, 2000,
            nullptr, 0, 0 }),
    [](const ::testing::TestParamInfo<MatrixRow>& row) { return std::string(row.param.name); });

TEST(DoorLibrary, BlanksCompareByNameThenWidthThenHeight)
{
    // No name at all is allowed and sorts before a name.
    const LibDefBlankDoor unnamed(nullptr, 900, 2000);
    const LibDefBlankDoor a(u"A", 900, 2000);
    const LibDefBlankDoor aTaller(u"A", 900, 2100);
    // Wider but much lower than aTaller, so it can only come out greater if the width is compared
    // before the height.
    const LibDefBlankDoor aWider(u"A", 950, 1000);
    const LibDefBlankDoor high(u"\u00E9", 1, 1); // above every ASCII letter as an unsigned unit
    EXPECT_EQ(unnamed.compareTo(a), -1);
    EXPECT_EQ(a.compareTo(unnamed), 1);
    EXPECT_EQ(a.compareTo(aTaller), -1);
    EXPECT_EQ(aTaller.compareTo(a), 1);
    EXPECT_EQ(aWider.compareTo(aTaller), 1);
    EXPECT_EQ(a.compareTo(LibDefBlankDoor(u"A", 900, 2000)), 0);
    EXPECT_EQ(a.compareTo(high), -1);
    // A name that continues another sorts after it. The tiny size does not matter, since sizes
    // count only between equal names.
    EXPECT_EQ(LibDefBlankDoor(u"AB", 1, 1).compareTo(a), 1);
}

TEST(DoorLibrary, ArraysStoreCopiesOfTheirElements)
{
    LibDefs library;
    LibDefBlankDoor blank(u"B", 800, 2000);
    library.interior.blankDoor.add(blank);
    library.interior.blankDoor.set(0, blank);
    // Changed after both add and set have taken the blank; an array that only referred to it would
    // now show width 1 and the new name.
    blank.width = 1;
    blank.name = DoorText(u"changed");
    EXPECT_EQ(library.interior.blankDoor.get(0).width, 800);
    EXPECT_EQ(library.interior.blankDoor.get(0).name, DoorText(u"B"));
    EXPECT_EQ(library.interior.style.capacity(), kLibDefListCapacity);
}

TEST(DoorLibrary, TheDefaultLibraryIsWrittenWithEveryPart)
{
    LibDefs library;
    EXPECT_EQ(library.version, DoorText(u"0"));
    EXPECT_EQ(library.doorPart(1).isDouble(), true);
    // Compares addresses: the part returned for 7 has to be the library's own interior part, not a
    // copy, so that edits made through it reach the library.
    EXPECT_EQ(&library.doorPart(7), &library.interior);
    EXPECT_EQ(library.interior.blankDoorOffsets.widthRoundingThreshold, -1.0);
    LibDefDataDef types;
    std::string why;
    const std::optional<QByteArray> bytes = Ulv::saveMainBytes(types, library, &why);
    ASSERT_TRUE(bytes) << why;
    TqnTest::TempDir dir;
    TqnTest::writeFileBytes(dir.file("library.bin"), bytes->constData(), static_cast<size_t>(bytes->size()));
    // The script reads the file without the C++ reader, so a mistake that writer and reader share
    // would still be noticed.
    EXPECT_TRUE(TqnTest::pythonCheck(
        TqnTest::sourceRoot() / "common/measurement/tests/LibDefs_walk.py", { dir.file("library.bin").string() }));
}

// ---------------------------------------------------------------- the opening file

TEST(DoorLibrary, AnOpeningFileIsWrittenBesideAndReadByTheFourthLoader)
{
    TqnTest::TempDir dir;
    const QString path = qpath(dir.file("door.tqno"));
    // A file is already in place, so the save has to replace it and not just create a new one.
    TqnTest::writeFileBytes(dir.file("door.tqno"), "old", 3);
    auto door = DoorMeasuring::newOpening<OpeningExteriorDbl>(1.0);
    door->setAstragal(6);
    door->addHingePoint(Vec3(1, 2, 3));
    QString error;
    ASSERT_TRUE(writeDoorOpening(*door, path, &error)) << error.toStdString();
    // Hidden files are listed too, so a temporary file left beside the target would fail the test.
    EXPECT_EQ(
        QDir(qpath(dir.path())).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("door.tqno") });

    // The door module's order: each loader on a fresh handle.
    std::FILE* f = std::fopen(dir.file("door.tqno").c_str(), "rb");
    // One handle serves all four loaders. The first three refuse a double exterior door and must
    // leave the handle open, and rewind puts it back to the start, since a refused load may have
    // read part of the file.
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(loadOpeningInterior(f));
    std::rewind(f);
    EXPECT_FALSE(loadOpeningInteriorDbl(f));
    std::rewind(f);
    EXPECT_FALSE(loadOpeningExterior(f));
    std::rewind(f);
    const std::unique_ptr<OpeningExteriorDbl> back = loadOpeningExteriorDbl(f);
    // Closed before the assertion, so a failure there does not leave the file open.
    std::fclose(f);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->astragal(), 6);
    Vec3 hinge;
    ASSERT_TRUE(back->hingePoint(0, hinge));
    EXPECT_EQ(hinge.z, 3);
    EXPECT_FALSE(loadOpeningInterior(nullptr));
}

TEST(DoorLibrary, OnlyDoorsGoIntoAnOpeningFileAndAFailedSaveKeepsTheOldOne)
{
    TqnTest::TempDir dir;
    TqnTest::writeFileBytes(dir.file("door.tqno"), "old", 3);
    QString error;
    OpeningBifold bifold;
    // The target exists and could be written; it is the kind of opening that is refused. The next
    // save has a proper door but a directory that does not exist.
    EXPECT_FALSE(writeDoorOpening(bifold, qpath(dir.file("door.tqno")), &error));
    EXPECT_FALSE(error.isEmpty());
    auto door = DoorMeasuring::newOpening<OpeningInterior>();
    EXPECT_FALSE(writeDoorOpening(*door, qpath(dir.file("missing/door.tqno")), &error));
    EXPECT_FALSE(error.isEmpty());
    const auto old = TqnTest::readFileBytes(dir.file("door.tqno"));
    EXPECT_EQ(std::string(old.begin(), old.end()), "old");
    // A bifold opening file yields no door.
    ASSERT_TRUE(storeDoorFile(qpath(dir.file("bifold.tqno")), bifold));
    // storeDoorFile does store a bifold, so the loader is given a complete opening file and has to
    // refuse it for its content.
    std::FILE* f = std::fopen(dir.file("bifold.tqno").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(loadOpeningInterior(f));
    std::fclose(f);
}

// ---------------------------------------------------------------- new openings

TEST(DoorLibrary, ANewOpeningHasTheSixLayersAndIsNotModified)
{
    auto door = DoorMeasuring::newOpening<OpeningInterior>(1.5);
    const MsrDataModel& model = door->model();
    // Fatal, because the loop below indexes the layers up to this count.
    ASSERT_EQ(model.layers().count(), kOpeningLayerCount);
    for (int32_t i = 0; i < kOpeningLayerCount; ++i) {
        EXPECT_EQ(DoorText(model.layers()[i].objectName()), DoorText(kOpeningLayerNames[i]));
        // The layers up to and including the panel start with one object each, the later ones
        // empty.
        EXPECT_EQ(model.layers()[i].count(), i <= OpeningLayerPanel ? 1 : 0);
        EXPECT_EQ(model.layers()[i].planeMode(), 0);
    }
    EXPECT_EQ(model.layers()[0][0].maxArcRad(), 9999.0);
    EXPECT_TRUE(model.layers()[0][0].isContourOnly());
    // Everything the new opening was given on creation must not count as an edit.
    EXPECT_FALSE(door->isChanged());
    EXPECT_EQ(door->msrCorner(), 2);
    EXPECT_EQ(door->position(), 2);
    EXPECT_EQ(door->placement().side, 4);
    EXPECT_EQ(door->hinges()->msr, 3);
    EXPECT_EQ(door->name(), DoorText(u"Door"));

    auto dbl = DoorMeasuring::newOpening<OpeningInteriorDbl>();
    EXPECT_EQ(dbl->doubleType(), 3);
    EXPECT_EQ(dbl->activeSide(), 2);
}

TEST(DoorLibrary, AccessorsAnswerFalseForWhatIsNotThere)
{
    auto door = DoorMeasuring::newOpening<OpeningInterior>();
    // The sevens are markers: a call that answers false must leave p alone, which the check of p.x
    // below confirms.
    Vec3 p(7, 7, 7);
    EXPECT_FALSE(door->openingPoint(0, p));
    EXPECT_FALSE(door->removeLastOpeningPoint());
    door->model().addPoint(Vec3(1, 2, 3), door->model().layers()[0]);
    EXPECT_FALSE(door->openingPoint(1, p)); // k equal to the count
    EXPECT_EQ(p.x, 7);
    ASSERT_TRUE(door->openingPoint(0, p));
    EXPECT_EQ(p.y, 2);
    EXPECT_TRUE(door->addLockPoint(Vec3(4, 5, 6)));
    EXPECT_EQ(door->model().layers()[OpeningLayerLocks][0].maxArcRad(), 2.827433388230814);
    ASSERT_TRUE(door->lockPoint(0, p));
    EXPECT_EQ(p.z, 6);
    EXPECT_FALSE(door->hingePoint(0, p));
    EXPECT_TRUE(door->removeLastOpeningPoint());
    EXPECT_FALSE(door->openingPoint(0, p));

    // A measurement of an older file with fewer layers: false, never a throw.
    OpeningInterior bare;
    // With a layer only at index 0, the hinge calls ask for a layer that is not there. Clearing
    // and resetting have to cope with the same gap.
    bare.model().layers().insert(0, new MsrLayer(u"ActiveOpening"));
    EXPECT_FALSE(bare.hingePoint(0, p));
    EXPECT_FALSE(bare.addHingePoint(p));
    EXPECT_FALSE(bare.openingPoint(0, p));
    EXPECT_NO_THROW(bare.clearContours());
    EXPECT_NO_THROW(bare.resetMeasurement());
}

TEST(DoorLibrary, ResetDropsPointsMarksAndTheStoredPlane)
{
    auto door = DoorMeasuring::newOpening<OpeningInterior>();
    door->model().addPoint(Vec3(1, 2, 3), door->model().layers()[0]);
    door->addHingePoint(Vec3(1, 2, 3));
    door->setState(3);
    door->setStoredPlaneTrf(true);
    door->resetMeasurement();
    EXPECT_EQ(door->state(), 0);
    EXPECT_FALSE(door->storedPlaneTrf());
    // The opening layer keeps its one object and loses just the points in it, while the hinge
    // layer loses its objects altogether.
    EXPECT_EQ(door->model().layers()[0][0].count(), 0);
    EXPECT_EQ(door->model().layers()[OpeningLayerHinges].count(), 0);
    EXPECT_EQ(door->model().layers()[0].count(), 1);
}

TEST(DoorLibrary, PensAreSharedIntoEveryObject)
{
    auto door = DoorMeasuring::newOpening<OpeningInterior>(1.0);
    door->addHingePoint(Vec3(0, 0, 0));
    MsrPenList pens = DoorMeasuring::pens(1.0);
    // The second pen has another radius, 2.5 against 1.0, so the checks below can tell which pen
    // an object ended up with.
    pens.add(MsrPen(2.5, 80, 335, 0, 0, true, u"Ball", true, MsrPen::NoType));
    door->setPens(pens, 1);
    EXPECT_EQ(door->model().pens().count(), 2);
    EXPECT_EQ(door->model().pens()[door->model().penIndex()].rad(), 2.5);
    EXPECT_EQ(door->model().layers()[OpeningLayerHinges][0].pen()->rad(), 2.5);
    // This object was there from the start and the hinge object was added later; both must have
    // the new pen.
    EXPECT_EQ(door->model().layers()[2][0].pen()->rad(), 2.5);
    // The list has two pens, so index 5 must throw and not pick some pen.
    EXPECT_THROW(door->setPens(pens, 5), Ulv::IndexOutOfBoundsException);
}

TEST(DoorLibrary, DoubleDoorEditsWithdrawTheApprovalsOnlyForANewValue)
{
    auto dbl = DoorMeasuring::newOpening<OpeningInteriorDbl>();
    dbl->setActiveDoorApproved(true);
    dbl->setPassiveDoorApproved(true);
    dbl->setState(3);
    // These three calls repeat values the door already has, so they must change nothing. The
    // approvals and the state set above do not count as a change either, as isChanged is still
    // false afterwards.
    dbl->setSplit(0.0);
    dbl->setAstragal(0.0);
    dbl->setDoubleType(3);
    EXPECT_FALSE(dbl->isChanged());
    EXPECT_TRUE(dbl->isActiveDoorApproved());
    // The first value that really differs marks the door as changed, withdraws both approvals and
    // puts the state back from 3 to 0.
    dbl->setSplit(455);
    EXPECT_TRUE(dbl->isChanged());
    EXPECT_FALSE(dbl->isActiveDoorApproved());
    EXPECT_FALSE(dbl->isPassiveDoorApproved());
    EXPECT_EQ(dbl->state(), 0);
}

TEST(DoorLibrary, HingeSideFollowsTheLeafAndTheViewer)
{
    auto dbl = DoorMeasuring::newOpening<OpeningInteriorDbl>();
    dbl->setActiveSide(0);
    dbl->setDoubleSwing(0);
    dbl->setSwing(0);
    dbl->setPosition(1); // seen from the mirrored side
    // The first argument picks the leaf, the second the viewer. With these settings, changing
    // either one turns the answer round, and changing both brings it back.
    EXPECT_TRUE(dbl->isHingeSideZero(true, false));
    EXPECT_FALSE(dbl->isHingeSideZero(true, true));
    EXPECT_FALSE(dbl->isHingeSideZero(false, false));
    EXPECT_TRUE(dbl->isHingeSideZero(false, true));
    // Only the double swing changes here, and the answer for the same arguments turns from false
    // to true.
    dbl->setDoubleSwing(1);
    EXPECT_TRUE(dbl->isHingeSideZero(false, false));
    auto single = DoorMeasuring::newOpening<OpeningExterior>();
    single->setHingeSide(0);
    single->setSwing(0);
    single->setPosition(1);
    EXPECT_TRUE(single->isHingeSideZero(false, true));
    EXPECT_FALSE(OpeningBypass().isHingeSideZero(true, true));
}

TEST(DoorLibrary, DeviationsCompareFieldByFieldInTheirOrder)
{
    DoorDeviation a, b;
    a.top = 1;
    b.top = 2;
    EXPECT_EQ(a.compare(b), -1);
    // Decides before the top as well: a.top is 1 and b.top is 2, which alone would still give -1,
    // yet the result is now 1.
    a.minLeft = 5; // decides before the bottom
    b.bottom = 100;
    EXPECT_EQ(a.compare(b), 1);
    DoorDeviation c = a;
    // The version takes no part in the comparison.
    c.version = 1;
    EXPECT_EQ(a.compare(c), 0);
    // NaN is neither less nor greater than a number, so this field counts as equal and the result
    // stays 0.
    c.left = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(a.compare(c), 0);
}

TEST(DoorLibrary, SlotsAreReplacedOnlyByADifferentValue)
{
    auto door = DoorMeasuring::newOpening<OpeningInterior>();
    DoorLeaf& leaf = door->leaf(true);
    const LibDefBlankDoor blank(u"B", 800, 2000);
    // Putting nothing into an empty slot is not a change, so the answer is false.
    EXPECT_FALSE(setBlankDoor(*door, leaf.blank, nullptr));
    EXPECT_TRUE(setBlankDoor(*door, leaf.blank, &blank));
    // The slot owns what it holds, so it needs a copy; the blank passed in is a local of this
    // test.
    EXPECT_NE(leaf.blank.get(), &blank);
    // Cleared before each further step, so that isChanged tells about the next call alone.
    door->clearChanged();
    EXPECT_FALSE(setBlankDoor(*door, leaf.blank, &blank));
    EXPECT_FALSE(door->isChanged());
    EXPECT_TRUE(setBlankDoor(*door, leaf.blank, nullptr));
    EXPECT_FALSE(leaf.blank);
    EXPECT_TRUE(door->isChanged());

    door->clearChanged();
    DoorDeviation d;
    d.left = 3;
    EXPECT_TRUE(setDoorDeviation(*door, leaf.deviation, d));
    door->clearChanged();
    // The same rule as for blanks: storing an equal deviation answers false and leaves the door
    // unchanged.
    EXPECT_FALSE(setDoorDeviation(*door, leaf.deviation, d));
    EXPECT_FALSE(door->isChanged());
    EXPECT_EQ(makeBlankDoor(1, 2)->name, DoorText(u"BlankDoor"));
    EXPECT_EQ(cloneBlankDoor(blank)->height, 2000);
}

} // namespace door_library_test
} // namespace
