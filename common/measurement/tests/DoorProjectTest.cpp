// Door files: the listing of a job, stored and loaded through the door type
// set, written beside the target and renamed over it.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "Streams.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/DoorRecords.h"
#include "testsupport/TestSupport.h"

namespace {
namespace door_project_test {

using namespace TqnSD;

namespace {

ProjectSummary sampleSummary()
{
    ProjectSummary summary;
    summary.setName(u"Job 17");
    for (int i = 0; i < 3; ++i) {
        auto line = std::make_unique<OpeningSummary>();
        line->name = DoorText(i == 1 ? u"" : u"Kitchen door");
        line->state = i;
        line->failed = i == 2;
        line->msrDateTime = 1700000000LL + i;
        summary.openings().append(std::move(line));
    }
    return summary;
}

QString qpath(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

} // namespace

TEST(DoorProject, SummaryStoredAndLoadedBack)
{
    TqnTest::TempDir dir;
    const QString path = qpath(dir.file("job.tqnp"));
    QString error;
    ASSERT_TRUE(storeDoorFile(path, sampleSummary(), &error)) << error.toStdString();
    auto summary = castDoorObject<ProjectSummary>(loadDoorFile(path, &error), &error);
    ASSERT_TRUE(summary) << error.toStdString();
    EXPECT_EQ(summary->name(), DoorText(u"Job 17"));
    EXPECT_EQ(summary->nameAsRead(), DoorText(u"Job 17"));
    EXPECT_TRUE(summary->ownerFlag());
    ASSERT_EQ(summary->openings().size(), 3);
    EXPECT_EQ(summary->openings()[0]->name, DoorText(u"Kitchen door"));
    EXPECT_FALSE(summary->openings()[1]->name.isNull());
    EXPECT_TRUE(summary->openings()[1]->name.isEmpty());
    EXPECT_EQ(summary->openings()[2]->state, 2);
    EXPECT_TRUE(summary->openings()[2]->failed);
    EXPECT_EQ(summary->openings()[2]->msrDateTime, 1700000002LL);

    // A copy owns its own lines and texts.
    ProjectSummary copy(*summary);
    EXPECT_NE(copy.openings()[0], summary->openings()[0]);
    EXPECT_NE(copy.openings()[0]->name.get(), summary->openings()[0]->name.get());
}

TEST(DoorProject, StoreReplacesTheOldFileWholeAndLeavesNothingBeside)
{
    TqnTest::TempDir dir;
    const QString path = qpath(dir.file("job.tqnp"));
    TqnTest::writeFileBytes(dir.file("job.tqnp"), "old", 3);
    ASSERT_TRUE(storeDoorFile(path, sampleSummary()));
    auto summary = castDoorObject<ProjectSummary>(loadDoorFile(path));
    ASSERT_TRUE(summary);
    EXPECT_EQ(
        QDir(qpath(dir.path())).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("job.tqnp") });
}

TEST(DoorProject, StoreIntoAMissingFolderFailsWithAReason)
{
    TqnTest::TempDir dir;
    QString error;
    EXPECT_FALSE(storeDoorFile(qpath(dir.file("no/such/job.tqnp")), sampleSummary(), &error));
    EXPECT_FALSE(error.isEmpty());
}

struct DoorFileBadRow {
    const char* name;
    int cut; // bytes kept of a good file; -1: a measurement stream instead
    const char* failure;
};

class DoorProjectBadInput : public ::testing::TestWithParam<DoorFileBadRow> { };

TEST_P(DoorProjectBadInput, GivesAnErrorNeverAnObject)
{
    QByteArray bytes;
    if (GetParam().cut < 0) {
        // Same classes, another type set: the header ids differ.
        MsrDataDef other;
        other.addType<ProjectSummary>("dravik.tracelonSD.TracelonDoor.ProjectSumary");
        other.addType<OpeningSummary>("dravik.tracelonSD.TracelonDoor.OpeningSumary");
        bytes = MsrTest::writeMain(other, sampleSummary());
        ASSERT_FALSE(bytes.isEmpty());
    }
    else {
        bytes = writeDoorBytes(sampleSummary()).left(GetParam().cut);
    }
    QString error;
    EXPECT_FALSE(readDoorBytes(bytes, &error));
    EXPECT_EQ(error.toStdString(), GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(DoorProject, DoorProjectBadInput,
    ::testing::Values(DoorFileBadRow { "empty", 0, "StreamClosedException: Premature End" },
        DoorFileBadRow { "header_only", 13, "StreamClosedException: Premature End" },
        DoorFileBadRow { "cut_short", 40, "StreamCorruptedException: PersistentReader::readMainObject" },
        DoorFileBadRow { "measurement_type_set", -1, "StreamCorruptedException: PersistentReader: Wrong Magic" }),
    [](const ::testing::TestParamInfo<DoorFileBadRow>& row) { return std::string(row.param.name); });

TEST(DoorProject, AnotherMainClassThanExpectedYieldsNoObject)
{
    QString error;
    auto main = readDoorBytes(writeDoorBytes(sampleSummary()), &error);
    ASSERT_TRUE(main) << error.toStdString();
    auto wrong = castDoorObject<MsrAttrDefList>(std::move(main), &error);
    EXPECT_FALSE(wrong);
    EXPECT_FALSE(error.isEmpty());
}

TEST(DoorProject, TypeSetHoldsTheStoredNamesExactly)
{
    ProjectDataDef types;
    for (const char* name :
        { "dravik.tracelonSD.TracelonDoor.OpeningHinge", "dravik.tracelonSD.TracelonDoor.OpeningLock",
            "dravik.tracelonSD.TracelonDoor.OpeningPanel", "dravik.tracelonSD.TracelonDoor.ProjectSumary",
            "dravik.tracelonSD.TracelonDoor.OpeningSumary", "dravik.tracelonSD.TracelonDoor.DoorDeviation",
            "no.dravik.tracelonSD.TracelonDoor.StringList", "no.dravik.tracelonSD.TracelonDoor.ProductionItem",
            "no.dravik.tracelonSD.TracelonDoor.OpeningProduction", "no.dravik.tracelonSD.TracelonDoor.DoorPlacement",
            "dravik.tracelon8.LibDefBlankDoor", "dravik.tracelon8.PVec3", "dravik.tracelon8.MsrAttrList",
            "dravik.tracelonSD.TracelonDoor.OpeningInterior", "dravik.tracelonSD.TracelonDoor.OpeningInteriorDbl",
            "dravik.tracelonSD.TracelonDoor.OpeningExterior", "dravik.tracelonSD.TracelonDoor.OpeningExteriorDbl",
            "dravik.tracelonSD.TracelonDoor.OpeningPrehung", "dravik.tracelonSD.TracelonDoor.OpeningBifold",
            "dravik.tracelonSD.TracelonDoor.OpeningBypass", "dravik.tracelonSD.TracelonDoor.OpeningFreeForm",
            "dravik.tracelonSD.TracelonDoor.Project", "dravik.tracelon8.MsrDataModel" })
        EXPECT_NE(types.findByName(name), nullptr) << name;
    const Ulv::PersistentBaseType* opening = types.findByName("dravik.tracelonSD.TracelonDoor.Opening");
    ASSERT_NE(opening, nullptr);
    EXPECT_TRUE(opening->isAbstract());
    for (const char* name : { "BaseDoor", "SingleDoor", "DoubleDoor" })
        EXPECT_EQ(types.findByName((std::string("dravik.tracelonSD.TracelonDoor.") + name).c_str()), nullptr) << name;
    EXPECT_EQ(types.findByName("dravik.tracelonSD.TracelonDoor.ProjectSummary"), nullptr);
    EXPECT_EQ(types.findByName("dravik.tracelonSD.TracelonDoor.DoorPlacement"), nullptr);
}

TEST(DoorProject, ListingLineSharedWithAnUnreadObjectIsOwnedOnce)
{
    // A damaged file: the summary's line also sits in the list of a second
    // summary that hangs off a field this program does not read.
    OpeningSummary line;
    line.name = DoorText(u"Shared");
    MsrTest::Bag<31, true> inner;
    inner.value("Name", std::u16string(u"Inner"));
    inner.objects<OpeningSummary>("OpeningLst", { &line });
    MsrTest::Bag<31, true> outer;
    outer.value("Name", std::u16string(u"Outer")).value("OpeningLstPArrayObjOwner", true);
    outer.objects<OpeningSummary>("OpeningLst", { &line });
    outer.ref("Stray", &inner);
    Ulv::PersistentTypeDef writeTypes(ProjectDataDef::FirstId, ProjectDataDef::SecondId);
    writeTypes.addType<MsrTest::Bag<31, true>>("dravik.tracelonSD.TracelonDoor.ProjectSumary");
    writeTypes.addType<OpeningSummary>("dravik.tracelonSD.TracelonDoor.OpeningSumary");
    std::string werror;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, outer, &werror);
    ASSERT_FALSE(bytes.isEmpty()) << werror;
    QString error;
    auto summary = castDoorObject<ProjectSummary>(readDoorBytes(bytes, &error), &error);
    ASSERT_TRUE(summary) << error.toStdString();
    ASSERT_EQ(summary->openings().size(), 1);
    EXPECT_EQ(summary->openings()[0]->name, DoorText(u"Shared"));
}

} // namespace door_project_test
} // namespace
