// Owning handles, field tables and the one load and save: a class written with a table
// stores the same bytes as one written by hand, a handle never frees what a read still
// owns, and every failure of a load says what and where.

#include <gtest/gtest.h>

#include <array>

#include <QtCore/QFile>

#include <set>
#include <stdexcept>
#include <string>

#include "base/persistence/Document.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/Owned.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "base/text/Text.h"
#include "testsupport/TestSupport.h"

namespace {
namespace owned_fields_test {

constexpr uint32_t kId1 = 0x4F574E31;
constexpr uint32_t kId2 = 0x00000007;

int g_liveParts = 0;

enum class Kind : int32_t { Plain = 0, Round = 3 };

class Part : public Ulv::Persistable {
public:
    Part() { ++g_liveParts; }
    explicit Part(int32_t n)
        : Part()
    {
        m_n = n;
    }
    explicit Part(Ulv::PersistentReader& r)
        : Part()
    {
        fields().read(r, *this);
    }
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;
    ~Part() override { --g_liveParts; }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { fields().define(w); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { fields().write(w, *this); }

    static const Ulv::FieldTable<Part>& fields()
    {
        static const auto table = Ulv::FieldTable<Part>()
                                      .value("N", &Part::m_n)
                                      .value("W", &Part::m_w, 2.5)
                                      .value("Kind", &Part::m_kind, Kind::Plain)
                                      .text("Name", &Part::m_name, u"unnamed");
        return table;
    }

    int32_t m_n = 0;
    double m_w = 0.0;
    Kind m_kind = Kind::Plain;
    Ulv::OwnedText m_name;
};

// Everything a holder can own or name, through its table.
class Holder : public Ulv::MainPersistable {
public:
    Holder() = default;
    explicit Holder(Ulv::PersistentReader& r)
    {
        fields().read(r, *this);
        r.callPostProcess();
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { fields().define(w); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { fields().write(w, *this); }
    void postProcessRead(Ulv::PersistentReader& r) override { r.claimAll(m_parts, "Holder"); }
    void postProcessMain(Ulv::PersistentReader&) override
    {
        if (m_failInMain)
            throw std::runtime_error("refused");
    }

    static const Ulv::FieldTable<Holder>& fields()
    {
        static const auto table = Ulv::FieldTable<Holder>()
                                      .owned("Main", &Holder::m_main, nullptr)
                                      .reference("Peer", &Holder::m_peer, nullptr)
                                      .backLink("Self", &Holder::m_self)
                                      .array("Values", &Holder::m_values, nullptr)
                                      .array("Labels", &Holder::m_labels, nullptr)
                                      .objects("Parts", &Holder::m_parts, nullptr)
                                      .value("FailInMain", &Holder::m_failInMain, false);
        return table;
    }

    Ulv::Owned<Part> m_main;
    Part* m_peer = nullptr;
    Holder* m_self = nullptr;
    Ulv::OwnedArray<double> m_values;
    Ulv::OwnedArray<char16_t*> m_labels;
    Ulv::OwnedObjectArray<Part> m_parts;
    bool m_failInMain = false;
};

// Part's fields written out by hand, the way every class was written before tables.
class HandPart : public Ulv::Persistable {
public:
    explicit HandPart(int32_t n)
        : m_n(n)
    {
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<int32_t>("N");
        w.addField<double>("W");
        w.addField<int32_t>("Kind");
        w.addField<char16_t*>("Name");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeInt("N", m_n);
        w.writeDouble("W", 0.75);
        w.writeInt("Kind", 3);
        w.writeString("Name", m_name.c_str());
    }
    int32_t m_n;
    std::u16string m_name = u"front";
};

class HandHolder : public Ulv::MainPersistable {
public:
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<HandPart>("Main");
        w.addField<HandPart>("Peer");
        w.addField<HandHolder>("Self");
        w.addArrayField<double>("Values");
        w.addArrayField<char16_t*>("Labels");
        w.addPersistableArrayField<HandPart>("Parts");
        w.addField<bool>("FailInMain");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        // The writer keeps the arrays' storage until it writes their records.
        static const double values[] = { 1.5, -2.0 };
        static char16_t a[] = u"a";
        static char16_t* labels[] = { a, nullptr };
        m_parts[0] = m_second;
        w.writeObject("Main", m_main);
        w.writeObject("Peer", m_main);
        w.writeObject("Self", this);
        w.writeArrayField<double>("Values", values, 2);
        w.writeArrayField<char16_t*>("Labels", labels, 2);
        w.writeArrayField<HandPart*>("Parts", m_parts, 2);
        w.writeBool("FailInMain", false);
    }
    HandPart* m_main = nullptr;
    HandPart* m_second = nullptr;
    mutable HandPart* m_parts[2] = { nullptr, nullptr };
};

Ulv::PersistentTypeDef& types(Ulv::PersistentTypeDef& t)
{
    t.addType<Part>("t.Part");
    t.addType<Holder>("t.Holder");
    t.setOwnershipDeclared(true);
    return t;
}

// A holder with one of everything: the main part, a second part in the object block, and
// the peer naming the main part.
std::unique_ptr<Holder> richHolder()
{
    auto h = std::make_unique<Holder>();
    h->m_main = Ulv::makeOwned<Part>(7);
    h->m_main->m_w = 0.75;
    h->m_main->m_kind = Kind::Round;
    h->m_main->m_name = u"front";
    h->m_peer = h->m_main.get();
    h->m_self = h.get();
    h->m_values = Ulv::OwnedArray<double>(2);
    h->m_values[0] = 1.5;
    h->m_values[1] = -2.0;
    h->m_labels = Ulv::OwnedArray<char16_t*>(2);
    h->m_labels[0] = Ulv::wcsdup(u"a");
    return h;
}

QByteArray store(const Ulv::MainPersistable& object, Ulv::PersistentTypeDef& t, bool compressed = false)
{
    std::string error;
    const auto bytes = Ulv::saveMainBytes(t, object, &error, compressed);
    EXPECT_TRUE(bytes.has_value()) << error;
    return bytes.value_or(QByteArray());
}

TEST(OwnedHandles, OwnedMovesResetsAndReleases)
{
    const int before = g_liveParts;
    {
        Ulv::Owned<Part> a = Ulv::makeOwned<Part>(1);
        Ulv::Owned<Part> b = std::move(a);
        EXPECT_FALSE(a);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->m_n, 1);
        b.reset(new Part(2));
        EXPECT_EQ(g_liveParts, before + 1);
        Part* raw = b.release();
        EXPECT_FALSE(b);
        Ulv::Owned<Ulv::Persistable> base(std::move(raw));
        EXPECT_EQ(g_liveParts, before + 1);
    }
    EXPECT_EQ(g_liveParts, before);
}

TEST(OwnedHandles, TextsAreValues)
{
    Ulv::OwnedText a(u"kitchen");
    Ulv::OwnedText b = a;
    EXPECT_NE(a.get(), b.get()) << "a copy has its own text";
    EXPECT_EQ(Ulv::compareWide(a, b), 0);
    b = u"hall";
    EXPECT_EQ(Ulv::compareWide(a, u"kitchen"), 0);
    Ulv::OwnedText n(nullptr);
    EXPECT_TRUE(n.isNull());
    EXPECT_TRUE(n.isEmpty());
    n = b;
    EXPECT_EQ(Ulv::compareWide(n, u"hall"), 0);
    Ulv::OwnedText moved = std::move(n);
    EXPECT_TRUE(n.isNull());
    EXPECT_FALSE(moved.isEmpty());
}

TEST(OwnedHandles, ArraysCopyValuesAndTextsAndOwnTheirObjects)
{
    Ulv::OwnedArray<char16_t*> texts(2);
    texts[0] = Ulv::wcsdup(u"x");
    const Ulv::OwnedArray<char16_t*> copy = texts;
    ASSERT_EQ(copy.size(), 2);
    EXPECT_NE(copy[0], texts[0]);
    EXPECT_EQ(Ulv::compareWide(copy[0], u"x"), 0);
    EXPECT_EQ(copy[1], nullptr);
    Ulv::OwnedArray<int32_t> none(0);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.data(), nullptr);
}

TEST(FieldTables, WriteTheBytesOfTheHandWrittenFields)
{
    Ulv::PersistentTypeDef hand(kId1, kId2);
    hand.addType<HandPart>("t.Part");
    hand.addType<HandHolder>("t.Holder");
    HandPart main(7);
    HandPart second(9);
    HandHolder written;
    written.m_main = &main;
    written.m_second = &second;
    const QByteArray bytes = store(written, hand);

    Ulv::PersistentTypeDef t(kId1, kId2);
    types(t);
    auto loaded = Ulv::loadMain<Holder>(t, bytes);
    ASSERT_TRUE(loaded) << loaded.error.message;
    ASSERT_EQ(loaded.object->m_parts.size(), 2);
    EXPECT_EQ(loaded.object->m_parts[0]->m_n, 9);
    EXPECT_EQ(loaded.object->m_parts[1], nullptr);
    // The back link was not read; point it where the hand-written holder pointed it.
    loaded.object->m_self = loaded.object.get();
    Ulv::PersistentTypeDef again(kId1, kId2);
    types(again);
    const QByteArray rewritten = store(*loaded.object, again);
    EXPECT_TRUE(TqnTest::bytesEqual(std::vector<unsigned char>(rewritten.begin(), rewritten.end()),
        std::vector<unsigned char>(bytes.begin(), bytes.end())))
        << "the table writes what the hand wrote";
}

TEST(FieldTables, ReadBackEveryKind)
{
    Ulv::PersistentTypeDef t(kId1, kId2);
    types(t);
    const int before = g_liveParts;
    {
        const QByteArray bytes = store(*richHolder(), t, true);
        auto loaded = Ulv::loadMain<Holder>(t, bytes);
        ASSERT_TRUE(loaded) << loaded.error.message;
        const Holder& h = *loaded.object;
        ASSERT_TRUE(h.m_main);
        EXPECT_EQ(h.m_main->m_n, 7);
        EXPECT_DOUBLE_EQ(h.m_main->m_w, 0.75);
        EXPECT_EQ(h.m_main->m_kind, Kind::Round);
        EXPECT_EQ(Ulv::compareWide(h.m_main->m_name, u"front"), 0);
        EXPECT_EQ(h.m_peer, h.m_main.get()) << "a plain reference names the owned object";
        EXPECT_EQ(h.m_self, nullptr) << "a back link is written, never read";
        ASSERT_EQ(h.m_values.size(), 2);
        EXPECT_DOUBLE_EQ(h.m_values[1], -2.0);
        ASSERT_EQ(h.m_labels.size(), 2);
        EXPECT_EQ(Ulv::compareWide(h.m_labels[0], u"a"), 0);
        EXPECT_EQ(h.m_labels[1], nullptr);
        EXPECT_TRUE(h.m_parts.empty());
    }
    EXPECT_EQ(g_liveParts, before) << "the holder's handles deleted what it owned";
}

// A group: one member of a member stored as several fields, spelled once.
struct Spot {
    double x = 0.0;
    double y = 0.0;
};
struct Placement {
    Spot at;
};
struct SpotFields {
    using Names = std::array<const char*, 2>;
    static void define(Ulv::PersistentWriter& w, const Names& n)
    {
        w.addField<double>(n[0]);
        w.addField<double>(n[1]);
    }
    static void read(Ulv::PersistentReader& r, const Names& n, Spot& s)
    {
        s.x = r.readDouble(n[0], 0.0);
        s.y = r.readDouble(n[1], 0.0);
    }
    static void write(Ulv::PersistentWriter& w, const Names& n, const Spot& s)
    {
        w.writeDouble(n[0], s.x);
        w.writeDouble(n[1], s.y);
    }
};
class Marker : public Ulv::MainPersistable {
public:
    Marker() = default;
    explicit Marker(Ulv::PersistentReader& r) { fields().read(r, *this); }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { fields().define(w); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { fields().write(w, *this); }
    static const Ulv::FieldTable<Marker>& fields()
    {
        static const auto table = Ulv::FieldTable<Marker>()
                                      .value("Id", &Marker::m_id, 0)
                                      .group<"AtX|AtY", SpotFields, &Marker::m_place, &Placement::at>();
        return table;
    }
    int32_t m_id = 0;
    Placement m_place;
};
class HandMarker : public Ulv::MainPersistable {
public:
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<int32_t>("Id");
        w.addField<double>("AtX");
        w.addField<double>("AtY");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeInt("Id", 4);
        w.writeDouble("AtX", 1.25);
        w.writeDouble("AtY", -3.5);
    }
};

TEST(FieldTables, AGroupFillsOneNestedMemberFromSeveralFields)
{
    Ulv::PersistentTypeDef hand(kId1, kId2);
    hand.addType<HandMarker>("t.Marker");
    const QByteArray bytes = store(HandMarker(), hand);
    Ulv::PersistentTypeDef t(kId1, kId2);
    t.addType<Marker>("t.Marker");
    auto loaded = Ulv::loadMain<Marker>(t, bytes);
    ASSERT_TRUE(loaded) << loaded.error.message;
    EXPECT_EQ(loaded.object->m_id, 4);
    EXPECT_DOUBLE_EQ(loaded.object->m_place.at.x, 1.25);
    EXPECT_DOUBLE_EQ(loaded.object->m_place.at.y, -3.5);
    EXPECT_EQ(store(*loaded.object, t), bytes) << "the group writes what the hand wrote";
    EXPECT_EQ(Marker::fields().names(), (std::vector<std::string> { "Id", "AtX", "AtY" }));
}

// A stream whose part lacks the optional fields reads their defaults; one that lacks the
// mandatory "N" fails and names it.
class SparsePart : public Ulv::Persistable {
public:
    explicit SparsePart(bool withN)
        : m_withN(withN)
    {
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        if (m_withN)
            w.addField<int32_t>("N");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        if (m_withN)
            w.writeInt("N", 4);
    }
    bool m_withN;
};

class SparseHolder : public Ulv::MainPersistable {
public:
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.addField<SparsePart>("Main"); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.writeObject("Main", part); }
    SparsePart* part = nullptr;
};

TEST(FieldTables, DefaultsForAbsentOptionalFieldsAndAFailureForAMandatoryOne)
{
    for (const bool withN : { true, false }) {
        SCOPED_TRACE(withN ? "with N" : "without N");
        Ulv::PersistentTypeDef w(kId1, kId2);
        w.addType<SparsePart>("t.Part");
        w.addType<SparseHolder>("t.Holder");
        SparsePart part(withN);
        SparseHolder holder;
        holder.part = &part;
        const QByteArray bytes = store(holder, w);
        Ulv::PersistentTypeDef t(kId1, kId2);
        types(t);
        auto loaded = Ulv::loadMain<Holder>(t, bytes);
        if (withN) {
            ASSERT_TRUE(loaded) << loaded.error.message;
            EXPECT_EQ(loaded.object->m_main->m_n, 4);
            EXPECT_DOUBLE_EQ(loaded.object->m_main->m_w, 2.5);
            EXPECT_EQ(loaded.object->m_main->m_kind, Kind::Plain);
            EXPECT_EQ(Ulv::compareWide(loaded.object->m_main->m_name, u"unnamed"), 0);
        }
        else {
            EXPECT_FALSE(loaded);
            EXPECT_NE(loaded.error.message.find("\"N\""), std::string::npos) << loaded.error.message;
            EXPECT_GE(loaded.error.offset, 0);
        }
    }
}

// A reading constructor that throws after taking a text and an object: its handles are
// destroyed by the unwinding while the reader still owns both, and must free neither
// (the sanitizer build reports a double free otherwise).
class Thrower : public Ulv::MainPersistable {
public:
    explicit Thrower(Ulv::PersistentReader& r)
    {
        m_name = r.readText("Name", nullptr);
        m_part = r.readOwned<Part>("Main", nullptr);
        throw std::runtime_error("a reading constructor gave up");
    }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    Ulv::OwnedText m_name;
    Ulv::Owned<Part> m_part;
};

class NamedHolder : public Ulv::MainPersistable {
public:
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<char16_t*>("Name");
        w.addField<Part>("Main");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeString("Name", u"n");
        w.writeObject("Main", part);
    }
    Part* part = nullptr;
};

TEST(OwnedHandles, AReadStillOwnsWhatAThrowingConstructorTook)
{
    Ulv::PersistentTypeDef w(kId1, kId2);
    w.addType<Part>("t.Part");
    w.addType<NamedHolder>("t.Thrower");
    Part part(3);
    NamedHolder holder;
    holder.part = &part;
    const QByteArray bytes = store(holder, w);
    Ulv::PersistentTypeDef t(kId1, kId2);
    t.addType<Part>("t.Part");
    t.addType<Thrower>("t.Thrower");
    auto loaded = Ulv::loadMain<Thrower>(t, bytes);
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error.message.find("a reading constructor gave up"), std::string::npos) << loaded.error.message;
}

TEST(OwnedHandles, AFailedMainHookReleasesTheGraphThroughItsHandles)
{
    Ulv::PersistentTypeDef t(kId1, kId2);
    types(t);
    auto h = richHolder();
    h->m_failInMain = true;
    const QByteArray bytes = store(*h, t);
    h.reset();
    const int before = g_liveParts;
    auto loaded = Ulv::loadMain<Holder>(t, bytes);
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error.message.find("refused"), std::string::npos) << loaded.error.message;
    EXPECT_EQ(g_liveParts, before) << "every part deleted once, none leaked";
}

TEST(OwnedHandles, EveryCutOfAStreamFailsCleanly)
{
    Ulv::PersistentTypeDef t(kId1, kId2);
    types(t);
    const QByteArray bytes = store(*richHolder(), t, true);
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        auto loaded = Ulv::loadMain<Holder>(t, bytes.left(cut));
        ASSERT_FALSE(loaded) << "cut at " << cut;
        EXPECT_FALSE(loaded.error.message.empty());
    }
    // A failed read releases its objects without destructors: the leak checker of the
    // sanitizer build sees whatever stays.
}

// Declaration, reading and writing disagreeing on a name: a read of "Nmae" where "Name"
// was declared and written, and a declared field that is never written.
class Misspelt : public Ulv::MainPersistable {
public:
    Misspelt() = default;
    explicit Misspelt(Ulv::PersistentReader& r)
        : m_name(r.readText("Nmae", nullptr))
        , m_n(r.readInt("N", 0))
    {
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<char16_t*>("Name");
        w.addField<int32_t>("N");
        w.addField<int32_t>("Forgotten");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeString("Name", m_name);
        w.writeInt("N", m_n);
    }
    Ulv::OwnedText m_name;
    int32_t m_n = 0;
};

TEST(FieldAudit, FindsNamesThatDeclarationReadingAndWritingDisagreeOn)
{
    Ulv::PersistentTypeDef t(kId1, kId2);
    t.addType<Misspelt>("t.Misspelt");
    Misspelt object;
    std::set<std::string> unwritten;
    Tqn::ByteArrayWriter sink;
    {
        Ulv::PersistentWriter writer(t, sink);
        writer.setFieldAudit(&unwritten);
        ASSERT_TRUE(writer.writeMainObject(object));
    }
    EXPECT_EQ(unwritten, (std::set<std::string> { "t.Misspelt.Forgotten" }));

    Ulv::FieldAudit audit;
    Tqn::ByteArrayReader source(sink.bytes());
    Ulv::PersistentReader reader(t, source);
    reader.setFieldAudit(&audit);
    std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    ASSERT_TRUE(main);
    EXPECT_EQ(audit.absent, (std::set<std::string> { "t.Misspelt.Nmae" }));
    EXPECT_EQ(audit.unread, (std::set<std::string> { "t.Misspelt.Forgotten", "t.Misspelt.Name" }));
}

TEST(FieldAudit, ATableAgreesWithItselfByConstruction)
{
    Ulv::PersistentTypeDef t(kId1, kId2);
    types(t);
    auto h = richHolder();
    h->m_parts = {};
    std::set<std::string> unwritten;
    Tqn::ByteArrayWriter sink;
    {
        Ulv::PersistentWriter writer(t, sink);
        writer.setFieldAudit(&unwritten);
        ASSERT_TRUE(writer.writeMainObject(*h));
    }
    EXPECT_TRUE(unwritten.empty());
    Ulv::FieldAudit audit;
    Tqn::ByteArrayReader source(sink.bytes());
    Ulv::PersistentReader reader(t, source);
    reader.setFieldAudit(&audit);
    std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    ASSERT_TRUE(main);
    EXPECT_TRUE(audit.absent.empty());
    EXPECT_EQ(audit.unread, (std::set<std::string> { "t.Holder.Self" })) << "only the back link";
    const auto names = Holder::fields().names();
    EXPECT_EQ(names.at(2), "Self (written only)");
}

TEST(Documents, LoadTellsWhatFailedAndWhere)
{
    Ulv::PersistentTypeDef t(kId1, kId2);
    types(t);
    const QByteArray bytes = store(*richHolder(), t);

    auto wrongClass = Ulv::loadMain<Misspelt>(t, bytes);
    EXPECT_FALSE(wrongClass);
    EXPECT_EQ(wrongClass.error.message, "ClassCastException: the main object is of another class");

    QByteArray damaged = bytes;
    damaged[20] = char(0x7F);
    auto bad = Ulv::loadMain<Holder>(t, damaged);
    EXPECT_FALSE(bad);
    EXPECT_FALSE(bad.error.message.empty());
    EXPECT_GE(bad.error.offset, 0);

    Ulv::PersistentTypeDef other(kId1 + 1, kId2);
    types(other);
    auto foreign = Ulv::loadMain<Holder>(other, bytes);
    EXPECT_FALSE(foreign);
    EXPECT_FALSE(foreign.error.message.empty());
}

TEST(Documents, FilesLoadWithinTheirBoundAndSaveAtomically)
{
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("holder.bin").string());
    Ulv::PersistentTypeDef t(kId1, kId2);
    types(t);
    std::string error;
    ASSERT_TRUE(Ulv::saveMainFile(t, *richHolder(), path, &error)) << error;
    auto loaded = Ulv::loadMainFile<Holder>(t, path);
    ASSERT_TRUE(loaded) << loaded.error.message;
    EXPECT_EQ(loaded.object->m_main->m_n, 7);

    EXPECT_EQ(Ulv::loadMainFile<Holder>(t, path, 10).error.message, "file too large");
    EXPECT_EQ(Ulv::loadMainFile<Holder>(t, path + ".missing").error.message, "file not found");

    // A save that cannot be written (the class is not in the set) leaves the old file.
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    Ulv::PersistentTypeDef partial(kId1, kId2);
    partial.addType<Holder>("t.Holder");
    EXPECT_FALSE(Ulv::saveMainFile(partial, *richHolder(), path, &error));
    EXPECT_NE(error.find("illegal type"), std::string::npos) << error;
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
    EXPECT_FALSE(
        Ulv::saveMainFile(t, *richHolder(), QString::fromStdString(dir.file("no/such/folder/x").string()), &error));
    EXPECT_FALSE(error.empty());
}

// A light listing written ahead of the document it lists, as the two objects of one file.
class Listing : public Ulv::MainPersistable {
public:
    Listing() = default;
    explicit Listing(Ulv::PersistentReader& r) { fields().read(r, *this); }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { fields().define(w); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { fields().write(w, *this); }

    static const Ulv::FieldTable<Listing>& fields()
    {
        static const auto table
            = Ulv::FieldTable<Listing>().value("Count", &Listing::m_count).text("Title", &Listing::m_title, nullptr);
        return table;
    }

    int32_t m_count = 0;
    Ulv::OwnedText m_title;
};

Ulv::PersistentTypeDef& pairTypes(Ulv::PersistentTypeDef& t)
{
    types(t);
    t.addType<Listing>("t.Listing");
    return t;
}

std::unique_ptr<Listing> sampleListing()
{
    auto listing = std::make_unique<Listing>();
    listing->m_count = 3;
    listing->m_title = u"job";
    return listing;
}

TEST(Documents, APairRoundTripsThroughOneStreamAndOneFile)
{
    Ulv::PersistentTypeDef t(kId1, kId2);
    pairTypes(t);
    std::string error;
    const auto bytes = Ulv::saveMainPairBytes(t, *sampleListing(), *richHolder(), &error, false);
    ASSERT_TRUE(bytes) << error;
    // The same bytes as the two objects written one after the other by one writer.
    {
        Ulv::PersistentTypeDef t2(kId1, kId2);
        pairTypes(t2);
        Tqn::ByteArrayWriter sink;
        {
            Ulv::PersistentWriter writer(t2, sink);
            writer.setCompressed(false);
            ASSERT_TRUE(writer.writeMainObject(*sampleListing()));
            ASSERT_TRUE(writer.writeMainObject(*richHolder()));
        }
        EXPECT_EQ(*bytes, sink.bytes());
    }
    auto loaded = Ulv::loadMainPair<Listing, Holder>(t, *bytes);
    ASSERT_TRUE(loaded) << loaded.error.message;
    EXPECT_EQ(loaded.first->m_count, 3);
    EXPECT_EQ(std::u16string(loaded.first->m_title.get()), u"job");
    ASSERT_TRUE(loaded.second->m_main);
    EXPECT_EQ(loaded.second->m_main->m_n, 7);
    EXPECT_EQ(loaded.second->m_peer, loaded.second->m_main.get());

    TqnTest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("pair.bin").string());
    ASSERT_TRUE(Ulv::saveMainPairFile(t, *sampleListing(), *richHolder(), path, &error)) << error;
    auto fromFile = Ulv::loadMainPairFile<Listing, Holder>(t, path);
    ASSERT_TRUE(fromFile) << fromFile.error.message;
    EXPECT_EQ(fromFile.second->m_values[1], -2.0);
    EXPECT_EQ((Ulv::loadMainPairFile<Listing, Holder>(t, path, 10).error.message), "file too large");

    // Either part of another class fails the whole load.
    auto swapped = Ulv::loadMainPair<Holder, Listing>(t, *bytes);
    EXPECT_FALSE(swapped);
    EXPECT_FALSE(swapped.first);
    EXPECT_EQ(swapped.error.message, "ClassCastException: the main object is of another class");
    auto wrongSecond = Ulv::loadMainPair<Listing, Listing>(t, *bytes);
    EXPECT_FALSE(wrongSecond.first);
    EXPECT_FALSE(wrongSecond.second);
    EXPECT_EQ(wrongSecond.error.message, "ClassCastException: the main object is of another class");
}

TEST(Documents, DamageInTheSecondObjectNamesTheFailureAndWhere)
{
    Ulv::PersistentTypeDef t(kId1, kId2);
    pairTypes(t);
    const QByteArray first = store(*sampleListing(), t);
    Ulv::PersistentTypeDef t2(kId1, kId2);
    pairTypes(t2);
    std::string error;
    const auto pair = Ulv::saveMainPairBytes(t2, *sampleListing(), *richHolder(), &error, false);
    ASSERT_TRUE(pair) << error;
    ASSERT_TRUE(pair->startsWith(first));

    // The same damage in the holder alone and in the holder behind the listing.
    Ulv::PersistentTypeDef t3(kId1, kId2);
    pairTypes(t3);
    QByteArray alone = store(*richHolder(), t3);
    alone[20] = char(0x7F);
    const auto single = Ulv::loadMain<Holder>(t3, alone);
    ASSERT_FALSE(single);
    QByteArray damaged = *pair;
    damaged[first.size() + 20] = char(0x7F);
    auto loaded = Ulv::loadMainPair<Listing, Holder>(t, damaged);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(loaded.first);
    EXPECT_FALSE(loaded.second);
    EXPECT_EQ(loaded.error.message, single.error.message);
    EXPECT_EQ(loaded.error.offset, first.size() + single.error.offset);

    // A stream that ends after the first object.
    auto cut = Ulv::loadMainPair<Listing, Holder>(t, first);
    EXPECT_FALSE(cut);
    EXPECT_EQ(cut.error.message, "StreamClosedException: Premature End");
    EXPECT_EQ(cut.error.offset, first.size());
}

TEST(Documents, AFailedPairSaveLeavesTheOldFile)
{
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("pair.bin").string());
    Ulv::PersistentTypeDef t(kId1, kId2);
    pairTypes(t);
    std::string error;
    ASSERT_TRUE(Ulv::saveMainPairFile(t, *sampleListing(), *richHolder(), path, &error)) << error;
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    // The listing can be written, the holder's parts cannot: nothing reaches the file.
    Ulv::PersistentTypeDef partial(kId1, kId2);
    partial.addType<Holder>("t.Holder");
    partial.addType<Listing>("t.Listing");
    EXPECT_FALSE(Ulv::saveMainPairFile(partial, *sampleListing(), *richHolder(), path, &error));
    EXPECT_NE(error.find("illegal type"), std::string::npos) << error;
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
    EXPECT_FALSE(Ulv::saveMainPairFile(
        t, *sampleListing(), *richHolder(), QString::fromStdString(dir.file("no/such/x").string()), &error));
    EXPECT_FALSE(error.empty());
}

} // namespace owned_fields_test
} // namespace
