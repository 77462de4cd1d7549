// Contours and elements through the persistence writer and reader.

#include "base/fuzz/ContourHolder.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "base/tests/StreamBuilder.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {
namespace contour_persist_test {

using namespace Ulv;

namespace {

using BaseFuzz::ContourHolder;

// Selects which element classes a type table knows. Writing and reading may use different sets,
// which is how the tests produce a class unknown to the reader or to the writer.
enum class Kinds { All, NoCircle, NoElements };

// Builds a new table on each call, so a test may add further types to its own without affecting
// the others. The names have to be the same for writing and reading, because the reader finds the
// class by them.
std::unique_ptr<PersistentTypeDef> makeTypes(Kinds kinds)
{
    auto types = std::make_unique<PersistentTypeDef>(BaseFuzz::kContourTypesFirstId, BaseFuzz::kContourTypesSecondId);
    types->addType<ContourHolder>(BaseFuzz::kContourHolderTypeName);
    if (kinds == Kinds::NoElements) {
        types->addType<Contour>("dravik.traceloncalc.Quorl_Contour");
        return types;
    }
    types->addAbstractType<Elem>("dravik.traceloncalc.Quorl_Elem");
    types->addType<Elem_Line>("dravik.traceloncalc.Quorl_Elem_Line");
    types->addType<Elem_Arc>("dravik.traceloncalc.Quorl_Elem_Arc");
    if (kinds == Kinds::All)
        types->addType<Elem_Circle>("dravik.traceloncalc.Quorl_Elem_Circle");
    types->addType<Contour>("dravik.traceloncalc.Quorl_Contour");
    return types;
}

// Returns the stream, or empty bytes if the writer failed; the reason then goes to error if one is
// given. Callers check for empty bytes before they load them.
QByteArray store(const ContourHolder& holder, Kinds kinds = Kinds::All, std::string* error = nullptr)
{
    return PersistTest::writeMain(*makeTypes(kinds), holder, error);
}

std::unique_ptr<ContourHolder> load(const QByteArray& bytes, Kinds kinds = Kinds::All, std::string* error = nullptr)
{
    // The type table is a temporary that lives until the end of this statement, so it outlasts the
    // read but not the holder that is returned.
    return PersistTest::readAs<ContourHolder>(*makeTypes(kinds), bytes, error);
}

// Line, arc and circle with heights, ids, colours and tags.
ContourHolder* sampleHolder(ContourHolder& h)
{
    h.contour = makeOwned<Contour>();
    // The heights differ from zero and from each other, so the round trip can tell a stored height
    // from one reset to 0.
    Elem_Line line(Vec3(0, 0, 1), Vec3(10, 0, 2));
    line.setId(11);
    line.setColor(0x00FF00);
    line.setBPar(3.5);
    // Set to values other than the default so that their loss in the stream can be seen.
    line.aux1 = 5;
    line.auxFlag = 1;
    Elem_Arc arc(Vec3(10, 0, 2), Vec3(20, 0, 7), Vec2(15, 0), true);
    arc.setId(12);
    Elem_Circle circle(Vec3(25, 0, 3), Vec2(30, 0), false);
    // The contour takes copies. The three elements are locals and are gone when this function
    // returns, while the contour lives on in h.
    h.contour->appendClone(&line);
    h.contour->appendClone(&arc);
    h.contour->appendClone(&circle);
    h.contour->update();
    return &h;
}

} // namespace

TEST(ContourPersist, RoundTripKeepsTheStoredFieldsOnly)
{
    ContourHolder h;
    sampleHolder(h);
    std::string error;
    const QByteArray bytes = store(h, Kinds::All, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    auto back = load(bytes, Kinds::All, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_TRUE(back->contour);
    Contour& c = *back->contour;
    ASSERT_EQ(c.elementCount(), 3);
    auto it = c.begin();
    const Elem& l = **it;
    EXPECT_TRUE(l.isLine());
    EXPECT_EQ(l.id(), 11);
    EXPECT_EQ(l.color(), 0x00FF00);
    // Compared exactly: a double is expected to come back unchanged, without any rounding.
    EXPECT_EQ(l.bPar(), 3.5);
    EXPECT_EQ(l.getStartPnt().z, 1.0); // line heights are stored
    EXPECT_EQ(l.getEndPnt().z, 2.0);
    EXPECT_EQ(l.aux1, 0); // tags are not
    EXPECT_EQ(l.auxFlag, 0);
    it.next();
    const auto& a = static_cast<const Elem_Arc&>(**it);
    ASSERT_TRUE(a.isArc());
    EXPECT_EQ(a.id(), 12);
    EXPECT_EQ(a.getStartPnt().z, 0.0); // arc heights are not
    EXPECT_EQ(a.getEndPnt().z, 0.0);
    EXPECT_EQ(a.centre().x, 15.0);
    EXPECT_TRUE(a.isCcw());
    EXPECT_EQ(a.color(), Elem::kDefaultColor);
    it.next();
    const auto& ci = static_cast<const Elem_Circle&>(**it);
    ASSERT_TRUE(ci.isCircle());
    EXPECT_FALSE(ci.isCcw());
    // A full circle ends where it starts, at x = 25, though only its start and centre were given.
    EXPECT_EQ(ci.getEndPnt().x, 25.0);
    EXPECT_EQ(ci.getStartPnt().z, 0.0);
    // Plan length ignores heights, so it survives the loss of the arc's z values: 10 for the line,
    // 5 * pi for the half circle and 10 * pi for the circle, about 57.12.
    TQN_EXPECT_NEAR(c.planLength(), h.contour->planLength(), 1e-12);
    // The test never calls update() on the contour it read, so reading itself has to bring the
    // derived data up to date.
    EXPECT_TRUE(c.valid);
}

TEST(ContourPersist, OpenChainTwoTenThousandthsApartIsNotClosedAfterReading)
{
    ContourHolder h;
    h.contour = makeOwned<Contour>();
    Elem_Line a(Vec3(0, 0, 0), Vec3(10, 0, 0)), b(Vec3(10, 0, 0), Vec3(10, 10, 0)),
        c(Vec3(10, 10, 0), Vec3(0, 2e-4, 0));
    h.contour->appendClone(&a);
    h.contour->appendClone(&b);
    h.contour->appendClone(&c);
    // The chain ends 2e-4 from its start. This wide tolerance of 1e-3 counts it as closed, but the
    // tolerance is not carried in the stream: after reading, closure is judged anew with a tighter
    // one.
    h.contour->update(1e-3);
    ASSERT_TRUE(h.contour->isClosed());
    auto back = load(store(h));
    ASSERT_TRUE(back && back->contour);
    EXPECT_FALSE(back->contour->isClosed());
    EXPECT_EQ(back->contour->elementCount(), 3);
}

// An empty contour must come back as an object without elements, not as a null pointer, and with
// valid still false.
TEST(ContourPersist, EmptyContourStaysAsConstructed)
{
    ContourHolder h;
    h.contour = makeOwned<Contour>();
    auto back = load(store(h));
    ASSERT_TRUE(back && back->contour);
    EXPECT_TRUE(back->contour->isEmpty());
    EXPECT_FALSE(back->contour->valid);
}

TEST(ContourPersist, UnknownElementClassIsSkipped)
{
    ContourHolder h;
    sampleHolder(h);
    std::string error;
    // Written with all types and read without the circle: the line and the arc remain, and the
    // read as a whole still succeeds.
    auto back = load(store(h), Kinds::NoCircle, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_TRUE(back->contour);
    EXPECT_EQ(back->contour->elementCount(), 2);
    // Visits the elements that were kept; an empty slot left behind for the skipped circle would
    // show up here.
    back->contour->area(); // every element present is usable
}

TEST(ContourPersist, UnregisteredElementTypeCannotBeWritten)
{
    ContourHolder h;
    sampleHolder(h);
    std::string error;
    // The contour type is known but its elements are not. The writer must then fail as a whole and
    // give no bytes, rather than store a contour with gaps.
    EXPECT_TRUE(store(h, Kinds::NoElements, &error).isEmpty());
    EXPECT_NE(error.find("Cant write array of Persistable"), std::string::npos) << error;
}

TEST(ContourPersist, NonFiniteCoordinateIsRejected)
{
    ContourHolder h;
    h.contour = makeOwned<Contour>();
    // NaN in the end point's x. The writer accepts it, as the check for non-empty bytes below
    // confirms, so it is the reader that has to refuse the value.
    Elem_Line bad(Vec3(0, 0, 0), Vec3(std::nan(""), 1, 0));
    h.contour->appendClone(&bad);
    std::string error;
    const QByteArray bytes = store(h);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(load(bytes, Kinds::All, &error));
    EXPECT_NE(error.find("not finite"), std::string::npos) << error;
}

TEST(ContourPersist, TruncatedStreamsFailCleanly)
{
    ContourHolder h;
    sampleHolder(h);
    const QByteArray bytes = store(h);
    ASSERT_FALSE(bytes.isEmpty());
    // The last bytes are the stream's closing record, which the reader checks
    // itself; every cut before it must fail without a leak or a crash.
    for (int cut = 0; cut < bytes.size() - 8; cut += 7) {
        // New for each cut, so a message from the previous round cannot satisfy the checks below.
        std::string error;
        auto back = load(bytes.left(cut), Kinds::All, &error);
        EXPECT_FALSE(back) << cut << " of " << bytes.size();
        // The stream ends early, or what is left of it breaks a record: nothing else.
        const bool endedEarly = error == "StreamClosedException: Premature End";
        // A match at position 0 means the text begins with this prefix; what follows it depends on
        // the record that was cut. The early end, in contrast, has to match in full.
        const bool brokenRecord = error.rfind("StreamCorruptedException: ", 0) == 0;
        EXPECT_TRUE(endedEarly || brokenRecord) << cut << ": " << error;
    }
}

// The seeds of the contour-reading fuzz target: rewritten with
// TQN_UPDATE_SEEDS=1, otherwise each stored seed must still load.
TEST(ContourPersist, SeedCorpus)
{
    const auto dir = TqnTest::sourceRoot() / "common/base/fuzz/corpus/ContourRead";
    std::vector<std::pair<std::string, QByteArray>> seeds;
    {
        ContourHolder h;
        sampleHolder(h);
        seeds.emplace_back("line_arc_circle.bin", store(h));
    }
    {
        ContourHolder h;
        h.contour = makeOwned<Contour>();
        seeds.emplace_back("empty_contour.bin", store(h));
    }
    {
        ContourHolder h;
        h.contour = makeOwned<Contour>();
        // Out and back along the same line: the smallest chain of lines that returns to its start.
        Elem_Line a(Vec3(0, 0, 0), Vec3(10, 0, 0)), b(Vec3(10, 0, 0), Vec3(0, 0, 0));
        h.contour->appendClone(&a);
        h.contour->appendClone(&b);
        seeds.emplace_back("closed_two_lines.bin", store(h));
    }
    const char* update = std::getenv("TQN_UPDATE_SEEDS");
    for (const auto& [name, bytes] : seeds) {
        // Checked before anything is written, so a failed store() cannot replace a good seed with
        // an empty file.
        ASSERT_FALSE(bytes.isEmpty()) << name;
        // Exactly "1" is needed; an unset variable or any other value leaves the files alone.
        if (update && std::string(update) == "1") {
            std::filesystem::create_directories(dir);
            TqnTest::writeFileBytes(dir / name, bytes.constData(), static_cast<size_t>(bytes.size()));
        }
        // Read from disk in both modes, so freshly written seeds are checked too. The stored bytes
        // are not compared with the new ones: an older seed may differ as long as it loads.
        const auto stored = TqnTest::readFileBytes(dir / name);
        ASSERT_FALSE(stored.empty()) << name;
        const QByteArray storedBytes(
            reinterpret_cast<const char*>(stored.data()), static_cast<qsizetype>(stored.size()));
        auto back = load(storedBytes);
        ASSERT_TRUE(back && back->contour) << name;
    }
}

namespace {

// Two contours that each own their elements; a damaged stream can name one
// element from both (or twice from one).
class ContourPair : public MainPersistable {
public:
    // Used on the writing side, where the test fills both contours itself; the reader builds its
    // object through the other constructor.
    ContourPair() = default;
    explicit ContourPair(PersistentReader& r)
        : a(r.readOwned<Contour>("A", nullptr))
        , b(r.readOwned<Contour>("B", nullptr))
    {
    }

    // The names and types declared here must agree with those used in writePersistentObject() and
    // in the reading constructor.
    void definePersistentFields(PersistentWriter& w) const override
    {
        w.addField<Contour>("A");
        w.addField<Contour>("B");
    }
    void writePersistentObject(PersistentWriter& w) const override
    {
        w.writeObject("A", a.get());
        w.writeObject("B", b.get());
    }

    // Declared before b and so read first, whatever the order in the initialiser list. In the case
    // with two contours it is therefore B that meets an element already claimed.
    Owned<Contour> a;
    Owned<Contour> b;
};

} // namespace

TEST(ContourPersist, ElementNamedByTwoOwnersFailsTheRead)
{
    struct Case {
        const char* name;
        bool secondContour; // the shared line goes to B, otherwise twice into A
    };
    for (const Case c : { Case { "two contours", true }, Case { "twice in one contour", false } }) {
        SCOPED_TRACE(c.name);
        auto types = makeTypes(Kinds::All);
        // The pair is known to this test's table alone, so the same table serves the writer and
        // the reader below.
        types->addType<ContourPair>("dravik.test.ContourPair");
        ContourPair pair;
        pair.a = makeOwned<Contour>();
        pair.b = makeOwned<Contour>();
        auto shared = std::make_unique<Elem_Line>(Vec3(0, 0, 0), Vec3(10, 0, 0));
        // Kept because the unique_ptr is empty once it has been moved into contour A, and the
        // address is needed again for the second slot.
        Elem_Line* line = shared.get();
        pair.a->append(std::move(shared));
        // Gives B an element of its own, so that it is not empty in either case.
        Elem_Line other(Vec3(10, 0, 0), Vec3(0, 0, 0));
        pair.b->appendClone(&other);
        // The writer stores an object once, however many places name it: the
        // stream names the same line twice. The second slot never owns it.
        Contour* second = c.secondContour ? pair.b.get() : pair.a.get();
        // From here until release() below, two unique_ptrs hold the same line. Nothing in between
        // may leave the function, or the line would be deleted twice.
        second->append(std::unique_ptr<Elem>(line));
        Tqn::ByteArrayWriter sink;
        PersistentWriter writer(*types, sink);
        // The outcome is kept and asserted only after the extra slot has been released, because a
        // failing ASSERT returns at once and would destroy the pair with both slots filled.
        const bool written = writer.writeMainObject(&pair);
        ElemList::Iterator last = second->begin();
        // The extra slot was appended last in either case. Releasing it without deleting leaves
        // the line to its first slot in A, which frees it once.
        last.last();
        last->release();
        ASSERT_TRUE(written) << writer.getErrorText();

        Tqn::ByteArrayReader source(sink.bytes());
        PersistentReader reader(*types, source);
        std::unique_ptr<MainPersistable> back;
        // With two contours the first one's hook has already moved its elements into
        // chain nodes when the second one's claim fails: it gives them back, so the
        // leak check stays on.
        back.reset(reader.readMainObject());
        EXPECT_FALSE(back);
        // Checked for null first, since the next line builds a std::string from the pointer.
        ASSERT_NE(reader.getErrorText(), nullptr);
        EXPECT_NE(std::string(reader.getErrorText()).find("another owner"), std::string::npos) << reader.getErrorText();
    }
}

} // namespace contour_persist_test
} // namespace
