/*
 * Exercises PArray, whose treatment of elements depends on their type: numbers and flags are held
 * as values, texts and class objects as copies it owns, and object pointers as bare pointers
 * unless a stored flag makes it their owner. The first tests edit arrays in memory; the later ones
 * pass them through store and load. Both helpers build a fresh type set, and the registered name
 * links the two sides, so one stream can be read as several holder classes. Holders declare and
 * write their fields under the same names and read them back in their constructors. Double deletes
 * and leaks show up mainly when the tests run under a sanitizer.
 */
#include "base/persistence/PArray.h"
#include "base/geometry/PGeometry.h"

#include "base/Exceptions.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "base/tests/StreamBuilder.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
namespace parray_test {

using namespace Ulv;

namespace {

constexpr uint32_t kId1 = 0x50415252;
constexpr uint32_t kId2 = 0x41590001;

using Register = std::function<void(PersistentTypeDef&)>;

// The caller's reg decides which classes are known and under which names. A failed write gives an
// empty array and puts the reason into error, which may be left null.
QByteArray store(const MainPersistable& object, const Register& reg, std::string* error = nullptr)
{
    PersistentTypeDef types(kId1, kId2);
    reg(types);
    return PersistTest::writeMain(types, object, error);
}

// Uses the same ids as store but its own registration, so the reading side can know other classes
// than the writing side. Returns null if the read fails.
template <class M> std::unique_ptr<M> load(const QByteArray& bytes, const Register& reg, std::string* error = nullptr)
{
    PersistentTypeDef types(kId1, kId2);
    reg(types);
    return PersistTest::readAs<M>(types, bytes, error);
}

// ---- holders

// Value lists stored by field name, as the attribute lists hold them.
class ValueHolder : public MainPersistable {
public:
    ValueHolder() = default;
    // Each list takes its content from the reader by field name, in the order in which
    // definePersistentFields declares the names.
    explicit ValueHolder(PersistentReader& r)
        : ints(r, "IntLst")
        , dbls(r, "DblLst")
        , flags(r, "IsSetLst")
        , texts(r, "StrLst")
    {
    }
    void definePersistentFields(PersistentWriter& w) const override
    {
        ints.definePersistentFields(w, "IntLst");
        dbls.definePersistentFields(w, "DblLst");
        flags.definePersistentFields(w, "IsSetLst");
        texts.definePersistentFields(w, "StrLst");
    }
    void writePersistentObject(PersistentWriter& w) const override
    {
        ints.writePersistentObject(w, "IntLst");
        dbls.writePersistentObject(w, "DblLst");
        flags.writePersistentObject(w, "IsSetLst");
        texts.writePersistentObject(w, "StrLst");
    }
    // These initial capacities apply to the default constructor only; the reading constructor
    // initialises the lists from the stream instead, so the 8 plays no part there.
    PArray<int32_t> ints { 8 };
    PArray<double> dbls { 0 };
    PArray<bool> flags { 0 };
    PArray<char16_t*> texts { 0 };
};

// Holds pointers and deletes them itself, as the measurement's lists do.
class PointerHolder : public MainPersistable {
public:
    PointerHolder() = default;
    explicit PointerHolder(PersistentReader& r)
        : list(r, "List")
    {
        // Has to be noted before the next statement, which clears the flag in the array.
        storedOwner = list.ownsElements();
        // We delete the elements ourselves; whatever the file says.
        list.disownElements();
    }
    // The array does not own its elements here, so this loop is what deletes them. Deleting a null
    // slot does nothing. Clearing afterwards makes the array forget the pointers before its own
    // destructor runs.
    ~PointerHolder() override
    {
        for (int32_t i = 0; i < list.count(); ++i) {
            delete list[i];
        }
        list.clear();
    }
    void definePersistentFields(PersistentWriter& w) const override { list.definePersistentFields(w, "List"); }
    void writePersistentObject(PersistentWriter& w) const override { list.writePersistentObject(w, "List"); }
    PArray<PVec3*> list { 0 };
    bool storedOwner = false;
};

// The same file form, read into an array that owns copies of objects.
class ObjectHolder : public MainPersistable {
public:
    ObjectHolder() = default;
    // Reads the same field names as PointerHolder, but as PArray<PVec3>. Registered as "t.List",
    // it can therefore load a stream that a PointerHolder wrote.
    explicit ObjectHolder(PersistentReader& r)
        : list(r, "List")
    {
    }
    void definePersistentFields(PersistentWriter& w) const override { list.definePersistentFields(w, "List"); }
    void writePersistentObject(PersistentWriter& w) const override { list.writePersistentObject(w, "List"); }
    PArray<PVec3> list { 0 };
};

// A pointer array that keeps the owner flag the file gives it.
class OwningHolder : public MainPersistable {
public:
    // Neither deletes elements nor changes the flag, so whether the loaded objects are freed
    // depends on the array acting on the stored value.
    explicit OwningHolder(PersistentReader& r)
        : list(r, "List")
    {
    }
    void definePersistentFields(PersistentWriter& w) const override { list.definePersistentFields(w, "List"); }
    void writePersistentObject(PersistentWriter& w) const override { list.writePersistentObject(w, "List"); }
    PArray<PVec3*> list { 0 };
};

// Writes the pointer list form with the ownership flag set.
class ForgedOwner : public MainPersistable {
public:
    // Takes over the objects and deletes them in its destructor whatever flag says; the flag is
    // only data for the stream.
    ForgedOwner(std::vector<PVec3*> items, bool flag)
        : m_items(std::move(items))
        , m_flag(flag)
    {
    }
    explicit ForgedOwner(PersistentReader&)
        : m_flag(false)
    {
    }
    ~ForgedOwner() override
    {
        for (PVec3* p : m_items) {
            delete p;
        }
    }
    void definePersistentFields(PersistentWriter& w) const override
    {
        // Spells out by hand the two names PArray uses for a list called "List": the flag's name
        // is the list's name with "PArrayObjOwner" added, and it comes before the list.
        w.addField<bool>("ListPArrayObjOwner");
        w.addPersistableArrayField<PVec3>("List");
    }
    void writePersistentObject(PersistentWriter& w) const override
    {
        w.writeBool("ListPArrayObjOwner", m_flag);
        w.writeArrayField<PVec3*>("List", m_items.data(), static_cast<int32_t>(m_items.size()));
    }

private:
    std::vector<PVec3*> m_items;
    bool m_flag;
};

// A class the reading type set does not know.
class StrangeVec : public PVec3 {
public:
    using PVec3::PVec3;
    explicit StrangeVec(PersistentReader& r)
        : PVec3(r)
    {
    }
};

// A list that is the whole content of its holder (fixed names).
class VecList : public PArray<PVec3> {
public:
    VecList()
        : PArray<PVec3>(8)
    {
    }
    // The constructor without a field name reads the fixed names, "PArrayCapIncPercent" and
    // "PArrayLst", which GrowthWriter below writes by hand.
    explicit VecList(PersistentReader& r)
        : PArray<PVec3>(r)
    {
    }
};

// Writes the fixed-name form with a chosen growth percentage.
class GrowthWriter : public MainPersistable {
public:
    // withField set to false leaves the percentage out of both the declaration and the body, which
    // must always agree. That gives a stream in which the field is missing, as opposed to one that
    // stores 0.
    explicit GrowthWriter(int32_t pct, bool withField = true)
        : m_pct(pct)
        , m_with(withField)
    {
    }
    explicit GrowthWriter(PersistentReader&)
        : m_pct(0)
        , m_with(false)
    {
    }
    void definePersistentFields(PersistentWriter& w) const override
    {
        if (m_with) {
            w.addField<int32_t>("PArrayCapIncPercent");
        }
        w.addArrayField<int32_t>("PArrayLst");
    }
    void writePersistentObject(PersistentWriter& w) const override
    {
        if (m_with) {
            w.writeInt("PArrayCapIncPercent", m_pct);
        }
        w.writeArrayField<int32_t>("PArrayLst", m_values, 2);
    }

private:
    // The writer reads array storage after the bodies: it must outlive the call.
    int32_t m_values[2] = { 4, 5 };
    int32_t m_pct;
    bool m_with;
};

using IntList = PArray<int32_t>;

// "t.List" is also the name other tests give to ForgedOwner, NoFlag, ObjectHolder and
// OwningHolder, so their streams and those of PointerHolder can be exchanged.
void registerAll(PersistentTypeDef& t)
{
    t.addType<ValueHolder>("t.Values");
    t.addType<PointerHolder>("t.List");
    t.addType<PVec3>(kPVec3TypeName);
    t.addType<VecList>("t.VecList");
    t.addType<IntList>("t.IntList");
}

// ---- list operations

TEST(PArray, GrowthSequence)
{
    PArray<int32_t> a;
    EXPECT_EQ(a.capacity(), 0);
    std::vector<int32_t> caps;
    for (int32_t i = 0; i < 41; ++i) {
        a.add(i);
        if (caps.empty() || caps.back() != a.capacity()) {
            caps.push_back(a.capacity());
        }
    }
    // The first add allocates 8, and each later step adds half, rounded down: 27 gives 40 and not
    // 40.5. The 41st element no longer fits into 40, which brings the last step to 60.
    EXPECT_EQ(caps, (std::vector<int32_t> { 8, 12, 18, 27, 40, 60 }));
    for (int32_t i = 0; i < 41; ++i) {
        EXPECT_EQ(a[i], i);
    }
    PArray<int32_t> reserved(5);
    EXPECT_EQ(reserved.capacity(), 5);
    EXPECT_EQ(reserved.count(), 0);
}

TEST(PArray, InsertRemoveSwap)
{
    PArray<int32_t> a;
    EXPECT_EQ(a.add(1), 0);
    EXPECT_EQ(a.add(3), 1);
    // Starting from 1, 3 the three inserts give 1, 2, 3, then 1, 2, 3, 4, then 0, 1, 2, 3, 4.
    a.insert(1, 2);
    a.insert(3, 4); // at count: appends
    a.insert(0, 0);
    ASSERT_EQ(a.count(), 5);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(a.get(i), i);
    }
    a.remove(0);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a.count(), 4);
    // Turns 1, 2, 3, 4 into 4, 2, 3, 1. Swapping an index with itself must leave the element
    // alone.
    a.swap(0, 3);
    EXPECT_EQ(a[0], 4);
    EXPECT_EQ(a[3], 1);
    a.swap(2, 2);
    EXPECT_EQ(a[2], 3);
    a.set(1, 9);
    EXPECT_EQ(a[1], 9);
    // get returns a reference, so this assignment changes the stored element.
    a.get(1) = 7;
    EXPECT_EQ(a[1], 7);
    const int32_t cap = a.capacity();
    a.clear();
    EXPECT_EQ(a.count(), 0);
    // Clearing drops the elements but keeps the storage for reuse.
    EXPECT_EQ(a.capacity(), cap);
}

// One row per faulty call. The text is the whole exception message, which names the method that
// refused the index, so a check made in the wrong method is noticed as well.
struct IndexCase {
    const char* name;
    std::function<void(PArray<int32_t>&)> call;
    const char* text;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of the raw bytes of
// the struct.
void PrintTo(const IndexCase& r, std::ostream* os)
{
    *os << r.name;
}

class PArrayIndex : public ::testing::TestWithParam<IndexCase> { };

// With two elements, index 2 equals the count: too large for get, set, remove and swap, but still
// a legal place to insert, which is why the insert row uses 3. The checks after the catch show
// that the refused call left the elements as they were.
TEST_P(PArrayIndex, ThrowsBeforeChanging)
{
    PArray<int32_t> a;
    a.add(10);
    a.add(11);
    try {
        GetParam().call(a);
        FAIL() << "no exception";
    }
    catch (const IndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), GetParam().text);
    }
    ASSERT_EQ(a.count(), 2);
    EXPECT_EQ(a[0], 10);
    EXPECT_EQ(a[1], 11);
}

// The two swap rows show the order of the checks: with 5 and 9 both out of range the first index
// is reported, and with 0 and 2 the second. std::as_const selects the const overloads, which have
// messages of their own. The names become part of the test names, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Rows, PArrayIndex,
    ::testing::Values(IndexCase { "insertPastCount", [](PArray<int32_t>& a) { a.insert(3, 0); }, "PArray<T>::insert" },
        IndexCase { "insertNegative", [](PArray<int32_t>& a) { a.insert(-1, 0); }, "PArray<T>::insert" },
        IndexCase { "setAtCount", [](PArray<int32_t>& a) { a.set(2, 0); }, "PArray<T>::set" },
        IndexCase { "removeAtCount", [](PArray<int32_t>& a) { a.remove(2); }, "PArray<T>::remove" },
        IndexCase { "getAtCount", [](PArray<int32_t>& a) { a.get(2); }, "PArray<T>::get" },
        IndexCase { "getConst", [](PArray<int32_t>& a) { std::as_const(a).get(2); }, "PArray<T>::get const" },
        IndexCase { "subscript", [](PArray<int32_t>& a) { a[2]; }, "PArray<T>::operator[]" },
        IndexCase { "subscriptConst", [](PArray<int32_t>& a) { std::as_const(a)[-1]; }, "PArray<T>::operator[] const" },
        IndexCase { "swapFirst", [](PArray<int32_t>& a) { a.swap(5, 9); }, "PArray<T>::swap 1" },
        IndexCase { "swapSecond", [](PArray<int32_t>& a) { a.swap(0, 2); }, "PArray<T>::swap 2" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PArray, UnsupportedValueType)
{
    try {
        // The element type is refused at run time, by the constructor; the code still compiles.
        PArray<int64_t> a(4);
        FAIL();
    }
    catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "PArray<T>: Unsupported Type");
    }
}

TEST(PArray, ObjectArrayOwnsCopies)
{
    PArray<PVec3> a;
    PVec3 v(1, 2, 3);
    a.add(v);
    v.x = 99;
    EXPECT_EQ(a[0].x, 1.0);
    a.add(PVec3(4, 5, 6));
    // The argument refers to the very element being replaced. It has to be copied before the old
    // object is deleted, or the copy would read freed memory.
    a.set(0, a[0]); // the stored element itself
    EXPECT_EQ(a[0].y, 2.0);

    PArray<PVec3> copy(a);
    // A copy is allocated to fit: two elements give a capacity of 2, although the source grew by
    // adding and has room for more.
    EXPECT_EQ(copy.capacity(), copy.count());
    copy[0].x = -1;
    EXPECT_EQ(a[0].x, 1.0);
    a.remove(1); // deletes; LeakSanitizer checks the rest
    EXPECT_EQ(a.count(), 1);

    PArray<PVec3> assigned;
    assigned.add(PVec3());
    // The element already in assigned has to be deleted by the assignment, and the result must not
    // share objects with copy.
    assigned = copy;
    EXPECT_EQ(assigned.count(), 2);
    EXPECT_EQ(assigned[0].x, -1.0);
}

struct Shape {
    virtual ~Shape() = default;
    virtual Shape* clone() const { return new Shape(*this); }
    virtual int kind() const { return 0; }
};
struct Circle : Shape {
    // Copying through a Shape reference alone would cut a Circle down to a Shape; this override
    // keeps the real class.
    Shape* clone() const override { return new Circle(*this); }
    int kind() const override { return 1; }
};

TEST(PArray, ObjectArrayUsesClone)
{
    PArray<Shape> a;
    a.add(Circle());
    a.add(Shape());
    PArray<Shape> b(a);
    // The element is copied twice, once by add from the temporary and once with the array. A
    // result of 1 needs clone() to be used both times.
    EXPECT_EQ(b[0].kind(), 1);
    EXPECT_EQ(b[1].kind(), 0);
}

TEST(PArray, PointerArrayOwnership)
{
    // Lives on the stack, so if the array deleted it in remove, set, clear or its destructor, the
    // program would be freeing memory that never came from new.
    PVec3 kept(1, 1, 1);
    {
        PArray<PVec3*> a;
        a.add(&kept);
        a.add(nullptr);
        a.remove(0); // not owning: the object stays
        // Slot 0 holds null by now, because removing the first entry moved the second one down.
        a.set(0, &kept);
        a.set(0, &kept); // the same pointer again is harmless
        a.clear();
    }
    EXPECT_EQ(kept.x, 1.0);
}

TEST(PArray, TextArrayCopiesTexts)
{
    PArray<char16_t*> a;
    char16_t buf[] = u"abc";
    a.add(buf);
    // Changing the caller's buffer must not reach the array, which made its own copy of the text.
    buf[0] = u'x';
    EXPECT_EQ(std::u16string(a[0]), u"abc");
    a.add(nullptr);
    EXPECT_EQ(a[1], nullptr);
    // As with objects, the argument points into the text being replaced, so the new copy must
    // exist before the old text is freed.
    a.set(0, a[0]); // the stored text itself
    EXPECT_EQ(std::u16string(a[0]), u"abc");
    // Gives "first", "abc", null. Removing index 1 then frees "abc" and leaves its neighbours
    // untouched.
    a.insert(0, u"first");
    a.remove(1);
    EXPECT_EQ(std::u16string(a[0]), u"first");
}

// ---- persistence

TEST(PArray, ValueListsRoundTrip)
{
    ValueHolder h;
    // The extreme integers, and the doubles compared exactly below, would reveal a narrowing or
    // rounding on the way through the stream.
    for (int32_t v : { 1, -2, INT32_MIN, INT32_MAX }) {
        h.ints.add(v);
    }
    for (double v : { 0.1, -1e300, 304.79999999999995 }) {
        h.dbls.add(v);
    }
    h.flags.add(true);
    h.flags.add(false);
    h.texts.add(u"K\u00fcche");
    // A null text and an empty text are different values, and both must come back as they were.
    h.texts.add(nullptr);
    h.texts.add(u"");
    const QByteArray bytes = store(h, registerAll);
    ASSERT_FALSE(bytes.isEmpty());
    std::string error;
    auto back = load<ValueHolder>(bytes, registerAll, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->ints.count(), 4);
    EXPECT_EQ(back->ints[2], INT32_MIN);
    ASSERT_EQ(back->dbls.count(), 3);
    EXPECT_EQ(back->dbls[2], 304.79999999999995);
    ASSERT_EQ(back->flags.count(), 2);
    EXPECT_TRUE(back->flags[0]);
    EXPECT_FALSE(back->flags[1]);
    ASSERT_EQ(back->texts.count(), 3);
    EXPECT_EQ(std::u16string(back->texts[0]), u"K\u00fcche");
    EXPECT_EQ(back->texts[1], nullptr);
    EXPECT_EQ(std::u16string(back->texts[2]), u"");
    // A list read from a file keeps working as a list.
    back->texts.add(u"more");
    back->ints.remove(0);
    EXPECT_EQ(back->ints[0], -2);
}

TEST(PArray, EmptyListReadsAsNoStorage)
{
    ValueHolder h;
    auto back = load<ValueHolder>(store(h, registerAll), registerAll);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ints.count(), 0);
    // The writing list had reserved 8 elements, but the capacity is not stored: an empty list
    // comes back without storage, and the first add allocates as in a new array.
    EXPECT_EQ(back->ints.capacity(), 0);
    back->ints.add(1);
    EXPECT_EQ(back->ints.capacity(), 8);
}

TEST(PArray, PointerListFieldNames)
{
    // Declares "ListPArrayObjOwner" then "List": a reader that requires both succeeds.
    struct Probe : MainPersistable {
        explicit Probe(PersistentReader& r)
            : owner(r.readBool("ListPArrayObjOwner"))
            , hasPercent(r.fieldExists("PArrayCapIncPercent"))
            , storage(r.readArrayField("List"))
            , length(r.readArrayLength("List"))
        {
        }
        void definePersistentFields(PersistentWriter&) const override { }
        void writePersistentObject(PersistentWriter&) const override { }
        bool owner;
        bool hasPercent;
        void* storage;
        int32_t length;
    };
    PointerHolder h;
    h.list.add(new PVec3(1, 2, 3));
    h.list.add(new PVec3(4, 5, 6));
    const QByteArray bytes = store(h, registerAll);
    std::string error;
    auto probe = load<Probe>(
        bytes,
        [](PersistentTypeDef& t) {
            // Registered under the name PointerHolder was stored with, so the stream is built as a
            // Probe.
            t.addType<Probe>("t.List");
            t.addType<PVec3>(kPVec3TypeName);
        },
        &error);
    ASSERT_TRUE(probe) << error;
    // An array of pointers does not own its elements by default, and that is what gets written.
    // The growth percentage belongs to the form with fixed names and is absent here.
    EXPECT_FALSE(probe->owner);
    EXPECT_FALSE(probe->hasPercent);
    EXPECT_EQ(probe->length, 2);
    // The probe took the storage and its objects; release them as their owner.
    auto** items = static_cast<PVec3**>(probe->storage);
    for (int i = 0; i < 2; ++i) {
        delete items[i];
    }
    // The block holds just the pointers, so the objects have to be deleted through it before it is
    // released.
    freeArrayStorage(probe->storage);

    auto back = load<PointerHolder>(bytes, registerAll, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->list.count(), 2);
    EXPECT_EQ(back->list[1]->z, 6.0);
    EXPECT_FALSE(back->storedOwner);
}

TEST(PArray, StoredOwnerFlagNeverDeletesTwice)
{
    auto regWrite = [](PersistentTypeDef& t) {
        t.addType<ForgedOwner>("t.List");
        t.addType<PVec3>(kPVec3TypeName);
    };
    // Stores true for a list whose objects the reading holder will delete itself.
    ForgedOwner forged({ new PVec3(1, 0, 0), new PVec3(2, 0, 0) }, true);
    const QByteArray bytes = store(forged, regWrite);
    ASSERT_FALSE(bytes.isEmpty());

    // A holder that deletes itself: the flag was stored true, yet no double delete
    // (AddressSanitizer would stop here).
    auto back = load<PointerHolder>(bytes, registerAll);
    ASSERT_TRUE(back);
    // The true really came through the stream; without this check the test could pass with the
    // flag lost on the way.
    EXPECT_TRUE(back->storedOwner);
    EXPECT_FALSE(back->list.ownsElements());
    EXPECT_EQ(back->list.count(), 2);
    back.reset();

    // An array that keeps the flag deletes its objects itself (no leak).
    auto owning = load<OwningHolder>(bytes, [](PersistentTypeDef& t) {
        t.addType<OwningHolder>("t.List");
        t.addType<PVec3>(kPVec3TypeName);
    });
    ASSERT_TRUE(owning);
    EXPECT_TRUE(owning->list.ownsElements());
    // The owning array deletes the first object here and the second one in its destructor.
    // OwningHolder has no cleanup of its own, so an array that ignored the flag would leak both.
    owning->list.remove(0);
    EXPECT_EQ(owning->list.count(), 1);
}

TEST(PArray, MissingOwnerFieldGivesNonOwningArray)
{
    // Declares "List" alone, so the reading array has to do without the ownership field and treats
    // it as false.
    struct NoFlag : MainPersistable {
        NoFlag() = default;
        explicit NoFlag(PersistentReader&) { }
        void definePersistentFields(PersistentWriter& w) const override { w.addPersistableArrayField<PVec3>("List"); }
        void writePersistentObject(PersistentWriter& w) const override { w.writeArrayField<PVec3*>("List", items, 1); }
        mutable PVec3 item { 7, 8, 9 };
        // Points at a member of the same object. The reader builds objects of its own, so
        // PointerHolder can delete what it loads without touching this one.
        PVec3* items[1] = { &item };
    };
    NoFlag n;
    const QByteArray bytes = store(n, [](PersistentTypeDef& t) {
        t.addType<NoFlag>("t.List");
        t.addType<PVec3>(kPVec3TypeName);
    });
    ASSERT_FALSE(bytes.isEmpty());
    auto back = load<PointerHolder>(bytes, registerAll);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->storedOwner);
    EXPECT_EQ(back->list[0]->y, 8.0);
}

TEST(PArray, NullAndUnknownElements)
{
    auto regWrite = [](PersistentTypeDef& t) {
        t.addType<PointerHolder>("t.List");
        t.addType<PVec3>(kPVec3TypeName);
        // Registered for writing only. The reading sets below do not know the name, which makes
        // the third element unreadable for them while the stream itself stays intact.
        t.addType<StrangeVec>("t.Strange");
    };
    PointerHolder h;
    h.list.add(new PVec3(1, 0, 0));
    h.list.add(nullptr);
    h.list.add(new StrangeVec(2, 0, 0));
    h.list.add(new PVec3(3, 0, 0));
    const QByteArray bytes = store(h, regWrite);
    ASSERT_FALSE(bytes.isEmpty());

    // An object array drops the null slot and the unknown element, keeping the order.
    std::string error;
    auto objects = load<ObjectHolder>(
        bytes,
        [](PersistentTypeDef& t) {
            t.addType<ObjectHolder>("t.List");
            t.addType<PVec3>(kPVec3TypeName);
        },
        &error);
    ASSERT_TRUE(objects) << error;
    // The stream holds 1, null, the unknown element and 3. An array of objects has no way to
    // represent an empty slot, so 3 moves up to index 1.
    ASSERT_EQ(objects->list.count(), 2);
    EXPECT_EQ(objects->list[0].x, 1.0);
    EXPECT_EQ(objects->list[1].x, 3.0);

    // A pointer array keeps the null slots.
    auto pointers = load<PointerHolder>(bytes, registerAll, &error);
    ASSERT_TRUE(pointers) << error;
    // Here the positions are kept: the unknown element turns into null, like the slot that was
    // stored as null, and 3 stays at index 3.
    ASSERT_EQ(pointers->list.count(), 4);
    EXPECT_EQ(pointers->list[1], nullptr);
    EXPECT_EQ(pointers->list[2], nullptr);
    EXPECT_EQ(pointers->list[3]->x, 3.0);
}

TEST(PArray, FixedNameFormRoundTrip)
{
    VecList list;
    // The fourth argument sets isDerivative, to check that the flag is restored along with the
    // coordinates.
    list.add(PVec3(1, 2, 3, true));
    list.add(PVec3(4, 5, 6));
    std::string error;
    auto back = load<VecList>(store(list, registerAll), registerAll, &error);
    ASSERT_TRUE(back) << error;
    // The percentage is part of this form; 50 is the default that the list was written with.
    EXPECT_EQ(back->growthPercent(), 50);
    ASSERT_EQ(back->count(), 2);
    EXPECT_TRUE(back->get(0).isDerivative);
    EXPECT_EQ(back->get(1).z, 6.0);
}

struct GrowthCase {
    const char* name;
    // Not written if withField is false; the "absent" row just fills it with 0.
    int32_t stored;
    bool withField;
    int32_t expected;
};

void PrintTo(const GrowthCase& r, std::ostream* os)
{
    *os << r.name;
}

class PArrayGrowthRead : public ::testing::TestWithParam<GrowthCase> { };

TEST_P(PArrayGrowthRead, Clamped)
{
    const GrowthCase& r = GetParam();
    GrowthWriter w(r.stored, r.withField);
    // Registered as "t.IntList", so the bytes load as a PArray<int32_t> through registerAll.
    const QByteArray bytes = store(w, [](PersistentTypeDef& t) { t.addType<GrowthWriter>("t.IntList"); });
    ASSERT_FALSE(bytes.isEmpty());
    std::string error;
    auto back = load<IntList>(bytes, registerAll, &error);
    ASSERT_TRUE(back) << error;
    // The value is brought into the range from 10 to 200 on reading. A stored 0 would otherwise
    // never make room for another element, and a huge value could overflow the computation of the
    // new capacity.
    EXPECT_EQ(back->growthPercent(), r.expected);
    ASSERT_EQ(back->count(), 2);
    // Inserting always makes room, whatever was stored.
    for (int32_t i = 0; i < 20; ++i) {
        back->add(i);
    }
    EXPECT_EQ(back->count(), 22);
    // Two stored elements plus 20 added ones give 22, and the last index, 21, holds the last loop
    // value, 19.
    EXPECT_EQ(back->get(21), 19);
}

// 75 is in range and kept. A missing field gives the default 50, while a stored 0 or -5 is raised
// to 10 and the largest integer is lowered to 200.
INSTANTIATE_TEST_SUITE_P(Rows, PArrayGrowthRead,
    ::testing::Values(GrowthCase { "stored75", 75, true, 75 }, GrowthCase { "absent", 0, false, 50 },
        GrowthCase { "zero", 0, true, 10 }, GrowthCase { "negative", -5, true, 10 },
        GrowthCase { "huge", INT32_MAX, true, 200 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PArray, WrongElementTypeFailsTheRead)
{
    // Uses the field name that the integer list expects, but stores doubles in it. The read must
    // refuse the mismatch and not reinterpret the bytes.
    struct Doubles : MainPersistable {
        Doubles() = default;
        explicit Doubles(PersistentReader&) { }
        void definePersistentFields(PersistentWriter& w) const override { w.addArrayField<double>("PArrayLst"); }
        void writePersistentObject(PersistentWriter& w) const override { w.writeArrayField<double>("PArrayLst", v, 1); }
        double v[1] = { 1.5 };
    };
    const QByteArray bytes = store(Doubles(), [](PersistentTypeDef& t) { t.addType<Doubles>("t.IntList"); });
    ASSERT_FALSE(bytes.isEmpty());
    std::string error;
    EXPECT_FALSE(load<IntList>(bytes, registerAll, &error));
    EXPECT_EQ(
        error.rfind("IllegalArgumentException: Field \"PArrayLst\" is not an array of the expected elements", 0), 0u)
        << error;
}

// A holder that gives up after its lists took the reader's storage: unwinding drops the
// lists, which must leave that storage (and the texts and objects in it) to the reader.
class GivesUp : public MainPersistable {
public:
    GivesUp() = default;
    // One list of each storage kind: plain values, texts with allocations of their own, and
    // objects. All three are complete when the body throws, so all three destructors run while the
    // read is still unfinished.
    explicit GivesUp(PersistentReader& r)
        : dbls(r, "DblLst")
        , texts(r, "StrLst")
        , vecs(r, "VecLst")
    {
        throw std::runtime_error("the holder gave up");
    }
    void definePersistentFields(PersistentWriter& w) const override
    {
        dbls.definePersistentFields(w, "DblLst");
        texts.definePersistentFields(w, "StrLst");
        vecs.definePersistentFields(w, "VecLst");
    }
    void writePersistentObject(PersistentWriter& w) const override
    {
        dbls.writePersistentObject(w, "DblLst");
        texts.writePersistentObject(w, "StrLst");
        vecs.writePersistentObject(w, "VecLst");
    }
    PArray<double> dbls;
    PArray<char16_t*> texts;
    PArray<PVec3> vecs;
};

TEST(PArray, HolderThatGivesUpLeavesTheReadListsToTheReader)
{
    const Register reg = [](PersistentTypeDef& t) {
        t.addType<GivesUp>("t.GivesUp");
        t.addType<PVec3>(kPVec3TypeName);
    };
    GivesUp h;
    h.dbls.add(1.5);
    h.texts.add(u"kept by the reader");
    h.vecs.add(PVec3(1, 2, 3));
    const QByteArray bytes = store(h, reg);
    ASSERT_FALSE(bytes.isEmpty());
    std::string error;
    // Freeing by both sides, or by neither, would show up here as a double free or a leak under a
    // sanitizer; the assertions themselves check that the load fails and for what reason.
    EXPECT_FALSE(load<GivesUp>(bytes, reg, &error));
    // The reader reports the class of the exception followed by its text.
    EXPECT_EQ(error, "runtime_error: the holder gave up");
}

TEST(PArray, UnregisteredElementClassCannotBeWritten)
{
    PointerHolder h;
    h.list.add(new PVec3());
    std::string error;
    // Only the holder is registered. Its element class has no name in the type set, so the write
    // fails as a whole and gives no bytes.
    const QByteArray bytes = store(
        h, [](PersistentTypeDef& t) { t.addType<PointerHolder>("t.List"); }, &error);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_NE(error.find("Cant write array of Persistable"), std::string::npos) << error;
}

TEST(PArray, EmptyFieldNameRefused)
{
    PArray<int32_t> a;
    PersistentTypeDef types(kId1, kId2);
    // The writer is used directly, without a main object, because the name is refused before a
    // stream is needed.
    Tqn::ByteArrayWriter sink;
    PersistentWriter w(types, sink);
    try {
        a.definePersistentFields(w, "");
        FAIL();
    }
    catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "PArray<T>::definePersistentFields(fldName)");
    }
    try {
        // Null counts as a missing name just like the empty string above, and each message names
        // the method that refused it.
        a.writePersistentObject(w, nullptr);
        FAIL();
    }
    catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "PArray<T>::writePersistentObject(fldName)");
    }
}

} // namespace

} // namespace parray_test
} // namespace
