// Reading through a NamedRecord answers what reading by the list's names answers: the values,
// the defaults of absent fields, null, empty and filled arrays, the failure of a field of
// another type, and every field noted when the read is audited.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "base/persistence/Owned.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"

namespace {
namespace named_record_test {

// Types and OwnedTypes pass the same pair, so bytes written under one type definition can be read
// under another.
constexpr uint32_t kId1 = 0x232F4A3C;
constexpr uint32_t kId2 = 0x332D4AC5;

// The enumerators are indexes into the list of names(), so both must keep the same order: Arr is
// 4, and the string at index 4 is "Arr".
enum Name { B, S, I, D, Arr, Null, Empty, Missing };

// The list is built once, at the first call, and the static keeps the returned reference valid for
// the rest of the run.
const Ulv::ReadNames& names()
{
    static const Ulv::ReadNames list { "B", "S", "I", "D", "Arr", "Null", "Empty", "Missing" };
    return list;
}

// What one object read; the two ways of reading fill it alike.
struct Values {
    char b = 0;
    int16_t s = 0;
    int32_t i = 0;
    double d = 0;
    double missing = 0;
    // Rec owns the arrays read into these pointers and frees them in its destructor; this struct
    // frees nothing, so a copy of it only borrows them.
    double* arr = nullptr;
    double* null = nullptr;
    double* empty = nullptr;
    double* absent = nullptr;
    // The counts start at -1, which is no possible length, so a read that leaves its count
    // untouched can't pass for one that answered 0.
    int32_t arrCount = -1;
    int32_t nullCount = -1;
    int32_t emptyCount = -1;
    int32_t absentCount = -1;
};

// R is deduced, so the same calls run on a const NamedRecord and on a ByName. The defaults differ
// from the stored values: an 'x' or a -1 in the result shows that a stored field was taken for
// absent.
template <class R> void readAll(R& r, Values& v)
{
    v.b = r.readByte(B, 'x');
    v.s = r.readShort(S, -1);
    v.i = r.readInt(I, -1);
    v.d = r.readDouble(D, -1);
    v.missing = r.readDouble(Missing, 4.5);
    // The word template is needed because r has a dependent type; without it the < would be parsed
    // as a comparison.
    v.arr = r.template readArrayField<double>(Arr, nullptr, &v.arrCount);
    v.null = r.template readArrayField<double>(Null, nullptr, &v.nullCount);
    v.empty = r.template readArrayField<double>(Empty, nullptr, &v.emptyCount);
    // Missing is asked for a second time, now as an array, so the null default and its count are
    // covered as well as the 4.5 above.
    v.absent = r.template readArrayField<double>(Missing, nullptr, &v.absentCount);
}

// The reader by the list's names, in the record's shape.
struct ByName {
    Ulv::PersistentReader& r;
    char readByte(int32_t which, char def) { return r.readByte(names(), which, def); }
    int16_t readShort(int32_t which, int16_t def) { return r.readShort(names(), which, def); }
    int32_t readInt(int32_t which, int32_t def) { return r.readInt(names(), which, def); }
    double readDouble(int32_t which, double def) { return r.readDouble(names(), which, def); }
    template <class E> E* readArrayField(int32_t which, E* def, int32_t* count)
    {
        return r.readArrayField<E>(names(), which, def, count);
    }
};

// Stored with every field but "Missing"; the Wrong ways read the int as a double at the end.
enum class Way { Record, ByName, WrongRecord, WrongByName };

// Each way is a type of its own, chosen at compile time, which lets the tests name the way they
// expect in a dynamic_cast. The default constructor serves writing, the one with the reader serves
// loading.
template <Way way> class Rec : public Ulv::MainPersistable {
public:
    Rec() = default;
    explicit Rec(Ulv::PersistentReader& r)
    {
        if constexpr (way == Way::ByName || way == Way::WrongByName) {
            ByName byName { r };
            readAll(byName, v);
            if constexpr (way == Way::WrongByName)
                v.d = byName.readDouble(I, 0);
        }
        else {
            const Ulv::NamedRecord record = r.record(names());
            readAll(record, v);
            if constexpr (way == Way::WrongRecord)
                v.d = record.readDouble(I, 0);
        }
    }
    // Only the stored arrays that come back with storage are freed: the filled one and the empty
    // one, which is expected to be non-null. The null and absent ones are expected to be null
    // pointers.
    ~Rec() override
    {
        Ulv::freeArrayStorage(v.arr);
        Ulv::freeArrayStorage(v.empty);
    }
    // A copy would hold the same array pointers, and both destructors would free them.
    Rec(const Rec&) = delete;
    Rec& operator=(const Rec&) = delete;

    // The names and types declared here have to agree with the calls in writePersistentObject.
    // Missing is in the list of names() but not here, which is what makes it absent on reading.
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<char>("B");
        w.addField<int16_t>("S");
        w.addField<int32_t>("I");
        w.addField<double>("D");
        w.addArrayField<double>("Arr");
        w.addArrayField<double>("Null");
        w.addArrayField<double>("Empty");
    }
    // The values are constants and not taken from v, so a default-constructed object is enough to
    // write a full record.
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeByte("B", 'q');
        w.writeShort("S", -12345);
        w.writeInt("I", -123456789);
        w.writeDouble("D", -0.1);
        static const double stored[] = { 1.5, -2.25, 1e300 };
        w.writeArrayField<double>("Arr", stored, 3);
        // A null pointer with length 0 is stored as a null array. The Empty field below has length
        // 0 too but a real address, and must come back as an array without elements, not as null.
        w.writeArrayField<double>("Null", nullptr, 0);
        static const double none[1] = { 0 }; // an address of its own (the writer shares one)
        w.writeArrayField<double>("Empty", none, 0);
    }

    Values v;
};

// Every way registers its own Rec under the one class name "t.R". That is how bytes written by one
// way are loaded as an object of another.
template <Way way> struct Types : Ulv::PersistentTypeDef {
    Types()
        : PersistentTypeDef(kId1, kId2)
    {
        addType<Rec<way>>("t.R");
    }
};

// Writing always uses Way::Record, since the way matters only in the reading constructor. The
// check is EXPECT and not ASSERT because ASSERT returns without a value and so can't be used in a
// function that returns one.
QByteArray stored(bool compressed)
{
    Types<Way::Record> types;
    Tqn::ByteArrayWriter sink;
    Ulv::PersistentWriter writer(types, sink);
    writer.setCompressed(compressed);
    Rec<Way::Record> original;
    EXPECT_TRUE(writer.writeMainObject(original));
    return sink.bytes();
}

// Returns null on failure, with the reader's text in error; on success error is cleared. The text
// is copied into a string because the reader ends with this function. The audit has to be set
// before readMainObject, and null means no audit.
template <Way way>
std::unique_ptr<Ulv::MainPersistable> load(
    const QByteArray& bytes, std::string& error, Ulv::FieldAudit* audit = nullptr)
{
    Types<way> types;
    Tqn::ByteArrayReader source(bytes);
    Ulv::PersistentReader reader(types, source);
    reader.setFieldAudit(audit);
    std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    error = main ? std::string() : std::string(reader.getErrorText());
    return main;
}

void expectSame(const Values& a, const Values& b)
{
    EXPECT_EQ(a.b, b.b);
    EXPECT_EQ(a.s, b.s);
    EXPECT_EQ(a.i, b.i);
    EXPECT_DOUBLE_EQ(a.d, b.d);
    EXPECT_DOUBLE_EQ(a.missing, b.missing);
    // The counts must agree before the loop runs, or it could index past the end of the shorter
    // array. With ASSERT a mismatch leaves this helper at once, but not the test that called it.
    ASSERT_EQ(a.arrCount, b.arrCount);
    for (int32_t k = 0; k < a.arrCount; ++k)
        EXPECT_DOUBLE_EQ(a.arr[k], b.arr[k]);
    EXPECT_EQ(a.null, b.null);
    EXPECT_EQ(a.nullCount, b.nullCount);
    EXPECT_EQ(a.emptyCount, b.emptyCount);
    // Two loads allocate separately, so the addresses of their empty arrays may differ; only
    // whether each is null is compared.
    EXPECT_EQ(a.empty == nullptr, b.empty == nullptr);
    EXPECT_EQ(a.absent, b.absent);
    EXPECT_EQ(a.absentCount, b.absentCount);
}

TEST(NamedRecord, AnswersWhatTheListsNamesAnswer)
{
    for (const bool compressed : { false, true }) {
        SCOPED_TRACE(compressed);
        const QByteArray bytes = stored(compressed);
        std::string error;
        const auto quick = load<Way::Record>(bytes, error);
        ASSERT_TRUE(quick) << error;
        const auto slow = load<Way::ByName>(bytes, error);
        ASSERT_TRUE(slow) << error;
        // The literal checks are needed besides expectSame: both ways could agree on the same
        // wrong value.
        const Values& v = dynamic_cast<const Rec<Way::Record>&>(*quick).v;
        expectSame(v, dynamic_cast<const Rec<Way::ByName>&>(*slow).v);
        EXPECT_EQ(v.b, 'q');
        EXPECT_EQ(v.s, -12345);
        EXPECT_EQ(v.i, -123456789);
        EXPECT_DOUBLE_EQ(v.d, -0.1);
        EXPECT_DOUBLE_EQ(v.missing, 4.5);
        ASSERT_EQ(v.arrCount, 3);
        EXPECT_DOUBLE_EQ(v.arr[2], 1e300);
        EXPECT_EQ(v.null, nullptr);
        EXPECT_EQ(v.nullCount, 0);
        EXPECT_NE(v.empty, nullptr);
        EXPECT_EQ(v.emptyCount, 0);
        EXPECT_EQ(v.absent, nullptr);
        EXPECT_EQ(v.absentCount, 0);
    }
}

TEST(NamedRecord, FieldOfAnotherTypeFailsAsByName)
{
    std::string error;
    std::string byName;
    EXPECT_FALSE(load<Way::WrongRecord>(stored(false), error));
    EXPECT_FALSE(load<Way::WrongByName>(stored(false), byName));
    // rfind with position 0 can only match at the very start, so a result of 0 means that the text
    // begins this way.
    EXPECT_EQ(error.rfind("IllegalArgumentException: Field \"I\" is not a Double in class \"", 0), 0u) << error;
    // The same text but for the class's own name.
    EXPECT_EQ(error.substr(0, error.find("in class")), byName.substr(0, byName.find("in class")));
}

TEST(NamedRecord, AuditedReadNotesEveryField)
{
    Ulv::FieldAudit audit;
    std::string error;
    const auto main = load<Way::Record>(stored(true), error, &audit);
    ASSERT_TRUE(main) << error;
    // Missing was read twice, as a double and as an array, yet the set holds it once. Null is
    // stored, so it doesn't count as absent.
    EXPECT_EQ(audit.absent, (std::set<std::string> { "t.R.Missing" }));
    // Nothing is left over because readAll asks for every field that was stored.
    EXPECT_EQ(audit.unread, std::set<std::string>());
    EXPECT_DOUBLE_EQ(dynamic_cast<const Rec<Way::Record>&>(*main).v.d, -0.1);
}

// The stored Rec's arrays through owning handles by the record: a null array takes the record's
// quick way, the others the reader's.
class OwnedRec : public Ulv::MainPersistable {
public:
    // Null is read with both values of the last argument, so the test can show that a stored null
    // array gives a null handle either way and doesn't fail the read.
    explicit OwnedRec(Ulv::PersistentReader& r)
    {
        const Ulv::NamedRecord record = r.record(names());
        arr = r.readOwnedArray<double>(record, Arr, true);
        null = r.readOwnedArray<double>(record, Null, true);
        nullMandatory = r.readOwnedArray<double>(record, Null, false);
        empty = r.readOwnedArray<double>(record, Empty, true);
        absent = r.readOwnedArray<double>(record, Missing, true);
    }
    // This type is only ever loaded here, so it declares and writes nothing.
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }

    Ulv::OwnedArray<double> arr;
    Ulv::OwnedArray<double> null;
    Ulv::OwnedArray<double> nullMandatory;
    Ulv::OwnedArray<double> empty;
    Ulv::OwnedArray<double> absent;
};

// Uses the class name and ids of Types, so the bytes from stored() load as an OwnedRec.
struct OwnedTypes : Ulv::PersistentTypeDef {
    OwnedTypes()
        : PersistentTypeDef(kId1, kId2)
    {
        addType<OwnedRec>("t.R");
    }
};

// The object read by name gives the expected answers. The reading steps of load are repeated here
// because load registers a Rec, while this test needs OwnedTypes. The second round repeats
// everything with an audit set, which must not change the answers.
TEST(NamedRecord, OwnedArraysAnswerWhatTheListsNamesAnswer)
{
    for (const bool audited : { false, true }) {
        SCOPED_TRACE(audited);
        const QByteArray bytes = stored(true);
        std::string error;
        const auto slow = load<Way::ByName>(bytes, error);
        ASSERT_TRUE(slow) << error;
        const Values& v = dynamic_cast<const Rec<Way::ByName>&>(*slow).v;

        OwnedTypes types;
        Tqn::ByteArrayReader source(bytes);
        Ulv::PersistentReader reader(types, source);
        Ulv::FieldAudit audit;
        reader.setFieldAudit(audited ? &audit : nullptr);
        std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
        ASSERT_TRUE(main) << reader.getErrorText();
        const auto& o = dynamic_cast<const OwnedRec&>(*main);
        // The sizes are compared first because the loop below indexes both arrays up to
        // v.arrCount.
        ASSERT_EQ(o.arr.size(), v.arrCount);
        for (int32_t k = 0; k < v.arrCount; ++k)
            EXPECT_DOUBLE_EQ(o.arr[k], v.arr[k]);
        EXPECT_EQ(o.null.data(), v.null);
        EXPECT_EQ(o.null.size(), v.nullCount);
        EXPECT_EQ(o.nullMandatory.data(), nullptr);
        EXPECT_EQ(o.empty.data() == nullptr, v.empty == nullptr);
        EXPECT_EQ(o.empty.size(), v.emptyCount);
        EXPECT_EQ(o.absent.data(), v.absent);
        EXPECT_EQ(o.absent.size(), v.absentCount);
        if (audited) {
            // The arrays stored as null or empty must not turn up here, only the field that was
            // never written.
            EXPECT_EQ(audit.absent, (std::set<std::string> { "t.R.Missing" }));
        }
    }
}

} // namespace named_record_test
} // namespace
