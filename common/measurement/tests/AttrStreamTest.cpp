// Attribute lists and definition lists read from streams that older software
// or damage produced.
#include <gtest/gtest.h>

#include <string>

#include "Streams.h"
#include "measurement/MsrAttrCustom.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataDef.h"

namespace {
namespace attr_stream_test {

using namespace TqnSD;
using MsrTest::Bag;

namespace {

// Remarks stands in the middle, at index 1, so an upgrade that moves it to the end also shifts Job
// and Site. The changed mark is lowered last, since the calls before it edit the list.
MsrAttrDefList oldDefinitions(bool lockedList)
{
    MsrAttrDefList defs;
    defs.append(MsrAttrDefString(u"Customer", false));
    defs.append(MsrAttrDefString(u"Remarks", true));
    defs.append(MsrAttrDefInteger(u"Job", false));
    defs.append(MsrAttrDefString(u"Site", false));
    defs.setVersion(u"1.0");
    defs.setLocked(lockedList);
    defs.setChanged(false);
    return defs;
}

} // namespace

// The upgrade turns the text field Remarks into a remark at the end of the list. Old positions 0,
// 1, 2, 3 become 0, 3, 1, 2, and the values must follow their fields.
TEST(AttrUpgrade, RemarksOfAVersion10ListBecomeARemarkField)
{
    MsrAttrList list(oldDefinitions(true));
    list.set(1, u"call before delivery");
    list.set(3, u"Oslo");
    list.setChanged(false);
    std::string error;
    auto back = MsrTest::roundTrip(list, &error); // the list is the main object's field: no upgrade
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(std::u16string(back->definitions().version()), u"1.0");

    MsrTest::DataDefWith<> types;
    // Here the list itself is the main object of the stream, and this is the case in which reading
    // upgrades it.
    const QByteArray bytes = MsrTest::writeMain(types, list, &error);
    MsrTest::DataDefWith<> readTypes;
    auto upgraded = MsrTest::readAs<MsrAttrList>(readTypes, bytes, &error);
    ASSERT_TRUE(upgraded) << error;
    const MsrAttrDefList& defs = upgraded->definitions();
    EXPECT_EQ(std::u16string(defs.version()), u"1.1");
    ASSERT_EQ(defs.count(), 4);
    EXPECT_EQ(defs[3].typeId(), MsrAttrDef::Remark);
    EXPECT_EQ(std::u16string(defs[3].name()), u"Remarks");
    EXPECT_TRUE(defs[3].isImmutable());
    EXPECT_EQ(std::u16string(upgraded->getString(3)), u"call before delivery");
    EXPECT_TRUE(upgraded->isSet(3));
    // Site was set at index 3 and is found at 2, because Remarks left the place before it.
    EXPECT_EQ(std::u16string(upgraded->getString(2)), u"Oslo");
    // Text and remark fields share one numbering for their values, with Customer at 0, Site at 1
    // and Remarks at 2. Job, an integer, does not take a number from it, which is why arrayIdx
    // differs from the position in the list.
    EXPECT_EQ(defs[2].arrayIdx(), 1);
    EXPECT_EQ(defs[3].arrayIdx(), 2);
    EXPECT_TRUE(defs.isLocked());
    // An upgrade during reading does not count as an edit, so neither the definitions nor the
    // values ask to be saved.
    EXPECT_FALSE(defs.isChanged());
    EXPECT_FALSE(upgraded->isChanged());
}

TEST(AttrUpgrade, BareDefinitionListWithoutVersion)
{
    // Written by a stand-in that stores no "Version" at all.
    Ulv::PersistentTypeDef writeTypes(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
    // The bag is registered under the stored name of the real class, so the reader takes its
    // record for a definition list holding exactly the fields the test put in. The second template
    // argument is true for the bags that serve as the main object.
    writeTypes.addType<Bag<7, true>>("dravik.tracelon8.MsrAttrDefList");
    writeTypes.addAbstractType<MsrAttrDef>("dravik.tracelon8.MsrAttrDef");
    writeTypes.addType<MsrAttrDefString>("dravik.tracelon8.MsrAttrDefString");
    const MsrAttrDefString remarks(u"Remarks", false);
    const MsrAttrDefString other(u"Other", false);
    Bag<7, true> list;
    list.objects<MsrAttrDef>("AttrLst", { &remarks, &other });
    std::string error;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, list, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    MsrTest::DataDefWith<> readTypes;
    auto defs = MsrTest::readAs<MsrAttrDefList>(readTypes, bytes, &error);
    ASSERT_TRUE(defs) << error;
    // A missing version is treated like an old one and comes out as 1.1.
    EXPECT_EQ(std::u16string(defs->version()), u"1.1");
    ASSERT_EQ(defs->count(), 2);
    // Remarks was written first and now stands behind Other.
    EXPECT_EQ(defs->get(1).typeId(), MsrAttrDef::Remark);
    // The flags are members of the text definition, so this cast holds as long as a remark is
    // derived from it.
    const auto& r = static_cast<const MsrAttrDefString&>(defs->get(1));
    EXPECT_TRUE(r.emptyOk);
    EXPECT_TRUE(r.multipleLine);
    EXPECT_FALSE(defs->isChanged());
}

TEST(AttrDamage, ValuesThatDoNotMatchTheDefinitionsFailTheRead)
{
    // One definition, but two integer values.
    Ulv::PersistentTypeDef writeTypes(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
    writeTypes.addType<Bag<8, true>>("dravik.tracelon8.MsrAttrList");
    writeTypes.addType<MsrAttrDefList>("dravik.tracelon8.MsrAttrDefList");
    writeTypes.addAbstractType<MsrAttrDef>("dravik.tracelon8.MsrAttrDef");
    writeTypes.addType<MsrAttrDefInteger>("dravik.tracelon8.MsrAttrDefInteger");
    MsrAttrDefList defs;
    // The definition list is a real one and correctly written, so the refusal comes from the
    // hand-made record around it.
    defs.append(MsrAttrDefInteger(u"Job", false));
    Bag<8, true> list;
    list.ref("AttrDefLst", &defs);
    std::string error;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, list, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    // No "IsSetLst" though one definition exists.
    MsrTest::DataDefWith<> readTypes;
    EXPECT_FALSE(MsrTest::readAs<MsrAttrList>(readTypes, bytes, &error));
    // readAs gives null and reports the exception as its type name followed by the message.
    // Comparing the whole text fixes both.
    EXPECT_EQ(error, "StreamCorruptedException: MsrAttrList: values do not match the definitions");
}

TEST(AttrDamage, CyclicCustomValueFailsTheRead)
{
    Ulv::PersistentTypeDef writeTypes(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
    writeTypes.addType<Bag<9>>("dravik.tracelon8.MsrAttrCustom");
    writeTypes.addType<MsrTest::Box<Bag<9>>>("test.Box0");
    Bag<9> node;
    node.value("Name", std::u16string(u"loop"));
    // The node names itself as its child, the shortest possible cycle.
    node.objects<Bag<9>>("ElemLst", { &node });
    MsrTest::Box<Bag<9>> box(&node);
    std::string error;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, box, &error);
    // node is a local, so the box has to give the pointer back before it is destroyed.
    box.take();
    ASSERT_FALSE(bytes.isEmpty()) << error;

    // Read inside an attribute list: the list refuses the graph before anything
    // could walk the cycle.
    Ulv::PersistentTypeDef listWriteTypes(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
    listWriteTypes.addType<Bag<10, true>>("dravik.tracelon8.MsrAttrList");
    listWriteTypes.addType<MsrAttrDefList>("dravik.tracelon8.MsrAttrDefList");
    listWriteTypes.addAbstractType<MsrAttrDef>("dravik.tracelon8.MsrAttrDef");
    listWriteTypes.addType<MsrAttrDefCustom>("dravik.tracelon8.MsrAttrDefCustom");
    listWriteTypes.addType<Bag<9>>("dravik.tracelon8.MsrAttrCustom");
    MsrAttrDefList defs;
    defs.append(MsrAttrDefCustom(u"C", false));
    Bag<10, true> list;
    list.ref("AttrDefLst", &defs);
    // One definition, one custom value and one flag agree in number, which leaves the cycle as the
    // reason for the refusal.
    list.objects<Bag<9>>("CustLst", { &node });
    list.bools("IsSetLst", { 1 });
    const QByteArray listBytes = MsrTest::writeMain(listWriteTypes, list, &error);
    ASSERT_FALSE(listBytes.isEmpty()) << error;
    MsrTest::DataDefWith<> readTypes;
    EXPECT_FALSE(MsrTest::readAs<MsrAttrList>(readTypes, listBytes, &error));
    EXPECT_EQ(error, "StreamCorruptedException: MsrAttrList: custom value shared or cyclic");
}

// Naming one attribute object twice would give it two owners within the node. The reader reports
// that with the same message as a cycle.
TEST(AttrDamage, CustomAttributeNamedTwiceFailsTheRead)
{
    Ulv::PersistentTypeDef writeTypes(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
    writeTypes.addType<Bag<12, true>>("dravik.tracelon8.MsrAttrList");
    writeTypes.addType<MsrAttrDefList>("dravik.tracelon8.MsrAttrDefList");
    writeTypes.addAbstractType<MsrAttrDef>("dravik.tracelon8.MsrAttrDef");
    writeTypes.addType<MsrAttrDefCustom>("dravik.tracelon8.MsrAttrDefCustom");
    writeTypes.addType<Bag<13>>("dravik.tracelon8.MsrAttrCustom");
    writeTypes.addType<MsrAttrCustomAttr>("dravik.tracelon8.MsrAttrCustomAttr");
    const MsrAttrCustomAttr attr(u"w", u"1");
    Bag<13> node;
    node.objects<MsrAttrCustomAttr>("AttrLst", { &attr, &attr });
    MsrAttrDefList defs;
    defs.append(MsrAttrDefCustom(u"C", false));
    Bag<12, true> list;
    list.ref("AttrDefLst", &defs);
    list.objects<Bag<13>>("CustLst", { &node });
    list.bools("IsSetLst", { 1 });
    std::string error;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, list, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    MsrTest::DataDefWith<> readTypes;
    EXPECT_FALSE(MsrTest::readAs<MsrAttrList>(readTypes, bytes, &error));
    EXPECT_EQ(error, "StreamCorruptedException: MsrAttrList: custom value shared or cyclic");
    // The same stream with the attribute named once reads.
    node.objectArrays.clear();
    node.objects<MsrAttrCustomAttr>("AttrLst", { &attr });
    MsrTest::DataDefWith<> readTypes2;
    // The list refers to the node by address, so writing it again picks up the corrected
    // attributes without rebuilding the list.
    const QByteArray good = MsrTest::writeMain(writeTypes, list, &error);
    auto read = MsrTest::readAs<MsrAttrList>(readTypes2, good, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->getCustom(0)->attributeCount(), 1);
}

TEST(AttrDamage, DeepCustomValueFailsTheReadAndIsFreedOnce)
{
    // A chain of nodes far deeper than a custom value may be, plus one node
    // that two parents name.
    // Every record of one class declares the same fields.
    std::vector<Bag<15>> chain(300);
    Bag<15> shared;
    shared.value("Name", std::u16string(u"twice")).objects<Bag<15>>("ElemLst", {});
    // Node 0 names node 1 and twice the shared node, nodes 1 to 298 name their successor, and node
    // 299 ends the chain with an empty list. The addresses stay valid because the vector got all
    // its 300 nodes at once and does not grow afterwards.
    for (size_t i = 0; i < chain.size(); ++i) {
        chain[i].value("Name", std::u16string(u"n"));
        if (i == 0)
            chain[i].objects<Bag<15>>("ElemLst", { &chain[1], &shared, &shared });
        else if (i + 1 < chain.size())
            chain[i].objects<Bag<15>>("ElemLst", { &chain[i + 1] });
        else
            chain[i].objects<Bag<15>>("ElemLst", {});
    }

    Ulv::PersistentTypeDef writeTypes(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
    writeTypes.addType<Bag<16, true>>("dravik.tracelon8.MsrAttrList");
    writeTypes.addType<MsrAttrDefList>("dravik.tracelon8.MsrAttrDefList");
    writeTypes.addAbstractType<MsrAttrDef>("dravik.tracelon8.MsrAttrDef");
    writeTypes.addType<MsrAttrDefCustom>("dravik.tracelon8.MsrAttrDefCustom");
    writeTypes.addType<Bag<15>>("dravik.tracelon8.MsrAttrCustom");
    MsrAttrDefList defs;
    defs.append(MsrAttrDefCustom(u"C", false));
    Bag<16, true> list;
    list.ref("AttrDefLst", &defs);
    list.objects<Bag<15>>("CustLst", { &chain[0] });
    list.bools("IsSetLst", { 1 });
    std::string error;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, list, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    MsrTest::DataDefWith<> readTypes;
    EXPECT_FALSE(MsrTest::readAs<MsrAttrList>(readTypes, bytes, &error));
    // The depth and the shared node are each a reason to refuse, so the check asks for the class
    // name and leaves open which one is met first.
    EXPECT_NE(error.find("MsrAttrList"), std::string::npos) << error;
}

namespace {

// Reads two attribute lists, each owned.
class TwoAttrLists : public Ulv::MainPersistable {
public:
    explicit TwoAttrLists(Ulv::PersistentReader& r)
        : a(r.readOwnedObject<MsrAttrList>("A", nullptr))
        , b(r.readOwnedObject<MsrAttrList>("B", nullptr))
    {
    }
    // Both lists are deleted without comparing the pointers, so the reader must not hand out the
    // same list for A and B.
    ~TwoAttrLists() override
    {
        delete a;
        delete b;
    }
    // A copy would hold the same two pointers and delete the lists a second time.
    TwoAttrLists(const TwoAttrLists&) = delete;
    TwoAttrLists& operator=(const TwoAttrLists&) = delete;
    // The writing side stays empty because this class is used for reading. The streams come from a
    // bag registered under the same type name.
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    MsrAttrList* a;
    MsrAttrList* b;
};

// Extends the ordinary type table by the one test class, so the lists inside are read by the real
// classes.
struct TwoListTypes : MsrTest::DataDefWith<> {
    TwoListTypes() { addType<TwoAttrLists>("test.TwoAttrLists"); }
};

} // namespace

// Sharing is tried at two levels, first a single definition inside two lists and then a whole
// definition list. The last part removes the sharing and shows that the same layout then reads.
TEST(AttrDamage, DefinitionsOwnedTwiceFailTheRead)
{
    // Two attribute lists whose definition lists share one definition, and two
    // attribute lists that share one definition list: either would be deleted twice.
    Ulv::PersistentTypeDef writeTypes(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
    writeTypes.addType<Bag<50, true>>("test.TwoAttrLists");
    writeTypes.addType<Bag<51>>("dravik.tracelon8.MsrAttrList");
    writeTypes.addType<Bag<52>>("dravik.tracelon8.MsrAttrDefList");
    writeTypes.addAbstractType<MsrAttrDef>("dravik.tracelon8.MsrAttrDef");
    writeTypes.addType<MsrAttrDefDouble>("dravik.tracelon8.MsrAttrDefDouble");
    const MsrAttrDefDouble shared(u"Thickness", false);
    const MsrAttrDefDouble other(u"Width", false);
    Bag<52> defs1, defs2;
    defs1.value("Version", std::u16string(u"1.1")).objects<MsrAttrDef>("AttrLst", { &shared });
    defs2.value("Version", std::u16string(u"1.1")).objects<MsrAttrDef>("AttrLst", { &other, &shared });
    Bag<51> list1, list2;
    // Flags and values match the number of definitions, one for the first list and two for the
    // second. A mismatch would make the read fail for another reason than the double owner.
    list1.ref("AttrDefLst", &defs1).bools("IsSetLst", { 0 }).doubles("DblLst", { 0.0 });
    list2.ref("AttrDefLst", &defs2).bools("IsSetLst", { 0, 0 }).doubles("DblLst", { 0.0, 0.0 });
    Bag<50, true> two;
    two.ref("A", &list1).ref("B", &list2);
    std::string error;
    QByteArray bytes = MsrTest::writeMain(writeTypes, two, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    TwoListTypes r1;
    EXPECT_FALSE(MsrTest::readMain(r1, bytes, &error));
    // This message names the class of the list that holds the shared definition. The one for a
    // shared list further down names the field, so the two refusals can be told apart.
    EXPECT_NE(error.find("\"MsrAttrDefList\" has another owner"), std::string::npos) << error;

    Bag<51> list3;
    // This list points to the same definitions as list1, while the attribute lists themselves are
    // two separate objects.
    list3.ref("AttrDefLst", &defs1).bools("IsSetLst", { 0 }).doubles("DblLst", { 0.0 });
    Bag<50, true> sharedList;
    sharedList.ref("A", &list1).ref("B", &list3);
    bytes = MsrTest::writeMain(writeTypes, sharedList, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    TwoListTypes r2;
    EXPECT_FALSE(MsrTest::readMain(r2, bytes, &error));
    EXPECT_NE(error.find("\"AttrDefLst\" has another owner"), std::string::npos) << error;

    // Each list with definitions of its own reads.
    defs2.objectArrays.clear();
    defs2.objects<MsrAttrDef>("AttrLst", { &other });
    // The second definition list shrank from two entries to one, so its flags and values must
    // shrink as well or the read would refuse them as not matching. The main bag still refers to
    // the same objects and needs no change.
    list2.boolArrays.clear();
    list2.doubleArrays.clear();
    list2.bools("IsSetLst", { 0 }).doubles("DblLst", { 0.0 });
    bytes = MsrTest::writeMain(writeTypes, two, &error);
    TwoListTypes r3;
    auto good = MsrTest::readMain(r3, bytes, &error);
    ASSERT_TRUE(good) << error;
    // The cast to a reference throws if the main object has another type, so a wrong result fails
    // the test instead of being read as two lists.
    EXPECT_EQ(dynamic_cast<const TwoAttrLists&>(*good).b->definitions().count(), 1);
}

} // namespace attr_stream_test
} // namespace
