// The writer's failures that the record-level tests do not reach: sinks that fail
// only when flushed or closed, and the rest of the field-operation table.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PersistTestTypes.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "base/streams/FileStream.h"

namespace {
namespace persist_writer_test {

namespace {

// Takes every byte but fails when asked to flush, as a full disk does.
class FlushFails : public Ulv::Writer {
public:
    bool isClosed() const override { return false; }
    bool isAborted() const override { return false; }
    int getError() const override { return 0; }
    bool isValid() const override { return true; }
    bool write(const void*, int32_t len) override
    {
        m_pos += len;
        return true;
    }
    bool flush() override { return false; }
};

TEST(PersistWriterSink, FailedFlushIsAFailedStore)
{
    PT::TestTypes types;
    FlushFails sink;
    Ulv::PersistentWriter writer(types, sink);
    PT::A a(5, u"hi");
    EXPECT_FALSE(writer.writeMainObject(a));
    EXPECT_STREQ(writer.getErrorText(), "StreamClosedException");
}

// Takes bytes until it has some, then is closed: small values written meanwhile wait in the
// compressing writer's buffer, and the store still fails.
class ClosesAfter : public Ulv::Writer {
public:
    explicit ClosesAfter(int64_t limit)
        : m_limit(limit)
    {
    }
    bool isClosed() const override { return m_pos >= m_limit; }
    bool isAborted() const override { return false; }
    int getError() const override { return 0; }
    bool isValid() const override { return true; }
    bool write(const void*, int32_t len) override
    {
        if (isClosed())
            return false;
        m_pos += len;
        return true;
    }
    bool flush() override { return !isClosed(); }

private:
    int64_t m_limit;
};

TEST(PersistWriterSink, ASinkClosedMidStoreFailsTheStore)
{
    PT::Rec r;
    std::vector<PT::Rec*> kids;
    for (int i = 0; i < 3000; ++i) {
        kids.push_back(new PT::Rec);
        kids.back()->i = i * 7919;
        kids.back()->d = i * 0.37;
    }
    r.kids.set(kids);
    for (const bool compressed : { true, false }) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        PT::TestTypes types;
        ClosesAfter sink(4000);
        Ulv::PersistentWriter writer(types, sink);
        writer.setCompressed(compressed);
        EXPECT_FALSE(writer.writeMainObject(r));
        EXPECT_NE(writer.getErrorText(), nullptr);
    }
}

TEST(PersistWriterSink, FullDiskFailsAtFlushOrClose)
{
    for (const size_t length : { size_t(3), size_t(200000) }) {
        FILE* file = std::fopen("/dev/full", "wb");
        if (file == nullptr)
            GTEST_SKIP() << "no /dev/full";
        PT::TestTypes types;
        Ulv::StdioWriter sink(file);
        Ulv::PersistentWriter writer(types, sink);
        // A text that deflate cannot shrink much, so that the large case overflows the FILE buffer.
        std::u16string text(length, u'a');
        uint32_t seed = 1;
        for (char16_t& c : text) {
            seed = seed * 1103515245u + 12345u;
            c = static_cast<char16_t>(0x4E00 + (seed >> 16) % 0x5000);
        }
        PT::A a(1, text.c_str());
        EXPECT_FALSE(writer.writeMainObject(a)) << length;
        EXPECT_NE(writer.getErrorText(), nullptr);
        EXPECT_NE(sink.getError(), 0);
        EXPECT_FALSE(sink.close()) << "closing after a failed store reports it as well";
    }
}

TEST(PersistWriterSink, CloseReportsAFailedFinalWrite)
{
    FILE* file = std::fopen("/dev/full", "wb");
    if (file == nullptr)
        GTEST_SKIP() << "no /dev/full";
    Ulv::StdioWriter sink(file);
    EXPECT_TRUE(sink.write("abc", 3)) << "buffered by the C library";
    EXPECT_FALSE(sink.close());
    EXPECT_TRUE(sink.isClosed());
    EXPECT_FALSE(sink.write("abc", 3));
}

// ---- the rest of the field-operation table

class IntArray : public Ulv::MainPersistable {
public:
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addArrayField("L", typeid(PT::Unregistered**), typeid(PT::Unregistered));
    }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
};
class NoSuchRef : public Ulv::MainPersistable {
public:
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.addField<PT::A>("R"); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.writeObject("Q", nullptr); }
};
class ObjectIntoArrayField : public Ulv::MainPersistable {
public:
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.addArrayField<double>("L"); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.writeObject("L", &a); }
    PT::A a;
};
class WrongArrayType : public Ulv::MainPersistable {
public:
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.addArrayField<double>("L"); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        const float f[1] = { 1 };
        w.writeArrayField("L", f, 1);
    }
};
class NoSuchArray : public Ulv::MainPersistable {
public:
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        const double d[1] = { 1 };
        w.writeArrayField("L", d, 1);
    }
};
class PostProcessWhileDeclaring : public Ulv::MainPersistable {
public:
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.callPostProcess(); }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
};
class WriteWhileDeclaring : public Ulv::MainPersistable {
public:
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<int32_t>("X");
        w.writeInt("X", 1);
    }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
};
class ArrayFieldWhileWriting : public Ulv::MainPersistable {
public:
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.addArrayField<double>("L"); }
};
class SameObjectTwoClasses : public Ulv::MainPersistable {
public:
    // The same object reached once as itself and once through an abstract-class array
    // would be declared twice; a subclass object through its base field is fine.
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<PT::FBase>("Base");
        w.addField<PT::FNode>("Node");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeObject("Base", &node);
        w.writeObject("Node", &node);
    }
    PT::FNode node;
};

struct Row {
    const char* name;
    std::string (*run)();
    const char* error;
};

template <class T> std::string errorOf()
{
    PT::TestTypes types;
    types.addType<T>("w.T");
    Tqn::ByteArrayWriter sink;
    Ulv::PersistentWriter writer(types, sink);
    T object;
    if (writer.writeMainObject(object))
        return "<written>";
    std::string text = writer.getErrorText();
    // The test's own namespaces are no part of the message under test.
    for (const std::string scope : { "(anonymous namespace)::", "persist_writer_test::" })
        for (size_t at; (at = text.find(scope)) != std::string::npos;)
            text.erase(at, scope.size());
    return text;
}

class PersistWriterFields : public ::testing::TestWithParam<Row> { };

TEST_P(PersistWriterFields, FailsWithItsText)
{
    EXPECT_EQ(GetParam().run(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Table, PersistWriterFields,
    ::testing::Values(Row { "UnregisteredArrayElements", &errorOf<IntArray>,
                          "OperationNotSupportedException: Not a valid array element type" },
        Row { "NoSuchReference", &errorOf<NoSuchRef>,
            "IllegalArgumentException: No such field: \"Q\" (in class \"w.T\"" },
        Row { "ObjectIntoArrayField", &errorOf<ObjectIntoArrayField>,
            "IllegalArgumentException: Type of field \"L\" is not a struct type in class \"ObjectIntoArrayField\"" },
        Row { "WrongArrayType", &errorOf<WrongArrayType>,
            "IllegalArgumentException: Field \"L\" is not an array in class \"WrongArrayType\"" },
        Row { "NoSuchArray", &errorOf<NoSuchArray>,
            "IllegalArgumentException: No such field: \"L\" (in class \"NoSuchArray\"" },
        Row { "PostProcessWhileDeclaring", &errorOf<PostProcessWhileDeclaring>,
            "IllegalStateException: PersistentWriter::callPostProcess" },
        Row { "WriteWhileDeclaring", &errorOf<WriteWhileDeclaring>,
            "IllegalStateException: PersistentWriter::getValField" },
        Row { "ArrayFieldWhileWriting", &errorOf<ArrayFieldWhileWriting>, "IllegalStateException: Struct::addField" },
        Row { "SubclassThroughItsBaseField", &errorOf<SameObjectTwoClasses>, "<written>" }),
    [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

// A failed write leaves the writer usable: the next main object is a complete section.
TEST(PersistWriterFields, WriterIsUsableAfterAFailure)
{
    PT::TestTypes types;
    types.addType<IntArray>("w.IntArray");
    Tqn::ByteArrayWriter sink;
    Ulv::PersistentWriter writer(types, sink);
    IntArray bad;
    EXPECT_FALSE(writer.writeMainObject(bad));
    Tqn::ByteArrayWriter clean;
    Ulv::PersistentWriter second(types, clean);
    PT::A a(5, u"hi");
    ASSERT_TRUE(second.writeMainObject(a)) << second.getErrorText();
    PT::TestTypes readTypes;
    Tqn::ByteArrayReader source(clean.bytes());
    Ulv::PersistentReader reader(readTypes, source);
    std::unique_ptr<Ulv::MainPersistable> back(reader.readMainObject());
    ASSERT_TRUE(back) << reader.getErrorText();
    EXPECT_EQ(dynamic_cast<PT::A&>(*back).n, 5);
}

} // namespace

} // namespace persist_writer_test
} // namespace
