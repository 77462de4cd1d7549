// Summaries delete what they hold: a damaged stream that names one held object
// from two owners must fail the read instead of having it deleted twice.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Streams.h"
#include "base/persistence/Owned.h"
#include "base/persistence/PersistentReader.h"
#include "base/streams/ByteArrayStream.h"
#include "measurement/MsrSummary.h"

namespace {
namespace msr_summary_ownership_test {

using namespace TqnSD;

namespace {

// Registers the summary classes just when the base table lacks them, so the same types are not
// added twice.
struct SummaryTypes : MsrDataDef {
    SummaryTypes()
    {
        if (findByType(typeid(MsrCtInfo)) == nullptr)
            registerSummaryTypes(*this);
    }
};

// Holds two summaries of class S, each owned.
template <class S> class Pair : public Ulv::MainPersistable {
public:
    explicit Pair(Ulv::PersistentReader& r)
        : first(r.readOwned<S>("First", nullptr))
        , second(r.readOwned<S>("Second", nullptr))
    {
    }
    // Empty because the pair is read and not written through this class: the bytes come from the
    // pair bag, stored under the same name test.Pair.
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }

    Ulv::Owned<S> first;
    Ulv::Owned<S> second;
};

using CtBag = MsrTest::Bag<2>;
using SummaryBag = MsrTest::Bag<3>;
using PairBag = MsrTest::Bag<4, true>;

// Two summaries (written as stand-ins under the summary's stored name) that
// both name one object under field.
QByteArray twoSummariesSharing(const char* summaryName, const char* field, const char* heldName)
{
    // Bags with different numbers are different C++ types, so each can be registered here under a
    // stored name of its own.
    Ulv::PersistentTypeDef types(MsrDataDef::FirstId, MsrDataDef::SecondId);
    types.addType<CtBag>(heldName);
    types.addType<SummaryBag>(summaryName);
    types.addType<PairBag>("test.Pair");
    CtBag held;
    SummaryBag a;
    SummaryBag b;
    // Both references hold the address of one bag, so the stream names a single object with two
    // owners.
    a.ref(field, &held);
    b.ref(field, &held);
    PairBag pair;
    pair.ref("First", &a).ref("Second", &b);
    return MsrTest::writeMain(types, pair);
}

template <class S> std::string readPairError(const QByteArray& bytes)
{
    SummaryTypes types;
    types.addType<Pair<S>>("test.Pair");
    std::string error;
    auto back = MsrTest::readMain(types, bytes, &error);
    // A non-fatal check, since the fatal ones cannot be used in a function that returns a value.
    EXPECT_FALSE(back);
    return error;
}

} // namespace

TEST(MsrSummaryOwnership, ObjectHeldByTwoSummariesFailsTheRead)
{
    struct Case {
        const char* field;
        const char* heldName;
    };
    for (const Case c : { Case { "CtInfo", "dravik.tracelon8.MsrCtInfo" } }) {
        SCOPED_TRACE(c.field);
        const QByteArray bytes = twoSummariesSharing("dravik.tracelon8.MsrDataProjectSummary", c.field, c.heldName);
        ASSERT_FALSE(bytes.isEmpty());
        const std::string error = readPairError<MsrDataProjectSummary>(bytes);
        // The whole text is compared: the message has to name the field and the class that holds
        // it.
        EXPECT_EQ(error,
            std::string("StreamCorruptedException: Object of field \"") + c.field
                + "\" has another owner in class \"TqnSD::MsrDataProjectSummary\"");
    }
}

TEST(MsrSummaryOwnership, ModelSummaryHeldByTwoProjectsFailsTheRead)
{
    // The bytes are put together here because the held object sits in an array, while
    // twoSummariesSharing writes a plain reference.
    Ulv::PersistentTypeDef types(MsrDataDef::FirstId, MsrDataDef::SecondId);
    using ModelBag = MsrTest::Bag<5>;
    types.addType<ModelBag>("dravik.tracelon8.MsrDataModelSummary");
    types.addType<SummaryBag>("dravik.tracelon8.MsrDataProjectSummary");
    types.addType<PairBag>("test.Pair");
    ModelBag model;
    SummaryBag a;
    SummaryBag b;
    a.objects<ModelBag>("ModelSumList", { &model });
    b.objects<ModelBag>("ModelSumList", { &model });
    PairBag pair;
    pair.ref("First", &a).ref("Second", &b);
    const QByteArray bytes = MsrTest::writeMain(types, pair);
    ASSERT_FALSE(bytes.isEmpty());
    const std::string error = readPairError<MsrDataProjectSummary>(bytes);
    // For an array element the expected text gives the stored class without a field name, unlike
    // the message for a reference field.
    EXPECT_EQ(error, "StreamCorruptedException: Object in \"MsrDataProjectSummary\" has another owner");
}

} // namespace msr_summary_ownership_test
} // namespace
