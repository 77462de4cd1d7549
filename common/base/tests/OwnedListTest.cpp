// The growable owned list: what a read fills stays the reader's until the read passes it on,
// every object is deleted exactly once whatever the stream holds, copies are deep, and the
// claim rule keeps an object a damaged stream lists twice with the first list that settles.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "StreamBuilder.h"
#include "base/persistence/Document.h"
#include "base/persistence/Owned.h"
#include "base/persistence/OwnedList.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"

namespace {
namespace owned_list_test {

// Each PersistentTypeDef in these tests is built from this same pair, so the set that writes a
// stream and the separate set that reads it agree on their ids.
constexpr uint32_t kId1 = 0x4F4C5354;
constexpr uint32_t kId2 = 0x00000003;

// Number of Item objects alive. Tests note it first and compare differences rather than absolute
// values, because some keep Items on the stack while they load others.
int g_live = 0;

class Item : public Ulv::Persistable {
public:
    Item() { ++g_live; }
    // Delegates to the default constructor so that the object is counted exactly once.
    explicit Item(int32_t n)
        : Item()
    {
        m_n = n;
    }
    // Counts itself, since it has to copy the base and cannot delegate. It leaves listClaim out of
    // the initialisers, so the copy gets a fresh, unclaimed one.
    Item(const Item& other)
        : Ulv::Persistable(other)
        , m_n(other.m_n)
    {
        ++g_live;
    }
    // By the time readInt runs, the delegated constructor has finished. If the read throws, C++
    // therefore runs the destructor and g_live is lowered again; without the delegation a failed
    // read would leave the count one too high.
    explicit Item(Ulv::PersistentReader& r)
        : Item()
    {
        m_n = r.readInt("N");
    }
    Item& operator=(const Item&) = delete;
    ~Item() override { --g_live; }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.addField<int32_t>("N"); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.writeInt("N", m_n); }

    int32_t m_n = 0;
    // Belongs to the object in memory and is not among the persistent fields, so an Item starts
    // unclaimed after each load.
    Ulv::ListClaim listClaim;
};

// The list as a document holds it: read, checked and claimed in the read hook, written null
// when empty (or as held).
class Holder : public Ulv::MainPersistable {
public:
    Holder() = default;
    // Reads the fields in the order they are declared and then asks for the read hook. Until that
    // hook has claimed the items, m_items only looks at a block that the reader still answers for.
    explicit Holder(Ulv::PersistentReader& r)
    {
        m_items.read(r, "Items");
        m_failInMain = r.readBool("Fail", false);
        r.callPostProcess();
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        Ulv::OwnedList<Item>::declare(w, "Items");
        w.addField<bool>("Fail");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        // The two calls differ only for an empty list: write stores null, while writeAsHeld stores
        // an empty array again if the list was read as one and has not been edited since.
        if (m_asHeld)
            m_items.writeAsHeld(w, "Items");
        else
            m_items.write(w, "Items");
        w.writeBool("Fail", m_failInMain);
    }
    void postProcessRead(Ulv::PersistentReader& r) override
    {
        // The reader answers for blocks that name every item once; a repeat is still dropped.
        m_items.dropRepeats(r);
        m_items.claimAll(r, "Holder");
    }
    // Runs after postProcessRead has claimed the items, so an exception here tests the list's own
    // cleanup and not the reader's.
    void postProcessMain(Ulv::PersistentReader&) override
    {
        if (m_failInMain)
            throw std::runtime_error("refused");
    }

    Ulv::OwnedList<Item> m_items;
    // Stored as "Fail", so a test sets it on the holder it writes and the failure happens in the
    // holder that is read.
    bool m_failInMain = false;
    // Not stored. It has to be set on a loaded holder before that holder is written again.
    bool m_asHeld = false;
};

// A reading constructor that gives up after its list took the reader's block.
class Thrower : public Ulv::MainPersistable {
public:
    explicit Thrower(Ulv::PersistentReader& r)
    {
        m_items.read(r, "Items");
        // m_items is already constructed, so its destructor runs during unwinding while the block
        // still belongs to the reader. If the list freed the items here, the reader would free
        // them a second time.
        throw std::runtime_error("a reading constructor gave up");
    }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    Ulv::OwnedList<Item> m_items;
};

// Whether a stream stores the list as null or as an array (of any length).
class Probe : public Ulv::MainPersistable {
public:
    // m_null is computed from m_block, which works because m_block is declared first and members
    // are initialised in declaration order.
    explicit Probe(Ulv::PersistentReader& r)
        : m_block(r.readOwnedObjects<Item>("Items", nullptr))
        , m_null(m_block.data() == nullptr)
    {
        (void)r.readBool("Fail", false);
    }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    Ulv::OwnedObjectArray<Item> m_block;
    bool m_null;
};

// A stream whose list is an empty array (not null).
class EmptyArrayWriter : public Ulv::MainPersistable {
public:
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        Ulv::OwnedList<Item>::declare(w, "Items");
        w.addField<bool>("Fail");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        // C++ has no arrays of length zero, so one null slot provides a valid address, and the
        // length 0 passed below keeps it from being written. Being static, the storage is still
        // there if the writer looks at it after this method has returned.
        static Item* const none[1] = { nullptr };
        // A non-null address with length 0 is stored as an empty array; a null address would give
        // the other form that Probe tells apart.
        w.writeArrayField<Item*>("Items", none, 0);
        w.writeBool("Fail", false);
    }
};

// Two holders in one stream whose lists settle by the claim rule.
class ClaimHolder : public Ulv::Persistable {
public:
    explicit ClaimHolder(Ulv::PersistentReader& r)
    {
        m_items.read(r, "Items");
        r.callPostProcess();
    }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    // Settles through each Item's listClaim, where Holder uses dropRepeats and claimAll. An item
    // already claimed by another list is dropped and its slot closed.
    void postProcessRead(Ulv::PersistentReader&) override { m_items.settleClaims(); }
    Ulv::OwnedList<Item> m_items;
};

class ClaimPair : public Ulv::MainPersistable {
public:
    // A is read before B because m_a is declared first. The claim test depends on this order: the
    // list under A is the one that settles first.
    explicit ClaimPair(Ulv::PersistentReader& r)
        : m_a(r.readOwned<ClaimHolder>("A", nullptr))
        , m_b(r.readOwned<ClaimHolder>("B", nullptr))
    {
    }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    Ulv::Owned<ClaimHolder> m_a;
    Ulv::Owned<ClaimHolder> m_b;
};

// An element class with clone(), which a copy of the list uses.
class Shape {
public:
    // Shape is not persistable and does not count in g_live; it only serves to show how a list
    // copies its elements.
    explicit Shape(int32_t n)
        : m_n(n)
    {
    }
    Shape(const Shape&) = default;
    Shape& operator=(const Shape&) = delete;
    // Has to be virtual, because the list deletes a Round through a Shape pointer.
    virtual ~Shape() = default;
    virtual Shape* clone() const { return new Shape(*this); }
    virtual bool isRound() const { return false; }
    int32_t m_n;
};

class Round : public Shape {
public:
    using Shape::Shape;
    // Without this override a copied Round would come out as a plain Shape and isRound would
    // return false.
    Shape* clone() const override { return new Round(*this); }
    bool isRound() const override { return true; }
};

// The names are what link a stream to a class. Tests register Probe, Thrower or a Bag under
// "t.Holder" as well, so that the same bytes can be written by one class and read by another.
Ulv::PersistentTypeDef& holderTypes(Ulv::PersistentTypeDef& t)
{
    t.addType<Item>("t.Item");
    t.addType<Holder>("t.Holder");
    t.setOwnershipDeclared(true);
    return t;
}

// A failed save is reported without ending the test, and the empty array returned then makes the
// following load fail too.
QByteArray store(const Ulv::MainPersistable& object, Ulv::PersistentTypeDef& t)
{
    std::string error;
    const auto bytes = Ulv::saveMainBytes(t, object, &error, false);
    EXPECT_TRUE(bytes.has_value()) << error;
    return bytes.value_or(QByteArray());
}

// Shows a null slot as -1, so one comparison checks the size, the order and the empty slots. Items
// in these tests use positive numbers to stay distinct from it.
std::vector<int32_t> numbers(const Ulv::OwnedList<Item>& list)
{
    std::vector<int32_t> out;
    for (const Item* item : list)
        out.push_back(item != nullptr ? item->m_n : -1);
    return out;
}

// Items are numbered from 1, so a count of 3 gives 1, 2, 3.
std::unique_ptr<Holder> holderOf(int32_t count)
{
    auto h = std::make_unique<Holder>();
    for (int32_t i = 0; i < count; ++i)
        h->m_items.append(std::make_unique<Item>(i + 1));
    return h;
}

TEST(OwnedList, GrowsEditsAndDeletesWhatItHolds)
{
    const int before = g_live;
    {
        // The second template argument is the capacity of the first block. Nothing is allocated
        // until the first append, so the capacity is 0 and data() is null. Items 1 to 3 then fill
        // a block of 3, and the fourth doubles it to 6.
        Ulv::OwnedList<Item, 3> list;
        EXPECT_EQ(list.capacity(), 0);
        EXPECT_EQ(list.data(), nullptr);
        for (int32_t n = 1; n <= 4; ++n)
            list.append(std::make_unique<Item>(n));
        EXPECT_EQ(list.capacity(), 6) << "the first block, then twice that";
        // The list is now 0, 1, 2, 3, 4. The null inserted at 2 makes it 0, 1, null, 2, 3, 4,
        // which fills the block of 6 without growing it.
        list.insert(0, std::make_unique<Item>(0));
        list.insert(2, nullptr);
        ASSERT_EQ(list.size(), 6);
        EXPECT_TRUE(list.hasEmptySlots());
        // Taking closes the gap and leaves 0, null, 2, 3, 4. Removing the first slot gives null,
        // 2, 3, 4; replacing slot 1 deletes item 2 and gives null, 7, 3, 4; compacting leaves 7,
        // 3, 4.
        std::unique_ptr<Item> taken = list.take(1);
        EXPECT_EQ(taken->m_n, 1);
        list.removeAt(0);
        list.replace(1, std::make_unique<Item>(7));
        list.compact();
        ASSERT_EQ(list.size(), 3);
        EXPECT_EQ(list[0]->m_n, 7);
        EXPECT_EQ(list[2]->m_n, 4);
        // Growing adds null slots: 7, 3, 4, null, null. Shrinking to 1 deletes items 3 and 4, so 7
        // in the list and 1 in taken are what remains alive.
        list.resize(5);
        EXPECT_EQ(list.size(), 5);
        EXPECT_EQ(list[4], nullptr);
        list.resize(1);
        EXPECT_EQ(g_live, before + 2) << "one in the list, one taken";
        std::vector<std::unique_ptr<Item>> all = list.takeAll();
        EXPECT_TRUE(list.empty());
        ASSERT_EQ(all.size(), 1u);
        list.append(std::make_unique<Item>(9));
        list.clear();
        // A capacity of 6 also shows that takeAll left the block in place; a list starting afresh
        // would have only 3 after the append.
        EXPECT_EQ(list.capacity(), 6) << "clearing keeps the block";
    }
    EXPECT_EQ(g_live, before);
}

TEST(OwnedList, CopiesAreDeepOfTheSameCapacity)
{
    const int before = g_live;
    {
        Ulv::OwnedList<Item> list;
        list.append(std::make_unique<Item>(1));
        list.append(nullptr);
        list.append(std::make_unique<Item>(3));
        const Ulv::OwnedList<Item> copy(list);
        EXPECT_EQ(copy.capacity(), list.capacity());
        EXPECT_EQ(numbers(copy), (std::vector<int32_t> { 1, -1, 3 }));
        EXPECT_NE(copy[0], list[0]);
        // Two originals and two copies. The null slot is copied as null and adds nothing.
        EXPECT_EQ(g_live, before + 4);

        Ulv::OwnedList<Shape> shapes;
        shapes.append(std::make_unique<Round>(1));
        shapes.append(std::make_unique<Shape>(2));
        const Ulv::OwnedList<Shape> shapeCopy(shapes);
        EXPECT_TRUE(shapeCopy[0]->isRound()) << "copied through clone()";
        EXPECT_FALSE(shapeCopy[1]->isRound());

        // Moving passes the block on without creating Items, and the source is left as a usable
        // empty list.
        Ulv::OwnedList<Item> moved(std::move(list));
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(moved.size(), 3);
    }
    EXPECT_EQ(g_live, before);
}

TEST(OwnedList, FilledByAReaderAndWrittenBack)
{
    Ulv::PersistentTypeDef t(kId1, kId2);
    holderTypes(t);
    const int before = g_live;
    {
        const QByteArray bytes = store(*holderOf(3), t);
        auto loaded = Ulv::loadMain<Holder>(t, bytes);
        ASSERT_TRUE(loaded) << loaded.error.message;
        Ulv::OwnedList<Item>& items = loaded.object->m_items;
        EXPECT_EQ(numbers(items), (std::vector<int32_t> { 1, 2, 3 }));
        // The block is exactly full, so the append below has to grow storage that came from the
        // reader: 1, 2, 3 becomes 1, 2, 3, 4 and then 2, 3, 4.
        EXPECT_EQ(items.capacity(), 3) << "the reader's block, taken as it is";
        // Once the read has passed ownership the block is the list's like any other.
        items.append(std::make_unique<Item>(4));
        items.removeAt(0);
        EXPECT_EQ(numbers(items), (std::vector<int32_t> { 2, 3, 4 }));
        Ulv::PersistentTypeDef again(kId1, kId2);
        holderTypes(again);
        auto back = Ulv::loadMain<Holder>(again, store(*loaded.object, again));
        ASSERT_TRUE(back) << back.error.message;
        EXPECT_EQ(numbers(back.object->m_items), (std::vector<int32_t> { 2, 3, 4 }));
    }
    EXPECT_EQ(g_live, before) << "every item deleted once, none leaked";
}

TEST(OwnedList, EmptyIsWrittenNullUnlessHeldAsRead)
{
    Ulv::PersistentTypeDef w(kId1, kId2);
    w.addType<Item>("t.Item");
    w.addType<EmptyArrayWriter>("t.Holder");
    const QByteArray bytes = store(EmptyArrayWriter(), w);

    Ulv::PersistentTypeDef t(kId1, kId2);
    holderTypes(t);
    auto loaded = Ulv::loadMain<Holder>(t, bytes);
    ASSERT_TRUE(loaded) << loaded.error.message;
    EXPECT_TRUE(loaded.object->m_items.empty());

    struct Row {
        const char* name;
        bool asHeld;
        bool edited;
        bool null;
    };
    // The last column is the expected result: true if the rewritten stream should hold null. Only
    // a list that is both written as held and unedited keeps the empty array.
    const Row rows[] = { { "written plainly", false, false, true }, { "held as read", true, false, false },
        { "held after an edit", true, true, true } };
    {
        // Confirms the starting point first: the stream holds an array and not null, so a null in
        // the rows below comes from the rewriting.
        SCOPED_TRACE("the stream as stored");
        Ulv::PersistentTypeDef probe(kId1, kId2);
        probe.addType<Item>("t.Item");
        probe.addType<Probe>("t.Holder");
        auto probed = Ulv::loadMain<Probe>(probe, bytes);
        ASSERT_TRUE(probed) << probed.error.message;
        EXPECT_FALSE(probed.object->m_null);
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Ulv::PersistentTypeDef again(kId1, kId2);
        holderTypes(again);
        auto copy = Ulv::loadMain<Holder>(again, bytes);
        ASSERT_TRUE(copy) << copy.error.message;
        copy.object->m_asHeld = row.asHeld;
        // The list is empty again afterwards, yet the edit is enough to make it forget the form it
        // was read in.
        if (row.edited) {
            copy.object->m_items.append(std::make_unique<Item>(1));
            copy.object->m_items.removeAt(0);
        }
        Ulv::PersistentTypeDef probe(kId1, kId2);
        probe.addType<Item>("t.Item");
        probe.addType<Probe>("t.Holder");
        Ulv::PersistentTypeDef write(kId1, kId2);
        holderTypes(write);
        auto probed = Ulv::loadMain<Probe>(probe, store(*copy.object, write));
        ASSERT_TRUE(probed) << probed.error.message;
        EXPECT_EQ(probed.object->m_null, row.null);
    }
}

TEST(OwnedList, AnItemListedTwiceIsOwnedOnce)
{
    Ulv::PersistentTypeDef w(kId1, kId2);
    w.addType<Item>("t.Item");
    w.addType<PersistTest::Bag<1, true>>("t.Holder");
    Item a(1);
    Item b(2);
    PersistTest::Bag<1, true> twice;
    // Slots 0 and 2 refer to the same object, which a holder's own write could not produce from
    // separately owned items.
    twice.objects<Item>("Items", { &a, &b, &a }).value("Fail", false);
    const QByteArray bytes = store(twice, w);

    // Taken after a and b exist on the stack, so the difference below counts just the loaded
    // items: two objects for three slots.
    const int before = g_live;
    {
        Ulv::PersistentTypeDef t(kId1, kId2);
        holderTypes(t);
        auto loaded = Ulv::loadMain<Holder>(t, bytes);
        ASSERT_TRUE(loaded) << loaded.error.message;
        EXPECT_EQ(numbers(loaded.object->m_items), (std::vector<int32_t> { 1, 2, -1 }));
        EXPECT_EQ(g_live, before + 2);
    }
    EXPECT_EQ(g_live, before);
}

TEST(OwnedList, AFailedMainHookDeletesEveryItemOnce)
{
    Ulv::PersistentTypeDef t(kId1, kId2);
    holderTypes(t);
    auto h = holderOf(4);
    h->m_failInMain = true;
    const QByteArray bytes = store(*h, t);
    // Drops the written holder first, so the count below covers nothing but what the load creates.
    h.reset();
    const int before = g_live;
    auto loaded = Ulv::loadMain<Holder>(t, bytes);
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error.message.find("refused"), std::string::npos) << loaded.error.message;
    EXPECT_EQ(g_live, before) << "the armed list deleted its items, each once";
}

TEST(OwnedList, ADamagedStreamFreesNothingTwice)
{
    Ulv::PersistentTypeDef t(kId1, kId2);
    holderTypes(t);
    const QByteArray bytes = store(*holderOf(4), t);
    // Every cut, also those in the middle of the list, fails the read; the reader releases what
    // it built while the list, still unarmed, frees nothing (the sanitizer build reports a double
    // free or a leak otherwise).
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        auto loaded = Ulv::loadMain<Holder>(t, bytes.left(cut));
        ASSERT_FALSE(loaded) << "cut at " << cut;
        EXPECT_FALSE(loaded.error.message.empty());
    }

    // Here the stream is complete and the failure comes from the constructor, after the list has
    // read its block.
    Ulv::PersistentTypeDef thrower(kId1, kId2);
    thrower.addType<Item>("t.Item");
    thrower.addType<Thrower>("t.Holder");
    auto thrown = Ulv::loadMain<Thrower>(thrower, bytes);
    EXPECT_FALSE(thrown);
    EXPECT_NE(thrown.error.message.find("a reading constructor gave up"), std::string::npos) << thrown.error.message;
}

TEST(OwnedList, TheFirstListToSettleKeepsAClaimedItem)
{
    Ulv::PersistentTypeDef w(kId1, kId2);
    w.addType<Item>("t.Item");
    // Different template arguments make the bags distinct C++ types, which lets each be registered
    // under its own name in one type set.
    w.addType<PersistTest::Bag<2>>("t.ClaimHolder");
    w.addType<PersistTest::Bag<3, true>>("t.ClaimPair");
    Item shared(1);
    Item own(2);
    PersistTest::Bag<2> first;
    // The item shared is listed by both holders. The list under A settles first and keeps 1 and 2;
    // the list under B drops its only entry and ends up with size 0, not with a null slot.
    first.objects<Item>("Items", { &shared, &own });
    PersistTest::Bag<2> second;
    second.objects<Item>("Items", { &shared });
    PersistTest::Bag<3, true> pair;
    pair.ref("A", &first).ref("B", &second);
    const QByteArray bytes = store(pair, w);

    const int before = g_live;
    {
        Ulv::PersistentTypeDef t(kId1, kId2);
        t.addType<Item>("t.Item");
        t.addType<ClaimHolder>("t.ClaimHolder");
        t.addType<ClaimPair>("t.ClaimPair");
        auto loaded = Ulv::loadMain<ClaimPair>(t, bytes);
        ASSERT_TRUE(loaded) << loaded.error.message;
        ASSERT_TRUE(loaded.object->m_a && loaded.object->m_b);
        EXPECT_EQ(numbers(loaded.object->m_a->m_items), (std::vector<int32_t> { 1, 2 }));
        EXPECT_TRUE(loaded.object->m_b->m_items.empty()) << "dropped and compacted";
    }
    EXPECT_EQ(g_live, before);

    // A copy starts unclaimed.
    Ulv::ListClaim claim;
    // The values do not matter. A claim remembers the address it was given, so two variables stand
    // for two different owners.
    const int owner = 0;
    const int other = 0;
    EXPECT_TRUE(claim.take(&owner));
    EXPECT_FALSE(claim.take(&other));
    Ulv::ListClaim copy(claim);
    EXPECT_TRUE(copy.take(&other));
}

} // namespace owned_list_test
} // namespace
