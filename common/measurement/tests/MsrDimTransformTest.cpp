/*
 * Writes an optional transform to bytes and reads it back, to pin down which fields must be
 * present and what a missing one becomes. Writer and reader use separate type tables that agree
 * only on the registered name, so nothing but the bytes passes between them. The second test
 * registers a loose bag of values under that same name to produce incomplete records.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Streams.h"
#include "measurement/MsrDimTransform.h"

namespace {
namespace msr_dim_transform_test {

using namespace TqnSD;

namespace {

// Stands in for a dimension: only its own transform.
class WithTransform : public Ulv::Persistable {
public:
    std::optional<Ulv::Trf3> own;
    WithTransform() = default;
    explicit WithTransform(Ulv::PersistentReader& r)
        : own(readDimTransformFields(r))
    {
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { defineDimTransformFields(w); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        // A null pointer stands for "no transform", so an empty optional must come back empty
        // rather than as an identity.
        writeDimTransformFields(w, own ? &*own : nullptr);
    }
};

struct Types : MsrTest::DataDefWith<WithTransform> {
    Types() { addType<WithTransform>("test.WithTransform"); }
};

// An empty result can mean no transform or a failed read; the expectation on the read-back pointer
// tells the two apart.
std::optional<Ulv::Trf3> roundTrip(const WithTransform& w)
{
    Types a;
    std::string error;
    const QByteArray bytes = MsrTest::writeBoxed(a, w, &error);
    EXPECT_FALSE(bytes.isEmpty()) << error;
    Types b;
    auto back = MsrTest::readBoxed<WithTransform>(b, bytes, &error);
    EXPECT_TRUE(back) << error;
    return back ? back->own : std::nullopt;
}

} // namespace

TEST(MsrDimTransform, RoundTripOfTwelveEntries)
{
    WithTransform w;
    // Entries are compared exactly, so 1e-9 would expose any rounding on the way through the
    // bytes.
    w.own = Ulv::Trf3(0, -1, 0, 10.5, 1, 0, 0, -3.25, 0, 0, 1, 1e-9);
    const auto back = roundTrip(w);
    ASSERT_TRUE(back.has_value());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(back->m[r][c], w.own->m[r][c]);
    EXPECT_FALSE(roundTrip(WithTransform()).has_value());
}

TEST(MsrDimTransform, MissingEntriesTakeTheIdentitysValues)
{
    using Stored = MsrTest::Bag<7>;
    struct StoredTypes : MsrTest::DataDefWith<Stored> {
        StoredTypes() { addType<Stored>("test.WithTransform"); }
    };
    Stored s;
    s.value("HasTrf", true).value("Trf00", 2.0).value("Trf03", 5.0); // Trf12 and the rest missing
    StoredTypes a;
    std::string error;
    const QByteArray bytes = MsrTest::writeBoxed(a, s, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    Types b;
    auto back = MsrTest::readBoxed<WithTransform>(b, bytes, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_TRUE(back->own.has_value());
    EXPECT_EQ(back->own->m[0][0], 2.0);
    EXPECT_EQ(back->own->m[0][3], 5.0);
    // Trf12 lies off the diagonal and defaults to 0, while Trf11 lies on it and defaults to 1.
    EXPECT_EQ(back->own->m[1][2], 0.0);
    EXPECT_EQ(back->own->m[1][1], 1.0);
    EXPECT_EQ(back->own->m[2][3], 0.0);

    // Without HasTrf the stored Trf00 is ignored and no transform results.
    Stored none;
    none.value("Trf00", 2.0);
    const QByteArray noFlag = MsrTest::writeBoxed(a, none, &error);
    auto back2 = MsrTest::readBoxed<WithTransform>(b, noFlag, &error);
    ASSERT_TRUE(back2) << error;
    EXPECT_FALSE(back2->own.has_value());
}

} // namespace msr_dim_transform_test
} // namespace
