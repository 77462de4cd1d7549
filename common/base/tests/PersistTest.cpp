// Persistence writer and reader: the worked example byte for byte, round trips of every
// kind of field, sections, version skew, and the failures of crafted streams.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PersistTestTypes.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "base/streams/FileStream.h"
#include "testsupport/TestSupport.h"

namespace {
namespace persist_test {

namespace {

using Bytes = std::vector<unsigned char>;

// Conversion from char to unsigned char keeps the bit pattern, so a header byte such as C5
// compares as 197 and not as a negative char.
Bytes toBytes(const QByteArray& a)
{
    return Bytes(a.begin(), a.end());
}

// Writes the main objects with a fresh type set and writer.
QByteArray store(
    std::initializer_list<const Ulv::MainPersistable*> mains, bool compressed = true, std::string* error = nullptr)
{
    // Nothing is carried over between calls, so storing the same object twice gives the same
    // bytes. Several tests count on this when they call store again for an object they have
    // already stored.
    PT::TestTypes types;
    Tqn::ByteArrayWriter sink;
    Ulv::PersistentWriter writer(types, sink);
    writer.setCompressed(compressed);
    for (const Ulv::MainPersistable* m : mains) {
        // A failure ends the loop, so error describes the main object that failed, and the
        // returned bytes still hold whatever reached the sink before it. After a success error is
        // set to the empty text, which callers compare against.
        const bool ok = writer.writeMainObject(m);
        if (error != nullptr)
            *error = ok ? "" : writer.getErrorText();
        if (!ok)
            break;
    }
    return sink.bytes();
}

// Reads the first main object and hands its ownership to the caller. Null means either that the
// reader failed, with the reason in error, or that the object is not a T, in which case error
// stays empty. The result outlives both the reader and the type set, so it must not depend on
// them.
template <class T = Ulv::MainPersistable> std::unique_ptr<T> load(const QByteArray& bytes, std::string* error = nullptr)
{
    PT::TestTypes types;
    Tqn::ByteArrayReader source(bytes);
    Ulv::PersistentReader reader(types, source);
    Ulv::MainPersistable* main = reader.readMainObject();
    if (error != nullptr)
        *error = main != nullptr ? "" : reader.getErrorText();
    if (main == nullptr)
        return nullptr;
    T* typed = dynamic_cast<T*>(main);
    // An object of another class still belongs to this function, so it has to be deleted before
    // null is returned.
    if (typed == nullptr) {
        delete main;
        return nullptr;
    }
    return std::unique_ptr<T>(typed);
}

// Inflates in one step into a buffer of 1 << 20 = 1048576 bytes. A larger payload would not reach
// Z_STREAM_END and would fail the check, so this helper does not suit the section with 400000
// doubles. Requiring that no input is left shows that the section ends together with its zlib
// stream.
Bytes inflateAll(const Bytes& in)
{
    // Zero initialisation leaves zalloc, zfree and opaque null, which tells zlib to use its own
    // allocator. inflateInit looks at these fields, so they must be set before the call.
    z_stream zs {};
    EXPECT_EQ(inflateInit(&zs), Z_OK);
    Bytes out(1 << 20);
    // By default zlib declares next_in without const although inflate does not write to the input,
    // hence the cast.
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int ret = inflate(&zs, Z_FINISH);
    EXPECT_EQ(ret, Z_STREAM_END);
    EXPECT_EQ(zs.avail_in, 0u) << "bytes after the zlib stream";
    out.resize(zs.total_out);
    inflateEnd(&zs);
    return out;
}

// The 13 bytes in front of a section's records: PT::Id1 and PT::Id2, high byte first, then five
// more, of which the last is 1 for a compressed section and 0 for a plain one. Tests use 13 as the
// offset of the records and 12 as the index of that flag.
const Bytes kHeader = { 0x23, 0x2F, 0x4A, 0x3C, 0x33, 0x2D, 0x4A, 0xC5, 0x01, 0x00, 0x01, 0x00, 0x01 };
// Inflated records for A(5, hi), shared by the compressed and the plain test. Numbers are stored
// high byte first: FF FB is -5 and FF F6 is -10 as 16-bit two's complement. In the body record the
// size 00 08 counts the eight bytes up to the closing 01.
const Bytes kExampleRecords = { 0x02, 0x00, 0x03, 0x74, 0x2E, 0x41, // type 0: t.A
    0x04, 0x00, 0x00, // object 1
    0x02, 0xFF, 0xFB, // type 1: -5
    0x02, 0xFF, 0xF6, // type 2: -10
    0x03, 0x00, 0x10, 0x00, 0x00, 0x01, 0x00, 0x00, 0x02, 0x00, 0x01, 0x01, 0x4E, 0x00, 0x02, 0x01, 0x53, 0x00,
    0x00, // definition
    0x06, 0x00, 0x02, 0x68, 0x69, // string 1: hi
    0x07, 0x00, 0x08, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x01, // body
    0x01 };

TEST(PersistGolden, WorkedExampleIsByteExact)
{
    PT::A a(5, u"hi");
    const Bytes bytes = toBytes(store({ &a }));
    // This check must end the test, because begin() + 13 below would run past the end of a shorter
    // array.
    ASSERT_GT(bytes.size(), kHeader.size());
    EXPECT_TRUE(TqnTest::bytesEqual(Bytes(bytes.begin(), bytes.begin() + 13), kHeader));
    // Comparing inflated records instead of deflated bytes keeps this test independent of how zlib
    // chooses to compress them.
    EXPECT_TRUE(TqnTest::bytesEqual(inflateAll(Bytes(bytes.begin() + 13, bytes.end())), kExampleRecords));
}

TEST(PersistGolden, PlainSectionHoldsTheRecordsAsTheyAre)
{
    PT::A a(5, u"hi");
    Bytes expected = kHeader;
    // Clearing the flag at index 12 and appending the records undeflated is the whole difference
    // between a plain section and a compressed one.
    expected[12] = 0;
    expected.insert(expected.end(), kExampleRecords.begin(), kExampleRecords.end());
    EXPECT_TRUE(TqnTest::bytesEqual(toBytes(store({ &a }, false)), expected));
}

TEST(PersistGolden, WorkedExampleMatchesTheStoredFile)
{
    PT::A a(5, u"hi");
    // Here the compressed bytes themselves are compared, so a change of deflate settings shows up
    // even when the records stay the same.
    const Bytes written = toBytes(store({ &a }));
    const auto golden = TqnTest::testData() / "persist" / "worked_example.bin";
    // Setting TQN_UPDATE_GOLDEN to any value rewrites the stored file from the current writer
    // first. In such a run the comparison below checks that the file was written and read
    // correctly, not that the format is unchanged.
    if (std::getenv("TQN_UPDATE_GOLDEN") != nullptr)
        TqnTest::writeFileBytes(golden, written.data(), written.size());
    EXPECT_TRUE(TqnTest::bytesEqual(written, TqnTest::readFileBytes(golden)));
}

TEST(PersistGolden, WorkedExampleReadsBack)
{
    PT::A a(5, u"hi");
    auto back = load<PT::A>(store({ &a }));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->n, 5);
    EXPECT_EQ(PT::str(back->s), u"hi");
    // A neither declares nor writes W, and the stored object has w = 0, so 2.0 must come from the
    // fallback in the reading constructor.
    EXPECT_EQ(back->w, 2.0);
}

// ---------------------------------------------------------------- round trips

std::unique_ptr<PT::Rec> richRecord()
{
    // Builds a graph of four records: this one, two kids and a child. The record owns the kids and
    // the child, while the peer links cross that tree without owning, so destroying the result
    // releases each record once.
    auto r = std::make_unique<PT::Rec>();
    r->b = true;
    r->wc = u'\u20AC';
    r->c = -7;
    r->sh = -2;
    r->i = -123456789;
    // Five above the minimum sets the top bit and two low bits, so a loss of either 32-bit half
    // would show.
    r->l = INT64_MIN + 5;
    r->f = 1.5f;
    // -0.1 has no exact binary form. Passing through a float on the way would change it and break
    // the later equality check.
    r->d = -0.1;
    // The duplicate holds one character, because a text stops at its first zero. That character is
    // then overwritten, so Text is the single E9, a character outside ASCII.
    r->text = Ulv::wcsdup(u"A\u0000"), r->text[0] = u'\xe9';
    // -0.0 equals 0.0 in a vector comparison, so its sign is checked separately with signbit. A
    // NaN in this list would fail the comparison even after a perfect round trip, as it is unequal
    // to itself.
    r->ds.set({ 0.0, -0.0, 1e300, -1e-300, std::numeric_limits<double>::infinity() });
    r->fs.set({ 1.0f, -2.5f });
    r->ls.set({ INT64_MAX, INT64_MIN, 0 });
    r->is.set({ 1, -1, INT32_MAX });
    r->ss.set({ -32768, 32767 });
    // D800 is half of a surrogate pair standing alone, so the array must be kept as 16-bit numbers
    // and not converted as if it were text.
    r->ws.set({ u'a', 0xD800, 0xFFFF });
    r->bs.set({ true, false, true });
    r->cs.set({ 'x', 0, static_cast<char>(0xFF) });
    // Null and empty texts have to stay distinct after reading. U+1F600 takes two char16_t units,
    // a surrogate pair.
    r->ts.set({ Ulv::wcsdup(u"one"), nullptr, Ulv::wcsdup(u""), Ulv::wcsdup(u"\U0001F600") });
    auto* kid1 = new PT::Rec;
    kid1->i = 1;
    kid1->text = Ulv::wcsdup(u"kid one");
    auto* kid2 = new PT::Rec;
    kid2->i = 2;
    kid1->peer = kid2; // a reference to an object that is declared later by the array
    // The null in the middle must keep its slot, so that kid2 comes back at index 2.
    r->kids.set({ kid1, nullptr, kid2 });
    r->child = new PT::Rec;
    r->child->i = 77;
    // Returning the unique_ptr moves the pointer and not the record, so this raw address stays
    // valid for the caller.
    r->child->peer = r.get(); // a cycle back to the main object
    r->peer = kid1; // shared: also an element of the array
    return r;
}

TEST(PersistRoundTrip, EveryFieldKindComesBack)
{
    // Both forms run through the same checks, so a failure in just one of them points at the
    // compression step and not at the field code.
    for (const bool compressed : { true, false }) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        auto r = richRecord();
        std::string error;
        const QByteArray bytes = store({ r.get() }, compressed, &error);
        // store returns bytes even after a failure, so the error is checked before they are read.
        ASSERT_EQ(error, "");
        auto back = load<PT::Rec>(bytes, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->b, true);
        EXPECT_EQ(back->wc, u'\u20AC');
        EXPECT_EQ(back->c, -7);
        EXPECT_EQ(back->sh, -2);
        EXPECT_EQ(back->i, -123456789);
        EXPECT_EQ(back->l, INT64_MIN + 5);
        EXPECT_EQ(back->f, 1.5f);
        EXPECT_EQ(back->d, -0.1);
        EXPECT_EQ(PT::str(back->text), u"\xe9");
        EXPECT_EQ(back->ds.vec(), r->ds.vec());
        EXPECT_TRUE(std::signbit(back->ds.p[1]));
        EXPECT_EQ(back->fs.vec(), r->fs.vec());
        EXPECT_EQ(back->ls.vec(), r->ls.vec());
        EXPECT_EQ(back->is.vec(), r->is.vec());
        EXPECT_EQ(back->ss.vec(), r->ss.vec());
        EXPECT_EQ(back->ws.vec(), r->ws.vec());
        EXPECT_EQ(back->bs.vec(), r->bs.vec());
        EXPECT_EQ(back->cs.vec(), r->cs.vec());
        ASSERT_EQ(back->ts.n, 4);
        EXPECT_EQ(PT::str(back->ts.p[0]), u"one");
        EXPECT_EQ(back->ts.p[1], nullptr);
        EXPECT_EQ(PT::str(back->ts.p[2]), u"");
        EXPECT_EQ(PT::str(back->ts.p[3]), u"\U0001F600");
        ASSERT_EQ(back->kids.n, 3);
        ASSERT_NE(back->kids.p[0], nullptr);
        EXPECT_EQ(back->kids.p[1], nullptr);
        EXPECT_EQ(back->kids.p[0]->i, 1);
        EXPECT_EQ(PT::str(back->kids.p[0]->text), u"kid one");
        EXPECT_EQ(back->kids.p[0]->peer, back->kids.p[2]) << "forward reference resolved to the same object";
        EXPECT_EQ(back->peer, back->kids.p[0]) << "shared object read once";
        ASSERT_NE(back->child, nullptr);
        EXPECT_EQ(back->child->i, 77);
        EXPECT_EQ(back->child->peer, back.get()) << "cycle back to the main object";
        EXPECT_EQ(back->child->child, nullptr);
        // An array that was not set is written from a null pointer with length 0 and must come
        // back as null. vec() could not show this, since it turns a null array into an empty
        // vector.
        EXPECT_EQ(back->child->ds.p, nullptr);
        EXPECT_EQ(back->child->ds.n, 0);
    }
}

TEST(PersistRoundTrip, SharedReferenceIsDeclaredOnce)
{
    // main owns the shared record through child; peer is a second link to it that does not own.
    PT::Rec main;
    auto* shared = new PT::Rec;
    main.child = shared;
    main.peer = shared;
    const Bytes all = toBytes(store({ &main }));
    const Bytes records = inflateAll(Bytes(all.begin() + 13, all.end()));
    // The count comes from a plain byte scan and not from a walk over records. Giving these
    // records values that contain 04 00 00 would therefore raise it.
    int declarations = 0;
    // Object declarations are "04 00 00" for the one class of this stream.
    for (size_t k = 0; k + 2 < records.size(); ++k)
        declarations += records[k] == 0x04 && records[k + 1] == 0x00 && records[k + 2] == 0x00;
    // One declaration belongs to main and one to the shared record; declaring the latter again for
    // peer would make three.
    EXPECT_EQ(declarations, 2);
    auto back = load<PT::Rec>(store({ &main }));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->child, back->peer);
    back->peer = nullptr; // owned through child only
}

TEST(PersistRoundTrip, SubclassesInAnAbstractArrayAndAnOffsetBase)
{
    PT::Drawing drawing;
    auto* sq = new PT::Square;
    sq->id = 10;
    sq->side = 2.5;
    auto* ci = new PT::Circle;
    ci->id = 11;
    ci->radius = 4;
    drawing.count = 2;
    // ~Drawing releases this with freeArrayStorage, so it has to come from allocArrayStorage and
    // not from new[].
    drawing.shapes = static_cast<PT::Shape**>(Ulv::allocArrayStorage(2 * sizeof(PT::Shape*)));
    // Converting Circle* to Shape* moves the address past Padding. The array and first thus hold
    // different addresses for one circle, and the writer must still treat them as the same object.
    drawing.shapes[0] = ci;
    drawing.shapes[1] = sq;
    drawing.first = ci;
    std::string error;
    const QByteArray bytes = store({ &drawing }, true, &error);
    ASSERT_EQ(error, "");
    auto back = load<PT::Drawing>(bytes, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->count, 2);
    auto* c = dynamic_cast<PT::Circle*>(back->shapes[0]);
    auto* s = dynamic_cast<PT::Square*>(back->shapes[1]);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(c->radius, 4);
    EXPECT_EQ(c->id, 11);
    // pad is not stored. Its initial 1, 2, 3 shows that the whole Circle was constructed and that
    // no field landed at a wrongly shifted address.
    EXPECT_EQ(c->pad[2], 3);
    EXPECT_EQ(s->side, 2.5);
    EXPECT_EQ(back->first, c);
    // The circle is element 0 and its kind() is 2, so the hook found a finished object there.
    EXPECT_EQ(back->kindsSeen, 2);
    EXPECT_EQ(back->mainCalls, 1);
}

TEST(PersistRoundTrip, TwoSectionsInOneStream)
{
    PT::A first(1, u"first");
    PT::Rec second;
    second.i = 2;
    second.text = Ulv::wcsdup(u"second");
    // The header search below uses 12 bytes and not 13, which leaves the compression flag out of
    // the match.
    const QByteArray bytes = store({ &first, &second });
    // The second section starts with its own header.
    EXPECT_EQ(bytes.count(QByteArray(reinterpret_cast<const char*>(kHeader.data()), 12)), 2);
    PT::TestTypes types;
    Tqn::ByteArrayReader source(bytes);
    // One reader serves both sections, so after the first object it must stand exactly at the end
    // of that section for the second header to be found.
    Ulv::PersistentReader reader(types, source);
    std::unique_ptr<Ulv::MainPersistable> one(reader.readMainObject());
    std::unique_ptr<Ulv::MainPersistable> two(reader.readMainObject());
    ASSERT_TRUE(one) << reader.getErrorText();
    ASSERT_TRUE(two) << reader.getErrorText();
    EXPECT_EQ(dynamic_cast<PT::A&>(*one).n, 1);
    EXPECT_EQ(PT::str(dynamic_cast<PT::Rec&>(*two).text), u"second");
    // Running out of sections is reported like a failure, as null with an error text, and not
    // through a separate end state.
    EXPECT_EQ(reader.readMainObject(), nullptr);
    EXPECT_STREQ(reader.getErrorText(), "StreamClosedException: Premature End");
}

// A document of many small objects is inflated ahead on a thread of its own; a progress
// reporter on the source keeps every step on the reading thread. Intact or damaged late, the
// two reads must end alike: the same objects, or the same failure.
class QuietWatch : public Ulv::ProgressReporter {
public:
    // A large interval keeps reports rare; it is the presence of a reporter that selects reading
    // in step.
    QuietWatch() { setReportInterval(1 << 30); }
    bool progress(int32_t) override { return true; }
};

// After a successful read doc is set and error is empty; after a failed one doc is null and error
// holds the reader's text.
struct AheadRead {
    std::unique_ptr<PT::Rec> doc;
    std::string error;
};

// The watched flag chooses between reading with a reporter, in step, and without one, where
// inflating may run ahead on another thread. The locals are ordered so that the reader is
// destroyed before the watch and the source it works with.
AheadRead readWatched(const QByteArray& bytes, bool watched)
{
    PT::TestTypes types;
    Tqn::ByteArrayReader source(bytes);
    QuietWatch watch;
    if (watched)
        source.setProgressReporter(&watch);
    Ulv::PersistentReader reader(types, source);
    AheadRead out;
    out.doc.reset(dynamic_cast<PT::Rec*>(reader.readMainObject()));
    out.error = out.doc ? "" : reader.getErrorText();
    return out;
}

TEST(PersistRoundTrip, ALargeDocumentOfSmallObjectsReadsAlikeInflatedAheadOrInStep)
{
    constexpr int32_t count = 30000;
    PT::Rec doc;
    doc.kids.n = count;
    // The destructor of doc deletes each entry up to n and then frees the storage, so the loop
    // below has to fill the whole array.
    doc.kids.p = static_cast<PT::Rec**>(Ulv::allocArrayStorage(sizeof(PT::Rec*) * count));
    for (int32_t k = 0; k < count; ++k) {
        auto* kid = new PT::Rec;
        kid->i = k;
        kid->d = k * 0.5;
        // Decimal digits and the minus sign are ASCII, so widening each char to char16_t gives the
        // correct text.
        const std::string digits = std::to_string(k);
        kid->text = Ulv::wcsdup((u"kid " + std::u16string(digits.begin(), digits.end())).c_str());
        // For k = 10 the array is 10, 3, -10.
        kid->is.set({ k, k % 7, -k });
        doc.kids.p[k] = kid;
    }
    const QByteArray bytes = store({ &doc });
    struct Damage {
        const char* name;
        double at; // part of the stored size; 0: intact
        bool cut;
    };
    for (const Damage& damage :
        { Damage { "intact", 0, false }, Damage { "flipped late", 0.7, false }, Damage { "cut late", 0.6, true } }) {
        // Each case works on its own copy, so damage from one does not carry over to the next.
        QByteArray stored = bytes;
        if (damage.at > 0.0) {
            // For a store of 1000 bytes, 0.6 gives position 600, and a cut keeps bytes 0 to 599.
            // In the other case the byte at the position is changed, which XOR with a nonzero
            // value is certain to do.
            const auto at = static_cast<qsizetype>(damage.at * static_cast<double>(stored.size()));
            if (damage.cut)
                stored.truncate(at);
            else
                stored[at] = static_cast<char>(stored[at] ^ 0x5A);
        }
        const AheadRead ahead = readWatched(stored, false);
        const AheadRead inStep = readWatched(stored, true);
        // The texts must match word for word, so an error met while inflating ahead has to reach
        // the caller in the same form as one met in step.
        EXPECT_EQ(ahead.error, inStep.error) << damage.name;
        EXPECT_EQ(ahead.doc != nullptr, inStep.doc != nullptr) << damage.name;
        if (damage.at > 0.0) {
            // Agreement alone would also hold if both reads accepted the damaged store, so the
            // failure itself is checked.
            EXPECT_FALSE(ahead.error.empty()) << damage.name;
            continue;
        }
        ASSERT_TRUE(ahead.doc) << ahead.error;
        ASSERT_EQ(ahead.doc->kids.n, count);
        // A stride of 997 samples 31 kids, from 0 to 29910. As 997 leaves 3 when divided by 7, the
        // sample meets each remainder of k % 7. The last kid, 29999, is off the stride and is
        // checked after the loop.
        for (int32_t k = 0; k < count; k += 997) {
            const PT::Rec& kid = *ahead.doc->kids.p[k];
            EXPECT_EQ(kid.i, k);
            EXPECT_EQ(kid.is.vec(), (std::vector<int32_t> { k, k % 7, -k }));
            const std::string digits = std::to_string(k);
            EXPECT_EQ(PT::str(kid.text), u"kid " + std::u16string(digits.begin(), digits.end()));
        }
        const PT::Rec& last = *ahead.doc->kids.p[count - 1];
        EXPECT_EQ(last.i, count - 1);
    }
}

TEST(PersistRoundTrip, ThroughAFile)
{
    TqnTest::TempDir dir;
    const auto path = dir.file("doc.bin");
    auto r = richRecord();
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        PT::TestTypes types;
        // The inner block destroys the writer and the sink before the file is opened again, so the
        // read sees what a finished writer leaves on disk.
        Ulv::StdioWriter sink(f, nullptr, true);
        Ulv::PersistentWriter writer(types, sink);
        ASSERT_TRUE(writer.writeMainObject(r.get())) << writer.getErrorText();
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    PT::TestTypes types;
    Ulv::StdioReader source(f, true);
    Ulv::PersistentReader reader(types, source);
    std::unique_ptr<Ulv::MainPersistable> back(reader.readMainObject());
    ASSERT_TRUE(back) << reader.getErrorText();
    EXPECT_EQ(dynamic_cast<PT::Rec&>(*back).ls.vec(), r->ls.vec());
}

TEST(PersistRoundTrip, TextOfExactly32767And32768Bytes)
{
    // 32767 is 7F FF, the largest size that leaves the top bit of the two-byte form clear. 32768
    // takes four bytes, FF FF 80 00, which is -32768 when taken as a signed 32-bit number.
    for (const int n : { 32767, 32768 }) {
        // The letter x is stored as one byte, so the number of characters is also the number of
        // bytes.
        std::u16string text(static_cast<size_t>(n), u'x');
        PT::A a(1, text.c_str());
        const Bytes records = [&] {
            const Bytes all = toBytes(store({ &a }));
            return inflateAll(Bytes(all.begin() + 13, all.end()));
        }();
        // After the type and declaration records comes record 6 with its size.
        const Bytes expect = n == 32767 ? Bytes { 0x06, 0x7F, 0xFF } : Bytes { 0x06, 0xFF, 0xFF, 0x80, 0x00 };
        auto at = std::search(records.begin(), records.end(), expect.begin(), expect.end());
        EXPECT_NE(at, records.end()) << n;
        auto back = load<PT::A>(store({ &a }));
        ASSERT_TRUE(back);
        EXPECT_EQ(PT::str(back->s), text);
    }
}

// ---------------------------------------------------------------- version skew

TEST(PersistSkew, UnknownClassIsSkippedAndReadsAsNull)
{
    auto r = richRecord();
    const QByteArray bytes = store({ r.get() });
    // A reader whose set lacks nothing but reads with a class that only knows "I".
    class Narrow : public Ulv::MainPersistable {
    public:
        // Asks for one stored field and for one the stream lacks, where the fallback 42 applies.
        // The other stored fields stay unread, and this must not disturb the read.
        explicit Narrow(Ulv::PersistentReader& rd)
            : i(rd.readInt("I"))
            , missing(rd.readInt("Missing", 42))
        {
        }
        void definePersistentFields(Ulv::PersistentWriter&) const override { }
        void writePersistentObject(Ulv::PersistentWriter&) const override { }
        int32_t i;
        int32_t missing;
    };
    Ulv::PersistentTypeDef types(PT::Id1, PT::Id2);
    // The stream refers to a class by its registered name, so t.Rec builds a Narrow here although
    // a PT::Rec was stored.
    types.addType<Narrow>("t.Rec");
    Tqn::ByteArrayReader source(bytes);
    Ulv::PersistentReader reader(types, source);
    std::unique_ptr<Ulv::MainPersistable> back(reader.readMainObject());
    ASSERT_TRUE(back) << reader.getErrorText();
    EXPECT_EQ(dynamic_cast<Narrow&>(*back).i, r->i);
    EXPECT_EQ(dynamic_cast<Narrow&>(*back).missing, 42);
}

TEST(PersistSkew, ObjectOfAnUnregisteredClassBecomesNull)
{
    PT::Drawing drawing;
    auto* sq = new PT::Square;
    sq->side = 1;
    auto* ci = new PT::Circle;
    drawing.count = 2;
    drawing.shapes = static_cast<PT::Shape**>(Ulv::allocArrayStorage(2 * sizeof(PT::Shape*)));
    drawing.shapes[0] = sq;
    drawing.shapes[1] = ci;
    drawing.first = ci;
    std::string error;
    const QByteArray bytes = store({ &drawing }, true, &error);
    ASSERT_EQ(error, "");
    // TestTypes would register t.Circle as well, so this set is put together by hand.
    Ulv::PersistentTypeDef types(PT::Id1, PT::Id2);
    types.addAbstractType<PT::Shape>("t.Shape");
    types.addType<PT::Square>("t.Square");
    types.addType<PT::Drawing>("t.Drawing"); // no t.Circle
    Tqn::ByteArrayReader source(bytes);
    Ulv::PersistentReader reader(types, source);
    std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    ASSERT_TRUE(main) << reader.getErrorText();
    auto& back = dynamic_cast<PT::Drawing&>(*main);
    // The length counts stored slots and not objects that could be built, so it stays 2 with null
    // in the second slot.
    ASSERT_EQ(back.count, 2);
    EXPECT_NE(dynamic_cast<PT::Square*>(back.shapes[0]), nullptr);
    EXPECT_EQ(back.shapes[1], nullptr);
    EXPECT_EQ(back.first, nullptr);
}

// ---------------------------------------------------------------- texts and arrays handed out

TEST(PersistOwnership, EachReadOfATextOrArrayGetsItsOwnCopy)
{
    auto r = richRecord();
    // The comma operator frees the old text before the new one is stored; a plain assignment would
    // leak it.
    r->text = (delete[] r->text, Ulv::wcsdup(u"same"));
    const QByteArray bytes = store({ r.get() });
    class Reads : public Ulv::MainPersistable {
    public:
        // Text and Is are each read twice. A pointer shared between two reads would be freed twice
        // by the destructor below, so each read must give separate storage.
        explicit Reads(Ulv::PersistentReader& rd)
            : a(rd.readString("Text"))
            , b(rd.readString("Text"))
            , x(rd.readArrayField<int32_t>("Is"))
            , y(rd.readArrayField<int32_t>("Is"))
            , n(rd.readArrayLength("Is"))
        {
        }
        // Texts go back through delete[] and arrays through freeArrayStorage; the two must not be
        // mixed.
        ~Reads() override
        {
            delete[] a;
            delete[] b;
            Ulv::freeArrayStorage(x);
            Ulv::freeArrayStorage(y);
        }
        void definePersistentFields(Ulv::PersistentWriter&) const override { }
        void writePersistentObject(Ulv::PersistentWriter&) const override { }
        char16_t* a;
        char16_t* b;
        int32_t* x;
        int32_t* y;
        int32_t n;
    };
    Ulv::PersistentTypeDef types(PT::Id1, PT::Id2);
    types.addType<Reads>("t.Rec");
    Tqn::ByteArrayReader source(bytes);
    Ulv::PersistentReader reader(types, source);
    std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    ASSERT_TRUE(main) << reader.getErrorText();
    auto& back = dynamic_cast<Reads&>(*main);
    EXPECT_NE(back.a, back.b);
    EXPECT_EQ(PT::str(back.a), u"same");
    EXPECT_EQ(PT::str(back.b), u"same");
    ASSERT_EQ(back.n, 3);
    EXPECT_NE(back.x, back.y);
    // y is the later of the two reads, so its contents 1, -1, INT32_MAX show that the first read
    // did not use up or move away the data.
    EXPECT_EQ(std::vector<int32_t>(back.y, back.y + 3), r->is.vec());
}

// ---------------------------------------------------------------- writer failures

struct WriterCase {
    const char* name;
    std::function<void(PT::TestTypes&, Ulv::PersistentWriter&)> run;
    const char* error;
};

// Adds a field while values are being written, when the definition step is already over.
class AddInWrite : public Ulv::MainPersistable {
public:
    AddInWrite() = default;
    explicit AddInWrite(Ulv::PersistentReader&) { }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.addField<int32_t>("X"); }
};
class UndeclaredWrite : public Ulv::MainPersistable {
public:
    UndeclaredWrite() = default;
    explicit UndeclaredWrite(Ulv::PersistentReader&) { }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.addField<int16_t>("X"); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.writeInt("Y", 1); }
};
// The name X matches its declaration, so the writer has to notice the difference in kind: declared
// with 16 bits, written as 32.
class WrongKindWrite : public Ulv::MainPersistable {
public:
    WrongKindWrite() = default;
    explicit WrongKindWrite(Ulv::PersistentReader&) { }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.addField<int16_t>("X"); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.writeInt("X", 1); }
};
// The element class is not in the type set, so the failure comes while fields are being defined,
// before a value is written.
class UnregArray : public Ulv::MainPersistable {
public:
    UnregArray() = default;
    explicit UnregArray(Ulv::PersistentReader&) { }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addPersistableArrayField<PT::Unregistered>("L");
    }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
};
// R is declared for PT::A but receives a PT::Rec. Both classes are registered, so the error
// concerns the field's type and not a lacking registration.
class WrongRef : public Ulv::MainPersistable {
public:
    WrongRef() = default;
    explicit WrongRef(Ulv::PersistentReader&) { }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.addField<PT::A>("R"); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.writeObject("R", &other); }
    PT::Rec other;
};
// The second X has another type, yet the name alone makes it a duplicate.
class TwoFieldsOneName : public Ulv::MainPersistable {
public:
    TwoFieldsOneName() = default;
    explicit TwoFieldsOneName(Ulv::PersistentReader&) { }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<int32_t>("X");
        w.addField<PT::A>("X");
    }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
};

// A sink that is closed from the start. It reports itself as valid and not aborted, so being
// closed is the state left for the writer's error text to name.
class ClosedSink : public Ulv::Writer {
public:
    bool isClosed() const override { return true; }
    bool isAborted() const override { return false; }
    int getError() const override { return 5; }
    bool isValid() const override { return true; }
    bool write(const void*, int32_t) override { return false; }
    bool flush() override { return false; }
};

// The caller takes ownership of the result. Starting from TestTypes means that t.A and t.Rec,
// which WrongRef needs, are already registered.
Ulv::PersistentTypeDef* writerTypes()
{
    auto* t = new PT::TestTypes;
    t->addType<AddInWrite>("w.AddInWrite");
    t->addType<UndeclaredWrite>("w.Undeclared");
    t->addType<WrongKindWrite>("w.WrongKind");
    t->addType<UnregArray>("w.UnregArray");
    t->addType<WrongRef>("w.WrongRef");
    t->addType<TwoFieldsOneName>("w.TwoFields");
    return t;
}

template <class T> std::string writeError()
{
    std::unique_ptr<Ulv::PersistentTypeDef> types(writerTypes());
    Tqn::ByteArrayWriter sink;
    Ulv::PersistentWriter writer(*types, sink);
    T object;
    EXPECT_FALSE(writer.writeMainObject(&object));
    // A std::string must not be built from null, hence the test. The loop below erases until no
    // scope is left, because a class inside two anonymous namespaces carries that prefix twice;
    // UndeclaredWrite, for example, ends up as its bare name.
    std::string text = writer.getErrorText() != nullptr ? writer.getErrorText() : "";
    // The test's own namespaces are no part of the message under test.
    for (const std::string scope : { "(anonymous namespace)::", "persist_test::" })
        for (size_t at; (at = text.find(scope)) != std::string::npos;)
            text.erase(at, scope.size());
    return text;
}

TEST(PersistWriterErrors, TextsOfTheFailures)
{
    // Messages are compared whole, punctuation included, so rewording one of them fails here.
    EXPECT_EQ(
        writeError<PT::Unregistered>(), "IllegalStateException: OutTypePool::add: illegal type: \"PT::Unregistered\"");
    EXPECT_EQ(writeError<AddInWrite>(), "IllegalStateException: Struct::addField");
    EXPECT_EQ(
        writeError<UndeclaredWrite>(), "IllegalArgumentException: No such field: \"Y\" (in class \"UndeclaredWrite\"");
    EXPECT_EQ(writeError<WrongKindWrite>(),
        "IllegalArgumentException: Field \"X\" is not a Integer in class \"WrongKindWrite\"");
    EXPECT_EQ(writeError<UnregArray>(), "OperationNotSupportedException: Cant write array of Persistable");
    // Two kinds of names meet in this message: t.A is the name registered for the stream, while
    // WrongRef is the C++ class name with its scopes removed.
    EXPECT_EQ(writeError<WrongRef>(), "IllegalArgumentException: Field \"R\" is not a \"t.A\" in class \"WrongRef\"");
    EXPECT_EQ(writeError<TwoFieldsOneName>(), "DuplicateNameException: Struct::addField");

    PT::TestTypes types;
    ClosedSink sink;
    Ulv::PersistentWriter writer(types, sink);
    // PT::A is registered and is written successfully in other tests, so the failure here comes
    // from the sink.
    PT::A a(1, u"x");
    EXPECT_FALSE(writer.writeMainObject(&a));
    EXPECT_STREQ(writer.getErrorText(), "StreamClosedException");
}

} // namespace

namespace {

// The script is found through the source tree, so these tests need the sources present when they
// run.
std::filesystem::path walker()
{
    return TqnTest::sourceRoot() / "common" / "base" / "tests" / "persist_walk.py";
}

TEST(PersistIndependentCheck, PythonWalksTheRecordsOfARichDocument)
{
    TqnTest::TempDir dir;
    auto r = richRecord();
    PT::A second(3, u"zwei\u00DF");
    const QByteArray bytes = store({ r.get(), &second });
    const auto path = dir.file("rich.bin");
    TqnTest::writeFileBytes(path, bytes.constData(), static_cast<size_t>(bytes.size()));
    // Five objects are the record, its two kids, its child and the A of the second section; the
    // shared and cyclic peer links add none. records.end is 2 because each section closes once.
    EXPECT_TRUE(TqnTest::pythonCheck(walker(),
        { path.string(), "--expect=sections=2", "--expect=objects=5", "--expect=strings=kid one",
            "--expect=strings=\U0001F600", "--expect=strings=zwei\u00DF", "--expect=ids=232F4A3C 332D4AC5",
            "--expect=records.end=2" }));
}

// The worked example's record bytes, as Python's zlib inflates them from the file.
TEST(PersistIndependentCheck, PythonFindsTheWorkedExampleBytes)
{
    TqnTest::TempDir dir;
    PT::A a(5, u"hi");
    // These are the bytes of kExampleRecords in hex; the adjacent literals join into one argument.
    // A change to the record format has to be made in both places.
    const std::string expected = "--expect=payload=020003742e41"
                                 "040000"
                                 "02fffb"
                                 "02fff6"
                                 "0300100000010000020001014e00020153"
                                 "0000"
                                 "0600026869"
                                 "0700080000000500000001"
                                 "01";
    // The expected payload is the same for both forms: compression may change the flag and the
    // encoding, but not the records.
    for (const bool compressed : { true, false }) {
        const QByteArray bytes = store({ &a }, compressed);
        const auto path = dir.file(compressed ? "example.bin" : "example_plain.bin");
        TqnTest::writeFileBytes(path, bytes.constData(), static_cast<size_t>(bytes.size()));
        EXPECT_TRUE(TqnTest::pythonCheck(walker(),
            { path.string(), expected, "--expect=ids=232F4A3C 332D4AC5", "--expect=strings=hi", "--expect=objects=1",
                compressed ? "--expect=compressed=1" : "--expect=compressed=0" }))
            << compressed;
    }
}

// A section of several megabytes changes to a faster deflate level on the way: Python's zlib
// and record walk still read it whole, the reader gets every value back, and the section after
// it is byte for byte what it is when written alone.
TEST(PersistIndependentCheck, PythonWalksALargeSectionAndTheOneAfterIt)
{
    TqnTest::TempDir dir;
    PT::Rec big;
    // 400000 doubles of 8 bytes make 3200000 bytes before compression.
    std::vector<double> values(400000);
    // For k = 1000 the value is 23 * 0.25 + 1 = 6.75. Such quarters are exact in a double, and the
    // read returns the same bits, so the comparison needs no tolerance.
    for (size_t k = 0; k < values.size(); ++k)
        values[k] = static_cast<double>(k % 977) * 0.25 + static_cast<double>(k / 977);
    big.ds.set(values);
    PT::A a(5, u"hi");
    const QByteArray bytes = store({ &big, &a });
    const QByteArray alone = store({ &a });
    ASSERT_GT(bytes.size(), alone.size());
    // mid(13) drops the header of the lone section. For the rest to match, the writer must start
    // the second section with a fresh deflate level and history and with its numbering of types,
    // objects and strings reset.
    EXPECT_TRUE(bytes.endsWith(alone.mid(13))) << "the section after a large one starts afresh";
    const auto path = dir.file("large.bin");
    TqnTest::writeFileBytes(path, bytes.constData(), static_cast<size_t>(bytes.size()));
    EXPECT_TRUE(TqnTest::pythonCheck(
        walker(), { path.string(), "--expect=sections=2", "--expect=compressed=1", "--expect=strings=hi" }));

    PT::TestTypes types;
    Tqn::ByteArrayReader source(bytes);
    Ulv::PersistentReader reader(types, source);
    std::unique_ptr<Ulv::MainPersistable> first(reader.readMainObject());
    ASSERT_TRUE(first) << reader.getErrorText();
    // The first object stays alive while the same reader goes on to the next section, so its texts
    // and arrays must not lie in storage that the reader reuses.
    std::unique_ptr<Ulv::MainPersistable> second(reader.readMainObject());
    ASSERT_TRUE(second) << reader.getErrorText();
    const auto* back = dynamic_cast<const PT::Rec*>(first.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ds.vec(), values);
    const auto* backA = dynamic_cast<const PT::A*>(second.get());
    ASSERT_NE(backA, nullptr);
    EXPECT_EQ(backA->n, 5);
}

TEST(PersistIndependentCheck, PythonWalksAPlainSection)
{
    TqnTest::TempDir dir;
    auto r = richRecord();
    // In a plain section the walker sees the records directly, without zlib's checksum over them,
    // so the walk rests on the record structure alone.
    const QByteArray bytes = store({ r.get() }, false);
    const auto path = dir.file("plain.bin");
    TqnTest::writeFileBytes(path, bytes.constData(), static_cast<size_t>(bytes.size()));
    EXPECT_TRUE(TqnTest::pythonCheck(walker(), { path.string(), "--expect=compressed=0", "--expect=sections=1" }));
}

} // namespace

} // namespace persist_test
} // namespace
