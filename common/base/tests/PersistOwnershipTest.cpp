// Who releases what when a read fails part-way: every case must be clean under
// AddressSanitizer (nothing freed twice) and LeakSanitizer (nothing left behind).

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <QtCore/QByteArray>

#include "PersistTestTypes.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "base/text/Text.h"

namespace {
namespace persist_ownership_test {

namespace {

// ---- the writing side: one class "o.Named" with a text, arrays and an owned child

class WKid : public Ulv::Persistable {
public:
    explicit WKid(const char16_t* t)
        : text(Ulv::wcsdup(t))
    {
    }
    ~WKid() override { delete[] text; }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.addField<char16_t*>("Text"); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.writeString("Text", text); }
    char16_t* text;
};

class WNamed : public Ulv::MainPersistable {
public:
    WNamed()
        : name(Ulv::wcsdup(u"outer"))
        , kid(u"inner")
    {
        vals.set({ 1.5, 2.5, 3.5 });
        tags.set({ tagA, nullptr, tagB });
    }
    ~WNamed() override
    {
        delete[] name;
        vals.free();
        tags.free();
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<char16_t*>("Name");
        w.addField<int16_t>("Small");
        w.addArrayField<double>("Vals");
        w.addArrayField<char16_t*>("Tags");
        w.addField<WKid>("Kid");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeString("Name", name);
        w.writeShort("Small", 7);
        w.writeArrayField("Vals", vals.p, vals.n);
        w.writeArrayField("Tags", tags.p, tags.n);
        w.writeObject("Kid", &kid);
    }
    char16_t* name;
    WKid kid;
    char16_t tagA[3] = u"ab";
    char16_t tagB[2] = u"c";
    PT::Arr<double> vals;
    PT::Arr<char16_t*> tags;
};

class WriteTypes : public Ulv::PersistentTypeDef {
public:
    WriteTypes()
        : PersistentTypeDef(PT::Id1, PT::Id2)
    {
        addType<WNamed>("o.Named");
        addType<WKid>("o.Kid");
    }
};

QByteArray namedStream()
{
    WriteTypes types;
    Tqn::ByteArrayWriter sink;
    Ulv::PersistentWriter writer(types, sink);
    WNamed named;
    EXPECT_TRUE(writer.writeMainObject(named)) << writer.getErrorText();
    return sink.data();
}

// ---- the reading side

// Releases what it holds as soon as it is destroyed, as an RAII member does.
struct TextHolder {
    std::unique_ptr<char16_t[]> text;
};
struct DoublesHolder {
    double* p = nullptr;
    ~DoublesHolder() { Ulv::freeArrayStorage(p); }
};

class RKid : public Ulv::Persistable {
public:
    explicit RKid(Ulv::PersistentReader& r)
        : text(r.readString("Text"))
    {
        r.callPostProcess();
    }
    ~RKid() override { delete[] text; }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    void postProcessRead(Ulv::PersistentReader&) override { checked = text != nullptr; }
    char16_t* text;
    bool checked = false;
};

// A base that takes reader storage into members that free it on destruction.
class RNamedBase : public Ulv::MainPersistable {
public:
    explicit RNamedBase(Ulv::PersistentReader& r)
    {
        name.text.reset(r.readString("Name"));
        vals.p = r.readArrayField<double>("Vals");
        tags = r.readArrayField<char16_t*>("Tags");
        tagCount = r.readArrayLength("Tags");
        kid = r.readObject<RKid>("Kid");
    }
    ~RNamedBase() override
    {
        for (int32_t i = 0; i < tagCount; ++i)
            delete[] tags[i];
        Ulv::freeArrayStorage(tags);
        delete kid;
    }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    TextHolder name;
    DoublesHolder vals;
    char16_t** tags = nullptr;
    int32_t tagCount = 0;
    RKid* kid = nullptr;
};

enum class Failure { None, MissingField, WrongType, InHook, InMain };

thread_local Failure g_failure = Failure::None;

// The derived part fails in the chosen way after the base holds reader storage.
class RNamed : public RNamedBase {
public:
    explicit RNamed(Ulv::PersistentReader& r)
        : RNamedBase(r)
    {
        switch (g_failure) {
        case Failure::MissingField:
            count = r.readInt("Count");
            break;
        case Failure::WrongType:
            count = r.readInt("Small");
            break;
        default:
            count = r.readShort("Small");
            break;
        }
        // After a failed read the constructor goes on with zeros and nulls.
        after = r.readString("Name");
        if (g_failure == Failure::InHook)
            r.callPostProcess();
    }
    ~RNamed() override { delete[] after; }
    void postProcessRead(Ulv::PersistentReader&) override { throw std::runtime_error("hook refused"); }
    // Replaces what it received, as a conversion of older data does, before it fails.
    void postProcessMain(Ulv::PersistentReader&) override
    {
        if (kid != nullptr) {
            char16_t* renamed = Ulv::wcsdup(u"renamed");
            delete[] kid->text;
            kid->text = renamed;
        }
        if (g_failure == Failure::InMain)
            throw std::runtime_error("main refused");
    }
    int32_t count = 0;
    char16_t* after = nullptr;
};

class ReadTypes : public Ulv::PersistentTypeDef {
public:
    ReadTypes()
        : PersistentTypeDef(PT::Id1, PT::Id2)
    {
        addType<RNamed>("o.Named");
        addType<RKid>("o.Kid");
    }
};

struct OwnershipCase {
    Failure failure;
    const char* error; // expected start of the error text, null for success
};

class PersistFailedRead : public ::testing::TestWithParam<OwnershipCase> { };

TEST_P(PersistFailedRead, FailedReadFreesEverythingOnce)
{
    const QByteArray bytes = namedStream();
    g_failure = GetParam().failure;
    ReadTypes types;
    Tqn::ByteArrayReader source(bytes);
    Ulv::PersistentReader reader(types, source);
    std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    g_failure = Failure::None;
    if (GetParam().error == nullptr) {
        ASSERT_TRUE(main) << reader.getErrorText();
        auto* named = dynamic_cast<RNamed*>(main.get());
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(PT::str(named->name.text.get()), u"outer");
        EXPECT_EQ(PT::str(named->after), u"outer");
        EXPECT_NE(named->after, named->name.text.get());
        EXPECT_EQ(named->count, 7);
        ASSERT_EQ(named->tagCount, 3);
        EXPECT_EQ(PT::str(named->tags[0]), u"ab");
        EXPECT_EQ(named->tags[1], nullptr);
        EXPECT_EQ(named->vals.p[2], 3.5);
        ASSERT_NE(named->kid, nullptr);
        EXPECT_EQ(PT::str(named->kid->text), u"renamed");
        EXPECT_TRUE(named->kid->checked);
        return;
    }
    EXPECT_EQ(main, nullptr);
    ASSERT_NE(reader.getErrorText(), nullptr);
    EXPECT_EQ(std::string(reader.getErrorText()).rfind(GetParam().error, 0), 0u) << reader.getErrorText();
    // The reader is ready for a new section: the same bytes read again.
    Tqn::ByteArrayReader again(bytes);
    Ulv::PersistentReader second(types, again);
    std::unique_ptr<Ulv::MainPersistable> fine(second.readMainObject());
    EXPECT_TRUE(fine) << second.getErrorText();
}

INSTANTIATE_TEST_SUITE_P(Cases, PersistFailedRead,
    ::testing::Values(OwnershipCase { Failure::None, nullptr },
        OwnershipCase { Failure::MissingField, "NoSuchElementException: Field: \"Count\" is not defined" },
        OwnershipCase { Failure::WrongType, "IllegalArgumentException: Field \"Small\" is not a Int" },
        OwnershipCase { Failure::InHook, "runtime_error: hook refused" },
        OwnershipCase { Failure::InMain, "runtime_error: main refused" }));

// A class that throws by itself keeps what it received in plain members, which
// unwinding leaves alone: the reader releases all of it, once.
class RNamedRaw : public Ulv::MainPersistable {
public:
    explicit RNamedRaw(Ulv::PersistentReader& r)
        : name(r.readString("Name"))
        , vals(r.readArrayField<double>("Vals"))
        , tags(r.readArrayField<char16_t*>("Tags"))
        , kid(r.readObject<RKid>("Kid"))
    {
        throw std::runtime_error("refused by the class");
    }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    char16_t* name;
    double* vals;
    char16_t** tags;
    RKid* kid;
};

class ReadRawTypes : public Ulv::PersistentTypeDef {
public:
    ReadRawTypes()
        : PersistentTypeDef(PT::Id1, PT::Id2)
    {
        addType<RNamedRaw>("o.Named");
        addType<RKid>("o.Kid");
    }
};

TEST(PersistOwnershipRules, ConstructorThatThrowsLeavesTheStorageToTheReader)
{
    const QByteArray bytes = namedStream();
    ReadRawTypes types;
    Tqn::ByteArrayReader source(bytes);
    Ulv::PersistentReader reader(types, source);
    EXPECT_EQ(reader.readMainObject(), nullptr);
    EXPECT_STREQ(reader.getErrorText(), "runtime_error: refused by the class");
}

// ---- owning references: one object, two owners

class WPair : public Ulv::MainPersistable {
public:
    WPair()
        : kid(u"shared")
    {
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<WKid>("A");
        w.addField<WKid>("B");
        w.addField<WPair>("Self");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeObject("A", &kid);
        w.writeObject("B", &kid);
        w.writeObject("Self", this);
    }
    WKid kid;
};

enum class Owning { OneOwnerOnePeer, TwoOwners, OwnsTheMain };
thread_local Owning g_owning = Owning::OneOwnerOnePeer;

class RPair : public Ulv::MainPersistable {
public:
    explicit RPair(Ulv::PersistentReader& r)
        : a(r.readOwnedObject<RKid>("A"))
        , b(g_owning == Owning::TwoOwners ? r.readOwnedObject<RKid>("B") : r.readObject<RKid>("B"))
        , self(g_owning == Owning::OwnsTheMain ? r.readOwnedObject<RPair>("Self") : r.readObject<RPair>("Self"))
    {
    }
    ~RPair() override { delete a; }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    RKid* a;
    RKid* b;
    RPair* self;
};

TEST(PersistOwnershipRules, AnObjectHasOneOwner)
{
    QByteArray bytes;
    {
        Ulv::PersistentTypeDef types(PT::Id1, PT::Id2);
        types.addType<WPair>("o.Pair");
        types.addType<WKid>("o.Kid");
        Tqn::ByteArrayWriter sink;
        Ulv::PersistentWriter writer(types, sink);
        WPair pair;
        ASSERT_TRUE(writer.writeMainObject(pair)) << writer.getErrorText();
        bytes = sink.data();
    }
    const struct {
        Owning owning;
        const char* error;
    } cases[] = { { Owning::OneOwnerOnePeer, nullptr },
        { Owning::TwoOwners, "StreamCorruptedException: Object of field \"B\" has another owner in class" },
        { Owning::OwnsTheMain,
            "StreamCorruptedException: PersistentReader::processEof: main object owned by another object" } };
    for (const auto& c : cases) {
        g_owning = c.owning;
        Ulv::PersistentTypeDef types(PT::Id1, PT::Id2);
        types.addType<RPair>("o.Pair");
        types.addType<RKid>("o.Kid");
        Tqn::ByteArrayReader source(bytes);
        Ulv::PersistentReader reader(types, source);
        std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
        if (c.error == nullptr) {
            ASSERT_TRUE(main) << reader.getErrorText();
            auto& pair = dynamic_cast<RPair&>(*main);
            EXPECT_EQ(pair.a, pair.b);
            EXPECT_EQ(pair.self, &pair);
        }
        else {
            EXPECT_FALSE(main);
            ASSERT_NE(reader.getErrorText(), nullptr);
            EXPECT_EQ(std::string(reader.getErrorText()).rfind(c.error, 0), 0u) << reader.getErrorText();
        }
    }
    g_owning = Owning::OneOwnerOnePeer;
}

// Two different kids: "B" points at an object that nothing owns.
class WPairApart : public Ulv::MainPersistable {
public:
    WPairApart()
        : kidA(u"a")
        , kidB(u"b")
    {
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<WKid>("A");
        w.addField<WKid>("B");
        w.addField<WPairApart>("Self");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeObject("A", &kidA);
        w.writeObject("B", &kidB);
        w.writeObject("Self", this);
    }
    WKid kidA;
    WKid kidB;
};

// In a set whose classes declare what they own, an object reached only through plain
// references fails the read (it would leak, or dangle if deleted); a peer reference to an
// owned object and a reference to the main object stay fine.
TEST(PersistOwnershipRules, DeclaredSetsRefuseObjectsWithoutOwner)
{
    // Both are written as "o.Pair", so one reading class serves both streams.
    const auto write = [](const auto& main) {
        Ulv::PersistentTypeDef types(PT::Id1, PT::Id2);
        types.addType<std::decay_t<decltype(main)>>("o.Pair");
        types.addType<WKid>("o.Kid");
        Tqn::ByteArrayWriter sink;
        Ulv::PersistentWriter writer(types, sink);
        EXPECT_TRUE(writer.writeMainObject(main)) << writer.getErrorText();
        return sink.data();
    };
    const WPair shared;
    const WPairApart apart;
    const struct {
        const char* name;
        QByteArray bytes;
        const char* error;
    } cases[] = { { "peer of an owned kid", write(shared), nullptr },
        { "kid without owner", write(apart),
            "StreamCorruptedException: PersistentReader::processEof: object without owner (\"o.Kid\")" } };
    g_owning = Owning::OneOwnerOnePeer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ulv::PersistentTypeDef types(PT::Id1, PT::Id2);
        types.addType<RPair>("o.Pair");
        types.addType<RKid>("o.Kid");
        types.setOwnershipDeclared(true);
        Tqn::ByteArrayReader source(c.bytes);
        Ulv::PersistentReader reader(types, source);
        std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
        if (c.error == nullptr) {
            ASSERT_TRUE(main) << reader.getErrorText();
            auto& pair = dynamic_cast<RPair&>(*main);
            EXPECT_EQ(pair.a, pair.b);
        }
        else {
            EXPECT_FALSE(main);
            ASSERT_NE(reader.getErrorText(), nullptr);
            EXPECT_EQ(std::string(reader.getErrorText()), c.error);
        }
    }
}

// A field read outside a reading constructor still throws at once.
TEST(PersistOwnershipRules, ReadsOutsideAConstructorThrow)
{
    ReadTypes types;
    const QByteArray empty;
    Tqn::ByteArrayReader source(empty);
    Ulv::PersistentReader reader(types, source);
    EXPECT_THROW(reader.readInt("N"), Ulv::IllegalStateException);
    EXPECT_THROW(reader.readString("S", nullptr), Ulv::IllegalStateException);
    EXPECT_THROW(reader.readObject("O"), Ulv::IllegalStateException);
    EXPECT_THROW(reader.readArrayField("A"), Ulv::IllegalStateException);
    EXPECT_THROW(reader.fieldExists("A"), Ulv::IllegalStateException);
    EXPECT_THROW(reader.callPostProcess(), Ulv::IllegalStateException);
}

} // namespace

} // namespace persist_ownership_test
} // namespace
