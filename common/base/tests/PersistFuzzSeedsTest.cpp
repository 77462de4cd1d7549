// The seed corpus of the reader's fuzz target: valid streams that the writer makes.
// They are compared with the committed files; TQN_UPDATE_GOLDEN=1 rewrites them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "PersistTestTypes.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "testsupport/TestSupport.h"

namespace {
namespace persist_fuzz_seeds_test {

namespace {

QByteArray write(const std::vector<const Ulv::MainPersistable*>& mains, bool compressed)
{
    PT::TestTypes types;
    Tqn::ByteArrayWriter sink;
    Ulv::PersistentWriter writer(types, sink);
    writer.setCompressed(compressed);
    for (const auto* m : mains)
        EXPECT_TRUE(writer.writeMainObject(m)) << writer.getErrorText();
    return sink.bytes();
}

struct Graph {
    Graph()
    {
        root.id = 1;
        root.name = Ulv::wcsdup(u"root \u00E9\u0000");
        root.flag = true;
        root.small = -3;
        root.big = 1LL << 40;
        root.x = 0.25;
        root.vals.set({ 1.0, 2.0, -0.0 });
        root.tags.set({ Ulv::wcsdup(u"a"), nullptr, Ulv::wcsdup(u"\U0001F600") });
        root.bytes.set({ 'x', 'y' });
        second.id = 2;
        second.next = &root; // a cycle
        other.id = 3;
        other.weight = 1.5f;
        root.next = &second;
        root.any = &other;
        root.kids.set({ &second, nullptr, &other });
    }
    ~Graph() { PT::liveObjects().clear(); }
    PT::FNode root;
    PT::FNode second;
    PT::FOther other;
};

void check(const char* file, const QByteArray& bytes)
{
    const auto path = TqnTest::sourceRoot() / "common/base/fuzz/corpus/persistent_reader" / file;
    if (std::getenv("TQN_UPDATE_GOLDEN") != nullptr)
        TqnTest::writeFileBytes(path, bytes.constData(), static_cast<size_t>(bytes.size()));
    const std::vector<unsigned char> actual(bytes.begin(), bytes.end());
    EXPECT_TRUE(TqnTest::bytesEqual(actual, TqnTest::readFileBytes(path))) << file;
}

TEST(PersistFuzzSeeds, CorpusIsWhatTheWriterMakes)
{
    Graph g;
    PT::A a(5, u"hi");
    check("graph_zlib.bin", write({ &g.root }, true));
    check("graph_plain.bin", write({ &g.root }, false));
    check("two_sections.bin", write({ &a, &g.other }, true));
    check("worked_example.bin", write({ &a }, true));
    PT::FNode empty;
    check("empty_node_plain.bin", write({ &empty }, false));
    PT::FNode holder;
    PT::FHeld held;
    held.id = 4;
    held.text.reset(Ulv::wcsdup(u"held"));
    held.must = 9;
    holder.any = &held;
    holder.kids.set({ &held });
    check("held_plain.bin", write({ &holder }, false));
}

} // namespace

} // namespace persist_fuzz_seeds_test
} // namespace
