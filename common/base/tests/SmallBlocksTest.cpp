// The small blocks a read hands to owning handles: each block is the caller's alone until it is
// freed on whatever thread, a chunk lives as long as one of its blocks, and a receiver that frees
// with delete[] or freeArrayStorage never gets one. The sanitizer build checks every free.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/persistence/Document.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/Owned.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/persistence/SmallBlockBatch.h"
#include "base/persistence/SmallBlocks.h"
#include "base/text/Text.h"

namespace {
namespace small_blocks_test {

using Ulv::detail::releaseSmallBlock;
using Ulv::detail::SmallBlocks;

struct Taken {
    unsigned char* at;
    size_t bytes;
    unsigned char fill;
};

TEST(SmallBlocks, BlocksAreAlignedApartAndOutliveTheirPool)
{
    std::vector<Taken> taken;
    {
        SmallBlocks pool;
        // Sizes from one byte to the largest, enough of them for many chunks.
        for (size_t i = 0; i < 4000; ++i) {
            const size_t bytes = 1 + (i * 37) % SmallBlocks::kLargest;
            auto* at = static_cast<unsigned char*>(pool.take(bytes));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(at) % 8, 0u) << "block " << i;
            const auto fill = static_cast<unsigned char>(i);
            std::memset(at, fill, bytes);
            taken.push_back({ at, bytes, fill });
        }
        // Every other block freed while the pool still cuts.
        for (size_t i = 0; i < taken.size(); i += 2)
            releaseSmallBlock(std::exchange(taken[i].at, nullptr));
        for (int i = 0; i < 100; ++i)
            releaseSmallBlock(pool.take(24));
    }
    for (size_t i = 0; i < taken.size(); ++i) {
        const Taken& t = taken[i];
        if (t.at == nullptr)
            continue;
        for (size_t k = 0; k < t.bytes; ++k)
            ASSERT_EQ(t.at[k], t.fill) << "block " << i << " overwritten at " << k;
        releaseSmallBlock(t.at);
    }
    releaseSmallBlock(nullptr);
}

TEST(SmallBlocks, OtherThreadsFreeBlocksWhileThePoolCuts)
{
    std::mutex lock;
    std::vector<void*> handed;
    std::atomic<bool> done { false };
    std::thread freer([&] {
        for (;;) {
            std::vector<void*> batch;
            {
                std::lock_guard<std::mutex> guard(lock);
                batch.swap(handed);
            }
            for (void* block : batch)
                releaseSmallBlock(block);
            if (batch.empty() && done.load())
                return;
            std::this_thread::yield();
        }
    });
    {
        SmallBlocks pool;
        for (int i = 0; i < 200000; ++i) {
            void* block = pool.take(static_cast<size_t>(8 + i % 64));
            std::memset(block, 0x5A, 8);
            std::lock_guard<std::mutex> guard(lock);
            handed.push_back(block);
        }
    }
    done = true;
    freer.join();
    // The leak checker of the sanitizer build sees a chunk that was never given back.
}

// Blocks of several chunks and heap objects, in runs and interleaved, some while their pool
// still cuts: each chunk goes back once its last block is counted off, and a block of a chunk
// whose count is still pending in the batch is recognised as a block all the same. Under the
// sanitizer a chunk left behind is a leak, a block read after the batch a use after free.
TEST(SmallBlocks, ABatchGivesBackChunkAndHeapObjectsAlike)
{
    std::vector<void*> chunkBlocks;
    std::vector<void*> tail;
    {
        SmallBlocks pool;
        for (int i = 0; i < 6000; ++i) // about ten chunks of 88-byte blocks
            chunkBlocks.push_back(pool.take(80));
        std::vector<void*> mixed;
        for (size_t i = 0; i < chunkBlocks.size(); ++i) {
            mixed.push_back(chunkBlocks[i]);
            if (i % 700 == 0)
                mixed.push_back(::operator new(80));
        }
        // Two chunks' runs taken apart: a block of the first, one of the last, and so on.
        std::swap(mixed[1], mixed[mixed.size() - 2]);
        {
            Ulv::detail::ObjectReleaseBatch batch;
            for (void* object : mixed)
                batch.release(object);
            batch.release(nullptr);
        }
        // The pool cuts on after its earlier chunks went back.
        for (int i = 0; i < 100; ++i)
            tail.push_back(pool.take(80));
    }
    Ulv::detail::ObjectReleaseBatch batch;
    for (void* object : tail)
        batch.release(object);
    batch.flush();
    batch.flush();
}

#if defined(__SANITIZE_ADDRESS__)
TEST(SmallBlocksDeathTest, ABlockFreedTwiceStopsTheProgram)
{
    SmallBlocks pool;
    void* kept = pool.take(16);
    void* block = pool.take(16);
    releaseSmallBlock(block);
    EXPECT_DEATH(releaseSmallBlock(block), "freed twice");
    releaseSmallBlock(kept);
}

// Every chunk of a pool with a ledger goes back at once, the one it still cuts from included:
// a block of the first chunk and one of the last are freed memory afterwards. A chunk counted
// off wrongly would stay and the reads would pass.
TEST(SmallBlocksDeathTest, ReleaseAllGivesEveryChunkBack)
{
    SmallBlocks pool(true);
    std::vector<volatile unsigned char*> blocks;
    for (int i = 0; i < 6000; ++i) // about ten chunks
        blocks.push_back(static_cast<unsigned char*>(pool.take(80)));
    blocks.front()[0] = 1;
    blocks.back()[0] = 2;
    EXPECT_EQ(pool.cutCount(), 6000);
    pool.releaseAll();
    EXPECT_EQ(pool.cutCount(), 0);
    EXPECT_DEATH(static_cast<void>(blocks.front()[0]), "use-after-free");
    EXPECT_DEATH(static_cast<void>(blocks.back()[0]), "use-after-free");
}
#endif

// After releaseAll the pool cuts on as a new one. A chunk whose blocks were all freed before the
// pool left it went back then and is not in the ledger (a second release of it would be caught by
// the sanitizer build); blocks freed one by one after releaseAll go back as from any pool.
TEST(SmallBlocks, APoolCutsOnAfterReleaseAll)
{
    SmallBlocks pool(true);
    for (int i = 0; i < 2000; ++i)
        pool.take(48);
    pool.releaseAll();
    for (int i = 0; i < 3000; ++i)
        releaseSmallBlock(pool.take(48));
    for (int i = 0; i < 10; ++i)
        pool.take(48);
    EXPECT_EQ(pool.cutCount(), 3010);
    pool.releaseAll();
    pool.releaseAll();
    std::vector<void*> later;
    for (int i = 0; i < 3000; ++i)
        later.push_back(pool.take(48));
    Ulv::detail::ObjectReleaseBatch batch;
    for (void* block : later)
        batch.release(block);
}

// ---- what a read hands out: one text and one block named by an owning handle and by a
// receiver that frees them itself, in either order.

constexpr uint32_t kId1 = 0x534D4231;
constexpr uint32_t kId2 = 0x00000002;

template <bool RawFirst> class Sharer : public Ulv::MainPersistable {
public:
    Sharer() = default;
    explicit Sharer(Ulv::PersistentReader& r) { fields().read(r, *this); }
    Sharer(const Sharer&) = delete;
    Sharer& operator=(const Sharer&) = delete;
    ~Sharer() override
    {
        delete[] m_rawText;
        Ulv::freeArrayStorage(m_rawValues);
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { fields().define(w); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { fields().write(w, *this); }

    static const Ulv::FieldTable<Sharer>& fields()
    {
        using T = Sharer;
        static const auto table = [] {
            auto rawText = [](Ulv::FieldTable<T>&& t) {
                return std::move(t).custom(
                    { "RawText" }, [](Ulv::PersistentWriter& w) { w.addField<char16_t*>("RawText"); },
                    [](Ulv::PersistentReader& r, T& o) { o.m_rawText = r.readString("RawText"); },
                    [](Ulv::PersistentWriter& w, const T& o) { w.writeString("RawText", o.m_text.get()); });
            };
            auto rawValues = [](Ulv::FieldTable<T>&& t) {
                return std::move(t).custom(
                    { "RawValues" }, [](Ulv::PersistentWriter& w) { w.addArrayField<int32_t>("RawValues"); },
                    [](Ulv::PersistentReader& r, T& o) {
                        o.m_rawValues = r.readArrayField<int32_t>("RawValues", nullptr, &o.m_rawCount);
                    },
                    [](Ulv::PersistentWriter& w, const T& o) {
                        // The same block as Values: the stream names one array from both fields.
                        w.writeArrayField<int32_t>("RawValues", o.m_values.data(), o.m_values.size());
                    });
            };
            Ulv::FieldTable<T> t;
            if constexpr (RawFirst)
                return rawValues(rawText(std::move(t)))
                    .text("Text", &T::m_text)
                    .array("Values", &T::m_values)
                    .text("Long", &T::m_long);
            else
                return rawValues(rawText(std::move(t).text("Text", &T::m_text).array("Values", &T::m_values)))
                    .text("Long", &T::m_long);
        }();
        return table;
    }

    Ulv::OwnedText m_text;
    Ulv::OwnedArray<int32_t> m_values;
    Ulv::OwnedText m_long; // longer than a small block
    char16_t* m_rawText = nullptr;
    int32_t* m_rawValues = nullptr;
    int32_t m_rawCount = 0;
};

template <bool RawFirst> void checkSharedReceivers()
{
    Ulv::PersistentTypeDef t(kId1, kId2);
    t.addType<Sharer<RawFirst>>("t.Sharer");
    Sharer<RawFirst> written;
    written.m_text = u"worktop";
    written.m_values = Ulv::OwnedArray<int32_t>(3);
    written.m_values[0] = 4;
    written.m_values[1] = -5;
    written.m_values[2] = 6;
    const std::u16string longText(SmallBlocks::kLargest, u'x');
    written.m_long = longText.c_str();
    std::string error;
    const auto bytes = Ulv::saveMainBytes(t, written, &error, true);
    ASSERT_TRUE(bytes.has_value()) << error;

    std::unique_ptr<Sharer<RawFirst>> read;
    {
        auto loaded = Ulv::loadMain<Sharer<RawFirst>>(t, *bytes);
        ASSERT_TRUE(loaded) << loaded.error.message;
        read = std::move(loaded.object);
    } // the reader is gone; what it handed out stays
    ASSERT_NE(read->m_rawText, nullptr);
    EXPECT_NE(read->m_rawText, read->m_text.get()) << "each receiver owns its text";
    EXPECT_EQ(Ulv::compareWide(read->m_rawText, u"worktop"), 0);
    EXPECT_EQ(Ulv::compareWide(read->m_text, u"worktop"), 0);
    EXPECT_EQ(Ulv::compareWide(read->m_long, longText.c_str()), 0);
    ASSERT_EQ(read->m_rawCount, 3);
    ASSERT_EQ(read->m_values.size(), 3);
    EXPECT_NE(static_cast<const void*>(read->m_rawValues), static_cast<const void*>(read->m_values.data()));
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read->m_rawValues[i], written.m_values[i]);
        EXPECT_EQ(read->m_values[i], written.m_values[i]);
    }

    // Handles that move, copy and replace what they received, then the rest freed elsewhere.
    Ulv::OwnedText moved = std::move(read->m_text);
    Ulv::OwnedText copied = moved;
    read->m_text = u"replaced";
    Ulv::OwnedArray<int32_t> values = std::move(read->m_values);
    Ulv::OwnedArray<int32_t> copiedValues = values;
    EXPECT_EQ(Ulv::compareWide(moved, u"worktop"), 0);
    EXPECT_EQ(copiedValues[1], -5);
    moved = std::move(copied);
    Ulv::OwnedText given = std::move(moved);
    char16_t* released = given.release(); // one for delete[], whatever the handle held
    moved = Ulv::OwnedText::adopting(released);
    std::thread([&] {
        read.reset();
        values = Ulv::OwnedArray<int32_t>();
    }).join();
    EXPECT_EQ(Ulv::compareWide(moved, u"worktop"), 0);
}

TEST(SmallBlocks, AReadGivesHandlesAndPlainReceiversEachTheirOwn)
{
    checkSharedReceivers<false>();
}

TEST(SmallBlocks, APlainReceiverFirstHasItsOwnCopyToo)
{
    checkSharedReceivers<true>();
}

TEST(SmallBlocks, EveryCutOfAStreamOfSmallBlocksFailsCleanly)
{
    Ulv::PersistentTypeDef t(kId1, kId2);
    t.addType<Sharer<false>>("t.Sharer");
    Sharer<false> written;
    written.m_text = u"cut";
    written.m_values = Ulv::OwnedArray<int32_t>(2);
    written.m_long = u"short after all";
    std::string error;
    const auto bytes = Ulv::saveMainBytes(t, written, &error, false);
    ASSERT_TRUE(bytes.has_value()) << error;
    for (qsizetype cut = 0; cut < bytes->size(); ++cut) {
        auto loaded = Ulv::loadMain<Sharer<false>>(t, bytes->left(cut));
        ASSERT_FALSE(loaded) << "cut at " << cut;
    }
    // The blocks a failed read cut go back with it: the leak checker sees any that stays.
}

// ---- objects built in small blocks, freed by delete through any of their bases

int g_liveTags = 0;

class Tagged {
public:
    Tagged() { ++g_liveTags; }
    Tagged(const Tagged&) { ++g_liveTags; }
    virtual ~Tagged() { --g_liveTags; }
    int64_t tag = 99;
};

// Persistable not first: the object starts before its Persistable part.
class Piece : public Tagged, public Ulv::Persistable {
public:
    Piece() = default;
    explicit Piece(Ulv::PersistentReader& r) { fields().read(r, *this); }
    Piece(const Piece&) = default;
    void definePersistentFields(Ulv::PersistentWriter& w) const override { fields().define(w); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { fields().write(w, *this); }
    static const Ulv::FieldTable<Piece>& fields()
    {
        static const auto table = Ulv::FieldTable<Piece>().value("N", &Piece::n).text("Name", &Piece::name);
        return table;
    }
    int32_t n = 0;
    Ulv::OwnedText name;
};

// Larger than a small block: built on the heap, freed by the same delete.
class Slab : public Ulv::Persistable {
public:
    Slab() = default;
    explicit Slab(Ulv::PersistentReader& r) { fields().read(r, *this); }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { fields().define(w); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { fields().write(w, *this); }
    static const Ulv::FieldTable<Slab>& fields()
    {
        static const auto table = Ulv::FieldTable<Slab>().value("First", &Slab::first);
        return table;
    }
    double first = 0;
    double rest[200] = {};
};

class Pieces : public Ulv::MainPersistable {
public:
    Pieces() = default;
    explicit Pieces(Ulv::PersistentReader& r)
    {
        fields().read(r, *this);
        r.callPostProcess();
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { fields().define(w); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { fields().write(w, *this); }
    void postProcessRead(Ulv::PersistentReader& r) override { r.claimAll(pieces, "Pieces"); }
    static const Ulv::FieldTable<Pieces>& fields()
    {
        static const auto table
            = Ulv::FieldTable<Pieces>().objects("Pieces", &Pieces::pieces).owned("Slab", &Pieces::slab, nullptr);
        return table;
    }
    Ulv::OwnedObjectArray<Piece> pieces;
    Ulv::Owned<Slab> slab;
};

TEST(SmallBlocks, ObjectsAReadBuiltAreFreedByDeleteThroughAnyBase)
{
    Ulv::PersistentTypeDef t(kId1, kId2);
    t.addType<Piece>("t.Piece");
    t.addType<Slab>("t.Slab");
    t.addType<Pieces>("t.Pieces");
    const int before = g_liveTags;
    {
        Pieces written;
        written.pieces = Ulv::OwnedObjectArray<Piece>(300);
        for (int32_t i = 0; i < written.pieces.size(); ++i) {
            written.pieces[i] = new Piece;
            written.pieces[i]->n = i;
            written.pieces[i]->name = u"piece";
        }
        written.slab = Ulv::makeOwned<Slab>();
        written.slab->first = 2.5;
        std::string error;
        const auto bytes = Ulv::saveMainBytes(t, written, &error, true);
        ASSERT_TRUE(bytes.has_value()) << error;

        // Program-made objects all around the read's chunks, on the heap beside them.
        std::vector<std::unique_ptr<Piece>> made;
        std::unique_ptr<Pieces> read;
        std::unique_ptr<Pieces> again;
        for (int i = 0; i < 2000; ++i)
            made.push_back(std::make_unique<Piece>());
        {
            auto loaded = Ulv::loadMain<Pieces>(t, *bytes);
            ASSERT_TRUE(loaded) << loaded.error.message;
            read = std::move(loaded.object);
            for (int i = 0; i < 2000; ++i)
                made.push_back(std::make_unique<Piece>());
            auto second = Ulv::loadMain<Pieces>(t, *bytes);
            ASSERT_TRUE(second) << second.error.message;
            again = std::move(second.object);
        }
        for (size_t i = 0; i < made.size(); i += 2)
            made[i].reset();
        again.reset();
        made.clear();
        ASSERT_EQ(read->pieces.size(), 300);
        ASSERT_TRUE(read->slab);
        EXPECT_DOUBLE_EQ(read->slab->first, 2.5);
        // A copy the program makes is its own, on the heap.
        std::unique_ptr<Piece> copy(new Piece(*read->pieces[7]));
        EXPECT_EQ(copy->n, 7);
        // One freed through the other base, one through Persistable, the rest with the document elsewhere.
        Tagged* asTag = std::exchange(read->pieces[0], nullptr);
        delete asTag;
        Ulv::Persistable* asPersistable = std::exchange(read->pieces[1], nullptr);
        delete asPersistable;
        std::thread([&] { read.reset(); }).join();
        EXPECT_EQ(copy->tag, 99);
        EXPECT_EQ(Ulv::compareWide(copy->name, u"piece"), 0);
    }
    EXPECT_EQ(g_liveTags, before) << "every piece destroyed once";
}

} // namespace small_blocks_test
} // namespace
