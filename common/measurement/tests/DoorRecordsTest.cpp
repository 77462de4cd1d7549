// Door component records: defaults, conversions of older files, deep copies
// and round trips through the door type set.
#include <gtest/gtest.h>

#include <string>

#include "Streams.h"
#include "base/Exceptions.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/DoorRecords.h"

namespace {
namespace door_records_test {

using namespace TqnSD;

namespace {

// The door type set plus a box for the record a test writes alone.
template <class T> struct DoorDefWith : ProjectDataDef {
    // The name test.Box0 has to match the one readComposed gives its own box, because a stream
    // written there is read back through this definition.
    DoorDefWith() { addType<MsrTest::Box<T>>("test.Box0"); }
};

// Writes through one definition object and reads through a second, so nothing the writing set
// remembers can help the read. A failed write or read is reported here as a non-fatal failure with
// the error text, and the result can then be null. That is why callers assert the pointer before
// they look inside.
template <class T> std::unique_ptr<T> doorRoundTrip(const T& object)
{
    DoorDefWith<T> writeTypes;
    std::string error;
    const QByteArray bytes = MsrTest::writeBoxed(writeTypes, object, &error);
    EXPECT_FALSE(bytes.isEmpty()) << error;
    DoorDefWith<T> readTypes;
    auto back = MsrTest::readBoxed<T>(readTypes, bytes, &error);
    EXPECT_TRUE(back) << error;
    return back;
}

// Writes a hand-made record under the real class name of T, boxed as test.Box0,
// and reads it back as T: this is how files of older versions look.
template <class T, int Tag>
std::unique_ptr<T> readComposed(const char* className, const MsrTest::Bag<Tag>& bag, std::string* error = nullptr)
{
    // Starts from the bare type set with the ids of ProjectDataDef, not from that definition
    // itself: className must stand for the Bag in this stream, while the reading side binds the
    // same name to T.
    Ulv::PersistentTypeDef writeTypes(ProjectDataDef::FirstId, ProjectDataDef::SecondId);
    writeTypes.addType<MsrTest::Box<MsrTest::Bag<Tag>>>("test.Box0");
    writeTypes.addType<MsrTest::Bag<Tag>>(className);
    // The records a composed record may refer to.
    const std::string composed(className);
    const char* itemName = "no.dravik.tracelonSD.TracelonDoor.ProductionItem";
    const char* listName = "no.dravik.tracelonSD.TracelonDoor.StringList";
    // When the composed record is itself an item or a list, its name already belongs to the Bag,
    // and adding the real class would give one name two types. For a bag written as
    // ProductionItem, for example, just StringList is added here.
    if (composed != itemName)
        writeTypes.addType<ProductionItem>(itemName);
    if (composed != listName)
        writeTypes.addType<StringList>(listName);
    const QByteArray bytes = MsrTest::writeBoxed(writeTypes, bag, error);
    // An empty array means the write failed. Returning before the read keeps the writer's reason
    // in error.
    if (bytes.isEmpty())
        return nullptr;
    DoorDefWith<T> readTypes;
    return MsrTest::readBoxed<T>(readTypes, bytes, error);
}

// Class names must be spelled exactly as the door type set knows them, and their prefixes differ:
// deviation, hinge and panel start with "dravik.", while placement, production, item and list
// start with "no.dravik.".
constexpr const char* kDeviation = "dravik.tracelonSD.TracelonDoor.DoorDeviation";

} // namespace

// Pins the values that later reads fall back on when a field is absent. Texts differ by record:
// those of a hinge or lock start out null, whereas the name of a production item starts out empty
// and is never null. The value -9999.0 marks a side that has not been measured.
TEST(DoorRecords, NewRecordsCarryTheDocumentedDefaults)
{
    const OpeningHinge hinge;
    EXPECT_EQ(hinge.msr, 3);
    EXPECT_EQ(hinge.qty, 0);
    EXPECT_TRUE(hinge.backset.isNull());
    const OpeningLock lock;
    EXPECT_EQ(lock.msr, 3);
    EXPECT_TRUE(lock.type4.isNull());
    const OpeningPanel panel;
    EXPECT_EQ(panel.present, 2);
    const DoorPlacement placement;
    EXPECT_EQ(placement.side, 4);
    const DoorDeviation deviation;
    EXPECT_EQ(deviation.left, -9999.0);
    EXPECT_EQ(deviation.version, 2);
    const ProductionItem item;
    EXPECT_FALSE(item.name.isNull());
    EXPECT_TRUE(item.name.isEmpty());
    EXPECT_EQ(item.cycliTypes().count(), 0);
}

// The first values are what the old file holds, the expect values what the record must show after
// reading. With writeVersion false the version column is ignored, because the field is left out of
// the file altogether.
struct DoorDeviationRow {
    const char* name;
    double left, top, right, bottom;
    bool writeVersion;
    int32_t version;
    double expectLeft, expectBottom;
    int32_t expectVersion;
};

class DeviationVersions : public ::testing::TestWithParam<DoorDeviationRow> { };

// In version 1 a deviation of -1 on all four sides meant unmeasured. Reading turns that into -9999
// and raises the version to 2, so a record that is written again cannot be converted a second
// time.
TEST_P(DeviationVersions, ConvertOnRead)
{
    const DoorDeviationRow& row = GetParam();
    MsrTest::Bag<1> bag;
    bag.value("Left", row.left).value("MinLeft", -1.0).value("Top", row.top).value("Right", row.right);
    bag.value("Bottom", row.bottom);
    // Leaving the field out differs from storing 0: an absent version counts as version 1 and gets
    // the same conversion.
    if (row.writeVersion)
        bag.value("Version", row.version);
    std::string error;
    auto d = readComposed<DoorDeviation>(kDeviation, bag, &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->left, row.expectLeft);
    EXPECT_EQ(d->bottom, row.expectBottom);
    EXPECT_EQ(d->version, row.expectVersion);
    // The smallest values are never converted; absent ones are unmeasured.
    EXPECT_EQ(d->minLeft, -1.0);
    // MinTop is not put into the bag, so this value comes from the default, while MinLeft keeps
    // its stored -1.0 even in the rows where the four sides are converted.
    EXPECT_EQ(d->minTop, -9999.0);
}

INSTANTIATE_TEST_SUITE_P(DoorRecords, DeviationVersions,
    ::testing::Values(DoorDeviationRow { "v1_all_minus_one", -1.0, -1.0, -1.0, -1.0, true, 1, -9999.0, -9999.0, 2 },
        DoorDeviationRow { "v1_within_slack", -1.0005, -0.9995, -1.0, -1.001, true, 1, -9999.0, -9999.0, 2 },
        DoorDeviationRow { "v1_three_sides_only", -1.0, -1.0, -1.0, 0.0, true, 1, -1.0, 0.0, 2 },
        DoorDeviationRow { "missing_version_is_v1", -1.0, -1.0, -1.0, -1.0, false, 0, -9999.0, -9999.0, 2 },
        DoorDeviationRow { "v2_kept_as_read", -1.0, -1.0, -1.0, -1.0, true, 2, -1.0, -1.0, 2 },
        DoorDeviationRow { "v7_kept_as_read", -1.0, -1.0, -1.0, -1.0, true, 7, -1.0, -1.0, 7 }),
    [](const ::testing::TestParamInfo<DoorDeviationRow>& row) { return std::string(row.param.name); });

// A stored record without a single field must equal a newly made one. Filling in the defaults must
// not count as an edit either, so the hinge comes back with changed still false.
TEST(DoorRecords, EmptyStoredHingeLockPanelAndPlacementReadDefaults)
{
    MsrTest::Bag<2> empty;
    auto hinge = readComposed<OpeningHinge>("dravik.tracelonSD.TracelonDoor.OpeningHinge", empty);
    ASSERT_TRUE(hinge);
    EXPECT_EQ(hinge->msr, 3);
    EXPECT_EQ(hinge->qty, 0);
    EXPECT_FALSE(hinge->changed);
    auto panel = readComposed<OpeningPanel>("dravik.tracelonSD.TracelonDoor.OpeningPanel", empty);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->present, 2);
    auto placement = readComposed<DoorPlacement>("no.dravik.tracelonSD.TracelonDoor.DoorPlacement", empty);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->side, 4);
}

TEST(DoorRecords, RoundTripKeepsEveryFieldAndNullVersusEmptyTexts)
{
    OpeningLock lock;
    lock.msr = 1;
    lock.qty = 200; // a byte above 127 must come back unchanged
    lock.backset = DoorText(u"60 mm");
    // This text is empty while type2 is left null. The stream has to tell the two apart, which is
    // why the checks below ask for isNull and isEmpty separately.
    lock.type = DoorText(u"");
    lock.type3 = DoorText(u"Mortise \u00e9");
    auto back = doorRoundTrip(lock);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->msr, 1);
    EXPECT_EQ(back->qty, 200);
    EXPECT_EQ(back->backset, DoorText(u"60 mm"));
    EXPECT_FALSE(back->type.isNull());
    EXPECT_TRUE(back->type.isEmpty());
    EXPECT_TRUE(back->type2.isNull());
    EXPECT_EQ(back->type3, DoorText(u"Mortise \u00e9"));

    DoorDeviation dev;
    dev.left = 1.5;
    dev.minBottom = -0.25;
    auto devBack = doorRoundTrip(dev);
    ASSERT_TRUE(devBack);
    EXPECT_EQ(devBack->left, 1.5);
    EXPECT_EQ(devBack->minBottom, -0.25);
    EXPECT_EQ(devBack->right, -9999.0);
    EXPECT_EQ(devBack->version, 2);

    LibDefBlankDoor blank(u"Blank 36", 914.4, 2032.0);
    auto blankBack = doorRoundTrip(blank);
    ASSERT_TRUE(blankBack);
    EXPECT_EQ(blankBack->name, DoorText(u"Blank 36"));
    // 914.4 has no exact binary form, so plain equality holds only if the double comes back
    // without losing a bit.
    EXPECT_EQ(blankBack->width, 914.4);
}

TEST(DoorRecords, ProductionRoundTripAndDeepCopy)
{
    // A new production already owns its active, passive and panel items, so they can be filled
    // without being created first.
    OpeningProduction production;
    production.active()->name = DoorText(u"Leaf");
    production.active()->machineConfig = DoorText(u"Router A");
    production.active()->cycliTypes().append(u"Drill");
    production.active()->cycliTypes().append(u"Pocket");
    production.active()->cycliNames().append(u"Hinge cup");
    auto back = doorRoundTrip(production);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->active() && back->passive() && back->panel());
    EXPECT_EQ(back->active()->name, DoorText(u"Leaf"));
    ASSERT_EQ(back->active()->cycliTypes().count(), 2);
    EXPECT_EQ(std::u16string(back->active()->cycliTypes().at(1)), u"Pocket");
    // Lists nobody filled must come back as empty lists that can be counted, not as null.
    EXPECT_EQ(back->passive()->cycliNames().count(), 0);

    // Compares addresses on three levels, the item, its text and a list entry, since a copy that
    // is deep at the top could still share storage further down. The last check shows that the
    // contents came along.
    OpeningProduction copy(*back);
    ASSERT_NE(copy.active(), back->active());
    EXPECT_NE(copy.active()->name.get(), back->active()->name.get()); // never shared storage
    EXPECT_NE(copy.active()->cycliTypes().at(0), back->active()->cycliTypes().at(0));
    EXPECT_EQ(std::u16string(copy.active()->cycliTypes().at(0)), u"Drill");
}

TEST(DoorRecords, ProductionItemWithoutListsReadsEmptyListsNeverNull)
{
    MsrTest::Bag<3> bag;
    bag.value("Name", std::u16string(u"Panel"));
    auto item = readComposed<ProductionItem>("no.dravik.tracelonSD.TracelonDoor.ProductionItem", bag);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->cycliTypes().count(), 0);
    EXPECT_EQ(item->cycliNames().count(), 0);
    EXPECT_FALSE(item->machineConfig.isNull()); // an absent text reads as empty
    EXPECT_EQ(item->name, DoorText(u"Panel"));
}

TEST(DoorRecords, OldMachineNameGoesToNamedItemsOnlyAndIsNotWrittenAgain)
{
    ProductionItem named;
    named.name = DoorText(u"Leaf");
    ProductionItem unnamed;
    MsrTest::Bag<4> bag;
    // Active and Passive point to real items, which readComposed can write because it registers
    // ProductionItem beside the composed production. Panel is left out, so the reader has to
    // supply that item itself.
    bag.ref("Active", &named).ref("Passive", &unnamed).value("MchName", std::u16string(u"Saw 2"));
    std::string error;
    auto production
        = readComposed<OpeningProduction>("no.dravik.tracelonSD.TracelonDoor.OpeningProduction", bag, &error);
    ASSERT_TRUE(production) << error;
    // Reading only parks the old name on the production. The items do not get it until
    // handDownMachineName is called.
    EXPECT_EQ(production->machineName(), DoorText(u"Saw 2"));
    ASSERT_TRUE(production->panel()); // absent item: a new default one
    // Copied before the hand-down: the copy has an empty machine name, not a null one, so the name
    // can only be handed on from the object that was read.
    const OpeningProduction copy(*production);
    EXPECT_FALSE(copy.machineName().isNull());
    EXPECT_TRUE(copy.machineName().isEmpty());
    // Passes the parked name to items that have a name of their own and then clears it. Here
    // "Leaf" gets "Saw 2", while the unnamed passive item and the default panel keep an empty
    // machineConfig.
    production->handDownMachineName();
    EXPECT_EQ(production->active()->machineConfig, DoorText(u"Saw 2"));
    EXPECT_TRUE(production->passive()->machineConfig.isEmpty());
    EXPECT_TRUE(production->panel()->machineConfig.isEmpty());
    EXPECT_TRUE(production->machineName().isEmpty());

    auto again = doorRoundTrip(*production);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->machineName().isEmpty());
}

TEST(DoorRecords, OneItemNamedTwiceByADamagedFileIsRefused)
{
    ProductionItem shared;
    shared.name = DoorText(u"Twice");
    MsrTest::Bag<5> bag;
    // The same item address is given three times, and reading resolves it to one object. Each slot
    // of a production owns its item, so accepting this would leave one item with three owners; the
    // whole read fails instead.
    bag.ref("Active", &shared).ref("Passive", &shared).ref("Panel", &shared);
    std::string error;
    auto production
        = readComposed<OpeningProduction>("no.dravik.tracelonSD.TracelonDoor.OpeningProduction", bag, &error);
    EXPECT_FALSE(production);
    EXPECT_NE(error.find("another owner"), std::string::npos) << error;
}

TEST(DoorRecords, ArrayOfUnregisteredClassIsRefused)
{
    // A set that knows the summary but not its line class.
    Ulv::PersistentTypeDef set(ProjectDataDef::FirstId, ProjectDataDef::SecondId);
    set.addType<ProjectSummary>("dravik.tracelonSD.TracelonDoor.ProjectSumary");
    // No line is added to the summary here, yet the write is already refused. The result is an
    // empty array and a reason, not a stream that lacks its lines.
    ProjectSummary summary;
    std::string error;
    const QByteArray bytes = MsrTest::writeMain(set, summary, &error);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_NE(error.find("Cant write array of Persistable"), std::string::npos) << error;
}

TEST(DoorRecords, OneListGivenToTwoItemsByADamagedFileIsRefused)
{
    // The type set is built by hand because readComposed can replace just one class by a Bag, and
    // here both the production and its items are composed.
    Ulv::PersistentTypeDef writeTypes(ProjectDataDef::FirstId, ProjectDataDef::SecondId);
    writeTypes.addType<MsrTest::Box<MsrTest::Bag<20>>>("test.Box0");
    writeTypes.addType<MsrTest::Bag<20>>("no.dravik.tracelonSD.TracelonDoor.OpeningProduction");
    writeTypes.addType<MsrTest::Bag<21>>("no.dravik.tracelonSD.TracelonDoor.ProductionItem");
    writeTypes.addType<StringList>("no.dravik.tracelonSD.TracelonDoor.StringList");
    StringList list;
    list.append(u"Drill");
    MsrTest::Bag<21> first;
    // The list is named three times, twice by the first item and once by the second, and the
    // second item itself serves two slots. Whichever clash the reader meets first, it has to end
    // the read.
    first.ref("CycliTypes", &list).ref("CycliNames", &list);
    MsrTest::Bag<21> second;
    second.ref("CycliNames", &list);
    MsrTest::Bag<20> production;
    production.ref("Active", &first).ref("Passive", &second).ref("Panel", &second);
    std::string error;
    const QByteArray bytes = MsrTest::writeBoxed(writeTypes, production, &error);
    // Writing such a stream succeeds; ownership is checked when the real records are read.
    ASSERT_FALSE(bytes.isEmpty()) << error;
    DoorDefWith<OpeningProduction> readTypes;
    auto back = MsrTest::readBoxed<OpeningProduction>(readTypes, bytes, &error);
    EXPECT_FALSE(back);
    EXPECT_NE(error.find("another owner"), std::string::npos) << error;
}

TEST(DoorRecords, AStringListCopiesItsTextsAndKeepsNullAndEmptyApart)
{
    StringList list;
    std::u16string drill = u"Drill";
    list.append(drill.c_str());
    list.append(nullptr);
    list.append(u"");
    drill[0] = u'X'; // the list holds its own copy
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(std::u16string(list.at(0)), u"Drill");
    EXPECT_EQ(list.at(1), nullptr);
    ASSERT_NE(list.at(2), nullptr);
    EXPECT_EQ(std::u16string(list.at(2)), u"");
    // Valid positions run from 0 to count() - 1, so with three entries 3 is the first one refused.
    // The index is signed, hence the check below zero as well.
    EXPECT_THROW((void)list.at(3), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW((void)list.at(-1), Ulv::IndexOutOfBoundsException);

    const StringList copy(list);
    EXPECT_NE(copy.at(0), list.at(0));
    // The source is emptied after the copy was made, so the texts read from the copy below cannot
    // come from the source's storage.
    list.clear();
    EXPECT_EQ(list.count(), 0);
    ASSERT_EQ(copy.count(), 3);
    EXPECT_EQ(std::u16string(copy.at(0)), u"Drill");

    const auto back = doorRoundTrip(copy);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->count(), 3);
    EXPECT_EQ(std::u16string(back->at(0)), u"Drill");
    EXPECT_EQ(back->at(1), nullptr);
    ASSERT_NE(back->at(2), nullptr);
    EXPECT_EQ(std::u16string(back->at(2)), u"");
}

} // namespace door_records_test
} // namespace
