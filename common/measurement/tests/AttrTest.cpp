/*
 * Exercises attribute definitions, the lists that hold them and the value lists built over those,
 * through comparing, editing, streaming and storing in files. Many tests start from the same four
 * definitions with the change flag cleared, because that flag takes part in comparisons and would
 * make equal content differ. Values live in one array per storage kind, and a definition's array
 * index picks its slot there, so edits that shift definitions have to shift these indexes too. A
 * refusal shows either as a false return or as an exception whose text names the throwing
 * function, which a small helper turns into a string to compare.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <QString>

#include "Streams.h"
#include "base/Exceptions.h"
#include "measurement/MsrAttrCustom.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtLinkList.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrPointList.h"
#include "measurement/MsrProject.h"
#include "testsupport/TestSupport.h"

namespace {
namespace attr_test {

using namespace TqnSD;

namespace {

// Returns the text of the std::exception that f throws, so that a test can compare it in one
// expectation. A call that throws nothing gives "no exception", which equals none of the expected
// texts; anything not derived from std::exception passes through to the caller.
std::string what(const std::function<void()>& f)
{
    try {
        f();
    }
    catch (const std::exception& e) {
        return e.what();
    }
    return "no exception";
}

// Integer, String, Remark, Double in this order.
MsrAttrDefList fourDefinitions()
{
    // String and Remark share one value array, so the array indexes come out as 0, 0, 1, 0: Notes
    // takes the slot after Customer.
    MsrAttrDefList defs;
    defs.append(MsrAttrDefInteger(u"Job", false));
    defs.append(MsrAttrDefString(u"Customer", false));
    defs.append(MsrAttrDefRemark(u"Notes", false));
    defs.append(MsrAttrDefDouble(u"Thickness", false));
    // append() raises the change flag. It is cleared here so that the list compares equal to a
    // copy read back, which comes with the flag clear.
    defs.setChanged(false);
    return defs;
}

// Stores object through one static function and loads it back through the other, using a file in a
// temporary folder. The result is null when the file can't be opened for writing, when storing
// fails or when loading gives nothing; the caller owns it otherwise.
template <class T>
std::unique_ptr<T> viaFile(
    const T& object, const char* name, bool (*store)(const T&, FILE*), T* (*load)(FILE*, std::string*))
{
    TqnTest::TempDir dir;
    const auto path = dir.file(name);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || !store(object, f))
        return nullptr;
    // Closed before the file is opened again, so that bytes still buffered by stdio are on file
    // when load reads them.
    std::fclose(f);
    f = std::fopen(path.c_str(), "rb");
    std::string error;
    std::unique_ptr<T> back(load(f, &error));
    // Reports the load error but does not stop, so the file is still closed and a null result
    // still reaches the caller, which has to assert on it.
    EXPECT_TRUE(back) << error;
    std::fclose(f);
    return back;
}

} // namespace

// ---- definitions

TEST(MsrAttrDef, EmptyNameIsRefused)
{
    EXPECT_EQ(what([] { MsrAttrDefString(u"", true); }), "MsrAttrDef::MsrAttrDef");
    // Null counts as an empty name and ends in the same exception.
    EXPECT_EQ(what([] { MsrAttrDefInteger(nullptr, true); }), "MsrAttrDef::MsrAttrDef");
}

TEST(MsrAttrDef, AddItem)
{
    MsrAttrDefString s(u"Colour", false);
    // While emptyOk is false, empty text and null are both refused, and neither adds to the count.
    // The second "Red" is refused as a duplicate, so one item remains.
    EXPECT_FALSE(s.addItem(u""));
    EXPECT_FALSE(s.addItem(nullptr));
    EXPECT_TRUE(s.addItem(u"Red"));
    EXPECT_FALSE(s.addItem(u"Red"));
    EXPECT_EQ(s.itemCount(), 1);
    // The flag is looked at on each call: the empty text refused above is now taken.
    s.emptyOk = true;
    EXPECT_TRUE(s.addItem(u""));
    // A remark is free text: it takes no items and is created with empty and multi-line text
    // allowed.
    MsrAttrDefRemark r(u"Notes", false);
    EXPECT_FALSE(r.addItem(u"x"));
    EXPECT_TRUE(r.emptyOk);
    EXPECT_TRUE(r.multipleLine);
}

// expected is the result of a.compare(b). The test also swaps the sides and wants the negated
// value, so one row covers both directions.
struct DefCompareRow {
    const char* label;
    std::vector<int32_t> a;
    std::vector<int32_t> b;
    int expected;
};

class IntegerDefCompare : public ::testing::TestWithParam<DefCompareRow> { };

TEST_P(IntegerDefCompare, ItemsDecide)
{
    MsrAttrDefInteger a(u"N", true);
    MsrAttrDefInteger b(u"N", true);
    for (int32_t v : GetParam().a)
        a.items().add(v);
    for (int32_t v : GetParam().b)
        b.items().add(v);
    // Name and immutable flag are the same on both sides, which leaves the items to decide.
    EXPECT_EQ(a.compare(b), GetParam().expected);
    EXPECT_EQ(b.compare(a), -GetParam().expected);
}

// The number of items counts before their values: { 1 } against { 0, 0 } gives -1 although 1 is
// greater than 0. With equal numbers the differing item decides, so 3 against 2 gives 1.
INSTANTIATE_TEST_SUITE_P(Rows, IntegerDefCompare,
    ::testing::Values(DefCompareRow { "equal", { 1, 3 }, { 1, 3 }, 0 },
        DefCompareRow { "greaterItem", { 1, 3 }, { 1, 2 }, 1 }, DefCompareRow { "fewerFirst", { 1 }, { 0, 0 }, -1 }),
    [](const auto& row) { return std::string(row.param.label); });

TEST(MsrAttrDef, CompareOrdersByKindThenNameAndIgnoresVisibleAndIndex)
{
    const MsrAttrDefInteger i(u"B", true);
    const MsrAttrDefDouble d(u"A", true);
    // The integer comes first although its name "B" sorts after "A", so the kind has to be
    // compared before the name.
    EXPECT_EQ(i.compare(d), -1);
    EXPECT_EQ(d.compare(i), 1);
    MsrAttrDefString s1(u"A", false);
    MsrAttrDefString s2(u"A", false, false);
    s2.setArrayIdx(5);
    EXPECT_EQ(s1.compare(s2), 0);
    MsrAttrDefString s3(u"A", true);
    EXPECT_EQ(s1.compare(s3), -1); // immutable false first
    // For custom definitions the immutable flag makes no difference, unlike for the strings above.
    EXPECT_EQ(MsrAttrDefCustom(u"A", true).compare(MsrAttrDefCustom(u"A", false)), 0);
}

TEST(MsrAttrDefList, AppendAndRemoveKeepArrayIndexes)
{
    MsrAttrDefList defs = fourDefinitions();
    defs.append(MsrAttrDefString(u"Site", false));
    EXPECT_EQ(defs[1].arrayIdx(), 0);
    EXPECT_EQ(defs[2].arrayIdx(), 1); // remarks share the string values
    EXPECT_EQ(defs[4].arrayIdx(), 2);
    // Asking for remarks counts the plain strings as well, because the count is that of the shared
    // array: Customer, Notes and Site.
    EXPECT_EQ(defs.countOfKind(MsrAttrDef::Remark), 3);
    // Removing Customer frees string slot 0, so the later users of that array move down: Notes
    // from 1 to 0, Site from 2 to 1. An index left as it was would pick another definition's
    // value.
    ASSERT_TRUE(defs.remove(1));
    EXPECT_EQ(defs[1].arrayIdx(), 0);
    EXPECT_EQ(defs[3].arrayIdx(), 1);
    EXPECT_EQ(defs[0].arrayIdx(), 0); // other kinds untouched
    EXPECT_EQ(defs[2].arrayIdx(), 0);
    EXPECT_TRUE(defs.isChanged());
    defs.setLocked(true);
    // A locked list refuses by returning false and keeps its entries; it does not throw.
    EXPECT_FALSE(defs.remove(0));
    EXPECT_EQ(defs.count(), 4);
    // Once unlocked, the list gets as far as looking up the entry, and index 9 among four entries
    // throws from the array.
    EXPECT_EQ(what([&] { defs.setLocked(false), defs.remove(9); }), "PArray<T>::get");
}

TEST(MsrAttrDefList, CompareIgnoresVisibleAndIndexButNotFlags)
{
    MsrAttrDefList a = fourDefinitions();
    MsrAttrDefList b = fourDefinitions();
    EXPECT_EQ(a.compare(b), 0);
    b[0].setVisible(false);
    b[0].setArrayIdx(7);
    EXPECT_EQ(a.compare(b), 0);
    // The lock belongs to the list, not to an entry, and does count: unlocked sorts before locked.
    b.setLocked(true);
    EXPECT_EQ(a.compare(b), -1);
}

TEST(MsrAttrDefList, ChangeFlagThenLockedFlagDecideLast)
{
    // The change flag is not stored: a list just edited differs from the copy read back
    // from its stream until its holder clears the flag.
    MsrAttrDefList defs = fourDefinitions();
    defs.append(MsrAttrDefString(u"Site", false));
    ASSERT_TRUE(defs.isChanged());
    std::string error;
    auto back = MsrTest::roundTrip(defs, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_FALSE(back->isChanged());
    // The content is equal, so the flag decides, and a clear flag sorts before a raised one.
    EXPECT_EQ(back->compare(defs), -1);
    EXPECT_EQ(defs.compare(*back), 1);
    // Value lists compare their definitions too, so the flag shows through even though no value
    // was set on either side.
    MsrAttrList values(defs);
    MsrAttrList savedValues(*back);
    EXPECT_EQ(savedValues.compare(values), -1);
    // The change flag decides before the locked flag.
    back->setLocked(true);
    EXPECT_EQ(back->compare(defs), -1);
    defs.setChanged(false);
    // Both change flags are clear now, so the lock is what is left to decide, and the locked copy
    // is the greater one.
    EXPECT_EQ(back->compare(defs), 1);
    back->setLocked(false);
    EXPECT_EQ(back->compare(defs), 0);
    EXPECT_EQ(MsrAttrList(*back).compare(MsrAttrList(defs)), 0);
}

// A project offered an edited list equal in content to the one it holds takes it, and is
// changed; the same list once cleared changes nothing.
TEST(MsrAttrDefList, ProjectTakesAnEditedListOfEqualContent)
{
    MsrDataProject project(u"Job", u"SN", 1);
    MsrAttrList edited(fourDefinitions());
    project.setAttrList(edited);
    project.clearChanged();
    // An editor touched the definitions and left their content as it was.
    edited.definitions().setChanged(true);
    project.setAttrList(edited);
    EXPECT_TRUE(project.isChanged());
    project.clearChanged();
    // clearChanged() also reaches the definitions of the list the project holds. Without that, the
    // cleared list offered next would differ from the held one by its flag and count as a change.
    EXPECT_FALSE(project.attrList()->definitions().isChanged());
    edited.definitions().setChanged(false);
    project.setAttrList(edited);
    EXPECT_FALSE(project.isChanged());
}

TEST(MsrAttrDefList, RoundTripKeepsKindsAndRanges)
{
    MsrAttrDefList defs = fourDefinitions();
    // Indexing gives the base type. The cast holds because entry 3 of fourDefinitions() is the
    // Double, so these casts depend on the order in that function.
    auto& d = static_cast<MsrAttrDefDouble&>(defs[3]);
    d.hasMin = true;
    d.minVal = -1.5;
    d.hasMax = true;
    d.maxVal = 99.25;
    d.decimals = 2;
    d.items().add(2.5);
    static_cast<MsrAttrDefString&>(defs[1]).addItem(u"Mr X");
    static_cast<MsrAttrDefInteger&>(defs[0]).items().add(42);
    std::string error;
    auto back = MsrTest::roundTrip(defs, &error);
    ASSERT_TRUE(back) << error;
    // The result is 0 although defs was edited after its flag was cleared: changes made directly
    // on an entry don't raise the flag of the list.
    EXPECT_EQ(back->compare(defs), 0);
    // The kind itself must survive the stream, as a remark and a string differ in their rules
    // though they share the value array.
    EXPECT_EQ((*back)[2].typeId(), MsrAttrDef::Remark);
    const auto& bd = static_cast<const MsrAttrDefDouble&>((*back)[3]);
    EXPECT_TRUE(bd.hasMin && bd.hasMax);
    EXPECT_EQ(bd.minVal, -1.5);
    EXPECT_EQ(bd.maxVal, 99.25);
    EXPECT_EQ(std::u16string(back->version()), u"1.1");
    EXPECT_FALSE(back->isChanged());
}

// ---- attribute lists

TEST(MsrAttrList, NewListHasUnsetDefaults)
{
    const MsrAttrList list(fourDefinitions());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(list.isSet(i));
    // Reading an unset value is no error and gives 0, null or 0.0 by kind. Just isSet() can tell
    // an unset number from a stored 0.
    EXPECT_EQ(list.getInt(0), 0);
    EXPECT_EQ(list.getString(1), nullptr);
    EXPECT_EQ(list.getString(2), nullptr);
    EXPECT_EQ(list.getDouble(3), 0.0);
    EXPECT_FALSE(list.isChanged());
}

TEST(MsrAttrList, TypedAccessChecksTheKind)
{
    MsrAttrList list(fourDefinitions());
    // The texts are compared literally, wchar_t included, although the argument here is a char16_t
    // string. Rewording an exception breaks these tests.
    EXPECT_EQ(what([&] { list.set(0, u"x"); }), "MsrAttrList::set(int,const wchar_t *)");
    EXPECT_EQ(what([&] { (void)list.getInt(1); }), "MsrAttrList::getInt");
    EXPECT_EQ(what([&] { (void)list.getDouble(0); }), "MsrAttrList::getDouble");
    EXPECT_EQ(what([&] { (void)list.getCustom(0); }), "MsrAttrList::getCustom const");
    // Index 4 is one past the last definition, so the lookup fails before there is a kind to
    // check.
    EXPECT_EQ(what([&] { (void)list.getInt(4); }), "PArray<T>::operator[]");
}

TEST(MsrAttrList, SetRules)
{
    MsrAttrList list(fourDefinitions());
    EXPECT_TRUE(list.set(1, u"")); // empty is stored as null, but marks the value set
    EXPECT_TRUE(list.isSet(1));
    EXPECT_EQ(list.getString(1), nullptr);
    EXPECT_TRUE(list.isChanged());
    // Cleared so that the next call can show that setting an equal value succeeds without marking
    // a change.
    list.setChanged(false);
    EXPECT_TRUE(list.set(1, u""));
    EXPECT_FALSE(list.isChanged());
    EXPECT_TRUE(list.set(2, u"line 1\nline 2"));
    EXPECT_EQ(std::u16string(list.getString(2)), u"line 1\nline 2");
    // Setting the stored text itself is safe.
    EXPECT_TRUE(list.set(2, list.getString(2)));
    EXPECT_EQ(std::u16string(list.getString(2)), u"line 1\nline 2");
}

// An immutable definition without items accepts one value, then set() returns false and the first
// value stays. One that has items can be set again.
TEST(MsrAttrList, ImmutableFreeTextIsEnteredOnce)
{
    MsrAttrDefList defs;
    defs.append(MsrAttrDefString(u"Free", true));
    MsrAttrDefString picked(u"Picked", true);
    picked.addItem(u"A");
    defs.append(picked);
    MsrAttrList list(defs);
    EXPECT_TRUE(list.set(0, u"first"));
    EXPECT_FALSE(list.set(0, u"second"));
    EXPECT_EQ(std::u16string(list.getString(0)), u"first");
    EXPECT_TRUE(list.set(1, u"A"));
    // "B" is not among the items and is still accepted: set() does not hold the value to the item
    // list.
    EXPECT_TRUE(list.set(1, u"B"));
}

TEST(MsrAttrList, RemoveKeepsTheOtherValues)
{
    MsrAttrDefList defs;
    defs.append(MsrAttrDefString(u"S1", false));
    defs.append(MsrAttrDefInteger(u"I", false));
    defs.append(MsrAttrDefString(u"S2", false));
    defs.append(MsrAttrDefRemark(u"R", false));
    MsrAttrList list(defs);
    list.set(0, u"one");
    list.setInt(1, 7);
    list.set(2, u"two");
    list.set(3, u"three");
    // The argument is the position of the definition, not its slot: S2 stands at position 2 but
    // uses string slot 1. Its value has to go along with it, so that R, whose index drops from 2
    // to 1, still finds "three".
    ASSERT_TRUE(list.remove(2));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(std::u16string(list.getString(0)), u"one");
    EXPECT_EQ(list.getInt(1), 7);
    EXPECT_EQ(std::u16string(list.getString(2)), u"three");
    EXPECT_EQ(list.definitions()[2].arrayIdx(), 1);
    EXPECT_EQ(what([&] { list.remove(3); }), "MsrAttrList::remove");
}

// The lock is set on the definitions, yet it also guards appending and removing through the value
// list, since both would alter those definitions.
TEST(MsrAttrList, LockedDefinitionsBlockAppendAndRemove)
{
    MsrAttrList list(fourDefinitions());
    list.definitions().setLocked(true);
    EXPECT_FALSE(list.appendAttrDef(MsrAttrDefInteger(u"X", false)));
    EXPECT_FALSE(list.remove(99)); // refused before the index check
    EXPECT_EQ(list.count(), 4);
}

TEST(MsrAttrList, Compare)
{
    MsrAttrList a(fourDefinitions());
    EXPECT_EQ(a.compare(a), 0);
    MsrAttrList b(a);
    EXPECT_EQ(a.compare(b), 0);
    b.set(1, u"text");
    EXPECT_NE(a.compare(b), 0);
    MsrAttrList c(a);
    // An unset integer reads as 0 already, so this changes the set state and not the number. Being
    // set is part of the comparison and sorts after unset.
    c.setInt(0, 0);
    EXPECT_EQ(c.compare(a), 1);
    EXPECT_EQ(a.compare(c), -1);
}

TEST(MsrAttrList, CustomValuesCopyCompareAndRoundTrip)
{
    MsrAttrDefList defs;
    defs.append(MsrAttrDefCustom(u"Sink", false));
    defs.append(MsrAttrDefString(u"After", false));
    defs.setChanged(false); // the change flag takes part in the comparison
    MsrAttrList list(defs);
    MsrAttrCustom root(u"sink", u"double");
    root.addAttribute(MsrAttrCustomAttr(u"width", u"800"));
    MsrAttrCustom child(u"tap", nullptr);
    child.addChild(MsrAttrCustom(u"hole", u"35"));
    root.addChild(child);
    list.setCustom(0, &root);
    list.set(1, u"done");
    ASSERT_NE(list.getCustom(0), nullptr);
    EXPECT_EQ(list.getCustom(0)->compare(root), 0);
    // A held custom value has the list that holds it as its parent. After loading, the parent must
    // be the newly read list, which is checked further down.
    EXPECT_EQ(list.getCustom(0)->parent(), &list);

    std::string error;
    auto back = MsrTest::roundTrip(list, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_NE(back->getCustom(0), nullptr);
    EXPECT_EQ(back->getCustom(0)->attributeCount(), 1);
    EXPECT_EQ(back->getCustom(0)->childCount(), 1);
    EXPECT_EQ(back->getCustom(0)->compare(root), 0);
    EXPECT_EQ(back->definitions().compare(list.definitions()), 0);
    // Setting values has marked list as changed while back is unchanged, and they are still equal:
    // the flag of the definitions counts, the one raised by setting values does not.
    EXPECT_EQ(back->compare(list), 0);
    EXPECT_EQ(back->getCustom(0)->child(0).child(0).compare(MsrAttrCustom(u"hole", u"35")), 0);
    EXPECT_EQ(back->getCustom(0)->parent(), back.get());
    EXPECT_FALSE(back->isChanged());

    const MsrAttrList copy(*back);
    EXPECT_EQ(copy.compare(*back), 0);
    // Equal content at another address: copying a list copies its custom values, so the two lists
    // don't share them.
    EXPECT_NE(copy.getCustom(0), back->getCustom(0));
}

TEST(MsrAttrCustom, CompareIsNotAnOrdering)
{
    MsrAttrCustom one(u"n", u"v");
    one.addAttribute(MsrAttrCustomAttr(u"a", u"1"));
    MsrAttrCustom two(u"n", u"v");
    two.addAttribute(MsrAttrCustomAttr(u"a", u"1"));
    two.addAttribute(MsrAttrCustomAttr(u"b", u"2"));
    // Both directions give -1, so a result other than 0 means just "different". Sorting or
    // searching by this comparison would not work.
    EXPECT_EQ(one.compare(two), -1);
    EXPECT_EQ(two.compare(one), -1);
    EXPECT_EQ(MsrAttrCustom(nullptr, nullptr).compare(MsrAttrCustom(u"", nullptr)), -1);
    const MsrAttrCustom copy(two);
    EXPECT_EQ(copy.compare(two), 0);
    EXPECT_EQ(copy.parent(), nullptr);
}

TEST(MsrAttrList, TqadFileRoundTrip)
{
    MsrAttrList list(fourDefinitions());
    list.setInt(0, 1234);
    // Characters outside ASCII show that the text survives the file as UTF-16 content and not just
    // as bytes of one code page.
    list.set(1, u"Grüße, Ω");
    list.setDouble(3, 30.5);
    auto back = viaFile<MsrAttrList>(list, "templMsr.tqad", &MsrAttrList::store, &MsrAttrList::load);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->compare(list), 0);
    EXPECT_EQ(std::u16string(back->getString(1)), u"Grüße, Ω");
    EXPECT_EQ(back->getDouble(3), 30.5);
    EXPECT_TRUE(back->isSet(0));
    // Notes was never set and must come back unset, not as a text that was set to empty.
    EXPECT_FALSE(back->isSet(2));
}

TEST(MsrAttrList, TqadHoldingBareDefinitionsGivesAListOverThem)
{
    MsrTest::DataDefWith<> types;
    const MsrAttrDefList defs = fourDefinitions();
    // Here the definitions are the main object of the stream, with no value list around them.
    // load() accepts that form as well and builds a list with unset values.
    const QByteArray bytes = MsrTest::writeMain(types, defs);
    ASSERT_FALSE(bytes.isEmpty());
    TqnTest::TempDir dir;
    const auto path = dir.file("templPrj.tqad");
    TqnTest::writeFileBytes(path, bytes.constData(), size_t(bytes.size()));
    FILE* f = std::fopen(path.c_str(), "rb");
    std::unique_ptr<MsrAttrList> list(MsrAttrList::load(f));
    std::fclose(f);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->definitions().compare(defs), 0);
    EXPECT_FALSE(list->isSet(0));
}

TEST(MsrAttrList, LoadRefusesOtherContentAndStoreNeedsAFile)
{
    MsrTest::DataDefWith<> types;
    // A stream that is well formed but has a different main object. load() answers it with null
    // and a message, whereas a null file pointer below is the caller's mistake and throws.
    const QByteArray other = MsrTest::writeMain(types, MsrCtLinkList());
    TqnTest::TempDir dir;
    const auto path = dir.file("other.tqad");
    TqnTest::writeFileBytes(path, other.constData(), size_t(other.size()));
    FILE* f = std::fopen(path.c_str(), "rb");
    std::string error;
    EXPECT_EQ(MsrAttrList::load(f, &error), nullptr);
    EXPECT_EQ(error, "not an attribute list");
    std::fclose(f);
    EXPECT_EQ(what([] { MsrAttrList::load(nullptr); }), "MsrAttrList::load");
    EXPECT_EQ(what([] { MsrAttrList::store(MsrAttrList(MsrAttrDefList()), nullptr); }), "MsrAttrList::store");
}

TEST(MsrAttrList, StoreReportsAFailedFlush)
{
    // On Linux this device opens normally and fails each write for lack of space. Since stdio
    // buffers, the error may not appear until the flush, so store() has to look at the result of
    // flushing to return false.
    FILE* full = std::fopen("/dev/full", "wb");
    if (full == nullptr)
        GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(MsrAttrList::store(MsrAttrList(fourDefinitions()), full));
    std::fclose(full);
}

TEST(MsrAttrDef, StreamWithoutNameIsRejected)
{
    Ulv::PersistentTypeDef writeTypes(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
    // A generic bag is registered under the stored class name, so the stream claims to hold a
    // string definition while it carries just the field Immutable.
    writeTypes.addType<MsrTest::Bag<22>>("dravik.tracelon8.MsrAttrDefString");
    writeTypes.addType<MsrTest::Box<MsrTest::Bag<22>>>("test.Box0");
    MsrTest::Bag<22> def;
    def.value("Immutable", false);
    MsrTest::Box<MsrTest::Bag<22>> box(&def);
    std::string error;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, box, &error);
    box.take();
    ASSERT_FALSE(bytes.isEmpty()) << error;
    MsrTest::DataDefWith<MsrAttrDefString> readTypes;
    EXPECT_FALSE(MsrTest::readBoxed<MsrAttrDefString>(readTypes, bytes, &error));
    // The message names the C++ class being read, not the class name found in the stream.
    EXPECT_EQ(error, "NoSuchElementException: Field: \"Name\" is not defined in class: \"TqnSD::MsrAttrDefString\"");
}

TEST(MsrAttrList, SaveReplacesTheFileWhole)
{
    TqnTest::TempDir dir;
    const auto path = dir.file("templMsr.tqad");
    // A file already at the path must neither stop save() nor leave anything of itself in the
    // result, which the load and comparison below would show.
    TqnTest::writeFileBytes(path, "old", 3);
    MsrAttrList list(fourDefinitions());
    list.setInt(0, 77);
    ASSERT_TRUE(MsrAttrList::save(list, QString::fromStdString(path.string())));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::unique_ptr<MsrAttrList> back(MsrAttrList::load(f));
    std::fclose(f);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->compare(list), 0);
    // A folder that does not exist: nothing written, failure reported.
    EXPECT_FALSE(MsrAttrList::save(list, QString::fromStdString((dir.path() / "none" / "x.tqad").string())));
}

// A custom definition whose value index was moved outside the values fails as an index fault,
// never reaching past the values.
TEST(MsrAttrList, CustomValueOutsideTheValuesIsAnIndexFault)
{
    MsrAttrDefList defs;
    defs.append(MsrAttrDefCustom(u"Sink", false));
    MsrAttrList list(defs);
    // The one custom value sits in slot 0, so index 1 is the first one outside the array.
    list.definitions()[0].setArrayIdx(1);
    const MsrAttrCustom value(u"sink", u"undermount");
    // what() would keep just the text. Catching here pins the exception type too, and the failure
    // line is reached when nothing is thrown. Reading goes through the const lookup and writing
    // through the other, hence the two texts.
    try {
        (void)list.getCustom(0);
        ADD_FAILURE() << "read past the values";
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "PArray<T>::operator[] const");
    }
    try {
        list.setCustom(0, &value);
        ADD_FAILURE() << "wrote past the values";
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "PArray<T>::operator[]");
    }
}

} // namespace attr_test
} // namespace
