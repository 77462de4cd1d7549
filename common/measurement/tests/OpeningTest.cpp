// Openings of every kind: their stored fields and the defaults of older
// files, door projects written and read back, the editing operations and the
// point-count and leaf rules applied to the opening classes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DoorSamples.h"
#include "Streams.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrInfo.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/Opening.h"
#include "testsupport/TestSupport.h"

namespace {
namespace opening_test {

using namespace TqnSD;

namespace {

template <class T> std::unique_ptr<T> as(std::unique_ptr<Opening> o)
{
    auto* typed = dynamic_cast<T*>(o.get());
    if (typed == nullptr)
        return nullptr;
    o.release();
    return std::unique_ptr<T>(typed);
}

using DoorSamples::sampleProject;

// The first check lets either both pointers or neither be null, so testing a alone is enough
// before both are read. A fatal failure leaves just this helper; the caller goes on with its next
// comparison.
void expectBlank(const LibDefBlankDoor* a, const LibDefBlankDoor* b, const char* what)
{
    ASSERT_EQ(a == nullptr, b == nullptr) << what;
    if (a == nullptr)
        return;
    EXPECT_EQ(a->name, b->name) << what;
    EXPECT_EQ(a->width, b->width) << what;
    EXPECT_EQ(a->height, b->height) << what;
}

// Compares three fields as a sample of the record. A field added to DoorDeviation is not covered
// until it is listed here.
void expectDeviation(const DoorDeviation* a, const DoorDeviation* b)
{
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a == nullptr)
        return;
    EXPECT_EQ(a->left, b->left);
    EXPECT_EQ(a->minBottom, b->minBottom);
    EXPECT_EQ(a->version, b->version);
}

// The labels passed on tell the three blanks of a leaf apart in a failure message.
void expectLeaf(const DoorLeaf& a, const DoorLeaf& b)
{
    EXPECT_EQ(a.approved, b.approved);
    expectBlank(a.blank.get(), b.blank.get(), "blank");
    expectBlank(a.blankMin.get(), b.blankMin.get(), "blankMin");
    expectBlank(a.blankSuggestion.get(), b.blankSuggestion.get(), "blankSuggestion");
    expectDeviation(a.deviation.get(), b.deviation.get());
}

// Compares two openings through their getters, first what every kind has and then what the
// concrete class adds. A new stored field needs a line here, or the file and copy tests will not
// notice its loss.
void expectSameOpening(const Opening& a, const Opening& b)
{
    SCOPED_TRACE(a.typeId());
    // Has to be fatal and come early: the casts to references further down throw std::bad_cast
    // when b is of another class than a.
    ASSERT_EQ(a.typeId(), b.typeId());
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.templateName(), b.templateName());
    EXPECT_EQ(a.state(), b.state());
    EXPECT_EQ(a.isFailed(), b.isFailed());
    EXPECT_EQ(a.isNcExported(), b.isNcExported());
    EXPECT_EQ(DoorText(a.model().name()), DoorText(b.model().name()));
    EXPECT_EQ(a.forcedOpeningPntReq(), b.forcedOpeningPntReq());
    EXPECT_EQ(a.forcedLockPntReq(), b.forcedLockPntReq());
    EXPECT_EQ(a.forcedHingePntReq(), b.forcedHingePntReq());
    EXPECT_EQ(a.msrCorner(), b.msrCorner());
    EXPECT_EQ(a.msrFrameCheck(), b.msrFrameCheck());
    EXPECT_EQ(a.frameCheckTolerance(), b.frameCheckTolerance());
    // Fatal, because the loop below uses the count of a to index the points of b.
    ASSERT_EQ(a.frameCheckPointCount(), b.frameCheckPointCount());
    for (int32_t i = 0; i < a.frameCheckPointCount(); ++i) {
        EXPECT_EQ(a.frameCheckPoint(i).x, b.frameCheckPoint(i).x);
        EXPECT_EQ(a.frameCheckPoint(i).y, b.frameCheckPoint(i).y);
        EXPECT_EQ(a.frameCheckPoint(i).z, b.frameCheckPoint(i).z);
    }
    EXPECT_EQ(a.style(), b.style());
    EXPECT_EQ(a.thickness(), b.thickness());
    EXPECT_EQ(a.remark(), b.remark());
    EXPECT_EQ(a.position(), b.position());
    EXPECT_EQ(a.userPosition(), b.userPosition());
    EXPECT_EQ(a.msrDateTime(), b.msrDateTime());
    EXPECT_EQ(a.storedPlaneTrf(), b.storedPlaneTrf());
    EXPECT_EQ(a.placement().side, b.placement().side);
    EXPECT_EQ(a.placement().widthOffset, b.placement().widthOffset);
    EXPECT_EQ(a.placement().heightOffset, b.placement().heightOffset);
    // Many openings may have no production record, so presence has to agree before either one is
    // followed.
    ASSERT_EQ(a.production() == nullptr, b.production() == nullptr);
    if (a.production()) {
        EXPECT_EQ(a.production()->active()->name, b.production()->active()->name);
        // Not a comparison but a fixed expectation: a production record in b must hold exactly one
        // entry here. A sample with another number of entries needs this line changed as well.
        ASSERT_EQ(b.production()->active()->cycliTypes().count(), 1);
    }
    EXPECT_EQ(a.trfPointsOnLoad(), b.trfPointsOnLoad());
    EXPECT_EQ(a.handing(), b.handing());
    EXPECT_EQ(a.swing(), b.swing());
    EXPECT_EQ(a.isOpeningApproved(), b.isOpeningApproved());

    if (const auto* da = dynamic_cast<const BaseDoor*>(&a)) {
        const auto* db = dynamic_cast<const BaseDoor*>(&b);
        ASSERT_NE(db, nullptr);
        // Two groups with three tolerances each give six comparisons. Since valueOrZero gives 0
        // for an unset tolerance, a number left behind a false flag is not compared.
        for (const auto& [x, y] : { std::pair { da->openingTolerances(), db->openingTolerances() },
                 std::pair { da->doorTolerances(), db->doorTolerances() } }) {
            for (const auto& [p, q] :
                { std::pair { x.all, y.all }, std::pair { x.bottom, y.bottom }, std::pair { x.top, y.top } }) {
                EXPECT_EQ(p.set, q.set);
                EXPECT_EQ(p.valueOrZero(), q.valueOrZero());
            }
        }
        EXPECT_EQ(da->reveal(), db->reveal());
        EXPECT_EQ(da->topReveal(), db->topReveal());
        EXPECT_EQ(da->floorReveal(), db->floorReveal());
        EXPECT_EQ(da->floorOffset(), db->floorOffset());
        EXPECT_EQ(da->floorRef(), db->floorRef());
        EXPECT_EQ(da->floorAlignment(), db->floorAlignment());
        // The hardware and panel records are followed without a null test, which relies on each
        // BaseDoor having them. Kinds outside that class can return null, as the prehung opening
        // does.
        EXPECT_EQ(da->hinges()->msr, db->hinges()->msr);
        EXPECT_EQ(da->hinges()->qty, db->hinges()->qty);
        EXPECT_EQ(da->hinges()->backset, db->hinges()->backset);
        EXPECT_EQ(da->locks()->qty, db->locks()->qty);
        EXPECT_EQ(da->locks()->type3, db->locks()->type3);
        EXPECT_EQ(da->panel()->present, db->panel()->present);
        EXPECT_EQ(da->panel()->height, db->panel()->height);
        expectBlank(da->blankPanel(), db->blankPanel(), "blankPanel");
        expectBlank(da->panelSuggestion(), db->panelSuggestion(), "panelSuggestion");
        expectLeaf(da->leaf(true), db->leaf(true));
        expectLeaf(da->leaf(false), db->leaf(false));
    }
    // From here on each block applies to one class. The pointer cast on a selects the block, and
    // the cast on b is to a reference, so a mismatch ends the test with an exception.
    if (const auto* sa = dynamic_cast<const SingleDoor*>(&a)) {
        EXPECT_EQ(sa->hingeSide(), dynamic_cast<const SingleDoor&>(b).hingeSide());
    }
    if (const auto* xa = dynamic_cast<const DoubleDoor*>(&a)) {
        const auto& xb = dynamic_cast<const DoubleDoor&>(b);
        EXPECT_EQ(xa->activeSide(), xb.activeSide());
        EXPECT_EQ(xa->doubleType(), xb.doubleType());
        EXPECT_EQ(xa->doubleSwing(), xb.doubleSwing());
        EXPECT_EQ(xa->split(), xb.split());
        EXPECT_EQ(xa->splitHeight(), xb.splitHeight());
        EXPECT_EQ(xa->astragal(), xb.astragal());
    }
    if (const auto* pa = dynamic_cast<const OpeningPrehung*>(&a)) {
        const auto& pb = dynamic_cast<const OpeningPrehung&>(b);
        EXPECT_EQ(pa->width(), pb.width());
        EXPECT_EQ(pa->height(), pb.height());
        EXPECT_EQ(pa->jambSize(), pb.jambSize());
    }
    if (const auto* fa = dynamic_cast<const OpeningBifold*>(&a)) {
        const auto& fb = dynamic_cast<const OpeningBifold&>(b);
        EXPECT_EQ(fa->deductionWidth(), fb.deductionWidth());
        EXPECT_EQ(fa->deductionHeight(), fb.deductionHeight());
        EXPECT_EQ(fa->typeOfTrack(), fb.typeOfTrack());
        EXPECT_EQ(fa->doorQty(), fb.doorQty());
    }
    if (const auto* ya = dynamic_cast<const OpeningBypass*>(&a)) {
        const auto& yb = dynamic_cast<const OpeningBypass&>(b);
        EXPECT_EQ(ya->deductionHeight(), yb.deductionHeight());
        EXPECT_EQ(ya->typeOfTrack(), yb.typeOfTrack());
        EXPECT_EQ(ya->typeOfPull(), yb.typeOfPull());
        EXPECT_EQ(ya->doorQty(), yb.doorQty());
    }
}

QString qpath(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

// The door type set under the stored names, plus one stand-in class whose
// fields a test lists itself.
template <int Tag> struct DoorTypesWithBag : MsrDataDef {
    explicit DoorTypesWithBag(const char* bagName)
        : MsrDataDef(ProjectDataDef::FirstId, ProjectDataDef::SecondId)
    {
        addType<MsrTest::Bag<Tag, true>>(bagName);
    }
};

} // namespace

// ---------------------------------------------------------------- files

TEST(Opening, ProjectWithEveryKindReadsBackFieldByFieldAndWritesTheSameBytes)
{
    // The sample holds one opening of each of the eight kinds, so a single round trip covers them
    // all.
    const std::unique_ptr<Project> project = sampleProject();
    QString error;
    const QByteArray bytes = writeDoorBytes(*project, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
    auto back = castDoorObject<Project>(readDoorBytes(bytes, &error), &error);
    ASSERT_TRUE(back) << error.toStdString();

    EXPECT_EQ(back->name(), DoorText(u"Job 9"));
    EXPECT_EQ(back->nameAsRead(), DoorText(u"Job 9"));
    EXPECT_EQ(back->author(), DoorText(u"Ann"));
    EXPECT_EQ(back->dateTime(), DoorText(u"2026-12-16 10:00"));
    EXPECT_TRUE(back->remark().isNull());
    EXPECT_EQ(back->libVersion(), DoorText(u"2.3"));
    ASSERT_EQ(back->openingCount(), 8);
    // The type ids in the order of the sample's openings, which is not numeric: the second opening
    // has id 3 and the fourth id 1. The list has to follow any reordering in sampleProject.
    const int32_t kinds[] = { 0, 3, 2, 1, 4, 5, 6, 7 };
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(back->opening(i)->typeId(), kinds[i]);
        expectSameOpening(*project->opening(i), *back->opening(i));
        // Completing missing parts after reading must not mark an opening as changed, or a file
        // just opened would look edited.
        EXPECT_FALSE(back->opening(i)->isChanged());
    }
    // Null and empty texts stay apart.
    EXPECT_TRUE(back->opening(0)->name().isEmpty());
    EXPECT_FALSE(back->opening(0)->name().isNull());
    EXPECT_TRUE(back->opening(0)->remark().isNull());

    // Written again, the file is the same. (The first file can be shorter: the
    // writer stores a text once when the objects in memory share it, as a new
    // measurement shares its empty information texts; read texts are never
    // shared.)
    QString again;
    const QByteArray second = writeDoorBytes(*back, &again);
    ASSERT_FALSE(second.isEmpty()) << again.toStdString();
    auto third = castDoorObject<Project>(readDoorBytes(second, &error), &error);
    ASSERT_TRUE(third) << error.toStdString();
    // Compares the second and third writing, both made from objects that came out of a file. From
    // that point on, reading and writing must reproduce the bytes exactly.
    EXPECT_EQ(writeDoorBytes(*third), second);
    for (int32_t i = 0; i < 8; ++i)
        expectSameOpening(*project->opening(i), *third->opening(i));
}

// An opening can be the main object of a file by itself. Loading must give back the concrete
// class, here the double interior door with type id 1, and the project loader must turn the same
// file down with an error text.
TEST(Opening, OpeningFileHoldsOneOpeningOfItsKind)
{
    TqnTest::TempDir dir;
    const QString path = qpath(dir.file("door.tqno"));
    OpeningInteriorDbl dbl;
    DoorSamples::fillCommon(dbl, 3, DoorSamples::Fill::Usual);
    DoorSamples::fillDoor(dbl, DoorSamples::Fill::Usual);
    QString error;
    ASSERT_TRUE(storeDoorFile(path, dbl, &error)) << error.toStdString();
    auto back = loadOpeningFile(path, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->typeId(), 1);
    ASSERT_NE(dynamic_cast<OpeningInteriorDbl*>(back.get()), nullptr);
    expectSameOpening(dbl, *back);
    // The same file is no project.
    EXPECT_FALSE(loadProjectFile(path, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Equal content at different addresses is what proves a deep copy. An object shared by both
// projects would let an edit of one show up in the other.
TEST(Opening, CopiesAreDeep)
{
    const std::unique_ptr<Project> project = sampleProject();
    const Project copy(*project);
    ASSERT_EQ(copy.openingCount(), project->openingCount());
    for (int32_t i = 0; i < copy.openingCount(); ++i) {
        const Opening& a = *project->opening(i);
        const Opening& b = *copy.opening(i);
        EXPECT_NE(&a, &b);
        EXPECT_NE(&a.model(), &b.model());
        EXPECT_NE(&a.placement(), &b.placement());
        // Some openings have no frame check points, and then there is no element 0 to take the
        // address of.
        if (a.frameCheckPointCount() > 0) {
            EXPECT_NE(&a.frameCheckPoint(0), &b.frameCheckPoint(0));
        }
        expectSameOpening(a, b);
    }
    const auto* a = dynamic_cast<const SingleDoor*>(project->opening(0));
    const auto* b = dynamic_cast<const SingleDoor*>(copy.opening(0));
    // Two null pointers would be equal and fail here, so the first sample opening has to be a
    // single door that carries a blank.
    EXPECT_NE(a->blank(), b->blank());
    EXPECT_NE(a->hinges(), b->hinges());
}

// When stored is false the Position field is left out of the file altogether, and the position
// value of the row is not used.
struct PositionRow {
    const char* name;
    bool stored;
    int16_t position;
    int32_t expectedPosition;
    int32_t expectedUser;
};

class OpeningUserPosition : public ::testing::TestWithParam<PositionRow> { };

// An old opening with only some fields: the rest take their defaults, and the
// post-read step completes measurement and placement.
TEST_P(OpeningUserPosition, IsDerivedFromPositionWhenNotStored)
{
    const PositionRow& row = GetParam();
    MsrTest::Bag<41, true> old;
    old.value("Name", std::u16string(u"Old"));
    if (row.stored)
        old.value("Position", row.position);
    // From this name the reader learns which class to build, so the two or fewer fields of the bag
    // arrive in an OpeningBypass.
    DoorTypesWithBag<41> writeTypes("dravik.tracelonSD.TracelonDoor.OpeningBypass");
    std::string werror;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, old, &werror);
    ASSERT_FALSE(bytes.isEmpty()) << werror;
    QString error;
    auto back = castDoorObject<OpeningBypass>(readDoorBytes(bytes, &error), &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->position(), row.expectedPosition);
    EXPECT_EQ(back->userPosition(), row.expectedUser);
    // None of the values from here on is in the file. They pin the defaults a reader of older
    // files depends on, so changing one changes how such files open.
    EXPECT_EQ(back->frameCheckTolerance(), 5.0);
    EXPECT_TRUE(back->trfPointsOnLoad());
    EXPECT_EQ(back->msrCorner(), 2);
    EXPECT_EQ(back->forcedOpeningPntReq(), -1);
    EXPECT_EQ(back->doorQty(), 1);
    EXPECT_TRUE(back->hasPlacement());
    // No placement was stored. The step after reading creates one, and 4 is the side it starts
    // with.
    EXPECT_EQ(back->placement().side, 4);
    EXPECT_EQ(back->production(), nullptr);
    EXPECT_EQ(back->model().layers().count(), 0);
    EXPECT_EQ(back->frameCheckPointCount(), 0);
    EXPECT_FALSE(back->isChanged());
}

// Position 0 gives user position 1, position 1 gives 0, and 5 gives 2. A missing position reads as
// 0 and therefore also ends at user position 1.
INSTANTIATE_TEST_SUITE_P(Opening, OpeningUserPosition,
    ::testing::Values(PositionRow { "position_0", true, 0, 0, 1 }, PositionRow { "position_1", true, 1, 1, 0 },
        PositionRow { "position_5", true, 5, 5, 2 }, PositionRow { "neither", false, 0, 1, 0 }),
    [](const ::testing::TestParamInfo<PositionRow>& row) { return std::string(row.param.name); });

// The opening group passes its 2.0 to the bottom and top that the file lacks. The door group is
// unset, so its 9.0 reads as 0.0 and its bottom stays unset, while the top keeps 1.5 through its
// own flag. A missing top reveal takes the 3.5 of the general one.
TEST(Opening, OldDoorTolerancesAndTopRevealTakeTheirGroupsValues)
{
    MsrTest::Bag<42, true> old;
    old.value("OpeningTolSet", true).value("OpeningTol", 2.0);
    old.value("DoorTolSet", false).value("DoorTol", 9.0).value("DoorTopTolSet", true).value("DoorTopTol", 1.5);
    old.value("Reveal", 3.5);
    DoorTypesWithBag<42> writeTypes("dravik.tracelonSD.TracelonDoor.OpeningInterior");
    const QByteArray bytes = MsrTest::writeMain(writeTypes, old);
    ASSERT_FALSE(bytes.isEmpty());
    QString error;
    auto back = castDoorObject<OpeningInterior>(readDoorBytes(bytes, &error), &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_TRUE(back->isOpeningTolSet());
    EXPECT_TRUE(back->isOpeningBottomTolSet());
    EXPECT_TRUE(back->isOpeningTopTolSet());
    EXPECT_EQ(back->openingBottomTol(), 2.0);
    EXPECT_EQ(back->openingTopTol(), 2.0);
    EXPECT_FALSE(back->isDoorTolSet());
    EXPECT_EQ(back->doorTol(), 0.0);
    EXPECT_FALSE(back->isDoorBottomTolSet());
    EXPECT_TRUE(back->isDoorTopTolSet());
    EXPECT_EQ(back->doorTopTol(), 1.5);
    EXPECT_EQ(back->topReveal(), 3.5);
    // Codes the file does not mention must stay recognisable as unstated and not fall back to 0,
    // which is a real choice for hinge side and swing.
    EXPECT_EQ(back->hingeSide(), kDoorCodeUnstated);
    EXPECT_EQ(back->swing(), kDoorCodeUnstated);
    EXPECT_EQ(back->hinges()->msr, 3);
    EXPECT_EQ(back->panel()->present, kDoorCodeUnstated);
    EXPECT_EQ(back->blank(), nullptr);
}

TEST(Opening, OldProjectGetsItsDefaultsAndEveryOpeningItsPlacement)
{
    // The project bag refers to this one by address, so it has to stay alive until the bytes are
    // written.
    MsrTest::Bag<44, true> free;
    free.value("Name", std::u16string(u"Hall"));
    MsrTest::Bag<43, true> old;
    old.value("Name", std::u16string(u"Job"));
    old.objects<MsrTest::Bag<44, true>>("OpeningLst", { &free });
    DoorTypesWithBag<43> writeTypes("dravik.tracelonSD.TracelonDoor.Project");
    // The list element needs a registration of its own, under the name of the free form class; the
    // constructor above registered just the project bag.
    writeTypes.addType<MsrTest::Bag<44, true>>("dravik.tracelonSD.TracelonDoor.OpeningFreeForm");
    std::string werror;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, old, &werror);
    ASSERT_FALSE(bytes.isEmpty()) << werror;
    QString error;
    auto back = castDoorObject<Project>(readDoorBytes(bytes, &error), &error);
    ASSERT_TRUE(back) << error.toStdString();
    // The file states no version. The project then counts as 1.0, while its empty attribute list
    // gets definitions of version 1.1.
    EXPECT_EQ(back->libVersion(), DoorText(u"1.0"));
    EXPECT_EQ(back->nameAsRead(), DoorText(u"Job"));
    EXPECT_EQ(back->openingAttrDefs().count(), 0);
    EXPECT_EQ(back->attrList().count(), 0);
    EXPECT_EQ(DoorText(back->attrList().definitions().version()), DoorText(u"1.1"));
    ASSERT_EQ(back->openingCount(), 1);
    EXPECT_EQ(back->opening(0)->typeId(), 7);
    EXPECT_EQ(back->opening(0)->name(), DoorText(u"Hall"));
    EXPECT_TRUE(back->opening(0)->hasPlacement());
    // From now on the placement is written.
    auto again = castDoorObject<Project>(readDoorBytes(writeDoorBytes(*back), &error), &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(again->opening(0)->placement().side, 4);
}

// A version stored as null and a version field that is absent, as in the old project above, lead
// to the same 1.0.
TEST(Opening, NullLibraryVersionReadsAsOnePointZero)
{
    Project project;
    project.setLibVersion(nullptr);
    auto back = castDoorObject<Project>(readDoorBytes(writeDoorBytes(project)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->libVersion(), DoorText(u"1.0"));
}

struct BadProjectRow {
    const char* name;
    double keep; // share of a good file's bytes kept
};

class OpeningBadInput : public ::testing::TestWithParam<BadProjectRow> { };

// The length is cut down to whole bytes: of 1000 bytes, 0.97 keeps 970. Each cut must give no
// object and an error that starts with the exception name; the rest of the text is left open.
TEST_P(OpeningBadInput, CutFilesGiveAnErrorNeverAnObject)
{
    const QByteArray good = writeDoorBytes(*sampleProject());
    ASSERT_FALSE(good.isEmpty());
    const QByteArray bytes = good.left(static_cast<qsizetype>(good.size() * GetParam().keep));
    QString error;
    EXPECT_FALSE(readDoorBytes(bytes, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("StreamCorruptedException: "))) << error.toStdString();
}

// The cuts fall near the start, in the middle and close to the end, so reading stops at different
// depths of the object tree.
INSTANTIATE_TEST_SUITE_P(Opening, OpeningBadInput,
    ::testing::Values(
        BadProjectRow { "tenth", 0.1 }, BadProjectRow { "half", 0.5 }, BadProjectRow { "nearly_all", 0.97 }),
    [](const ::testing::TestParamInfo<BadProjectRow>& row) { return std::string(row.param.name); });

TEST(Opening, OneOpeningInTwoProjectListsIsRefused)
{
    // A damaged file: the project's opening also sits in the list of a second
    // project that hangs off a field this program does not read.
    OpeningFreeForm shared;
    MsrTest::Bag<45, true> inner;
    // Both lists get the address of the same opening, so the stream holds two owners for one
    // object.
    inner.objects<Opening>("OpeningLst", { &shared });
    MsrTest::Bag<45, true> outer;
    outer.objects<Opening>("OpeningLst", { &shared });
    outer.ref("Stray", &inner);
    // Inner and outer bag have the same tag and are therefore both read as projects, each of which
    // claims the openings in its list.
    DoorTypesWithBag<45> writeTypes("dravik.tracelonSD.TracelonDoor.Project");
    // The list is typed by the base class, which has to be registered along with the concrete one.
    writeTypes.addAbstractType<Opening>("dravik.tracelonSD.TracelonDoor.Opening");
    writeTypes.addType<OpeningFreeForm>("dravik.tracelonSD.TracelonDoor.OpeningFreeForm");
    // The opening written here is a real one and not a bag, so the classes of the parts it stores
    // have to be known to the writer too.
    writeTypes.addType<DoorPlacement>("no.dravik.tracelonSD.TracelonDoor.DoorPlacement");
    writeTypes.addType<OpeningProduction>("no.dravik.tracelonSD.TracelonDoor.OpeningProduction");
    std::string werror;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, outer, &werror);
    ASSERT_FALSE(bytes.isEmpty()) << werror;
    QString error;
    EXPECT_FALSE(readDoorBytes(bytes, &error));
    EXPECT_EQ(error.toStdString(), "StreamCorruptedException: Object in \"Project\" has another owner");
}

TEST(Opening, ProjectWithAnOpeningOfAnUnknownKindIsRefusedWithoutLeaks)
{
    // A newer program's kind: its measurement would be read with nobody to
    // own it.
    OpeningFreeForm future;
    // Gives the measurement some content, so that the reader has already built nested objects when
    // it meets the unknown class name.
    future.model().layers().insert(0, new MsrLayer(u"L"));
    MsrTest::Bag<46, true> job;
    job.value("Name", std::u16string(u"Job"));
    job.objects<Opening>("OpeningLst", { &future });
    DoorTypesWithBag<46> writeTypes("dravik.tracelonSD.TracelonDoor.Project");
    writeTypes.addAbstractType<Opening>("dravik.tracelonSD.TracelonDoor.Opening");
    // The fields are those of a free form opening, but the stored name matches no class of the
    // reader. The whole project is refused; the opening is not dropped silently.
    writeTypes.addType<OpeningFreeForm>("dravik.tracelonSD.TracelonDoor.OpeningFromTheFuture");
    writeTypes.addType<DoorPlacement>("no.dravik.tracelonSD.TracelonDoor.DoorPlacement");
    writeTypes.addType<OpeningProduction>("no.dravik.tracelonSD.TracelonDoor.OpeningProduction");
    std::string werror;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, job, &werror);
    ASSERT_FALSE(bytes.isEmpty()) << werror;
    QString error;
    EXPECT_FALSE(readDoorBytes(bytes, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("unknown kind"))) << error.toStdString();
}

// ---------------------------------------------------------------- editing

struct RenameRow {
    const char* name;
    const char16_t* before;
    const char16_t* after;
    bool changes;
};

class OpeningRename : public ::testing::TestWithParam<RenameRow> { };

// The same flag serves for two expectations, as a real change marks the opening and withdraws its
// NC export. The export flag is set after clearChanged and must not count as a change itself, or
// the rows without a change would fail.
TEST_P(OpeningRename, ChangesOnlyWhenTheTextDiffers)
{
    const RenameRow& row = GetParam();
    OpeningBifold o;
    o.setName(row.before);
    o.clearChanged();
    o.setNcExported(true);
    o.setName(row.after);
    EXPECT_EQ(o.isChanged(), row.changes);
    EXPECT_EQ(o.isNcExported(), !row.changes);
    EXPECT_EQ(o.name(), DoorText(row.after));
}

// Null and empty are different texts, so going from one to the other counts as a change in both
// directions. The comparison also respects case.
INSTANTIATE_TEST_SUITE_P(Opening, OpeningRename,
    ::testing::Values(RenameRow { "same_text", u"A", u"A", false }, RenameRow { "null_to_empty", nullptr, u"", true },
        RenameRow { "empty_to_null", u"", nullptr, true }, RenameRow { "null_to_null", nullptr, nullptr, false },
        RenameRow { "longer", u"Door", u"Door 2", true }, RenameRow { "case", u"door", u"Door", true }),
    [](const ::testing::TestParamInfo<RenameRow>& row) { return std::string(row.param.name); });

// A tolerance that gets a new value resets the state to 0 and withdraws approval and NC export.
// The state and flags are therefore set up after the first setOpeningTol call, which would
// otherwise undo them.
TEST(Opening, SettingAToleranceToItsValueChangesNothing)
{
    OpeningExterior door;
    door.setOpeningTol(2.0);
    door.setState(4);
    door.setOpeningApproved(true);
    door.setNcExported(true);
    door.clearChanged();
    door.setOpeningTol(2.0);
    EXPECT_EQ(door.state(), 4);
    EXPECT_TRUE(door.isOpeningApproved());
    EXPECT_TRUE(door.isNcExported());
    EXPECT_FALSE(door.isChanged());

    door.setOpeningTopTol(2.5);
    EXPECT_EQ(door.state(), 0);
    EXPECT_FALSE(door.isOpeningApproved());
    EXPECT_FALSE(door.isNcExported());
    EXPECT_TRUE(door.isChanged());
    EXPECT_TRUE(door.isOpeningTopTolSet());
    EXPECT_EQ(door.openingTopTol(), 2.5);
    // Setting the group leaves the bottom unset here. Bottom and top take over the group's value
    // when an old file is read, not when a tolerance is edited.
    EXPECT_FALSE(door.isOpeningBottomTolSet());
}

// The door tolerance concerns the leaves, so both of their approvals fall while that of the
// opening stays. The state still returns from 2 to 0.
TEST(Opening, DoorToleranceWithdrawsTheLeafApprovalsNotTheOpenings)
{
    OpeningInteriorDbl door;
    door.setOpeningApproved(true);
    door.setActiveDoorApproved(true);
    door.setPassiveDoorApproved(true);
    door.setState(2);
    door.clearChanged();
    door.setDoorBottomTol(1.0);
    EXPECT_FALSE(door.isActiveDoorApproved());
    EXPECT_FALSE(door.isPassiveDoorApproved());
    EXPECT_TRUE(door.isOpeningApproved());
    EXPECT_EQ(door.state(), 0);
    EXPECT_TRUE(door.isChanged());

    // Withdrawing approvals that are not set touches nothing.
    door.clearChanged();
    // Set after the edit above, since a real change would withdraw the export flag again.
    door.setNcExported(true);
    door.clearDoorApproval();
    EXPECT_FALSE(door.isChanged());
    EXPECT_TRUE(door.isNcExported());
}

// The tolerance setters can be called on any opening. On a kind without leaves they store nothing
// and do not mark it as changed, and the hardware getters return null, which callers have to
// expect.
TEST(Opening, LeaflessKindsHaveNoTolerancesOrHardware)
{
    OpeningPrehung o;
    o.setOpeningTol(3.0);
    o.setDoorTol(3.0);
    EXPECT_FALSE(o.isOpeningTolSet());
    EXPECT_EQ(o.openingTol(), 0.0);
    EXPECT_FALSE(o.isDoorTolSet());
    EXPECT_FALSE(o.isChanged());
    EXPECT_EQ(o.hinges(), nullptr);
    EXPECT_EQ(o.locks(), nullptr);
    EXPECT_EQ(o.panel(), nullptr);
    // There is nothing to approve on this kind, so it counts as approved from the start.
    EXPECT_TRUE(o.isOpeningApproved());
    EXPECT_EQ(o.swing(), kDoorCodeUnstated);
    EXPECT_EQ(OpeningBypass().handing(), kDoorCodeUnstated);
}

// Blank, minimum blank and deviation go on both leaves, and the panel's blank goes too, but the
// suggestions remain. The split height returns to -1, its value for none.
TEST(Opening, ClearingBlanksKeepsTheSuggestions)
{
    OpeningExteriorDbl door;
    for (bool active : { true, false }) {
        door.leaf(active).blank.reset(new LibDefBlankDoor(u"B", 400, 2000));
        door.leaf(active).blankMin.reset(new LibDefBlankDoor(u"M", 390, 2000));
        door.leaf(active).blankSuggestion.reset(new LibDefBlankDoor(u"S", 410, 2000));
        door.leaf(active).deviation.reset(new DoorDeviation);
    }
    // The new objects are handed to the door, which keeps them; the test does not delete them.
    door.setBlankPanel(new LibDefBlankDoor(u"P", 800, 300));
    door.setPanelSuggestion(new LibDefBlankDoor(u"PS", 800, 300));
    door.setSplitHeight(2000);
    // Set last, because the edits before it may withdraw the flag. Otherwise the final check could
    // pass without clearBlanks having done anything to it.
    door.setNcExported(true);
    door.clearBlanks();
    for (bool active : { true, false }) {
        EXPECT_FALSE(door.leaf(active).blank);
        EXPECT_FALSE(door.leaf(active).blankMin);
        EXPECT_FALSE(door.leaf(active).deviation);
        EXPECT_TRUE(door.leaf(active).blankSuggestion);
    }
    EXPECT_EQ(door.blankPanel(), nullptr);
    EXPECT_NE(door.panelSuggestion(), nullptr);
    EXPECT_EQ(door.splitHeight(), -1.0);
    EXPECT_TRUE(door.isChanged());
    EXPECT_FALSE(door.isNcExported());
}

// An opening counts as changed when it, a hardware record or its measurement is. In the same way
// clearChanged has to reach down into these parts, or the opening would keep reporting an old
// change.
TEST(Opening, HardwareRecordsAndTheMeasurementCountAsChanges)
{
    OpeningInterior door;
    EXPECT_FALSE(door.isChanged());
    door.locks()->changed = true;
    EXPECT_TRUE(door.isChanged());
    door.clearChanged();
    EXPECT_FALSE(door.locks()->changed);
    // The edit is made in the information record inside the measurement, two levels below the door
    // that has to report it.
    door.model().info().setUser(u"Ann");
    EXPECT_TRUE(door.isChanged());
    door.clearChanged();
    EXPECT_FALSE(door.isChanged());
    door.model().setChanged(true);
    EXPECT_TRUE(door.isChanged());
}

// ---------------------------------------------------------------- point counts

struct KindCountRow {
    const char* name;
    OpeningKind kind;
    int32_t msrCorner;
    int32_t forcedOpening, forcedHinge, forcedLock;
    int32_t hingeMsr, hingeQty, lockMsr, lockQty;
    int32_t opening, hinge, lock;
};

// Without a default branch a compiler can warn when a new kind is missing from the switch. The
// null at the end is for a value outside the enumeration, and the test checks for it.
std::unique_ptr<Opening> makeOpening(OpeningKind kind)
{
    switch (kind) {
    case OpeningKind::Interior:
        return std::make_unique<OpeningInterior>();
    case OpeningKind::InteriorDbl:
        return std::make_unique<OpeningInteriorDbl>();
    case OpeningKind::Exterior:
        return std::make_unique<OpeningExterior>();
    case OpeningKind::ExteriorDbl:
        return std::make_unique<OpeningExteriorDbl>();
    case OpeningKind::Prehung:
        return std::make_unique<OpeningPrehung>();
    case OpeningKind::Bifold:
        return std::make_unique<OpeningBifold>();
    case OpeningKind::Bypass:
        return std::make_unique<OpeningBypass>();
    case OpeningKind::FreeForm:
        return std::make_unique<OpeningFreeForm>();
    }
    return nullptr;
}

class OpeningKindCounts : public ::testing::TestWithParam<KindCountRow> { };

TEST_P(OpeningKindCounts, FollowTheKind)
{
    const KindCountRow& row = GetParam();
    std::unique_ptr<Opening> o = makeOpening(row.kind);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind(), row.kind);
    o->setMsrCorner(row.msrCorner);
    o->setForcedOpeningPntReq(row.forcedOpening);
    o->setForcedHingePntReq(row.forcedHinge);
    o->setForcedLockPntReq(row.forcedLock);
    // A kind without such a record returns null and the row's hinge numbers go unused, which is
    // why the prehung row with 3 hinges still expects 0.
    if (OpeningHinge* h = o->hinges()) {
        h->msr = row.hingeMsr;
        // The record keeps the quantity in eight bits, so a row can use 0 to 255; 256 would arrive
        // as 0.
        h->qty = static_cast<uint8_t>(row.hingeQty);
    }
    if (OpeningLock* l = o->locks()) {
        l->msr = row.lockMsr;
        l->qty = static_cast<uint8_t>(row.lockQty);
    }
    EXPECT_EQ(o->requiredOpeningPoints(), row.opening);
    EXPECT_EQ(o->requiredHingePoints(), row.hinge);
    EXPECT_EQ(o->requiredLockPoints(), row.lock);
}

using K = OpeningKind;
// A forced 0 is a real number and differs from -1: the single_forced row has 3 measured hinges,
// yet it requires 0. The free form row forces the hinges alone and gets 0, 3, 0.
INSTANTIATE_TEST_SUITE_P(Opening, OpeningKindCounts,
    ::testing::Values(KindCountRow { "single_full_hinges_measured", K::Interior, 0, -1, -1, -1, 1, 3, 3, 2, 15, 3, 0 },
        KindCountRow { "double_full_hinges_measured", K::InteriorDbl, 0, -1, -1, -1, 1, 3, 3, 2, 17, 6, 0 },
        KindCountRow { "single_corner_locks_measured", K::Exterior, 2, -1, -1, -1, 3, 3, 1, 2, 11, 0, 2 },
        KindCountRow { "double_corner_locks_only_forced", K::ExteriorDbl, 1, -1, -1, -1, 3, 3, 1, 2, 13, 0, 0 },
        KindCountRow { "single_forced", K::Interior, 0, 5, 0, 7, 1, 3, 1, 2, 5, 0, 7 },
        KindCountRow { "prehung_unforced", K::Prehung, 0, -1, -1, -1, 1, 3, 1, 2, 0, 0, 0 },
        KindCountRow { "prehung_forced", K::Prehung, 0, 6, 2, 1, 1, 3, 1, 2, 6, 2, 1 },
        KindCountRow { "bifold_corner", K::Bifold, 2, -1, -1, -1, 1, 3, 1, 2, 4, 0, 0 },
        KindCountRow { "bypass_full", K::Bypass, 0, -1, -1, -1, 1, 3, 1, 2, 8, 0, 0 },
        KindCountRow { "bypass_forced", K::Bypass, 0, 6, -1, -1, 1, 3, 1, 2, 6, 0, 0 },
        KindCountRow { "free_form", K::FreeForm, 0, -1, 3, -1, 1, 3, 1, 2, 0, 3, 0 }),
    [](const ::testing::TestParamInfo<KindCountRow>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- measurement

namespace {

// Builds an object whose point count and contour are independent. The points lie along the x axis
// and merely have to be counted, while the contour is a w by h rectangle. With 0 points the object
// still has its full outline.
MsrPoly* rectangleObject(double w, double h, int32_t points)
{
    auto* p = new MsrPoly;
    for (int32_t i = 0; i < points; ++i)
        p->append(Ulv::Vec3(i, 0, 0), -1);
    auto* c = new Ulv::Contour;
    // The first corner is repeated at the end, so four passes over v[i] and v[i + 1] close the
    // outline and stay within the five entries. The order is up the left side, across the top,
    // down the right side and back.
    const Ulv::Vec3 v[] = { { 0, 0, 0 }, { 0, h, 0 }, { w, h, 0 }, { w, 0, 0 }, { 0, 0, 0 } };
    for (int i = 0; i < 4; ++i)
        c->append(std::make_unique<Ulv::Elem_Line>(v[i], v[i + 1]));
    c->update();
    p->setContour(c);
    return p;
}

// One measured point, with a contour made of a single line of length zero at the same place.
MsrPoly* pointObject(double x, double y)
{
    auto* p = new MsrPoly;
    p->append(Ulv::Vec3(x, y, 0), -1);
    auto* c = new Ulv::Contour;
    c->append(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(x, y, 0), Ulv::Vec3(x, y, 0)));
    c->update();
    p->setContour(c);
    return p;
}

// Appends at the end, so the number of earlier calls decides the index of the new layer. The
// completeness check depends on that index, because it finds contour, hinges and locks by layer
// position. The measurement holds the layer, and the returned pointer is for filling it.
MsrLayer* addLayer(MsrDataModel& m, const char16_t* name = u"L")
{
    auto* layer = new MsrLayer(name);
    m.layers().insert(m.layers().count(), layer);
    return layer;
}

} // namespace

struct CompleteRow {
    const char* name;
    int32_t layers; // layers in the measurement
    int32_t contourPoints; // points of the first object of layer 0 (-1: no object)
    int32_t hingeObjects; // objects in layer 3 (when it exists)
    int32_t lockObjects; // objects in layer 5 (when it exists)
    bool complete;
};

class OpeningComplete : public ::testing::TestWithParam<CompleteRow> { };

// A single door with hinge and lock sets measured: 11 opening points, 2
// hinges, 1 lock. A layer the measurement lacks counts as empty.
TEST_P(OpeningComplete, CountsPointsAndHardwareInOrder)
{
    const CompleteRow& row = GetParam();
    OpeningInterior door;
    // The value 1 makes the hardware count as measured. Without it the quantities would have no
    // effect and the contour points alone would decide.
    door.hinges()->msr = 1;
    door.hinges()->qty = 2;
    door.locks()->msr = 1;
    door.locks()->qty = 1;
    MsrDataModel& m = door.model();
    for (int32_t i = 0; i < row.layers; ++i) {
        MsrLayer* layer = addLayer(m);
        if (i == 0 && row.contourPoints >= 0)
            layer->append(rectangleObject(900, 2000, row.contourPoints));
        // The test on i is part of the loop condition, so the loop runs in layer 3 and ends at
        // once in the others. The lock loop below does the same for layer 5.
        for (int32_t k = 0; i == 3 && k < row.hingeObjects; ++k)
            layer->append(pointObject(0, 200.0 + k));
        for (int32_t k = 0; i == 5 && k < row.lockObjects; ++k)
            layer->append(pointObject(900, 1000.0 + k));
    }
    EXPECT_EQ(door.isMeasurementComplete(), row.complete);
    // With no fixed outline present, isFixed has to agree with the completeness result in each
    // row.
    EXPECT_EQ(door.isFixed(), row.complete);
}

// Ten points are one short of 11. With four layers the indexes end at 3, so both hinges are found
// but layer 5 is missing and 0 of 1 locks counts. The last two rows have all layers and lack one
// object each.
INSTANTIATE_TEST_SUITE_P(Opening, OpeningComplete,
    ::testing::Values(CompleteRow { "everything", 6, 11, 2, 1, true }, CompleteRow { "no_layers", 0, -1, 0, 0, false },
        CompleteRow { "too_few_points_three_layers", 3, 10, 0, 0, false },
        CompleteRow { "enough_points_three_layers", 3, 11, 0, 0, false },
        CompleteRow { "hinges_but_no_lock_layer", 4, 11, 2, 0, false },
        CompleteRow { "one_hinge_short", 6, 11, 1, 1, false }, CompleteRow { "lock_missing", 6, 11, 2, 0, false }),
    [](const ::testing::TestParamInfo<CompleteRow>& row) { return std::string(row.param.name); });

TEST(Opening, FixedOpeningOrFreeFormIsComplete)
{
    OpeningInterior door;
    EXPECT_FALSE(door.isMeasurementComplete());
    // The layer's name makes the difference: its object has no points at all, and still the door
    // counts as complete.
    addLayer(door.model(), u"FixedOpening")->append(rectangleObject(900, 2000, 0));
    EXPECT_TRUE(door.isMeasurementComplete());
    EXPECT_TRUE(OpeningFreeForm().isMeasurementComplete());
    OpeningPrehung prehung;
    EXPECT_TRUE(prehung.isMeasurementComplete()); // nothing required
    // Zero required points are met by an empty measurement. Forcing 4 makes the same opening
    // incomplete, as it has no points.
    prehung.setForcedOpeningPntReq(4);
    EXPECT_FALSE(prehung.isMeasurementComplete());
}

// In the pairs tried here the view is mirrored when swing and position differ: 0 with 0 is plain,
// 0 with 1 and 1 with 0 are mirrored.
TEST(Opening, LeafViewMirrorsOnlyFromTheOtherSide)
{
    OpeningInterior door;
    door.setSwing(0);
    door.setPosition(0);
    for (bool active : { true, false }) {
        const LeafView v = door.leafViewTransform(active);
        EXPECT_FALSE(v.mirrored);
        EXPECT_EQ(v.transform.m[0][0], 1.0);
    }
    door.setPosition(1);
    // The width of the blank is the mirror distance, so x = 100 becomes 900 - 100 = 800.
    door.leaf(true).blank.reset(new LibDefBlankDoor(u"B", 900, 2000));
    const LeafView v = door.leafViewTransform(true);
    EXPECT_TRUE(v.mirrored);
    const Ulv::Vec3 p(100, 50, 10);
    const Ulv::Trf3& t = v.transform;
    EXPECT_EQ(t.m[0][0] * p.x + t.m[0][1] * p.y + t.m[0][2] * p.z + t.m[0][3], 800.0);
    // Height axis and offset are a shortcut for the second row of the transform. A height of 50
    // must come out unchanged.
    EXPECT_EQ(v.heightAxis().y * p.y + v.heightOffset(), 50.0);
    EXPECT_EQ(t.m[2][0] * p.x + t.m[2][1] * p.y + t.m[2][2] * p.z + t.m[2][3], -10.0);
    const LeafView other = door.leafViewTransform(false);
    // The flag and the transform are separate answers. This leaf has neither blank nor contour, so
    // it is seen from the other side while its transform remains the identity for want of a width.
    EXPECT_TRUE(other.mirrored);
    EXPECT_EQ(other.transform.m[0][0], 1.0);

    // Without a blank the width comes from the leaf's contour; without a
    // contour the view stays the identity.
    door.leaf(true).blank.reset();
    EXPECT_EQ(door.leafViewTransform(true).transform.m[0][3], 0.0);
    addLayer(door.model())->append(rectangleObject(850, 2000, 0));
    EXPECT_EQ(door.leafViewTransform(true).transform.m[0][3], 850.0);

    OpeningInteriorDbl dbl;
    dbl.setSwing(1);
    dbl.setPosition(0);
    // Each leaf is mirrored about its own width. The blank sits on the passive leaf, and that
    // leaf's view shifts by 400.
    dbl.leaf(false).blank.reset(new LibDefBlankDoor(u"P", 400, 2000));
    EXPECT_EQ(dbl.leafViewTransform(false).transform.m[0][3], 400.0);
    // A kind without leaves gets the identity as well, so callers can ask any opening for the
    // view.
    EXPECT_EQ(OpeningBifold().leafViewTransform(true).transform.m[0][0], 1.0);
}

// On a single door the hinge side decides and the leaf asked for makes no difference. On a double
// the active side puts the active leaf's hinges left and the passive leaf's right, until double
// swing 1 puts the passive leaf's hinges left as well.
TEST(Opening, HingeSidesOfTheLeaves)
{
    OpeningExterior single;
    single.setHingeSide(0);
    EXPECT_TRUE(single.hingesOnLeft(false));
    EXPECT_TRUE(single.hingeOnLeft(true));
    single.setHingeSide(1);
    EXPECT_FALSE(single.hingesOnLeft(true));
    OpeningInteriorDbl dbl;
    dbl.setActiveSide(0);
    EXPECT_TRUE(dbl.hingesOnLeft(true));
    EXPECT_FALSE(dbl.hingesOnLeft(false));
    dbl.setDoubleSwing(1);
    EXPECT_TRUE(dbl.hingesOnLeft(false));
}

} // namespace opening_test
} // namespace
